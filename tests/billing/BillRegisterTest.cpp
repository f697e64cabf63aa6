// The sales and purchase bill registers: the list of a date range and its
// total, the status switch, and the reprint "PrhBill.txt" (golden files);
// then the register windows as a clerk uses them.

#include "AmountInWords.h"
#include "BillRegister.h"
#include "BillingModule.h"
#include "CompanyLeftBroken.h"
#include "FrmBillPreview.h"
#include "FrmViewReport.h"
#include "GoldenFile.h"
#include "Letterhead.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "RelayFixture.h"
#include "ScreenDriver.h"
#include "ScreenRegistry.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QApplication>
#include <QRadioButton>
#include <QTableView>

using namespace kovra;

namespace {

// Dereferences the parse result without a check, so every literal passed here must be a
// well-formed number.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Positional aggregate: tests such as Sale{2, "A", "10", ..., "1000", "Y", "0", "0", "DESK2"} fill
// the fields in declaration order, so reordering them silently changes every bill below.
struct Sale {
    int refNo;
    const char* series;
    const char* billNo;
    QDate date;
    const char* client;
    const char* net;
    // "Y" lists as marked and "N" as unmarked (TheListOfARange, rows 0 and 1).
    const char* status = "N";
    const char* freight = "0";
    const char* cash = "0";
    const char* host = "DESK1";
    // Item lines written by add(Sale); one filler row is always added on top of them.
    int lines = 1;
};

// Positional like Sale: Buy{2, "P-2", May, "RAVI STORES", "575", "75", "1500", 2} is net 575,
// unloading 75, down payment 1500, two lines.
struct Buy {
    int refNo;
    const char* billNo;
    QDate date;
    const char* client;
    const char* net;
    const char* unloading = "0";
    const char* downPayment = "0";
    // Two lines by default, grossing 1000 and 2000.
    int lines = 2;
};

// Company database with the test letterhead, one client and a financial year; each test writes its
// own bills.
class BillRegister : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        CompanyDbTest::SetUp();
        // Stops before any database work when the base setup failed or skipped the test.
        if (HasFatalFailure() || IsSkipped())
            return;
        test::useTestLetterhead();
        // year() lists between these two dates, so a bill dated 31/03/2026 falls outside the range
        // and is not listed.
        FinYearFrom = QDate(2026, 4, 1);
        FinYearTo = QDate(2027, 3, 31);
        // The one client every bill row below points at through account code 20300001; the
        // purchase list shows it in column 9.
        Cn().exec(QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_Add1, Cl_Add2, Cl_City, Cl_District, "
                                 "Cl_Type) VALUES ('20300001', 'RAVI STORES', 'DOOR 12', 'MAIN ROAD', 'CHALAKUDY', "
                                 "'THRISSUR', 'N')"));
    }
    void TearDown() override
    {
        // Removes a viewer left by an Enter on a register grid; when none was opened, this deletes
        // a null pointer, which does nothing.
        delete FrmViewReport::current();
        CompanyDbTest::TearDown();
    }

    // A bill with `lines` lines: "ITEM n", rate 12.50 x n, quantity n, gross their product.
    void add(const Sale& s)
    {
        test::companyLeftBroken("the register's bills are written as rows of its own figures, without lines or postings");
        // Gross and net both take s.net; expenses 15.5 and commission 4.25 are the same on every
        // bill, and credit is 0.
        Cn().exec(QStringLiteral("INSERT INTO Sls_Trn (St_Refno, St_Fs, St_InvNo, St_ClAcCd, St_Date, St_ClientName, "
                                 "St_Gross, St_Exp, St_ComAmt, St_NetAmt, St_FrightChar, St_Cash, St_Credit, St_P_Flag, "
                                 "St_HostName) VALUES (?, ?, ?, '20300001', ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                  {s.refNo, QString::fromLatin1(s.series), QString::fromLatin1(s.billNo), s.date,
                   QString::fromLatin1(s.client), dec(s.net).toDb(), dec("15.5").toDb(), dec("4.25").toDb(),
                   dec(s.net).toDb(), dec(s.freight).toDb(), dec(s.cash).toDb(), QString::fromLatin1(s.status),
                   QString::fromLatin1(s.host)});
        // Line i gets rate 12.5 × i, quantity i and gross 12.5 × i², so six lines gross 12.5 + 50
        // + 112.5 + 200 + 312.5 + 450 = 1137.5. The index refNo × 100 + i keeps clear of the
        // filler's refNo × 100 + 99 while lines stay below 99.
        for (int i = 1; i <= s.lines; ++i)
            Cn().exec(QStringLiteral("INSERT INTO Sls_Sub (ss_index, Ss_Refno, Ss_InvNo, Ss_ItCd, Ss_SlNo, Ss_ItName, "
                                     "Ss_Rate, Ss_Qty, Ss_Gross) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {s.refNo * 100 + i, s.refNo, QString::fromLatin1(s.billNo), i, i,
                       QStringLiteral("ITEM %1 OF BILL %2").arg(i).arg(s.refNo), (dec("12.5") * Decimal(i)).toDb(),
                       Decimal(i).toDb(), (dec("12.5") * Decimal(i * i)).toDb()});
        // A filler row of the printed form never reaches a reprint.
        Cn().exec(QStringLiteral("INSERT INTO Sls_Sub (ss_index, Ss_Refno) VALUES (?, ?)"), {s.refNo * 100 + 99, s.refNo});
    }
    // Series 'F' and a gross of 2000 are the same on every purchase, whatever its lines; unloading
    // and down payment go to their own columns.
    void add(const Buy& b)
    {
        test::companyLeftBroken("the register's bills are written as rows of its own figures, without lines or postings");
        Cn().exec(QStringLiteral("INSERT INTO Prh_Trn (Prh_refno, Prh_Fs, Prh_Inv_No, Prh_ClAcCd, Prh_date, "
                                 "Prh_ClientName, Prh_Gross, Prh_UnLdCh, Prh_Cash, Prh_NetAmt) "
                                 "VALUES (?, 'F', ?, '20300001', ?, ?, ?, ?, ?, ?)"),
                  {b.refNo, QString::fromLatin1(b.billNo), b.date, QString::fromLatin1(b.client), dec("2000").toDb(),
                   dec(b.unloading).toDb(), dec(b.downPayment).toDb(), dec(b.net).toDb()});
        // Line i is rate 1000, quantity i, gross 1000 × i. Its name carries the bill's reference
        // so a reprint shows which bill its lines came from.
        for (int i = 1; i <= b.lines; ++i)
            Cn().exec(QStringLiteral("INSERT INTO Prh_Sub (Prs_Refno, Prs_Inv_No, Prs_SlNo, Prs_ItName, Prs_Rate, "
                                     "Prs_qty, Prs_Gross) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {b.refNo, QString::fromLatin1(b.billNo), i, QStringLiteral("GOODS %1 OF BILL %2").arg(i).arg(b.refNo),
                       dec("1000").toDb(), Decimal(i).toDb(), (dec("1000") * Decimal(i)).toDb()});
    }

    // Text of one column across every listed row, top to bottom.
    static QStringList column(const BillRegisterList& l, int col)
    {
        QStringList out;
        for (int r = 0; r < l.rowCount(); ++r)
            out << l.cell(r, col);
        return out;
    }
    // The whole financial year; byBillNo false lists by customer instead, which TheListOfARange
    // shows as newest first.
    BillRegisterList year(BillRegisterKind kind, bool byBillNo = true)
    {
        return DisplaySales(Cn(), kind, FinYearFrom, FinYearTo, byBillNo);
    }
    // The reprint of listed row `row`, as bytes.
    QByteArray reprint(const BillRegisterList& l, int row)
    {
        // writeBillReprint returns the path it wrote; its bytes are what the golden files are
        // compared with.
        return test::readFileBytes(writeBillReprint(Cn(), l, row));
    }
};

