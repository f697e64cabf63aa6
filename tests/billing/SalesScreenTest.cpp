// The sales bill screen typed as a clerk types: a bill from the type box to
// Save, the grid's key engine, the type box, modify and delete from the bill
// list; and the client's balance and the bill list's workstations.

#include "AccTran.h"
#include "AmountInWords.h"
#include "ClientBalance.h"
#include "ClrSetup.h"
#include "DataAccess.h"
#include "FrmSales.h"
#include "Launcher.h"
#include "FrmViewReport.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "RegSettings.h"
#include "RelayFixture.h"
#include "ReportPresenter.h"
#include "SalesBillLayouts.h"
#include "TextReport.h"
#include "SalesBill.h"
#include "BillScreenFixture.h"
#include "BillText.h"
#include "BillingModule.h"
#include "ScreenDispatch.h"
#include "CompanyLeftBroken.h"
#include "HangBound.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QSqlQuery>

using namespace kovra;

namespace {

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

const QString Client = QStringLiteral("20300001");

class SalesScreen : public test::BillScreenFixture<test::CompanyDbTest, FrmSales> {
protected:
    SalesScreen() : BillScreenFixture("MsfSales") {}
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sales::registerSalesBillLayouts();
        presenter = std::make_shared<report::ScriptedReportPresenter>();
        seams::setReportPresenter(presenter);
        // Code, user code, name, rate, tax, stock.
        const std::tuple<int, const char*, const char*, const char*, const char*, const char*> items[] = {
            {1, "1001", "SOAP", "105", "5", "5"},
            {2, "1002", "OIL", "100", "14.5", "50"},
            {3, "1003", "RICE", "50.25", "1", "100"},
            {4, "1004", "TEA", "50", "4", "100"},
        };
        for (const auto& [code, user, name, rate, tax, stock] : items)
            Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_Rate, Itm_Tax, Itm_SlsDis, "
                                     "Itm_CuStk, Itm_PrhTotal) VALUES (?, ?, ?, ?, ?, 0, ?, 0)"),
                      {code, QString::fromLatin1(user), QString::fromLatin1(name), dec(rate).toDb(), dec(tax).toDb(),
                       dec(stock).toDb()});
        addClient(Client, QStringLiteral("O'BRIEN TRADERS"), QStringLiteral("MAIN ROAD"));
        open();
    }
    // A client and its ledger: a bill's save refuses a party not on file.
    static void addClient(const QString& code, const QString& name, const QString& place)
    {
        Cn().exec(QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_Add1, Cl_Tinno, Cl_Type) "
                                 "VALUES (?, ?, ?, '', 'N')"),
                  {code, name, place});
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                 "VALUES (?, ?, ?, 0, 'D', 'F')"),
                  {code, name, name});
    }
    void TearDown() override
    {
        CurUserLevel = 0;
        seams::setReportPresenter(nullptr);
        seams::setLauncher(nullptr);
        delete FrmViewReport::current();
        BillScreenFixture::TearDown();
    }
    // Starts a bill: Enter in the type box gives the grid.
    void startBill(const QString& type = {})
    {
        screen->type("TxtType", type);
        screen->enter("TxtType");
    }
    // One line by user code and quantity; Enter in the tax percent ends it.
    void line(const QString& code, const QString& qty)
    {
        keys(code);
        key(Qt::Key_Return);
        keys(qty);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
    }
    // From the grid to the client list and Save, as a clerk goes on from the lines.
    void finishWithClient(const QString& client, bool save = true)
    {
        key(Qt::Key_F8);
        for (const char* box : {"TxtDiscount", "TxtCoolie", "TxtFright"})
            screen->enter(box);
        screen->key("TxtNetTotal", Qt::Key_A);
        screen->pick(client);
        if (save)
            screen->click("CmdSave");
    }
    int count(const QString& sql, const QVariantList& binds = {}) { return Cn().scalar(sql, binds).toInt(); }
    std::shared_ptr<report::ScriptedReportPresenter> presenter;
};

class RecordingLauncher final : public Launcher {
public:
    QStringList started;
    bool start(const QString& program, const QStringList& arguments) override
    {
        started << program + u' ' + arguments.join(u' ');
        return true;
    }
    void endProgram() override {}
};

// Reads the screen at the moment a report is shown, then shows it.
class ScreenReadingPresenter final : public report::ReportPresenter {
public:
    ScreenReadingPresenter(report::ReportPresenter& inner, std::function<void()> read)
        : inner_(inner), read_(std::move(read)) {}
    void present(const report::ShownReport& r, std::function<void()> onClosed) override
    {
        read_();
        inner_.present(r, std::move(onClosed));
    }

private:
    report::ReportPresenter& inner_;
    std::function<void()> read_;
};

}  // namespace

