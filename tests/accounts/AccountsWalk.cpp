// The accounts windows as the clerk's walk knows them (tests/support/ClerkWalk.h).

#include "FigureCap.h"
#include "WalkDescription.h"

namespace kovra::test {
namespace {

WalkDescription bankMaster()
{
    return rowWindow("FrmBank", "Bank_Mst", "TxtName", "Bm_Name", "Bm_Code",
                     {{QStringLiteral("TxtName"), QStringLiteral("Bm_Name")}, {QStringLiteral("TxtUsCd"), QStringLiteral("Bm_UsCd")}},
                     {QStringLiteral("INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (1, 'CANARA BANK', 'CB'), "
                                     "(2, 'STATE BANK OF INDIA', 'SBI')")});
}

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
    d.writes = {{d.table, QString()}, {QStringLiteral("Trn_Mst"), QString()}, {QStringLiteral("Trn_Sub"), QString()},
                {QStringLiteral("Bank_Rec"), QString()}, {QStringLiteral("Dnm_Trn"), QString()}};
    d.figures = {{d.table, p + QStringLiteral("Amt"), AmountPlaces}, {QStringLiteral("Trn_Mst"), QStringLiteral("Trn_Amt"), AmountPlaces}};
    // WAGES 501.00 paid on 15/06/2026, to open with Modify.
    d.seedSteps = QStringLiteral("key Enter; type - 15062026; key Enter; type - WAG; key Enter; type - 501; key Enter; "
                                 "press CmdSave click");
    return d;
}

WalkDescription compoundEntry()
{
    WalkDescription d;
    d.window = QStringLiteral("FrmCshEntryByPosting");
    d.grid = QStringLiteral("MsfCEBP");
    d.lineTable = QStringLiteral("CeBp_Trn");
    d.lineKeySql = QStringLiteral("Cp_RefNo");
    d.lineKeyCol = 10;
    d.editor = QStringLiteral("MedFlex");
    d.lineFields = {
        {QStringLiteral("TxtCashHeadTemp"), QStringLiteral("(SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = Cp_PostHead)")},
        {QStringLiteral("MedDate"), QStringLiteral("Cp_Date"), Shown::Date},
        {QStringLiteral("MsfCEBP"), QStringLiteral("CASE WHEN Cp_CCode = Cp_PostHead THEN Cp_DHead ELSE Cp_CHead END"), Shown::Text, 1},
        {QStringLiteral("MsfCEBP"), QStringLiteral("Cp_Credit"), Shown::Amount, 2},
        {QStringLiteral("MsfCEBP"), QStringLiteral("Cp_Debit"), Shown::Amount, 3},
    };
    // The document: a cash head's lines of a day.
    d.table = QStringLiteral("CeBp_Trn");
    d.key = {QStringLiteral("TxtCashHeadTemp"), QStringLiteral("MedDate")};
    d.keySql = QStringLiteral("(SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = Cp_PostHead) || '|' || Cp_Date");
    d.keyMoves = true;
    d.writes = {{QStringLiteral("CeBp_Trn"), d.keySql}, {QStringLiteral("Trn_Mst"), QString()}, {QStringLiteral("Trn_Sub"), QString()}};
    d.figures = {{QStringLiteral("CeBp_Trn"), QStringLiteral("Cp_Credit"), AmountPlaces},
                 {QStringLiteral("CeBp_Trn"), QStringLiteral("Cp_Debit"), AmountPlaces}};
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
          Shown::Amount}},
        // The parties' rows, as the party window keeps them beside their ledgers.
        {QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_Add1, Cl_Type) VALUES "
                        "('13200001', 'RAVI TRADERS', 'MAIN ROAD', 'N'), ('26300001', 'MEENA AGENCIES', 'MARKET ROAD', 'N')")});
    d.writes.insert(QStringLiteral("Ac_Sub"), QStringLiteral("As_Code"));
    d.writes.insert(QStringLiteral("Client_Mst"), QStringLiteral("Cl_AcCode"));
    d.rules = {{QStringLiteral("an opening balance stands on one side only, the ledger's"),
                QStringLiteral("SELECT As_Code, AS_CrDr, As_OpBalDr, As_OpBalCr FROM Ac_Sub WHERE "
                               "(AS_CrDr = 'C' AND As_OpBalDr <> 0) OR (AS_CrDr = 'D' AND As_OpBalCr <> 0)")}};
    d.figures = {{QStringLiteral("Ac_Sub"), QStringLiteral("As_OpBalDr"), AmountPlaces},
                 {QStringLiteral("Ac_Sub"), QStringLiteral("As_OpBalCr"), AmountPlaces}};
    // The clerk of this window types balances: the balance box, leaving it
    // and coming back, and Save, more often than the usual mix.
    d.weights = {{QStringLiteral("TxtOpBal"), 8}, {QStringLiteral("click"), 3}, {QStringLiteral("Up"), 3},
                 {QStringLiteral("CmdSave"), 2}, {QStringLiteral("CmdModify"), 2}, {QStringLiteral("pick"), 2}};
    // A ledger opened with Modify, its balance 1500 on its side, saved.
    d.seedSteps = QStringLiteral("press CmdModify click; pick 3; type TxtOpBal 1500; press CmdSave click");
    return d;
}

