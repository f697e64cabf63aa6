/*
 * Carries the journal screens' shared work between the entry grid, the browse grid and the
 * database. lines() and setLine() turn grid rows into JournalLines and back, and the load, save
 * and quick-post paths all go through them. finishSave runs after a screen's own balance check and
 * checks, in order, the quantity, the session's admission, ledger gaps, the lone account and the
 * lone side before writing. The session_ object holds the shared state: the mode, the voucher in
 * hand and the opened document that openBrowseRow records before it reads the journal. clearEntry
 * ends each save and post and then calls the entryCleared hook, so each screen can reset its own
 * flags.
 */
#include "JournalScreen.h"

#include "AccTran.h"
#include "DataAccess.h"
#include "FigureCap.h"
#include "GridRoutines.h"
#include "JrnlTrn.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "Seams.h"
#include "TextFormat.h"
#include "User.h"
#include "VoucherSearch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovra {

namespace {

// Headings for the entry columns in the order of Column (date, ledger, debit, credit, code, ref
// no, serial no), to match the seven widths given in FormatFleX.
const QString kEntryFormat = QStringLiteral(
    "<Date                |< Ledger Name                                                               |>                   "
    "Debit|>              Credit  |> AcCode  |>  RefNo  |>Slno");
// Only five headings; FormatFleX appends kBrowseColumns - 5 more separators, so the browse grid
// gets nine columns to match its nine widths.
const QString kBrowseFormat = QStringLiteral(
    "<Date                 |<Debit                                                                             |<Credit    "
    "                                                                          |>                         Amount|>Ref No  "
    "             ");
constexpr int kBrowseColumns = 9;
constexpr int kQtyColumn = 5;
// Row 0 is the heading, so journal line r sits on grid row r, which is how lines() and setLine()
// index it.
constexpr int kEntryRows = JournalLineRows + 1;



}  // namespace

// The exclusions come from the caller; in GetQuery they are the screen's listExclusions(), which
// FrmJournalNew fills with the names already in the grid.
LedgerListOptions JournalLedgerList(const QStringList& excludedNames)
{
    return {.title = QStringLiteral("Name of Head"), .ownBooksOnly = false, .excludedNames = excludedNames};
}

JournalScreen::JournalScreen(const QString& name, QWidget* parent)
    : VoucherScreen(name, QStringLiteral("Journal Entry"), QStringLiteral("MsfJrnl"), parent)
{
    // Labels that findChild does not find are skipped.
    const struct { const char* label; const char* caption; } captions[] = {
        {"LblBillno", "Bill No"}, {"LblVchno", "Voucher No"}};
    for (const auto& c : captions)
        if (auto* l = findChild<QLabel*>(QLatin1String(c.label)))
            l->setText(QString::fromLatin1(c.caption));
    txtContinue_->setText(QStringLiteral("N"));
    // Both journal windows store journals: a journal whose save is in doubt
    // in one is asked about in the other too.
    setProperty("saveKind", QStringLiteral("Journal"));
}

// ---------------- grids ----------------

void JournalScreen::FormatFleX()
{
    // The widget counts rows from 0 below the heading, while setCursor counts the heading as row
    // 0, hence the + 1 below; -1 means there was no current cell, and then nothing is restored.
    const int row = grid_->currentRow(), col = grid_->currentColumn();
    applyFormat(grid_, kEntryFormat, kEntryRows, {2000, 8000, 2400, 2400, 2000, 0, 0});
    applyFormat(browse_, kBrowseFormat + QString(kBrowseColumns - 5, u'|'), 2, {-1, -1, -1, -1, 0, 900, 0, 0, 0});
    if (row >= 0 && col >= 0)
        setCursor(row + 1, col);  // laying out does not move the entry cursor
}

JournalLines JournalScreen::lines() const
{
    JournalLines out;
    // Rows past the grid's end keep a default JournalLine; index 0 is never filled.
    for (int r = 1; r <= JournalLineRows && r < FlexRows(grid_); ++r)
        out[r] = {cell(r, ColLedger), cell(r, ColDebit), cell(r, ColCredit), cell(r, ColAcCode)};
    return out;
}

