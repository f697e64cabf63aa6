// A company split at a date into two copies, each finished at its first login.

#include "AdminTestFixture.h"
#include "AccTran.h"
#include "CompanyAudit.h"
#include "DbAdmin.h"
#include "PaySlip.h"
#include "PurchaseBill.h"
#include "CompanyList.h"
#include "CompanySplit.h"
#include "SplitFinishing.h"

#include <QDir>
#include <QThread>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <tuple>

using namespace kovra;

namespace {

class CompanySplitTest : public test::CompanyAdminTest {
protected:
    void SetUp() override
    {
        CompanyAdminTest::SetUp();
        if (IsSkipped())
            return;
        makeCompany(QStringLiteral("ACME"));
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        ledger(c, QStringLiteral("13200001"), QStringLiteral("PARTY"));
        c.exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_Branch, As_OpBalDr, As_OpBalCr) VALUES ('13200001', 1, 1000, 0)"));
        post(c, 1, QDate(2025, 4, 10), QStringLiteral("13200001"), QStringLiteral("31100001"), 500);
        post(c, 2, QDate(2025, 9, 30), QStringLiteral("13200001"), QStringLiteral("31100001"), 700);
        post(c, 3, QDate(2025, 10, 1), QStringLiteral("13700001"), QStringLiteral("13200001"), 300);
        post(c, 4, QDate(2026, 3, 31), QStringLiteral("13200001"), QStringLiteral("31100001"), 100);
        c.exec(QStringLiteral("INSERT INTO Address_Mst (Add_Branch, Add_Name, Add_Ph2) VALUES (999999, 'RESERVED', 'KEEP')"));
        SyncCompanyList();
    }

    SplitRequest request(const QString& first = QStringLiteral("acme25"), const QString& second = QStringLiteral("acme26"))
    {
        return {QStringLiteral("ACME"), QDate(2025, 4, 1), QDate(2026, 3, 31), QDate(2025, 9, 30), QDate(2025, 10, 1),
                first, second};
    }
};

}  // namespace

TEST(CompanySplitProposal, TheDayAfterOnlyInsideTheYear)
{
    const QDate from(2025, 4, 1), to(2026, 3, 31);
    struct Case {
        QDate upTo, expected;
    } cases[] = {
        {QDate(2025, 9, 30), QDate(2025, 10, 1)},
        {QDate(2025, 4, 2), QDate(2025, 4, 3)},
        {QDate(2026, 3, 30), QDate(2026, 3, 31)},
        {from, QDate()},  // the bounds themselves propose nothing
        {to, QDate()},
        {QDate(2027, 1, 1), QDate()},
        {QDate(), QDate()},
    };
    for (const Case& k : cases)
        EXPECT_EQ(proposeDateFrom(from, to, k.upTo), k.expected) << k.upTo.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(proposeDateFrom(QDate(), to, QDate(2025, 9, 30)), QDate());
}

