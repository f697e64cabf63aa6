/*
 * Reads every member joined to its sponsor's row in SponserView, orders the rows by a key built
 * from each registration number, lays them out as fixed-width lines and writes those lines to a
 * text report. MemberListRows supplies the rows, MemberListLines turns them into text, and
 * WriteMemberList sends each line to a TextReport and closes it. A static flag makes a call that
 * arrives while a run is still going return an empty path without writing.
 */
#include "MemberList.h"

#include "DataAccess.h"
#include "Decimal.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <algorithm>

namespace kovra {

namespace {

// Sorting key of a registration number: numbers by value first, then the rest.
struct RegNoKey {
    bool isNumber;
    Decimal value;
    QString text;
    // Numbers sort before non-numbers; numbers compare by value, and only equal values fall back
    // to text: "2" comes before "10", and "010" before "10" because their values tie and "010" is
    // the smaller text.
    bool operator<(const RegNoKey& o) const
    {
        if (isNumber != o.isNumber)
            return isNumber;
        if (isNumber && value != o.value)
            return value < o.value;
        return text < o.text;
    }
};

RegNoKey keyOf(const QString& regNo)
{
    const QString t = regNo.trimmed();
    // Text containing a comma never goes to Decimal::parse, so it always lands in the non-number
    // group.
    const auto v = t.contains(u',') ? std::nullopt : Decimal::parse(t);
    // A non-number carries a zero value, which operator< never reads, since the value is compared
    // only when both sides are numbers.
    return {v.has_value(), v.value_or(Decimal()), t};
}

}  // namespace

std::vector<MemberListRow> MemberListRows()
{
    RecordSet r;
    std::vector<std::pair<RegNoKey, MemberListRow>> keyed;
    // The LEFT JOIN keeps a member whose Mb_SponserID matches no Sp_Code in the view.
    if (r.open(Cn(), QStringLiteral("SELECT Mb_RegNo, Mb_Name, Mb_Mobile, Sp_RegNo, Sp_Name, Sp_Mobile "
                                    "FROM Mbr_Mst LEFT JOIN SponserView ON Mb_SponserID = Sp_Code"))) {
        for (; !r.eof(); r.moveNext()) {
            MemberListRow row{r.text(QStringLiteral("Mb_RegNo")), r.text(QStringLiteral("Mb_Name")),
                              r.text(QStringLiteral("Mb_Mobile")), r.text(QStringLiteral("Sp_RegNo")),
                              r.text(QStringLiteral("Sp_Name"))};
            keyed.emplace_back(keyOf(row.regNo), row);
        }
    }
    // The sort is stable, so rows whose keys tie, meaning the same trimmed text, keep the order
    // the query returned them in.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<MemberListRow> rows;
    rows.reserve(keyed.size());
    for (auto& k : keyed)
        rows.push_back(std::move(k.second));
    return rows;
}

QStringList MemberListLines(const std::vector<MemberListRow>& rows)
{
    QStringList lines;
    lines << CenterText(QStringLiteral("Member and Sponser Details"), 80)
          << CenterText(QStringLiteral("----------------"), 80) << QString();
    lines << FixWidth(QStringLiteral("SlNo"), 5) + FixWidth(QStringLiteral("RegNo"), 6)
                 + FixWidth(QStringLiteral("Name"), 30) + FixWidth(QStringLiteral("Mobile"), 12)
                 + FixWidth(QStringLiteral("S.RegNo"), 8) + FixWidth(QStringLiteral("S.Name"), 30)
          << DashLine(80) << QString();
    int slNo = 1;
    for (const MemberListRow& row : rows) {
        lines << FixWidth(QString::number(slNo++), 5) + FixWidth(row.regNo, 6) + FixWidth(row.name, 30)
                     + FixWidth(row.mobile, 12) + FixWidth(row.sponsorRegNo, 8) + FixWidth(row.sponsorName, 30);
    }
    lines << DashLine(80);
    return lines;
}

QString WriteMemberList()
{
    // The flag is function-static, so it is shared by every call in the process.
    static bool running = false;
    if (running)
        return {};
    running = true;
    // The flag is released however the run ends.
    struct Release {
        // The destructor runs on a normal return and also when a DbError or PrintFileError unwinds
        // the run.
        ~Release() { running = false; }
    } release;

    const QStringList lines = MemberListLines(MemberListRows());
    TextReport report(QStringLiteral("Members.txt"));
    for (const QString& line : lines)
        report.writeLine(line);
    report.close();
    // Returns the path the report left in RptFile.
    return RptFile;
}

}  // namespace kovra
