// Sales bills, purchase bills, damage entries and room-bill records as they
// are stored: every column read back, the reference and series numbers, line
// replacement, filler lines and the purchase deletion with its postings.

#include "AccTran.h"
#include "CompanyLeftBroken.h"
#include "Damage.h"
#include "DataAccess.h"
#include "Purchase.h"
#include "RoomBill.h"
#include "Sales.h"
#include "TestSupport.h"
#include "User.h"

#include <QMap>
#include <functional>
#include <tuple>
#include <QSqlRecord>

using namespace kovra;

namespace {

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// A name that a quoted statement would have broken or mangled.
const QString Awkward = QStringLiteral("O'Brien & 100% Ünal శ్రీ");

class BillRecords : public test::CompanyDbTest {
protected:
    // The items the bills below name on their lines (101..., 201..., 301...).
    void SetUp() override
    {
        // The base fixture's setup runs first; if it skipped the test or failed fatally, the
        // connection may not be usable, so no items are inserted.
        test::CompanyDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Inserts nine items: 101–103, 201–203 and 301–303. The sales, damage and purchase helpers
        // use item codes 100+i, 200+i and 300+i, so each can write up to three lines that name a
        // stored item.
        for (const int first : {100, 200, 300})
            for (int code = first + 1; code <= first + 3; ++code)
                Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_Name, Itm_Rate, Itm_Tax, Itm_CuStk, Itm_PrhTotal) "
                                         "VALUES (?, ?, 0, 0, 0, 0)"),
                          {code, QStringLiteral("ITEM %1").arg(code)});
    }
    // The first row of a query, every value as text under its lower-case
    // column name (amounts in ten-thousandths, dates yyyy-MM-dd, Null "<null>").
    QMap<QString, QString> row(const QString& sql, const QVariantList& binds = {})
    {
        // Runs the statement and reads only its first row; any further rows are ignored.
        QSqlQuery q = Cn().exec(sql, binds);
        QMap<QString, QString> out;
        // No row gives an empty map. expectColumns then reports every expected column as missing
        // and compares each against empty text.
        if (!q.next())
            return out;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) {
            const QVariant v = q.value(i);
            // Keys are lower-cased so they match however the schema spells a column. expectColumns
            // lower-cases the expected names the same way.
            const QString name = r.fieldName(i).toLower();
            // Null is checked before the date branch, so a null date column also reads "<null>"
            // and not a converted date.
            if (v.isNull())
                out[name] = QStringLiteral("<null>");
            else if (name.endsWith(u"date"))
                out[name] = toDate(v).toString(Qt::ISODate);
            else
                out[name] = v.toString();
        }
        return out;
    }
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& binds = {})
    {
        // Table and condition are pasted into the statement text, and binds fill any ? in the
        // condition. With the default "1 = 1", the whole table is counted.
        return Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), binds).toInt();
    }

    // A sales bill of `series` under the series' next number, with `lines`
    // lines, saved as the sales screen saves a new bill.
    int saveSalesBill(Sales& s, const QString& series, int lines = 1)
    {
        // Header and lines are written inside one transaction and committed together at the end.
        WriteTransaction tx(Cn());
        // A zero reference makes SaveSalesTrn create a new bill. The save then leaves the assigned
        // reference in StRefno, which is returned.
        s.StRefno = 0;
        s.StFs = s.SsFs = series;
        // The number is read from the series just before saving. Two bills in series A therefore
        // get 1 and then 2, while a bill in B between them still gets 1.
        s.StInvNo = s.SsInvNo = QString::number(nextSalesBillNo(Cn(), series));
        s.StDate = QDate(2026, 4, 5);
        // The header is saved before its lines, which go under the reference it was given.
        s.SaveSalesTrn();
        for (int i = 1; i <= lines; ++i) {
            s.SsSlNo = i;
            s.SsItCd = 100 + i;
            s.SsName = QStringLiteral("ITEM %1").arg(i);
            // Line i gets item 100+i and quantity i.
            s.SsQty = Decimal(i);
            s.SaveSalesSub();
        }
        tx.commit();
        return s.StRefno;
    }
    // Same shape as saveSalesBill for a damage entry: zero reference, the series' next damage
    // number and items 201 onward.
    int saveDamage(Damage& d, const QString& series, int lines = 1)
    {
        WriteTransaction tx(Cn());
        d.DtRefno = 0;
        d.DtFs = d.DsFs = series;
        d.DtInvNo = d.DsInvNo = QString::number(nextDamageNo(Cn(), series));
        d.DtDate = QDate(2026, 4, 6);
        d.SaveDamageTrn();
        for (int i = 1; i <= lines; ++i) {
            d.DsSlNo = i;
            d.DsItCd = 200 + i;
            d.DsName = QStringLiteral("DAMAGED %1").arg(i);
            d.SaveDamageSub();
        }
        tx.commit();
        return d.DtRefno;
    }
    // The purchase bill number comes from the caller and the series is always "F".
    // SavePrhTrn(true) creates the header; the tests below show that false rewrites an existing
    // reference and throws for a missing one.
    int savePurchase(Purchase& p, const QString& billNo, int lines = 1)
    {
        WriteTransaction tx(Cn());
        p.PrhInvNo = p.PrsInvNo = billNo;
        p.PrhFs = p.PrsFs = QStringLiteral("F");
        p.PrhDate = QDate(2026, 4, 7);
        p.SavePrhTrn(true);
        for (int i = 1; i <= lines; ++i) {
            p.PrsSlNo = i;
            p.PrsItCd = 300 + i;
            p.PrsName = QStringLiteral("BOUGHT %1").arg(i);
            p.SavePrhSub();
        }
        tx.commit();
        return p.PrhRefNo;
    }

    // Compares the stored row with (column, expected text) pairs, naming the column that differs.
    static void expectColumns(const QMap<QString, QString>& stored,
                              const std::vector<std::pair<const char*, QString>>& expected)
    {
        // Each expected name is lower-cased to match row's keys. A column that is absent fails
        // both the presence check and the value check.
        for (const auto& [column, value] : expected) {
            const QString key = QString::fromLatin1(column).toLower();
            EXPECT_TRUE(stored.contains(key)) << column;
            EXPECT_EQ(stored.value(key), value) << column;
        }
    }
};

}  // namespace

