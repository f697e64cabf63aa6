// A small run of the benchmark data generator: the company it makes is one
// the posting engine and the books can work on.

#include "AccTran.h"
#include "BillFigures.h"
#include "DamageEntry.h"
#include "PurchaseBill.h"
#include "SalesBill.h"
#include "CompanyAudit.h"
#include "CompanyLeftBroken.h"
#include "DataGenerator.h"
#include "FirstRun.h"
#include "JournalEntry.h"
#include "LedgerDayTotals.h"
#include "LoginState.h"
#include "TestSupport.h"
#include "TextFormat.h"
#include "User.h"
#include "VoucherRecord.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

using namespace kovra;

namespace {
using DataGenerator = test::CompanyDbTest;

int number(const QString& sql, const QVariantList& binds = {}) { return Cn().scalar(sql, binds).toInt(); }

// The postings as they stand, one line each, by number.
QStringList postingRows() { return test::queryRows(QStringLiteral("SELECT * FROM Trn_Mst m JOIN Trn_Sub s ON "
                                                                  "s.Trs_RefNo = m.Trn_RefNo ORDER BY m.Trn_RefNo")); }

// Every row of `table` in the order of `orderBy`, with every column but
// those named in `leaveOut` (a number a save draws afresh, the workstation's
// name, the clerk's id).
QStringList rowsOf(const QString& table, const QString& orderBy, const QStringList& leaveOut, const QString& where = {})
{
    const QSqlRecord r = Cn().exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).record();
    QStringList columns;
    for (int i = 0; i < r.count(); ++i)
        if (!leaveOut.contains(r.fieldName(i), Qt::CaseInsensitive))
            columns << r.fieldName(i);
    return test::queryRows(QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY %4")
                               .arg(columns.join(QStringLiteral(", ")), table, where, orderBy));
}

// A chart and a year of about `postings` postings in the test's company.
bench::GeneratorResult generate(qint64 postings)
{
    bench::generateChart(Cn(), 11, 50);
    bench::GeneratorOptions o;
    o.postings = postings;
    o.seed = 11;
    o.rowsPerTransaction = 400;
    return bench::generatePostings(Cn(), o);
}
}  // namespace

TEST_F(DataGenerator, FillsAYearOfWholeDocumentsOverARealisticChart)
{
    const int ledgers = bench::generateChart(Cn(), 7);
    EXPECT_GE(ledgers, 1900);
    EXPECT_LE(ledgers, 2100);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Ac_Sub")), ledgers);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Client_Mst")),
              number(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst WHERE substr(Ac_Code, 1, 3) IN ('132', '263')")));

    bench::GeneratorOptions o;
    o.postings = 2000;
    o.seed = 7;
    o.rowsPerTransaction = 700;  // several commits, the last one partial
    const bench::GeneratorResult r = bench::generatePostings(Cn(), o);
    EXPECT_GE(r.postings, 2000);
    EXPECT_LT(r.postings, 2010);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), r.postings);
    for (const char* kind : {"SLS", "PRH", "RCPM", "BRPM", "JRNL"})
        EXPECT_GT(r.postingsByKind.count(QString::fromLatin1(kind)) ? r.postingsByKind.at(QString::fromLatin1(kind)) : 0,
                  r.postings / 20)
            << kind;

    // Every posting has its narration and number, and names ledgers of the chart.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst m LEFT JOIN Trn_Sub s ON s.Trs_RefNo = m.Trn_RefNo "
                                    "WHERE s.Trs_RefNo IS NULL")),
              0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Nos")), r.postings);
    // The benchmarks start from ledger day totals equal to the postings.
    EXPECT_FALSE(daytotals::check(Cn()).has_value());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_DCode NOT IN (SELECT Ac_Code FROM Ac_Mst) "
                                    "OR Trn_CCode NOT IN (SELECT Ac_Code FROM Ac_Mst) OR Trn_DCode = Trn_CCode")),
              0);
    // Dates stay inside the financial year and follow the numbers through it.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_Date < ? OR Trn_Date > ?"),
                     {QDate(2025, 4, 1), QDate(2026, 3, 31)}),
              0);
    EXPECT_EQ(toDate(Cn().scalar(QStringLiteral("SELECT Trn_Date FROM Trn_Mst WHERE Trn_RefNo = 1"))).month(), 4);
    EXPECT_EQ(toDate(Cn().scalar(QStringLiteral("SELECT Trn_Date FROM Trn_Mst WHERE Trn_RefNo = ?"), {int(r.postings)})).month(), 3);
    // A sales bill's credit part is "T", its other parts "S"; a document keeps one number per kind.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_TrnType = 'SLS' AND "
                                    "((Trn_Type = 'T') <> (substr(Trn_DCode, 1, 3) = '132'))")),
              0);

    // Every sales document has its bill under its number, with three item lines and the items they sell.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(DISTINCT Trn_TrnNo) FROM Trn_Mst WHERE Trn_TrnType = 'SLS'")),
              number(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst m WHERE m.Trn_TrnType = 'SLS' AND NOT EXISTS "
                                    "(SELECT 1 FROM Sls_Trn t WHERE t.St_Refno = m.Trn_TrnNo AND t.St_InvNo = m.Trn_BillNo)")),
              0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub")), 3 * number(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_ItCd NOT IN (SELECT Itm_Code FROM Itm_Mst)")), 0);

    // Items in five categories; every purchase document has its bill with three lines, every tenth a damage entry.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Itm_Mst")), 2000);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(DISTINCT Itm_CatCd) FROM Itm_Mst WHERE Itm_CatCd IN "
                                    "(SELECT Cat_Code FROM Cat_Mst)")),
              5);
    const int purchases = number(QStringLiteral("SELECT COUNT(DISTINCT Trn_TrnNo) FROM Trn_Mst WHERE Trn_TrnType = 'PRH'"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), purchases);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Prh_Sub")), 3 * purchases);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Prh_Sub WHERE Prs_ItCd NOT IN (SELECT Itm_Code FROM Itm_Mst)")), 0);
    EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn WHERE Prh_Fs = 'S'")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Dmg_Trn")), purchases / 10);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Dmg_Sub")), 2 * (purchases / 10));

    // The posting engine goes on after the generated numbers.
    AccTran t;
    t.TrnDCode = CashAcCode;
    t.TrnCCode = QStringLiteral("13200001");
    t.TrnAmt = Decimal(10);
    t.SaveRecAndPmt(true);
    EXPECT_EQ(t.TrnRefNo, r.postings + 1);
}

