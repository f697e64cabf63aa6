// The receipts and payments account as its grid shows it, detailed and
// summary: the cash lines, the head lines of each form, the bank openings and
// closings, the difference and total lines.

#include "BooksFixture.h"
#include "ReceiptsPayments.h"

#include <functional>

namespace kovra::test {
namespace {

using books::BookGrid;
using books::Trial;

// Checks the receipts and payments account row by row, for branch 1 over the year ending
// 31/03/2027. It covers the detailed form (TrialBalPeriodical) and the summary form
// (TrialBalSummary). Each case posts its own vouchers through the fixture, builds a fresh grid and
// compares five of its columns with the expected lines. Receipts fall in the third field and
// payments in the fourth. The opening and closing cash and bank lines change sides with the sign
// of their balance, and a difference line appears when the heads do not account for the change in
// cash.
class ReceiptsPaymentsTest : public BooksTest {
public:
    using BooksTest::post;
    using BooksTest::cashOpening;
    // Sets a head's branch-1 opening balance. The old row is deleted first, so a second call for
    // the same code replaces the opening instead of adding another row.
    void opening(const char* code, const char* dr, const char* cr)
    {
        Cn().exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = ? AND As_Branch = 1"), {QString::fromLatin1(code)});
        Cn().exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, As_Branch) VALUES (?, ?, ?, 1)"),
                  {QString::fromLatin1(code), dec(dr).toDb(), dec(cr).toDb()});
    }
    // "serial|particulars|credit|debit|code" per data row.
    static QStringList run(bool detailed)
    {
        // A new grid and Trial for each run, so nothing from an earlier case's run can show.
        BookGrid g;
        Trial t;
        if (detailed)
            t.TrialBalPeriodical(g, d(1, 4), d(31, 3, 2027), 1, 0);
        else
            t.TrialBalSummary(g, d(1, 4), d(31, 3, 2027), 1, 0);
        QStringList out;
        // Row 0 is left out and only data rows are compared; the total and difference lines carry
        // an empty serial and code.
        for (int r = 1; r < g.rows(); ++r)
            out << QStringList{g.text(r, 0), g.text(r, 2), g.text(r, 4), g.text(r, 6), g.text(r, 8)}.join(u'|');
        return out;
    }
};

struct RpCase {
    const char* name;
    std::function<void(ReceiptsPaymentsTest&)> setUp;
    bool detailed;
    QStringList expected;
};

