// The address book's saves, list filter and reports, wrappers, import, and
// the letters with their messages.

#include "AddressImport.h"
#include "ContactLayouts.h"
#include "Contacts.h"
#include "DataAccess.h"
#include "GoldenFile.h"
#include "LoginState.h"
#include "Messages.h"
#include "PrintFile.h"
#include "RegSettings.h"
#include "ReportPresenter.h"
#include "SetupCode.h"
#include "TestSupport.h"
#include "TextFormat.h"
#include "TextReport.h"
#include "Wrappers.h"

#include <QDir>
#include <algorithm>
#include <QFile>

using namespace kovra;

namespace {

// These tests call the office functions directly on a company database, without any window.
class OfficeToolsTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        // Screen tests point the global report printer at files. It is cleared here so each test
        // starts with no printer set.
        RptPrinterName.clear();
    }

    // Files a contact under the next Id through the book's own save.
    qint64 add(const QString& section, const QStringList& lines, const QString& state = {}, const QString& pin = {})
    {
        Contact k;
        k.Section = section;
        k.Name = lines.value(0);
        k.Add1 = lines.value(1);
        k.Add2 = lines.value(2);
        k.City = lines.value(3);
        k.District = lines.value(4);
        k.State = state;
        k.Pin = pin;
        k.CommonId = QString::fromLatin1(BookCommonId);
        EXPECT_TRUE(SaveContact(Cn(), k, true));
        return k.Id;
    }

    void writeFile(const QString& path, const QByteArray& bytes)
    {
        // The folder is created first, so the open for writing does not fail on a missing
        // directory.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // This fatal assertion returns only from the helper.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QStringList contacts()
    {
        // The rows come ordered by Id, so two snapshots compare as equal only when nothing
        // changed.
        return test::queryRows(QStringLiteral("SELECT Id, Section, Name, Add1, Add2, City, District FROM Contacts "
                                              "ORDER BY Id"));
    }
};

// ---------------- saving ----------------

TEST_F(OfficeToolsTest, SaveDrawsIdsAndRebuildsTheBlockAndModifyOfAGoneRowWritesNothing)
{
    // With no contacts, the next Id is 1.
    EXPECT_EQ(NextContactId(Cn()), 1);
    Contact k;
    k.Section = QStringLiteral("FRIENDS");
    k.Name = QStringLiteral("ASHA");
    k.Add1 = QStringLiteral("ROSE VILLA");
    k.Pin = QStringLiteral("682001");
    k.Dob = QDate(1980, 12, 25);
    ASSERT_TRUE(SaveContact(Cn(), k, true));
    // The insert filled `k.Id` with the drawn Id.
    EXPECT_EQ(k.Id, 1);
    EXPECT_EQ(add(QStringLiteral("FRIENDS"), {"B", "C", "D"}), 2);

    k.City = QStringLiteral("KOCHI");
    // A save with `false` updates the row with `k.Id` instead of inserting a new one.
    ASSERT_TRUE(SaveContact(Cn(), k, false));
    Contact back;
    ASSERT_TRUE(GetContact(Cn(), 1, back));
    EXPECT_EQ(back.City, QStringLiteral("KOCHI"));
    EXPECT_EQ(back.Dob, QDate(1980, 12, 25));
    // A date never set reads back as `NoContactDate()`.
    EXPECT_EQ(back.DobOfWedd, NoContactDate());
    // Add2 is empty, so KOCHI follows ROSE VILLA directly. The block still has seven slots
    // separated by `\r`, and the pin fills the last one as "Pin : " followed by the number.
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT AddrFull FROM Contacts WHERE Id = 1")).toString(),
              QStringLiteral("ASHA\rROSE VILLA\rKOCHI\r\r\r\rPin : 682001"));

    const QStringList before = contacts();
    // No row has Id 9, so the update finds nothing: it returns false and leaves the table as it
    // was.
    k.Id = 9;
    EXPECT_FALSE(SaveContact(Cn(), k, false));
    EXPECT_EQ(contacts(), before);
    EXPECT_FALSE(GetContact(Cn(), 9, back));
    // Both contacts are in FRIENDS, so the list of sections has that one entry.
    EXPECT_EQ(ContactSections(Cn()), QStringList{QStringLiteral("FRIENDS")});
}