// The date most bills carry; addDays moves a bill onto a later day.
const QDate May(2026, 5, 10);

TEST_F(BillRegister, TheListOfARange)
{
    // No bills: nothing listed, a total of 0.00.
    EXPECT_EQ(year(BillRegisterKind::Sales).rowCount(), 0);
    // An empty list still totals to "0.00", not to an empty string.
    EXPECT_EQ(year(BillRegisterKind::Sales).totalText(), u"0.00");
    EXPECT_EQ(year(BillRegisterKind::Purchase).totalText(), u"0.00");

    add(Sale{1, "B", "9", May, "RAVI STORES", "100.50"});
    add(Sale{2, "A", "10", May.addDays(1), "ANU TRADERS", "1000", "Y", "0", "0", "DESK2"});
    add(Sale{3, "S", "2", May.addDays(2), "ZEN MART", "0.25"});
    // Dated one day before FinYearFrom, so it is never listed and never counted.
    add(Sale{4, "B", "11", QDate(2026, 3, 31), "BEFORE THE YEAR", "7"});
    const BillRegisterList byNo = year(BillRegisterKind::Sales);
    // Every series and workstation, numbers as text: "10" before "9".
    EXPECT_EQ(column(byNo, 1), (QStringList{"10", "2", "9"}));
    // Column 0 counts rows from 1; the reference numbers in this order run 2, 3, 1.
    EXPECT_EQ(column(byNo, 0), (QStringList{"1", "2", "3"}));
    // 1000 + 0.25 + 100.50 = 1100.75; the 7.00 of the bill before the year is not in it.
    EXPECT_EQ(byNo.totalText(), u"1,100.75");
    // Row 0 is bill 10, dated May + 1 and shown as dd/MM/yyyy.
    EXPECT_EQ(byNo.cell(0, 3), u"11/05/2026");
    EXPECT_EQ(byNo.cell(0, 7), u"1,000.00");
    // Column 8 of row 0 holds 2, the reference number of bill 10.
    EXPECT_EQ(byNo.cell(0, 8), u"2");
    EXPECT_EQ(byNo.cell(0, 12), u"Y");
    EXPECT_TRUE(byNo.marked(0));
    EXPECT_FALSE(byNo.marked(1));
    // By customer: newest first.
    EXPECT_EQ(column(year(BillRegisterKind::Sales, false), 2), (QStringList{"ZEN MART", "ANU TRADERS", "RAVI STORES"}));

    add(Buy{1, "P-7", May, "RAVI STORES", "1500.75"});
    const BillRegisterList buys = year(BillRegisterKind::Purchase);
    ASSERT_EQ(buys.rowCount(), 1);
    EXPECT_EQ(buys.cell(0, 9), u"20300001");
    EXPECT_EQ(buys.totalText(), u"1,500.75");
    // A purchase row is unmarked; add(Buy) writes no status.
    EXPECT_FALSE(buys.marked(0));
}

