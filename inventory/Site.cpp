/*
 * Saves, deletes, tests and lists rows of Site_Mst through the shared connection Cn(). Saving and
 * deleting each run inside a WriteTransaction that is committed only on their success paths. A
 * refused deletion comes back as a SiteDeletion, and SiteDeletionRefusal turns it into the
 * screen's words.
 */
#include "Site.h"
#include "NameAtSave.h"
#include "CodeColumns.h"

#include "DataAccess.h"
#include "AccTran.h"
#include "ColumnWidths.h"
#include "Database.h"
#include "MasterList.h"

namespace kovra {

NameSave Site::SaveSite(bool addNew)
{
    // The trimmed name is kept in StSiteNm, so the stored row and every name test below use the
    // same text. A name of spaces only is refused.
    StSiteNm = StSiteNm.trimmed();
    if (StSiteNm.trimmed().isEmpty())
        throw DbError(columns::invalidDataText());
    Connection& c = Cn();
    // A rewrite too runs in a transaction, so a screen holding the site it
    // opened (HoldOnNextWrite) checks it there.
    WriteTransaction tx(c);
    // A rewrite passes its own StRefno so that its row is left out of the tests. Adding passes a
    // null QVariant.
    if (const QString refusal = NameFormRefusal(c, QStringLiteral("Site_Mst"), QStringLiteral("St_Name"), QStringLiteral("St_Refno"),
                                                StSiteNm, addNew ? QVariant() : QVariant(StRefno));
        !refusal.isEmpty())
        throw DbError(refusal);
    if (NameTakenAtSave(tx, QStringLiteral("Site_Mst"), QStringLiteral("St_Name"), QStringLiteral("St_Refno"), StSiteNm,
                        addNew ? QVariant() : QVariant(StRefno)))
        return NameSave::Taken;
    if (!addNew) {
        // The affected-row count tells whether StRefno still names a row. NoRow returns before the
        // commit.
        const bool found = c.affected(QStringLiteral("UPDATE Site_Mst SET St_Name = ?, St_Address = ? WHERE St_Refno = ?"),
                                      {StSiteNm, StAddress, StRefno}) > 0;
        if (!found)
            return NameSave::NoRow;
        tx.commit();
        return NameSave::Saved;
    }
    // The new key is drawn inside the transaction and left in StRefno for the caller.
    StRefno = qint32(GetNextNo(c, largestNumberHeldQuery(Coded::Site), {}, QStringLiteral("Site_Mst")));
    c.exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (?, ?, ?)"),
           {StRefno, StSiteNm, StAddress});
    tx.commit();
    return NameSave::Saved;
}

SiteDeletion Site::DeleteSite(qint32 code, const std::function<void()>& afterCheck)
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    // The lock is taken before the tests, so it covers both the tests and the delete.
    tx.lock(QString::fromLatin1(SitesInUseLock));
    // Every row that names the site: a payroll sheet's is told as attendance,
    // any other (postings, vouchers, bills, notes) as transactions.
    if (const std::optional<CodeColumn> used = columnHolding(c, Coded::Site, code))
        return QLatin1String(used->table).startsWith(u"Attn_") || QLatin1String(used->table).startsWith(u"Leave_")
                       || QLatin1String(used->table).startsWith(u"PaySlip_")
                   ? SiteDeletion::HasAttendance
                   : SiteDeletion::HasPostings;
    // afterCheck runs inside the transaction and under the lock, after the tests pass and before
    // the delete.
    if (afterCheck)
        afterCheck();
    const qint64 deleted = c.affected(QStringLiteral("DELETE FROM Site_Mst WHERE St_Refno = ?"), {code});
    tx.commit();
    // A missing row still commits and gives NotFound.
    return deleted > 0 ? SiteDeletion::Deleted : SiteDeletion::NotFound;
}

QString SiteDeletionRefusal(SiteDeletion d)
{
    // Deleted and NotFound fall through to the empty string.
    switch (d) {
    case SiteDeletion::HasPostings:
        return QStringLiteral("Cannot Delete the Site...Transactions Exists");
    case SiteDeletion::HasAttendance:
        return QStringLiteral("Cannot Delete the Site...Attendance Entry Exists");
    case SiteDeletion::Deleted:
    case SiteDeletion::NotFound:
        break;
    }
    return {};
}

bool SiteNameTaken(Connection& c, const QString& name, qint32 exceptCode)
{
    return NameTaken(c, QStringLiteral("Site_Mst"), QStringLiteral("St_Name"), QStringLiteral("St_Refno"), name,
                     exceptCode);
}

void WriteSiteList(Connection& c)
{
    WriteNameList(c, QStringLiteral("Site Details"), QStringLiteral("Site Name"),
                  QStringLiteral("SELECT St_Name FROM Site_Mst ORDER BY St_Name"));
}

}  // namespace kovra
