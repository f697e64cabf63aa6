/*
 * Enters contra vouchers on a two-row grid. Row 1 holds one ledger and its amount; row 2 holds the
 * other ledger, carrying the same figure on the opposite side. The voucher is saved as one posting
 * with a debit code, a credit code and one amount. The VoucherScreen hooks cellEntry, editorKey,
 * listPicked and detailKey drive the editing. session_ tracks the voucher that was added or
 * opened: save asks it to admit the write, and opening reads the document state before the
 * posting, so a change made after the read is counted. The search is by one date.
 */
#include "FrmContra.h"

#include "AccTran.h"
#include "DataAccess.h"
#include "FigureCap.h"
#include "FormStyle.h"
#include "NumberEntry.h"
#include "GridRoutines.h"
#include "JournalScreen.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "Seams.h"
#include "TextFormat.h"
#include "User.h"
#include "VoucherSearch.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kovra {

namespace {

// Seven entry columns; layoutGrids gives the last three zero width, so the account code, reference
// number and serial number are held but not shown.
const QString kEntryFormat = QStringLiteral("<Date|<Ledger Name|>Debit|>Credit|>AcCode|>RefNo|>Slno");
const QString kBrowseFormat = QStringLiteral("<Date|<Debit|<Credit|>Amount|>Ref No");

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

const char* const kUnequalRows = "Both ledgers of a contra carry the same amount";

QString ledgerName(const QString& code)
{
    return GetFieldValue(QStringLiteral("Ac_Code"), code.trimmed(), QStringLiteral("Ac_Mst"), QStringLiteral("Ac_Name"))
        .toString()
        .trimmed();
}

}  // namespace

FrmContra::FrmContra(QWidget* parent)
    : VoucherScreen(QStringLiteral("FrmContra"), QStringLiteral("Contra"), QStringLiteral("MsfContra"), parent)
{
    // The search is by one date; no amount range, no side, no quantity.
    fraSrhDate_->setTitle(QStringLiteral("Searching Date"));
    // The amount range, the side, the quantity and the from-date of the shared search panel are
    // hidden, and only the date is left.
    for (QWidget* w : std::initializer_list<QWidget*>{optRcpt_, optPmt_, optAll_, txtAmtFrom_, txtAmtTo_, medSrhFrom_,
                                                      txtQty_})
        w->hide();
    for (const char* name : {"LblAmt", "LblSrhFrom", "LblQty"})
        if (auto* l = findChild<QLabel*>(QLatin1String(name)))
            l->hide();
    const struct { const char* label; const char* caption; } captions[] = {
        {"LblNar1", "Narration 1"}, {"LblBillno", "Bill No"}, {"LblVchno", "Voucher No"}};
    for (const auto& c : captions)
        if (auto* l = findChild<QLabel*>(QLatin1String(c.label)))
            l->setText(QString::fromLatin1(c.caption));

    ApplyFormStyle(this);
    layoutGrids();
    moveTo(1, ColDate);
    setMode(VoucherMode::Add);
}

void FrmContra::layoutGrids()
{
    applyFormat(grid_, kEntryFormat, 2, {2000, 8000, 2400, 2400, 0, 0, 0});
    applyFormat(browse_, kBrowseFormat, 2, {1400, 4000, 4000, 1800, 0});
}

ListQuery FrmContra::GetQuery()
{
    if (listKind_ != LedgerList)
        return {};
    SetListWidths(fraList_->grid(), {5000, 0});
    return LedgerListQuery(fraList_->searchText, JournalLedgerList());
}

// ---------------- the entry grid ----------------

void FrmContra::cellEntry()
{
    const int row = curRow(), col = curCol();
    // Row 0 is never edited.
    if (row < 1)
        return;
    placeOnCell(medFlex_);
    // The date editor is used only on row 1. On other rows the mask is switched off, and the date
    // cell gets no editor text.
    if (col == ColDate && row == 1) {
        editDate();
    } else {
        setDateMask(false);
        if (col != ColDate)
            editCell(cell(row, col));
    }
    // Entering the ledger column opens the ledger list at once.
    if (col == ColLedger) {
        focusEntryGrid();
        ShowList(LedgerList);
    }
}

void FrmContra::afterAmount(int row)
{
    // After row 1 the grid grows to three rows (the header plus two) and moves to row 2's ledger.
    // After row 2 focus goes to narration 1.
    if (row == 1) {
        if (FlexRows(grid_) < 3)
            SetFlexRows(grid_, 3);
        moveTo(2, ColLedger);
    } else if (row == 2) {
        txtNar1_->setFocus();
    }
}

Decimal FrmContra::rowAmount(int row) const
{
    // Only one side is filled, so the larger of the two is that side's figure: a debit of
    // "1,500.00" and a blank credit give 1500.
    return qMax(ValD(RemoveCommas(cell(row, ColDebit))), ValD(RemoveCommas(cell(row, ColCredit))));
}

