// The inventory windows as the clerk's walk knows them (tests/support/ClerkWalk.h).

#include "Acc.h"
#include "CatMst.h"
#include "ContactAddressBlock.h"
#include "FigureCap.h"
#include "ItemMaster.h"
#include "Site.h"
#include "VehicleMst.h"
#include "WalkDescription.h"
#include "WalkPicked.h"

namespace kovra::test {
namespace {

WalkDescription tripSheet()
{
    WalkDescription d = rowWindow(
        "FrmVehTrip", "Vehicle_Trn", "TxtNo", "Vt_No", "Vt_RefNo",
        {{QStringLiteral("MedDate"), QStringLiteral("Vt_Date"), Shown::Date},
         {QStringLiteral("TxtRegNo"), QStringLiteral("Vt_RegNo")},
         {QStringLiteral("TxtFrom"), QStringLiteral("Vt_From")},
         {QStringLiteral("TxtTo"), QStringLiteral("Vt_To")},
         {QStringLiteral("TxtTripNarr"), QStringLiteral("Vt_TripNarr")},
         {QStringLiteral("TxtKmStart"), QStringLiteral("Vt_KmStart"), Shown::Whole},
         {QStringLiteral("TxtKmEnd"), QStringLiteral("Vt_KmEnd"), Shown::Whole},
         {QStringLiteral("TxtRateKm"), QStringLiteral("Vt_RateKm"), Shown::Rate},
         {QStringLiteral("TxtMtlExp"), QStringLiteral("Vt_MtlExp"), Shown::Amount},
         {QStringLiteral("TxtDslExp"), QStringLiteral("Vt_DslExp"), Shown::Amount},
         {QStringLiteral("TxtWksExp"), QStringLiteral("Vt_WksExp"), Shown::Amount},
         {QStringLiteral("TxtPrtExp"), QStringLiteral("Vt_PrtExp"), Shown::Amount},
         // The income the box shows when Save is pressed; while it shows
         // the run's cost (the clerk typed none of its own) it follows the
         // cost, worked out anew as a reading typed is left at Save; left
         // blank (letters typed over it are refused), Save gives it the cost
         // as Enter would.
         {QStringLiteral("TxtIncome"), QStringLiteral("Vt_Income"), Shown::Amount, -1, {}, QStringLiteral("TxtRunCost"),
          QStringLiteral("Vt_RunCost"), QStringLiteral("TxtRunCost")}},
        {QStringLiteral("INSERT INTO Vehicle_Mst (Vm_Code, Vm_Name, Vm_RegNo, Vm_RateKm) VALUES "
                        "(1, 'TATA ACE', 'KA01AB1234', 85000)"),
         QStringLiteral("INSERT INTO Vehicle_Trn (Vt_RefNo, Vt_No, Vt_Date, Vt_RegNo, Vt_From, Vt_To, Vt_TripNarr, "
                        "Vt_KmStart, Vt_KmEnd, Vt_KmRun, Vt_RateKm, Vt_RunCost, Vt_Income, Vt_MtlExp, Vt_DslExp, "
                        "Vt_WksExp, Vt_PrtExp) VALUES (1, 'T1', '2026-06-15', 'KA01AB1234', 'MYSORE', 'BANGALORE', "
                        "'', 12500, 12620, 120, 85000, 10200000, 10200000, 0, 0, 0, 0)")},
        {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("12620"), QStringLiteral("12400")});
    // The cost is money, cut to the paisa whatever places the rate has
    // (ten-thousandths: a paisa is 100).
    d.rules = {{QStringLiteral("run = end - start (0 when the end is not past the start), cost = run x rate to the paisa"),
                QStringLiteral("SELECT Vt_No, Vt_KmStart, Vt_KmEnd, Vt_KmRun, Vt_RunCost FROM Vehicle_Trn WHERE "
                               "Vt_KmRun <> CASE WHEN Vt_KmEnd > Vt_KmStart THEN Vt_KmEnd - Vt_KmStart ELSE 0 END "
                               "OR Vt_RunCost <> Vt_KmRun * Vt_RateKm / 100 * 100"),
                {QStringLiteral("Vehicle_Trn.Vt_KmRun"), QStringLiteral("Vehicle_Trn.Vt_RunCost")}}};
    // The run and cost are worked out again at Save (the rule); the trip's
    // number is drawn.
    d.defaulted = {{QStringLiteral("Vehicle_Trn"), {QStringLiteral("Vt_RefNo")}}};
    // A trip as the clerk enters one: its vehicle, readings and rate, an
    // income of its own now and then (else the cost), a stored trip
    // opened and its readings or income changed.
    d.tasks = {{QStringLiteral("press CmdAdd {click|alt}; type TxtNo @key; type MedDate {15062026|16/06/2026}; type TxtRegNo KA01AB1234; "
                               "type TxtFrom MYSORE; type TxtTo BANGALORE; "
                               "type TxtKmStart {100|12620|0}; type TxtKmEnd {250|12800|75}; type TxtRateKm {8.5|12|0.75}; "
                               "{|type TxtIncome {500|1500.5}; }{|type TxtDslExp {40|120.25}; }press CmdSave {click|alt|space}")},
               {QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1}; {type TxtKmEnd {12700|13000}|"
                               "type TxtRateKm {9|10.5}|type TxtIncome {900|2000}}; press CmdSave {click|alt}")}};
    // Once, at the start: a stored trip opened and every box but its
    // number and date typed over, which the change above types one at a
    // time (a change keeps the day the trip was picked by: another typed
    // over is refused).
    WalkDescription::Task whole{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1}; "
                                               "type TxtRegNo KA01AB1234; type TxtFrom {HASSAN|MANDYA}; type TxtTo {MYSORE|TUMKUR}; "
                                               "type TxtTripNarr {CEMENT|BRICKS}; type TxtKmStart {12600|12610}; "
                                               "type TxtKmEnd {12750|12900}; type TxtRateKm {9|11.5}; type TxtMtlExp {20|45.5}; "
                                               "type TxtDslExp {300|420.75}; type TxtWksExp {15|60}; type TxtPrtExp {35|60.5}; "
                                               "type TxtIncome {1800|2400}; press CmdSave {click|alt}")};
    whole.once = true;
    d.tasks << whole;
    d.figures = {{QStringLiteral("Vehicle_Trn"), QStringLiteral("Vt_RunCost"), AmountPlaces},
                 {QStringLiteral("Vehicle_Trn"), QStringLiteral("Vt_Income"), AmountPlaces},
                 {QStringLiteral("Vehicle_Trn"), QStringLiteral("Vt_MtlExp"), AmountPlaces},
                 {QStringLiteral("Vehicle_Trn"), QStringLiteral("Vt_DslExp"), AmountPlaces}};
    return d;
}

