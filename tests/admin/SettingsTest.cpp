// The company's settings, letterhead, printer setup and colour schemes as
// the administration routines store them.

#include "AccSetup.h"
#include "ClerkStep.h"
#include "ColorSchemes.h"
#include "Letterhead.h"
#include "PrinterSetup.h"
#include "RelayFixture.h"
#include "SettingsFixture.h"

#include <QDir>
#include <QFile>

using namespace kovra;
using test::queryRows;
using test::SettingsTest;

namespace {

// Builds a letterhead with only the name filled and every other field left at its default, so the
// letterhead saves below differ only by name.
Letterhead named(const QString& name)
{
    Letterhead l;
    l.name = name;
    return l;
}

}  // namespace

// ---- Account and general setup ----

TEST(FinancialYearProposal, RunsFromAprilToMarch)
{
    // Each case pairs a day with the 1 April to 31 March year that holds it. 10 May 2026 falls
    // after April, so its year starts in April 2026. 10 Feb 2026 falls before April, so its year
    // starts in April 2025. The 1 April and 31 March cases pin both boundary days inside the year.
    const struct { QDate today, from, to; } cases[] = {
        {QDate(2026, 5, 10), QDate(2026, 4, 1), QDate(2027, 3, 31)},
        {QDate(2026, 2, 10), QDate(2025, 4, 1), QDate(2026, 3, 31)},
        {QDate(2026, 4, 1), QDate(2026, 4, 1), QDate(2027, 3, 31)},
        {QDate(2027, 3, 31), QDate(2026, 4, 1), QDate(2027, 3, 31)},
        {QDate(2027, 12, 31), QDate(2027, 4, 1), QDate(2028, 3, 31)},
    };
    for (const auto& c : cases) {
        const auto [from, to] = proposeFinancialYear(c.today);
        // The day streamed after each expectation names the failing case, since all five cases
        // share these two lines.
        EXPECT_EQ(from, c.from) << c.today.toString().toStdString();
        EXPECT_EQ(to, c.to) << c.today.toString().toStdString();
    }
}

// The stored start is old and no end is stored. Loading then proposes the year around the clock's
// 20 Feb 2026, which is 1 Apr 2025 to 31 Mar 2026. It also drops the audit lock date and sets the
// program-wide FinYearFrom as a side effect.
TEST_F(SettingsTest, WithoutAYearTheYearHoldingTodayIsProposedAndBecomesTheProgramYear)
{
    Cn().exec(QStringLiteral("UPDATE Acc_Setup SET As_FinYear = ?, As_FinYearTo = NULL, As_AudLockDate = ?"),
              {QDate(2009, 4, 1), QDate(2009, 5, 1)});
    // The fixture's clock fixes "today", so the proposed year is predictable.
    home->clock().set(QDateTime(QDate(2026, 2, 20), QTime(9, 0)));
    const AccSetupEntry e = loadAccSetupEntry();
    EXPECT_EQ(e.finYear, QDate(2025, 4, 1));
    EXPECT_EQ(e.finYearTo, QDate(2026, 3, 31));
    EXPECT_FALSE(e.audLockDate.isValid());
    EXPECT_EQ(FinYearFrom, QDate(2025, 4, 1));

    // A year start after 2010 is shown as it is, and an end of 2010 or before stays blank.
    Cn().exec(QStringLiteral("UPDATE Acc_Setup SET As_FinYear = ?, As_FinYearTo = ?, As_AudLockDate = ?"),
              {QDate(2024, 4, 1), QDate(2010, 3, 31), QDate(2024, 9, 30)});
    // The program-wide dates are blanked so the second load cannot lean on what the first load
    // left behind.
    FinYearFrom = FinYearTo = QDate();
    const AccSetupEntry kept = loadAccSetupEntry();
    EXPECT_EQ(kept.finYear, QDate(2024, 4, 1));
    EXPECT_FALSE(kept.finYearTo.isValid());
    EXPECT_EQ(kept.audLockDate, QDate(2024, 9, 30));
}

TEST_F(SettingsTest, BlankFoldersShowTheProgramsBackupAndDataFolders)
{
    // With blank folders stored, the entry is filled from the program's own backup and data
    // folders. Separators are converted before comparing, so the check does not depend on the
    // platform's path form.
    const AccSetupEntry e = loadAccSetupEntry();
    EXPECT_EQ(QDir::fromNativeSeparators(e.localFolder), seams::paths().backupFolder());
    EXPECT_TRUE(e.lanFolder.isEmpty());
    EXPECT_EQ(QDir::fromNativeSeparators(e.dataFolder), seams::paths().dataFolder());
    EXPECT_TRUE(QFileInfo(e.localFolder).isDir());  // so that an untouched setup saves
}

