/*
 * Writes fixed-width text statements from the payroll tables: a PF and ESI statement from pay
 * records, one employee's ledger walked month by month from April, a month's salary payable
 * statement, and two listings of advances built on one query. Each report opens its own TextReport
 * file. The PF statement and the pending-advance listing write raw lines after the printer codes;
 * the others set the shared RptWidth, RptTitle and RptColHead before their first RptPrintLine.
 * Each boolean writer returns false, with its headings already in the file, when its record set
 * does not open or, for the advance listings, holds no advance.
 */
#include "Statements.h"
#include "ExactFigure.h"
#include "PrintAmount.h"

#include "DataAccess.h"
#include "Database.h"
#include "Registers.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QLocale>
#include <map>
#include <vector>

namespace kovra {

namespace {

// Sent as the first line of the two raw-line reports, ahead of their title.
const QString kPrinterCodes = QString(QChar(27)) + QChar(18);
const QString kConsolidated = QStringLiteral("CONSOLIDATED");

// "CONSOLIDATED", or nothing picked, stands for every category or site.
bool everyOne(const QString& picked) { return picked.trimmed().isEmpty() || picked.trimmed() == kConsolidated; }

QString amount(Decimal value, int width) { return PrintFigure(value, width); }

// QLocale::c() gives English month names whatever the machine's locale, so they compare equal to
// the month words bound against Ss_Month and Ps_Month below.
QString monthName(int month) { return QLocale::c().monthName(month, QLocale::LongFormat); }

// The PF and ESI contributions are kept in whole rupees.
Decimal rupees(const RecordSet& r, const QString& column) { return Decimal::fromUnits(r.number(column)); }

// value x rate / divisor, the division cut at four places.
Decimal share(Decimal value, const char* rate, int divisor)
{
    // The rate is parsed from its text, so it enters as an exact decimal; each caller passes a
    // literal that parses. Example: share(1200, "3.67", 12) is 1200 × 3.67 / 12 = 367.0000.
    return ExactFigure({value, *Decimal::parse(QString::fromLatin1(rate))}, {Decimal(divisor)}, 4, Rounding::TowardZero);
}

}  // namespace

// Lists each pay record dated in the period whose employee PF is above zero, grouped by name and
// then by date, so an employee with several records gets several lines. Only PF-deducting records
// are read, so the ESI figures and the employer's ESI cover those records alone.
bool writePfStatement(const QDate& from, const QDate& to)
{
    TextReport rpt(QStringLiteral("PfRpt.txt"));
    rpt.writeLine(kPrinterCodes);
    rpt.writeLine(CenterText(periodTitle(QStringLiteral("Pf Statement"), from, to), 80));
    rpt.writeLine(QString());
    rpt.writeLine(FixWidth(QStringLiteral("SlNo"), 4) + QStringLiteral("  ") + FixWidth(QStringLiteral("Name"), 24)
                  + FixWidth(QStringLiteral("Basic"), 10, true) + u' ' + FixWidth(QStringLiteral("Pf"), 10, true)
                  + FixWidth(QStringLiteral("ESI"), 10, true) + u' ' + FixWidth(QStringLiteral("Pf+ESI"), 10, true)
                  + QStringLiteral("  ") + FixWidth(QStringLiteral("TotalSalary"), 12, true));
    rpt.writeLine(DashLine(87));
    rpt.writeLine(QString());
    RecordSet r;
    if (!r.open(Cn(),
                QStringLiteral("SELECT Ps_Code, Ps_Basic, Ps_Da, Ps_LpLeave, Ps_Pf_Emp, Ps_Esi_Emp FROM Pay_Sub "
                               "WHERE Ps_Date BETWEEN ? AND ? AND Ps_Pf_Emp > 0 ORDER BY Ps_Code, Ps_Date, Ps_Refno, Ps_P_Refno"),
                {from, to})) {
        rpt.close();
        return false;
    }
    Decimal wages, pf, esi, both;
    int n = 0;
    for (; !r.eof(); r.moveNext()) {
        // Basic plus DA less Ps_LpLeave: 8000 + 2000 - 500 gives 9500. Leave surrender and other
        // deductions do not enter.
        const Decimal w = r.amount(QStringLiteral("Ps_Basic")) + r.amount(QStringLiteral("Ps_Da"))
                          - r.amount(QStringLiteral("Ps_LpLeave"));
        const Decimal p = rupees(r, QStringLiteral("Ps_Pf_Emp")), e = rupees(r, QStringLiteral("Ps_Esi_Emp"));
        wages += w;
        pf += p;
        esi += e;
        both += p + e;
        // The Pf and Pf+ESI figures take one column more than their headings, which covers the
        // blank the heading line puts before those two.
        rpt.writeLine(FixWidth(QString::number(++n), 4, true) + QStringLiteral("  ")
                      + FixWidth(r.text(QStringLiteral("Ps_Code")).trimmed(), 24) + amount(w, 10) + amount(p, 11)
                      + amount(e, 10) + amount(p + e, 11));
    }
    rpt.writeLine(QString());
    rpt.writeLine(QString());
    rpt.writeLine(DashLine(87));
    // Two blanks and a width of 38 end the wages total at character 40, where each line's Basic
    // column ends (4 + 2 + 24 + 10).
    rpt.writeLine(QStringLiteral("  ") + amount(wages, 38) + amount(pf, 11) + amount(esi, 10) + amount(both, 11));
    rpt.writeLine(DashLine(87));

    // The two shares are 3.67 and 8.33 twelfths of the employee's PF. Since 3.67 + 8.33 = 12,
    // together they make up the whole PF, apart from the cut at four places: a PF of 1200 gives
    // 367 and 833.
    const Decimal employerPf = share(pf, "3.67", 12), pension = share(pf, "8.33", 12);
    // These are percentages of total wages: wages of 9500 give 104.5, 0.475 and, for the
    // employer's ESI, 451.25.
    const Decimal account2 = share(wages, "1.1", 100), account22 = share(wages, "0.005", 100);
    const Decimal employerEsi = share(wages, "4.75", 100);
    const auto labelled = [](const char* label, Decimal value) {
        return FixWidth(QString::fromLatin1(label), 39) + u':' + amount(value, 10);
    };
    rpt.writeLine(QStringLiteral("Pf Statement"));
    rpt.writeLine(DashLine(12));
    rpt.writeLine(QString());
    rpt.writeLine(FixWidth(QStringLiteral("Total Wages"), 14) + u':' + amount(wages, 10));
    rpt.writeLine(DashLine(QStringLiteral("="), 25));
    rpt.writeLine(QString());
    rpt.writeLine(labelled("Employee's Contribution", pf));
    rpt.writeLine(labelled("Employer's Contribution", employerPf));
    rpt.writeLine(labelled("Employer's Contribution To Pension", pension));
    rpt.writeLine(labelled("Accounts No:2", account2));
    rpt.writeLine(labelled("Accounts No:22", account22));
    rpt.writeLine(DashLine(50));
    rpt.writeLine(labelled("Total", pf + employerPf + pension + account2 + account22));
    rpt.writeLine(QString());
    rpt.writeLine(QString());
    rpt.writeLine(QStringLiteral("Esi Statement"));
    rpt.writeLine(DashLine(13));
    rpt.writeLine(QString());
    rpt.writeLine(labelled("Employee's Contribution", esi));
    rpt.writeLine(labelled("Employer's Contribution", employerEsi));
    rpt.writeLine(DashLine(50));
    rpt.writeLine(labelled("Total", esi + employerEsi));
    rpt.close();
    return true;
}

namespace {

// One month's rows of the personal ledger: every salary payment and advance,
// the first pay record saved.
struct LedgerMonth {
    bool recorded = false;
    std::vector<std::pair<QDate, Decimal>> payments, advances;
    QDate recordDate;
    Decimal basic, leave, lpLeave, spAll, othDed;
};

}  // namespace

// The ledger prints payments and advances as debits, and the month's first pay record as credits
// and deductions, with a balance carried from month to month. The employee is found by refNo.
// `name` only heads the report and `from` only dates its title; the span of months comes from
// `to`.
void writePersonalLedger(const QDate& from, const QDate& to, const QString& name, int refNo, const QDate& today)
{
    // The ledger's first year: that of the April advances of this calendar
    // year, or of today; a date in January to March belongs to the year before.
    QDate reference = today;
    RecordSet r;
    // When an April advance of today's calendar year exists, its date is used instead of today, so
    // the ledger's year can be the current one even while today falls in January to March.
    if (r.open(Cn(), QStringLiteral("SELECT As_Date FROM Adv_Sub WHERE As_Month = 'April' AND As_Year = ? "
                                    "ORDER BY As_Refno, As_P_Refno"),
               {QString::number(today.year())}))
        reference = r.date(QStringLiteral("As_Date"));
    if (reference.month() <= 3)
        reference = QDate(reference.year() - 1, 4, 30);
    const int year = reference.year();

    Decimal opening;
    // Emp_OpSal is the employee's running salary balance. It is printed as the opening only: the
    // month balances below start from zero and never add it.
    if (r.open(Cn(), QStringLiteral("SELECT Emp_OpSal FROM Emp_Mst WHERE Emp_Refno = ?"), {refNo}))
        opening = r.amount(QStringLiteral("Emp_OpSal"));

    // The months walked: April up to the To date's month, or on to March.
    std::vector<std::pair<int, int>> months;  // (year, month)
    // A To date in April to November ends the walk at its month; December or January to March
    // walks through March. To in August gives five months, To in February gives twelve.
    const int last = to.month() >= 4 && to.month() < 12 ? to.month() : 12;
    for (int m = 4; m <= last; ++m)
        months.emplace_back(year, m);
    if (last == 12)
        for (int m = 1; m <= 3; ++m)
            months.emplace_back(year + 1, m);

    // Every row of the two years, read once per table.
    std::map<std::pair<int, int>, LedgerMonth> rows;
    // The years are bound as text; the second year supplies January to March of the walk.
    const QVariantList binds{refNo, QString::number(year), QString::number(year + 1)};
    // Reads r's current row through the reference capture, so it is called only inside each loop
    // while r sits on a row.
    const auto key = [&](const char* yearColumn, const char* monthColumn) {
        return std::make_pair(r.text(QString::fromLatin1(yearColumn)).trimmed().toInt(),
                              int(r.number(QString::fromLatin1(monthColumn))));
    };
    // Each payment line of the employee in the two years lands under its own month; months outside
    // the walk are read but never printed.
    if (r.open(Cn(), QStringLiteral("SELECT Ss_Year, Ss_MonthNo, Ss_NetSal, Ss_SrDate FROM Sal_Sub WHERE Ss_EmpCode = ? "
                                    "AND Ss_Year IN (?, ?) ORDER BY Ss_Refno, Ss_P_Refno"),
               binds))
        for (; !r.eof(); r.moveNext())
            rows[key("Ss_Year", "Ss_MonthNo")].payments.emplace_back(r.date(QStringLiteral("Ss_SrDate")),
                                                                     r.amount(QStringLiteral("Ss_NetSal")));
    if (r.open(Cn(), QStringLiteral("SELECT As_Year, As_MonthNo, As_Date, As_SalAdv FROM Adv_Sub WHERE As_EmpCode = ? "
                                    "AND As_Year IN (?, ?) ORDER BY As_Refno, As_P_Refno"),
               binds))
        for (; !r.eof(); r.moveNext())
            rows[key("As_Year", "As_MonthNo")].advances.emplace_back(r.date(QStringLiteral("As_Date")),
                                                                     r.amount(QStringLiteral("As_SalAdv")));
    if (r.open(Cn(), QStringLiteral("SELECT Ps_Year, Ps_MonthNo, Ps_Date, Ps_Basic, Ps_Leave, Ps_LpLeave, Ps_SpAll, Ps_OthDed "
                                    "FROM Pay_Sub WHERE Ps_EmpCode = ? AND Ps_Year IN (?, ?) ORDER BY Ps_Refno, Ps_P_Refno"),
               binds))
        for (; !r.eof(); r.moveNext()) {
            LedgerMonth& m = rows[key("Ps_Year", "Ps_MonthNo")];
            // Only the month's first pay record, in Ps_Refno and Ps_P_Refno order, gives the
            // credits; later records of that month are skipped.
            if (m.recorded)
                continue;
            m.recorded = true;
            m.recordDate = r.date(QStringLiteral("Ps_Date"));
            m.basic = r.amount(QStringLiteral("Ps_Basic"));
            m.leave = r.amount(QStringLiteral("Ps_Leave"));
            m.lpLeave = r.amount(QStringLiteral("Ps_LpLeave"));
            m.spAll = r.amount(QStringLiteral("Ps_SpAll"));
            m.othDed = r.amount(QStringLiteral("Ps_OthDed"));
        }

    TextReport rpt(QStringLiteral("PerLedg.txt"));
    RptWidth = 79;
    RptTitle = CenterText(QStringLiteral("Personal Ledger As On   ") + titleDate(from) + QString(9, u' '), 80);
    RptColHead = FixWidth(QStringLiteral("SlNo"), 4) + u' ' + FixWidth(QStringLiteral("Date"), 12) + u' '
                 + FixWidth(QStringLiteral("Particulars"), 30) + u' ' + FixWidth(QStringLiteral("Credit Rs. Ps"), 15, true)
                 + FixWidth(QStringLiteral("Debit Rs. Ps"), 15, true);
    rpt.RptPrintLine(QString());
    rpt.RptPrintLine(name);
    rpt.RptPrintLine(DashLine(int(name.size())));
    rpt.RptPrintLine(QString());
    // 18 blanks, the 14-character label and 36 blanks put the 12-wide opening at the end of an
    // 80-character line.
    rpt.RptPrintLine(QString(18, u' ') + QStringLiteral("Opening Salary") + QString(36, u' ') + amount(opening, 12));
    rpt.RptPrintLine(QString());

    int counter = 0;
    // The months' blank lines are written only before a line that follows
    // them: those of the months after the last with lines would fill a page
    // of their own with nothing under its headings.
    int blanks = 0;
    const auto print = [&](const QString& text) {
        for (; blanks > 0; --blanks)
            rpt.RptPrintLine(QString());
        rpt.RptPrintLine(text);
    };
    // A ledger line: credits print after one blank in 15, debits in 32.
    const auto line = [&](const QDate& date, const QString& particulars, Decimal value, bool credit, bool blankAfter) {
        print(FixWidth(QString::number(++counter), 4, true) + u' ' + FixWidth(titleDate(date), 12) + u' '
              + FixWidth(particulars, 30) + (blankAfter ? QStringLiteral(" ") : QString()) + amount(value, credit ? 15 : 32));
    };
    Decimal balance;
    for (const auto& ym : months) {
        // A month without rows takes an empty LedgerMonth: no lines and zero figures, so its
        // balance is only carried.
        const LedgerMonth m = rows.count(ym) ? rows.at(ym) : LedgerMonth{};
        // A month may be paid in more than one payment: each is a line and all are debited.
        Decimal paid;
        for (const auto& [date, value] : m.payments) {
            line(date, QStringLiteral("To Salary Paid"), value, false, false);
            paid += value;
        }
        Decimal advances;
        for (const auto& [date, value] : m.advances) {
            line(date, QStringLiteral("To Salary Advance Paid"), value, false, false);
            advances += value;
        }
        if (m.recorded) {
            // The salary line names the pay record's own month. With both a surrender and a
            // deduction, only the surrender line prints, but both enter the totals; without a
            // surrender, the deduction line prints even at zero.
            line(m.recordDate, QStringLiteral("By Salary (") + monthName(m.recordDate.month()) + u')', m.basic, true, true);
            if (m.spAll > Decimal())
                line(m.recordDate, QStringLiteral("By Special Allowance "), m.spAll, true, true);
            if (m.othDed > Decimal())
                line(m.recordDate, QStringLiteral("To Other Deduction"), m.othDed, false, true);
            if (m.leave > Decimal())
                line(m.recordDate, QStringLiteral("By Leave Surrender"), m.leave, true, false);
            else
                line(m.recordDate, QStringLiteral("To Leave Deduction"), m.lpLeave, false, false);
        }
        // Each month owes two blanks, one here and one after its totals, paid only before a later
        // line: an empty month between two printed ones leaves three blank lines.
        ++blanks;
        // The previous balance enters as a credit. Example: a balance of 0, basic 9000, special
        // allowance 500, paid 8000, advances 1000 and Ps_LpLeave 200 give credits of 9500, debits
        // of 9200 and a balance of 300.
        const Decimal credits = m.basic + m.leave + balance + m.spAll;
        const Decimal debits = paid + advances + m.lpLeave + m.othDed;
        balance = credits - debits;
        if (m.recorded) {
            // The totals are printed only for months with a pay record. The 49-blank indent puts
            // them under the Credit heading: credits end at 64, debits at 80, and B/F sits under
            // credits.
            const QString indent(49, u' ');
            print(indent + DashLine(31));
            print(indent + amount(credits, 15) + amount(debits, 16));
            print(indent + DashLine(31));
            print(indent + QStringLiteral("B/F") + amount(balance, 12));
            print(indent + DashLine(QStringLiteral("="), 31));
        }
        ++blanks;
    }
    rpt.RptPrintLine(QStringLiteral(" "), true);
    rpt.close();
}

// Lists the salary lines of the month and year of `from` (`to` only titles the report), for every
// category or only those stored with categoryCode, sorted by name. A line shows its Ss_OpSal, the
// master's basic plus DA, the leave adjustment, the resulting total, the amount given and the
// master's current Emp_OpSal as outstanding.
bool writeSalaryPayable(const QDate& from, const QDate& to, const QString& category, int categoryCode)
{
    const QString year = QString::number(from.year()), month = monthName(from.month());
    const bool all = everyOne(category);
    QVariantList binds{year, month};
    if (!all)
        binds << categoryCode;
    RecordSet sal;
    const bool found = sal.open(Cn(),
                                QStringLiteral("SELECT Ss_Code, Ss_EmpCode, Ss_OpSal, Ss_GivenSal FROM Sal_Sub "
                                               "WHERE Ss_Year = ? AND Ss_Month = ?")
                                    + (all ? QString() : QStringLiteral(" AND Ss_CatCode = ?"))
                                    + QStringLiteral(" ORDER BY Ss_Code, Ss_Refno, Ss_P_Refno"),
                                binds);

    // The month's pay records by employee name (the first saved) and the
    // employees paid, each read once.
    struct Leave {
        Decimal surrender, deduction;
    };
    std::map<QString, Leave> leaves;
    struct Pay {
        Decimal outstanding, pay;
    };
    std::map<qint64, Pay> employees;
    RecordSet r;
    if (found) {
        // Pay records are matched to salary lines by trimmed name, not by employee code;
        // try_emplace keeps the first record of each name.
        if (r.open(Cn(), QStringLiteral("SELECT Ps_Code, Ps_Leave, Ps_LpLeave FROM Pay_Sub WHERE Ps_Year = ? AND Ps_Month = ? "
                                        "ORDER BY Ps_Refno, Ps_P_Refno"),
                   {year, month}))
            for (; !r.eof(); r.moveNext())
                leaves.try_emplace(r.text(QStringLiteral("Ps_Code")).trimmed(),
                                   Leave{r.amount(QStringLiteral("Ps_Leave")), r.amount(QStringLiteral("Ps_LpLeave"))});
        // Basic and DA come from the employee master, not the pay record. The subquery takes the
        // month's paid employees of every category.
        if (r.open(Cn(), QStringLiteral("SELECT Emp_Refno, Emp_OpSal, Emp_Basic, Emp_DA FROM Emp_Mst WHERE Emp_Refno IN "
                                        "(SELECT Ss_EmpCode FROM Sal_Sub WHERE Ss_Year = ? AND Ss_Month = ?)"),
                   {year, month}))
            for (; !r.eof(); r.moveNext())
                employees[r.number(QStringLiteral("Emp_Refno"))] =
                    Pay{r.amount(QStringLiteral("Emp_OpSal")), r.amount(QStringLiteral("Emp_Basic")) + r.amount(QStringLiteral("Emp_DA"))};
    }

    TextReport rpt(QStringLiteral("SalPayRpt.txt"));
    RptWidth = 80;
    RptTitle = CenterText(periodTitle(QStringLiteral("Salary Payable Statement"), from, to), 80);
    RptColHead = FixWidth(QStringLiteral("SNo"), 3, true) + u' ' + FixWidth(QStringLiteral("Name"), 15) + QStringLiteral("   ")
                 + FixWidth(QStringLiteral("Op.Sal"), 10, true) + u' ' + FixWidth(QStringLiteral("Basic"), 9, true)
                 + FixWidth(QStringLiteral("Add/Ded"), 8, true) + u' ' + FixWidth(QStringLiteral("TotSal"), 8, true)
                 + FixWidth(QStringLiteral("SalPaid"), 8, true) + QStringLiteral("   ")
                 + FixWidth(QStringLiteral("O.Standing"), 10, true);
    const QString heading = all ? kConsolidated : category.trimmed();
    rpt.RptPrintLine(heading);
    rpt.RptPrintLine(DashLine(int(heading.size())));
    rpt.RptPrintLine(QString());
    if (!found) {
        rpt.close();
        return false;
    }
    Decimal paid;
    int counter = 0;
    for (; !sal.eof(); sal.moveNext()) {
        ++counter;
        const QString code = sal.text(QStringLiteral("Ss_Code")).trimmed();
        const Leave leave = leaves.count(code) ? leaves.at(code) : Leave{};
        const qint64 emp = sal.number(QStringLiteral("Ss_EmpCode"));
        const Pay pay = employees.count(emp) ? employees.at(emp) : Pay{};
        const Decimal given = sal.amount(QStringLiteral("Ss_GivenSal"));
        // Summed before the skip below, so the total covers every line read, printed or not.
        paid += given;
        // Add/Ded: the figure, then its sign ("-" for a deduction, a blank for an addition).
        QString addDed;
        // The sign shows a deduction before a surrender, but the total applies both: pay of 10000
        // with a deduction of 500 gives 9500.
        if (leave.deduction > Decimal())
            addDed = amount(leave.deduction, 7) + u'-';
        else if (leave.surrender > Decimal())
            addDed = amount(leave.surrender, 7) + u' ';
        else
            continue;  // no leave adjustment: no line, the counter moves on all the same
        // Each figure's column takes in the blank before it, so a figure as
        // wide as its column still stands apart from its neighbour.
        rpt.RptPrintLine(FixWidth(QString::number(counter), 3, true) + u' ' + FixWidth(code, 15) + QStringLiteral("Dr")
                         + amount(sal.amount(QStringLiteral("Ss_OpSal")), 11) + amount(pay.pay, 10) + addDed
                         + amount(pay.pay + leave.surrender - leave.deduction, 9) + amount(given, 8)
                         + QStringLiteral(" Dr") + amount(pay.outstanding, 10));
    }
    rpt.RptPrintLine(DashLine(80));
    rpt.RptPrintLine(QStringLiteral("Net Pending Salary :") + amount(paid, 60));
    rpt.RptPrintLine(QString(), true);
    rpt.close();
    return true;
}

namespace {

struct Advance {
    QDate date;
    QString name, remark;
    Decimal amount;
};

// The period's advances at the site (every site for "CONSOLIDATED") with the
// employee's name, empty for an employee no longer on file.
std::vector<Advance> advancesOf(const QDate& from, const QDate& to, const QString& site)
{
    const bool all = everyOne(site);
    QVariantList binds{from, to};
    if (!all)
        binds << site.trimmed();
    std::vector<Advance> out;
    RecordSet r;
    // The LEFT JOIN keeps advances whose employee row is gone, and COALESCE gives them an empty
    // name. The order by As_Code first keeps each code's advances together.
    if (r.open(Cn(),
               QStringLiteral("SELECT As_Date, As_SalAdv, As_Remark, COALESCE(Emp_Name, '') AS Emp_Name FROM Adv_Sub "
                              "LEFT JOIN Emp_Mst ON Emp_Refno = As_EmpCode WHERE As_Date BETWEEN ? AND ?")
                   + (all ? QString() : QStringLiteral(" AND As_Site = ?"))
                   + QStringLiteral(" ORDER BY As_Code, As_Date, As_Refno, As_P_Refno"),
               binds))
        for (; !r.eof(); r.moveNext())
            out.push_back({r.date(QStringLiteral("As_Date")), r.text(QStringLiteral("Emp_Name")).trimmed(),
                           r.text(QStringLiteral("As_Remark")).trimmed(), r.amount(QStringLiteral("As_SalAdv"))});
    return out;
}

}  // namespace

// Lists each advance of the period with nothing recovered, so the pending amount is always the
// advance itself. `progress`, when set, hears after each line how many of the total are written.
bool writeAdvancePending(const QDate& from, const QDate& to, const QString& site, const StatementProgress& progress)
{
    const std::vector<Advance> advances = advancesOf(from, to, site);
    TextReport rpt(QStringLiteral("PenSal.txt"));
    rpt.writeLine(kPrinterCodes);
    rpt.writeLine(CenterText(periodTitle(QStringLiteral("Pending Salary Advance Statement"), from, to), 80));
    rpt.writeLine(QString());
    rpt.writeLine(QString());
    rpt.writeLine(FixWidth(QStringLiteral("SlNo"), 5) + u' ' + FixWidth(QStringLiteral("Name"), 29) + u' '
                  + FixWidth(QStringLiteral("Sal.Adv.Paid"), 15, true) + FixWidth(QStringLiteral("Recoverd"), 15, true)
                  + FixWidth(QStringLiteral("Pending Amt"), 15, true));
    rpt.writeLine(DashLine(80));
    if (advances.empty()) {
        rpt.close();
        return false;
    }
    Decimal total;
    int n = 0;
    for (const Advance& a : advances) {
        rpt.writeLine(FixWidth(QString::number(++n), 4, true) + QStringLiteral("  ") + FixWidth(a.name, 29) + u' '
                      + amount(a.amount, 15) + amount(Decimal(), 15) + amount(a.amount, 15));
        total += a.amount;
        if (progress)
            progress(n, int(advances.size()));
    }
    rpt.writeLine(QString());
    rpt.writeLine(DashLine(80));
    rpt.writeLine(FixWidth(QStringLiteral("Net Salary Advance Pending :- "), 66) + amount(total, 15));
    rpt.writeLine(DashLine(80));
    rpt.close();
    return true;
}

// The same advances as a paged register with date and remark, totalled at the end.
bool writeAdvanceRegister(const QDate& from, const QDate& to, const QString& site, const StatementProgress& progress)
{
    const std::vector<Advance> advances = advancesOf(from, to, site);
    TextReport rpt(QStringLiteral("Adv.txt"));
    RptWidth = 79;
    RptTitle = CenterText(periodTitle(QStringLiteral("Salary Advance Register"), from, to), 80);
    RptColHead = FixWidth(QStringLiteral("SlNo"), 4) + u' ' + FixWidth(QStringLiteral("Date"), 14) + QStringLiteral("  ")
                 + FixWidth(QStringLiteral("Employee Name"), 30) + u' ' + FixWidth(QStringLiteral("Salary Adv."), 10, true)
                 + FixWidth(QStringLiteral("Remarks"), 17, true);
    if (advances.empty()) {
        rpt.close();
        return false;
    }
    Decimal total;
    int n = 0;
    for (const Advance& a : advances) {
        // The amount takes 11 characters against its 10-wide heading, which covers the blank the
        // heading line leaves after the name.
        rpt.RptPrintLine(FixWidth(QString::number(++n), 4, true) + u' ' + FixWidth(titleDate(a.date), 14) + QStringLiteral("  ")
                         + FixWidth(a.name, 30) + amount(a.amount, 11) + QStringLiteral("  ") + FixWidth(a.remark, 20));
        total += a.amount;
        if (progress)
            progress(n, int(advances.size()));
    }
    rpt.RptPrintLine(DashLine(79));
    rpt.RptPrintLine(QStringLiteral("Total :- ") + QString(38, u' ') + amount(total, 15));
    rpt.RptPrintLine(DashLine(79));
    rpt.close();
    return true;
}

}  // namespace kovra
