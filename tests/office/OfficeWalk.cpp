// The office windows as the clerk's walk knows them (tests/support/ClerkWalk.h).

#include "ContactAddressBlock.h"
#include "FigureCap.h"
#include "ServiceCalls.h"
#include "WalkDescription.h"

namespace kovra::test {
namespace {

WalkDescription contacts()
{
    WalkDescription d = document("FrmContacts", "Contacts", "TxtId", "Id", "Id");
    const std::pair<const char*, const char*> texts[] = {
        {"CmbSection", "Section"}, {"TxtAdd1", "Name"},        {"TxtAdd2", "Add1"},        {"TxtAdd3", "Add2"},
        {"TxtAdd4", "City"},       {"TxtAdd5", "District"},    {"TxtState", "State"},      {"TxtPin", "Pin"},
        {"TxtPhoneRes", "PhoneRes"}, {"TxtPhoneOff", "PhoneOff"}, {"TxtMob", "Mobile"},     {"TxtFax", "Fax"},
        {"TxtEMail", "Email"},     {"TxtWeb", "Web"}};
    for (const auto& [box, column] : texts)
        d.fields << ShownColumn{QString::fromLatin1(box), QString::fromLatin1(column)};
    // A date left blank is stored as the book's "no date", 01/01/1901,
    // which the box then shows as that date.
    const std::pair<const char*, const char*> dates[] = {
        {"MedDOB", "Dob"}, {"MedDtOfWedd", "DobOfWedd"}, {"MedPassExpDt", "PassExpDt"}, {"MedVisaExpDt", "VisaExpDt"}};
    for (const auto& [box, column] : dates)
        d.fields << ShownColumn{QString::fromLatin1(box), QString::fromLatin1(column), Shown::Date, -1,
                                QStringLiteral("01/01/1901")};
    // Every contact the window writes is one of the address book's own.
    d.defaulted = {{QStringLiteral("Contacts"), {QStringLiteral("CommonId=D0001")}}};
    // The address as printed on a label.
    const QString addressBlock = contactAddressBlockSql();
    d.rules = {{QStringLiteral("the address block is the name and address lines as a label prints them"),
                QStringLiteral("SELECT Id, AddrFull FROM Contacts WHERE COALESCE(AddrFull, '') <> %1").arg(addressBlock),
                {QStringLiteral("Contacts.AddrFull")}}};
    d.seedSql = {QStringLiteral("INSERT INTO Contacts (Id, Section, Name, Add1, Add2, City, District, State, Pin, PhoneRes, "
                                "PhoneOff, Mobile, Fax, Email, Web, CommonId, Dob) VALUES "
                                "(1, 'CLIENTS', 'RAVI KUMAR', '12 MG ROAD', 'SARASWATHIPURAM', 'MYSORE', 'MYSORE', "
                                "'KARNATAKA', '570009', '', '', '9845011111', '', '', '', 'D0001', '1980-01-01'), "
                                "(2, 'SUPPLIERS', 'MEENA AGENCIES', '4 KR ROAD', 'CHAMARAJAPURAM', 'MYSORE', 'MYSORE', "
                                "'KARNATAKA', '570004', '', '', '9845022222', '', '', '', 'D0001', '1901-01-01')"),
                 QStringLiteral("UPDATE Contacts SET AddrFull = %1").arg(addressBlock)};
    d.seedSteps = QStringLiteral("press CmdAdd click; type TxtAdd1 ARUN; type TxtAdd2 7 TEMPLE ROAD; type TxtAdd3 VV MOHALLA; "
                                 "type TxtMob 9845033333; press CmdSave click; press CmdModify click; pick 0");
    d.weights = {{QStringLiteral("pick"), 3}, {QStringLiteral("CmdModify"), 2}};
    // A contact opened (picked, or its Id typed and Entered), a box typed
    // over, then the Id retyped without Enter before Save, another
    // contact's or its own: Save takes the Id, and must never write a
    // contact it loaded itself nor load the one shown over the typing.
    d.tasks = {{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1|2}; {type TxtMob 9845099999|type TxtAdd2 "
                               "9 LAKE ROAD|type TxtAdd4 MANDYA}; type TxtId {1|2|3}; press CmdSave {click|alt|space}")},
               {QStringLiteral("answer yes; press CmdModify {click|alt}; {type TxtId 1; key Enter; type TxtMob 9845099999; "
                               "type TxtId 1|type TxtId 2; key Enter; type TxtAdd4 MANDYA; type TxtId 2}; "
                               "press CmdSave {click|alt|space}")},
               // A new contact with its passport's and visa's expiry typed
               // from the start of their boxes (a date box's text selected
               // whole takes no typing).
               {QStringLiteral("answer yes; press CmdAdd {click|alt}; type TxtAdd1 {LATHA|MOHAN}; type TxtAdd2 {3 HILL ROAD|KR CIRCLE}; "
                               "type TxtAdd3 {GOKULAM|HEBBAL}; type TxtMob 9845044444; click MedPassExpDt; type - {15062026|31122027}; "
                               "click MedVisaExpDt; type - {20062026|30092027}; press CmdSave {click|alt|space}")}};
    // Once, at the start: a stored contact opened and its dates of birth
    // and of wedding typed over from the start of their boxes.
    WalkDescription::Task born{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1}; click MedDOB; "
                                               "type - {15081985|20101975}; click MedDtOfWedd; type - {10052010|25112015}; "
                                               "press CmdSave {click|alt|space}")};
    // And a new contact with every box typed, and a stored one opened with
    // every box typed over (its dates from the start of their boxes).
    const QString every = QStringLiteral("type TxtAdd1 {LATHA|MOHAN}; type TxtAdd2 {3 HILL ROAD|KR CIRCLE}; type TxtAdd3 {GOKULAM|HEBBAL}; "
                                         "type TxtAdd4 {MYSORE|MANDYA}; type TxtAdd5 {MYSORE|MANDYA}; type TxtState KARNATAKA; "
                                         "type TxtPin {570002|571401}; type TxtPhoneRes {0821 2412345|0821 2456789}; "
                                         "type TxtPhoneOff {0821 2400001|0821 2400002}; type TxtMob 9845044444; type TxtFax "
                                         "{0821 2400009|0821 2400008}; type TxtEMail {latha@mail.in|mohan@mail.in}; type TxtWeb "
                                         "{www.latha.in|www.mohan.in}; click MedDOB; type - {15081985|20101975}; click MedDtOfWedd; "
                                         "type - {10052010|25112015}; click MedPassExpDt; type - {15062028|31122027}; "
                                         "click MedVisaExpDt; type - {20062027|30092027}; press CmdSave {click|alt|space}");
    // A new contact's date boxes keep the dates the last one saved showed,
    // and typing the date a box shows changes nothing: the new one's birth
    // and wedding are days no other task types.
    WalkDescription::Task whole{QStringLiteral("answer yes; press CmdAdd {click|alt}; ") +
                                QString(every)
                                    .replace(QStringLiteral("{15081985|20101975}"), QStringLiteral("{03031983|12121972}"))
                                    .replace(QStringLiteral("{10052010|25112015}"), QStringLiteral("{05052012|18112016}"))};
    WalkDescription::Task wholeOver{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1}; ") + every};
    born.once = whole.once = wholeOver.once = true;
    d.tasks << born << whole << wholeOver;
    return d;
}

