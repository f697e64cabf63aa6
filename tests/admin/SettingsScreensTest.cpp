// The setup, letterhead, printer and colour screens driven through their controls.

#include "BarcodeLabels.h"
#include "ClrSetup.h"
#include "ColorSchemes.h"
#include "DbBackup.h"
#include "RawPrint.h"
#include "Seams.h"
#include "TextReport.h"
#include "FrmAccSetup.h"
#include "FrmAddress.h"
#include "FrmColorSetup.h"
#include "FrmPrinterSetupGeneral.h"
#include "PrinterList.h"
#include "ShownScreen.h"
#include "SettingsFixture.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QRadioButton>

using namespace kovra;
using test::queryRows;

namespace {

class SettingsScreensTest : public test::SettingsTest, protected test::ShownScreen {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        if (IsSkipped())
            return;
        // Every test starts with two installed printers in mixed case, so the setup screen raises
        // no "Please install a Printer" prompt unless a test replaces this list; the screens show
        // the names upper-cased.
        setInstalledPrinterNames(QStringList{QStringLiteral("laser"), QStringLiteral("Kitchen")});
    }
    void TearDown() override
    {
        // The open form is closed first, before the printer names and the shared login and colour
        // state are put back.
        closeScreen();
        // std::nullopt drops the override entirely, while an empty list, as in
        // WithoutPrintersTheSetupSaysSo, means that no printer is installed.
        setInstalledPrinterNames(std::nullopt);
        SettingsTest::TearDown();
    }
    // QTest presses at the widget's centre when no position is given.
    void doubleClick(const char* name) { QTest::mouseDClick(ui->get<QWidget>(name), Qt::LeftButton); }
    // Returns every prompt text shown since the last clear, in order, so tests clear
    // prompt().messages between steps to read only the new ones.
    QStringList messages() { return prompt().texts(); }
    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened gives an empty array, so a missing file compares unequal to
        // "KEEP\n" instead of stopping the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A colour box holds its colour as a decimal number in its text.
    QString swatch(const char* name) { return ui->box(name)->text(); }
};

}  // namespace

// ---- Account and general setup ----

TEST_F(SettingsScreensTest, SetupLocksTheAuditDateAndFoldersBelowLevel99)
{
    // At level 99 the lock date and the three folder boxes are enabled; at 98 they are disabled,
    // while the financial year start stays editable at both levels.
    for (const int level : {98, 99}) {
        CurUserLevel = level;
        auto& s = open<FrmAccSetup>();
        for (const char* box : {"MedAudLockDate", "TxtLocalFolderBkp", "TxtLanFolderBkp", "TxtDataFolder"})
            EXPECT_EQ(s.box(box)->isEnabled(), level == 99) << box << " at level " << level;
        EXPECT_TRUE(s.box("MedFinYear")->isEnabled());
    }
}

TEST_F(SettingsScreensTest, SetupShowsTheProposedYearAndTakesOnlyItsLettersInTheFlagBoxes)
{
    // With no stored year, the screen proposes one from the clock: on 10 May 2026 it shows
    // 01/04/2026 to 31/03/2027.
    Cn().exec(QStringLiteral("UPDATE Acc_Setup SET As_FinYear = NULL, As_FinYearTo = NULL"));
    home->clock().set(QDateTime(QDate(2026, 5, 10), QTime(9, 0)));
    auto& s = open<FrmAccSetup>();
    EXPECT_EQ(s.box("MedFinYear")->text(), u"01/04/2026");
    EXPECT_EQ(s.box("MedFinYearTo")->text(), u"31/03/2027");
    // Nothing is prompted because the fixture installed printers.
    EXPECT_EQ(messages(), QStringList{});  // printers are installed

    s.box("TxtNetWork")->setFocus();
    // The "x" is dropped and the "n" is taken as a capital, so the flag box accepts only its own
    // letters.
    QTest::keyClicks(s.box("TxtNetWork"), "xn");
    EXPECT_EQ(s.box("TxtNetWork")->text(), u"N");
    s.box("TxtFontSizeType")->setFocus();
    QTest::keyClicks(s.box("TxtFontSizeType"), "ym");
    EXPECT_EQ(s.box("TxtFontSizeType")->text(), u"M");
    // The printer box cannot be typed in; printers are picked from the list, as the next test
    // shows.
    EXPECT_TRUE(s.box("TxtDefaultPrinter")->isReadOnly());
}

