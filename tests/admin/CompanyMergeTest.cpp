// Companies merged into a new one made from the ledger source: refusals, the
// ledger check, postings renumbered across companies, all or nothing.

#include "AccTran.h"
#include "AdminTestFixture.h"
#include "ColumnWidths.h"
#include "CompanyAudit.h"
#include "CompanyMerge.h"
#include "DbBackup.h"
#include "JournalEntry.h"
#include "LedgerDayTotals.h"
#include "Schema.h"

#include <atomic>
#include <thread>
#include <utility>

using namespace kovra;

namespace {

class CompanyMergeTest : public test::CompanyAdminTest {
protected:
    void SetUp() override
    {
        CompanyAdminTest::SetUp();
        if (IsSkipped())
            return;
        makeCompany(QStringLiteral("NORTH"));
        makeCompany(QStringLiteral("SOUTH"));
        Connection n(QStringLiteral("north"));
        n.open(settings, QStringLiteral("NORTH"));
        ledger(n, QStringLiteral("13200001"), QStringLiteral("RAVI STORES"));
        ledger(n, QStringLiteral("13200002"), QStringLiteral("ONLY IN NORTH"));  // no posting uses it
        n.exec(QStringLiteral("UPDATE Address_Mst SET Add_Name = 'NORTH BRANCH' WHERE Add_Branch = 1"));
        n.exec(QStringLiteral("UPDATE Ac_Sub SET As_OpBalDr = 5000 WHERE As_Code = '13700001'"));
        post(n, 5, QDate(2025, 5, 1), QStringLiteral("13200001"), QStringLiteral("31100001"), 1000, QStringLiteral("BILL 5"));
        post(n, 9, QDate(2025, 4, 2), QStringLiteral("13700001"), QStringLiteral("13200001"), 400, QVariant());  // no narration row
        Connection s(QStringLiteral("south"));
        s.open(settings, QStringLiteral("SOUTH"));
        ledger(s, QStringLiteral("13200001"), QStringLiteral("RAVI STORES"));
        post(s, 2, QDate(2025, 6, 1), QStringLiteral("13700001"), QStringLiteral("31100001"), 200, QStringLiteral("SOUTH CASH"));
    }

    MergeRequest request(const QString& source = QStringLiteral("NORTH"))
    {
        return {{QStringLiteral("NORTH"), QStringLiteral("SOUTH")}, source, QStringLiteral("both"), QDate(2026, 4, 1),
                QDate(2027, 3, 31)};
    }
};

}  // namespace

