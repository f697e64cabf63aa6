// The accounts windows as the clerk's walk knows them (tests/support/ClerkWalk.h).

#include "Acc.h"
#include "BankMst.h"
#include "CeBp.h"
#include "ClsStk.h"
#include "FigureCap.h"
#include "GblTrn.h"
#include "JournalEntry.h"
#include "VoucherRecord.h"
#include "VoucherSearch.h"
#include "WalkDescription.h"
#include "WalkPicked.h"

#include <QDate>
#include <QRegularExpression>
#include <functional>
#include <vector>

namespace kovra::test {
namespace {

WalkDescription bankMaster()
{
    WalkDescription d = rowWindow("FrmBank", "Bank_Mst", "TxtName", "Bm_Name", "Bm_Code",
                     {{QStringLiteral("TxtName"), QStringLiteral("Bm_Name")}, {QStringLiteral("TxtUsCd"), QStringLiteral("Bm_UsCd")}},
                     {QStringLiteral("INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (1, 'CANARA BANK', 'CB'), "
                                     "(2, 'STATE BANK OF INDIA', 'SBI')")});
    d.unique = {uniqueName("a bank of the name", "Bank_Mst", "Bm_Code", "Bm_Name", "TxtName", "Bm_UsCd", "'ZZ'")};
    // Another workstation's bank of the name, under a code of its own.
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        BankMst b;
        b.BmName = key.value(0).toString();
        b.BmUsCd = QStringLiteral("ZQ");
        bool addNew = true;
        return refusedUnless(b.SaveBank_Mst(addNew), "The Bank Name Already Exist");
    };
    return d;
}

// The clerk of a voucher window types as its seed steps do: a date, a
// ledger from the list and an amount (its texts one time in two, the
// walk's bad figures and dates the other), Enters through the grid and the
// boxes, and Save; Esc leaves a search that found nothing. The search's
// boxes are typed into as Modify and Delete leave the focus there, not
// clicked into at random.
void voucherClerk(WalkDescription& d, QStringList texts)
{
    d.texts = std::move(texts);
    d.textsOneIn = 2;
    d.weights = {{QStringLiteral("rush"), 4},       {QStringLiteral("key"), 2},        {QStringLiteral("Enter"), 2},
                 {QStringLiteral("Esc"), 4},        {QStringLiteral("CmdSave"), 3},    {QStringLiteral("MedSrhDate"), 0},
                 {QStringLiteral("MedSrhFrom"), 0}, {QStringLiteral("TxtAmtFrom"), 0}, {QStringLiteral("TxtAmtTo"), 0}};
}

// The postings of a kind, each under the number of the document it
// belongs to: (document, date, debit, credit, amount).
QString postingsOf(const QString& kind)
{
    return QStringLiteral("SELECT Trn_TrnNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt FROM Trn_Mst WHERE trim(Trn_TrnType) = '%1'")
        .arg(kind);
}
// Amounts no box of the window takes (below zero, past the paisa, of
// nothing), each handed to the window's save between `counter` and WAGES
// AND COOLIE A/C on 15/06/2026; a refusal is thrown.
const char* const kWages = "47000001";
QList<WalkDescription::EngineLimit> amountLimits(const QString& noun,
                                                 const std::function<void(Connection&, Decimal)>& save)
{
    QList<WalkDescription::EngineLimit> out;
    for (const char* figure : {"-5.00", "0.005", "0.00"})
        out << WalkDescription::EngineLimit{QStringLiteral("%1 of %2").arg(noun, QLatin1String(figure)), [=](Connection& c) {
                                                save(c, *Decimal::parse(QString::fromLatin1(figure)));
                                                return QString();
                                            }};
    return out;
}
// A posting of `amount` from `counter` to WAGES AND COOLIE A/C.
void fillPosting(AccTran& p, const QString& counter, Decimal amount)
{
    p.TrnDate = QDate(2026, 6, 15);
    p.TrnDCode = QString::fromLatin1(kWages);
    p.TrnCCode = counter;
    p.TrnAmt = amount;
    p.TrnBrCd = QStringLiteral("1");
}

// The posting columns a posting rule compares.
const QStringList kPostingColumns{QStringLiteral("Trn_Mst.Trn_Date"), QStringLiteral("Trn_Mst.Trn_DCode"),
                                  QStringLiteral("Trn_Mst.Trn_CCode"), QStringLiteral("Trn_Mst.Trn_Amt"),
                                  QStringLiteral("Trn_Mst.Trn_TrnNo")};

// A payment voucher: one line of the grid is one voucher against cash.
WalkDescription cashVoucher(const char* window, const char* table, const char* prefix, const char* grid,
                            const char* counter)
{
    const QString p = QString::fromLatin1(prefix), c = QString::fromLatin1(counter);
    WalkDescription d;
    d.window = QString::fromLatin1(window);
    d.table = QString::fromLatin1(table);
    d.id = p + QStringLiteral("RefNo");
    d.editor = QStringLiteral("MedFlex");
    const QString g = QString::fromLatin1(grid);
    const QString ledger = QStringLiteral("(SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = CASE WHEN %1DCode = '%2' THEN %1CCode "
                                          "ELSE %1DCode END)").arg(p, c);
    d.fields = {{g, p + QStringLiteral("Date"), Shown::Date, 0},
                {g, ledger, Shown::Text, 1},
                {g, QStringLiteral("CASE WHEN %1CCode = '%2' THEN %1Amt ELSE 0 END").arg(p, c), Shown::Amount, 2},
                {g, QStringLiteral("CASE WHEN %1DCode = '%2' THEN %1Amt ELSE 0 END").arg(p, c), Shown::Amount, 3}};
    // Its posting's bill, voucher and cheque numbers, quantity and narration.
    const QString kind = QString::fromLatin1(QByteArray(table) == "RecPay_Trn" ? "RCPM" : "BRPM");
    const auto posting = [&](const char* column) {
        return QStringLiteral("(SELECT %1 FROM Trn_Mst WHERE trim(Trn_TrnType) = '%2' AND Trn_TrnNo = %3RefNo)")
            .arg(QLatin1String(column), kind, p);
    };
    const auto narration = [&](const char* column) {
        return QStringLiteral("(SELECT %1 FROM Trn_Sub WHERE Trs_RefNo = (SELECT Trn_RefNo FROM Trn_Mst WHERE "
                              "trim(Trn_TrnType) = '%2' AND Trn_TrnNo = %3RefNo))").arg(QLatin1String(column), kind, p);
    };
    d.fields << ShownColumn{QStringLiteral("TxtBillno"), posting("Trn_BillNo")}
             << ShownColumn{QStringLiteral("TxtVchno"), posting("Trn_VchNo")}
             << ShownColumn{QStringLiteral("TxtChqNo"), posting("Trn_ChqNo")}
             << ShownColumn{QStringLiteral("TxtQty"), posting("Trn_Qty"), Shown::Quantity}
             << ShownColumn{QStringLiteral("TxtChqNo"), narration("Trs_ChqNo")};
    for (const char* n : {"1", "2", "3", "4"})
        d.fields << ShownColumn{QStringLiteral("TxtNar") + QLatin1String(n), narration(qPrintable(QStringLiteral("Trs_Narr") + QLatin1String(n)))};
    // The voucher's one posting: its day, its ledgers on their sides (the
    // grid's ledger against the cash or bank), its amount.
    // A quick post (Continue on a new voucher) is a posting of its own,
    // of no voucher (number 0).
    d.postings << PostingRule{QStringLiteral("a voucher posts once, on its day, between its ledgers, its amount"),
                              QStringLiteral("SELECT %1RefNo, %1Date, %1DCode, %1CCode, %1Amt FROM %2").arg(p, d.table),
                              postingsOf(kind) + QStringLiteral(" AND Trn_TrnNo <> 0"),
                              kPostingColumns};
    d.rules << FigureRule{QStringLiteral("a posting stands at its voucher's site, a quick post at none; a quick post moves "
                                         "an amount above 0 between the counter and another ledger"),
                          QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst WHERE trim(Trn_TrnType) = '%1' AND (COALESCE(Trn_Site, 0) <> "
                                         "COALESCE((SELECT %2Site FROM %3 WHERE %2RefNo = Trn_TrnNo), 0) OR (Trn_TrnNo = 0 AND "
                                         "(Trn_Amt <= 0 OR trim(Trn_DCode) = trim(Trn_CCode) OR '%4' NOT IN (trim(Trn_DCode), "
                                         "trim(Trn_CCode)))))").arg(kind, p, d.table, c),
                          {QStringLiteral("Trn_Mst.Trn_Site")}};
    // A posting (its narration, its bank reconciliation row) belongs to the
    // voucher whose number it carries under the voucher's kind.
    const QString mine = QStringLiteral("CASE WHEN trim(Trn_TrnType) = '%1' THEN Trn_TrnNo ELSE -1 END").arg(kind);
    const auto byPosting = [&](const char* refNo) {
        return QStringLiteral("COALESCE((SELECT %1 FROM Trn_Mst WHERE Trn_RefNo = %2), -1)").arg(mine, QLatin1String(refNo));
    };
    d.writes = {{d.table, d.id}, {QStringLiteral("Trn_Mst"), mine}, {QStringLiteral("Trn_Sub"), byPosting("Trs_RefNo")},
                {QStringLiteral("Bank_Rec"), byPosting("Bnk_RefNo")}};
    d.figures = {{d.table, p + QStringLiteral("Amt"), AmountPlaces}, {QStringLiteral("Trn_Mst"), QStringLiteral("Trn_Amt"), AmountPlaces}};
    // Another workstation's save of a voucher moves its amount and its
    // posting's together.
    d.together = {{d.table + u'.' + p + QStringLiteral("Amt"), {QStringLiteral("Trn_Mst.Trn_Amt")}}};
    // The voucher stands at the one site and the workstation's branch (1
    // both), its posting at that branch; the posting carries the vouchers'
    // letter, no user and the book flag.
    d.defaulted = {{d.table, {p + QStringLiteral("Site=1"), p + QStringLiteral("Branch=1")}},
                   {QStringLiteral("Trn_Mst"), {QStringLiteral("Trn_Type=C"), QStringLiteral("Trn_User=0"), QStringLiteral("Trn_Fs=F"),
                                                QStringLiteral("Trn_BrCd=1")}}};
    const VoucherTable* vouchers = QByteArray(table) == "RecPay_Trn" ? &voucher_tables::Cash : &voucher_tables::Bank;
    d.limits = amountLimits(QStringLiteral("a voucher"), [vouchers, c](Connection& cn, Decimal amount) {
        VoucherRecord v(*vouchers, cn);
        AccTran p(cn);
        fillPosting(p, c, amount);
        v.amt = amount;
        v.date = p.TrnDate;
        v.dCode = p.TrnDCode;
        v.cCode = p.TrnCCode;
        v.site = 1;
        v.saveWithPosting(p, true);
    });
    // WAGES 501.00 paid on 15/06/2026, to open with Modify.
    d.seedSteps = QStringLiteral("key Enter; type - 15062026; key Enter; type - WAG; key Enter; type - 501; key Enter; "
                                 "press CmdSave click");
    voucherClerk(d, {QStringLiteral("15062026"), QStringLiteral("WAG"), QStringLiteral("RAV"), QStringLiteral("501"),
                     QStringLiteral("250")});
    // The clerk's tasks, each on the day Modify's and Delete's search
    // starts from (the bank voucher's bank picked first): a new voucher, a
    // ledger from the list and its figure, now and then its narration,
    // bill or cheque number; a stored one opened from the search's list and
    // its party typed over with another from the list (its figure now and
    // then too), or one box or figure changed; one deleted from the list.
    const QString bank = QByteArray(table) == "BankRecPay_Trn" ? QStringLiteral("click TxtBank; pick 0; ") : QString();
    // The search lists the side the side options show: the clerk after a
    // voucher of either side picks BOTH first (choosing a side starts anew).
    const QString open = QStringLiteral("answer yes; %1{press OptBoth click; |press OptBoth click; |}press CmdModify {click|alt}; "
                                        "key Enter; {|||key Down; }key Enter; ").arg(bank);
    // Now and then Continue (Y and Enter) in place of Save: a new voucher's
    // posting alone, an opened one saved whole.
    const QString saveIt = QStringLiteral("{press CmdSave {click|alt|space}|press CmdSave {click|alt|space}|"
                                          "type TxtContinue Y; key Enter}");
    // New vouchers are drawn three times as often as deletions, so that
    // the day keeps vouchers to open.
    const WalkDescription::Task fresh{
        QStringLiteral("answer yes; %1press CmdAdd {click|alt}; type - {15062026|15062026|15062026|20062026}; key Enter; "
                       "type - {WAG|RAV|MEE|SAL|ARU|PUR%2}; key Enter; type - {501|250|1500|45.75|300|@any}; key Enter; "
                       "{type TxtNar1 {RENT|@text}; |}{type TxtBillno {B7|@any}; |}{type TxtChqNo {CHQ12|@any}; |}%3")
            .arg(bank, bank.isEmpty() ? QStringLiteral("|STA") : QString(), saveIt)};
    d.tasks = {
        fresh, fresh, fresh,
        {open + QStringLiteral("click %1[0,1]; key F1; type - {RAV|MEE|WAG|SAL|ARU|PUR}; key Enter; "
                               "{type - {300|750|1200|@any}; key Enter; |}%2").arg(g, saveIt)},
        {open + QStringLiteral("{type TxtNar1 {PAID|@text}|type TxtBillno {B9|@any}|type TxtVchno {V3|@any}|"
                               "type TxtQty {2|1.5|@any}|click %1[0,2]; type - {350|@any}; key Enter}; %2").arg(g, saveIt)},
        {QStringLiteral("answer {yes|yes|no}; %1{press OptBoth click; |press OptBoth click; |}press CmdDelete {click|alt}; "
                        "key Enter; {|||key Down; }key Enter").arg(bank)},
    };
    // Once, at the start: a stored one opened and its narration lines,
    // numbers and quantity typed, which the other tasks type now and then
    // or never on a voucher opened.
    WalkDescription::Task rest{open + QStringLiteral("type TxtNar1 {PAID|RENT}; type TxtNar2 {CASH|PAID}; type TxtNar3 {JUNE|RENT}; "
                                                     "type TxtNar4 {BY SELF|OFFICE}; type TxtQty {2|1.5}; type TxtBillno {B11|B12}; "
                                                     "type TxtVchno {V5|V8}; type TxtChqNo {CHQ31|CHQ44}; "
                                                     "press CmdSave {click|alt|space}")};
    // And a new one with every box typed, saved whole.
    const QString every = QStringLiteral("type TxtNar1 {RENT|PAID}; type TxtNar2 {CASH|PAID}; type TxtNar3 {JUNE|RENT}; type TxtNar4 "
                                         "{BY SELF|OFFICE}; type TxtQty {2|1.5}; type TxtBillno {B7|B8}; type TxtVchno {V3|V4}; "
                                         "type TxtChqNo {CHQ12|CHQ13}; press CmdSave {click|alt|space}");
    WalkDescription::Task whole{QString(fresh.steps).replace(saveIt, every)};
    rest.once = whole.once = true;
    d.tasks << rest << whole;
    // In the last steps: one opened, changed or deleted on another
    // workstation, then a box or its figure typed, or nothing, and Save
    // (Save by its button: the save over the other workstation's change is
    // what these steps are for); then a new one.
    const QString saveOver = QStringLiteral("press CmdSave {click|alt|space}");
    const WalkDescription::Task elsewhere{
        open + QStringLiteral("elsewhere {change|change|change|delete} @n; {type TxtNar1 {PAID|@text}; |click %1[0,2]; "
                              "type - {350|@any}; key Enter; |}%2; %3").arg(g, saveOver, fresh.steps),
        {}, true};
    d.tasks << elsewhere << elsewhere << elsewhere;
    // First in the last steps, once: the day's first voucher opened, changed
    // on another workstation, its narration typed and Save.
    WalkDescription::Task overChange{QStringLiteral("answer yes; %1press OptBoth click; press CmdModify {click|alt}; key Enter; "
                                                    "key Enter; elsewhere change @n; type TxtNar1 {PAID|RENT}; %2; %3")
                                         .arg(bank, saveOver, fresh.steps),
                                     {}, true};
    overChange.once = true;
    d.tasks << overChange;
    // The ledger picked into a new voucher deleted, or moved to another
    // group, on another workstation before Save: refused, nothing stored
    // on the code no ledger has. Once each, in the last steps.
    d.picked = {pickedLedger(g, 1, c, {d.table + u'.' + p + QStringLiteral("DCode"), d.table + u'.' + p + QStringLiteral("CCode"),
                                    QStringLiteral("Trn_Mst.Trn_DCode"), QStringLiteral("Trn_Mst.Trn_CCode")})};
    for (const char* how : {"drop", "move"}) {
        WalkDescription::Task gone{QStringLiteral("answer yes; %1press CmdAdd {click|alt}; type - 15062026; key Enter; "
                                                  "type - {RAV|MEE|SAL|PUR}; key Enter; type - {300|45.75}; key Enter; "
                                                  "elsewhere %2 0; %3")
                                       .arg(bank, QLatin1String(how), saveOver),
                                   {}, true};
        gone.once = true;
        d.tasks << gone;
    }
    // The walk's own tasks pick from a list Modify and Delete do not open
    // here, and save a voucher of boxes without its line.
    d.ownTasks = false;
    // Save in Delete mode clears the entry and writes nothing, saying nothing.
    d.deleteMode = QStringLiteral("CmdDelete");
    return d;
}

WalkDescription compoundEntry()
{
    WalkDescription d;
    d.window = QStringLiteral("FrmCshEntryByPosting");
    d.limits = amountLimits(QStringLiteral("a compound entry's line"), [](Connection& c, Decimal amount) {
        SaveCompoundEntry(c, QStringLiteral("13700001"), QStringLiteral("CASH A/C"), QDate(2026, 6, 15),
                          {{QString::fromLatin1(kWages), QStringLiteral("WAGES AND COOLIE  A/C"), amount, Decimal(), Decimal()}});
    });
    d.grid = QStringLiteral("MsfCEBP");
    d.lineTable = QStringLiteral("CeBp_Trn");
    d.lineKeySql = QStringLiteral("Cp_RefNo");
    d.lineKeyCol = 10;
    d.editor = QStringLiteral("MedFlex");
    // A line's ledger is the one on the side its figure is not: the ledger
    // credited for a credit figure, else the one debited.
    const QString ledgerCode = QStringLiteral("CASE WHEN Cp_Credit > 0 THEN Cp_CCode ELSE Cp_DCode END");
    d.lineFields = {
        {QStringLiteral("TxtCashHeadTemp"), QStringLiteral("(SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = Cp_PostHead)")},
        {QStringLiteral("MedDate"), QStringLiteral("Cp_Date"), Shown::Date},
        {QStringLiteral("MsfCEBP"), QStringLiteral("(SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = %1)").arg(ledgerCode), Shown::Text, 1},
        {QStringLiteral("MsfCEBP"), QStringLiteral("Cp_Credit"), Shown::Amount, 2},
        {QStringLiteral("MsfCEBP"), QStringLiteral("Cp_Debit"), Shown::Amount, 3},
        {QStringLiteral("MsfCEBP"), QStringLiteral("Cp_Qty"), Shown::Quantity, 4},
        {QStringLiteral("MsfCEBP"), QStringLiteral("Cp_BillNO"), Shown::Text, 5},
        {QStringLiteral("MsfCEBP"), QStringLiteral("Cp_VchNo"), Shown::Text, 6},
        {QStringLiteral("MsfCEBP"), QStringLiteral("Cp_ChqNo"), Shown::Text, 7},
        {QStringLiteral("MsfCEBP"), QStringLiteral("Cp_Narr"), Shown::Text, 8},
    };
    // A row is a line when it names a head; the lines stand in their index's order.
    d.lineNeeds = {2};
    d.lineOrder = QStringLiteral("Cp_Index");
    // The document: a cash head's lines of a day.
    d.table = QStringLiteral("CeBp_Trn");
    d.key = {QStringLiteral("TxtCashHeadTemp"), QStringLiteral("MedDate")};
    d.keySql = QStringLiteral("(SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = Cp_PostHead) || '|' || Cp_Date");
    d.keyMoves = true;
    // A line's posting belongs to the entry whose group it carries.
    const QString posting = QStringLiteral("CASE WHEN trim(Trn_TrnType) = 'CEBP' THEN (SELECT MIN(%1) FROM CeBp_Trn WHERE "
                                           "Cp_TrnRefNo = Trn_TrnNo) END").arg(d.keySql);
    d.writes = {{QStringLiteral("CeBp_Trn"), d.keySql},
                {QStringLiteral("Trn_Mst"), posting},
                {QStringLiteral("Trn_Sub"), QStringLiteral("(SELECT %1 FROM Trn_Mst WHERE Trn_RefNo = Trs_RefNo)").arg(posting)}};
    d.figures = {{QStringLiteral("CeBp_Trn"), QStringLiteral("Cp_Credit"), AmountPlaces},
                 {QStringLiteral("CeBp_Trn"), QStringLiteral("Cp_Debit"), AmountPlaces},
                 {QStringLiteral("CeBp_Trn"), QStringLiteral("Cp_Qty"), QuantityPlaces}};
    // Another workstation's save of an entry writes its lines' narration on
    // their postings too.
    d.together = {{QStringLiteral("CeBp_Trn.Cp_Narr"), {QStringLiteral("Trn_Sub.Trs_Narr1")}}};
    // Each line posts between its two ledgers the figure of its side, on
    // its day, under the entry's group.
    d.postings << PostingRule{QStringLiteral("each line posts its figure between its ledgers, on its day"),
                              QStringLiteral("SELECT Cp_TrnRefNo, Cp_Date, Cp_DCode, Cp_CCode, CASE WHEN Cp_Credit > 0 THEN "
                                             "Cp_Credit ELSE Cp_Debit END FROM CeBp_Trn"),
                              postingsOf(QStringLiteral("CEBP")),
                              kPostingColumns};
    // The k-th line of a group (by its number) and the k-th posting of it
    // (by its number): both are drawn line by line as the entry is saved.
    const QString pairedPosting = QStringLiteral(
        "FROM CeBp_Trn c JOIN Trn_Mst m ON trim(m.Trn_TrnType) = 'CEBP' AND m.Trn_TrnNo = c.Cp_TrnRefNo "
        "AND (SELECT COUNT(*) FROM CeBp_Trn x WHERE x.Cp_TrnRefNo = c.Cp_TrnRefNo AND x.Cp_RefNo <= c.Cp_RefNo) = "
        "(SELECT COUNT(*) FROM Trn_Mst y WHERE trim(y.Trn_TrnType) = 'CEBP' AND y.Trn_TrnNo = m.Trn_TrnNo "
        "AND y.Trn_RefNo <= m.Trn_RefNo) LEFT JOIN Trn_Sub s ON s.Trs_RefNo = m.Trn_RefNo");
    const auto sameText = [](const char* posted, const char* line) {
        return QStringLiteral("COALESCE(trim(%1), '') <> COALESCE(trim(%2), '')").arg(QLatin1String(posted), QLatin1String(line));
    };
    d.rules = {
        {QStringLiteral("the head stands on the side opposite the line's ledger"),
         QStringLiteral("SELECT Cp_RefNo FROM CeBp_Trn WHERE (Cp_Credit > 0 AND Cp_DCode <> Cp_PostHead) OR "
                        "(NOT Cp_Credit > 0 AND Cp_CCode <> Cp_PostHead)"),
         {QStringLiteral("CeBp_Trn.Cp_DCode"), QStringLiteral("CeBp_Trn.Cp_CCode")}},
        {QStringLiteral("each side's name is its ledger's"),
         QStringLiteral("SELECT Cp_RefNo FROM CeBp_Trn WHERE upper(trim(Cp_CHead)) <> COALESCE((SELECT upper(trim(Ac_Name)) "
                        "FROM Ac_Mst WHERE Ac_Code = Cp_CCode), '') OR upper(trim(Cp_DHead)) <> COALESCE((SELECT "
                        "upper(trim(Ac_Name)) FROM Ac_Mst WHERE Ac_Code = Cp_DCode), '')"),
         {QStringLiteral("CeBp_Trn.Cp_CHead"), QStringLiteral("CeBp_Trn.Cp_DHead")}},
        {QStringLiteral("an entry's lines are one group, numbered by its first line, indexed 1, 2, ... as drawn"),
         QStringLiteral("SELECT Cp_RefNo FROM CeBp_Trn c WHERE Cp_TrnRefNo <> (SELECT MIN(x.Cp_RefNo) FROM CeBp_Trn x "
                        "WHERE x.Cp_PostHead = c.Cp_PostHead AND x.Cp_Date = c.Cp_Date) OR Cp_Index <> (SELECT COUNT(*) "
                        "FROM CeBp_Trn x WHERE x.Cp_TrnRefNo = c.Cp_TrnRefNo AND x.Cp_RefNo <= c.Cp_RefNo)"),
         {QStringLiteral("CeBp_Trn.Cp_TrnRefNo"), QStringLiteral("CeBp_Trn.Cp_Index")}},
        {QStringLiteral("each line's posting carries its bill, voucher and cheque numbers, quantity and narration"),
         QStringLiteral("SELECT c.Cp_RefNo %1 WHERE s.Trs_RefNo IS NULL OR %2 OR %3 OR %4 OR %5 OR %6 OR "
                        "COALESCE(m.Trn_Qty, 0) <> COALESCE(c.Cp_Qty, 0)")
             .arg(pairedPosting, sameText("m.Trn_BillNo", "c.Cp_BillNO"), sameText("m.Trn_VchNo", "c.Cp_VchNo"),
                  sameText("m.Trn_ChqNo", "c.Cp_ChqNo"), sameText("s.Trs_ChqNo", "c.Cp_ChqNo"),
                  sameText("s.Trs_Narr1", "c.Cp_Narr")),
         {QStringLiteral("Trn_Mst.Trn_BillNo"), QStringLiteral("Trn_Mst.Trn_VchNo"), QStringLiteral("Trn_Mst.Trn_ChqNo"),
          QStringLiteral("Trn_Mst.Trn_Qty"), QStringLiteral("Trn_Sub.Trs_ChqNo"), QStringLiteral("Trn_Sub.Trs_Narr1")}},
    };
    // What every line and posting of the window writes the same: the line's
    // kind, the branch and the one site it keeps, the posting's kind letter,
    // book flag, branch and site, and no narration past the first.
    d.defaulted = {
        // The line and posting numbers are drawn; the posting's user is the
        // clerk logged in (the walk's administrator, 1).
        {QStringLiteral("CeBp_Trn"), {QStringLiteral("Cp_RefNo"), QStringLiteral("Cp_Type=C"), QStringLiteral("Cp_Branch=1"),
                                      QStringLiteral("Cp_Site=1")}},
        {QStringLiteral("Trn_Mst"), {QStringLiteral("Trn_RefNo"), QStringLiteral("Trn_User=1"), QStringLiteral("Trn_Type=H"),
                                     QStringLiteral("Trn_Fs=F"), QStringLiteral("Trn_BrCd=1"), QStringLiteral("Trn_Site=1")}},
        {QStringLiteral("Trn_Sub"), {QStringLiteral("Trs_Narr2="), QStringLiteral("Trs_Narr3="), QStringLiteral("Trs_Narr4=")}},
    };
    // The clerk picks the cash head (or the bank) from its list and types
    // the day (its lines, if it has any, come back to be changed), then a
    // line a row: its head's cell clicked, Delete (on a row with a ledger it
    // empties the cell, on an empty row it does nothing the clerk sees),
    // Enter for the ledger list, a ledger picked and its figure typed into
    // the side it goes to. The entries stay on two days of two heads, so
    // that most days the clerk opens have lines, and a new entry's day
    // often has them too: its lines then change the day's.
    const QString head = QStringLiteral("key Enter; rush {CAS|CAS|STA}; rush {15062026|15062026|15062026|16062026}; ");
    const QString line = QStringLiteral("click MsfCEBP[@row,1]; key Delete; key Enter; rush {RAV|WAG|MEE|SAL|PUR|ARU}; "
                                        "rush {500|250|1200|45.75|300|750}");
    const QString saveIt = QStringLiteral("press CmdSave {click|alt|space}");
    d.seedSteps = QStringLiteral("press CmdAdd click; key Enter; type - CAS; key Enter; type MedDate 15062026; key Enter; "
                                 "key Enter; type - RAV; key Enter; type - 500; key Enter; press CmdSave click");
    // The day's Enter leaves the cursor on the first line's ledger; the
    // figure's Enter goes on to the quantity, then the bill number.
    const WalkDescription::Task oneLine{QStringLiteral("press CmdAdd {click|alt}; ") + head +
                                        QString(line).remove(QStringLiteral("click MsfCEBP[@row,1]; ")) +
                                        QStringLiteral("; {||rush {2|1.5}; |key Enter; rush {B7|CHQ12}; }") + saveIt};
    const WalkDescription::Task modify{QStringLiteral("press CmdModify {click|alt}; ") + head +
                                       QStringLiteral("{click MsfCEBP[0,{2|3}]; rush {750|300|@any}|%1|%1}; ")
                                           .arg(QString(line).replace(QLatin1String("@row"), QStringLiteral("{0|1|2}"))) +
                                       saveIt};
    const WalkDescription::Task remove{QStringLiteral("answer {yes|yes|yes|no}; press CmdModify {click|alt}; ") + head +
                                       QStringLiteral("press CmdDelete {click|alt}")};
    // A day's entry opened, changed or deleted on another workstation, then
    // a figure typed over and saved, or the entry deleted.
    // (The day typed and Entered: the walk sees the day's lines loaded.)
    const WalkDescription::Task elsewhere{QStringLiteral("answer yes; press CmdModify {click|alt}; key Enter; rush {CAS|CAS|STA}; "
                                                         "type MedDate {15062026|15062026|16062026}; key Enter; "
                                                         "elsewhere {change|change|delete} @n; "
                                                         "{click MsfCEBP[0,{2|3}]; rush {750|300}; %1|press CmdDelete {click|alt}|%1}")
                                              .arg(saveIt),
                                          {}, true};
    d.tasks = {
        // A new entry of one line, more often than one of one to four.
        oneLine, oneLine, oneLine,
        {QStringLiteral("press CmdAdd {click|alt}; ") + head + QStringLiteral("@lines; ") + saveIt, line},
        // A day's entry opened: a figure
        // typed over (now and then one the walk types anywhere), a line's
        // ledger picked over, or a line added below.
        modify, modify,
        // A day's entry opened and deleted.
        remove, remove,
        // In the last steps, one changed or deleted on another workstation.
        elsewhere, elsewhere,
    };
    // Once, at the start: the day's cash entry opened and its first line's
    // bill, voucher and cheque numbers and narration typed, which the other
    // tasks type now and then or never.
    WalkDescription::Task numbers{QStringLiteral("press CmdModify {click|alt}; key Enter; rush CAS; rush 15062026; "
                                                 "type MsfCEBP[0,5] {B7|B12}; key Enter; type MsfCEBP[0,6] {V3|V8}; key Enter; "
                                                 "type MsfCEBP[0,7] {CHQ12|CHQ31}; key Enter; "
                                                 "type MsfCEBP[0,8] {PAID|RENT}; key Enter; ") + saveIt};
    numbers.once = true;
    d.tasks << numbers;
    // A line's ledger picked into a new entry deleted, or moved to another
    // group, on another workstation before Save: refused, nothing stored
    // on the code no ledger has. Once each, in the last steps.
    d.picked = {pickedLedger(d.grid, 1, QStringLiteral("-"),
                             {QStringLiteral("CeBp_Trn.Cp_DCode"), QStringLiteral("CeBp_Trn.Cp_CCode"), QStringLiteral("CeBp_Trn.Cp_PostHead"),
                              QStringLiteral("Trn_Mst.Trn_DCode"), QStringLiteral("Trn_Mst.Trn_CCode")})};
    for (const char* how : {"drop", "move"}) {
        WalkDescription::Task gone{QString(oneLine.steps).replace(saveIt, QStringLiteral("elsewhere %1 0; ").arg(QLatin1String(how)) + saveIt),
                                   {}, true};
        gone.once = true;
        d.tasks << gone;
    }
    d.ownTasks = false;
    return d;
}

WalkDescription ledgerHead()
{
    // The opening balance shows on the ledger's side (its one row of balances).
    WalkDescription d = rowWindow(
        "FrmAccHead", "Ac_Mst", "TxtLdgrName", "Ac_Name", "Ac_Code",
        {{QStringLiteral("TxtLdgrName"), QStringLiteral("Ac_Name")},
         {QStringLiteral("TxtLdgrDisp"), QStringLiteral("Ac_lisName")},
         {QStringLiteral("TxtOpBal"),
          QStringLiteral("(SELECT MAX(CASE WHEN AS_CrDr = 'C' THEN As_OpBalCr ELSE As_OpBalDr END) FROM Ac_Sub "
                         "WHERE As_Code = Ac_Code)"),
          Shown::Amount},
         {QStringLiteral("TxtCrDr"), QStringLiteral("(SELECT MAX(AS_CrDr) FROM Ac_Sub WHERE As_Code = Ac_Code)")},
         {QStringLiteral("TxtClass"), QStringLiteral("(SELECT Cls_Name FROM Class_Mst WHERE Cls_Code = Ac_Class)")}},
        // The parties' rows, as the party window keeps them beside their ledgers.
        {QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_Add1, Cl_Type) VALUES "
                        "('13200001', 'RAVI TRADERS', 'MAIN ROAD', 'N'), ('26300001', 'MEENA AGENCIES', 'MARKET ROAD', 'N')")});
    d.writes.insert(QStringLiteral("Ac_Sub"), QStringLiteral("As_Code"));
    d.writes.insert(QStringLiteral("Client_Mst"), QStringLiteral("Cl_AcCode"));
    // A new ledger's row of balances starts at the branch logged into (the
    // walk's, 1) with no current balance, which nothing works out and a save
    // of a stored ledger keeps; the ledger's side is its opening's (a rule).
    d.defaulted = {{QStringLiteral("Ac_Sub"), {QStringLiteral("As_Branch=1"), QStringLiteral("As_CurBal=0")}},
                   // A ledger is of the books the program keeps ("F").
                   {QStringLiteral("Ac_Mst"), {QStringLiteral("Ac_FS=F")}}};
    d.kept = {{QStringLiteral("Ac_Sub"), {QStringLiteral("As_CurBal")}}};
    for (int month = 1; month <= 12; ++month)
        d.defaulted[QStringLiteral("Ac_Sub")] << QStringLiteral("As_%1=0").arg(month);
    d.rules = {{QStringLiteral("an opening balance stands on one side only, the ledger's"),
                QStringLiteral("SELECT As_Code, AS_CrDr, As_OpBalDr, As_OpBalCr FROM Ac_Sub WHERE "
                               "(AS_CrDr = 'C' AND As_OpBalDr <> 0) OR (AS_CrDr = 'D' AND As_OpBalCr <> 0)")},
               // A party's row follows its ledger's name.
               {QStringLiteral("a party's row is named as its ledger"),
                QStringLiteral("SELECT Cl_AcCode, Cl_Name, Ac_Name FROM Client_Mst JOIN Ac_Mst ON Ac_Code = Cl_AcCode WHERE "
                               "upper(trim(Cl_Name)) <> upper(trim(Ac_Name))"),
                {QStringLiteral("Client_Mst.Cl_Name")}},
               {QStringLiteral("a ledger's side is the side of its opening"),
                QStringLiteral("SELECT Ac_Code, ac_crdr, AS_CrDr FROM Ac_Mst JOIN Ac_Sub ON As_Code = Ac_Code AND As_Branch = 1 "
                               "WHERE COALESCE(ac_crdr, '') <> COALESCE(AS_CrDr, '')"),
                {QStringLiteral("Ac_Mst.ac_crdr")}}};
    d.figures = {{QStringLiteral("Ac_Sub"), QStringLiteral("As_OpBalDr"), AmountPlaces},
                 {QStringLiteral("Ac_Sub"), QStringLiteral("As_OpBalCr"), AmountPlaces}};
    // The clerk of this window types balances: the balance box, leaving it
    // and coming back, and Save, more often than the usual mix.
    d.weights = {{QStringLiteral("TxtOpBal"), 8}, {QStringLiteral("click"), 3}, {QStringLiteral("Up"), 3},
                 {QStringLiteral("CmdSave"), 2}, {QStringLiteral("CmdModify"), 2}, {QStringLiteral("pick"), 2}};
    // A ledger opened with Modify, its balance 1500 on its side, saved.
    d.seedSteps = QStringLiteral("press CmdModify click; pick 3; type TxtOpBal 1500; press CmdSave click");
    // The side takes C or D alone and the class is one of the classes' list,
    // so the walk's own tasks (words typed there) never store another: once
    // each, at the start, a new ledger given a side and a class of its own,
    // and a stored one opened and given the other side and another class.
    d.seedSql << QStringLiteral("INSERT INTO Class_Mst (Cls_Code, Cls_Name) VALUES (11, 'TRADING'), (12, 'SERVICE')");
    // The company's bank, parties and salesman with their rows of balances,
    // as the window stores every ledger (on the debit side, as their heads
    // stand): opened without one, a ledger shows no side, and every change
    // the walk saved over one was refused for want of it.
    d.seedSql << QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_Branch, As_OpBalDr, As_OpBalCr, AS_CrDr, As_CurBal) SELECT Ac_Code, "
                                "1, 0, 0, 'D', 0 FROM Ac_Mst WHERE Ac_Code IN ('13800001', '13200001', '26300001', '47100001') AND "
                                "NOT EXISTS (SELECT 1 FROM Ac_Sub WHERE As_Code = Ac_Code)");
    WalkDescription::Task added{QStringLiteral(
        "answer yes; press CmdAdd {click|alt}; type TxtLdgrName @key; key Enter; key Enter; pick {0|1}; pick 0; pick 0; "
        "type TxtCrDr {C|D}; click TxtClass; key F1; pick {0|1}; type TxtOpBal {400|1250}; press CmdSave {click|alt}")};
    WalkDescription::Task sideAndClass{QStringLiteral(
        "answer yes; press CmdModify {click|alt}; pick {1|2|3}; type TxtCrDr @other(D~C); "
        "click TxtClass; type TxtClass @other(TRADING~SERVICE); key Enter; press CmdSave {click|alt}")};
    added.once = sideAndClass.once = true;
    d.tasks << added << sideAndClass;
    // A ledger of the name the clerk entered, stored elsewhere as the
    // window stores one: under the deposits' head (no party's, so no client
    // row), its code the head's largest serial plus one, its row of
    // balances at the branch. Its display name is its own, so the window's
    // new ledger (the name shown in both boxes) is not taken for it.
    d.unique = {{QStringLiteral("a ledger of the name"),
                 QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) VALUES ((SELECT "
                                "CAST(13400000 + COALESCE(MAX(CAST(substr(Ac_Code, 4, 5) AS INTEGER)), 0) + 1 AS VARCHAR(8)) "
                                "FROM Ac_Mst WHERE substr(Ac_Code, 1, 3) = '134' AND length(Ac_Code) = 8), {TxtLdgrName}, "
                                "'DEPOSIT ELSEWHERE', 0, 'D', 'F'); INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, AS_CrDr, "
                                "As_Branch) SELECT Ac_Code, 0, 0, 'D', 1 FROM Ac_Mst WHERE Ac_Name = {TxtLdgrName} AND NOT "
                                "EXISTS (SELECT 1 FROM Ac_Sub WHERE As_Code = Ac_Code)"),
                 QStringLiteral("SELECT Ac_Code FROM Ac_Mst WHERE UPPER(TRIM(Ac_Name)) = UPPER(CAST({TxtLdgrName} AS VARCHAR(200)))"),
                 // The name entered, then its display name and a group of
                 // each level picked, as a new ledger is made.
                 QStringLiteral("answer yes; press CmdAdd {click|alt}; type TxtLdgrName @key; key Enter; elsewhere take; key Enter; "
                                "pick {0|1}; pick 0; pick 0; press CmdSave {click|alt}")}};
    // The other workstation's ledger of the name, under the deposits' head.
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        Acc a;
        a.AcName = key.value(0).toString();
        a.AcLisName = QStringLiteral("DEPOSIT ELSEWHERE");
        a.AcH3Ident = QStringLiteral("134");
        a.AcFS = QStringLiteral("F");
        a.AsCrDr = QStringLiteral("D");
        a.AsBranch = 1;
        int addNew = Acc::Add;
        return refusedUnless(a.SaveAcc(addNew), "Ledger name already exists");
    };
    return d;
}

