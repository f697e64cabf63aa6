/*
 * Checks the access-level screen's rules without its grid: how typing fills a level cell, and how
 * the per-item rows in Mnu_Mst are added, read, written and reset. The typing cases run over
 * LevelCellTyping alone, while the row tests run against a company database, with readLevelRows as
 * the way each write is seen. The last test runs two connections at once, one on its own thread,
 * to show that concurrent writers of the rows both succeed.
 */
#include "AccessLevelSetup.h"
#include "MenuTree.h"
#include "TestSupport.h"
#include "User.h"

#include <QThread>
#include <atomic>
#include <thread>

using namespace kovra;

TEST(LevelCells, TwoDigitsAndTheFirstKeyReplaces)
{
    struct Case {
        const char* cell;
        std::vector<std::pair<int, char>> keys;  // column, key; column -1 enters another cell
        const char* expected;
    } cases[] = {
        {"7", {{8, '5'}, {8, '0'}}, "50"},
        {"7", {{8, '5'}, {8, '0'}, {8, '1'}}, "50"},
        {"99", {{3, '4'}}, "4"},
        {"1", {{8, '1'}, {-1, 0}, {8, '2'}}, "2"},
        {"12", {{8, 'x'}}, "12"},
        {"12", {{1, '3'}}, "12"},  // the caption column takes no typing
    };
    // A fresh LevelCellTyping per case, so each starts with no cell entered: the first digit
    // replaces "7" with "5", the second appends ("50"), and a third is dropped.
    for (const Case& k : cases) {
        LevelCellTyping typing;
        QString cell = QString::fromLatin1(k.cell);
        for (auto [column, key] : k.keys) {
            // Entering another cell makes the next key replace again: "1" typed over "1", then a
            // new cell, then '2' gives "2", not "12".
            if (column < 0)
                typing.enteredCell();
            else
                cell = typing.typed(cell, column, QChar::fromLatin1(key));
        }
        EXPECT_EQ(cell, QString::fromLatin1(k.expected)) << k.cell;
    }
    // A level of 3 gives 20 leading spaces here; a level of 0 leaves the caption bare.
    EXPECT_EQ(indentedCaption(3, QStringLiteral("CASH BOOK")), QString(20, u' ') + QStringLiteral("CASH BOOK"));
    EXPECT_EQ(indentedCaption(0, QStringLiteral("X")), QStringLiteral("X"));
}

namespace {
using LevelRows = test::CompanyDbTest;
}

TEST_F(LevelRows, MissingRowsAreAddedInMenuOrder)
{
    const auto& items = menu::items();
    Cn().exec(QStringLiteral("DELETE FROM Mnu_Mst"));
    // Only items[1] has a row, stored under the upper-cased name with its own caption and Mm_H, so
    // the rows added around it can be told from it.
    Cn().exec(QStringLiteral("INSERT INTO Mnu_Mst (Mm_Name, Mm_Seq, mm_Caption, Mm_Level, Mm_H) VALUES (?, 2, 'KEPT', 1, 40)"),
              {items[1].name.toUpper()});
    addMissingMenuRows(Cn());
    const std::vector<LevelRow> rows = readLevelRows(Cn());
    // Rows come back in menu order even though only one was there before the add.
    ASSERT_EQ(rows.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i].name.toStdString());
        EXPECT_EQ(rows[i].name.toLower(), items[i].name.toLower());
        if (i == 1) {
            EXPECT_EQ(rows[i].caption, QStringLiteral("KEPT")) << "a row already there is left as it is";
            // values[6] is Mm_H, values[0] is Mm_Level.
            EXPECT_EQ(rows[i].values[6], 40);
            continue;
        }
        EXPECT_EQ(rows[i].caption, items[i].caption.toUpper());
        EXPECT_EQ(rows[i].values[0], items[i].level);
        EXPECT_EQ(rows[i].values[6], 0);
    }
    // A second add over complete rows must insert nothing.
    addMissingMenuRows(Cn());
    EXPECT_EQ(readLevelRows(Cn()).size(), items.size()) << "nothing twice";
}

