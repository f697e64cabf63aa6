// Every book and statement run a second time into the grid of a first run
// shows exactly what it shows in a grid of its own: no cell, colour or row
// height of the first run is left behind, and a run that lists nothing (an
// account that does not exist, a wages list without employees) shows only
// the heading and one empty row.

#include "BalanceLists.h"
#include "BooksFixture.h"
#include "CashBook.h"
#include "DayBook.h"
#include "FinalAccounts.h"
#include "Ledger.h"
#include "ReceiptsPayments.h"
#include "SundryLedger.h"
#include "TrialBalance.h"

#include <functional>

namespace kovra::test {
namespace {

using books::BookGrid;
using Computation = std::function<void(BookGrid&)>;

// Runs each book and statement twice into one grid and once into a fresh grid, then compares text
// snapshots of the two. Anything a first run leaves behind shows up as a difference. The
// Computation factories wrap one branch-1 run of a book class in a function over a grid, capturing
// dates and codes by value so the run can be repeated. snapshot reduces a grid to lines of
// headings, cells with any valid colour, and row height factors. April, EndOfApril, May and
// EndOfMay are the period bounds most cases use.
const QDate April = d(1, 4), EndOfApril = d(30, 4), May = d(1, 5), EndOfMay = d(31, 5);

// Headings, then every data row: its cells, their colours and its height.
QStringList snapshot(const BookGrid& g)
{
    QStringList out;
    QStringList headings;
    for (int c = 0; c < g.cols(); ++c)
        headings << g.heading(c);
    out << headings.join(u'|');
    for (int r = 1; r < g.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.cols(); ++c) {
            QString cell = g.text(r, c);
            // Only a valid colour is written, in braces after the text, so an uncoloured cell
            // reads as its text alone.
            if (const QColor color = g.cellColor(r, c); color.isValid())
                cell += u'{' + color.name() + u'}';
            cells << cell;
        }
        // The row's height factor ends the line, so a tall narration row left over from a first
        // run differs from a normal one.
        out << cells.join(u'|') + QStringLiteral(" x%1").arg(g.rowHeightFactor(r));
    }
    return out;
}

Computation dayBook(QDate from, QDate to, bool narration)
{
    return [=](BookGrid& g) {
        books::DayBook b;
        narration ? b.DayBookRptAsOnDateWithNarr(g, from, to, 1) : b.DayBookRptAsOnDate(g, from, to, 1);
    };
}
Computation narrationSearch(const char* text)
{
    return [=](BookGrid& g) {
        QString ledger;
        // The search covers April and May for the given text; a local string fills the last
        // argument and is then dropped.
        books::DayBook().DayBookRptNarration(g, April, EndOfMay, 1, QString::fromLatin1(text), ledger);
    };
}
Computation cashBook(QDate from, QDate to, bool narration)
{
    return [=](BookGrid& g) {
        books::CashBook b;
        narration ? b.CashBookRptAsOnDateWithNarr(g, from, to, 1) : b.CashBookRptAsOnDate(g, from, to, 1);
    };
}
Computation ledger(const char* account, bool narration)
{
    return [=](BookGrid& g) {
        QString code = QString::fromLatin1(account);
        books::Ledger l;
        narration ? l.LedgerWithNarr(g, April, EndOfMay, code, 1) : l.LedgerWithoutNarr(g, April, EndOfMay, code, 1);
    };
}
// One template serves both sundry ledgers, which share these method names; their narration form is
// CrLedgerWithNarr.
template <typename Sundry>
Computation sundry(const char* account, bool narration)
{
    return [=](BookGrid& g) {
        QString code = QString::fromLatin1(account);
        Sundry l;
        narration ? l.CrLedgerWithNarr(g, April, EndOfMay, code, 1) : l.LedgerWithoutNarr(g, April, EndOfMay, code, 1);
    };
}
template <typename List>
Computation asOn(QDate date)
{
    // The as-on lists run from the date to that same date.
    return [=](BookGrid& g) { List().TrialBalAsOnDate(g, date, date, 1); };
}
template <typename List>
Computation periodical(QDate from, QDate to)
{
    return [=](BookGrid& g) { List().TrialBalPeriodical(g, from, to, 1); };
}
Computation trialBalance(QDate from, QDate to)
{
    // Uses TrialNew, not the Trial that the receipts and payments factory uses.
    return [=](BookGrid& g) { books::TrialNew().TrialBalPeriodical(g, from, to, 1, 0); };
}
Computation receiptsPayments(QDate from, QDate to, bool summary)
{
    return [=](BookGrid& g) {
        books::Trial t;
        // Both forms of the receipts and payments account come from the same Trial class.
        summary ? t.TrialBalSummary(g, from, to, 1, 0) : t.TrialBalPeriodical(g, from, to, 1, 0);
    };
}
Computation trading(QDate from, QDate to)
{
    return [=](BookGrid& g) { books::Trading().TradingAccount(g, from, to, 1); };
}
Computation profitLoss(QDate from, QDate to)
{
    return [=](BookGrid& g) { books::ProfitLoss().ProfitLossAccount(g, from, to, 1); };
}
Computation balanceSheet(QDate asOnDate)
{
    return [=](BookGrid& g) { books::BalanceSheet().BalanceSheetAson(g, asOnDate, asOnDate, 1); };
}
Computation balanceSheetFor(QDate from, QDate to)
{
    return [=](BookGrid& g) { books::BalanceSheet().BalanceSheetPeriodical(g, from, to, 1); };
}

class SecondRunTest : public BooksTest {
protected:
    // Code of the sales head that the party's first voucher is credited to.
    static constexpr const char* Sales = "31100001";