WalkDescription accountClass()
{
    WalkDescription d = rowWindow("FrmAccClass", "Class_Mst", "TxtClass", "Cls_Name", "Cls_Code",
                               {{QStringLiteral("TxtClass"), QStringLiteral("Cls_Name")}},
                               {QStringLiteral("INSERT INTO Class_Mst (Cls_Code, Cls_Name) VALUES (11, 'TRADING'), (12, 'SERVICE')")});
    d.texts = {QStringLiteral("TRADING"), QStringLiteral("SERVICE"), QStringLiteral("RETAIL")};
    d.unique = {uniqueName("a class of the name", "Class_Mst", "Cls_Code", "Cls_Name", "TxtClass")};
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        Acc a;
        a.AcClassName = key.value(0).toString();
        return refusedUnless(a.SaveAccClass(Acc::Add), "Class name already exists");
    };
    return d;
}

// A branch of a bank, named by its IFS code. The display name is worked out
// at Save from the bank's code and the branch, so it is no shown column.
WalkDescription bankBranch()
{
    const QList<ShownColumn> shown{{QStringLiteral("TxtName"), QStringLiteral("Bb_Name")},
                                   {QStringLiteral("TxtBmCode"), QStringLiteral("(SELECT Bm_Name FROM Bank_Mst WHERE Bm_Code = Bb_BmCode)")},
                                   {QStringLiteral("TxtIFSC"), QStringLiteral("Bb_IFSC")},
                                   {QStringLiteral("TxtAddress"), QStringLiteral("Bb_Address")}};
    const QStringList rows{QStringLiteral("INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (1, 'CANARA BANK', 'CB'), "
                                          "(2, 'STATE BANK OF INDIA', 'SBI')"),
                           QStringLiteral("INSERT INTO Bank_Branch (Bb_Code, Bb_BmCode, Bb_Name, Bb_DispName, Bb_IFSC, "
                                          "Bb_Address) VALUES (1, 1, 'MYSORE', 'CB ( MYSORE BRANCH )', 'CNRB0000123', "
                                          "'SAYYAJI RAO ROAD'), (2, 1, 'MANDYA', 'CB ( MANDYA BRANCH )', 'CNRB0000456', "
                                          "'VV ROAD'), (3, 2, 'HASSAN', 'SBI ( HASSAN BRANCH )', 'SBIN0001234', 'BM ROAD'), "
                                          "(4, 2, 'TUMKUR', 'SBI ( TUMKUR BRANCH )', 'SBIN0004321', 'BH ROAD'), (5, 1, "
                                          "'UDUPI', 'CB ( UDUPI BRANCH )', 'CNRB0000789', 'CAR STREET')")};
    WalkDescription d = rowWindow("FrmBankBranch", "Bank_Branch", "TxtIFSC", "Bb_IFSC", "Bb_Code", shown, rows,
                                  {QStringLiteral("CANARA"), QStringLiteral("MANDYA"), QStringLiteral("SBIN0001234")});
    d.rules = {{QStringLiteral("the display name is the bank's short code and the branch"),
                QStringLiteral("SELECT Bb_Code, Bb_DispName FROM Bank_Branch WHERE Bb_DispName <> upper((SELECT "
                               "trim(Bm_UsCd) FROM Bank_Mst WHERE Bm_Code = Bb_BmCode) || ' ( ' || Bb_Name || ' Branch )')"),
                {QStringLiteral("Bank_Branch.Bb_DispName")}}};
    // A new branch as the clerk puts it in: its name, its bank from the
    // list, an IFS code of eleven letters and digits (Enter there builds the
    // display name), its address; or a stored one picked and its name, bank
    // or address changed.
    const QString ifsc = QStringLiteral("{CNRB|SBIN}0{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}"
                                        "{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}");
    const QString address = QStringLiteral("{MAIN ROAD|KR CIRCLE|MG ROAD|@text}");
    const QString saveIt = QStringLiteral("press CmdSave {click|alt|space}");
    // The walk's own new branch would type its drawn key as the code, never
    // of eleven letters: these tasks stand for the walk's own, a new branch
    // twice as often as a change or a deletion.
    const WalkDescription::Task added{
        QStringLiteral("answer {yes|no}; press CmdAdd {click|alt}; type TxtName @key; click TxtBmCode; key F1; pick {0|1}; "
                       "type TxtIFSC %1; key Enter; type TxtAddress %2; %3")
            .arg(ifsc, address, saveIt)};
    d.tasks = {added, added,
               {QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1|2|3}; {type TxtName @key|click TxtBmCode; "
                               "key F1; pick {0|1}|type TxtAddress %1}; %2")
                    .arg(address, saveIt)},
               {QStringLiteral("answer {yes|yes|no}; press CmdDelete {click|alt}; pick {0|1|2|3}")}};
    // Once, at the start: a stored branch opened and its IFS code typed
    // over with a new one, which the other tasks type on new branches alone.
    WalkDescription::Task recoded{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1|2|3}; type TxtIFSC %1; "
                                                 "key Enter; %2").arg(ifsc, saveIt)};
    recoded.once = true;
    d.tasks << recoded;
    // And the branch listed first given each bank in turn: one of the two
    // is another bank than its own (a bank picked over with itself changes
    // nothing the save writes).
    for (const char* bank : {"0", "1"}) {
        WalkDescription::Task rebanked{QStringLiteral("answer yes; press CmdModify {click|alt}; pick 0; click TxtBmCode; key F1; "
                                                      "pick %1; %2").arg(QLatin1String(bank), saveIt)};
        rebanked.once = true;
        d.tasks << rebanked;
    }
    d.ownTasks = false;
    // A branch of the IFS code the clerk entered, stored elsewhere.
    d.unique = {{QStringLiteral("a branch of the IFS code"),
                 QStringLiteral("INSERT INTO Bank_Branch (Bb_Code, Bb_BmCode, Bb_Name, Bb_DispName, Bb_IFSC, Bb_Address) VALUES "
                                "((SELECT COALESCE(MAX(Bb_Code), 0) + 1 FROM Bank_Branch), 1, 'KOLAR', 'CB ( KOLAR BRANCH )', {TxtIFSC}, "
                                "'MG ROAD')"),
                 QStringLiteral("SELECT Bb_Code FROM Bank_Branch WHERE UPPER(TRIM(Bb_IFSC)) = UPPER(CAST({TxtIFSC} AS VARCHAR(200)))"),
                 QStringLiteral("answer yes; press CmdAdd {click|alt}; type TxtName @key; click TxtBmCode; key F1; pick {0|1}; "
                                "type TxtIFSC {CNRB0999991|SBIN0999992}; key Enter; elsewhere take; type TxtAddress MAIN ROAD; "
                                "press CmdSave {click|alt}")}};
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        BankMst b;
        b.BbBmCode = 1;
        b.BbName = QStringLiteral("HEBBAL");
        b.BbDispName = BankMst::displayName(QStringLiteral("CB"), b.BbName);
        b.BbIFSC = key.value(0).toString();
        b.BbAddress = QStringLiteral("MG ROAD");
        bool addNew = true;
        return refusedUnless(b.SaveBank_Branch(addNew), "The IFS Code Already Exist");
    };
    return d;
}

