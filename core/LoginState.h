#pragma once
// The login state: the program-wide values loaded when a company is opened
// and read by every screen, held by one LoginState. The routines that load
// and save them (InitGlobals, LoadAccSetup, ...) live beside it.

#include <QDate>
#include <QString>

namespace kovra {

class Connection;

// Everything a login sets, in one object: the company's letterhead and
// settings, the workstation's, the logged-in user. The names below are bound
// to the members of this one object, so screens keep reading CmpName or
// FinYearFrom; reset() brings back the values the program starts with (tests
// call it before each case).
struct LoginState {
    // Letterhead ("Address_Mst").
    QString CmpName;
    QString CmpAdd1;
    QString CmpAdd2;
    QString CmpAdd3;
    QString CmpPh1;
    QString CmpPh2;
    QString CmpMobile;
    QString CmpTinNo;
    QString CmpCstNo;

    // Company settings ("Acc_Setup").
    QDate FinYearFrom;
    QDate FinYearTo;
    QDate AudLockDate;
    QString SetNetwork;
    QString SetPrintDate;
    QString SetPrintConfirm;
    QString SetPrintLedger;
    QString SetLdgFullPage;
    QString SetCshCrdChk;
    QString SetEntryDate;
    QString FontSizeClass;
    QString SetFontSizeGlobal;
    QString SetColorGlobal;

    // Workstation settings.
    QString DefPrinterName;
    QString RptPrinterName;
    QString LocalBackupFolder;
    QString LanBackupFolder;
    QString DbDataFolder;
    QString AutoUpdateFlag;

    QDate DefEntryDate;
    QString TrnFs = QStringLiteral("F");  // the book flag of every posting
    int BranchCode = 1;
    QString ComputerName;
    QString HostName;
    QString ServerName;
    bool IsServerHost = false;

    // Fixed ledger codes.
    QString CashAcCode = QStringLiteral("13700001");
    QString SalesAcCode = QStringLiteral("31100001");
    QString PurchaseAcCode = QStringLiteral("51100001");
    QString WagesAcCode = QStringLiteral("47000001");

    // Printer control codes.
    QString PrnCondensed = QString(QChar(15));
    QString PrnCondensedOff = QString(QChar(18));
    QString PrnExpanded = QString(QChar(18)) + QChar(20) + QChar(14);
    QString PrnNormal = QString(QChar(18)) + QChar(20);
    QString PrnFormFeed = QString(QChar(12));
    qint64 PrnLinesPerPage = 0;
    QString KotPrinter;
    bool KotPrinterOn = false;
    QString RestCounterName;
    int RestTableFrom = 0;
    int RestTableTo = 0;
    qint64 FormHeightPct = 0;
    qint64 FormWidthPct = 0;

    // Payroll constants.
    int PayMonthDays = 25;
    int PayWeekSpan = 6;
    QString PayWeekFirstDay = QStringLiteral("SUNDAY");
    QString PayWeekLastDay = QStringLiteral("SATURDAY");
    QString WagesParticulars = QStringLiteral("LABOUR CHARGE");

    // The logged-in user and company.
    int CurUserId = 0;
    int CurUserLevel = 0;
    QString CurUserName;
    QString CurDbName;
    QString ReportConnect;

    // The site chosen on the current entry or report screen (0 for all).
    int SelSiteCode = 0;

    void reset();
};

LoginState& loginState();

// The login state's members by their own names.
extern QString& CmpName;
extern QString& CmpAdd1;
extern QString& CmpAdd2;
extern QString& CmpAdd3;
extern QString& CmpPh1;
extern QString& CmpPh2;
extern QString& CmpMobile;
extern QString& CmpTinNo;
extern QString& CmpCstNo;
extern QDate& FinYearFrom;
extern QDate& FinYearTo;
extern QDate& AudLockDate;
extern QString& SetNetwork;
extern QString& SetPrintDate;
extern QString& SetPrintConfirm;
extern QString& SetPrintLedger;
extern QString& SetLdgFullPage;
extern QString& SetCshCrdChk;
extern QString& SetEntryDate;
extern QString& FontSizeClass;
extern QString& SetFontSizeGlobal;
extern QString& SetColorGlobal;
extern QString& DefPrinterName;
extern QString& RptPrinterName;
extern QString& LocalBackupFolder;
extern QString& LanBackupFolder;
extern QString& DbDataFolder;
extern QString& AutoUpdateFlag;
extern QDate& DefEntryDate;
extern QString& TrnFs;
extern int& BranchCode;
extern QString& ComputerName;
extern QString& HostName;
extern QString& ServerName;
extern bool& IsServerHost;
extern QString& CashAcCode;
extern QString& SalesAcCode;
extern QString& PurchaseAcCode;
extern QString& WagesAcCode;
extern QString& PrnCondensed;
extern QString& PrnCondensedOff;
extern QString& PrnExpanded;
extern QString& PrnNormal;
extern QString& PrnFormFeed;
extern qint64& PrnLinesPerPage;
extern QString& KotPrinter;
extern bool& KotPrinterOn;
extern QString& RestCounterName;
extern int& RestTableFrom;
extern int& RestTableTo;
extern qint64& FormHeightPct;
extern qint64& FormWidthPct;
extern int& PayMonthDays;
extern int& PayWeekSpan;
extern QString& PayWeekFirstDay;
extern QString& PayWeekLastDay;
extern QString& WagesParticulars;
extern int& CurUserId;
extern int& CurUserLevel;
extern QString& CurUserName;
extern QString& CurDbName;
extern QString& ReportConnect;
extern int& SelSiteCode;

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
// The financial year the company list shows for the open company, put back
// in agreement with the company's own settings row, which holds it first (a
// save of the setup whose list write failed or was not answered leaves them
// apart). Returns the words telling the clerk what was set, "" when they
// agreed; failures pass over, to be mended at the next start or opening.
QString AgreeListedYear();
// The same for the company open on `company` (a company just restored).
QString AgreeListedYear(Connection& company);
// True (after a message) when an entry dated `entryDate` (dd/MM/yyyy) must
// be refused: outside the financial year, or after the audit lock. Both tests
// apply only while an audit-lock date after 2010 is set.
bool CheckEntryDate(const QString& entryDate, int unused = 0);
bool CheckEntryDate(const QDate& entryDate);

}  // namespace kovra
