#pragma once
// Passwords are kept only as Argon2id hash strings (libsodium), checked in constant time.

#include <QString>

namespace kovra {
QString hashPassword(const QString& password);
bool verifyPassword(const QString& hash, const QString& password);
}  // namespace kovra