TEST_F(BillRecords, ASalesBillIsStoredColumnByColumn)
{
    test::companyLeftBroken("the record layer stores a bill's rows column by column, figures of the test's choosing and no postings");
    // Every header field gets a distinct value, so two columns written into each other's places
    // would show as a mismatch.
    Sales s;
    s.StFs = s.SsFs = QStringLiteral("A");
    s.StEmp1Cd = 7;
    s.StInvNo = s.SsInvNo = QStringLiteral("12");
    s.StClAccd = QStringLiteral("13200001");
    s.StEmp2Cd = 8;
    s.StCash = dec("10.25");
    s.StCrAmt = dec("2345.50");
    s.StDate = QDate(2026, 4, 5);
    s.StPFlag = QStringLiteral("N");
    s.StTax = dec("5");
    s.StTaxAmt = dec("111.69");
    s.StDisc = dec("3.5");
    // A negative amount, to show the sign survives: it is read back as "-12500".
    s.StOthAdd = dec("-1.25");
    s.StGross = dec("2233.81");
    s.StTotal = dec("2345.50");
    s.StSupCode = 13200001;
    s.StSupName = Awkward;
    s.StAdd1 = QStringLiteral("Kochi");
    s.StGross4 = dec("1");
    s.StGross12 = dec("2");
    s.StGross1 = dec("3");
    s.StGross0 = dec("4");
    s.StIpt4 = dec("5");
    s.StIpt12 = dec("6");
    s.StIpt1 = dec("7");
    s.StCess = dec("8");
    s.StExp = dec("9");
    s.StComPer = dec("2.5");
    s.StComAmt = dec("11");
    s.StVehNo = QStringLiteral("KL-07 1234");
    s.StDisPer = dec("12.5");
    s.StEmp1 = QStringLiteral("Place 1");
    s.StEmp2 = QStringLiteral("Ravi");
    s.StEmp1Wages = dec("13");
    s.StEmp2Wages = dec("14");
    s.StFrightChar = dec("15");
    s.StEmp1AcCd = QStringLiteral("47100001");
    s.StEmp2AcCd = QStringLiteral("47100002");
    s.StSupTin = QStringLiteral("32AB");
    {
        WriteTransaction tx(Cn());
        // On an empty table the new bill's reference is 1.
        EXPECT_EQ(s.SaveSalesTrn(), 1);
        s.SsItCd = 501;
        s.SsSlNo = 1;
        s.SsName = Awkward;
        s.SsRate = dec("105");
        s.SsQty = dec("2.5");
        // The line's own date is 2020 but the stored Ss_Date below is the header's 2026-04-05.
        s.SsDate = QDate(2020, 1, 1);  // a line stores the bill's date
        s.SsTotal = dec("2233.81");
        s.SsTaxPer = dec("5");
        s.SsTax = dec("111.69");
        s.SsDisPer = dec("1.5");
        s.SsDisAmt = dec("20");
        s.SSBag = 3;
        s.SaveSalesSub();
        tx.commit();
    }
    EXPECT_EQ(s.StRefno, 1);

    // Some columns differ from the field names. StCrAmt lands in St_Credit, StTotal in St_NetAmt,
    // StSupCode in St_ClientCode, StSupName in St_ClientName and StAdd1 in St_ClientCity.
    // St_HostName comes from the workstation. The unset freight amount, extra and other columns
    // store 0.
    expectColumns(row(QStringLiteral("SELECT * FROM Sls_Trn WHERE St_Refno = 1")),
                  {{"St_Refno", "1"},           {"St_Fs", "A"},
                   {"St_Emp1Cd", "7"},          {"St_InvNo", "12"},
                   {"St_ClAcCd", "13200001"},   {"St_Emp2Cd", "8"},
                   {"St_Cash", "102500"},       {"St_Credit", "23455000"},
                   {"St_Date", "2026-04-05"},   {"St_P_Flag", "N"},
                   {"St_Tax", "50000"},         {"St_TaxAmt", "1116900"},
                   {"St_Disc", "35000"},        {"St_OthAdd", "-12500"},
                   {"St_Gross", "22338100"},    {"St_NetAmt", "23455000"},
                   {"St_ClientCode", "13200001"}, {"St_ClientName", Awkward},
                   {"St_ClientCity", "Kochi"},  {"St_Gross4", "10000"},
                   {"St_Gross12", "20000"},     {"St_Gross1", "30000"},
                   {"St_Gross0", "40000"},      {"St_IPT4", "50000"},
                   {"St_IPT12", "60000"},       {"St_IPT1", "70000"},
                   {"St_Cess", "80000"},        {"St_Exp", "90000"},
                   {"St_ComPer", "25000"},      {"St_ComAmt", "110000"},
                   {"St_VehNo", "KL-07 1234"},  {"St_Discper", "125000"},
                   {"St_Emp1", "Place 1"},      {"St_Emp2", "Ravi"},
                   {"St_Emp1Wages", "130000"},  {"St_Emp2Wages", "140000"},
                   {"St_FrightChar", "150000"}, {"St_Emp1AcCd", "47100001"},
                   {"St_Emp2AcCd", "47100002"}, {"St_HostName", seams::workstation().hostName()},
                   {"St_FrightAmt", "0"},       {"St_Extra", "0"},
                   {"St_Oth", "0"}});
    // Derived line columns. Ss_ClAcCd is copied from the header. Ss_NetTotal is total plus tax:
    // 2233.81 + 111.69 = 2345.50, read as 23455000. Ss_OrgRate is total over quantity: 2233.81 /
    // 2.5 = 893.524, read as 8935240.
    expectColumns(row(QStringLiteral("SELECT * FROM Sls_Sub WHERE Ss_Refno = 1")),
                  {{"Ss_Refno", "1"},          {"Ss_Fs", "A"},
                   {"Ss_InvNo", "12"},         {"Ss_ItCd", "501"},
                   {"Ss_ClAcCd", "13200001"},  {"Ss_SlNo", "1"},
                   {"Ss_ItName", Awkward},     {"Ss_Rate", "1050000"},
                   {"Ss_Qty", "25000"},        {"Ss_Date", "2026-04-05"},
                   {"Ss_Gross", "22338100"},   {"Ss_Taxper", "50000"},
                   {"Ss_Tax", "1116900"},      {"Ss_DisPer", "15000"},
                   {"Ss_Disamt", "200000"},    {"ss_bag", "3"},
                   {"Ss_OrgRate", "8935240"},  {"Ss_NetTotal", "23455000"}});
    // The whole amount, not the part before the digit-group comma.
    EXPECT_EQ(Decimal::fromDb(Cn().scalar(QStringLiteral("SELECT St_NetAmt FROM Sls_Trn"))), dec("2345.50"));
}

