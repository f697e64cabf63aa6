#include "CompanyHold.h"
#include "ClrSetup.h"
#include "DataAccess.h"
#include "Database.h"
#include "FirstRun.h"
#include "FrmLogin.h"
#include "LoginState.h"
#include "OwedAnswers.h"
#include "PasswordHash.h"
#include "RegSettings.h"
#include "Schema.h"
#include "Startup.h"
#include "User.h"
#include "WorkProgress.h"
#include "RelayFixture.h"
#include "KeptOnFile.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QSemaphore>
#include <QSet>
#include <QTimer>
#include <QTableWidget>
#include <QTest>

using namespace kovra;

namespace {

class LoginWindow : public test::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped())
            return;
        settings.save();
        FirstRun::run(settings, {QStringLiteral("admin"), QStringLiteral("s3cret!"), QStringLiteral("abc-01"),
                                 QStringLiteral("Abc Traders"), QStringLiteral("MG Road"), QDate(2026, 4, 1)});
        ASSERT_TRUE(CONN::Main());
        CurUserName.clear();
        CurDbName.clear();
        CmpName.clear();
        FinYearFrom = FinYearTo = QDate();
    }
    void TearDown() override
    {
        closeWindows();
        BackendTest::TearDown();
    }
    // The windows go while their connections are still open.
    static void closeWindows()
    {
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget())
                windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        releaseSingleInstance();
    }

    // A company database made outside the company list.
    void addCompanyDatabase(const QString& code)
    {
        FirstRun::createBooksDatabase(settings, code, {QStringLiteral("admin"), QStringLiteral("other-1"), code,
                                                       QStringLiteral("Other"), {}, QDate(2026, 4, 1)});
    }
    void listRow(const QString& code, const QString& name, const QString& display)
    {
        Connection c;
        c.open(settings, QStringLiteral("Company"));
        c.exec(QStringLiteral("DELETE FROM Company_Mst WHERE Cm_Code = ?"), {code});
        c.exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Address, Cm_Display) VALUES (?, ?, '', ?)"),
               {code, name, display});
    }
    QStringList listedCodes()
    {
        QStringList out;
        RecordSet r;
        if (r.open(CnCompany(), QStringLiteral("SELECT Cm_Code FROM Company_Mst ORDER BY Cm_Code")))
            for (; !r.eof(); r.moveNext())
                out << r.text(QStringLiteral("Cm_Code"));
        return out;
    }

    FrmLogin* openWindow()
    {
        auto* w = new FrmLogin;
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // Logs in through the window as `name`; what the window told, its windows closed after.
    QStringList logIn(const QString& name, const QString& secret)
    {
        QPointer<FrmLogin> w = openWindow();
        auto* user = control<QLineEdit>(w, "TxtUserName");
        auto* password = control<QLineEdit>(w, "TxtPassword");
        user->setFocus();
        QTest::keyClicks(user, name);
        QTest::keyClick(user, Qt::Key_Return);
        QTest::keyClicks(password, secret);
        home->prompt().messages.clear();
        QTest::keyClick(password, Qt::Key_Return);
        EXPECT_EQ(CurUserName, name);
        const QStringList told = home->prompt().texts();
        closeWindows();
        CurUserName.clear();
        return told;
    }
    template <typename T>
    static T* control(QWidget* w, const char* name)
    {
        auto* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QStringList column(const QTableWidget* grid, int col)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << (grid->item(r, col) ? grid->item(r, col)->text() : QString());
        return out;
    }
};

}  // namespace