// The year is checked first, and a missing year beats every folder. After that, the first
// non-blank folder in the order LAN, local, data decides alone. An existing LAN folder passes even
// when local and data are missing, and space-only boxes count as blank, so the last case falls
// through to the data folder. When all folders are blank, nothing is refused.
TEST_F(SettingsTest, ValidChecksTheYearThenTheFirstFilledFolder)
{
    const QString existing = home->path();
    const QString missing = home->path() + QStringLiteral("/no-such-folder");
    const struct { QDate year; QString lan, local, data; SetupRefusal expected; } cases[] = {
        {QDate(), existing, existing, existing, SetupRefusal::FinancialYear},
        {QDate(2026, 4, 1), {}, {}, {}, SetupRefusal::None},
        {QDate(2026, 4, 1), {}, missing, existing, SetupRefusal::LocalFolder},
        {QDate(2026, 4, 1), existing, missing, missing, SetupRefusal::None},  // an existing LAN folder decides
        {QDate(2026, 4, 1), missing, existing, existing, SetupRefusal::LanFolder},
        {QDate(2026, 4, 1), QStringLiteral("  "), QStringLiteral(" "), missing, SetupRefusal::DataFolder},
    };
    for (const auto& c : cases) {
        AccSetupEntry e;
        e.finYear = c.year;
        // The end is always one day short of a year after the start, e.g. 1 Apr 2026 gives 31 Mar
        // 2027. For the invalid date the end stays invalid as well.
        e.finYearTo = c.year.addYears(1).addDays(-1);
        e.lanFolder = c.lan;
        e.localFolder = c.local;
        e.dataFolder = c.data;
        EXPECT_EQ(validateAccSetup(e), c.expected) << c.lan.toStdString() << " " << c.local.toStdString();
    }
    EXPECT_EQ(refusalText(SetupRefusal::LocalFolder), u"Invalid Local Folder Name");
}

// The saved row shows how the flags are normalised. "Y" and "L" are kept, " y" becomes N, the
// space-only font size type becomes S, and an empty audit lock date is stored as the year start
// 2026-04-01. The empty auto-update flag reaches the workstation settings as N.
TEST_F(SettingsTest, SaveStoresTheSettingsTheWorkstationValuesAndTheYearInTheCompanyList)
{
    AccSetupEntry e = loadAccSetupEntry();
    e.network = QStringLiteral("Y");
    e.printDate = QStringLiteral(" y");  // only a capital Y is yes
    e.entryDate = QStringLiteral("L");
    e.colorGlobal = QStringLiteral("N");
    e.fontSizeType = QStringLiteral("  ");
    e.autoUpdate = QString();
    e.finYear = QDate(2026, 4, 1);
    e.finYearTo = QDate(2027, 3, 31);
    e.audLockDate = QDate();
    e.localFolder = home->path() + QStringLiteral("/backups/local");  // made by the save
    e.lanFolder = QString();
    e.defaultPrinter = QStringLiteral("LASER");
    e.reportPrinter = QStringLiteral("DOTMATRIX");
    ASSERT_EQ(saveAccSetupEntry(e), QString());

    EXPECT_EQ(queryRows(QStringLiteral("SELECT As_NetWork, As_PrintDate, As_EntryDate, As_ColorGlobal, As_FontSizeType, "
                                       "As_FinYear, As_FinYearTo, As_AudLockDate FROM Acc_Setup")),
              QStringList{QStringLiteral("Y|N|L|N|S|2026-04-01|2027-03-31|2026-04-01")});
    EXPECT_TRUE(QFileInfo(e.localFolder).isDir());
    EXPECT_EQ(setting(RegSettings::AccSetupKey + QStringLiteral("AutoUpdate")), u"N");
    // The year is also copied into the company list, a separate database reached through
    // CnCompany.
    EXPECT_EQ(rows(CnCompany(), QStringLiteral("SELECT Cm_FinYear, Cm_FinYearTo FROM Company_Mst")),
              QStringList{QStringLiteral("2026-04-01|2027-03-31")});

    // The printers come back after a restart; a blank printer box keeps the saved one.
    DefPrinterName.clear();
    RptPrinterName.clear();
    LoadAccSetup();
    EXPECT_EQ(RptPrinterName, u"DOTMATRIX");
    e.reportPrinter = QString();
    ASSERT_EQ(saveAccSetupEntry(e), QString());
    RptPrinterName.clear();
    LoadAccSetup();
    EXPECT_EQ(RptPrinterName, u"DOTMATRIX");
    // The default printer survived both saves and both reloads as well.
    EXPECT_EQ(DefPrinterName, u"LASER");
}