TEST_F(BillRecords, APurchaseBillIsStoredColumnByColumn)
{
    test::companyLeftBroken("the record layer stores a bill's rows column by column, figures of the test's choosing and no postings");
    Purchase p;
    p.PrhFs = p.PrsFs = QStringLiteral("F");
    p.PrhVehNo = QStringLiteral("TN-01 99");
    p.PrhSite = 4;
    p.PrhInvNo = p.PrsInvNo = QStringLiteral("INV/77");
    p.PrhClAccd = QStringLiteral("26300001");
    p.PrhCash = dec("500");
    p.PrhCrAmt = dec("1845.50");
    p.PrhTotal = dec("2345.50");
    p.PrhFor = QStringLiteral("51100002");
    p.PrhNarr = Awkward;
    p.PrhDate = QDate(2026, 5, 1);
    p.PrhTaxAmt = dec("90.2");
    p.PrhDisc = dec("4");
    p.PrhOthAdd = dec("1");
    p.PrhGross = dec("2258.30");
    p.PrhSupName = Awkward;
    p.PrhGross4 = dec("1");
    p.PrhGross12 = dec("2");
    p.PrhGross1 = dec("3");
    p.PrhGross0 = dec("4");
    p.PrhIpt4 = dec("5");
    p.PrhIpt12 = dec("6");
    p.PrhIpt1 = dec("7");
    p.PrhDisPer = dec("1.5");
    p.PrhUnLdCh = dec("30");
    {
        WriteTransaction tx(Cn());
        // True creates a new purchase header, which gets reference 1 on the empty table.
        p.SavePrhTrn(true);
        // This reference is not used: the line is stored under header reference 1, and PrsRefno
        // reads 0 after the save.
        p.PrsRefno = 5;
        p.PrsItCd = 900;
        p.PrsSlNo = 1;
        p.PrsName = Awkward;
        p.PrsRate = dec("100");
        // Three decimals survive: 22.583 is read back as 225830.
        p.PrsQty = dec("22.583");
        p.PrsDate = QDate(2019, 1, 1);  // a line stores the bill's date
        p.PrsTotal = dec("2258.30");
        p.PrsTaxPer = dec("4");
        p.PrsTax = dec("90.2");
        p.PrsDis = dec("0");
        p.PrsDisAmt = dec("0");
        p.SavePrhSub();
        tx.commit();
    }
    EXPECT_EQ(p.PrhRefNo, 1);
    EXPECT_EQ(p.PrsRefno, 0);
    // Fields the test never sets come back as empty text (Prh_DrCd, Prh_LrNo, Prh_P_Flag) or 0
    // (Prh_Tax, Prh_cess, prh_ClientCode). Prh_Gross holds PrhGross, 2258.30 as 22583000, and
    // Prh_NetAmt holds PrhTotal.
    expectColumns(row(QStringLiteral("SELECT * FROM Prh_Trn WHERE Prh_RefNo = 1")),
                  {{"Prh_refno", "1"},          {"Prh_Fs", "F"},
                   {"Prh_VehNo", "TN-01 99"},   {"Prh_Site", "4"},
                   {"Prh_Inv_No", "INV/77"},    {"Prh_ClAcCd", "26300001"},
                   {"Prh_ItCd", "0"},           {"Prh_Cash", "5000000"},
                   {"Prh_Credit", "18455000"},  {"Prh_Total", "23455000"},
                   {"Prh_DrCd", ""},            {"Prh_PrhFor", "51100002"},
                   {"Prh_Narr", Awkward},       {"Prh_DrHead", ""},
                   {"Prh_CashBnk", ""},         {"Prh_date", "2026-05-01"},
                   {"Prh_P_Flag", ""},          {"Prh_Tax", "0"},
                   {"prh_taxamt", "902000"},    {"Prh_Disc", "40000"},
                   {"Prh_OthAdd", "10000"},     {"Prh_Gross", "22583000"},
                   {"Prh_NetAmt", "23455000"},  {"Prh_LrNo", ""},
                   {"Prh_CtNs", "0"},           {"Prh_CrDays", "0"},
                   {"Prh_ChqNo", ""},           {"prh_ClientCode", "0"},
                   {"Prh_ClientName", Awkward}, {"Prh_Gross4", "10000"},
                   {"Prh_Gross12", "20000"},    {"Prh_Gross1", "30000"},
                   {"Prh_Gross0", "40000"},     {"Prh_ipt4", "50000"},
                   {"Prh_ipt12", "60000"},      {"Prh_ipt1", "70000"},
                   {"Prh_cess", "0"},           {"prh_Discper", "15000"},
                   {"Prh_UnLdCh", "300000"},    {"Prh_HostName", seams::workstation().hostName()}});
    // Prs_Refno is 1, the header's reference, not the 5 set on the line. Prs_Inv_No and the date
    // come from the header, and Prs_ClAcCd is copied from PrhClAccd.
    expectColumns(row(QStringLiteral("SELECT * FROM Prh_Sub WHERE Prs_RefNo = 1")),
                  {{"Prs_Refno", "1"},          {"Prs_Fs", "F"},
                   {"Prs_Inv_No", "INV/77"},    {"Prs_ItCd", "900"},
                   {"Prs_ClAcCd", "26300001"},  {"Prs_SlNo", "1"},
                   {"Prs_ItName", Awkward},     {"Prs_Rate", "1000000"},
                   {"Prs_qty", "225830"},       {"Prs_Date", "2026-05-01"},
                   {"Prs_Gross", "22583000"},   {"Prs_TaxPer", "40000"},
                   {"Prs_tax", "902000"},       {"Prs_Dis", "0"},
                   {"Prs_DisAmt", "0"}});
}

