// The chart of accounts: the seeded head tree and fixed ledgers, new ledger
// codes, party rows, the delete check, account classes and the move of a
// ledger to another group.

#include "CompanyLeftBroken.h"
#include "Acc.h"
#include "DataAccess.h"
#include "FilledLedgerColumns.h"
#include "LoginState.h"
#include "Schema.h"
#include "ScreenDriver.h"
#include "TestSupport.h"

#include <QSqlQuery>

using namespace kovra;

namespace {

using test::CodeBearingColumns;
using test::FilledColumn;

// Parses a decimal literal; only text that parses is passed, since the result is dereferenced
// without a check.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

class AccTest : public test::CompanyDbTest {
protected:
    // Runs a scalar query such as COUNT(*) and returns the result as a 64-bit integer.
    qint64 count(const QString& sql, const QVariantList& binds = {})
    {
        return Cn().scalar(sql, binds).toLongLong();
    }
    QString ledgerName(const QString& code)
    {
        return Cn().scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = ?"), {code}).toString();
    }
    // A new ledger under `head`; its code.
    QString addLedger(const QString& head, const QString& name, const char* side = "D", const char* opening = "0")
    {
        Acc a;
        a.AcH3Ident = head;
        // The name and list name get the same text; the checks below read both back upper-cased.
        a.AcName = a.AcLisName = name;
        a.AsCrDr = QString::fromLatin1(side);
        a.AsBranch = BranchCode;
        (side[0] == 'D' ? a.AsOpBalDr : a.AsOpBalCr) = dec(opening);
        // The opening goes to AsOpBalDr when side starts with 'D', otherwise to AsOpBalCr. The
        // mode is passed by reference: the regroup tests show SaveAcc turning Modify into Add. The
        // new code is read back from AcCode.
        int addNew = Acc::Add;
        EXPECT_TRUE(a.SaveAcc(addNew));
        return a.AcCode;
    }
    // The scripted prompt records the messages shown and supplies queued yes/no answers.
    ScriptedPrompt& prompt() { return home->prompt(); }
};

TEST_F(AccTest, EveryCompanyHasTheHeadTreeAndTheFixedLedgers)
{
    // The four seeded ledgers, by code, name and side. Each must load as fixed (AcFS "F") on
    // branch 1 and carry a group name.
    struct Fixed { const char* code; const char* name; const char* side; };
    for (const Fixed& f : {Fixed{"13700001", "CASH IN HAND", "D"}, Fixed{"31100001", "SALES A/C", "C"},
                           Fixed{"51100001", "PURCHASE  A/C", "D"}, Fixed{"47000001", "WAGES AND COOLIE  A/C", "D"}}) {
        SCOPED_TRACE(f.code);
        Acc a;
        ASSERT_TRUE(a.GetAcDetails(QString::fromLatin1(f.code)));
        EXPECT_EQ(a.AcName, QLatin1String(f.name));
        EXPECT_EQ(a.AsCrDr, QLatin1String(f.side));
        EXPECT_EQ(a.AcFS, u"F");
        EXPECT_EQ(a.AsBranch, 1);
        EXPECT_FALSE(a.AcGroupName.isEmpty());
    }

    // The heads with a fixed meaning, named by their ident.
    const std::pair<const char*, const char*> heads[] = {
        {"132", "SUNDRY DEBTORS"}, {"137", "CASH IN HAND"}, {"138", "BANK ACCOUNTS"}, {"263", "SUNDRY CREDITORS"},
        {"311", "SALES"}, {"340", "INDIRECT INCOME"}, {"470", "WAGES AND COOLIE"}, {"471", "EMPLOYEES"},
        {"511", "PURCHASE"}};
    // Each head with a fixed meaning is looked up by its ident in Hd_Levels, and its name is
    // compared.
    for (const auto& [ident, name] : heads)
        EXPECT_EQ(GetFieldValue(QStringLiteral("Hd_Ident"), QString::fromLatin1(ident), QStringLiteral("Hd_Levels"),
                                QStringLiteral("Hd_Name")).toString(), QLatin1String(name)) << ident;

    // The tree holds together: every level-2 ident under a level-1 code, every
    // level-3 ident under exactly one level-2 ident, and a group name for
    // every ident a ledger can be put under, none for a level-2 group that has
    // groups below it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Hd_Level2 t WHERE NOT EXISTS (SELECT 1 FROM Hd_Level1 h "
                                   "WHERE substr(h.H1_Code, 1, 1) = substr(t.H2_Ident, 1, 1))")), 0);
    // A level-3 ident is matched to level-2 idents by its first two characters, and exactly one
    // must match.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Hd_Level3 t WHERE (SELECT COUNT(*) FROM Hd_Level2 h "
                                   "WHERE substr(h.H2_Ident, 1, 2) = substr(t.H3_Ident, 1, 2)) <> 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Hd_Level3 t WHERE NOT EXISTS "
                                   "(SELECT 1 FROM Hd_Levels h WHERE h.Hd_Ident = t.H3_Ident)")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Hd_Levels WHERE Hd_Ident = '130'")), 0);
    // Every ident with a group name has three characters. Ledger codes in these tests begin with
    // such an ident, as 411 begins 41100001.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Hd_Levels WHERE length(Hd_Ident) <> 3")), 0);

    // Applying the schema again (an upgrade) adds nothing twice.
    const QString tables[] = {QStringLiteral("Hd_Level1"), QStringLiteral("Hd_Level2"), QStringLiteral("Hd_Level3"),
                              QStringLiteral("Hd_Levels"), QStringLiteral("Ac_Mst"), QStringLiteral("Ac_Sub")};
    // Row counts of the head and ledger tables before the schema is applied again; each count must
    // be the same afterwards.
    std::vector<qint64> before;
    for (const QString& t : tables)
        before.push_back(count(QStringLiteral("SELECT COUNT(*) FROM ") + t));
    schema::apply(Cn(), schema::Kind::CompanyBooks);
    for (size_t i = 0; i < std::size(tables); ++i)
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ") + tables[i]), before[i]) << tables[i].toStdString();
}

