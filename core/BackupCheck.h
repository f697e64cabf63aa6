#pragma once
// Which backup files a restore on PostgreSQL takes at all. A custom-format
// archive is a list of entries, each carrying SQL text of its own that
// pg_restore would send to the server; a crafted file can carry any
// statement under any entry (a role's password or settings, a database's
// name or settings, grants on other databases, functions that run later as
// the program's login). A restore runs none of it (it takes only the rows,
// CopyScript.h), and a file holding anything a company's backup does not is
// refused whole, in words, before anything is made for it:
// - its table of contents (pg_restore --list) may hold only the kinds of
//   entry a company's backup holds, in the schema "public", all of one
//   owner; the entries that are not loaded (the database itself, its
//   comment, privileges and default privileges, and the program's own
//   functions and triggers, which the program makes anew) are left out of
//   the list pg_restore gets;
// - every statement pg_restore renders for that list may only make the
//   company's own tables, sequences, indexes, constraints, defaults and
//   views in "public", load their rows and set the session's own settings:
//   nothing that reaches a role, another database or the server.

#include "Database.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kovra::backup {

// The entries a restore loads from an archive.
struct ArchivePlan {
    QStringList load;          // their lines of the table of contents (pg_restore --use-list)
    bool programCode = false;  // the file held the program's own functions and triggers, not loaded
};

// Reads a table of contents as pg_restore --list prints it. Throws DbError
// saying which entry no company's backup holds.
ArchivePlan planArchive(const QString& toc);

// What the archive's own table of contents says of each entry, beyond what
// pg_restore --list prints: whether rows come with it, and the statement
// pg_restore sends before a table's rows (its COPY statement). Read from a
// custom-format archive, the only kind a backup is made in; DbError saying
// why for anything else or a table of contents cut short.
struct ArchiveEntryData {
    int id = 0;
    QString kind;
    bool rows = false;     // the entry carries data
    QString copy;          // the statement sent before the rows
};
QList<ArchiveEntryData> archiveEntryData(const QString& file);

// Refuses (DbError saying why) an archive among whose entries to load
// (`load`, lines of pg_restore --list) one that is not a table's data
// carries rows or a COPY statement, or a table's data whose COPY statement
// is more than one line: pg_restore sends that statement as it stands, and
// the server runs whatever follows the COPY once its rows are in, while a
// reader of the script takes those lines for rows.
void checkArchiveRows(const QList<ArchiveEntryData>& entries, const QStringList& load);

// Checks a script as pg_restore renders it (-f), fed line by line with the
// line ends, read as the server reads it: a line ends at LF, CR or CRLF, and
// letters beyond ASCII are letters of names and dollar-quote tags. A script
// holds exactly `copies` COPY statements (the script of one table's data,
// one), each with its rows to their end line; the rows themselves are
// passed over. Throws DbError naming the first statement a company's backup does
// not hold.
class ScriptCheck {
public:
    explicit ScriptCheck(int copies = 0) : copiesLeft_(copies) {}
    void feed(QStringView line);
    // The end of the script: a statement left open is refused.
    void finish();

private:
    void endStatement();
    void refuse(const QString& statement) const;

    enum class State { Code, Quote, EscapeQuote, Ident, Dollar, BlockComment, CopyRows };
    State state_ = State::Code;
    QString text_;    // the statement as written, comments left out
    QString outer_;   // its words outside parentheses, with the parentheses that open and close at that level
    QString dollarTag_;
    int depth_ = 0;
    int commentDepth_ = 0;
    int copiesLeft_ = 0;
    bool copyNext_ = false;  // the statement just ended was a COPY: its rows start on the next line
};

}  // namespace kovra::backup
