#pragma once
// Every record a document points at (a posting's ledgers, a bill's or a
// note's items, a payroll line's employee, an employee's designation, a
// member's branch, an item's category, a picked site) must be there when the
// document is written. A window picks it long before Save, and another
// workstation may delete it (or move a ledger to another group, which gives
// it a new code) meanwhile; a document stored on a code no record has is
// lost to every book and list that joins on it.
//
// So each save calls holdReferences inside its own transaction: it takes the
// lock the referenced record's Delete takes (shared where the Delete holds
// it alone), so the record cannot go until the save ends, and then finds
// every record; one gone refuses the whole save in words naming it, and the
// caller's transaction writes nothing.

#include <QString>
#include <QVariant>
#include <vector>

namespace kovra {

class Connection;

// The locks a referenced record's Delete takes, which a save holding a
// reference takes too (shared where the Delete holds it alone).
// The posting numbers' lock: drawing a posting number, every statement that
// writes postings (the day totals' triggers), a ledger's Delete (and an
// employee's, which deletes its ledger), its move to another group and a merge.
inline constexpr char PostingNumbersLock[] = "next:trn_nos";
// A save that stores a row naming a site (a posting, a sheet, a bill) holds
// it shared (Referenced::Site), a site's deletion holds it alone.
inline constexpr char SitesInUseLock[] = "sites in use";
// Branch saves and a bank's deletion hold it alone, as does a branch's
// deletion; a member's save holds it shared.
inline constexpr char BranchesInUseLock[] = "Bank_Branch";
// An item category's deletion holds it alone, an item's save shared.
inline constexpr char ItemCategoriesInUseLock[] = "Cat_Mst";

enum class Referenced {
    Item,           // Itm_Code: under the item's own lock, shared
    Site,           // a site of the sites window (St_Refno)
    Designation,    // the employee's lists, each under its list's lock
    Section,
    Category,
    EmployeeSite,
    BankBranch,     // a member's bank branch (Bb_Code)
    ItemCategory,   // an item's category (Cat_Code)
    // Last, as they are taken last: a ledger by its code. Its Delete, a
    // move to another group and a merge take the posting numbers' lock,
    // which a save takes after its own numbers, as drawing a posting
    // number does.
    Ledger,
    // An employee by the number (Emp_Refno) and by the ledger code
    // (Emp_AccCode) the payroll lines carry; deleted with its ledger, under
    // the same lock as a ledger.
    Employee,
    EmployeeLedger,
};

struct Reference {
    Referenced kind;
    QVariant key;        // as the document stores it; empty text or 0 points at nothing
    QString shown = {};  // the name the window showed, for the refusal; else the noun and the key
    // Picked by the clerk from the records on file, so one gone now was
    // deleted (or moved) on another workstation since. A record the document
    // names by itself (the site 1 a voucher posts on) may never have been on
    // file, and is refused as not on file, blaming no one.
    bool picked = true;
};

// Inside the caller's write transaction on `c`: holds every referenced
// record against its Delete until the transaction ends, then throws DbError
// naming the first one that is gone ("MEENA AGENCIES was deleted on another
// workstation: nothing was saved.", or "Site 1 is not on file: nothing was
// saved." for one not picked). Records are taken in the order of the
// kinds above, of one kind in the order of their keys. A ledger or an
// employee takes the posting numbers' lock, which every writer takes last:
// call it after the save's own numbers are drawn, and after the rows of
// items it updates.
void holdReferences(Connection& c, std::vector<Reference> refs);

// The refusal for a reference found gone.
QString referenceGoneText(const Reference& r);

// The refusal of a save whose record picked by the clerk, shown as `shown`
// (else named by `noun` and `key`), was deleted on another workstation
// since: the words referenceGoneText gives such a record, for a save that
// finds it gone by a check of its own.
QString pickedRecordGoneText(const QString& shown, const QString& noun, const QVariant& key);

}  // namespace kovra
