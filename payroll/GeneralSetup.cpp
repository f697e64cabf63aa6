/*
 * Reads and writes the General_SetUp row. SaveGeneralSetup copies the Gs fields into a
 * GeneralSetUpRow and, in one write transaction, inserts it through sp_insert_General_SetUp or
 * holds the opened row and rewrites it through sp_Update_General_SetUp, then logs the values and
 * commits. rowValues and kColumns list the nine non-key values in the same order, so insert and
 * update bind them alike.
 */
#include "GeneralSetup.h"

#include "DataAccess.h"
#include "Database.h"
#include "User.h"

namespace kovra {

namespace {

QVariantList rowValues(const GeneralSetUpRow& r)
{
    // The key is left out: the insert puts it in front, the update appends it for its WHERE.
    return {r.pfLimit.toDb(), r.esiLimit.toDb(), r.pfEmp.toDb(),   r.epfEmp.toDb(), r.esiEmp.toDb(),
            r.pfEmpS.toDb(),  r.epfEmpS.toDb(),  r.esiEmpS.toDb(), r.wrkDys};
}

const QString kColumns = QStringLiteral(
    "Gs_PfLimit, Gs_Esilimit, Gs_PfEmp, Gs_EpfEmp, Gs_EsiEmp, Gs_PfEmpS, Gs_EpfEmpS, Gs_EsiEmpS, Gs_WrkDys");

}  // namespace

int sp_insert_General_SetUp(Connection& c, const GeneralSetUpRow& row)
{
    WriteTransaction tx(c);
    const int key = int(GetNextNo(c, QStringLiteral("SELECT MAX(Gs_Refno) FROM General_SetUp")));
    c.exec(QStringLiteral("INSERT INTO General_SetUp (Gs_Refno, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kColumns),
           QVariantList{key} + rowValues(row));
    tx.commit();
    return key;
}

void sp_Update_General_SetUp(Connection& c, const GeneralSetUpRow& row)
{
    // Replacing each ", " with " = ?, " and adding the trailing " = ?" gives "Gs_PfLimit = ?,
    // Gs_Esilimit = ?, ..., Gs_WrkDys = ?", nine placeholders matching rowValues.
    c.exec(QStringLiteral("UPDATE General_SetUp SET %1 = ? WHERE Gs_Refno = ?")
               .arg(QString(kColumns).replace(QStringLiteral(", "), QStringLiteral(" = ?, "))),
           rowValues(row) + QVariantList{row.refNo});
}

std::optional<GeneralSetUpRow> firstGeneralSetUp(Connection& c)
{
    RecordSet r;
    if (!r.open(c, QStringLiteral("SELECT * FROM General_SetUp ORDER BY Gs_Refno LIMIT 1")))
        return std::nullopt;
    GeneralSetUpRow row;
    row.refNo = int(r.number(QStringLiteral("Gs_Refno")));
    row.pfLimit = r.amount(QStringLiteral("Gs_PfLimit"));
    row.esiLimit = r.amount(QStringLiteral("Gs_Esilimit"));
    row.pfEmp = r.amount(QStringLiteral("Gs_PfEmp"));
    row.epfEmp = r.amount(QStringLiteral("Gs_EpfEmp"));
    row.esiEmp = r.amount(QStringLiteral("Gs_EsiEmp"));
    row.pfEmpS = r.amount(QStringLiteral("Gs_PfEmpS"));
    row.epfEmpS = r.amount(QStringLiteral("Gs_EpfEmpS"));
    row.esiEmpS = r.amount(QStringLiteral("Gs_EsiEmpS"));
    row.wrkDys = int(r.number(QStringLiteral("Gs_WrkDys")));
    return row;
}

Employee& GeneralSetup::employee()
{
    // Made on the first call and owned here; later calls return the same object.
    if (!employee_)
        employee_ = std::make_unique<Employee>();
    return *employee_;
}

DocumentKind GeneralSetup::document()
{
    return recordKind(QStringLiteral("General setup"), QStringLiteral("General_SetUp"), QStringLiteral("Gs_Refno"));
}

int GeneralSetup::SaveGeneralSetup(const OpenedDocument& opened)
{
    GeneralSetUpRow row;
    row.refNo = GsRefNo;
    row.pfLimit = GsPfLimit;
    row.esiLimit = GsEsiLimit;
    row.pfEmp = GsPfEmpC;
    row.epfEmp = GsEpfEmpC;
    row.esiEmp = GsEslEmpC;
    row.pfEmpS = GsPfEmpS;
    row.epfEmpS = GsEpfEmpS;
    row.esiEmpS = GsEsiEmpS;
    row.wrkDys = GsWrkDys;

    // The values as the activity log keeps them: quoted, comma-separated.
    QStringList texts{QString::number(GsRefNo)};
    for (Decimal d : {GsPfLimit, GsEsiLimit, GsPfEmpC, GsEpfEmpC, GsEslEmpC, GsPfEmpS, GsEpfEmpS, GsEsiEmpS})
        texts << d.toString();
    texts << QString::number(GsWrkDys);
    // For example the texts "0", "15000", ... become '0','15000',...: one quote at each end and
    // "','" between values.
    const QString valueList = u'\'' + texts.join(QStringLiteral("','")) + u'\'';

    Connection& c = Cn();
    int key = GsRefNo;
    {
        WriteTransaction tx(c);
        if (GsRefNo == 0) {
            key = sp_insert_General_SetUp(c, row);
        } else {
            // Held before the update, so a row changed or deleted since it was opened throws and
            // the transaction ends uncommitted.
            holdDocument(c, document(), GsRefNo, opened);
            sp_Update_General_SetUp(c, row);
        }
        // GsRefNo still holds its value from before the save and chooses the log's words; it is
        // cleared only after the commit, so a throw leaves it as it was.
        CurrentUser().UserActivity(GsRefNo == 0 ? QStringLiteral("General Setup ") : QStringLiteral("Edit General Setup "),
                                   valueList);
        tx.commit();
    }
    GsRefNo = 0;
    return key;
}

}  // namespace kovra
