// Every window that opens a stored record holds it as opened: a record
// changed or deleted on another workstation after it was opened here is
// never put back or stored again by a save here (refused in the clerk's
// words, the other change kept); and a Delete after a box was typed over is
// refused, as the window no longer shows the record picked; so is a Delete
// with nothing picked, in words, never by boxes emptied without one.
//
// Each row is one window. A window added later brings its row here.

#include "AdminFixture.h"
#include "Attn.h"
#include "FrmAccHead.h"
#include "FrmBank.h"
#include "FrmBankBranch.h"
#include "FrmKitMst.h"
#include "FrmKitPlan.h"
#include "FrmMbr.h"
#include "FrmVehTrip.h"
#include "FrmAccSetup.h"
#include "FrmAddress.h"
#include "FrmAttendance.h"
#include "FrmAdvancePayment.h"
#include "FrmCall.h"
#include "FrmCategories.h"
#include "FrmClsStkAcc.h"
#include "FrmDailyInEntry.h"
#include "FrmEmpGrp.h"
#include "FrmEmpMstNew.h"
#include "FrmEmpGeneralSetup.h"
#include "FrmIncomeTaxSlab.h"
#include "FrmIssue.h"
#include "FrmItemMaster.h"
#include "FrmLeave.h"
#include "FrmMessage.h"
#include "FrmNewCompany.h"
#include "FrmPaySlip.h"
#include "FrmPrinterSetupGeneral.h"
#include "FrmQtn.h"
#include "FrmDamage.h"
#include "FrmSales.h"
#include "FrmSchedule.h"
#include "FrmSite.h"
#include "FrmSupplier.h"
#include "FrmUser.h"
#include "FrmWorkingDay.h"
#include "HeldScreenTest.h"
#include "HeldSeeds.h"
#include "Leave.h"
#include "LoginState.h"
#include "PasswordHash.h"
#include "SalesBill.h"
#include "DamageEntry.h"
#include "ScreenDriver.h"
#include "User.h"
#include "frmLevelSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QSqlRecord>
#include <QTableWidget>
#include <functional>

using namespace kovra;
using namespace kovra::test;

namespace {

using Driver = test::ScreenDriver;

// Where another workstation writes: the company's books or the company list.
enum class Db { Company, CompanyList };

struct OpenedWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void()> seed;          // what the window opens, stored before it opens
    std::function<void(Driver&)> open;   // the record opened in the window
    Db db;
    const char* elsewhere;               // another workstation's change or deletion, meanwhile
    std::function<void(Driver&)> saveHere;  // the clerk's own change, then Save
    const char* rows;                    // what the other workstation wrote, read back after the save here
    const char* told;                    // what the clerk is told (a part of it)
};

// Runs each statement of `statements` ("s1; s2") on `c`.
void run(Connection& c, const char* statements)
{
    for (const QString& s : QString::fromLatin1(statements).split(u';', Qt::SkipEmptyParts))
        c.exec(s.trimmed());
}

std::function<void()> sql(const char* statements)
{
    return [statements] { run(Cn(), statements); };
}

// The payroll and store windows' tables emptied, then `seed`.
std::function<void()> fresh(std::function<void()> seed)
{
    return [seed] {
        clearPayrollAndStore();
        seed();
    };
}

void clickSave(Driver& s) { s.click("CmdSave"); }

void typeAndEnter(Driver& s, const char* box, const char* text)
{
    s.type(box, QString::fromLatin1(text));
    s.enter(box);
}

// A user of level 20 whose password is "abcd".
std::function<void()> user(qint64 id, const char* name)
{
    return [=] { sp_InsertUser(Cn(), id, QString::fromLatin1(name), hashPassword(QStringLiteral("abcd")), 20); };
}

std::function<void(Driver&)> findUser(const char* name)
{
    return [=](Driver& s) {
        s.click("CMDModify");
        typeAndEnter(s, "TxtUsrName", name);
    };
}

// The old password, a new one twice, and the level: its Enter saves.
std::function<void(Driver&)> saveUser(const char* level)
{
    return [=](Driver& s) {
        typeAndEnter(s, "TxtPasWd1", "abcd");
        typeAndEnter(s, "TxtPasWd1", "wxyz");
        typeAndEnter(s, "TxtPasWd2", "wxyz");
        typeAndEnter(s, "TxtUserLevel", level);
    };
}

// A level typed into the access-level grid at `row`, column Mm_A, then Save.
std::function<void(Driver&)> levelTyped(int row, const char* level)
{
    return [=](Driver& s) {
        auto* grid = s.get<QTableWidget>("MsfLevel");
        grid->setFocus();
        grid->setCurrentCell(row, 3);
        QTest::keyClicks(grid, QString::fromLatin1(level));
        s.click("CmdSave");
    };
}

std::function<void(Driver&)> pickFrom(const char* button, const char* listed)
{
    return [=](Driver& s) {
        s.click(button);
        s.pick(QString::fromLatin1(listed));
    };
}

std::function<void(Driver&)> typeThenClick(const char* box, const char* text, const char* button)
{
    return [=](Driver& s) {
        s.type(box, QString::fromLatin1(text));
        s.click(button);
    };
}

const char* const kChanged = "was changed on another workstation after you opened it";
const char* const kGone = "no longer exists. Nothing was saved.";
const QDate kJune5(2024, 6, 5), kJune3(2024, 6, 3), kJune16(2024, 6, 16), kJune15(2024, 6, 15);

void quotationOfAnil() { quotation(employee("ANIL"), kJune5); }
void slabA() { Cn().exec("INSERT INTO Inc_Slab (Inc_Refno, Inc_Slab, Inc_Range1, Inc_Range2, Inc_Tax) VALUES (1, 'SLAB A', 0, 0, 0)"); }
void musterOfAnil() { musterDay(1, kJune3, employeeNo(employee("ANIL")), "17:30:00"); }
void payrollSetup()
{
    Cn().exec("INSERT INTO General_SetUp (Gs_Refno, Gs_PfLimit, Gs_Esilimit, Gs_PfEmp, Gs_EpfEmp, Gs_EsiEmp, Gs_PfEmpS, "
              "Gs_EpfEmpS, Gs_EsiEmpS, Gs_WrkDys) VALUES (1, 150000000, 210000000, 120000, 0, 17500, 120000, 0, 47500, 8)");
}
void advanceOfAnil() { advance(kJune16, employeeNo(employee("ANIL")), 500); }
const char* const kJuneDays = "DELETE FROM WRK_DYS WHERE WRK_MONTH = 6; "
                              "INSERT INTO WRK_DYS (WRK_MONTH, WRK_DESC, WRK_DAYS) VALUES (6, 'June', 30)";

