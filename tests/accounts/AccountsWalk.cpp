// The accounts windows as the clerk's walk knows them (tests/support/ClerkWalk.h).

#include "FigureCap.h"
#include "WalkDescription.h"

namespace kovra::test {
namespace {

WalkDescription bankMaster()
{
    WalkDescription d;
    d.window = QStringLiteral("FrmBank");
    d.table = QStringLiteral("Bank_Mst");
    d.key = {QStringLiteral("TxtName")};
    d.keySql = QStringLiteral("Bm_Name");
    d.id = QStringLiteral("Bm_Code");
    d.fields = {{QStringLiteral("TxtName"), QStringLiteral("Bm_Name")}, {QStringLiteral("TxtUsCd"), QStringLiteral("Bm_UsCd")}};
    d.writes = {{QStringLiteral("Bank_Mst"), QStringLiteral("Bm_Code")}};
    d.seedSql = {QStringLiteral("INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (1, 'CANARA BANK', 'CB'), "
                                "(2, 'STATE BANK OF INDIA', 'SBI')")};
    return d;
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
    WalkDescription d = writes("FrmAccHead", {"Ac_Mst", "Ac_Sub", "Client_Mst"});
    d.figures = {{QStringLiteral("Ac_Sub"), QStringLiteral("As_OpBalDr"), AmountPlaces},
                 {QStringLiteral("Ac_Sub"), QStringLiteral("As_OpBalCr"), AmountPlaces}};
    return d;
}

const bool registered = registerWalks(QStringLiteral("accounts"), {
    bankMaster(),
    writes("FrmBankBranch", {"Bank_Branch"}),
    cashVoucher("FrmRecAndPmt", "RecPay_Trn", "Rp_", "MsfRP", "13700001"),
    writes("FrmBankRecAndPmt", {"BankRecPay_Trn", "Trn_Mst", "Trn_Sub", "Bank_Rec"}),
    compoundEntry(),
    ledgerHead(),
    writes("FrmAccClass", {"Class_Mst"}),
    writes("FrmGblAdd", {"Gbl_Trn", "Gbl_Sub", "Trn_Mst", "Trn_Sub"}),
    writes("FrmDeleteTran", {"Trn_Mst", "Trn_Sub", "RecPay_Trn", "BankRecPay_Trn", "Jrnl_Trn", "Jrnl_Sub", "Gbl_Trn",
                             "Gbl_Sub", "CeBp_Trn", "Bank_Rec", "Sls_Trn", "Sls_Sub", "Prh_Trn", "Prh_Sub", "Dmg_Trn", "Dmg_Sub"}),
    writes("FrmJournalNew", {"Jrnl_Trn", "Jrnl_Sub", "Trn_Mst", "Trn_Sub"}),
    writes("FrmJournal", {"Jrnl_Trn", "Jrnl_Sub", "Trn_Mst", "Trn_Sub"}),
    writes("FrmContra", {"Trn_Mst", "Trn_Sub", "Bank_Rec"}),
    writes("FrmAccHeadMerging", {"Ac_Mst", "Ac_Sub", "Client_Mst", "Trn_Mst", "Trn_Sub", "RecPay_Trn", "BankRecPay_Trn",
                                 "Jrnl_Trn", "Jrnl_Sub", "Gbl_Trn", "Gbl_Sub", "CeBp_Trn", "Bank_Rec"}),
    writes("FrmClsStkAcc", {"Cls_Stk"}),
});

}  // namespace
}  // namespace kovra::test
