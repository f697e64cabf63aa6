#pragma once
// The account and general setup as the setup screen edits it: the company's
// settings row ("Acc_Setup"), the workstation's folders and printers, and
// the financial year copied into the company list.

#include "Database.h"

#include <QDate>
#include <QString>
#include <utility>

namespace kovra {

// The boxes of the setup screen: one-letter flags as typed, dates (no date
// when a box holds none), folders and printers as typed.
struct AccSetupEntry {
    QString network, printDate, printConfirm, ldgFullPage, printLedger, cshCrdChk, entryDate, colorGlobal,
        fontGlobal, fontSizeType;
    QDate finYear, finYearTo, audLockDate;
    QString localFolder, lanFolder, dataFolder, autoUpdate, defaultPrinter, reportPrinter;
    // The lock date's box held text that is no date (a blank box is no lock
    // date of its own: the year start is stored).
    bool audLockNotADate = false;
};

// The longest financial year taken, in months: a first year may run longer
// than twelve.
constexpr int LongestFinancialYearMonths = 18;

// The financial year that holds `today`: 1 April to 31 March.
std::pair<QDate, QDate> proposeFinancialYear(const QDate& today);

// Loads the settings (LoadAccSetup) and returns what the screen shows. Blank
// folders show the program's backup folder and the data folder (the LAN
// folder stays blank). Without a year after 2010 the year holding today is
// proposed and becomes the program-wide year.
AccSetupEntry loadAccSetupEntry();

enum class SetupRefusal { None, FinancialYear, FinancialYearTo, YearLength, AuditLock, LanFolder, LocalFolder, DataFolder };
// A financial year from `from` to `to`: both dates, the end after the start
// and at most LongestFinancialYearMonths after it (to the day before). The
// one rule for every window that stores a company's year.
SetupRefusal yearRefusal(const QDate& from, const QDate& to);
// The dates: the year start and end must be dates, the end after the start
// and at most LongestFinancialYearMonths after it (to the day before), and
// a lock date typed must be a date.
SetupRefusal dateRefusal(const AccSetupEntry& e);
// The dates, then the first non-blank of the LAN, local and data folders
// must exist.
SetupRefusal validateAccSetup(const AccSetupEntry& e);
// "Invalid Financial Year", "Invalid Lan Folder Name", ...; "" for None.
QString refusalText(SetupRefusal r);

// Refuses bad dates (dateRefusal, its text returned) before anything is
// written; sets the program-wide values from the boxes, creates the local backup
// folder, saves (SaveAccSetup) and writes the year into the company's row of
// the company list. Returns "" when all of it is written, else what failed;
// after a failure the program-wide values are loaded again from what is stored.
// The company's settings are the record that holds: a list write that fails
// after they were stored says so (listNotWrittenText), and the list is put
// back in agreement later (AgreeListedYear). "could not be saved" is said
// only when nothing was stored.
QString saveAccSetupEntry(const AccSetupEntry& e);
// The words for a save of the settings that failed: "could not be saved"
// when nothing was stored, the commit's own words when that is not known.
QString settingsNotSavedText(const DbError& e);
// The words for a company list that did not take the year after the
// settings were stored.
QString listNotWrittenText();

}  // namespace kovra
