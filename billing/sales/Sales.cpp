/*
 * Saves a sales bill. Sales copies its St fields into a BillHeader and its Ss fields into a
 * BillLine. It hands them to the sp_ procedures, which pass them on to bill_record with the sales
 * table. Every line written draws its ss_index as the next number, inside a transaction of its
 * own. A line with SsRefno 0 goes under StRefno, so the header must be saved first. Filler lines
 * carry only ss_index and Ss_Refno, and are found again by their null item code.
 */
#include "Sales.h"

#include "DataAccess.h"

namespace kovra {

namespace {

const BillTable& table() { return bill_tables::Sales; }

// The next ss_index, drawn under the lines' lock inside `tx`.
qint64 nextLineIndex(Connection& c)
{
    return GetNextNo(c, QStringLiteral("SELECT MAX(ss_index) FROM Sls_Sub"));
}

void insertSalesLine(Connection& c, BillLine line)
{
    WriteTransaction tx(c);
    // Placed first among the extra columns, ahead of the bag, unit price and total; the index and
    // the insert commit together.
    line.extra.insert(line.extra.begin(), {QStringLiteral("ss_index"), QVariant::fromValue<qlonglong>(nextLineIndex(c))});
    bill_record::insertLine(c, table(), line);
    tx.commit();
}

}  // namespace

Sales::Sales(Connection& c) : c_(&c) {}

Decimal salesUnitPrice(Decimal gross, Decimal qty)
{
    // A quantity of 0 gives 0 instead of dividing by zero; gross 100 over quantity 3 gives
    // 33.3333.
    if (qty == Decimal())
        return {};
    return gross.divide(qty, Rounding::HalfEven);
}

Decimal salesLineTotal(Decimal gross, Decimal tax)
{
    // To the paisa, as the grid shows it: the printed bill's Value and Tax
    // Amount add up to its Total on every line.
    return gross + tax;
}

int Sales::SaveSalesTrn()
{
    BillHeader h;
    h.refNo = StRefno;
    h.fs = StFs;
    h.emp1Cd = StEmp1Cd;
    h.invNo = StInvNo;
    h.clAcCd = StClAccd;
    h.emp2Cd = StEmp2Cd;
    h.cash = StCash;
    h.credit = StCrAmt;
    h.date = StDate;
    h.pFlag = StPFlag;
    h.tax = StTax;
    h.taxAmt = StTaxAmt;
    h.disc = StDisc;
    h.othAdd = StOthAdd;
    h.gross = StGross;
    h.netAmt = StTotal;
    h.clientCode = StSupCode;
    h.clientName = StSupName;
    h.clientCity = StAdd1;
    h.gross4 = StGross4;
    h.gross12 = StGross12;
    h.gross1 = StGross1;
    h.gross0 = StGross0;
    h.ipt4 = StIpt4;
    h.ipt12 = StIpt12;
    h.ipt1 = StIpt1;
    h.cess = StCess;
    h.exp = StExp;
    h.comPer = StComPer;
    h.comAmt = StComAmt;
    h.vehNo = StVehNo;
    h.discPer = StDisPer;
    h.emp1 = StEmp1;
    h.emp2 = StEmp2;
    h.emp1Wages = StEmp1Wages;
    h.emp2Wages = StEmp2Wages;
    h.frightChar = StFrightChar;
    h.emp1AcCd = StEmp1AcCd;
    h.emp2AcCd = StEmp2AcCd;
    // The first save stores the new reference in StRefno, so saving the same object again rewrites
    // that bill instead of adding another.
    if (StRefno == 0)
        StRefno = sp_insert_Sls_Trn(*c_, h);
    else
        sp_update_Sls_Trn(*c_, h);
    return StRefno;
}

void Sales::SaveSalesSub()
{
    BillLine l;
    l.refNo = SsRefno;
    l.fs = SsFs;
    l.invNo = SsInvNo;
    l.itCd = SsItCd;
    // A line takes the header's client account and date; SsDate is never used.
    l.clAcCd = StClAccd;
    l.slNo = SsSlNo;
    l.itName = SsName;
    l.rate = SsRate;
    l.qty = SsQty;
    l.date = StDate;
    l.gross = SsTotal;
    l.taxPer = SsTaxPer;
    l.tax = SsTax;
    l.disPer = SsDisPer;
    l.disAmt = SsDisAmt;
    // Gross 100, quantity 4 and tax 5 give Ss_OrgRate 25 and Ss_NetTotal 105.
    l.extra = salesLineExtras(SSBag, SsTotal, SsQty, SsTax);
    if (SsRefno == 0)
        sp_insert_Sls_Sub(*c_, StRefno, std::move(l));
    else
        sp_update_Sls_Sub(*c_, l);
    // Reset so the next line defaults to the bill this object saved.
    SsRefno = 0;
}

std::vector<std::pair<QString, QVariant>> salesLineExtras(int bag, Decimal gross, Decimal qty, Decimal tax)
{
    return {{QStringLiteral("ss_bag"), bag},
            {QStringLiteral("Ss_OrgRate"), dbAmount(salesUnitPrice(gross, qty))},
            {QStringLiteral("Ss_NetTotal"), dbAmount(salesLineTotal(gross, tax))}};
}

qint64 nextSalesBillNo(Connection& c, const QString& series)
{
    return bill_record::nextNumber(c, table(), series);
}

int sp_insert_Sls_Trn(Connection& c, const BillHeader& h)
{
    return bill_record::insertHeader(c, table(), h);
}

void sp_update_Sls_Trn(Connection& c, const BillHeader& h)
{
    bill_record::updateHeader(c, table(), h);
}

void sp_insert_Sls_Sub(Connection& c, int refNo, BillLine line)
{
    line.refNo = refNo;
    insertSalesLine(c, std::move(line));
}

void sp_update_Sls_Sub(Connection& c, const BillLine& line)
{
    // Rewriting a line is an insert under line.refNo. The bill's old lines must first be removed
    // by sp_delete_Sls_Sub, or both copies stay.
    insertSalesLine(c, line);
}

void sp_delete_Sls_Sub(Connection& c, int refNo)
{
    bill_record::deleteLines(c, table(), refNo);
}

void insertSalesFillerLine(Connection& c, int refNo)
{
    // Checked before any transaction opens, so a bad call writes nothing.
    if (refNo == 0)
        throw DbError(QStringLiteral("A bill line needs the reference number of its bill. Nothing was saved."));
    WriteTransaction tx(c);
    c.exec(QStringLiteral("INSERT INTO Sls_Sub (ss_index, Ss_Refno) VALUES (?, ?)"),
           {QVariant::fromValue<qlonglong>(nextLineIndex(c)), refNo});
    tx.commit();
}

void deleteSalesFillerLines(Connection& c)
{
    // Removes the filler lines of every bill, not just one.
    c.exec(QStringLiteral("Delete From Sls_Sub where ss_itcd is null"));
}

}  // namespace kovra
