/*
 * Builds the About window and runs the program update behind its button. checkForUpdate drives it:
 * it fetches the version file through DownLoadFromURL and compares it with the running version. It
 * then has fetchManifest read and verify the signed manifest before downloading the program and
 * the updater, and starts the updater only when keptFileMatches confirms both files as they lie on
 * disk. manifest_ and kept_ hold the state of one check and are reset when it starts, and running_
 * keeps a second check from starting while one runs. A one-second timer changes the button's font
 * size.
 */
#include "FrmAbt.h"
#include "Launcher.h"
#include "ProgramUpdate.h"
#include "RegSettings.h"
#include "Seams.h"
#include "Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace kovra {

namespace {

// Adds a centred label named `name` to `layout`; a pointSize of 0 or less keeps the inherited font
// size.
QLabel* label(QWidget* parent, const char* name, const QString& text, QVBoxLayout* layout, qreal pointSize = 0)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    if (pointSize > 0) {
        QFont f = l->font();
        f.setPointSizeF(pointSize);
        l->setFont(f);
    }
    layout->addWidget(l);
    return l;
}

void setButtonPointSize(QPushButton* b, qreal size)
{
    QFont f = b->font();
    f.setPointSizeF(size);
    b->setFont(f);
}

// Returns the file's text read as Latin-1 and trimmed, or an empty string when the file cannot be
// opened.
QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).trimmed();
}

// QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed or short
// write leaves any earlier file in place and throws with the path and Qt's error text.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(("Cannot write " + path + ": " + f.errorString()).toStdString());
}

void saveSetting(const char* name, const QString& value)
{
    QString key = QString::fromLatin1(name);
    SaveRegSetting(key, value);
}

// Clears the running mark however the check ends.
struct RunningMark {
    // Set on construction and cleared in the destructor, so running_ is false again after any
    // return or exception in checkForUpdate.
    bool& flag;
    explicit RunningMark(bool& f) : flag(f) { flag = true; }
    ~RunningMark() { flag = false; }
};

}  // namespace

FrmAbt::FrmAbt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAbt"));
    setWindowTitle(QStringLiteral("About Us"));
    auto* layout = new QVBoxLayout(this);
    // The window takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QString version = AppVersionText;
    // Falls back to the version Qt holds for the application when AppVersionText is empty.
    if (version.isEmpty())
        version = QCoreApplication::applicationVersion();
    lblVer_ = label(this, "LblVer", QStringLiteral("Fin : 2019 - App Version : ") + version, layout, 12);

    QLabel* name = label(this, "LblName", QStringLiteral("Kovra Labs"), layout, 14);
    label(this, "LblCr", QStringLiteral("In Consultation With "), layout, 14);
    label(this, "LblConsultant", QStringLiteral("Velmora Accounts Services, Kochi"), layout);
    label(this, "LblDesigned", QStringLiteral("Designed and Developed By  "), layout);
    label(this, "LblMaker", QStringLiteral("Kovra Labs, 14 Market Road, Ernakulam 682011"), layout);
    label(this, "LblContact", QStringLiteral("Contact Numbers"), layout);
    // The phone labels take LblName's size, 14 points as set above.
    const qreal nameSize = name->font().pointSizeF();
    label(this, "LblPh1", QStringLiteral("0484 2360 100"), layout, nameSize);
    label(this, "LblPh2", QStringLiteral("94470 12345"), layout, nameSize);
    label(this, "LblWeb", QStringLiteral("www.kovralabs.example"), layout);

    cmdUpdt_ = new QPushButton(QStringLiteral("*****Check For Program Updation*****"), this);
    cmdUpdt_->setObjectName(QStringLiteral("CmdUpdt"));
    QFont f = cmdUpdt_->font();
    f.setBold(true);
    f.setUnderline(true);
    f.setPointSizeF(13.5);
    cmdUpdt_->setFont(f);
    layout->addWidget(cmdUpdt_);
    connect(cmdUpdt_, &QPushButton::clicked, this, &FrmAbt::checkForUpdate);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &FrmAbt::tick);
    // Runs from construction; DownLoadFromURL stops it when it puts back the caption.
    timer_->start();
}

void FrmAbt::tick()
{
    const int second = seams::clock().now().time().second();
    // The size follows the current second: a multiple of 3 gives 10 points, otherwise a multiple
    // of 5 gives 12, otherwise 14; second 15 gives 10, second 10 gives 12 and second 7 gives 14.
    setButtonPointSize(cmdUpdt_, second % 3 == 0 ? 10 : second % 5 == 0 ? 12 : 14);
}

