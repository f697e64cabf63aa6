#pragma once
// The trial balance of a period: every ledger head with its opening balance,
// the period's debits and credits, and its closing balance on the debit or
// the credit side; a "Difference in Opening" row on the short side when the
// openings do not agree, and a "Total" row.
//
// Grid, sixteen columns: 0 serial, 2 particulars, 4 opening text ("... Dr" /
// "... Cr"), 6 debits, 8 credits, 10 closing debit, 12 closing credit, 14 the
// account code, 15 the group name ("Total" on the closing rows). The odd
// columns below 14 are hidden separators. The screen's outputs and its drill
// into the ledger read the grid back through these columns.
//
// Every figure comes from one grouped balance query for all ledgers and one
// query of names and group names; never a query per head.

#include "BookGrid.h"

#include <QDate>
#include <QString>

namespace kovra::books {

class TrialNew {
public:
    // brnchCd 1 the head office, -1 all branches, another number that
    // branch; siteSel above 0 limits openings and movements to that site.
    // Returns false when the company has no ledger heads (the grid keeps its
    // heading and one empty row).
    bool TrialBalPeriodical(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate, int brnchCd,
                            int siteSel);
    // Writes one row (the first into the empty data row the layout left).
    void WrtToFlex(const QString& wtSlno, const QString& wtPartiCulars, const QString& wtOpBal, const QString& wtCredit,
                   const QString& wtDebit, BookGrid& flxNm, const QString& wtAcCode, const QString& wtClBalCr,
                   const QString& wtClBalDr, const QString& wtGrpname);

    // Column numbers, set by the layout.
    int colSlNo = 0, colParticulars = 2, colOpBal = 4, colDebit = 6, colCredit = 8, colClBalDr = 10,
        colClBalCr = 12, colAcCode = 14, colGroup = 15;

private:
    void FormatFleX(BookGrid& flx);
    // Amount cells are kept typed (Decimal); the opening text is a text.
    struct Row {
        QString slNo, particulars, opBal;
        const Decimal* debit = nullptr;
        const Decimal* credit = nullptr;
        const Decimal* clBalDr = nullptr;
        const Decimal* clBalCr = nullptr;
        QString acCode, group;
    };
    void writeRow(BookGrid& flx, const Row& row);
};

}  // namespace kovra::books