// ANIL, a mason.
void anil()
{
    Cn().exec("INSERT INTO Emp_Dsg (Ed_Code, Ed_Name) VALUES (1, 'MASON')");
    Cn().exec("UPDATE Emp_Mst SET Emp_DsgCode = 1 WHERE Emp_AccCode = ?", {employee("ANIL")});
}
void attendanceOfAnil()
{
    Attn a;
    a.AttDate = a.AttEntryDate = kJune3;
    a.AttBranch = 1;
    a.SaveSheet(true, {{employee("ANIL"), Decimal(1), {}, {}, {}, Decimal(9000), Decimal(360), "M", 0}});
}
void leaveOfAnil()
{
    Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'HARBOUR')");
    Leave l;
    l.LvtDate = l.LvtEntryDate = kJune3;
    l.LvtBranch = 1;
    l.LvtSite = 1;
    l.SaveSheet(true, {{employee("ANIL"), Decimal(1), Decimal(9000), "M", {}}});
}
// Pay slip 7, June's monthly run.
void payRunOfJune()
{
    Cn().exec("INSERT INTO PaySlip_Trn (Pst_RefNo, Pst_No, Pst_Date, Pst_SalType, Pst_FromDate, Pst_ToDate, Pst_Branch, "
              "Pst_Site, Pst_TotAmt) VALUES (1, 7, '2024-06-30', 'M', '2024-06-01', '2024-06-30', 1, 0, 0)");
}
const char* const kMason = "INSERT INTO Emp_Dsg (Ed_Code, Ed_Name) VALUES (1, 'MASON')";
std::unique_ptr<QWidget> designations()
{
    auto w = std::make_unique<FrmEmpGrp>();
    w->setPostFix(QStringLiteral("DSG"));
    return w;
}
const auto kQuotationSaved = typeThenClick("TxtNarr", "HALL AND ROOF", "CmdSave");
const auto kSlabSaved = typeThenClick("TxtUpper", "250000", "CmdSave");
const auto kSetupSaved = typeThenClick("TxtEsiLimt", "25000", "CmdSave");
const std::function<void(Driver&)> kJuneEntered = [](Driver& s) { typeAndEnter(s, "TxtJune", "25"); };
const char* const kQuotationRows = "SELECT Qt_RefNo, Qt_Amt, Qt_Narr FROM Qtn_Trn; "
                                   "SELECT Trn_TrnNo, Trn_Amt, Trn_TrnType FROM Trn_Mst";
const char* const kMusterRows = "SELECT * FROM IO_Trn; SELECT Is_Refno, Is_InTime, IS_OutTime FROM IO_Sub";
const char* const kAttendanceRows = "SELECT Att_RefNo, Att_Date FROM Attn_Trn; SELECT Ats_RefNo, Ats_Attendance FROM Attn_Sub";
const char* const kLeaveRows = "SELECT Lvt_RefNo, Lvt_Date FROM Leave_Trn; SELECT Lvs_RefNo, Lvs_Leave FROM Leave_Sub";
const char* const kPayRunRows = "SELECT Pst_RefNo, Pst_No, Pst_TotAmt FROM PaySlip_Trn; SELECT Pss_RefNo FROM PaySlip_Sub; "
                                "SELECT Trn_TrnNo, Trn_Amt FROM Trn_Mst";
const char* const kEmployeeRows = "SELECT Emp_Name, Emp_Basic, Emp_Wph FROM Emp_Mst";
const char* const kAdvanceRows = "SELECT At_Refno, At_Date FROM Adv_Trn; SELECT As_Refno, As_SalAdv FROM Adv_Sub";
const char* const kStockOfJune = "DELETE FROM Cls_Stk; INSERT INTO Cls_Stk (Cl_Code, Cl_Name, Cl_Stk, Cl_Date) "
                                 "VALUES (4, 'Food', 10000000, '2024-06-30')";
// Saved twice: the second Save, after the refusal, neither writes the value
// over the other's change nor adds the day deleted back.
const std::function<void(Driver&)> kStockSaved = [](Driver& s) {
    s.type("TxtTotAmt", "3000");
    s.click("CmdSave");
    s.click("CmdSave");
};
const char* const kStockRows = "SELECT Cl_Date, Cl_Stk FROM Cls_Stk";
// The first and second access-level rows as the grid lists them.
#define LEVEL_ROW(n) "(SELECT Mm_Name FROM Mnu_Mst ORDER BY Mm_Seq, Mm_Name LIMIT 1 OFFSET " #n ")"

