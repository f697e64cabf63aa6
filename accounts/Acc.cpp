/*
 * Saves, loads and deletes ledgers of the chart of accounts and their account classes. A save
 * checks the group, name and side first, then runs in one write transaction that retries on write
 * conflicts. Inside it, the save writes the ledger row in Ac_Mst, the branch balances row in
 * Ac_Sub and, under a party head, the Client_Mst row. Refusals found inside the transaction are
 * kept and shown only after it ends. A group change is saved as a new ledger under a new code, and
 * every use of the old code is rewritten. openLedger is meant to run before GetAcDetails so that a
 * later Modify can check the stored ledger against Opened.
 */
#include "Acc.h"

#include "ClientMst.h"
#include "CodeColumns.h"
#include "DataAccess.h"
#include "NameAtSave.h"
#include "OpeningSide.h"
#include "LedgerCodeRewrite.h"
#include "LoginState.h"
#include "Seams.h"
#include "User.h"

namespace kovra {

namespace {

// Five digits of serial under a head: 00001 to 99999.
constexpr int kMaxSerial = 99999;

// Only the first three characters of the trimmed code count, so "13200004" is a party ledger and
// "13700001" is not.
bool isPartyHead(const QString& code)
{
    const QString head = code.trimmed().left(3);
    return head == u"132" || head == u"263";
}

void logActivity(const QString& action, const QString& previous)
{
    CurrentUser().UserActivity(action, previous);
}

// Index i holds the month column As_(i+1), in the order AsMonth is stored and read.
const char* const kMonthColumns[12] = {"As_1", "As_2", "As_3", "As_4", "As_5",  "As_6",
                                       "As_7", "As_8", "As_9", "As_10", "As_11", "As_12"};

}  // namespace

bool Acc::SaveAcc(int& addNew)
{
    // The public path: the name is checked and a new ledger gets a freshly drawn code.
    return save(addNew, false);
}

bool Acc::save(int& addNew, bool keepCode)
{
    // An empty AcFS is stored as "F".
    if (AcFS.isEmpty())
        AcFS = QStringLiteral("F");
    const QString head = AcH3Ident.trimmed();
    if (head.size() != 3) {
        seams::prompt().message(QStringLiteral("Select the Ledger Group"));
        return false;
    }
    // A ledger without a name is in no list; a side other than C or D
    // would keep its opening out of the books.
    if (AcName.trimmed().isEmpty()) {
        seams::prompt().message(QStringLiteral("Enter Ledger Name"));
        return false;
    }
    // The fixed ledgers are the program's own and keep their names as made.
    if (!keepCode) {
        // On Modify the ledger's own code is passed so that keeping its own name is no clash; on
        // Add a null QVariant means every row counts.
        const QString refusal = NameFormRefusal(Cn(), QStringLiteral("Ac_Mst"), QStringLiteral("Ac_Name"),
                                                QStringLiteral("Ac_Code"), AcName,
                                                addNew == Add ? QVariant() : QVariant(AcCode.trimmed()));
        if (!refusal.isEmpty()) {
            seams::prompt().message(refusal);
            return false;
        }
    }
    // StoredSide gives the stored form of the side or an empty text when it is refused, and AsCrDr
    // is replaced by that form.
    const QString side = StoredSide(AsCrDr);
    if (side.isEmpty()) {
        seams::prompt().message(SideRefusal());
        return false;
    }
    AsCrDr = side;

    // A group change is asked before anything is locked.
    const QString oldCode = AcCode.trimmed();
    // For example, a ledger "13200007" whose AcH3Ident is now "263" changes group; on Add there is
    // no old code to compare with.
    const bool groupChange = addNew != Add && head != oldCode.left(3);
    if (groupChange
        && !seams::prompt().askYesNo(QStringLiteral("Ledger Group Changed..Transactions will be Affected (Y/N)"),
                                     {}, false))
        return false;

    // Nothing is shown while the transaction holds its lock: a refusal is
    // kept here and shown once the transaction has been rolled back.
    QString refusal;
    MsgIcon refusalIcon = MsgIcon::None;
    std::optional<bool> partySaved;
    // A group change is written as an Add under a new code; addNew takes this mode only after the
    // commit.
    int mode = groupChange ? Add : addNew;
    QString code = AcCode.trimmed();  // AcCode changes only once the save is committed
    // A group change rewrites every document bearing the code: run again
    // whole when the server gives it up for a deadlock.
    const bool saved = retryWriteConflicts(Cn(), [&] {
        // The lambda may run more than once, so every value it sets is reset at the start of each
        // attempt.
        refusal.clear();
        partySaved.reset();
        mode = groupChange ? Add : addNew;
        code = AcCode.trimmed();
        Connection& c = Cn();
        WriteTransaction tx(c);
        // A Modify holds the ledger as Opened recorded it, so it is written only if nobody changed
        // it since it was opened.
        if (addNew != Add)
            holdDocument(c, ledgerDocument(), oldCode, Opened);
        nameDocumentWrite(c, ledgerDocument(), AcName.trimmed().toUpper());
        // One name a ledger, whichever window or master opens or renames it;
        // the fixed ledgers are the program's own and keep their names.
        if (!keepCode
            && NameTakenAtSave(tx, QStringLiteral("Ac_Mst"), QStringLiteral("Ac_Name"), QStringLiteral("Ac_Code"),
                               AcName, addNew == Add ? QVariant() : QVariant(oldCode))) {
            refusal = LedgerNameTakenText;
            return false;
        }
        if (groupChange) {
            // The old rows go before the new ones are inserted under the new code; the postings
            // are moved later by RewriteLedgerCode.
            c.exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = ?"), {oldCode});
            c.exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = ?"), {oldCode});
        }

        const QVariantList ledgerValues{AcName.trimmed().toUpper(), AcLisName.trimmed().toUpper(), AcClass, AsCrDr,
                                        AcFS};
        if (mode == Add) {
            if (!keepCode) {
                // The largest serial under the head plus one, drawn under the
                // lock: above every code of the head that any row still holds,
                // so a new ledger never takes over the bills, lines or postings
                // left on the code of one deleted or moved away.
                tx.lock(QStringLiteral("Ac_Mst"));
                const QString largest = largestLedgerCodeHeld(c, head + QStringLiteral("00000"), head + QStringLiteral("99999"));
                // The serial comes from the largest held code: "13700041" gives 41 + 1 = 42 and
                // the code "13700042"; with no code held under the head it starts at 1.
                const qint64 serial = largest.isEmpty() ? 1 : largest.mid(3).toLongLong() + 1;
                if (serial > kMaxSerial) {
                    refusal = QStringLiteral("No more ledgers can be opened under this group");
                    refusalIcon = MsgIcon::Critical;
                    return false;
                }
                code = head + QStringLiteral("%1").arg(serial, 5, 10, QLatin1Char('0'));
            }
            c.exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   QVariantList{code} + ledgerValues);
            logActivity(QStringLiteral("Add Acc Head"), AcName);
        } else {
            // The ledger is updated by its old code; on this path the old code is also the code
            // being saved.
            const qint64 n = c.affected(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = ?, Ac_lisName = ?, Ac_Class = ?, "
                                                       "ac_crdr = ?, Ac_FS = ? WHERE Ac_Code = ?"),
                                        ledgerValues + QVariantList{oldCode});
            // No row matched, so the ledger is gone; returning without a commit leaves nothing
            // written.
            if (n == 0) {
                refusal = QStringLiteral("Record Not Found for Updation");
                return false;
            }
            logActivity(QStringLiteral("Edit Acc Head"), AcName);
        }

        // The balances row of the branch.
        QStringList columns{QStringLiteral("As_OpBalDr"), QStringLiteral("As_OpBalCr"), QStringLiteral("AS_CrDr"),
                            QStringLiteral("As_CurBal")};
        QVariantList values{AsOpBalDr.toDb(), AsOpBalCr.toDb(), AsCrDr, AsCurBal.toDb()};
        for (int i = 0; i < 12; ++i) {
            columns << QString::fromLatin1(kMonthColumns[i]);
            values << AsMonth[i].toDb();
        }
        const QVariantList key{code, AsBranch};
        // An Add always inserts; a Modify inserts only when the branch had no balances row to
        // update.
        const qint64 updated =
            mode == Add ? 0
                        : c.affected(QStringLiteral("UPDATE Ac_Sub SET %1 = ? WHERE As_Code = ? AND As_Branch = ?")
                                         .arg(columns.join(QStringLiteral(" = ?, "))),
                                     values + key);
        if (updated == 0)
            c.exec(QStringLiteral("INSERT INTO Ac_Sub (%1, As_Code, As_Branch) VALUES (?%2)")
                       .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size() + 1)),
                   values + key);

        if (groupChange)
            RewriteLedgerCode(c, oldCode, code);

        // The party row follows the ledger: moved with it from one party head to
        // another, its name and type rewritten under a party head. A ledger that
        // leaves the party heads is no party any more, and its row goes.
        bool partyRowExists = mode == Modify;
        if (groupChange) {
            // The row counts as existing only when the new head is a party head and at least one
            // row was moved onto the new code.
            partyRowExists = isPartyHead(code)
                             && c.affected(QStringLiteral("UPDATE Client_Mst SET Cl_AcCode = ? WHERE Cl_AcCode = ?"),
                                           {code, oldCode})
                                    > 0;
            if (!isPartyHead(code))
                c.exec(QStringLiteral("DELETE FROM Client_Mst WHERE Cl_AcCode = ?"), {oldCode});
        }
        if (isPartyHead(code)) {
            ClientMst party;
            party.ClAcCode = code;
            if (partyRowExists)
                party.GetClient_Mst();
            // The code is set again after loading, so the saved row keys on `code` whatever the
            // load left in it.
            party.ClAcCode = code;
            party.ClName = AcName;
            party.ClType = QStringLiteral("N");
            // The result is kept and reported only after the commit, because nothing is shown
            // while the lock is held.
            partySaved = party.SaveClient_Mst(!partyRowExists, false);
        }
        tx.commit();
        return true;
    });
    // When the save fails without a kept refusal, nothing is shown here.
    if (!saved) {
        if (!refusal.isEmpty())
            seams::prompt().message(refusal, {}, refusalIcon);
        return false;
    }
    // AcCode and addNew are updated only after a commit, so a failed save leaves the caller's
    // values as they were.
    AcCode = code;
    addNew = mode;
    // Told only once the ledger and its party row are committed.
    if (partySaved)
        seams::prompt().message(*partySaved ? QStringLiteral("Saved Succesfully")
                                            : QStringLiteral("Client Details Not Found"));
    return true;
}