TEST_F(SettingsScreensTest, SetupRefusesAMissingLocalFolderAndSavesNothing)
{
    // Level 99 is needed so the folder boxes are enabled and can be edited.
    CurUserLevel = 99;
    auto& s = open<FrmAccSetup>();
    s.box("TxtLanFolderBkp")->clear();
    // This folder does not exist under the home path.
    s.box("TxtLocalFolderBkp")->setText(home->path() + QStringLiteral("/missing"));
    s.type("MedFinYear", QStringLiteral("01042030"));
    s.type("MedFinYearTo", QStringLiteral("31032031"));
    s.click("CMDSAVE");
    // The specific refusal comes first, then the general incomplete-entry text, compared exactly
    // as the screen shows it.
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Invalid Local Folder Name"), QStringLiteral("Etry Incomplete...")}));
    EXPECT_EQ(s.focus(), s.box("TxtLocalFolderBkp"));
    // Nothing is written: no row carries the typed year start of 2030-04-01.
    EXPECT_EQ(queryRows(QStringLiteral("SELECT COUNT(*) FROM Acc_Setup WHERE As_FinYear = ?"), {QDate(2030, 4, 1)}),
              QStringList{QStringLiteral("0")});

    // The messages are cleared so the second save's prompts are read alone; a blank year start
    // gets its own refusal.
    prompt().messages.clear();
    s.box("MedFinYear")->clear();
    s.click("CMDSAVE");
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Invalid Financial Year"), QStringLiteral("Etry Incomplete...")}));
}

TEST_F(SettingsScreensTest, SetupSavesThroughItsBoxesAndPrinterList)
{
    CurUserLevel = 99;
    auto& s = open<FrmAccSetup>();
    s.type("MedFinYear", QStringLiteral("01042026"));
    s.type("MedFinYearTo", QStringLiteral("31032027"));
    // The font size box is left blank, and the save stores "S" for it (see the row checked below).
    s.box("TxtFontSizeType")->clear();
    doubleClick("TxtReportPrinter");
    auto* list = s.get<QListWidget>("LstPrinters");
    ASSERT_TRUE(list->isVisible());
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    // The list starts with a blank entry, then the installed names upper-cased in their installed
    // order.
    EXPECT_EQ(entries, (QStringList{QString(), QStringLiteral("LASER"), QStringLiteral("KITCHEN")}));
    list->setCurrentRow(1);
    // Row 1 is LASER; Enter picks it into the box and hides the list.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(s.box("TxtReportPrinter")->text(), u"LASER");

    // The LAN folder opens for typing on a double click, and shows it.
    doubleClick("TxtLanFolderBkp");
    EXPECT_FALSE(s.box("TxtLanFolderBkp")->isReadOnly());

    s.click("CMDSAVE");
    EXPECT_EQ(prompt().lastText(), u"Success");
    EXPECT_EQ(queryRows(QStringLiteral("SELECT As_FontSizeType, As_FinYear FROM Acc_Setup")),
              QStringList{QStringLiteral("S|2026-04-01")});
    // The year end is also written to the company list row in the other connection.
    EXPECT_EQ(rows(CnCompany(), QStringLiteral("SELECT Cm_FinYearTo FROM Company_Mst")),
              QStringList{QStringLiteral("2027-03-31")});
    // Clearing the global and reloading it through LoadAccSetup shows that the printer was stored,
    // not only kept in memory.
    RptPrinterName.clear();
    LoadAccSetup();
    EXPECT_EQ(RptPrinterName, u"LASER");
}