// ---------------- the list filter ----------------

TEST_F(OfficeToolsTest, FilterNarrowsEachFilledBoxToValuesBeginningWithItsText)
{
    // Four contacts with different sections, cities and awkward characters, numbered 1 to 4.
    add(QStringLiteral("FRIENDS"), {"ASHA", "ROSE VILLA", "MG ROAD", "KOCHI", "ERNAKULAM"}, {}, QStringLiteral("682001"));
    add(QStringLiteral("wrapper list"), {"BINU", "100% COTTON", "", "KOTTAYAM", "KOTTAYAM"});
    add(QStringLiteral("WRAPPER 2"), {"O'NEIL", "1_A STREET", "", "KOLLAM", ""});
    add(QStringLiteral("CLIENTS"), {"ÉMILE", "RUE", "", "PARIS", ""});

    // Each case lists the Ids expected, in Id order, from one filter with the wrapper flag on or
    // off.
    struct Case {
        const char* what;
        ContactFilter filter;
        bool wrapper;
        QList<qint64> ids;
    } cases[] = {
        {"an empty screen lists every contact", {}, false, {1, 2, 3, 4}},
        {"city prefix", {.City = "KOT"}, false, {2}},
        {"city prefix without regard to case", {.City = "ko"}, false, {1, 2, 3}},
        {"section prefix", {.Section = "WRAPPER"}, false, {2, 3}},
        {"two boxes together", {.Section = "wrapper", .City = "KOL"}, false, {3}},
        {"a percent sign matches only itself", {.Add1 = "100%"}, false, {2}},
        {"an underscore matches only itself", {.Add1 = "1_"}, false, {3}},
        {"no wildcard from a typed percent", {.Add1 = "%"}, false, {}},
        {"an apostrophe is a letter", {.Name = "O'N"}, false, {3}},
        {"letters beyond ASCII", {.Name = "ÉMI"}, false, {4}},
        {"pin", {.Pin = "6820"}, false, {1}},
        {"wrappers: any section text means the WRAPPER sections", {.Section = "FRIENDS"}, true, {2, 3}},
        {"wrappers: no section text, every section", {}, true, {1, 2, 3, 4}},
        {"wrappers: the other boxes still narrow", {.Section = "x", .Name = "B"}, true, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The filter text goes out as binds next to the SQL, so quotes and wildcards in it are
        // data.
        const ContactQuery q = ContactListQuery(Cn(), c.filter, c.wrapper);
        RecordSet r;
        QList<qint64> ids;
        // Every Id the query returns is collected in order, to compare with the expected list.
        for (r.open(Cn(), q.sql, q.binds); !r.eof(); r.moveNext())
            ids << r.number(QStringLiteral("Id"));
        EXPECT_EQ(ids, c.ids);
    }
}

// ---------------- list reports ----------------

TEST_F(OfficeToolsTest, ListReportsShowTheFilteredRowsInEitherLayout)
{
    // The scripted presenter records each report instead of showing it.
    auto presenter = std::make_shared<report::ScriptedReportPresenter>();
    seams::setReportPresenter(presenter);
    add(QStringLiteral("FRIENDS"), {"ASHA", "ROSE VILLA", "MG ROAD", "KOCHI", "ERNAKULAM"}, QStringLiteral("KERALA"),
        QStringLiteral("682001"));
    add(QStringLiteral("FRIENDS"), {"BINU", "", "", "KOTTAYAM", ""});
    add(QStringLiteral("CLIENTS"), {"CHANDRAN", "HILL VIEW", "", "KOLLAM", ""});

    // "fri" matches both FRIENDS contacts but not CLIENTS. With the flag false, the list layout is
    // used.
    office::showContactList(Cn(), ContactFilter{.Section = "fri"}, false);
    // With the flag true, the detailed layout is used, and "KOTT" leaves only the KOTTAYAM
    // contact.
    office::showContactList(Cn(), ContactFilter{.City = "KOTT"}, true);
    // The presenter is reset before the assertions, so an early `ASSERT` return cannot leave it
    // installed.
    seams::setReportPresenter(nullptr);

    ASSERT_EQ(presenter->shown.size(), 2u);
    const auto& list = presenter->shown[0];
    EXPECT_EQ(list.layoutName, QStringLiteral("DtrContacts"));
    ASSERT_EQ(list.rows.rowCount(), 2);
    // In the report, AddrFull lines are separated by `\n`, where the stored block uses `\r`.
    EXPECT_EQ(list.rows.value(0, QStringLiteral("AddrFull")).toString(),
              QStringLiteral("ASHA\nROSE VILLA\nMG ROAD\nKOCHI\nERNAKULAM\n\nPin : 682001"));
    // The whole page text is compared byte for byte with the stored golden file.
    test::expectGoldenBytes(list.pages.toText().toUtf8(), QStringLiteral("DtrContacts.txt"));

    const auto& detailed = presenter->shown[1];
    EXPECT_EQ(detailed.layoutName, QStringLiteral("DtrAddressDetailed"));
    ASSERT_EQ(detailed.rows.rowCount(), 1);
    EXPECT_EQ(detailed.rows.value(0, QStringLiteral("Name")).toString(), QStringLiteral("BINU"));
    test::expectGoldenBytes(detailed.pages.toText().toUtf8(), QStringLiteral("DtrAddressDetailed.txt"));
}

// ---------------- wrappers ----------------

TEST_F(OfficeToolsTest, WrapperFileForTwoContacts)
{
    // Two WRAPPER contacts; the second has an empty Add2 and no state.
    add(QStringLiteral("WRAPPER"), {"ASHA", "ROSE VILLA", "MG ROAD", "KOCHI", "ERNAKULAM"}, QStringLiteral("KERALA"));
    add(QStringLiteral("WRAPPER"), {"BINU", "PALACE ROAD", "", "KOTTAYAM", "KOTTAYAM"});
    WrapperRequest w;
    // The first sender line has spaces around it; the golden file below pins how it prints.
    w.from1 = QStringLiteral("  Talverina MEDIA CENTRE ");
    w.from2 = QStringLiteral("Quendrasil JOURNAL");
    w.first = 1;
    w.last = 2;
    const QString path = WriteWrapperFile(Cn(), w);
    EXPECT_EQ(path, reportFilePath(QStringLiteral("Wrapper.txt")));
    const QByteArray bytes = test::readFileBytes(path);
    // The file starts with two reverse-feed lines, so line counts below skip these two head lines.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x1bj\xff\r\n\x1bj\xff\r\n")));
    const QStringList lines = readPrintLines(path);
    // Each wrapper takes 64 lines after the two head lines.
    ASSERT_EQ(lines.size(), 2 + 2 * 64);
    // The second wrapper's address: four lines, then two blank ones for Add2 and State.
    EXPECT_EQ(lines.mid(2 + 64 + 24, 6),
              (QStringList{"   BINU", "   PALACE ROAD", "   KOTTAYAM", "   KOTTAYAM", " ", " "}));
    // The golden comparison covers the whole file, escape bytes included.
    test::expectGoldenBytes(bytes, QStringLiteral("Wrapper.txt"));

    // A dash in an address prints "-" on the Latin-1 wrapper, not "?".
    add(QStringLiteral("WRAPPER"), {"CHANDRAN", "HILL VIEW \u2013 LANE 2", "", "KOLLAM", ""});
    // Printing only the third contact keeps the check on the dashed line alone.
    w.first = w.last = 3;
    const QByteArray dashed = test::readFileBytes(WriteWrapperFile(Cn(), w));
    EXPECT_TRUE(dashed.contains("   HILL VIEW - LANE 2")) << dashed.toStdString();
    // No character of the address fell back to '?' in the Latin-1 file.
    EXPECT_FALSE(dashed.contains('?'));
}

// An imported address line carrying control characters (an escape and its
// command letter, a form feed, a tab) prints them as blanks on the wrapper
// and the letter, both sent raw to the printer: the only codes the files
// hold are their own reverse feeds (ESC j 255) and the letter's form feed.
TEST_F(OfficeToolsTest, StoredControlCharactersNeverReachTheWrapperOrTheLetter)
{
    // The import file holds an ESC followed by 'E', a form feed and a tab inside address lines,
    // with CRLF endings.
    const QString path = reportFilePath(QStringLiteral("Addr.txt"));
    writeFile(path, "ASHA\x1b" "E MENON\r\nROSE\x0cVILLA\r\nMG\tROAD\r\nKOCHI\r\n$\r\n");
    ASSERT_EQ(ImportAddresses(Cn(), path).imported, 1);
    // The stored name still holds the ESC, so any blanking must happen when the print files are
    // written.
    ASSERT_TRUE(test::queryRows(QStringLiteral("SELECT Name FROM Contacts")).value(0).contains(QChar(27)))
        << "the import keeps the line as it came";

    WrapperRequest w;
    // The sender line also carries an ESC, so the wrapper's own text is checked as well as the
    // stored address.
    w.from1 = QStringLiteral("Talverina\x1bW1 MEDIA CENTRE");
    w.from2 = QStringLiteral("Quendrasil JOURNAL");
    w.first = w.last = 1;
    const struct {
        const char* print;
        QString file;
        QByteArray ownCodes;
    } prints[] = {
        {"wrapper", WriteWrapperFile(Cn(), w), QByteArray("\x1b\xff\x1b\xff")},
        {"letter", WriteLetters(Cn(), QStringLiteral("WRAPPER"), QStringLiteral("DIWALI"), QStringLiteral("Dear friend,")),
         QByteArray("\x1b\xff\x0c")},
    };
    for (const auto& p : prints) {
        SCOPED_TRACE(p.print);
        // Bytes below 0x20, DEL and 0xff are gathered in the order they appear.
        QByteArray codes;
        for (const QByteArray& line : readPrintLineBytes(p.file))
            for (const char ch : line)
                if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f || static_cast<unsigned char>(ch) == 0xff)
                    codes += ch;
        EXPECT_EQ(codes, p.ownCodes);
        const QList<QByteArray> lines = readPrintLineBytes(p.file);
        // The ESC became a blank and its 'E' stayed, giving "ASHA E MENON". The tab became the
        // space in "MG ROAD".
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QByteArray& l) { return l.contains("ASHA E MENON"); }));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QByteArray& l) { return l.contains("MG ROAD"); }));
    }
}

