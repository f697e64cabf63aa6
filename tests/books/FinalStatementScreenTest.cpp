// The final statement windows driven as a clerk types: the balance sheet's
// opening state and its as-on run from the From date, "&Show" building the
// trading account first and printing it through the workstation's rows, the
// text print, Esc in the grid.

#include "BooksFixture.h"
#include "FrmFinalStatement.h"
#include "FrmViewReport.h"
#include "GoldenFile.h"
#include "ReportPresenter.h"
#include "StatementReports.h"
#include "TextReport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace kovra::test {
namespace {

using books::FrmRepBalanceSheet;
using books::FrmRepTrading;

class FinalStatementScreenTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        if (IsSkipped())
            return;
        presenter = std::make_shared<report::ScriptedReportPresenter>();
        seams::setReportPresenter(presenter);
        books::registerStatementLayouts();
        CmpName = QStringLiteral("KOVRA TRADERS");
    }
    void TearDown() override
    {
        seams::setReportPresenter(nullptr);
        BooksTest::TearDown();
    }
    std::shared_ptr<report::ScriptedReportPresenter> presenter;
    books::BookGrid& statement() const { return static_cast<books::BookReportScreen*>(screen.get())->grid(); }
    bool resultShown() const { return child<QWidget>(QStringLiteral("FraTrading"))->isVisible(); }
    QString caption() const { return child<QLabel>(QStringLiteral("LblCaption"))->text(); }
    QString row(int r) const
    {
        const books::BookGrid& g = statement();
        return QStringList{g.text(r, 0), g.text(r, 1), g.text(r, 2), g.text(r, 3)}.join(u'|');
    }
    int pandlRows(const QString& host)
    {
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT COUNT(*) FROM Rep_PandL WHERE Rp_Host = ?"), {host});
        q.next();
        return q.value(0).toInt();
    }
};

TEST_F(FinalStatementScreenTest, BalanceSheetAsOnFromTheFromDate)
{
    post({1, d(2, 4), Cash, "31100001", "100"});
    open(new FrmRepBalanceSheet);
    EXPECT_EQ(screen->windowTitle(), "Balance Sheet");
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("OptAsOnDate"))->isChecked());
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("OptPeriodical"))->isHidden());
    EXPECT_EQ(focusName(), "MedFromDate");
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("MedFromDate"))->text(), "31/03/2027");
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("MedToDate"))->text(), "31/03/2027");
    EXPECT_FALSE(child<QLineEdit>(QStringLiteral("MedToDate"))->isVisible()) << "below the date frame's edge";

    // Enter in the From date builds the balance sheet as on it.
    child<QLineEdit>(QStringLiteral("MedFromDate"))->setText(QStringLiteral("30/09/2026"));
    key(Qt::Key_Return);
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(caption(), "BalanceSheet From  30/09/2026 To 31/03/2027");
    EXPECT_EQ(statement().heading(0), "LIABILITIES");
    EXPECT_EQ(row(1), "NET PROFIT|100.00|CASH IN HAND|100.00");
    EXPECT_EQ(focusName(), "MsfBalance");

    // Esc in the grid empties row 1 and goes back to the dates; Esc in the From date closes.
    key(Qt::Key_Escape);
    EXPECT_FALSE(resultShown());
    EXPECT_EQ(row(1), "|||");
    EXPECT_EQ(focusName(), "MedFromDate");
    QPointer<QWidget> window = screen.get();
    key(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    screen.release();
}