TEST_F(LevelRows, WritesFindTheirRowByName)
{
    User logger;
    logger.TrackUserActions = true;
    // With TrackUserActions set, the reset is logged to Activity_Trn, one of the two actions
    // counted at the end.
    resetMenuRows(Cn(), logger);
    std::vector<LevelRow> rows = readLevelRows(Cn());
    const QString first = rows[0].name, second = rows[1].name;
    // The rows come back in another order once their places change.
    Cn().exec(QStringLiteral("UPDATE Mnu_Mst SET Mm_Seq = 0 WHERE Mm_Name = ?"), {second});
    rows = readLevelRows(Cn());
    ASSERT_EQ(rows[0].name, second);

    auto stored = [&](const QString& name) {
        return Cn().scalar(QStringLiteral("SELECT Mm_Level || ',' || Mm_A || ',' || Mm_M || ',' || Mm_D || ',' || Mm_V || ',' "
                                          "|| Mm_P || ',' || Mm_H FROM Mnu_Mst WHERE Mm_Name = ?"),
                           {name}).toString();
    };
    // Grid column 8 is Mm_H and column 3 is Mm_A: a column c writes values[c - 2], matching the
    // walk's grid columns 2 to 8.
    writeLevel(Cn(), second, 8, 35);
    EXPECT_EQ(stored(second), QStringLiteral("2,0,0,0,0,0,35"));
    writeLevel(Cn(), second, 3, 7);
    EXPECT_EQ(stored(second), QStringLiteral("2,7,0,0,0,0,35"));

    rows[0].values = {2, 1, 2, 3, 4, 5, 36};
    rows[1].values = {2, 11, 12, 13, 14, 15, 60};
    // rows[0] now holds the second item's name, so its values must land on that item, and
    // rows[1]'s on the first.
    saveLevelRows(Cn(), rows, logger);
    EXPECT_EQ(stored(second), QStringLiteral("2,1,2,3,4,5,36"));
    EXPECT_EQ(stored(first), QStringLiteral("2,11,12,13,14,15,60"));
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Activity_Trn WHERE Am_Action IN "
                                         "('Reset User Level Setup', 'Save User Level Setup')")).toInt(), 2);
}

// Two workstations writing the rows at once (both resetting the levels, or
// both adding the rows of menu items that have none): the second waits for
// the first and then does its own work over the first's rows, never failing
// on a row the first inserted; every menu item keeps one row.
TEST_F(LevelRows, TwoWorkstationsWritingTheRowsAtOnceBothSucceed)
{
    const struct {
        const char* what;
        void (*write)(Connection&);
    } cases[] = {
        {"reset", [](Connection& c) {
             User logger;
             resetMenuRows(c, logger);
         }},
        {"rows added", [](Connection& c) { addMissingMenuRows(c); }},
    };
    const ConnectionSettings server = Cn().settings();
    const QString database = Cn().database();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Cn().exec(QStringLiteral("DELETE FROM Mnu_Mst"));
        std::atomic<bool> firstWritten{false};
        QString firstFailed;
        // The other workstation: its rows written, its transaction held open
        // until this one's write waits for it (on SQLite a moment), then committed.
        std::thread other([&] {
            try {
                Connection c(QStringLiteral("other"));
                c.open(server, database);
                // The transaction stays open past the write, so the main connection's write has to
                // wait on its rows.
                WriteTransaction tx(c);
                k.write(c);
                firstWritten = true;
                // Up to 400 rounds of 50 ms. On PostgreSQL it commits once another backend waits
                // on a lock; otherwise it commits after four rounds.
                for (int i = 0; i < 400; ++i) {
                    if (test::isPostgresRun()
                            ? c.scalar(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                                      "AND pid <> pg_backend_pid() AND datname = current_database()"))
                                  .isValid()
                            : i == 4)
                        break;
                    QThread::msleep(50);
                }
                tx.commit();
            } catch (const DbError& e) {
                firstFailed = e.text();
                // Set on failure too, so the wait on the main thread never hangs.
                firstWritten = true;
            }
        });
        while (!firstWritten)
            QThread::msleep(10);
        // Runs only after the other connection has written, so it meets that connection's
        // uncommitted rows.
        EXPECT_NO_THROW(k.write(Cn()));
        other.join();
        EXPECT_EQ(firstFailed, QString());
        // One row per menu item, whichever writer inserted it.
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Mnu_Mst")).toLongLong(), qint64(menu::items().size()));
    }
}
