// Every entry grid stores every line it shows, and nothing else: a line
// below an empty row is stored, numbered in the order shown; a row showing a
// figure without its head (employee, ledger, item) refuses the save, naming
// the row, and nothing is written; a save with no line at all is refused,
// however often it is pressed, and leaves no empty document behind.

#include "Database.h"
#include "Employee.h"
#include "HeldSeeds.h"
#include "FrmAdvancePayment.h"
#include "FrmAttendance.h"
#include "FrmCshEntryByPosting.h"
#include "FrmDailyInEntry.h"
#include "FrmIssue.h"
#include "FrmLeave.h"
#include "FrmSalaryPayment.h"
#include "GridRoutines.h"
#include "LoginState.h"
#include "Payment.h"
#include "ScreenDriver.h"

#include <QApplication>
#include <functional>

using namespace kovra;

namespace {

using Driver = test::ScreenDriver;

// The employees, ledgers and items the lines name: line n names the n-th.
const char* const kEmployees[] = {"ANIL", "BEENA"};
const char* const kLedgers[][2] = {{"13200001", "RAVI TRADERS"}, {"26300001", "MEENA AGENCIES"}};
const char* const kItems[] = {"SUGAR", "TEA"};

const QString kInvalidData = QStringLiteral("Cannot Save !.... Invalid Data...             ");

struct GridWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    const char* grid;
    // What comes before the lines: the head, the date, the site.
    std::function<void(Driver&, QTableWidget*)> start;
    // Line n on `row`, as the window's pick leaves it.
    std::function<void(Driver&, QTableWidget*, int row, int n)> line;
    // Something the clerk typed on `row` (below a line), with no head.
    std::function<void(Driver&, QTableWidget*, int row)> headless;
    const char* head;         // what a row without it lacks
    const char* stored;       // the stored lines, "number head", in order
    const char* documents;    // COUNT of the stored documents
    QString emptyRefusal;     // Save with no line
};

void PrintTo(const GridWindow& w, std::ostream* os) { *os << w.name; }

template <class W> std::function<std::unique_ptr<QWidget>()> make()
{
    return [] { return std::make_unique<W>(); };
}

void at(QTableWidget* grid, int row, int col)
{
    grid->setFocus();
    grid->setCurrentCell(row - 1, col);
}

void fill(QTableWidget* grid, int row, std::initializer_list<std::pair<int, QString>> cells)
{
    for (const auto& [col, text] : cells)
        SetFlexText(grid, row, col, text);
}

QString accCode(int n)
{
    return Cn().scalar(QStringLiteral("SELECT Emp_AccCode FROM Emp_Mst WHERE Emp_Name = ?"),
                       {QString::fromLatin1(kEmployees[n])})
        .toString();
}

QString empNo(int n)
{
    return Cn().scalar(QStringLiteral("SELECT Emp_Refno FROM Emp_Mst WHERE Emp_Name = ?"),
                       {QString::fromLatin1(kEmployees[n])})
        .toString();
}

QString employee(int n) { return QString::fromLatin1(kEmployees[n]); }

// The keys that type a figure into the grid's cell.
void typeAt(QTableWidget* grid, int row, int col, const char* figure)
{
    at(grid, row, col);
    QTest::keyClicks(grid, QString::fromLatin1(figure));
}

