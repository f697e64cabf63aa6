#pragma once
// The ground of the tests of windows that hold the record they opened and
// refuse what was typed over it: a company on a financial year from 1 April,
// a window opened in front (plain, or guarded as the main window opens it),
// and what the clerk was told.

#include "LoginState.h"
#include "PendingEntry.h"
#include "ScreenDriver.h"

#include <QApplication>
#include <QDate>
#include <functional>
#include <memory>

namespace kovra::test {

// A window of class W, made afresh for each case.
template <class W> std::function<std::unique_ptr<QWidget>()> make()
{
    return [] { return std::make_unique<W>(); };
}

// `Db`: the database ground (CompanyDbTest; AdminDbTest for the company list too).
template <class Db> class HeldScreenTest : public Db {
protected:
    // The financial year from 1 April of `year`; new entries dated `entryDate`.
    HeldScreenTest(int year, const QDate& entryDate) : year_(year), entryDate_(entryDate) {}

    void SetUp() override
    {
        Db::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        FinYearFrom = QDate(year_, 4, 1);
        FinYearTo = QDate(year_ + 1, 3, 31);
        DefEntryDate = entryDate_;
        BranchCode = 1;
    }
    void TearDown() override
    {
        screen.reset();
        form.reset();
        if (FrmViewReport* viewer = FrmViewReport::current())
            delete viewer;
        FinYearFrom = FinYearTo = DefEntryDate = QDate();
        Db::TearDown();
    }

    // Guarded: every action button takes what was typed first, as when the
    // main window opens the window.
    enum class Opened { Plain, Guarded };
    ScreenDriver& openWindow(const std::function<std::unique_ptr<QWidget>()>& makeIt, Opened how = Opened::Plain)
    {
        screen.reset();
        form = makeIt();
        if (how == Opened::Guarded)
            PendingEntry::of(form.get())->guardWindow();
        form->show();
        QApplication::setActiveWindow(form.get());
        screen = std::make_unique<ScreenDriver>(form.get());
        return *screen;
    }
    ScriptedPrompt& prompt() { return this->home->prompt(); }
    // What the clerk was shown since the messages were last cleared.
    QString told() { return prompt().texts().join(QLatin1Char('|')); }

    std::unique_ptr<QWidget> form;
    std::unique_ptr<ScreenDriver> screen;

private:
    int year_;
    QDate entryDate_;
};

}  // namespace kovra::test