TEST_F(OfficeToolsTest, WrapperRangeCountsPositionsOfTheSelection)
{
    // Five WRAPPER contacts, A to E, are Ids 1 to 5, and the OTHERS contact Z is Id 6.
    for (const char* name : {"A", "B", "C", "D", "E"})
        add(QStringLiteral("WRAPPER"), {name, "STREET"});
    add(QStringLiteral("OTHERS"), {"Z", "STREET"});
    const auto names = [](const QString& path) {
        QStringList out;
        const QStringList lines = readPrintLines(path);
        for (int i = 2; i < lines.size(); i += 64)
            out << lines[i + 24].trimmed();
        return out;
    };
    // First and last are positions within the selected contacts, not Ids.
    struct Case {
        const char* what;
        QString section;
        qint64 first, last;
        QStringList printed;
    } cases[] = {
        {"positions 2 to 3 of five", QStringLiteral("WRAPPER"), 2, 3, {"B", "C"}},
        {"empty range boxes print none", QStringLiteral("W"), 0, 0, {}},
        {"any section text takes the WRAPPER sections", QStringLiteral("OTHERS"), 5, 9, {"E"}},
        {"an empty section takes every section", QString(), 6, 6, {"Z"}},
    };
    // For OTHERS with 5 to 9, the selection is the WRAPPER sections. Position 5 is E, and the
    // positions past the end print nothing. With an empty section, all six contacts are selected
    // and position 6 is Z.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WrapperRequest w;
        w.filter.Section = c.section;
        w.first = c.first;
        w.last = c.last;
        const QString path = WriteWrapperFile(Cn(), w);
        EXPECT_EQ(names(path), c.printed);
        // The file holds just the head lines plus 64 per wrapper printed, so an empty range gives
        // 2 lines.
        EXPECT_EQ(readPrintLines(path).size(), 2 + 64 * c.printed.size());
    }

    // No contact selected: no file at all.
    QFile::remove(reportFilePath(QStringLiteral("Wrapper.txt")));
    // The file left by the cases above was removed first, so its absence afterwards shows this
    // call wrote none.
    WrapperRequest none;
    none.filter.Name = QStringLiteral("NOBODY");
    none.first = 1;
    none.last = 9;
    EXPECT_EQ(WriteWrapperFile(Cn(), none), QString());
    EXPECT_FALSE(QFile::exists(reportFilePath(QStringLiteral("Wrapper.txt"))));
}

