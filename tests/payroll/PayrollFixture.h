#pragma once
// A company database with the helpers the payroll tests share: rows read as
// "a|b|c" texts, employees saved through the class, and a prompt that notes
// whether a transaction was open each time the program spoke.

#include "DataAccess.h"
#include "Employee.h"
#include "TestSupport.h"
#include "User.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace kovra::test {

// Answers as the scripted prompt does, noting for every message and question
// whether the company's connection had a transaction open at that moment.
class TransactionWatch final : public Prompt {
public:
    explicit TransactionWatch(ScriptedPrompt& inner) : inner_(inner) {}
    QStringList spokenInTransaction;

    void message(const QString& text, const QString& title, MsgIcon icon) override
    {
        note(text);
        inner_.message(text, title, icon);
    }
    bool askYesNo(const QString& text, const QString& title, bool defaultYes) override
    {
        note(text);
        return inner_.askYesNo(text, title, defaultYes);
    }
    std::optional<QString> input(const QString& p, const QString& t, const QString& d, bool s) override
    {
        note(p);
        return inner_.input(p, t, d, s);
    }
    QString openFileName(const QString& c, const QString& d, const QString& f) override { return inner_.openFileName(c, d, f); }
    QString saveFileName(const QString& c, const QString& d, const QString& f) override { return inner_.saveFileName(c, d, f); }
    std::optional<QColor> chooseColor(const QColor& initial) override { return inner_.chooseColor(initial); }

private:
    void note(const QString& text)
    {
        if (Cn().inTransaction())
            spokenInTransaction << text;
    }
    ScriptedPrompt& inner_;
};

// Every payroll test checks at its end that nothing was said to the user
// while a transaction was open: ask before, tell after.
class PayrollTest : public CompanyDbTest {
protected:
    void SetUp() override
    {
        CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        watch = std::make_shared<TransactionWatch>(prompt());
        seams::setPrompt(watch);
        CurrentUser().TrackUserActions = true;
    }
    void TearDown() override
    {
        // Screens opened as windows of their own, and the report viewer.
        QList<QPointer<QWidget>> opened;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"FrmEmpGrp" || w->objectName() == u"FrmViewReport")
                opened << w;
        for (const QPointer<QWidget>& w : opened)
            delete w.data();
        if (watch)
            EXPECT_EQ(watch->spokenInTransaction, QStringList()) << "spoken while a transaction was open";
        CompanyDbTest::TearDown();
    }
    std::shared_ptr<TransactionWatch> watch;
    ScriptedPrompt& prompt() { return home->prompt(); }

    static QStringList rows(const QString& sql, const QVariantList& binds = {}) { return test::queryRows(sql, binds); }
    static qint64 count(const QString& table)
    {
        return Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
    }
    // A new employee saved through the class; its ledger code.
    static QString addEmployee(const QString& name, const QString& side = QStringLiteral("D"), Decimal opening = {},
                               const QString& salType = QStringLiteral("M"))
    {
        Employee e;
        e.EmpName = name;
        e.EmpCrDr = side;
        e.EmpOpSal = opening;
        e.EmpSalType = salType;
        e.EmpActive = QStringLiteral("A");
        e.EmpBasic = Decimal(9000);
        EXPECT_TRUE(e.SaveEmp_Mst(true));
        return e.EmpAccCode;
    }
    // The ledger head's balances row of branch 1: "side|debit|credit" in stored units.
    static QStringList ledgerOpening(const QString& code)
    {
        return rows(QStringLiteral("SELECT AS_CrDr, As_OpBalDr, As_OpBalCr FROM Ac_Sub WHERE As_Code = ? AND As_Branch = 1"),
                    {code});
    }
};

}  // namespace kovra::test
