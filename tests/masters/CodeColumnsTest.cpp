// The one list of the columns that hold a record's code (core/CodeColumns.h)
// against the company's schema, and what it serves: a new code is drawn
// above every code a row still holds, a Delete asks every column, and the
// audit names a code held that no record has.

#include "Acc.h"
#include "BankMst.h"
#include "CatMst.h"
#include "CodeColumns.h"
#include "CompanyAudit.h"
#include "CompanyLeftBroken.h"
#include "DataAccess.h"
#include "EmpDsgCtgSecSit.h"
#include "Employee.h"
#include "ItemMaster.h"
#include "LoginState.h"
#include "Seams.h"
#include "Site.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <QSet>

using namespace kovra;

namespace {

// A column whose name reads like a code of a record, a site or a branch.
const QRegularExpression kLooksLikeACode(QStringLiteral("(code|cd|site|branch|head|for|_from|_to)$"),
                                         QRegularExpression::CaseInsensitiveOption);

// Columns whose names read like a code but hold none of the listed kinds, each with why.
struct NotACode {
    // The table and column as the schema names them; key() lowers both, so a listing spelled in
    // any case, such as "Is_site" or "SS_AcCd", still meets the schema's row.
    const char* table;
    const char* column;
    const char* why;
};

// Reasons shared by several entries, so that those entries read alike.
constexpr const char* kFirmBranch = "the firm's own branch number, which no window deletes";
constexpr const char* kOwnKey = "a record's own key, of a kind no other row's code is checked against";
constexpr const char* kTypedCode = "the code the clerk types, kept on the record itself";
constexpr const char* kSiteName = "a site's name as typed, not its number";
constexpr const char* kEmployeeName = "the employee's name as the grid showed it; the line's number is listed";

// Each entry must be a column the schema has and must not also be listed in codeColumns() or
// ownPartColumns() or be a record's owner key; either case fails the first test. An entry only
// excuses a column from the name check.
const NotACode kNotCodes[] = {
    {"Trn_Mst", "Trn_BrCd", kFirmBranch},
    {"Trn_DayTot", "Dt_Code", "worked out from the postings by their triggers"},
    {"Trn_DayTot", "Dt_BrCd", "worked out from the postings by their triggers"},
    {"Trn_DayTot", "Dt_Site", "worked out from the postings by their triggers"},
    {"Trn_MonTot", "Mt_Code", "worked out from the postings by their triggers"},
    {"Trn_MonTot", "Mt_BrCd", "worked out from the postings by their triggers"},
    {"Trn_MonTot", "Mt_Site", "worked out from the postings by their triggers"},
    {"Class_Mst", "Cls_Code", kOwnKey},
    {"Hd_Level1", "H1_Code", kOwnKey},
    {"Hd_Level2", "H2_Code", kOwnKey},
    {"Hd_Level3", "H3_Code", kOwnKey},
    {"Ac_Sub", "As_Branch", kFirmBranch},
    {"RecPay_Trn", "Rp_Branch", kFirmBranch},
    {"BankRecPay_Trn", "Bp_Branch", kFirmBranch},
    {"Jrnl_Trn", "Jt_Branch", kFirmBranch},
    {"Jrnl_Sub", "Js_Branch", kFirmBranch},
    {"Gbl_Trn", "Gt_Branch", kFirmBranch},
    {"Gbl_Sub", "Gs_Branch", kFirmBranch},
    {"CeBp_Trn", "Cp_CHead", "a ledger's name as shown beside its code"},
    {"CeBp_Trn", "Cp_DHead", "a ledger's name as shown beside its code"},
    {"CeBp_Trn", "Cp_Branch", kFirmBranch},
    {"Bank_Mst", "Bm_Code", kOwnKey},
    {"Bank_Mst", "Bm_UsCd", kTypedCode},
    {"Bank_Branch", "Bb_BmCode", "a bank, whose Delete asks its branches itself"},
    {"Cls_Stk", "Cl_Code", "an account class's number"},
    {"Address_Mst", "Add_Branch", kFirmBranch},
    {"Sls_Trn", "St_ClientCode", "a number no window sets (stored as 0)"},
    {"Prh_Trn", "Prh_DrHead", "a ledger's name as shown beside its code"},
    {"Prh_Trn", "prh_ClientCode", "a number no window sets (stored as 0)"},
    {"Dmg_Trn", "Dt_ClientCode", "a number no window sets (stored as 0)"},
    {"Cat_Mst", "Cat_AcCode", "a text kept as the screens send it, never read as a ledger's code"},
    {"Itm_Mst", "Itm_UsCd", kTypedCode},
    {"Itm_Mst", "Itm_AcCode", "an account's name as typed, never read as a ledger's code"},
    {"Supplier_Mst", "Sup_Code", kOwnKey},
    {"Vehicle_Mst", "Vm_Code", kOwnKey},
    {"Vehicle_Trn", "Vt_From", "a trip's places as typed"},
    {"Vehicle_Trn", "Vt_To", "a trip's places as typed"},
    {"Iss_Trn", "Ist_Site", kSiteName},
    {"Rec_Trn", "Ret_Site", kSiteName},
    {"Mbr_Mst", "Mb_Code", kOwnKey},
    {"Mbr_Mst", "Mb_KmCode", "a member's plan, kept by the network's own saves"},
    {"Mbr_Add", "Ma_MbrCode", "a member's own address row"},
    {"Mbr_Spn", "Msp_Code", kOwnKey},
    {"Mbr_Spn", "Msp_MbrCode", "a member's own upline row"},
    {"KitPlan_Type", "Kp_Code", kOwnKey},
    {"Kit_Mst", "Km_Code", kOwnKey},
    {"Kit_Mst", "Km_KpCode", "a plan's type, kept by the network's own saves"},
    {"Kit_Rate", "Kr_Code", "a plan's own item lines"},
    {"Emp_Mst", "Emp_UsCd", kTypedCode},
    {"Qtn_Trn", "Qt_Branch", kFirmBranch},
    {"Attn_Sub", "Ats_Branch", kFirmBranch},
    {"Attn_Trn", "Att_Branch", kFirmBranch},
    {"Leave_Trn", "Lvt_Branch", kFirmBranch},
    {"Leave_Sub", "Lvs_Branch", kFirmBranch},
    {"IO_Trn", "It_Site", kSiteName},
    {"IO_Sub", "Is_site", kSiteName},
    {"IO_Sub", "Is_Code", kEmployeeName},
    {"Sal_Trn", "St_Site", kSiteName},
    {"Sal_Sub", "Ss_Site", kSiteName},
    {"Sal_Sub", "Ss_Code", kEmployeeName},
    {"Sal_Sub", "SS_AcCd", "the cash or bank description paid through, as shown"},
    {"Pay_Trn", "Pt_Site", kSiteName},
    {"Pay_Sub", "Ps_Site", kSiteName},
    {"Pay_Sub", "Ps_Code", kEmployeeName},
    {"Adv_Trn", "At_Site", kSiteName},
    {"Adv_Sub", "As_Site", kSiteName},
    {"Adv_Sub", "As_Code", kEmployeeName},
    {"Adv_Sub", "As_AcCd", "the description paid through (Desc_Mst), not a ledger"},
    {"Desc_Mst", "Dm_Code", kOwnKey},
    {"PaySlip_Trn", "Pst_Branch", kFirmBranch},
    {"PaySlip_Sub", "Pss_Branch", kFirmBranch},
    {"EmpCategory_Mst", "Cat_Code", kOwnKey},
};

// The one form every set here holds, "table.column" in lower case: key("Sal_Sub", "Ss_Code") gives
// "sal_sub.ss_code", the form the name pattern is matched against.
QString key(const QString& table, const QString& column) { return table.toLower() + u'.' + column.toLower(); }
// For the const char* names the lists here hold, read as Latin-1.
QString key(const char* table, const char* column) { return key(QLatin1String(table), QLatin1String(column)); }

// A test on a company database, whose schema the shown queries read on either back end.
class CodeColumnsTest : public test::CompanyDbTest {
protected:
    // Every column of the company's tables, as "table.column" in lower case.
    static QSet<QString> schemaColumns()
    {
        const QString sql =
            test::isPostgresRun()
                ? QStringLiteral("SELECT c.table_name, c.column_name FROM information_schema.columns c JOIN "
                                 "information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
                                 "WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE'")
                : QStringLiteral("SELECT m.name, p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                                 "WHERE m.type = 'table'");
        QSet<QString> out;
        // queryRows hands each row back as its fields joined by '|', so field 0 is the table and
        // field 1 the column.
        for (const QString& row : test::queryRows(sql)) {
            const QStringList f = row.split(u'|');
            out.insert(key(f[0], f[1]));
        }
        return out;
    }
    // The audit's lines about a code held that no record has, picked by the fault's wording; they
    // come in the audit's own order, so callers sort before comparing.
    static std::vector<QString> breachesOfCodes()
    {
        std::vector<QString> out;
        for (const audit::Breach& b : audit::auditCompany(Cn()))
            if (b.fault.contains(u"which is not on file"))
                out.push_back(b.text());
        return out;
    }
};

}  // namespace

TEST_F(CodeColumnsTest, EveryColumnOfACodeInTheSchemaIsListedOrSaidNotToBeOne)
{
    const QSet<QString> schema = schemaColumns();
    // A column known to exist, asked for in lower case: if the schema query returned nothing or
    // keyed its rows otherwise, this fails here instead of the name check passing with nothing to
    // check.
    ASSERT_TRUE(schema.contains(QStringLiteral("sls_trn.st_claccd")));
    QSet<QString> known;
    // Every listed column must be in the schema, so a renamed or dropped column in the lists fails
    // naming it.
    for (const std::vector<CodeColumn>* list : {&codeColumns(), &ownPartColumns()})
        for (const CodeColumn& col : *list) {
            EXPECT_TRUE(schema.contains(key(col.table, col.column))) << "listed but not in the schema: " << col.table << '.'
                                                                      << col.column;
            known.insert(key(col.table, col.column));
        }
    // Each kind's owner table and key column is known too: a record's own key is not a code held
    // of another record.
    for (const Coded kind : {Coded::Item, Coded::Site, Coded::Designation, Coded::Section, Coded::Category,
                             Coded::EmployeeSite, Coded::BankBranch, Coded::ItemCategory, Coded::Ledger, Coded::Employee,
                             Coded::EmployeeLedger})
        known.insert(key(ownerOf(kind).table, ownerOf(kind).key));
    // An entry that is both listed and excused fails; it is still added, so it is not reported
    // again as unlisted.
    for (const NotACode& n : kNotCodes) {
        EXPECT_TRUE(schema.contains(key(n.table, n.column))) << "said not a code but not in the schema: " << n.table << '.'
                                                             << n.column;
        EXPECT_FALSE(known.contains(key(n.table, n.column))) << "both listed and said not a code: " << n.table << '.'
                                                             << n.column;
        known.insert(key(n.table, n.column));
    }
    QStringList unlisted;
    // The pattern is anchored at the end of "table.column": "iss_trn.ist_site" matches on "site"
    // and "sal_sub.ss_code" on "code". Every match that no list accounts for is named.
    for (const QString& column : schema)
        if (kLooksLikeACode.match(column).hasMatch() && !known.contains(column))
            unlisted << column;
    // Sorted so the failure message lists the columns in a fixed order across runs and back ends.
    unlisted.sort();
    EXPECT_EQ(unlisted, QStringList()) << "a column that may hold a ledger's, item's, employee's or site's code: add it to "
                                          "core/CodeColumns.cpp, or here with why it holds none";
}

TEST_F(CodeColumnsTest, ANewCodeIsDrawnAboveEveryCodeARowStillHolds)
{
    test::companyLeftBroken("rows left by records deleted before are written alone, as the input of the draws");
    // Item 1 is on file while a note line then names item 7: the drawn code must pass 7, not
    // follow the masters alone, which would give 2.
    Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name) VALUES (1, 'I1', 'CEMENT')"));
    struct Case {
        const char* what;
        const char* left;  // a row naming a record deleted before
        // Saves one new record of the kind through its own save and returns the code it was given,
        // as text.
        std::function<QString()> add;
        const char* drawn;
    };
    // In each case the left row holds the highest code of its kind, and the new code is drawn one
    // above it: ledger 26300004 left gives 26300005, item 7 gives 8, employee 9 gives 10, site 5
    // gives 6, category 4 gives 5, designation 6 gives 7, bank branch 3 gives 4.
    const Case cases[] = {
        {"ledger", "INSERT INTO Sls_Trn (St_Refno, St_Fs, St_InvNo, St_ClAcCd) VALUES (1, 'B', '1', '26300004')",
         [] {
             Acc a;
             a.AcH3Ident = QStringLiteral("263");
             a.AcName = a.AcLisName = QStringLiteral("NEW SUPPLIER");
             a.AsCrDr = QStringLiteral("C");
             a.AsBranch = BranchCode;
             int addNew = Acc::Add;
             EXPECT_TRUE(a.SaveAcc(addNew));
             return a.AcCode;
         },
         "26300005"},
        {"item", "INSERT INTO Iss_Sub (Iss_Refno, Iss_ItCd) VALUES (1, 7)",
         [] {
             ItemMaster i;
             i.ItmName = QStringLiteral("SAND");
             EXPECT_TRUE(i.SaveItm(false)) << i.refusal().toStdString();
             return QString::number(i.savedCode());
         },
         "8"},
        {"employee", "INSERT INTO Sal_Sub (Ss_Refno, Ss_P_Refno, Ss_EmpCode) VALUES (1, 1, 9)",
         [] {
             Employee e;
             e.EmpName = QStringLiteral("DEVI");
             e.EmpCrDr = QStringLiteral("D");
             e.EmpSalType = QStringLiteral("M");
             e.EmpActive = QStringLiteral("A");
             EXPECT_TRUE(e.SaveEmp_Mst(true));
             return QString::number(e.EmpRefNo);
         },
         "10"},
        {"site", "INSERT INTO Leave_Trn (Lvt_RefNo, Lvt_Site) VALUES (1, 5)",
         [] {
             Site s;
             s.StSiteNm = QStringLiteral("HARBOUR");
             EXPECT_EQ(s.SaveSite(true), NameSave::Saved);
             return QString::number(s.StRefno);
         },
         "6"},
        {"item category", "INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_CatCd) VALUES (2, 'I2', 'LIME', 4)",
         [] {
             CatMst k;
             k.CtName = QStringLiteral("PAINTS");
             EXPECT_EQ(k.SaveCategory(true), NameSave::Saved);
             // The category's code is read back by its name rather than taken from the saved
             // object.
             return Cn().scalar(QStringLiteral("SELECT Cat_Code FROM Cat_Mst WHERE Cat_Name = 'PAINTS'")).toString();
         },
         "5"},
        {"designation", "INSERT INTO Emp_Mst (Emp_Refno, Emp_DsgCode) VALUES (40, 6)",
         [] {
             EmpDsgCtgSecSit d;
             d.Name = QStringLiteral("MASON");
             EXPECT_TRUE(d.SaveEmp_Dsg(true));
             return QString::number(d.Code);
         },
         "7"},
        {"bank branch", "INSERT INTO Mbr_Mst (Mb_Code, Mb_RegNo, Mb_BankBranch) VALUES (1, '100', 3)",
         [] {
             // The branch's bank is put on file first, so the branch's save has a bank to name.
             Cn().exec(QStringLiteral("INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (1, 'CANARA BANK', 'CNRB')"));
             BankMst b;
             b.BbBmCode = 1;
             b.BbName = QStringLiteral("MG ROAD");
             b.BbIFSC = QStringLiteral("CNRB0001234");
             b.BbDispName = QStringLiteral("CNRB ( MG ROAD Branch )");
             bool addNew = true;
             EXPECT_TRUE(b.SaveBank_Branch(addNew));
             return QString::number(b.BbCode);
         },
         "4"},
    };
    // The cases share one company and nothing is cleared between them, so each case's row must
    // name a code above anything an earlier case left for its kind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cn().exec(QString::fromLatin1(c.left));
        EXPECT_EQ(c.add(), QLatin1String(c.drawn));
    }
}