TEST_F(OfficeToolsTest, DosPrintSendsTheBytesToTheReportPrinterOrSaysItFailed)
{
    // One WRAPPER contact gives one wrapper.
    add(QStringLiteral("WRAPPER"), {"ASHA", "ROSE VILLA"});
    WrapperRequest w;
    w.first = w.last = 1;
    const QString path = WriteWrapperFile(Cn(), w);
    const QString target = reportFilePath(QStringLiteral("printer.out"));
    RptPrinterName = QStringLiteral("file:") + target;
    // With a "file:" printer, the print file's bytes are copied to that file unchanged, and no
    // message is shown.
    EXPECT_TRUE(DosPrint(path));
    EXPECT_EQ(test::readFileBytes(target), test::readFileBytes(path));
    EXPECT_TRUE(home->prompt().messages.empty());

    // The target folder does not exist, so the print fails.
    RptPrinterName = QStringLiteral("file:") + QDir(home->path()).filePath(QStringLiteral("no/such/folder/x"));
    EXPECT_FALSE(DosPrint(path));
    EXPECT_EQ(home->prompt().lastText(),
              QStringLiteral("Please Turn On The Printer or Select Correct Printer Port Or Share Name "));
    // A failed print leaves the wrapper file in place.
    EXPECT_TRUE(QFile::exists(path));
}

