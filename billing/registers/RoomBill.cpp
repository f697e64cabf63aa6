/*
 * Saves two room-bill records. BillDate copies its public fields into a BillDateRow and inserts
 * one Bill_Date row. BillType inserts or rewrites a Bill_Type row by its reference number. Each
 * save then logs a user activity through CurrentUser. An edit keeps the update and its log row in
 * one transaction and shows its message only after the commit.
 */
#include "RoomBill.h"

#include "BillRecord.h"

#include "DataAccess.h"
#include "Seams.h"
#include "User.h"

namespace kovra {

void sp_insert_Bill_Date(Connection& c, const BillDateRow& r)
{
    c.exec(QStringLiteral("INSERT INTO Bill_Date (Bd_Slno, Bd_GrcNo, Bd_Room, Bd_Date, Bd_Rent, Bd_EBed, Bd_Tax, "
                          "Bd_Rest, Bd_Serv, Bd_Liquor, Bd_Phone, Bd_Misc, Bd_Laundry, Bd_Vpo, Bd_Trans, Bd_Bal, "
                          "Bd_Adv, Bd_Refund, Bd_Total, Bd_DlyTotal, Bd_Host) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {r.slno, r.grcno, dbText(r.room), dbDate(r.date), dbAmount(r.rent), dbAmount(r.eBed), dbAmount(r.tax),
            dbAmount(r.rest), dbAmount(r.serv), dbAmount(r.liquor), dbAmount(r.phone), dbAmount(r.misc), dbAmount(r.laundry),
            dbAmount(r.vpo), dbAmount(r.trans), dbAmount(r.bal), dbAmount(r.adv), dbAmount(r.refund), dbAmount(r.total),
            dbAmount(r.dlyTotal), dbText(r.host)});
}

int sp_insert_Bill_Type(Connection& c, int refNo, const QString& type)
{
    // Drawing the reference number and inserting it sit in one transaction, so the number and its
    // row commit together.
    WriteTransaction tx(c);
    if (refNo == 0)
        refNo = int(GetNextNo(c, QStringLiteral("SELECT MAX(Bt_Refno) FROM Bill_Type")));
    c.exec(QStringLiteral("INSERT INTO Bill_Type (Bt_Refno, Bt_Type) VALUES (?, ?)"), {refNo, dbText(type)});
    tx.commit();
    return refNo;
}

void sp_update_Bill_Type(Connection& c, int refNo, const QString& type)
{
    // affected() gives the rows changed; zero means no type has that reference, so nothing was
    // rewritten.
    if (c.affected(QStringLiteral("UPDATE Bill_Type SET Bt_Type = ? WHERE Bt_Refno = ?"), {dbText(type), refNo}) == 0)
        throw DbError(QStringLiteral("Not Found: there is no bill type with the reference number %1.").arg(refNo));
}

BillDate::BillDate(Connection& c) : c_(&c) {}

void BillDate::SaveBillDate()
{
    BillDateRow r;
    r.slno = BillSlno;
    r.grcno = BillGrcno;
    r.room = BillRoom;
    r.date = BillDay;
    r.rent = BillRent;
    r.eBed = BillEBed;
    r.tax = BillTax;
    r.rest = billRest;
    r.serv = BillServ;
    r.liquor = BillLiqour;
    r.phone = BillPhone;
    r.misc = BillMesce;
    r.laundry = BillLaundry;
    r.vpo = BillVpo;
    r.trans = BillTrans;
    r.bal = BillBal;
    r.adv = BillAdv;
    r.refund = BillRefund;
    r.total = BillTotal;
    r.dlyTotal = BillDlyTotal;
    r.host = BillHost;
    sp_insert_Bill_Date(*c_, r);
    CurrentUser().UserActivity(QStringLiteral("Add Bill Date"), BillGrcno);
}

BillType::BillType(Connection& c) : c_(&c) {}

void BillType::SaveBillType(int addNew)
{
    // Only -1 adds; any other value, 0 included, edits the type BtRefno.
    if (addNew == -1) {
        // BtRefno takes the stored number, so a later edit through this object rewrites the row
        // just added.
        BtRefno = sp_insert_Bill_Type(*c_, BtRefno, BtType);
        CurrentUser().UserActivity(QStringLiteral("Add Bill Type"), BtType);
        return;
    }
    {
        // The type and its log row together; the message after the commit.
        WriteTransaction tx(*c_);
        sp_update_Bill_Type(*c_, BtRefno, BtType);
        CurrentUser().UserActivity(QStringLiteral("Edit Bill Type"), BtType);
        tx.commit();
    }
    // Outside the block, so a throw from the update skips both the commit and this message.
    seams::prompt().message(QStringLiteral("Edited Successfully"));
}

}  // namespace kovra