TEST_F(AccTest, AddDefautHeadsRecreatesOnlyMissingFixedLedgers)
{
    Acc a;
    a.AddDefautHeads();
    // On a company that already has the four fixed ledgers, the call adds none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst")), 4);

    // Two fixed ledgers are removed from both tables and a third is renamed. The call must restore
    // the two with their names and openings rows, and must not rewrite the renamed one.
    Cn().exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code IN ('31100001', '47000001')"));
    Cn().exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code IN ('31100001', '47000001')"));
    Cn().exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'PETTY CASH' WHERE Ac_Code = '13700001'"));
    Acc b;
    b.AddDefautHeads();
    EXPECT_EQ(ledgerName(QStringLiteral("31100001")), u"SALES A/C");
    EXPECT_EQ(ledgerName(QStringLiteral("47000001")), u"WAGES AND COOLIE  A/C");
    EXPECT_EQ(ledgerName(QStringLiteral("13700001")), u"PETTY CASH");
    // Sales comes back with exactly one openings row: branch 1, credit side.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Ac_Sub WHERE As_Code = '31100001' AND As_Branch = 1 "
                                   "AND AS_CrDr = 'C'")), 1);
    // No other ledger under the heads: the fixed codes were kept, not drawn.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst")), 4);
}

TEST_F(AccTest, NewLedgersTakeTheNextSerialOfTheirHead)
{
    // A code is the head ident followed by a five-digit serial starting at 00001: 411 gives
    // 41100001 and then 41100002, while 412 starts its own serial.
    EXPECT_EQ(addLedger(QStringLiteral("411"), QStringLiteral("  shop rent ")), u"41100001");
    EXPECT_EQ(addLedger(QStringLiteral("411"), QStringLiteral("godown rent")), u"41100002");
    EXPECT_EQ(addLedger(QStringLiteral("412"), QStringLiteral("power")), u"41200001");
    // A gap below the largest serial is not refilled.
    Cn().exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = '41100001'"));
    // With only 41100002 left under 411, the next code is 41100003.
    EXPECT_EQ(addLedger(QStringLiteral("411"), QStringLiteral("office rent")), u"41100003");
    // The cash head already holds the fixed ledger.
    EXPECT_EQ(addLedger(QStringLiteral("137"), QStringLiteral("petty cash")), u"13700002");

    Acc a;
    ASSERT_TRUE(a.GetAcDetails(QStringLiteral("41100002")));
    // The lower-case input comes back upper-cased in both names.
    EXPECT_EQ(a.AcName, u"GODOWN RENT");
    EXPECT_EQ(a.AcLisName, u"GODOWN RENT");
    EXPECT_EQ(ledgerName(QStringLiteral("41200001")), u"POWER");
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '41100003'")).toString(),
              u"OFFICE RENT");
    // GetAcDetails also fills in the head ident and the group name of the ledger's head.
    EXPECT_EQ(a.AcGroupName, u"RENT RATES AND TAXES");
    EXPECT_EQ(a.AcH3Ident, u"411");
}

