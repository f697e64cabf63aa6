// Two workstations with the same document open for Modify: the one that
// saves second is refused instead of overwriting the first one's change
// unseen, a delete after a change is refused likewise, and two saves of one
// bill at the same moment never mix their lines.

#include "Acc.h"
#include "Attn.h"
#include "DamageEntry.h"
#include "GblTrn.h"
#include "ItemMaster.h"
#include "JournalEntry.h"
#include "KeptOnFile.h"
#include "JrnlTrn.h"
#include "LoginState.h"
#include "PurchaseBill.h"
#include "PurchaseFixture.h"
#include "SalesBill.h"
#include "VoucherRecord.h"

#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace kovra;
using kovra::test::dec;

namespace {

// One kind of document as the tests drive it. Each figure written is a
// quantity or amount the stored rows show; `stored` reads every row of the
// document that a save writes, so a doubled or mixed row shows there too.
struct Kind {
    const char* name;
    QString noun;
    std::function<QVariant()> create;  // a document with figure 9; its key
    std::function<OpenedDocument(Connection&, const QVariant&)> open;
    // Writes figure `f` over the document, held to `opened`; DbError when refused.
    std::function<void(Connection&, const QVariant&, const OpenedDocument&, int f)> change;
    std::function<void(Connection&, const QVariant&, const OpenedDocument&)> remove;  // none for ledgers
    std::function<QStringList(const QVariant&)> stored;
    const char* linesTable = nullptr;  // the table a save deletes and writes again, for the pause below
};

QStringList rows(const QString& sql, const QVariant& key) { return test::queryRows(sql, {key}); }

// A document's postings of `kind`: ledgers, amount and how many narration rows each has.
QString postingsOf(const char* kind)
{
    return QStringLiteral("SELECT m.Trn_DCode, m.Trn_CCode, m.Trn_Amt, "
                          "(SELECT COUNT(*) FROM Trn_Sub n WHERE n.Trs_RefNo = m.Trn_RefNo) FROM Trn_Mst m "
                          "WHERE m.Trn_TrnType = '%1' AND m.Trn_TrnNo = ? ORDER BY m.Trn_DCode, m.Trn_CCode, m.Trn_Amt")
        .arg(QLatin1String(kind));
}

// ---- sales bill ----
SalesBillInput salesBill(int qty)
{
    SalesBillInput in;
    in.typedType = QStringLiteral("B");
    in.date = QDate(2026, 5, 10);
    in.clientAcCode = test::Supplier;
    in.clientCode = test::Supplier.toInt();
    in.clientName = QStringLiteral("RAMA TRADERS");
    SalesBillLine l;
    l.slNo = 1;
    l.itemCode = QStringLiteral("1001");
    l.itCd = 1;
    l.name = QStringLiteral("RICE");
    l.rate = Decimal(50);
    l.qty = Decimal(qty);
    l.gross = Decimal(50 * qty);
    in.lines.push_back(l);
    in.gross = in.gross0 = in.netTotal = Decimal(50 * qty);
    return in;
}

// ---- purchase bill ----
PurchaseBillInput purchaseBill(int qty)
{
    PurchaseBillInput in;
    in.billNo = QStringLiteral("7");
    in.type = QStringLiteral("F");
    in.supplierName = QStringLiteral("RAMA TRADERS");
    in.clientAcCode = test::Supplier;
    in.date = QDate(2026, 6, 15);
    PurchaseBillLine l;
    l.slNo = 1;
    l.name = QStringLiteral("SALT");
    l.itCd = 3;
    l.rate = Decimal(10);
    l.qty = Decimal(qty);
    l.gross = Decimal(10 * qty);
    in.lines = {l};
    in.gross = in.gross0 = in.netTotal = in.creditAmount = Decimal(10 * qty);
    return in;
}

// ---- damage entry ----
DamageInput damageEntry(int qty)
{
    DamageInput in;
    in.typedType = QStringLiteral("E");
    in.date = QDate(2026, 5, 10);
    in.clientAcCode = test::Supplier;
    in.clientName = QStringLiteral("RAMA TRADERS");
    DamageLine l;
    l.slNo = 1;
    l.itCd = 1;
    l.name = QStringLiteral("RICE");
    l.rate = Decimal(50);
    l.qty = Decimal(qty);
    l.gross = Decimal(50 * qty);
    in.lines.push_back(l);
    in.gross = in.gross0 = in.netTotal = Decimal(50 * qty);
    return in;
}

// ---- attendance sheet ----
std::vector<AttnLine> attendance(int days)
{
    return {{QStringLiteral("26300001"), Decimal(days), {}, {}, {}, Decimal(300), Decimal(300 * days), QStringLiteral("D"), 0}};
}
Attn attnHeader(int refNo)
{
    Attn a;
    a.AttRefNo = refNo;
    a.AttBranch = BranchCode;
    a.AttDate = a.AttEntryDate = QDate(2026, 5, 10);
    return a;
}

const QString Ledger = QStringLiteral("51200001");

// A journal of `amount` from cash to the ledger.
JournalToSave journal(int amount)
{
    JournalToSave j;
    j.date = QDate(2026, 6, 10);
    j.lines[1] = {QStringLiteral("RICE PURCHASES"), QString::number(amount), QString(), Ledger};
    j.lines[2] = {QStringLiteral("CASH"), QString(), QString::number(amount), QStringLiteral("13700001")};
    j.lone = *FindLone(j.lines, CalcDrCr(j.lines, 0).loneRow);
    j.details.nar1 = QStringLiteral("Being freight");
    return j;
}

std::vector<Kind> documentKinds()
{
    std::vector<Kind> k;
    k.push_back({"CashVoucher", QStringLiteral("Voucher"),
                 [] {
                     Recpay v;
                     v.amt = Decimal(9);
                     v.date = QDate(2026, 6, 10);
                     v.dCode = Ledger;
                     v.cCode = QStringLiteral("13700001");
                     AccTran p;
                     p.TrnDCode = v.dCode;
                     p.TrnCCode = v.cCode;
                     p.TrnAmt = v.amt;
                     p.TrnDate = v.date;
                     v.saveWithPosting(p, true);
                     return QVariant(v.refNo);
                 },
                 [](Connection& c, const QVariant& key) { return Recpay(c).open(key.toInt()); },
                 [](Connection& c, const QVariant& key, const OpenedDocument& opened, int f) {
                     Recpay v(c);
                     v.refNo = key.toInt();
                     v.load();
                     v.amt = Decimal(f);
                     AccTran p(c);
                     p.GetRecAndPmt(v.postingRefNo(v.refNo));
                     p.TrnAmt = Decimal(f);
                     v.saveWithPosting(p, false, opened);
                 },
                 [](Connection& c, const QVariant& key, const OpenedDocument& opened) {
                     Recpay(c).remove(key.toInt(), opened);
                 },
                 [](const QVariant& key) {
                     return rows(QStringLiteral("SELECT Rp_Amt FROM RecPay_Trn WHERE Rp_RefNo = ?"), key)
                            + rows(postingsOf("RCPM"),
                                   key);
                 }});
    k.push_back({"Journal", QStringLiteral("Journal"), [] { return QVariant(SaveJournalEntry(Cn(), journal(9), 0)); },
                 [](Connection& c, const QVariant& key) { return openJournal(c, key.toInt()); },
                 [](Connection& c, const QVariant& key, const OpenedDocument& opened, int f) {
                     SaveJournalEntry(c, journal(f), key.toInt(), opened);
                 },
                 [](Connection& c, const QVariant& key, const OpenedDocument& opened) {
                     RemoveJournal(c, key.toInt(), opened);
                 },
                 [](const QVariant& key) {
                     QStringList out = rows(QStringLiteral("SELECT Jt_Amt FROM Jrnl_Trn WHERE Jt_RefNo = ?"), key)
                                       + rows(QStringLiteral("SELECT Js_SlNo, Js_Amt FROM Jrnl_Sub WHERE Js_RefNo = ?"), key)
                                       + rows(postingsOf("JRNL"), key);
                     // A narration row whose posting is gone is a broken journal too.
                     out += test::queryRows(QStringLiteral("SELECT COUNT(*) FROM Trn_Sub WHERE Trs_RefNo NOT IN "
                                                           "(SELECT Trn_RefNo FROM Trn_Mst)"));
                     return out;
                 },
                 "Jrnl_Sub"});
    // A global entry posts its amount on every posting day from its date on
    // (the voucher's and the journal's day above).
    k.push_back({"GlobalEntry", QStringLiteral("Global entry"),
                 [] {
                     GblTrn g;
                     g.GtAmt = Decimal(9);
                     g.GtDate = QDate(2026, 6, 1);
                     g.GtDCode = Ledger;
                     g.GtCCode = QStringLiteral("13700001");
                     g.GtSite = 1;
                     g.GtBranch = BranchCode;
                     int available = 0;
                     g.Post(true, false, FinYearTo, available);
                     return QVariant(g.GtRefNo);
                 },
                 [](Connection& c, const QVariant& key) { return GblTrn::open(c, key.toInt()); },
                 [](Connection& c, const QVariant& key, const OpenedDocument& opened, int f) {
                     GblTrn g(c);
                     g.GtRefNo = key.toInt();
                     g.GetGbl_Trn();
                     g.GtAmt = Decimal(f);
                     int available = 0;
                     g.Post(false, false, FinYearTo, available, opened);
                 },
                 [](Connection& c, const QVariant& key, const OpenedDocument& opened) {
                     GblTrn(c).DeleteGbl(key.toInt(), opened);
                 },
                 [](const QVariant& key) {
                     return rows(QStringLiteral("SELECT Gt_Amt FROM Gbl_Trn WHERE Gt_Refno = ?"), key)
                            + rows(postingsOf("GLBL"), key);
                 }});
    k.push_back({"SalesBill", QStringLiteral("Sales bill"),
                 [] {
                     Sales record;
                     return QVariant(SaveSalesBill(Cn(), record, salesBill(9)).refNo);
                 },
                 [](Connection& c, const QVariant& key) {
                     return OpenedDocument::read(c, salesBillDocument(), key, QStringLiteral("1"));
                 },
                 [](Connection& c, const QVariant& key, const OpenedDocument& opened, int f) {
                     SalesBillInput in = salesBill(f);
                     in.mode = QLatin1Char('M');
                     in.loadedRefNo = key.toInt();
                     in.loadedSeries = in.typedType = QStringLiteral("B");
                     in.loadedBillNo = in.billNoBox = QStringLiteral("1");
                     in.loadedPFlag = QStringLiteral("N");
                     in.opened = opened;
                     Sales record(c);
                     ASSERT_TRUE(SaveSalesBill(c, record, in).saved);
                 },
                 [](Connection& c, const QVariant& key, const OpenedDocument& opened) {
                     DeleteSalesBill(c, key.toInt(), opened);
                 },
                 [](const QVariant& key) {
                     return rows(QStringLiteral("SELECT St_NetAmt FROM Sls_Trn WHERE St_Refno = ?"), key)
                            + rows(QStringLiteral("SELECT Ss_Qty, Ss_Gross FROM Sls_Sub WHERE Ss_Refno = ? "
                                                  "AND Ss_ItCd IS NOT NULL"),
                                   key)
                            + rows(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd IS NULL"), key)
                            + rows(postingsOf("SLS"),
                                   key);
                 },
                 "Sls_Sub"});
    k.push_back({"PurchaseBill", QStringLiteral("Purchase bill"),
                 [] {
                     Purchase record;
                     return QVariant(SavePurchaseBill(Cn(), record, purchaseBill(9)).refNo);
                 },
                 [](Connection& c, const QVariant& key) {
                     return OpenedDocument::read(c, purchaseBillDocument(), key, QStringLiteral("7"));
                 },
                 [](Connection& c, const QVariant& key, const OpenedDocument& opened, int f) {
                     PurchaseBillInput in = purchaseBill(f);
                     in.modify = true;
                     in.loadedRefNo = key.toInt();
                     in.opened = opened;
                     Purchase record(c);
                     ASSERT_TRUE(SavePurchaseBill(c, record, in).saved);
                 },
                 [](Connection& c, const QVariant& key, const OpenedDocument& opened) {
                     Purchase(c).DeletePurchase(key.toInt(), opened);
                 },
                 [](const QVariant& key) {
                     return rows(QStringLiteral("SELECT Prh_NetAmt FROM Prh_Trn WHERE Prh_refno = ?"), key)
                            + rows(QStringLiteral("SELECT Prs_qty, Prs_Gross FROM Prh_Sub WHERE Prs_Refno = ?"), key)
                            + rows(postingsOf("PRH"),
                                   key);
                 },
                 "Prh_Sub"});
    k.push_back({"DamageEntry", QStringLiteral("Damage entry"),
                 [] {
                     Damage record;
                     return QVariant(SaveDamageEntry(Cn(), record, damageEntry(9)).refNo);
                 },
                 [](Connection& c, const QVariant& key) {
                     return OpenedDocument::read(c, damageDocument(), key, QStringLiteral("1"));
                 },
                 [](Connection& c, const QVariant& key, const OpenedDocument& opened, int f) {
                     DamageInput in = damageEntry(f);
                     in.mode = QLatin1Char('M');
                     in.loadedRefNo = key.toInt();
                     in.loadedSeries = QStringLiteral("E");
                     in.loadedNumber = QStringLiteral("1");
                     in.loadedPFlag = QStringLiteral("N");
                     in.opened = opened;
                     Damage record(c);
                     ASSERT_TRUE(SaveDamageEntry(c, record, in).saved);
                 },
                 [](Connection& c, const QVariant& key, const OpenedDocument& opened) {
                     DeleteDamageEntry(c, key.toInt(), opened);
                 },
                 [](const QVariant& key) {
                     return rows(QStringLiteral("SELECT Dt_NetAmt FROM Dmg_Trn WHERE Dt_Refno = ?"), key)
                            + rows(QStringLiteral("SELECT Ds_Qty, Ds_Gross FROM Dmg_Sub WHERE Ds_Refno = ?"), key);
                 },
                 "Dmg_Sub"});
    // The sheets and masters below write through the program's own connection.
    k.push_back({"AttendanceSheet", QStringLiteral("Attendance sheet"),
                 [] {
                     Attn a = attnHeader(0);
                     return QVariant(a.SaveSheet(true, attendance(9)));
                 },
                 [](Connection& c, const QVariant& key) {
                     return OpenedDocument::read(c, payroll::sheetDocument(Attn::Sheet), key, key.toString());
                 },
                 [](Connection&, const QVariant& key, const OpenedDocument& opened, int f) {
                     attnHeader(key.toInt()).SaveSheet(false, attendance(f), opened);
                 },
                 [](Connection&, const QVariant& key, const OpenedDocument& opened) { Attn::DeleteSheet(key.toInt(), opened); },
                 [](const QVariant& key) {
                     return rows(QStringLiteral("SELECT Att_Date FROM Attn_Trn WHERE Att_RefNo = ?"), key)
                            + rows(QStringLiteral("SELECT Ats_Attendance, Ats_Amt FROM Attn_Sub WHERE Ats_RefNo = ?"), key);
                 }});
    k.push_back({"LedgerHead", QStringLiteral("Ledger"),
                 [] {
                     Acc a;
                     a.AcName = a.AcLisName = QStringLiteral("FREIGHT");
                     a.AcH3Ident = QStringLiteral("514");
                     a.AsCrDr = QStringLiteral("D");
                     a.AsOpBalDr = Decimal(9);
                     a.AsBranch = BranchCode;
                     int mode = Acc::Add;
                     a.SaveAcc(mode);
                     return QVariant(a.AcCode);
                 },
                 [](Connection&, const QVariant& key) {
                     Acc a;
                     a.openLedger(key.toString());
                     return a.Opened;
                 },
                 [](Connection&, const QVariant& key, const OpenedDocument& opened, int f) {
                     Acc a;
                     a.GetAcDetails(key.toString());
                     a.Opened = opened;
                     a.AsOpBalDr = Decimal(f);
                     int mode = Acc::Modify;
                     a.SaveAcc(mode);
                 },
                 nullptr,
                 [](const QVariant& key) {
                     return rows(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = ?"), key)
                            + rows(QStringLiteral("SELECT As_OpBalDr FROM Ac_Sub WHERE As_Code = ?"), key);
                 }});
    k.push_back({"Item", QStringLiteral("Item"),
                 [] {
                     ItemMaster it;
                     it.ItmName = QStringLiteral("SUGAR");
                     it.ItmRate = Decimal(9);
                     it.SaveItm(false);
                     return QVariant(it.savedCode());
                 },
                 [](Connection& c, const QVariant& key) {
                     return OpenedDocument::read(c, itemDocument(), key, QStringLiteral("SUGAR"));
                 },
                 [](Connection&, const QVariant& key, const OpenedDocument& opened, int f) {
                     ItemMaster it;
                     GetItm(Cn(), key.toInt(), it);
                     it.ItmCode = key.toInt();  // as the screen holds it, found or not
                     it.ItmName = QStringLiteral("SUGAR");
                     it.Opened = opened;
                     it.ItmRate = Decimal(f);
                     ASSERT_TRUE(it.SaveItm(false)) << it.refusal().toStdString();
                 },
                 [](Connection& c, const QVariant& key, const OpenedDocument& opened) { DeleteItem(c, key.toInt(), opened); },
                 [](const QVariant& key) {
                     return rows(QStringLiteral("SELECT Itm_Name, Itm_Rate FROM Itm_Mst WHERE Itm_Code = ?"), key);
                 }});
    return k;
}

QString refusalOf(const std::function<void()>& write)
{
    try {
        write();
    } catch (const DbError& e) {
        return e.text();
    }
    return {};
}

class ChangedElsewhere : public test::PurchaseCompanyTest {
protected:
    // The employee the attendance lines name, with its ledger, and the site
    // the vouchers and entries post on: a save refuses one not on file.
    void SetUp() override
    {
        test::PurchaseCompanyTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                 "VALUES ('26300001', 'ATTENDANT', 'ATTENDANT', 0, 'C', 'F')"));
        Cn().exec(QStringLiteral("INSERT INTO Emp_Mst (Emp_Refno, Emp_AccCode, Emp_Name, Emp_Active) "
                                 "VALUES (1, '26300001', 'ATTENDANT', 'A')"));
        test::keepSite();
    }
};

}  // namespace

