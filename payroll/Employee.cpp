#include "Employee.h"
#include "CodeColumns.h"

#include "HeldReferences.h"
#include "Salary.h"

#include "Acc.h"
#include "DataAccess.h"
#include "Database.h"
#include "HeldMessages.h"
#include "LoginState.h"
#include "OpeningSide.h"
#include "Seams.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <tuple>
#include <variant>

namespace kovra {

const QDate Employee::ZeroDate(1899, 12, 30);
const QString Employee::LedgerHead = QStringLiteral("471");

namespace {

using Member = std::variant<QString Employee::*, Decimal Employee::*, int Employee::*, QDate Employee::*>;

struct Column {
    const char* name;
    Member member;
};

// The columns of "Emp_Mst" in the order a save writes them.
const Column kMstColumns[] = {
    {"Emp_Active", &Employee::EmpActive},     {"Emp_AccCode", &Employee::EmpAccCode},
    {"Emp_Bank", &Employee::EmpBank},         {"Emp_BankAc", &Employee::EmpBankAc},
    {"Emp_Basic", &Employee::EmpBasic},       {"Emp_Wph", &Employee::EmpWph},
    {"Emp_CrDr", &Employee::EmpCrDr},         {"Emp_CtgCode", &Employee::EmpCtgCode},
    {"Emp_DA", &Employee::EmpDA},             {"Emp_DsgCode", &Employee::EmpDsgCode},
    {"Emp_DtEsiJn", &Employee::EmpDtEsiJn},   {"Emp_DtJoin", &Employee::EmpDtJoin},
    {"Emp_DtPFJn", &Employee::EmpDtPFJn},     {"Emp_DtRsgn", &Employee::EmpDtRsgn},
    {"Emp_Epf", &Employee::EmpEpf},           {"Emp_Esi", &Employee::EmpEsi},
    {"Emp_EsiNo", &Employee::EmpEsiNo},       {"Emp_Hra", &Employee::EmpHra},
    {"Emp_Name", &Employee::EmpName},         {"Emp_NoLeaves", &Employee::EmpNoLeaves},
    {"Emp_OffDay", &Employee::EmpOffDay},     {"Emp_OpLoan", &Employee::EmpOpLoan},
    {"Emp_OpSal", &Employee::EmpOpSal},       {"Emp_PF", &Employee::EmpPf},
    {"Emp_PFNo", &Employee::EmpPFNo},         {"Emp_PolicyNo", &Employee::EmpPolicyNo},
    {"Emp_Premium", &Employee::EmpPremium},   {"Emp_Refno", &Employee::EmpRefNo},
    {"Emp_SalType", &Employee::EmpSalType},   {"Emp_SecCode", &Employee::EmpSecCode},
    {"Emp_SitCode", &Employee::EmpSitCode},   {"Emp_SplAll", &Employee::EmpSplAll},
    {"Emp_Status", &Employee::EmpStatus},     {"Emp_UsCd", &Employee::EmpUsCd},
};

// The columns of "Emp_Sub" in the order a save writes them.
const Column kSubColumns[] = {
    {"Ems_Add1", &Employee::EmsAdd1},         {"Ems_Add2", &Employee::EmsAdd2},
    {"Ems_Add3", &Employee::EmsAdd3},         {"Ems_AdharId", &Employee::EmsAdharId},
    {"Ems_Age", &Employee::EmsAge},           {"Ems_BlGroup", &Employee::EmsBlGroup},
    {"Ems_Caste", &Employee::EmsCaste},       {"Ems_City", &Employee::EmsCity},
    {"Ems_Dob", &Employee::EmsDob},           {"Ems_DrvLicNo", &Employee::EmsDrvLicNo},
    {"Ems_EMail", &Employee::EmsEMail},       {"Ems_FName", &Employee::EmsFName},
    {"Ems_Height", &Employee::EmsHeight},     {"Ems_HName", &Employee::EmsHName},
    {"Ems_Mob", &Employee::EmsMob},           {"Ems_MStatus", &Employee::EmsMStatus},
    {"Ems_MTongue", &Employee::EmsMTongue},   {"Ems_Name", &Employee::EmsName},
    {"Ems_PAdd1", &Employee::EmsPAdd1},       {"Ems_PAdd2", &Employee::EmsPAdd2},
    {"Ems_PAdd3", &Employee::EmsPAdd3},       {"Ems_Phone", &Employee::EmsPhone},
    {"Ems_Photo", &Employee::EmsPhoto},       {"Ems_RefNo", &Employee::EmsRefNo},
    {"Ems_Religion", &Employee::EmsReligion}, {"Ems_Sex", &Employee::EmsSex},
    {"Ems_Sign", &Employee::EmsSign},         {"Ems_State", &Employee::EmsState},
    {"Ems_VotersId", &Employee::EmsVotersId}, {"Ems_Weight", &Employee::EmsWeight},
};

template <size_t N> QStringList names(const Column (&cols)[N])
{
    QStringList out;
    for (const Column& c : cols)
        out << QString::fromLatin1(c.name);
    return out;
}

template <size_t N> QVariantList values(const Employee& e, const Column (&cols)[N])
{
    QVariantList out;
    for (const Column& c : cols)
        std::visit(
            [&](auto m) {
                using T = std::remove_cvref_t<decltype(e.*m)>;
                if constexpr (std::is_same_v<T, QString>)
                    out << ((e.*m).isNull() ? QVariant(QStringLiteral("")) : QVariant(e.*m));  // never Null
                else
                    out << Connection::bindable(QVariant::fromValue(e.*m));
            },
            c.member);
    return out;
}

template <size_t N> void load(Employee& e, const RecordSet& r, const Column (&cols)[N])
{
    for (const Column& c : cols) {
        const QString name = QString::fromLatin1(c.name);
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(e.*m)>;
                if constexpr (std::is_same_v<T, QString>)
                    e.*m = r.text(name);
                else if constexpr (std::is_same_v<T, Decimal>)
                    e.*m = r.amount(name);  // Null reads as 0
                else if constexpr (std::is_same_v<T, int>)
                    e.*m = int(r.number(name));
                else
                    e.*m = r.date(name);
            },
            c.member);
    }
}

