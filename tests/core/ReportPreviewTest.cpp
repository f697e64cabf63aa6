// The report viewer the program installs: a print preview that opens
// maximised, lets its caller go on, shows every page and tells the caller
// when the user closes it.

#include "ReportLayout.h"
#include "ReportPreviewDialog.h"
#include "TestSupport.h"
#include "HangBound.h"

#include <QApplication>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QTest>

using namespace kovra;
using namespace kovra::report;

TEST(ReportPreviewTest, OpensMaximisedWithoutWaitingAndReportsItsClosing)
{
    test::TestHome home;
    registerLayout(QStringLiteral("TestPreviewList"), [] {
        Layout l;
        l.pageHeader.height = 300;
        l.pageHeader.items = {value("RepHead", 0, 0, 6000), pageText("Page %1 of %2", 7000, 0, 3000, Align::Right)};
        l.detail.height = 3000;  // five rows a page
        l.detail.items = {field("Name", 0, 0, 6000)};
        return l;
    });
    QList<QVariantList> rows;
    for (int i = 1; i <= 12; ++i)
        rows << QVariantList{QStringLiteral("Row %1").arg(i)};
    seams::setReportPresenter(std::make_shared<PreviewReportPresenter>());

    int closed = 0;
    showReport(QStringLiteral("TestPreviewList"), ReportRows({"Name"}, rows), {{"RepHead", "TRIAL LIST"}},
               [&] { ++closed; });
    // showReport has returned with the viewer open.
    QPointer<ReportPreviewDialog> dlg;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<ReportPreviewDialog*>(w))
            dlg = d;
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->isModal());
    EXPECT_TRUE(dlg->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(dlg->windowTitle(), "TRIAL LIST");
    auto* preview = dlg->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->pageCount() == 3; }, test::kHangMs)) << preview->pageCount();
    EXPECT_EQ(closed, 0);

    dlg->close();
    // The viewer deletes itself once closed.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dlg.isNull();
    }, test::kHangMs));
    EXPECT_EQ(closed, 1);
    seams::setReportPresenter(nullptr);
}
