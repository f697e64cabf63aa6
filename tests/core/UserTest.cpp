/*
 * Checks the User class against a company database: logging in and out, the activity log, saving
 * users, names that differ only in capitals after a schema upgrade, and the activity report. SetUp
 * fixes the workstation name and program version globals and seeds two users, admin (id 1, level
 * 100) and clerk (id 7, level 20). Each test then drives User methods and reads Login_Trn,
 * Activity_Trn and Users back through the actions() and count() helpers. Times in the rows come
 * from the clock reached through home, which a test may set before a call.
 */
#include "DataAccess.h"
#include "FrmViewReport.h"
#include "PrintFile.h"
#include "TextReport.h"
#include "LoginState.h"
#include "PasswordHash.h"
#include "Schema.h"
#include "Startup.h"
#include "TestSupport.h"
#include "User.h"

#include <QDir>
#include <QFileInfo>

using namespace kovra;

namespace {

// Seeds the two users every test relies on. Ids 1 and 7 leave a gap, so SaveUser's next id is the
// largest plus one, 8, not the count plus one.
class UserTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        CompanyDbTest::SetUp();
        // When the base SetUp has skipped the test, nothing is seeded.
        if (IsSkipped())
            return;
        // Login writes this name into Lm_Host and Am_Host, and the version into Am_AppVersion.
        ComputerName = HostName = QStringLiteral("WS1");
        AppVersionNo = 1025;
        // Hashing is slow on purpose; the two users' hashes are made once.
        static const QString adminHash = hashPassword(QStringLiteral("s3cret!"));
        // Static locals are built on the first SetUp only and reused by every later test in the
        // process.
        static const QString clerkHash = hashPassword(QStringLiteral("ledger1"));
        // Arguments are connection, id, name, stored hash and level, as the login checks of UId
        // and Ulevel show.
        sp_InsertUser(Cn(), 1, QStringLiteral("admin"), adminHash, 100);
        sp_InsertUser(Cn(), 7, QStringLiteral("clerk"), clerkHash, 20);
    }

    // One "Action|PreState" string per Activity_Trn row, ordered by date and then action. A null
    // pre-state reads as nothing after the bar, e.g. "Logged in|". If the query fails to open, the
    // list is empty.
    static QStringList actions()
    {
        QStringList out;
        RecordSet r;
        if (r.open(Cn(), QStringLiteral("SELECT Am_Action, Am_PreState FROM Activity_Trn ORDER BY Am_Date, Am_Action")))
            for (; !r.eof(); r.moveNext())
                out << r.text(QStringLiteral("Am_Action")) + u'|' + r.text(QStringLiteral("Am_PreState"));
        return out;
    }
    // The table name is pasted into the SQL, so only the fixed names written in these tests are
    // passed.
    static int count(const char* table)
    {
        return Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
    }
};

}  // namespace