TEST_F(BillRegister, StatusSwitch)
{
    // Only "N" moves to "Y"; "Y", an empty status and an unknown "X" all move to "N".
    const std::pair<const char*, const char*> cases[] = {{"", "N"}, {"Y", "N"}, {"N", "Y"}, {"X", "N"}};
    for (const auto& [from, to] : cases)
        EXPECT_EQ(nextBillStatus(QString::fromLatin1(from)), QString::fromLatin1(to)) << from;
    add(Sale{1, "B", "1", May, "RAVI STORES", "10"});
    add(Sale{2, "A", "1", May, "RAVI STORES", "10"});
    // Keyed by reference number: bill 2 changes while bill 1, which has the same bill number "1"
    // in another series, keeps "N".
    setSalesBillStatus(Cn(), 2, QStringLiteral("Y"));
    // queryRows joins each row's columns with "|".
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_Refno, St_P_Flag FROM Sls_Trn ORDER BY St_Refno")),
              (QStringList{"1|N", "2|Y"}));
}

TEST_F(BillRegister, SalesReprints)
{
    struct Case {
        Sale sale;
        const char* golden;
    };
    // Bill numbers 21, 22 and 23 sort as text in the same order as these cases, so listed row n
    // pairs with cases[n].
    const Case cases[] = {
        {Sale{1, "B", "21", May, "RAVI STORES", "3062.5", "N", "250", "500", "DESK1", 6}, "reprint_sales_six_lines.txt"},
        {Sale{2, "B", "22", May, "RAVI STORES", "12.5", "N", "0", "0", "DESK1", 1}, "reprint_sales_one_line.txt"},
        {Sale{3, "A", "23", May, "RAVI STORES", "123456.78", "N", "0", "0", "DESK1", 2}, "reprint_sales_lakh.txt"},
    };
    for (const Case& c : cases)
        add(c.sale);
    const BillRegisterList l = year(BillRegisterKind::Sales);
    for (int row = 0; row < 3; ++row)
        test::expectGoldenBytes(reprint(l, row), QString::fromLatin1(cases[row].golden));
    // The reprint leaves the report file and width set for the viewer.
    EXPECT_EQ(RptFile, reprintPath());
    EXPECT_EQ(RptWidth, 79);

    // The lakh bill is reprinted last, so the reprint path holds its text.
    const QStringList lakh = readPrintLines(reprintPath());
    // Too long for its eight columns: printed whole, without its commas.
    const QString total = lakh.filter(QStringLiteral("TOTAL")).filter(QStringLiteral("123456.78")).value(0);
    EXPECT_TRUE(total.endsWith(PrnExpanded + QStringLiteral("123456.78") + PrnNormal)) << total.toStdString();
    // The figure in words sits on the line that starts with "Rupees".
    EXPECT_TRUE(lakh.filter(QStringLiteral("Rupees  ")).value(0).contains(AmountInWords(dec("123456.78"))));
}