const OpenedWindow kOpened[] = {
    {"user demoted elsewhere", make<FrmUser>(), user(5, "cashier"), findUser("cashier"), Db::Company,
     "UPDATE Users SET U_Level = 10 WHERE U_Id = 5", saveUser("20"),
     "SELECT U_Name, U_Level FROM Users WHERE U_Id = 5", kChanged},
    {"user renamed elsewhere", make<FrmUser>(), user(6, "clerk"), findUser("clerk"), Db::Company,
     "UPDATE Users SET U_Name = 'teller' WHERE U_Id = 6", saveUser("30"),
     "SELECT U_Name, U_Level FROM Users WHERE U_Id = 6", kChanged},
    // The grid saves the rows the clerk changed: another row set elsewhere stays.
    {"access level, another row set elsewhere", make<frmLevelSetup>(), {}, {}, Db::Company,
     "UPDATE Mnu_Mst SET Mm_A = 77 WHERE Mm_Name = " LEVEL_ROW(0), levelTyped(1, "5"),
     "SELECT Mm_A FROM Mnu_Mst WHERE Mm_Name = " LEVEL_ROW(0), "OK"},
    {"access level, the same row set elsewhere", make<frmLevelSetup>(), {}, {}, Db::Company,
     "UPDATE Mnu_Mst SET Mm_A = 78 WHERE Mm_Name = " LEVEL_ROW(0), levelTyped(0, "3"),
     "SELECT Mm_A FROM Mnu_Mst WHERE Mm_Name = " LEVEL_ROW(0), kChanged},
    {"account setup, the year end moved elsewhere", make<FrmAccSetup>(),
     sql("UPDATE Acc_Setup SET As_FinYear = '2024-04-01', As_FinYearTo = '2025-03-31', As_AudLockDate = '2024-04-01'"),
     {}, Db::Company, "UPDATE Acc_Setup SET As_FinYearTo = '2025-06-30'",
     typeThenClick("MedAudLockDate", "30062024", "CMDSAVE"),
     "SELECT As_FinYear, As_FinYearTo, As_AudLockDate FROM Acc_Setup", kChanged},
    // The account setup copies its year into the company list: a year moved
    // there meanwhile (the company window) is refused too, never put back.
    {"account setup, the company list's year moved elsewhere", make<FrmAccSetup>(),
     [] {
         sql("UPDATE Acc_Setup SET As_FinYear = '2024-04-01', As_FinYearTo = '2025-03-31', As_AudLockDate = '2024-04-01'")();
         CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_FinYear, Cm_FinYearTo) "
                                         "VALUES ('TESTCO', 'TEST CO', '2024-04-01', '2025-03-31')"));
     },
     {}, Db::CompanyList, "UPDATE Company_Mst SET Cm_FinYearTo = '2025-06-30' WHERE Cm_Code = 'TESTCO'",
     typeThenClick("MedAudLockDate", "30062024", "CMDSAVE"),
     "SELECT Cm_FinYear, Cm_FinYearTo FROM Company_Mst WHERE Cm_Code = 'TESTCO'", kChanged},
    {"company list entry renamed elsewhere", make<FrmNewCompany>(), {}, pickFrom("CmdModify", "TESTCO"),
     Db::CompanyList, "UPDATE Company_Mst SET Cm_Name = 'RENAMED ELSEWHERE' WHERE Cm_Code = 'TESTCO'",
     typeThenClick("TxtNar1", "1 FORT ROAD", "CmdSave"),
     "SELECT Cm_Name, Cm_Address FROM Company_Mst WHERE Cm_Code = 'TESTCO'", kChanged},
    {"letterhead renamed elsewhere", make<FrmAddress>(), {}, {}, Db::Company,
     "UPDATE Address_Mst SET Add_Name = 'OTHER NAME'", typeThenClick("TxtMob", "9999", "CMDSAVE"),
     "SELECT Add_Name, Add_MOB FROM Address_Mst", kChanged},
    {"printer setup changed elsewhere", make<FrmPrinterSetupGeneral>(),
     sql("INSERT INTO Rm_PrinterSetup (Rm_GTime, Rm_LinePerPage, Rm_LxTax1, Rm_LxTax2) VALUES ('2', 60, 100000, 150000)"),
     {}, Db::Company, "UPDATE Rm_PrinterSetup SET Rm_LinePerPage = 80", typeThenClick("TxtGraceTime", "5", "CmdSave"),
     "SELECT Rm_GTime, Rm_LinePerPage FROM Rm_PrinterSetup", kChanged},
    {"message deleted elsewhere", make<FrmMessage>(),
     sql("INSERT INTO Message_Mst (RefNo, Occassion, Message) VALUES (1, 'ONAM', 'Greetings')"),
     pickFrom("CmdModify", "ONAM"), Db::Company, "DELETE FROM Message_Mst WHERE RefNo = 1",
     typeThenClick("TxtOccassion", "ONAM DAY", "CmdSave"), "SELECT RefNo, Occassion FROM Message_Mst",
     "Message ONAM no longer exists. Nothing was saved."},
    // The payroll windows: a change of the clerk's own (or the record saved
    // as opened) over one made elsewhere, or over a deletion.
    {"quotation changed elsewhere", make<FrmQtn>(), fresh(quotationOfAnil), pickFrom("CmdModify", "1"), Db::Company,
     "UPDATE Qtn_Trn SET Qt_Amt = 60000000; UPDATE Trn_Mst SET Trn_Amt = 60000000 WHERE Trn_TrnType = 'QTPB'",
     kQuotationSaved, kQuotationRows, kChanged},
    {"quotation deleted elsewhere", make<FrmQtn>(), fresh(quotationOfAnil), pickFrom("CmdModify", "1"), Db::Company,
     "DELETE FROM Qtn_Trn; DELETE FROM Trn_Mst WHERE Trn_TrnType = 'QTPB'", kQuotationSaved, kQuotationRows, kGone},
    {"income-tax slab changed elsewhere", make<payroll::FrmIncomeTaxSlab>(), fresh(slabA), pickFrom("CmdEdit", "SLAB A"),
     Db::Company, "UPDATE Inc_Slab SET Inc_Tax = 50000000", kSlabSaved, "SELECT * FROM Inc_Slab", kChanged},
    {"income-tax slab deleted elsewhere", make<payroll::FrmIncomeTaxSlab>(), fresh(slabA), pickFrom("CmdEdit", "SLAB A"),
     Db::Company, "DELETE FROM Inc_Slab", kSlabSaved, "SELECT * FROM Inc_Slab", kGone},
    {"muster roll changed elsewhere", make<FrmDailyInEntry>(), fresh(musterOfAnil), pickFrom("CmdModify", "03/06/2024"),
     Db::Company, "UPDATE IO_Sub SET IS_OutTime = '18:15:00'", clickSave, kMusterRows, kChanged},
    {"muster roll deleted elsewhere", make<FrmDailyInEntry>(), fresh(musterOfAnil), pickFrom("CmdModify", "03/06/2024"),
     Db::Company, "DELETE FROM IO_Trn; DELETE FROM IO_Sub", clickSave, kMusterRows, kGone},
    {"payroll general setup changed elsewhere", make<FrmEmpGeneralSetup>(), fresh(payrollSetup),
     [](Driver& s) { s.click("CmdEdit"); }, Db::Company, "UPDATE General_SetUp SET Gs_PfLimit = 180000000", kSetupSaved,
     "SELECT * FROM General_SetUp", kChanged},
    {"payroll general setup deleted elsewhere", make<FrmEmpGeneralSetup>(), fresh(payrollSetup),
     [](Driver& s) { s.click("CmdEdit"); }, Db::Company, "DELETE FROM General_SetUp", kSetupSaved,
     "SELECT * FROM General_SetUp", kGone},
    {"advance payment changed elsewhere", make<FrmAdvancePayment>(), fresh(advanceOfAnil), pickFrom("CmdModify", "June"),
     Db::Company, "UPDATE Adv_Sub SET As_SalAdv = 7500000", clickSave, kAdvanceRows, kChanged},
    {"advance payment deleted elsewhere", make<FrmAdvancePayment>(), fresh(advanceOfAnil), pickFrom("CmdModify", "June"),
     Db::Company, "DELETE FROM Adv_Trn; DELETE FROM Adv_Sub", clickSave, kAdvanceRows, kGone},
    // The attendance and leave sheets, the pay-slip run and the employee
    // masters: saved over a change or a deletion made elsewhere.
    {"attendance sheet changed elsewhere", make<FrmAttendance>(), fresh(attendanceOfAnil), pickFrom("CmdModify", "03/06/2024"),
     Db::Company, "UPDATE Attn_Sub SET Ats_Attendance = 20000", clickSave, kAttendanceRows, kChanged},
    {"attendance sheet deleted elsewhere", make<FrmAttendance>(), fresh(attendanceOfAnil), pickFrom("CmdModify", "03/06/2024"),
     Db::Company, "DELETE FROM Attn_Trn; DELETE FROM Attn_Sub", clickSave, kAttendanceRows, kGone},
    {"leave sheet changed elsewhere", make<FrmLeave>(), fresh(leaveOfAnil), pickFrom("CmdModify", "03/06/2024"),
     Db::Company, "UPDATE Leave_Sub SET Lvs_Leave = 20000", clickSave, kLeaveRows, kChanged},
    {"leave sheet deleted elsewhere", make<FrmLeave>(), fresh(leaveOfAnil), pickFrom("CmdModify", "03/06/2024"),
     Db::Company, "DELETE FROM Leave_Trn; DELETE FROM Leave_Sub", clickSave, kLeaveRows, kGone},
    {"pay slip changed elsewhere", make<FrmPaySlip>(), fresh(payRunOfJune), pickFrom("CmdModify", "7"), Db::Company,
     "UPDATE PaySlip_Trn SET Pst_TotAmt = 990000", clickSave, kPayRunRows, kChanged},
    {"pay slip deleted elsewhere", make<FrmPaySlip>(), fresh(payRunOfJune), pickFrom("CmdModify", "7"), Db::Company,
     "DELETE FROM PaySlip_Trn; DELETE FROM PaySlip_Sub; DELETE FROM Trn_Mst", clickSave, kPayRunRows, kGone},
    {"employee designation renamed elsewhere", designations, fresh(sql(kMason)), pickFrom("CmdModify", "MASON"),
     Db::Company, "UPDATE Emp_Dsg SET Ed_Name = 'BRICK MASON'", typeThenClick("TxtSortIndex", "3", "CmdSave"),
     "SELECT * FROM Emp_Dsg", kChanged},
    {"employee designation deleted elsewhere", designations, fresh(sql(kMason)), pickFrom("CmdModify", "MASON"),
     Db::Company, "DELETE FROM Emp_Dsg", typeThenClick("TxtSortIndex", "3", "CmdSave"), "SELECT * FROM Emp_Dsg", kGone},
    {"employee changed elsewhere", make<FrmEmpMstNew>(), fresh(anil), pickFrom("CmdModify", "ANIL"), Db::Company,
     "UPDATE Emp_Mst SET Emp_Basic = 120000000", typeThenClick("TxtWph", "50", "CmdSave"), kEmployeeRows, kChanged},
    {"employee deleted elsewhere", make<FrmEmpMstNew>(), fresh(anil), pickFrom("CmdModify", "ANIL"), Db::Company,
     "DELETE FROM Emp_Mst", typeThenClick("TxtWph", "50", "CmdSave"), kEmployeeRows, kGone},
    {"working days changed elsewhere", make<FrmWorkingDay>(), sql(kJuneDays), {}, Db::Company,
     "UPDATE WRK_DYS SET WRK_DAYS = 28 WHERE WRK_MONTH = 6", kJuneEntered, "SELECT * FROM WRK_DYS WHERE WRK_MONTH = 6",
     kChanged},
    {"working days deleted elsewhere", make<FrmWorkingDay>(), sql(kJuneDays), {}, Db::Company,
     "DELETE FROM WRK_DYS WHERE WRK_MONTH = 6", kJuneEntered, "SELECT * FROM WRK_DYS WHERE WRK_MONTH = 6", kGone},
    // A closing stock value picked for a change.
    {"closing stock changed elsewhere", make<FrmClsStkAcc>(), sql(kStockOfJune), pickFrom("CmdModify", "30/06/2024"),
     Db::Company, "UPDATE Cls_Stk SET Cl_Stk = 20000000", kStockSaved, kStockRows, kChanged},
    {"closing stock deleted elsewhere", make<FrmClsStkAcc>(), sql(kStockOfJune), pickFrom("CmdModify", "30/06/2024"),
     Db::Company, "DELETE FROM Cls_Stk", kStockSaved, kStockRows, kGone},
};