TEST_F(AccTest, NewLedgerRefusedWithoutGroupOrFreeSerial)
{
    // A ledger written straight into Ac_Mst with serial 99999 under 419, so that head has no next
    // code.
    Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                             "VALUES ('41999999', 'LAST', 'LAST', 0, 'D', 'F')"));
    // Each case is a refused save that must show its message and write no ledger: a full head, and
    // no head chosen.
    struct Case { const char* head; const char* message; } cases[] = {
        {"419", "No more ledgers can be opened under this group"},
        {"", "Select the Ledger Group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        Acc a;
        a.AcH3Ident = QString::fromLatin1(c.head);
        a.AcName = QStringLiteral("ANOTHER");
        a.AsCrDr = QStringLiteral("D");
        int addNew = Acc::Add;
        EXPECT_FALSE(a.SaveAcc(addNew));
        EXPECT_EQ(prompt().lastText(), QLatin1String(c.message));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Name = 'ANOTHER'")), 0);
    }
}

TEST_F(AccTest, ARefusedSaveLetsOtherWorkstationsWriteWhileItsMessageIsUp)
{
    Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                             "VALUES ('41999999', 'LAST', 'LAST', 0, 'D', 'F')"));
    // A second connection stands for another workstation on the same company. The next statement
    // caps how long it waits for a lock: a busy timeout of 1000 ms on SQLite, a one-second lock
    // timeout on the other backend.
    auto other = secondConnection();
    // The other workstation waits a moment at most for the company's locks.
    other->exec(other->backend() == Backend::SQLite ? QStringLiteral("PRAGMA busy_timeout = 1000")
                                                    : QStringLiteral("SET lock_timeout = '1s'"));
    QStringList seen;
    // Runs while each message is up. It tries a write that locks Ac_Mst and touches Acc_Setup, and
    // records whether it committed or raised DbError. The expected list requires both refusals to
    // be shown after the save has released its own locks.
    test::WatchMessages watch(prompt(), [&](const QString& text) {
        try {
            WriteTransaction tx(*other);
            tx.lock(QStringLiteral("Ac_Mst"));
            // Assigning a column to itself changes no value but is still a write the transaction
            // must be allowed to make.
            other->exec(QStringLiteral("UPDATE Acc_Setup SET As_NetWork = As_NetWork"));
            tx.commit();
            seen << text + QStringLiteral(": written");
        } catch (const DbError&) {
            seen << text + QStringLiteral(": kept waiting");
        }
    });
    Acc full;  // no serial left under the head
    full.AcH3Ident = QStringLiteral("419");
    full.AcName = QStringLiteral("ANOTHER");
    full.AsCrDr = QStringLiteral("D");
    int addNew = Acc::Add;
    EXPECT_FALSE(full.SaveAcc(addNew));
    // 41900001 has no row, so this Modify finds nothing to update.
    Acc gone;  // deleted by someone else meanwhile
    gone.AcCode = QStringLiteral("41900001");
    gone.AcH3Ident = QStringLiteral("419");
    gone.AcName = QStringLiteral("GONE");
    gone.AsCrDr = QStringLiteral("D");
    addNew = Acc::Modify;
    EXPECT_FALSE(gone.SaveAcc(addNew));
    EXPECT_EQ(seen, (QStringList{"No more ledgers can be opened under this group: written",
                                 "Record Not Found for Updation: written"}));
}

