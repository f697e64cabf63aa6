// The address book and letters windows typed as a clerk types, and the TOOLS
// menu items that open them.

#include "Contacts.h"
#include "FrmContacts.h"
#include "FrmEMail.h"
#include "FrmMessage.h"
#include "FrmSchedule.h"
#include "FrmViewReport.h"
#include "LoginState.h"
#include "MenuTree.h"
#include "OfficeModule.h"
#include "RegSettings.h"
#include "ReportPresenter.h"
#include "ScreenDispatch.h"
#include "ScreenDriver.h"
#include "SpellCheck.h"
#include "TextReport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>

using namespace kovra;

namespace {

// Each test opens one window through the inherited `open<T>()`, and the helpers below act on
// `screen`. `screen` is the driver of the window opened last, so the helpers must be called after
// `open`.
class OfficeScreensTest : public test::CompanyScreenTest {
protected:
    void TearDown() override
    {
        // Most tests that install a scripted report presenter leave it in place. Clearing it here,
        // before the base teardown, stops one test's presenter from catching the next test's
        // reports.
        seams::setReportPresenter(nullptr);
        test::CompanyScreenTest::TearDown();
    }
    // The section box is an editable combo, so a new section can be typed as well as picked from
    // the sections already saved.
    QComboBox* section() { return screen->get<QComboBox>("CmbSection"); }
    void typeSection(const QString& text)
    {
        // Typing goes into the combo's own line edit, as a clerk's keystrokes would. Qt gives a
        // line edit only for an editable combo; for a non-editable one, `lineEdit()` is null.
        test::typeInto(section()->lineEdit(), text);
    }
    // Types a contact's lines into the boxes and saves.
    void typeContact(const QString& sec, const QStringList& lines)
    {
        typeSection(sec);
        // There are five address boxes, so callers pass at most five lines; a sixth would index
        // past this array.
        const char* boxes[] = {"TxtAdd1", "TxtAdd2", "TxtAdd3", "TxtAdd4", "TxtAdd5"};
        // Lines are typed in order from TxtAdd1, so a short list leaves the later boxes as they
        // were.
        for (int i = 0; i < lines.size(); ++i)
            screen->type(boxes[i], lines[i]);
        // Save is clicked even when a line is missing or blank, because some callers check the
        // validation message it produces.
        screen->click("CmdSave");
    }
    // "Addr.txt" in the reports folder, as the import reads it.
    static void writeAddrFile(const QByteArray& bytes)
    {
        // The import looks for this name in the reports folder, so the file is written there under
        // exactly this name.
        QFile addr(reportFilePath(QStringLiteral("Addr.txt")));
        QDir().mkpath(QFileInfo(addr).absolutePath());
        // `ASSERT_TRUE` in a void helper returns only from the helper, so a failed open ends the
        // file write but the calling test runs on.
        ASSERT_TRUE(addr.open(QIODevice::WriteOnly));
        // The file closes when `addr` leaves scope, so the bytes are on disk before the screen
        // reads them.
        addr.write(bytes);
    }
    void typeDate(const char* name, const QString& digits)
    {
        // The date box is focused first and then gets bare digits. The box's mask adds the
        // slashes, so "25121980" reads back as "25/12/1980".
        QLineEdit* b = screen->box(name);
        b->setFocus();
        QTest::keyClicks(b, digits);
    }
};

TEST_F(OfficeScreensTest, FirstContactWithItsDatesAndTheNewSection)
{
    test::ScreenDriver& s = open<FrmContacts>();
    // With an empty table, the number box proposes Id 1.
    EXPECT_EQ(s.box("TxtId")->text(), QStringLiteral("1"));
    typeSection(QStringLiteral("FRIENDS"));
    s.type("TxtAdd1", QStringLiteral("asha"));
    // Letters typed in lower case are stored and shown in capitals.
    EXPECT_EQ(s.box("TxtAdd1")->text(), QStringLiteral("ASHA"));
    s.type("TxtAdd2", QStringLiteral("rose villa"));
    s.type("TxtAdd3", QStringLiteral("mg road"));
    typeDate("MedDOB", QStringLiteral("25121980"));
    EXPECT_EQ(s.box("MedDOB")->text(), QStringLiteral("25/12/1980"));
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved the Record Successfully"});
    // Name, Add1 and Add2 take the upper-cased text of TxtAdd1 to TxtAdd3, and CommonId is filled
    // without being typed.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Id, Section, Name, Add1, Add2, CommonId FROM Contacts")),
              QStringList{"1|FRIENDS|ASHA|ROSE VILLA|MG ROAD|D0001"});
    Contact k;
    ASSERT_TRUE(GetContact(Cn(), 1, k));
    EXPECT_EQ(k.Dob, QDate(1980, 12, 25));
    // No wedding date was typed, so it reads back as `NoContactDate()` and not as a real day.
    EXPECT_EQ(k.DobOfWedd, NoContactDate());
    // After the save the new section is in the combo's list, at index 0 because it is the only
    // one.
    EXPECT_EQ(section()->findText(QStringLiteral("FRIENDS")), 0);
    // After a save, focus goes back to the section box, ready for the next contact.
    EXPECT_EQ(s.focus(), section());