TEST_F(UserTest, LoginChecksThePasswordAndWritesTheLoginRow)
{
    User u;
    u.Uname = QStringLiteral("clerk");
    u.UPass = QStringLiteral("ledger1");
    // Passing true asks Login to track the user's actions, which is why it also writes an activity
    // row.
    ASSERT_TRUE(u.Login(true));
    EXPECT_EQ(u.UId, 7);
    EXPECT_EQ(u.Ulevel, 20);
    // After a successful login UPass is cleared, so the plain password is not left in the object.
    EXPECT_TRUE(u.UPass.isEmpty()) << "the password is not kept";
    RecordSet r;
    ASSERT_TRUE(r.open(Cn(), QStringLiteral("SELECT * FROM Login_Trn")));
    EXPECT_EQ(r.text(QStringLiteral("Lm_Host")), QStringLiteral("WS1"));
    EXPECT_EQ(r.text(QStringLiteral("Lm_User")), QStringLiteral("clerk"));
    EXPECT_EQ(r.text(QStringLiteral("Lm_LinTime")), QStringLiteral("10:30:00"));
    // Lm_Date holds the full date and time, and Lm_LinTime the same time as HH:mm:ss text.
    EXPECT_EQ(toDateTime(r.value(QStringLiteral("Lm_Date"))), QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
    // The logout time stays null until UserLogOut stamps this row.
    EXPECT_TRUE(r.value(QStringLiteral("Lm_LotTime")).isNull());
    EXPECT_EQ(actions(), QStringList{QStringLiteral("Logged in|")});
    RecordSet a;
    ASSERT_TRUE(a.open(Cn(), QStringLiteral("SELECT * FROM Activity_Trn")));
    EXPECT_EQ(a.number(QStringLiteral("Am_UserId")), 7);
    EXPECT_EQ(a.text(QStringLiteral("Am_Host")), QStringLiteral("WS1"));
    EXPECT_EQ(a.text(QStringLiteral("Am_Time")), QStringLiteral("10:30:00"));
    EXPECT_EQ(a.number(QStringLiteral("Am_AppVersion")), 1025);
}

TEST_F(UserTest, RefusedLogins)
{
    // loggedByLogin says whether Login itself writes the failure row. A known name with a wrong
    // password writes none, while a name no user has writes one. The quoted name matches no user,
    // so it is treated like "nobody".
    struct Case { const char* name; const char* password; bool loggedByLogin; } cases[] = {
        {"clerk", "ledger2", false},     // the window logs a wrong password
        {"clerk", "LEDGER1", false},     // passwords match exactly
        {"nobody", "ledger1", true},     // an unknown name is logged here
        {"clerk' OR '1'='1", "x", true},
    };
    for (const auto& c : cases) {
        // The log is emptied for each case, so actions() sees only that case's rows.
        Cn().exec(QStringLiteral("DELETE FROM Activity_Trn"));
        User u;
        u.Uname = QString::fromLatin1(c.name);
        u.UPass = QString::fromLatin1(c.password);
        EXPECT_FALSE(u.Login(true)) << c.name;
        // A refusal leaves UId at 0.
        EXPECT_EQ(u.UId, 0);
        EXPECT_EQ(actions(), c.loggedByLogin ? QStringList{QStringLiteral("Login Fail Due To Incorrect Username/Password|")}
                                             : QStringList{})
            << c.name;
    }
    // No refused login, whatever its cause, writes a Login_Trn row.
    EXPECT_EQ(count("Login_Trn"), 0);

    // The name is found in any letter case, as the server compared it, and
    // the login is kept under the user's stored name.
    Cn().exec(QStringLiteral("DELETE FROM Activity_Trn"));
    User u;
    u.Uname = QStringLiteral("CLERK");
    u.UPass = QStringLiteral("ledger1");
    // With false, tracking is off, so even a good login writes no activity row.
    EXPECT_TRUE(u.Login(false));
    EXPECT_EQ(count("Activity_Trn"), 0) << "tracking was not asked for";
    // The name typed in capitals is replaced by the stored spelling.
    EXPECT_EQ(u.Uname, u"clerk");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Lm_User FROM Login_Trn")), QStringList{QStringLiteral("clerk")});

    // A refusal of a user's name does the same work as one of a name no user
    // has: one password check, against a hash of the same cost as a stored
    // one, so the time it takes does not tell which names are users. (The
    // times themselves: kovra-bench-login.)
    const QString storedCost = passwordHashCost(
        Cn().scalar(QStringLiteral("SELECT U_Pwd FROM Users WHERE U_Name = 'clerk'")).toString());
    // An empty cost would make the cost check below pass without proving anything.
    ASSERT_FALSE(storedCost.isEmpty());
    for (const char* name : {"clerk", "nobody", "CLERK", "clerk' OR '1'='1"}) {
        SCOPED_TRACE(name);
        User v;
        v.Uname = QString::fromLatin1(name);
        v.UPass = QStringLiteral("wrong");
        // passwordChecksDone() counts every check made. The difference across one Login is the
        // number of checks that login made, and lastCost is the cost of the hash used in the
        // latest check.
        const qint64 before = passwordChecksDone().count;
        EXPECT_FALSE(v.Login(false));
        const PasswordChecks after = passwordChecksDone();
        EXPECT_EQ(after.count, before + 1) << "one password check";
        EXPECT_EQ(after.lastCost, storedCost) << "at the stored hashes' cost";
    }
}

TEST_F(UserTest, ActivityLogSkipsAddAndView)
{
    User u;
    u.UId = 7;
    u.UserActivity(QStringLiteral("Open Ledger"));
    // TrackUserActions starts off, so nothing is logged for a User that has not logged in.
    EXPECT_EQ(count("Activity_Trn"), 0) << "tracking is off until a login turns it on";
    u.TrackUserActions = true;
    // The skip rule is case-sensitive: "View Trial Balance", "Open Address Entry" and "Add Contra"
    // are dropped. "add ledger", "VIEW LEDGER" and the padded "Open Ledger" are kept.
    struct Case { const char* action; bool stored; } cases[] = {
        {"View Trial Balance", false}, {"Open Address Entry", false}, {"Add Contra", false},
        {"add ledger", true},          {"VIEW LEDGER", true},         {"  Open Ledger  ", true},
    };
    for (const auto& c : cases) {
        Cn().exec(QStringLiteral("DELETE FROM Activity_Trn"));
        // The integer post-state 12 is stored as the text "12".
        u.UserActivity(QString::fromLatin1(c.action), QStringLiteral("before"), 12);
        EXPECT_EQ(count("Activity_Trn"), c.stored ? 1 : 0) << c.action;
    }
    // Only the last case's row is left. It is stored trimmed, as "Open Ledger", without its
    // blanks.
    RecordSet r;
    ASSERT_TRUE(r.open(Cn(), QStringLiteral("SELECT * FROM Activity_Trn")));
    EXPECT_EQ(r.text(QStringLiteral("Am_Action")), QStringLiteral("Open Ledger"));
    EXPECT_EQ(r.text(QStringLiteral("Am_PreState")), QStringLiteral("before"));
    EXPECT_EQ(r.text(QStringLiteral("Am_PostState")), QStringLiteral("12"));
}

TEST_F(UserTest, LogoutStampsItsOwnLoginRow)
{
    // An earlier session of the same user on this workstation that never logged out.
    Cn().exec(QStringLiteral("INSERT INTO Login_Trn (Lm_Id, Lm_Date, Lm_Host, Lm_User, Lm_LinTime) VALUES (1, ?, 'WS1', 'clerk', '09:00:00')"),
              {QDateTime(QDate(2026, 6, 14), QTime(9, 0))});
    User u;
    u.Uname = QStringLiteral("clerk");
    u.UPass = QStringLiteral("ledger1");
    ASSERT_TRUE(u.Login(true));
    // Moving the clock makes the logout time differ from the login time, so the stamp can be told
    // apart.
    home->clock().set(QDateTime(QDate(2026, 6, 15), QTime(17, 45, 5)));
    u.UserLogOut();
    // The older open session of the same user and host is untouched. UserLogOut finds its own row
    // by loginRowId, not by user and host.
    EXPECT_TRUE(Cn().scalar(QStringLiteral("SELECT Lm_LotTime FROM Login_Trn WHERE Lm_Id = 1")).isNull());
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Lm_LotTime FROM Login_Trn WHERE Lm_Id = ?"), {u.loginRowId()}).toString(),
              QStringLiteral("17:45:05"));
    EXPECT_EQ(actions().last(), QStringLiteral("Logged Out|"));
}