// A year end that is no date, blank, not after the start or too far after
// it, and a lock date that is no date, are refused before anything is
// written; a valid year is stored as the boxes show it, a blank lock date
// as the year start.
TEST_F(SettingsScreensTest, SetupStoresOnlyRealDatesInOrder)
{
    CurUserLevel = 99;
    const QString tooLong = QStringLiteral("The Financial Year To must be after the Financial Year From, in a year at most 18 "
                                           "months long");
    // For each case, a refusal text of nullptr while stored is also nullptr means the long-year
    // message tooLong is expected; focus names the box that must hold focus after a refusal.
    const struct Case {
        const char* from;
        const char* to;
        const char* lock;
        const char* refusal;  // nullptr: stored
        const char* focus;
        const char* stored;   // As_FinYear|As_FinYearTo|As_AudLockDate
    } cases[] = {
        {"01042026", "31022027", "", "Invalid Financial Year To", "MedFinYearTo", nullptr},
        {"01042026", "", "", "Invalid Financial Year To", "MedFinYearTo", nullptr},
        {"01042026", "31032025", "", nullptr, "MedFinYearTo", nullptr},
        {"01042026", "01042026", "", nullptr, "MedFinYearTo", nullptr},
        {"01042026", "01102027", "", nullptr, "MedFinYearTo", nullptr},
        {"01042026", "31032027", "31022027", "Invalid Audit Lock Date", "MedAudLockDate", nullptr},
        {"01042026", "31032027", "", nullptr, nullptr, "2026-04-01|2027-03-31|2026-04-01"},
        {"01042026", "31032027", "30092026", nullptr, nullptr, "2026-04-01|2027-03-31|2026-09-30"},
        {"01102025", "31032027", "", nullptr, nullptr, "2025-10-01|2027-03-31|2025-10-01"},  // a long first year
    };
    const QString selectYear = QStringLiteral("SELECT As_FinYear, As_FinYearTo, As_AudLockDate FROM Acc_Setup");
    const QString selectListed = QStringLiteral("SELECT Cm_FinYear, Cm_FinYearTo FROM Company_Mst");
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.from) + " - " + k.to + " lock " + k.lock);
        // A fresh snapshot before each case lets refused cases be checked as unchanged, whatever
        // an earlier case stored.
        const QStringList yearBefore = queryRows(selectYear), listedBefore = rows(CnCompany(), selectListed);
        prompt().messages.clear();
        auto& s = open<FrmAccSetup>();
        s.type("MedFinYear", QString::fromLatin1(k.from));
        s.type("MedFinYearTo", QString::fromLatin1(k.to));
        s.type("MedAudLockDate", QString::fromLatin1(k.lock));
        s.click("CMDSAVE");  // by mouse, no Enter in any box
        if (k.stored) {
            EXPECT_EQ(messages(), QStringList{QStringLiteral("Success")});
            EXPECT_EQ(queryRows(selectYear), QStringList{QString::fromLatin1(k.stored)});
            // The company list takes only the first two columns: section(u'|', 0, 1) turns
            // "2026-04-01|2027-03-31|2026-04-01" into "2026-04-01|2027-03-31".
            EXPECT_EQ(rows(CnCompany(), selectListed), QStringList{QString::fromLatin1(k.stored).section(u'|', 0, 1)});
            continue;
        }
        // A null refusal selects the long-year message, followed by the general incomplete-entry
        // text.
        EXPECT_EQ(messages(), (QStringList{k.refusal ? QString::fromLatin1(k.refusal) : tooLong,
                                           QStringLiteral("Etry Incomplete...")}));
        EXPECT_EQ(s.focus(), s.box(k.focus));
        // Both the setup row and the company list must be unchanged after a refusal.
        EXPECT_EQ(queryRows(selectYear), yearBefore);
        EXPECT_EQ(rows(CnCompany(), selectListed), listedBefore);
    }
}

TEST_F(SettingsScreensTest, WithoutPrintersTheSetupSaysSo)
{
    // An empty list means no printer is installed, and the screen says so on opening.
    setInstalledPrinterNames(QStringList{});
    open<FrmAccSetup>();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Please install a Printer")});
}

// ---- Letterhead ----

