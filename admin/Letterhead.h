#pragma once
// The company's letterhead ("Address_Mst"): read from its first row, saved
// as the one row of the table.

#include <QString>

namespace kovra {

struct Letterhead {
    QString name, add1, add2, add3, phone1, phone2, mobile, cstNo, tinNo;
    bool operator==(const Letterhead&) const = default;
};

// The first row (null columns as ""); an empty letterhead when the table has none.
Letterhead loadLetterhead();

// Replaces every row by one row of the trimmed texts under the program's
// branch, in one transaction, then reloads the program-wide company values.
// Throws DbError and keeps the old rows on a failure.
void saveLetterhead(const Letterhead& l);

}  // namespace kovra