TEST_F(LoginWindow, ClerkPicksTheCompanyAndLogsIn)
{
    addCompanyDatabase(QStringLiteral("ZED-02"));
    QPointer<FrmLogin> w = openWindow();
    auto* company = control<QComboBox>(w, "CmbCompany");
    auto* user = control<QLineEdit>(w, "TxtUserName");
    auto* password = control<QLineEdit>(w, "TxtPassword");
    auto* list = control<QTableWidget>(w, "MsfList");

    // The version follows the host name as one text ("WS1-1.0.25"): its dash
    // joins the two, and the version never stands apart as a negative number.
    auto* host = control<QLabel>(w, "LblHost");
    auto* version = control<QLabel>(w, "LblVersion");
    EXPECT_EQ(version->y(), host->y());
    EXPECT_EQ(version->x(), host->x() + host->width());

    // The company box starts with the company of the first run; nothing is tried without a user name.
    EXPECT_TRUE(QApplication::focusWidget() == company || QApplication::focusWidget() == company->lineEdit());
    EXPECT_EQ(company->currentText(), QStringLiteral("ABC-01"));
    EXPECT_TRUE(home->prompt().messages.empty());

    // An empty company box and Enter open the pick list; typing narrows it.
    company->lineEdit()->clear();
    QTest::keyClick(company, Qt::Key_Return);
    ASSERT_TRUE(list->isVisibleTo(w));
    EXPECT_EQ(column(list, 0), (QStringList{QStringLiteral("ABC-01"), QStringLiteral("ZED-02")}));
    EXPECT_EQ(column(list, 2).first(), QStringLiteral("2026-2027"));
    QTest::keyClicks(list, QStringLiteral("ab"));
    EXPECT_EQ(column(list, 0), QStringList{QStringLiteral("ABC-01")});
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(company->currentText(), QStringLiteral("ABC-01"));
    EXPECT_EQ(control<QLabel>(w, "LblCmp")->text(), QStringLiteral("ABC TRADERS"));
    EXPECT_FALSE(list->isVisibleTo(w));
    EXPECT_EQ(QApplication::focusWidget(), user);

    QTest::keyClicks(user, QStringLiteral("admin"));
    QTest::keyClick(user, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), password);
    QTest::keyClicks(password, QStringLiteral("wrong-1"));
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_EQ(home->prompt().texts(), QStringList{QStringLiteral("Invalid Password")});
    EXPECT_EQ(home->prompt().messages.back().icon, MsgIcon::Information);
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), user);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Am_PreState FROM Activity_Trn WHERE Am_Action = ?"),
                          {QStringLiteral("Login Fail Due To Incorrect Username/Password")})
                  .toString(),
              QStringLiteral("admin"));
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Login_Trn")).toInt(), 0);

    QTest::keyClick(user, Qt::Key_Return);
    QTest::keyClicks(password, QStringLiteral("s3cret!"));
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_EQ(home->prompt().messages.size(), 1u) << home->prompt().lastText().toStdString();

    // Logged in: the login row, the login state, the next window.
    RecordSet r;
    ASSERT_TRUE(r.open(Cn(), QStringLiteral("SELECT Lm_User, Lm_Host FROM Login_Trn")));
    EXPECT_EQ(r.text(QStringLiteral("Lm_User")), QStringLiteral("admin"));
    EXPECT_EQ(r.text(QStringLiteral("Lm_Host")), QStringLiteral("WS1"));
    EXPECT_EQ(CurDbName, QStringLiteral("ABC-01"));
    EXPECT_EQ(CurUserName, QStringLiteral("admin"));
    EXPECT_EQ(CurUserLevel, 100);
    EXPECT_EQ(CurUserId, 1);
    EXPECT_EQ(FinYearFrom, QDate(2026, 4, 1));
    EXPECT_EQ(FinYearTo, QDate(2027, 3, 31));
    EXPECT_EQ(CashAcCode, QStringLiteral("13700001"));
    EXPECT_EQ(PrnFormFeed, QString(QChar(12)));
    EXPECT_EQ(ColorScheme, QStringLiteral("Temp"));
    EXPECT_EQ(CmpName, QStringLiteral("ABC TRADERS"));
    EXPECT_EQ(CmpAdd1, QStringLiteral("MG Road"));
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    QWidget* next = nullptr;
    for (QWidget* tl : QApplication::topLevelWidgets())
        if (tl->objectName() == u"FrmMdiPending" && tl->isVisible())
            next = tl;
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->windowTitle(), QStringLiteral("ABC TRADERS"));
}

