#pragma once
// The period window of the inventory registers: two masked date boxes,
// MedFromDate and MedToDate, preset to the financial year as dd/MM/yyyy.
// Typing overwrites; Enter in the From box moves on only with a valid date
// (Down always), Enter in the To box runs the register only with a valid
// date, Up there goes back to the From box; an invalid date does nothing and
// says nothing. Command1 closes the window; it is the window's cancel button
// (Esc closes from any control but an open list) unless the window says
// otherwise, and Esc in the watched boxes closes it all the same. A register
// adds its own boxes above the dates and says what F1 in them opens.

#include "DateBox.h"

#include <QDate>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kovra {

class PeriodWindow : public QWidget {
    Q_OBJECT
public:
    QLineEdit* medFromDate() const { return from_; }
    QLineEdit* medToDate() const { return to_; }

protected:
    PeriodWindow(const QString& name, const QString& heading, QWidget* parent);
    // A labelled control in the next row above the dates.
    void addField(const QString& label, QWidget* control, const char* labelName = nullptr);
    // Call once the fields are in place: styles the window and sets the focus.
    void finish(QWidget* firstFocus);
    // Enter in the To box holding a valid date.
    virtual void run() = 0;
    // F1 in one of the boxes; nothing by default.
    virtual void listKey() {}
    // The boxes whose keys this window handles (F1 and Esc).
    void watch(QWidget* box);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    QWidget* frame_;
    QGridLayout* grid_;
    bool escCloses_ = true;  // Command1 is the cancel button

private:
    QLineEdit* from_;
    QLineEdit* to_;
    QPushButton* command1_;
    QList<QWidget*> watched_;
    int rows_ = 0;
};

}  // namespace kovra