    // A row written elsewhere with no dates at all shows blank date boxes.
    Cn().exec(QStringLiteral("INSERT INTO Contacts (Id, Section, Name, Add1, Add2) VALUES (2, 'X', 'NULLDATES', 'A', 'B')"));
    // The insert above names no date columns, so both dates of row 2 are null. That differs from a
    // contact saved through the screen without dates.
    prompt().messages.clear();
    s.click("CmdModify");
    s.pick(QStringLiteral("ASHA"));
    EXPECT_EQ(s.box("MedDOB")->displayText(), QStringLiteral("25/12/1980"));
    // A date left empty when saving through the screen shows as 01/01/1901, not as an empty mask.
    EXPECT_EQ(s.box("MedDtOfWedd")->displayText(), QStringLiteral("01/01/1901"));
    // Picking a contact to modify puts the focus on its first address line.
    EXPECT_EQ(s.focus(), s.box("TxtAdd1"));
    s.click("CmdModify");
    s.pick(QStringLiteral("NULLDATES"));
    // A null date shows the bare mask with every digit blank.
    EXPECT_EQ(s.box("MedDOB")->displayText(), QStringLiteral("  /  /    "));
}

// Here the digits pass the mask but name a day that does not exist: 31 February 1990.
TEST_F(OfficeScreensTest, ADateThatIsNoDayIsRefused)
{
    test::ScreenDriver& s = open<FrmContacts>();
    typeSection(QStringLiteral("FRIENDS"));
    s.type("TxtAdd1", QStringLiteral("asha"));
    s.type("TxtAdd2", QStringLiteral("rose villa"));
    s.type("TxtAdd3", QStringLiteral("mg road"));
    typeDate("MedDOB", QStringLiteral("31021990"));
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Date"});
    // Focus goes back to the date box so the clerk can correct it, and the count below shows that
    // no row was written.
    EXPECT_EQ(s.focus(), s.box("MedDOB"));
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Contacts")).toInt(), 0);
}

// Both contacts are saved directly with `SaveContact(..., true)`, so they take Ids 1 and 2. `b`
// starts as a copy of `a`, so it shares ASHA's section and Add2.
TEST_F(OfficeScreensTest, ModifyThroughTheListTypedByName)
{
    Contact a;
    a.Section = QStringLiteral("FRIENDS");
    a.Name = QStringLiteral("ASHA");
    a.Add1 = QStringLiteral("ROSE VILLA");
    a.Add2 = QStringLiteral("MG ROAD");
    SaveContact(Cn(), a, true);
    Contact b = a;
    b.Name = QStringLiteral("BINU");
    b.Add1 = QStringLiteral("PALACE ROAD");
    SaveContact(Cn(), b, true);

    test::ScreenDriver& s = open<FrmContacts>();
    s.click("CmdModify");
    // The keys typed go to the pick list, which narrows to names beginning with "BI".
    QTest::keyClicks(s.list(), QStringLiteral("BI"));
    EXPECT_EQ(s.listed(), QStringList{"BINU"});
    // Return takes the highlighted entry and loads it into the boxes.
    QTest::keyClick(s.list(), Qt::Key_Return);
    EXPECT_EQ(s.box("TxtId")->text(), QStringLiteral("2"));
    EXPECT_EQ(s.box("TxtAdd2")->text(), QStringLiteral("PALACE ROAD"));
    s.type("TxtAdd4", QStringLiteral("kottayam"));
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Edited the Record Successfully"});
    // After an edit is saved, focus moves to the number box instead of the section box.
    EXPECT_EQ(s.focus(), s.box("TxtId"));
    // TxtAdd4 lands in City, upper-cased. AddrFull joins the name and address fields with carriage
    // returns in seven slots, and empty slots keep their separators. BINU's Add2 is MG ROAD
    // because `b` was copied from `a`.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Id, City, AddrFull FROM Contacts ORDER BY Id")),
              (QStringList{"1||ASHA\rROSE VILLA\rMG ROAD\r\r\r\r", "2|KOTTAYAM|BINU\rPALACE ROAD\rMG ROAD\rKOTTAYAM\r\r\r"}));
}

