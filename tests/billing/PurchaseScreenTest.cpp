// The purchase bill screen typed as a clerk types: header lists, the type
// box, the grid's key engine, the footer boxes, Save with its narration
// questions, reload, modify and delete from the bill list.

#include "DataAccess.h"
#include "FrmPurchase.h"
#include "LoginState.h"
#include "PurchaseBillPrint.h"
#include "PurchaseFixture.h"
#include "BillScreenFixture.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>

using namespace kovra;
using kovra::test::dec;
using kovra::test::Supplier;

namespace {

using F = FrmPurchase;

class PurchaseScreen : public test::BillScreenFixture<test::PurchaseCompanyTest, FrmPurchase> {
protected:
    PurchaseScreen() : BillScreenFixture("MsfPurchase") {}
    void SetUp() override
    {
        BillScreenFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SelSiteCode = 0;
        open();
    }
    void TearDown() override
    {
        SelSiteCode = 0;
        BillScreenFixture::TearDown();
    }
    void enters(int n)
    {
        for (int i = 0; i < n; ++i)
            key(Qt::Key_Return);
    }
    // A line from the item list (by user code) with its quantity; Enter on to the next row.
    void line(const char* userCode, const char* qty)
    {
        key(Qt::Key_Return);
        screen->pick(QString::fromLatin1(userCode));
        key(Qt::Key_Return);
        keys(QString::fromLatin1(qty));
        enters(4);
    }
    // Supplier from the list, bill number, and the grid focused on row 1.
    void header(const char* billNo)
    {
        screen->key("TxtSupplier", Qt::Key_F1);
        screen->pick(QStringLiteral("RAMA TRADERS"));
        screen->type("TxtBillNo", QString::fromLatin1(billNo));
        screen->enter("TxtBillNo");
        screen->enter("TxtType");
        screen->enter("MedBillDate");
    }
    // Save, declining the narration.
    void saveWithoutNarration()
    {
        prompt().yesNoAnswers = {false};
        screen->click("CmdSave");
    }
};

}  // namespace