TEST_F(BillRecords, ADamageEntryIsStoredColumnByColumn)
{
    test::companyLeftBroken("the record layer stores an entry's rows column by column, figures of the test's choosing");
    Damage d;
    d.DtFs = d.DsFs = QStringLiteral("E");
    d.DtEmp1Cd = 1;
    d.DtInvNo = d.DsInvNo = QStringLiteral("3");
    d.DtClAccd = QStringLiteral("13200002");
    d.DtEmp2Cd = 2;
    // A zero amount is stored as plain "0".
    d.DtCash = dec("0");
    d.DtCrAmt = dec("2345.50");
    d.DtDate = QDate(2026, 6, 30);
    d.DtPFlag = QStringLiteral("N");
    d.DtTax = dec("1");
    d.DtTaxAmt = dec("2");
    d.DtDisc = dec("3");
    d.DtOthAdd = dec("4");
    d.DtGross = dec("5");
    d.DtTotal = dec("2345.50");
    d.DtSupCode = 13200002;
    d.DtSupName = Awkward;
    d.DtAdd1 = QStringLiteral("Madurai");
    d.DtGross4 = dec("6");
    d.DtGross12 = dec("7");
    d.DtGross1 = dec("8");
    d.DtGross0 = dec("9");
    d.DtIpt4 = dec("10");
    d.DtIpt12 = dec("11");
    d.DtIpt1 = dec("12");
    d.DtCess = dec("13");
    d.DtExp = dec("14");
    d.DtComPer = dec("15");
    d.DtComAmt = dec("16");
    d.DtVehNo = QStringLiteral("V");
    d.DtDisPer = dec("17");
    d.DtEmp1 = QStringLiteral("E1");
    d.DtEmp2 = QStringLiteral("E2");
    d.DtEmp1Wages = dec("18");
    d.DtEmp2Wages = dec("19");
    d.DtFrightChar = dec("20");
    d.DtEmp1AcCd = QStringLiteral("47100001");
    d.DtEmp2AcCd = QStringLiteral("47100002");
    {
        WriteTransaction tx(Cn());
        d.SaveDamageTrn();
        d.DsItCd = 77;
        d.DsSlNo = 1;
        d.DsName = Awkward;
        d.DsRate = dec("12.5");
        d.DsQty = dec("4");
        d.DsTotal = dec("47.62");
        d.DsTaxPer = dec("5");
        d.DsTax = dec("2.38");
        d.DsDisPer = dec("0.5");
        d.DsDisAmt = dec("0.25");
        d.SaveDamageSub();
        tx.commit();
    }
    EXPECT_EQ(d.DtRefno, 1);
    // The same column mapping as the sales header: DtCrAmt in Dt_Credit, DtTotal in Dt_NetAmt and
    // DtSupCode in Dt_ClientCode. The three unset amounts store 0.
    expectColumns(row(QStringLiteral("SELECT * FROM Dmg_Trn WHERE Dt_Refno = 1")),
                  {{"Dt_Refno", "1"},           {"Dt_Fs", "E"},
                   {"Dt_Emp1Cd", "1"},          {"Dt_InvNo", "3"},
                   {"Dt_ClAcCd", "13200002"},   {"Dt_Emp2Cd", "2"},
                   {"Dt_Cash", "0"},            {"Dt_Credit", "23455000"},
                   {"Dt_Date", "2026-06-30"},   {"Dt_P_Flag", "N"},
                   {"Dt_Tax", "10000"},         {"Dt_TaxAmt", "20000"},
                   {"Dt_disc", "30000"},        {"Dt_OthAdd", "40000"},
                   {"Dt_Gross", "50000"},       {"Dt_NetAmt", "23455000"},
                   {"Dt_ClientCode", "13200002"}, {"Dt_ClientName", Awkward},
                   {"Dt_ClientCity", "Madurai"}, {"Dt_Gross4", "60000"},
                   {"Dt_Gross12", "70000"},     {"Dt_Gross1", "80000"},
                   {"Dt_Gross0", "90000"},      {"Dt_ipt4", "100000"},
                   {"Dt_ipt12", "110000"},      {"Dt_ipt1", "120000"},
                   {"Dt_cess", "130000"},       {"Dt_Exp", "140000"},
                   {"Dt_ComPer", "150000"},     {"Dt_ComAmt", "160000"},
                   {"Dt_VehNo", "V"},           {"Dt_discPer", "170000"},
                   {"Dt_Emp1", "E1"},           {"Dt_Emp2", "E2"},
                   {"Dt_Emp1Wages", "180000"},  {"Dt_Emp2Wages", "190000"},
                   {"Dt_FrightChar", "200000"}, {"Dt_Emp1AcCd", "47100001"},
                   {"Dt_Emp2AcCd", "47100002"}, {"Dt_HostName", seams::workstation().hostName()},
                   {"Dt_FrightAmt", "0"},       {"Dt_Extra", "0"},
                   {"Dt_Oth", "0"}});
    // Ds_Date is the header's 2026-06-30 although no line date was set. A half percent, 0.5, reads
    // 5000.
    expectColumns(row(QStringLiteral("SELECT * FROM Dmg_Sub WHERE Ds_Refno = 1")),
                  {{"Ds_Refno", "1"},          {"Ds_Fs", "E"},
                   {"Ds_InvNo", "3"},          {"Ds_ItCd", "77"},
                   {"Ds_ClAcCd", "13200002"},  {"Ds_Slno", "1"},
                   {"Ds_ItName", Awkward},     {"Ds_Rate", "125000"},
                   {"Ds_qty", "40000"},        {"Ds_Date", "2026-06-30"},
                   {"Ds_Gross", "476200"},     {"Ds_taxper", "50000"},
                   {"Ds_tax", "23800"},        {"Ds_DisPer", "5000"},
                   {"Ds_Disamt", "2500"}});
}

