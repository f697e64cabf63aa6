#pragma once
// A damage entry as the damage screen saves it: laid out as a sales bill
// (header fields Dt..., one line's fields Ds...) in "Dmg_Trn"/"Dmg_Sub",
// series "E" or "B". It posts nothing and changes no stock. One object
// lives as long as the screen; only DsRefno is cleared between saves.
//
// The writes join the caller's WriteTransaction (or run in one of their
// own); draw the entry number with nextDamageNo inside the same transaction.

#include "BillRecord.h"

#include <QDate>
#include <QString>

namespace kovra {

class Damage {
public:
    explicit Damage(Connection& c = Cn());

    // Header.
    int DtRefno = 0;  // 0 for an entry not yet saved
    QString DtFs;
    int DtEmp1Cd = 0, DtEmp2Cd = 0;
    QString DtInvNo;
    QString DtClAccd;  // also the lines' Ds_ClAcCd
    Decimal DtCash;
    Decimal DtCrAmt;  // Dt_Credit
    QDate DtDate;     // also the lines' Ds_Date
    QString DtPFlag;
    Decimal DtTax, DtTaxAmt, DtDisc, DtOthAdd, DtGross;
    Decimal DtTotal;  // Dt_NetAmt
    int DtSupCode = 0;  // Dt_ClientCode
    QString DtSupName;  // Dt_ClientName
    QString DtAdd1;     // Dt_ClientCity
    QString DtSupTin;   // printed, not stored
    Decimal DtGross4, DtGross12, DtGross1, DtGross0, DtIpt4, DtIpt12, DtIpt1;
    Decimal DtCess, DtExp, DtComPer, DtComAmt;
    QString DtVehNo;
    Decimal DtDisPer;
    QString DtEmp1, DtEmp2;
    Decimal DtEmp1Wages, DtEmp2Wages, DtFrightChar;
    QString DtEmp1AcCd, DtEmp2AcCd;
    QString DtCmpCd;  // set by the screen, not stored

    // The line being saved.
    int DsRefno = 0;  // 0: a line of the entry just saved; else the entry it is written under
    QString DsFs, DsInvNo;
    int DsItCd = 0;
    int DsSlNo = 0;
    QString DsName;
    Decimal DsRate, DsQty;
    QDate DsDate;      // not stored: a line carries the header's date
    Decimal DsTotal;   // Ds_Gross
    Decimal DsTaxPer, DsTax, DsDisPer, DsDisAmt;

    // A new entry (DtRefno 0) is inserted under a new reference number, which
    // DtRefno then holds; otherwise the entry DtRefno is rewritten. Returns DtRefno.
    int SaveDamageTrn();
    // Writes the current line: with DsRefno 0 under DtRefno, otherwise under
    // DsRefno; DsRefno is 0 again afterwards (a refused line keeps it).
    void SaveDamageSub();

private:
    Connection* c_;
};

// The next number of a damage series ("E" or "B"), as nextSalesBillNo.
qint64 nextDamageNo(Connection& c, const QString& series);

int sp_insert_Dmg_Trn(Connection& c, const BillHeader& h);
void sp_update_Dmg_Trn(Connection& c, const BillHeader& h);
void sp_insert_Dmg_Sub(Connection& c, int refNo, BillLine line);
void sp_update_Dmg_Sub(Connection& c, const BillLine& line);
void sp_delete_Dmg_Sub(Connection& c, int refNo);

}  // namespace kovra
