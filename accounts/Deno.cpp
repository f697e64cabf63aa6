/*
 * Writes a cash denomination count to "Dnm_Trn", as a new row or a rewrite. The counted site is
 * held until the commit, and the user's action is logged afterwards.
 */
#include "Deno.h"

#include "DataAccess.h"
#include "HeldReferences.h"
#include "User.h"

namespace kovra {

namespace {

// Fourteen columns; with Dt_Refno first, the insert takes fifteen values.
const char* const kColumns = "Dt_Date, Dt_Site, Dt_1000, Dt_500, Dt_100, Dt_50, Dt_20, Dt_10, Dt_5, Dt_2, Dt_1, "
                             "Dt_Coins, Dt_Total, Dt_Fs";

// The values after the key, in the table's column order.
QVariantList values(const Deno& d)
{
    // An invalid date is written as NULL.
    return {d.DtDate.isValid() ? QVariant(d.DtDate) : QVariant(),
            d.DtSite, d.Dt1000, d.Dt500, d.Dt100, d.Dt50, d.Dt20, d.Dt10, d.Dt5,
            QVariant::fromValue(ValD(d.Dt2)), d.Dt1, QVariant::fromValue(d.DtCoins),
            QVariant::fromValue(d.DtTotal), d.DtFs};
}

}  // namespace

int Sp_Insert_Dnm_Trn(Connection& c, const Deno& d)
{
    WriteTransaction tx(c);
    // A non-zero DtRefno is kept as the key; otherwise the next key is drawn inside this
    // transaction.
    const int key = d.DtRefno != 0 ? d.DtRefno : int(GetNextNo(c, QStringLiteral("SELECT MAX(Dt_Refno) FROM Dnm_Trn")));
    c.exec(QStringLiteral("INSERT INTO Dnm_Trn (Dt_Refno, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
               .arg(QLatin1String(kColumns)),
           QVariantList{key} + values(d));
    tx.commit();
    return key;
}

void Sp_Update_Dnm_Trn(Connection& c, const Deno& d)
{
    QString set = QLatin1String(kColumns);
    // Each comma gains " = ?", and the statement's own " = ?" closes the last column: "Dt_Date =
    // ?, Dt_Site = ?, ..., Dt_Fs = ?".
    set.replace(QStringLiteral(","), QStringLiteral(" = ?,"));
    c.exec(QStringLiteral("UPDATE Dnm_Trn SET %1 = ? WHERE Dt_Refno = ?").arg(set), values(d) << d.DtRefno);
}

bool Deno::SaveDnm(int addNew, Connection& c)
{
    QString action;
    {
        WriteTransaction tx(c);
        if (addNew == Add) {
            // Deleting the earlier count of the date and site first keeps one count per date and
            // site.
            c.exec(QStringLiteral("DELETE FROM Dnm_Trn WHERE Dt_Date = ? AND Dt_Site = ?"),
                   {DtDate.isValid() ? QVariant(DtDate) : QVariant(), DtSite});
            DtRefno = Sp_Insert_Dnm_Trn(c, *this);
            action = QStringLiteral("Add Denomination");
        } else {
            Sp_Update_Dnm_Trn(c, *this);
            action = QStringLiteral("Edit Denomination");
        }
        // The site counted at is there, held against its Delete until the commit.
        holdReferences(c, {{Referenced::Site, DtSite}});
        tx.commit();
    }
    // The site as number-to-text writes it: a blank where a minus would stand.
    const QString site = DtSite < 0 ? QString::number(DtSite) : u' ' + QString::number(DtSite);
    // Logged after the transaction block, so an error thrown inside it logs nothing.
    CurrentUser().UserActivity(action, site);
    return false;
}

}  // namespace kovra
