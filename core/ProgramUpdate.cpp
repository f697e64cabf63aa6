/*
 * Fetches update files over HTTPS, reads the update settings and checks what was fetched. A
 * manifest must carry a valid Ed25519 signature under the configured key, name this program and
 * bring a newer version. Each file must then match the SHA-256 the manifest lists for its name.
 * The transport sits in a process-wide slot that setUpdateTransport can replace, so the checks
 * never depend on how the bytes came. Every refusal throws std::runtime_error with a message for
 * the user.
 */
#include "ProgramUpdate.h"
#include "LoginState.h"
#include "RegSettings.h"
#include "Seams.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <sodium.h>
#include <stdexcept>

namespace kovra {

QByteArray HttpsTransport::fetch(const QUrl& url)
{
    // Any scheme but https is refused before a request is made.
    if (url.scheme().compare(u"https", Qt::CaseInsensitive) != 0)
        throw std::runtime_error("Program updates are fetched over https only: " + url.toString().toStdString());
    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    // With this policy, Qt itself refuses a redirect from https to plain http.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A transfer that stays silent for 60000 ms, one minute, is aborted and ends in an error.
    req.setTransferTimeout(60000);
    QNetworkReply* reply = nam.get(req);
    QEventLoop loop;  // the window keeps repainting while the file comes
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop runs until the reply finishes, including when it finishes with an error.
    loop.exec();
    // deleteLater deletes the reply only once control returns to an event loop, so it stays
    // readable below.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        throw std::runtime_error(reply->errorString().toStdString());
    // After any redirects, the final URL's scheme is checked again.
    if (reply->url().scheme().compare(u"https", Qt::CaseInsensitive) != 0)
        throw std::runtime_error("The update location redirected away from https.");
    return reply->readAll();
}

namespace seams {
namespace {
std::shared_ptr<UpdateTransport>& transportSlot()
{
    // The transport is made on first use, and every later call returns the same slot.
    static std::shared_ptr<UpdateTransport> t = std::make_shared<HttpsTransport>();
    return t;
}
}  // namespace

UpdateTransport& updateTransport() { return *transportSlot(); }

void setUpdateTransport(std::shared_ptr<UpdateTransport> t)
{
    // A null transport puts HTTPS back, so updateTransport always has one to dereference.
    transportSlot() = t ? std::move(t) : std::make_shared<HttpsTransport>();
}
}  // namespace seams

namespace update {

QString location()
{
    QString url = RegSettings::value(RegSettings::AccSetupKey + "UpdateLocation",
                                     "https://downloads.kovralabs.example/Down/KovraAcc/")
                      .toString()
                      .trimmed();
    // The trailing slash lets a file name be appended directly.
    if (!url.endsWith(u'/'))
        url += u'/';
    return url;
}

QByteArray publicKey()
{
    const QByteArray key =
        QByteArray::fromBase64(RegSettings::value(RegSettings::AccSetupKey + "UpdatePublicKey").toString().trimmed().toLatin1());
    // Any other length gives empty, which signatureValid refuses, so no manifest is read without a
    // key of the right size.
    return key.size() == crypto_sign_PUBLICKEYBYTES ? key : QByteArray();
}

QString downloadFolder()
{
    const QString f = LocalBackupFolder.trimmed();
    return f.isEmpty() ? seams::paths().backupFolder() : f;
}

qint64 versionValue(const QString& text)
{
    const QString t = text.trimmed();
    int n = 0;
    // At most 18 digits are read, so the number always fits a qint64. For example, "1026 beta"
    // gives 1026 and "v1026" gives 0.
    while (n < t.size() && n < 18 && t[n].isDigit())
        ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}

QByteArray decodeSignature(const QByteArray& published)
{
    // Exactly 64 bytes are taken as raw. The base64 text of 64 bytes is 88 characters, so the two
    // forms cannot be confused.
    if (published.size() == crypto_sign_BYTES)
        return published;
    const QByteArray decoded = QByteArray::fromBase64(published.trimmed());
    return decoded.size() == crypto_sign_BYTES ? decoded : QByteArray();
}

bool signatureValid(const QByteArray& data, const QByteArray& signature, const QByteArray& key)
{
    // Both sizes are checked first, so libsodium never reads past either buffer.
    if (signature.size() != crypto_sign_BYTES || key.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    if (sodium_init() < 0)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(data.constData()),
                                       static_cast<unsigned long long>(data.size()),
                                       reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}

Manifest readManifest(const QByteArray& text, const QByteArray& signature, const QByteArray& key,
                      qint64 runningVersion)
{
    // The whole text is verified before any line is read, so nothing unsigned shapes the manifest.
    if (!signatureValid(text, signature, key))
        throw std::runtime_error(std::string(ManifestFile) + " carries no valid signature of the maker; nothing was kept.");
    Manifest m;
    QString program;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype space = line.indexOf(u' ');
        // A line splits at its first blank into field and rest. A line with no blank is a field
        // with no rest, and unknown fields are skipped.
        const QString field = line.left(space), rest = space < 0 ? QString() : line.mid(space + 1).trimmed();
        if (field == u"program") {
            program = rest;
        } else if (field == u"version") {
            m.version = versionValue(rest);
        } else if (field == u"file") {
            // The digest follows the last blank, so a file name may contain blanks. A line whose
            // digest is not 32 bytes of hex is dropped, and a repeated name keeps its later
            // digest.
            const qsizetype last = rest.lastIndexOf(u' ');
            const QByteArray digest = QByteArray::fromHex(rest.mid(last + 1).toLatin1());
            if (last > 0 && digest.size() == 32)
                m.sha256.insert(rest.left(last).trimmed(), digest);
        }
    }
    if (program != QLatin1String(ProgramName))
        throw std::runtime_error(std::string(ManifestFile) + " is not for " + ProgramName + "; nothing was kept.");
    // An equal version is refused as well as an older one. A manifest with no version line brings
    // 0.
    if (m.version <= runningVersion)
        throw std::runtime_error(std::string(ManifestFile) + " brings version " + std::to_string(m.version) +
                                 ", not newer than the running " + std::to_string(runningVersion) +
                                 "; nothing was kept.");
    return m;
}

void checkFile(const Manifest& manifest, const QString& name, const QByteArray& bytes)
{
    const auto it = manifest.sha256.constFind(name);
    // A file the manifest does not name is refused rather than passed.
    if (it == manifest.sha256.constEnd())
        throw std::runtime_error(name.toStdString() + " is not listed in " + ManifestFile + " and was not kept.");
    if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) != *it)
        throw std::runtime_error(name.toStdString() + " does not match " + ManifestFile + " and was not kept.");
}

}  // namespace update
}  // namespace kovra
