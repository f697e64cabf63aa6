// Every window the program registers, walked as a clerk walks it (the
// clerk's walk, tests/support/ClerkWalk.h), one test per subsystem: a few
// dozen seeded random steps each (KOVRA_WALK_STEPS for more, KOVRA_SEED to
// repeat one), checked after every step the window reports as done. Every
// registered window has a description (tests/<subsystem>/<Subsystem>Walk.cpp).

#include "ProgramScreens.h"
#include "WalkFixture.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QFile>
#include <string_view>

using namespace kovra;
using namespace kovra::test;

namespace {

// Registered names that are no child window of the main window.
const QStringList kNotChildWindows{QStringLiteral("FrmMdi"), QStringLiteral("FrmShow"), QStringLiteral("FrmLogin")};

// The walk's own test windows (tests/core/ClerkWalkTest.cpp).
const QStringList kOwnWindows{QStringLiteral("FrmWalkPlanted"), QStringLiteral("FrmWalkLeftOpen"), QStringLiteral("FrmWalkSetup"),
                              QStringLiteral("FrmWalkEsc")};

// The default size: steps per window after its seed steps; a window that
// writes takes more, its tasks among them, to finish its floor of done steps.
constexpr int kStepsPerWindow = 30;
constexpr int kStepsPerWritingWindow = 300;

// Writing windows the suite's walk does not yet take to their floor of done
// steps, and why; each is printed with its count on every walk.
const QMap<QString, QString> kUnderFloor{
};

// The boxes and grid columns that reach a stored column and that no walk
// at the suite's size types and then saves, each with why it cannot be:
// docs/WALK.md's table under "Boxes no task types", read here, so the
// reason stands in one place. Window -> box -> why.
QMap<QString, QMap<QString, QString>> boxesNeverTyped()
{
    QMap<QString, QMap<QString, QString>> out;
    QFile f(QStringLiteral(KOVRA_WALK_DOC));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    bool inTable = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.startsWith(QLatin1String("### Boxes no task types"))) {
            inTable = true;
            continue;
        }
        if (!inTable)
            continue;
        if (line.startsWith(QLatin1String("#")))
            break;
        if (!line.startsWith(u'|'))
            continue;
        const QStringList cells = line.split(u'|');
        if (cells.size() < 5)
            continue;
        const QString window = QString(cells[1]).remove(u'`').trimmed(), box = QString(cells[2]).remove(u'`').trimmed();
        if (window.isEmpty() || window == u"window" || window.startsWith(u'-'))
            continue;
        out[window][box] = cells[3].trimmed();
    }
    return out;
}

void registerOnce()
{
    static const bool done = [] {
        registerProgramScreens();
        return true;
    }();
    (void)done;
}

quint64 seedOf(const QString& window)
{
    const QByteArray h = QCryptographicHash::hash(window.toUtf8(), QCryptographicHash::Md5);
    return quint64(quint8(h[0])) << 8 | quint8(h[1]);
}

TEST(WalkListing, EveryRegisteredWindowHasADescription)
{
    registerOnce();
    QStringList missing;
    int described = 0;
    for (const QString& name : ScreenRegistry::names()) {
        if (kNotChildWindows.contains(name) || kOwnWindows.contains(name))
            continue;
        if (walkOf(name))
            ++described;
        else
            missing << name;
    }
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "windows without a description for the clerk's walk: "
                                   << missing.join(QStringLiteral(", ")).toStdString();
    EXPECT_GT(described, 80);
}

// A column a description lists as `defaulted` states the value the save
// gives it, unless it is a number the program draws, the user or the host
// name (the walker's one list): a bare entry lets any value pass.
TEST(WalkListing, NoColumnIsTakenAtAnyValue)
{
    registerOnce();
    QStringList bare;
    for (const QString& subsystem : walkSubsystems())
        for (const WalkDescription& d : walksOf(subsystem))
            if (d.leftOut.isEmpty())
                for (const QString& e : bareDefaulted(d)) {
                    if (takenAtAnyValue().contains(d.window))
                        std::printf("%s: %s taken at any value: %s\n", qPrintable(d.window), qPrintable(e),
                                    qPrintable(takenAtAnyValue().value(d.window)));
                    else
                        bare << QStringLiteral("%1: %2").arg(d.window, e);
                }
    EXPECT_TRUE(bare.isEmpty()) << "columns defaulted without a stated value:\n  " << bare.join(QStringLiteral("\n  ")).toStdString();
}