QString s(const char* text) { return QString::fromLatin1(text); }

const QStringList kItems{
    s("INSERT INTO Cat_Mst (Cat_Code, Cat_Name) SELECT 1, 'ALL ITEMS' WHERE NOT EXISTS (SELECT 1 FROM Cat_Mst WHERE Cat_Code = 1)"),
    s("INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (2, 'GROCERY'), (3, 'TOOLS')"),
    // Purchase totals as the item window works them out: the rate with its tax, to whole rupees.
    s("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_PrhRate, Itm_Rate, Itm_Tax, Itm_Unit, Itm_SlsDis, Itm_PrhDis, "
      "Itm_CatCd, Itm_OpStk, Itm_CuStk, Itm_UpDt, Itm_EoQ, Itm_Eol, Itm_PrhTotal) VALUES "
      "(1, '1001', 'SUGAR', 400000, 450000, 50000, 'KG', 0, 0, 2, 100000, 100000, 0, 0, 0, 420000), "
      "(2, '1002', 'TEA', 1200000, 1350000, 50000, 'KG', 0, 0, 2, 50000, 50000, 0, 0, 0, 1260000), "
      "(3, '1003', 'HAMMER', 1500000, 1800000, 145000, 'NOS', 0, 0, 3, 0, 0, 0, 0, 0, 1720000)"),
};

