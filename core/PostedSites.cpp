/*
 * Puts on file, inside one write transaction, every site a company's rows post on that the site
 * table lacks. It keeps their names through the told-once notes, so takeUntold hands them out once
 * and notice words them.
 */
#include "PostedSites.h"
#include "CodeColumns.h"
#include "Database.h"
#include "ToldOnce.h"

#include <set>

namespace kovra::postedsites {

namespace {

const toldonce::Notes kNotes{"Site_Added", "Sa"};

bool nameTaken(Connection& c, const QString& name)
{
    // Case is ignored, and so are blanks around the stored names.
    return c.scalar(QStringLiteral("SELECT 1 FROM Site_Mst WHERE lower(trim(St_Name)) = lower(?)"), {name}).isValid();
}

}  // namespace

void keep(Connection& c)
{
    WriteTransaction tx(c);
    // The set drops a site found both ways, and the sites are added in ascending order.
    std::set<qint64> missing;
    if (!c.scalar(QStringLiteral("SELECT 1 FROM Site_Mst WHERE St_Refno = 1")).isValid())
        missing.insert(1);
    for (const DanglingCode& d : danglingCodes(c, true))
        if (d.kind == Coded::Site)
            missing.insert(d.code.toLongLong());
    QStringList added;
    for (const qint64 site : missing) {
        // Site 1 is the head office a new company starts with, unless a
        // site of that name is on file under another number.
        const QString headOffice = QStringLiteral("HEAD OFFICE");
        // Example: sites 1 and 7 are missing and HEAD OFFICE is already under 3. Site 1 then
        // becomes "SITE 1 ADDED BY THE UPGRADE", and 7 gets the same text with its own number.
        const QString name = site == 1 && !nameTaken(c, headOffice)
                                 ? headOffice
                                 : QStringLiteral("SITE %1 ADDED BY THE UPGRADE").arg(site);
        c.exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (?, ?, '')"), {site, name});
        added << QStringLiteral("Site %1: %2").arg(site).arg(name);
    }
    toldonce::writeDown(c, kNotes, added);
    // The commit comes after the notes are written, so the sites and the record of them go in
    // together.
    tx.commit();
}

QStringList takeUntold(Connection& c) { return toldonce::takeUntold(c, kNotes); }

QString notice(const QStringList& sites)
{
    return QStringLiteral("Vouchers, journals and other documents saved before this release post on sites that "
                          "were not on file. These sites are now on file, so that those documents keep their "
                          "site and new ones are saved:\n")
           + sites.join(u'\n');
}

}  // namespace kovra::postedsites