void JournalScreen::setLine(int row, const JournalLine& line)
{
    // Rows past the grid are ignored, and the Date column is never touched, so row 1 keeps its
    // date.
    if (row >= FlexRows(grid_))
        return;
    setCell(row, ColLedger, line.name);
    setCell(row, ColDebit, line.debit);
    setCell(row, ColCredit, line.credit);
    setCell(row, ColAcCode, line.code);
}

QString JournalScreen::takePickedLedger(int listRow)
{
    const int row = curRow();
    // List column 0 holds the ledger name and column 1 its code.
    const QString code = fraList_->cell(listRow, 1);
    setCell(row, ColLedger, fraList_->cell(listRow, 0));
    setCell(row, ColAcCode, code);
    return code;
}

void JournalScreen::removeLine(int row)
{
    const int last = FlexRows(grid_) - 1;
    if (row < 1 || row > last)
        return;
    // The shift starts at ColLedger, so the dates stay put. For example, removing row 2 of a grid
    // with rows 0 to 3 copies row 3 up into row 2 and blanks row 3; the row count does not change.
    for (int r = row; r < last; ++r)
        for (int c = ColLedger; c < FlexCols(grid_); ++c)
            setCell(r, c, cell(r + 1, c));
    for (int c = ColLedger; c < FlexCols(grid_); ++c)
        setCell(last, c, QString());
}

void JournalScreen::cutEntryGrid(int rows)
{
    // Shrinking to two rows drops every line below row 1, and row 1 is then emptied, so regrowing
    // adds only blank rows.
    SetFlexRows(grid_, 2);
    FlexClearRows(grid_, 1, 1);
    SetFlexRows(grid_, rows);
}

// Invalid when row 1's date cell does not parse; callers check isValid().
QDate JournalScreen::entryDate() const { return parseDate(cell(1, ColDate)); }

JournalDetails JournalScreen::details() const
{
    return {txtNar1_->toPlainText(), txtNar2_->text(),   txtNar3_->text(),   txtNar4_->text(),
            txtBillno_->text(),      txtVchno_->text(),  txtChqNo_->text(),  TypedFigure(txtQty_->text())};
}

// ---------------- the ledger list ----------------

ListQuery JournalScreen::GetQuery()
{
    if (listKind_ != LedgerList)
        return {};
    // The name column gets width 5000 and the code column 0.
    SetListWidths(fraList_->grid(), {5000, 0});
    return LedgerListQuery(fraList_->searchText, JournalLedgerList(listExclusions()));
}

// ---------------- loading ----------------

bool JournalScreen::GetCompoundEntry(int journalNo)
{
    // Shrinking and regrowing empties rows 2 and below; row 1 is then cleared separately.
    SetFlexRows(grid_, 2);
    SetFlexRows(grid_, kEntryRows);
    FlexClearRows(grid_, 1, 1);
    const LoadedJournal j = kovra::GetCompoundEntry(Cn(), journalNo, loneOnRowOne());
    // The date is shown whenever the journal is found, even if it has no lines.
    if (j.found)
        setCell(1, ColDate, dmy(j.date));
    // With no lines, only the lone row is set, and journalLoaded is not called, so the screen's
    // own state is not updated.
    if (!j.hasLines) {
        setLine(j.loneRow, j.lines[j.loneRow]);
        message("Compount Entry Not Found");
        return false;
    }
    for (int r = 1; r <= JournalLineRows; ++r)
        setLine(r, j.lines[r]);
    journalLoaded(j);
    return true;
}

bool JournalScreen::drillIn(int journalNo)
{
    std::optional<FoundVoucher> j;
    try {
        // Database errors are shown and leave the screen unchanged.
        j = FindJournal(Cn(), journalNo);
    } catch (const DbError& e) {
        showDbError(e);
        return false;
    }
    if (!j)
        return false;
    setBrowseRow(1, j->date, j->debitName, j->creditName, j->amount, j->refNo);
    // Widget row 0 is browse row 1.
    browse_->setCurrentCell(0, 1);
    focusBrowse();
    startDrillIn();
    return true;
}

