#include "BankMst.h"
#include "CodeColumns.h"

#include "HeldReferences.h"

#include "DataAccess.h"
#include "NameAtSave.h"
#include "Seams.h"

#include <functional>
#include <optional>
#include <vector>

namespace kovra {

namespace {

// A value no two rows share, and what a save says when another row has it.
struct Unique {
    const char* column;
    QString value;
    const char* takenText;
};

// What a save says of a row its window would not save; `applies` is
// asked inside the save's transaction, under its lock.
struct Refusal {
    std::function<bool(Connection&)> applies;
    QString text;
};

// Adds a row under the next key (left in `key`) or rewrites the row of `key`;
// "Saved Succesfully" once committed. The first of `wrong` that applies is
// refused, as the window tells the first box it refuses; else a unique
// value another row has is refused inside the transaction, nothing written,
// and each one taken is said once the transaction has ended.
bool saveRow(const QString& what, const QString& table, const QString& keyColumn, const QStringList& columns,
             const QVariantList& values, qint64& key, bool addNew, const std::vector<Refusal>& wrong,
             const std::vector<Unique>& unique, std::optional<Coded> coded = std::nullopt)
{
    Connection& c = Cn();
    QStringList refusals;
    {
        WriteTransaction tx(c);
        // Named, a save whose commit is cut off is answered by name at the
        // next Save once the server answers, not left as "may or may not".
        c.nameWrite(what);
        // A bank is deleted only while no branch names it: bank deletions and
        // branch saves take the same lock.
        tx.lock(QString::fromLatin1(BranchesInUseLock));
        for (const Refusal& r : wrong)
            if (r.applies(c)) {
                refusals << r.text;
                break;
            }
        // A name or code in a form the windows refuse is refused here too,
        // whoever calls the save.
        if (refusals.isEmpty())
            for (const Unique& u : unique)
                if (const QString r = NameFormRefusal(c, table, QString::fromLatin1(u.column), keyColumn, u.value,
                                                      addNew ? QVariant() : QVariant(key));
                    !r.isEmpty()) {
                    refusals << r;
                    break;
                }
        if (refusals.isEmpty())
            for (const Unique& u : unique)
                if (NameTakenAtSave(tx, table, QString::fromLatin1(u.column), keyColumn, u.value,
                                    addNew ? QVariant() : QVariant(key)))
                    refusals << QString::fromLatin1(u.takenText);
        if (refusals.isEmpty() && addNew) {
            // A code other rows hold is drawn above every one they hold, so a
            // new row never takes over the rows of one deleted before it.
            const qint64 next =
                coded ? GetNextNo(c, largestNumberHeldQuery(*coded), {}, table)
                      : GetNextNo(c, QStringLiteral("SELECT MAX(%1) FROM %2").arg(keyColumn, table));
            c.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?%4)")
                       .arg(table, columns.join(QStringLiteral(", ")), keyColumn,
                            QStringLiteral(", ?").repeated(columns.size())),
                   values + QVariantList{next});
            tx.commit();
            key = next;
        } else if (refusals.isEmpty()) {
            if (c.affected(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                               .arg(table, columns.join(QStringLiteral(" = ?, ")), keyColumn),
                           values + QVariantList{key})
                == 0)
                refusals << QStringLiteral("Record Not Found for Updation");
            else
                tx.commit();
        }
    }
    for (const QString& refusal : refusals)
        seams::prompt().message(refusal);
    if (!refusals.isEmpty())
        return false;
    seams::prompt().message(QStringLiteral("Saved Succesfully"));
    return true;
}

}  // namespace

QString BankMst::displayName(const QString& bankShortCode, const QString& branchName)
{
    return bankShortCode.trimmed() + QStringLiteral(" ( ") + branchName.trimmed() + QStringLiteral(" Branch )");
}

void BankMst::GetBank_Mst()
{
    RecordSet r;
    if (!r.open(Cn(), QStringLiteral("SELECT Bm_Code, Bm_Name, Bm_UsCd FROM Bank_Mst WHERE Bm_Code = ?"), {BmCode}))
        return;
    BmCode = r.number(QStringLiteral("Bm_Code"));
    BmName = r.text(QStringLiteral("Bm_Name"));
    BmUsCd = r.text(QStringLiteral("Bm_UsCd"));
}

bool BankMst::SaveBank_Mst(bool& addNew)
{
    // Blanks around a name or code are not part of it, as the window stores them.
    BmName = BmName.trimmed();
    BmUsCd = BmUsCd.trimmed();
    // The code's refusal first, as the bank window tells them.
    const bool blank = BmName.trimmed().isEmpty() || BmUsCd.trimmed().isEmpty();
    return saveRow(QStringLiteral("Bank ") + BmName.trimmed().toUpper(), QStringLiteral("Bank_Mst"), QStringLiteral("Bm_Code"),
                   {QStringLiteral("Bm_Name"), QStringLiteral("Bm_UsCd")}, {BmName, BmUsCd}, BmCode, addNew,
                   {{[blank](Connection&) { return blank; }, "Enter "}},
                   {{"Bm_UsCd", BmUsCd, "The Bank Code Already Exist"},
                    {"Bm_Name", BmName, "The Bank Name Already Exist"}});
}

