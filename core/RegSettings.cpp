/*
 * Workstation settings kept in an INI file at the path the paths seam gives, each call opening a
 * fresh QSettings so that no object is held between calls. Writes and removals sync at once, throw
 * std::runtime_error when QSettings reports an error, then narrow the file to owner read and
 * write. The prefixed helpers put AccSetupKey in front of the caller's name; the rest log error
 * numbers and filter typed keys.
 */
#include "RegSettings.h"
#include "Seams.h"

#include <QFile>
#include <QSettings>
#include <QTextStream>
#include <stdexcept>

namespace kovra {

const QString RegSettings::AccSetupKey = QStringLiteral("KovraLabs/Acc Setup/");
const QString RegSettings::VelmoraKey = QStringLiteral("Velmora/");

QVariant RegSettings::value(const QString& key, const QVariant& def)
{
    QSettings s(seams::paths().settingsFile(), QSettings::IniFormat);
    return s.value(key, def);
}

void RegSettings::setValue(const QString& key, const QVariant& v)
{
    QSettings s(seams::paths().settingsFile(), QSettings::IniFormat);
    s.setValue(key, v);
    // sync() flushes now, so status() reflects this write and keepPrivate() finds the file on
    // disk.
    s.sync();
    if (s.status() != QSettings::NoError)
        throw std::runtime_error("Cannot write the settings file " + s.fileName().toStdString());
    keepPrivate();
}

void RegSettings::remove(const QString& key)
{
    QSettings s(seams::paths().settingsFile(), QSettings::IniFormat);
    s.remove(key);
    s.sync();
    if (s.status() != QSettings::NoError)
        throw std::runtime_error("Cannot write the settings file " + s.fileName().toStdString());
    keepPrivate();
}

void RegSettings::keepPrivate()
{
    const QString path = seams::paths().settingsFile();
    // With no file yet there is nothing to restrict.
    if (QFile::exists(path))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void SaveRegSetting(QString& name, const QString& value)
{
    if (name.trimmed().isEmpty() || value.trimmed().isEmpty())
        return;
    name = RegSettings::AccSetupKey + name;
    RegSettings::setValue(name, value);
}

QString GetRegSetting(QString& name)
{
    // A blank name returns before the prefix is added, so the caller's name stays as it was
    // passed.
    if (name.trimmed().isEmpty())
        return {};
    name = RegSettings::AccSetupKey + name;
    QSettings s(seams::paths().settingsFile(), QSettings::IniFormat);
    if (s.status() != QSettings::NoError) {
        seams::prompt().message(QStringLiteral("Cannot read the settings file ") + s.fileName());
        return {};
    }
    const QString v = s.value(name).toString();
    return v.trimmed().isEmpty() ? QString() : v;
}

void LogError(long errNo)
{
    QFile f(seams::paths().filePath(seams::paths().dataFolder(), QStringLiteral("Err.txt")));
    // When the log file cannot be opened, the entry is dropped without any report.
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&f);
    out << seams::clock().now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) << "     " << errNo << '\n';
}

int RejectListedKey(int keyAscii, const QStringList& list)
{
    QChar previous;
    // Looks at the first 11 entries. An empty or absent entry reuses the previous entry's first
    // character, so with the list {"Yes", ""} both positions match 'Y'.
    for (int i = 0; i <= 10; ++i) {
        QChar first = (i < list.size() && !list[i].isEmpty()) ? list[i][0] : previous;
        if (!first.isNull() && first.unicode() == keyAscii)
            return 0;
        previous = first;
    }
    return keyAscii;
}

int AlnumKeyFilter(int keyAscii)
{
    // Key 8, '.' and space pass, as do ASCII letters and digits; every other code becomes 0.
    if (keyAscii == 8 || keyAscii == '.' || keyAscii == ' ')
        return keyAscii;
    if ((keyAscii >= 'A' && keyAscii <= 'Z') || (keyAscii >= 'a' && keyAscii <= 'z')
        || (keyAscii >= '0' && keyAscii <= '9'))
        return keyAscii;
    return 0;
}

}  // namespace kovra