// ---------------- saving ----------------

void JournalScreen::add()
{
    // The company settings are reloaded before the session and mode change, and the grids are laid
    // out last, after clearEntry has emptied them.
    LoadAccSetup();
    session_.add();
    setMode(VoucherMode::Add);
    clearEntry();
    FormatFleX();
}

void JournalScreen::clearEntry()
{
    // The boxes first, then the grid, then the cursor; the screen's own hook runs last.
    emptyBoxes();
    // Emptied, and still nine lines long: after a quick post, which does not
    // run Add, the next journal is typed in the same grid.
    cutEntryGrid(kEntryRows);
    setCursor(1, ColDate);
    entryCleared();
}

void JournalScreen::finishSave(int loneRow, bool narrationsInRows)
{
    // A quantity above what the books take is refused whole, never saved as 0.
    if (refuseTooLarge(txtQty_))
        return;
    // Delete mode is refused here, before any grid check.
    const VoucherWrite write = session_.admitSave(VoucherSession::InDelete::Refused);
    if (!write.admitted()) {
        message(write.refusal);
        return;
    }
    const JournalLines grid = lines();
    // A nonzero row number is the first line that has amounts but no ledger; the cursor is sent to
    // that ledger cell.
    if (const int gap = MissingLedgerRow(grid)) {
        seams::prompt().message(QStringLiteral("Select the Ledger of Row %1 or Delete the Row").arg(gap));
        setCursor(gap, ColLedger);
        focusEntryGrid();
        return;
    }
    const std::optional<LoneAccount> lone = FindLone(grid, loneRow);
    if (!lone) {
        message("Invalid Transaction");
        focusEntryGrid();
        return;
    }
    // A second line on the lone account's side makes the journal many against many.
    if (LineOnLoneSide(grid, *lone)) {
        message("Incorrect Entry");
        return;
    }
    try {
        JournalToSave j{entryDate(), *lone, grid, details(), narrationsInRows};
        // The number SaveJournalEntry returns becomes the voucher in hand.
        session_.setVoucherInHand(SaveJournalEntry(Cn(), j, write.voucherNo, session_.openedDocument()));
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    message("Saved Succesfully");
    clearEntry();
    VoucherScreen::finishSave();
}

void JournalScreen::quickPost()
{
    const QDate date = entryDate();
    if (!acceptEntryDate(date) || refuseTooLarge(txtQty_))
        return;
    const JournalLines grid = lines();
    // Only rows 1 and 2 count. If row 1 is debited with code A and row 2 holds code B, A is
    // debited, B is credited, and the amount is row 1's total.
    const std::optional<LoneAccount> first = FindLone(grid, 1);
    const QString other = grid[2].code.trimmed();
    if (!first || first->code.isEmpty() || other.isEmpty()) {
        message("Invalid Transaction");
        focusEntryGrid();
        return;
    }
    const VoucherWrite write = session_.admitQuickPost();
    if (!write.admitted()) {
        message(write.refusal);
        return;
    }
    // A fresh posting for a new journal: no journal number, site or quantity of an opened one.
    AccTran& p = session_.postingFor(write);
    FillPosting(p, date, first->debited ? first->code : other, first->debited ? other : first->code, first->total,
                details());
    try {
        // Nothing is written when the session admits the post without a write.
        if (write.writes())
            PostJournal(Cn(), p, write.addNew(), session_.openedDocument());
    } catch (const DbError& e) {
        showDbError(e);  // the entry stays on the screen for another try
        return;
    }
    clearEntry();
    medFlex_->clear();
    finishPosting();
}

// ---------------- search, opening and deletion ----------------

void JournalScreen::runSearch()
{
    // The "to" date comes from medSrhDate_ and the "from" date from medSrhFrom_; both must parse.
    const QDate to = parseDate(medSrhDate_->text()), from = parseDate(medSrhFrom_->text());
    if (!to.isValid() || !from.isValid()) {
        message("Incorrect Date");
        return;
    }
    // Too-large amounts are refused before they are parsed, so none is ever searched as 0.
    if (refuseTooLarge(txtAmtFrom_) || refuseTooLarge(txtAmtTo_))
        return;
    const Decimal amountFrom = TypedFigure(txtAmtFrom_->text()), amountTo = TypedFigure(txtAmtTo_->text());
    listSearch([&] { return SearchJournals(Cn(), from, to, amountFrom, amountTo); });
}

void JournalScreen::openBrowseRow()
{
    const int row = browse_->currentRow() + 1;
    const int journalNo = browseRowNumber();
    if (journalNo == 0)
        return;
    // A journal number of 0 means no row was chosen; otherwise the journal becomes the voucher in
    // hand before it is read.
    session_.setVoucherInHand(journalNo);
    session_.letGo();
    OpenedDocument opened;
    try {
        // The posting is fetched through the journal's master reference; if that fails, the grid
        // keeps its earlier contents.
        opened = openJournal(Cn(), journalNo);  // before the journal is read: a change after it counts
        discardPosting();
        if (!posting().GetRecAndPmt(JrnlTrn().GetTrn_MstRefNo(journalNo))) {
            message("Cannot Fetch Rows");
            return;
        }
        // Cut to three rows here; GetCompoundEntry grows the grid back to full size.
        cutEntryGrid(3);
        moveTo(1, ColDate);
        if (!GetCompoundEntry(journalNo))
            return;
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    const AccTran& p = posting();
    setCell(1, ColDate, dmy(p.TrnDate));
    if (editorHasDateMask())
        medFlex_->setText(dmy(p.TrnDate));
    showPostingDetails(p);
    txtQty_->setText(p.TrnQty.toString());
    session_.setBrowseRowInHand(row);
    session_.open(p.TrnTrnNo, opened);
    // In Delete mode, opening goes straight on to deletion, with the detail boxes emptied first.
    if (session_.is(VoucherMode::Delete)) {
        focusBrowse();
        ClearTextBoxes(this);
        deleteBrowseRow();
    }
}

void JournalScreen::deleteBrowseRow()
{
    const int journalNo = browseRowToDelete();
    if (journalNo == 0)
        return;
    const int row = browse_->currentRow() + 1;
    try {
        // False from DeleteJrnl ends without a message and leaves the row in the browse grid.
        if (!JrnlTrn().DeleteJrnl(journalNo, session_.openedDocument()))
            return;
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    try {
        // Logs the debit and credit names (browse columns 1 and 2) and the amount (column 3). A
        // logging failure is shown, but the row is still removed.
        CurrentUser().UserActivity(QStringLiteral("Delete the Journal Entry"),
                                   FlexText(browse_, row, 1) + QStringLiteral(" - ") + FlexText(browse_, row, 2),
                                   FlexText(browse_, row, 3));
    } catch (const DbError& e) {
        showDbError(e);
    }
    FlexDeleteRow(row, browse_, true);
    cutEntryGrid(3);
    setCursor(1, ColDate);
    session_.letGo();
    focusBrowse();
}

// ---------------- narration, number and search boxes ----------------

bool JournalScreen::detailKey(QWidget* box, int key)
{
    const bool enter = key == vk::Return, up = key == vk::Up;
    auto go = [](QWidget* w) {
        w->setFocus();
        return true;
    };
    // Enter in the bill number moves to the voucher number and Up moves to the fourth narration.
    if (box == txtBillno_ && (enter || up))
        return go(enter ? static_cast<QWidget*>(txtVchno_) : txtNar4_);
    // When chequeEnterSaves() is true, Enter falls through to the base handling.
    if (box == txtChqNo_ && enter && !chequeEnterSaves())
        return go(txtQty_);
    // Up is swallowed in these boxes, so focus stays where it is.
    if (box == txtContinue_ && up)
        return true;
    if (box == txtAmtFrom_ && up)
        return true;
    // Escape in the search date closes the list and the search frame, then runs the search.
    if (box == medSrhDate_ && key == vk::Escape) {
        hideList();
        showSearchFrame(false);
        runSearch();
        return true;
    }
    return VoucherScreen::detailKey(box, key);
}

}  // namespace kovra
