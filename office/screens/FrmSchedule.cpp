/*
 * Runs the Schedule window, where one entry is added at a time, or is picked from the PickList to
 * be changed or deleted, and is written through the office schedule calls. mode_ (A, M or D),
 * refNo_ and shown_ carry the chosen action and entry from the mode buttons through picked() to
 * save(). refNo_ stays 0 until a pick finds its entry, and save() refuses a change or delete while
 * it is 0. Dates are read as dd/MM/yyyy and times as HH:mm:ss; a typed time is tidied by
 * normalTime when its box gets the focus and again when it is saved. The event filter colours the
 * box that has the focus and turns any key typed in the status box into Y or N.
 */
#include "FrmSchedule.h"
#include "FigureCap.h"
#include "NumberEntry.h"

#include "ClrSetup.h"
#include "DataAccess.h"
#include "Database.h"
#include "DateBox.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "OfficeScreenParts.h"
#include "Schedule.h"
#include "Seams.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace kovra {

using office::button;
using office::guarded;
using office::textBox;

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString kTime = QStringLiteral("HH:mm:ss");
// Passed to winColor for the colour of the button whose mode is active.
constexpr int kActiveMode = 11067131;

// The box's time as hours, minutes and seconds ("9:5:" reads 09:05:00); the
// text unchanged when it holds no time of day.
QString normalTime(const QString& text)
{
    // Parts beyond the third are ignored, so "10:20:30:40" reads as 10:20:30.
    const QStringList parts = text.split(u':');
    int hms[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        const QString p = parts[i].trimmed();
        // An empty part counts as 0 and as valid; an empty box therefore splits into one empty
        // part and reads as "00:00:00".
        bool ok = p.isEmpty();
        if (!p.isEmpty())
            hms[i] = p.toInt(&ok);
        // A part that is not a number, such as "9a", leaves the whole text as typed; timeInBox
        // then fails to parse it and save() reports it.
        if (!ok)
            return text;
    }
    const QTime t(hms[0], hms[1], hms[2]);
    // Numbers out of range, such as "25:00", make the QTime invalid, so the text is returned
    // unchanged.
    return t.isValid() ? t.toString(kTime) : text;
}

QTime timeInBox(const QLineEdit* box)
{
    // Invalid when the text, after tidying, still does not match HH:mm:ss; save() checks this
    // before it writes.
    return QTime::fromString(normalTime(box->text()), kTime);
}

}  // namespace

