// The administration windows as the clerk's walk knows them (tests/support/ClerkWalk.h).

#include "FigureCap.h"
#include "User.h"
#include "WalkDescription.h"

namespace kovra::test {
namespace {

WalkDescription users()
{
    WalkDescription d = document("FrmUser", "Users", "TxtUsrName", "U_Name", "U_Id");
    // The passwords show as dots and are stored as their hash.
    d.fields = {{QStringLiteral("TxtUsrName"), QStringLiteral("U_Name")},
                {QStringLiteral("TxtUserLevel"), QStringLiteral("U_Level"), Shown::Whole}};
    d.rules = {{QStringLiteral("a user's name is one no other user holds in any capitals"),
                QStringLiteral("SELECT a.U_Name, b.U_Name FROM Users a JOIN Users b ON a.U_Id < b.U_Id AND "
                               "UPPER(a.U_Name) = UPPER(b.U_Name)")},
               // The hash is salted: which password it holds the login's own
               // tests tell; the walk holds it to the kind of hash, never the
               // password as typed.
               {QStringLiteral("a password is kept as its Argon2id hash"),
                QStringLiteral("SELECT U_Id, U_Pwd FROM Users WHERE U_Pwd IS NULL OR U_Pwd NOT LIKE '$argon2id$%'"),
                {QStringLiteral("Users.U_Pwd")}}};
    // The boxes in their order, each with Enter: a name, its password twice, a level.
    d.weights = {{QStringLiteral("Enter"), 4}, {QStringLiteral("rush"), 3}};
    d.texts = {QStringLiteral("CLERK"), QStringLiteral("clerk1"), QStringLiteral("clerk2"), QStringLiteral("7")};
    // A clerk of level 5, then renamed with the old password given.
    d.seedSteps = QStringLiteral("press CMDADD click; type TxtUsrName CLERK; key Enter; type - clerk1; key Enter; "
                                 "type - clerk1; key Enter; type - 5; key Enter; press CMDModify click; "
                                 "type TxtUsrName CLERK; key Enter; type - clerk1; key Enter; type - clerk2; key Enter; "
                                 "type - clerk2; key Enter; type - 6; key Enter");
    // The clerk's tasks: a new user (a new name, a password typed twice, a
    // level), and CLERK opened with its password and given a level again,
    // twice as often (a walk of the suite's size finishes its floor of
    // saves at every seed).
    const WalkDescription::Task level{QStringLiteral("press CMDADD click; press CMDModify {click|alt}; type TxtUsrName CLERK; key Enter; "
                                                     "rush clerk2; rush clerk2; rush clerk2; type TxtUserLevel {5|6|7}; key Enter")};
    d.tasks = {{QStringLiteral("press CMDADD {click|alt}; type TxtUsrName @key; key Enter; {rush clerk1|rush typist9|"
                               "type TxtPasWd1 clerk1; key Enter}; rush clerk1; {rush {5|6}|type TxtUserLevel 7; key Enter}")},
               level, level,
               // CLERK opened, and its level changed on another workstation
               // before this one saves its own; told so, the clerk opens him
               // again and saves the level over the change seen.
               {QStringLiteral("press CMDADD click; press CMDModify {click|alt}; type TxtUsrName CLERK; key Enter; rush clerk2; "
                               "elsewhere change @n; rush clerk2; rush clerk2; type TxtUserLevel {5|6|7}; key Enter; ") + level.steps}};
    // Once, first of all: two new users and CLERK's level, each saved. The
    // tasks above are refused as often as saved (a password confirmed
    // wrong, a change elsewhere), and the draws of one seed or another ran
    // short of saves enough for the floor of a walk of the suite's size.
    WalkDescription::Task saved{QStringLiteral("press CMDADD {click|alt}; type TxtUsrName @key; key Enter; rush clerk1; rush clerk1; "
                                               "rush {5|6}; press CMDADD click; type TxtUsrName @key; key Enter; rush clerk1; "
                                               "rush clerk1; type TxtUserLevel 7; key Enter; press CMDADD click; "
                                               "press CMDModify {click|alt}; type TxtUsrName CLERK; key Enter; rush clerk2; "
                                               "rush clerk2; rush clerk2; type TxtUserLevel {5|6}; key Enter")};
    saved.once = true;
    d.tasks << saved;
    // The seed steps again would add CLERK, whom the seed steps added.
    d.ownTasks = false;
    // A user of the name the clerk entered, stored elsewhere; the level's
    // Enter saves.
    d.unique = {uniqueName("a user of the name", "Users", "U_Id", "U_Name", "TxtUsrName", "U_Pwd, U_Level", "'$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA', 5")};
    d.unique.first().steps = QStringLiteral("press CMDADD {click|alt}; type TxtUsrName @key; key Enter; elsewhere take; rush clerk1; "
                                            "rush clerk1; type TxtUserLevel {5|6}; key Enter");
    // The user's own save elsewhere: a new user of a name the window saved
    // (a refusal is thrown in the window's words).
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) {
        User user;
        user.Uname = key.value(0).toString();
        user.UPass = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA");
        user.Ulevel = 5;
        user.SaveUser(true);
        return QString();
    };
    return d;
}

// The SQL console runs whatever statement an administrator types into it:
// that is its job. Its clerk's task writes a harmless row of a table it
// owns, the letterhead's third address line, with the access code and the
// question answered Yes; a step is done when the console says "Success".
// What the window shows is the statement: each row it wrote, written out as
// that statement again, must read as the statement typed.
WalkDescription sqlConsole()
{
    WalkDescription d = writes("FrmSetup", {});
    d.writes = {{QStringLiteral("Acc_Setup"), kWholeTable}, {QStringLiteral("Company_Mst"), kWholeTable},
                {QStringLiteral("Address_Mst"), kWholeTable}};
    d.table = QStringLiteral("Address_Mst");
    d.id = QStringLiteral("Add_Branch");
    d.fields = {{QStringLiteral("TxtString"), QStringLiteral("'UPDATE Address_Mst SET Add_ADD3 = ''' || Add_ADD3 || "
                                                             "''' WHERE Add_Branch = ' || Add_Branch")}};
    d.saves = {QStringLiteral("CmdExec")};
    // "Success" for a statement that matched no row (a figure typed on
    // after the task's statement): nothing written, nothing to compare.
    d.mayWriteNothing = true;
    d.tasks = {{QStringLiteral("type TxtPassword {5071846302|5071846302|5071846302|5071846302|1234}; click TxtString; key SelectAll; "
                               "type - UPDATE Address_Mst SET Add_ADD3 = '{KR CIRCLE|NEAR BUS STAND|@key}' WHERE Add_Branch = 1; "
                               "answer {yes|yes|yes|no}; press CmdExec {click|space|enter}")}};
    return d;
}

WalkDescription accountSetup()
{
    WalkDescription d;
    d.window = QStringLiteral("FrmAccSetup");
    d.table = QStringLiteral("Acc_Setup");
    d.id = QStringLiteral("As_Index");
    const std::pair<const char*, const char*> letters[] = {
        {"TxtNetWork", "As_NetWork"},         {"TxtPrintDate", "As_PrintDate"},     {"TxtPrintConfirm", "As_PrintConfirm"},
        {"TxtLdgFullPage", "As_LdgFullPage"}, {"TxtPrintLedger", "As_PrintLedger"}, {"TxtCshCrdChk", "As_CshCrdChk"},
        {"TxtEntryDate", "As_EntryDate"},     {"TxtColorGlobal", "As_ColorGlobal"}, {"TxtFontGlobal", "As_FontSizeGlobal"},
        {"TxtFontSizeType", "As_FontSizeType"}};
    for (const auto& [box, column] : letters)
        d.fields << ShownColumn{QString::fromLatin1(box), QString::fromLatin1(column)};
    d.fields << ShownColumn{QStringLiteral("MedFinYear"), QStringLiteral("As_FinYear"), Shown::Date}
             << ShownColumn{QStringLiteral("MedFinYearTo"), QStringLiteral("As_FinYearTo"), Shown::Date};
    d.writes = {{QStringLiteral("Acc_Setup"), kWholeTable}};
    // A lock date left blank is stored as the year's start the window shows.
    ShownColumn lock{QStringLiteral("MedAudLockDate"), QStringLiteral("As_AudLockDate"), Shown::Date};
    lock.blankTakes = QStringLiteral("MedFinYear");
    d.fields << lock;
    d.rules = {{QStringLiteral("the year ends after it starts, within 18 months"),
                QStringLiteral("SELECT As_FinYear, As_FinYearTo FROM Acc_Setup WHERE As_FinYearTo <= As_FinYear")}};
    d.seedSteps = QStringLiteral("type TxtPrintDate Y; type TxtFontSizeType M; press CMDSAVE click");
    // The clerk sets a flag or two (a key of its letters: Y or N, C or L,
    // S, M or L), the year's dates typed whole, and saves; now and then an
    // audit lock date within the year too. They stand for the walk's own
    // task, whose drawn texts and dates no box of letters takes.
    QStringList flags;
    for (const auto& [box, column] : letters) {
        const QString b = QString::fromLatin1(box);
        flags << QStringLiteral("type %1 %2").arg(b, b == u"TxtEntryDate"      ? QStringLiteral("{C|L}")
                                                     : b == u"TxtFontSizeType" ? QStringLiteral("{S|M|L}")
                                                                               : QStringLiteral("{Y|N}"));
    }
    const QString flag = QStringLiteral("{%1}").arg(flags.join(u'|'));
    d.tasks = {{QStringLiteral("answer yes; %1; %1; {type MedFinYear 01042026; type MedFinYearTo 31032027; |||type "
                               "MedAudLockDate {01042026|30062026|30092026}; }press CMDSAVE {click|alt|space}")
                    .arg(flag)}};
    // Once, at the start: another year start typed and saved, then the
    // year put back and saved again (a lock date left blank is stored as
    // the year's start, which the description holds to the year shown).
    WalkDescription::Task year{QStringLiteral("answer yes; type MedFinYear {01042025|01012026}; type MedFinYearTo "
                                              "{31032026|31122026}; press CMDSAVE {click|alt|space}; type MedFinYear 01042026; "
                                              "type MedFinYearTo 31032027; press CMDSAVE {click|alt|space}")};
    year.once = true;
    d.tasks << year;
    d.ownTasks = false;
    return d;
}

WalkDescription letterhead()
{
    WalkDescription d;
    d.window = QStringLiteral("FrmAddress");
    d.table = QStringLiteral("Address_Mst");
    d.id = QStringLiteral("1");  // the one letterhead
    const std::pair<const char*, const char*> boxes[] = {
        {"TxtName", "Add_Name"}, {"TxtAdd1", "Add_Add1"}, {"TxtAdd2", "Add_Add2"}, {"TxtAdd3", "Add_ADD3"},
        {"TXTPH1", "Add_PH1"},   {"TXTPH2", "Add_PH2"},   {"TxtMob", "Add_MOB"},   {"TXTCST", "Add_CSTNo"},
        {"TxtTin", "Add_TINNo"}};
    for (const auto& [box, column] : boxes)
        d.fields << ShownColumn{QString::fromLatin1(box), QString::fromLatin1(column)};
    d.writes = {{QStringLiteral("Address_Mst"), kWholeTable}};
    // The letterhead is the branch logged into (the walk's, 1).
    d.defaulted = {{QStringLiteral("Address_Mst"), {QStringLiteral("Add_Branch=1")}}};
    d.seedSteps = QStringLiteral("type TxtAdd1 KR ROAD; key Enter; type TXTPH1 0821 2412345; press CMDSAVE click");
    return d;
}

WalkDescription printerSetup()
{
    WalkDescription d;
    d.window = QStringLiteral("FrmPrinterSetupGeneral");
    d.table = QStringLiteral("Rm_PrinterSetup");
    d.id = QStringLiteral("1");  // the one row of settings
    d.fields = {{QStringLiteral("TxtLine"), QStringLiteral("Rm_LinePerPage"), Shown::Whole},
                {QStringLiteral("TxtStValue"), QStringLiteral("Rm_StValue"), Shown::Rate},
                {QStringLiteral("TxtGraceTime"), QStringLiteral("Rm_GTime")},
                {QStringLiteral("TxtLxTax1"), QStringLiteral("Rm_LxTax1"), Shown::Rate},
                {QStringLiteral("TxtLxTax2"), QStringLiteral("Rm_LxTax2"), Shown::Rate},
                {QStringLiteral("TxtKotPrinter"), QStringLiteral("Rm_KotPrinterName")},
                {QStringLiteral("TxtDefaultPrinter"), QStringLiteral("Rm_DefaultPrinterName")},
                {QStringLiteral("TxtLinesBeforeOt"), QStringLiteral("Rm_BlBo"), Shown::Whole},
                {QStringLiteral("TxtLinesAfterOt"), QStringLiteral("Rm_BlAo"), Shown::Whole},
                {QStringLiteral("TxtLinesBeforeBill"), QStringLiteral("Rm_BlBb"), Shown::Whole},
                {QStringLiteral("TxtLinesAfterBill"), QStringLiteral("Rm_BlAb"), Shown::Whole}};
    // The option pairs, each option 1 when chosen: the sales bill's sets its
    // print mode and its Y or N (neither chosen: no mode, and N), the
    // purchase bill's its mode, the printer's and the line feed's a Y or N.
    const std::pair<const char*, const char*> options[] = {
        {"OptBillPreprintYes", "Rm_SlsPrint = 'PREPRINT'"}, {"OptBillPreprintNo", "Rm_SlsPrint = 'NORMALPRINT'"},
        {"OptBillPreprintYes", "Rm_BillPrePrint = 'Y'"},    {"OptPrhY", "Rm_PrhPrint = 'PREPRINT'"},
        {"OptPrhN", "Rm_PrhPrint = 'NORMALPRINT'"},         {"OptKotPrinterYes", "Rm_ToKotPrinter = 'Y'"},
        {"OptKotPrinterNo", "Rm_ToKotPrinter = 'N'"},       {"OptRlfYes", "Rm_Rlf = 'Y'"},
        {"OptRlfNo", "Rm_Rlf = 'N'"}};
    for (const auto& [option, chosen] : options)
        d.fields << ShownColumn{QString::fromLatin1(option),
                                QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(QString::fromLatin1(chosen)), Shown::Whole};
    d.writes = {{QStringLiteral("Rm_PrinterSetup"), kWholeTable}};
    d.rules = {{QStringLiteral("a sales bill's print option chosen marks the room bill, none leaves it unmarked"),
                QStringLiteral("SELECT Rm_Bill, Rm_SlsPrint FROM Rm_PrinterSetup WHERE CASE WHEN Rm_SlsPrint IS NULL THEN "
                               "Rm_Bill IS NOT NULL ELSE COALESCE(Rm_Bill, '') <> 'ROOMBILL' END"),
                {QStringLiteral("Rm_PrinterSetup.Rm_Bill")}}};
    // Two columns nothing reads back, written the same every time.
    d.defaulted = {{QStringLiteral("Rm_PrinterSetup"), {QStringLiteral("Rm_EBed=Y"), QStringLiteral("Rm_LxTax3=0")}}};
    // The tax rates and the value take the decimals the column keeps.
    d.figures = {{QStringLiteral("Rm_PrinterSetup"), QStringLiteral("Rm_LxTax1"), RatePlaces},
                 {QStringLiteral("Rm_PrinterSetup"), QStringLiteral("Rm_LxTax2"), RatePlaces},
                 {QStringLiteral("Rm_PrinterSetup"), QStringLiteral("Rm_StValue"), RatePlaces}};
    // The company holds no settings yet: the first save adds them, every box
    // typed, so each is saved on Add as well as on the changes after.
    d.seedSteps = QStringLiteral("type TxtLine 60; type TxtStValue 12.5; type TxtGraceTime 10; type TxtLxTax1 5; type TxtLxTax2 2.5; "
                                 "type TxtKotPrinter KOT; type TxtDefaultPrinter LASER; type TxtLinesBeforeOt 2; "
                                 "type TxtLinesAfterOt 3; type TxtLinesBeforeBill 1; type TxtLinesAfterBill 4; press CmdSave click");
    return d;
}

// Each menu item's access levels, one grid row an item (its name hidden in
// the first column).
WalkDescription levelSetup()
{
    WalkDescription d;
    d.window = QStringLiteral("frmLevelSetup");
    d.grid = QStringLiteral("MsfLevel");
    d.lineTable = QStringLiteral("Mnu_Mst");
    d.lineKeySql = QStringLiteral("Mm_Name");
    d.lineKeyCol = 0;
    const char* const columns[] = {"Mm_Level", "Mm_A", "Mm_M", "Mm_D", "Mm_V", "Mm_P", "Mm_H"};
    for (int i = 0; i < int(std::size(columns)); ++i)
        d.lineFields << ShownColumn{QStringLiteral("MsfLevel"), QString::fromLatin1(columns[i]), Shown::Whole, 2 + i};
    // The document is the whole grid: any item's row may change, each as it shows.
    d.writes = {{QStringLiteral("Mnu_Mst"), kWholeTable}};
    d.seedSteps = QStringLiteral("click MsfLevel[1,3]; type - 5; key Enter; press CmdSave click");
    // Once, at the start: an item's indentation and every level of it
    // typed, each written by its Enter, then Save.
    WalkDescription::Task levels{QStringLiteral("click MsfLevel[{2|3|4},2]; type - {7|8}; key Enter; type - {11|12}; key Enter; "
                                                "type - {13|14}; key Enter; type - {15|16}; key Enter; type - {17|18}; key Enter; "
                                                "type - {19|21}; key Enter; type - {22|23}; key Enter; press CmdSave {click|alt}")};
    levels.once = true;
    d.tasks << levels;
    // A figure rushed into a level cell is stored by its own Enter: the walk
    // compares the grid as it showed when that Enter fired.
    return d;
}

const bool registered = registerWalks(QStringLiteral("admin"), {
    leftOut("FrmNewCompany", "makes and drops whole databases on the server; its own tests drive it"),
    leftOut("FrmSplit", "splits the company into new databases; its own tests drive it"),
    leftOut("FrmMerge", "merges another company's database; its own tests drive it"),
    leftOut("Frmbackup", "writes backup files of the company; its own tests drive it"),
    leftOut("FrmReStore", "replaces the company from a backup file; its own tests drive it"),
    sqlConsole(),
    users(),
    showsOnly("FrmUserRpt", "the users' activity"),
    levelSetup(),
    accountSetup(),
    showsOnly("FrmGeneralSettings", "two date boxes and no action: nothing it holds is stored"),
    letterhead(),
    printerSetup(),
    [] {
        // The colours are picked in the colour dialog, which shows no box.
        WalkDescription d = writes("FrmColorSetup", {});
        d.writes = {{QStringLiteral("Color_Mst"), kWholeTable}};
        d.defaulted = {{QStringLiteral("Color_Mst"), {QStringLiteral("Cm_Fc"), QStringLiteral("Cm_Fcf"), QStringLiteral("Cm_Bc"),
                                                     QStringLiteral("Cm_Bcf"), QStringLiteral("Cm_Rpt"), QStringLiteral("Cm_SaveClr"),
                                                     QStringLiteral("Cm_Area"), QStringLiteral("Cm_Scheme")}}};
        return d;
    }(),
});

}  // namespace
}  // namespace kovra::test
