// The member windows as the clerk's walk knows them (tests/support/ClerkWalk.h).

#include "FigureCap.h"
#include "KitMst.h"
#include "KitPlan.h"
#include "MemberRegister.h"
#include "WalkDescription.h"
#include "WalkPicked.h"

namespace kovra::test {
namespace {

// A bank branch to pick, a package of plan type 1, and five members: 1001
// at the top, 1002 and 1003 under it, 1005 under 1002 and 1006 under 1005
// (a downline deep enough to offer a sponsor from below).
const QStringList kMembers{
    QStringLiteral("INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (1, 'CANARA BANK', 'CB')"),
    QStringLiteral("INSERT INTO Bank_Branch (Bb_Code, Bb_BmCode, Bb_Name, Bb_DispName, Bb_IFSC, Bb_Address) VALUES "
                   "(1, 1, 'MG ROAD', 'CANARA BANK MG ROAD', 'CNRB0000123', 'MYSORE')"),
    QStringLiteral("INSERT INTO KitPlan_Type (Kp_Code, Kp_Name, Kp_PrhNo) VALUES (1, 'REGISTRATION', 1), (2, 'REPURCHASE', 2)"),
    QStringLiteral("INSERT INTO Kit_Mst (Km_Code, Km_Name, Km_KpCode, Km_Price, Km_DlrPrice, Km_PrdCompany, Km_DstCompany, "
                   "Km_TotDivAmt, Km_Levels, Km_LAmt1, Km_LAmt2, Km_LAmt3, Km_LAmt4, Km_LAmt5, Km_LAmt6, Km_LRate1, "
                   "Km_LRate2, Km_LRate3, Km_LRate4, Km_LRate5, Km_LRate6, Km_TotDivBalAmt, Km_TotCompany) VALUES "
                   "(1, 'STARTER KIT', 1, 15000000, 12000000, 1000000, 1000000, 10000000, 6, 3000000, 2000000, 1500000, 1500000, "
                   "1000000, 1000000, 300000, 200000, 150000, 150000, 100000, 100000, 0, 1000000)"),
    QStringLiteral("INSERT INTO Mbr_Mst (Mb_Code, Mb_RegNo, Mb_Name, Mb_Sex, Mb_DOB, Mb_DOJ, Mb_Age, Mb_PAN, Mb_IdType, "
                   "Mb_IdNo, Mb_Mobile, Mb_BankBranch, Mb_BankAcc, Mb_Active, Mb_SponserID, Mb_KmCode) VALUES "
                   "(1, '1001', 'LAKSHMI', 'F', '1970-03-10', '2020-04-01', 50, 'ABCDE1234F', 0, '111122223333', '9845000001', "
                   "1, '5001', 'A', 0, 1), "
                   "(2, '1002', 'SURESH', 'M', '1990-01-01', '2026-06-15', 36, 'BCDEF2345G', 0, '222233334444', '9845000002', "
                   "1, '5002', 'A', 1, 1), "
                   "(3, '1003', 'ANITHA', 'F', '1985-07-20', '2025-05-01', 40, 'CDEFG3456H', 0, '333344445555', '9845000003', "
                   "1, '5003', 'A', 1, 1), "
                   "(4, '1005', 'RAJESH', 'M', '1988-02-14', '2026-01-10', 38, 'EFGHI5678K', 0, '555566667777', '9845000005', "
                   "1, '5005', 'A', 2, 1), "
                   "(5, '1006', 'KAVYA', 'F', '1995-11-30', '2026-03-05', 31, 'FGHIJ6789L', 0, '666677778888', '9845000006', "
                   "1, '5006', 'A', 4, 1)"),
    QStringLiteral("INSERT INTO Mbr_Add (Ma_MbrCode, Ma_PmHname, Ma_PmPlace, Ma_PmLocation, Ma_PmPost, Ma_PmDistrict, "
                   "Ma_PmPin, Ma_PrHname, Ma_PrPlace, Ma_PrLocation, Ma_PrPost, Ma_PrDistrict, Ma_PrPin, Ma_PhoneNos) VALUES "
                   "(1, 'SRI NILAYA', 'GOKULAM', 'VV MOHALLA', 'GOKULAM', 'MYSORE', 570002, 'SRI NILAYA', 'GOKULAM', "
                   "'VV MOHALLA', 'GOKULAM', 'MYSORE', 570002, ''), "
                   "(2, 'ASHA', 'KUVEMPUNAGAR', 'N BLOCK', 'KUVEMPUNAGAR', 'MYSORE', 570023, 'ASHA', 'KUVEMPUNAGAR', "
                   "'N BLOCK', 'KUVEMPUNAGAR', 'MYSORE', 570023, ''), "
                   "(3, 'NANDA', 'HEBBAL', 'RING ROAD', 'HEBBAL', 'MYSORE', 570016, 'NANDA', 'HEBBAL', 'RING ROAD', "
                   "'HEBBAL', 'MYSORE', 570016, ''), "
                   "(4, 'KAVERI', 'JAYANAGAR', '2ND STAGE', 'JAYANAGAR', 'MYSORE', 570014, 'KAVERI', 'JAYANAGAR', "
                   "'2ND STAGE', 'JAYANAGAR', 'MYSORE', 570014, ''), "
                   "(5, 'TUNGA', 'VIJAYANAGAR', '4TH STAGE', 'VIJAYANAGAR', 'MYSORE', 570017, 'TUNGA', 'VIJAYANAGAR', "
                   "'4TH STAGE', 'VIJAYANAGAR', 'MYSORE', 570017, '')"),
    QStringLiteral("INSERT INTO Mbr_Spn (Msp_Code, Msp_MbrCode, Msp_SpLevel1, Msp_SpLevel2, Msp_SpLevel3) VALUES "
                   "(1, 1, 0, 0, 0), (2, 2, 1, 0, 0), (3, 3, 1, 0, 0), (4, 4, 2, 1, 0), (5, 5, 4, 2, 1)"),
};

// Three items a plan holds, of a category, as the item window keeps them.
const QStringList kItems{
    QStringLiteral("INSERT INTO Cat_Mst (Cat_Code, Cat_Name) SELECT 1, 'ALL ITEMS' "
                   "WHERE NOT EXISTS (SELECT 1 FROM Cat_Mst WHERE Cat_Code = 1)"),
    QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_PrhRate, Itm_Rate, Itm_Tax, Itm_Unit, Itm_SlsDis, "
                   "Itm_PrhDis, Itm_CatCd, Itm_OpStk, Itm_CuStk, Itm_UpDt, Itm_EoQ, Itm_Eol, Itm_PrhTotal) VALUES "
                   "(1, '1001', 'SUGAR', 400000, 450000, 50000, 'KG', 0, 0, 1, 100000, 100000, 0, 0, 0, 420000), "
                   "(2, '1002', 'TEA', 1200000, 1350000, 50000, 'KG', 0, 0, 1, 50000, 50000, 0, 0, 0, 1260000), "
                   "(3, '1003', 'HAMMER', 1500000, 1800000, 145000, 'NOS', 0, 0, 1, 0, 0, 0, 0, 0, 1720000)"),
};

// A column of the member's address, over Mbr_Mst.
QString address(const char* column)
{
    return QStringLiteral("(SELECT %1 FROM Mbr_Add WHERE Ma_MbrCode = Mb_Code)").arg(QLatin1String(column));
}

// The whole number a registration number begins with, as the program
// compares them (CompareRegNos), in SQL both back ends run: its leading
// digits without their leading zeros, of any length.
QString regNoDigits(const char* regNo)
{
    const QString t = QStringLiteral("TRIM(%1)").arg(QLatin1String(regNo));
    return QStringLiteral("LTRIM(SUBSTR(%1, 1, LENGTH(%1) - LENGTH(LTRIM(%1, '0123456789'))), '0')").arg(t);
}

WalkDescription member()
{
    WalkDescription d = document("FrmMbr", "Mbr_Mst", "TxtRegNo", "Mb_RegNo", "Mb_Code");
    // The age is worked out at Save from the dates as they stand: its rule
    // checks it, not the box as it showed before.
    d.fields = {{QStringLiteral("TxtSponserID"),
                 QStringLiteral("(SELECT s.Mb_RegNo FROM Mbr_Mst s WHERE s.Mb_Code = Mbr_Mst.Mb_SponserID)")},
                {QStringLiteral("TxtRegNo"), QStringLiteral("Mb_RegNo")},
                {QStringLiteral("TxtName"), QStringLiteral("Mb_Name")},
                {QStringLiteral("TxtSex"), QStringLiteral("Mb_Sex")},
                {QStringLiteral("MedDOB"), QStringLiteral("Mb_DOB"), Shown::Date},
                {QStringLiteral("MedDOJ"), QStringLiteral("Mb_DOJ"), Shown::Date},
                {QStringLiteral("TxtPAN"), QStringLiteral("Mb_PAN")},
                {QStringLiteral("TxtIdNo"), QStringLiteral("Mb_IdNo")},
                {QStringLiteral("TxtBankAcc"), QStringLiteral("Mb_BankAcc")},
                {QStringLiteral("TxtMobile"), QStringLiteral("Mb_Mobile")},
                {QStringLiteral("TxtActive"), QStringLiteral("Mb_Active")},
                {QStringLiteral("TxtPackge"), QStringLiteral("(SELECT Km_Name FROM Kit_Mst WHERE Km_Code = Mb_KmCode)")},
                {QStringLiteral("TxtPmHname"), address("Ma_PmHname")},
                {QStringLiteral("TxtPmPlace"), address("Ma_PmPlace")},
                {QStringLiteral("TxtPmLocation"), address("Ma_PmLocation")},
                {QStringLiteral("TxtPmPost"), address("Ma_PmPost")},
                {QStringLiteral("TxtPmDistrict"), address("Ma_PmDistrict")},
                {QStringLiteral("TxtPmPin"), address("Ma_PmPin"), Shown::Whole},
                {QStringLiteral("TxtPhoneNos"), address("Ma_PhoneNos")},
                {QStringLiteral("TxtBankBranch"),
                 QStringLiteral("(SELECT Bb_DispName FROM Bank_Branch WHERE Bb_Code = Mb_BankBranch)")}};
    // The present address as typed; a box of it left empty takes the
    // permanent address's at Save.
    for (const char* part : {"Hname", "Place", "Location", "Post", "District", "Pin"}) {
        const QString p = QLatin1String(part);
        ShownColumn present{QStringLiteral("TxtPr") + p, address(qPrintable(QStringLiteral("Ma_Pr") + p)),
                            p == u"Pin" ? Shown::Whole : Shown::Text};
        present.blankTakes = QStringLiteral("TxtPm") + p;
        d.fields << present;
    }
    // A sponsor number no member holds (one deleted on another workstation)
    // is saved as a placeholder member under it: named by the number, of
    // status P, its dates the day of the save, with no sponsor, details or
    // address of its own.
    d.standIns = {{QStringLiteral("TxtSponserID"),
                   QStringLiteral("Mb_Name = Mb_RegNo AND Mb_Active = 'P' AND COALESCE(Mb_SponserID, 0) = 0 AND "
                                  "Mb_DOB = Mb_DOJ AND COALESCE(Mb_Sex, '') = '' AND COALESCE(Mb_PAN, '') = '' AND "
                                  "COALESCE(Mb_IdNo, '') = '' AND COALESCE(Mb_Mobile, '') = '' AND COALESCE(Mb_BankAcc, '') = '' AND "
                                  "COALESCE(Mb_BankBranch, 0) = 0 AND COALESCE(Mb_KmCode, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
                                  "Mbr_Add WHERE Ma_MbrCode = Mb_Code AND (COALESCE(Ma_PmHname, '') <> '' OR "
                                  "COALESCE(Ma_PrHname, '') <> '' OR COALESCE(Ma_PmPin, 0) <> 0 OR COALESCE(Ma_PhoneNos, '') <> ''))")}};
    // The identity box shows the card's name, whose number is none: the
    // type is stored as 0.
    d.defaulted = {{QStringLiteral("Mbr_Mst"), {QStringLiteral("Mb_IdType=0")}},
                   // The upline row's code is drawn anew at every save.
                   {QStringLiteral("Mbr_Spn"), {QStringLiteral("Msp_Code")}}};
    d.writes = {{QStringLiteral("Mbr_Mst"), QStringLiteral("Mb_Code")},
                {QStringLiteral("Mbr_Add"), QStringLiteral("Ma_MbrCode")},
                {QStringLiteral("Mbr_Spn"), QStringLiteral("Msp_MbrCode")}};
    d.rules = {{QStringLiteral("age = the year of joining - the year of birth"),
                QStringLiteral("SELECT Mb_RegNo, Mb_DOB, Mb_DOJ, Mb_Age FROM Mbr_Mst WHERE Mb_DOB IS NOT NULL AND "
                               "Mb_DOJ IS NOT NULL AND Mb_Age <> year_of(Mb_DOJ) - year_of(Mb_DOB)"),
                {QStringLiteral("Mbr_Mst.Mb_Age")}},
               {QStringLiteral("the upline's first level is the sponsor"),
                QStringLiteral("SELECT Mb_RegNo, Mb_SponserID, Msp_SpLevel1 FROM Mbr_Mst JOIN Mbr_Spn ON Msp_MbrCode = Mb_Code "
                               "WHERE Msp_SpLevel1 <> Mb_SponserID"),
                {QStringLiteral("Mbr_Spn.Msp_SpLevel1")}},
               // A member's upline is the sponsor's shifted one level, as the
               // sponsor's row stood when the member was saved: a member saved
               // after its sponsor's row (a higher row code) holds it still.
               {QStringLiteral("the upline above the sponsor is the sponsor's own, one level up"),
                QStringLiteral("SELECT Mb_RegNo, m.Msp_Code, s.Msp_Code FROM Mbr_Mst JOIN Mbr_Spn m ON m.Msp_MbrCode = Mb_Code "
                               "JOIN Mbr_Spn s ON s.Msp_MbrCode = Mb_SponserID WHERE m.Msp_Code > s.Msp_Code AND ("
                               "COALESCE(m.Msp_SpLevel2, 0) <> COALESCE(s.Msp_SpLevel1, 0) OR "
                               "COALESCE(m.Msp_SpLevel3, 0) <> COALESCE(s.Msp_SpLevel2, 0) OR "
                               "COALESCE(m.Msp_SpLevel4, 0) <> COALESCE(s.Msp_SpLevel3, 0) OR "
                               "COALESCE(m.Msp_SpLevel5, 0) <> COALESCE(s.Msp_SpLevel4, 0) OR "
                               "COALESCE(m.Msp_SpLevel6, 0) <> COALESCE(s.Msp_SpLevel5, 0))"),
                {QStringLiteral("Mbr_Spn.Msp_SpLevel2"), QStringLiteral("Mbr_Spn.Msp_SpLevel3"), QStringLiteral("Mbr_Spn.Msp_SpLevel4"),
                 QStringLiteral("Mbr_Spn.Msp_SpLevel5"), QStringLiteral("Mbr_Spn.Msp_SpLevel6")}},
               // The present address's boxes are compared as shown (a blank
               // one as the permanent address's box shows).
               {QStringLiteral("no present address column is empty while the permanent one holds one"),
                QStringLiteral("SELECT Ma_MbrCode FROM Mbr_Add WHERE (COALESCE(TRIM(Ma_PrHname), '') = '' AND "
                               "COALESCE(TRIM(Ma_PmHname), '') <> '') OR (COALESCE(TRIM(Ma_PrPlace), '') = '' AND "
                               "COALESCE(TRIM(Ma_PmPlace), '') <> '') OR (COALESCE(TRIM(Ma_PrLocation), '') = '' AND "
                               "COALESCE(TRIM(Ma_PmLocation), '') <> '') OR (COALESCE(TRIM(Ma_PrPost), '') = '' AND "
                               "COALESCE(TRIM(Ma_PmPost), '') <> '') OR (COALESCE(TRIM(Ma_PrDistrict), '') = '' AND "
                               "COALESCE(TRIM(Ma_PmDistrict), '') <> '') OR (COALESCE(Ma_PrPin, 0) = 0 AND COALESCE(Ma_PmPin, 0) <> 0)")},
               // Each member's save asks for a sponsor numbered below it, and
               // a sponsor's renumbering keeps it below every member it
               // sponsors: else the members under it could not be saved again.
               {QStringLiteral("a member's number is above its sponsor's"),
                QStringLiteral("SELECT s.Mb_RegNo, m.Mb_RegNo FROM Mbr_Mst m JOIN Mbr_Mst s ON s.Mb_Code = m.Mb_SponserID "
                               "WHERE s.Mb_Code <> m.Mb_Code AND NOT (LENGTH(%1) > LENGTH(%2) OR "
                               "(LENGTH(%1) = LENGTH(%2) AND %1 > %2))")
                    .arg(regNoDigits("m.Mb_RegNo"), regNoDigits("s.Mb_RegNo"))},
               {QStringLiteral("no member is its own sponsor or stands in its own upline"),
                QStringLiteral("SELECT Mb_RegNo, Mb_SponserID FROM Mbr_Mst JOIN Mbr_Spn ON Msp_MbrCode = Mb_Code WHERE "
                               "Mb_SponserID = Mb_Code OR Mb_Code IN (Msp_SpLevel1, Msp_SpLevel2, Msp_SpLevel3, "
                               "Msp_SpLevel4, Msp_SpLevel5, Msp_SpLevel6)")}};
    // The clerk's usual round: Modify, a member picked, a date retyped or
    // the sponsor picked again from its box's list (F1), Save. A new member
    // needs every box filled, which random steps seldom reach: Add is rare.
    d.weights = {{QStringLiteral("pick"), 6},      {QStringLiteral("MedDOB"), 8},       {QStringLiteral("MedDOJ"), 4},
                 {QStringLiteral("CmdModify"), 6}, {QStringLiteral("TxtSponserID"), 4}, {QStringLiteral("F1"), 2},
                 {QStringLiteral("CmdAdd"), 1},    {QStringLiteral("CmdDelete"), 0},    {QStringLiteral("CmdPrint"), 0},
                 {QStringLiteral("CmdView"), 0}};
    d.texts = {QStringLiteral("01011980"), QStringLiteral("01011990"), QStringLiteral("15062026"), QStringLiteral("1002"),
               QStringLiteral("1003"),     QStringLiteral("1010"),     QStringLiteral("20101985")};
    d.seedSql = kMembers;
    // A new member under 1001, every box filled; then 1002 opened to modify.
    d.seedSteps = QStringLiteral(
        "type TxtSponserID 1001; key Enter; type TxtRegNo 1004; key Enter; type - RAMESH; key Enter; type - M; key Enter; "
        "type MedDOB 01011990; key Enter; key Enter; type MedDOJ 15062026; key Enter; type TxtPAN DEFGH4567J; "
        "type TxtIdNo 444455556666; type TxtBankBranch -; key F1; pick 0; type TxtBankAcc 5004; type TxtMobile 9845000004; "
        "type TxtPmHname GANGA; type TxtPmPlace SARASWATHIPURAM; type TxtPmLocation 8TH CROSS; type TxtPmPost SARASWATHIPURAM; "
        "type TxtPmDistrict MYSORE; type TxtPmPin 570009; press CmdSave click; press CmdModify click; pick 1");
    // The clerk's tasks: a new member under a sponsor typed or picked from
    // the list, a number of five digits (above the sponsor's, in its
    // format), every box filled and a bank branch picked; a member picked
    // and one box changed, six times as often (a walk of the suite's size
    // finishes its floor of saves at every seed), its sponsor picked again
    // from the list now and then, as the clerk mends a member whose sponsor
    // was deleted on another workstation (the first member, at the top,
    // has no sponsor to save with). Members are not deleted.
    const WalkDescription::Task change{QStringLiteral(
        "answer yes; press CmdModify {click|alt}; pick {1|2|3|4}; {||click TxtSponserID; key F1; pick {0|1|2}; }{type MedDOB {01011980|15081985}|type MedDOJ {15062026|01012026}|"
        "type TxtMobile {9845000099|9845000098}|type TxtPmPlace {KUVEMPUNAGAR|GOKULAM}|type TxtName {SURESH KUMAR|ANITHA RAO}|"
        "type TxtPrPin {570021|570012}|"
        "type TxtActive {N|P|A}}; press CmdSave {click|alt|space}")};
    d.tasks = {{QStringLiteral(
                   "answer yes; press CmdAdd {click|alt}; {type TxtSponserID {1001|1002|1003}; key Enter|key F1; pick {0|1|2}}; "
                   "type TxtRegNo {2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}{1|3|5|7|9}; "
                   "key Enter; type TxtName {RAMESH|GEETHA|MOHAN|@key}; type TxtSex {M|F}; type MedDOB {01011990|15081985|20101975}; "
                   "type MedDOJ {15062026|01052026}; type TxtPAN {DEFGH4567J|GHIJK7890L}; type TxtIdNo {444455556666|777788889999}; "
                   "click TxtBankBranch; key F1; pick 0; type TxtBankAcc {5004|5010}; "
                   "type TxtMobile {9845000004|9845000010}; type TxtPmHname {GANGA|TUNGA}; type TxtPmPlace {SARASWATHIPURAM|HEBBAL}; "
                   "type TxtPmLocation {8TH CROSS|RING ROAD}; type TxtPmPost {SARASWATHIPURAM|HEBBAL}; type TxtPmDistrict MYSORE; "
                   "type TxtPmPin {570009|570016}; {|answer no; key Enter; {type TxtPrHname NIVAS; type TxtPrPlace BOGADI; type TxtPrLocation 2ND MAIN; "
                   "type TxtPrPost BOGADI; type TxtPrDistrict MANDYA; |type TxtPrPlace BOGADI; |}type TxtPrPin {570020|570011}; "
                   "answer yes; }press CmdSave {click|alt|space}")},
               change, change, change, change, change, change,
               // A member picked (one with a sponsor to save with), changed
               // on another workstation meanwhile, then saved here. (The
               // walk's last steps delete one elsewhere: a member deleted in
               // the first steps leaves its downline unsaveable for the rest
               // of them, under the floor at some seeds.)
               {QStringLiteral("answer yes; press CmdModify {click|alt}; pick {1|2|3|4}; elsewhere change @n; "
                               "{type TxtMobile 9845000097|type TxtPmPlace GOKULAM|}; press CmdSave {click|alt|space}")}};
    // Once each, at the start: a member picked and the present address
    // typed, then another, its phone numbers and its status, which the
    // other tasks leave as they stand or seldom reach.
    // The present address takes typing once Enter in the permanent PIN is
    // answered No (Yes makes it the permanent one, read-only, and so it
    // stays for every member opened after: the seed steps' new member
    // answered Yes). The member second in the list is 1002, whose sponsor
    // is the first.
    WalkDescription::Task present{QStringLiteral(
        "answer yes; press CmdModify {click|alt}; pick {1|1}; click TxtPmPin; answer no; key Enter; answer yes; "
        "type TxtPrHname {NIVAS|KAVERI}; type TxtPrPlace BOGADI; "
        "type TxtPrLocation {2ND MAIN|RING ROAD}; type TxtPrPost {BOGADI|HEBBAL}; type TxtPrDistrict {MANDYA|HASSAN}; "
        "type TxtPrPin 570020; press CmdSave {click|alt|space}")};
    WalkDescription::Task phones{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {3|4}; type TxtPhoneNos "
                                                "{0821 2412345|0821 2456789}; type TxtActive {N|P}; press CmdSave {click|alt|space}")};
    // And a member picked and every box of its own (its number a new one)
    // and of its permanent address typed over; and a new member with its status, phone numbers
    // and present address typed too, which the new member above types now
    // and then or never. The member renumbered sponsors none (1003 or 1004,
    // third and fourth in the list): a number above a member it sponsors is
    // refused, and the task below takes that.
    WalkDescription::Task whole{QStringLiteral(
        "answer yes; press CmdModify {click|alt}; pick {2|3}; "
        "type TxtRegNo {7|8}{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}{1|3|5|7|9}; key Enter; "
        "type TxtSex {M|F}; type MedDOB {15081985|20101975}; type TxtMobile {9845000096|9845000095}; "
        "type MedDOJ {01052026|15052026}; "
        "type TxtPAN {JKLMN1234P|PQRST5678U}; type TxtIdNo {111122223333|999988887777}; type TxtBankAcc {5020|5030}; "
        "type TxtPmHname {YAMUNA|KAVERI}; type TxtPmPlace {VIJAYANAGAR|GOKULAM}; type TxtPmLocation {1ST STAGE|4TH CROSS}; "
        "type TxtPmPost {VIJAYANAGAR|GOKULAM}; type TxtPmDistrict {MYSORE|MANDYA}; type TxtPmPin {570017|570002}; "
        "press CmdSave {click|alt|space}")};
    WalkDescription::Task added{QStringLiteral(
        "answer yes; press CmdAdd {click|alt}; key F1; pick {0|1|2}; "
        "type TxtRegNo {2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}{1|3|5|7|9}; "
        "key Enter; type TxtName @key; type TxtSex {M|F}; type MedDOB {01011990|15081985}; type MedDOJ {15062026|01052026}; "
        "type TxtPAN {DEFGH4567J|GHIJK7890L}; type TxtIdNo {444455556666|777788889999}; click TxtBankBranch; key F1; pick 0; "
        "type TxtBankAcc {5004|5010}; type TxtMobile {9845000004|9845000010}; type TxtPhoneNos {0821 2412345|0821 2456789}; "
        "type TxtActive {A|N}; type TxtPmHname {GANGA|TUNGA}; type TxtPmPlace {SARASWATHIPURAM|HEBBAL}; "
        "type TxtPmLocation {8TH CROSS|RING ROAD}; type TxtPmPost {SARASWATHIPURAM|HEBBAL}; type TxtPmDistrict MYSORE; "
        "type TxtPmPin {570009|570016}; answer no; key Enter; type TxtPrHname NIVAS; type TxtPrPlace BOGADI; "
        "type TxtPrLocation 2ND MAIN; type TxtPrPost BOGADI; type TxtPrDistrict MANDYA; type TxtPrPin {570020|570011}; "
        "answer yes; press CmdSave {click|alt|space}")};
    // And first of all three members picked and saved one after another,
    // a box of each changed: a new member takes some thirty steps, and the
    // draws of one seed or another ran short of Saves enough for the floor
    // of a walk of the suite's size.
    WalkDescription::Task thrice{QStringLiteral(
        "answer yes; press CmdModify {click|alt}; pick {1|2}; type TxtMobile {9845000094|9845000093}; "
        "press CmdSave {click|alt|space}; press CmdModify {click|alt}; pick {3|4}; type TxtPmPlace {HEBBAL|BOGADI}; "
        "press CmdSave {click|alt|space}; press CmdModify {click|alt}; pick {1|4}; type TxtPrPin {570021|570012}; "
        "press CmdSave {click|alt|space}")};
    thrice.once = present.once = phones.once = whole.once = added.once = true;
    d.tasks << thrice << present << phones << whole << added;
    d.ownTasks = false;
    // The bank branch picked into a member deleted on another workstation
    // before Save: refused, no member stored on the code no branch has.
    // Once, in the last steps, of a branch no member holds and no other task
    // picks (the list's second).
    d.seedSql << QStringLiteral("INSERT INTO Bank_Branch (Bb_Code, Bb_BmCode, Bb_Name, Bb_DispName, Bb_IFSC, Bb_Address) VALUES "
                                "(2, 1, 'VIDYARANYAPURAM', 'CANARA BANK VIDYARANYAPURAM', 'CNRB0000456', 'MYSORE')");
    d.picked = {pickedRecord(Coded::BankBranch, QStringLiteral("TxtBankBranch"), -1, {QStringLiteral("Mbr_Mst.Mb_BankBranch")})};
    WalkDescription::Task gone{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {1|2|3|4}; click TxtBankBranch; key F1; "
                                              "pick 1; elsewhere drop 0; press CmdSave {click|alt|space}"),
                               {}, true};
    gone.once = true;
    // A member renumbered at or above one it sponsors (1002, second in the
    // list, above 1005 under it, or equal to it in another form): refused,
    // or every member under it is refused at its later saves. Once, in the
    // last steps, over the company as the walk found it.
    WalkDescription::Task renumbered{QStringLiteral("answer yes; press CmdModify {click|alt}; pick 1; "
                                                    "type TxtRegNo {01005|1007|6{0|1|2|3|4|5|6|7|8|9}003}; "
                                                    "{key Enter; |}press CmdSave {click|alt|space}"),
                                     {}, true};
    renumbered.once = true;
    d.tasks << gone << renumbered;
    // A registration number is one member's: another workstation registers
    // PRAKASH under 1001 with the number the clerk entered, his address and
    // upline with him.
    d.unique = {{QStringLiteral("a member of the registration number"),
                 QStringLiteral("INSERT INTO Mbr_Mst (Mb_Code, Mb_RegNo, Mb_Name, Mb_Sex, Mb_DOB, Mb_DOJ, Mb_Age, Mb_PAN, Mb_IdType, "
                                "Mb_IdNo, Mb_Mobile, Mb_BankBranch, Mb_BankAcc, Mb_Active, Mb_SponserID, Mb_KmCode) VALUES ((SELECT "
                                "COALESCE(MAX(Mb_Code), 0) + 1 FROM Mbr_Mst), {TxtRegNo}, 'PRAKASH', 'M', '1980-01-01', '2026-06-15', "
                                "46, 'HIJKL8901M', 0, '888899990000', '9845000008', 1, '5008', 'A', 1, 1); "
                                "INSERT INTO Mbr_Add (Ma_MbrCode, Ma_PmHname, Ma_PmPlace, Ma_PmLocation, Ma_PmPost, Ma_PmDistrict, "
                                "Ma_PmPin, Ma_PrHname, Ma_PrPlace, Ma_PrLocation, Ma_PrPost, Ma_PrDistrict, Ma_PrPin, Ma_PhoneNos) "
                                "VALUES ((SELECT MAX(Mb_Code) FROM Mbr_Mst), 'SHIVA', 'BOGADI', '2ND MAIN', 'BOGADI', 'MYSORE', 570026, "
                                "'SHIVA', 'BOGADI', '2ND MAIN', 'BOGADI', 'MYSORE', 570026, ''); "
                                "INSERT INTO Mbr_Spn (Msp_Code, Msp_MbrCode, Msp_SpLevel1, Msp_SpLevel2, Msp_SpLevel3, Msp_SpLevel4, "
                                "Msp_SpLevel5, Msp_SpLevel6) VALUES ((SELECT COALESCE(MAX(Msp_Code), 0) + 1 FROM Mbr_Spn), (SELECT "
                                "MAX(Mb_Code) FROM Mbr_Mst), 1, 0, 0, 0, 0, 0)"),
                 QStringLiteral("SELECT Mb_Code FROM Mbr_Mst WHERE TRIM(Mb_RegNo) = CAST({TxtRegNo} AS VARCHAR(20))"),
                 QStringLiteral("answer yes; press CmdAdd {click|alt}; type TxtSponserID 1001; key Enter; type TxtRegNo {80002|90004}; "
                                "key Enter; elsewhere take; type TxtName {MOHAN|GEETHA}; type TxtSex {M|F}; type MedDOB 01011990; "
                                "type MedDOJ 15062026; type TxtPAN GHIJK7890L; type TxtIdNo 777788889999; click TxtBankBranch; key F1; "
                                "pick 0; type TxtBankAcc 5010; type TxtMobile 9845000010; type TxtPmHname GANGA; "
                                "type TxtPmPlace HEBBAL; type TxtPmLocation RING ROAD; type TxtPmPost HEBBAL; type TxtPmDistrict MYSORE; "
                                "type TxtPmPin 570016; press CmdSave {click|alt|space}")}};
    // The member's own save elsewhere: PRAKASH registered under 1001 with
    // a number the window saved.
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        MbrMst m;
        m.MbRegNo = key.value(0).toString();
        m.MbName = QStringLiteral("PRAKASH");
        m.MbSex = QStringLiteral("M");
        m.MbDOB = QDate(1980, 1, 1);
        m.MbDOJ = QDate(2026, 6, 15);
        m.MbAge = 46;
        m.MbPAN = QStringLiteral("HIJKL8901M");
        m.MbIdNo = QStringLiteral("888899990000");
        m.MbMobile = QStringLiteral("9845000008");
        m.MbBankBranch = 1;
        m.MbBankAcc = QStringLiteral("5008");
        m.MbActive = QStringLiteral("A");
        m.MbKmCode = 1;
        m.MaPmHname = m.MaPrHname = QStringLiteral("SHIVA");
        m.MaPmPlace = m.MaPrPlace = m.MaPmPost = m.MaPrPost = QStringLiteral("BOGADI");
        m.MaPmLocation = m.MaPrLocation = QStringLiteral("2ND MAIN");
        m.MaPmDistrict = m.MaPrDistrict = QStringLiteral("MYSORE");
        m.MaPmPin = m.MaPrPin = 570026;
        return refusedUnless(SaveMember(m, true, QStringLiteral("1001"), QDate(2026, 6, 16)) == MemberSave::Saved,
                             "The Registration Number Already Exist");
    };
    return d;
}