WalkDescription itemMaster()
{
    WalkDescription d = rowWindow("FrmItemMaster", "Itm_Mst", "TxtItemName", "Itm_Name", "Itm_Code",
                               {{s("TxtItemName"), s("Itm_Name")},
                                {s("TxtPrhRate"), s("Itm_PrhRate"), Shown::Rate},
                                {s("TxtRate"), s("Itm_Rate"), Shown::Rate},
                                {s("TxtTax"), s("Itm_Tax"), Shown::Amount},
                                {s("TxtPrhDis"), s("Itm_PrhDis"), Shown::Amount},
                                {s("TxtSlsDis"), s("Itm_SlsDis"), Shown::Amount},
                                {s("TxtOpStk"), s("Itm_OpStk"), Shown::Quantity},
                                {s("txtCurStk"), s("Itm_CuStk"), Shown::Quantity},
                                {s("TxtUnit"), s("Itm_Unit")},
                                {s("TxtEol"), s("Itm_Eol"), Shown::Whole},
                                {s("TxtEoq"), s("Itm_EoQ"), Shown::Whole},
                                // An item saved with its category box empty is
                                // filed under category 1, "ALL ITEMS".
                                {s("TxtCategory"), s("(SELECT Cat_Name FROM Cat_Mst WHERE Cat_Code = Itm_CatCd)"),
                                 Shown::Text, -1, s("ALL ITEMS")},
                                {s("TxtAcName"), s("Itm_AcCode")}},
                               kItems, {s("SUGAR"), s("TOOLS"), s("GROCERY"), s("1004"), s("45")});
    // An item saved with its code box empty takes its own number as its code:
    // the code box is no shown column, the rule below holds instead.
    d.rules = {{s("every item has a code"), s("SELECT Itm_Code FROM Itm_Mst WHERE Itm_UsCd IS NULL OR trim(Itm_UsCd) = ''"),
                {s("Itm_Mst.Itm_UsCd")}},
               {s("purchase total = purchase rate with its tax, to whole rupees"),
                s("SELECT Itm_Code, Itm_PrhRate, Itm_Tax, Itm_PrhTotal FROM Itm_Mst WHERE "
                  "abs(Itm_PrhTotal - Itm_PrhRate * (1000000.0 + Itm_Tax) / 1000000) > 5000"),
                {s("Itm_Mst.Itm_PrhTotal")}},
               // The stock-keeping flag: Y in its box stores 1, anything else 0.
               {s("the stock-keeping flag is 1 or 0"), s("SELECT Itm_Code, Itm_UpDt FROM Itm_Mst WHERE Itm_UpDt IS NULL OR Itm_UpDt NOT IN (0, 1)"),
                {s("Itm_Mst.Itm_UpDt")}}};
    // Rates keep two decimals, as a line takes them; stocks three.
    d.figures = {{s("Itm_Mst"), s("Itm_PrhRate"), LineRatePlaces}, {s("Itm_Mst"), s("Itm_Rate"), LineRatePlaces},
                 {s("Itm_Mst"), s("Itm_Tax"), AmountPlaces},     {s("Itm_Mst"), s("Itm_PrhDis"), AmountPlaces},
                 {s("Itm_Mst"), s("Itm_SlsDis"), AmountPlaces},  {s("Itm_Mst"), s("Itm_OpStk"), QuantityPlaces}};
    d.weights.insert(s("CmdEdit"), 2);
    // The tools over every item (stocks touched, purchase totals rounded)
    // save no item shown, though they say "Ok": the item tests cover them.
    d.weights.insert(s("CmdUpdatePrhRate"), 0);
    d.weights.insert(s("CmdUpdateStk"), 0);
    // An item opened with Edit, its code box emptied (a box or none typed
    // besides), Save: the item keeps a code all the same.
    // A new item: its name, rates, tax and now and then its stocks typed,
    // its category and account picked from their lists or left empty (an
    // empty category files it under "ALL ITEMS"), Save. An item opened and
    // its category picked, typed or emptied, or a figure retyped; an item
    // picked from Delete's list, which asks at once. A new one three times
    // as often: the deletions keep the list short. They take the place of
    // the walk's own tasks, whose new item types a drawn text into the
    // category box, which opens the list and saves nothing.
    const WalkDescription::Task newItem{
        s("answer yes; press CmdAdd {click|alt}; type TxtItemName @key; key Enter; type TxtPrhRate {40|12.5|150}; "
          "type TxtRate {45|14|180.5}; type TxtTax {5|14.5|0}; {|type TxtOpStk {10|2.5}; type txtCurStk {10|4}; }"
          "{click TxtCategory; key F1; pick {0|1|2}; |}{click TxtAcName; key F1; pick {0|1|2}; |}"
          "press CmdSave {click|alt|click}")};
    d.tasks = {{s("answer yes; press CmdEdit {click|alt}; pick {0|1|2}; type TxtUsCd; key Delete; "
                  "{|type TxtRate {46|52.5}; |type TxtItemName {SUGAR|JAGGERY}; }press CmdSave {click|click|space}")},
               newItem,
               newItem,
               newItem,
               {s("answer yes; press CmdEdit {click|alt}; pick {0|1}; {click TxtCategory; key F1; pick {0|1|2}|"
                  "type TxtCategory {GROCERY|TOOLS}; key Enter|type TxtCategory; key Delete|type TxtRate {46|52.5}|"
                  "type TxtOpStk {12|0}|type txtCurStk {9|2.5}}; press CmdSave {click|alt|space}")},
               {s("answer yes; press CmdDelete {click|alt}; pick {0|1}")}};
    // Once, at the start: an item opened and its rates, tax, stocks,
    // category, account, discounts, unit, order level and order quantity
    // typed, which no other task types on an item opened (the change above
    // types one box of six, and at some seeds never the category); and a
    // new item with them all.
    WalkDescription::Task rest{s("answer yes; press CmdEdit {click|alt}; pick {0|1}; type TxtPrhRate {42|48.5}; type TxtTax {5|12}; "
                                 "type TxtOpStk {14|6.5}; type txtCurStk {11|3.5}; click TxtCategory; key F1; pick {0|1|2}; "
                                 "click TxtAcName; key F1; pick {0|1}; type TxtPrhDis {2|2.5}; type TxtSlsDis "
                                 "{1|3}; type TxtUnit {KG|NOS}; type TxtEol {5|10}; type TxtEoq {20|50}; press CmdSave "
                                 "{click|alt|space}")};
    WalkDescription::Task whole{QString(newItem.steps).replace(s("press CmdSave"), s("type TxtPrhDis {2|2.5}; type TxtSlsDis {1|3}; "
                                                                                   "type TxtUnit {KG|NOS}; type TxtEol {5|10}; "
                                                                                   "type TxtEoq {20|50}; press CmdSave"))};
    rest.once = whole.once = true;
    d.tasks << rest << whole;
    d.ownTasks = false;
    // The category picked into a new item deleted on another workstation
    // before Save: refused, no item stored under the code no category has.
    // Once, in the last steps, of a category no item holds and no other
    // task picks (the list's fourth).
    d.seedSql << s("INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (4, 'WOODWORK')");
    d.picked = {pickedRecord(Coded::ItemCategory, s("TxtCategory"), -1, {s("Itm_Mst.Itm_CatCd")})};
    WalkDescription::Task gone{s("answer yes; press CmdAdd click; type TxtItemName @key; key Enter; type TxtPrhRate 40; "
                                 "type TxtRate 45; type TxtTax 5; click TxtCategory; key F1; pick 3; elsewhere drop 0; "
                                 "press CmdSave {click|alt}"),
                               {}, true};
    gone.once = true;
    d.tasks << gone;
    // An item of the name the clerk entered, stored elsewhere as the window
    // stores one: the next number, that number its code, its purchase
    // total its rate (no tax), under the category GROCERY.
    d.unique = {{s("an item of the name"),
                 s("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_PrhRate, Itm_Rate, Itm_Tax, Itm_Unit, Itm_SlsDis, "
                   "Itm_PrhDis, Itm_CatCd, Itm_OpStk, Itm_CuStk, Itm_UpDt, Itm_EoQ, Itm_Eol, Itm_PrhTotal) VALUES ((SELECT "
                   "COALESCE(MAX(Itm_Code), 0) + 1 FROM Itm_Mst), (SELECT CAST(COALESCE(MAX(Itm_Code), 0) + 1 AS VARCHAR(20)) "
                   "FROM Itm_Mst), {TxtItemName}, 400000, 450000, 0, 'KG', 0, 0, 2, 0, 0, 0, 0, 0, 400000)"),
                 s("SELECT Itm_Code FROM Itm_Mst WHERE UPPER(TRIM(Itm_Name)) = UPPER(CAST({TxtItemName} AS VARCHAR(200)))"),
                 s("answer yes; press CmdAdd {click|alt}; type TxtItemName @key; key Enter; elsewhere take; type TxtPrhRate "
                   "{40|12.5}; type TxtRate {45|14}; type TxtTax {5|0}; press CmdSave {click|alt}")}};
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        ItemMaster item;
        item.ItmName = key.value(0).toString();
        item.ItmPrhRate = Decimal(40);
        item.ItmRate = Decimal(45);
        item.ItmUnit = s("KG");
        item.ItmCatCode = 2;
        return item.SaveItm(false) ? QString() : item.refusal();
    };
    return d;
}

