/*
 * Plain functions behind the trip sheet screen's arithmetic, plus the trip register report. Every
 * box text is read through TripBoxNumber, so CalculateTrip, TripIncome and TripBoxKm all take the
 * same leading-number reading of what was typed. registerTripRegisterLayout must run before the
 * report layer can build "RepTripReg". TripRegisterRows supplies its rows, and TripRegisterValues
 * supplies CompanyName and RepHead, the two values its page header asks for.
 */
#include "TripSheet.h"

#include "Database.h"
#include "FigureCap.h"
#include "LoginState.h"
#include "ReportLayout.h"

#include <limits>
#include <stdexcept>

namespace kovra {

Decimal TripBoxNumber(const QString& text)
{
    return Decimal::leadingNumber(text);
}

std::optional<qint32> TripBoxKm(const QString& text)
{
    // Half-even rounding: "12.5" gives 12 and "13.5" gives 14. The 64-bit result is range-checked
    // before it is narrowed to 32 bits.
    const qint64 km = TripBoxNumber(text).toUnits(Rounding::HalfEven);
    if (km > std::numeric_limits<qint32>::max() || km < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return qint32(km);
}

std::optional<TripRun> CalculateTrip(const QString& kmStart, const QString& kmEnd, const QString& rate)
{
    const Decimal start = TripBoxNumber(kmStart);
    const Decimal end = TripBoxNumber(kmEnd);
    const Decimal r = TripBoxNumber(rate);
    // Equal readings, or an end below the start, give a TripRun with both strings empty.
    if (!(start < end))
        return TripRun{};
    try {
        const Decimal run = end - start;
        // A rate of 0 or below still shows the distance, with the cost left empty.
        if (!(r > Decimal()))
            return TripRun{run.toString(), {}};
        // Checked before multiplying, so a cost too large for the figures gives no result instead
        // of an overflowed one.
        if (ProductTooLarge(run, r))
            return std::nullopt;
        // The cost is money: kept to the paisa, the rest cut off, whatever
        // places the rate per kilometre has (0.001 a km over 247 km is 0.24).
        return TripRun{run.toString(), (run * r).cut(AmountPlaces).toString()};
    } catch (const std::exception&) {
        return std::nullopt;  // a distance past what the figures hold
    }
}

QString TripIncome(const QString& income, const QString& oldCost, const QString& newCost)
{
    // Compared as numbers, so an income of "120" still counts as the old cost "120.00" and is
    // replaced by the new cost.
    if (income.trimmed().isEmpty() || TripBoxNumber(income) == TripBoxNumber(oldCost))
        return newCost;
    return income;
}

QString TripNumber(const QString& typed, const QDate& date)
{
    const QString t = typed.trimmed();
    // A blank trip number becomes the date as two-digit day, month and year separated by dashes.
    return t.isEmpty() ? date.toString(QStringLiteral("dd-MM-yy")) : t;
}

void registerTripRegisterLayout()
{
    using namespace report;
    // Registered as a builder, so the layout is put together when the report layer asks for it.
    registerLayout(QString::fromLatin1(TripRegisterLayout), [] {
        Layout l;
        l.name = QString::fromLatin1(TripRegisterLayout);
        l.landscape = true;
        // One line a trip: the trip, then its figures. Widths in twips, from the left margin.
        struct Col {
            const char* head;
            const char* column;
            int width;
            Align align;
            Format format;
            bool total;
        };
        // One table drives the column heads, the detail fields and the footer totals in a single
        // pass below.
        const Col cols[] = {
            {"Trip No", "Vt_No", 800, Align::Left, Format::Text, false},
            {"Date", "Vt_Date", 1000, Align::Left, Format::Date, false},
            {"Reg No", "Vt_RegNo", 1300, Align::Left, Format::Text, false},
            {"From", "Vt_From", 1300, Align::Left, Format::Text, false},
            {"To", "Vt_To", 1300, Align::Left, Format::Text, false},
            {"Narration", "Vt_TripNarr", 1500, Align::Left, Format::Text, false},
            {"Kms. Run", "Vt_KmRun", 800, Align::Right, Format::Text, true},
            {"Rate/Km", "Vt_RateKm", 800, Align::Right, Format::Money, false},
            {"Run. Cost", "Vt_RunCost", 1000, Align::Right, Format::Money, true},
            {"Income", "Vt_Income", 1000, Align::Right, Format::Money, true},
            {"Mtl. Exp", "Vt_MtlExp", 1000, Align::Right, Format::Money, true},
            {"Dsl. Exp", "Vt_DslExp", 1000, Align::Right, Format::Money, true},
            {"Wks. Exp", "Vt_WksExp", 1000, Align::Right, Format::Money, true},
            {"Parts. Exp", "Vt_PrtExp", 1000, Align::Right, Format::Money, true},
        };
        // Each column takes its width plus a 30-twip gap. The widths add to 15800, and 14 gaps of
        // 30 bring the total to 16220, which is the span of the headers and rules.
        int width = 0;
        for (const Col& c : cols)
            width += c.width + 30;

        l.pageHeader.height = 1300;
        // The rules at 960 and 1260 enclose the column heads printed at 990. The page count sits
        // in the rightmost 2000 twips, level with RepHead.
        l.pageHeader.items << value(QStringLiteral("CompanyName"), 0, 0, width, Align::Center).bolded().sized(14).tall(360)
                           << value(QStringLiteral("RepHead"), 0, 420, width, Align::Center).bolded().sized(11).tall(300)
                           << pageText(QStringLiteral("Page %1 of %2"), width - 2000, 420, 2000, Align::Right).sized(8)
                           << line(0, 960, width, 960) << line(0, 1260, width, 1260);
        l.detail.height = 240;
        l.reportFooter.height = 400;
        l.reportFooter.items << line(0, 40, width, 40)
                             << text(QStringLiteral("Total"), 0, 100, 1000).bolded().sized(8);
        int left = 0;
        for (const Col& c : cols) {
            l.pageHeader.items << text(QString::fromLatin1(c.head), left, 990, c.width, c.align).bolded().sized(8);
            l.detail.items << field(QString::fromLatin1(c.column), left, 0, c.width, c.align).as(c.format).sized(8);
            // "Kms. Run" is shown as text, so its total is formatted as Amount; the money columns
            // keep Money.
            if (c.total)
                l.reportFooter.items << sum(QString::fromLatin1(c.column), SumOver::Report, left, 100, c.width)
                                            .as(c.format == Format::Money ? Format::Money : Format::Amount)
                                            .bolded()
                                            .sized(8);
            // Same step as the width sum, so the last column ends 30 twips short of width.
            left += c.width + 30;
        }
        // No page footer; totals appear only once, in the report footer.
        l.pageFooter.height = 0;
        return l;
    });
}

report::ReportRows TripRegisterRows(Connection& c, const QString& regNo, const QDate& from, const QDate& to)
{
    // BETWEEN includes both dates.
    QString sql = QStringLiteral("SELECT * FROM Vehicle_Trn WHERE Vt_Date BETWEEN ? AND ?");
    QVariantList binds{from, to};
    if (!regNo.trimmed().isEmpty()) {
        // A blank registration leaves the filter off, so every vehicle's trips are listed.
        sql += QStringLiteral(" AND ") + c.dialect().equalsNoCase(QStringLiteral("trim(Vt_RegNo)"));
        binds << regNo.trimmed();
    }
    return report::readRows(c, sql + QStringLiteral(" ORDER BY Vt_RefNo"), binds);
}

report::ReportValues TripRegisterValues(const QString& fromText, const QString& toText)
{
    return {{QStringLiteral("CompanyName"), CmpName},
            {QStringLiteral("RepHead"), QStringLiteral("Trip Register From ") + fromText + QStringLiteral(" to  ") + toText}};
}

}  // namespace kovra
