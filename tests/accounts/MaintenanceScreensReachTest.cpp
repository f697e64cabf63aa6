// The ledger-maintenance screens open from the menu and the quick panel
// through the one dispatch point, under the names they are registered by.

#include "AccountsModule.h"
#include "FrmAccHead.h"
#include "FrmAccHeadMerging.h"
#include "FrmBank.h"
#include "FrmBankBranch.h"
#include "FrmClsStkAcc.h"
#include "FrmShow.h"
#include "LoginState.h"
#include "ScreenDispatch.h"
#include "TestSupport.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace kovra;

namespace {

class MaintenanceScreensReachTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        accounts::registerScreens();
        savedLevel = CurUserLevel;
        CurUserLevel = 1;
        area.show();
    }
    void TearDown() override
    {
        area.closeAllSubWindows();
        CurUserLevel = savedLevel;
        test::CompanyDbTest::TearDown();
    }
    int savedLevel = 0;
    QMdiArea area;
    ScreenDispatch dispatch{&area, nullptr};
};

TEST_F(MaintenanceScreensReachTest, MenuAndQuickPanelOpenEveryScreen)
{
    struct Case { const char* item; const char* screen; const char* className; } cases[] = {
        {"MnuMstAcCLedger", "FrmAccHead", "kovra::FrmAccHead"},
        {"MnuMstAcCLedgerMerging", "FrmAccHeadMerging", "kovra::FrmAccHeadMerging"},
        {"MnuBankBranch", "FrmBankBranch", "kovra::FrmBankBranch"},
        {"MnuMstAccClosingstock", "FrmClsStkAcc", "kovra::FrmClsStkAcc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        dispatch.run(QString::fromLatin1(c.item));
        QWidget* w = dispatch.openScreen(QString::fromLatin1(c.screen));
        ASSERT_TRUE(w);
        EXPECT_STREQ(w->metaObject()->className(), c.className);
    }
    EXPECT_TRUE(home->prompt().messages.empty());
    // The merge screen keeps its size: no minimise or maximise button.
    auto* mergeSub = qobject_cast<QMdiSubWindow*>(dispatch.openScreen("FrmAccHeadMerging")->parentWidget());
    EXPECT_FALSE(mergeSub->windowFlags() & Qt::WindowMaximizeButtonHint);

    // The bank screen opens from the branch screen, beside it, placed as a
    // window the menus open: inside the room the area has, however small.
    area.resize(420, 300);
    QWidget* branch = dispatch.openScreen("FrmBankBranch");
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(branch->parentWidget()));
    QTest::keyClick(branch->findChild<QWidget*>("TxtBmCode"), Qt::Key_Insert);
    ASSERT_TRUE(dispatch.openScreen("FrmBank"));
    EXPECT_TRUE(qobject_cast<FrmBank*>(dispatch.openScreen("FrmBank")));
    const QWidget* bankFrame = dispatch.openScreen("FrmBank")->parentWidget();
    EXPECT_TRUE(area.viewport()->rect().contains(bankFrame->geometry()))
        << bankFrame->geometry().width() << "x" << bankFrame->geometry().height();

    // The quick panel's ledger-head label brings the open screen forward.
    area.closeAllSubWindows();
    FrmShow panel(&dispatch);
    panel.clickLabel("Label3");
    EXPECT_TRUE(qobject_cast<FrmAccHead*>(dispatch.openScreen("FrmAccHead")));
}

}  // namespace
