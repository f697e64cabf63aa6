// The plan-type and plan screens driven as a clerk drives them.

#include "DataAccess.h"
#include "FrmKitMst.h"
#include "FrmKitPlan.h"
#include "GridRoutines.h"
#include "NetworkModule.h"
#include "ScreenDriver.h"
#include "ScreenRegistry.h"
#include "TestSupport.h"

#include <functional>
#include <QKeySequence>
#include <QRandomGenerator>

using namespace kovra;

namespace {

class PlanScreens : public test::CompanyDbTest {
public:
    void TearDown() override
    {
        d.reset();
        screen.reset();
        test::CompanyDbTest::TearDown();
    }
    template <class F> F* open()
    {
        d.reset();
        screen = std::make_unique<F>();
        screen->show();
        d = std::make_unique<test::ScreenDriver>(screen.get());
        return static_cast<F*>(screen.get());
    }
    ScriptedPrompt& prompt() { return home->prompt(); }
    QString text(const char* box) { return d->box(box)->text(); }
    qint64 count(const char* sql) { return Cn().scalar(QLatin1String(sql)).toLongLong(); }

    // The item master as the inventory keeps it, where this company has none yet.
    void items()
    {
        Cn().exec("CREATE TABLE IF NOT EXISTS Itm_Mst (Itm_Code INTEGER NOT NULL PRIMARY KEY, Itm_UsCd VARCHAR(20), "
                  "Itm_Name VARCHAR(70), Itm_PrhRate BIGINT, Itm_Rate BIGINT, Itm_Tax BIGINT, Itm_SlsDis BIGINT, "
                  "Itm_CuStk BIGINT, Itm_PrhTotal BIGINT)");
        Cn().exec("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_Rate, Itm_Tax, Itm_SlsDis, Itm_CuStk, "
                  "Itm_PrhTotal) VALUES (1, 'S1', 'SOAP', 1180000, 180000, 0, 100000, 900000), "
                  "(2, 'O1', 'OIL', 1050000, 50000, 0, 0, 0)");
    }
    void planType(const char* name)
    {
        d->type("TxtName", name);
        d->type("TxtPrhNo", "1");
        d->click("CmdSave");
    }
    // The plan's boxes typed with Enter after each, as the calculation wants them.
    void header(const char* name, const char* price, std::array<const char*, 6> amounts)
    {
        d->type("TxtName", name);
        d->type("TxtKpCode", "REGISTRATION");
        d->type("TxtPrice", price);
        d->type("TxtPrdCompany", "200");
        d->type("TxtDstCompany", "100");
        d->enter("TxtDstCompany");
        d->type("TxtTotDivAmt", "1000");
        d->enter("TxtTotDivAmt");
        d->type("TxtLevels", "6");
        for (int i = 0; i < 6; ++i) {
            const QByteArray box = "TxtLAmt" + QByteArray::number(i + 1);
            d->type(box.constData(), QLatin1String(amounts[i]));
            d->enter(box.constData());
        }
    }
    QTableWidget* grid() { return d->get<QTableWidget>("MsfSales"); }
    QString cell(int row, int col) { return FlexText(grid(), row, col); }
    void at(int row, int col)
    {
        grid()->setFocus();
        grid()->setCurrentCell(row - 1, col);
    }
    void gridKey(Qt::Key k) { QTest::keyClick(grid(), k); }
    void line(int row, int item, const char* name, const char* rate, const char* qty)
    {
        SetFlexText(grid(), row, FrmKitMst::ColSlNo, QString::number(row));
        SetFlexText(grid(), row, FrmKitMst::ColItemCode, QString::number(item));
        SetFlexText(grid(), row, FrmKitMst::ColName, QLatin1String(name));
        SetFlexText(grid(), row, FrmKitMst::ColRate, QLatin1String(rate));
        SetFlexText(grid(), row, FrmKitMst::ColQty, QLatin1String(qty));
        SetFlexText(grid(), row, FrmKitMst::ColTaxPct, QStringLiteral("18"));
        static_cast<FrmKitMst*>(screen.get())->CalculateItemTotal(row);
    }
    QStringList savedLines(const char* plan)
    {
        QStringList out;
        RecordSet r;
        if (r.open(Cn(), "SELECT Kr_SlNo, Kr_ItName FROM Kit_Rate JOIN Kit_Mst ON Kr_Code = Km_Code "
                         "WHERE Km_Name = ? ORDER BY Kr_SlNo", {QLatin1String(plan)}))
            for (; !r.eof(); r.moveNext())
                out << r.text("Kr_SlNo") + u' ' + r.text("Kr_ItName");
        return out;
    }