// Inserts the row, or updates the one whose `key` column holds `keyValue`;
// false when there is no such row.
template <size_t N>
bool writeRow(Connection& c, const Employee& e, const char* table, const Column (&cols)[N], bool addNew,
              const char* key, int keyValue)
{
    const QStringList cs = names(cols);
    const QVariantList vs = values(e, cols);
    if (addNew) {
        c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                   .arg(QLatin1String(table), cs.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(N - 1)),
               vs);
        return true;
    }
    return c.affected(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                          .arg(QLatin1String(table), cs.join(QStringLiteral(" = ?, ")), QLatin1String(key)),
                      vs + QVariantList{keyValue})
           > 0;
}

const QString kGroupChanged = QStringLiteral("Ledger Group Changed..Transactions will be Affected (Y/N)");

}  // namespace

QString Employee::StoredActive(const QString& typed) { return StoredLetter(typed, u"AN"); }

QString Employee::ActiveRefusal() { return QStringLiteral("Enter Active (A-Active, N-Not Active)"); }

bool Employee::SaveEmp_Mst(bool addNew)
{
    // Blanks around the name are not part of it, as its ledger keeps it.
    EmpName = EmpName.trimmed();
    Acc acc;
    acc.AcH3Ident = LedgerHead;
    acc.AcName = EmpName;
    acc.AcLisName = EmpName;
    acc.AcCode = EmpAccCode;
    acc.AsBranch = BranchCode;

    // A change needs the employee's ledger; without one there is nothing to update.
    if (!addNew && EmpAccCode.trimmed().isEmpty()) {
        seams::prompt().message(QStringLiteral("Record Not Found for Updation"));
        return false;
    }
    // The side and the flag every reader compares, or refused: an opening
    // on no side would stand in payroll and not in the books, an employee
    // neither A nor N would drop out of every list.
    for (const auto& [value, stored, refusal] : {std::tuple{&EmpCrDr, StoredSide(EmpCrDr), SideRefusal()},
                                                 std::tuple{&EmpActive, StoredActive(EmpActive), ActiveRefusal()}}) {
        if (stored.isEmpty()) {
            seams::prompt().message(refusal);
            return false;
        }
        *value = stored;
    }
    acc.AsCrDr = EmpCrDr;
    (EmpCrDr == u"C" ? acc.AsOpBalCr : acc.AsOpBalDr) = EmpOpSal;
    // A ledger moved out of the employees' group is asked about here, before
    // the transaction; the ledger's save then takes that answer.
    QHash<QString, bool> answers;
    if (!addNew && EmpAccCode.trimmed().left(3) != LedgerHead) {
        if (!seams::prompt().askYesNo(kGroupChanged, {}, false))
            return false;
        answers.insert(kGroupChanged, true);
    }

    // The code and number drawn belong to the object only once committed.
    bool saved = false;
    const QString oldCode = EmpAccCode;
    const int oldRefNo = EmpRefNo;
    auto restore = qScopeGuard([&] {
        if (!saved) {
            EmpAccCode = oldCode;
            EmpRefNo = oldRefNo;
        }
    });
    {
        // What the ledger's save says is shown once the transaction has ended.
        HeldMessages held(answers);
        Connection& c = Cn();
        WriteTransaction tx(c);
        int mode = addNew ? Acc::Add : Acc::Modify;
        if (!acc.SaveAcc(mode))
            return false;
        EmpAccCode = acc.AcCode;
        if (addNew)  // drawn under the transaction's lock
            EmpRefNo = int(GetNextNo(c, largestNumberHeldQuery(Coded::Employee), {}, QStringLiteral("Emp_Mst")));
        // The designation, section, category and site picked are there,
        // held against their Delete until the commit.
        holdReferences(c, {{Referenced::Designation, EmpDsgCode, EmpDsgName},
                           {Referenced::Section, EmpSecCode, EmpSecName},
                           {Referenced::Category, EmpCtgCode, EmpCtgName},
                           {Referenced::EmployeeSite, EmpSitCode, EmpSitName}});
        // The row's balance columns also carry the salary payments' running
        // balance; an opening left as loaded must not wipe it, and a changed
        // one moves it by the change.
        QVariantList kept;
        if (!addNew) {
            QSqlQuery q = c.exec(QStringLiteral("SELECT Emp_OpSal, Emp_CrDr FROM Emp_Mst WHERE Emp_Refno = ?"), {EmpRefNo});
            if (q.next())
                kept = {q.value(0), q.value(1), EmpRefNo};
        }
        if (!writeRow(c, *this, "Emp_Mst", kMstColumns, addNew, "Emp_Refno", EmpRefNo)) {
            seams::prompt().message(QStringLiteral("Record Not Found for Updation"));
            return false;
        }
        if (!kept.isEmpty() && !OpeningChanged) {
            c.exec(QStringLiteral("UPDATE Emp_Mst SET Emp_OpSal = ?, Emp_CrDr = ? WHERE Emp_Refno = ?"), kept);
        } else if (!kept.isEmpty()) {
            c.exec(QStringLiteral("UPDATE Emp_Mst SET Emp_OpSal = ? WHERE Emp_Refno = ?"), {kept[0], EmpRefNo});
            setSalaryOpening(c, EmpRefNo, EmpOpSal);
        }
        tx.commit();
        saved = true;
    }
    seams::prompt().message(QStringLiteral("Saved Succesfully"));
    return saved;
}