TEST_F(PurchaseScreen, AClerkEntersAndSavesABill)
{
    test::ScreenDriver& s = *screen;
    EXPECT_EQ(form->windowTitle(), u"Item Purchase");
    EXPECT_EQ(s.box("TxtBillNo")->text(), u"1");
    EXPECT_EQ(s.box("TxtType")->text(), u"F");
    EXPECT_EQ(grid()->horizontalHeaderItem(F::ColGross)->text(), u"Gross Tota");
    EXPECT_EQ(grid()->horizontalHeaderItem(F::ColTaxAmt)->text(), u"Tax Amt  l");
    EXPECT_EQ(grid()->horizontalHeaderItem(F::ColTotal)->text(), u"Nett otal");

    EXPECT_EQ(s.focus(), s.box("TxtSupplier")) << "the Enter order starts at the supplier";
    // Enter in a blank supplier stays; F1 lists the suppliers only.
    s.enter("TxtSupplier");
    EXPECT_EQ(s.focus(), s.box("TxtSupplier"));
    s.key("TxtSupplier", Qt::Key_F1);
    EXPECT_EQ(s.listed(), (QStringList{QStringLiteral("RAMA TRADERS"), QStringLiteral("SITA STORES"), QStringLiteral("SITA STORES")}));
    s.pick(QStringLiteral("RAMA TRADERS"));
    EXPECT_EQ(form->ClientAcCode, Supplier);
    EXPECT_EQ(s.focus(), s.box("TxtSite"));
    // Esc on the site list goes to the lines, not back to a box the next key would type over.
    s.key("TxtSite", Qt::Key_F1);
    QTest::keyClick(s.list(), Qt::Key_Escape);
    EXPECT_FALSE(s.list()->isVisible());
    EXPECT_EQ(s.focus(), grid());
    // A site of code 0: the message, and the list stays for another choice.
    s.key("TxtSite", Qt::Key_F1);
    s.pick(QStringLiteral("NOWHERE"));
    EXPECT_EQ(prompt().lastText(), u"No Record Found");
    EXPECT_TRUE(s.list()->isVisible());
    s.pick(QStringLiteral("NORTH YARD"));
    EXPECT_EQ(SelSiteCode, 3);
    EXPECT_EQ(s.focus(), s.box("TxtVehNo"));
    // The vehicle list puts the registration number in.
    s.key("TxtVehNo", Qt::Key_F1);
    s.pick(QStringLiteral("TATA LORRY"));
    EXPECT_EQ(s.box("TxtVehNo")->text(), u"AP07 T 1234");
    EXPECT_EQ(s.focus(), s.box("TxtBillNo"));
    s.enter("TxtBillNo");

    // The type box takes F and S only, each in capitals.
    QLineEdit* type = s.box("TxtType");
    for (const auto& [typed, shown] : std::vector<std::pair<Qt::Key, const char*>>{
             {Qt::Key_S, "S"}, {Qt::Key_X, "S"}, {Qt::Key_5, "S"}, {Qt::Key_F, "F"}})
    {
        QTest::keyClick(type, typed);
        EXPECT_EQ(type->text(), QString::fromLatin1(shown));
    }
    s.enter("TxtType");
    // Enter in the date numbers the rows and goes to the item column.
    s.enter("MedBillDate");
    EXPECT_EQ(s.focus(), grid());
    EXPECT_EQ(cell(5, F::ColSlNo), u"5");
    EXPECT_EQ(grid()->currentColumn(), F::ColItemName);

    // An item from the list fills rate, tax and discount and goes to the rate.
    key(Qt::Key_Return);
    s.pick(QStringLiteral("1001"));
    EXPECT_EQ(cell(1, F::ColItemName), u"RICE");
    EXPECT_EQ(cell(1, F::ColRate), u"40.00");
    EXPECT_EQ(cell(1, F::ColTaxPer), u"4.00");
    EXPECT_EQ(cell(1, F::ColDisPer), u"2.00");
    EXPECT_EQ(cell(1, F::ColItCd), u"1");
    EXPECT_EQ(grid()->currentColumn(), F::ColRate);
    key(Qt::Key_Return);
    keys(QStringLiteral("50"));
    enters(3);  // quantity, tax, discount percent: 2 % of 40 x 50
    EXPECT_EQ(cell(1, F::ColDisAmt), u"40");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, F::ColGross), u"1,960.00");
    EXPECT_EQ(cell(1, F::ColTaxAmt), u"78.40");
    EXPECT_EQ(cell(1, F::ColTotal), u"2,038.40");
    EXPECT_EQ(cell(1, F::ColDisAmt), u"40.00");
    EXPECT_EQ(grid()->currentRow() + 1, 2);
    line("1002", "1");

    // F8 before the quantity: totals, and on to the gross.
    key(Qt::Key_F8);
    EXPECT_EQ(s.focus(), s.box("TxtGross"));
    EXPECT_EQ(s.box("TxtGross")->text(), u"2,060.00");
    EXPECT_EQ(s.box("TxtGross4")->text(), u"1,960.00");
    EXPECT_EQ(s.box("TxtIpt12")->text(), u"12.50");
    EXPECT_EQ(s.box("TxtTaxAmount")->text(), u"90.90");
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"2,150.90");
    s.enter("TxtGross");
    s.type("TxtUnLdChar", QStringLiteral("50.90"));
    s.enter("TxtUnLdChar");
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"2,100.00");
    // Enter in the discount percent twice gives the same discount.
    s.type("TxtDisPer", QStringLiteral("10"));
    s.enter("TxtDisPer");
    s.box("TxtDisPer")->setFocus();
    s.enter("TxtDisPer");
    EXPECT_EQ(s.box("TxtDiscount")->text(), u"210");
    EXPECT_EQ(s.focus(), s.box("TxtOtherAdd"));
    s.enter("TxtOtherAdd");
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"1,890.00");
    // The down payment gives the credit amount and asks who paid it.
    s.type("TxtDPayment", QStringLiteral("500"));
    s.enter("TxtDPayment");
    EXPECT_EQ(s.box("TxtCrAmt")->text(), u"1,390.00");
    EXPECT_EQ(s.focus(), s.box("TxtCashHeadTemp"));
    s.enter("TxtCashHeadTemp");
    s.pick(QStringLiteral("STATE BANK"));
    EXPECT_EQ(PurchasePayAcCode, u"13800001");
    EXPECT_EQ(s.focus(), s.get<QWidget>("CmdSave"));

    // Save asks for a narration; Yes opens the frame; the second Save asks to modify it, No saves.
    prompt().yesNoAnswers = {true};
    s.click("CmdSave");
    EXPECT_TRUE(s.get<QGroupBox>("FraNarr")->isVisible());
    EXPECT_EQ(s.focus(), s.box("TxtNarr"));
    {
        // Over the right part of the grid, its box tall enough for a line of text.
        const QRect frame = s.get<QGroupBox>("FraNarr")->geometry(), lines = grid()->geometry();
        EXPECT_TRUE(lines.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                           << frame.height();
        EXPECT_GE(frame.left(), lines.center().x() - 1);
        EXPECT_GE(frame.width(), lines.width() / 3);
        EXPECT_GE(s.box("TxtNarr")->height(), s.box("TxtNarr")->fontMetrics().height());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), 0);
    s.type("TxtNarr", QStringLiteral("FIRST LOAD"));
    prompt().yesNoAnswers = {false};
    s.click("CmdSave");
    const QStringList asked = prompt().texts();
    EXPECT_TRUE(asked.contains(QStringLiteral("Do you Want to Enter any Narration (Y/N)")));
    EXPECT_TRUE(asked.contains(QStringLiteral("Do you Want to Modify the Narration (Y/N)")));
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Prh_Inv_No, Prh_Fs, Prh_VehNo, Prh_Site, Prh_ClAcCd, Prh_Narr, "
                                             "Prh_Gross, Prh_Disc, Prh_UnLdCh, Prh_NetAmt, Prh_Cash, Prh_Credit FROM Prh_Trn")),
              QStringList{QStringLiteral("1|F|AP07 T 1234|3|20300001|FIRST LOAD|20600000|2100000|509000|18900000|5000000|13900000")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Sub")), 2);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Trn_DCode, Trn_CCode, Trn_Amt FROM Trn_Mst ORDER BY Trn_RefNo")),
              (QStringList{QStringLiteral("20300001|13800001|5000000"), QStringLiteral("51100001|20300001|18900000")}));
    // A new bill, ready as after Add (its proposed number, book "F"):
    // nothing of the last one carries over.
    EXPECT_FALSE(s.get<QGroupBox>("FraNarr")->isVisible());
    EXPECT_EQ(form->EntryMode, u"A");
    EXPECT_EQ(s.box("TxtBillNo")->text(), u"2");
    EXPECT_EQ(s.box("TxtType")->text(), u"F");
    EXPECT_EQ(form->NextBillNo, u"2");
    EXPECT_EQ(cell(1, F::ColItemName), u"");
    EXPECT_TRUE(form->ClientAcCode.isEmpty());
    EXPECT_TRUE(PurchasePayAcCode.isEmpty());
    EXPECT_EQ(SelSiteCode, 0);
    EXPECT_FALSE(form->SaveBusy);
}

