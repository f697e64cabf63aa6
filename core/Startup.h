#pragma once
// The program's start: version, version file, one copy per workstation, the
// main connection with its empty-password fallback, then the login window.

#include <QString>


namespace kovra {

// Program-wide start-up state.
extern qint64 AppVersionNo;      // major, minor and revision digits one after the other (1.0.25 -> 1025)
extern QString AppVersionText;   // "1.0.25"
extern QString DbUser;
extern QString DbPassword;       // never shown or logged
extern bool ConnectedWithPassword;   // the settings' password stands: the server did not refuse it
extern QString ShortDateFormat;  // how every date is shown and typed

qint64 versionNumber(int major, int minor, int revision);
QString versionText(int major, int minor, int revision);

// The program keeps its own date format; the system's settings are left alone.
void SetShortDateFormat(const QString& format);

// Makes everything the program writes from now on private to its owner (the
// process's umask) and closes the data home and its folders to others.
void keepFilesPrivate();

// True when this process holds the one-copy lock of this workstation (the data home).
bool acquireSingleInstance();
void releaseSingleInstance();

// Added to a refused server login of `user`: the settings that decide it.
QString loginSettingsText(const QString& user);

// Opens Cn on the server as DbUser/DbPassword; a login failure retries with
// the empty password. Other failures leave Cn closed and are passed over.
void openMainConnection();

namespace CONN {
// Runs start-up and shows the first window; false when the program must end now.
bool Main();
}  // namespace CONN

}  // namespace kovra
