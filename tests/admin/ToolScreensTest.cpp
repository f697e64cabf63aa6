// The backup and restore screens, the SQL console, the users screens and the
// access levels, driven through their controls as an administrator or a
// clerk would.

#include "AdminModule.h"
#include "AdminTestFixture.h"
#include "DbAdmin.h"
#include "DbBackup.h"
#include "FrmSetup.h"
#include "FrmUser.h"
#include "FrmUserRpt.h"
#include "FrmViewReport.h"
#include "SqlConsole.h"
#include "Frmbackup.h"
#include "LoginState.h"
#include "MenuTree.h"
#include "PendingEntry.h"
#include "PasswordHash.h"
#include "PrintFile.h"
#include "ScreenDispatch.h"
#include "ScreenDriver.h"
#include "TextReport.h"
#include "User.h"
#include "frmLevelSetup.h"

#include <QComboBox>
#include <QMdiArea>
#include <QHeaderView>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <QTableView>

using namespace kovra;

namespace {

// Fixture that signs in an administrator at level 100 on workstation WS1 and opens one screen at a
// time, with helpers that read and write one ledger row and the activity log so each test can
// check what a screen did to the database.
class ToolScreens : public test::CompanyAdminTest {
protected:
    // Runs the company setup, then inserts user 1 "admin" at level 100 and copies the same id,
    // name and level into CurrentUser and CurUserLevel so the screens and the stored row agree.
    void SetUp() override
    {
        CompanyAdminTest::SetUp();
        // A skipped base setup has no database to write to, so nothing below may run.
        if (IsSkipped())
            return;
        // The backup file name expected later carries this workstation name, as in
        // "ACME_15-06-2026_WS1_10-30-41.Bak".
        ComputerName = HostName = QStringLiteral("WS1");
        // Being static, the hash is computed once and reused by every test in the run.
        static const QString adminHash = hashPassword(QStringLiteral("s3cret!"));
        sp_InsertUser(Cn(), 1, QStringLiteral("admin"), adminHash, 100);
        CurUserLevel = 100;
        User& me = CurrentUser();
        me.UId = 1;
        me.Uname = QStringLiteral("admin");
        me.Ulevel = 100;
        // With tracking on, the screens write the Activity_Trn rows that activity() reads back.
        me.TrackUserActions = true;
    }
    // Undoes SetUp in reverse, so the next test starts at level 0 with an empty user and no
    // workstation name.
    void TearDown() override
    {
        // The driver is built over screen.get(), so it goes before the window it points into.
        ui.reset();
        screen.reset();
        // A report viewer opened by a test (the users list, the actions report) would otherwise
        // outlive it; deleting a null pointer does nothing.
        delete FrmViewReport::current();
        CurUserLevel = 0;
        CurrentUser() = User();
        ComputerName = HostName = QString();
        CompanyAdminTest::TearDown();
    }
    // Replaces any open screen with a new T built from args, shows it and returns a driver for it;
    // the reference stays valid only until the next open() or TearDown.
    template <class T, class... Args> test::ScreenDriver& open(Args... args)
    {
        // The old driver points at the window the assignment below destroys, so it is dropped
        // first.
        ui.reset();
        screen = std::make_unique<T>(args...);
        screen->show();
        screen->activateWindow();
        // A refused screen closes itself.
        if (screen->isEnabled())
            EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        ui = std::make_unique<test::ScreenDriver>(screen.get());
        return *ui;
    }
    // Gives ledger 13200001 in database db the given name through a separate connection; deleting
    // before inserting makes it work whether or not the row exists.
    void ledgerNamed(const QString& db, const QString& name)
    {
        Connection c(QStringLiteral("ledger"));
        c.open(settings, db);
        c.exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = '13200001'"));
        // The name is bound as a parameter, so quotes or spaces in it need no escaping.
        c.exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES ('13200001', ?)"), {name});
    }
    // Reads back the name of ledger 13200001 in db, which the tests use to see whether a restore
    // or a console statement changed the data.
    QString ledgerIn(const QString& db)
    {
        Connection c(QStringLiteral("ledger"));
        c.open(settings, db);
        return c.scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'")).toString();
    }
    // Lists the activity rows as "user|action|pre-state", ordered by action; a null pre-state
    // prints as nothing, giving rows such as "1|Save User Level Setup|".
    QStringList activity()
    {
        QStringList out;
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Am_UserId, Am_Action, Am_PreState FROM Activity_Trn ORDER BY Am_Action"));
        while (q.next())
            out << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
        return out;
    }
    // The messages the prompt has recorded since they were last cleared, in the order shown.
    QStringList texts() { return home->prompt().texts(); }

    // The screen under test, owned here so TearDown or the next open() destroys it.
    std::unique_ptr<QWidget> screen;
    std::unique_ptr<test::ScreenDriver> ui;
};

}  // namespace

