// The damage entry window typed as a clerk types: the series box, the item
// list, the grid and its footer to Save with the note it prints, modify with
// its invoice, delete, and the entry list of every workstation.

#include "AmountInWords.h"
#include "BillScreenFixture.h"
#include "DamageEntry.h"
#include "FrmDamage.h"
#include "FrmViewReport.h"
#include "KeptOnFile.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "TextReport.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>

using namespace kovra;

namespace {

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

const QString Client = QStringLiteral("20300001");

class DamageScreen : public test::BillScreenFixture<test::CompanyDbTest, FrmDamage> {
protected:
    DamageScreen() : BillScreenFixture("MsfDamage") {}
    void SetUp() override
    {
        BillScreenFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Code, name, rate, tax.
        const std::tuple<int, const char*, const char*, const char*> items[] = {
            {1, "SOAP", "112", "12.5"}, {2, "OIL", "105", "5"}, {3, "FREEBIE", "0", "0"}, {4, "TEA", "50", "4"}};
        for (const auto& [code, name, rate, tax] : items)
            Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_Rate, Itm_Tax, Itm_SlsDis, "
                                     "Itm_CuStk, Itm_PrhTotal) VALUES (?, ?, ?, ?, ?, 0, 0, 0)"),
                      {code, QString::number(1000 + code), QString::fromLatin1(name), dec(rate).toDb(), dec(tax).toDb()});
        Cn().exec(QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_Add1, Cl_Type) "
                                 "VALUES (?, 'O''BRIEN TRADERS', 'MAIN ROAD', 'N')"),
                  {Client});
        // The client's ledger, as the party window saves one with the client.
        test::keepLedger(Client, QStringLiteral("O'BRIEN TRADERS"));
    }
    void TearDown() override
    {
        screen.reset();
        form.reset();
        if (FrmViewReport* viewer = FrmViewReport::current())
            delete viewer;
        CurUserLevel = 0;
        BillScreenFixture::TearDown();
    }
    // An entry saved straight through the record, as another workstation would.
    static DamageSaved saved(const char* type, const char* client)
    {
        DamageInput in;
        in.typedType = QString::fromLatin1(type);
        in.date = QDate(2026, 6, 1);
        in.clientName = QString::fromLatin1(client);
        in.gross = in.gross0 = in.netTotal = Decimal(10);
        in.lines.push_back({1, QStringLiteral("OIL"), 2, Decimal(10), Decimal(1), {}, {}, {}, Decimal(10), {}});
        Damage record;
        return SaveDamageEntry(Cn(), record, in);
    }
    // One line from the item list: the rate as it comes, the quantity typed, Enter through to the next row.
    void line(const QString& item, const QString& qty)
    {
        key(Qt::Key_Return);  // an empty name opens the item list
        screen->pick(item);
        key(Qt::Key_Return);  // rate
        keys(qty);
        for (int i = 0; i < 4; ++i)  // quantity, tax %, discount %, discount amount
            key(Qt::Key_Return);
    }
    // One line, then F8 from the next row's item name to the footer.
    void lineToFooter(const QString& item, const QString& qty)
    {
        line(item, qty);
        moveTo(grid()->currentRow() + 1, FrmDamage::ColItemName);
        key(Qt::Key_F8);
    }
    // The series box made "B", Enter to the grid.
    void startWithSeriesB()
    {
        screen->type("TxtType", QStringLiteral("b"));
        screen->enter("TxtType");
    }
    int count(const QString& sql, const QVariantList& binds = {}) { return Cn().scalar(sql, binds).toInt(); }
};

}  // namespace