FrmSchedule::FrmSchedule(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmSchedule"));
    setWindowTitle(QStringLiteral("Schedule"));

    QLabel* head = office::heading(this, "SCHELULE");
    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("FraMain"));
    medDate_ = makeDateBox(fields, "MedDate");
    medTime_ = makeTimeBox(fields, "MedTime");
    medRemDate_ = makeDateBox(fields, "MedRemDate");
    medRemTime_ = makeTimeBox(fields, "MedRemTime");
    txtNoTimes_ = textBox(fields, "TxtNoTimes", 9);
    txtFrequency_ = textBox(fields, "TxtFrequency", 9);
    txtPartcular_ = textBox(fields, "TxtPartcular", 100);
    txtStatus_ = textBox(fields, "TXTStatus", 1);
    txtSound_ = textBox(fields, "TxtSound", 40);

    auto* grid = new QGridLayout(fields);
    office::placeLabelled(grid, "Date", medDate_, 0, 0);
    office::placeLabelled(grid, "Time", medTime_, 0, 1);
    office::placeLabelled(grid, "Reminder Date", medRemDate_, 1, 0);
    office::placeLabelled(grid, "Reminder Time", medRemTime_, 1, 1);
    office::placeLabelled(grid, "No Of Times", txtNoTimes_, 2, 0);
    office::placeLabelled(grid, "Frequency", txtFrequency_, 2, 1);
    auto* partLabel = new QLabel(QStringLiteral("Particulars"), fields);
    partLabel->setBuddy(txtPartcular_);
    grid->addWidget(partLabel, 3, 0);
    grid->addWidget(txtPartcular_, 3, 1, 1, 3);
    office::placeLabelled(grid, "Status", txtStatus_, 4, 0);
    office::placeLabelled(grid, "Play Sound", txtSound_, 4, 1);

    cmdAdd_ = button(this, "CmdAdd", "&Add");
    cmdModify_ = button(this, "CmdModify", "&Modify");
    cmdDelete_ = button(this, "CmdDelete", "&Delete");
    cmdSave_ = button(this, "CmdSave", "&Save");
    cmdClose_ = button(this, "CmdClose", "&Close");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd_, cmdModify_, cmdDelete_, cmdSave_, cmdClose_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(fields);
    layout->addLayout(buttons);
    layout->addStretch();
    resize(560, 300);
    move(twipsToPixels(3000), twipsToPixels(100));

    // The window is passed as the list's host, so the list's rows come from GetQuery(). The list
    // is laid over the fields and stays hidden until Modify or Delete opens it.
    fraList_ = new PickList(QString(), *this, this);
    fraList_->resize(440, 240);
    fraList_->move(20, 60);
    fraList_->hide();

    ApplyFormStyle(this);
    office::frameBoxes(this);

    // Enter and the arrow keys follow this order, from the date through the entry boxes to Save.
    auto* keys = new KeyNavigator(this);
    keys->chain({medDate_, medTime_, medRemDate_, medRemTime_, txtNoTimes_, txtFrequency_, txtPartcular_, txtStatus_,
                 txtSound_, cmdSave_});
    keys->setLinks(medDate_, medTime_, medDate_);
    keys->setKeyFilter(txtPartcular_, [](int ascii) { return UCaseKey(ascii); });
    for (QLineEdit* count : {txtNoTimes_, txtFrequency_})
        SetWholeNumberBox(count, BigIntColumnLargest);
    // Each of these widgets reports its focus and key events to eventFilter, which colours it,
    // tidies times and handles keys in the status box.
    for (QWidget* w : {static_cast<QWidget*>(medDate_), static_cast<QWidget*>(medTime_),
                       static_cast<QWidget*>(medRemDate_), static_cast<QWidget*>(medRemTime_),
                       static_cast<QWidget*>(txtNoTimes_), static_cast<QWidget*>(txtFrequency_),
                       static_cast<QWidget*>(txtPartcular_), static_cast<QWidget*>(txtStatus_),
                       static_cast<QWidget*>(txtSound_), static_cast<QWidget*>(cmdSave_)})
        w->installEventFilter(this);

    connect(cmdAdd_, &QPushButton::clicked, this, &FrmSchedule::add);
    connect(cmdModify_, &QPushButton::clicked, this, [this] { openList(QStringLiteral("M"), cmdModify_); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { openList(QStringLiteral("D"), cmdDelete_); });
    connect(cmdSave_, &QPushButton::clicked, this, &FrmSchedule::save);
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    connect(fraList_, &PickList::picked, this, &FrmSchedule::picked);

    // The window opens in Add mode (mode_ starts as "A"), with the clock's date and time filled in
    // and the Add button coloured.
    newEntryTimes();
    paintModes(cmdAdd_);
}

void FrmSchedule::newEntryTimes()
{
    const QDateTime now = seams::clock().now();
    medDate_->setText(now.date().toString(kDate));
    medRemDate_->setText(now.date().toString(kDate));
    medTime_->setText(now.time().toString(kTime));
    medRemTime_->setText(now.time().toString(kTime));
}

ListQuery FrmSchedule::GetQuery()
{
    return office::ScheduleListQuery(Cn(), fraList_->searchText);
}

void FrmSchedule::paintModes(QPushButton* active)
{
    // A button without the active colour gets the plain colour. If winColor gives an invalid
    // colour, the style sheet is emptied and the button keeps the style's look.
    const QColor plain = winColor(ClrBackGround.Cm_SaveClr);
    for (QPushButton* b : {cmdAdd_, cmdModify_, cmdDelete_, cmdSave_}) {
        const QColor c = b == active ? winColor(kActiveMode) : plain;
        b->setStyleSheet(c.isValid() ? QStringLiteral("QPushButton { background-color: %1; }").arg(c.name())
                                     : QString());
    }
}

void FrmSchedule::add()
{
    // Drops any entry still held from an earlier pick, so a later save cannot write to it.
    shown_.forget();
    paintModes(cmdAdd_);
    mode_ = QStringLiteral("A");
    ClearTextBoxes(this);
    newEntryTimes();  // nothing of the last entry: its dates and times are a new entry's
    // With refNo_ at 0, save() takes the AddSchedule path.
    refNo_ = 0;
    fraList_->hide();
    medDate_->setFocus();
}