// ---------------- import ----------------

TEST_F(OfficeToolsTest, ImportStoresEachBlockAsAWrapperContact)
{
    // Blocks end at a "$" line, and " $ " with spaces also ends one. The last block has no "$", so
    // it is not stored. Lines map to Name, Add1, Add2, City and District.
    const QString path = reportFilePath(QStringLiteral("Addr.txt"));
    writeFile(path, "ASHA\r\nROSE VILLA\r\nMG ROAD\r\nKOCHI\r\nERNAKULAM\r\n$\r\n"
                    "BINU\r\nPALACE ROAD\r\nNEAR TEMPLE\r\n $ \r\n"
                    "CHANDRAN\r\nNOT STORED\r\n");
    const ImportResult r = ImportAddresses(Cn(), path);
    EXPECT_EQ(r.refusal, QString());
    // Only the two closed blocks are imported.
    EXPECT_EQ(r.imported, 2);
    EXPECT_EQ(contacts(), (QStringList{"1|WRAPPER|ASHA|ROSE VILLA|MG ROAD|KOCHI|ERNAKULAM",
                                       "2|WRAPPER|BINU|PALACE ROAD|NEAR TEMPLE||"}));
    // State stays empty, every imported contact gets the same CommonId, and AddrFull keeps its
    // seven slots.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT State, CommonId, AddrFull FROM Contacts ORDER BY Id")),
              (QStringList{"|D0001|ASHA\rROSE VILLA\rMG ROAD\rKOCHI\rERNAKULAM\r\r",
                           "|D0001|BINU\rPALACE ROAD\rNEAR TEMPLE\r\r\r\r"}));
}

