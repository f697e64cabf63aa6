#pragma once
// The address book "Contacts": one row per person or firm, filed under a
// section, with a printable address block AddrFull built from the five
// address lines and the pin. Other records keep copies here too (a supplier
// under the section "SUPPLIER", tied to it by CommonId).

#include <QDate>
#include <QString>

namespace kovra {

class Connection;

// One address-book row as its insert takes it. A date left null is stored as
// 01/01/1901, the book's "no date".
struct Contact {
    qint64 Id = 0;
    QString Section, Name, Add1, Add2, City, District, State, Pin, PhoneRes, PhoneOff, Mobile, Fax, Email, Web,
        CommonId;
    QDate Dob, DobOfWedd, PassExpDt, VisaExpDt;
};

// The date that stands for "none" in the address book.
QDate NoContactDate();

// Adds the row under contact.Id; AddrFull stays empty until UpdateContacts.
// Throws DbError (a taken Id among them).
void Sp_Insert_Contacts(Connection& c, const Contact& contact);

// The address block: each non-blank line of Name, Add1, Add2, City, District
// followed by a carriage return, then one carriage return more than the
// number of blank lines, then "Pin : " and the pin when there is one.
QString AddressBlock(const QString& name, const QString& add1, const QString& add2, const QString& city,
                     const QString& district, const QString& pin);

// Rebuilds AddrFull of row `id` from its stored lines; nothing when the row
// is missing. Throws DbError.
void UpdateContacts(Connection& c, qint64 id);

}  // namespace kovra
