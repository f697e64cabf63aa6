#pragma once
// A count of the cash on a date at a site ("Dnm_Trn"): the number of notes of
// each denomination from 1000 down to 1 rupee, the value of the coins and the
// total. A date and site keep one count: a new count replaces the earlier one.

#include "Database.h"
#include "Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace kovra {

class Deno {
public:
    // The AddNew values of SaveDnm.
    static constexpr int Add = -1;
    static constexpr int Modify = 0;

    QDate DtDate;
    QString DtFs;
    Decimal DtTotal;
    Decimal DtCoins;
    int Dt1 = 0;
    QVariant Dt2;  // any number; stored exactly
    int Dt5 = 0, Dt10 = 0, Dt20 = 0, Dt50 = 0, Dt100 = 0, Dt500 = 0, Dt1000 = 0;
    int DtSite = 0;
    int DtRefno = 0;  // 0 on Add: the next key is drawn

    // Add: the earlier count of the date and site is deleted and this one
    // inserted, in one transaction (DtRefno then holds the new key). Modify:
    // the row numbered DtRefno is rewritten. Logs "Add Denomination" or "Edit
    // Denomination" with the site. A site not on file (deleted on another
    // workstation since it was picked) refuses the count in words, nothing
    // written. Errors pass to the caller as DbError. Always false.
    bool SaveDnm(int addNew, Connection& c = Cn());
};

// The company database's procedures of "Dnm_Trn", each taking the count's
// fifteen values. Insert: a key of 0 draws the largest key plus 1 (inside the
// caller's transaction when one is open); returns the key written.
int Sp_Insert_Dnm_Trn(Connection& c, const Deno& d);
// Rewrites every column of the row whose key is d.DtRefno.
void Sp_Update_Dnm_Trn(Connection& c, const Deno& d);

}  // namespace kovra
