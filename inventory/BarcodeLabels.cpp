/*
 * Builds and prints the price-label script. LabelRows turns the typed count into rows of three,
 * and LabelQuoted escapes each text field. LabelScript puts fixed setup lines, three label blocks
 * and the closing lines in order. PrintBarcodeLabels writes those lines to a file and sends the
 * file raw to the printer.
 */
#include "BarcodeLabels.h"

#include "PrintFile.h"
#include "RawPrint.h"
#include "TextFormat.h"
#include "TextReport.h"

namespace kovra {

int LabelRows(const QString& countText)
{
    // Read like every other box: its leading number ("5abc" -> 5).
    const Decimal count = Decimal::leadingNumber(countText);
    // No number, zero or a negative count gives 0 rows.
    if (count <= Decimal())
        return 0;
    const std::int64_t three = 3 * Decimal::One;
    // A ceiling division on the raw values. A count of 4 gives 1 remainder 1, so 2 rows; a
    // fractional count such as 3.5 also rounds up, to 2.
    const std::int64_t rows = (count.raw() / three) + (count.raw() % three != 0);
    // Capped at 32767.
    return rows > 32767 ? 32767 : int(rows);
}

QString LabelQuoted(const QString& value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += u'"';
    for (const QChar ch : value) {
        // Control characters are dropped, not escaped.
        if (ch.category() == QChar::Other_Control)
            continue;
        if (ch == u'"' || ch == u'\\')
            out += u'\\';
        out += ch;
    }
    out += u'"';
    return out;
}

QStringList LabelScript(const QString& itemName, const QString& userCode, Decimal rate, int rows)
{
    // Cut to 15 characters before quoting, so added backslashes do not count toward the 15.
    const QString name = LabelQuoted(itemName.left(15));
    const QString code = LabelQuoted(userCode);
    const QString mrp = LabelQuoted(QStringLiteral("MRP : ") + FormatAmount(rate));
    const QString form = LabelQuoted(QString::fromLatin1(LabelFormName));
    // The lines before the label blocks are fixed text; only the quoted form name varies.
    QStringList s{QStringLiteral("I8,1,001"), QStringLiteral("O"), QStringLiteral("Q162,22"), QStringLiteral("R80,0"),
                  QStringLiteral("S2"), QStringLiteral("D9"), QStringLiteral("ZB"), QStringLiteral("JF"),
                  QStringLiteral("FK") + form, QStringLiteral("FS") + form};
    // Three labels side by side; the first carries the readable line under its barcode.
    s << QStringLiteral("A005,010,0,2,1,1,N,") + name << QStringLiteral("B000,035,0,1,2,0,40,Y,") + code
      << QStringLiteral("A050,85,0,3,1,1,N,") + code << QStringLiteral("A005,115,0,3,1,1,N,") + mrp;
    s << QStringLiteral("A240,010,0,2,1,1,N,") + name << QStringLiteral("B240,035,0,1,2,0,40,N,") + code
      << QStringLiteral("A280,95,0,3,1,1,N,") + code << QStringLiteral("A240,115,0,3,1,1,N,") + mrp;
    s << QStringLiteral("A480,010,0,2,1,1,N,") + name << QStringLiteral("B480,035,0,1,2,0,40,N,") + code
      << QStringLiteral("A520,95,0,3,1,1,N,") + code << QStringLiteral("A480,115,0,3,1,1,N,") + mrp;
    // The last four lines end the stored form, name it again and give the row count. The count
    // line keeps its trailing space.
    s << QStringLiteral("FE") << QStringLiteral("FR") + form << QStringLiteral("?")
      << QStringLiteral("P0") + QString::number(rows) + u' ';
    return s;
}

void PrintBarcodeLabels(const QString& itemName, const QString& userCode, Decimal rate, const QString& countText,
                        const QString& printer)
{
    const QString path = reportFilePath(QStringLiteral("BarCode.Vlm"));
    PrintFileWriter out(path);
    for (const QString& line : LabelScript(itemName, userCode, rate, LabelRows(countText)))
        out.writeLine(line);
    // Committed before printing, so the printer is sent the finished file.
    out.commit();
    RptFile = path;  // names the print job
    RawPrintFile(QString(), printer, path);
}

}  // namespace kovra