void FrmContra::followRowOne()
{
    // Row 2 takes row 1's figure on the opposite side and has its other side cleared. For example,
    // a row 1 debit of 1500 gives row 2 a credit of 1500 and a blank debit. Nothing happens while
    // row 1 has no positive amount.
    const Decimal amount = rowAmount(1);
    if (amount <= Decimal())
        return;
    if (FlexRows(grid_) < 3)
        SetFlexRows(grid_, 3);
    const bool firstDebited = ValD(RemoveCommas(cell(1, ColDebit))) > Decimal();
    setCell(2, firstDebited ? ColCredit : ColDebit, FormatAmount(amount));
    setCell(2, firstDebited ? ColDebit : ColCredit, QString());
}

bool FrmContra::refuseUnequalRows(const Decimal& second)
{
    const Decimal first = rowAmount(1);
    // No refusal when either figure is zero or below, or when they match. 1500 against 1200 is
    // refused.
    if (second <= Decimal() || first <= Decimal() || second == first)
        return false;
    message(kUnequalRows);
    return true;
}

bool FrmContra::editorKey(int key)
{
    return debitCreditEditorKey(key, [this](bool debit) {
        const int row = curRow();
        // One amount leaves one ledger and reaches the other: row 2 carries
        // row 1's figure, and a different one typed there is refused.
        if (row == 2) {
            // The size limit is tested before equality. A figure refused as unequal is handed to
            // RefuseTypedFigure and the amount is not taken.
            if (refuseTooLarge(medFlex_))
                return;
            if (refuseUnequalRows(TypedFigure(medFlex_->text()))) {
                RefuseTypedFigure(medFlex_);
                return;
            }
        }
        if (!takeAmount(debit))
            return;  // Credit stays
        // side_ records the side just typed; listPicked uses it to send row 2 to the opposite
        // column.
        side_ = debit ? QStringLiteral("R") : QStringLiteral("P");
        followRowOne();
        afterAmount(row);
    });
}

void FrmContra::listPicked(int listRow)
{
    if (listKind_ != LedgerList)
        return;
    const int row = curRow();
    setCell(row, ColLedger, fraList_->cell(listRow, 0));
    setCell(row, ColAcCode, fraList_->cell(listRow, 1));
    int col = curCol();
    // Row 1 goes to Debit. Row 2 goes to Credit after an "R" and to Debit after a "P". Otherwise
    // the column stays as it is.
    if (row == 1)
        col = ColDebit;
    else if (row == 2 && side_ == u"R")
        col = ColCredit;
    else if (row == 2 && side_ == u"P")
        col = ColDebit;
    moveTo(row, col);
    hideList();
}

// Only Esc is consumed; every other key goes on to the list.
bool FrmContra::listKey(int key)
{
    // Esc leaves the list open: a ledger is picked or the clerk clicks away.
    return key == vk::Escape;
}

// ---------------- boxes ----------------

bool FrmContra::detailKey(QWidget* box, int key)
{
    const bool enter = key == vk::Return, up = key == vk::Up;
    auto go = [](QWidget* w) {
        w->setFocus();
        return true;
    };
    if (box == txtNar1_) {
        // Enter skips from a blank narration 1 to the bill number, and otherwise goes to narration
        // 2.
        if (enter)
            return go(blank(txtNar1_->toPlainText()) ? static_cast<QWidget*>(txtBillno_) : txtNar2_);
        if (up) {
            focusEntryGrid();
            return true;
        }
        return false;
    }
    if (box == txtBillno_ && (enter || up))
        return go(enter ? static_cast<QWidget*>(txtVchno_) : txtNar4_);
    // Enter on the cheque number goes to Save. Up is consumed and does nothing.
    if (box == txtChqNo_ && (enter || up)) {
        if (enter)
            cmdSave_->setFocus();
        return true;
    }
    if (box == medSrhDate_) {
        // Esc hides the list and still runs the search, just as Enter does.
        if (key == vk::Escape)
            hideList();
        if (enter || key == vk::Escape)
            runSearch();
        return enter || up || key == vk::Escape;
    }
    return VoucherScreen::detailKey(box, key);
}

// ---------------- modes and save ----------------

void FrmContra::add()
{
    // A new voucher: nothing of an opened or refused one is kept.
    session_.add();
    setMode(VoucherMode::Add);
    clearEntry();
    cellEntry();
}

void FrmContra::clearEntry()
{
    emptyBoxes();
    ClearFlex(grid_, 2);
    setCursor(1, ColDate);
    medFlex_->clear();
    side_.clear();
}

