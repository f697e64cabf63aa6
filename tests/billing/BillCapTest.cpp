// The bill screens at Save: a line whose worked-out figure (its total with
// tax), or a footer sum of lines each within, is above what the books take.
// The screen's own message, nothing stored, and the window still answers.

#include "FrmDamage.h"
#include "FrmPurchase.h"
#include "FrmSales.h"
#include "PurchaseBill.h"
#include "ScreenDriver.h"
#include "TestSupport.h"

#include <QApplication>
#include <QTableWidget>
#include <functional>

namespace kovra::test {
namespace {

const char* const SalesInvalidData = "Cannot Save !.... Invalid Data...             ";

struct BillScreenCase {
    const char* name;
    std::function<QWidget*()> make;
    const char* grid;
    int itemName, rate, qty, taxPer;
    const char* billNo;  // the bill number box
    const char* party;   // the client or supplier box
    const char* message;
    const char* table;  // where its bills are kept
};

template <class F>
BillScreenCase screenOf(const char* name, const char* grid, const char* billNo, const char* party,
                        const char* message, const char* table)
{
    return {name, [] { return new F; }, grid, F::ColItemName, F::ColRate, F::ColQty, F::ColTaxPer,
            billNo, party, message, table};
}

class BillCap : public CompanyDbTest {
protected:
    void TearDown() override
    {
        driver.reset();
        form.reset();
        CompanyDbTest::TearDown();
    }
    std::unique_ptr<QWidget> form;
    std::unique_ptr<ScreenDriver> driver;
};

}  // namespace

TEST_F(BillCap, ALineOrASumAboveWhatTheBooksTakeIsRefusedAtSave)
{
    const BillScreenCase sales = screenOf<FrmSales>("sales", "MsfSales", "TxtBillno", "TxtClientName",
                                                    SalesInvalidData, "Sls_Trn");
    const BillScreenCase purchase = screenOf<FrmPurchase>("purchase", "MsfPurchase", "TxtBillNo", "TxtSupplier",
                                                          PurchaseInvalidData, "Prh_Trn");
    const BillScreenCase damage = screenOf<FrmDamage>("damage", "MsfDamage", "TxtBillno", "TxtClientName",
                                                      SalesInvalidData, "Dmg_Trn");
    struct Line { const char* rate; const char* tax; };
    const struct {
        const BillScreenCase& screen;
        std::vector<Line> lines;
    } cases[] = {
        // 90,00,00,00,000 with 12.5 % tax: the line's total is 10,125,00,00,000.00.
        {purchase, {{"90000000000", "12.5"}}},
        // Two lines of 60,00,00,00,000: each within, their sum not.
        {sales, {{"60000000000", "0"}, {"60000000000", "0"}}},
        {purchase, {{"60000000000", "0"}, {"60000000000", "0"}}},
        {damage, {{"60000000000", "0"}, {"60000000000", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen.name) + " with " + std::to_string(c.lines.size()) + " line(s)");
        driver.reset();
        form.reset(c.screen.make());
        form->show();
        QApplication::setActiveWindow(form.get());
        driver = std::make_unique<ScreenDriver>(form.get());
        auto* grid = form->findChild<QTableWidget*>(QString::fromLatin1(c.screen.grid));
        ASSERT_NE(grid, nullptr);
        grid->setFocus();
        for (int i = 0; i < int(c.lines.size()); ++i) {
            grid->setItem(i, c.screen.itemName, new QTableWidgetItem(QStringLiteral("OIL")));
            grid->setItem(i, c.screen.rate, new QTableWidgetItem(QString::fromLatin1(c.lines[size_t(i)].rate)));
            grid->setItem(i, c.screen.taxPer, new QTableWidgetItem(QString::fromLatin1(c.lines[size_t(i)].tax)));
            grid->setCurrentCell(i, c.screen.qty);
            QTest::keyClicks(grid, QStringLiteral("1"));  // the clerk's quantity works the line out
        }
        grid->setCurrentCell(0, c.screen.itemName);
        QTest::keyClick(grid, Qt::Key_F8);  // the totals, from a line's name as a clerk asks for them
        driver->box(c.screen.billNo)->setText(QStringLiteral("7"));
        driver->box("MedBillDate")->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        driver->box(c.screen.party)->setText(QStringLiteral("RAMA TRADERS"));
        home->prompt().messages.clear();
        home->prompt().yesNoAnswers = {false, false};
        driver->click("CmdSave");
        EXPECT_EQ(home->prompt().texts(), QStringList{QString::fromLatin1(c.screen.message)});
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.screen.table))).toInt(), 0);
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")).toInt(), 0);
        // The window still answers: the lines are there to be mended.
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(grid->item(0, c.screen.rate)->text(), QString::fromLatin1(c.lines[0].rate));
    }
}

}  // namespace kovra::test