TEST_F(SalesScreen, AClerkWritesABillFromTheTypeBoxToSave)
{
    test::ScreenDriver& s = *screen;
    EXPECT_EQ(s.box("TxtBillno")->text(), u"1");
    EXPECT_EQ(s.box("MedBillDate")->text(), u"15/06/2026");
    startBill();
    EXPECT_EQ(s.box("TxtType")->text(), u"B");
    EXPECT_EQ(s.focus(), grid());

    // Enter on the code fills name, rate and tax and goes to the quantity.
    keys(QStringLiteral("1001"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, FrmSales::ColItemName), u"SOAP");
    EXPECT_EQ(cell(1, FrmSales::ColRate), u"105.00");
    EXPECT_EQ(cell(1, FrmSales::ColTaxPer), u"5");
    EXPECT_EQ(grid()->currentColumn(), FrmSales::ColQty);
    // Ten against a stock of five: a warning, and the line goes on.
    keys(QStringLiteral("10"));
    key(Qt::Key_Return);
    EXPECT_EQ(prompt().lastText(), u"Stock =5");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, FrmSales::ColGross), u"1,000.00");
    EXPECT_EQ(cell(1, FrmSales::ColTotal), u"1,050.00");
    EXPECT_EQ(grid()->currentRow() + 1, 2);
    line(QStringLiteral("1002"), QStringLiteral("1"));
    line(QStringLiteral("1003"), QStringLiteral("2"));
    EXPECT_EQ(cell(2, FrmSales::ColTotal), u"100.00");  // its value 87.33 and tax 12.67, as they print

    // F8 takes the totals to the discount box.
    key(Qt::Key_F8);
    EXPECT_EQ(s.focus(), s.box("TxtDiscount"));
    EXPECT_EQ(s.box("TxtGross")->text(), u"1,186.83");
    EXPECT_EQ(s.box("TxtGross4")->text(), u"1,000.00");
    EXPECT_EQ(s.box("TxtGross12")->text(), u"87.33");
    EXPECT_EQ(s.box("TxtGross1")->text(), u"99.50");
    for (const char* box : {"TxtDiscount", "TxtCoolie", "TxtFright"})
        s.enter(box);
    // Entering the net total rounds it.
    EXPECT_EQ(s.focus(), s.box("TxtNetTotal"));
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"1251");  // 1,050.00 + 100.00 + 100.50
    EXPECT_EQ(s.box("TxtRountOff")->text(), u"0.50");
    // A key there opens the client list; a client with an apostrophe is listed and picked.
    s.key("TxtNetTotal", Qt::Key_O);
    s.pick(QStringLiteral("O'BRIEN TRADERS"));
    EXPECT_EQ(s.box("TxtPlace")->text(), u"MAIN ROAD");
    EXPECT_EQ(s.get<QLabel>("LblCrDr")->text(), u"0.00 Cr.");
    EXPECT_EQ(s.focus(), s.get<QWidget>("CmdSave"));
    s.click("CmdSave");

    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_Fs, St_InvNo, St_ClAcCd, St_ClientName, St_NetAmt FROM Sls_Trn")),
              QStringList{QStringLiteral("B|1|20300001|O'BRIEN TRADERS|12510000")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_ItCd IS NOT NULL")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_ItCd IS NULL")), 10);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT m.Trn_DCode, m.Trn_CCode, m.Trn_Amt, m.Trn_Type, m.Trn_TrnType, "
                                             "m.Trn_BillNo, s.Trs_Narr1 FROM Trn_Mst m JOIN Trn_Sub s ON s.Trs_RefNo = m.Trn_RefNo")),
              QStringList{QStringLiteral("20300001|31100001|12510000|T|SLS|1|INV NO / 1,")});
    // The saved bill is shown at once as its retail invoice, and the screen goes on.
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->last().layoutName, QString::fromLatin1(sales::RetailInvoiceLayout));
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("LblBillNo")), u"1");
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("RepHead")), u"RETAIL INVOICE 1");
    // The totals row under the lines, the round-off under it, and the grand total.
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("LblNetTotal")), u"1,250.50");
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("LblChargeName1")), u"Round Off");
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("LblCharge1")), u"0.50");
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("LblNetTotal2")), u"1,251.00");
    EXPECT_EQ(presenter->last().rows.rowCount(), 13);
    // Back in Add with the next number.
    EXPECT_EQ(form->EntryMode, u"A");
    EXPECT_EQ(s.box("TxtBillno")->text(), u"2");
    EXPECT_TRUE(form->ClientAcCode.isEmpty());

    // The next bill without a client is a cash sale; the client's ledger is untouched.
    startBill();
    line(QStringLiteral("1002"), QStringLiteral("2"));
    key(Qt::Key_F8);
    s.enter("TxtDiscount");
    s.enter("TxtCoolie");
    s.enter("TxtFright");
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_ClAcCd, St_NetAmt FROM Sls_Trn WHERE St_InvNo = '2'")),
              QStringList{QStringLiteral("|2000000")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_DCode = ?"), {Client}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_DCode = '13700001' AND Trn_Type = 'S'")), 1);
}

TEST_F(SalesScreen, ANameTypedOverThePickedClientIsTheClientItNamesOrACashSale)
{
    const QString other = QStringLiteral("20300002");
    addClient(other, QStringLiteral("RAVI STORES"), QStringLiteral("BAZAAR"));
    // O'BRIEN TRADERS picked from the list, then the client box typed over,
    // with Enter or straight to Save: the client billed and debited.
    struct Case {
        const char* typed;
        bool enter;
        const char* billed;  // St_ClAcCd, empty for a cash sale
        const char* debited;
    };
    const Case cases[] = {
        {"ravi stores", false, "20300002", "20300002"}, {"RAVI STORES", true, "20300002", "20300002"},
        {"WALK IN", false, "", "13700001"},             {"WALK IN", true, "", "13700001"},
        {"", false, "", "13700001"},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.typed) + (c.enter ? " Enter" : "");
        startBill();
        line(QStringLiteral("1002"), QStringLiteral("1"));
        finishWithClient(QStringLiteral("O'BRIEN TRADERS"), false);
        screen->type("TxtClientName", QString::fromLatin1(c.typed));
        if (c.enter)
            screen->enter("TxtClientName");
        screen->click("CmdSave");
        const int refNo = count(QStringLiteral("SELECT MAX(St_Refno) FROM Sls_Trn"));
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_ClAcCd FROM Sls_Trn WHERE St_Refno = ?"), {refNo}),
                  QStringList{QString::fromLatin1(c.billed)}) << label;
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Trn_DCode FROM Trn_Mst WHERE Trn_TrnNo = ? AND Trn_CCode = '31100001'"),
                                  {refNo}),
                  QStringList{QString::fromLatin1(c.debited)}) << label;
    }
}

