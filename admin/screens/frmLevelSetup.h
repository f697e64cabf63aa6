#pragma once
// "Access Level Setup": the menu items' access levels in the grid MsfLevel,
// indented by menu depth. A value is written on Enter, "&Save" writes the
// rows changed since they were read, each held as read: a level set on
// another workstation meanwhile is never put back; the grid then shows
// every row as stored. Only the administrator level may change them.

#include "AccessLevelSetup.h"
#include "ShownRecord.h"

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
    // The row `r` of the grid as it shows it.
    LevelRow shownRow(int r) const;

    QTableWidget* msfLevel_;
    LevelCellTyping typing_;
    ShownRows shown_;                 // every row as read, held for the rows written
    std::vector<LevelRow> stored_;    // every row as read or as this window wrote it
    bool refused_ = false;
};

}  // namespace kovra