void FrmContra::save()
{
    // The checks run in order: date, a second row, distinct ledgers, both ledgers present, equal
    // amounts, a positive amount, and finally the session's admission.
    const QDate date = parseDate(cell(1, ColDate));
    if (!acceptEntryDate(date))
        return;
    // Fewer than three grid rows means that row 2 was never reached.
    if (FlexRows(grid_) < 3) {
        message("Please complete the entry");
        return;
    }
    const QString first = cell(1, ColAcCode).trimmed(), second = cell(2, ColAcCode).trimmed();
    if (first == second) {
        message("Credit and Debit ledgers selected are the same");
        return;
    }
    if (first.isEmpty() || second.isEmpty()) {
        message("Please complete the entry");
        return;
    }
    if (refuseUnequalRows(rowAmount(2))) {
        focusEntryGrid();
        return;
    }
    const Decimal debit = ValD(RemoveCommas(cell(1, ColDebit))), credit = ValD(RemoveCommas(cell(1, ColCredit)));
    if (debit <= Decimal() && credit <= Decimal()) {
        message("Invalid Transaction");
        focusEntryGrid();
        return;
    }
    const VoucherWrite write = session_.admitSave();
    if (!write.admitted()) {
        message(write.refusal);
        return;
    }
    // An admitted save that writes nothing still clears the entry and finishes the posting.
    if (write.writes()) {
        AccTran& p = session_.postingFor(write);  // a new voucher carries no opened one's number, site or quantity
        // When row 1 is debited, its ledger becomes the debit code and row 2's ledger the credit
        // code; otherwise the roles swap. For example, a row 1 credit of 500 gives TrnDCode = row
        // 2's code, TrnCCode = row 1's code and an amount of 500.
        const bool firstDebited = debit > Decimal();
        p.TrnDate = date;
        p.TrnAmt = firstDebited ? debit : credit;
        p.TrnDCode = firstDebited ? first : second;
        p.TrnCCode = firstDebited ? second : first;
        p.TrnBillNo = txtBillno_->text();
        p.TrnVchNo = txtVchno_->text();
        p.TrnType = QStringLiteral("N");
        p.TrnFS = TrnFs;
        p.TrnUser = CurUserId;
        p.TrnBrCd = QString::number(BranchCode);
        p.TrsNarr1 = txtNar1_->toPlainText();
        p.TrsNarr2 = txtNar2_->text();
        p.TrsNarr3 = txtNar3_->text();
        p.TrsNarr4 = txtNar4_->text();
        p.TrnChqNo = txtChqNo_->text();
        try {
            // The opened document goes with the write, so an update is made against the voucher as
            // it was read.
            SaveContraEntry(Cn(), p, write.addNew(), session_.openedDocument());
        } catch (const DbError& e) {
            // On a database error the entry is left on screen and is not cleared.
            showDbError(e);
            return;
        }
    }
    clearEntry();
    finishPosting();
}

// ---------------- search, opening and deletion ----------------

void FrmContra::runSearch()
{
    const QDate day = parseDate(medSrhDate_->text());
    if (!day.isValid()) {
        message("Incorrect Date");
        return;
    }
    listSearch([&] { return SearchContras(Cn(), day); });
}

void FrmContra::openBrowseRow()
{
    const int postingNo = browseRowNumber();
    // 0 means no row was chosen.
    if (postingNo == 0)
        return;
    OpenedDocument opened;
    try {
        opened = openContra(Cn(), postingNo);  // before the voucher is read: a change after it counts
        // The posting in hand is discarded before the chosen voucher is read into it.
        discardPosting();
        if (!posting().GetRecAndPmt(postingNo)) {
            message("Cannot Fetch Rows");
            return;
        }
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    // The debit ledger is always shown on row 1 and the credit ledger on row 2, whatever order
    // they were typed in.
    ClearFlex(grid_, 3);
    moveTo(1, ColDate);
    const AccTran& p = posting();
    const QString amount = FormatAmount(p.TrnAmt);
    setCell(1, ColLedger, ledgerName(p.TrnDCode));
    setCell(1, ColAcCode, p.TrnDCode.trimmed());
    setCell(1, ColDebit, amount);
    setCell(2, ColLedger, ledgerName(p.TrnCCode));
    setCell(2, ColAcCode, p.TrnCCode.trimmed());
    setCell(2, ColCredit, amount);
    setCell(1, ColDate, dmy(p.TrnDate));
    // The editor over the date cell shows the voucher's date, so that Enter keeps it.
    if (editorHasDateMask())
        medFlex_->setText(dmy(p.TrnDate));
    showPostingDetails(p);
    // The session is marked as opened only after the grid and the details are filled.
    session_.open(session_.voucherInHand(), opened);
}

void FrmContra::deleteBrowseRow()
{
    const int postingNo = browseRowToDelete();
    if (postingNo == 0)
        return;
    // FlexText and FlexDeleteRow count rows one higher than currentRow.
    const int row = browse_->currentRow() + 1;
    try {
        DeleteContra(Cn(), postingNo, session_.openedDocument());
        // The activity is logged after the delete, with the debit and credit names joined by " -
        // ", and the amount.
        CurrentUser().UserActivity(QStringLiteral("Delete Contra"),
                                   FlexText(browse_, row, 1) + QStringLiteral(" - ") + FlexText(browse_, row, 2),
                                   FlexText(browse_, row, 3));
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    // The browse row is removed only when the delete succeeded.
    FlexDeleteRow(row, browse_, true);
    focusBrowse();
}

}  // namespace kovra
