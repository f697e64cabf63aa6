// The payroll windows as the clerk's walk knows them (tests/support/ClerkWalk.h).

#include "Advance.h"
#include "Attn.h"
#include "EmpDsgCtgSecSit.h"
#include "Employee.h"
#include "FigureCap.h"
#include "IncSlab.h"
#include "IoTrn.h"
#include "Leave.h"
#include "PaySlip.h"
#include "Salary.h"
#include "WalkDescription.h"
#include "WalkPicked.h"
#include <QLocale>

namespace kovra::test {
namespace {

// The fixture company's ledger 47100001 ARUN is an employee's; two more
// employees (daily and weekly), their groups, a site, a cash description,
// and a sheet, a muster day, a leave sheet, an advance and a quotation of
// 15/06/2026 to open and change.
const QStringList kPayroll{
    QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) VALUES "
                   "('47100002', 'BHASKAR', 'BHASKAR', 0, 'D', 'F'), ('47100003', 'CHANDRA', 'CHANDRA', 0, 'D', 'F')"),
    QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_Branch, AS_CrDr) VALUES ('47100001', 1, 'D'), ('47100002', 1, 'D'), "
                   "('47100003', 1, 'D')"),
    QStringLiteral("INSERT INTO Emp_Dsg (Ed_Code, Ed_Name, Ed_SortIndex) VALUES (1, 'MASON', 1), (2, 'HELPER', 2)"),
    QStringLiteral("INSERT INTO Emp_Sec (Es_Code, Es_Name, Es_SortIndex) VALUES (1, 'CIVIL', 1)"),
    QStringLiteral("INSERT INTO Emp_Ctg (Ec_Code, Ec_Name, Ec_SortIndex) VALUES (1, 'PERMANENT', 1)"),
    QStringLiteral("INSERT INTO Emp_Site (Et_Code, Et_Name, Et_SortIndex) VALUES (1, 'MYSORE', 1)"),
    QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (1, 'KUVEMPUNAGAR SITE', 'MYSORE')"),
    QStringLiteral("INSERT INTO Desc_Mst (Dm_Code, Dm_Name) VALUES (1, 'CASH'), (2, 'STATE BANK')"),
    QStringLiteral("INSERT INTO Emp_Mst (Emp_Refno, Emp_Name, Emp_AccCode, Emp_Active, Emp_Basic, Emp_Wph, Emp_SalType, "
                   "Emp_OpSal, Emp_CrDr, Emp_DsgCode, Emp_SecCode, Emp_SitCode, Emp_CtgCode) VALUES "
                   "(1, 'ARUN', '47100001', 'A', 90000000, 500000, 'M', 0, 'D', 1, 1, 1, 1), "
                   "(2, 'BHASKAR', '47100002', 'A', 6000000, 750000, 'D', 0, 'D', 2, 1, 1, 1), "
                   "(3, 'CHANDRA', '47100003', 'A', 35000000, 600000, 'W', 0, 'D', 2, 1, 1, 1)"),
    QStringLiteral("INSERT INTO General_SetUp (Gs_Refno, Gs_PfLimit, Gs_Esilimit, Gs_PfEmp, Gs_EpfEmp, Gs_EsiEmp, Gs_PfEmpS, "
                   "Gs_EpfEmpS, Gs_EsiEmpS, Gs_WrkDys) VALUES (1, 150000000, 210000000, 120000, 120000, 7500, 120000, "
                   "83300, 32500, 8)"),
    QStringLiteral("INSERT INTO Attn_Trn (Att_RefNo, Att_Date, Att_EntryDate, Att_Site, Att_Branch) VALUES "
                   "(1, '2026-06-15', '2026-06-15', 1, 1)"),
    QStringLiteral("INSERT INTO Attn_Sub (Ats_RefNo, Ats_SlNo, Ats_EmpAccCode, Ats_Attendance, Ats_AddHr, Ats_DedHr, Ats_Wph, "
                   "Ats_Basic, Ats_Amt, Ats_SalType, Ats_Site, Ats_Branch, Ats_Date) VALUES "
                   "(1, 1, '47100002', 10000, 0, 0, 750000, 6000000, 240000, 'D', 1, 1, '2026-06-15')"),
    QStringLiteral("INSERT INTO Leave_Trn (Lvt_RefNo, Lvt_Branch, Lvt_Date, Lvt_EntryDate, Lvt_Site) VALUES "
                   "(1, 1, '2026-06-15', '2026-06-15', 1)"),
    QStringLiteral("INSERT INTO Leave_Sub (Lvs_SlNo, Lvs_Amt, Lvs_Leave, Lvs_Basic, Lvs_Branch, Lvs_Date, Lvs_EmpAccCode, "
                   "Lvs_RefNo, Lvs_Site, Lvs_SalType, Lvs_narration) VALUES "
                   "(1, 3600000, 10000, 90000000, 1, '2026-06-15', '47100001', 1, 1, 'M', 'FEVER')"),
    QStringLiteral("INSERT INTO IO_Trn (It_Refno, It_Site, It_Date) VALUES (1, '', '2026-06-15')"),
    QStringLiteral("INSERT INTO IO_Sub (Is_Refno, Is_site, Is_Date, Is_Code, Is_Slno, Is_EmpCode, Is_InTime, IS_OutTime, "
                   "Is_EmpLeave, Is_Month) VALUES (1, 'MYSORE', '2026-06-15', 'ARUN', 1, 1, '09:00:00', '17:30:00', 0, 'June')"),
    // June's pay run: ARUN 9,000.00 payable.
    QStringLiteral("INSERT INTO Pay_Trn (Pt_RefNo, Pt_Site, Pt_Year, Pt_Month, Pt_Date, Pt_Type, Pt_PFlag) VALUES "
                   "(1, '', '2026', 'June', '2026-06-30', 'M', 'N')"),
    QStringLiteral("INSERT INTO Pay_Sub (Ps_Refno, Ps_P_Refno, Ps_Site, Ps_Year, Ps_Month, Ps_Code, Ps_EmpCode, Ps_Basic, "
                   "Ps_Gross, Ps_NetDed, Ps_NetSal, Ps_Date, Ps_PFlag, Ps_MonthNo, Ps_Salary) VALUES "
                   "(1, 1, 'MYSORE', '2026', 'June', 'ARUN', 1, 90000000, 90000000, 0, 90000000, '2026-06-30', 'N', 6, "
                   "90000000)"),
    QStringLiteral("INSERT INTO Inc_Slab (Inc_Refno, Inc_Slab, Inc_Range1, Inc_Range2, Inc_Tax) VALUES "
                   "(1, 'SLAB 1', 0, 2500000000, 0), (2, 'SLAB 2', 2500000000, 5000000000, 50000)"),
};

