/*
 * Tests the rate graph: the date-wise and month-wise rate series read from Temp_GraphRt, the
 * FrmGraph screen that writes a series to a workbook and opens FrmViewGraph on it, the report when
 * the rate table is missing, and GetScalarLong. Before each test the fixture seeds seven rate rows
 * out of date order and clears ChartFile. A test can therefore tell whether the screen wrote a
 * workbook by whether ChartFile is still empty. TearDown deletes any FrmViewGraph windows left
 * open, so each test finds only its own viewer.
 */
#include "FrmGraph.h"
#include "FrmViewGraph.h"
#include "RateGraph.h"
#include "SharedRoutines.h"
#include "Spreadsheet.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace kovra;

namespace {

class RateGraph : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        // Inserted out of order: the views must order by date, year and month.
        const struct {
            QDate date;
            const char* rate;
        } rows[] = {
            {QDate(2026, 4, 15), "1012.25"}, {QDate(2026, 3, 30), "1000"}, {QDate(2026, 4, 2), "987.5"},
            {QDate(2025, 12, 10), "900"},    {QDate(2026, 1, 5), "950.3333"}, {QDate(2026, 5, 1), "1"},
            {QDate(2026, 4, 20), "1000.01"},
        };
        // Each rate is parsed into a Decimal before it is bound, so the column receives the same
        // stored form the program writes.
        for (const auto& r : rows)
            Cn().exec(QStringLiteral("INSERT INTO Temp_GraphRt (Tp_Date, Tp_Rate) VALUES (?, ?)"),
                      {r.date, QVariant::fromValue(Decimal::parse(QString::fromLatin1(r.rate)).value())});
        // ChartFile is cleared here, so ChartFile.isEmpty() later means this test's screen wrote
        // no workbook.
        ChartFile.clear();
    }

    void TearDown() override
    {
        // Viewers are found among top-level widgets by object name. Deleting them stops a viewer
        // left by one test from being taken for the next test's.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"FrmViewGraph")
                delete w;
        CompanyDbTest::TearDown();
    }

    // Flattens a series into "label=rate" strings so a whole series compares in one EXPECT_EQ.
    // Decimal::toString prints 1000 as "1000", with no trailing zeros.
    static QStringList texts(const std::vector<RatePoint>& pts)
    {
        QStringList out;
        for (const RatePoint& p : pts)
            out << p.label + u'=' + p.rate.toString();
        return out;
    }
};

}  // namespace

TEST_F(RateGraph, DateWiseAndMonthWiseSeries)
{
    const QDate from(2025, 12, 1), to(2026, 4, 30);
    // Date-wise gives one point per row in the range, ascending by date and labelled MM/dd/yyyy;
    // the 2026-05-01 row falls after the range and is left out.
    EXPECT_EQ(texts(DateWiseRates(Cn(), from, to)),
              (QStringList{QStringLiteral("12/10/2025=900"), QStringLiteral("01/05/2026=950.3333"),
                           QStringLiteral("03/30/2026=1000"), QStringLiteral("04/02/2026=987.5"),
                           QStringLiteral("04/15/2026=1012.25"), QStringLiteral("04/20/2026=1000.01")}));
    // April: (987.5 + 1012.25 + 1000.01) / 3 = 999.92 exactly; the range's last day counts.
    EXPECT_EQ(texts(MonthWiseRates(Cn(), from, to)),
              (QStringList{QStringLiteral("Dec 25=900"), QStringLiteral("Jan 26=950.3333"), QStringLiteral("Mar 26=1000"),
                           QStringLiteral("Apr 26=999.92")}));
    // A range with no rows yields an empty series, not a failure.
    EXPECT_TRUE(MonthWiseRates(Cn(), QDate(2024, 1, 1), QDate(2024, 12, 31)).empty());
}