    std::unique_ptr<QWidget> screen;
    std::unique_ptr<test::ScreenDriver> d;
};

}  // namespace

TEST_F(PlanScreens, TheMenuOpensTheThreeScreens)
{
    network::registerScreens();
    for (const char* name : {"FrmMbr", "FrmKitMst", "FrmKitPlan"}) {
        std::unique_ptr<QWidget> w(ScreenRegistry::create(QLatin1String(name)));
        ASSERT_TRUE(w) << name;
        EXPECT_EQ(w->objectName(), QLatin1String(name));
    }
}

TEST_F(PlanScreens, PlanTypesAreNamedOnceInCapitals)
{
    open<FrmKitPlan>();
    planType(" registration ");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(Cn().scalar("SELECT Kp_Name FROM KitPlan_Type WHERE Kp_Code = 1").toString(), u"REGISTRATION");

    prompt().messages.clear();
    d->type("TxtName", "Registration");
    d->type("TxtPrhNo", "");
    d->click("CmdSave");
    EXPECT_EQ(prompt().texts(), (QStringList{"Enter the Plan No. ", "Plan name Already Exists"}));

    // Its own name passes when it is modified.
    prompt().messages.clear();
    d->click("CmdModify");
    d->pick("REGISTRATION");
    EXPECT_EQ(text("TxtPrhNo"), u"1");
    d->type("TxtPrhNo", "2");
    d->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(count("SELECT Kp_PrhNo FROM KitPlan_Type WHERE Kp_Code = 1"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KitPlan_Type"), 1);
}

// Plan types are never deleted: Delete says "Blank Query" once (it said it
// twice) and leaves no empty list over the boxes (it stayed until Esc);
// the boxes take a new plan type after Add.
TEST_F(PlanScreens, DeleteSaysOnceThatItListsNothingAndLeavesTheBoxesClear)
{
    open<FrmKitPlan>();
    planType("REGISTRATION");
    prompt().messages.clear();
    d->click("CmdDelete");
    EXPECT_EQ(prompt().texts(), QStringList{"Blank Query"});
    EXPECT_FALSE(d->get<QWidget>("FraList")->isVisible());
    prompt().messages.clear();
    d->click("CmdAdd");
    planType("REPURCHASE");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM KitPlan_Type"), 2);
}

// The purchase number is a whole number: letters are never typed in, a
// fraction is refused at Save and nothing is stored.
TEST_F(PlanScreens, ThePurchaseNumberIsAWholeNumber)
{
    open<FrmKitPlan>();
    d->type("TxtName", "repurchase");
    d->type("TxtPrhNo", "T2CASH");
    EXPECT_EQ(text("TxtPrhNo"), u"2");
    d->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(count("SELECT Kp_PrhNo FROM KitPlan_Type WHERE Kp_Name = 'REPURCHASE'"), 2);

    prompt().messages.clear();
    d->click("CmdModify");
    d->pick("REPURCHASE");
    d->type("TxtPrhNo", "1.5");
    d->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Number"});
    EXPECT_EQ(count("SELECT Kp_PrhNo FROM KitPlan_Type WHERE Kp_Name = 'REPURCHASE'"), 2);
}

TEST_F(PlanScreens, TheCommissionSplitColoursTheBalanceAndGuardsTheSave)
{
    open<FrmKitPlan>();
    planType("REGISTRATION");
    open<FrmKitMst>();
    header("starter kit", "5000", {"100", "80", "60", "40", "20", "10"});
    EXPECT_EQ(d->focus(), grid());
    const char* rates[] = {"10.00", "8.00", "6.00", "4.00", "2.00", "1.00"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(text(("TxtLRate" + QByteArray::number(i + 1)).constData()), QLatin1String(rates[i]));
    EXPECT_EQ(text("TxtDivBal"), u"690");
    EXPECT_EQ(text("TxtTotCompany"), u"990");
    EXPECT_TRUE(d->box("TxtDivBal")->styleSheet().contains(u"#00ff00"));
    prompt().messages.clear();
    d->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(Cn().scalar("SELECT Km_TotCompany FROM Kit_Mst WHERE Km_Name = 'STARTER KIT'").toLongLong(), 8900000);
    EXPECT_EQ(count("SELECT Km_KpCode FROM Kit_Mst"), 1);

    // Over the total: red, and the save is refused without a word.
    prompt().messages.clear();
    header("gold kit", "5000", {"600", "500", "1", "1", "1", "1"});
    EXPECT_TRUE(d->box("TxtDivBal")->styleSheet().contains(u"#ff0000"));
    d->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList());
    // Exactly the total: yellow, and saved.
    header("gold kit", "5000", {"500", "496", "1", "1", "1", "1"});
    EXPECT_TRUE(d->box("TxtDivBal")->styleSheet().contains(u"#ffff00"));
    d->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    // A price below the commission and both shares: the price box, nothing saved.
    prompt().messages.clear();
    header("silver kit", "5000", {"100", "1", "1", "1", "1", "1"});
    d->type("TxtPrice", "1299");
    d->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList());
    EXPECT_EQ(d->focus(), d->box("TxtPrice"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Kit_Mst"), 2);
    // The name is taken whatever its letters.
    header("Starter Kit", "5000", {"100", "80", "60", "40", "20", "10"});
    d->click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"The Plan/Package Name Already Exist");
}

// A plan type typed over the one picked or loaded is never saved under the
// earlier code: the name is looked up as Enter takes it, and a name no plan
// type has opens the plan-type list and saves nothing.
TEST_F(PlanScreens, APlanTypeTypedOverThePickIsTheTypeItNames)
{
    open<FrmKitPlan>();
    planType("REGISTRATION");
    planType("RENEWAL");
    open<FrmKitMst>();
    header("starter kit", "5000", {"100", "80", "60", "40", "20", "10"});
    d->click("CmdSave");
    const char* stored = "SELECT Km_KpCode FROM Kit_Mst WHERE Km_Name = 'STARTER KIT'";
    ASSERT_EQ(count(stored), 1);
    struct Case {
        const char* typed;
        bool enter;  // Enter in the box; else a click into the price box
        qint64 code;  // 0: the list opens and nothing is saved
    } cases[] = {{"RENEWAL", false, 2}, {"renewal", true, 2}, {"SPECIAL", false, 0}, {"SPECIAL", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.enter ? " Enter" : " click"));
        Cn().exec("UPDATE Kit_Mst SET Km_KpCode = 1");
        prompt().messages.clear();
        d->click("CmdModify");
        d->pick("STARTER KIT");
        EXPECT_EQ(text("TxtKpCode"), u"REGISTRATION");
        d->type("TxtKpCode", QLatin1String(c.typed));
        if (c.enter)
            d->enter("TxtKpCode");
        else
            QTest::mouseClick(d->box("TxtPrice"), Qt::LeftButton);
        if (!c.code && c.enter) {
            EXPECT_TRUE(d->list()->isVisible());
            EXPECT_EQ(d->listed(), (QStringList{"REGISTRATION", "RENEWAL"}));
            continue;
        }
        d->click("CmdSave");
        EXPECT_EQ(count(stored), c.code ? c.code : 1);
        if (c.code) {
            EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
        } else {
            EXPECT_EQ(prompt().texts(), QStringList());
            EXPECT_EQ(d->listed(), (QStringList{"REGISTRATION", "RENEWAL"}));
            d->pick("RENEWAL");
            EXPECT_EQ(text("TxtKpCode"), u"RENEWAL");
            d->click("CmdSave");
            EXPECT_EQ(count(stored), 2);
        }
    }
}

TEST_F(PlanScreens, ItemsArePickedTypedAndTotalled)
{
    items();
    open<FrmKitMst>();
    at(1, FrmKitMst::ColName);
    gridKey(Qt::Key_Return);
    d->pick("SOAP");
    EXPECT_EQ(cell(1, FrmKitMst::ColCode), u"S1");
    EXPECT_EQ(cell(1, FrmKitMst::ColRate), u"118");
    EXPECT_EQ(cell(1, FrmKitMst::ColTaxPct), u"18");
    EXPECT_EQ(grid()->currentColumn(), FrmKitMst::ColQty);
    // Enter on an empty quantity makes it 1 and goes to the next line.
    gridKey(Qt::Key_Return);
    EXPECT_EQ(cell(1, FrmKitMst::ColQty), u"1");
    EXPECT_EQ(cell(1, FrmKitMst::ColNet), u"118.00");
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(text("TxtNetTotal"), u"118.00");

    // The first digit typed replaces the quantity, the next ones add to it.
    at(1, FrmKitMst::ColQty);
    QTest::keyClicks(grid(), "25");
    EXPECT_EQ(cell(1, FrmKitMst::ColQty), u"25");
    EXPECT_EQ(cell(1, FrmKitMst::ColGross), u"2,500.00");
    gridKey(Qt::Key_F8);
    EXPECT_EQ(text("TxtGross"), u"2500.00");
    EXPECT_EQ(text("TxtTaxAmount"), u"450.00");
    EXPECT_EQ(text("TxtTotal"), u"2950.00");

    // A large gross is cut to the paisa, in lakhs, and totalled as shown.
    at(2, FrmKitMst::ColRate);
    SetFlexText(grid(), 2, FrmKitMst::ColItemCode, QStringLiteral("2"));  // only lines with an item count
    QTest::keyClicks(grid(), "765432.10");
    at(2, FrmKitMst::ColQty);
    QTest::keyClicks(grid(), "1.001");
    gridKey(Qt::Key_Return);
    EXPECT_EQ(cell(2, FrmKitMst::ColGross), u"7,66,197.53");
    at(2, FrmKitMst::ColGross);
    SetFlexText(grid(), 1, FrmKitMst::ColGross, QString());
    SetFlexText(grid(), 1, FrmKitMst::ColTaxAmt, QString());
    SetFlexText(grid(), 1, FrmKitMst::ColNet, QString());
    at(2, FrmKitMst::ColQty);
    gridKey(Qt::Key_F8);
    EXPECT_EQ(text("TxtGross"), u"766197.53");

    // Delete empties a cell of a whole line, and removes a line without an item.
    at(1, FrmKitMst::ColQty);
    gridKey(Qt::Key_Delete);
    EXPECT_EQ(cell(1, FrmKitMst::ColQty), QString());
    EXPECT_EQ(cell(1, FrmKitMst::ColName), u"SOAP");
    at(2, FrmKitMst::ColRate);
    gridKey(Qt::Key_Delete);
    EXPECT_EQ(cell(2, FrmKitMst::ColRate), QString());
    EXPECT_EQ(cell(2, FrmKitMst::ColGross), QString());
}

// Worked-out figures are read whole: items whose sum is above the largest
// figure a clerk may type still cost more than a price of 5,000, and a line
// or sum above it is refused with the screen's message, nothing saved.
TEST_F(PlanScreens, ItemsCostingMoreThanTheBooksTakeAreRefused)
{
    open<FrmKitPlan>();
    planType("REGISTRATION");
    open<FrmKitMst>();
    header("dear kit", "5000", {"100", "80", "60", "40", "20", "10"});
    line(1, 1, "SOAP", "60000000000", "1");
    line(2, 2, "OIL", "60000000000", "1");
    at(1, FrmKitMst::ColQty);
    gridKey(Qt::Key_F8);
    EXPECT_EQ(text("TxtNetTotal"), u"120000000000.00");
    prompt().messages.clear();
    d->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Package Price less than Items Cost "});

    // Items within the price, one line's tax standing above the cap.
    line(1, 1, "SOAP", "118", "1");
    line(2, 2, "OIL", "105", "1");
    SetFlexText(grid(), 2, FrmKitMst::ColTaxAmt, QStringLiteral("10,000,00,00,000.00"));
    at(1, FrmKitMst::ColQty);
    gridKey(Qt::Key_F8);
    prompt().messages.clear();
    d->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
    EXPECT_EQ(d->focus(), grid());
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Kit_Mst"), 0);
}

// Sixteen nines typed at a clerk's speed then Enter into an item's rate,
// or into a figure box, or fourteen pasted: refused whole, the cell or box back to
// what it held before the typing with the focus on it, nothing saved.
TEST_F(PlanScreens, SixteenNinesAreRefusedWhole)
{
    items();
    open<FrmKitPlan>();
    planType("REGISTRATION");
    QApplication::setActiveWindow(open<FrmKitMst>());
    at(1, FrmKitMst::ColName);
    gridKey(Qt::Key_Return);
    d->pick("SOAP");
    gridKey(Qt::Key_Return);  // a quantity of 1
    at(1, FrmKitMst::ColRate);
    prompt().messages.clear();
    EXPECT_TRUE(test::typeAsAClerk(prompt(), test::kSixteenNines));
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
    EXPECT_EQ(cell(1, FrmKitMst::ColRate), u"118") << "back to what it held, not the digits that fitted";
    EXPECT_EQ(cell(1, FrmKitMst::ColNet), u"118.00");
    EXPECT_EQ(d->focus(), grid());
    EXPECT_EQ(grid()->currentColumn(), FrmKitMst::ColRate);
    // The next key begins a new figure.
    QTest::keyClicks(grid(), "5");
    EXPECT_EQ(cell(1, FrmKitMst::ColRate), u"5");

    header("starter kit", "5000", {"100", "80", "60", "40", "20", "10"});
    struct Case {
        const char* box;
        bool paste;
    } cases[] = {{"TxtPrice", false}, {"TxtDlrPrice", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit* box = d->box(c.box);
        const QString before = test::figureAboveCapInto(prompt(), box, c.paste);
        prompt().messages.clear();
        d->click("CmdSave");
        test::expectRefusedWhole(prompt(), QStringLiteral("Invalid Amount"), box, before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Kit_Mst"), 0);
    }
    prompt().messages.clear();
    d->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(count("SELECT Km_Price FROM Kit_Mst"), 5000 * Decimal::One);
}

TEST_F(PlanScreens, LinesAreSavedAcrossAGapAndLoadedAfresh)
{
    // The lines name items 1 to 5, which a plan's save finds on file.
    items();
    Cn().exec("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_Rate, Itm_Tax, Itm_SlsDis, Itm_CuStk, "
              "Itm_PrhTotal) VALUES (3, 'I3', 'ITEM', 0, 0, 0, 0, 0), (4, 'I4', 'ITEM', 0, 0, 0, 0, 0), "
              "(5, 'I5', 'ITEM', 0, 0, 0, 0, 0)");
    open<FrmKitPlan>();
    planType("REGISTRATION");
    open<FrmKitMst>();
    header("five kit", "5000", {"100", "80", "60", "40", "20", "10"});
    for (int r = 1; r <= 5; ++r)
        line(r, r, "ITEM", "118", "1");
    SetFlexText(grid(), 3, FrmKitMst::ColTaxAmt, QStringLiteral("2,345.67"));
    d->click("CmdSave");
    EXPECT_EQ(savedLines("FIVE KIT").size(), 5);
    // A line's figures are worked out again at Save from its rate, quantity and tax rate.
    EXPECT_EQ(Cn().scalar("SELECT Kr_TaxAmt FROM Kit_Rate WHERE Kr_SlNo = 3").toLongLong(), 180000);

    header("gap kit", "5000", {"100", "80", "60", "40", "20", "10"});
    for (int r : {1, 2, 3, 5})
        line(r, r, "ITEM", "118", "1");
    d->click("CmdSave");
    EXPECT_EQ(savedLines("GAP KIT"), (QStringList{"1 ITEM", "2 ITEM", "3 ITEM", "4 ITEM"}))
        << "a line after an empty row is stored, numbered 1 .. n in the order shown";

    header("two kit", "5000", {"100", "80", "60", "40", "20", "10"});
    line(1, 1, "SOAP", "118", "1");
    line(2, 2, "OIL", "105", "3");
    d->click("CmdSave");

    d->click("CmdModify");
    d->pick("FIVE KIT");
    EXPECT_EQ(cell(5, FrmKitMst::ColName), u"ITEM");
    d->click("CmdModify");
    d->pick("TWO KIT");
    EXPECT_EQ(cell(2, FrmKitMst::ColName), u"OIL");
    EXPECT_EQ(cell(3, FrmKitMst::ColName), QString());
    EXPECT_EQ(cell(5, FrmKitMst::ColName), QString());
    EXPECT_EQ(text("TxtKpCode"), u"REGISTRATION");
    EXPECT_EQ(text("TxtDivBal"), u"690");

    // Items costing more than the price are refused.
    prompt().messages.clear();
    line(3, 3, "DEAR", "5000", "1");
    gridKey(Qt::Key_F8);
    d->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Package Price less than Items Cost "});
    EXPECT_EQ(d->focus(), d->box("TxtPrice"));

    // A line that cannot be written leaves the old lines as they were.
    Cn().exec("CREATE UNIQUE INDEX Kit_Rate_Once ON Kit_Rate (Kr_Code, Kr_ItCd)");
    line(3, 2, "OIL AGAIN", "1", "1");
    gridKey(Qt::Key_F8);
    prompt().messages.clear();
    d->click("CmdSave");
    ASSERT_EQ(prompt().messages.size(), 1u);
    EXPECT_EQ(prompt().messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(savedLines("TWO KIT"), (QStringList{"1 SOAP", "2 OIL"}));
}

// The plan as it stands at Save: each stored line worked out from its rate
// and quantity, the price checked against the lines' sum, whatever keys led
// there and whether Enter was pressed.
TEST_F(PlanScreens, TheLinesAsTheyStandAtSaveAreStoredAndPriced)
{
    items();
    open<FrmKitPlan>();
    planType("REGISTRATION");
    struct Case {
        const char* name;
        std::function<void(PlanScreens&)> edit;  // after SOAP x 1 on line 1
        QString said;                            // after Save clicked
        QString stored;                          // "qty gross net" of line 1, empty when none
    };
    const std::vector<Case> cases{
        {"a quantity typed, Save clicked: priced on it",
         [](PlanScreens& t) {
             t.at(1, FrmKitMst::ColQty);
             QTest::keyClicks(t.grid(), "50");
         },
         "Package Price less than Items Cost ", {}},
        {"Delete in the filled quantity: refused",
         [](PlanScreens& t) {
             t.at(1, FrmKitMst::ColQty);
             t.gridKey(Qt::Key_Delete);
         },
         "Invalid Amount", {}},
        {"Backspace to empty the quantity: refused",
         [](PlanScreens& t) {
             t.at(1, FrmKitMst::ColQty);
             t.gridKey(Qt::Key_Backspace);
         },
         "Invalid Amount", {}},
        {"Delete in the filled rate: a line of 0",
         [](PlanScreens& t) {
             t.at(1, FrmKitMst::ColRate);
             t.gridKey(Qt::Key_Delete);
         },
         "Saved Succesfully", "10000 0 0"},
        // The quantity keeps the three decimals its column takes, from the
        // cell to the stored line; a rate's third decimal is refused as it
        // is typed; a row showing a figure under no item is named.
        {"a quantity of three decimals is stored whole",
         [](PlanScreens& t) {
             t.at(1, FrmKitMst::ColQty);
             QTest::keyClicks(t.grid(), "2.555");
         },
         "Saved Succesfully", "25550 2555000 3014900"},
        {"a rate's third decimal is refused",
         [](PlanScreens& t) {
             t.at(1, FrmKitMst::ColRate);
             QTest::keyClicks(t.grid(), "118.505");
             EXPECT_EQ(t.cell(1, FrmKitMst::ColRate), u"118");
         },
         "Saved Succesfully", "10000 1000000 1180000"},
        {"a rate typed on a row without an item",
         [](PlanScreens& t) {
             t.at(3, FrmKitMst::ColRate);
             QTest::keyClicks(t.grid(), "40");
         },
         "Row 3 has no item: choose its item, or press Delete on it to remove the row", {}},
        {"letters and Home, End, the page keys keep the quantity",
         [](PlanScreens& t) {
             t.at(1, FrmKitMst::ColQty);
             QTest::keyClicks(t.grid(), "3");
             for (Qt::Key k : {Qt::Key_A, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown}) {
                 t.at(1, FrmKitMst::ColQty);
                 t.gridKey(k);
             }
             EXPECT_EQ(t.cell(1, FrmKitMst::ColQty), u"3");
         },
         "Saved Succesfully", "30000 3000000 3540000"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open<FrmKitMst>();
        const QByteArray name = "kit " + QByteArray::number(++n);
        header(name.constData(), "5000", {"100", "80", "60", "40", "20", "10"});
        at(1, FrmKitMst::ColName);
        gridKey(Qt::Key_Return);
        d->pick("SOAP");
        gridKey(Qt::Key_Return);  // a quantity of 1
        c.edit(*this);
        prompt().messages.clear();
        d->click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{c.said});
        const QStringList stored = test::queryRows(
            QStringLiteral("SELECT Kr_Qty, Kr_Gross, Kr_NetTotal FROM Kit_Rate JOIN Kit_Mst ON Kr_Code = Km_Code "
                           "WHERE Km_Name = ?"),
            {QString::fromLatin1(name).toUpper()});
        EXPECT_EQ(stored, c.stored.isEmpty() ? QStringList{} : QStringList{QString(c.stored).replace(u' ', u'|')});
    }
}

// A seeded run of keys on two item lines, each plan saved by a click or by
// Enter on Save, checked against the test's own reckoning of what the grid showed
// at Save: a line without a quantity refused, items above the price
// refused, else every line stored with its net of rate x quantity.
TEST_F(PlanScreens, RandomKeysStoreOrRefuseWhatTheGridShowed)
{
    items();
    open<FrmKitPlan>();
    planType("REGISTRATION");
    const quint32 seed = 6106;
    QRandomGenerator rng(seed);
    const std::vector<Qt::Key> keys{Qt::Key_1, Qt::Key_2,    Qt::Key_5,    Qt::Key_0,   Qt::Key_Period,
                                    Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_A, Qt::Key_Home, Qt::Key_End,
                                    Qt::Key_PageDown, Qt::Key_Return};
    for (int run = 0; run < 15; ++run) {
        open<FrmKitMst>();
        const QByteArray name = "random kit " + QByteArray::number(run);
        header(name.constData(), "5000", {"100", "80", "60", "40", "20", "10"});
        at(1, FrmKitMst::ColName);
        gridKey(Qt::Key_Return);
        d->pick("SOAP");
        gridKey(Qt::Key_Return);
        gridKey(Qt::Key_Return);
        d->pick("OIL");
        gridKey(Qt::Key_Return);
        QStringList steps;
        for (int step = 0; step < 10; ++step) {
            const int row = 1 + int(rng.bounded(2));
            const int col = rng.bounded(2) ? FrmKitMst::ColRate : FrmKitMst::ColQty;
            at(row, col);
            if (rng.bounded(3) == 0) {
                // A figure typed whole, of two or three decimals.
                static const char* const figures[] = {"2.555", "1.25", "12.345", "0.5"};
                const char* f = figures[rng.bounded(4)];
                steps << QStringLiteral("%1,%2:%3").arg(row).arg(col).arg(QLatin1String(f));
                QTest::keyClicks(grid(), QLatin1String(f));
                continue;
            }
            const Qt::Key k = keys[rng.bounded(quint32(keys.size()))];
            steps << QStringLiteral("%1,%2:%3").arg(row).arg(col).arg(QKeySequence(k).toString());
            gridKey(k);
        }
        // The test's own reckoning of the grid as shown.
        QString want = QStringLiteral("Saved Succesfully");
        QStringList lines;
        Decimal items;
        for (int r = 1; r <= 2; ++r) {
            const Decimal rate = ValD(cell(r, FrmKitMst::ColRate)), qty = ValD(cell(r, FrmKitMst::ColQty));
            if (qty <= Decimal())
                want = QStringLiteral("Invalid Amount");
            const Decimal net = rate.multiply(qty, Rounding::TowardZero).cut(2);
            items += net;
            // The line stores the rate and quantity the grid shows, whole.
            lines << QStringLiteral("%1|%2|%3").arg(rate.raw()).arg(qty.raw()).arg(net.raw());
        }
        if (want != u"Invalid Amount" && items > Decimal(5000))
            want = QStringLiteral("Package Price less than Items Cost ");
        prompt().messages.clear();
        const bool byKey = rng.bounded(2) == 0;
        if (byKey) {
            d->get<QWidget>("CmdSave")->setFocus();
            QTest::keyClick(d->get<QWidget>("CmdSave"), Qt::Key_Return);
        } else {
            d->click("CmdSave");
        }
        const std::string trace = QStringLiteral("seed %1 run %2 (%3): %4")
                                      .arg(seed)
                                      .arg(run)
                                      .arg(byKey ? "Enter on Save" : "Save clicked", steps.join(u' '))
                                      .toStdString();
        EXPECT_EQ(prompt().texts(), QStringList{want}) << trace;
        const QStringList stored = test::queryRows(
            QStringLiteral("SELECT Kr_Rate, Kr_Qty, Kr_NetTotal FROM Kit_Rate JOIN Kit_Mst ON Kr_Code = Km_Code "
                           "WHERE Km_Name = ? ORDER BY Kr_SlNo"),
            {QString::fromLatin1(name).toUpper()});
        EXPECT_EQ(stored, want == u"Saved Succesfully" ? lines : QStringList{}) << trace;
        if (HasFailure())
            return;
    }
}

// A key that types nothing (a modifier alone, a function key, Tab, Esc,
// Home, a letter or digit held with Ctrl or Alt) leaves a rate or quantity
// shown.
TEST_F(PlanScreens, AKeyThatTypesNothingLeavesTheFigureShown)
{
    items();
    open<FrmKitMst>();
    line(1, 1, "SOAP", "118", "2");
    for (const auto& [k, modifiers] : test::kKeysThatTypeNothing) {
        SCOPED_TRACE(QKeySequence(k | modifiers).toString().toStdString());
        for (int col : {FrmKitMst::ColRate, FrmKitMst::ColQty}) {
            at(1, FrmKitMst::ColName);
            at(1, col);  // reached again: a digit typed would replace the figure
            QTest::keyClick(grid(), k, modifiers);
        }
        EXPECT_EQ(cell(1, FrmKitMst::ColRate), u"118");
        EXPECT_EQ(cell(1, FrmKitMst::ColQty), u"2");
    }
}