class LoginWindowRelay : public test::ThroughRelay<LoginWindow> {
protected:
    // Logs in as admin with every line silent from the first statement that
    // holds `words` (a relay that passes nothing and keeps the line open):
    // the log-in ends after that one read's wait, on that read's own line,
    // with the reason; the company's connection is closed and nobody is
    // logged in. Answers the window, kept open.
    QPointer<FrmLogin> logInSilentFrom(const char* words)
    {
        QPointer<FrmLogin> w = openWindow();
        home->prompt().messages.clear();
        relay->silentEverywhereAtNext(words);
        const int linesBefore = relay->silentLines();
        control<QLineEdit>(w, "TxtUserName")->setText(QStringLiteral("admin"));
        auto* password = control<QLineEdit>(w, "TxtPassword");
        password->setText(QStringLiteral("s3cret!"));
        QTest::keyClick(password, Qt::Key_Return);
        EXPECT_EQ(relay->silentLines(), linesBefore + 1) << "the read's own line, and no new connection tried";
        relay->silentEverywhere(false);
        EXPECT_EQ(home->prompt().texts(),
                  QStringList{QStringLiteral(
                      "Accounts Database ABC-01 Connection Error \nThe database server did not answer for %1 seconds, "
                      "so the program closed the connection to it: this could not be done, and nothing was changed. "
                      "Try again: the program connects again by itself.")
                                  .arg(ConnectionSettings::load().answerWait)});
        EXPECT_FALSE(Cn().isOpen());
        EXPECT_TRUE(CurUserName.isEmpty());
        return w;
    }
};

// The line goes silent once the company is open, at one of the log-in's
// reads: not one wait for each read after it. Once the line is well, the
// next log-in goes in.
TEST_F(LoginWindowRelay, ALineSilentAfterTheOpeningEndsTheLogInInOneWait)
{
    QPointer<FrmLogin> w = logInSilentFrom("FROM RM_PRINTERSETUP");
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());

    home->prompt().messages.clear();
    auto* password = control<QLineEdit>(w, "TxtPassword");
    password->setText(QStringLiteral("s3cret!"));
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_TRUE(home->prompt().messages.empty()) << home->prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(CurUserName, QStringLiteral("admin"));
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Login_Trn")).toInt(), 1);
}

// The line silent at the log-in's very first read, the company's data
// version: the version unread is not taken for an old company whose upgrade
// would open a line of its own and wait as long again.
TEST_F(LoginWindowRelay, AVersionReadLeftUnansweredIsNoUpgrade)
{
    logInSilentFrom("FROM SCHEMA_INFO");
}

// The line silent from the company connection's opening: the log-in ends
// after that one wait, with the reason, and opens no second line (to ask
// whether the company exists) to wait as long again.
TEST_F(LoginWindowRelay, ALineSilentAtTheOpeningEndsTheLogInInOneWait)
{
    QPointer<FrmLogin> w = openWindow();
    auto* user = control<QLineEdit>(w, "TxtUserName");
    auto* password = control<QLineEdit>(w, "TxtPassword");
    home->prompt().messages.clear();
    relay->silentAtNextOpening();
    const int made = relay->connectionsMade();
    user->setText(QStringLiteral("admin"));
    password->setText(QStringLiteral("s3cret!"));
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_EQ(relay->connectionsMade(), made + 1) << "the opening's own line, and no other";
    EXPECT_EQ(home->prompt().texts(),
              QStringList{QStringLiteral(
                  "Accounts Database ABC-01 Connection Error \nThe database server did not answer for %1 seconds, so "
                  "the program closed the connection to it and nothing was saved. Try again: the program connects "
                  "again by itself.")
                              .arg(ConnectionSettings::load().answerWait)});
    EXPECT_FALSE(Cn().isOpen());
    EXPECT_TRUE(CurUserName.isEmpty());
}

