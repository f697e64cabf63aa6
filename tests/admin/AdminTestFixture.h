#pragma once
// Companies to create, split and merge: the server of AdminDbTest with the
// company list open as CnCompany(), and small books built row by row.

#include "AdminFixture.h"
#include "DataAccess.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace kovra::test {

class CompanyAdminTest : public AdminDbTest {
protected:
    void SetUp() override
    {
        AdminDbTest::SetUp();
        if (IsSkipped())
            return;
        CnCompany().open(settings, QStringLiteral("Company"));
    }

    // A company with the whole schema and the year 1 April 2025 to 31 March 2026.
    void makeCompany(const QString& code)
    {
        makeDatabase(code, schema::Kind::CompanyBooks);
        Connection c(QStringLiteral("make"));
        c.open(settings, code);
        c.exec(QStringLiteral("UPDATE Acc_Setup SET As_FinYear = ?, As_FinYearTo = ? WHERE As_Index = 1"),
               {QDate(2025, 4, 1), QDate(2026, 3, 31)});
    }

    // One posting; a null narration writes no "Trn_Sub" row.
    static void post(Connection& c, int refNo, const QDate& date, const QString& dr, const QString& cr, qint64 amount,
                     const QVariant& narration = QStringLiteral("NARRATION"))
    {
        test::companyLeftBroken("postings written as bare rows, to be carried through the copy, split or merge");
        c.exec(QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_TrnType, Trn_BrCd) "
                              "VALUES (?, ?, ?, ?, ?, 'RCPM', '1')"),
               {refNo, date, dr, cr, QVariant::fromValue<qlonglong>(amount)});
        if (!narration.isNull())
            c.exec(QStringLiteral("INSERT INTO Trn_Sub (Trs_RefNo, Trs_Narr1, Trs_ChqNo) VALUES (?, ?, ?)"),
                   {refNo, narration, QStringLiteral("CHQ%1").arg(refNo)});
    }

    static void ledger(Connection& c, const QString& code, const QString& name)
    {
        c.exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES (?, ?)"), {code, name});
    }

    // The rows of a query, fields joined by "|" (null reads as "").
    static QStringList rows(Connection& c, const QString& sql, const QVariantList& binds = {})
    {
        QStringList out;
        QSqlQuery q = c.exec(sql, binds);
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << (q.value(i).isNull() ? QString() : q.value(i).toString().trimmed());
            out << fields.join(u'|');
        }
        return out;
    }

    // The settings' year start, year end and audit lock as dd/MM/yyyy.
    QString yearOf(const QString& code)
    {
        Connection c(QStringLiteral("year"));
        c.open(settings, code);
        QSqlQuery q = c.exec(QStringLiteral("SELECT As_FinYear, As_FinYearTo, As_AudLockDate FROM Acc_Setup WHERE As_Index = 1"));
        if (!q.next())
            return {};
        QStringList out;
        for (int i = 0; i < 3; ++i)
            out << toDate(q.value(i)).toString(QStringLiteral("dd/MM/yyyy"));
        return out.join(u'-');
    }

    QStringList databases() { return server::listDatabases(settings); }
    QStringList listRows()
    {
        return rows(CnCompany(), QStringLiteral("SELECT Cm_Code, Cm_Name, Cm_Address, Cm_Template, Cm_Display FROM Company_Mst "
                                                "ORDER BY Cm_Code"));
    }
    ScriptedPrompt& prompt() { return home->prompt(); }
};

}  // namespace kovra::test
