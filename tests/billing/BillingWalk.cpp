// The bill windows as the clerk's walk knows them (tests/support/ClerkWalk.h):
// the header boxes and line cells each bill stores, its postings, and the
// figures its lines and charges give. The company holds a few items, a
// client and a supplier, and one saved document of each kind to open with
// Modify; the seed steps write one more through the window.

#include "BillFigures.h"
#include "DamageEntry.h"
#include "FigureCap.h"
#include "PurchaseBill.h"
#include "SalesBill.h"
#include "WalkDescription.h"
#include "WalkPicked.h"

#include <array>

namespace kovra::test {
namespace {

QString s(const char* text) { return QString::fromLatin1(text); }

// Items of a category with a user code, sales and purchase rates (tax
// included in the sales rate), a tax and a stock; a party the lists offer as
// client and supplier (their ledgers are the walk's company's own); a site.
const QStringList kTradeRows{
    s("INSERT INTO Cat_Mst (Cat_Code, Cat_Name) SELECT 1, 'ALL ITEMS' WHERE NOT EXISTS (SELECT 1 FROM Cat_Mst WHERE Cat_Code = 1)"),
    s("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_PrhRate, Itm_Rate, Itm_Tax, Itm_SlsDis, Itm_PrhDis, "
      "Itm_CatCd, Itm_CuStk, Itm_PrhTotal) VALUES "
      "(1, '1001', 'SOAP', 900000, 1050000, 50000, 0, 0, 1, 500000, 0), "
      "(2, '1002', 'OIL', 800000, 1000000, 145000, 0, 20000, 1, 5000000, 0), "
      "(3, '1003', 'RICE', 400000, 502500, 10000, 0, 0, 1, 10000000, 0)"),
    s("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_Add1, Cl_City, Cl_Tinno, Cl_Type) VALUES "
      "('13200001', 'RAVI TRADERS', 'MAIN ROAD', 'MYSORE', '', 'N'), "
      "('26300001', 'MEENA AGENCIES', 'MARKET ROAD', 'MANDYA', '', 'N')"),
    s("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'NORTH YARD')"),
};

// The tables and columns of one kind of bill.
struct BillKindColumns {
    const char *window, *grid, *numberBox, *clientBox;
    const char *head, *id, *number, *date, *client, *gross, *tax, *disc, *net;
    const char *lines, *lineOwner, *lineItem, *name, *rate, *qty, *taxPer, *lineGross, *lineTax, *disAmt;
    bool taxInRate;       // the rate has the tax in it (sales, damage), or not (purchase)
    const char* posting;  // the postings' document kind ("" when it posts nothing)
    int colName, colRate, colQty, colTaxPer, colGross, colTax;
    const char* serial;  // the line's place in the bill
    // The series column, when a new bill takes the next number of the
    // series it is saved in ("" when the number is the one typed).
    const char* series;
};

const BillKindColumns kSales{"FrmSales", "MsfSales", "TxtBillno", "TxtClientName", "Sls_Trn", "St_Refno", "St_InvNo",
                             "St_Date", "St_ClientName", "St_Gross", "St_TaxAmt", "St_Disc", "St_NetAmt", "Sls_Sub",
                             "Ss_Refno", "Ss_ItCd", "Ss_ItName", "Ss_Rate", "Ss_Qty", "Ss_Taxper", "Ss_Gross", "Ss_Tax",
                             "Ss_Disamt", true, "SLS", 2, 3, 5, 6, 9, 10, "Ss_SlNo", "St_Fs"};
const BillKindColumns kPurchase{"FrmPurchase", "MsfPurchase", "TxtBillNo", "TxtSupplier", "Prh_Trn", "Prh_refno",
                                "Prh_Inv_No", "Prh_date", "Prh_ClientName", "Prh_Gross", "prh_taxamt", "Prh_Disc",
                                "Prh_NetAmt", "Prh_Sub", "Prs_Refno", "Prs_ItCd", "Prs_ItName", "Prs_Rate", "Prs_qty",
                                "Prs_TaxPer", "Prs_Gross", "Prs_tax", "Prs_DisAmt", false, "PRH", 1, 2, 3, 4, 7, 8, "Prs_SlNo", ""};
const BillKindColumns kDamage{"FrmDamage", "MsfDamage", "TxtBillno", "TxtClientName", "Dmg_Trn", "Dt_Refno", "Dt_InvNo",
                              "Dt_Date", "Dt_ClientName", "Dt_Gross", "Dt_TaxAmt", "Dt_disc", "Dt_NetAmt", "Dmg_Sub",
                              "Ds_Refno", "Ds_ItCd", "Ds_ItName", "Ds_Rate", "Ds_qty", "Ds_taxper", "Ds_Gross", "Ds_tax",
                              "Ds_Disamt", true, "", 1, 2, 3, 4, 7, 8, "Ds_Slno", "Dt_Fs"};

// A bill: its header boxes, its lines, its postings, its figures and their
// rules; `net` is the rule of its net total (what it says, and the condition
// every stored bill's header meets).
WalkDescription bill(const BillKindColumns& k, const FigureRule& net, const QString& seedSteps)
{
    WalkDescription d;
    d.window = s(k.window);
    d.table = s(k.head);
    d.key = {s(k.numberBox)};
    d.keySql = s(k.number);
    d.id = s(k.id);
    d.fields = {{s("MedBillDate"), s(k.date), Shown::Date},
                {s(k.clientBox), s(k.client)},
                {s("TxtGross"), s(k.gross), Shown::Amount},
                {s("TxtTaxAmount"), s(k.tax), Shown::Amount},
                {s("TxtDiscount"), s(k.disc), Shown::Amount}};
    d.grid = s(k.grid);
    d.lineTable = s(k.lines);
    d.lineKeySql = s(k.lineOwner);
    // The rows of a printed form's blank lines carry no item.
    d.lineWhere = QStringLiteral("%1 IS NOT NULL AND %1 <> 0").arg(s(k.lineItem));
    d.lineFields = {{d.grid, s(k.name), Shown::Text, k.colName},        {d.grid, s(k.rate), Shown::Amount, k.colRate},
                    {d.grid, s(k.qty), Shown::Quantity, k.colQty},      {d.grid, s(k.taxPer), Shown::Amount, k.colTaxPer},
                    {d.grid, s(k.lineGross), Shown::Amount, k.colGross}, {d.grid, s(k.lineTax), Shown::Amount, k.colTax}};
    // A row of the grid is a line when it names an item; the lines stand in
    // the bill in their serial's order.
    d.lineNeeds = {0};
    d.lineOrder = s(k.serial);
    d.writes = {{d.table, d.id}, {d.lineTable, s(k.lineOwner)}};
    if (!k.taxInRate) {
        // A purchase keeps its items' purchase rate, discount, tax and total,
        // in the items' own rows.
        d.writes.insert(s("Itm_Mst"), s("Itm_Code"));
        d.carried.insert(s("Itm_Mst"), {s("Itm_PrhRate"), s("Itm_PrhDis"), s("Itm_Tax"), s("Itm_PrhTotal")});
    }
    if (*k.posting) {
        // A posting belongs to the bill it names; any other is no bill's.
        const QString mine = QStringLiteral("CASE WHEN trim(Trn_TrnType) = '%1' THEN Trn_TrnNo ELSE -1 END").arg(s(k.posting));
        d.writes.insert(s("Trn_Mst"), mine);
        d.writes.insert(s("Trn_Sub"), QStringLiteral("COALESCE((SELECT %1 FROM Trn_Mst WHERE Trn_RefNo = Trs_RefNo), -1)").arg(mine));
    }
    d.figures = {{d.table, s(k.gross), AmountPlaces}, {d.table, s(k.tax), AmountPlaces},
                 {d.table, s(k.disc), AmountPlaces},  {d.table, s(k.net), AmountPlaces},
                 {d.lineTable, s(k.rate), AmountPlaces}, {d.lineTable, s(k.qty), QuantityPlaces},
                 {d.lineTable, s(k.lineGross), AmountPlaces}};
    // Each line's value and tax (within a paisa or two): from a rate with
    // the tax in it, the tax taken out at its percent (the value cut to the
    // paisa, the tax the rest, so the tax may be past the value's percent
    // by a paisa and what the cut left, that paisa at the percent: at 3000%
    // a value a paisa short leaves 30 paise more tax); or the tax added.
    const QString lineRule =
        k.taxInRate ? QStringLiteral("abs(%1 + %2 - (%3 * 1.0 * %4 / 10000 - %5 * (1000000.0 + %6) / 1000000)) > 200 OR "
                                     "abs(%2 - %1 * 1.0 * %6 / 1000000) > 200 + 100.0 * abs(%6) / 1000000")
                    : QStringLiteral("abs(%1 - (%3 * 1.0 * %4 / 10000 - %5)) > 100 OR abs(%2 - %1 * 1.0 * %6 / 1000000) > 100");
    d.rules = {{k.taxInRate ? s("line value and tax = rate x quantity less the discount, the tax taken out at its percent")
                            : s("line value = rate x quantity - discount, tax = value x percent"),
                QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %8 AND (%9)")
                    .arg(s(k.lineOwner), s(k.name), s(k.rate), s(k.qty), s(k.lineGross), s(k.lineTax), d.lineTable,
                         d.lineWhere, lineRule.arg(s(k.lineGross), s(k.lineTax), s(k.rate), s(k.qty), s(k.disAmt), s(k.taxPer))),
                {d.lineTable + u'.' + s(k.lineGross), d.lineTable + u'.' + s(k.lineTax)}},
               {s("gross = the sum of the lines' values, tax = the sum of their taxes"),
                QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %2 <> COALESCE((SELECT SUM(%5) FROM %6 WHERE %7 = %1 AND "
                               "%8), 0) OR %3 <> COALESCE((SELECT SUM(%9) FROM %6 WHERE %7 = %1 AND %8), 0)")
                    .arg(s(k.id), s(k.gross), s(k.tax), s(k.head), s(k.lineGross), s(k.lines), s(k.lineOwner), d.lineWhere,
                         s(k.lineTax)),
                {d.table + u'.' + s(k.gross), d.table + u'.' + s(k.tax)}},
               {net.what, QStringLiteral("SELECT %1, %2 FROM %3 WHERE NOT (%4)").arg(s(k.id), s(k.net), s(k.head), net.sql),
                {d.table + u'.' + s(k.net)}}};
    // The limits every save keeps, whatever a grid cell took: no line's tax
    // percent above 100 (stored in ten-thousandths), and a purchase line has
    // its rate (its item's purchase rate and cost follow it).
    d.rules << FigureRule{k.taxInRate ? s("no line's tax percent is above 100")
                                      : s("no line's tax percent is above 100, and every line has a rate"),
                          QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 AND (%3 > 1000000%6)")
                              .arg(s(k.lineOwner), s(k.name), s(k.taxPer), d.lineTable, d.lineWhere,
                                   k.taxInRate ? QString() : QStringLiteral(" OR %1 = 0").arg(s(k.rate)))};
    if (!k.taxInRate)
        // The goods (the head it is bought for, else purchases) debited and
        // the supplier credited with the net total; a down payment debits
        // the supplier against the ledger it is paid from, which the bill
        // does not keep (read from its posting, cash when none).
        d.postings << PostingRule{s("the net total from the goods' head to the supplier, a down payment from the supplier"),
                                  s("SELECT Prh_refno, Prh_date, COALESCE(NULLIF(trim(Prh_PrhFor), ''), '51100001'), Prh_ClAcCd, "
                                    "Prh_Total FROM Prh_Trn WHERE Prh_Total > 0 UNION ALL SELECT Prh_refno, Prh_date, Prh_ClAcCd, "
                                    "COALESCE((SELECT MIN(Trn_CCode) FROM Trn_Mst WHERE trim(Trn_TrnType) = 'PRH' AND Trn_TrnNo = "
                                    "Prh_refno AND Trn_DCode = Prh_ClAcCd AND Trn_Amt = Prh_Cash), '13700001'), Prh_Cash FROM "
                                    "Prh_Trn WHERE Prh_Cash > 0"),
                                  s("SELECT Trn_TrnNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt FROM Trn_Mst WHERE "
                                    "trim(Trn_TrnType) = 'PRH'"),
                                  {s("Trn_Mst.Trn_Date"), s("Trn_Mst.Trn_DCode"), s("Trn_Mst.Trn_CCode"), s("Trn_Mst.Trn_Amt"),
                                   s("Trn_Mst.Trn_TrnNo")}};
    if (k.taxInRate && *k.posting)
        // The net total from the client (cash, for a sale without one) to sales.
        d.postings << PostingRule{s("the net total from the client, or cash, to sales"),
                                  QStringLiteral("SELECT %1, %2, COALESCE(NULLIF(trim(St_ClAcCd), ''), '13700001'), '31100001', "
                                                 "%3 FROM %4 WHERE %3 > 0").arg(s(k.id), s(k.date), s(k.net), s(k.head)),
                                  QStringLiteral("SELECT Trn_TrnNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt FROM Trn_Mst WHERE "
                                                 "trim(Trn_TrnType) = '%1'").arg(s(k.posting)),
                                  {s("Trn_Mst.Trn_Date"), s("Trn_Mst.Trn_DCode"), s("Trn_Mst.Trn_CCode"), s("Trn_Mst.Trn_Amt"),
                                   s("Trn_Mst.Trn_TrnNo")}};
    // A purchase's down payment is a posting of its own besides the net's.
    if (*k.posting)
        d.rules << FigureRule{k.taxInRate ? s("the bill's postings carry its net total")
                                          : s("the bill's postings carry its net total and its down payment"),
                              QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 <> 0 AND %2%5 <> COALESCE((SELECT SUM(Trn_Amt) FROM "
                                             "Trn_Mst WHERE trim(Trn_TrnType) = '%4' AND Trn_TrnNo = %1 AND Trn_Amt <> 0 AND "
                                             "Trn_DCode <> Trn_CCode), 0)")
                                  .arg(s(k.id), s(k.net), s(k.head), s(k.posting),
                                       k.taxInRate ? QString() : s(" + COALESCE(Prh_Cash, 0)")),
                              {s("Trn_Mst.Trn_Amt")}};
    if (*k.series) {
        // A new bill takes the next number of the series it is saved in (an
        // estimate its own): the number box shows the bill series' proposal.
        d.keyProposed = true;
        // A bill of the number proposed, stored elsewhere in the same series
        // before this one is saved: a cash bill of no lines and no amounts.
        const QString p = s(k.id).section(u'_', 0, 0) + u'_';
        d.unique = {{s("a bill of the number proposed"),
                     QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6ClientName, %6Gross, %6TaxAmt, %6Disc, %6NetAmt, "
                                    "%6Credit, %6Gross4, %6Gross12, %6Gross1, %6Gross0, %6IPT4, %6IPT12, %6IPT1, %6P_Flag) "
                                    "VALUES ((SELECT COALESCE(MAX(%2), 0) + 1 FROM %1), 'B', {%7}, {MedBillDate}, 'CASH', 0, 0, "
                                    "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N')")
                         .arg(s(k.head), s(k.id), s(k.series), s(k.number), s(k.date), p, s(k.numberBox)),
                     QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'B' AND TRIM(%4) = TRIM(CAST({%5} AS VARCHAR(18)))")
                         .arg(s(k.id), s(k.head), s(k.series), s(k.number), s(k.numberBox)),
                     s("answer yes; press CmdAdd {click|alt}; elsewhere take; ") + seedSteps}};
        d.rules << FigureRule{s("a bill's number is its series' own"),
                              QStringLiteral("SELECT %1, %2 FROM %3 GROUP BY %1, %2 HAVING COUNT(*) > 1")
                                  .arg(s(k.series), s(k.number), s(k.head)),
                              {d.table + u'.' + s(k.number)}};
    }
    // A Save is worth a few steps more here: a bill takes several to make.
    d.weights = {{s("press"), 2}, {s("pick"), 2}, {s("CmdSave"), 2}, {s("CmdModify"), 2}, {d.grid, 2}, {s("F8"), 2}};
    d.seedSql = kTradeRows;
    d.texts = {s("1001"), s("1003"), s("SOAP"), s("RICE"), s("3")};
    d.seedSteps = seedSteps;
    return d;
}

// A bill opened, its date, a line's rate or tax percent and the boxes of
// its footer typed, in tasks that save, each taken once: the charges a
// new bill or a changed line leaves as they were; a sale's or damage
// entry's cess typed over its percent's.
const QMap<QString, QStringList> kFooterTasks{
    {s("FrmSales"), {s("answer yes; press CmdModify {click|alt}; pick {0|1|2}; type MedBillDate {16062026|20062026}; "
                       "type MsfSales[0,6] {5|14.5}; key Enter; type MsfSales[0,3] {99|110}; key Enter; type MsfSales[0,8] {2|5}; key Enter; "
                       "type TxtCessPer {1|2}; key Enter; type TxtDisPer {2|5}; key Enter; "
                       "type TxtOtherAdd {10|25}; key Enter; press CmdSave {click|alt|space}"),
                     s("answer yes; press CmdModify {click|alt}; pick {0|1|2}; type TxtPlace {MYSORE|HASSAN}; key Enter; "
                       "type TxtPlace1 {RAMU|GOPAL}; key Enter; type TxtCommPer {2|3.5}; key Enter; type TxtCoolie {15|40}; "
                       "key Enter; type TxtFright {20|35.5}; key Enter; press CmdSave {click|alt|space}"),
                     s("answer yes; press CmdModify {click|alt}; pick {0|1|2}; type TxtCess {7.5|12}; {key Enter; |}"
                       "press CmdSave {click|alt|space}")}},
    {s("FrmDamage"), {s("answer yes; press CmdModify {click|alt}; pick {0|1|2}; type MedBillDate {16062026|20062026}; "
                        "type MsfDamage[0,2] {99|110}; key Enter; type MsfDamage[0,4] {4|12.5}; key Enter; "
                        "type MsfDamage[0,6] {2|5}; key Enter; press CmdSave {click|alt|space}"),
                      s("answer yes; press CmdModify {click|alt}; pick {0|1|2}; type TxtCessPer {1|2}; key Enter; type TxtDisPer "
                        "{2|5}; key Enter; type TxtOtherAdd {10|25}; key Enter; press CmdSave {click|alt|space}"),
                      s("answer yes; press CmdModify {click|alt}; pick {0|1|2}; type TxtPlace {MYSORE|HASSAN}; key Enter; "
                        "type TxtCommPer {2|3.5}; key Enter; press CmdSave {click|alt|space}"),
                      // A cess of its own, not 0: an entry with none stores
                      // nothing new, and the box was never saved on a change.
                      s("answer yes; press CmdModify {click|alt}; pick {0|1|2}; type TxtCess {2.25|6}; {key Enter; |}"
                        "press CmdSave {click|alt|space}")}},
    // The down payment's Enter opens the list of the ledgers it is paid from.
    // It stays under the net of the smallest bill a walk saves (a payment
    // over the net is refused, and the footer's save with it).
    // The narration box shows once Save's narration question is answered
    // Yes (typed before, its keys went to the grid); the next Save asks
    // whether to modify it, and No saves. The discount is typed before its
    // percent: a discount typed after it sets the percent back to 0, the
    // percent stored, so no save stored another.
    {s("FrmPurchase"), {s("answer no; press CmdModify {click|alt}; pick {0|1|2}; type MedBillDate {16062026|20062026}; "
                          "click TxtSite; key F1; pick 0; type TxtVehNo {KA09Z77|KA01AB1234}; key Enter; type MsfPurchase[0,4] "
                          "{4|12.5}; key Enter; type MsfPurchase[0,2] {45.5|80}; key Enter; type MsfPurchase[0,6] {2|5}; key Enter; "
                          "answer yes; press CmdSave click; type TxtNarr {FIRST LOAD|BAGS RETURNED}; answer no; "
                          "press CmdSave {click|alt|space}"),
                        s("answer no; press CmdModify {click|alt}; pick {0|1|2}; type TxtDiscount {7|3.5}; key Enter; type "
                          "TxtDisPer {2|5}; key Enter; type TxtOtherAdd {10|-5}; key Enter; type TxtDPayment {20|35}; "
                          "key Enter; pick {0|1}; click TxtPurchasedFor; key F1; pick {0|1}; press CmdSave {click|alt|space}"),
                        // The worked-out boxes typed over: they take no typing.
                        s("answer no; press CmdModify {click|alt}; pick {0|1|2}; type TxtCrAmt 100; key Enter; type "
                          "TxtNetTotal 400; type TxtCess 3; press CmdSave {click|alt|space}")}},
};

// A bill's clerk: a new bill of one to four lines (drawn `newBills` times
// as often as the rest, the copies of one line with `oneLineCopies`), one
// opened and a line changed (`lineChanges` times as often), one opened and a box of its
// header changed, one deleted (`answer`: how its questions are answered,
// the purchase's narration declined). These take the place of the walk's
// own tasks, whose new bill types into cells a bill fills from its items.
WalkDescription withTasks(WalkDescription d, QList<WalkDescription::Task> tasks, const char* answer = "yes", int newBills = 3,
                          int lineChanges = 1, bool oneLineCopies = false)
{
    const QString header = QStringLiteral("answer %1; press CmdModify {click|alt}; pick {0|1|2}; {type MedBillDate "
                                          "{15062026|20062026}|type TxtDiscount {5|12.5}|click %2; key F1; pick {0|1}}; "
                                          "press CmdSave {click|alt|space}")
                               .arg(s(answer), d.fields[1].widget);
    d.tasks = std::move(tasks);
    for (int i = 1; i < lineChanges; ++i)
        d.tasks.insert(1, d.tasks[1]);
    WalkDescription::Task copy = d.tasks.first();
    if (oneLineCopies)
        copy = {QString(copy.steps).replace(QLatin1String("@lines"), QString(copy.line).replace(QLatin1String("@row"), s("0")))};
    for (int i = 1; i < newBills; ++i)
        d.tasks.insert(1, copy);
    d.tasks << WalkDescription::Task{header};
    // A new bill of one line, its boxes typed before its Save as a footer
    // task types them on a stored bill: each box saved on Add too.
    const WalkDescription::Task& first = d.tasks.first();
    const QString oneLine = QString(first.steps).replace(QLatin1String("@lines"), QString(first.line).replace(QLatin1String("@row"), s("0")));
    const QString opened = s("pick {0|1|2}; "), save = s("press CmdSave");
    for (const QString& footer : kFooterTasks.value(d.window)) {
        WalkDescription::Task once{footer};
        once.once = true;
        d.tasks << once;
        const qsizetype from = footer.indexOf(opened) + opened.size(), to = footer.lastIndexOf(save);
        WalkDescription::Task added{QString(oneLine).insert(oneLine.lastIndexOf(save), footer.mid(from, to - from))};
        added.once = true;
        d.tasks << added;
    }
    // And the header's boxes a change above types, and the purchase's
    // unloading charge, on a new bill.
    const QString headerBoxes = QStringLiteral("type TxtDiscount {5|12.5}; click %1; key F1; pick {0|1}; %2")
                                    .arg(d.fields[1].widget, d.window == u"FrmPurchase" ? s("type TxtUnLdChar {25|40.5}; key Enter; ") : QString());
    WalkDescription::Task headerAdded{QString(oneLine).insert(oneLine.lastIndexOf(save), headerBoxes)};
    // And all of them on a stored bill, which the change above types one
    // at a time.
    WalkDescription::Task headerChanged{QStringLiteral("answer %1; press CmdModify {click|alt}; pick {0|1|2}; %2press CmdSave "
                                                       "{click|alt|space}").arg(s(answer), headerBoxes)};
    headerAdded.once = headerChanged.once = true;
    if (kFooterTasks.contains(d.window))
        d.tasks << headerAdded << headerChanged;
    d.ownTasks = false;
    return d;
}

// The columns a bill's save writes besides those `bill` compares: the
// boxes of its header and footer and the cells of its lines that show them,
// the copies of its header into its lines and postings held by rules, and
// the values the save writes of its own.
struct BillColumns {
    const char *lineFs, *lineNumber, *lineClient, *lineDate, *lineItCd, *disPer;
    const char *fs, *clientAc, *clientCode;  // the header's series and client ledger ("" where it keeps no code)
    int colItCd, colDisPer, colDisAmt;
    const char* series;  // the series a save may write, as an SQL list
};

const BillColumns kSalesColumns{"Ss_Fs", "Ss_InvNo", "Ss_ClAcCd", "Ss_Date", "Ss_ItCd", "Ss_DisPer", "St_Fs",
                                "St_ClAcCd", "St_ClientCode", 12, 7, 8, "'A', 'B', 'S'"};
const BillColumns kPurchaseColumns{"Prs_Fs", "Prs_Inv_No", "Prs_ClAcCd", "Prs_Date", "Prs_ItCd", "Prs_Dis", "Prh_Fs",
                                   "Prh_ClAcCd", "", 10, 5, 6, "'F', 'S'"};
const BillColumns kDamageColumns{"Ds_Fs", "Ds_InvNo", "Ds_ClAcCd", "Ds_Date", "Ds_ItCd", "Ds_DisPer", "Dt_Fs",
                                 "Dt_ClAcCd", "Dt_ClientCode", 10, 5, 6, "'B', 'E'"};

// Text compared as stored, blanks at its ends aside (a padded column of
// PostgreSQL's reads with its blanks).
QString plain(const QString& column) { return QStringLiteral("trim(COALESCE(%1, ''))").arg(column); }

WalkDescription withColumns(WalkDescription d, const BillKindColumns& k, const BillColumns& c,
                            QList<ShownColumn> boxes)
{
    d.fields += boxes;
    d.lineFields += {{d.grid, s(c.lineItCd), Shown::Whole, c.colItCd}, {d.grid, s(k.disAmt), Shown::Amount, c.colDisAmt}};
    // A line's discount percent is stored as shown: a purchase's, worked
    // out from an amount typed too, to the two places it keeps, and held to
    // the amount by a rule (`discounts`).
    d.lineFields << ShownColumn{d.grid, s(c.disPer), Shown::Amount, c.colDisPer};
    // Every line carries its bill's series, number, client and date.
    const QString header = s(k.head), id = s(k.id), lines = d.lineTable, owner = s(k.lineOwner);
    d.rules << FigureRule{s("each line carries its bill's series, number, client and date"),
                          QStringLiteral("SELECT %1, %2 FROM %3 JOIN %4 ON %5 = %1 WHERE %6 AND (%7 <> %8 OR %9 <> %10 OR "
                                         "%11 <> %12 OR %13 IS NULL OR %13 <> %14)")
                              .arg(owner, s(k.serial), lines, header, id, d.lineWhere, plain(s(c.lineFs)), plain(s(c.fs)))
                              .arg(plain(s(c.lineNumber)), plain(s(k.number)), plain(s(c.lineClient)),
                                   plain(s(c.clientAc)), s(c.lineDate), s(k.date)),
                          {lines + u'.' + s(c.lineFs), lines + u'.' + s(c.lineNumber), lines + u'.' + s(c.lineClient),
                           lines + u'.' + s(c.lineDate)}};
    // A bill is filed in one of its window's series.
    d.rules << FigureRule{s("a bill's series is one its window files"),
                          QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 NOT IN (%5)").arg(id, s(c.fs), header, plain(s(c.fs)), s(c.series)),
                          {header + u'.' + s(c.fs)}};
    // The client's ledger is the one of the client the bill names (a
    // sale or damage entry of a client not on the list keeps none).
    QString clientRule = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 NOT IN (SELECT %6 FROM Client_Mst WHERE "
                                        "upper(%7) = upper(%8))")
                             .arg(id, s(c.clientAc), s(k.client), header, plain(s(c.clientAc)), plain(s("Cl_AcCode")),
                                  plain(s("Cl_Name")), plain(s(k.client)));
    QStringList clientColumns{header + u'.' + s(c.clientAc)};
    if (*c.clientCode) {
        clientRule += QStringLiteral(" AND %1 <> '' OR %2 <> CASE WHEN %1 = '' THEN 0 ELSE CAST(%1 AS INTEGER) END")
                          .arg(plain(s(c.clientAc)), s(c.clientCode));
        clientColumns << header + u'.' + s(c.clientCode);
    }
    d.rules << FigureRule{*c.clientCode ? s("the client's ledger is the named client's, or none; its code the ledger's number")
                                        : s("the supplier's ledger is the named supplier's"),
                          clientRule, clientColumns};
    return d;
}

// The postings' own columns: the bill's number, the kind of posting, the
// first narration (`narration`: SQL over the header), on the bill's day.
FigureRule postingsCarry(const BillKindColumns& k, const QString& type, const QString& narration)
{
    return {s("the bill's postings carry its number, their kind and its narration"),
            QStringLiteral("SELECT %1, Trn_RefNo FROM %2 JOIN Trn_Mst ON trim(Trn_TrnType) = '%3' AND Trn_TrnNo = %1 "
                           "LEFT JOIN Trn_Sub ON Trs_RefNo = Trn_RefNo WHERE %4 <> %5 OR %6 <> %7 OR %8 <> %9")
                .arg(s(k.id), s(k.head), s(k.posting), plain(s("Trn_BillNo")), plain(s(k.number)), plain(s("Trn_Type")), type,
                     plain(s("Trs_Narr1")), narration),
            {s("Trn_Mst.Trn_BillNo"), s("Trn_Mst.Trn_Type"), s("Trn_Sub.Trs_Narr1")}};
}

// What a posting's save writes of its own: a number drawn, the user logged
// in (the walk's administrator, 1), the workstation's book and branch, and
// nothing in its other narrations, cheque and quantity.
const QMap<QString, QStringList> kPostingsOwn{
    {s("trn_mst"), {s("Trn_RefNo"), s("Trn_User=1"), s("Trn_VchNo="), s("Trn_Fs=F"), s("Trn_BrCd=1"), s("Trn_ChqNo="),
                    s("Trn_Qty=0")}},
    {s("trn_sub"), {s("Trs_Narr2="), s("Trs_Narr3="), s("Trs_Narr4="), s("Trs_ChqNo=")}},
};

// The columns each window writes with the program's own values: a fixed
// value, or a number drawn, the user, the time or the workstation's host
// name (named without a value).
const ProgramsOwn kProgramsOwn{
    {s("FrmSales"), {
        // ss_index: the line's number in the table, drawn under its lock.
        {s("sls_sub"), {s("ss_index")}},
        // St_HostName: the workstation's host name. The screen has no staff,
        // vehicle, expense or commission amount boxes; freight, extra and
        // other amounts are written by no save.
        {s("sls_trn"), {s("St_HostName"), s("St_Emp1Cd=0"), s("St_Emp2Cd=0"), s("St_Emp1AcCd="), s("St_Emp2AcCd="),
                        s("St_Emp2="), s("St_Emp2Wages=0"), s("St_Cash=0"), s("St_Tax=0"), s("St_Exp=0"), s("St_ComAmt=0"),
                        s("St_VehNo="), s("St_P_Flag=N"), s("St_FrightAmt="), s("St_Extra="), s("St_Oth=")}},
        {s("trn_mst"), kPostingsOwn.value(s("trn_mst")) + QStringList{s("Trn_Site=0")}},
        {s("trn_sub"), kPostingsOwn.value(s("trn_sub"))},
    }},
    {s("FrmPurchase"), {
        // Prh_HostName: the workstation's host name, stamped on every save.
        {s("prh_trn"), {s("Prh_HostName"), s("Prh_ItCd=0"), s("Prh_DrCd="), s("Prh_DrHead="), s("Prh_CashBnk="),
                        s("Prh_P_Flag="), s("Prh_Tax=0"), s("Prh_LrNo="), s("Prh_CtNs=0"), s("Prh_CrDays=0"),
                        s("Prh_ChqNo="), s("prh_ClientCode=0")}},
        {s("trn_mst"), kPostingsOwn.value(s("trn_mst"))},
        {s("trn_sub"), kPostingsOwn.value(s("trn_sub")).mid(1)},
    }},
    {s("FrmDamage"), {
        // Dt_HostName: the workstation's host name. The screen has no staff,
        // vehicle, charges or place1 boxes, and the entry is paid by nobody.
        {s("dmg_trn"), {s("Dt_HostName"), s("Dt_Emp1Cd=0"), s("Dt_Emp2Cd=0"), s("Dt_Emp1AcCd="), s("Dt_Emp2AcCd="),
                        s("Dt_Emp1="), s("Dt_Emp2="), s("Dt_Emp1Wages=0"), s("Dt_Emp2Wages=0"), s("Dt_FrightChar=0"),
                        s("Dt_Cash=0"), s("Dt_Credit=0"), s("Dt_Tax=0"), s("Dt_Exp=0"), s("Dt_ComAmt=0"), s("Dt_VehNo="),
                        s("Dt_P_Flag=N"), s("Dt_FrightAmt="), s("Dt_Extra="), s("Dt_Oth=")}},
    }},
};

// The footer's boxes every bill shows: cess, discount percent, other
// addition and the tax buckets. (A sale's or damage entry's net total box
// shows the net to the paisa until it is entered; the save stores it to
// whole rupees, as the net's rule says.)
QList<ShownColumn> footer(const char* p, const char* cess, const char* disPer, const char* ipt)
{
    const auto c = [p](const char* column) { return QLatin1String(p) + QLatin1String(column); };
    QList<ShownColumn> f{{s("TxtCess"), c(cess), Shown::Amount},
                         {s("TxtDisPer"), c(disPer), Shown::Amount},
                         {s("TxtOtherAdd"), c("OthAdd"), Shown::Amount}};
    for (const char* b : {"4", "12", "1", "0"})
        f << ShownColumn{s("TxtGross") + QLatin1String(b), c("Gross") + QLatin1String(b), Shown::Amount};
    for (const char* b : {"4", "12", "1"})
        f << ShownColumn{s("TxtIpt") + QLatin1String(b), c(ipt) + QLatin1String(b), Shown::Amount};
    return f;
}

// The tax buckets: each the sum of the values and taxes of the lines of
// its tax percent (`rates`, in ten-thousandths, in the order 4, 12, 1, 0 of
// the columns' names).
FigureRule buckets(const BillKindColumns& k, const char* p, const char* ipt, std::array<int, 4> rates)
{
    const auto c = [p](const char* column) { return QLatin1String(p) + QLatin1String(column); };
    const auto sum = [&](const char* of, int rate) {
        return QStringLiteral("COALESCE((SELECT SUM(%1) FROM %2 WHERE %3 = %4 AND %5 AND %6 = %7), 0)")
            .arg(s(of), s(k.lines), s(k.lineOwner), s(k.id), QStringLiteral("%1 IS NOT NULL AND %1 <> 0").arg(s(k.lineItem)),
                 s(k.taxPer), QString::number(rate));
    };
    QStringList wrong, columns;
    const char* const names[] = {"4", "12", "1", "0"};
    for (int i = 0; i < 4; ++i) {
        wrong << QStringLiteral("%1 <> %2").arg(c("Gross") + QLatin1String(names[i]), sum(k.lineGross, rates[i]));
        columns << s(k.head) + u'.' + c("Gross") + QLatin1String(names[i]);
        if (i < 3) {
            wrong << QStringLiteral("%1 <> %2").arg(c(ipt) + QLatin1String(names[i]), sum(k.lineTax, rates[i]));
            columns << s(k.head) + u'.' + c(ipt) + QLatin1String(names[i]);
        }
    }
    return {s("each tax bucket = the values and taxes of the lines of its percent"),
            QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(s(k.id), s(k.head), wrong.join(QStringLiteral(" OR "))), columns};
}

// A line's discount and its percent agree: a purchase line's discount is
// rate x quantity x percent / 100 (the percent worked out from an amount
// typed is stored to two places, so within 0.01 % of the value, and a
// paisa for the amount's cut); a sale's or damage entry's amount may be
// typed over its percent's, but a percent never stands beside no discount.
FigureRule discounts(const BillKindColumns& k, const BillColumns& c)
{
    const QString value = QStringLiteral("%1 * 1.0 * %2 / 10000").arg(s(k.rate), s(k.qty));
    const QString wrong =
        k.taxInRate ? QStringLiteral("%1 <> 0 AND %2 = 0 AND %3 <> 0").arg(s(c.disPer), s(k.disAmt), value)
                    : QStringLiteral("abs(%1 - %2 * %3 / 1000000) > 100 + %2 / 10000").arg(s(k.disAmt), value, s(c.disPer));
    return {k.taxInRate ? s("a line's discount percent stands beside a discount") : s("a line's discount = rate x quantity x percent"),
            QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 IS NOT NULL AND %6 <> 0 AND %7")
                .arg(s(k.lineOwner), s(k.serial), s(c.disPer), s(k.disAmt), s(k.lines), s(k.lineItem), wrong),
            {s(k.lines) + u'.' + s(c.disPer)}};
}

// Another workstation's bill of the seed items, its header and lines'
// figures worked out from its lines and charges as the window works them,
// so that what the window would refuse in it is its one fault. A figure
// too large to work a bill out with is handed in beside the bill's other
// figures as they were.
template <class Input>
Input figured(BillKind kind, Input in, const BillExtras& x)
{
    const std::vector<BillLineValues> lines(in.lines.begin(), in.lines.end());
    BillFigures f;
    try {
        f = reckonBill(kind, lines, chargesOf(in, x));
    } catch (const std::overflow_error&) {
        return in;
    }
    for (size_t i = 0; i < in.lines.size(); ++i) {
        in.lines[i].gross = f.lines[i].gross;
        in.lines[i].tax = f.lines[i].tax;
    }
    in.gross = f.totals.gross;
    in.taxAmount = f.totals.tax;
    in.cess = f.cess;
    in.discount = f.discount;
    in.netTotal = f.net;
    in.gross4 = f.totals.bucketGross[0];
    in.gross12 = f.totals.bucketGross[1];
    in.gross1 = f.totals.bucketGross[2];
    in.gross0 = f.totals.bucketGross[3];
    in.ipt4 = f.totals.bucketTax[0];
    in.ipt12 = f.totals.bucketTax[1];
    in.ipt1 = f.totals.bucketTax[2];
    return in;
}

// A line of a seed item: SOAP (1001), OIL (1002) or RICE (1003).
template <class Line>
Line seedLine(int slNo, int item, const char* rate, const char* qty, const char* taxPer)
{
    static const char* const names[] = {"SOAP", "OIL", "RICE"};
    Line l;
    l.slNo = slNo;
    l.itCd = item;
    l.name = s(names[item - 1]);
    l.rate = Decimal::parse(s(rate)).value();
    l.qty = Decimal::parse(s(qty)).value();
    l.taxPer = Decimal::parse(s(taxPer)).value();
    return l;
}

// Every way a figure breaks its limit: below zero where none may be, a
// decimal more than its column keeps, above its most, past the books'
// limit (either side, for a figure that may be below zero). `fine` is a
// figure the limit holds, the one the breach starts from.
std::vector<std::pair<QString, Decimal>> breaches(const FigureLimit& limit, Decimal fine)
{
    std::vector<std::pair<QString, Decimal>> out;
    const Decimal past = MaxFigure() + Decimal::fromRaw(100);
    if (!limit.mayBeNegative)
        out.push_back({s("below zero"), fine.isZero() ? Decimal(-1) : Decimal() - fine});
    else
        out.push_back({s("below the books' limit"), Decimal() - past});
    if (limit.places < Decimal::Scale) {
        std::int64_t step = 1;
        for (int i = limit.places + 1; i < Decimal::Scale; ++i)
            step *= 10;
        out.push_back({QStringLiteral("of %1 decimals").arg(limit.places + 1), fine + Decimal::fromRaw(step)});
    }
    if (limit.most) {
        std::int64_t step = 1;
        for (int i = limit.places; i < Decimal::Scale; ++i)
            step *= 10;
        out.push_back({s("above ") + limit.most->toString(), *limit.most + Decimal::fromRaw(step)});
    }
    out.push_back({s("above the books' limit"), past});
    return out;
}

// A save of a bill on another workstation, the program's own save with no
// window in front: `lines`, the footer as `footer` sets it (the header's
// figures and the ones the save takes beside them, as a bill's limits name
// them), worked out as the window works them; its refusal, empty when it
// said it saved.
using BillLines = std::vector<BillLineValues>;
using SetFooter = std::function<void(BillAmounts&, BillExtras&)>;
using SaveBill = std::function<QString(Connection&, const BillLines&, const SetFooter&)>;

// The figure of a bill's footer box `box`, as a save of the kind is handed
// it (the figure footerLimits names for it): none for a box the walk hands
// no save, a null figure for one the kind's save takes none of (a purchase
// keeps no commission percent).
std::optional<Decimal*> footerFigure(BillKind kind, const char* box, BillAmounts& h, BillExtras& x)
{
    const QLatin1String b(box);
    if (b == "TxtCess") return &h.cess;
    if (b == "TxtDiscount") return &h.discount;
    if (b == "TxtDisPer") return &h.disPer;
    if (b == "TxtOtherAdd") return &h.otherAdd;
    if (b == "TxtCommPer") return kind == BillKind::Purchase ? nullptr : &x.commPer;
    if (b == "TxtUnLdChar") return &x.unloading;
    if (b == "TxtDPayment") return &x.downPayment;
    if (b == "TxtCoolie") return &x.coolie;
    if (b == "TxtFright") return &x.freight;
    return std::nullopt;
}

// What every bill's save refuses, from the bills' one table of limits
// (lineLimits, footerLimits): each line figure and each stored footer
// figure broken each way its limit can be broken, the rest of the bill
// sound (a line of RICE before the line that breaks it, so a line below
// zero is not the whole bill), and a bill of nothing (one line of 0.00).
// A limit added to the table is probed as it is added; a footer figure
// the walk cannot hand the save is a probe that fails, naming its box.
QList<WalkDescription::EngineLimit> billLimits(BillKind kind, const SaveBill& save)
{
    QList<WalkDescription::EngineLimit> out;
    const auto rice = [] { return seedLine<BillLineValues>(1, 3, "50.25", "4", "1"); };
    const auto soap = [] { return seedLine<BillLineValues>(2, 1, "105", "2", "5"); };
    const SetFooter none = [](BillAmounts&, BillExtras&) {};
    for (const LineLimit& f : lineLimits())
        for (const auto& [how, figure] : breaches(f.limit, soap().*f.figure)) {
            BillLineValues l = soap();
            l.*f.figure = figure;
            out << WalkDescription::EngineLimit{QStringLiteral("a line's %1 %2 (%3)").arg(s(f.limit.name), how, figure.toString()),
                                                [=](Connection& c) { return save(c, {rice(), l}, none); }};
        }
    for (const FooterLimit& f : footerLimits(kind)) {
        if (!f.stored)
            continue;  // not stored as typed (the cess percent gives the cess)
        BillAmounts h;
        BillExtras x;
        const std::optional<Decimal*> shown = footerFigure(kind, f.box, h, x);
        if (shown && !*shown)
            continue;
        if (shown)
            **shown = Decimal(7);
        if (!shown || f.stored(h, x) != Decimal(7)) {
            out << WalkDescription::EngineLimit{QStringLiteral("the footer box %1, whose figure the walk hands no save").arg(s(f.box)),
                                                [](Connection&) { return QString(); }};
            continue;
        }
        for (const auto& [how, figure] : breaches(f.limit, Decimal(7))) {
            const char* box = f.box;
            const Decimal v = figure;
            out << WalkDescription::EngineLimit{QStringLiteral("%1 %2 (%3)").arg(s(f.limit.name), how, figure.toString()),
                                                [=](Connection& c) {
                                                    return save(c, {rice(), soap()}, [kind, box, v](BillAmounts& h, BillExtras& x) {
                                                        **footerFigure(kind, box, h, x) = v;
                                                    });
                                                }};
        }
    }
    BillLineValues nothing = seedLine<BillLineValues>(1, 1, "0", "0", "5");
    out << WalkDescription::EngineLimit{s("a bill of nothing, its one line 0.00"),
                                        [=](Connection& c) { return save(c, {nothing}, none); }};
    return out;
}

// The lines of a bill of the kind's own line type.
template <class Line>
std::vector<Line> linesOf(const BillLines& lines)
{
    std::vector<Line> out;
    for (const BillLineValues& l : lines) {
        Line line;
        static_cast<BillLineValues&>(line) = l;
        out.push_back(line);
    }
    return out;
}

// The footer set on a bill handed to a save, before its figures are worked
// out and again after (a figure the working out would put back, a
// discount from its percent, stays the one handed in).
template <class Input>
Input withFooter(BillKind kind, Input in, BillExtras& x, const SetFooter& footer)
{
    footer(in, x);
    in = figured(kind, in, x);
    footer(in, x);
    return in;
}

WalkDescription salesBill(WalkDescription d)
{
    d = withColumns(std::move(d), kSales, kSalesColumns,
                    footer("St_", "Cess", "Discper", "IPT") +
                        QList<ShownColumn>{{s("TxtPlace"), s("St_ClientCity")},
                                           {s("TxtPlace1"), s("St_Emp1")},
                                           {s("TxtCommPer"), s("St_ComPer"), Shown::Amount},
                                           {s("TxtCoolie"), s("St_Emp1Wages"), Shown::Amount},
                                           {s("TxtFright"), s("St_FrightChar"), Shown::Amount}});
    d.lineFields << ShownColumn{d.grid, s("Ss_NetTotal"), Shown::Amount, 11} << ShownColumn{d.grid, s("ss_bag"), Shown::Whole, 4};
    d.rules << FigureRule{s("a line's total = value + tax, its unit price = value / quantity"),
                          s("SELECT Ss_Refno, Ss_SlNo FROM Sls_Sub WHERE Ss_ItCd IS NOT NULL AND Ss_ItCd <> 0 AND "
                            "(Ss_NetTotal <> Ss_Gross + Ss_Tax OR abs(Ss_OrgRate - CASE WHEN Ss_Qty = 0 THEN 0 ELSE "
                            "Ss_Gross * 10000.0 / Ss_Qty END) > 1)"),
                          {s("Sls_Sub.Ss_NetTotal"), s("Sls_Sub.Ss_OrgRate")}}
            << FigureRule{s("a bill is on credit for its net total"), s("SELECT St_Refno FROM Sls_Trn WHERE St_Credit <> St_NetAmt"),
                          {s("Sls_Trn.St_Credit")}}
            << discounts(kSales, kSalesColumns)
            << buckets(kSales, "St_", "IPT", {50000, 145000, 10000, 0})
            << postingsCarry(kSales, s("CASE WHEN trim(COALESCE(St_ClAcCd, '')) = '' THEN 'S' ELSE 'T' END"),
                             s("'INV NO / ' || trim(St_InvNo) || ','"));
    // A cash sale of 15/06/2026.
    d.limits = billLimits(BillKind::Sales, [](Connection& c, const BillLines& lines, const SetFooter& footer) {
        SalesBillInput in;
        in.typedType = s("B");
        in.date = QDate(2026, 6, 15);
        in.clientName = s("CASH");
        in.lines = linesOf<SalesBillLine>(lines);
        for (SalesBillLine& l : in.lines)
            l.itemCode = QString::number(1000 + l.itCd);
        BillExtras x;
        in = withFooter(BillKind::Sales, in, x, footer);
        in.commPer = x.commPer;
        in.coolie = x.coolie;
        in.freight = x.freight;
        Sales record(c);
        const SalesBillSaved saved = SaveSalesBill(c, record, in);
        return saved.saved ? QString() : saved.refusal;
    });
    return d;
}

WalkDescription purchaseBill(WalkDescription d)
{
    d = withColumns(std::move(d), kPurchase, kPurchaseColumns,
                    footer("Prh_", "cess", "Discper", "ipt") +
                        QList<ShownColumn>{{s("TxtVehNo"), s("Prh_VehNo")},
                                           {s("TxtSite"), s("COALESCE((SELECT St_Name FROM Site_Mst WHERE St_Refno = Prh_Site "
                                                            "AND St_Refno <> 0), '')")},
                                           {s("TxtNarr"), s("Prh_Narr")},
                                           {s("TxtPurchasedFor"), s("COALESCE((SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = "
                                                                    "Prh_PrhFor), '')")},
                                           {s("TxtDPayment"), s("Prh_Cash"), Shown::Amount},
                                           {s("TxtCrAmt"), s("Prh_Credit"), Shown::Amount},
                                           {s("TxtNetTotal"), s("Prh_NetAmt"), Shown::Amount},
                                           {s("TxtNetTotal"), s("Prh_Total"), Shown::Amount},
                                           {s("TxtUnLdChar"), s("Prh_UnLdCh"), Shown::Amount}});
    // A save moves the items of its own lines and no other: each to its last
    // line's rate, tax percent and cost (the rate with its tax, to the
    // ten-thousandth), and its discount percent, when that moved, to the
    // line's (the clerk typed it).
    d.lineMoves = {{s("Itm_Mst"), s("Itm_Code"), s("Prs_ItCd"),
                    {{s("Itm_PrhRate"), s("Prs_Rate")},
                     {s("Itm_Tax"), s("Prs_TaxPer")},
                     {s("Itm_PrhTotal"), s("Prs_Rate * (1000000.0 + Prs_TaxPer) / 1000000")},
                     {s("Itm_PrhDis"), s("Prs_Dis")}}}};
    // The postings' site is the bill's, their second narration its items.
    d.rules << FigureRule{s("an item a bill names costs its purchase rate with its tax"),
                          s("SELECT Itm_Code, Itm_PrhRate, Itm_Tax, Itm_PrhTotal FROM Itm_Mst WHERE Itm_Code IN (SELECT Prs_ItCd FROM "
                            "Prh_Sub) AND abs(Itm_PrhTotal - Itm_PrhRate * (1000000.0 + Itm_Tax) / 1000000) > 1"),
                          {s("Itm_Mst.Itm_PrhTotal")}}
            << discounts(kPurchase, kPurchaseColumns)
            << buckets(kPurchase, "Prh_", "ipt", {40000, 125000, 10000, 0})
            << postingsCarry(kPurchase, s("'P'"),
                             s("trim('(No.' || trim(Prh_Inv_No) || ') ' || lower(COALESCE((SELECT St_Name FROM Site_Mst "
                               "WHERE St_Refno = Prh_Site AND St_Refno <> 0), '')))"))
            << FigureRule{s("the bill's postings are of its site and name its items"),
                          s("SELECT Prh_refno, Trn_RefNo FROM Prh_Trn JOIN Trn_Mst ON trim(Trn_TrnType) = 'PRH' AND "
                            "Trn_TrnNo = Prh_refno LEFT JOIN Trn_Sub ON Trs_RefNo = Trn_RefNo WHERE Trn_Site <> Prh_Site OR "
                            "EXISTS (SELECT 1 FROM Prh_Sub WHERE Prs_Refno = Prh_refno AND length(COALESCE(Trs_Narr2, '')) < 250 "
                            "AND COALESCE(Trs_Narr2, '') NOT LIKE '%' || trim(Prs_ItName) || '%')"),
                          {s("Trn_Mst.Trn_Site"), s("Trn_Sub.Trs_Narr2")}};
    // A bill from RAVI TRADERS of 15/06/2026; a purchase line also needs its
    // rate (its item's purchase rate and cost would become 0).
    const SaveBill save = [](Connection& c, const BillLines& lines, const SetFooter& footer) {
        PurchaseBillInput in;
        in.billNo = s("9917");
        in.type = s("F");
        in.supplierName = s("RAVI TRADERS");
        in.clientAcCode = s("13200001");
        in.date = QDate(2026, 6, 15);
        in.lines = linesOf<PurchaseBillLine>(lines);
        BillExtras x;
        in = withFooter(BillKind::Purchase, in, x, footer);
        in.unloading = x.unloading;
        in.downPayment = x.downPayment;
        in.creditAmount = in.netTotal - in.downPayment;
        Purchase record(c);
        const PurchaseBillSaved saved = SavePurchaseBill(c, record, in);
        return saved.saved ? QString() : saved.refusal;
    };
    d.limits = billLimits(BillKind::Purchase, save);
    BillLineValues rateless = seedLine<BillLineValues>(2, 1, "0", "5", "5");
    d.limits << WalkDescription::EngineLimit{
        s("a purchase line without a rate"), [save, rateless](Connection& c) {
            return save(c, {seedLine<BillLineValues>(1, 3, "40", "10", "1"), rateless}, [](BillAmounts&, BillExtras&) {});
        }};
    return d;
}

WalkDescription damageEntry(WalkDescription d)
{
    d.rules << buckets(kDamage, "Dt_", "ipt", {40000, 125000, 10000, 0}) << discounts(kDamage, kDamageColumns);
    // An entry of 15/06/2026.
    d.limits = billLimits(BillKind::Damage, [](Connection& c, const BillLines& lines, const SetFooter& footer) {
        DamageInput in;
        in.typedType = s("B");
        in.date = QDate(2026, 6, 15);
        in.lines = linesOf<DamageLine>(lines);
        BillExtras x;
        in = withFooter(BillKind::Damage, in, x, footer);
        in.commPer = x.commPer;
        Damage record(c);
        const DamageSaved saved = SaveDamageEntry(c, record, in);
        return saved.saved ? QString() : saved.refusal;
    });
    return withColumns(std::move(d), kDamage, kDamageColumns,
                       footer("Dt_", "cess", "discPer", "ipt") +
                           QList<ShownColumn>{{s("TxtPlace"), s("Dt_ClientCity")},
                                              {s("TxtCommPer"), s("Dt_ComPer"), Shown::Amount}});
}

// The bill's party and its lines' items, picked into a new bill, one of
// them deleted, or the party moved to another group, on another
// workstation before Save: refused, nothing stored on the code no record
// has. `newBill`: the steps of a new bill of a party and an item, "@gone"
// where the other workstation's step goes; each of `gone` taken once in
// the last steps.
WalkDescription withPickedGone(WalkDescription d, const BillKindColumns& k, const BillColumns& c, const QString& newBill,
                               const QStringList& gone)
{
    QStringList parties{d.table + u'.' + s(c.clientAc), d.lineTable + u'.' + s(c.lineClient)};
    if (*k.posting)
        parties << s("Trn_Mst.Trn_DCode") << s("Trn_Mst.Trn_CCode");
    d.picked = {pickedLedger(s(k.clientBox), -1, s("-"), parties), pickedItem(d.grid, k.colName, {d.lineTable + u'.' + s(k.lineItem)})};
    for (const QString& g : gone) {
        WalkDescription::Task t{QString(newBill).replace(QLatin1String("@gone"), g), {}, true};
        t.once = true;
        d.tasks << t;
    }
    return d;
}

const bool registered = registerWalks(QStringLiteral("billing"), withProgramsOwn({
    // A bill of one line, SOAP x 3, a cash sale.
    withPickedGone(withTasks(salesBill(bill(kSales,
         {s("net = gross + tax + cess + coolie + freight - discount, to whole rupees"), s("abs(St_NetAmt - (St_Gross + St_TaxAmt + "
           "COALESCE(St_Cess, 0) + COALESCE(St_Emp1Wages, 0) + COALESCE(St_FrightChar, 0) - COALESCE(St_Disc, 0))) <= 5000")},
         s("type TxtType B; key Enter; rush 1001; rush 3; key Enter; press CmdSave click"))),
              // A bill or an estimate, now and then to a client from the list;
              // each line an item by its code and a quantity, Enter on to the next.
              {{s("answer {yes|no}; press CmdAdd {click|alt}; {|click TxtClientName; key F1; pick {0|1}; }"
                  "type TxtType {B|B|S}; key Enter; @lines; press CmdSave {click|alt|space}"),
                s("rush {1001|1002|1003}; rush {3|2|1.5|10}; key Enter")},
               // A bill opened: a quantity or a rate retyped, an item picked
               // over, a line added below or one removed.
               {s("answer yes; press CmdModify {click|alt}; pick {0|1|2}; {type MsfSales[0,5] {2|4|7}; key Enter|"
                  "type MsfSales[0,3] {12.5|99|110}; key Enter|click MsfSales[0,1]; key F1; pick {0|1|2}; rush {20|45}; "
                  "key Enter|click MsfSales[{1|2},1]; rush {1001|1003}; rush {2|3}; key Enter|click MsfSales[{0|1},1]; "
                  "key Delete}; press CmdSave {click|alt|space}")},
               // A bill picked to delete, now and then its Bill No typed over
               // with another bill's (or a new one): only the bill the box
               // names may go.
               {s("answer yes; press CmdDelete {click|alt}; pick {0|1|2}; {|click TxtBillno; key SelectAll; "
                  "type - {@stored|@stored|@key}; {|key Enter; }}press CmdSave {click|alt}")}}),
                   kSales, kSalesColumns,
                   s("answer yes; press CmdAdd {click|alt}; click TxtClientName; key F1; pick {0|1}; type TxtType B; key Enter; "
                     "rush {1001|1002|1003}; rush {3|2}; key Enter; @gone; press CmdSave {click|alt}"),
                   {s("elsewhere drop 0"), s("elsewhere drop 1"), s("elsewhere move 0")}),
    // Supplier from the list, bill number 77, SOAP x 4 from the item list, no narration.
    withPickedGone(withTasks(purchaseBill(bill(kPurchase,
         // The unloading charge is taken off the supplier's bill.
         {s("net = gross + tax + other add + cess - unloading - discount"), s("abs(Prh_NetAmt - (Prh_Gross + prh_taxamt + "
           "COALESCE(Prh_OthAdd, 0) + COALESCE(Prh_cess, 0) - COALESCE(Prh_UnLdCh, 0) - COALESCE(Prh_Disc, 0))) <= 100")},
         s("key F1; pick 0; type TxtBillNo 77; key Enter; key Enter; key Enter; key Enter; pick 0; key Enter; rush 4; "
           "key Enter; key Enter; key Enter; answer no; press CmdSave click"))),
              // A supplier from the list or typed by name (the list keeps
              // what was last typed into any list as its search, and may
              // come up empty), the supplier's bill number, each line an
              // item from the list (F1, or Enter on an empty name) and a
              // quantity, now and then Entered on to the next line; no
              // narration.
              {{s("answer no; press CmdAdd {click|alt}; {click TxtSupplier; key F1; pick {0|1}|type TxtSupplier "
                  "{RAVI TRADERS|MEENA AGENCIES}; key Enter}; type TxtBillNo @key; key Enter; @lines; answer no; "
                  "press CmdSave {click|alt|space}"),
                s("click MsfPurchase[@row,1]; key {F1|Enter}; pick {0|1|2}; key Enter; rush {4|2|1.5}{||; key Enter; key Enter; "
                  "key Enter}")},
               {s("answer no; press CmdModify {click|alt}; pick {0|1|2}; {type MsfPurchase[0,3] {2|6|9}; key Enter|"
                  "type MsfPurchase[0,2] {45.5|80|95}; key Enter|click MsfPurchase[{0|1},1]; key Delete|"
                  "click MsfPurchase[0,1]; key F1; pick {0|1|2}|click TxtSupplier; key F1; pick {0|1}|"
                  "type TxtUnLdChar {25|40.5}; key Enter}; press CmdSave {click|alt|space}")},
               {s("answer yes; press cmdDELETE {click|alt}; pick {0|1|2}")},
               // A bill opened and changed on another workstation, then saved
               // here with No to the narration question (the walk's own
               // task answers Yes, which never reaches the save).
               {s("answer no; press CmdModify {click|alt}; pick {0|1|2}; elsewhere {change|change|delete} @n; "
                  "{type MsfPurchase[0,3] {2|6}; key Enter|type TxtUnLdChar {25|40.5}; key Enter|}; press CmdSave {click|alt}")},
               // Two whole bills saved at the first draws: the drawn ones often
               // stop short of a Save the window takes (a supplier's list come
               // up empty, a line left without its quantity), and a walk of few
               // of them fell one save under the floor.
               {s("answer no; press CmdAdd click; click TxtSupplier; key F1; pick 0; type TxtBillNo 78; key Enter; "
                  "click MsfPurchase[0,1]; key F1; pick 0; key Enter; rush 4; answer no; press CmdSave click"), {}, false, true},
               {s("answer no; press CmdAdd alt; type TxtSupplier RAVI TRADERS; key Enter; type TxtBillNo 79; key Enter; "
                  "click MsfPurchase[0,1]; key F1; pick 1; key Enter; rush 2; answer no; press CmdSave click"), {}, false, true},
               // And one with a narration, typed once its question shows the box.
               {s("answer no; press CmdAdd click; click TxtSupplier; key F1; pick 1; type TxtBillNo 80; key Enter; "
                  "click MsfPurchase[0,1]; key F1; pick 2; key Enter; rush 3; answer yes; press CmdSave click; "
                  "type TxtNarr {FIRST LOAD|BAGS RETURNED}; answer no; press CmdSave click"), {}, false, true},
               // And three bills opened and saved one after another, a line's
               // quantity or rate raised in each. The once tasks above and
               // the footers' take some two thirds of the suite's 300 steps
               // and save once each, so whether the floor held rested on the
               // few draws left (at 920006 a deletion of a bill's only line,
               // refused, and a change elsewhere left it at 18): these three
               // saves come at a dozen steps. The figures only raise a bill's
               // net, which stays over the down payment a footer typed.
               {s("answer no; press CmdModify {click|alt}; pick {0|1}; type MsfPurchase[0,3] {6|9}; key Enter; "
                  "press CmdSave {click|alt|space}; press CmdModify {click|alt}; pick {1|2}; type MsfPurchase[0,2] {80|95}; "
                  "key Enter; press CmdSave {click|alt|space}; press CmdModify {click|alt}; pick {2|3}; "
                  "type MsfPurchase[0,3] {7|8}; key Enter; press CmdSave {click|alt|space}"), {}, false, true}},
              // A new bill drawn twice as often as a deletion (once of one
              // line), not three times, and a line changed three times as
              // often: a new bill takes three or four times the steps of
              // the rest.
              "no", 2, 3, true),
                   kPurchase, kPurchaseColumns,
                   s("answer no; press CmdAdd click; click TxtSupplier; key F1; pick {0|1}; type TxtBillNo {81|82}; key Enter; "
                     "click MsfPurchase[0,1]; key F1; pick {0|1|2}; key Enter; rush 4; @gone; answer no; press CmdSave click"),
                   {s("elsewhere drop 0"), s("elsewhere drop 1"), s("elsewhere move 0")}),
    // SOAP x 2 from the item list.
    withPickedGone(withTasks(damageEntry(bill(kDamage,
         {s("net = gross + tax + cess - discount, to whole rupees"), s("abs(Dt_NetAmt - (Dt_Gross + Dt_TaxAmt + COALESCE(Dt_cess, 0) "
           "- COALESCE(Dt_disc, 0))) <= 5000")},
         s("type TxtType B; key Enter; key Enter; pick 0; key Enter; rush 2; key Enter; key Enter; key Enter; "
           "press CmdSave click"))),
              // An entry of either series, now and then of a client picked
              // from the list or named and entered, each line an item from
              // the list and a quantity.
              {{s("answer {yes|no}; press CmdAdd {click|alt}; {||click TxtClientName; key F1; pick {0|1}; |type TxtClientName "
                  "{RAVI TRADERS|MEENA AGENCIES}; key Enter; }type TxtType {B|B|E}; key Enter; @lines; "
                  "press CmdSave {click|alt|space}"),
                s("{click MsfDamage[@row,1]; key F1; pick {0|1|2}; key Enter; rush {2|3|1.5}|click MsfDamage[@row,1]; key F1; "
                  "pick {0|1|2}; key Enter; rush {2|3|1.5}|key Enter; pick {0|1|2}; key Enter; rush {2|3|1.5}; key Enter; key Enter; key Enter}")},
               {s("answer yes; press CmdModify {click|alt}; pick {0|1|2}; {type MsfDamage[0,3] {2|4|7}; key Enter|"
                  "type MsfDamage[0,2] {12.5|99|110}; key Enter|click MsfDamage[{0|1},1]; key Delete|"
                  "click MsfDamage[0,1]; key F1; pick {0|1|2}|click TxtClientName; key F1; pick {0|1}}; "
                  "press CmdSave {click|alt|space}")},
               {s("answer yes; press CmdDelete {click|alt}; pick {0|1|2}; press CmdSave {click|alt}")}}),
                   kDamage, kDamageColumns,
                   s("answer yes; press CmdAdd {click|alt}; click TxtClientName; key F1; pick {0|1}; type TxtType B; key Enter; "
                     "click MsfDamage[0,1]; key F1; pick {0|1|2}; key Enter; rush {2|3}; @gone; press CmdSave {click|alt}"),
                   {s("elsewhere drop 0"), s("elsewhere drop 1"), s("elsewhere move 0")}),
    showsOnly("frmBillPreviewSalesBill", "the sales bills of a period and their print preview"),
    showsOnly("frmBillPreviewPurchaseBill", "the purchase bills of a period and their print preview"),
}, kProgramsOwn));

}  // namespace
}  // namespace kovra::test
