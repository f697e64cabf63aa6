#pragma once
// The posting engine. An AccTran holds one posting's fields; one call writes
// the postings of one voucher row or one whole bill into "Trn_Mst" (debit
// account, credit account, amount, source document) and "Trn_Sub" (its
// narration), each under a posting number drawn from "Trn_Nos".
//
// Every call runs in one WriteTransaction, joining the caller's when one is
// open, so a document is written whole or not at all, and a posting number is
// drawn under the "Trn_Nos" lock that the transaction holds until it ends.
// Errors are not trapped: a failing statement rolls the call back and reaches
// the caller as DbError.

#include "BankRec.h"
#include "Database.h"
#include "Decimal.h"
#include "HeldReferences.h"

#include <QDate>
#include <QString>
#include <memory>
#include <string_view>

namespace kovra {

// The ledger that pays a purchase's down payment: set by the purchase screen,
// read by AccTran::PostPrh and emptied once the bill is really stored (by
// PostPrh when it is the whole transaction, else by the bill's save after its
// commit), never while a transaction that may still fail is open.
extern QString PurchasePayAcCode;
// Empties PurchasePayAcCode once a purchase with this down payment is stored.
void PurchasePaymentStored(Decimal dwnPmt);

// Posting kinds: the letter stored in Trn_Type and the source kind code in Trn_TrnType.
struct PostingKind {
    const char* letter;
    const char* code;
};
// Two kinds are the same when they store the same letter and code, wherever
// each description lives (a copy compares equal to the original).
constexpr bool operator==(const PostingKind& a, const PostingKind& b)
{
    return std::string_view(a.letter) == std::string_view(b.letter) && std::string_view(a.code) == std::string_view(b.code);
}
namespace kinds {
inline constexpr PostingKind Cash{"C", "RCPM"};
inline constexpr PostingKind Bank{"C", "BRPM"};
inline constexpr PostingKind Journal{"J", "JRNL"};
inline constexpr PostingKind Global{"G", "GLBL"};
inline constexpr PostingKind Contra{"N", "CNT"};
inline constexpr PostingKind CompoundEntry{"H", "CEBP"};
inline constexpr PostingKind Purchase{"P", "PRH"};
inline constexpr PostingKind SalesCash{"S", "SLS"};    // cash part and salesmen's commissions
inline constexpr PostingKind SalesCredit{"T", "SLS"};  // credit part
inline constexpr PostingKind QuotationPayable{"Q", "QTPB"};
inline constexpr PostingKind SalaryPayable{"Y", "SLPB"};
}  // namespace kinds

// Draws the next posting number for this workstation: the largest number in
// "Trn_Nos" (or in "Trn_Mst", when a posting there is larger) plus one, 1 on
// empty tables, recorded with the workstation's host name. Runs inside the caller's transaction when one is open (the lock
// is then held until the caller ends), in a transaction of its own otherwise.
void sp_insert_Trn_Nos(Connection& c);

class AccTran {
public:
    // Postings go to `c`, the open company's main connection unless a caller
    // (a second workstation in a test, a benchmark) passes its own.
    explicit AccTran(Connection& c = Cn());

    // One posting's fields. No operation clears them: after a save they keep
    // their values and TrnRefNo holds the number the new rows carry.
    Decimal TrnQty;
    QString TrnTrnType;
    int TrnTrnNo = 0;
    int TrnSite = 0;
    std::shared_ptr<kovra::BankRec> BankRec;
    QString TrnChqNo;
    QString TrsNarr4, TrsNarr3, TrsNarr2, TrsNarr1;
    int TrsRefNo = 0;
    QString TrnBrCd;
    QString TrnFS;
    int TrnUser = 0;
    QString TrnType;
    QString TrnVchNo;
    QString TrnBillNo;
    Decimal TrnAmt;
    QString TrnCCode;
    QString TrnDCode;
    QDate TrnDate;
    int TrnRefNo = 0;

    // Allocates the next posting number (sp_insert_Trn_Nos, then the
    // workstation's largest number read back). Throws DbError "Not Found..."
    // when nothing can be read back; the surrounding save then rolls back.
    int GetTrnRefNo();

    // Deletes every posting of one source document (narrations first), found
    // by its number and kind code (blanks around the code ignored).
    void DelTrans(int trnNo, const QString& trnTrnType);

    // Voucher saves: one posting each. addNew draws a new number; otherwise
    // the posting is written again under TrnRefNo, replacing its old rows.
    // Codes, numbers and narrations are stored trimmed. Each returns false.
    bool SaveRecAndPmt(bool addNew);      // cash voucher, also clears bank marks
    bool SaveBankRecAndPmt(bool addNew);  // bank voucher, also clears bank marks
    bool SaveJournal(bool addNew);
    bool SaveGBL(bool addNew);
    bool SaveContra(bool addNew);         // logs "Edit Contra" on a re-post

    // Readers: load one posting by number. True when its narration row exists.
    bool GetRecAndPmt(int trRefNo);
    bool GetJournal(int trRefNo);
    bool GetContra(int trRefNo);

    // Bills: every part whose amount is greater than 0 becomes one posting
    // under a new number. A modified bill (addNew false) first loses its
    // earlier postings. Both return false.
    bool PostSales(bool addNew, Decimal dwnPmt, Decimal creditAmt, int slsRefNo, const QString& clientCd,
                   const QString& emp1Cd, Decimal emp1Amt, const QString& emp2Cd, Decimal emp2Amt,
                   Decimal frightAmt = {});
    bool PostPrh(bool addNew, Decimal dwnPmt, Decimal creditAmt, int prhRefNo, const QString& clientCd,
                 Decimal unLoadCharge, const QString& prhFor);

    // One posting each from TrnDCode, TrnCCode and TrnAmt, always under a new
    // number, with the logged-in user, the book flag and branch of the login
    // state.
    void PostCeBp();
    void PostQtnPayable();
    void PostSalaryPayable();
    void PostJrnlNew();

private:
    struct Row;
    void writeRow(const Row& row);
    bool saveVoucher(const PostingKind& kind, bool addNew);
    bool read(int trRefNo);
    void postSingle(const PostingKind& kind, bool withChequeAndQty);
    Row billRow(const PostingKind& kind, const QString& dCode, const QString& cCode, Decimal amount) const;
    void bankStep();

    Connection* c_;
};

}  // namespace kovra
