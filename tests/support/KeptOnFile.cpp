/*
 * Puts the records a test's documents point at on the company's books, each only when no row
 * already holds its key. onFile asks for a single row by key, and each keep function inserts a
 * minimal row only when that lookup finds none. Employees are the exception: they are looked up by
 * name and saved through Employee's own save, which makes their ledger. saveCashVoucher is the one
 * writer that takes an explicit connection, and it reports a refusal as text instead of throwing.
 */
#include "KeptOnFile.h"

#include "AccTran.h"
#include "Database.h"
#include "Employee.h"
#include "VoucherRecord.h"

#include <gtest/gtest.h>

namespace kovra::test {

namespace {

// True only when the lookup returns a value, so any row under that key counts as on file, whatever
// its other columns hold.
bool onFile(const char* table, const char* key, const QVariant& code)
{
    return Cn()
        .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(key)), {code})
        .isValid();
}

}  // namespace

void keepSite(int code, const QString& name)
{
    if (!onFile("Site_Mst", "St_Refno", code))
        Cn().exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (?, ?, '')"), {code, name});
}

void keepLedger(const QString& code, const QString& name, const QString& crDr)
{
    if (!onFile("Ac_Mst", "Ac_Code", code))
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                 "VALUES (?, ?, ?, 0, ?, 'F')"),
                  {code, name, name, crDr});
}

void keepItemCategory(int code, const QString& name)
{
    if (!onFile("Cat_Mst", "Cat_Code", code))
        Cn().exec(QStringLiteral("INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (?, ?)"), {code, name});
}

void keepItem(int code, const QString& name, int category)
{
    // The category goes on file before the item so that Itm_CatCd names a stored category.
    // Category 1 is named "ALL ITEMS" and 3 becomes "CATEGORY 3".
    if (category != 0)
        keepItemCategory(category, category == 1 ? QStringLiteral("ALL ITEMS") : QStringLiteral("CATEGORY %1").arg(category));
    if (!onFile("Itm_Mst", "Itm_Code", code))
        Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_Rate, Itm_Tax, Itm_CatCd) "
                                 "VALUES (?, ?, ?, 0, 0, ?)"),
                  {code, QStringLiteral("I%1").arg(code), name, category});
}

QString keepEmployee(const QString& name)
{
    // The name is the key here, so a second call with the same name adds nothing and returns the
    // stored ledger code, trimmed.
    if (const QVariant held = Cn().scalar(QStringLiteral("SELECT Emp_AccCode FROM Emp_Mst WHERE Emp_Name = ?"), {name});
        held.isValid())
        return held.toString().trimmed();
    Employee e;
    e.EmpName = name;
    e.EmpCrDr = QStringLiteral("D");
    e.EmpSalType = QStringLiteral("M");
    e.EmpActive = QStringLiteral("A");
    e.EmpBasic = Decimal(9000);
    if (!e.SaveEmp_Mst(true))
        ADD_FAILURE() << "the employee " << name.toStdString() << " was not saved";
    return e.EmpAccCode;
}

QString saveCashVoucher(Connection& c)
{
    VoucherRecord v(voucher_tables::Cash, c);
    AccTran p(c);
    p.TrnDate = v.date = QDate(2026, 6, 15);
    p.TrnDCode = v.dCode = QStringLiteral("13700001");
    p.TrnCCode = v.cCode = QStringLiteral("31100001");
    p.TrnAmt = v.amt = Decimal(500);
    v.site = 1;
    // A refused save arrives as a DbError, whose words are returned. An empty result means the
    // voucher was saved and posted.
    try {
        v.saveWithPosting(p, true);
    } catch (const DbError& e) {
        return e.text();
    }
    return {};
}

}  // namespace kovra::test
