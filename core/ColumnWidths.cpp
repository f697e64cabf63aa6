/*
 * Learns each VARCHAR column's width from the schema scripts once, then checks the text values
 * about to be written against those widths. A Statement reads an INSERT or UPDATE far enough to
 * map each "?" to the column it fills; targetsOf caches that map per thread. checkBinds applies it
 * to a statement's binds, and checkRow applies widths to an explicit column list. Both pass
 * through checked, which refuses a NUL or an over-long text with a DbError, and trims trailing
 * spaces when that alone makes a text fit.
 */
#include "ColumnWidths.h"
#include "Database.h"
#include "Schema.h"

#include <QDebug>
#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace kovra::columns {

namespace {

// Keys are lower-cased so that lookups ignore the case of unquoted SQL names.
QString key(const QString& table, const QString& column) { return table.toLower() + u'.' + column.toLower(); }

QHash<QString, int> readWidths()
{
    QHash<QString, int> widths;
    // A table's body runs lazily up to the first line that starts with ");". This only matches
    // scripts written in that layout.
    static const QRegularExpression table(QStringLiteral(R"(CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+)\s*\((.*?)\n\);)"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    // The column name must follow the start, "(", "," or a newline. Columns of any other type are
    // never recorded, so their width reads as 0.
    static const QRegularExpression column(QStringLiteral(R"((?:^|[(,\n])\s*(\w+)\s+VARCHAR\s*\(\s*(\d+)\s*\))"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression altered(
        QStringLiteral(R"(ALTER\s+TABLE\s+(\w+)\s+ALTER\s+COLUMN\s+(\w+)\s+TYPE\s+(\w+)(?:\s*\(\s*(\d+)\s*\))?)"),
        QRegularExpression::CaseInsensitiveOption);
    // The created tables first, then the later changes to their columns.
    const QStringList files = QDir(QStringLiteral(":/schema")).entryList({QStringLiteral("*.sql")}, QDir::Files);
    // The first pass reads every script not ending ".postgres.sql" for its CREATE TABLEs. The
    // second pass reads the ".postgres.sql" scripts for ALTER COLUMN ... TYPE, and each insert
    // there overwrites the created width. A change to a non-VARCHAR type stores 0, which lifts the
    // limit.
    for (bool changes : {false, true}) {
        for (const QString& file : files) {
            if (file.endsWith(QLatin1String(".postgres.sql")) != changes)
                continue;
            // The name is passed with ".sql" chopped off.
            const QString text = schema::fileText(file.chopped(4));
            if (!changes) {
                for (auto t = table.globalMatch(text); t.hasNext();) {
                    const auto m = t.next();
                    for (auto c = column.globalMatch(m.captured(2)); c.hasNext();) {
                        const auto col = c.next();
                        widths.insert(key(m.captured(1), col.captured(1)), col.captured(2).toInt());
                    }
                }
            } else {
                for (auto a = altered.globalMatch(text); a.hasNext();) {
                    const auto m = a.next();
                    const bool varchar = m.captured(3).compare(QLatin1String("VARCHAR"), Qt::CaseInsensitive) == 0;
                    widths.insert(key(m.captured(1), m.captured(2)), varchar ? m.captured(4).toInt() : 0);
                }
            }
        }
    }
    return widths;
}

const QHash<QString, int>& widths()
{
    // Function-local static, so the scripts are parsed on the first call only, and that
    // initialisation is thread-safe under C++11.
    static const QHash<QString, int> w = readWidths();
    return w;
}

// ---- reading a statement far enough to know which column each "?" fills ----

struct Target {
    QString column;  // empty: the value fills no column of known width
    // 0 means no length check, though a NUL is still refused.
    int width = 0;
};

// Holds only a reference to the SQL text, so that text must outlive the object. targetsOf keeps it
// alive while targets() runs.
class Statement {
public:
    explicit Statement(const QString& sql) : s_(sql)
    {
        // skip jumps over quoted texts and quoted names, so a "?" inside a literal is not a
        // placeholder. marks_ is built in ascending order, which set's lower_bound relies on.
        for (qsizetype i = 0; i < s_.size(); i = skip(i))
            if (s_[i] == u'?')
                marks_.append(i);
    }

    // The column each placeholder fills, in order.
    QList<Target> targets()
    {
        // Each placeholder gets a Target, and it stays empty unless a plain "?" is matched to a
        // known VARCHAR column. For "UPDATE Ac_Mst SET Ac_Name = ?, Ac_Bal = Ac_Bal + ? WHERE
        // Ac_Code = ?" only the first mark gets a width. Statements other than INSERT and UPDATE
        // get all-empty Targets.
        QList<Target> out(marks_.size());
        static const QRegularExpression insert(QStringLiteral(R"(^\s*INSERT\s+INTO\s+(\w+)\s*\(([^)]*)\)\s*)"),
                                               QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression update(QStringLiteral(R"(^\s*UPDATE\s+(\w+)\s+SET\s+)"),
                                               QRegularExpression::CaseInsensitiveOption);
        if (const auto m = insert.match(s_); m.hasMatch()) {
            const QString tableName = m.captured(1);
            QStringList names = m.captured(2).split(u',');
            for (QString& n : names)
                n = n.trimmed();
            qsizetype at = m.capturedEnd(0);
            if (word(at, QStringLiteral("VALUES"))) {
                // One or more rows: (...), (...)
                while (at < s_.size() && s_[at] == u'(') {
                    const auto items = list(at + 1, true);
                    fill(out, tableName, names, items);
                    // end_ is the ")" that closed the row. A comma after it starts the next row,
                    // and anything else ends the VALUES list.
                    at = skipSpace(end_ + 1);
                    if (at < s_.size() && s_[at] == u',')
                        at = skipSpace(at + 1);
                    else
                        break;
                }
            } else if (word(at, QStringLiteral("SELECT"))) {
                // In INSERT ... SELECT the select list is matched to the column names by position,
                // and the list ends at FROM or another clause keyword.
                fill(out, tableName, names, list(at, false));
            }
        } else if (const auto u = update.match(s_); u.hasMatch()) {
            for (const auto& [from, to] : list(u.capturedEnd(0), false)) {
                const QString item = s_.mid(from, to - from);
                const qsizetype eq = item.indexOf(u'=');
                // eq > 0 requires a column name before the "=", and only items whose right side is
                // exactly "?" are matched.
                if (eq > 0 && item.mid(eq + 1).trimmed() == u"?")
                    set(out, from + item.indexOf(u'?', eq), u.captured(1), item.left(eq).trimmed());
            }
        }
        return out;
    }

private:
    // Past a quoted text or name starting at i, else one character on.
    qsizetype skip(qsizetype i) const
    {
        const QChar c = s_[i];
        if (c != u'\'' && c != u'"')
            return i + 1;
        qsizetype j = i + 1;
        while (j < s_.size()) {
            if (s_[j] == c) {
                // A doubled quote inside a quoted run is an escaped quote and does not end the
                // run. An unclosed run reaches the end of the statement.
                if (j + 1 < s_.size() && s_[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return j;
    }
    qsizetype skipSpace(qsizetype i) const
    {
        while (i < s_.size() && s_[i].isSpace())
            ++i;
        return i;
    }
    // The keyword `w` at i (then i moves past it and the spaces after).
    bool word(qsizetype& i, const QString& w) const
    {
        if (s_.mid(i, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        i = skipSpace(i + w.size());
        return true;
    }
    bool keywordAt(qsizetype i) const
    {
        static const QRegularExpression kw(QStringLiteral(R"((FROM|WHERE|UNION|ORDER|RETURNING|ON)\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
        // Matches a keyword only as a whole word. "Ist_From" is preceded by "_", so it is not
        // taken for FROM.
        return (i == 0 || !(s_[i - 1].isLetterOrNumber() || s_[i - 1] == u'_')) && kw.match(s_, i, QRegularExpression::NormalMatch,
                                                                     QRegularExpression::AnchorAtOffsetMatchOption).hasMatch();
    }
    // The items of a comma list from i: up to the closing ")" when `closed`,
    // else up to a clause keyword or the end. end_ is where it stopped.
    QList<std::pair<qsizetype, qsizetype>> list(qsizetype i, bool closed)
    {
        QList<std::pair<qsizetype, qsizetype>> items;
        int depth = 0;
        qsizetype from = i;
        // Commas inside nested parentheses or quotes do not split items, so "COALESCE(?, '')"
        // stays one item.
        while (i < s_.size()) {
            const QChar c = s_[i];
            if (c == u'(') {
                ++depth;
            } else if (c == u')') {
                if (depth == 0)
                    break;
                --depth;
            } else if (depth == 0 && c == u',') {
                items.append({from, i});
                from = i + 1;
            } else if (depth == 0 && !closed && keywordAt(i)) {
                break;
            }
            i = skip(i);
        }
        // The last item is always appended, even when empty, so "()" yields one empty item.
        items.append({from, i});
        end_ = i;
        return items;
    }
    void fill(QList<Target>& out, const QString& table, const QStringList& names,
              const QList<std::pair<qsizetype, qsizetype>>& items)
    {
        // Surplus items or names on either side are ignored.
        for (qsizetype k = 0; k < items.size() && k < names.size(); ++k) {
            const auto [from, to] = items[k];
            if (s_.mid(from, to - from).trimmed() == u"?")
                set(out, s_.indexOf(u'?', from), table, names[k]);
        }
    }
    void set(QList<Target>& out, qsizetype mark, const QString& table, const QString& column)
    {
        const int w = width(table, column);
        const auto it = std::lower_bound(marks_.cbegin(), marks_.cend(), mark);
        // A column of unknown width leaves its Target empty. The equality test keeps a "?" found
        // by indexOf that is not a counted mark from taking a neighbouring slot.
        if (w > 0 && it != marks_.cend() && *it == mark)
            out[it - marks_.cbegin()] = {column, w};
    }

    const QString& s_;
    QList<qsizetype> marks_;
    qsizetype end_ = 0;
};

const QList<Target>& targetsOf(const QString& sql)
{
    // Statements are few and repeated; each is read once per thread.
    thread_local QHash<QString, QList<Target>> known;
    // The cache is keyed by the full SQL text. The returned reference is only good until the next
    // call on the same thread, because a later insert or clear may move or drop it.
    auto it = known.constFind(sql);
    if (it != known.constEnd())
        return *it;
    // Past 4096 statements the cache is dropped whole, which bounds its memory.
    if (known.size() > 4096)
        known.clear();
    return *known.insert(sql, Statement(sql).targets());
}

qsizetype characters(const QString& s)
{
    // Counts code points rather than UTF-16 units, so a surrogate pair counts once: "a😀" has size
    // 3 and 2 characters.
    return s.size() - std::count_if(s.cbegin(), s.cend(), [](QChar c) { return c.isLowSurrogate(); });
}

// What the screens call the box that fills `column`: the column's name without
// its table's prefix and line number, the schema's abbreviations written out
// ("Rp_Narr1" is "Narration", "Trn_ChqNo" is "Cheque No", "Ac_Name" is "Name");
// a name without an abbreviation is split into words ("PolicyNo", "Policy No").
QString boxLabel(const QString& column)
{
    static const QHash<QString, QString> words{
        {QStringLiteral("narr"), QStringLiteral("Narration")},   {QStringLiteral("nar"), QStringLiteral("Narration")},
        {QStringLiteral("add"), QStringLiteral("Address")},      {QStringLiteral("addrfull"), QStringLiteral("Address")},
        {QStringLiteral("chqno"), QStringLiteral("Cheque No")},  {QStringLiteral("vchno"), QStringLiteral("Voucher No")},
        {QStringLiteral("billno"), QStringLiteral("Bill No")},   {QStringLiteral("invno"), QStringLiteral("Bill No")},
        {QStringLiteral("inv_no"), QStringLiteral("Bill No")},   {QStringLiteral("itname"), QStringLiteral("Item Name")},
        {QStringLiteral("lisname"), QStringLiteral("Name")},     {QStringLiteral("clname"), QStringLiteral("Name")},
        {QStringLiteral("hname"), QStringLiteral("House Name")}, {QStringLiteral("ph"), QStringLiteral("Phone")},
        {QStringLiteral("mob"), QStringLiteral("Mobile")},       {QStringLiteral("vehno"), QStringLiteral("Vehicle No")},
        {QStringLiteral("pwd"), QStringLiteral("Password")},     {QStringLiteral("remark"), QStringLiteral("Remarks")},
    };
    // A name without "_" is kept whole, since indexOf returns -1. Trailing digits are stripped but
    // one character is always left. "Rp_Narr1" becomes "Narr", which maps to "Narration";
    // "St_Inv_No" becomes "Inv_No", looked up as "inv_no".
    QString name = column.mid(column.indexOf(u'_') + 1);
    while (name.size() > 1 && name.back().isDigit())
        name.chop(1);
    if (const auto w = words.constFind(name.toLower()); w != words.constEnd())
        return *w;
    QString label;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == u'_') {
            label += u' ';
            continue;
        }
        // Underscores become spaces, and a capital after a lower-case letter starts a word:
        // "PolicyNo" becomes "Policy No", and "Name" stays as it is.
        if (c.isUpper() && i > 0 && name.at(i - 1).isLower())
            label += u' ';
        label += c;
    }
    return label;
}

// The value a text must be written as in a column `width` wide (0: no
// width), when it differs; refuses a NUL and a text too long, naming `column`.
std::optional<QString> checked(const QVariant& v, int width, const QString& column)
{
    // Only QString values are checked; numbers, dates and nulls pass untouched.
    if (v.metaType().id() != QMetaType::QString)
        return std::nullopt;
    const QString s = v.toString();
    if (s.contains(QChar(0)))
        throw DbError(invalidDataText() + QStringLiteral("\nA text holds a NUL character."), QStringLiteral("22021"));
    // size() is never less than the character count, so a size within the width fits without
    // counting.
    if (width <= 0 || s.size() <= width || characters(s) <= width)
        return std::nullopt;
    QString cut = s;
    // Only trailing spaces are cut. Example: width 5 and "abc   " (6 characters) gives "abc  ",
    // which is returned in place of the value.
    while (characters(cut) > width && cut.endsWith(u' '))
        cut.chop(1);
    // Non-space text would have to be lost, so the value is refused with SQLSTATE 22001.
    if (characters(cut) > width) {
        // The clerk reads the box's name; the column goes to the log.
        qWarning().noquote() << QStringLiteral("Refused a text of %1 characters for %2 (%3 wide)")
                                    .arg(characters(s))
                                    .arg(column)
                                    .arg(width);
        throw DbError(invalidDataText() + QStringLiteral("\n%1 holds at most %2 characters.").arg(boxLabel(column)).arg(width),
                      QStringLiteral("22001"));
    }
    // Reached only when the text was too long and trimming spaces made it fit, so cut always
    // differs from the value.
    return cut;
}

}  // namespace

// Returns 0 for an unknown column or one that is not VARCHAR.
int width(const QString& table, const QString& column) { return widths().value(key(table, column), 0); }

// Every refusal message from checked starts with this text.
QString invalidDataText() { return QStringLiteral("Cannot Save !.... Invalid Data...             "); }

void checkBinds(const QString& sql, QVariantList& binds)
{
    const QList<Target>& targets = targetsOf(sql);
    for (qsizetype i = 0; i < binds.size(); ++i) {
        // Binds beyond the mapped placeholders are checked with width 0, so they are only tested
        // for a NUL.
        const Target t = i < targets.size() ? targets.at(i) : Target{};
        if (auto cut = checked(binds.at(i), t.width, t.column))
            binds[i] = *cut;
    }
}

void checkRow(const QString& table, const QStringList& columns, QVariantList& values)
{
    // Values are paired with columns by position. Values past the end of columns are not checked
    // at all, not even for a NUL.
    for (qsizetype i = 0; i < values.size() && i < columns.size(); ++i)
        if (auto cut = checked(values.at(i), width(table, columns.at(i)), columns.at(i)))
            values[i] = *cut;
}

}  // namespace kovra::columns