TEST_F(RateGraph, ScreenWritesTheWorkbookAndShowsTheChart)
{
    FrmGraph f;
    f.show();
    auto* from = f.findChild<QLineEdit*>(QStringLiteral("MedFromDate"));
    auto* to = f.findChild<QLineEdit*>(QStringLiteral("MedToDate"));
    ASSERT_TRUE(from && to);

    // Enter in "From Date" waits for a whole date; "To Date" runs only on a whole date.
    from->setFocus();
    // "0112" is only part of a date, so Return leaves focus in From Date. Once "2025" completes
    // the date, Return moves focus to To Date.
    QTest::keyClicks(from, QStringLiteral("0112"));
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), from);
    QTest::keyClicks(from, QStringLiteral("2025"));
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), to);
    // "30/04/20" is not a whole date, so Return runs nothing and ChartFile stays empty.
    QTest::keyClicks(to, QStringLiteral("30/04/20"));
    QTest::keyClick(to, Qt::Key_Return);
    EXPECT_TRUE(ChartFile.isEmpty());

    // Month-wise is chosen before the run, so the workbook written is MonthRate.xlsx.
    f.findChild<QRadioButton*>(QStringLiteral("OptMonthWiseRate"))->setChecked(true);
    to->selectAll();
    // selectAll makes the typed digits replace the partial date; Return on the whole date
    // 30/04/2026 then runs the graph.
    QTest::keyClicks(to, QStringLiteral("30042026"));
    QTest::keyClick(to, Qt::Key_Return);
    ASSERT_TRUE(ChartFile.endsWith(QStringLiteral("MonthRate.xlsx"))) << ChartFile.toStdString();
    const auto wb = XlSavedWorkbook(ChartFile);
    ASSERT_TRUE(wb);
    // The four months fill rows 2 to 5, so lastRow is 5. The cells keep two decimals, so 950.3333
    // is written as 950.33.
    EXPECT_EQ(wb->lastRow(), 5);
    EXPECT_EQ(wb->cell(2, 0), QStringLiteral("Dec 25"));
    EXPECT_EQ(wb->cell(3, 1), QStringLiteral("950.33"));
    EXPECT_EQ(wb->cell(5, 1), QStringLiteral("999.92"));
    // A successful run raises no prompt.
    EXPECT_TRUE(home->prompt().messages.empty());

    // The viewer shows the workbook's cells and draws its series.
    FrmViewGraph* v = nullptr;
    // The viewer is its own top-level window, found by object name; only a visible one counts.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"FrmViewGraph" && w->isVisible())
            v = static_cast<FrmViewGraph*>(w);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Report Viewer"));
    auto* chart = v->findChild<ChartView*>(QStringLiteral("OLEGraph"));
    ASSERT_TRUE(chart);
    // The chart's labels match the workbook's month column, and its last value is the April
    // average as written, 999.92.
    EXPECT_EQ(chart->series().labels,
              (QStringList{QStringLiteral("Dec 25"), QStringLiteral("Jan 26"), QStringLiteral("Mar 26"), QStringLiteral("Apr 26")}));
    EXPECT_EQ(chart->series().values.back().toString(), QStringLiteral("999.92"));
    auto* grid = v->findChild<QTableWidget*>(QStringLiteral("MsfSheet"));
    // The grid's rows count from zero, so its four month rows are 0 to 3 and item(3, 0) is April.
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(3, 0)->text(), QStringLiteral("Apr 26"));

    // Esc closes the screen.
    QTest::keyClick(to, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(RateGraph, MissingRateTableIsReported)
{
    Cn().exec(QStringLiteral("DROP TABLE Temp_GraphRt"));
    FrmGraph f;
    f.findChild<QLineEdit*>(QStringLiteral("MedFromDate"))->setText(QStringLiteral("01/04/2026"));
    f.findChild<QLineEdit*>(QStringLiteral("MedToDate"))->setText(QStringLiteral("30/04/2026"));
    // showRates returns false, raises exactly one prompt and writes no workbook.
    EXPECT_FALSE(f.showRates());
    ASSERT_EQ(home->prompt().messages.size(), 1u);
    EXPECT_TRUE(home->prompt().lastText().startsWith(QStringLiteral("The rates could not be read")));
    EXPECT_TRUE(ChartFile.isEmpty());
}

TEST_F(RateGraph, ScalarReadsNumberOrZero)
{
    // Seven rows were seeded, so the count is 7.
    EXPECT_EQ(GetScalarLong(QStringLiteral("SELECT COUNT(*) FROM Temp_GraphRt")), 7);
    EXPECT_EQ(GetScalarLong(QStringLiteral("SELECT Tp_Rate FROM Temp_GraphRt WHERE Tp_Date = ?"), {QDate(2026, 5, 1)}), 10000);
    // When no row matches, the result is 0.
    EXPECT_EQ(GetScalarLong(QStringLiteral("SELECT Tp_Rate FROM Temp_GraphRt WHERE Tp_Date = ?"), {QDate(2020, 1, 1)}), 0);
    // MAX over no rows gives SQL NULL, which also reads as 0.
    EXPECT_EQ(GetScalarLong(QStringLiteral("SELECT MAX(Tp_Rate) FROM Temp_GraphRt WHERE Tp_Rate < 0")), 0);
}