const GridWindow kWindows[] = {
    {"attendance", make<FrmAttendance>(), "MsfAtt", [](Driver&, QTableWidget*) {},
     [](Driver&, QTableWidget* g, int r, int n) {
         fill(g, r, {{1, employee(n)}, {2, "1"}, {6, "7500"}, {8, accCode(n)}, {10, "M"}, {11, "40"}});
     },
     [](Driver&, QTableWidget* g, int r) { typeAt(g, r, 2, "5"); }, "employee",
     "SELECT Ats_SlNo, Emp_Name FROM Attn_Sub JOIN Emp_Mst ON Emp_AccCode = Ats_EmpAccCode ORDER BY Ats_SlNo",
     "SELECT COUNT(*) FROM Attn_Trn", QStringLiteral("Nothing to save: the sheet has no employee")},
    {"leave", make<FrmLeave>(), "MsfLvt",
     [](Driver& s, QTableWidget*) {
         s.enter("TxtSite");
         s.pick(QStringLiteral("HARBOUR"));
     },
     [](Driver&, QTableWidget* g, int r, int n) {
         fill(g, r, {{1, employee(n)}, {2, "1"}, {4, "7500"}, {6, accCode(n)}, {8, "M"}});
     },
     [](Driver&, QTableWidget* g, int r) {
         // Enter on an empty days cell counts one day.
         at(g, r, 2);
         QTest::keyClick(g, Qt::Key_Return);
     },
     "employee",
     "SELECT Lvs_SlNo, Emp_Name FROM Leave_Sub JOIN Emp_Mst ON Emp_AccCode = Lvs_EmpAccCode ORDER BY Lvs_SlNo",
     "SELECT COUNT(*) FROM Leave_Trn", QStringLiteral("Nothing to save: the sheet has no employee")},
    {"muster roll", make<FrmDailyInEntry>(), "MsfDlyIn", [](Driver&, QTableWidget*) {},
     [](Driver&, QTableWidget* g, int r, int n) {
         fill(g, r, {{1, employee(n)}, {2, "09:00:00"}, {3, "17:00:00"}, {4, empNo(n)}, {6, "0"}});
     },
     [](Driver&, QTableWidget* g, int r) {
         // A line whose employee is deleted keeps what was picked with it.
         fill(g, r, {{1, employee(0)}, {2, "09:00:00"}, {3, "17:00:00"}, {4, empNo(0)}, {6, "0"}});
         at(g, r, 1);
         QTest::keyClick(g, Qt::Key_Delete);
     },
     "employee", "SELECT Is_Slno, Is_Code FROM IO_Sub ORDER BY Is_Slno", "SELECT COUNT(*) FROM IO_Trn",
     kInvalidData},
    {"salary payment", make<FrmSalaryPayment>(), "MsfSalPay",
     [](Driver& s, QTableWidget*) {
         s.enter("MedDate");
         s.enter("MedJourDate");
     },
     [](Driver& s, QTableWidget* g, int r, int n) {
         at(g, r, 1);
         QTest::keyClick(g, Qt::Key_Return);
         s.pick(employee(n));
     },
     [](Driver&, QTableWidget* g, int r) { typeAt(g, r, 6, "500"); }, "employee",
     "SELECT Ss_P_Refno, Ss_Code FROM Sal_Sub ORDER BY Ss_P_Refno", "SELECT COUNT(*) FROM Sal_Trn", kInvalidData},
    {"advance payment", make<FrmAdvancePayment>(), "MsfAdv", [](Driver& s, QTableWidget*) { s.enter("MedDate"); },
     [](Driver&, QTableWidget* g, int r, int n) {
         fill(g, r, {{1, employee(n)}, {2, "CASH"}, {3, "D"}, {4, "500.00"}, {7, "1"}, {8, empNo(n)}, {9, "9000"}});
     },
     [](Driver&, QTableWidget* g, int r) { typeAt(g, r, 4, "500"); }, "employee",
     "SELECT As_P_Refno, As_Code FROM Adv_Sub ORDER BY As_P_Refno", "SELECT COUNT(*) FROM Adv_Trn", kInvalidData},
    {"cash entry by posting", make<FrmCshEntryByPosting>(), "MsfCEBP",
     [](Driver& s, QTableWidget*) {
         s.key("TxtCashHeadTemp", Qt::Key_F1);
         s.pick(QStringLiteral("CASH IN HAND"));
         s.enter("MedDate");
     },
     [](Driver&, QTableWidget* g, int r, int n) {
         fill(g, r, {{1, QString::fromLatin1(kLedgers[n][1])}, {2, "0"}, {3, "60"}, {9, QString::fromLatin1(kLedgers[n][0])}});
     },
     [](Driver&, QTableWidget* g, int r) { typeAt(g, r, 3, "70"); }, "ledger",
     "SELECT Cp_Index, Ac_Name FROM CeBp_Trn JOIN Ac_Mst ON Ac_Code = Cp_DCode ORDER BY Cp_Index",
     "SELECT COUNT(*) FROM CeBp_Trn", QStringLiteral("Nothing to save: the entry has no ledger")},
    {"store issue note", make<FrmIssue>(), "MsfIssue", [](Driver& s, QTableWidget*) { s.enter("MedBillDate"); },
     [](Driver&, QTableWidget* g, int r, int n) {
         fill(g, r, {{1, QString::fromLatin1(kItems[n])}, {2, "25"}, {3, "2"}, {6, QString::number(n + 1)}});
     },
     [](Driver&, QTableWidget* g, int r) { typeAt(g, r, 3, "4"); }, "item",
     "SELECT Iss_Slno, Iss_Name FROM Iss_Sub ORDER BY Iss_Slno", "SELECT COUNT(*) FROM Iss_Trn", kInvalidData},
};

class GridLinesTest : public test::CompanyScreenTest, public ::testing::WithParamInterface<GridWindow> {
protected:
    void SetUp() override
    {
        test::CompanyScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        FinYearFrom = QDate(2026, 4, 1);
        FinYearTo = QDate(2027, 3, 31);
        DefEntryDate = QDate(2026, 6, 15);
        for (const char* name : kEmployees)
            test::employee(name);
        // June's pay run, one record for each.
        Payment p;
        p.PtMonth = p.PsMonth = QStringLiteral("June");
        p.PtYear = p.PsYear = QStringLiteral("2026");
        p.SavePayTrn();
        for (int n = 0; n < 2; ++n) {
            p.PsPRefNo = n + 1;
            p.PsCode = employee(n);
            p.PsEmpCode = empNo(n).toInt();
            p.PsBasic = Decimal(9000);
            p.SavePaySub();
        }
        Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'HARBOUR')");
        Cn().exec("INSERT INTO Desc_Mst (Dm_Code, Dm_Name) VALUES (1, 'CASH')");
        for (const auto& l : kLedgers)
            Cn().exec("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) VALUES (?, ?, ?, 0, 'D', 'F')",
                      {QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), QString::fromLatin1(l[1])});
        const std::pair<int, const char*> items[] = {{1, "SUGAR"}, {2, "TEA"}};
        for (const auto& [code, name] : items)
            Cn().exec("INSERT INTO Itm_Mst (Itm_Code, Itm_Name, Itm_Rate, Itm_CuStk) VALUES (?, ?, 250000, 0)",
                      {code, QString::fromLatin1(name)});
        form = GetParam().make();
        form->show();
        QApplication::setActiveWindow(form.get());
        screen = std::make_unique<Driver>(form.get());
        grid = screen->get<QTableWidget>(GetParam().grid);
        GetParam().start(*screen, grid);
        prompt().messages.clear();
    }
    void TearDown() override
    {
        FinYearFrom = FinYearTo = DefEntryDate = QDate();
        test::CompanyScreenTest::TearDown();
    }
    QStringList stored() const
    {
        QStringList out;
        QSqlQuery q = Cn().exec(QString::fromLatin1(GetParam().stored));
        while (q.next())
            out << q.value(0).toString() + u' ' + q.value(1).toString().trimmed();
        return out;
    }
    int documents() const { return Cn().scalar(QString::fromLatin1(GetParam().documents)).toInt(); }
    void save() { screen->click("CmdSave"); }
    QString lineName(int n) const
    {
        const QString head = QString::fromLatin1(GetParam().head);
        return head == u"ledger" ? QString::fromLatin1(kLedgers[n][1])
               : head == u"item" ? QString::fromLatin1(kItems[n])
                                 : employee(n);
    }

    QTableWidget* grid = nullptr;
};

// Row 2 left empty: the lines on rows 1 and 3 are both stored, as lines 1 and 2.
TEST_P(GridLinesTest, ALineBelowAnEmptyRowIsStored)
{
    const GridWindow& w = GetParam();
    w.line(*screen, grid, 1, 0);
    w.line(*screen, grid, 3, 1);
    prompt().messages.clear();
    save();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1 ") + lineName(0), QStringLiteral("2 ") + lineName(1)}))
        << w.name << ": " << prompt().texts().join(u"; ").toStdString();
}

// A figure typed on a row without its head is never left out unseen: Save
// names the row, and writes nothing.
TEST_P(GridLinesTest, AFigureOnARowWithoutItsHeadIsRefused)
{
    const GridWindow& w = GetParam();
    w.line(*screen, grid, 1, 0);
    w.headless(*screen, grid, 2);
    w.line(*screen, grid, 3, 1);
    prompt().messages.clear();
    save();
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Row 2 has no %1: choose its %1, or press Delete on it to remove the row")
                                       .arg(QString::fromLatin1(w.head)))
        << w.name;
    EXPECT_EQ(grid->currentRow() + 1, 2) << w.name << ": the cursor on the row named";
    EXPECT_EQ(documents(), 0) << w.name;
    EXPECT_TRUE(stored().isEmpty()) << w.name;
}

// A window opened and saved twice with nothing on it stores nothing.
TEST_P(GridLinesTest, ASaveWithNoLineIsRefused)
{
    const GridWindow& w = GetParam();
    save();
    save();
    EXPECT_EQ(prompt().texts(), (QStringList{w.emptyRefusal, w.emptyRefusal})) << w.name;
    EXPECT_EQ(documents(), 0) << w.name;
}

INSTANTIATE_TEST_SUITE_P(Every, GridLinesTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<GridWindow>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(u' ', u'_');
                             return name.toStdString();
                         });

}  // namespace
