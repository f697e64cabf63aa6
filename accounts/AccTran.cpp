#include "AccTran.h"

#include "DataAccess.h"
#include "FigureCap.h"
#include "FigureRefusal.h"
#include "HostNumbers.h"
#include "LoginState.h"
#include "Seams.h"
#include "User.h"

namespace kovra {

QString PurchasePayAcCode;

namespace {

QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
QVariant amount(Decimal d) { return QVariant::fromValue(d); }

// Text fields left unset are stored as empty text, not Null, so that the
// books can compare and join them; only an invalid value stores Null.
QVariantList emptyForNullText(QVariantList values)
{
    for (QVariant& v : values)
        if (v.metaType().id() == QMetaType::QString && v.toString().isNull())
            v = QString::fromLatin1("", 0);
    return values;
}

}  // namespace

namespace {

// Postings that came in without a drawn number (copied from another company)
// count too, so a new number never meets an existing row.
const HostNumberTable kPostingNumbers{QStringLiteral("Trn_Nos"), QStringLiteral("Trn_Mst"), QStringLiteral("Trn_RefNo"),
                                     QStringLiteral("Trn_Host")};

}  // namespace

void sp_insert_Trn_Nos(Connection& c) { RecordNextNumber(c, kPostingNumbers); }

// The columns one posting takes besides those every kind fills from the
// object alike (number, date, bill and voucher numbers, site, document number).
struct AccTran::Row {
    const PostingKind* kind;
    QString dCode, cCode;
    Decimal amount;
    QVariant user, fs, brCd, chqNo, qty;  // an invalid value stores Null
};

AccTran::AccTran(Connection& c) : BankRec(std::make_shared<kovra::BankRec>()), c_(&c) {}

int AccTran::GetTrnRefNo() { return DrawHostNumber(*c_, kPostingNumbers, QStringLiteral("posting")); }

void AccTran::DelTrans(int trnNo, const QString& trnTrnType)
{
    const QVariantList key{trnNo, trnTrnType.trimmed()};
    WriteTransaction tx(*c_);
    c_->exec(QStringLiteral("DELETE FROM Trn_Sub WHERE Trs_RefNo IN "
                            "(SELECT Trn_RefNo FROM Trn_Mst WHERE Trn_TrnNo = ? AND Trn_TrnType = ?)"),
             key);
    c_->exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_TrnNo = ? AND Trn_TrnType = ?"), key);
    tx.commit();
}

void AccTran::writeRow(const Row& r)
{
    RefusePostingAboveCap(r.amount);
    // Both ledgers and the site are there, under the locks their Delete
    // (and a ledger's move to another group) take: a ledger picked before
    // another workstation deleted or moved it, or a site gone, would
    // otherwise be posted to on a code no record has. The site is the
    // document's own (site 1 for vouchers, journals and entries; a bill or
    // sheet holds the site its clerk picked before it posts), so one not on
    // file is told as such. The posting numbers' lock is held from the
    // posting number on.
    holdReferences(*c_, {{Referenced::Ledger, r.dCode},
                         {Referenced::Ledger, r.cCode},
                         {Referenced::Site, TrnSite, {}, /*picked=*/false}});
    c_->affected(QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_BillNo, "
                            "Trn_VchNo, Trn_Type, Trn_User, Trn_Fs, Trn_BrCd, Trn_Site, Trn_TrnNo, Trn_TrnType, "
                            "Trn_ChqNo, Trn_Qty) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             emptyForNullText({TrnRefNo, dateOrNull(TrnDate), r.dCode, r.cCode, amount(r.amount), TrnBillNo.trimmed(),
                               TrnVchNo.trimmed(), QString::fromLatin1(r.kind->letter), r.user, r.fs, r.brCd,
                               TrnSite, TrnTrnNo, QString::fromLatin1(r.kind->code), r.chqNo, r.qty}));
    c_->affected(QStringLiteral("INSERT INTO Trn_Sub (Trs_RefNo, Trs_Narr1, Trs_Narr2, Trs_Narr3, Trs_Narr4, Trs_ChqNo) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             emptyForNullText({TrnRefNo, TrsNarr1.trimmed(), TrsNarr2.trimmed(), TrsNarr3.trimmed(),
                               TrsNarr4.trimmed(), TrnChqNo.trimmed()}));
}

// ---------------- voucher postings ----------------