// A window with a record picked for Delete, then a box typed over: the
// Delete is refused in the window's words before any question, nothing is
// deleted and the list opens again; picked again and left as shown, the
// window asks first (naming the record where it does), No keeps it, and Yes
// deletes that record and nothing else.
struct KeyBoxWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void(const ConnectionSettings&)> seed;
    const char* remove;  // the Delete button
    const char* pick;    // the record as its list shows it
    const char* box;     // a box typed over after the pick
    const char* typed;
    const char* rows;    // "q1; q2": every row the window keeps
    const char* refusal;
    Db db = Db::Company;
    const char* question = nullptr;  // the question, where it names the record
    const char* gone = nullptr;      // the field of `rows` naming the record picked; `pick` when none
    int column = 0;                  // the list's column `pick` is read in
    bool listAgain = true;           // the refusal opens the list again; else the box named takes the focus
};

std::function<void(const ConnectionSettings&)> sqlOn(const char* statement)
{
    return [statement](const ConnectionSettings&) { Cn().exec(QString::fromLatin1(statement)); };
}

std::function<void(const ConnectionSettings&)> sqlOf(const char* statements)
{
    return [statements](const ConnectionSettings&) { run(Cn(), statements); };
}

// Sales bills 1 (one soap) and 2 (two), saved as the sales window saves them.
void twoSalesBills(const ConnectionSettings&)
{
    Cn().exec("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_Rate, Itm_CuStk) VALUES (1, '1001', 'SOAP', 100000, 0)");
    for (const int qty : {1, 2}) {
        SalesBillInput in;
        in.typedType = QStringLiteral("B");
        in.date = QDate(2024, 6, 15);
        in.gross = in.gross0 = in.netTotal = Decimal(10 * qty);
        SalesBillLine line;
        line.slNo = 1;
        line.name = QStringLiteral("SOAP");
        line.itCd = 1;
        line.itemCode = QStringLiteral("1001");
        line.rate = Decimal(10);
        line.gross = Decimal(10 * qty);
        line.qty = Decimal(qty);
        in.lines.push_back(line);
        Sales record;
        SaveSalesBill(Cn(), record, in);
    }
}
const char* const kSalesRows = "SELECT St_InvNo, St_NetAmt FROM Sls_Trn ORDER BY St_InvNo; "
                               "SELECT Ss_InvNo, Ss_Qty FROM Sls_Sub ORDER BY Ss_InvNo";