// Backs ACME up from the backup face, changes the data, restores the file from the restore face
// and checks the data comes back, then restores the automatic safety copy to show it held the
// changed data.
TEST_F(ToolScreens, BackupFaceFileRestoresTheSameData)
{
    makeCompany(QStringLiteral("ACME"));
    ledgerNamed(QStringLiteral("ACME"), QStringLiteral("BEFORE"));

    // The backup face opens with the backup folder, the logged-in database as template and a time
    // suffix taken from the clock at opening; the restore controls are hidden on it.
    test::ScreenDriver& b = open<Frmbackup>(BackupFace::Backup);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Backup"));
    EXPECT_EQ(b.box("TxtFolder")->text(), backupFolder());
    EXPECT_EQ(b.get<QComboBox>("CmbTemplate")->currentText(), Cn().database());
    EXPECT_EQ(b.box("TxtDateTime")->text(), QStringLiteral("_15-06-2026_10-30-00.Bk"));
    for (const char* hidden : {"TxtRestFileName", "CmdCompRest", "CmdBackup", "OptWin7", "OptWinXp", "TxtDataBase"})
        EXPECT_FALSE(b.get<QWidget>(hidden)->isVisible()) << hidden;

    // Typed in lower case, yet the file below is named "ACME_", so the company part is expected in
    // capitals.
    b.get<QComboBox>("CmbTemplate")->setEditText(QStringLiteral("acme"));
    // Clicked a while after the window opened: the box shows the date and
    // time the file is named by.
    home->clock().set(QDateTime(QDate(2026, 6, 15), QTime(10, 30, 41)));
    b.click("CmdCompBack");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Success")});
    EXPECT_EQ(b.box("TxtDateTime")->text(), QStringLiteral("_15-06-2026_10-30-41.Bk"));
    // Company, date, workstation and the time of the click: ACME, 15-06-2026, WS1, 10-30-41.
    const QString file = QDir(backupFolder()).filePath(QStringLiteral("ACME_15-06-2026_WS1_10-30-41.Bak"));
    ASSERT_TRUE(QFileInfo::exists(file));

    // Changing the name after the backup lets the restore prove it brought "BEFORE" back.
    ledgerNamed(QStringLiteral("ACME"), QStringLiteral("AFTER"));
    home->prompt().messages.clear();
    test::ScreenDriver& r = open<Frmbackup>(BackupFace::Restore);
    EXPECT_EQ(screen->objectName(), QStringLiteral("FrmReStore"));
    EXPECT_FALSE(r.get<QWidget>("CmdCompBack")->isVisible());
    EXPECT_TRUE(r.get<QComboBox>("CmbTemplate")->currentText().isEmpty()) << "no preset on the restore face";
    EXPECT_FALSE(r.get<QComboBox>("CmbTemplate")->isEditable()) << "a company is chosen from the list, never typed";
    r.get<QComboBox>("CmbTemplate")->setCurrentText(QStringLiteral("ACME"));
    // The queued path answers the file chooser that the double-click on the file box opens.
    home->prompt().fileAnswers.push_back(file);
    QTest::mouseDClick(r.box("TxtRestFileName"), Qt::LeftButton);
    EXPECT_EQ(r.box("TxtRestFileName")->text(), file);
    // This time names the safety copy: "ACME_Auto_15-06-26_10-31-00.bak", with a two-digit year,
    // unlike the backup name.
    home->clock().set(QDateTime(QDate(2026, 6, 15), QTime(10, 31, 0)));
    r.click("CmdCompRest");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("The Database ACME Has been restored successfully")});
    EXPECT_EQ(ledgerIn(QStringLiteral("ACME")), QStringLiteral("BEFORE"));
    // The safety copy holds what the restore replaced.
    const QString safety = QDir(backupFolder()).filePath(QStringLiteral("ACME_Auto_15-06-26_10-31-00.bak"));
    ASSERT_TRUE(QFileInfo::exists(safety));
    // Restoring the safety copy directly through backup::restoreDatabase shows it was taken before
    // the restore replaced "AFTER".
    backup::restoreDatabase(settings, QStringLiteral("ACME"), safety);
    EXPECT_EQ(ledgerIn(QStringLiteral("ACME")), QStringLiteral("AFTER"));
}

// The restore face offers the companies of the list only: a database whose
// list row could not be added is no company to restore over.
TEST_F(ToolScreens, RestoreOffersOnlyListedCompanies)
{
    // Both databases exist; the trigger added next refuses any later insert of a Company_Mst row
    // whose code is GHOST.
    makeCompany(QStringLiteral("ACME"));
    makeCompany(QStringLiteral("GHOST"));
    // PostgreSQL needs a trigger function and a trigger; the other backend takes the
    // single-statement form with WHEN and RAISE(ABORT).
    if (settings.backend == Backend::PostgreSQL) {
        CnCompany().exec(QStringLiteral("CREATE FUNCTION no_ghost() RETURNS trigger AS $$ BEGIN "
                                        "IF NEW.Cm_Code = 'GHOST' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ "
                                        "LANGUAGE plpgsql"));
        CnCompany().exec(QStringLiteral("CREATE TRIGGER no_ghost BEFORE INSERT ON Company_Mst FOR EACH ROW EXECUTE FUNCTION no_ghost()"));
    } else {
        CnCompany().exec(QStringLiteral("CREATE TRIGGER no_ghost BEFORE INSERT ON Company_Mst WHEN NEW.Cm_Code = 'GHOST' "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    test::ScreenDriver& r = open<Frmbackup>(BackupFace::Restore);
    auto* box = r.get<QComboBox>("CmbTemplate");
    QStringList offered;
    // Every entry of the list is collected, not only the current one, so a GHOST entry anywhere in
    // it fails the test.
    for (int i = 0; i < box->count(); ++i)
        offered << box->itemText(i);
    EXPECT_TRUE(offered.contains(QStringLiteral("ACME"))) << offered.join(u',').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("GHOST"))) << offered.join(u',').toStdString();
}

// Each refusal leaves ACME untouched: the good backup was taken before the name became "KEEP ME",
// so any restore that went through would bring back the older name.
TEST_F(ToolScreens, RestoreRefusals)
{
    makeCompany(QStringLiteral("ACME"));
    const QString good = QDir(backupFolder()).filePath(QStringLiteral("good.bak"));
    QDir().mkpath(backupFolder());
    backup::backupDatabase(settings, QStringLiteral("ACME"), good);
    ledgerNamed(QStringLiteral("ACME"), QStringLiteral("KEEP ME"));
    const QString missing = QDir(backupFolder()).filePath(QStringLiteral("none.bak"));
    // held opens a second connection on ACME for the click, so the database is in use by someone
    // else.
    struct Case {
        QString company, file;
        bool held;
        QString message;
    } cases[] = {
        {QStringLiteral("ACME"), QStringLiteral("  "), false,
         QStringLiteral("Not Process Restore: choose the backup file to restore from")},
        {Cn().database(), good, false,
         QStringLiteral("Not Process Restore: %1 is the company you are logged in to. Log in to another company to restore it.")
             .arg(Cn().database().toUpper())},
        {QStringLiteral("ACME"), missing, false, QStringLiteral("Backup File (") + missing + QStringLiteral(") Does not Exist")},
        {QStringLiteral("ACME"), good, true, QStringLiteral("The Database ACME is in use")},
    };
    // The cases are a blank file box (two spaces count as no file), the company logged in to, a
    // file that does not exist, and a database in use.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message.toStdString());
        home->prompt().messages.clear();
        test::ScreenDriver& r = open<Frmbackup>(BackupFace::Restore);
        // Declared per case, so only the held case keeps ACME open, and only until the reset after
        // the click.
        std::unique_ptr<Connection> other;
        if (k.held) {
            other = std::make_unique<Connection>(QStringLiteral("other"));
            other->open(settings, QStringLiteral("ACME"));
            // A query is run so the second session is actually connected to ACME when the restore
            // is clicked.
            other->scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst"));
        }
        r.get<QComboBox>("CmbTemplate")->setCurrentText(k.company);
        // Stops the case if the list did not take the company, so it cannot pass while testing a
        // different one.
        ASSERT_EQ(r.get<QComboBox>("CmbTemplate")->currentText(), k.company);
        r.box("TxtRestFileName")->setText(k.file);
        r.click("CmdCompRest");
        ASSERT_EQ(texts().size(), 1);
        // Only the start is compared; the missing-file message carries the full path of the file
        // asked for.
        EXPECT_TRUE(texts()[0].startsWith(k.message)) << texts()[0].toStdString();
        other.reset();
        EXPECT_EQ(ledgerIn(QStringLiteral("ACME")), QStringLiteral("KEEP ME"));
    }
}

