// Vehicles and trip sheets: their saves on both back ends, the trip
// arithmetic, the vehicle list and the trip register's rows and pages.

#include "Database.h"
#include "InventoryFixture.h"
#include "LoginState.h"
#include "ReportPagination.h"
#include "TextReport.h"
#include "TripSheet.h"
#include "VehicleMst.h"

using namespace kovra;

namespace {

// Fixture for the vehicle and trip tests; its helpers write through the same save calls the tests
// check.
class VehicleTest : public test::LetterheadTest {
protected:
    // Returns the prompt's texts and clears them, so each check sees only the messages raised
    // since the previous call.
    QStringList takeMessages()
    {
        const QStringList t = home->prompt().texts();
        home->prompt().messages.clear();
        return t;
    }
    // Saves a new vehicle master from Latin-1 text and returns the save's result; the rate is read
    // with Decimal::leadingNumber, so "0" or a default leaves a zero rate.
    static bool addVehicle(const char* regNo, const char* name, const char* rate = "0")
    {
        VehicleMst v;
        v.VmRegNo = QString::fromLatin1(regNo);
        v.VmName = QString::fromLatin1(name);
        v.VmRateKm = Decimal::leadingNumber(QString::fromLatin1(rate));
        return v.SaveVehicle_Mst(true);
    }
    // Saves a new trip with a fixed route and the income equal to the run cost, expects the save
    // to succeed, and returns the reference number the save assigns.
    static qint32 addTrip(const char* no, QDate date, const char* regNo, int kmRun = 0, const char* cost = "0")
    {
        VehicleMst t;
        t.VtNo = QString::fromLatin1(no);
        t.VtDate = date;
        t.VtRegNo = QString::fromLatin1(regNo);
        t.VtFrom = QStringLiteral("YARD");
        t.VtTo = QStringLiteral("O'BRIEN SITE");
        t.VtKmRun = kmRun;
        t.VtRunCost = Decimal::leadingNumber(QString::fromLatin1(cost));
        t.VtIncome = t.VtRunCost;
        EXPECT_TRUE(t.SaveVehicle_Trn(true));
        return t.VtRefNo;
    }
};

// The first save draws code 1, and the save sets VmCode on the object itself.
TEST_F(VehicleTest, VehicleSavesDrawCodesAndRefuseTakenNumbers)
{
    VehicleMst v;
    v.VmRegNo = QStringLiteral("KA01");
    v.VmName = QStringLiteral("tipper");
    v.VmRateKm = *Decimal::parse(u"8.5");
    ASSERT_TRUE(v.SaveVehicle_Mst(true));
    EXPECT_EQ(v.VmCode, 1);
    ASSERT_TRUE(addVehicle("kl07 ab", "lorry"));
    EXPECT_EQ(takeMessages(), (QStringList{"Saved Succesfully", "Saved Succesfully"}));

    // Each case saves a vehicle with a new name and a default rate. The number check ignores
    // letter case and leading or trailing blanks, so "ka01 " and " KA01" both clash with "KA01". A
    // modify may keep its own number.
    struct Case {
        const char* what;
        bool addNew;
        qint32 code;
        const char* regNo;
        bool saved;
        const char* message;
    } cases[] = {
        {"a modify that keeps its number", false, 1, "KA01", true, "Saved Succesfully"},
        {"a new number taken, other case and trailing blank", true, 0, "ka01 ", false, "Vehicle No Already Exists"},
        {"a modify to another vehicle's number", false, 2, " KA01", false, "Vehicle No Already Exists"},
        {"a modify of a missing vehicle", false, 9, "MH12", false, "No Record Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VehicleMst m;
        m.VmCode = c.code;
        m.VmRegNo = QString::fromLatin1(c.regNo);
        m.VmName = QStringLiteral("Renamed");
        EXPECT_EQ(m.SaveVehicle_Mst(c.addNew), c.saved);
        EXPECT_EQ(takeMessages(), QStringList{QString::fromLatin1(c.message)});
    }
    // Names come back upper-cased while numbers keep their case and blanks ("kl07 ab"). Vehicle
    // 1's rate of 8.5 reads 0 because the modify case stored its default zero rate.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Vm_Code, Vm_RegNo, Vm_Name, Vm_RateKm FROM Vehicle_Mst ORDER BY Vm_Code")),
              (QStringList{"1|KA01|RENAMED|0", "2|kl07 ab|LORRY|0"}));

    VehicleMst g;
    g.VmCode = 2;
    ASSERT_TRUE(g.GetVehicle_Mst());
    EXPECT_EQ(g.VmRegNo, QStringLiteral("kl07 ab"));
    // A failed fetch leaves the fields from the earlier fetch in place, so the name still reads
    // LORRY.
    g.VmCode = 5;
    EXPECT_FALSE(g.GetVehicle_Mst());
    EXPECT_EQ(g.VmName, QStringLiteral("LORRY"));
}

TEST_F(VehicleTest, TripSavesKeepEveryFieldAndZeroes)
{
    VehicleMst t;
    t.VtNo = QStringLiteral("T1");
    t.VtDate = QDate(2024, 4, 5);
    t.VtRegNo = QStringLiteral("KA01");
    t.VtFrom = QStringLiteral("YARD");
    t.VtTo = QStringLiteral("O'BRIEN SITE");
    t.VtTripNarr = QStringLiteral("SAND");
    t.VtKmStart = 12500;
    t.VtKmEnd = 12620;
    t.VtKmRun = 120;
    t.VtRateKm = *Decimal::parse(u"8.5");
    t.VtRunCost = Decimal(1020);
    t.VtIncome = Decimal(1020);
    t.VtDslExp = *Decimal::parse(u"350.25");
    ASSERT_TRUE(t.SaveVehicle_Trn(true));
    EXPECT_EQ(t.VtRefNo, 1);
    // A second trip with the same trip number also saves and takes the next reference, so the trip
    // number is not unique.
    VehicleMst same;
    same.VtNo = QStringLiteral("T1");
    same.VtDate = QDate(2024, 4, 6);
    ASSERT_TRUE(same.SaveVehicle_Trn(true));
    EXPECT_EQ(same.VtRefNo, 2);
    EXPECT_EQ(takeMessages(), (QStringList{"Saved Succesfully", "Saved Succesfully"}));

    // Zero figures are stored as 0, never Null.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Vt_RefNo, Vt_No, Vt_KmRun, Vt_RateKm, Vt_RunCost, Vt_Income, "
                                             "Vt_MtlExp, Vt_DslExp, Vt_WksExp, Vt_PrtExp FROM Vehicle_Trn "
                                             "WHERE Vt_RateKm IS NOT NULL AND Vt_MtlExp IS NOT NULL ORDER BY Vt_RefNo")),
              (QStringList{"1|T1|120|85000|10200000|10200000|0|3502500|0|0", "2|T1|0|0|0|0|0|0|0|0"}));

    // Reading back by reference restores the date, the destination with its apostrophe, the
    // readings and the decimal expense.
    VehicleMst back;
    back.VtRefNo = 1;
    ASSERT_TRUE(back.GetVehicle_Trn());
    EXPECT_EQ(back.VtDate, QDate(2024, 4, 5));
    EXPECT_EQ(back.VtTo, QStringLiteral("O'BRIEN SITE"));
    EXPECT_EQ(back.VtKmEnd, 12620);
    EXPECT_EQ(back.VtDslExp, *Decimal::parse(u"350.25"));

    // A rewrite changes its own row; one of a missing trip writes nothing.
    back.VtIncome = Decimal(1100);
    EXPECT_TRUE(back.SaveVehicle_Trn(false));
    // Reference 0 matches no stored trip, so the rewrite reports No Record Found and returns
    // false.
    back.VtRefNo = 0;
    EXPECT_FALSE(back.SaveVehicle_Trn(false));
    EXPECT_EQ(takeMessages(), (QStringList{"Saved Succesfully", "No Record Found"}));
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Vt_RefNo, Vt_Income FROM Vehicle_Trn ORDER BY Vt_RefNo")),
              (QStringList{"1|11000000", "2|0"}));

    // The table's definition in code is the schema's own; an existing table is no failure.
    VehicleMst::CreateTable(Cn());
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT COUNT(*) FROM Vehicle_Trn")), QStringList{"2"});
    // After the table is dropped and made again, reference numbering starts over at 1.
    Cn().exec(QStringLiteral("DROP TABLE Vehicle_Trn"));
    VehicleMst::CreateTable(Cn());
    ASSERT_TRUE(same.SaveVehicle_Trn(true));
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Vt_RefNo, Vt_No, Vt_Date FROM Vehicle_Trn")),
              QStringList{"1|T1|2024-04-06"});
}