bool FrmAbt::DownLoadFromURL(const QString& url, const QString& fileName)
{
    const QString caption = cmdUpdt_->text();
    timer_->start();
    cmdUpdt_->setText(QStringLiteral("Download in Progress......."));
    // Stops the timer and puts back the caption; called on both the success path and the failure
    // path.
    auto restore = [&] {
        timer_->stop();
        cmdUpdt_->setText(caption);
    };
    try {
        // Keep a dated copy of the program file about to be replaced.
        if (QFile::exists(QDir::current().filePath(fileName))) {
            // The copy is taken from the file beside the running executable and is named by
            // today's date and the trimmed AppVersionText; it is made only when fileName exists in
            // the current folder.
            const QString source = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
            const QString copy = QDir::current().filePath(seams::clock().today().toString(QStringLiteral("dd-MM-yyyy")) +
                                                          u'_' + AppVersionText.trimmed() + QStringLiteral(".exe"));
            if (QFile::exists(source)) {
                // QFile::copy does not overwrite, so a copy left by an earlier download on the
                // same day is removed first.
                QFile::remove(copy);
                if (!QFile::copy(source, copy))
                    throw std::runtime_error(("Cannot copy " + source + " to " + copy).toStdString());
            }
        }

        // Any exception from here on, including a failed fetch or check, reaches the catch:
        // nothing further is written, the caption is restored and the message is shown.
        const QByteArray bytes = seams::updateTransport().fetch(QUrl(url + fileName));
        // A file counts as a program by its name alone, ".exe" in any letter case.
        const bool program = fileName.contains(QStringLiteral(".exe"), Qt::CaseInsensitive);
        if (program) {
            if (!manifest_)
                throw std::runtime_error(fileName.toStdString() + " cannot be checked without the signed " +
                                         update::ManifestFile + " and was not kept.");
            update::checkFile(*manifest_, fileName, bytes);
        }

        const QString folder = update::downloadFolder();
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(fileName);
        // Written only after the check has passed, so a program file that does not match never
        // replaces the one on disk.
        writeFile(path, bytes);
        restore();
        if (program) {
            // Only checked program files enter kept_, and keptFileMatches requires that entry
            // before the updater may start.
            kept_.insert(fileName);
            saveSetting("UpdateFilePath", QDir::toNativeSeparators(path));
        }
        return true;
    } catch (const std::exception& e) {
        restore();
        seams::prompt().message(QString::fromStdString(e.what()));
        return false;
    }
}

bool FrmAbt::fetchManifest(const QString& url)
{
    try {
        const QByteArray key = update::publicKey();
        // Without a key nothing can be verified, so the check stops before any download.
        if (key.isEmpty())
            throw std::runtime_error(std::string("No public key for program updates is set (UpdatePublicKey); ") +
                                     "the update cannot be checked and nothing was kept.");
        const QString name = QString::fromLatin1(update::ManifestFile);
        const QByteArray text = seams::updateTransport().fetch(QUrl(url + name));
        QByteArray published;
        // A missing signature file is not an error here: an empty signature goes on to
        // readManifest, which decides whether the manifest is accepted.
        try {
            published = seams::updateTransport().fetch(QUrl(url + name + update::SignatureSuffix));
        } catch (const std::exception&) {
            published.clear();
        }
        // manifest_ is set only when readManifest returns; if it throws, manifest_ stays empty
        // from the reset in checkForUpdate, and DownLoadFromURL then refuses program files.
        manifest_ = update::readManifest(text, update::decodeSignature(published), key, AppVersionNo);
        return true;
    } catch (const std::exception& e) {
        seams::prompt().message(QString::fromStdString(e.what()));
        return false;
    }
}

bool FrmAbt::keptFileMatches(const QString& name) const
{
    QFile f(QDir(update::downloadFolder()).filePath(name));
    // False when there is no manifest, when this check did not keep the file, or when the file
    // cannot be opened.
    if (!manifest_ || !kept_.contains(name) || !f.open(QIODevice::ReadOnly))
        return false;
    try {
        // Reading the file back catches any change made to it after the download.
        update::checkFile(*manifest_, name, f.readAll());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void FrmAbt::checkForUpdate()
{
    const QString folder = update::downloadFolder();
    const QString localVer = QDir(folder).filePath(QString::fromLatin1(update::VersionFile));
    // running_ is tested after the question, so a second click while a check runs still asks and
    // then does nothing.
    if (!seams::prompt().askYesNo(QStringLiteral("Check for Programme Updation (Y/N)"), {}, false) || running_)
        return;
    RunningMark mark(running_);
    // Drops an earlier check's manifest and kept files so they can never vouch for this check's
    // downloads.
    manifest_.reset();
    kept_.clear();
    try {
        const QString url = update::location();
        DownLoadFromURL(url, QString::fromLatin1(update::VersionFile));
        // The version file is read back from the download folder, where DownLoadFromURL writes it.
        const QString newVer = readText(localVer);
        // There is no update when the running version number is equal to or above the downloaded
        // one.
        if (AppVersionNo >= update::versionValue(newVer)) {
            seams::prompt().message(QStringLiteral("You have the latest Version now"));
            return;
        }
        if (!seams::prompt().askYesNo(QStringLiteral("The Program will Restart Proceed (Y/N)"), {}, false))
            return;
        // Stored once the user agrees to the restart, before the program files are fetched.
        saveSetting("AppVerNew", newVer);
        const QString program = QString::fromLatin1(update::ProgramFile);
        const QString updater = QString::fromLatin1(update::UpdaterFile);
        // The program and the updater are fetched only after the manifest has been read and
        // verified.
        if (fetchManifest(url)) {
            DownLoadFromURL(url, program);
            DownLoadFromURL(url, updater);
        }

        // Start only what matches this check's manifest, read back as it lies
        // on disk: the program file the updater installs as much as the updater.
        if (!keptFileMatches(program) || !keptFileMatches(updater)) {
            seams::prompt().message(QStringLiteral("The program was not updated: the new files could not be fetched and checked."));
            return;
        }
        const QString updaterPath = QDir(folder).filePath(updater);
        QFile f(updaterPath);
        // Adds execute permission for the owner and the user to the downloaded updater.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        // When the updater cannot be started the program keeps running; otherwise it ends after
        // starting the updater.
        if (!StartProgram(updaterPath, {}, QStringLiteral("The updater %1 could not be started.").arg(updaterPath)))
            return;
        seams::launcher().endProgram();
    } catch (const std::exception& e) {
        seams::prompt().message(QString::fromStdString(e.what()));
    }
}

}  // namespace kovra
