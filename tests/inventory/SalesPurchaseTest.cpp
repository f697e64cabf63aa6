// The sales and purchase comparison and summary against golden files.

#include "CompanyLeftBroken.h"
#include "Database.h"
#include "InventoryFixture.h"
#include "PrintFile.h"
#include "SalesPurchaseComparison.h"
#include "SalesPurchaseSummary.h"
#include "Schema.h"
#include "TextFormat.h"
#include "TextReport.h"

using namespace kovra;

namespace {

const QDate kFrom(2025, 4, 1);
const QDate kTo(2025, 4, 30);

QDate april(int day) { return QDate(2025, 4, day); }
using test::money;

class SalesPurchaseTest : public test::LetterheadTest {
protected:
    static void purchase(int ref, QDate date, const char* veh, const char* client, const char* party, const char* net)
    {
        test::companyLeftBroken("bills and lines written as rows of the report's own figures");
        Cn().exec(QStringLiteral("INSERT INTO Prh_Trn (Prh_refno, Prh_Fs, Prh_date, Prh_VehNo, Prh_ClAcCd, "
                                 "Prh_ClientName, Prh_NetAmt) VALUES (?, 'F', ?, ?, ?, ?, ?)"),
                  {ref, date, QString::fromLatin1(veh), QString::fromLatin1(client), QString::fromLatin1(party),
                   money(net)});
    }
    static void sale(int ref, QDate date, const char* veh, const char* client, const char* party, const char* net)
    {
        test::companyLeftBroken("bills and lines written as rows of the report's own figures");
        Cn().exec(QStringLiteral("INSERT INTO Sls_Trn (St_Refno, St_Fs, St_InvNo, St_Date, St_VehNo, St_ClAcCd, "
                                 "St_ClientName, St_NetAmt) VALUES (?, 'A', ?, ?, ?, ?, ?, ?)"),
                  {ref, QString::number(ref), date, QString::fromLatin1(veh), QString::fromLatin1(client),
                   QString::fromLatin1(party), money(net)});
    }
    static void purchaseLine(int ref, int slNo, QDate date, const char* client, const char* item, const char* qty)
    {
        test::companyLeftBroken("bills and lines written as rows of the report's own figures");
        Cn().exec(QStringLiteral("INSERT INTO Prh_Sub (Prs_Refno, Prs_SlNo, Prs_Fs, Prs_Date, Prs_ClAcCd, Prs_ItName, "
                                 "Prs_qty) VALUES (?, ?, 'F', ?, ?, ?, ?)"),
                  {ref, slNo, date, QString::fromLatin1(client), QString::fromLatin1(item), money(qty)});
    }
    static void saleLine(int ref, int slNo, QDate date, const char* client, const char* item, const char* qty)
    {
        test::companyLeftBroken("bills and lines written as rows of the report's own figures");
        static int index = 0;
        Cn().exec(QStringLiteral("INSERT INTO Sls_Sub (ss_index, Ss_Refno, Ss_SlNo, Ss_Fs, Ss_Date, Ss_ClAcCd, "
                                 "Ss_ItName, Ss_Qty) VALUES (?, ?, ?, 'A', ?, ?, ?, ?)"),
                  {++index, ref, slNo, date, QString::fromLatin1(client), QString::fromLatin1(item), money(qty)});
    }