// The company opened as "testco" is listed as "TESTCO": the list's year follows all the same.
TEST_F(SettingsTest, TheYearReachesTheListedCompanyWhateverTheCaseItWasOpenedIn)
{
    // The company's database name is written into the list in the opposite case: an all upper-case
    // name becomes lower case, any other becomes upper case. The year can only reach the list if
    // the save matches the company code without regard to case.
    const QString opened = Cn().database();
    const QString listed = opened == opened.toUpper() ? opened.toLower() : opened.toUpper();
    CnCompany().exec(QStringLiteral("UPDATE Company_Mst SET Cm_Code = ?"), {listed});
    AccSetupEntry e = loadAccSetupEntry();
    e.finYear = QDate(2026, 4, 1);
    e.finYearTo = QDate(2027, 3, 31);
    e.localFolder = home->path() + QStringLiteral("/backups/local");
    ASSERT_EQ(saveAccSetupEntry(e), QString());
    EXPECT_EQ(rows(CnCompany(), QStringLiteral("SELECT Cm_FinYear, Cm_FinYearTo FROM Company_Mst")),
              QStringList{QStringLiteral("2026-04-01|2027-03-31")});
}

// A plain file stands where the local folder's parent should be, so the sub-folder beneath it
// cannot be created. The save then returns a message, and neither the settings nor the company
// list takes the 2030 year.
TEST_F(SettingsTest, ALocalFolderThatCannotBeMadeSavesNothing)
{
    QFile blocker(home->path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AccSetupEntry e = loadAccSetupEntry();
    e.finYear = QDate(2030, 4, 1);
    e.finYearTo = QDate(2031, 3, 31);
    e.localFolder = blocker.fileName() + QStringLiteral("/sub");
    // An existing LAN folder lets validation pass, so the failure must come from creating the
    // local folder rather than from the validity check.
    e.lanFolder = home->path();
    const QString failure = saveAccSetupEntry(e);
    EXPECT_TRUE(failure.contains(u"cannot be created")) << failure.toStdString();
    EXPECT_NE(queryRows(QStringLiteral("SELECT As_FinYear FROM Acc_Setup")), QStringList{QStringLiteral("2030-04-01")});
    // The list still holds its single row with an empty year, untouched by the failed save.
    EXPECT_EQ(rows(CnCompany(), QStringLiteral("SELECT Cm_FinYear FROM Company_Mst")), QStringList{QString()});
}

// The settings and the year in the company list are written together or
// not at all: a list that cannot take the year leaves the settings as they
// were, since the save says it could not be made.
TEST_F(SettingsTest, ACompanyListThatCannotBeWrittenSavesNoSettings)
{
    // The stored row is captured first, so that after the failed save the network flag and the
    // year are compared together.
    const QStringList stored = queryRows(QStringLiteral("SELECT As_NetWork, As_FinYear, As_FinYearTo FROM Acc_Setup"));
    AccSetupEntry e = loadAccSetupEntry();
    // Flipping the network flag guarantees the entry differs from the stored row, whatever the
    // fixture holds.
    e.network = e.network == u"Y" ? QStringLiteral("N") : QStringLiteral("Y");
    e.finYear = QDate(2026, 4, 1);
    e.finYearTo = QDate(2027, 3, 31);
    e.localFolder = home->path() + QStringLiteral("/backups/local");
    // Dropping the list's table makes the company-list write fail inside the save, and that
    // failure must leave the settings unwritten too.
    CnCompany().exec(QStringLiteral("DROP TABLE Company_Mst"));
    const QString failure = saveAccSetupEntry(e);
    EXPECT_TRUE(failure.startsWith(u"The settings could not be saved")) << failure.toStdString();
    EXPECT_EQ(queryRows(QStringLiteral("SELECT As_NetWork, As_FinYear, As_FinYearTo FROM Acc_Setup")), stored);
}

namespace {

using SettingsRelayTest = test::ThroughRelay<SettingsTest>;

}  // namespace

// The year is kept in the company's own settings and in the company list,
// two databases. A line gone silent at each of the save's writes ends within
// the wait, and both places agree afterwards: at once, or once the list has
// taken the company's own year (at the next start or opening of the setup
// window), the clerk told so. "could not be saved" is said only when
// nothing was stored. The settings' commit cut with the server out of reach
// leaves the answer unknown, so it comes last.
TEST_F(SettingsRelayTest, TheYearSilentAtEachOfItsWritesLeavesBothPlacesAgreeing)
{
    // In each case the relay silences the line at the next statement holding words, after letting
    // through the given number of such statements. The settings' COMMIT cases pass none, while the
    // list's COMMIT passes one, so there the settings' commit goes through and the following
    // COMMIT is cut.
    const struct {
        const char* what;
        QByteArray words;
        int passing;   // statements holding the words let through first
        bool refused;  // the server out of reach once the line is cut
        bool stored;   // the company's settings hold the new year
    } cases[] = {
        {"the list's UPDATE", "UPDATE COMPANY_MST", 0, false, false},
        {"the settings' DELETE", "DELETE FROM ACC_SETUP", 0, false, false},
        {"the settings' INSERT", "INSERT INTO ACC_SETUP", 0, false, false},
        {"the settings' COMMIT, answered from its token", "COMMIT", 0, false, true},
        {"the list's COMMIT", "COMMIT", 1, false, true},
        {"the settings' COMMIT, the server out of reach", "COMMIT", 0, true, true},
    };
    // Both connections are reopened after answerWait is lowered to 2, so each stalled statement is
    // abandoned within that wait.
    Cn().close();
    CnCompany().close();
    settings.answerWait = 2;
    Cn().open(settings, QStringLiteral("TESTCO"));
    CnCompany().open(settings, QStringLiteral("Company"));
    // ownYear and listedYear read the two copies of the year, one from each database, as row lists
    // that compare directly.
    const auto ownYear = [] {
        return rows(Cn(), QStringLiteral("SELECT As_FinYear, As_FinYearTo FROM Acc_Setup WHERE As_Index = 1"));
    };
    const auto listedYear = [] { return rows(CnCompany(), QStringLiteral("SELECT Cm_FinYear, Cm_FinYearTo FROM Company_Mst")); };
    // Each case saves the next year up, starting at 2031, so a newly stored year can never be
    // mistaken for the one before it.
    int year = 2030;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_EQ(listedYear(), ownYear()) << "the two agree before the save";
        const QStringList before = ownYear();
        AccSetupEntry e = loadAccSetupEntry();
        e.finYear = QDate(++year, 4, 1);
        e.finYearTo = QDate(year + 1, 3, 31);
        e.localFolder = home->path() + QStringLiteral("/backups/local");
        const QStringList meant{QStringLiteral("%1-04-01|%2-03-31").arg(year).arg(year + 1)};
        // The relay's counts are taken before each case, so every case checks for exactly one new
        // silent line and one ended silence, whatever earlier cases did.
        const int silentBefore = relay->silentLines();
        const int endedBefore = int(relay->silencesEnded().size());
        relay->silentAtNext(k.words, k.passing);
        // While connections are refused, the save cannot get back to the server after the cut. For
        // that case its message must say the outcome is not known yet.
        relay->refuseConnections(k.refused);
        const QString told = saveAccSetupEntry(e);
        // Connections are allowed again so the checks below can query both databases.
        relay->refuseConnections(false);
        newClerkStep();  // the window shows what it was told; the clerk's next look reconnects
        EXPECT_EQ(relay->silentLines(), silentBefore + 1) << "the line went silent at the statement";
        EXPECT_TRUE(relay->silencesEndedReach(endedBefore + 1)) << "the program's own wait ended the silent line";
        // The settings hold the new year exactly in the cases marked stored, both COMMIT cuts
        // among them. In every other case they keep the year from before the save.
        EXPECT_EQ(ownYear(), k.stored ? meant : before);
        if (k.stored)
            EXPECT_FALSE(told.contains(u"could not be saved")) << told.toStdString();
        else
            EXPECT_TRUE(told.startsWith(u"The settings could not be saved")) << told.toStdString();
        if (k.refused)
            EXPECT_TRUE(told.contains(u"is not known yet")) << told.toStdString();
        // Whether the copies differed is recorded before AgreeListedYear runs. That call must
        // return a message exactly when it had to copy the company's own year into the list, and
        // an empty string when they already agreed.
        const bool apart = listedYear() != ownYear();
        const QString agreed = AgreeListedYear();
        EXPECT_EQ(listedYear(), ownYear()) << "the list takes the company's own year";
        EXPECT_EQ(agreed.isEmpty(), !apart) << agreed.toStdString();
    }
}

