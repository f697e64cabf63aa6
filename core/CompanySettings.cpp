// Loading and saving the login state: the company's settings row
// "Acc_Setup", the letterhead, the printer setup and the per-user settings.

#include "DataAccess.h"
#include "Database.h"
#include "DbAdmin.h"
#include "LoginState.h"
#include "RegSettings.h"
#include "Seams.h"
#include "Startup.h"
#include "TextReport.h"

#include <QSqlQuery>

namespace kovra {

namespace {

// A setting that is present; a missing one counts as unreadable and leaves
// its variable as it was.
bool readSetting(const QString& key, QString& out)
{
    // RegSettings::value gives an invalid QVariant for an absent key; a present but empty value
    // still counts as read and overwrites out.
    const QVariant v = RegSettings::value(key);
    if (!v.isValid())
        return false;
    out = v.toString();
    return true;
}

template <typename Int>
void readNumber(const QString& key, Int& out)
{
    QString text;
    // Truncates toward zero, e.g. "12.9" gives 12 and "-3.7" gives -3; an absent key leaves out
    // unchanged.
    if (readSetting(key, text))
        out = Int(ValD(text).round(0, Rounding::TowardZero).toUnits());
}

// Prefix a setting's path with the account-setup or Velmora registry key.
QString acc(const char* name) { return RegSettings::AccSetupKey + QLatin1String(name); }
QString velmora(const char* name) { return RegSettings::VelmoraKey + QLatin1String(name); }

// Saving writes only this name; the older name is only read, as a fallback in LoadAccSetup.
const QString kReportPrinter = QStringLiteral("ReportPrinterName");
// Older installations wrote the report printer under this name.
const QString kReportPrinterOld = QStringLiteral("ReportPrinter");

}  // namespace

void InitPayrollDefaults()
{
    PayMonthDays = 25;
    PayWeekSpan = 6;
    PayWeekFirstDay = QStringLiteral("SUNDAY");
    PayWeekLastDay = QStringLiteral("SATURDAY");
    WagesParticulars = QStringLiteral("LABOUR CHARGE");
}

void InitGlobals()
{
    InitPayrollDefaults();
    TrnFs = QStringLiteral("F");
    ComputerName = seams::workstation().computerName();
    // NUL characters and spaces are stripped from the computer name.
    ComputerName.remove(QChar(0));
    ComputerName.remove(u' ');
    BranchCode = 1;
    DefEntryDate = seams::clock().today();

    PrnCondensed = QString(QChar(15));
    PrnCondensedOff = QString(QChar(18));
    PrnExpanded = QString(QChar(18)) + QChar(20) + QChar(14);
    PrnNormal = QString(QChar(18)) + QChar(20);
    PrnFormFeed = QString(QChar(12));
    RptWidth = 80;

    CashAcCode = QStringLiteral("13700001");
    SalesAcCode = QStringLiteral("31100001");
    PurchaseAcCode = QStringLiteral("51100001");
    WagesAcCode = QStringLiteral("47000001");

    try {
        // The shared Rs is closed on both paths, so a failed read does not leave it open.
        if (OpenRs(QStringLiteral("SELECT * FROM Rm_PrinterSetup"))) {
            // Lines per page are truncated the same way as readNumber, e.g. 66.5 gives 66.
            PrnLinesPerPage = ValD(Rs.value(QStringLiteral("Rm_LinePerPage"))).round(0, Rounding::TowardZero).toUnits();
            // The company's row may name a printer queue, never a file: a
            // file destination is the workstation's own setting alone.
            const QString rowPrinter = Rs.text(QStringLiteral("Rm_KotPrinterName"));
            // A row value starting with "file:" (any case, after trimming) leaves KotPrinter
            // empty.
            KotPrinter = rowPrinter.trimmed().startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ? QString()
                                                                                                      : rowPrinter;
        }
        Rs.close();
    } catch (const DbError&) {
        Rs.close();
    }

    // The host name the server sees for this workstation, and the server's own.
    const QString host = seams::workstation().hostName().trimmed().toUpper();
    // An empty host name keeps whatever HostName held before.
    if (!host.isEmpty())
        HostName = host;
    try {
        // If the server name cannot be read, ServerName keeps its earlier value.
        const ConnectionSettings s = openOrSavedSettings();
        const QString server = server::serverName(s).trimmed().toUpper();
        if (!server.isEmpty())
            ServerName = server;
    } catch (const DbError&) {
    }
    // IsServerHost is only ever set to true here, never back to false.
    if (!HostName.isEmpty() && HostName == ServerName)
        IsServerHost = true;

    QString toKot;
    // An absent ToKotPrinter counts as on. Any value other than "1" keeps the row's printer and
    // leaves KotPrinterOn as it was.
    if (!readSetting(velmora("Printer Setup/ToKotPrinter"), toKot) || toKot == u"1") {
        QString name;
        // A registry printer name replaces the one from Rm_PrinterSetup; if absent, the row's name
        // stays.
        if (readSetting(velmora("Printer Setup/KotPrinterName"), name))
            KotPrinter = name.trimmed();
        KotPrinterOn = !KotPrinter.trimmed().isEmpty();
    }
    // The table range is read only for a workstation with a non-blank counter name.
    if (readSetting(velmora("Counter/CounterName"), RestCounterName) && !RestCounterName.trimmed().isEmpty()) {
        readNumber(velmora("Counter/TblRestFrom"), RestTableFrom);
        readNumber(velmora("Counter/TblRestTo"), RestTableTo);
    }
    readNumber(velmora("FormSize/Height"), FormHeightPct);
    readNumber(velmora("FormSize/Width"), FormWidthPct);
}

void LoadCompanyAddress()
{
    try {
        RecordSet r;
        // With no address row, all nine fields are cleared. With a row, a NULL column keeps the
        // field's earlier value, and a DbError leaves every field as it was.
        if (!r.open(Cn(), QStringLiteral("SELECT * FROM Address_Mst"))) {
            for (QString* v : {&CmpName, &CmpAdd1, &CmpAdd2, &CmpAdd3, &CmpPh1, &CmpPh2, &CmpMobile, &CmpTinNo, &CmpCstNo})
                v->clear();
            return;
        }
        const struct { const char* column; QString* var; } fields[] = {
            {"Add_Name", &CmpName}, {"Add_Add1", &CmpAdd1}, {"Add_Add2", &CmpAdd2},
            {"Add_ADD3", &CmpAdd3}, {"Add_PH1", &CmpPh1},   {"Add_PH2", &CmpPh2},
            {"Add_mob", &CmpMobile}, {"Add_TINNo", &CmpTinNo}, {"Add_cstNo", &CmpCstNo},
        };
        for (const auto& f : fields) {
            const QVariant v = r.value(QLatin1String(f.column));
            if (v.isValid() && !v.isNull())
                *f.var = v.toString().trimmed();
        }
    } catch (const DbError&) {
    }
}

void LoadAccSetup()
{
    try {
        RecordSet r;
        if (r.open(Cn(), QStringLiteral("SELECT * FROM Acc_Setup WHERE As_Index = 1"))) {
            const struct { const char* column; QString* var; } texts[] = {
                {"As_NetWork", &SetNetwork},         {"As_PrintDate", &SetPrintDate},
                {"As_PrintConfirm", &SetPrintConfirm}, {"As_PrintLedger", &SetPrintLedger},
                {"As_LdgFullPage", &SetLdgFullPage}, {"As_CshCrdChk", &SetCshCrdChk},
                {"As_EntryDate", &SetEntryDate},     {"As_FontSizeType", &FontSizeClass},
                {"As_FontSizeGlobal", &SetFontSizeGlobal}, {"As_ColorGlobal", &SetColorGlobal},
            };
            // Unlike the address, a NULL text here clears its variable.
            for (const auto& t : texts) {
                const QVariant v = r.value(QLatin1String(t.column));
                *t.var = v.isNull() ? QString() : v.toString();
            }
            const struct { const char* column; QDate* var; } dates[] = {
                {"As_AudLockDate", &AudLockDate}, {"As_FinYear", &FinYearFrom}, {"As_FinYearTo", &FinYearTo},
            };
            for (const auto& d : dates) {
                // An unreadable or NULL date keeps the variable's earlier value.
                const QDate v = r.date(QLatin1String(d.column));
                if (v.isValid())
                    *d.var = v;
            }
        }
    } catch (const DbError&) {
    }

    // "L": new entries default to the date of the latest posting.
    if (SetEntryDate == u"L") {
        try {
            // With no postings or a failed query, DefEntryDate keeps the value it already had.
            const QDate last = toDate(Cn().scalar(QStringLiteral("SELECT Trn_Date FROM Trn_Mst WHERE Trn_Date IS NOT NULL "
                                                                 "ORDER BY Trn_Date DESC LIMIT 1")));
            if (last.isValid())
                DefEntryDate = last;
        } catch (const DbError&) {
        }
    } else {
        DefEntryDate = seams::clock().today();
    }

    readSetting(acc("DefaultPrinter"), DefPrinterName);
    // The newer key is tried first, then the older one.
    if (!readSetting(RegSettings::AccSetupKey + kReportPrinter, RptPrinterName))
        readSetting(RegSettings::AccSetupKey + kReportPrinterOld, RptPrinterName);
    // The registry font size overrides the row's As_FontSizeType only when the font size is not
    // global ("N").
    if (SetFontSizeGlobal == u"N")
        readSetting(acc("FontSizeType"), FontSizeClass);
    readSetting(acc("LocalFolderBkp"), LocalBackupFolder);
    readSetting(acc("LanFolderBkp"), LanBackupFolder);
    readSetting(acc("DataFolder"), DbDataFolder);
    readSetting(acc("AutoUpdate"), AutoUpdateFlag);
}

void SaveAccSetup()
{
    {
        Connection& c = Cn();
        // The DELETE and the INSERT share one transaction, so the table is committed holding just
        // the As_Index 1 row.
        WriteTransaction tx(c);
        // Named, so a commit cut off with the connection is answered.
        c.nameWrite(QStringLiteral("Account setup"));
        c.exec(QStringLiteral("DELETE FROM Acc_Setup"));
        // An invalid date is bound as a typed NULL QDate, so the column gets NULL.
        auto dateOrNull = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); };
        c.exec(QStringLiteral("INSERT INTO Acc_Setup (As_Index, As_NetWork, As_PrintDate, As_PrintConfirm, As_PrintLedger, "
                              "As_LdgFullPage, As_CshCrdChk, As_EntryDate, As_AudLockDate, As_FinYear, As_FinYearTo, "
                              "As_FontSizeType, As_FontSizeGlobal, As_ColorGlobal) "
                              "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {SetNetwork, SetPrintDate, SetPrintConfirm, SetPrintLedger, SetLdgFullPage, SetCshCrdChk, SetEntryDate,
                dateOrNull(AudLockDate), dateOrNull(FinYearFrom), dateOrNull(FinYearTo), FontSizeClass, SetFontSizeGlobal,
                SetColorGlobal});
        tx.commit();
    }

    const struct { QString key; const QString* var; } values[] = {
        {acc("DefaultPrinter"), &DefPrinterName},
        {RegSettings::AccSetupKey + kReportPrinter, &RptPrinterName},
        {acc("FontSizeType"), &FontSizeClass},
        {acc("LocalFolderBkp"), &LocalBackupFolder},
        {acc("LanFolderBkp"), &LanBackupFolder},
        {acc("DataFolder"), &DbDataFolder},
        {acc("AutoUpdate"), &AutoUpdateFlag},
    };
    // Blank values are not written, so clearing a setting on screen leaves its old registry value
    // in place.
    for (const auto& v : values)
        if (!v.var->trimmed().isEmpty())
            RegSettings::setValue(v.key, *v.var);

    // Re-reads what was saved, so the globals, DefEntryDate included, match the stored state.
    LoadAccSetup();
}

