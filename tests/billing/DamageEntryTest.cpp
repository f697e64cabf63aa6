// Saving, reloading, modifying and deleting damage entries as the damage
// screen does it: the two series and their numbers, the lines replaced on a
// modify, the refusals, a failure that leaves nothing half written, and the
// entry list of every workstation.

#include "DamageEntry.h"
#include "KeptOnFile.h"
#include "TestSupport.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace kovra;

namespace {

const QString Client = QStringLiteral("20300001");

class DamageEntries : public test::CompanyDbTest {
protected:
    // The client's ledger and the items the entries name: a save refuses a
    // ledger or an item not on file.
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        test::keepLedger(Client, QStringLiteral("O'BRIEN TRADERS"));
        for (int i = 1; i <= 20; ++i)
            Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name) VALUES (?, ?, ?)"),
                      {i, QString::number(i), QStringLiteral("ITEM %1").arg(i)});
    }
    // An entry of `lines` lines of 105.00 with 4 % tax, quantity 1 each.
    static DamageInput entry(int lines, const QString& type = QStringLiteral("E"))
    {
        DamageInput in;
        in.typedType = type;
        in.date = QDate(2026, 5, 10);
        in.clientAcCode = Client;
        in.clientCode = Client.toInt();
        in.clientName = QStringLiteral("O'BRIEN TRADERS");
        in.place = QStringLiteral("MAIN ROAD");
        for (int i = 1; i <= lines; ++i) {
            DamageLine l;
            l.slNo = i;
            l.itCd = i;
            l.name = QStringLiteral("ITEM %1").arg(i);
            l.rate = Decimal(104);
            l.qty = Decimal(1);
            l.taxPer = Decimal(4);
            l.gross = Decimal(100);
            l.tax = Decimal(4);
            in.lines.push_back(l);
        }
        in.gross = in.gross4 = Decimal(100 * lines);
        in.taxAmount = in.ipt4 = Decimal(4 * lines);
        in.netTotal = Decimal(104 * lines);
        return in;
    }
    // The entry `saved` chosen from the list for modifying, the box showing `type`.
    static DamageInput modify(DamageInput in, const DamageSaved& saved, const QString& type)
    {
        in.mode = QLatin1Char('M');
        in.loadedRefNo = saved.refNo;
        in.loadedSeries = saved.series;
        in.loadedNumber = saved.number;
        in.loadedPFlag = QStringLiteral("N");
        in.typedType = type;
        return in;
    }
    DamageSaved save(const DamageInput& in)
    {
        Damage record;
        return SaveDamageEntry(Cn(), record, in);
    }
    QStringList lines(int refNo)
    {
        return test::queryRows(QStringLiteral("SELECT Ds_Fs, Ds_InvNo, Ds_Slno, Ds_ItName, Ds_ClAcCd FROM Dmg_Sub "
                                              "WHERE Ds_Refno = ? ORDER BY Ds_Slno"),
                               {refNo});
    }
    int count(const QString& sql, const QVariantList& binds = {}) { return Cn().scalar(sql, binds).toInt(); }
};

}  // namespace

TEST_F(DamageEntries, SeriesAndNumbers)
{
    // Each new entry takes the next number of its own series; an empty box gives "B".
    struct Case {
        const char* typed;
        const char* expected;  // series and number
    };
    for (const Case& c : {Case{"E", "E1"}, Case{"E", "E2"}, Case{"B", "B1"}, Case{"", "B2"}, Case{"E", "E3"}}) {
        const DamageSaved s = save(entry(1, QString::fromLatin1(c.typed)));
        ASSERT_TRUE(s.saved);
        EXPECT_EQ(s.series + s.number, QString::fromLatin1(c.expected));
        EXPECT_EQ(lines(s.refNo).value(0).section(u'|', 0, 1), QString::fromLatin1(c.expected).insert(1, u'|'));
    }
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Dt_Fs, Dt_InvNo, Dt_P_Flag, Dt_NetAmt, Dt_ClientName FROM Dmg_Trn "
                                             "WHERE Dt_Fs = 'B' ORDER BY Dt_Refno")),
              (QStringList{QStringLiteral("B|1|N|1040000|O'BRIEN TRADERS"),
                           QStringLiteral("B|2|N|1040000|O'BRIEN TRADERS")}));
    // Nothing is posted and no stock moves.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), 0);
}

