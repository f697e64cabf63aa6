/*
 * Holds the fixed lists of which table owns each kind of code and which columns elsewhere hold
 * one, and builds every lookup over those codes from them. ownerOf finds a kind's owner;
 * columnsHolding filters kColumns and folds the employees' ledger-code columns into the ledger's.
 * columnHolding probes each column for one code, and the two largest-code functions union one MAX
 * per column with the owner table and the own-part rows. danglingCodes checks every listed column
 * against its owner in one statement. Table and column names come only from these constant lists;
 * codes are always passed as bound values.
 */
#include "CodeColumns.h"

#include "Database.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace kovra {

namespace {

// Every Coded kind needs an entry here, because ownerOf dereferences its search result without
// checking for the end. EmployeeLedger's owner is Emp_Mst keyed by Emp_AccCode, so a dangling code
// in its columns is one that no employee's ledger code matches, not one missing from Ac_Mst.
const CodeOwner kOwners[] = {
    {Coded::Item, "Item", "Itm_Mst", "Itm_Code", false},
    {Coded::Site, "Site", "Site_Mst", "St_Refno", false},
    {Coded::Designation, "Designation", "Emp_Dsg", "Ed_Code", false},
    {Coded::Section, "Section", "Emp_Sec", "Es_Code", false},
    {Coded::Category, "Category", "Emp_Ctg", "Ec_Code", false},
    {Coded::EmployeeSite, "Site", "Emp_Site", "Et_Code", false},
    {Coded::BankBranch, "Bank branch", "Bank_Branch", "Bb_Code", false},
    {Coded::ItemCategory, "Category", "Cat_Mst", "Cat_Code", false},
    {Coded::Ledger, "Ledger", "Ac_Mst", "Ac_Code", true},
    {Coded::Employee, "Employee", "Emp_Mst", "Emp_Refno", false},
    {Coded::EmployeeLedger, "Employee", "Emp_Mst", "Emp_AccCode", true},
};

// The postings first: a ledger's move rewrites them before the rest, in the
// order every writer of postings takes its locks.
const std::vector<CodeColumn> kColumns{
    {Coded::Ledger, "Trn_Mst", "Trn_DCode"},
    {Coded::Ledger, "Trn_Mst", "Trn_CCode"},
    {Coded::Site, "Trn_Mst", "Trn_Site"},
    // The employee's ledger: its lines name it by this code.
    {Coded::Ledger, "Emp_Mst", "Emp_AccCode"},
    {Coded::Designation, "Emp_Mst", "Emp_DsgCode"},
    {Coded::Section, "Emp_Mst", "Emp_SecCode"},
    {Coded::Category, "Emp_Mst", "Emp_CtgCode"},
    {Coded::EmployeeSite, "Emp_Mst", "Emp_SitCode"},
    {Coded::Ledger, "Qtn_Trn", "Qt_AccCode"},
    {Coded::Site, "Qtn_Trn", "Qt_Site"},
    // A compound entry is found by its head (a cash or bank ledger) and date.
    {Coded::Ledger, "CeBp_Trn", "Cp_CCode"},
    {Coded::Ledger, "CeBp_Trn", "Cp_DCode"},
    {Coded::Ledger, "CeBp_Trn", "Cp_PostHead"},
    {Coded::Site, "CeBp_Trn", "Cp_Site"},
    {Coded::Ledger, "RecPay_Trn", "Rp_CCode"},
    {Coded::Ledger, "RecPay_Trn", "Rp_DCode"},
    {Coded::Site, "RecPay_Trn", "Rp_Site"},
    {Coded::Ledger, "BankRecPay_Trn", "Bp_CCode"},
    {Coded::Ledger, "BankRecPay_Trn", "Bp_DCode"},
    {Coded::Site, "BankRecPay_Trn", "Bp_Site"},
    {Coded::Ledger, "Jrnl_Trn", "Jt_Ccode"},
    {Coded::Ledger, "Jrnl_Trn", "Jt_Dcode"},
    {Coded::Site, "Jrnl_Trn", "Jt_Site"},
    {Coded::Ledger, "Jrnl_Sub", "Js_CCode"},
    {Coded::Ledger, "Jrnl_Sub", "Js_DCode"},
    {Coded::Site, "Jrnl_Sub", "Js_Site"},
    {Coded::Ledger, "Gbl_Trn", "Gt_Ccode"},
    {Coded::Ledger, "Gbl_Trn", "Gt_Dcode"},
    {Coded::Site, "Gbl_Trn", "Gt_Site"},
    {Coded::Ledger, "Gbl_Sub", "Gs_CCode"},
    {Coded::Ledger, "Gbl_Sub", "Gs_DCode"},
    {Coded::Site, "Gbl_Sub", "Gs_Site"},
    {Coded::Site, "Dnm_Trn", "Dt_Site"},
    // Bills: the party, the staff's ledgers and numbers, the items.
    {Coded::Ledger, "Sls_Trn", "St_ClAcCd"},
    {Coded::Ledger, "Sls_Trn", "St_Emp1AcCd"},
    {Coded::Ledger, "Sls_Trn", "St_Emp2AcCd"},
    {Coded::Employee, "Sls_Trn", "St_Emp1Cd"},
    {Coded::Employee, "Sls_Trn", "St_Emp2Cd"},
    {Coded::Ledger, "Sls_Sub", "Ss_ClAcCd"},
    {Coded::Item, "Sls_Sub", "Ss_ItCd"},
    {Coded::Ledger, "Prh_Trn", "Prh_ClAcCd"},
    {Coded::Ledger, "Prh_Trn", "Prh_DrCd"},
    {Coded::Ledger, "Prh_Trn", "Prh_PrhFor"},
    {Coded::Item, "Prh_Trn", "Prh_ItCd"},
    {Coded::Site, "Prh_Trn", "Prh_Site"},
    {Coded::Ledger, "Prh_Sub", "Prs_ClAcCd"},
    {Coded::Item, "Prh_Sub", "Prs_ItCd"},
    {Coded::Ledger, "Dmg_Trn", "Dt_ClAcCd"},
    {Coded::Ledger, "Dmg_Trn", "Dt_Emp1AcCd"},
    {Coded::Ledger, "Dmg_Trn", "Dt_Emp2AcCd"},
    {Coded::Employee, "Dmg_Trn", "Dt_Emp1Cd"},
    {Coded::Employee, "Dmg_Trn", "Dt_Emp2Cd"},
    {Coded::Ledger, "Dmg_Sub", "Ds_ClAcCd"},
    {Coded::Item, "Dmg_Sub", "Ds_ItCd"},
    // Payroll's lines: by the employee's ledger code or by its number.
    {Coded::EmployeeLedger, "Attn_Sub", "Ats_EmpAccCode"},
    {Coded::Site, "Attn_Sub", "Ats_Site"},
    {Coded::Site, "Attn_Trn", "Att_Site"},
    {Coded::EmployeeLedger, "Leave_Sub", "Lvs_EmpAccCode"},
    {Coded::Site, "Leave_Sub", "Lvs_Site"},
    {Coded::Site, "Leave_Trn", "Lvt_Site"},
    {Coded::EmployeeLedger, "PaySlip_Sub", "Pss_EmpAccCode"},
    {Coded::Site, "PaySlip_Sub", "Pss_Site"},
    {Coded::Site, "PaySlip_Trn", "Pst_Site"},
    {Coded::Employee, "IO_Sub", "Is_EmpCode"},
    {Coded::Employee, "Sal_Sub", "Ss_EmpCode"},
    {Coded::Category, "Sal_Sub", "Ss_CatCode"},
    {Coded::Employee, "Pay_Sub", "Ps_EmpCode"},
    {Coded::Employee, "Adv_Sub", "As_EmpCode"},
    // Store notes and liquor notes: the items and the sites moved between.
    {Coded::Item, "Iss_Sub", "Iss_ItCd"},
    {Coded::Site, "Iss_Sub", "Iss_From"},
    {Coded::Site, "Iss_Sub", "Iss_To"},
    {Coded::Site, "Iss_Trn", "Ist_From"},
    {Coded::Site, "Iss_Trn", "Ist_To"},
    {Coded::Item, "Rec_Sub", "Res_ItCd"},
    {Coded::Site, "Rec_Sub", "Res_From"},
    {Coded::Site, "Rec_Sub", "Res_To"},
    {Coded::Site, "Rec_Trn", "Ret_From"},
    {Coded::Site, "Rec_Trn", "Ret_To"},
    {Coded::Item, "Isl_Sub", "Ils_ItCd"},
    {Coded::Site, "Isl_Sub", "Ils_FromSite"},
    {Coded::Site, "Isl_Sub", "Ils_ToSite"},
    {Coded::Site, "Isl_Trn", "Ilt_FromSite"},
    {Coded::Site, "Isl_Trn", "Ilt_ToSite"},
    {Coded::Item, "Alc_Mst", "Alc_ItCd"},
    {Coded::Item, "Alc_Sub", "Als_ItCd"},
    {Coded::Item, "Kit_Rate", "Kr_ItCd"},
    {Coded::ItemCategory, "Itm_Mst", "Itm_CatCd"},
    {Coded::BankBranch, "Mbr_Mst", "Mb_BankBranch"},
};

// Kept out of kColumns, so columnsHolding, columnHolding and danglingCodes never see these rows.
// Only largestNumberHeldQuery and largestLedgerCodeHeld add them, so a new code is still drawn
// above them.
const std::vector<CodeColumn> kOwnParts{
    {Coded::Ledger, "Ac_Sub", "As_Code"},
    {Coded::Ledger, "Client_Mst", "Cl_AcCode"},
    {Coded::Employee, "Emp_Sub", "Ems_RefNo"},
};

// Counts EmployeeLedger too, so skipping the postings drops both of Trn_Mst's ledger columns but
// still asks Trn_Site.
bool holdsLedgerCode(Coded kind) { return kind == Coded::Ledger || kind == Coded::EmployeeLedger; }

// The names in these lists are plain ASCII literals, so Latin-1 reads them unchanged.
QString name(const char* s) { return QString::fromLatin1(s); }

}  // namespace

