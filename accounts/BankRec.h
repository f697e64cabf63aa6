#pragma once
// The bank's side of a cash or bank voucher posting. An AccTran fills it when
// one side of the posting is a bank account (head "138") and, in the same
// step, clears that posting's marks in "Bank_Rec". Nothing saves the record
// itself; its operations are kept for callers that expect them and do nothing.

#include "Decimal.h"

#include <QDate>
#include <QString>

namespace kovra {

class BankRec {
public:
    QDate BnkDate;
    QString BnkPartyName;  // "To  " or "By  " and the other account's name
    int BnkBranch = 0;
    QString BnkFS;
    QString BnkYn;
    QString BnkChqNo;
    Decimal BnkCrAmt;      // amount credited to the bank
    Decimal BnkDrAmt;      // amount debited to the bank
    QString PartyName;
    QString BnkCd;         // the other account of the posting
    int BnkRefNo = 0;

    QString TrnChqNo;
    QString TrsNarr4, TrsNarr3, TrsNarr2, TrsNarr1;
    int TrsRefNo = 0;
    QString TrnBrCd, TrnFS;
    int TrnUser = 0;
    QString TrnType, TrnVchNo, TrnBillNo;
    Decimal TrnAmt;
    QString TrnCCode, TrnDCode;
    QDate TrnDate;
    int TrnRefNo = 0;

    bool SaveRecAndPmt(bool addNew) { return false; }
    bool SaveJournal(bool addNew) { return false; }
    bool GetJournal(int trRefNo) { return false; }
    bool GetRecAndPmt(int trRefNo) { return false; }
    bool SaveContra(bool addNew) { return false; }
    bool GetContra(int trRefNo) { return false; }
};

}  // namespace kovra