WalkDescription categories()
{
    WalkDescription d = rowWindow("FrmCategories", "Cat_Mst", "TxtCategory", "Cat_Name", "Cat_Code",
                               {{s("TxtCategory"), s("Cat_Name")}}, kItems, {s("TOOLS"), s("GROCERY"), s("SPICES")});
    d.weights.insert(s("CmdEdit"), 2);
    // Every category the window saves gets the same account code, which
    // nothing reads back.
    d.defaulted = {{s("Cat_Mst"), {s("Cat_AcCode=aaaaa22")}}};
    // Once each, at the start: a name another category holds typed on Add,
    // then Save or Enter. The walk's own tasks type new names, so the
    // refusal of a taken name was never reached.
    WalkDescription::Task takenSaved{s("answer yes; press CmdAdd click; type TxtCategory TOOLS; press CmdSave {click|alt}")};
    WalkDescription::Task takenEntered{s("answer yes; press CmdAdd alt; type TxtCategory GROCERY; key Enter")};
    takenSaved.once = takenEntered.once = true;
    d.tasks = {takenSaved, takenEntered};
    d.unique = {uniqueName("a category of the name", "Cat_Mst", "Cat_Code", "Cat_Name", "TxtCategory", "Cat_AcCode", "'aaaaa22'")};
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        CatMst category;
        category.CtName = key.value(0).toString();
        category.CtAccCode = s("aaaaa22");
        return refusedUnless(category.SaveCategory(true) == NameSave::Saved, "Category Already Exists");
    };
    return d;
}