TEST_F(ChangedElsewhere, TheSecondSaveOfADocumentOpenedOnTwoWorkstationsIsRefused)
{
    std::unique_ptr<Connection> other = secondConnection();
    for (const Kind& k : documentKinds()) {
        SCOPED_TRACE(k.name);
        const QVariant key = k.create();
        const QStringList created = k.stored(key);
        ASSERT_FALSE(created.isEmpty());
        // Both workstations open the document; the first changes it.
        const OpenedDocument first = k.open(*other, key), second = k.open(Cn(), key);
        ASSERT_TRUE(first.isOpen() && second.isOpen());
        k.change(*other, key, first, 11);
        const QStringList changed = k.stored(key);
        ASSERT_NE(changed, created);

        const QString refused = refusalOf([&] { k.change(Cn(), key, second, 12); });
        EXPECT_TRUE(refused.startsWith(k.noun + QLatin1Char(' '))) << refused.toStdString();
        EXPECT_TRUE(refused.endsWith(QStringLiteral(" was changed on another workstation after you opened it. "
                                                    "Open it again to see the change; nothing was saved.")))
            << refused.toStdString();
        EXPECT_EQ(k.stored(key), changed) << "the first workstation's change stays, nothing doubled";

        if (k.remove) {
            home->prompt().yesNoAnswers = {true};
            const QString notDeleted = refusalOf([&] { k.remove(Cn(), key, second); });
            EXPECT_TRUE(notDeleted.endsWith(QStringLiteral("nothing was deleted."))) << notDeleted.toStdString();
            EXPECT_EQ(k.stored(key), changed);
        }

        // Opened again, the second workstation's change and delete go through.
        k.change(Cn(), key, k.open(Cn(), key), 12);
        EXPECT_NE(k.stored(key), changed);
        if (k.remove) {
            // A delete on one workstation: the other's save says the document is gone.
            const OpenedDocument stale = k.open(Cn(), key);
            home->prompt().yesNoAnswers = {true};
            k.remove(*other, key, k.open(*other, key));
            EXPECT_TRUE(k.stored(key).isEmpty() || k.stored(key) == QStringList{QStringLiteral("0")});
            const QString gone = refusalOf([&] { k.change(Cn(), key, stale, 13); });
            EXPECT_TRUE(gone.endsWith(QStringLiteral(" no longer exists. Nothing was saved."))) << gone.toStdString();
        }
    }
}