TEST_F(LoginWindow, EnterSequenceRefusals)
{
    QPointer<FrmLogin> w = openWindow();
    auto* company = control<QComboBox>(w, "CmbCompany");
    auto* user = control<QLineEdit>(w, "TxtUserName");
    auto* password = control<QLineEdit>(w, "TxtPassword");

    user->setText(QStringLiteral("admin"));
    company->setEditText(QString());
    password->setFocus();
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_EQ(home->prompt().texts(), QStringList{QStringLiteral("Please Select a Company")});
    EXPECT_EQ(company->currentText(), QStringLiteral("ABC-01")) << "the company box takes the preset code";

    // Back from the user name to the company box tries the login with what is typed.
    home->prompt().messages.clear();
    user->setFocus();
    QTest::keyClick(user, Qt::Key_Up);
    EXPECT_EQ(home->prompt().texts(), QStringList{QStringLiteral("Invalid Password")});

    // A company whose database cannot be opened.
    home->prompt().messages.clear();
    company->setEditText(QStringLiteral("NOSUCH-9"));
    QTest::keyClicks(password, QStringLiteral("s3cret!"));
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_EQ(home->prompt().messages.size(), 1u) << home->prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(home->prompt().lastText(), QStringLiteral("Accounts Database NOSUCH-9 Connection Error \nThere is no company "
                                                        "NOSUCH-9 on the server: pick one from the list."));
    EXPECT_TRUE(w->isVisible());

    // A company whose upgrade fails: the server's text, and no login into it.
    {
        Connection c;
        c.open(settings, QStringLiteral("ABC-01"));
        c.exec(QStringLiteral("DROP TABLE Schema_Info"));
        c.exec(QStringLiteral("CREATE TABLE Schema_Info (Si_Version INTEGER NOT NULL, Si_Blocker INTEGER NOT NULL)"));
    }
    home->prompt().messages.clear();
    company->setEditText(QStringLiteral("ABC-01"));
    password->setText(QStringLiteral("s3cret!"));
    password->setFocus();
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_EQ(home->prompt().messages.size(), 1u) << home->prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(home->prompt().lastText().startsWith(QStringLiteral("Accounts Database ABC-01 Connection Error \n")));
    EXPECT_TRUE(home->prompt().lastText().contains(QStringLiteral("Si_Blocker"), Qt::CaseInsensitive))
        << home->prompt().lastText().toStdString();
    EXPECT_TRUE(CurUserName.isEmpty());
    EXPECT_FALSE(Cn().isOpen());
    EXPECT_TRUE(w->isVisible());

    QTest::keyClick(password, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible()) << "Esc in the password box ends the program";
}

// While a restore, merge, split or company creation holds the company, a
// log-in to it is refused in the program's words and leaves nothing open;
// once the tool has ended the same log-in gets in.
TEST_F(LoginWindow, ALogInWhileACompanyToolHoldsTheCompanyIsRefused)
{
    QPointer<FrmLogin> w = openWindow();
    auto* company = control<QComboBox>(w, "CmbCompany");
    auto* user = control<QLineEdit>(w, "TxtUserName");
    auto* password = control<QLineEdit>(w, "TxtPassword");
    const auto logIn = [&] {
        home->prompt().messages.clear();
        company->setEditText(QStringLiteral("ABC-01"));
        user->setText(QStringLiteral("admin"));
        password->setText(QStringLiteral("s3cret!"));
        password->setFocus();
        QTest::keyClick(password, Qt::Key_Return);
    };
    {
        CompanyHold tool(settings, {QStringLiteral("ABC-01")});
        logIn();
        EXPECT_EQ(home->prompt().texts(),
                  QStringList{QStringLiteral("Accounts Database ABC-01 Connection Error \n")
                              + CompanyHold::heldText(QStringLiteral("ABC-01"))});
        EXPECT_TRUE(CurUserName.isEmpty());
        EXPECT_FALSE(Cn().isOpen());
        EXPECT_THROW(CompanyHold second(settings, {QStringLiteral("abc-01")}), CompanyHeld) << "a second tool is told too";
    }
    logIn();
    EXPECT_EQ(CurUserName, QStringLiteral("admin")) << home->prompt().texts().join(u'|').toStdString();
}

