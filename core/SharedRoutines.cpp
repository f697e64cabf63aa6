/*
 * Small shared helpers: opening a file, reading text, one number from Cn(), the financial month,
 * the entry-hours check and a path check; failed opens and blocked hours are told through
 * seams::prompt().
 */
#include "SharedRoutines.h"
#include "Database.h"
#include "RateGraph.h"
#include "Seams.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace kovra {

int ShellOpenFile(const QString& filePath)
{
    const QString path = QFileInfo(filePath).absoluteFilePath();
    if (QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return 0;
    // The clerk is waiting for a window that will not come: say so.
    seams::prompt().message(QStringLiteral("Unable to open ") + QDir::toNativeSeparators(path));
    return 1;
}

QString ReadTextFile(const QString& path, bool* ok)
{
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? QString::fromUtf8(f.readAll()) : QString();
}

qint64 GetScalarLong(const QString& sql, const QVariantList& binds)
{
    const QVariant v = Cn().scalar(sql, binds);
    return v.isNull() ? 0 : v.toLongLong();
}

int FinMonthNo(const QDate& date)
{
    // April (4) gives (4+8)%12+1 = 1, January (1) gives 10, and March (3) gives 12.
    return (date.month() + 8) % 12 + 1;
}

bool IsEntryTimeAllowed()
{
    const QTime t = seams::clock().now().time();
    // The clock's seconds are dropped, so the value is always a multiple of 60. 04:01 gives 14460
    // and is blocked, 04:02 is the first minute allowed, and 23:45 (85500) is the first one
    // blocked again.
    const int seconds = t.hour() * 3600 + t.minute() * 60;
    if (seconds >= 14461 && seconds < 85500)
        return true;
    seams::prompt().message(QStringLiteral("Transactions Blocked"));
    return false;
}

bool IsValidFilePath(const QString& path)
{
    // Either separator counts. A path with none, or one that ends in a separator such as
    // "C:\out\", is refused.
    const int cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (cut < 0 || cut + 1 >= path.size())
        return false;
    return QDir(path.left(cut + 1)).exists();
}

void registerSharedRoutines()
{
    registerRateTemplates();
}

}  // namespace kovra