TEST_F(CompanySplitTest, TwoMarkedCopiesThatFinishAtTheirFirstLogin)
{
    QDate from, to;
    ASSERT_TRUE(readFinancialYear(QStringLiteral("acme"), from, to));
    EXPECT_EQ(from, QDate(2025, 4, 1));
    EXPECT_EQ(to, QDate(2026, 3, 31));

    std::vector<int> steps;
    ASSERT_TRUE(SplitCompany(request(), [&](int p) { steps.push_back(p); })) << prompt().lastText().toStdString();
    EXPECT_EQ(steps, (std::vector<int>{10, 50, 90}));
    EXPECT_TRUE(prompt().messages.empty());
    EXPECT_TRUE(QFileInfo::exists(QDir(backupDir()).filePath(QStringLiteral("ACME10-30-00.Bak"))));

    struct Case {
        const char* code;
        const char* year;
        const char* mark;
        SplitFinish finish;
        QStringList postings;
        QStringList partyOpening;  // debit|credit after the finishing
    } cases[] = {
        {"ACME25", "01/04/2025-30/09/2025-01/04/2025", "MAX", SplitFinish::Max, {"1", "2"}, {"1000|0"}},
        // 1000 + 500 + 700 carried into the opening of the later year
        {"ACME26", "01/10/2025-31/03/2026-01/10/2025", "MIN", SplitFinish::Min, {"3", "4"}, {"2200|0"}},
    };
    SyncCompanyList();  // as at the next start
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const QString code = QString::fromLatin1(k.code);
        EXPECT_EQ(yearOf(code), QString::fromLatin1(k.year));
        Connection c(QStringLiteral("copy"));
        c.open(settings, code);
        // Listed with the year it holds: its first log-in has nothing to put right.
        EXPECT_EQ(AgreeListedYear(c), QString());
        EXPECT_EQ(rows(c, QStringLiteral("SELECT Add_Branch, Add_Ph2 FROM Address_Mst ORDER BY Add_Branch")),
                  (QStringList{QStringLiteral("1|") + QString::fromLatin1(k.mark), QStringLiteral("999999|KEEP")}));
        EXPECT_EQ(count(c, QStringLiteral("Trn_Mst")), 4);  // all kept until the first login
        // The finishing reads the mark of the first row that is not branch 999.
        c.exec(QStringLiteral("DELETE FROM Address_Mst WHERE Add_Branch = 999999"));

        EXPECT_EQ(finishCompanySplit(c), k.finish);
        EXPECT_EQ(rows(c, QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst ORDER BY 1")), k.postings);
        EXPECT_EQ(rows(c, QStringLiteral("SELECT Trs_RefNo FROM Trn_Sub ORDER BY 1")), k.postings);
        EXPECT_EQ(rows(c, QStringLiteral("SELECT As_OpBalDr, As_OpBalCr FROM Ac_Sub WHERE As_Code = '13200001'")), k.partyOpening);
        EXPECT_EQ(finishCompanySplit(c), SplitFinish::NotMarked);
    }
    Connection src(QStringLiteral("src"));
    src.open(settings, QStringLiteral("ACME"));
    EXPECT_EQ(count(src, QStringLiteral("Trn_Mst")), 4);
    EXPECT_EQ(yearOf(QStringLiteral("ACME")).left(21), QStringLiteral("01/04/2025-31/03/2026"));
}

TEST_F(CompanySplitTest, AnExistingCodeIsRefusedBeforeAnythingIsCopied)
{
    for (const auto& [first, second] : {std::pair{"TESTCO", "ACME26"}, std::pair{"ACME25", "testco"}, std::pair{"ACME25", "NEW"}}) {
        SCOPED_TRACE(first);
        prompt().messages.clear();
        const QStringList dbs = databases();
        EXPECT_FALSE(SplitCompany(request(QString::fromLatin1(first), QString::fromLatin1(second))));
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("First Company Name Already Exists")});
        EXPECT_EQ(databases(), dbs);
    }
    EXPECT_FALSE(QDir(backupDir()).exists() && !QDir(backupDir()).isEmpty());
}

// The company box takes any text: only a company of the list is split,
// never the template every company is made from nor a database the list
// does not name.
TEST_F(CompanySplitTest, OnlyACompanyOfTheListIsSplit)
{
    makeCompany(QStringLiteral("HANDMADE"));  // not listed: no list sync since
    struct Case {
        const char* company;
        const char* message;
    } cases[] = {
        {"NEW", "The Database NEW is the template every new company is made from, not a company"},
        {"handmade", "The Company HANDMADE is not in the company list"},
        {"Company", "The Database Company is the company list, not a company"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.company);
        prompt().messages.clear();
        const QStringList dbs = databases();
        SplitRequest r = request();
        r.company = QString::fromLatin1(k.company);
        EXPECT_FALSE(SplitCompany(r));
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(k.message)});
        EXPECT_EQ(databases(), dbs);
    }
    EXPECT_FALSE(QDir(backupDir()).exists() && !QDir(backupDir()).isEmpty());
}

TEST_F(CompanySplitTest, AFailedSecondCopyLeavesNeither)
{
    // Another workstation creates the second code while the first copy is made.
    ASSERT_FALSE(SplitCompany(request(), [&](int p) {
        if (p == 50)
            makeCompany(QStringLiteral("ACME26"));
    }));
    ASSERT_EQ(prompt().messages.size(), 1u);
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Company Creation Failed"))) << prompt().lastText().toStdString();
    EXPECT_FALSE(databases().contains(QStringLiteral("ACME25")));
    // The database that appeared is not the split's to touch.
    Connection c(QStringLiteral("other"));
    c.open(settings, QStringLiteral("ACME26"));
    EXPECT_EQ(count(c, QStringLiteral("Trn_Mst")), 0);
}