TEST_F(DamageEntries, ModifyKeepsTheReferenceReplacesTheLinesAndMayChangeTheSeries)
{
    save(entry(1, QStringLiteral("E")));  // "E" 1
    const DamageSaved b = save(entry(3, QStringLiteral("B")));
    ASSERT_EQ(b.series + b.number, u"B1");

    // Same series: the number stays, three lines become two.
    DamageInput fewer = modify(entry(2, QStringLiteral("B")), b, QStringLiteral("B"));
    fewer.lines[1].name = QStringLiteral("CHANGED");
    const DamageSaved kept = save(fewer);
    EXPECT_EQ(kept.refNo, b.refNo);
    EXPECT_EQ(kept.series + kept.number, u"B1");
    EXPECT_EQ(lines(b.refNo), (QStringList{QStringLiteral("B|1|1|ITEM 1|20300001"), QStringLiteral("B|1|2|CHANGED|20300001")}));

    // Typed "E": the entry moves to the next "E" number and its lines carry "E".
    const DamageSaved moved = save(modify(entry(2), kept, QStringLiteral("E")));
    EXPECT_EQ(moved.refNo, b.refNo);
    EXPECT_EQ(moved.series + moved.number, u"E2");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT DISTINCT Ds_Fs, Ds_InvNo FROM Dmg_Sub WHERE Ds_Refno = ?"), {b.refNo}),
              QStringList{QStringLiteral("E|2")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Dmg_Trn")), 2);

    // Loaded back as the screen shows it.
    const auto loaded = LoadDamageEntry(Cn(), b.refNo);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->series + loaded->number, u"E2");
    EXPECT_EQ(loaded->netTotal.toString(2), u"208.00");
    EXPECT_EQ(loaded->clientAcCode, Client);
    ASSERT_EQ(loaded->lines.size(), 2u);
    EXPECT_EQ(loaded->lines[1].name, u"ITEM 2");
    EXPECT_FALSE(LoadDamageEntry(Cn(), 999));
}

TEST_F(DamageEntries, RefusalsAndDeletion)
{
    const DamageSaved keep = save(entry(2));
    const DamageSaved gone = save(entry(3));
    // A modify before an entry was chosen, or a save in view mode, writes nothing.
    DamageInput notChosen = entry(1);
    notChosen.mode = QLatin1Char('M');
    DamageInput viewing = entry(1);
    viewing.mode = QLatin1Char('V');
    for (const DamageInput& in : {notChosen, viewing}) {
        const DamageSaved s = save(in);
        EXPECT_FALSE(s.saved);
        EXPECT_EQ(s.refusal, u"Invalid Bill No");
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Dmg_Trn")), 2);

    DeleteDamageEntry(Cn(), gone.refNo);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Dt_Refno FROM Dmg_Trn")), QStringList{QString::number(keep.refNo)});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Dmg_Sub WHERE Ds_Refno = ?"), {gone.refNo}), 0);
    EXPECT_EQ(lines(keep.refNo).size(), 2);
}

TEST_F(DamageEntries, AFailureAtTheLinesLeavesNothingHalfWritten)
{
    const DamageSaved old = save(entry(3, QStringLiteral("B")));
    const QStringList oldLines = lines(old.refNo);
    test::refuseInserts(QStringLiteral("Dmg_Sub"));

    // A new entry: neither its header nor its number is kept.
    EXPECT_THROW(save(entry(2, QStringLiteral("B"))), DbError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Dmg_Trn")), 1);
    // A modified one keeps its old lines and its old header.
    DamageInput changed = modify(entry(2), old, QStringLiteral("E"));
    changed.clientName = QStringLiteral("SOMEONE ELSE");
    EXPECT_THROW(save(changed), DbError);
    EXPECT_EQ(lines(old.refNo), oldLines);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Dt_Fs, Dt_InvNo, Dt_ClientName FROM Dmg_Trn")),
              QStringList{QStringLiteral("B|1|O'BRIEN TRADERS")});
}

TEST_F(DamageEntries, TheEntryListShowsEveryWorkstationsEntries)
{
    for (const char* host : {"WS-ONE", "WS-TWO"}) {
        seams::setWorkstation(std::make_shared<FixedWorkstation>(QString::fromLatin1(host)));
        save(entry(1, QStringLiteral("B")));
    }
    // By client name: highest number first; by number: the typed prefix.
    const auto listed = [](bool byFirst, const QString& typed) {
        const DamageListSql q = damageListQuery(Cn(), DamageList::Entries, byFirst, typed);
        QSqlQuery rows = Cn().exec(q.sql, q.binds);
        QStringList out;
        while (rows.next())
            out << rows.value(1).toString() + u' ' + rows.value(2).toString() + u' ' + rows.value(5).toString();
        return out;
    };
    EXPECT_EQ(listed(true, QStringLiteral("o'b")),
              (QStringList{QStringLiteral("2 10/05/2026 104.00"), QStringLiteral("1 10/05/2026 104.00")}));
    EXPECT_EQ(listed(false, QStringLiteral("2")), QStringList{QStringLiteral("2 10/05/2026 104.00")});
}

// Entries of one number and date (one in each series) list in one order on
// both back ends, the later entry first: with the number and date alone the
// two came apart on SQLite and PostgreSQL, and a pick of the same row opened
// another entry on each.
TEST_F(DamageEntries, EntriesOfOneNumberAndDateListLaterFirstOnBothBackEnds)
{
    const DamageSaved first = save(entry(1, QStringLiteral("B")));
    const DamageSaved second = save(entry(1, QStringLiteral("E")));
    ASSERT_EQ(first.number, second.number);
    const QStringList laterFirst{QString::number(second.refNo), QString::number(first.refNo)};
    for (const bool byFirst : {true, false}) {
        SCOPED_TRACE(byFirst ? "by client" : "by number");
        const DamageListSql q = damageListQuery(Cn(), DamageList::Entries, byFirst, byFirst ? QStringLiteral("o'b") : QString());
        QSqlQuery rows = Cn().exec(q.sql, q.binds);
        QStringList refNos;
        while (rows.next())
            refNos << rows.value(3).toString();
        EXPECT_EQ(refNos, laterFirst);
    }
}
