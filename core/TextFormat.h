#pragma once
// Fixed-width text for reports, bills and screens: columns cut and padded,
// centred headings, dash rules, amounts in rupees and paise grouped in lakhs
// and crores, dates as dd/MM/yyyy. Pure text functions, no state.
//
// FixWidth and FormatAmount stand at a great many report columns, so their
// blanks matter: a report that moves by one blank no longer lines up on the
// pre-printed stationery.

#include "Decimal.h"

#include <QString>
#include <QVariant>

namespace kovra {

// The widest column: FixWidth never gives a longer text.
constexpr int FixWidthLimit = 132;

// Text cut or padded with blanks to Width characters (blanks on the left when
// rightAlign), Width being at most 132. Width <= 0 gives "".
QString FixWidth(const QString& text, int width, bool rightAlign = false);
// Text after (Width - length) / 2 blanks, the half going to the even
// neighbour; no blanks on the right. A text as wide as Width or wider is unchanged.
QString CenterText(const QString& text, int width);
// A rule of Width dashes; above 150 characters, `character` repeated.
QString DashLine(const QString& character, int width);
inline QString DashLine(int width) { return DashLine(QStringLiteral("-"), width); }

QString RemoveCommas(const QString& text);
// Digit-group commas in lakhs and crores for a plain number ending in ".dd":
// 2345678.91 -> 23,45,678.91, 2345678912.00 -> 234,56,78,912.00.
QString IndianGrouping(const QString& text);
// The amount cut (never rounded) to paise: 2345678.999 -> "23,45,678.99",
// -0.004 -> "-0.00"; `plain` leaves out the digit-group commas.
QString FormatAmount(Decimal amount, bool plain = false);
// The amount of a text, read whole (digit-group commas allowed; no number reads as 0).
QString FormatAmount(const QString& text, bool plain = false);
// A quantity as a line grid shows it: two decimals with digits grouped, or
// all three a quantity keeps when the third is not 0 ("2.555").
QString FormatQuantity(Decimal qty);
// A date column: Null -> "  /  /    ", "" -> "", otherwise dd/MM/yyyy.
QString FormatDateOrBlank(const QVariant& value);

// The width of a serial-number column whose largest serial is `last`: its
// own `width`, or the digits of `last` where they are more. The heading is
// laid out in the same width, so a serial past 9,999 in a column of four
// moves the heading with it and every figure stays under its head.
int SerialWidth(qint64 last, int width);

QString RightAlignText(const QString& text, int width);
QString PadRight(const QString& text, int width);
QString FormatAmt2(Decimal amount);               // "#0.00#"
QString FormatAmtWidth(Decimal amount, int width);
QString ZeroPad(const QString& number, int width, bool leadingZeros);
QString ZeroPad6(const QString& number, const QString& suffix);
Decimal MinutePart(const QString& text);
QString NullToText(const QVariant& value);
// The adjustment that brings an amount to the nearest rupee ("-0.45" for
// 123.45, "0.40" for 123.60); "0" when the text has no decimal point.
QString RoundOffText(const QString& text);
QString EscapeQuotes(const QString& text);
QString RemoveQuotes(const QString& text);
// Bold on a dot-matrix printer: the text overstruck five times.
QString OverstrikeText(const QString& text);
// The length of the printer code that starts at `at` (an escape): the escape,
// its command letter and, for the commands that take one (ESC j 255, ESC W 1,
// ESC ! n, ...), the parameter byte; cut short at the end of the line.
qsizetype PrinterCodeLength(const QString& line, qsizetype at);
// The line with printer codes taken out: an escape and its command letter
// become two blanks and a parameter byte goes; letters, digits, blanks and
// common punctuation stay.
QString StripPrinterCodes(const QString& line);
// Copies a print file line by line through StripPrinterCodes. Throws
// std::runtime_error when a file cannot be read or written.
void CopyWithoutPrinterCodes(const QString& sourcePath, const QString& targetPath);

}  // namespace kovra
