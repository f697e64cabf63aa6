/*
 * Turns a filled trial balance grid into rows of the work table "Rep_Crys", reads them back in the
 * order each output needs, and describes the two printed layouts. showTrialReport ties the steps
 * together: trialCrysRows filters and copies grid cells, and writeRepCrys stores them.
 * trialReportRows reads them back and sorts them for grouped outputs, and showReport renders them
 * with trialLayoutName's layout and trialReportValues' values. Column numbers come from a default
 * TrialNew, so they must match the grid TrialNew lays out. writeTrialBalanceText prints only the
 * closing debit and credit columns.
 */
#include "TrialReport.h"

#include "Database.h"
#include "ReportPresenter.h"
#include "TextFormat.h"
#include "TrialBalance.h"
#include "TwoAmountPrint.h"

#include <algorithm>
#include <numeric>

namespace kovra::books {

using namespace report;

namespace {

// A cell's full value: grouping commas and a trailing " Dr" or " Cr" ignored.
Decimal fullValue(const QString& cell) { return Decimal::leadingNumber(RemoveCommas(cell.trimmed())); }

bool isNet(TrialOutput o) { return o == TrialOutput::LegerWiseNet || o == TrialOutput::GroupWiseNet; }
bool isGrouped(TrialOutput o) { return o == TrialOutput::GroupWise || o == TrialOutput::GroupWiseNet; }

}  // namespace

const WorkTable& repCrysTable()
{
    static const WorkTable t{QStringLiteral("Rep_Crys"), QStringLiteral("Rc_Host"), QStringLiteral("Rc_index")};
    return t;
}

QList<QVariantList> trialCrysRows(const BookGrid& grid, TrialOutput output)
{
    // A default TrialNew only supplies the column numbers its layout uses.
    const TrialNew c;
    QList<QVariantList> out;
    // Row 0 is the grid's heading and is skipped.
    for (int r = 1; r < grid.rows(); ++r) {
        auto cell = [&](int col) { return grid.text(r, col).trimmed(); };
        if (isNet(output)) {
            // The closing rows have a name and no serial; they always stay.
            const bool closingRow = cell(c.colSlNo).isEmpty() && !cell(c.colParticulars).isEmpty();
            // Only the opening and closing cells count. A head with debits and credits but a zero
            // opening and closing is dropped from the net forms.
            const bool carries = !fullValue(cell(c.colOpBal)).isZero() || !fullValue(cell(c.colClBalDr)).isZero()
                                 || !fullValue(cell(c.colClBalCr)).isZero();
            if (!closingRow && !carries)
                continue;
        }
        // LegerWiseNet leaves the serial empty; the other forms keep the grid's numbering. Each
        // row holds eight values, Rc_1 to Rc_8.
        out.append({output == TrialOutput::LegerWiseNet ? QString() : cell(c.colSlNo), cell(c.colParticulars),
                    cell(c.colOpBal), cell(c.colDebit), cell(c.colCredit), cell(c.colClBalDr), cell(c.colClBalCr),
                    cell(c.colGroup)});
    }
    return out;
}

void writeRepCrys(const QList<QVariantList>& rows)
{
    // The column list follows the longest row, capped at ten: rows of eight values give Rc_1 to
    // Rc_8.
    qsizetype width = 0;
    for (const QVariantList& r : rows)
        width = std::max(width, r.size());
    QStringList columns;
    for (int i = 1; i <= std::min<qsizetype>(width, 10); ++i)
        columns << QStringLiteral("Rc_%1").arg(i);
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (QVariantList r : rows) {
        // Shorter rows are padded and longer ones cut to that width. Padding and any invalid value
        // become empty texts.
        r.resize(columns.size());
        for (QVariant& v : r)
            if (!v.isValid())
                v = QString();
        values.append(r);
    }
    writeWorkRows(Cn(), repCrysTable(), columns, values);
}

ReportRows trialReportRows(TrialOutput output)
{
    const ReportRows rows = readWorkTable(Cn(), repCrysTable());
    // Ledger-wise outputs keep the stored order.
    if (!isGrouped(output))
        return rows;
    // By group name, then particulars, without regard to case; ties keep the grid's order.
    const int group = rows.columnIndex(QStringLiteral("Rc_8")), name = rows.columnIndex(QStringLiteral("Rc_2"));
    // Row indices are sorted rather than the rows themselves. The rows are then copied in that
    // order into a new ReportRows with the same columns.
    std::vector<int> order(rows.rowCount());
    std::iota(order.begin(), order.end(), 0);
    auto key = [&](int row, int col) { return rows.value(row, col).toString(); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int byGroup = QString::compare(key(a, group), key(b, group), Qt::CaseInsensitive);
        if (byGroup != 0)
            return byGroup < 0;
        return QString::compare(key(a, name), key(b, name), Qt::CaseInsensitive) < 0;
    });
    QList<QVariantList> sorted;
    sorted.reserve(rows.rowCount());
    for (int i : order) {
        QVariantList r;
        for (int c = 0; c < rows.columnCount(); ++c)
            r.append(rows.value(i, c));
        sorted.append(r);
    }
    return ReportRows(rows.columns(), sorted);
}