TEST_F(UserTest, SavingAUserAddsOrUpdatesInPlace)
{
    User u;
    u.TrackUserActions = true;
    u.Uname = QStringLiteral("cashier");
    // SaveUser takes UPass as a hash already made, unlike Login, which takes the plain password.
    u.UPass = hashPassword(QStringLiteral("till-01"));
    u.Ulevel = 10;
    // true adds a user. The id is the largest U_Id plus one: 7 + 1 = 8.
    u.SaveUser(true);
    EXPECT_EQ(u.UId, 8) << "the next id after the largest";
    EXPECT_TRUE(u.UPass.isEmpty());

    u.Uname = QStringLiteral("cashier2");
    u.UPass = hashPassword(QStringLiteral("till-02"));
    u.Ulevel = 15;
    // false updates the row with the current UId (8) in place. It keeps the id and logs the new
    // name as "Edited User".
    u.SaveUser(false);
    RecordSet r;
    ASSERT_TRUE(r.open(Cn(), QStringLiteral("SELECT * FROM Users WHERE U_Id = 8")));
    EXPECT_EQ(r.text(QStringLiteral("U_Name")), QStringLiteral("cashier2"));
    EXPECT_EQ(r.number(QStringLiteral("U_Level")), 15);
    EXPECT_TRUE(verifyPassword(r.text(QStringLiteral("U_Pwd")), QStringLiteral("till-02")));
    EXPECT_EQ(actions(), (QStringList{QStringLiteral("Created User|cashier"), QStringLiteral("Edited User|cashier2")}));

    // An edit the database refuses (the name is taken) leaves the user as it was.
    u.Uname = QStringLiteral("admin");
    u.UPass = hashPassword(QStringLiteral("other-1"));
    // "admin" is already a name, so the database refuses the update and SaveUser passes the
    // DbError on.
    EXPECT_THROW(u.SaveUser(false), DbError);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT U_Name FROM Users WHERE U_Id = 8")).toString(), QStringLiteral("cashier2"));
    // Three users remain: admin, clerk and cashier2.
    EXPECT_EQ(count("Users"), 3);
    EXPECT_EQ(count("Activity_Trn"), 2) << "the refused edit is not logged";
}

