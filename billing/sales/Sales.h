#pragma once
// A sales bill (tax invoice "A", retail invoice "B" or estimate "S") as the
// sales screen saves it: the header fields (St...) and the fields of the one
// line being saved (Ss...). One object lives as long as the screen, so values
// of the previous bill stay until they are set again.
//
// A save runs inside the caller's WriteTransaction (or one of its own):
//     WriteTransaction tx(Cn());
//     bill.StInvNo = QString::number(nextSalesBillNo(Cn(), bill.StFs));
//     bill.SaveSalesTrn();          // a new bill: StRefno now holds its number
//     for (each line) { ...; bill.SaveSalesSub(); }
//     tx.commit();

#include "BillRecord.h"

#include <QDate>
#include <QString>

namespace kovra {

class Sales {
public:
    // Writes to `c`, the open company's main connection unless a caller (a
    // second workstation in a test) passes its own.
    explicit Sales(Connection& c = Cn());

    // Header.
    int StRefno = 0;  // 0 for a bill not yet saved
    QString StFs;     // series
    int StEmp1Cd = 0, StEmp2Cd = 0;
    QString StInvNo;
    QString StClAccd;  // also the lines' Ss_ClAcCd
    Decimal StCash;
    Decimal StCrAmt;  // St_Credit
    QDate StDate;     // also the lines' Ss_Date
    QString StPFlag;
    Decimal StTax, StTaxAmt, StDisc, StOthAdd, StGross;
    Decimal StTotal;  // St_NetAmt
    int StSupCode = 0;   // St_ClientCode
    QString StSupName;   // St_ClientName
    QString StAdd1;      // St_ClientCity
    QString StSupTin;    // printed on the tax invoice, not stored
    Decimal StGross4, StGross12, StGross1, StGross0, StIpt4, StIpt12, StIpt1;
    Decimal StCess, StExp, StComPer, StComAmt;
    QString StVehNo;
    Decimal StDisPer;  // St_Discper
    QString StEmp1, StEmp2;
    Decimal StEmp1Wages, StEmp2Wages, StFrightChar;
    QString StEmp1AcCd, StEmp2AcCd;

    // The line being saved.
    int SsRefno = 0;  // 0: a line of the bill just saved; else the bill it is written under
    QString SsFs, SsInvNo;
    int SsItCd = 0;
    int SsSlNo = 0;
    QString SsName;
    Decimal SsRate, SsQty;
    QDate SsDate;      // not stored: a line carries the header's date
    Decimal SsTotal;   // Ss_Gross
    Decimal SsTaxPer, SsTax, SsDisPer, SsDisAmt;
    int SSBag = 0;

    // A new bill (StRefno 0) is inserted under a new reference number, which
    // StRefno then holds; otherwise the bill StRefno is rewritten. Returns
    // StRefno. DbError when a write fails; the caller's transaction then
    // commits nothing.
    int SaveSalesTrn();
    // Writes the current line: with SsRefno 0 under StRefno (the bill this
    // object saved), otherwise under SsRefno. SsRefno is 0 again afterwards.
    void SaveSalesSub();

private:
    Connection* c_;
};

// The unit price without tax of a line: its value over its quantity at four
// decimals (half-even), 0 for a quantity of 0.
Decimal salesUnitPrice(Decimal gross, Decimal qty);
// The line total: value plus tax, to the paisa.
Decimal salesLineTotal(Decimal gross, Decimal tax);

// The columns a sales line stores beside a bill line's own (BillLine::extra,
// its ss_index apart): its bags, unit price without tax and total.
std::vector<std::pair<QString, QVariant>> salesLineExtras(int bag, Decimal gross, Decimal qty, Decimal tax);

// The next number of a sales series ("A", "B" or "S"): largest plus one, 1
// for the first bill. Inside a WriteTransaction drawn under the lock of
// "Sls_Trn"; outside a proposal only.
qint64 nextSalesBillNo(Connection& c, const QString& series);

// The bill records' procedures, identical on both back ends.
int sp_insert_Sls_Trn(Connection& c, const BillHeader& h);  // returns the new St_Refno
void sp_update_Sls_Trn(Connection& c, const BillHeader& h);  // the bill h.refNo
void sp_insert_Sls_Sub(Connection& c, int refNo, BillLine line);  // under refNo
void sp_update_Sls_Sub(Connection& c, const BillLine& line);  // under line.refNo (after sp_delete_Sls_Sub)
void sp_delete_Sls_Sub(Connection& c, int refNo);  // every line of the bill

// A filler row of the printed bill: only Ss_Refno is set. Removed again by
// deleteSalesFillerLines ("Delete From Sls_Sub where ss_itcd is null").
void insertSalesFillerLine(Connection& c, int refNo);
void deleteSalesFillerLines(Connection& c);

}  // namespace kovra