void BankMst::GetBank_Branch()
{
    RecordSet r;
    if (!r.open(Cn(),
                QStringLiteral("SELECT Bb_Address, Bb_BmCode, Bb_Code, Bb_DispName, Bb_IFSC, Bb_Name "
                               "FROM Bank_Branch WHERE Bb_Code = ?"),
                {BbCode}))
        return;
    BbAddress = r.text(QStringLiteral("Bb_Address"));
    BbBmCode = r.number(QStringLiteral("Bb_BmCode"));
    BbCode = r.number(QStringLiteral("Bb_Code"));
    BbDispName = r.text(QStringLiteral("Bb_DispName"));
    BbIFSC = r.text(QStringLiteral("Bb_IFSC"));
    BbName = r.text(QStringLiteral("Bb_Name"));
    BmCode = BbBmCode;
    GetBank_Mst();
}

bool BankMst::SaveBank_Branch(bool& addNew)
{
    BbName = BbName.trimmed();
    BbDispName = BbDispName.trimmed();
    BbIFSC = BbIFSC.trimmed();
    return saveRow(QStringLiteral("Branch ") + BbName.trimmed().toUpper(), QStringLiteral("Bank_Branch"),
                   QStringLiteral("Bb_Code"),
                   {QStringLiteral("Bb_Address"), QStringLiteral("Bb_BmCode"), QStringLiteral("Bb_DispName"),
                    QStringLiteral("Bb_IFSC"), QStringLiteral("Bb_Name")},
                   {BbAddress, BbBmCode, BbDispName, BbIFSC, BbName}, BbCode, addNew,
                   {{[this](Connection&) { return BbName.trimmed().isEmpty(); }, "Enter the Branch Name "},
                    // Under the lock a bank's deletion takes: no branch is
                    // saved for a bank deleted meanwhile. The window
                    // refuses a bank not picked; one picked and gone since
                    // was deleted on another workstation.
                    {[this](Connection& c) {
                         return !c.scalar(QStringLiteral("SELECT 1 FROM Bank_Mst WHERE Bm_Code = ?"), {BbBmCode})
                                     .isValid();
                     },
                     pickedRecordGoneText(BmName, QStringLiteral("Bank"), BbBmCode)},
                    // The window counts the code's eleven characters with
                    // any blanks typed around it and stores it trimmed, so
                    // only a code longer than eleven is one it never saves.
                    {[this](Connection&) { return BbIFSC.trimmed().size() > 11; }, "Enter the 11 Digit IFS Code"},
                    {[this](Connection&) { return BbDispName.trimmed().isEmpty(); }, "Enter "}},
                   {{"Bb_DispName", BbDispName, "The Branch Display Name Already Exist"},
                    {"Bb_IFSC", BbIFSC, "The IFS Code Already Exist"}},
                   Coded::BankBranch);
}

bool BankMst::DeleteBank_Mst()
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    // The check and the delete under the lock of branch saves, so no branch slips in between.
    tx.lock(QString::fromLatin1(BranchesInUseLock));
    if (c.scalar(QStringLiteral("SELECT 1 FROM Bank_Branch WHERE Bb_BmCode = ? LIMIT 1"), {BmCode}).isValid()) {
        tx.commit();
        seams::prompt().message(QStringLiteral("Branches Exist. Cannot Delete the Bank"), {}, MsgIcon::Critical);
        return false;
    }
    c.exec(QStringLiteral("DELETE FROM Bank_Mst WHERE Bm_Code = ?"), {BmCode});
    tx.commit();
    return true;
}

bool BankMst::DeleteBank_Branch()
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    // Alone: a member saved meanwhile holds it shared while it finds its
    // branch, so the check below sees that member.
    tx.lock(QString::fromLatin1(BranchesInUseLock));
    // Members carry their branch; the member register may not be set up yet.
    if (hasTable(c, QStringLiteral("Mbr_Mst"))
        && c.scalar(QStringLiteral("SELECT 1 FROM Mbr_Mst WHERE Mb_BankBranch = ? LIMIT 1"), {BbCode}).isValid()) {
        tx.commit();
        seams::prompt().message(QStringLiteral("Members Exist. Cannot Delete the Branch"), {}, MsgIcon::Critical);
        return false;
    }
    c.exec(QStringLiteral("DELETE FROM Bank_Branch WHERE Bb_Code = ?"), {BbCode});
    tx.commit();
    return true;
}

}  // namespace kovra
