// Report layouts paginated into page models: a banded invoice form as golden
// text, bodies of a fixed number of lines against the ledger's page-index
// arithmetic, named values, the presenter seam and drawing a page.

#include "GoldenFile.h"
#include "LoginState.h"
#include "ReportError.h"
#include "ReportLayout.h"
#include "ReportPagination.h"
#include "ReportPresenter.h"
#include "ReportRender.h"
#include "TestSupport.h"

using namespace kovra;
using namespace kovra::report;

namespace {

// An invoice form: letterhead and bill labels in the report header, framed
// column heads, detail rows separated by rules, totals in the report footer.
Layout invoiceForm()
{
    Layout l;
    l.name = QStringLiteral("TestInvoice");
    l.reportHeader.height = 3000;
    l.reportHeader.items = {
        text("TIN :", 15, 135, 570),
        value("LblTin", 735, 135, 1440),
        value("CompanyName", 1515, 435, 7170, Align::Center).bolded().sized(14),
        value("CompanyAdd1", 2700, 870, 4725, Align::Center),
        text("TAX INVOICE", 4230, 1500, 1710, Align::Center).bolded(),
        text("To", 195, 1900, 405, Align::Center),
        value("LblName", 600, 2200, 3465),
        text("Bill No :", 7995, 2200, 720),
        value("LblBillNo", 8715, 2200, 1155, Align::Right),
        text("Date    :", 7995, 2500, 735),
        value("LblDate", 8715, 2500, 1155, Align::Right),
    };
    l.pageHeader.height = 591;
    l.pageHeader.items = {
        line(0, 0, 9900, 0),
        text("Sl   No", 60, 150, 600, Align::Center),
        text("Commodity", 1365, 150, 1995, Align::Center),
        text("Qty Nos", 6261, 150, 426, Align::Center),
        text("Value", 6834, 150, 861, Align::Right),
        text("Total", 8592, 150, 1275, Align::Center),
        line(0, 590, 9900, 590),
    };
    l.detail.height = 285;
    l.detail.items = {
        field("Ss_SlNo", 60, 15, 600, Align::Center),
        field("Ss_ItName", 720, 15, 3450),
        field("Ss_Qty", 6399, 15, 273, Align::Right),
        field("Ss_Gross", 6723, 15, 1017, Align::Right).as(Format::Money),
        field("Ss_NetTotal", 8736, 15, 1146, Align::Right).as(Format::Money),
        line(690, 0, 690, 285),
        line(6700, 0, 6700, 285),
        line(8580, 0, 8580, 285),
    };
    l.pageFooter.height = 3;
    l.reportFooter.height = 1500;
    l.reportFooter.items = {
        line(0, 0, 9900, 0),
        value("LblGross", 6765, 50, 981, Align::Right),
        value("LblNetTotal", 8745, 50, 1143, Align::Right),
        text("Amount In Words :", 6, 500, 1575),
        value("LblWord", 1725, 500, 8058).wrapped().tall(500),
        text("Authorised Signatory", 7800, 1100, 2025, Align::Center),
    };
    return l;
}

QVariant money(const char* text) { return Decimal::parse(QString::fromLatin1(text))->toDb(); }

// Three bill lines and two filler lines (nulls), as a bill hands them.
ReportRows billLines()
{
    const QStringList cols{"ss_slno", "SS_ITNAME", "Ss_Qty", "Ss_Gross", "Ss_NetTotal"};
    return ReportRows(cols, {
                                {1, "Steel almirah, two doors", 1, money("9500"), money("10450")},
                                {2, "Plastic chair", 4, money("1250.5"), money("1375.55")},
                                {3, "A very long commodity name that runs past its column box", 12, money("0.75"), money("0.8")},
                                {{}, {}, {}, {}, {}},
                                {{}, {}, {}, {}, {}},
                            });
}

ReportValues billValues()
{
    return {{"CompanyName", "D'Souza & Sons"}, {"CompanyAdd1", "M.G. Road, Kochi"}, {"LblTin", "32071234567"},
            {"LblName", "Ravi's Stores"},      {"LblBillNo", "A/125"},        {"LblDate", "15/06/2026"},
            {"LblGross", "10,751.25"},         {"LblNetTotal", "11,826.35"},
            {"LblWord", "Eleven Thousand Eight Hundred And Twenty Six Rupees And Thirty Five Paise Only"}};
}

// The text of every run on a page, in order.
QStringList textsOf(const Page& p)
{
    QStringList out;
    for (const TextRun& t : p.texts)
        out << t.text;
    return out;
}

// The page (from 1) holding a run with this exact text, 0 when none.
int pageOf(const PageModel& m, const QString& text)
{
    for (int p = 0; p < m.pages.size(); ++p)
        if (textsOf(m.pages[p]).contains(text))
            return p + 1;
    return 0;
}

}  // namespace