TEST_F(PurchaseScreen, TheProposalCountsTheBills)
{
    EXPECT_EQ(screen->box("TxtBillNo")->text(), u"1");
    for (int n = 1; n <= 41; ++n)
        Cn().exec(QStringLiteral("INSERT INTO Prh_Trn (Prh_refno, Prh_Inv_No) VALUES (?, ?)"), {n, QString::number(n)});
    screen->click("CmdAdd");
    EXPECT_EQ(screen->box("TxtBillNo")->text(), u"42");
    EXPECT_EQ(screen->focus(), screen->box("TxtSupplier"));
}

// A supplier's bill number of sixteen digits, or more than a number of 64
// bits holds, is saved as typed, and the window opens again after it with
// the next number proposed.
TEST_F(PurchaseScreen, ALongSupplierBillNumberLeavesTheWindowOpening)
{
    struct Case {
        const char* billNo;
        const char* proposed;  // when the window opens again
    } cases[] = {
        {"1000000000000000", "1000000000000001"},
        {"999999999999999999", "1000000000000000000"},
        {"123456789012345678901234567890", "1000000000000000000"},  // no number to count on
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.billNo);
        open();
        header(k.billNo);
        line("1002", "1");
        saveWithoutNarration();
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Prh_Inv_No FROM Prh_Trn WHERE Prh_Inv_No = ?"),
                                  {QString::fromLatin1(k.billNo)}),
                  QStringList{QString::fromLatin1(k.billNo)});
        prompt().messages.clear();
        open();
        EXPECT_EQ(screen->box("TxtBillNo")->text(), QString::fromLatin1(k.proposed));
        EXPECT_EQ(prompt().texts(), QStringList{});
    }
}

// Enter on a quantity left empty makes it 1, and the line and the sums show
// that at once, as Save will store them.
TEST_F(PurchaseScreen, AQuantityLeftEmptyIsOneAndTheBillShowsItAtOnce)
{
    header("9");
    key(Qt::Key_Return);
    screen->pick(QStringLiteral("1002"));
    key(Qt::Key_Return);
    expectAnEmptiedQuantityIsOne(F::ColQty, F::ColGross);
}

// A discount percent Entered on a line: the line and the sums show the
// discount at once, not only once Save has worked them out.
TEST_F(PurchaseScreen, ADiscountPercentIsWorkedOutAtOnce)
{
    header("9");
    line("1002", "2");
    expectADiscountPercentIsWorkedOut(1, F::ColDisPer, F::ColQty, F::ColGross);
}