// A store note of lines (an issue, or a return): its lines' totals, and
// the note's the sum of them.
WalkDescription storeNote(const char* window, const char* head, const char* lines, const char* p, const char* lp,
                          const char* refNo)
{
    const QString h = s(p), l = s(lp);
    WalkDescription d;
    d.window = s(window);
    d.table = s(head);
    d.key = {s("TxtBillNo")};
    d.keySql = h + s("No");
    d.id = h + s(refNo);
    // The book letter: an empty type box stores F (a rule, not a box compared).
    d.fields = {{s("MedBillDate"), h + s("Date"), Shown::Date}};
    d.grid = s("MsfIssue");
    d.lineTable = s(lines);
    d.lineKeySql = l + s("Refno");
    d.lineFields = {{d.grid, l + s("Name"), Shown::Text, 1},
                    {d.grid, l + s("Rate"), Shown::Amount, 2},
                    {d.grid, l + s("Qty"), Shown::Quantity, 3},
                    {d.grid, l + s("Total"), Shown::Amount, 4}};
    d.lineNeeds = {0};
    d.lineOrder = l + s("Slno");
    d.writes = {{d.table, d.id}, {d.lineTable, d.lineKeySql}};
    d.rules = {{s("a note's book is F or S"), QStringLiteral("SELECT %1, %2Fs FROM %3 WHERE %2Fs IS NULL OR %2Fs NOT IN ('F', 'S')").arg(d.id, h, d.table),
                {d.table + u'.' + h + s("Fs")}},
               {s("line total = rate x quantity"),
                QStringLiteral("SELECT %1Refno, %1Slno, %1Rate, %1Qty, %1Total FROM %2 WHERE "
                               "abs(%1Total - %1Rate * 1.0 * %1Qty / 10000) > 100").arg(l, d.lineTable),
                {d.lineTable + u'.' + l + s("Total")}},
               {s("note total = the sum of its lines"),
                QStringLiteral("SELECT %1, %2Total FROM %3 WHERE %2Total <> COALESCE((SELECT SUM(%4Total) FROM %5 "
                               "WHERE %4Refno = %1), 0)").arg(d.id, h, d.table, l, d.lineTable),
                {d.table + u'.' + h + s("Total")}},
               // A line carries its note's number, date, sites and book, and
               // the code of the item it names.
               {s("a line carries its note's number, date, sites and book, and its item's code"),
                QStringLiteral("SELECT %1Refno, %1Slno FROM %2 JOIN %3 ON %4 = %1Refno WHERE %1No <> %5No OR %1Date <> %5Date "
                               "OR COALESCE(%1From, 0) <> COALESCE(%5From, 0) OR COALESCE(%1To, 0) <> COALESCE(%5To, 0) OR "
                               "COALESCE(%1Fs, '') <> COALESCE(%5Fs, '') OR %1ItCd <> COALESCE((SELECT MIN(Itm_Code) FROM "
                               "Itm_Mst WHERE Itm_Name = %1Name), -1)").arg(l, d.lineTable, d.table, d.id, h),
                {d.lineTable + u'.' + l + s("No"), d.lineTable + u'.' + l + s("Date"), d.lineTable + u'.' + l + s("From"),
                 d.lineTable + u'.' + l + s("To"), d.lineTable + u'.' + l + s("Fs"), d.lineTable + u'.' + l + s("ItCd")}}};
    // The lines are numbered 1 to n in the order shown; each keeps a stock
    // line id no other line of the book holds (drawn when its item is
    // picked, drawn again at Save if another line took it meanwhile).
    d.rules << FigureRule{s("a note's lines are numbered 1 to n"),
                          QStringLiteral("SELECT %1Refno FROM %2 GROUP BY %1Refno HAVING MIN(%1Slno) <> 1 OR MAX(%1Slno) <> "
                                         "COUNT(*) OR COUNT(DISTINCT %1Slno) <> COUNT(*)").arg(l, d.lineTable),
                          {d.lineTable + u'.' + l + s("Slno")}}
             << FigureRule{s("no two lines hold one stock line id"),
                           QStringLiteral("SELECT %1ItmIssId FROM %2 GROUP BY %1ItmIssId HAVING COUNT(*) > 1").arg(l, d.lineTable),
                           {d.lineTable + u'.' + l + s("ItmIssId")}};
    d.figures = {{d.table, h + s("Total"), AmountPlaces},
                 {d.lineTable, l + s("Rate"), AmountPlaces},
                 {d.lineTable, l + s("Qty"), QuantityPlaces}};
    // The note's sites are never read from their boxes: the note stores 0.
    d.defaulted = {{d.table, {h + s("From=0"), h + s("To=0")}}};
    d.seedSql = kItems;
    d.texts = {s("SUGAR"), s("TEA"), s("3"), s("10")};
    d.weights = {{s("CmdSave"), 2}, {s("pick"), 2}, {s("CmdModify"), 2}, {d.grid, 2}, {s("F8"), 2}};
    // A new note of one to four lines, each an item picked, its rate and
    // quantity (drawn three times as often as the rest); a note opened and
    // a line's quantity or rate retyped, a line removed or its date
    // changed; a note deleted. These take the place of the walk's own
    // tasks, whose new note types into cells a note fills from its items.
    const WalkDescription::Task newNote{s("press CmdAdd click; type MedBillDate {15062026|20062026}; key Enter; key Enter; "
                                          "@lines; key F8; press CmdSave {click|alt}"),
                                        s("pick {0|1|2}; rush {10|12.5|7}; rush {3|2|1.5}; key Enter")};
    d.tasks = {newNote, newNote, newNote,
               {s("answer yes; press CmdModify {click|alt}; pick {0|1|2}; {type MsfIssue[0,3] {2|5|4.5}; key Enter|"
                  "type MsfIssue[0,2] {8|11.5}; key Enter|click MsfIssue[1,1]; key Delete|type MedBillDate "
                  "{16062026|20062026}}; press CmdSave {click|alt|space}")},
               {s("answer yes; press CmdDelete {click|alt}; pick {0|1|2}; press CmdSave {click|alt}")}};
    // Once, at the start: a note opened and its date moved to a day no
    // other task types (a date typed over with itself is no typing).
    WalkDescription::Task redated{s("answer yes; press CmdModify {click|alt}; pick 0; type MedBillDate {17062026|18062026}; "
                                    "press CmdSave {click|alt}")};
    redated.once = true;
    d.tasks << redated;
    d.ownTasks = false;
    // The item picked into a new note's line deleted on another workstation
    // before Save: refused, no line stored on the code no item has. Once, in
    // the last steps, of an item no other task picks (the list's fourth).
    d.seedSql << s("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_PrhRate, Itm_Rate, Itm_Tax, Itm_Unit, Itm_SlsDis, "
                   "Itm_PrhDis, Itm_CatCd, Itm_OpStk, Itm_CuStk, Itm_UpDt, Itm_EoQ, Itm_Eol, Itm_PrhTotal) VALUES "
                   "(4, '1004', 'WASHING SODA', 300000, 350000, 0, 'KG', 0, 0, 2, 0, 0, 0, 0, 0, 300000)");
    d.picked = {pickedItem(d.grid, 1, {d.lineTable + u'.' + l + s("ItCd")})};
    WalkDescription::Task gone{s("answer yes; press CmdAdd click; type MedBillDate 20062026; key Enter; key Enter; pick 3; "
                                 "rush 10; rush 2; key Enter; key F8; elsewhere drop 0; press CmdSave {click|alt}"),
                               {}, true};
    gone.once = true;
    d.tasks << gone;
    // SUGAR at 10.00 x 3 from the item list.
    d.seedSteps = s("type MedBillDate 15062026; key Enter; key Enter; pick 0; rush 10; rush 3; key Enter; key F8; "
                    "press CmdSave click");
    // A note of the number the clerk typed, stored elsewhere with no lines,
    // in the ordinary books. (A number the window proposed gives way to the
    // next at Save, "Saved as Issue Reg. No ..." told: check 1 would take the
    // number moved for a breach, so the task types one.)
    d.unique = {{s("a note of the number"),
                 QStringLiteral("INSERT INTO %1 (%2%3, %2No, %2Date, %2Total, %2From, %2To, %2Fs) VALUES ((SELECT "
                                "COALESCE(MAX(%2%3), 0) + 1 FROM %1), CAST(CAST({TxtBillNo} AS VARCHAR(20)) AS INTEGER), "
                                "{MedBillDate}, 0, 0, 0, 'F')")
                     .arg(d.table, h, s(refNo)),
                 QStringLiteral("SELECT %1 FROM %2 WHERE CAST(%3No AS VARCHAR(20)) = TRIM(CAST({TxtBillNo} AS VARCHAR(20)))")
                     .arg(d.id, d.table, h),
                 s("answer yes; press CmdAdd click; type TxtBillNo {71|72}; type MedBillDate {15062026|20062026}; "
                   "key Enter; elsewhere take; key Enter; pick {0|1|2}; rush {10|12.5}; rush {3|2}; key Enter; key F8; "
                   "press CmdSave {click|alt}")}};
    return d;
}