// ---- Letterhead ----

TEST_F(SettingsTest, LetterheadRoundTripsApostrophesAndReloadsTheCompanyName)
{
    // The name carries surrounding spaces, and both name and address carry apostrophes. Only the
    // name comes back trimmed. The save also refreshes CmpName and leaves a single Address_Mst
    // row, with branch 1.
    const Letterhead l{QStringLiteral(" O'BRIEN & SONS "), QStringLiteral("1 KING'S ROAD"), QStringLiteral("A2"),
                       QStringLiteral("A3"), QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("M"),
                       QStringLiteral("CST"), QStringLiteral("TIN")};
    saveLetterhead(l);
    Letterhead expected = l;
    expected.name = QStringLiteral("O'BRIEN & SONS");
    EXPECT_EQ(loadLetterhead(), expected);
    EXPECT_EQ(CmpName, u"O'BRIEN & SONS");
    EXPECT_EQ(queryRows(QStringLiteral("SELECT COUNT(*), MIN(Add_Branch) FROM Address_Mst")),
              QStringList{QStringLiteral("1|1")});
}

TEST_F(SettingsTest, AnEmptyLetterheadTableGetsItsFirstRow)
{
    // With the table emptied, a load gives a default letterhead, and a save must insert a row
    // rather than only update one.
    Cn().exec(QStringLiteral("DELETE FROM Address_Mst"));
    EXPECT_EQ(loadLetterhead(), Letterhead{});
    saveLetterhead(named(QStringLiteral("NEW NAME")));
    EXPECT_EQ(loadLetterhead().name, u"NEW NAME");
}