// A sales bill as a save stores it: two of 105.00 at 5 % (gross 200.00,
// tax 10.00), cess 0.10, coolie 5.00, freight 12.40, discount 2.50: 225.00
// exact, net 225. Its reprint, read back, adds up to its TOTAL: the lines'
// gross and every figure printed under them, the discount taken off.
TEST_F(BillRegister, ASalesReprintAddsUpToItsTotal)
{
    // 200 + 10 + 0.10 + 5 + 12.40 − 2.50 = 225.00 exactly; with 2.80 off, the bill comes to
    // 224.70, so a net of 225 needs a round-off.
    const std::pair<const char*, const char*> bills[] = {{"2.50", "225"}, {"2.80", "225"}};  // round-off 0 and 0.30
    test::companyLeftBroken("the register's bills are written as rows of its own figures, without postings");
    int ref = 0;
    for (const auto& [discount, net] : bills) {
        ++ref;
        // Values bind in column order: gross, tax, cess, coolie (St_Emp1Wages), discount, net,
        // then freight; expenses and commission are 0.
        Cn().exec(QStringLiteral("INSERT INTO Sls_Trn (St_Refno, St_Fs, St_InvNo, St_ClAcCd, St_Date, St_ClientName, "
                                 "St_Gross, St_TaxAmt, St_Cess, St_Emp1Wages, St_Disc, St_Exp, St_ComAmt, St_NetAmt, "
                                 "St_FrightChar, St_Cash, St_Credit, St_P_Flag, St_HostName) "
                                 "VALUES (?, 'B', ?, '20300001', ?, 'RAVI STORES', ?, ?, ?, ?, ?, 0, 0, ?, ?, 0, 0, 'N', 'DESK1')"),
                  {ref, QString::number(ref), May, dec("200").toDb(), dec("10").toDb(), dec("0.10").toDb(), dec("5").toDb(),
                   dec(discount).toDb(), dec(net).toDb(), dec("12.40").toDb()});
        // One line, SOAP: 2 at 105 grossing 200 with tax 10.
        Cn().exec(QStringLiteral("INSERT INTO Sls_Sub (ss_index, Ss_Refno, Ss_InvNo, Ss_ItCd, Ss_SlNo, Ss_ItName, Ss_Rate, "
                                 "Ss_Qty, Ss_Gross, Ss_Tax) VALUES (?, ?, ?, 1, 1, 'SOAP', ?, ?, ?, ?)"),
                  {ref * 100, ref, QString::number(ref), dec("105").toDb(), Decimal(2).toDb(), dec("200").toDb(),
                   dec("10").toDb()});
    }
    const BillRegisterList l = year(BillRegisterKind::Sales);
    ASSERT_EQ(l.rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        reprint(l, row);
        const QStringList lines = readPrintLines(reprintPath());
        Decimal sum, total;
        QStringList captions;
        bool underHeads = false;  // past the rule under the column heads
        for (const QString& line : lines) {
            const QString t = line.trimmed();
            // A rule starts with "---"; lines after the first one are under the column heads.
            if (t.startsWith(QStringLiteral("---"))) {
                underHeads = true;
                continue;
            }
            // Item lines start with a digit and come before the first caption; their gross is read
            // from character 64 onward.
            if (underHeads && captions.isEmpty() && !t.isEmpty() && t[0].isDigit()) {
                sum += Decimal::leadingNumber(line.mid(64).trimmed());  // the Gross column
                continue;
            }
            // A caption's figure is read from character 40 onward and added as printed, sign
            // included.
            for (const char* c : {"FRIGHT ADVANCE", "EXPENSES", "COMMISSION", "TAX", "CESS", "COOLIE", "DISCOUNT", "ROUND OFF"})
                if (t.startsWith(QLatin1String(c))) {
                    captions << QString::fromLatin1(c);
                    sum += Decimal::leadingNumber(line.mid(40).trimmed());
                }
            // The bill's TOTAL, not TOTAL WEIGHT; the expanded-print codes around the figure are
            // stripped before reading it.
            if (t.startsWith(QStringLiteral("TOTAL")) && !t.startsWith(QStringLiteral("TOTAL WEIGHT")))
                total = Decimal::leadingNumber(t.mid(5).remove(PrnExpanded).remove(PrnNormal).trimmed());
        }
        SCOPED_TRACE(lines.join(u'\n').toStdString());
        EXPECT_EQ(total, dec(bills[row].second));
        EXPECT_EQ(sum, total) << captions.join(u',').toStdString();
        EXPECT_TRUE(captions.contains(QStringLiteral("TAX")) && captions.contains(QStringLiteral("CESS")) &&
                    captions.contains(QStringLiteral("COOLIE")) && captions.contains(QStringLiteral("DISCOUNT")));
        // Only the second bill, at 224.70 exact, prints a ROUND OFF line.
        EXPECT_EQ(captions.contains(QStringLiteral("ROUND OFF")), row == 1);
    }
}