// A value of the closing stock for a day.
WalkDescription closingStock()
{
    WalkDescription d = rowWindow("FrmClsStkAcc", "Cls_Stk", "MedDate", "Cl_Date", "",
                               {{QStringLiteral("MedDate"), QStringLiteral("Cl_Date"), Shown::Date},
                                {QStringLiteral("TxtTotAmt"), QStringLiteral("Cl_Stk"), Shown::Amount}},
                               {QStringLiteral("INSERT INTO Cls_Stk (Cl_Code, Cl_Name, Cl_Stk, Cl_Date) VALUES "
                                               "(0, 'CLOSING', 12500000, '2026-05-31')")});
    d.figures = {{QStringLiteral("Cls_Stk"), QStringLiteral("Cl_Stk"), AmountPlaces}};
    // Every value is of the one stock class the window keeps.
    d.defaulted = {{QStringLiteral("Cls_Stk"), {QStringLiteral("Cl_Code=4"), QStringLiteral("Cl_Name=Food")}}};
    d.weights.insert(QStringLiteral("TxtTotAmt"), 4);
    d.texts = {QStringLiteral("30062026"), QStringLiteral("31072026"), QStringLiteral("2500")};
    // 2,500.00 on 30/06/2026.
    d.seedSteps = QStringLiteral("type MedDate 30062026; type TxtTotAmt 2500; press CmdSave click");
    // A value for a day of the year that has none yet (each day takes one),
    // typed after Add as the clerk does, twice as often as a change or a
    // deletion. They stand for the walk's own tasks, whose new value would
    // take its drawn key for a date.
    const WalkDescription::Task added{
        QStringLiteral("answer {yes|no}; press CmdAdd {click|alt}; type MedDate {01|04|07|10|13|16|19|22|25|28}"
                       "{{04|05|06|07|08|09|10|11|12}2026|{01|02|03}2027}; type TxtTotAmt {2500|1250.50|98000|@any}; "
                       "press CmdSave {click|alt|space}")};
    // A stored day's value changed: picked from Modify's list, a new value
    // typed over it, Save.
    const WalkDescription::Task changed{
        QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1|2}; type TxtTotAmt {2500|1250.50|98000|@any}; "
                       "press CmdSave {click|alt|space}")};
    d.tasks = {added, added, changed, {QStringLiteral("answer {yes|yes|no}; press CmdDelete {click|alt}; pick {0|1|2}")}};
    d.ownTasks = false;
    // A value of the day the clerk entered, stored elsewhere.
    d.unique = {{QStringLiteral("a closing stock of the day"),
                 QStringLiteral("INSERT INTO Cls_Stk (Cl_Code, Cl_Name, Cl_Stk, Cl_Date) VALUES (4, 'Food', 1000000, {MedDate})"),
                 QStringLiteral("SELECT Cl_Date FROM Cls_Stk WHERE Cl_Date = {MedDate}"),
                 QStringLiteral("answer yes; press CmdAdd {click|alt}; type MedDate {25062026|26062026}; key Enter; elsewhere take; "
                                "type TxtTotAmt {2500|1250.50}; press CmdSave {click|alt}")}};
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        return refusedUnless(ClsStk::Add(key.value(0).toDate(), Decimal(100)), "Already Exists");
    };
    return d;
}

