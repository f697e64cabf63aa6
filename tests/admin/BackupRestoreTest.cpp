/*
 * Checks the backup and restore routines against a fixture that supplies a settable clock and a
 * prompt that records every message. The tests cover the file names built for each BackupFace, and
 * refusals when a name would lead out of the chosen folder. They also cover a company backup taken
 * twice in one second and then restored, failures that must never show "Success", server backups
 * and their copies with the activity-log rows they leave, and the order of a restore's log row and
 * its message. Several tests clear the recorded messages between steps so that texts() holds only
 * the current step's messages.
 */
#include "AdminFixture.h"
#include "BackupRestore.h"
#include "DbBackup.h"
#include "User.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

using namespace kovra;

namespace {

using BackupRestore = test::AdminDbTest;

// One fixed moment passed to the naming and backup calls, so each expected name can spell out its
// day and time exactly.
const QDateTime kAt(QDate(2026, 6, 15), QTime(9, 5, 7));

}  // namespace

// An empty expected string means companyBackupFile refuses and returns "". The rows show the
// rules: the Backup face trims and upper-cases the database (" acme " gives ACME) and puts the
// computer between the date and the time. The Restore face keeps the name's case and leaves the
// computer out, so a computer of "../.." does not matter there. A computer of "../etc", ".." or
// "", or a database holding a path part, is refused.
TEST(BackupNames, FilesStayInTheChosenFolder)
{
    struct Case {
        BackupFace face;
        const char* database;
        const char* computer;
        const char* expected;  // "" when refused
    } cases[] = {
        {BackupFace::Backup, " acme ", "WS1", "/bk/ACME_15-06-2026_WS1_09-05-07.Bak"},
        {BackupFace::Restore, "acme", "WS1", "/bk/acme_15-06-2026_09-05-07.Bak"},
        {BackupFace::Restore, "acme", "../..", "/bk/acme_15-06-2026_09-05-07.Bak"},  // the name does not use it
        {BackupFace::Backup, "acme", "../etc", ""},
        {BackupFace::Backup, "acme", "..", ""},
        {BackupFace::Backup, "acme", "", ""},
        {BackupFace::Backup, "../acme", "WS1", ""},
        {BackupFace::Restore, "a/b", "WS1", ""},
    };
    for (const Case& k : cases) {
        // Labels any failure with the row's database and computer, since every row runs the same
        // assertion.
        SCOPED_TRACE(std::string(k.database) + " " + k.computer);
        EXPECT_EQ(companyBackupFile(k.face, QStringLiteral("/bk"), QString::fromLatin1(k.database),
                                    QString::fromLatin1(k.computer), kAt),
                  QString::fromLatin1(k.expected));
    }
    // The stamp alone: underscore, day-month-year, underscore, time, ending in ".Bk" rather than
    // the file name's ".Bak".
    EXPECT_EQ(backupStampText(kAt), QStringLiteral("_15-06-2026_09-05-07.Bk"));
}