// Each save fails, so the window stays in add mode and the cases run one after another on the same
// form.
TEST_F(OfficeScreensTest, SaveNamesTheFirstMissingLine)
{
    test::ScreenDriver& s = open<FrmContacts>();
    struct Case {
        QStringList lines;
        const char* message;
        const char* focus;
    } cases[] = {
        {{"", "B", "C"}, "Enter Add1", "TxtAdd1"},
        {{"A", " ", "C"}, "Enter Add2", "TxtAdd2"},
        {{"A", "B", ""}, "Enter Add3", "TxtAdd3"},
    };
    // The second case shows that a line holding only a space counts as missing, the same as an
    // empty one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        prompt().messages.clear();
        typeContact(QStringLiteral("X"), c.lines);
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(s.focus(), s.box(c.focus));
    }
    // No case wrote a row.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Id FROM Contacts")), QStringList());
}

TEST_F(OfficeScreensTest, TheNumberBoxWhileAddingAndModifying)
{
    Contact a;
    a.Section = QStringLiteral("FRIENDS");
    a.Name = QStringLiteral("ASHA");
    a.Add1 = QStringLiteral("ROSE VILLA");
    a.Add2 = QStringLiteral("MG ROAD");
    SaveContact(Cn(), a, true);

    test::ScreenDriver& s = open<FrmContacts>();
    QLineEdit* id = s.box("TxtId");
    // One contact exists, so adding proposes Id 2.
    EXPECT_EQ(id->text(), QStringLiteral("2"));
    id->setFocus();
    QTest::keyClicks(id, QStringLiteral("7"));
    QTest::keyClick(id, Qt::Key_Backspace);
    // A digit typed and then erased leaves the box showing the proposed 2.
    EXPECT_EQ(id->text(), QStringLiteral("2"));
    s.enter("TxtId");
    // In add mode, Enter on the number box looks nothing up. It moves to the section box without a
    // message.
    EXPECT_EQ(s.focus(), section());
    EXPECT_TRUE(prompt().messages.empty());

    s.click("CmdModify");
    // Escape closes the pick list without a choice, so modify mode has no contact loaded.
    QTest::keyClick(s.list(), Qt::Key_Escape);
    // Nothing chosen yet: Save writes nothing and says so.
    s.type("TxtAdd1", QStringLiteral("X"));
    // The three required lines are filled, so the refusal below comes from the missing pick and
    // not from validation.
    s.type("TxtAdd2", QStringLiteral("Y"));
    s.type("TxtAdd3", QStringLiteral("Z"));
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Select the Contact to Modify"});
    prompt().messages.clear();
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Name FROM Contacts")), QStringList{"ASHA"});
    // In modify mode, an Id typed in the number box and confirmed with Enter loads that contact.
    s.type("TxtId", QStringLiteral("1"));
    s.enter("TxtId");
    EXPECT_EQ(s.box("TxtAdd1")->text(), QStringLiteral("ASHA"));
    EXPECT_EQ(section()->currentText(), QStringLiteral("FRIENDS"));
    EXPECT_EQ(s.focus(), s.box("TxtAdd1"));
    // Id 9 does not exist. "Not Found" is shown, and the contact already loaded stays in the
    // boxes.
    s.type("TxtId", QStringLiteral("9"));
    s.enter("TxtId");
    EXPECT_EQ(prompt().texts(), QStringList{"Not Found"});
    EXPECT_EQ(s.box("TxtAdd1")->text(), QStringLiteral("ASHA"));
}

