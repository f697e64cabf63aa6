#pragma once
// A name or number no two records share, asked where the record is written.

#include <QString>
#include <QVariant>

namespace kovra {

class Connection;
class WriteTransaction;

// What a save of a record keyed by a unique name did: written; no row to
// rewrite (deleted elsewhere); or refused, nothing written, since another
// record holds the name (NameTakenAtSave).
enum class NameSave { Saved, NoRow, Taken };

// Whether another row of `table` has `name` in `column` (trimmed, letter
// case ignored, as NameTaken compares), asked by a save inside its own
// transaction `tx`, under
// the lock every save of `table` takes for it (the one its new keys are
// drawn under), so that no other workstation, window or save at the same
// moment can store the name between this answer and the commit. `ownKey` is
// the row being rewritten (a null QVariant for a new row); a row that keeps
// the name it already has is not refused, so names a company held twice
// before the rule was kept at the write stay as they are until one of them
// is renamed.
bool NameTakenAtSave(WriteTransaction& tx, const QString& table, const QString& column, const QString& keyColumn,
                     const QString& name, const QVariant& ownKey);

// Whether a row of `table` other than the one keyed `ownKey` (in
// `keyColumn`; a null QVariant for a record not yet stored) holds the key
// `match`, an SQL condition on a row with its `binds`. A record whose stored
// row holds that key already is never refused it: a key a company held
// twice before its saves refused a second stays with both records, each
// saved again as it is, until one of them is moved off it; a record moved
// onto it, or a new one, is refused. NameTaken and NameTakenAtSave compare
// names so; every early test and save of a key one record holds does.
bool KeyHeldByAnother(Connection& c, const QString& table, const QString& keyColumn, const QString& match,
                      const QVariantList& binds, const QVariant& ownKey);

// Why `name` cannot be stored as the name that keys a record, in words
// ending "nothing was saved."; empty when it can. Blanks at its ends are
// not part of a name (every save stores it trimmed); inside it a tab or
// another control character, a blank the space bar does not type (a
// non-breaking space), full-width or other look-alike letters and figures,
// or two blanks together are refused: "HILL\u00A0VIEW" or "HILL  VIEW" would
// otherwise be a second record beside "HILL VIEW" that no one can tell
// from it on screen or in a list. The windows check a name typed with this
// before their Save, and every save of a named master again at the write.
QString NameFormRefusal(const QString& name);

// NameFormRefusal for the name a save is about to write to `column` of the
// row of `table` keyed `ownKey` (in `keyColumn`; a null QVariant for a new
// row): a row that keeps the name it already holds is not refused, so a
// name stored before the rule (a fixed ledger's "PURCHASE  A/C") is kept
// until it is changed.
QString NameFormRefusal(Connection& c, const QString& table, const QString& column, const QString& keyColumn,
                        const QString& name, const QVariant& ownKey);

}  // namespace kovra
