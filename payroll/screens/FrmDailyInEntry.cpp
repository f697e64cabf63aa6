/*
 * Runs the muster roll screen: a date box names a day, and a grid lists that day's employees with
 * their in and out times. Add starts a new day, while Modify and Delete open a pick list of stored
 * days; picking one goes through openDay, which hands loadDay to shown_ so the day read is held
 * for its later change or deletion. The same pick list serves employees while the grid has focus,
 * with listKind_ telling GetQuery and listPicked which list is open. Save turns the grid rows into
 * IoLine records for IoTrn::SaveDay or deletes the picked day, and View writes the date's report
 * and opens the report viewer. While a list is open the Escape shortcut is taken off Close so that
 * Escape reaches the list; it is put back when the list closes or is picked from.
 */
#include "FrmDailyInEntry.h"

#include "DataAccess.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "GridRoutines.h"
#include "IoTrn.h"
#include "KeyHandling.h"
#include "MusterGrid.h"
#include "PayrollScreens.h"
#include "PendingEntry.h"
#include "Seams.h"
#include "SheetGrid.h"
#include "SheetScreen.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra {

namespace {

// Grid columns in header order; EmpCode, SiteName and Leaves are zero-width and only carry the
// employee pick's values into the saved line.
enum Col { SlNo = 0, Name, InTime, OutTime, EmpCode, SiteName, Leaves };

// The C locale gives the same month name whatever the system language; this name is both shown and
// stored with the day.
QString monthName(const QDate& d) { return QLocale::c().monthName(d.month()); }

}  // namespace

FrmDailyInEntry::FrmDailyInEntry(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmDailyInEntry"));
    setWindowTitle(QStringLiteral("Muster Roll Entry"));

    auto* top = new QHBoxLayout;
    auto labelled = [&](const char* label, const char* text, QLineEdit* box) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QLatin1String(label));
        l->setBuddy(box);
        top->addWidget(l);
        top->addWidget(box);
    };
    medDate_ = payroll::makeDateBox(this, "MedDate");
    txtYear_ = new QLineEdit(this);
    txtYear_->setObjectName(QStringLiteral("TxtYear"));
    txtMonth_ = new QLineEdit(this);
    txtMonth_->setObjectName(QStringLiteral("TxtMonth"));
    // Year and month are shown only, follow the date through showMonth, and are kept out of the
    // focus chain.
    for (QLineEdit* b : {txtYear_, txtMonth_}) {
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    labelled("LblDate", "Date", medDate_);
    labelled("LblYear", "Year", txtYear_);
    labelled("LblMonth", "Month", txtMonth_);
    top->addStretch();

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("FRAMSF"));
    // The header list must keep the order of Col; the two entries after Leaves are zero-width.
    muster_ = new payroll::MusterGrid(frame, "MsfDlyIn",
                                      {{QString(), 750}, {"Employee Name", 8000}, {"In Time", 2500}, {"Out Time", 2500},
                                       {"EmpCode", 0}, {"Sitename", 0}, {"Leaves", 0}, {QString(), 0}, {QString(), 0}});
    grid_ = muster_->grid();
    grid_->installEventFilter(this);
    medDate_->installEventFilter(this);

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(grid_);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption) {
        return payroll::addButton(this, buttons, name, caption);
    };
    cmdAdd_ = button("CmdAdd", "&Add");
    cmdModify_ = button("CmdModify", "&Modify");
    cmdDelete_ = button("cmdDELETE", "&Delete");
    auto* view = button("CmdView", "&View");
    cmdSave_ = button("CmdSave", "&Save");
    cmdClose_ = button("CMDCLOSE", "&Close");
    buttons->addStretch();
    // ModeButtons marks which of Add, Modify and Delete is active, with Save handed to it as well.
    modeButtons_ = new payroll::ModeButtons({cmdAdd_, cmdModify_, cmdDelete_}, cmdSave_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    fraList_ = payroll::makePickList(*this, this);
    fraList_->grid()->installEventFilter(this);
    connect(fraList_, &PickList::picked, this, [this](int row) { payroll::guarded([&] { listPicked(row); }); });
    // Closing the list without a pick gives Escape back to Close and the cursor back to the grid.
    connect(fraList_, &PickList::closed, this, [this] {
        cmdClose_->setShortcut(QKeySequence(Qt::Key_Escape));
        grid_->setFocus();
    });

    payroll::guard(cmdAdd_, this, [this] { cmdAdd(); });
    payroll::guard(cmdModify_, this, [this] { openDays(VoucherMode::Modify); });
    payroll::guard(cmdDelete_, this, [this] { openDays(VoucherMode::Delete); });
    payroll::guard(view, this, [this] { cmdView(); });
    payroll::guard(cmdSave_, this, [this] { cmdSave(); });
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window only while no list is open; each list opener clears this shortcut.
    cmdClose_->setShortcut(QKeySequence(Qt::Key_Escape));
    // A date typed and not entered is taken before an action, as it is
    // before a function key: a date that is none, or a new day's date that
    // has its day, stops the action.
    PendingEntry* pending = PendingEntry::of(this);
    pending->box(medDate_, [this] { payroll::guarded([&] { takeDate(); }); });
    pending->guard({cmdAdd_, cmdModify_, cmdDelete_, cmdSave_});
    // A day is known by its date: a loaded day's date typed over names no
    // day loaded, and Save refuses it rather than move the day to that date.
    shown_.keyBoxes({medDate_});

    ApplyFormStyle(this);
    // A minimum, not a size: the main window sizes a child window from its
    // layout, which would hide the time columns behind a scroll bar.
    setMinimumSize(twipsToPixels(15000), twipsToPixels(8000));
    // The screen opens with Add marked, on today's date and month.
    const QDate today = seams::clock().today();
    medDate_->setText(payroll::dateText(today));
    showMonth(today);
    modeButtons_->setActive(cmdAdd_);
}