// The name holds an apostrophe, a percent sign and a letter beyond ASCII. Each must survive the
// save, the pick list and the report filter.
TEST_F(OfficeScreensTest, QuotesPercentAndLettersBeyondAsciiAreKeptAndFound)
{
    test::ScreenDriver& s = open<FrmContacts>();
    const QString name = QStringLiteral("O'NEIL 100% ÉMILE");
    typeContact(QStringLiteral("FRIENDS"), {name, QStringLiteral("Ü STREET"), QStringLiteral("50%")});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Name, Add1, Add2 FROM Contacts")),
              QStringList{name + QStringLiteral("|Ü STREET|50%")});
    s.click("CmdModify");
    QTest::keyClicks(s.list(), QStringLiteral("O"));
    EXPECT_EQ(s.listed(), QStringList{name});
    QTest::keyClick(s.list(), Qt::Key_Return);
    EXPECT_EQ(s.box("TxtAdd1")->text(), name);
    EXPECT_EQ(s.box("TxtAdd2")->text(), QStringLiteral("Ü STREET"));
    EXPECT_EQ(s.box("TxtAdd3")->text(), QStringLiteral("50%"));
    // The list report's filter takes the percent as a letter.
    s.click("CmdAdd");
    // With "O'NEIL 1%" the filter treats `%` as a letter. The stored name has '0' after "1", not
    // '%', so no row matches.
    s.type("TxtAdd1", QStringLiteral("O'NEIL 1%"));
    auto presenter = std::make_shared<report::ScriptedReportPresenter>();
    seams::setReportPresenter(presenter);
    // Both views answer No to the question about the detailed report, so both use the plain list
    // layout.
    prompt().yesNoAnswers = {false, false};
    s.click("CmdView");
    // This text is upper-cased to "O'NEIL 100% É", which is an exact prefix of the stored name, so
    // one row matches.
    s.type("TxtAdd1", QStringLiteral("o'neil 100% É"));
    s.click("CmdView");
    ASSERT_EQ(presenter->shown.size(), 2u);
    EXPECT_EQ(presenter->shown[0].rows.rowCount(), 0);
    EXPECT_EQ(presenter->shown[1].rows.rowCount(), 1);
}

TEST_F(OfficeScreensTest, ViewAsksWhichListAndShowsTheFilteredRows)
{
    for (const char* city : {"KOCHI", "KOTTAYAM", "KOLLAM"}) {
        Contact k;
        k.Section = QStringLiteral("FRIENDS");
        k.Name = k.Add1 = k.Add2 = QString::fromLatin1(city);
        k.City = QString::fromLatin1(city);
        SaveContact(Cn(), k, true);
    }
    auto presenter = std::make_shared<report::ScriptedReportPresenter>();
    seams::setReportPresenter(presenter);
    test::ScreenDriver& s = open<FrmContacts>();
    // TxtAdd4 is the city box. "kot" matches only KOTTAYAM among KOCHI, KOTTAYAM and KOLLAM,
    // regardless of case.
    s.type("TxtAdd4", QStringLiteral("kot"));
    // The first view gets No and uses DtrContacts; the second gets Yes and uses
    // DtrAddressDetailed.
    prompt().yesNoAnswers = {false, true};
    s.click("CmdView");
    s.click("CmdView");
    EXPECT_EQ(prompt().texts(), (QStringList{"Generate a Detailed Report", "Generate a Detailed Report"}));
    ASSERT_EQ(presenter->shown.size(), 2u);
    EXPECT_EQ(presenter->shown[0].layoutName, QStringLiteral("DtrContacts"));
    EXPECT_EQ(presenter->shown[1].layoutName, QStringLiteral("DtrAddressDetailed"));
    for (const auto& shown : presenter->shown) {
        ASSERT_EQ(shown.rows.rowCount(), 1);
        EXPECT_EQ(shown.rows.value(0, QStringLiteral("City")).toString(), QStringLiteral("KOTTAYAM"));
    }
}

