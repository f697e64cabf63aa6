#pragma once
// The voucher row of a cash or bank voucher ("RecPay_Trn", "BankRecPay_Trn"):
// one row per voucher, numbered largest-plus-one, whose single posting carries
// the voucher number in Trn_TrnNo with the table's kind code ("RCPM", "BRPM").
// That pair is how the screens, the books and the deletion find the posting
// of a voucher and the voucher of a posting.
//
// Recpay and BankRecPay (below) are the entities the screens use; they name
// the fields after their tables' columns and share the operations here.

#include "AccTran.h"
#include "Database.h"
#include "Decimal.h"
#include "OpenedDocument.h"

#include <QDate>
#include <QString>

namespace kovra {

// Where one kind of voucher is kept.
struct VoucherTable {
    const char* table;   // "RecPay_Trn"
    const char* prefix;  // column prefix, "Rp_"
    const PostingKind* kind;
    QString column(const char* field) const { return QLatin1String(prefix) + QLatin1String(field); }
    QString name() const { return QLatin1String(table); }
    QString kindCode() const { return QLatin1String(kind->code); }
};

namespace voucher_tables {
inline constexpr VoucherTable Cash{"RecPay_Trn", "Rp_", &kinds::Cash};
inline constexpr VoucherTable Bank{"BankRecPay_Trn", "Bp_", &kinds::Bank};
}  // namespace voucher_tables

// One voucher row with its operations, on the main connection unless a
// caller passes its own.
class VoucherRecord {
public:
    VoucherRecord(const VoucherTable& table, Connection& c);
    VoucherRecord(const VoucherRecord&) = delete;
    VoucherRecord& operator=(const VoucherRecord&) = delete;
    virtual ~VoucherRecord() = default;

    const VoucherTable& table() const { return *table_; }

    // The columns; the table's site is always 1 and its branch BranchCode.
    Decimal qty;  // not a column: the screens carry the quantity on the posting
    int branch = 0;
    int site = 0;
    Decimal amt;
    QString cCode;
    QDate date;
    QString dCode;
    QString narr1, narr2;
    int refNo = 0;

    // The voucher with its posting, as a screen opens it for Modify or Delete.
    DocumentKind document() const;
    OpenedDocument open(int voucherNo) const;

    // Loads the row numbered refNo; false (fields unchanged) when there is none.
    bool load();
    // addNew: inserts the row under the next number (drawn under the table's
    // lock inside the caller's transaction) and leaves it in refNo. Otherwise
    // rewrites the row numbered refNo under the voucher's lock; throws DbError
    // when it no longer exists or is no longer the `opened` one.
    void save(bool addNew, const OpenedDocument& opened = {});
    // Asks "Delete the  Cash  Entry (Y/N)" (No by default); on Yes deletes the
    // voucher's postings and its row in one transaction and returns true.
    // Refused (DbError) when the voucher is no longer the `opened` one.
    bool remove(int trnNo, const OpenedDocument& opened = {});
    // The posting number of the voucher's posting, 0 when it has none.
    int postingRefNo(int voucherNo);

    // Saves the voucher with its single posting in one transaction, as the
    // voucher screens do. addNew: the voucher gets the next number and the
    // posting a new posting number. Otherwise the voucher numbered refNo is
    // rewritten and its earlier postings give way to the posting, which keeps
    // the posting number it was loaded with. The caller fills the posting's
    // codes, amount, date, numbers and narrations; its site and source number
    // are the voucher's.
    // A change is refused (DbError) when the voucher is no longer the
    // `opened` one.
    void saveWithPosting(AccTran& posting, bool addNew, const OpenedDocument& opened = {});
    // Writes `posting` as a posting of this table's kind (a new posting
    // number when addNew), without a voucher row; a change under the lock of
    // its voucher (Trn_TrnNo), refused (DbError) when that is no longer the
    // `opened` one.
    void post(AccTran& posting, bool addNew, const OpenedDocument& opened = {}) const;

private:
    // The row itself, in the caller's transaction, which holds the lock.
    void writeRow(bool addNew);
    const VoucherTable* table_;
    Connection* c_;
};

// The cash voucher ("RecPay_Trn").
class Recpay : public VoucherRecord {
public:
    explicit Recpay(Connection& c = Cn()) : VoucherRecord(voucher_tables::Cash, c) {}
    Decimal& RpQty = qty;
    int& RpBranch = branch;
    int& RpSite = site;
    Decimal& RpAmt = amt;
    QString& RpCCode = cCode;
    QDate& RpDate = date;
    QString& RpDCode = dCode;
    QString& RpNarr1 = narr1;
    QString& RpNarr2 = narr2;
    int& RpRefNo = refNo;

    void GetRecPay_Trn() { load(); }
    bool DeleteRecPay(int trnNo) { return remove(trnNo); }
    void SaveRecPay_Trn(bool addNew) { save(addNew); }
    int GetTrn_MstRefNo(int refNo) { return postingRefNo(refNo); }
};

// The bank voucher ("BankRecPay_Trn").
class BankRecPay : public VoucherRecord {
public:
    explicit BankRecPay(Connection& c = Cn()) : VoucherRecord(voucher_tables::Bank, c) {}
    Decimal& BpQty = qty;
    int& BpBranch = branch;
    int& BpSite = site;
    Decimal& BpAmt = amt;
    QString& BpCCode = cCode;
    QDate& BpDate = date;
    QString& BpDCode = dCode;
    QString& BpNarr1 = narr1;
    QString& BpNarr2 = narr2;
    int& BpRefNo = refNo;

    void GetBankRecPay_Trn() { load(); }
    bool DeleteBankRecPay(int trnNo) { return remove(trnNo); }
    void SaveBankRecPay_Trn(bool addNew) { save(addNew); }
    int GetTrn_MstRefNo(int refNo) { return postingRefNo(refNo); }
};

}  // namespace kovra
