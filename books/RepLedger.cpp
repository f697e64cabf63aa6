/*
 * Stores lists of RepLedgerRow in the "Rep_Ledger" work table, and builds such lists from a
 * two-sided book grid. twoSidedBookRows gives each row its print group according to the
 * BookGrouping.
 */
#include "RepLedger.h"

#include "Database.h"

#include <QLocale>

namespace kovra::books {

const report::WorkTable& repLedgerTable()
{
    static const report::WorkTable t{QStringLiteral("Rep_Ledger"), QStringLiteral("Rl_Host"), QStringLiteral("Rl_Index")};
    return t;
}

void writeRepLedger(const QList<RepLedgerRow>& rows)
{
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const RepLedgerRow& r : rows)
        values.append({r.date, r.slNo, r.name, r.drAmt, r.crAmt, r.clAmt,
                       r.clBal ? r.clBal->toDb() : QVariant(QMetaType(QMetaType::LongLong)), r.group});
    report::writeWorkRows(Cn(), repLedgerTable(),
                          {QStringLiteral("Rl_Date"), QStringLiteral("Rl_SlNo"), QStringLiteral("Rl_Name"),
                           QStringLiteral("Rl_DrAmt"), QStringLiteral("Rl_CrAmt"), QStringLiteral("Rl_ClAmt"),
                           QStringLiteral("Rl_ClBal"), QStringLiteral("Rl_Group")},
                          values);
}

namespace {

QString monthOf(const QString& dateText)
{
    const QDate d = QDate::fromString(dateText, QStringLiteral("dd/MM/yyyy"));
    // The C locale gives the English month name whatever the system locale; month 3 gives "March".
    // Empty or unparseable text gives an empty string.
    return d.isValid() ? QLocale::c().monthName(d.month()) : QString();
}

}  // namespace

QList<RepLedgerRow> twoSidedBookRows(const BookGrid& grid, BookGrouping grouping)
{
    const int last = grid.rows() - 1;
    // Rows past the last one read as empty, so the look-ahead below needs no bounds checks.
    auto dateAt = [&](int row) { return row <= last ? grid.text(row, 0).trimmed() : QString(); };
    const bool byMonth = grouping == BookGrouping::ByMonth;

    QList<RepLedgerRow> out;
    QString group = dateAt(2);
    // Row 0 is the heading row and is skipped.
    for (int i = 1; i <= last; ++i) {
        RepLedgerRow r;
        r.date = dateAt(i);
        r.slNo = grid.text(i, 2).trimmed();
        r.name = grid.text(i, 4).trimmed();
        r.drAmt = grid.text(i, 6).trimmed();
        r.crAmt = grid.text(i, 8).trimmed();
        // A total row overrides every other rule; under AllTotal every row is in "TOTAL".
        if (grouping == BookGrouping::AllTotal || r.slNo == u"Total") {
            group = QStringLiteral("TOTAL");
        } else if (i > 1 && !r.date.isEmpty()) {
            group = byMonth ? monthOf(r.date) : r.date;
        } else if (r.name.contains(QStringLiteral("Opening"))) {
            if (!byMonth) {
                // By day, the opening takes the next row's date even when that row is undated,
                // which leaves the group empty.
                group = dateAt(i + 1);
            } else if (!r.date.isEmpty()) {
                group = monthOf(r.date);
            } else {
                group.clear();
                // Scans forward to the first row whose date parses, stopping at the first month
                // name found.
                for (int j = i + 1; j <= last && group.isEmpty(); ++j)
                    group = monthOf(dateAt(j));
            }
        }
        r.group = group;
        out.append(r);
    }
    return out;
}

}  // namespace kovra::books
