/*
 * Drives the journal entry grid on top of JournalScreen by filling in its hooks for cell entry,
 * keys, list picks, add and save. runRule sits at the centre. It applies the free balance rule to
 * a copy of the lines and writes back only the rows the rule changed. It also records whether row
 * 1 is debited and whether the journal balances, and moves the cursor to any row the rule flags.
 * Cell entry, Enter on a blank line, deletion, a ledger pick and save each run it again, so the
 * flags follow the lines as they stand.
 */
#include "FrmJournal.h"

#include "DataAccess.h"
#include "FormStyle.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "Seams.h"
#include "TextFormat.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace kovra {

namespace {

bool blank(const QString& text) { return text.trimmed().isEmpty(); }
// On row 1, a ledger whose code starts with 2 or 3 is offered the credit column; any other code is
// offered the debit column.
bool creditSideCode(const QString& code) { return code.startsWith(u'2') || code.startsWith(u'3'); }

}  // namespace

FrmJournal::FrmJournal(QWidget* parent) : JournalScreen(QStringLiteral("FrmJournal"), parent)
{
    ApplyFormStyle(this);
    FormatFleX();
    // Entry starts on row 1's date.
    moveTo(1, ColDate);
    setMode(VoucherMode::Add);
}

// ---------------- the balance rule ----------------

RowOneBalance FrmJournal::runRule()
{
    JournalLines l = lines();
    const RowOneBalance r = kovra::ValidateAmt(l);
    // Comparing against a fresh copy lets only the rows the rule changed be rewritten.
    const JournalLines before = lines();
    for (int row = 1; row <= JournalLineRows; ++row)
        if (!(l[row] == before[row]))
            setLine(row, l[row]);
    rowOneDebited_ = r.rowOneDebited;
    balanced_ = r.balanced;
    if (r.overRow > 0) {
        // qMax keeps a column of -1 from reaching setCursor.
        setCursor(r.overRow, qMax(curCol(), 0));
        focusEntryGrid();
    }
    return r;
}

Decimal FrmJournal::ValidateAmt() { return runRule().result; }

// ---------------- cell entry and the editor ----------------

void FrmJournal::cellEntry()
{
    const int row = curRow(), col = curCol();
    // Row 0 is the header and is ignored.
    if (row < 1)
        return;
    if (col == ColLedger) {
        focusEntryGrid();
        medFlex_->hide();
    } else if (col == ColDate && row > 1) {
        focusEntryGrid();
        return;
    } else {
        placeOnCell(medFlex_);
    }
    if (col == ColDate) {
        editDate();
        return;
    }
    // A valid date still in the masked editor is written to row 1 before the mask comes off.
    // Leaving the date cell therefore keeps the date.
    if (editorHasDateMask() && parseDate(medFlex_->text()).isValid())
        setCell(1, ColDate, medFlex_->text());
    setDateMask(false);
    // The rule runs before the editor opens, so the cell shows any figure it proposed.
    ValidateAmt();
    editCell(RemoveCommas(cell(curRow(), curCol())));
}

void FrmJournal::amountEnter(bool debit)
{
    if (!takeAmount(debit))
        return;
    const int row = curRow();
    sideMarker_ = debit ? QStringLiteral("R") : QStringLiteral("P");
    // The cursor moves to the next line's ledger except on the last two rows. With 12 rows, for
    // example, only rows below 10 move on.
    if (row < FlexRows(grid_) - 2)
        moveTo(row + 1, ColLedger);
}

bool FrmJournal::editorKey(int key)
{
    return debitCreditEditorKey(key, [this](bool debit) { amountEnter(debit); });
}

// ---------------- the grid ----------------

void FrmJournal::blankLineEnter()
{
    const RowOneBalance r = runRule();
    // The narration is reached only when some amount is entered and the journal balances.
    if (r.debitTotal + r.creditTotal > Decimal() && balanced_)
        txtNar1_->setFocus();
    else
        ShowList(LedgerList);
}

bool FrmJournal::entryGridKey(int key)
{
    const int row = curRow();
    if (row < 1)
        return false;
    switch (key) {
    case vk::Return:
        // A line with a ledger opens the debit cell if its debit is above zero, else the credit
        // cell.
        if (blank(cell(row, ColLedger)))
            blankLineEnter();
        else
            moveTo(row, CellAmount(cell(row, ColDebit)) > Decimal() ? ColDebit : ColCredit);
        return true;
    case vk::Delete:
        if (curCol() != ColLedger)
            return false;
        // Delete works only in the ledger column and only after a yes. The balance is worked out
        // again afterwards.
        if (seams::prompt().askYesNo(QStringLiteral("Delete (Y/N)"), {}, false)) {
            removeLine(row);
            ValidateAmt();
            medFlex_->hide();
            focusEntryGrid();
        }
        return true;
    case vk::F1:
        ShowList(LedgerList);
        return true;
    default:
        return false;
    }
}

void FrmJournal::entryGridFocused()
{
    const int row = curRow();
    // Landing on a blank line acts as Enter on it.
    if (row >= 1 && blank(cell(row, ColLedger)))
        blankLineEnter();
}

// ---------------- the ledger list ----------------

void FrmJournal::listPicked(int listRow)
{
    if (listKind_ != LedgerList)
        return;
    const int row = curRow();
    const QString code = takePickedLedger(listRow);
    if (row == 1) {
        setCursor(row, creditSideCode(code) ? ColCredit : ColDebit);
    } else {
        // The new line stands opposite row 1 and is offered what row 1 still lacks.
        const int col = rowOneDebited_ ? ColCredit : ColDebit;
        setCursor(row, col);
        const Decimal rest = ValidateAmt();
        // A remainder above zero is proposed in the new line's cell. A zero leaves the cell as it
        // was.
        if (rest > Decimal())
            setCell(row, col, rest.toString());
    }
    cellEntry();
    hideList();
}

bool FrmJournal::listKey(int key)
{
    // Esc leaves the list open: a ledger is picked or the clerk clicks away.
    return key == vk::Escape;
}

// ---------------- modes and save ----------------

void FrmJournal::add()
{
    JournalScreen::add();
    moveTo(1, ColDate);
}

void FrmJournal::save()
{
    const QDate date = entryDate();
    // CheckEntryDate runs only on a date that parses. An unparsable date is reported after the
    // balance check.
    if (date.isValid() && CheckEntryDate(date))
        return;
    // The balance from the lines as they stand, as a cell entry works it
    // out: a last line's figure moves the cursor nowhere on Enter, and a
    // flag left from before it would let an unbalanced journal through.
    if (!runRule().balanced) {
        message("Incorrect Entry");
        return;
    }
    if (!date.isValid()) {
        message("Icorrect Date");
        setCursor(1, ColDate);
        focusEntryGrid();
        return;
    }
    finishSave(1, false);
}

}  // namespace kovra
