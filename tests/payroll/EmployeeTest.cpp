// An employee and its ledger head: saved together or not at all, loaded with
// the ledger's opening balance, followed through the chart's regrouping and
// merging, and numbered apart when workstations save at once.

#include "Acc.h"
#include "KeptOnFile.h"
#include "LedgerMerge.h"
#include "PayrollFixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>

using namespace kovra;

namespace {

// Exercises Employee without the screen. SaveEmp_Mst writes the ledger head in Ac_Mst and Ac_Sub
// together with the Emp_Mst row. GetEmp_Mst loads a row by ledger code or by record number, taking
// the opening from the ledger head, and SaveEmp_Sub and GetEmp_Sub carry the personal details in
// Emp_Sub. The tests check that refusals write nothing, that a mid-save failure rolls back, that
// chart regrouping and merging are followed, and that separate worker processes saving at once get
// distinct numbers and heads.
class EmployeeTest : public test::PayrollTest {};

constexpr qint64 R = Decimal::One;  // one rupee in stored units

TEST_F(EmployeeTest, SavesTheLedgerHeadAndTheRowAndLoadsThemBack)
{
    // The opening's side decides the ledger head's opening, in either case;
    // a side that is neither C nor D, or an active flag neither A nor N, is
    // refused in words with nothing written (an opening kept in the row
    // only would stand in payroll and not in the books).
    const QString noSide = QStringLiteral("Enter the Side of the Opening Balance (C-Credit, D-Debit)");
    const QString noFlag = QStringLiteral("Enter Active (A-Active, N-Not Active)");
    // A case's code is null when the save must be refused with said; otherwise it is the head code
    // the save must give.
    struct Case {
        const char* name;
        const char* side;
        const char* active;
        int opening;
        const char* code;  // nullptr: refused with `said`
        QStringList ledger;
        QString said;
        const char *storedSide, *storedActive;
    } cases[] = {
        {"ANIL KUMAR", "C", "A", 500, "47100001", {QStringLiteral("C|0|%1").arg(500 * R)}, {}, "C", "A"},
        {"BEENA", "D", "N", 250, "47100002", {QStringLiteral("D|%1|0").arg(250 * R)}, {}, "D", "N"},
        {"DEVI", " c", "a ", 75, "47100003", {QStringLiteral("C|0|%1").arg(75 * R)}, {}, "C", "A"},
        {"CHACKO", "X", "A", 500, nullptr, {}, noSide},
        {"ELIAS", "", "A", 500, nullptr, {}, noSide},
        {"FAIZ", "CD", "A", 500, nullptr, {}, noSide},
        {"GOPI", "C", "", 500, nullptr, {}, noFlag},
        {"HARI", "C", "Y", 500, nullptr, {}, noFlag},
    };
    // refNo counts accepted saves only. A refused case expects as many rows and heads as were
    // saved before it, and each accepted save gets the next number: the third accepted gets 3 and
    // 47100003.
    int refNo = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt().messages.clear();
        Employee e;
        e.EmpName = QString::fromLatin1(c.name);
        // Side and flag are taken as given; " c" and "a " are stored as C and A, while "X", "",
        // "CD", "" and "Y" are refused.
        e.EmpCrDr = QString::fromLatin1(c.side);
        e.EmpActive = QString::fromLatin1(c.active);
        e.EmpOpSal = Decimal(c.opening);
        if (!c.code) {
            // true saves as new; refused cases leave the object unsaved and the tables unchanged.
            EXPECT_FALSE(e.SaveEmp_Mst(true));
            EXPECT_EQ(prompt().texts(), QStringList{c.said});
            EXPECT_EQ(count("Emp_Mst"), refNo);
            EXPECT_EQ(count("Ac_Mst WHERE Ac_Code LIKE '471%'"), refNo);
            continue;
        }
        ASSERT_TRUE(e.SaveEmp_Mst(true));
        EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
        EXPECT_EQ(e.EmpRefNo, ++refNo);
        EXPECT_EQ(e.EmpAccCode, QLatin1String(c.code));
        // Both name columns of the head take the employee's name.
        EXPECT_EQ(rows("SELECT Ac_Name, Ac_lisName FROM Ac_Mst WHERE Ac_Code = ?", {e.EmpAccCode}),
                  QStringList{QStringLiteral("%1|%1").arg(QLatin1String(c.name))});
        EXPECT_EQ(ledgerOpening(e.EmpAccCode), c.ledger);
        EXPECT_EQ(rows("SELECT Emp_Refno, Emp_CrDr, Emp_OpSal, Emp_Active FROM Emp_Mst WHERE Emp_AccCode = ?", {e.EmpAccCode}),
                  QStringList{QStringLiteral("%1|%2|%3|%4")
                                  .arg(refNo)
                                  .arg(QLatin1String(c.storedSide))
                                  .arg(c.opening * R)
                                  .arg(QLatin1String(c.storedActive))});
    }

