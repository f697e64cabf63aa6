// A ledger moved to another group takes every row that names it along: the
// bills whose party it is, the payroll lines of the employee it belongs to,
// the postings. A bill opened and saved again afterwards, and the next pay
// run, post to the ledger's new code, and the books still balance.

#include "Acc.h"
#include "AccTran.h"
#include "Attn.h"
#include "CompanyAudit.h"
#include "Damage.h"
#include "DamageEntry.h"
#include "DataAccess.h"
#include "Employee.h"
#include "KeptOnFile.h"
#include "Leave.h"
#include "LoginState.h"
#include "PaySlip.h"
#include "Purchase.h"
#include "PurchaseBill.h"
#include "Sales.h"
#include "SalesBill.h"
#include "TestSupport.h"

using namespace kovra;

namespace {

const QDate kBillDay(2024, 12, 10);

class LedgerMovedTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        // The fixed ledgers the bills and pay runs post to, so that the books
        // can be read as the trial balance reads them.
        Acc().AddDefautHeads();
        Cn().exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (4, 'YARD')"));
        Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_Rate, Itm_Tax) VALUES (1, 'I1', 'CEMENT', 0, 0)"));
        ledger = test::keepEmployee(QStringLiteral("CHACKO"));
    }

    static BillLineValues line()
    {
        BillLineValues l;
        l.slNo = 1;
        l.itCd = 1;
        l.name = QStringLiteral("CEMENT");
        l.qty = Decimal(1);
        l.rate = l.gross = Decimal(315);
        return l;
    }
    // A new bill of each kind whose party is `party`.
    void billsOf(const QString& party)
    {
        SalesBillInput s;
        s.typedType = QStringLiteral("B");
        s.date = kBillDay;
        s.clientAcCode = party;
        s.clientName = QStringLiteral("CHACKO");
        SalesBillLine sl;
        static_cast<BillLineValues&>(sl) = line();
        sl.itemCode = QStringLiteral("I1");
        s.lines = {sl};
        s.gross = s.gross0 = s.netTotal = Decimal(315);
        Sales sales;
        const SalesBillSaved sold = SaveSalesBill(Cn(), sales, s);
        ASSERT_TRUE(sold.saved) << sold.refusal.toStdString();
        salesRef = sold.refNo;

        PurchaseBillInput p;
        p.billNo = QStringLiteral("P1");
        p.date = kBillDay;
        p.supplierName = QStringLiteral("CHACKO");
        p.clientAcCode = party;
        p.type = QStringLiteral("F");
        p.lines = {line()};
        p.gross = p.gross0 = p.netTotal = p.creditAmount = Decimal(315);
        Purchase purchase;
        const PurchaseBillSaved bought = SavePurchaseBill(Cn(), purchase, p);
        ASSERT_TRUE(bought.saved) << bought.refusal.toStdString();
        purchaseRef = bought.refNo;

        DamageInput d;
        d.typedType = QStringLiteral("E");
        d.date = kBillDay;
        d.clientAcCode = party;
        d.clientName = QStringLiteral("CHACKO");
        DamageLine dl;
        static_cast<BillLineValues&>(dl) = line();
        d.lines = {dl};
        d.gross = d.gross0 = d.netTotal = Decimal(315);
        Damage damage;
        const DamageSaved damaged = SaveDamageEntry(Cn(), damage, d);
        ASSERT_TRUE(damaged.saved) << damaged.refusal.toStdString();
    }
    static PaySlipTrn monthlyRun(const QDate& from, const QDate& to)
    {
        PaySlipTrn p;
        p.PstBranch = 1;
        p.PstDate = to;
        p.PstFromDate = from;
        p.PstToDate = to;
        p.PstSalType = QStringLiteral("M");
        return p;
    }
    // Moves the ledger to the outstanding expenses' group as the ledger
    // window does, its code rewritten; the new code.
    QString moveToAnotherGroup(const QString& code)
    {
        home->prompt().yesNoAnswers.push_back(true);
        Acc a;
        a.openLedger(code);
        EXPECT_TRUE(a.GetAcDetails(code));
        a.AcH3Ident = QStringLiteral("264");
        int addNew = Acc::Modify;
        EXPECT_TRUE(a.SaveAcc(addNew));
        return a.AcCode;
    }
    // The rows of the documents that name a ledger, each "table.column=n"
    // with how many of its rows hold `code`.
    static QStringList rowsNaming(const QString& code)
    {
        static const char* const columns[][2] = {
            {"Sls_Trn", "St_ClAcCd"},       {"Sls_Sub", "Ss_ClAcCd"},      {"Prh_Trn", "Prh_ClAcCd"},
            {"Prh_Sub", "Prs_ClAcCd"},      {"Dmg_Trn", "Dt_ClAcCd"},      {"Dmg_Sub", "Ds_ClAcCd"},
            {"Emp_Mst", "Emp_AccCode"},     {"Attn_Sub", "Ats_EmpAccCode"}, {"Leave_Sub", "Lvs_EmpAccCode"},
            {"PaySlip_Sub", "Pss_EmpAccCode"}};
        QStringList out;
        for (const auto& [table, column] : columns)
            out << QStringLiteral("%1.%2=%3")
                       .arg(QLatin1String(table), QLatin1String(column))
                       .arg(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                            .arg(QLatin1String(table), QLatin1String(column)),
                                        {code})
                                .toLongLong());
        return out;
    }
    // Debits and credits of the postings as the trial balance sums them:
    // by the ledgers of the chart. "debits|credits" in rupees.
    static QString trialBalance()
    {
        QStringList sides;
        for (const char* side : {"Trn_DCode", "Trn_CCode"})
            sides << QString::number(Cn().scalar(QStringLiteral("SELECT COALESCE(SUM(m.Trn_Amt), 0) FROM Trn_Mst m "
                                                                "JOIN Ac_Mst a ON a.Ac_Code = m.%1")
                                                     .arg(QLatin1String(side)))
                                         .toLongLong()
                                     / Decimal::One);
        return sides.join(u'|');
    }
    static qint64 postingsOn(const QString& code)
    {
        return Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_DCode = ? OR Trn_CCode = ?"), {code, code})
            .toLongLong();
    }

    QString ledger;
    int salesRef = 0, purchaseRef = 0;
};

}  // namespace