// Two workstations save a change to the same bill at the same moment. On
// PostgreSQL the first save pauses between deleting the bill's old lines and
// writing the new ones while the second save starts, which without the
// bill's lock mixed both saves' lines under one header.
TEST_F(ChangedElsewhere, TwoSavesOfOneBillAtOnceNeverMixTheirLines)
{
    for (const Kind& k : documentKinds()) {
        if (!k.linesTable)
            continue;
        SCOPED_TRACE(k.name);
        const QString table = QString::fromLatin1(k.linesTable);
        const QVariant key = k.create();
        const OpenedDocument first = k.open(Cn(), key), second = k.open(Cn(), key);
        if (test::isPostgresRun()) {
            Cn().exec(QStringLiteral("CREATE OR REPLACE FUNCTION pause_after_delete() RETURNS trigger AS $$ "
                                     "BEGIN PERFORM pg_sleep(0.6); RETURN NULL; END $$ LANGUAGE plpgsql"));
            Cn().exec(QStringLiteral("CREATE TRIGGER pause_after_delete AFTER DELETE ON %1 FOR EACH STATEMENT "
                                     "EXECUTE FUNCTION pause_after_delete()").arg(table));
        }
        QString otherRefusal;
        std::thread otherWorkstation([&] {
            Connection c(QStringLiteral("workstation2"));
            c.open(settings, company);
            QThread::msleep(200);  // the first save is inside its pause by now
            otherRefusal = refusalOf([&] { k.change(c, key, second, 12); });
        });
        const QString firstRefusal = refusalOf([&] { k.change(Cn(), key, first, 11); });
        otherWorkstation.join();
        if (test::isPostgresRun())
            Cn().exec(QStringLiteral("DROP TRIGGER pause_after_delete ON %1").arg(table));

        // One save went in whole, the other was refused and wrote nothing.
        EXPECT_NE(firstRefusal.isEmpty(), otherRefusal.isEmpty()) << firstRefusal.toStdString() << " / "
                                                                   << otherRefusal.toStdString();
        EXPECT_TRUE((firstRefusal + otherRefusal).contains(u"was changed on another workstation"));
        const QStringList now = k.stored(key);
        // The same document written once by the winner alone reads the same.
        const int winner = firstRefusal.isEmpty() ? 11 : 12;
        k.change(Cn(), key, k.open(Cn(), key), winner);
        EXPECT_EQ(now, k.stored(key)) << "one set of lines matching the header and the posting";
    }
}