// Runs the SQL console through its code box, its confirmation and its Execute and Show buttons,
// checking the messages, the ledger, the activity log and that no transaction is left open.
TEST_F(ToolScreens, SqlConsole)
{
    ledgerNamed(company, QStringLiteral("PARTY"));
    const QString rename = QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'RENAMED' WHERE Ac_Code = '13200001'");
    const QString code = QStringLiteral("5071846302");
    // One row per way through the console; a message start that is empty matches any text, so the
    // check after the loop also requires those texts to be non-empty.
    struct Case {
        const char* what;
        int level;
        QString typedCode, sql;
        const char* button;
        // Queued only when set; an empty answer means no confirmation is expected to be asked.
        std::optional<bool> answer;  // to "Are you Sure to Continue (Y/N)"
        QStringList messages;        // their starts
        const char* ledger;          // afterwards
        QStringList rows;            // activity afterwards
        // The default -1 skips the grid check for the cases that show no rows.
        int shownRows = -1;          // rows in MshSetup after "Show"
    } cases[] = {
        {"clerk", 20, code, rename, "CmdExec", {}, {ScreenDispatch::refusedText()}, "PARTY", {}},
        {"wrong code", 100, QStringLiteral("507184630"), rename, "CmdExec", {}, {}, "PARTY", {}},
        {"empty code", 100, QString(), QStringLiteral("SELECT * FROM Ac_Mst"), "CmdShow", {}, {}, "PARTY", {}},
        {"no", 100, code, rename, "CmdExec", false, {QStringLiteral("Are you Sure to Continue (Y/N)")}, "PARTY", {}},
        {"failing", 100, code, QStringLiteral("UPDATE Ac_Mst SET NoSuchColumn = 1"), "CmdExec", true,
         {QStringLiteral("Are you Sure to Continue (Y/N)"), QStringLiteral("")}, "PARTY",
         {QStringLiteral("1|Setup Execute|UPDATE Ac_Mst SET NoSuchColumn = 1")}},
        {"two statements", 100, code, rename + QStringLiteral("; DELETE FROM Users"), "CmdExec", true,
         {QStringLiteral("Are you Sure to Continue (Y/N)"), QStringLiteral("Only one statement can be run at a time")},
         "PARTY", {}},
        {"show", 100, code, QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'"), "CmdShow", {}, {},
         "PARTY", {QStringLiteral("1|Setup Show|SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'")}, 1},
        // Show only looks: the database refuses the write, with its own words.
        {"delete under show", 100, code, QStringLiteral("DELETE FROM Ac_Mst"), "CmdShow", {}, {QStringLiteral("")},
         "PARTY", {QStringLiteral("1|Setup Show|DELETE FROM Ac_Mst")}},
        {"yes", 100, code, rename, "CmdExec", true,
         {QStringLiteral("Are you Sure to Continue (Y/N)"), QStringLiteral("Success")}, "RENAMED",
         {QStringLiteral("1|Setup Execute|") + rename}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case starts from an empty log and no messages, so activity() and texts() see only
        // that case.
        Cn().exec(QStringLiteral("DELETE FROM Activity_Trn"));
        home->prompt().messages.clear();
        // open() builds the screen after this is set, so the refusal check sees the case's level.
        CurUserLevel = k.level;
        test::ScreenDriver& s = open<FrmSetup>();
        EXPECT_TRUE(s.box("TxtPassword")->text().isEmpty()) << "the code is never prefilled";
        s.type("TxtPassword", k.typedCode);
        s.enter("TxtPassword");
        // Only a screen that took the user moves on to the statement box; the clerk's window is
        // refused.
        if (k.level >= 100)
            EXPECT_EQ(s.focus(), s.get<QWidget>("TxtString"));
        s.get<QPlainTextEdit>("TxtString")->setPlainText(k.sql);
        if (k.answer)
            home->prompt().yesNoAnswers.push_back(*k.answer);
        s.click(k.button);
        // Asserted first so the loop below never reads past the messages actually shown.
        ASSERT_EQ(texts().size(), k.messages.size()) << texts().join(u'/').toStdString();
        for (int i = 0; i < k.messages.size(); ++i)
            EXPECT_TRUE(texts()[i].startsWith(k.messages[i])) << texts()[i].toStdString();
        if (QString::fromLatin1(k.what) == u"failing" || QString::fromLatin1(k.what) == u"delete under show")
            EXPECT_FALSE(texts().constLast().isEmpty()) << "the statement's own error";
        EXPECT_EQ(ledgerIn(company), QString::fromLatin1(k.ledger));
        EXPECT_EQ(activity(), k.rows);
        if (k.shownRows >= 0) {
            QAbstractItemModel* m = s.get<QTableView>("MshSetup")->model();
            ASSERT_TRUE(m);
            EXPECT_EQ(m->rowCount(), k.shownRows);
        }
        // No case, failing or refused, may leave the connection inside a transaction.
        EXPECT_FALSE(Cn().inTransaction());
    }

    // A refused Show leaves no rows of an earlier one to be read as its own.
    home->prompt().messages.clear();
    // The code is typed but not entered; the first Show succeeds silently and the second fails, so
    // the one message is the failure's and the grid must then hold no model.
    test::ScreenDriver& s = open<FrmSetup>();
    s.type("TxtPassword", code);
    for (const char* sql : {"SELECT Ac_Name FROM Ac_Mst", "SELECT * FROM no_such_table"}) {
        s.get<QPlainTextEdit>("TxtString")->setPlainText(QString::fromLatin1(sql));
        s.click("CmdShow");
    }
    EXPECT_EQ(texts().size(), 1);
    EXPECT_EQ(s.get<QTableView>("MshSetup")->model(), nullptr);
}

// The console while a Show runs: its dialog with Cancel is there at once; a
// second Show is refused; Close, the window's close or the window taken away
// stops the statement, and the window goes only once it has ended. No
// order of these ends the program, and the log row says the Show was stopped.
TEST_F(ToolScreens, TheConsoleWhileAShowRuns)
{
    // pg_sleep(60) holds PostgreSQL for a minute; the recursive query has no end condition, so it
    // counts forever.
    const QString endless = test::isPostgresRun() ? QStringLiteral("SELECT pg_sleep(60)")
                                                  : QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT "
                                                                   "i + 1 FROM r) SELECT COUNT(*) FROM r");
    enum class Then { Cancel, CloseButton, CloseWindow, TakeAway };
    const struct {
        const char* what;
        Then then;
    } cases[] = {
        {"a second Show, then Cancel", Then::Cancel},
        {"Close clicked", Then::CloseButton},
        {"the window closed", Then::CloseWindow},
        {"the window taken away", Then::TakeAway},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Cn().exec(QStringLiteral("DELETE FROM Activity_Trn"));
        home->prompt().messages.clear();
        test::ScreenDriver& s = open<FrmSetup>();
        s.type("TxtPassword", QStringLiteral("5071846302"));
        s.get<QPlainTextEdit>("TxtString")->setPlainText(endless);
        bool dialogShown = false;
        // Fires 300 ms after the click below, while the Show is still running, so everything it
        // checks or clicks happens under the running statement.
        QTimer::singleShot(300, [&] {
            auto* running = screen->findChild<QProgressDialog*>(QStringLiteral("ShowRunning"));
            dialogShown = running && running->isVisible();
            // This second Show must be refused: the log below expects exactly one Show row.
            s.get<QPushButton>("CmdShow")->click();  // refused while one runs
            switch (k.then) {
            case Then::Cancel:
                if (running)
                    running->findChild<QPushButton*>()->click();
                break;
            case Then::CloseButton:
                s.get<QPushButton>("CmdClose")->click();
                break;
            case Then::CloseWindow:
                // close() has to return false while the statement runs; the window goes only once
                // the statement has ended.
                EXPECT_FALSE(screen->close()) << "not closed under its statement";
                break;
            case Then::TakeAway:
                // Destroys the window itself under its running statement; the lambda reaches
                // screen through the fixture, so the reset empties the fixture's pointer.
                screen.reset();
                break;
            }
        });
        s.get<QPushButton>("CmdShow")->click();
        // Lets the events left behind by the stopped statement and the closed window run before
        // the checks.
        QTest::qWait(100);
        EXPECT_TRUE(dialogShown) << "the running dialog at once";
        // Every way of stopping writes the same single row, with the post-state "Stopped: "
        // followed by the cancelled text.
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Am_Action, Am_PostState FROM Activity_Trn")),
                  QStringList{QStringLiteral("Setup Show|Stopped: ") + sqlconsole::cancelledText()});
        if (k.then == Then::Cancel) {
            EXPECT_EQ(texts(), QStringList{sqlconsole::cancelledText()});
            EXPECT_TRUE(screen->isVisible());
        } else {
            EXPECT_EQ(texts(), QStringList{}) << "a window closed says nothing";
            // After the window is taken away screen is null, so a null pointer counts as closed.
            EXPECT_TRUE(!screen || !screen->isVisible()) << "closed once the statement ended";
        }
        EXPECT_FALSE(Cn().inTransaction());
    }
}

