// Work tables on both back ends: the one writer (per workstation, numbered,
// all or nothing), the reader (own rows, fixed sort, plain names only), and a
// grouped list read from a work table, paginated as golden text and written
// to PDF.

#include "DataAccess.h"
#include "GoldenFile.h"
#include "ReportError.h"
#include "ReportLayout.h"
#include "ReportPagination.h"
#include "ReportRender.h"
#include "ReportRows.h"
#include "TestSupport.h"
#include "TextFormat.h"
#include "HangBound.h"

#include <QProcess>
#include <QStandardPaths>

using namespace kovra;
using namespace kovra::report;

namespace {

// Rows are kept per host in Rw_Host and numbered in Rw_Index. SetUp makes these two columns the
// table's primary key.
const WorkTable kWork{QStringLiteral("Rep_Work"), QStringLiteral("Rw_Host"), QStringLiteral("Rw_Index")};
// The data columns the tests write. writeWorkRows fills the host and index columns itself, and
// naming the index column is refused, as the rw_index case below shows.
const QStringList kCols{QStringLiteral("Rw_Group"), QStringLiteral("Rw_Name"), QStringLiteral("Rw_Amt")};

class ReportRowsTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        // Rep_Work is created for each test. Rw_Group takes no null, which
        // AFailedWriteLeavesTheEarlierRows relies on to make an insert fail.
        Cn().exec(QStringLiteral("CREATE TABLE Rep_Work (Rw_Host VARCHAR(25) NOT NULL, Rw_Index INTEGER NOT NULL, "
                                 "Rw_Group VARCHAR(50) NOT NULL, Rw_Name VARCHAR(50), Rw_Amt VARCHAR(20), "
                                 "PRIMARY KEY (Rw_Host, Rw_Index))"));
    }

    // Replaces the workstation seam, so the host the writer stamps and the reader filters by is
    // whatever name the test picks.
    static void actAs(const QString& host) { seams::setWorkstation(std::make_shared<FixedWorkstation>(host)); }

    // Reads the name column as "rw_name", lower case, so every use also checks that column lookup
    // ignores case.
    static QStringList names(const ReportRows& r)
    {
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, QStringLiteral("rw_name")).toString();
        return out;
    }

    // Builds rows in kCols order, all in group G with amount 1.00, differing only in name.
    static QList<QVariantList> rowsNamed(const QStringList& names)
    {
        QList<QVariantList> rows;
        for (const QString& n : names)
            rows << QVariantList{QStringLiteral("G"), n, QStringLiteral("1.00")};
        return rows;
    }
};

}  // namespace

TEST_F(ReportRowsTest, EachWorkstationReadsOnlyItsOwnRowsInOrder)
{
    actAs(QStringLiteral("WS-A"));
    writeWorkRows(Cn(), kWork, kCols, rowsNamed({"a1", "a2", "a3"}));
    // A second connection writes as WS-B, the way another workstation would.
    auto second = secondConnection();
    actAs(QStringLiteral(" WS-B "));  // the host is trimmed
    writeWorkRows(*second, kWork, kCols, rowsNamed({"b1", "b2"}));

    const ReportRows b = readWorkTable(*second, kWork);
    EXPECT_EQ(names(b), (QStringList{"b1", "b2"}));
    actAs(QStringLiteral("WS-A"));
    const ReportRows a = readWorkTable(Cn(), kWork);
    EXPECT_EQ(names(a), (QStringList{"a1", "a2", "a3"}));
    // Numbered 1, 2, 3 by the writer in the index column itself; the host as trimmed.
    for (int i = 0; i < a.rowCount(); ++i)
        EXPECT_EQ(a.value(i, QStringLiteral("RW_INDEX")).toInt(), i + 1);
    EXPECT_EQ(b.value(0, QStringLiteral("Rw_Host")).toString(), "WS-B");

    // A second write replaces this workstation's rows and leaves the other's.
    writeWorkRows(Cn(), kWork, kCols, rowsNamed({"a9", "a8"}));
    // The replacing rows come back in the order written, a9 then a8, not sorted by name.
    EXPECT_EQ(names(readWorkTable(Cn(), kWork)), (QStringList{"a9", "a8"}));
    // Passing a host reads another workstation's rows.
    EXPECT_EQ(names(readWorkTable(Cn(), kWork, {}, QStringLiteral("WS-B"))), (QStringList{"b1", "b2"}));
    // Writing nothing empties this workstation's rows.
    writeWorkRows(Cn(), kWork, kCols, {});
    EXPECT_EQ(readWorkTable(Cn(), kWork).rowCount(), 0);
    EXPECT_EQ(readWorkTable(Cn(), kWork, {}, QStringLiteral("WS-B")).rowCount(), 2);
}

