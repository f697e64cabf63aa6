// The About box's update check: versions compared, and nothing downloaded is
// kept or started unless it matches the manifest the maker signed.

#include "FrmAbt.h"
#include "Launcher.h"
#include "LoginState.h"
#include "ProgramUpdate.h"
#include "RegSettings.h"
#include "Startup.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <sodium.h>

using namespace kovra;

namespace {

// `FakeServer` strips this prefix to find the file name, and `SetUp` stores the same string as the
// update location.
const QString kLocation = "https://updates.test/Down/KovraAcc/";

// Serves files from memory and records every URL it is asked for. An unknown URL or name throws
// with the same text that the unreachable-server test expects to see shown.
class FakeServer final : public UpdateTransport {
public:
    QHash<QString, QByteArray> files;  // by file name
    QStringList fetched;
    // A one-shot hook: it is exchanged for null before it runs, so a hook that must fire on later
    // fetches has to set itself again.
    std::function<void()> duringFetch;
    QByteArray fetch(const QUrl& url) override
    {
        fetched << url.toString();
        if (duringFetch)
            std::exchange(duringFetch, nullptr)();
        const QString name = url.toString().mid(kLocation.size());
        if (!url.toString().startsWith(kLocation) || !files.contains(name))
            throw std::runtime_error("Error transferring " + url.toString().toStdString() + " - server replied: Not Found");
        return files.value(name);
    }
};

// Records which program would be started instead of starting it. Start always succeeds, and
// `ended` counts requests to end the running program.
class RecordingLauncher final : public Launcher {
public:
    QStringList started;
    int ended = 0;
    bool start(const QString& program, const QStringList&) override
    {
        started << program;
        return true;
    }
    void endProgram() override { ++ended; }
};

// Each instance makes a fresh libsodium signing key pair, so a second `KeyPair` produces valid
// signatures under a key the program does not hold.
struct KeyPair {
    QByteArray pk = QByteArray(crypto_sign_PUBLICKEYBYTES, 0), sk = QByteArray(crypto_sign_SECRETKEYBYTES, 0);
    KeyPair()
    {
        // `sodium_init` returns 0 on first success, 1 if already initialised and -1 on failure,
        // hence the GE 0 check.
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(pk.data()), reinterpret_cast<unsigned char*>(sk.data()));
    }
    QByteArray sign(const QByteArray& data) const
    {
        // Returns the raw detached signature; callers base64 it before serving.
        QByteArray sig(crypto_sign_BYTES, 0);
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(data.constData()), data.size(),
                             reinterpret_cast<const unsigned char*>(sk.constData()));
        return sig;
    }
};

class ProgramUpdateTest : public ::testing::Test {
public:
    void SetUp() override
    {
        home = std::make_unique<test::TestHome>();
        server = std::make_shared<FakeServer>();
        launcher = std::make_shared<RecordingLauncher>();
        // These seams are reset to null in `TearDown`, so a later test never reaches this test's
        // fakes.
        seams::setUpdateTransport(server);
        seams::setLauncher(launcher);
        // Downloads are written under this folder; `local` resolves file names in it.
        LocalBackupFolder = QDir(home->path()).filePath("bkp");
        // The running version is 1025; every published number is compared with it.
        AppVersionNo = 1025;
        AppVersionText = "1.0.25";
        RegSettings::setValue("KovraLabs/Acc Setup/UpdateLocation", kLocation);
        // The program checks signatures against this base64 public key, which is the `maker` key.
        RegSettings::setValue("KovraLabs/Acc Setup/UpdatePublicKey", QString::fromLatin1(maker.pk.toBase64()));
    }
    void TearDown() override
    {
        seams::setUpdateTransport(nullptr);
        seams::setLauncher(nullptr);
        LocalBackupFolder.clear();
        home.reset();
    }

