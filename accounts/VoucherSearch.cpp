/*
 * Runs the browse-grid searches for journals and contra postings, reading every row through
 * readFound. readFound expects five columns in a fixed order: date, amount, number, debit name and
 * credit name. The journal queries share one column list, which joins the ledger master twice to
 * get the names, and AmountCondition adds optional amount bounds along with their bind values. A
 * contra voucher is handled as a document made of its Trn_Mst row and its Trn_Sub rows. It is
 * saved or deleted in one transaction, and a change or a deletion is held against the version
 * first opened.
 */
#include "VoucherSearch.h"

#include "AccTran.h"
#include "DataAccess.h"
#include "LoginState.h"
#include "PostedDocument.h"

namespace kovra {

namespace {

// Rows of date, amount, number, debit name and credit name, in that order.
std::vector<FoundVoucher> readFound(Connection& c, const QString& sql, const QVariantList& binds)
{
    std::vector<FoundVoucher> out;
    QSqlQuery q = c.exec(sql, binds);
    // The column indexes do not follow the struct's order: the names come from columns 3 and 4,
    // the amount from 1 and the number from 2. A NULL name, left by an unmatched join, becomes an
    // empty string.
    while (q.next())
        out.push_back({toDate(q.value(0)), NullToStr(q.value(3)).toString().trimmed(),
                       NullToStr(q.value(4)).toString().trimmed(), Decimal::fromDb(q.value(1)), q.value(2).toInt()});
    return out;
}

// The LEFT JOINs keep a journal whose debit or credit code names no ledger.
const QString kJournalColumns = QStringLiteral(
    "SELECT j.Jt_Date, j.Jt_Amt, j.Jt_Refno, d.Ac_Name, c.Ac_Name FROM Jrnl_Trn j "
    "LEFT JOIN Ac_Mst d ON d.Ac_Code = j.Jt_Dcode LEFT JOIN Ac_Mst c ON c.Ac_Code = j.Jt_Ccode ");

}  // namespace

QString AmountCondition(const QString& column, Decimal from, Decimal to, QVariantList& binds)
{
    const Decimal zero;
    // With from 100 and to 500 the amount must lie between 100 and 500. With from 0 and to 500 it
    // must be at most 500, and with from 100 and to 0 at least 100. A bound of zero or less counts
    // as absent.
    if (from > zero && to > zero) {
        binds << QVariant::fromValue(from) << QVariant::fromValue(to);
        return QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(column);
    }
    if (to > zero) {
        binds << QVariant::fromValue(to);
        return QStringLiteral(" AND %1 <= ?").arg(column);
    }
    if (from > zero) {
        binds << QVariant::fromValue(from);
        return QStringLiteral(" AND %1 >= ?").arg(column);
    }
    return {};
}

std::vector<FoundVoucher> SearchJournals(Connection& c, const QDate& from, const QDate& to, Decimal amountFrom,
                                         Decimal amountTo)
{
    // The binds follow the placeholders: the two dates, the branch, and then any amount bounds
    // that AmountCondition appends.
    QVariantList binds{from, to, BranchCode};
    const QString amount = AmountCondition(QStringLiteral("j.Jt_Amt"), amountFrom, amountTo, binds);
    return readFound(c,
                     kJournalColumns + QStringLiteral("WHERE j.Jt_Date BETWEEN ? AND ? AND j.Jt_Branch = ?") + amount
                         + QStringLiteral(" ORDER BY j.Jt_Refno"),
                     binds);
}

std::optional<FoundVoucher> FindJournal(Connection& c, int journalNo)
{
    // Unlike the search, this lookup has no branch condition, so it finds the journal by its
    // number alone.
    std::vector<FoundVoucher> found = readFound(c, kJournalColumns + QStringLiteral("WHERE j.Jt_Refno = ?"), {journalNo});
    if (found.empty())
        return std::nullopt;
    return found.front();
}

std::vector<FoundVoucher> SearchContras(Connection& c, const QDate& day)
{
    // The day as a range up to the next: on SQLite a posting's date text may
    // carry a time ('2025-10-09 10:00:00'), and it is still of that day.
    return readFound(c,
                     QStringLiteral("SELECT t.Trn_Date, t.Trn_Amt, t.Trn_RefNo, d.Ac_Name, c.Ac_Name FROM Trn_Mst t "
                                    "LEFT JOIN Ac_Mst d ON d.Ac_Code = t.Trn_DCode "
                                    "LEFT JOIN Ac_Mst c ON c.Ac_Code = t.Trn_CCode "
                                    "WHERE t.Trn_Date >= ? AND t.Trn_Date < ? AND t.Trn_Type = ? AND t.Trn_BrCd = ? AND t.Trn_Fs = ? "
                                    "ORDER BY t.Trn_DCode, t.Trn_Amt, t.Trn_RefNo"),
                     {day, day.addDays(1), QString::fromLatin1(kinds::Contra.letter), QString::number(BranchCode), TrnFs});
}

namespace {
DocumentKind contraDocument()
{
    // The contra's kind code is empty, and its narration rows in Trn_Sub come with it as a second
    // query.
    return postedDocument(QStringLiteral("Contra voucher"), QStringLiteral("SELECT * FROM Trn_Mst WHERE Trn_RefNo = ?"),
                          {QStringLiteral("SELECT * FROM Trn_Sub WHERE Trs_RefNo = ?")}, QString());
}
}  // namespace

OpenedDocument openContra(Connection& c, int postingNo)
{
    return OpenedDocument::read(c, contraDocument(), postingNo, QString::number(postingNo));
}

void SaveContraEntry(Connection& c, AccTran& p, bool addNew, const OpenedDocument& opened)
{
    WriteTransaction tx(c);
    if (!addNew)
        holdDocument(c, contraDocument(), p.TrnRefNo, opened);
    p.SaveContra(addNew);
    // The write is named after SaveContra has run, with the posting number p then carries.
    nameDocumentWrite(c, contraDocument(), QString::number(p.TrnRefNo));
    tx.commit();
}

void DeleteContra(Connection& c, int postingNo, const OpenedDocument& opened)
{
    WriteTransaction tx(c);
    holdDocument(c, contraDocument(), postingNo, opened, DocumentAction::Delete);
    // Both the posting and its narration rows are deleted inside the one transaction.
    c.exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_RefNo = ?"), {postingNo});
    c.exec(QStringLiteral("DELETE FROM Trn_Sub WHERE Trs_RefNo = ?"), {postingNo});
    tx.commit();
}

}  // namespace kovra