// An employee's ledger head, over the employee's row.
WalkDescription employee()
{
    WalkDescription d = document("FrmEmpMstNew", "Emp_Mst", "TxtName", "Emp_Name", "Emp_Refno");
    d.fields = {{QStringLiteral("TxtName"), QStringLiteral("Emp_Name")},
                {QStringLiteral("TxtBasic"), QStringLiteral("Emp_Basic"), Shown::Amount},
                {QStringLiteral("TxtWph"), QStringLiteral("Emp_Wph"), Shown::Rate},
                {QStringLiteral("TxtSalType"), QStringLiteral("Emp_SalType"), Shown::Text, -1, {}, {}, {}, {},
                 {QStringLiteral("M"), QStringLiteral("W"), QStringLiteral("D")}},
                {QStringLiteral("TxtOpSal"), QStringLiteral("Emp_OpSal"), Shown::Amount},
                {QStringLiteral("TxtCrDr"), QStringLiteral("Emp_CrDr"), Shown::Text, -1, {}, {}, {}, {},
                 {QStringLiteral("C"), QStringLiteral("D")}},
                {QStringLiteral("TxtDsgCode"), QStringLiteral("(SELECT Ed_Name FROM Emp_Dsg WHERE Ed_Code = Emp_DsgCode)")},
                {QStringLiteral("TxtSecCode"), QStringLiteral("(SELECT Es_Name FROM Emp_Sec WHERE Es_Code = Emp_SecCode)")},
                {QStringLiteral("TxtActive"), QStringLiteral("Emp_Active")}};
    d.writes = {{QStringLiteral("Emp_Mst"), QStringLiteral("Emp_Refno")},
                {QStringLiteral("Emp_Sub"), QStringLiteral("Ems_RefNo")},
                {QStringLiteral("Ac_Mst"), QStringLiteral("(SELECT Emp_Refno FROM Emp_Mst WHERE Emp_AccCode = Ac_Code)")},
                {QStringLiteral("Ac_Sub"), QStringLiteral("(SELECT Emp_Refno FROM Emp_Mst WHERE Emp_AccCode = As_Code)")}};
    // Every employee is a ledger head of the employees' group, of the
    // employee's name in both its names, in the ledgers' first class and
    // the books in use; its branch row opens with the employee's opening
    // balance on its side (C or D; any other side opens none), which the
    // ledger also keeps, and no running figure of its own.
    d.rules = {{QStringLiteral("an employee's ledger is of the employees' group and bears the employee's name"),
                QStringLiteral("SELECT Emp_Name, Emp_AccCode, Ac_Name, Ac_lisName FROM Emp_Mst LEFT JOIN Ac_Mst ON Ac_Code = Emp_AccCode "
                               "WHERE Emp_AccCode NOT LIKE '471%' OR Ac_Code IS NULL OR Ac_Name <> Emp_Name OR "
                               "Ac_lisName <> Emp_Name"),
                {QStringLiteral("Emp_Mst.Emp_AccCode"), QStringLiteral("Ac_Mst.Ac_Name"), QStringLiteral("Ac_Mst.Ac_lisName")}},
               {QStringLiteral("an employee's ledger opens with the employee's opening balance on its side"),
                QStringLiteral("SELECT Emp_Name, Emp_CrDr, Emp_OpSal, AS_CrDr, As_OpBalDr, As_OpBalCr FROM Emp_Mst "
                               "JOIN Ac_Mst ON Ac_Code = Emp_AccCode LEFT JOIN Ac_Sub ON As_Code = Emp_AccCode AND As_Branch = 1 "
                               "WHERE As_Code IS NULL OR COALESCE(TRIM(ac_crdr), '') <> COALESCE(TRIM(AS_CrDr), '') OR "
                               "COALESCE(TRIM(AS_CrDr), '') <> CASE WHEN Emp_CrDr IN ('C', 'D') THEN Emp_CrDr ELSE '' END OR "
                               "COALESCE(As_OpBalDr, 0) <> CASE WHEN Emp_CrDr = 'D' THEN Emp_OpSal ELSE 0 END OR "
                               "COALESCE(As_OpBalCr, 0) <> CASE WHEN Emp_CrDr = 'C' THEN Emp_OpSal ELSE 0 END"),
                {QStringLiteral("Ac_Mst.ac_crdr"), QStringLiteral("Ac_Sub.AS_CrDr"), QStringLiteral("Ac_Sub.As_OpBalDr"),
                 QStringLiteral("Ac_Sub.As_OpBalCr")}}};
    // The columns the screen does not show are written empty, 0 or the zero
    // date at every save, a change included; the ledger's running figures
    // start at 0 and are rewritten so.
    d.defaulted = {{QStringLiteral("Emp_Mst"),
                    {QStringLiteral("Emp_Bank="), QStringLiteral("Emp_BankAc="), QStringLiteral("Emp_CtgCode=0"), QStringLiteral("Emp_DA=0"),
                     QStringLiteral("Emp_DtEsiJn=1899-12-30"), QStringLiteral("Emp_DtJoin=1899-12-30"),
                     QStringLiteral("Emp_DtPFJn=1899-12-30"), QStringLiteral("Emp_DtRsgn=1899-12-30"), QStringLiteral("Emp_Epf=0"),
                     QStringLiteral("Emp_Esi=0"), QStringLiteral("Emp_EsiNo="), QStringLiteral("Emp_Hra=0"), QStringLiteral("Emp_NoLeaves=0"),
                     QStringLiteral("Emp_OffDay="), QStringLiteral("Emp_OpLoan=0"), QStringLiteral("Emp_PF=0"), QStringLiteral("Emp_PFNo="),
                     QStringLiteral("Emp_PolicyNo="), QStringLiteral("Emp_Premium=0"), QStringLiteral("Emp_SitCode=0"),
                     QStringLiteral("Emp_SplAll=0"), QStringLiteral("Emp_Status="), QStringLiteral("Emp_UsCd=")}},
                   {QStringLiteral("Ac_Mst"), {QStringLiteral("Ac_Class=0"), QStringLiteral("Ac_FS=F")}},
                   {QStringLiteral("Ac_Sub"), {QStringLiteral("As_Branch=1"), QStringLiteral("As_CurBal=0")}}};
    for (int m = 1; m <= 12; ++m)
        d.defaulted[QStringLiteral("Ac_Sub")] << QStringLiteral("As_%1=0").arg(m);
    d.figures = {{QStringLiteral("Emp_Mst"), QStringLiteral("Emp_Basic"), AmountPlaces},
                 {QStringLiteral("Emp_Mst"), QStringLiteral("Emp_Wph"), RatePlaces},
                 {QStringLiteral("Emp_Mst"), QStringLiteral("Emp_OpSal"), AmountPlaces}};
    d.seedSql = kPayroll;
    d.seedSteps = QStringLiteral("type TxtName DEVARAJ; key Enter; type TxtBasic 12000; key Enter; type TxtWph 60; key Enter; "
                                 "type TxtSalType M; type TxtDsgCode -; key F1; pick 0; press CmdSave click; "
                                 "press CmdModify click; pick 0");
    // Again after Add under a new name: DEVARAJ stands (its ledger's name
    // is the chart's own), so the seed steps as they are never save again.
    d.seedAgain = QString(d.seedSteps).replace(QLatin1String("type TxtName DEVARAJ"), QLatin1String("type TxtName @key"));
    d.weights = {{QStringLiteral("pick"), 3}, {QStringLiteral("CmdModify"), 2}};
    // Once, at the start: the company's employees opened and given each
    // side and salary type, a credit opening among them, and a new one of
    // each; the walk's own tasks type one box a time.
    WalkDescription::Task sides{QStringLiteral(
        "answer yes; press CmdModify click; pick 1; type TxtCrDr C; type TxtOpSal {250|1200.50}; type TxtSalType W; "
        "press CmdSave click; press CmdModify click; pick 2; type TxtSalType D; type TxtCrDr D; press CmdSave click; "
        "press CmdAdd click; type TxtName @key; key Enter; type TxtBasic 9000; type TxtSalType W; type TxtCrDr C; "
        "type TxtOpSal 300; type TxtActive A; type TxtDsgCode -; key F1; pick 0; press CmdSave click; press CmdAdd click; type TxtName @key; "
        "key Enter; type TxtBasic 450; type TxtSalType D; type TxtCrDr D; type TxtDsgCode -; key F1; pick 1; press CmdSave click")};
    sides.once = true;
    // And their pay and hours changed, one of them paid by the month
    // again with its opening on the debit side once more, one no longer
    // active (the box takes A or N alone), and one more added, each saved.
    WalkDescription::Task pay{QStringLiteral(
        "answer yes; press CmdModify click; pick 0; type TxtBasic {9500|9100}; press CmdSave click; press CmdModify click; "
        "pick 2; type TxtWph {55|62.5}; type TxtActive N; press CmdSave click; press CmdModify click; pick 1; type TxtOpSal 75; "
        "type TxtSalType M; type TxtCrDr D; press CmdSave click; press CmdAdd click; type TxtName @key; key Enter; type TxtBasic 7000; type TxtSalType M; "
        "type TxtDsgCode -; key F1; pick 0; press CmdSave click")};
    pay.once = true;
    d.tasks << sides << pay;
    // The designation or section picked into a new employee deleted on
    // another workstation before Save: refused, no employee stored on the
    // code none has. Once each, in the last steps, of one no employee holds
    // and no other task picks (the last of each list).
    d.seedSql << QStringLiteral("INSERT INTO Emp_Dsg (Ed_Code, Ed_Name, Ed_SortIndex) VALUES (3, 'WELDER', 3)")
              << QStringLiteral("INSERT INTO Emp_Sec (Es_Code, Es_Name, Es_SortIndex) VALUES (2, 'WIRING', 2)");
    d.picked = {pickedRecord(Coded::Designation, QStringLiteral("TxtDsgCode"), -1, {QStringLiteral("Emp_Mst.Emp_DsgCode")}),
                pickedRecord(Coded::Section, QStringLiteral("TxtSecCode"), -1, {QStringLiteral("Emp_Mst.Emp_SecCode")})};
    for (const char* gone : {"type TxtDsgCode -; key F1; pick 2; elsewhere drop 0",
                             "type TxtDsgCode -; key F1; pick 0; type TxtSecCode -; key F1; pick 1; elsewhere drop 1"}) {
        WalkDescription::Task t{QStringLiteral("answer yes; press CmdAdd click; type TxtName @key; key Enter; type TxtBasic 9000; "
                                               "type TxtSalType M; %1; press CmdSave {click|alt}").arg(QLatin1String(gone)),
                                {}, true};
        t.once = true;
        d.tasks << t;
    }
    // The employee's ledger bears the employee's name, and a ledger's name
    // is its own among every ledger of the chart: another workstation adds
    // an employee of the name the clerk entered (its ledger under the
    // employees' group, its balances row, the employee), and the program's
    // own save of a new employee runs elsewhere under a name the window
    // saved. A record under the name is the employee that holds the ledger,
    // else the ledger itself.
    d.unique = {{QStringLiteral("a ledger of the employee's name"),
                 QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) VALUES ((SELECT "
                                "CAST(47100000 + COALESCE(MAX(CAST(substr(Ac_Code, 4, 5) AS INTEGER)), 0) + 1 AS VARCHAR(8)) "
                                "FROM Ac_Mst WHERE substr(Ac_Code, 1, 3) = '471' AND length(Ac_Code) = 8), {TxtName}, {TxtName}, 0, "
                                "'D', 'F'); INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, AS_CrDr, As_Branch, As_CurBal) "
                                "SELECT Ac_Code, 0, 0, 'D', 1, 0 FROM Ac_Mst WHERE Ac_Name = {TxtName} AND NOT EXISTS (SELECT 1 FROM "
                                "Ac_Sub WHERE As_Code = Ac_Code); INSERT INTO Emp_Mst (Emp_Refno, Emp_Name, Emp_AccCode, Emp_Active, "
                                "Emp_Basic, Emp_Wph, Emp_SalType, Emp_OpSal, Emp_CrDr, Emp_DsgCode, Emp_SecCode, Emp_SitCode, "
                                "Emp_CtgCode) SELECT (SELECT COALESCE(MAX(Emp_Refno), 0) + 1 FROM Emp_Mst), Ac_Name, Ac_Code, 'A', "
                                "0, 0, 'M', 0, 'D', 1, 1, 0, 0 FROM Ac_Mst WHERE Ac_Name = {TxtName} AND substr(Ac_Code, 1, 3) = "
                                "'471' AND NOT EXISTS (SELECT 1 FROM Emp_Mst WHERE Emp_AccCode = Ac_Code)"),
                 QStringLiteral("SELECT COALESCE(CAST(e.Emp_Refno AS VARCHAR(20)), a.Ac_Code) FROM Ac_Mst a LEFT JOIN Emp_Mst e "
                                "ON e.Emp_AccCode = a.Ac_Code WHERE UPPER(TRIM(a.Ac_Name)) = UPPER(TRIM(CAST({TxtName} AS "
                                "VARCHAR(200))))"),
                 QStringLiteral("answer yes; press CmdAdd {click|alt}; type TxtName @key; key Enter; elsewhere take; "
                                "type TxtBasic 9000; type TxtSalType M; type TxtDsgCode -; key F1; pick 0; press CmdSave {click|alt}")}};
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        Employee e;
        e.EmpName = key.value(0).toString().trimmed().toUpper();
        e.EmpSalType = QStringLiteral("M");
        e.EmpCrDr = QStringLiteral("D");
        e.EmpActive = QStringLiteral("A");
        e.EmpDsgCode = e.EmpSecCode = 1;
        return refusedUnless(e.SaveEmp_Mst(true), "Ledger name already exists");
    };
    // An employee with pay lines or an opening balance is not deleted
    // ("Transaction Exists", "Opening Balance Exists. Cannot Delete the
    // Ledger"), so the deletions the walk draws are done less often than
    // they were: a change of pay, drawn among the rest twice as often as
    // one task, keeps the walk at its floor whatever the seed (at 920001
    // the walk finished 18 done steps with it drawn as one).
    const WalkDescription::Task payChange{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1|2}; "
                                                         "type TxtBasic {9800|10250|8800}; press CmdSave {click|alt}")};
    d.tasks << payChange << payChange;
    return d;
}

WalkDescription employeeGroup()
{
    WalkDescription d = document("FrmEmpGrp", "Emp_Dsg", "TxtName", "Ed_Name", "Ed_Code");
    d.menuItem = QStringLiteral("MnuPayDesignationMaintance");
    d.fields = {{QStringLiteral("TxtName"), QStringLiteral("Ed_Name")},
                {QStringLiteral("TxtSortIndex"), QStringLiteral("CASE WHEN Ed_SortIndex > 0 THEN Ed_SortIndex END"), Shown::Whole}};
    d.seedSql = kPayroll;
    d.seedSteps = QStringLiteral("type TxtName CARPENTER; type TxtSortIndex 3; press CmdSave click; press CmdModify click; pick 1");
    d.unique = {uniqueName("a designation of the name", "Emp_Dsg", "Ed_Code", "Ed_Name", "TxtName", "Ed_SortIndex", "9")};
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        EmpDsgCtgSecSit dsg;
        dsg.Name = key.value(0).toString();
        dsg.SortIndex = 9;
        return refusedUnless(dsg.SaveEmp_Dsg(true), "Name Already Exists");
    };
    return d;
}

WalkDescription generalSetup()
{
    WalkDescription d;
    d.window = QStringLiteral("FrmEmpGeneralSetup");
    d.table = QStringLiteral("General_SetUp");
    d.id = QStringLiteral("Gs_Refno");
    const std::pair<const char*, const char*> figures[] = {
        {"TxtPfLimit", "Gs_PfLimit"}, {"TxtEsiLimt", "Gs_Esilimit"},   {"TxtPfEmpCon", "Gs_PfEmp"},
        {"TxtEpfEmpCon", "Gs_EpfEmp"}, {"TxtEsiEmpcon", "Gs_EsiEmp"},  {"TxtPfEmployers", "Gs_PfEmpS"},
        {"TxtEpfEmployers", "Gs_EpfEmpS"}, {"TxtEsiEmployers", "Gs_EsiEmpS"}};
    for (const auto& [box, column] : figures) {
        d.fields << ShownColumn{QString::fromLatin1(box), QString::fromLatin1(column), Shown::Amount};
        d.figures << StoredFigure{d.table, QString::fromLatin1(column), AmountPlaces};
    }
    // The working hours are stored rounded to whole hours, letters as none.
    d.fields << ShownColumn{QStringLiteral("TxtWorkDay"), QStringLiteral("Gs_WrkDys"), Shown::Rounded};
    d.writes = {{QStringLiteral("General_SetUp"), kWholeTable}};
    d.seedSql = kPayroll;
    d.seedSteps = QStringLiteral("press CmdEdit click; type TxtPfLimit 16000; press CmdSave click");
    // Once, at the start: the setup opened and every figure typed, which
    // the walk's own tasks type one at a time, some seldom.
    WalkDescription::Task all{QStringLiteral("press CmdEdit {click|alt}; type TxtPfLimit {15000|18000}; type TxtEsiLimt {21000|25000}; "
                                             "type TxtPfEmpCon {12|10}; type TxtEpfEmpCon {8.33|3.67}; type TxtEsiEmpcon {0.75|1}; "
                                             "type TxtPfEmployers {12|13}; type TxtEpfEmployers {3.67|8.33}; "
                                             "type TxtEsiEmployers {3.25|4.75}; type TxtWorkDay {8|9}; press CmdSave {click|alt}")};
    all.once = true;
    d.tasks << all;
    return d;
}

// A day's sheet of lines: the date names it, each grid row is a line.
WalkDescription sheet(const char* window, const char* table, const char* p, const char* lines, const char* lp,
                      const char* grid)
{
    const QString t = QString::fromLatin1(table), P = QString::fromLatin1(p), L = QString::fromLatin1(lp);
    WalkDescription d;
    d.window = QString::fromLatin1(window);
    d.table = t;
    d.key = {QStringLiteral("MedDate")};
    d.keySql = P + QStringLiteral("_Date");
    d.id = P + QStringLiteral("_RefNo");
    d.fields = {{QStringLiteral("MedDate"), P + QStringLiteral("_Date"), Shown::Date}};
    d.grid = QString::fromLatin1(grid);
    d.lineTable = QString::fromLatin1(lines);
    d.lineKeySql = L + QStringLiteral("_RefNo");
    // A row is a line when it names an employee; the lines stand in their serial's order.
    d.lineNeeds = {0};
    d.lineOrder = L + QStringLiteral("_SlNo");
    d.writes = {{t, d.id}, {d.lineTable, L + QStringLiteral("_RefNo")}};
    // A line carries its sheet's date and branch.
    d.rules = {{QStringLiteral("a line carries its sheet's date and branch"),
                QStringLiteral("SELECT %1_RefNo, %1_SlNo FROM %2 JOIN %3 ON %4_RefNo = %1_RefNo WHERE %1_Date <> %4_Date OR "
                               "COALESCE(%1_Branch, 0) <> COALESCE(%4_Branch, 0)").arg(L, d.lineTable, t, P),
                {d.lineTable + u'.' + L + QStringLiteral("_Date"), d.lineTable + u'.' + L + QStringLiteral("_Branch")}},
               // A save of an empty sheet is refused: none stands without a line.
               {QStringLiteral("every sheet has a line"),
                QStringLiteral("SELECT %1_RefNo, %1_Date FROM %2 WHERE NOT EXISTS (SELECT 1 FROM %3 WHERE %4_RefNo = %2.%1_RefNo)")
                    .arg(P, t, d.lineTable, L)},
               // A sheet is entered on its own date, and a change keeps that.
               {QStringLiteral("a sheet's entry date is its date"),
                QStringLiteral("SELECT %1_RefNo, %1_Date, %1_EntryDate FROM %2 WHERE %1_EntryDate <> %1_Date").arg(P, t),
                {t + u'.' + P + QStringLiteral("_EntryDate")}}};
    d.kept = {{t, {P + QStringLiteral("_EntryDate")}}};
    d.defaulted = {{t, {P + QStringLiteral("_Branch=1")}}};
    d.seedSql = kPayroll;
    return d;
}