TEST_F(FinalStatementScreenTest, ShowBuildsFirstThenWritesTheWorkstationsRowsAndPrints)
{
    // Ten expense heads on the longer side, the sales on the other.
    for (int i = 1; i <= 10; ++i) {
        const QString code = QStringLiteral("519000%1").arg(i, 2, 10, QChar(u'0'));
        const QString name = QStringLiteral("EXPENSE %1").arg(i, 2, 10, QChar(u'0'));
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                 "VALUES (?, ?, ?, 0, 'D', 'F')"),
                  {code, name, name});
        post({i, d(2, 4), code.toLatin1().constData(), Cash, "10"});
    }
    post({11, d(3, 4), Cash, "31100001", "1000"});
    Cn().exec(QStringLiteral("INSERT INTO Rep_PandL (Rp_1, Rp_Host, Rp_index) VALUES ('OTHER', 'OTHER-PC', 1)"));

    open(new FrmRepTrading);
    EXPECT_EQ(screen->windowTitle(), "Trading Account");
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("CmdExportToExcel"))->isHidden());
    click("CmdCrReport");
    ASSERT_TRUE(resultShown());
    EXPECT_TRUE(presenter->shown.empty()) << "the first press only builds";
    EXPECT_EQ(caption(), "Trading Account From  01/04/2026 To 31/03/2027");
    ASSERT_EQ(statement().rows(), 14);
    EXPECT_EQ(row(11), "GROSS PROFIT|900.00||");
    EXPECT_EQ(row(12), "|1,000.00||1,000.00");

    click("CmdCrReport");
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->last().layoutName, "RepPandl");
    EXPECT_EQ(presenter->last().values.value("RepHead"), "Trading Account From  01/04/2026 To 31/03/2027");
    EXPECT_EQ(presenter->last().values.value("CompanyName"), "KOVRA TRADERS");
    EXPECT_EQ(presenter->last().rows.rowCount(), 12);
    EXPECT_EQ(pandlRows(report::workHost()), 12);
    EXPECT_EQ(pandlRows(QStringLiteral("OTHER-PC")), 1) << "another workstation's rows stay";
    const QString pdf = home->path() + QStringLiteral("/pandl.pdf");
    presenter->writePdf(0, pdf);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("EXPENSE 01")));

    // The text print: every row with the empty last one, amounts right-aligned.
    click("CmdPrint");
    EXPECT_TRUE(RptFile.endsWith(QStringLiteral("RptTrial.txt")));
    ASSERT_TRUE(FrmViewReport::current());
    delete FrmViewReport::current();
    const QByteArray print = readFileBytes(RptFile);
    expectGoldenBytes(print, QStringLiteral("final_trading.prn"));
    QList<QByteArray> body;
    for (const QByteArray& line : print.split('\n'))
        if (line.startsWith('|') && !line.startsWith("|Expence"))
            body << line.trimmed();
    ASSERT_EQ(body.size(), 13);
    EXPECT_EQ(body.last(), '|' + QByteArray(25, ' ') + '|' + QByteArray(12, ' ') + '|' + QByteArray(25, ' ') + '|'
                               + QByteArray(12, ' ') + '|');
    EXPECT_EQ(body.first().size(), 79);

    // Esc in the grid empties row 1; Enter in the To date computes afresh.
    QTest::keyClick(child<QTableView>(QStringLiteral("MsfTrd")), Qt::Key_Escape);
    EXPECT_EQ(row(1), "|||");
    EXPECT_EQ(focusName(), "MedToDate");
    key(Qt::Key_Return);
    EXPECT_EQ(row(1), "EXPENSE 01|10.00|SALES A/C|1,000.00");
}

// "&Print" with the dates on display prints the statement of those dates:
// Esc had emptied the grid's first row on the way back, and the print of the
// grid left behind missed its first line (the sales of a trading account
// whose total still counted them); a fresh window printed an empty grid.
TEST_F(FinalStatementScreenTest, PrintFromTheDatesPrintsTheStatementOfTheDates)
{
    post({1, d(3, 4), Cash, "31100001", "1000"});
    for (const bool afterEsc : {false, true}) {
        SCOPED_TRACE(afterEsc);
        open(new FrmRepTrading);
        if (afterEsc) {
            click("CmdCrReport");
            ASSERT_TRUE(resultShown());
            QTest::keyClick(child<QTableView>(QStringLiteral("MsfTrd")), Qt::Key_Escape);
            ASSERT_FALSE(resultShown());
        }
        click("CmdPrint");
        delete FrmViewReport::current();
        const QString print = QString::fromLatin1(readFileBytes(RptFile));
        EXPECT_TRUE(print.contains(QStringLiteral("|SALES A/C                |    1,000.00|"))) << print.toStdString();
        EXPECT_TRUE(print.contains(QStringLiteral("|GROSS PROFIT             |    1,000.00|"))) << print.toStdString();
    }
}

}  // namespace
}  // namespace kovra::test