TEST_F(LedgerMovedTest, EveryRowFollowsAndLaterSavesPostToTheNewCode)
{
    // On the employee's ledger: an attendance line and November's pay run,
    // a leave day in December, and a sales, a purchase and a damage bill.
    Attn attendance;
    attendance.AttDate = attendance.AttEntryDate = QDate(2024, 11, 4);
    attendance.AttBranch = 1;
    attendance.SaveSheet(true, {{ledger, Decimal(1), {}, {}, {}, Decimal(9000), Decimal(300), QStringLiteral("M"), 0}});
    PaySlipTrn november = monthlyRun(QDate(2024, 11, 1), QDate(2024, 11, 30));
    november.SaveRun(true);
    Leave leave;
    leave.LvtDate = leave.LvtEntryDate = QDate(2024, 12, 3);
    leave.LvtBranch = 1;
    leave.LvtSite = 4;
    leave.SaveSheet(true, {{ledger, Decimal(1), Decimal(9000), QStringLiteral("M"), {}}});
    billsOf(ledger);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList before = rowsNaming(ledger);

    const QString moved = moveToAnotherGroup(ledger);
    ASSERT_EQ(moved, u"26400001");
    EXPECT_EQ(rowsNaming(moved), before) << "every row follows the ledger";
    EXPECT_EQ(rowsNaming(ledger).join(u',').count(QStringLiteral("=0")), before.size()) << "none stays on the old code";

    // The sales and the purchase bill opened and saved again, as their windows do.
    const auto sold = LoadSalesBill(Cn(), salesRef);
    ASSERT_TRUE(sold);
    SalesBillInput s;
    static_cast<BillAmounts&>(s) = *sold;
    s.mode = QLatin1Char('M');
    s.loadedRefNo = sold->refNo;
    s.loadedSeries = s.typedType = sold->series;
    s.loadedBillNo = s.billNoBox = sold->number;
    s.loadedPFlag = sold->pFlag;
    s.opened = OpenedDocument::read(Cn(), salesBillDocument(), sold->refNo, sold->number);
    s.date = sold->date;
    s.clientAcCode = sold->clientAcCode;
    s.clientName = sold->clientName;
    s.lines = sold->lines;
    Sales sales;
    const SalesBillSaved resold = SaveSalesBill(Cn(), sales, s);
    EXPECT_TRUE(resold.saved) << resold.refusal.toStdString();

    const auto bought = LoadPurchaseBill(Cn(), purchaseRef);
    ASSERT_TRUE(bought);
    PurchaseBillInput p;
    static_cast<BillAmounts&>(p) = *bought;
    p.modify = true;
    p.loadedRefNo = bought->refNo;
    p.opened = OpenedDocument::read(Cn(), purchaseBillDocument(), bought->refNo, bought->billNo);
    p.billNo = bought->billNo;
    p.type = bought->type;
    p.date = bought->date;
    p.supplierName = bought->supplierName;
    p.clientAcCode = bought->clientAcCode;
    p.purchasedFor = bought->purchasedFor;
    p.vehNo = bought->vehNo;
    p.narration = bought->narration;
    p.site = bought->site;
    p.downPayment = bought->downPayment;
    p.creditAmount = bought->creditAmount;
    p.unloading = bought->unloading;
    p.lines = bought->lines;
    Purchase purchase;
    const PurchaseBillSaved rebought = SavePurchaseBill(Cn(), purchase, p);
    EXPECT_TRUE(rebought.saved) << rebought.refusal.toStdString();

    // December's run: the basic less the leave day (9,000 / 25), on the new code.
    PaySlipTrn december = monthlyRun(QDate(2024, 12, 1), QDate(2024, 12, 31));
    december.SaveRun(true);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT m.Trn_DCode, m.Trn_CCode, m.Trn_Amt, s.Trs_Narr2 FROM Trn_Mst m "
                                             "JOIN Trn_Sub s ON s.Trs_RefNo = m.Trn_RefNo WHERE m.Trn_TrnType = 'SLPB' "
                                             "AND m.Trn_Date = ?"),
                              {QDate(2024, 12, 31)}),
              QStringList{WagesAcCode + u'|' + moved + u'|' + QString::number(8640 * Decimal::One)
                          + QStringLiteral("|Leaves -  1 Deduct Rs. 360")});

    EXPECT_EQ(postingsOn(ledger), 0) << "no posting on the old code";
    // November's run, the two bills and December's run.
    EXPECT_EQ(postingsOn(moved), 4);
    // November's 9,300.00, the two bills of 315.00 and December's 8,640.00 on both sides.
    EXPECT_EQ(trialBalance(), u"18570|18570");
    // And the whole company audit, with the chart and every code checked.
    EXPECT_EQ(audit::texts(audit::auditCompany(Cn())), QStringList());
}
