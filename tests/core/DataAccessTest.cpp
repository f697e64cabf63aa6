#include "CompanyLeftBroken.h"
#include "DataAccess.h"
#include "LongRead.h"
#include "SaveToken.h"
#include "Schema.h"
#include "TestSupport.h"

#include <QSqlQuery>
#include <limits>
#include <thread>

using namespace kovra;

namespace {

class DataAccess : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        Cn().execScript(QStringLiteral(
            "CREATE TABLE Doc_Test (Dt_No INTEGER NOT NULL PRIMARY KEY, Dt_Code VARCHAR(60), Dt_Text VARCHAR(100), Dt_Amt BIGINT);\n"
            "CREATE TABLE IF NOT EXISTS Trn_Sub (Trs_Refno INTEGER, Trs_Narr1 VARCHAR(100));\n"));
    }
};

}  // namespace

TEST_F(DataAccess, GetNextNoOverEmptyAndFilledTables)
{
    const QString q = QStringLiteral("SELECT MAX(Dt_No) FROM Doc_Test");
    EXPECT_EQ(GetNextNo(q), 1);
    Cn().exec(QStringLiteral("INSERT INTO Doc_Test (Dt_No) VALUES (57)"));
    EXPECT_EQ(GetNextNo(q), 58);
    EXPECT_EQ(GetNextNo(QStringLiteral("SELECT Dt_No FROM Doc_Test WHERE Dt_No < 0")), 0);  // no row at all
}

TEST_F(DataAccess, TextRoundTripsUnchanged)
{
    const QStringList texts{QStringLiteral("O'Brien's \"shop\""), QStringLiteral("100% pure_; DROP TABLE Doc_Test; --"),
                            QStringLiteral("शर्मा ट्रेडर्स"), QStringLiteral("Ärzte & Söhne")};
    int no = 0;
    for (const QString& t : texts)
        Cn().exec(QStringLiteral("INSERT INTO Doc_Test (Dt_No, Dt_Code, Dt_Text) VALUES (?, ?, ?)"), {++no, t, t});
    no = 0;
    for (const QString& t : texts) {
        ++no;
        EXPECT_EQ(GetFieldValue(QStringLiteral("Dt_No"), no, QStringLiteral("Doc_Test"), QStringLiteral("Dt_Text")).toString(), t);
        EXPECT_EQ(GetFieldValue(QStringLiteral("Dt_Code"), t, QStringLiteral("Doc_Test"), QStringLiteral("Dt_No")).toInt(), no);
    }
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT Dt_Text FROM Doc_Test WHERE Dt_Text LIKE ? ORDER BY Dt_No"), {QStringLiteral("100%")}));
    EXPECT_EQ(Rs.recordCount(), 1);
    EXPECT_EQ(Rs.text(QStringLiteral("dt_text")), texts[1]);
}

TEST_F(DataAccess, GetFieldValueAnswersEmptyOnAnyFailure)
{
    Cn().exec(QStringLiteral("INSERT INTO Doc_Test (Dt_No, Dt_Code, Dt_Text) VALUES (123, '00123', ' x ')"));
    struct Case { const char* key; QVariant value; const char* table; const char* field; QString expected; } cases[] = {
        {"Dt_No", QStringLiteral("00123"), "Doc_Test", "Dt_Text", QStringLiteral("x")},  // numeric text -> 123, value trimmed
        {"Dt_No", 999, "Doc_Test", "Dt_Text", QString()},                                 // no row
        {"Dt_No", 123, "No_Such_Table", "Dt_Text", QString()},                            // bad table
        {"Dt_No", 123, "Doc_Test", "No_Such_Column", QString()},                          // bad column
        {"Dt_No", 123, "Doc_Test; DROP TABLE Doc_Test", "Dt_Text", QString()},           // not an identifier
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFieldValue(QString::fromLatin1(c.key), c.value, QString::fromLatin1(c.table), QString::fromLatin1(c.field)).toString(),
                  c.expected) << c.key << " " << c.table << " " << c.field;
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Doc_Test")).toInt(), 1);
}

