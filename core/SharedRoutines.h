#pragma once
// Small shared routines: opening a file with the desktop's program for it,
// reading a text file whole, and a few checks of dates, times and paths.

#include <QDate>
#include <QString>
#include <QVariant>

namespace kovra {

// Opens FilePath with the desktop's handler for its kind (a workbook with
// the spreadsheet program, a document with the word processor). The result
// is 0 when the file was handed to the desktop; when the file is missing or
// the desktop cannot open it, "Unable to open" and the path are shown and
// the result is 1.
int ShellOpenFile(const QString& filePath);

// The whole content of a text file (UTF-8); "" with *ok false when it cannot be read.
QString ReadTextFile(const QString& path, bool* ok = nullptr);

// True only inside the development environment, which the delivered
// program never runs in.
constexpr bool IsInIde() { return false; }

// The first column of the first row of a query on Cn() as a number; 0 for
// no row or Null.
qint64 GetScalarLong(const QString& sql, const QVariantList& binds = {});

// The month of a date counted in the financial year: April 1 to March 12.
int FinMonthNo(const QDate& date);

// Entries are allowed from 04:01:01 up to 23:45 by the workstation's clock
// (hours and minutes); otherwise "Transactions Blocked" and false.
bool IsEntryTimeAllowed();

// True when the folder part of a path (up to its last separator) exists and
// a file name follows it.
bool IsValidFilePath(const QString& path);

// Registers the layouts of the rate graph's workbook templates (its screens
// are registered with core's other screens).
void registerSharedRoutines();

}  // namespace kovra