const CodeOwner& ownerOf(Coded kind)
{
    return *std::find_if(std::begin(kOwners), std::end(kOwners), [kind](const CodeOwner& o) { return o.kind == kind; });
}

const std::vector<CodeColumn>& codeColumns() { return kColumns; }

const std::vector<CodeColumn>& ownPartColumns() { return kOwnParts; }

// The kColumns order is kept, so for Coded::Ledger the result starts with Trn_DCode, Trn_CCode and
// Emp_AccCode. The Attn_Sub, Leave_Sub and PaySlip_Sub EmployeeLedger columns are included,
// because they hold a ledger's code too. Asking for EmployeeLedger returns only those three.
std::vector<CodeColumn> columnsHolding(Coded kind)
{
    std::vector<CodeColumn> out;
    for (const CodeColumn& col : kColumns)
        if (col.kind == kind || (kind == Coded::Ledger && col.kind == Coded::EmployeeLedger))
            out.push_back(col);
    return out;
}

std::optional<CodeColumn> columnHolding(Connection& c, Coded kind, const QVariant& code)
{
    // The code is normalised as the owner stores it: text is trimmed, and a number goes through
    // toLongLong, so "  " and a non-numeric text both count as no code and return at once without
    // a query.
    const bool text = ownerOf(kind).textKey;
    const QVariant key = text ? QVariant(code.toString().trimmed()) : QVariant::fromValue<qlonglong>(code.toLongLong());
    if (text ? key.toString().isEmpty() : key.toLongLong() == 0)
        return std::nullopt;
    // At most one LIMIT 1 probe is run per column, and the loop stops at the first column whose
    // probe returns a valid value. For a ledger the Trn_Mst columns are probed first.
    for (const CodeColumn& col : columnsHolding(kind))
        if (c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(name(col.table), name(col.column)), {key})
                .isValid())
            return col;
    return std::nullopt;
}