TEST_F(OfficeScreensTest, AccessCodeRevealsWrappersAndImport)
{
    test::ScreenDriver& s = open<FrmContacts>();
    QWidget* parts[] = {s.get<QWidget>("FraWrapper"), s.get<QWidget>("Label23"), s.get<QWidget>("Command1")};
    // The lambda counts how many of the three hidden parts are visible, from 0 to 3.
    const auto shown = [&] {
        int n = 0;
        for (QWidget* w : parts)
            n += w->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 0);
    // The code comes from this setting, so the code checked from here on is "4455".
    RegSettings::setValue(RegSettings::AccSetupKey + QStringLiteral("OfficeToolsCode"), QStringLiteral("4455"));
    // The answers are given in order: a code other than the set one, a cancelled input, and the
    // right code with spaces around it. Only the third reveals the parts, so surrounding blanks
    // are ignored.
    prompt().inputAnswers = {QStringLiteral("7302815946"), std::nullopt, QStringLiteral(" 4455 ")};
    s.click("CmdSetup");
    s.click("CmdSetup");
    EXPECT_EQ(shown(), 0);
    // A wrong or cancelled code gives no error message; only the two questions were recorded.
    EXPECT_TRUE(prompt().messages.size() == 2u);  // the two questions only
    s.click("CmdSetup");
    EXPECT_EQ(shown(), 3);
    // The last recorded message is still the code question, so a correct code shows nothing
    // further.
    EXPECT_EQ(prompt().messages.back().title, QStringLiteral("Pwd"));

    // The presets, then wrappers of what is selected go to the report printer.
    EXPECT_EQ(s.box("TxtFrom1")->text(), QStringLiteral("Talverina MEDIA CENTRE"));
    // When the parts are revealed, both sender boxes come filled with their presets.
    EXPECT_EQ(s.box("TxtFrom2")->text(), QStringLiteral("Quendrasil JOURNAL"));
    const QString target = reportFilePath(QStringLiteral("lpt.out"));
    // A printer name beginning with "file:" sends the print bytes to that file, so the wrapper can
    // be read back below.
    RptPrinterName = QStringLiteral("file:") + target;
    // Each block ends at a "$" line, so this file holds two contacts.
    writeAddrFile("ASHA\nROSE VILLA\nMG ROAD\n$\nBINU\nPALACE ROAD\n$\n");
    prompt().messages.clear();
    s.click("Command1");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved All Contacts"});
    // Imported contacts are filed under WRAPPER, and that section is now at index 0 of the combo.
    EXPECT_EQ(section()->findText(QStringLiteral("WRAPPER")), 0);
    EXPECT_EQ(s.box("TxtFrom1")->text(), QString());  // the import empties the boxes
    s.type("TxtFrom1", QStringLiteral("KOVRA"));
    // From 2 to 2 selects the second contact of the selection, which is the second imported block.
    s.type("TxtFrom", QStringLiteral("2"));
    s.type("TxtTo", QStringLiteral("2"));
    s.click("CmdPrintWrapper");
    const QStringList lines = readPrintLines(target);
    // The file has two head lines, then 64 lines per wrapper; one wrapper was printed.
    ASSERT_EQ(lines.size(), 2 + 64);
    EXPECT_EQ(lines[2 + 15], QStringLiteral("KOVRA"));
    EXPECT_EQ(lines[2 + 24], QStringLiteral("   BINU"));
    // `RptPrinterName` is a global, so it is cleared here to stop later tests from printing into
    // this file.
    RptPrinterName.clear();
}

