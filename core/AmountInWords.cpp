/*
 * Spells amounts in the Indian grouping by recursion. Each order splits off its quotient, spoken
 * by TensInWords, and passes the remainder to the next smaller order. The join helper puts a blank
 * between pieces. AmountInWords rounds the amount, picks the function matching the rupee range,
 * and then adds the rupees and paise wording.
 */
#include "AmountInWords.h"

#include <array>

namespace kovra {

namespace {

const std::array<const char*, 11> kUnits = {"Zero", "One", "Two", "Three", "Four", "Five",
                                            "Six", "Seven", "Eight", "Nine", "Ten"};
// 10 to 19.
const std::array<const char*, 10> kTeens = {"Ten", "Elevan", "Tweleve", "Thirteen", "Fourteen",
                                            "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
// The tens digit 1 to 9.
const std::array<const char*, 9> kTens = {"Ten", "Twenty", "Thirty", "Fourty", "Fifty",
                                          "Sixty", "Seventy", "Eighty", "Ninety"};

// Returns an empty text outside 0 to 10.
QString units(qint64 n) { return n >= 0 && n <= 10 ? QString::fromLatin1(kUnits[n]) : QString(); }

// A leading part and the rest: the rest alone when the leading part is blank,
// otherwise both with one blank between (so an empty rest leaves a trailing blank).
QString join(const QString& lead, const QString& rest)
{
    return lead.trimmed().isEmpty() ? rest : lead + u' ' + rest;
}

// One order of magnitude (thousand, lakh, crore) and the rest handed on.
QString order(qint64 n, qint64 divisor, const char* word, QString (*smaller)(qint64))
{
    // Worked example: order(12045, 1000, "Thousand", HundredsInWords) gives q=12 and r=45. The
    // lead is "Tweleve " + " Thousand" and the rest is "Fourty Five", so the result is "Tweleve
    // Thousand Fourty Five".
    const qint64 q = n / divisor, r = n - divisor * q;
    const QString lead = q > 0 ? TensInWords(q) + u' ' + QLatin1String(word) : QString();
    return join(lead, r > 0 ? smaller(r) : QString());
}

}  // namespace

QString NumWord(qint64 n) { return units(n); }

QString TensInWords(qint64 n)
{
    // Joining with an empty rest leaves a trailing blank, so 7 gives "Seven ".
    if (n < 10)
        return join(units(n), {});
    if (n < 20)
        return join(QString::fromLatin1(kTeens[n - 10]), {});
    const qint64 t = n / 10, r = n - 10 * t;
    // For 40: t=4 and r=0, giving "Fourty ".
    return join(QString::fromLatin1(kTens[t - 1]), r > 0 ? units(r) : QString());
}

QString HundredsInWords(qint64 n)
{
    // From 20 to 99, h is 0, so the lead is blank and join returns only TensInWords(r).
    if (n < 20)
        return TensInWords(n);
    const qint64 h = n / 100, r = n - 100 * h;
    // For 305: h=3 and r=5, giving "Three Hundred Five ".
    return join(h > 0 ? units(h) + QLatin1String(" Hundred") : QString(), r > 0 ? TensInWords(r) : QString());
}

QString ThousandsInWords(qint64 n) { return order(n, 1000, "Thousand", HundredsInWords); }
QString LakhsInWords(qint64 n) { return order(n, 100000, "Lakh", ThousandsInWords); }
QString CroresInWords(qint64 n) { return order(n, 10000000, "Crore", LakhsInWords); }

QString AmountInWords(Decimal amount)
{
    if (amount.isNegative())
        return QStringLiteral("Minus ") + AmountInWords(-amount);
    const Decimal paid = amount.round(2, Rounding::HalfUp);
    const qint64 rupees = paid.toUnits(Rounding::TowardZero);
    // This is the fraction left after rounding to two places, expressed in paise.
    const qint64 paise = (paid.raw() % Decimal::One) / 100;

    QString words;
    // A rupee amount of 0 reads "Zero". For 1000000000 and above no branch matches, so words stays
    // empty.
    if (rupees < 10)
        words = units(rupees);
    else if (rupees < 100)
        words = TensInWords(rupees);
    else if (rupees < 1000)
        words = HundredsInWords(rupees);
    else if (rupees < 100000)
        words = ThousandsInWords(rupees);
    else if (rupees < 10000000)
        words = LakhsInWords(rupees);
    else if (rupees < 1000000000)
        words = CroresInWords(rupees);

    // Paise below 10 use units, so 0.05 reads "Zero Rupees and Five Paise Only.".
    if (paise == 0)
        words += QLatin1String(" Rupees");
    else if (paise < 10)
        words += QLatin1String(" Rupees and ") + units(paise) + QLatin1String(" Paise");
    else
        words += QLatin1String(" Rupees and ") + TensInWords(paise) + QLatin1String(" Paise");
    return words + QLatin1String(" Only.");
}

}  // namespace kovra
