#include "BackupCheck.h"
#include "LedgerDayTotals.h"
#include "Schema.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <limits>

namespace kovra::backup {

namespace {

constexpr QStringView kPublic = u"public";
constexpr QStringView kNone = u"-";

// What becomes of an entry of the table of contents.
enum class Fate { Load, Skip, ProgramCode };

struct EntryKind {
    const char* kind;
    Fate fate;
};

// Longest first, so "TABLE DATA" is not read as a TABLE named "DATA".
constexpr EntryKind kKinds[] = {
    {"SEQUENCE OWNED BY", Fate::Load}, {"CHECK CONSTRAINT", Fate::Load}, {"FK CONSTRAINT", Fate::Load},
    {"SEQUENCE SET", Fate::Load},      {"STDSTRINGS", Fate::Skip},       {"SEARCHPATH", Fate::Skip},
    {"TABLE DATA", Fate::Load},        {"CONSTRAINT", Fate::Load},       {"FUNCTION", Fate::ProgramCode},
    {"SEQUENCE", Fate::Load},          {"DATABASE", Fate::Skip},         {"ENCODING", Fate::Skip},
    {"DEFAULT ACL", Fate::Skip},       {"DEFAULT", Fate::Load},          {"TRIGGER", Fate::ProgramCode},
    {"COMMENT", Fate::Skip},
    {"SCHEMA", Fate::Skip},            {"TABLE", Fate::Load},            {"INDEX", Fate::Load},
    {"VIEW", Fate::Load},              {"ACL", Fate::Skip},
};

DbError refusal(const QString& why)
{
    return DbError(why);
}

DbError entryRefusal(const QString& entry)
{
    return refusal(QStringLiteral("it holds an entry no company's backup holds: ") + entry.simplified());
}

struct Entry {
    QString kind, schema, tag, owner;
};

// Whether an entry that is not loaded is one a company's backup holds: the
// database itself, its comment and its privileges (its own name only), the
// schema "public" and its privileges, privileges on the company's tables,
// the session's encoding and search path, and the program's own code.
bool knownSkipped(const Entry& e, const QString& database)
{
    const QString kind = e.kind;
    if (kind == u"ENCODING" || kind == u"STDSTRINGS" || kind == u"SEARCHPATH")
        return e.schema == kNone;
    if (kind == u"DATABASE")
        return e.schema == kNone && e.tag == database;
    if (kind == u"COMMENT")
        return e.schema == kNone && e.tag == QStringLiteral("DATABASE ") + database;
    if (kind == u"SCHEMA")
        return e.schema == kNone && e.tag == kPublic;
    if (kind == u"DEFAULT ACL")
        return (e.schema == kPublic || e.schema == kNone) && e.tag.startsWith(u"DEFAULT PRIVILEGES FOR ");
    if (kind == u"ACL")
        return e.schema == kPublic
            || (e.schema == kNone && (e.tag == u"SCHEMA public" || e.tag == QStringLiteral("DATABASE ") + database));
    if (kind == u"FUNCTION")
        return e.schema == kPublic && daytotals::postgresFunctions().contains(e.tag);
    if (kind == u"TRIGGER")
        return e.schema == kPublic && daytotals::postgresTriggers().contains(e.tag);
    return false;
}

const QString kId = QStringLiteral("(?:[a-z_][a-z0-9_$]*|\"(?:[^\"]|\"\")+\")");
const QString kName = QStringLiteral("public\\.") + kId;

QRegularExpression form(const QString& pattern)
{
    return QRegularExpression(QStringLiteral("^(?:") + pattern + QStringLiteral(")$"),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

// The statements a company's backup renders, matched against their words
// outside parentheses: whatever the parentheses hold (column lists, types,
// checks, a view's select) makes nothing outside the table it belongs to.
const QRegularExpression& setForm()
{
    static const QRegularExpression re = form(
        // The quotes are read here as the server reads them in UTF-8 with
        // standard strings, so a script may not say otherwise: a backslash
        // that ends a quote in one reading and not in the other would hide
        // a statement.
        QStringLiteral("SET (?:statement_timeout|lock_timeout|idle_in_transaction_session_timeout|check_function_bodies|"
                       "xmloption|client_min_messages|row_security|default_tablespace|default_table_access_method|"
                       "default_with_oids) = (?:'[^']*'|[a-z0-9_]+)|SET client_encoding = 'UTF8'|"
                       "SET standard_conforming_strings = (?:on|'on')"));
    return re;
}

const QList<QRegularExpression>& outerForms()
{
    static const QList<QRegularExpression> forms{
        form(QStringLiteral("CREATE (?:UNLOGGED )?TABLE %1 \\(\\)").arg(kName)),
        form(QStringLiteral("CREATE (?:UNIQUE )?INDEX %1 ON (?:ONLY )?%2 USING %1 \\(\\)(?: INCLUDE \\(\\))?(?: WHERE \\(\\))?")
                 .arg(kId, kName)),
        form(QStringLiteral("ALTER TABLE (?:ONLY )?%1 ADD CONSTRAINT %2 (?:PRIMARY KEY|UNIQUE(?: NULLS NOT DISTINCT)?|CHECK|"
                            "FOREIGN KEY) \\(\\)(?: REFERENCES %1 ?\\(\\))?(?: [a-z ]+)?")
                 .arg(kName, kId)),
        form(QStringLiteral("ALTER TABLE (?:ONLY )?%1 ALTER COLUMN %2 SET DEFAULT [^,]+").arg(kName, kId)),
        form(QStringLiteral("ALTER TABLE (?:ONLY )?%1 ALTER COLUMN %2 ADD GENERATED (?:ALWAYS|BY DEFAULT) AS IDENTITY \\(\\)")
                 .arg(kName, kId)),
        form(QStringLiteral("CREATE SEQUENCE %1(?: [a-z0-9 -]+)?").arg(kName)),
        form(QStringLiteral("ALTER SEQUENCE %1 OWNED BY %1\\.%2").arg(kName, kId)),
        form(QStringLiteral("CREATE VIEW %1 AS [^;]+").arg(kName)),
    };
    return forms;
}

const QRegularExpression& copyForm()
{
    static const QRegularExpression re = form(QStringLiteral("COPY %1 \\(\\) FROM stdin").arg(kName));
    return re;
}

// Matched against the whole statement: the quoted texts are the point.
const QList<QRegularExpression>& wholeForms()
{
    static const QList<QRegularExpression> forms{
        form(QStringLiteral("SELECT pg_catalog\\.set_config\\('search_path', '', false\\)")),
        form(QStringLiteral("SELECT pg_catalog\\.setval\\('%1', -?[0-9]+, (?:true|false)\\)").arg(kName)),
    };
    return forms;
}

// The server's letters of a name: ASCII letters, the underscore and every
// character beyond ASCII (a symbol such as an arrow included); digits and
// "$" follow the first.
bool isNameStart(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c.unicode() >= 0x80;
}

bool isWordChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

// The server's blanks; a no-break space and its kin are letters to it.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

// A text's blanks made one space each, as QString::simplified() makes them
// but with the server's blanks only.
QString serverSimplified(QStringView s)
{
    QString out;
    out.reserve(s.size());
    bool blank = false;
    for (QChar c : s) {
        if (isBlank(c)) {
            blank = !out.isEmpty();
            continue;
        }
        if (blank)
            out += u' ';
        blank = false;
        out += c;
    }
    return out;
}

// A dollar quote's opening tag at the start of a text: "$$" or "$tag$",
// the tag's letters as a name's.
const QRegularExpression& dollarTag()
{
    static const QRegularExpression tag(
        QStringLiteral("^\\$(?:(?:[A-Za-z_]|[^\\x00-\\x7F])(?:[A-Za-z0-9_]|[^\\x00-\\x7F])*)?\\$"));
    return tag;
}

// A statement's words, names, texts and marks, as the server splits them.
struct Token {
    enum Kind { Word, QuotedName, Text, Mark } kind;
    QString text;  // a word in lower case; a quoted name as it stands, its quotes taken off
};

QList<Token> tokens(const QString& s)
{
    QList<Token> out;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (isBlank(c)) {
            ++i;
        } else if (c == u'\'') {
            // An E before the quote (a word of its own) lets backslashes escape.
            const bool escapes = !out.isEmpty() && out.back().kind == Token::Word && out.back().text == u"e" && i > 0
                && (s[i - 1] == u'e' || s[i - 1] == u'E');
            qsizetype j = i + 1;
            while (j < n) {
                if (escapes && s[j] == u'\\') {
                    j += 2;
                } else if (s[j] == u'\'' && j + 1 < n && s[j + 1] == u'\'') {
                    j += 2;
                } else if (s[j] == u'\'') {
                    break;
                } else {
                    ++j;
                }
            }
            if (escapes)
                out.removeLast();
            out.append({Token::Text, s.mid(i, j + 1 - i)});
            i = j + 1;
        } else if (c == u'"') {
            QString name;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (s[j] == u'"') {
                    if (j + 1 < n && s[j + 1] == u'"') {
                        name += u'"';
                        ++j;
                        continue;
                    }
                    break;
                }
                name += s[j];
            }
            out.append({Token::QuotedName, name});
            i = j + 1;
        } else if (c == u'$' && (i == 0 || !isWordChar(s[i - 1]))) {
            const auto m = dollarTag().match(QStringView(s).mid(i));
            const qsizetype end = m.hasMatch() ? s.indexOf(m.captured(0), i + m.capturedLength()) : -1;
            if (!m.hasMatch()) {
                out.append({Token::Mark, QString(c)});
                ++i;
            } else {
                const qsizetype stop = end < 0 ? n : end + m.capturedLength();
                out.append({Token::Text, s.mid(i, stop - i)});
                i = stop;
            }
        } else if (isNameStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(s[j]))
                ++j;
            out.append({Token::Word, s.mid(i, j - i).toLower()});
            i = j;
        } else if (c == u':' && i + 1 < n && s[i + 1] == u':') {
            out.append({Token::Mark, QStringLiteral("::")});
            i += 2;
        } else {
            out.append({Token::Mark, QString(c)});
            ++i;
        }
    }
    return out;
}

bool isName(const Token& t)
{
    return t.kind == Token::Word || t.kind == Token::QuotedName;
}

// Words a parenthesis follows in a company's statements without calling
// anything: the statement's own words, and types with their sizes
// ("character varying(8)", "numeric(18,4)").
const QSet<QString>& wordsBeforeParentheses()
{
    static const QSet<QString> words{
        QStringLiteral("check"),     QStringLiteral("key"),     QStringLiteral("unique"),    QStringLiteral("include"),
        QStringLiteral("where"),     QStringLiteral("identity"), QStringLiteral("distinct"), QStringLiteral("in"),
        QStringLiteral("any"),       QStringLiteral("all"),     QStringLiteral("and"),       QStringLiteral("or"),
        QStringLiteral("not"),       QStringLiteral("as"),      QStringLiteral("exists"),    QStringLiteral("values"),
        QStringLiteral("between"),   QStringLiteral("cast"),    QStringLiteral("when"),      QStringLiteral("then"),
        QStringLiteral("else"),      QStringLiteral("is"),      QStringLiteral("select"),    QStringLiteral("from"),
        QStringLiteral("join"),      QStringLiteral("on"),      QStringLiteral("default"),   QStringLiteral("array"),
        QStringLiteral("row"),       QStringLiteral("like"),
        // types
        QStringLiteral("varying"),   QStringLiteral("character"), QStringLiteral("char"),    QStringLiteral("varchar"),
        QStringLiteral("bpchar"),    QStringLiteral("numeric"),   QStringLiteral("decimal"), QStringLiteral("bit"),
        QStringLiteral("varbit"),    QStringLiteral("timestamp"), QStringLiteral("time"),    QStringLiteral("interval"),
        QStringLiteral("float"),
    };
    return words;
}

// The functions a company's own tables, defaults, checks, indexes and views
// call. Any other call in a backup's statements is refused: a check, a
// default or an index runs its expression while the restore loads the rows,
// as the program's login, and a built-in such as pg_terminate_backend or
// pg_reload_conf reaches the whole server.
const QSet<QString>& programFunctions()
{
    // The month totals' running figures (a list of zeros by default, of one
    // length) and the user names' key, whatever their capitals.
    static const QSet<QString> names{QStringLiteral("array_fill"), QStringLiteral("array_length"), QStringLiteral("lower")};
    return names;
}

// The name a chain of tokens ending at `last` spells ("public.t", "\"T\""),
// and the index of its first token.
std::pair<QString, qsizetype> nameEndingAt(const QList<Token>& t, qsizetype last)
{
    qsizetype first = last;
    while (first >= 2 && t[first - 1].kind == Token::Mark && t[first - 1].text == u"." && isName(t[first - 2]))
        first -= 2;
    QStringList parts;
    for (qsizetype i = first; i <= last; i += 2)
        parts << t[i].text;
    return {parts.join(u'.'), first};
}

QString unqualified(const QString& name)
{
    return name.mid(name.lastIndexOf(u'.') + 1);
}

// Refuses a statement that calls a function no company's backup calls, that
// names an index, sequence or constraint as one of the program's tables
// (which would keep the table from being made), or that makes a view the
// program does not make (one in a table's place would take its rows).
void checkObjects(const QString& statement)
{
    const QList<Token> t = tokens(statement);
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].kind == Token::Word && i + 1 < t.size() && isName(t[i + 1])) {
            const QString& word = t[i].text;
            const bool relation = word == u"index" || word == u"sequence" || word == u"constraint"
                || (word == u"name" && i > 0 && t[i - 1].text == u"sequence" && t[i - 1].kind == Token::Word);
            if (relation || word == u"view") {
                qsizetype last = i + 1;
                while (last + 2 < t.size() && t[last + 1].kind == Token::Mark && t[last + 1].text == u"." && isName(t[last + 2]))
                    last += 2;
                const QString name = unqualified(nameEndingAt(t, last).first);
                if (word == u"view" && !schema::programViews().contains(name))
                    throw refusal(QStringLiteral("it holds a view the program does not make: ") + name);
                if (relation && schema::programTables().contains(name))
                    throw refusal(QStringLiteral("it holds a %1 named as one of the program's tables: %2")
                                      .arg(word == u"name" ? QStringLiteral("sequence") : word, name));
            }
        }
        if (t[i].kind != Token::Mark || t[i].text != u"(" || i == 0 || !isName(t[i - 1]))
            continue;
        const auto [name, first] = nameEndingAt(t, i - 1);
        const Token* before = first > 0 ? &t[first - 1] : nullptr;
        // An object's own name before its column list: CREATE TABLE t (, COPY t (, REFERENCES t(; an index's method.
        if (before && before->kind == Token::Word
            && (before->text == u"table" || before->text == u"copy" || before->text == u"references" || before->text == u"using"))
            continue;
        if (first == i - 1 && t[first].kind == Token::Word && wordsBeforeParentheses().contains(name))
            continue;
        if (programFunctions().contains(name.startsWith(u"pg_catalog.") ? name.mid(11) : name))
            continue;
        throw refusal(QStringLiteral("it calls a function no company's backup calls: ") + name);
    }
}

}  // namespace