TEST_F(SettingsScreensTest, EnterTurnsALetterheadBoxToCapitalsAndAMouseMoveKeepsTheCase)
{
    auto& s = open<FrmAddress>();
    EXPECT_EQ(form->windowTitle(), u"ADDRESS UPDATION");
    s.type("TxtName", QStringLiteral("o'brien traders"));
    // Enter upper-cases the box and moves focus to the next box.
    s.enter("TxtName");
    EXPECT_EQ(s.box("TxtName")->text(), u"O'BRIEN TRADERS");
    EXPECT_EQ(s.focus(), s.box("TxtAdd1"));
    // This box is typed into without Enter, so its text keeps the case it was typed in.
    s.type("TxtAdd1", QStringLiteral("mg road"));  // left by the mouse: kept as typed
    s.type("TxtTin", QStringLiteral("tin9"));
    s.enter("TxtTin");
    // Enter on the last box, the TIN, moves focus to the save button after upper-casing it.
    EXPECT_EQ(s.focus(), s.get<QWidget>("CMDSAVE"));
    s.click("CMDSAVE");
    EXPECT_EQ(prompt().lastText(), u"Saved");
    EXPECT_EQ(queryRows(QStringLiteral("SELECT Add_Name, Add_Add1, Add_TINNo FROM Address_Mst")),
              QStringList{QStringLiteral("O'BRIEN TRADERS|mg road|TIN9")});
    // Saving also updates the program's company name global.
    EXPECT_EQ(CmpName, u"O'BRIEN TRADERS");

    open<FrmAddress>();
    // On reopening, the stored lower-case address comes back as it was saved.
    EXPECT_EQ(ui->box("TxtAdd1")->text(), u"mg road");
}

// ---- Printer setup ----

TEST_F(SettingsScreensTest, PrinterSetupWarnsOfLargeReductionsAndSavesAll)
{
    auto& s = open<FrmPrinterSetupGeneral>();
    // The screen opens with the stored row's values.
    EXPECT_EQ(s.box("TxtGraceTime")->text(), u"2");
    EXPECT_EQ(s.box("TxtLxTax2")->text(), u"15");
    s.click("OptBillPreprintYes");
    s.click("OptKotPrinterYes");
    s.click("OptRlfYes");
    doubleClick("TxtLinesAfterOt");
    // A double click fills this box with 4, which is stored as Rm_BlAo.
    EXPECT_EQ(s.box("TxtLinesAfterOt")->text(), u"4");
    doubleClick("TxtKotPrinter");
    auto* list = s.get<QListWidget>("LstPrinters");
    ASSERT_TRUE(list->isVisible());
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    // Row 1 of the list is KITCHEN, since the list begins with a blank entry; after the pick,
    // focus moves on to the default printer box.
    EXPECT_EQ(s.box("TxtKotPrinter")->text(), u"KITCHEN");
    EXPECT_EQ(s.focus(), s.box("TxtDefaultPrinter"));
    s.type("TxtLine", QStringLiteral("72"));
    s.type("TxtFHeight", QStringLiteral("20"));
    s.click("CmdSave");
    // A height of 20 is above 15, so the save warns, but it still goes ahead: both messages appear
    // and FormHeightPct becomes 20.
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Height/Width should be less than 15"),
                                       QStringLiteral("All Settings  have been  Saved")}));
    EXPECT_EQ(queryRows(QStringLiteral("SELECT Rm_SlsPrint, Rm_BillPrePrint, Rm_ToKotPrinter, Rm_KotPrinterName, "
                                       "Rm_BlAo, Rm_Rlf, Rm_LinePerPage FROM Rm_PrinterSetup")),
              QStringList{QStringLiteral("PREPRINT|Y|Y|KITCHEN|4|Y|72")});
    EXPECT_EQ(FormHeightPct, 20);
    // Saving also refreshes the printing globals.
    EXPECT_EQ(PrnLinesPerPage, 72);

    open<FrmPrinterSetupGeneral>();
    EXPECT_TRUE(ui->get<QRadioButton>("OptPrePrint")->isChecked());
    EXPECT_TRUE(ui->get<QRadioButton>("OptBillPreprintYes")->isChecked());
    EXPECT_TRUE(ui->get<QRadioButton>("OptRlfYes")->isChecked());
    EXPECT_EQ(ui->box("TxtFHeight")->text(), u"20");
}