// A line's quantity keeps its third decimal on a reprint, sales and
// purchase alike, and the total weight is their sum as printed (2.555 and
// 0.007 printed 2.55 and 0.00 under a weight of 3.56).
TEST_F(BillRegister, AReprintsQuantitiesKeepTheirThirdDecimal)
{
    add(Sale{1, "B", "1", May, "RAVI STORES", "300"});
    add(Buy{1, "P-1", May, "RAVI STORES", "2000"});
    Cn().exec(QStringLiteral("UPDATE Sls_Sub SET Ss_Qty = ? WHERE ss_index = 101"), {dec("2.555").toDb()});
    Cn().exec(QStringLiteral("INSERT INTO Sls_Sub (ss_index, Ss_Refno, Ss_InvNo, Ss_ItCd, Ss_SlNo, Ss_ItName, Ss_Rate, "
                             "Ss_Qty, Ss_Gross) VALUES (102, 1, '1', 2, 2, 'OIL', ?, ?, ?)"),
              {dec("99.99").toDb(), dec("0.007").toDb(), dec("0.61").toDb()});
    // The purchase lines get the same two quantities, so both kinds are checked alike.
    Cn().exec(QStringLiteral("UPDATE Prh_Sub SET Prs_qty = ? WHERE Prs_SlNo = 1"), {dec("2.555").toDb()});
    Cn().exec(QStringLiteral("UPDATE Prh_Sub SET Prs_qty = ? WHERE Prs_SlNo = 2"), {dec("0.007").toDb()});
    for (BillRegisterKind kind : {BillRegisterKind::Sales, BillRegisterKind::Purchase}) {
        const BillRegisterList l = year(kind);
        ASSERT_EQ(l.rowCount(), 1);
        reprint(l, 0);
        const QStringList lines = readPrintLines(reprintPath());
        SCOPED_TRACE(lines.join(u'\n').toStdString());
        QStringList quantities;
        for (const QString& line : lines) {
            const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
            // A line row starts with its serial 1 or 2 and has at least four words; the quantity
            // is the second word from the end.
            if (words.size() >= 4 && (words.value(0) == u"1" || words.value(0) == u"2"))
                quantities << words[words.size() - 2];
        }
        EXPECT_EQ(quantities, (QStringList{QStringLiteral("2.555"), QStringLiteral("0.007")}));
        // 2.555 + 0.007 = 2.562, the third word of the TOTAL WEIGHT line.
        EXPECT_EQ(lines.filter(QStringLiteral("TOTAL WEIGHT")).value(0).split(u' ', Qt::SkipEmptyParts).value(2),
                  QStringLiteral("2.562"));
    }
}

