#pragma once
// What the payroll screens share: the pick list
// they open, buttons whose database errors become a message, the number a
// box holds, and the code-list screen opened from another screen.

#include "EntrySession.h"
#include "MasterForm.h"
#include "PickList.h"
#include "SaveToken.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>

class QPushButton;

namespace kovra {

class PickList;
class PickListHost;

namespace payroll {

// The hidden list FraList of a screen, every cell entered moving to column 0.
PickList* makePickList(PickListHost& host, QWidget* screen);

// Runs `work`; a database error becomes a message, not a crash.
void guarded(const std::function<void()>& work);
// A click on `button` runs `work` guarded.
template <class F> void guard(QAbstractButton* button, QObject* context, F work)
{
    QObject::connect(button, &QAbstractButton::clicked, context, [work] { guarded(work); });
}

// The whole-number value of a box: its leading number cut to a whole number,
// 0 when there is none, kept within the range of an integer column.
int wholeNumber(const QString& text);

// The salary type a key in a salary-type box stands for: D (or Home) "D",
// W (or 7) "W", M (or Insert) "M"; empty for any other key.
QString salaryTypeForKey(int key);

// A new code-list screen for `postFix` with its heading, after logging
// `activity`: through the main window's dispatch when there is one, as a
// window of its own otherwise.
QWidget* openCodeList(const QString& postFix, const QString& heading, const QString& activity);

// A master screen of payroll: heading, boxes, the buttons Add, Modify,
// Delete, View, Print (no action), Save and Close, the mode and the opened
// document in one session, and a pick list that sits near the top left while
// the clerk chooses.
class MasterScreen : public QWidget, public PickListHost {
    Q_OBJECT
public:
    QString mode() const { return session_.letter(); }

protected:
    MasterScreen(const QString& name, const QString& heading, QWidget* parent);
    // Adds the buttons and the list once the boxes are in place, connects
    // them and styles the screen.
    void finish(int width, int height);

    virtual void cmdAdd() = 0;
    virtual void cmdModify() = 0;
    virtual void cmdDelete() = 0;
    virtual void cmdView() = 0;
    virtual void cmdSave() = 0;
    // Enter or a double click on a listed row of the open list.
    virtual void listPicked(int row) = 0;
    // After a save: the boxes emptied and the mode entered again.
    void afterSave();
    // What Save may write; a refusal has been shown.
    EntryWrite admitSave() const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    MasterForm form_;
    PickList* fraList_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    EntrySession session_;
    // The document's save token: one whose save was cut off and later found
    // stored is shown as saved, the screen ready for the next.
    SaveToken saveToken_{this, [this] { afterSave(); }};
};

}  // namespace payroll
}  // namespace kovra
