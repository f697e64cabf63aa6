#pragma once
// Standard letters: one text per occasion in "Message_Mst", and the letters
// file "Mail.txt" (reports folder) with one letter per contact of a section,
// each on its own sheet, for the report viewer.

#include <QString>

namespace kovra {

class Connection;

// Adds a message under a new RefNo (largest + 1, drawn inside the save's
// transaction) and returns it. Throws DbError.
qint64 AddMessage(Connection& c, const QString& occasion, const QString& message);

// Replaces message `refNo` (delete, then insert under the same RefNo) in one
// transaction: a failure keeps the old row. Throws DbError.
void ReplaceMessage(Connection& c, qint64 refNo, const QString& occasion, const QString& message);

// Deletes message `refNo`; the rows deleted.
qint64 DeleteMessage(Connection& c, qint64 refNo);

// The next RefNo (a preview).
qint64 NextMessageRefNo(Connection& c);

// Writes "Mail.txt" for the contacts of `section` (the same letters without
// regard to case, in Id order): the reverse-feed code line, then per contact
// the letterhead centred in 80 columns, the address, the occasion centred,
// the message and a form-feed line. Sets RptFile and returns the path.
// Throws DbError or PrintFileError.
QString WriteLetters(Connection& c, const QString& section, const QString& occasion, const QString& message);

}  // namespace kovra