TEST_F(BillRecords, ReferencesAndSeriesNumbers)
{
    Sales s;
    Damage d;
    Purchase p;
    // (what, next number read now, expected)
    using Next = std::function<qint64()>;
    // The series letter is captured by value and Cn() is reached through the captured fixture, so
    // the function stays valid inside the case list.
    const auto sales = [&](const char* fs) { return Next([&, fs] { return nextSalesBillNo(Cn(), QLatin1String(fs)); }); };
    const auto damage = [&](const char* fs) { return Next([&, fs] { return nextDamageNo(Cn(), QLatin1String(fs)); }); };
    const auto check = [](const std::vector<std::tuple<const char*, Next, qint64>>& cases) {
        for (const auto& [what, next, expected] : cases)
            EXPECT_EQ(next(), expected) << what;
    };

    // Nothing is saved yet, so every series, the purchase reference and the proposed purchase bill
    // number all start at 1.
    check({{"first A", sales("A"), 1},
           {"first B", sales("B"), 1},
           {"first S", sales("S"), 1},
           {"first damage E", damage("E"), 1},
           {"first damage B", damage("B"), 1},
           {"first purchase reference", [&] { return nextPurchaseRefNo(Cn()); }, 1},
           {"first purchase bill", [&] { return proposedPurchaseBillNo(Cn()); }, 1}});

    // Sales references are one sequence across series (1, 2, 3), while bill numbers count within
    // each series.
    EXPECT_EQ(saveSalesBill(s, QStringLiteral("A")), 1);
    EXPECT_EQ(saveSalesBill(s, QStringLiteral("B")), 2);
    EXPECT_EQ(saveSalesBill(s, QStringLiteral("A")), 3);
    // Damage references run on their own from 1, apart from the three sales bills.
    EXPECT_EQ(saveDamage(d, QStringLiteral("E")), 1);
    EXPECT_EQ(saveDamage(d, QStringLiteral("E")), 2);
    // Purchase bill numbers are free text: one numeric, one with letters.
    EXPECT_EQ(savePurchase(p, QStringLiteral("41")), 1);
    EXPECT_EQ(savePurchase(p, QStringLiteral("SUP-99")), 2);

    // A has bills 1 and 2, so its next is 3. Damage B is still 1 although sales B has a bill. The
    // proposed purchase bill is 42: "SUP-99" does not count as a number, so 41 + 1.
    check({{"A counts its own bills", sales("A"), 3},
           {"B apart from A", sales("B"), 2},
           {"S untouched", sales("S"), 1},
           {"damage E", damage("E"), 3},
           {"damage B apart from sales B", damage("B"), 1},
           {"purchase reference", [&] { return nextPurchaseRefNo(Cn()); }, 3},
           {"purchase bill: letters are no number", [&] { return proposedPurchaseBillNo(Cn()); }, 42}});

    // A number is unique within its series, compared as a number.
    for (const char* taken : {"1", "01"}) {
        // Each attempt runs in its own transaction that is never committed. Both "1" and "01"
        // clash with A's bill 1.
        WriteTransaction tx(Cn());
        s.StRefno = 0;
        s.StFs = QStringLiteral("A");
        s.StInvNo = QLatin1String(taken);
        EXPECT_THROW(s.SaveSalesTrn(), DbError) << taken;
    }
    // Empty, lettered and negative bill numbers are refused. These run outside a transaction with
    // the series still A.
    for (const char* bad : {"", "12A", "-3"}) {
        s.StRefno = 0;
        s.StInvNo = QLatin1String(bad);
        EXPECT_THROW(s.SaveSalesTrn(), DbError) << bad;
    }
    // None of the five refused saves left a header behind.
    EXPECT_EQ(count(QStringLiteral("Sls_Trn")), 3);

    // A rewrite keeps its reference and its host; the lines are replaced.
    s.StRefno = 1;
    // Reference 1 is an existing bill, so this save rewrites it instead of creating a fourth.
    s.StFs = QStringLiteral("A");
    s.StInvNo = QStringLiteral("1");
    s.StSupName = QStringLiteral("CHANGED");
    {
        WriteTransaction tx(Cn());
        // The old lines of bill 1 are removed before the header is rewritten, so the two lines
        // written next replace the one saved earlier instead of adding to it.
        sp_delete_Sls_Sub(Cn(), 1);
        EXPECT_EQ(s.SaveSalesTrn(), 1);
        for (int i = 1; i <= 2; ++i) {
            // SaveSalesSub resets SsRefno to 0 after every save, as checked just after it. The
            // lines still go under bill 1, so the value here is set again each time.
            s.SsRefno = 1;
            s.SsSlNo = i;
            s.SsName = QStringLiteral("NEW %1").arg(i);
            s.SaveSalesSub();
            EXPECT_EQ(s.SsRefno, 0);
        }
        tx.commit();
    }
    // Still three headers, and the changed name shows that the existing row was updated.
    EXPECT_EQ(count(QStringLiteral("Sls_Trn")), 3);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT St_ClientName FROM Sls_Trn WHERE St_Refno = 1")).toString(),
              QStringLiteral("CHANGED"));
    // Bill 1 now holds only the two new lines, while bills 2 and 3 keep their single line each.
    EXPECT_EQ(count(QStringLiteral("Sls_Sub"), QStringLiteral("Ss_Refno = 1")), 2);
    EXPECT_EQ(count(QStringLiteral("Sls_Sub"), QStringLiteral("Ss_Refno = 1 AND Ss_ItName LIKE 'NEW%'")), 2);
    EXPECT_EQ(count(QStringLiteral("Sls_Sub"), QStringLiteral("Ss_Refno IN (2, 3)")), 2);
    // Lines come back in the order they were written.
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Ss_ItName FROM Sls_Sub WHERE Ss_Refno = 1 ORDER BY ss_index DESC")).toString(),
              QStringLiteral("NEW 2"));

    // The same for a damage entry, and a line under a new entry leaves DsRefno 0.
    {
        // The damage rewrite works the same way: entry 2's lines are deleted, then the header is
        // saved under its own reference.
        WriteTransaction tx(Cn());
        sp_delete_Dmg_Sub(Cn(), 2);
        d.DtRefno = 2;
        d.DtInvNo = QStringLiteral("2");
        EXPECT_EQ(d.SaveDamageTrn(), 2);
        // Each line save clears DsRefno, so it is set to 2 again before the second line.
        d.DsRefno = 2;
        d.SaveDamageSub();
        EXPECT_EQ(d.DsRefno, 0);
        d.DsRefno = 2;
        d.SaveDamageSub();
        tx.commit();
    }
    // Still two entries; entry 2 holds the two lines written here in place of its old one.
    EXPECT_EQ(count(QStringLiteral("Dmg_Trn")), 2);
    EXPECT_EQ(count(QStringLiteral("Dmg_Sub"), QStringLiteral("Ds_Refno = 2")), 2);

    // A rewrite of a bill that does not exist writes nothing.
    s.StRefno = 99;
    // Reference 99 exists nowhere, so the rewrite throws and the header count stays at three.
    s.StInvNo = QStringLiteral("50");
    EXPECT_THROW(s.SaveSalesTrn(), DbError);
    EXPECT_EQ(count(QStringLiteral("Sls_Trn")), 3);
    // A purchase rewrite (false) of reference 0 or 99 throws. With reference 0, a line save throws
    // too.
    for (int missing : {0, 99}) {
        p.PrhRefNo = missing;
        EXPECT_THROW(p.SavePrhTrn(false), DbError);
        if (missing == 0) {
            EXPECT_THROW(p.SavePrhSub(), DbError);
        }
    }
    // No line was left under either missing reference.
    EXPECT_EQ(count(QStringLiteral("Prh_Sub"), QStringLiteral("Prs_Refno IN (0, 99)")), 0);

    // A purchase rewrite replaces all lines under the same reference.
    {
        // No line delete comes before this rewrite. Bill 1 had one line and one more is written,
        // yet only one remains, so the rewrite itself cleared the old line.
        WriteTransaction tx(Cn());
        p.PrhRefNo = 1;
        p.PrhInvNo = QStringLiteral("41");
        p.SavePrhTrn(false);
        p.SavePrhSub();
        tx.commit();
    }
    // Still two purchase headers, and bill 1 holds just the line written here.
    EXPECT_EQ(count(QStringLiteral("Prh_Trn")), 2);
    EXPECT_EQ(count(QStringLiteral("Prh_Sub"), QStringLiteral("Prs_Refno = 1")), 1);
}

