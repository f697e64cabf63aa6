/*
 * Keeps global entries: a header in "Gbl_Trn", sub-rows in "Gbl_Sub", and postings spread over
 * days that already carry postings. Post checks the amount and removes a changed entry's old
 * postings. It picks up to GtNos posting days from GtDate to the year end, saves the header and
 * posts each day, whole or split per year. DeleteGbl asks, holds the entry as opened, then deletes
 * its postings and rows in one transaction.
 */
#include "GblTrn.h"

#include "AccTran.h"
#include "DataAccess.h"
#include "FigureRefusal.h"
#include "LoginState.h"
#include "PostedDocument.h"
#include "Seams.h"

#include <QSqlQuery>

namespace kovra {

namespace {

const QString kGlobal = QString::fromLatin1(kinds::Global.code);

}  // namespace

DailySplit SplitPerYear(Decimal amount, int days)
{
    // Whole rupees: the exact quotient rounded toward minus infinity.
    const std::int64_t divisor = std::int64_t(days) * Decimal::One;
    // Example: 1000 over 3 days gives a daily 333 and a remainder of 1. For -1000 over 3, the
    // quotient truncates to -333, steps down to -334, and leaves a remainder of 2.
    std::int64_t units = amount.raw() / divisor;
    // The step down applies only when the division is inexact and the signs differ, where C++
    // truncates toward zero.
    if (amount.raw() % divisor != 0 && (amount.raw() < 0) != (divisor < 0))
        --units;
    const Decimal daily = Decimal::fromUnits(units);
    return {daily, amount - daily * Decimal(days)};
}

GblTrn::GblTrn(Connection& c) : c_(&c) {}

void GblTrn::GetGbl_Trn()
{
    RecordSet r;
    // No row: the fields keep their values.
    if (!r.open(*c_, QStringLiteral("SELECT * FROM Gbl_Trn WHERE Gt_Refno = ?"), {GtRefNo}))
        return;
    GtAmt = r.amount(QStringLiteral("Gt_Amt"));
    GtCCode = r.text(QStringLiteral("Gt_Ccode"));
    GtDate = r.date(QStringLiteral("Gt_Date"));
    GtSite = int(r.number(QStringLiteral("Gt_Site")));
    GtBranch = int(r.number(QStringLiteral("Gt_Branch")));
    GtDCode = r.text(QStringLiteral("Gt_Dcode"));
    GtNarr1 = r.text(QStringLiteral("Gt_Narr1"));
    GtNos = int(r.number(QStringLiteral("Gt_Nos")));
    GtRefNo = int(r.number(QStringLiteral("Gt_Refno")));
    GtOption = r.text(QStringLiteral("Gt_Option"));
}

void GblTrn::SaveGbl_Trn(bool addNew)
{
    WriteTransaction tx(*c_);
    if (addNew)
        GtRefNo = int(GetNextNo(*c_, QStringLiteral("SELECT MAX(Gt_Refno) FROM Gbl_Trn")));
    // One list serves the insert and the update, GtRefNo last as the update's key.
    const QVariantList values{QVariant::fromValue(GtAmt), GtCCode, GtDate, GtSite, GtBranch, GtDCode, GtNarr1,
                              GtNos, GtOption, GtRefNo};
    if (addNew) {
        c_->exec(QStringLiteral("INSERT INTO Gbl_Trn (Gt_Amt, Gt_Ccode, Gt_Date, Gt_Site, Gt_Branch, Gt_Dcode, "
                                "Gt_Narr1, Gt_Nos, Gt_Option, Gt_Refno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values);
    } else if (c_->affected(QStringLiteral("UPDATE Gbl_Trn SET Gt_Amt = ?, Gt_Ccode = ?, Gt_Date = ?, Gt_Site = ?, "
                                           "Gt_Branch = ?, Gt_Dcode = ?, Gt_Narr1 = ?, Gt_Nos = ?, Gt_Option = ? "
                                           "WHERE Gt_Refno = ?"),
                            values)
               == 0) {
        // Thrown before the commit, so updating a missing entry saves nothing.
        throw DbError(QStringLiteral("Global entry %1 no longer exists; nothing was saved.").arg(GtRefNo));
    }
    tx.commit();
}

void GblTrn::GetGbl_Sub()
{
    RecordSet r;
    if (!r.open(*c_, QStringLiteral("SELECT * FROM Gbl_Sub WHERE Gs_Refno = ? ORDER BY Gs_SlNo"), {GsRefNo}))
        return;
    GsAmt = r.amount(QStringLiteral("Gs_Amt"));
    GsCCode = r.text(QStringLiteral("Gs_CCode"));
    GsDate = r.date(QStringLiteral("Gs_Date"));
    GsSite = int(r.number(QStringLiteral("Gs_Site")));
    GsBranch = int(r.number(QStringLiteral("Gs_Branch")));
    GsDCode = r.text(QStringLiteral("Gs_DCode"));
    GsNarr1 = r.text(QStringLiteral("Gs_Narr1"));
    GsNarr2 = r.text(QStringLiteral("Gs_Narr2"));
    GsRefNo = int(r.number(QStringLiteral("Gs_Refno")));
}

void GblTrn::SaveGbl_Sub(bool addNew)
{
    // Gs_Refno and Gs_SlNo come last, the update's key pair.
    const QVariantList values{QVariant::fromValue(GsAmt), GsCCode, GsDate, GsSite, GsBranch,
                              GsDCode, GsNarr1, GsNarr2, GsRefNo, GsSlNo};
    if (addNew)
        c_->exec(QStringLiteral("INSERT INTO Gbl_Sub (Gs_Amt, Gs_CCode, Gs_Date, Gs_Site, Gs_Branch, Gs_DCode, "
                                "Gs_Narr1, Gs_Narr2, Gs_Refno, Gs_SlNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values);
    else
        c_->exec(QStringLiteral("UPDATE Gbl_Sub SET Gs_Amt = ?, Gs_CCode = ?, Gs_Date = ?, Gs_Site = ?, "
                                "Gs_Branch = ?, Gs_DCode = ?, Gs_Narr1 = ?, Gs_Narr2 = ? "
                                "WHERE Gs_Refno = ? AND Gs_SlNo = ?"),
                 values);
}

void GblTrn::DeleteEntryRows(Connection& c, int refNo)
{
    WriteTransaction tx(c);
    // The sub-rows go before the header, both in one transaction.
    c.exec(QStringLiteral("DELETE FROM Gbl_Sub WHERE Gs_Refno = ?"), {refNo});
    c.exec(QStringLiteral("DELETE FROM Gbl_Trn WHERE Gt_Refno = ?"), {refNo});
    tx.commit();
}

DocumentKind GblTrn::document()
{
    return postedDocument(QStringLiteral("Global entry"), QStringLiteral("SELECT * FROM Gbl_Trn WHERE Gt_Refno = ?"),
                          {QStringLiteral("SELECT * FROM Gbl_Sub WHERE Gs_Refno = ?")}, kGlobal);
}

OpenedDocument GblTrn::open(Connection& c, int refNo)
{
    return OpenedDocument::read(c, document(), refNo, QString::number(refNo));
}

bool GblTrn::DeleteGbl(int trnNo, const OpenedDocument& opened)
{
    // Answering no deletes nothing and returns false.
    if (!seams::prompt().askYesNo(QStringLiteral("Delete the   Entry (Y/N)")))
        return false;
    WriteTransaction tx(*c_);
    // Refused when the entry has changed since it was opened; postings and rows go only after.
    holdDocument(*c_, document(), trnNo, opened, DocumentAction::Delete);
    AccTran(*c_).DelTrans(trnNo, kGlobal);
    DeleteEntryRows(*c_, trnNo);
    tx.commit();
    return true;
}

int GblTrn::GetTrn_MstRefNo(int refNo)
{
    // The entry's lowest posting number; 0 when it has none.
    return c_->scalar(QStringLiteral("SELECT MIN(Trn_RefNo) FROM Trn_Mst WHERE Trn_TrnType = ? AND Trn_TrnNo = ?"),
                      {kGlobal, refNo})
        .toInt();
}

QList<QDate> GblTrn::PostingDays(Connection& c, const QDate& from, const QDate& to)
{
    QList<QDate> days;
    // Up to the day after `to`, and each day once: on SQLite a posting's date
    // text may carry a time ('2025-10-09 10:00:00'), still of its day.
    QSqlQuery q = c.exec(QStringLiteral("SELECT DISTINCT Trn_Date FROM Trn_Mst WHERE Trn_Date >= ? AND Trn_Date < ? "
                                        "ORDER BY Trn_Date"),
                         {from, to.addDays(1)});
    while (q.next()) {
        const QDate day = toDate(q.value(0));
        // The dates come sorted, so repeats of a day are adjacent and a check against the last
        // kept day is enough.
        if (days.isEmpty() || days.back() != day)
            days << day;
    }
    return days;
}

bool GblTrn::Post(bool addNew, bool perYear, const QDate& yearEnd, int& available, const OpenedDocument& opened)
{
    // The entry's amount as its box takes it; its postings are its parts.
    if (const auto why = figureRefused(AmountLimit("Amount"), GtAmt, QStringLiteral("Enter the Amount")))
        throw DbError(*why);
    // The figure check above throws before this transaction opens.
    WriteTransaction tx(*c_);
    // The old postings go first, so that the days are those the other
    // documents have, whether the entry is new or changed.
    if (!addNew) {
        holdDocument(*c_, document(), GtRefNo, opened);
        AccTran(*c_).DelTrans(GtRefNo, kGlobal);
    }
    const QList<QDate> days = PostingDays(*c_, GtDate, yearEnd);
    // The caller learns how many days were found even when false is returned.
    available = int(days.size());
    // A GtNos of 0 or less takes every day found. A larger count than the days found returns false
    // before the commit.
    if (GtNos <= 0)
        GtNos = available;
    else if (available < GtNos)
        return false;
    // A per-year split over no days would divide by zero, so false comes first.
    if (perYear && GtNos == 0)
        return false;
    // Without per-year, every day posts the full amount: 1000 on 3 days posts 1000 three times.
    const DailySplit split = perYear ? SplitPerYear(GtAmt, GtNos) : DailySplit{GtAmt, Decimal()};
    // Per-year marks "Y", and an entry no longer per year turns "Y" into "E"; any other option is
    // kept.
    if (perYear)
        GtOption = QStringLiteral("Y");
    else if (GtOption == u"Y")
        GtOption = QStringLiteral("E");

    // Saved after GtNos and GtOption are settled, so the stored row holds their final values.
    SaveGbl_Trn(addNew);
    nameDocumentWrite(*c_, document(), QString::number(GtRefNo));

    AccTran t(*c_);
    t.TrnCCode = GtCCode;
    t.TrnDCode = GtDCode;
    t.TrnBrCd = QString::number(GtBranch);
    t.TrnFS = TrnFs;
    t.TrsNarr1 = GtNarr1.trimmed();
    t.TrnSite = GtSite;
    t.TrnTrnNo = GtRefNo;
    for (int i = 0; i < GtNos; ++i) {
        // The first day takes the remainder: 1000 split over 3 days posts 334, 333, 333.
        t.TrnAmt = i == 0 ? split.daily + split.remainder : split.daily;
        t.TrnDate = days[i];
        // A zero amount is skipped: 2 split over 3 days posts 2 on the first day only.
        if (!t.TrnAmt.isZero())
            t.SaveGBL(true);
    }
    tx.commit();
    return true;
}

}  // namespace kovra