// Every generated voucher and journal posting has its document's row, as the
// screens store them, and the audit finds no posting without its document nor
// a voucher or journal whose postings differ from its figures. Generated
// cash and bank postings had no voucher rows at all.
TEST_F(DataGenerator, EveryPostingHasItsDocument)
{
    generate(1500);
    struct Kind {
        const char* code;
        const char* documents;  // the document numbers of the kind's table
    } kinds[] = {{"RCPM", "SELECT Rp_RefNo FROM RecPay_Trn"},
                 {"BRPM", "SELECT Bp_RefNo FROM BankRecPay_Trn"},
                 {"JRNL", "SELECT Jt_Refno FROM Jrnl_Trn"},
                 {"SLS", "SELECT St_Refno FROM Sls_Trn"},
                 {"PRH", "SELECT Prh_refno FROM Prh_Trn"}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.code);
        const QString kind = QString::fromLatin1(k.code);
        EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_TrnType = ?"), {kind}), 20);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_TrnType = ? AND Trn_TrnNo NOT IN (%1)")
                             .arg(QLatin1String(k.documents)),
                         {kind}),
                  0);
    }
    // As the screens store them: a voucher's row carries its posting's ledgers
    // and amount; a journal's lines are its lone account's own and one a
    // posting; all at the voucher screens' site.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RecPay_Trn v JOIN Trn_Mst m ON m.Trn_TrnType = 'RCPM' AND "
                                    "m.Trn_TrnNo = v.Rp_RefNo WHERE m.Trn_DCode = v.Rp_DCode AND m.Trn_CCode = v.Rp_CCode "
                                    "AND m.Trn_Amt = v.Rp_Amt AND m.Trn_Date = v.Rp_Date AND m.Trn_Site = v.Rp_Site")),
              number(QStringLiteral("SELECT COUNT(*) FROM RecPay_Trn")));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Jrnl_Sub")),
              number(QStringLiteral("SELECT COUNT(*) FROM Jrnl_Trn")) +
                  number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_TrnType = 'JRNL'")));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_TrnType IN ('RCPM', 'BRPM', 'JRNL') "
                                    "AND Trn_Site <> 1")),
              0);
    EXPECT_EQ(audit::texts(audit::auditCompany(Cn(), {.chart = false})), QStringList());
}

