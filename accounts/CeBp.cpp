#include "CeBp.h"

#include "AccTran.h"
#include "DataAccess.h"
#include "HostNumbers.h"
#include "LoginState.h"
#include "Seams.h"

#include <QSqlQuery>

namespace kovra {

namespace {

const HostNumberTable kLineNumbers{QStringLiteral("Cebp_Nos"), QStringLiteral("CeBp_Trn"), QStringLiteral("Cp_RefNo"),
                                   QStringLiteral("Cp_Host")};

}  // namespace

void sp_insert_Cebp_Nos(Connection& c) { RecordNextNumber(c, kLineNumbers); }

CeBp::CeBp(Connection& c) : c_(&c) {}

void CeBp::SaveCebp(int& fkey)
{
    WriteTransaction tx(*c_);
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
    t.TrnAmt = CpCredit > Decimal() ? CpCredit : CpDeBit;
    t.TrnBrCd = QString::number(BranchCode);
    t.TrsNarr1 = CpNarr;
    t.TrnSite = CpSite;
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
    return {QStringLiteral("Compound entry"),
            {{QStringLiteral("SELECT * FROM CeBp_Trn WHERE Cp_Date = ? AND Cp_PostHead = ?"), {date}},
             {QStringLiteral("SELECT m.* FROM Trn_Mst m WHERE m.Trn_TrnType = ? AND m.Trn_TrnNo IN "
                             "(SELECT Cp_RefNo FROM CeBp_Trn WHERE Cp_Date = ? AND Cp_PostHead = ?)"),
              {code, date}}}};
}

int SaveCompoundEntry(Connection& c, const QString& postHead, const QString& postHeadName, const QDate& date,
                      const std::vector<CompoundLine>& rows, bool replace, const OpenedDocument& opened,
                      const QDate& shownOn)
{
    WriteTransaction tx(c);
    const bool moves = replace && shownOn.isValid() && shownOn != date;
    if (moves) {
        // The entry shown leaves its date whole, or nothing is written.
        holdDocument(c, compoundEntryDocument(shownOn), postHead, opened);
        DeleteCompoundEntry(c, postHead, shownOn);
        nameDocumentWrite(c, compoundEntryDocument(date), date.toString(QStringLiteral("dd/MM/yyyy")));
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM CeBp_Trn WHERE Cp_PostHead = ? AND Cp_Date = ?"),
                     {postHead, date})
                .toInt()
            > 0)
            throw DbError(QStringLiteral("The head already has entries on %1: open that date to change them.")
                              .arg(date.toString(QStringLiteral("dd/MM/yyyy"))));
    } else if (replace) {
        holdDocument(c, compoundEntryDocument(date), postHead, opened);
        DeleteCompoundEntry(c, postHead, date);
    } else {
        nameDocumentWrite(c, compoundEntryDocument(date), date.toString(QStringLiteral("dd/MM/yyyy")));
    }
    int group = 0;
    int index = 0;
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
        line.CpIndex = ++index;
        line.CpQty = row.qty;
        line.CpBillNo = row.billNo;
        line.CpVchNo = row.vchNo;
        line.CpChqNo = row.chqNo;
        line.CpNarr = row.narr;
        line.CpSite = 1;
        line.CpType = QStringLiteral("C");
        line.CpTrnRefNo = group;
        line.SaveCebp(group);
    }
    tx.commit();
    return group;
}

void DeleteCompoundEntry(Connection& c, const QString& postHead, const QDate& date, const OpenedDocument& opened)
{
    WriteTransaction tx(c);
    holdDocument(c, compoundEntryDocument(date), postHead, opened, DocumentAction::Delete);
    QList<int> lines;
    QSqlQuery q = c.exec(QStringLiteral("SELECT Cp_RefNo FROM CeBp_Trn WHERE Cp_PostHead = ? AND Cp_Date = ?"),
                         {postHead, date});
    while (q.next())
        lines << q.value(0).toInt();
    AccTran postings(c);
    // A group's postings carry the number of its first line, so the first
    // line's deletion takes them all and the others find none.
    for (int n : lines) {
        c.exec(QStringLiteral("DELETE FROM CeBp_Trn WHERE Cp_RefNo = ?"), {n});
        postings.DelTrans(n, QString::fromLatin1(kinds::CompoundEntry.code));
    }
    tx.commit();
}

std::vector<CeBp> CompoundEntryLines(Connection& c, const QString& postHead, const QDate& date, int branch)
{
    std::vector<CeBp> out;
    RecordSet r;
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

}  // namespace kovra