QString trialLayoutName(TrialOutput output)
{
    return isGrouped(output) ? QStringLiteral("RepTrialnewGrp") : QStringLiteral("RepTrialnew");
}

ReportValues trialReportValues(const QString& caption, const QString& fromDateText)
{
    ReportValues v = bookValues(caption);
    // The leading blank separates the date from the "From" text the layout places just before it.
    v[QStringLiteral("SubHeaf")] = u' ' + fromDateText;
    return v;
}

void showTrialReport(const BookGrid& grid, TrialOutput output, const QString& caption, const QString& fromDateText)
{
    writeRepCrys(trialCrysRows(grid, output));
    showReport(trialLayoutName(output), trialReportRows(output), trialReportValues(caption, fromDateText));
}

Layout trialLayout(bool grouped)
{
    Layout l;
    l.name = grouped ? QStringLiteral("RepTrialnewGrp") : QStringLiteral("RepTrialnew");
    l.landscape = true;
    // Columns across the 15398 twips between the margins of a landscape A4.
    const int full = 15398, amountWidth = 1900;
    const int slNo = 0, particulars = 800, opBal = 5500, debit = 7500, credit = 9500, drBal = 11500, crBal = 13450;

    l.pageHeader.height = 1700;
    l.pageHeader.items = {
        value("CompanyName", 0, 0, full, Align::Center).bolded().sized(13),
        value("CompanyAdd1", 0, 300, full, Align::Center),
        value("RepHead", 0, 620, 9000).bolded(),
        pageText("Page %1 of %2", full - 3000, 620, 3000, Align::Right),
        text("From", 0, 900, 700),
        value("SubHeaf", 700, 900, 3000),
        text("Sl No", slNo, 1250, 750).bolded(),
        text("Particulars", particulars, 1250, 4600).bolded(),
        text("Op.Bal", opBal, 1250, amountWidth, Align::Right).bolded(),
        text("Debit Amt", debit, 1250, amountWidth, Align::Right).bolded(),
        text("Credit Amt", credit, 1250, amountWidth, Align::Right).bolded(),
        text("Debit Bal", drBal, 1250, amountWidth, Align::Right).bolded(),
        text("Credit Bal", crBal, 1250, amountWidth, Align::Right).bolded(),
        line(0, 1580, full, 1580),
    };
    // Only the grouped layout breaks on Rc_8, which matches trialReportRows sorting grouped
    // outputs by that column first.
    if (grouped) {
        Group g;
        g.column = QStringLiteral("Rc_8");
        g.header.height = 320;
        g.header.items = {groupValue(0, 0, 60, 9000).bolded()};
        l.groups = {g};
    }
    l.detail.height = 255;
    // The detail prints Rc_1 to Rc_7; Rc_8 appears only as the group heading.
    l.detail.items = {
        field("Rc_1", slNo, 0, 750).sized(9),
        field("Rc_2", particulars, 0, 4650).sized(9),
        field("Rc_3", opBal, 0, amountWidth, Align::Right).sized(9),
        field("Rc_4", debit, 0, amountWidth, Align::Right).sized(9),
        field("Rc_5", credit, 0, amountWidth, Align::Right).sized(9),
        field("Rc_6", drBal, 0, amountWidth, Align::Right).sized(9),
        field("Rc_7", crBal, 0, amountWidth, Align::Right).sized(9),
    };
    l.pageFooter.height = 300;
    l.pageFooter.items = {value("Print date", 0, 40, 3000).sized(8)};
    return l;
}

void writeTrialBalanceText(const BookGrid& grid, const QString& title)
{
    const TrialNew c;
    // Only the serial, the particulars and the two closing columns reach the print; the opening
    // and period amounts are left out.
    writeTwoAmountPrint(QStringLiteral("RptTrial.txt"), title,
                        {QStringLiteral("        Debit|"), 8, QStringLiteral("Credit|")},
                        twoAmountLines(grid, c.colSlNo, c.colParticulars, c.colClBalDr, c.colClBalCr));
}

}  // namespace kovra::books