// A split killed once its first copy stands, and once both do before they
// are put in place, leaves no company listed or made under either code, and
// the same split then runs.
TEST_F(CompanySplitTest, ASplitKilledPartWayLeavesNothingAndRunsAgain)
{
    const QStringList dbs = databases();
    for (const int killedAt : {50, 90}) {
        SCOPED_TRACE(killedAt);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SplitCompany(request(), [&](int p) {
                if (p == killedAt)
                    ::kill(::getpid(), SIGKILL);
            });
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(databases(), dbs);
        for (const char* code : {"ACME25", "ACME26"})
            EXPECT_FALSE(server::nameTaken(settings, QString::fromLatin1(code))) << code;
        SyncCompanyList();
        EXPECT_EQ(listRows().filter(QStringLiteral("ACME2")), QStringList());
    }
    if (settings.backend == Backend::PostgreSQL) {
        // The killed program's hold goes with its session, which the server ends on its own.
        Connection master(QStringLiteral("hand"));
        master.open(settings, QStringLiteral("master"));
        for (int i = 0; i < 300 && master.scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory'")).toInt() > 0; ++i)
            QThread::msleep(50);
    }
    ASSERT_TRUE(SplitCompany(request())) << prompt().lastText().toStdString();
    EXPECT_TRUE(databases().contains(QStringLiteral("ACME25")));
    EXPECT_TRUE(databases().contains(QStringLiteral("ACME26")));
    Connection c(QStringLiteral("copy"));
    c.open(settings, QStringLiteral("ACME26"));
    EXPECT_EQ(rows(c, QStringLiteral("SELECT Add_Ph2 FROM Address_Mst WHERE Add_Branch = 1")), QStringList{"MIN"});
    // Nothing is left aside.
    if (settings.backend == Backend::SQLite)
        EXPECT_EQ(QDir(settings.dataFolder).entryList({QStringLiteral("new.*")}, QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    else
        // This test's own working copies: other test programs on the same
        // server make theirs meanwhile.
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE lower(datname) LIKE lower(?)"),
                           {settings.physicalName(QStringLiteral("ACME")) + QStringLiteral("%~new")})
                      .toInt(),
                  0);
}

// A company split keeps every document whole in each copy: a document with
// all its lines and postings, or nothing of it.
namespace {

class SplitWholeDocumentsTest : public test::CompanyAdminTest {
protected:
    void SetUp() override
    {
        CompanyAdminTest::SetUp();
        if (IsSkipped())
            return;
        makeCompany(QStringLiteral("BOOKS"));
        Connection c(QStringLiteral("books"));
        c.open(settings, QStringLiteral("BOOKS"));
        // Cash and sales come with every new company's chart.
        for (const auto& [code, name] : {std::pair{"13700001", "CASH"}, std::pair{"31100001", "SALES"},
                                         std::pair{"47000001", "WAGES"}, std::pair{"47100001", "EMPLOYEE A"}})
            if (!c.scalar(QStringLiteral("SELECT 1 FROM Ac_Mst WHERE Ac_Code = ?"), {QString::fromLatin1(code)}).isValid())
                ledger(c, QString::fromLatin1(code), QString::fromLatin1(name));
        c.exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = '13700001' AND As_Branch = 1"));
        c.exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_Branch, As_OpBalDr, As_OpBalCr) VALUES ('13700001', 1, ?, 0)"),
               {QVariant::fromValue(Decimal(10000))});
        // Cash vouchers on 10/09 and 20/10.
        voucher(c, 1, QDate(2025, 9, 10), 500);
        voucher(c, 2, QDate(2025, 10, 20), 300);
        // September's pay-slip run, saved on 05/10, posts on 30/09.
        c.exec(QStringLiteral("INSERT INTO PaySlip_Trn (Pst_RefNo, Pst_No, Pst_Date, Pst_FromDate, Pst_ToDate, Pst_SalType, "
                              "Pst_TotAmt) VALUES (1, 1, ?, ?, ?, 'M', ?)"),
               {QDate(2025, 10, 5), QDate(2025, 9, 1), QDate(2025, 9, 30), QVariant::fromValue(Decimal(1000))});
        c.exec(QStringLiteral("INSERT INTO PaySlip_Sub (Pss_RefNo, Pss_SlNo, Pss_EmpAccCode, Pss_SalType, Pss_TotAmt) "
                              "VALUES (1, 1, '47100001', 'M', ?)"),
               {QVariant::fromValue(Decimal(1000))});
        posting(c, 3, QDate(2025, 9, 30), "47000001", "47100001", 1000, "SLPB", 1);
        // A global entry posting 10.00 a day from 28/09 to 03/10.
        c.exec(QStringLiteral("INSERT INTO Gbl_Trn (Gt_Refno, Gt_Date, Gt_Dcode, Gt_Ccode, Gt_Amt, Gt_Nos, Gt_Option) "
                              "VALUES (1, ?, '47000001', '13700001', ?, 6, 'N')"),
               {QDate(2025, 9, 28), QVariant::fromValue(Decimal(10))});
        c.exec(QStringLiteral("INSERT INTO Gbl_Sub (Gs_Refno, Gs_SlNo, Gs_Date, Gs_DCode, Gs_CCode, Gs_Amt) "
                              "VALUES (1, 1, ?, '47000001', '13700001', ?)"),
               {QDate(2025, 9, 28), QVariant::fromValue(Decimal(10))});
        for (int day = 0; day < 6; ++day)
            posting(c, 4 + day, QDate(2025, 9, 28).addDays(day), "47000001", "13700001", 10, "GLBL", 1);
        // A cash entry by posting whose lines lie on 25/09 and 02/10.
        compoundLine(c, 1, QDate(2025, 9, 25), 100, 10);
        compoundLine(c, 2, QDate(2025, 10, 2), 50, 11);
        // ANIL opened at 100.00, was paid 200.00 short on 15/09 and 300.00
        // over on 15/10: 200.00.
        // ANIL's ledger is the one September's run pays, and the postings
        // name site 1: records every row of the company must find on file.
        c.exec(QStringLiteral("INSERT INTO Emp_Mst (Emp_Refno, Emp_Name, Emp_OpSal, Emp_CrDr, Emp_AccCode) "
                              "VALUES (1, 'ANIL', ?, 'CREDIT', '47100001')"),
               {QVariant::fromValue(Decimal(200))});
        c.exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name) SELECT 1, 'HARBOUR' "
                              "WHERE NOT EXISTS (SELECT 1 FROM Site_Mst WHERE St_Refno = 1)"));
        const struct {
            int no;
            QDate date;
            const char* month;
            int before, paid;
        } payments[] = {{1, QDate(2025, 9, 15), "September", 100, 800}, {2, QDate(2025, 10, 15), "October", -100, 1300}};
        for (const auto& p : payments) {
            c.exec(QStringLiteral("INSERT INTO Sal_Trn (St_Refno, St_Date, St_Month, St_Year) VALUES (?, ?, ?, '2025')"),
                   {p.no, p.date, QString::fromLatin1(p.month)});
            c.exec(QStringLiteral("INSERT INTO Sal_Sub (Ss_Refno, Ss_P_Refno, Ss_EmpCode, Ss_Code, Ss_Month, Ss_Year, "
                                  "Ss_OpSal, Ss_TotSal, Ss_NetSal, Ss_GivenSal) VALUES (?, 1, 1, 'ANIL', ?, '2025', ?, ?, ?, ?)"),
                   {p.no, QString::fromLatin1(p.month), QVariant::fromValue(Decimal(p.before)),
                    QVariant::fromValue(Decimal(1000)), QVariant::fromValue(Decimal(p.paid)), QVariant::fromValue(Decimal(p.paid))});
        }
        // Item 1 holds 100; store issues of 3 on 20/09 and 5 on 20/10.
        c.exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_OpStk, Itm_CuStk) VALUES (1, '10001', "
                              "'ITEM 1', 0, ?)"),
               {QVariant::fromValue(Decimal(100))});
        for (const auto& [no, date, qty] : {std::tuple{1, QDate(2025, 9, 20), 3}, std::tuple{2, QDate(2025, 10, 20), 5}}) {
            c.exec(QStringLiteral("INSERT INTO Iss_Trn (Ist_Refno, Ist_No, Ist_Date) VALUES (?, ?, ?)"), {no, no, date});
            c.exec(QStringLiteral("INSERT INTO Iss_Sub (Iss_Refno, Iss_ItmIssId, Iss_ItCd, Iss_Qty, Iss_Fs, Iss_Date) "
                                  "VALUES (?, ?, 1, ?, 'F', ?)"),
                   {no, no, QVariant::fromValue(Decimal(qty)), date});
        }
        // A purchase of 4 of item 1 on 20/09, saved as its window saves it.
        if (!c.scalar(QStringLiteral("SELECT 1 FROM Ac_Mst WHERE Ac_Code = '26300001'")).isValid())
            ledger(c, QStringLiteral("26300001"), QStringLiteral("SUPPLIER"));
        Purchase bill(c);
        PurchaseBillInput in;
        in.billNo = QStringLiteral("P-1");
        in.date = QDate(2025, 9, 20);
        in.supplierName = QStringLiteral("SUPPLIER");
        in.clientAcCode = QStringLiteral("26300001");
        in.type = QStringLiteral("F");
        PurchaseBillLine line;
        line.slNo = 1;
        line.itCd = 1;
        line.name = QStringLiteral("ITEM 1");
        line.qty = Decimal(4);
        line.rate = Decimal(250);
        line.gross = Decimal(1000);
        in.lines.push_back(line);
        in.gross = in.gross0 = in.netTotal = in.creditAmount = Decimal(1000);
        const PurchaseBillSaved saved = SavePurchaseBill(c, bill, in);
        ASSERT_TRUE(saved.saved) << saved.refusal.toStdString();
    }

    static void posting(Connection& c, int ref, const QDate& date, const char* dr, const char* cr, int amount,
                        const char* kind, int trnNo)
    {
        c.exec(QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_TrnType, "
                              "Trn_TrnNo, Trn_BrCd, Trn_Site) VALUES (?, ?, ?, ?, ?, ?, ?, '1', 1)"),
               {ref, date, QString::fromLatin1(dr), QString::fromLatin1(cr), QVariant::fromValue(Decimal(amount)),
                QString::fromLatin1(kind), trnNo});
        c.exec(QStringLiteral("INSERT INTO Trn_Sub (Trs_RefNo, Trs_Narr1) VALUES (?, 'NARRATION')"), {ref});
        c.exec(QStringLiteral("INSERT INTO Trn_Nos (Trn_RefNo, Trn_Host) VALUES (?, 'WS1')"), {ref});
    }

    static void voucher(Connection& c, int no, const QDate& date, int amount)
    {
        c.exec(QStringLiteral("INSERT INTO RecPay_Trn (Rp_RefNo, Rp_Date, Rp_DCode, Rp_CCode, Rp_Amt) "
                              "VALUES (?, ?, '13700001', '31100001', ?)"),
               {no, date, QVariant::fromValue(Decimal(amount))});
        posting(c, no, date, "13700001", "31100001", amount, "RCPM", no);
    }

    // A line of compound entry 1 (its group), against the cash head.
    static void compoundLine(Connection& c, int line, const QDate& date, int credit, int ref)
    {
        c.exec(QStringLiteral("INSERT INTO CeBp_Trn (Cp_RefNo, Cp_TrnRefNo, Cp_Date, Cp_PostHead, Cp_CCode, Cp_Credit, "
                              "Cp_Debit) VALUES (?, 1, ?, '13700001', '31100001', ?, 0)"),
               {line, date, QVariant::fromValue(Decimal(credit))});
        posting(c, ref, date, "13700001", "31100001", credit, "CEBP", 1);
    }

    static SplitRequest at(const QDate& upTo, const QString& first, const QString& second)
    {
        return {QStringLiteral("BOOKS"), QDate(2025, 4, 1), QDate(2026, 3, 31), upTo, upTo.addDays(1), first, second};
    }

    // Splits and finishes both copies as their first log-ins do.
    void splitAndFinish(const SplitRequest& r)
    {
        SyncCompanyList();
        ASSERT_TRUE(SplitCompany(r)) << prompt().lastText().toStdString();
        for (const QString& code : {r.firstCode, r.secondCode}) {
            Connection c(QStringLiteral("finish"));
            c.open(settings, code);
            ASSERT_NE(finishCompanySplit(c), SplitFinish::NotMarked);
        }
    }

    QStringList breaches(const QString& code)
    {
        Connection c(QStringLiteral("audit"));
        c.open(settings, code);
        return audit::texts(audit::auditCompany(c, audit::Scope{false}));  // the purchase posts to heads the chart lacks
    }

    QStringList column(const QString& code, const QString& sql)
    {
        Connection c(QStringLiteral("read"));
        c.open(settings, code);
        return rows(c, sql);
    }
};

}  // namespace

