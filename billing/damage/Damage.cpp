/*
 * Writes a damage entry through the shared bill record routines. The Damage object's Dt fields are
 * copied into a BillHeader and its Ds fields into a BillLine. The sp_* functions apply
 * bill_record's insert, update and delete to the Damage table pair.
 */
#include "Damage.h"

namespace kovra {

namespace {
const BillTable& table() { return bill_tables::Damage; }
}  // namespace

Damage::Damage(Connection& c) : c_(&c) {}

int Damage::SaveDamageTrn()
{
    BillHeader h;
    h.refNo = DtRefno;
    h.fs = DtFs;
    h.emp1Cd = DtEmp1Cd;
    h.invNo = DtInvNo;
    h.clAcCd = DtClAccd;
    h.emp2Cd = DtEmp2Cd;
    h.cash = DtCash;
    h.credit = DtCrAmt;
    h.date = DtDate;
    h.pFlag = DtPFlag;
    h.tax = DtTax;
    h.taxAmt = DtTaxAmt;
    h.disc = DtDisc;
    h.othAdd = DtOthAdd;
    h.gross = DtGross;
    h.netAmt = DtTotal;
    h.clientCode = DtSupCode;
    h.clientName = DtSupName;
    h.clientCity = DtAdd1;
    h.gross4 = DtGross4;
    h.gross12 = DtGross12;
    h.gross1 = DtGross1;
    h.gross0 = DtGross0;
    h.ipt4 = DtIpt4;
    h.ipt12 = DtIpt12;
    h.ipt1 = DtIpt1;
    h.cess = DtCess;
    h.exp = DtExp;
    h.comPer = DtComPer;
    h.comAmt = DtComAmt;
    h.vehNo = DtVehNo;
    h.discPer = DtDisPer;
    h.emp1 = DtEmp1;
    h.emp2 = DtEmp2;
    h.emp1Wages = DtEmp1Wages;
    h.emp2Wages = DtEmp2Wages;
    h.frightChar = DtFrightChar;
    h.emp1AcCd = DtEmp1AcCd;
    h.emp2AcCd = DtEmp2AcCd;
    // DtRefno takes the new reference number only once the insert returns, so a failed insert
    // leaves it 0.
    if (DtRefno == 0)
        DtRefno = sp_insert_Dmg_Trn(*c_, h);
    else
        sp_update_Dmg_Trn(*c_, h);
    return DtRefno;
}

void Damage::SaveDamageSub()
{
    BillLine l;
    l.refNo = DsRefno;
    l.fs = DsFs;
    l.invNo = DsInvNo;
    l.itCd = DsItCd;
    // The line's account code and date come from the header fields, so every line of an entry
    // shares them; DsDate is not read.
    l.clAcCd = DtClAccd;
    l.slNo = DsSlNo;
    l.itName = DsName;
    l.rate = DsRate;
    l.qty = DsQty;
    l.date = DtDate;
    l.gross = DsTotal;
    l.taxPer = DsTaxPer;
    l.tax = DsTax;
    l.disPer = DsDisPer;
    l.disAmt = DsDisAmt;
    // With DsRefno 0 the line goes under DtRefno, which SaveDamageTrn must have set first.
    if (DsRefno == 0)
        sp_insert_Dmg_Sub(*c_, DtRefno, std::move(l));
    else
        sp_update_Dmg_Sub(*c_, l);
    // Reached only when the write returns, so a refused line keeps its DsRefno.
    DsRefno = 0;
}

qint64 nextDamageNo(Connection& c, const QString& series)
{
    return bill_record::nextNumber(c, table(), series);
}

int sp_insert_Dmg_Trn(Connection& c, const BillHeader& h)
{
    return bill_record::insertHeader(c, table(), h);
}

void sp_update_Dmg_Trn(Connection& c, const BillHeader& h)
{
    bill_record::updateHeader(c, table(), h);
}

void sp_insert_Dmg_Sub(Connection& c, int refNo, BillLine line)
{
    // The given refNo replaces whatever the line carried.
    line.refNo = refNo;
    bill_record::insertLine(c, table(), line);
}

void sp_update_Dmg_Sub(Connection& c, const BillLine& line)
{
    bill_record::insertLine(c, table(), line);
}

void sp_delete_Dmg_Sub(Connection& c, int refNo)
{
    bill_record::deleteLines(c, table(), refNo);
}

}  // namespace kovra
