// Every document's figures refused by the save itself, whoever calls it (a
// window refuses them as they are typed; another workstation's program, a
// tool or a caller of the engine reaches the save all the same): an amount
// of nothing, below zero, past the paisa or above the books' limit; a
// journal whose debits and credits differ, or whose cell holds no amount
// ("1e15", "NaN", "inf" are not read by their leading digits). Refused
// whole in words, nothing written.

#include "CeBp.h"
#include "FigureCap.h"
#include "GblTrn.h"
#include "JournalEntry.h"
#include "JrnlTrn.h"
#include "PostingFixture.h"
#include "VoucherRecord.h"
#include "VoucherSearch.h"

#include <functional>

namespace kovra::test {
namespace {

const QDate kDay(2026, 6, 15);

// What a refused save leaves: every table a document of these kinds writes.
QStringList written()
{
    QStringList rows;
    for (const char* table : {"RecPay_Trn", "BankRecPay_Trn", "Trn_Mst", "Trn_Sub", "Jrnl_Trn", "Jrnl_Sub", "CeBp_Trn",
                              "Gbl_Trn"})
        rows << QLatin1String(table) + QStringLiteral(": ") + queryRows(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))).join(u';');
    return rows;
}

class DocumentLimitsTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped())
            return;
        // A day with a posting, for the global entry to post on.
        voucher(voucher_tables::Cash, "1");
    }

    // A posting of `amount` between the party and the bank.
    static void fill(AccTran& p, const char* amount)
    {
        p.TrnDate = kDay;
        p.TrnDCode = QString::fromLatin1(Party);
        p.TrnCCode = QString::fromLatin1(Bank);
        p.TrnAmt = dec(amount);
        p.TrnBrCd = QStringLiteral("1");
    }
    static QString voucher(const VoucherTable& table, const char* amount)
    {
        VoucherRecord v(table, Cn());
        AccTran p(Cn());
        fill(p, amount);
        v.amt = p.TrnAmt;
        v.date = kDay;
        v.dCode = p.TrnDCode;
        v.cCode = p.TrnCCode;
        v.site = 1;
        v.saveWithPosting(p, true);
        return {};
    }
    // A journal: the party debited `debit` against the supplier and the
    // salesman credited the two amounts of `credits`, as the grid's cells.
    static QString journal(const char* debit, const char* credit1, const char* credit2)
    {
        JournalLines lines;
        lines[1] = {QStringLiteral("RAVI TRADERS"), QString::fromLatin1(debit), QString(), QString::fromLatin1(Party)};
        lines[2] = {QStringLiteral("MEENA AGENCIES"), QString(), QString::fromLatin1(credit1), QString::fromLatin1(Supplier)};
        if (credit2)
            lines[3] = {QStringLiteral("ARUN"), QString(), QString::fromLatin1(credit2), QString::fromLatin1(Salesman)};
        JournalToSave j{kDay, {1, QString::fromLatin1(Party), CellAmount(lines[1].debit), true}, lines, {}, true};
        SaveJournalEntry(Cn(), j, 0);
        return {};
    }
    static QString compound(const char* credit, const char* debit, const char* qty = "0")
    {
        SaveCompoundEntry(Cn(), QString::fromLatin1(Bank), QStringLiteral("STATE BANK"), kDay,
                          {{QString::fromLatin1(Party), QStringLiteral("RAVI TRADERS"), dec(credit), dec(debit), dec(qty)}});
        return {};
    }
    static QString global(const char* amount)
    {
        GblTrn g(Cn());
        g.GtAmt = dec(amount);
        g.GtDate = kDay;
        g.GtDCode = QString::fromLatin1(Party);
        g.GtCCode = QString::fromLatin1(Supplier);
        g.GtBranch = g.GtSite = 1;
        int available = 0;
        g.Post(true, false, QDate(2027, 3, 31), available);
        return {};
    }
};

struct Case {
    const char* document;
    const char* figure;
    std::function<QString()> save;  // the refusal it answers ("" when it said it stored)
    const char* words;              // what it says; empty: stored
};

}  // namespace