    // Purchases and sales of a few vehicles, numbers typed in mixed case.
    static void vehicles()
    {
        purchase(1, april(2), "KL07A1", "13200001", "SUPPLIER ONE", "100");
        purchase(2, april(3), "kl07a1  ", "13200004", "SUPPLIER TWO", "200");
        purchase(3, april(10), "KL07A1", "13200001", "SUPPLIER ONE", "300");
        purchase(4, april(5), "KL09Z9", "13200004", "NO SALE", "50");
        purchase(5, april(6), "", "13200003", "NO VEHICLE", "70");
        purchase(6, april(7), "KL05B2", "13200004", "SUPPLIER SIX", "80");
        purchase(7, april(9), "KL07A1", "13200004", "SUPPLIER SEVEN", "10");
        purchase(8, april(9), "KL07A1", "13200004", "SUPPLIER EIGHT", "20");
        purchase(9, april(25), "KL01", "13200003", "LATER", "5");
        purchase(10, QDate(2025, 5, 1), "KL07A1", "13200001", "NEXT MONTH", "999");
        sale(1, april(1), "KL07A1", "13200004", "EARLIEST BUYER", "1000");
        sale(2, april(9), "KL07A1", "13200002", "SECOND CLIENT", "2000");
        sale(3, april(8), "", "13200003", "CASH BUYER", "10");
        sale(4, april(20), "KL05B2", "13200002", "SECOND CLIENT", "500");
        sale(5, april(2), "KL07A1", "13200004", "SAME DAY", "150");
        sale(6, april(2), "KL07A1", "13200004", "SAME DAY LATER", "160");
    }
};

TEST_F(SalesPurchaseTest, ComparisonPairsPurchasesWithSalesOfTheirVehicle)
{
    // No purchase at all: the heading lines alone.
    WriteSalesPurchaseComparison(Cn(), kFrom, kTo);
    EXPECT_TRUE(RptFile.endsWith(QStringLiteral("SlsPRhCp.txt")));
    test::expectReportGolden(RptFile, "comparison_empty.prn");

    vehicles();
    // All parties: every KL07A1 purchase beside the earliest KL07A1 sale,
    // KL09Z9 without a sale left out, no vehicle beside no vehicle, a
    // heading at every change of vehicle.
    WriteSalesPurchaseComparison(Cn(), kFrom, kTo);
    test::expectReportGolden(RptFile, "comparison_all.prn");
    const QString all = readPrintLines(RptFile).join(u'\n');
    EXPECT_EQ(all.count(QStringLiteral("EARLIEST BUYER")), 5);
    EXPECT_FALSE(all.contains(QStringLiteral("NO SALE")));

    struct Case {
        const char* client;
        const char* golden;
    } cases[] = {
        // Purchase side: the sale of the same day and vehicle, the first only.
        {"13200001", "comparison_client_purchases.prn"},
        // Sales side: two purchases of the day beside one sale, a sale without any.
        {"13200002", "comparison_client_sales.prn"},
        // The first purchase without a vehicle: the sales side.
        {"13200003", "comparison_client_no_vehicle.prn"},
        // Neither purchases nor sales: the sales side with zero totals.
        {"13200009", "comparison_client_none.prn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        WriteClientSalesPurchaseComparison(Cn(), kFrom, kTo, QString::fromLatin1(c.client));
        test::expectReportGolden(RptFile, c.golden);
    }
    // The purchase side's totals: every purchase of the client, only the paired sales.
    WriteClientSalesPurchaseComparison(Cn(), kFrom, kTo, QStringLiteral("13200001"));
    const QStringList lines = readPrintLines(RptFile);
    EXPECT_TRUE(lines.contains(QString(21, u' ') + FixWidth(QStringLiteral("400.00"), 15, true) + QString(23, u' ')
                               + FixWidth(QStringLiteral("150.00"), 15, true)));
}

class SalesPurchaseSummaryTest : public SalesPurchaseTest {
protected:
    void SetUp() override
    {
        SalesPurchaseTest::SetUp();
        if (IsSkipped())
            return;
        Cn().exec(QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name) VALUES ('13200001', 'RAVI STORES'), "
                                 "('13200002', 'O''BRIEN & CO'), ('13200003', 'ANU')"));
        // 1 April: two purchase lines and one sales line.
        purchaseLine(1, 2, april(1), "13200001", "SUGAR B", "3");
        purchaseLine(1, 1, april(1), "13200001", "RICE A", "12.5");
        saleLine(10, 1, april(1), "13200002", "RICE A", "2");
        // 3 April: a sales line alone, its item name ending in a blank.
        saleLine(11, 1, april(3), "13200003", "TEA ", "1");
        // 5 April: the third of each, the customer without a client row.
        purchaseLine(2, 1, april(5), "13200003", "OIL C", "5");
        saleLine(12, 1, april(5), "99999999", "SALT D", "4");
        saleLine(13, 1, QDate(2025, 5, 1), "13200001", "NEXT MONTH", "9");
    }
};

TEST_F(SalesPurchaseSummaryTest, PairsLinesByPositionAndDay)
{
    WriteSalesPurchaseSummary(Cn(), kFrom, kTo, QStringLiteral("DESK1"));
    EXPECT_TRUE(RptFile.endsWith(QStringLiteral("SlsPRhSm.txt")));
    test::expectReportGolden(RptFile, "summary_april.prn");
    const QStringList lines = readPrintLines(RptFile);
    // A block for each of the three days and one empty line for every day of the range.
    EXPECT_EQ(lines.filter(QStringLiteral("   ----------")).size(), 3);
    // The quoted name and the sales line beside the first purchase line of 1 April.
    EXPECT_TRUE(lines.contains(QStringLiteral("   1 RAVI STORES              A       12.5    O'BRIEN & CO          A          2")));
    // Serials run over the whole range.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^   4 "))).size(), 1);
}