// Damage entries 1 (one oil) and 2 (two), saved as the damage window saves them.
void twoDamageEntries(const ConnectionSettings&)
{
    // A damage entry is stored only for an item on file.
    Cn().exec("INSERT INTO Itm_Mst (Itm_Code, Itm_Name, Itm_Rate, Itm_CuStk) SELECT 9, 'OIL', 100000, 0 "
              "WHERE NOT EXISTS (SELECT 1 FROM Itm_Mst WHERE Itm_Code = 9)");
    for (const int qty : {1, 2}) {
        DamageInput in;
        in.typedType = QStringLiteral("E");
        in.date = QDate(2024, 6, 15);
        in.gross = in.gross0 = in.netTotal = Decimal(10 * qty);
        in.lines.push_back({1, QStringLiteral("OIL"), 9, Decimal(10), Decimal(qty), {}, {}, {}, Decimal(10 * qty), {}});
        Damage record;
        SaveDamageEntry(Cn(), record, in);
    }
}
const char* const kDamageRows = "SELECT Dt_InvNo, Dt_NetAmt FROM Dmg_Trn ORDER BY Dt_InvNo; "
                                "SELECT Ds_InvNo, Ds_Qty FROM Dmg_Sub ORDER BY Ds_InvNo";

// Store notes 1 (4 of sugar) and 2 (7 of sugar): issues, or returns.
std::function<void(const ConnectionSettings&)> storeNotes(bool issue)
{
    return [issue](const ConnectionSettings&) {
        clearPayrollAndStore();
        Cn().exec("INSERT INTO Itm_Mst (Itm_Code, Itm_Name, Itm_Rate, Itm_CuStk) VALUES (1, 'SUGAR', 250000, 0)");
        storeNote(issue, 1, 1, 4);
        storeNote(issue, 2, 2, 7);
    };
}

// A second company, "ACME", on the server (the list takes it when the window opens).
void acme(const ConnectionSettings& s)
{
    server::createDatabase(s, QStringLiteral("ACME"));
    Connection c(QStringLiteral("acme"));
    c.open(s, QStringLiteral("ACME"));
    schema::apply(c, schema::Kind::CompanyBooks);
}

const char* const kTwoSlabs = "DELETE FROM Inc_Slab; INSERT INTO Inc_Slab (Inc_Refno, Inc_Slab, Inc_Range1, Inc_Range2, Inc_Tax) VALUES "
                              "(1, 'SLAB A', 0, 0, 0), (2, 'SLAB B', 0, 0, 0)";
const char* const kSlabRows = "SELECT Inc_Refno, Inc_Slab, Inc_Tax FROM Inc_Slab ORDER BY Inc_Refno";

