// Merging one ledger into another on the merge screen: every stored use of
// the source code moves to the destination, with the openings when asked,
// all in one transaction.

#include "CompanyLeftBroken.h"
#include "Acc.h"
#include "DataAccess.h"
#include "FilledLedgerColumns.h"
#include "FrmAccHeadMerging.h"
#include "LoginState.h"
#include "ScreenDriver.h"
#include "TestSupport.h"

#include <QCheckBox>

using namespace kovra;

namespace {

using test::CodeBearingColumns;
using test::FilledColumn;

constexpr const char* A = "41900001";
constexpr const char* B = "41900002";

class LedgerMergeTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        addLedger("OFFICE EXPENSES", "500");
        addLedger("GENERAL EXPENSES", "200");
        // Every code-bearing column holds the source once, beside cash.
        test::companyLeftBroken("rows of every table that names a ledger are written alone, as the input of the merge");
        for (size_t i = 0; i < CodeBearingColumns.size(); ++i) {
            const FilledColumn& col = CodeBearingColumns[i];
            const QString table = QString::fromLatin1(col.table);
            const QString key = keyColumns().value(table.toLower());
            QStringList cols{key, QString::fromLatin1(col.column)};
            QVariantList values{int(i + 1), A};
            if (table.endsWith(u"_Sub", Qt::CaseInsensitive)) {
                cols << (table.startsWith(u"J") ? QStringLiteral("Js_SlNo") : QStringLiteral("Gs_SlNo"));
                values << 1;
            }
            Cn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?%3)")
                          .arg(table, cols.join(u", "), cols.size() > 2 ? QStringLiteral(", ?") : QString()),
                      values);
        }
        form = std::make_unique<FrmAccHeadMerging>();
        form->show();
        ui = std::make_unique<test::ScreenDriver>(form.get());
    }
    void TearDown() override
    {
        form.reset();
        test::CompanyDbTest::TearDown();
    }
    static QHash<QString, QString> keyColumns()
    {
        return {{"trn_mst", "Trn_RefNo"}, {"emp_mst", "Emp_Refno"},    {"qtn_trn", "Qt_RefNo"},
                {"cebp_trn", "Cp_RefNo"}, {"recpay_trn", "Rp_RefNo"},  {"bankrecpay_trn", "Bp_RefNo"},
                {"jrnl_trn", "Jt_Refno"}, {"jrnl_sub", "Js_Refno"},    {"gbl_trn", "Gt_Refno"},
                {"gbl_sub", "Gs_Refno"}};
    }
    void addLedger(const QString& name, const char* openingDr)
    {
        Acc a;
        a.AcH3Ident = QStringLiteral("419");
        a.AcName = a.AcLisName = name;
        a.AsCrDr = QStringLiteral("D");
        a.AsBranch = BranchCode;
        a.AsOpBalDr = *Decimal::parse(QString::fromLatin1(openingDr));
        int addNew = Acc::Add;
        ASSERT_TRUE(a.SaveAcc(addNew));
    }
    // How many of the code-bearing columns hold `code`, row by row.
    int uses(const QString& code)
    {
        int n = 0;
        for (const FilledColumn& col : CodeBearingColumns)
            n += int(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                     .arg(QLatin1String(col.table), QLatin1String(col.column)),
                                 {code})
                         .toLongLong());
        return n;
    }
    // "debit|credit" openings of branch 1, "" without a row.
    QString opening(const QString& code, int branch = 1)
    {
        RecordSet r;
        if (!r.open(Cn(), "SELECT As_OpBalDr, As_OpBalCr FROM Ac_Sub WHERE As_Code = ? AND As_Branch = ?",
                    {code, branch}))
            return {};
        return r.amount("As_OpBalDr").toString() + u'|' + r.amount("As_OpBalCr").toString();
    }
    void choose(const char* box, const QString& name)
    {
        ui->enter(box);
        ui->pick(name);
    }
    ScriptedPrompt& prompt() { return home->prompt(); }

    std::unique_ptr<FrmAccHeadMerging> form;
    std::unique_ptr<test::ScreenDriver> ui;
};

