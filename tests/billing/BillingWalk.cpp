// The bill windows as the clerk's walk knows them (tests/support/ClerkWalk.h):
// the header boxes and line cells each bill stores, its postings, and the
// figures its lines and charges give. The company holds a few items, a
// client and a supplier, and one saved document of each kind to open with
// Modify; the seed steps write one more through the window.

#include "FigureCap.h"
#include "WalkDescription.h"

namespace kovra::test {
namespace {

QString s(const char* text) { return QString::fromLatin1(text); }

// Items with a user code, sales and purchase rates (tax included in the
// sales rate), a tax and a stock; a party the lists offer as client and
// supplier; a site.
const QStringList kTradeRows{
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
    // by a paisa and what the cut left); or the tax added.
    const QString lineRule =
        k.taxInRate ? QStringLiteral("abs(%1 + %2 - (%3 * 1.0 * %4 / 10000 - %5 * (1000000.0 + %6) / 1000000)) > 200 OR "
                                     "abs(%2 - %1 * 1.0 * %6 / 1000000) > 200")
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
    if (*k.posting)
        d.rules << FigureRule{s("the bill's postings carry its net total"),
                              QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 <> 0 AND %2 <> COALESCE((SELECT SUM(Trn_Amt) FROM "
                                             "Trn_Mst WHERE trim(Trn_TrnType) = '%4' AND Trn_TrnNo = %1 AND Trn_Amt <> 0 AND "
                                             "Trn_DCode <> Trn_CCode), 0)")
                                  .arg(s(k.id), s(k.net), s(k.head), s(k.posting)),
                              {s("Trn_Mst.Trn_Amt")}};
    if (*k.series) {
        // A new bill takes the next number of the series it is saved in (an
        // estimate its own): the number box shows the bill series' proposal.
        d.keyProposed = true;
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

// A bill's clerk: a new bill of one to four lines (drawn three times as
// often as the rest), one opened and a line changed, one opened and a box of its
// header changed, one deleted (`answer`: how its questions are answered,
// the purchase's narration declined). These take the place of the walk's
// own tasks, whose new bill types into cells a bill fills from its items.
WalkDescription withTasks(WalkDescription d, QList<WalkDescription::Task> tasks, const char* answer = "yes")
{
    const QString header = QStringLiteral("answer %1; press CmdModify {click|alt}; pick {0|1|2}; {type MedBillDate "
                                          "{15062026|20062026}|type TxtDiscount {5|12.5}|click %2; key F1; pick {0|1}}; "
                                          "press CmdSave {click|alt|space}")
                               .arg(s(answer), d.fields[1].widget);
    d.tasks = std::move(tasks);
    d.tasks.insert(1, d.tasks.first());
    d.tasks.insert(1, d.tasks.first());
    d.tasks << WalkDescription::Task{header};
    d.ownTasks = false;
    return d;
}

// The columns each window writes with the program's own values, not yet
// compared with a box or worked out by a rule (docs/WALK.md, check 7).
const ProgramsOwn kProgramsOwn{
    {QStringLiteral("FrmSales"), {
        {QStringLiteral("sls_sub"), {QStringLiteral("ss_index"), QStringLiteral("Ss_Fs"), QStringLiteral("Ss_InvNo"), QStringLiteral("Ss_ItCd"), QStringLiteral("Ss_ClAcCd"), QStringLiteral("Ss_SlNo"), QStringLiteral("Ss_Date"), QStringLiteral("Ss_DisPer"), QStringLiteral("Ss_Disamt"), QStringLiteral("ss_bag"), QStringLiteral("Ss_OrgRate"), QStringLiteral("Ss_NetTotal")}},
        {QStringLiteral("sls_trn"), {QStringLiteral("St_Fs"), QStringLiteral("St_Emp1Cd"), QStringLiteral("St_ClAcCd"), QStringLiteral("St_Emp2Cd"), QStringLiteral("St_Cash"), QStringLiteral("St_Credit"), QStringLiteral("St_P_Flag"), QStringLiteral("St_Tax"), QStringLiteral("St_OthAdd"), QStringLiteral("St_ClientCode"), QStringLiteral("St_ClientCity"), QStringLiteral("St_Gross4"), QStringLiteral("St_Gross12"), QStringLiteral("St_Gross1"), QStringLiteral("St_Gross0"), QStringLiteral("St_IPT4"), QStringLiteral("St_IPT12"), QStringLiteral("St_IPT1"), QStringLiteral("St_Cess"), QStringLiteral("St_Exp"), QStringLiteral("St_ComPer"), QStringLiteral("St_ComAmt"), QStringLiteral("St_VehNo"), QStringLiteral("St_Discper"), QStringLiteral("St_Emp1"), QStringLiteral("St_Emp2"), QStringLiteral("St_Emp1Wages"), QStringLiteral("St_Emp2Wages"), QStringLiteral("St_FrightChar"), QStringLiteral("St_Emp1AcCd"), QStringLiteral("St_Emp2AcCd"), QStringLiteral("St_HostName"), QStringLiteral("St_FrightAmt"), QStringLiteral("St_Extra"), QStringLiteral("St_Oth")}},
        {QStringLiteral("trn_mst"), {QStringLiteral("Trn_RefNo"), QStringLiteral("Trn_BillNo"), QStringLiteral("Trn_VchNo"), QStringLiteral("Trn_Type"), QStringLiteral("Trn_User"), QStringLiteral("Trn_Fs"), QStringLiteral("Trn_BrCd"), QStringLiteral("Trn_Site"), QStringLiteral("Trn_ChqNo"), QStringLiteral("Trn_Qty")}},
        {QStringLiteral("trn_sub"), {QStringLiteral("Trs_Narr1"), QStringLiteral("Trs_Narr2"), QStringLiteral("Trs_Narr3"), QStringLiteral("Trs_Narr4"), QStringLiteral("Trs_ChqNo")}},
    }},
    {QStringLiteral("FrmPurchase"), {
        {QStringLiteral("prh_sub"), {QStringLiteral("Prs_Fs"), QStringLiteral("Prs_Inv_No"), QStringLiteral("Prs_ItCd"), QStringLiteral("Prs_ClAcCd"), QStringLiteral("Prs_SlNo"), QStringLiteral("Prs_Date"), QStringLiteral("Prs_Dis"), QStringLiteral("Prs_DisAmt")}},
        {QStringLiteral("prh_trn"), {QStringLiteral("Prh_Fs"), QStringLiteral("Prh_VehNo"), QStringLiteral("Prh_Site"), QStringLiteral("Prh_ClAcCd"), QStringLiteral("Prh_ItCd"), QStringLiteral("Prh_Cash"), QStringLiteral("Prh_Credit"), QStringLiteral("Prh_Total"), QStringLiteral("Prh_DrCd"), QStringLiteral("Prh_PrhFor"), QStringLiteral("Prh_Narr"), QStringLiteral("Prh_DrHead"), QStringLiteral("Prh_CashBnk"), QStringLiteral("Prh_P_Flag"), QStringLiteral("Prh_Tax"), QStringLiteral("Prh_OthAdd"), QStringLiteral("Prh_LrNo"), QStringLiteral("Prh_CtNs"), QStringLiteral("Prh_CrDays"), QStringLiteral("Prh_ChqNo"), QStringLiteral("prh_ClientCode"), QStringLiteral("Prh_Gross4"), QStringLiteral("Prh_Gross12"), QStringLiteral("Prh_Gross1"), QStringLiteral("Prh_Gross0"), QStringLiteral("Prh_ipt4"), QStringLiteral("Prh_ipt12"), QStringLiteral("Prh_ipt1"), QStringLiteral("Prh_cess"), QStringLiteral("prh_Discper"), QStringLiteral("Prh_UnLdCh"), QStringLiteral("Prh_HostName")}},
        {QStringLiteral("trn_mst"), {QStringLiteral("Trn_RefNo"), QStringLiteral("Trn_BillNo"), QStringLiteral("Trn_VchNo"), QStringLiteral("Trn_Type"), QStringLiteral("Trn_User"), QStringLiteral("Trn_Fs"), QStringLiteral("Trn_BrCd"), QStringLiteral("Trn_Site"), QStringLiteral("Trn_ChqNo"), QStringLiteral("Trn_Qty")}},
        {QStringLiteral("trn_sub"), {QStringLiteral("Trs_Narr1"), QStringLiteral("Trs_Narr2"), QStringLiteral("Trs_Narr3"), QStringLiteral("Trs_Narr4"), QStringLiteral("Trs_ChqNo")}},
    }},
    {QStringLiteral("FrmDamage"), {
        {QStringLiteral("dmg_sub"), {QStringLiteral("Ds_Fs"), QStringLiteral("Ds_InvNo"), QStringLiteral("Ds_ItCd"), QStringLiteral("Ds_ClAcCd"), QStringLiteral("Ds_Slno"), QStringLiteral("Ds_Date"), QStringLiteral("Ds_DisPer"), QStringLiteral("Ds_Disamt")}},
        {QStringLiteral("dmg_trn"), {QStringLiteral("Dt_Fs"), QStringLiteral("Dt_Emp1Cd"), QStringLiteral("Dt_ClAcCd"), QStringLiteral("Dt_Emp2Cd"), QStringLiteral("Dt_Cash"), QStringLiteral("Dt_Credit"), QStringLiteral("Dt_P_Flag"), QStringLiteral("Dt_Tax"), QStringLiteral("Dt_OthAdd"), QStringLiteral("Dt_ClientCode"), QStringLiteral("Dt_ClientCity"), QStringLiteral("Dt_Gross4"), QStringLiteral("Dt_Gross12"), QStringLiteral("Dt_Gross1"), QStringLiteral("Dt_Gross0"), QStringLiteral("Dt_ipt4"), QStringLiteral("Dt_ipt12"), QStringLiteral("Dt_ipt1"), QStringLiteral("Dt_cess"), QStringLiteral("Dt_Exp"), QStringLiteral("Dt_ComPer"), QStringLiteral("Dt_ComAmt"), QStringLiteral("Dt_VehNo"), QStringLiteral("Dt_discPer"), QStringLiteral("Dt_Emp1"), QStringLiteral("Dt_Emp2"), QStringLiteral("Dt_Emp1Wages"), QStringLiteral("Dt_Emp2Wages"), QStringLiteral("Dt_FrightChar"), QStringLiteral("Dt_Emp1AcCd"), QStringLiteral("Dt_Emp2AcCd"), QStringLiteral("Dt_HostName"), QStringLiteral("Dt_FrightAmt"), QStringLiteral("Dt_Extra"), QStringLiteral("Dt_Oth")}},
    }},
};

const bool registered = registerWalks(QStringLiteral("billing"), withProgramsOwn({
    // A bill of one line, SOAP x 3, a cash sale.
    withTasks(bill(kSales,
         {s("net = gross + tax + cess + coolie + freight - discount, to whole rupees"), s("abs(St_NetAmt - (St_Gross + St_TaxAmt + "
           "COALESCE(St_Cess, 0) + COALESCE(St_Emp1Wages, 0) + COALESCE(St_FrightChar, 0) - COALESCE(St_Disc, 0))) <= 5000")},
         s("type TxtType B; key Enter; rush 1001; rush 3; key Enter; press CmdSave click")),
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
               {s("answer yes; press CmdDelete {click|alt}; pick {0|1|2}; press CmdSave {click|alt}")}}),
    // Supplier from the list, bill number 77, SOAP x 4 from the item list, no narration.
    withTasks(bill(kPurchase,
         {s("net = gross + tax + other add + unloading - discount"), s("abs(Prh_NetAmt - (Prh_Gross + prh_taxamt + "
           "COALESCE(Prh_OthAdd, 0) + COALESCE(Prh_UnLdCh, 0) - COALESCE(Prh_Disc, 0))) <= 100")},
         s("key F1; pick 0; type TxtBillNo 77; key Enter; key Enter; key Enter; key Enter; pick 0; key Enter; rush 4; "
           "key Enter; key Enter; key Enter; answer no; press CmdSave click")),
              // A supplier from the list, the supplier's bill number, each
              // line an item from the list (Enter on an empty name) and a
              // quantity; no narration.
              {{s("answer no; press CmdAdd {click|alt}; click TxtSupplier; key F1; pick {0|1}; type TxtBillNo @key; "
                  "key Enter; key Enter; key Enter; @lines; answer no; press CmdSave {click|alt|space}"),
                s("{click MsfPurchase[@row,1]; key F1; pick {0|1|2}; key Enter; rush {4|2|1.5}|click MsfPurchase[@row,1]; key F1; "
                  "pick {0|1|2}; key Enter; rush {4|2|1.5}|key Enter; pick {0|1|2}; key Enter; rush {4|2|1.5}; key Enter; key Enter; key Enter}")},
               {s("answer no; press CmdModify {click|alt}; pick {0|1|2}; {type MsfPurchase[0,3] {2|6|9}; key Enter|"
                  "type MsfPurchase[0,2] {45.5|80|95}; key Enter|click MsfPurchase[{0|1},1]; key Delete|"
                  "click MsfPurchase[0,1]; key F1; pick {0|1|2}|click TxtSupplier; key F1; pick {0|1}}; "
                  "press CmdSave {click|alt|space}")},
               {s("answer yes; press cmdDELETE {click|alt}; pick {0|1|2}")}},
              "no"),
    // SOAP x 2 from the item list.
    withTasks(bill(kDamage,
         {s("net = gross + tax + cess - discount, to whole rupees"), s("abs(Dt_NetAmt - (Dt_Gross + Dt_TaxAmt + COALESCE(Dt_cess, 0) "
           "- COALESCE(Dt_disc, 0))) <= 5000")},
         s("type TxtType B; key Enter; key Enter; pick 0; key Enter; rush 2; key Enter; key Enter; key Enter; "
           "press CmdSave click")),
              // An entry of either series, each line an item from the list and a quantity.
              {{s("answer {yes|no}; press CmdAdd {click|alt}; type TxtType {B|B|E}; key Enter; @lines; "
                  "press CmdSave {click|alt|space}"),
                s("{click MsfDamage[@row,1]; key F1; pick {0|1|2}; key Enter; rush {2|3|1.5}|click MsfDamage[@row,1]; key F1; "
                  "pick {0|1|2}; key Enter; rush {2|3|1.5}|key Enter; pick {0|1|2}; key Enter; rush {2|3|1.5}; key Enter; key Enter; key Enter}")},
               {s("answer yes; press CmdModify {click|alt}; pick {0|1|2}; {type MsfDamage[0,3] {2|4|7}; key Enter|"
                  "type MsfDamage[0,2] {12.5|99|110}; key Enter|click MsfDamage[{0|1},1]; key Delete|"
                  "click MsfDamage[0,1]; key F1; pick {0|1|2}}; press CmdSave {click|alt|space}")},
               {s("answer yes; press CmdDelete {click|alt}; pick {0|1|2}; press CmdSave {click|alt}")}}),
    showsOnly("frmBillPreviewSalesBill", "the sales bills of a period and their print preview"),
    showsOnly("frmBillPreviewPurchaseBill", "the purchase bills of a period and their print preview"),
}, kProgramsOwn));

}  // namespace
}  // namespace kovra::test
