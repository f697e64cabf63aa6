/*
 * Month and year boxes are read into one stored form. monthNamed matches a full month name in any
 * case. readPayPeriod refuses anything else, in the clerk's words. The other routines turn names
 * and dates into names or numbers without refusing.
 */
#include "PayPeriod.h"

#include <QLocale>
#include <QRegularExpression>

namespace kovra {

namespace {

// The number of the month the text names in full, any case; 0 for none.
int monthNamed(const QString& typed)
{
    const QString name = typed.trimmed();
    // The C locale gives the English month names whatever the system's language is.
    for (int m = 1; m <= 12; ++m)
        if (name.compare(QLocale::c().monthName(m), Qt::CaseInsensitive) == 0)
            return m;
    return 0;
}

// It starts with a space because it is appended to each refusal.
const QString kNothingSaved = QStringLiteral(" Nothing was saved.");

}  // namespace

PayPeriodReading readPayPeriod(const QString& month, const QString& year)
{
    PayPeriodReading r;
    const int m = monthNamed(month);
    // The month is checked first, so a bad month and a bad year together refuse only the month.
    if (m == 0) {
        r.refusal = month.trimmed().isEmpty()
                        ? QStringLiteral("Month: type the month's name in full, as December.")
                        : QStringLiteral("Month: \"%1\" is not a month's name. Type it in full, as December.")
                              .arg(month.trimmed());
        r.refusal += kNothingSaved;
        r.monthRefused = true;
        return r;
    }
    // Four plain digits: "26" or "2O26" would be stored beside every other
    // year's "2026" and never matched.
    static const QRegularExpression fourDigits(QStringLiteral("^[1-9][0-9]{3}$"));
    const QString y = year.trimmed();
    // A leading zero is refused too, so "0999" fails just as "26" does.
    if (!fourDigits.match(y).hasMatch()) {
        r.refusal = (y.isEmpty() ? QStringLiteral("Year: type the year in four digits, as 2024.")
                                 : QStringLiteral("Year: \"%1\" is not a year. Type it in four digits, as 2024.").arg(y))
                    + kNothingSaved;
        return r;
    }
    r.period = {QLocale::c().monthName(m), y, m};
    return r;
}

QString storedMonthName(const QString& typed)
{
    const int m = monthNamed(typed);
    // "december " gives "December", while "Dec" is returned as "Dec".
    return m == 0 ? typed.trimmed() : QLocale::c().monthName(m);
}

QString payrollMonthName(const QDate& date) { return QLocale::c().monthName(date.month()); }

int payrollMonthNumber(const QString& name, const QDate& date)
{
    const int m = monthNamed(name);
    return m == 0 ? date.month() : m;
}

}  // namespace kovra
