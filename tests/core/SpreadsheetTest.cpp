/*
 * Checks spreadsheet export by reading each workbook back with an independent reader. A template
 * is registered with XlRegisterTemplate. XlOpenCopy opens a working copy in the reports folder,
 * XlSetCell fills cells, and XlCloseWorkbook saves it as .xlsx. readBack then runs openpyxl in a
 * Python subprocess and returns the cells and chart XML as JSON. The rate workbook test also
 * checks the saved text and the native chart ranges. The last test paints ChartSeries with
 * PaintChart into an image and compares the pixels with ChartPoints.
 */
#include "FrmViewGraph.h"
#include "RateGraph.h"
#include "Spreadsheet.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

using namespace kovra;

namespace {

// Reads a workbook back with openpyxl (Debian's python3-openpyxl), an
// independent reader: every non-empty cell of the first sheet as
// [value, type, number format], and the XML of its charts.
QJsonObject readBack(const QString& xlsx)
{
    // Prints one JSON object: the first sheet's title, a map from cell address to [value, type,
    // number format] for non-empty cells, and the text of every chart part, sorted by name.
    static const char* script = R"(
import sys, json, zipfile, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            cells[c.coordinate] = [c.value, c.data_type, c.number_format]
z = zipfile.ZipFile(sys.argv[1])
charts = [z.read(n).decode() for n in sorted(z.namelist()) if n.startswith('xl/charts/chart')]
print(json.dumps({'sheet': ws.title, 'cells': cells, 'charts': charts}))
)";
    // Prefers the system interpreter and falls back to a PATH search. If neither exists the
    // process cannot start and the expectations below fail.
    QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python))
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), xlsx});
    // Failures are recorded with EXPECT rather than ASSERT, so readBack always returns. Unparsable
    // output yields an empty object, and the callers' checks then fail.
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString() << " (scripts/deps.sh installs python3-openpyxl)";
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// An absent address gives an empty array, which the callers' size checks catch.
QJsonArray cellOf(const QJsonObject& book, const char* address)
{
    return book[QStringLiteral("cells")].toObject()[QString::fromLatin1(address)].toArray();
}

class Spreadsheet : public ::testing::Test {
protected:
    test::TestHome home;
    QString reports = seams::paths().filePath(seams::paths().reportsFolder(), QString());
};

}  // namespace