    // Publishes a version with both program files and their manifest signed
    // by `signer`; the manifest's version is `version` unless given.
    void publish(const QByteArray& version, const KeyPair& signer, QByteArray manifestVersion = {})
    {
        // The version file is served exactly as given, so a trailing CRLF reaches the program. The
        // manifest takes the trimmed version unless `manifestVersion` overrides it, which lets a
        // case sign an older version.
        server->files["AppVer.txt"] = version;
        QByteArray manifest = "program Kovra Accounting System\nversion " +
                              (manifestVersion.isEmpty() ? version.trimmed() : manifestVersion) + "\n";
        // Each file's body is "program " plus its name, so the two files differ. The manifest
        // lists each one as "file", its name and its SHA-256 in hex.
        for (const char* f : {"ReraveViz+N.exe", "KovraUpdate.exe"}) {
            const QByteArray body = QByteArray("program ") + f;
            server->files[f] = body;
            manifest += QByteArray("file ") + f + ' ' + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
        }
        sign(manifest, signer);
    }
    void sign(const QByteArray& manifest, const KeyPair& signer)
    {
        server->files["Update.manifest"] = manifest;
        // The signature covers the exact manifest bytes and is served in base64, so any change to
        // the manifest afterwards needs `sign` again.
        server->files["Update.manifest.sig"] = signer.sign(manifest).toBase64();
    }
    QString local(const char* name) const { return QDir(LocalBackupFolder).filePath(name); }
    void click(FrmAbt& w) { QTest::mouseClick(w.findChild<QPushButton*>("CmdUpdt"), Qt::LeftButton); }

    std::unique_ptr<test::TestHome> home;
    std::shared_ptr<FakeServer> server;
    std::shared_ptr<RecordingLauncher> launcher;
    KeyPair maker;
};

TEST_F(ProgramUpdateTest, AboutBoxShowsTheVersionAndTheButtonFollowsTheClock)
{
    FrmAbt w;
    EXPECT_EQ(w.windowTitle(), "About Us");
    EXPECT_EQ(w.findChild<QLabel*>("LblVer")->text(), "Fin : 2019 - App Version : 1.0.25");
    EXPECT_TRUE(w.timer()->isActive());
    auto* button = w.findChild<QPushButton*>("CmdUpdt");
    // Each case sets the clock and ticks once. Seconds 0, 9 and 30 give 10 points, 10 and 25 give
    // 12, and 7 gives 14.
    struct Case { int second; int points; } cases[] = {{30, 10}, {9, 10}, {10, 12}, {25, 12}, {7, 14}, {0, 10}};
    for (const auto& c : cases) {
        home->clock().set(QDateTime(QDate(2026, 6, 15), QTime(10, 30, c.second)));
        w.tick();
        EXPECT_EQ(button->font().pointSize(), c.points) << c.second;
    }
}

