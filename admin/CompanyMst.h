#pragma once
// One row of the company list "Company_Mst" (database "Company", reached
// through CnCompany()) and the routines that make and remove whole company
// databases: a company created from a template, a backup loaded as a new
// company, a company's transactions trimmed by date, a company dropped.
//
// Refusals and failures are reported through the prompt seam with the
// system's messages and stop the routine; a routine returns true only when
// everything it does is done.

#include <QDate>
#include <QString>
#include <functional>

namespace kovra {

class CompanyMst {
public:
    QDate CmFinDateTo;
    QDate CmFindateFrom;
    QString CmDisplay = QStringLiteral("Y");
    QString CmAddress;
    QString CmCode;
    QString CmName;
    QString CmTemplate;

    // Loads the row of CmCode; false (properties unchanged) when there is none. Throws DbError.
    bool GetCompany_Mst();

    // Restores backup `bkpName` as the new database `newDbName`, which must
    // not exist. Unless `retainTrans`, the copy is emptied and takes this
    // object's financial year (audit lock on its start) and, for the template
    // "NEW", its name and address as letterhead. A failure leaves no new
    // database. `given` hears what the backup lacked of a new company and the
    // new one was given (LoadNewCompaniesTogether).
    bool CreateCompanyDB(const QString& bkpName, const QString& newDbName, bool retainTrans, QString* given = nullptr);

    // Trims database `newDbName` in one transaction: with a valid `maxDate`
    // the documents dated after it go; otherwise, with a valid `minDate`,
    // those dated before it go and this object's year (and for "NEW" its
    // letterhead) is written. Throws DbError.
    void RemoveTrans(const QString& newDbName, const QDate& minDate, const QDate& maxDate);

    // addNew: creates the company's database from CmTemplate, then its list
    // row (a row the list sync added meanwhile is updated). Otherwise writes
    // the row of CmCode. `progress` hears 10 before the copy, 70 before the
    // load and 100 at the end; `given` what the template lacked of a new
    // company (CreateCompanyDatabase). A year yearRefusal refuses is refused
    // first, in its words, on both.
    bool SaveCompany_Mst(bool addNew, const std::function<void(int)>& progress = {}, QString* given = nullptr);
};

// Drops company `code`, refusing the company that is open here and one
// another connection uses; "Delete Company" is logged with the code and the
// name, and the company list is brought in line. True when dropped.
bool DeleteCompany(const QString& code, const QString& name);

}  // namespace kovra
