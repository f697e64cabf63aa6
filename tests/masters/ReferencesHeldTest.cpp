// Every record a document points at is there when the document is written.
// A clerk picks a ledger (an item, an employee, a site ...) long before Save;
// another workstation deletes it meanwhile, or moves the ledger to another
// group (which gives it a new code), and the save must then be refused in
// words naming it, with nothing written: never a posting on a code no ledger
// has, which the trial balance no longer balances by.

#include "Attn.h"
#include "BankMst.h"
#include "CeBp.h"
#include "Damage.h"
#include "DamageEntry.h"
#include "Deno.h"
#include "Employee.h"
#include "ItemMaster.h"
#include "KitMst.h"
#include "LiquorRecords.h"
#include "MbrMst.h"
#include "StockNote.h"
#include "GblTrn.h"
#include "JournalEntry.h"
#include "JrnlTrn.h"
#include "KeptOnFile.h"
#include "LedgerCodeRewrite.h"
#include "LedgerMerge.h"
#include "PostingFixture.h"
#include "Purchase.h"
#include "PurchaseBill.h"
#include "QtnTrn.h"
#include "Sales.h"
#include "SalesBill.h"
#include "VoucherRecord.h"
#include "VoucherSearch.h"

#include <functional>
#include <string_view>

namespace kovra::test {
namespace {

// Every document here is dated this day, including the cash voucher SetUp saves, so the global
// entry in postingSaves posts on a day that already holds a posting.
const QDate kDay(2026, 6, 15);
// moveElsewhere gives the supplier this code, and restoreSupplier rewrites it back and deletes any
// Ac_Mst row still under it, so each case starts with the supplier under its own code only.
constexpr const char* kMovedTo = "13800002";  // the supplier's code once moved under the banks

// A bill's one line: item `code` (ITEM `code`) x 1 at 40.00.
template <class Line>
Line itemLine(int code)
{
    // Shared by the sales, purchase and damage line types, so each must have slNo, itCd, name,
    // qty, rate and gross; callers add any type's own fields, as the sales bill does with
    // itemCode.
    Line line;
    line.slNo = 1;
    line.itCd = code;
    line.name = QStringLiteral("ITEM %1").arg(code);
    line.qty = Decimal(1);
    // Gross equals rate because the quantity is 1: 1 x 40.00 = 40.00, the same 40 the callers put
    // in gross, gross0 and netTotal, so the bill's totals agree with its one line.
    line.rate = line.gross = dec("40");
    return line;
}

// Every row of each table, as it stands.
QStringList rowsOf(const QStringList& tables)
{
    // One string per table, "Name: row;row;...", so comparing a list taken before a save with one
    // taken after shows any row inserted, changed or deleted in those tables; the comparison
    // counts on the same rows coming back in the same order both times.
    QStringList rows;
    for (const QString& table : tables)
        rows << table + QStringLiteral(": ") + queryRows(QStringLiteral("SELECT * FROM %1").arg(table)).join(u';');
    return rows;
}

// Every table a document of these kinds writes, as it stands.
QStringList written()
{
    // The before-and-after snapshot for the ledger tests: the transaction, voucher, journal,
    // global, sales, purchase, damage and quotation tables, plus Ac_Sub.
    return rowsOf({"RecPay_Trn", "BankRecPay_Trn", "Trn_Mst", "Trn_Sub", "Jrnl_Trn", "Jrnl_Sub", "CeBp_Trn", "Gbl_Trn",
                   "Gbl_Sub", "Sls_Trn", "Sls_Sub", "Prh_Trn", "Prh_Sub", "Dmg_Trn", "Dmg_Sub", "Qtn_Trn", "Ac_Sub"});
}

// Adds to PostingTest a second connection, `other`, that stands for another workstation: the
// ledger, site or record is removed through it and committed, then the save runs on Cn().
class ReferencesHeldTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A skipped base fixture has no database to seed, so nothing below runs.
        if (IsSkipped())
            return;
        // Items 1 and 2, user codes I1 and I2: the bills name item 1 by itCd 1 and itemCode "I1",
        // and the record test deletes and restores item 2 by these same values.
        for (int code : {1, 2})
            Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_Rate, Itm_Tax) "
                                     "VALUES (?, ?, ?, 0, 0)"),
                      {code, QStringLiteral("I%1").arg(code), QStringLiteral("ITEM %1").arg(code)});
        // A day with a posting, for the global entry to post on.
        voucher(voucher_tables::Cash, QString::fromLatin1(Party));
        // A connection apart from Cn(), so what it deletes and commits is already on file when a
        // save on Cn() checks its references.
        other = secondConnection();
    }
    void TearDown() override
    {
        // Closed first, while the database the base fixture set up is still there.
        other.reset();
        PostingTest::TearDown();
    }

    // The ledger as another workstation leaves it: deleted (it had no
    // postings), or moved to the banks' group with its code rewritten.
    void deleteElsewhere(const QString& code)
    {
        // The Ac_Sub rows go before the Ac_Mst row, and both are committed together, so the save
        // never sees the ledger half deleted.
        WriteTransaction tx(*other);
        other->exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = ?"), {code});
        other->exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = ?"), {code});
        tx.commit();
    }
    // Changes the master's code and rewrites every reference from the old code to the new one in
    // one transaction: afterwards the picked code is nowhere on file, as after a deletion.
    void moveElsewhere(const QString& from, const QString& to)
    {
        WriteTransaction tx(*other);
        other->exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Code = ? WHERE Ac_Code = ?"), {to, from});
        RewriteLedgerCode(*other, from, to);
        tx.commit();
    }
    // The supplier back as it was, for the next case.
    void restoreSupplier()
    {
        // Works after either removal: the rewrite brings references under kMovedTo back to the
        // supplier's code, the delete clears whichever master row is left, and the insert puts
        // back a fresh row.
        RewriteLedgerCode(Cn(), QString::fromLatin1(kMovedTo), QString::fromLatin1(Supplier));
        Cn().exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code IN (?, ?)"),
                  {QString::fromLatin1(Supplier), QString::fromLatin1(kMovedTo)});
        // The name MEENA AGENCIES is the one the named refusals and the merge refusal expect to
        // read.
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                 "VALUES (?, 'MEENA AGENCIES', 'MEENA AGENCIES', 0, 'D', 'F')"),
                  {QString::fromLatin1(Supplier)});
    }

