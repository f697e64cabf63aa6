/*
 * Writes supplier rows of Supplier_Mst and keeps a copy of each in the address book (Contacts)
 * under the section "SUPPLIER", tied to it by "S" plus the supplier code. SaveSupplierWithCopy
 * opens the outer WriteTransaction and removes the old copy. It then calls SaveSupplier, whose own
 * WriteTransaction wraps sp_insert_Supplier_Mst or sp_update_Supplier_Mst, and finally inserts the
 * new copy unless a matching one exists. Insert and update bind values by position, so kColumns
 * and rowValues must list the nine columns in the same order. WriteSupplierList prints the
 * register to SupRpt.txt through the shared report settings.
 */
#include "Supplier.h"

#include "Contacts.h"
#include "DataAccess.h"
#include "Database.h"
#include "TextFormat.h"
#include "TextReport.h"
#include "User.h"

namespace kovra {

namespace {

const QString kSection = QStringLiteral("SUPPLIER");

// Same order as kColumns; both the INSERT and the UPDATE rely on it.
QVariantList rowValues(const Supplier& s)
{
    return {s.SupName, s.SupAdd1, s.SupAdd2, s.SupAdd3, s.SupAdd4, s.SupPhone, s.SupMobile, s.SupTinNo, s.SupCstNo};
}

// Nine columns. The UPDATE rewrites this list into "col = ?" pairs, so it must stay separated by
// ", " exactly.
const QString kColumns = QStringLiteral("Sup_Name, Sup_Add1, Sup_Add2, Sup_Add3, Sup_Add4, Sup_Phone, Sup_Mobile, "
                                        "Sup_TinNo, Sup_CstNo");

}  // namespace

qint32 Supplier::SaveSupplier()
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    // Code 0 marks a supplier not yet stored; any other code is rewritten in place.
    const bool addNew = SupCode == 0;
    qint32 code = SupCode;
    if (addNew)
        code = sp_insert_Supplier_Mst(c, *this);
    else if (sp_update_Supplier_Mst(c, *this) == 0)
        return 0;  // deleted meanwhile: the guard rolls back
    // Logged only once the row has been written, and before the commit.
    CurrentUser().UserActivity(addNew ? QStringLiteral("Save Supplier") : QStringLiteral("Edit Supplier"), SupName);
    tx.commit();
    return code;
}