namespace {

// Types into a box of the users screen and presses Enter there.
void enterText(test::ScreenDriver& u, const char* box, const QString& text)
{
    // Enter runs the box's own checks and moves focus on, as a clerk using the keys would.
    u.type(box, text);
    u.enter(box);
}

// Clicks into a box of the users screen and types over what it holds, without Enter.
void clickAndType(test::ScreenDriver& u, const char* box, const QString& text)
{
    // Focus arrives by mouse, so the box left behind runs no Enter checks; select-all and Delete
    // empty the box so the typed text replaces what it held.
    QTest::mouseClick(u.box(box), Qt::LeftButton);
    u.box(box)->selectAll();
    QTest::keyClick(u.box(box), Qt::Key_Delete);
    QTest::keyClicks(u.box(box), text);
}

}  // namespace

// A login name names one user whatever its capitals: an add or a rename to
// a name another user holds, in the same or other capitals, is refused by
// the save whether the name box was left with Enter or by the mouse; only
// a free name (or the user's own in other capitals) goes through, and each
// user logs in as himself afterwards.
TEST_F(ToolScreens, AUserNameNamesOneUserWhateverItsCapitals)
{
    static const QString cashierHash = hashPassword(QStringLiteral("abcd"));
    static const QString managerHash = hashPassword(QStringLiteral("m4nager"));
    const struct Case {
        char mode;  // 'A' a new user, 'M' cashier renamed
        const char* name;
        bool byMouse;
        bool goes;
    } cases[] = {
        {'A', "manager", false, false}, {'A', "manager", true, false}, {'A', "Manager", false, false},
        {'A', "MANAGER", true, false},  {'A', "Cashier", true, false}, {'A', "clerk", false, true},
        {'A', "clerk", true, true},     {'M', "manager", false, false}, {'M', "manager", true, false},
        {'M', "MANAGER", false, false}, {'M', "MANAGER", true, false}, {'M', "Admin", true, false},
        {'M', "Cashier", true, true},   {'M', "teller", false, true},  {'M', "teller", true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(1, k.mode) + " " + k.name + (k.byMouse ? " by mouse" : " by keys"));
        // The previous window still holds a user it looked up, so it is destroyed before the users
        // it refers to are deleted and inserted again.
        screen.reset();  // the last case's window holds the user it found
        // Keeps only admin (id 1), then puts back cashier at level 20 and manager at level 50 with
        // known passwords.
        Cn().exec(QStringLiteral("DELETE FROM Users WHERE U_Id > 1"));
        sp_InsertUser(Cn(), 2, QStringLiteral("cashier"), cashierHash, 20);
        sp_InsertUser(Cn(), 3, QStringLiteral("manager"), managerHash, 50);
        test::ScreenDriver& u = open<FrmUser>();
        const QString name = QString::fromLatin1(k.name);
        if (k.mode == 'A') {
            u.click("CMDADD");
            if (k.byMouse)
                clickAndType(u, "TxtUsrName", name);
            else
                enterText(u, "TxtUsrName", name);
        } else {
            u.click("CMDModify");
            enterText(u, "TxtUsrName", QStringLiteral("cashier"));
            clickAndType(u, "TxtUsrName", name);               // the name typed over
            // A rename has to pass cashier's old password before the new one is taken.
            enterText(u, "TxtPasWd1", QStringLiteral("abcd"));  // cashier's old password
        }
        // By mouse every box is left without Enter; only the level gets Enter, which is the save,
        // so it alone has to catch the taken name.
        if (k.byMouse) {
            clickAndType(u, "TxtPasWd1", QStringLiteral("stolen1"));
            clickAndType(u, "TxtPasWd2", QStringLiteral("stolen1"));
            clickAndType(u, "TxtUserLevel", QStringLiteral("50"));
            u.enter("TxtUserLevel");
        } else {
            enterText(u, "TxtPasWd1", QStringLiteral("stolen1"));
            enterText(u, "TxtPasWd2", QStringLiteral("stolen1"));
            enterText(u, "TxtUserLevel", QStringLiteral("50"));
        }
        ASSERT_FALSE(texts().isEmpty());
        const QString told = !k.goes          ? QStringLiteral("User Name Already Exists")
                             : k.mode == 'A' ? QStringLiteral("Created the User Sucessfully")
                                             : QStringLiteral("Edited the User Sucessfully");
        // Only the last message is compared; the keys path may show an earlier message before the
        // save.
        EXPECT_EQ(texts().last(), told) << texts().join(u'|').toStdString();
        if (!k.goes)
            EXPECT_EQ(u.focus(), u.box("TxtUsrName"));
        // The refusal has to be in the screen's own words, never a database error text with
        // brackets, UNIQUE or duplicate.
        for (const QString& t : texts())
            EXPECT_FALSE(t.contains(u'[') || t.contains(QLatin1String("UNIQUE")) || t.contains(QLatin1String("duplicate")))
                << t.toStdString();

        // An added user gets id 4 at level 50; a rename keeps id 2 and takes the new name and
        // level 50.
        QStringList stored{QStringLiteral("1|admin|100"), QStringLiteral("2|cashier|20"), QStringLiteral("3|manager|50")};
        if (k.goes && k.mode == 'A')
            stored << QStringLiteral("4|") + name + QStringLiteral("|50");
        if (k.goes && k.mode == 'M')
            stored[1] = QStringLiteral("2|") + name + QStringLiteral("|50");
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT U_Id, U_Name, U_Level FROM Users ORDER BY U_Id")), stored);

        // Each user logs in as himself, under his name in any capitals, and as nobody else.
        const struct { QString name, password; qint64 id; } logins[] = {
            {QStringLiteral("ADMIN"), QStringLiteral("s3cret!"), 1},
            {k.goes && k.mode == 'M' ? name.toUpper() : QStringLiteral("Cashier"),
             k.goes && k.mode == 'M' ? QStringLiteral("stolen1") : QStringLiteral("abcd"), 2},
            {QStringLiteral("Manager"), QStringLiteral("m4nager"), 3},
            {QStringLiteral("manager"), QStringLiteral("stolen1"), 0},
            {k.goes && k.mode == 'A' ? name : QStringLiteral("nobody"), QStringLiteral("stolen1"), k.goes && k.mode == 'A' ? 4 : 0},
        };
        for (const auto& l : logins) {
            User login;
            login.Uname = l.name;
            login.UPass = l.password;
            // A failed login is expected to leave UId at 0, so both the result and the id are
            // checked.
            EXPECT_EQ(login.Login(false), l.id != 0) << l.name.toStdString();
            EXPECT_EQ(login.UId, l.id) << l.name.toStdString();
        }
        home->prompt().messages.clear();
    }
}

