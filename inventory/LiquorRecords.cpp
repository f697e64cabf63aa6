/*
 * Writes liquor issue notes and allocation records. The free procedures do the SQL: each one that
 * draws a key takes the largest plus one under its own transaction and returns it, each rewrite
 * returns the rows it changed, and sp_insert_Isl_Sub writes a line inside its caller's
 * transaction. Isl and AlcMst wrap these calls. Each save opens one transaction, writes, logs the
 * activity (except SaveIslSub and SaveAllocationSub), holds the sites and items it names against
 * deletion and then commits. For a new note, SaveIslTrn runs before SaveIslSub, because it sets
 * IlsRefNo and copies the header's date, sites and letter onto the line fields that SaveIslSub
 * writes.
 */
#include "LiquorRecords.h"

#include "DataAccess.h"
#include "Database.h"
#include "HeldReferences.h"
#include "Seams.h"
#include "User.h"

namespace kovra {

// ---------------- procedures ----------------

qint32 sp_insert_Isl_Trn(Connection& c, qint32 noteNo, Decimal totalAmt, qint16 fromSite, qint16 toSite,
                         const QDate& date, const QString& fs, const QString& host)
{
    WriteTransaction tx(c);
    // The MAX read and the insert share one transaction, so the key drawn is the key stored.
    // Example: a largest Ilt_RefNo of 41 gives 42.
    const auto refNo = qint32(GetNextNo(c, QStringLiteral("SELECT MAX(Ilt_RefNo) FROM Isl_Trn")));
    c.exec(QStringLiteral("INSERT INTO Isl_Trn (Ilt_RefNo, Ilt_NoteNo, Ilt_TotalAmt, Ilt_FromSite, Ilt_ToSite, "
                          "Ilt_Date, Ilt_Fs, Ilt_Host) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {refNo, noteNo, totalAmt.toDb(), fromSite, toSite, date, fs, host});
    tx.commit();
    return refNo;
}

qint64 sp_Update_Isl_Trn(Connection& c, qint32 refNo, qint32 noteNo, Decimal totalAmt, qint16 fromSite,
                         qint16 toSite, const QDate& date, const QString& fs, const QString& host)
{
    return c.affected(QStringLiteral("UPDATE Isl_Trn SET Ilt_NoteNo = ?, Ilt_TotalAmt = ?, Ilt_FromSite = ?, "
                                     "Ilt_ToSite = ?, Ilt_Date = ?, Ilt_Fs = ?, Ilt_Host = ? WHERE Ilt_RefNo = ?"),
                      {noteNo, totalAmt.toDb(), fromSite, toSite, date, fs, host, refNo});
}

void sp_insert_Isl_Sub(Connection& c, qint32 refNo, const QDate& date, qint32 itCd, const std::array<Decimal, 9>& msr,
                       qint16 fromSite, qint16 toSite, const QString& fs)
{
    // Values go in column order: key, date and item, then the nine measures Msr1 to Msr9 in array
    // order, then both sites and the letter, fifteen in all to match the markers.
    QVariantList values{refNo, date, itCd};
    for (const Decimal& m : msr)
        values << m.toDb();
    values << fromSite << toSite << fs;
    // This has no transaction of its own and draws no key, because a line is filed under its
    // note's key inside SaveIslSub's transaction.
    c.exec(QStringLiteral("INSERT INTO Isl_Sub (Ils_RefNo, Ils_Date, Ils_ItCd, Ils_Msr1, Ils_Msr2, Ils_Msr3, Ils_Msr4, "
                          "Ils_Msr5, Ils_Msr6, Ils_Msr7, Ils_Msr8, Ils_Msr9, Ils_FromSite, Ils_ToSite, Ils_Fs) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           values);
}

qint32 sp_insert_Alc_Mst(Connection& c, qint32 itCd, const QString& itName, Decimal prtn, const QString& sls)
{
    WriteTransaction tx(c);
    // The key is drawn as for the note: the largest Alc_RefNo plus one, read and inserted in one
    // transaction.
    const auto refNo = qint32(GetNextNo(c, QStringLiteral("SELECT MAX(Alc_RefNo) FROM Alc_Mst")));
    c.exec(QStringLiteral("INSERT INTO Alc_Mst (Alc_RefNo, Alc_ItCd, Alc_ItName, Alc_Prtn, Alc_Sls) VALUES (?, ?, ?, ?, ?)"),
           {refNo, itCd, itName, prtn.toDb(), sls});
    tx.commit();
    return refNo;
}

qint64 sp_update_Alc_Mst(Connection& c, qint32 refNo, qint32 itCd, const QString& itName, Decimal prtn,
                         const QString& sls)
{
    return c.affected(QStringLiteral("UPDATE Alc_Mst SET Alc_ItCd = ?, Alc_ItName = ?, Alc_Prtn = ?, Alc_Sls = ? "
                                     "WHERE Alc_RefNo = ?"),
                      {itCd, itName, prtn.toDb(), sls, refNo});
}

qint32 sp_Insert_Alc_Sub(Connection& c, qint32 itCd, Decimal prt, const QString& slsToAdd, const QString& itName,
                         const QString& active, qint16 slNo)
{
    WriteTransaction tx(c);
    const auto refNo = qint32(GetNextNo(c, QStringLiteral("SELECT MAX(Als_RefNo) FROM Alc_Sub")));
    c.exec(QStringLiteral("INSERT INTO Alc_Sub (Als_RefNo, Als_ItCd, Als_Prt, Als_SlsToAdd, Als_ItName, Als_Active, "
                          "Als_Slno) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {refNo, itCd, prt.toDb(), slsToAdd, itName, active, slNo});
    tx.commit();
    return refNo;
}

qint64 sp_update_Alc_Sub(Connection& c, qint32 refNo, qint32 itCd, Decimal prt, const QString& slsToAdd,
                         const QString& itName, const QString& active, qint16 slNo)
{
    return c.affected(QStringLiteral("UPDATE Alc_Sub SET Als_ItCd = ?, Als_Prt = ?, Als_SlsToAdd = ?, Als_ItName = ?, "
                                     "Als_Active = ?, Als_Slno = ? WHERE Als_RefNo = ?"),
                      {itCd, prt.toDb(), slsToAdd, itName, active, slNo, refNo});
}

// ---------------- Isl ----------------

bool Isl::SaveIslTrn(bool addNew)
{
    // The line fields take the header's date, sites and letter first, so a later SaveIslSub writes
    // lines that match this note.
    IlsDate = IltDate;
    IlsFromSite = IltFromSite;
    IlsToSite = IltToSite;
    IlsFs = IltFs;
    Connection& c = Cn();
    // The workstation's host name is stored on the note, both on insert and on rewrite.
    const QString host = seams::workstation().hostName();
    WriteTransaction tx(c);
    if (addNew) {
        // The new key goes to both IltRefNo and IlsRefNo. IlsRefNo is where SaveIslSub reads the
        // note's key for its lines.
        IltRefNo = IlsRefNo = sp_insert_Isl_Trn(c, IltNoteNo, IltTotalAmt, IltFromSite, IltToSite, IltDate, IltFs, host);
        // The activity is logged inside the same transaction as the write it records.
        CurrentUser().UserActivity(QStringLiteral("Issue Liquor"), IltNoteNo);
    } else {
        sp_Update_Isl_Trn(c, IltRefNo, IltNoteNo, IltTotalAmt, IltFromSite, IltToSite, IltDate, IltFs, host);
        CurrentUser().UserActivity(QStringLiteral("Edit Issue Liquor"), IltNoteNo);
    }
    // Both sites are there, held against their Delete until the commit.
    holdReferences(c, {{Referenced::Site, IltFromSite, IltFromSiteName}, {Referenced::Site, IltToSite, IltToSiteName}});
    // The hold comes after the write but before the commit, so a site deleted meanwhile stops the
    // note from being committed.
    tx.commit();
    // The return value only echoes addNew: true for an insert, false for a rewrite.
    return addNew;
}

void Isl::SaveIslSub()
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    sp_insert_Isl_Sub(c, IlsRefNo, IlsDate, IlsItCd, IlsMsr, IlsFromSite, IlsToSite, IltFs);
    // The line's item and sites are there, held against their Delete until the commit.
    holdReferences(c, {{Referenced::Item, IlsItCd},
                       {Referenced::Site, IlsFromSite, IltFromSiteName},
                       {Referenced::Site, IlsToSite, IltToSiteName}});
    tx.commit();
}

bool Isl::GetIslTrn(qint32 refNo)
{
    Connection& c = Cn();
    RecordSet r;
    // When there is no such note, every field keeps its earlier value.
    if (!r.open(c, QStringLiteral("SELECT * FROM Isl_Trn WHERE Ilt_RefNo = ?"), {refNo}))
        return false;
    IltRefNo = qint32(r.number(QStringLiteral("Ilt_RefNo")));
    IltNoteNo = qint32(r.number(QStringLiteral("Ilt_NoteNo")));
    IltTotalAmt = r.amount(QStringLiteral("Ilt_TotalAmt"));
    IltFromSite = qint16(r.number(QStringLiteral("Ilt_FromSite")));
    IltToSite = qint16(r.number(QStringLiteral("Ilt_ToSite")));
    IltDate = r.date(QStringLiteral("Ilt_Date"));
    IltFs = r.text(QStringLiteral("Ilt_Fs"));
    // A site no longer in Site_Mst gives a null scalar, and so an empty name.
    const auto siteName = [&c](qint16 code) {
        const QVariant v = c.scalar(QStringLiteral("SELECT St_Name FROM Site_Mst WHERE St_Refno = ?"), {code});
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    IltFromSiteName = siteName(IltFromSite);
    IltToSiteName = siteName(IltToSite);
    return true;
}

// ---------------- AlcMst ----------------

qint32 AlcMst::SaveAllocationMst()
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    // key starts as the record's own AlcRefNo and is replaced by the drawn key only on insert, so
    // the return value names the row written either way.
    qint32 key = AlcRefNo;
    if (AlcRefNo == 0) {
        key = sp_insert_Alc_Mst(c, AlcItCd, AlcItName, AlcPrtn, AlcSls);
        CurrentUser().UserActivity(QStringLiteral("Save Allocation Master"), AlcItName);
    } else {
        sp_update_Alc_Mst(c, AlcRefNo, AlcItCd, AlcItName, AlcPrtn, AlcSls);
        CurrentUser().UserActivity(QStringLiteral("Edit Allocation Master"), AlcItName);
    }
    // The item allocated is there, held against its Delete until the commit.
    holdReferences(c, {{Referenced::Item, AlcItCd, AlcItName}});
    tx.commit();
    // Cleared after the commit, so the next save on this object inserts a new record.
    AlcRefNo = 0;
    return key;
}

qint32 AlcMst::SaveAllocationSub()
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    // The same pattern applies to the line, keyed by AlsRefNo. Every line is written as active
    // ("Y"), with AlcSlsToAdd as its sales text.
    qint32 key = AlsRefNo;
    if (AlsRefNo == 0)
        key = sp_Insert_Alc_Sub(c, AlsItCd, AlsPrt, AlcSlsToAdd, AlsItName, QStringLiteral("Y"), AlsSlno);
    else
        sp_update_Alc_Sub(c, AlsRefNo, AlsItCd, AlsPrt, AlcSlsToAdd, AlsItName, QStringLiteral("Y"), AlsSlno);
    // The line's item is there, held against its Delete until the commit.
    holdReferences(c, {{Referenced::Item, AlsItCd, AlsItName}});
    tx.commit();
    AlcRefNo = 0;
    return key;
}

}  // namespace kovra