ArchivePlan planArchive(const QString& toc)
{
    static const QRegularExpression line(QStringLiteral("^(\\d+); \\d+ \\d+ (.*)$"));
    ArchivePlan plan;
    QList<std::pair<Entry, QString>> entries;
    QString database;
    for (const QString& raw : toc.split(u'\n')) {
        const QString text = raw.endsWith(u'\r') ? raw.chopped(1) : raw;
        if (text.trimmed().isEmpty() || text.startsWith(u';'))
            continue;
        const auto m = line.match(text);
        if (!m.hasMatch())
            throw entryRefusal(text);
        const QString rest = m.captured(2);
        const EntryKind* kind = nullptr;
        for (const EntryKind& k : kKinds)
            if (rest.startsWith(QLatin1String(k.kind) + u' ')) {
                kind = &k;
                break;
            }
        if (!kind)
            throw entryRefusal(rest);
        // "<schema> <tag> <owner>": the schema and the owner are one word each.
        const QString fields = rest.mid(int(qstrlen(kind->kind)) + 1);
        const int first = fields.indexOf(u' ');
        const int last = fields.lastIndexOf(u' ');
        if (first < 0 || last < first)
            throw entryRefusal(rest);
        Entry e{QLatin1String(kind->kind), fields.left(first), fields.mid(first + 1, last - first - 1), fields.mid(last + 1)};
        if (e.kind == u"DATABASE" && e.schema == kNone && database.isEmpty())
            database = e.tag;
        entries.append({e, text});
    }
    QString owner;
    for (const auto& [e, text] : entries) {
        // The schema "public" belongs to whoever owns the database, and its
        // privileges are told under that role's name.
        const bool publicSchema = e.schema == kNone && e.tag == u"SCHEMA public" && e.owner == u"pg_database_owner";
        if (!e.owner.isEmpty() && e.owner != kNone && !publicSchema) {
            if (owner.isEmpty())
                owner = e.owner;
            else if (e.owner != owner)
                throw refusal(QStringLiteral("it holds an entry of another owner (%1): %2 %3").arg(e.owner, e.kind, e.tag));
        }
        const Fate fate = [&] {
            for (const EntryKind& k : kKinds)
                if (e.kind == QLatin1String(k.kind))
                    return k.fate;
            return Fate::Skip;
        }();
        if (fate == Fate::Load) {
            if (e.schema != kPublic)
                throw entryRefusal(text.mid(text.indexOf(e.kind)));
            if (e.kind == u"VIEW" && !schema::programViews().contains(e.tag))
                throw refusal(QStringLiteral("it holds a view the program does not make: ") + e.tag);
            plan.load << text;
            continue;
        }
        if (!knownSkipped(e, database)) {
            if (fate == Fate::ProgramCode)
                throw refusal(QStringLiteral("it holds a %1 that is not the program's own: %2.%3")
                                  .arg(e.kind.toLower(), e.schema, e.tag));
            throw entryRefusal(text.mid(text.indexOf(e.kind)));
        }
        if (fate == Fate::ProgramCode)
            plan.programCode = true;
    }
    if (plan.load.isEmpty())
        throw refusal(QStringLiteral("it holds no tables"));
    return plan;
}