QString employeeName(const char* accCodeColumn)
{
    return QStringLiteral("(SELECT Emp_Name FROM Emp_Mst WHERE Emp_AccCode = %1)").arg(QLatin1String(accCodeColumn));
}

// The employee picked into a new document's line deleted on another
// workstation before Save (its ledger with it): refused, no line stored on
// the code no employee has. Once, in the last steps (`steps`), of ZAKIR,
// an employee with no lines whom no other task picks (the last of the
// employee lists); `kind`: the line holds the employee's number or its
// ledger's code, in `holder`.
void withEmployeeGone(WalkDescription& d, Coded kind, const QString& holder, const QString& steps)
{
    d.seedSql << QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) VALUES "
                                "('47100005', 'ZAKIR', 'ZAKIR', 0, 'D', 'F')")
              << QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_Branch, AS_CrDr) VALUES ('47100005', 1, 'D')")
              << QStringLiteral("INSERT INTO Emp_Mst (Emp_Refno, Emp_Name, Emp_AccCode, Emp_Active, Emp_Basic, Emp_Wph, "
                                "Emp_SalType, Emp_OpSal, Emp_CrDr, Emp_DsgCode, Emp_SecCode, Emp_SitCode, Emp_CtgCode) VALUES "
                                "(5, 'ZAKIR', '47100005', 'A', 80000000, 500000, 'M', 0, 'D', 2, 1, 1, 1)");
    d.picked = {pickedRecord(kind, d.grid, 1, {holder})};
    WalkDescription::Task gone{steps, {}, true};
    gone.once = true;
    d.tasks << gone;
}

// The clerk's own tasks in place of the walk's (whose new document types a
// name into the date that names it, and whose lines type names into cells
// that take an employee only from the list): these, each drawn twice as
// often as the deletion so that deletions leave documents to open, and a
// deletion of one picked from Delete's list (`confirm`: then the Save that
// asks). Once, at the first draws, the first task that opens a stored
// document changes one of the company's own, before any is deleted
// (`storedFirst`; the advance's own once tasks open its stored entry).
void clerksTasks(WalkDescription& d, const char* deleteButton, QList<WalkDescription::Task> tasks, bool confirm,
                 bool storedFirst = true)
{
    d.ownTasks = false;
    d.tasks = tasks + tasks;
    for (const WalkDescription::Task& t : tasks)
        if (storedFirst && t.steps.contains(QLatin1String("press CmdModify"))) {
            WalkDescription::Task first = t;
            first.once = true;
            d.tasks.prepend(first);
            break;
        }
    d.tasks << WalkDescription::Task{QStringLiteral("answer yes; press %1 {click|alt}; pick {0|1|2}%2")
                                         .arg(QLatin1String(deleteButton),
                                              confirm ? QStringLiteral("; press CmdSave {click|alt}") : QString())};
}

// A stored document opened and changed, saved, and another after it.
QString twice(const QString& task)
{
    return QStringLiteral("answer yes; %1; %1").arg(task);
}

WalkDescription attendance()
{
    WalkDescription d = sheet("FrmAttendance", "Attn_Trn", "Att", "Attn_Sub", "Ats", "MsfAtt");
    d.lineFields = {{QStringLiteral("MsfAtt"), employeeName("Ats_EmpAccCode"), Shown::Text, 1},
                    {QStringLiteral("MsfAtt"), QStringLiteral("Ats_Attendance"), Shown::Quantity, 2},
                    {QStringLiteral("MsfAtt"), QStringLiteral("Ats_AddHr"), Shown::Quantity, 3},
                    {QStringLiteral("MsfAtt"), QStringLiteral("Ats_DedHr"), Shown::Quantity, 4},
                    {QStringLiteral("MsfAtt"), QStringLiteral("(SELECT St_Name FROM Site_Mst WHERE St_Refno = Ats_Site)"), Shown::Text, 5},
                    {QStringLiteral("MsfAtt"), QStringLiteral("Ats_Basic"), Shown::Amount, 6},
                    {QStringLiteral("MsfAtt"), QStringLiteral("Ats_Amt"), Shown::Amount, 7},
                    {QStringLiteral("MsfAtt"), QStringLiteral("Ats_SalType"), Shown::Text, 10}};
    d.figures = {{QStringLiteral("Attn_Sub"), QStringLiteral("Ats_Attendance"), QuantityPlaces},
                 {QStringLiteral("Attn_Sub"), QStringLiteral("Ats_AddHr"), QuantityPlaces},
                 {QStringLiteral("Attn_Sub"), QStringLiteral("Ats_DedHr"), QuantityPlaces},
                 {QStringLiteral("Attn_Sub"), QStringLiteral("Ats_Amt"), AmountPlaces}};
    // A new sheet is of no site (a date's sheet is looked up so); a
    // change keeps the site it was stored with. A line's rate of an hour is
    // its employee's.
    d.kept[d.table] << QStringLiteral("Att_Site");
    d.defaulted[d.table] << QStringLiteral("Att_Site=0");
    d.rules << FigureRule{QStringLiteral("a line's wages an hour are its employee's"),
                          QStringLiteral("SELECT Ats_RefNo, Ats_SlNo, Ats_Wph FROM Attn_Sub WHERE Ats_Wph <> COALESCE((SELECT "
                                         "MIN(Emp_Wph) FROM Emp_Mst WHERE Emp_AccCode = Ats_EmpAccCode), 0)"),
                          {QStringLiteral("Attn_Sub.Ats_Wph")}};
    // A line's amount is worked out from its figures, never typed: its
    // basic pay for the days (a pay month of 25 days; a weekly employee's
    // basic is a day's) and its hours more less its hours less at its rate
    // of an hour, cut to the paisa (each product cut at the fourth decimal
    // first: within a paisa and three ten-thousandths of the exact sum).
    d.rules << FigureRule{QStringLiteral("a line's amount = basic x days / 25 (weekly: x days) + (hours more - hours less) x rate"),
                          QStringLiteral("SELECT Ats_RefNo, Ats_SlNo, Ats_Amt FROM Attn_Sub WHERE ABS(Ats_Amt - (CASE WHEN "
                                         "TRIM(Ats_SalType) = 'W' THEN Ats_Basic * 1.0 * Ats_Attendance / 10000 ELSE Ats_Basic * 1.0 * "
                                         "Ats_Attendance / 250000 END + (COALESCE(Ats_AddHr, 0) - COALESCE(Ats_DedHr, 0)) * 1.0 * "
                                         "COALESCE(Ats_Wph, 0) / 10000)) >= 103"),
                          {QStringLiteral("Attn_Sub.Ats_Amt")}};
    d.seedSteps = QStringLiteral("press CmdModify click; pick 0; click MsfAtt[0,2]; type - 2; key Enter; press CmdSave click");
    // A day's sheet of one to four lines, each an employee picked and the
    // days (now and then hours more), on a day of its own or on one whose
    // sheet it opens; a stored sheet opened and one line changed: its days,
    // its employee, a line added below or one removed. A stored sheet
    // opened, a row left empty below its lines and an employee picked on the
    // row after it; and an empty sheet saved, a new one with its date typed
    // or as proposed and no line.
    clerksTasks(d, "CmdDelete",
                {{QStringLiteral("press CmdAdd {click|alt}; type MedDate {16062026|17062026|18062026|19062026|20062026|22062026}; "
                                 "key Enter; @lines; press CmdSave {click|click|alt}"),
                  QStringLiteral("click MsfAtt[@row,1]; key F1; pick {0|1|2}; rush {1|0.5|2|1.5}{|; rush {1|2}}")},
                 {twice(QStringLiteral("press CmdModify {click|alt}; pick {0|1|2}; {click MsfAtt[0,2]; rush {1|0.5|3}|"
                                       "click MsfAtt[{0|1},1]; key F1; pick {0|1|2}|click MsfAtt[{1|2},1]; key F1; pick {0|1|2}; rush 1|"
                                       "click MsfAtt[{0|1},1]; key Delete}; press CmdSave {click|alt}"))},
                 {QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1|2}; click MsfAtt[{2|3},1]; "
                                 "key F1; pick {0|1|2}; rush {1|2|0.5}; press CmdSave {click|alt|space}")},
                 {QStringLiteral("press CmdAdd {click|alt}; {type MedDate {16062026|21062026}; key Enter; |}"
                                 "press CmdSave {click|alt|space}")}},
                false);
    // Once, at the start: the stored sheet opened and its first line's site
    // picked from the list (another than the one it holds), which no other
    // task picks.
    d.seedSql << QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (2, 'HEBBAL SITE', 'MYSORE')");
    WalkDescription::Task site{QStringLiteral("answer yes; press CmdModify {click|alt}; pick 0; click MsfAtt[0,5]; key F1; pick 0; "
                                              "press CmdSave {click|alt}")};
    // And a stored sheet opened and its first line's hours less and basic
    // pay typed, which the other tasks leave as they stand.
    WalkDescription::Task less{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1}; click MsfAtt[0,4]; "
                                              "rush {0.25|0.5}; click MsfAtt[0,6]; rush {650|700}; press CmdSave {click|alt}")};
    site.once = less.once = true;
    d.tasks << site << less;
    withEmployeeGone(d, Coded::EmployeeLedger, QStringLiteral("Attn_Sub.Ats_EmpAccCode"),
                     QStringLiteral("answer yes; press CmdAdd click; type MedDate 24062026; key Enter; click MsfAtt[0,1]; key F1; "
                                    "pick 3; rush 1; elsewhere drop 0; press CmdSave {click|alt}"));
    // A day's sheet: another workstation stores the sheet of the day the
    // clerk entered, BHASKAR's day at his basic of 600.00 (24.00, a pay
    // month of 25 days).
    d.unique = {{QStringLiteral("a sheet of the day"),
                 QStringLiteral("INSERT INTO Attn_Trn (Att_RefNo, Att_Date, Att_EntryDate, Att_Site, Att_Branch) VALUES ((SELECT "
                                "COALESCE(MAX(Att_RefNo), 0) + 1 FROM Attn_Trn), {MedDate}, {MedDate}, 0, 1); INSERT INTO Attn_Sub "
                                "(Ats_RefNo, Ats_SlNo, Ats_EmpAccCode, Ats_Attendance, Ats_AddHr, Ats_DedHr, Ats_Wph, Ats_Basic, Ats_Amt, "
                                "Ats_SalType, Ats_Site, Ats_Branch, Ats_Date) VALUES ((SELECT MAX(Att_RefNo) FROM Attn_Trn), 1, "
                                "'47100002', 10000, 0, 0, 750000, 6000000, 240000, 'D', 1, 1, {MedDate})"),
                 QStringLiteral("SELECT Att_RefNo FROM Attn_Trn WHERE Att_Date = {MedDate}"),
                 QStringLiteral("answer yes; press CmdAdd {click|alt}; type MedDate {25062026|26062026}; key Enter; elsewhere take; "
                                "click MsfAtt[0,1]; key F1; pick {0|1}; rush 1; press CmdSave {click|alt}")}};
    // Another workstation's sheet of the day: BHASKAR's day.
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        Attn sheet;
        sheet.AttDate = sheet.AttEntryDate = key.value(0).toDate();
        sheet.AttBranch = 1;
        AttnLine bhaskar{QStringLiteral("47100002"), Decimal(1), Decimal(), Decimal(), Decimal(75), Decimal(600), Decimal(24),
                         QStringLiteral("D"), 1};
        sheet.SaveSheet(true, {bhaskar});
        return QString();
    };
    return d;
}