// The distance and its cost are worked out afresh from the readings and
// the rate every time: an end not above the start leaves no distance and
// no cost, never the figures of an earlier reading.
TEST(TripArithmetic, RunAndCostFromTheReadingsAndTheRateAsTheyStand)
{
    // An empty expected string means the result box is left blank. An empty start reading counts
    // as 0, and a rate such as "2.25x" is read up to its number: 40 km at 2.25 gives 90.
    struct Case {
        const char* start;
        const char* end;
        const char* rate;
        const char* kmRun;  // nullptr: refused (a cost past the largest amount)
        const char* runCost;
    } cases[] = {
        {"12500", "12620", "8.5", "120", "1020"},
        {"12620", "12620", "8.5", "", ""},
        {"12700", "12620", "8.5", "", ""},
        {"12500", "", "8.5", "", ""},
        {"12500", "12620", "0", "120", ""},
        {"12500", "12620", "", "120", ""},
        {"", "40", "2.25x", "40", "90"},
        // A rate of more places than paise: the cost is money, cut to the paisa.
        {"3", "250", "0.001", "247", "0.24"},
        {"100", "103", "8.1255", "3", "24.37"},
        {"0", "1", "0.0099", "1", "0"},
        {"0", "99999999", "99999999", nullptr, nullptr},  // past the largest amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end + " " + c.rate);
        const auto r = CalculateTrip(QString::fromLatin1(c.start), QString::fromLatin1(c.end), QString::fromLatin1(c.rate));
        ASSERT_EQ(r.has_value(), c.kmRun != nullptr);
        if (r) {
            EXPECT_EQ(r->kmRun, QString::fromLatin1(c.kmRun));
            EXPECT_EQ(r->runCost, QString::fromLatin1(c.runCost));
        }
    }
    // The income follows the cost until the clerk types one of his own.
    struct Income {
        const char* income;
        const char* oldCost;
        const char* newCost;
        const char* after;
    } incomes[] = {
        {"", "", "1020", "1020"},         {"1020", "1020", "1700", "1700"}, {"1020.00", "1020", "", ""},
        {"1500", "1020", "1700", "1500"}, {"0", "1020", "1700", "0"},       {"", "1020", "", ""},
    };
    for (const Income& c : incomes)
        EXPECT_EQ(TripIncome(QString::fromLatin1(c.income), QString::fromLatin1(c.oldCost), QString::fromLatin1(c.newCost)),
                  QString::fromLatin1(c.after))
            << c.income << " " << c.oldCost << " " << c.newCost;
    // A blank trip number falls back to the trip date written dd-MM-yy, and any other number is
    // trimmed.
    EXPECT_EQ(TripNumber(QStringLiteral("  "), QDate(2024, 4, 5)), QStringLiteral("05-04-24"));
    EXPECT_EQ(TripNumber(QStringLiteral(" T7 "), QDate(2024, 4, 5)), QStringLiteral("T7"));
    // Halves round to the even whole number (12.5 gives 12, 13.5 gives 14). Text that is not a
    // number gives 0, not an empty result.
    EXPECT_EQ(TripBoxKm(QStringLiteral("12.5")), 12);
    EXPECT_EQ(TripBoxKm(QStringLiteral("13.5")), 14);
    EXPECT_EQ(TripBoxKm(QStringLiteral("abc")), 0);
    // The kilometre columns hold 32 bits: a reading beyond them is none, never wrapped.
    EXPECT_EQ(TripBoxKm(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(TripBoxKm(QStringLiteral("2147483648")), std::nullopt);
    EXPECT_EQ(TripBoxKm(QStringLiteral("5000000000")), std::nullopt);
}

TEST_F(VehicleTest, VehicleListByNameByNumberAndEmpty)
{
    // An empty master still writes a report, checked against its own golden file. The third
    // argument is true for the list by name and false for the list by number.
    WriteVehicleList(Cn(), QStringLiteral("Vehicle Master"), false);
    test::expectReportGolden(RptFile, "vehicle_list_empty.prn");
    EXPECT_TRUE(RptFile.endsWith(QStringLiteral("/VehicleList.Vlm")));
    addVehicle("KL07 AB 1234", "TIPPER");
    addVehicle("KA01 Z 9", "ASHOK LEYLAND LORRY WITH A VERY LONG NAME");
    addVehicle("MH12", "BOLERO");
    WriteVehicleList(Cn(), QStringLiteral("Vehicle Master"), true);
    test::expectReportGolden(RptFile, "vehicle_list_by_name.prn");
    WriteVehicleList(Cn(), QStringLiteral("Vehicle Master"), false);
    test::expectReportGolden(RptFile, "vehicle_list_by_number.prn");
}

TEST_F(VehicleTest, TripRegisterSelectsByVehicleAndBothEndsOfThePeriod)
{
    // The trips fall on both ends of April, one in May and one in March, so the cases test whether
    // each end of the period is included.
    addTrip("T1", QDate(2024, 4, 1), "KA01", 120, "1020");
    addTrip("T2", QDate(2024, 4, 30), "kl07 ", 40, "300.5");
    addTrip("T3", QDate(2024, 5, 1), "KA01", 10, "85");
    addTrip("T4", QDate(2024, 3, 31), "KA01", 5, "40");
    // Collects each row's trip number in the order the register returns them.
    auto refs = [](const report::ReportRows& rows) {
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << rows.value(i, QStringLiteral("Vt_No")).toString();
        return out;
    };
    // A blank or all-space vehicle selects every vehicle. The match ignores case and the trailing
    // blank stored with "kl07 ". A period whose start comes after its end selects nothing.
    struct Case {
        const char* regNo;
        QDate from, to;
        QStringList trips;
    } cases[] = {
        {"", QDate(2024, 4, 1), QDate(2024, 4, 30), {"T1", "T2"}},
        {"  ", QDate(2024, 4, 1), QDate(2024, 5, 1), {"T1", "T2", "T3"}},
        {"ka01", QDate(2024, 4, 1), QDate(2024, 5, 1), {"T1", "T3"}},
        {"KL07", QDate(2024, 4, 1), QDate(2024, 5, 1), {"T2"}},
        {"KA01", QDate(2024, 5, 1), QDate(2024, 4, 1), {}},
        {"NONE", QDate(2024, 1, 1), QDate(2024, 12, 31), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regNo);
        EXPECT_EQ(refs(TripRegisterRows(Cn(), QString::fromLatin1(c.regNo), c.from, c.to)), c.trips);
    }

    // The layout must be registered before layoutNamed can find RepTripReg.
    registerTripRegisterLayout();
    const auto values = TripRegisterValues(QStringLiteral("01/04/2024"), QStringLiteral("31/05/2024"));
    // The heading as built has two spaces before the end date.
    EXPECT_EQ(values.value(QStringLiteral("RepHead")), QStringLiteral("Trip Register From 01/04/2024 to  31/05/2024"));
    EXPECT_EQ(values.value(QStringLiteral("CompanyName")), QStringLiteral("KOVRA TRADERS"));
    // An empty vehicle number selects every trip from April to May: T1, T2 and T3, but not T4.
    const auto pages = report::paginate(report::layoutNamed(QStringLiteral("RepTripReg")),
                                        TripRegisterRows(Cn(), {}, QDate(2024, 4, 1), QDate(2024, 5, 31)), values);
    test::expectGoldenBytes(pages.toText().toUtf8(), QStringLiteral("trip_register.txt"));
}

}  // namespace