TEST_F(SalesScreen, TheGridKeyEngine)
{
    startBill();
    line(QStringLiteral("1002"), QStringLiteral("5"));
    // Typing into a quantity of 5: the first key replaces, later keys add, a move starts again.
    moveTo(1, FrmSales::ColQty);
    keys(QStringLiteral("3"));
    EXPECT_EQ(cell(1, FrmSales::ColQty), u"3");
    keys(QStringLiteral("2"));
    EXPECT_EQ(cell(1, FrmSales::ColQty), u"32");
    EXPECT_EQ(cell(1, FrmSales::ColGross), u"2,794.75");  // recomputed as typed
    key(Qt::Key_Left);
    key(Qt::Key_Right);
    keys(QStringLiteral("7"));
    EXPECT_EQ(cell(1, FrmSales::ColQty), u"7");
    // Backspace drops a character in the quantity, nothing in the rate but the first key's emptying.
    keys(QStringLiteral("5"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(cell(1, FrmSales::ColQty), u"7");
    moveTo(1, FrmSales::ColRate);
    keys(QStringLiteral("9"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(cell(1, FrmSales::ColRate), u"9");
    // Keys that type no figure leave a number cell's figure standing: F1 and
    // a letter in the quantity, F8 in the rate (the totals, with the rate kept).
    moveTo(1, FrmSales::ColQty);
    key(Qt::Key_F1);
    keys(QStringLiteral("x"));
    EXPECT_EQ(cell(1, FrmSales::ColQty), u"7");
    key(Qt::Key_F8);
    EXPECT_EQ(screen->focus(), grid());
    moveTo(1, FrmSales::ColRate);
    key(Qt::Key_F8);
    EXPECT_EQ(cell(1, FrmSales::ColRate), u"9");
    EXPECT_FALSE(ValD(cell(1, FrmSales::ColGross)).isZero());
    EXPECT_EQ(screen->box("TxtGross")->text(), cell(1, FrmSales::ColGross)) << "the totals with the rate kept";
    // Enter on an empty quantity makes it 1.
    grid()->setFocus();
    moveTo(1, FrmSales::ColQty);
    key(Qt::Key_Delete);
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, FrmSales::ColQty), u"1");

    // Delete on a figure of a line empties only the cell; on the line's item
    // code it removes the line, the one below moving up, renumbered.
    moveTo(2, FrmSales::ColItemCode);
    line(QStringLiteral("1001"), QStringLiteral("1"));
    moveTo(1, FrmSales::ColRate);
    key(Qt::Key_Delete);
    EXPECT_EQ(cell(1, FrmSales::ColRate), u"");
    EXPECT_EQ(cell(1, FrmSales::ColItemName), u"OIL");
    moveTo(1, FrmSales::ColItemCode);
    key(Qt::Key_Delete);
    EXPECT_EQ(cell(1, FrmSales::ColItemName), u"SOAP");
    EXPECT_EQ(cell(1, FrmSales::ColSlNo), u"1");
    EXPECT_EQ(cell(2, FrmSales::ColItemName), u"");

    // Enter on an empty code below an empty row does nothing; on row 3 after a line it opens the item list.
    moveTo(4, FrmSales::ColItemCode);
    key(Qt::Key_Return);
    EXPECT_FALSE(screen->list()->isVisible());
    moveTo(2, FrmSales::ColItemCode);
    key(Qt::Key_Return);
    EXPECT_TRUE(screen->list()->isVisible());
    screen->pick(QStringLiteral("RICE"));
    EXPECT_EQ(cell(2, FrmSales::ColItemCode), u"1003");
    EXPECT_EQ(grid()->currentColumn(), FrmSales::ColRate);

    // Enter in the discount amount of the last row adds a row, numbered.
    moveTo(FrmSales::GridRows - 1, FrmSales::ColDisAmt);
    keys(QStringLiteral("0"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->rowCount(), FrmSales::GridRows);
    EXPECT_EQ(cell(FrmSales::GridRows, FrmSales::ColSlNo), u"100");
    EXPECT_EQ(grid()->currentRow() + 1, FrmSales::GridRows);

    // F8 in the code column goes to the discount box.
    moveTo(3, FrmSales::ColItemCode);
    key(Qt::Key_F8);
    EXPECT_EQ(screen->focus(), screen->box("TxtDiscount"));
}

// Enter on a quantity left empty makes it 1, and the line and the sums show
// that at once, as Save will store them: not the nothing of the emptied cell.
TEST_F(SalesScreen, AQuantityLeftEmptyIsOneAndTheBillShowsItAtOnce)
{
    startBill();
    keys(QStringLiteral("1002"));
    key(Qt::Key_Return);
    expectAnEmptiedQuantityIsOne(FrmSales::ColQty, FrmSales::ColGross);
}

// An item picked over a line's item, as a clerk corrects an opened bill:
// the line and the sums show the new item's figures at once.
// A discount percent Entered on a line: the line and the sums show the
// discount at once, not only once Save has worked them out.
TEST_F(SalesScreen, ADiscountPercentIsWorkedOutAtOnce)
{
    startBill();
    line(QStringLiteral("1002"), QStringLiteral("5"));
    expectADiscountPercentIsWorkedOut(1, FrmSales::ColDisPer, FrmSales::ColQty, FrmSales::ColGross);
}

// The discount a percent gives is shown to the paisa the line's figures
// and the save take: 0.01 % off 100 with 14.5 % tax in it is a paisa a
// unit, 0.01 over 1.5 units, not 0.015.
TEST_F(SalesScreen, ADiscountFromItsPercentIsShownToThePaisaTheLineTakes)
{
    startBill();
    line(QStringLiteral("1002"), QStringLiteral("1.5"));
    moveTo(1, FrmSales::ColDisPer);
    keys(QStringLiteral("0.01"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, FrmSales::ColDisAmt), u"0.01");
}

TEST_F(SalesScreen, AnItemPickedOverALineIsWorkedOutAtOnce)
{
    startBill();
    line(QStringLiteral("1002"), QStringLiteral("5"));
    expectAnItemPickedOverIsWorkedOut(1, FrmSales::ColItemCode, FrmSales::ColQty, FrmSales::ColGross, QStringLiteral("RICE"));
}

TEST_F(SalesScreen, TheFooterOpensAtZeroAndSaveTakesTheFocusColour)
{
    test::ScreenDriver& s = *screen;
    for (const auto& [box, text] : std::vector<std::pair<const char*, const char*>>{
             {"TxtType", "B"}, {"TxtCessPer", "0"}, {"TxtDisPer", "0"}, {"TxtRountOff", "0"}})
        EXPECT_EQ(s.box(box)->text(), QLatin1String(text)) << box;

    const ClrSetup scheme = ClrBackGround;
    ClrBackGround.Cm_Bcf = 255;
    ClrBackGround.Cm_SaveClr = 0xC0C0C0;
    auto* save = s.get<QPushButton>("CmdSave");
    s.box("TxtPlace")->setFocus();
    save->setFocus();
    EXPECT_TRUE(save->styleSheet().contains(winColor(255).name())) << save->styleSheet().toStdString();
    ClrBackGround = scheme;
}

TEST_F(SalesScreen, TypeBoxAndEstimates)
{
    test::ScreenDriver& s = *screen;
    QLineEdit* type = s.box("TxtType");
    type->setFocus();
    for (const auto& [typed, shown] : std::vector<std::pair<Qt::Key, const char*>>{
             {Qt::Key_S, "S"}, {Qt::Key_X, "S"}, {Qt::Key_B, "B"}, {Qt::Key_5, "B"}})
    {
        QTest::keyClick(type, typed);
        EXPECT_EQ(type->text(), QString::fromLatin1(shown));
    }
    QTest::keyClicks(type, QStringLiteral("s"));
    EXPECT_EQ(type->text(), u"S");
    // An estimate takes tax 0 for its items; Enter on a tax of 0 goes on there.
    s.enter("TxtType");
    keys(QStringLiteral("1001"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, FrmSales::ColTaxPer), u"0");
    // Enter in an empty client box of an estimate leaves it empty.
    s.enter("TxtClientName");
    EXPECT_EQ(s.box("TxtClientName")->text(), u"");
    // Save with an empty gross: the message, and the mode stays.
    s.click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Cannot Save !.... Invalid Data...             ");
    EXPECT_EQ(form->EntryMode, u"A");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 0);
}

// A bill window opened as the menu opens it takes its series by keys
// alone: the letter typed at once and Enter give that series and the
// lines (the sales window's S an estimate, the damage window's B a bill).
TEST_F(SalesScreen, AWindowOpenedFromTheMenuTakesItsSeriesByKeysAlone)
{
    billing::registerScreens();
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    QApplication::setActiveWindow(&area);
    ScreenDispatch dispatch{&area, nullptr};
    const struct {
        const char* item;    // the menu item, or
        const char* screen;  // the window opened by name
        Qt::Key letter;
        const char *series, *grid;
    } cases[] = {
        {"MnuSales", "FrmSales", Qt::Key_S, "S", "MsfSales"},
        {nullptr, "FrmDamage", Qt::Key_B, "B", "MsfDamage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        if (c.item)
            dispatch.run(QString::fromLatin1(c.item));
        else
            dispatch.open({QString::fromLatin1(c.screen)});
        QWidget* window = dispatch.openScreen(QString::fromLatin1(c.screen));
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        test::ScreenDriver ui(window);
        ASSERT_EQ(QApplication::focusWidget(), ui.box("TxtType"));
        QTest::keyClick(QApplication::focusWidget(), c.letter);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(ui.box("TxtType")->text(), QLatin1String(c.series));
        EXPECT_EQ(QApplication::focusWidget(), ui.get<QTableWidget>(c.grid));
    }
}

TEST_F(SalesScreen, EveryNewBillLooksItsItemsUpAsABill)
{
    // After a save the lines take the focus at once, so the next bill is
    // typed without passing the type box: it must read "B" by then.
    startBill();
    line(QStringLiteral("1001"), QStringLiteral("1"));
    key(Qt::Key_F8);
    screen->click("CmdSave");
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 1);
    EXPECT_EQ(screen->box("TxtType")->text(), u"B");
    EXPECT_EQ(screen->focus(), grid());
    keys(QStringLiteral("1001"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, FrmSales::ColTaxPer), u"5") << "the second bill's item";

    // Add gives "B" again, whatever the box held; only "S" looks items up without tax.
    for (const auto& [typeBefore, typeAfterAdd, tax] : std::vector<std::tuple<QString, QString, QString>>{
             {QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("5")},
             {QString(), QStringLiteral("B"), QStringLiteral("5")}}) {
        screen->box("TxtType")->setText(typeBefore);
        screen->click("CmdAdd");
        EXPECT_EQ(screen->box("TxtType")->text(), typeAfterAdd) << typeBefore.toStdString();
        keys(QStringLiteral("1001"));
        key(Qt::Key_Return);
        EXPECT_EQ(cell(1, FrmSales::ColTaxPer), tax) << typeBefore.toStdString();
    }
    // A look-up while the box is empty (cleared by hand) is a bill's look-up too.
    screen->box("TxtType")->clear();
    moveTo(2, FrmSales::ColItemCode);
    keys(QStringLiteral("1002"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(2, FrmSales::ColTaxPer), u"14.5");
}

TEST_F(SalesScreen, SavedFromTheDiscountBoxTheBillKeepsTheNetItShows)
{
    // 2 x 50.00 with 4 % tax included: the line's total is 100.00 (its gross
    // 96.15 and tax 3.85); a discount of 0.30 leaves a net of 99.70.
    startBill();
    line(QStringLiteral("1004"), QStringLiteral("2"));
    key(Qt::Key_F8);
    // One reckoning of the net, from gross and tax, at every key (F8 too).
    EXPECT_EQ(screen->box("TxtNetTotal")->text(), u"100.00");
    screen->type("TxtDiscount", QStringLiteral("0.30"));
    EXPECT_EQ(screen->box("TxtNetTotal")->text(), u"99.70");
    // Save without entering the net total: rounded as entering it rounds, and
    // shown so while the invoice is shown.
    QString netShown, roundOffShown;
    seams::setReportPresenter(std::make_shared<ScreenReadingPresenter>(*presenter, [&] {
        netShown = screen->box("TxtNetTotal")->text();
        roundOffShown = screen->box("TxtRountOff")->text();
    }));
    screen->click("CmdSave");
    EXPECT_EQ(netShown, u"100");
    EXPECT_EQ(roundOffShown, u"0.30");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_NetAmt FROM Sls_Trn")), QStringList{QStringLiteral("1000000")});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Trn_Amt FROM Trn_Mst")), QStringList{QStringLiteral("1000000")});
    ASSERT_EQ(presenter->shown.size(), 1u);
    // The lines' 100.00, the discount and the round-off under them, and the grand total.
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("LblNetTotal")), u"100.00");
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("LblChargeName1")), u"Discount");
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("LblCharge1")), u"-0.30");
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("LblChargeName2")), u"Round Off");
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("LblCharge2")), u"0.30");
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("LblNetTotal2")), u"100.00");
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("LblWord")), AmountInWords(Decimal(100)));
}

