/*
 * Sets up an empty server on first run. validate checks the typed input, and run refuses a company
 * code already taken; it then builds the template books database "NEW" when missing, then the
 * company's own books, then last the company list "Company" that lists the company. Each database
 * made here is built inside a try block that drops it again when any step throws. needed() reads
 * the list's absence, so a run that stops before the list exists is offered again at the next
 * start.
 */
#include "FirstRun.h"
#include "Database.h"
#include "PasswordHash.h"
#include "RegSettings.h"
#include "Schema.h"
#include "Startup.h"

#include <stdexcept>

namespace kovra::FirstRun {

QString defaultCompanyCode()
{
    return RegSettings::value(RegSettings::AccSetupKey + QStringLiteral("DefaultCompany"), QStringLiteral("QXP34-87"))
        .toString();
}

// A day from April on gives 1 April of its own year; a day in January to March gives 1 April of
// the year before.
QDate finYearStartFor(const QDate& day)
{
    int year = day.month() >= 4 ? day.year() : day.year() - 1;
    return QDate(year, 4, 1);
}

bool needed(const ConnectionSettings& s)
{
    return !server::databaseExists(s, QStringLiteral("Company"));
}

// Only a DbError that reports a refused login gets the login settings text added; any other
// exception gives its what() text, read as local 8-bit.
QString failureText(const ConnectionSettings& s, const std::exception& e)
{
    const auto* db = dynamic_cast<const DbError*>(&e);
    if (!db)
        return QString::fromLocal8Bit(e.what());
    return db->loginFailed() ? db->text() + loginSettingsText(s.user) : db->text();
}

// Checks run in a fixed order and the first failure wins. The password is counted as typed,
// untrimmed. The codes Company, NEW and master are refused in any case.
QString validate(const Input& in, Field* field)
{
    const auto refuse = [field](Field f, const QString& text) {
        if (field)
            *field = f;
        return text;
    };
    if (in.adminName.trimmed().isEmpty())
        return refuse(Field::AdminName, QStringLiteral("Enter the administrator's user name"));
    if (in.adminPassword.size() < 6)
        return refuse(Field::Password, QStringLiteral("The password needs at least 6 characters"));
    const QString code = in.companyCode.trimmed();
    if (!ConnectionSettings::isValidName(code) || code.compare(QLatin1String("Company"), Qt::CaseInsensitive) == 0
        || code.compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0 || code.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0)
        return refuse(Field::CompanyCode, QStringLiteral("A company code has letters, digits, \"-\" and \"_\" only"));
    if (in.companyName.trimmed().isEmpty())
        return refuse(Field::CompanyName, QStringLiteral("Enter the company's name"));
    if (!in.finYearFrom.isValid())
        return refuse(Field::FinYear, QStringLiteral("Enter the start of the financial year"));
    // An empty text means the input may be used.
    return {};
}

// The database is created before the try, so any later throw drops it and rethrows. The
// administrator is user 1 with a hashed password, and the year ends a day short of one year on, so
// 1 April gives 31 March next year.
void createBooksDatabase(const ConnectionSettings& s, const QString& code, const Input& in)
{
    server::createDatabase(s, code);
    try {
        Connection c(QStringLiteral("firstrun"));
        c.open(s, code);
        schema::apply(c, schema::Kind::CompanyBooks);
        WriteTransaction tx(c);
        c.exec(QStringLiteral("INSERT INTO Users (U_Id, U_Name, U_Pwd, U_Level) VALUES (?, ?, ?, ?)"),
               {1, in.adminName.trimmed(), hashPassword(in.adminPassword), AdminLevel});
        // The financial year, with the audit lock on its first day, as a created company gets it.
        c.exec(QStringLiteral("UPDATE Acc_Setup SET As_FinYear = ?, As_FinYearTo = ?, As_AudLockDate = ? WHERE As_Index = 1"),
               {in.finYearFrom, in.finYearFrom.addYears(1).addDays(-1), in.finYearFrom});
        // The site every cash and bank voucher, journal, global and compound
        // entry posts on, which a save finds on file or refuses; a company
        // made from the template "NEW" keeps it.
        c.exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (1, 'HEAD OFFICE', '')"));
        // The template keeps its schema's address row; only a real company gets its name
        // (upper-cased) and address.
        if (code.compare(QLatin1String("NEW"), Qt::CaseInsensitive) != 0)
            c.exec(QStringLiteral("UPDATE Address_Mst SET Add_Name = ?, Add_Add1 = ? WHERE Add_Branch = 1"),
                   {in.companyName.trimmed().toUpper(), in.companyAddress.trimmed()});
        tx.commit();
    } catch (...) {
        server::dropDatabase(s, code);
        throw;
    }
}

// The code is stored trimmed and upper-cased. On an existing list, the schema is upgraded first,
// and the delete and insert share one transaction, so a row of the same code is replaced rather
// than doubled.
void listCompany(const ConnectionSettings& s, const Input& in)
{
    const QString code = in.companyCode.trimmed().toUpper();
    const QVariantList row{code, in.companyName.trimmed().toUpper(), in.companyAddress.trimmed(), QStringLiteral("NEW"),
                           in.finYearFrom, in.finYearFrom.addYears(1).addDays(-1)};
    const QString insert = QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Address, Cm_Template, Cm_Display, "
                                          "Cm_FinYear, Cm_FinYearTo) VALUES (?, ?, ?, ?, 'Y', ?, ?)");
    if (server::databaseExists(s, QStringLiteral("Company"))) {
        Connection c(QStringLiteral("firstrun"));
        c.open(s, QStringLiteral("Company"));
        schema::upgradeIfNeeded(c, schema::Kind::CompanyList);
        WriteTransaction tx(c);
        c.exec(QStringLiteral("DELETE FROM Company_Mst WHERE Cm_Code = ?"), {code});
        c.exec(insert, row);
        tx.commit();
        return;
    }
    // The company list goes last: while it is missing the next start offers the first run again.
    if (!server::databaseExists(s, QStringLiteral("NEW")))
        createBooksDatabase(s, QStringLiteral("NEW"), in);
    try {
        server::createDatabase(s, QStringLiteral("Company"));
        Connection c(QStringLiteral("firstrun"));
        c.open(s, QStringLiteral("Company"));
        schema::apply(c, schema::Kind::CompanyList);
        WriteTransaction tx(c);
        c.exec(insert, row);
        tx.commit();
    } catch (...) {
        server::dropDatabase(s, QStringLiteral("Company"));
        throw;
    }
    // Reached only when the list was made just now, so only the workstation that makes the list
    // gets the company as its default.
    RegSettings::setValue(RegSettings::AccSetupKey + QStringLiteral("DefaultCompany"), code);
}

void run(const ConnectionSettings& s, const Input& in)
{
    const QString problem = validate(in);
    if (!problem.isEmpty())
        throw std::invalid_argument(problem.toStdString());
    const QString code = in.companyCode.trimmed().toUpper();
    // The taken code is refused before anything is created.
    if (server::nameTaken(s, code))
        throw std::invalid_argument("A Database With the Same Company Code Exists");
    if (!server::databaseExists(s, QStringLiteral("NEW")))
        createBooksDatabase(s, QStringLiteral("NEW"), in);
    createBooksDatabase(s, code, in);
    listCompany(s, in);
}

}  // namespace kovra::FirstRun