TEST_F(SettingsScreensTest, PrinterSetupEnterFromTheCounterLandsOnSaveAndEnterThereSaves)
{
    auto& s = open<FrmPrinterSetupGeneral>();
    s.type("TxtLine", QStringLiteral("66"));
    s.get<QWidget>("CmbSite")->setFocus();
    s.key("CmbSite", Qt::Key_Return);
    // ASSERT is used because the next key goes to whatever has focus.
    ASSERT_EQ(s.focus(), s.get<QWidget>("CmdSave"));
    QTest::keyClick(s.focus(), Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("All Settings  have been  Saved")});
    EXPECT_EQ(queryRows(QStringLiteral("SELECT Rm_LinePerPage FROM Rm_PrinterSetup")), QStringList{QStringLiteral("66")});
}

TEST_F(SettingsScreensTest, APrinterLineCountWithAFractionIsRefusedNotCut)
{
    auto& s = open<FrmPrinterSetupGeneral>();
    const QString query = QStringLiteral("SELECT Rm_LinePerPage, Rm_BlAo FROM Rm_PrinterSetup");
    const QStringList before = queryRows(query);
    // A fraction in either line box is refused with focus left on that box and the row unchanged;
    // each box is then given 12 and the messages cleared before the next box is tried.
    for (const char* box : {"TxtLine", "TxtLinesAfterOt"}) {
        SCOPED_TRACE(box);
        s.type(box, QStringLiteral("1.5"));
        s.click("CmdSave");
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Invalid Number")});
        EXPECT_EQ(s.focus(), s.box(box));
        EXPECT_EQ(queryRows(query), before);
        s.type(box, QStringLiteral("12"));
        prompt().messages.clear();
    }
    s.click("CmdSave");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("All Settings  have been  Saved")});
    // Both boxes are stored as 12 once neither holds a fraction.
    EXPECT_EQ(queryRows(query), QStringList{QStringLiteral("12|12")});
}

