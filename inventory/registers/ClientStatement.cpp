/*
 * Prints a client's sales bills for a date range as a fixed-width text statement with page totals
 * carried forward, and exports the same statement as an OpenDocument text file.
 * WriteClientStatement first reads all bills into memory, because the count sets the serial width
 * and decides when a carry-forward block is printed. It then prints a header block and two lines a
 * bill, keeping a running total. ExportClientStatement writes that text to a temporary folder,
 * reads it back and lays each line into a QTextDocument in a fixed-pitch font, turning form-feed
 * lines into page breaks. It saves the result through QSaveFile.
 */
#include "ClientStatement.h"
#include "PrintAmount.h"

#include "Database.h"
#include "Decimal.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace kovra {

namespace {

// Width of the text statement, and of the dash lines and total lines printed in it.
constexpr int kWidth = 79;
// Lines are counted two per bill from 1, so 47 is reached after every 23rd bill.
constexpr int kCarryAtLine = 47;

QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// A label of 16 plus an amount of 63 fills the 79 columns.
QString totalLine(const QString& label, Decimal total)
{
    return FixWidth(label, 16) + PrintAmount(total, 63);
}

// The weight as a general number with room for the sign, then " Kg".
QString weightText(Decimal w)
{
    // Positive weights get a leading space where a minus would go: 250 gives " 250 Kg" and -5
    // gives "-5 Kg".
    return (w.isNegative() ? QString() : QStringLiteral(" ")) + w.toString() + QStringLiteral(" Kg");
}

}  // namespace

void WriteClientStatement(Connection& c, const QDate& from, const QDate& to, const StatementClient& client,
                          const QString& fileName)
{
    // Each bill's weight sums its own lines: bill numbers repeat across series.
    QSqlQuery q = c.exec(QStringLiteral("SELECT t.St_InvNo, t.St_Date, t.St_VehNo, t.St_NetAmt, "
                                        "(SELECT CAST(SUM(s.Ss_Qty) AS BIGINT) FROM Sls_Sub s "
                                        "WHERE s.Ss_Refno = t.St_Refno) FROM Sls_Trn t "
                                        "WHERE t.St_ClAcCd = ? AND t.St_Date BETWEEN ? AND ? "
                                        "ORDER BY t.St_Date, t.St_Refno"),
                         {client.acCode, from, to});
    struct Bill {
        QString invNo, vehNo;
        QDate date;
        Decimal net, weight;
    };
    std::vector<Bill> bills;
    // Columns by position: 0 invoice, 1 date, 2 vehicle, 3 net, 4 weight.
    while (q.next())
        bills.push_back({q.value(0).toString().trimmed(), q.value(2).toString().trimmed(), toDate(q.value(1)),
                         Decimal::fromDb(q.value(3)), Decimal::fromDb(q.value(4))});
    const qint64 billCount = qint64(bills.size());

    TextReport rpt(fileName);
    RptWidth = kWidth;
    RptTitle = QStringLiteral("Account Register From  ") + dmy(from) + QStringLiteral(" To ") + dmy(to);
    // The serial column as wide as the last serial, its head with it.
    const int serialWidth = SerialWidth(billCount, 4);
    RptColHead = FixWidth(QStringLiteral("SlNo"), serialWidth) + QStringLiteral("   ") + FixWidth(QStringLiteral("Date"), 13)
                 + QStringLiteral("   ") + FixWidth(QStringLiteral("Inv.No"), 6) + QStringLiteral("  ")
                 + FixWidth(QStringLiteral("Veh.No"), 15) + QStringLiteral("   ") + FixWidth(QStringLiteral("Weight"), 8)
                 + FixWidth(QStringLiteral("Amount"), 20, true);
    const QString name = client.name.trimmed();
    const QString district = client.district.trimmed();
    // Header block: a blank line, name, district, a dash line and a blank line.
    rpt.RptPrintLine(QString());
    rpt.RptPrintLine(name);
    rpt.RptPrintLine(district);
    rpt.RptPrintLine(DashLine(kWidth));
    rpt.RptPrintLine(QString());

    PrintedColumn total;
    qint64 serial = 1;
    int lineCounter = 1;
    for (const Bill& b : bills) {
        // The bill's net goes through total.add, which adds it to the running total and gives the
        // amount printed for the bill.
        rpt.RptPrintLine(FixWidth(QString::number(serial), serialWidth, true) + QStringLiteral("   ")
                         + FixWidth(dmy(b.date), 10, true) + u' ' + FixWidth(b.invNo, 11, true) + QStringLiteral("  ")
                         + FixWidth(b.vehNo, 13) + QStringLiteral("   ") + FixWidth(weightText(b.weight), 9, true)
                         + QStringLiteral("  ") + PrintAmount(total.add(b.net), 21));
        ++serial;
        ++lineCounter;
        rpt.RptPrintLine(QString());
        ++lineCounter;
        // serial has already moved past this bill, so the block needs at least two more bills to
        // follow. With 25 bills it comes after the 23rd; with 24 or fewer it never comes.
        if (lineCounter == kCarryAtLine && billCount > serial) {
            rpt.RptPrintLine(DashLine(kWidth));
            rpt.RptPrintLine(totalLine(QStringLiteral("   Page Total :-"), total.total()));
            // The counter restarts, so the next block can come after another 23 bills.
            lineCounter = 1;
            rpt.RptPrintLine(name);
            rpt.RptPrintLine(district);
            rpt.RptPrintLine(QString());
            rpt.RptPrintLine(DashLine(kWidth));
            // The page total is carried forward as the next page's opening figure.
            rpt.RptPrintLine(totalLine(QStringLiteral("   Total B/f :-"), total.total()));
            rpt.RptPrintLine(DashLine(kWidth));
        }
    }
    // serial always ends at billCount + 1, so the grand total is printed every time, including
    // when there are no bills.
    if (billCount < serial) {
        rpt.RptPrintLine(DashLine(kWidth));
        rpt.RptPrintLine(totalLine(QStringLiteral("   Grand Total :-"), total.total()));
    }
    rpt.RptPrintLine(QString(), true);
    rpt.close();
}