TEST_F(AccTest, ModifyRewritesTheLedgerAndItsOpening)
{
    // Opened on the credit side with 50000, so the opening lands in AsOpBalCr.
    const QString code = addLedger(QStringLiteral("231"), QStringLiteral("canara bank loan"), "C", "50000");
    Acc a;
    ASSERT_TRUE(a.GetAcDetails(code));
    EXPECT_EQ(a.AsOpBalCr, dec("50000"));
    a.AcName = QStringLiteral("canara term loan");
    a.AsOpBalCr = dec("45000.5");
    // A plain Modify keeps the ledger's code, and the mode stays Modify.
    int addNew = Acc::Modify;
    ASSERT_TRUE(a.SaveAcc(addNew));
    EXPECT_EQ(a.AcCode, code);
    EXPECT_EQ(addNew, Acc::Modify);
    Acc b;
    ASSERT_TRUE(b.GetAcDetails(code));
    EXPECT_EQ(b.AcName, u"CANARA TERM LOAN");
    EXPECT_EQ(b.AsOpBalCr, dec("45000.5"));
    // There is still exactly one openings row, so the save rewrote it rather than adding another.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Ac_Sub WHERE As_Code = ?"), {code}), 1);

    // A ledger that has gone meanwhile is not brought back.
    Cn().exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = ?"), {code});
    // b still holds the deleted ledger. The Modify is refused with a message and no row is
    // inserted.
    EXPECT_FALSE(b.SaveAcc(addNew));
    EXPECT_EQ(prompt().lastText(), u"Record Not Found for Updation");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code = ?"), {code}), 0);
}

TEST_F(AccTest, PartyLedgerKeepsItsClientRow)
{
    const QString code = addLedger(QStringLiteral("132"), QStringLiteral("Ravi Traders"));
    // The first ledger under 132 takes 13200001, and the save shows its success message.
    EXPECT_EQ(code, u"13200001");
    EXPECT_EQ(prompt().lastText(), u"Saved Succesfully");
    // A ledger under 132 also gets a Client_Mst row keyed by its code, holding the name as typed
    // (not upper-cased) and type N.
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT Cl_Name, Cl_Type, Cl_City FROM Client_Mst WHERE Cl_AcCode = ?"),
                            {code});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"Ravi Traders");
    EXPECT_EQ(q.value(1).toString(), u"N");

    // The client screen fills in the address; renaming the ledger keeps it.
    Cn().exec(QStringLiteral("UPDATE Client_Mst SET Cl_City = 'KOCHI' WHERE Cl_AcCode = ?"), {code});
    Acc a;
    ASSERT_TRUE(a.GetAcDetails(code));
    a.AcName = QStringLiteral("Ravi Traders Pvt");
    int addNew = Acc::Modify;
    ASSERT_TRUE(a.SaveAcc(addNew));
    q = Cn().exec(QStringLiteral("SELECT Cl_Name, Cl_City FROM Client_Mst WHERE Cl_AcCode = ?"), {code});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"Ravi Traders Pvt");
    EXPECT_EQ(q.value(1).toString(), u"KOCHI");

    // A party ledger without its row is still saved.
    Cn().exec(QStringLiteral("DELETE FROM Client_Mst"));
    // With the client row gone, the save still returns true, shows that the client details were
    // not found, and renames the ledger.
    EXPECT_TRUE(a.SaveAcc(addNew));
    EXPECT_EQ(prompt().lastText(), u"Client Details Not Found");
    EXPECT_EQ(ledgerName(code), u"RAVI TRADERS PVT");
}