TEST_F(SettingsTest, AFailingInsertKeepsTheOldLetterhead)
{
    // The first save gives a known row to fall back on.
    saveLetterhead(named(QStringLiteral("OLD NAME")));
    // Without the TIN column the insert fails after the delete has run.
    Cn().exec(QStringLiteral("ALTER TABLE Address_Mst DROP COLUMN Add_TINNo"));
    // The failed save throws DbError and takes its delete back with it: the table and CmpName both
    // still hold OLD NAME.
    EXPECT_THROW(saveLetterhead(named(QStringLiteral("NEW NAME"))), DbError);
    EXPECT_EQ(queryRows(QStringLiteral("SELECT Add_Name FROM Address_Mst")), QStringList{QStringLiteral("OLD NAME")});
    EXPECT_EQ(CmpName, u"OLD NAME");
}

// ---- Printer setup ----

namespace {

// Fills every field with a set value, so a round trip that drops or swaps a column shows up in
// same().
PrinterSetup everyColumnSet()
{
    PrinterSetup p;
    p.salesPrePrint = true;
    p.roomPrePrint = true;
    p.purchasePrePrint = true;
    p.graceTime = QStringLiteral("3");
    p.luxuryTax1 = Decimal::fromRaw(125000);
    p.luxuryTax2 = Decimal::fromRaw(180000);
    p.stValue = Decimal::fromRaw(50000);
    p.linesPerPage = 66;
    p.toKotPrinter = true;
    p.kotPrinter = QStringLiteral("KITCHEN");
    p.defaultPrinter = QStringLiteral("COUNTER");
    p.linesBeforeOt = 7;
    p.linesAfterOt = 4;
    p.linesBeforeBill = 1;
    p.linesAfterBill = 12;
    p.reverseLineFeed = true;
    return p;
}

// Compares each field that everyColumnSet fills, so a mismatch in any one of them fails the round
// trip.
bool same(const PrinterSetup& a, const PrinterSetup& b)
{
    return a.salesPrePrint == b.salesPrePrint && a.roomPrePrint == b.roomPrePrint &&
           a.purchasePrePrint == b.purchasePrePrint && a.graceTime == b.graceTime && a.luxuryTax1 == b.luxuryTax1 &&
           a.luxuryTax2 == b.luxuryTax2 && a.stValue == b.stValue && a.linesPerPage == b.linesPerPage &&
           a.toKotPrinter == b.toKotPrinter && a.kotPrinter == b.kotPrinter && a.defaultPrinter == b.defaultPrinter &&
           a.linesBeforeOt == b.linesBeforeOt && a.linesAfterOt == b.linesAfterOt &&
           a.linesBeforeBill == b.linesBeforeBill && a.linesAfterBill == b.linesAfterBill &&
           a.reverseLineFeed == b.reverseLineFeed;
}

// Builds a workstation setting key by appending the given path to RegSettings::VelmoraKey.
QString velmora(const char* key) { return RegSettings::VelmoraKey + QLatin1String(key); }

}  // namespace