FrmDailyInEntry::~FrmDailyInEntry() = default;

ListQuery FrmDailyInEntry::GetQuery()
{
    const Dialect d = Cn().dialect();
    // Both lists match the typed search text as a prefix through LikePrefix.
    const QVariantList search{LikePrefix(fraList_->searchText.trimmed())};
    switch (listKind_) {
    // Only active employees are listed; the columns are name, number, site and leaves, in the
    // order listPicked reads them, and ordering by name and then number keeps equal names in a
    // fixed order.
    case EmployeeList:
        // The site's name and the leave figure as the employee record keeps them.
        return {QStringLiteral("SELECT Emp_Name AS \"Employee Name\", Emp_Refno AS \"Emp_RefNo\", "
                               "COALESCE(Et_Name, '') AS \"Emp_SiteNm\", COALESCE(Emp_NoLeaves, 0) AS \"Emp_Leaves\" "
                               "FROM Emp_Mst LEFT JOIN Emp_Site ON Et_Code = Emp_SitCode WHERE ")
                    + d.likeNoCase(QStringLiteral("Emp_Name")) + QStringLiteral(" AND Emp_Active = 'A' ORDER BY Emp_Name, Emp_Refno"),
                search};
    case DayList: {
        // Days are matched on their date as listed, newest first; column 1 is the number openDay
        // takes, hidden by the zero width openDays sets.
        const QString listed = payroll::listedDate(QStringLiteral("It_Date"));
        return {QStringLiteral("SELECT %1 AS \"Date\", It_Refno FROM IO_Trn WHERE %1 LIKE ? ESCAPE '\\' "
                               "ORDER BY It_Date DESC, It_Refno DESC")
                    .arg(listed),
                search};
    }
    }
    // Any other list kind gets an empty query.
    return {};
}

void FrmDailyInEntry::showMonth(const QDate& date)
{
    txtYear_->setText(QString::number(date.year()));
    txtMonth_->setText(monthName(date));
}

void FrmDailyInEntry::reset()
{
    // Hides the list and empties every text box and the grid; year and month then show the current
    // month whatever the date box holds.
    fraList_->hide();
    ClearTextBoxes(this);
    muster_->clear();
    showMonth(seams::clock().today());
}

void FrmDailyInEntry::cmdAdd()
{
    // Drops the day held from an earlier Modify or Delete before clearing the screen for a new
    // day.
    session_.choose(VoucherMode::Add);
    shown_.forget();
    modeButtons_->setActive(cmdAdd_);
    reset();
    medDate_->setFocus();
}

void FrmDailyInEntry::openDays(VoucherMode mode)
{
    // Clears the screen and opens the list of stored days; nothing is loaded until a day is picked
    // from it.
    session_.choose(mode);
    shown_.forget();
    modeButtons_->setActive(mode == VoucherMode::Modify ? cmdModify_ : cmdDelete_);
    ClearTextBoxes(this);
    muster_->clear();
    listKind_ = DayList;
    // Width 0 hides the number column the query returns second.
    SetListWidths(fraList_->grid(), {7000, 0});
    fraList_->resize(twipsToPixels(5200), fraList_->height());
    fraList_->move(twipsToPixels(3920), twipsToPixels(1000));
    fraList_->open();
    cmdClose_->setShortcut(QKeySequence());
}

