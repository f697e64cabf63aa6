/*
 * Writes, reads and deletes compound-entry lines in "CeBp_Trn" together with their postings
 * through AccTran. SaveCompoundEntry checks every row's figures first. Then, in one transaction,
 * it holds and removes the entry shown, refuses a move onto a head and date that already has
 * lines, and saves each row with CeBp::SaveCebp, which draws the line number and posts the line.
 * The first saved line's number becomes the group number that every later line and posting
 * carries. showCompoundEntry reads the entry's stored state before its lines; a later save or
 * delete must find that state, and acts only on those line numbers.
 */
#include "CeBp.h"

#include "AccTran.h"
#include "DataAccess.h"
#include "FigureRefusal.h"
#include "HostNumbers.h"
#include "LoginState.h"
#include "Seams.h"

#include <QSqlQuery>

namespace kovra {

namespace {

// Shared by SaveCebp, which draws from it, and the replacing save, which holds it before deleting,
// so both take the same numbering lock.
const HostNumberTable kLineNumbers{QStringLiteral("Cebp_Nos"), QStringLiteral("CeBp_Trn"), QStringLiteral("Cp_RefNo"),
                                   QStringLiteral("Cp_Host")};

}  // namespace

void sp_insert_Cebp_Nos(Connection& c) { RecordNextNumber(c, kLineNumbers); }

CeBp::CeBp(Connection& c) : c_(&c) {}

void CeBp::SaveCebp(int& fkey)
{
    WriteTransaction tx(*c_);
    // Every call draws a fresh number into CpRefNo, so a CeBp reused for several rows never writes
    // one number twice.
    CpRefNo = DrawHostNumber(*c_, kLineNumbers, QStringLiteral("line"));
    if (fkey == 0) {
        fkey = CpRefNo;
        CpTrnRefNo = CpRefNo;
    }
    c_->exec(QStringLiteral("INSERT INTO CeBp_Trn (Cp_RefNo, Cp_Date, Cp_CCode, Cp_CHead, Cp_DCode, Cp_DHead, "
                            "Cp_Credit, Cp_Debit, Cp_Narr, Cp_TrnRefNo, Cp_Index, Cp_Type, Cp_Branch, Cp_Site, "
                            "Cp_PostHead, Cp_Qty, Cp_BillNO, Cp_VchNo, Cp_ChqNo) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {CpRefNo, CpDate, CpCCode, CpCHead, CpDCode, CpDHead, QVariant::fromValue(CpCredit),
              QVariant::fromValue(CpDeBit), CpNarr, CpTrnRefNo, CpIndex, CpType, CpBrCd, CpSite, CpPostHead,
              QVariant::fromValue(CpQty), CpBillNo, CpVchNo, CpChqNo});

    AccTran t(*c_);
    t.TrnDate = CpDate;
    t.TrnCCode = CpCCode;
    t.TrnDCode = CpDCode;
    // Only one side is meant to be non-zero: credit 500 posts 500, and credit 0 with debit 200
    // posts 200.
    t.TrnAmt = CpCredit > Decimal() ? CpCredit : CpDeBit;
    // The posting's branch is the session's BranchCode as text, not CpBrCd.
    t.TrnBrCd = QString::number(BranchCode);
    t.TrsNarr1 = CpNarr;
    t.TrnSite = CpSite;
    // The posting's document number is the group number, which is how the document queries and
    // deleteShownLines find a group's postings by its first line's number.
    t.TrnTrnNo = CpTrnRefNo;
    t.TrnQty = CpQty;
    t.TrnBillNo = CpBillNo;
    t.TrnVchNo = CpVchNo;
    t.TrnChqNo = CpChqNo;
    t.PostCeBp();
    tx.commit();
}

DocumentKind compoundEntryDocument(const QDate& date)
{
    const QString code = QString::fromLatin1(kinds::CompoundEntry.code);
    // The first query gives the head's lines on the date. The second gives postings of this kind
    // numbered like one of those lines. Each query binds its leading values here and leaves the
    // last placeholder, the head, to the document's key.
    return {QStringLiteral("Compound entry"),
            {{QStringLiteral("SELECT * FROM CeBp_Trn WHERE Cp_Date = ? AND Cp_PostHead = ?"), {date}},
             {QStringLiteral("SELECT m.* FROM Trn_Mst m WHERE m.Trn_TrnType = ? AND m.Trn_TrnNo IN "
                             "(SELECT Cp_RefNo FROM CeBp_Trn WHERE Cp_Date = ? AND Cp_PostHead = ?)"),
              {code, date}}}};
}

std::optional<CompoundEntryKey> compoundEntryOfGroup(Connection& c, int group)
{
    // Lines without a head are skipped; of the rest, the lowest line number decides the date and
    // head returned.
    QSqlQuery q = c.exec(QStringLiteral("SELECT Cp_Date, Cp_PostHead FROM CeBp_Trn WHERE Cp_TrnRefNo = ? "
                                        "AND Cp_PostHead IS NOT NULL ORDER BY Cp_RefNo"),
                         {group});
    if (!q.next())
        return std::nullopt;
    return CompoundEntryKey{toDate(q.value(0)), q.value(1).toString()};
}

namespace {

// Deletes the lines shown, each only while it is still of the head and date
// shown, with the postings of their groups; the caller holds the entry.
void deleteShownLines(Connection& c, const ShownCompoundEntry& shown)
{
    AccTran postings(c);
    // A group's postings carry the number of its first line, so the first
    // line's deletion takes them all and the others find none.
    for (int n : shown.lines) {
        // Putting the head and date in the condition keeps a line moved elsewhere since it was
        // shown from being deleted. Only a line actually removed has its postings deleted.
        if (c.exec(QStringLiteral("DELETE FROM CeBp_Trn WHERE Cp_RefNo = ? AND Cp_PostHead = ? AND Cp_Date = ?"),
                   {n, shown.head, shown.date})
                .numRowsAffected()
            > 0)
            postings.DelTrans(n, QString::fromLatin1(kinds::CompoundEntry.code));
    }
}

}  // namespace

int SaveCompoundEntry(Connection& c, const QString& postHead, const QString& postHeadName, const QDate& date,
                      const std::vector<CompoundLine>& rows, const ShownCompoundEntry& shown)
{
    // Each line an amount on one side, as the grid takes it, and a quantity
    // as its cell takes it; the posting's own check sees only the side posted.
    for (size_t i = 0; i < rows.size(); ++i) {
        const CompoundLine& row = rows[i];
        const auto refused = [&]() -> std::optional<QString> {
            // A row with both a credit and a debit is refused before any limit is checked.
            if (row.credit > Decimal() && row.debit > Decimal())
                return QStringLiteral("Invalid Amount");
            for (const auto& [limit, figure] : {std::pair{AmountLimit("Credit"), row.credit},
                                                std::pair{AmountLimit("Debit"), row.debit},
                                                std::pair{QuantityLimit("Qty"), row.qty}})
                if (const auto why = figureRefused(limit, figure))
                    return why;
            return std::nullopt;
        }();
        // A refusal throws before the transaction opens, naming the row from 1, e.g. "Row 3:
        // Invalid Amount", so nothing is written.
        if (refused)
            throw DbError(QStringLiteral("Row %1: %2").arg(i + 1).arg(*refused));
    }
    WriteTransaction tx(c);
    if (shown.loaded()) {
        // The entry shown is replaced whole, or nothing is written.
        holdDocument(c, compoundEntryDocument(shown.date), shown.head, shown.opened);
        // The new lines' numbers are drawn after the old postings go: their
        // lock first, as a new entry's save takes it before its postings'.
        HoldHostNumbers(c, kLineNumbers);
        deleteShownLines(c, shown);
    }
    // A move is a loaded entry saved under another head or date. The count below runs after the
    // shown lines were deleted, so it sees only other lines.
    const bool moves = shown.loaded() && (shown.head != postHead || shown.date != date);
    if (!shown.loaded() || moves)
        nameDocumentWrite(c, compoundEntryDocument(date), date.toString(QStringLiteral("dd/MM/yyyy")));
    // An entry moved onto a head and date that has its own would merge two
    // entries the clerk sees apart.
    if (moves
        && c.scalar(QStringLiteral("SELECT COUNT(*) FROM CeBp_Trn WHERE Cp_PostHead = ? AND Cp_Date = ?"),
                    {postHead, date})
                   .toInt()
               > 0)
        throw DbError(QStringLiteral("The head already has entries on %1: open that date to change them.")
                          .arg(date.toString(QStringLiteral("dd/MM/yyyy"))));
    // The group stays 0 until the first SaveCebp sets it; with no rows 0 is returned.
    int group = 0;
    int index = 0;
    // One CeBp serves every row: each field it writes is set again per row.
    CeBp line(c);
    for (const CompoundLine& row : rows) {
        line.CpBrCd = BranchCode;
        line.CpCredit = row.credit;
        line.CpDeBit = row.debit;
        line.CpDate = date;
        line.CpPostHead = postHead;
        // The head takes the side opposite the row's ledger.
        if (row.credit > Decimal()) {
            line.CpCCode = row.acCode;
            line.CpCHead = row.acName;
            line.CpDCode = postHead;
            line.CpDHead = postHeadName.trimmed();
        } else {
            line.CpCCode = postHead;
            line.CpCHead = postHeadName.trimmed();
            line.CpDCode = row.acCode;
            line.CpDHead = row.acName;
        }
        // Grid order from 1, which CompoundEntryLines sorts by.
        line.CpIndex = ++index;
        line.CpQty = row.qty;
        line.CpBillNo = row.billNo;
        line.CpVchNo = row.vchNo;
        line.CpChqNo = row.chqNo;
        line.CpNarr = row.narr;
        line.CpSite = 1;
        line.CpType = QStringLiteral("C");
        // The first row passes 0 and starts the group; every later row carries the number the
        // first one set.
        line.CpTrnRefNo = group;
        line.SaveCebp(group);
    }
    tx.commit();
    return group;
}

void DeleteCompoundEntry(Connection& c, const ShownCompoundEntry& shown)
{
    WriteTransaction tx(c);
    // Refused when the entry has changed since it was read; the lines go only after the hold.
    holdDocument(c, compoundEntryDocument(shown.date), shown.head, shown.opened, DocumentAction::Delete);
    deleteShownLines(c, shown);
    tx.commit();
}

std::vector<CeBp> CompoundEntryLines(Connection& c, const QString& postHead, const QDate& date, int branch)
{
    std::vector<CeBp> out;
    RecordSet r;
    // A failed open gives no lines, which showCompoundEntry treats as nothing loaded.
    if (!r.open(c,
                QStringLiteral("SELECT * FROM CeBp_Trn WHERE Cp_Date = ? AND Cp_PostHead = ? AND Cp_Branch = ? "
                               "ORDER BY Cp_Index"),
                {date, postHead, branch}))
        return out;
    for (; !r.eof(); r.moveNext()) {
        CeBp line(c);
        line.CpRefNo = int(r.number(QStringLiteral("Cp_RefNo")));
        line.CpDate = r.date(QStringLiteral("Cp_Date"));
        line.CpCCode = r.text(QStringLiteral("Cp_CCode"));
        line.CpCHead = r.text(QStringLiteral("Cp_CHead"));
        line.CpDCode = r.text(QStringLiteral("Cp_DCode"));
        line.CpDHead = r.text(QStringLiteral("Cp_DHead"));
        line.CpCredit = r.amount(QStringLiteral("Cp_Credit"));
        line.CpDeBit = r.amount(QStringLiteral("Cp_Debit"));
        line.CpNarr = r.text(QStringLiteral("Cp_Narr"));
        line.CpTrnRefNo = int(r.number(QStringLiteral("Cp_TrnRefNo")));
        line.CpIndex = int(r.number(QStringLiteral("Cp_Index")));
        line.CpType = r.text(QStringLiteral("Cp_Type"));
        line.CpBrCd = int(r.number(QStringLiteral("Cp_Branch")));
        line.CpSite = int(r.number(QStringLiteral("Cp_Site")));
        line.CpPostHead = r.text(QStringLiteral("Cp_PostHead"));
        line.CpQty = r.amount(QStringLiteral("Cp_Qty"));
        line.CpBillNo = r.text(QStringLiteral("Cp_BillNO"));
        line.CpVchNo = r.text(QStringLiteral("Cp_VchNo"));
        line.CpChqNo = r.text(QStringLiteral("Cp_ChqNo"));
        out.push_back(line);
    }
    return out;
}

ShownCompoundEntry showCompoundEntry(Connection& c, const QString& postHead, const QDate& date, int branch,
                                     const QString& number, std::vector<CeBp>& lines)
{
    ShownCompoundEntry shown;
    // The stored state is read before the lines, so a change made between the two reads makes a
    // later hold refuse.
    const OpenedDocument opened = OpenedDocument::read(c, compoundEntryDocument(date), postHead, number);
    lines = CompoundEntryLines(c, postHead, date, branch);
    // With no lines the entry returned is not loaded, and the state just read is dropped.
    if (lines.empty())
        return shown;
    shown.head = postHead;
    shown.date = date;
    shown.opened = opened;
    // Only the line numbers are kept; deleteShownLines acts on these and nothing else.
    for (const CeBp& line : lines)
        shown.lines.push_back(line.CpRefNo);
    return shown;
}

}  // namespace kovra
