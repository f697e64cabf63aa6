/*
 * Checks the login state whose names (CmpName, FinYearFrom and the rest) are members of the one
 * object that loginState() returns. It also checks the routines that fill that state: LoadAccSetup
 * and SaveAccSetup against the Acc_Setup row and RegSettings, InitGlobals with the printer setup
 * and workstation keys, LoadCompanyAddress, and CheckEntryDate. Fixture tests reach the company
 * database through Cn(), inherited from test::CompanyDbTest. The expected workstation name WS1 and
 * today's date of 15/06/2026 come from the test environment.
 */
#include "CompanyLeftBroken.h"
#include "DataAccess.h"
#include "LoginState.h"
#include "RegSettings.h"
#include "TestSupport.h"

using namespace kovra;

namespace {

// Fixture for tests that read or write the company database; addPosting adds dated postings for
// the entry-date default.
class LoginStateTest : public test::CompanyDbTest {
protected:
    // The postings table may not be in the schema yet; the latest date is all that is read.
    void addPosting(int refNo, const QDate& date)
    {
        test::companyLeftBroken("only a posting's date is written: the latest date is all that is read");
        // IF NOT EXISTS lets several postings in one test share the table.
        Cn().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Trn_Mst (Trn_RefNo INTEGER NOT NULL PRIMARY KEY, Trn_Date DATE)"));
        Cn().exec(QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date) VALUES (?, ?)"), {refNo, date});
    }
};

}  // namespace

// A screen writing CmpName writes the one login state, and one reset brings
// back what the program starts with, the fixed codes included.
TEST(LoginStateObject, NamesAreItsMembersAndResetStartsAfresh)
{
    CmpName = QStringLiteral("ACME TRADERS");
    TrnFs = QStringLiteral("G");
    CashAcCode = QStringLiteral("99999999");
    CurUserLevel = 100;
    FinYearFrom = QDate(2026, 4, 1);
    KotPrinterOn = true;
    EXPECT_EQ(loginState().CmpName, QStringLiteral("ACME TRADERS"));
    EXPECT_EQ(loginState().CurUserLevel, 100);

    // reset brings back the start values, including the fixed ones such as TrnFs "F", CashAcCode
    // "13700001" and PayMonthDays 25.
    loginState().reset();
    EXPECT_TRUE(CmpName.isEmpty());
    EXPECT_EQ(TrnFs, QStringLiteral("F"));
    EXPECT_EQ(CashAcCode, QStringLiteral("13700001"));
    EXPECT_EQ(CurUserLevel, 0);
    EXPECT_FALSE(FinYearFrom.isValid());
    EXPECT_FALSE(KotPrinterOn);
    EXPECT_EQ(PayMonthDays, 25);
    EXPECT_EQ(PrnFormFeed, QString(QChar(12)));
}

TEST_F(LoginStateTest, AccSetupSavesAndLoadsBack)
{
    // Each entry pairs a member's address with the value to save, so one loop sets, clears and
    // compares them all.
    const struct { QString* var; const char* value; } texts[] = {
        {&SetNetwork, "Y"},     {&SetPrintDate, "N"},      {&SetPrintConfirm, "Y"},   {&SetPrintLedger, "N"},
        {&SetLdgFullPage, "Y"}, {&SetCshCrdChk, "Y"},      {&SetEntryDate, "C"},      {&FontSizeClass, "L"},
        {&SetFontSizeGlobal, "Y"}, {&SetColorGlobal, "N"}, {&DefPrinterName, "EPSON"}, {&RptPrinterName, "DOTMATRIX"},
        {&LocalBackupFolder, "/backups"},
    };
    const struct { QDate* var; QDate value; } dates[] = {
        {&AudLockDate, QDate(2026, 9, 30)}, {&FinYearFrom, QDate(2026, 4, 1)}, {&FinYearTo, QDate(2027, 3, 31)},
    };
    for (const auto& t : texts)
        *t.var = QString::fromLatin1(t.value);
    for (const auto& d : dates)
        *d.var = d.value;
    // A blank LanBackupFolder is not written, so the "/lan" set just below is what LoadAccSetup
    // reads back.
    LanBackupFolder = QString();  // blank: the setting is left as it was
    RegSettings::setValue(RegSettings::AccSetupKey + QStringLiteral("LanFolderBkp"), QStringLiteral("/lan"));
    SaveAccSetup();

    // Another login reads the same row and settings.
    for (const auto& t : texts)
        t.var->clear();
    for (const auto& d : dates)
        *d.var = QDate();
    LoadAccSetup();
    for (const auto& t : texts)
        EXPECT_EQ(*t.var, QString::fromLatin1(t.value));  // the report printer too: one name for saving and reading
    for (const auto& d : dates)
        EXPECT_EQ(*d.var, d.value);
    EXPECT_EQ(LanBackupFolder, QStringLiteral("/lan"));
    // The save replaces the row rather than adding one.
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Acc_Setup")).toInt(), 1);
}