TEST_F(DataAccess, AccountCodesKeepTheirZeros)
{
    Cn().execScript(QStringLiteral("CREATE TABLE IF NOT EXISTS Ac_Test (Ac_Code VARCHAR(8), Ac_Name VARCHAR(40));\n"));
    Cn().exec(QStringLiteral("INSERT INTO Ac_Test VALUES ('01300001', 'CASH')"));
    EXPECT_EQ(GetFieldValue(QStringLiteral(" ac_code "), QStringLiteral("01300001"), QStringLiteral("Ac_Test"), QStringLiteral("Ac_Name")).toString(),
              QStringLiteral("CASH"));
}

TEST_F(DataAccess, OpenRsAndNarrationSuffix)
{
    EXPECT_FALSE(OpenRs(QStringLiteral("SELECT Dt_No FROM Doc_Test")));
    EXPECT_FALSE(Rs.isOpen());
    Cn().exec(QStringLiteral("INSERT INTO Doc_Test (Dt_No, Dt_Amt) VALUES (1, ?)"), {QVariant::fromValue(*Decimal::parse(QStringLiteral("2500.75")))});
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT Dt_No, Dt_Amt FROM Doc_Test")));
    EXPECT_EQ(Rs.amount(QStringLiteral("Dt_Amt")), *Decimal::parse(QStringLiteral("2500.75")));
    EXPECT_FALSE(OpenRs(QStringLiteral("SELECT Dt_No FROM Doc_Test WHERE Dt_No = 2")));  // closes the open set first
    EXPECT_FALSE(Rs.isOpen());

    test::companyLeftBroken("a narration is stored alone, without its posting, for the narration reader");
    Cn().exec(QStringLiteral("INSERT INTO Trn_Sub (Trs_Refno, Trs_Narr1) VALUES (17, ' Paid\r\ncash ')"));
    QString narration;
    EXPECT_EQ(GetNarrationSuffix(17, narration), QStringLiteral("(Paidcash)"));
    EXPECT_EQ(narration, QStringLiteral("Paid\r\ncash"));
    QString given = QStringLiteral("Paid\r\ncash");
    EXPECT_EQ(GetNarrationSuffix(0, given), QStringLiteral("(Paidcash)"));
    QString empty;
    EXPECT_EQ(GetNarrationSuffix(0, empty), QString());
}