public:
    // Public copies of the fixture's bank and party codes, so the lambdas in the free function
    // postingSaves can reach them as T::BankCode and T::PartyCode.
    static constexpr const char* BankCode = Bank;
    static constexpr const char* PartyCode = Party;
    // Debit and credit as given, 500.00, branch "1", dated kDay; shared by the vouchers, the
    // contra and the quick journal post.
    static void fill(AccTran& p, const QString& debit, const QString& credit)
    {
        p.TrnDate = kDay;
        p.TrnDCode = debit;
        p.TrnCCode = credit;
        p.TrnAmt = dec("500");
        p.TrnBrCd = QStringLiteral("1");
    }
    // The credit is always the cash ledger and the voucher copies amount, date and codes from the
    // posting, so `debit` is the one ledger the clerk picked; `site` defaults to 1, and the site
    // test passes 9 for a site never on file.
    static void voucher(const VoucherTable& table, const QString& debit, int site = 1)
    {
        VoucherRecord v(table, Cn());
        AccTran p(Cn());
        fill(p, debit, CashAcCode);
        v.amt = p.TrnAmt;
        v.date = kDay;
        v.dCode = p.TrnDCode;
        v.cCode = p.TrnCCode;
        v.site = site;
        v.saveWithPosting(p, true);
    }
    // A damage entry of ITEM `item` to the client `client` (MEENA AGENCIES
    // when there is one), `staff2` its second staff's ledger.
    static void damageEntry(const QString& client, const QString& staff2, int item = 1)
    {
        // An empty client leaves the client name SHOP, so only a damage entry with a client
        // carries MEENA AGENCIES and can name it in a refusal.
        Damage entry;
        DamageInput in;
        in.typedType = QStringLiteral("B");
        in.date = kDay;
        in.clientName = client.isEmpty() ? QStringLiteral("SHOP") : QStringLiteral("MEENA AGENCIES");
        in.clientAcCode = client;
        in.staff2AcCode = staff2;
        in.lines = {itemLine<DamageLine>(item)};
        in.gross = in.gross0 = in.netTotal = dec("40");
        // SaveDamageEntry reports a refusal in its result instead of throwing; it is thrown as a
        // DbError so refusalOf reads it like the saves that throw.
        if (const DamageSaved saved = SaveDamageEntry(Cn(), entry, in); !saved.saved)
            throw DbError(saved.refusal);
    }

protected:
    // Created in SetUp and reset in TearDown; the helpers above expect it to be open.
    std::unique_ptr<Connection> other;
};

// A save given the ledger the clerk picked; the words it refuses in come from the DbError.
using Save = std::function<void(const QString& ledger)>;

// One document of postingSaves: its label for SCOPED_TRACE, the save that points at the ledger it
// is given, and whether the refusal names the ledger or its code.
struct Case {
    const char* document;
    Save save;
    bool named = false;  // the document carries the ledger's name, and the refusal says it
};

