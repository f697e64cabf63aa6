#include "PostingFixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace kovra::test {

void PostingTest::SetUp()
{
    CompanyDbTest::SetUp();
    if (IsSkipped())
        return;
    CurUserId = 7;
    PurchasePayAcCode.clear();
    // The ledger table, for as long as the chart of accounts is not in the schema yet.
    Cn().execScript(QStringLiteral("CREATE TABLE IF NOT EXISTS Ac_Mst (Ac_Code VARCHAR(8) NOT NULL PRIMARY KEY, "
                                   "Ac_Name VARCHAR(100), Ac_lisName VARCHAR(100), Ac_Class INTEGER, ac_crdr VARCHAR(1), "
                                   "Ac_FS VARCHAR(1));\n"));
    const char* const ledgers[][2] = {
        {"13700001", "CASH IN HAND"}, {"31100001", "SALES A/C"}, {"51100001", "PURCHASE  A/C"},
        {"47000001", "WAGES AND COOLIE  A/C"}, {Bank, "STATE BANK"}, {Party, "RAVI TRADERS"},
        {Supplier, "MEENA AGENCIES"}, {Salesman, "ARUN"},
    };
    for (const auto& l : ledgers) {
        const QString code = QString::fromLatin1(l[0]), name = QString::fromLatin1(l[1]);
        if (!Cn().scalar(QStringLiteral("SELECT 1 FROM Ac_Mst WHERE Ac_Code = ?"), {code}).isValid())
            Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                     "VALUES (?, ?, ?, 0, 'D', 'F')"),
                      {code, name, name});
    }
}

void PostingTest::TearDown()
{
    CurUserId = 0;
    PurchasePayAcCode.clear();
    CompanyDbTest::TearDown();
}

std::vector<StoredRow> PostingTest::postings(const QString& where, const QVariantList& binds)
{
    std::vector<StoredRow> out;
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT m.*, s.Trs_RefNo, s.Trs_Narr1, s.Trs_Narr2, s.Trs_Narr3, s.Trs_Narr4, "
                                           "s.Trs_ChqNo FROM Trn_Mst m LEFT JOIN Trn_Sub s ON s.Trs_RefNo = m.Trn_RefNo "
                                           "WHERE ") + where + QStringLiteral(" ORDER BY m.Trn_RefNo"),
                            binds);
    while (q.next()) {
        StoredRow row;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            const QString name = rec.fieldName(i).toLower();
            const QVariant v = q.value(i);
            if (v.isNull())
                row[name] = QStringLiteral("<null>");
            else if (name == u"trn_amt" || name == u"trn_qty")
                row[name] = Decimal::fromDb(v).toString();
            else if (name == u"trn_date")
                row[name] = toDate(v).toString(QStringLiteral("dd/MM/yyyy"));
            else
                row[name] = v.toString();
        }
        out.push_back(row);
    }
    return out;
}

int PostingTest::count(const QString& table)
{
    return Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

int PostingTest::orphans()
{
    return Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Sub WHERE Trs_RefNo NOT IN (SELECT Trn_RefNo FROM Trn_Mst)"))
               .toInt()
           + Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_RefNo NOT IN (SELECT Trs_RefNo FROM Trn_Sub)"))
                 .toInt();
}

}  // namespace kovra::test