TEST_F(DamageScreen, AClerkEntersAnEntryThroughTheFooterToSave)
{
    saved("B", "EARLIER");  // "B" 1
    open();
    test::ScreenDriver& s = *screen;
    // The next "B" number shows while the series box reads "E".
    EXPECT_EQ(s.box("TxtBillno")->text(), u"2");
    EXPECT_EQ(s.box("TxtType")->text(), u"E");
    EXPECT_EQ(form->windowTitle(), u"Item Damage");

    // The series box: "e" gives "E", "S" is refused, "b" replaces it with "B".
    QLineEdit* type = s.box("TxtType");
    type->setFocus();
    type->clear();
    for (const auto& [typed, shown] : std::vector<std::pair<const char*, const char*>>{{"e", "E"}, {"S", "E"}, {"7", "E"}, {"b", "B"}}) {
        QTest::keyClicks(type, QString::fromLatin1(typed));
        EXPECT_EQ(type->text(), QString::fromLatin1(shown)) << typed;
    }
    s.enter("TxtType");
    EXPECT_EQ(s.focus(), grid());
    EXPECT_EQ(grid()->currentColumn(), FrmDamage::ColItemName);

    // An item of rate 0 cannot be taken.
    key(Qt::Key_F1);
    s.pick(QStringLiteral("FREEBIE"));
    EXPECT_EQ(prompt().lastText(), u"No Record Found");
    EXPECT_EQ(cell(1, FrmDamage::ColItemName), u"");

    // A "B" line takes the item's tax: 112 at 12.5 % for 2.
    line(QStringLiteral("SOAP"), QStringLiteral("2"));
    EXPECT_EQ(cell(1, FrmDamage::ColTaxPer), u"12.5");
    EXPECT_EQ(cell(1, FrmDamage::ColGross), u"199.11");
    EXPECT_EQ(cell(1, FrmDamage::ColTaxAmt), u"24.89");
    EXPECT_EQ(cell(1, FrmDamage::ColTotal), u"224.00");  // rate x quantity; the tax is the total less the value
    EXPECT_EQ(grid()->currentRow() + 1, 2);
    // F8 in the quantity column does nothing (but empty the cell, as any key first typed there);
    // in the item name it ends the lines.
    moveTo(2, FrmDamage::ColQty);
    key(Qt::Key_F8);
    EXPECT_EQ(s.focus(), grid());
    moveTo(2, FrmDamage::ColItemName);
    key(Qt::Key_F8);
    EXPECT_EQ(s.focus(), s.box("TxtCessPer"));
    EXPECT_EQ(s.box("TxtCessPer")->text(), u"1");
    EXPECT_EQ(s.box("TxtGross12")->text(), u"199.11");
    EXPECT_EQ(s.box("TxtCess")->text(), u"0.24");        // 0.2489 cut
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"224.24");  // 199.11 + 24.89 + 0.24

    // Cess percent, then 10 % off gross + tax + cess (224.24), cut to paise;
    // Enter twice gives the same discount.
    s.enter("TxtCessPer");
    s.type("TxtDisPer", QStringLiteral("10"));
    s.box("TxtDisPer")->setFocus();
    QTest::keyClick(s.box("TxtDisPer"), Qt::Key_Return);
    EXPECT_EQ(s.box("TxtDiscount")->text(), u"22.42");
    s.box("TxtDisPer")->setFocus();
    QTest::keyClick(s.box("TxtDisPer"), Qt::Key_Return);
    EXPECT_EQ(s.box("TxtDiscount")->text(), u"22.42");
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"201.82");
    // Entering the net total rounds it.
    s.enter("TxtDiscount");
    EXPECT_EQ(s.focus(), s.box("TxtNetTotal"));
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"202");
    EXPECT_EQ(s.box("TxtRountOff")->text(), u"0.18");
    s.enter("TxtNetTotal");
    s.key("TxtClientName", Qt::Key_F1);
    s.pick(QStringLiteral("O'BRIEN TRADERS"));
    EXPECT_EQ(s.box("TxtPlace")->text(), u"MAIN ROAD");
    EXPECT_EQ(s.get<QLabel>("LblCrDr")->text(), u"0.00 Cr.");
    EXPECT_EQ(s.focus(), s.get<QWidget>("CmdSave"));
    s.click("CmdSave");

    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Dt_Fs, Dt_InvNo, Dt_ClAcCd, Dt_ClientName, Dt_disc, Dt_cess, "
                                             "Dt_NetAmt, Dt_Gross12, Dt_ipt12 FROM Dmg_Trn WHERE Dt_ClAcCd = ?"),
                              {Client}),
              QStringList{QStringLiteral("B|2|20300001|O'BRIEN TRADERS|224200|2400|2020000|1991100|248900")});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ds_Fs, Ds_InvNo, Ds_ItName, Ds_Rate, Ds_qty, Ds_Gross FROM Dmg_Sub "
                                             "WHERE Ds_ItCd = 1")),
              QStringList{QStringLiteral("B|2|SOAP|1120000|20000|1991100")});
    // The note of a new entry, in the viewer; then a new entry, the client forgotten, the series box empty.
    EXPECT_TRUE(RptFile.endsWith(u"/esti.txt"));
    EXPECT_TRUE(readPrintLines(RptFile).value(4).startsWith(u"Damage No:     2  "));
    EXPECT_TRUE(FrmViewReport::current());
    EXPECT_EQ(form->EntryMode, u"A");
    EXPECT_EQ(s.box("TxtBillno")->text(), u"3");
    EXPECT_EQ(s.box("TxtType")->text(), u"");
    EXPECT_TRUE(form->ClientAcCode.isEmpty());
    EXPECT_FALSE(form->SaveBusy);
}