// An entry that posts on both sides of the date cannot be kept whole in
// either company: the split is refused naming it, and nothing is made.
TEST_F(SplitWholeDocumentsTest, AnEntryAcrossTheDateIsRefusedBeforeAnythingIsMade)
{
    SyncCompanyList();
    const QStringList dbs = databases();
    EXPECT_FALSE(SplitCompany(at(QDate(2025, 9, 30), QStringLiteral("BOOKS25"), QStringLiteral("BOOKS26"))));
    EXPECT_EQ(prompt().texts(), QStringList{acrossTheSplitText(QDate(2025, 10, 1),
                                                               {QStringLiteral("global entry 1"),
                                                                QStringLiteral("cash entry by posting 1")})});
    EXPECT_TRUE(prompt().lastText().contains(QStringLiteral("01/10/2025: these entries post on both sides of that date")))
        << prompt().lastText().toStdString();
    EXPECT_EQ(databases(), dbs);
    EXPECT_FALSE(QDir(backupDir()).exists() && !QDir(backupDir()).isEmpty());
}

// Split inside a month (14/10), the global and compound entries lie wholly
// before the date and stay whole in the earlier company; the later keeps
// only what lies after it. Both pass the audit.
TEST_F(SplitWholeDocumentsTest, InsideAMonthEachDocumentStaysWholeOnItsSide)
{
    splitAndFinish(at(QDate(2025, 10, 14), QStringLiteral("BOOKS25"), QStringLiteral("BOOKS26")));
    struct Case {
        const char* code;
        QStringList postings, vouchers, runs, globals, compound;
    } cases[] = {
        {"BOOKS25", {"1", "3", "4", "5", "6", "7", "8", "9", "10", "11"}, {"1"}, {"1"}, {"1"}, {"1", "2"}},
        {"BOOKS26", {"2"}, {"2"}, {}, {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const QString code = QString::fromLatin1(k.code);
        EXPECT_EQ(column(code, QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst WHERE Trn_TrnType <> 'PRH' ORDER BY 1")), k.postings);
        EXPECT_EQ(column(code, QStringLiteral("SELECT Prh_refno FROM Prh_Trn")), QStringList{"1"});
        EXPECT_EQ(column(code, QStringLiteral("SELECT Rp_RefNo FROM RecPay_Trn ORDER BY 1")), k.vouchers);
        EXPECT_EQ(column(code, QStringLiteral("SELECT Pss_RefNo FROM PaySlip_Sub ORDER BY 1")), k.runs);
        EXPECT_EQ(column(code, QStringLiteral("SELECT Gs_Refno FROM Gbl_Sub ORDER BY 1")), k.globals);
        EXPECT_EQ(column(code, QStringLiteral("SELECT Cp_RefNo FROM CeBp_Trn ORDER BY 1")), k.compound);
        EXPECT_EQ(breaches(code), QStringList());
    }
    // The later company opens with the cash of everything before it:
    // 10,000 + 500 - 60 (global) + 150 (compound).
    EXPECT_EQ(column(QStringLiteral("BOOKS26"), QStringLiteral("SELECT As_OpBalDr FROM Ac_Sub WHERE As_Code = '13700001'")),
              QStringList{QString::number(Decimal(10590).toDb().toLongLong())});
    // The later company keeps September's purchase, which its stock counts
    // from, without its postings: the audit names it so, and a real breach
    // beside it still shows.
    Connection later(QStringLiteral("later"));
    later.open(settings, QStringLiteral("BOOKS26"));
    EXPECT_EQ(audit::texts(audit::keptFromBeforeTheYear(later)),
              QStringList{"purchase bill 1: kept from before the year 15/10/2025 without its postings, as a split's later "
                          "company keeps it for its stock"});
    later.exec(QStringLiteral("UPDATE RecPay_Trn SET Rp_Amt = Rp_Amt + 10000"));
    EXPECT_EQ(breaches(QStringLiteral("BOOKS26")),
              QStringList{"cash voucher 2: its figures call for postings of 301, its 1 postings add up to 300"});
    later.exec(QStringLiteral("UPDATE RecPay_Trn SET Rp_Amt = Rp_Amt - 10000"));
    // What each stores as worked out follows its own rows: the earlier
    // company without October's payment (200.00 less its 300.00 over) and
    // October's issue of 5 (100 + 5).
    const struct {
        const char* code;
        Decimal balance, stock;
    } figures[] = {{"BOOKS25", Decimal(-100), Decimal(105)}, {"BOOKS26", Decimal(200), Decimal(100)}};
    for (const auto& f : figures) {
        SCOPED_TRACE(f.code);
        EXPECT_EQ(column(QString::fromLatin1(f.code), QStringLiteral("SELECT Emp_OpSal, Emp_CrDr FROM Emp_Mst")),
                  QStringList{QString::number(f.balance.toDb().toLongLong()) + (f.balance < Decimal() ? "|DEBIT" : "|CREDIT")});
        EXPECT_EQ(column(QString::fromLatin1(f.code), QStringLiteral("SELECT Itm_CuStk FROM Itm_Mst")),
                  QStringList{QString::number(f.stock.toDb().toLongLong())});
    }
}

// Split at the month's end (30/09): September's run, saved on 05/10 and
// posted on 30/09, stays whole in the earlier company and leaves the later
// one whole. A new run in the earlier company takes a new number, and
// deleting it leaves September's wages alone.
TEST_F(SplitWholeDocumentsTest, AtTheMonthsEndARunGoesWithItsPostings)
{
    {
        Connection c(QStringLiteral("books"));
        c.open(settings, QStringLiteral("BOOKS"));
        for (const char* sql : {"DELETE FROM Gbl_Trn", "DELETE FROM Gbl_Sub", "DELETE FROM CeBp_Trn",
                                "DELETE FROM Trn_Mst WHERE Trn_TrnType IN ('GLBL', 'CEBP')",
                                "DELETE FROM Trn_Sub WHERE Trs_RefNo BETWEEN 4 AND 11",
                                "DELETE FROM Trn_Nos WHERE Trn_RefNo BETWEEN 4 AND 11"})
            c.exec(QString::fromLatin1(sql));
    }
    splitAndFinish(at(QDate(2025, 9, 30), QStringLiteral("BOOKS25"), QStringLiteral("BOOKS26")));
    EXPECT_EQ(column(QStringLiteral("BOOKS25"),
                     QStringLiteral("SELECT Trn_RefNo, Trn_TrnType FROM Trn_Mst WHERE Trn_TrnType <> 'PRH' ORDER BY 1")),
              (QStringList{"1|RCPM", "3|SLPB"}));
    EXPECT_EQ(column(QStringLiteral("BOOKS25"), QStringLiteral("SELECT Pst_RefNo FROM PaySlip_Trn")), QStringList{"1"});
    EXPECT_EQ(column(QStringLiteral("BOOKS26"), QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst ORDER BY 1")), QStringList{"2"});
    EXPECT_EQ(column(QStringLiteral("BOOKS26"), QStringLiteral("SELECT COUNT(*) FROM PaySlip_Trn")), QStringList{"0"});
    for (const QString& code : {QStringLiteral("BOOKS25"), QStringLiteral("BOOKS26")})
        EXPECT_EQ(breaches(code), QStringList()) << code.toStdString();

    Connection c(QStringLiteral("earlier"));
    c.open(settings, QStringLiteral("BOOKS25"));
    PaySlipTrn run(&c);
    {
        WriteTransaction tx(c);
        run.PstDate = run.PstToDate = QDate(2025, 9, 30);
        run.PstFromDate = QDate(2025, 9, 1);
        run.PstSalType = QStringLiteral("D");
        run.SavePaySlip_Trn(true);
        tx.commit();
    }
    EXPECT_EQ(run.PstRefNo, 2);
    run.RemovePaySlip(run.PstRefNo);
    EXPECT_EQ(rows(c, QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst WHERE Trn_TrnType = 'SLPB'")), QStringList{"3"});
}

// The split's list of documents names the posting kinds the accounts write
// (it lives below them): a kind missing there would leave its postings
// behind without their document.
TEST(CompanyDocuments, EveryKindThatPostsHasItsDocument)
{
    for (const PostingKind& k : {kinds::Cash, kinds::Bank, kinds::Journal, kinds::Global, kinds::CompoundEntry,
                                 kinds::Purchase, kinds::SalesCash, kinds::SalesCredit, kinds::QuotationPayable,
                                 kinds::SalaryPayable}) {
        const auto docs = companyDocuments();
        EXPECT_TRUE(std::any_of(docs.begin(), docs.end(),
                                [&](const CompanyDocument& d) { return d.postingKind && QLatin1String(d.postingKind) == QLatin1String(k.code); }))
            << k.code;
    }
}