WalkDescription leave()
{
    WalkDescription d = sheet("FrmLeave", "Leave_Trn", "Lvt", "Leave_Sub", "Lvs", "MsfLvt");
    d.fields << ShownColumn{QStringLiteral("TxtSite"), QStringLiteral("(SELECT St_Name FROM Site_Mst WHERE St_Refno = Lvt_Site)")};
    d.lineFields = {{QStringLiteral("MsfLvt"), employeeName("Lvs_EmpAccCode"), Shown::Text, 1},
                    {QStringLiteral("MsfLvt"), QStringLiteral("Lvs_Leave"), Shown::Quantity, 2},
                    {QStringLiteral("MsfLvt"), QStringLiteral("Lvs_narration"), Shown::Text, 3},
                    {QStringLiteral("MsfLvt"), QStringLiteral("Lvs_Basic"), Shown::Amount, 4},
                    {QStringLiteral("MsfLvt"), QStringLiteral("Lvs_Amt"), Shown::Amount, 5},
                    {QStringLiteral("MsfLvt"), QStringLiteral("Lvs_SalType"), Shown::Text, 8}};
    d.figures = {{QStringLiteral("Leave_Sub"), QStringLiteral("Lvs_Leave"), QuantityPlaces},
                 {QStringLiteral("Leave_Sub"), QStringLiteral("Lvs_Amt"), AmountPlaces}};
    // Every line is of its sheet's site.
    d.rules << FigureRule{QStringLiteral("a line is of its sheet's site"),
                          QStringLiteral("SELECT Lvs_RefNo, Lvs_SlNo, Lvs_Site, Lvt_Site FROM Leave_Sub JOIN Leave_Trn ON "
                                         "Lvt_RefNo = Lvs_RefNo WHERE COALESCE(Lvs_Site, 0) <> COALESCE(Lvt_Site, 0)"),
                          {QStringLiteral("Leave_Sub.Lvs_Site")}};
    // A line's amount is its basic pay for the days, a pay month of 25
    // days, cut to the paisa (figures kept in ten-thousandths): basic x days
    // / 25,000,000 whole paise. Reckoned in whole numbers that never pass 64
    // bits, the basic taken apart at the divisor (q x D + r): the product
    // itself does for a basic of 90,008,000.00 and 1210.5 days, which
    // PostgreSQL refused ("bigint out of range"), ending the walk there.
    d.rules << FigureRule{QStringLiteral("a line's amount = basic x days / 25, cut to the paisa"),
                          QStringLiteral("SELECT Lvs_RefNo, Lvs_SlNo, Lvs_Basic, Lvs_Leave, Lvs_Amt FROM Leave_Sub WHERE "
                                         "Lvs_Amt <> (Lvs_Basic / 25000000 * Lvs_Leave + "
                                         "Lvs_Basic % 25000000 * Lvs_Leave / 25000000) * 100"),
                          {QStringLiteral("Leave_Sub.Lvs_Amt")}};
    d.seedSteps = QStringLiteral("press CmdModify click; pick 0; click MsfLvt[0,2]; type - 2; key Enter; press CmdSave click");
    // A second monthly employee, so a sheet's lines can name two.
    d.seedSql << QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) VALUES "
                                "('47100004', 'DEVI', 'DEVI', 0, 'D', 'F')")
              << QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_Branch, AS_CrDr) VALUES ('47100004', 1, 'D')")
              << QStringLiteral("INSERT INTO Emp_Mst (Emp_Refno, Emp_Name, Emp_AccCode, Emp_Active, Emp_Basic, Emp_Wph, "
                                "Emp_SalType, Emp_OpSal, Emp_CrDr, Emp_DsgCode, Emp_SecCode, Emp_SitCode, Emp_CtgCode) VALUES "
                                "(4, 'DEVI', '47100004', 'A', 75000000, 400000, 'M', 0, 'D', 2, 1, 1, 1)");
    // A day's leave sheet of a site, one to four lines, each a monthly
    // employee picked, the days and a narration, on a day of its own or on
    // one whose sheet it opens; a stored sheet opened and one line changed.
    clerksTasks(d, "CmdDelete",
                {{QStringLiteral("press CmdAdd {click|alt}; type MedDate {16062026|17062026|18062026|19062026|20062026|22062026}; "
                                 "key Enter; click TxtSite; key F1; pick 0; @lines; press CmdSave {click|click|alt}"),
                  QStringLiteral("click MsfLvt[@row,1]; key F1; pick {0|1}; rush {1|0.5|2}{|; rush {FEVER|CASUAL}}")},
                 {twice(QStringLiteral("press CmdModify {click|alt}; pick {0|1|2}; {click MsfLvt[0,2]; rush {1|0.5|3}|"
                                 "click MsfLvt[{0|1},1]; key F1; pick {0|1}|click MsfLvt[{1|2},1]; key F1; pick {0|1}; rush 1|"
                                 "click MsfLvt[{0|1},1]; key Delete|click MsfLvt[0,3]; rush SICK}; press CmdSave {click|alt}"))}},
                false);
    // Once, at the start: a stored sheet opened and its first line's basic
    // typed over, which no other task types.
    WalkDescription::Task basic{QStringLiteral("answer yes; press CmdModify {click|alt}; pick 0; click MsfLvt[0,4]; rush {9500|8000}; "
                                               "press CmdSave {click|alt}")};
    basic.once = true;
    withEmployeeGone(d, Coded::EmployeeLedger, QStringLiteral("Leave_Sub.Lvs_EmpAccCode"),
                     QStringLiteral("answer yes; press CmdAdd click; type MedDate 24062026; key Enter; click TxtSite; key F1; "
                                    "pick 0; click MsfLvt[0,1]; key F1; pick 2; rush 1; elsewhere drop 0; "
                                    "press CmdSave {click|alt}"));
    // Once, at the first draws of the last steps: a stored sheet opened by
    // Modify, its date typed over with one no sheet has, Save: the sheet
    // opened may not move to that date. (The walker's own typed-over task
    // ends with Delete here, which only opens the list again.)
    WalkDescription::Task typedOver{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1}; key SelectAll; "
                                                   "type - @key(MedDate); press CmdSave {click|alt}"),
                                    {}, true};
    typedOver.once = true;
    d.tasks << basic << typedOver;
    // A day's leave sheet of a site: another workstation stores the sheet
    // of the day and site the clerk entered (the site's pick looks the sheet
    // up), ARUN's day of leave at his basic of 9,000.00.
    const QString site = QStringLiteral("(SELECT MIN(St_Refno) FROM Site_Mst WHERE TRIM(St_Name) = {TxtSite})");
    d.unique = {{QStringLiteral("a leave sheet of the day and site"),
                 QStringLiteral("INSERT INTO Leave_Trn (Lvt_RefNo, Lvt_Branch, Lvt_Date, Lvt_EntryDate, Lvt_Site) VALUES ((SELECT "
                                "COALESCE(MAX(Lvt_RefNo), 0) + 1 FROM Leave_Trn), 1, {MedDate}, {MedDate}, %1); INSERT INTO Leave_Sub "
                                "(Lvs_SlNo, Lvs_Amt, Lvs_Leave, Lvs_Basic, Lvs_Branch, Lvs_Date, Lvs_EmpAccCode, Lvs_RefNo, Lvs_Site, "
                                "Lvs_SalType, Lvs_narration) SELECT 1, 3600000, 10000, 90000000, 1, Lvt_Date, '47100001', Lvt_RefNo, "
                                "Lvt_Site, 'M', 'CASUAL' FROM Leave_Trn WHERE Lvt_RefNo = (SELECT MAX(Lvt_RefNo) FROM Leave_Trn)")
                     .arg(site),
                 QStringLiteral("SELECT Lvt_RefNo FROM Leave_Trn WHERE Lvt_Date = {MedDate} AND Lvt_Site = %1").arg(site),
                 QStringLiteral("answer yes; press CmdAdd {click|alt}; type MedDate {25062026|26062026}; key Enter; click TxtSite; "
                                "key F1; pick 0; elsewhere take; click MsfLvt[0,1]; key F1; pick {0|1}; rush 1; "
                                "press CmdSave {click|alt}")}};
    // Another workstation's sheet of the day and site: ARUN's day of leave.
    d.unique.first().saveBy = [](Connection& c, const QVariantList& key) {
        Leave sheet(&c);
        sheet.LvtDate = sheet.LvtEntryDate = key.value(0).toDate();
        sheet.LvtBranch = 1;
        sheet.LvtSite = c.scalar(QStringLiteral("SELECT MIN(St_Refno) FROM Site_Mst WHERE TRIM(St_Name) = ?"), {key.value(1)}).toInt();
        sheet.SaveSheet(true, {{QStringLiteral("47100001"), Decimal(1), Decimal(9000), QStringLiteral("M"), QStringLiteral("CASUAL")}});
        return QString();
    };
    return d;
}

WalkDescription muster()
{
    WalkDescription d = document("FrmDailyInEntry", "IO_Trn", "MedDate", "It_Date", "It_Refno");
    d.fields = {{QStringLiteral("MedDate"), QStringLiteral("It_Date"), Shown::Date}};
    d.grid = QStringLiteral("MsfDlyIn");
    d.lineTable = QStringLiteral("IO_Sub");
    d.lineKeySql = QStringLiteral("Is_Refno");
    d.lineFields = {{QStringLiteral("MsfDlyIn"), QStringLiteral("Is_Code"), Shown::Text, 1},
                    {QStringLiteral("MsfDlyIn"), QStringLiteral("Is_InTime"), Shown::Time, 2},
                    {QStringLiteral("MsfDlyIn"), QStringLiteral("IS_OutTime"), Shown::Time, 3}};
    d.lineNeeds = {0};
    d.lineOrder = QStringLiteral("Is_Slno");
    d.writes = {{QStringLiteral("IO_Trn"), QStringLiteral("It_Refno")}, {QStringLiteral("IO_Sub"), QStringLiteral("Is_Refno")}};
    // A line carries its day's date, and the number, site and leaves of the
    // employee it names as the employee list gives them.
    d.rules = {{QStringLiteral("a line carries its day's date"),
                QStringLiteral("SELECT Is_Refno, Is_Slno FROM IO_Sub JOIN IO_Trn ON It_Refno = Is_Refno WHERE Is_Date <> It_Date"),
                {QStringLiteral("IO_Sub.Is_Date")}},
               {QStringLiteral("a line carries its employee's number, site and leaves"),
                QStringLiteral("SELECT Is_Refno, Is_Slno FROM IO_Sub LEFT JOIN Emp_Mst ON Emp_Name = Is_Code LEFT JOIN Emp_Site ON "
                               "Et_Code = Emp_SitCode WHERE Emp_Refno IS NULL OR Is_EmpCode <> Emp_Refno OR "
                               "COALESCE(Is_site, '') <> COALESCE(Et_Name, '') OR COALESCE(Is_EmpLeave, 0) <> COALESCE(Emp_NoLeaves, 0)"),
                {QStringLiteral("IO_Sub.Is_EmpCode"), QStringLiteral("IO_Sub.Is_site"), QStringLiteral("IO_Sub.Is_EmpLeave")}},
               {QStringLiteral("a line's month is its date's month by name"),
                QStringLiteral("SELECT Is_Refno, Is_Slno, Is_Month FROM IO_Sub WHERE COALESCE(Is_Month, '') <> CASE month_of(Is_Date) "
                               "WHEN 1 THEN 'January' WHEN 2 THEN 'February' WHEN 3 THEN 'March' WHEN 4 THEN 'April' WHEN 5 THEN "
                               "'May' WHEN 6 THEN 'June' WHEN 7 THEN 'July' WHEN 8 THEN 'August' WHEN 9 THEN 'September' WHEN 10 "
                               "THEN 'October' WHEN 11 THEN 'November' ELSE 'December' END"),
                {QStringLiteral("IO_Sub.Is_Month")}}};
    // The day's site is always the first.
    d.defaulted = {{QStringLiteral("IO_Trn"), {QStringLiteral("It_Site=1")}}};
    d.seedSql = kPayroll;
    d.seedSteps = QStringLiteral("press CmdModify click; pick 0");
    d.weights = {{QStringLiteral("pick"), 3}, {QStringLiteral("CmdModify"), 2}, {QStringLiteral("MsfDlyIn"), 3}};
    // A day's muster of one to four lines, each an employee picked and the
    // times in and out (drawn twice as often: a day the clerk adds is the one
    // that later tasks open and remove); a stored day opened and a line's
    // time, its employee or a line below changed, or a line removed.
    const WalkDescription::Task day{
        QStringLiteral("press CmdAdd {click|alt}; type MedDate {15062026|16062026|17062026|18062026}; key Enter; @lines; "
                       "press CmdSave {click|click|alt}"),
        QStringLiteral("click MsfDlyIn[@row,1]; key Enter; pick {0|1|2}; rush {09:00|08:30|10:15}; rush {17:30|18:00|13:45}")};
    clerksTasks(d, "cmdDELETE",
                {day, day,
                 {twice(QStringLiteral("press CmdModify {click|alt}; pick {0|1|2}; {click MsfDlyIn[0,2]; rush {08:45|09:30}|"
                                 "click MsfDlyIn[0,3]; rush {17:00|19:15}|click MsfDlyIn[{0|1},1]; key F1; pick {0|1|2}|"
                                 "click MsfDlyIn[{1|2},1]; key Enter; pick {0|1|2}; rush 09:00; rush 17:00|"
                                 "click MsfDlyIn[{0|1},1]; key Delete; key Delete}; press CmdSave {click|alt}"))}},
                true);
    withEmployeeGone(d, Coded::Employee, QStringLiteral("IO_Sub.Is_EmpCode"),
                     QStringLiteral("answer yes; press CmdAdd click; type MedDate 24062026; key Enter; click MsfDlyIn[0,1]; "
                                    "key Enter; pick 3; rush 09:00; rush 17:30; elsewhere drop 0; press CmdSave {click|alt}"));
    // A day's muster: another workstation stores the day the clerk entered,
    // ARUN in at nine and out at half past five.
    d.unique = {{QStringLiteral("a muster of the day"),
                 QStringLiteral("INSERT INTO IO_Trn (It_Refno, It_Site, It_Date) VALUES ((SELECT COALESCE(MAX(It_Refno), 0) + 1 FROM "
                                "IO_Trn), '1', {MedDate}); INSERT INTO IO_Sub (Is_Refno, Is_site, Is_Date, Is_Code, Is_Slno, "
                                "Is_EmpCode, Is_InTime, IS_OutTime, Is_EmpLeave, Is_Month) VALUES ((SELECT MAX(It_Refno) FROM IO_Trn), "
                                "'MYSORE', {MedDate}, 'ARUN', 1, 1, '09:00:00', '17:30:00', 0, 'June')"),
                 QStringLiteral("SELECT It_Refno FROM IO_Trn WHERE It_Date = {MedDate}"),
                 QStringLiteral("answer yes; press CmdAdd {click|alt}; type MedDate {25062026|26062026}; key Enter; elsewhere take; "
                                "click MsfDlyIn[0,1]; key Enter; pick {0|1|2}; rush 09:00; rush 17:30; press CmdSave {click|alt}")}};
    // Another workstation's day of the date: ARUN in at nine.
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        const QDate day = key.value(0).toDate();
        IoLine arun;
        arun.code = QStringLiteral("ARUN");
        arun.inTime = QStringLiteral("09:00");
        arun.outTime = QStringLiteral("17:30");
        arun.site = QStringLiteral("MYSORE");
        arun.slNo = arun.empCode = arun.gridRow = 1;
        return IoTrn().SaveDay(0, day, QLocale(QLocale::English).monthName(day.month()), {arun}).value_or(QString());
    };
    return d;
}