TEST_F(LoginWindow, CompanyListFollowsTheDatabases)
{
    addCompanyDatabase(QStringLiteral("ZED-02"));
    addCompanyDatabase(QStringLiteral("RPT-01"));
    addCompanyDatabase(QStringLiteral("HIDE-01"));
    listRow(QStringLiteral("RPT-01"), QStringLiteral("Monthly REPORT Co"), QStringLiteral("Y"));
    listRow(QStringLiteral("HIDE-01"), QStringLiteral("Hidden Co"), QStringLiteral("N"));
    listRow(QStringLiteral("GONE-01"), QStringLiteral("Gone Co"), QStringLiteral("Y"));
    listRow(QStringLiteral("KEEP-01"), QStringLiteral("Kept Co"), QStringLiteral("N"));

    QPointer<FrmLogin> w = openWindow();
    auto* company = control<QComboBox>(w, "CmbCompany");
    QStringList boxItems;
    for (int i = 0; i < company->count(); ++i)
        boxItems << company->itemText(i);
    EXPECT_EQ(boxItems, (QStringList{QStringLiteral("ABC-01"), QStringLiteral("HIDE-01"), QStringLiteral("RPT-01"),
                                     QStringLiteral("ZED-02")}));
    EXPECT_EQ(listedCodes(), (QStringList{QStringLiteral("ABC-01"), QStringLiteral("HIDE-01"), QStringLiteral("KEEP-01"),
                                          QStringLiteral("RPT-01"), QStringLiteral("ZED-02")}));
    RecordSet r;
    ASSERT_TRUE(r.open(CnCompany(), QStringLiteral("SELECT * FROM Company_Mst WHERE Cm_Code = 'ZED-02'")));
    EXPECT_EQ(r.text(QStringLiteral("Cm_Name")), QStringLiteral("ZED-02"));
    EXPECT_EQ(r.text(QStringLiteral("Cm_Address")), QStringLiteral("ZED-02"));
    EXPECT_EQ(r.text(QStringLiteral("Cm_Display")), QStringLiteral("Y"));

    // The pick list leaves out hidden companies and names holding "report".
    QTest::keyClick(company, Qt::Key_F1);
    auto* list = control<QTableWidget>(w, "MsfList");
    EXPECT_EQ(column(list, 0), (QStringList{QStringLiteral("ABC-01"), QStringLiteral("ZED-02")}));
    delete w;

    server::dropDatabase(settings, QStringLiteral("ZED-02"));
    w = openWindow();
    EXPECT_FALSE(listedCodes().contains(QStringLiteral("ZED-02")));
    EXPECT_EQ(control<QComboBox>(w, "CmbCompany")->findText(QStringLiteral("ZED-02")), -1);
}

// A workstation that never ran the first run has no default company of its
// own: the window proposes a company the server has, the usual default code
// only when there is such a company.
TEST_F(LoginWindow, ProposesACompanyTheServerHas)
{
    RegSettings::remove(RegSettings::AccSetupKey + QStringLiteral("DefaultCompany"));
    struct Case {
        QStringList moreDatabases;
        QString proposed;
    };
    const Case cases[] = {
        {{}, QStringLiteral("ABC-01")},
        {{QStringLiteral("QXP34-87")}, QStringLiteral("QXP34-87")},
    };
    for (const Case& c : cases) {
        for (const QString& code : c.moreDatabases)
            addCompanyDatabase(code);
        QPointer<FrmLogin> w = openWindow();
        auto* company = control<QComboBox>(w, "CmbCompany");
        EXPECT_EQ(company->currentText(), c.proposed);
        // Back from the user name, the box takes the same company again.
        company->setEditText(QStringLiteral("ZZZ"));
        auto* user = control<QLineEdit>(w, "TxtUserName");
        user->setFocus();
        QTest::keyClick(user, Qt::Key_Escape);
        EXPECT_EQ(company->currentText(), c.proposed);
        delete w;
    }
}