class WalkEveryWindow : public WalkFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        // The walks at other seeds with no seed named: skipped before a
        // company is made, so that their entries cost the suite nothing.
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        if (info && std::string_view(info->name()).starts_with("HoldsAtOtherSeeds") && otherSeeds().isEmpty()) {
            skippedBeforeCompany_ = true;
            GTEST_SKIP() << "KOVRA_WALK_SEEDS names no seed";
        }
        registerOnce();
        WalkFixture::SetUp();
    }
    void TearDown() override
    {
        if (!skippedBeforeCompany_)
            WalkFixture::TearDown();
    }
    static QStringList otherSeeds() { return qEnvironmentVariable("KOVRA_WALK_SEEDS").split(u',', Qt::SkipEmptyParts); }
    // Walks every window of the subsystem, each at `seed` (0: the window's
    // own default seed), and fails naming each breach, window under its
    // floor, key never taken and box never typed and saved.
    void walkSubsystem(quint64 seed);

private:
    bool skippedBeforeCompany_ = false;
};

TEST_P(WalkEveryWindow, Holds) { walkSubsystem(0); }

// The same walks at other seeds, KOVRA_WALK_SEEDS (comma-separated: the
// entries clerk_walk_seeds_<subsystem>_<backend>, docs/WALK.md "Running
// it"); without it, nothing is walked.
TEST_P(WalkEveryWindow, HoldsAtOtherSeeds)
{
    for (const QString& s : otherSeeds()) {
        SCOPED_TRACE("seed " + s.toStdString());
        std::printf("seed %s\n", qPrintable(s));
        walkSubsystem(s.trimmed().toULongLong());
    }
}

