#pragma once
// The address book "Contacts": one row per person or firm, filed under a
// section, with a printable address block AddrFull built from the five
// address lines and the pin. Other records keep copies here too (a supplier
// under the section "SUPPLIER", tied to it by CommonId).

#include <QDate>
#include <QString>
#include <QVariantList>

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

// Rewrites every column but Id and AddrFull of the row contact.Id; the number
// of rows rewritten (0 when the row is gone). Throws DbError.
qint64 Sp_Update_Contacts(Connection& c, const Contact& contact);

// The address block: each non-blank line of Name, Add1, Add2, City, District
// followed by a carriage return, then one carriage return more than the
// number of blank lines, then "Pin : " and the pin when there is one.
QString AddressBlock(const QString& name, const QString& add1, const QString& add2, const QString& city,
                     const QString& district, const QString& pin);

// Rebuilds AddrFull of row `id` from its stored lines; nothing when the row
// is missing. Throws DbError.
void UpdateContacts(Connection& c, qint64 id);

// What the address book's Save stores from its own screen: every row it
// writes carries this CommonId.
inline constexpr const char* BookCommonId = "D0001";

// Saves a contact from the address book with its AddrFull in one transaction.
// Adding draws the new Id (largest + 1) inside it and writes it back into
// `contact`; modifying rewrites the row contact.Id. False when a modified row
// is no longer there (nothing written). Throws DbError.
bool SaveContact(Connection& c, Contact& contact, bool addNew);

// The Id a new contact would get now (a preview; the save draws its own).
qint64 NextContactId(Connection& c);

// The contact `id`; false when there is none.
bool GetContact(Connection& c, qint64 id, Contact& out);

// The distinct sections, sorted, blanks left out.
QStringList ContactSections(Connection& c);

// The search boxes of the list reports and wrappers: each non-blank text
// limits its column to values beginning with it, without regard to case.
struct ContactFilter {
    QString Section, Name, Add1, Add2, City, District, Pin, PhoneRes, PhoneOff;
};

// The SELECT and bound values of the contacts the filter leaves, in Id
// order. With `wrapperSections` any section text limits the rows to the
// sections beginning with "WRAPPER" instead of to the typed text.
struct ContactQuery {
    QString sql;
    QVariantList binds;
};
ContactQuery ContactListQuery(Connection& c, const ContactFilter& filter, bool wrapperSections = false);

}  // namespace kovra