// Enter on a quantity left empty makes it 1, and the line and the sums show
// that at once, as Save will store them.
TEST_F(DamageScreen, AQuantityLeftEmptyIsOneAndTheEntryShowsItAtOnce)
{
    open();
    startWithSeriesB();
    key(Qt::Key_Return);
    screen->pick(QStringLiteral("SOAP"));
    key(Qt::Key_Return);
    expectAnEmptiedQuantityIsOne(FrmDamage::ColQty, FrmDamage::ColGross);
}

// A discount percent Entered on a line: the line and the sums show the
// discount at once, not only once Save has worked them out.
TEST_F(DamageScreen, ADiscountPercentIsWorkedOutAtOnce)
{
    open();
    startWithSeriesB();
    line(QStringLiteral("SOAP"), QStringLiteral("2"));
    expectADiscountPercentIsWorkedOut(1, FrmDamage::ColDisPer, FrmDamage::ColQty, FrmDamage::ColGross);
}

TEST_F(DamageScreen, AnItemPickedOverALineIsWorkedOutAtOnce)
{
    open();
    startWithSeriesB();
    line(QStringLiteral("SOAP"), QStringLiteral("2"));
    expectAnItemPickedOverIsWorkedOut(1, FrmDamage::ColItemName, FrmDamage::ColQty, FrmDamage::ColGross, QStringLiteral("OIL"));
    expectAnItemWithoutQuantityAddsNothing(2, FrmDamage::ColItemName, FrmDamage::ColGross, QStringLiteral("OIL"));
}

TEST_F(DamageScreen, ANameTypedOverThePickedClientIsTheClientItNamesOrNone)
{
    Cn().exec(QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_Add1, Cl_Type) "
                             "VALUES ('20300002', 'RAVI STORES', 'BAZAAR', 'N')"));
    test::keepLedger(QStringLiteral("20300002"), QStringLiteral("RAVI STORES"));
    open();
    // O'BRIEN TRADERS picked, the box typed over, Save clicked: the entry's client.
    const std::pair<const char*, const char*> cases[] = {
        {"RAVI STORES", "20300002|RAVI STORES"}, {"WALK IN", "|WALK IN"}, {"", "|"}};
    for (const auto& [typed, stored] : cases) {
        startWithSeriesB();
        lineToFooter(QStringLiteral("OIL"), QStringLiteral("1"));
        screen->key("TxtClientName", Qt::Key_F1);
        screen->pick(QStringLiteral("O'BRIEN TRADERS"));
        screen->type("TxtClientName", QString::fromLatin1(typed));
        screen->click("CmdSave");
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Dt_ClAcCd, Dt_ClientName FROM Dmg_Trn WHERE Dt_Refno = "
                                                 "(SELECT MAX(Dt_Refno) FROM Dmg_Trn)")),
                  QStringList{QString::fromLatin1(stored)}) << typed;
        delete FrmViewReport::current();
    }
}