// Postings other windows made, each with its narration and its drawn
// number: a date, debit and credit ledgers, an amount in rupees, and the
// document it belongs to (its kind letter and code, and its number; 0: the
// posting is a document of its own).
struct SeedPosting {
    int refNo;
    QString date, debit, credit;
    int rupees;
    const char *letter, *kind;
    int trnNo;
};
QStringList postingsSql(const std::vector<SeedPosting>& postings)
{
    QStringList mst, sub, nos;
    for (const SeedPosting& p : postings) {
        mst << QStringLiteral("(%1, '%2', '%3', '%4', %5, '%6', 0, 'F', '1', 1, %7, '%8')")
                   .arg(p.refNo)
                   .arg(p.date, p.debit, p.credit)
                   .arg(qint64(p.rupees) * 10000)
                   .arg(QLatin1String(p.letter))
                   .arg(p.trnNo)
                   .arg(QLatin1String(p.kind));
        sub << QStringLiteral("(%1, 'SEEDED')").arg(p.refNo);
        nos << QStringLiteral("(%1, 'SEED')").arg(p.refNo);
    }
    return {QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_Type, Trn_User, "
                           "Trn_Fs, Trn_BrCd, Trn_Site, Trn_TrnNo, Trn_TrnType) VALUES ") + mst.join(QStringLiteral(", ")),
            QStringLiteral("INSERT INTO Trn_Sub (Trs_RefNo, Trs_Narr1) VALUES ") + sub.join(QStringLiteral(", ")),
            QStringLiteral("INSERT INTO Trn_Nos (Trn_RefNo, Trn_Host) VALUES ") + nos.join(QStringLiteral(", "))};
}

// The document a posting belongs to, "GLBL|3" (a voucher, journal, global
// or compound entry, deleted whole), or "P|17" for a posting that is a
// document of its own; over Trn_Mst.
const char* const kPostingDocument =
    "CASE WHEN trim(Trn_TrnType) IN ('RCPM', 'BRPM', 'JRNL', 'GLBL', 'CEBP') AND COALESCE(Trn_TrnNo, 0) <> 0 "
    "THEN trim(Trn_TrnType) || '|' || Trn_TrnNo ELSE 'P|' || Trn_RefNo END";
// The same for a posting's narration.
QString narrationDocument()
{
    return QStringLiteral("COALESCE((SELECT %1 FROM Trn_Mst WHERE Trn_RefNo = Trs_RefNo), 'P|' || Trs_RefNo)")
        .arg(QLatin1String(kPostingDocument));
}