namespace {
// What the window that types a posting of `kind` says of an amount of
// nothing; none for a posting the program works out from a document (a
// bill, a pay run), which may carry any figure its document gives.
const char* typedAmountWords(const PostingKind& kind)
{
    if (kind == kinds::Cash || kind == kinds::Bank || kind == kinds::CompoundEntry)
        return "Invalid Amount";
    if (kind == kinds::Journal || kind == kinds::Contra)
        return "Invalid Transaction";
    if (kind == kinds::Global)
        return "Enter the Amount";
    return nullptr;
}

// A typed posting's amount as its window's box takes it: above zero, to the
// paisa and within the books' limit, whoever calls the save; DbError in the
// words of the window that types it. A posting the program works out is
// left to its document.
void refuseTypedAmount(const PostingKind& kind, Decimal amount)
{
    if (const char* words = typedAmountWords(kind))
        if (const auto why = figureRefused(AmountLimit("Amount"), amount, QString::fromLatin1(words)))
            throw DbError(*why);
}
}  // namespace

bool AccTran::saveVoucher(const PostingKind& kind, bool addNew)
{
    refuseTypedAmount(kind, TrnAmt);
    WriteTransaction tx(*c_);
    if (addNew) {
        TrnRefNo = GetTrnRefNo();
    } else {
        const QVariantList no{TrnRefNo};
        c_->exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_RefNo = ?"), no);
        c_->exec(QStringLiteral("DELETE FROM Trn_Sub WHERE Trs_RefNo = ?"), no);
    }
    writeRow({&kind, TrnDCode.trimmed(), TrnCCode.trimmed(), TrnAmt, TrnUser, TrnFS, TrnBrCd.trimmed(),
              TrnChqNo.trimmed(), amount(TrnQty)});
    if (kind == kinds::Cash || kind == kinds::Bank)
        bankStep();
    tx.commit();
    return false;
}

