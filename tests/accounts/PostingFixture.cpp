#include "PostingFixture.h"
#include "KeptOnFile.h"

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
    // Besides the fixed ledgers every company has: a bank, two parties, a salesman.
    const char* const ledgers[][2] = {
        {Bank, "STATE BANK"}, {Party, "RAVI TRADERS"}, {Supplier, "MEENA AGENCIES"}, {Salesman, "ARUN"},
    };
    for (const auto& l : ledgers) {
        const QString name = QString::fromLatin1(l[1]);
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                 "VALUES (?, ?, ?, 0, 'D', 'F')"),
                  {QString::fromLatin1(l[0]), name, name});
    }
    // The site the vouchers, journals and entries post on.
    keepSite();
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
