/*
 * Reads and writes one plan row of Kit_Mst with its six-level commission split, and its item lines
 * in Kit_Rate. SaveKit_Mst checks the name, draws a code for a new plan, derives the balance and
 * company total from the level amounts and writes the row. SaveWithLines wraps that in one write
 * transaction, removes an edited plan's old lines and inserts each given line through
 * SaveKit_Rate, which reads the KrCode and Kr members. The members act as the state these calls
 * pass between them.
 */
#include "KitMst.h"
#include "NameAtSave.h"

#include "HeldReferences.h"

#include "DataAccess.h"
#include "Database.h"
#include "RowWriter.h"

namespace kovra {

namespace {

// The column order here is the order of the values SaveKit_Mst builds, and GetKit_Mst selects the
// same list after Km_Code; any change must keep all three in step.
const QString kPlanColumns = QStringLiteral(
    "Km_KpCode, Km_LAmt1, Km_LAmt2, Km_LAmt3, Km_LAmt4, Km_LAmt5, Km_LAmt6, Km_Levels, Km_LRate1, Km_LRate2, "
    "Km_LRate3, Km_LRate4, Km_LRate5, Km_LRate6, Km_Name, Km_Price, Km_DlrPrice, Km_PrdCompany, Km_DstCompany, "
    "Km_TotCompany, Km_TotDivAmt, Km_TotDivBalAmt");

// Wraps a Decimal so it can be bound as a query parameter.
QVariant dec(Decimal d) { return QVariant::fromValue(d); }

}  // namespace

void KitMst::SaveKit_Rate()
{
    // The values follow the column list one to one, so the column order and the value order must
    // change together.
    Cn().exec(QStringLiteral("INSERT INTO Kit_Rate (Kr_Code, Kr_Gross, Kr_ItCd, Kr_ItName, Kr_NetTotal, Kr_Qty, Kr_Rate, "
                             "Kr_SlNo, Kr_TaxAmt, Kr_TaxRt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {KrCode, dec(Kr.KrGross), Kr.KrItCd, Kr.KrItName, dec(Kr.KrNetTotal), dec(Kr.KrQty), dec(Kr.KrRate),
               Kr.KrSlNo, dec(Kr.KrTaxAmt), dec(Kr.KrTaxRt)});
}

void KitMst::GetKit_Mst()
{
    RecordSet r;
    // When no plan has KmCode the query fails and every member keeps its value.
    if (!r.open(Cn(), QStringLiteral("SELECT Km_Code, ") + kPlanColumns + QStringLiteral(" FROM Kit_Mst WHERE Km_Code = ?"),
                {KmCode}))
        return;
    KmCode = r.number(QStringLiteral("Km_Code"));
    KmKpCode = r.number(QStringLiteral("Km_KpCode"));
    // The six level columns are numbered 1 to 6 and fill array slots 0 to 5.
    for (int i = 0; i < 6; ++i) {
        KmLAmt[i] = r.amount(QStringLiteral("Km_LAmt%1").arg(i + 1));
        KmLRate[i] = r.amount(QStringLiteral("Km_LRate%1").arg(i + 1));
    }
    KmLevels = r.number(QStringLiteral("Km_Levels"));
    KmName = r.text(QStringLiteral("Km_Name"));
    KmPrice = r.amount(QStringLiteral("Km_Price"));
    KmDlrPrice = r.amount(QStringLiteral("Km_DlrPrice"));
    KmPrdCompany = r.amount(QStringLiteral("Km_PrdCompany"));
    KmDstCompany = r.amount(QStringLiteral("Km_DstCompany"));
    KmTotCompany = r.amount(QStringLiteral("Km_TotCompany"));
    KmTotDivAmt = r.amount(QStringLiteral("Km_TotDivAmt"));
    KmTotDivBalAmt = r.amount(QStringLiteral("Km_TotDivBalAmt"));
}

NameSave KitMst::SaveKit_Mst(bool addNew)
{
    // Checked before any transaction starts, so an empty or blank name writes nothing.
    if (KmName.trimmed().isEmpty())
        throw DbError(QStringLiteral("Enter the Name of the Package"));
    Connection& c = Cn();
    WriteTransaction tx(c);
    // A non-empty refusal text aborts the save with that text as a DbError; a new plan passes a
    // null code, an edited one its own code so it does not refuse itself.
    if (const QString refusal = NameFormRefusal(c, QStringLiteral("Kit_Mst"), QStringLiteral("Km_Name"), QStringLiteral("Km_Code"),
                                                KmName, addNew ? QVariant() : QVariant(KmCode));
        !refusal.isEmpty())
        throw DbError(refusal);
    // Checked inside the transaction: a name held by another plan returns Taken without writing.
    if (NameTakenAtSave(tx, QStringLiteral("Kit_Mst"), QStringLiteral("Km_Name"), QStringLiteral("Km_Code"), KmName,
                        addNew ? QVariant() : QVariant(KmCode)))
        return NameSave::Taken;
    // The code of a new plan is drawn from the table's highest code inside the same transaction
    // and left in KmCode for the caller.
    if (addNew)
        KmCode = GetNextNo(c, QStringLiteral("SELECT MAX(Km_Code) FROM Kit_Mst"));
    // Example: a divisible total of 100 with levels 30, 20, 10, 5, 5 and 0 sums to 70, leaving a
    // balance of 30; a production share of 50 then gives a company total of 80.
    Decimal levels;
    for (Decimal a : KmLAmt)
        levels += a;
    KmTotDivBalAmt = KmTotDivAmt - levels;
    KmTotCompany = KmPrdCompany + KmTotDivBalAmt;

    QVariantList values{KmKpCode};
    for (Decimal a : KmLAmt)
        values << dec(a);
    values << KmLevels;
    for (Decimal r : KmLRate)
        values << dec(r);
    // Only the stored name is trimmed and put in capitals; KmName itself keeps what was typed.
    values << KmName.trimmed().toUpper() << dec(KmPrice) << dec(KmDlrPrice) << dec(KmPrdCompany)
           << dec(KmDstCompany) << dec(KmTotCompany) << dec(KmTotDivAmt) << dec(KmTotDivBalAmt);
    // addNew chooses between inserting a row under KmCode and rewriting the existing one.
    network::writeRow(c, QStringLiteral("Kit_Mst"), QStringLiteral("Km_Code"), KmCode, kPlanColumns, values, addNew);
    tx.commit();
    return NameSave::Saved;
}

std::vector<KitLine> KitMst::GetItems(qint64 planCode)
{
    std::vector<KitLine> lines;
    RecordSet r;
    // A failed query returns an empty vector, the same as a plan with no lines.
    if (!r.open(Cn(),
                QStringLiteral("SELECT Kr_SlNo, Kr_ItCd, Kr_ItName, Kr_Rate, Kr_Qty, Kr_Gross, Kr_TaxRt, Kr_TaxAmt, "
                               "Kr_NetTotal FROM Kit_Rate WHERE Kr_Code = ? ORDER BY Kr_SlNo"),
                {planCode}))
        return lines;
    for (; !r.eof(); r.moveNext()) {
        // The fields are listed in the order KitLine declares them, which the brace initialisation
        // depends on.
        lines.push_back({r.number(QStringLiteral("Kr_SlNo")), r.number(QStringLiteral("Kr_ItCd")),
                         r.text(QStringLiteral("Kr_ItName")), r.amount(QStringLiteral("Kr_Rate")),
                         r.amount(QStringLiteral("Kr_Qty")), r.amount(QStringLiteral("Kr_Gross")),
                         r.amount(QStringLiteral("Kr_TaxRt")), r.amount(QStringLiteral("Kr_TaxAmt")),
                         r.amount(QStringLiteral("Kr_NetTotal"))});
    }
    return lines;
}

NameSave KitMst::SaveWithLines(bool addNew, const std::vector<KitLine>& lines)
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    // On Taken the function returns before commit, so no line is touched.
    if (SaveKit_Mst(addNew) == NameSave::Taken)
        return NameSave::Taken;
    // A new plan has no lines yet; an edited plan loses all its old lines before the new ones go
    // in, so lines dropped by the caller disappear.
    if (!addNew)
        c.exec(QStringLiteral("DELETE FROM Kit_Rate WHERE Kr_Code = ?"), {KmCode});
    // KmCode is set by this point, for a new plan by the save above, so every line goes under the
    // plan just written.
    KrCode = KmCode;
    // Each line is inserted with the serial number it arrives with; nothing renumbers them.
    for (const KitLine& line : lines) {
        Kr = line;
        SaveKit_Rate();
    }
    // Every item of the kit is there, held against its Delete until the commit.
    std::vector<Reference> refs;
    for (const KitLine& line : lines)
        refs.push_back({Referenced::Item, line.KrItCd, line.KrItName});
    holdReferences(c, std::move(refs));
    tx.commit();
    return NameSave::Saved;
}

bool KitMst::NameTaken(const QString& name, qint64 exceptCode)
{
    // The name is trimmed and compared without regard to letter case; any matching row other than
    // exceptCode makes the result true.
    return Cn()
        .scalar(QStringLiteral("SELECT 1 FROM Kit_Mst WHERE ") + Cn().dialect().equalsNoCase(QStringLiteral("Km_Name"))
                    + QStringLiteral(" AND Km_Code <> ?"),
                {name.trimmed(), exceptCode})
        .isValid();
}

}  // namespace kovra