// A pair of ledgers posted on every posting day from a start date (or on
// a count of them), the same amount a day or one amount spread over them.
// The company holds postings on five days from 10/06/2026; the seed steps
// save an entry of 1,000.00 spread over the days from 15/06/2026.
WalkDescription globalEntry()
{
    WalkDescription d;
    d.window = QStringLiteral("FrmGblAdd");
    d.limits = amountLimits(QStringLiteral("a global entry"), [](Connection& c, Decimal amount) {
        GblTrn g(c);
        g.GtAmt = amount;
        g.GtDate = QDate(2026, 6, 15);
        g.GtDCode = QString::fromLatin1(kWages);
        g.GtCCode = QStringLiteral("13700001");
        g.GtBranch = g.GtSite = 1;
        int available = 0;
        g.Post(true, false, QDate(2027, 3, 31), available);
    });
    d.table = QStringLiteral("Gbl_Trn");
    d.id = QStringLiteral("Gt_Refno");
    const auto ledger = [](const char* column) {
        return QStringLiteral("(SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = %1)").arg(QLatin1String(column));
    };
    // The number of days is worked out at Save (0: every day), and the site
    // is always the first: neither box shows a stored column.
    d.fields = {{QStringLiteral("MedDate"), QStringLiteral("Gt_Date"), Shown::Date},
                {QStringLiteral("TxtDCode"), ledger("Gt_Dcode")},
                {QStringLiteral("TxtCCode"), ledger("Gt_Ccode")},
                {QStringLiteral("TxtAmt"), QStringLiteral("Gt_Amt"), Shown::Amount},
                {QStringLiteral("TxtNarr1"), QStringLiteral("Gt_Narr1")},
                {QStringLiteral("OptPerYear"), QStringLiteral("CASE WHEN Gt_Option = 'Y' THEN 1 ELSE 0 END"), Shown::Whole}};
    const QString mine = QStringLiteral("CASE WHEN trim(Trn_TrnType) = 'GLBL' THEN Trn_TrnNo ELSE -1 END");
    d.writes = {{QStringLiteral("Gbl_Trn"), d.id},
                {QStringLiteral("Gbl_Sub"), QStringLiteral("Gs_Refno")},
                {QStringLiteral("Trn_Mst"), mine},
                {QStringLiteral("Trn_Sub"), QStringLiteral("COALESCE((SELECT %1 FROM Trn_Mst WHERE Trn_RefNo = Trs_RefNo), -1)").arg(mine)}};
    d.figures = {{QStringLiteral("Gbl_Trn"), QStringLiteral("Gt_Amt"), AmountPlaces},
                 {QStringLiteral("Trn_Mst"), QStringLiteral("Trn_Amt"), AmountPlaces}};
    // Another workstation's save of an entry writes its narration on its
    // postings too.
    d.together = {{QStringLiteral("Gbl_Trn.Gt_Narr1"), {QStringLiteral("Trn_Sub.Trs_Narr1")}}};
    const QString postings = QStringLiteral("FROM Trn_Mst WHERE trim(Trn_TrnType) = 'GLBL' AND Trn_TrnNo = Gt_Refno");
    // A day whose amount is 0 posts nothing: an amount spread over more
    // days than it has rupees posts once, its whole on the first day.
    d.rules = {{QStringLiteral("an entry posts once on each of its days: as many postings as its count"),
                QStringLiteral("SELECT Gt_Refno, Gt_Nos FROM Gbl_Trn WHERE CASE WHEN Gt_Amt = 0 THEN 0 WHEN Gt_Option = 'Y' AND "
                               "Gt_Amt > 0 AND Gt_Amt < Gt_Nos * 10000 THEN 1 ELSE Gt_Nos END <> (SELECT COUNT(*) %1)").arg(postings),
                {QStringLiteral("Gbl_Trn.Gt_Nos")}},
               {QStringLiteral("its days are posting days from its start, one posting a day, between its own ledgers"),
                QStringLiteral("SELECT Gt_Refno, Trn_RefNo, Trn_Date FROM Gbl_Trn JOIN Trn_Mst ON trim(Trn_TrnType) = 'GLBL' "
                               "AND Trn_TrnNo = Gt_Refno WHERE Trn_Date < Gt_Date OR Trn_DCode <> Gt_Dcode OR "
                               "Trn_CCode <> Gt_Ccode OR NOT EXISTS (SELECT 1 FROM Trn_Mst o WHERE o.Trn_Date = "
                               "Trn_Mst.Trn_Date AND trim(o.Trn_TrnType) <> 'GLBL') OR EXISTS (SELECT 1 FROM Trn_Mst o "
                               "WHERE o.Trn_Date = Trn_Mst.Trn_Date AND trim(o.Trn_TrnType) = 'GLBL' AND "
                               "o.Trn_TrnNo = Gt_Refno AND o.Trn_RefNo <> Trn_Mst.Trn_RefNo)"),
                {QStringLiteral("Trn_Mst.Trn_Date"), QStringLiteral("Trn_Mst.Trn_DCode"), QStringLiteral("Trn_Mst.Trn_CCode")}},
               {QStringLiteral("spread over the year, whole rupees a day and the rest on the first; else the amount each day"),
                QStringLiteral("SELECT Gt_Refno, Gt_Option, Gt_Amt, Trn_Date, Trn_Amt FROM Gbl_Trn JOIN Trn_Mst ON "
                               "trim(Trn_TrnType) = 'GLBL' AND Trn_TrnNo = Gt_Refno WHERE CASE WHEN Gt_Option = 'Y' "
                               "THEN Trn_Amt % 10000 <> 0 AND Trn_Date > (SELECT MIN(f.Trn_Date) %1 AND f.Trn_TrnNo = "
                               "Gt_Refno) ELSE Trn_Amt <> Gt_Amt END").arg(QStringLiteral("FROM Trn_Mst f WHERE "
                                                                                           "trim(f.Trn_TrnType) = 'GLBL'")),
                {QStringLiteral("Trn_Mst.Trn_Amt")}},
               {QStringLiteral("each posting carries the entry's narration"),
                QStringLiteral("SELECT Gt_Refno, Trn_RefNo FROM Gbl_Trn JOIN Trn_Mst ON trim(Trn_TrnType) = 'GLBL' AND "
                               "Trn_TrnNo = Gt_Refno LEFT JOIN Trn_Sub ON Trs_RefNo = Trn_RefNo WHERE Trs_RefNo IS NULL OR "
                               "COALESCE(Trs_Narr1, '') <> COALESCE(trim(Gt_Narr1), '')"),
                {QStringLiteral("Trn_Sub.Trs_Narr1")}}};
    // The entry and its postings stand at the one site and the
    // workstation's branch (1 both), whatever site the box shows; a
    // posting carries the entries' letter, no user, the book flag, and no
    // bill, voucher or cheque number, quantity or other narration line. Its
    // number is drawn (Trn_Nos).
    d.defaulted = {{QStringLiteral("Gbl_Trn"), {QStringLiteral("Gt_Site=1"), QStringLiteral("Gt_Branch=1")}},
                   {QStringLiteral("Trn_Mst"), {QStringLiteral("Trn_RefNo"), QStringLiteral("Trn_BillNo="), QStringLiteral("Trn_VchNo="),
                                                QStringLiteral("Trn_Type=G"), QStringLiteral("Trn_User=0"), QStringLiteral("Trn_Fs=F"),
                                                QStringLiteral("Trn_BrCd=1"), QStringLiteral("Trn_Site=1"), QStringLiteral("Trn_ChqNo="),
                                                QStringLiteral("Trn_Qty=")}},
                   {QStringLiteral("Trn_Sub"), {QStringLiteral("Trs_Narr2="), QStringLiteral("Trs_Narr3="), QStringLiteral("Trs_Narr4="),
                                                QStringLiteral("Trs_ChqNo=")}}};
    const auto on = [](int m, int day) { return QDate(2026, m, day).toString(Qt::ISODate); };
    const QString ravi = QStringLiteral("13200001"), cash = QStringLiteral("13700001"), sales = QStringLiteral("31100001");
    d.seedSql = postingsSql({{1, on(6, 10), cash, sales, 500, "J", "JRNL", 0},
                             {2, on(6, 15), ravi, sales, 1200, "J", "JRNL", 0},
                             {3, on(6, 20), cash, ravi, 300, "J", "JRNL", 0},
                             {4, on(7, 1), QStringLiteral("13800001"), cash, 1500, "N", "CNT", 0},
                             {5, on(8, 15), cash, sales, 800, "J", "JRNL", 0}});
    // RAVI TRADERS to SALES A/C, 1,000.00 over the year from 15/06/2026, narration RENT.
    d.seedSteps = QStringLiteral("type MedDate 15062026; key Enter; key Enter; rush RAV; key Enter; rush SAL; rush 1000; "
                                 "rush RENT; press OptPerYear click; press CmdSave click");
    d.texts = {QStringLiteral("RAV"), QStringLiteral("SAL"), QStringLiteral("CAS"), QStringLiteral("1000"),
               QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("15062026"), QStringLiteral("10062026"),
               QStringLiteral("RENT")};
    // The clerk opens entries with Modify and saves them, retypes the date,
    // amount and count, and Enters through the boxes; the heads are picked
    // from their lists. View and Print do nothing.
    // In the last steps: one opened, changed on another workstation, its
    // amount typed or none, and saved.
    // Then a new one, so that another is left to open.
    const QString another = QStringLiteral("press CmdAdd {click|alt}; ") + d.seedSteps;
    const WalkDescription::Task elsewhere{QStringLiteral("answer yes; press CmdModify {click|alt}; pick {0|1|2}; elsewhere change @n; "
                                                         "{type TxtAmt {1500|2000}; |}press CmdSave {click|alt}; %1").arg(another),
                                          {}, true};
    d.tasks << elsewhere << elsewhere;
    // First in the last steps, once: the entry listed first opened, changed
    // on another workstation, its amount typed and saved.
    WalkDescription::Task overChange{QStringLiteral("answer yes; press CmdModify {click|alt}; pick 0; elsewhere change @n; "
                                                    "type TxtAmt {1500|2000}; press CmdSave {click|alt}; %1").arg(another),
                                     {}, true};
    overChange.once = true;
    d.tasks << overChange;
    // Once, at the start: the entry listed first opened, its date moved a
    // day or so before the first posting day (so it keeps its days), its
    // heads picked anew from their lists (F1: Enter on a head moves on),
    // each another than the seed steps' RAVI TRADERS and SALES A/C (a head
    // picked over itself stores nothing new: at 920001 the credit head was
    // never saved on a change), its amount and narration typed, and saved.
    // The random steps seldom reach a save of an opened entry with these
    // boxes typed.
    WalkDescription::Task retyped{QStringLiteral("answer yes; press CmdModify {click|alt}; pick 0; type MedDate {09062026|10062026}; "
                                                 "click TxtDCode; key F1; rush {WAG|PUR}; click TxtCCode; key F1; rush {CAS|CAS}; "
                                                 "type TxtAmt {1500|2000}; type TxtNarr1 {PAID|RENT}; press CmdSave {click|alt}")};
    retyped.once = true;
    d.tasks << retyped;
    // A head picked into a new entry (one without postings of its own:
    // wages, purchases or a party) deleted, or moved to another group, on
    // another workstation before Save: refused, nothing stored on the code
    // no ledger has. Once each, in the last steps.
    const QStringList holders{QStringLiteral("Gbl_Trn.Gt_Dcode"), QStringLiteral("Gbl_Trn.Gt_Ccode"), QStringLiteral("Trn_Mst.Trn_DCode"),
                              QStringLiteral("Trn_Mst.Trn_CCode")};
    d.picked = {pickedLedger(QStringLiteral("TxtDCode"), -1, QStringLiteral("-"), holders),
                pickedLedger(QStringLiteral("TxtCCode"), -1, QStringLiteral("-"), holders)};
    for (const char* how : {"drop", "move"}) {
        WalkDescription::Task gone{QStringLiteral("answer yes; press CmdAdd {click|alt}; type MedDate 15062026; key Enter; key Enter; "
                                                  "rush {WAG|PUR|ARU}; key Enter; rush SAL; rush 1000; rush RENT; elsewhere %1 0; "
                                                  "press CmdSave {click|alt}; %2")
                                       .arg(QLatin1String(how), another),
                                   {}, true};
        gone.once = true;
        d.tasks << gone;
    }
    d.weights = {{QStringLiteral("CmdSave"), 3}, {QStringLiteral("pick"), 3}, {QStringLiteral("CmdModify"), 3},
                 {QStringLiteral("key"), 2},     {QStringLiteral("TxtAmt"), 3}, {QStringLiteral("MedDate"), 2},
                 {QStringLiteral("TxtNos"), 2},  {QStringLiteral("CmdView"), 0}, {QStringLiteral("CmdPrint"), 0}};
    return d;
}

// Three dozen parties listed before every other ledger, each with an
// opening balance on its side and two quick journals a month, one in each
// half, against cash or sales, on days of its own: a merge or a deletion
// each uses up some.
constexpr int kParties = 36;
QStringList partiesSql()
{
    const char* const names[kParties] = {"AADHYA", "ABHAY", "ABHI",   "ACHAL",  "ADARSH", "ADITI", "ADITYA", "AGNI",  "AJAY",
                                         "AKASH",  "AKHIL", "AKSHAY", "ALOK",   "AMAR",   "AMIT",  "AMRUT",  "ANAND", "ANIL",
                                         "ANITA",  "ANJALI", "ANKIT", "ANUP",   "APARNA", "APPU",  "ABDUL",  "ACHYUT", "ADIL",
                                         "AFZAL",  "AHMED", "AJIT",   "AKBAR",  "ALKA",   "AMBIKA", "AMRITA", "ANEESH", "ANUJ"};
    QStringList ledgers, openings;
    std::vector<SeedPosting> postings;
    const QString cash = QStringLiteral("13700001"), sales = QStringLiteral("31100001");
    for (int i = 0; i < kParties; ++i) {
        const QString code = QStringLiteral("132%1").arg(10 + i, 5, 10, QLatin1Char('0'));
        const bool debit = i % 2 == 0;
        const QString side = debit ? QStringLiteral("D") : QStringLiteral("C");
        ledgers << QStringLiteral("('%1', '%2 TRADERS', '%2 TRADERS', 0, '%3', 'F')").arg(code, QLatin1String(names[i]), side);
        const qint64 opening = qint64(1000 * (i + 1)) * 10000;
        openings << QStringLiteral("('%1', %2, %3, '%4', 1)").arg(code).arg(debit ? opening : 0).arg(debit ? 0 : opening).arg(side);
        for (int m = 0; m < 12; ++m)
            for (int half = 0; half < 2; ++half) {
                const QString day = QDate(2026, 4, 2 + 13 * half + (i + 3 * m) % 12).addMonths(m).toString(Qt::ISODate);
                const bool sale = (i + m + half) % 2 == 0;
                postings.push_back({101 + 24 * i + 2 * m + half, day, sale ? code : cash, sale ? sales : code,
                                    50 * (i + 1) + 10 * m + half, "J", "JRNL", 0});
            }
    }
    return QStringList{QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) VALUES ") +
                           ledgers.join(QStringLiteral(", ")),
                       QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, AS_CrDr, As_Branch) VALUES ") +
                           openings.join(QStringLiteral(", "))} +
           postingsSql(postings);
}

// The postings of a ledger on some days, on one side or both, within
// amount bounds, deleted with the documents they came from. The company
// holds postings of RAVI TRADERS of each kind and a few of other ledgers.
WalkDescription transactionDeletion()
{
    WalkDescription d;
    d.window = QStringLiteral("FrmDeleteTran");
    d.fields = {{QStringLiteral("TxtLdgrName"), QString()},
                {QStringLiteral("MedSrhFrom"), QString(), Shown::Date},
                {QStringLiteral("MedSrhDate"), QString(), Shown::Date},
                {QStringLiteral("OptDebit"), QString(), Shown::Whole},
                {QStringLiteral("OptCredit"), QString(), Shown::Whole},
                {QStringLiteral("TxtAmtFrom"), QString(), Shown::Amount},
                {QStringLiteral("TxtAmtTo"), QString(), Shown::Amount}};
    const QString posting = QLatin1String(kPostingDocument);
    d.writes = {{QStringLiteral("Trn_Mst"), posting},
                {QStringLiteral("Trn_Sub"), narrationDocument()},
                {QStringLiteral("RecPay_Trn"), QStringLiteral("'RCPM|' || Rp_RefNo")},
                {QStringLiteral("BankRecPay_Trn"), QStringLiteral("'BRPM|' || Bp_RefNo")},
                {QStringLiteral("Jrnl_Trn"), QStringLiteral("'JRNL|' || Jt_Refno")},
                {QStringLiteral("Jrnl_Sub"), QStringLiteral("'JRNL|' || Js_Refno")},
                {QStringLiteral("Gbl_Trn"), QStringLiteral("'GLBL|' || Gt_Refno")},
                {QStringLiteral("Gbl_Sub"), QStringLiteral("'GLBL|' || Gs_Refno")},
                {QStringLiteral("CeBp_Trn"), QStringLiteral("'CEBP|' || Cp_TrnRefNo")}};
    // The ledger's postings on the days, on the side and within the bounds
    // shown (0: no bound); a bill's or pay-slip run's stay with it.
    d.chooses = QStringLiteral(
        "SELECT DISTINCT %1 FROM Trn_Mst, (SELECT Ac_Code AS code FROM Ac_Mst WHERE Ac_Name = {TxtLdgrName}) l "
        "WHERE Trn_Date >= {MedSrhFrom} AND Trn_Date <= {MedSrhDate} "
        "AND ((Trn_DCode = l.code AND {OptCredit} = 0) OR (Trn_CCode = l.code AND {OptDebit} = 0)) "
        "AND ({TxtAmtFrom} = 0 OR Trn_Amt >= {TxtAmtFrom}) AND ({TxtAmtTo} = 0 OR Trn_Amt <= {TxtAmtTo}) "
        "AND trim(Trn_TrnType) NOT IN ('SLS', 'PRH', 'SLPB', 'QTPB')").arg(posting);
    // Quick-posted journals, a journal of two lines, a cash voucher, a
    // global entry on two days and a contra, RAVI TRADERS in most; then a
    // journal every five days from 01/06/2026 of each party, the bank and
    // the salesman in turn, on either side against cash.
    const auto on = [](int m, int day) { return QDate(2026, m, day).toString(Qt::ISODate); };
    const QString ravi = QStringLiteral("13200001"), meena = QStringLiteral("26300001"), cash = QStringLiteral("13700001"),
                  sales = QStringLiteral("31100001"), bank = QStringLiteral("13800001"), arun = QStringLiteral("47100001");
    std::vector<SeedPosting> postings{{1, on(6, 10), ravi, sales, 500, "J", "JRNL", 0},
                                      {2, on(6, 15), ravi, sales, 1200, "J", "JRNL", 0},
                                      {3, on(7, 1), cash, ravi, 800, "J", "JRNL", 0},
                                      {4, on(6, 12), ravi, sales, 600, "J", "JRNL", 1},
                                      {5, on(6, 12), meena, sales, 400, "J", "JRNL", 1},
                                      {6, on(6, 18), cash, ravi, 250, "C", "RCPM", 1},
                                      {7, on(6, 10), ravi, sales, 100, "G", "GLBL", 1},
                                      {8, on(6, 15), ravi, sales, 100, "G", "GLBL", 1},
                                      {9, on(6, 14), bank, cash, 1500, "N", "CNT", 0},
                                      {10, on(6, 20), meena, sales, 700, "J", "JRNL", 0}};
    const QString turn[] = {ravi, meena, bank, arun};
    for (int i = 0; i < 24; ++i) {
        const QString& ledger = turn[i % 4];
        const QString day = QDate(2026, 6, 1).addDays(5 * i).toString(Qt::ISODate);
        postings.push_back({11 + i, day, i % 3 ? ledger : cash, i % 3 ? cash : ledger, 100 * (i + 1), "J", "JRNL", 0});
    }
    d.seedSql = postingsSql(postings);
    d.seedSql << QStringLiteral("INSERT INTO Jrnl_Trn (Jt_Refno, Jt_Amt, Jt_Ccode, Jt_Date, Jt_Site, Jt_Branch, Jt_Dcode, "
                                "Jt_Narr1) VALUES (1, 10000000, '31100001', '2026-06-12', 1, 1, '', 'TWO PARTIES')")
              << QStringLiteral("INSERT INTO Jrnl_Sub (Js_Refno, Js_SlNo, Js_Amt, Js_CCode, Js_Date, Js_Site, Js_Branch, "
                                "Js_DCode) VALUES (1, 1, 6000000, '', '2026-06-12', 1, 1, '13200001'), "
                                "(1, 2, 4000000, '', '2026-06-12', 1, 1, '26300001')")
              << QStringLiteral("INSERT INTO RecPay_Trn (Rp_RefNo, Rp_Amt, Rp_CCode, Rp_Date, Rp_Site, Rp_Branch, Rp_DCode, "
                                "Rp_Narr1) VALUES (1, 2500000, '13200001', '2026-06-18', 1, 1, '13700001', 'PAID IN')")
              << QStringLiteral("INSERT INTO Gbl_Trn (Gt_Refno, Gt_Amt, Gt_Ccode, Gt_Date, Gt_Site, Gt_Branch, Gt_Dcode, "
                                "Gt_Narr1, Gt_Nos, Gt_Option) VALUES (1, 1000000, '31100001', '2026-06-10', 1, 1, "
                                "'13200001', 'RENT', 2, 'E')");
    // Its clerk types days, good and a few bad, the two parties' names and
    // a few bounds: the walk's own texts would leave the days bad throughout.
    d.texts = {QStringLiteral("RAV"),      QStringLiteral("MEE"),      QStringLiteral("01062026"), QStringLiteral("10062026"),
               QStringLiteral("15062026"), QStringLiteral("30062026"), QStringLiteral("31082026"), QStringLiteral("31032027"),
               QStringLiteral("01062026"), QStringLiteral("31082026"), QStringLiteral("31022026"), QStringLiteral("01011980"),
               QStringLiteral("500"),      QStringLiteral("12.345")};
    d.seedSql << partiesSql();
    // The clerk picks a party and deletes its postings of a month or of
    // half of one, on both sides or one: each party holds a posting in
    // each half of a month, so a deletion mostly finds one.
    QStringList rows, days;
    for (int row = 0; row < kParties; ++row)
        rows << QString::number(row);
    for (int m = 0; m < 12; ++m) {
        const QDate month = QDate(2026, 4, 1).addMonths(m);
        const auto day = [&](int n) { return month.addDays(n - 1).toString(QStringLiteral("ddMMyyyy")); };
        days << QStringLiteral("type MedSrhFrom %1; type MedSrhDate %2").arg(day(1), day(month.daysInMonth()))
             << QStringLiteral("type MedSrhFrom %1; type MedSrhDate %2").arg(day(1), day(14))
             << QStringLiteral("type MedSrhFrom %1; type MedSrhDate %2").arg(day(15), day(month.daysInMonth()));
    }
    d.tasks = {{QStringLiteral("answer yes; press CmdDelete {click|alt}; pick {%1}; {%2}; {press OptAll click|press OptAll "
                               "click|press OptAll click|press OptDebit click|press OptCredit click}; press CmdConfirm "
                               "{click|alt}")
                    .arg(rows.join(u'|'), days.join(u'|'))}};
    // The walk's own task, the seed steps again, finds nothing left to delete.
    d.ownTasks = false;
    // RAVI TRADERS's postings from 01/06/2026 to 12/06/2026: a quick journal,
    // the journal of two lines and the global entry go whole.
    d.seedSteps = QStringLiteral("answer yes; press CmdDelete click; rush RAV; type MedSrhFrom 01062026; "
                                 "type MedSrhDate 12062026; press CmdConfirm click");
    // The clerk picks a ledger, types the days more often than the usual
    // mix, and confirms; F1 opens nothing here.
    d.textsOneIn = 1;
    d.weights = {{QStringLiteral("CmdDelete"), 1},  {QStringLiteral("CmdConfirm"), 4}, {QStringLiteral("pick"), 6},
                 {QStringLiteral("type"), 3},       {QStringLiteral("MedSrhFrom"), 5}, {QStringLiteral("MedSrhDate"), 5},
                 {QStringLiteral("TxtAmtFrom"), 0}, {QStringLiteral("TxtAmtTo"), 0},   {QStringLiteral("answer"), 2},
                 {QStringLiteral("F1"), 0}};
    return d;
}

