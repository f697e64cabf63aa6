// The audit of a company: none in a company whose documents were saved by
// the screens' own save routines, and each breach found, naming its
// document, when one stored row of that company is changed behind the
// program's back.

#include "CompanyLeftBroken.h"
#include "CompanyAudit.h"
#include "DamageEntry.h"
#include "FigureCap.h"
#include "Employee.h"
#include "Salary.h"
#include "LoginState.h"
#include "Payment.h"
#include "PurchaseBill.h"
#include "SalesBill.h"
#include "StockNote.h"
#include "TestSupport.h"
#include "VoucherRecord.h"
#include "AccTran.h"

#include <QRegularExpression>

using namespace kovra;

namespace {

// The day every document is saved on; the month-total case expects that month's first day.
const QDate Day{2026, 6, 15};
const QString Debtor = QStringLiteral("13200001");
const QString Supplier = QStringLiteral("26300001");

// Each test starts from a company holding one document of each kind the audit checks, all saved
// through the program's own save routines, so the audit finds nothing until a test changes a row.
class CompanyAuditTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        CompanyDbTest::SetUp();
        // When the base fixture skips (no database available), nothing is inserted and the test
        // body is skipped too.
        if (IsSkipped())
            return;
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES (?, 'PARTY'), (?, 'SUPPLIER')"),
                  {Debtor, Supplier});
        // The site the voucher is saved at, and the items the bills' and the
        // note's lines name: a save refuses an item not on file.
        Cn().exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'HARBOUR')"));
        // Items 1 and 2: fillLines and saveStoreIssue give line n the item code n, so no document
        // here may have more than two lines.
        for (int i = 1; i <= 2; ++i)
            Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name) VALUES (?, ?, ?)"),
                      {i, QString::number(i), QStringLiteral("ITEM %1").arg(i)});
        // Figures the tamper cases rely on: voucher 1500, sales 8 and 2 at 50 (net 500), purchase
        // 4 at 250 (1000), damage 3 at 20, store issue two lines of 1 at 30 (60).
        saveCashVoucher(Decimal(1500));
        saveSalesBill({Decimal(8), Decimal(2)}, Decimal(50));
        savePurchaseBill({Decimal(4)}, Decimal(250));
        saveDamageEntry({Decimal(3)}, Decimal(20));
        saveStoreIssue(Decimal(30));
        saveSalaryPayment();
    }

    // What the audit finds in the test's company, each breach as its text.
    static QStringList breaches() { return audit::texts(audit::auditCompany(Cn())); }

    void saveCashVoucher(Decimal amount)
    {
        // The posting mirrors the voucher's date, debit, credit, amount and narration, and
        // saveWithPosting stores both; deleting this posting leaves a voucher of 1500 with no
        // postings.
        Recpay v(Cn());
        v.amt = amount;
        v.date = Day;
        v.dCode = Debtor;
        v.cCode = CashAcCode;
        v.site = 1;
        v.branch = 1;
        v.narr1 = QStringLiteral("RENT");
        AccTran p;
        p.TrnDate = Day;
        p.TrnFS = TrnFs;
        p.TrnBrCd = QStringLiteral("1");
        p.TrnDCode = v.dCode;
        p.TrnCCode = v.cCode;
        p.TrnAmt = amount;
        p.TrsNarr1 = v.narr1;
        v.saveWithPosting(p, true);
    }

    // Lines of `qty` at `rate` each, without tax or discount; the header as they add up.
    template <class Line, class Input>
    static void fillLines(Input& in, const std::vector<Decimal>& qty, Decimal rate)
    {
        // Line numbers and item codes run 1 to n, each line's gross is qty times rate, and the
        // header's gross, gross0 and net all equal the sum; for {8, 2} at 50 that is 400 + 100 =
        // 500.
        Decimal total;
        for (int l = 0; l < int(qty.size()); ++l) {
            Line line;
            line.slNo = l + 1;
            line.itCd = l + 1;
            line.name = QStringLiteral("ITEM %1").arg(l + 1);
            line.qty = qty[l];
            line.rate = rate;
            line.gross = qty[l] * rate;
            total += line.gross;
            in.lines.push_back(line);
        }
        in.gross = in.gross0 = in.netTotal = total;
    }

    void saveSalesBill(const std::vector<Decimal>& qty, Decimal rate)
    {
        Sales bill;
        SalesBillInput in;
        in.typedType = QStringLiteral("B");
        in.date = Day;
        in.clientName = QStringLiteral("PARTY");
        in.clientAcCode = Debtor;
        fillLines<SalesBillLine>(in, qty, rate);
        // The item code as text must match the Itm_UsCd values inserted in SetUp, as "1" and "2".
        for (SalesBillLine& line : in.lines)
            line.itemCode = QString::number(line.itCd);
        ASSERT_TRUE(SaveSalesBill(Cn(), bill, in).saved);
    }

    void savePurchaseBill(const std::vector<Decimal>& qty, Decimal rate)
    {
        Purchase bill;
        PurchaseBillInput in;
        in.billNo = QStringLiteral("P-1");
        in.date = Day;
        in.supplierName = QStringLiteral("SUPPLIER");
        in.clientAcCode = Supplier;
        in.type = QStringLiteral("F");
        fillLines<PurchaseBillLine>(in, qty, rate);
        // The whole net of 1000 goes on credit to the supplier.
        in.creditAmount = in.netTotal;
        ASSERT_TRUE(SavePurchaseBill(Cn(), bill, in).saved);
    }

    void saveDamageEntry(const std::vector<Decimal>& qty, Decimal rate)
    {
        Damage entry;
        DamageInput in;
        in.typedType = QStringLiteral("B");
        in.date = Day;
        in.clientName = QStringLiteral("PARTY");
        fillLines<DamageLine>(in, qty, rate);
        ASSERT_TRUE(SaveDamageEntry(Cn(), entry, in).saved);
    }

    // ANIL, with a balance of 1,000.00, paid 9,500.00 of a net payable of 10,000.00: 500.00.
    void saveSalaryPayment()
    {
        Employee e;
        e.EmpName = QStringLiteral("ANIL");
        e.EmpCrDr = QStringLiteral("D");
        e.EmpOpSal = Decimal(1000);
        e.EmpSalType = QStringLiteral("M");
        e.EmpActive = QStringLiteral("A");
        e.EmpBasic = Decimal(10000);
        ASSERT_TRUE(e.SaveEmp_Mst(true));
        SalaryLine line;
        line.code = e.EmpName;
        line.year = QStringLiteral("2026");
        line.srDate = Day;
        line.acCd = QStringLiteral("CASH IN HAND");
        line.paid = Decimal(9500);
        // The line needs the stored reference number, found through the account code SaveEmp_Mst
        // gave the employee.
        line.empCode = Cn().scalar(QStringLiteral("SELECT Emp_Refno FROM Emp_Mst WHERE Emp_AccCode = ?"), {e.EmpAccCode}).toInt();
        line.totSal = Decimal(10000);
        // June's pay run, whose record gives that net payable.
        Payment p;
        p.PtMonth = p.PsMonth = QStringLiteral("June");
        p.PtYear = p.PsYear = QStringLiteral("2026");
        // SavePayTrn's result ties the salary line to this pay run; the sub row below gives ANIL
        // his basic of 10000 in it.
        line.payRun = p.SavePayTrn();
        p.PsPRefNo = 1;
        p.PsCode = e.EmpName;
        p.PsEmpCode = line.empCode;
        p.PsBasic = Decimal(10000);
        p.SavePaySub();
        ASSERT_TRUE(Salary().SavePayment(0, Day, QStringLiteral("2026"), QStringLiteral("June"), {line}));
        // The tamper cases show what feeds this balance: raising the stored opening figure by one
        // gives stored 501 against reckoned 500, while raising the line's net and given pay gives
        // reckoned 501.
        ASSERT_EQ(salaryBalance(line.empCode), Decimal(500));
    }

    void saveStoreIssue(Decimal rate)
    {
        const StockNoteTables& t = StockNoteTables::issues();
        Issue note;
        // Number, book letter and line ids are drawn as the screen draws them; two distinct line
        // ids let a later case force both to 1 and expect "stored 2 times".
        note.no = NextNoteNo(Cn(), t);
        note.date = Day;
        note.fs = NoteBookLetter(t, QStringLiteral("F"));
        std::vector<StockNoteLine> lines;
        for (int l = 1; l <= 2; ++l) {
            StockNoteLine line;
            line.slNo = l;
            line.itmIssId = NextLineId(Cn(), t, l);
            line.itCd = l;
            line.name = QStringLiteral("ITEM %1").arg(l);
            line.rate = rate;
            line.qty = Decimal(1);
            line.total = rate;
            lines.push_back(line);
        }
        // Two lines of 1 at the rate: 30 * 2 = 60. SaveStockNote returns an empty text on success.
        note.total = rate * Decimal(2);
        ASSERT_EQ(SaveStockNote(Cn(), note, lines, NoteNumber::Proposed), QString());
    }
};