// As the main window opens it, every button but Close takes what was typed
// before it acts; the level's Enter is the save itself, which no other
// button may run: a user typed whole, the level not entered, then any other
// button ("Command2" closes the window) creates no user, and ADD empties the
// boxes instead of being refused for the name it has just emptied.
TEST_F(ToolScreens, OnlyTheLevelsEnterSavesAUser)
{
    // Every button is tried after a user is typed whole except for the level's Enter; the level is
    // typed by mouse so its Enter never runs.
    for (const char* button : {"CMDADD", "CMDModify", "CmdView", "Command1", "CMDDELETE", "CmdClose_1"}) {
        SCOPED_TRACE(button);
        Cn().exec(QStringLiteral("DELETE FROM Users WHERE U_Id > 1"));
        test::ScreenDriver& u = open<FrmUser>();
        // Turns on the window's pending-entry guard, which the main window would set up when it
        // opens the screen.
        PendingEntry::of(screen.get())->guardWindow();
        u.click("CMDADD");
        enterText(u, "TxtUsrName", QStringLiteral("clerk"));
        enterText(u, "TxtPasWd1", QStringLiteral("abcd"));
        enterText(u, "TxtPasWd2", QStringLiteral("abcd"));
        clickAndType(u, "TxtUserLevel", QStringLiteral("20"));
        home->prompt().messages.clear();
        u.click(button);
        EXPECT_FALSE(texts().contains(QStringLiteral("Created the User Sucessfully"))) << texts().join(u'|').toStdString();
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT U_Name FROM Users")), QStringList{"admin"});
        // CmdView opens a report viewer; it is deleted so the next case starts without it.
        delete FrmViewReport::current();
    }
    // ADD with only a level typed has to clear the boxes and say nothing, not refuse the name box
    // it has just emptied.
    test::ScreenDriver& u = open<FrmUser>();
    PendingEntry::of(screen.get())->guardWindow();
    u.click("CMDADD");
    clickAndType(u, "TxtUserLevel", QStringLiteral("20"));
    home->prompt().messages.clear();
    u.click("CMDADD");
    EXPECT_EQ(texts(), QStringList{});
    EXPECT_TRUE(u.box("TxtUserLevel")->text().isEmpty());
    EXPECT_EQ(u.focus(), u.box("TxtUsrName"));
}