// Names an older release stored that differ only in capitals: the first
// log-in as the administrator names them and opens the program; each logs
// in only in its own capitals.
TEST_F(LoginWindow, TheAdministratorIsToldOfNamesDifferingOnlyInCapitals)
{
    {
        Connection c;
        c.open(settings, QStringLiteral("ABC-01"));
        c.exec(QStringLiteral("DROP INDEX Users_NameNoCase"));
        const QString hash = hashPassword(QStringLiteral("m4nager"));
        sp_InsertUser(c, 2, QStringLiteral("MANAGER"), hash, 50);
        sp_InsertUser(c, 3, QStringLiteral("manager"), hash, 50);
        c.exec(QStringLiteral("UPDATE Schema_Info SET Si_Version = 37"));
    }
    QPointer<FrmLogin> w = openWindow();
    auto* user = control<QLineEdit>(w, "TxtUserName");
    auto* password = control<QLineEdit>(w, "TxtPassword");
    user->setFocus();
    QTest::keyClicks(user, QStringLiteral("admin"));
    QTest::keyClick(user, Qt::Key_Return);
    QTest::keyClicks(password, QStringLiteral("s3cret!"));
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_EQ(home->prompt().messages.size(), 1u);
    EXPECT_TRUE(home->prompt().lastText().startsWith(
        QStringLiteral("These user names differ only in capitals: MANAGER, manager.\n")))
        << home->prompt().lastText().toStdString();
    EXPECT_EQ(CurUserId, 1);
    EXPECT_TRUE(w.isNull() || !w->isVisible()) << "the program opens all the same";
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT U_Name FROM Users ORDER BY U_Id")),
              (QStringList{QStringLiteral("admin"), QStringLiteral("MANAGER"), QStringLiteral("manager")}));
    EXPECT_EQ(findUser(Cn(), QStringLiteral("manager"))->id, 3);
    EXPECT_EQ(findUser(Cn(), QStringLiteral("MANAGER"))->id, 2);
    EXPECT_FALSE(findUser(Cn(), QStringLiteral("Manager")));
}

// Records an older release stored under one name or number: the upgrade
// keeps them; a clerk's log-in says nothing of them, the first
// administrator's names them, in words, and the next says nothing.
TEST_F(LoginWindow, TheAdministratorIsToldOnceOfKeysHeldTwice)
{
    {
        Connection c;
        c.open(settings, QStringLiteral("ABC-01"));
        sp_InsertUser(c, 2, QStringLiteral("clerk"), hashPassword(QStringLiteral("c1erk!")), 50);
        c.exec(QStringLiteral("INSERT INTO Vehicle_Mst (Vm_Code, Vm_Name, Vm_RegNo, Vm_RateKm) VALUES "
                              "(1, 'TATA ACE', 'KL 07 AB 1234', 0), (2, 'EICHER', 'KL 07 AB 1234 ', 0)"));
        c.exec(QStringLiteral("DROP TABLE Key_Held_Twice"));
        c.exec(QStringLiteral("UPDATE Schema_Info SET Si_Version = 44"));
    }
    EXPECT_EQ(logIn(QStringLiteral("clerk"), QStringLiteral("c1erk!")), QStringList{});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Vm_Name FROM Vehicle_Mst ORDER BY Vm_Code")),
              (QStringList{QStringLiteral("TATA ACE"), QStringLiteral("EICHER")}));
    const QStringList told = logIn(QStringLiteral("admin"), QStringLiteral("s3cret!"));
    ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("\nVehicle number \"KL 07 AB 1234\": 2 vehicles\n")))
        << told[0].toStdString();
    EXPECT_EQ(logIn(QStringLiteral("admin"), QStringLiteral("s3cret!")), QStringList{});
}

