#include "Contacts.h"

#include "DataAccess.h"
#include "Database.h"

namespace kovra {

QDate NoContactDate()
{
    return QDate(1901, 1, 1);
}

void Sp_Insert_Contacts(Connection& c, const Contact& k)
{
    const auto dateOrNone = [](const QDate& d) { return d.isValid() ? d : NoContactDate(); };
    c.exec(QStringLiteral("INSERT INTO Contacts (Id, Section, Name, Add1, Add2, City, District, State, Pin, PhoneRes, "
                          "PhoneOff, Mobile, Fax, Email, Web, CommonId, Dob, DobOfWedd, PassExpDt, VisaExpDt, AddrFull) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
           {k.Id, k.Section, k.Name, k.Add1, k.Add2, k.City, k.District, k.State, k.Pin, k.PhoneRes, k.PhoneOff,
            k.Mobile, k.Fax, k.Email, k.Web, k.CommonId, dateOrNone(k.Dob), dateOrNone(k.DobOfWedd),
            dateOrNone(k.PassExpDt), dateOrNone(k.VisaExpDt)});
}

QString AddressBlock(const QString& name, const QString& add1, const QString& add2, const QString& city,
                     const QString& district, const QString& pin)
{
    QString block;
    int blank = 0;
    for (const QString& line : {name, add1, add2, city, district}) {
        if (line.trimmed().isEmpty())
            ++blank;
        else
            block += line + u'\r';
    }
    block += QString(blank + 1, u'\r');
    if (!pin.trimmed().isEmpty())
        block += QStringLiteral("Pin : ") + pin;
    return block;
}

void UpdateContacts(Connection& c, qint64 id)
{
    RecordSet r;
    if (!r.open(c, QStringLiteral("SELECT Name, Add1, Add2, City, District, Pin FROM Contacts WHERE Id = ?"), {id}))
        return;
    // The lines go in as stored; only the blank test trims them.
    const auto stored = [&r](const char* column) { return r.value(QLatin1String(column)).toString(); };
    const QString block = AddressBlock(stored("Name"), stored("Add1"), stored("Add2"), stored("City"),
                                       stored("District"), stored("Pin"));
    c.exec(QStringLiteral("UPDATE Contacts SET AddrFull = ? WHERE Id = ?"), {block, id});
}

}  // namespace kovra
