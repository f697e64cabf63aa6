#include "SqlConsole.h"
#include "Database.h"
#include "User.h"

#include <QSqlRecord>
#include <QStandardItemModel>

namespace kovra::sqlconsole {

namespace {

// The index just past the comment, quoted text or dollar-quoted text that
// starts at `i`, or `i` itself when none starts there.
qsizetype skipQuoted(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
        // A doubled quote inside stays inside.
        qsizetype j = i + 1;
        while (j < n) {
            if (s[j] == c) {
                if (j + 1 < n && s[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        const qsizetype end = s.indexOf(u'\n', i);
        return end < 0 ? n : end + 1;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    if (c == u'$') {
        // $tag$ ... $tag$ (PostgreSQL); a "$" that opens no tag is plain text.
        qsizetype j = i + 1;
        while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_'))
            ++j;
        if (j < n && s[j] == u'$' && (j == i + 1 || !s[i + 1].isDigit())) {
            const QString tag = s.mid(i, j - i + 1);
            const qsizetype end = s.indexOf(tag, j + 1);
            return end < 0 ? n : end + tag.size();
        }
    }
    return i;
}

}  // namespace

bool hasSecondStatement(const QString& sql)
{
    bool ended = false;
    for (qsizetype i = 0; i < sql.size();) {
        const qsizetype next = skipQuoted(sql, i);
        const bool comment = next != i && (sql[i] == u'-' || sql[i] == u'/');
        if (next != i) {
            if (ended && !comment)
                return true;
            i = next;
            continue;
        }
        const QChar c = sql[i];
        if (c == u';')
            ended = true;
        else if (ended && !c.isSpace())
            return true;
        ++i;
    }
    return false;
}

QString oneStatementText()
{
    return QStringLiteral("Only one statement can be run at a time");
}

void execute(Connection& c, const QString& sql, User& logger)
{
    const QString text = sql.trimmed();
    if (hasSecondStatement(text))
        throw DbError(oneStatementText());
    WriteTransaction tx(c);
    c.exec(text);
    logger.UserActivity(QStringLiteral("Setup Execute "), sql);
    tx.commit();
}

std::unique_ptr<QStandardItemModel> show(Connection& c, const QString& sql, User& logger)
{
    if (hasSecondStatement(sql))
        throw DbError(oneStatementText());
    auto model = std::make_unique<QStandardItemModel>();
    {
        // Rolled back whatever the statement was: "Show" only looks.
        WriteTransaction tx(c);
        QSqlQuery q = c.exec(sql);
        if (q.isSelect()) {
            const QSqlRecord rec = q.record();
            model->setColumnCount(rec.count());
            for (int col = 0; col < rec.count(); ++col)
                model->setHeaderData(col, Qt::Horizontal, rec.fieldName(col));
            while (q.next()) {
                QList<QStandardItem*> row;
                for (int col = 0; col < rec.count(); ++col)
                    row << new QStandardItem(q.value(col).toString());
                model->appendRow(row);
            }
        }
        q.finish();
    }
    logger.UserActivity(QStringLiteral("Setup Show "), sql);
    return model;
}

}  // namespace kovra::sqlconsole
