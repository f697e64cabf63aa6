/*
 * Reads and writes vehicle masters and trip sheets through one VehicleMst object, and also deletes
 * trips, creates the trip table and prints a vehicle list. Each save opens a WriteTransaction in
 * an inner scope. A missing row or refused input sets a refusal text instead of throwing, and the
 * commit happens only when no refusal was set. tell shows the message after that scope has ended
 * the transaction. The Get methods read the row whose key the caller has put in VtRefNo or VmCode.
 */
#include "VehicleMst.h"

#include "DataAccess.h"
#include "NameAtSave.h"
#include "Database.h"
#include "MasterList.h"
#include "Schema.h"
#include "Seams.h"
#include "TextFormat.h"
#include "TextReport.h"

namespace kovra {

namespace {

const QString kSaved = QStringLiteral("Saved Succesfully");
const QString kNotFound = QStringLiteral("No Record Found");

// The message of a save, shown once its transaction has ended.
bool tell(const QString& refusal)
{
    // An empty refusal means the save went through: kSaved is shown and true returned.
    seams::prompt().message(refusal.isEmpty() ? kSaved : refusal);
    return refusal.isEmpty();
}

}  // namespace

void VehicleMst::CreateTable(Connection& c)
{
    // Takes the Vehicle_Trn statement from the "inventory" schema script, from its CREATE up to
    // the first ");" after it. The length to - from + 1 keeps the ")" and drops the ";". For
    // example, a start at 100 and ");" at 500 take 401 characters.
    const QString script = schema::fileText(QStringLiteral("inventory"));
    const qsizetype from = script.indexOf(QStringLiteral("CREATE TABLE IF NOT EXISTS Vehicle_Trn"));
    const qsizetype to = from < 0 ? -1 : script.indexOf(QStringLiteral(");"), from);
    // If either the statement or its end is absent, nothing runs.
    if (to < 0)
        return;
    try {
        c.exec(script.mid(from, to - from + 1));
    } catch (const DbError&) {
    }
}

bool VehicleMst::GetVehicle_Trn()
{
    RecordSet r;
    // On no row, the method returns before any field is touched.
    if (!r.open(Cn(), QStringLiteral("SELECT * FROM Vehicle_Trn WHERE Vt_RefNo = ?"), {VtRefNo}))
        return false;
    // Numeric columns come back wide and are narrowed to qint32.
    VtRefNo = qint32(r.number(QStringLiteral("Vt_RefNo")));
    VtNo = r.text(QStringLiteral("Vt_No"));
    VtDate = r.date(QStringLiteral("Vt_Date"));
    VtRegNo = r.text(QStringLiteral("Vt_RegNo"));
    VtFrom = r.text(QStringLiteral("Vt_From"));
    VtTo = r.text(QStringLiteral("Vt_To"));
    VtTripNarr = r.text(QStringLiteral("Vt_TripNarr"));
    VtKmStart = qint32(r.number(QStringLiteral("Vt_KmStart")));
    VtKmEnd = qint32(r.number(QStringLiteral("Vt_KmEnd")));
    VtKmRun = qint32(r.number(QStringLiteral("Vt_KmRun")));
    VtRateKm = r.amount(QStringLiteral("Vt_RateKm"));
    VtRunCost = r.amount(QStringLiteral("Vt_RunCost"));
    VtIncome = r.amount(QStringLiteral("Vt_Income"));
    VtMtlExp = r.amount(QStringLiteral("Vt_MtlExp"));
    VtDslExp = r.amount(QStringLiteral("Vt_DslExp"));
    VtWksExp = r.amount(QStringLiteral("Vt_WksExp"));
    VtPrtExp = r.amount(QStringLiteral("Vt_PrtExp"));
    return true;
}

bool VehicleMst::SaveVehicle_Trn(bool addNew)
{
    Connection& c = Cn();
    QString refusal;
    {
        WriteTransaction tx(c);
        // The new reference number is taken inside the transaction and before values is built,
        // because it is bound last.
        if (addNew)
            VtRefNo = qint32(GetNextNo(c, QStringLiteral("SELECT MAX(Vt_RefNo) FROM Vehicle_Trn")));
        // Order serves both statements. It matches the INSERT's column list, and for the UPDATE it
        // gives the sixteen SET values followed by Vt_RefNo for the WHERE.
        const QVariantList values{VtNo,           VtDate,           VtRegNo,          VtFrom,
                                  VtTo,           VtTripNarr,       VtKmStart,        VtKmEnd,
                                  VtKmRun,        VtRateKm.toDb(),  VtRunCost.toDb(), VtIncome.toDb(),
                                  VtMtlExp.toDb(), VtDslExp.toDb(), VtWksExp.toDb(),  VtPrtExp.toDb(),
                                  VtRefNo};
        if (addNew) {
            c.exec(QStringLiteral("INSERT INTO Vehicle_Trn (Vt_No, Vt_Date, Vt_RegNo, Vt_From, Vt_To, Vt_TripNarr, "
                                  "Vt_KmStart, Vt_KmEnd, Vt_KmRun, Vt_RateKm, Vt_RunCost, Vt_Income, Vt_MtlExp, "
                                  "Vt_DslExp, Vt_WksExp, Vt_PrtExp, Vt_RefNo) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values);
        } else if (c.affected(QStringLiteral("UPDATE Vehicle_Trn SET Vt_No = ?, Vt_Date = ?, Vt_RegNo = ?, "
                                             "Vt_From = ?, Vt_To = ?, Vt_TripNarr = ?, Vt_KmStart = ?, "
                                             "Vt_KmEnd = ?, Vt_KmRun = ?, Vt_RateKm = ?, Vt_RunCost = ?, "
                                             "Vt_Income = ?, Vt_MtlExp = ?, Vt_DslExp = ?, Vt_WksExp = ?, "
                                             "Vt_PrtExp = ? WHERE Vt_RefNo = ?"),
                              values) == 0) {
            refusal = kNotFound;
        }
        // Without a commit, leaving the scope rolls the transaction back.
        if (refusal.isEmpty())
            tx.commit();
    }
    // Called after the scope, so the message appears once the transaction has ended.
    return tell(refusal);
}

bool VehicleMst::GetVehicle_Mst()
{
    RecordSet r;
    if (!r.open(Cn(), QStringLiteral("SELECT * FROM Vehicle_Mst WHERE Vm_Code = ?"), {VmCode}))
        return false;
    VmCode = qint32(r.number(QStringLiteral("Vm_Code")));
    VmName = r.text(QStringLiteral("Vm_Name"));
    VmRegNo = r.text(QStringLiteral("Vm_RegNo"));
    VmRateKm = r.amount(QStringLiteral("Vm_RateKm"));
    return true;
}

bool VehicleMst::SaveVehicle_Mst(bool addNew)
{
    // Trimmed before any check, so the stored values and the duplicate checks agree.
    VmRegNo = VmRegNo.trimmed();
    VmName = VmName.trimmed();
    Connection& c = Cn();
    QString refusal;
    {
        WriteTransaction tx(c);
        // As the vehicle window refuses a number or name left empty.
        if (VmRegNo.trimmed().isEmpty() || VmName.trimmed().isEmpty()) {
            refusal = QStringLiteral("Enter ");
        } else if (refusal = NameFormRefusal(c, QStringLiteral("Vehicle_Mst"), QStringLiteral("Vm_RegNo"),
                                             QStringLiteral("Vm_Code"), VmRegNo, addNew ? QVariant() : QVariant(VmCode));
                   !refusal.isEmpty()) {
        } else if (NameTakenAtSave(tx, QStringLiteral("Vehicle_Mst"), QStringLiteral("Vm_RegNo"), QStringLiteral("Vm_Code"),
                                   VmRegNo, addNew ? QVariant() : QVariant(VmCode))) {
            refusal = QStringLiteral("Vehicle No Already Exists");
        } else if (addNew) {
            // A code is taken only after every check has passed.
            VmCode = qint32(GetNextNo(c, QStringLiteral("SELECT MAX(Vm_Code) FROM Vehicle_Mst")));
            // The name is stored in capitals and the registration number as trimmed; the UPDATE
            // below does the same.
            c.exec(QStringLiteral("INSERT INTO Vehicle_Mst (Vm_Code, Vm_Name, Vm_RegNo, Vm_RateKm) VALUES (?, ?, ?, ?)"),
                   {VmCode, VmName.toUpper(), VmRegNo, VmRateKm.toDb()});
        } else if (c.affected(QStringLiteral("UPDATE Vehicle_Mst SET Vm_Name = ?, Vm_RegNo = ?, Vm_RateKm = ? "
                                             "WHERE Vm_Code = ?"),
                              {VmName.toUpper(), VmRegNo, VmRateKm.toDb(), VmCode}) == 0) {
            refusal = kNotFound;
        }
        if (refusal.isEmpty())
            tx.commit();
    }
    return tell(refusal);
}

bool DeleteVehicleTrn(Connection& c, qint32 refNo)
{
    WriteTransaction tx(c);
    // True when at least one row went.
    const bool deleted = c.affected(QStringLiteral("DELETE FROM Vehicle_Trn WHERE Vt_RefNo = ?"), {refNo}) > 0;
    tx.commit();
    return deleted;
}

void WriteVehicleList(Connection& c, const QString& heading, bool byName)
{
    TextReport rpt(QStringLiteral("VehicleList.Vlm"));
    // Report globals must be set before the first printed line.
    RptWidth = 55;
    RptTitle = heading + QStringLiteral(" Details");
    RptColHead = FixWidth(QStringLiteral("SlNo"), 5) + FixWidth(QStringLiteral("Reg No"), 20)
                 + FixWidth(QStringLiteral("Name"), 30);
    RecordSet r;
    if (!r.open(c, byName ? QStringLiteral("SELECT Vm_RegNo, Vm_Name FROM Vehicle_Mst ORDER BY Vm_Name")
                         : QStringLiteral("SELECT Vm_RegNo, Vm_Name FROM Vehicle_Mst ORDER BY Vm_RegNo"))) {
        rpt.RptPrintLine(QString());  // the page and its heading lines, with no vehicle under them
    } else {
        // Serials start at 1 and follow the chosen order.
        for (int n = 1; !r.eof(); r.moveNext(), ++n)
            rpt.RptPrintLine(FixWidth(QString::number(n), 5) + FixWidth(r.text(QStringLiteral("Vm_RegNo")), 20)
                             + FixWidth(r.text(QStringLiteral("Vm_Name")), 30));
    }
    // Closing line.
    rpt.RptPrintLine(QString(), true);
    rpt.close();
}

}  // namespace kovra
