#pragma once
// Item categories, rows of "Cat_Mst". Category 1 "ALL ITEMS" holds the items
// saved without a category.

#include "NameAtSave.h"

#include <QString>

namespace kovra {

class Connection;

class CatMst {
public:
    qint32 CtCode = 0;  // 0 with addNew: the next free code
    QString CtName;
    QString CtAccCode;

    // Inserts the category (addNew) or rewrites the row of CtCode: NoRow when
    // there is no such row to rewrite, Taken when another category has the
    // name (asked inside the save's transaction). No message. A category
    // without a name is refused with DbError in the category window's words
    // (columns::invalidDataText()), nothing written.
    NameSave SaveCategory(bool addNew);
};

// The procedures: an insert under `code`, or under the largest code plus one
// when it is 0 (the code used is returned); a rewrite of name and account code
// (rows rewritten); a delete by code (rows deleted).
qint32 sp_Insert_Cat_Mst(Connection& c, qint32 code, const QString& name, const QString& accCode);
qint64 sp_update_Cat_Mst(Connection& c, qint32 code, const QString& name, const QString& accCode);
qint64 sp_delete_Cat_Mst(Connection& c, qint32 code);

// Another category than `exceptCode` (0: any) has this name, trimmed,
// compared without regard to case.
bool CategoryNameTaken(Connection& c, const QString& name, qint32 exceptCode = 0);

// "Catgory.txt": the categories by name. Sets RptFile.
void WriteCategoryList(Connection& c);

}  // namespace kovra