// A contact open on the screen lends nothing to the contacts imported: each
// is built from its own block.
TEST_F(OfficeScreensTest, ImportWithAContactOpenTakesOnlyEachBlock)
{
    // Every optional field of the open contact is filled, so anything it passed on to an imported
    // contact would show in the query below.
    Contact asha;
    asha.Section = QStringLiteral("FRIENDS");
    asha.Name = QStringLiteral("ASHA");
    asha.Add1 = QStringLiteral("ROSE VILLA");
    asha.Add2 = QStringLiteral("MG ROAD");
    asha.State = QStringLiteral("KERALA");
    asha.Pin = QStringLiteral("682001");
    asha.PhoneRes = QStringLiteral("2345678");
    asha.PhoneOff = QStringLiteral("2345679");
    asha.Mobile = QStringLiteral("9847000000");
    asha.Fax = QStringLiteral("2345670");
    asha.Email = QStringLiteral("asha@example.in");
    asha.Web = QStringLiteral("asha.example.in");
    SaveContact(Cn(), asha, true);

    test::ScreenDriver& s = open<FrmContacts>();
    s.click("CmdModify");
    s.pick(QStringLiteral("ASHA"));
    ASSERT_EQ(s.box("TxtState")->text(), QStringLiteral("KERALA"));
    RegSettings::setValue(RegSettings::AccSetupKey + QStringLiteral("OfficeToolsCode"), QStringLiteral("4455"));
    // A single right answer reveals the import button for this run.
    prompt().inputAnswers = {QStringLiteral("4455")};
    s.click("CmdSetup");
    writeAddrFile("BINU\nPALACE ROAD\n$\nCHANDRAN\nTEMPLE ROAD\n$\n");
    prompt().messages.clear();
    s.click("Command1");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved All Contacts"});
    // COALESCE turns nulls into empty text, so a field stored as null and one stored as blank
    // compare the same.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Name, Add1, COALESCE(State, ''), COALESCE(Pin, ''), "
                                             "COALESCE(PhoneRes, ''), COALESCE(PhoneOff, ''), COALESCE(Mobile, ''), "
                                             "COALESCE(Fax, ''), COALESCE(Email, ''), COALESCE(Web, '') "
                                             "FROM Contacts WHERE Section = 'WRAPPER' ORDER BY Id")),
              (QStringList{"BINU|PALACE ROAD||||||||", "CHANDRAN|TEMPLE ROAD||||||||"}));
    // The contact that was open is as it was.
    Contact kept;
    // The import changed nothing in the row of the contact that was open.
    ASSERT_TRUE(GetContact(Cn(), 1, kept));
    EXPECT_EQ(kept.Email, QStringLiteral("asha@example.in"));
}

// Boxes show where they stand (frame and fill) before they have the focus,
// and a name of 40 capitals shows whole in its box.
TEST_F(OfficeScreensTest, BoxesShowTheirFrameAndAWholeNameWithoutTheFocus)
{
    test::ScreenDriver& s = open<FrmContacts>();
    const QString name = QStringLiteral("BALAKRISHNAN NAIR MEMORIAL TRADING COMPA");
    // The length is checked first, so the width test below measures exactly 40 capitals.
    ASSERT_EQ(name.size(), 40);
    s.type("TxtAdd1", name);
    s.box("TxtAdd2")->setFocus();
    QLineEdit* box = s.box("TxtAdd1");
    EXPECT_TRUE(box->hasFrame());
    // The text's advance must fit inside the box width less one frame width on each side.
    EXPECT_LT(box->fontMetrics().horizontalAdvance(name), box->width() - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    // A line edit inside a combo box is skipped because the combo draws that frame, and widgets
    // hidden by the access code are skipped by `isVisibleTo`.
    for (QLineEdit* e : form->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()) && e->isVisibleTo(form.get()))
            EXPECT_TRUE(e->hasFrame()) << e->objectName().toStdString();

    // The e-mail, the letters and the schedule: every box framed at once
    // (the letters' and the schedule's once showed theirs only when focused).
    const auto everyBoxFramed = [this](const char* window) {
        // `form` is read through `this` each time the lambda runs, so it checks whichever window
        // was opened just before.
        SCOPED_TRACE(window);
        for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
            if (e->isVisibleTo(form.get())) {
                EXPECT_TRUE(e->hasFrame()) << e->objectName().toStdString();
            }
        }
        // Multi-line text boxes show their frame through `frameShape`, not `hasFrame`, so they are
        // checked separately.
        for (QPlainTextEdit* t : form->findChildren<QPlainTextEdit*>())
            EXPECT_NE(t->frameShape(), QFrame::NoFrame);
        for (QTextEdit* t : form->findChildren<QTextEdit*>())
            EXPECT_NE(t->frameShape(), QFrame::NoFrame);
    };
    open<FrmEMail>();
    everyBoxFramed("e-mail");
    open<FrmMessage>();
    everyBoxFramed("letters");
    open<FrmSchedule>();
    everyBoxFramed("schedule");
}