// The discount a percent gives is shown to the paisa the line's figures
// and the save take (0.03 % of 100 x 1.5 is 0.045: 0.04 off, not 0.045).
TEST_F(PurchaseScreen, ADiscountFromItsPercentIsShownToThePaisaTheLineTakes)
{
    header("9");
    line("1002", "1.5");
    moveTo(1, F::ColDisPer);
    keys(QStringLiteral("0.03"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, F::ColDisAmt), u"0.04");
    EXPECT_EQ(cell(1, F::ColGross), u"149.96");
}

TEST_F(PurchaseScreen, AnItemPickedOverALineIsWorkedOutAtOnce)
{
    header("9");
    line("1002", "2");
    expectAnItemPickedOverIsWorkedOut(1, F::ColItemName, F::ColQty, F::ColGross, QStringLiteral("1001"));
    expectAnItemWithoutQuantityAddsNothing(2, F::ColItemName, F::ColGross, QStringLiteral("1001"));
}

TEST_F(PurchaseScreen, TheGridKeyEngine)
{
    header("9");
    // Enter on a blank item cell below a blank row does nothing.
    moveTo(2, F::ColItemName);
    key(Qt::Key_Return);
    EXPECT_FALSE(screen->list()->isVisible());
    moveTo(1, F::ColItemName);
    line("1002", "2");
    // A discount amount gives its percent: 10 off 100 x 2 is 5 %.
    moveTo(1, F::ColDisAmt);
    keys(QStringLiteral("10"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, F::ColDisPer), u"5");
    EXPECT_EQ(cell(1, F::ColGross), u"190.00");
    EXPECT_EQ(cell(1, F::ColTaxAmt), u"23.75");
    EXPECT_EQ(cell(1, F::ColTotal), u"213.75");
    // With rate x quantity 0 the amount stays and the percent is 0.
    moveTo(1, F::ColRate);
    keys(QStringLiteral("0"));
    moveTo(1, F::ColDisAmt);
    keys(QStringLiteral("7"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, F::ColDisPer), u"0");
    EXPECT_EQ(cell(1, F::ColDisAmt), u"7.00");
    EXPECT_EQ(cell(1, F::ColGross), u"-7.00");
    // The first key in a cell replaces it, the next adds; Backspace drops one in the quantity.
    moveTo(1, F::ColQty);
    keys(QStringLiteral("3"));
    keys(QStringLiteral("4"));
    EXPECT_EQ(cell(1, F::ColQty), u"34");
    key(Qt::Key_Backspace);
    EXPECT_EQ(cell(1, F::ColQty), u"3");
    // Enter on a quantity of 0 makes it 1.
    moveTo(1, F::ColTaxPer);
    moveTo(1, F::ColQty);
    keys(QStringLiteral("0"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, F::ColQty), u"1");

    // Delete empties a cell of a named row and removes a row without a name.
    moveTo(2, F::ColItemName);
    line("1003", "1");
    moveTo(1, F::ColRate);
    key(Qt::Key_Delete);
    EXPECT_EQ(cell(1, F::ColRate), u"");
    EXPECT_EQ(cell(1, F::ColItemName), u"OIL");
    grid()->item(0, F::ColItemName)->setText(QString());
    key(Qt::Key_Delete);
    EXPECT_EQ(cell(1, F::ColItemName), u"SALT");
    EXPECT_EQ(cell(1, F::ColSlNo), u"1");

    // Completing the last row adds a row, numbered.
    moveTo(F::GridRows - 1, F::ColDisAmt);
    keys(QStringLiteral("0"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->rowCount(), F::GridRows);
    EXPECT_EQ(cell(F::GridRows, F::ColSlNo), u"100");
    EXPECT_EQ(grid()->currentRow() + 1, F::GridRows);
    EXPECT_EQ(grid()->currentColumn(), F::ColItemName);

    // Insert adds an item by its name and lists it.
    moveTo(2, F::ColItemName);
    prompt().inputAnswers = {QStringLiteral("JAGGERY")};
    key(Qt::Key_Insert);
    EXPECT_EQ(prompt().messages.back().text, u"Enter the Item Name");
    EXPECT_EQ(prompt().messages.back().title, u"Enter New Itm Name");
    ASSERT_TRUE(screen->list()->isVisible());
    EXPECT_EQ(screen->listed(1), QStringList{QStringLiteral("JAGGERY")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Itm_Mst WHERE Itm_Name = 'JAGGERY'")), 1);
    EXPECT_TRUE(screen->tryPick(screen->listed(0).value(0)));
    EXPECT_EQ(cell(2, F::ColItemName), u"JAGGERY");
}

TEST_F(PurchaseScreen, ReloadModifyAndDelete)
{
    test::ScreenDriver& s = *screen;
    header("11");
    line("1002", "16");
    line("1003", "20");
    key(Qt::Key_F8);
    s.type("TxtDPayment", QStringLiteral("500"));
    s.enter("TxtDPayment");
    s.enter("TxtCashHeadTemp");
    s.pick(QStringLiteral("STATE BANK"));
    s.key("TxtPurchasedFor", Qt::Key_F1);
    s.pick(QStringLiteral("RICE PURCHASES"));
    saveWithoutNarration();
    const int refNo = Cn().scalar(QStringLiteral("SELECT Prh_refno FROM Prh_Trn")).toInt();
    ASSERT_GT(refNo, 0);
    Cn().exec(QStringLiteral("INSERT INTO Sls_Trn (St_Refno, St_Fs, St_InvNo, St_Date, St_VehNo, St_ClientName, St_ClientCity) "
                             "VALUES (1, 'B', '1', ?, '', 'LAKSHMI HOTEL', 'GUNTUR')"),
              {QDate(2026, 6, 15)});

    // Modify: the bill comes back with its accounts; a changed quantity reposts it.
    s.click("CmdModify");
    ASSERT_TRUE(s.list()->isVisible());
    s.pick(QStringLiteral("RAMA TRADERS"));
    EXPECT_EQ(s.box("TxtBillNo")->text(), u"11");
    // A purchase carries no cess: its percent reads 0 beside the cess, and takes no typing.
    EXPECT_EQ(s.box("TxtCessPer")->text(), u"0");
    EXPECT_EQ(Decimal::leadingNumber(s.box("TxtCess")->text()), Decimal());
    QTest::keyClicks(s.box("TxtCessPer"), QStringLiteral("3"));
    EXPECT_EQ(s.box("TxtCessPer")->text(), u"0");
    EXPECT_EQ(s.box("TxtCashHeadTemp")->text(), u"STATE BANK");
    EXPECT_EQ(s.box("TxtPurchasedFor")->text(), u"RICE PURCHASES");
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"2,000.00");
    EXPECT_EQ(s.get<QLabel>("LblClient")->text(), u"LAKSHMI HOTEL   GUNTUR");
    EXPECT_EQ(cell(2, F::ColItemName), u"SALT");
    EXPECT_EQ(s.focus(), s.box("TxtSupplier"));
    moveTo(2, F::ColQty);
    keys(QStringLiteral("30"));
    moveTo(3, F::ColItemName);
    key(Qt::Key_F8);
    s.enter("TxtUnLdChar");
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"2,100.00");
    saveWithoutNarration();
    EXPECT_EQ(form->EntryMode, u"A");  // the next bill is ready as after Add
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), 1);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Trn_DCode, Trn_CCode, Trn_Amt FROM Trn_Mst WHERE Trn_TrnNo = ? "
                                             "ORDER BY Trn_RefNo"),
                              {refNo}),
              (QStringList{QStringLiteral("20300001|13800001|5000000"), QStringLiteral("51200001|20300001|21000000")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), 2);

    // Delete: No keeps the bill, Yes removes header, lines and postings; either way back to Add.
    for (const bool yes : {false, true}) {
        s.click("cmdDELETE");
        prompt().yesNoAnswers = {yes};
        s.pick(QStringLiteral("RAMA TRADERS"));
        EXPECT_EQ(prompt().lastText(), u"Delete the Purchase  Entry (Y/N)");
        EXPECT_EQ(form->EntryMode, u"A");
        EXPECT_EQ(s.box("TxtSupplier")->text(), u"");
        EXPECT_EQ(cell(1, F::ColItemName), u"");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), yes ? 0 : 1) << yes;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Sub")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), 0);
}

