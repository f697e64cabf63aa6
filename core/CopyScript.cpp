/*
 * Reads the text pg_restore writes for a backup's table data. readCopyScript goes through the file
 * line by line. copyIdentifiers reads each COPY line's schema.table and column list, each data
 * line is split on tabs, and each field is decoded by decodeCopyValue. Blocks and rows go to the
 * caller's three callbacks in file order. Outside a block, non-COPY lines are skipped; inside one,
 * every line is a row until the "\." line.
 */
#include "CopyScript.h"

#include <QFile>
#include <QRegularExpression>

namespace kovra::backup {

namespace {

// Gives -1 for a character that is no digit in `base`, e.g. '9' in base 8 gives -1 and 'c' in base
// 16 gives 12.
int digitValue(char c, int base)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v < base ? v : -1;
}

}  // namespace

bool decodeCopyValue(QByteArrayView field, std::optional<QByteArray>& out)
{
    // Only the whole field "\N" is NULL; a "\N" inside longer text falls to the default branch and
    // yields a plain N.
    if (field == QByteArrayView("\\N")) {
        out.reset();
        return true;
    }
    QByteArray value;
    value.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '\\') {
            value += c;
            continue;
        }
        // A backslash as the field's last character has nothing to escape, so the field is
        // refused.
        if (++i == field.size())
            return false;
        const char e = field[i];
        switch (e) {
        case 'b': value += '\b'; break;
        case 'f': value += '\f'; break;
        case 'n': value += '\n'; break;
        case 'r': value += '\r'; break;
        case 't': value += '\t'; break;
        case 'v': value += '\v'; break;
        case 'x': {
            int v = 0, n = 0;
            // Takes up to two hex digits: "\x4F" gives byte 0x4F, "\x7g" gives byte 7 followed by
            // g, and "\xg" gives x followed by g.
            while (n < 2 && i + 1 < field.size() && digitValue(field[i + 1], 16) >= 0)
                v = v * 16 + digitValue(field[++i], 16), ++n;
            value += n == 0 ? 'x' : char(v);
            break;
        }
        default:
            if (digitValue(e, 8) >= 0) {
                int v = digitValue(e, 8), n = 1;
                // Up to three octal digits, masked to one byte: "\101" gives 65 and "\777" gives
                // 511 & 0xff = 255.
                while (n < 3 && i + 1 < field.size() && digitValue(field[i + 1], 8) >= 0)
                    v = v * 8 + digitValue(field[++i], 8), ++n;
                value += char(v & 0xff);
            } else {
                // Any other escaped character stands for itself, so "\\" yields one backslash.
                value += e;
            }
        }
    }
    out = std::move(value);
    return true;
}

QStringList copyIdentifiers(const QString& text, QChar separator)
{
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto bad = [&] {
        return DbError(QStringLiteral("the names \"%1\" cannot be read").arg(text.left(200)));
    };
    while (true) {
        while (i < n && text[i] == u' ')
            ++i;
        QString name;
        // Inside quotes a doubled quote is one quote, e.g. "Acc ""X""" gives Acc "X"; an unclosed
        // quote throws.
        if (i < n && text[i] == u'"') {
            for (++i;; ++i) {
                if (i == n)
                    throw bad();
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        name += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                name += text[i];
            }
        } else {
            // Unquoted names end at the separator, a space or a quote, and keep their case; an
            // empty one (e.g. a leading separator) throws.
            while (i < n && text[i] != separator && text[i] != u' ' && text[i] != u'"')
                name += text[i++];
            if (name.isEmpty())
                throw bad();
        }
        out << name;
        while (i < n && text[i] == u' ')
            ++i;
        if (i == n)
            return out;
        // Anything other than the separator between names, such as two names joined by a space,
        // throws.
        if (text[i] != separator)
            throw bad();
        ++i;
    }
}

void readCopyScript(const QString& path, const std::function<void(const CopyBlock&)>& begin,
                    const std::function<void(const CopyRow&)>& row, const std::function<void()>& end)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Cannot read the backup's rows from ") + path);
    // The lazy name group stops before " (", so the column list, when present, lands in the second
    // group.
    static const QRegularExpression copyLine(QStringLiteral("^COPY (.+?)(?: \\((.*)\\))? FROM stdin;$"));
    std::optional<CopyBlock> block;
    CopyRow values;
    qint64 lineNo = 0;
    while (!f.atEnd()) {
        QByteArray line = f.readLine();
        ++lineNo;
        if (line.endsWith('\n'))
            line.chop(1);
        if (!block) {
            if (!line.startsWith("COPY "))
                continue;
            const auto m = copyLine.match(QString::fromUtf8(line));
            if (!m.hasMatch())
                throw DbError(QStringLiteral("its line %1 is no table's rows: %2").arg(lineNo).arg(QString::fromUtf8(line.left(200))));
            const QStringList name = copyIdentifiers(m.captured(1), u'.');
            // Only schema.table is accepted; a bare table name or three parts throws.
            if (name.size() != 2)
                throw DbError(QStringLiteral("its line %1 names no table of a schema: %2").arg(lineNo).arg(m.captured(1).left(200)));
            block = CopyBlock{name[0], name[1], m.captured(2).isEmpty() ? QStringList() : copyIdentifiers(m.captured(2), u',')};
            begin(*block);
            continue;
        }
        if (line == "\\.") {
            block.reset();
            end();
            continue;
        }
        // One vector is reused for every row, so row() sees its values only for the length of the
        // call.
        values.clear();
        qsizetype from = 0;
        while (true) {
            const qsizetype tab = line.indexOf('\t', from);
            // A field runs to the next tab or the line's end, e.g. "1\t\N\tabc" gives "1", NULL
            // and "abc", and a trailing tab adds a final empty field.
            const QByteArrayView field = QByteArrayView(line).sliced(from, (tab < 0 ? line.size() : tab) - from);
            std::optional<QByteArray> value;
            if (!decodeCopyValue(field, value))
                throw DbError(QStringLiteral("a value of the table %1 on line %2 cannot be read").arg(block->table).arg(lineNo));
            values.push_back(std::move(value));
            if (tab < 0)
                break;
            from = tab + 1;
        }
        if (values.size() != size_t(block->columns.size()))
            throw DbError(QStringLiteral("a row of the table %1 on line %2 has %3 values for %4 columns")
                              .arg(block->table)
                              .arg(lineNo)
                              .arg(values.size())
                              .arg(block->columns.size()));
        row(values);
    }
    // The file ended inside a block, before its "\." line.
    if (block)
        throw DbError(QStringLiteral("the rows of the table %1 have no end: the file is cut short").arg(block->table));
}

}  // namespace kovra::backup