WalkDescription planType()
{
    WalkDescription d = document("FrmKitPlan", "KitPlan_Type", "TxtName", "Kp_Name", "Kp_Code");
    d.fields = {{QStringLiteral("TxtName"), QStringLiteral("Kp_Name")},
                {QStringLiteral("TxtPrhNo"), QStringLiteral("Kp_PrhNo"), Shown::Whole}};
    d.seedSql = kMembers;
    d.seedSteps = QStringLiteral("type TxtName FESTIVAL; key Enter; type TxtPrhNo 3; press CmdSave click; "
                                 "press CmdModify click; pick 0");
    d.unique = {uniqueName("a plan type of the name", "KitPlan_Type", "Kp_Code", "Kp_Name", "TxtName", "Kp_PrhNo", "4")};
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        KitPlan plan;
        plan.KpName = key.value(0).toString();
        plan.KpPrhNo = 4;
        return refusedUnless(plan.SaveKitPlan_Type(true) == NameSave::Saved, "Plan name Already Exists");
    };
    d.unique.first().steps = QStringLiteral("answer yes; press CmdAdd {click|alt}; type TxtName {DIWALI|PONGAL}; key Enter; "
                                            "elsewhere take; type TxtPrhNo {5|6}; press CmdSave {click|alt}");
    return d;
}

