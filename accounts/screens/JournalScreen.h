#pragma once
// What the two journal screens (FrmJournalNew and the older FrmJournal) share
// on top of the voucher-screen pattern: the nine-line entry grid MsfJrnl, the
// search of journals by date and amount, opening a listed journal, deleting
// it with its postings, the quick post of a single posting from rows 1 and 2,
// the books' drill-in, and the save's common end once each screen has checked
// the journal its own way.

#include "JournalEntry.h"
#include "LedgerList.h"
#include "VoucherScreen.h"

#include <optional>
#include <vector>

namespace kovra {

// The ledger list of the journal and contra screens: every ledger under
// "Name of Head", leaving out the names given.
LedgerListOptions JournalLedgerList(const QStringList& excludedNames = {});


class JournalScreen : public VoucherScreen {
    Q_OBJECT
public:
    // Columns of the entry grid.
    enum Column { ColDate = 0, ColLedger, ColDebit, ColCredit, ColAcCode, ColRefNo, ColSlno };

    // True when the books opened this instance on one journal: the screen is
    // in Modify on it, and its save closes the screen. Add, Close and a
    // drill-in save clear it.
    bool& DrillingJrnl = session_.drillingFlag();

    // The ledger list (kind 1): ledgers whose name begins with the typed text.
    ListQuery GetQuery() override;
    // Lays out the entry grid (ten rows) and the browse grid.
    void FormatFleX();
    // Loads journal `journalNo` into the entry grid; false after "Compount
    // Entry Not Found" (the journal has no lines).
    bool GetCompoundEntry(int journalNo);
    // The books' drill-in: browse row 1 takes the journal and the screen is
    // marked as opened on it. False, and nothing changed, when there is no
    // such journal.
    bool drillIn(int journalNo);

protected:
    const char* invalidAmountText() const override { return "Invalid Transaction"; }
    JournalScreen(const QString& name, QWidget* parent);

    // Add: the company settings again, Add mode, both grids emptied and laid out.
    void add() override;

    // ---- what the two screens set apart ----
    // The older screen keeps the lone account on row 1.
    virtual bool loneOnRowOne() const = 0;
    // Ledgers the list leaves out, by name.
    virtual QStringList listExclusions() const { return {}; }
    // A journal was loaded into the grid.
    virtual void journalLoaded(const LoadedJournal& j) { Q_UNUSED(j); }
    // The screen's own state after a save or a quick post empties the entry.
    virtual void entryCleared() {}
    // Enter in TxtChqNo: Save, or the quantity box.
    virtual bool chequeEnterSaves() const { return true; }

    // The journal as the grid holds it, and back.
    JournalLines lines() const;
    void setLine(int row, const JournalLine& line);
    // The ledger picked from the list into the current row; returns its code.
    QString takePickedLedger(int listRow);
    // Removes a line: the lines below move up, row 1 keeps the date.
    void removeLine(int row);
    // The grid cut to its heading row and row 1, emptied, then given `rows` rows.
    void cutEntryGrid(int rows);
    QDate entryDate() const;

    // The save's common end, after the screen's own checks: refuses a save in Delete mode and a
    // change before a journal is opened, and a journal that would lose lines; takes
    // the lone account from `loneRow`; writes the journal in one transaction
    // and empties the screen.
    void finishSave(int loneRow, bool narrationsInRows);

    void quickPost() override;
    void showSaved() override { clearEntry(); VoucherScreen::finishSave(); }
    void runSearch() override;
    void openBrowseRow() override;
    void deleteBrowseRow() override;
    bool detailKey(QWidget* box, int keyCode) override;

private:
    JournalDetails details() const;
    void clearEntry();
};

}  // namespace kovra
