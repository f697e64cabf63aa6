#pragma once
// Two small records of a room bill: one day of the bill with its charges
// and totals ("Bill_Date"), and a named bill type ("Bill_Type"). Nothing in
// the program opens them yet.

#include "Database.h"
#include "Decimal.h"

#include <QDate>
#include <QString>

namespace kovra {

class BillDate {
public:
    explicit BillDate(Connection& c = Cn());

    int BillSlno = 0;
    QString BillHost;
    Decimal BillTotal, BillRefund, BillAdv, BillBal, BillDlyTotal, BillTrans, BillVpo, BillLaundry, BillMesce,
        BillPhone, BillLiqour, BillServ, billRest, BillTax, BillEBed, BillRent;
    QDate BillDay;  // the day (a member cannot share the class's name)
    QString BillRoom;
    int BillGrcno = 0;

    // Adds the day as one "Bill_Date" row, then logs "Add Bill Date" (which
    // the activity log does not keep).
    void SaveBillDate();

private:
    Connection* c_;
};

class BillType {
public:
    explicit BillType(Connection& c = Cn());

    QString BtType;
    int BtRefno = 0;

    // addNew -1: adds the type (BtRefno 0 draws the next reference number,
    // left in BtRefno) and logs "Add Bill Type". Any other value rewrites the
    // type BtRefno, logs "Edit Bill Type" and says "Edited Successfully".
    void SaveBillType(int addNew);

private:
    Connection* c_;
};

// The room-bill procedures, identical on both back ends.
struct BillDateRow {
    int slno = 0, grcno = 0;
    QString room;
    QDate date;
    Decimal rent, eBed, tax, rest, serv, liquor, phone, misc, laundry, vpo, trans, bal, adv, refund, total,
        dlyTotal;
    QString host;
};
void sp_insert_Bill_Date(Connection& c, const BillDateRow& row);
// refNo 0 draws the next reference number. Returns the number stored.
int sp_insert_Bill_Type(Connection& c, int refNo, const QString& type);
// DbError when there is no type refNo.
void sp_update_Bill_Type(Connection& c, int refNo, const QString& type);

}  // namespace kovra
