/*
 * Runs the cash entry by posting screen: a head box, a date box, the entry grid MsfCEBP and a row
 * of buttons, with key presses on the three widgets routed by eventFilter to headKey, dateKey and
 * gridKey. Picking a row from the shared PickList fills the head box or a grid row, depending on
 * listKind_, which openList sets before the list opens. Enter in the date box calls
 * GetRecordOnDate, which loads the saved lines into the grid and records them in shown_. Save
 * turns the grid rows into CompoundLine records and writes them against headCode_ and shown_, and
 * Delete removes shown_. A head must have been picked from the list before Save accepts anything,
 * because only picked sets headCode_.
 */
#include "FrmCshEntryByPosting.h"
#include "NumberEntry.h"
#include "FigureCap.h"

#include "CeBp.h"
#include "DataAccess.h"
#include "EntryForms.h"
#include "FormStyle.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "PendingEntry.h"
#include "Seams.h"
#include "Startup.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra {

namespace {

// Key code that gridKey treats as F8: pressed in the ledger column, it moves focus to the Save
// button.
constexpr int F8 = 119;

// Relies on the arrow codes forming one unbroken range from vk::Left to vk::Down; an arrow ends
// the typing of a figure in gridKey and is left to the grid to move its cursor.
bool isArrow(int key) { return key >= vk::Left && key <= vk::Down; }

}  // namespace

