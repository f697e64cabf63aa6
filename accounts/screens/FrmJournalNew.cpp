#include "FrmJournalNew.h"
#include "FigureCap.h"
#include "NumberEntry.h"
#include "DataAccess.h"

#include "FormStyle.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "Seams.h"
#include "TextFormat.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovra {

namespace {

bool blank(const QString& text) { return text.trimmed().isEmpty(); }
bool isNumber(const QString& text) { return ReadTypedFigure(text).ok(); }
// Ledgers of classes 2 and 3 (liabilities, income) usually stand on the credit side.
bool creditSideCode(const QString& code) { return code.startsWith(u'2') || code.startsWith(u'3'); }

}  // namespace

FrmJournalNew::FrmJournalNew(QWidget* parent) : JournalScreen(QStringLiteral("FrmJournalNew"), parent)
{
    for (bool debit : {true, false}) {
        auto* box = new QLineEdit(grid_->viewport());
        box->setObjectName(debit ? QStringLiteral("TxtDebit") : QStringLiteral("TxtCredit"));
        box->setAlignment(Qt::AlignRight);
        box->hide();
        box->installEventFilter(this);
        // The row's two amounts as they stood when the clerk began typing,
        // for a figure refused whole.
        SetNumberBox(box, {}, [this] {
            typedRow_ = {currentRow_, cell(currentRow_, ColDebit), cell(currentRow_, ColCredit)};
        });
        (debit ? txtDebit_ : txtCredit_) = box;
        // The box was filled by the screen while its guard is set; what the
        // clerk types goes into the grid as it is typed.
        connect(box, &QLineEdit::textChanged, this, [this, debit] {
            if (!refuseTooLarge(debit) && !(debit ? debitGuard_ : creditGuard_))
                amountInput(debit);
        });
    }
    ApplyFormStyle(this);
    FormatFleX();
    setMode(VoucherMode::Add);
    moveTo(1, ColDate);
}

QStringList FrmJournalNew::FilterDupe() const { return kovra::FilterDupe(lines()); }

// ---------------- the balance check ----------------

// Save is never greyed by the balance: a clerk who types the balancing
// figure and clicks Save (or presses Alt+S) without Enter has the figure
// taken first, as on every voucher, and Save itself finds the journal
// balanced or says "Incorrect Entry". A greyed Save took no click and said
// nothing.
bool FrmJournalNew::CalcDrCr()
{
    debitShortfall_ = creditShortfall_ = Decimal();
    const JournalBalance b = kovra::CalcDrCr(lines(), loneRow_);
    if (b.manyAgainstMany)
        return false;
    loneRow_ = b.loneRow;
    debitShortfall_ = b.debitShortfall;
    creditShortfall_ = b.creditShortfall;
    shortfallSide_ = b.side;
    return b.balanced && enterFlag_;
}

void FrmJournalNew::NextRow()
{
    if (debitShortfall_ == creditShortfall_)
        return;
    const int row = curRow();
    if (row >= FlexRows(grid_) - 2)
        return;
    setCursor(row + 1, ColLedger);
    focusEntryGrid();
    cellEntry();
}

// ---------------- cell entry and the editors ----------------

void FrmJournalNew::hideEditor(QWidget* editor)
{
    if (editor->hasFocus())
        grid_->setFocus();
    editor->hide();
}

void FrmJournalNew::cellEntry()
{
    const int row = curRow();
    if (row < 1)
        return;
    currentRow_ = row;
    CalcDrCr();
    switch (curCol()) {
    case ColDate:
        placeOnCell(medFlex_);
        dateEntryRet();
        break;
    case ColLedger:
        for (QWidget* e : {static_cast<QWidget*>(medFlex_), static_cast<QWidget*>(txtDebit_),
                           static_cast<QWidget*>(txtCredit_)})
            hideEditor(e);
        if (blank(cell(row, ColLedger))) {
            showLedgerList();
        } else {
            setCursor(row, ColLedger);
            focusEntryGrid();
        }
        break;
    case ColDebit:
    case ColCredit: {
        const bool debit = curCol() == ColDebit;
        placeOnCell(amountBox(debit));
        amountEntryRet(debit, row);
        break;
    }
    default:
        break;
    }
}

void FrmJournalNew::dateEntryRet()
{
    if (curRow() != 1) {
        setDateMask(false);
        return;
    }
    editDate();
}

void FrmJournalNew::dateEntry()
{
    if (curRow() == 1 && curCol() == ColDate && parseDate(medFlex_->text()).isValid())
        setCell(1, ColDate, medFlex_->text());
    setDateMask(false);
    medFlex_->hide();
}

