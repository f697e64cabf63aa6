// The main window after a login: caption, menus by access level, the one
// dispatch point behind menu, shortcuts and quick panel, presets, and exit.

#include "CompanyLeftBroken.h"
#include "DataAccess.h"
#include "DialogSeams.h"
#include "FirstRun.h"
#include "FrmMdi.h"
#include "FrmShow.h"
#include "Launcher.h"
#include "LedgerDrillIn.h"
#include "LogIn.h"
#include "LoginState.h"
#include "PasswordHash.h"
#include "PendingEntry.h"
#include "RelayFixture.h"
#include "RegSettings.h"
#include "ScreenRegistry.h"
#include "Startup.h"
#include "TestSupport.h"
#include "User.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace kovra;

namespace {

class RecordingLauncher final : public Launcher {
public:
    std::vector<std::pair<QString, QStringList>> started;
    int ended = 0;
    bool startWorks = true;
    bool start(const QString& program, const QStringList& arguments) override
    {
        started.emplace_back(program, arguments);
        return startWorks;
    }
    void endProgram() override { ++ended; }
};

// Stand-ins for the screens other subsystems build, with the controls the shell presets.
QWidget* standIn(const char* name, std::initializer_list<std::pair<const char*, const char*>> controls)
{
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    w->setWindowTitle(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(w);
    for (const auto& [kind, control] : controls) {
        QWidget* c = nullptr;
        const QString k = QString::fromLatin1(kind);
        if (k == u"check")
            c = new QCheckBox(w);
        else if (k == u"option")
            c = new QRadioButton(w);
        else if (k == u"button")
            c = new QPushButton(w);
        else if (k == u"label")
            c = new QLabel(w);
        else
            c = new QLineEdit(w);
        c->setObjectName(QString::fromLatin1(control));
        layout->addWidget(c);
    }
    return w;
}

void registerStandIns()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ScreenRegistry::add("FrmRepCashBook", [] {
        QWidget* w = standIn("FrmRepCashBook", {{"option", "OptCashBook"}, {"option", "OptDailyCash"},
                                                {"check", "ChkNegative"}, {"edit", "TxtFrom"}});
        w->findChild<QWidget*>("ChkNegative")->hide();
        w->findChild<QWidget*>("OptDailyCash")->hide();
        w->resize(420, 300);  // the size and place its code gives it
        w->move(300, 133);
        return w;
    });
    ScreenRegistry::add("FrmRepDayhBook", [] {
        QWidget* w = standIn("FrmRepDayhBook", {{"edit", "TxtFrom"}, {"label", "LblNarr"}, {"edit", "TxtLedger"},
                                                {"edit", "TxtNarration"}});
        for (const char* c : {"LblNarr", "TxtLedger", "TxtNarration"})
            w->findChild<QWidget*>(c)->hide();
        w->resize(20, 10);  // smaller than its layout can be
        return w;
    });
    ScreenRegistry::add("FrmRepLedger", [] {
        QWidget* w = standIn("FrmRepLedger", {{"button", "CmdPeak"}, {"button", "CmdLow"}, {"button", "CmdIndex"},
                                              {"button", "CmdCrReport"}});
        w->findChild<QWidget*>("CmdPeak")->hide();
        w->findChild<QWidget*>("CmdLow")->hide();
        return w;
    });
    ScreenRegistry::add("FrmEmpGrp", [] { return standIn("FrmEmpGrp", {{"label", "LblHead"}}); });
    for (const char* plain : {"FrmAccHead", "FrmRecAndPmt", "FrmMbr", "FrmSetup", "Frmbackup"})
        ScreenRegistry::add(plain, [plain] { return standIn(plain, {{"edit", "TxtName"}}); });
}

// A window whose Enter in its figure box works a figure out (twice the
// figure, into a second box) or refuses a nought, and whose Save keeps the
// worked-out figure it reads: nothing of its own takes the typing before Save.
class TwiceScreen : public QWidget {
public:
    TwiceScreen()
    {
        setObjectName(QStringLiteral("FrmTwice"));
        setWindowTitle(QStringLiteral("Twice"));
        figure = new QLineEdit(this);
        figure->setObjectName(QStringLiteral("TxtFigure"));
        twice = new QLineEdit(this);
        twice->setObjectName(QStringLiteral("TxtTwice"));
        save = new QPushButton(QStringLiteral("&Save"), this);
        save->setObjectName(QStringLiteral("CmdSave"));
        auto* close = new QPushButton(QStringLiteral("&Close"), this);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{figure, twice, save, close})
            layout->addWidget(w);
        figure->installEventFilter(this);
        QObject::connect(save, &QPushButton::clicked, this, [this] { saved << twice->text(); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != figure || event->type() != QEvent::KeyPress
            || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Return)
            return false;
        if (figure->text().toInt() == 0) {
            seams::prompt().message(QStringLiteral("Enter a Figure"));
            return true;
        }
        twice->setText(QString::number(2 * figure->text().toInt()));
        save->setFocus();
        return true;
    }
    QLineEdit* figure;
    QLineEdit* twice;
    QPushButton* save;
    QStringList saved;
};

const QStringList kBuilt{"FrmRepCashBook", "FrmRepDayhBook", "FrmRepLedger", "FrmEmpGrp", "FrmAccHead",
                         "FrmRecAndPmt",   "FrmMbr",         "FrmSetup",     "Frmbackup", "FrmAbt"};

class ShellTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        registerStandIns();
        registerShellScreens();
        launcher = std::make_shared<RecordingLauncher>();
        seams::setLauncher(launcher);
        Cn().exec("UPDATE Address_Mst SET Add_Name = ?, Add_Ph2 = ?", {"SRI DURGA TRADERS", "0484 2360 100"});
        Cn().exec("UPDATE Acc_Setup SET As_FinYear = ?, As_FinYearTo = ? WHERE As_Index = 1",
                  {QDate(2026, 4, 1), QDate(2027, 3, 31)});
        LoadAccSetup();
        static const QString hash = hashPassword("secret");
        sp_InsertUser(Cn(), 7, "CLERK", hash, 20);
        sp_InsertUser(Cn(), 1, "ADMIN", hash, 1);
    }
    void TearDown() override
    {
        mdi.reset();
        seams::setLauncher(nullptr);
        CurrentUser() = User();
        test::CompanyDbTest::TearDown();
    }

    // Logs in as the login window does, then opens the main window by its registered name.
    void login(const QString& name)
    {
        ASSERT_TRUE(test::logIn(name, "secret"));
        mdi.reset(qobject_cast<FrmMdi*>(ScreenRegistry::create("FrmMdi")));
        ASSERT_TRUE(mdi);
        mdi->setAttribute(Qt::WA_DeleteOnClose, false);
        mdi->show();
        home->prompt().messages.clear();
    }

    void setLevel(const QString& item, const QVariant& level)
    {
        Cn().exec("INSERT INTO Mnu_Mst (Mm_Name, mm_Caption, Mm_H) VALUES (?, ?, ?)",
                  {item, menu::find(item)->caption.toUpper(), level});
    }

    QStringList actions()
    {
        QStringList out;
        RecordSet rs;
        if (rs.open(Cn(), "SELECT Am_Action FROM Activity_Trn WHERE Am_Action NOT IN ('Logged in', 'Logged Out')"))
            for (; !rs.eof(); rs.moveNext())
                out << rs.text("Am_Action");
        return out;
    }

    // The main window out of its maximised state, at a given size.
    // `width` is what the main window keeps beside the quick panel's strip.
    void setMainSize(int width, int height)
    {
        mdi->setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        mdi->resize(width, height);
        QCoreApplication::processEvents();
        const int panelStrip = mdi->area()->width() - mdi->area()->viewport()->width();
        mdi->resize(width + panelStrip, height);
        QCoreApplication::processEvents();
    }

    QWidget* active() const
    {
        QMdiSubWindow* sub = mdi->area()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    int openCount(const QString& screen) const
    {
        int n = 0;
        for (QMdiSubWindow* s : mdi->area()->subWindowList())
            n += s->widget()->objectName() == screen;
        return n;
    }
    template <class T> T* control(const char* name) const
    {
        return active() ? active()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    void clickLabel(const char* name)
    {
        QLabel* l = mdi->quickPanel()->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(l) << name;
        QTest::mouseClick(l, Qt::LeftButton);
    }

    std::shared_ptr<RecordingLauncher> launcher;
    std::unique_ptr<FrmMdi> mdi;
};

TEST_F(ShellTest, CaptionAndQuickPanelShowTheCompanyAfterLogin)
{
    login("CLERK");
    EXPECT_EQ(mdi->windowTitle(), "SRI DURGA TRADERS");
    EXPECT_EQ(mdi->splitFinish(), SplitFinish::UnknownMarker);  // a telephone number is no marker
    FrmShow* panel = mdi->quickPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), "Form1");
    EXPECT_EQ(panel->findChild<QLabel*>("Lblcmp")->text(), "SRI DURGA TRADERS");
    EXPECT_EQ(panel->findChild<QLabel*>("LblFromDate")->text(), "F Y :  01/04/2026 - 31/03/2027");
    EXPECT_EQ(panel->findChild<QLabel*>("Label5")->text(), "Rec&Payments ctrl+R");
    // The login window asks for the panel by name and gets the same one.
    EXPECT_EQ(ScreenRegistry::create("FrmShow"), panel);
    EXPECT_EQ(panel->parentWidget(), mdi.get()) << "a part of the main window, minimised on its own";
    // Beside a main window narrower than itself the panel reaches past its left edge.
    mdi->setWindowState(Qt::WindowNoState);
    mdi->setGeometry(200, 100, 120, 400);
    QCoreApplication::processEvents();
    EXPECT_LT(panel->x(), 0);
    EXPECT_GT(panel->y(), mdi->area()->y());
    // The main window's later size (a maximise that comes after the show)
    // takes the panel along to its right edge.
    mdi->setGeometry(0, 0, 780, 560);
    QCoreApplication::processEvents();
    EXPECT_NEAR(panel->x() + panel->width(), mdi->width() - 500 / 15, 1);
    panel->load(mdi.get());  // the captions again keep its place
    EXPECT_NEAR(panel->x() + panel->width(), mdi->width() - 500 / 15, 1);
}