TEST_F(SalesScreen, TheNetFollowsEveryKeyTypedInTheFooterBoxes)
{
    // The boxes' keys work the net out before the key reaches the box; the
    // net shown, and saved, is still that of what the box holds after it.
    startBill();
    line(QStringLiteral("1004"), QStringLiteral("2"));
    key(Qt::Key_F8);
    const struct {
        const char* box;
        const char* typed;
        const char16_t* net;
    } cases[] = {{"TxtDiscount", "10", u"90.00"}, {"TxtCoolie", "5", u"95.00"}, {"TxtFright", "25", u"120.00"}};
    for (const auto& c : cases) {
        screen->type(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(screen->box("TxtNetTotal")->text(), QStringView(c.net)) << c.box;
    }
    screen->click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_Disc, St_NetAmt FROM Sls_Trn")),
              QStringList{QStringLiteral("100000|1200000")});
}

// A discount with more decimals than an amount keeps is stored by no path:
// the third decimal of "5.009" is refused as it is typed, with the reason,
// and the net shown is the one of the discount the box keeps; Enter, a
// click back into the box and Save store that discount.
TEST_F(SalesScreen, ADiscountWithTooManyDecimalsIsRefusedAsItIsTyped)
{
    startBill();
    line(QStringLiteral("1004"), QStringLiteral("2"));
    key(Qt::Key_F8);
    home->prompt().messages.clear();
    screen->type("TxtDiscount", QStringLiteral("5.009"));
    EXPECT_EQ(home->prompt().texts(), QStringList{QStringLiteral("Discount has more than 2 decimals.")});
    EXPECT_EQ(screen->box("TxtDiscount")->text(), u"5.00");
    screen->enter("TxtDiscount");
    QTest::mouseClick(screen->box("TxtDiscount"), Qt::LeftButton);
    home->prompt().messages.clear();
    screen->click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_Disc FROM Sls_Trn")), QStringList{QStringLiteral("50000")});
}

// Typing a line: a digit past the decimals a column keeps is not taken and
// nothing is said (a fourth quantity decimal, a third rate decimal); Delete
// on a figure of a line whose item has no code empties that figure and
// keeps the line.
TEST_F(SalesScreen, ExtraDecimalsAreNotTakenAndDeleteKeepsALineWithoutCode)
{
    Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_Rate, Itm_Tax, Itm_SlsDis, Itm_CuStk, "
                             "Itm_PrhTotal) VALUES (5, '', 'SALT', ?, ?, 0, ?, 0)"),
              {dec("20").toDb(), dec("5").toDb(), dec("100").toDb()});
    startBill();
    line(QStringLiteral("1003"), QStringLiteral("1"));
    prompt().messages.clear();
    moveTo(1, FrmSales::ColQty);
    keys(QStringLiteral("2.0005"));
    EXPECT_EQ(cell(1, FrmSales::ColQty), u"2.000");
    moveTo(1, FrmSales::ColRate);
    keys(QStringLiteral("50.255"));
    EXPECT_EQ(cell(1, FrmSales::ColRate), u"50.25");
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();

    // SALT has no code: picked from the list by its name.
    moveTo(2, FrmSales::ColItemCode);
    key(Qt::Key_F1);
    if (!screen->list()->isVisible())
        key(Qt::Key_Return);
    screen->pick(QStringLiteral("SALT"));
    ASSERT_EQ(cell(2, FrmSales::ColItemName), u"SALT");
    ASSERT_EQ(cell(2, FrmSales::ColItemCode), u"");
    moveTo(2, FrmSales::ColQty);
    keys(QStringLiteral("3"));
    key(Qt::Key_Return);
    moveTo(2, FrmSales::ColQty);
    key(Qt::Key_Delete);
    EXPECT_EQ(cell(2, FrmSales::ColItemName), u"SALT") << "the line stays";
    EXPECT_EQ(cell(2, FrmSales::ColQty), u"");
    EXPECT_EQ(cell(1, FrmSales::ColItemName), u"RICE");
    // Delete on its name still removes it.
    moveTo(2, FrmSales::ColItemName);
    key(Qt::Key_Delete);
    EXPECT_EQ(cell(2, FrmSales::ColItemName), u"");
}

