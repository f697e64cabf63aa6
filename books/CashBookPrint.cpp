/*
 * Prints a book grid as fixed-width text and exports it into the spreadsheet layout.
 * writeCashBookText sets the report's width, title and column heads before the first line, then
 * sends each row through printRow to CashBookPages, which does the paging. Grid row 1 is printed
 * on its own between two blank rows; the rows from 2 on follow a dashed rule. exportCashBook
 * registers the layout, copies it into the reports folder, fills its cells and returns the saved
 * path.
 */
#include "CashBookPrint.h"

#include "LoginState.h"
#include "PrintAmount.h"
#include "Seams.h"
#include "Spreadsheet.h"
#include "TextFormat.h"

namespace kovra::books {

namespace {

// The five fields and six bars fill the 80-character line: 10 + 10 + 30 + 12 + 12 = 74, and 74 + 6
// = 80.
const int kDate = 10, kBill = 10, kParticulars = 30, kAmount = 12;

// Particulars longer than their field lose their runs of blanks first, so
// "By    ...    Closing Balance" still prints whole.
QString particularsField(const QString& text)
{
    const QString t = text.trimmed();
    // Text that fits keeps its inner spacing; only over-long text, such as the day book's padded
    // closing lines, has its runs of blanks collapsed.
    return FixWidth(t.size() > kParticulars ? t.simplified() : t, kParticulars);
}

QString printRow(const QString& date, const QString& bill, const QString& particulars, const QString& debit,
                 const QString& credit)
{
    // Each field is trimmed first, so padding in the grid takes no width; the two amounts go
    // through PrintAmount at 12.
    return u'|' + FixWidth(date.trimmed(), kDate) + u'|' + FixWidth(bill.trimmed(), kBill) + u'|'
           + particularsField(particulars) + u'|' + PrintAmount(debit.trimmed(), kAmount) + u'|'
           + PrintAmount(credit.trimmed(), kAmount) + u'|';
}

}  // namespace

void CashBookPages::PtF5(const QString& text, bool ended)
{
    static const PageStyle cashBook{QStringLiteral("Page No  "), true, true, false};
    out_.RptPrintLine(text, ended, cashBook);
}

void writeCashBookText(const BookGrid& grid, const QString& title)
{
    TextReport out(QStringLiteral("RepCashBook.txt"));
    RptWidth = 80;
    // The printer's control line stands before the first page, outside its count.
    out.writeLine(QString(QChar(27)) + u'j' + QChar(255));
    RptTitle = title.trimmed();
    RptColHead = u'|' + FixWidth(QStringLiteral("Date"), kDate) + u'|' + FixWidth(QStringLiteral("Bill/VchNo"), kBill)
                 + u'|' + FixWidth(QStringLiteral("Particulars"), kParticulars) + u'|'
                 + FixWidth(QStringLiteral("Debit"), kAmount, true) + u'|'
                 + FixWidth(QStringLiteral("Credit"), kAmount, true) + u'|';
    // A row with every field blank, used as a spacer above and below the first line.
    const QString ruled = printRow({}, {}, {}, {}, {});

    CashBookPages pages(out);
    pages.PtF5(ruled);
    // The first line (the opening, or the daily balance's first day) goes without its date.
    if (grid.rows() > 1) {
        const QString debit = grid.text(1, 6).trimmed(), credit = grid.text(1, 8).trimmed();
        // Row 1 is printed only when it carries an amount, so an empty first row adds no line.
        if (!debit.isEmpty() || !credit.isEmpty())
            pages.PtF5(printRow({}, {}, grid.text(1, 4), debit, credit));
    }
    pages.PtF5(ruled);
    pages.PtF5(DashLine(80));
    for (int r = 2; r < grid.rows(); ++r) {
        const QString debit = grid.text(r, 6).trimmed(), credit = grid.text(r, 8).trimmed();
        pages.PtF5(printRow(grid.text(r, 0), grid.text(r, 2), grid.text(r, 4), debit, credit));
        // A row holding both a debit and a credit, such as a Total line, is followed by a dashed
        // rule.
        if (!debit.isEmpty() && !credit.isEmpty())
            pages.PtF5(DashLine(80));
    }
    pages.PtF5({}, true);
    out.close();
}

void registerCashBookTemplate()
{
    XlTemplate t;
    t.name = QStringLiteral("CashBookRpt.xls");
    t.columnWidths = {12, 14, 50, 15, 15};
    // Columns counted from 0, so 3 and 4 are D and E, the debit and the credit.
    t.numericColumns = {3, 4};
    XlRegisterTemplate(t);
}

QString exportCashBook(const BookGrid& grid, const QString& caption)
{
    return exportCashBook(grid, caption, {0, 2, 4, 6, 8});
}

QString exportCashBook(const BookGrid& grid, const QString& caption, const QList<int>& gridColumns)
{
    registerCashBookTemplate();
    const QString work = seams::paths().filePath(seams::paths().reportsFolder(), QStringLiteral("CashBookRpt.xls"));
    if (!XlOpenCopy(QStringLiteral("Report/CashBookRpt.xls"), work, true))
        return {};
    // Read before the workbook is closed; it is returned only when the close reports success.
    const QString path = XlWorkbookPath();
    const QString company[] = {CmpName, CmpAdd1, CmpAdd2, CmpAdd3};
    for (int i = 0; i < 4; ++i)
        XlSetCell(QStringLiteral("C"), 2 + i, company[i].trimmed());
    XlSetCell(QStringLiteral("C"), 7, caption.trimmed());
    // Grid row 0, the headings, lands on sheet row 8 and grid row r on 8 + r; the i-th listed grid
    // column goes to letter A + i.
    for (int r = 0; r < grid.rows(); ++r)
        for (int i = 0; i < gridColumns.size(); ++i)
            XlSetCell(QString(QChar(u'A' + i)), 8 + r, grid.text(r, gridColumns[i]).trimmed());
    return XlCloseWorkbook() ? path : QString();
}

}  // namespace kovra::books