QString Acc::DeleteRefusal(Connection& c, const QString& accCode)
{
    const QString code = accCode.trimmed();
    // Posting saves draw their numbers under this lock: taken here, none is
    // saved until the caller's transaction ends, so the answer stays true.
    if (c.inTransaction())
        GetNextNo(c, QStringLiteral("SELECT MAX(Trn_RefNo) FROM Trn_Nos"), {}, QStringLiteral("Trn_Nos"));
    // An opening balance on either side in any branch blocks the delete.
    if (c.scalar(QStringLiteral("SELECT 1 FROM Ac_Sub WHERE As_Code = ? AND (As_OpBalDr > 0 OR As_OpBalCr > 0)"),
                 {code})
            .isValid())
        return QStringLiteral("Opening Balance Exists. Cannot Delete the Ledger");
    // Postings are looked for on both the credit and the debit code.
    if (c.scalar(QStringLiteral("SELECT 1 FROM Trn_Mst WHERE Trn_CCode = ? LIMIT 1"), {code}).isValid()
        || c.scalar(QStringLiteral("SELECT 1 FROM Trn_Mst WHERE Trn_DCode = ? LIMIT 1"), {code}).isValid())
        return QStringLiteral("Transaction Exists. Cannot Delete the Ledger");
    return {};
}