TEST_F(ShellTest, LevelTwentySeesExactlyWhatMnuMstAllows)
{
    // Rows are matched by name, whatever order they are stored or returned in.
    setLevel("MnuTplSystem", 50);          // a whole menu
    setLevel("MnuRptAccLedger", 30);       // one item
    setLevel("MnuMember", 20);             // its own level: seen
    setLevel("MnuTrnAccCmpSplitting", 21);
    setLevel("MnuSales", QVariant());      // no level: restricts nothing
    setLevel("MnuTplInventory", 0);        // no row ever shows a design-hidden item
    const QHash<QString, int> rows{{"mnutplsystem", 50}, {"mnurptaccledger", 30}, {"mnutrnacccmpsplitting", 21}};

    struct Case { const char* user; bool restricted; } cases[] = {{"CLERK", true}, {"ADMIN", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        login(c.user);
        for (const menu::Item& item : menu::items()) {
            const bool hiddenByLevel = c.restricted && rows.value(item.name.toLower()) > 20;
            EXPECT_EQ(mdi->menuAction(item.name)->isVisible(), !item.hidden && !hiddenByLevel) << qPrintable(item.name);
        }
    }
}

TEST_F(ShellTest, QuickPanelIsRefusedWhatTheLevelForbids)
{
    setLevel("MnuRptAccLedger", 30);
    setLevel("MnuTplAccAccounts", 40);     // the ACCOUNTS menu, above the cash entry
    setLevel("MnuTrnAccCmpSplitting", 99);
    setLevel("MnuMember", 20);
    login("CLERK");
    struct Case { const char* label; const char* screen; bool opens; } cases[] = {
        {"Label10", "FrmRepLedger", false},   // its menu item is above the user
        {"Label2", "FrmRecAndPmt", false},    // a menu above its item is
        {"Label17", "FrmNewCompany", false},  // company creation goes with splitting
        {"Lblcmp", "FrmMbr", true},
        {"LblFromDate", nullptr, false},      // no action at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        home->prompt().messages.clear();
        clickLabel(c.label);
        if (!c.screen) {
            EXPECT_TRUE(home->prompt().messages.empty());
            continue;
        }
        EXPECT_EQ(openCount(c.screen), c.opens ? 1 : 0);
        EXPECT_EQ(home->prompt().texts(), c.opens ? QStringList() : QStringList{ScreenDispatch::refusedText()});
    }
    // The same level guards the shortcut: the hidden item's Ctrl+D does nothing.
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    QTest::keyClick(mdi.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(openCount("FrmRepLedger"), 0);
}

TEST_F(ShellTest, EveryVisibleItemOpensItsScreenOrSaysItIsNotBuilt)
{
    login("ADMIN");
    for (const menu::Item& item : menu::items()) {
        if (item.action != menu::Action::Show && item.action != menu::Action::NewInstance)
            continue;
        if (!mdi->dispatch().reachable(item))
            continue;
        SCOPED_TRACE(item.name.toStdString());
        home->prompt().messages.clear();
        const QStringList before = actions();
        mdi->menuAction(item.name)->trigger();
        if (kBuilt.contains(item.screen)) {
            ASSERT_TRUE(active());
            EXPECT_EQ(active()->objectName(), item.screen);
            EXPECT_TRUE(home->prompt().messages.empty());
        } else {
            EXPECT_EQ(home->prompt().texts(), QStringList{ScreenDispatch::notBuiltText(item.screen)});
        }
        const bool logged = !item.activity.isEmpty() && !item.activity.contains("Add") && !item.activity.contains("View");
        EXPECT_EQ(actions(), logged ? before + QStringList{item.activity.trimmed()} : before);
    }
    // The texts as the log holds them, for a few items of each kind.
    Cn().exec("DELETE FROM Activity_Trn");
    for (const char* item : {"MnuTrnAccReceiptsAndPayments", "MnuMstAcCLedger", "MnuRptAccCashBook", "mnuCompany",
                             "MnuCmpContacts", "MnuRptAcCash", "MnuTrnAccCmpMerging1"})
        mdi->menuAction(item)->trigger();
    EXPECT_EQ(actions(), (QStringList{"Open Receipt And Payment", "Open Account Master", "Open Contacts",
                                      "Open Company Merging"}));
}

TEST_F(ShellTest, PresetsOfMenuAndQuickPanel)
{
    login("ADMIN");
    // FINDING CASH BALANCE: the negative-days controls, shown, set and first in the tab order.
    mdi->menuAction("MnuRptAcCash")->trigger();
    QWidget* cashBook = active();
    ASSERT_TRUE(cashBook);
    auto* neg = control<QCheckBox>("ChkNegative");
    auto* daily = control<QRadioButton>("OptDailyCash");
    EXPECT_TRUE(neg->isVisible() && neg->isChecked());
    EXPECT_TRUE(daily->isVisible() && daily->isChecked());
    EXPECT_EQ(cashBook->focusWidget(), daily);
    EXPECT_EQ(cashBook->nextInFocusChain(), daily);

    // CASH BOOK on the open screen is a plain show: the controls stay as they were.
    mdi->menuAction("MnuRptAccCashBook")->trigger();
    EXPECT_EQ(openCount("FrmRepCashBook"), 1);
    EXPECT_TRUE(neg->isVisible() && neg->isChecked());

    // The panel's cash book sets them back; its daily cash balance sets them again.
    clickLabel("Label22");
    EXPECT_FALSE(neg->isVisible() || neg->isChecked());
    EXPECT_FALSE(daily->isVisible() || daily->isChecked());
    clickLabel("Label19");
    EXPECT_TRUE(neg->isChecked() && daily->isChecked() && daily->isVisible());
    EXPECT_EQ(openCount("FrmRepCashBook"), 1);

    // SEARCH BY NARRATION: the search controls, and the focus in the search text.
    mdi->menuAction("MnuRptAccNarration")->trigger();
    for (const char* c : {"LblNarr", "TxtLedger", "TxtNarration"})
        EXPECT_TRUE(control<QWidget>(c)->isVisible()) << c;
    EXPECT_EQ(active()->focusWidget(), control<QWidget>("TxtNarration"));

    // PEAK and LOW BALANCE: the one button in place of the plain ones.
    struct Case { const char* item; const char* shown; const char* stillHidden; } cases[] = {
        {"MnuRptAccCreditorsStatements", "CmdPeak", "CmdLow"}, {"MnuRptAccDebitorsStatement", "CmdLow", "CmdPeak"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        mdi->area()->closeAllSubWindows();
        mdi->menuAction(c.item)->trigger();
        EXPECT_TRUE(control<QWidget>(c.shown)->isVisible());
        EXPECT_FALSE(control<QWidget>(c.stillHidden)->isVisible());
        EXPECT_FALSE(control<QWidget>("CmdIndex")->isVisible());
        EXPECT_FALSE(control<QWidget>("CmdCrReport")->isVisible());
    }

    // The payroll code lists (their menu is hidden in the design): a new screen
    // every time, with its list and heading.
    mdi->dispatch().open({"FrmEmpGrp", {}, {}, menu::find("MnuPayDesignationMaintance")->presets, true});
    mdi->dispatch().open({"FrmEmpGrp", {}, {}, menu::find("MnuPayCategoryMaintance")->presets, true});
    EXPECT_EQ(openCount("FrmEmpGrp"), 2);
    EXPECT_EQ(active()->property("PostFix").toString(), "CTG");
    EXPECT_EQ(control<QLabel>("LblHead")->text(), "EMPLOYEE CATEGORY ");
}

TEST_F(ShellTest, ShortcutsOpenTheirScreensFromInsideAChildWindow)
{
    login("ADMIN");
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    mdi->menuAction("MnuRptAccDayBook")->trigger();
    auto* field = control<QLineEdit>("TxtFrom");
    ASSERT_TRUE(field);
    field->setFocus();
    struct Case { Qt::Key key; const char* screen; } cases[] = {
        {Qt::Key_C, "FrmRecAndPmt"},     {Qt::Key_L, "FrmAccHead"},  {Qt::Key_S, "FrmRepCashBook"},
        {Qt::Key_D, "FrmRepLedger"},     {Qt::Key_B, "FrmBankRecAndPmt"}, {Qt::Key_J, "FrmJournalNew"},
        {Qt::Key_T, "FrmRepTrialNew"},   {Qt::Key_R, "FrmRepTrial"}, {Qt::Key_Y, "FrmRepDayhBook"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        home->prompt().messages.clear();
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : field;
        QTest::keyClick(focus, c.key, Qt::ControlModifier);
        if (kBuilt.contains(c.screen))
            EXPECT_EQ(openCount(c.screen), 1);
        else
            EXPECT_EQ(home->prompt().texts(), QStringList{ScreenDispatch::notBuiltText(c.screen)});
    }
}

TEST_F(ShellTest, ToolsAndUtilities)
{
    login("ADMIN");
    // The calculator: the configured program with its arguments, never a shell.
    RegSettings::setValue("KovraLabs/Acc Setup/Calculator", "galculator");
    RegSettings::setValue("KovraLabs/Acc Setup/CalculatorArguments", QStringList{"--mode", "basic"});
    mdi->menuAction("MnuToolsCalc")->trigger();
    ASSERT_EQ(launcher->started.size(), 1u);
    EXPECT_EQ(launcher->started[0].first, "galculator");
    EXPECT_EQ(launcher->started[0].second, (QStringList{"--mode", "basic"}));
    launcher->startWorks = false;
    mdi->menuAction("MnuToolsCalc")->trigger();
    EXPECT_EQ(home->prompt().lastText(), "The calculator program \"galculator\" could not be started.");

    // SETUP: a backup first on Yes, then the setup screen (the
    // administrator's: a clerk is refused before the question).
    CurUserLevel = FirstRun::AdminLevel;
    for (bool backup : {true, false}) {
        SCOPED_TRACE(backup);
        mdi->area()->closeAllSubWindows();
        home->prompt().yesNoAnswers = {backup};
        mdi->menuAction("MNUSETUP")->trigger();
        EXPECT_EQ(openCount("Frmbackup"), backup ? 1 : 0);
        EXPECT_EQ(active()->objectName(), "FrmSetup");
    }
    EXPECT_EQ(actions(), (QStringList{"Open Calculator", "Open Calculator", "Restore", "Open Database Backup", "Restore"}));

    // ACTIVE FORMS lists the open windows; choosing one brings it forward.
    QMenu* forms = mdi->findChild<QMenu*>("MNUFORMS");
    ASSERT_TRUE(forms);
    emit forms->aboutToShow();
    ASSERT_EQ(forms->actions().size(), 1);
    EXPECT_TRUE(forms->actions()[0]->text().endsWith("FrmSetup"));
}

TEST_F(ShellTest, AScreenThatClosesItselfTakesItsFrameWithIt)
{
    login("ADMIN");
    const auto frames = [this] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return mdi->area()->subWindowList().size();
    };
    mdi->menuAction("MnuRptAccCashBook")->trigger();
    mdi->menuAction("MnuMstAcCLedger")->trigger();
    ASSERT_EQ(frames(), 2);

    active()->close();  // as Esc or a Close button on the screen does
    EXPECT_EQ(frames(), 1);
    EXPECT_EQ(openCount("FrmRepCashBook"), 1);  // the other screen stays

    // Minimised, a frame keeps its screen; its own close button still works.
    QMdiSubWindow* frame = mdi->area()->subWindowList().front();
    frame->showMinimized();
    EXPECT_EQ(frames(), 1);
    frame->close();
    EXPECT_EQ(frames(), 0);

    // A ledger opened beside a screen (a drill-down) closes with its frame,
    // also when it deletes itself on its close, as the book windows do.
    mdi->menuAction("MnuRptAccCashBook")->trigger();
    ASSERT_EQ(frames(), 1);
    for (bool deletesItself : {false, true}) {
        SCOPED_TRACE(deletesItself);
        QWidget* ledger = openLedgerFor("13700001", QDate(2026, 4, 1), QDate(2027, 3, 31), active());
        ASSERT_TRUE(ledger);
        ledger->setAttribute(Qt::WA_DeleteOnClose, deletesItself);
        ASSERT_EQ(frames(), 2);
        ledger->close();
        EXPECT_EQ(frames(), 1);
    }
}

TEST_F(ShellTest, AChildWindowsOwnMnemonicWinsOverTheMenuBar)
{
    login("ADMIN");
    QApplication::setActiveWindow(mdi.get());
    auto* screen = new QWidget;
    auto* box = new QLineEdit(screen);
    auto* add = new QPushButton(QStringLiteral("&Add"), screen);
    auto* layout = new QVBoxLayout(screen);
    layout->addWidget(box);
    layout->addWidget(add);
    showInArea(mdi->area(), screen);
    int clicks = 0;
    QObject::connect(add, &QPushButton::clicked, [&clicks] { ++clicks; });
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the ACCOUNTS menu opened";
    // With no such button in the child window, the menu bar's Alt+A stays.
    add->setText(QStringLiteral("A&dd"));
    QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

TEST_F(ShellTest, AScreenKeepsTheSizeAndPlaceItsCodeGivesIt)
{
    login("ADMIN");
    setMainSize(790, 590);  // room for the window where its code puts it
    mdi->menuAction("MnuRptAccCashBook")->trigger();
    QMdiSubWindow* frame = mdi->area()->activeSubWindow();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->widget()->size(), QSize(420, 300));
    EXPECT_EQ(frame->pos(), QPoint(300, 133));

    // Asked smaller than its layout can be, it gets what the layout needs;
    // without a place of its own it is placed by the area.
    mdi->menuAction("MnuRptAccDayBook")->trigger();
    QWidget* dayBook = active();
    ASSERT_TRUE(dayBook);
    EXPECT_GE(dayBook->width(), dayBook->minimumSizeHint().width());
    EXPECT_GE(dayBook->height(), dayBook->minimumSizeHint().height());
}

TEST_F(ShellTest, AScreenThatWouldHangOffTheAreaMovesInside)
{
    login("ADMIN");
    setMainSize(640, 520);
    const QRect room = mdi->area()->viewport()->rect();
    ASSERT_GE(room.width(), 440);
    ASSERT_GE(room.height(), 330);

    // Its own place (300, 133) puts the cash book's right edge past the area's.
    mdi->menuAction("MnuRptAccCashBook")->trigger();
    QMdiSubWindow* frame = mdi->area()->activeSubWindow();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(room.contains(frame->geometry())) << room.width() << "x" << room.height() << " " << frame->x() << "," << frame->y();
    EXPECT_EQ(frame->widget()->size(), QSize(420, 300));
}

TEST_F(ShellTest, EnterOnAFocusedButtonPressesItOnce)
{
    login("ADMIN");
    QApplication::setActiveWindow(mdi.get());
    mdi->menuAction("MnuRptAccLedger")->trigger();
    QWidget* screen = active();
    ASSERT_TRUE(screen);
    // A button the screen adds once it is open, as a report adds its outputs.
    auto* later = new QPushButton(QStringLiteral("Later"), screen);
    later->setObjectName(QStringLiteral("CmdLater"));
    screen->layout()->addWidget(later);
    later->show();

    // Guarded as it first shows, as those the window had.
    auto* pending = screen->findChild<PendingEntry*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(pending);
    EXPECT_TRUE(pending->guards(later));

    for (const char* name : {"CmdCrReport", "CmdLater"}) {
        auto* b = screen->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        int clicks = 0;
        QObject::connect(b, &QPushButton::clicked, [&clicks] { ++clicks; });
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Return);
        EXPECT_EQ(clicks, 1) << name;
    }
}

// A window opened by name takes what the clerk typed before any of its
// buttons acts, whatever the route: the figure typed and never entered is
// worked out by the window's own Enter before Save reads it; a figure its
// Enter refuses stops Save with that message. The keys go to the main
// window as the desktop delivers them.
TEST_F(ShellTest, TypingIsTakenBeforeAWindowsButtonActsByEveryRoute)
{
    ScreenRegistry::add("FrmTwice", [] { return new TwiceScreen; });
    login("ADMIN");
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    enum Route { MainAltS, Click, EnterOnSave, SpaceOnSave, BoxLeftByMouse };
    const char* const names[] = {"Alt+S through the main window", "Save clicked", "Enter on Save", "Space on Save",
                                 "another box clicked, then Save"};
    for (Route r : {MainAltS, Click, EnterOnSave, SpaceOnSave, BoxLeftByMouse}) {
        for (const char* typed : {"21", "0"}) {
            SCOPED_TRACE(std::string(names[r]) + ", " + typed + " typed");
            auto* screen = dynamic_cast<TwiceScreen*>(mdi->dispatch().open({"FrmTwice", {}, {}, {}, true}));
            ASSERT_TRUE(screen);
            home->prompt().messages.clear();
            QTest::mouseClick(screen->figure, Qt::LeftButton);
            QTest::keyClicks(screen->figure, QString::fromLatin1(typed));
            QWindow* window = mdi->windowHandle();
            switch (r) {
            case MainAltS:
                QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
                break;
            case Click:
                QTest::mouseClick(screen->save, Qt::LeftButton);
                break;
            case EnterOnSave:
            case SpaceOnSave:
                screen->save->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(window, r == EnterOnSave ? Qt::Key_Return : Qt::Key_Space);
                break;
            case BoxLeftByMouse:
                QTest::mouseClick(screen->twice, Qt::LeftButton);
                QTest::mouseClick(screen->save, Qt::LeftButton);
                break;
            }
            if (QByteArray(typed) == "21") {
                EXPECT_EQ(screen->saved, QStringList{"42"});
                EXPECT_TRUE(home->prompt().messages.empty());
            } else {
                EXPECT_EQ(screen->saved, QStringList{});
                EXPECT_EQ(home->prompt().texts(), QStringList{"Enter a Figure"});
            }
            mdi->area()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// A message shown after an action takes every key typed while it shows: a
// clerk typing on into the next entry meets it, and neither a letter nor
// the blank bar closes it and lets the rest reach the window behind; Enter
// does.
TEST_F(ShellTest, KeysTypedWhileAMessageShowsReachNothingBehindIt)
{
    QWidget window;
    auto* name = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    name->setFocus();
    bool shownAfterTyping = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        for (const QChar c : QStringLiteral("KUMAR OK ")) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : box, c.toLatin1());
        }
        shownAfterTyping = box->isVisible();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (QApplication::activeModalWidget() == box)
            box->close();
    });
    DialogPrompt().message(QStringLiteral("Saved Succesfully"), {}, MsgIcon::None);
    EXPECT_TRUE(shownAfterTyping) << "a typed key closed the message";
    EXPECT_EQ(name->text(), u"");
}

// A message raised while another shows (a screen's check answering the
// focus the first message took) takes Enter itself: Enter closes it and
// leaves the one under it shown, and the next Enter closes that one. The
// two messages handed each Enter to the other until the program fell over.
TEST_F(ShellTest, EnterOnAMessageOverAnotherClosesTheTopOneOnly)
{
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    bool topClosed = false;
    bool underStillShown = false;
    QTimer::singleShot(0, [&] {
        QWidget* under = QApplication::activeModalWidget();
        ASSERT_TRUE(under);
        QTimer::singleShot(0, [&, under] {
            QWidget* top = QApplication::activeModalWidget();
            ASSERT_TRUE(top && top != under);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : top, Qt::Key_Return);
            QTimer::singleShot(0, [&, under] {
                underStillShown = under->isVisible();
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : under, Qt::Key_Return);
                if (QApplication::activeModalWidget() == under)
                    under->close();
            });
        });
        DialogPrompt().message(QStringLiteral("A Plan Can Not Be Deleted"), {}, MsgIcon::None);
        topClosed = true;
    });
    DialogPrompt().message(QStringLiteral("Blank Query"), {}, MsgIcon::None);
    EXPECT_TRUE(topClosed);
    EXPECT_TRUE(underStillShown) << "Enter on the top message closed the one under it";
}

