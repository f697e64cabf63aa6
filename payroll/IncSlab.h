#pragma once
// Income-tax slabs ("Inc_Slab"): a named income range with a tax figure.
// Nothing computes tax from them; the slab screen keeps and lists them.

#include "Decimal.h"
#include "OpenedDocument.h"

#include <QString>
#include <optional>

namespace kovra {

class Connection;

struct IncSlabRow {
    int refNo = 0;
    QString slab;
    Decimal range1, range2, tax;
};

// The table routines. The insert draws the next Inc_Refno (largest plus one)
// under the transaction's lock and returns it; row.refNo is not read.
int sp_insert_Inc_Slab(Connection& c, const IncSlabRow& row);
void sp_update_Inc_Slab(Connection& c, const IncSlabRow& row);
void sp_delete_Inc_Slab(Connection& c, int refNo);

class IncSlab {
public:
    // Reads and writes on `c`, the program's own connection when none.
    explicit IncSlab(Connection* c = nullptr) : c_(c) {}

    int IncRefno = 0;
    QString IncSlabName;  // "IncSlab": a member cannot carry its class's name
    Decimal IncRange1, IncRange2, IncTax;

    // Rewrites the slab IncRefno, or adds one when it is 0, and logs "Edit
    // Inc Slab" / "New Inc Slab" with the slab's name, in one transaction;
    // then IncRefno is 0. Returns the key written.
    // A change is held to `opened`: a slab changed or deleted elsewhere
    // since it was opened is refused with DbError, nothing written; so is a
    // name another slab has ("Slab Already Exists"), looked for under the
    // slabs' lock inside the save: one slab a name; and a slab without a
    // name (NoSlabName).
    int SaveIncSlab(const OpenedDocument& opened = {});
    // The words of a name another slab has.
    static const QString SlabTaken;
    // The words of a slab without a name, refused by the window and the save.
    static const QString NoSlabName;
    // The slab removed, held to `opened` likewise.
    static void DeleteIncSlab(int refNo, const OpenedDocument& opened = {});
    // A slab as a screen opens it.
    static DocumentKind document();
    // The slab on file, or nullopt.
    static std::optional<IncSlabRow> load(int refNo);
    // Writes "IncTax.txt", every slab by name; false when there is none (the
    // heads are written and the file closed all the same).
    static bool WriteSlabList();

private:
    Connection* c_;
};

}  // namespace kovra