// A voucher or journal the program saves in a generated company takes the
// next free number, and its Modify replaces only its own postings: a cash
// voucher saved there took number 1 and its Modify deleted the generated
// cash posting of voucher 1.
TEST_F(DataGenerator, ADocumentSavedAndModifiedThereLeavesEveryGeneratedPosting)
{
    generate(600);
    const QStringList generated = postingRows();
    const int lastPosting = number(QStringLiteral("SELECT MAX(Trn_RefNo) FROM Trn_Mst"));
    const QDate day(2026, 3, 20);
    const QString expense = Cn().scalar(QStringLiteral("SELECT MIN(Ac_Code) FROM Ac_Mst WHERE Ac_Code LIKE '411%'")).toString();
    const QString bank = Cn().scalar(QStringLiteral("SELECT MIN(Ac_Code) FROM Ac_Mst WHERE Ac_Code LIKE '138%'")).toString();

    auto voucher = [&](const VoucherTable& table, const QString& credit) {
        return [&table, credit, day, expense](Decimal amount, int no) {
            VoucherRecord v(table, Cn());
            v.refNo = no;
            v.amt = amount;
            v.date = day;
            v.dCode = expense;
            v.cCode = credit;
            v.site = 1;
            v.branch = 1;
            AccTran p(Cn());
            if (no != 0)
                p.GetRecAndPmt(v.postingRefNo(no));
            p.TrnDate = day;
            p.TrnFS = TrnFs;
            p.TrnBrCd = QStringLiteral("1");
            p.TrnDCode = v.dCode;
            p.TrnCCode = v.cCode;
            p.TrnAmt = amount;
            p.TrsNarr1 = QStringLiteral("SAVED HERE");
            v.saveWithPosting(p, no == 0);
            return v.refNo;
        };
    };
    auto journal = [&](Decimal amount, int no) {
        JournalToSave j;
        j.date = day;
        j.lines[1] = {QStringLiteral("WAGES"), FormatAmount(amount), QString(), QStringLiteral("47000001")};
        j.lines[2] = {QStringLiteral("EXPENSE"), QString(), FormatAmount(amount), expense};
        j.lone = *FindLone(j.lines, 1);
        j.details.nar1 = QStringLiteral("SAVED HERE");
        return SaveJournalEntry(Cn(), j, no);
    };
    struct Case {
        const char* what;
        const char* kind;
        const char* table;  // the kind's numbers
        std::function<int(Decimal, int)> save;  // number 0 adds; returns the document's number
    } cases[] = {
        {"cash voucher", "RCPM", "SELECT MAX(Rp_RefNo) FROM RecPay_Trn", voucher(voucher_tables::Cash, CashAcCode)},
        {"bank voucher", "BRPM", "SELECT MAX(Bp_RefNo) FROM BankRecPay_Trn", voucher(voucher_tables::Bank, bank)},
        {"journal", "JRNL", "SELECT MAX(Jt_Refno) FROM Jrnl_Trn", journal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString kind = QString::fromLatin1(c.kind);
        const int last = number(QString::fromLatin1(c.table));
        EXPECT_EQ(last, number(QStringLiteral("SELECT MAX(Trn_TrnNo) FROM Trn_Mst WHERE Trn_TrnType = ?"), {kind}));
        const int no = c.save(Decimal(700), 0);
        EXPECT_EQ(no, last + 1);
        EXPECT_EQ(c.save(Decimal(900), no), no);
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Trn_Amt FROM Trn_Mst WHERE Trn_TrnType = ? AND Trn_TrnNo = ?"),
                                  {kind, no}),
                  QStringList{QString::number(Decimal(900).raw())});
    }
    // Every generated posting is there as it was; the program's own came after them.
    QStringList kept = postingRows();
    kept.erase(std::remove_if(kept.begin(), kept.end(), [](const QString& row) { return row.contains(u"SAVED HERE"); }),
               kept.end());
    EXPECT_EQ(kept, generated);
    EXPECT_EQ(number(QStringLiteral("SELECT MIN(Trs_RefNo) FROM Trn_Sub WHERE Trs_Narr1 = 'SAVED HERE'")), lastPosting + 1);
}