const KeyBoxWindow kKeyBoxes[] = {
    {"message", make<FrmMessage>(),
     sqlOn("INSERT INTO Message_Mst (RefNo, Occassion, Message) VALUES (1, 'ONAM', 'Greetings'), (2, 'VISHU', 'Wishes')"),
     "CmdDelete", "ONAM", "TxtOccassion", "VISHU", "SELECT RefNo, Occassion FROM Message_Mst ORDER BY RefNo",
     "Select the Message to Delete"},
    {"schedule", make<FrmSchedule>(),
     sqlOn("INSERT INTO Schedule (RefNo, Date, Time, ReminderDt, ReminderTime, NoOfTimes, Frequency, Particulars, "
         "Status, PlaySound) VALUES (1, '2024-04-10', '10:00:00', '2024-04-10', '09:00:00', 1, 1, 'MEETING', 'N', 'N')"),
     "CmdDelete", "MEETING", "TxtPartcular", "AUDIT", "SELECT RefNo, Particulars FROM Schedule ORDER BY RefNo",
     "Select the Schedule to Delete"},
    {"service call", make<FrmCall>(),
     sqlOn("INSERT INTO ServiceCall (Sc_Refno, Sc_No, Sc_CallDate, Sc_Name, Sc_Add1, Sc_Amc, Sc_SerExpence, "
         "Sc_SerCharge, Sc_FinshDate, Sc_SaleDate, Sc_Status) VALUES (1, '12', '2024-04-10', 'RAVI', 'MG ROAD', 'N', "
         "0, 0, '2024-04-20', '2024-04-01', 'N')"),
     "CmdDelete", "12", "TxtName", "ANU", "SELECT Sc_Refno, Sc_No, Sc_Name FROM ServiceCall ORDER BY Sc_Refno",
     "Select the Service Call to Delete"},
    // The sales window keeps its Bill No box for the clerk to name a bill
    // again (typed and entered), not its list.
    {"sales bill", make<FrmSales>(), twoSalesBills, "CmdDelete", "1", "TxtBillno", "2", kSalesRows,
     "Select the Bill to Delete", Db::Company, "Delete the Sales (Y/N", nullptr, 0, false},
    // So does the damage window: entry 2 picked and its number typed over
    // with 1, or with a number no entry has, deletes neither.
    {"damage entry", make<FrmDamage>(), twoDamageEntries, "CmdDelete", "1", "TxtBillno", "2", kDamageRows,
     "Select the Bill to Delete", Db::Company, "Delete the Damage (Y/N", nullptr, 1, false},
    {"damage entry, a number no entry has", make<FrmDamage>(), twoDamageEntries, "CmdDelete", "2", "TxtBillno", "7",
     kDamageRows, "Select the Bill to Delete", Db::Company, "Delete the Damage (Y/N", nullptr, 1, false},
    {"company list entry", make<FrmNewCompany>(), acme, "CmdDelete", "ACME", "TxtName", "OTHER",
     "SELECT Cm_Code FROM Company_Mst ORDER BY Cm_Code", "Select the Company to Delete", Db::CompanyList},
    // The company picked is named in an editable combo ("Exising Company").
    {"company list entry, its name typed over in the company box", make<FrmNewCompany>(), acme, "CmdDelete", "ACME",
     "CmbTemplate", "OTHER", "SELECT Cm_Code FROM Company_Mst ORDER BY Cm_Code", "Select the Company to Delete",
     Db::CompanyList},
    {"site", make<FrmSite>(),
     sqlOn("INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (1, 'YARD', 'NH 66'), (2, 'QUARRY', 'HILL ROAD')"),
     "CmdDelete", "YARD", "TxtSite", "QUARRY", "SELECT St_Refno, St_Name FROM Site_Mst ORDER BY St_Refno",
     "Select the Site to Delete"},
    {"supplier", make<FrmSupplier>(),
     sqlOn("INSERT INTO Supplier_Mst (Sup_Code, Sup_Name) VALUES (1, 'RAMA TRADERS'), (2, 'ANU AGENCIES')"), "CmdDelete",
     "RAMA TRADERS", "TxtSupName", "ANU AGENCIES", "SELECT Sup_Code, Sup_Name FROM Supplier_Mst ORDER BY Sup_Code",
     "Select the Supplier to Delete"},
    {"category", make<FrmCategories>(),
     sqlOn("INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (5, 'GROCERY'), (6, 'OILS')"), "CmdDelete", "GROCERY",
     "TxtCategory", "OILS", "SELECT Cat_Code, Cat_Name FROM Cat_Mst ORDER BY Cat_Code", "Select the Category to Delete"},
    {"item", make<FrmItemMaster>(),
     sqlOf("INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (1, 'PROVISIONS'); "
           "INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_Rate, Itm_CatCd, Itm_OpStk, Itm_CuStk) VALUES "
           "(7, '', 'SUGAR', 400000, 1, 0, 0), (8, '', 'TEA', 1200000, 1, 0, 0)"),
     "CmdDelete", "SUGAR", "TxtItemName", "TEA", "SELECT Itm_Code, Itm_Name FROM Itm_Mst ORDER BY Itm_Code",
     "Select the Material to Delete"},
    {"store issue", make<FrmIssue>(), storeNotes(true), "CmdDelete", "1", "TxtBillNo", "2",
     "SELECT Ist_Refno, Ist_No FROM Iss_Trn ORDER BY Ist_Refno; SELECT Iss_Refno, Iss_Qty FROM Iss_Sub ORDER BY Iss_Refno",
     "Select the Issue to Delete", Db::Company, "Delete the Issue (Y/N"},
    {"issue return", make<FrmReturn>(), storeNotes(false), "CmdDelete", "1", "TxtBillNo", "2",
     "SELECT Ret_RefNo, Ret_No FROM Rec_Trn ORDER BY Ret_RefNo; SELECT Res_Refno, Res_Qty FROM Rec_Sub ORDER BY Res_Refno",
     "Select the Issue Return to Delete", Db::Company, "Delete the Issue (Y/N"},
    {"muster roll", make<FrmDailyInEntry>(),
     [](const ConnectionSettings&) {
         clearPayrollAndStore();
         const int anil = employeeNo(employee("ANIL"));
         musterDay(1, kJune3, anil, "17:30:00");
         musterDay(2, QDate(2024, 6, 4), anil, "17:00:00");
     },
     "cmdDELETE", "03/06/2024", "MedDate", "04062024",
     "SELECT It_Refno, It_Date FROM IO_Trn ORDER BY It_Refno; SELECT Is_Refno, IS_OutTime FROM IO_Sub ORDER BY Is_Refno",
     "Select the Day to Delete", Db::Company, "Delete the Entry of 03/06/2024 (Y/N)", "1"},
    {"advance payment", make<FrmAdvancePayment>(),
     [](const ConnectionSettings&) {
         clearPayrollAndStore();
         const int anil = employeeNo(employee("ANIL"));
         advance(kJune16, anil, 500);
         advance(kJune15, anil, 700);
     },
     "cmdDELETE", "16/06/2024", "MedDate", "15062024",
     "SELECT At_Refno, At_Date FROM Adv_Trn ORDER BY At_Refno; SELECT As_Refno, As_SalAdv FROM Adv_Sub ORDER BY As_Refno",
     "Select the Advance to Delete", Db::Company, "Delete the Advance of 16/06/2024 (Y/N)", "1", 1},
    {"income-tax slab", make<payroll::FrmIncomeTaxSlab>(), sqlOf(kTwoSlabs), "CmdDelete", "SLAB A", "TxtIncSlab",
     "SLAB B", kSlabRows, "Select the Slab to Delete", Db::Company, "Delete the Slab SLAB A (Y/N)"},
    // Any box typed over, not the name only: the slab shown is not the one picked.
    {"income-tax slab, its tax typed over", make<payroll::FrmIncomeTaxSlab>(), sqlOf(kTwoSlabs), "CmdDelete", "SLAB A",
     "TxtTax", "999", kSlabRows, "Select the Slab to Delete", Db::Company, "Delete the Slab SLAB A (Y/N)"},
};

