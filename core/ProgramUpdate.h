#pragma once
// The program update's plumbing: the configured download location (HTTPS),
// the transport that fetches files from it, the published version number,
// and the Ed25519 signature check (libsodium) that every downloaded program
// must pass before it is kept or started.
//
// Settings, under "KovraLabs/Acc Setup/":
//   "UpdateLocation"   the download folder's URL, https only
//   "UpdatePublicKey"  the maker's Ed25519 public key, base64 of 32 bytes
// A program file NAME is published with its detached signature NAME.sig
// (64 bytes, raw or base64).

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>

namespace kovra {

class UpdateTransport {
public:
    virtual ~UpdateTransport() = default;
    // The bytes at `url`; throws std::runtime_error with a description on failure.
    virtual QByteArray fetch(const QUrl& url) = 0;
};

// HTTPS through Qt Network; refuses any other scheme and any redirect to one.
class HttpsTransport final : public UpdateTransport {
public:
    QByteArray fetch(const QUrl& url) override;
};

namespace seams {
UpdateTransport& updateTransport();
void setUpdateTransport(std::shared_ptr<UpdateTransport> t);  // nullptr: back to HTTPS
}  // namespace seams

namespace update {

inline constexpr const char* VersionFile = "AppVer.txt";
inline constexpr const char* ProgramFile = "ReraveViz+N.exe";
inline constexpr const char* UpdaterFile = "KovraUpdate.exe";
inline constexpr const char* SignatureSuffix = ".sig";

// The download folder's URL, ending in "/".
QString location();
// The public key from the settings, or empty when unset or not 32 bytes.
QByteArray publicKey();
// Where downloads are stored: the local backup folder, else the program's backup folder.
QString downloadFolder();

// The leading number of a version text ("1026" -> 1026); empty or unreadable -> 0.
qint64 versionValue(const QString& text);

// A detached signature as published: 64 raw bytes, or their base64 text.
QByteArray decodeSignature(const QByteArray& published);
bool signatureValid(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey);

}  // namespace update
}  // namespace kovra
