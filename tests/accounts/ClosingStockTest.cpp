// The closing-stock screen: one value per date, added, changed and deleted as
// typed.

#include "ClsStk.h"
#include "DataAccess.h"
#include "FinalAccounts.h"
#include "FrmClsStkAcc.h"
#include "LoginState.h"
#include "ScreenDriver.h"
#include "TestSupport.h"

using namespace kovra;

namespace {

class ClosingStockTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        saved = DefEntryDate;
        DefEntryDate = QDate(2027, 3, 31);
        form = std::make_unique<FrmClsStkAcc>();
        form->show();
        ui = std::make_unique<test::ScreenDriver>(form.get());
    }
    void TearDown() override
    {
        form.reset();
        DefEntryDate = saved;
        test::CompanyDbTest::TearDown();
    }
    void addValue(const QString& date, const QString& amount)
    {
        ui->type("MedDate", date);
        ui->enter("MedDate");
        ui->type("TxtTotAmt", amount);
        ui->enter("TxtTotAmt");
        ui->click("CmdSave");
    }
    QStringList stored()
    {
        QStringList out;
        for (const ClsStkValue& v : ClsStk::List())
            out << v.date.toString("dd/MM/yyyy") + u' ' + v.value.toString() + u' ' + QString::number(v.classCode);
        return out;
    }
    ScriptedPrompt& prompt() { return home->prompt(); }
    QDate saved;
    std::unique_ptr<FrmClsStkAcc> form;
    std::unique_ptr<test::ScreenDriver> ui;
};

TEST_F(ClosingStockTest, AddsOneValuePerDateAndDeletesAPickedOne)
{
    EXPECT_EQ(ui->box("MedDate")->text(), u"31/03/2027");
    ui->enter("MedDate");
    EXPECT_EQ(ui->focus(), ui->box("TxtTotAmt"));
    QTest::keyClicks(ui->box("TxtTotAmt"), "125000.5");
    ui->enter("TxtTotAmt");
    EXPECT_EQ(ui->focus(), ui->get<QPushButton>("CmdSave"));
    ui->click("CmdSave");
    EXPECT_TRUE(ui->box("TxtTotAmt")->text().isEmpty());
    EXPECT_EQ(ui->box("MedDate")->text(), u"31/03/2027");  // the date stays for the next value

    addValue("31032027", "99");
    EXPECT_EQ(prompt().lastText(), u"Already Exists");
    addValue("30092026", "");
    addValue("31/13/2026", "5");
    EXPECT_EQ(prompt().lastText(), u"Incorrect Date");
    EXPECT_EQ(stored(), (QStringList{"31/03/2027 125000.5 4", "30/09/2026 0 4"}));
    EXPECT_EQ(Cn().scalar("SELECT Cl_Name FROM Cls_Stk WHERE Cl_Code = 4").toString(), u"Food");

    // Modify lists the values, newest first (no type-ahead); a pick loads
    // the value for a change, and Save writes it to the same row.
    ui->click("CmdModify");
    EXPECT_EQ(ui->listed(), (QStringList{"31/03/2027", "30/09/2026"}));
    QTest::keyClicks(ui->list(), "3");
    EXPECT_EQ(ui->listed().size(), 2);
    ui->pick("31/03/2027");
    EXPECT_EQ(form->mode(), u"M");
    EXPECT_FALSE(ui->list()->isVisible());
    EXPECT_EQ(ui->box("MedDate")->text(), u"31/03/2027");
    EXPECT_EQ(ui->box("TxtTotAmt")->text(), u"125000.5");
    EXPECT_EQ(ui->focus(), ui->box("TxtTotAmt"));
    prompt().messages.clear();
    ui->type("TxtTotAmt", "98000");
    ui->click("CmdSave");
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(form->mode(), u"A");
    EXPECT_EQ(stored(), (QStringList{"31/03/2027 98000 4", "30/09/2026 0 4"}));
    EXPECT_EQ(books::FinalStatement::GetCLStr(ClsStk::ClassCode, QDate(2027, 3, 31)), Decimal(98000));

    // A change keeps the rules of a save, and its own date: another date
    // typed over the one picked is refused, and so is a Save with nothing
    // picked; nothing is written.
    const struct {
        const char* name;
        const char* date;  // typed over the picked 30/09/2026, or none
        const char* amount;
        const char* told;
    } refused[] = {
        {"a figure too large", nullptr, "99999999999999", "Invalid Amount"},
        {"an impossible date", "31092026", "5", "Incorrect Date"},
        {"another date", "01102026", "5", "Select the Closing Entry to Modify"},
        {"a stored date", "31032027", "5", "Select the Closing Entry to Modify"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        ui->click("CmdModify");
        ui->pick("30/09/2026");
        if (c.date)
            ui->type("MedDate", c.date);
        ui->type("TxtTotAmt", c.amount);
        prompt().messages.clear();
        ui->click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{c.told});
        EXPECT_EQ(stored(), (QStringList{"31/03/2027 98000 4", "30/09/2026 0 4"}));
        ui->click("CmdAdd");
    }
    // A Save with the list open picks nothing: in Modify there is no value
    // to change, in Delete none to delete, and neither adds the date shown
    // (a day another workstation deleted after it was picked here, say).
    const struct {
        const char* button;
        const char* told;
    } unpicked[] = {{"CmdModify", "Select the Closing Entry to Modify"}, {"CmdDelete", "Select the Closing Entry to Delete"}};
    for (const auto& c : unpicked) {
        SCOPED_TRACE(c.button);
        ui->click("CmdModify");
        ui->pick("30/09/2026");
        Cn().exec("DELETE FROM Cls_Stk WHERE Cl_Date = '2026-09-30'");
        ui->click(c.button);
        prompt().messages.clear();
        ui->click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{c.told});
        EXPECT_EQ(stored(), QStringList{"31/03/2027 98000 4"});
        ui->click("CmdAdd");
        ASSERT_TRUE(ClsStk::Add(QDate(2026, 9, 30), Decimal()));
    }

    // Delete asks first; No keeps the value, Yes removes it.
    prompt().messages.clear();
    prompt().yesNoAnswers = {false, true};
    ui->click("CmdDelete");
    ui->pick("31/03/2027");
    EXPECT_EQ(stored().size(), 2);
    ui->click("CmdDelete");
    ui->pick("31/03/2027");
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Closing Entry (Y/N)", "Delete the Closing Entry (Y/N)", "OK"}));
    EXPECT_EQ(stored(), QStringList{"30/09/2026 0 4"});
    EXPECT_EQ(form->mode(), u"A");
}

}  // namespace