TEST_F(Spreadsheet, StatementReadsBackCellByCell)
{
    XlTemplate t;
    t.name = QStringLiteral("TrialBal.xls");
    t.sheetName = QStringLiteral("Trial Balance");
    t.headings = {QStringLiteral("Code"), QStringLiteral("Ledger"), QStringLiteral("Debit")};
    // Index 2 is the third heading, Debit, that is column C. Only cells there are written as
    // numbers; column A keeps "00123" as text.
    t.numericColumns = {2};
    XlRegisterTemplate(t);

    const QString work = QDir(reports).filePath(QStringLiteral("TrialBal.xls"));
    // The source is given in another folder and letter case than the registered name. The working
    // copy is the target renamed to .xlsx.
    ASSERT_TRUE(XlOpenCopy(QStringLiteral("/anywhere/Report/trialbal.xls"), work, true));
    EXPECT_EQ(XlWorkbookPath(), QDir(reports).filePath(QStringLiteral("TrialBal.xlsx")));
    XlSetCell(QStringLiteral("A"), 2, QStringLiteral("00123"));               // a code keeps its zeros
    // A lower-case column letter is accepted, and text starting with "=" is stored as a string.
    XlSetCell(QStringLiteral("b"), 2, QStringLiteral("=HYPERLINK(\"x\")"));  // text, never a formula
    // "1,23,456.70" uses Indian grouping. It reads back as the number 123456.7 with a two-decimal
    // format, while "-45" gets the integer format "0".
    XlSetCell(QStringLiteral("C"), 2, QStringLiteral("1,23,456.70"));
    XlSetCell(QStringLiteral("C"), 3, QStringLiteral("-45"));
    XlSetCell(QStringLiteral("C"), 4, QStringLiteral("n/a"));                // text in a number column stays text
    XlSetCell(QStringLiteral("AA"), 5, QStringLiteral("far"));
    ASSERT_TRUE(XlCloseWorkbook());
    // Closing saves the file and leaves no workbook open.
    EXPECT_TRUE(XlWorkbookPath().isEmpty());

    const QJsonObject book = readBack(QDir(reports).filePath(QStringLiteral("TrialBal.xlsx")));
    EXPECT_EQ(book[QStringLiteral("sheet")].toString(), QStringLiteral("Trial Balance"));
    struct Case {
        const char* address;
        QJsonValue value;
        const char* type;
        const char* format;
    } cases[] = {
        {"A1", QStringLiteral("Code"), "s", "General"},
        {"B1", QStringLiteral("Ledger"), "s", "General"},
        {"C1", QStringLiteral("Debit"), "s", "General"},
        {"A2", QStringLiteral("00123"), "s", "General"},
        {"B2", QStringLiteral("=HYPERLINK(\"x\")"), "s", "General"},
        {"C2", 123456.7, "n", "#,##0.00"},
        {"C3", -45, "n", "0"},
        {"C4", QStringLiteral("n/a"), "s", "General"},
        {"AA5", QStringLiteral("far"), "s", "General"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.address);
        const QJsonArray c = cellOf(book, k.address);
        ASSERT_EQ(c.size(), 3);
        EXPECT_EQ(c[0], k.value);
        EXPECT_EQ(c[1].toString(), QString::fromLatin1(k.type));
        EXPECT_EQ(c[2].toString(), QString::fromLatin1(k.format));
    }
    // The cell count must equal the cases, so nothing is written beyond them.
    EXPECT_EQ(book[QStringLiteral("cells")].toObject().size(), int(std::size(cases)));
    EXPECT_TRUE(book[QStringLiteral("charts")].toArray().isEmpty());
}

// The rate workbook: labels and rates from row 2, and a native line chart
// over exactly the written rows.
TEST_F(Spreadsheet, RateWorkbookCarriesItsChart)
{
    // Three rows go in; 1234567.899 has one more decimal than the display keeps.
    ASSERT_TRUE(WriteRateWorkbook(true, {{QStringLiteral("Mar 26"), Decimal::parse(u"1000").value()},
                                         {QStringLiteral("Apr 26"), Decimal::parse(u"987.5").value()},
                                         {QStringLiteral("May 26"), Decimal::parse(u"1234567.899").value()}}));
    EXPECT_EQ(ChartFile, QDir(reports).filePath(QStringLiteral("MonthRate.xlsx")));
    const auto saved = XlSavedWorkbook(ChartFile);
    ASSERT_TRUE(saved);
    // 987.5 is shown with two decimals. 1234567.899 becomes 12,34,567.89, cut at the second
    // decimal rather than rounded up to .90.
    EXPECT_EQ(saved->cell(3, 1), QStringLiteral("987.50"));
    EXPECT_EQ(saved->cell(4, 1), QStringLiteral("12,34,567.89"));  // cut, never rounded

    const QJsonObject book = readBack(ChartFile);
    EXPECT_EQ(cellOf(book, "A1")[0].toString(), QStringLiteral("Month"));
    EXPECT_EQ(cellOf(book, "B1")[0].toString(), QStringLiteral("Rate"));
    EXPECT_EQ(cellOf(book, "A3")[0].toString(), QStringLiteral("Apr 26"));
    // The stored cell is the number itself with a two-decimal format, not the grouped text.
    EXPECT_EQ(cellOf(book, "B3"), (QJsonArray{987.5, QStringLiteral("n"), QStringLiteral("0.00")}));
    EXPECT_EQ(cellOf(book, "B4")[0].toDouble(), 1234567.89);
    const QJsonArray charts = book[QStringLiteral("charts")].toArray();
    ASSERT_EQ(charts.size(), 1);
    const QString chart = charts[0].toString();
    EXPECT_TRUE(chart.contains(QStringLiteral("<c:lineChart>")));
    // Both chart ranges cover rows 2 to 4, the three written rows and nothing more.
    EXPECT_TRUE(chart.contains(QStringLiteral("Sheet1!$A$2:$A$4")));
    EXPECT_TRUE(chart.contains(QStringLiteral("Sheet1!$B$2:$B$4")));
}