TEST(ReportLayoutTest, InvoiceFormGolden)
{
    const PageModel m = paginate(invoiceForm(), billLines(), billValues());
    ASSERT_EQ(m.pages.size(), 1);
    test::expectGoldenBytes(m.toText().toUtf8(), QStringLiteral("report_invoice_form.txt"));
}

TEST(ReportLayoutTest, FormRunsPlacedInTwipsFromTheMargins)
{
    const Layout l = invoiceForm();
    const PageModel m = paginate(l, billLines(), billValues());
    const Page& p = m.pages[0];
    // The report header comes first, then the column heads, then the rows.
    auto run = [&](const QString& t) {
        for (const TextRun& r : p.texts)
            if (r.text == t)
                return r;
        ADD_FAILURE() << "no run " << t.toStdString();
        return TextRun{};
    };
    EXPECT_EQ(run("TIN :").x, l.marginLeft + 15);
    EXPECT_EQ(run("TIN :").y, l.marginTop + 135);
    EXPECT_EQ(run("Commodity").y, l.marginTop + 3000 + 150);
    EXPECT_EQ(run("Plastic chair").y, l.marginTop + 3000 + 591 + 285 + 15);
    // Money columns print by FormatAmount; a long name stays whole in the model.
    EXPECT_EQ(run("1,375.55").align, Align::Right);
    EXPECT_EQ(run("A very long commodity name that runs past its column box").width, 3450);
    // Filler rows print blank fields but keep their rules.
    EXPECT_EQ(p.rules.size(), 2 + 5 * 3 + 1);
}

TEST(ReportLayoutTest, NamedValuesPrintAsTyped)
{
    Layout l;
    l.name = QStringLiteral("Values");
    l.pageHeader.height = 600;
    l.pageHeader.items = {value("CompanyName", 0, 0, 5000), value("RepHead", 0, 300, 5000),
                          value("Not handed", 5000, 0, 2000)};
    const QString name = QStringLiteral("O'Brien & Çelik — Śrī Gaṇeśa Traders");
    const QString head = QStringLiteral("LEDGER OF 'CASH' FOR ₹ \"A/C\" 01/04/2026");
    const PageModel m = paginate(l, {}, {{"CompanyName", name}, {"RepHead", head}});
    EXPECT_EQ(textsOf(m.pages[0]), (QStringList{name, head, QString()}));
}

TEST(ReportLayoutTest, BookValuesAddThePrintDateOnlyWhenSet)
{
    test::TestHome home;
    home.clock().set(QDateTime(QDate(2026, 3, 9), QTime(23, 59)));
    CmpName = QStringLiteral("Kovra's Traders");
    CmpAdd1 = QStringLiteral("Pune");
    for (const auto& [setting, wantDate] : {std::pair{"Y", true}, {"N", false}, {"", false}}) {
        SetPrintDate = QString::fromLatin1(setting);
        const ReportValues v = bookValues(QStringLiteral("  CASH BOOK  "));
        EXPECT_EQ(v.value("CompanyName"), "Kovra's Traders");
        EXPECT_EQ(v.value("RepHead"), "CASH BOOK");
        EXPECT_EQ(v.value("CompanyAdd1"), "Pune");
        EXPECT_EQ(v.contains("Print date"), wantDate) << setting;
        EXPECT_EQ(v.value("Print date"), wantDate ? "09/03/2026" : "");
    }
    SetPrintDate.clear();
}

