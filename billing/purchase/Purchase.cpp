/*
 * Writes a purchase bill from the Purchase object's public fields, the header into Prh_Trn and
 * each line into Prh_Sub, and deletes a bill with its postings. kHeaderColumns and headerValues
 * are matched by position. SavePrhTrn binds them after Prh_refno on insert, or as SET pairs before
 * the WHERE key on update. SavePrhSub opens no transaction of its own and needs PrhRefNo set,
 * which SavePrhTrn does for a new bill. A modify deletes the old lines, so every line must be
 * saved again after it.
 */
#include "Purchase.h"

#include "AccTran.h"
#include "BillRecord.h"
#include "DataAccess.h"
#include "PurchaseBill.h"
#include "Seams.h"

namespace kovra {

namespace {

// The header's columns after the reference number, in the order of headerValues.
const char* const kHeaderColumns[] = {
    "Prh_Fs",      "Prh_VehNo",   "Prh_Site",     "Prh_Inv_No",     "Prh_ClAcCd",  "Prh_ItCd",    "Prh_Cash",
    "Prh_Credit",  "Prh_Total",   "Prh_DrCd",     "Prh_PrhFor",     "Prh_Narr",    "Prh_DrHead",  "Prh_CashBnk",
    "Prh_date",    "Prh_P_Flag",  "Prh_Tax",      "prh_taxamt",     "Prh_Disc",    "Prh_OthAdd",  "Prh_Gross",
    "Prh_NetAmt",  "Prh_LrNo",    "Prh_CtNs",     "Prh_CrDays",     "Prh_ChqNo",   "prh_ClientCode",
    "Prh_ClientName", "Prh_Gross4", "Prh_Gross12", "Prh_Gross1",    "Prh_Gross0",  "Prh_ipt4",    "Prh_ipt12",
    "Prh_ipt1",    "Prh_cess",    "prh_Discper",  "Prh_UnLdCh",     "Prh_HostName"};

}  // namespace

Purchase::Purchase(Connection& c) : c_(&c) {}

qint64 nextPurchaseRefNo(Connection& c)
{
    return GetNextNo(c, QStringLiteral("SELECT MAX(Prh_refno) FROM Prh_Trn"));
}

// Stored numbers "0012", "45" and "X9" leave 45 as the largest whole number, since the letter
// excludes "X9".
qint64 proposedPurchaseBillNo(Connection& c)
{
    // A bill number typed with letters in it is no number to count on, nor
    // one of more than 18 digits: the next after any other is a whole
    // number of 64 bits, whatever supplier bill numbers are stored.
    return GetNextNo(c, QStringLiteral("SELECT MAX(CAST(Prh_Inv_No AS BIGINT)) FROM Prh_Trn "
                                       "WHERE Prh_Inv_No <> '' AND ltrim(Prh_Inv_No, '0123456789') = '' "
                                       "AND length(Prh_Inv_No) <= 18"),
                     {}, {}, TextNumberLargest + 1);
}

QStringList Purchase::headerColumns()
{
    QStringList cols;
    for (const char* col : kHeaderColumns)
        cols << QLatin1String(col);
    return cols;
}

QVariantList Purchase::headerValues() const
{
    // Prh_ItCd, Prh_CtNs and Prh_CrDays are written as 0, and PrhTotal fills both Prh_Total and
    // Prh_NetAmt; the host name is the workstation's at save time.
    return {
        dbText(PrhFs),           dbText(PrhVehNo),          PrhSite,         dbText(PrhInvNo),         dbText(PrhClAccd),       0,
        dbAmount(PrhCash), dbAmount(PrhCrAmt),  dbAmount(PrhTotal), dbText(PrhDrCd),         dbText(PrhFor),          dbText(PrhNarr),
        dbText(PrhDrHead),       dbText(PrhCashBnk),        dbDate(PrhDate), dbText(PrhPFlag),     dbAmount(PrhTax),  dbAmount(PrhTaxAmt),
        dbAmount(PrhDisc), dbAmount(PrhOthAdd), dbAmount(PrhGross), dbAmount(PrhTotal), dbText(PrhLrNo),        0,
        0,               dbText(PrhChqNo),          PrhSupCode,      dbText(PrhSupName),       dbAmount(PrhGross4), dbAmount(PrhGross12),
        dbAmount(PrhGross1), dbAmount(PrhGross0), dbAmount(PrhIpt4), dbAmount(PrhIpt12), dbAmount(PrhIpt1), dbAmount(PrhCess),
        dbAmount(PrhDisPer), dbAmount(PrhUnLdCh), seams::workstation().hostName()};
}

void Purchase::SavePrhTrn(bool addNew)
{
    Connection& c = *c_;
    const QVariantList values = headerValues();

    WriteTransaction tx(c);
    if (addNew) {
        // Drawn inside the transaction, so the number and the insert that uses it are one write.
        const int refNo = int(nextPurchaseRefNo(c));
        QStringList cols{QStringLiteral("Prh_refno")}, marks{QStringLiteral("?")};
        for (const char* col : kHeaderColumns) {
            cols << QLatin1String(col);
            marks << QStringLiteral("?");
        }
        // Forty placeholders: the reference number first, then the 39 header values.
        c.exec(QStringLiteral("INSERT INTO Prh_Trn (%1) VALUES (%2)")
                   .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               QVariantList{refNo} + values);
        // Set only after the insert, for SavePrhSub to file the lines under.
        PrhRefNo = refNo;
    } else {
        // The old lines go first; if the header update below finds no row, the DbError leaves
        // before the commit.
        c.exec(QStringLiteral("DELETE FROM Prh_Sub WHERE Prs_Refno = ?"), {PrhRefNo});
        QStringList sets;
        for (const char* col : kHeaderColumns)
            sets << QLatin1String(col) + QStringLiteral(" = ?");
        // The reference number is bound last, to the WHERE placeholder after the 39 SET ones.
        if (c.affected(QStringLiteral("UPDATE Prh_Trn SET %1 WHERE Prh_refno = ?").arg(sets.join(QStringLiteral(", "))),
                       values + QVariantList{PrhRefNo}) == 0)
            throw DbError(QStringLiteral("Not Found: there is no purchase bill with the reference number %1. "
                                         "Nothing was saved.")
                              .arg(PrhRefNo));
    }
    tx.commit();
}

void Purchase::SavePrhSub()
{
    if (PrhRefNo == 0)
        throw DbError(QStringLiteral("A bill line needs the reference number of its bill. Nothing was saved."));
    QStringList marks;
    // One placeholder per line column, 15 in all, bound to lineValues in the same order.
    for (qsizetype i = 0; i < lineColumns().size(); ++i)
        marks << QStringLiteral("?");
    c_->exec(QStringLiteral("INSERT INTO Prh_Sub (%1) VALUES (%2)")
                 .arg(lineColumns().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             lineValues());
    PrsRefno = 0;
}

QStringList Purchase::lineColumns()
{
    return {QStringLiteral("Prs_Refno"), QStringLiteral("Prs_Fs"),     QStringLiteral("Prs_Inv_No"),
            QStringLiteral("Prs_ItCd"),  QStringLiteral("Prs_ClAcCd"), QStringLiteral("Prs_SlNo"),
            QStringLiteral("Prs_ItName"), QStringLiteral("Prs_Rate"),  QStringLiteral("Prs_qty"),
            QStringLiteral("Prs_Date"),  QStringLiteral("Prs_Gross"),  QStringLiteral("Prs_TaxPer"),
            QStringLiteral("Prs_tax"),   QStringLiteral("Prs_Dis"),    QStringLiteral("Prs_DisAmt")};
}

QVariantList Purchase::lineValues() const
{
    return {PrhRefNo, dbText(PrsFs), dbText(PrsInvNo), PrsItCd, dbText(PrhClAccd), PrsSlNo, dbText(PrsName), dbAmount(PrsRate), dbAmount(PrsQty),
            dbDate(PrhDate), dbAmount(PrsTotal), dbAmount(PrsTaxPer), dbAmount(PrsTax), dbAmount(PrsDis),
            dbAmount(PrsDisAmt)};
}

bool Purchase::DeletePurchase(int trnNo, const OpenedDocument& opened)
{
    // No is the default answer; on No nothing is read or written.
    if (!seams::prompt().askYesNo(QStringLiteral("Delete the Purchase  Entry (Y/N)"), {}, false))
        return false;
    WriteTransaction tx(*c_);
    // The bill is held for the Delete before its postings and rows go.
    holdDocument(*c_, purchaseBillDocument(), trnNo, opened, DocumentAction::Delete);
    AccTran(*c_).DelTrans(trnNo, QLatin1String(kinds::Purchase.code));
    c_->exec(QStringLiteral("DELETE FROM Prh_Trn WHERE Prh_refno = ?"), {trnNo});
    c_->exec(QStringLiteral("DELETE FROM Prh_Sub WHERE Prs_Refno = ?"), {trnNo});
    tx.commit();
    return true;
}

}  // namespace kovra