QString ExportClientStatement(Connection& c, const QDate& from, const QDate& to, const StatementClient& client)
{
    // The text report is written aside first, then laid into the document line by line.
    QTemporaryDir work;
    if (!work.isValid())
        throw PrintFileError("Cannot write the statement: no room for a work file");
    const QString textPath = work.filePath(QStringLiteral("ClAcRpt.txt"));
    WriteClientStatement(c, from, to, client, textPath);
    const QStringList lines = readPrintLines(textPath);

    QTextDocument doc;
    // A fixed-pitch font keeps the text report's columns aligned.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    doc.setDefaultFont(font);
    QTextCursor cursor(&doc);
    bool first = true;
    bool pageBreak = false;
    for (const QString& line : lines) {
        // A form-feed line makes no paragraph; it only marks the next line to start a new page.
        if (line == PrnFormFeed) {
            pageBreak = true;
            continue;
        }
        QTextBlockFormat block;
        if (pageBreak)
            block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        pageBreak = false;
        // The first line uses the document's existing empty block, so the file does not open with
        // a blank paragraph.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        cursor.insertText(line);
    }
    const QString path = reportFilePath(QStringLiteral("ClAcRpt.odt"));
    // The document is written to memory first, so a failed write leaves the target file untouched.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        QTextDocumentWriter writer(&buffer, "odf");
        if (!writer.write(&doc))
            throw PrintFileError(QStringLiteral("Cannot write %1").arg(path).toStdString());
    }
    // QSaveFile replaces the file only on commit; any failure keeps the previous file.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw PrintFileError(QStringLiteral("Cannot write %1").arg(path).toStdString());
    return path;
}

}  // namespace kovra