void FrmDailyInEntry::showEmployees()
{
    listKind_ = EmployeeList;
    SetListWidths(fraList_->grid(), {4500, 0, 2500, 0});
    fraList_->resize(twipsToPixels(6995), fraList_->height());
    fraList_->move(twipsToPixels(1500), twipsToPixels(1500));
    fraList_->open();
    cmdClose_->setShortcut(QKeySequence());
}

void FrmDailyInEntry::listPicked(int row)
{
    fraList_->hide();
    // Escape goes back to Close before either list kind is handled.
    cmdClose_->setShortcut(QKeySequence(Qt::Key_Escape));
    if (listKind_ == EmployeeList) {
        // The employee fills the current row; number and leaves pass through wholeNumber.
        const int r = grid_->currentRow() + 1;
        SetFlexText(grid_, r, Name, fraList_->cell(row, 0));
        SetFlexText(grid_, r, EmpCode, QString::number(payroll::wholeNumber(fraList_->cell(row, 1))));
        SetFlexText(grid_, r, SiteName, fraList_->cell(row, 2));
        SetFlexText(grid_, r, Leaves, QString::number(payroll::wholeNumber(fraList_->cell(row, 3))));
        grid_->setCurrentCell(r - 1, InTime);
        grid_->setFocus();
        return;
    }
    openDay(fraList_->cell(row, 1).toInt());
    // In Delete the cursor goes to Save, where the deletion is confirmed.
    if (session_.is(VoucherMode::Delete))
        cmdSave_->setFocus();
    else
        medDate_->setFocus();
}

void FrmDailyInEntry::openDay(int refNo)
{
    session_.open(refNo);
    // shown_ keys the held day by its number and runs loadDay to fill the screen.
    shown_.pick(Cn(), payroll::sheetDocument(IoTrn::Day), refNo, QString::number(refNo), [&] { loadDay(refNo); });
}

void FrmDailyInEntry::loadDay(int refNo)
{
    const auto day = IoTrn::LoadDay(refNo);
    // A day that cannot be read leaves the screen as it was cleared before.
    if (!day)
        return;
    medDate_->setText(payroll::dateText(day->date));
    showMonth(day->date);
    int i = 0;
    for (const IoLine& l : day->lines) {
        if (++i >= FlexRows(grid_) - 1)
            SetFlexRows(grid_, FlexRows(grid_) + 1);
        SetFlexText(grid_, i, SlNo, QString::number(i));
        SetFlexText(grid_, i, Name, l.code);
        SetFlexText(grid_, i, InTime, l.inTime);
        SetFlexText(grid_, i, OutTime, l.outTime);
        SetFlexText(grid_, i, EmpCode, QString::number(l.empCode));
        SetFlexText(grid_, i, SiteName, l.site);
        SetFlexText(grid_, i, Leaves, QString::number(l.empLeave));
    }
}

void FrmDailyInEntry::takeDate()
{
    const auto date = payroll::dateIn(medDate_);
    // An unreadable date is reported and the focus goes back to it; a good date that is not
    // refused only updates year and month.
    if (!date) {
        seams::prompt().message(QStringLiteral("Incorrect Date"));
        medDate_->setFocus();
        return;
    }
    // Taken by an action or a function key, a new day's date that has its
    // day is refused: that day loaded in the middle of the action would put
    // its stored lines under the clerk's key (a pick, a Save). The clerk's
    // own Enter opens it instead.
    if (session_.is(VoucherMode::Add) && IoTrn::DayOfDate(*date)) {
        seams::prompt().message(IoTrn::DateTaken(*date));
        medDate_->setFocus();
        return;
    }
    showMonth(*date);
}

void FrmDailyInEntry::dateEnter()
{
    // The flag is cleared before the date is checked, so a date refused here is still marked as
    // entered.
    medDate_->setModified(false);
    const auto date = payroll::dateIn(medDate_);
    if (!date) {
        seams::prompt().message(QStringLiteral("Incorrect Date"));
        return;
    }
    showMonth(*date);
    // One day a date: a new day typed on a date that has one opens that day
    // to change it, as long as nothing was entered for the new one.
    if (session_.is(VoucherMode::Add) && GridLinesOf(grid_, Name, {InTime, OutTime}).empty()) {
        if (const int found = IoTrn::DayOfDate(*date)) {
            // The screen switches to Modify, so Save changes the day found rather than adding a
            // second one.
            session_.choose(VoucherMode::Modify);
            modeButtons_->setActive(cmdModify_);
            muster_->clear();
            openDay(found);
            muster_->numberRows();
            grid_->setCurrentCell(0, Name);
            grid_->setFocus();
            return;
        }
    }
    muster_->numberRows();
    // With no current row the first row is used; r is a table row, so the grid helpers take r + 1.
    const int r = std::max(grid_->currentRow(), 0);
    grid_->setCurrentCell(r, Name);
    const QTableWidgetItem* listed = fraList_->grid()->currentItem();
    // The current clock time, as HH:mm:ss, is put in both time cells only when the pick list has
    // no current item with text.
    if (!listed || listed->text().isEmpty()) {
        const QString now = seams::clock().now().time().toString(QStringLiteral("HH:mm:ss"));
        SetFlexText(grid_, r + 1, InTime, now);
        SetFlexText(grid_, r + 1, OutTime, now);
    }
    grid_->setFocus();
}

