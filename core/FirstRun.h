#pragma once
// First run on an empty data folder: the company list "Company", the template
// company "NEW" and one company, with the first administrator chosen by the
// person installing (no password is built in).

#include <QDate>
#include <QString>
#include <exception>


namespace kovra {

struct ConnectionSettings;
class Connection;

namespace FirstRun {

struct Input {
    QString adminName;
    QString adminPassword;
    QString companyCode;
    QString companyName;
    QString companyAddress;
    QDate finYearFrom;  // 1 April; the year ends the next 31 March
};

// The access level of the first administrator: every right.
constexpr int AdminLevel = 100;

// Setting "KovraLabs/Acc Setup/DefaultCompany", by default "QXP34-87".
QString defaultCompanyCode();
// The 1 April on or before `day`.
QDate finYearStartFor(const QDate& day);

// True while the company list database does not exist.
bool needed(const ConnectionSettings& s);
// The box of the window that holds a refused value.
enum class Field { AdminName, Password, CompanyCode, CompanyName, FinYear };
// Empty when the input is acceptable, else the message to show (and, when
// `field` is given, the box the message is about).
QString validate(const Input& in, Field* field = nullptr);
// Creates everything; throws DbError or std::invalid_argument. Nothing is left half made.
void run(const ConnectionSettings& s, const Input& in);
// What a failure of run() or needed() on `s` says: its text, and for a
// refused server login the settings to fill.
QString failureText(const ConnectionSettings& s, const std::exception& e);
// Creates one company database from the schema with its first user.
void createBooksDatabase(const ConnectionSettings& s, const QString& code, const Input& in);
// Lists the company `in.companyCode` (its database made) in the company list
// as the first run lists it, in place of a row of that code. Where there is
// no list yet it is made as the first run makes it: the template company
// "NEW" first when missing, the list last, the company the workstation's
// default.
void listCompany(const ConnectionSettings& s, const Input& in);

}  // namespace FirstRun
}  // namespace kovra