TEST(DataValues, NullToStrAndValD)
{
    EXPECT_EQ(NullToStr(QStringLiteral(" abc ")).toString(), QStringLiteral("abc"));
    EXPECT_EQ(NullToStr(QStringLiteral(" 12 ")).toString(), QStringLiteral(" 12 "));
    EXPECT_FALSE(NullToStr(QVariant()).isValid());
    EXPECT_EQ(NullToStr(QVariant()).toString(), QString());
    EXPECT_EQ(NullToStr(42).toInt(), 42);

    struct Case { QVariant in; const char* out; } cases[] = {
        {QStringLiteral("12abc"), "12"}, {QString(), "0"}, {QVariant(), "0"}, {QStringLiteral("2,345.50"), "2345.5"},
        {QStringLiteral("-7.25"), "-7.25"}, {QStringLiteral("abc"), "0"}, {15, "15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValD(c.in).toString(), QString::fromLatin1(c.out)) << c.in.toString().toStdString();
    EXPECT_EQ(SqlSubtract(*Decimal::parse(QStringLiteral("0.3")), *Decimal::parse(QStringLiteral("0.1"))).toString(), QStringLiteral("0.2"));
    EXPECT_EQ(SqlSubtract(Decimal(5), Decimal(-3)), Decimal(8));
    EXPECT_EQ(SqlAdd(*Decimal::parse(QStringLiteral("2500.75")), Decimal(300)).toString(), QStringLiteral("2800.75"));
}

TEST_F(DataAccess, WorkstationsDrawingNumbersAtOnceNeverShareOne)
{
    constexpr int Workers = 4, PerWorker = 25;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int w = 0; w < Workers; ++w) {
        threads.emplace_back([&, w] {
            try {
                Connection c(QStringLiteral("ws%1").arg(w));
                c.open(settings, company);
                for (int i = 0; i < PerWorker; ++i) {
                    WriteTransaction tx(c);
                    qint64 no = GetNextNo(c, QStringLiteral("SELECT MAX(Dt_No) FROM Doc_Test"));
                    c.exec(QStringLiteral("INSERT INTO Doc_Test (Dt_No, Dt_Code) VALUES (?, ?)"),
                           {QVariant::fromValue<qlonglong>(no), QStringLiteral("W%1").arg(w)});
                    tx.commit();
                }
            } catch (const std::exception& e) {
                ++failures;
                ADD_FAILURE() << e.what();
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Doc_Test")).toInt(), Workers * PerWorker);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT MAX(Dt_No) FROM Doc_Test")).toInt(), Workers * PerWorker);
}

TEST_F(DataAccess, FailedStepRollsBackTheWholeSave)
{
    try {
        WriteTransaction outer(Cn());
        Cn().exec(QStringLiteral("INSERT INTO Doc_Test (Dt_No) VALUES (1)"));
        {
            WriteTransaction inner(Cn());
            Cn().exec(QStringLiteral("INSERT INTO Doc_Test (Dt_No) VALUES (2)"));
            // inner ends without commit: a failed step
        }
        EXPECT_THROW(outer.commit(), DbError);
    } catch (const DbError&) {
    }
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Doc_Test")).toInt(), 0);
    EXPECT_FALSE(Cn().inTransaction());
}

// On SQLite a save waits for another workstation's write for the wait set,
// then says so in the program's words, not the library's and the statement.
TEST_F(DataAccess, ASaveThatWaitedTooLongForTheWriteLockSaysSoInPlainWords)
{
    // On SQLite the whole file is one writer's; on a server the row another
    // session holds (a workstation whose line went silent in the middle of
    // its save). Either way the wait ends before the program's answer wait
    // would, in words that blame the other workstation, not the server, and
    // the connection stays open for the next try.
    ConnectionSettings s = Cn().settings();
    s.answerWait = 2;
    Cn().exec(QStringLiteral("INSERT INTO Doc_Test (Dt_No) VALUES (1)"));
    Connection other(QStringLiteral("other"));
    other.open(s, company);
    const bool server = other.backend() == Backend::PostgreSQL;
    const QVariant session = server ? other.scalar(QStringLiteral("SELECT pg_backend_pid()")) : QVariant();
    WriteTransaction holding(Cn());
    Cn().exec(QStringLiteral("UPDATE Doc_Test SET Dt_Code = 'A' WHERE Dt_No = 1"));
    try {
        WriteTransaction tx(other);
        other.exec(QStringLiteral("UPDATE Doc_Test SET Dt_Code = 'B' WHERE Dt_No = 1"));
        tx.commit();
        ADD_FAILURE() << "saved beside another write";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text(), u"Another workstation kept the company's data busy for too long, so nothing of this was "
                            u"saved. Try again in a moment.");
    }
    if (server)
        EXPECT_EQ(other.scalar(QStringLiteral("SELECT pg_backend_pid()")), session)
            << "the connection was closed as if the server had not answered";
    holding.commit();
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT Dt_Code FROM Doc_Test WHERE Dt_No = 1")).toString(), u"A");
}

TEST_F(DataAccess, AnErrorAtALaterRowIsRaisedNotTakenForTheEnd)
{
    // Group 1 sums fine; group 2's sum overflows, which SQLite finds only
    // when it steps to that group and PostgreSQL when it runs the statement.
    const qlonglong big = std::numeric_limits<qlonglong>::max() / 2 + 1;
    const QString insert = QStringLiteral("INSERT INTO Doc_Test (Dt_No, Dt_Code, Dt_Amt) VALUES (?, ?, ?)");
    Cn().exec(insert, {1, QStringLiteral("A"), 5});
    Cn().exec(insert, {2, QStringLiteral("B"), big});
    Cn().exec(insert, {3, QStringLiteral("B"), big});
    const QString sql =
        QStringLiteral("SELECT Dt_Code, CAST(SUM(Dt_Amt) AS BIGINT) FROM Doc_Test GROUP BY Dt_Code ORDER BY Dt_Code");
    for (const bool whole : {false, true}) {
        EXPECT_THROW(
            {
                QSqlQuery q = whole ? longRead(Cn(), sql) : Cn().exec(sql);
                while (q.next()) {
                }
            },
            DbError)
            << (whole ? "longRead" : "exec");
    }
    // The rows of a sound statement still come one by one and end quietly.
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT Dt_No FROM Doc_Test ORDER BY Dt_No"));
    QList<int> seen;
    while (q.next())
        seen << q.value(0).toInt();
    EXPECT_EQ(seen, QList<int>({1, 2, 3}));
}

// A map of the file and a large page cache put every page a read touches
// into the program's memory: an opened company and its short reads go
// without them; a long read takes both for the rest of the connection.
TEST_F(DataAccess, OnlyLongWorkMapsTheFileAndTakesTheLargeCache)
{
    if (Cn().backend() != Backend::SQLite)
        GTEST_SKIP() << "PostgreSQL keeps its pages in the server";
    const auto mapAndCache = [] {
        return std::pair{Cn().scalar(QStringLiteral("PRAGMA mmap_size")).toLongLong(),
                         Cn().scalar(QStringLiteral("PRAGMA cache_size")).toLongLong()};
    };
    const QString select = QStringLiteral("SELECT Dt_No FROM Doc_Test");
    Cn().exec(select);
    const auto opened = mapAndCache();
    EXPECT_EQ(opened.first, 0);
    EXPECT_NE(opened.second, -65536);
    for (int i = 0; i < 2; ++i) {  // asked again, nothing changes
        QSqlQuery q = longRead(Cn(), select);
        while (q.next()) {
        }
        EXPECT_EQ(mapAndCache(), std::pair(1073741824LL, -65536LL));
    }
}

// PostgreSQL's session settings come with the connection request, with no
// statement sent for them; a connection opened again keeps them.
TEST_F(DataAccess, PostgresSessionsHaveTheirSettingsFromTheStart)
{
    if (Cn().backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no server session";
    for (int opening = 0; opening < 2; ++opening) {
        if (opening == 1)
            Cn().open(Cn().settings(), Cn().database());
        EXPECT_EQ(Cn().scalar(QStringLiteral("SHOW jit")).toString(), u"off");
        EXPECT_EQ(Cn().scalar(QStringLiteral("SHOW work_mem")).toString(), u"32MB");
        EXPECT_EQ(Cn().scalar(QStringLiteral("SHOW client_min_messages")).toString(), u"warning");
        EXPECT_EQ(Cn().scalar(QStringLiteral("SHOW idle_in_transaction_session_timeout")).toString(), u"1min");
    }
}

TEST_F(DataAccess, SchemaIsRecordedAndReappliesCleanly)
{
    EXPECT_EQ(schema::recordedVersion(Cn()), schema::Version);
    schema::apply(Cn(), schema::Kind::CompanyBooks);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Schema_Info")).toInt(), 1);
}

// Save tokens go at a login once no answer can be owed for them any more (a
// week after their save); younger ones stay, so a save whose reply was lost
// is still answered from its token.
TEST_F(DataAccess, SaveTokensOlderThanAWeekArePruned)
{
    const QDateTime now(QDate(2026, 6, 15), QTime(10, 0));
    const struct {
        const char* token;
        QDateTime stored;
    } rows[] = {{"eight days", now.addDays(-8)},
                {"a week and a minute", now.addDays(-7).addSecs(-60)},
                {"six days", now.addDays(-6)},
                {"today", now}};
    for (const auto& r : rows)
        Cn().exec(QStringLiteral("INSERT INTO Save_Token (St_Token, St_What, St_Host, St_Time) VALUES (?, 'Voucher 1', 'WS1', ?)"),
                  {QString::fromLatin1(r.token), dbDateTime(r.stored)});
    pruneSaveTokens(Cn(), now);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_Token FROM Save_Token ORDER BY St_Time")),
              (QStringList{u"six days"_qs, u"today"_qs}));
}