void FrmSchedule::openList(const QString& mode, QPushButton* pressed)
{
    // Resets the pick. save() refuses in M or D mode until picked() finds an entry and sets refNo_
    // again.
    shown_.forget();
    paintModes(pressed);
    mode_ = mode;
    refNo_ = 0;
    // The list's third column holds the reference number that picked() reads.
    SetListWidths(fraList_->grid(), {4000, 1500, 0});
    guarded([this] { fraList_->open(); });
}

void FrmSchedule::picked(int row)
{
    refNo_ = 0;
    // The particulars and date are copied from the list row before the lookup, so they stay in the
    // boxes even when the entry is not found.
    txtPartcular_->setText(fraList_->cell(row, 0));
    medDate_->setText(fraList_->cell(row, 1));
    const qint64 refNo = fraList_->cell(row, 2).toLongLong();
    guarded([&] {
        office::ScheduleEntry e;
        bool found = false;
        // shown_ runs the lookup and keeps the picked record's identity and name for a later save
        // or remove. refNo_ stays 0 if nothing is found.
        shown_.pick(Cn(), recordKind(QStringLiteral("Schedule"), QStringLiteral("Schedule"), QStringLiteral("RefNo")),
                    refNo, fraList_->cell(row, 0).trimmed(), [&] { found = office::GetSchedule(Cn(), refNo, e); });
        if (!found)
            return;
        refNo_ = e.RefNo;
        medDate_->setText(e.Date.toString(kDate));
        medTime_->setText(e.Time);
        medRemDate_->setText(e.ReminderDt.toString(kDate));
        medRemTime_->setText(e.ReminderTime);
        txtNoTimes_->setText(QString::number(e.NoOfTimes));
        txtFrequency_->setText(QString::number(e.Frequency));
        txtPartcular_->setText(e.Particulars);
        txtStatus_->setText(e.Status);
        txtSound_->setText(e.PlaySound);
        // Called only after every box holds the loaded values, so the record held by shown_
        // matches what is on screen.
        shown_.keepBoxes();
    });
    fraList_->hide();
    // In Modify mode the focus goes to the first field for editing; in Delete mode it goes
    // straight to Save, which asks for confirmation.
    if (mode_ == u"M")
        medDate_->setFocus();
    else
        cmdSave_->setFocus();
}