qint32 sp_insert_Supplier_Mst(Connection& c, const Supplier& s)
{
    WriteTransaction tx(c);
    // The next code after the largest Sup_Code, taken inside this transaction.
    const qint32 code = qint32(GetNextNo(c, QStringLiteral("SELECT MAX(Sup_Code) FROM Supplier_Mst")));
    // Ten placeholders: the new code first, then the nine columns of rowValues.
    c.exec(QStringLiteral("INSERT INTO Supplier_Mst (Sup_Code, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kColumns),
           QVariantList{code} + rowValues(s));
    tx.commit();
    return code;
}

qint64 sp_update_Supplier_Mst(Connection& c, const Supplier& s)
{
    // Each ", " becomes " = ?, " and the template adds the last " = ?", giving "Sup_Name = ?,
    // Sup_Add1 = ?, … Sup_CstNo = ?". SupCode is bound last for the WHERE. The result is the
    // number of rows changed, and 0 tells SaveSupplier the row is gone.
    return c.affected(QStringLiteral("UPDATE Supplier_Mst SET %1 = ? WHERE Sup_Code = ?")
                          .arg(QString(kColumns).replace(QStringLiteral(", "), QStringLiteral(" = ?, "))),
                      rowValues(s) + QVariantList{s.SupCode});
}

qint64 DeleteSupplierRow(Connection& c, qint32 code)
{
    // A transaction of its own, so a screen holding the supplier it opened
    // (HoldOnNextWrite) checks it there.
    WriteTransaction tx(c);
    const qint64 n = c.affected(QStringLiteral("DELETE FROM Supplier_Mst WHERE Sup_Code = ?"), {code});
    tx.commit();
    return n;
}

QString SupplierCommonId(qint32 code)
{
    // Code 12 gives "S12".
    return QStringLiteral("S") + QString::number(code);
}

SupplierSaved SaveSupplierWithCopy(Supplier& s)
{
    // Trimmed in place, so the supplier row, the copy and the duplicate check below all see the
    // same text.
    for (QString* v : {&s.SupName, &s.SupAdd1, &s.SupAdd2, &s.SupAdd3, &s.SupAdd4, &s.SupPhone, &s.SupMobile,
                       &s.SupTinNo, &s.SupCstNo})
        *v = v->trimmed();
    Connection& c = Cn();
    WriteTransaction tx(c);
    SupplierSaved saved;
    const QString nextId = QStringLiteral("SELECT MAX(Id) FROM Contacts");
    if (s.SupCode != 0) {
        const QString commonId = SupplierCommonId(s.SupCode);
        // The lowest id among the old copies is kept for the new copy. With no copy, the null
        // scalar converts to 0 and a fresh id is taken later.
        saved.contactId = c.scalar(QStringLiteral("SELECT Id FROM Contacts WHERE CommonId = ? ORDER BY Id LIMIT 1"),
                                   {commonId})
                              .toLongLong();
        // Every old copy goes, so the duplicate check below cannot match this supplier's own
        // previous copy.
        c.exec(QStringLiteral("DELETE FROM Contacts WHERE CommonId = ?"), {commonId});
    }
    saved.code = s.SaveSupplier();
    if (saved.code == 0)
        return saved;  // rolled back: the old copy stays, no activity logged
    // A new supplier, or an edited one that had no copy, gets the id after the largest
    // Contacts.Id.
    if (saved.contactId == 0)
        saved.contactId = GetNextNo(c, nextId);

    const Dialect d = c.dialect();
    // Name, Add1 and Add2 are compared trimmed and without regard to letter case, within the
    // "SUPPLIER" section only. A valid scalar means at least one row matched.
    const bool copyThere =
        c.scalar(QStringLiteral("SELECT 1 FROM Contacts WHERE Section = ? AND ") + d.equalsNoCase(QStringLiteral("trim(Name)"))
                     + QStringLiteral(" AND ") + d.equalsNoCase(QStringLiteral("trim(Add1)")) + QStringLiteral(" AND ")
                     + d.equalsNoCase(QStringLiteral("trim(Add2)")) + QStringLiteral(" LIMIT 1"),
                 {kSection, s.SupName, s.SupAdd1, s.SupAdd2})
            .isValid();
    if (!copyThere) {
        // Add3 goes to City, Add4 to District and the phone to PhoneRes; the TIN and CST numbers
        // are not copied.
        Contact k;
        k.Id = saved.contactId;
        k.Section = kSection;
        k.Name = s.SupName;
        k.Add1 = s.SupAdd1;
        k.Add2 = s.SupAdd2;
        k.City = s.SupAdd3;
        k.District = s.SupAdd4;
        k.PhoneRes = s.SupPhone;
        k.Mobile = s.SupMobile;
        k.CommonId = SupplierCommonId(saved.code);
        Sp_Insert_Contacts(c, k);
        UpdateContacts(c, k.Id);
        saved.copied = true;
    }
    tx.commit();
    return saved;
}

void WriteSupplierList(Connection& c)
{
    TextReport rpt(QStringLiteral("SupRpt.txt"));
    // RptWidth, RptTitle and RptColHead are globals and must be set before the first line is
    // printed.
    RptWidth = 79;
    RptTitle = CenterText(QStringLiteral("Supplier Details                "), 79);
    RptColHead = FixWidth(QStringLiteral("SlNo"), 4) + u' ' + FixWidth(QStringLiteral("Party Name"), 23)
                 + FixWidth(QStringLiteral("Add1"), 18) + u' ' + FixWidth(QStringLiteral("Add2"), 18)
                 + QString(8, u' ') + FixWidth(QStringLiteral("Tin No"), 13);
    rpt.RptPrintLine(QString());
    RecordSet r;
    // In name order. A failed open still yields the heading lines and the closing line, with no
    // rows between.
    if (r.open(c, QStringLiteral("SELECT Sup_Name, Sup_Add1, Sup_Add2, Sup_TinNo FROM Supplier_Mst ORDER BY Sup_Name"))) {
        for (int n = 1; !r.eof(); r.moveNext(), ++n)
            rpt.RptPrintLine(FixWidth(QString::number(n), 4, true) + u' ' + FixWidth(r.text(QStringLiteral("Sup_Name")), 23)
                             + FixWidth(r.text(QStringLiteral("Sup_Add1")), 18) + u' '
                             + FixWidth(r.text(QStringLiteral("Sup_Add2")), 18) + u' '
                             + FixWidth(r.text(QStringLiteral("Sup_TinNo")), 13));
    }
    rpt.RptPrintLine(QString(), true);
    rpt.close();
}

}  // namespace kovra
