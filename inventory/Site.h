#pragma once
// Sites: the places the firm works or trades at, rows of "Site_Mst".
// Postings (Trn_Site) and attendance lines (Ats_Site) refer to them.

#include <QString>

namespace kovra {

class Connection;

class Site {
public:
    qint32 StRefno = 0;
    QString StSiteNm;
    QString StAddress;

    // Adding: a new row under the largest St_Refno plus one (left in
    // StRefno). Otherwise rewrites the row of StRefno; false, and nothing
    // written, when that row is not there.
    bool SaveSite(bool addNew);
    // True when nothing refers to the site; otherwise says what does
    // ("...Transactions Exists" before "...Attendance Entry Exists") and
    // gives false. Deletes nothing.
    bool DeleteSite(qint32 code);
};

void DeleteSiteRow(Connection& c, qint32 code);

// Another site than `exceptCode` (0: any) has this name.
bool SiteNameTaken(Connection& c, const QString& name, qint32 exceptCode = 0);

// "Catgory.txt": the sites by name. Sets RptFile.
void WriteSiteList(Connection& c);

}  // namespace kovra
