/*
 * Reads and writes the Contacts table through Connection and RecordSet, and keeps AddrFull derived
 * from the address lines. The insert and the update store any invalid date as NoContactDate.
 * SaveContact runs the Id draw, the insert or update, and the AddrFull rebuild by UpdateContacts
 * in one WriteTransaction; UpdateContacts re-reads the stored lines and writes AddressBlock's
 * result. ContactListQuery builds the case-insensitive prefix search the lists use.
 */
#include "Contacts.h"

#include "DataAccess.h"
#include "Database.h"

#include <QStringList>

namespace kovra {

QDate NoContactDate()
{
    return QDate(1901, 1, 1);
}

namespace {

// A null or invalid QDate becomes 01/01/1901, so these writes never bind a null date.
QDate dateOrNone(const QDate& d)
{
    return d.isValid() ? d : NoContactDate();
}

const QString kNextId = QStringLiteral("SELECT MAX(Id) FROM Contacts");

}  // namespace

void Sp_Insert_Contacts(Connection& c, const Contact& k)
{
    // AddrFull is written as an empty literal rather than bound; the twenty placeholders match the
    // twenty values in order.
    c.exec(QStringLiteral("INSERT INTO Contacts (Id, Section, Name, Add1, Add2, City, District, State, Pin, PhoneRes, "
                          "PhoneOff, Mobile, Fax, Email, Web, CommonId, Dob, DobOfWedd, PassExpDt, VisaExpDt, AddrFull) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
           {k.Id, k.Section, k.Name, k.Add1, k.Add2, k.City, k.District, k.State, k.Pin, k.PhoneRes, k.PhoneOff,
            k.Mobile, k.Fax, k.Email, k.Web, k.CommonId, dateOrNone(k.Dob), dateOrNone(k.DobOfWedd),
            dateOrNone(k.PassExpDt), dateOrNone(k.VisaExpDt)});
}

qint64 Sp_Update_Contacts(Connection& c, const Contact& k)
{
    // AddrFull is left as it was, so the caller must rebuild it. The affected-row count lets
    // SaveContact tell that a row has vanished when the count is 0.
    return c.affected(QStringLiteral("UPDATE Contacts SET Section = ?, Name = ?, Add1 = ?, Add2 = ?, City = ?, "
                                     "District = ?, State = ?, Pin = ?, PhoneRes = ?, PhoneOff = ?, Mobile = ?, "
                                     "Fax = ?, Email = ?, Web = ?, CommonId = ?, Dob = ?, DobOfWedd = ?, "
                                     "PassExpDt = ?, VisaExpDt = ? WHERE Id = ?"),
                      {k.Section, k.Name, k.Add1, k.Add2, k.City, k.District, k.State, k.Pin, k.PhoneRes,
                       k.PhoneOff, k.Mobile, k.Fax, k.Email, k.Web, k.CommonId, dateOrNone(k.Dob),
                       dateOrNone(k.DobOfWedd), dateOrNone(k.PassExpDt), dateOrNone(k.VisaExpDt), k.Id});
}

QString AddressBlock(const QString& name, const QString& add1, const QString& add2, const QString& city,
                     const QString& district, const QString& pin)
{
    QString block;
    int blank = 0;
    // Non-blank lines move up and the blanks become extra returns before the pin, so the block
    // always holds six carriage returns when the lines hold none of their own. For example, "A",
    // "", "B", "", "C" with pin "1" gives "A\rB\rC\r", then three more returns, then "Pin : 1".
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
    // A failed open returns without writing anything.
    if (!r.open(c, QStringLiteral("SELECT Name, Add1, Add2, City, District, Pin FROM Contacts WHERE Id = ?"), {id}))
        return;
    // The lines go in as stored; only the blank test trims them.
    const auto stored = [&r](const char* column) { return r.value(QLatin1String(column)).toString(); };
    const QString block = AddressBlock(stored("Name"), stored("Add1"), stored("Add2"), stored("City"),
                                       stored("District"), stored("Pin"));
    c.exec(QStringLiteral("UPDATE Contacts SET AddrFull = ? WHERE Id = ?"), {block, id});
}

bool SaveContact(Connection& c, Contact& k, bool addNew)
{
    WriteTransaction t(c);
    if (addNew) {
        // The Id is drawn inside the transaction and written back into `k`, so the caller sees the
        // saved Id.
        k.Id = NextContactId(c);
        Sp_Insert_Contacts(c, k);
    } else if (Sp_Update_Contacts(c, k) == 0) {
        // This returns before commit, so nothing is committed for a vanished row.
        return false;
    }
    UpdateContacts(c, k.Id);
    t.commit();
    return true;
}

qint64 NextContactId(Connection& c)
{
    return GetNextNo(c, kNextId);
}

bool GetContact(Connection& c, qint64 id, Contact& k)
{
    RecordSet r;
    if (!r.open(c, QStringLiteral("SELECT * FROM Contacts WHERE Id = ?"), {id}))
        return false;
    k.Id = r.number(QStringLiteral("Id"));
    const auto text = [&r](const char* column) { return r.text(QLatin1String(column)); };
    k.Section = text("Section");
    k.Name = text("Name");
    k.Add1 = text("Add1");
    k.Add2 = text("Add2");
    k.City = text("City");
    k.District = text("District");
    k.State = text("State");
    k.Pin = text("Pin");
    k.PhoneRes = text("PhoneRes");
    k.PhoneOff = text("PhoneOff");
    k.Mobile = text("Mobile");
    k.Fax = text("Fax");
    k.Email = text("Email");
    k.Web = text("Web");
    k.CommonId = text("CommonId");
    k.Dob = r.date(QStringLiteral("Dob"));
    k.DobOfWedd = r.date(QStringLiteral("DobOfWedd"));
    k.PassExpDt = r.date(QStringLiteral("PassExpDt"));
    k.VisaExpDt = r.date(QStringLiteral("VisaExpDt"));
    return true;
}

QStringList ContactSections(Connection& c)
{
    QStringList out;
    // The database sorts and removes duplicates; the blank test trims the value, but the value
    // kept is untrimmed.
    QSqlQuery q = c.exec(QStringLiteral("SELECT DISTINCT Section FROM Contacts ORDER BY Section"));
    while (q.next()) {
        const QString s = q.value(0).toString();
        if (!s.trimmed().isEmpty())
            out << s;
    }
    return out;
}

ContactQuery ContactListQuery(Connection& c, const ContactFilter& f, bool wrapperSections)
{
    // "Id <> -1" gives every following AND a WHERE clause to join and also leaves out a row with
    // Id -1.
    ContactQuery q{QStringLiteral("SELECT * FROM Contacts WHERE Id <> -1"), {}};
    const Dialect d = c.dialect();
    // A blank box adds nothing. Otherwise the dialect's case-insensitive LIKE is added and the
    // trimmed text is bound with its LIKE characters escaped and "%" appended, making a prefix
    // match: City "del" binds "del%".
    const auto narrow = [&](const char* column, const QString& typed) {
        if (typed.trimmed().isEmpty())
            return;
        q.sql += QStringLiteral(" AND ") + d.likeNoCase(QLatin1String(column));
        q.binds << Dialect::escapeLike(typed.trimmed()) + u'%';
    };
    // With wrapperSections, any non-blank section text is swapped for "WRAPPER"; a blank one
    // leaves Section unconstrained either way.
    narrow("Section", wrapperSections && !f.Section.trimmed().isEmpty() ? QStringLiteral("WRAPPER") : f.Section);
    narrow("Name", f.Name);
    narrow("Add1", f.Add1);
    narrow("Add2", f.Add2);
    narrow("City", f.City);
    narrow("District", f.District);
    narrow("Pin", f.Pin);
    narrow("PhoneRes", f.PhoneRes);
    narrow("PhoneOff", f.PhoneOff);
    q.sql += QStringLiteral(" ORDER BY Id");
    return q;
}

}  // namespace kovra