// A second backup within the same second replaces the first file whole.
TEST_F(BackupRestore, CompanyBackupReplacesAFileOfTheSameSecond)
{
    // The clock is set as well as kAt being passed, so whatever the backup reads from the clock
    // names the same second.
    home->clock().set(kAt);
    // A nested folder not yet present under the fixture's path; the backup must still land there.
    const QString folder = QDir(home->path()).filePath(QStringLiteral("new/folder"));
    const QString first = CompanyBackup(BackupFace::Restore, folder, company, kAt);
    // CompanyBackup returns an empty path on failure and leaves its reason as the prompt's last
    // text, printed here if the assertion fails.
    ASSERT_FALSE(first.isEmpty()) << home->prompt().lastText().toStdString();
    EXPECT_EQ(QFileInfo(first).fileName(), company + QStringLiteral("_15-06-2026_09-05-07.Bak"));
    // Only the second backup holds this row, so finding 'SECOND' after the restore below shows the
    // second file replaced the first at the same name.
    Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES ('13200009', 'SECOND')"));
    // Same face, folder, company and second give the same path; both calls prompt "Success".
    EXPECT_EQ(CompanyBackup(BackupFace::Restore, folder, company, kAt), first);
    EXPECT_EQ(home->prompt().texts(), (QStringList{QStringLiteral("Success"), QStringLiteral("Success")}));

    // Restored into NEW and read through a fresh connection, so the check reads what the file on
    // disk held.
    backup::restoreDatabase(settings, QStringLiteral("NEW"), first);
    Connection c(QStringLiteral("check"));
    c.open(settings, QStringLiteral("NEW"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200009'")).toString(),
              QStringLiteral("SECOND"));
}

// No database chosen, a database the server lacks, and a name with a path part: each must return
// an empty path, with a last message starting as given and no "Success" among the messages.
TEST_F(BackupRestore, FailuresAreReportedNeverSuccess)
{
    struct Case {
        const char* database;
        const char* messageStart;
    } cases[] = {
        {"", "Select a Data Base"},
        {"NOSUCH", "Backup of the database NOSUCH failed"},
        {"../TESTCO", "The name \"../TESTCO\""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.database);
        // Cleared per case, so lastText() and texts() see only this case's messages.
        home->prompt().messages.clear();
        EXPECT_TRUE(CompanyBackup(BackupFace::Backup, backupDir(), QString::fromLatin1(k.database), kAt).isEmpty());
        EXPECT_TRUE(home->prompt().lastText().startsWith(QString::fromLatin1(k.messageStart)))
            << home->prompt().lastText().toStdString();
        EXPECT_FALSE(home->prompt().texts().contains(QStringLiteral("Success")));
    }
}

TEST_F(BackupRestore, ServerBackupsAndTheirCopies)
{
    home->clock().set(kAt);
    User logger;
    logger.TrackUserActions = true;
    const QString folder = QDir(home->path()).filePath(QStringLiteral("srv"));

    // The full server backup is named database, hyphen, then kAt's day and time with no extension;
    // a nonzero size shows data was written.
    const QString full = ServerBackupFull(folder, QStringLiteral("NEW"), kAt);
    EXPECT_EQ(full, QDir(folder).filePath(QStringLiteral("NEW-15-06-2026_09-05-07")));
    EXPECT_GT(QFileInfo(full).size(), 0);

    // The stamp text doubles as Sql7Backup's file name, both in the folder and in
    // serverCopyFolder().
    const QString dated = backupStampText(kAt);
    ASSERT_TRUE(Sql7Backup(folder, dated, logger));
    EXPECT_GT(QFileInfo(QDir(folder).filePath(dated)).size(), 0);
    EXPECT_GT(QFileInfo(QDir(serverCopyFolder()).filePath(dated)).size(), 0);
    // No file named "DataBackup" may remain in the folder after the dated file is written.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("DataBackup"))));
    EXPECT_EQ(home->prompt().texts(), (QStringList{QStringLiteral("Database has been Backed Up Successfully (Full)"),
                                                   QStringLiteral("Data Backup Completed")}));
    // The 'Data Backup' log row's pre-state names the company followed by " Backup", and exactly
    // one 'Open Database Backup' row is logged.
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Am_PreState FROM Activity_Trn WHERE Am_Action = 'Data Backup'")).toString(),
              company + QStringLiteral(" Backup"));
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Activity_Trn WHERE Am_Action = 'Open Database Backup'")).toInt(), 1);

    // A copy that cannot be made is reported, and the backup is not called complete.
    home->prompt().messages.clear();
    // The copy folder is replaced by a plain file of the same name, so the copy cannot be made
    // there; Sql7Backup must then answer false and show one message without "Data Backup
    // Completed".
    QDir(serverCopyFolder()).removeRecursively();
    {
        QFile blocker(serverCopyFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(Sql7Backup(folder, dated, logger));
    EXPECT_FALSE(home->prompt().texts().contains(QStringLiteral("Data Backup Completed")));
    EXPECT_EQ(home->prompt().messages.size(), 1u) << home->prompt().lastText().toStdString();

    // The older routine: dated copy in its folder, the first file gone.
    QFile::remove(serverCopyFolder());
    home->prompt().messages.clear();
    QString fileName;
    SqlBkupRestClass cls;
    const QString dir = QDir(home->path()).filePath(QStringLiteral("old"));
    // BackupSqlDataBase fills fileName with the database name plus "Backup". The expectations show
    // that the dated file remains, that no file under fileName is left, and that one completion
    // message is shown.
    ASSERT_TRUE(cls.BackupSqlDataBase(QString(), QStringLiteral("NEW"), dir, fileName, QString(), false, true, logger));
    EXPECT_EQ(fileName, QStringLiteral("NEWBackup"));
    EXPECT_GT(QFileInfo(QDir(dir).filePath(QStringLiteral("15-06-26"))).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(dir).filePath(fileName)));
    EXPECT_EQ(home->prompt().texts(), QStringList{QStringLiteral("Data Backup Completed")});
}

// A restore is logged in the company logged into: who restored which
// company from which file, and what became of it.
TEST_F(BackupRestore, ARestoreIsLoggedInTheCompanyLoggedInto)
{
    // A valid acme backup from the fixture, and a file of 4096 'x' bytes that no restore accepts.
    const QString good = listedAcmeWithBackup();
    const QString junk = QDir(backupDir()).filePath(QStringLiteral("junk.bak"));
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    User clerk;
    clerk.TrackUserActions = true;
    // With tracking on and UId 7, every log row must carry user 7.
    clerk.UId = 7;
    EXPECT_TRUE(CompanyRestore(QStringLiteral("acme"), good, clerk)) << home->prompt().lastText().toStdString();
    EXPECT_FALSE(CompanyRestore(QStringLiteral("acme"), junk, clerk));
    QStringList rows;
    // Ordering by post state descending puts "Restored" before "Not restored", matching the order
    // of the expected rows; the pre-state upper-cases the company and names the file.
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT Am_UserId, Am_PreState, Am_PostState FROM Activity_Trn "
                                           "WHERE Am_Action = 'Company Restore' ORDER BY Am_PostState DESC"));
    while (q.next())
        rows << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("7|ACME from ") + good + QStringLiteral("|Restored"),
                                 QStringLiteral("7|ACME from ") + junk + QStringLiteral("|Not restored")}));
}