// One ledger merged into another: every row that names the one merged
// (its postings, the documents and their lines, an employee's or a
// quotation's ledger) names the other after, and its openings move with it
// when the box is ticked. The company holds the transaction deletion's
// documents and its three dozen parties, each with an opening balance and
// postings, so most merges move something.
WalkDescription ledgerMerge()
{
    WalkDescription d = writes("FrmAccHeadMerging", {});
    // A merge moves every row of the ledger merged, in whatever document it
    // stands: each table is the one document it changes.
    for (const char* t : {"Ac_Mst", "Ac_Sub", "Client_Mst", "Trn_Mst", "Trn_Sub", "RecPay_Trn", "BankRecPay_Trn", "Jrnl_Trn",
                          "Jrnl_Sub", "Gbl_Trn", "Gbl_Sub", "CeBp_Trn", "Bank_Rec"})
        d.writes.insert(QString::fromLatin1(t), kWholeTable);
    // The ledger kept gets a row of balances when it had none, at the
    // branch of the row merged (the walk's, 1), with no current balance; its
    // openings and side follow rules.
    d.defaulted[QStringLiteral("Ac_Sub")] = {QStringLiteral("As_Branch=1"), QStringLiteral("As_CurBal=")};
    for (int month = 1; month <= 12; ++month)
        d.defaulted[QStringLiteral("Ac_Sub")] << QStringLiteral("As_%1=0").arg(month);
    // The columns that name a ledger.
    const std::pair<const char*, const char*> codes[] = {
        {"Trn_Mst", "Trn_DCode"},  {"Trn_Mst", "Trn_CCode"},  {"RecPay_Trn", "Rp_DCode"}, {"RecPay_Trn", "Rp_CCode"},
        {"BankRecPay_Trn", "Bp_DCode"}, {"BankRecPay_Trn", "Bp_CCode"}, {"Jrnl_Trn", "Jt_Dcode"}, {"Jrnl_Trn", "Jt_Ccode"},
        {"Jrnl_Sub", "Js_DCode"}, {"Jrnl_Sub", "Js_CCode"}, {"Gbl_Trn", "Gt_Dcode"},   {"Gbl_Trn", "Gt_Ccode"},
        {"Gbl_Sub", "Gs_DCode"},  {"Gbl_Sub", "Gs_CCode"},  {"CeBp_Trn", "Cp_DCode"},  {"CeBp_Trn", "Cp_CCode"},
        {"Emp_Mst", "Emp_AccCode"}, {"Qtn_Trn", "Qt_AccCode"}};
    QStringList named, stray, columns;
    const QString source = QStringLiteral("(SELECT Ac_Code FROM Ac_Mst WHERE Ac_Name = {TxtSource})");
    for (const auto& [table, column] : codes) {
        named << QStringLiteral("SELECT '%1.%2' FROM %1 WHERE %2 IN %3").arg(QLatin1String(table), QLatin1String(column), source);
        stray << QStringLiteral("SELECT '%1', %2 FROM %1 WHERE COALESCE(%2, '') <> '' AND %2 NOT IN (SELECT Ac_Code FROM "
                                "Ac_Mst)").arg(QLatin1String(table), QLatin1String(column));
        columns << QStringLiteral("%1.%2").arg(QLatin1String(table), QLatin1String(column));
    }
    // After a merge said done, no row names the ledger merged, and it keeps
    // no opening when the openings went with it.
    d.fields = {{QStringLiteral("TxtSource"), QString()}, {QStringLiteral("ChkOpbal"), QString(), Shown::Whole}};
    d.chooses = named.join(QStringLiteral(" UNION ALL ")) +
                QStringLiteral(" UNION ALL SELECT 'Ac_Sub.As_OpBal' FROM Ac_Sub WHERE As_Code IN %1 AND {ChkOpbal} = 1 AND "
                               "(As_OpBalDr <> 0 OR As_OpBalCr <> 0)").arg(source);
    // And every row names ledgers of the chart.
    stray << QStringLiteral("SELECT 'Ac_Sub', As_Code FROM Ac_Sub WHERE As_Code NOT IN (SELECT Ac_Code FROM Ac_Mst)");
    columns << QStringLiteral("Ac_Sub.As_Code");
    d.rules = {{QStringLiteral("every ledger a row names stands in the chart"), stray.join(QStringLiteral(" UNION ALL ")), columns},
               // The openings merged are the sum of the two ledgers' sides:
               // the company's openings add up on each side as they did
               // before any merge, and a row of openings stands on its
               // ledger's side.
               {QStringLiteral("the openings add up on each side as before the merges"),
                QStringLiteral("SELECT Wo_Dr, Wo_Cr FROM Walk_Openings WHERE Wo_Dr <> (SELECT COALESCE(SUM(As_OpBalDr), 0) FROM "
                               "Ac_Sub) OR Wo_Cr <> (SELECT COALESCE(SUM(As_OpBalCr), 0) FROM Ac_Sub)"),
                {QStringLiteral("Ac_Sub.As_OpBalDr"), QStringLiteral("Ac_Sub.As_OpBalCr")}},
               {QStringLiteral("a row of openings made by a merge stands on its ledger's side"),
                QStringLiteral("SELECT As_Code, AS_CrDr, ac_crdr FROM Ac_Sub JOIN Ac_Mst ON Ac_Code = As_Code WHERE "
                               "COALESCE(AS_CrDr, '') <> COALESCE(ac_crdr, '')"),
                {QStringLiteral("Ac_Sub.AS_CrDr")}}};

    // The deletion's documents and the parties, and the openings' sums on
    // each side before any merge.
    d.seedSql = transactionDeletion().seedSql;
    d.seedSql << QStringLiteral("CREATE TABLE IF NOT EXISTS Walk_Openings (Wo_Dr BIGINT, Wo_Cr BIGINT)")
              << QStringLiteral("DELETE FROM Walk_Openings")
              << QStringLiteral("INSERT INTO Walk_Openings SELECT COALESCE(SUM(As_OpBalDr), 0), COALESCE(SUM(As_OpBalCr), 0) FROM Ac_Sub");
    // The clerk picks the ledger to merge and the one to keep from the
    // list, now and then unticks the openings, and submits.
    QStringList rows;
    for (int row = 0; row < kParties + 2; ++row)
        rows << QString::number(row);
    d.tasks = {{QStringLiteral("answer yes; click TxtSource; key F1; pick {%1}; click TxtDestination; key F1; pick {%1}; "
                               "{|||press ChkOpbal click; }press Cmdsave {click|space}")
                    .arg(rows.join(u'|'))}};
    return d;
}

