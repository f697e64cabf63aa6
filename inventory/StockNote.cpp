/*
 * Stores, loads, deletes and lists issue and return notes. Each call is given a StockNoteTables
 * whose table pair and column prefixes build every SQL text. SaveStockNote is the whole save:
 * stockNoteRefused checks the figures first, then one WriteTransaction holds an opened note,
 * settles the number, writes the header with saveTrn, replaces the lines one at a time through
 * setLine and saveSub, and holds the items. StockNote keeps the header and a single current line,
 * so lines must be set and saved in turn.
 */
#include "StockNote.h"

#include "HeldReferences.h"
#include "PrintAmount.h"

#include "DataAccess.h"
#include "Database.h"
#include "FigureCap.h"
#include "FigureRefusal.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <stdexcept>

namespace kovra {

// Built once on the first call and returned by reference. StockNote keeps that reference in t_, so
// it outlives every record.
const StockNoteTables& StockNoteTables::issues()
{
    static const StockNoteTables t{QStringLiteral("Iss_Trn"), QStringLiteral("Iss_Sub"), QStringLiteral("Ist_"),
                                   QStringLiteral("Iss_"), true};
    return t;
}

const StockNoteTables& StockNoteTables::returns()
{
    static const StockNoteTables t{QStringLiteral("Rec_Trn"), QStringLiteral("Rec_Sub"), QStringLiteral("Ret_"),
                                   QStringLiteral("Res_"), false};
    return t;
}

QString NoteBookLetter(const StockNoteTables& t, const QString& typeBox)
{
    // With trimming, "  " is empty and gives "F". Without trimming, "  " is not empty, so the
    // trimmed box, "", is returned. Any other box comes back trimmed: " B " gives "B".
    const QString tested = t.trimBeforeDefault ? typeBox.trimmed() : typeBox;
    return tested.isEmpty() ? QStringLiteral("F") : typeBox.trimmed();
}

// ---------------- the record ----------------

bool StockNote::saveTrn(Connection& c, bool addNew)
{
    const StockNoteTables& t = t_;
    // The key is drawn before the values list is built, so the list carries the new refNo.
    if (addNew)
        refNo = qint32(GetNextNo(c, QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.h("RefNo"), t.trn)));
    // One list serves both statements. Its order follows the columns of the INSERT and of the SET,
    // and refNo, last, fills the UPDATE's WHERE.
    const QVariantList values{no, date, total.toDb(), from, to, fs, refNo};
    if (addNew) {
        c.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8) VALUES (?, ?, ?, ?, ?, ?, ?)")
                   .arg(t.trn, t.h("No"), t.h("Date"), t.h("Total"), t.h("From"), t.h("To"), t.h("Fs"), t.h("RefNo")),
               values);
        return true;
    }
    return c.affected(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = ?, %6 = ?, %7 = ? WHERE %8 = ?")
                          .arg(t.trn, t.h("No"), t.h("Date"), t.h("Total"), t.h("From"), t.h("To"), t.h("Fs"),
                               t.h("RefNo")),
                      values)
           > 0;
}

void StockNote::saveSub(Connection& c)
{
    const StockNoteTables& t = t_;
    // The first arg call fills %1 to %9 and the second fills %10 to %14. The bound values follow
    // the same column order.
    c.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
               .arg(t.sub, t.l("Refno"), t.l("No"), t.l("ItmIssId"), t.l("Slno"), t.l("ItCd"), t.l("Name"),
                    t.l("Rate"), t.l("Qty"))
               .arg(t.l("Total"), t.l("Date"), t.l("From"), t.l("To"), t.l("Fs")),
           {refNo, no, itmIssId, slNo, itCd, name, rate.toDb(), qty.toDb(), lineTotal.toDb(), date, from, to, fs});
}

void StockNote::setLine(const StockNoteLine& l)
{
    slNo = l.slNo;
    itmIssId = l.itmIssId;
    itCd = l.itCd;
    name = l.name;
    rate = l.rate;
    qty = l.qty;
    lineTotal = l.total;
}

bool Issue::SaveIssueTrn(bool addNew) { return saveTrn(Cn(), addNew); }
void Issue::SaveIssueSub(bool) { saveSub(Cn()); }
bool Rec::SaveReturnTrn(bool addNew) { return saveTrn(Cn(), addNew); }
void Rec::SaveReturnSub(bool) { saveSub(Cn()); }

// ---------------- whole notes ----------------

