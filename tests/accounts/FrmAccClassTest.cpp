// The account-class screen, driven through its controls as a clerk types.

#include "FrmAccClass.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace kovra;

namespace {

class FrmAccClassTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        form = std::make_unique<FrmAccClass>();
        form->show();
        txt = form->findChild<QLineEdit*>(QStringLiteral("TxtClass"));
        list = form->findChild<QTableWidget*>(QStringLiteral("MsfList"));
        ASSERT_TRUE(txt && list);
    }
    void TearDown() override
    {
        form.reset();
        test::CompanyDbTest::TearDown();
    }
    void click(const char* name) { QTest::mouseClick(form->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton); }
    void type(const QString& text)
    {
        txt->setFocus();
        txt->selectAll();
        QTest::keyClick(txt, Qt::Key_Delete);
        QTest::keyClicks(txt, text);
    }
    // Code and name of every class, in code order.
    QStringList classes()
    {
        QStringList out;
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Cls_Code, Cls_Name FROM Class_Mst ORDER BY Cls_Code"));
        while (q.next())
            out << q.value(0).toString() + u' ' + q.value(1).toString();
        return out;
    }
    // Picks the listed class `name` with the arrow keys and Enter.
    void pick(const QString& name)
    {
        ASSERT_TRUE(list->isVisible());
        for (int row = 0; row < list->rowCount(); ++row) {
            if (list->item(row, 0) && list->item(row, 0)->text().trimmed() == name) {
                list->setCurrentCell(row, 0);
                QTest::keyClick(list, Qt::Key_Return);
                return;
            }
        }
        FAIL() << "not listed: " << name.toStdString();
    }
    ScriptedPrompt& prompt() { return home->prompt(); }
    std::unique_ptr<FrmAccClass> form;
    QLineEdit* txt = nullptr;
    QTableWidget* list = nullptr;
};

TEST_F(FrmAccClassTest, AddsClassesAndRefusesEmptyOrDuplicateNames)
{
    type(QStringLiteral("  Closing Stock "));
    click("CmdSave");
    type(QStringLiteral("Fixed Assets"));
    QTest::keyClick(txt, Qt::Key_Return);  // the name is free: on to Save
    EXPECT_EQ(form->focusWidget(), form->findChild<QPushButton*>(QStringLiteral("CmdSave")));
    click("CmdSave");
    EXPECT_EQ(classes(), (QStringList{QStringLiteral("1 Closing Stock"), QStringLiteral("2 Fixed Assets")}));
    EXPECT_TRUE(txt->text().isEmpty());
    EXPECT_TRUE(prompt().messages.empty());

    struct Case { const char* typed; const char* message; } cases[] = {
        {"   ", "Enter the Class Name"},
        {"closing stock", "Class name already exists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        type(QString::fromLatin1(c.typed));
        click("CmdSave");
        EXPECT_EQ(prompt().lastText(), QLatin1String(c.message));
        EXPECT_EQ(classes().size(), 2);
    }
    // Enter in the box runs the same test.
    prompt().messages.clear();
    type(QStringLiteral("FIXED ASSETS"));
    QTest::keyClick(txt, Qt::Key_Return);
    EXPECT_EQ(prompt().lastText(), u"Class name already exists");

    // An apostrophe cannot be typed.
    type(QStringLiteral("Owner's Goods"));
    EXPECT_EQ(txt->text(), u"Owners Goods");
}

TEST_F(FrmAccClassTest, RenamesAClassPickedFromTheList)
{
    Cn().exec(QStringLiteral("INSERT INTO Class_Mst (Cls_Code, Cls_Name) VALUES (1, 'Stock'), (2, 'Fixed')"));
    // Modify without a pick from the list does not invent a class.
    click("CmdModify");
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(form->focusWidget(), txt);
    type(QStringLiteral("Loose"));
    click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Select the Class to Modify");
    EXPECT_EQ(classes(), (QStringList{QStringLiteral("1 Stock"), QStringLiteral("2 Fixed")}));

    pick(QStringLiteral("Stock"));
    EXPECT_EQ(txt->text(), u"Stock");
    // Its own name is no duplicate; another class's is.
    prompt().messages.clear();
    click("CmdSave");
    EXPECT_TRUE(prompt().messages.empty());
    EXPECT_TRUE(list->isVisible());  // the list opens again after a save
    pick(QStringLiteral("Stock"));
    type(QStringLiteral("Fixed"));
    click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Class name already exists");
    type(QStringLiteral("Closing Stock"));
    click("CmdSave");
    EXPECT_EQ(classes(), (QStringList{QStringLiteral("1 Closing Stock"), QStringLiteral("2 Fixed")}));

    // The list narrows as the clerk types.
    QTest::keyClicks(list, QStringLiteral("F"));
    ASSERT_GE(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 0)->text().trimmed(), u"Fixed");
}

}  // namespace
