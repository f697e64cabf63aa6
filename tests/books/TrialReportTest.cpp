// The trial balance's four printed reports and its text print: which grid
// rows reach "Rep_Crys" and in which order each report lists them, the net
// forms' rule, workstations kept apart, and the closing balances in print.

#include "BookLayouts.h"
#include "BooksFixture.h"
#include "DataAccess.h"
#include "GoldenFile.h"
#include "ReportPresenter.h"
#include "TextReport.h"
#include "TrialBalance.h"
#include "TrialReport.h"

namespace kovra::test {
namespace {

using books::TrialOutput;

class TrialReportTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        if (IsSkipped())
            return;
        presenter = std::make_shared<report::ScriptedReportPresenter>();
        seams::setReportPresenter(presenter);
        books::registerLayouts();
        saved = {CmpName, CmpAdd1};
        CmpName = QStringLiteral("KOVRA TRADERS");
        CmpAdd1 = QStringLiteral("12, MG ROAD, PUNE");

        // Cash and rent move 100 each way and close at nothing; the party
        // closes 1,000.00 on the debit side; the supplier's opening of 500.00
        // on the credit side leaves the openings 500 apart, so the total's
        // opening is "-500.00". A group name in small letters shows the
        // order is taken without regard to case.
        Cn().exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = ? AND As_Branch = 1"), {QString::fromLatin1(Supplier)});
        Cn().exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, As_Branch) VALUES (?, 0, ?, 1)"),
                  {QString::fromLatin1(Supplier), dec("500").toDb()});
        Cn().exec(QStringLiteral("UPDATE Hd_Levels SET Hd_Name = 'bank accounts' WHERE Hd_Ident = '138'"));
        post({1, d(2, 4), Rent, Cash, "100"});
        post({2, d(3, 4), Cash, Rent, "100"});
        post({3, d(4, 4), Party, Bank, "1000"});
        books::TrialNew().TrialBalPeriodical(grid, d(1, 4), d(31, 3, 2027), 1, 0);
    }
    void TearDown() override
    {
        seams::setReportPresenter(nullptr);
        seams::setWorkstation(nullptr);
        if (!saved.isEmpty()) {  // skipped before anything was changed
            CmpName = saved[0];
            CmpAdd1 = saved[1];
        }
        BooksTest::TearDown();
    }
    // "Rc_1|...|Rc_8" per row.
    static QStringList crysLines(const report::ReportRows& rows)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 8; ++c)
                cells << rows.value(r, QStringLiteral("Rc_%1").arg(c)).toString();
            out << cells.join(u'|');
        }
        return out;
    }

    books::BookGrid grid;
    std::shared_ptr<report::ScriptedReportPresenter> presenter;
    QStringList saved;
};

const QString kCash = "1|CASH IN HAND|0.00 Dr|100.00|100.00|0.00||CASH IN HAND";
const QString kSupplier = "2|MEENA AGENCIES|500.00 Cr|0.00|0.00||500.00|SUNDRY CREDITORS";
const QString kParty = "3|RAVI TRADERS|0.00 Dr|1,000.00|0.00|1,000.00||SUNDRY DEBTORS";
const QString kRent = "4|RENT A/C|0.00 Dr|100.00|100.00|0.00||";
const QString kBank = "5|STATE BANK|0.00 Dr|0.00|1,000.00||1,000.00|bank accounts";
const QString kDifference = "|Difference in Opening||||500.00||Total";
const QString kTotal = "|Total|-500.00|1,200.00|1,200.00|1,500.00|1,500.00|Total";

QString withoutSerial(QString line) { return line.mid(line.indexOf(u'|')); }