DocumentKind stockNoteDocument(const StockNoteTables& t)
{
    // The kind's name is chosen by the header table's name. The two queries read the header and
    // its lines by key.
    return {t.trn == u"Iss_Trn" ? QStringLiteral("Issue note") : QStringLiteral("Return note"),
            {{QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t.trn, t.h("RefNo")), {}},
             {QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t.sub, t.l("Refno")), {}}}};
}

std::optional<QString> stockNoteRefused(const StockNote& record, const std::vector<StockNoteLine>& lines)
{
    // The figures as the window takes them: a line is an item with a rate
    // and a quantity its grid keeps (two decimals, three), its amount the
    // rate times the quantity, the note's total the sum of its amounts.
    // What the stock register and the day's list read is then what the
    // window showed.
    if (lines.empty())
        return QString::fromLatin1(NoteWithoutLines);
    const FigureLimit rate{"rate", LineRatePlaces}, quantity = QuantityLimit("quantity");
    Decimal sum;
    for (const StockNoteLine& l : lines) {
        const QString name = l.name.trimmed();
        // A line lacks its item when its trimmed name is empty or its item code is 0.
        if (name.isEmpty() || l.itCd == 0)
            return nothingSaved(QStringLiteral("Line %1 has no item.").arg(l.slNo));
        // The rate is tested before the quantity, and for each figure the limit's fault is tested
        // before zero.
        for (const auto& [limit, figure] : {std::pair{rate, l.rate}, std::pair{quantity, l.qty}}) {
            if (const auto fault = limit.fault(figure))
                return nothingSaved(lineFigureRefusal(l.slNo, name, limit, *fault));
            if (figure.isZero())
                return nothingSaved(QStringLiteral("Line %1 (%2) has no %3.").arg(l.slNo).arg(name, QLatin1String(limit.name)));
        }
        // The amount is recomputed from the cut figures. Rate 12.50 by quantity 3.000 gives 37.50.
        // Rate 1.25 by quantity 0.333 gives 0.41625, cut toward zero to 0.41. An overflow gives
        // nothing and is refused like an amount above the cap.
        const std::optional<Decimal> amount = NoteLineAmount(l.rate, l.qty);
        if (!amount || AboveCap(*amount))
            return nothingSaved(lineFigureRefusal(l.slNo, name, AmountLimit("amount"), AboveBooksLimit()));
        // The line's amount must equal the recomputed one exactly, so 0.42 against 0.41 is
        // refused.
        if (l.total != *amount)
            return nothingSaved(QStringLiteral("Line %1 (%2): the amount %3 is not its rate times its quantity, %4.")
                                    .arg(l.slNo)
                                    .arg(name, FormatAmount(l.total), FormatAmount(*amount)));
        sum += *amount;
        // The running sum is tested after each line, so the refusal names the first line that
        // pushes it past the cap.
        if (AboveCap(sum))
            return nothingSaved(figureRefusal(AmountLimit("Total Amount"), AboveBooksLimit()));
    }
    // The header's total must equal the exact sum: lines of 37.50 and 0.41 need 37.91.
    if (record.total != sum)
        return nothingSaved(QStringLiteral("The Total Amount %1 is not the sum of its lines, %2.")
                                .arg(FormatAmount(record.total), FormatAmount(sum)));
    return std::nullopt;
}

