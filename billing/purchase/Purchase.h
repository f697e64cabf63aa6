#pragma once
// A purchase bill as the purchase screen saves it: the header fields
// (Prh...) of "Prh_Trn" and the fields of the one line being saved (Prs...)
// of "Prh_Sub". The bill's postings carry Prh_refno with the kind "PRH".
//
// SavePrhTrn and SavePrhSub join the caller's WriteTransaction, so a bill is
// written whole or not at all:
//     WriteTransaction tx(Cn());
//     bill.SavePrhTrn(true);     // PrhRefNo now holds the new reference number
//     for (each line) { ...; bill.SavePrhSub(); }
//     tx.commit();

#include "Database.h"
#include "Decimal.h"
#include "OpenedDocument.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kovra {

class Purchase {
public:
    explicit Purchase(Connection& c = Cn());

    // Header.
    int PrhRefNo = 0;   // Prh_refno; also the lines' Prs_Refno
    QString PrhFs;      // "F" or "S"
    QString PrhVehNo;
    int PrhSite = 0;
    QString PrhInvNo;   // Prh_Inv_No: the supplier's bill number as confirmed
    QString PrhClAccd;  // also the lines' Prs_ClAcCd
    Decimal PrhCash;
    Decimal PrhCrAmt;   // Prh_Credit
    Decimal PrhTotal;   // Prh_Total and Prh_NetAmt
    QString PrhDrCd;
    QString PrhFor;     // Prh_PrhFor
    QString PrhNarr;
    QString PrhDrHead, PrhCashBnk;
    QDate PrhDate;      // also the lines' Prs_Date
    QString PrhPFlag;
    Decimal PrhTax, PrhTaxAmt, PrhDisc, PrhOthAdd, PrhGross;
    QString PrhLrNo, PrhChqNo;
    int PrhSupCode = 0;  // prh_ClientCode
    QString PrhSupName;  // Prh_ClientName
    Decimal PrhGross4, PrhGross12, PrhGross1, PrhGross0, PrhIpt4, PrhIpt12, PrhIpt1, PrhCess;
    Decimal PrhDisPer;   // prh_Discper
    Decimal PrhUnLdCh;

    // The line being saved.
    int PrsRefno = 0;    // not stored; 0 again after each line
    QString PrsFs, PrsInvNo;
    int PrsItCd = 0;
    int PrsSlNo = 0;
    QString PrsName;
    Decimal PrsRate, PrsQty;
    QDate PrsDate;       // not stored: a line carries PrhDate
    Decimal PrsTotal;    // Prs_Gross
    Decimal PrsTaxPer, PrsTax, PrsDis, PrsDisAmt;

    // addNew: the bill gets the next reference number (drawn under the lock
    // of "Prh_Trn") and is inserted; PrhRefNo holds the number. Otherwise the
    // lines of the bill PrhRefNo are deleted and its header rewritten; DbError
    // when there is no such bill (nothing is then written).
    void SavePrhTrn(bool addNew);
    // Adds the current line under PrhRefNo (DbError while it is 0) and sets
    // PrsRefno to 0.
    void SavePrhSub();
    // The columns SavePrhTrn writes after Prh_refno (the host name last) and
    // their values; the columns of a line (Prs_Refno first, PrhRefNo's
    // value) and the current line's values. A writer of many bills at once
    // (the company generator) stores its bills alike.
    static QStringList headerColumns();
    QVariantList headerValues() const;
    static QStringList lineColumns();
    QVariantList lineValues() const;
    // Asks "Delete the Purchase  Entry (Y/N)" (No by default); on Yes deletes
    // the bill's "PRH" postings, its header and its lines in one transaction
    // and returns true.
    bool DeletePurchase(int trnNo, const OpenedDocument& opened = {});

private:
    Connection* c_;
};

// The next reference number of "Prh_Trn": largest plus one, 1 for the
// first bill. Inside a WriteTransaction drawn under the table's lock.
qint64 nextPurchaseRefNo(Connection& c);
// The bill number the purchase screen proposes: the largest bill number
// that is a whole number, plus one; 1 when there is none. A proposal only:
// the clerk confirms or changes it, and nothing keeps it unique.
qint64 proposedPurchaseBillNo(Connection& c);

}  // namespace kovra
