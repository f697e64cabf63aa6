#pragma once
// The older journal screen (caption "Journal Entry") that the cash book's and
// the ledger's drill-downs open: row 1 always holds the lone account, one
// masked editor MedFlex serves the date and both amount columns, and the
// balance rule moves the later lines to the side opposite row 1 by itself and
// proposes what row 1 still lacks. The journal rows it writes carry no
// narration; the narrations reach the postings only.

#include "JournalScreen.h"

namespace kovra {

class FrmJournal : public JournalScreen {
    Q_OBJECT
public:
    explicit FrmJournal(QWidget* parent = nullptr);

    // The balance rule: the difference of the two sides cut to paise, or 0
    // (the cursor on the last line) when the other side exceeds row 1's.
    Decimal ValidateAmt();

protected:
    bool loneOnRowOne() const override { return true; }
    bool chequeEnterSaves() const override { return false; }
    void entryCleared() override { sideMarker_.clear(); }

    void cellEntry() override;
    bool editorKey(int keyCode) override;
    bool entryGridKey(int keyCode) override;
    void entryGridFocused() override;
    void listPicked(int row) override;
    bool listKey(int keyCode) override;
    void add() override;
    void save() override;

private:
    // The balance rule applied to the grid, with its totals.
    RowOneBalance runRule();
    // Enter on a line without a ledger: on to the narration once the journal
    // balances, else the ledger list.
    void blankLineEnter();
    // An amount typed into a Debit or Credit cell.
    void amountEnter(bool debit);

    bool rowOneDebited_ = false;
    bool balanced_ = false;
    QString sideMarker_;  // "R" after a debit amount, "P" after a credit one
};

}  // namespace kovra
