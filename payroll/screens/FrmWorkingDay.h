#pragma once
// "WORKING DAY ENTRY": the working days of each month, April to March; Enter
// in a month's box stores its number at once, and so does leaving it by any
// other way (mouse, Tab, a button, Alt+letter, Close): a figure shown is a
// figure stored, or the clerk is told why not.

#include "ShownRecord.h"

#include <QWidget>
#include <vector>

class QLineEdit;

namespace kovra {

class FrmWorkingDay : public QWidget {
    Q_OBJECT
public:
    explicit FrmWorkingDay(QWidget* parent = nullptr);
    ~FrmWorkingDay() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Month {
        QLineEdit* box;
        int month;
        int next, previous;  // indexes of the boxes Enter/Down and Up move to
        QString name;        // as the clerk reads it
        QString shown;          // the box's text as read or last stored
    };
    // The month's row read as stored and shown in its box.
    void showStored(Month& m);
    // Stores the figure the box shows when it is not the one read or stored
    // last, held to the row as read; false when refused (said, and the box
    // shows what is stored, or the cursor is on the figure to mend).
    bool take(Month& m);
    Month* monthOf(const QObject* box);
    std::vector<Month> months_;
    ShownRows shown_;  // every month's row as shown, each held for its save
};

}  // namespace kovra