void ScriptCheck::refuse(const QString& statement) const
{
    QString shown = serverSimplified(statement);
    if (shown.size() > 80)
        shown = shown.left(77) + QStringLiteral("...");
    throw refusal(QStringLiteral("it holds a statement no company's backup holds: ") + shown);
}

void ScriptCheck::endStatement()
{
    const QString whole = serverSimplified(text_);
    const QString outer = serverSimplified(outer_);
    text_.clear();
    outer_.clear();
    depth_ = 0;
    if (whole.isEmpty())
        return;
    if (copyForm().match(outer).hasMatch()) {
        if (copiesLeft_ == 0)
            refuse(whole);
        --copiesLeft_;
        copyNext_ = true;
        return;
    }
    if (setForm().match(whole).hasMatch())
        return;
    for (const QRegularExpression& re : wholeForms())
        if (re.match(whole).hasMatch())
            return;
    for (const QRegularExpression& re : outerForms())
        if (re.match(outer).hasMatch()) {
            checkObjects(whole);
            return;
        }
    refuse(whole);
}

void ScriptCheck::feed(QStringView line)
{
    if (state_ == State::CopyRows) {
        QStringView row = line;
        while (!row.isEmpty() && (row.back() == u'\n' || row.back() == u'\r'))
            row.chop(1);
        if (row == u"\\.")
            state_ = State::Code;
        return;
    }
    // The script's own guard lines for psql, which pg_restore writes into a
    // script and never sends to a server.
    static const QRegularExpression guard(QStringLiteral("^\\\\(?:un)?restrict [A-Za-z0-9]+\\s*$"));
    if (state_ == State::Code && !copyNext_ && text_.trimmed().isEmpty() && guard.match(line).hasMatch())
        return;
    auto keep = [&](QChar c) {
        text_ += c;
        if (depth_ == 0)
            outer_ += c;
    };
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line[i];
        const QChar next = i + 1 < n ? line[i + 1] : QChar();
        switch (state_) {
        case State::Code:
            if (copyNext_ && !isBlank(c))
                refuse(QStringLiteral("COPY ... FROM stdin; ") + line.mid(i).toString());
            if (c == u'-' && next == u'-') {
                // A comment to the line's end, which a carriage return ends as well as a line feed.
                while (i + 1 < n && line[i + 1] != u'\n' && line[i + 1] != u'\r')
                    ++i;
                keep(u'\n');
                continue;
            }
            if (c == u'/' && next == u'*') {
                state_ = State::BlockComment;
                commentDepth_ = 1;
                ++i;
                keep(u' ');
                continue;
            }
            if (c == u'\'') {
                const qsizetype at = text_.size();
                const bool escaped = at >= 1 && (text_[at - 1] == u'E' || text_[at - 1] == u'e')
                    && (at < 2 || !isWordChar(text_[at - 2]));
                state_ = escaped ? State::EscapeQuote : State::Quote;
                keep(c);
                continue;
            }
            if (c == u'"') {
                state_ = State::Ident;
                keep(c);
                continue;
            }
            if (c == u'$' && (text_.isEmpty() || !isWordChar(text_.back()))) {
                const auto m = dollarTag().match(line.mid(i));
                if (m.hasMatch()) {
                    dollarTag_ = m.captured(0);
                    state_ = State::Dollar;
                    for (QChar t : dollarTag_)
                        keep(t);
                    i += dollarTag_.size() - 1;
                    continue;
                }
            }
            if (c == u';') {
                // A statement ends here whatever the parentheses: one left
                // open makes the statement's own form wrong, and is refused.
                endStatement();
                continue;
            }
            if (c == u'(') {
                if (depth_ == 0)
                    outer_ += c;
                text_ += c;
                ++depth_;
                continue;
            }
            if (c == u')') {
                text_ += c;
                if (depth_ > 0 && --depth_ == 0)
                    outer_ += c;
                continue;
            }
            keep(c);
            break;
        case State::Quote:
        case State::EscapeQuote:
            keep(c);
            if (state_ == State::EscapeQuote && c == u'\\' && i + 1 < n) {
                keep(next);
                ++i;
            } else if (c == u'\'') {
                if (next == u'\'') {
                    keep(next);
                    ++i;
                } else {
                    state_ = State::Code;
                }
            }
            break;
        case State::Ident:
            keep(c);
            if (c == u'"') {
                if (next == u'"') {
                    keep(next);
                    ++i;
                } else {
                    state_ = State::Code;
                }
            }
            break;
        case State::Dollar:
            if (line.mid(i).startsWith(dollarTag_)) {
                for (QChar t : dollarTag_)
                    keep(t);
                i += dollarTag_.size() - 1;
                state_ = State::Code;
            } else {
                keep(c);
            }
            break;
        case State::BlockComment:
            if (c == u'/' && next == u'*') {
                ++commentDepth_;
                ++i;
            } else if (c == u'*' && next == u'/') {
                ++i;
                if (--commentDepth_ == 0)
                    state_ = State::Code;
            }
            break;
        case State::CopyRows:
            break;
        }
    }
    if (copyNext_ && state_ == State::Code) {
        copyNext_ = false;
        state_ = State::CopyRows;
    }
}