void WalkEveryWindow::walkSubsystem(quint64 seed)
{
    const QString subsystem = QString::fromLatin1(GetParam());
    const auto& windows = walksOf(subsystem);
    ASSERT_FALSE(windows.empty()) << "no window described for " << GetParam();
    int count = 0, done = 0;
    // KOVRA_WALK_WINDOW: only the windows named (comma-separated).
    const QStringList only = qEnvironmentVariable("KOVRA_WALK_WINDOW").split(u',', Qt::SkipEmptyParts);
    for (const WalkDescription& d : windows) {
        if (!only.isEmpty() && !only.contains(d.window))
            continue;
        if (!d.leftOut.isEmpty()) {
            std::printf("%s: left out of the walk: %s\n", qPrintable(d.window), qPrintable(d.leftOut));
            continue;
        }
        SCOPED_TRACE(d.window.toStdString());
        // KOVRA_WALK_REPLAY: these steps (";" between them) and no others.
        WalkDescription walked = d;
        int steps = writingWindow(d) ? kStepsPerWritingWindow : kStepsPerWindow;
        if (qEnvironmentVariableIsSet("KOVRA_WALK_REPLAY")) {
            walked.seedSteps = qEnvironmentVariable("KOVRA_WALK_REPLAY");
            steps = 0;
        }
        const WalkPass pass = walkWindow(walked, seed == 0 ? seedOf(d.window) : seed, steps);
        // Per window: the steps taken and those the window reported as done
        // (saved, modified, deleted).
        std::printf("%s: %lld steps, %d done, %d changes of another workstation, %d saves or deletes refused over one, "
                    "%d keys taken meanwhile, %d saves refused over one, %d saves elsewhere with no window in front "
                    "refused, %d records picked deleted or moved meanwhile, %d saves refused over one\n",
                    qPrintable(d.window), static_cast<long long>(pass.steps.size()), pass.done, pass.elsewhere,
                    pass.refusedElsewhere, pass.taken, pass.refusedTaken, pass.probed, pass.dropped, pass.refusedDropped);
        // The boxes and grid columns that reach a stored column, and those
        // of them the walk typed and then saved.
        QStringList never;
        if (writingWindow(d) && !pass.boxes.isEmpty()) {
            never = uncovered(pass);
            std::printf("%s: %lld of %lld boxes typed and saved%s%s\n", qPrintable(d.window),
                        static_cast<long long>(pass.boxes.size() - never.size()), static_cast<long long>(pass.boxes.size()),
                        never.isEmpty() ? "" : "; never: ", qPrintable(never.join(QStringLiteral(", "))));
        }
        ++count;
        done += pass.done;
        EXPECT_FALSE(pass.breach) << lastReport.toStdString();
        // At the suite's size or more: a writing window under its floor fails.
        if (steps > 0 && ClerkWalk::stepsFromEnvironment(steps) >= steps)
            if (const QString under = underFloor(d, pass); !under.isEmpty()) {
                if (kUnderFloor.contains(d.window))
                    std::printf("%s: known open, under its floor (%d done steps): %s\n", qPrintable(d.window), pass.done,
                                qPrintable(kUnderFloor.value(d.window)));
                else
                    ADD_FAILURE() << under.toStdString();
            }
        // At the suite's size, a window with a key that must be unique has
        // had it taken meanwhile by another workstation.
        if (steps > 0 && ClerkWalk::stepsFromEnvironment(steps) >= steps && !d.unique.isEmpty() && !pass.breach &&
            !knownToBreach(d.window, Check::Taken)) {
            EXPECT_GT(pass.taken, 0) << d.window.toStdString() << ": its key that must be unique was never stored meanwhile "
                                     << "by another workstation (the step found no key shown, or the company not whole)";
        }
        // At the suite's size, a window that names records it picks has had
        // one deleted or moved meanwhile, and its save over it refused.
        if (steps > 0 && ClerkWalk::stepsFromEnvironment(steps) >= steps && !d.picked.isEmpty() && !pass.breach &&
            !knownToBreach(d.window, Check::Dropped)) {
            EXPECT_GT(pass.refusedDropped, 0) << d.window.toStdString() << ": no save over a record it picked, deleted or "
                                              << "moved meanwhile by another workstation, was refused (" << pass.dropped
                                              << " deleted or moved)";
        }
        // At the suite's size, the program's own save run elsewhere has met
        // each key that must be unique it is described for (over a key the
        // window saved, or one it shows) and each figure the boxes refuse.
        if (steps > 0 && ClerkWalk::stepsFromEnvironment(steps) >= steps && !pass.breach) {
            const auto on = [&](Check c) { return !knownToBreach(d.window, c) && !d.knownOpen.contains(c); };
            int probes = on(Check::Refused) ? int(d.limits.size()) : 0;
            for (const WalkDescription::UniqueKey& u : d.unique)
                probes += (u.saveBy || u.storeBy) && on(Check::Taken) ? 1 : 0;
            EXPECT_EQ(pass.probed, probes) << d.window.toStdString() << ": the program's save run elsewhere met "
                                           << pass.probed << " of its " << probes << " keys saved and figures refused "
                                           << "(a key the window never saved nor showed)";
        }
        // At the suite's size, a box never typed and then saved fails naming
        // it, unless docs/WALK.md says why it cannot be.
        if (steps > 0 && ClerkWalk::stepsFromEnvironment(steps) >= steps) {
            QMap<QString, QString> why = boxesNeverTyped().value(d.window);
            QStringList untyped;
            // A box the table names excuses each of its values and modes;
            // "Box=C" each mode of that value, "Box on a change" that mode.
            QStringList oneMode;
            for (const QString& b : never) {
                const QString value = b.section(u' ', 0, 0), box = value.section(u'=', 0, 0);
                const QString* reason = why.contains(b) ? &why[b] : why.contains(value) ? &why[value] : why.contains(box) ? &why[box] : nullptr;
                if (reason)
                    std::printf("%s: %s never typed and saved: %s\n", qPrintable(d.window), qPrintable(b), qPrintable(*reason));
                else if (b.contains(u' '))
                    oneMode << b;  // saved in the other mode alone
                else
                    untyped << b;
            }
            EXPECT_TRUE(untyped.isEmpty()) << d.window.toStdString() << ": boxes that reach a stored column never typed and "
                                           << "then saved at the suite's size: " << untyped.join(QStringLiteral(", ")).toStdString();
            EXPECT_TRUE(oneMode.isEmpty()) << d.window.toStdString() << ": boxes typed and saved in one mode alone at the "
                                           << "suite's size: " << oneMode.join(QStringLiteral(", ")).toStdString();
        }
        if (HasFatalFailure())
            return;
    }
    std::printf("%s: %d windows walked, %d steps done\n", GetParam(), count, done);
}

// Each writing window's seed steps, walked with every column gathered: a
// column a step changed that its description does not account for (shown,
// worked out by a rule, kept, defaulted) fails naming the window, table and
// column; and so does a table a window writes without the owner of its rows.
class WalkColumns : public WalkFixture {
protected:
    void SetUp() override
    {
        registerOnce();
        WalkFixture::SetUp();
    }
};