bool Employee::GetEmp_Mst(const QString& accCode)
{
    const QString code = accCode.trimmed();
    RecordSet r;
    const bool found = code.isEmpty()
                           ? r.open(Cn(), QStringLiteral("SELECT * FROM Emp_Mst WHERE Emp_Refno = ?"), {EmpRefNo})
                           : r.open(Cn(), QStringLiteral("SELECT * FROM Emp_Mst WHERE Emp_AccCode = ?"), {code});
    if (!found)
        return false;
    load(*this, r, kMstColumns);

    Acc acc;
    if (!acc.GetAcDetails(EmpAccCode)) {
        seams::prompt().message(QStringLiteral(" Employee's Ledger Not Found"));
        return true;
    }
    // The ledger's opening balance wins; without a branch row the row's amount stays.
    EmpCrDr = acc.AsCrDr.trimmed();
    if (EmpCrDr == u"C")
        EmpOpSal = acc.AsOpBalCr;
    else if (EmpCrDr == u"D")
        EmpOpSal = acc.AsOpBalDr;
    return true;
}

QString Employee::PayLinesRefusal(Connection& c, const QString& accCode)
{
    // Lines that name the employee by its ledger code, and those that name
    // it by its number: a pay run, salary or advance would otherwise be
    // saved for a ledger that is gone.
    const QString code = accCode.trimmed();
    const QVariant number = c.scalar(QStringLiteral("SELECT Emp_Refno FROM Emp_Mst WHERE Emp_AccCode = ?"), {code});
    if (columnHolding(c, Coded::EmployeeLedger, code) || (number.isValid() && columnHolding(c, Coded::Employee, number)))
        return QString::fromLatin1(PayLinesExist);
    return {};
}

bool Employee::DeleteWithLedger(const QString& accCode)
{
    const QString code = accCode.trimmed();
    Connection& c = Cn();
    QString refusal;
    {
        WriteTransaction tx(c);
        // A posting saved while the question was open would be left on a
        // deleted ledger: the chart is asked again with posting saves held off.
        refusal = Acc::DeleteRefusal(c, code);
        if (refusal.isEmpty())
            refusal = PayLinesRefusal(c, code);
        if (refusal.isEmpty()) {
            c.exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = ?"), {code});
            c.exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = ?"), {code});
            c.exec(QStringLiteral("DELETE FROM Emp_Mst WHERE Emp_AccCode = ?"), {code});
            tx.commit();
        }
    }
    if (refusal.isEmpty())
        return true;
    seams::prompt().message(refusal, {}, MsgIcon::Critical);
    return false;
}

bool Employee::SaveEmp_Sub(bool addNew)
{
    Connection& c = Cn();
    bool saved = false;
    {
        WriteTransaction tx(c);
        saved = writeRow(c, *this, "Emp_Sub", kSubColumns, addNew, "Ems_RefNo", EmsRefNo);
        if (saved)
            tx.commit();
    }
    seams::prompt().message(saved ? QStringLiteral("Saved Succesfully") : QStringLiteral("Record Not Found for Updation"));
    return saved;
}

bool Employee::GetEmp_Sub()
{
    RecordSet r;
    if (!r.open(Cn(), QStringLiteral("SELECT * FROM Emp_Sub WHERE Ems_RefNo = ?"), {EmsRefNo}))
        return false;
    load(*this, r, kSubColumns);
    return true;
}

}  // namespace kovra