TEST_F(DamageScreen, EveryEntryLooksItsItemsUpInTheSeriesItIsSavedIn)
{
    open();
    test::ScreenDriver& s = *screen;
    startWithSeriesB();
    lineToFooter(QStringLiteral("SOAP"), QStringLiteral("1"));
    s.click("CmdSave");
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Dmg_Trn")), 1);

    // The save leaves the series box empty, which the next save files as
    // "B": the next entry typed straight into the lines takes its items' tax.
    ASSERT_EQ(s.box("TxtType")->text(), u"");
    s.type("MedBillDate", QStringLiteral("01062026"));
    grid()->setFocus();
    moveTo(1, FrmDamage::ColItemName);
    lineToFooter(QStringLiteral("OIL"), QStringLiteral("1"));
    EXPECT_EQ(cell(1, FrmDamage::ColTaxPer), u"5");
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ds_Fs, Ds_taxper, Ds_tax FROM Dmg_Sub WHERE Ds_ItCd = 2")),
              QStringList{QStringLiteral("B|50000|50000")});

    // Add gives "E", whose lines carry no tax; only "E" looks items up
    // without tax, and a box emptied by hand looks them up as "B".
    s.click("CmdAdd");
    EXPECT_EQ(s.box("TxtType")->text(), u"E");
    for (const auto& [type, tax] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("E"), QStringLiteral("0")}, {QStringLiteral("B"), QStringLiteral("12.5")}, {QString(), QStringLiteral("12.5")}}) {
        s.box("TxtType")->setText(type);
        grid()->setFocus();
        moveTo(1, FrmDamage::ColItemName);
        key(Qt::Key_F1);
        s.pick(QStringLiteral("SOAP"));
        EXPECT_EQ(cell(1, FrmDamage::ColTaxPer), tax) << type.toStdString();
        // Enter on the item name takes the tax again by the same rule.
        grid()->item(0, FrmDamage::ColTaxPer)->setText(QStringLiteral("7"));
        moveTo(1, FrmDamage::ColItemName);
        key(Qt::Key_Return);
        EXPECT_EQ(cell(1, FrmDamage::ColTaxPer), tax) << type.toStdString();
    }
}

TEST_F(DamageScreen, SavedFromTheDiscountBoxTheEntryKeepsTheNetItShows)
{
    // 2 x 50.00 with 4 % tax included: gross 96.15 and tax 3.85, with the
    // cess of the percent box 100.03.
    open();
    test::ScreenDriver& s = *screen;
    startWithSeriesB();
    lineToFooter(QStringLiteral("TEA"), QStringLiteral("2"));
    s.enter("TxtCessPer");
    s.type("TxtDiscount", QStringLiteral("0"));
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"100.03");
    // Save without entering the net total: rounded as entering it rounds.
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Dt_NetAmt FROM Dmg_Trn")), QStringList{QStringLiteral("1000000")});
    // The note prints that net, in figures and in words.
    const QStringList note = readPrintLines(RptFile);
    const QStringList net = note.filter(QRegularExpression(QStringLiteral("^ *Net Total")));
    ASSERT_EQ(net.size(), 1) << note.join(u'\n').toStdString();
    EXPECT_EQ(net.first().simplified(), u"Net Total : 100.00");
    EXPECT_EQ(note.filter(AmountInWords(Decimal(100))).size(), 1) << note.join(u'\n').toStdString();
}