TEST_F(WalkColumns, EveryColumnTheSeedStepsWriteIsAccountedFor)
{
    const QStringList only = qEnvironmentVariable("KOVRA_WALK_WINDOW").split(u',', Qt::SkipEmptyParts);
    QStringList faults;
    int windows = 0;
    // Every table a window writes names the owner of its rows, whether or
    // not its seed steps reach it.
    for (const QString& subsystem : walkSubsystems())
        for (const WalkDescription& d : walksOf(subsystem))
            if (d.leftOut.isEmpty() && (only.isEmpty() || only.contains(d.window)))
                for (auto it = d.writes.begin(); it != d.writes.end(); ++it)
                    if (it.value().isEmpty())
                        faults << QStringLiteral("%1: %2: the description names no owner of its rows").arg(d.window, it.key());
    for (const QString& subsystem : walkSubsystems())
        for (const WalkDescription& d : walksOf(subsystem)) {
            if (!d.leftOut.isEmpty() || !d.showsOnly.isEmpty() || d.writes.isEmpty() || d.seedSteps.isEmpty() ||
                (!only.isEmpty() && !only.contains(d.window)))
                continue;
            const WalkPass pass = walkWindow(d, seedOf(d.window), 0, true);
            ++windows;
            if (pass.done == 0)
                std::printf("%s: its seed steps save nothing; its columns are seen by the walk alone\n", qPrintable(d.window));
            // A breach stops the walk before the columns of later steps are seen.
            if (pass.breach)
                faults << QStringLiteral("%1: its seed steps broke check %2: %3")
                              .arg(d.window, checkName(pass.breach->check), pass.breach->text);
            for (const QString& u : pass.unaccounted)
                faults << QStringLiteral("%1: %2").arg(d.window, u);
        }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " columns not accounted for in " << windows << " windows:\n  "
                                  << faults.join(QStringLiteral("\n  ")).toStdString();
}

// The walker's own rules reckon in whole numbers that hold the largest
// figures the windows take, on both back ends: the leave sheet's rule
// multiplied a basic of 90,008,000.00 by 1210.5 days in 64 bits, and
// PostgreSQL stopped the payroll walk there ("bigint out of range"). A line
// a paisa off is still named.
TEST_F(WalkColumns, TheLeaveRuleReckonsTheLargestPayAndDaysExactly)
{
    const FigureRule* rule = nullptr;
    for (const WalkDescription& d : walksOf(QStringLiteral("payroll")))
        if (d.window == u"FrmLeave")
            for (const FigureRule& r : d.rules)
                if (r.columns.contains(QStringLiteral("Leave_Sub.Lvs_Amt")))
                    rule = &r;
    ASSERT_TRUE(rule);
    struct Line {
        const char* basic;
        const char* days;
        const char* amount;
        bool named;
    } lines[] = {
        {"90008000", "1210.5", "4358187360", false},    // 90,008,000.00 x 1210.5 / 25
        {"90008000", "1210.5", "4358187360.01", true},
        {"12000", "2", "960", false},
        {"12000", "2.5", "1200.01", true},
        {"9999.99", "-1.5", "-599.99", false},           // -599.9994 cut toward zero
        {"99999999999.99", "0.25", "999999999.99", false},  // 999,999,999.9999 cut
    };
    int slNo = 0;
    for (const Line& l : lines)
        Cn().exec(QStringLiteral("INSERT INTO Leave_Sub (Lvs_RefNo, Lvs_SlNo, Lvs_Basic, Lvs_Leave, Lvs_Amt) "
                                 "VALUES (9001, ?, ?, ?, ?)"),
                  {++slNo, Decimal::parse(QString::fromLatin1(l.basic))->toDb(), Decimal::parse(QString::fromLatin1(l.days))->toDb(),
                   Decimal::parse(QString::fromLatin1(l.amount))->toDb()});
    QStringList named, expected;
    for (int i = 0; i < int(std::size(lines)); ++i)
        if (lines[i].named)
            expected << QString::number(i + 1);
    QSqlQuery q = Cn().exec(rule->sql);
    while (q.next())
        if (q.value(0).toInt() == 9001)
            named << q.value(1).toString();
    EXPECT_EQ(named, expected);
    Cn().exec(QStringLiteral("DELETE FROM Leave_Sub WHERE Lvs_RefNo = 9001"));
}

INSTANTIATE_TEST_SUITE_P(Walk, WalkEveryWindow,
                         ::testing::Values("accounts", "books", "inventory", "billing", "network", "payroll", "admin",
                                           "office", "core"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