void FrmSchedule::save()
{
    if (mode_ != u"A" && refNo_ == 0) {
        seams::prompt().message(QStringLiteral("No schedule entry is chosen: pick one from the list first."));
        return;
    }
    if (mode_ == u"D") {
        ShownWrite done = ShownWrite::Refused;
        if (!guarded([&] {
                // remove asks the Y/N question. The result is Written when the row was deleted and
                // TypedOver when the list must be reopened to choose again; any other result
                // leaves the screen as it is.
                done = shown_.remove([this] { office::DeleteSchedule(Cn(), refNo_); },
                                     QStringLiteral("Delete the Schedule (Y/N"));
            }))
            return;
        if (done == ShownWrite::TypedOver)
            openList(QStringLiteral("D"), cmdDelete_);
        if (done != ShownWrite::Written)
            return;
        seams::prompt().message(QStringLiteral("Deleted Successfully"));
        // The list is reopened so the next entry can be picked for deletion, and the deleted
        // entry's values are then cleared from the boxes.
        openList(QStringLiteral("D"), cmdDelete_);
        ClearTextBoxes(this);
        return;
    }
    // A count typed with a fraction ("2.5" times) is refused whole, not
    // rounded to a count the clerk did not type.
    if (RefuseFiguresAboveCap(this, QStringLiteral("Invalid Number")))
        return;

    // The dates are checked before the times, and each box in turn; the first invalid box gets the
    // focus and nothing is written.
    for (QLineEdit* box : {medDate_, medRemDate_}) {
        if (!dateInBox(box).isValid()) {
            seams::prompt().message(QStringLiteral("Incorrect Date"));
            box->setFocus();
            return;
        }
    }
    for (QLineEdit* box : {medTime_, medRemTime_}) {
        if (!timeInBox(box).isValid()) {
            seams::prompt().message(QStringLiteral("Incorrect Time"));
            box->setFocus();
            return;
        }
    }
    office::ScheduleEntry e;
    e.RefNo = refNo_;
    e.Date = dateInBox(medDate_);
    // Times are stored in their tidied form, so a typed "9:5" is saved as "09:05:00".
    e.Time = timeInBox(medTime_).toString(kTime);
    e.ReminderDt = dateInBox(medRemDate_);
    e.ReminderTime = timeInBox(medRemTime_).toString(kTime);
    // A blank count box gives 0 from ValD.
    e.NoOfTimes = ValD(txtNoTimes_->text()).toUnits();
    e.Frequency = ValD(txtFrequency_->text()).toUnits();
    e.Particulars = txtPartcular_->text().trimmed();
    e.Status = txtStatus_->text().trimmed();
    e.PlaySound = txtSound_->text().trimmed();

    const bool adding = mode_ == u"A";
    bool found = true;
    ShownWrite done = ShownWrite::Written;
    // A new entry is inserted directly. A change goes through shown_.save, which can return
    // something other than Written, and then nothing more happens here. A database failure has
    // already been shown as a message by guarded.
    if (!guarded([&] {
            if (adding)
                office::AddSchedule(Cn(), e);
            else
                done = shown_.save([&] { found = office::ChangeSchedule(Cn(), e); });
        }))
        return;
    if (done != ShownWrite::Written)
        return;
    // ChangeSchedule reports false when no row with this RefNo remains, for example after someone
    // else deleted it.
    if (!found) {
        seams::prompt().message(QStringLiteral("The schedule entry is no longer there."));
        return;
    }
    ClearTextBoxes(this);
    // After an add the window stays in Add mode and its boxes stay blank; only add() fills in the
    // clock's times again. After a change the list reopens for the next pick.
    if (adding) {
        paintModes(cmdAdd_);
        refNo_ = 0;
        medDate_->setFocus();
    } else {
        openList(QStringLiteral("M"), cmdModify_);
    }
}

bool FrmSchedule::statusKey(int keyCode, const QString& typed)
{
    // Returning false lets the key reach the box and the navigator.
    if (keyCode == vk::Return || keyCode == vk::Up || keyCode == vk::Down)
        return false;  // the navigator moves on with the text kept
    // Keys that produce no text, such as Shift, are passed on, except Backspace, which sets the
    // status like any typed key.
    if (typed.isEmpty() && keyCode != vk::Back)
        return false;
    // Only the N key gives "N"; every other key, Backspace included, gives "Y". Returning true
    // keeps the key's own character out of the box.
    const bool no = keyCode == 'N';
    txtStatus_->setText(no ? QStringLiteral("N") : QStringLiteral("Y"));
    return true;
}

bool FrmSchedule::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn && w) {
        // Save gets the focus colour through its own style sheet, which paintModes replaces again
        // when Save loses the focus.
        if (w == cmdSave_) {
            const QColor focus = winColor(ClrBackGround.Cm_Bcf);
            if (focus.isValid())
                cmdSave_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(focus.name()));
        } else {
            SetFocusColor(w, this);
        }
        // Tidying a time on entry means a time typed as "9:5" shows as "09:05:00" when the box is
        // visited again.
        if (w == medTime_ || w == medRemTime_)
            static_cast<QLineEdit*>(w)->setText(normalTime(static_cast<QLineEdit*>(w)->text()));
        if (w == medDate_ || w == medRemDate_ || w == medTime_ || w == medRemTime_)
            static_cast<QLineEdit*>(w)->setCursorPosition(0);
    }
    if (event->type() == QEvent::FocusOut && w == cmdSave_)
        paintModes(mode_ == u"A" ? cmdAdd_ : mode_ == u"M" ? cmdModify_ : cmdDelete_);
    if (event->type() == QEvent::KeyPress && watched == txtStatus_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // When statusKey consumes the key, the box never receives it.
        if (statusKey(KeyCodeOf(key), key->text()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmSchedule::closeEvent(QCloseEvent* event)
{
    // Called before the window closes.
    SetFocusColor(nullptr, this, false);
    QWidget::closeEvent(event);
}

}  // namespace kovra