QString AgreeListedYear()
{
    return AgreeListedYear(Cn());
}

// Brings the company's Company_Mst year into line with its own Acc_Setup year and returns a
// message when it changed the list. It returns empty when there is no setup row, a date is
// invalid, there is no list row, the years already agree, the update matched nothing, or on a
// DbError.
QString AgreeListedYear(Connection& company)
{
    try {
        QSqlQuery own = company.exec(QStringLiteral("SELECT As_FinYear, As_FinYearTo FROM Acc_Setup WHERE As_Index = 1"));
        if (!own.next())
            return {};
        const QDate from = toDate(own.value(0)), to = toDate(own.value(1));
        if (!from.isValid() || !to.isValid())
            return {};
        Connection& list = CnCompany();
        // A dialect-specific case-insensitive match of Cm_Code against one placeholder, bound to
        // the company's database name.
        const QString listed = QStringLiteral(" WHERE ") + list.dialect().equalsNoCase(QStringLiteral("Cm_Code"));
        const QString code = company.database().trimmed();
        QSqlQuery row = list.exec(QStringLiteral("SELECT Cm_FinYear, Cm_FinYearTo FROM Company_Mst") + listed, {code});
        if (!row.next())
            return {};
        const QVariant listedFrom = row.value(0), listedTo = row.value(1);
        if (toDate(listedFrom) == from && toDate(listedTo) == to)
            return {};
        // Only over the year read: a setup saved meanwhile elsewhere writes
        // the list under its row's lock before its settings, and wins.
        QString same;
        // Binds follow placeholder order: the new from and to, the code, then each old value that
        // is not NULL.
        QVariantList binds{from, to, code};
        for (const auto& [column, value] : {std::pair{QStringLiteral("Cm_FinYear"), listedFrom},
                                            std::pair{QStringLiteral("Cm_FinYearTo"), listedTo}}) {
            // NULL needs IS NULL because "= NULL" never matches. E.g. listed from 01/04/2023 with
            // no end date gives " AND Cm_FinYear = ? AND Cm_FinYearTo IS NULL".
            same += QStringLiteral(" AND ") + column + (value.isNull() ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?"));
            if (!value.isNull())
                binds << value;
        }
        // Zero rows means the row changed or vanished since it was read; nothing is reported then.
        if (list.affected(QStringLiteral("UPDATE Company_Mst SET Cm_FinYear = ?, Cm_FinYearTo = ?") + listed + same, binds)
            == 0)
            return {};
        const auto shown = [](const QVariant& v) {
            const QDate d = toDate(v);
            return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("no date");
        };
        return QStringLiteral("The company list showed the financial year of %1 as %2 to %3, apart from the "
                              "company's own settings; it now shows their year, %4 to %5.")
            .arg(code, shown(listedFrom), shown(listedTo), shown(from), shown(to));
    } catch (const DbError&) {
        return {};
    }
}

bool CheckEntryDate(const QDate& d)
{
    // The audit lock counts as set only when it is valid and later than 2010; otherwise every date
    // is accepted, even one outside the financial year.
    const bool lockSet = AudLockDate.isValid() && AudLockDate.year() > 2010;
    if (lockSet && (d < FinYearFrom || d > FinYearTo)) {
        seams::prompt().message(QStringLiteral("Date Outside Current Financial Year..."));
        // True means refused, after the message has been shown.
        return true;
    }
    if (!lockSet)
        return false;
    // E.g. with a year of 01/04/2023 to 31/03/2024 and a lock on 30/09/2023, 15/10/2023 is refused
    // and 15/09/2023 accepted. A lock on or before the year's start refuses nothing here.
    if (d > AudLockDate && AudLockDate > FinYearFrom) {
        seams::prompt().message(QStringLiteral("An Audit Lock has been Set  on ") + AudLockDate.toString(ShortDateFormat));
        return true;
    }
    return false;
}

bool CheckEntryDate(const QString& entryDate, int)
{
    const QString text = entryDate.trimmed();
    // Tries ShortDateFormat first, then d/M/yyyy, so single-digit days and months such as 5/4/2024
    // are also read.
    QDate d = QDate::fromString(text, ShortDateFormat);
    if (!d.isValid())
        d = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    return CheckEntryDate(d);
}

}  // namespace kovra