bool Acc::DeleteAcc(const QString& accCode)
{
    const QString refusal = DeleteRefusal(Cn(), accCode);
    // True only tells the caller that the ledger may go; the row itself stays.
    if (refusal.isEmpty())
        return true;
    seams::prompt().message(refusal, {}, MsgIcon::Critical);
    return false;
}

void Acc::AddDefautHeads()
{
    struct Fixed {
        const QString* code;
        const char* name;
        const char* side;
    };
    const Fixed fixed[] = {{&CashAcCode, "CASH IN HAND", "D"},
                           {&SalesAcCode, "SALES A/C", "C"},
                           {&PurchaseAcCode, "PURCHASE  A/C", "D"},
                           {&WagesAcCode, "WAGES AND COOLIE  A/C", "D"}};
    // A fixed ledger that already exists by its code is left alone.
    for (const Fixed& f : fixed) {
        if (!GetFieldValue(QStringLiteral("Ac_Code"), *f.code, QStringLiteral("Ac_Mst"), QStringLiteral("Ac_Code"))
                 .toString()
                 .isEmpty())
            continue;
        // The fields of this object are overwritten for each ledger made, so afterwards it holds
        // the last one created.
        AcCode = *f.code;
        AcH3Ident = f.code->left(3);
        AcName = AcLisName = QString::fromLatin1(f.name);
        AsCrDr = QString::fromLatin1(f.side);
        AsBranch = BranchCode;
        AsOpBalDr = AsOpBalCr = Decimal();
        int addNew = Add;
        // keepCode keeps the fixed code and skips the name checks.
        save(addNew, true);
    }
}

DocumentKind Acc::ledgerDocument()
{
    // Both statements key on the ledger code: the ledger row and all of its branch balances rows.
    return {QStringLiteral("Ledger"),
            {{QStringLiteral("SELECT * FROM Ac_Mst WHERE Ac_Code = ?"), {}},
             {QStringLiteral("SELECT * FROM Ac_Sub WHERE As_Code = ?"), {}}}};
}