WalkDescription messages()
{
    WalkDescription d = document("FrmMessage", "Message_Mst", "TxtOccassion", "Occassion", "RefNo");
    d.fields = {{QStringLiteral("TxtOccassion"), QStringLiteral("Occassion")},
                {QStringLiteral("RtbMessage"), QStringLiteral("Message")}};
    d.seedSql = {QStringLiteral("INSERT INTO Message_Mst (RefNo, Occassion, Message) VALUES "
                                "(1, 'DIWALI', 'Wishing you a bright Diwali'), (2, 'NEW YEAR', 'A happy new year')")};
    d.seedSteps = QStringLiteral("press CmdAdd click; type TxtOccassion PONGAL; type RtbMessage A sweet Pongal; "
                                 "press CmdSave click; press CmdModify click; pick 0");
    // Delete, a message picked from its list, its occasion typed over to
    // name another (stored or not), Save.
    d.tasks << WalkDescription::Task{QStringLiteral("answer yes; press CmdDelete {click|alt}; pick {0|1|2}; click TxtOccassion; "
                                                    "key SelectAll; type - {@stored|@key}; {|key Enter; }press CmdSave {click|alt}")};
    return d;
}

WalkDescription schedule()
{
    WalkDescription d;
    d.window = QStringLiteral("FrmSchedule");
    d.table = QStringLiteral("Schedule");
    d.key = {QStringLiteral("MedDate"), QStringLiteral("TxtPartcular")};
    d.keySql = QStringLiteral("Date || '|' || COALESCE(Particulars, '')");
    d.id = QStringLiteral("RefNo");
    // A time box left blank reads as midnight, each blank part a 0.
    d.fields = {{QStringLiteral("MedDate"), QStringLiteral("Date"), Shown::Date},
                {QStringLiteral("MedTime"), QStringLiteral("Time"), Shown::Time, -1, QStringLiteral("00:00:00")},
                {QStringLiteral("MedRemDate"), QStringLiteral("ReminderDt"), Shown::Date},
                {QStringLiteral("MedRemTime"), QStringLiteral("ReminderTime"), Shown::Time, -1, QStringLiteral("00:00:00")},
                {QStringLiteral("TxtNoTimes"), QStringLiteral("NoOfTimes"), Shown::Whole},
                {QStringLiteral("TxtFrequency"), QStringLiteral("Frequency"), Shown::Whole},
                {QStringLiteral("TxtPartcular"), QStringLiteral("Particulars")},
                {QStringLiteral("TXTStatus"), QStringLiteral("Status")},
                {QStringLiteral("TxtSound"), QStringLiteral("PlaySound")}};
    d.writes = {{QStringLiteral("Schedule"), QStringLiteral("RefNo")}};
    d.seedSql = {QStringLiteral("INSERT INTO Schedule (RefNo, Date, Time, ReminderDt, ReminderTime, NoOfTimes, Frequency, "
                                "Particulars, Status, PlaySound) VALUES (1, '2026-06-20', '10:30:00', '2026-06-19', "
                                "'09:00:00', 1, 1, 'PAY THE RENT', 'P', ''), (2, '2026-06-25', '15:00:00', '2026-06-24', '10:00:00', 2, 7, "
                                "'MEET THE AUDITOR', 'P', ''), (3, '2026-07-01', '09:30:00', '2026-06-30', '17:30:00', 1, 1, "
                                "'FILE THE RETURN', 'N', '')")};
    d.seedSteps = QStringLiteral("press CmdModify click; pick 0; type TxtNoTimes 2; press CmdSave click");
    d.weights = {{QStringLiteral("pick"), 3}, {QStringLiteral("CmdModify"), 2}};
    // The clerk's tasks: a new entry, its date and times typed in their
    // masks; one picked and a box changed; one picked from Delete's list and
    // deleted. A new one twice as often as the others: the list keeps some
    // to change and delete.
    const QString add = QStringLiteral("answer yes; press CmdAdd {click|alt}; type MedDate {20062026|01072026|15/06/2026}; "
                                       "type MedTime {1030|0945|14:15}; type MedRemDate {19062026|30062026}; type MedRemTime {0900|1800}; "
                                       "type TxtNoTimes {1|2|3}; type TxtFrequency {1|7}; type TxtPartcular @key; type TXTStatus {Y|N}; "
                                       "press CmdSave {click|alt|space}");
    d.tasks = {{add},
               {add},
               {QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1|2}; {type TxtNoTimes {3|4|5|6}|"
                               "type MedTime {1115|16:45}|type MedRemDate 18062026|type TxtPartcular PAY THE RENT {1|2}}; "
                               "press CmdSave {click|alt|space}")},
               {QStringLiteral("answer yes; press CmdDelete {click|alt}; pick {0|1|2}; press CmdSave {click|alt}")}};
    // Once, at the start: one picked and its reminder time, frequency,
    // status and sound typed, which the change above never types.
    WalkDescription::Task rest{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1|2}; type MedRemTime {0830|1745}; "
                                              "type TxtFrequency {7|1}; type TXTStatus {Y|N}; type TxtSound {BELL|CHIME}; "
                                              "press CmdSave {click|alt|space}")};
    // And a new one with its sound typed too, and a stored one opened and
    // its dates and particulars typed over, which the tasks above reach
    // seldom or never.
    WalkDescription::Task sounded{QString(add).replace(QStringLiteral("press CmdSave"),
                                                       QStringLiteral("type TxtSound {BELL|CHIME}; press CmdSave"))};
    WalkDescription::Task redated{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1|2}; type MedDate {22062026|02072026}; "
                                                 "type MedRemDate {21062026|01072026}; type TxtPartcular {CALL THE BANK|@key}; "
                                                 "press CmdSave {click|alt|space}")};
    rest.once = sounded.once = redated.once = true;
    d.tasks << rest << sounded << redated;
    // The walk's own new one types a fresh name into every key box, the
    // date and the job card number among them: these tasks take their place.
    d.ownTasks = false;
    return d;
}

