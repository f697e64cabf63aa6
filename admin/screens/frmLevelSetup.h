#pragma once
// "Access Level Setup": the menu items' access levels in the grid MsfLevel,
// indented by menu depth. A value is written on Enter, "&Save" writes every
// row; only the administrator level may change them.

#include "AccessLevelSetup.h"

#include <QWidget>

class QTableWidget;

namespace kovra {

class frmLevelSetup : public QWidget {
    Q_OBJECT
public:
    explicit frmLevelSetup(QWidget* parent = nullptr);

    void save();
    void resetMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void enterPressed();
    bool writeCell(int row, int column);

    QTableWidget* msfLevel_;
    LevelCellTyping typing_;
    bool refused_ = false;
};

}  // namespace kovra