TEST_F(DamageScreen, TheNetFollowsTheDiscountAsItIsTyped)
{
    open();
    test::ScreenDriver& s = *screen;
    startWithSeriesB();
    lineToFooter(QStringLiteral("TEA"), QStringLiteral("2"));
    s.enter("TxtCessPer");
    // Worked out from the 10 typed, not from the 1 before the last key.
    s.type("TxtDiscount", QStringLiteral("10"));
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"90.03");
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Dt_NetAmt FROM Dmg_Trn")), QStringList{QStringLiteral("900000")});
}

TEST_F(DamageScreen, TheCessOfAFreshScreenStaysWhenTheNetIsWorkedOutAgain)
{
    open();
    test::ScreenDriver& s = *screen;
    EXPECT_EQ(s.box("TxtCessPer")->text(), u"1");
    startWithSeriesB();
    line(QStringLiteral("SOAP"), QStringLiteral("2"));
    // One reckoning at every key: gross 199.11 plus tax 24.89 plus the cess
    // (the net once moved on the next footer key).
    EXPECT_EQ(s.box("TxtCess")->text(), u"0.24");
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"224.24");
    s.key("TxtDiscount", Qt::Key_Right);
    EXPECT_EQ(s.box("TxtCess")->text(), u"0.24");
    EXPECT_EQ(s.box("TxtNetTotal")->text(), u"224.24");
}

// A save leaves the window ready for a new entry whose cess is 1 % as on a
// fresh screen: the next entry's lines take it, shown and stored.
TEST_F(DamageScreen, TheEntryAfterASaveTakesTheCessOfAFreshScreen)
{
    open();
    test::ScreenDriver& s = *screen;
    for (const char* number : {"1", "2"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(s.box("TxtCessPer")->text(), u"1");
        startWithSeriesB();
        lineToFooter(QStringLiteral("SOAP"), QStringLiteral("2"));
        EXPECT_EQ(s.box("TxtCess")->text(), u"0.24");
        EXPECT_EQ(s.box("TxtNetTotal")->text(), u"224.24");
        s.click("CmdSave");
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Dt_cess, Dt_NetAmt FROM Dmg_Trn WHERE Dt_InvNo = ?"),
                                  {QString::fromLatin1(number)}),
                  QStringList{QStringLiteral("2400|2240000")});
    }
}

TEST_F(DamageScreen, AnEEntryTakesItsOwnNumberAndStoresEveryLineShown)
{
    saved("B", "EARLIER");
    saved("E", "EARLIER");
    open();
    test::ScreenDriver& s = *screen;
    EXPECT_EQ(s.box("TxtBillno")->text(), u"2");
    s.enter("TxtType");  // "E": no tax on the lines
    line(QStringLiteral("OIL"), QStringLiteral("1"));
    EXPECT_EQ(cell(1, FrmDamage::ColTaxPer), u"0");
    line(QStringLiteral("SOAP"), QStringLiteral("1"));
    // An item on row 4 below an empty row 3 is a line shown, and stored as
    // the third (without a quantity it adds nothing).
    moveTo(4, FrmDamage::ColItemName);
    key(Qt::Key_F1);
    s.pick(QStringLiteral("OIL"));
    key(Qt::Key_F8);
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Dt_Fs, Dt_InvNo, Dt_Gross, Dt_NetAmt FROM Dmg_Trn ORDER BY Dt_Refno DESC LIMIT 1")),
              QStringList{QStringLiteral("E|2|2170000|2170000")});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ds_Slno, Ds_ItName FROM Dmg_Sub WHERE Ds_InvNo = '2' AND Ds_Fs = 'E' "
                                             "ORDER BY Ds_Slno")),
              (QStringList{QStringLiteral("1|OIL"), QStringLiteral("2|SOAP"), QStringLiteral("3|OIL")}));
    EXPECT_TRUE(RptFile.endsWith(u"/esti.txt"));
}