// ---------------- letters ----------------

TEST_F(OfficeScreensTest, MessagesAddedChangedAndDeleted)
{
    test::ScreenDriver& s = open<FrmMessage>();
    auto* text = s.get<QTextEdit>("RtbMessage");
    // The occasion box drops the apostrophe and upper-cases the rest: "diwali's" becomes
    // "DIWALIS".
    s.type("TxtOccassion", QStringLiteral("diwali's"));
    EXPECT_EQ(s.box("TxtOccassion")->text(), QStringLiteral("DIWALIS"));
    // Enter on the occasion moves the focus to the message text.
    s.enter("TxtOccassion");
    EXPECT_EQ(s.focus(), text);
    QTest::keyClicks(text, QStringLiteral("Happy Diwali's day"));
    // The message body also drops apostrophes, but it keeps the case as typed.
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Happy Diwalis day"));
    // F8 in the message text jumps to Save.
    QTest::keyClick(text, Qt::Key_F8);
    EXPECT_EQ(s.focus(), s.get<QWidget>("CmdSave"));
    s.click("CmdSave");
    // The message text is compared exactly, spelling included.
    EXPECT_EQ(prompt().texts(), QStringList{"SAved"});
    // A successful add clears the message text for the next letter.
    EXPECT_EQ(text->toPlainText(), QString());
    const QString rows = QStringLiteral("SELECT RefNo, Occassion, Message FROM Message_Mst ORDER BY RefNo");
    // The first message gets RefNo 1.
    EXPECT_EQ(test::queryRows(rows), QStringList{"1|DIWALIS|Happy Diwalis day"});

    // Changing or deleting needs a pick.
    for (const char* mode : {"CmdModify", "CmdDelete"}) {
        // Each mode is entered and its list closed with Escape. Save then refuses because no
        // message was picked, and the table stays unchanged.
        SCOPED_TRACE(mode);
        prompt().messages.clear();
        s.click(mode);
        QTest::keyClick(s.list(), Qt::Key_Escape);
        s.type("TxtOccassion", QStringLiteral("ONAM"));
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{"No Message has been selected"});
        EXPECT_EQ(test::queryRows(rows), QStringList{"1|DIWALIS|Happy Diwalis day"});
    }

    // Modify: the pick, the new text, and the list again.
    s.click("CmdModify");
    // Picking in modify mode loads the message and focuses the occasion box.
    s.pick(QStringLiteral("DIWALIS"));
    EXPECT_EQ(s.focus(), s.box("TxtOccassion"));
    s.type("TxtOccassion", QStringLiteral("DEEPAVALI"));
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(rows), QStringList{"1|DEEPAVALI|Happy Diwalis day"});
    // After a modify is saved, the pick list is shown again for the next change.
    EXPECT_TRUE(s.list()->isVisible());
    EXPECT_EQ(text->toPlainText(), QString()) << "the letter saved stays on the screen without its occasion";

    // Add after a pick keeps nothing of it, the message's text included.
    s.pick(QStringLiteral("DEEPAVALI"));
    // Picking again loads the saved text, so the Add below has something to clear.
    ASSERT_EQ(text->toPlainText(), QStringLiteral("Happy Diwalis day"));
    s.click("CmdAdd");
    EXPECT_EQ(s.box("TxtOccassion")->text(), QString());
    EXPECT_EQ(text->toPlainText(), QString());

    // Delete: No keeps it, Yes deletes it.
    QTest::keyClick(s.list(), Qt::Key_Escape);
    // Escape closes the list, which is still open after Add.
    prompt().messages.clear();
    // The first delete is answered No and the second Yes.
    prompt().yesNoAnswers = {false, true};
    s.click("CmdDelete");
    s.pick(QStringLiteral("DEEPAVALI"));
    // A pick in delete mode sends the focus straight to Save.
    EXPECT_EQ(s.focus(), s.get<QWidget>("CmdSave"));
    s.click("CmdSave");
    // After the No answer the row is still there.
    EXPECT_EQ(test::queryRows(rows).size(), 1);
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(),
              (QStringList{"Delete The Message (Y/N)", "Delete The Message (Y/N)", "Deleted the Message"}));
    EXPECT_EQ(test::queryRows(rows), QStringList());
    EXPECT_EQ(text->toPlainText(), QString()) << "the deleted letter stays on the screen";

    // An empty occasion is refused.
    prompt().messages.clear();
    // Add leaves the occasion empty, so the save is refused. The expected text, trailing spaces
    // included, is compared exactly.
    s.click("CmdAdd");
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Cannot Save !.... Invalid Data...             "});
}

