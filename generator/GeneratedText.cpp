/*
 * Text helpers behind the generated files: joining lines with CR LF, checking names, refusing
 * output folders, and reading and writing whole files. The folder checks compare paths that have
 * first been made canonical, so two spellings of one existing folder compare equal.
 */
#include "GeneratedText.h"
#include "Database.h"
#include "Seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace kovra::generator {

QString TextLines::text() const
{
    QString out;
    for (const QString& line : lines_) {
        out += line;
        // Every line ends with CR LF, the last one included. An empty list gives "" and a single
        // blank line gives "\r\n".
        out += QLatin1String("\r\n");
    }
    return out;
}

bool isPlainIdentifier(const QString& name)
{
    // The pattern is anchored at both ends and uses "+", so an empty name fails, as does a space,
    // a dot or a letter outside A to Z.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    return plain.match(name).hasMatch();
}

namespace {

QString canonical(const QString& folder)
{
    const QFileInfo info(folder);
    const QString c = info.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist yet, so a new output folder falls
    // back to its absolute path. cleanPath removes "." and ".." in either case.
    return QDir::cleanPath(c.isEmpty() ? info.absoluteFilePath() : c);
}

bool sameOrInside(const QString& folder, const QString& base)
{
    // The added "/" keeps a sibling folder such as "/app2" from counting as inside "/app".
    return folder == base || folder.startsWith(base + u'/');
}

}  // namespace

QString refusedOutputFolder(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return QStringLiteral("No output folder was given.");
    const QString target = canonical(folder);
    if (sameOrInside(target, canonical(QCoreApplication::applicationDirPath())))
        return QStringLiteral("The output folder may not be the program's folder or lie inside it: ") + folder;
    QStringList dataFolders{canonical(seams::paths().dataFolder())};
    const ConnectionSettings s = ConnectionSettings::load();
    if (!s.dataFolder.isEmpty())
        dataFolders.append(canonical(s.dataFolder));
    // The data folder is refused only when it is the target itself; a folder inside it passes.
    // Both the seam's data folder and the one in the saved connection settings are checked.
    for (const QString& data : dataFolders)
        if (target == data)
            return QStringLiteral("The output folder may not be the data folder: ") + folder;
    return {};
}

bool writeWholeFile(const QString& path, const QString& text)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text.toUtf8());
    // QSaveFile writes to a temporary file and commit replaces the target, so a failed write
    // leaves any earlier file as it was.
    return f.commit();
}

QString readWholeFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Any failure to open, including a missing file, gives "".
    return QString::fromUtf8(f.readAll());
}

}  // namespace kovra::generator
