#pragma once
// The month and year a salary payment or an advance is for, kept in one
// form: the month's full English name ("December") and the year in four
// digits. The salary payment finds a month's pay records and advances by
// these two texts, so both payments' boxes are read by this one routine,
// when the clerk saves and again inside the engine's save: a month typed
// another way would otherwise be stored where the salary never looks.

#include <QDate>
#include <QString>

namespace kovra {

struct PayPeriod {
    QString month;    // "December"
    QString year;     // "2024"
    int monthNo = 0;  // 12
};

// The period the month and year boxes hold: the month's full name in any
// case, blanks around it ignored, and four digits for the year. `refusal`
// holds the clerk's words when either is none (abbreviations, numbers,
// misspellings, an empty box, a year of two digits or with a letter).
struct PayPeriodReading {
    PayPeriod period;
    QString refusal;
    bool monthRefused = false;  // the month is what is refused (else the year, when refused)
};
PayPeriodReading readPayPeriod(const QString& month, const QString& year);

// The stored form of a typed month name, for a reader that looks rows up
// by it: the full name as the tables keep it; the text trimmed when it
// names no month (nothing is stored under such a text).
QString storedMonthName(const QString& typed);

// The full English name of a month, as the boxes and the tables keep it.
QString payrollMonthName(const QDate& date);
// The number of the month a payment or advance is for: that of its month's
// full name (read as readPayPeriod reads it), or, for a name that is none,
// the month of `date`, the document's date.
int payrollMonthNumber(const QString& name, const QDate& date);

}  // namespace kovra