// A company stored before its saves found a posting's site on file holds no
// site 1 while its vouchers post on it, and may hold rows on other sites the
// site table lacks. The upgrade at log-in puts each on file, the first
// administrator is told once which, and a cash voucher saves on site 1.
TEST_F(LoginWindow, TheUpgradeKeepsTheSitesAnOlderCompanyPostsOn)
{
    {
        Connection c;
        c.open(settings, QStringLiteral("ABC-01"));
        ASSERT_EQ(test::saveCashVoucher(c), QString());
        ASSERT_EQ(test::saveCashVoucher(c), QString());
        // As the release before left it: no site on file, one voucher on a
        // site of its own.
        c.exec(QStringLiteral("UPDATE RecPay_Trn SET Rp_Site = 7 WHERE Rp_RefNo = (SELECT MAX(Rp_RefNo) FROM RecPay_Trn)"));
        c.exec(QStringLiteral("DELETE FROM Site_Mst"));
        c.exec(QStringLiteral("DROP TABLE Site_Added"));
        c.exec(QStringLiteral("UPDATE Schema_Info SET Si_Version = 45"));
    }
    const QStringList told = logIn(QStringLiteral("admin"), QStringLiteral("s3cret!"));
    ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
    EXPECT_TRUE(told[0].endsWith(QStringLiteral(":\nSite 1: HEAD OFFICE\nSite 7: SITE 7 ADDED BY THE UPGRADE")))
        << told[0].toStdString();
    EXPECT_EQ(logIn(QStringLiteral("admin"), QStringLiteral("s3cret!")), QStringList{}) << "told once";

    Connection c;
    c.open(settings, QStringLiteral("ABC-01"));
    EXPECT_EQ(schema::recordedVersion(c), schema::Version);
    EXPECT_EQ(test::saveCashVoucher(c), QString());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM RecPay_Trn")).toInt(), 3);
}

// The upgrade names its steps in order, each once, the count known from the first.
TEST_F(LoginWindow, TheUpgradeReportsItsSteps)
{
    Connection c;
    c.open(settings, QStringLiteral("ABC-01"));
    c.exec(QStringLiteral("UPDATE Schema_Info SET Si_Version = 37"));
    QList<int> numbers;
    QSet<int> totals;
    QStringList names;
    schema::upgradeIfNeeded(c, schema::Kind::CompanyBooks, [&](int step, int steps, const QString& what) {
        numbers << step;
        totals << steps;
        names << what;
    });
    ASSERT_EQ(totals.size(), 1);
    const int steps = *totals.begin();
    EXPECT_GE(steps, 10);
    QList<int> expected;
    for (int i = 1; i <= steps; ++i)
        expected << i;
    EXPECT_EQ(numbers, expected);
    EXPECT_FALSE(names.contains(QString()));
    EXPECT_EQ(schema::recordedVersion(c), schema::Version);
}

// Work run under the steps dialog: the window thread keeps running (the
// windows are drawn), the dialog shows the step reported, Esc and a close
// leave it open half way; it goes when the work ends, and what the work
// throws reaches the caller.
TEST_F(LoginWindow, TheStepsDialogShowsEachStepAndCannotBeClosedHalfWay)
{
    QPointer<FrmLogin> w = openWindow();
    QSemaphore goOn;
    QStringList seen;
    int ticks = 0;
    bool openAfterClose = false, openAfterEsc = false, busyCursor = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ++ticks;
        auto* dialog = w->findChild<QProgressDialog*>(QStringLiteral("DlgWorkProgress"));
        if (!dialog || !dialog->labelText().startsWith(QLatin1String("Step 1 of 3")) || !seen.isEmpty())
            return;
        seen << dialog->labelText() << QString::number(dialog->value()) + u'/' + QString::number(dialog->maximum());
        busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        dialog->close();
        openAfterClose = dialog->isVisible();
        QTest::keyClick(dialog, Qt::Key_Escape);
        openAfterEsc = dialog->isVisible();
        goOn.release();
    });
    poll.start();
    runWithProgress(w, QStringLiteral("Testing"), [&](const schema::StepProgress& report) {
        report(1, 3, QStringLiteral("the first"));
        goOn.acquire();  // until the window thread has tried to close the dialog
        report(2, 3, QStringLiteral("the second"));
        report(3, 3, QStringLiteral("the last"));
    });
    poll.stop();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Step 1 of 3: the first"), QStringLiteral("0/3")}));
    EXPECT_TRUE(openAfterClose);
    EXPECT_TRUE(openAfterEsc);
    EXPECT_TRUE(busyCursor);
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w->findChild<QProgressDialog*>(QStringLiteral("DlgWorkProgress")), nullptr);

    EXPECT_THROW(runWithProgress(w, QStringLiteral("Failing"),
                                 [](const schema::StepProgress&) { throw DbError(QStringLiteral("refused")); }),
                 DbError);
}