// The blank rows a printed sales bill is padded with are removed for every
// bill when another workstation opens its sales screen or closes a bill's
// print. They are no part of what the clerk opened: a bill open for Modify
// elsewhere still saves, and a bill changed elsewhere is still refused.
TEST_F(ChangedElsewhere, ASalesBillStillSavesAfterThePrintsBlankRowsAreRemoved)
{
    const std::vector<Kind> kinds = documentKinds();
    const Kind& k = *std::find_if(kinds.begin(), kinds.end(), [](const Kind& d) { return d.noun == u"Sales bill"; });
    std::unique_ptr<Connection> other = secondConnection();
    const QVariant key = k.create();
    const auto blankRows = [&] {
        return Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd IS NULL"), {key}).toInt();
    };
    ASSERT_GT(blankRows(), 0);

    const OpenedDocument opened = k.open(Cn(), key), stale = k.open(Cn(), key);
    deleteSalesFillerLines(*other);
    ASSERT_EQ(blankRows(), 0);
    const QStringList created = k.stored(key);
    EXPECT_EQ(refusalOf([&] { k.change(Cn(), key, opened, 11); }), QString());
    const QStringList saved = k.stored(key);
    EXPECT_NE(saved, created);
    k.change(Cn(), key, k.open(Cn(), key), 11);
    EXPECT_EQ(k.stored(key), saved) << "the bill reads as a save of 11 alone writes it";

    // The save above changed the bill: the copy opened before it is refused.
    deleteSalesFillerLines(*other);
    EXPECT_TRUE(refusalOf([&] { k.change(Cn(), key, stale, 12); }).contains(u"was changed on another workstation"));
}
