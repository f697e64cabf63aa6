#pragma once
// A company database with the helpers the payroll tests share: rows read as
// "a|b|c" texts, employees saved through the class, and a prompt that notes
// whether a transaction was open each time the program spoke.

#include "AccTran.h"
#include "CompanyLeftBroken.h"
#include "DataAccess.h"
#include "Employee.h"
#include "TestSupport.h"
#include "User.h"
#include "WorkerArgs.h"

#include <QApplication>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <algorithm>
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
    // Every row of each table, sorted, one text a table: two snapshots are
    // equal only when nothing was written in between.
    static QStringList snapshot(const QStringList& tables)
    {
        QStringList out;
        for (const QString& t : tables) {
            QStringList r = rows(QStringLiteral("SELECT * FROM %1").arg(t));
            r.sort();
            out << t + u':' + r.join(u';');
        }
        return out;
    }
    static qint64 count(const QString& table)
    {
        return Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
    }
    // The record number of the employee of ledger `ledger`.
    static int empNo(const QString& ledger)
    {
        return Cn().scalar(QStringLiteral("SELECT Emp_Refno FROM Emp_Mst WHERE Emp_AccCode = ?"), {ledger}).toInt();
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
    // Inserts into `table` are refused from the row where `condition` holds
    // (NEW.<column> ...), to fail a save half way.
    static void refuseInsertsWhere(const QString& table, const QString& condition)
    {
        if (isPostgresRun()) {
            Cn().exec(QStringLiteral("CREATE FUNCTION refuse_row() RETURNS trigger AS $$ BEGIN "
                                     "IF %1 THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                          .arg(condition));
            Cn().exec(QStringLiteral("CREATE TRIGGER refuse_row BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION refuse_row()")
                          .arg(table));
        } else {
            Cn().exec(QStringLiteral("CREATE TRIGGER refuse_row BEFORE INSERT ON %1 WHEN %2 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(table, condition));
        }
    }
    // Runs `workers` copies of the worker `program` at once, each a
    // workstation of its own (host "WS-n", "--tag WSn", "--count perWorker"),
    // and waits for all of them to end well.
    void runWorkstations(const QString& program, int workers, int perWorker)
    {
        std::vector<std::unique_ptr<QProcess>> started;
        for (int w = 0; w < workers; ++w) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("KOVRA_HOST"), QStringLiteral("WS-%1").arg(w));
            p->setProcessEnvironment(env);
            p->setProgram(program);
            p->setArguments(workerConnectionArgs(settings, company)
                            + QStringList{"--tag", QStringLiteral("WS%1").arg(w), "--count", QString::number(perWorker)});
            p->start();
            started.push_back(std::move(p));
        }
        for (auto& p : started) {
            ASSERT_TRUE(p->waitForFinished(120000));
            ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        }
    }
    // After runWorkstations: `headers` lists workers x perWorker headers;
    // `lines` gives per header and workstation tag the count, lowest and
    // highest line number. Every header holds the lines of one workstation
    // numbered 1..n, and each workstation's headers hold 1, 2, ... perWorker lines.
    static void expectLinesUnderOwnHeaders(const QString& headers, const QString& lines, int workers, int perWorker)
    {
        SCOPED_TRACE(lines.toStdString());
        EXPECT_EQ(rows(headers).size(), workers * perWorker);
        QMap<QString, QList<int>> sizes;
        QSet<QString> seen;
        for (const QString& row : rows(lines)) {
            const QStringList f = row.split(u'|');
            EXPECT_FALSE(seen.contains(f[0])) << "lines of two workstations under " << f[0].toStdString();
            seen.insert(f[0]);
            EXPECT_EQ(f[3], u"1");
            EXPECT_EQ(f[4], f[2]);
            sizes[f[1]] << f[2].toInt();
        }
        ASSERT_EQ(sizes.size(), workers);
        QList<int> all;
        for (int n = 1; n <= perWorker; ++n)
            all << n;
        for (QList<int>& s : sizes) {
            std::sort(s.begin(), s.end());
            EXPECT_EQ(s, all);
        }
    }
    // One posting of salary payable, debit `dr`, credit `cr`, branch 1.
    // Attendance sheet `ref` of one line: days and amount in rupees.
    static void attendanceSheet(int ref, const QDate& date, const QString& code, int site, const Decimal& days, int amount,
                                const QString& salType)
    {
        Cn().exec(QStringLiteral("INSERT INTO Attn_Trn (Att_RefNo, Att_Date, Att_EntryDate, Att_Site, Att_Branch) "
                                 "VALUES (?, ?, ?, ?, 1)"),
                  {ref, date, date, site});
        Cn().exec(QStringLiteral("INSERT INTO Attn_Sub (Ats_RefNo, Ats_SlNo, Ats_EmpAccCode, Ats_Attendance, Ats_Amt, "
                                 "Ats_SalType, Ats_Site, Ats_Branch, Ats_Date) VALUES (?, 1, ?, ?, ?, ?, ?, 1, ?)"),
                  {ref, code, days.toDb(), Decimal(amount).toDb(), salType, site, date});
    }
    static void postPayable(const QDate& date, const QString& dr, const QString& cr, int amount)
    {
        test::companyLeftBroken("salary postings are written without their pay-slip run, as the registers' input");
        AccTran t;
        t.TrnBrCd = QStringLiteral("1");
        t.TrnDate = date;
        t.TrnDCode = dr;
        t.TrnCCode = cr;
        t.TrnAmt = Decimal(amount);
        t.PostSalaryPayable();
    }
    // The ledger head's balances row of branch 1: "side|debit|credit" in stored units.
    static QStringList ledgerOpening(const QString& code)
    {
        return rows(QStringLiteral("SELECT AS_CrDr, As_OpBalDr, As_OpBalCr FROM Ac_Sub WHERE As_Code = ? AND As_Branch = 1"),
                    {code});
    }
};

}  // namespace kovra::test