TEST_F(CompanyMergeTest, Refusals)
{
    CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Display) VALUES ('LISTEDONLY', 'X', 'N')"));
    const QStringList listed{QStringLiteral("NORTH"), QStringLiteral("SOUTH"), QStringLiteral("LISTEDONLY")};
    struct Case {
        QStringList companies;
        const char* source;
        const char* code;
        QDate from;
        const char* message;
    } cases[] = {
        {{QStringLiteral("NORTH")}, "NORTH", "BOTH", QDate(2026, 4, 1), "Select More than One Company"},
        {{QStringLiteral("NORTH"), QStringLiteral("SOUTH")}, " ", "BOTH", QDate(2026, 4, 1), "Select a Company to Import Ledgers From"},
        // The ledger source box takes any text: only a company of the list is one.
        {{QStringLiteral("NORTH"), QStringLiteral("SOUTH")}, "Company", "BOTH", QDate(2026, 4, 1),
         "The Database Company is the company list, not a company"},
        {{QStringLiteral("NORTH"), QStringLiteral("SOUTH")}, "ghost", "BOTH", QDate(2026, 4, 1),
         "The Company GHOST is not in the company list"},
        {{QStringLiteral("NORTH"), QStringLiteral("SOUTH")}, "a/b", "BOTH", QDate(2026, 4, 1),
         "A company code has letters, digits, \"-\" and \"_\" only"},
        {{QStringLiteral("NORTH"), QStringLiteral("SOUTH")}, "NORTH", " ", QDate(2026, 4, 1), "Enter the New Company Code"},
        {{QStringLiteral("NORTH"), QStringLiteral("SOUTH")}, "NORTH", "south", QDate(2026, 4, 1), "New Company Code Already Exists"},
        {{QStringLiteral("NORTH"), QStringLiteral("SOUTH")}, "NORTH", "ListedOnly", QDate(2026, 4, 1), "New Company Code Already Exists"},
        {{QStringLiteral("NORTH"), QStringLiteral("SOUTH")}, "NORTH", "testco", QDate(2026, 4, 1), "New Company Code Already Exists"},
        {{QStringLiteral("NORTH"), QStringLiteral("SOUTH")}, "NORTH", "new", QDate(2026, 4, 1), "New Company Code Already Exists"},
        {{QStringLiteral("NORTH"), QStringLiteral("SOUTH")}, "NORTH", "a/b", QDate(2026, 4, 1), "A company code has letters, digits, \"-\" and \"_\" only"},
        {{QStringLiteral("NORTH"), QStringLiteral("SOUTH")}, "NORTH", "BOTH", QDate(), "Enter a Valid Date"},
        {{QStringLiteral("NORTH"), QStringLiteral("SOUTH")}, "NORTH", "BOTH", QDate(2026, 4, 1), ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const MergeRequest r{k.companies, QString::fromLatin1(k.source), QString::fromLatin1(k.code), k.from, QDate(2027, 3, 31)};
        EXPECT_EQ(mergeRefusal(listed, r), QString::fromLatin1(k.message));
    }
}

TEST_F(CompanyMergeTest, EveryLedgerAPostingUsesMustBeInTheSource)
{
    // The source lacking a ledger that nothing posts to is no reason to refuse.
    EXPECT_EQ(missingLedger(request()), QString());

    Connection s(QStringLiteral("south"));
    s.open(settings, QStringLiteral("SOUTH"));
    ledger(s, QStringLiteral("41100001"), QStringLiteral("FREIGHT"));
    post(s, 3, QDate(2025, 6, 2), QStringLiteral("41100001"), QStringLiteral("13700001"), 80);
    post(s, 4, QDate(2025, 6, 3), QStringLiteral("13700001"), QStringLiteral("99900001"), 80);  // no ledger anywhere
    EXPECT_EQ(missingLedger(request()), QStringLiteral("The Company NORTH Lacks the Ledger FREIGHT"));
    s.exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_RefNo = 3"));
    EXPECT_EQ(missingLedger(request()), QStringLiteral("The Company NORTH Lacks the Ledger 99900001"));
    // SOUTH as source: NORTH posts to RAVI STORES, which SOUTH has, so only its own stray code is missing.
    EXPECT_EQ(missingLedger(request(QStringLiteral("south"))), QStringLiteral("The Company SOUTH Lacks the Ledger 99900001"));
}

