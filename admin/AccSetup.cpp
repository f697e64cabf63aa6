#include "AccSetup.h"

#include "Database.h"
#include "LoginState.h"
#include "Seams.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <optional>
#include <stdexcept>

namespace kovra {

namespace {

bool after2010(const QDate& d) { return d.isValid() && d.year() > 2010; }

bool folderExists(const QString& path) { return QFileInfo(path).isDir(); }

QString flag(const QString& box, const char* yes, const char* otherwise)
{
    return box.trimmed() == QLatin1String(yes) ? QString::fromLatin1(yes) : QString::fromLatin1(otherwise);
}

QString orDefault(const QString& box, const char* blank)
{
    const QString t = box.trimmed();
    return t.isEmpty() ? QString::fromLatin1(blank) : t;
}

}  // namespace

std::pair<QDate, QDate> proposeFinancialYear(const QDate& today)
{
    const QDate from(today.month() > 3 ? today.year() : today.year() - 1, 4, 1);
    return {from, from.addMonths(12).addDays(-1)};
}

AccSetupEntry loadAccSetupEntry()
{
    LoadAccSetup();
    AccSetupEntry e{SetNetwork, SetPrintDate, SetPrintConfirm, SetLdgFullPage, SetPrintLedger, SetCshCrdChk,
                    SetEntryDate, SetColorGlobal, SetFontSizeGlobal, FontSizeClass,
                    {}, {}, {},
                    LocalBackupFolder, LanBackupFolder, DbDataFolder, AutoUpdateFlag, DefPrinterName, RptPrinterName};
    // The program's own folders stand in for blank ones; they are made when
    // missing, so that the folder check passes on them.
    const struct { QString& box; QString folder; } defaults[] = {
        {e.localFolder, seams::paths().backupFolder()},
        {e.dataFolder, seams::paths().dataFolder()},
    };
    for (const auto& d : defaults) {
        if (!d.box.trimmed().isEmpty())
            continue;
        QDir().mkpath(d.folder);
        d.box = QDir::toNativeSeparators(d.folder);
    }

    if (after2010(FinYearFrom) || after2010(FinYearTo)) {
        e.finYear = FinYearFrom;
        if (after2010(FinYearTo))
            e.finYearTo = FinYearTo;
    } else {
        std::tie(FinYearFrom, FinYearTo) = proposeFinancialYear(seams::clock().today());
        e.finYear = FinYearFrom;
        e.finYearTo = FinYearTo;
    }
    if (after2010(AudLockDate))
        e.audLockDate = AudLockDate;
    return e;
}

SetupRefusal yearRefusal(const QDate& from, const QDate& to)
{
    if (!from.isValid())
        return SetupRefusal::FinancialYear;
    if (!to.isValid())
        return SetupRefusal::FinancialYearTo;
    if (to <= from || to >= from.addMonths(LongestFinancialYearMonths))
        return SetupRefusal::YearLength;
    return SetupRefusal::None;
}

SetupRefusal dateRefusal(const AccSetupEntry& e)
{
    if (const SetupRefusal r = yearRefusal(e.finYear, e.finYearTo); r != SetupRefusal::None)
        return r;
    if (e.audLockNotADate && !e.audLockDate.isValid())
        return SetupRefusal::AuditLock;
    return SetupRefusal::None;
}

SetupRefusal validateAccSetup(const AccSetupEntry& e)
{
    if (const SetupRefusal r = dateRefusal(e); r != SetupRefusal::None)
        return r;
    const struct { const QString& folder; SetupRefusal refusal; } folders[] = {
        {e.lanFolder, SetupRefusal::LanFolder},
        {e.localFolder, SetupRefusal::LocalFolder},
        {e.dataFolder, SetupRefusal::DataFolder},
    };
    for (const auto& f : folders) {
        if (f.folder.trimmed().isEmpty())
            continue;
        return folderExists(f.folder.trimmed()) ? SetupRefusal::None : f.refusal;
    }
    return SetupRefusal::None;
}

QString refusalText(SetupRefusal r)
{
    switch (r) {
    case SetupRefusal::None: return {};
    case SetupRefusal::FinancialYear: return QStringLiteral("Invalid Financial Year");
    case SetupRefusal::FinancialYearTo: return QStringLiteral("Invalid Financial Year To");
    case SetupRefusal::YearLength:
        return QStringLiteral("The Financial Year To must be after the Financial Year From, in a year at most %1 months long")
            .arg(LongestFinancialYearMonths);
    case SetupRefusal::AuditLock: return QStringLiteral("Invalid Audit Lock Date");
    case SetupRefusal::LanFolder: return QStringLiteral("Invalid Lan Folder Name");
    case SetupRefusal::LocalFolder: return QStringLiteral("Invalid Local Folder Name");
    case SetupRefusal::DataFolder: return QStringLiteral("Invalid Data Folder Name");
    }
    return {};
}

QString saveAccSetupEntry(const AccSetupEntry& e)
{
    if (const SetupRefusal r = dateRefusal(e); r != SetupRefusal::None)
        return refusalText(r);
    const QString local = e.localFolder.trimmed();
    if (!local.isEmpty() && !folderExists(local) && !QDir().mkpath(local))
        return QStringLiteral("The Backup Local Folder ") + local + QStringLiteral(" cannot be created");

    SetNetwork = flag(e.network, "Y", "N");
    SetPrintDate = flag(e.printDate, "Y", "N");
    SetPrintConfirm = flag(e.printConfirm, "Y", "N");
    SetLdgFullPage = flag(e.ldgFullPage, "Y", "N");
    SetPrintLedger = flag(e.printLedger, "Y", "N");
    SetCshCrdChk = flag(e.cshCrdChk, "Y", "N");
    SetColorGlobal = flag(e.colorGlobal, "Y", "N");
    SetFontSizeGlobal = flag(e.fontGlobal, "Y", "N");
    SetEntryDate = flag(e.entryDate, "L", "C");

    const QDate oldFrom = FinYearFrom, oldTo = FinYearTo, oldLock = AudLockDate;
    FinYearFrom = e.finYear;
    FinYearTo = e.finYearTo;
    AudLockDate = e.audLockDate.isValid() ? e.audLockDate : FinYearFrom;

    LocalBackupFolder = local;
    LanBackupFolder = e.lanFolder.trimmed();
    DbDataFolder = e.dataFolder.trimmed();
    AutoUpdateFlag = orDefault(e.autoUpdate, "N");
    FontSizeClass = orDefault(e.fontSizeType, "S");
    if (!e.defaultPrinter.trimmed().isEmpty())
        DefPrinterName = e.defaultPrinter.trimmed();
    if (!e.reportPrinter.trimmed().isEmpty())
        RptPrinterName = e.reportPrinter.trimmed();

    // The company list keeps the year too, in a database of its own. Its
    // row is written first and held, uncommitted, while the company's own
    // settings are saved; it is committed only once they are. A failure
    // before the settings' commit leaves both as they were. One after it (the
    // list's commit cut off, or the settings' own commit not answered)
    // leaves the company's record as the one that holds: the list takes its
    // year from it at the next start or opening of this window
    // (AgreeListedYear). The company may have been opened as "testco" for
    // the listed "TESTCO".
    const auto restored = [&] {
        // Back to what is stored (the loader keeps dates it cannot read).
        FinYearFrom = oldFrom;
        FinYearTo = oldTo;
        AudLockDate = oldLock;
        LoadAccSetup();
    };
    Connection& list = CnCompany();
    std::optional<WriteTransaction> listTx;
    try {
        listTx.emplace(list);
        list.exec(QStringLiteral("UPDATE Company_Mst SET Cm_FinYear = ?, Cm_FinYearTo = ? WHERE ")
                      + list.dialect().equalsNoCase(QStringLiteral("Cm_Code")),
                  {FinYearFrom, FinYearTo, Cn().database().trimmed()});
        SaveAccSetup();
    } catch (const DbError& ex) {
        listTx.reset();
        restored();
        return settingsNotSavedText(ex);
    }
    try {
        listTx->commit();
    } catch (const DbError&) {
        return listNotWrittenText();
    }
    return {};
}

QString settingsNotSavedText(const DbError& e)
{
    // A commit cut off whose answer is not known: the settings may be
    // stored, so not "could not be saved"; the list kept its year.
    if (Cn().writeInDoubt())
        return e.text() + QStringLiteral(" The company list's financial year was left as it was; it takes the "
                                         "company's own year at the next start or opening of this window.");
    return QStringLiteral("The settings could not be saved: ") + e.text();
}

QString listNotWrittenText()
{
    return QStringLiteral("The settings were saved, but the company list's financial year may or may not have been "
                          "changed with them: the connection to the company list failed. The list takes the "
                          "company's own year at the next start or opening of this window.");
}

}  // namespace kovra