// A generated company is one the program logs in to: listed in the company
// list as the first run lists one (the list and its template made when there
// is none), with its administrator and the generated year. It had no user and
// no list entry.
TEST_F(DataGenerator, TheProgramLogsInToAGeneratedCompany)
{
    bench::GeneratorOptions o;
    o.postings = 50;
    o.items = 5;
    o.yearFrom = QDate(2024, 4, 1);
    o.adminName = QStringLiteral("benchadmin");
    o.adminPassword = QStringLiteral("long-enough-1");
    const QString code = QStringLiteral("GENCO");
    bench::generateCompany(settings, code, o);
    EXPECT_TRUE(server::databaseExists(settings, QStringLiteral("NEW")));
    {
        Connection list(QStringLiteral("list"));
        list.open(settings, QStringLiteral("Company"));
        QSqlQuery q = list.exec(QStringLiteral("SELECT Cm_Code, Cm_Template, Cm_Display, Cm_FinYear, Cm_FinYearTo "
                                               "FROM Company_Mst"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(QStringList({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               toDate(q.value(3)).toString(Qt::ISODate), toDate(q.value(4)).toString(Qt::ISODate)}),
                  QStringList({"GENCO", "NEW", "Y", "2024-04-01", "2025-03-31"}));
        EXPECT_FALSE(q.next());
    }

    struct Try {
        const char* user;
        const char* password;
        bool in;
    } tries[] = {{"benchadmin", "long-enough-1", true}, {"benchadmin", "wrong-password", false}};
    Cn().open(settings, code);
    for (const Try& t : tries) {
        SCOPED_TRACE(std::string(t.user) + " / " + t.password);
        User u;
        u.Uname = QString::fromLatin1(t.user);
        u.UPass = QString::fromLatin1(t.password);
        EXPECT_EQ(u.Login(false), t.in);
        if (t.in) {
            EXPECT_EQ(u.Ulevel, FirstRun::AdminLevel);
        }
    }
    EXPECT_EQ(toDate(Cn().scalar(QStringLiteral("SELECT As_FinYear FROM Acc_Setup"))), o.yearFrom);
    // A password the first run would refuse makes nothing.
    o.adminPassword = QStringLiteral("short");
    EXPECT_THROW(bench::generateCompany(settings, QStringLiteral("OTHER"), o), std::invalid_argument);
    EXPECT_FALSE(server::databaseExists(settings, QStringLiteral("OTHER")));
}

// Every generated bill saved again unchanged through its window's save
// routine, as the window loads and saves it: each save is taken, and nothing
// moves: no posting, no header or line figure, no item. Generated purchase
// bills stored a net with tax and posted the gross, sales bills did not add
// up to their lines and were refused, and lines fell short of their bill.
TEST_F(DataGenerator, EveryBillSavedAgainUnchangedIsTakenAndMovesNothing)
{
    generate(1200);
    // The bills' rows, their postings (but for the numbers each save draws
    // afresh and the clerk's id) and the items.
    const QStringList host{QStringLiteral("St_HostName"), QStringLiteral("Prh_HostName"), QStringLiteral("Dt_HostName")};
    auto stored = [&] {
        return QList<QStringList>{
            rowsOf(QStringLiteral("Sls_Trn"), QStringLiteral("St_Refno"), host),
            rowsOf(QStringLiteral("Sls_Sub"), QStringLiteral("Ss_Refno, Ss_SlNo"), {QStringLiteral("ss_index")},
                   QStringLiteral("WHERE Ss_ItCd IS NOT NULL")),
            rowsOf(QStringLiteral("Prh_Trn"), QStringLiteral("Prh_refno"), host),
            rowsOf(QStringLiteral("Prh_Sub"), QStringLiteral("Prs_Refno, Prs_SlNo"), {}),
            rowsOf(QStringLiteral("Dmg_Trn"), QStringLiteral("Dt_Refno"), host),
            rowsOf(QStringLiteral("Dmg_Sub"), QStringLiteral("Ds_Refno, Ds_Slno"), {}),
            rowsOf(QStringLiteral("Itm_Mst"), QStringLiteral("Itm_Code"), {}),
            test::queryRows(QStringLiteral(
                "SELECT m.Trn_Date, m.Trn_DCode, m.Trn_CCode, m.Trn_Amt, m.Trn_BillNo, m.Trn_VchNo, m.Trn_Type, m.Trn_Fs, "
                "m.Trn_BrCd, m.Trn_Site, m.Trn_TrnNo, m.Trn_TrnType, m.Trn_ChqNo, m.Trn_Qty, s.Trs_Narr1, s.Trs_Narr2, "
                "s.Trs_Narr3, s.Trs_Narr4, s.Trs_ChqNo FROM Trn_Mst m JOIN Trn_Sub s ON s.Trs_RefNo = m.Trn_RefNo "
                "ORDER BY m.Trn_TrnType, m.Trn_TrnNo, m.Trn_DCode, m.Trn_CCode, m.Trn_Amt")),
        };
    };
    auto keys = [](const char* sql) {
        std::vector<int> out;
        QSqlQuery q = Cn().exec(QString::fromLatin1(sql));
        while (q.next())
            out.push_back(q.value(0).toInt());
        return out;
    };
    auto loadedHeader = [](BillHeaderInput& in, const LoadedBillHeader& b, const DocumentKind& kind) {
        static_cast<BillAmounts&>(in) = b;
        in.mode = QLatin1Char('M');
        in.typedType = b.series;
        in.loadedRefNo = b.refNo;
        in.opened = OpenedDocument::read(Cn(), kind, b.refNo, b.number);
        in.loadedSeries = b.series;
        in.loadedPFlag = b.pFlag;
        in.date = b.date;
        in.commPer = b.comPer;
        in.clientAcCode = b.clientAcCode;
        in.clientCode = b.clientCode;
        in.clientName = b.clientName;
        in.place = b.place;
        in.staff1AcCode = b.staff1AcCode;
        in.staff2AcCode = b.staff2AcCode;
    };
    const QList<QStringList> before = stored();
    const std::vector<int> sales = keys("SELECT St_Refno FROM Sls_Trn ORDER BY St_Refno"),
                           purchases = keys("SELECT Prh_refno FROM Prh_Trn ORDER BY Prh_refno"),
                           damages = keys("SELECT Dt_Refno FROM Dmg_Trn ORDER BY Dt_Refno");
    ASSERT_GT(sales.size(), 50u);
    ASSERT_GT(purchases.size(), 10u);
    ASSERT_GT(damages.size(), 0u);
    EXPECT_GT(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn WHERE Prh_Cash > 0")).toInt(), 0);
    EXPECT_GT(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn WHERE Prh_PrhFor <> ''")).toInt(), 0);

    for (int refNo : sales) {
        SCOPED_TRACE("sales bill " + std::to_string(refNo));
        const auto b = LoadSalesBill(Cn(), refNo);
        ASSERT_TRUE(b);
        SalesBillInput in;
        loadedHeader(in, *b, salesBillDocument());
        in.tin = clientAddress(Cn(), b->clientAcCode).tin;
        in.billNoBox = in.loadedBillNo = b->number;
        in.coolie = b->coolie;
        in.freight = b->freight;
        in.place1 = b->place1;
        in.lines = b->lines;
        Sales record(Cn());
        record.StRefno = refNo;
        record.StFs = b->series;
        const SalesBillSaved saved = SaveSalesBill(Cn(), record, in);
        ASSERT_TRUE(saved.saved) << saved.refusal.toStdString();
    }
    deleteSalesFillerLines(Cn());
    for (int refNo : purchases) {
        SCOPED_TRACE("purchase bill " + std::to_string(refNo));
        const auto b = LoadPurchaseBill(Cn(), refNo);
        ASSERT_TRUE(b);
        PurchaseBillInput in;
        static_cast<BillAmounts&>(in) = *b;
        in.modify = true;
        in.loadedRefNo = refNo;
        in.opened = OpenedDocument::read(Cn(), purchaseBillDocument(), refNo, b->billNo);
        in.billNo = b->billNo;
        in.type = b->type;
        in.vehNo = b->vehNo;
        in.supplierName = b->supplierName;
        in.narration = b->narration;
        in.siteText = b->siteName;
        in.date = b->date;
        in.clientAcCode = b->clientAcCode;
        in.purchasedFor = b->purchasedFor;
        in.site = b->site;
        in.downPayment = b->downPayment;
        in.creditAmount = b->creditAmount;
        in.unloading = b->unloading;
        in.lines = b->lines;
        PurchasePayAcCode = b->payAcCode;  // the paying ledger the window shows
        Purchase record(Cn());
        const PurchaseBillSaved saved = SavePurchaseBill(Cn(), record, in);
        ASSERT_TRUE(saved.saved) << saved.refusal.toStdString();
    }
    for (int refNo : damages) {
        SCOPED_TRACE("damage entry " + std::to_string(refNo));
        const auto d = LoadDamageEntry(Cn(), refNo);
        ASSERT_TRUE(d);
        DamageInput in;
        loadedHeader(in, *d, damageDocument());
        in.loadedNumber = d->number;
        in.lines = d->lines;
        Damage record(Cn());
        const DamageSaved saved = SaveDamageEntry(Cn(), record, in);
        ASSERT_TRUE(saved.saved) << saved.refusal.toStdString();
    }
    const QList<QStringList> after = stored();
    const char* const what[] = {"sales bills", "sales lines", "purchase bills", "purchase lines", "damage entries",
                                "damage lines", "items", "postings"};
    for (int i = 0; i < int(before.size()); ++i)
        EXPECT_EQ(after[i], before[i]) << what[i];
}
