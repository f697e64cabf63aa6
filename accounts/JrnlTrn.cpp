/*
 * Loads and saves a journal's header and lines through JrnlTrn's fields, each Get reading the row
 * its RefNo field names. The free functions treat a journal as one document made of its header,
 * its lines and its Journal-kind postings. They run posting and deletion in a write transaction
 * that first holds that document's lock against the opened copy.
 */
#include "JrnlTrn.h"

#include "AccTran.h"
#include "DataAccess.h"
#include "PostedDocument.h"
#include "Seams.h"

namespace kovra {

namespace {

// An invalid date, such as a default-constructed one, binds as NULL instead of as a date value.
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

}  // namespace

JrnlTrn::JrnlTrn(Connection& c) : c_(&c) {}

void JrnlTrn::GetJrnl_Trn()
{
    RecordSet r;
    // With no header under JtRefNo, every Jt field keeps its current value.
    if (!r.open(*c_, QStringLiteral("SELECT * FROM Jrnl_Trn WHERE Jt_RefNo = ?"), {JtRefNo}))
        return;
    JtAmt = r.amount(QStringLiteral("Jt_Amt"));
    JtCCode = r.text(QStringLiteral("Jt_Ccode"));
    JtDate = r.date(QStringLiteral("Jt_Date"));
    JtSite = int(r.number(QStringLiteral("Jt_Site")));
    JtBranch = int(r.number(QStringLiteral("Jt_Branch")));
    JtDCode = r.text(QStringLiteral("Jt_Dcode"));
    JtNarr1 = r.text(QStringLiteral("Jt_Narr1"));
    JtNarr2 = r.text(QStringLiteral("Jt_Narr2"));
    JtRefNo = int(r.number(QStringLiteral("Jt_Refno")));
}

void JrnlTrn::SaveJrnl_Trn(bool addNew)
{
    WriteTransaction tx(*c_);
    // These follow the column order shared by the INSERT and the UPDATE, and each of those appends
    // JtRefNo as the last bind.
    const QVariantList values{QVariant::fromValue(JtAmt), JtCCode.trimmed(), dateOrNull(JtDate), JtSite, JtBranch,
                              JtDCode.trimmed(), JtNarr1, JtNarr2};
    // The base is the larger of the highest header number and the highest Journal-kind Trn_TrnNo:
    // headers up to 40 and postings up to 42 yield 42, so the new number lands past both.
    if (addNew) {
        // Past any journal posting too: a new journal never takes the number
        // of postings whose journal is gone, and so never adopts them.
        JtRefNo = int(GetNextNo(*c_,
                                QStringLiteral("SELECT MAX(n) FROM (SELECT MAX(Jt_RefNo) AS n FROM Jrnl_Trn UNION ALL "
                                               "SELECT MAX(Trn_TrnNo) FROM Trn_Mst WHERE Trn_TrnType = ?) x"),
                                {QString::fromLatin1(kinds::Journal.code)}, QStringLiteral("Jrnl_Trn")));
        c_->exec(QStringLiteral("INSERT INTO Jrnl_Trn (Jt_Amt, Jt_Ccode, Jt_Date, Jt_Site, Jt_Branch, Jt_Dcode, "
                                "Jt_Narr1, Jt_Narr2, Jt_Refno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 QVariantList(values) << JtRefNo);
    } else {
        const qint64 rows = c_->affected(QStringLiteral("UPDATE Jrnl_Trn SET Jt_Amt = ?, Jt_Ccode = ?, Jt_Date = ?, "
                                                        "Jt_Site = ?, Jt_Branch = ?, Jt_Dcode = ?, Jt_Narr1 = ?, "
                                                        "Jt_Narr2 = ? WHERE Jt_Refno = ?"),
                                         QVariantList(values) << JtRefNo);
        // Zero rows means the header was deleted elsewhere, and the throw leaves tx uncommitted.
        if (rows != 1)
            throw DbError(QStringLiteral("Journal %1 no longer exists. Nothing was saved.").arg(JtRefNo));
    }
    tx.commit();
}

void JrnlTrn::GetJrnl_Sub()
{
    RecordSet r;
    // Only the line with the lowest Js_SlNo is read, and JsSlNo itself is not loaded; with no
    // line, the fields are unchanged.
    if (!r.open(*c_, QStringLiteral("SELECT * FROM Jrnl_Sub WHERE Js_RefNo = ? ORDER BY Js_SlNo"), {JsRefNo}))
        return;
    JsAmt = r.amount(QStringLiteral("Js_Amt"));
    JsCCode = r.text(QStringLiteral("Js_CCode"));
    JsDate = r.date(QStringLiteral("Js_Date"));
    JsSite = int(r.number(QStringLiteral("Js_Site")));
    JsBranch = int(r.number(QStringLiteral("Js_Branch")));
    JsDCode = r.text(QStringLiteral("Js_DCode"));
    JsNarr1 = r.text(QStringLiteral("Js_Narr1"));
    JsNarr2 = r.text(QStringLiteral("Js_Narr2"));
    JsRefNo = int(r.number(QStringLiteral("Js_Refno")));
}

void JrnlTrn::SaveJrnl_Sub(bool)
{
    // Each call inserts a new line under JsRefNo and JsSlNo; the bind list follows the column
    // list, with the slot number second.
    c_->exec(QStringLiteral("INSERT INTO Jrnl_Sub (Js_Amt, Js_SlNo, Js_CCode, Js_Date, Js_Site, Js_Branch, Js_DCode, "
                            "Js_Narr1, Js_Narr2, Js_Refno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {QVariant::fromValue(JsAmt), JsSlNo, JsCCode.trimmed(), dateOrNull(JsDate), JsSite, JsBranch,
              JsDCode.trimmed(), JsNarr1, JsNarr2, JsRefNo});
}

int JrnlTrn::GetTrn_MstRefNo(int refNo)
{
    const QVariant v = c_->scalar(QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst WHERE Trn_TrnType = ? AND Trn_TrnNo = ? "
                                                 "ORDER BY Trn_RefNo LIMIT 1"),
                                  {QString::fromLatin1(kinds::Journal.code), refNo});
    // A missing row and a NULL Trn_RefNo both give 0.
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

bool JrnlTrn::DeleteJrnl(int trnNo, const OpenedDocument& opened)
{
    // Declining returns false before any write.
    if (!seams::prompt().askYesNo(QStringLiteral("Delete the  Journal  Entry (Y/N)"), {}, false))
        return false;
    RemoveJournal(*c_, trnNo, opened);
    return true;
}

void DeleteJournalRows(Connection& c, int journalNo)
{
    // Header and lines go in one transaction, so neither is deleted without the other.
    WriteTransaction tx(c);
    c.exec(QStringLiteral("DELETE FROM Jrnl_Trn WHERE Jt_RefNo = ?"), {journalNo});
    c.exec(QStringLiteral("DELETE FROM Jrnl_Sub WHERE Js_RefNo = ?"), {journalNo});
    tx.commit();
}

DocumentKind journalDocument()
{
    // Header, then lines, then the Journal-kind postings and their narrations, each read with the
    // journal number bound.
    return postedDocument(QStringLiteral("Journal"), QStringLiteral("SELECT * FROM Jrnl_Trn WHERE Jt_RefNo = ?"),
                          {QStringLiteral("SELECT * FROM Jrnl_Sub WHERE Js_RefNo = ?")},
                          QString::fromLatin1(kinds::Journal.code));
}

OpenedDocument openJournal(Connection& c, int journalNo)
{
    return OpenedDocument::read(c, journalDocument(), journalNo, QString::number(journalNo));
}

void PostJournal(Connection& c, AccTran& p, bool addNew, const OpenedDocument& opened)
{
    WriteTransaction tx(c);
    // Only a change holds journal TrnTrnNo and checks it against the opened copy; a new posting
    // has no opened copy.
    if (!addNew)
        holdDocument(c, journalDocument(), p.TrnTrnNo, opened);
    p.SaveJournal(addNew);
    // Labels the write with p.TrnRefNo as it stands after the save.
    c.nameWrite(QStringLiteral("Posting %1").arg(p.TrnRefNo));
    tx.commit();
}

void RemoveJournal(Connection& c, int journalNo, const OpenedDocument& opened)
{
    WriteTransaction tx(c);
    // The hold comes before any delete, so a journal changed since it was opened is refused with
    // nothing removed.
    holdDocument(c, journalDocument(), journalNo, opened, DocumentAction::Delete);
    AccTran(c).DelTrans(journalNo, QString::fromLatin1(kinds::Journal.code));
    DeleteJournalRows(c, journalNo);
    tx.commit();
}

}  // namespace kovra