TEST_F(ReceiptsPaymentsTest, GridsOfTheEdgeCases)
{
    // Cash opens at 1,000 and rent takes 300. The detailed account shows rent as 0.00 receipts and
    // 300.00 payments, cash closes at 1,000 - 300 = 700 among the payments, and both totals are
    // 1,000.
    auto rent = [](ReceiptsPaymentsTest& t) {
        t.cashOpening("1000", "0");
        t.post({1, d(5, 4), Rent, Cash, "300"});
        // Another branch and the next year do not count.
        t.post({2, d(6, 4), Rent, Cash, "9", "RCPM", 0, "", "", "", "2"});
        t.post({3, d(1, 4, 2027), Rent, Cash, "8"});
    };
    // 200 in and 200 out of the same party. Cash opens and closes at nothing, and the party's
    // movements cancel, which the summary drops.
    auto even = [](ReceiptsPaymentsTest& t) {
        t.post({1, d(2, 4), Cash, Party, "200"});
        t.post({2, d(3, 4), Party, Cash, "200"});
    };
    // The bank opens 400 on credit and pays 100 of rent, so the overdraft grows to 500. Payments
    // are the 400 opening plus the 100 rent; receipts are the 0 cash closing plus the 500 bank
    // closing.
    auto bank = [](ReceiptsPaymentsTest& t) {
        t.opening(Bank, "0", "400");
        t.post({1, d(2, 4), Rent, Bank, "100"});
    };
    auto cashOnly = [](ReceiptsPaymentsTest& t) {
        t.cashOpening("1000", "0");
        // Leaves the chart with the cash head alone, so no other head and no bank line can appear.
        Cn().exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code <> ?"), {QString::fromLatin1(Cash)});
    };
    const RpCase cases[] = {
        {"opening cash 1,000 among the receipts; a head with debits 300 in full", rent, true,
         {"1|Opening CASH IN HAND|1,000.00||13700001", "2|RENT A/C|0.00|300.00|42000001",
          "3|Closing CASH IN HAND||700.00|13700001", "|Total|1,000.00|1,000.00|"}},
        {"the same head's net movement in the summary", rent, false,
         {"1|Opening CASH IN HAND|1,000.00||13700001", "2|RENT A/C||300.00|42000001",
          "3|Closing CASH IN HAND||700.00|13700001", "|Total|1,000.00|1,000.00|"}},
        {"zero openings and closings; equal movements listed in full", even, true,
         {"1|Opening CASH IN HAND||0.00|13700001", "2|RAVI TRADERS|200.00|200.00|13200001",
          "3|Closing CASH IN HAND|0.00||13700001", "|Total|200.00|200.00|"}},
        {"equal movements left out of the summary", even, false,
         {"1|Opening CASH IN HAND||0.00|13700001", "2|Closing CASH IN HAND|0.00||13700001", "|Total|0.00|0.00|"}},
        {"closing cash 2,500 among the payments",
         [](ReceiptsPaymentsTest& t) { t.post({1, d(2, 4), Cash, "31100001", "2500"}); }, true,
         {"1|Opening CASH IN HAND||0.00|13700001", "2|SALES A/C|2,500.00|0.00|31100001",
          "3|Closing CASH IN HAND||2,500.00|13700001", "|Total|2,500.00|2,500.00|"}},
        {"credits 50 above the debits: the difference under Debit",
         // Paid to a head no longer in the chart: the cash fell, no head shows the payment.
         [](ReceiptsPaymentsTest& t) { t.post({1, d(2, 4), "99900001", Cash, "50"}); }, true,
         {"1|Opening CASH IN HAND||0.00|13700001", "2|Closing CASH IN HAND|50.00||13700001",
          "|Difference in Opening||50.00|", "|Total|50.00|50.00|"}},
        {"debits 50 above the credits: the difference under Credit",
         [](ReceiptsPaymentsTest& t) { t.post({1, d(2, 4), Cash, "99900001", "50"}); }, false,
         {"1|Opening CASH IN HAND||0.00|13700001", "2|Closing CASH IN HAND||50.00|13700001",
          "|Difference in Opening|50.00||", "|Total|50.00|50.00|"}},
        {"a bank overdrawn at the start and at the end", bank, false,
         {"1|Opening CASH IN HAND||0.00|13700001", "2|Opening STATE BANK||400.00|13800001",
          "3|RENT A/C||100.00|42000001", "4|Closing CASH IN HAND|0.00||13700001",
          "5|Closing STATE BANK|500.00||13800001", "|Total|500.00|500.00|"}},
        {"no bank heads: the closing, difference and total lines all the same", cashOnly, false,
         {"1|Opening CASH IN HAND|1,000.00||13700001", "2|Closing CASH IN HAND||1,000.00|13700001",
          "|Total|1,000.00|1,000.00|"}},
        {"no head but the cash head, detailed", cashOnly, true,
         {"1|Opening CASH IN HAND|1,000.00||13700001", "2|Closing CASH IN HAND||1,000.00|13700001",
          "|Total|1,000.00|1,000.00|"}},
    };
    // Each case runs in its own transaction inside the one test, with its name traced on failure.
    for (const RpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rolled back at the end, so each case starts from the fixture's company.
        WriteTransaction tx(Cn());
        c.setUp(*this);
        EXPECT_EQ(run(c.detailed), c.expected);
    }
}

}  // namespace
}  // namespace kovra::test