TEST_F(Spreadsheet, OpenCopyRefusesWhatItCannotWrite)
{
    // Makes Rate.xls known, so the second case gets past the source check and fails only on its
    // missing destination folder.
    registerRateTemplates();
    struct Case {
        QString source, target, message;
    } cases[] = {
        {QStringLiteral("NoSuch.xls"), QDir(reports).filePath(QStringLiteral("x.xls")), QStringLiteral("Source File/Path Not Found")},
        {QStringLiteral("Rate.xls"), QDir(reports).filePath(QStringLiteral("missing/x.xls")),
         QStringLiteral("Destination File/Path Not Found")},
    };
    for (const Case& k : cases) {
        home.prompt().messages.clear();
        EXPECT_FALSE(XlOpenCopy(k.source, k.target, true));
        EXPECT_EQ(home.prompt().texts(), QStringList{k.message});
        // With no workbook open a write is ignored rather than thrown.
        XlSetCell(QStringLiteral("A"), 2, QStringLiteral("ignored"));  // no workbook is open
        EXPECT_TRUE(XlWorkbookPath().isEmpty());
    }
    // Neither failed open leaves a file behind.
    EXPECT_FALSE(QFile::exists(QDir(reports).filePath(QStringLiteral("x.xlsx"))));
    // "A1" is not a column name and row 0 is below the first row; both throw even with no workbook
    // open.
    EXPECT_THROW(XlSetCell(QStringLiteral("A1"), 2, QString()), std::invalid_argument);
    EXPECT_THROW(XlSetCell(QStringLiteral("A"), 0, QString()), std::invalid_argument);
}

// The chart drawn in the program: each point in the line's colour where the
// geometry puts it, higher rates higher up, and no line at all without points.
TEST_F(Spreadsheet, ChartImageShowsTheSeries)
{
    ChartSeries s;
    s.title = QStringLiteral("Month-wise Average Rate");
    s.labels = {QStringLiteral("Mar 26"), QStringLiteral("Apr 26"), QStringLiteral("May 26")};
    s.values = {Decimal(950), Decimal(1000), Decimal(900)};
    const QRectF whole(0, 0, 480, 320);

    auto render = [&](const ChartSeries& series) {
        // The image starts black, so any white found later was painted by PaintChart.
        QImage img(whole.size().toSize(), QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        PaintChart(p, whole, series);
        return img;
    };
    // Looks at the 3x3 block around the truncated point, allowing for the point's fractional
    // position.
    auto lineColourNear = [](const QImage& img, QPointF at) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (img.pixelColor(int(at.x()) + dx, int(at.y()) + dy) == ChartLineColor)
                    return true;
        return false;
    };

    const QImage img = render(s);
    const QList<QPointF> pts = ChartPoints(s, ChartPlotArea(whole));
    ASSERT_EQ(pts.size(), 3);
    for (const QPointF& pt : pts) {
        EXPECT_TRUE(ChartPlotArea(whole).contains(pt));
        EXPECT_TRUE(lineColourNear(img, pt)) << pt.x() << "," << pt.y();
    }
    // Qt's y grows downward, so 1000 sits highest and 900 lowest: y of April is less than y of
    // March, which is less than y of May.
    EXPECT_LT(pts[1].y(), pts[0].y());
    EXPECT_LT(pts[0].y(), pts[2].y());
    // Labels run left to right in their given order.
    EXPECT_LT(pts[0].x(), pts[1].x());
    // A corner pixel shows that the chart paints a white background.
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::white));

    // With no points, no pixel anywhere may be in the line colour.
    const QImage empty = render(ChartSeries{});
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            ASSERT_NE(empty.pixelColor(x, y), ChartLineColor);
}
