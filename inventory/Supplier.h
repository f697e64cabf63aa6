#pragma once
// Suppliers, rows of "Supplier_Mst": a small address register whose every
// row is also copied into the address book under the section "SUPPLIER",
// tied to it by the common id "S" and the supplier code.

#include <QString>

namespace kovra {

class Connection;

class Supplier {
public:
    qint32 SupCode = 0;  // 0: a new supplier
    QString SupName, SupAdd1, SupAdd2, SupAdd3, SupAdd4, SupPhone, SupMobile, SupTinNo, SupCstNo;
    qint32 SupAcCode = 0;  // kept nowhere

    // Inserts the supplier under the next free code (SupCode 0) or rewrites
    // the row of SupCode, and logs "Save Supplier" or "Edit Supplier" with
    // the name. Returns the code written, or 0 when the row of SupCode is not
    // there: nothing written or logged, and a transaction it joined is doomed.
    qint32 SaveSupplier();
};

qint32 sp_insert_Supplier_Mst(Connection& c, const Supplier& s);
qint64 sp_update_Supplier_Mst(Connection& c, const Supplier& s);
// Rows deleted.
qint64 DeleteSupplierRow(Connection& c, qint32 code);

// The common id that ties a supplier's address-book copy to it.
QString SupplierCommonId(qint32 code);

// What the supplier screen's save did.
struct SupplierSaved {
    qint32 code = 0;       // the supplier written; 0: the supplier to rewrite is not there, nothing written
    qint64 contactId = 0;  // the address-book id its copy has, or would have had
    bool copied = false;   // false: a "SUPPLIER" row with the same name and first two lines was there
};

// The supplier screen's save, in one transaction: a modified supplier's old
// copy goes (its id is kept for the new one), the supplier row is written,
// and the copy goes in under the section "SUPPLIER" with its address block,
// unless the address book has a supplier row of the same name and first two
// address lines. `s` takes trimmed values. Throws DbError, writing nothing.
SupplierSaved SaveSupplierWithCopy(Supplier& s);

// "SupRpt.txt": every supplier by name with two address lines and the TIN.
void WriteSupplierList(Connection& c);

}  // namespace kovra