TEST_F(SettingsTest, PrinterSetupRoundTripsEveryColumnAndReloadsTheProgramValues)
{
    const PrinterSetup p = everyColumnSet();
    // The workstation values set a form height of 20 and a width of 10 with no counter name. The
    // query shows the table keeps a single row, with the options stored as text values.
    savePrinterSetup(p, WorkstationPrinting{Decimal(20), Decimal(10), {}});
    EXPECT_TRUE(same(loadPrinterSetup(), p));
    EXPECT_EQ(queryRows(QStringLiteral("SELECT COUNT(*), MIN(Rm_Bill), MIN(Rm_SlsPrint), MIN(Rm_BillPrePrint), "
                                       "MIN(Rm_EBed), MIN(Rm_LxTax3), MIN(Rm_Rlf) FROM Rm_PrinterSetup")),
              QStringList{QStringLiteral("1|ROOMBILL|PREPRINT|Y|Y|0|Y")});
    EXPECT_EQ(PrnLinesPerPage, 66);
    EXPECT_EQ(KotPrinter, u"KITCHEN");
    EXPECT_TRUE(KotPrinterOn);
    EXPECT_EQ(FormHeightPct, 20);  // stored even though the screen warns
    EXPECT_EQ(FormWidthPct, 10);
    EXPECT_EQ(setting(velmora("Printer Setup/ToKotPrinter")), u"1");
    EXPECT_EQ(setting(velmora("Printer Setup/DefaultPrinterName")), u"COUNTER");

    // The other choice of each option, and no sales option at all.
    PrinterSetup q = p;
    q.salesPrePrint = false;
    q.purchasePrePrint = false;
    q.reverseLineFeed = false;
    // Saving with empty workstation values removes the stored form height setting.
    savePrinterSetup(q, {});
    PrinterSetup loaded = loadPrinterSetup();
    // roomPrePrint was left true in q, yet it comes back false after salesPrePrint was set false.
    // Further down it has no value once salesPrePrint is reset, so on reload it follows the stored
    // sales option.
    EXPECT_EQ(loaded.salesPrePrint, std::optional<bool>(false));
    EXPECT_EQ(loaded.roomPrePrint, std::optional<bool>(false));
    EXPECT_FALSE(loaded.purchasePrePrint);
    EXPECT_FALSE(loaded.reverseLineFeed);
    EXPECT_FALSE(hasSetting(velmora("FormSize/Height")));
    q.salesPrePrint.reset();
    savePrinterSetup(q, {});
    // With no sales option, Rm_Bill and Rm_SlsPrint are stored empty and Rm_BillPrePrint as N.
    EXPECT_EQ(queryRows(QStringLiteral("SELECT Rm_Bill, Rm_SlsPrint, Rm_BillPrePrint FROM Rm_PrinterSetup")),
              QStringList{QStringLiteral("||N")});
    EXPECT_FALSE(loadPrinterSetup().roomPrePrint.has_value());
}

TEST_F(SettingsTest, TheSecondPrinterSwitchNeedsAPrinterName)
{
    PrinterSetup p = everyColumnSet();
    // A space-only printer name turns the workstation switch off, while the table still stores Y
    // for the option.
    p.kotPrinter = QStringLiteral("   ");
    savePrinterSetup(p, {});
    EXPECT_EQ(setting(velmora("Printer Setup/ToKotPrinter")), u"0");
    EXPECT_EQ(queryRows(QStringLiteral("SELECT Rm_ToKotPrinter FROM Rm_PrinterSetup")), QStringList{QStringLiteral("Y")});
}

TEST_F(SettingsTest, TheCounterIsWrittenOnlyForAKnownSiteAndRemovedForABlankOne)
{
    Cn().exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'ROOFTOP')"));
    RegSettings::setValue(velmora("Counter/CounterName"), QStringLiteral("GARDEN"));
    RegSettings::setValue(velmora("Counter/TblRestFrom"), QStringLiteral("5"));
    RegSettings::setValue(velmora("Counter/TblRestTo"), QStringLiteral("9"));

    // A site name that is not in Site_Mst leaves the stored counter name as it was.
    savePrinterSetup(PrinterSetup{}, WorkstationPrinting{{}, {}, QStringLiteral("NOWHERE")});
    EXPECT_EQ(setting(velmora("Counter/CounterName")), u"GARDEN");

    // A site listed in Site_Mst replaces the counter name, both in the settings and in
    // RestCounterName.
    savePrinterSetup(PrinterSetup{}, WorkstationPrinting{{}, {}, QStringLiteral("ROOFTOP")});
    EXPECT_EQ(setting(velmora("Counter/CounterName")), u"ROOFTOP");
    EXPECT_EQ(setting(velmora("Counter/TblRestTo")), u"9");  // the range is kept
    EXPECT_EQ(RestCounterName, u"ROOFTOP");

    // A space-only site removes the counter name and both range keys.
    savePrinterSetup(PrinterSetup{}, WorkstationPrinting{{}, {}, QStringLiteral("  ")});
    for (const char* key : {"Counter/CounterName", "Counter/TblRestFrom", "Counter/TblRestTo"})
        EXPECT_FALSE(hasSetting(velmora(key))) << key;
}

