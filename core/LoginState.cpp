#include "LoginState.h"

namespace kovra {

QString CmpName, CmpAdd1, CmpAdd2, CmpAdd3, CmpPh1, CmpPh2, CmpMobile, CmpTinNo, CmpCstNo;

QDate FinYearFrom, FinYearTo, AudLockDate;
QString SetNetwork, SetPrintDate, SetPrintConfirm, SetPrintLedger, SetLdgFullPage, SetCshCrdChk, SetEntryDate,
    FontSizeClass, SetFontSizeGlobal, SetColorGlobal;

QString DefPrinterName, RptPrinterName, LocalBackupFolder, LanBackupFolder, DbDataFolder, AutoUpdateFlag;

QDate DefEntryDate;
QString TrnFs = QStringLiteral("F");
int BranchCode = 1;
QString ComputerName, HostName, ServerName;
bool IsServerHost = false;

QString CashAcCode = QStringLiteral("13700001");
QString SalesAcCode = QStringLiteral("31100001");
QString PurchaseAcCode = QStringLiteral("51100001");
QString WagesAcCode = QStringLiteral("47000001");

QString PrnCondensed = QString(QChar(15));
QString PrnCondensedOff = QString(QChar(18));
QString PrnExpanded = QString(QChar(18)) + QChar(20) + QChar(14);
QString PrnNormal = QString(QChar(18)) + QChar(20);
QString PrnFormFeed = QString(QChar(12));
qint64 PrnLinesPerPage = 0;
QString KotPrinter;
bool KotPrinterOn = false;
QString RestCounterName;
int RestTableFrom = 0, RestTableTo = 0;
qint64 FormHeightPct = 0, FormWidthPct = 0;

int PayMonthDays = 25, PayWeekSpan = 6;
QString PayWeekFirstDay = QStringLiteral("SUNDAY");
QString PayWeekLastDay = QStringLiteral("SATURDAY");
QString WagesParticulars = QStringLiteral("LABOUR CHARGE");

int CurUserId = 0, CurUserLevel = 0;
QString CurUserName;
QString CurDbName, ReportConnect;

int SelSiteCode = 0;

}  // namespace kovra