TEST_F(PurchaseScreen, RefusedSavesWriteNothing)
{
    test::ScreenDriver& s = *screen;
    // A blank gross, supplier or number: the message, the supplier box, nothing written.
    s.click("CmdSave");
    EXPECT_EQ(prompt().lastText(), QString::fromLatin1(PurchaseInvalidData));
    EXPECT_EQ(s.focus(), s.box("TxtSupplier"));

    // A supplier typed by hand without the list: an unknown name is refused...
    s.type("TxtSupplier", QStringLiteral("RAMA"));
    s.enter("TxtSupplier");
    s.type("TxtBillNo", QStringLiteral("5"));
    s.enter("TxtBillNo");
    s.enter("TxtType");
    s.enter("MedBillDate");
    line("1003", "1");
    key(Qt::Key_F8);
    saveWithoutNarration();
    EXPECT_EQ(prompt().lastText(), QString::fromLatin1(PurchaseInvalidData));
    EXPECT_FALSE(form->SaveBusy);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), 0);
    // ... a supplier picked and then typed over is no longer the one picked ...
    s.key("TxtSupplier", Qt::Key_F1);
    s.pick(QStringLiteral("RAMA TRADERS"));
    s.type("TxtSupplier", QStringLiteral("SITA STORES"));
    EXPECT_TRUE(form->ClientAcCode.isEmpty());
    saveWithoutNarration();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), 0);
    // ... and an exact name is taken with its ledger code.
    s.type("TxtSupplier", QStringLiteral("RAMA TRADERS"));
    saveWithoutNarration();
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Prh_ClAcCd, Prh_ClientName FROM Prh_Trn")),
              QStringList{QStringLiteral("20300001|RAMA TRADERS")});

    // Modify before a bill is loaded writes nothing and says so.
    s.click("CmdModify");
    QTest::keyClick(s.list(), Qt::Key_Escape);
    s.type("TxtSupplier", QStringLiteral("RAMA TRADERS"));
    s.type("TxtBillNo", QStringLiteral("6"));
    s.type("TxtGross", QStringLiteral("10"));
    saveWithoutNarration();
    // The gross is its lines' (none): refused before the bill is looked for.
    EXPECT_EQ(prompt().lastText(), QString::fromLatin1(PurchaseInvalidData));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), 1);
}

