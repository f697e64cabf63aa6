#pragma once
// Sites: the places the firm works or trades at, rows of "Site_Mst".
// Postings (Trn_Site) and attendance lines (Ats_Site) refer to them.

#include "NameAtSave.h"

#include <QString>
#include <functional>

namespace kovra {

class Connection;

// What a site's deletion did.
enum class SiteDeletion { Deleted, NotFound, HasPostings, HasAttendance };

class Site {
public:
    qint32 StRefno = 0;
    QString StSiteNm;
    QString StAddress;

    // Adding: a new row under the largest St_Refno plus one (left in
    // StRefno). Otherwise rewrites the row of StRefno; NoRow, and nothing
    // written, when that row is not there. Taken, nothing written, when
    // another site has the name (asked inside the save's transaction). A
    // site without a name is refused with DbError in the site window's words
    // (columns::invalidDataText()), nothing written.
    NameSave SaveSite(bool addNew);
    // Deletes the site `code` when nothing refers to it. The tests (postings
    // before attendance lines) and the delete run in one write transaction
    // that holds the sites-in-use lock alone, so no posting or attendance
    // line naming the site is stored in between. `afterCheck` runs between
    // the tests and the delete (for tests). Shows nothing: the screen says
    // why after the transaction has ended (SiteDeletionRefusal).
    SiteDeletion DeleteSite(qint32 code, const std::function<void()>& afterCheck = {});
};

// The message of a refused deletion ("" when the site was deleted or not there).
QString SiteDeletionRefusal(SiteDeletion d);

// Another site than `exceptCode` (0: any) has this name.
bool SiteNameTaken(Connection& c, const QString& name, qint32 exceptCode = 0);

// "Catgory.txt": the sites by name. Sets RptFile.
void WriteSiteList(Connection& c);

}  // namespace kovra