bool FrmDailyInEntry::gridKey(QKeyEvent* e)
{
    const int key = KeyCodeOf(e);
    const int row = grid_->currentRow() + 1, col = grid_->currentColumn();
    if (row < 1)
        return false;
    // star is key 56 with Shift; it sends the cursor to Save from the in-time, number and name
    // columns.
    const bool star = key == 56 && (e->modifiers() & Qt::ShiftModifier);
    if (key == vk::Delete) {
        // Delete on an empty cell removes the whole row and leaves the cursor in place, now on the
        // row that moved up; on a filled cell it only empties that cell.
        if (FlexText(grid_, row, col).isEmpty()) {
            FlexDeleteRow(row, grid_, false);
            grid_->setCurrentCell(row - 1, col);
        } else {
            SetFlexText(grid_, row, col, QString());
        }
        return true;
    }
    if (key == vk::F1) {
        // F1 opens the employee list only from a non-empty cell, and the key is taken either way.
        if (!FlexText(grid_, row, col).isEmpty())
            showEmployees();
        return true;
    }
    if (col == InTime || col == OutTime) {
        // Keys in a time cell of a row MusterGrid does not report open are swallowed.
        if (!muster_->rowOpen(row))
            return true;
        switch (key) {
        case vk::Return:
            if (col == InTime) {
                grid_->setCurrentCell(row - 1, OutTime);
            } else {
                // Enter on the out time of the last row first adds a row and numbers it.
                if (row == FlexRows(grid_) - 1) {
                    SetFlexRows(grid_, FlexRows(grid_) + 1);
                    SetFlexText(grid_, row + 1, SlNo, QString::number(row + 1));
                }
                // The next row gets this row's times as defaults, and the cursor moves to its Name
                // only when an out time is there. Example: 09:00 and 17:30 on row 4 are copied to
                // row 5, and the cursor goes to row 5, Name.
                SetFlexText(grid_, row + 1, InTime, FlexText(grid_, row, InTime));
                SetFlexText(grid_, row + 1, OutTime, FlexText(grid_, row, OutTime));
                if (!FlexText(grid_, row, OutTime).isEmpty())
                    muster_->moveTo(row + 1, Name);
            }
            return true;
        case vk::Left: case vk::Up: case vk::Right: case vk::Down:
            // Arrows are left to the table's own navigation.
            return false;
        default:
            break;
        }
        if (star && col == InTime) {
            cmdSave_->setFocus();
            return true;
        }
        // A key that types nothing (Alt on its way to Alt+S, F2, Tab, Esc,
        // Home, a shortcut) leaves the time shown.
        if (!KeyTypes(e))
            return true;
        // When takeFirstKey reports the first key in the cell, the time is replaced instead of
        // added to.
        if (muster_->takeFirstKey())
            SetFlexText(grid_, row, col, QString());
        if (key == vk::Back)
            FlexBackspace(grid_, row, col);
        else if (key == 186)
            SetFlexText(grid_, row, col, FlexText(grid_, row, col) + u':');
        else
            SetFlexText(grid_, row, col, FlexText(grid_, row, col) + KeyToChar(key, false));
        return true;
    }
    // Outside the time columns, star from the number or name column goes to Save.
    if (star && col < OutTime) {
        cmdSave_->setFocus();
        return true;
    }
    if (key == vk::Return && col == Name) {
        if (!muster_->rowOpen(row))
            return true;
        // Enter on an empty name opens the employee list; on a filled one it moves to In Time.
        if (FlexText(grid_, row, Name).trimmed().isEmpty())
            showEmployees();
        else
            grid_->setCurrentCell(row - 1, InTime);
        return true;
    }
    // Other keys go on to the table's own handling.
    return false;
}