TEST_F(PurchaseScreen, AFailedSaveSaysWhyAndSaveWorksAgain)
{
    header("3");
    line("1002", "1");
    key(Qt::Key_F8);
    refuseItemUpdates(2);
    saveWithoutNarration();
    EXPECT_NE(prompt().lastText().indexOf(QStringLiteral("refused")), -1) << prompt().lastText().toStdString();
    EXPECT_FALSE(form->SaveBusy);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Sub")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), 0);
    EXPECT_EQ(cell(1, F::ColItemName), u"OIL");  // the bill stays on the screen
    allowItemUpdates();
    saveWithoutNarration();
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Prh_Inv_No FROM Prh_Trn")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), 1);
}

TEST_F(PurchaseScreen, ASecondPointInATypedFigureIsRefused)
{
    header("9");
    moveTo(1, F::ColItemName);
    key(Qt::Key_Return);
    screen->pick(QStringLiteral("1002"));
    keys(QStringLiteral("10"));  // the rate
    key(Qt::Key_Return);
    keys(QStringLiteral("2.5."));
    EXPECT_EQ(cell(1, F::ColQty), u"2.5");
    EXPECT_EQ(cell(1, F::ColGross), u"25.00");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, F::ColQty), u"2.5");
    EXPECT_EQ(cell(1, F::ColGross), u"25.00");
}

TEST_F(PurchaseScreen, AFigureOrALineAboveWhatTheBooksTakeIsRefused)
{
    header("9");
    moveTo(1, F::ColItemName);
    key(Qt::Key_Return);
    screen->pick(QStringLiteral("1002"));
    const QString pickedRate = cell(1, F::ColRate);
    prompt().messages.clear();
    // The rate: its twelfth digit refuses the figure whole, back to the
    // picked rate, and the next key starts a new one.
    keys(QStringLiteral("100000000000"));
    EXPECT_EQ(cell(1, F::ColRate), pickedRate);
    EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(PurchaseInvalidData)});
    keys(QStringLiteral("10000000000"));
    EXPECT_EQ(cell(1, F::ColRate), u"10000000000");
    key(Qt::Key_Return);
    prompt().messages.clear();
    keys(QStringLiteral("10"));  // 10,00,00,00,000 x 10 is above the cap: the quantity is refused whole
    EXPECT_EQ(cell(1, F::ColQty), u"");
    EXPECT_EQ(cell(1, F::ColGross), u"0.00");
    EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(PurchaseInvalidData)});
}