// A stored date's day, month and year (four digits; "yy" the last two) as
// text, alike on both back ends.
QString datePart(const QString& column, const char* part)
{
    const QString p = QString::fromLatin1(part);
    const int from = p == u"dd" ? 9 : p == u"MM" ? 6 : p == u"yy" ? 3 : 1;
    return QStringLiteral("substr(CAST(%1 AS VARCHAR(10)), %2, %3)").arg(column).arg(from).arg(p == u"yyyy" ? 4 : 2);
}
// A month's payments to employees: the date names it, each grid row that
// names an employee pays one, in the order of the line's number.
// `p` and `lp` are the prefixes of the document's and its lines' columns.
WalkDescription payments(const char* window, const char* table, const char* id, const char* date, const char* lines,
                         const char* lineId, const char* grid, const char* lineNo, const char* p, const char* lp)
{
    WalkDescription d;
    d.window = QString::fromLatin1(window);
    d.table = QString::fromLatin1(table);
    d.key = {QStringLiteral("MedDate")};
    d.keySql = QString::fromLatin1(date);
    d.id = QString::fromLatin1(id);
    d.fields = {{QStringLiteral("MedDate"), d.keySql, Shown::Date}};
    // The month as its box shows it (its name, from the date or typed).
    const QString P = QString::fromLatin1(p), L = QString::fromLatin1(lp);
    d.fields << ShownColumn{QStringLiteral("TxtMonth"), P + QStringLiteral("Month")};
    // Of the first site, not yet posted ("N"); a line not yet posted either.
    d.defaulted = {{d.table, {P + QStringLiteral("Site=1"), P + QStringLiteral("PFlag=N")}},
                   {QString::fromLatin1(lines), {L + QStringLiteral("PFlag=N")}}};
    d.writes = {{d.table, d.id}, {QString::fromLatin1(lines), QString::fromLatin1(lineId)}};
    // A line carries its document's month and that month's number (the
    // date's month for a name that is no month's).
    QString monthNo = QStringLiteral("COALESCE(CASE UPPER(TRIM(%1Month))").arg(P);
    for (int m = 1; m <= 12; ++m)
        monthNo += QStringLiteral(" WHEN '%1' THEN %2").arg(QLocale::c().monthName(m).toUpper()).arg(m);
    monthNo += QStringLiteral(" END, CAST(%1 AS INTEGER))").arg(datePart(d.keySql, "MM"));
    d.rules = {{QStringLiteral("a line carries its document's month and that month's number"),
                QStringLiteral("SELECT %1, %2 FROM %3 JOIN %4 ON %5 = %1 WHERE %6Month <> %7Month OR %6MonthNo <> %8")
                    .arg(QLatin1String(lineId), QLatin1String(lineNo), QLatin1String(lines), d.table, d.id, L, P, monthNo),
                {QLatin1String(lines) + u'.' + L + QStringLiteral("Month"), QLatin1String(lines) + u'.' + L + QStringLiteral("MonthNo")}}};
    d.grid = QString::fromLatin1(grid);
    d.lineTable = QString::fromLatin1(lines);
    d.lineKeySql = QString::fromLatin1(lineId);
    d.lineOrder = QString::fromLatin1(lineNo);
    d.lineNeeds = {0};
    d.seedSql = kPayroll;
    return d;
}

// Once, at the first draws of the last steps: a payment picked from
// Delete's own list, its date typed over with one no payment has, and Save,
// which deletes in Delete: the payment picked may not go while the date
// names another. (The walker's own typed-over task ends with Delete here,
// which only opens the list again.)
void typedOverDelete(WalkDescription& d)
{
    WalkDescription::Task t{QStringLiteral("answer yes; press cmdDELETE {click|alt}; pick 0; click MedDate; key SelectAll; "
                                           "type - @key(MedDate); press CmdSave {click|alt}"),
                            {}, true};
    t.once = true;
    d.tasks << t;
}

WalkDescription advancePayment()
{
    WalkDescription d = payments("FrmAdvancePayment", "Adv_Trn", "At_Refno", "At_Date", "Adv_Sub", "As_Refno", "MsfAdv",
                                 "As_P_Refno", "At_", "As_");
    // The year as its box shows it, stored on each line.
    d.fields << ShownColumn{QStringLiteral("TxtYear"), QStringLiteral("(SELECT MIN(As_Year) FROM Adv_Sub WHERE As_Refno = At_Refno)")};
    d.defaulted[QStringLiteral("Adv_Sub")] << QStringLiteral("As_OthLon=0");
    // A line carries its entry's date, month and the date's month number;
    // its employee's number, site and basic pay as the employee list gives
    // them.
    d.rules << FigureRule{QStringLiteral("a line carries its entry's date"),
                          QStringLiteral("SELECT As_Refno, As_P_Refno FROM Adv_Sub JOIN Adv_Trn ON At_Refno = As_Refno WHERE "
                                         "As_Date <> At_Date"),
                          {QStringLiteral("Adv_Sub.As_Date")}}
            << FigureRule{QStringLiteral("a line carries its employee's number, site and basic pay"),
                QStringLiteral("SELECT As_Refno, As_P_Refno, As_Code FROM Adv_Sub WHERE NOT EXISTS (SELECT 1 FROM Emp_Mst LEFT JOIN "
                               "Emp_Site ON Et_Code = Emp_SitCode WHERE Emp_Refno = As_EmpCode AND Emp_Name = As_Code AND "
                               "Emp_Basic = As_EmpSal AND COALESCE(TRIM(Et_Name), '') = COALESCE(As_Site, ''))"),
                {QStringLiteral("Adv_Sub.As_EmpCode"), QStringLiteral("Adv_Sub.As_Site"), QStringLiteral("Adv_Sub.As_EmpSal")}};
    d.figures = {{QStringLiteral("Adv_Sub"), QStringLiteral("As_SalAdv"), AmountPlaces}};
    // Another workstation's advance to ARUN the window would refuse: of
    // nothing, below zero, past the paisa, above the books' limit.
    for (const char* amount : {"0.00", "-100", "100.001", "900000000000000"})
        d.limits << WalkDescription::EngineLimit{QStringLiteral("an advance of %1").arg(QLatin1String(amount)), [amount](Connection&) {
            AdvanceLine l;
            l.code = QStringLiteral("ARUN");
            l.empCode = 1;
            l.site = QStringLiteral("MYSORE");
            l.crDr = QStringLiteral("D");
            l.acCd = QStringLiteral("1");
            l.salAdv = *Decimal::parse(QString::fromLatin1(amount));
            Advance().SaveEntry(0, QDate(2026, 6, 15), QStringLiteral("June"), QStringLiteral("2026"), {l});
            return QString();
        }};
    d.lineFields = {{d.grid, QStringLiteral("As_Code"), Shown::Text, 1},
                    {d.grid, QStringLiteral("(SELECT MIN(Dm_Name) FROM Desc_Mst WHERE CAST(Dm_Code AS VARCHAR(20)) = TRIM(As_AcCd))"),
                     Shown::Text, 2},
                    {d.grid, QStringLiteral("AS_CrDr"), Shown::Text, 3},
                    {d.grid, QStringLiteral("As_SalAdv"), Shown::Amount, 4},
                    {d.grid, QStringLiteral("As_Remark"), Shown::Text, 5},
                    {d.grid, QStringLiteral("As_OpSal"), Shown::Amount, 10}};
    // The salary balance an entry opened shows is the employee's now, not
    // the one its line was stored with.
    d.openedAfresh = {d.grid + QStringLiteral("[10]")};
    // ARUN paid 500.00 in cash on 15/06/2026; then that entry opened.
    d.seedSteps = QStringLiteral("press CmdAdd click; type MedDate 15062026; key Enter; key Enter; pick 0; pick 0; "
                                 "key Right; type - 500; key Enter; press CmdSave click; press CmdModify click; pick 0");
    d.weights = {{QStringLiteral("pick"), 3}, {QStringLiteral("CmdModify"), 2}, {QStringLiteral("MsfAdv"), 3}};
    // An entry of one to four advances, each an employee picked, the ledger
    // it was paid from picked and the amount, now and then a remark; a
    // stored entry opened and an amount or remark changed.
    clerksTasks(d, "cmdDELETE",
                {{QStringLiteral("press CmdAdd {click|alt}; type MedDate {15062026|20062026|25062026}; key Enter; @lines; "
                                 "press CmdSave {click|click|alt}"),
                  QStringLiteral("click MsfAdv[@row,1]; key Enter; pick {0|1|2}; pick {0|1}; click MsfAdv[@row,4]; "
                                 "rush {500|250|1200.50}{|; rush FESTIVAL}")},
                 {twice(QStringLiteral("press CmdModify {click|alt}; pick {0|1|2}; {click MsfAdv[0,4]; type - {750|300}; "
                                 "key Enter|click MsfAdv[0,5]; rush MEDICAL}; press CmdSave {click|alt}"))}},
                true, false);
    // A change is short beside a new entry of up to four lines: drawn once
    // more, a walk of the suite's size finishes its floor at every seed.
    d.tasks << d.tasks.at(1);
    // In the last steps: a stored entry opened, one of its columns changed
    // on another workstation, an amount or remark typed or none, and saved.
    const WalkDescription::Task elsewhere{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1|2}; elsewhere change @n; "
                                                         "{click MsfAdv[0,4]; type - {750|300}; key Enter; |click MsfAdv[0,5]; "
                                                         "rush MEDICAL; |}press CmdSave {click|alt}"),
                                          {}, true};
    d.tasks << elsewhere << elsewhere;
    // Once, at the start: the stored entry opened and its line's cash or
    // bank picked again from its column (the other one); and a new entry
    // whose line's side is typed and whose month and year (those it is set
    // off against) are typed over after the date's Enter, an advance against
    // one month's pay paid in another, with no F1 between (a function key
    // takes the date first). The other tasks leave these as proposed.
    WalkDescription::Task rest{QStringLiteral("press CmdAdd {click|alt}; type MedDate {20062026|25062026}; key Enter; key Enter; "
                                              "pick {0|1|2}; pick 0; type MsfAdv[0,3] C; click MsfAdv[0,4]; rush {400|650.50}; "
                                              "type TxtMonth {May|July}; type TxtYear {2025|2027}; press CmdSave {click|alt}")};
    WalkDescription::Task paidFrom{QStringLiteral("answer yes; press CmdModify click; pick 0; click MsfAdv[0,2]; key F1; "
                                                  "pick 1; press CmdSave alt")};
    // And a stored entry opened and its date, month and year typed over.
    WalkDescription::Task redated{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1}; type MedDate {18062026|22062026}; "
                                                 "key Enter; type TxtMonth {May|July}; type TxtYear {2026|2025}; "
                                                 "press CmdSave {click|alt}")};
    rest.once = paidFrom.once = redated.once = true;
    d.tasks << paidFrom << rest << redated;
    typedOverDelete(d);
    withEmployeeGone(d, Coded::Employee, QStringLiteral("Adv_Sub.As_EmpCode"),
                     QStringLiteral("answer yes; press CmdAdd click; type MedDate 24062026; key Enter; click MsfAdv[0,1]; "
                                    "key Enter; pick 3; pick 0; click MsfAdv[0,4]; rush 500; elsewhere drop 0; "
                                    "press CmdSave {click|alt}"));
    return d;
}