// Adds cashier through each Enter check in turn, changes its password and level, and checks the
// checks that refuse bad input, the stored hash, the login and the log.
TEST_F(ToolScreens, UsersAreKeptAsAClerkTypesThem)
{
    test::ScreenDriver& u = open<FrmUser>();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Add/Edit User"));
    u.click("CMDADD");
    // "ADMIN" is refused because "admin" exists, so names compare regardless of case.
    enterText(u, "TxtUsrName", QStringLiteral("ADMIN"));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("User Name Already Exists")}) << "names compare regardless of case";
    EXPECT_EQ(u.focus(), u.box("TxtUsrName"));

    home->prompt().messages.clear();
    enterText(u, "TxtUsrName", QStringLiteral("cashier"));
    // Three characters are refused; the rule needs more than three.
    enterText(u, "TxtPasWd1", QStringLiteral("abc"));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Password string Length Should be Greater than 3 Characters")});
    EXPECT_EQ(u.focus(), u.box("TxtPasWd1"));
    enterText(u, "TxtPasWd1", QStringLiteral("abcd"));
    enterText(u, "TxtPasWd2", QStringLiteral("abce"));
    EXPECT_EQ(texts().last(), QStringLiteral("Passwords Do not Match"));
    enterText(u, "TxtPasWd2", QStringLiteral("abcd"));
    EXPECT_EQ(u.focus(), u.box("TxtUserLevel"));
    // A level is a whole number: letters are not typed, and a box without a
    // number is refused (it would read as level 0, which sees every menu).
    for (const char* typed : {"abc", " "}) {
        home->prompt().messages.clear();
        enterText(u, "TxtUserLevel", QString::fromLatin1(typed));
        EXPECT_TRUE(u.box("TxtUserLevel")->text().trimmed().isEmpty()) << typed;
        EXPECT_EQ(texts(), QStringList{QStringLiteral("The User Level must be a whole number from 0 to 999999999")})
            << typed;
    }
    // setText skips the key filter that drops letters, as a paste would, so the check on Enter has
    // to refuse "2x".
    u.box("TxtUserLevel")->setText(QStringLiteral("2x"));  // as a paste puts it
    u.enter("TxtUserLevel");
    EXPECT_EQ(texts().last(), QStringLiteral("The User Level must be a whole number from 0 to 999999999"));
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), 1);
    home->prompt().messages.clear();
    // 150 is above the administrator's own 100, so it is refused and no user is added.
    enterText(u, "TxtUserLevel", QStringLiteral("150"));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("A user above your own level cannot be created or changed")});
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), 1);
    enterText(u, "TxtUserLevel", QStringLiteral("20"));
    EXPECT_EQ(texts().last(), QStringLiteral("Created the User Sucessfully"));
    EXPECT_TRUE(u.box("TxtUsrName")->text().isEmpty());
    EXPECT_EQ(u.focus(), u.box("TxtUsrName"));

    const QString hash = Cn().scalar(QStringLiteral("SELECT U_Pwd FROM Users WHERE U_Name = 'cashier'")).toString();
    // The password is stored as an argon2id hash, never as typed.
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();
    User login;
    login.Uname = QStringLiteral("Cashier");
    login.UPass = QStringLiteral("abcd");
    EXPECT_TRUE(login.Login(false));
    EXPECT_EQ(login.Ulevel, 20);
    // Creating a user leaves the administrator signed in and logs the action under his id 1 with
    // the new name as pre-state.
    EXPECT_EQ(activity(), QStringList{QStringLiteral("1|Created User|cashier")}) << "logged under the administrator";
    EXPECT_EQ(CurrentUser().UId, 1);
    EXPECT_EQ(CurrentUser().Uname, QStringLiteral("admin"));

    // Modify: the old password first, then the new one, with its level.
    home->prompt().messages.clear();
    u.click("CMDModify");
    enterText(u, "TxtUsrName", QStringLiteral("cashier"));
    // Entering an existing name on Modify loads its stored level into the level box.
    EXPECT_EQ(u.box("TxtUserLevel")->text(), QStringLiteral("20"));
    enterText(u, "TxtPasWd1", QStringLiteral("wrong"));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Invalid Password")});
    EXPECT_EQ(u.focus(), u.box("TxtPasWd1"));
    // The correct old password empties the box, which from then on takes the new password.
    enterText(u, "TxtPasWd1", QStringLiteral("abcd"));
    EXPECT_TRUE(u.box("TxtPasWd1")->text().isEmpty()) << "the box now takes the new password";
    EXPECT_EQ(u.focus(), u.box("TxtPasWd1"));
    enterText(u, "TxtPasWd1", QStringLiteral("n3w-pass"));
    enterText(u, "TxtPasWd2", QStringLiteral("n3w-pass"));
    enterText(u, "TxtUserLevel", QStringLiteral("30"));
    EXPECT_EQ(texts().last(), QStringLiteral("Edited the User Sucessfully"));
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT U_Id, U_Level, U_Pwd FROM Users WHERE U_Name = 'cashier'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 2);
    EXPECT_EQ(q.value(1).toLongLong(), 30);
    EXPECT_TRUE(verifyPassword(q.value(2).toString(), QStringLiteral("n3w-pass")));

    // Saving without the old password checked is an error, and changes nothing.
    home->prompt().messages.clear();
    u.click("CMDModify");
    enterText(u, "TxtUsrName", QStringLiteral("cashier"));
    // Typed without Enter, so the old password is never checked and the save answers only "Error".
    u.type("TxtPasWd1", QStringLiteral("zzzz"));
    u.type("TxtPasWd2", QStringLiteral("zzzz"));
    enterText(u, "TxtUserLevel", QStringLiteral("30"));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Error")});

    // A user above one's own level cannot be changed, even to a lower level.
    sp_InsertUser(Cn(), 9, QStringLiteral("owner"), hashPassword(QStringLiteral("own3r")), 120);
    home->prompt().messages.clear();
    u.click("CMDModify");
    enterText(u, "TxtUsrName", QStringLiteral("owner"));
    enterText(u, "TxtPasWd1", QStringLiteral("own3r"));
    enterText(u, "TxtPasWd1", QStringLiteral("other"));
    enterText(u, "TxtPasWd2", QStringLiteral("other"));
    enterText(u, "TxtUserLevel", QStringLiteral("10"));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("A user above your own level cannot be created or changed")});
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT U_Level FROM Users WHERE U_Id = 9")).toInt(), 120);
    // Only the one create and the one edit are logged; none of the refused saves adds a row.
    EXPECT_EQ(activity().size(), 2);
}