TEST_F(BillRecords, LineTotalsAndUnitPrices)
{
    test::companyLeftBroken("lines stored by the record layer alone, to read their totals back");
    // Each case gives the stored total, tax and quantity, with the expected net total (total plus
    // tax) and unit price (total over quantity). For example, 100 over 3 gives 33.3333 to four
    // places, and a zero quantity gives 0.
    const struct {
        const char *gross, *tax, *qty, *netTotal, *orgRate;
    } cases[] = {
        {"1000.00", "50.00", "1", "1050", "1000"},  // value already net of its discount
        {"144.23", "5.76", "1", "149.99", "144.23"},  // value plus tax to the paisa, not rounded to rupees
        {"102.5", "0", "1", "102.5", "102.5"},
        {"100.00", "0", "3", "100", "33.3333"},
        {"100.00", "0", "0", "100", "0"},           // no quantity, no unit price
    };
    // One header in series B with bill number 1 carries all five lines, so a serial number picks
    // out a single line below.
    Sales s;
    {
        WriteTransaction tx(Cn());
        s.StFs = s.SsFs = QStringLiteral("B");
        s.StInvNo = s.SsInvNo = QStringLiteral("1");
        s.SaveSalesTrn();
        int slNo = 0;
        for (const auto& c : cases) {
            s.SsSlNo = ++slNo;
            // The item code is just the serial number; only totals and prices are read back.
            s.SsItCd = slNo;
            s.SsTotal = dec(c.gross);
            s.SsTax = dec(c.tax);
            s.SsQty = dec(c.qty);
            s.SaveSalesSub();
        }
        tx.commit();
    }
    int slNo = 0;
    for (const auto& c : cases) {
        // The serial number is bound as the single parameter of the statement.
        const auto r = row(QStringLiteral("SELECT Ss_NetTotal, Ss_OrgRate FROM Sls_Sub WHERE Ss_SlNo = ?"), {++slNo});
        // Stored amounts are whole ten-thousandths, so fromRaw turns them back into a Decimal to
        // compare with the parsed case.
        EXPECT_EQ(Decimal::fromRaw(r.value(QStringLiteral("ss_nettotal")).toLongLong()), dec(c.netTotal)) << c.gross;
        EXPECT_EQ(Decimal::fromRaw(r.value(QStringLiteral("ss_orgrate")).toLongLong()), dec(c.orgRate)) << c.gross;
    }
}