// The item's Delete asks every column that holds an item's code: a bill's,
// a note's, a kit's or an allocation's line naming the item keeps it, in the
// inventory masters' words; with no row left it goes.
TEST_F(CodeColumnsTest, AnItemNamedByAnyRowIsNotDeleted)
{
    test::companyLeftBroken("lines naming the item are written alone, as the input of the Delete");
    ItemMaster item;
    item.ItmName = QStringLiteral("CEMENT");
    ASSERT_TRUE(item.SaveItm(false)) << item.refusal().toStdString();
    const qint32 code = item.savedCode();
    // The columns that must be given a value for a row to be stored at all.
    const QString required =
        test::isPostgresRun()
            ? QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                             "AND lower(table_name) = lower(?) AND is_nullable = 'NO' AND column_default IS NULL")
            : QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE \"notnull\" = 1 AND dflt_value IS NULL");
    // One row is written per column that holds an item's code, each alone in its table when the
    // Delete is asked.
    const std::vector<CodeColumn> columns = columnsHolding(Coded::Item);
    ASSERT_FALSE(columns.empty());
    for (const CodeColumn& col : columns) {
        SCOPED_TRACE(std::string(col.table) + '.' + col.column);
        // The item's column takes the code and every other required column takes '1', the least a
        // row needs to be stored.
        QStringList names{QLatin1String(col.column)};
        QStringList values{QStringLiteral("'%1'").arg(code)};
        for (const QString& other : test::queryRows(required, {QLatin1String(col.table)}))
            if (other.compare(QLatin1String(col.column), Qt::CaseInsensitive) != 0) {
                names << other;
                values << QStringLiteral("'1'");
            }
        Cn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(QLatin1String(col.table), names.join(u','), values.join(u',')));
        // The Delete must refuse with the inventory masters' wording by throwing DbError;
        // returning at all counts as a failure.
        try {
            DeleteItem(Cn(), code, {});
            ADD_FAILURE() << "deleted while a row names it";
        } catch (const DbError& e) {
            EXPECT_EQ(e.text(), QLatin1String(ItemInUseText));
        }
        // The refusal must leave the item itself on file, under its name.
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Itm_Name FROM Itm_Mst WHERE Itm_Code = ?"), {code}),
                  QStringList{"CEMENT"});
        // Emptying the whole table, not just the row, leaves no line naming the item before the
        // next column is tried.
        Cn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(col.table)));
    }
    // With every table emptied, the same Delete goes through and reports one row removed.
    EXPECT_EQ(DeleteItem(Cn(), code, {}), 1);
}