// A journal of lines, posted as it is saved: its rows and postings belong
// to its number.
WalkDescription journal(const char* window, QString seedSteps)
{
    WalkDescription d = writes(window, {});
    // Journals no grid takes: debits and credits that differ, a cell that
    // holds no amount, a line of nothing, each handed to the journal's save.
    const auto saveJournal = [](Connection& c, const char* debit, const char* credit) {
        JournalLines lines;
        lines[1] = {QStringLiteral("WAGES AND COOLIE  A/C"), QString::fromLatin1(debit), QString(), QString::fromLatin1(kWages)};
        lines[2] = {QStringLiteral("CASH A/C"), QString(), QString::fromLatin1(credit), QStringLiteral("13700001")};
        SaveJournalEntry(c, {QDate(2026, 6, 15), {1, QString::fromLatin1(kWages), CellAmount(lines[1].debit), true}, lines, {}, true}, 0);
        return QString();
    };
    struct Refused {
        const char *what, *debit, *credit;
    };
    for (const Refused r : {Refused{"a journal of debit 50 against credit 49", "50", "49"},
                            Refused{"a journal whose credit cell holds 1e15", "1", "1e15"},
                            Refused{"a journal of -5 against -5", "-5", "-5"}, Refused{"a journal of 0.005", "0.005", "0.005"}})
        d.limits << WalkDescription::EngineLimit{QString::fromLatin1(r.what), [=](Connection& c) { return saveJournal(c, r.debit, r.credit); }};
    // The journal shown: the one of its date (row 1's) whose lines the
    // grid shows, so that another workstation has one to change.
    d.table = QStringLiteral("Jrnl_Trn");
    d.id = QStringLiteral("Jt_Refno");
    d.fields = {{QStringLiteral("MsfJrnl"), QStringLiteral("Jt_Date"), Shown::Date, 0}};
    const QString mine = QStringLiteral("CASE WHEN trim(Trn_TrnType) = 'JRNL' THEN Trn_TrnNo ELSE -1 END");
    d.writes = {{QStringLiteral("Jrnl_Trn"), QStringLiteral("Jt_Refno")},
                {QStringLiteral("Jrnl_Sub"), QStringLiteral("Js_Refno")},
                {QStringLiteral("Trn_Mst"), mine},
                {QStringLiteral("Trn_Sub"), QStringLiteral("COALESCE((SELECT %1 FROM Trn_Mst WHERE Trn_RefNo = Trs_RefNo), -1)").arg(mine)}};
    // Its lines, a grid row a line that names a ledger, in their serial's
    // order: the lone ledger's own line (the row its journal names) shows the
    // total on the lone ledger's side, every other line its own ledger and
    // amount on the other side.
    d.grid = QStringLiteral("MsfJrnl");
    d.editor = QStringLiteral("MedFlex");
    d.lineTable = QStringLiteral("Jrnl_Sub");
    d.lineKeySql = QStringLiteral("Js_Refno");
    d.lineOrder = QStringLiteral("Js_SlNo");
    d.lineNeeds = {0};
    const QString loneDebited = QStringLiteral("(SELECT COALESCE(Jt_Dcode, '') FROM Jrnl_Trn WHERE Jt_Refno = Js_Refno) <> ''");
    // The lone ledger's own line is the row the journal names (the older
    // journal names none: row 1); a line of the lone ledger against itself
    // has its two codes alike too.
    const QString own = QStringLiteral("(Js_SlNo = (SELECT CASE WHEN trim(COALESCE(Jt_Narr2, '')) IN ('1', '2', '3', '4', '5', '6', "
                                       "'7', '8', '9') THEN CAST(trim(Jt_Narr2) AS INTEGER) ELSE 1 END FROM Jrnl_Trn WHERE "
                                       "Jt_Refno = Js_Refno))");
    const QString debited = QStringLiteral("((%2 AND %1) OR (NOT %2 AND NOT %1))").arg(loneDebited, own);
    d.lineFields = {{d.grid, QStringLiteral("(SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = CASE WHEN %2 THEN Js_DCode "
                                            "WHEN %1 THEN Js_CCode ELSE Js_DCode END)").arg(loneDebited, own), Shown::Text, 1},
                    {d.grid, QStringLiteral("CASE WHEN %1 THEN Js_Amt ELSE 0 END").arg(debited), Shown::Amount, 2},
                    {d.grid, QStringLiteral("CASE WHEN %1 THEN 0 ELSE Js_Amt END").arg(debited), Shown::Amount, 3}};
    // The journal's date shows in row 1 alone.
    d.lineFields << ShownColumn{d.grid, QStringLiteral("CASE WHEN Js_SlNo = 1 THEN (SELECT Jt_Date FROM Jrnl_Trn WHERE "
                                                       "Jt_Refno = Js_Refno) END"), Shown::Date, 0};
    // What the journal's postings carry besides their ledgers and amount,
    // each box against the least and the greatest of its postings' values,
    // so that one posting unlike the others is a breach too.
    const QString postings = QStringLiteral("FROM Trn_Mst WHERE trim(Trn_TrnType) = 'JRNL' AND Trn_TrnNo = Js_Refno");
    const std::pair<const char*, const char*> carriedOnPostings[] = {
        {"TxtBillno", "Trn_BillNo"}, {"TxtVchno", "Trn_VchNo"}, {"TxtChqNo", "Trn_ChqNo"}, {"TxtQty", "Trn_Qty"},
        {"TxtNar1", "Trs_Narr1"},    {"TxtNar2", "Trs_Narr2"},  {"TxtNar3", "Trs_Narr3"},  {"TxtNar4", "Trs_Narr4"},
        {"TxtChqNo", "Trs_ChqNo"}};
    for (const auto& [box, column] : carriedOnPostings) {
        const QString c = QLatin1String(column);
        const QString from = c.startsWith(QLatin1String("Trs_"))
                                 ? QStringLiteral("FROM Trn_Sub WHERE Trs_RefNo IN (SELECT Trn_RefNo %1)").arg(postings)
                                 : postings;
        for (const char* end : {"MIN", "MAX"})
            d.lineFields << ShownColumn{QLatin1String(box), QStringLiteral("(SELECT %1(%2) %3)").arg(QLatin1String(end), c, from),
                                        c == u"Trn_Qty" ? Shown::Quantity : Shown::Text};
    }
    const bool sided = d.window == u"FrmJournalNew";
    // The journal (FrmJournalNew) keeps its narration on its header and
    // lines too, and the row of its lone ledger; the older one neither.
    if (sided)
        d.lineFields << ShownColumn{QStringLiteral("TxtNar1"), QStringLiteral("Js_Narr1")}
                     << ShownColumn{QStringLiteral("TxtNar2"), QStringLiteral("Js_Narr2")};
    const QString lone = QStringLiteral("COALESCE(NULLIF(trim(COALESCE(Jt_Dcode, '')), ''), trim(Jt_Ccode))");
    const QString ownOfHeader = QString(own).replace(QLatin1String("Jt_Refno = Js_Refno"), QLatin1String("j.Jt_Refno = Js_Refno"))
                                    .replace(QLatin1String("FROM Jrnl_Trn WHERE"), QLatin1String("FROM Jrnl_Trn j WHERE"));
    d.rules = {
        {QStringLiteral("the lone ledger stands on one side, its own line against itself with the total"),
         QStringLiteral("SELECT Jt_Refno FROM Jrnl_Trn WHERE (COALESCE(trim(Jt_Dcode), '') = '') = (COALESCE(trim(Jt_Ccode), '') = '') "
                        "OR NOT EXISTS (SELECT 1 FROM Jrnl_Sub WHERE Js_Refno = Jt_Refno AND %1 AND trim(Js_DCode) = %2 AND "
                        "trim(Js_CCode) = %2 AND Js_Amt = Jt_Amt)").arg(ownOfHeader, lone),
         sided ? QStringList{QStringLiteral("Jrnl_Trn.Jt_Amt"), QStringLiteral("Jrnl_Trn.Jt_Ccode"), QStringLiteral("Jrnl_Trn.Jt_Narr2")}
               : QStringList{QStringLiteral("Jrnl_Trn.Jt_Amt"), QStringLiteral("Jrnl_Trn.Jt_Ccode")}},
        {QStringLiteral("the total is the sum of the other lines"),
         QStringLiteral("SELECT Jt_Refno, Jt_Amt FROM Jrnl_Trn WHERE Jt_Amt <> (SELECT COALESCE(SUM(Js_Amt), 0) FROM Jrnl_Sub "
                        "WHERE Js_Refno = Jt_Refno AND NOT %1)").arg(ownOfHeader),
         {QStringLiteral("Jrnl_Trn.Jt_Amt")}},
        {QStringLiteral("every line carries its journal's date and narration"),
         QStringLiteral("SELECT Js_Refno, Js_SlNo FROM Jrnl_Sub JOIN Jrnl_Trn ON Jt_Refno = Js_Refno WHERE Js_Date <> Jt_Date OR "
                        "COALESCE(trim(Js_Narr1), '') <> COALESCE(trim(Jt_Narr1), '')"),
         sided ? QStringList{QStringLiteral("Jrnl_Sub.Js_Date"), QStringLiteral("Jrnl_Trn.Jt_Narr1")}
               : QStringList{QStringLiteral("Jrnl_Sub.Js_Date")}}};
    // The journal and its lines stand at the one site and the
    // workstation's branch (1 both); a posting carries the journals'
    // letter, the user logged in (the walk's administrator, 1), the book
    // flag and the branch. The posting's number is drawn
    // (Trn_Nos), the journal's the largest plus one (its owner names it).
    d.defaulted = {{QStringLiteral("Jrnl_Trn"), {QStringLiteral("Jt_Site=1"), QStringLiteral("Jt_Branch=1")}},
                   {QStringLiteral("Jrnl_Sub"), {QStringLiteral("Js_Site=1"), QStringLiteral("Js_Branch=1")}},
                   {QStringLiteral("Trn_Mst"), {QStringLiteral("Trn_RefNo"), QStringLiteral("Trn_Type=J"), QStringLiteral("Trn_User=1"),
                                                QStringLiteral("Trn_Fs=F"), QStringLiteral("Trn_BrCd=1")}}};
    if (!sided) {
        d.defaulted[QStringLiteral("Jrnl_Trn")] << QStringLiteral("Jt_Narr1=") << QStringLiteral("Jt_Narr2=");
        d.defaulted[QStringLiteral("Jrnl_Sub")] << QStringLiteral("Js_Narr1=") << QStringLiteral("Js_Narr2=");
    }
    // Each line but the lone ledger's own posts between the lone ledger and
    // its own, on the journal's day.
    d.postings << PostingRule{QStringLiteral("each line posts its amount between the lone ledger and its own, on its day"),
                              QStringLiteral("SELECT Js_Refno, Js_Date, Js_DCode, Js_CCode, Js_Amt FROM Jrnl_Sub WHERE NOT %1").arg(own),
                              postingsOf(QStringLiteral("JRNL")) + QStringLiteral(" AND Trn_TrnNo <> 0"),
                              kPostingColumns};
    // A quick post (Continue on a new journal) is a posting of its own, of
    // no journal (number 0), from rows 1 and 2.
    d.rules << FigureRule{QStringLiteral("a posting stands at its journal's site, a quick post at none; a quick post moves "
                                         "an amount above 0 between two ledgers"),
                          QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst WHERE trim(Trn_TrnType) = 'JRNL' AND (COALESCE(Trn_Site, 0) <> "
                                         "COALESCE((SELECT Jt_Site FROM Jrnl_Trn WHERE Jt_Refno = Trn_TrnNo), 0) OR (Trn_TrnNo = 0 AND "
                                         "(Trn_Amt <= 0 OR trim(Trn_DCode) = trim(Trn_CCode))))"),
                          {QStringLiteral("Trn_Mst.Trn_Site")}};
    d.figures = {{QStringLiteral("Jrnl_Trn"), QStringLiteral("Jt_Amt"), AmountPlaces},
                 {QStringLiteral("Jrnl_Sub"), QStringLiteral("Js_Amt"), AmountPlaces},
                 {QStringLiteral("Trn_Mst"), QStringLiteral("Trn_Amt"), AmountPlaces}};
    d.seedSteps = std::move(seedSteps);
    voucherClerk(d, {QStringLiteral("15062026"), QStringLiteral("SAL"), QStringLiteral("RAV"), QStringLiteral("MEE"),
                     QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("B1")});
    // The clerk's tasks, on the day Modify's and Delete's search starts
    // from: a new journal, its lone ledger and total, then one to four
    // lines against it, each a ledger from the list and the shortfall
    // offered taken with Enter (now and then a figure typed over it); a
    // stored one opened from the search's list and a line's ledger picked
    // over, or its narration or bill changed; one deleted from the list.
    // The journal (FrmJournalNew) puts a line on the side its ledger
    // usually stands (liabilities and income credited), so its lines are of
    // the other kind than its lone ledger; it offers the shortfall when
    // the clerk comes back into the amount box, and takes Save only once
    // an amount was entered on a balanced journal. Add leaves its cursor
    // where it was, so the clerk clicks the date first.
    const QString start = QStringLiteral("answer yes; press CmdAdd {click|alt}; %1type - 15062026; key Enter; ")
                              .arg(sided ? QStringLiteral("click MsfJrnl[0,0]; ") : QString());
    // The journal's clerk types a good total and line figures: a bad one
    // leaves it out of balance, and its Save greyed, for the rest of a task
    // of a dozen to two dozen steps (the walk's own steps between the tasks
    // type bad figures enough).
    const QString rest = QStringLiteral("key Enter; type - {500|1500|750|1200%1}; key Enter; @lines; "
                                        "{type TxtNar1 {SALE|@text}; |}{type TxtBillno {B7|@any}; |}press CmdSave {click|alt|space}")
                             .arg(sided ? QString() : QStringLiteral("|@any"));
    const auto offered = [&](const char* box) {
        return sided ? QStringLiteral("click TxtNar1; click %1; key Enter").arg(QLatin1String(box)) : QStringLiteral("key Enter");
    };
    const auto line = [&](const QString& ledgers, const char* box) {
        return sided ? QStringLiteral("type - %1; key Enter; {%2|%2|%2|type - {100|250}; key Enter}").arg(ledgers, offered(box))
                     : QStringLiteral("type - %1; key Enter; {%2|%2|%2|type - {100|250|@any}; key Enter}").arg(ledgers, offered(box));
    };
    const QString debitSide = QStringLiteral("{RAV|WAG|PUR|ARU|STA}"), creditSide = QStringLiteral("{SAL|MEE}");
    WalkDescription::Task creditLone{start + QStringLiteral("type - %1; ").arg(creditSide) + rest, line(debitSide, "TxtDebit")};
    WalkDescription::Task debitLone{start + QStringLiteral("type - %1; ").arg(debitSide) + rest,
                                    line(QStringLiteral("{SAL|MEE|RAV|WAG|ARU}"), "TxtCredit")};
    // One against one more often than one against many: a journal of
    // many lines takes a few dozen steps.
    WalkDescription::Task oneAgainstOne{
        QString(creditLone.steps).replace(QLatin1String("@lines"), QStringLiteral("type - %1; key Enter; %2").arg(debitSide, offered("TxtDebit")))};
    if (sided) {
        // Its list leaves out the ledgers the journal already names: the
        // lines take ledgers of their side in turn, from one drawn. The
        // last line takes the shortfall offered, which balances the journal.
        const auto inTurn = [&](const QStringList& ledgers, const char* box) {
            QStringList each;
            for (int count = 1; count <= qMin(4, int(ledgers.size())); ++count)
                for (int first = 0; first < ledgers.size(); ++first) {
                    QStringList lines;
                    for (int k = 0; k < count; ++k) {
                        const QString& ledger = ledgers[(first + k) % ledgers.size()];
                        lines << (k + 1 < count ? line(ledger, box)
                                                : QStringLiteral("type - %1; key Enter; %2").arg(ledger, offered(box)));
                    }
                    each << lines.join(QStringLiteral("; "));
                }
            return u'{' + each.join(u'|') + u'}';
        };
        creditLone = {QString(creditLone.steps).replace(QLatin1String("@lines"),
                                                        inTurn({QStringLiteral("RAV"), QStringLiteral("WAG"), QStringLiteral("PUR"),
                                                                QStringLiteral("ARU"), QStringLiteral("STA")}, "TxtDebit"))};
        debitLone = {QString(debitLone.steps).replace(QLatin1String("@lines"),
                                                      inTurn({QStringLiteral("SAL"), QStringLiteral("MEE")}, "TxtCredit"))};
    }
    if (sided) {
        // Its clerk types each text at speed with its Enter, and starts a
        // journal with Add (no question to answer): a journal of one line
        // against one takes ten to a dozen steps, so the walk finishes its
        // floor over any seed.
        static const QRegularExpression typedThenEnter(QStringLiteral("type - ([^;]+); key Enter"));
        for (WalkDescription::Task* t : {&creditLone, &debitLone, &oneAgainstOne})
            t->steps = t->steps.replace(typedThenEnter, QStringLiteral("rush \\1")).remove(QStringLiteral("answer yes; "));
    }
    // A change is saved with Save, now and then with Continue (Y and
    // Enter), which saves an opened journal whole.
    // A change ends with Enter on an amount, as the journal takes Save then:
    // Enter on a debit of 0 moves on to the credit, whose Enter takes it;
    // a ledger picked over goes on to its side's amount, Enter there.
    const QString amountEntered = sided ? QStringLiteral("click MsfJrnl[{0|1},2]; key Enter; key Enter; ") : QString();
    const WalkDescription::Task modify{
        QStringLiteral("answer yes; press CmdModify {click|alt}; key Enter; {|||key Down; }key Enter; "
                       "{click MsfJrnl[{1|1|2},1]; key F1; type - {WAG|PUR|ARU|RAV|STA|SAL|MEE}; key Enter; key Enter%2|"
                       "%1type TxtNar1 {PAID|@text}|%1type TxtBillno {B9|@any}}; {press CmdSave {click|alt|space}|"
                       "press CmdSave {click|alt|space}|type TxtContinue Y; key Enter}")
            .arg(amountEntered, sided ? QStringLiteral("; key Enter") : QString())};
    d.tasks = {creditLone, debitLone, oneAgainstOne, oneAgainstOne, oneAgainstOne, modify, modify,
               {QStringLiteral("answer {yes|yes|no}; press CmdDelete {click|alt}; key Enter; {|||key Down; }key Enter")}};
    // Another workstation's save of a journal writes its narration on its
    // lines and postings too (the older journal keeps it on its postings
    // alone).
    d.together = sided ? QMap<QString, QStringList>{{QStringLiteral("Jrnl_Trn.Jt_Narr1"),
                                                     {QStringLiteral("Jrnl_Sub.Js_Narr1"), QStringLiteral("Trn_Sub.Trs_Narr1")}}}
                       : QMap<QString, QStringList>{{QStringLiteral("Trn_Sub.Trs_Narr1"), {}}};
    // Once, at the start: a stored one opened, its later narration lines,
    // quantity, cheque and voucher numbers typed, and its total and line's amount
    // typed over (the credit of row 1, the debit of row 2), which the other
    // tasks type now and then or never.
    WalkDescription::Task later{QStringLiteral("answer yes; press CmdModify {click|alt}; key Enter; key Enter; type TxtNar1 {PAID|RENT}; "
                                               "type TxtBillno {B11|B12}; type TxtNar2 {CASH|PAID}; "
                                               "type TxtNar3 {JUNE|RENT}; type TxtNar4 {OFFICE|BY SELF}; type TxtQty {2|1.5}; "
                                               "type TxtChqNo {CHQ5|C9}; type TxtVchno {V3|V8}; type MsfJrnl[0,3] 750; key Enter; type MsfJrnl[1,2] 750; "
                                               "key Enter; press CmdSave {click|alt|space}")};
    // And a new one, one line against one, with every box typed.
    const QString save = QStringLiteral("press CmdSave");
    WalkDescription::Task whole{QString(oneAgainstOne.steps)
                                    .insert(oneAgainstOne.steps.lastIndexOf(save),
                                            QStringLiteral("type TxtNar1 {SALE|RENT}; type TxtNar2 {CASH|PAID}; type TxtNar3 {JUNE|RENT}; "
                                                           "type TxtNar4 {OFFICE|BY SELF}; type TxtQty {2|1.5}; type TxtChqNo {CHQ5|C9}; "
                                                           "type TxtVchno {V3|V8}; type TxtBillno {B7|B8}; "))};
    // And a stored one opened and its second line's ledger picked over
    // from the list (F1 on the cell), which the change above draws one
    // time in three.
    WalkDescription::Task reledgered{QStringLiteral("answer yes; press CmdModify {click|alt}; key Enter; key Enter; click MsfJrnl[1,1]; "
                                                    "key F1; type - {WAG|PUR|ARU}; key Enter; key Enter%1; press CmdSave {click|alt|space}")
                                         .arg(sided ? QStringLiteral("; key Enter") : QString())};
    later.once = whole.once = reledgered.once = true;
    d.tasks << later << whole << reledgered;
    // In the last steps: one opened, changed or deleted on another
    // workstation, its narration typed, and saved; then a new one, so that
    // the day keeps journals to open.
    const WalkDescription::Task elsewhere{
        QStringLiteral("answer yes; press CmdModify {click|alt}; key Enter; {|||key Down; }key Enter; "
                       "elsewhere {change|change|delete} @n; %1type TxtNar1 {PAID|@text}; press CmdSave {click|alt|space}; %2")
            .arg(amountEntered, oneAgainstOne.steps),
        {}, true};
    d.tasks << elsewhere << elsewhere;
    // First in the last steps, once: the day's first journal opened, changed
    // on another workstation, its narration typed and saved.
    WalkDescription::Task overChange{QStringLiteral("answer yes; press CmdModify {click|alt}; key Enter; key Enter; elsewhere change @n; "
                                                    "%1type TxtNar1 {PAID|RENT}; press CmdSave {click|alt|space}; %2")
                                         .arg(amountEntered, oneAgainstOne.steps),
                                     {}, true};
    overChange.once = true;
    d.tasks << overChange;
    // A ledger picked into a new journal (of its lone ledger or its line,
    // the first that has no postings) deleted, or moved to another group,
    // on another workstation before Save: refused, nothing stored on the
    // code no ledger has. Once each, in the last steps.
    d.picked = {pickedLedger(d.grid, 1, QStringLiteral("-"),
                             {QStringLiteral("Jrnl_Trn.Jt_Dcode"), QStringLiteral("Jrnl_Trn.Jt_Ccode"), QStringLiteral("Jrnl_Sub.Js_DCode"),
                              QStringLiteral("Jrnl_Sub.Js_CCode"), QStringLiteral("Trn_Mst.Trn_DCode"), QStringLiteral("Trn_Mst.Trn_CCode")})};
    for (const char* how : {"drop", "move"}) {
        WalkDescription::Task gone{QString(oneAgainstOne.steps)
                                       .insert(oneAgainstOne.steps.lastIndexOf(save), QStringLiteral("elsewhere %1 0; ").arg(QLatin1String(how))),
                                   {}, true};
        gone.once = true;
        d.tasks << gone;
    }
    d.ownTasks = false;
    return d;
}

