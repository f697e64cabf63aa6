/*
 * Reads a typed user level, checks a level change against the person's own level, words database
 * failures for the users window, and writes the user list as a text report. UserReport builds its
 * heading from the global RptColNames and stores its file name and page length in RptFile and
 * RptPageLines. PrintUserList therefore sets those report globals before calling it, and returns
 * the RptFile that UserReport set.
 */
#include "UserAdmin.h"
#include "PrintAmount.h"
#include "DataAccess.h"
#include "Database.h"
#include "Decimal.h"
#include "FirstRun.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <algorithm>

namespace kovra {

std::optional<qint64> userLevelOf(const QString& typed)
{
    const QString t = typed.trimmed();
    // Only the ASCII digits 0 to 9 pass, and at most nine of them, so toLongLong cannot fail or
    // overflow. " 42 " gives 42, while "-5", "4.0" and "+3" give nothing.
    if (t.isEmpty() || t.size() > 9 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return t.toLongLong();
}

QString userLevelRefusal(qint64 ownLevel, qint64 newLevel, std::optional<qint64> currentLevel)
{
    // A level equal to one's own is allowed. With own level 50, giving 40 to a user who now has 60
    // is refused, because that user is already above 50.
    if (newLevel > ownLevel || (currentLevel && *currentLevel > ownLevel))
        return QStringLiteral("A user above your own level cannot be created or changed");
    return {};
}

QString userWindowText(const DbError& e)
{
    // The database's own refusals carry its error code; the program's words none.
    if (e.sqlState().isEmpty())
        return e.text();
    return QStringLiteral("The database did not take this step, so nothing was changed. "
                          "Try again, and tell the administrator if it fails again.");
}

void UserReport(const QString& rptFilename, int linesPerPg, int /*groupFieldIndex*/, const QString& query,
                const QVariantList& binds, bool printSlno, const QList<int>& widths)
{
    RptFile = rptFilename;
    RptPageLines = linesPerPg;
    RecordSet rs;
    const bool any = rs.open(Cn(), query, binds);
    // Columns stop at the fewer of the query's fields and the widths, so widths[c] is never read
    // past its end.
    const int cols = any ? qMin(rs.fieldCount(), int(widths.size())) : int(widths.size());
    RptColHead = QStringLiteral("SlNo ");
    for (int c = 0; c < int(widths.size()); ++c)
        RptColHead += FixWidth(RptColNames.value(c), std::abs(widths[c]), widths[c] <= 0);

    DosReport out;
    qint64 rowNo = 0;
    for (; any && !rs.eof(); rs.moveNext()) {
        QString line;
        if (printSlno)
            line = FixWidth(QString::number(++rowNo), 5);
        for (int c = 0; c < cols; ++c)
            line += widths[c] > 0 ? FixWidth(NullToText(rs.value(c)), widths[c])
                                  : PrintAmount(Decimal::fromDb(rs.value(c)), std::abs(widths[c]));
        out.PFCls(line);
    }
    // Runs after the last row, even when the query gave no rows.
    out.PFCls(QString(), true);
}

QString PrintUserList()
{
    RptWidth = 80;
    RptColNames = {QStringLiteral("USER NAME"), QStringLiteral("USER LEVEL")};
    RptTitle = CenterText(QStringLiteral("USER DETAILS"), 80);
    // The -1 group column is not used. Binding AdminLevel leaves administrators out of the list.
    // The line is 5 + 50 + 10 = 65 characters, within the width of 80.
    UserReport(QStringLiteral("UsrRpt.txt"), 50, -1,
               QStringLiteral("SELECT U_Name, U_Level FROM Users WHERE U_Level < ? ORDER BY U_Name"), {FirstRun::AdminLevel},
               true, {50, 10});
    return RptFile;
}

}  // namespace kovra