TEST_F(ProgramUpdateTest, NewerVersionDownloadsVerifiesAndStartsTheUpdater)
{
    // The CRLF after 1026 checks that the version file is trimmed; the stored new version reads
    // plain 1026.
    publish("1026\r\n", maker);
    FrmAbt w;
    // The first answer is for the check question and the second for the restart question.
    home->prompt().yesNoAnswers = {true, true};
    click(w);
    EXPECT_EQ(home->prompt().texts(),
              (QStringList{"Check for Programme Updation (Y/N)", "The Program will Restart Proceed (Y/N)"}));
    // The updater is started from the local folder, and the running program is asked to end once.
    EXPECT_EQ(launcher->started, QStringList{local("KovraUpdate.exe")});
    EXPECT_EQ(launcher->ended, 1);
    EXPECT_EQ(RegSettings::value("KovraLabs/Acc Setup/AppVerNew").toString(), "1026");
    EXPECT_EQ(RegSettings::value("KovraLabs/Acc Setup/UpdateFilePath").toString(),
              QDir::toNativeSeparators(local("KovraUpdate.exe")));
    QFile program(local("ReraveViz+N.exe"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_EQ(program.readAll(), "program ReraveViz+N.exe");
    EXPECT_FALSE(w.timer()->isActive());  // the first download stopped the font timer
    EXPECT_EQ(w.findChild<QPushButton*>("CmdUpdt")->text(), "*****Check For Program Updation*****");
}

TEST_F(ProgramUpdateTest, PublishedVersionNotNewerSaysLatest)
{
    // Equal, older, empty and non-numeric versions all count as not newer. Only the version file
    // is fetched, so the manifest and program files are never requested.
    for (const char* published : {"1025", "1024", "", "abc"}) {
        SCOPED_TRACE(published);
        publish(published, maker);
        // Cleared each round so that `lastText` is this round's message.
        home->prompt().messages.clear();
        FrmAbt w;
        home->prompt().yesNoAnswers = {true};
        click(w);
        EXPECT_EQ(home->prompt().lastText(), "You have the latest Version now");
        EXPECT_EQ(server->fetched.size(), 1);
        server->fetched.clear();
    }
    EXPECT_TRUE(launcher->started.isEmpty());
}

TEST_F(ProgramUpdateTest, FilesNotMatchingTheSignedManifestAreRefused)
{
    KeyPair stranger;
    // Each case publishes a good version, spoils one part, then expects its own refusal, the
    // shared not-updated message last, and nothing started or ended.
    struct Case {
        const char* name;
        std::function<void(ProgramUpdateTest&)> spoil;
        const char* message;
    } cases[] = {
        {"no signature", [](ProgramUpdateTest& t) { t.server->files.remove("Update.manifest.sig"); },
         "Update.manifest carries no valid signature of the maker; nothing was kept."},
        {"another key", [&](ProgramUpdateTest& t) { t.publish("1026", stranger); },
         "Update.manifest carries no valid signature of the maker; nothing was kept."},
        {"garbage signature", [](ProgramUpdateTest& t) { t.server->files["Update.manifest.sig"] = "not a signature"; },
         "Update.manifest carries no valid signature of the maker; nothing was kept."},
        {"altered file", [](ProgramUpdateTest& t) { t.server->files["KovraUpdate.exe"] += "!"; },
         "KovraUpdate.exe does not match Update.manifest and was not kept."},
        // An older build the maker once signed, served as the newer one.
        {"older signed manifest", [](ProgramUpdateTest& t) { t.publish("1026", t.maker, "1024"); },
         "Update.manifest brings version 1024, not newer than the running 1025; nothing was kept."},
        // The signed updater served as the program.
        {"swapped file",
         [](ProgramUpdateTest& t) { t.server->files["ReraveViz+N.exe"] = t.server->files["KovraUpdate.exe"]; },
         "ReraveViz+N.exe does not match Update.manifest and was not kept."},
        {"manifest for another file name",
         [](ProgramUpdateTest& t) {
             QByteArray m = t.server->files["Update.manifest"];
             t.sign(m.replace("file ReraveViz+N.exe", "file Other.exe"), t.maker);
         },
         "ReraveViz+N.exe is not listed in Update.manifest and was not kept."},
        {"manifest of another program",
         [](ProgramUpdateTest& t) {
             QByteArray m = t.server->files["Update.manifest"];
             t.sign(m.replace("Kovra Accounting System", "Other Program"), t.maker);
         },
         "Update.manifest is not for Kovra Accounting System; nothing was kept."},
        {"no public key", [](ProgramUpdateTest&) { RegSettings::remove("KovraLabs/Acc Setup/UpdatePublicKey"); },
         "No public key for program updates is set (UpdatePublicKey); the update cannot be checked and nothing was kept."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the folder keeps files from an earlier case from satisfying this one, and the
        // key is restored because the last case removes it.
        QDir(LocalBackupFolder).removeRecursively();
        RegSettings::setValue("KovraLabs/Acc Setup/UpdatePublicKey", QString::fromLatin1(maker.pk.toBase64()));
        publish("1026", maker);
        c.spoil(*this);
        home->prompt().messages.clear();
        FrmAbt w;
        home->prompt().yesNoAnswers = {true, true};
        click(w);
        EXPECT_TRUE(home->prompt().texts().contains(c.message)) << home->prompt().texts().join(" | ").toStdString();
        EXPECT_EQ(home->prompt().lastText(),
                  "The program was not updated: the new files could not be fetched and checked.");
        EXPECT_TRUE(launcher->started.isEmpty());
        EXPECT_EQ(launcher->ended, 0);
    }
    // The program file is checked again as it lies on disk before the updater gets it.
    RegSettings::setValue("KovraLabs/Acc Setup/UpdatePublicKey", QString::fromLatin1(maker.pk.toBase64()));
    publish("1026", maker);
    server->duringFetch = nullptr;
    home->prompt().messages.clear();
    {
        FrmAbt w;
        home->prompt().yesNoAnswers = {true, true};
        // Fetches: version, manifest, its signature, program, updater; while
        // the updater comes, the kept program file is altered.
        int fetches = 0;
        // Because `FakeServer` clears the hook before each call, the hook sets itself again for
        // the first four fetches. On the fifth, the updater, it appends to the program file
        // already on disk, so only a check of the file as stored can catch it.
        std::function<void()> hook = [&] {
            if (++fetches < 5) {
                server->duringFetch = hook;
                return;
            }
            QFile f(local("ReraveViz+N.exe"));
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("tampered");
        };
        server->duringFetch = hook;
        click(w);
        server->duringFetch = nullptr;
        // Five hook calls confirm that the fetch order is version, manifest, signature, program,
        // updater.
        EXPECT_EQ(fetches, 5);
        EXPECT_EQ(home->prompt().lastText(), "The program was not updated: the new files could not be fetched and checked.");
        EXPECT_TRUE(launcher->started.isEmpty());
    }
    // A signed updater left from an earlier check is not started when this check's download fails.
    publish("1026", maker);
    // A successful first check leaves a signed updater on disk. The server then loses the updater,
    // so the second check's download fails and must not fall back to the stale file.
    FrmAbt first;
    home->prompt().yesNoAnswers = {true, true};
    click(first);
    launcher->started.clear();
    server->files.remove("KovraUpdate.exe");
    FrmAbt w;
    home->prompt().yesNoAnswers = {true, true};
    click(w);
    EXPECT_TRUE(launcher->started.isEmpty());
}

TEST_F(ProgramUpdateTest, ServerUnreachableGoesOnWithTheLocalVersionFile)
{
    // Nothing is published, so fetching the version throws. The check goes on with this local
    // file, whose 1025 equals the running version.
    QDir().mkpath(LocalBackupFolder);
    QFile f(local("AppVer.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1025");
    f.close();
    FrmAbt w;
    home->prompt().yesNoAnswers = {true};
    click(w);
    EXPECT_EQ(home->prompt().texts(),
              (QStringList{"Check for Programme Updation (Y/N)",
                           "Error transferring " + kLocation + "AppVer.txt - server replied: Not Found",
                           "You have the latest Version now"}));
}

TEST_F(ProgramUpdateTest, NoToTheRestartAndSecondClickDuringADownload)
{
    publish("1026", maker);
    FrmAbt w;
    // No to the restart question: nothing fetched beyond the version, and the check runs again.
    home->prompt().yesNoAnswers = {true, false, true, false};
    click(w);
    click(w);
    EXPECT_EQ(home->prompt().texts().count("The Program will Restart Proceed (Y/N)"), 2);
    EXPECT_EQ(server->fetched, (QStringList{kLocation + "AppVer.txt", kLocation + "AppVer.txt"}));

    // A click while the version file is on its way asks its question, then stops.
    server->fetched.clear();
    home->prompt().messages.clear();
    // During the outer fetch, a yes is pushed to the front so the nested click's check question is
    // answered. The nested click then stops without fetching, and the outer click takes the
    // remaining no for the restart.
    server->duringFetch = [&] {
        home->prompt().yesNoAnswers.push_front(true);
        click(w);
    };
    home->prompt().yesNoAnswers = {true, false};
    click(w);
    EXPECT_EQ(home->prompt().texts(), (QStringList{"Check for Programme Updation (Y/N)",
                                                   "Check for Programme Updation (Y/N)",
                                                   "The Program will Restart Proceed (Y/N)"}));
    EXPECT_EQ(server->fetched.size(), 1);
}

// Plain http and file URLs both throw a runtime error.
TEST(HttpsTransport, RefusesAnythingButHttps)
{
    HttpsTransport t;
    EXPECT_THROW(t.fetch(QUrl("http://updates.test/Down/KovraAcc/AppVer.txt")), std::runtime_error);
    EXPECT_THROW(t.fetch(QUrl("file:///etc/passwd")), std::runtime_error);
}

}  // namespace
