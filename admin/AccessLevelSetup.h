#pragma once
// The access-level rows of "Mnu_Mst" as the access-level screen edits them:
// one row per menu item, kept in menu order by Mm_Seq and always matched by
// Mm_Name; the rows of items that have none yet; the typing rule of a level
// cell (at most two digits, the first key in a cell replacing its content).

#include <QString>
#include <array>
#include <vector>

namespace kovra {

class Connection;
class User;

// The grid's columns: 0 the hidden name, 1 the indented caption, 2 to 8 the
// values below, in this order.
constexpr int kFirstLevelColumn = 2;
constexpr int kLastLevelColumn = 8;

struct LevelRow {
    QString name;     // Mm_Name
    QString caption;  // mm_Caption
    // Mm_Level (indentation), Mm_A, Mm_M, Mm_D, Mm_V, Mm_P, Mm_H: grid columns 2 to 8.
    std::array<int, 7> values{};
};

// The column of "Mnu_Mst" that grid column `column` (2 to 8) shows.
QString levelColumnName(int column);

// (level - 1) times ten blanks, then the caption.
QString indentedCaption(int level, const QString& caption);

// Gives every menu item that has no row the row the reset would write: its
// name, its caption in capitals, Mm_Level its depth in the menu, Mm_Seq its
// place, every other level 0. One transaction. Throws DbError.
void addMissingMenuRows(Connection& c);

// The rows in menu order. Throws DbError.
std::vector<LevelRow> readLevelRows(Connection& c);

// Writes one value of the row `name`. Throws DbError.
void writeLevel(Connection& c, const QString& name, int column, int value);

// Writes every row again, with "Save User Level Setup" logged, in one transaction. Throws DbError.
void saveLevelRows(Connection& c, const std::vector<LevelRow>& rows, User& logger);

// Replaces every row by the menu's own, as addMissingMenuRows makes them,
// with "Reset User Level Setup" logged, in one transaction. Throws DbError.
void resetMenuRows(Connection& c, User& logger);

// A cell's text as a level: its number, 0 when blank or not a number.
int levelValue(const QString& text);

// Typing into the level cells: the first key typed in a cell replaces its
// content, later keys append while the cell holds fewer than two digits.
class LevelCellTyping {
public:
    // The cursor reached another cell.
    void enteredCell() { startedColumn_ = -1; }
    // The cell's text after typing `ch` in grid column `column`; keys other than digits change nothing.
    QString typed(const QString& cell, int column, QChar ch);

private:
    int startedColumn_ = -1;
};

}  // namespace kovra
