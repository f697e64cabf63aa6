// The printed sales bill: the three form layouts of a saved bill as placed
// items and pages (golden), the PDF, and the clean-up of the filler rows
// when the preview closes.

#include "AmountInWords.h"
#include "GoldenFile.h"
#include "Letterhead.h"
#include "LoginState.h"
#include "ReportPresenter.h"
#include "SalesBill.h"
#include "SalesBillLayouts.h"
#include "TestSupport.h"
#include "HangBound.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace kovra;

namespace {

// Fixture that saves a three-line bill and shows it through a scripted presenter. The presenter
// records each report it is asked to show, including its rows, values and pages, so tests can
// inspect and close them.
class SalesPrint : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        CompanyDbTest::SetUp();
        // This stops after a fatal failure as well as a skip, because the seeding below needs an
        // open company database.
        if (HasFatalFailure() || IsSkipped())
            return;
        test::useTestLetterhead();
        sales::registerSalesBillLayouts();
        presenter = std::make_shared<report::ScriptedReportPresenter>();
        // TearDown puts the presenter back to null, so later tests do not record into this one.
        seams::setReportPresenter(presenter);
        // The bills' items, which a save finds on file.
        for (int i = 1; i <= 3; ++i)
            Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name) VALUES (?, ?, ?)"),
                      {i, QString::number(99 + i), QStringLiteral("RICE %1 KG").arg(i)});
    }
    void TearDown() override
    {
        seams::setReportPresenter(nullptr);
        CompanyDbTest::TearDown();
    }

    // Three lines netting 1250: 500 + 500 + 250 with tax included.
    Sales save(const QString& type, const QString& tin)
    {
        SalesBillInput in;
        in.typedType = type;
        in.tin = tin;
        in.date = QDate(2026, 6, 15);
        in.clientName = QStringLiteral("RAVI STORES");
        in.place = QStringLiteral("CHALAKUDY");
        in.place1 = QStringLiteral("NEAR BUS STAND");
        const int nets[] = {500, 500, 250};
        for (int i = 0; i < 3; ++i) {
            SalesBillLine l;
            l.slNo = i + 1;
            // User codes 100 to 102 match the Itm_UsCd values 99+1 to 99+3 written in SetUp, and
            // itCd matches Itm_Code.
            l.itemCode = QString::number(100 + i);
            l.itCd = i + 1;
            l.name = QStringLiteral("RICE %1 KG").arg(i + 1);
            l.qty = Decimal(1);
            l.rate = Decimal(nets[i]);
            l.taxPer = Decimal(0);
            l.gross = Decimal(nets[i]);
            in.lines.push_back(l);
        }
        // With quantity 1 and tax 0, each line's gross equals its rate: 500 + 500 + 250 = 1250.
        in.gross = in.gross0 = Decimal(1250);
        in.netTotal = Decimal(1250);
        Sales bill;
        // A refused save is only a non-fatal failure here. The refusal text is printed, and the
        // bill is still returned.
        const SalesBillSaved saved = SaveSalesBill(Cn(), bill, in);
        EXPECT_TRUE(saved.saved) << saved.refusal.toStdString();
        return bill;
    }

    // Filler rows are the Sls_Sub rows that have no item code.
    int fillerRows() { return Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_ItCd IS NULL")).toInt(); }

    std::shared_ptr<report::ScriptedReportPresenter> presenter;
};