// Boxes reached by mouse skip their Enter checks: the save checks them all.
TEST_F(ToolScreens, SavingAUserChecksTheWholeScreen)
{
    // Each box is filled by typing alone, so only the save on the level's Enter sees them, and it
    // has to name the first bad box and put focus there.
    test::ScreenDriver& u = open<FrmUser>();
    // The count before the cases, which no refused save may change.
    const int users = Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt();
    struct Case {
        const char* name;
        const char* password;
        const char* again;
        const char* message;
        const char* focus;
    } cases[] = {
        {" ", "abcd", "abcd", "Enter the Username", "TxtUsrName"},
        {"ADMIN", "abcd", "abcd", "User Name Already Exists", "TxtUsrName"},  // "admin" exists
        {"clerk", "abc", "abc", "Password string Length Should be Greater than 3 Characters", "TxtPasWd1"},
        {"clerk", "    ", "    ", "Enter Password", "TxtPasWd1"},
        {"clerk", "ab  ", "ab  ", "Password string Length Should be Greater than 3 Characters", "TxtPasWd1"},
        {"clerk", "abcd", "wxyz", "Passwords Do not Match", "TxtPasWd2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        home->prompt().messages.clear();
        u.click("CMDADD");
        u.type("TxtUsrName", QString::fromLatin1(k.name));
        u.type("TxtPasWd1", QString::fromLatin1(k.password));
        u.type("TxtPasWd2", QString::fromLatin1(k.again));
        enterText(u, "TxtUserLevel", QStringLiteral("10"));
        EXPECT_EQ(texts(), QStringList{QString::fromLatin1(k.message)});
        EXPECT_EQ(u.focus()->objectName(), QString::fromLatin1(k.focus));
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), users);
    }

    // A password typed with a trailing blank is the one the login checks.
    home->prompt().messages.clear();
    u.click("CMDADD");
    u.type("TxtUsrName", QStringLiteral("clerk"));
    u.type("TxtPasWd1", QStringLiteral("abcd "));
    u.type("TxtPasWd2", QStringLiteral("abcd "));
    enterText(u, "TxtUserLevel", QStringLiteral("10"));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Created the User Sucessfully")});
    User login;
    login.Uname = QStringLiteral("clerk");
    login.UPass = QStringLiteral("abcd");  // as the login box hands it over
    EXPECT_TRUE(login.Login(false));

    // A name another workstation took after the screen's check is refused in the save.
    User late;
    late.Uname = QStringLiteral("CLERK");
    late.UPass = hashPassword(QStringLiteral("wxyz"));
    try {
        // The refusal comes as a DbError carrying the screen's message, not as a false return.
        late.SaveUser(true);
        ADD_FAILURE() << "saved a second CLERK";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("User Name Already Exists"));
    }
    // Only clerk was added; the late CLERK is not.
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), users + 1);
}

TEST_F(ToolScreens, OnlyTheAdministratorLevelKeepsUsersAndLevels)
{
    // At level 20 both the users screen and the levels screen must refuse, say so once each and
    // stay disabled.
    CurUserLevel = 20;
    for (int which = 0; which < 2; ++which) {
        home->prompt().messages.clear();
        if (which == 0)
            open<FrmUser>();
        else
            open<frmLevelSetup>();
        EXPECT_EQ(texts(), QStringList{ScreenDispatch::refusedText()});
        EXPECT_FALSE(screen->isEnabled());
    }
    // ui is the driver of the levels screen, the last one opened; its grid stays empty for a
    // refused user.
    EXPECT_EQ(ui->get<QTableWidget>("MsfLevel")->rowCount(), 0) << "nothing loaded for a refused user";
}

// UTILITIES > SETUP refuses a clerk at once: the question of a backup
// first would have him answer it for a window he may not open.
TEST_F(ToolScreens, SetupRefusesAClerkBeforeAskingForABackup)
{
    // The screens are registered so the dispatcher can find the one behind the menu name.
    admin::registerScreens();
    QMdiArea area;
    // The area only hosts any window the dispatch would open; the test expects none for the clerk.
    ScreenDispatch dispatch{&area, nullptr};
    CurUserLevel = 20;
    home->prompt().messages.clear();
    // The only message expected is the refusal, so no backup question comes before it.
    dispatch.run(QStringLiteral("MNUSETUP"));
    EXPECT_EQ(texts(), QStringList{ScreenDispatch::refusedText()});
    EXPECT_EQ(dispatch.openScreen(QStringLiteral("FrmSetup")), nullptr);
}

// Prints the users list and compares it line by line with a reference file, then prints the
// actions report for one action over a range of dates.
TEST_F(ToolScreens, UserListAndActionsReport)
{
    // The password "x" is no hash, which is enough here since these users are only listed and
    // never log in.
    for (auto [id, name, level] : {std::tuple{2, "zeta", 5}, std::tuple{3, "clerk", 20}, std::tuple{4, "owner", 120},
                                   std::tuple{5, "Babu", 99}})
        sp_InsertUser(Cn(), id, QString::fromLatin1(name), QStringLiteral("x"), level);
    test::ScreenDriver& u = open<FrmUser>();
    u.click("CmdView");
    EXPECT_EQ(QFileInfo(RptFile).fileName(), QStringLiteral("UsrRpt.txt"));
    EXPECT_EQ(readPrintLines(RptFile), readPrintLines(QStringLiteral(KOVRA_GOLDEN_DIR "/UsrRpt.txt")));
    ASSERT_NE(FrmViewReport::current(), nullptr);

    const struct {
        int day;
        const char* action;
        const char* pre;
    } rows[] = {{10, "Open Ledger", nullptr}, {11, "Open Ledger", nullptr}, {12, "Edited User", "clerk"},
                {20, "Edited User", "zeta"}};
    for (const auto& r : rows)
        Cn().exec(QStringLiteral("INSERT INTO Activity_Trn (Am_Date, Am_Time, Am_UserId, Am_Action, Am_PreState) "
                                 "VALUES (?, '10:00:00', 1, ?, ?)"),
                  {QDateTime(QDate(2026, 6, r.day), QTime(10, 0)), QString::fromLatin1(r.action),
                   r.pre ? QVariant(QString::fromLatin1(r.pre)) : QVariant()});
    // The report screen shows this date as its end date; it is cleared right after opening so it
    // does not carry over.
    DefEntryDate = QDate(2026, 6, 12);
    test::ScreenDriver& a = open<FrmUserRpt>();
    DefEntryDate = QDate();
    auto* actions = a.get<QComboBox>("CmbActions");
    QStringList listed;
    for (int i = 0; i < actions->count(); ++i)
        listed << actions->itemText(i);
    // Each action is listed once, in alphabetical order, though "Open Ledger" and "Edited User"
    // appear twice each in the log.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Edited User"), QStringLiteral("Open Ledger")}));
    EXPECT_EQ(a.box("MedToDate")->text(), QStringLiteral("12/06/2026"));

    actions->setFocus();
    actions->setEditText(QStringLiteral("Edited User"));
    // Return on the action list moves to the start date, and Enter on each date moves on; Enter on
    // the end date prints the report.
    a.key("CmbActions", Qt::Key_Return);
    EXPECT_EQ(a.focus(), a.box("MedFromDate"));
    a.type("MedFromDate", QStringLiteral("01062026"));
    a.enter("MedFromDate");
    EXPECT_EQ(a.focus(), a.box("MedToDate"));
    a.type("MedToDate", QStringLiteral("30062026"));
    a.enter("MedToDate");
    EXPECT_EQ(QFileInfo(RptFile).fileName(), QStringLiteral("Action.txt"));
    const QString report = readPrintLines(RptFile).join(u'\n');
    EXPECT_TRUE(report.contains(QStringLiteral("clerk")) && report.contains(QStringLiteral("zeta")));
    EXPECT_FALSE(report.contains(QStringLiteral("Open Ledger")));
}

