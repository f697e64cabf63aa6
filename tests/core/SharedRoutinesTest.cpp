/*
 * Tests the shared routines: ShellOpenFile's return codes and its "Unable to open" prompt,
 * ReadTextFile's content and ok flag, the financial month number, the entry-time window, and file
 * path checks. Each test builds a TestHome, whose prompt records the messages and whose clock the
 * time check reads.
 */
#include "SharedRoutines.h"
#include "TestSupport.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

using namespace kovra;

namespace {

// Stands in for the desktop's file handler and records what it was asked to open.
class OpenRecorder : public QObject {
    Q_OBJECT
public:
    // Every URL the handler was given, in the order it was given.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

}  // namespace

TEST(SharedRoutines, ShellOpenFileHandsTheFileToTheDesktop)
{
    test::TestHome home;
    OpenRecorder rec;
    // Sending file URLs to the recorder shows what ShellOpenFile hands the desktop without needing
    // a real desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &rec, "open");
    const QString file = QDir(home.path()).filePath(QStringLiteral("Stmt.xlsx"));
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_EQ(ShellOpenFile(file), 0);
    // A missing file is a failure, and it is not handed to the desktop.
    EXPECT_EQ(ShellOpenFile(file + QStringLiteral(".gone")), 1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Only the existing file reached the handler, so the missing file was refused before anything
    // was handed over.
    EXPECT_EQ(rec.opened, QList<QUrl>{QUrl::fromLocalFile(file)});
    EXPECT_EQ(home.prompt().texts(), QStringList{QStringLiteral("Unable to open ") + file + QStringLiteral(".gone")});
}

TEST(SharedRoutines, ShellOpenFileReportsADesktopThatCannotOpenTheFile)
{
    test::TestHome home;
    // No handler and no desktop services (the offscreen platform has none).
    const QString file = QDir(home.path()).filePath(QStringLiteral("Stmt.xlsx"));
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_EQ(ShellOpenFile(file), 1);
    EXPECT_EQ(home.prompt().texts(), QStringList{QStringLiteral("Unable to open ") + file});
}

TEST(SharedRoutines, ReadTextFileReadsTheWholeFile)
{
    test::TestHome home;
    const QString path = QDir(home.path()).filePath(QStringLiteral("r.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Mixed line endings, non-Latin text and a form feed must all come back unchanged.
    f.write("line 1\r\nशर्मा\n\x0c" "end");
    f.close();
    bool ok = false;
    EXPECT_EQ(ReadTextFile(path, &ok), QStringLiteral("line 1\r\nशर्मा\n\x0c" "end"));
    EXPECT_TRUE(ok);
    // A missing file yields an empty string and sets ok to false.
    EXPECT_EQ(ReadTextFile(path + QStringLiteral(".none"), &ok), QString());
    EXPECT_FALSE(ok);
}

TEST(SharedRoutines, DatesTimesAndPaths)
{
    const struct {
        int month, expected;
    } months[] = {{4, 1}, {12, 9}, {1, 10}, {3, 12}};
    for (const auto& m : months)
        EXPECT_EQ(FinMonthNo(QDate(2026, m.month, 15)), m.expected) << m.month;

    test::TestHome home;
    const struct {
        QTime time;
        bool allowed;
    } times[] = {{QTime(4, 1, 59), false}, {QTime(4, 2), true}, {QTime(23, 44, 59), true}, {QTime(23, 45), false}, {QTime(0, 30), false}};
    for (const auto& t : times) {
        // Cleared for each case so that each refusal's single "Transactions Blocked" message is
        // checked on its own.
        home.prompt().messages.clear();
        home.clock().set(QDateTime(QDate(2026, 6, 15), t.time));
        EXPECT_EQ(IsEntryTimeAllowed(), t.allowed) << t.time.toString().toStdString();
        EXPECT_EQ(home.prompt().texts(), t.allowed ? QStringList() : QStringList{QStringLiteral("Transactions Blocked")});
    }

    const QString dir = home.path();
    // A new name in an existing directory passes; a bare directory, a missing parent directory or
    // a relative name fails.
    EXPECT_TRUE(IsValidFilePath(dir + QStringLiteral("/new.txt")));
    EXPECT_FALSE(IsValidFilePath(dir + u'/'));
    EXPECT_FALSE(IsValidFilePath(dir + QStringLiteral("/missing/new.txt")));
    EXPECT_FALSE(IsValidFilePath(QStringLiteral("new.txt")));
}

#include "SharedRoutinesTest.moc"