WalkDescription plan()
{
    WalkDescription d = document("FrmKitMst", "Kit_Mst", "TxtName", "Km_Name", "Km_Code");
    d.fields = {{QStringLiteral("TxtName"), QStringLiteral("Km_Name")},
                {QStringLiteral("TxtKpCode"), QStringLiteral("(SELECT Kp_Name FROM KitPlan_Type WHERE Kp_Code = Km_KpCode)")},
                {QStringLiteral("TxtPrice"), QStringLiteral("Km_Price"), Shown::Amount},
                {QStringLiteral("TxtDlrPrice"), QStringLiteral("Km_DlrPrice"), Shown::Amount},
                {QStringLiteral("TxtPrdCompany"), QStringLiteral("Km_PrdCompany"), Shown::Amount},
                {QStringLiteral("TxtDstCompany"), QStringLiteral("Km_DstCompany"), Shown::Amount},
                {QStringLiteral("TxtTotDivAmt"), QStringLiteral("Km_TotDivAmt"), Shown::Amount},
                {QStringLiteral("TxtLevels"), QStringLiteral("Km_Levels"), Shown::Whole}};
    // The six levels' amounts as typed, and their rates as shown (a rate
    // once worked out stays when its amount changes; an empty one is worked
    // out from its amount at Save too); the balance and the total to the
    // company are worked out from them.
    for (int i = 1; i <= 6; ++i)
        d.fields << ShownColumn{QStringLiteral("TxtLAmt%1").arg(i), QStringLiteral("Km_LAmt%1").arg(i), Shown::Amount}
                 << ShownColumn{QStringLiteral("TxtLRate%1").arg(i), QStringLiteral("Km_LRate%1").arg(i), Shown::Amount};
    d.writes = {{QStringLiteral("Kit_Mst"), QStringLiteral("Km_Code")}, {QStringLiteral("Kit_Rate"), QStringLiteral("Kr_Code")}};
    // The plan's items, a row a line that names its item, in their serial's order.
    d.grid = QStringLiteral("MsfSales");
    d.lineTable = QStringLiteral("Kit_Rate");
    d.lineKeySql = QStringLiteral("Kr_Code");
    d.lineOrder = QStringLiteral("Kr_SlNo");
    d.lineNeeds = {0};
    const auto cell = [](const char* column, Shown kind, int col) {
        return ShownColumn{QStringLiteral("MsfSales"), QString::fromLatin1(column), kind, col};
    };
    d.lineFields = {cell("Kr_ItName", Shown::Text, 2),   cell("Kr_Rate", Shown::Amount, 3),   cell("Kr_Qty", Shown::Quantity, 4),
                    cell("Kr_Gross", Shown::Amount, 5),  cell("Kr_TaxRt", Shown::Amount, 8),  cell("Kr_TaxAmt", Shown::Amount, 9),
                    cell("Kr_NetTotal", Shown::Amount, 11)};
    // The rate includes the tax: the gross is what is left with it taken out.
    d.rules = {{QStringLiteral("a line's gross = rate x quantity x 100 / (100 + its tax %)"),
                QStringLiteral("SELECT Kr_Code, Kr_SlNo, Kr_Rate, Kr_Qty, Kr_TaxRt, Kr_Gross FROM Kit_Rate WHERE "
                               "ABS(Kr_Gross - Kr_Rate * 1.0 * Kr_Qty / 10000 * 1000000 / (1000000 + Kr_TaxRt)) > 100"),
                {QStringLiteral("Kit_Rate.Kr_Gross")}},
               // Each line is worked out again at Save from its rate,
               // quantity and tax: its tax and net cells take no typing.
               {QStringLiteral("a line's tax = rate x quantity x its tax % / (100 + its tax %)"),
                QStringLiteral("SELECT Kr_Code, Kr_SlNo, Kr_Rate, Kr_Qty, Kr_TaxRt, Kr_TaxAmt FROM Kit_Rate WHERE "
                               "ABS(Kr_TaxAmt - Kr_Rate * 1.0 * Kr_Qty / 10000 * Kr_TaxRt / (1000000 + Kr_TaxRt)) > 100"),
                {QStringLiteral("Kit_Rate.Kr_TaxAmt")}},
               {QStringLiteral("a line's net = rate x quantity"),
                QStringLiteral("SELECT Kr_Code, Kr_SlNo, Kr_Rate, Kr_Qty, Kr_NetTotal FROM Kit_Rate WHERE "
                               "ABS(Kr_NetTotal - Kr_Rate * 1.0 * Kr_Qty / 10000) > 100"),
                {QStringLiteral("Kit_Rate.Kr_NetTotal")}},
               {QStringLiteral("the balance = the total for the levels - the six levels' amounts"),
                QStringLiteral("SELECT Km_Name, Km_TotDivAmt, Km_TotDivBalAmt FROM Kit_Mst WHERE Km_TotDivBalAmt <> Km_TotDivAmt - "
                               "(Km_LAmt1 + Km_LAmt2 + Km_LAmt3 + Km_LAmt4 + Km_LAmt5 + Km_LAmt6)"),
                {QStringLiteral("Kit_Mst.Km_TotDivBalAmt")}},
               // As stored, without the distribution share the screen's box adds.
               {QStringLiteral("the total to the company as stored = production + the balance"),
                QStringLiteral("SELECT Km_Name, Km_TotCompany FROM Kit_Mst WHERE Km_TotCompany <> Km_PrdCompany + Km_TotDivBalAmt"),
                {QStringLiteral("Kit_Mst.Km_TotCompany")}},
               {QStringLiteral("a line carries its item's code"),
                QStringLiteral("SELECT Kr_Code, Kr_SlNo FROM Kit_Rate WHERE Kr_ItCd <> COALESCE((SELECT MIN(Itm_Code) FROM Itm_Mst "
                               "WHERE Itm_Name = Kr_ItName), -1)"),
                {QStringLiteral("Kit_Rate.Kr_ItCd")}}};
    d.figures = {{QStringLiteral("Kit_Mst"), QStringLiteral("Km_Price"), AmountPlaces},
                 {QStringLiteral("Kit_Mst"), QStringLiteral("Km_DlrPrice"), AmountPlaces},
                 {QStringLiteral("Kit_Rate"), QStringLiteral("Kr_Gross"), AmountPlaces}};
    d.seedSql = kMembers;
    d.seedSql << kItems;
    d.seedSteps = QStringLiteral("press CmdModify click; pick 0");
    d.weights = {{QStringLiteral("pick"), 3}, {QStringLiteral("CmdModify"), 2}};
    // The clerk's tasks: a new plan, its type picked, its prices, the
    // commission of six levels typed in order (each Enter works the rates
    // and the balance out) and one to four items picked with a quantity; a
    // plan picked and a price, its name or a line's quantity changed, and
    // another after it, six times as often (a new plan takes some forty
    // steps, a change five: so a walk of the suite's size finishes its
    // floor of saves). Plans are not deleted.
    const QString changeOne = QStringLiteral(
        "answer yes; press CmdModify {click|alt}; pick {0|1|2}; {type TxtPrice {1500|1600|1750.5}|type TxtDlrPrice {1100|1200|1250}|"
        "type TxtName {STARTER KIT|GOLD KIT|@key}|click MsfSales[0,4]; rush {2|3}}; press CmdSave {click|alt|space}");
    const WalkDescription::Task change{changeOne + QStringLiteral("; ") + changeOne};
    d.tasks = {{QStringLiteral("answer yes; press CmdAdd {click|alt}; type TxtName @key; key Enter; key Enter; pick {0|1}; "
                               "type TxtPrice {1500|1750}; type TxtDlrPrice {1200|1250}; type TxtPrdCompany {100|150}; "
                               "type TxtDstCompany 100; key Enter; type TxtTotDivAmt 1000; key Enter; type TxtLevels 6; key Enter; "
                               "rush {300|250}; rush 200; rush 150; rush {150|100}; rush 100; rush {100|50}; "
                               "@lines; press CmdSave {click|alt|space}"),
                QStringLiteral("key Enter; pick {0|1|2}; rush {1|2|1.5}")},
               change, change, change, change, change, change};
    // Once, at the start: a plan opened and an item picked into a line's
    // name cell from its list (F1), with a quantity, then its rate typed.
    WalkDescription::Task item{QStringLiteral("answer yes; press CmdModify {click|alt}; pick 0; click MsfSales[0,2]; key F1; "
                                              "pick {0|1|2}; rush {1|2}; click MsfSales[0,3]; rush {48|52.5}; "
                                              "press CmdSave {click|alt|space}")};
    // And a plan opened and its type picked again, its shares and the
    // commission of its six levels typed over, in order. A stored plan's
    // level boxes hold its amounts, so each is typed over whole (a rush
    // would add to the figure shown), and the six stay within the total:
    // levels above it stop the save without a word.
    WalkDescription::Task shares{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1}; click TxtKpCode; key F1; "
                                                "pick {0|1}; type TxtPrdCompany {120|140}; type TxtDstCompany 100; key Enter; "
                                                "type TxtTotDivAmt 1000; key Enter; type TxtLevels 6; key Enter; "
                                                "type TxtLAmt1 {350|250}; key Enter; type TxtLAmt2 200; key Enter; "
                                                "type TxtLAmt3 150; key Enter; type TxtLAmt4 100; key Enter; "
                                                "type TxtLAmt5 {100|50}; key Enter; type TxtLAmt6 {100|50}; key Enter; "
                                                "press CmdSave {click|alt|space}")};
    item.once = shares.once = true;
    d.tasks << item << shares;
    d.ownTasks = false;
    // The item picked into a new plan's line deleted on another workstation
    // before Save: refused, no line stored on the code no item has. Once, in
    // the last steps, of an item no other task picks (the list's fourth).
    d.seedSql << QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_PrhRate, Itm_Rate, Itm_Tax, Itm_Unit, "
                                "Itm_SlsDis, Itm_PrhDis, Itm_CatCd, Itm_OpStk, Itm_CuStk, Itm_UpDt, Itm_EoQ, Itm_Eol, Itm_PrhTotal) "
                                "VALUES (4, '1004', 'WASHING SODA', 300000, 350000, 0, 'KG', 0, 0, 1, 0, 0, 0, 0, 0, 300000)");
    d.picked = {pickedItem(d.grid, 2, {QStringLiteral("Kit_Rate.Kr_ItCd")})};
    WalkDescription::Task gone{QString(d.tasks.first().steps)
                                   .replace(QLatin1String("@lines"), QStringLiteral("key Enter; pick 3; rush 1; elsewhere drop 0")),
                               {}, true};
    gone.once = true;
    d.tasks << gone;
    // A plan's name is one plan's: another workstation stores a plan of
    // the name the clerk entered, of the first type, with no commission and
    // no items.
    d.unique = {uniqueName("a plan of the name", "Kit_Mst", "Km_Code", "Km_Name", "TxtName",
                           "Km_KpCode, Km_Price, Km_DlrPrice, Km_PrdCompany, Km_DstCompany, Km_TotDivAmt, Km_Levels, Km_LAmt1, "
                           "Km_LAmt2, Km_LAmt3, Km_LAmt4, Km_LAmt5, Km_LAmt6, Km_LRate1, Km_LRate2, Km_LRate3, Km_LRate4, "
                           "Km_LRate5, Km_LRate6, Km_TotDivBalAmt, Km_TotCompany",
                           "1, 10000000, 8000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0")};
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        KitMst plan;
        plan.KmName = key.value(0).toString();
        plan.KmKpCode = 1;
        plan.KmPrice = Decimal(1000);
        plan.KmDlrPrice = Decimal(800);
        return refusedUnless(plan.SaveKit_Mst(true) == NameSave::Saved, "The Plan/Package Name Already Exist");
    };
    d.unique.first().steps = QStringLiteral(
        "answer yes; press CmdAdd {click|alt}; type TxtName {SILVER KIT|FAMILY PACK}; key Enter; elsewhere take; key Enter; "
        "pick {0|1}; type TxtPrice 1500; type TxtDlrPrice 1200; type TxtPrdCompany 100; type TxtDstCompany 100; key Enter; "
        "type TxtTotDivAmt 1000; key Enter; type TxtLevels 6; key Enter; rush 300; rush 200; rush 150; rush 150; rush 100; "
        "rush 100; key Enter; pick 0; rush 1; press CmdSave {click|alt|space}");
    return d;
}

const bool registered = registerWalks(QStringLiteral("network"), {
    member(),
    plan(),
    planType(),
});

}  // namespace
}  // namespace kovra::test