// A Save in Delete with no record picked: the list closed with Esc, a name
// typed in its place (a stored record's name). Nothing is deleted, the clerk
// is told so, and the window stays in Delete. Where a pick deletes at once
// (a ledger, a bank) a Save never has one picked; where nothing is ever
// deleted (the network records) a Save says that.
struct UnpickedDeleteWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    const char* seed;    // "s1; s2", or empty
    std::vector<std::pair<const char*, const char*>> typed;  // box, text
    const char* rows;    // every row the window keeps
    const char* refusal;
};

const UnpickedDeleteWindow kUnpickedDeletes[] = {
    // Opening it stores the four fixed ledgers, SALES A/C among them.
    {"ledger head", make<FrmAccHead>(), "", {{"TxtLdgrName", "SALES A/C"}}, "SELECT Ac_Code, Ac_Name FROM Ac_Mst",
     "Select the Ledger to Delete"},
    {"bank", make<FrmBank>(), "INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (7, 'STATE BANK', 'SBI')",
     {{"TxtName", "STATE BANK"}, {"TxtUsCd", "SBI"}}, "SELECT Bm_Code, Bm_Name FROM Bank_Mst",
     "Select the Bank to Delete"},
    {"bank branch", make<FrmBankBranch>(),
     "INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (8, 'CANARA BANK', 'CB'); "
     "INSERT INTO Bank_Branch (Bb_Code, Bb_BmCode, Bb_Name, Bb_DispName, Bb_IFSC, Bb_Address) "
     "VALUES (1, 8, 'MG ROAD', 'CB ( MG ROAD BRANCH )', 'CNRB0000001', 'TOWN')",
     {{"TxtName", "MG ROAD"}}, "SELECT Bb_Code, Bb_Name FROM Bank_Branch", "Select the Branch to Delete"},
    {"category", make<FrmCategories>(), "INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (5, 'GROCERY')",
     {{"TxtCategory", "GROCERY"}}, "SELECT Cat_Code, Cat_Name FROM Cat_Mst", "Select the Category to Delete"},
    {"site", make<FrmSite>(), "INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (1, 'YARD', 'NH 66')",
     {{"TxtSite", "YARD"}}, "SELECT St_Refno, St_Name FROM Site_Mst", "Select the Site to Delete"},
    {"item", make<FrmItemMaster>(),
     "INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (1, 'PROVISIONS'); "
     "INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_Rate, Itm_CatCd, Itm_OpStk, Itm_CuStk) VALUES "
     "(7, '', 'SUGAR', 400000, 1, 0, 0)",
     {{"TxtItemName", "SUGAR"}}, "SELECT Itm_Code, Itm_Name FROM Itm_Mst", "Select the Material to Delete"},
    {"trip sheet", make<FrmVehTrip>(), "", {{"TxtNo", "12"}}, "SELECT Vt_RefNo FROM Vehicle_Trn",
     "Select the Trip Sheet Entry to Delete"},
    {"message", make<FrmMessage>(), "INSERT INTO Message_Mst (RefNo, Occassion, Message) VALUES (1, 'ONAM', 'Greetings')",
     {{"TxtOccassion", "ONAM"}}, "SELECT RefNo, Occassion FROM Message_Mst", "No Message has been selected"},
    {"plan type", make<FrmKitPlan>(), "INSERT INTO KitPlan_Type (Kp_Code, Kp_Name, Kp_PrhNo) VALUES (1, 'FESTIVAL', 3)",
     {{"TxtName", "FESTIVAL"}, {"TxtPrhNo", "3"}}, "SELECT Kp_Code, Kp_Name, Kp_PrhNo FROM KitPlan_Type",
     "A Plan Type Can Not Be Deleted"},
    {"plan", make<FrmKitMst>(), "", {{"TxtName", "GOLD KIT"}}, "SELECT Km_Code FROM Kit_Mst",
     "A Plan Can Not Be Deleted"},
    {"member", make<FrmMbr>(), "", {{"TxtName", "RAVI"}}, "SELECT Mb_Code FROM Mbr_Mst", "A Member Can Not Be Deleted"},
};

class OpenedElsewhereTest : public test::HeldScreenTest<test::AdminDbTest> {
protected:
    OpenedElsewhereTest() : HeldScreenTest(2024, QDate(2024, 4, 10)) {}
    void SetUp() override
    {
        HeldScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CnCompany().open(settings, QStringLiteral("Company"));
        CurUserLevel = 100;
        CurrentUser().UId = 1;
        CurrentUser().Uname = QStringLiteral("admin");
        CurrentUser().Ulevel = 100;
    }
    // A connection of another workstation to `db`.
    std::unique_ptr<Connection> otherWorkstation(Db db)
    {
        if (db == Db::Company)
            return secondConnection();
        auto c = std::make_unique<Connection>(QStringLiteral("other"));
        c->open(settings, QStringLiteral("Company"));
        return c;
    }
    // The rows of each query ("q1; q2"), in the order read.
    QStringList read(Db db, const char* queries)
    {
        Connection& c = db == Db::Company ? Cn() : CnCompany();
        QStringList out;
        for (const QString& query : QString::fromLatin1(queries).split(u';', Qt::SkipEmptyParts)) {
            QSqlQuery q = c.exec(query.trimmed());
            while (q.next()) {
                QStringList fields;
                for (int i = 0; i < q.record().count(); ++i)
                    fields << q.value(i).toString().trimmed();
                out << fields.join(u'|');
            }
        }
        return out;
    }

};

}  // namespace