WalkDescription salaryPayment()
{
    WalkDescription d = payments("FrmSalaryPayment", "Sal_Trn", "St_Refno", "St_Date", "Sal_Sub", "Ss_Refno", "MsfSalPay",
                                 "Ss_P_Refno", "St_", "Ss_");
    d.fields << ShownColumn{QStringLiteral("TxtYear"), QStringLiteral("St_Year")};
    // Every line is paid.
    d.defaulted[QStringLiteral("Sal_Sub")] << QStringLiteral("Ss_Status=PAID");
    // A line pays what its amount shows; it carries its payment's month and
    // the date's month number; it is one of the pay records of its
    // employee (of the run it was picked from, at its site) and of the
    // employee's category; its net payable is that record's payable less
    // the employee's advances of the payment's month.
    const QString payable =
        QStringLiteral("(SELECT COALESCE(Ps_Basic, 0) + COALESCE(Ps_Da, 0) + COALESCE(Ps_Leave, 0) - COALESCE(Ps_LpLeave, 0) - "
                       "COALESCE(Ps_OthDed, 0) - 10000 * COALESCE(Ps_Pf_Emp, 0) - 10000 * COALESCE(Ps_Esi_Emp, 0) FROM Pay_Sub WHERE "
                       "Ps_EmpCode = Ss_EmpCode AND (Ps_Refno = Ss_PayRun OR (COALESCE(Ss_PayRun, 0) = 0 AND Ps_Month = St_Month AND "
                       "Ps_Year = St_Year)) ORDER BY Ps_Refno DESC, Ps_P_Refno DESC LIMIT 1)");
    d.rules << FigureRule{QStringLiteral("a line pays its amount"),
                          QStringLiteral("SELECT Ss_Refno, Ss_P_Refno FROM Sal_Sub WHERE Ss_NetSal <> Ss_GivenSal"),
                          {QStringLiteral("Sal_Sub.Ss_NetSal")}}
            << FigureRule{QStringLiteral("a line is a pay record of its employee, of the employee's category"),
                QStringLiteral("SELECT Ss_Refno, Ss_P_Refno, Ss_Code FROM Sal_Sub WHERE NOT EXISTS (SELECT 1 FROM Pay_Sub WHERE "
                               "Ps_EmpCode = Ss_EmpCode AND Ps_Code = Ss_Code AND COALESCE(TRIM(Ps_Site), '') = "
                               "COALESCE(Ss_Site, '') AND (COALESCE(Ss_PayRun, 0) = 0 OR Ps_Refno = Ss_PayRun)) OR "
                               "COALESCE(Ss_CatCode, 0) <> COALESCE((SELECT Emp_CtgCode FROM Emp_Mst WHERE Emp_Refno = Ss_EmpCode), 0)"),
                {QStringLiteral("Sal_Sub.Ss_EmpCode"), QStringLiteral("Sal_Sub.Ss_Site"), QStringLiteral("Sal_Sub.Ss_PayRun"),
                 QStringLiteral("Sal_Sub.Ss_CatCode")}}
            << FigureRule{QStringLiteral("a line's net payable is its pay record's payable less the month's advances"),
                QStringLiteral("SELECT Ss_Refno, Ss_P_Refno, Ss_TotSal FROM Sal_Sub JOIN Sal_Trn ON St_Refno = Ss_Refno WHERE Ss_TotSal <> "
                               "%1 - COALESCE((SELECT SUM(As_SalAdv) FROM Adv_Sub WHERE As_EmpCode = Ss_EmpCode AND As_Month = "
                               "St_Month AND As_Year = St_Year), 0)").arg(payable),
                {QStringLiteral("Sal_Sub.Ss_TotSal")}}
            // The run a line was paid from is one of its payment's month
            // and year (the list the line is picked from offers that
            // month's records alone, and a month typed over takes the
            // employee's run of the new month).
            << FigureRule{QStringLiteral("a line's pay run is of its payment's month and year"),
                QStringLiteral("SELECT Ss_Refno, Ss_P_Refno, Ss_PayRun, St_Month, St_Year FROM Sal_Sub JOIN Sal_Trn ON St_Refno = "
                               "Ss_Refno WHERE COALESCE(Ss_PayRun, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM Pay_Sub WHERE Ps_Refno = "
                               "Ss_PayRun AND Ps_EmpCode = Ss_EmpCode AND Ps_Month = St_Month AND Ps_Year = St_Year)"),
                {QStringLiteral("Sal_Sub.Ss_PayRun")}}
            // Each line's year cell follows the payment's Year box, as its
            // month follows the Month box: another workstation's line of
            // another year (a year "202Z" beside a payment of 2026, walked
            // at 920002) is no payment the window stores, nor one it shows.
            << FigureRule{QStringLiteral("a line carries its payment's year"),
                QStringLiteral("SELECT Ss_Refno, Ss_P_Refno, Ss_Year, St_Year FROM Sal_Sub JOIN Sal_Trn ON St_Refno = Ss_Refno "
                               "WHERE COALESCE(TRIM(Ss_Year), '') <> COALESCE(TRIM(St_Year), '')"),
                {QStringLiteral("Sal_Sub.Ss_Year")}};
    d.figures = {{QStringLiteral("Sal_Sub"), QStringLiteral("Ss_NetSal"), AmountPlaces}};
    d.lineFields = {{d.grid, QStringLiteral("Ss_Code"), Shown::Text, 1},
                    {d.grid, QStringLiteral("Ss_Year"), Shown::Text, 3},
                    {d.grid, QStringLiteral("Ss_SrDate"), Shown::Date, 4},
                    {d.grid, QStringLiteral("SS_AcCd"), Shown::Text, 5},
                    {d.grid, QStringLiteral("Ss_GivenSal"), Shown::Amount, 6}};
    // A payment changed moves the balance before of the employee's later
    // payments' lines (the audit checks the balances).
    // So does the employee's balance and its side.
    d.carried = {{QStringLiteral("Sal_Sub"), {QStringLiteral("Ss_OpSal")}},
                 {QStringLiteral("Emp_Mst"), {QStringLiteral("Emp_OpSal"), QStringLiteral("Emp_CrDr")}}};
    d.writes.insert(QStringLiteral("Emp_Mst"), QStringLiteral("Emp_Refno"));
    // ARUN's June pay, proposed and taken as it stands; then that payment opened.
    d.seedSteps = QStringLiteral("type MedDate 30062026; key Enter; key Enter; key Enter; pick 0; key Enter; key Enter; "
                                 "key Enter; key Enter; key Enter; key Enter; press CmdSave click; press CmdModify click; "
                                 "pick 0");
    // A payment is finished by a pick from the pay records and Save: the
    // clerk picks, adds and saves more than the usual mix, and answers the
    // delete question more, No as often as Yes.
    d.weights = {{QStringLiteral("press"), 2},  {QStringLiteral("pick"), 4},    {QStringLiteral("CmdModify"), 2},
                 {QStringLiteral("CmdAdd"), 3}, {QStringLiteral("CmdSave"), 3}, {QStringLiteral("answer"), 2}};
    // Another workstation's payment of ARUN's June pay with a line the
    // window would refuse: its net payable is the pay record's (the line
    // takes it from the record picked, and the cell takes no typing), its
    // amount to the paisa and not below zero.
    const auto june = [](void (*change)(SalaryLine&)) {
        return [change](Connection&) {
            SalaryLine l;
            l.code = QStringLiteral("ARUN");
            l.year = QStringLiteral("2026");
            l.srDate = QDate(2026, 6, 30);
            l.acCd = QStringLiteral("CASH IN HAND");
            l.empCode = l.catCode = 1;
            l.site = QStringLiteral("MYSORE");
            l.paid = l.totSal = Decimal(9000);
            change(l);
            return Salary().SavePayment(0, QDate(2026, 6, 30), QStringLiteral("2026"), QStringLiteral("June"), {l})
                       ? QString()
                       : QStringLiteral("no employee");
        };
    };
    d.limits = {{QStringLiteral("a salary line whose net payable is not its pay record's"),
                 june([](SalaryLine& l) { l.totSal = Decimal(8000); })},
                {QStringLiteral("a salary line paying below zero"), june([](SalaryLine& l) { l.paid = Decimal(-100); })},
                {QStringLiteral("a salary line paying a tenth of a paisa"),
                 june([](SalaryLine& l) { l.paid = Decimal::parse(QStringLiteral("100.001")).value(); })},
                {QStringLiteral("a salary line of June paid from May's pay run"), june([](SalaryLine& l) { l.payRun = 2; })}};
    // June's pay of the other two employees, so a payment can have lines of three.
    d.seedSql << QStringLiteral("INSERT INTO Pay_Sub (Ps_Refno, Ps_P_Refno, Ps_Site, Ps_Year, Ps_Month, Ps_Code, Ps_EmpCode, "
                                "Ps_Basic, Ps_Gross, Ps_NetDed, Ps_NetSal, Ps_Date, Ps_PFlag, Ps_MonthNo, Ps_Salary) VALUES "
                                "(1, 2, 'MYSORE', '2026', 'June', 'BHASKAR', 2, 6000000, 15000000, 0, 15000000, '2026-06-30', "
                                "'N', 6, 15000000), (1, 3, 'MYSORE', '2026', 'June', 'CHANDRA', 3, 35000000, 35000000, 0, "
                                "35000000, '2026-06-30', 'N', 6, 35000000)");
    // A payment of one to four lines, each a pay record picked (the line is
    // whole from the pick), its amount now and then typed; a stored payment
    // opened and an amount changed or a line added.
    clerksTasks(d, "cmdDELETE",
                {{QStringLiteral("press CmdAdd {click|alt}; type MedDate {30062026|15062026}; key Enter; key Enter; @lines; "
                                 "press CmdSave {click|click|alt}"),
                  QStringLiteral("click MsfSalPay[@row,1]; key Enter; pick {0|1|2}{|; click MsfSalPay[@row,6]; rush {1000|2500}}")},
                 {twice(QStringLiteral("press CmdModify {click|alt}; pick {0|1|2}; {click MsfSalPay[0,6]; rush {1000|500}|"
                                 "click MsfSalPay[{1|2},1]; key F1; pick {0|1|2}}; press CmdSave {click|alt}"))}},
                true);
    // ARUN's May pay, so a payment's month can be typed over to another
    // that has a pay record (a line is of its payment's month: one of
    // another is refused).
    d.seedSql << QStringLiteral("INSERT INTO Pay_Trn (Pt_RefNo, Pt_Site, Pt_Year, Pt_Month, Pt_Date, Pt_Type, Pt_PFlag) VALUES "
                                "(2, '', '2026', 'May', '2026-05-31', 'M', 'N')")
              << QStringLiteral("INSERT INTO Pay_Sub (Ps_Refno, Ps_P_Refno, Ps_Site, Ps_Year, Ps_Month, Ps_Code, Ps_EmpCode, "
                                "Ps_Basic, Ps_Gross, Ps_NetDed, Ps_NetSal, Ps_Date, Ps_PFlag, Ps_MonthNo, Ps_Salary) VALUES "
                                "(2, 1, 'MYSORE', '2026', 'May', 'ARUN', 1, 90000000, 90000000, 0, 90000000, '2026-05-31', 'N', "
                                "5, 90000000)");
    // Once, at the start: a new payment whose month and year are typed over
    // after the date's Enter (a month's pay paid in another), a pay record
    // of that month picked, and its line's year typed, which the other
    // tasks take as the date gives them.
    WalkDescription::Task rest{QStringLiteral("press CmdAdd {click|alt}; type MedDate 30062026; key Enter; type TxtMonth May; "
                                              "type TxtYear 2026; click MsfSalPay[0,1]; key Enter; pick 0; "
                                              "type MsfSalPay[0,3] {2025|2027}; press CmdSave {click|alt}")};
    // And a stored payment opened, its date, month and year typed over and
    // its line's employee picked again from that month's pay records, or
    // left to follow the month typed (its run the employee's of that month).
    WalkDescription::Task redated{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1}; type MedDate {29062026|28062026}; "
                                                 "key Enter; type TxtMonth May; type TxtYear 2026; {click MsfSalPay[0,1]; key F1; "
                                                 "pick 0; |}press CmdSave {click|alt}")};
    // And a new payment whose line's date is typed over and whose line is
    // paid through another cash or bank, picked from its column's list.
    WalkDescription::Task paidThrough{QStringLiteral("press CmdAdd {click|alt}; type MedDate 30062026; key Enter; key Enter; key Enter; "
                                                     "pick {0|1|2}; click MsfSalPay[0,4]; rush {28/06/2026|29/06/2026}; "
                                                     "click MsfSalPay[0,5]; key F1; pick {0|1}; press CmdSave {click|alt}")};
    rest.once = redated.once = paidThrough.once = true;
    d.tasks << rest << redated << paidThrough;
    typedOverDelete(d);
    return d;
}

