/*
 * Turns the nine-row journal grid into checks, a saved journal and a grid read back from storage.
 * The screens call CalcDrCr, ValidateAmt, MissingLedgerRow and LineOnLoneSide while the clerk
 * edits, then FindLone to pick the lone account, which SaveJournalEntry checks through
 * journalRefused before writing anything. The save stores the lone account's grid row in Jt_Narr2
 * and numbers the lines in grid order; GetCompoundEntry depends on both to put each line back on
 * its row. Every grid loop in the saving path stops at the first row without a ledger code.
 */
#include "JournalEntry.h"

#include "AccTran.h"
#include "DataAccess.h"
#include "FigureCap.h"
#include "FigureRefusal.h"
#include "JrnlTrn.h"
#include "LoginState.h"
#include "TextFormat.h"

namespace kovra {

namespace {

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

QString ledgerName(Connection& c, const QString& code)
{
    return NullToStr(c.scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = ?"), {code.trimmed()}))
        .toString()
        .trimmed();
}

// The grid row a stored number names (Jt_Narr2): row 1 when it names none of the nine.
int storedRow(const QString& text)
{
    const qint64 row = Decimal::leadingNumber(text).toUnits(Rounding::HalfEven);
    return row >= 1 && row <= JournalLineRows ? int(row) : 1;
}

}  // namespace

Decimal CellAmount(const QString& text) { return ReadWholeFigure(text).value; }

std::optional<QString> journalRefused(const JournalToSave& j)
{
    const LoneAccount& lone = j.lone;
    const auto invalid = [] { return QStringLiteral("Invalid Transaction"); };
    // The lone row must lie in the grid and hold a ledger code, and the lone account needs a code
    // of its own.
    if (lone.row < 1 || lone.row > JournalLineRows || blank(lone.code) || blank(j.lines[lone.row].code))
        return invalid();
    // Every amount cell of a line that is saved as the grid's cells take a
    // figure: one whole number to the paisa, none below zero, none above
    // the books' limit.
    Decimal others;
    int lines = 0;
    // Rows below the first row without a ledger are never read, so their cells cannot refuse the
    // save.
    for (int r = 1; r <= JournalLineRows && !blank(j.lines[r].code); ++r) {
        const JournalLine& l = j.lines[r];
        Decimal amount[2];
        const std::pair<const char*, const QString*> cells[2] = {{"Debit", &l.debit}, {"Credit", &l.credit}};
        for (int side = 0; side < 2; ++side) {
            const QString text = cells[side].second->trimmed();
            if (text.isEmpty())
                continue;
            const Decimal::Reading read = ReadWholeFigure(text);
            const FigureLimit limit = AmountLimit(cells[side].first);
            if (read.tooLarge())
                return nothingSaved(QStringLiteral("Row %1: %2").arg(r).arg(
                    figureRefusal(limit, AboveBooksLimit())));
            if (!read.ok())
                return nothingSaved(QStringLiteral("Row %1: the %2 \"%3\" is not an amount.")
                                        .arg(r)
                                        .arg(QLatin1String(cells[side].first), text));
            if (const auto fault = limit.fault(read.value))
                return nothingSaved(QStringLiteral("Row %1: %2").arg(r).arg(figureRefusal(limit, *fault)));
            amount[side] = read.value;
        }
        const Decimal own = lone.debited ? amount[0] : amount[1];
        const Decimal opposite = lone.debited ? amount[1] : amount[0];
        // Example: lone debit of 100 on row 1 needs row 1's Debit to read 100 and its Credit to
        // read nothing or 0.
        if (r == lone.row) {
            // The header carries the lone account's own amount.
            if (own != lone.total || !opposite.isZero())
                return invalid();
            continue;
        }
        // Every other line stands on the side opposite the lone account with
        // an amount: a line of nothing would be posted at 0.00.
        if (!own.isZero())
            return QStringLiteral("Incorrect Entry");
        if (opposite.isZero())
            return invalid();
        others += opposite;
        ++lines;
    }
    // Example: a lone debit of 100 against credits of 60 and 40 adds up to 100 and passes; credits
    // of 60 and 30 are refused with debit 100.00 and credit 90.00, in whatever form FormatAmount
    // gives.
    if (lines == 0 || lone.total <= Decimal())
        return invalid();
    if (others != lone.total)
        return nothingSaved(QStringLiteral("The journal does not balance: debit %1, credit %2.")
                                .arg(FormatAmount(lone.debited ? lone.total : others),
                                     FormatAmount(lone.debited ? others : lone.total)));
    return std::nullopt;
}

JournalBalance CalcDrCr(const JournalLines& lines, int loneRow)
{
    JournalBalance b;
    b.loneRow = loneRow;
    // firstDebit and firstCredit take the first row with an amount on that side, read while that
    // side's running total is still zero.
    int debits = 0, credits = 0, firstDebit = 0, firstCredit = 0;
    Decimal debitTotal, creditTotal;
    for (int r = 1; r <= JournalLineRows; ++r) {
        const Decimal dr = CellAmount(lines[r].debit), cr = CellAmount(lines[r].credit);
        if (!dr.isZero()) {
            ++debits;
            if (debitTotal.isZero())
                firstDebit = r;
        }
        if (!cr.isZero()) {
            ++credits;
            if (creditTotal.isZero())
                firstCredit = r;
        }
        debitTotal += dr;
        creditTotal += cr;
    }
    if (debits >= 2 && credits >= 2) {
        b.manyAgainstMany = true;
        return b;
    }
    // Example: Debit 100 on row 1 with Credits 60 and 40 on rows 2 and 3 gives two credits, so row
    // 1 becomes the lone row, and the equal totals make the journal balanced.
    if (debits >= 2)
        b.loneRow = firstCredit;
    else if (credits >= 2)
        b.loneRow = firstDebit;
    else if (debits == credits)
        b.loneRow = 1;
    const Decimal creditShort = SqlSubtract(debitTotal, creditTotal);
    const Decimal debitShort = SqlSubtract(creditTotal, debitTotal);
    // Example: debits of 100 against credits of 60 give a credit shortfall of 40 with side "Cr";
    // totals both zero leave balanced false.
    if (creditShort > Decimal()) {
        b.creditShortfall = creditShort;
        b.side = QStringLiteral("Cr");
    } else if (debitShort > Decimal()) {
        b.debitShortfall = debitShort;
        b.side = QStringLiteral("Dr");
    } else {
        b.balanced = !debitTotal.isZero();
    }
    return b;
}

RowOneBalance ValidateAmt(JournalLines& lines)
{
    RowOneBalance out;
    // A row 1 with no Debit above 0 is taken as credited, whatever its Credit holds.
    out.rowOneDebited = CellAmount(lines[1].debit) > Decimal();
    (out.rowOneDebited ? lines[1].credit : lines[1].debit) = QStringLiteral("0");

    Decimal debitTotal, creditTotal;
    int lastRow = 0;
    auto sum = [&] {
        debitTotal = creditTotal = Decimal();
        lastRow = 0;
        for (int r = 1; r <= JournalLineRows && !blank(lines[r].code); ++r) {
            debitTotal += CellAmount(lines[r].debit);
            creditTotal += CellAmount(lines[r].credit);
            lastRow = r;
        }
    };
    sum();
    if (debitTotal.isZero() || creditTotal.isZero()) {
        // One side is still empty: every later line goes to the side opposite row 1.
        const bool toCredit = creditTotal.isZero();
        for (int r = 2; r <= JournalLineRows && !blank(lines[r].code); ++r) {
            JournalLine& l = lines[r];
            if (toCredit) {
                l.credit = l.debit;
                l.debit.clear();
            } else {
                l.debit = l.credit;
                l.credit.clear();
            }
        }
        sum();
    }
    out.debitTotal = debitTotal;
    out.creditTotal = creditTotal;
    const Decimal difference = (debitTotal - creditTotal).abs();
    // Example: row 1 Debit 100 against Credits 60 and 50 gives 110 above 100, so overRow is the
    // last line summed, 3, and result stays 0. Against a single Credit of 60 the result is 40 and
    // balanced is false.
    if ((out.rowOneDebited && creditTotal > debitTotal) || (!out.rowOneDebited && debitTotal > creditTotal)) {
        out.overRow = lastRow;
        return out;
    }
    out.result = difference.cut(2);
    out.balanced = difference.isZero();
    return out;
}

QStringList FilterDupe(const JournalLines& lines)
{
    QStringList names;
    // All nine rows are read, including rows below a gap; repeats and grid order are kept.
    for (int r = 1; r <= JournalLineRows; ++r)
        if (!blank(lines[r].name))
            names << lines[r].name.trimmed();
    return names;
}

std::optional<LoneAccount> FindLone(const JournalLines& lines, int row)
{
    if (row < 1 || row > JournalLineRows)
        return std::nullopt;
    const JournalLine& l = lines[row];
    const Decimal debit = CellAmount(l.debit);
    // A row with amounts on both sides is taken as debited.
    if (debit > Decimal())
        return LoneAccount{row, l.code.trimmed(), debit, true};
    const Decimal credit = CellAmount(l.credit);
    if (credit > Decimal())
        return LoneAccount{row, l.code.trimmed(), credit, false};
    return std::nullopt;
}

int MissingLedgerRow(const JournalLines& lines)
{
    int gap = 0;
    for (int r = 1; r <= JournalLineRows; ++r) {
        const JournalLine& l = lines[r];
        const bool hasLedger = !blank(l.code);
        // Example: row 3 has no ledger and row 5 names one, so 3 is returned. A row without a
        // ledger that still carries an amount is returned at once, and empty rows with nothing
        // below them give 0.
        if (!hasLedger && gap == 0)
            gap = r;
        if (gap != 0 && (hasLedger || !CellAmount(l.debit).isZero() || !CellAmount(l.credit).isZero()))
            return gap;
    }
    return 0;
}

bool LineOnLoneSide(const JournalLines& lines, const LoneAccount& lone)
{
    for (int r = 1; r <= JournalLineRows && !blank(lines[r].code); ++r)
        if (r != lone.row && !CellAmount(lone.debited ? lines[r].debit : lines[r].credit).isZero())
            return true;
    return false;
}

void FillPosting(AccTran& p, const QDate& date, const QString& dCode, const QString& cCode, Decimal amount,
                 const JournalDetails& d)
{
    p.TrnDate = date;
    p.TrnDCode = dCode;
    p.TrnCCode = cCode;
    p.TrnAmt = amount;
    p.TrnBillNo = d.billNo;
    p.TrnVchNo = d.vchNo;
    p.TrnFS = TrnFs;
    p.TrnUser = CurUserId;
    p.TrnBrCd = QString::number(BranchCode);
    p.TrnChqNo = d.chqNo;
    p.TrsNarr1 = d.nar1;
    p.TrsNarr2 = d.nar2;
    p.TrsNarr3 = d.nar3;
    p.TrsNarr4 = d.nar4;
}

int SaveJournalEntry(Connection& c, const JournalToSave& j, int journalNo, const OpenedDocument& opened)
{
    // The refusal is checked before the transaction starts, so a refused journal touches no table.
    if (const auto why = journalRefused(j))
        throw DbError(*why);
    const LoneAccount& lone = j.lone;
    const JournalDetails& d = j.details;
    WriteTransaction tx(c);
    JrnlTrn t(c);
    t.JtAmt = lone.total;
    t.JtDate = j.date;
    t.JtDCode = lone.debited ? lone.code : QString();
    t.JtCCode = lone.debited ? QString() : lone.code;
    t.JtNarr1 = j.narrationsInRows ? d.nar1.trimmed() : QString();
    // The lone row stored here is what GetCompoundEntry reads back through storedRow. The older
    // screen stores no row and so loads with the lone account on row 1.
    t.JtNarr2 = j.narrationsInRows ? QString::number(lone.row) : QString();
    t.JtRefNo = journalNo;
    t.JtSite = 1;
    t.JtBranch = BranchCode;
    // A new journal gets its number from SaveJrnl_Trn(true) and is then named as a written
    // document, so later saves can be held against it.
    if (journalNo == 0) {
        t.SaveJrnl_Trn(true);
        nameDocumentWrite(c, journalDocument(), QString::number(t.JtRefNo));
    } else {
        // The document is held before any delete runs, so a refused change leaves the old lines
        // and postings in place.
        holdDocument(c, journalDocument(), journalNo, opened);
        AccTran(c).DelTrans(journalNo, QString::fromLatin1(kinds::Journal.code));
        c.exec(QStringLiteral("DELETE FROM Jrnl_Sub WHERE Js_RefNo = ?"), {journalNo});
        t.SaveJrnl_Trn(false);
    }
    for (int i = 1; i <= JournalLineRows && !blank(j.lines[i].code); ++i) {
        const JournalLine& line = j.lines[i];
        // Line numbers follow grid rows, so the lone account's own line keeps its grid row as its
        // number and the load can skip it by position.
        t.JsSlNo = i;
        t.JsDate = j.date;
        t.JsDCode = lone.debited ? lone.code : line.code.trimmed();
        t.JsCCode = lone.debited ? line.code.trimmed() : lone.code;
        // The lone account's own row carries the total; any other row its own
        // amount, also a row of the lone ledger against itself (the older
        // screen lists every ledger), whose two codes are alike too.
        t.JsAmt = i == lone.row ? lone.total : CellAmount(lone.debited ? line.credit : line.debit);
        t.JsNarr1 = j.narrationsInRows ? d.nar1.trimmed() : QString();
        t.JsNarr2 = j.narrationsInRows ? d.nar2.trimmed() : QString();
        t.JsRefNo = t.JtRefNo;
        t.JsSite = t.JtSite;
        t.JsBranch = BranchCode;
        t.SaveJrnl_Sub(true);
        // The lone account's own line is stored but gets no posting: each posting already pairs it
        // with another ledger, so a posting of its own would count its total twice.
        if (i == lone.row)
            continue;
        AccTran p(c);
        FillPosting(p, j.date, t.JsDCode, t.JsCCode, t.JsAmt, d);
        p.TrnTrnNo = t.JtRefNo;
        p.TrnSite = t.JtSite;
        p.TrnQty = d.qty;
        p.SaveJournal(true);
    }
    // Any throw before this commit leaves the header, lines and postings uncommitted.
    tx.commit();
    return t.JtRefNo;
}

LoadedJournal GetCompoundEntry(Connection& c, int journalNo, bool loneOnRowOne)
{
    LoadedJournal j;
    int ownRow = 1;  // the line row of the lone account itself, as it was entered
    // The side of the lone account, from the header: a line of the lone
    // ledger against itself has both codes alike, so its own codes cannot
    // tell which side it stands on.
    std::optional<bool> loneDebited;
    RecordSet h;
    if (h.open(c, QStringLiteral("SELECT * FROM Jrnl_Trn WHERE Jt_RefNo = ?"), {journalNo})) {
        j.found = true;
        ownRow = storedRow(h.text(QStringLiteral("Jt_Narr2")));
        j.loneRow = loneOnRowOne ? 1 : ownRow;
        j.date = h.date(QStringLiteral("Jt_Date"));
        const QString dCode = h.text(QStringLiteral("Jt_Dcode")).trimmed();
        const QString amount = FormatAmount(h.amount(QStringLiteral("Jt_Amt")));
        JournalLine& lone = j.lines[j.loneRow];
        // The header stores only the lone ledger's own side: a Debit code means the lone account
        // was debited.
        loneDebited = !dCode.isEmpty();
        if (!dCode.isEmpty()) {
            lone = {ledgerName(c, dCode), amount, QString(), dCode};
        } else {
            const QString cCode = h.text(QStringLiteral("Jt_Ccode")).trimmed();
            lone = {ledgerName(c, cCode), QString(), amount, cCode};
        }
        j.loneCode = lone.code;
    }
    RecordSet s;
    if (!s.open(c, QStringLiteral("SELECT * FROM Jrnl_Sub WHERE Js_RefNo = ? ORDER BY Js_SlNo"), {journalNo}))
        return j;
    j.hasLines = true;
    int nextRow = 1;  // with the lone account on row 1, the other lines follow from row 2
    for (int i = 1; !s.eof(); s.moveNext(), ++i) {
        if (i == ownRow)
            continue;
        const int row = loneOnRowOne ? ++nextRow : i;
        // Lines that would fall past row 9 are dropped.
        if (row > JournalLineRows)
            break;
        const QString dCode = s.text(QStringLiteral("Js_DCode")).trimmed();
        const QString amount = FormatAmount(s.amount(QStringLiteral("Js_Amt")));
        // The header decides the side whenever it was found. Only when it is missing is a line
        // compared with loneCode, which is then still empty.
        if (loneDebited.value_or(dCode == j.loneCode)) {
            const QString cCode = s.text(QStringLiteral("Js_CCode")).trimmed();
            j.lines[row] = {ledgerName(c, cCode), QString(), amount, cCode};
        } else {
            j.lines[row] = {ledgerName(c, dCode), amount, QString(), dCode};
        }
    }
    return j;
}

}  // namespace kovra
