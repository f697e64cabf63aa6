// A modify saved over a payroll document that is not on file (deleted by
// another workstation, or never opened): the header's rewrite finds no row,
// the save fails with "Record Not Found for Updation" and nothing of it stays,
// not even the lines it would have put under the missing number.

#include "Advance.h"
#include "Attn.h"
#include "CompanyLeftBroken.h"
#include "IoTrn.h"
#include "Leave.h"
#include "Payment.h"
#include "PayrollFixture.h"
#include "QtnTrn.h"
#include "Salary.h"

#include <functional>

using namespace kovra;

namespace {

class GoneDocumentTest : public test::PayrollTest {};

TEST_F(GoneDocumentTest, AModifyOfAMissingDocumentWritesNothing)
{
    const QString code = addEmployee("ANIL");
    const int emp = Cn().scalar("SELECT Emp_Refno FROM Emp_Mst WHERE Emp_AccCode = ?", {code}).toInt();
    const QDate day(2026, 6, 5);
    // Lines left under number 0 by an earlier fault stay as they are.
    test::companyLeftBroken("attendance lines under number 0, as an earlier fault left them, are the input");
    Cn().exec("INSERT INTO Attn_Sub (Ats_RefNo, Ats_SlNo, Ats_EmpAccCode, Ats_Attendance, Ats_Amt, Ats_SalType, Ats_Site, "
              "Ats_Branch, Ats_Date) VALUES (0, 1, ?, ?, ?, 'M', 0, 1, ?)",
              {code, Decimal(1).toDb(), Decimal(500).toDb(), day});
    const QStringList tables{"Attn_Trn", "Attn_Sub", "Leave_Trn", "Leave_Sub", "Sal_Trn", "Sal_Sub", "Emp_Mst",
                             "Adv_Trn",  "Adv_Sub",  "IO_Trn",    "IO_Sub",    "Qtn_Trn", "Trn_Mst", "Pay_Trn"};
    struct Case {
        const char* what;
        std::function<void()> save;
    };
    const Case cases[] = {
        {"attendance",
         [&] {
             Attn a;
             a.AttDate = a.AttEntryDate = day;
             a.SaveSheet(false, {{code, Decimal(1), {}, {}, {}, Decimal(9000), Decimal(360), "M", 0}});
         }},
        {"leave",
         [&] {
             Leave l;
             l.LvtDate = l.LvtEntryDate = day;
             l.LvtSite = 1;
             l.SaveSheet(false, {{code, Decimal(1), Decimal(9000), "M", {}}});
         }},
        {"salary payment",
         [&] {
             SalaryLine s;
             s.code = "ANIL";
             s.empCode = emp;
             s.paid = s.totSal = Decimal(100);
             s.balance = Decimal(77);
             Salary().SavePayment(7, day, "2026", "June", {s});
         }},
        {"advance",
         [&] {
             AdvanceLine v;
             v.code = "ANIL";
             v.empCode = emp;
             v.crDr = "D";
             v.salAdv = Decimal(50);
             Advance().SaveEntry(7, day, "June", "2026", {v});
         }},
        {"muster day", [&] { IoTrn().SaveDay(7, day, "June", {{"ANIL", "09:00:00", "17:00:00", "", 1, emp, 0}}); }},
        {"quotation",
         [&] {
             QtnTrn q;
             q.QtRefNo = 7;
             q.QtAccCode = code;
             q.QtDate = day;
             q.QtAmt = Decimal(900);
             q.SaveAndPost(false);
         }},
        {"pay run",
         [&] {
             Payment p;
             p.PtRefNo = 7;
             p.PtMonth = "June";
             p.SavePayTrn();
         }},
    };
    const QStringList before = snapshot(tables);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.save();
            ADD_FAILURE() << "saved";
        } catch (const DbError& e) {
            EXPECT_EQ(e.text(), u"Record Not Found for Updation");
        }
        EXPECT_EQ(snapshot(tables), before);
        EXPECT_FALSE(Cn().inTransaction());
    }
}

}  // namespace