    void SetUp() override
    {
        BooksTest::SetUp();
        if (IsSkipped())
            return;
        // April opens with 300 of cash on credit and closes with 200 on debit.
        cashOpening("0", "300");
        // The party owes 700 for a sale, rent takes 500 of cash, the supplier's 1,000 comes in as
        // a loan, and wages take 50 in May. Every book therefore has lines in both months and a
        // long narration, and cash closes May at 200 - 50 = 150.
        post({1, d(10, 4), Party, Sales, "700", "SLS", 0, "S1"});
        post({2, d(15, 4), Rent, Cash, "500", "RCPM", 0, "", "V2", "(RENT FOR APRIL)"});
        post({3, d(20, 4), Cash, Supplier, "1000", "RCPM", 0, "B3", "", "(loan)"});
        post({4, d(2, 5), Wages, Cash, "50", "RCPM", 0, "", "V4", "(a long line of narration for the wages paid in May)"});
    }
};

TEST_F(SecondRunTest, ARunIntoAUsedGridShowsWhatItShowsInAFreshOne)
{
    // Each case pairs a first computation with a second, and only the second one's output is
    // checked. A second run that lists less shows whether rows of the first remain; debtors as on
    // 05/04, before the 10/04 sale, is one such run.
    const struct {
        const char* name;
        Computation first, second;
    } cases[] = {
        {"day book without narration, April then May", dayBook(April, EndOfApril, false),
         dayBook(May, EndOfMay, false)},
        {"day book with narration, then without", dayBook(April, EndOfApril, true), dayBook(May, EndOfMay, false)},
        {"day book without narration, then with", dayBook(April, EndOfMay, false), dayBook(May, EndOfMay, true)},
        {"narration search, then the day book with narration", narrationSearch("rent"), dayBook(May, EndOfMay, true)},
        {"day book, then a narration search finding nothing", dayBook(April, EndOfMay, true), narrationSearch("none")},
        {"cash book with narration, then without", cashBook(April, EndOfApril, true), cashBook(May, EndOfMay, false)},
        {"cash book without narration, then with", cashBook(April, EndOfMay, false), cashBook(May, EndOfMay, true)},
        {"ledger with narration, then another without", ledger(Party, true), ledger(Cash, false)},
        {"ledger without narration, then another with", ledger(Cash, false), ledger(Supplier, true)},
        {"ledger, then an account that does not exist", ledger(Cash, true), ledger("99999999", false)},
        {"debtors' ledger without narration, then with", sundry<books::SundryDebetorssLedger>(Party, false),
         sundry<books::SundryDebetorssLedger>(Party, true)},
        {"creditors' ledger with narration, then without", sundry<books::SundryCreditorsLedger>(Supplier, true),
         sundry<books::SundryCreditorsLedger>(Supplier, false)},
        {"sundry ledger, then an account that does not exist", sundry<books::SundryDebetorssLedger>(Party, true),
         sundry<books::SundryDebetorssLedger>("13299999", false)},
        {"debtors as on 30/04, then as on 05/04", asOn<books::DebitorsTotal>(EndOfApril),
         asOn<books::DebitorsTotal>(d(5, 4))},
        {"creditors for April, then for May", periodical<books::CredtorsTotal>(April, EndOfApril),
         periodical<books::CredtorsTotal>(May, EndOfMay)},
        {"creditors as on, then debtors for May", asOn<books::CredtorsTotal>(EndOfMay),
         periodical<books::DebitorsTotal>(May, EndOfMay)},
        {"debtors, then a wages list without employees", asOn<books::DebitorsTotal>(EndOfApril),
         asOn<books::Wages>(EndOfApril)},
        {"trial balance of April, then of May", trialBalance(April, EndOfApril), trialBalance(May, EndOfMay)},
        {"receipts and payments detailed, then summary", receiptsPayments(April, EndOfMay, false),
         receiptsPayments(May, EndOfMay, true)},
        {"receipts and payments summary, then detailed", receiptsPayments(April, EndOfMay, true),
         receiptsPayments(May, EndOfMay, false)},
        {"trading account, then profit and loss account", trading(April, EndOfMay), profitLoss(May, EndOfMay)},
        {"profit and loss account, then balance sheet", profitLoss(April, EndOfMay), balanceSheet(EndOfApril)},
        {"balance sheet for a period, then as on", balanceSheetFor(April, EndOfMay), balanceSheet(d(5, 4))},
        {"a long ledger, then the trading account", ledger(Cash, true), trading(May, EndOfMay)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BookGrid used, fresh;
        // The used grid takes the first run and then the second, the fresh grid only the second.
        // The two must then match in cells, colours, heights and row count.
        c.first(used);
        c.second(used);
        c.second(fresh);
        EXPECT_EQ(snapshot(used), snapshot(fresh));
    }
}

}  // namespace
}  // namespace kovra::test