void ScriptCheck::finish()
{
    if (state_ == State::CopyRows)
        refuse(QStringLiteral("COPY ... (rows without their end)"));
    // Rows pg_restore sends without a COPY are statements it cuts at every
    // semicolon outside a quote, a comment's included: read here as one
    // comment, they would run as the statements inside it.
    if (copiesLeft_ > 0)
        throw refusal(QStringLiteral("it holds a table's rows that are not loaded by COPY"));
    if (state_ != State::Code || !serverSimplified(text_).isEmpty())
        refuse(text_.isEmpty() ? QStringLiteral("(an unfinished text)") : text_);
}

namespace {

// Reads the header and table of contents of a custom-format archive as
// pg_restore does: integers as a sign byte and `intSize` bytes, low first;
// texts as their length (-1: none) and bytes.
class TocReader {
public:
    explicit TocReader(QIODevice& in) : in_(in) {}
    uchar byte()
    {
        char c;
        if (!in_.getChar(&c))
            throw refusal(QStringLiteral("its table of contents is cut short"));
        return uchar(c);
    }
    qint64 integer()
    {
        const bool negative = byte() != 0;
        quint64 v = 0;
        for (int b = 0; b < intSize; ++b)
            v |= quint64(byte()) << (8 * b);
        if (v > quint64(std::numeric_limits<int>::max()))
            throw refusal(QStringLiteral("its table of contents holds a number out of range"));
        return negative ? -qint64(v) : qint64(v);
    }
    QByteArray text()
    {
        const qint64 n = integer();
        if (n < 0)
            return {};
        const QByteArray b = in_.read(n);
        if (b.size() != n)
            throw refusal(QStringLiteral("its table of contents is cut short"));
        return b.isNull() ? QByteArray("") : b;
    }
    void skip(qint64 n)
    {
        for (qint64 i = 0; i < n; ++i)
            byte();
    }
    int intSize = 4;

private:
    QIODevice& in_;
};

int archiveVersion(int major, int minor) { return major * 100 + minor; }

}  // namespace