// The first SELECT names its column n, and UNION ALL takes its column names from that SELECT. The
// outer MAX skips the NULL of an empty table. For Designation the query is SELECT MAX(n) FROM
// (SELECT MAX(Ed_Code) AS n FROM Emp_Dsg UNION ALL SELECT MAX(Emp_DsgCode) FROM Emp_Mst) held. For
// Employee it also reads Emp_Sub.Ems_RefNo.
QString largestNumberHeldQuery(Coded kind)
{
    const CodeOwner& owner = ownerOf(kind);
    QStringList parts{QStringLiteral("SELECT MAX(%1) AS n FROM %2").arg(name(owner.key), name(owner.table))};
    std::vector<CodeColumn> cols = columnsHolding(kind);
    for (const CodeColumn& part : kOwnParts)
        if (part.kind == kind)
            cols.push_back(part);
    for (const CodeColumn& col : cols)
        parts << QStringLiteral("SELECT MAX(%1) FROM %2").arg(name(col.column), name(col.table));
    return QStringLiteral("SELECT MAX(n) FROM (%1) held").arg(parts.join(QStringLiteral(" UNION ALL ")));
}

QString largestLedgerCodeHeld(Connection& c, const QString& lowest, const QString& highest)
{
    // One MAX a column, each over a range its index (where it has one) reads
    // from the top: a code of another length sorts outside the range, or is
    // left out by its length.
    std::vector<CodeColumn> cols = columnsHolding(Coded::Ledger);
    for (const CodeColumn& part : kOwnParts)
        if (part.kind == Coded::Ledger)
            cols.push_back(part);
    // Each SELECT has three placeholders, so binds must grow by lowest, highest and width in that
    // order for each column added below. For example, "2630001" (seven characters) sorts between
    // "26300001" and "26399999" as text, and only the length test leaves it out.
    QStringList parts{QStringLiteral("SELECT MAX(Ac_Code) AS code FROM Ac_Mst WHERE Ac_Code BETWEEN ? AND ? "
                                     "AND length(Ac_Code) = ?")};
    // The width is taken from lowest alone, so highest must have the same length.
    const int width = int(lowest.size());
    QVariantList binds{lowest, highest, width};
    for (const CodeColumn& col : cols) {
        parts << QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %1 BETWEEN ? AND ? AND length(%1) = ?")
                     .arg(name(col.column), name(col.table));
        binds << lowest << highest << width;
    }
    const QVariant v =
        c.scalar(QStringLiteral("SELECT MAX(code) FROM (%1) held").arg(parts.join(QStringLiteral(" UNION ALL "))), binds);
    // The result is NULL when no column holds a code in the range. The value is trimmed so that
    // padding never reaches the caller.
    return v.isNull() ? QString() : v.toString().trimmed();
}