// Sixteen nines typed at a clerk's speed then Enter, or fourteen pasted, into a
// footer box: refused whole at Save, the box back to what it held before the
// typing with the focus on it, the net as it stood, and nothing saved from it.
TEST_F(PurchaseScreen, SixteenNinesInTheFooterAreRefusedWholeAtSave)
{
    struct Case {
        const char* box;
        bool paste;
    } cases[] = {{"TxtUnLdChar", false}, {"TxtOtherAdd", false}, {"TxtDiscount", true}};
    int bill = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + (c.paste ? " pasted" : " typed"));
        open();
        header(QByteArray::number(++bill).constData());
        line("1002", "1");
        key(Qt::Key_F8);
        QLineEdit* box = screen->box(c.box);
        const QString net = screen->box("TxtNetTotal")->text();
        const QString before = test::figureAboveCapInto(prompt(), box, c.paste);
        prompt().messages.clear();
        saveWithoutNarration();
        test::expectRefusedWhole(prompt(), QString::fromLatin1(PurchaseInvalidData), box, before);
        EXPECT_EQ(screen->box("TxtNetTotal")->text(), net);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn WHERE Prh_Inv_No = ?"), {QString::number(bill)}), 0);
        saveWithoutNarration();
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Prh_NetAmt FROM Prh_Trn WHERE Prh_Inv_No = ?"), {QString::number(bill)}),
                  QStringList{QString::number(ValD(net).raw())});
    }
}

TEST_F(PurchaseScreen, TheLargestAmountIsSavedPostedAndPrintedWhole)
{
    header("9");
    moveTo(1, F::ColItemName);
    key(Qt::Key_Return);
    screen->pick(QStringLiteral("1002"));
    keys(QStringLiteral("99999999999.99"));  // the rate
    key(Qt::Key_Return);
    keys(QStringLiteral("1"));
    key(Qt::Key_Return);
    keys(QStringLiteral("0"));  // no tax
    enters(3);
    EXPECT_EQ(cell(1, F::ColTotal), u"9,999,99,99,999.99");
    key(Qt::Key_F8);
    for (const char* box : {"TxtGross", "TxtNetTotal"})
        EXPECT_EQ(screen->box(box)->text(), u"9,999,99,99,999.99") << box;
    saveWithoutNarration();
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Prh_Gross, Prh_NetAmt FROM Prh_Trn")),
              QStringList{QStringLiteral("999999999999900|999999999999900")});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Trn_Amt FROM Trn_Mst")), QStringList{QStringLiteral("999999999999900")});
    const int refNo = Cn().scalar(QStringLiteral("SELECT Prh_refno FROM Prh_Trn")).toInt();
    for (PurchasePrint layout : {PurchasePrint::Bill, PurchasePrint::Preprint}) {
        QFile file(writePurchaseBill(Cn(), refNo, layout));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString printed = QString::fromLatin1(file.readAll());
        // Grouped where the column holds it, else without commas; never cut.
        EXPECT_EQ(printed.count(QStringLiteral("99999999999.99")) + printed.count(QStringLiteral("9,999,99,99,999.99")),
                  layout == PurchasePrint::Bill ? 4 : 3)
            << printed.toStdString();
    }
}

TEST_F(PurchaseScreen, ASiteOrAccountTypedOverItsPickIsTheOneItNamesOrTheListOpens)
{
    Cn().exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (4, 'SOUTH YARD')"));
    // The box typed over after both picks (NORTH YARD, RICE PURCHASES), with
    // Enter or straight to Save: the bill's site and purchased-for account,
    // or none saved and the box's list open.
    struct Case {
        const char* box;
        const char* typed;
        bool enter;
        const char* stored;  // "site|account", nullptr when refused
    };
    const Case cases[] = {
        {"TxtSite", "south yard", false, "4|51200001"},   {"TxtSite", "SOUTH YARD", true, "4|51200001"},
        {"TxtSite", "", false, "0|51200001"},             {"TxtSite", "EAST GATE", false, nullptr},
        {"TxtPurchasedFor", "STATE BANK", false, "3|13800001"},
        {"TxtPurchasedFor", "", false, "3|"},             {"TxtPurchasedFor", "NO SUCH HEAD", false, nullptr},
        {"TxtPurchasedFor", "NO SUCH HEAD", true, nullptr},
    };
    int billNo = 0;
    for (const Case& c : cases) {
        const QString label = QStringLiteral("%1 \"%2\"%3").arg(QLatin1String(c.box), QLatin1String(c.typed),
                                                                c.enter ? QStringLiteral(" Enter") : QString());
        open();
        test::ScreenDriver& s = *screen;
        header(QByteArray::number(++billNo).constData());
        line("1003", "1");
        s.key("TxtSite", Qt::Key_F1);
        s.pick(QStringLiteral("NORTH YARD"));
        s.key("TxtPurchasedFor", Qt::Key_F1);
        s.pick(QStringLiteral("RICE PURCHASES"));
        s.type(c.box, QString::fromLatin1(c.typed));
        if (c.enter)
            s.enter(c.box);
        saveWithoutNarration();
        const QStringList stored = test::queryRows(
            QStringLiteral("SELECT Prh_Site, Prh_PrhFor FROM Prh_Trn WHERE Prh_Inv_No = ?"), {QString::number(billNo)});
        if (c.stored) {
            EXPECT_EQ(stored, QStringList{QString::fromLatin1(c.stored)}) << label.toStdString();
        } else {
            EXPECT_TRUE(stored.isEmpty()) << label.toStdString();
            EXPECT_TRUE(s.list()->isVisible()) << label.toStdString();
        }
    }
}