TEST_F(SalesScreen, ModifyAndDeleteFromTheBillList)
{
    test::ScreenDriver& s = *screen;
    startBill();
    line(QStringLiteral("1002"), QStringLiteral("1"));
    line(QStringLiteral("1003"), QStringLiteral("2"));
    finishWithClient(QStringLiteral("O'BRIEN TRADERS"));
    const int refNo = Cn().scalar(QStringLiteral("SELECT St_Refno FROM Sls_Trn")).toInt();

    // Modify: the bill comes back with its lines; one more line and Save reposts it.
    s.click("CmdModify");
    s.pick(QStringLiteral("1"));
    EXPECT_EQ(cell(2, FrmSales::ColItemName), u"RICE");
    EXPECT_EQ(cell(3, FrmSales::ColItemCode), u"");
    EXPECT_EQ(s.box("TxtClientName")->text(), u"O'BRIEN TRADERS");
    moveTo(3, FrmSales::ColItemCode);
    line(QStringLiteral("1002"), QStringLiteral("1"));
    finishWithClient(QStringLiteral("O'BRIEN TRADERS"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd IS NOT NULL"), {refNo}), 3);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Trn_Amt FROM Trn_Mst WHERE Trn_TrnNo = ?"), {refNo}),
              QStringList{QStringLiteral("3010000")});

    // Delete: declining deletes nothing; Yes removes the bill and its postings.
    s.click("CmdDelete");
    s.pick(QStringLiteral("1"));
    prompt().yesNoAnswers = {false};
    s.click("CmdSave");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 1);
    EXPECT_FALSE(form->SaveBusy);
    s.click("CmdDelete");
    s.pick(QStringLiteral("1"));
    prompt().yesNoAnswers = {true};
    s.click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Deleted Successfully");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), 0);
    EXPECT_EQ(form->EntryMode, u"D");
}

// The Bill No box names the bill shown in Modify: typed over with another
// bill's number (entered or not), Save does not write the bill shown under
// it, and says so; typed back, Save goes ahead. (Delete: the table of
// typed-over Deletes, opened_elsewhere_test.)
TEST_F(SalesScreen, TheBillNoBoxTypedOverWithAnotherBillRefusesTheSave)
{
    test::ScreenDriver& s = *screen;
    for (const char* qty : {"1", "2"}) {
        startBill();
        line(QStringLiteral("1002"), QString::fromLatin1(qty));
        finishWithClient(QStringLiteral("O'BRIEN TRADERS"));
    }
    const auto bills = [] {
        return test::queryRows(QStringLiteral("SELECT St_InvNo, St_NetAmt FROM Sls_Trn ORDER BY St_InvNo"));
    };
    const QStringList stored = bills();
    ASSERT_EQ(stored.size(), 2);
    for (const bool enter : {false, true}) {  // the clerk's Enter in the box after the typing
        SCOPED_TRACE(enter ? "Enter in the box" : "no Enter");
        s.click("CmdModify");
        s.pick(QStringLiteral("2"));
        ASSERT_EQ(s.box("TxtBillno")->text(), u"2");
        s.type("TxtBillno", QStringLiteral("1"));
        if (enter)
            s.enter("TxtBillno");
        moveTo(1, FrmSales::ColQty);
        keys(QStringLiteral("5"));
        key(Qt::Key_Return);
        prompt().messages.clear();
        prompt().yesNoAnswers = {true};
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Select the Bill to Modify")});
        EXPECT_EQ(QApplication::focusWidget(), s.box("TxtBillno"));
        EXPECT_EQ(bills(), stored);
        EXPECT_FALSE(form->SaveBusy);
    }
    // Typed back to the bill shown, the change is saved as shown.
    s.click("CmdModify");
    s.pick(QStringLiteral("2"));
    s.type("TxtBillno", QStringLiteral("1"));
    s.type("TxtBillno", QStringLiteral("2"));
    moveTo(1, FrmSales::ColQty);
    keys(QStringLiteral("5"));
    key(Qt::Key_Return);
    prompt().messages.clear();
    s.click("CmdSave");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_InvNo = '2' AND Ss_Qty = ?"), {dec("5").toDb()}),
              1);
    EXPECT_EQ(bills().first(), stored.first()) << "bill 1 untouched";
}

TEST_F(SalesScreen, ClientBalanceAndTheBillListsWorkstations)
{
    test::companyLeftBroken("postings written as bare rows, as the client's balance reads them");
    // Opening 1,000.00 Dr and 250.50 credited before the date: 749.50 Dr.; a posting on the date does not count.
    Cn().exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, AS_CrDr, As_Branch) VALUES (?, ?, 0, 'D', 1)"),
              {Client, dec("1000").toDb()});
    int refNo = 0;
    for (const QDate& d : {QDate(2026, 6, 1), QDate(2026, 6, 15)})
        Cn().exec(QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_BrCd, Trn_Site) "
                                 "VALUES (?, ?, '13700001', ?, ?, '1', 3)"),
                  {++refNo, d, Client, dec("250.50").toDb()});
    SelSiteCode = 7;  // a site chosen on another screen never filters the balance
    EXPECT_EQ(clientBalanceText(Client, QDate(2026, 6, 15)), u"749.50 Dr.");
    SelSiteCode = 0;
    EXPECT_EQ(clientBalanceText(QStringLiteral("99900001"), QDate(2026, 6, 15)), u"0.00 Cr.");
    EXPECT_EQ(clientBalanceText(Client, QDate(2026, 1, 1)), u"1,000.00 Dr.");

    // Bills of two workstations: level 99 lists both, 98 only this workstation's.
    const auto saveOn = [](const char* host) {
        seams::setWorkstation(std::make_shared<FixedWorkstation>(QString::fromLatin1(host)));
        SalesBillInput in;
        in.typedType = QStringLiteral("B");
        in.date = QDate(2026, 6, 15);
        in.gross = in.gross0 = in.netTotal = Decimal(10);
        SalesBillLine line;
        line.slNo = 1;
        line.name = QStringLiteral("SOAP");
        line.itCd = 1;
        line.itemCode = QStringLiteral("1001");
        line.rate = line.gross = Decimal(10);
        line.qty = Decimal(1);
        in.lines.push_back(line);
        Sales record;
        SaveSalesBill(Cn(), record, in);
    };
    saveOn("WS-ONE");
    saveOn("WS-TWO");
    for (const auto& [level, listed] : std::vector<std::pair<int, int>>{{99, 2}, {98, 1}}) {
        const SalesListSql q = salesListQuery(Cn(), SalesList::Bills, true, QString(), level);
        QSqlQuery rows = Cn().exec(q.sql, q.binds);
        int n = 0;
        while (rows.next())
            ++n;
        EXPECT_EQ(n, listed) << level;
    }
}