TEST_F(LoginStateTest, AFailedSaveKeepsTheOldSettingsRow)
{
    // The fixture's row holds 'C', so this also proves the load reads the table.
    LoadAccSetup();
    ASSERT_EQ(SetEntryDate, QStringLiteral("C"));
    // A settings table that refuses the new row after the old one is deleted.
    Cn().execScript(QStringLiteral(
        "DROP TABLE Acc_Setup;\n"
        "CREATE TABLE Acc_Setup (As_Index INTEGER NOT NULL PRIMARY KEY, As_NetWork VARCHAR(1), As_PrintDate VARCHAR(1), "
        "As_PrintConfirm VARCHAR(1), As_PrintLedger VARCHAR(1), As_LdgFullPage VARCHAR(1), As_CshCrdChk VARCHAR(1), "
        "As_EntryDate VARCHAR(1) CHECK (As_EntryDate IN ('C', 'L')), As_AudLockDate DATE, As_FinYear DATE, "
        "As_FinYearTo DATE, As_FontSizeType VARCHAR(1), As_FontSizeGlobal VARCHAR(1), As_ColorGlobal VARCHAR(1));\n"
        "INSERT INTO Acc_Setup (As_Index, As_EntryDate, As_FinYear) VALUES (1, 'L', '2026-04-01');\n"));
    SetEntryDate = QStringLiteral("X");
    // 'X' fails the CHECK on As_EntryDate when the row is written again. The old row with 'L' is
    // still there afterwards and no transaction is left open, so the delete did not stay.
    EXPECT_THROW(SaveAccSetup(), DbError);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT As_EntryDate FROM Acc_Setup")).toString(), QStringLiteral("L"));
    EXPECT_FALSE(Cn().inTransaction());
}

TEST_F(LoginStateTest, DefaultEntryDateFollowsTheSetting)
{
    // Today is 15/06/2026 in the tests.
    Cn().exec(QStringLiteral("UPDATE Acc_Setup SET As_EntryDate = 'L'"));
    // InitGlobals first, as at login; with As_EntryDate 'L' and no postings, the default is today.
    InitGlobals();  // as at login
    LoadAccSetup();
    EXPECT_EQ(DefEntryDate, QDate(2026, 6, 15)) << "no postings yet";

    addPosting(1, QDate(2026, 5, 2));
    addPosting(2, QDate(2026, 5, 20));
    addPosting(3, QDate(2026, 4, 9));
    LoadAccSetup();
    // The latest posting date, 20/05/2026, is taken, not the date inserted last.
    EXPECT_EQ(DefEntryDate, QDate(2026, 5, 20));

    // Only a capital L follows the postings.
    Cn().exec(QStringLiteral("UPDATE Acc_Setup SET As_EntryDate = 'l'"));
    LoadAccSetup();
    EXPECT_EQ(DefEntryDate, QDate(2026, 6, 15));
}

