/*
 * Keeps the hand-typed closing-stock values of "Cls_Stk" under one class code and name, each date
 * added at most once.
 */
#include "ClsStk.h"

#include "DataAccess.h"
#include "Seams.h"

namespace kovra {

const char* const ClsStk::ClassName = "Food";

bool ClsStk::Add(const QDate& date, Decimal value)
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    // The table lock makes the check and the insert one step, so two workstations adding the same
    // date cannot both pass.
    tx.lock(QStringLiteral("Cls_Stk"));
    if (c.scalar(QStringLiteral("SELECT 1 FROM Cls_Stk WHERE Cl_Date = ? LIMIT 1"), {date}).isValid()) {
        // The commit ends the transaction and frees the lock; nothing has been written.
        tx.commit();
        seams::prompt().message(QStringLiteral("Already Exists"));
        return false;
    }
    c.exec(QStringLiteral("INSERT INTO Cls_Stk (Cl_Code, Cl_Name, Cl_Stk, Cl_Date) VALUES (?, ?, ?, ?)"),
           {ClassCode, QString::fromLatin1(ClassName), value.toDb(), date});
    tx.commit();
    return true;
}

void ClsStk::Change(const QDate& date, int classCode, Decimal value)
{
    // A date and class with no row change nothing, and nothing is said.
    Cn().exec(QStringLiteral("UPDATE Cls_Stk SET Cl_Stk = ? WHERE Cl_Date = ? AND Cl_Code = ?"),
              {value.toDb(), date, classCode});
}

void ClsStk::Delete(const QDate& date)
{
    Cn().exec(QStringLiteral("DELETE FROM Cls_Stk WHERE Cl_Date = ?"), {date});
}

DocumentKind ClsStk::document()
{
    return recordKind(QStringLiteral("Closing Entry"), QStringLiteral("Cls_Stk"), QStringLiteral("Cl_Date"));
}

std::vector<ClsStkValue> ClsStk::List()
{
    std::vector<ClsStkValue> out;
    RecordSet r;
    // A failed open gives an empty list.
    if (!r.open(Cn(), QStringLiteral("SELECT Cl_Date, Cl_Stk, Cl_Code FROM Cls_Stk ORDER BY Cl_Date DESC, Cl_Code")))
        return out;
    for (; !r.eof(); r.moveNext())
        out.push_back({r.date(QStringLiteral("Cl_Date")), r.amount(QStringLiteral("Cl_Stk")),
                       int(r.number(QStringLiteral("Cl_Code")))});
    return out;
}

}  // namespace kovra