std::vector<DanglingCode> danglingCodes(Connection& c, bool skipPostings)
{
    // asked[k] is the column whose SELECT carries part = k, which lets each result row be mapped
    // back. It points into the static kColumns, so the pointers stay valid.
    QStringList parts;
    std::vector<const CodeColumn*> asked;
    for (const CodeColumn& col : kColumns) {
        if (skipPostings && holdsLedgerCode(col.kind) && QLatin1String(col.table) == u"Trn_Mst")
            continue;
        const CodeOwner& owner = ownerOf(col.kind);
        const QString held = QStringLiteral("t.%1").arg(name(col.column));
        // NULL and the owner's "no code" value (empty text, or 0) are not uses, so they are never
        // reported as dangling.
        const QString some = owner.textKey ? QStringLiteral("COALESCE(%1, '') <> ''").arg(held)
                                           : QStringLiteral("COALESCE(%1, 0) <> 0").arg(held);
        // The CAST lets text and numeric codes share one UNION column. The NOT EXISTS keeps only
        // codes the owner table lacks, and the GROUP BY gives one row per distinct code with its
        // row count. Example: three Sls_Sub rows holding item 57 that Itm_Mst lacks give part k,
        // "57", 3.
        parts << QStringLiteral("SELECT %1 AS part, CAST(%2 AS VARCHAR(40)) AS code, COUNT(*) AS n FROM %3 t WHERE %4 "
                                "AND NOT EXISTS (SELECT 1 FROM %5 o WHERE o.%6 = %2) GROUP BY %2")
                     .arg(int(asked.size()))
                     .arg(held, name(col.table), some, name(owner.table), name(owner.key));
        asked.push_back(&col);
    }
    std::vector<DanglingCode> out;
    // The result is sorted by the part index and then by code, so the output follows kColumns'
    // order. Codes are compared as text, so "10" sorts before "9".
    QSqlQuery q = c.exec(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2"));
    while (q.next()) {
        const CodeColumn& col = *asked[size_t(q.value(0).toInt())];
        out.push_back({col.kind, name(col.table) + u'.' + name(col.column), q.value(1).toString().trimmed(),
                       q.value(2).toLongLong()});
    }
    return out;
}

}  // namespace kovra