TEST_F(AccTest, DeleteCheckRefusesOpeningsAndPostings)
{
    struct Case {
        const char* name;
        const char* opDr;
        const char* opCr;
        const char* posting;  // the side the ledger is posted on, or ""
        bool allowed;
        const char* message;
    } cases[] = {
        {"NOTHING", "0", "0", "", true, ""},
        {"NEGATIVE OPENING", "-250", "0", "", true, ""},
        {"DEBIT OPENING", "100", "0", "", false, "Opening Balance Exists. Cannot Delete the Ledger"},
        {"CREDIT OPENING", "0", "0.01", "", false, "Opening Balance Exists. Cannot Delete the Ledger"},
        {"DEBITED", "0", "0", "D", false, "Transaction Exists. Cannot Delete the Ledger"},
        {"CREDITED", "0", "0", "C", false, "Transaction Exists. Cannot Delete the Ledger"},
    };
    // Counts across cases so each posting gets its own Trn_RefNo.
    int refNo = 0;
    // Each case adds a ledger under 419 with the given openings, and possibly one posting of 10
    // against cash, then asks whether it may be deleted. A debit opening of -250 does not block
    // deletion, while a debit of 100 or a credit of 0.01 does.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Acc a;
        a.AcH3Ident = QStringLiteral("419");
        a.AcName = QString::fromLatin1(c.name);
        a.AsCrDr = QStringLiteral("D");
        a.AsBranch = 1;
        a.AsOpBalDr = dec(c.opDr);
        a.AsOpBalCr = dec(c.opCr);
        int addNew = Acc::Add;
        ASSERT_TRUE(a.SaveAcc(addNew));
        if (*c.posting) {
            test::companyLeftBroken("postings are written straight into the ledger as the input under test, without the documents they belong to");
            // The ledger takes the side the case names and cash takes the other.
            const bool debit = c.posting[0] == 'D';
            Cn().exec(QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {++refNo, QDate(2026, 5, 1), debit ? a.AcCode : CashAcCode, debit ? CashAcCode : a.AcCode,
                       dec("10").toDb()});
        }
        // Cleared so lastText reflects only what DeleteAcc shows, not the save's message.
        prompt().messages.clear();
        EXPECT_EQ(a.DeleteAcc(a.AcCode), c.allowed);
        EXPECT_EQ(prompt().lastText(), QLatin1String(c.message));
        if (!c.allowed) {
            // A refusal is shown with the critical icon.
            EXPECT_EQ(prompt().messages.back().icon, MsgIcon::Critical);
        }
    }
}

TEST_F(AccTest, AccountClassesNumberedAndRenamed)
{
    Acc a;
    a.AcClassName = QStringLiteral("Stock");
    // SaveAccClass numbers classes in the order they are added, Stock 1 and Fixed 2, and writes
    // the number back to AcClass.
    a.SaveAccClass(Acc::Add);
    EXPECT_EQ(a.AcClass, 1);
    a.AcClassName = QStringLiteral("Fixed");
    a.SaveAccClass(Acc::Add);
    EXPECT_EQ(a.AcClass, 2);
    // Modify takes the class number from AcClass and renames that class.
    a.AcClass = 1;
    a.AcClassName = QStringLiteral("Closing Stock");
    a.SaveAccClass(Acc::Modify);

    Acc b;
    ASSERT_TRUE(b.GetAccClass(1));
    EXPECT_EQ(b.AcClassName, u"Closing Stock");
    // An unknown class number reads as false. The count shows the rename added no row.
    EXPECT_FALSE(b.GetAccClass(3));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Class_Mst")), 2);

    // A ledger shows its class by name.
    Acc l;
    l.AcH3Ident = QStringLiteral("111");
    l.AcName = QStringLiteral("SHOP BUILDING");
    l.AsCrDr = QStringLiteral("D");
    // The ledger is given class 2, Fixed, which GetAcDetails resolves to its name.
    l.AcClass = 2;
    int addNew = Acc::Add;
    ASSERT_TRUE(l.SaveAcc(addNew));
    Acc r;
    ASSERT_TRUE(r.GetAcDetails(l.AcCode));
    EXPECT_EQ(r.AcClass, 2);
    EXPECT_EQ(r.AcClassName, u"Fixed");
    EXPECT_EQ(r.AcGroupName, u"LAND AND BUILDINGS");
    // A failed lookup leaves the fields from the last read in place: AcCode still holds the ledger
    // read before.
    EXPECT_FALSE(r.GetAcDetails(QStringLiteral("99999999")));
    EXPECT_EQ(r.AcCode, l.AcCode);
}