// A purchase reprint adds up on paper to its BALANCE AMOUNT (the bill's
// net): the TOTAL AMOUNT (the lines' gross) with the tax, cess, addition and
// discount the bill has, less its unloading charge; the down payment stands
// apart. The tax of 5,54,238.86 was missing between 1,10,84,624.48 and a
// balance of 1,16,38,863.34.
TEST_F(BillRegister, APurchaseReprintAddsUpToItsBalance)
{
    // Net 11638863.34, unloading 75 and down payment 1500; the update below sets the other
    // figures.
    add(Buy{1, "P-1", May, "RAVI STORES", "11638863.34", "75", "1500"});
    // 11084624.48 + 554238.86 + 5542.38 − 20 − 5447.38 − 75 = 11638863.34: the sum meets the
    // balance only when the discount is read as a minus figure.
    Cn().exec(QStringLiteral("UPDATE Prh_Trn SET Prh_Gross = ?, prh_taxamt = ?, Prh_cess = ?, Prh_OthAdd = ?, Prh_Disc = ? "
                             "WHERE Prh_refno = 1"),
              {dec("11084624.48").toDb(), dec("554238.86").toDb(), dec("5542.38").toDb(), dec("-20").toDb(),
               dec("5447.38").toDb()});
    const BillRegisterList l = year(BillRegisterKind::Purchase);
    ASSERT_EQ(l.rowCount(), 1);
    reprint(l, 0);
    const QStringList lines = readPrintLines(reprintPath());
    SCOPED_TRACE(lines.join(u'\n').toStdString());
    Decimal sum, balance;
    QStringList captions;
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        // The line's last word with its commas removed, so grouping such as 1,10,84,624.48 reads
        // as one number.
        const auto figure = [&] { return Decimal::leadingNumber(RemoveCommas(t.split(u' ', Qt::SkipEmptyParts).last())); };
        if (t.startsWith(u"BALANCE AMOUNT")) {
            // "BALANCE AMOUNT" is 14 characters; the rest is the figure inside its print codes.
            balance = Decimal::leadingNumber(RemoveCommas(t.mid(14).remove(PrnExpanded).remove(PrnNormal).trimmed()));
            continue;
        }
        for (const char* c : {"TOTAL AMOUNT", "TAX", "CESS", "ADD/DED", "DISCOUNT"})
            if (t.startsWith(QLatin1String(c))) {
                captions << QString::fromLatin1(c);
                sum += figure();
            }
        // Unloading is the one caption that is taken off.
        if (t.startsWith(u"UNLOADING CHARGE"))
            sum -= figure();
    }
    EXPECT_EQ(balance.toString(), QStringLiteral("11638863.34"));
    EXPECT_EQ(sum.toString(), balance.toString()) << captions.join(u',').toStdString();
    // The down payment is printed but left out of the sum.
    EXPECT_TRUE(lines.filter(QStringLiteral("DOWN PAYMENT")).value(0).endsWith(QStringLiteral("1,500.00")));
}

TEST_F(BillRegister, ReprintTakesTheChosenBillsLinesOnly)
{
    // Both sales bills have bill number 5, in different series, and both purchases are P-9, so
    // only the reference number tells their lines apart.
    add(Sale{1, "A", "5", May, "RAVI STORES", "12.5", "N", "0", "0", "DESK1", 1});
    add(Sale{2, "B", "5", May, "RAVI STORES", "37.5", "N", "0", "0", "DESK1", 2});
    add(Buy{1, "P-9", May, "RAVI STORES", "1000", "0", "0", 1});
    add(Buy{2, "P-9", May, "RAVI STORES", "3000", "0", "0", 2});
    for (BillRegisterKind kind : {BillRegisterKind::Sales, BillRegisterKind::Purchase}) {
        const BillRegisterList l = year(kind);
        ASSERT_EQ(l.rowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            const QString text = QString::fromLatin1(reprint(l, row));
            // References are 1 and 2, so 3 − ref is the other bill of the same kind.
            const int ref = l.rows[size_t(row)].refNo;
            EXPECT_TRUE(text.contains(QStringLiteral("OF BILL %1").arg(ref)));
            EXPECT_FALSE(text.contains(QStringLiteral("OF BILL %1").arg(3 - ref)));
        }
    }
}

TEST_F(BillRegister, PurchaseReprints)
{
    add(Buy{1, "P-1", May, "RAVI STORES", "2000"});
    // Rows list P-1 then P-2, so row 1 is this bill with its down payment.
    add(Buy{2, "P-2", May, "RAVI STORES", "575", "75", "1500", 2});
    const BillRegisterList l = year(BillRegisterKind::Purchase);
    test::expectGoldenBytes(reprint(l, 0), QStringLiteral("reprint_purchase_plain.txt"));
    test::expectGoldenBytes(reprint(l, 1), QStringLiteral("reprint_purchase_down_payment.txt"));
    // Row 1 was reprinted last, so the reprint path holds the down-payment bill.
    const QStringList lines = readPrintLines(reprintPath());
    EXPECT_TRUE(lines.filter(QStringLiteral("DOWN PAYMENT")).value(0).endsWith(QStringLiteral("1,500.00")));
}

