/*
 * Turns contacts into address wrappers for a dot-matrix printer and sends the file raw.
 * WriteWrapperFile runs the contact query and writes two reverse-feed lines. For each contact
 * whose running position is in range, it then writes the lines WrapperLines builds from contactOf.
 * DosPrint hands the finished file to a printer.
 */
#include "Wrappers.h"

#include "DataAccess.h"
#include "Database.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "RawPrint.h"
#include "Seams.h"
#include "TextReport.h"

namespace kovra {

namespace {

void blankLines(QStringList& out, int count)
{
    for (int i = 0; i < count; ++i)
        out << QStringLiteral(" ");
}

// Copies only the fields a wrapper prints, plus Id, from the current row.
Contact contactOf(const RecordSet& r)
{
    Contact k;
    k.Id = r.number(QStringLiteral("Id"));
    k.Name = r.text(QStringLiteral("Name"));
    k.Add1 = r.text(QStringLiteral("Add1"));
    k.Add2 = r.text(QStringLiteral("Add2"));
    k.City = r.text(QStringLiteral("City"));
    k.District = r.text(QStringLiteral("District"));
    k.State = r.text(QStringLiteral("State"));
    return k;
}

}  // namespace

QString ReverseFeedCode()
{
    return QString(QChar(27)) + u'j' + QChar(255);
}

// The line counts add up to 64: 15 blank, 2 sender lines, 5 blank, "To ,", 1 blank, 6 address
// slots, 33 blank and the dash rule.
QStringList WrapperLines(const QString& from1, const QString& from2, const Contact& k)
{
    QStringList out;
    blankLines(out, 15);
    // Typed or imported texts: no control character reaches the printer.
    out << LatinPrintableLine(from1).trimmed() << LatinPrintableLine(from2).trimmed();
    blankLines(out, 5);
    out << QStringLiteral(" To ,");
    blankLines(out, 1);
    int blank = 0;
    for (const QString& stored : {k.Name, k.Add1, k.Add2, k.City, k.District, k.State}) {
        const QString line = LatinPrintableLine(stored).trimmed();
        if (line.isEmpty())
            ++blank;
        else
            out << QStringLiteral("   ") + line;
    }
    // Blank address texts leave their slots as padding below the printed lines, so every wrapper
    // keeps six address lines. With Add2 and District blank, four lines print and two blank lines
    // follow.
    blankLines(out, blank);
    blankLines(out, 33);
    out << QString(41, u'-');
    return out;
}

QString WriteWrapperFile(Connection& c, const WrapperRequest& w)
{
    const ContactQuery q = ContactListQuery(c, w.filter, true);
    RecordSet r;
    if (!r.open(c, q.sql, q.binds))
        return {};
    const QString path = reportFilePath(QStringLiteral("Wrapper.txt"));
    PrintFileWriter out(path);
    out.writeLine(ReverseFeedCode());
    out.writeLine(ReverseFeedCode());
    qint64 position = 1;
    for (; !r.eof(); r.moveNext(), ++position) {
        // Positions count every contact the query returns, skipped or not: first 3 and last 5
        // print the third, fourth and fifth.
        if (position < w.first || position > w.last)
            continue;
        // Latin-1 on paper, as the letters: a dash in an address prints "-", not "?".
        for (const QString& line : WrapperLines(w.from1, w.from2, contactOf(r)))
            out.writeLine(line);
    }
    out.commit();
    return path;
}

bool DosPrint(const QString& filePath, const QString& printer)
{
    try {
        // A blank printer name falls back to RptPrinterName; any std::exception from the raw print
        // becomes the printer message.
        RawPrintFile(QString(), printer.trimmed().isEmpty() ? RptPrinterName : printer.trimmed(), filePath);
        return true;
    } catch (const std::exception&) {
        seams::prompt().message(
            QStringLiteral("Please Turn On The Printer or Select Correct Printer Port Or Share Name "));
        return false;
    }
}

}  // namespace kovra