FrmCshEntryByPosting::FrmCshEntryByPosting(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCshEntryByPosting"));
    setWindowTitle(QStringLiteral("Cash Entry (By Posting)"));

    auto* lblHead = named(new QLabel(QStringLiteral("Cash Entry (By Posting)"), this), "LblHead");
    txtHead_ = named(new QLineEdit(this), "TxtCashHeadTemp");
    txtHead_->setReadOnly(true);
    medDate_ = named(new QLineEdit(this), "MedDate");
    medDate_->setInputMask(QStringLiteral("99/99/9999"));
    auto* txtYear = named(new QLineEdit(this), "TxtYear");
    auto* txtMonth = named(new QLineEdit(this), "TxtMonth");
    grid_ = named(new QTableWidget(this), "MsfCEBP");
    // CellTyping remembers what an amount cell held before typing began; the quantity column is
    // given QuantityPlaces decimal places.
    typing_ = new CellTyping(grid_);
    typing_->setPlaces(ColQty, QuantityPlaces);
    // Cells never open an editor; every character reaches a cell through eventFilter and gridKey,
    // which write the text themselves.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setTabKeyNavigation(false);

    auto* fraMain = named(new QWidget(this), "FraMain");
    auto* fields = new QGridLayout(fraMain);
    const std::pair<const char*, QLineEdit*> boxes[] = {
        {"Head", txtHead_}, {"Date", medDate_}, {"Year", txtYear}, {"Month", txtMonth}};
    int column = 0;
    for (const auto& [caption, box] : boxes) {
        auto* label = new QLabel(QString::fromLatin1(caption), fraMain);
        // Each label and its box take two layout columns, so column / 2 + 1 numbers the labels:
        // Head at column 0 gives Label1, Date at column 2 gives Label2.
        label->setObjectName(QStringLiteral("Label%1").arg(column / 2 + 1));
        label->setBuddy(box);
        fields->addWidget(label, 0, column++);
        fields->addWidget(box, 0, column++);
    }
    fields->setColumnStretch(1, 3);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const char* caption) { return addButton(this, buttons, name, caption); };
    QPushButton* cmdAdd = button("CmdAdd", "&Add");
    QPushButton* cmdModify = button("CmdModify", "&Modify");
    QPushButton* cmdDelete = button("CmdDelete", "&Delete");
    cmdSave_ = button("CmdSave", "&Save");
    QPushButton* cmdClose = button("CmdClose", "&Close");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHead);
    layout->addWidget(fraMain);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(twipsToPixels(14500), twipsToPixels(7500));

    fraList_ = new PickList(QString(), *this, this);
    fraList_->resize(twipsToPixels(6000), twipsToPixels(3000));

    txtHead_->installEventFilter(this);
    medDate_->installEventFilter(this);
    grid_->installEventFilter(this);
    // A date typed into the box but not yet entered is handed to takeDate.
    PendingEntry::of(this)->box(medDate_, [this] { takeDate(); });
    // The serial number column is never the current one.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
        // r >= 0 skips the -1 reported when no cell is current.
        if (r >= 0 && c == ColSlNo)
            grid_->setCurrentCell(r, ColHead);
    });

    connect(cmdAdd, &QPushButton::clicked, this, &FrmCshEntryByPosting::add);
    connect(cmdModify, &QPushButton::clicked, this, &FrmCshEntryByPosting::modify);
    connect(cmdDelete, &QPushButton::clicked, this, &FrmCshEntryByPosting::remove);
    // Save goes through saveToken_ rather than calling save directly; the token was built with
    // add() as its callback.
    connect(cmdSave_, &QPushButton::clicked, this, [this] { saveToken_.save([this] { save(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(fraList_, &PickList::picked, this, &FrmCshEntryByPosting::picked);
    // Closing the list without a pick puts focus back on the grid.
    connect(fraList_, &PickList::closed, grid_, qOverload<>(&QWidget::setFocus));

    ApplyFormStyle(this);
    FormatFleX();
    medDate_->setText(seams::clock().today().toString(ShortDateFormat));
    move(0, 0);
}

void FrmCshEntryByPosting::FormatFleX()
{
    SetupFlexHeader(grid_, GridRows,
                    {{QStringLiteral("Sl No"), 1000}, {QStringLiteral("Account Head"), 5000},
                     {QStringLiteral("Credit"), 1000}, {QStringLiteral("Debit"), 1000},
                     {QStringLiteral("Qty"), 1000}, {QStringLiteral("Bill No"), 1000},
                     {QStringLiteral("Vch No"), 1000}, {QStringLiteral("Chq No"), 1500},
                     {QStringLiteral("Narration"), 5000}, {QStringLiteral("AcCode"), 0},
                     {QStringLiteral("RefNo"), 0}, {QStringLiteral("Site"), 0}, {QString(), 1000}});
    // The hidden columns carry the ledger code, the reference number and the site for each row;
    // the clerk never sees them.
    for (int c : {ColAcCode, ColRefNo, ColSite})
        grid_->setColumnHidden(c, true);
}

ListQuery FrmCshEntryByPosting::GetQuery()
{
    const Dialect d = Cn().dialect();
    // Only the name shows in the list; the code column has width 0 but is still read by picked as
    // column 1.
    SetListWidths(fraList_->grid(), {5000, 0});
    switch (listKind_) {
    case LedgerList:
    // Ledger and head lists run the same account query; the typed text is a case-insensitive
    // prefix of Ac_Name, and it is not trimmed, unlike the site search.
    case HeadList:
        return {QStringLiteral("SELECT upper(Ac_Name) AS \"Name of Head\", Ac_Code AS \"Code\" FROM Ac_Mst WHERE ")
                    + d.likeNoCase(QStringLiteral("Ac_Name")) + QStringLiteral(" ORDER BY Ac_Name"),
                {LikePrefix(fraList_->searchText)}};
    case SiteList:
        return {QStringLiteral("SELECT St_Name AS \"SITE NAME\", St_Refno FROM Site_Mst WHERE ")
                    + d.likeNoCase(QStringLiteral("St_Name")) + QStringLiteral(" ORDER BY St_Name"),
                {LikePrefix(fraList_->searchText.trimmed())}};
    // Any other list kind gives an empty query.
    default:
        return {};
    }
}

// Screen rows count from 1 while QTableWidget counts from 0, so table row 0 is screen row 1; with
// no current row this gives 0.
int FrmCshEntryByPosting::row() const { return grid_->currentRow() + 1; }

void FrmCshEntryByPosting::goTo(int r, int c)
{
    // Clamped to the data rows: with 200 flex rows, goTo(500, c) lands on row 199, table row 198,
    // and goTo(0, c) lands on row 1.
    r = qBound(1, r, FlexRows(grid_) - 1);
    grid_->setCurrentCell(r - 1, c);
    if (QTableWidgetItem* item = grid_->item(r - 1, c))
        grid_->scrollToItem(item);
}

void FrmCshEntryByPosting::NextColumn() { goTo(row(), grid_->currentColumn() + 1); }

void FrmCshEntryByPosting::NextRow() { goTo(row() + 1, ColHead); }

void FrmCshEntryByPosting::IncrementRow()
{
    // A blank current cell adds no row and leaves the cursor where it is.
    if (FlexText(grid_, row(), grid_->currentColumn()).trimmed().isEmpty())
        return;
    SetFlexRows(grid_, FlexRows(grid_) + 1);
    goTo(row() + 1, ColHead);
}

void FrmCshEntryByPosting::openList(int kind)
{
    listKind_ = kind;
    // As wide as the room from its place to the grid's right edge.
    const QPoint at(twipsToPixels(1500), twipsToPixels(1000));
    // Right edge of the grid in the form's coordinates; the list stretches to it but is never
    // narrower than 6000 twips.
    const int right = grid_->mapTo(this, QPoint(grid_->width(), 0)).x();
    fraList_->setGeometry(QRect(at, QSize(qMax(twipsToPixels(6000), right - at.x()), fraList_->height())));
    fraList_->open();
}

void FrmCshEntryByPosting::reset(const QString& mode, bool toFirstColumn)
{
    mode_ = mode;
    // Forgetting the shown entry makes the next save a new entry and makes Delete report "No
    // Record Found".
    shown_ = {};
    ClearTextBoxes(this);
    // The head goes with its name: a save never posts to a head the screen no longer shows.
    headCode_.clear();
    ClearFlex(grid_, GridRows);
    fraList_->hide();
    // Only Add moves the cursor to the first cell; Modify keeps the grid's current cell.
    if (toFirstColumn)
        grid_->setCurrentCell(0, ColSlNo);
    medDate_->setText(seams::clock().today().toString(ShortDateFormat));
    medDate_->setFocus();
    medDate_->setCursorPosition(0);
    // Focus ends on the head box; the date box is focused only long enough to put its cursor at
    // the start.
    txtHead_->setFocus();
}

void FrmCshEntryByPosting::add() { reset(QStringLiteral("A"), true); }

void FrmCshEntryByPosting::modify() { reset(QStringLiteral("M"), false); }

void FrmCshEntryByPosting::remove()
{
    // Delete acts on the entry shown: the lines loaded for change, of the
    // head and date they were loaded for, whatever was picked or typed over
    // them since.
    if (!shown_.loaded()) {
        seams::prompt().message(QStringLiteral("No Record Found"));
        return;
    }
    // Mode "D" is set before the question, so it holds while the clerk answers.
    mode_ = QStringLiteral("D");
    if (seams::prompt().askYesNo(QStringLiteral("Delete the Transaction (Y/N)"))) {
        try {
            DeleteCEBP();
            seams::prompt().message(QStringLiteral("Deleted Successfully"));
        } catch (const DbError& e) {
            showDbError(e);
        }
    }
    // The screen is reset for a new entry whatever the answer and whether or not the delete
    // succeeded.
    add();
}

void FrmCshEntryByPosting::DeleteCEBP() { DeleteCompoundEntry(Cn(), shown_); }

bool FrmCshEntryByPosting::GetRecordOnDate(QString& acCode, bool)
{
    // The grid is emptied before the lookup, so a date with no lines leaves a blank grid and
    // shown_ not loaded.
    ClearFlex(grid_, GridRows);
    std::vector<CeBp> lines;
    shown_ = showCompoundEntry(Cn(), acCode, typedDate(medDate_), BranchCode, medDate_->text(), lines);
    if (!shown_.loaded())
        return false;
    mode_ = QStringLiteral("M");
    // The group reference and the head come from the first line; since acCode is a reference, the
    // caller's head code (headCode_ when called from the date box) takes the stored head.
    group_ = lines.front().CpTrnRefNo;
    acCode = lines.front().CpPostHead;
    int r = 1;
    // Each stored line fills one row from row 1. When the head is the debit side, the row shows
    // the credit ledger and its code, otherwise the debit ledger. Both figures and the other
    // details are copied as stored.
    for (const CeBp& line : lines) {
        auto set = [&](int c, const QString& text) { SetFlexText(grid_, r, c, text); };
        set(ColSlNo, QString::number(line.CpIndex));
        // The row shows the side that is not the head.
        const bool headDebited = acCode == line.CpDCode;
        set(ColHead, headDebited ? line.CpCHead : line.CpDHead);
        set(ColAcCode, headDebited ? line.CpCCode : line.CpDCode);
        set(ColCredit, line.CpCredit.toString());
        set(ColDebit, line.CpDeBit.toString());
        set(ColNarr, line.CpNarr);
        set(ColQty, line.CpQty.toString());
        set(ColBillNo, line.CpBillNo);
        set(ColVchNo, line.CpVchNo);
        set(ColChqNo, line.CpChqNo);
        set(ColSite, GetFieldValue(QStringLiteral("St_Refno"), line.CpSite, QStringLiteral("Site_Mst"),
                                   QStringLiteral("St_Name"))
                         .toString());
        set(ColSiteNo, QString::number(line.CpSite));
        ++r;
    }
    return true;
}

void FrmCshEntryByPosting::save()
{
    // headCode_ is set only by picking a head or by loading an entry, so a head name typed without
    // a pick is refused here.
    if (headCode_.trimmed().isEmpty()) {
        seams::prompt().message(QStringLiteral("Select Any Cash Head"));
        txtHead_->setFocus();
        return;
    }
    const QDate date = typedDate(medDate_);
    if (!date.isValid()) {
        seams::prompt().message(QStringLiteral("Invalid Date"));
        medDate_->setFocus();
        return;
    }
    // A save already under way ignores a second one; the checks above still run and may show their
    // messages.
    if (saving_)
        return;
    // Every line the grid shows, blank rows between them closed up; an
    // amount or a note on a row without a ledger, and a line without an
    // amount, are refused rather than stored as 0 or left out. An entry
    // with no line is no entry to save (Delete removes one).
    const QString ledger = QStringLiteral("ledger");
    // The rows holding a ledger, with blank rows between them skipped.
    const GridLines shown = GridLinesOf(grid_, ColHead);
    if (RefuseRowWithoutHead(grid_, shown, ColHead, ledger))
        return;
    if (shown.empty()) {
        seams::prompt().message(NothingToSave(QStringLiteral("entry"), ledger), {}, MsgIcon::Critical);
        goTo(1, ColHead);
        grid_->setFocus();
        return;
    }
    std::vector<CompoundLine> rows;
    for (const int r : shown.rows) {
        auto cell = [&](int c) { return FlexText(grid_, r, c); };
        const Decimal credit = ValD(cell(ColCredit)), debit = ValD(cell(ColDebit));
        // A row passes when either figure is above zero: credit 0 and debit 150 is accepted, while
        // both 0 (or blank) is refused with the cursor on that row's credit cell.
        if (credit <= Decimal() && debit <= Decimal()) {
            seams::prompt().message(QStringLiteral("Invalid Amount"));
            goTo(r, ColCredit);
            grid_->setFocus();
            return;
        }
        rows.push_back({cell(ColAcCode), cell(ColHead), credit, debit, ValD(cell(ColQty)), cell(ColBillNo),
                        cell(ColVchNo), cell(ColChqNo), cell(ColNarr)});
    }
    // saving_ is set only around the database call and cleared on both the error path and the
    // success path.
    saving_ = true;
    try {
        // The lines shown are replaced; a head or date changed over them moves them.
        group_ = SaveCompoundEntry(Cn(), headCode_, txtHead_->text(), date, rows, shown_);
    } catch (const DbError& e) {
        saving_ = false;
        showDbError(e);
        return;
    }
    saving_ = false;
    seams::prompt().message(QStringLiteral("success"));
    add();
}

void FrmCshEntryByPosting::picked(int listRow)
{
    // Name and code are read before the list is hidden.
    const QString name = fraList_->cell(listRow, 0);
    const QString code = fraList_->cell(listRow, 1);
    fraList_->hide();
    const int r = row();
    switch (listKind_) {
    case LedgerList:
        SetFlexText(grid_, r, ColSlNo, QString::number(r));
        SetFlexText(grid_, r, ColHead, name);
        // Both figures start at 0, so the row has no amount until one is typed.
        SetFlexText(grid_, r, ColCredit, QStringLiteral("0"));
        SetFlexText(grid_, r, ColDebit, QStringLiteral("0"));
        SetFlexText(grid_, r, ColAcCode, code);
        // Liabilities and income are usually credited.
        goTo(r, code.startsWith(u'2') || code.startsWith(u'3') ? ColCredit : ColDebit);
        grid_->setFocus();
        break;
    case HeadList:
        txtHead_->setText(name);
        headCode_ = code;
        medDate_->setFocus();
        break;
    case SiteList:
        SetFlexText(grid_, r, ColSite, name);
        SetFlexText(grid_, r, ColSiteNo, code);
        // After a site is picked the cursor goes to the ledger column of the next row.
        NextRow();
        grid_->setFocus();
        break;
    default:
        break;
    }
}

bool FrmCshEntryByPosting::headKey(int key)
{
    // F1 always opens the head list; Enter opens it only while the box is blank, otherwise Enter
    // moves on to the date.
    if (key == vk::F1 || (key == vk::Return && txtHead_->text().trimmed().isEmpty())) {
        openList(HeadList);
        return true;
    }
    if (key == vk::Return) {
        medDate_->setFocus();
        return true;
    }
    return false;
}

bool FrmCshEntryByPosting::dateKey(int key)
{
    if (key == vk::Up) {
        txtHead_->setFocus();
        return true;
    }
    if (key != vk::Return)
        return false;
    // An invalid date swallows the Enter after dateIsValid has shown its message.
    if (!dateIsValid())
        return true;
    // headCode_ is passed by reference and may take the stored head. The result is ignored: with
    // nothing found the grid is simply left blank for a new entry.
    GetRecordOnDate(headCode_);
    // Marks the date as entered rather than merely typed.
    medDate_->setModified(false);
    goTo(1, ColHead);
    grid_->setFocus();
    return true;
}

bool FrmCshEntryByPosting::dateIsValid()
{
    if (typedDate(medDate_).isValid())
        return true;
    seams::prompt().message(QStringLiteral("Incorrect Date"));
    medDate_->setFocus();
    return false;
}

void FrmCshEntryByPosting::takeDate()
{
    // Loading the day would drop the lines the clerk sees and leave Save
    // nothing, or another entry, to write.
    if (dateIsValid() && !showsLines())
        GetRecordOnDate(headCode_);
}

bool FrmCshEntryByPosting::showsLines() const { return !GridLinesOf(grid_, ColHead).empty(); }

void FrmCshEntryByPosting::gridEnter(int r, int c)
{
    const QString head = FlexText(grid_, r, ColHead).trimmed();
    if (c == ColHead && head.isEmpty()) {
        openList(LedgerList);
        return;
    }
    if (c >= ColHead && c <= ColDebit) {
        // A credit amount skips the debit cell; the debit cell is left only
        // once the row holds an amount.
        const Decimal credit = ValD(FlexText(grid_, r, ColCredit));
        const Decimal debit = ValD(FlexText(grid_, r, ColDebit));
        // Worked moves: on the ledger cell with both figures 0, `to` becomes Credit. On Credit
        // holding 50 it skips Debit (50 is non-zero) and lands on Qty. On Credit holding 0 it goes
        // to Debit. On Debit with both 0 it stays put.
        int to = c;
        if (to == ColCredit && credit > Decimal())
            ++to;
        if (to != ColDebit || !(credit + debit).isZero())
            ++to;
        goTo(r, to);
    } else if (c >= ColQty && c <= ColChqNo) {
        // Qty through Chq No step one column right, so Chq No leads to the narration.
        goTo(r, c + 1);
    } else if (c == ColSite && FlexText(grid_, r, ColSite).trimmed().isEmpty()) {
        openList(SiteList);
    } else if (c == ColNarr || c == ColSite) {
        NextRow();
    }
}

bool FrmCshEntryByPosting::gridKey(int key, bool types)
{
    const int r = row();
    const int c = grid_->currentColumn();
    // With no current cell the key is not taken and goes on to the grid.
    if (r < 1 || c < 0)
        return false;
    if (key == vk::Delete) {
        // Delete removes a row that has no ledger; on a row with a ledger it only empties the
        // current cell.
        if (FlexText(grid_, r, ColHead).trimmed().isEmpty())
            FlexDeleteRow(r, grid_, false);
        else
            SetFlexText(grid_, r, c, QString());
        return true;
    }
    const bool ends = key == vk::Return || isArrow(key);
    if (key == vk::Back && c == ColNarr)
        FlexBackspace(grid_, r, c);
    else if (ends)
        lastAmountCol_ = -1;
    if ((c == ColCredit || c == ColDebit || c == ColQty) && types) {
        // The first key typed into an amount cell, after a move or a click
        // on the cell, replaces what it held. A key that types nothing there
        // (Alt on its way to Alt+S, Shift, a function key, Tab, Esc) leaves
        // the figure the clerk sees, which the save then stores.
        const bool first = !ends && typing_->key();
        // The cell is emptied on the first typed key, or when typing moves to a different amount
        // column, before the key is added.
        if ((first || c != lastAmountCol_) && !ends) {
            SetFlexText(grid_, r, c, QString());
            lastAmountCol_ = c;
        }
        SetFlexText(grid_, r, c, TypeNumberKey(FlexText(grid_, r, c), key));
        // A figure above what the books take is refused whole: the cell goes
        // back to what it held before the typing and the next key begins anew.
        if (typing_->refuseTooLarge([] { seams::prompt().message(QStringLiteral("Invalid Amount")); }))
            lastAmountCol_ = -1;
    } else if (c >= ColBillNo && c <= ColNarr && types) {
        // Bill, voucher, cheque and narration cells take each typed character appended to their
        // text.
        SetFlexText(grid_, r, c, FlexText(grid_, r, c) + KeyToChar(key, true));
    }
    // Enter is typed into the cell first, then moves the cursor as gridEnter decides.
    if (key == vk::Return)
        gridEnter(r, c);
    // The value returned below is false for arrows, Tab and the keys 33 to 36, so the grid still
    // handles them; every other key is consumed here.
    if (key == F8 && c == ColHead)
        cmdSave_->setFocus();
    // The grid moves its own cursor on the arrow and paging keys.
    return !(isArrow(key) || (key >= 33 && key <= 36) || key == vk::Tab);
}

bool FrmCshEntryByPosting::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = KeyCodeOf(static_cast<QKeyEvent*>(event));
        try {
            // Head and date keys go to their own handler first; a key that handler does not take
            // gets the default filtering.
            if (watched == txtHead_)
                return headKey(key) || QWidget::eventFilter(watched, event);
            if (watched == medDate_)
                return dateKey(key) || QWidget::eventFilter(watched, event);
            if (watched == grid_) {
                // Enter ends the figure typed, which is checked then.
                const bool types = key == vk::Return || KeyTypes(static_cast<QKeyEvent*>(event));
                // Whatever gridKey returns decides whether the grid sees the key; the base filter
                // is not consulted.
                return gridKey(key, types);
            }
        } catch (const DbError& e) {
            // A database error raised while handling a key, such as a failed load from the date
            // box, is shown and the key is consumed.
            showDbError(e);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmCshEntryByPosting::closeEvent(QCloseEvent* event)
{
    // SetFocusColor is called with no widget for this form before it closes.
    SetFocusColor(nullptr, this);
    QWidget::closeEvent(event);
}

}  // namespace kovra