// Serials print whole past the column's four places: the 10,000th row once
// printed "1000", as did the 1,000th.
TEST_F(SalesPurchaseSummaryTest, SerialsPrintWholePastNineThousandNineHundredNinetyNine)
{
    {
        WriteTransaction tx(Cn());
        for (int i = 1; i <= 10000; ++i)
            purchaseLine(100 + i, 1, april(20), "13200001", "BULK X", "1");
        tx.commit();
    }
    WriteSalesPurchaseSummary(Cn(), kFrom, kTo, QStringLiteral("DESK1"));
    const QStringList lines = readPrintLines(RptFile);
    QList<int> serials;
    for (const QString& l : lines.filter(QRegularExpression(QStringLiteral("^ {0,4}\\d+ +[A-Z]"))))
        serials << l.split(u' ', Qt::SkipEmptyParts).first().toInt();
    // 1 April's two rows, 3 April's one, 5 April's one, 20 April's 10,000: 1 to 10,004 in turn.
    ASSERT_EQ(serials.size(), 10004);
    for (int i = 0; i < serials.size(); ++i)
        ASSERT_EQ(serials[i], i + 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("10000 ") + FixWidth(QStringLiteral("RAVI STORES"), 24) + QStringLiteral(" X")
                               + FixWidth(QStringLiteral("1"), 11, true)));
    // The serial column is as wide as the last serial: every row's supplier
    // stands under "Party Name", the 10,000th as the first (past 9,999 the
    // rest of the line stood a column right of its heading).
    const QString heading = lines.filter(QStringLiteral("Party Name")).value(0);
    const qsizetype nameAt = heading.indexOf(QStringLiteral("Party Name"));
    ASSERT_GT(nameAt, 0);
    int rows = 0;
    for (const QString& l : lines.filter(QStringLiteral("RAVI STORES"))) {
        ++rows;
        ASSERT_EQ(l.indexOf(QStringLiteral("RAVI STORES")), nameAt) << l.toStdString();
    }
    EXPECT_EQ(rows, 10002);
}

// The work rows are the run's record: every column of every row, nulls
// shown as "-", and a run again on the same workstation replaces them.
TEST_F(SalesPurchaseSummaryTest, WorkRowsHoldEveryPairAndLineAlone)
{
    const QString rows = QStringLiteral(
        "SELECT Ts_Host, Ts_LineNo, COALESCE(CAST(Ts_Slno AS VARCHAR(12)), '-'), Ts_PrhRefno, COALESCE(Ts_ClName1, '-'), "
        "COALESCE(Ts_ItmType1, '-'), Ts_ItmKg1, Ts_Date, Ts_SlsRefno, COALESCE(Ts_ClName2, '-'), "
        "COALESCE(Ts_ItmType2, '-'), Ts_ItmKg2 FROM Temp_SlsRpt ORDER BY Ts_Host, Ts_LineNo");
    const QStringList expected{
        // The first purchase line of 1 April beside the first sales line.
        QStringLiteral("DESK1|1|1|1|RAVI STORES|A|125000|2025-04-01|10|O'BRIEN & CO|A|20000"),
        // The second purchase line alone: no sales line of its day at position 2.
        QStringLiteral("DESK1|2|2|1|RAVI STORES|B|30000|2025-04-01|0|-|-|0"),
        // The third of each on 5 April, the customer without a client row.
        QStringLiteral("DESK1|3|3|2|ANU|C|50000|2025-04-05|12||D|40000"),
        // The sales line of 3 April alone, after the purchase rows; its item name ends in a blank.
        QStringLiteral("DESK1|4|-|0|-|-|0|2025-04-03|11| ANU| |10000"),
    };
    WriteSalesPurchaseSummary(Cn(), kFrom, kTo, QStringLiteral("DESK1"));
    EXPECT_EQ(test::queryRows(rows), expected);
    WriteSalesPurchaseSummary(Cn(), kFrom, kTo, QStringLiteral("DESK1"));
    EXPECT_EQ(test::queryRows(rows), expected);

    // Names go into the rows exactly as stored, whatever characters they hold.
    const QString odd = QStringLiteral("TAB\tBACK\\SLASH\\N NEW\nLINE \u00C9");
    Cn().exec(QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name) VALUES ('13200005', ?)"), {odd});
    saleLine(14, 1, april(30), "13200005", "SALT D", "1");
    WriteSalesPurchaseSummary(Cn(), kFrom, kTo, QStringLiteral("DESK1"));
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ts_ClName2 FROM Temp_SlsRpt WHERE Ts_SlsRefno = 14")),
              QStringList{u' ' + odd});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT COUNT(*) FROM Temp_SlsRpt")), QStringList{QStringLiteral("5")});
}