// The question comes before any window closes: No keeps every child window
// with what was typed in it, by the exit item and the close button alike;
// Yes closes them and ends the program.
TEST_F(ShellTest, ExitAsksFirstAndNoKeepsEveryWindowAndItsTyping)
{
    login("CLERK");
    AppVersionNo = 1025;
    mdi->menuAction("MnuMstAcCLedger")->trigger();
    mdi->menuAction("MnuTrnAccReceiptsAndPayments")->trigger();
    const QList<QMdiSubWindow*> children = mdi->area()->subWindowList();
    ASSERT_EQ(children.size(), 2);
    QStringList typed;
    for (QMdiSubWindow* child : children) {
        auto* box = child->widget()->findChild<QLineEdit*>(QStringLiteral("TxtName"));
        ASSERT_TRUE(box);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("half typed ") + child->widget()->objectName());
        typed << box->text();
    }
    mdi->quickPanel()->close();  // the user closed the panel

    for (bool closeButton : {false, true}) {
        SCOPED_TRACE(closeButton ? "the close button" : "the exit item");
        home->prompt().messages.clear();
        home->prompt().yesNoAnswers = {false};
        if (closeButton)
            EXPECT_FALSE(mdi->close());
        else
            mdi->menuAction("MnuSysCloseAll")->trigger();
        EXPECT_EQ(home->prompt().texts(), QStringList{"Exit Kovra Accounting System (Y/N) ?"});
        EXPECT_TRUE(mdi->isVisible());
        EXPECT_TRUE(mdi->quickPanel()->isVisible());
        EXPECT_EQ(mdi->area()->subWindowList(), children) << "the open screens stay open";
        QStringList kept;
        for (QMdiSubWindow* child : mdi->area()->subWindowList())
            kept << child->widget()->findChild<QLineEdit*>(QStringLiteral("TxtName"))->text();
        EXPECT_EQ(kept, typed) << "with what was typed in them";
    }
    EXPECT_EQ(launcher->ended, 0);
    EXPECT_TRUE(Cn().scalar("SELECT Lm_LotTime FROM Login_Trn").toString().isEmpty());
    EXPECT_EQ(RegSettings::value("KovraLabs/Acc Setup/AppVer").toString(), "1025");
    EXPECT_FALSE(RegSettings::value("KovraLabs/Acc Setup/AppPath").toString().isEmpty());

    home->prompt().yesNoAnswers = {true};
    EXPECT_TRUE(mdi->close());
    EXPECT_FALSE(mdi->isVisible());
    EXPECT_TRUE(mdi->area()->subWindowList().isEmpty());
    EXPECT_EQ(launcher->ended, 1);
    EXPECT_EQ(Cn().scalar("SELECT Lm_LotTime FROM Login_Trn").toString(), "10:30:00");
}

