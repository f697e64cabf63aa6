/*
 * Two registers are built here from the books. payRegister matches each employee of one salary
 * type to the ledger balances and attendance days of a period. siteJobRegister totals attendance
 * days and amounts per site. writeRegisterRows puts the rows shown in a grid into the "Rep_Crys"
 * work table, whose Rc_ columns the two layouts below print; registerLayouts makes those layouts
 * known by name.
 */
#include "PayRegisters.h"

#include "Acc.h"
#include "Database.h"
#include "ReportLayout.h"
#include "ReportRows.h"

#include <QSqlQuery>
#include <map>

namespace kovra::payroll {

namespace {

// A null column, as SUM gives over no rows, reads as zero.
Decimal amountOf(const QVariant& v) { return v.isNull() ? Decimal() : Decimal::fromDb(v); }

}  // namespace

PayRegister payRegister(const QString& salType, const QDate& from, const QDate& to)
{
    Connection& c = Cn();
    const std::map<QString, LedgerBalance> balances = Acc::GetPeriodBalances(from, to, 1, 0);
    std::map<QString, Decimal> days;
    // Days are summed per employee account over the range, both ends included, and keyed by the
    // trimmed code to match the trimmed Emp_AccCode below.
    QSqlQuery dq = c.exec(QStringLiteral("SELECT Ats_EmpAccCode, CAST(SUM(Ats_Attendance) AS BIGINT) FROM Attn_Sub "
                                         "WHERE Ats_Date >= ? AND Ats_Date <= ? GROUP BY Ats_EmpAccCode"),
                          {from, to});
    while (dq.next())
        days[dq.value(0).toString().trimmed()] = amountOf(dq.value(1));

    PayRegister out;
    QSqlQuery eq = c.exec(QStringLiteral("SELECT Emp_Name, Emp_AccCode FROM Emp_Mst WHERE Emp_SalType = ? "
                                         "ORDER BY Emp_Name, Emp_Refno"),
                          {salType});
    // Employees come by name and then by number, so two employees of one name keep a fixed order.
    while (eq.next()) {
        PayRegisterRow r;
        r.name = eq.value(0).toString().trimmed();
        r.accCode = eq.value(1).toString().trimmed();
        // An employee without a balance or without attendance keeps zeros there.
        if (const auto b = balances.find(r.accCode); b != balances.end()) {
            r.opening = b->second.opening();
            r.debits = b->second.periodDr;
            r.credits = b->second.periodCr;
        }
        if (const auto d = days.find(r.accCode); d != days.end())
            r.days = d->second;
        // The totals take in every employee of the salary type, including those left out of the
        // rows below.
        out.total.opening += r.opening;
        out.total.days += r.days;
        out.total.credits += r.credits;
        out.total.debits += r.debits;
        // A row is kept only when this sum is above zero. An opening of 500 with nothing else
        // gives -500, so the row is dropped, while its opening stays in the total.
        if (-r.opening + r.credits + r.debits + r.days > Decimal())
            out.rows.push_back(r);
    }
    return out;
}

std::optional<Decimal> SiteJobRow::perDay() const
{
    // With no days there is no rate: the caller gets nullopt rather than a division by zero.
    if (days.isZero())
        return std::nullopt;
    return amount / days;
}

SiteJobRegister siteJobRegister(const QDate& from, const QDate& to)
{
    SiteJobRegister out;
    // The inner join lists only sites with attendance in the range, and BETWEEN includes both
    // ends.
    QSqlQuery q = Cn().exec(
        QStringLiteral("SELECT s.St_Name, a.days, a.amt FROM Site_Mst s JOIN "
                       "(SELECT Ats_Site, CAST(SUM(Ats_Attendance) AS BIGINT) AS days, CAST(SUM(Ats_Amt) AS BIGINT) AS amt "
                       "FROM Attn_Sub WHERE Ats_Date BETWEEN ? AND ? GROUP BY Ats_Site) a ON a.Ats_Site = s.St_Refno "
                       "ORDER BY s.St_Name, s.St_Refno"),
        {from, to});
    while (q.next()) {
        SiteJobRow r{q.value(0).toString().trimmed(), amountOf(q.value(1)), amountOf(q.value(2))};
        // Sites whose amount is not above zero are left out of both the rows and the totals.
        if (r.amount <= Decimal())
            continue;
        out.days += r.days;
        out.amount += r.amount;
        out.rows.push_back(r);
    }
    return out;
}

void writeRegisterRows(const QList<QStringList>& gridRows)
{
    QStringList columns{QStringLiteral("Rc_1"), QStringLiteral("Rc_2")};
    // The numeric columns follow the widest row's cells past the first two, capped at eight. A row
    // of 11 cells gives 9, cut to 8, so Rc_3 to Rc_10.
    int numbers = 0;
    for (const QStringList& row : gridRows)
        numbers = std::max(numbers, int(row.size()) - 2);
    numbers = std::min(numbers, 8);
    for (int i = 0; i < numbers; ++i)
        columns << QStringLiteral("Rc_%1").arg(i + 3);
    QList<QVariantList> rows;
    for (const QStringList& cells : gridRows) {
        // The first row with an empty second cell ends the rows; any after it are not written.
        if (cells.value(1).trimmed().isEmpty())
            break;
        QVariantList row{cells.value(0).trimmed(), cells.value(1).trimmed()};
        for (int i = 0; i < numbers; ++i) {
            // A cell that does not parse as a number is stored as null; the others go in with two
            // decimals.
            const auto n = Decimal::parse(cells.value(i + 2));
            row << (n ? QVariant(n->toString(2)) : QVariant());
        }
        rows << row;
    }
    report::writeWorkRows(Cn(), {QStringLiteral("Rep_Crys"), QStringLiteral("Rc_Host"), QStringLiteral("Rc_index")},
                          columns, rows);
}

QString registerHeading(const QString& title, const QString& from, const QString& to)
{
    // The result is the title, then " From " and the first date, then " to  " and the second date,
    // each as given.
    return title + QStringLiteral(" From ") + from + QStringLiteral(" to  ") + to;
}

namespace {

using namespace report;

// Heading and page number, then column titles over a rule; the same for both.
Layout registerPage(const QString& name, bool landscape, int width, const QList<Item>& titles)
{
    Layout l;
    l.name = name;
    l.landscape = landscape;
    l.pageHeader.height = 1250;
    l.pageHeader.items = {
        value("CompanyName", 0, 0, width, Align::Center).bolded().sized(13),
        value("RepHead", 0, 400, width - 2600).bolded(),
        pageText("Page %1 of %2", width - 2600, 400, 2600, Align::Right),
    };
    // Every title is moved to the same top and set bold at size 9, whatever top it came with.
    for (Item t : titles) {
        t.top = 850;
        l.pageHeader.items << t.bolded().sized(9);
    }
    l.pageHeader.items << line(0, 1180, width, 1180);
    l.detail.height = 255;
    return l;
}

Layout payRegisterLayout()
{
    // Columns across the 15398 twips between the margins of a landscape page.
    const int width = 15398, w = 1600;
    // Each column starts where the one before it ends: Opening at 5000, Days at 6600 with width
    // 900, Credit at 7500, Debit at 9100, Net at 10700, Other at 12300 and Closing at 13900.
    const int opening = 5000, days = opening + w, credit = days + 900, debit = credit + w, net = debit + w,
              other = net + w, closing = other + w;
    Layout l = registerPage(QStringLiteral("RepPayReg"), true, width,
                            {text("Sl No", 0, 0, 600), text("Name", 700, 0, 4200),
                             text("Opening", opening, 0, w, Align::Right), text("Days", days, 0, 900, Align::Right),
                             text("Credit", credit, 0, w, Align::Right), text("Debit", debit, 0, w, Align::Right),
                             text("Net", net, 0, w, Align::Right), text("Other", other, 0, w, Align::Right),
                             text("Closing", closing, 0, w, Align::Right)});
    // The fields print Rc_1 to Rc_7, then Rc_9 under Other and Rc_10 under Closing.
    l.detail.items = {
        field("Rc_1", 0, 0, 600).sized(9),
        field("Rc_2", 700, 0, 4200).sized(9),
        field("Rc_3", opening, 0, w, Align::Right).as(Format::Amount).sized(9),
        field("Rc_4", days, 0, 900, Align::Right).as(Format::Amount).sized(9),
        field("Rc_5", credit, 0, w, Align::Right).as(Format::Amount).sized(9),
        field("Rc_6", debit, 0, w, Align::Right).as(Format::Amount).sized(9),
        field("Rc_7", net, 0, w, Align::Right).as(Format::Amount).sized(9),
        field("Rc_9", other, 0, w, Align::Right).as(Format::Amount).sized(9),
        field("Rc_10", closing, 0, w, Align::Right).as(Format::Amount).sized(9),
    };
    return l;
}

Layout siteJobRegisterLayout()
{
    const int width = 10466, w = 2000;
    // Days sits at 5000 with width 1400, Per Day at 6400 and Amount at 8400, so the last column
    // ends at 10400, inside the 10466 width.
    const int days = 5000, perDay = days + 1400, amount = perDay + w;
    Layout l = registerPage(QStringLiteral("RepSiteJobReg"), false, width,
                            {text("Sl No", 0, 0, 600), text("Site Name", 700, 0, 4200),
                             text("Days", days, 0, 1400, Align::Right), text("Per Day", perDay, 0, w, Align::Right),
                             text("Amount", amount, 0, w, Align::Right)});
    l.detail.items = {
        field("Rc_1", 0, 0, 600).sized(9),
        field("Rc_2", 700, 0, 4200).sized(9),
        field("Rc_3", days, 0, 1400, Align::Right).as(Format::Amount).sized(9),
        field("Rc_4", perDay, 0, w, Align::Right).as(Format::Amount).sized(9),
        field("Rc_5", amount, 0, w, Align::Right).as(Format::Amount).sized(9),
    };
    return l;
}

}  // namespace

void registerLayouts()
{
    // Each layout is registered under the same name its builder gives it.
    registerLayout(QStringLiteral("RepPayReg"), payRegisterLayout);
    registerLayout(QStringLiteral("RepSiteJobReg"), siteJobRegisterLayout);
}

}  // namespace kovra::payroll