TEST_F(BillRecords, FillerLinesGoAndRealLinesStay)
{
    Sales s;
    // A real bill in series B with three item lines.
    const int ref = saveSalesBill(s, QStringLiteral("B"), 3);
    {
        WriteTransaction tx(Cn());
        // Runs ten times (3 through 12), giving 3 + 10 = 13 lines under the bill.
        for (int i = 3; i <= 12; ++i)
            insertSalesFillerLine(Cn(), ref);
        tx.commit();
    }
    // Every filler line is stored under the bill's reference.
    EXPECT_EQ(count(QStringLiteral("Sls_Sub"), QStringLiteral("Ss_Refno = ?"), {ref}), 13);
    // Fillers print after the lines.
    EXPECT_EQ(count(QStringLiteral("Sls_Sub"),
                    QStringLiteral("Ss_ItCd IS NULL AND ss_index < (SELECT MAX(ss_index) FROM Sls_Sub WHERE Ss_ItCd IS NOT NULL)")),
              0);
    // A filler line has no item code. Every other column apart from the reference and the index is
    // null.
    const auto filler = row(QStringLiteral("SELECT * FROM Sls_Sub WHERE Ss_ItCd IS NULL"));
    for (auto it = filler.begin(); it != filler.end(); ++it) {
        if (it.key() != u"ss_refno" && it.key() != u"ss_index") {
            EXPECT_EQ(it.value(), QStringLiteral("<null>")) << it.key().toStdString();
        }
    }

    // Called with no reference: the filler lines are removed wherever they are, and the three real
    // lines stay.
    deleteSalesFillerLines(Cn());
    EXPECT_EQ(count(QStringLiteral("Sls_Sub"), QStringLiteral("Ss_Refno = ?"), {ref}), 3);
    EXPECT_EQ(count(QStringLiteral("Sls_Sub"), QStringLiteral("Ss_ItCd IS NULL")), 0);
    // A filler line under reference 0 is refused.
    EXPECT_THROW(insertSalesFillerLine(Cn(), 0), DbError);
}

