/*
 * Reads and writes the letterhead through kFields, which pairs each Address_Mst column with a
 * Letterhead member, so loading and saving walk the same nine fields in the same order. Loading
 * copies the result's current row into a fresh Letterhead; saving deletes every row and inserts
 * one in a transaction, then reloads the program-wide company values.
 */
#include "Letterhead.h"

#include "DataAccess.h"
#include "Database.h"
#include "LoginState.h"

namespace kovra {

namespace {

struct Field {
    const char* column;
    QString Letterhead::*member;
};

// The order here must match the INSERT's column list in saveLetterhead, which binds these values
// in this order and then the branch last.
const Field kFields[] = {
    {"Add_Name", &Letterhead::name},   {"Add_Add1", &Letterhead::add1},  {"Add_Add2", &Letterhead::add2},
    {"Add_ADD3", &Letterhead::add3},   {"Add_PH1", &Letterhead::phone1}, {"Add_PH2", &Letterhead::phone2},
    {"Add_MOB", &Letterhead::mobile},  {"Add_CSTNo", &Letterhead::cstNo}, {"Add_TINNo", &Letterhead::tinNo},
};

}  // namespace

Letterhead loadLetterhead()
{
    Letterhead l;
    RecordSet r;
    if (r.open(Cn(), QStringLiteral("SELECT * FROM Address_Mst")))
        for (const Field& f : kFields)
            l.*f.member = r.text(QLatin1String(f.column));
    return l;
}

void saveLetterhead(const Letterhead& l)
{
    {
        Connection& c = Cn();
        WriteTransaction tx(c);
        c.exec(QStringLiteral("DELETE FROM Address_Mst"));
        QVariantList values;
        for (const Field& f : kFields)
            values << (l.*f.member).trimmed();
        values << BranchCode;
        c.exec(QStringLiteral("INSERT INTO Address_Mst (Add_Name, Add_Add1, Add_Add2, Add_ADD3, Add_PH1, Add_PH2, "
                              "Add_MOB, Add_CSTNo, Add_TINNo, Add_Branch) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               values);
        tx.commit();
    }
    // The reload runs only after the block has closed the transaction, so it reads the committed
    // row; a throw inside the block skips it.
    LoadCompanyAddress();
}

}  // namespace kovra