TEST_F(CompanyAuditTest, FindsNothingInACompanySavedByTheScreensSaveRoutines)
{
    EXPECT_EQ(breaches(), QStringList());
}

// One stored row changed behind the program's back, in a transaction never
// committed: the audit names the document and what does not follow.
TEST_F(CompanyAuditTest, FindsEachBreachNamingItsDocument)
{
    // The first posting of a document.
    const auto postingOf = [](const char* code) {
        // A subquery for the lowest posting of a kind, so the voucher's three deletes hit the same
        // posting in Trn_Sub, Trn_Nos and Trn_Mst.
        return QStringLiteral("(SELECT MIN(Trn_RefNo) FROM Trn_Mst WHERE Trn_TrnType = '%1')").arg(QLatin1String(code));
    };
    struct Tamper {
        const char* what;
        QStringList sql;
        const char* breach;  // a pattern one breach's text must match
    };
    // Adding 10000 to a stored figure shows as one more (500 becomes 501, 1000 becomes 999), and
    // adding 1 later shows as 1500.0001, so stored figures count ten-thousandths. Patterns use \d+
    // where a posting's number depends on the order of saves.
    const Tamper cases[] = {
        {"a sales bill's net changed in its header", {"UPDATE Sls_Trn SET St_NetAmt = St_NetAmt + 10000"},
         "^sales bill 1: its figures call for postings of 501, its 1 postings add up to 500$"},
        {"a cash voucher's posting removed",
         {"DELETE FROM Trn_Sub WHERE Trs_RefNo = " + postingOf("RCPM"), "DELETE FROM Trn_Nos WHERE Trn_RefNo = " + postingOf("RCPM"),
          "DELETE FROM Trn_Mst WHERE Trn_RefNo = " + postingOf("RCPM")},
         "^cash voucher 1: its figures call for postings of 1500, its 0 postings add up to 0$"},
        {"a purchase posting's amount changed", {"UPDATE Trn_Mst SET Trn_Amt = Trn_Amt - 10000 WHERE Trn_TrnType = 'PRH'"},
         "^purchase bill 1: its figures call for postings of 1000, its 1 postings add up to 999$"},
        {"a narration of no posting", {"INSERT INTO Trn_Sub (Trs_RefNo, Trs_Narr1) VALUES (9999, 'STRAY')"},
         "^narration 9999: a narration without its posting$"},
        {"a posting without its narration", {"DELETE FROM Trn_Sub WHERE Trs_RefNo = " + postingOf("SLS")},
         "^posting \\d+: without its narration$"},
        {"a posting without its number row", {"DELETE FROM Trn_Nos WHERE Trn_RefNo = " + postingOf("SLS")},
         "^posting \\d+: without its row in the number table$"},
        {"a posting on a ledger not in the chart", {"UPDATE Trn_Mst SET Trn_CCode = '99999999' WHERE Trn_TrnType = 'RCPM'"},
         "^posting \\d+: on a ledger not in the chart 99999999$"},
        {"a posting without its credit side", {"UPDATE Trn_Mst SET Trn_CCode = '' WHERE Trn_TrnType = 'RCPM'"},
         "^the postings: debits 3000 and credits 1500 differ$"},
        {"a posting of an unknown kind", {"UPDATE Trn_Mst SET Trn_TrnType = 'XXXX' WHERE Trn_TrnType = 'RCPM'"},
         "^posting \\d+: of no document \\(kind 'XXXX', number 1\\)$"},
        {"a sales bill gone, its posting left", {"DELETE FROM Sls_Sub", "DELETE FROM Sls_Trn"},
         "^sales bill 1: 1 postings \\(500\\) but the document is not stored$"},
        {"a purchase line of no bill",
         {"INSERT INTO Prh_Sub (Prs_Refno, Prs_SlNo, Prs_ItName, Prs_Gross) VALUES (7, 1, 'ITEM', 10000)"},
         "^purchase bill 7: 1 lines in Prh_Sub but the document is not stored$"},
        {"a day total changed", {"UPDATE Trn_DayTot SET Dt_Dr = Dt_Dr + 10000 WHERE Dt_Code = '13200001'"},
         "^Trn_DayTot: the total of 13200001 on 2026-06-15 \\(branch '\\d*', site \\d+\\) differs from its postings$"},
        {"a month total changed", {"UPDATE Trn_MonTot SET Mt_Cr = Mt_Cr + 10000 WHERE Mt_Code = '31100001'"},
         "^Trn_MonTot: the total of 31100001 on 2026-06-01 .* differs from its postings$"},
        {"an employee's balance changed", {"UPDATE Emp_Mst SET Emp_OpSal = Emp_OpSal + 10000"},
         "^employee \\d+: salary balance stored 501, reckoned 500$"},
        {"a salary line's amount changed", {"UPDATE Sal_Sub SET Ss_NetSal = Ss_NetSal + 10000, Ss_GivenSal = Ss_GivenSal + 10000"},
         "^employee \\d+: salary balance stored 500, reckoned 501$"},
        {"a repeated number", {"UPDATE Iss_Sub SET Iss_ItmIssId = 1"}, "^store issue line ids: number 1 stored 2 times$"},
        {"a sales line's quantity changed", {"UPDATE Sls_Sub SET Ss_Qty = Ss_Qty + 10000 WHERE Ss_SlNo = 1"},
         "^sales bill 1: its header does not follow from its lines and charges: "},
        {"a damage entry's net changed", {"UPDATE Dmg_Trn SET Dt_NetAmt = Dt_NetAmt + 10000"},
         "^damage entry 1: its header does not follow from its lines and charges: "},
        {"a purchase bill's gross changed", {"UPDATE Prh_Trn SET Prh_Gross = Prh_Gross + 10000"},
         "^purchase bill 1: its header does not follow from its lines and charges: "},
    };
    for (const Tamper& t : cases) {
        SCOPED_TRACE(t.what);
        // The transaction is rolled back when it leaves scope at the end of each iteration, so
        // every case starts from the clean company; the final check confirms this.
        WriteTransaction undo(Cn());  // never committed
        for (const QString& sql : t.sql)
            Cn().exec(sql);
        const QStringList found = breaches();
        const QRegularExpression re(QString::fromLatin1(t.breach));
        // One change can raise several breaches, for example a deleted posting with its narration
        // left behind; only one of them must match the pattern.
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const QString& b) { return re.match(b).hasMatch(); }))
            << t.breach << " not among:\n"
            << found.join(u'\n').toStdString();
    }
    EXPECT_EQ(breaches(), QStringList()) << "every change undone";
}

