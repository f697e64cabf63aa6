#pragma once
// Passwords are kept only as Argon2id hash strings (libsodium), checked in constant time.
// Both routines take the password trimmed, as the login box hands it over,
// so a password typed with a trailing blank is the one the login checks.

#include <QString>

namespace kovra {
QString hashPassword(const QString& password);
bool verifyPassword(const QString& hash, const QString& password);
}  // namespace kovra