void Acc::openLedger(const QString& accCode)
{
    const QString code = accCode.trimmed();
    // A missing ledger gives an invalid value, so the name recorded is empty.
    const QVariant name = Cn().scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = ?"), {code});
    Opened = OpenedDocument::read(Cn(), ledgerDocument(), code, name.toString().trimmed());
}

bool Acc::GetAcDetails(const QString& accCode)
{
    RecordSet r;
    if (!r.open(Cn(), QStringLiteral("SELECT * FROM Ac_Mst WHERE Ac_Code = ?"), {accCode.trimmed()}))
        return false;
    AcCode = r.text(QStringLiteral("Ac_Code"));
    AcName = r.text(QStringLiteral("Ac_Name"));
    AcLisName = r.text(QStringLiteral("Ac_lisName"));
    // The group comes from the requested code rather than from the stored row.
    AcH3Ident = accCode.trimmed().left(3);
    AcGroup = AcH3Ident;
    AcGroupName =
        GetFieldValue(QStringLiteral("Hd_Ident"), AcH3Ident, QStringLiteral("Hd_Levels"), QStringLiteral("Hd_Name"))
            .toString();
    AcClass = int(r.number(QStringLiteral("Ac_Class")));
    // Class 0 means no class and gets no name lookup.
    AcClassName = AcClass == 0 ? QString()
                               : GetFieldValue(QStringLiteral("Cls_Code"), AcClass, QStringLiteral("Class_Mst"),
                                               QStringLiteral("Cls_Name"))
                                     .toString();
    AcFS = r.text(QStringLiteral("Ac_FS"));

    // When the branch has no balances row, the balance fields keep whatever they held before.
    if (r.open(Cn(), QStringLiteral("SELECT * FROM Ac_Sub WHERE As_Code = ? AND As_Branch = ?"),
               {accCode.trimmed(), BranchCode})) {
        AsCrDr = r.text(QStringLiteral("AS_CrDr"));
        AsOpBalDr = r.amount(QStringLiteral("As_OpBalDr"));
        AsOpBalCr = r.amount(QStringLiteral("As_OpBalCr"));
        AsBranch = int(r.number(QStringLiteral("As_Branch")));
        AsCurBal = r.amount(QStringLiteral("As_CurBal"));
        for (int i = 0; i < 12; ++i)
            AsMonth[i] = r.amount(QString::fromLatin1(kMonthColumns[i]));
    }
    return true;
}

const QString Acc::LedgerNameTakenText = QStringLiteral("Ledger name already exists");

const QString Acc::NoClassNameText = QStringLiteral("Enter the Class Name");

bool Acc::SaveAccClass(int addNew)
{
    AcClassName = AcClassName.trimmed();
    // An empty name throws instead of returning false, so a false result means only that the name
    // is taken.
    if (AcClassName.trimmed().isEmpty())
        throw DbError(NoClassNameText);
    Connection& c = Cn();
    WriteTransaction tx(c);
    if (const QString refusal = NameFormRefusal(c, QStringLiteral("Class_Mst"), QStringLiteral("Cls_Name"),
                                                QStringLiteral("Cls_Code"), AcClassName,
                                                addNew == Add ? QVariant() : QVariant(AcClass));
        !refusal.isEmpty())
        throw DbError(refusal);
    if (NameTakenAtSave(tx, QStringLiteral("Class_Mst"), QStringLiteral("Cls_Name"), QStringLiteral("Cls_Code"),
                        AcClassName, addNew == Add ? QVariant() : QVariant(AcClass)))
        return false;
    if (addNew == Add) {
        // On Add the code comes from GetNextNo over MAX(Cls_Code).
        AcClass = int(GetNextNo(c, QStringLiteral("SELECT MAX(Cls_Code) FROM Class_Mst")));
    } else {
        // A rename deletes the row and inserts it again under the same code.
        c.exec(QStringLiteral("DELETE FROM Class_Mst WHERE Cls_Code = ?"), {AcClass});
    }
    c.exec(QStringLiteral("INSERT INTO Class_Mst (Cls_Code, Cls_Name) VALUES (?, ?)"), {AcClass, AcClassName});
    tx.commit();
    // The activity is logged only after the commit.
    logActivity(addNew == Add ? QStringLiteral("Add Acc Class") : QStringLiteral("Edit Acc Class"), AcClassName);
    return true;
}

bool Acc::GetAccClass(int classCode)
{
    RecordSet r;
    // False when no class has that code; the fields are then left unchanged.
    if (!r.open(Cn(), QStringLiteral("SELECT Cls_Code, Cls_Name FROM Class_Mst WHERE Cls_Code = ?"), {classCode}))
        return false;
    AcClass = int(r.number(QStringLiteral("Cls_Code")));
    AcClassName = r.text(QStringLiteral("Cls_Name"));
    return true;
}

}  // namespace kovra