// A posting of `code`'s kind, named by its source document's number.
QString postingOwner(const char* code)
{
    return QStringLiteral("CASE WHEN Trn_TrnType = '%1' THEN Trn_TrnNo END").arg(QLatin1String(code));
}
// The postings of `code`'s kind as a posting rule reads them.
QString postingsOf(const char* code)
{
    return QStringLiteral("SELECT Trn_TrnNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt FROM Trn_Mst WHERE trim(Trn_TrnType) = '%1'")
        .arg(QLatin1String(code));
}
const QStringList kPostingColumns{QStringLiteral("Trn_Mst.Trn_Date"), QStringLiteral("Trn_Mst.Trn_DCode"),
                                  QStringLiteral("Trn_Mst.Trn_CCode"), QStringLiteral("Trn_Mst.Trn_Amt"),
                                  QStringLiteral("Trn_Mst.Trn_TrnNo")};
QString postingNarrationOwner(const char* code)
{
    return QStringLiteral("(SELECT CASE WHEN Trn_TrnType = '%1' THEN Trn_TrnNo END FROM Trn_Mst WHERE Trn_RefNo = Trs_RefNo)")
        .arg(QLatin1String(code));
}
// The values a document's posting of kind `letter` takes besides its
// ledgers, amount, day and narration: no bill, voucher or cheque number,
// the books in use ("F"), branch 1, the last two narration lines empty.
// Its number is drawn and its user is the one logged in.
void postingsWritten(WalkDescription& d, const char* letter)
{
    d.defaulted[QStringLiteral("Trn_Mst")] << QStringLiteral("Trn_RefNo") << QStringLiteral("Trn_User")
                                         << QStringLiteral("Trn_BillNo=") << QStringLiteral("Trn_VchNo=")
                                         << QStringLiteral("Trn_Type=%1").arg(QLatin1String(letter))
                                         << QStringLiteral("Trn_Fs=F") << QStringLiteral("Trn_BrCd=1");
    d.defaulted[QStringLiteral("Trn_Sub")] << QStringLiteral("Trs_Narr3=") << QStringLiteral("Trs_Narr4=")
                                         << QStringLiteral("Trs_ChqNo=");
}
// A rule over each posting of kind `code` (Trn_Mst and its Trn_Sub row,
// joined to the document `join` names) that `broken` finds wrong.
FigureRule postingRule(const char* what, const char* code, const QString& join, const QString& broken, QStringList columns)
{
    return {QString::fromLatin1(what),
            QStringLiteral("SELECT Trn_RefNo, Trn_TrnNo FROM Trn_Mst JOIN Trn_Sub ON Trs_RefNo = Trn_RefNo %1 "
                           "WHERE Trn_TrnType = '%2' AND (%3)").arg(join, QLatin1String(code), broken),
            std::move(columns)};
}

WalkDescription paySlip()
{
    WalkDescription d = document("FrmPaySlip", "PaySlip_Trn", "TxtNo", "Pst_No", "Pst_RefNo");
    d.fields = {{QStringLiteral("TxtNo"), QStringLiteral("Pst_No"), Shown::Whole},
                {QStringLiteral("TxtSalType"), QStringLiteral("Pst_SalType")},
                {QStringLiteral("MedDate"), QStringLiteral("Pst_Date"), Shown::Date},
                {QStringLiteral("MedFromDate"), QStringLiteral("Pst_FromDate"), Shown::Date},
                {QStringLiteral("MedToDate"), QStringLiteral("Pst_ToDate"), Shown::Date}};
    d.writes = {{QStringLiteral("PaySlip_Trn"), QStringLiteral("Pst_RefNo")},
                {QStringLiteral("PaySlip_Sub"), QStringLiteral("Pss_RefNo")},
                {QStringLiteral("Trn_Mst"), postingOwner("SLPB")},
                {QStringLiteral("Trn_Sub"), postingNarrationOwner("SLPB")}};
    d.fields << ShownColumn{QStringLiteral("TxtTotAmt"), QStringLiteral("Pst_TotAmt"), Shown::Amount};
    // Each employee's line posts the pay from wages to the employee's
    // ledger, on the run's last day.
    d.postings = {{QStringLiteral("each employee's line is posted as salary payable, wages to the employee's ledger"),
                   QStringLiteral("SELECT Pss_RefNo, (SELECT Pst_ToDate FROM PaySlip_Trn WHERE Pst_RefNo = Pss_RefNo), "
                                  "'47000001', Pss_EmpAccCode, Pss_TotAmt FROM PaySlip_Sub"),
                   postingsOf("SLPB"), kPostingColumns}};
    // A run's lines are its period's pay: a monthly run's, each active
    // monthly employee's basic less the leave and plus the attendance of
    // the period; a daily or weekly run's, each employee's attendance of
    // the period at each site; none of nothing, and one of each.
    const QString period = QStringLiteral("BETWEEN Pst_FromDate AND Pst_ToDate");
    const QString due =
        QStringLiteral("SELECT Pst_RefNo AS r, Emp_AccCode AS e, 0 AS s, Emp_Basic - COALESCE((SELECT SUM(Lvs_Amt) FROM Leave_Sub "
                       "WHERE Lvs_EmpAccCode = Emp_AccCode AND Lvs_Date %1), 0) + COALESCE((SELECT SUM(Ats_Amt) FROM Attn_Sub "
                       "WHERE Ats_EmpAccCode = Emp_AccCode AND Ats_Date %1), 0) AS a FROM PaySlip_Trn, Emp_Mst WHERE "
                       "UPPER(TRIM(Pst_SalType)) = 'M' AND Emp_SalType = 'M' AND Emp_Active = 'A' "
                       "UNION ALL SELECT Pst_RefNo, Ats_EmpAccCode, COALESCE(Ats_Site, 0), SUM(Ats_Amt) FROM PaySlip_Trn "
                       "JOIN Attn_Sub ON Ats_Date %1 WHERE UPPER(TRIM(Pst_SalType)) <> 'M' "
                       "GROUP BY Pst_RefNo, Ats_EmpAccCode, COALESCE(Ats_Site, 0)").arg(period);
    const QString lines = QStringLiteral("SELECT Pss_RefNo, Pss_EmpAccCode, Pss_Site, Pss_TotAmt FROM PaySlip_Sub");
    d.rules = {{QStringLiteral("a run's lines are its period's pay, one for each employee and site that earned any"),
                QStringLiteral("SELECT * FROM (SELECT r, e, s, a FROM (%1) due WHERE a <> 0 EXCEPT %2) missing UNION ALL "
                               "SELECT * FROM (%2 EXCEPT SELECT r, e, s, a FROM (%1) due WHERE a <> 0) extra UNION ALL "
                               "SELECT Pss_RefNo, Pss_EmpAccCode, Pss_Site, COUNT(*) FROM PaySlip_Sub "
                               "GROUP BY Pss_RefNo, Pss_EmpAccCode, Pss_Site HAVING COUNT(*) > 1").arg(due, lines),
                {QStringLiteral("PaySlip_Sub.Pss_EmpAccCode"), QStringLiteral("PaySlip_Sub.Pss_Site"),
                 QStringLiteral("PaySlip_Sub.Pss_TotAmt")}},
               {QStringLiteral("a line carries its run's salary type"),
                QStringLiteral("SELECT Pss_RefNo, Pss_EmpAccCode FROM PaySlip_Sub JOIN PaySlip_Trn ON Pst_RefNo = Pss_RefNo "
                               "WHERE Pss_SalType <> TRIM(Pst_SalType)"),
                {QStringLiteral("PaySlip_Sub.Pss_SalType")}},
               // The first narration line names the period and the slip's
               // number; the second, a monthly line's leave deducted or a
               // daily or weekly line's days at its site.
               postingRule("each posting names its run's period and number, and its line's leave or days at its site", "SLPB",
                           QStringLiteral("JOIN PaySlip_Trn ON Pst_RefNo = Trn_TrnNo"),
                           QStringLiteral("Trs_Narr1 <> '(' || %1 || '-' || %2 || '-' || %3 || ' To ' || %4 || '-' || %5 || '-' || %6 "
                                          "|| ')  -  P.Slip.No:' || CAST(Pst_No AS VARCHAR(10)) OR "
                                          "NOT EXISTS (SELECT 1 FROM PaySlip_Sub WHERE Pss_RefNo = Pst_RefNo AND "
                                          "Pss_EmpAccCode = Trn_CCode AND Pss_Site = Trn_Site) OR "
                                          "(UPPER(TRIM(Pst_SalType)) = 'M' AND Trn_Site <> 0) OR CASE WHEN "
                                          "UPPER(TRIM(Pst_SalType)) = 'M' THEN CASE WHEN COALESCE((SELECT SUM(Lvs_Amt) FROM Leave_Sub WHERE "
                                          "Lvs_EmpAccCode = Trn_CCode AND Lvs_Date %7), 0) > 0 THEN Trs_Narr2 NOT LIKE "
                                          "'Leaves - % Deduct Rs.%' ELSE Trs_Narr2 <> '' END WHEN COALESCE((SELECT "
                                          "SUM(Ats_Attendance) FROM Attn_Sub WHERE Ats_EmpAccCode = Trn_CCode AND "
                                          "COALESCE(Ats_Site, 0) = Trn_Site AND Ats_Date %7), 0) > 0 THEN Trs_Narr2 NOT LIKE "
                                          "'% - Duty at' || COALESCE((SELECT ' ' || TRIM(St_Name) FROM Site_Mst WHERE St_Refno = "
                                          "Trn_Site), '') ELSE Trs_Narr2 <> '' END")
                               .arg(datePart(QStringLiteral("Pst_FromDate"), "dd"), datePart(QStringLiteral("Pst_FromDate"), "MM"),
                                    datePart(QStringLiteral("Pst_FromDate"), "yy"), datePart(QStringLiteral("Pst_ToDate"), "dd"),
                                    datePart(QStringLiteral("Pst_ToDate"), "MM"), datePart(QStringLiteral("Pst_ToDate"), "yy"), period),
                           {QStringLiteral("Trn_Mst.Trn_Site"), QStringLiteral("Trn_Sub.Trs_Narr1"), QStringLiteral("Trn_Sub.Trs_Narr2")})};
    // A line's basic, attendance and serial are none of the run's own.
    d.defaulted = {{QStringLiteral("PaySlip_Trn"), {QStringLiteral("Pst_Branch=1"), QStringLiteral("Pst_Site=0")}},
                   {QStringLiteral("PaySlip_Sub"), {QStringLiteral("Pss_Basic=0"), QStringLiteral("Pss_Branch=1"),
                                                    QStringLiteral("Pss_SlNo=1"), QStringLiteral("Pss_TotAttn=0")}}};
    postingsWritten(d, "Y");
    d.figures = {{QStringLiteral("PaySlip_Trn"), QStringLiteral("Pst_TotAmt"), AmountPlaces},
                 {QStringLiteral("PaySlip_Sub"), QStringLiteral("Pss_TotAmt"), AmountPlaces}};
    d.seedSql = kPayroll;
    // The monthly runs of May and June, so Modify and Delete have more than
    // one run to take.
    d.seedSteps = QStringLiteral("press CmdAdd click; type TxtSalType M; key Enter; type MedDate 31052026; key Enter; "
                                 "type MedFromDate 01052026; key Enter; type MedToDate 31052026; key Enter; press CmdSave click; "
                                 "press CmdAdd click; type TxtSalType M; key Enter; type MedDate 30062026; key Enter; "
                                 "type MedFromDate 01062026; key Enter; type MedToDate 30062026; key Enter; press CmdSave click");
    // The clerk takes the buttons and the list more than the usual mix,
    // types the salary type and the from-date more (a run is finished only
    // by a type, a period that follows the last run and Save in a row) and
    // answers the delete question more, No as often as Yes.
    d.weights = {{QStringLiteral("press"), 2},   {QStringLiteral("pick"), 3},        {QStringLiteral("CmdModify"), 3},
                 {QStringLiteral("CmdSave"), 3}, {QStringLiteral("CmdAdd"), 2},      {QStringLiteral("MedFromDate"), 4},
                 {QStringLiteral("TxtSalType"), 4}, {QStringLiteral("answer"), 2}};
    // The salary types, and the bounds of the month after the last run and
    // of the day that holds daily attendance.
    d.texts = {QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("01072026"), QStringLiteral("31072026"),
               QStringLiteral("15062026")};
    // A run of the next month (as Enter on the type proposes it; now and
    // then a week or a day, which need attendance in the period), its total
    // now and then typed; a stored run opened, its total or entry date
    // changed, run again.
    const QString run = QStringLiteral("press CmdAdd {click|alt}; type TxtSalType %1; key Enter; {|type TxtTotAmt {1500|2250.50}; }"
                                       "press CmdSave {click|click|alt}");
    clerksTasks(d, "CmdDelete",
                {{run.arg(QLatin1String("M"))}, {run.arg(QLatin1String("M"))}, {run.arg(QLatin1String("{W|D}"))},
                 {twice(QStringLiteral("press CmdModify {click|alt}; pick {0|1|2}; {type TxtTotAmt {1800|900}|"
                                 "type MedDate {30062026|01072026}}; press CmdSave {click|alt}"))}},
                false);
    // A period is paid once: another workstation runs the monthly pay of
    // the period the clerk's type proposed (its lines and postings worked
    // out as the program works them, so stored by the program's own run).
    WalkDescription::UniqueKey paidOnce{
        QStringLiteral("a run of the type and period"), {},
        QStringLiteral("SELECT Pst_RefNo FROM PaySlip_Trn WHERE UPPER(TRIM(Pst_SalType)) = UPPER(CAST({TxtSalType} AS VARCHAR(5))) "
                       "AND Pst_FromDate = {MedFromDate} AND Pst_ToDate = {MedToDate}"),
        QStringLiteral("answer yes; press CmdAdd {click|alt}; type TxtSalType M; key Enter; elsewhere take; "
                       "press CmdSave {click|alt}")};
    paidOnce.storeBy = [](Connection& c, const QVariantList& shown) {
        PaySlipTrn run(&c);
        run.PstSalType = shown.value(0).toString().trimmed().toUpper();
        run.PstFromDate = shown.value(1).toDate();
        run.PstDate = run.PstToDate = shown.value(2).toDate();
        run.PstBranch = 1;
        run.SaveRun(true);
    };
    d.unique = {paidOnce};
    // Once, at the start: a stored run opened and moved to a month of its
    // own, run again for it.
    WalkDescription::Task moved{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1}; {type MedFromDate 01082026; "
                                               "key Enter; type MedToDate 31082026|type MedFromDate 01092026; key Enter; "
                                               "type MedToDate 30092026}; key Enter; press CmdSave {click|alt}")};
    moved.once = true;
    // And a stored monthly run opened and run again as the daily pay of the
    // day that holds daily attendance: a run's type, saved on a change.
    WalkDescription::Task daily{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1}; type TxtSalType D; "
                                               "type MedFromDate 15062026; key Enter; type MedToDate 15062026; key Enter; "
                                               "press CmdSave {click|alt}")};
    daily.once = true;
    d.tasks << moved << daily;
    return d;
}