TEST_F(SettingsTest, ResettingSeparateBotsFailsWhileItsTablesAreMissing)
{
    // With its tables missing, resetSeparateBots reports failure.
    EXPECT_FALSE(resetSeparateBots());
    Cn().execScript(QStringLiteral("CREATE TABLE Itm_Rate (Itr_Counter VARCHAR(5), Itr_Msr VARCHAR(5));\n"
                                   "CREATE TABLE Its_Name (Itn_Tick VARCHAR(5), Itn_Msr VARCHAR(5));\n"
                                   "INSERT INTO Itm_Rate VALUES ('7', '3');\n"
                                   "INSERT INTO Itm_Rate VALUES ('7', '10');\n"
                                   "INSERT INTO Its_Name VALUES ('0', '9');\n"));
    EXPECT_TRUE(resetSeparateBots());
    // After the reset, the Itm_Rate row whose Itr_Msr is '3' has counter 1, while the row with
    // '10' keeps 7. Its_Name's tick becomes 1. Itr_Msr is text, so '10' sorts ahead of '3'.
    EXPECT_EQ(queryRows(QStringLiteral("SELECT Itr_Counter FROM Itm_Rate ORDER BY Itr_Msr")),
              (QStringList{QStringLiteral("7"), QStringLiteral("1")}));  // "10" sorts first
    EXPECT_EQ(queryRows(QStringLiteral("SELECT Itn_Tick FROM Its_Name")), QStringList{QStringLiteral("1")});
}