TEST_F(SalesScreen, AFailedSaveSaysWhyAndSaveWorksAgain)
{
    test::ScreenDriver& s = *screen;
    startBill();
    line(QStringLiteral("1002"), QStringLiteral("1"));
    key(Qt::Key_F8);
    // The posting cannot be written while its narration table is away.
    Cn().exec(QStringLiteral("ALTER TABLE Trn_Sub RENAME TO Trn_Sub_Away"));
    s.click("CmdSave");
    EXPECT_FALSE(prompt().lastText().isEmpty());
    EXPECT_FALSE(form->SaveBusy);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub")), 0);
    EXPECT_EQ(cell(1, FrmSales::ColItemName), u"OIL");  // the bill stays on the screen
    Cn().exec(QStringLiteral("ALTER TABLE Trn_Sub_Away RENAME TO Trn_Sub"));
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_InvNo FROM Sls_Trn")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(s.box("TxtBillno")->text(), u"2");
}

TEST_F(SalesScreen, TheBillOnTheScreenAsTextInvoiceAndEstimate)
{
    startBill();
    line(QStringLiteral("1001"), QStringLiteral("2"));
    line(QStringLiteral("1003"), QStringLiteral("1"));
    key(Qt::Key_F8);
    screen->type("TxtCessPer", QStringLiteral("3"));
    screen->enter("TxtCessPer");
    screen->type("TxtDiscount", QStringLiteral("5"));
    screen->enter("TxtDiscount");
    screen->type("TxtCoolie", QStringLiteral("7.25"));
    screen->enter("TxtCoolie");
    screen->enter("TxtFright");

    form->CreateBill();
    EXPECT_EQ(RptFile, reportFilePath(QStringLiteral("Sales.txt")));
    ASSERT_TRUE(FrmViewReport::current());
    const QStringList invoice = readPrintLines(RptFile);
    EXPECT_EQ(invoice.filter(QStringLiteral("|SOAP")).size(), 1);
    EXPECT_EQ(invoice.filter(QStringLiteral("|RICE")).size(), 1);
    EXPECT_EQ(invoice.filter(QStringLiteral("Discount    :")).value(0).right(10), QStringLiteral("      5.00"));
    // Read back, the figures under the lines add up to the grand total on
    // paper: the gross, the tax, the cess, the discount taken off, the
    // coolie, the freight and the round-off.
    {
        Decimal sum, grand;
        QStringList seen;
        const std::pair<const char*, int> figures[] = {{"Gross Total", 1}, {"VAT Amount", 1}, {"Cess", 1}, {"Discount", -1},
                                                       {"Coolie", 1},      {"Freight", 1},    {"Round Off", 1}};
        for (const QString& l : invoice) {
            for (const auto& [caption, sign] : figures)
                if (l.startsWith(QLatin1String(caption))) {
                    seen << QString::fromLatin1(caption);
                    sum += Decimal::leadingNumber(l.mid(69).trimmed()) * Decimal(sign);
                }
            if (l.startsWith(QStringLiteral("GRAND TOTAL")))
                grand = Decimal::leadingNumber(QString(l.mid(59)).remove(billtext::doubleWidthOn()).trimmed());
        }
        EXPECT_EQ(seen.size(), 7) << seen.join(u',').toStdString();
        EXPECT_FALSE(grand.isZero());
        EXPECT_EQ(grand, Decimal::leadingNumber(screen->box("TxtNetTotal")->text()));
        EXPECT_EQ(sum, grand) << invoice.join(u'\n').toStdString();
        EXPECT_EQ(Decimal::leadingNumber(invoice.filter(QStringLiteral("Cess        :")).value(0).mid(69).trimmed()),
                  Decimal::leadingNumber(screen->box("TxtCess")->text()));
        EXPECT_FALSE(Decimal::leadingNumber(screen->box("TxtCess")->text()).isZero());
    }
    delete FrmViewReport::current();

    // With no program set the estimate opens in the viewer; with one, that
    // program is started with the file as its one argument.
    form->CreateEstimate();
    EXPECT_EQ(RptFile, reportFilePath(QStringLiteral("esti.txt")));
    EXPECT_TRUE(FrmViewReport::current());
    delete FrmViewReport::current();
    EXPECT_EQ(readPrintLines(RptFile).filter(QStringLiteral("Total Discount :")).size(), 1);
    auto launcher = std::make_shared<RecordingLauncher>();
    seams::setLauncher(launcher);
    RegSettings::setValue(RegSettings::AccSetupKey + QStringLiteral("SalesBillCommand"), QStringLiteral("/usr/local/bin/print-estimate"));
    form->CreateEstimate();
    EXPECT_EQ(launcher->started, QStringList{QStringLiteral("/usr/local/bin/print-estimate ") + reportFilePath(QStringLiteral("esti.txt"))});
    EXPECT_FALSE(FrmViewReport::current());
}

TEST_F(SalesScreen, ACessWorkedOutAboveWhatTheBooksTakeIsRefusedAndTheWindowAnswers)
{
    startBill();
    line(QStringLiteral("1001"), QStringLiteral("100"));  // tax 500.00
    key(Qt::Key_F8);
    // A percent above 100 is refused at the key that makes it, so the cess
    // is never worked out beyond the tax.
    prompt().messages.clear();
    screen->type("TxtCessPer", QStringLiteral("99999999999"));
    EXPECT_EQ(prompt().texts().first(), u"Cess % is above 100.");
    EXPECT_EQ(screen->box("TxtCessPer")->text(), u"99");
    screen->enter("TxtCessPer");
    EXPECT_EQ(screen->box("TxtCess")->text(), u"495.00");
    for (const char* box : {"TxtCess", "TxtTotal"})
        EXPECT_FALSE(AmountTooLarge(screen->box(box)->text())) << box << screen->box(box)->text().toStdString();
    EXPECT_EQ(screen->focus(), screen->box("TxtDisPer"));
    // Another percent is worked out the same way.
    screen->type("TxtCessPer", QStringLiteral("1"));
    screen->enter("TxtCessPer");
    EXPECT_EQ(screen->box("TxtCess")->text(), u"5.00");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 0);
}