// The site the vouchers, journals and entries post on, on file as a new
// company keeps it: a save refuses a site that is not.
std::vector<WalkDescription> onTheirSite(std::vector<WalkDescription> descriptions)
{
    for (WalkDescription& d : descriptions)
        d.seedSql.prepend(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (1, 'HEAD OFFICE', '')"));
    return descriptions;
}

const bool registered = registerWalks(QStringLiteral("accounts"), onTheirSite({
    bankMaster(),
    bankBranch(),
    cashVoucher("FrmRecAndPmt", "RecPay_Trn", "Rp_", "MsfRP", "13700001"),
    [] {
        // STATE BANK, the company's one bank, from its list: RAVI TRADERS paid 500.00 by cheque.
        WalkDescription d = cashVoucher("FrmBankRecAndPmt", "BankRecPay_Trn", "Bp_", "MsfBP", "13800001");
        d.seedSteps = QStringLiteral("click TxtBank; pick 0; rush 15062026; rush RAV; rush 500; key Enter; type - CHQ11; "
                                     "press CmdSave click");
        voucherClerk(d, {QStringLiteral("15062026"), QStringLiteral("RAV"), QStringLiteral("MEE"), QStringLiteral("500"),
                         QStringLiteral("CHQ11")});
        return d;
    }(),
    compoundEntry(),
    ledgerHead(),
    accountClass(),
    globalEntry(),
    transactionDeletion(),
    // SALES A/C credited 500.00 against RAVI TRADERS, bill B1, on the day
    // Modify's search starts from.
    // Its date cell clicked first, as Add leaves the cursor where it was: the
    // walk's own task, these steps again after Add, saves too.
    journal("FrmJournalNew", QStringLiteral("click MsfJrnl[0,0]; rush 15062026; rush SAL; rush 500; rush RAV; rush 500; "
                                            "key Enter; rush B1; key Enter; key Enter")),
    journal("FrmJournal", QStringLiteral("rush 15062026; rush SAL; rush 500; rush RAV; rush 500; key Enter; rush B1; "
                                         "key Enter; key Enter; press CmdSave click")),
    [] {
        // A contra is a posting of its own, with its narration and its bank
        // reconciliation row.
        WalkDescription d = writes("FrmContra", {});
        // A contra's number is its posting's, as its search list shows it.
        const QString mine = QStringLiteral("CASE WHEN trim(Trn_TrnType) = 'CNT' THEN Trn_RefNo ELSE -1 END");
        // Its posting is its document: the date shows in row 1, its numbers
        // and narration in their boxes. Which of the two rows is debited the
        // posting does not keep (an opened contra shows the debited ledger
        // first), so its ledgers and amount are held by a rule.
        d.table = QStringLiteral("Trn_Mst");
        d.id = mine;
        // Its cells are typed in the voucher's floating editor: what is
        // typed there is the current cell's.
        d.editor = QStringLiteral("MedFlex");
        const auto narration = [](const char* column) {
            return QStringLiteral("(SELECT %1 FROM Trn_Sub WHERE Trs_RefNo = Trn_RefNo)").arg(QLatin1String(column));
        };
        d.fields = {{QStringLiteral("MsfContra"), QStringLiteral("Trn_Date"), Shown::Date, 0},
                    {QStringLiteral("TxtBillno"), QStringLiteral("Trn_BillNo")},
                    {QStringLiteral("TxtVchno"), QStringLiteral("Trn_VchNo")},
                    {QStringLiteral("TxtChqNo"), QStringLiteral("Trn_ChqNo")},
                    {QStringLiteral("TxtChqNo"), narration("Trs_ChqNo")}};
        for (const char* n : {"1", "2", "3", "4"})
            d.fields << ShownColumn{QStringLiteral("TxtNar") + QLatin1String(n), narration(qPrintable(QStringLiteral("Trs_Narr") + QLatin1String(n)))};
        d.rules = {{QStringLiteral("a contra moves an amount above 0 from one ledger of the chart to another"),
                    QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst WHERE trim(Trn_TrnType) = 'CNT' AND (Trn_Amt <= 0 OR "
                                   "trim(Trn_DCode) = trim(Trn_CCode) OR trim(Trn_DCode) NOT IN (SELECT Ac_Code FROM Ac_Mst) OR "
                                   "trim(Trn_CCode) NOT IN (SELECT Ac_Code FROM Ac_Mst))"),
                    {QStringLiteral("Trn_Mst.Trn_DCode"), QStringLiteral("Trn_Mst.Trn_CCode"), QStringLiteral("Trn_Mst.Trn_Amt")}}};
        // The contras' letter, the user logged in (the walk's
        // administrator, 1), the book flag and the workstation's branch; no
        // document number, site or quantity (the window has no quantity
        // box). Its number is drawn (Trn_Nos), and its owner names it.
        d.defaulted = {{QStringLiteral("Trn_Mst"), {QStringLiteral("Trn_Type=N"), QStringLiteral("Trn_User=1"), QStringLiteral("Trn_Fs=F"),
                                                    QStringLiteral("Trn_BrCd=1"), QStringLiteral("Trn_TrnNo=0"), QStringLiteral("Trn_Site="),
                                                    QStringLiteral("Trn_Qty=")}}};
        // Save in Delete mode clears the entry and writes nothing, saying nothing.
        d.deleteMode = QStringLiteral("CmdDelete");
        d.writes = {{QStringLiteral("Trn_Mst"), mine},
                    {QStringLiteral("Trn_Sub"), QStringLiteral("COALESCE((SELECT %1 FROM Trn_Mst WHERE Trn_RefNo = Trs_RefNo), -1)").arg(mine)},
                    {QStringLiteral("Bank_Rec"), QStringLiteral("COALESCE((SELECT %1 FROM Trn_Mst WHERE Trn_RefNo = Bnk_RefNo), -1)").arg(mine)}};
        d.figures = {{QStringLiteral("Trn_Mst"), QStringLiteral("Trn_Amt"), AmountPlaces}};
        d.limits = amountLimits(QStringLiteral("a contra"), [](Connection& c, Decimal amount) {
            AccTran p(c);
            fillPosting(p, QStringLiteral("13700001"), amount);
            SaveContraEntry(c, p, true);
        });
        // 1,500.00 from cash to STATE BANK on 15/06/2026, the day Modify's search starts from.
        d.seedSteps = QStringLiteral("rush 15062026; rush CAS; rush 1500; rush STA; rush 1500; key Enter; key Enter; "
                                     "key Enter; key Enter; key Enter; press CmdSave click");
        voucherClerk(d, {QStringLiteral("15062026"), QStringLiteral("CAS"), QStringLiteral("STA"), QStringLiteral("1500"),
                         QStringLiteral("1500")});
        // The clerk's tasks, on the day Modify's and Delete's search starts
        // from: a new contra, row 1's figure on its debit or its credit (0
        // in the debit moves on to the credit) and row 2's ledger taking it
        // on the other side, now and then its narration or numbers; a stored
        // one opened from the search's list and one box changed; one
        // deleted from the list (Delete on its row).
        const QString saveIt = QStringLiteral("press CmdSave {click|alt|space}");
        const WalkDescription::Task fresh{
            QStringLiteral("answer yes; press CmdAdd {click|alt}; rush {15062026|15062026|20062026}; rush {CAS|STA}; "
                           "{|rush 0; }rush {1500|250|45.75|@any}; rush {STA|RAV|CAS|MEE}; rush {1500|250|45.75}; key Enter; "
                           "{type TxtNar1 {RENT|@text}; |}{type TxtBillno {B7|@any}; |}{type TxtChqNo {CHQ12|@any}; |}%1")
                .arg(saveIt)};
        d.tasks = {fresh, fresh,
                   {QStringLiteral("answer yes; press CmdModify {click|alt}; key Enter; {|||key Down; }key Enter; "
                                   "{type TxtNar1 {PAID|@text}|type TxtBillno {B9|@any}|type TxtVchno {V3|@any}|"
                                   "type TxtChqNo {C5|@any}|type TxtNar2 {CASH|@text}}; %1").arg(saveIt)},
                   {QStringLiteral("answer {yes|yes|no}; press CmdDelete {click|alt}; key Enter; {|||key Down; }key Delete")}};
        // In the last steps: one opened, changed or deleted on another
        // workstation, a box typed or none, and saved; then a new one.
        const WalkDescription::Task elsewhere{
            QStringLiteral("answer yes; press CmdModify {click|alt}; key Enter; {|||key Down; }key Enter; "
                           "elsewhere {change|change|delete} @n; {type TxtNar1 {PAID|@text}; |type TxtBillno {B9|@any}; |}%1; %2")
                .arg(saveIt, fresh.steps),
            {}, true};
        d.tasks << elsewhere << elsewhere;
        // Once, at the start: a stored one opened and its later narration
        // lines typed, which the other tasks type now and then or never.
        WalkDescription::Task rest{QStringLiteral("answer yes; press CmdModify {click|alt}; key Enter; key Enter; type TxtNar1 "
                                                  "{PAID|RENT}; type TxtNar2 {CASH|PAID}; type TxtNar3 {DEPOSIT|JUNE}; type TxtNar4 "
                                                  "{BY SELF|OFFICE}; type TxtBillno {B11|B12}; type TxtVchno {V5|V8}; type TxtChqNo "
                                                  "{CHQ31|CHQ44}; %1")
                                       .arg(saveIt)};
        // And a new one with every box typed, its day one the date cell
        // does not show already (a date typed over with itself is no
        // typing).
        WalkDescription::Task whole{QString(fresh.steps).replace(QStringLiteral("rush {15062026|15062026|20062026}"),
                                                                 QStringLiteral("rush 20062026")).replace(
            saveIt, QStringLiteral("type TxtNar1 {RENT|PAID}; type TxtNar2 {CASH|PAID}; type TxtNar3 {DEPOSIT|JUNE}; type TxtNar4 "
                                   "{BY SELF|OFFICE}; type TxtBillno {B7|B8}; type TxtVchno {V3|V4}; type TxtChqNo {CHQ12|CHQ13}; ") +
                        saveIt)};
        rest.once = whole.once = true;
        d.tasks << rest << whole;
        // Row 2's ledger picked into a new contra (one without postings of
        // its own when it is deleted) deleted, or moved to another group, on
        // another workstation before Save: refused, nothing stored on the
        // code no ledger has. Once each, in the last steps.
        d.picked = {pickedLedger(QStringLiteral("MsfContra"), 1, QStringLiteral("-"),
                                 {QStringLiteral("Trn_Mst.Trn_DCode"), QStringLiteral("Trn_Mst.Trn_CCode")})};
        for (const char* how : {"drop", "move"}) {
            WalkDescription::Task gone{QStringLiteral("answer yes; press CmdAdd {click|alt}; rush 15062026; rush CAS; rush {1500|250}; "
                                                      "rush %1; rush {1500|250}; key Enter; elsewhere %2 0; %3")
                                           .arg(qstrcmp(how, "drop") == 0 ? QStringLiteral("MEE") : QStringLiteral("{STA|MEE}"),
                                                QLatin1String(how), saveIt),
                                       {}, true};
            gone.once = true;
            d.tasks << gone;
        }
        // The walk's own tasks would save a contra of boxes without its rows.
        d.ownTasks = false;
        return d;
    }(),
    ledgerMerge(),
    closingStock(),
}));

}  // namespace
}  // namespace kovra::test