void FrmJournalNew::amountFocused(bool debit)
{
    setCursor(curRow(), debit ? ColDebit : ColCredit);
    amountBox(!debit)->hide();
    medFlex_->hide();
    CalcDrCr();
    const Decimal shortfall = debit ? debitShortfall_ : creditShortfall_;
    if (!shortfall.isZero())
        fillAmountBox(debit, shortfall.toString());
    if (!debit)
        enterFlag_ = false;
}

void FrmJournalNew::fillAmountBox(bool debit, const QString& text)
{
    bool& guard = debit ? debitGuard_ : creditGuard_;
    const bool guarded = guard;
    guard = true;
    amountBox(debit)->setText(text);
    guard = guarded;
}

void FrmJournalNew::amountEntryRet(bool debit, int row)
{
    QLineEdit* box = amountBox(debit);
    box->clear();
    const QString amount = cell(row, debit ? ColDebit : ColCredit);
    if (!CellAmount(amount).isZero()) {
        // Shown selected, by Enter or a click alike: a figure typed replaces it.
        box->setText(amount);
        box->selectAll();
        box->setFocus();
    }
}

bool FrmJournalNew::refuseTooLarge(bool debit)
{
    QLineEdit* box = amountBox(debit);
    if (!TypedFigureRefused(box))
        return false;
    // Refused whole as it is typed: the box, and the row's amounts its keys
    // were copied into, go back to what they held before the typing.
    bool& guard = debit ? debitGuard_ : creditGuard_;
    const bool guarded = guard;
    guard = true;
    RefuseTypedFigure(box);
    guard = guarded;
    if (typedRow_.row == currentRow_ && currentRow_ > 0) {
        setCell(currentRow_, ColDebit, typedRow_.debit);
        setCell(currentRow_, ColCredit, typedRow_.credit);
        CalcDrCr();
    }
    message(invalidAmountText());
    box->setFocus();
    return true;
}

void FrmJournalNew::amountInput(bool debit)
{
    QLineEdit* box = amountBox(debit);
    const int row = currentRow_;
    if (row < 1)
        return;
    if (blank(cell(row, ColLedger))) {
        box->clear();
        return;
    }
    const Decimal amount = CellAmount(box->text());
    if (amount.isZero())
        return;
    setCell(row, debit ? ColCredit : ColDebit, QString());
    amountBox(!debit)->clear();
    setCell(row, debit ? ColDebit : ColCredit, FormatAmount(amount));
    CalcDrCr();
}

void FrmJournalNew::toCreditEntry()
{
    if (CellAmount(txtDebit_->text()).isZero())
        moveTo(curRow(), ColCredit);
}

bool FrmJournalNew::editorKey(int key)
{
    if (key != vk::Return)
        return false;
    gridEnter();
    return true;
}

bool FrmJournalNew::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus coming back from the screen's own message (a refused figure)
        // or from another window keeps the box as it stands: no shortfall
        // proposed over what the clerk had.
        const bool back = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (watched == txtDebit_ || watched == txtCredit_) {
            if (!back)
                amountFocused(watched == txtDebit_);
        } else if (watched == medFlex_) {
            setCursor(curRow(), ColDate);
            currentRow_ = curRow();
        }
    } else if (event->type() == QEvent::FocusOut && watched == medFlex_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            dateEntry();
    }
    return JournalScreen::eventFilter(watched, event);
}

// ---------------- keys ----------------

void FrmJournalNew::gridEnter()
{
    currentRow_ = curRow();
    enterFlag_ = true;
    CalcDrCr();
    // A balanced journal goes on to its narration only from an amount: an
    // opened journal balances from the start, and Enter from its date or a
    // ledger goes on through the line as in a new journal.
    if (CalcDrCr() && (curCol() == ColDebit || curCol() == ColCredit))
        txtNar1_->setFocus();
    const int row = curRow();
    switch (curCol()) {
    case ColDate:
        if (!parseDate(medFlex_->text()).isValid())
            return;
        setCell(1, ColDate, medFlex_->text());
        hideEditor(medFlex_);
        moveTo(row, ColLedger);
        break;
    case ColLedger:
        // No amount goes on a line without its ledger: Enter there (after
        // Esc on the list) offers the list again.
        if (blank(cell(1, ColDate)) || blank(cell(row, ColLedger))) {
            showLedgerList();
            return;
        }
        moveTo(row, creditSideCode(cell(row, ColAcCode).trimmed()) ? ColCredit : ColDebit);
        break;
    case ColDebit:
        if (!CellAmount(cell(row, ColDebit)).isZero())
            NextRow();
        else
            moveTo(row, ColCredit);
        break;
    case ColCredit:
        if (!(CellAmount(cell(row, ColDebit)) + CellAmount(cell(row, ColCredit))).isZero())
            NextRow();
        else
            moveTo(row, ColCredit);
        break;
    default:
        break;
    }
}

