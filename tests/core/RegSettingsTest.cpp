/*
 * Tests settings storage, two key filters, error logging and the grid format string.
 * SaveRegSetting rewrites its name argument in place to the full key under the program's path.
 * When the value is blank it writes nothing and leaves the name unchanged. GetRegSetting returns
 * an empty string for a key that was never saved. LogError writes a time-stamped line with the
 * error number to Err.txt in the data folder.
 */
#include "GridRoutines.h"
#include "RegSettings.h"
#include "TestSupport.h"

#include <QFile>
#include <QTableWidget>

using namespace kovra;

TEST(RegSettings, SaveAndReadUnderTheProgramKey)
{
    test::TestHome home;
    QString name = QStringLiteral("AppVer");
    SaveRegSetting(name, QStringLiteral("1025"));
    EXPECT_EQ(name, QStringLiteral("KovraLabs/Acc Setup/AppVer"));
    QString again = QStringLiteral("AppVer");
    EXPECT_EQ(GetRegSetting(again), QStringLiteral("1025"));

    QString blank = QStringLiteral("AppPath");
    SaveRegSetting(blank, QStringLiteral("   "));
    EXPECT_EQ(blank, QStringLiteral("AppPath"));  // nothing written, name unchanged
    QString missing = QStringLiteral("AppPath");
    EXPECT_EQ(GetRegSetting(missing), QString());
}

TEST(RegSettings, KeyFilters)
{
    // Each case pairs a key with what the filter should return: the key itself to keep it, or 0 to
    // drop it. Backspace (8), space and '.' pass with letters and digits.
    struct Case { int key; int kept; } alnum[] = {
        {'-', 0}, {'/', 0}, {',', 0}, {'.', '.'}, {' ', ' '}, {8, 8}, {'a', 'a'}, {'Z', 'Z'}, {'7', '7'}, {'\'', 0},
    };
    for (const auto& c : alnum)
        EXPECT_EQ(AlnumKeyFilter(c.key), c.kept) << c.key;

    const QStringList list{QStringLiteral("-x"), QString(), QStringLiteral("/")};
    // '-' is refused although the list holds "-x" and no entry that is just "-".
    EXPECT_EQ(RejectListedKey('-', list), 0);
    EXPECT_EQ(RejectListedKey('/', list), 0);
    EXPECT_EQ(RejectListedKey('a', list), 'a');
}

TEST(RegSettings, LogErrorAndGridFormat)
{
    test::TestHome home;
    LogError(91);
    QFile f(seams::paths().dataFolder() + QStringLiteral("/Err.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("15/06/2026 10:30:00     91\n"));

    QTableWidget grid(0, 2);
    grid.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(FlexFormatString(&grid), QStringLiteral("A|<B|<"));
}
