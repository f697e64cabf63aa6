#pragma once
// Liquor issue notes ("Isl_Trn", "Isl_Sub": measured goods moved from one
// site to another, nine measures a line) and allocation records ("Alc_Mst",
// "Alc_Sub"). No screen uses them yet. Each record class writes through the
// procedures below, which keep the contract the company database's
// procedures had: an insert draws its own key and hands it back. A save whose
// site or item is no longer on file (deleted on another workstation since it
// was picked) is refused in words naming it, nothing written.

#include "Decimal.h"

#include <QDate>
#include <QString>
#include <array>

namespace kovra {

class Connection;

class Isl {
public:
    QString IltToSiteName;
    QString IltFromSiteName;
    QDate IltDate;
    QString IlsFs;
    qint16 IlsToSite = 0;
    qint16 IlsFromSite = 0;
    std::array<Decimal, 9> IlsMsr;  // IlsMsr1 .. IlsMsr9
    qint32 IlsItCd = 0;
    QDate IlsDate;
    qint32 IlsRefNo = 0;
    QString IltFs;
    qint16 IltToSite = 0;
    qint16 IltFromSite = 0;
    Decimal IltTotalAmt;
    qint32 IltNoteNo = 0;
    qint32 IltRefNo = 0;

    // Copies the header's date, sites and letter to the line, then inserts
    // the note (its new key into IltRefNo and IlsRefNo; true) or rewrites
    // note IltRefNo (false); logs "Issue Liquor" or "Edit Issue Liquor" with
    // the note number. One transaction. Throws DbError.
    bool SaveIslTrn(bool addNew);
    // Appends the current line under IlsRefNo. Throws DbError.
    void SaveIslSub();
    // Loads note refNo with its sites' names; false when there is none.
    bool GetIslTrn(qint32 refNo);
};

class AlcMst {
public:
    QString AlsAlc;  // kept in the object only
    QString AlsItName;
    QString AlcSlsToAdd;
    QString AlcItName;
    qint16 AlsSlno = 0;
    Decimal AlsPrt;
    qint32 AlsItCd = 0;
    qint32 AlsRefNo = 0;
    QString AlcSls;
    Decimal AlcPrtn;
    qint32 AlcRefNo = 0;
    qint32 AlcItCd = 0;

    // Inserts (AlcRefNo 0) or rewrites the record, logs "Save Allocation
    // Master" or "Edit Allocation Master" with the item name, then clears
    // AlcRefNo. Returns the key written. Throws DbError.
    qint32 SaveAllocationMst();
    // Inserts (AlsRefNo 0) or rewrites the line, then clears AlcRefNo.
    // Returns the line's key. Throws DbError.
    qint32 SaveAllocationSub();
};

// The procedures. Inserts return the key they drew (largest plus one).
qint32 sp_insert_Isl_Trn(Connection& c, qint32 noteNo, Decimal totalAmt, qint16 fromSite, qint16 toSite,
                         const QDate& date, const QString& fs, const QString& host);
// Rows rewritten (0 when the note is not there).
qint64 sp_Update_Isl_Trn(Connection& c, qint32 refNo, qint32 noteNo, Decimal totalAmt, qint16 fromSite,
                         qint16 toSite, const QDate& date, const QString& fs, const QString& host);
void sp_insert_Isl_Sub(Connection& c, qint32 refNo, const QDate& date, qint32 itCd, const std::array<Decimal, 9>& msr,
                       qint16 fromSite, qint16 toSite, const QString& fs);
qint32 sp_insert_Alc_Mst(Connection& c, qint32 itCd, const QString& itName, Decimal prtn, const QString& sls);
qint64 sp_update_Alc_Mst(Connection& c, qint32 refNo, qint32 itCd, const QString& itName, Decimal prtn,
                         const QString& sls);
qint32 sp_Insert_Alc_Sub(Connection& c, qint32 itCd, Decimal prt, const QString& slsToAdd, const QString& itName,
                         const QString& active, qint16 slNo);
qint64 sp_update_Alc_Sub(Connection& c, qint32 refNo, qint32 itCd, Decimal prt, const QString& slsToAdd,
                         const QString& itName, const QString& active, qint16 slNo);

}  // namespace kovra
