/*
 * Reads a BookGrid into rows of four trimmed cells and writes them as a fixed-width text print
 * through TextReport. twoAmountColHead and twoAmountRow lay out the head and each line from the
 * widths kSerial to kHead. writeTwoAmountPrint sets RptWidth, RptTitle and RptColHead before its
 * first RptPrintLine, and for each row decides whether it is an account line or a closing line.
 */
#include "TwoAmountPrint.h"

#include "PrintAmount.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <algorithm>

namespace kovra::books {

namespace {

// A row spans 1 + 3 + 7 + 1 + 37 + 1 + 13 + 1 + 15 + 1 = 80 characters, the RptWidth set in
// writeTwoAmountPrint.
const int kSerial = 3, kSerialGap = 7, kParticulars = 37, kFirst = 13, kSecond = 15, kHead = 15;

}  // namespace

QList<TwoAmountLine> twoAmountLines(const BookGrid& grid, int serialCol, int particularsCol, int firstCol,
                                    int secondCol)
{
    QList<TwoAmountLine> out;
    // Row 0 is skipped, so a grid of one row gives an empty list.
    for (int r = 1; r < grid.rows(); ++r)
        out.append({grid.text(r, serialCol).trimmed(), grid.text(r, particularsCol).trimmed(),
                    grid.text(r, firstCol).trimmed(), grid.text(r, secondCol).trimmed()});
    return out;
}

QString twoAmountColHead(const TwoAmountHeads& heads)
{
    // A negative blanks count gives no gap rather than failing: blanks -2 lays the second head
    // straight after the first.
    return u'|' + FixWidth(QStringLiteral("SlNo"), kSerial) + QString(kSerialGap, u' ') + u'|'
           + FixWidth(QStringLiteral("Particulars"), kParticulars) + u'|' + FixWidth(heads.first, kHead)
           + QString(std::max(heads.blanks, 0), u' ') + FixWidth(heads.second, kHead);
}

QString twoAmountRow(const QString& serial, const QString& particulars, const QString& first, const QString& second)
{
    // A serial of four digits or more takes the blanks after it rather than losing a digit.
    const QString serialPart = serial.rightJustified(kSerial).leftJustified(kSerial + kSerialGap);
    return u'|' + serialPart + u'|' + FixWidth(particulars, kParticulars) + u'|' + PrintAmount(first, kFirst) + u'|'
           + PrintAmount(second, kSecond) + u'|';
}

void writeTwoAmountPrint(const QString& fileName, const QString& title, const TwoAmountHeads& heads,
                         const QList<TwoAmountLine>& lines, AccountAmounts amounts)
{
    TextReport out(fileName);
    RptWidth = 80;
    // The printer's control line stands before the first page, outside its count.
    out.writeLine(QString(QChar(27)) + u'j' + QChar(255));
    RptTitle = title.trimmed();
    RptColHead = twoAmountColHead(heads);

    for (const TwoAmountLine& l : lines) {
        const QString first = l.first.trimmed(), second = l.second.trimmed();
        // A row whose two amount cells are both blank after trimming is dropped, whatever its
        // serial.
        if (first.isEmpty() && second.isEmpty())
            continue;
        if (!l.serial.trimmed().isEmpty()) {
            // Only a non-empty cell goes through FormatAmount, and an empty one stays empty.
            const auto amount = [](const QString& cell) { return cell.isEmpty() ? QString() : FormatAmount(cell); };
            // An account shows one amount: the first when it has one, else the second.
            if (amounts == AccountAmounts::Both)
                out.RptPrintLine(twoAmountRow(l.serial.trimmed(), l.particulars.trimmed(), amount(first), amount(second)));
            else if (!first.isEmpty())
                out.RptPrintLine(twoAmountRow(l.serial.trimmed(), l.particulars.trimmed(), FormatAmount(first), {}));
            else
                out.RptPrintLine(twoAmountRow(l.serial.trimmed(), l.particulars.trimmed(), {}, FormatAmount(second)));
        } else {
            // A closing row's cells are printed as they stand, without FormatAmount, under a line
            // of bars and blanks.
            out.RptPrintLine(twoAmountRow({}, {}, {}, {}));
            out.RptPrintLine(twoAmountRow({}, l.particulars.trimmed(), first, second));
        }
    }
    out.RptPrintLine(QString(), true);
    out.close();
}

}  // namespace kovra::books