TEST_F(CodeColumnsTest, ASiteNamedByAnyRowIsNotDeleted)
{
    test::companyLeftBroken("notes and sheets naming a site are written alone, as the input of the Delete");
    struct Case {
        const char* what;
        const char* row;
        SiteDeletion answer;
    };
    // Notes that move stock between sites answer HasPostings and sheets of people answer
    // HasAttendance; a site with no row answers Deleted.
    const Case cases[] = {
        {"a store issue's from site", "INSERT INTO Iss_Trn (Ist_Refno, Ist_From, Ist_To) VALUES (1, %1, 0)",
         SiteDeletion::HasPostings},
        {"a liquor note's to site", "INSERT INTO Isl_Trn (Ilt_RefNo, Ilt_FromSite, Ilt_ToSite) VALUES (1, 0, %1)",
         SiteDeletion::HasPostings},
        {"a leave sheet", "INSERT INTO Leave_Trn (Lvt_RefNo, Lvt_Site) VALUES (1, %1)", SiteDeletion::HasAttendance},
        {"a pay-slip run", "INSERT INTO PaySlip_Trn (Pst_RefNo, Pst_Site) VALUES (1, %1)", SiteDeletion::HasAttendance},
        {"nothing", nullptr, SiteDeletion::Deleted},
    };
    int site = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new site per case, so that one deleted in an earlier case is never asked again.
        Site s;
        s.StSiteNm = QStringLiteral("SITE %1").arg(++site);
        ASSERT_EQ(s.SaveSite(true), NameSave::Saved);
        if (c.row)
            Cn().exec(QString::fromLatin1(c.row).arg(s.StRefno));
        // A fresh Site object asks the Delete, so nothing the saving object holds can sway the
        // answer.
        EXPECT_EQ(Site().DeleteSite(s.StRefno), c.answer);
        // Every table the cases write is emptied after each case, so only the current case's row
        // can name the site.
        for (const char* table : {"Iss_Trn", "Isl_Trn", "Leave_Trn", "PaySlip_Trn"})
            Cn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
}

