/*
 * Reads and writes the access-level rows of Mnu_Mst, one per item of menu::items().
 * addMissingMenuRows and resetMenuRows both build rows through insertMenuRow, with Mm_Seq set to
 * the item's one-based place in the menu. Every writer takes the table lock inside its
 * WriteTransaction before touching any row. readLevelRows feeds the grid, saveLevelRows writes
 * every row back by trimmed name, and writeLevel changes one cell. LevelCellTyping remembers the
 * column being typed in, so the first digit typed in a cell replaces its text.
 */
#include "AccessLevelSetup.h"
#include "Database.h"
#include "MenuTree.h"
#include "User.h"

#include <QSet>

namespace kovra {

namespace {

// Indexed by grid column minus kFirstLevelColumn, in the same order as LevelRow::values: grid
// column 2 gives Mm_Level, 5 gives Mm_D, 8 gives Mm_H.
constexpr const char* kColumns[] = {"Mm_Level", "Mm_A", "Mm_M", "Mm_D", "Mm_V", "Mm_P", "Mm_H"};

// Every writer of the rows takes it alone: two workstations resetting the
// levels, or adding the rows of new menu items, at once would otherwise each
// insert the rows the other just inserted, and the second would fail on the
// menu name's key.
void holdMenuRows(WriteTransaction& tx) { tx.lock(QStringLiteral("Mnu_Mst")); }

void insertMenuRow(Connection& c, const menu::Item& item, int seq)
{
    // All six access values start at 0, and only Mm_Level carries the item's depth.
    c.exec(QStringLiteral("INSERT INTO Mnu_Mst (Mm_Name, Mm_Seq, mm_Caption, Mm_Level, Mm_H, Mm_A, Mm_M, Mm_D, Mm_V, "
                          "Mm_P) VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0, 0)"),
           {item.name, seq, item.caption.toUpper(), item.level});
}

}  // namespace

QString levelColumnName(int column)
{
    Q_ASSERT(column >= kFirstLevelColumn && column <= kLastLevelColumn);
    return QString::fromLatin1(kColumns[column - kFirstLevelColumn]);
}

QString indentedCaption(int level, const QString& caption)
{
    // Levels 1 and below get no indent; level 3 gets 20 blanks before the caption.
    return QString(qMax(0, level - 1) * 10, u' ') + caption;
}

void addMissingMenuRows(Connection& c)
{
    WriteTransaction tx(c);
    holdMenuRows(tx);
    QSet<QString> have;
    QSqlQuery q = c.exec(QStringLiteral("SELECT Mm_Name FROM Mnu_Mst"));
    while (q.next())
        have.insert(q.value(0).toString().trimmed().toLower());
    // Frees the result set before the inserts run on the same connection.
    q.finish();
    const auto& items = menu::items();
    for (int i = 0; i < int(items.size()); ++i)
        if (!have.contains(items[i].name.toLower()))
            insertMenuRow(c, items[i], i + 1);
    tx.commit();
}

std::vector<LevelRow> readLevelRows(Connection& c)
{
    std::vector<LevelRow> rows;
    // Rows with no Mm_Seq sort after all numbered ones, and ties are broken by name.
    QSqlQuery q = c.exec(QStringLiteral(
        "SELECT Mm_Name, mm_Caption, Mm_Level, Mm_A, Mm_M, Mm_D, Mm_V, Mm_P, Mm_H FROM Mnu_Mst "
        "ORDER BY CASE WHEN Mm_Seq IS NULL THEN 1 ELSE 0 END, Mm_Seq, Mm_Name"));
    while (q.next()) {
        LevelRow r{q.value(0).toString().trimmed(), q.value(1).toString(), {}};
        for (int i = 0; i < int(r.values.size()); ++i)
            r.values[i] = q.value(2 + i).toInt();
        rows.push_back(std::move(r));
    }
    return rows;
}

void writeLevel(Connection& c, const QString& name, int column, int value)
{
    c.exec(QStringLiteral("UPDATE Mnu_Mst SET %1 = ? WHERE Mm_Name = ?").arg(levelColumnName(column)),
           {value, name.trimmed()});
}

void saveLevelRows(Connection& c, const std::vector<LevelRow>& rows, User& logger)
{
    WriteTransaction tx(c);
    holdMenuRows(tx);
    logger.UserActivity(QStringLiteral("Save User Level Setup"));
    for (const LevelRow& r : rows) {
        QVariantList binds;
        for (int v : r.values)
            binds << v;
        // The seven values come first and the name last, matching the order of the placeholders.
        binds << r.name.trimmed();
        c.exec(QStringLiteral("UPDATE Mnu_Mst SET Mm_Level = ?, Mm_A = ?, Mm_M = ?, Mm_D = ?, Mm_V = ?, Mm_P = ?, "
                              "Mm_H = ? WHERE Mm_Name = ?"),
               binds);
    }
    tx.commit();
}

void resetMenuRows(Connection& c, User& logger)
{
    WriteTransaction tx(c);
    holdMenuRows(tx);
    logger.UserActivity(QStringLiteral("Reset User Level Setup"));
    // The delete and the re-inserts share one transaction, so a failure part way keeps the old
    // rows.
    c.exec(QStringLiteral("DELETE FROM Mnu_Mst"));
    const auto& items = menu::items();
    for (int i = 0; i < int(items.size()); ++i)
        insertMenuRow(c, items[i], i + 1);
    tx.commit();
}

int levelValue(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // Text such as "12x" or a blank cell gives 0.
    return ok ? v : 0;
}

QString LevelCellTyping::typed(const QString& cell, int column, QChar ch)
{
    if (column < kFirstLevelColumn || column > kLastLevelColumn || !ch.isDigit())
        return cell;
    QString text = cell;
    // Each key in a new column, or the first key after enteredCell, starts from empty text.
    if (column != startedColumn_) {
        text.clear();
        startedColumn_ = column;
    }
    // A third digit is dropped: typing 4, 2, 7 leaves "42".
    if (text.size() < 2)
        text += ch;
    return text;
}

}  // namespace kovra
