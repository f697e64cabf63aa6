// Suppliers and their address-book copies.

#include "Contacts.h"
#include "InventoryFixture.h"
#include "Supplier.h"

using namespace kovra;

namespace {

using SupplierTest = test::CompanyDbTest;

Supplier supplier(qint32 code, const QString& name, const QString& add1, const QString& add2,
                  const QString& add3 = {})
{
    Supplier s;
    s.SupCode = code;
    s.SupName = name;
    s.SupAdd1 = add1;
    s.SupAdd2 = add2;
    s.SupAdd3 = add3;
    s.SupPhone = QStringLiteral("0484 2345678");
    s.SupMobile = QStringLiteral("9847000000");
    s.SupTinNo = QStringLiteral("32071234567");
    return s;
}

// Rows come back as their columns joined by "|" and ordered by code, so each case can compare
// whole lists with a fixed order.
const QString kSuppliers = QStringLiteral("SELECT Sup_Code, Sup_Name, Sup_Add3 FROM Supplier_Mst ORDER BY Sup_Code");
// Each expected AddrFull is the copy's name and address lines, each followed by a carriage return,
// then further empty carriage-return fields.
const QString kContacts = QStringLiteral(
    "SELECT Id, Section, CommonId, Name, Add1, Add2, City, PhoneRes, Mobile, AddrFull FROM Contacts ORDER BY Id");

// The cases share one database and run in order, so each expected list is the state after all
// earlier steps; moving or dropping a case changes what later cases must expect.
TEST_F(SupplierTest, SavesKeepOneCopyEachInTheAddressBook)
{
    // Every copy's PhoneRes and Mobile columns carry the fixed phone and mobile set by the
    // supplier helper.
    const QString ph = QStringLiteral("0484 2345678|9847000000");
    struct Case {
        const char* what;
        std::function<void()> act;
        QStringList suppliers, contacts;
    } cases[] = {
        {"the first supplier: code 1, copy S1 under id 1",
         [] { SaveSupplierWithCopy(*std::make_unique<Supplier>(supplier(0, " ABC TRADERS ", "MAIN ROAD", "KOCHI"))); },
         {"1|ABC TRADERS|"},
         {"1|SUPPLIER|S1|ABC TRADERS|MAIN ROAD|KOCHI||" + ph + "|ABC TRADERS\rMAIN ROAD\rKOCHI\r\r\r\r"}},
        {"another section's row takes id 9: the next copy gets 10",
         [] {
             // A row of another section is written straight to Contacts with id 9; the following
             // supplier copy is expected to get 10, not 2.
             Contact k;
             k.Id = 9;
             k.Section = QStringLiteral("FRIENDS");
             k.Name = QStringLiteral("ANU");
             Sp_Insert_Contacts(Cn(), k);
             Supplier s = supplier(0, "XYZ AGENCIES", "PARK ST", "THRISSUR");
             SaveSupplierWithCopy(s);
         },
         {"1|ABC TRADERS|", "2|XYZ AGENCIES|"},
         {"1|SUPPLIER|S1|ABC TRADERS|MAIN ROAD|KOCHI||" + ph + "|ABC TRADERS\rMAIN ROAD\rKOCHI\r\r\r\r",
          "9|FRIENDS||ANU||||||", "10|SUPPLIER|S2|XYZ AGENCIES|PARK ST|THRISSUR||" + ph + "|XYZ AGENCIES\rPARK ST\rTHRISSUR\r\r\r\r"}},
        {"the same name and first two lines: saved without a copy",
         [] {
             // The name differs only in case and the first line only in a trailing blank, yet this
             // counts as the same, so no copy is made although the third line differs; the
             // supplier row still keeps its text as given.
             Supplier s = supplier(0, "abc traders", "Main Road ", "KOCHI", "NEAR BUS STAND");
             EXPECT_FALSE(SaveSupplierWithCopy(s).copied);
         },
         {"1|ABC TRADERS|", "2|XYZ AGENCIES|", "3|abc traders|NEAR BUS STAND"},
         {"1|SUPPLIER|S1|ABC TRADERS|MAIN ROAD|KOCHI||" + ph + "|ABC TRADERS\rMAIN ROAD\rKOCHI\r\r\r\r",
          "9|FRIENDS||ANU||||||", "10|SUPPLIER|S2|XYZ AGENCIES|PARK ST|THRISSUR||" + ph + "|XYZ AGENCIES\rPARK ST\rTHRISSUR\r\r\r\r"}},
        {"a modify keeps the copy's id with the new values",
         [] {
             // Code 1 is an existing supplier, so this save modifies it; its copy keeps id 1 and
             // takes the new third line.
             Supplier s = supplier(1, "ABC TRADERS", "MAIN ROAD", "KOCHI", "ERNAKULAM");
             EXPECT_EQ(SaveSupplierWithCopy(s).contactId, 1);
         },
         {"1|ABC TRADERS|ERNAKULAM", "2|XYZ AGENCIES|", "3|abc traders|NEAR BUS STAND"},
         {"1|SUPPLIER|S1|ABC TRADERS|MAIN ROAD|KOCHI|ERNAKULAM|" + ph + "|ABC TRADERS\rMAIN ROAD\rKOCHI\rERNAKULAM\r\r\r",
          "9|FRIENDS||ANU||||||", "10|SUPPLIER|S2|XYZ AGENCIES|PARK ST|THRISSUR||" + ph + "|XYZ AGENCIES\rPARK ST\rTHRISSUR\r\r\r\r"}},
        {"a modify of a supplier without a copy: a new id",
         [] {
             // Supplier 3 was saved without a copy, so modifying it adds one with the next id, 11,
             // and common id S3.
             Supplier s = supplier(3, "ABC TRADING CO", "MAIN ROAD", "KOCHI");
             EXPECT_TRUE(SaveSupplierWithCopy(s).copied);
         },
         {"1|ABC TRADERS|ERNAKULAM", "2|XYZ AGENCIES|", "3|ABC TRADING CO|"},
         {"1|SUPPLIER|S1|ABC TRADERS|MAIN ROAD|KOCHI|ERNAKULAM|" + ph + "|ABC TRADERS\rMAIN ROAD\rKOCHI\rERNAKULAM\r\r\r",
          "9|FRIENDS||ANU||||||", "10|SUPPLIER|S2|XYZ AGENCIES|PARK ST|THRISSUR||" + ph + "|XYZ AGENCIES\rPARK ST\rTHRISSUR\r\r\r\r",
          "11|SUPPLIER|S3|ABC TRADING CO|MAIN ROAD|KOCHI||" + ph + "|ABC TRADING CO\rMAIN ROAD\rKOCHI\r\r\r\r"}},
        {"a deleted supplier leaves its copy", [] { DeleteSupplierRow(Cn(), 2); },
         {"1|ABC TRADERS|ERNAKULAM", "3|ABC TRADING CO|"},
         {"1|SUPPLIER|S1|ABC TRADERS|MAIN ROAD|KOCHI|ERNAKULAM|" + ph + "|ABC TRADERS\rMAIN ROAD\rKOCHI\rERNAKULAM\r\r\r",
          "9|FRIENDS||ANU||||||", "10|SUPPLIER|S2|XYZ AGENCIES|PARK ST|THRISSUR||" + ph + "|XYZ AGENCIES\rPARK ST\rTHRISSUR\r\r\r\r",
          "11|SUPPLIER|S3|ABC TRADING CO|MAIN ROAD|KOCHI||" + ph + "|ABC TRADING CO\rMAIN ROAD\rKOCHI\r\r\r\r"}},
    };
    // SCOPED_TRACE tags any failure with the case's text, since the lambdas and lists alone don't
    // say which step broke.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(test::queryRows(kSuppliers), c.suppliers);
        EXPECT_EQ(test::queryRows(kContacts), c.contacts);
    }
}

// A save whose new copy can't be inserted must throw DbError and leave both tables exactly as
// before the call.
TEST_F(SupplierTest, AFailedModifyLeavesSupplierAndCopyAsTheyWere)
{
    Supplier first = supplier(0, "ABC TRADERS", "MAIN ROAD", "KOCHI");
    SaveSupplierWithCopy(first);
    // Snapshots taken after the first save are what both tables must still hold once the failing
    // save has thrown.
    const QStringList suppliers = test::queryRows(kSuppliers);
    const QStringList contacts = test::queryRows(kContacts);

    // The new copy is refused after the old one was taken out.
    test::refuseInserts(QStringLiteral("Contacts"));
    Supplier changed = supplier(1, "ABC TRADERS LTD", "NEW ROAD", "KOCHI");
    EXPECT_THROW(SaveSupplierWithCopy(changed), DbError);
    // Equality here means the supplier's new name and the old copy's removal were both undone, not
    // only the refused insert.
    EXPECT_EQ(test::queryRows(kSuppliers), suppliers);
    EXPECT_EQ(test::queryRows(kContacts), contacts);
}

}  // namespace
