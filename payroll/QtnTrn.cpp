#include "QtnTrn.h"

#include "HeldReferences.h"

#include "AccTran.h"
#include "DataAccess.h"
#include "Database.h"
#include "LoginState.h"
#include "OpenedDocument.h"
#include "PostedDocument.h"
#include "Seams.h"
#include "TableRows.h"

namespace kovra {

namespace {
const QString QtnKind = QString::fromLatin1(kinds::QuotationPayable.code);

}

// The entry with its postings. Its change and deletion take its lock first,
// the lock a ledger's code rewrite and transaction deletion take for every
// document they may touch, so neither meets the entry half rewritten and two
// changes of one entry run one after the other.
DocumentKind QtnTrn::document()
{
    return postedDocument(QStringLiteral("Quotation work"), QStringLiteral("SELECT * FROM Qtn_Trn WHERE Qt_RefNo = ?"), {},
                          QtnKind);
}

void QtnTrn::SaveQtn_Trn(bool addNew)
{
    Connection& c = Cn();
    if (addNew) {
        QtRefNo = int(GetNextNo(c, QStringLiteral("SELECT MAX(Qt_RefNo) FROM Qtn_Trn")));
        c.exec(QStringLiteral("INSERT INTO Qtn_Trn (Qt_AccCode, Qt_Branch, Qt_Date, Qt_Narr, Qt_Amt, Qt_No, Qt_RefNo, "
                              "Qt_Site, Qt_TypeOfWork, Qt_AccName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {QtAccCode, QtBranch, QtDate, QtNarr, QtAmt.toDb(), QString::number(QtRefNo), QtRefNo, QtSite,
                QtTypeOfWork, QtAccName});
    } else {
        payroll::updateOpened(c, QStringLiteral("UPDATE Qtn_Trn SET Qt_AccCode = ?, Qt_Branch = ?, Qt_Date = ?, Qt_Narr = ?, Qt_Amt = ?, "
                              "Qt_No = ?, Qt_Site = ?, Qt_TypeOfWork = ?, Qt_AccName = ? WHERE Qt_RefNo = ?"),
               {QtAccCode, QtBranch, QtDate, QtNarr, QtAmt.toDb(), QString::number(QtRefNo), QtSite, QtTypeOfWork,
                QtAccName, QtRefNo});
    }
    QtNo = QString::number(QtRefNo);
}

bool QtnTrn::GetQtn_Trn()
{
    RecordSet r;
    if (!r.open(Cn(), QStringLiteral("SELECT * FROM Qtn_Trn WHERE Qt_RefNo = ?"), {QtRefNo}))
        return false;
    QtAccCode = r.text(QStringLiteral("Qt_AccCode"));
    QtBranch = int(r.number(QStringLiteral("Qt_Branch")));
    QtDate = r.date(QStringLiteral("Qt_Date"));
    QtNarr = r.text(QStringLiteral("Qt_Narr"));
    QtAmt = r.amount(QStringLiteral("Qt_Amt"));
    QtNo = r.text(QStringLiteral("Qt_No"));
    QtSite = int(r.number(QStringLiteral("Qt_Site")));
    QtTypeOfWork = r.text(QStringLiteral("Qt_TypeOfWork"));
    return true;
}

bool QtnTrn::DeleteQtn(int trnNo, const OpenedDocument& opened)
{
    if (!seams::prompt().askYesNo(QString::fromLatin1(DeleteQuestion), {}, false))
        return false;
    RemoveQtn(trnNo, opened);
    return true;
}

void QtnTrn::RemoveQtn(int trnNo, const OpenedDocument& opened)
{
    WriteTransaction tx(Cn());
    holdDocument(Cn(), document(), trnNo, opened, DocumentAction::Delete);
    AccTran().DelTrans(trnNo, QtnKind);
    Cn().exec(QStringLiteral("DELETE FROM Qtn_Trn WHERE Qt_RefNo = ?"), {trnNo});
    tx.commit();
}

void QtnTrn::SaveAndPost(bool addNew, const OpenedDocument& opened)
{
    WriteTransaction tx(Cn());
    if (!addNew) {
        holdDocument(Cn(), document(), QtRefNo, opened);
        AccTran().DelTrans(QtRefNo, QtnKind);
    }
    SaveQtn_Trn(addNew);
    // Named, so that a commit cut off with the connection is answered from
    // the quotation's save token.
    Cn().nameWrite(QStringLiteral("Quotation ") + QtNo);
    // The party and the site are there, held against their Delete until the
    // commit (an entry of nothing posts nothing, so the posting does not ask).
    holdReferences(Cn(), {{Referenced::Ledger, QtAccCode, QtAccName}, {Referenced::Site, QtSite}});
    AccTran t;
    t.TrnDate = QtDate;
    t.TrnCCode = QtAccCode;
    t.TrnDCode = WagesAcCode;
    t.TrnType = QString::fromLatin1(kinds::QuotationPayable.letter);
    t.TrnAmt = QtAmt;
    t.TrnBrCd = QString::number(BranchCode);
    t.TrsNarr1 = QStringLiteral("Qtn No - ") + QtNo + QStringLiteral(" - ") + QtDate.toString(QStringLiteral("dd-MM/yyyy"));
    t.TrnSite = QtSite;
    t.TrnTrnNo = QtRefNo;
    if (!t.TrnAmt.isZero())
        t.PostQtnPayable();
    tx.commit();
}

int QtnTrn::NextQtnNo() { return int(GetNextNo(QStringLiteral("SELECT MAX(Qt_RefNo) FROM Qtn_Trn"))); }

}  // namespace kovra