TEST_F(LedgerMergeTest, MovesEveryUseAndTheOpeningsToTheDestination)
{
    ASSERT_EQ(uses(A), 18);
    choose("TxtSource", "OFFICE EXPENSES");
    EXPECT_EQ(ui->focus(), ui->box("TxtDestination"));
    ui->key("TxtDestination", Qt::Key_F1);
    ui->pick("GENERAL EXPENSES");
    ui->click("Cmdsave");
    EXPECT_EQ(prompt().lastText(), u"Ok");
    EXPECT_EQ(uses(A), 0);
    EXPECT_EQ(uses(B), 18);
    EXPECT_EQ(opening(B), u"700|0");
    EXPECT_EQ(opening(A), u"0|0");
    // The source stays in the chart, listed among the ledgers.
    EXPECT_TRUE(ui->box("TxtSource")->text().isEmpty());
    ui->enter("TxtSource");
    EXPECT_TRUE(ui->listed().contains("OFFICE EXPENSES"));
}

TEST_F(LedgerMergeTest, WithoutTheOpeningsOnlyTheUsesMove)
{
    ui->get<QCheckBox>("ChkOpbal")->setChecked(false);
    choose("TxtSource", "OFFICE EXPENSES");
    choose("TxtDestination", "GENERAL EXPENSES");
    ui->click("Cmdsave");
    EXPECT_EQ(uses(B), 18);
    EXPECT_EQ(opening(A), u"500|0");
    EXPECT_EQ(opening(B), u"200|0");
}

TEST_F(LedgerMergeTest, ADestinationWithoutOpeningsRowGetsOneForEachBranch)
{
    Cn().exec("DELETE FROM Ac_Sub WHERE As_Code = ?", {B});
    Cn().exec("INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, AS_CrDr, As_Branch) VALUES (?, 0, ?, 'C', 2)",
              {A, Decimal(30).toDb()});
    choose("TxtSource", "OFFICE EXPENSES");
    choose("TxtDestination", "GENERAL EXPENSES");
    ui->click("Cmdsave");
    EXPECT_EQ(opening(B), u"500|0");
    EXPECT_EQ(opening(B, 2), u"0|30");
    EXPECT_EQ(opening(A, 2), u"0|0");
}

TEST_F(LedgerMergeTest, RefusesAnUnchosenOrTheSameLedger)
{
    choose("TxtSource", "OFFICE EXPENSES");
    ui->click("Cmdsave");
    EXPECT_EQ(prompt().lastText(), u"Invalid Date");
    // Typing cannot stand in for a pick.
    QTest::keyClicks(ui->box("TxtDestination"), "GENERAL");
    EXPECT_TRUE(ui->box("TxtDestination")->text().isEmpty());

    choose("TxtDestination", "OFFICE EXPENSES");
    ui->click("Cmdsave");
    EXPECT_EQ(prompt().lastText(), u"A Ledger cannot be Merged into Itself");
    EXPECT_EQ(uses(A), 18);
    EXPECT_EQ(opening(A), u"500|0");
}

TEST_F(LedgerMergeTest, AFailingStepLeavesEverythingAsItWas)
{
    // The last table of the rewrite is gone: the merge fails there.
    Cn().exec("DROP TABLE Gbl_Sub");
    choose("TxtSource", "OFFICE EXPENSES");
    choose("TxtDestination", "GENERAL EXPENSES");
    ui->click("Cmdsave");
    EXPECT_NE(prompt().lastText(), u"Ok");
    EXPECT_EQ(Cn().scalar("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_CCode = ?", {A}).toInt(), 1);
    EXPECT_EQ(opening(A), u"500|0");
    EXPECT_EQ(opening(B), u"200|0");
    EXPECT_EQ(ui->box("TxtSource")->text(), u"OFFICE EXPENSES");  // the choice stays for another try
}

}  // namespace