// A company from the release before opens through the steps dialog and is up to date after.
TEST_F(LoginWindow, TheFirstOpeningUpgradesUnderTheStepsDialog)
{
    {
        Connection c;
        c.open(settings, QStringLiteral("ABC-01"));
        c.exec(QStringLiteral("UPDATE Schema_Info SET Si_Version = 37"));
    }
    QPointer<FrmLogin> w = openWindow();
    auto* user = control<QLineEdit>(w, "TxtUserName");
    auto* password = control<QLineEdit>(w, "TxtPassword");
    QStringList titles;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* tl : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(tl); d && d->isVisible() && !titles.contains(d->windowTitle()))
                titles << d->windowTitle();
    });
    poll.start();
    user->setFocus();
    QTest::keyClicks(user, QStringLiteral("admin"));
    QTest::keyClick(user, Qt::Key_Return);
    QTest::keyClicks(password, QStringLiteral("s3cret!"));
    QTest::keyClick(password, Qt::Key_Return);
    poll.stop();
    EXPECT_TRUE(home->prompt().messages.empty()) << home->prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(titles, QStringList{QStringLiteral("Bringing ABC-01 up to date for this release")});
    EXPECT_EQ(CurUserId, 1);
    EXPECT_EQ(schema::recordedVersion(Cn()), schema::Version);
}

// A save of this workstation whose answer was still owed when the program
// last ended (its record kept in the per-user folder) is told at the login
// into its company, by the document's number, once the password is right;
// the question then goes.
TEST_F(LoginWindow, ASaveWhoseAnswerIsOwedIsToldAtTheLogin)
{
    {
        Connection c;
        c.open(settings, QStringLiteral("ABC-01"));
        c.exec(QStringLiteral("INSERT INTO Save_Token (St_Token, St_What, St_Host, St_Time) VALUES ('t-7', 'Voucher 7', 'WS1', ?)"),
               {dbDateTime(QDateTime::currentDateTime())});
        owed_answers::remember(c, OwedAnswer{QStringLiteral("FrmRecAndPmt"), QStringLiteral("t-7"),
                                             WriteName{QStringLiteral("Voucher 7"), false}, QDateTime::currentDateTime()});
    }
    QPointer<FrmLogin> w = openWindow();
    auto* user = control<QLineEdit>(w, "TxtUserName");
    auto* password = control<QLineEdit>(w, "TxtPassword");
    QTest::keyClicks(user, QStringLiteral("admin"));
    QTest::keyClick(user, Qt::Key_Return);
    QTest::keyClicks(password, QStringLiteral("wrong-1"));
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_EQ(home->prompt().texts(), QStringList{QStringLiteral("Invalid Password")});
    home->prompt().messages.clear();
    QTest::keyClick(user, Qt::Key_Return);
    QTest::keyClicks(password, QStringLiteral("s3cret!"));
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_EQ(home->prompt().texts(), QStringList{QStringLiteral("Voucher 7 was saved: the save cut off when the "
                                                                 "connection to the database server was lost did go "
                                                                 "through. Do not save it again.")});
    EXPECT_TRUE(owed_answers::list(Cn()).empty());
}
