#pragma once
// "Display and Color Settings": the fourteen colours of a scheme as swatches,
// the sixteen palettes, Apply to the shared scheme "Temp", and schemes saved
// and opened under a name.

#include "ColorSchemes.h"

#include <QWidget>
#include <array>

class QFrame;
class QLineEdit;

namespace kovra {

class FrmColorSetup : public QWidget {
    Q_OBJECT
public:
    explicit FrmColorSetup(QWidget* parent = nullptr);
    ~FrmColorSetup() override;

    // Lets the user pick a colour for `box`; a cancel leaves it as it was.
    void GetColor(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showColors(const SchemeColors& c);
    SchemeColors colors() const;
    bool apply();
    void palette(int n);
    void nameEntered();

    std::array<QLineEdit*, SchemeColorCount> swatches_{};
    QFrame* fraClrName_;
    QLineEdit* txtClrName_;
    QString clrNameMode_;  // "O" open, "S" save, "" neither
};

}  // namespace kovra