void AccTran::bankStep()
{
    auto accountName = [this](const QString& code) {
        return NullToStr(c_->scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = ?"), {code.trimmed()}))
            .toString();
    };
    kovra::BankRec& b = *BankRec;
    if (TrnDCode.left(3) == u"138") {
        b.BnkDrAmt = TrnAmt;
        b.BnkPartyName = QStringLiteral("To  ") + accountName(TrnCCode);
        b.BnkCd = TrnCCode;
    } else if (TrnCCode.left(3) == u"138") {
        b.BnkCrAmt = TrnAmt;
        b.BnkPartyName = QStringLiteral("By  ") + accountName(TrnDCode);
        b.BnkCd = TrnDCode;
    } else {
        return;
    }
    b.BnkChqNo = TrnChqNo.trimmed();
    b.BnkFS = TrnFs;
    b.BnkBranch = BranchCode;
    c_->exec(QStringLiteral("DELETE FROM Bank_Rec WHERE Bnk_RefNo = ?"), {TrnRefNo});
}

bool AccTran::SaveRecAndPmt(bool addNew) { return saveVoucher(kinds::Cash, addNew); }
bool AccTran::SaveBankRecAndPmt(bool addNew) { return saveVoucher(kinds::Bank, addNew); }
bool AccTran::SaveJournal(bool addNew) { return saveVoucher(kinds::Journal, addNew); }
bool AccTran::SaveGBL(bool addNew) { return saveVoucher(kinds::Global, addNew); }

bool AccTran::SaveContra(bool addNew)
{
    WriteTransaction tx(*c_);
    saveVoucher(kinds::Contra, addNew);
    CurrentUser().UserActivity(addNew ? QStringLiteral("Add Contra") : QStringLiteral("Edit Contra"), TrnRefNo);
    tx.commit();
    return false;
}

bool AccTran::read(int trRefNo)
{
    RecordSet r;
    if (r.open(*c_, QStringLiteral("SELECT * FROM Trn_Mst WHERE Trn_RefNo = ?"), {trRefNo})) {
        auto text = [&](const char* column) { return r.value(QLatin1String(column)).toString(); };
        TrnRefNo = r.value(QStringLiteral("Trn_RefNo")).toInt();
        TrnDate = r.date(QStringLiteral("Trn_Date"));
        TrnDCode = text("Trn_DCode");
        TrnCCode = text("Trn_CCode");
        TrnAmt = r.amount(QStringLiteral("Trn_Amt"));
        TrnBillNo = r.text(QStringLiteral("Trn_BillNo"));
        TrnVchNo = r.text(QStringLiteral("Trn_VchNo"));
        TrnUser = r.value(QStringLiteral("Trn_User")).toInt();
        TrnFS = text("Trn_Fs");
        TrnBrCd = text("Trn_BrCd");
        TrnSite = r.value(QStringLiteral("Trn_Site")).toInt();
        TrnTrnNo = r.value(QStringLiteral("Trn_TrnNo")).toInt();
        TrnTrnType = text("Trn_TrnType");
        TrnChqNo = r.text(QStringLiteral("Trn_ChqNo"));
        TrnQty = r.amount(QStringLiteral("Trn_Qty"));
    }
    if (!r.open(*c_, QStringLiteral("SELECT * FROM Trn_Sub WHERE Trs_RefNo = ?"), {trRefNo}))
        return false;
    TrsRefNo = r.value(QStringLiteral("Trs_RefNo")).toInt();
    TrsNarr1 = r.text(QStringLiteral("Trs_Narr1"));
    TrsNarr2 = r.text(QStringLiteral("Trs_Narr2"));
    TrsNarr3 = r.text(QStringLiteral("Trs_Narr3"));
    TrsNarr4 = r.text(QStringLiteral("Trs_Narr4"));
    return true;
}

bool AccTran::GetRecAndPmt(int trRefNo) { return read(trRefNo); }
bool AccTran::GetJournal(int trRefNo) { return read(trRefNo); }
bool AccTran::GetContra(int trRefNo) { return read(trRefNo); }

// ---------------- document postings ----------------

AccTran::Row AccTran::billRow(const PostingKind& kind, const QString& dCode, const QString& cCode,
                              Decimal amt) const
{
    return {&kind, dCode, cCode, amt, TrnUser, TrnFS, TrnBrCd.trimmed(), TrnChqNo.trimmed(), amount(TrnQty)};
}

bool AccTran::PostSales(bool addNew, Decimal dwnPmt, Decimal creditAmt, int slsRefNo, const QString& clientCd,
                        const QString& emp1Cd, Decimal emp1Amt, const QString& emp2Cd, Decimal emp2Amt,
                        Decimal frightAmt)
{
    const Row parts[] = {
        billRow(kinds::SalesCash, CashAcCode, SalesAcCode, dwnPmt),
        billRow(kinds::SalesCredit, clientCd, SalesAcCode, creditAmt),
        billRow(kinds::SalesCash, WagesAcCode, emp1Cd, emp1Amt),
        billRow(kinds::SalesCash, WagesAcCode, emp2Cd, emp2Amt),
    };
    WriteTransaction tx(*c_);
    if (!addNew)
        DelTrans(slsRefNo, QString::fromLatin1(kinds::SalesCash.code));
    for (const Row& part : parts) {
        if (part.amount > Decimal()) {
            TrnRefNo = GetTrnRefNo();
            writeRow(part);
        }
    }
    tx.commit();
    return false;
}

bool AccTran::PostPrh(bool addNew, Decimal dwnPmt, Decimal creditAmt, int prhRefNo, const QString& clientCd,
                      Decimal unLoadCharge, const QString& prhFor)
{
    const QString payer = PurchasePayAcCode.trimmed().isEmpty() ? CashAcCode : PurchasePayAcCode;
    const QString goods = prhFor.trimmed().isEmpty() ? PurchaseAcCode : prhFor;
    WriteTransaction tx(*c_);
    if (!addNew)
        DelTrans(prhRefNo, QString::fromLatin1(kinds::Purchase.code));
    const bool paid = dwnPmt > Decimal();
    if (paid) {
        TrnRefNo = GetTrnRefNo();
        writeRow(billRow(kinds::Purchase, clientCd, payer, dwnPmt));
    }
    if (creditAmt > Decimal()) {
        TrnRefNo = GetTrnRefNo();
        writeRow(billRow(kinds::Purchase, goods, clientCd, creditAmt));
    }
    const bool stored = tx.outermost();
    tx.commit();
    // Emptied only once the bill is really stored, so a save that fails and is
    // tried again still pays from the ledger the clerk picked. Inside a bill's
    // transaction the bill's own save empties it after its commit.
    if (stored)
        PurchasePaymentStored(dwnPmt);
    return false;
}

void PurchasePaymentStored(Decimal dwnPmt)
{
    if (dwnPmt > Decimal())
        PurchasePayAcCode.clear();
}

void AccTran::postSingle(const PostingKind& kind, bool withChequeAndQty)
{
    refuseTypedAmount(kind, TrnAmt);
    WriteTransaction tx(*c_);
    TrnRefNo = GetTrnRefNo();
    writeRow({&kind, TrnDCode, TrnCCode, TrnAmt, CurUserId, TrnFs, QString::number(BranchCode),
              withChequeAndQty ? QVariant(TrnChqNo.trimmed()) : QVariant(),
              withChequeAndQty ? amount(TrnQty) : QVariant()});
    tx.commit();
}

void AccTran::PostCeBp() { postSingle(kinds::CompoundEntry, true); }
void AccTran::PostQtnPayable() { postSingle(kinds::QuotationPayable, false); }
void AccTran::PostSalaryPayable() { postSingle(kinds::SalaryPayable, false); }
void AccTran::PostJrnlNew() { postSingle(kinds::Journal, false); }

}  // namespace kovra