// A company's printer row that names a file outside the reports folder,
// brought in by a restore, neither makes Print BarCode write that file nor
// becomes this workstation's printer when PRINTER SETUP is saved unchanged.
TEST_F(SettingsScreensTest, ARestoredPrinterRowNamesNoFileAndNoWorkstationPrinter)
{
    // This file lies outside the reports folder, and its known content shows whether anything
    // wrote to it.
    const QString target = QDir(home->path()).filePath(QStringLiteral("profile.sh"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("KEEP\n");
    }
    // A separate company database gets a printer row that names the target file as both its KOT
    // printer and its default printer; the connection closes at the end of the block, before the
    // backup.
    makeDatabase(QStringLiteral("ACME"), schema::Kind::CompanyBooks);
    {
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        c.exec(QStringLiteral("DELETE FROM Rm_PrinterSetup"));
        c.exec(QStringLiteral("INSERT INTO Rm_PrinterSetup (Rm_ToKotPrinter, Rm_KotPrinterName, Rm_DefaultPrinterName) "
                              "VALUES ('Y', ?, ?)"),
               {QStringLiteral("file:") + target, QStringLiteral("file:") + target});
    }
    const QString file = QDir(backupDir()).filePath(QStringLiteral("acme.bak"));
    backup::backupDatabase(settings, QStringLiteral("ACME"), file);
    // The row reaches the test company only through a backup and a restore as a new database,
    // which Cn() then opens.
    backup::restoreAsNewDatabase(settings, QStringLiteral("RESTORED"), file);
    Cn().open(settings, QStringLiteral("RESTORED"));
    const QStringList keys{RegSettings::VelmoraKey + QStringLiteral("Printer Setup/ToKotPrinter"),
                           RegSettings::VelmoraKey + QStringLiteral("Printer Setup/KotPrinterName"),
                           RegSettings::VelmoraKey + QStringLiteral("Printer Setup/DefaultPrinterName")};
    const auto workstation = [&] {
        QStringList out;
        for (const QString& key : keys)
            out << (hasSetting(key) ? setting(key) : QStringLiteral("(none)"));
        return out;
    };
    const QStringList before = workstation();
    const auto printLabels = [&] {
        // InitGlobals reloads the globals from the open company before labels are printed to its
        // KOT printer.
        InitGlobals();
        try {
            PrintBarcodeLabels(QStringLiteral("RICE"), QStringLiteral("10001"), Decimal(12), QStringLiteral("1"),
                               KotPrinter);
        } catch (const std::runtime_error&) {
            // No printer here: what matters is where the labels did not go.
        }
        // Whether or not printing failed, the target must still hold only "KEEP\n".
        EXPECT_EQ(fileBytes(target), QByteArray("KEEP\n"));
    };
    printLabels();

    auto& s = open<FrmPrinterSetupGeneral>();
    s.click("CmdSave");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("All Settings  have been  Saved")});
    // Saving the screen unchanged must not copy the restored row's printer names or KOT flag into
    // the workstation settings.
    EXPECT_EQ(workstation(), before);
    printLabels();

    // A file destination the workstation names is written only inside the reports folder.
    const QString inside = QDir(seams::paths().reportsFolder()).filePath(QStringLiteral("labels.prn"));
    const QString link = QDir(seams::paths().reportsFolder()).filePath(QStringLiteral("link.prn"));
    // A symbolic link inside the reports folder points at the outside file.
    ASSERT_TRUE(QFile::link(target, link));
    const QString labels = reportFilePath(QStringLiteral("BarCode.Vlm"));
    // The direct outside path, the link, and a "../" path out of the folder must each throw
    // PrintError.
    for (const QString& printer : {target, link, QDir(seams::paths().reportsFolder()).filePath(QStringLiteral("../profile.sh"))}) {
        SCOPED_TRACE(printer.toStdString());
        EXPECT_THROW(RawPrintFile(QString(), QStringLiteral("file:") + printer, labels), PrintError);
    }
    EXPECT_EQ(fileBytes(target), QByteArray("KEEP\n"));
    RawPrintFile(QString(), QStringLiteral("file:") + inside, labels);
    // A destination inside the reports folder is written, and it receives the label output.
    EXPECT_TRUE(fileBytes(inside).startsWith("I8,1,001"));
}

TEST_F(SettingsScreensTest, ResettingSeparateBotsAsksFirst)
{
    auto& s = open<FrmPrinterSetupGeneral>();
    // Answering no: the question is asked and nothing follows.
    prompt().yesNoAnswers = {false};
    s.click("CmdReset");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Reset Seperate Bots (Y/N)")});
    prompt().yesNoAnswers = {true};
    s.click("CmdReset");
    // Answering yes, the reset reports "failed" in this setup.
    EXPECT_EQ(prompt().lastText(), u"failed");
}

// ---- Colour schemes ----

TEST_F(SettingsScreensTest, InGlobalModeAPaletteIsAppliedAtOnce)
{
    // In global mode, a palette button takes effect at once: the swatch, the stored Temp scheme
    // and the live ClrBackGround all change, with no prompt.
    SetColorGlobal = QStringLiteral("Y");
    auto& s = open<FrmColorSetup>();
    EXPECT_EQ(form->windowTitle(), u"Display and Color Settings Global");
    s.click("CmdDef4");
    EXPECT_EQ(swatch("TxtBgBackColorFixed"), u"8438015");
    SchemeColors stored;
    ASSERT_TRUE(readScheme(QStringLiteral("Temp"), stored));
    EXPECT_EQ(stored, paletteColors(4));
    // The stored colour number, read back through winColor, gives the colour that is checked here.
    EXPECT_EQ(winColor(ClrBackGround.Cm_Bcf), QColor(0xFF, 0xC0, 0x80));
    EXPECT_EQ(messages(), QStringList{});
    // The text box's style sheet carries #000000.
    EXPECT_TRUE(s.box("TxtBgBackColor")->styleSheet().contains(u"#000000"));
}