// Names an older release let differ only in capitals: the upgrade keeps
// them and makes no key, each logs in only in its own capitals, neither may
// be taken again, and the key comes once they are renamed apart.
TEST_F(UserTest, NamesDifferingOnlyInCapitalsAreKeptUntilRenamedApart)
{
    // Dropping the case-insensitive name index lets names differing only in capitals be inserted,
    // as an older release allowed.
    Cn().exec(QStringLiteral("DROP INDEX Users_NameNoCase"));
    static const QString upperHash = hashPassword(QStringLiteral("stolen1"));
    static const QString lowerHash = hashPassword(QStringLiteral("m4nager"));
    // MANAGER and Clerk share one hash, so a login can only tell them apart by the name.
    sp_InsertUser(Cn(), 2, QStringLiteral("MANAGER"), upperHash, 50);
    sp_InsertUser(Cn(), 3, QStringLiteral("manager"), lowerHash, 50);
    sp_InsertUser(Cn(), 4, QStringLiteral("Clerk"), upperHash, 10);
    // Recording version 37 makes upgradeIfNeeded run every step after it.
    Cn().exec(QStringLiteral("UPDATE Schema_Info SET Si_Version = 37"));
    schema::upgradeIfNeeded(Cn(), schema::Kind::CompanyBooks);
    // The upgrade completes to the current version even though the names clash.
    EXPECT_EQ(schema::recordedVersion(Cn()), schema::Version);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT U_Id, U_Name FROM Users ORDER BY U_Id")),
              (QStringList{QStringLiteral("1|admin"), QStringLiteral("2|MANAGER"), QStringLiteral("3|manager"),
                           QStringLiteral("4|Clerk"), QStringLiteral("7|clerk")}));
    // Each clashing group comes back as one comma-joined string of its spellings.
    EXPECT_EQ(namesDifferingInCapitals(Cn()),
              (QStringList{QStringLiteral("Clerk, clerk"), QStringLiteral("MANAGER, manager")}));

    // While a clash stands, only the exact spelling finds a user. "manager" with MANAGER's
    // password fails, and "Manager" finds neither. "CLERK" now fails too, though earlier it found
    // clerk, because "Clerk" also exists.
    const struct { const char* name; const char* password; qint64 id; } logins[] = {
        {"manager", "m4nager", 3}, {"MANAGER", "stolen1", 2}, {"manager", "stolen1", 0},
        {"Manager", "m4nager", 0}, {"Manager", "stolen1", 0},  // names no user
        {"clerk", "ledger1", 7},   {"CLERK", "ledger1", 0},   {"admin", "s3cret!", 1},
    };
    for (const auto& l : logins) {
        SCOPED_TRACE(std::string(l.name) + " " + l.password);
        User u;
        u.Uname = QString::fromLatin1(l.name);
        u.UPass = QString::fromLatin1(l.password);
        // Login succeeds exactly when a user id is expected.
        EXPECT_EQ(u.Login(false), l.id != 0);
        EXPECT_EQ(u.UId, l.id);
    }

    // Neither name may be taken again, nor given to another; each user keeps his own.
    EXPECT_TRUE(nameTaken(Cn(), QStringLiteral("Manager")));
    EXPECT_TRUE(nameTaken(Cn(), QStringLiteral("manager"), 2));
    EXPECT_FALSE(nameTaken(Cn(), QStringLiteral("manager"), 3));
    EXPECT_TRUE(nameTaken(Cn(), QStringLiteral("Manager"), 3)) << "another capitals is the other's name";

    // Renamed apart: the key is made, and the database refuses a clash itself.
    EXPECT_EQ(keepUserNamesApart(Cn()).size(), 2);
    Cn().exec(QStringLiteral("UPDATE Users SET U_Name = 'boss' WHERE U_Id = 2"));
    Cn().exec(QStringLiteral("UPDATE Users SET U_Name = 'clerk4' WHERE U_Id = 4"));
    EXPECT_EQ(keepUserNamesApart(Cn()), QStringList{});
    // With the index made again, "BOSS" clashes with "boss", and the database throws on its own.
    EXPECT_THROW(sp_InsertUser(Cn(), 9, QStringLiteral("BOSS"), upperHash, 5), DbError);
    // Users 1, 2, 3, 4 and 7 remain.
    EXPECT_EQ(count("Users"), 5);
}