TEST_F(SalesPrint, EachSeriesPrintsItsOwnFormWithThirteenRows)
{
    struct Case {
        const char* type;
        const char* tin;
        const char* layout;
        const char* golden;
        std::vector<const char*> present, absent;
    };
    // Series B with a TIN gives the tax invoice, and B without one gives the retail invoice.
    // Series S gives the estimate, which carries no letterhead, company figures or TIN.
    const Case cases[] = {
        {"B", "TIN-778", sales::TaxInvoiceLayout, "sales_bill_tax_invoice.txt",
         {"TAX INVOICE", "FORM NO.8", "(To be Prepared in Quadruplicate *)", "TIN  :TIN-778", "DECLARATION",
          "Quadruplicate to be retained with seller", "KOVRA TRADERS & SONS", "32071234567"},
         {"RETAIL INVOICE", "FORM NO.8B", "ESTIMATE"}},
        {"B", "", sales::RetailInvoiceLayout, "sales_bill_retail_invoice.txt",
         {"RETAIL INVOICE", "FORM NO.8B", "(To be Prepared in Duplicate *)",
          "*Original For The  buyer and Duplicate to be retained with seller", "KOVRA TRADERS & SONS"},
         {"TAX INVOICE", "TIN  :", "DECLARATION", "Quadruplicate"}},
        {"S", "", sales::EstimateLayout, "sales_bill_estimate.txt",
         {"ESTIMATE", "RAVI STORES", "CHALAKUDY"},
         {"KOVRA TRADERS", "MARKET ROAD", "32071234567", "TIN :", "INVOICE", "DECLARATION", "Quadruplicate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const Sales bill = save(QString::fromLatin1(c.type), QString::fromLatin1(c.tin));
        const QString layoutName = QString::fromLatin1(c.layout);
        // This applies the same choice the screen makes: series S uses the estimate layout, and
        // any other series uses invoiceLayoutFor.
        EXPECT_EQ(bill.StFs == u"S" ? QString::fromLatin1(sales::EstimateLayout) : sales::invoiceLayoutFor(bill.StFs),
                  layoutName);
        sales::showSalesBill(Cn(), bill, layoutName);
        const report::ShownReport& shown = presenter->last();
        EXPECT_EQ(shown.layoutName, layoutName);
        // 3 lines and 10 filler rows, in the order they were written.
        ASSERT_EQ(shown.rows.rowCount(), 13);
        EXPECT_EQ(shown.rows.value(0, QStringLiteral("Ss_ItName")).toString(), QStringLiteral("RICE 1 KG"));
        // Row index 3 comes after the three lines, so it is the first filler row and its item name
        // is null.
        EXPECT_TRUE(shown.rows.value(3, QStringLiteral("Ss_ItName")).isNull());
        EXPECT_EQ(shown.values.value(QStringLiteral("LblNetTotal")), QStringLiteral("1,250.00"));
        EXPECT_EQ(shown.values.value(QStringLiteral("LblNetTotal2")), QStringLiteral("1,250.00"));
        EXPECT_EQ(shown.values.value(QStringLiteral("LblWord")), AmountInWords(Decimal(1250)));
        ASSERT_EQ(shown.pages.pages.size(), 1);

        // The placed items come first, then the page text. This combined string is what the golden
        // file holds, byte for byte.
        const QString printed = report::placedItemsText(report::layoutNamed(layoutName), shown.values) +
                                shown.pages.toText();
        for (const char* t : c.present)
            EXPECT_TRUE(printed.contains(QString::fromLatin1(t))) << t;
        for (const char* t : c.absent)
            EXPECT_FALSE(printed.contains(QString::fromLatin1(t))) << t;
        test::expectGoldenBytes(printed.toUtf8(), QString::fromLatin1(c.golden));
        // Closing the report just shown removes the filler rows, so the next case starts with no
        // leftover filler rows.
        presenter->close(int(presenter->shown.size()) - 1);
    }
}

TEST_F(SalesPrint, ClosingTheBillRemovesTheFillerRowsOfEveryBill)
{
    const Sales first = save(QStringLiteral("B"), QString());
    const Sales second = save(QStringLiteral("B"), QString());
    // Each saved bill writes 10 filler rows, so two bills give 20.
    ASSERT_EQ(fillerRows(), 20);
    sales::showSalesBill(Cn(), second, sales::invoiceLayoutFor(second.StFs));
    EXPECT_EQ(fillerRows(), 20) << "the rows stay while the bill is shown";
    // Closing the one report that was shown clears the filler rows of both bills. The 3 real lines
    // of each bill stay.
    presenter->close(0);
    EXPECT_EQ(fillerRows(), 0);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub")).toInt(), 6) << "the bills' lines stay";
}

TEST_F(SalesPrint, TheTaxInvoiceRendersToOnePdfPage)
{
    const Sales bill = save(QStringLiteral("A"), QStringLiteral("TIN-1"));
    sales::showSalesBill(Cn(), bill, sales::invoiceLayoutFor(bill.StFs));
    const QString pdf = home->path() + QStringLiteral("/bill.pdf");
    // Writes the first and only shown report to bill.pdf in the test home directory.
    presenter->writePdf(0, pdf);
    if (!qEnvironmentVariableIsEmpty("KOVRA_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("KOVRA_KEEP_PDF"));
    QProcess text;
    // pdftotext with -layout writes the text to standard output because of the "-" argument. The
    // form feed it puts at the end of each page gives the page count.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(test::kHangMs)) << "pdftotext is needed (scripts/deps.sh installs poppler-utils)";
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(out.count(u'\f'), 1) << "one page";
    for (const char* t : {"TAX INVOICE", "FORM NO.8", "RICE 1 KG", "1,250.00", "Grand Total", "DECLARATION"})
        EXPECT_TRUE(out.contains(QString::fromLatin1(t))) << t;
}

}  // namespace