QString SaveStockNote(Connection& c, StockNote& record, const std::vector<StockNoteLine>& lines, NoteNumber number,
                      const OpenedDocument& opened)
{
    // The note is refused before any transaction opens, so a refused note touches nothing.
    if (const auto refused = stockNoteRefused(record, lines))
        return *refused;
    const StockNoteTables& t = record.tables();
    // These are kept so the catch can put back a key drawn by saveTrn, or a proposed number
    // replaced, before the exception goes on.
    const qint32 keptKey = record.refNo;
    const qint32 keptNo = record.no;
    try {
        WriteTransaction tx(c);
        // A refNo of 0 means a new note. Its key is drawn later, by saveTrn.
        const bool addNew = record.refNo == 0;
        if (!addNew)
            holdDocument(c, stockNoteDocument(t), record.refNo, opened);
        // A typed number above NoteNumberLargest is refused for a new note. For a modified note it
        // is refused unless it equals the number already stored under its key, so a note already
        // holding such a number can be saved unchanged.
        if (number == NoteNumber::Typed && record.no > NoteNumberLargest
            && (addNew
                || c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.h("No"), t.trn, t.h("RefNo")),
                            {record.refNo})
                           .toLongLong()
                       != record.no))
            return QString::fromLatin1(NoteNumberTooLarge);
        // Drawn first: it takes the notes' lock, so no other workstation
        // stores a number between the test below and this save's write.
        const qint64 nextNo = GetNextNo(c, QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.h("No"), t.trn));
        // Counts the other notes holding record.no. For a new note refNo is 0, so only a row keyed
        // 0 is left out.
        const bool numberTaken = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 <> ?")
                                              .arg(t.trn, t.h("No"), t.h("RefNo")),
                                          {record.no, record.refNo})
                                     .toLongLong()
                                 > 0;
        if (numberTaken) {
            // Only a new note with a proposed number gives way: it takes nextNo, drawn above, and
            // keeps it in record.no. Each refusal returns before the commit.
            if (!addNew || number == NoteNumber::Typed)
                return QString::fromLatin1(NoteNumberTaken);
            record.no = qint32(nextNo);
        }
        // This is false only for a rewrite whose header row is gone.
        if (!record.saveTrn(c, addNew))
            return QStringLiteral("No Record Found");
        nameDocumentWrite(c, stockNoteDocument(t), QString::number(record.no));
        // The old lines go first, so their ids are free again and the note's own lines can keep
        // them.
        if (!addNew)
            c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.sub, t.l("Refno")), {record.refNo});
        // The screen proposed the line ids when the items were picked, so a
        // workstation saving at the same moment may hold the same ones. Under
        // the lines' lock a line keeps its id only while no other line has it;
        // otherwise (or without one) it takes the next free id.
        qint64 next = GetNextNo(c, QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.l("ItmIssId"), t.sub));
        const QString taken = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t.sub, t.l("ItmIssId"));
        const auto isTaken = [&](qint64 id) { return c.scalar(taken, {id}).toLongLong() > 0; };
        // Each line is copied, so the caller's vector keeps the ids it handed in even when one is
        // replaced.
        for (StockNoteLine l : lines) {
            // isTaken also sees the rows this loop has already inserted. Example: next is 12, and
            // lines with ids 0 and 12 come in that order. The first takes 12 and next becomes 13.
            // The second's 12 is now taken, so it moves to 13.
            if (l.itmIssId <= 0 || isTaken(l.itmIssId)) {
                while (isTaken(next))
                    ++next;
                l.itmIssId = qint32(next++);
            }
            record.setLine(l);
            record.saveSub(c);
        }
        // Every item of the note is there, held against its Delete until the commit.
        std::vector<Reference> refs;
        for (const StockNoteLine& l : lines)
            refs.push_back({Referenced::Item, l.itCd, l.name});
        holdReferences(c, std::move(refs));
        tx.commit();
    } catch (...) {
        // A new note that did not reach the database has no key.
        record.refNo = keptKey;
        record.no = keptNo;
        throw;
    }
    return {};
}

void DeleteStockNote(Connection& c, const StockNoteTables& t, qint32 refNo, const OpenedDocument& opened)
{
    WriteTransaction tx(c);
    // The header check runs with DocumentAction::Delete before either delete. The header row and
    // the lines go in the same commit.
    holdDocument(c, stockNoteDocument(t), refNo, opened, DocumentAction::Delete);
    c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.trn, t.h("RefNo")), {refNo});
    c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.sub, t.l("Refno")), {refNo});
    tx.commit();
}

std::optional<LoadedStockNote> LoadStockNote(Connection& c, const StockNoteTables& t, qint32 refNo)
{
    RecordSet r;
    // Gives nothing when opening the header query fails. A note without lines loads with an empty
    // list. Only the number, date, total and letter are read, not the sites.
    if (!r.open(c, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t.trn, t.h("RefNo")), {refNo}))
        return std::nullopt;
    LoadedStockNote note;
    note.no = qint32(r.number(t.h("No")));
    note.date = r.date(t.h("Date"));
    note.total = r.amount(t.h("Total"));
    note.fs = r.text(t.h("Fs"));
    if (r.open(c, QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3").arg(t.sub, t.l("Refno"), t.l("Slno")),
               {refNo})) {
        for (; !r.eof(); r.moveNext()) {
            StockNoteLine l;
            l.slNo = qint32(r.number(t.l("Slno")));
            l.itmIssId = qint32(r.number(t.l("ItmIssId")));
            l.itCd = qint32(r.number(t.l("ItCd")));
            l.name = r.text(t.l("Name"));
            l.rate = r.amount(t.l("Rate"));
            l.qty = r.amount(t.l("Qty"));
            l.total = r.amount(t.l("Total"));
            note.lines.push_back(l);
        }
    }
    return note;
}