bool FrmDailyInEntry::eventFilter(QObject* watched, QEvent* event)
{
    // Focus on the grid sets the list kind back to employees; focus on the pick list takes Escape
    // off Close.
    if (watched == grid_ && event->type() == QEvent::FocusIn)
        listKind_ = EmployeeList;
    if (watched == fraList_->grid() && event->type() == QEvent::FocusIn)
        cmdClose_->setShortcut(QKeySequence());
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    bool handled = false;
    if (watched == grid_)
        payroll::guarded([&] { handled = gridKey(e); });
    else if (watched == medDate_ && KeyCodeOf(e) == vk::Return) {
        payroll::guarded([&] { dateEnter(); });
        handled = true;
    }
    // Events not handled here go to QWidget.
    return handled || QWidget::eventFilter(watched, event);
}

void FrmDailyInEntry::cmdSave()
{
    const payroll::EntryWrite write = session_.admitSave();
    // Nothing means no day was picked from the list for Modify or Delete.
    if (write.outcome == payroll::EntryWrite::Nothing)
        return;  // no day picked from the list
    if (write.outcome == payroll::EntryWrite::Refused) {
        seams::prompt().message(QString::fromLatin1(write.refusal));
        return;
    }
    if (write.outcome == payroll::EntryWrite::Remove) {
        // The day deleted is the one the boxes show, named in the question.
        switch (shown_.remove([&] { IoTrn::DeleteDay(write.number); },
                              QStringLiteral("Delete the Entry of %1 (Y/N)").arg(medDate_->text()))) {
        case ShownWrite::Written:
            break;
        case ShownWrite::TypedOver:
            openDays(VoucherMode::Delete);
            return;
        default:
            return;
        }
        seams::prompt().message(QStringLiteral("Deleted Successfully"), {}, MsgIcon::Information);
        // After a deletion the list opens again for the next one.
        openDays(VoucherMode::Delete);
        return;
    }
    const auto date = payroll::dateIn(medDate_);
    if (!date) {
        seams::prompt().message(QStringLiteral("Incorrect Date"));
        medDate_->setFocus();
        return;
    }
    // Every row with an employee, numbered 1 .. n in the order shown; the
    // times the screen puts on the row after the last line are no line.
    const GridLines shown = GridLinesOf(grid_, Name, {InTime, OutTime});
    // RefuseRowWithoutHead checks the rows against the Name column, and when it refuses nothing is
    // written.
    if (RefuseRowWithoutHead(grid_, shown, Name, QStringLiteral("employee")))
        return;
    std::vector<IoLine> rows;
    for (const int i : shown.rows) {
        // Each line carries its serial 1..n, with no gaps even when blank rows lie between lines,
        // and its grid row i.
        rows.push_back({FlexText(grid_, i, Name), FlexText(grid_, i, InTime), FlexText(grid_, i, OutTime),
                        FlexText(grid_, i, SiteName), int(rows.size()) + 1,
                        payroll::wholeNumber(FlexText(grid_, i, EmpCode)), payroll::wholeNumber(FlexText(grid_, i, Leaves)),
                        i});
    }
    // The IoTrn writer is made on the first save and kept for later ones.
    if (!ioTrn_)
        ioTrn_ = std::make_unique<IoTrn>();
    // A new day is saved with nothing held, so it is not checked against a day loaded before.
    if (write.addNew())
        shown_.forget();
    std::optional<QString> refused;
    const ShownWrite done = shown_.save([&] { refused = ioTrn_->SaveDay(write.number, *date, monthName(*date), rows); });
    // SaveDay returns a reason when it refuses; with no reason, a write shown_ did not report
    // Written ends here without a message.
    if (!refused && done != ShownWrite::Written)
        return;
    if (refused) {
        seams::prompt().message(*refused, {}, MsgIcon::Critical);
        // A reason that begins with the typed date sends the cursor back to the date box.
        if (refused->startsWith(medDate_->text()))
            medDate_->setFocus();
        return;
    }
    // After a change the day list opens again; after an add the screen clears for the next day.
    if (session_.is(VoucherMode::Modify)) {
        seams::prompt().message(QStringLiteral("Modification Successfully"));
        reset();
        openDays(VoucherMode::Modify);
    } else {
        reset();
        medDate_->setFocus();
    }
}

void FrmDailyInEntry::cmdView()
{
    // The report is for the typed date; when nothing was written the viewer is not opened.
    const auto date = payroll::dateIn(medDate_);
    if (!date) {
        seams::prompt().message(QStringLiteral("Incorrect Date"));
        return;
    }
    if (!IoTrn::WriteDayReport(*date)) {
        seams::prompt().message(QStringLiteral("No Record Found"));
        return;
    }
    FrmViewReport::open();
}

void FrmDailyInEntry::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra
