// An employee's salary balance always equals its reckoning from the saved
// payments: the salary screen driven as a clerk drives it (keys, arrows or
// the mouse to reach Amount, Save clicked without Enter), with the test's own
// reckoning of every balance (the opening plus each saved line's amount paid
// less its net payable) checked after every save.

#include "FrmSalaryPayment.h"
#include "GridRoutines.h"
#include "Payment.h"
#include "PayrollFixture.h"
#include "Salary.h"
#include "ScreenDriver.h"
#include "Statements.h"
#include "TextReport.h"
#include "Advance.h"
#include "GoldenFile.h"

#include <QApplication>
#include <QRandomGenerator>

#include <functional>
#include <map>
#include <set>

using namespace kovra;

namespace {

using S = FrmSalaryPayment;
constexpr qint64 R = Decimal::One;

enum class Reach { Keys, Arrows, Mouse };
const char* reachName(Reach r) { return r == Reach::Keys ? "keys" : r == Reach::Arrows ? "arrows" : "mouse"; }

class SalaryBalanceTest : public test::PayrollTest {
protected:
    struct Line {
        int emp;
        Decimal paid;
    };
    struct Month {
        const char* date;  // as typed into the Date box
        const char* name;
    };
    const Month December{"31122024", "December"}, January{"31012025", "January"};

    void SetUp() override
    {
        PayrollTest::SetUp();
        if (IsSkipped())
            return;
        anil = empNo(addEmployee("ANIL", "D", Decimal(1000)));
        beena = empNo(addEmployee("BEENA"));
        names = {{anil, "ANIL"}, {beena, "BEENA"}};
        // Pay records: ANIL 10,000 in December and January, BEENA 8,000 and 7,000.
        payRun(December.name, "2024", {{anil, 10000}, {beena, 8000}});
        payRun(January.name, "2025", {{anil, 10000}, {beena, 7000}});
        Cn().exec("DELETE FROM Activity_Trn");
        fresh();
    }
    void TearDown() override
    {
        form.reset();
        PayrollTest::TearDown();
    }
    void payRun(const char* month, const char* year, std::initializer_list<std::pair<int, int>> records)
    {
        Payment p;
        p.PtMonth = p.PsMonth = month;
        p.PtYear = p.PsYear = year;
        p.SavePayTrn();
        int n = 0;
        for (const auto& [emp, basic] : records) {
            p.PsPRefNo = ++n;
            p.PsCode = emp == anil ? "ANIL" : "BEENA";
            p.PsEmpCode = emp;
            p.PsBasic = Decimal(basic);
            p.SavePaySub();
            payable[{emp, QString::fromLatin1(month)}] = Decimal(basic);
        }
    }
    // No payment saved, the balances at their openings, a new screen.
    void fresh()
    {
        form.reset();
        Cn().exec("DELETE FROM Sal_Sub");
        Cn().exec("DELETE FROM Sal_Trn");
        opening = {{anil, Decimal(1000)}, {beena, Decimal()}};
        for (const auto& [emp, amount] : opening)
            Cn().exec("UPDATE Emp_Mst SET Emp_OpSal = ?, Emp_CrDr = 'D' WHERE Emp_Refno = ?", {amount.toDb(), emp});
        payments.clear();
        touched.clear();
        steps.clear();
        prompt().messages.clear();
        form = std::make_unique<FrmSalaryPayment>();
        form->show();
        QApplication::setActiveWindow(form.get());
        ui = std::make_unique<test::ScreenDriver>(form.get());
        grid = ui->get<QTableWidget>("MsfSalPay");
    }

    // --- The clerk -------------------------------------------------------

    void at(int row, int col)
    {
        grid->setCurrentCell(row - 1, col);
        grid->setFocus();
    }
    void key(Qt::Key k) { QTest::keyClick(grid, k); }
    // A new payment of `month`, the grid reached through the journal date.
    void startNew(const Month& month)
    {
        ui->click("CmdAdd");
        ui->type("MedDate", QString::fromLatin1(month.date));
        ui->enter("MedDate");
        ui->enter("MedJourDate");
        editing = {month.name, 0, {}};
        log(QStringLiteral("add %1").arg(month.name));
    }
    // The saved payment `refNo` opened in Modify (or Delete) mode.
    void open(const char* button, int refNo)
    {
        ui->click(button);
        QTableWidget* list = ui->list();
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 2) && list->item(r, 2)->text().trimmed() == QString::number(refNo)) {
                list->setCurrentCell(r, 0);
                QTest::keyClick(list, Qt::Key_Return);
                break;
            }
        editing = payments.at(refNo);
        editing.refNo = refNo;
    }
    void modify(int refNo)
    {
        open("CmdModify", refNo);
        log(QStringLiteral("modify %1").arg(refNo));
    }
    // Puts `name`'s pay record on row `row` (F1 on the name, as in either
    // mode), reaches Amount as `reach` says and types `amount` over the
    // proposal; without an amount the proposal (the net payable) is paid.
    void line(int row, int emp, Reach reach, std::optional<int> amount = std::nullopt)
    {
        at(row, S::Name);
        key(Qt::Key_F1);
        ui->pick(names.at(emp));
        switch (reach) {
        case Reach::Keys:
            for (int i = 0; i < 4; ++i)  // Month, Year, Date, Cash / Bank
                key(Qt::Key_Return);
            break;
        case Reach::Arrows:
            for (int i = 0; i < 4; ++i)
                key(Qt::Key_Right);
            break;
        case Reach::Mouse:
            clickCell(row, S::Amount);
            break;
        }
        const Decimal paid = amount ? Decimal(*amount) : payable.at({emp, editing.month});
        if (amount)
            QTest::keyClicks(grid, QString::number(*amount));
        if (reach == Reach::Keys) {
            key(Qt::Key_Return);  // Amount
            key(Qt::Key_Return);  // C/R
        }
        if (row > int(editing.lines.size()))
            editing.lines.push_back({emp, paid});
        else
            editing.lines[row - 1] = {emp, paid};
        log(QStringLiteral("  row %1: %2 %3 by %4").arg(row).arg(names.at(emp)).arg(paid.toString()).arg(reachName(reach)));
    }
    // A new amount typed on row `row`, reached by the mouse from another
    // cell (digits typed into the cell already current add to its figure).
    void amount(int row, int value)
    {
        if (grid->currentRow() + 1 == row && grid->currentColumn() == S::Amount)
            clickCell(row, S::CashBank);
        clickCell(row, S::Amount);
        QTest::keyClicks(grid, QString::number(value));
        editing.lines[row - 1].paid = Decimal(value);
        log(QStringLiteral("  row %1: amount %2").arg(row).arg(value));
    }
    // Enter on "C/R" of row `row`, and nothing else.
    void enterSide(int row)
    {
        at(row, S::Side);
        key(Qt::Key_Return);
        log(QStringLiteral("  row %1: Enter on C/R").arg(row));
    }
    // The employee's opening changed on the employee's own record.
    void changeOpening(int emp, int amount)
    {
        Employee e;
        e.EmpRefNo = emp;
        ASSERT_TRUE(e.GetEmp_Mst(QString()));
        e.EmpOpSal = Decimal(amount);
        e.OpeningChanged = true;
        ASSERT_TRUE(e.SaveEmp_Mst(false));
        opening[emp] = Decimal(amount);
        log(QStringLiteral("opening of %1: %2").arg(names.at(emp)).arg(amount));
        expectReckoned();
    }
    void clickCell(int row, int col)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(grid->currentRow() + 1, row);
        ASSERT_EQ(grid->currentColumn(), col);
    }
    // Save clicked; the payment in hand becomes the saved one.
    void save()
    {
        const int before = int(count("Sal_Trn"));
        prompt().messages.clear();
        ui->click("CmdSave");
        log(QStringLiteral("  save"));
        int refNo = editing.refNo;
        if (refNo == 0) {
            ASSERT_EQ(count("Sal_Trn"), before + 1) << steps.join(u'\n').toStdString();
            refNo = Cn().scalar("SELECT MAX(St_Refno) FROM Sal_Trn").toInt();
        }
        for (const Line& l : editing.lines)
            touched.insert(l.emp);
        for (const Line& l : payments[refNo].lines)
            touched.insert(l.emp);
        payments[refNo] = editing;
        payments[refNo].refNo = refNo;
        expectReckoned();
    }
    void remove(int refNo)
    {
        prompt().yesNoAnswers.push_back(true);
        open("cmdDELETE", refNo);
        ui->click("CmdSave");
        QTest::keyClick(ui->list(), Qt::Key_Escape);
        log(QStringLiteral("delete %1").arg(refNo));
        for (const Line& l : payments.at(refNo).lines)
            touched.insert(l.emp);
        payments.erase(refNo);
        expectReckoned();
    }

    // --- The test's own reckoning ------------------------------------------

    Decimal effect(const QString& month, const Line& l) const { return l.paid - payable.at({l.emp, month}); }
    // The opening plus the effect of every line of the payments numbered below `refNo`.
    Decimal reckoned(int emp, int below = std::numeric_limits<int>::max()) const
    {
        Decimal b = opening.at(emp);
        for (const auto& [no, p] : payments)
            if (no < below)
                for (const Line& l : p.lines)
                    if (l.emp == emp)
                        b += effect(p.month, l);
        return b;
    }
    // Every balance, its side word, each saved line's figures and its balance
    // before its payment, as the test reckons them; the engine's reckoning too.
    void expectReckoned()
    {
        const std::string trace = (QStringLiteral("seed/steps:\n") + steps.join(u'\n')).toStdString();
        for (const auto& [emp, name] : names) {
            const Decimal b = reckoned(emp);
            const QString side = touched.count(emp) ? (b < Decimal() ? "DEBIT" : "CREDIT") : "D";
            EXPECT_EQ(rows("SELECT Emp_OpSal, Emp_CrDr FROM Emp_Mst WHERE Emp_Refno = ?", {emp}),
                      QStringList{QStringLiteral("%1|%2").arg(b.raw()).arg(side)})
                << name.toStdString() << '\n' << trace;
            EXPECT_EQ(reckonSalaryBalance(Cn(), emp), b) << name.toStdString() << '\n' << trace;
        }
        QStringList expected;
        for (const auto& [no, p] : payments) {
            int n = 0;
            for (const Line& l : p.lines)
                expected << QStringLiteral("%1|%2|%3|%4|%5|%6")
                                .arg(no)
                                .arg(++n)
                                .arg(l.emp)
                                .arg(l.paid.raw())
                                .arg(payable.at({l.emp, p.month}).raw())
                                .arg(reckoned(l.emp, no).raw());
        }
        EXPECT_EQ(rows("SELECT Ss_Refno, Ss_P_Refno, Ss_EmpCode, Ss_GivenSal, Ss_TotSal, Ss_OpSal FROM Sal_Sub "
                       "ORDER BY Ss_Refno, Ss_P_Refno"),
                  expected)
            << trace;
        EXPECT_EQ(salaryBalanceFaults(Cn()), QStringList()) << trace;
        if (HasFailure())
            failed = true;
    }
    void log(const QString& step) { steps << step; }

    struct Saved {
        QString month;
        int refNo = 0;
        std::vector<Line> lines;
    };
    int anil = 0, beena = 0;
    std::map<int, Decimal> opening;
    std::map<int, QString> names;
    std::map<std::pair<int, QString>, Decimal> payable;  // (employee, month) -> net payable
    std::map<int, Saved> payments;                       // by payment number
    Saved editing;                                       // the payment on the screen
    std::set<int> touched;                               // employees whose side word a save wrote
    QStringList steps;
    bool failed = false;
    std::unique_ptr<FrmSalaryPayment> form;
    std::unique_ptr<test::ScreenDriver> ui;
    QTableWidget* grid = nullptr;
};

TEST_F(SalaryBalanceTest, EveryPathThatRewritesABalanceLeavesItsReckoning)
{
    struct Case {
        const char* what;
        std::function<void()> steps;
        qint64 anilAfter;  // ANIL's balance at the end, in rupees
    };
    // December pays ANIL 9,500 (balance 500), January 9,000 (balance -500).
    const auto decemberAndJanuary = [&] {
        startNew(December);
        line(1, anil, Reach::Keys, 9500);
        save();
        startNew(January);
        line(1, anil, Reach::Keys, 9000);
        save();
    };
    const Case cases[] = {
        {"another employee picked on December's line after January",
         [&] {
             decemberAndJanuary();
             modify(1);
             line(1, beena, Reach::Keys, 8000);
             save();
             EXPECT_EQ(prompt().texts(), QStringList{"Modification Successfully"});
         },
         0},
        {"Enter on C/R alone of December after January",
         [&] {
             decemberAndJanuary();
             modify(1);
             enterSide(1);
             save();
         },
         -500},
        {"ANIL picked again on December at 9,500 after January",
         [&] {
             decemberAndJanuary();
             modify(1);
             line(1, anil, Reach::Keys, 9500);
             save();
         },
         -500},
        {"December saved untouched after January",
         [&] {
             decemberAndJanuary();
             modify(1);
             save();
         },
         -500},
        {"a new line's amount reached by the arrow keys, no Enter in Date",
         [&] {
             startNew(December);
             line(1, anil, Reach::Arrows, 9500);
             save();
         },
         500},
        {"a new line's amount reached by the mouse, no Enter in Date",
         [&] {
             startNew(December);
             line(1, anil, Reach::Mouse, 9500);
             save();
         },
         500},
        {"the proposal paid, the row left by the mouse",
         [&] {
             startNew(December);
             line(1, anil, Reach::Mouse);
             save();
         },
         1000},
        {"two lines of ANIL on December, each picked again with its amount",
         [&] {
             startNew(December);
             line(1, anil, Reach::Keys, 4000);
             line(2, anil, Reach::Keys, 6000);
             save();
             modify(1);
             line(1, anil, Reach::Keys, 4000);
             save();
             modify(1);
             line(2, anil, Reach::Mouse, 6000);
             save();
         },
         -9000},
        {"December deleted after January",
         [&] {
             decemberAndJanuary();
             remove(1);
         },
         0},
        {"January, the latest, modified to 9,200 by the mouse",
         [&] {
             decemberAndJanuary();
             modify(2);
             amount(1, 9200);
             save();
         },
         -300},
        {"the amount typed over in the cell the last save left current",
         [&] {
             startNew(December);
             line(1, anil, Reach::Mouse, 9500);
             save();
             modify(1);
             // The payment loaded into the cleared grid: the first digit
             // typed where the cursor stayed starts a new figure.
             clickCell(1, S::Amount);
             QTest::keyClicks(grid, "9600");
             editing.lines[0].paid = Decimal(9600);
             save();
         },
         600},
        {"December's ANIL moved to BEENA, and BEENA added on January",
         [&] {
             startNew(December);
             line(1, anil, Reach::Keys, 9500);
             line(2, beena, Reach::Arrows, 7500);
             save();
             startNew(January);
             line(1, beena, Reach::Mouse, 7000);
             save();
             modify(1);
             line(1, beena, Reach::Mouse, 8000);
             line(3, anil, Reach::Arrows, 9900);
             save();
         },
         900},
        {"ANIL's opening changed to 1,500 on the employee after December and January",
         [&] {
             decemberAndJanuary();
             changeOpening(anil, 1500);
             modify(1);
             amount(1, 10000);
             save();
         },
         500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        c.steps();
        EXPECT_EQ(Cn().scalar("SELECT Emp_OpSal FROM Emp_Mst WHERE Emp_Refno = ?", {anil}).toLongLong(), c.anilAfter * R);
    }
}

// A line whose pay record is gone cannot be worked out: refused with the
// screen's message, nothing written.
TEST_F(SalaryBalanceTest, ALineWithoutAPayRecordIsRefused)
{
    startNew(December);
    line(1, anil, Reach::Keys, 9500);
    save();
    Cn().exec("DELETE FROM Pay_Sub WHERE Ps_EmpCode = ? AND Ps_Month = 'December'", {anil});
    const QStringList tables{"Sal_Trn", "Sal_Sub", "Emp_Mst"};
    const QStringList before = snapshot(tables);
    modify(1);
    amount(1, 9000);
    prompt().messages.clear();
    ui->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{S::InvalidData});
    EXPECT_EQ(snapshot(tables), before);
    EXPECT_EQ(form->mode(), u"M");
}

// The grid's "OpSal" shows the balance the save will leave, its "C/R" the side.
TEST_F(SalaryBalanceTest, TheGridShowsTheBalanceTheSaveWillLeave)
{
    startNew(December);
    line(1, anil, Reach::Keys, 9500);
    line(2, anil, Reach::Arrows, 1000);
    const auto shown = [&](int row) { return FlexText(grid, row, S::OpSal) + u'|' + FlexText(grid, row, S::Side); };
    // 1,000 + (9,500 - 10,000) + (1,000 - 10,000) on both of ANIL's rows.
    EXPECT_EQ(shown(1), u"-8,500.00|D");
    EXPECT_EQ(shown(2), u"-8,500.00|D");
    save();
    modify(1);
    EXPECT_EQ(shown(1), u"-8,500.00|D");
    amount(2, 19000);
    EXPECT_EQ(shown(1), u"9,500.00|C");
    save();
}

// A few hundred of a clerk's saves and deletes, in random order, each checked
// against the reckoning; the seed (KOVRA_SEED to repeat one) and the steps
// are printed with a failure.
TEST_F(SalaryBalanceTest, RandomSavesKeepEveryBalanceReckoned)
{
    const quint32 seed = qEnvironmentVariableIsSet("KOVRA_SEED") ? quint32(qEnvironmentVariableIntValue("KOVRA_SEED")) : 74;
    QRandomGenerator rnd(seed);
    steps << QStringLiteral("seed %1").arg(seed);
    const auto pick = [&](int n) { return int(rnd.bounded(n)); };
    const auto anyone = [&] { return pick(2) ? anil : beena; };
    const auto reach = [&] { return Reach(pick(3)); };
    const auto someAmount = [&]() -> std::optional<int> {
        if (pick(4) == 0)
            return std::nullopt;
        return pick(130) * 100;
    };
    for (int op = 0; op < 200 && !failed; ++op) {
        const int choice = payments.empty() ? 0 : pick(10);
        if (choice < 3) {
            startNew(pick(2) ? December : January);
            const int lines = 1 + pick(3);
            for (int r = 1; r <= lines; ++r)
                line(r, anyone(), reach(), someAmount());
            save();
        } else if (choice < 9) {
            // An earlier payment or the latest.
            auto it = payments.begin();
            std::advance(it, pick(4) == 0 ? int(payments.size()) - 1 : pick(int(payments.size())));
            modify(it->first);
            const int edits = 1 + pick(2);
            for (int e = 0; e < edits; ++e) {
                const int rows = int(editing.lines.size());
                switch (pick(5)) {
                case 0:  // the same employee picked again
                    if (rows) {
                        const int r = 1 + pick(rows);
                        line(r, editing.lines[r - 1].emp, reach(), someAmount());
                    }
                    break;
                case 1:  // the line moved to another employee, or the same
                    if (rows)
                        line(1 + pick(rows), anyone(), reach(), someAmount());
                    break;
                case 2:
                    if (rows)
                        amount(1 + pick(rows), pick(130) * 100);
                    break;
                case 3:
                    if (rows)
                        enterSide(1 + pick(rows));
                    break;
                default:  // a line added, while the rows stay in view
                    if (rows < 8)
                        line(rows + 1, anyone(), reach(), someAmount());
                    break;
                }
            }
            save();
        } else {
            auto it = payments.begin();
            std::advance(it, pick(int(payments.size())));
            remove(it->first);
        }
    }
    if (failed)
        ADD_FAILURE() << "seed " << seed << ", steps:\n" << steps.join(u'\n').toStdString();
}

// An advance of `amount` rupees to `emp` for `month` of `year`, dated `date`.
void advance(int emp, const char* name, const QDate& date, const char* month, const char* year, int amount)
{
    AdvanceLine l;
    l.code = QString::fromLatin1(name);
    l.empCode = emp;
    l.crDr = QStringLiteral("D");
    l.salAdv = Decimal(amount);
    Advance a;
    ASSERT_TRUE(a.SaveEntry(0, date, QString::fromLatin1(month), QString::fromLatin1(year), {l}).has_value());
}

// A pay record picked, then the month and year typed over: each line's pay
// record is then the employee's own of the month typed (the run picked of
// December is dropped), its net payable and balance follow at once, and Save
// stores what the grid shows; a month without a record of the employee is
// refused as a line without a pay record, nothing written.
TEST_F(SalaryBalanceTest, TheGridFollowsTheMonthTypedOverAndSavesWhatItShows)
{
    advance(anil, "ANIL", QDate(2025, 1, 10), "January", "2025", 500);
    const QString januaryRun = Cn().scalar("SELECT Pt_RefNo FROM Pay_Trn WHERE Pt_Month = 'January'").toString();
    startNew(December);
    line(1, anil, Reach::Keys);   // December's 10,000.00 proposed and paid
    line(2, beena, Reach::Keys);  // December's 8,000.00 proposed and paid
    EXPECT_EQ(FlexText(grid, 1, S::OpSal), u"1,000.00");
    EXPECT_EQ(FlexText(grid, 2, S::OpSal), u"0.00");
    const auto shown = [&](int row) {
        return FlexText(grid, row, S::Month) + u'/' + FlexText(grid, row, S::Year) + u'|' + FlexText(grid, row, S::TotSal)
               + u'|' + FlexText(grid, row, S::OpSal);
    };

    // No pay record of February 2025: refused as a line without one.
    const QStringList tables{"Sal_Trn", "Sal_Sub", "Emp_Mst"};
    const QStringList before = snapshot(tables);
    ui->type("TxtMonth", "February");
    ui->type("TxtYear", "2025");
    prompt().messages.clear();
    ui->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{S::InvalidData});
    EXPECT_EQ(snapshot(tables), before);

    ui->type("TxtMonth", "January");
    // January's records: ANIL's 10,000.00 less January's advance, 9,500.00
    // (1,000 + 10,000 - 9,500); BEENA's 7,000.00 (0 + 8,000 - 7,000).
    EXPECT_EQ(shown(1), u"1/2025|9,500.00|1,500.00");
    EXPECT_EQ(shown(2), u"1/2025|7,000.00|1,000.00");
    prompt().messages.clear();
    ui->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList());
    EXPECT_EQ(rows("SELECT Ss_Month, Ss_Year, Ss_MonthNo, Ss_TotSal, Ss_NetSal, Ss_PayRun FROM Sal_Sub ORDER BY Ss_P_Refno"),
              (QStringList{QStringLiteral("January|2025|1|%1|%2|%3").arg(9500 * R).arg(10000 * R).arg(januaryRun),
                           QStringLiteral("January|2025|1|%1|%2|%3").arg(7000 * R).arg(8000 * R).arg(januaryRun)}));
    EXPECT_EQ(rows("SELECT Emp_OpSal FROM Emp_Mst WHERE Emp_Refno IN (?, ?) ORDER BY Emp_Refno", {anil, beena}),
              (QStringList{QString::number(1500 * R), QString::number(1000 * R)}));
}

// A payment opened after an advance of its month was saved elsewhere, and
// saved untouched: it stores what it showed, and no balance moves.
TEST_F(SalaryBalanceTest, APaymentOpenedAfterItsMonthsAdvanceChangedSavesAsShown)
{
    startNew(December);
    line(1, anil, Reach::Keys, 9500);
    save();
    advance(anil, "ANIL", QDate(2024, 12, 20), "December", "2024", 300);
    const QStringList before = snapshot({"Sal_Trn", "Sal_Sub", "Emp_Mst"});
    modify(1);
    const QString shown = FlexText(grid, 1, S::OpSal);
    prompt().messages.clear();
    ui->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Modification Successfully"});
    EXPECT_EQ(snapshot({"Sal_Trn", "Sal_Sub", "Emp_Mst"}), before);
    EXPECT_EQ(shown, u"500.00");
}

// The limits of a salary line, through the engine alone and through the
// window: a net payable that is not its pay record's, or beyond the paisa, is
// refused with nothing written, in the same words.
TEST_F(SalaryBalanceTest, TheNetPayableIsItsPayRecordsInTheEngineAndTheWindowAlike)
{
    const QStringList tables{"Sal_Trn", "Sal_Sub", "Emp_Mst"};
    const QStringList before = snapshot(tables);
    const auto engineRefusal = [&](const Decimal& totSal, int run = 0, const char* month = "December",
                                   const char* year = "2024") {
        SalaryLine l;
        l.code = QStringLiteral("ANIL");
        l.empCode = anil;
        l.paid = Decimal(9000);
        l.totSal = totSal;
        l.payRun = run;
        try {
            Salary().SavePayment(0, QDate(2024, 12, 31), year, month, {l});
        } catch (const DbError& e) {
            return e.text();
        }
        return QString();
    };
    const int decemberRun = Cn().scalar("SELECT Pt_RefNo FROM Pay_Trn WHERE Pt_Month = 'December'").toInt();
    const struct {
        Decimal totSal;
        int run;
        const char *month, *year;
        const char* refusal;
    } cases[] = {
        {Decimal(9999), 0, "December", "2024",
         "Line 1 (ANIL): the net payable 9,999.00 is not what its pay record gives now, 10,000.00: pick the employee again. "
         "Nothing was saved."},
        {*Decimal::parse(QStringLiteral("10000.005")), 0, "December", "2024",
         "Line 1 (ANIL): the net payable has more than 2 decimals. Nothing was saved."},
        // December's run on a line of January (ANIL's January record gives the same 10,000.00).
        {Decimal(10000), decemberRun, "January", "2025",
         "Line 1 (ANIL): its pay record is not of January 2025, the payment's month: pick the employee again. Nothing was "
         "saved."},
        // December's run of a December of another year.
        {Decimal(10000), decemberRun, "December", "2025",
         "Line 1 (ANIL): its pay record is not of December 2025, the payment's month: pick the employee again. Nothing was "
         "saved."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(engineRefusal(c.totSal, c.run, c.month, c.year), QString::fromLatin1(c.refusal));
        EXPECT_EQ(snapshot(tables), before);
    }
    EXPECT_EQ(engineRefusal(Decimal(10000)), QString());
    fresh();

    // In the window the pay record is picked; another workstation then saves
    // an advance of the month: the net payable shown is no longer the record's.
    startNew(December);
    line(1, anil, Reach::Keys, 9000);
    advance(anil, "ANIL", QDate(2024, 12, 20), "December", "2024", 200);
    const QStringList shown = snapshot(tables);
    prompt().messages.clear();
    ui->click("CmdSave");
    const QString refusal = QStringLiteral("Line 1 (ANIL): the net payable 10,000.00 is not what its pay record gives now, "
                                           "9,800.00: pick the employee again. Nothing was saved.");
    EXPECT_EQ(prompt().texts(), QStringList{refusal});
    EXPECT_EQ(snapshot(tables), shown);
    EXPECT_EQ(engineRefusal(Decimal(10000)), refusal) << "the engine's words for the same line";
}

// December's pay paid on 04/01/2025 and an advance for December dated
// 02/01/2025 are December's: the payment's View, the salary payable
// statement and the personal ledger find them under December 2024.
TEST_F(SalaryBalanceTest, DecembersPayAndAdvancePaidInJanuaryAreFiledUnderDecember)
{
    advance(anil, "ANIL", QDate(2025, 1, 2), "December", "2024", 250);
    ui->click("CmdAdd");
    ui->type("MedDate", "04012025");
    ui->enter("MedDate");
    ui->type("TxtMonth", "December");
    ui->type("TxtYear", "2024");
    ui->enter("MedJourDate");
    editing = {December.name, 0, {}};
    line(1, anil, Reach::Keys, 9000);
    ui->click("CmdSave");
    EXPECT_EQ(rows("SELECT St_Month, St_Year, Ss_Month, Ss_Year, Ss_MonthNo FROM Sal_Trn JOIN Sal_Sub ON Ss_Refno = St_Refno"),
              QStringList{"December|2024|December|2024|12"});
    EXPECT_EQ(rows("SELECT As_Month, As_Year, As_MonthNo FROM Adv_Sub"), QStringList{"December|2024|12"});

    // What View writes for December 2024.
    ASSERT_TRUE(Salary::WriteReport(QDate(2024, 12, 31), "2024", "December"));
    EXPECT_TRUE(QString::fromLatin1(test::readFileBytes(RptFile)).contains(u"ANIL"));
    // The statement of December 2024 counts the 9,000.00 paid.
    ASSERT_TRUE(writeSalaryPayable(QDate(2024, 12, 1), QDate(2024, 12, 31), "CONSOLIDATED", 0));
    EXPECT_TRUE(QString::fromLatin1(test::readFileBytes(RptFile)).contains(u"Net Pending Salary :") &&
                QString::fromLatin1(test::readFileBytes(RptFile)).contains(u"9,000.00"));
    // The ledger of April 2024 to March 2025 walks December 2024.
    writePersonalLedger(QDate(2024, 4, 1), QDate(2025, 3, 31), "ANIL", anil, QDate(2024, 12, 31));
    const QString ledger = QString::fromLatin1(test::readFileBytes(RptFile));
    EXPECT_TRUE(ledger.contains(u"To Salary Paid")) << ledger.toStdString();
    EXPECT_TRUE(ledger.contains(u"To Salary Advance Paid")) << ledger.toStdString();
}

}  // namespace