TEST_F(ReportRowsTest, AFailedWriteLeavesTheEarlierRows)
{
    writeWorkRows(Cn(), kWork, kCols, rowsNamed({"old1", "old2"}));
    QList<QVariantList> rows = rowsNamed({"new1", "new2", "new3"});
    rows[1][0] = QVariant();  // the group column takes no null: the second insert fails
    // The write throws DbError and leaves no transaction open. The earlier rows survive, so the
    // whole write is undone, not just the failed insert.
    EXPECT_THROW(writeWorkRows(Cn(), kWork, kCols, rows), DbError);
    EXPECT_FALSE(Cn().inTransaction());
    EXPECT_EQ(names(readWorkTable(Cn(), kWork)), (QStringList{"old1", "old2"}));
}

TEST_F(ReportRowsTest, SortOrderAndNamesMustBePlain)
{
    // Names b, c, a with amounts 2, 1, 3, so each sort below gives a different order from the
    // written one.
    writeWorkRows(Cn(), kWork, kCols,
                  {{"G", "b", "2"}, {"G", "c", "1"}, {"G", "a", "3"}});
    // Rw_Amt descending orders the amounts 3, 2, 1, which is names a, b, c; the lower-case "desc"
    // is accepted.
    EXPECT_EQ(names(readWorkTable(Cn(), kWork, {"Rw_Amt desc"})), (QStringList{"a", "b", "c"}));
    // Group first, where every row is G, then name ascending; several plain terms are accepted as
    // a list.
    EXPECT_EQ(names(readWorkTable(Cn(), kWork, {"rw_group", "Rw_Name ASC"})), (QStringList{"a", "b", "c"}));

    // Each refused list has a term that is more than a column name with an optional ASC or DESC: a
    // second statement, two columns in one term, an unknown direction, parentheses, an empty term,
    // and a NULLS clause.
    const QStringList refusedSorts[] = {
        {"Rw_Amt; DELETE FROM Rep_Work"}, {"Rw_Amt DESC, Rw_Name"}, {"Rw_Amt DOWNWARDS"}, {"(Rw_Amt)"}, {""},
        {"Rw_Name", "Rw_Amt DESC NULLS LAST"},
    };
    for (const QStringList& sort : refusedSorts)
        EXPECT_THROW(readWorkTable(Cn(), kWork, sort), ReportError) << sort.join('|').toStdString();
    // The table name must be plain as well, so a name with an alias is refused.
    EXPECT_THROW(readWorkTable(Cn(), WorkTable{"Rep_Work w", "Rw_Host", "Rw_Index"}), ReportError);
    // A column that carries an expression is refused.
    EXPECT_THROW(writeWorkRows(Cn(), kWork, {"Rw_Name", "Rw_Amt = 0 --"}, {}), ReportError);
    // Naming the index column is refused whatever its case, since the writer numbers it.
    EXPECT_THROW(writeWorkRows(Cn(), kWork, {"rw_index", "Rw_Group"}, {}), ReportError);
    // A row with fewer values than there are columns is refused.
    EXPECT_THROW(writeWorkRows(Cn(), kWork, kCols, {{"G", "short row"}}), ReportError);
    // Nothing was touched by the refused writes.
    EXPECT_EQ(readWorkTable(Cn(), kWork).rowCount(), 3);
}