// The log row says the company was restored before the clerk reads so: a
// program ended while the message is up (killed, the machine stopped) leaves
// a row that tells what became of the company, not one still "Sent".
TEST_F(BackupRestore, ARestoreIsLoggedBeforeTheClerkIsTold)
{
    const QString good = listedAcmeWithBackup();

    // Each message with the restore's log row as it stands while the message is shown.
    struct Watching final : Prompt {
        QStringList seen;
        void message(const QString& text, const QString&, MsgIcon) override
        {
            QSqlQuery q = Cn().exec(QStringLiteral("SELECT Am_PostState FROM Activity_Trn WHERE Am_Action = 'Company Restore'"));
            seen << (q.next() ? q.value(0).toString() : QStringLiteral("(no row)")) + u'|' + text;
        }
        bool askYesNo(const QString&, const QString&, bool) override { return true; }
        std::optional<QString> input(const QString&, const QString&, const QString&, bool) override { return {}; }
        QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
        QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
        std::optional<QColor> chooseColor(const QColor&) override { return {}; }
    };
    const auto watching = std::make_shared<Watching>();
    // The previous prompt is kept and put back after the restore, so later tests get the fixture's
    // recording prompt again.
    const std::shared_ptr<Prompt> before = seams::sharedPrompt();
    seams::setPrompt(watching);
    User clerk;
    clerk.TrackUserActions = true;
    clerk.UId = 7;
    const bool restored = CompanyRestore(QStringLiteral("acme"), good, clerk);
    seams::setPrompt(before);
    EXPECT_TRUE(restored) << watching->seen.join(u'\n').toStdString();
    // A single entry already reading "Restored" shows that the row was written before the success
    // message appeared.
    EXPECT_EQ(watching->seen, QStringList{QStringLiteral("Restored|The Database acme Has been restored successfully")});
}
