#pragma once
// The login state: program-wide variables loaded when a company is opened and
// read by every screen. The routines that load and save them
// (InitGlobals, LoadAccSetup, ...) live beside these variables.

#include <QDate>
#include <QString>

namespace kovra {

// Letterhead ("Address_Mst").
extern QString CmpName, CmpAdd1, CmpAdd2, CmpAdd3, CmpPh1, CmpPh2, CmpMobile, CmpTinNo, CmpCstNo;

// Company settings ("Acc_Setup").
extern QDate FinYearFrom, FinYearTo, AudLockDate;
extern QString SetNetwork, SetPrintDate, SetPrintConfirm, SetPrintLedger, SetLdgFullPage, SetCshCrdChk,
    SetEntryDate, FontSizeClass, SetFontSizeGlobal, SetColorGlobal;

// Workstation settings.
extern QString DefPrinterName, RptPrinterName, LocalBackupFolder, LanBackupFolder, DbDataFolder, AutoUpdateFlag;

extern QDate DefEntryDate;
extern QString TrnFs;       // "F": the book flag of every posting
extern int BranchCode;      // 1
extern QString ComputerName, HostName, ServerName;
extern bool IsServerHost;

// Fixed ledger codes.
extern QString CashAcCode, SalesAcCode, PurchaseAcCode, WagesAcCode;

// Printer control codes.
extern QString PrnCondensed, PrnCondensedOff, PrnExpanded, PrnNormal, PrnFormFeed;
extern qint64 PrnLinesPerPage;
extern QString KotPrinter;
extern bool KotPrinterOn;
extern QString RestCounterName;
extern int RestTableFrom, RestTableTo;
extern qint64 FormHeightPct, FormWidthPct;

// Payroll constants.
extern int PayMonthDays, PayWeekSpan;
extern QString PayWeekFirstDay, PayWeekLastDay, WagesParticulars;

// The logged-in user and company.
extern int CurUserId, CurUserLevel;
extern QString CurUserName;
extern QString CurDbName, ReportConnect;

// The site chosen on the current entry or report screen (0 for all).
extern int SelSiteCode;

// ---- Loading and saving (CompanySettings.cpp) ----
// Every loader passes over what it cannot read and keeps the old value.

// Workstation names, fixed codes, printer setup and workstation settings;
// run after the company's database is connected.
void InitGlobals();
void InitPayrollDefaults();
// The first letterhead row into CmpName .. CmpCstNo.
void LoadCompanyAddress();
// "Acc_Setup" and the per-user settings; also sets DefEntryDate.
void LoadAccSetup();
// Replaces the "Acc_Setup" row from the variables in one transaction, writes
// the non-blank per-user settings, then loads again. Throws DbError.
void SaveAccSetup();
// True (after a message) when an entry dated `entryDate` (dd/MM/yyyy) must
// be refused: outside the financial year, or after the audit lock. Both tests
// apply only while an audit-lock date after 2010 is set.
bool CheckEntryDate(const QString& entryDate, int unused = 0);
bool CheckEntryDate(const QDate& entryDate);

}  // namespace kovra
