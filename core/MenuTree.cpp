/*
 * Holds the menu bar as a fixed table, built once, and answers lookups over it: an item by name,
 * the menus above an item, and the items that open a screen. AccessLevels joins that table to the
 * per-item levels read from "Mnu_Mst". An item is allowed when neither its own row nor any
 * enclosing menu's row hides it, and a screen is allowed when any item guarding it is allowed.
 * Every name comparison ignores case. Parenthood comes only from row order and level numbers, so
 * the table's order carries the tree's shape.
 */
#include "MenuTree.h"
#include "DataAccess.h"
#include "Database.h"

#include <algorithm>

namespace kovra {
namespace menu {

namespace {

// The payroll code-list screen: which list it edits and its heading.
Presets empGrp(const char* postFix, const char* heading)
{
    // The Property preset sets the screen's PostFix to the list code passed in ("DSG", "SEC",
    // "CTG" or "SITE" in the tree), and the Text preset retitles LblHead, so one FrmEmpGrp screen
    // serves all four lists.
    return {{Preset::Property, "PostFix", postFix}, {Preset::Text, "LblHead", heading}};
}

// The ledger with its peak or low balance button in place of the plain ones.
Presets ledgerBalanceButton(const char* button)
{
    // Shows the given button and hides CmdIndex and CmdCrReport, so the peak and low balance items
    // open FrmRepLedger with their own button in place of those two.
    return {{Preset::Show, button}, {Preset::Hide, "CmdIndex"}, {Preset::Hide, "CmdCrReport"}};
}

// Each row fills Item's fields in declaration order: level, name, caption, shortcut, hidden,
// disabled, action, screen, activity, presets. Rows run depth first, with each child after its
// parent, and ancestors() depends on that; moving a row changes which menu it belongs to.
std::vector<Item> buildTree()
{
    using A = Action;
    // One screen can sit under several rows with different presets, for example FrmRepLedger under
    // LEDGER, PEAK BALANCE and LOW BALANCE; guardsOf() returns all of them.
    return {
        {1, "MnuInv", "DAROZORU", {}, false, false, A::None, {}, {}},
        {2, "MnuInvMaster", "MASTER", {}, false, false, A::None, {}, {}},
        {3, "MnuMember", "MEMBER", {}, false, false, A::Show, "FrmMbr", {}},
        {3, "MnuPlan", "PLAN", {}, false, false, A::Show, "FrmKitMst", {}},
        {3, "MnuPlanType", "PLAN TYPE", {}, false, false, A::Show, "FrmKitPlan", {}},
        {3, "MnuItem", "ITEM", {}, false, false, A::Show, "FrmItemMaster", {}},
        {3, "MnuBankBranch", "BANK BRANCH", {}, false, false, A::Show, "FrmBankBranch", {}},
        {3, "MnuCtg", "CATEGORY", {}, false, false, A::Show, "FrmCategories", {}},
        {2, "MnuTransactions", "TRANSACTIONS", {}, false, false, A::None, {}, {}},
        {3, "MnuPurchase", "PURCHASE", {}, false, false, A::Show, "FrmPurchase", {}},
        {3, "MnuSales", "SALES", {}, false, false, A::Show, "FrmSales", {}},
        {1, "MnuTplAccAccounts", "&ACCOUNTS", {}, false, false, A::None, {}, {}},
        {2, "MnuMstAccMaster", "MASTER", {}, false, false, A::None, {}, {}},
        {3, "MnuMstAcCLedger", "LEDGER HEAD", "Ctrl+L", false, false, A::Show, "FrmAccHead", "Open Account Master"},
        {3, "MnuMstAccClosingstock", "CLOSING STOCK", {}, false, false, A::Show, "FrmClsStkAcc", {}},
        {3, "MnuMstAccClass", "TYPE", {}, true, false, A::Show, "FrmAccClass", "Open Acc Class"},
        {2, "MnuTnrAccTrans", "TRANSACTION", {}, false, false, A::None, {}, {}},
        {3, "MnuTrnAccReceiptsAndPayments", "CASH  ENTRY", "Ctrl+C", false, false, A::Show, "FrmRecAndPmt", "Open Receipt And Payment"},
        {3, "MnuTrnAccContra", "BANK ENTRY", "Ctrl+B", false, false, A::Show, "FrmBankRecAndPmt", "Open Contra"},
        {3, "MnuTrnJournalEntr", "JOURNAL ENTRY", "Ctrl+J", false, false, A::Show, "FrmJournalNew", "Open Journal"},
        {3, "MnuTrnJournalEntrynew", "JOURNAL ENTRY New", {}, true, false, A::None, {}, {}},
        {3, "MnuTrnAccCshEntryByPosting", "COMPOUND ENTRY", {}, true, false, A::Show, "FrmCshEntryByPosting", "Open Cash Entry By Posting"},
        {2, "MnuRptAccReports", "REPORTS", {}, false, false, A::None, {}, {}},
        {3, "MnuRptAccBookOfAccounts", "BOOK OF ACCOUNTS", {}, false, false, A::None, {}, {}},
        {4, "MnuRptAccCashBook", "CASH BOOK", "Ctrl+S", false, false, A::Show, "FrmRepCashBook", "View Cashbook"},
        {4, "MnuRptAccDayBook", "DAY BOOK", "Ctrl+Y", false, false, A::Show, "FrmRepDayhBook", "View DayBook"},
        {4, "MnuRptAccLedger", "LEDGER", "Ctrl+D", false, false, A::Show, "FrmRepLedger", "View Ledger"},
        {4, "MnuRptAccBankBook", "BANK BOOK", {}, true, false, A::None, {}, {}},
        {4, "MnuRptAccJournalBook", "JOURNAL BOOK", {}, true, false, A::None, {}, {}},
        {4, "MnuRptAccCbWithBank", "C.B WITH BANK", {}, true, false, A::None, {}, {}},
        {4, "MnuRptAccSundryCreditorsLedger", "SUNDRY CREDITORS LEDGER", {}, true, false, A::Show, "FrmRepSundryCreditors", {}},
        {4, "MnuRptAccSundryDebtorsLedger", "SUNDRY DEBTORS LEDGER", {}, true, false, A::Show, "FrmRepSundryDebitors", {}},
        {3, "MnuRptAccAnalyticalStatements", "ANALYTICAL STATEMENTS", {}, false, false, A::None, {}, {}},
        {4, "MnuRptAccTrialBalance", "TRIAL BALANCE", "Ctrl+T", false, false, A::Show, "FrmRepTrialNew", "View Trial Balance"},
        {4, "MnuRptAccReceiptsAndPayments", "RECEIPTS & PAYMENTS", "Ctrl+R", false, false, A::Show, "FrmRepTrial", {}},
        {4, "MnuRptAccAcDivisionAnalysis", "A/C DIVISION ANALYSIS", {}, true, false, A::None, {}, {}},
        {4, "MnuRptAccDepreciationTable", "DEPRECEIATION TABLE", {}, true, false, A::None, {}, {}},
        {4, "MnuRptAccBankReconciliation", "BANK RECONCILLATION", {}, true, false, A::None, {}, {}},
        {4, "MnuRptAccComparisonAcHeads", "COMPARSION A/C HEADS", {}, true, false, A::None, {}, {}},
        {1, "MnuTplInventory", "INVENTORY", {}, true, true, A::None, {}, {}},
        {2, "MnuMstInv", "MASTER", {}, false, false, A::None, {}, {}},
        {3, "MnuGroupMaintenance", "GROUP MAINTENANCE", {}, false, false, A::Show, "FrmCategories", {}},
        {3, "MnuSiteMaintenance", "SITE MAINTENANCE", {}, false, false, A::Show, "FrmSite", {}},
        {3, "MnuItemMaintenance", "ITEM MAINTENANCE", {}, false, false, A::Show, "FrmItemMaster", {}},
        {3, "MnuClient", "CLIENT MAINTENANCE", {}, false, false, A::Show, "FrmClientNew", {}},
        {3, "MnuVehicle", "VEHICLE MAINTAINANCE", {}, false, false, A::Show, "FrmVehicle", {}},
        {2, "MnuTrnInvTrans", "TRANSACTIONS", {}, false, false, A::None, {}, {}},
        {3, "MnuPurchaseEntry", " PURCHASE ENTRY", {}, false, false, A::None, {}, {}},
        {3, "MnuTripSheet", "TRIP SHEET ENTRY", {}, false, false, A::Show, "FrmVehTrip", {}},
        {2, "MnuRptInvReports", "REPORTS", {}, false, false, A::None, {}, {}},
        {3, "mnuPurchaseRegister", "PURCHASE REGISTER", {}, false, false, A::Show, "FrmPurchaseReport", {}},
        {3, "mnuTripReg", "TRIP REGISTER", {}, false, false, A::Show, "FrmTripReg", {}},
        {1, "MnuTplPayrollSystem", "PAY ROLL SYSTEM", {}, true, false, A::None, {}, {}},
        {2, "mnuPayMasterMaintenance", "MASTER MAINTENANCE", {}, false, false, A::None, {}, {}},
        {3, "MnuPayEmployeeMaintance", "Employee Maintanace", {}, false, false, A::Show, "FrmEmpMstNew", "Open Employeee Master"},
        {3, "MnupayGeneralSetup", "General Setup", {}, false, false, A::Show, "FrmEmpGeneralSetup", "Open General Setup"},
        {3, "MnuPayGroups", "Category / Designation/Site/Section", {}, false, false, A::None, {}, {}},
        {4, "MnuPayDesignationMaintance", "Designation", {}, false, false, A::NewInstance, "FrmEmpGrp", "Open Employee Designation", empGrp("DSG", "EMPLOYEE DESIGNATION")},
        {4, "MnuPaySection", "Section", {}, false, false, A::NewInstance, "FrmEmpGrp", "Open Employee Section", empGrp("SEC", "EMPLOYEE WORKING SECTION")},
        {4, "MnuPayCategoryMaintance", "Category", {}, false, false, A::NewInstance, "FrmEmpGrp", "Open Employee Category", empGrp("CTG", "EMPLOYEE CATEGORY ")},
        {4, "MnuPaySite", "Site", {}, false, false, A::NewInstance, "FrmEmpGrp", "Open Employee Site", empGrp("SITE", "EMPLOYEE SITE")},
        {2, "MnuPayTransactions", "TRANSACTIONS", {}, false, false, A::None, {}, {}},
        {3, "MnuPayAttendanceEntry", "OVER TIME ENTRY", {}, false, false, A::Show, "FrmAttendance", {}},
        {3, "MnuPayLeaveEntry", "LEAVE ENTRY", {}, false, false, A::Show, "FrmLeave", {}},
        {3, "MnuPaySlip", "PAY SLIP ENTRY", {}, false, false, A::Show, "FrmPaySlip", {}},
        {3, "MnuPayQtn", "QUOTATION WORK ENTRY", {}, true, false, A::Show, "FrmQtn", {}},
        {2, "MnuPayReport", "REPORTS", {}, false, false, A::None, {}, {}},
        {3, "MnuPayRegister", "PAY REGISTER", {}, false, false, A::Show, "FrmPayRegisterRpt", "View Pay Register"},
        {3, "MnuSiteJobRegister", "SITE JOB REGISTER", {}, false, false, A::Show, "FrmSiteJobRegisterRpt", {}},
        {1, "MnuTplBranchSetup", "BRANCH SETUP", {}, true, false, A::None, {}, {}},
        {2, "MNUBRANCH", "BRANCH CREATION", {}, false, false, A::None, {}, {}},
        {2, "MNUBRANCHSEL", "BRANCH SELECTION", {}, false, false, A::None, {}, {}},
        {1, "MnuRptAccTradingStatements", "AUDIT TOOL", {}, false, false, A::None, {}, {}},
        {2, "MnuRptAccMisStatements", "M.I.S STATEMENTS", {}, false, false, A::None, {}, {}},
        {3, "MnuRptAccTradingAcc", "TRADING A/C", {}, false, false, A::Show, "FrmRepTrading", {}},
        {3, "MnuRptAccPandLStatements", "P/L STATEMENTS", {}, false, false, A::Show, "FrmRepProfitLoss", {}},
        {3, "MnuRptAccBalanceSheet", "BALANCE SHEET", {}, false, false, A::Show, "FrmRepBalanceSheet", {}},
        {2, "MnuRptAcCash", "FINDING CASH BALANCE", {}, false, false, A::Show, "FrmRepCashBook", {}, cashBookNegativeDays()},
        {2, "MnuRptAccCreditorsStatements", "PEAK BALANCE", {}, false, false, A::Show, "FrmRepLedger", {}, ledgerBalanceButton("CmdPeak")},
        {2, "MnuRptAccDebitorsStatement", "LOW BALANCE", {}, false, false, A::Show, "FrmRepLedger", {}, ledgerBalanceButton("CmdLow")},
        {2, "MnuMstAcCLedgerMerging", "LEDGER HEAD  MERGING", {}, false, false, A::Show, "FrmAccHeadMerging", "Open Account Merging"},
        {2, "MnuRptAccNarration", "SEARCH BY NARRATION", {}, false, false, A::Show, "FrmRepDayhBook", {}, dayBookNarrationSearch()},
        {2, "MnuTrnAccGlobalEntryAddition", "GLOBAL ENTRY ADDITION ", {}, false, false, A::Show, "FrmGblAdd", "Open Global Entry Addition"},
        {2, "MnuTrnAccGlobalEntryDeletion", "GLOBAL ENTRY DELETION", {}, false, false, A::Show, "FrmDeleteTran", "Open Global Entry Deletion"},
        {2, "MnuTrnAccCmpSplitting", "COMPANY SPLITTING", {}, false, false, A::Show, "FrmSplit", {}},
        {2, "MnuTrnAccCmpMerging1", "COMPANY   MERGING", {}, false, false, A::Show, "FrmMerge", "Open Company Merging"},
        {1, "MnuTplSystem", "SYSTEM SETTINGS", {}, false, false, A::None, {}, {}},
        {2, "mnuCompany", "Company", {}, false, false, A::Show, "FrmAddress", "Open Address Entry"},
        {2, "MnuSysAccessLevelSetup", "ACCESS LEVEL SETUP", {}, false, false, A::Show, "frmLevelSetup", "Open User Level Setup"},
        {2, "MnuSysUser", "USER SECURITY", {}, false, false, A::Show, "FrmUser", "Open User Creation"},
        {2, "MNUPRINERSETUP", "GENERAL SETUP", {}, false, false, A::Show, "FrmAccSetup", "Open Printer/General Setup"},
        {2, "mnutax", "TAX", {}, true, false, A::None, {}, {}},
        {2, "MnuSysColorSetup", "COLOR SETUP", {}, false, false, A::Show, "FrmColorSetup", "Open Color Setup"},
        {2, "MnuSysCloseAll", "EXIT", {}, false, false, A::Exit, {}, {}},
        {1, "MnuTplUtilities", "UTILITIES", {}, false, false, A::None, {}, {}},
        {2, "MnuSysBackup", "BACKUP", {}, false, false, A::Show, "Frmbackup", "Open Database Backup"},
        {2, "MnuSysRestore", "RESTORE", {}, false, false, A::Show, "FrmReStore", "Open Database Backup"},
        {2, "MNUSETUP", "SETUP", {}, false, false, A::Setup, "FrmSetup", "Restore "},
        {2, "MnuRefreshData", "REFRESH DATA", {}, true, false, A::RefreshData, {}, "Open Deletion Entry"},
        {2, "MnuSysProjectBackUp", "Project BackUp", {}, true, false, A::None, {}, {}},
        {2, "MNUFORMS", "ACTIVE FORMS", {}, false, false, A::WindowList, {}, {}},
        {2, "MnuUserActions", "USER ACTIONS", {}, false, false, A::Show, "FrmUserRpt", "View User Activity Report"},
        {1, "MnuTplTools", "TOOLS", {}, false, false, A::None, {}, {}},
        {2, "MnuToolsCalc", "Calculator", {}, false, false, A::Calculator, {}, "Open Calculator"},
        {2, "MnuToolsCalendar", "Calendar", {}, true, false, A::LogOnly, {}, "Open Calendar"},
        {2, "MnuCmpContacts", "Contacts", {}, false, false, A::Show, "FrmContacts", "Open Contacts"},
        {2, "MnuMessage", "MESSAGE", {}, false, false, A::Show, "FrmMessage", "Open Message Master"},
        {2, "MnuSchedule", "SCHEDULE", {}, false, false, A::Show, "FrmSchedule", "Open Schedule"},
        {2, "MnuEmail", "Email", {}, false, false, A::Show, "FrmEMail", "Open Email Entry"},
        {1, "MnuTplAbout", "About", {}, false, false, A::Show, "FrmAbt", {}},
    };
}

}  // namespace

// Built on the first call and returned by reference, so repeated calls hand out the same list.
const Presets& cashBookNegativeDays()
{
    // ChkNegative and OptDailyCash are made visible and selected, and OptDailyCash moves first in
    // the tab order; this is how the FINDING CASH BALANCE item sets up the cash book screen.
    static const Presets p{{Preset::Show, "ChkNegative"},
                           {Preset::Check, "ChkNegative"},
                           {Preset::Show, "OptDailyCash"},
                           {Preset::Check, "OptDailyCash"},
                           {Preset::FirstInTab, "OptDailyCash"}};
    return p;
}

const Presets& cashBookPlain()
{
    // Hides and unticks the two controls that cashBookNegativeDays() shows and ticks.
    static const Presets p{{Preset::Hide, "ChkNegative"},
                           {Preset::Hide, "OptDailyCash"},
                           {Preset::Uncheck, "ChkNegative"},
                           {Preset::Uncheck, "OptDailyCash"}};
    return p;
}

const Presets& dayBookNarrationSearch()
{
    // Shows the narration label and box along with TxtLedger, puts TxtNarration first in the tab
    // order and gives it the focus once the day book is shown.
    static const Presets p{{Preset::Show, "LblNarr"},
                           {Preset::Show, "TxtNarration"},
                           {Preset::Show, "TxtLedger"},
                           {Preset::FirstInTab, "TxtNarration"},
                           {Preset::FocusAfterShow, "TxtNarration"}};
    return p;
}

const std::vector<Item>& items()
{
    // Built by buildTree() on the first call only and never changed afterwards, so the pointers
    // that find(), ancestors() and guardsOf() return into it stay valid for the rest of the
    // program.
    static const std::vector<Item> tree = buildTree();
    return tree;
}

const Item* find(const QString& name)
{
    // A linear scan with a case-insensitive comparison, so "mnupurchaseregister" finds
    // "mnuPurchaseRegister"; returns the first match, or nullptr when no row has the name.
    for (const Item& i : items())
        if (i.name.compare(name, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

std::vector<const Item*> ancestors(const QString& name)
{
    std::vector<const Item*> up;
    const auto& all = items();
    // The search keeps the item's index rather than a pointer because the parent walk runs
    // backwards from that position; -1 means not found.
    int pos = -1;
    for (int i = 0; i < int(all.size()); ++i)
        if (all[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            pos = i;
            break;
        }
    // An unknown name gives an empty list, and allows() then has no enclosing menus to check.
    if (pos < 0)
        return up;
    int level = all[pos].level;
    // Walking backwards, the first earlier row with a smaller level is the nearest parent. level
    // then drops to that row's level, so the next match is the grandparent, and the walk ends at
    // level 1. For MnuRptAccCashBook (level 4) this gives BOOK OF ACCOUNTS (3), REPORTS (2), then
    // &ACCOUNTS (1), and it skips MnuTnrAccTrans because its level 2 is not below 2.
    for (int i = pos - 1; i >= 0 && level > 1; --i)
        if (all[i].level < level) {
            up.push_back(&all[i]);
            level = all[i].level;
        }
    return up;
}

std::vector<const Item*> guardsOf(const QString& screen)
{
    // Screens no menu item opens, guarded by the item of the screen that opens them.
    static const QHash<QString, QString> offeredBy{
        {QStringLiteral("frmjournal"), QStringLiteral("MnuTrnJournalEntr")},
        {QStringLiteral("frmbank"), QStringLiteral("MnuBankBranch")},
    };
    std::vector<const Item*> out;
    // Only items that open a screen count as guards: Show, NewInstance and Setup. The match
    // ignores case, so FrmEmpGrp collects all four payroll list items.
    for (const Item& i : items())
        if ((i.action == Action::Show || i.action == Action::NewInstance || i.action == Action::Setup)
            && i.screen.compare(screen, Qt::CaseInsensitive) == 0)
            out.push_back(&i);
    // The fallback map is used only when no item opens the screen directly. Its keys are lower
    // case, hence toLower(), and a mapped name that find() cannot resolve adds nothing.
    if (out.empty())
        if (const auto it = offeredBy.constFind(screen.toLower()); it != offeredBy.constEnd())
            if (const Item* i = find(*it))
                out.push_back(i);
    return out;
}

QString actionText(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        out += caption[i];
        // Qt reads a single & as the access-key marker, so an & that is last or followed by a
        // blank is doubled. "RECEIPTS & PAYMENTS" becomes "RECEIPTS && PAYMENTS" and shows one &,
        // while "&ACCOUNTS" is copied unchanged and keeps A as its key.
        if (caption[i] == u'&' && (i + 1 == caption.size() || caption[i + 1] == u' '))
            out += u'&';
    }
    return out;
}

}  // namespace menu

void AccessLevels::load(Connection& c)
{
    // Cleared first, so a failed open of Mnu_Mst leaves no levels, and with no levels every item
    // is allowed.
    levels_.clear();
    RecordSet rs;
    if (!rs.open(c, "SELECT MM_NAME, mm_H FROM Mnu_Mst"))
        return;
    for (; !rs.eof(); rs.moveNext()) {
        // Both columns are trimmed, so padded names still match the tree and a blank level fails
        // the integer parse.
        const QString name = rs.text("MM_NAME").trimmed();
        const QString level = rs.text("mm_H").trimmed();
        bool ok = false;
        const int n = level.toInt(&ok);
        // A row with a blank name or a level that is not an integer is skipped and restricts
        // nothing. Names are stored lower case, and a later row with the same name replaces the
        // earlier one.
        if (!name.isEmpty() && ok)
            levels_.insert(name.toLower(), n);
    }
}

std::optional<int> AccessLevels::lowestLevel(const QString& item) const
{
    // The lookup lower-cases the name to match how load() and set() store their keys; an item with
    // no row gives nullopt.
    auto it = levels_.constFind(item.toLower());
    if (it == levels_.constEnd())
        return std::nullopt;
    return *it;
}

bool AccessLevels::hides(const QString& item, int userLevel) const
{
    // Levels 10 and below skip the table entirely.
    if (seesEverything(userLevel))
        return false;
    const auto lowest = lowestLevel(item);
    // An item is hidden only when it has a row whose level is above the user's. With a row of 30,
    // a user of level 20 is refused, 30 or 40 sees it, and 8 sees it because 8 is at most 10.
    return lowest && *lowest > userLevel;
}

bool AccessLevels::allowsScreen(const QString& screen, int userLevel) const
{
    const auto guards = menu::guardsOf(screen);
    // An empty guard list opens the screen to every level; otherwise one allowing guard is enough,
    // so FrmRepLedger opens for a user who can reach any of LEDGER, PEAK BALANCE or LOW BALANCE.
    return guards.empty() || std::any_of(guards.begin(), guards.end(),
                                         [&](const menu::Item* i) { return allows(i->name, userLevel); });
}

AccessLevels& AccessLevels::ofUser()
{
    // One instance for the whole program, created on the first call; LoginState::reset() empties
    // it through clear().
    static AccessLevels levels;
    return levels;
}

bool AccessLevels::allows(const QString& item, int userLevel) const
{
    if (hides(item, userLevel))
        return false;
    // The item's own row is checked first, then each enclosing menu from the nearest upward. Any
    // hiding row refuses, so a row hiding MnuTplPayrollSystem refuses every item below it.
    for (const menu::Item* up : menu::ancestors(item))
        if (hides(up->name, userLevel))
            return false;
    return true;
}

}  // namespace kovra
