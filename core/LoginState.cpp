/*
 * Holds the one program-wide LoginState object and binds every global name the header declares to
 * its matching member, so reading or assigning CmpName or BranchCode reaches the object
 * loginState() returns. reset() rebuilds that object from its member defaults and also empties the
 * logged-in user's menu access levels.
 */
#include "LoginState.h"
#include "MenuTree.h"

namespace kovra {

namespace {
// The single object behind loginState() and every name bound below; internal linkage leaves those
// as the only ways to reach it.
LoginState g_login;
}  // namespace

LoginState& loginState() { return g_login; }

// Assigning a fresh default object restores every default at once, such as TrnFs "F", BranchCode 1
// and the fixed ledger codes; the references below stay bound because the object's address does
// not change.
void LoginState::reset()
{
    *this = LoginState();
    // Access levels are held outside LoginState, so they are cleared separately; otherwise the
    // previous user's levels would still decide which menu items show.
    AccessLevels::ofUser().clear();
}

// Each name aliases a member, so assigning through CmpName writes g_login.CmpName, and a reset()
// is seen through every name.
QString& CmpName = g_login.CmpName;
QString& CmpAdd1 = g_login.CmpAdd1;
QString& CmpAdd2 = g_login.CmpAdd2;
QString& CmpAdd3 = g_login.CmpAdd3;
QString& CmpPh1 = g_login.CmpPh1;
QString& CmpPh2 = g_login.CmpPh2;
QString& CmpMobile = g_login.CmpMobile;
QString& CmpTinNo = g_login.CmpTinNo;
QString& CmpCstNo = g_login.CmpCstNo;
QDate& FinYearFrom = g_login.FinYearFrom;
QDate& FinYearTo = g_login.FinYearTo;
QDate& AudLockDate = g_login.AudLockDate;
QString& SetNetwork = g_login.SetNetwork;
QString& SetPrintDate = g_login.SetPrintDate;
QString& SetPrintConfirm = g_login.SetPrintConfirm;
QString& SetPrintLedger = g_login.SetPrintLedger;
QString& SetLdgFullPage = g_login.SetLdgFullPage;
QString& SetCshCrdChk = g_login.SetCshCrdChk;
QString& SetEntryDate = g_login.SetEntryDate;
QString& FontSizeClass = g_login.FontSizeClass;
QString& SetFontSizeGlobal = g_login.SetFontSizeGlobal;
QString& SetColorGlobal = g_login.SetColorGlobal;
QString& DefPrinterName = g_login.DefPrinterName;
QString& RptPrinterName = g_login.RptPrinterName;
QString& LocalBackupFolder = g_login.LocalBackupFolder;
QString& LanBackupFolder = g_login.LanBackupFolder;
QString& DbDataFolder = g_login.DbDataFolder;
QString& AutoUpdateFlag = g_login.AutoUpdateFlag;
QDate& DefEntryDate = g_login.DefEntryDate;
QString& TrnFs = g_login.TrnFs;
int& BranchCode = g_login.BranchCode;
QString& ComputerName = g_login.ComputerName;
QString& HostName = g_login.HostName;
QString& ServerName = g_login.ServerName;
bool& IsServerHost = g_login.IsServerHost;
QString& CashAcCode = g_login.CashAcCode;
QString& SalesAcCode = g_login.SalesAcCode;
QString& PurchaseAcCode = g_login.PurchaseAcCode;
QString& WagesAcCode = g_login.WagesAcCode;
QString& PrnCondensed = g_login.PrnCondensed;
QString& PrnCondensedOff = g_login.PrnCondensedOff;
QString& PrnExpanded = g_login.PrnExpanded;
QString& PrnNormal = g_login.PrnNormal;
QString& PrnFormFeed = g_login.PrnFormFeed;
qint64& PrnLinesPerPage = g_login.PrnLinesPerPage;
QString& KotPrinter = g_login.KotPrinter;
bool& KotPrinterOn = g_login.KotPrinterOn;
QString& RestCounterName = g_login.RestCounterName;
int& RestTableFrom = g_login.RestTableFrom;
int& RestTableTo = g_login.RestTableTo;
qint64& FormHeightPct = g_login.FormHeightPct;
qint64& FormWidthPct = g_login.FormWidthPct;
int& PayMonthDays = g_login.PayMonthDays;
int& PayWeekSpan = g_login.PayWeekSpan;
QString& PayWeekFirstDay = g_login.PayWeekFirstDay;
QString& PayWeekLastDay = g_login.PayWeekLastDay;
QString& WagesParticulars = g_login.WagesParticulars;
int& CurUserId = g_login.CurUserId;
int& CurUserLevel = g_login.CurUserLevel;
QString& CurUserName = g_login.CurUserName;
QString& CurDbName = g_login.CurDbName;
QString& ReportConnect = g_login.ReportConnect;
int& SelSiteCode = g_login.SelSiteCode;

}  // namespace kovra
