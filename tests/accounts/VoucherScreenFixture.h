#pragma once
// A company in the financial year 2026-27 with the posting fixture's ledgers
// and one voucher screen open, driven as a clerk types: every key goes to the
// control that has the focus.

#include "LoginState.h"
#include "PostingFixture.h"
#include "User.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace kovra::test {

class VoucherScreenFixture : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped())
            return;
        FinYearFrom = QDate(2026, 4, 1);
        FinYearTo = QDate(2027, 3, 31);
        AudLockDate = QDate();
        DefEntryDate = QDate(2026, 6, 15);  // as the login leaves it
        CurrentUser().TrackUserActions = true;
    }
    void TearDown() override
    {
        screen.reset();
        CurrentUser().TrackUserActions = false;
        PostingTest::TearDown();
    }

    template <typename Screen>
    Screen* open(Screen* s)
    {
        screen.reset(s);
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s));
        return s;
    }
    template <typename W = QWidget>
    W* child(const QString& name) const
    {
        W* w = screen->findChild<W*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    QString focusName() const { return focused() ? focused()->objectName() : QStringLiteral("<none>"); }
    void key(Qt::Key k) { QTest::keyClick(focused(), k); }
    void type(const QString& text) { QTest::keyClicks(focused(), text); }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(QLatin1String(name)), Qt::LeftButton); }
    // The entry grid, named by `gridName`, and the browse grid.
    QTableWidget* grid() const { return child<QTableWidget>(gridName); }
    QTableWidget* browseGrid() const { return child<QTableWidget>(QStringLiteral("MsfBrowse")); }
    // A cell's text, rows counted from 1 below the heading.
    static QString text(const QTableWidget* g, int row, int col)
    {
        const QTableWidgetItem* i = g->item(row - 1, col);
        return i ? i->text() : QString();
    }
    QString cell(int row, int col) const { return text(grid(), row, col); }
    QString browse(int row, int col) const { return text(browseGrid(), row, col); }
    void clickCell(int row, int col)
    {
        QTableWidget* g = grid();
        const QRect r = g->visualRect(g->model()->index(row - 1, col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    ScriptedPrompt& prompt() { return home->prompt(); }

    std::unique_ptr<QWidget> screen;
    QString gridName;
};

}  // namespace kovra::test
