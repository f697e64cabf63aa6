/*
 * Hashes passwords into libsodium's Argon2id strings and checks a password against one, both on
 * the trimmed text. Each check that reaches libsodium is counted, with the cost part of the hash
 * it used, in a process-wide record that passwordChecksDone copies out under the same mutex.
 */
#include "PasswordHash.h"

#include <sodium.h>
#include <mutex>
#include <stdexcept>

namespace kovra {

namespace {
void ensureSodium()
{
    // The static's first use initialises libsodium once per process. A failed start is kept, so
    // every later call throws too.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not start");
}

std::mutex checksLock;
PasswordChecks checks;  // under checksLock
}  // namespace

PasswordChecks passwordChecksDone()
{
    const std::lock_guard<std::mutex> hold(checksLock);
    return checks;
}

QString passwordHashCost(const QString& hash)
{
    // '$' splits "$argon2id$v=19$m=...,t=...,p=...$salt$key" into an empty piece, the scheme, the
    // version and the parameters. Sections 0 to 3 keep the text up to the salt.
    return hash.trimmed().section(u'$', 0, 3);
}

QString hashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray pw = password.trimmed().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), pw.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& hash, const QString& password)
{
    ensureSodium();
    const QByteArray h = hash.trimmed().toLatin1();
    // An empty hash, or one too long for libsodium's string buffer, is refused before it is
    // counted.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray pw = password.trimmed().toUtf8();
    {
        const std::lock_guard<std::mutex> hold(checksLock);
        ++checks.count;
        checks.lastCost = passwordHashCost(hash);
    }
    // The count and cost are recorded before the check, so a refused password counts as much as an
    // accepted one.
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), pw.size()) == 0;
}

}  // namespace kovra
