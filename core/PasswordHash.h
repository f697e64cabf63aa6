#pragma once
// Passwords are kept only as Argon2id hash strings (libsodium), checked in constant time.
// Both routines take the password trimmed, as the login box hands it over,
// so a password typed with a trailing blank is the one the login checks.

#include <QString>

namespace kovra {
QString hashPassword(const QString& password);
bool verifyPassword(const QString& hash, const QString& password);

// The password checks done so far in this process and the cost of the last
// hash checked (its scheme, memory, passes and lanes, "$argon2id$v=19$m=...").
// A refusal of a name no user has does the same work as a user's: one check
// at the same cost.
struct PasswordChecks {
    qint64 count = 0;
    QString lastCost;
};
PasswordChecks passwordChecksDone();
// The cost part of a stored hash, as lastCost gives it.
QString passwordHashCost(const QString& hash);
}  // namespace kovra