TEST_F(OfficeScreensTest, LettersOfTheChosenSectionInTheViewer)
{
    Contact k;
    k.Section = QStringLiteral("FRIENDS");
    k.Name = QStringLiteral("ASHA");
    k.Add1 = QStringLiteral("ROSE VILLA");
    SaveContact(Cn(), k, true);
    test::ScreenDriver& s = open<FrmMessage>();
    s.get<QLineEdit>("TxtSection")->setFocus();
    // F1 in the section box opens a pick list of the saved sections.
    QTest::keyClick(s.box("TxtSection"), Qt::Key_F1);
    s.pick(QStringLiteral("FRIENDS"));
    EXPECT_EQ(s.box("TxtSection")->text(), QStringLiteral("FRIENDS"));
    s.type("TxtOccassion", QStringLiteral("ONAM"));
    s.get<QTextEdit>("RtbMessage")->setPlainText(QStringLiteral("Greetings"));
    s.click("CmdShow");
    // `RptFile` is set to the letters file, which the viewer then shows.
    EXPECT_EQ(RptFile, reportFilePath(QStringLiteral("Mail.txt")));
    ASSERT_TRUE(FrmViewReport::current());
    const QStringList lines = readPrintLines(RptFile);
    // The letter sheet carries both the contact's name and the typed message.
    EXPECT_TRUE(lines.contains(QStringLiteral("ASHA")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Greetings")));
}

TEST_F(OfficeScreensTest, SpellCheckReplacesTheLetterText)
{
    // The chooser answers every misspelling with Change to "receive", whatever the word.
    struct Chooser final : SpellChooser {
        SpellChoice choose(const QString&, const Misspelling&, const QStringList&) override
        {
            return {SpellChoice::Kind::Change, QStringLiteral("receive")};
        }
    };
    seams::setSpellChooser(std::make_shared<Chooser>());
    test::ScreenDriver& s = open<FrmMessage>();
    auto* text = s.get<QTextEdit>("RtbMessage");
    text->setPlainText(QStringLiteral("We recieve payment"));
    s.click("CmdSpellCheck");
    // The chooser is reset before any assertion, because a failing `ASSERT` would return early and
    // leave it installed.
    seams::setSpellChooser(nullptr);
    // Without the dictionary the checker is not usable and the text would stay unchanged, so this
    // check comes first and gives the reason.
    ASSERT_TRUE(SpellChecker().ok()) << "hunspell-en-us is needed (scripts/deps.sh)";
    EXPECT_EQ(text->toPlainText(), QStringLiteral("We receive payment"));
    // The replacement leaves the clipboard empty.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST_F(OfficeScreensTest, ToolsMenuOpensBothWindows)
{
    // The office screens are registered so the dispatcher can build them from menu names.
    office::registerScreens();
    QMdiArea area;
    area.show();
    ScreenDispatch dispatch{&area, nullptr};
    // The user level is a global. It is set to 1 for these menu runs and restored at the end so
    // later tests see their own level.
    const int savedLevel = CurUserLevel;
    CurUserLevel = 1;
    dispatch.run(QStringLiteral("MnuCmpContacts"));
    dispatch.run(QStringLiteral("MnuMessage"));
    // `openScreen` finds an open window by its class name, so each menu item must have opened its
    // window.
    EXPECT_TRUE(qobject_cast<FrmContacts*>(dispatch.openScreen(QStringLiteral("FrmContacts"))));
    EXPECT_TRUE(qobject_cast<FrmMessage*>(dispatch.openScreen(QStringLiteral("FrmMessage"))));
    // The windows are closed before `area` is destroyed at the end of the test.
    area.closeAllSubWindows();
    CurUserLevel = savedLevel;
}

}  // namespace
