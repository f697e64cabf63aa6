#pragma once
// Workstation settings in place of the registry: an INI file read and written
// through QSettings, with the registry's key paths kept as group names
// ("HKCU\SOFTWARE\KovraLabs\Acc Setup\AppVer" is "KovraLabs/Acc Setup/AppVer").

#include <QString>
#include <QStringList>
#include <QVariant>

namespace kovra {

// The program's settings file, opened fresh for each use.
class RegSettings {
public:
    static const QString AccSetupKey;  // "KovraLabs/Acc Setup/"
    static const QString VelmoraKey;   // "Velmora/"
    static QVariant value(const QString& key, const QVariant& def = {});
    // Both throw std::runtime_error when the file cannot be written.
    static void setValue(const QString& key, const QVariant& v);
    static void remove(const QString& key);
    // The settings file can hold the database password: readable and
    // writable by its owner only. Called after every write of the file.
    static void keepPrivate();
};

// Writes Value under the program's key when both are non-blank; Name then
// holds the full key. Throws std::runtime_error when the file cannot be written.
void SaveRegSetting(QString& name, const QString& value);
// The value under the program's key, or "" when blank or missing.
QString GetRegSetting(QString& name);

// Appends "<date time>     <errNo>" to "Err.txt" in the data folder.
void LogError(long errNo);

// KeyPress filters: the key to keep, or 0 when it is swallowed.
int RejectListedKey(int keyAscii, const QStringList& list);
int AlnumKeyFilter(int keyAscii);

}  // namespace kovra