// A line's Disc% emptied with Delete is no percent typed: the bill is saved
// and the item keeps its purchase discount; a percent typed is the item's.
TEST_F(PurchaseScreen, ADiscountPercentDeletedLeavesTheItemsDiscount)
{
    const auto itemDiscount = [] {
        return Decimal::fromDb(Cn().scalar(QStringLiteral("SELECT Itm_PrhDis FROM Itm_Mst WHERE Itm_Code = 1")));
    };
    ASSERT_EQ(itemDiscount(), dec("2"));
    header("9");
    line("1001", "2");
    moveTo(1, F::ColDisPer);
    key(Qt::Key_Delete);
    EXPECT_EQ(cell(1, F::ColDisPer), QString());
    saveWithoutNarration();
    ASSERT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")).toInt(), 1) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(itemDiscount(), dec("2"));

    header("10");
    line("1001", "2");
    moveTo(1, F::ColDisPer);
    keys(QStringLiteral("3"));
    key(Qt::Key_Return);
    saveWithoutNarration();
    ASSERT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")).toInt(), 2) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(itemDiscount(), dec("3"));
}

// A line's discount typed above the line's value: no percent is worked back
// beside it (the line showed a Disc% of 150, which stayed when the amount was
// put right), and Save refuses the line before it asks about the narration,
// nothing written; the discount put right, the bill saves.
TEST_F(PurchaseScreen, ADiscountAboveItsLineIsRefusedBeforeTheNarrationQuestion)
{
    header("9");
    line("1002", "1");
    line("1003", "20");  // the bill's net stays above nothing
    moveTo(1, F::ColDisAmt);
    keys(QStringLiteral("150"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, F::ColDisPer), QString()) << "no percent beside a discount above the line";
    prompt().messages.clear();
    saveWithoutNarration();
    EXPECT_EQ(prompt().texts(), QStringList{"Line 1 (OIL): the discount is more than the line. Nothing was saved."});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), 0);
    moveTo(1, F::ColDisAmt);
    keys(QStringLiteral("50"));
    key(Qt::Key_Return);
    EXPECT_EQ(Decimal::leadingNumber(cell(1, F::ColDisPer)), dec("50"));
    saveWithoutNarration();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), 1) << prompt().texts().join(u'|').toStdString();
}

// A bill opened for Modify, then changed or deleted on another workstation:
// Save says so at once, before it asks about the narration (the clerk
// answered it, maybe typed one, and was then refused), nothing written.
TEST_F(PurchaseScreen, ABillChangedElsewhereIsRefusedBeforeTheNarrationQuestion)
{
    const struct {
        const char* name;
        const char* change;
        const char* told;
    } cases[] = {
        {"changed", "UPDATE Prh_Trn SET Prh_VehNo = 'KL 7'",
         " was changed on another workstation after you opened it. Open it again to see the change; nothing was saved."},
        {"deleted", "DELETE FROM Trn_Sub; DELETE FROM Trn_Mst; DELETE FROM Prh_Sub; DELETE FROM Prh_Trn",
         " no longer exists. Nothing was saved."},
    };
    test::ScreenDriver& s = *screen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        header("11");
        line("1002", "2");
        saveWithoutNarration();
        ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), 1);
        s.click("CmdModify");
        s.pick(QStringLiteral("RAMA TRADERS"));
        ASSERT_EQ(s.box("TxtBillNo")->text(), u"11");
        {
            std::unique_ptr<Connection> other = secondConnection();
            WriteTransaction tx(*other);
            for (const QString& sql : QString::fromLatin1(c.change).split(u';'))
                other->exec(sql.trimmed());
            tx.commit();
        }
        const QStringList before = test::queryRows(QStringLiteral("SELECT * FROM Prh_Trn"));
        prompt().messages.clear();
        saveWithoutNarration();
        ASSERT_EQ(prompt().texts().size(), 1) << prompt().texts().join(u'|').toStdString();
        EXPECT_TRUE(prompt().texts().first().endsWith(QLatin1String(c.told))) << prompt().texts().first().toStdString();
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT * FROM Prh_Trn")), before);
        Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
        Cn().exec(QStringLiteral("DELETE FROM Prh_Sub"));
        Cn().exec(QStringLiteral("DELETE FROM Prh_Trn"));
        s.click("CmdAdd");
    }
}