TEST_F(BillRecords, DeletingAPurchaseRemovesThatBillAndItsPostingsOnly)
{
    test::companyLeftBroken("headers from the record layer and postings of the test's choosing, written apart");
    // The supplier's ledger, which a posting finds on file.
    Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                             "SELECT '26300001', 'SUPPLIER', 'SUPPLIER', 0, 'C', 'F' "
                             "WHERE NOT EXISTS (SELECT 1 FROM Ac_Mst WHERE Ac_Code = '26300001')"));
    // Two purchase bills, numbered 1 and 2, with two lines each. Each is posted through PostPrh
    // under its own reference.
    Purchase p;
    int refs[2];
    for (int i = 0; i < 2; ++i) {
        refs[i] = savePurchase(p, QString::number(i + 1), 2);
        AccTran t;
        t.TrnDate = QDate(2026, 4, 7);
        t.TrnTrnNo = refs[i];
        t.PostPrh(true, dec("500"), dec("2000"), refs[i], QStringLiteral("26300001"), Decimal(), QString());
    }
    // Counts the purchase postings in Trn_Mst for one reference.
    const auto postings = [&](int ref) {
        return count(QStringLiteral("Trn_Mst"), QStringLiteral("Trn_TrnType = 'PRH' AND Trn_TrnNo = ?"), {ref});
    };
    // Each bill made two postings, so any removal below can be seen.
    ASSERT_EQ(postings(refs[0]), 2);

    // Answering no: the question is asked once and the bill, its four-line total and its postings
    // all stay.
    home->prompt().yesNoAnswers = {false};
    EXPECT_FALSE(p.DeletePurchase(refs[0]));
    ASSERT_EQ(home->prompt().messages.size(), 1u);
    EXPECT_EQ(home->prompt().lastText(), QStringLiteral("Delete the Purchase  Entry (Y/N)"));
    EXPECT_EQ(count(QStringLiteral("Prh_Trn")), 2);
    EXPECT_EQ(count(QStringLiteral("Prh_Sub")), 4);
    EXPECT_EQ(postings(refs[0]), 2);

    // Answering yes removes the first bill's header, lines and postings. The second bill's header,
    // two lines, two postings and two Trn_Sub rows remain.
    home->prompt().yesNoAnswers = {true};
    EXPECT_TRUE(p.DeletePurchase(refs[0]));
    EXPECT_EQ(count(QStringLiteral("Prh_Trn"), QStringLiteral("Prh_RefNo = ?"), {refs[0]}), 0);
    EXPECT_EQ(count(QStringLiteral("Prh_Sub"), QStringLiteral("Prs_RefNo = ?"), {refs[0]}), 0);
    EXPECT_EQ(postings(refs[0]), 0);
    EXPECT_EQ(count(QStringLiteral("Trn_Sub")), 2);  // the other bill's narrations
    EXPECT_EQ(count(QStringLiteral("Prh_Trn"), QStringLiteral("Prh_RefNo = ?"), {refs[1]}), 1);
    EXPECT_EQ(count(QStringLiteral("Prh_Sub"), QStringLiteral("Prs_RefNo = ?"), {refs[1]}), 2);
    EXPECT_EQ(postings(refs[1]), 2);
}

TEST_F(BillRecords, RoomBillRecords)
{
    // Turns on action tracking so edits write Activity_Trn rows. It is turned off again at the end
    // of the test.
    CurrentUser().TrackUserActions = true;
    BillType t;
    t.BtType = Awkward;
    // -1 adds a new bill type without showing a message; 0 rewrites the current reference and
    // reports "Edited Successfully".
    t.SaveBillType(-1);
    EXPECT_EQ(t.BtRefno, 1);
    EXPECT_TRUE(home->prompt().messages.empty());
    t.BtType = QStringLiteral("SUITE");
    t.SaveBillType(0);
    EXPECT_EQ(home->prompt().lastText(), QStringLiteral("Edited Successfully"));
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Bt_Type FROM Bill_Type WHERE Bt_Refno = 1")).toString(),
              QStringLiteral("SUITE"));
    // The edit is logged once, with Am_PreState holding the new name "SUITE", and the add is not
    // logged at all.
    EXPECT_EQ(count(QStringLiteral("Activity_Trn"), QStringLiteral("Am_Action = 'Edit Bill Type' AND Am_PreState = 'SUITE'")), 1);
    EXPECT_EQ(count(QStringLiteral("Activity_Trn"), QStringLiteral("Am_Action LIKE '%Add%'")), 0);
    // Rewriting a reference that does not exist throws, and no further activity row is written.
    t.BtRefno = 5;
    EXPECT_THROW(t.SaveBillType(0), DbError);
    EXPECT_EQ(count(QStringLiteral("Activity_Trn")), 1);

    // A day with every amount 0 still stores them all.
    BillDate day;
    // No amount is set on the first day, yet all sixteen amount columns are stored as 0, not null.
    day.BillGrcno = 12;
    day.BillSlno = 1;
    day.BillRoom = QStringLiteral("101");
    day.BillDay = QDate(2026, 8, 15);
    day.BillHost = QStringLiteral("FRONTDESK");
    day.SaveBillDate();
    // The second day reuses the same record with only the serial number and rent changed. Its
    // 1500.75 is stored as 15007500.
    day.BillSlno = 2;
    day.BillRent = dec("1500.75");
    day.SaveBillDate();
    const auto r = row(QStringLiteral("SELECT * FROM Bill_Date WHERE Bd_Slno = 1"));
    for (const char* col : {"bd_rent", "bd_ebed", "bd_tax", "bd_rest", "bd_serv", "bd_liquor", "bd_phone", "bd_misc",
                            "bd_laundry", "bd_vpo", "bd_trans", "bd_bal", "bd_adv", "bd_refund", "bd_total", "bd_dlytotal"})
        EXPECT_EQ(r.value(QLatin1String(col)), QStringLiteral("0")) << col;
    EXPECT_EQ(r.value(QStringLiteral("bd_date")), QStringLiteral("2026-08-15"));
    EXPECT_EQ(r.value(QStringLiteral("bd_host")), QStringLiteral("FRONTDESK"));
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Bd_Rent FROM Bill_Date WHERE Bd_Slno = 2")).toLongLong(), 15007500);
    // Only the earlier bill-type edit is logged; the two days added none.
    EXPECT_EQ(count(QStringLiteral("Activity_Trn")), 1);  // "Add Bill Date" is not kept
    CurrentUser().TrackUserActions = false;
}