    // Every column is written; the dates the screens leave alone hold the zero date.
    Employee e;
    e.EmpRefNo = 1;
    // A blank code loads by EmpRefNo.
    ASSERT_TRUE(e.GetEmp_Mst(QString()));
    EXPECT_EQ(e.EmpName, u"ANIL KUMAR");
    // The join date, never set, loads as the zero date.
    EXPECT_EQ(e.EmpDtJoin, QDate(1899, 12, 30));
    // No row leaves bank, resignation date or wages per hour NULL, so every column was written.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Emp_Mst WHERE Emp_Bank IS NULL OR Emp_DtRsgn IS NULL OR Emp_Wph IS NULL"),
              QStringList{"0"});
}

TEST_F(EmployeeTest, LoadsByCodeOrNumberWithTheLedgersOpening)
{
    // Heads are 47100001 to 47100004 in the order added.
    const QString anil = addEmployee("ANIL", "C", Decimal(500));
    const QString beena = addEmployee("BEENA", "D", Decimal(300));
    const QString chacko = addEmployee("CHACKO", "D", Decimal(40));
    const QString devi = addEmployee("DEVI", "C", Decimal(60));
    // The chart changes ANIL's opening; BEENA's head loses its branch row;
    // CHACKO's head disappears; DEVI's wages per hour are Null.
    Cn().exec("UPDATE Ac_Sub SET AS_CrDr = 'D', As_OpBalDr = ?, As_OpBalCr = 0 WHERE As_Code = ?", {Decimal(800).toDb(), anil});
    // Without the Ac_Sub row, the case expects an empty side and the row's 300 opening.
    Cn().exec("DELETE FROM Ac_Sub WHERE As_Code = ?", {beena});
    Cn().exec("DELETE FROM Ac_Sub WHERE As_Code = ?", {chacko});
    // With no head at all, the case expects the row's own D and 40, and the not-found message.
    Cn().exec("DELETE FROM Ac_Mst WHERE Ac_Code = ?", {chacko});
    // NULL wages per hour and a row side of C for the fourth employee.
    Cn().exec("UPDATE Emp_Mst SET Emp_Wph = NULL, Emp_CrDr = 'C' WHERE Emp_AccCode = ?", {devi});

    struct Case {
        const char* what;
        int refNo;
        QString code;
        const char* name;
        const char* side;
        int opening;
        QStringList messages;
    } cases[] = {
        {"by number, blank code", 1, "   ", "ANIL", "D", 800, {}},
        {"by code with blanks around it", 0, " " + beena + " ", "BEENA", "", 300, {}},
        {"head missing", 3, "", "CHACKO", "D", 40, {" Employee's Ledger Not Found"}},
        {"Null wages per hour", 0, devi, "DEVI", "C", 60, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt().messages.clear();
        Employee e;
        // A code of only spaces loads by number; a code with blanks around it is trimmed and loads
        // by code.
        e.EmpRefNo = c.refNo;
        // Preset to 99, so a NULL column must set it to zero rather than leave it.
        e.EmpWph = Decimal(99);
        ASSERT_TRUE(e.GetEmp_Mst(c.code));
        EXPECT_EQ(e.EmpName, QLatin1String(c.name));
        EXPECT_EQ(e.EmpCrDr, QLatin1String(c.side));
        EXPECT_EQ(e.EmpOpSal, Decimal(c.opening));
        // Every fixture employee has a basic pay of 9000.
        EXPECT_EQ(e.EmpBasic, Decimal(9000));
        EXPECT_EQ(e.EmpWph, Decimal());
        EXPECT_EQ(prompt().texts(), c.messages);
    }

    // No row: nothing changes and nothing is said.
    prompt().messages.clear();
    Employee none;
    none.EmpRefNo = 99;
    none.EmpName = QStringLiteral("KEPT");
    // A missing number or code returns false, leaves the object as it was and says nothing.
    EXPECT_FALSE(none.GetEmp_Mst(QString()));
    EXPECT_FALSE(none.GetEmp_Mst(QStringLiteral("47199999")));
    EXPECT_EQ(none.EmpName, u"KEPT");
    EXPECT_TRUE(prompt().texts().isEmpty());
    // The chart gets CHACKO's head back: no employee is left on a ledger not on file.
    test::keepLedger(chacko, QStringLiteral("CHACKO"));
}

TEST_F(EmployeeTest, AModifyRewritesTheHeadAndTheRow)
{
    const QString code = addEmployee("ANIL", "C", Decimal(500));
    Employee e;
    e.EmpRefNo = 1;
    ASSERT_TRUE(e.GetEmp_Mst(QString()));
    e.EmpName = QStringLiteral("ANIL KUMAR");
    // A new name, side and opening; the head must follow all three.
    e.EmpCrDr = QStringLiteral("D");
    e.EmpOpSal = Decimal(120);
    prompt().messages.clear();
    ASSERT_TRUE(e.SaveEmp_Mst(false));
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(e.EmpAccCode, code);
    EXPECT_EQ(rows("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = ?", {code}), QStringList{"ANIL KUMAR"});
    // A 120 debit opening on the head reads D|120*R|0.
    EXPECT_EQ(ledgerOpening(code), QStringList{QStringLiteral("D|%1|0").arg(120 * R)});
    EXPECT_EQ(rows("SELECT Emp_Refno, Emp_Name, Emp_CrDr FROM Emp_Mst"), QStringList{"1|ANIL KUMAR|D"});
}

TEST_F(EmployeeTest, ARefusedLedgerSaveWritesNothing)
{
    const QString code = addEmployee("ANIL", "C", Decimal(500));
    // The head is gone: the ledger's own refusal, told after the rollback.
    Cn().exec("DELETE FROM Ac_Sub WHERE As_Code = ?", {code});
    Cn().exec("DELETE FROM Ac_Mst WHERE Ac_Code = ?", {code});
    Employee gone;
    gone.EmpRefNo = 1;
    gone.EmpAccCode = code;
    gone.EmpName = QStringLiteral("CHANGED");
    gone.EmpCrDr = QStringLiteral("C");
    gone.EmpActive = QStringLiteral("A");
    prompt().messages.clear();
    // false saves as a modify of the existing row.
    EXPECT_FALSE(gone.SaveEmp_Mst(false));
    EXPECT_EQ(prompt().texts(), QStringList{"Record Not Found for Updation"});
    // The row keeps its old name, so the failed head save left nothing changed.
    EXPECT_EQ(rows("SELECT Emp_Name FROM Emp_Mst"), QStringList{"ANIL"});
    EXPECT_EQ(count("Ac_Sub WHERE As_Code = '" + code + "'"), 0);

    // A row to update that is gone: the head is left as it was.
    const QString beena = addEmployee("BEENA");
    Employee stray;
    // No row has record number 42.
    stray.EmpRefNo = 42;
    stray.EmpAccCode = beena;
    stray.EmpName = QStringLiteral("RENAMED");
    stray.EmpCrDr = QStringLiteral("D");
    stray.EmpActive = QStringLiteral("A");
    prompt().messages.clear();
    EXPECT_FALSE(stray.SaveEmp_Mst(false));
    EXPECT_EQ(prompt().texts(), QStringList{"Record Not Found for Updation"});
    // The head keeps its old name even though this save would rename it.
    EXPECT_EQ(rows("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = ?", {beena}), QStringList{"BEENA"});

    // A change without a ledger code asks nothing and adds no head.
    Employee unknown;
    unknown.EmpRefNo = 1;
    unknown.EmpName = QStringLiteral("NOBODY");
    prompt().messages.clear();
    EXPECT_FALSE(unknown.SaveEmp_Mst(false));
    EXPECT_EQ(prompt().texts(), QStringList{"Record Not Found for Updation"});
    // Only the second employee's head remains under 471, since the first one's was deleted above;
    // no new head was added.
    EXPECT_EQ(count("Ac_Mst WHERE Ac_Code LIKE '471%'"), 1);
    // ANIL's head back in the chart: no employee is left on a ledger not on file.
    test::keepLedger(code, QStringLiteral("ANIL"), QStringLiteral("C"));
}

TEST_F(EmployeeTest, AFailureAfterTheLedgerHeadLeavesNeitherHeadNorRow)
{
    addEmployee("ANIL");
    // The employee row cannot be written: its insert fails after the head's.
    Cn().exec("ALTER TABLE Emp_Mst RENAME COLUMN Emp_UsCd TO Emp_UsCd_Gone");
    Employee e;
    e.EmpName = QStringLiteral("BEENA");
    e.EmpCrDr = QStringLiteral("D");
    e.EmpActive = QStringLiteral("A");
    prompt().messages.clear();
    // The database error propagates out of SaveEmp_Mst.
    EXPECT_THROW(e.SaveEmp_Mst(true), DbError);
    // No transaction is left open after the throw.
    EXPECT_FALSE(Cn().inTransaction());
    EXPECT_TRUE(prompt().texts().isEmpty());
    // The failed save leaves no code or number on the object.
    EXPECT_EQ(e.EmpAccCode, QString());
    EXPECT_EQ(e.EmpRefNo, 0);
    // Only the first employee's head remains; the second head's insert was rolled back.
    EXPECT_EQ(rows("SELECT Ac_Code FROM Ac_Mst WHERE Ac_Code LIKE '471%'"), QStringList{"47100001"});
    EXPECT_EQ(count("Ac_Sub WHERE As_Code LIKE '471%'"), 1);
    EXPECT_EQ(count("Emp_Mst"), 1);
}

TEST_F(EmployeeTest, ALedgerRegroupedThenMergedStillLoadsTheEmployee)
{
    const QString code = addEmployee("ANIL", "C", Decimal(500));
    // The chart moves the head to the wages group, then merges it into another ledger.
    Acc a;
    ASSERT_TRUE(a.GetAcDetails(code));
    // Regrouped under 470, which gives the head a new code.
    a.AcH3Ident = QStringLiteral("470");
    int addNew = Acc::Modify;
    // A Yes is queued for the question the regroup asks.
    prompt().yesNoAnswers.push_back(true);
    ASSERT_TRUE(a.SaveAcc(addNew));
    const QString regrouped = a.AcCode;
    ASSERT_EQ(regrouped.left(3), u"470");
    Employee byNew;
    // The employee is found by the head's new code.
    ASSERT_TRUE(byNew.GetEmp_Mst(regrouped));
    EXPECT_EQ(byNew.EmpName, u"ANIL");
    EXPECT_EQ(byNew.EmpOpSal, Decimal(500));

    const QString other = addEmployee("BEENA");
    // The regrouped head is merged into the second employee's head.
    ASSERT_EQ(MergeLedgers(regrouped, other, false), MergeResult::Merged);
    // After the merge, nobody is found under the merged-away code.
    EXPECT_FALSE(Employee().GetEmp_Mst(regrouped));
    Employee merged;
    merged.EmpRefNo = 1;
    ASSERT_TRUE(merged.GetEmp_Mst(QString()));
    EXPECT_EQ(merged.EmpAccCode, other);
    EXPECT_EQ(rows("SELECT Emp_Name FROM Emp_Mst WHERE Emp_AccCode = ? ORDER BY Emp_Refno", {other}),
              (QStringList{"ANIL", "BEENA"}));
}

TEST_F(EmployeeTest, AModifyOfALedgerOutsideTheGroupAsksFirst)
{
    const QString code = addEmployee("ANIL", "C", Decimal(500));
    // The head and row are moved to a code under 470, outside the employees' 471 group.
    Cn().exec("UPDATE Ac_Mst SET Ac_Code = '47000009' WHERE Ac_Code = ?", {code});
    Cn().exec("UPDATE Ac_Sub SET As_Code = '47000009' WHERE As_Code = ?", {code});
    Cn().exec("UPDATE Emp_Mst SET Emp_AccCode = '47000009'");

    Employee e;
    e.EmpRefNo = 1;
    ASSERT_TRUE(e.GetEmp_Mst(QString()));
    e.EmpName = QStringLiteral("ANIL K");
    // No: nothing changes.
    prompt().messages.clear();
    prompt().yesNoAnswers.push_back(false);
    EXPECT_FALSE(e.SaveEmp_Mst(false));
    EXPECT_EQ(prompt().texts(), QStringList{"Ledger Group Changed..Transactions will be Affected (Y/N)"});
    // After No, both the row's code and its name stay as they were.
    EXPECT_EQ(rows("SELECT Emp_AccCode, Emp_Name FROM Emp_Mst"), QStringList{"47000009|ANIL"});
    // Yes, asked once: the head comes back under the employees' group with a new code.
    prompt().messages.clear();
    prompt().yesNoAnswers.push_back(true);
    ASSERT_TRUE(e.SaveEmp_Mst(false));
    EXPECT_EQ(prompt().texts(),
              (QStringList{"Ledger Group Changed..Transactions will be Affected (Y/N)", "Saved Succesfully"}));
    // The only 471 head was moved away, so the new head takes the first code, 47100001.
    EXPECT_EQ(e.EmpAccCode, u"47100001");
    EXPECT_EQ(rows("SELECT Emp_AccCode, Emp_Name FROM Emp_Mst"), QStringList{"47100001|ANIL K"});
    // The head outside the group is gone.
    EXPECT_EQ(count("Ac_Mst WHERE Ac_Code = '47000009'"), 0);
}

TEST_F(EmployeeTest, PersonalDetailsRoundTrip)
{
    Employee e;
    e.EmsRefNo = 1;
    // An apostrophe and a percent sign in the name must be stored as typed.
    e.EmsName = QStringLiteral("O'Brien 100%");
    e.EmsAge = 34;
    e.EmsDob = QDate(1992, 2, 29);
    // parse's result is dereferenced, so this text must parse.
    e.EmsHeight = *Decimal::parse(u"172.5");
    e.EmsPAdd3 = QStringLiteral("Thrissur");
    e.EmsWeight = Decimal(64);
    // A new row first, then the mobile number is added by a modify; each save says it was saved.
    ASSERT_TRUE(e.SaveEmp_Sub(true));
    e.EmsMob = QStringLiteral("9400000000");
    ASSERT_TRUE(e.SaveEmp_Sub(false));
    EXPECT_EQ(prompt().texts(), (QStringList{"Saved Succesfully", "Saved Succesfully"}));

    Employee back;
    back.EmsRefNo = 1;
    ASSERT_TRUE(back.GetEmp_Sub());
    EXPECT_EQ(back.EmsName, u"O'Brien 100%");
    EXPECT_EQ(back.EmsAge, 34);
    EXPECT_EQ(back.EmsDob, QDate(1992, 2, 29));
    EXPECT_EQ(back.EmsHeight, *Decimal::parse(u"172.5"));
    EXPECT_EQ(back.EmsPAdd3, u"Thrissur");
    EXPECT_EQ(back.EmsMob, u"9400000000");
    EXPECT_EQ(back.EmsWeight, Decimal(64));
    // The sex field, never set, loads back empty.
    EXPECT_EQ(back.EmsSex, QString());
    EXPECT_EQ(count("Emp_Sub"), 1);
}

TEST_F(EmployeeTest, WorkstationsSavingAtOnceGetTheirOwnNumbersAndLedgers)
{
    // Three processes of twelve saves each give 36 employees in all.
    constexpr int Workers = 3, PerWorker = 12;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int w = 0; w < Workers; ++w) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Each process runs under its own host name.
        env.insert(QStringLiteral("KOVRA_HOST"), QStringLiteral("WS-%1").arg(w));
        p->setProcessEnvironment(env);
        // The worker gets the backend, the connection settings, the company, a name prefix WS<n>-
        // and its save count.
        p->start(QStringLiteral(KOVRA_EMPLOYEE_WORKER),
                 {settings.backend == Backend::PostgreSQL ? QStringLiteral("postgres") : QStringLiteral("sqlite"),
                  settings.dataFolder, settings.host, QString::number(settings.port), settings.user, settings.dbPrefix,
                  company, QStringLiteral("WS%1-").arg(w), QString::number(PerWorker)});
        workers.push_back(std::move(p));
    }
    QSet<QString> seen;
    for (auto& p : workers) {
        // Each worker has two minutes to finish.
        ASSERT_TRUE(p->waitForFinished(120000));
        // A non-zero exit fails with the worker's error output.
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        // Each non-empty output line is one save; the set drops any duplicate line.
        for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                seen.insert(QString::fromLatin1(line));
    }
    // Each worker printed "<record number> <ledger code> <name>" per save.
    EXPECT_EQ(seen.size(), Workers * PerWorker);
    // 36 rows, as many as the lines printed.
    EXPECT_EQ(count("Emp_Mst"), Workers * PerWorker);
    // 36 distinct ledger codes, and 36 as the highest record number over 36 rows.
    EXPECT_EQ(rows("SELECT COUNT(DISTINCT Emp_AccCode), MAX(Emp_Refno) FROM Emp_Mst"),
              QStringList{QStringLiteral("%1|%1").arg(Workers * PerWorker)});
    // Every row sits on the head of its own name.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Emp_Mst JOIN Ac_Mst ON Ac_Code = Emp_AccCode WHERE Ac_Name = Emp_Name"),
              QStringList{QString::number(Workers * PerWorker)});
    // Each printed number, code and name matches the stored row.
    for (const QString& line : seen) {
        const QStringList f = line.split(u' ');
        ASSERT_EQ(f.size(), 3);
        EXPECT_EQ(rows("SELECT Emp_AccCode, Emp_Name FROM Emp_Mst WHERE Emp_Refno = ?", {f[0].toInt()}),
                  QStringList{f[1] + u'|' + f[2]});
    }
}

}  // namespace