// Built anew on each call, so a lambda holds no state from an earlier case; the ledger always
// comes in as `l`, on the side or field the clerk would pick it in, and only the documents that
// carry a client's name set `named`.
std::vector<Case> postingSaves()
{
    using T = ReferencesHeldTest;
    return {
        {"cash voucher", [](const QString& l) { T::voucher(voucher_tables::Cash, l); }},
        {"bank voucher", [](const QString& l) { T::voucher(voucher_tables::Bank, l); }},
        {"contra",
         [](const QString& l) {
             // The picked ledger is debited and the bank credited.
             AccTran p(Cn());
             T::fill(p, l, QString::fromLatin1(T::BankCode));
             SaveContraEntry(Cn(), p, true);
         }},
        {"journal",
         [](const QString& l) {
             JournalLines lines;
             lines[1] = {QStringLiteral("RAVI TRADERS"), QStringLiteral("50"), QString(), QString::fromLatin1(T::PartyCode)};
             lines[2] = {QStringLiteral("MEENA AGENCIES"), QString(), QStringLiteral("50"), l};
             JournalToSave j{kDay, {1, QString::fromLatin1(T::PartyCode), CellAmount(lines[1].debit), true}, lines, {}, true};
             SaveJournalEntry(Cn(), j, 0);
         }},
        {"journal, quick post",
         [](const QString& l) {
             // Debits the picked ledger and credits the party, 500.00, without building journal
             // lines.
             AccTran p(Cn());
             T::fill(p, l, QString::fromLatin1(T::PartyCode));
             PostJournal(Cn(), p, true);
         }},
        {"compound entry",
         [](const QString& l) {
             // One line on the picked ledger against the bank.
             SaveCompoundEntry(Cn(), QString::fromLatin1(T::BankCode), QStringLiteral("STATE BANK"), kDay,
                               {{l, QStringLiteral("MEENA AGENCIES"), dec("0"), dec("5"), dec("0"), {}, {}, {}, {}}});
         }},
        {"global entry",
         [](const QString& l) {
             // Debits the party and credits the picked ledger with 10.00 on branch and site 1;
             // `available` is filled in by Post and not checked here.
             GblTrn g(Cn());
             g.GtAmt = dec("10");
             g.GtDate = kDay;
             g.GtDCode = QString::fromLatin1(T::PartyCode);
             g.GtCCode = l;
             g.GtBranch = g.GtSite = 1;
             int available = 0;
             g.Post(true, false, QDate(2027, 3, 31), available);
         }},
        {"sales bill",
         [](const QString& l) {
             // Item 1 is named both by code 1 and by its user code "I1", so the item itself is on
             // file and the client ledger is the only missing reference.
             Sales bill;
             SalesBillInput in;
             in.typedType = QStringLiteral("B");
             in.date = kDay;
             in.clientName = QStringLiteral("MEENA AGENCIES");
             in.clientAcCode = l;
             SalesBillLine line = itemLine<SalesBillLine>(1);
             line.itemCode = QStringLiteral("I1");
             in.lines = {line};
             in.gross = in.gross0 = in.netTotal = dec("40");
             const SalesBillSaved saved = SaveSalesBill(Cn(), bill, in);
             if (!saved.saved)
                 throw DbError(saved.refusal);
         },
         true},
        {"purchase bill",
         [](const QString& l) {
             // The whole 40.00 is on credit to the picked supplier ledger, so the refusal has to
             // come before that credit posts.
             Purchase bill;
             PurchaseBillInput in;
             in.billNo = QStringLiteral("P1");
             in.date = kDay;
             in.supplierName = QStringLiteral("MEENA AGENCIES");
             in.clientAcCode = l;
             in.type = QStringLiteral("F");
             in.lines = {itemLine<PurchaseBillLine>(1)};
             in.gross = in.gross0 = in.netTotal = in.creditAmount = dec("40");
             const PurchaseBillSaved saved = SavePurchaseBill(Cn(), bill, in);
             if (!saved.saved)
                 throw DbError(saved.refusal);
         },
         true},
        {"damage entry", [](const QString& l) { T::damageEntry(l, QString()); }, true},
        // The second staff's ledger picked, the first left empty (no reference).
        {"damage entry, staff", [](const QString& l) { T::damageEntry(QString(), l); }},
        {"quotation work",
         [](const QString& l) {
             // The account name is carried on the quotation, so its refusal names MEENA AGENCIES.
             QtnTrn q;
             q.QtAccCode = l;
             q.QtAccName = QStringLiteral("MEENA AGENCIES");
             q.QtBranch = 1;
             q.QtDate = kDay;
             q.QtAmt = Decimal(2500);
             q.QtTypeOfWork = QStringLiteral("PAINTING");
             q.SaveAndPost(true);
         },
         true},
    };
}