// A value no save stores, written behind the program's back in a
// transaction never committed: the audit names its table, row and column,
// as a restore refuses a file holding it. SQLite keeps any value in any
// column; a server's column types refuse some of them themselves.
TEST_F(CompanyAuditTest, FindsAValueNoSaveStoresNamingItsTableRowAndColumn)
{
    // Cases marked false for the server run only on SQLite, which stores any value in any column;
    // a server's column types reject those writes.
    const bool sqlite = Cn().backend() == Backend::SQLite;
    const struct {
        const char* what;
        QString sql;
        bool onServer;
        const char* breach;  // a pattern one breach's text must match
    } cases[] = {
        {"a posting's amount past the paisa", QStringLiteral("UPDATE Trn_Mst SET Trn_Amt = Trn_Amt + 1 WHERE Trn_TrnType = 'RCPM'"),
         true,
         "^trn_mst: in the table trn_mst, the row of Trn_RefNo \\d+, the column Trn_Amt holds \"1500.0001\", which has "
         "more than 2 decimals$"},
        {"an item's rate above the books' limit",
         QStringLiteral("UPDATE Itm_Mst SET Itm_Rate = %1 WHERE Itm_Code = 1").arg(MaxFigureRaw + 100), true,
         "^itm_mst: in the table itm_mst, the row of Itm_Code 1, the column Itm_Rate holds \"100000000000\", which is "
         "above the books' limit of "},
        {"an amount as text", QStringLiteral("UPDATE Trn_Mst SET Trn_Amt = '12abc' WHERE Trn_TrnType = 'RCPM'"), false,
         "^trn_mst: .* the column Trn_Amt holds \"12abc\", which is not a figure as the program keeps one"},
        {"a posting number beyond its column", QStringLiteral("UPDATE Trn_Nos SET Trn_RefNo = 2147483648 WHERE Trn_RefNo = 1"),
         false, "^trn_nos: .* the column Trn_RefNo holds \"2147483648\", which is not a whole number from "},
        {"a date in another form", QStringLiteral("UPDATE Sls_Trn SET St_Date = '15/06/2026'"), false,
         "^sls_trn: .* the column St_Date holds \"15/06/2026\", which is not a date in the program's form"},
        {"a name longer than its column", QStringLiteral("UPDATE Ac_Mst SET Ac_Name = '%1' WHERE Ac_Code = '%2'").arg(QString(101, u'N'), Debtor),
         false, "^ac_mst: in the table ac_mst, the row of Ac_Code 13200001, the column Ac_Name holds \"N+\\.\\.\\.\", "
         "which is longer than the 100 characters its column holds$"},
    };
    for (const auto& k : cases) {
        if (!sqlite && !k.onServer)
            continue;
        SCOPED_TRACE(k.what);
        WriteTransaction undo(Cn());  // never committed
        Cn().exec(k.sql);
        const QStringList found = breaches();
        // Matched ignoring case, so one pattern fits a backend that reports table and column names
        // in lower case.
        const QRegularExpression re(QString::fromLatin1(k.breach), QRegularExpression::CaseInsensitiveOption);
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const QString& b) { return re.match(b).hasMatch(); }))
            << k.breach << " not among:\n"
            << found.join(u'\n').toStdString();
    }
    EXPECT_EQ(breaches(), QStringList()) << "every change undone";
}

// A company broken on purpose says so, and is not audited when its test ends.
TEST_F(CompanyAuditTest, ATestThatBreaksItsCompanyOnPurposeSaysSo)
{
    // Marks the company so the fixture skips its end-of-test audit; deleting every narration then
    // leaves postings without narrations for the audit to find.
    test::companyLeftBroken("shows that a company left broken is not audited at the test's end");
    Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
    EXPECT_FALSE(breaches().isEmpty());
}

}  // namespace
