#pragma once
// The sites a company's documents post on, put on file for a company stored
// before its saves found a posting's site on file. Such a company holds no
// site 1 while its cash and bank vouchers, journals, global and compound
// entries post on site 1 (and older rows may name other sites the site
// table lacks); each save now refuses a site that is not on file, so the
// upgrade puts every one of them on file, and the first administrator to
// log in after it is told once which.

#include <QStringList>

namespace kovra {

class Connection;

namespace postedsites {

// Inside the upgrade's transaction: puts on file site 1, as "HEAD OFFICE"
// as a new company has it, and every other site a row names that the site
// table lacks, under a name saying the upgrade added it; writes each down
// to be told.
void keep(Connection& c);

// The sites written down and not yet told, marked told as they are taken.
QStringList takeUntold(Connection& c);

// What the administrator is told of `sites`.
QString notice(const QStringList& sites);

}  // namespace postedsites
}  // namespace kovra