qint32 NextNoteNo(Connection& c, const StockNoteTables& t)
{
    const qint64 next = GetNextNo(c, QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.h("No"), t.trn));
    // GetNextNo's result is used unless it is 0 or less, which gives 1.
    return next > 0 ? qint32(next) : 1;
}

qint32 NextLineId(Connection& c, const StockNoteTables& t, int row)
{
    const QVariant largest = c.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.l("ItmIssId"), t.sub));
    // A null MAX (no lines) counts as 0. Example: a largest id of 40 and row 3 give 43. With no
    // positive id, every row gets 1.
    const qint64 id = largest.isNull() ? 0 : largest.toLongLong();
    return id > 0 ? qint32(id + row) : 1;
}

std::optional<Decimal> NoteLineAmount(Decimal rate, Decimal qty)
{
    try {
        // Decimal's overflow_error becomes nothing, for the caller to refuse.
        return rate.cut(LineRatePlaces).multiply(qty.cut(QuantityPlaces), Rounding::TowardZero).cut(2);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

// ---------------- lists ----------------

ListQuery NoteItemList(Connection& c, const QString& typed)
{
    // Rate and stock come as text from SqlAmountText. The name filter is the dialect's likeNoCase
    // test, bound to LikePrefix of the trimmed text.
    return {QStringLiteral("SELECT Itm_Name AS \"Item Name\", %1 AS \"Rate\", Itm_Code, %2 AS \"Stock\" FROM Itm_Mst "
                           "WHERE %3 ORDER BY Itm_Name")
                .arg(SqlAmountText(QStringLiteral("Itm_Rate")), SqlAmountText(QStringLiteral("Itm_CuStk")),
                     c.dialect().likeNoCase(QStringLiteral("Itm_Name"))),
            {LikePrefix(typed.trimmed())}};
}

ListQuery NoteList(Connection& c, const StockNoteTables& t, bool byNumber, const QString& typed)
{
    const QString day = SqlDateText(t.h("Date"));
    // The number is cast to text so it can be matched by prefix, like the date text. By number,
    // the list runs largest first; by date, it runs by date and then by number.
    const QString number = QStringLiteral("CAST(%1 AS VARCHAR(12))").arg(t.h("No"));
    return {QStringLiteral("SELECT %1 AS \"Issue No\", %2 AS \"Date\", %3 FROM %4 WHERE %5 ORDER BY %6")
                .arg(t.h("No"), day, t.h("RefNo"), t.trn, c.dialect().likeNoCase(byNumber ? number : day),
                     byNumber ? t.h("No") + QStringLiteral(" DESC") : t.h("Date") + QStringLiteral(", ") + t.h("No")),
            {LikePrefix(typed.trimmed())}};
}

// ---------------- the day's list ----------------

void WriteNoteDayList(Connection& c, const StockNoteTables& t, const QDate& day)
{
    TextReport rpt(QStringLiteral("RawRpt.txt"));
    RptWidth = 79;
    RptTitle = CenterText(QStringLiteral("Issue Details") + QString(23, u' '), 79);
    RptColHead = FixWidth(QStringLiteral("SlNo"), 4) + QString(5, u' ') + FixWidth(QStringLiteral("Site Name"), 23)
                 + FixWidth(QStringLiteral("Issue No"), 15) + QString(7, u' ') + FixWidth(QStringLiteral("Date"), 12)
                 + QString(7, u' ') + FixWidth(QStringLiteral("TotAmt"), 15);
    rpt.RptPrintLine(QString());
    Decimal sum;
    RecordSet r;
    if (r.open(c, QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %2, %3").arg(t.trn, t.h("Date"), t.h("No")),
               {day})) {
        // Rows come by date and then number, numbered from 1. Each total is added to sum before
        // its line is printed.
        for (int n = 1; !r.eof(); r.moveNext(), ++n) {
            const Decimal total = r.amount(t.h("Total"));
            sum += total;
            rpt.RptPrintLine(FixWidth(QString::number(n), 4, true) + QString(5, u' ')
                             + FixWidth(r.text(t.h("Site")), 23) + FixWidth(r.text(t.h("No")), 15) + u' '
                             + FixWidth(r.date(t.h("Date")).toString(QStringLiteral("dd/MM/yyyy")), 12, true)
                             + QString(4, u' ') + PrintAmount(total, 15));
        }
    }
    rpt.RptPrintLine(DashLine(79));
    // The day's sum is printed across the full 79 columns under the dash line.
    rpt.RptPrintLine(PrintAmount(sum, 79));
    rpt.RptPrintLine(QString(), true);
    rpt.close();
}

}  // namespace kovra
