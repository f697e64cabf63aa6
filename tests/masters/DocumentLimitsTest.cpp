// Every document's figures refused by the save itself, whoever calls it (a
// window refuses them as they are typed; another workstation's program, a
// tool or a caller of the engine reaches the save all the same): an amount
// of nothing, below zero, past the paisa or above the books' limit; a
// journal whose debits and credits differ, or whose cell holds no amount
// ("1e15", "NaN", "inf" are not read by their leading digits). Refused
// whole in words, nothing written. A store note stored only of lines
// each with its item, a rate to the paisa and a quantity, its amounts and
// total the ones they give; an item only with the rates, percents and
// stocks its boxes take.

#include "CeBp.h"
#include "FigureCap.h"
#include "GblTrn.h"
#include "ItemMaster.h"
#include "JournalEntry.h"
#include "JrnlTrn.h"
#include "PostingFixture.h"
#include "StockNote.h"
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
                              "Gbl_Trn", "Iss_Trn", "Iss_Sub", "Rec_Trn", "Rec_Sub", "Itm_Mst"})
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
        // The items the notes name, SUGAR at 25.00.
        Cn().exec(QStringLiteral("INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (1, 'ALL ITEMS')"));
        Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_Rate, Itm_PrhRate, Itm_CatCd) "
                                 "VALUES (1, '1', 'SUGAR', 250000, 200000, 1), (2, '2', 'TEA', 1000000, 900000, 1)"));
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
    // A store note (an issue, or with `issue` false a return) of SUGAR at
    // `rate` x `qty`, its amount `amount` (what they give when null), and
    // TEA 10.00 x 1 when `tea`; its total `total` (the lines' when null).
    // With `noLines` a note of no lines.
    static QString note(bool issue, const char* rate, const char* qty, const char* amount = nullptr,
                        const char* total = nullptr, bool tea = false, bool noLines = false)
    {
        Issue i;
        Rec r;
        StockNote& n = issue ? static_cast<StockNote&>(i) : static_cast<StockNote&>(r);
        static int numbered = 0;
        n.no = ++numbered;  // a number no other note holds
        n.date = kDay;
        n.fs = QStringLiteral("F");
        std::vector<StockNoteLine> lines;
        const auto line = [&lines](int itCd, const char* name, const char* rate, const char* qty, const char* amount) {
            StockNoteLine l;
            l.slNo = int(lines.size()) + 1;
            l.itCd = itCd;
            l.name = QString::fromLatin1(name);
            l.rate = dec(rate);
            l.qty = dec(qty);
            l.total = amount ? dec(amount) : NoteLineAmount(l.rate, l.qty).value_or(Decimal());
            lines.push_back(l);
        };
        if (!noLines) {
            line(1, "SUGAR", rate, qty, amount);
            if (tea)
                line(2, "TEA", "10", "1", nullptr);
        }
        for (const StockNoteLine& l : lines)
            n.total += l.total;
        if (total)
            n.total = dec(total);
        return SaveStockNote(Cn(), n, lines, NoteNumber::Typed);
    }
    // An item of `figure` in the item master's field `field`, the rest as
    // its window leaves a new item; its refusal.
    static QString item(Decimal ItemMaster::*field, const char* figure)
    {
        static int made = 0;
        ItemMaster i;
        i.ItmName = QStringLiteral("SALT %1").arg(++made);
        i.*field = dec(figure);
        i.SaveItm(false);
        return i.refusal();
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
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (const bool issue : {true, false}) {
        const char* doc = issue ? "issue note" : "return note";
        const auto n = [issue](const char* rate, const char* qty, const char* amount = nullptr, const char* total = nullptr,
                               bool tea = false, bool noLines = false) {
            return [=] { return T::note(issue, rate, qty, amount, total, tea, noLines); };
        };
        const Case notes[] = {
            {doc, "a quantity of -2", n("25", "-2"), "Line 1 (SUGAR): the quantity is below zero. Nothing was saved."},
            {doc, "a quantity of nothing", n("25", "0"), "Line 1 (SUGAR) has no quantity. Nothing was saved."},
            {doc, "a quantity of four decimals", n("25", "1.0005"),
             "Line 1 (SUGAR): the quantity has more than 3 decimals. Nothing was saved."},
            {doc, "a rate of 10.005", n("10.005", "2"), "Line 1 (SUGAR): the rate has more than 2 decimals. Nothing was saved."},
            {doc, "a rate of 0", n("0", "2"), "Line 1 (SUGAR) has no rate. Nothing was saved."},
            {doc, "a rate of -10", n("-10", "2"), "Line 1 (SUGAR): the rate is below zero. Nothing was saved."},
            {doc, "a rate above the limit", n("900000000000000", "1"),
             "Line 1 (SUGAR): the rate is above the books' limit of 9,999,99,99,999.99. Nothing was saved."},
            {doc, "an amount above the limit", n("90000000000", "1000"),
             "Line 1 (SUGAR): the amount is above the books' limit of 9,999,99,99,999.99. Nothing was saved."},
            {doc, "no lines", n("25", "1", nullptr, nullptr, false, true), NoteWithoutLines},
            {doc, "an amount other than rate x quantity", n("10", "2", "5", "5"),
             "Line 1 (SUGAR): the amount 5.00 is not its rate times its quantity, 20.00. Nothing was saved."},
            {doc, "a total of 999.00 beside lines of 30.00", n("10", "2", nullptr, "999", true),
             "The Total Amount 999.00 is not the sum of its lines, 30.00. Nothing was saved."},
        };
        all.insert(all.end(), std::begin(notes), std::end(notes));
    }
    const auto item = [](Decimal ItemMaster::*field, const char* figure) { return [=] { return T::item(field, figure); }; };
    const Case items[] = {
        {"item", "a sale rate of -10", item(&ItemMaster::ItmRate, "-10"), "SALE RATE is below zero. Nothing was saved."},
        {"item", "a sale rate of 10.005", item(&ItemMaster::ItmRate, "10.005"),
         "SALE RATE has more than 2 decimals. Nothing was saved."},
        {"item", "a sale rate above the limit", item(&ItemMaster::ItmRate, "900000000000000"),
         "SALE RATE is above the books' limit of 9,999,99,99,999.99. Nothing was saved."},
        {"item", "a purchase rate of -10", item(&ItemMaster::ItmPrhRate, "-10"), "PRH.RATE is below zero. Nothing was saved."},
        {"item", "a purchase rate of 10.005", item(&ItemMaster::ItmPrhRate, "10.005"),
         "PRH.RATE has more than 2 decimals. Nothing was saved."},
        {"item", "a tax of 100.01", item(&ItemMaster::ItmTax, "100.01"), "TAX % is above 100. Nothing was saved."},
        {"item", "a sales discount of -0.01", item(&ItemMaster::ItmSlsDis, "-0.01"),
         "DISC.SALE % is below zero. Nothing was saved."},
        {"item", "an opening stock of four decimals", item(&ItemMaster::ItmOpStk, "1.0005"),
         "OPENING STOCK has more than 3 decimals. Nothing was saved."},
        {"item", "a current stock above the limit", item(&ItemMaster::ItmCuStk, "-900000000000000"),
         "CURUENT STOCK is above the books' limit of 9,999,99,99,999.99. Nothing was saved."},
    };
    all.insert(all.end(), std::begin(items), std::end(items));
    const QStringList before = written();
    for (const Case& c : all) {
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
    EXPECT_EQ(note(true, "10.25", "2.125", nullptr, nullptr, true), QString());
    EXPECT_EQ(note(false, "25", "0.001"), QString());
    EXPECT_EQ(queryRows(QStringLiteral("SELECT Ist_Total FROM Iss_Trn UNION ALL SELECT Ret_Total FROM Rec_Trn")),
              (QStringList{"317800", "200"}));
    EXPECT_EQ(item(&ItemMaster::ItmRate, "10.25"), QString());
    EXPECT_EQ(item(&ItemMaster::ItmCuStk, "-4.125"), QString());  // a stock may be below zero
}

}  // namespace kovra::test