// The cess shown beside its percent is the bill's own, cut to paise, after
// whatever key was last pressed in the percent: Enter, a key that types
// nothing (Ctrl on the way to another window, Shift) or one that empties it.
// Saved, the bill stores the cess and the net the window showed.
TEST_F(SalesScreen, TheCessShownBesideItsPercentIsTheOneStored)
{
    startBill();
    line(QStringLiteral("1001"), QStringLiteral("3"));  // 315.00, tax 15.00
    key(Qt::Key_F8);
    QLineEdit* per = screen->box("TxtCessPer");
    screen->type("TxtCessPer", QStringLiteral("3.33"));  // 15.00 x 3.33 % = 0.4995
    struct Case {
        const char* what;
        Qt::Key key;
    };
    for (const Case& c : {Case{"Enter", Qt::Key_Return}, Case{"Ctrl", Qt::Key_Control}, Case{"Shift", Qt::Key_Shift}}) {
        per->setFocus();
        QTest::keyClick(per, c.key);
        EXPECT_EQ(screen->box("TxtCess")->text(), u"0.49") << c.what;
        EXPECT_EQ(Decimal::leadingNumber(screen->box("TxtTotal")->text()).toString(2), QStringLiteral("315.49")) << c.what;
    }
    // Emptied at one stroke, the percent leaves the cess standing as shown.
    per->setFocus();
    per->selectAll();
    QTest::keyClick(per, Qt::Key_Delete);
    ASSERT_EQ(per->text(), u"");
    EXPECT_EQ(screen->box("TxtCess")->text(), u"0.49");
    EXPECT_EQ(screen->box("TxtNetTotal")->text(), u"315.49");
    screen->click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_Cess, St_NetAmt FROM Sls_Trn")),
              QStringList{QStringLiteral("4900|3150000")});
}

TEST_F(SalesScreen, AQuantityTheBooksWouldRefuseIsRefusedWhole)
{
    startBill();
    line(QStringLiteral("1001"), QStringLiteral("2"));  // SOAP, 105 with 5 % tax
    ASSERT_EQ(cell(1, FrmSales::ColTotal), u"210.00");
    // Typed over: the ninth 9 makes 105 x 999,999,999 more than the books take.
    moveTo(1, FrmSales::ColQty);
    prompt().messages.clear();
    keys(QStringLiteral("99999999"));
    EXPECT_EQ(cell(1, FrmSales::ColQty), u"99999999");
    keys(QStringLiteral("9"));
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Cannot Save !.... Invalid Data...             ")});
    EXPECT_EQ(cell(1, FrmSales::ColQty), u"2") << "back to what it held, not the digits that fitted";
    EXPECT_EQ(cell(1, FrmSales::ColTotal), u"210.00");
    EXPECT_EQ(screen->focus(), grid());
    EXPECT_EQ(grid()->currentColumn(), FrmSales::ColQty);
    // The next key starts a new figure.
    keys(QStringLiteral("3"));
    EXPECT_EQ(cell(1, FrmSales::ColQty), u"3");
    key(Qt::Key_Backspace);
    keys(QStringLiteral("2"));
    // Nothing of the refused text reaches the bill.
    moveTo(2, FrmSales::ColItemCode);
    key(Qt::Key_F8);
    screen->click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ss_Qty FROM Sls_Sub WHERE Ss_ItCd IS NOT NULL")),
              QStringList{QStringLiteral("20000")});
}

// Sixteen nines typed at a clerk's speed then Enter, or fourteen pasted, into the
// quantity or a footer box: refused whole, the cell or box holds what it
// held before the typing and keeps the focus, the sums stand as they were,
// and the bill saved next holds nothing of the refused figure.
TEST_F(SalesScreen, SixteenNinesAreRefusedWholeInTheLinesAndTheFooter)
{
    const QString invalid = QStringLiteral("Cannot Save !.... Invalid Data...             ");
    struct Case {
        const char* box;  // nullptr: the quantity cell
        bool paste;
    } cases[] = {{nullptr, false}, {"TxtDiscount", false}, {"TxtCoolie", false}, {"TxtFright", false},
                 {"TxtDiscount", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box ? c.box : "quantity") + (c.paste ? " pasted" : " typed"));
        for (const char* table : {"Sls_Sub", "Sls_Trn", "Trn_Sub", "Trn_Mst"})
            Cn().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        open();
        startBill();
        line(QStringLiteral("1001"), QStringLiteral("2"));  // SOAP, 2 x 105 with 5 % tax: 210.00
        prompt().messages.clear();
        if (!c.box) {
            moveTo(1, FrmSales::ColQty);
            EXPECT_TRUE(test::typeAsAClerk(prompt(), test::kSixteenNines));
            EXPECT_EQ(prompt().texts(), QStringList{invalid});
            EXPECT_EQ(cell(1, FrmSales::ColQty), u"2") << "back to what it held, not the digits that fitted";
            EXPECT_EQ(cell(1, FrmSales::ColTotal), u"210.00");
            EXPECT_EQ(screen->focus(), grid());
            key(Qt::Key_F8);
            screen->click("CmdSave");
            EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_NetAmt FROM Sls_Trn")), QStringList{"2100000"});
            continue;
        }
        key(Qt::Key_F8);
        screen->type("TxtDiscount", QStringLiteral("5"));
        screen->enter("TxtDiscount");
        QLineEdit* box = screen->box(c.box);
        const QString net = screen->box("TxtNetTotal")->text();
        const QString before = test::figureAboveCapInto(prompt(), box, c.paste);
        prompt().messages.clear();
        screen->click("CmdSave");
        test::expectRefusedWhole(prompt(), invalid, box, before);
        EXPECT_EQ(screen->box("TxtNetTotal")->text(), net);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 0);
        // Saved again as it stands: 210.00 less the discount of 5.
        screen->click("CmdSave");
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_NetAmt FROM Sls_Trn")), QStringList{"2050000"});
    }
}

TEST_F(SalesScreen, ASecondPointInATypedFigureIsRefused)
{
    startBill();
    keys(QStringLiteral("1001"));  // SOAP, 105 with 5 % tax
    key(Qt::Key_Return);
    keys(QStringLiteral("2.5."));
    EXPECT_EQ(cell(1, FrmSales::ColQty), u"2.5");
    EXPECT_EQ(cell(1, FrmSales::ColTotal), u"262.50");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, FrmSales::ColQty), u"2.5");
    EXPECT_EQ(cell(1, FrmSales::ColTotal), u"262.50");
}