class ShellRelayTest : public test::ThroughRelay<ShellTest> {};

// An exit while the line to the server is silent (it passes nothing and stays
// open) ends at the end of one wait, on the line already open: the clerk is
// told what the silence cost, not asked to try the exit again, and the
// program ends.
TEST_F(ShellRelayTest, AnExitOnASilentLineEndsAndSaysWhatIsTrue)
{
    Cn().close();
    settings.answerWait = 2;
    Cn().open(settings, company);
    login("CLERK");
    relay->silentEverywhere(true);
    const int linesBefore = relay->silentLines();
    home->prompt().yesNoAnswers = {true};
    EXPECT_TRUE(mdi->close());
    EXPECT_EQ(relay->silentLines(), linesBefore) << "no new connection was tried for the exit";
    relay->silentEverywhere(false);
    EXPECT_EQ(launcher->ended, 1);
    EXPECT_EQ(home->prompt().texts(),
              (QStringList{"Exit Kovra Accounting System (Y/N) ?",
                           "The database server did not answer for 2 seconds, so the program closed the connection to "
                           "it without recording the log-out. Nothing unsaved is lost; the program ends now."}));
}

TEST_F(ShellTest, LoadFinishesAPendingSplitOnce)
{
    Cn().exec("UPDATE Address_Mst SET Add_Ph2 = 'MAX'");
    test::companyLeftBroken("postings are written straight into the ledger as the input under test, without the documents they belong to");
    Cn().exec("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_BrCd) VALUES "
              "(1, ?, '13700001', '31100001', 10000, '1'), (2, ?, '13700001', '31100001', 10000, '1')",
              {QDate(2027, 3, 31), QDate(2027, 4, 1)});
    login("CLERK");
    EXPECT_EQ(mdi->splitFinish(), SplitFinish::Max);
    EXPECT_TRUE(mdi->isEnabled());
    EXPECT_EQ(Cn().scalar("SELECT COUNT(*) FROM Trn_Mst").toInt(), 1);
    login("CLERK");
    EXPECT_EQ(mdi->splitFinish(), SplitFinish::NotMarked);
}

}  // namespace
