// The address book's insert and its address block.

#include "Contacts.h"
#include "DataAccess.h"
#include "TestSupport.h"

using namespace kovra;

namespace {

using ContactsTest = test::CompanyDbTest;

// The six lines give seven segments joined by carriage returns. The non-blank lines move up into
// five slots with empty padding below, then comes an empty segment, then "Pin : " and the pin, or
// nothing when the pin is blank. A line of spaces counts as blank.
TEST(AddressBlock, BlankLinesMoveUpAndPadBelow)
{
    struct Case {
        const char* what;
        QStringList lines;  // name, add1, add2, city, district, pin
        QString block;
    } cases[] = {
        {"one blank line and a pin", {"A", "B", "C", "", "D", "123"}, "A\rB\rC\rD\r\r\rPin : 123"},
        {"every line and no pin", {"A", "B", "C", "E", "D", ""}, "A\rB\rC\rE\rD\r\r"},
        {"blank lines and a blank pin", {"A", "  ", "", "", "", "   "}, "A\r\r\r\r\r\r"},
        {"a blank first line", {" ", "B", "C", "E", "D", "9"}, "B\rC\rE\rD\r\r\rPin : 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AddressBlock(c.lines[0], c.lines[1], c.lines[2], c.lines[3], c.lines[4], c.lines[5]), c.block);
    }
}

TEST_F(ContactsTest, InsertThenTheBlockFromTheStoredRow)
{
    Contact k;
    k.Id = 4;
    k.Section = QStringLiteral("FRIENDS");
    k.Name = QStringLiteral("O'NEIL");
    k.Add1 = QStringLiteral("2 HILL ST");
    k.District = QStringLiteral("KOTTAYAM");
    k.Pin = QStringLiteral("686001");
    k.Dob = QDate(1980, 12, 25);
    Sp_Insert_Contacts(Cn(), k);
    // The insert alone leaves AddrFull empty; UpdateContacts then builds it from the stored row.
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT AddrFull FROM Contacts WHERE Id = 4")).toString(), QString());
    UpdateContacts(Cn(), 4);
    UpdateContacts(Cn(), 99);  // no such row: nothing happens

    RecordSet r;
    ASSERT_TRUE(r.open(Cn(), QStringLiteral("SELECT AddrFull, Dob, VisaExpDt FROM Contacts WHERE Id = 4")));
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("O'NEIL\r2 HILL ST\rKOTTAYAM\r\r\r\rPin : 686001"));
    EXPECT_EQ(r.date(QStringLiteral("Dob")), QDate(1980, 12, 25));
    // A date never given reads back as NoContactDate().
    EXPECT_EQ(r.date(QStringLiteral("VisaExpDt")), NoContactDate());
    // An id that is taken is refused.
    EXPECT_THROW(Sp_Insert_Contacts(Cn(), k), DbError);
}

}  // namespace