TEST_F(CompanyMergeTest, PostingsNumberedAcrossCompaniesWithTheirNarrations)
{
    // Enough postings in SOUTH to be read in more than one batch, of whole paise as a save stores them.
    {
        Connection s(QStringLiteral("south"));
        s.open(settings, QStringLiteral("SOUTH"));
        s.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 5019) "
                              "INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt) "
                              "SELECT i, NULL, '13700001', '31100001', i * 100 FROM n"));
        s.exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Date = ? WHERE Trn_Date IS NULL"), {QDate(2025, 7, 1)});
    }
    std::vector<int> steps;
    ASSERT_TRUE(MergeCompanies(request(), [&](int p) { steps.push_back(p); })) << prompt().lastText().toStdString();
    EXPECT_EQ(steps, (std::vector<int>{10, 15, 20, 25}));
    EXPECT_TRUE(prompt().messages.empty());

    Connection m(QStringLiteral("merged"));
    m.open(settings, QStringLiteral("BOTH"));
    EXPECT_EQ(rows(m, QStringLiteral("SELECT Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_TrnType, Trs_Narr1, Trs_ChqNo "
                                     "FROM Trn_Mst LEFT JOIN Trn_Sub ON Trs_RefNo = Trn_RefNo WHERE Trn_RefNo <= 3 ORDER BY 1")),
              (QStringList{QStringLiteral("1|2025-05-01|13200001|31100001|1000|RCPM|BILL 5|CHQ5"),
                           QStringLiteral("2|2025-04-02|13700001|13200001|400|RCPM||"),
                           QStringLiteral("3|2025-06-01|13700001|31100001|200|RCPM|SOUTH CASH|CHQ2")}));
    // One narration row per posting, the one without narration included.
    EXPECT_EQ(count(m, QStringLiteral("Trn_Mst")), 5013);
    EXPECT_EQ(count(m, QStringLiteral("Trn_Sub")), 5013);
    EXPECT_EQ(rows(m, QStringLiteral("SELECT MIN(Trn_RefNo), MAX(Trn_RefNo), SUM(Trn_Amt) FROM Trn_Mst WHERE Trn_RefNo > 3")),
              QStringList{QStringLiteral("4|5013|1259764500")});
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT Trn_Amt FROM Trn_Mst WHERE Trn_RefNo = 5013")).toLongLong(), 501900);

    // The ledgers, letterhead and settings of the source, its balances zeroed, the chosen year.
    EXPECT_EQ(rows(m, QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code LIKE '132%' ORDER BY Ac_Code")),
              (QStringList{QStringLiteral("RAVI STORES"), QStringLiteral("ONLY IN NORTH")}));
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT Add_Name FROM Address_Mst WHERE Add_Branch = 1")).toString(), QStringLiteral("NORTH BRANCH"));
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT SUM(As_OpBalDr) FROM Ac_Sub")).toLongLong(), 0);
    EXPECT_EQ(yearOf(QStringLiteral("BOTH")), QStringLiteral("01/04/2026-31/03/2027-01/04/2026"));

    // The selected companies are only read.
    Connection n(QStringLiteral("north"));
    n.open(settings, QStringLiteral("NORTH"));
    EXPECT_EQ(rows(n, QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst ORDER BY 1")), (QStringList{QStringLiteral("5"), QStringLiteral("9")}));

    // Every posting taken has its row in the number table, as one drawn has.
    EXPECT_EQ(count(m, QStringLiteral("Trn_Nos")), 5013);
    for (const QString& found : audit::texts(audit::auditCompany(m)))
        EXPECT_FALSE(found.contains(QStringLiteral("number table"))) << found.toStdString();

    // A voucher saved in the new company takes the next number.
    AccTran t(m);
    t.TrnDate = QDate(2026, 4, 2);
    t.TrnDCode = QStringLiteral("13700001");
    t.TrnCCode = QStringLiteral("31100001");
    t.TrnAmt = Decimal::fromUnits(100000);
    t.SaveRecAndPmt(true);  // answers false whatever happens
    EXPECT_EQ(t.TrnRefNo, 5014);
    EXPECT_EQ(count(m, QStringLiteral("Trn_Mst")), 5014);
}

TEST_F(CompanyMergeTest, ACopyFailingPartWayLeavesNoNewCompany)
{
    {
        // A damaged company: its narrations cannot be read.
        Connection s(QStringLiteral("south"));
        s.open(settings, QStringLiteral("SOUTH"));
        s.exec(QStringLiteral("DROP TABLE Trn_Sub"));
    }
    const QStringList dbs = databases();
    EXPECT_FALSE(MergeCompanies(request()));
    ASSERT_EQ(prompt().messages.size(), 1u);
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Company Merging Failed"))) << prompt().lastText().toStdString();
    EXPECT_EQ(databases(), dbs);
}

// A company stored by an earlier build may hold a narration longer than its
// column (SQLite kept it whole): the refusal names the company, the table and
// the posting's document, and nothing is merged.
TEST_F(CompanyMergeTest, ATextTooLongNamesItsCompanyAndDocument)
{
    if (settings.backend != Backend::SQLite)
        GTEST_SKIP() << "the server never stored a text longer than its column";
    {
        Connection s(QStringLiteral("south"));
        s.open(settings, QStringLiteral("SOUTH"));
        // Written as SQL, past the program's own check, as an earlier build stored it.
        s.exec(QStringLiteral("UPDATE Trn_Mst SET Trn_VchNo = '17' WHERE Trn_RefNo = 2"));
        s.exec(QStringLiteral("UPDATE Trn_Sub SET Trs_Narr1 = replace(hex(zeroblob(150)), '0', 'N') WHERE Trs_RefNo = 2"));
    }
    const QStringList dbs = databases();
    EXPECT_FALSE(MergeCompanies(request()));
    EXPECT_EQ(prompt().texts(),
              QStringList{QStringLiteral("Company Merging Failed:\nThe Company SOUTH holds a text too long for Trn_Sub in the "
                                         "posting 2 of 01/06/2025 (voucher 17, RCPM); shorten it in that company and "
                                         "merge again.\n")
                          + columns::invalidDataText() + QStringLiteral("\nNarration holds at most 255 characters.")});
    EXPECT_EQ(databases(), dbs);
}

// A posting past its column's decimals (12.3457, which the books showed as
// 12.34) is taken as a restore takes it: from a company of this release,
// whose saves never store it, refused by name with nothing made; from one
// of the release before, cut as the step up to this release cuts it.
TEST_F(CompanyMergeTest, APostingPastItsDecimalsIsTakenAsARestoreTakesIt)
{
    const struct {
        const char* what;
        int version;
        const char* refusal;  // empty: merged
    } cases[] = {
        {"a company of this release", schema::Version,
         "Company Merging Failed:\nThe Company SOUTH holds a value no save stores: in the table trn_mst, the row of "
         "Trn_RefNo 2, the column Trn_Amt holds \"12.3457\", which has more than 2 decimals; mend it in that company "
         "and merge again."},
        {"a company of the release before", schema::FiguresKeptToPlaces - 1, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        {
            Connection s(QStringLiteral("south"));
            s.open(settings, QStringLiteral("SOUTH"));
            s.exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Amt = 123457 WHERE Trn_RefNo = 2"));
            s.exec(QStringLiteral("UPDATE Schema_Info SET Si_Version = ?"), {k.version});
        }
        prompt().messages.clear();
        const QStringList dbs = databases();
        const bool merged = MergeCompanies(request());
        if (*k.refusal) {
            EXPECT_FALSE(merged);
            // A server names the row's columns in lower case.
            EXPECT_EQ(prompt().texts().join(u'|').toLower(), QString::fromUtf8(k.refusal).toLower());
            EXPECT_EQ(databases(), dbs);
            continue;
        }
        ASSERT_TRUE(merged) << prompt().lastText().toStdString();
        Connection m(QStringLiteral("merged"));
        m.open(settings, QStringLiteral("BOTH"));
        EXPECT_EQ(rows(m, QStringLiteral("SELECT Trn_Amt FROM Trn_Mst ORDER BY Trn_RefNo")),
                  (QStringList{QStringLiteral("1000"), QStringLiteral("400"), QStringLiteral("123400")}));
        EXPECT_FALSE(daytotals::check(m).has_value()) << "the ledgers' totals follow the postings cut";
    }
}

// The new company numbers its own documents from 1 and deletes a document's
// old postings by kind and number on every save: copied postings must carry
// numbers none of its documents can have, one number per source document.
TEST_F(CompanyMergeTest, CopiedPostingsKeepApartFromTheNewCompanysDocuments)
{
    const struct {
        const char* company;
        int refNo;
        const char* kind;
        QVariant number;
    } postings[] = {
        {"NORTH", 20, "RCPM", 1}, {"NORTH", 21, "RCPM", 1},  // one cash voucher, two postings
        {"NORTH", 22, "JRNL", 3}, {"NORTH", 23, "SLS", 1},   {"NORTH", 24, "SLS", 2},
        {"NORTH", 25, "RCPM", 0},                            // a posting of no document
        {"SOUTH", 20, "JRNL", 3}, {"SOUTH", 21, "RCPM", 1},  {"SOUTH", 22, "SLS", 1},
    };
    for (const auto& p : postings) {
        Connection c(QStringLiteral("fill"));
        c.open(settings, QString::fromLatin1(p.company));
        // 0.01: a company is made from the ledger source's backup, which holds
        // only what the program's saves store.
        post(c, p.refNo, QDate(2025, 7, 1), QStringLiteral("13700001"), QStringLiteral("31100001"), 100);
        c.exec(QStringLiteral("UPDATE Trn_Mst SET Trn_TrnType = ?, Trn_TrnNo = ? WHERE Trn_RefNo = ?"),
               {QString::fromLatin1(p.kind), p.number, p.refNo});
    }
    ASSERT_TRUE(MergeCompanies(request())) << prompt().lastText().toStdString();

    Connection m(QStringLiteral("merged"));
    m.open(settings, QStringLiteral("BOTH"));
    const QString copied = QStringLiteral("SELECT Trn_RefNo, Trn_TrnType, Trn_TrnNo FROM Trn_Mst ORDER BY Trn_RefNo");
    // NORTH's 5 and 9 and SOUTH's 2 carry no number and keep none.
    const QStringList expected{
        QStringLiteral("1|RCPM|"),     QStringLiteral("2|RCPM|"),      QStringLiteral("3|RCPM|-1"), QStringLiteral("4|RCPM|-1"),
        QStringLiteral("5|JRNL|-1"),   QStringLiteral("6|SLS|-1"),     QStringLiteral("7|SLS|-2"),  QStringLiteral("8|RCPM|0"),
        QStringLiteral("9|RCPM|"),     QStringLiteral("10|JRNL|-2"),   QStringLiteral("11|RCPM|-2"), QStringLiteral("12|SLS|-3"),
    };
    EXPECT_EQ(rows(m, copied), expected);

    // The new company's own cash voucher 1, journal 3 and bill 1 saved and deleted.
    AccTran t(m);
    t.TrnDate = QDate(2026, 4, 2);
    t.TrnDCode = QStringLiteral("13700001");
    t.TrnCCode = QStringLiteral("31100001");
    t.TrnAmt = Decimal::fromUnits(100000);
    t.TrnTrnNo = 1;
    t.SaveRecAndPmt(true);
    ASSERT_EQ(count(m, QStringLiteral("Trn_Mst")), 13);
    for (const auto& [kind, number] : {std::pair{"RCPM", 1}, {"JRNL", 3}, {"SLS", 1}, {"SLS", 2}})
        AccTran(m).DelTrans(number, QString::fromLatin1(kind));
    EXPECT_EQ(rows(m, copied), expected);
}

// Another workstation saves NORTH's journals again and again (Modify, each
// save alternately with the figures it had and with others) from the
// moment the merge starts reading to its end, while it reads NORTH's
// postings in batches: the merged company holds each journal once, whole, as it stood
// at one moment (no journal twice, none short of a line), because the
// merge reads each company in one snapshot. Each save of a journal gives
// its postings new numbers, after every other posting: read in batches
// without one moment, a journal saved between two batches came in twice.
TEST_F(CompanyMergeTest, JournalsSavedAgainElsewhereDuringTheMergeComeInOnce)
{
    constexpr int journals = 20;
    // One journal: cash paid out against purchase and the party, 100 + 50
    // (as saved first) or 200 + 100.
    const auto journal = [](bool changed) {
        JournalToSave j;
        j.date = QDate(2025, 6, 15);
        const QStringList rows{changed ? "51100001:200:" : "51100001:100:", changed ? "13200001:100:" : "13200001:50:",
                               changed ? "13700001::300" : "13700001::150"};
        int r = 1;
        for (const QString& row : rows) {
            const QStringList parts = row.split(u':');
            j.lines[r++] = {parts[0], parts[1], parts[2], parts[0]};
        }
        j.lone = *FindLone(j.lines, CalcDrCr(j.lines, 0).loneRow);
        j.details = {QStringLiteral("PAID OUT"), {}, {}, {}, {}, {}, {}, Decimal(1)};
        return j;
    };
    {
        Connection n(QStringLiteral("north"));
        n.open(settings, QStringLiteral("NORTH"));
        n.exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (1, 'HEAD OFFICE', '')"));
        for (int i = 1; i <= journals; ++i)
            ASSERT_EQ(SaveJournalEntry(n, journal(false), 0), i);
        // Enough postings after the journals' to be read in three batches.
        test::companyLeftBroken("postings written as bare rows, to be read by the merge in batches");
        n.exec(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM k WHERE i < 11999) "
                              "INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_TrnType, Trn_BrCd) "
                              "SELECT i, NULL, '13700001', '31100001', 10000, 'RCPM', '1' FROM k"));
        n.exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Date = ? WHERE Trn_Date IS NULL"), {QDate(2025, 7, 1)});
        backup::setNumberTables(n);
    }

    std::atomic<bool> opened{false}, go{false}, mergeEnded{false};
    QString failed;
    std::thread otherWorkstation;
    int step = 0;
    const bool merged = MergeCompanies(request(), [&](int) {
        if (++step == 1) {
            // The merge's first step holds NORTH (a session already in it
            // would stop the merge); this one comes in after it looked.
            otherWorkstation = std::thread([&] {
                try {
                    Connection c(QStringLiteral("workstation2"));
                    c.open(settings, QStringLiteral("NORTH"));
                    opened = true;
                    while (!go)
                        std::this_thread::yield();
                    // The saves start as the merge starts reading, so that
                    // the journals are first read where they were saved
                    // first; one at least, whenever the merge ends.
                    int k = 0;
                    do {
                        SaveJournalEntry(c, journal(k % 2 == 0), k % journals + 1);
                        ++k;
                    } while (!mergeEnded);
                } catch (const DbError& e) {
                    failed = e.text();
                }
                opened = true;
            });
            while (!opened)
                std::this_thread::yield();
        } else {
            go = true;  // the merged company is made; the postings are read next
        }
    });
    go = true;
    mergeEnded = true;
    if (otherWorkstation.joinable())
        otherWorkstation.join();
    ASSERT_TRUE(merged) << prompt().lastText().toStdString();
    EXPECT_EQ(failed, QString());

    Connection m(QStringLiteral("merged"));
    m.open(settings, QStringLiteral("BOTH"));
    // Each journal once: its two postings, with the figures of one of its saves.
    QStringList each;
    QSqlQuery q = m.exec(QStringLiteral("SELECT Trn_TrnNo, COUNT(*), CAST(SUM(Trn_Amt) AS BIGINT) FROM Trn_Mst WHERE Trn_TrnType = 'JRNL' "
                                        "GROUP BY Trn_TrnNo ORDER BY Trn_TrnNo DESC"));
    while (q.next()) {
        const QString sum = Decimal::fromDb(q.value(2)).toString();
        each << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(),
                                               sum == u"300" || sum == u"150" ? QStringLiteral("as saved") : sum);
    }
    QStringList expected;
    for (int i = 1; i <= journals; ++i)
        expected << QStringLiteral("-%1|2|as saved").arg(i);
    EXPECT_EQ(each, expected);
    EXPECT_EQ(count(m, QStringLiteral("Trn_Mst")), 11000 + 2 * journals + 3);
    EXPECT_FALSE(daytotals::check(m).has_value());
}