// Runs the step and returns the DbError's text, or an empty string when the step returns normally;
// the tests take empty as "stored", and any other exception leaves the test.
QString refusalOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const DbError& e) {
        return e.text();
    }
    return {};
}

}  // namespace

TEST_F(ReferencesHeldTest, ALedgerDeletedOrMovedAfterItWasPickedIsNotPostedTo)
{
    // Appended to either the ledger's name or "Ledger" and its code, by whether the case is named.
    const QString supplier = QString::fromLatin1(Supplier);
    const QString gone = QStringLiteral(" was deleted or moved to another group on another workstation: nothing was saved.");
    for (const Case& c : postingSaves()) {
        for (const bool moved : {false, true}) {
            SCOPED_TRACE(std::string(c.document) + (moved ? ": moved to another group" : ": deleted"));
            // Each removal starts from the supplier restored after the last one, so the two
            // variants do not build on each other.
            if (moved)
                moveElsewhere(supplier, QString::fromLatin1(kMovedTo));
            else
                deleteElsewhere(supplier);
            // Taken after the removal on the other connection, so the comparison catches only what
            // the save itself writes.
            const QStringList before = written();
            EXPECT_EQ(refusalOf([&] { c.save(supplier); }),
                      (c.named ? QStringLiteral("MEENA AGENCIES") : QStringLiteral("Ledger 26300001")) + gone);
            EXPECT_EQ(written(), before) << "nothing written";
            // Put back even when an expectation failed above, so the next case still picks a
            // ledger that is on file.
            restoreSupplier();
        }
        // The ledger there: the same save is stored.
        SCOPED_TRACE(std::string(c.document) + ": the ledger there");
        // With the ledger there the same save must go through, showing the refusal came from the
        // missing ledger and not from the document itself.
        EXPECT_EQ(refusalOf([&] { c.save(supplier); }), QString());
    }
}

