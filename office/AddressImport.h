#pragma once
// Importing addresses from "Addr.txt" (reports folder): blocks of at most ten
// lines, each ended by a line "$"; lines 1 to 5 of a block become Name, Add1,
// Add2, City and District of a new contact in section "WRAPPER", lines 6 to
// 10 are read and not stored, and lines after the last "$" are not stored.
// The file is data only; the whole file goes in as one transaction.

#include "Contacts.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovra {

struct AddressBlocks {
    QList<QStringList> blocks;  // the first five lines of each block, trimmed
    QString refusal;            // why nothing may be imported; empty when fine
};

// Splits the file's bytes (UTF-8, or Latin-1 when not valid UTF-8) into blocks.
// A block of more than ten lines, or one of a block's first five lines longer
// than 40 characters, is refused with its line number.
AddressBlocks ParseAddressBlocks(const QByteArray& bytes);

struct ImportResult {
    int imported = 0;
    QString refusal;  // a missing file or a refused block; nothing was imported
};

// Imports the file at `path`. Each contact is built from its own block only:
// what it does not say (State .. Web) stays empty, whatever the address book
// shows. Throws DbError (nothing imported then).
ImportResult ImportAddresses(Connection& c, const QString& path);

}  // namespace kovra