// Sixteen nines typed at a clerk's speed then Enter, or fourteen pasted, into the
// discount: refused whole at Save, the box back to what it held before the
// typing with the focus on it, the net as it stood, nothing saved from it.
TEST_F(DamageScreen, SixteenNinesInTheDiscountAreRefusedWholeAtSave)
{
    for (const bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "pasted" : "typed");
        open();
        screen->enter("TxtType");  // "E"
        line(QStringLiteral("OIL"), QStringLiteral("1"));
        key(Qt::Key_F8);
        QLineEdit* box = screen->box("TxtDiscount");
        const QString net = screen->box("TxtNetTotal")->text();
        const QString before = test::figureAboveCapInto(prompt(), box, paste);
        prompt().messages.clear();
        screen->click("CmdSave");
        test::expectRefusedWhole(prompt(), QStringLiteral("Cannot Save !.... Invalid Data...             "), box, before);
        EXPECT_EQ(screen->box("TxtNetTotal")->text(), net);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Dmg_Trn")), paste ? 1 : 0);
        screen->click("CmdSave");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Dmg_Trn WHERE Dt_disc = 0")), paste ? 2 : 1);
    }
}

TEST_F(DamageScreen, ModifyPrintsTheInvoiceAndDeleteAsksFirst)
{
    const DamageSaved b = saved("B", "O'BRIEN TRADERS");
    open();
    test::ScreenDriver& s = *screen;
    // Save with nothing loaded: the message, and the mode stays.
    s.click("CmdModify");
    QTest::keyClick(s.list(), Qt::Key_Escape);
    s.click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Cannot Save !.... Invalid Data...             ");
    EXPECT_EQ(form->EntryMode, u"M");

    s.click("CmdModify");
    s.pick(QStringLiteral("O'BRIEN TRADERS"));
    EXPECT_EQ(s.box("TxtType")->text(), u"B");
    EXPECT_EQ(s.box("TxtCessPer")->text(), u"1");
    EXPECT_EQ(cell(1, FrmDamage::ColItemName), u"OIL");
    EXPECT_EQ(s.focus(), s.box("MedBillDate"));
    s.click("CmdSave");
    // A modified "B" entry prints the text tax invoice; it keeps its reference and number.
    EXPECT_TRUE(RptFile.endsWith(u"/Damage.txt"));
    EXPECT_TRUE(readPrintLines(RptFile).contains(u"                                  TAX INVOICE"));
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Dt_Refno, Dt_Fs, Dt_InvNo FROM Dmg_Trn")),
              QStringList{QStringLiteral("%1|B|1").arg(b.refNo)});
    EXPECT_EQ(form->EntryMode, u"M");

    // Delete: declining deletes nothing and Save works again; Yes removes header and lines.
    s.click("CmdDelete");
    s.pick(QStringLiteral("O'BRIEN TRADERS"));
    prompt().yesNoAnswers = {false};
    s.click("CmdSave");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Dmg_Trn")), 1);
    EXPECT_FALSE(form->SaveBusy);
    s.click("CmdDelete");
    s.pick(QStringLiteral("O'BRIEN TRADERS"));
    prompt().yesNoAnswers = {true};
    s.click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Deleted Successfully");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Dmg_Trn")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Dmg_Sub")), 0);
    EXPECT_EQ(form->EntryMode, u"D");
    EXPECT_TRUE(s.list()->isVisible());
}

TEST_F(DamageScreen, TheEntryListShowsEveryWorkstationsEntriesWhateverTheLevel)
{
    for (const char* host : {"WS-ONE", "WS-TWO"}) {
        seams::setWorkstation(std::make_shared<FixedWorkstation>(QString::fromLatin1(host)));
        saved("E", host);
    }
    CurUserLevel = 1;
    open();
    screen->click("CmdModify");
    EXPECT_EQ(screen->listed(), (QStringList{QStringLiteral("WS-TWO"), QStringLiteral("WS-ONE")}));
    // "&Dmg View" empties the screen; Save there writes nothing.
    screen->click("CmdView");
    EXPECT_EQ(form->EntryMode, u"V");
    screen->click("CmdSave");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Dmg_Trn")), 2);
}