WalkDescription quotation()
{
    WalkDescription d = document("FrmQtn", "Qtn_Trn", "TxtNo", "Qt_No", "Qt_RefNo");
    // The number shown is a proposal: the stored number is always the
    // quotation's reference number, so the box is its key and no field.
    d.fields = {{QStringLiteral("TxtAccCode"), QStringLiteral("(SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = Qt_AccCode)")},
                {QStringLiteral("MedDate"), QStringLiteral("Qt_Date"), Shown::Date},
                {QStringLiteral("TxtTypeOfWork"), QStringLiteral("Qt_TypeOfWork")},
                {QStringLiteral("TxtSite"), QStringLiteral("(SELECT St_Name FROM Site_Mst WHERE St_Refno = Qt_Site)")},
                {QStringLiteral("TxtAmt"), QStringLiteral("Qt_Amt"), Shown::Amount},
                {QStringLiteral("TxtNarr"), QStringLiteral("Qt_Narr")}};
    // The party's name is stored as its box shows it.
    d.fields << ShownColumn{QStringLiteral("TxtAccCode"), QStringLiteral("Qt_AccName")};
    d.keyProposed = true;
    // The number stored is the reference number drawn.
    d.defaulted = {{QStringLiteral("Qtn_Trn"), {QStringLiteral("Qt_No"), QStringLiteral("Qt_Branch=1")}}};
    postingsWritten(d, "Q");
    d.rules = {postingRule("the posting names the quotation's number and day, at its site", "QTPB",
                           QStringLiteral("JOIN Qtn_Trn ON Qt_RefNo = Trn_TrnNo"),
                           QStringLiteral("Trn_Site <> Qt_Site OR Trs_Narr1 <> 'Qtn No - ' || Qt_No || ' - ' || %1 || '-' || %2 "
                                          "|| '/' || %3 OR Trs_Narr2 <> ''")
                               .arg(datePart(QStringLiteral("Qt_Date"), "dd"), datePart(QStringLiteral("Qt_Date"), "MM"),
                                    datePart(QStringLiteral("Qt_Date"), "yyyy")),
                           {QStringLiteral("Trn_Mst.Trn_Site"), QStringLiteral("Trn_Sub.Trs_Narr1"), QStringLiteral("Trn_Sub.Trs_Narr2")})};
    d.writes = {{QStringLiteral("Qtn_Trn"), QStringLiteral("Qt_RefNo")},
                {QStringLiteral("Trn_Mst"), postingOwner("QTPB")},
                {QStringLiteral("Trn_Sub"), postingNarrationOwner("QTPB")}};
    // A quotation of an amount posts it from wages to its party, on its day.
    d.postings = {{QStringLiteral("a quotation's amount is posted from wages to its party's ledger, on its day"),
                   QStringLiteral("SELECT Qt_RefNo, Qt_Date, '47000001', Qt_AccCode, Qt_Amt FROM Qtn_Trn WHERE Qt_Amt <> 0"),
                   postingsOf("QTPB"), kPostingColumns}};
    d.figures = {{QStringLiteral("Qtn_Trn"), QStringLiteral("Qt_Amt"), AmountPlaces}};
    d.seedSql = kPayroll;
    d.seedSteps = QStringLiteral("press CmdAdd click; type TxtNo Q1; click TxtAccCode; key F1; pick 0; type MedDate 15062026; "
                                 "type TxtTypeOfWork PLASTERING; click TxtSite; key F1; pick 0; type TxtAmt 25000; "
                                 "type TxtNarr FIRST FLOOR; press CmdSave click; press CmdModify click; pick 0");
    d.weights = {{QStringLiteral("pick"), 3}, {QStringLiteral("CmdModify"), 2}};
    // A new quotation: a party and a site picked from their lists, the day,
    // the work, an amount and a narration; a stored one opened and its
    // party, site, work, amount or narration changed.
    clerksTasks(d, "CmdDelete",
                {{QStringLiteral("press CmdAdd {click|alt}; click TxtAccCode; key F1; pick {0|1|2|3}; type MedDate {15062026|20062026}; "
                                 "type TxtTypeOfWork {PLASTERING|PAINTING|TILING}; click TxtSite; key F1; pick 0; "
                                 "type TxtAmt {25000|12500.50|800}; type TxtNarr {FIRST FLOOR|COMPOUND WALL}; press CmdSave {click|click|alt}")},
                 {twice(QStringLiteral("press CmdModify {click|alt}; pick {0|1|2}; {click TxtAccCode; key F1; pick {0|1|2|3}|"
                                 "click TxtSite; key F1; pick 0|type MedDate {16062026|01072026}|type TxtAmt {30000|450}|"
                                 "type TxtTypeOfWork {FLOORING|ROOFING}|type TxtNarr {GROUND FLOOR|EXTRA}}; press CmdSave {click|alt}"))}},
                false);
    // Once, at the start: a stored quotation opened and its day typed over,
    // which the change above reaches one draw in six.
    WalkDescription::Task redated{QStringLiteral("answer yes; press CmdModify {click|alt}; pick 0; type MedDate {17062026|02072026}; "
                                                 "press CmdSave {click|alt}")};
    redated.once = true;
    d.tasks << redated;
    // The party picked into a new quotation deleted, or moved to another
    // group, on another workstation before Save: refused, nothing stored on
    // the code no ledger has. Once each, in the last steps, of a party no
    // posting names (RAVI TRADERS, found by its name in the list).
    d.picked = {pickedLedger(QStringLiteral("TxtAccCode"), -1, QStringLiteral("-"),
                             {QStringLiteral("Qtn_Trn.Qt_AccCode"), QStringLiteral("Trn_Mst.Trn_DCode"), QStringLiteral("Trn_Mst.Trn_CCode")})};
    for (const char* how : {"drop", "move"}) {
        WalkDescription::Task gone{QStringLiteral("answer yes; press CmdAdd {click|alt}; click TxtAccCode; key F1; rush RAV; "
                                                  "type MedDate 15062026; type TxtTypeOfWork PAINTING; click TxtSite; key F1; pick 0; "
                                                  "type TxtAmt {2500|800}; elsewhere %1 0; press CmdSave {click|alt}")
                                       .arg(QLatin1String(how)),
                                   {}, true};
        gone.once = true;
        d.tasks << gone;
    }
    return d;
}

WalkDescription incomeTaxSlab()
{
    WalkDescription d = document("FrmIncomeTaxSlab", "Inc_Slab", "TxtIncSlab", "Inc_Slab", "Inc_Refno");
    d.fields = {{QStringLiteral("TxtIncSlab"), QStringLiteral("Inc_Slab")},
                {QStringLiteral("TxtLower"), QStringLiteral("Inc_Range1"), Shown::Amount},
                {QStringLiteral("TxtUpper"), QStringLiteral("Inc_Range2"), Shown::Amount},
                {QStringLiteral("TxtTax"), QStringLiteral("Inc_Tax"), Shown::Amount}};
    d.figures = {{QStringLiteral("Inc_Slab"), QStringLiteral("Inc_Range1"), AmountPlaces},
                 {QStringLiteral("Inc_Slab"), QStringLiteral("Inc_Range2"), AmountPlaces},
                 {QStringLiteral("Inc_Slab"), QStringLiteral("Inc_Tax"), AmountPlaces}};
    d.seedSql = kPayroll;
    d.seedSteps = QStringLiteral("press CmdAdd click; type TxtIncSlab SLAB 3; type TxtLower 500000; type TxtUpper 1000000; "
                                 "type TxtTax 20; press CmdSave click; press CmdEdit click; pick 0");
    d.unique = {uniqueName("a slab of the name", "Inc_Slab", "Inc_Refno", "Inc_Slab", "TxtIncSlab", "Inc_Range1, Inc_Range2, Inc_Tax",
                           "90000000000, 91000000000, 0")};
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        IncSlab slab;
        slab.IncSlabName = key.value(0).toString();
        slab.IncRange1 = Decimal(9000000);
        slab.IncRange2 = Decimal(9100000);
        slab.SaveIncSlab();
        return QString();
    };
    return d;
}

WalkDescription workingDays()
{
    WalkDescription d = writes("FrmWorkingDay", {});
    // The twelve months are one document, all shown.
    d.writes = {{QStringLiteral("WRK_DYS"), kWholeTable}};
    d.seedSql = kPayroll;
    d.seedSteps = QStringLiteral("type TxtJune 26; key Enter");
    // The clerk types one month's working days after another, each taken with Enter.
    d.tasks = {{QStringLiteral("{|press CmdEdit {click|alt}; }@lines"),
                QStringLiteral("type {TxtApril|TxtMay|TxtJune|TxtJuly|TxtAug|TxtSept|TxtOct|TxtNov|TxtDec|TxtJanu|TxtFeb|TxtMar} "
                               "{20|22|24|25|26|27}; key Enter")}};
    return d;
}

// The columns each window writes that no box, rule or stated value
// accounts for yet (docs/WALK.md, check 7): a month's working days are
// written for the month whose box was entered alone, while a box typed and
// not entered shows what is not stored, so no box is compared with its row.
const ProgramsOwn kProgramsOwn{
    {QStringLiteral("FrmWorkingDay"), {
        {QStringLiteral("wrk_dys"), {QStringLiteral("WRK_DAYS")}},
    }},
};

const bool registered = registerWalks(QStringLiteral("payroll"), withProgramsOwn({
    employee(),
    employeeGroup(),
    generalSetup(),
    attendance(),
    leave(),
    workingDays(),
    muster(),
    salaryPayment(),
    advancePayment(),
    paySlip(),
    quotation(),
    incomeTaxSlab(),
    showsOnly("FrmPayRegisterRpt", "the pay register"),
    showsOnly("FrmSiteJobRegisterRpt", "the site job register"),
    showsOnly("FrmAttendenceRpt", "the attendance register"),
    showsOnly("FrmOverTimeRpt", "the overtime register"),
    showsOnly("FrmIncomeTaxRpt", "the income-tax statement"),
    showsOnly("FrmPfChallanRpt", "the PF challan"),
    showsOnly("FrmBonusRegisterRpt", "the bonus register"),
    showsOnly("FrmEmpListRpt", "the list of employees"),
    showsOnly("FrmAdvanceRegisterReport", "the advance register"),
    showsOnly("FrmPfReport", "the PF register"),
    showsOnly("FrmPersonalLedRpt", "an employee's ledger"),
    showsOnly("FrmSalaryPaybleRpt", "the salary payable"),
    showsOnly("FrmSalaryAdvancePenRpt", "the advances pending"),
    showsOnly("FrmSalAdvRegRpt", "the salary advance register"),
}, kProgramsOwn));

}  // namespace
}  // namespace kovra::test
