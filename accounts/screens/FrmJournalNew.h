#pragma once
// The journal screen (caption "Journal Entry"): up to nine lines of one date,
// each a ledger with a debit or a credit amount, one ledger standing alone on
// its side against the others. The date is typed in the masked editor MedFlex
// over row 1's Date cell, amounts in TxtDebit and TxtCredit over the amount
// cells; each amount is copied into the grid as it is typed. Enter moves on
// line by line until the journal balances; then the narration takes the
// focus and Save (enabled only then) writes the journal.

#include "JournalScreen.h"

namespace kovra {

class FrmJournalNew : public JournalScreen {
    Q_OBJECT
public:
    explicit FrmJournalNew(QWidget* parent = nullptr);

    // The balance check: finds the lone row and the shortfalls, disables Save,
    // and enables it again (returning true) only while the Enter flag is set
    // and the journal balances with a total other than 0, one against many.
    bool CalcDrCr();
    // Moves the cursor to the next line's ledger while the journal does not
    // balance, up to row 8.
    void NextRow();
    // The ledger names already in the grid.
    QStringList FilterDupe() const;

protected:
    bool loneOnRowOne() const override { return false; }
    QStringList listExclusions() const override { return FilterDupe(); }
    void journalLoaded(const LoadedJournal& j) override { loneRow_ = j.loneRow; }
    void entryCleared() override { enterFlag_ = false; }

    void cellEntry() override;
    bool editorKey(int keyCode) override;
    // The amounts reach the grid at every key; a retyped date is taken as
    // when its editor is left.
    void takeTypedCell() override { dateEntry(); }
    bool entryGridKey(int keyCode) override;
    bool entryGridTyped(QKeyEvent* e) override;
    void entryGridFocused() override;
    void listPicked(int row) override;
    bool listKey(int keyCode) override;
    void add() override;
    void save() override;
    void modifyOrDelete(VoucherMode mode) override;
    bool detailKey(QWidget* box, int keyCode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The entry grid's Enter, also run by Enter in the three editors.
    void gridEnter();
    // `typedKey`, when not 0, the key the clerk typed into the ledger cell.
    void showLedgerList(int typedKey = 0);
    // Hides an editor, first handing the focus to the grid when it has it.
    void hideEditor(QWidget* editor);
    void dateEntryRet();
    void dateEntry();
    void amountFocused(bool debit);
    void amountEntryRet(bool debit, int row);
    void amountInput(bool debit);
    void toCreditEntry();
    QLineEdit* amountBox(bool debit) const { return debit ? txtDebit_ : txtCredit_; }
    // A typed amount above what the books take, refused whole (the box and
    // the row back to what they held before the typing); true then.
    bool refuseTooLarge(bool debit);

    QLineEdit* txtDebit_;
    QLineEdit* txtCredit_;
    int loneRow_ = 0;
    Decimal debitShortfall_, creditShortfall_;
    QString shortfallSide_;
    // Set only while the screen itself fills the debit or the credit box, so
    // that what the clerk types is copied into the grid at every key.
    bool debitGuard_ = false, creditGuard_ = false;
    // `text` put into the amount box by the screen, not copied into the grid.
    void fillAmountBox(bool debit, const QString& text);
    // The row being typed into and its amounts before the first key.
    struct TypedRow {
        int row = 0;
        QString debit, credit;
    } typedRow_;
    bool enterFlag_ = false;
    int currentRow_ = 0;
};

}  // namespace kovra