namespace {

// A ledger in the manner of the books: rows of several accounts under
// Rl_Group, `lines` lines to a page of the detail band's height.
// Running: each account begins with a heading line. One account a page:
// no heading line, the page header names the account and each account
// begins on a new page.
Layout ledgerLayout(int lines, bool pagePerGroup)
{
    Layout l;
    l.name = QStringLiteral("TestLedger");
    l.bodyLines = lines;
    l.pageHeader.height = 900;
    l.pageHeader.items = {value("RepHead", 0, 0, 6000).bolded(), pageText("Page %1", 8000, 0, 1500, Align::Right)};
    if (pagePerGroup)
        l.pageHeader.items << groupValue(0, 0, 400, 6000);
    l.detail.height = 285;
    l.detail.items = {field("Rl_Name", 0, 0, 4000), field("Rl_DrAmt", 6000, 0, 1500, Align::Right).as(Format::Amount)};
    Group g;
    g.column = QStringLiteral("Rl_Group");
    g.newPage = pagePerGroup;
    if (!pagePerGroup) {
        g.header.height = 285;
        g.header.items = {groupValue(0, 0, 0, 6000).bolded()};
    }
    l.groups = {g};
    return l;
}

// Accounts "G1", "G2", ... with the given numbers of rows "G1-1", "G1-2", ...
ReportRows ledgerRows(const QList<int>& sizes)
{
    QList<QVariantList> rows;
    for (int g = 0; g < sizes.size(); ++g)
        for (int i = 1; i <= sizes[g]; ++i)
            rows << QVariantList{QStringLiteral("G%1").arg(g + 1), QStringLiteral("G%1-%2").arg(g + 1).arg(i), "1,000.00"};
    return ReportRows({"Rl_Group", "Rl_Name", "Rl_DrAmt"}, rows);
}

}  // namespace

// The ledger's page index counts 47 lines a page, a heading line per account
// (start of the next account: Int(lines so far / 47) + 1); with one account a
// page it counts 46 rows a page. The pages must agree with both.
TEST(ReportLayoutTest, FixedBodyLinesMatchThePageIndex)
{
    struct Case {
        bool pagePerGroup;
        QList<int> sizes;
        QList<int> startPages;
        int pages;
    };
    const Case cases[] = {
        {false, {30, 20}, {1, 1}, 2},           // 31 + 21 lines
        {false, {30, 20, 5}, {1, 1, 2}, 2},     // the third begins after 52 lines
        {false, {46, 1}, {1, 2}, 2},            // 47 lines fill page 1 exactly
        {false, {45, 3}, {1, 1}, 2},            // a heading on the last line, its rows overleaf
        {false, {47}, {1}, 2},                  // the heading counts: 48 lines
        {true, {46}, {1}, 1},                   // N rows take one page
        {true, {47}, {1}, 2},                   // N + 1 rows take two
        {true, {92, 93, 1}, {1, 3, 6}, 6},
    };
    for (const Case& c : cases) {
        const int lines = c.pagePerGroup ? 46 : 47;
        const PageModel m = paginate(ledgerLayout(lines, c.pagePerGroup), ledgerRows(c.sizes), {{"RepHead", "LEDGER"}});
        SCOPED_TRACE(testing::Message() << (c.pagePerGroup ? "one account a page " : "running ")
                                        << QStringList([&] {
                                               QStringList s;
                                               for (int n : c.sizes)
                                                   s << QString::number(n);
                                               return s;
                                           }()).join(',').toStdString());
        EXPECT_EQ(m.pages.size(), c.pages);
        int lineCount = 0, startPage = 1;
        for (int g = 0; g < c.sizes.size(); ++g) {
            const QString first = QStringLiteral("G%1-1").arg(g + 1);
            const QString heading = QStringLiteral("G%1").arg(g + 1);
            // Where the account begins: its heading line, or its first row.
            const int begins = c.pagePerGroup ? pageOf(m, first) : pageOf(m, heading);
            EXPECT_EQ(begins, c.startPages[g]) << heading.toStdString();
            // The same arithmetic the page index uses.
            EXPECT_EQ(begins, startPage) << heading.toStdString();
            const int n = c.sizes[g];
            lineCount += n + 1;
            startPage = c.pagePerGroup ? startPage + (n > 46 ? (n + 45) / 46 : 1) : lineCount / 47 + 1;
        }
        // No page holds more than its lines, and every row is printed once.
        int printed = 0;
        for (const Page& p : m.pages) {
            int onPage = 0;
            for (const TextRun& t : p.texts)
                onPage += t.text.contains(u'-') ? 1 : 0;
            EXPECT_LE(onPage, lines);
            printed += onPage;
        }
        int total = 0;
        for (int n : c.sizes)
            total += n;
        EXPECT_EQ(printed, total);
    }
}