// One ledger code stored in every code-bearing column, and a party row.
class RegroupTest : public AccTest {
protected:
    void SetUp() override
    {
        AccTest::SetUp();
        // When the base setup skipped the test, nothing below is written.
        if (IsSkipped())
            return;
        // The ledger to move, with a debit opening of 700 and a client city, and a second party
        // that the move must leave alone.
        code = addLedger(QStringLiteral("132"), QStringLiteral("Meena Agencies"), "D", "700");
        other = addLedger(QStringLiteral("132"), QStringLiteral("Other Party"));
        Cn().exec(QStringLiteral("UPDATE Client_Mst SET Cl_City = 'THRISSUR' WHERE Cl_AcCode = ?"), {code});
        test::companyLeftBroken("rows of every table that names a ledger are written alone, as the input of the code rewrite");
        // %1 is the reference number. Each statement binds two values in order; for Emp_Mst and
        // Qtn_Trn the second bound column is a name.
        const QString rows[] = {
            QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_CCode, Trn_DCode, Trn_Amt) VALUES (%1, ?, ?, 10000)"),
            QStringLiteral("INSERT INTO Emp_Mst (Emp_Refno, Emp_AccCode, Emp_Name) VALUES (%1, ?, ?)"),
            QStringLiteral("INSERT INTO Qtn_Trn (Qt_RefNo, Qt_AccCode, Qt_AccName) VALUES (%1, ?, ?)"),
            QStringLiteral("INSERT INTO CeBp_Trn (Cp_RefNo, Cp_CCode, Cp_DCode) VALUES (%1, ?, ?)"),
            QStringLiteral("INSERT INTO RecPay_Trn (Rp_RefNo, Rp_CCode, Rp_DCode) VALUES (%1, ?, ?)"),
            QStringLiteral("INSERT INTO BankRecPay_Trn (Bp_RefNo, Bp_CCode, Bp_DCode) VALUES (%1, ?, ?)"),
            QStringLiteral("INSERT INTO Jrnl_Trn (Jt_Refno, Jt_Ccode, Jt_Dcode) VALUES (%1, ?, ?)"),
            QStringLiteral("INSERT INTO Jrnl_Sub (Js_Refno, Js_SlNo, Js_CCode, Js_DCode) VALUES (%1, 1, ?, ?)"),
            QStringLiteral("INSERT INTO Gbl_Trn (Gt_Refno, Gt_Ccode, Gt_Dcode) VALUES (%1, ?, ?)"),
            QStringLiteral("INSERT INTO Gbl_Sub (Gs_Refno, Gs_SlNo, Gs_CCode, Gs_DCode) VALUES (%1, 1, ?, ?)"),
        };
        // Per table: a row with the code in both columns, one with it in
        // neither, one with it only in the first.
        for (const QString& sql : rows) {
            Cn().exec(sql.arg(1), {code, code});
            Cn().exec(sql.arg(2), {other, other});
            Cn().exec(sql.arg(3), {code, other});
        }
    }
    // Rows holding `c` per code-bearing column, in their order.
    std::vector<qint64> uses(const QString& c)
    {
        // One count per entry of CodeBearingColumns, in that list's order, so whole vectors can be
        // compared.
        std::vector<qint64> out;
        for (const FilledColumn& col : CodeBearingColumns)
            out.push_back(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                    .arg(QLatin1String(col.table), QLatin1String(col.column)),
                                {c}));
        return out;
    }
    // Moves the ledger to the creditors' head; true when saved.
    bool regroup(bool answer)
    {
        // Clearing makes front() the question this save asks; the answer is queued for that yes/no
        // prompt.
        prompt().messages.clear();
        prompt().yesNoAnswers.push_back(answer);
        Acc a;
        EXPECT_TRUE(a.GetAcDetails(code));
        a.AcH3Ident = QStringLiteral("263");
        int addNew = Acc::Modify;
        const bool saved = a.SaveAcc(addNew);
        // Moving the ledger under another head reports mode Add and puts the new code in AcCode,
        // which moved keeps.
        if (saved) {
            EXPECT_EQ(addNew, Acc::Add);
            moved = a.AcCode;
        }
        return saved;
    }
    QString clientCity(const QString& c)
    {
        return Cn().scalar(QStringLiteral("SELECT Cl_City FROM Client_Mst WHERE Cl_AcCode = ?"), {c}).toString();
    }
    // Rows 1 and 3 hold the code in the first (or only) column of a table,
    // row 1 in the second.
    static std::vector<qint64> usesOfOneLedger()
    {
        std::vector<qint64> out;
        // A column counts as its table's first when the previous entry names another table, so a
        // table's columns must be listed together, first column first. A table's first listed
        // column expects 2 (rows 1 and 3) and its second expects 1 (row 1); a table listed with
        // one column expects 2.
        for (size_t i = 0; i < CodeBearingColumns.size(); ++i) {
            const bool first = i == 0
                || QLatin1String(CodeBearingColumns[i - 1].table) != QLatin1String(CodeBearingColumns[i].table);
            out.push_back(first ? 2 : 1);
        }
        return out;
    }
    // The set-up state: the code in every column as written, the ledger's name, no ledger under
    // 263, and the party row's city.
    void expectUnchanged()
    {
        EXPECT_EQ(uses(code), usesOfOneLedger());
        EXPECT_EQ(ledgerName(code), u"MEENA AGENCIES");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code LIKE '263%'")), 0);
        EXPECT_EQ(clientCity(code), u"THRISSUR");
    }
    QString code, other, moved;
};