WalkDescription accountClass()
{
    WalkDescription d = rowWindow("FrmAccClass", "Class_Mst", "TxtClass", "Cls_Name", "Cls_Code",
                               {{QStringLiteral("TxtClass"), QStringLiteral("Cls_Name")}},
                               {QStringLiteral("INSERT INTO Class_Mst (Cls_Code, Cls_Name) VALUES (11, 'TRADING'), (12, 'SERVICE')")});
    d.texts = {QStringLiteral("TRADING"), QStringLiteral("SERVICE"), QStringLiteral("RETAIL")};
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
                                          "Bb_Address) VALUES (1, 1, 'MYSORE', 'CANARA MYSORE', 'CNRB0000123', 'SAYYAJI RAO ROAD')")};
    return rowWindow("FrmBankBranch", "Bank_Branch", "TxtIFSC", "Bb_IFSC", "Bb_Code", shown, rows,
                     {QStringLiteral("CANARA"), QStringLiteral("MANDYA"), QStringLiteral("SBIN0001234")});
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
    d.weights.insert(QStringLiteral("TxtTotAmt"), 4);
    d.texts = {QStringLiteral("30062026"), QStringLiteral("31072026"), QStringLiteral("2500")};
    // 2,500.00 on 30/06/2026.
    d.seedSteps = QStringLiteral("type MedDate 30062026; type TxtTotAmt 2500; press CmdSave click");
    return d;
}

// A journal of lines, posted as it is saved.
WalkDescription journal(const char* window, QString seedSteps)
{
    WalkDescription d = writes(window, {"Jrnl_Trn", "Jrnl_Sub", "Trn_Mst", "Trn_Sub"});
    d.figures = {{QStringLiteral("Jrnl_Trn"), QStringLiteral("Jt_Amt"), AmountPlaces},
                 {QStringLiteral("Jrnl_Sub"), QStringLiteral("Js_Amt"), AmountPlaces},
                 {QStringLiteral("Trn_Mst"), QStringLiteral("Trn_Amt"), AmountPlaces}};
    d.seedSteps = std::move(seedSteps);
    d.texts = {QStringLiteral("SAL"), QStringLiteral("RAV"), QStringLiteral("MEE"), QStringLiteral("500")};
    d.weights = {{QStringLiteral("CmdSave"), 2}, {QStringLiteral("rush"), 2}};
    return d;
}

const bool registered = registerWalks(QStringLiteral("accounts"), {
    bankMaster(),
    bankBranch(),
    cashVoucher("FrmRecAndPmt", "RecPay_Trn", "Rp_", "MsfRP", "13700001"),
    [] {
        // STATE BANK, the company's one bank, from its list: RAVI TRADERS paid 500.00 by cheque.
        WalkDescription d = cashVoucher("FrmBankRecAndPmt", "BankRecPay_Trn", "Bp_", "MsfBP", "13800001");
        d.seedSteps = QStringLiteral("click TxtBank; pick 0; rush 15062026; rush RAV; rush 500; key Enter; type - CHQ11; "
                                     "press CmdSave click");
        return d;
    }(),
    compoundEntry(),
    ledgerHead(),
    accountClass(),
    [] {
        WalkDescription d = writes("FrmGblAdd", {"Gbl_Trn", "Gbl_Sub", "Trn_Mst", "Trn_Sub"});
        d.figures = {{QStringLiteral("Gbl_Trn"), QStringLiteral("Gt_Amt"), AmountPlaces},
                     {QStringLiteral("Gbl_Sub"), QStringLiteral("Gs_Amt"), AmountPlaces}};
        d.rules = {{QStringLiteral("an entry's amount is spread whole over its days: its lines add up to it"),
                    QStringLiteral("SELECT Gt_Refno, Gt_Amt FROM Gbl_Trn WHERE Gt_Amt <> COALESCE((SELECT SUM(Gs_Amt) "
                                   "FROM Gbl_Sub WHERE Gs_Refno = Gt_Refno), 0)")}};
        return d;
    }(),
    writes("FrmDeleteTran", {"Trn_Mst", "Trn_Sub", "RecPay_Trn", "BankRecPay_Trn", "Jrnl_Trn", "Jrnl_Sub", "Gbl_Trn",
                             "Gbl_Sub", "CeBp_Trn", "Bank_Rec", "Sls_Trn", "Sls_Sub", "Prh_Trn", "Prh_Sub", "Dmg_Trn", "Dmg_Sub"}),
    // SALES A/C credited 500.00 against RAVI TRADERS, bill B1.
    journal("FrmJournalNew", QStringLiteral("rush 16062026; rush SAL; rush 500; rush RAV; rush 500; key Enter; rush B1; "
                                            "key Enter; key Enter")),
    journal("FrmJournal", QStringLiteral("rush 16062026; rush SAL; rush 500; rush RAV; rush 500; key Enter; rush B1; "
                                         "key Enter; key Enter")),
    [] {
        WalkDescription d = writes("FrmContra", {"Trn_Mst", "Trn_Sub", "Bank_Rec"});
        d.figures = {{QStringLiteral("Trn_Mst"), QStringLiteral("Trn_Amt"), AmountPlaces}};
        // 1,500.00 from cash to STATE BANK on 14/06/2026.
        d.seedSteps = QStringLiteral("rush 14062026; rush CAS; rush 1500; rush STA; rush 1500; key Enter; key Enter; "
                                     "key Enter; key Enter; key Enter; press CmdSave click");
        d.texts = {QStringLiteral("CAS"), QStringLiteral("STA"), QStringLiteral("1500")};
        d.weights = {{QStringLiteral("CmdSave"), 2}, {QStringLiteral("rush"), 2}};
        return d;
    }(),
    writes("FrmAccHeadMerging", {"Ac_Mst", "Ac_Sub", "Client_Mst", "Trn_Mst", "Trn_Sub", "RecPay_Trn", "BankRecPay_Trn",
                                 "Jrnl_Trn", "Jrnl_Sub", "Gbl_Trn", "Gbl_Sub", "CeBp_Trn", "Bank_Rec"}),
    closingStock(),
});

}  // namespace
}  // namespace kovra::test