TEST_F(UserTest, ActivityReportCoversTheWholeToDate)
{
    // The rows straddle the period. The last second before it and midnight after it are left out,
    // while 17:59:59 on the last day is kept, so the to-date covers that whole day.
    const struct { QDateTime at; int user; const char* action; const char* pre; const char* post; } rows[] = {
        {QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)), 7, "Open Ledger", nullptr, nullptr},  // before the period
        {QDateTime(QDate(2026, 4, 1), QTime(9, 15)), 7, "Open Ledger", nullptr, nullptr},
        {QDateTime(QDate(2026, 4, 30), QTime(17, 59, 59)), 7, "Edited User", "cashier", "till"},
        {QDateTime(QDate(2026, 4, 30), QTime(0, 0)), 1, "Logged in", nullptr, nullptr},
        {QDateTime(QDate(2026, 5, 1), QTime(0, 0)), 7, "Open Ledger", nullptr, nullptr},  // after it
    };
    // Am_Date takes the full date-time and Am_Time the HH:mm:ss text. A missing pre- or post-state
    // is passed as a null QVariant.
    for (const auto& r : rows)
        Cn().exec(QStringLiteral("INSERT INTO Activity_Trn (Am_Date, Am_Time, Am_Host, Am_UserId, Am_Action, Am_PreState, "
                                 "Am_PostState) VALUES (?, ?, 'WS1', ?, ?, ?, ?)"),
                  {r.at, r.at.time().toString(QStringLiteral("HH:mm:ss")), r.user, QString::fromLatin1(r.action),
                   r.pre ? QVariant(QString::fromLatin1(r.pre)) : QVariant(), r.post ? QVariant(QString::fromLatin1(r.post)) : QVariant()});

    User u;
    // The dates are given as dd/MM/yyyy text.
    u.ShowActivityRpt(QStringLiteral("01/04/2026"), QStringLiteral("30/04/2026"));
    // ShowActivityRpt leaves the file path, width and title in the RptFile, RptWidth and RptTitle
    // globals.
    EXPECT_EQ(QFileInfo(RptFile).fileName(), QStringLiteral("Action.txt"));
    EXPECT_EQ(RptWidth, 109);
    EXPECT_EQ(RptTitle.trimmed(), QStringLiteral("User Actions From 01/04/2026 To 30/04/2026"));
    const QString golden = QStringLiteral(KOVRA_GOLDEN_DIR "/activity_april.prn");
    EXPECT_EQ(readPrintLines(RptFile), readPrintLines(golden));
    // Each report opens a viewer window, which the test deletes after each call.
    ASSERT_NE(FrmViewReport::current(), nullptr);
    delete FrmViewReport::current();

    // Filtering by user and action leaves one row, clerk's "Open Ledger" inside the period.
    u.ShowActivityRpt(QStringLiteral("01/04/2026"), QStringLiteral("30/04/2026"), QStringLiteral("clerk"),
                      QStringLiteral("Open Ledger"));
    EXPECT_EQ(readPrintLines(RptFile).size(), 5) << "heading, rule, blank, one action and its blank line";
    delete FrmViewReport::current();

    // For a period with no rows the file is empty, without even a heading.
    u.ShowActivityRpt(QStringLiteral("01/06/2026"), QStringLiteral("30/06/2026"));
    EXPECT_TRUE(readPrintLines(RptFile).isEmpty());
    delete FrmViewReport::current();
}

// A user's name is what it reads without blanks around it: " cashier" is
// the same user as "cashier", and a name of blanks is none.
TEST_F(UserTest, ANameIsStoredWithoutItsBlanksAndIsNeverBlank)
{
    User u;
    u.Uname = QStringLiteral(" cashier ");
    u.UPass = QStringLiteral("hash");
    u.Ulevel = 10;
    u.SaveUser(true);
    // The leading and trailing blanks are removed before the name is stored.
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT U_Name FROM Users WHERE U_Id = ?"), {u.UId}).toString(), u"cashier");
    // " Cashier" clashes with "cashier" once trimmed and compared without case, and "   " is
    // blank. Both SaveUser and sp_InsertUser refuse each one, so the rule is held by the database
    // itself.
    for (const char* name : {"cashier", " Cashier", "   "}) {
        SCOPED_TRACE(name);
        User again;
        again.Uname = QString::fromLatin1(name);
        again.UPass = QStringLiteral("hash");
        EXPECT_THROW(again.SaveUser(true), DbError);
        EXPECT_THROW(sp_InsertUser(Cn(), 0, QString::fromLatin1(name), QStringLiteral("hash"), 10), DbError);
    }
    // Only admin, clerk and cashier exist.
    EXPECT_EQ(count("Users"), 3);
}