TEST_F(RegroupTest, MovesEveryUseOfTheCodeAndThePartyRow)
{
    // The second party's uses are taken first so the move can be shown to leave them as they were.
    const std::vector<qint64> otherBefore = uses(other);
    ASSERT_TRUE(regroup(true));
    EXPECT_EQ(prompt().messages.front().text, u"Ledger Group Changed..Transactions will be Affected (Y/N)");
    EXPECT_EQ(moved, u"26300001");

    // A zero for each code-bearing column: no row keeps the old code.
    EXPECT_EQ(uses(code), std::vector<qint64>(18, 0));
    // The new code sits exactly where the old one was.
    EXPECT_EQ(uses(moved), usesOfOneLedger());
    EXPECT_EQ(uses(other), otherBefore);

    // The ledger itself: old rows gone, the new one with its name and opening.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code = ?"), {code}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Ac_Sub WHERE As_Code = ?"), {code}), 0);
    Acc a;
    ASSERT_TRUE(a.GetAcDetails(moved));
    EXPECT_EQ(a.AcName, u"MEENA AGENCIES");
    EXPECT_EQ(a.AsOpBalDr, dec("700"));
    // The party row moved with its details.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Client_Mst WHERE Cl_AcCode = ?"), {code}), 0);
    // The client row is now keyed by the new code and keeps its city.
    EXPECT_EQ(clientCity(moved), u"THRISSUR");
}

TEST_F(RegroupTest, APartyRowDoesNotFollowTheLedgerOutOfThePartyHeads)
{
    // Yes is queued for the question about transactions. Messages are not cleared because nothing
    // here reads them.
    prompt().yesNoAnswers.push_back(true);
    Acc a;
    ASSERT_TRUE(a.GetAcDetails(code));
    a.AcH3Ident = QStringLiteral("231");  // secured loans: no party
    int addNew = Acc::Modify;
    // 231 has no ledger yet in this test, so the moved ledger takes 23100001.
    ASSERT_TRUE(a.SaveAcc(addNew));
    EXPECT_EQ(a.AcCode, u"23100001");
    // Leaving the party heads removes the client row under both the old and the new code.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Client_Mst WHERE Cl_AcCode IN (?, ?)"), {code, a.AcCode}), 0);
    EXPECT_EQ(clientCity(other), u"") << "the other party keeps its row";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Client_Mst WHERE Cl_AcCode = ?"), {other}), 1);
}

TEST_F(RegroupTest, RefusedOrFailingMoveChangesNothing)
{
    // Answering no refuses the save and nothing is moved.
    EXPECT_FALSE(regroup(false));
    expectUnchanged();

    // A step that fails after most of the rewrite has run.
    Cn().exec(QStringLiteral("DROP TABLE Gbl_Sub"));
    // Dropping Gbl_Sub makes the rewrite fail partway. The DbError reaches the caller and no
    // transaction is left open.
    EXPECT_THROW(regroup(true), DbError);
    EXPECT_FALSE(Cn().inTransaction());
    // Gbl_Sub is gone; every other column still holds the old code.
    Cn().exec(QStringLiteral("CREATE TABLE Gbl_Sub (Gs_Refno INTEGER, Gs_SlNo INTEGER, Gs_CCode VARCHAR(8), "
                             "Gs_DCode VARCHAR(8))"));
    // Rows 1 and 3 of SetUp are put back so Gbl_Sub's counts for code fit the one-ledger pattern.
    // Row 2 holds only other, which these checks do not read.
    Cn().exec(QStringLiteral("INSERT INTO Gbl_Sub VALUES (1, 1, ?, ?), (3, 1, ?, ?)"), {code, code, code, other});
    // The ledger keeps its name, no code exists under 263 and the party row keeps its city, so the
    // failed rewrite left nothing behind.
    expectUnchanged();
}

}  // namespace