TEST_F(DocumentLimitsTest, AFigureNoWindowTakesIsRefusedByTheSaveInWordsAndNothingIsWritten)
{
    using T = DocumentLimitsTest;
    const auto& cash = voucher_tables::Cash;
    const auto& bank = voucher_tables::Bank;
    const auto contra = [](const char* amount) {
        AccTran p(Cn());
        fill(p, amount);
        SaveContraEntry(Cn(), p, true);
        return QString();
    };
    const auto quickJournal = [](const char* amount) {
        AccTran p(Cn());
        fill(p, amount);
        PostJournal(Cn(), p, true);
        return QString();
    };
    const Case cases[] = {
        {"cash voucher", "-5.00", [&] { return voucher(cash, "-5"); }, "Amount is below zero. Nothing was saved."},
        {"cash voucher", "0.005", [&] { return voucher(cash, "0.005"); }, "Amount has more than 2 decimals. Nothing was saved."},
        {"cash voucher", "0.00", [&] { return voucher(cash, "0"); }, "Invalid Amount"},
        {"cash voucher", "above the limit", [&] { return voucher(cash, "900000000000000"); },
         "Amount is above the books' limit of 9,999,99,99,999.99. Nothing was saved."},
        {"bank voucher", "-5.00", [&] { return voucher(bank, "-5"); }, "Amount is below zero. Nothing was saved."},
        {"bank voucher", "0.00", [&] { return voucher(bank, "0"); }, "Invalid Amount"},
        {"contra", "0.005", [&] { return contra("0.005"); }, "Amount has more than 2 decimals. Nothing was saved."},
        {"contra", "0.00", [&] { return contra("0"); }, "Invalid Transaction"},
        {"journal, quick post", "-5", [&] { return quickJournal("-5"); }, "Amount is below zero. Nothing was saved."},
        {"journal", "debit 50 against credit 49", [] { return T::journal("50", "49", nullptr); },
         "The journal does not balance: debit 50.00, credit 49.00. Nothing was saved."},
        {"journal", "debit 50 against credits 30 and 30", [] { return T::journal("50", "30", "30"); },
         "The journal does not balance: debit 50.00, credit 60.00. Nothing was saved."},
        {"journal", "a credit of -5", [] { return T::journal("5", "10", "-5"); },
         "Row 3: Credit is below zero. Nothing was saved."},
        {"journal", "0.005", [] { return T::journal("0.005", "0.005", nullptr); },
         "Row 1: Debit has more than 2 decimals. Nothing was saved."},
        {"journal", "a line of nothing", [] { return T::journal("50", "50", "0"); }, "Invalid Transaction"},
        {"journal", "1e15", [] { return T::journal("1", "1e15", nullptr); },
         "Row 2: the Credit \"1e15\" is not an amount. Nothing was saved."},
        {"journal", "NaN", [] { return T::journal("NaN", "0", nullptr); },
         "Row 1: the Debit \"NaN\" is not an amount. Nothing was saved."},
        {"journal", "inf", [] { return T::journal("10", "10", "inf"); },
         "Row 3: the Credit \"inf\" is not an amount. Nothing was saved."},
        {"journal", "above the limit", [] { return T::journal("10", "5", "900000000000000"); },
         "Row 3: Credit is above the books' limit of 9,999,99,99,999.99. Nothing was saved."},
        {"compound entry", "-5.00", [] { return T::compound("-5", "0"); }, "Row 1: Credit is below zero. Nothing was saved."},
        {"compound entry", "0.00", [] { return T::compound("0", "0"); }, "Invalid Amount"},
        {"compound entry", "both sides", [] { return T::compound("5", "5"); }, "Row 1: Invalid Amount"},
        {"compound entry", "a quantity of -2", [] { return T::compound("5", "0", "-2"); },
         "Row 1: Qty is below zero. Nothing was saved."},
        {"global entry", "0.005", [] { return T::global("0.005"); }, "Amount has more than 2 decimals. Nothing was saved."},
        {"global entry", "0.00", [] { return T::global("0"); }, "Enter the Amount"},
    };
    const QStringList before = written();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.document) + ": " + c.figure);
        QString told;
        try {
            told = c.save();
        } catch (const DbError& e) {
            told = e.text();
        }
        EXPECT_EQ(told, QString::fromLatin1(c.words));
        EXPECT_EQ(written(), before) << "nothing written";
    }
}

// What the refusals leave standing: the same documents with figures a
// window takes are stored.
TEST_F(DocumentLimitsTest, TheSameDocumentsWithFiguresAWindowTakesAreStored)
{
    EXPECT_NO_THROW(voucher(voucher_tables::Cash, "5.25"));
    EXPECT_NO_THROW(journal("50", "20", "30"));
    EXPECT_NO_THROW(compound("0", "5"));
    EXPECT_NO_THROW(global("10"));
    EXPECT_EQ(queryRows(QStringLiteral("SELECT Jt_Amt FROM Jrnl_Trn")), QStringList{"500000"});
}

}  // namespace kovra::test