// ---------------- the windows ----------------

class BillRegisterScreen : public BillRegister {
protected:
    void SetUp() override
    {
        BillRegister::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // Registers the billing windows so ScreenRegistry::create can build them by name.
        billing::registerScreens();
    }
    // Builds a window by name, shows it and makes it the active window so the key clicks below
    // reach it.
    std::unique_ptr<QWidget> open(const char* name)
    {
        std::unique_ptr<QWidget> w(ScreenRegistry::create(QString::fromLatin1(name)));
        EXPECT_TRUE(w);
        w->show();
        QApplication::setActiveWindow(w.get());
        return w;
    }
    // Both register windows name their grid "MsfSales".
    static QTableView* grid(QWidget* w) { return w->findChild<QTableView*>(QStringLiteral("MsfSales")); }
    // Rows and columns count from 0 here, as in the model.
    static QString cell(QWidget* w, int row, int col) { return grid(w)->model()->index(row, col).data().toString(); }
};

TEST_F(BillRegisterScreen, ListSwitchAndReprintOfSales)
{
    add(Sale{1, "B", "9", May, "RAVI STORES", "100"});
    // An empty status; bill "10" sorts first, so this bill is grid row 0.
    add(Sale{2, "A", "10", May, "ANU TRADERS", "50", ""});
    auto w = open("frmBillPreviewSalesBill");
    test::ScreenDriver s(w.get());
    EXPECT_EQ(w->windowTitle(), u"SALES BILL PREVIEW");
    // The dates open on the financial year set in SetUp.
    EXPECT_EQ(s.box("MedFromDate")->text(), u"01/04/2026");
    EXPECT_EQ(s.box("MedToDate")->text(), u"31/03/2027");
    EXPECT_TRUE(s.get<QRadioButton>("OptBillNo")->isChecked());
    EXPECT_EQ(grid(w.get())->model()->rowCount(), 0) << "empty until a list is asked for";

    // An invalid end date does nothing; a valid one lists.
    s.type("MedToDate", QStringLiteral("31/13/2027"));
    s.enter("MedToDate");
    EXPECT_EQ(grid(w.get())->model()->rowCount(), 0);
    s.type("MedToDate", QStringLiteral("31/03/2027"));
    s.enter("MedToDate");
    ASSERT_EQ(grid(w.get())->model()->rowCount(), 2);
    // 100 + 50 over both listed bills.
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"150.00");
    EXPECT_EQ(s.focus(), grid(w.get()));
    EXPECT_EQ(cell(w.get(), 0, 1), u"10");

    // Each double click switches the status and stores it at once.
    const QModelIndex status = grid(w.get())->model()->index(0, 12);
    grid(w.get())->setCurrentIndex(status);
    // The first double click turns the empty status into "N" (as nextBillStatus does), then "Y",
    // then "N" again.
    for (const char* expected : {"N", "Y", "N"}) {
        emit grid(w.get())->doubleClicked(status);
        EXPECT_EQ(cell(w.get(), 0, 12), QString::fromLatin1(expected));
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_P_Flag FROM Sls_Trn WHERE St_Refno = 2")),
                  QStringList{QString::fromLatin1(expected)});
    }

    // Enter on a row, in any column, reprints its bill in the viewer.
    grid(w.get())->setCurrentIndex(grid(w.get())->model()->index(1, 4));
    QTest::keyClick(grid(w.get()), Qt::Key_Return);
    ASSERT_TRUE(FrmViewReport::current());
    EXPECT_EQ(RptFile, reprintPath());
    EXPECT_TRUE(readPrintLines(RptFile).join(u'\n').contains(QStringLiteral(" Bill No :  9")));

    // A range without bills empties the grid and shows 0.00.
    s.type("MedFromDate", QStringLiteral("01/01/2030"));
    s.enter("MedFromDate");
    EXPECT_EQ(grid(w.get())->model()->rowCount(), 0);
    s.type("MedToDate", QStringLiteral("31/01/2030"));
    s.enter("MedToDate");
    EXPECT_EQ(grid(w.get())->model()->rowCount(), 0);
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"0.00");
}