TEST_F(LoginStateTest, LoadWithoutSettingsRowKeepsValuesButReadsTheWorkstation)
{
    Cn().exec(QStringLiteral("DELETE FROM Acc_Setup"));
    SetEntryDate = QStringLiteral("L");
    FinYearFrom = QDate(2025, 4, 1);
    SetFontSizeGlobal = QStringLiteral("N");
    FontSizeClass = QStringLiteral("M");
    // With SetFontSizeGlobal "N" the font size comes from the workstation's FontSizeType. The
    // report printer comes from the older "ReportPrinter" key.
    RegSettings::setValue(RegSettings::AccSetupKey + QStringLiteral("FontSizeType"), QStringLiteral("S"));
    RegSettings::setValue(RegSettings::AccSetupKey + QStringLiteral("ReportPrinter"), QStringLiteral("OLDNAME"));
    DefEntryDate = QDate(2020, 1, 1);
    LoadAccSetup();
    EXPECT_EQ(SetEntryDate, QStringLiteral("L"));
    EXPECT_EQ(FinYearFrom, QDate(2025, 4, 1));
    EXPECT_EQ(FontSizeClass, QStringLiteral("S")) << "the workstation's own size while the size is not global";
    EXPECT_EQ(RptPrinterName, QStringLiteral("OLDNAME")) << "the name older installations wrote";
}

TEST_F(LoginStateTest, InitGlobalsReadsPrinterSetupAndWorkstationSettings)
{
    // The printer setup row gives 66 lines a page and the name 'KITCHEN ', which is read trimmed.
    Cn().exec(QStringLiteral("INSERT INTO Rm_PrinterSetup (Rm_LinePerPage, Rm_KotPrinterName) VALUES (66, 'KITCHEN ')"));
    const QString kot = RegSettings::VelmoraKey + QStringLiteral("Printer Setup/");
    struct Case {
        const char* toKot;  // nullptr: not set
        const char* kotName;
        const char* printer;
        bool on;
    } cases[] = {
        {nullptr, nullptr, "KITCHEN", true},  // nothing set: the printer setup's name
        {"1", " BAR ", "BAR", true},
        {"1", "   ", "", false},
        {"0", "BAR", "KITCHEN", false},        // switched off: the setup's name, left off
    };
    for (const auto& c : cases) {
        RegSettings::remove(kot + QStringLiteral("ToKotPrinter"));
        RegSettings::remove(kot + QStringLiteral("KotPrinterName"));
        if (c.toKot)
            RegSettings::setValue(kot + QStringLiteral("ToKotPrinter"), QString::fromLatin1(c.toKot));
        if (c.kotName)
            RegSettings::setValue(kot + QStringLiteral("KotPrinterName"), QString::fromLatin1(c.kotName));
        // KotPrinterOn is cleared before each run, so the value checked is the one InitGlobals
        // set.
        KotPrinterOn = false;
        InitGlobals();
        // A set name is trimmed and switches the printer on. A blank name turns it off with an
        // empty name, and "0" keeps the setup's name but leaves it off.
        EXPECT_EQ(KotPrinter, QString::fromLatin1(c.printer)) << c.toKot << c.kotName;
        EXPECT_EQ(KotPrinterOn, c.on) << c.toKot << c.kotName;
    }
    EXPECT_EQ(PrnLinesPerPage, 66);

    // The counter values are read as numbers, and FormSize/Width, never set, reads as 0.
    RegSettings::setValue(RegSettings::VelmoraKey + QStringLiteral("Counter/CounterName"), QStringLiteral("HALL"));
    RegSettings::setValue(RegSettings::VelmoraKey + QStringLiteral("Counter/TblRestFrom"), QStringLiteral("11"));
    RegSettings::setValue(RegSettings::VelmoraKey + QStringLiteral("Counter/TblRestTo"), QStringLiteral("20"));
    RegSettings::setValue(RegSettings::VelmoraKey + QStringLiteral("FormSize/Height"), QStringLiteral("10"));
    InitGlobals();
    EXPECT_EQ(RestCounterName, QStringLiteral("HALL"));
    EXPECT_EQ(RestTableFrom, 11);
    EXPECT_EQ(RestTableTo, 20);
    EXPECT_EQ(FormHeightPct, 10);
    EXPECT_EQ(FormWidthPct, 0);

    EXPECT_EQ(ComputerName, QStringLiteral("WS1"));
    EXPECT_EQ(HostName, QStringLiteral("WS1"));
    EXPECT_EQ(DefEntryDate, QDate(2026, 6, 15));
    EXPECT_EQ(CashAcCode, QStringLiteral("13700001"));
    EXPECT_EQ(PrnExpanded, QString(QChar(18)) + QChar(20) + QChar(14));
    EXPECT_EQ(PrnFormFeed, QString(QChar(12)));
    EXPECT_EQ(PayMonthDays, 25);
    EXPECT_EQ(WagesParticulars, QStringLiteral("LABOUR CHARGE"));
    // The workstation is its own server (SQLite) or talks to a local one.
    EXPECT_EQ(IsServerHost, ServerName == HostName);
}