const bool registered = registerWalks(QStringLiteral("inventory"), {
    tripSheet(),
    itemMaster(),
    categories(),
    [] {
        WalkDescription d = rowWindow("FrmSupplier", "Supplier_Mst", "TxtSupName", "Sup_Name", "Sup_Code",
                                   {{s("TxtSupName"), s("Sup_Name")}, {s("TxtAdd1"), s("Sup_Add1")},
                                    {s("TxtAdd2"), s("Sup_Add2")},     {s("TxtAdd3"), s("Sup_Add3")},
                                    {s("TxtAdd4"), s("Sup_Add4")},     {s("TxtPhone"), s("Sup_Phone")},
                                    {s("TxtMobile"), s("Sup_Mobile")}, {s("TxtTinNo"), s("Sup_TinNo")},
                                    {s("TxtCstNo"), s("Sup_CstNo")}},
                                   // Three suppliers, so that Modify's and Delete's list keeps rows to pick
                                   // after the walk deleted one or two.
                                   {s("INSERT INTO Supplier_Mst (Sup_Code, Sup_Name, Sup_Add1, Sup_Phone) VALUES "
                                      "(1, 'RAMA TRADERS', 'GUNTUR', '0863 22222'), (2, 'SITA STORES', 'TENALI', '08644 2233'), "
                                      "(3, 'GOPAL AND CO', 'GUNTUR', '')")},
                                   {s("RAMA TRADERS"), s("SITA STORES"), s("TENALI")});
        // The supplier is copied into the address book, the copy named by
        // the supplier's number after an S.
        d.writes.insert(s("Contacts"), s("CASE WHEN CommonId LIKE 'S%' THEN substr(CommonId, 2) ELSE '-' END"));
        // The copy is made only when the book holds no supplier of that
        // name and address lines: every supplier has one, section, name and
        // lines its own, letter case aside. Which one it is (its number,
        // common id, city, district and phones) is the copy's as it was
        // made: a deleted supplier's copy stays, and serves a new one of
        // the same name and lines.
        const QString same = s("upper(trim(COALESCE(%1, ''))) = upper(trim(COALESCE(%2, '')))");
        d.rules = {{s("every supplier has its copy in the address book"),
                    s("SELECT Sup_Code, Sup_Name FROM Supplier_Mst WHERE NOT EXISTS (SELECT 1 FROM Contacts WHERE "
                      "Section = 'SUPPLIER' AND %1 AND %2 AND %3)")
                        .arg(same.arg(s("Name"), s("Sup_Name")), same.arg(s("Add1"), s("Sup_Add1")),
                             same.arg(s("Add2"), s("Sup_Add2"))),
                    {s("Contacts.Section"), s("Contacts.Name"), s("Contacts.Add1"), s("Contacts.Add2")}},
                   // A copy the supplier's own save made (its common id
                   // the supplier's number, its name) holds its city, district and
                   // phones; the save of a supplier drops its old copy first.
                   {s("a supplier's own copy holds its city, district and phones"),
                    s("SELECT Id, CommonId FROM Contacts JOIN Supplier_Mst ON CommonId = 'S' || Sup_Code WHERE Section = 'SUPPLIER' "
                      "AND %5 AND (%1 OR %2 OR %3 OR %4)")
                        .arg(QStringLiteral("NOT (") + same.arg(s("City"), s("Sup_Add3")) + u')',
                             QStringLiteral("NOT (") + same.arg(s("District"), s("Sup_Add4")) + u')',
                             QStringLiteral("NOT (") + same.arg(s("PhoneRes"), s("Sup_Phone")) + u')',
                             QStringLiteral("NOT (") + same.arg(s("Mobile"), s("Sup_Mobile")) + u')', same.arg(s("Name"), s("Sup_Name"))),
                    {s("Contacts.City"), s("Contacts.District"), s("Contacts.PhoneRes"), s("Contacts.Mobile")}},
                   {s("the address block is the name and address lines as a label prints them"),
                    s("SELECT Id, AddrFull FROM Contacts WHERE COALESCE(AddrFull, '') <> %1").arg(contactAddressBlockSql()),
                    {s("Contacts.AddrFull")}}};
        d.seedSql << s("INSERT INTO Contacts (Id, Section, Name, Add1, Add2, City, District, PhoneRes, Mobile, CommonId, Dob, "
                       "DobOfWedd, PassExpDt, VisaExpDt) VALUES (1, 'SUPPLIER', 'RAMA TRADERS', 'GUNTUR', '', '', '', "
                       "'0863 22222', '', 'S1', '1901-01-01', '1901-01-01', '1901-01-01', '1901-01-01'), "
                       "(2, 'SUPPLIER', 'SITA STORES', 'TENALI', '', '', '', '08644 2233', '', 'S2', '1901-01-01', "
                       "'1901-01-01', '1901-01-01', '1901-01-01'), (3, 'SUPPLIER', 'GOPAL AND CO', 'GUNTUR', '', '', '', "
                       "'', '', 'S3', '1901-01-01', '1901-01-01', '1901-01-01', '1901-01-01')")
                  << s("UPDATE Contacts SET AddrFull = %1").arg(contactAddressBlockSql());
        for (const char* c : {"Id", "CommonId"})
            d.defaulted[s("Contacts")] << s(c);
        // Delete, a supplier picked from its list, its name typed over to
        // name another (stored or not), Save.
        d.tasks << WalkDescription::Task{s("answer yes; press CmdDelete {click|alt}; pick {0|1|2}; click TxtSupName; key SelectAll; "
                                           "type - {@stored|@key}; {|key Enter; }press CmdSave {click|alt}")};
        // Once, at the start: a stored supplier opened and its address
        // lines, phones, TIN and CST numbers typed, which the walk's own
        // change of one box seldom reaches.
        WalkDescription::Task lines{s("answer yes; press CmdModify {click|alt}; pick {0|1}; type TxtAdd1 {BUS STAND|KR ROAD}; "
                                      "type TxtAdd2 {2ND CROSS|MAIN ROAD}; type TxtAdd3 {TENALI|GUNTUR}; "
                                      "type TxtAdd4 {KRISHNA|PRAKASAM}; type TxtPhone {0863 24444|08644 2255}; "
                                      "type TxtMobile {9845012345|9900011122}; type TxtTinNo {TIN5512|TIN7781}; "
                                      "type TxtCstNo {CST991|CST442}; press CmdSave {click|alt}")};
        lines.once = true;
        d.tasks << lines;
        // A stored supplier opened and one of its address lines, phones or
        // numbers typed over, and saved: a save for the Delete task above,
        // whose saves are all refused.
        d.tasks << WalkDescription::Task{s("answer yes; press CmdModify {click|alt}; pick {0|1|2}; {type TxtAdd1 {BUS STAND|KR ROAD}|"
                                           "type TxtAdd3 {TENALI|GUNTUR}|type TxtAdd4 {KRISHNA|PRAKASAM}|type TxtMobile "
                                           "{9845012345|9900011122}|type TxtTinNo {TIN5512|TIN7781}|type TxtPhone {0863 24444|08644 2255}}; "
                                           "press CmdSave {click|alt}")};
        // A copy has no dates: the book's "no date".
        for (const char* c : {"Dob", "DobOfWedd", "PassExpDt", "VisaExpDt"})
            d.defaulted[s("Contacts")] << s(c) + s("=1901-01-01");
        return d;
    }(),
    // A client picked from the list, its address rewritten (its type stays a party's).
    [] {
        WalkDescription d = rowWindow("FrmClientNew", "Client_Mst", "TxtName", "Cl_Name", "Cl_AcCode",
                                   {{s("TxtName"), s("Cl_Name")},         {s("TxtAdd1"), s("Cl_Add1")},
                                    {s("TxtAdd2"), s("Cl_Add2")},         {s("TxtCity"), s("Cl_City")},
                                    {s("TxtDistrict"), s("Cl_District")}, {s("TxtState"), s("Cl_State")},
                                    {s("TxtPhone"), s("Cl_Phone")},       {s("TxtMobile"), s("Cl_Mobile")},
                                    {s("TxtTinno"), s("Cl_Tinno")},       {s("TxtPinNo"), s("Cl_PinNo")},
                                    {s("TxtBank"), s("Cl_Bank")},         {s("TxtIFSC"), s("Cl_IFSC")},
                                    {s("TxtCstno"), s("Cl_Cstno")},       {s("TxtEMail"), s("Cl_EMail")}},
                                   {s("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_Add1, Cl_City, Cl_Type) VALUES "
                                      "('13200001', 'RAVI TRADERS', 'MAIN ROAD', 'MYSORE', 'N'), "
                                      "('26300001', 'MEENA AGENCIES', 'MARKET ROAD', 'MANDYA', 'N')")},
                                   {s("MYSORE"), s("RAVI TRADERS"), s("570001")});
        // The client's ledger and its balances are the client's; a client
        // renamed renames its ledger with it.
        d.writes.insert(s("Ac_Mst"), s("Ac_Code"));
        d.writes.insert(s("Ac_Sub"), s("As_Code"));
        d.rules << FigureRule{s("a client's ledger bears the client's name"),
                              s("SELECT c.Cl_AcCode FROM Client_Mst c JOIN Ac_Mst a ON a.Ac_Code = c.Cl_AcCode "
                                "WHERE upper(trim(c.Cl_Name)) <> upper(trim(a.Ac_Name))"),
                              {s("Ac_Mst.Ac_Name")}};
        // The type box is shown, but a save always writes an ordinary client.
        d.defaulted[s("Client_Mst")] << s("Cl_Type=N");
        d.weights.insert(s("CmdModify"), 3);
        d.seedSteps = s("press CmdModify click; pick 0; type TxtCity HUNSUR; press CmdSave click");
        // A client renamed: another workstation opens a party of the name
        // the clerk typed meanwhile, as the ledger window opens one (a
        // ledger under the debtors' head, its code the head's largest
        // serial plus one, its balances and its client row).
        d.unique = {{s("a party ledger of the name"),
                     s("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) VALUES ((SELECT "
                       "CAST(13200000 + COALESCE(MAX(CAST(substr(Ac_Code, 4, 5) AS INTEGER)), 0) + 1 AS VARCHAR(8)) FROM "
                       "Ac_Mst WHERE substr(Ac_Code, 1, 3) = '132' AND length(Ac_Code) = 8), {TxtName}, {TxtName}, 0, 'D', "
                       "'F'); INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, AS_CrDr, As_Branch) SELECT Ac_Code, 0, 0, "
                       "'D', 1 FROM Ac_Mst WHERE Ac_Name = {TxtName} AND NOT EXISTS (SELECT 1 FROM Ac_Sub WHERE As_Code = "
                       "Ac_Code); INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_Type) SELECT Ac_Code, Ac_Name, 'N' FROM "
                       "Ac_Mst WHERE Ac_Name = {TxtName} AND NOT EXISTS (SELECT 1 FROM Client_Mst WHERE Cl_AcCode = Ac_Code)"),
                     s("SELECT Ac_Code FROM Ac_Mst WHERE UPPER(TRIM(Ac_Name)) = UPPER(CAST({TxtName} AS VARCHAR(200)))"),
                     s("answer yes; press CmdModify {click|alt}; pick {0|1}; type TxtName @key; key Enter; elsewhere take; "
                       "type TxtCity {KOCHI|HASSAN}; press CmdSave {click|alt}")}};
        // The ledger's own save elsewhere: a party of a name the window
        // saved, opened under the debtors' head with its client row.
        d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
            Acc a;
            a.AcName = a.AcLisName = key.value(0).toString();
            a.AcH3Ident = s("132");
            a.AsCrDr = s("D");
            a.AsBranch = 1;
            int addNew = Acc::Add;
            return refusedUnless(a.SaveAcc(addNew), "Ledger name already exists");
        };
        return d;
    }(),
    [] {
        WalkDescription d = rowWindow("FrmSite", "Site_Mst", "TxtSite", "St_Name", "St_Refno",
               {{s("TxtSite"), s("St_Name")}, {s("TxtAddress"), s("St_Address")}},
               {s("INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (1, 'NORTH YARD', 'HUNSUR ROAD'), "
                  "(2, 'SOUTH YARD', 'MANDYA')")},
               {s("NORTH YARD"), s("EAST YARD")});
        d.unique = {uniqueName("a site of the name", "Site_Mst", "St_Refno", "St_Name", "TxtSite", "St_Address", "'KOLAR'")};
        d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
            Site site;
            site.StSiteNm = key.value(0).toString();
            site.StAddress = s("KOLAR");
            return refusedUnless(site.SaveSite(true) == NameSave::Saved, "Site Name Already Exists");
        };
        return d;
    }(),
    [] {
        WalkDescription d = rowWindow("FrmVehicle", "Vehicle_Mst", "TxtRegNo", "Vm_RegNo", "Vm_Code",
                                   {{s("TxtName"), s("Vm_Name")}, {s("TxtRegNo"), s("Vm_RegNo")},
                                    {s("TxtRateKm"), s("Vm_RateKm"), Shown::Rate}},
                                   {s("INSERT INTO Vehicle_Mst (Vm_Code, Vm_Name, Vm_RegNo, Vm_RateKm) VALUES "
                                      "(1, 'TATA ACE', 'KA01AB1234', 85000)")},
                                   {s("KA01AB1234"), s("KA09Z77"), s("8.5")});
        // The rate per kilometre keeps four decimals, as its box does.
        d.figures = {{s("Vehicle_Mst"), s("Vm_RateKm"), RatePlaces}};
        d.weights.insert(s("TxtRateKm"), 3);
        d.unique = {uniqueName("a vehicle of the number", "Vehicle_Mst", "Vm_Code", "Vm_RegNo", "TxtRegNo", "Vm_Name, Vm_RateKm",
                               "'EICHER', 90000")};
        d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
            VehicleMst v;
            v.VmRegNo = key.value(0).toString();
            v.VmName = s("EICHER");
            v.VmRateKm = Decimal::fromDb(90000);
            return refusedUnless(v.SaveVehicle_Mst(true), "Vehicle No Already Exists");
        };
        return d;
    }(),
    storeNote("FrmIssue", "Iss_Trn", "Iss_Sub", "Ist_", "Iss_", "Refno"),
    storeNote("FrmReturn", "Rec_Trn", "Rec_Sub", "Ret_", "Res_", "RefNo"),
    showsOnly("FrmTripReg", "the trip register"),
    showsOnly("FrmSalesReport", "the sales register"),
    showsOnly("FrmSalesReportItemWise", "the sales by item"),
    showsOnly("FrmSaleGP", "the gross profit on sales"),
    showsOnly("FrmPurchaseReport", "the purchase register"),
    showsOnly("FrmPurchaseReportItenWise", "the purchases by item"),
    showsOnly("FrmDamageReportItemWise", "the damages by item"),
    showsOnly("FrmClientAccStatement", "a client's statement"),
    showsOnly("FrmSalesAndPurchaseComparison", "sales against purchases"),
    showsOnly("FrmSalesAndPurchaseSummary", "the sales and purchase summary"),
    showsOnly("FrmStockRegister", "the stock register"),
});

}  // namespace
}  // namespace kovra::test
