#include "CatMst.h"
#include "CodeColumns.h"
#include "NameAtSave.h"

#include "HeldReferences.h"

#include "ColumnWidths.h"
#include "DataAccess.h"
#include "Database.h"
#include "MasterList.h"

namespace kovra {

NameSave CatMst::SaveCategory(bool addNew)
{
    CtName = CtName.trimmed();
    if (CtName.trimmed().isEmpty())
        throw DbError(columns::invalidDataText());
    Connection& c = Cn();
    WriteTransaction tx(c);
    if (const QString refusal = NameFormRefusal(c, QStringLiteral("Cat_Mst"), QStringLiteral("Cat_Name"), QStringLiteral("Cat_Code"),
                                                CtName, addNew ? QVariant() : QVariant(CtCode));
        !refusal.isEmpty())
        throw DbError(refusal);
    if (NameTakenAtSave(tx, QStringLiteral("Cat_Mst"), QStringLiteral("Cat_Name"), QStringLiteral("Cat_Code"), CtName,
                        addNew ? QVariant() : QVariant(CtCode)))
        return NameSave::Taken;
    if (!addNew && sp_update_Cat_Mst(c, CtCode, CtName, CtAccCode) == 0)
        return NameSave::NoRow;
    if (addNew)
        sp_Insert_Cat_Mst(c, CtCode, CtName, CtAccCode);
    tx.commit();
    return NameSave::Saved;
}

qint32 sp_Insert_Cat_Mst(Connection& c, qint32 code, const QString& name, const QString& accCode)
{
    WriteTransaction tx(c);
    if (code == 0)
        // Above every code an item holds: a new category never becomes the
        // category of items left on one deleted before it.
        code = qint32(GetNextNo(c, largestNumberHeldQuery(Coded::ItemCategory), {}, QStringLiteral("Cat_Mst")));
    c.exec(QStringLiteral("INSERT INTO Cat_Mst (Cat_Code, Cat_Name, Cat_AcCode) VALUES (?, ?, ?)"), {code, name, accCode});
    tx.commit();
    return code;
}

// The rewrite and the delete each run in a transaction of their own, so a
// screen holding the category it opened (HoldOnNextWrite) checks it there.
qint64 sp_update_Cat_Mst(Connection& c, qint32 code, const QString& name, const QString& accCode)
{
    WriteTransaction tx(c);
    const qint64 n = c.affected(QStringLiteral("UPDATE Cat_Mst SET Cat_Name = ?, Cat_AcCode = ? WHERE Cat_Code = ?"),
                                {name, accCode, code});
    tx.commit();
    return n;
}

qint64 sp_delete_Cat_Mst(Connection& c, qint32 code)
{
    WriteTransaction tx(c);
    // Alone: an item saved meanwhile holds it while it finds its category.
    tx.lock(QString::fromLatin1(ItemCategoriesInUseLock));
    const qint64 n = c.affected(QStringLiteral("DELETE FROM Cat_Mst WHERE Cat_Code = ?"), {code});
    tx.commit();
    return n;
}

bool CategoryNameTaken(Connection& c, const QString& name, qint32 exceptCode)
{
    return NameTaken(c, QStringLiteral("Cat_Mst"), QStringLiteral("Cat_Name"), QStringLiteral("Cat_Code"), name,
                     exceptCode);
}

void WriteCategoryList(Connection& c)
{
    WriteNameList(c, QStringLiteral("Category Details"), QStringLiteral("Category"),
                  QStringLiteral("SELECT Cat_Name FROM Cat_Mst ORDER BY Cat_Name"));
}

}  // namespace kovra