TEST_F(LoginStateTest, LetterheadLoadsTheFirstRowAndKeepsWhatIsNull)
{
    // Add_Name is trimmed, and the NULL Add_PH1 leaves the old phone in place.
    Cn().exec(QStringLiteral("UPDATE Address_Mst SET Add_Name = ' KOVRA TRADERS ', Add_Add1 = 'MG ROAD', Add_PH1 = NULL"));
    CmpPh1 = QStringLiteral("old phone");
    LoadCompanyAddress();
    EXPECT_EQ(CmpName, QStringLiteral("KOVRA TRADERS"));
    EXPECT_EQ(CmpAdd1, QStringLiteral("MG ROAD"));
    EXPECT_EQ(CmpPh1, QStringLiteral("old phone"));

    // With no address row, the letterhead fields are cleared, the phone included.
    Cn().exec(QStringLiteral("DELETE FROM Address_Mst"));
    LoadCompanyAddress();
    EXPECT_TRUE(CmpName.isEmpty());
    EXPECT_TRUE(CmpPh1.isEmpty());
}

TEST(CheckEntryDate, FinancialYearAndAuditLock)
{
    test::TestHome home;
    FinYearFrom = QDate(2026, 4, 1);
    FinYearTo = QDate(2027, 3, 31);
    const QString outside = QStringLiteral("Date Outside Current Financial Year...");
    const QString locked = QStringLiteral("An Audit Lock has been Set  on 30/09/2026");
    struct Case {
        QDate lock;
        const char* date;
        bool refused;
        QString message;
    } cases[] = {
        {QDate(), "01/03/2026", false, {}},                      // no lock: any date
        {QDate(2010, 12, 31), "01/03/2026", false, {}},          // a lock up to 2010 counts as none
        {QDate(2026, 9, 30), "31/03/2026", true, outside},
        {QDate(2026, 9, 30), "01/04/2027", true, outside},
        {QDate(2026, 9, 30), "01/10/2026", true, locked},
        {QDate(2026, 9, 30), "30/09/2026", false, {}},
        {QDate(2026, 9, 30), "29/09/2026", false, {}},
        {QDate(2026, 4, 1), "15/12/2026", false, {}},            // lock on the year's first day never refuses
        {QDate(2026, 3, 1), "15/12/2026", false, {}},            // nor one before it
    };
    for (const auto& c : cases) {
        // The messages are cleared so that lastText comes from this case alone; it is empty when
        // nothing was shown.
        home.prompt().messages.clear();
        AudLockDate = c.lock;
        // A date before FinYearFrom or after FinYearTo gets the year message. A date after the
        // lock date gets the lock message, while the lock date itself and the days before it are
        // accepted.
        EXPECT_EQ(CheckEntryDate(QString::fromLatin1(c.date)), c.refused) << c.date << " lock " << c.lock.toString().toStdString();
        EXPECT_EQ(home.prompt().lastText(), c.message) << c.date;
    }
}