TEST_F(SettingsScreensTest, InLocalModeAPaletteOnlyFillsTheBoxesUntilApply)
{
    SetColorGlobal = QStringLiteral("N");
    // Temp is preloaded with palette 14 and the live colours are cleared, so the boxes must come
    // from Temp.
    writeScheme(QStringLiteral("Temp"), paletteColors(14));
    ClrBackGround = ClrSetup();
    auto& s = open<FrmColorSetup>();
    EXPECT_EQ(form->windowTitle(), u"Display and Color Settings Local");
    EXPECT_EQ(swatch("TxtBgBackColorFixed"), paletteColors(14)[SchemeColor::BgSelection]);
    s.click("CmdDef12");
    SchemeColors stored;
    ASSERT_TRUE(readScheme(QStringLiteral("Temp"), stored));
    EXPECT_EQ(stored, paletteColors(14));
    // The palette 12 click changed only the boxes: Temp still holds palette 14, and ClrBackGround
    // is still unset.
    EXPECT_FALSE(ClrBackGround.Cm_Bc.isValid());

    // A cancelled colour dialog leaves the box; a picked colour changes only the box.
    prompt().colorAnswers = {std::nullopt, QColor(0x11, 0x22, 0x33)};
    doubleClick("TxtRptClr");
    EXPECT_EQ(swatch("TxtRptClr"), paletteColors(12)[SchemeColor::Report]);
    doubleClick("TxtRptClr");
    // The box number has blue in the high byte: QColor(0x11, 0x22, 0x33) is stored as 0x332211.
    EXPECT_EQ(swatch("TxtRptClr"), QString::number(0x332211));
    ASSERT_TRUE(readScheme(QStringLiteral("Temp"), stored));
    EXPECT_EQ(stored, paletteColors(14));

    // Apply writes the boxes to Temp and to the live colours.
    s.click("CmdApply");
    ASSERT_TRUE(readScheme(QStringLiteral("Temp"), stored));
    EXPECT_EQ(stored[SchemeColor::Report], QString::number(0x332211));
    EXPECT_EQ(ClrBackGround.Cm_Bc.toString(), paletteColors(12)[SchemeColor::BgBack]);
}

TEST_F(SettingsScreensTest, SchemesAreSavedAndOpenedByName)
{
    SetColorGlobal = QStringLiteral("N");
    // The host name is offered as the default scheme name.
    HostName = QStringLiteral("WS1");
    auto& s = open<FrmColorSetup>();
    auto* frame = s.get<QFrame>("FraClrName");
    EXPECT_FALSE(frame->isVisible());

    s.click("CmdDef6");
    s.click("CmdNewClr");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(s.box("TxtClrName")->text(), u"WS1");
    // Enter saves the boxes' palette 6 under the name WS1 and hides the name frame, but the name
    // stays in the box.
    s.enter("TxtClrName");
    EXPECT_EQ(prompt().lastText(), u"Success");
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(s.box("TxtClrName")->text(), u"WS1");
    SchemeColors stored;
    ASSERT_TRUE(readScheme(QStringLiteral("WS1"), stored));
    EXPECT_EQ(stored, paletteColors(6));

    // A blank name does nothing and leaves the frame up.
    s.click("Command1");
    EXPECT_TRUE(s.box("TxtClrName")->text().isEmpty());
    s.enter("TxtClrName");
    EXPECT_TRUE(frame->isVisible());

    s.click("CmdDef1");
    // Palette 1 is put in the boxes first; the name is typed with spaces around it.
    s.type("TxtClrName", QStringLiteral("  WS1 "));
    s.enter("TxtClrName");
    // The spaces are trimmed and the saved WS1 is opened, replacing palette 1 with palette 6 in
    // the boxes; the name box is then cleared and the frame hidden.
    EXPECT_EQ(swatch("TxtHlpBackColor"), paletteColors(6)[SchemeColor::HlpBack]);
    EXPECT_TRUE(s.box("TxtClrName")->text().isEmpty());
    EXPECT_FALSE(frame->isVisible());
}