TEST_F(CodeColumnsTest, TheAuditNamesACodeHeldThatNoRecordHas)
{
    test::companyLeftBroken("rows naming records not on file are written alone, as the input of the audit");
    // The item's category 0 and, below, site 0 and an empty employee code stand for nothing and
    // must not be named.
    Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_CatCd) VALUES (1, 'I1', 'CEMENT', 0)"));
    Cn().exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'HARBOUR')"));
    // Rows that point at records on file, or at nothing (0, empty): not named.
    Cn().exec(QStringLiteral("INSERT INTO Iss_Sub (Iss_Refno, Iss_ItCd, Iss_From, Iss_To) VALUES (1, 1, 1, 0)"));
    Cn().exec(QStringLiteral("INSERT INTO Attn_Sub (Ats_RefNo, Ats_SlNo, Ats_EmpAccCode, Ats_Site) VALUES (1, 1, '', 0)"));
    // Rows that point at records on file, or at nothing, give the audit no line about codes.
    EXPECT_EQ(breachesOfCodes(), std::vector<QString>());

    // Each row names one record not on file; the audit's line reads "table.column: N rows hold
    // kind code, which is not on file", with one row per case.
    const struct {
        const char* row;
        const char* named;
    } cases[] = {
        {"INSERT INTO Sls_Trn (St_Refno, St_Fs, St_InvNo, St_ClAcCd) VALUES (1, 'B', '1', '26399999')",
         "Sls_Trn.St_ClAcCd: 1 rows hold ledger 26399999, which is not on file"},
        {"INSERT INTO Attn_Sub (Ats_RefNo, Ats_SlNo, Ats_EmpAccCode) VALUES (2, 1, '47199999')",
         "Attn_Sub.Ats_EmpAccCode: 1 rows hold employee 47199999, which is not on file"},
        {"INSERT INTO Sal_Sub (Ss_Refno, Ss_P_Refno, Ss_EmpCode) VALUES (1, 1, 99)",
         "Sal_Sub.Ss_EmpCode: 1 rows hold employee 99, which is not on file"},
        {"INSERT INTO Iss_Sub (Iss_Refno, Iss_ItCd) VALUES (2, 98)", "Iss_Sub.Iss_ItCd: 1 rows hold item 98, which is not on file"},
        {"INSERT INTO Attn_Trn (Att_RefNo, Att_Site) VALUES (1, 97)", "Attn_Trn.Att_Site: 1 rows hold site 97, which is not on file"},
        {"INSERT INTO Emp_Mst (Emp_Refno, Emp_DsgCode) VALUES (1, 96)",
         "Emp_Mst.Emp_DsgCode: 1 rows hold designation 96, which is not on file"},
        {"INSERT INTO Mbr_Mst (Mb_Code, Mb_BankBranch) VALUES (1, 95)",
         "Mbr_Mst.Mb_BankBranch: 1 rows hold bank branch 95, which is not on file"},
        {"UPDATE Itm_Mst SET Itm_CatCd = 94", "Itm_Mst.Itm_CatCd: 1 rows hold category 94, which is not on file"},
    };
    std::vector<QString> expected;
    for (const auto& c : cases) {
        Cn().exec(QString::fromLatin1(c.row));
        expected.push_back(QString::fromLatin1(c.named));
    }
    std::vector<QString> found = breachesOfCodes();
    // Both lists are sorted, since nothing here fixes the order in which the audit goes through
    // its columns.
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}
