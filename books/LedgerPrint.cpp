/*
 * printLedger turns a filled ledger grid into an 80-column text report and passes each line to
 * LedgerPageWriter, which adds the page headings and breaks. exportLedger copies the grid into the
 * LedgerRpt.xls template that registerLedgerTemplate registers. The page headings read RptTitle
 * and RptColHead, so printLedger sets these before the first line. The text report re-adds the
 * debit and credit columns from the grid's text.
 */
#include "LedgerPrint.h"

#include "Ledger.h"
#include "LoginState.h"
#include "PrintAmount.h"
#include "Seams.h"
#include "Spreadsheet.h"
#include "TextFormat.h"

namespace kovra::books {

namespace {

constexpr int kDate = 8, kParticulars = 26, kAmount = 12, kBalance = 16;

// Amount texts are never cut; rules and other texts keep to their field.
QString amountField(const QString& text, int width)
{
    const QString t = text.trimmed();
    if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return PrintAmount(t, width);
    return FixWidth(t, width, true);
}

QString fullLine(const QString& date, const QString& particulars, const QString& debit, const QString& credit,
                 const QString& balance)
{
    return u'|' + FixWidth(date, kDate) + u'|' + FixWidth(particulars, kParticulars) + u'|' +
           amountField(debit, kAmount) + u'|' + amountField(credit, kAmount) + u'|' + amountField(balance, kBalance) +
           u'|';
}

// "|   Closing Balance   " and the like, with the running totals under the
// debit and credit columns and the last balance text.
QString totalsLine(const QString& label, Decimal debit, Decimal credit, const QString& balance)
{
    // The label and 24 characters end the debit total at column 49, where fullLine's debit field
    // ends; the whole line is 80 wide as well.
    return FixWidth(label, 25) + PrintAmount(debit, 24) + u'|' + PrintAmount(credit, kAmount) + u'|' +
           amountField(balance, kBalance) + u'|';
}

Decimal amountOf(const QString& text)
{
    // Texts that do not parse, such as rules or blanks, count as 0.
    return Decimal::parse(RemoveCommas(text.trimmed())).value_or(Decimal());
}

}  // namespace

LedgerPageWriter::LedgerPageWriter(TextReport& out, int linesPerPage)
    : out_(out), pageLines_(linesPerPage > 0 ? linesPerPage : 60)
{
}

// pageLine_ 1 means a heading is due, and the heading's counted lines are added first. With a
// title and 60 lines a page, page one's first line counts as 8 and later pages' as 7. The line
// written at 60 ends the page.
void LedgerPageWriter::PtF5(const QString& s, bool ended)
{
    if (pageLine_ == 0)
        pageLine_ = 1;
    // Ending adds a closing dash line only when the page has lines, and it restarts the page
    // numbers.
    if (ended) {
        if (pageLine_ > 1)
            out_.writeLine(DashLine(80));
        pageNo_ = pageLine_ = 0;
        out_.writeLine(PrnFormFeed);
        return;
    }
    if (pageLine_ == 1) {
        if (pageNo_ == 0)
            ++pageLine_;
        ++pageNo_;
        out_.writeLine(QString(QChar(27)) + u'j' + QChar(255));
        out_.writeLine(FixWidth(QStringLiteral("Page No  ") + QString::number(pageNo_), 80, true));
        out_.writeLine(PrnExpanded + CenterText(CmpName, 40) + PrnNormal);
        out_.writeLine(CenterText(CmpAdd1, 80));
        if (!RptTitle.trimmed().isEmpty()) {
            out_.writeLine(CenterText(RptTitle.trimmed(), 80));
            out_.writeLine(QString());
            pageLine_ += 2;
        }
        out_.writeLine(DashLine(80));
        out_.writeLine(RptColHead);
        out_.writeLine(DashLine(80));
        pageLine_ += 4;
    }
    out_.writeLine(s);
    if (pageLine_ < pageLines_) {
        ++pageLine_;
    } else {
        out_.writeLine(DashLine(80));
        out_.writeLine(PrnFormFeed);
        pageLine_ = 1;
    }
}

QString printLedger(const BookGrid& grid, const QString& title, bool withNarration)
{
    TextReport out(QStringLiteral("RepLedger.txt"));
    RptWidth = 80;
    RptTitle = title.trimmed();
    RptColHead = u'|' + FixWidth(QStringLiteral("Date"), kDate) + u'|' +
                 FixWidth(QStringLiteral("Particulars"), kParticulars) + u'|' +
                 FixWidth(QStringLiteral("       Debit|"), 13) + QStringLiteral("      ") +
                 FixWidth(QStringLiteral("Credit|"), 13) + FixWidth(QStringLiteral("Cl.Bal.Rs|"), 11, true);
    RptPageLines = int(PrnLinesPerPage);
    LedgerPageWriter page(out, RptPageLines);

    auto cell = [&](int r, int c) { return grid.text(r, c).trimmed(); };
    const int last = grid.rows() - 1;
    // open() writes its blank row only without narration, so the name is on row 1 with narration
    // and on row 2 without.
    const QString account = cell(withNarration ? 1 : 2, Ledger::ColParticulars);
    page.PtF5(PrnExpanded + account + PrnNormal);
    page.PtF5(DashLine(80));

    Decimal drTotal, crTotal;
    QString lastBalance;
    auto undated = [&](int r) {
        return fullLine({}, cell(r, Ledger::ColParticulars), cell(r, Ledger::ColDebit), cell(r, Ledger::ColCredit),
                        cell(r, Ledger::ColBalance));
    };
    // Row 3 prints only when exactly one of debit, credit and balance is filled, and a debit or
    // credit there seeds its total. In one account's grid with narration, this row is the opening.
    // Without narration it is the underline, which prints nothing, and the opening comes through
    // the loop at row 4.
    if (last >= 3) {
        const QString debit = cell(3, Ledger::ColDebit);
        const QString credit = cell(3, Ledger::ColCredit);
        const QString balance = cell(3, Ledger::ColBalance);
        if (balance.isEmpty() && !debit.isEmpty() && credit.isEmpty()) {
            page.PtF5(undated(3));
            drTotal = amountOf(debit);
        } else if (balance.isEmpty() && debit.isEmpty() && !credit.isEmpty()) {
            page.PtF5(undated(3));
            crTotal = amountOf(credit);
        } else if (!balance.isEmpty() && debit.isEmpty() && credit.isEmpty()) {
            page.PtF5(undated(3));
        }
    }
    page.PtF5(DashLine(80));

    int lineCount = 3;
    int block = 1;
    for (int r = 4; r <= last; ++r) {
        const QString date = cell(r, Ledger::ColDate);
        const QString particulars = cell(r, Ledger::ColParticulars);
        const QString debit = cell(r, Ledger::ColDebit);
        const QString credit = cell(r, Ledger::ColCredit);
        const QString balance = cell(r, Ledger::ColBalance);
        // When lineCount reaches 50 on an undated row, it restarts at 2 and block takes an extra
        // step, which brings the carry-forward sooner.
        if (lineCount == 50 && date.isEmpty()) {
            lineCount = 2;
            ++block;
        }
        if (!date.isEmpty()) {
            // dd/MM/yyyy dates shrink to dd/MM/yy to fit the 8-character field; any other text
            // passes through as it is.
            const QDate d = QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
            page.PtF5(fullLine(d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : date, particulars, debit, credit,
                               balance));
        } else if (!credit.isEmpty()) {
            page.PtF5(DashLine(80));
            page.PtF5(undated(r));
        } else if (particulars.isEmpty() && debit.isEmpty()) {
            page.PtF5(fullLine({}, {}, {}, {}, {}));
        } else {
            page.PtF5(undated(r));
        }
        // Total rows are skipped, so each amount counts only once.
        if (particulars != u"Total") {
            drTotal += amountOf(debit);
            crTotal += amountOf(credit);
        }
        if (!balance.isEmpty())
            lastBalance = balance;
        ++block;
        ++lineCount;
        // In one account's grid the last two rows are the double rule and the Balance B/D line.
        // The listing therefore stops after Total and prints the closing totals in their place.
        if (r == last - 2) {
            page.PtF5(DashLine(79));
            page.PtF5(totalsLine(QStringLiteral("|   Closing Balance   "), drTotal, crTotal, lastBalance));
            break;
        }
        // block reaches 50 after 49 rows from its start. At that point the totals print as carried
        // forward, the account name is repeated, and the same totals are brought forward.
        if (block == 50) {
            page.PtF5(DashLine(79));
            page.PtF5(totalsLine(QStringLiteral("|   Closing Balance c/f "), drTotal, crTotal, lastBalance));
            block = 1;
            page.PtF5(u'|' + QString(9, u' ') + QString(26, u' ') + u'|' + QString(12, u' ') + u'|' +
                      QString(12, u' ') + u'|' + QString(16, u' ') + u'|');
            page.PtF5(PrnExpanded + account + PrnNormal);
            page.PtF5(QString());
            page.PtF5(DashLine(79));
            page.PtF5(totalsLine(QStringLiteral("|   Opening Balance b/f "), drTotal, crTotal, lastBalance));
            page.PtF5(DashLine(79));
        }
    }
    page.PtF5(QString(), true);
    out.close();
    return RptFile;
}

void registerLedgerTemplate()
{
    XlTemplate t;
    t.name = QStringLiteral("LedgerRpt.xls");
    t.sheetName = QStringLiteral("Ledger");
    t.columnWidths = {12, 45, 15, 15, 18};
    t.numericColumns = {2, 3};
    XlRegisterTemplate(t);
}

QString exportLedger(const BookGrid& grid, const QString& caption)
{
    const QString work = seams::paths().filePath(seams::paths().reportsFolder(), QStringLiteral("LedgerRpt.xls"));
    // The export fails with an empty path when the template cannot be opened as a copy at work.
    if (!XlOpenCopy(QStringLiteral("LedgerRpt.xls"), work, true))
        return {};
    const QString saved = XlWorkbookPath();
    const QString company[] = {CmpName, CmpAdd1, CmpAdd2, CmpAdd3};
    for (int i = 0; i < 4; ++i)
        XlSetCell(QStringLiteral("C"), 2 + i, company[i].trimmed());
    XlSetCell(QStringLiteral("C"), 7, caption.trimmed());
    const char* columns[] = {"A", "B", "C", "D", "E"};
    const int gridColumns[] = {Ledger::ColDate, Ledger::ColParticulars, Ledger::ColDebit, Ledger::ColCredit,
                               Ledger::ColBalance};
    // Grid row r goes to sheet row 7 + r, so row 1 lands just under the caption in C7. Row 0 and
    // empty cells are skipped.
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 0; c < 5; ++c) {
            const QString text = grid.text(r, gridColumns[c]).trimmed();
            if (!text.isEmpty())
                XlSetCell(QString::fromLatin1(columns[c]), 7 + r, text);
        }
    // The path read before closing is returned only when the workbook closes successfully.
    return XlCloseWorkbook() ? saved : QString();
}

}  // namespace kovra::books