// Fills an empty level table from the menu, types levels into the grid cell by cell with Return
// writing them at once, then saves edits made directly in the grid.
TEST_F(ToolScreens, AccessLevelsTypedAndWritten)
{
    const auto& items = menu::items();
    Cn().exec(QStringLiteral("DELETE FROM Mnu_Mst"));
    test::ScreenDriver& l = open<frmLevelSetup>();
    auto* grid = l.get<QTableWidget>("MsfLevel");
    EXPECT_FALSE(l.get<QWidget>("CmdReset")->isVisible());
    // With Mnu_Mst emptied, the grid is expected to hold one row per menu item.
    ASSERT_EQ(grid->rowCount(), int(items.size())) << "an empty table is filled from the menu";
    // The clerk reads which number is which level.
    EXPECT_TRUE(grid->horizontalHeader()->isVisibleTo(grid));
    QStringList headings;
    // Column 0 holds the item name and has no heading checked here; columns 1 to 8 have to read as
    // the clerk sees them.
    for (int c = 1; c <= 8; ++c)
        headings << (grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : QString());
    EXPECT_EQ(headings, (QStringList{"Menu Item", "Indent", "Add", "Modify", "Delete", "View", "Print", "Show"}));
    for (int r : {0, 1, 2, 13}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(grid->item(r, 0)->text(), items[size_t(r)].name);
        // The indent is ten blanks per level below the first, so a level 2 item shows ten blanks
        // before its caption in capitals.
        EXPECT_EQ(grid->item(r, 1)->text(),
                  QString((items[size_t(r)].level - 1) * 10, u' ') + items[size_t(r)].caption.toUpper());
        EXPECT_EQ(grid->item(r, 2)->text(), QString::number(items[size_t(r)].level));
    }
    // Reads one column of the stored row named name, the column given by name as well.
    auto stored = [&](const QString& name, const char* column) {
        return Cn().scalar(QStringLiteral("SELECT %1 FROM Mnu_Mst WHERE Mm_Name = ?").arg(QLatin1String(column)), {name}).toInt();
    };

    // Row 3 moves to the top: values still go to the row of its name.
    const QString moved = items[3].name;
    // Sequence 0 puts this item first when the screen is opened again, so grid row 0 no longer
    // matches menu item 0.
    Cn().exec(QStringLiteral("UPDATE Mnu_Mst SET Mm_Seq = 0 WHERE Mm_Name = ?"), {moved});
    screen.reset();
    test::ScreenDriver& l2 = open<frmLevelSetup>();
    grid = l2.get<QTableWidget>("MsfLevel");
    ASSERT_EQ(grid->item(0, 0)->text(), moved);

    grid->setFocus();
    grid->setCurrentCell(0, 8);
    // A cell takes two digits at most, so "501" leaves "50".
    QTest::keyClicks(grid, QStringLiteral("501"));
    EXPECT_EQ(grid->item(0, 8)->text(), QStringLiteral("50")) << "a third digit is not taken";
    // Leaving the cell and coming back makes the next digit replace the level instead of adding to
    // it.
    grid->setCurrentCell(0, 7);
    grid->setCurrentCell(0, 8);
    QTest::keyClicks(grid, QStringLiteral("4"));
    EXPECT_EQ(grid->item(0, 8)->text(), QStringLiteral("4")) << "typing in a cell reached again replaces it";
    // Return writes column 8, stored as Mm_H, for the row of that name at once, then moves to
    // column 1 of the next row.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(stored(moved, "Mm_H"), 4);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    // From column 1, Return moves to column 2; "3" and Return store that row's Mm_Level and move
    // to column 3.
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClicks(grid, QStringLiteral("3"));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(stored(grid->item(1, 0)->text(), "Mm_Level"), 3);
    EXPECT_EQ(grid->currentColumn(), 3);
    EXPECT_TRUE(texts().isEmpty());

    // "&Save" writes the rows the grid changed, as it shows them; a row it
    // did not change (0 blanked is still 0) keeps a level set elsewhere.
    grid->item(5, 4)->setText(QStringLiteral("7"));
    // The row showed 0, and a blank reads as 0, so the row is unchanged and its 99 set directly in
    // the table has to survive the save.
    grid->item(6, 8)->setText(QString());
    Cn().exec(QStringLiteral("UPDATE Mnu_Mst SET Mm_H = 99 WHERE Mm_Name = ?"), {grid->item(6, 0)->text()});
    l2.click("CmdSave");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("OK")});
    EXPECT_EQ(stored(grid->item(5, 0)->text(), "Mm_M"), 7);
    EXPECT_EQ(stored(grid->item(6, 0)->text(), "Mm_H"), 99);
    EXPECT_EQ(stored(moved, "Mm_H"), 4);
    // A save is logged once, with no pre-state.
    EXPECT_EQ(activity(), QStringList{QStringLiteral("1|Save User Level Setup|")});
    // The grid then shows every row as stored, the level set elsewhere too.
    EXPECT_EQ(grid->item(6, 8)->text(), QStringLiteral("99"));
    EXPECT_EQ(grid->item(5, 4)->text(), QStringLiteral("7"));
}

// A key that types nothing (a modifier alone, a function key, Tab, Esc,
// Home, a letter or digit held with Ctrl or Alt) leaves a level shown.
TEST_F(ToolScreens, AKeyThatTypesNothingLeavesTheLevelShown)
{
    test::ScreenDriver& l = open<frmLevelSetup>();
    auto* grid = l.get<QTableWidget>("MsfLevel");
    ASSERT_GT(grid->rowCount(), 0);
    grid->setFocus();
    grid->setCurrentCell(0, 8);
    QTest::keyClicks(grid, QStringLiteral("4"));
    for (const auto& [k, modifiers] : test::kKeysThatTypeNothing) {
        SCOPED_TRACE(QKeySequence(k | modifiers).toString().toStdString());
        grid->setCurrentCell(0, 7);
        // Moving away and back is what arms the replace, so each key is tried in the state where a
        // digit would overwrite.
        grid->setCurrentCell(0, 8);  // reached again: a digit typed would replace the level
        QTest::keyClick(grid, k, modifiers);
        EXPECT_EQ(grid->item(0, 8)->text(), QStringLiteral("4"));
    }
}
