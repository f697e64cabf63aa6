#pragma once
// The contra voucher screen (caption "Contra"): one amount moved from one
// ledger to another, typically between cash and a bank, typed in a two-line
// grid (row 1 the first ledger with the date and the amount, row 2 the
// second). The voucher is nothing but its posting, kind "N"/"CNT"; the search
// lists the contra postings of a day, from which one is opened for change or
// deleted.

#include "VoucherScreen.h"

namespace kovra {

class FrmContra : public VoucherScreen {
    Q_OBJECT
public:
    enum Column { ColDate = 0, ColLedger, ColDebit, ColCredit, ColAcCode, ColRefNo, ColSlno };

    explicit FrmContra(QWidget* parent = nullptr);

    // The ledger list (kind 1): ledgers whose name begins with the typed text.
    ListQuery GetQuery() override;

protected:
    const char* invalidAmountText() const override { return "Invalid Transaction"; }
    void cellEntry() override;
    bool editorKey(int keyCode) override;
    // The entry grid and every box emptied, the cursor on the date.
    void clearEntry();
    // The larger of a row's Debit and Credit figures.
    Decimal rowAmount(int row) const;
    // Row 2 shows row 1's amount on the other side.
    void followRowOne();
    // A figure for row 2 other than row 1's: said, and true.
    bool refuseUnequalRows(const Decimal& second);
    void listPicked(int row) override;
    bool listKey(int keyCode) override;
    void add() override;
    void save() override;
    void quickPost() override { save(); }
    void runSearch() override;
    void openBrowseRow() override;
    void deleteBrowseRow() override;
    bool detailKey(QWidget* box, int keyCode) override;

private:
    // An amount was entered on `row`: on to the second ledger, or to the narration.
    void afterAmount(int row);
    void layoutGrids();

    QString side_;  // "R" after an amount in a Debit cell, "P" after one in a Credit cell
};

}  // namespace kovra
