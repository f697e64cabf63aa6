#pragma once
// The program update's plumbing: the configured download location (HTTPS),
// the transport that fetches files from it, the published version number,
// and the signed manifest (Ed25519, libsodium) that every downloaded program
// must match before it is kept or started.
//
// Settings, under "KovraLabs/Acc Setup/":
//   "UpdateLocation"   the download folder's URL, https only
//   "UpdatePublicKey"  the maker's Ed25519 public key, base64 of 32 bytes
// Beside the program files the maker publishes "Update.manifest", lines of
//   program Kovra Accounting System
//   version 1026
//   file ReraveViz+N.exe <SHA-256 in hex>
//   file KovraUpdate.exe <SHA-256 in hex>
// and its detached signature "Update.manifest.sig" (64 bytes, raw or base64).
// A signature over the files themselves would let any file the key ever
// signed pass: an older build served as newer, or the updater as the program.

#include <QByteArray>
#include <QHash>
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
inline constexpr const char* ManifestFile = "Update.manifest";
inline constexpr const char* SignatureSuffix = ".sig";
inline constexpr const char* ProgramName = "Kovra Accounting System";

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

// What a verified manifest says: the version it brings and each file's SHA-256.
struct Manifest {
    qint64 version = 0;
    QHash<QString, QByteArray> sha256;  // by file name, raw 32 bytes
};
// Reads `text` once `signature` verifies with `key`, and checks that it is
// this program's and newer than `runningVersion`; throws std::runtime_error
// with the reason otherwise.
Manifest readManifest(const QByteArray& text, const QByteArray& signature, const QByteArray& key,
                      qint64 runningVersion);
// Throws std::runtime_error unless `bytes` are the file `name` the manifest lists.
void checkFile(const Manifest& manifest, const QString& name, const QByteArray& bytes);

}  // namespace update
}  // namespace kovra