TEST_F(DamageScreen, ASecondPointInATypedFigureIsRefused)
{
    open();
    screen->enter("TxtType");
    key(Qt::Key_Return);
    screen->pick(QStringLiteral("OIL"));  // 105 with 5 % tax
    key(Qt::Key_Return);
    keys(QStringLiteral("2.5."));
    EXPECT_EQ(cell(1, FrmDamage::ColQty), u"2.5");
    EXPECT_EQ(cell(1, FrmDamage::ColTotal), u"262.50");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, FrmDamage::ColQty), u"2.5");
    EXPECT_EQ(cell(1, FrmDamage::ColTotal), u"262.50");
}

TEST_F(DamageScreen, TheLargestAmountIsSavedAndPrintedWhole)
{
    // 9,999,99,99,999 rupees, the most an entry takes once its net is rounded
    // to whole rupees (a damage entry posts nothing).
    open();
    screen->type("TxtType", QStringLiteral("E"));
    screen->enter("TxtType");
    key(Qt::Key_Return);
    screen->pick(QStringLiteral("OIL"));
    keys(QStringLiteral("99999999999"));  // the rate
    key(Qt::Key_Return);
    keys(QStringLiteral("1"));
    key(Qt::Key_Return);
    keys(QStringLiteral("0"));  // no tax
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Return);
    EXPECT_EQ(cell(1, FrmDamage::ColTotal), u"9,999,99,99,999.00");
    moveTo(2, FrmDamage::ColItemName);
    key(Qt::Key_F8);
    EXPECT_EQ(screen->box("TxtGross")->text(), u"9,999,99,99,999.00");
    screen->click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Dt_Gross, Dt_NetAmt FROM Dmg_Trn")),
              QStringList{QStringLiteral("999999999990000|999999999990000")});
    const QStringList note = readPrintLines(RptFile);
    EXPECT_GE(note.filter(QStringLiteral("99999999999.00")).size(), 1) << note.join(u'\n').toStdString();
}

// An entry picked for Delete, then changed or deleted on another
// workstation: Yes deletes nothing of the other workstation's and says why.
TEST_F(DamageScreen, ADeleteOfAnEntryChangedOrDeletedElsewhereIsRefused)
{
    const auto second = secondConnection();
    const struct {
        const char* elsewhere;
        const char* told;
        int left;
    } cases[] = {
        {"UPDATE Dmg_Trn SET Dt_ClientName = 'CHANGED ELSEWHERE' WHERE Dt_Refno = ?", "was changed on another workstation",
         1},
        {"DELETE FROM Dmg_Trn WHERE Dt_Refno = ?; DELETE FROM Dmg_Sub WHERE Ds_Refno = ?", "no longer exists", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere);
        screen.reset();
        form.reset();  // the window before let go of what it held
        Cn().exec(QStringLiteral("DELETE FROM Dmg_Sub"));
        Cn().exec(QStringLiteral("DELETE FROM Dmg_Trn"));
        const DamageSaved b = saved("B", "O'BRIEN TRADERS");
        open();
        test::ScreenDriver& s = *screen;
        s.click("CmdDelete");
        s.pick(QStringLiteral("O'BRIEN TRADERS"));
        for (const QString& statement : QString::fromLatin1(c.elsewhere).split(QStringLiteral("; ")))
            second->exec(statement, {b.refNo});
        prompt().messages.clear();
        prompt().yesNoAnswers = {true};
        s.click("CmdSave");
        EXPECT_TRUE(prompt().lastText().contains(QString::fromLatin1(c.told))) << prompt().lastText().toStdString();
        EXPECT_FALSE(prompt().texts().contains(QStringLiteral("Deleted Successfully")));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Dmg_Trn WHERE Dt_ClientName = 'CHANGED ELSEWHERE'")), c.left);
        EXPECT_FALSE(form->SaveBusy);
    }
}
