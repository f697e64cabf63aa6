#pragma once
// A company in the financial year 2026-27 with a few ledgers, a logged-in
// user and the main window open as the program opens it, in which the
// clerk's walk (ClerkWalk.h) opens each window by name.

#include "ClerkWalk.h"
#include "DataAccess.h"
#include "FrmMdi.h"
#include "FrmViewReport.h"
#include "LogIn.h"
#include "LoginState.h"
#include "MenuTree.h"
#include "ReportPresenter.h"
#include "Schema.h"
#include "ScreenDispatch.h"
#include "ScreenRegistry.h"
#include "TestSupport.h"
#include "User.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

namespace kovra::test {

class WalkFixture : public CompanyDbTest {
protected:
    struct QuietPresenter final : report::ReportPresenter {
        void present(const report::ShownReport&, std::function<void()>) override {}
    };

    void SetUp() override
    {
        CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        // The company list, open beside the company as the program keeps it
        // (the account setup writes the year there too).
        server::createDatabase(settings, QStringLiteral("Company"));
        {
            Connection list(QStringLiteral("walk list"));
            list.open(settings, QStringLiteral("Company"));
            schema::apply(list, schema::Kind::CompanyList);
        }
        CnCompany().open(settings, QStringLiteral("Company"));
        CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Display) VALUES (?, ?, 'Y')"),
                         {Cn().database(), QStringLiteral("SRI DURGA TRADERS")});
        Cn().exec(QStringLiteral("UPDATE Address_Mst SET Add_Name = ?"), {QStringLiteral("SRI DURGA TRADERS")});
        Cn().exec(QStringLiteral("UPDATE Acc_Setup SET As_FinYear = ?, As_FinYearTo = ? WHERE As_Index = 1"),
                  {QDate(2026, 4, 1), QDate(2027, 3, 31)});
        LoadAccSetup();
        // Besides the fixed ledgers every company has: a bank, two parties, a salesman.
        const char* const ledgers[][2] = {
            {"13800001", "STATE BANK"}, {"13200001", "RAVI TRADERS"}, {"26300001", "MEENA AGENCIES"}, {"47100001", "ARUN"},
        };
        for (const auto& l : ledgers)
            Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                     "VALUES (?, ?, ?, 0, 'D', 'F')"),
                      {QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), QString::fromLatin1(l[1])});
        ASSERT_TRUE(logInNewAdministrator(Cn()));
        DefEntryDate = QDate(2026, 6, 15);
        // A report the walk asks for is made and not shown.
        seams::setReportPresenter(std::make_shared<QuietPresenter>());
        mdi.reset(qobject_cast<FrmMdi*>(ScreenRegistry::create(QStringLiteral("FrmMdi"))));
        ASSERT_TRUE(mdi);
        mdi->setAttribute(Qt::WA_DeleteOnClose, false);
        mdi->setWindowState(Qt::WindowNoState);
        mdi->setGeometry(0, 0, 1366, 768);
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
        QCoreApplication::processEvents();
        home->prompt().messages.clear();
        startLogin = loginState();
        startUser = CurrentUser();
    }
    void TearDown() override
    {
        closeAll();
        second.reset();
        mdi.reset();
        CurrentUser() = User();
        seams::setReportPresenter(nullptr);
        CompanyDbTest::TearDown();
    }

    void closeAll()
    {
        if (FrmViewReport* viewer = FrmViewReport::current())
            delete viewer;
        if (mdi)
            mdi->area()->closeAllSubWindows();
        QCoreApplication::processEvents();
        closeEverything();
    }

    // The window opened by name in the main window, as the menu opens it.
    QWidget* openWindow(const QString& name, const QString& menuItem = {})
    {
        QApplication::setActiveWindow(mdi.get());
        const menu::Item* item = menuItem.isEmpty() ? nullptr : menu::find(menuItem);
        QWidget* w = mdi->dispatch().open({name, {}, {}, item ? item->presets : menu::Presets{}, true});
        QCoreApplication::processEvents();
        return w;
    }

    // Walks the window its description names: `steps` random steps after its
    // seed steps (KOVRA_SEED and KOVRA_WALK_STEPS when set). A breach fails
    // the test with the whole report and the shrunk steps; the database is
    // put back as it was before the walk. Returns the pass.
    // `gather`: every column no check accounts for is gathered in the pass
    // (`WalkPass::unaccounted`) instead of breaking the walk.
    WalkPass walkWindow(const WalkDescription& d, quint64 seed, int steps, bool gather = false)
    {
        const Snapshot before = snapshotTables(companyTables());
        ClerkWalk walk(d, home->prompt(), [this, name = d.window, item = d.menuItem] { return openWindow(name, item); }, [this] { closeAll(); });
        walk.gatherColumns(gather);
        // A second workstation on the same company, for the walk's steps of another workstation.
        if (!second)
            second = secondConnection();
        walk.secondWorkstation(second.get());
        const quint64 s = ClerkWalk::seedFromEnvironment(seed);
        WalkPass pass = walk.walk(s, steps == 0 ? 0 : ClerkWalk::stepsFromEnvironment(steps));
        if (qEnvironmentVariableIsSet("KOVRA_WALK_VERBOSE"))
            std::printf("%s, seed %llu:\n  %s\n", qPrintable(d.window), static_cast<unsigned long long>(s),
                        qPrintable(pass.trace.join(QStringLiteral("\n  "))));
        for (const QString& n : pass.notes)
            if (n.startsWith(QLatin1String("known open")))
                std::printf("%s: %s\n", qPrintable(d.window), qPrintable(n));
        if (pass.breach) {
            const QList<Step> shrunk = walk.shrink(pass.steps, pass.breach->check);
            lastReport = walk.report(s, pass, shrunk);
            lastShrunk = shrunk;
        } else {
            lastReport.clear();
            lastShrunk.clear();
        }
        // The next walk starts as this one did, whatever this one left: the
        // company as it was before the walk, the program's settings and
        // user as the fixture made them, no message or answer pending.
        closeAll();
        putBack(before);
        loginState() = startLogin;
        CurrentUser() = startUser;
        home->prompt().messages.clear();
        home->prompt().yesNoAnswers.clear();
        home->prompt().inputAnswers.clear();
        home->prompt().fileAnswers.clear();
        home->prompt().colorAnswers.clear();
        return pass;
    }

    std::unique_ptr<FrmMdi> mdi;
    std::unique_ptr<Connection> second;
    LoginState startLogin;
    User startUser;
    QString lastReport;
    QList<Step> lastShrunk;
};

}  // namespace kovra::test