WalkDescription serviceCalls()
{
    WalkDescription d = document("FrmCall", "ServiceCall", "TxtCallNO", "Sc_No", "Sc_Refno");
    const std::pair<const char*, const char*> texts[] = {
        {"TxtCallNO", "Sc_No"},   {"TxtSection", "Sc_Section"}, {"TxtName", "Sc_Name"},     {"TxtAdd1", "Sc_Add1"},
        {"TxtAdd2", "Sc_Add2"},   {"TxtAdd3", "Sc_Add3"},       {"TxtPhone", "Sc_phone"},   {"TxtMob", "Sc_Mob"},
        {"TxtAmc", "Sc_Amc"},     {"txtcomplent", "Sc_Complent"}, {"txtitem", "Sc_Item"}, {"TxtNarration", "Sc_Narration"},
        {"txtEngeneer", "Sc_EngeneerName"}, {"txtEngeneer", "Sc_Engeneerid"}, {"TXTStatus", "Sc_Status"}};
    for (const auto& [box, column] : texts)
        d.fields << ShownColumn{QString::fromLatin1(box), QString::fromLatin1(column)};
    d.fields << ShownColumn{QStringLiteral("MedCallDate"), QStringLiteral("Sc_CallDate"), Shown::Date}
             << ShownColumn{QStringLiteral("MedSale"), QStringLiteral("Sc_SaleDate"), Shown::Date}
             << ShownColumn{QStringLiteral("MedFinishDate"), QStringLiteral("Sc_FinshDate"), Shown::Date}
             << ShownColumn{QStringLiteral("TxtServiceExpence"), QStringLiteral("Sc_SerExpence"), Shown::Amount}
             << ShownColumn{QStringLiteral("TXTServiceCharge"), QStringLiteral("Sc_SerCharge"), Shown::Amount};
    d.figures = {{QStringLiteral("ServiceCall"), QStringLiteral("Sc_SerExpence"), AmountPlaces},
                 {QStringLiteral("ServiceCall"), QStringLiteral("Sc_SerCharge"), AmountPlaces}};
    d.seedSql = {QStringLiteral("INSERT INTO ServiceCall (Sc_Refno, Sc_No, Sc_CallDate, Sc_Section, Sc_Name, Sc_Add1, Sc_Add2, "
                                "Sc_Add3, Sc_phone, Sc_Mob, Sc_Amc, Sc_Complent, Sc_Item, Sc_Narration, Sc_Engeneerid, "
                                "Sc_EngeneerName, Sc_SerExpence, Sc_SerCharge, Sc_FinshDate, Sc_SaleDate, Sc_Status) VALUES "
                                "(1, '1', '2026-06-10', 'AC', 'RAVI KUMAR', '12 MG ROAD', 'MYSORE', 'MYSORE', '', "
                                "'9845011111', 'Y', 'NOT COOLING', 'SPLIT AC', '', 'SURESH', 'SURESH', 1500000, 2500000, "
                                "'2026-06-12', '2025-04-01', 'N'), "
                                "(2, '2', '2026-06-11', 'TV', 'MEENA', '4 KR ROAD', 'MYSORE', 'MYSORE', '', '9845022222', 'N', "
                                "'NO DISPLAY', 'LED TV', '', 'ARUN', 'ARUN', 0, 3000000, '2026-06-21', '2026-01-15', 'N'), "
                                "(3, '3', '2026-06-12', 'AC', 'ARUN', '7 TEMPLE ROAD', 'MYSORE', 'MYSORE', '', '9845033333', 'Y', "
                                "'WATER LEAK', 'WINDOW AC', '', 'SURESH', 'SURESH', 500000, 1000000, '2026-06-22', '2024-05-01', 'Y')")};
    d.seedSteps = QStringLiteral("press CmdModify click; pick 0; type TxtNarration GAS FILLED; press CmdSave click");
    d.weights = {{QStringLiteral("pick"), 3}, {QStringLiteral("CmdModify"), 2}};
    // The clerk's tasks: a new call under the number proposed, its party and
    // three dates in their masks; one picked and a box changed; one deleted
    // (a new one twice as often: the list keeps some to change and delete).
    const QString add = QStringLiteral("answer yes; press CmdAdd {click|alt}; type MedCallDate {15062026|20062026}; type TxtSection {AC|TV}; "
                                       "type TxtName {RAVI KUMAR|MEENA|@key}; type TxtAdd1 {12 MG ROAD|4 KR ROAD}; type TxtAdd3 MYSORE; "
                                       "type TxtMob {9845011111|9845022222}; type TxtAmc {Y|N}; type txtcomplent {NOT COOLING|NO DISPLAY}; "
                                       "type txtitem {SPLIT AC|LED TV}; type MedSale {01042025|15/03/2026}; type txtEngeneer {SURESH|ARUN}; "
                                       "type TxtServiceExpence {150|0|45.5}; type TXTServiceCharge {250|300}; "
                                       "type MedFinishDate {25062026|30062026}; press CmdSave {click|alt|space}");
    d.tasks = {{add},
               {add},
               {QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1|2}; {type TxtNarration {GAS FILLED|PCB CHANGED}|"
                               "type TXTServiceCharge {350|400.5}|type MedFinishDate 28062026|type TXTStatus Y}; "
                               "press CmdSave {click|alt|space}")},
               {QStringLiteral("answer yes; press CmdDelete {click|alt}; pick {0|1|2}; press CmdSave {click|alt}")}};
    // Once, at the start: a stored call opened and its second address line,
    // phone and status typed.
    WalkDescription::Task party{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1|2}; type TxtAdd2 "
                                               "{HEBBAL|GOKULAM}; type TxtPhone {0821 2412345|0821 2456789}; type TXTStatus "
                                               "{Y|N}; press CmdSave {click|alt|space}")};
    // And a new call with every box typed, and a stored one opened with
    // every box typed over.
    const QString every = QString(add).replace(QStringLiteral("press CmdSave"), QStringLiteral(
        "type TxtAdd2 {HEBBAL|GOKULAM}; type TxtPhone {0821 2412345|0821 2456789}; type TxtNarration {GAS FILLED|PCB CHANGED}; "
        "type TXTStatus {Y|N}; press CmdSave"));
    WalkDescription::Task whole{every};
    // The stored calls' sale dates are among those a new call takes: the
    // one opened gets a day none of them holds (typing the date a box
    // shows changes nothing).
    WalkDescription::Task wholeOver{QString(every)
                                        .replace(QStringLiteral("press CmdAdd {click|alt};"),
                                                 QStringLiteral("press CmdModify {click|alt}; pick {0|1|2};"))
                                        .replace(QStringLiteral("type MedSale {01042025|15/03/2026}"),
                                                 QStringLiteral("type MedSale {02052025|16032026}"))};
    party.once = whole.once = wholeOver.once = true;
    d.tasks << party << whole << wholeOver;
    // The walk's own new one types a fresh name into every key box, the
    // date and the job card number among them: these tasks take their place.
    d.ownTasks = false;
    // A job card number is one call's: another workstation books GOPAL's
    // call under the number the clerk typed over the one proposed.
    d.unique = {{QStringLiteral("a call of the job card number"),
                 QStringLiteral("INSERT INTO ServiceCall (Sc_Refno, Sc_No, Sc_CallDate, Sc_Section, Sc_Name, Sc_Add1, Sc_Add2, Sc_Add3, "
                                "Sc_phone, Sc_Mob, Sc_Amc, Sc_Complent, Sc_Item, Sc_Narration, Sc_Engeneerid, Sc_EngeneerName, "
                                "Sc_SerExpence, Sc_SerCharge, Sc_FinshDate, Sc_SaleDate, Sc_Status) VALUES ((SELECT "
                                "COALESCE(MAX(Sc_Refno), 0) + 1 FROM ServiceCall), {TxtCallNO}, '2026-06-16', 'AC', 'GOPAL', "
                                "'3 JLB ROAD', 'MYSORE', 'MYSORE', '', '9845044444', 'N', 'NOT COOLING', 'SPLIT AC', '', 'ARUN', "
                                "'ARUN', 0, 1000000, '2026-06-20', '2025-01-01', 'N')"),
                 QStringLiteral("SELECT Sc_Refno FROM ServiceCall WHERE TRIM(Sc_No) = CAST({TxtCallNO} AS VARCHAR(30))"),
                 QStringLiteral("answer yes; press CmdAdd {click|alt}; type MedCallDate 20062026; type TxtCallNO {9002|9004}; key Enter; "
                                "elsewhere take; type TxtSection TV; type TxtName MEENA; type TxtAdd1 4 KR ROAD; type TxtAdd3 MYSORE; "
                                "type TxtMob 9845022222; type TxtAmc N; type txtcomplent NO DISPLAY; type txtitem LED TV; "
                                "type MedSale 01042025; type txtEngeneer ARUN; type TxtServiceExpence 0; type TXTServiceCharge 300; "
                                "type MedFinishDate 30062026; press CmdSave {click|alt|space}")}};
    d.unique.first().saveBy = [](Connection& c, const QVariantList& key) {
        office::ServiceCall call;
        call.Sc_No = key.value(0).toString();
        call.Sc_CallDate = QDate(2026, 6, 16);
        call.Sc_Section = QStringLiteral("AC");
        call.Sc_Name = QStringLiteral("GOPAL");
        call.Sc_Add1 = QStringLiteral("3 JLB ROAD");
        call.Sc_Mob = QStringLiteral("9845044444");
        call.Sc_Amc = call.Sc_Status = QStringLiteral("N");
        call.Sc_Complent = QStringLiteral("NOT COOLING");
        call.Sc_Item = QStringLiteral("SPLIT AC");
        call.Sc_SerCharge = Decimal(100);
        call.Sc_FinshDate = QDate(2026, 6, 20);
        call.Sc_SaleDate = QDate(2025, 1, 1);
        return refusedUnless(office::SaveServiceCall(c, call, true), "Job Card No. Already Exists");
    };
    return d;
}

const bool registered = registerWalks(QStringLiteral("office"), {
    contacts(),
    messages(),
    // Sends mail and writes no table.
    writes("FrmEMail", {}),
    schedule(),
    serviceCalls(),
    showsOnly("frmservicerRep", "the service calls"),
});

}  // namespace
}  // namespace kovra::test
