/*
 * Reads and writes one voucher row in the table its VoucherTable names, building each column name
 * from the table's prefix, and ties the row to its posting by the voucher number together with the
 * table's kind code. Every write runs inside a WriteTransaction. A change or a deletion first
 * calls holdDocument with the document as the screen opened it, so the write is refused when the
 * stored voucher has changed since. saveWithPosting checks the amount and writes the row, drawing
 * the number for a new voucher. For a change it first removes the earlier postings, then writes
 * the posting through post, which picks the bank or the cash save by the table's kind.
 */
#include "VoucherRecord.h"

#include "DataAccess.h"
#include "FigureRefusal.h"
#include "PostedDocument.h"
#include "Seams.h"
#include "TextFormat.h"

namespace kovra {

VoucherRecord::VoucherRecord(const VoucherTable& table, Connection& c) : table_(&table), c_(&c) {}

bool VoucherRecord::load()
{
    const VoucherTable& t = *table_;
    RecordSet r;
    // refNo is bound before it is read back, so it must already hold the wanted number; when the
    // open fails, no field is touched.
    if (!r.open(*c_, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t.name(), t.column("RefNo")), {refNo}))
        return false;
    amt = r.amount(t.column("Amt"));
    cCode = r.text(t.column("CCode"));
    date = r.date(t.column("Date"));
    site = int(r.number(t.column("Site")));
    branch = int(r.number(t.column("Branch")));
    dCode = r.text(t.column("DCode"));
    narr1 = r.text(t.column("Narr1"));
    narr2 = r.text(t.column("Narr2"));
    refNo = int(r.number(t.column("RefNo")));
    return true;
}

DocumentKind VoucherRecord::document() const
{
    const VoucherTable& t = *table_;
    // The document is the voucher row chosen by its number, with no further queries, tagged with
    // the table's kind code, which its posting carries in Trn_TrnType.
    return postedDocument(QStringLiteral("Voucher"),
                          QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t.name(), t.column("RefNo")), {},
                          t.kindCode());
}

OpenedDocument VoucherRecord::open(int voucherNo) const
{
    return OpenedDocument::read(*c_, document(), voucherNo, QString::number(voucherNo));
}

void VoucherRecord::save(bool addNew, const OpenedDocument& opened)
{
    WriteTransaction tx(*c_);
    // A new voucher has no stored version to hold to, so only a change checks against `opened`.
    if (!addNew)
        holdDocument(*c_, document(), refNo, opened);
    writeRow(addNew);
    tx.commit();
}

void VoucherRecord::writeRow(bool addNew)
{
    const VoucherTable& t = *table_;
    // The values must stay in the same order as the columns below, because both the INSERT and the
    // UPDATE pair them by position. An invalid date is written as NULL.
    const QVariantList values{QVariant::fromValue(amt), cCode.trimmed(), date.isValid() ? QVariant(date) : QVariant(),
                              site, branch, dCode.trimmed(), narr1, narr2};
    const QStringList columns{t.column("Amt"),    t.column("CCode"), t.column("Date"),  t.column("Site"),
                              t.column("Branch"), t.column("DCode"), t.column("Narr1"), t.column("Narr2")};
    if (addNew) {
        // The number is the table's largest plus one, drawn inside the caller's transaction and
        // kept in refNo for saveWithPosting to copy onto the posting.
        refNo = int(GetNextNo(*c_, QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.column("RefNo"), t.name())));
        nameDocumentWrite(*c_, document(), QString::number(refNo));
        // This has nine placeholders: the eight columns, then RefNo, which matches `values` with
        // refNo appended last.
        c_->exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(t.name(), columns.join(QStringLiteral(", ")), t.column("RefNo")),
                 QVariantList(values) << refNo);
    } else {
        // Joining with " = ?, " and adding " = ?" after the last column gives, for the columns
        // Rp_Amt and Rp_CCode, "Rp_Amt = ?, Rp_CCode = ?".
        const qint64 rows = c_->affected(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                             .arg(t.name(), columns.join(QStringLiteral(" = ?, ")), t.column("RefNo")),
                                         QVariantList(values) << refNo);
        // Zero rows means the voucher was deleted meanwhile; the throw leaves the transaction
        // uncommitted.
        if (rows != 1)
            throw DbError(QStringLiteral("Voucher %1 no longer exists. Nothing was saved.").arg(refNo));
    }
}

bool VoucherRecord::remove(int trnNo, const OpenedDocument& opened)
{
    // The default answer is No, and refusing returns false before any transaction starts.
    if (!seams::prompt().askYesNo(QStringLiteral("Delete the  Cash  Entry (Y/N)"), {}, false))
        return false;
    WriteTransaction tx(*c_);
    // The postings are deleted before the row, and both deletes sit in one transaction, so neither
    // can outlive the other.
    holdDocument(*c_, document(), trnNo, opened, DocumentAction::Delete);
    AccTran(*c_).DelTrans(trnNo, table_->kindCode());
    c_->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table_->name(), table_->column("RefNo")), {trnNo});
    tx.commit();
    return true;
}

int VoucherRecord::postingRefNo(int voucherNo)
{
    // When a voucher has several postings, the lowest posting number is taken.
    const QVariant v = c_->scalar(QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst WHERE Trn_TrnType = ? AND Trn_TrnNo = ? "
                                                 "ORDER BY Trn_RefNo LIMIT 1"),
                                  {table_->kindCode(), voucherNo});
    // No row, or a NULL value, gives 0.
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

void VoucherRecord::saveWithPosting(AccTran& posting, bool addNew, const OpenedDocument& opened)
{
    // The voucher row shows the amount its posting carries to the books.
    if (amt != posting.TrnAmt)
        throw DbError(nothingSaved(QStringLiteral("The voucher's amount %1 is not its posting's %2.")
                                       .arg(FormatAmount(amt), FormatAmount(posting.TrnAmt))));
    WriteTransaction tx(*c_);
    // For a new voucher, writeRow draws refNo first, so the posting's source number set below is
    // the new one.
    if (addNew) {
        writeRow(true);
    } else {
        holdDocument(*c_, document(), refNo, opened);
        // The earlier postings go before the row is rewritten, so the posting written next is the
        // voucher's only posting of this kind.
        posting.DelTrans(refNo, table_->kindCode());
        writeRow(false);
    }
    // The site and the source number always come from the voucher, whatever the caller put there.
    posting.TrnSite = site;
    posting.TrnTrnNo = refNo;
    post(posting, addNew);
    tx.commit();
}

void VoucherRecord::post(AccTran& posting, bool addNew, const OpenedDocument& opened) const
{
    WriteTransaction tx(*c_);
    if (!addNew)
        holdDocument(*c_, document(), posting.TrnTrnNo, opened);
    // The kind is compared by address with kinds::Bank, so a table that points to any other kind
    // saves as cash.
    if (*table_->kind == kinds::Bank)
        posting.SaveBankRecAndPmt(addNew);
    else
        posting.SaveRecAndPmt(addNew);
    // A quick post's posting by its number (a voucher's save named it already).
    c_->nameWrite(QStringLiteral("Posting %1").arg(posting.TrnRefNo));
    tx.commit();
}

}  // namespace kovra