namespace {

// A grouped list: heading, page numbers and the current group in the page
// header, a header and a footer with the group's sum for each group, the
// grand sum in the report footer.
Layout groupedList()
{
    Layout l;
    l.name = QStringLiteral("TestGroupedList");
    l.reportHeader.height = 600;
    l.reportHeader.items = {value("CompanyName", 0, 0, 10466, Align::Center).bolded().sized(14),
                            value("CompanyAdd1", 0, 330, 10466, Align::Center)};
    l.pageHeader.height = 700;
    l.pageHeader.items = {
        value("RepHead", 0, 0, 7000).bolded(),
        pageText("Page %1 of %2", 7466, 0, 3000, Align::Right),
        groupValue(0, 0, 280, 7000).sized(8),
        text("Particulars", 0, 420, 6000).bolded(),
        text("Amount", 7466, 420, 3000, Align::Right).bolded(),
        line(0, 690, 10466, 690),
    };
    Group g;
    g.column = QStringLiteral("Rw_Group");
    g.header.height = 400;
    // groupValue(0, ...) shows the current value of the first group's column, Rw_Group.
    g.header.items = {groupValue(0, 0, 100, 6000).bolded()};
    g.footer.height = 450;
    g.footer.items = {line(7466, 20, 10466, 20), text("Total", 0, 60, 6000),
                      sum(QStringLiteral("Rw_Amt"), SumOver::Group, 7466, 60, 3000)};
    l.groups = {g};
    l.detail.height = 600;
    l.detail.items = {field("Rw_Name", 200, 60, 6000), field("Rw_Amt", 7466, 60, 3000, Align::Right).as(Format::Amount)};
    l.pageFooter.height = 300;
    // The page footer prints the "Print date" value handed in through kListValues.
    l.pageFooter.items = {value("Print date", 0, 0, 3000)};
    l.reportFooter.height = 500;
    l.reportFooter.items = {line(7466, 20, 10466, 20), text("Grand Total", 0, 80, 6000).bolded(),
                            sum(QStringLiteral("Rw_Amt"), SumOver::Report, 7466, 80, 3000).bolded()};
    return l;
}

const ReportValues kListValues{{"CompanyName", "Kovra Traders"}, {"CompanyAdd1", "12, MG Road, Pune"},
                               {"RepHead", "EXPENSES FROM 01/04/2026 TO 30/06/2026"}, {"Print date", "15/06/2026"}};

}  // namespace

TEST_F(ReportRowsTest, GroupedListFromAWorkTable)
{
    // Amounts as the books write them: grouped digits, blanks, a negative.
    QList<QVariantList> rows;
    const char* groups[] = {"BANK CHARGES", "RENT", "WAGES"};
    // 12 + 9 + 24 = 45 rows over three groups.
    const int sizes[] = {12, 9, 24};
    for (int g = 0; g < 3; ++g)
        for (int i = 1; i <= sizes[g]; ++i) {
            // Every fifth row has a blank amount, every seventh row that is not also a fifth has
            // -125.50, and the rest have FormatAmount of i × 12345000 raw units × the group's
            // number.
            const QString amt = i % 5 == 0 ? QString() : i % 7 == 0 ? QStringLiteral("-125.50")
                                                                   : FormatAmount(Decimal::fromRaw(qint64(i) * 12345000 * (g + 1)));
            rows << QVariantList{QString::fromLatin1(groups[g]), QStringLiteral("%1 entry %2").arg(groups[g]).arg(i), amt};
        }
    // The rows are written and then read back, so the list is paginated from the table's rows, not
    // from the ones in memory.
    writeWorkRows(Cn(), kWork, kCols, rows);
    const ReportRows read = readWorkTable(Cn(), kWork);
    const PageModel m = paginate(groupedList(), read, kListValues);
    ASSERT_EQ(m.pages.size(), 3);
    // The golden file fixes every run's text and place, so a change in pagination or formatting
    // shows up as a byte difference.
    test::expectGoldenBytes(m.toText().toUtf8(), QStringLiteral("report_grouped_list.txt"));

    // The same model as PDF: the text is all there, page numbers included.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // pdftotext from poppler-utils turns the PDF back into text; the test fails, rather than
    // skips, when it is absent.
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext is missing: run scripts/deps.sh (poppler-utils)";
    const QString pdf = home->path() + QStringLiteral("/list.pdf");
    writePdf(m, pdf);
    QProcess p;
    // -layout keeps the columns in place, and "-" sends the text to standard output.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The wait is bounded by kHangMs, so a hung pdftotext fails the test instead of stalling it.
    ASSERT_TRUE(p.waitForFinished(test::kHangMs));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so splitting on \f gives one piece per page plus
    // any text after the last one.
    const QStringList pages = text.split(u'\f');
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("EXPENSES FROM 01/04/2026 TO 30/06/2026")) << text.toStdString();
    EXPECT_TRUE(pages[0].contains("BANK CHARGES entry 1"));
    EXPECT_TRUE(text.contains("RENT"));
    // "Page 3 of 3" shows that the total page count was filled in on the last page.
    EXPECT_TRUE(pages[2].contains("Page 3 of 3"));
    EXPECT_TRUE(pages[2].contains("Grand Total"));

    // Writing into a folder that does not exist makes writePdf throw ReportError.
    EXPECT_THROW(writePdf(m, home->path() + QStringLiteral("/no/such/folder/list.pdf")), ReportError);
}