TEST_F(OfficeToolsTest, ImportRefusesTheWholeFileWithTheLineAtFault)
{
    // One contact exists before the import, so a refused file must leave it alone and add nothing.
    add(QStringLiteral("FRIENDS"), {"ASHA", "ROSE VILLA"});
    const QStringList before = contacts();
    const QString path = reportFilePath(QStringLiteral("Addr.txt"));
    QByteArray eleven = "GOOD\n$\n";
    for (int i = 1; i <= 11; ++i)
        eleven += "LINE " + QByteArray::number(i) + "\n";
    eleven += "$\n";
    struct Case {
        const char* what;
        QByteArray bytes;
        QString refusalStart;
    } cases[] = {
        {"eleven lines in a block", eleven, "Line 13 of \"Addr.txt\""},
        {"a 41-character line", "GOOD\n$\nNAME\n" + QByteArray(41, 'X') + "\n$\n", "Line 4 of \"Addr.txt\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, c.bytes);
        const ImportResult r = ImportAddresses(Cn(), path);
        EXPECT_TRUE(r.refusal.startsWith(c.refusalStart)) << r.refusal.toStdString();
        EXPECT_EQ(r.imported, 0);
        // The refusal covers the whole file: even the "GOOD" block before the fault is not stored.
        EXPECT_EQ(contacts(), before);
    }
    // A 41-character sixth line is read and not stored, so it does no harm.
    writeFile(path, "A\nB\nC\nD\nE\n" + QByteArray(60, 'Y') + "\n$\n");
    // Only the first five lines of a block are stored, so the long sixth line is read without
    // being refused.
    EXPECT_EQ(ImportAddresses(Cn(), path).imported, 1);

    QFile::remove(path);
    // When the file is missing, the refusal names the folder where it was looked for.
    const ImportResult missing = ImportAddresses(Cn(), path);
    EXPECT_EQ(missing.refusal,
              QStringLiteral("\"Addr.txt\" was not found in %1").arg(QFileInfo(path).absolutePath()));
}

TEST(AddressBlocks, ReadsUtf8OrElseLatin1)
{
    // Valid UTF-8 bytes, here C3 89 for É, are read as UTF-8.
    EXPECT_EQ(ParseAddressBlocks("\xc3\x89MILE\n$\n").blocks.value(0).value(0), QStringLiteral("ÉMILE"));
    // The single byte C9 is not valid UTF-8, so the line is read as Latin-1, where C9 is É.
    EXPECT_EQ(ParseAddressBlocks("\xc9MILE\n$\n").blocks.value(0).value(0), QStringLiteral("ÉMILE"));
}

// ---------------- access code ----------------

TEST_F(OfficeToolsTest, ToolsCodeComesFromItsSettingWithTheOldCodeAsDefault)
{
    // With no setting stored, only the built-in code matches, and an empty answer never does.
    EXPECT_TRUE(OfficeToolsCodeMatches(QStringLiteral("7302815946")));
    EXPECT_FALSE(OfficeToolsCodeMatches(QStringLiteral("5071846302")));
    EXPECT_FALSE(OfficeToolsCodeMatches(QString()));
    // Once the setting is stored, it replaces the built-in code entirely.
    RegSettings::setValue(RegSettings::AccSetupKey + QStringLiteral("OfficeToolsCode"), QStringLiteral("1234"));
    EXPECT_TRUE(OfficeToolsCodeMatches(QStringLiteral("1234")));
    EXPECT_FALSE(OfficeToolsCodeMatches(QStringLiteral("7302815946")));
    // The console's code is a setting of its own.
    EXPECT_TRUE(SetupCodeMatches(QStringLiteral("5071846302")));
}

// ---------------- messages and letters ----------------

TEST_F(OfficeToolsTest, MessagesAddReplaceAndDelete)
{
    // Each new message takes the next RefNo, starting at 1.
    EXPECT_EQ(AddMessage(Cn(), QStringLiteral("DIWALI"), QStringLiteral("Greetings")), 1);
    EXPECT_EQ(AddMessage(Cn(), QStringLiteral("ONAM"), QStringLiteral("Happy Onam")), 2);
    // The new text is stored trimmed: " Best wishes " becomes "Best wishes".
    ReplaceMessage(Cn(), 1, QStringLiteral("DEEPAVALI"), QStringLiteral(" Best wishes "));
    const QString rows = QStringLiteral("SELECT RefNo, Occassion, Message FROM Message_Mst ORDER BY RefNo");
    EXPECT_EQ(test::queryRows(rows), (QStringList{"1|DEEPAVALI|Best wishes", "2|ONAM|Happy Onam"}));

    // The insert fails after the delete: the old row stays.
    test::refuseInserts(QStringLiteral("Message_Mst"));
    // The refused insert throws `DbError`, and row 2 still reads as before.
    EXPECT_THROW(ReplaceMessage(Cn(), 2, QStringLiteral("X"), QStringLiteral("Y")), DbError);
    EXPECT_EQ(test::queryRows(rows), (QStringList{"1|DEEPAVALI|Best wishes", "2|ONAM|Happy Onam"}));

    // The return is the number of rows deleted, so deleting a RefNo already gone gives 0.
    EXPECT_EQ(DeleteMessage(Cn(), 2), 1);
    EXPECT_EQ(DeleteMessage(Cn(), 2), 0);
    EXPECT_EQ(test::queryRows(rows), QStringList{"1|DEEPAVALI|Best wishes"});
}

TEST_F(OfficeToolsTest, LettersOneSheetPerContactOfTheSection)
{
    // The letterhead comes from these company globals, with an empty third line.
    CmpName = QStringLiteral("KOVRA TRADERS");
    CmpAdd1 = QStringLiteral("MAIN ROAD");
    CmpAdd2 = QStringLiteral("KOCHI");
    CmpAdd3 = QString();
    // Three contacts are in FRIENDS or Friends and one is in CLIENTS.
    add(QStringLiteral("FRIENDS"), {"ASHA", "ROSE VILLA", "MG ROAD", "KOCHI", "ERNAKULAM"}, QStringLiteral("KERALA"));
    add(QStringLiteral("CLIENTS"), {"ZED", "X"});
    add(QStringLiteral("Friends"), {"BINU", "PALACE ROAD", "", "KOTTAYAM", "KOTTAYAM"});
    add(QStringLiteral("FRIENDS"), {"CHANDRAN", "HILL VIEW", "LANE 2", "KOLLAM", ""});

    // " friends " matches FRIENDS and Friends regardless of case and surrounding spaces, so three
    // sheets are written, in Id order.
    const QString path =
        WriteLetters(Cn(), QStringLiteral(" friends "), QStringLiteral("DIWALI"), QStringLiteral("Dear friend,\nHappy Diwali."));
    EXPECT_EQ(path, reportFilePath(QStringLiteral("Mail.txt")));
    EXPECT_EQ(RptFile, path);
    const QStringList lines = readPrintLines(path);
    // One head line, then 22 lines per sheet.
    ASSERT_EQ(lines.size(), 1 + 3 * 22);
    // Binu's empty Add2 keeps its line.
    EXPECT_EQ(lines.mid(1 + 22 + 5, 6), (QStringList{"BINU", "PALACE ROAD", "", "KOTTAYAM", "KOTTAYAM", ""}));
    // The golden file pins the whole letter, letterhead and layout included.
    test::expectGoldenBytes(test::readFileBytes(path), QStringLiteral("Mail.txt"));

    // No contact is in NOBODY, so the file holds only its reverse-feed head line.
    WriteLetters(Cn(), QStringLiteral("NOBODY"), QStringLiteral("DIWALI"), QStringLiteral("x"));
    EXPECT_EQ(test::readFileBytes(path), QByteArray("\x1bj\xff\r\n"));

    // The print file is Latin-1: the rupee sign, dashes and curly quotes of a
    // letter and of its letterhead print as that code page can show them
    // (they once printed "?").
    CmpAdd3 = QStringLiteral("KOCHI \u2013 682001");
    // Each sign in the message and letterhead maps to Latin-1: ₹ becomes "Rs.", both dashes become
    // "-", curly quotes become straight ones, and the ellipsis becomes "...".
    WriteLetters(Cn(), QStringLiteral("FRIENDS"), QStringLiteral("OFFER \u2013 DIWALI"),
                 QStringLiteral("Gift of \u20B9500 \u2014 2025\u20132026, \u201Cwith love\u201D \u2018ours\u2019\u2026"));
    const QList<QByteArray> bytes = readPrintLineBytes(path);
    EXPECT_FALSE(test::readFileBytes(path).contains('?'));
    EXPECT_TRUE(bytes.contains(QByteArray("Gift of Rs.500 - 2025-2026, \"with love\" 'ours'...")));
    // The occasion and the letterhead lines are centred in 80 columns after the dash is replaced.
    EXPECT_TRUE(bytes.contains(CenterText(QStringLiteral("OFFER - DIWALI"), 80).toLatin1()));
    EXPECT_TRUE(bytes.contains(CenterText(QStringLiteral("KOCHI - 682001"), 80).toLatin1()));
    // `CmpAdd3` is a global, so it is emptied for the tests that follow.
    CmpAdd3 = QString();
}

}  // namespace