QList<ArchiveEntryData> archiveEntryData(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw refusal(QStringLiteral("it cannot be read"));
    TocReader r(f);
    const QByteArray magic = f.read(5);
    if (magic != "PGDMP")
        throw refusal(QStringLiteral("it is not an archive of the kind a backup is made in (pg_dump's custom format)"));
    const int major = r.byte(), minor = r.byte();
    r.byte();  // revision
    const int version = archiveVersion(major, minor);
    if (version < archiveVersion(1, 12) || version > archiveVersion(1, 16))
        throw refusal(QStringLiteral("its archive version %1.%2 is not one this program reads").arg(major).arg(minor));
    r.intSize = r.byte();
    if (r.intSize < 1 || r.intSize > 8)
        throw refusal(QStringLiteral("its archive header is damaged"));
    const int offSize = r.byte();
    if (r.byte() != 1)  // the custom format
        throw refusal(QStringLiteral("it is not an archive of the kind a backup is made in (pg_dump's custom format)"));
    if (version >= archiveVersion(1, 15))
        r.byte();  // compression method
    else
        r.integer();  // compression level
    for (int i = 0; i < 7; ++i)
        r.integer();  // when it was made
    r.text();         // database name
    r.text();         // server version
    r.text();         // pg_dump version
    const qint64 count = r.integer();
    QList<ArchiveEntryData> out;
    for (qint64 i = 0; i < count; ++i) {
        ArchiveEntryData e;
        e.id = int(r.integer());
        e.rows = r.integer() != 0;
        r.text();  // table oid
        r.text();  // oid
        r.text();  // tag
        e.kind = QString::fromUtf8(r.text());
        r.integer();  // section
        r.text();     // definition
        r.text();     // drop statement
        e.copy = QString::fromUtf8(r.text());
        r.text();  // schema
        r.text();  // tablespace
        r.text();  // table access method
        if (version >= archiveVersion(1, 16))
            r.integer();  // relation kind
        r.text();         // owner
        r.text();         // with oids
        while (!r.text().isNull()) {
        }  // dependencies
        r.byte();  // where its data stands
        r.skip(offSize);
        out << e;
    }
    return out;
}

void checkArchiveRows(const QList<ArchiveEntryData>& entries, const QStringList& load)
{
    QHash<int, const ArchiveEntryData*> byId;
    for (const ArchiveEntryData& e : entries)
        byId.insert(e.id, &e);
    static const QRegularExpression idOf(QStringLiteral("^(\\d+);"));
    for (const QString& line : load) {
        const auto m = idOf.match(line);
        const ArchiveEntryData* e = m.hasMatch() ? byId.value(m.captured(1).toInt()) : nullptr;
        if (!e)
            throw entryRefusal(line);
        if (e->kind != u"TABLE DATA") {
            if (e->rows || !e->copy.isEmpty())
                throw refusal(QStringLiteral("it holds rows in an entry that is not a table's data: ") + line.simplified());
            continue;
        }
        // pg_dump writes "COPY <table> (<columns>) FROM stdin;" and a line end; the script's check reads the rest of that line.
        const qsizetype end = e->copy.indexOf(u'\n');
        if (e->copy.isEmpty() || end != e->copy.size() - 1 || e->copy.contains(u'\r'))
            throw refusal(QStringLiteral("it holds a table's COPY statement with more after it: ")
                          + e->copy.simplified().left(80));
    }
}

}  // namespace kovra::backup
