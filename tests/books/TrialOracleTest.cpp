// The trial balance of a generated company against sums the test makes
// itself from "Ac_Sub" and "Trn_Mst": every listed head's opening, debits,
// credits and closing, and the totals, for the year, a month and periods
// ending on the last day a date box takes (31/12/9999), for the head office
// and for all branches.

#include "Acc.h"
#include "CompanyLeftBroken.h"
#include "DataGenerator.h"
#include "FinalAccounts.h"
#include "LoginState.h"
#include "TestSupport.h"
#include "TextFormat.h"
#include "TrialBalance.h"

#include <QSqlQuery>
#include <map>

namespace kovra::test {
namespace {

using books::BookGrid;
using books::TrialNew;

struct Figures {
    Decimal opening, debits, credits;
};

// The oracle: plain loops over every openings row and every posting.
std::map<QString, Figures> sums(const QDate& from, const QDate& to, int branch)
{
    std::map<QString, Figures> out;
    QSqlQuery op = Cn().exec(QStringLiteral("SELECT As_Code, As_OpBalDr, As_OpBalCr, As_Branch FROM Ac_Sub"));
    while (op.next())
        if (branch == Acc::AllBranches || op.value(3).toInt() == branch)
            out[op.value(0).toString().trimmed()].opening += Decimal::fromDb(op.value(1)) - Decimal::fromDb(op.value(2));
    QSqlQuery p = Cn().exec(QStringLiteral("SELECT Trn_DCode, Trn_CCode, Trn_Amt, Trn_Date, Trn_BrCd FROM Trn_Mst"));
    while (p.next()) {
        if (branch != Acc::AllBranches && p.value(4).toString().trimmed() != QString::number(branch))
            continue;
        const QDate date = toDate(p.value(3));
        if (date > to)
            continue;
        const Decimal amount = Decimal::fromDb(p.value(2));
        Figures& dr = out[p.value(0).toString().trimmed()];
        Figures& cr = out[p.value(1).toString().trimmed()];
        if (date < from) {
            dr.opening += amount;
            cr.opening -= amount;
        } else {
            dr.debits += amount;
            cr.credits += amount;
        }
    }
    return out;
}

using TrialOracle = CompanyDbTest;

// A generated chart and year of postings from 1 April 2025.
bench::GeneratorOptions generateYear(unsigned seed, qint64 postings)
{
    bench::generateChart(Cn(), seed);
    bench::GeneratorOptions o;
    o.postings = postings;
    o.seed = seed;
    o.yearFrom = QDate(2025, 4, 1);
    bench::generatePostings(Cn(), o);
    return o;
}

TEST_F(TrialOracle, GeneratedCompanyAgreesWithItsOwnSums)
{
    generateYear(11, 3000);
    // Some postings at another branch, so the branch choice matters.
    Cn().exec(QStringLiteral("UPDATE Trn_Mst SET Trn_BrCd = '2' WHERE Trn_RefNo % 7 = 0"));
    // A few postings on the last days a date box takes, one with a time.
    Cn().exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Date = '9999-12-31' WHERE Trn_RefNo % 97 = 0"));
    Cn().exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Date = '9999-12-30' WHERE Trn_RefNo % 89 = 0"));
    Cn().exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Date = '9999-12-31 10:30:00' WHERE Trn_RefNo = 2 * 97"));
    // No save stores a date with a time: that posting is the input under test.
    test::companyLeftBroken("a posting's date written with a time of day, as the trial balance's input under test");

    struct Period {
        QDate from, to;
    };
    for (const Period& period : {Period{{2025, 4, 1}, {2026, 3, 31}}, Period{{2025, 9, 1}, {2025, 9, 30}},
                                 Period{{2025, 4, 1}, {9999, 12, 31}}, Period{{2025, 10, 15}, {9999, 12, 30}},
                                 Period{{9999, 12, 1}, {9999, 12, 31}}}) {
        for (int branch : {1, int(Acc::AllBranches)}) {
            SCOPED_TRACE(QStringLiteral("%1 branch %2").arg(period.from.toString(Qt::ISODate)).arg(branch).toStdString());
            const std::map<QString, Figures> expected = sums(period.from, period.to, branch);
            BookGrid g;
            TrialNew().TrialBalPeriodical(g, period.from, period.to, branch, 0);
            int listed = 0;
            Decimal totalDr, totalCr;
            for (int r = 1; r < g.rows(); ++r) {
                const QString code = g.text(r, 14);
                if (code.isEmpty())
                    continue;
                ++listed;
                SCOPED_TRACE(code.toStdString());
                const auto it = expected.find(code);
                ASSERT_NE(it, expected.end());
                const Figures& f = it->second;
                EXPECT_EQ(g.text(r, 4), f.opening < Decimal() ? FormatAmount(-f.opening) + " Cr"
                                                              : FormatAmount(f.opening) + " Dr");
                EXPECT_EQ(g.text(r, 6), FormatAmount(f.debits));
                EXPECT_EQ(g.text(r, 8), FormatAmount(f.credits));
                const Decimal closing = f.opening + f.debits - f.credits;
                EXPECT_EQ(g.text(r, 10), closing >= Decimal() ? FormatAmount(closing) : QString());
                EXPECT_EQ(g.text(r, 12), closing < Decimal() ? FormatAmount(-closing) : QString());
                totalDr += f.debits;
                totalCr += f.credits;
            }
            int withFigures = 0;
            for (const auto& [code, f] : expected)
                if (!f.opening.isZero() || !f.debits.isZero() || !f.credits.isZero())
                    ++withFigures;
            EXPECT_EQ(listed, withFigures);
            EXPECT_GT(listed, period.from.year() == 9999 ? 10 : 50);
            const int last = g.rows() - 1;
            ASSERT_EQ(g.text(last, 2), "Total");
            EXPECT_EQ(g.text(last, 6), FormatAmount(totalDr));
            EXPECT_EQ(totalDr, totalCr) << "every posting has a debit and a credit head";
            EXPECT_EQ(g.text(last, 10), g.text(last, 12));
        }
    }
}

// The net profit (above 0) or loss (below 0) a statement's grid shows.
Decimal netOf(const BookGrid& g)
{
    for (int r = 1; r < g.rows(); ++r) {
        if (g.text(r, 0) == u"NET PROFIT")
            return g.value(r, 1).value<Decimal>();
        if (g.text(r, 2) == u"NET LOSS")
            return -g.value(r, 3).value<Decimal>();
    }
    ADD_FAILURE() << "no net figure";
    return {};
}

TEST_F(TrialOracle, BalanceSheetCarriesTheProfitAndLossAccountsNetFigure)
{
    const bench::GeneratorOptions o = generateYear(5, 2000);
    FinYearFrom = o.yearFrom;
    const QDate yearEnd(2026, 3, 31);
    struct Stock {
        const char* name;
        const char* opening;
        const char* closing;
    };
    for (const Stock& s : {Stock{"no stock", nullptr, nullptr}, Stock{"opening stock 1,00,000", "100000", nullptr},
                           Stock{"closing stock 75,000", nullptr, "75000"}, Stock{"both", "100000", "75000"}}) {
        SCOPED_TRACE(s.name);
        WriteTransaction tx(Cn());
        for (const auto& [value, date] : {std::pair{s.opening, o.yearFrom.addDays(-1)}, std::pair{s.closing, yearEnd}})
            if (value)
                Cn().exec(QStringLiteral("INSERT INTO Cls_Stk (Cl_Code, Cl_Name, Cl_Stk, Cl_Date) VALUES (4, 'STOCK', ?, ?)"),
                          {Decimal::parse(QString::fromLatin1(value))->toDb(), date});
        BookGrid pl, sheet;
        books::ProfitLoss().ProfitLossAccount(pl, o.yearFrom, yearEnd, 1);
        books::BalanceSheet().BalanceSheetAson(sheet, yearEnd, yearEnd, 1);
        EXPECT_EQ(netOf(sheet), netOf(pl));
        // No posting after the year: to the last day a date box takes, the
        // same figures (a closing stock is valued on the period's last day).
        if (s.closing)
            continue;
        const QDate last(9999, 12, 31);
        BookGrid plToLast, sheetOnLast;
        books::ProfitLoss().ProfitLossAccount(plToLast, o.yearFrom, last, 1);
        books::BalanceSheet().BalanceSheetAson(sheetOnLast, last, last, 1);
        EXPECT_EQ(netOf(plToLast), netOf(pl));
        EXPECT_EQ(netOf(sheetOnLast), netOf(sheet));
    }
}

}  // namespace
}  // namespace kovra::test