TEST(ReportLayoutTest, PageHeaderNamesTheAccountOnEveryPage)
{
    const PageModel m = paginate(ledgerLayout(46, true), ledgerRows({50, 2}), {{"RepHead", "LEDGER"}});
    ASSERT_EQ(m.pages.size(), 3);
    const QStringList expected{"G1", "G1", "G2"};
    for (int p = 0; p < 3; ++p) {
        const QStringList t = textsOf(m.pages[p]);
        EXPECT_EQ(t.mid(0, 3), (QStringList{"LEDGER", QStringLiteral("Page %1").arg(p + 1), expected[p]})) << p;
    }
}

TEST(ReportLayoutTest, LayoutErrorsAreReported)
{
    Layout badColumn = ledgerLayout(47, false);
    badColumn.detail.items << field("Rl_Missing", 0, 0, 100);
    EXPECT_THROW(paginate(badColumn, ledgerRows({1}), {}), ReportError);

    Layout badGroup = ledgerLayout(47, false);
    badGroup.pageHeader.items << groupValue(1, 0, 0, 100);
    EXPECT_THROW(paginate(badGroup, ledgerRows({1}), {}), ReportError);

    Layout tooManyLines = ledgerLayout(80, false);
    EXPECT_THROW(paginate(tooManyLines, ledgerRows({1}), {}), ReportError);

    EXPECT_THROW(layoutNamed(QStringLiteral("NoSuchLayout")), ReportError);
    // With no rows at all the report still has its one page.
    const PageModel empty = paginate(ledgerLayout(47, false), {}, {{"RepHead", "LEDGER"}});
    ASSERT_EQ(empty.pages.size(), 1);
    EXPECT_EQ(textsOf(empty.pages[0]), (QStringList{"LEDGER", "Page 1"}));
}

TEST(ReportLayoutTest, ShowReportGoesThroughThePresenter)
{
    registerLayout(QStringLiteral("TestInvoice"), invoiceForm);
    auto presenter = std::make_shared<ScriptedReportPresenter>();
    seams::setReportPresenter(presenter);
    int closed = 0;
    showReport(QStringLiteral("TestInvoice"), billLines(), billValues(), [&] { ++closed; });
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->last().layoutName, "TestInvoice");
    EXPECT_EQ(presenter->last().values.value("LblBillNo"), "A/125");
    EXPECT_EQ(presenter->last().rows.rowCount(), 5);
    EXPECT_EQ(presenter->last().pages.toText(), paginate(invoiceForm(), billLines(), billValues()).toText());
    EXPECT_TRUE(presenter->isOpen(0));
    EXPECT_EQ(closed, 0);  // the caller goes on while the report is open
    presenter->close(0);
    presenter->close(0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(presenter->isOpen(0));
    EXPECT_THROW(showReport(QStringLiteral("NoSuchLayout"), {}, {}), ReportError);
    seams::setReportPresenter(nullptr);
}

TEST(ReportLayoutTest, DrawingAPagePaintsIt)
{
    const PageModel m = paginate(invoiceForm(), billLines(), billValues());
    const QImage img = pageImage(m, 0, 72);
    ASSERT_EQ(img.width(), qCeil(m.pageWidth * 72 / 1440.0));
    int dark = 0;
    // The letterhead band (upper fifth of the page) carries text and the rules.
    for (int y = 0; y < img.height() / 5; ++y)
        for (int x = 0; x < img.width(); ++x)
            dark += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 200);
    // Below the last band the page stays white.
    int below = 0;
    for (int y = img.height() * 3 / 4; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            below += qGray(img.pixel(x, y)) < 250 ? 1 : 0;
    EXPECT_EQ(below, 0);
}
