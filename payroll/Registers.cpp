/*
 * Writes fixed-width text reports of 80 or 79 columns through TextReport, one file per report. The
 * attendance and room-advance registers read rows from IO_Sub and Ch_Trn and print them; the
 * overtime, income-tax, PF challan and pending-loan reports write only titles, heads and rules.
 * Direct reports start with startDirect and go out through writeLine. The room-advance register
 * instead sets the shared RptWidth, RptTitle and RptColHead and prints through RptPrintLine.
 * titleDate and periodTitle build the dates and period text of the titles.
 */
#include "Registers.h"
#include "PrintAmount.h"

#include "DataAccess.h"
#include "Database.h"
#include "IoTrn.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <map>

namespace kovra {

namespace {

// Written as the first line of every report that startDirect opens, ahead of the centred title.
const QString kPrinterCodes = QString(QChar(27)) + QChar(18);

// A report written as it stands: the printer codes, then the title centred in 80.
void startDirect(TextReport& rpt, const QString& title)
{
    rpt.writeLine(kPrinterCodes);
    rpt.writeLine(CenterText(title, 80));
}

// The foot of a frame without rows: two rules, the total line, a rule.
void writeEmptyFoot(TextReport& rpt)
{
    rpt.writeLine(DashLine(80));
    rpt.writeLine(DashLine(80));
    rpt.writeLine(QStringLiteral("Total :- "));
    rpt.writeLine(DashLine(80));
    rpt.close();
}

}  // namespace

// Day and month are padded to two digits and the year to four, with slashes between.
QString titleDate(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QString periodTitle(const QString& words, const QDate& from, const QDate& to)
{
    // Two spaces follow "from" and one stands on each side of "To", for example "Pf Challan from
    // <from> To <to>".
    return words + QStringLiteral(" from  ") + titleDate(from) + QStringLiteral(" To ") + titleDate(to);
}

void writeAttendanceRegister(const QDate& from, const QDate& to, const QString& employee)
{
    // The first line of each day, as the muster roll saved them.
    struct Times {
        QString in, out;
    };
    // Keyed by date, so the day loop below looks each day up directly, whatever order the days
    // come in.
    std::map<QDate, Times> days;
    RecordSet r;
    // When from is after to, the query is skipped and the day loop runs no times, so the report
    // has only its heads and a present count of 0. The ORDER BY puts a day's first line (lowest
    // Is_Refno, then Is_Slno) first, and try_emplace keeps that one and ignores later lines of the
    // same day.
    if (from <= to
        && r.open(Cn(),
                  QStringLiteral("SELECT Is_Date, Is_InTime, IS_OutTime FROM IO_Sub WHERE Is_Code = ? "
                                 "AND Is_Date BETWEEN ? AND ? ORDER BY Is_Date, Is_Refno, Is_Slno"),
                  {employee, from, to}))
        for (; !r.eof(); r.moveNext())
            days.try_emplace(r.date(QStringLiteral("Is_Date")),
                             Times{r.text(QStringLiteral("Is_InTime")), r.text(QStringLiteral("IS_OutTime"))});

    TextReport rpt(QStringLiteral("AttLst.txt"));
    startDirect(rpt, periodTitle(QStringLiteral("Attendence Register"), from, to));
    rpt.writeLine(QString());
    rpt.writeLine(QString());
    rpt.writeLine(FixWidth(QStringLiteral("SlNo"), 4) + QStringLiteral("  ") + FixWidth(QStringLiteral("Date"), 12) + u' '
                  + FixWidth(QStringLiteral("Status"), 14) + FixWidth(QStringLiteral("InTime"), 10, true)
                  + FixWidth(QStringLiteral("OutTime"), 10, true) + QStringLiteral("  ")
                  + FixWidth(QStringLiteral("Hours Worked"), 12, true) + QStringLiteral("  ")
                  + FixWidth(QStringLiteral("O.T.Worked"), 12, true));
    rpt.writeLine(DashLine(80));
    rpt.writeLine(QString());
    rpt.writeLine(employee);
    rpt.writeLine(DashLine(24));
    rpt.writeLine(QString());
    // k numbers every day of the period, present or absent; present counts only the days found in
    // the muster roll.
    int k = 0, present = 0;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        const QString head = FixWidth(QString::number(++k), 4) + QStringLiteral("  ") + FixWidth(titleDate(d), 12) + u' ';
        const auto found = days.find(d);
        if (found == days.end()) {
            rpt.writeLine(head + FixWidth(QStringLiteral("Absent"), 14));
            continue;
        }
        // When readTime cannot read the stored text as a time, shown prints that text as it stands
        // and the hours fall to 0.
        const std::optional<QTime> in = readTime(found->second.in), out = readTime(found->second.out);
        const auto shown = [](const std::optional<QTime>& t, const QString& text) {
            return t ? t->toString(QStringLiteral("HH:mm:ss")) : text;
        };
        // Whole hours: the minutes play no part.
        const int hours = in && out ? out->hour() - in->hour() : 0;
        // A present day leaves the status column blank, and the overtime column always prints 0.
        rpt.writeLine(head + FixWidth(QString(), 14) + FixWidth(shown(in, found->second.in), 10, true)
                      + FixWidth(shown(out, found->second.out), 10, true) + QStringLiteral("  ")
                      + FixWidth(QString::number(hours), 12, true) + QStringLiteral("  ")
                      + FixWidth(QStringLiteral("0"), 12, true));
        ++present;
    }
    rpt.writeLine(DashLine(80));
    // The count of days present, right-aligned in 24 columns.
    rpt.writeLine(FixWidth(QString::number(present), 24, true));
    rpt.writeLine(DashLine(80));
    rpt.close();
}

void writeOverTimeRegister(const QDate& from, const QDate& to)
{
    TextReport rpt(QStringLiteral("OTRpt.txt"));
    startDirect(rpt, periodTitle(QStringLiteral("Over Time Register"), from, to));
    rpt.writeLine(QString());
    rpt.writeLine(FixWidth(QStringLiteral("SlNo"), 4) + u' ' + FixWidth(QStringLiteral("Employee Name"), 20) + u' '
                  + FixWidth(QStringLiteral("TotDays"), 7) + u' ' + FixWidth(QStringLiteral("Absent"), 6) + u' '
                  + FixWidth(QStringLiteral("Worked"), 10) + FixWidth(QStringLiteral("Hours"), 10)
                  + FixWidth(QStringLiteral("Worked"), 10) + FixWidth(QStringLiteral("O.T Worked"), 10));
    // No query runs for this register; writeEmptyFoot adds the foot and also closes the file.
    writeEmptyFoot(rpt);
}

void writeIncomeTaxStatement(const QDate& from, const QDate& to)
{
    TextReport rpt(QStringLiteral("IncomeTaxRpt.txt"));
    startDirect(rpt, periodTitle(QStringLiteral("Income Tax Statement"), from, to));
    rpt.writeLine(QString());
    rpt.writeLine(FixWidth(QStringLiteral("SlNo"), 4) + u' ' + FixWidth(QStringLiteral("Name"), 30) + u' '
                  + FixWidth(QStringLiteral("Gross Salary"), 12, true) + QStringLiteral("     ")
                  + FixWidth(QStringLiteral("Income Tax Amount"), 20));
    writeEmptyFoot(rpt);
}

void writePfChallan(const QDate& from, const QDate& to)
{
    TextReport rpt(QStringLiteral("PfChallan.txt"));
    startDirect(rpt, periodTitle(QStringLiteral("Pf Challan"), from, to));
    rpt.writeLine(QString());
    QString heads;
    // Eight heads of 10 columns each fill the 80-column line.
    for (const char* h : {"Baisc", "Pf", "A/C 1", "A/C 2", "A/C 10", "A/C 21", "A/C 22", "Total"})
        heads += FixWidth(QString::fromLatin1(h), 10, true);
    rpt.writeLine(heads);
    rpt.writeLine(DashLine(80));
    rpt.writeLine(DashLine(80));
    // Each of the four lines prints a default Decimal(), so the challan carries no amount reckoned
    // from any table.
    for (const char* label : {"Employer's Share    :- ", "Employee's Share    :- ", "ADM Charge          :- ",
                              "Challan Amount      :- "})
        rpt.writeLine(FixWidth(QString::fromLatin1(label), 29) + FormatAmount(Decimal()));  // the amount at column 30
    rpt.writeLine(DashLine(80));
    rpt.close();
}

void writePendingLoanHeads(const QDate& from, const QDate& to)
{
    TextReport rpt(QStringLiteral("EmpList.txt"));
    startDirect(rpt, periodTitle(QStringLiteral("Pending Loan Statement"), from, to));
    rpt.writeLine(QString());
    rpt.writeLine(QString());
    rpt.writeLine(FixWidth(QStringLiteral("SlNo"), 5) + QStringLiteral("  ") + FixWidth(QStringLiteral("Name"), 29)
                  + FixWidth(QStringLiteral("Loan Paid"), 15, true) + FixWidth(QStringLiteral("Recoverd"), 15, true)
                  + FixWidth(QStringLiteral("Pending Amt"), 15, true));
    rpt.writeLine(DashLine(80));
    // Only the heads and one rule are written: no rows and no total.
    rpt.close();
}

void writeRoomAdvanceRegister(const QDate& date, const QString& room)
{
    RecordSet r;
    // Only the stays of this room that arrived on or after date are read; the room text is trimmed
    // before it is matched against Ch_RmNo.
    r.open(Cn(),
           QStringLiteral("SELECT Ch_RmNo, Ch_Datein, Ch_Advance, Ch_status FROM Ch_Trn WHERE Ch_Datein >= ? "
                          "AND Ch_RmNo = ? ORDER BY Ch_Dateout, Ch_Datein"),
           {date, room.trimmed()});
    TextReport rpt(QStringLiteral("AdvRpt.txt"));
    // These shared report settings are set before the first RptPrintLine call below.
    RptWidth = 79;
    RptTitle = CenterText(QStringLiteral("Advance Ledger As on ") + titleDate(date) + u' ', 79);
    RptColHead = FixWidth(QStringLiteral("  Room No"), 10) + QString(9, u' ') + FixWidth(QStringLiteral("Advance"), 15, true)
                 + QStringLiteral("  ") + FixWidth(QStringLiteral("Collection"), 12)
                 + FixWidth(QStringLiteral("Advance"), 15, true) + QStringLiteral("  ")
                 + FixWidth(QStringLiteral("Refunded"), 15);
    Decimal collected, refunded;
    for (; !r.eof(); r.moveNext()) {
        const Decimal advance = r.amount(QStringLiteral("Ch_Advance"));
        // A stay of status "V" counts its whole advance as refunded, and any other status refunds
        // nothing. Example: advances of 500 (status V) and 300 (another status) give 800 collected
        // and 500 refunded.
        const Decimal back = r.text(QStringLiteral("Ch_status")).trimmed() == u"V" ? advance : Decimal();
        collected += advance;
        refunded += back;
        // The totals take every row, but a row prints only when its advance is above zero.
        if (advance > Decimal())
            rpt.RptPrintLine(QStringLiteral("  ") + FixWidth(r.text(QStringLiteral("Ch_RmNo")), 10) + QStringLiteral("    ")
                             + FixWidth(titleDate(r.date(QStringLiteral("Ch_Datein"))), 15)
                             + PrintAmount(advance, 15) + QStringLiteral("  ")
                             + PrintAmount(back, 15));
    }
    rpt.RptPrintLine(DashLine(79));
    // The widths passed to PrintAmount set the two totals under the advance and refunded columns.
    rpt.RptPrintLine(PrintAmount(collected, 46) + PrintAmount(refunded, 27));
    rpt.close();
}

}  // namespace kovra