TEST_F(BillRegisterScreen, PurchaseRegisterListsAndReprints)
{
    add(Buy{1, "P-2", May, "RAVI STORES", "1000"});
    // ANU TRADERS' bill is three days newer, so the customer order below lists it first.
    add(Buy{2, "P-1", May.addDays(3), "ANU TRADERS", "250.5"});
    auto w = open("frmBillPreviewPurchaseBill");
    test::ScreenDriver s(w.get());
    EXPECT_EQ(w->windowTitle(), u"PURCHASE BILL PREVIEW");
    s.get<QRadioButton>("OptGuest")->setChecked(true);
    s.enter("MedToDate");
    ASSERT_EQ(grid(w.get())->model()->rowCount(), 2);
    EXPECT_EQ(cell(w.get(), 0, 2), u"ANU TRADERS");
    EXPECT_EQ(grid(w.get())->model()->headerData(5, Qt::Horizontal).toString(), u"Unloading Ch.");
    // 1000 + 250.50 over both purchases.
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"1,250.50");
    // No status to switch here.
    emit grid(w.get())->doubleClicked(grid(w.get())->model()->index(0, 1));
    // The purchase status column stays empty, as add(Buy) left it.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Prh_P_Flag FROM Prh_Trn WHERE Prh_refno = 2")), QStringList{""});
    // Reprints grid row 0, bill 2, whose lines read "OF BILL 2".
    QTest::keyClick(grid(w.get()), Qt::Key_Return);
    ASSERT_TRUE(FrmViewReport::current());
    EXPECT_TRUE(readPrintLines(RptFile).join(u'\n').contains(QStringLiteral("GOODS 1 OF BILL 2")));
    // Esc on the grid closes the window.
    QTest::keyClick(grid(w.get()), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace

namespace {
using BillRegisterThroughRelay = test::ThroughRelay<BillRegisterScreen>;
}  // namespace

// The line to the server goes silent after a status switch reached it: the
// clerk is told the change may or may not be stored, and the grid shows no
// status it does not know ("?", never the "Y" the bill no longer holds).
// Once the server answers again, the next double click shows the status as
// stored and switches nothing; the one after switches from there.
TEST_F(BillRegisterThroughRelay, AStatusSwitchWithoutAnAnswerShowsWhatIsStoredOnceTheServerAnswers)
{
    // Reopens the connection with answerWait set to 2, so the silence below is waited out under
    // that setting.
    Cn().close();
    settings.answerWait = 2;
    Cn().open(settings, company);
    // Stored as "Y", so the first switch sends "N".
    add(Sale{1, "B", "9", May, "RAVI STORES", "100", "Y"});
    auto w = open("frmBillPreviewSalesBill");
    test::ScreenDriver s(w.get());
    s.enter("MedToDate");
    ASSERT_EQ(grid(w.get())->model()->rowCount(), 1);
    const QModelIndex status = grid(w.get())->model()->index(0, 12);
    grid(w.get())->setCurrentIndex(status);
    ASSERT_EQ(cell(w.get(), 0, 12), u"Y");
    const auto stored = [] { return test::queryRows(QStringLiteral("SELECT St_P_Flag FROM Sls_Trn WHERE St_Refno = 1")); };

    relay->silentAtNext("UPDATE Sls_Trn");  // the switch itself, passed on and then unanswered
    home->prompt().messages.clear();
    emit grid(w.get())->doubleClicked(status);
    // Exactly one message is shown to the clerk for the unanswered switch.
    ASSERT_EQ(home->prompt().messages.size(), 1u);
    EXPECT_TRUE(home->prompt().lastText().contains(QStringLiteral("may or may not"))) << home->prompt().lastText().toStdString();
    // The relay passed the update on before going silent, so the database already holds "N".
    EXPECT_EQ(stored(), QStringList{QStringLiteral("N")}) << "stored before the line went silent";
    EXPECT_EQ(cell(w.get(), 0, 12), u"?");

    home->prompt().messages.clear();
    // With the outcome unknown, this click reads the stored status back instead of switching it.
    emit grid(w.get())->doubleClicked(status);
    EXPECT_EQ(cell(w.get(), 0, 12), u"N") << "as stored";
    EXPECT_EQ(stored(), QStringList{QStringLiteral("N")}) << "nothing switched";
    EXPECT_TRUE(home->prompt().messages.empty()) << home->prompt().texts().join(u'|').toStdString();

    // Only now a switch goes ahead, from the stored "N" to "Y".
    emit grid(w.get())->doubleClicked(status);
    EXPECT_EQ(cell(w.get(), 0, 12), u"Y");
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Y")});
}