TEST_F(TrialReportTest, EachOutputsRowsAndOrder)
{
    ASSERT_EQ(grid.rows(), 8);
    const struct {
        TrialOutput output;
        const char* layout;
        QStringList expected;
    } cases[] = {
        {TrialOutput::LegerWise, "RepTrialnew", {kCash, kSupplier, kParty, kRent, kBank, kDifference, kTotal}},
        // Heads with no opening and no closing balance go; the closing rows
        // stay, the total although its opening is negative.
        {TrialOutput::LegerWiseNet, "RepTrialnew",
         {withoutSerial(kSupplier), withoutSerial(kParty), withoutSerial(kBank), kDifference, kTotal}},
        // By group, then name; the closing rows fall under "Total".
        {TrialOutput::GroupWise, "RepTrialnewGrp", {kRent, kBank, kCash, kSupplier, kParty, kDifference, kTotal}},
        {TrialOutput::GroupWiseNet, "RepTrialnewGrp", {kBank, kSupplier, kParty, kDifference, kTotal}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        books::showTrialReport(grid, c.output, QStringLiteral("TRIAL BALANCE AS ON  31/03/2027"),
                               QStringLiteral("01/04/2026"));
        const report::ShownReport& shown = presenter->last();
        EXPECT_EQ(shown.layoutName, QString::fromLatin1(c.layout));
        EXPECT_EQ(crysLines(shown.rows), c.expected);
        EXPECT_EQ(shown.values.value("RepHead"), "TRIAL BALANCE AS ON  31/03/2027");
        EXPECT_EQ(shown.values.value("SubHeaf"), " 01/04/2026");
        EXPECT_EQ(shown.values.value("CompanyName"), "KOVRA TRADERS");
        // What was written is this workstation's whole set of rows.
        EXPECT_EQ(report::readWorkTable(Cn(), books::repCrysTable()).rowCount(), c.expected.size());
    }
    // The grouped report prints each group's name above its rows.
    EXPECT_TRUE(presenter->last().pages.toText().contains(QStringLiteral("bank accounts")));
}

TEST_F(TrialReportTest, NetFormsListHeadsAboveTheLargestTypedFigureAndAddUpToTheirTotal)
{
    // Two postings each within what the books take: rent closes at
    // 12,000,00,00,000.00, above any one figure a clerk may type.
    post({4, d(5, 4), Rent, Cash, "60000000000"});
    post({5, d(6, 4), Rent, Cash, "60000000000"});
    books::TrialNew().TrialBalPeriodical(grid, d(1, 4), d(31, 3, 2027), 1, 0);
    for (const TrialOutput output : {TrialOutput::LegerWiseNet, TrialOutput::GroupWiseNet}) {
        SCOPED_TRACE(int(output));
        books::showTrialReport(grid, output, QStringLiteral("TRIAL BALANCE"), QStringLiteral("01/04/2026"));
        const QStringList lines = crysLines(presenter->last().rows);
        Decimal dr, cr;
        QStringList heads;
        for (const QString& line : lines) {
            const QStringList cells = line.split(u'|');
            if (cells[1] == u"Total") {
                EXPECT_EQ(ValD(cells[5]), dr) << line.toStdString();
                EXPECT_EQ(ValD(cells[6]), cr) << line.toStdString();
                continue;
            }
            heads << cells[1];
            dr += ValD(cells[5]);
            cr += ValD(cells[6]);
        }
        EXPECT_TRUE(heads.contains(QStringLiteral("RENT A/C"))) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(heads.contains(QStringLiteral("CASH IN HAND"))) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("12,000,00,00,000.00")));
    }
}

TEST_F(TrialReportTest, WorkstationsSeeOnlyTheirOwnRows)
{
    seams::setWorkstation(std::make_shared<FixedWorkstation>(QStringLiteral("PC-A")));
    books::showTrialReport(grid, TrialOutput::LegerWise, QStringLiteral("A"), QStringLiteral("01/04/2026"));
    seams::setWorkstation(std::make_shared<FixedWorkstation>(QStringLiteral("PC-B")));
    books::showTrialReport(grid, TrialOutput::GroupWiseNet, QStringLiteral("B"), QStringLiteral("01/04/2026"));
    EXPECT_EQ(crysLines(presenter->last().rows), (QStringList{kBank, kSupplier, kParty, kDifference, kTotal}));

    seams::setWorkstation(std::make_shared<FixedWorkstation>(QStringLiteral("PC-A")));
    EXPECT_EQ(crysLines(books::trialReportRows(TrialOutput::LegerWise)),
              (QStringList{kCash, kSupplier, kParty, kRent, kBank, kDifference, kTotal}));
}

TEST_F(TrialReportTest, RegisterRowsKeepTheirNumbersAsText)
{
    // The payroll registers write ten columns, numbers among them.
    books::writeRepCrys({{QStringLiteral("RAMU"), QStringLiteral("SITE 1"), 26, QStringLiteral("1500.50"), 0, 0, 0, 0,
                          0, QStringLiteral("1500.50")}});
    const report::ReportRows rows = report::readWorkTable(Cn(), books::repCrysTable());
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, "Rc_3").toString(), "26");
    EXPECT_EQ(rows.value(0, "Rc_10").toString(), "1500.50");
}

TEST_F(TrialReportTest, PrintCarriesTheClosingBalances)
{
    books::writeTrialBalanceText(grid, QStringLiteral("TRIAL BALANCE AS ON  31/03/2027"));
    EXPECT_TRUE(RptFile.endsWith(QStringLiteral("/RptTrial.txt")));
    const QByteArray text = readFileBytes(RptFile);
    expectGoldenBytes(text, QStringLiteral("trial_balance.prn"));
    // A debit balance under "Debit", a credit balance under "Credit".
    EXPECT_TRUE(text.contains("|  3       |RAVI TRADERS                         |     1,000.00|               |"));
    EXPECT_TRUE(text.contains("|  2       |MEENA AGENCIES                       |             |         500.00|"));
    EXPECT_TRUE(text.contains("|          |Total                                |     1,500.00|       1,500.00|"));
}

}  // namespace
}  // namespace kovra::test