// A year is read a stretch of days at a time: the n-th lines pair across
// the stretches they were read in, the rows of lines alone are numbered on
// after every purchase row whichever stretch they came from, and the type
// letter is the item name's last character even where it takes two bytes.
TEST_F(SalesPurchaseSummaryTest, AYearsLinesPairWhicheverStretchTheyAreReadIn)
{
    purchaseLine(3, 1, QDate(2025, 5, 1), "13200002", "WHEAT E", "7");
    purchaseLine(4, 1, QDate(2026, 2, 10), "13200003", "DAL F", "1.5");
    // The fifth and sixth sales lines; May's line (13) is the fourth.
    saleLine(15, 1, QDate(2026, 2, 10), "13200002", "DAL F", "0.5");
    Cn().exec(QStringLiteral("INSERT INTO Sls_Sub (ss_index, Ss_Refno, Ss_SlNo, Ss_Fs, Ss_Date, Ss_ClAcCd, Ss_ItName, Ss_Qty) "
                             "VALUES (9016, 16, 1, 'A', ?, '13200003', ?, ?)"),
              {QDate(2026, 3, 31), QStringLiteral("GHEE \u00C9"), money("2")});

    WriteSalesPurchaseSummary(Cn(), kFrom, QDate(2026, 3, 31), QStringLiteral("DESK1"));
    EXPECT_EQ(test::queryRows(QStringLiteral(
                  "SELECT Ts_Host, Ts_LineNo, COALESCE(CAST(Ts_Slno AS VARCHAR(12)), '-'), Ts_PrhRefno, "
                  "COALESCE(Ts_ClName1, '-'), COALESCE(Ts_ItmType1, '-'), Ts_ItmKg1, Ts_Date, Ts_SlsRefno, "
                  "COALESCE(Ts_ClName2, '-'), COALESCE(Ts_ItmType2, '-'), Ts_ItmKg2 FROM Temp_SlsRpt ORDER BY Ts_LineNo")),
              (QStringList{
                  QStringLiteral("DESK1|1|1|1|RAVI STORES|A|125000|2025-04-01|10|O'BRIEN & CO|A|20000"),
                  QStringLiteral("DESK1|2|2|1|RAVI STORES|B|30000|2025-04-01|0|-|-|0"),
                  QStringLiteral("DESK1|3|3|2|ANU|C|50000|2025-04-05|12||D|40000"),
                  // May's purchase beside May's sale, read in another stretch than April's.
                  QStringLiteral("DESK1|4|4|3|O'BRIEN & CO|E|70000|2025-05-01|13|RAVI STORES|H|90000"),
                  // February's pair, the last purchase stretch beside the eleventh of the sales.
                  QStringLiteral("DESK1|5|5|4|ANU|F|15000|2026-02-10|15|O'BRIEN & CO|F|5000"),
                  QStringLiteral("DESK1|6|-|0|-|-|0|2025-04-03|11| ANU| |10000"),
                  QStringLiteral("DESK1|7|-|0|-|-|0|2026-03-31|16| ANU|\u00C9|20000"),
              }));
    // Printed by day: February's pair is the sixth line of the year.
    const QStringList lines = readPrintLines(RptFile);
    EXPECT_TRUE(lines.contains(FixWidth(QStringLiteral("6"), 4, true) + u' ' + FixWidth(QStringLiteral("ANU"), 24)
                               + QStringLiteral(" F") + FixWidth(QStringLiteral("1.5"), 11, true) + QString(4, u' ')
                               + FixWidth(QStringLiteral("O'BRIEN & CO"), 22) + u'F' + FixWidth(QStringLiteral("0.5"), 11, true)));
    EXPECT_TRUE(lines.contains(FixWidth(QStringLiteral("7"), 4, true) + QString(41, u' ') + FixWidth(QStringLiteral(" ANU"), 22)
                               + QStringLiteral("\u00C9") + FixWidth(QStringLiteral("2"), 11, true)));
}