TEST_F(ReferencesHeldTest, AMergeWhoseSourceOrDestinationWentMeanwhileMergesNothing)
{
    // The supplier holds a posting, so a merge of it has work to do.
    voucher(voucher_tables::Cash, QString::fromLatin1(Supplier));
    const QString supplier = QString::fromLatin1(Supplier), party = QString::fromLatin1(Party);
    // Which side of the merge the supplier takes; the party is always the other side.
    struct Way {
        const char* what;
        bool supplierIsSource;
    };
    for (const Way way : {Way{"source", true}, Way{"destination", false}}) {
        for (const bool moved : {false, true}) {
            SCOPED_TRACE(std::string("the ") + way.what + (moved ? " moved to another group" : " deleted"));
            // Deleted with its postings gone too, as the ledger's Delete requires.
            if (moved) {
                moveElsewhere(supplier, QString::fromLatin1(kMovedTo));
            } else {
                // The supplier's postings go to the party first, on the other connection, so the
                // ledger has none when deleteElsewhere removes it.
                other->exec(QStringLiteral("UPDATE Trn_Mst SET Trn_DCode = ? WHERE Trn_DCode = ?"), {party, supplier});
                deleteElsewhere(supplier);
            }
            const QStringList before = written();
            // The supplier is passed as source or destination by `way`; either way it is the
            // ledger that is gone.
            const QString told = refusalOf([&] {
                if (way.supplierIsSource)
                    MergeLedgers(supplier, party, true, QStringLiteral("MEENA AGENCIES"), QStringLiteral("RAVI TRADERS"));
                else
                    MergeLedgers(party, supplier, true, QStringLiteral("RAVI TRADERS"), QStringLiteral("MEENA AGENCIES"));
            });
            // The same words whichever side went, since the refusal names the missing ledger.
            EXPECT_EQ(told, QStringLiteral("MEENA AGENCIES was deleted or moved to another group on another workstation: "
                                           "nothing was saved."));
            EXPECT_EQ(written(), before) << "nothing merged";
            // Only the deleted case moved the posting to the party; it goes back to the supplier
            // so the final merge still has a posting to move.
            if (!moved)
                Cn().exec(QStringLiteral("UPDATE Trn_Mst SET Trn_DCode = ? WHERE Trn_RefNo = "
                                         "(SELECT MAX(Trn_RefNo) FROM Trn_Mst)"),
                          {supplier});
            restoreSupplier();
        }
    }
    // Both there: merged.
    EXPECT_EQ(refusalOf([&] { MergeLedgers(supplier, party, false); }), QString());
    EXPECT_EQ(queryRows(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_DCode = ?"), {supplier}), QStringList{"0"});
}

// The cash and bank vouchers, journals, global and compound entries post on
// site 1, an opened contra on the site it was stored with, a sheet on the
// site its clerk picked and its lines' sites. That site deleted on another
// workstation before Save, or never on file: refused in words naming it,
// nothing written. Only a site the clerk picked is told as deleted on
// another workstation; the site a document posts on by itself may never
// have been on file.
TEST_F(ReferencesHeldTest, ASiteDeletedAfterItWasPickedIsNotPostedOn)
{
    // Each sheet is dated one day further on, so the sheet stored after the refusal and any later
    // sheet fall on days of their own.
    const QString employee = keepEmployee(QStringLiteral("DEVI"));
    int sheetDay = 0;
    const auto attendance = [&] {
        Attn a;
        a.AttDate = a.AttEntryDate = kDay.addDays(++sheetDay);
        a.AttBranch = 1;
        AttnLine line{employee, Decimal(1), {}, {}, {}, Decimal(9000), dec("360"), QStringLiteral("M"), 1};
        a.SaveSheet(true, {line});
    };
    const QString party = QString::fromLatin1(Party), supplier = QString::fromLatin1(Supplier);
    // Reuses a postingSaves case by its label, bound to the supplier, which is on file here; a
    // label with no case fails the test and returns a save that does nothing, which then also
    // fails the refusal check.
    const auto posting = [&](const char* document) -> std::function<void()> {
        for (const auto& c : postingSaves())
            if (std::string_view(c.document) == document)
                return [save = c.save, supplier] { save(supplier); };
        ADD_FAILURE() << "no save of a " << document;
        return [] {};
    };
    // `site` is the number the refusal names; `picked` chooses between "was deleted on another
    // workstation" and "is not on file".
    struct Case {
        const char* document;
        std::function<void()> save;
        int site;     // the one it names
        bool picked;  // by the clerk, from the sites on file
    };
    // Site 9 is never inserted, so that case is refused even after the site is put back, and its
    // success check is skipped.
    const Case cases[] = {
        {"cash voucher", [&] { voucher(voucher_tables::Cash, party); }, 1, false},
        {"bank voucher", [&] { voucher(voucher_tables::Bank, party); }, 1, false},
        {"contra opened with its site",
         [&] {
             AccTran p(Cn());
             fill(p, party, QString::fromLatin1(Bank));
             p.TrnSite = 1;
             SaveContraEntry(Cn(), p, true);
         },
         1, false},
        {"journal", posting("journal"), 1, false},
        {"compound entry", posting("compound entry"), 1, false},
        {"global entry", posting("global entry"), 1, false},
        {"attendance sheet", attendance, 1, true},
        {"cash voucher on a site never on file", [&] { voucher(voucher_tables::Cash, party, 9); }, 9, false},
    };
    // Trn_Nos is added, so a refused save that still took a transaction number shows as a change.
    const auto snapshot = [] {
        return rowsOf({"RecPay_Trn", "BankRecPay_Trn", "Trn_Mst", "Trn_Sub", "Trn_Nos", "Jrnl_Trn", "Jrnl_Sub", "CeBp_Trn",
                       "Gbl_Trn", "Gbl_Sub", "Attn_Trn", "Attn_Sub"});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Removed again on each pass, because keepSite below puts it back for the save that must
        // go through.
        other->exec(QStringLiteral("DELETE FROM Site_Mst WHERE St_Refno = 1"));
        const QStringList before = snapshot();
        // Example: the attendance sheet, picked, expects "Site 1 was deleted on another
        // workstation: nothing was saved."; the cash voucher on site 9 expects "Site 9 is not on
        // file: nothing was saved.".
        EXPECT_EQ(refusalOf(c.save),
                  QStringLiteral("Site %1 %2: nothing was saved.")
                      .arg(QString::number(c.site), c.picked ? QStringLiteral("was deleted on another workstation")
                                                             : QStringLiteral("is not on file")));
        EXPECT_EQ(snapshot(), before) << "nothing written";
        // The site there: the same save is stored.
        keepSite();
        // Only site 1 comes back with keepSite, so only those cases can then be stored.
        if (c.site == 1)
            EXPECT_EQ(refusalOf(c.save), QString());
    }
}

// A record picked, deleted on another workstation, then Save: refused in
// words naming it, nothing written. Each record is picked by the save that
// points at it; the deletion is the row gone, as its Delete leaves it.
TEST_F(ReferencesHeldTest, ARecordDeletedAfterItWasPickedIsRefusedByTheSave)
{
    // The records the cases below point at, each deleted and restored in turn: site 4,
    // designation, section, category and employee site 2, bank 7's branch 5, and item categories 1
    // and 3.
    Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (4, 'YARD')");
    Cn().exec("INSERT INTO Emp_Dsg (Ed_Code, Ed_Name) VALUES (2, 'FITTER')");
    Cn().exec("INSERT INTO Emp_Sec (Es_Code, Es_Name) VALUES (2, 'WORKSHOP')");
    Cn().exec("INSERT INTO Emp_Ctg (Ec_Code, Ec_Name) VALUES (2, 'SKILLED')");
    Cn().exec("INSERT INTO Emp_Site (Et_Code, Et_Name) VALUES (2, 'NORTH')");
    Cn().exec("INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (7, 'STATE BANK', 'SBI')");
    Cn().exec("INSERT INTO Bank_Branch (Bb_Code, Bb_BmCode, Bb_Name, Bb_DispName) VALUES (5, 7, 'PALAYAM', 'SBI PALAYAM')");
    Cn().exec("INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (1, 'ALL ITEMS'), (3, 'GROCERY')");

    // No client, so item 2 is the only record the bill points at.
    const auto salesBill = [&] {
        Sales bill;
        SalesBillInput in;
        in.typedType = QStringLiteral("B");
        in.date = kDay;
        SalesBillLine line = itemLine<SalesBillLine>(2);
        line.itemCode = QStringLiteral("I2");
        in.lines = {line};
        in.gross = in.gross0 = in.netTotal = dec("40");
        if (const SalesBillSaved saved = SaveSalesBill(Cn(), bill, in); !saved.saved)
            throw DbError(saved.refusal);
    };
    // The bill number is built from item and site: item 2 with no site (0) gives "P20", item 1 on
    // site 4 gives "P14", so the two purchase cases never share a number.
    const auto purchaseBill = [&](int item, int site) {
        Purchase bill;
        PurchaseBillInput in;
        in.billNo = QStringLiteral("P%1%2").arg(item).arg(site);
        in.date = kDay;
        in.supplierName = QStringLiteral("MEENA AGENCIES");
        in.clientAcCode = QString::fromLatin1(Supplier);
        in.type = QStringLiteral("F");
        in.site = site;
        in.siteText = QStringLiteral("YARD");
        in.lines = {itemLine<PurchaseBillLine>(item)};
        in.gross = in.gross0 = in.netTotal = in.creditAmount = dec("40");
        if (const PurchaseBillSaved saved = SavePurchaseBill(Cn(), bill, in); !saved.saved)
            throw DbError(saved.refusal);
    };
    // No client and no staff ledger: only item 2 is referenced.
    const auto damage = [] { damageEntry(QString(), QString(), 2); };
    // An issue or a return seen through StockNote, with the matching tables; the number and line
    // id come from those tables, so the same note can be refused and then stored.
    const auto note = [&](bool issue) {
        Issue i;
        Rec r;
        StockNote& n = issue ? static_cast<StockNote&>(i) : static_cast<StockNote&>(r);
        const StockNoteTables& t = issue ? StockNoteTables::issues() : StockNoteTables::returns();
        n.no = NextNoteNo(Cn(), t);
        n.date = kDay;
        n.fs = NoteBookLetter(t, QStringLiteral("F"));
        n.total = dec("40");
        const std::vector<StockNoteLine> lines{{1, NextLineId(Cn(), t, 1), 2, QStringLiteral("ITEM 2"), dec("40"), Decimal(1), dec("40")}};
        // SaveStockNote returns the refusal text, empty when stored; a refusal is thrown as a
        // DbError for refusalOf.
        if (const QString refused = SaveStockNote(Cn(), n, lines, NoteNumber::Proposed); !refused.isEmpty())
            throw DbError(refused);
    };
    // A kit whose one line is item 2, at 40.00 for quantity 1.
    const auto kit = [&] {
        KitMst k;
        k.KmName = QStringLiteral("STARTER KIT");
        KitLine line;
        line.KrSlNo = 1;
        line.KrItCd = 2;
        line.KrItName = QStringLiteral("ITEM 2");
        line.KrRate = line.KrGross = line.KrNetTotal = dec("40");
        line.KrQty = Decimal(1);
        k.SaveWithLines(true, {line});
    };
    // On file by site 4 only, with no site name, so its refusal reads "Site 4".
    const auto quotation = [&] {
        QtnTrn q;
        q.QtAccCode = QString::fromLatin1(Supplier);
        q.QtAccName = QStringLiteral("MEENA AGENCIES");
        q.QtBranch = 1;
        q.QtDate = kDay;
        q.QtAmt = Decimal(2500);
        q.QtSite = 4;
        q.SaveAndPost(true);
    };
    // Denominations on site 4; like the quotation it has no site name, so its refusal reads "Site
    // 4".
    const auto denominations = [&] {
        Deno d;
        d.DtDate = kDay;
        d.DtSite = 4;
        d.Dt100 = 2;
        d.DtTotal = dec("200");
        d.DtFs = QStringLiteral("F");
        d.SaveDnm(Deno::Add);
    };
    // From site 4 with its name YARD, so its refusal names YARD.
    const auto liquorNote = [&] {
        Isl note;
        note.IltNoteNo = 1;
        note.IltDate = kDay;
        note.IltFromSite = 4;
        note.IltFromSiteName = QStringLiteral("YARD");
        note.IltFs = QStringLiteral("F");
        note.SaveIslTrn(true);
    };
    // A liquor note between no sites, on file before its line is saved.
    Isl liquor;
    // Saved once before the cases, with no sites, so the line saved later finds its note on file
    // and points only at item 2.
    liquor.IltNoteNo = 2;
    liquor.IltDate = kDay;
    liquor.IltFs = QStringLiteral("F");
    liquor.SaveIslTrn(true);
    // Reuses that note's object and saves only the line; its refusal spells "Item 2", not the
    // item's name.
    const auto liquorLine = [&] {
        liquor.IlsItCd = 2;
        liquor.IlsMsr[0] = Decimal(1);
        liquor.SaveIslSub();
    };
    // Both the master and the line point at item 2; `line` picks which of the two is saved.
    const auto allocation = [&](bool line) {
        AlcMst a;
        a.AlcItCd = a.AlsItCd = 2;
        a.AlcItName = a.AlsItName = QStringLiteral("ITEM 2");
        a.AlcPrtn = a.AlsPrt = dec("30");
        a.AlsSlno = 1;
        if (line)
            a.SaveAllocationSub();
        else
            a.SaveAllocationMst();
    };
    // Each call takes a new name, DEVI 1, DEVI 2 and so on, so the stored retry of one case does
    // not reuse an earlier employee's name.
    int employees = 0;
    const auto employee = [&](int dsg, int sec, int ctg, int site) {
        Employee e;
        e.EmpName = QStringLiteral("DEVI %1").arg(++employees);
        e.EmpCrDr = QStringLiteral("D");
        e.EmpSalType = QStringLiteral("M");
        e.EmpActive = QStringLiteral("A");
        // A code of 0 is one not picked and leaves its name empty; each case picks one of the
        // four, so exactly that one record is referenced.
        e.EmpDsgCode = dsg;
        e.EmpSecCode = sec;
        e.EmpCtgCode = ctg;
        e.EmpSitCode = site;
        // As the window shows each one picked.
        e.EmpDsgName = dsg ? QStringLiteral("FITTER") : QString();
        e.EmpSecName = sec ? QStringLiteral("WORKSHOP") : QString();
        e.EmpCtgName = ctg ? QStringLiteral("SKILLED") : QString();
        e.EmpSitName = site ? QStringLiteral("NORTH") : QString();
        e.SaveEmp_Mst(true);
    };
    // Points at bank 7's branch 5 and shows its display name SBI PALAYAM, the name the refusal
    // uses.
    const auto member = [&] {
        MbrMst m;
        m.MbName = QStringLiteral("LATHA");
        m.MbRegNo = QStringLiteral("R1");
        m.MbBankBranch = 5;
        m.MbBankBranchName = QStringLiteral("SBI PALAYAM");
        m.SaveMbr_Mst(true);
    };
    // A new item in category 3; SaveItm returns false on a refusal, read back through refusal().
    const auto item = [&] {
        ItemMaster i;
        i.ItmName = QStringLiteral("ITEM 9");
        i.ItmCatCode = 3;
        i.ItmCatNam = QStringLiteral("GROCERY");
        if (!i.SaveItm(false))
            throw DbError(i.refusal());
    };

    // One record to remove: the label for the trace, the SQL run on the other connection, and the
    // SQL that puts it back on Cn() before the retry.
    struct Gone {
        const char* record;
        const char* deletion;  // the row's Delete, on the second workstation
        const char* restore;   // the row back, for the next case
    };
    const Gone item2{"ITEM 2", "DELETE FROM Itm_Mst WHERE Itm_Code = 2",
                     "INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_Rate, Itm_Tax) VALUES (2, 'I2', 'ITEM 2', 0, 0)"};
    const Gone site{"the site", "DELETE FROM Site_Mst WHERE St_Refno = 4", "INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (4, 'YARD')"};
    struct Case {
        const char* document;
        Gone gone;
        std::function<void()> save;
        const char* words;
    };
    // Item 2's refusal shared by every case that names the item by its name.
    const char* itemGone = "ITEM 2 was deleted on another workstation: nothing was saved.";
    // The words follow what the document holds: the purchase bill and liquor note carry the site
    // name YARD, the quotation and denomination count only its number 4.
    const Case cases[] = {
        {"sales bill", item2, salesBill, itemGone},
        {"purchase bill", item2, [&] { purchaseBill(2, 0); }, itemGone},
        {"damage entry", item2, damage, itemGone},
        {"store issue note", item2, [&] { note(true); }, itemGone},
        {"store return note", item2, [&] { note(false); }, itemGone},
        {"kit", item2, kit, itemGone},
        {"purchase bill", site, [&] { purchaseBill(1, 4); }, "YARD was deleted on another workstation: nothing was saved."},
        {"quotation work", site, quotation, "Site 4 was deleted on another workstation: nothing was saved."},
        {"denomination count", site, denominations, "Site 4 was deleted on another workstation: nothing was saved."},
        {"liquor issue note", site, liquorNote, "YARD was deleted on another workstation: nothing was saved."},
        {"liquor issue note's line", item2, liquorLine, "Item 2 was deleted on another workstation: nothing was saved."},
        {"allocation", item2, [&] { allocation(false); }, itemGone},
        {"allocation line", item2, [&] { allocation(true); }, itemGone},
        {"employee", {"the designation", "DELETE FROM Emp_Dsg WHERE Ed_Code = 2", "INSERT INTO Emp_Dsg (Ed_Code, Ed_Name) VALUES (2, 'FITTER')"},
         [&] { employee(2, 0, 0, 0); }, "FITTER was deleted on another workstation: nothing was saved."},
        {"employee", {"the section", "DELETE FROM Emp_Sec WHERE Es_Code = 2", "INSERT INTO Emp_Sec (Es_Code, Es_Name) VALUES (2, 'WORKSHOP')"},
         [&] { employee(0, 2, 0, 0); }, "WORKSHOP was deleted on another workstation: nothing was saved."},
        {"employee", {"the category", "DELETE FROM Emp_Ctg WHERE Ec_Code = 2", "INSERT INTO Emp_Ctg (Ec_Code, Ec_Name) VALUES (2, 'SKILLED')"},
         [&] { employee(0, 0, 2, 0); }, "SKILLED was deleted on another workstation: nothing was saved."},
        {"employee", {"the site", "DELETE FROM Emp_Site WHERE Et_Code = 2", "INSERT INTO Emp_Site (Et_Code, Et_Name) VALUES (2, 'NORTH')"},
         [&] { employee(0, 0, 0, 2); }, "NORTH was deleted on another workstation: nothing was saved."},
        {"member", {"the bank branch", "DELETE FROM Bank_Branch WHERE Bb_Code = 5",
                    "INSERT INTO Bank_Branch (Bb_Code, Bb_BmCode, Bb_Name, Bb_DispName) VALUES (5, 7, 'PALAYAM', 'SBI PALAYAM')"},
         member, "SBI PALAYAM was deleted on another workstation: nothing was saved."},
        {"item", {"the category", "DELETE FROM Cat_Mst WHERE Cat_Code = 3", "INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (3, 'GROCERY')"},
         item, "GROCERY was deleted on another workstation: nothing was saved."},
    };
    // Every table these saves may write, masters included, so a refused save that wrote anywhere
    // among them is caught.
    const auto snapshot = [] {
        return rowsOf({"Sls_Trn", "Sls_Sub", "Prh_Trn", "Prh_Sub", "Dmg_Trn", "Dmg_Sub", "Iss_Trn", "Iss_Sub", "Rec_Trn",
                       "Rec_Sub", "Kit_Mst", "Kit_Rate", "Qtn_Trn", "Emp_Mst", "Ac_Mst", "Mbr_Mst", "Mbr_Spn", "Itm_Mst",
                       "Trn_Mst", "Trn_Sub", "Dnm_Trn", "Isl_Trn", "Isl_Sub", "Alc_Mst", "Alc_Sub"});
    };
    // Each case removes its record on the other workstation, expects the refusal and an unchanged
    // snapshot, puts the record back, then expects the same save to be stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.document) + ": " + c.gone.record + " deleted");
        other->exec(QString::fromLatin1(c.gone.deletion));
        const QStringList before = snapshot();
        EXPECT_EQ(refusalOf(c.save), QString::fromLatin1(c.words));
        EXPECT_EQ(snapshot(), before) << "nothing written";
        // Put back on Cn() before the retry, so the record is on file when the same save is run
        // again.
        Cn().exec(QString::fromLatin1(c.gone.restore));
        // The record there: the same save is stored.
        EXPECT_EQ(refusalOf(c.save), QString());
    }
}

}  // namespace kovra::test