TEST_F(OpenedElsewhereTest, OpenedChangedOrDeletedElsewhereSavedHereIsRefusedAndTheOtherChangeKept)
{
    for (const OpenedWindow& w : kOpened) {
        SCOPED_TRACE(w.name);
        if (w.seed) {
            ASSERT_NO_FATAL_FAILURE(w.seed());
        }
        Driver& s = openWindow(w.make);
        if (w.open) {
            ASSERT_NO_FATAL_FAILURE(w.open(s));
        }
        run(*otherWorkstation(w.db), w.elsewhere);
        const QStringList theirs = read(w.db, w.rows);
        prompt().messages.clear();
        ASSERT_NO_FATAL_FAILURE(w.saveHere(s));
        EXPECT_TRUE(told().contains(QString::fromLatin1(w.told))) << told().toStdString();
        EXPECT_EQ(read(w.db, w.rows), theirs) << "the other workstation's change is kept";
        screen.reset();
        form.reset();
        if (HasFailure())
            return;
    }
}

TEST_F(OpenedElsewhereTest, ATypedOverDeleteIsRefusedOnEveryWindowWithAKeyBox)
{
    for (const KeyBoxWindow& w : kKeyBoxes) {
        SCOPED_TRACE(w.name);
        ASSERT_NO_FATAL_FAILURE(w.seed(settings));
        // As the main window opens it: the typing is taken at the action.
        Driver& s = openWindow(w.make, Opened::Guarded);
        const QStringList before = read(w.db, w.rows);
        const auto pick = [&] {
            QTableWidget* l = s.list();
            ASSERT_TRUE(l->isVisible()) << "no list open to pick " << w.pick;
            for (int row = 0; row < l->rowCount(); ++row) {
                if (l->item(row, w.column) && l->item(row, w.column)->text().trimmed() == QLatin1String(w.pick)) {
                    l->setCurrentCell(row, 0);
                    QTest::keyClick(l, Qt::Key_Return);
                    return;
                }
            }
            FAIL() << "not listed: " << w.pick;
        };
        const auto saveIfShown = [&] {
            if (s.get<QWidget>("CmdSave")->isVisible())
                s.click("CmdSave");
        };

        s.click(w.remove);
        prompt().yesNoAnswers = {false};  // a question on the pick itself is answered No
        ASSERT_NO_FATAL_FAILURE(pick());
        // An editable combo is typed over in its own line edit.
        if (auto* combo = form->findChild<QComboBox*>(QString::fromLatin1(w.box)))
            test::typeInto(combo->lineEdit(), QString::fromLatin1(w.typed));
        else
            s.type(w.box, QString::fromLatin1(w.typed));
        prompt().messages.clear();
        prompt().yesNoAnswers = {true, true};
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(w.refusal)}) << "refused before any question";
        EXPECT_EQ(read(w.db, w.rows), before);
        if (w.listAgain) {
            ASSERT_TRUE(s.list()->isVisible()) << "the list opens again";
        } else {
            EXPECT_EQ(QApplication::focusWidget(), s.box(w.box));
            s.click(w.remove);
        }

        // Picked again and left as shown: asked first; No keeps it.
        prompt().yesNoAnswers = {false, false};
        prompt().messages.clear();
        ASSERT_NO_FATAL_FAILURE(pick());
        saveIfShown();
        if (w.question) {
            EXPECT_TRUE(prompt().texts().contains(QString::fromLatin1(w.question))) << told().toStdString();
        } else {
            EXPECT_FALSE(prompt().texts().filter(QStringLiteral("Delete"), Qt::CaseInsensitive).isEmpty())
                << told().toStdString();
        }
        EXPECT_EQ(read(w.db, w.rows), before) << "answered No";

        // Yes deletes it, and it only.
        if (!s.list()->isVisible())
            s.click(w.remove);
        prompt().yesNoAnswers = {true, true};
        ASSERT_NO_FATAL_FAILURE(pick());
        saveIfShown();
        const QString gone = QString::fromLatin1(w.gone ? w.gone : w.pick);
        QStringList kept;
        for (const QString& row : before)
            if (!row.split(u'|').contains(gone))
                kept << row;
        EXPECT_LT(kept.size(), before.size());
        EXPECT_EQ(read(w.db, w.rows), kept) << told().toStdString();
        prompt().yesNoAnswers.clear();
        screen.reset();
        form.reset();
    }
}

// A level retyped as it stands, entered and saved, is no change of the
// clerk's: nothing is written and nothing refused, and another workstation's
// change of the same row stays.
TEST_F(OpenedElsewhereTest, ALevelRetypedAsItStandsWritesNothing)
{
    Driver& s = openWindow(make<frmLevelSetup>());
    auto* grid = s.get<QTableWidget>("MsfLevel");
    const QString shown = grid->item(0, 3)->text().trimmed();
    run(*otherWorkstation(Db::Company), "UPDATE Mnu_Mst SET Mm_M = 77 WHERE Mm_Name = " LEVEL_ROW(0));
    const char* rows = "SELECT Mm_A, Mm_M FROM Mnu_Mst WHERE Mm_Name = " LEVEL_ROW(0);
    const QStringList theirs = read(Db::Company, rows);
    prompt().messages.clear();
    grid->setFocus();
    grid->setCurrentCell(0, 3);
    QTest::keyClicks(grid, shown);
    QTest::keyClick(grid, Qt::Key_Return);
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("OK")});
    EXPECT_EQ(read(Db::Company, rows), theirs);
}

TEST_F(OpenedElsewhereTest, ADeleteWithNothingPickedIsRefusedInWordsAndStaysADelete)
{
    for (const UnpickedDeleteWindow& w : kUnpickedDeletes) {
        SCOPED_TRACE(w.name);
        run(Cn(), w.seed);
        Driver& s = openWindow(w.make, Opened::Guarded);
        const QStringList before = read(Db::Company, w.rows);
        s.click("CmdDelete");
        // Twice: the refusal leaves the window in Delete, where the same
        // Save is refused again.
        for (int round = 0; round < 2; ++round) {
            if (s.list()->isVisible())
                QTest::keyClick(s.list(), Qt::Key_Escape);
            for (const auto& [box, text] : w.typed)
                s.type(box, QString::fromLatin1(text));
            prompt().messages.clear();
            prompt().yesNoAnswers = {true, true};
            s.click("CmdSave");
            EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(w.refusal)}) << "round " << round;
            EXPECT_EQ(read(Db::Company, w.rows), before);
        }
        prompt().yesNoAnswers.clear();
        screen.reset();
        form.reset();
    }
}