TEST(PrinterSetupRules, ProposalsAndTheSizeWarning)
{
    // The proposal depends on the box and on reverse line feed. After an order it is 4 with
    // reverse line feed and 6 without, and after a bill 12 with it and 9 without. Before an order
    // it is 7 without, and before a bill 0 with it.
    const struct { BlankLinesBox box; bool rlf; int lines; } cases[] = {
        {BlankLinesBox::BeforeOrder, false, 7}, {BlankLinesBox::AfterOrder, true, 4},
        {BlankLinesBox::AfterOrder, false, 6},  {BlankLinesBox::AfterBill, true, 12},
        {BlankLinesBox::AfterBill, false, 9},   {BlankLinesBox::BeforeBill, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(proposeBlankLines(c.box, c.rlf), c.lines);
    // A height and width of 15 each pass. A height of 20 alone, or the width given here alone,
    // triggers the warning.
    EXPECT_FALSE(formSizeTooLarge({Decimal(15), Decimal(15), {}}));
    EXPECT_TRUE(formSizeTooLarge({Decimal(20), Decimal(), {}}));
    EXPECT_TRUE(formSizeTooLarge({Decimal(), Decimal::fromRaw(150001), {}}));
}

// ---- Colour schemes ----

TEST(ColorPalettes, TwelveAndThirteenAreOneSchemeAndElevenDiffersInTheBackground)
{
    // Palettes 12 and 13 are equal, and palette 11 matches them once its BgBack entry is replaced
    // by theirs.
    EXPECT_EQ(paletteColors(12), paletteColors(13));
    SchemeColors eleven = paletteColors(11);
    EXPECT_EQ(eleven[SchemeColor::BgBack], u"6520470");
    eleven[SchemeColor::BgBack] = paletteColors(12)[SchemeColor::BgBack];
    EXPECT_EQ(eleven, paletteColors(12));
    EXPECT_EQ(paletteColors(4)[SchemeColor::BgSelection], u"8438015");
    EXPECT_EQ(paletteColors(15)[SchemeColor::BgBack], u"-2147483633");
    EXPECT_EQ(paletteColors(0)[SchemeColor::UsrBackFixed], u"14053168");  // the base palette
}

TEST_F(SettingsTest, WritingASchemeReplacesItsRowsAndTheLiveAreas)
{
    // Writing a scheme stores one row each for the BackGround, Help and User areas. It also
    // refreshes the live ClrBackGround, ClrHelp and ClrUser records, which winColor turns into
    // QColor values.
    writeScheme(QStringLiteral("Temp"), paletteColors(4));
    EXPECT_EQ(queryRows(QStringLiteral("SELECT Cm_Area, Cm_Fc, Cm_Fcf, Cm_Bc, Cm_Bcf, Cm_Rpt, Cm_SaveClr FROM Color_Mst "
                                       "WHERE Cm_Scheme = 'Temp' ORDER BY Cm_Area")),
              (QStringList{QStringLiteral("BackGround|16777215|16777215|0|8438015|16777215|8421504"),
                           QStringLiteral("Help|-2147483630|16777215|14737632|0||"),
                           QStringLiteral("User|0|16777215|16777215|0||")}));
    EXPECT_EQ(winColor(ClrBackGround.Cm_Bc), QColor(0, 0, 0));
    EXPECT_EQ(winColor(ClrBackGround.Cm_Bcf), QColor(0xFF, 0xC0, 0x80));
    EXPECT_EQ(winColor(ClrBackGround.Cm_SaveClr), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(winColor(ClrHelp.Cm_Bc), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(ClrUser.Cm_Area.toString(), u"User");
    EXPECT_EQ(winColor(ClrUser.Cm_Fcf), QColor(Qt::white));
}

TEST_F(SettingsTest, NamedSchemesAreTrimmedAndMayHoldApostrophes)
{
    // The name is trimmed before storing, so the second write under the same trimmed name replaces
    // the three rows instead of adding three more.
    writeScheme(QStringLiteral("  O'HARA  "), paletteColors(7));
    writeScheme(QStringLiteral("O'HARA"), paletteColors(9));  // replaces, never adds
    EXPECT_EQ(queryRows(QStringLiteral("SELECT COUNT(*) FROM Color_Mst WHERE Cm_Scheme = 'O''HARA'")),
              QStringList{QStringLiteral("3")});
    SchemeColors read = paletteColors(1);
    // Lookup trims the name too, and a found scheme overwrites the passed colours completely.
    EXPECT_TRUE(readScheme(QStringLiteral(" O'HARA "), read));
    EXPECT_EQ(read, paletteColors(9));

    SchemeColors untouched = paletteColors(2);
    // An unknown scheme makes readScheme return false and leaves the passed colours as they were.
    EXPECT_FALSE(readScheme(QStringLiteral("NOBODY"), untouched));
    EXPECT_EQ(untouched, paletteColors(2));
}

TEST_F(SettingsTest, AReadAndRewrittenSchemeKeepsItsSelectionColour)
{
    // The changed selection colour is kept in the BackGround row's Cm_Bcf. It must survive a read
    // into an empty set and a rewrite of that set.
    SchemeColors c = paletteColors(5);
    c[SchemeColor::BgSelection] = QStringLiteral("255");
    writeScheme(QStringLiteral("Temp"), c);
    SchemeColors boxes;
    ASSERT_TRUE(readScheme(QStringLiteral("Temp"), boxes));
    writeScheme(QStringLiteral("Temp"), boxes);
    EXPECT_EQ(queryRows(QStringLiteral("SELECT Cm_Bcf FROM Color_Mst WHERE Cm_Scheme = 'Temp' AND Cm_Area = 'BackGround'")),
              QStringList{QStringLiteral("255")});
}

TEST_F(SettingsTest, AWorkstationsOwnSchemeIsLoadedAtLoginWhenColoursAreLocal)
{
    writeScheme(QStringLiteral("Temp"), paletteColors(14));
    writeScheme(QStringLiteral("WS1"), paletteColors(3));
    // The live background is cleared first, so the value checked afterwards can only have come
    // from LoadColorScheme.
    ClrBackGround = ClrSetup();
    HostName = QStringLiteral("WS1");
    // When colours are not global, the scheme named after HostName is loaded. When they are
    // global, the Temp scheme is loaded.
    SetColorGlobal = QStringLiteral("N");
    LoadColorScheme();
    EXPECT_EQ(ClrBackGround.Cm_Bc.toString(), paletteColors(3)[SchemeColor::BgBack]);
    SetColorGlobal = QStringLiteral("Y");
    LoadColorScheme();
    EXPECT_EQ(ClrBackGround.Cm_Bc.toString(), paletteColors(14)[SchemeColor::BgBack]);
}

TEST_F(SettingsTest, AFailedSchemeWriteLeavesTheLiveAreas)
{
    writeScheme(QStringLiteral("Temp"), paletteColors(14));
    // Dropping a column makes the next write throw. Afterwards neither the Temp scheme's three
    // rows nor the live background change.
    Cn().exec(QStringLiteral("ALTER TABLE Color_Mst DROP COLUMN Cm_SaveClr"));
    EXPECT_THROW(writeScheme(QStringLiteral("Temp"), paletteColors(4)), DbError);
    EXPECT_EQ(ClrBackGround.Cm_Bc.toString(), paletteColors(14)[SchemeColor::BgBack]);
    EXPECT_EQ(queryRows(QStringLiteral("SELECT COUNT(*) FROM Color_Mst WHERE Cm_Scheme = 'Temp'")),
              QStringList{QStringLiteral("3")});
}