bool FrmJournalNew::entryGridKey(int key)
{
    currentRow_ = curRow();
    switch (key) {
    case vk::Return:
        gridEnter();
        return true;
    case vk::Delete:
        if (curCol() != ColLedger || curRow() < 1)
            return false;
        if (seams::prompt().askYesNo(QStringLiteral("Delete (Y/N)"), {}, false)) {
            removeLine(curRow());
            hideEditor(medFlex_);
            focusEntryGrid();
            CalcDrCr();
        }
        return true;
    case vk::F1:
        showLedgerList();
        return true;
    default:
        return false;
    }
}

// The grid itself has the focus (after Esc on the list, or Tab from an
// editor): the cell's editor takes what the clerk types, as after a click.
// A ledger cell opens the list narrowed by the key; an amount cell places
// its box and the key goes into it.
bool FrmJournalNew::entryGridTyped(QKeyEvent* e)
{
    const int row = curRow();
    if (row < 1)
        return false;
    switch (curCol()) {
    case ColLedger:
        showLedgerList(KeyCodeOf(e));
        return true;
    case ColDebit:
    case ColCredit: {
        cellEntry();
        QWidget* box = QApplication::focusWidget();
        if (box && box != grid_)
            QCoreApplication::sendEvent(box, e);
        return true;
    }
    default:
        return false;
    }
}

void FrmJournalNew::entryGridFocused() { CalcDrCr(); }

bool FrmJournalNew::detailKey(QWidget* box, int key)
{
    if (box == txtDebit_) {
        if (key == vk::Return) {
            if (currentRow_ > 0 && curCol() == ColDebit && isNumber(txtDebit_->text())) {
                amountInput(true);
                toCreditEntry();
            }
            gridEnter();
            return true;
        }
        if (key == vk::Left && txtDebit_->cursorPosition() == 0) {
            moveTo(curRow(), ColLedger);
            return true;
        }
        if (key == vk::Right && txtDebit_->cursorPosition() == txtDebit_->text().size()) {
            toCreditEntry();
            return true;
        }
        return false;
    }
    if (box == txtCredit_) {
        bool handled = false;
        if (key == vk::Return) {
            if (currentRow_ > 0 && curCol() == ColCredit && isNumber(txtCredit_->text())) {
                amountInput(false);
                hideEditor(txtCredit_);
            }
            gridEnter();
            handled = true;
        } else if (key == vk::Left && txtCredit_->cursorPosition() == 0) {
            moveTo(curRow(), ColDebit);
            handled = true;
        }
        enterFlag_ = false;
        return handled;
    }
    return JournalScreen::detailKey(box, key);
}

// ---------------- the ledger list ----------------

void FrmJournalNew::showLedgerList(int typedKey)
{
    const int row = curRow();
    // A line is finished with its amount before the next one takes a ledger.
    if (row > 1 && CellAmount(cell(row - 1, ColDebit)).isZero() && CellAmount(cell(row - 1, ColCredit)).isZero()) {
        setCursor(row, ColLedger);
        focusEntryGrid();
        return;
    }
    if (typedKey)
        ShowListTyped(LedgerList, typedKey);
    else
        ShowList(LedgerList);
}

void FrmJournalNew::listPicked(int listRow)
{
    if (listKind_ != LedgerList)
        return;
    const int row = curRow();
    const QString code = takePickedLedger(listRow);
    moveTo(row, creditSideCode(code) ? ColCredit : ColDebit);
    hideList();
}

bool FrmJournalNew::listKey(int key)
{
    if (key != vk::Escape)
        return false;
    hideList();
    setCursor(curRow(), ColLedger);
    focusEntryGrid();
    return true;
}

// ---------------- modes and save ----------------

void FrmJournalNew::add()
{
    JournalScreen::add();
    enterFlag_ = false;
}

void FrmJournalNew::modifyOrDelete(VoucherMode mode)
{
    JournalScreen::modifyOrDelete(mode);
    enterFlag_ = false;
}

void FrmJournalNew::save()
{
    enterFlag_ = true;
    const QDate date = entryDate();
    if (!date.isValid()) {
        seams::prompt().message(QStringLiteral("Incorrect Enter Date"));
        setCursor(1, ColDate);
        focusEntryGrid();
        return;
    }
    if (CheckEntryDate(date))
        return;
    if (!CalcDrCr()) {
        seams::prompt().message(QStringLiteral("Incorrect Entry"));
        return;
    }
    finishSave(loneRow_, true);
}

}  // namespace kovra