// A company from before the work rows lost their key: the upgrade keeps
// its rows, drops the key for the index of each run's first row (and on
// PostgreSQL makes the table unlogged), and the summary runs on it as on a
// new one.
TEST_F(SalesPurchaseSummaryTest, AnOlderCompanysWorkRowsKeepTheirRowsWithoutTheKey)
{
    Cn().exec(QStringLiteral("DROP TABLE Temp_SlsRpt"));
    Cn().exec(QStringLiteral(
        "CREATE TABLE Temp_SlsRpt (Ts_Host VARCHAR(128) NOT NULL, Ts_LineNo INTEGER NOT NULL, Ts_Slno INTEGER, "
        "Ts_PrhRefno INTEGER, Ts_ClName1 VARCHAR(200), Ts_ItmType1 VARCHAR(1), Ts_ItmKg1 BIGINT, Ts_Date DATE, "
        "Ts_SlsRefno INTEGER, Ts_ClName2 VARCHAR(201), Ts_ItmType2 VARCHAR(1), Ts_ItmKg2 BIGINT, "
        "PRIMARY KEY (Ts_Host, Ts_LineNo))"));
    Cn().exec(QStringLiteral("INSERT INTO Temp_SlsRpt (Ts_Host, Ts_LineNo, Ts_Slno, Ts_ClName1, Ts_ItmKg1, Ts_Date) "
                             "VALUES ('DESK9', 1, 1, 'EARLIER RUN', 30000, '2025-03-31')"));
    Cn().exec(QStringLiteral("UPDATE Schema_Info SET Si_Version = 42"));
    schema::upgradeIfNeeded(Cn(), schema::Kind::CompanyBooks);

    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ts_Host, Ts_LineNo, Ts_ClName1, Ts_ItmKg1, Ts_Date FROM Temp_SlsRpt")),
              QStringList{QStringLiteral("DESK9|1|EARLIER RUN|30000|2025-03-31")});
    const bool sqlite = Cn().backend() == Backend::SQLite;
    // Its one index: each run's first row.
    EXPECT_EQ(test::queryRows(sqlite ? QStringLiteral("SELECT lower(name) || '|' || origin || '|' || partial "
                                                      "FROM pragma_index_list('Temp_SlsRpt')")
                                     : QStringLiteral("SELECT indexname || '|' || (SELECT COUNT(*) FROM pg_constraint "
                                                      "WHERE conrelid = 'temp_slsrpt'::regclass) FROM pg_indexes "
                                                      "WHERE tablename = 'temp_slsrpt'")),
              QStringList{sqlite ? QStringLiteral("temp_slsrpt_runs|c|1") : QStringLiteral("temp_slsrpt_runs|0")});
    if (!sqlite) {
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT relpersistence FROM pg_class WHERE oid = 'temp_slsrpt'::regclass")),
                  QStringList{QStringLiteral("u")});
    }
    // The other workstation's row stays beside the run's.
    WriteSalesPurchaseSummary(Cn(), kFrom, kTo, QStringLiteral("DESK1"));
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ts_Host, COUNT(*) FROM Temp_SlsRpt GROUP BY Ts_Host ORDER BY Ts_Host")),
              (QStringList{QStringLiteral("DESK1|4"), QStringLiteral("DESK9|1")}));
}

TEST_F(SalesPurchaseSummaryTest, WorkstationsKeepTheirRowsApart)
{
    WriteSalesPurchaseSummary(Cn(), kFrom, kTo, QStringLiteral("DESK1"));
    const QStringList desk1 = test::queryRows(QStringLiteral("SELECT Ts_LineNo, Ts_Slno, Ts_ClName1, Ts_ItmType1, Ts_ClName2, "
                                                             "Ts_ItmType2 FROM Temp_SlsRpt WHERE Ts_Host = 'DESK1' "
                                                             "ORDER BY Ts_LineNo"));
    EXPECT_EQ(desk1.size(), 4);
    // A second workstation on another connection, one day only.
    auto second = secondConnection();
    WriteSalesPurchaseSummary(*second, april(1), april(1), QStringLiteral("DESK2"));
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT COUNT(*) FROM Temp_SlsRpt WHERE Ts_Host = 'DESK2'")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ts_LineNo, Ts_Slno, Ts_ClName1, Ts_ItmType1, Ts_ClName2, "
                                             "Ts_ItmType2 FROM Temp_SlsRpt WHERE Ts_Host = 'DESK1' ORDER BY Ts_LineNo")),
              desk1);
    // A run replaces only its own rows.
    WriteSalesPurchaseSummary(Cn(), april(3), april(3), QStringLiteral("DESK1"));
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ts_Host, COUNT(*) FROM Temp_SlsRpt GROUP BY Ts_Host ORDER BY Ts_Host")),
              (QStringList{QStringLiteral("DESK1|1"), QStringLiteral("DESK2|2")}));
}

}  // namespace