TEST_F(SalesScreen, TheLargestAmountIsSavedPostedAndPrintedWhole)
{
    // 9,999,99,99,999 rupees, the most a bill takes once its net is rounded to
    // whole rupees; every box holds it, and so does every print.
    startBill();
    keys(QStringLiteral("1003"));
    key(Qt::Key_Return);
    moveTo(1, FrmSales::ColRate);
    keys(QStringLiteral("99999999999"));  // with its 1 % tax
    moveTo(1, FrmSales::ColQty);
    keys(QStringLiteral("1"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    // The line totals its rate x quantity (its value cut, its tax the rest); no paise to round.
    EXPECT_EQ(cell(1, FrmSales::ColTotal), u"9,999,99,99,999.00");
    key(Qt::Key_F8);
    EXPECT_EQ(screen->box("TxtTotal")->text(), u"9,999,99,99,999.00");
    for (const char* box : {"TxtDiscount", "TxtCoolie", "TxtFright"})
        screen->enter(box);
    EXPECT_EQ(screen->box("TxtNetTotal")->text(), u"9,999,99,99,999.00");

    form->CreateBill();
    const QStringList invoice = readPrintLines(RptFile);
    EXPECT_GE(invoice.filter(QStringLiteral("99999999999.00")).size(), 2) << invoice.join(u'\n').toStdString();
    delete FrmViewReport::current();

    screen->key("TxtNetTotal", Qt::Key_O);
    screen->pick(QStringLiteral("O'BRIEN TRADERS"));
    screen->click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_NetAmt FROM Sls_Trn")), QStringList{QStringLiteral("999999999990000")});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Trn_Amt FROM Trn_Mst")), QStringList{QStringLiteral("999999999990000")});
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("LblNetTotal")), u"9,999,99,99,999.00");
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("LblNetTotal2")), u"9,999,99,99,999.00");
}

namespace {

// A bill's commit cut off on the line to the server while the server is out
// of reach: not known yet, Save refused meanwhile; once the server answers,
// the next Save tells how the save ended, and the bill is stored once.
class SalesRelayTest : public test::ThroughRelay<SalesScreen> {
protected:
    void cutOffAtCommit(test::Relay::AtCommit lost, bool saved)
    {
        startBill();
        line(QStringLiteral("1004"), QStringLiteral("2"));
        key(Qt::Key_F8);
        const auto firstRow = [this] { return cell(1, 0) + u'|' + cell(1, 1) + u'|' + cell(1, 2) + u'|' + cell(1, 3); };
        const QString typed = firstRow();
        ASSERT_TRUE(typed.contains(u"TEA")) << typed.toStdString();
        relay->atNextCommit(lost);
        relay->refuseConnections(true);
        prompt().messages.clear();
        screen->click("CmdSave");
        ASSERT_EQ(prompt().messages.size(), 1u) << prompt().texts().join(u'|').toStdString();
        EXPECT_TRUE(prompt().lastText().contains(QStringLiteral("whether Sales bill 1 was saved is not known yet")))
            << prompt().lastText().toStdString();
        prompt().messages.clear();
        screen->click("CmdSave");
        ASSERT_EQ(prompt().messages.size(), 1u);
        EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Whether Sales bill 1 was saved is not known yet")))
            << prompt().lastText().toStdString();
        EXPECT_EQ(firstRow(), typed) << "the bill stays while its answer is owed";

        relay->refuseConnections(false);
        prompt().messages.clear();
        screen->click("CmdSave");
        ASSERT_EQ(prompt().messages.size(), 1u) << prompt().texts().join(u'|').toStdString();
        EXPECT_TRUE(prompt().lastText().startsWith(saved ? QStringLiteral("Sales bill 1 was saved:")
                                                         : QStringLiteral("Sales bill 1 was not saved:")))
            << prompt().lastText().toStdString();
        if (saved) {
            EXPECT_FALSE(firstRow().contains(u"TEA")) << "shown as saved: the screen is ready for the next bill";
        } else {
            EXPECT_EQ(firstRow(), typed);
            screen->click("CmdSave");
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), 1);
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_NetAmt FROM Sls_Trn")), QStringList{QStringLiteral("1000000")});
    }
};

}  // namespace

TEST_F(SalesRelayTest, ABillWhoseCommitAnswerWasLostIsToldSavedAndNotStoredAgain)
{
    cutOffAtCommit(test::Relay::AtCommit::LoseAnswer, true);
}

TEST_F(SalesRelayTest, ABillWhoseCommitWasLostIsToldNotSavedAndStoredOnceByTheNextSave)
{
    cutOffAtCommit(test::Relay::AtCommit::LoseCommit, false);
}

// The item read again as Save begins, before the save's BEGIN, whose line
// goes silent while the relay keeps it open: Save ends within the wait, the
// waiting note shown meanwhile, and says nothing was saved (so it is); the
// bill stays on the screen and the next Save stores it once.
TEST_F(SalesRelayTest, AReadBeforeTheSavesBeginGoneSilentEndsWithinTheWaitUnsaved)
{
    Cn().close();
    settings.answerWait = 2;
    Cn().open(settings, company);
    startBill();
    line(QStringLiteral("1004"), QStringLiteral("2"));
    key(Qt::Key_F8);
    int noted = 0;
    setAnswerWaitShown([&noted](int ms) { noted = std::max(noted, ms); });
    relay->silentAtNext("FROM ITM_MST WHERE ITM_CODE");
    const int silentBefore = relay->silentLines();
    const int endedBefore = int(relay->silencesEnded().size());
    prompt().messages.clear();
    screen->click("CmdSave");
    setAnswerWaitShown({});
    EXPECT_EQ(relay->silentLines(), silentBefore + 1) << "the line went silent at the item's read";
    EXPECT_TRUE(relay->silencesEndedReach(endedBefore + 1)) << "the program's own wait ended the silent line";
    EXPECT_GT(noted, 0) << "the waiting note was shown";
    ASSERT_EQ(prompt().messages.size(), 1u) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(prompt().lastText().contains(
        QStringLiteral("did not answer for 2 seconds, so the program closed the connection to it and nothing was saved")))
        << prompt().lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 0);
    prompt().messages.clear();
    screen->click("CmdSave");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 1) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), 1);
}

// A bill's commit answer lost while the server is out of reach, its window
// closed and the program started again before the server answered: the bill
// window opened again tells "Sales bill 1 was saved" as it opens, and the
// same bill typed again is not stored silently meanwhile.
TEST_F(SalesRelayTest, AnAnswerOwedOutlivesItsWindowAndTheProgram)
{
    startBill();
    line(QStringLiteral("1004"), QStringLiteral("2"));
    key(Qt::Key_F8);
    relay->atNextCommit(test::Relay::AtCommit::LoseAnswer);
    relay->refuseConnections(true);
    screen->click("CmdSave");
    ASSERT_TRUE(prompt().lastText().contains(QStringLiteral("whether Sales bill 1 was saved is not known yet")))
        << prompt().texts().join(u'|').toStdString();
    screen.reset();
    form.reset();
    Cn().close();
    relay->refuseConnections(false);
    Cn().open(settings, company);
    prompt().messages.clear();
    open();
    for (int waited = 0; waited < test::kHangMs && prompt().messages.empty(); waited += 50)
        QTest::qWait(50);
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Sales bill 1 was saved: the save cut off when the connection "
                                                           "to the database server was lost did go through. Do not save "
                                                           "it again.")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), 1);
    EXPECT_EQ(screen->box("TxtBillno")->text(), u"2") << "the next bill is proposed";
}
