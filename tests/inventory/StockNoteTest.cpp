// Store issues and issue returns as records: whole saves, changes and
// deletes in one transaction each, the numbers and line ids they are offered,
// the line arithmetic, the note lists, the day's list against golden files,
// two workstations saving at once; and the liquor issue and allocation
// records.

#include "Database.h"
#include "InventoryFixture.h"
#include "KeptOnFile.h"
#include "LiquorRecords.h"
#include "StockNote.h"
#include "TextReport.h"
#include "User.h"

#include <QSqlQuery>
#include <thread>

using namespace kovra;

namespace {

// Parses a literal into a Decimal by taking parse's result unchecked; every literal passed in this
// file is a valid number.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

StockNoteLine line(int slNo, int itCd, const char* name, const char* rate, const char* qty)
{
    StockNoteLine l;
    l.slNo = slNo;
    l.itmIssId = 100 + slNo;
    l.itCd = itCd;
    l.name = QString::fromLatin1(name);
    l.rate = dec(rate);
    l.qty = dec(qty);
    l.total = *NoteLineAmount(l.rate, l.qty);
    return l;
}

// Runs each case on issues and on returns.
class StockNoteTest : public test::LetterheadTest, public ::testing::WithParamInterface<bool> {
protected:
    // The items the notes' lines name: a save refuses an item not on file.
    void SetUp() override
    {
        test::LetterheadTest::SetUp();
        if (IsSkipped())
            return;
        // Items 5, 6 and 7 are the codes every line in these tests names.
        for (int code : {5, 6, 7})
            Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name) VALUES (?, ?, ?)"),
                      {code, QString::number(code), QStringLiteral("ITEM %1").arg(code)});
    }
    // The parameter picks the table set, true for issues and false for returns; record() returns
    // the matching record type.
    const StockNoteTables& t() const { return GetParam() ? StockNoteTables::issues() : StockNoteTables::returns(); }
    std::unique_ptr<StockNote> record() const
    {
        if (GetParam())
            return std::make_unique<Issue>();
        return std::make_unique<Rec>();
    }
    // A note saved as the screen saves it; its key.
    qint32 save(qint32 refNo, int no, QDate date, const std::vector<StockNoteLine>& lines, const char* fs = "F")
    {
        auto r = record();
        r->refNo = refNo;
        r->no = no;
        r->date = date;
        r->fs = QString::fromLatin1(fs);
        for (const StockNoteLine& l : lines)
            r->total += l.total;
        EXPECT_EQ(SaveStockNote(Cn(), *r, lines, NoteNumber::Typed), QString());
        return r->refNo;
    }
    // "refno|no|total|fs" of the header, then "slno|itcd|name|qty|total|fs" of each line.
    QStringList stored(qint32 refNo) const
    {
        QStringList out = test::queryRows(
            QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %1 = ?")
                .arg(t().h("RefNo"), t().h("No"), t().h("Total"), t().h("Fs"), t().h("From"), t().h("To"), t().trn),
            {refNo});
        out += test::queryRows(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 WHERE %9 = ? ORDER BY %1")
                                   .arg(t().l("Slno"), t().l("ItCd"), t().l("Name"), t().l("Qty"), t().l("Total"),
                                        t().l("Fs"), t().l("No"), t().sub, t().l("Refno")),
                               {refNo});
        return out;
    }
    int count(const QString& table) const
    {
        return Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
};

const QDate Day(2026, 6, 15);

}  // namespace

// Names each run Issues or Returns by its parameter.
INSTANTIATE_TEST_SUITE_P(IssuesAndReturns, StockNoteTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Issues" : "Returns"; });

TEST_P(StockNoteTest, NotesAreSavedChangedAndDeletedWhole)
{
    // An empty table offers number 1.
    EXPECT_EQ(NextNoteNo(Cn(), t()), 1);

    StockNoteLine firstLine = line(1, 5, "SUGAR", "2", "3");
    firstLine.itmIssId = 99;
    const qint32 first = save(0, 7, Day, {firstLine});
    EXPECT_EQ(first, 1);
    const QStringList firstStored{u"1|7|60000|F|0|0"_qs, u"1|5|SUGAR|30000|60000|F|7"_qs};
    EXPECT_EQ(stored(first), firstStored);
    // After note number 7 the next offer is 8: it follows the largest stored number, not the count
    // of notes.
    EXPECT_EQ(NextNoteNo(Cn(), t()), 8);

    const qint32 second = save(0, 8, Day, {line(1, 5, "SUGAR", "1500", "2"), line(2, 6, "TEA", "10.45", "1")}, "S");
    EXPECT_EQ(second, 2);
    // 1500 x 2 is 3000 and 10.45 x 1 is 10.45, so the header holds 3010.45, read as 30104500.
    EXPECT_EQ(stored(second), (QStringList{u"2|8|30104500|S|0|0"_qs, u"1|5|SUGAR|20000|30000000|S|8"_qs,
                                           u"2|6|TEA|10000|104500|S|8"_qs}));

    // A change rewrites the header in place and replaces the lines.
    EXPECT_EQ(save(second, 9, Day, {line(1, 6, "TEA", "20", "3")}), second);
    // The change left fs at its default F, wrote number 9 onto the new line, and added no header:
    // the count stays at 2.
    EXPECT_EQ(stored(second), (QStringList{u"2|9|600000|F|0|0"_qs, u"1|6|TEA|30000|600000|F|9"_qs}));
    EXPECT_EQ(count(t().trn), 2);

    const std::optional<LoadedStockNote> loaded = LoadStockNote(Cn(), t(), second);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->no, 9);
    EXPECT_EQ(loaded->date, Day);
    EXPECT_EQ(loaded->total, dec("60"));
    ASSERT_EQ(loaded->lines.size(), 1u);
    // Id 101 is what line() gave serial 1, carried through the save and the load.
    EXPECT_EQ(loaded->lines[0].itmIssId, 101);
    // An unknown key loads nothing.
    EXPECT_FALSE(LoadStockNote(Cn(), t(), 99));

    DeleteStockNote(Cn(), t(), second);
    EXPECT_TRUE(stored(second).isEmpty());
    // Deleting the second note leaves the first exactly as stored.
    EXPECT_EQ(stored(first), firstStored);
}

TEST_P(StockNoteTest, AChangeToANoteThatIsGoneWritesNothing)
{
    auto r = record();
    r->refNo = 5;
    r->no = 1;
    r->date = Day;
    r->total = dec("1");
    // A nonzero refNo asks for a change; key 5 does not exist, so the save returns the refusal
    // text and neither table gains a row.
    EXPECT_EQ(SaveStockNote(Cn(), *r, {line(1, 5, "SUGAR", "1", "1")}, NoteNumber::Typed), u"No Record Found");
    EXPECT_EQ(count(t().trn), 0);
    EXPECT_EQ(count(t().sub), 0);
}

TEST_P(StockNoteTest, ASaveFailingAfterItsHeaderLeavesTheOldNoteWhole)
{
    const qint32 key = save(0, 3, Day, {line(1, 5, "SUGAR", "10", "1"), line(2, 6, "TEA", "5", "2")});
    const QStringList before = stored(key);
    // From here any insert into the line table fails, which comes after the header is written.
    test::refuseInserts(t().sub);

    auto changed = record();
    changed->refNo = key;
    changed->no = 4;
    changed->date = Day;
    changed->total = dec("1");
    // The header rewrite is rolled back with the failed line insert, so the note reads as before.
    EXPECT_THROW(SaveStockNote(Cn(), *changed, {line(1, 6, "TEA", "1", "1")}, NoteNumber::Typed), DbError);
    EXPECT_EQ(stored(key), before);

    auto added = record();
    added->no = 5;
    added->date = Day;
    added->total = dec("1");
    EXPECT_THROW(SaveStockNote(Cn(), *added, {line(1, 6, "TEA", "1", "1")}, NoteNumber::Proposed), DbError);
    // A failed add leaves refNo at 0 and no new header, so the record still counts as unsaved.
    EXPECT_EQ(added->refNo, 0);
    EXPECT_EQ(count(t().trn), 1);
}

TEST_P(StockNoteTest, LineIdsFollowTheLargestIdAndTheRow)
{
    // With no lines on file every row is offered id 1.
    EXPECT_EQ(NextLineId(Cn(), t(), 1), 1);
    EXPECT_EQ(NextLineId(Cn(), t(), 3), 1);
    StockNoteLine l = line(1, 5, "SUGAR", "1", "1");
    l.itmIssId = 40;
    save(0, 1, Day, {l});
    EXPECT_EQ(NextLineId(Cn(), t(), 1), 41);
    // Once id 40 is stored, row 1 is offered 41 and row 3 is offered 43: the largest id plus the
    // row number.
    EXPECT_EQ(NextLineId(Cn(), t(), 3), 43);
}

// Two workstations picking items at the same moment are proposed the same
// line ids; the second save must not file its lines under ids already taken.
TEST_P(StockNoteTest, ALineIdTakenMeanwhileIsReplacedByAFreeOne)
{
    const auto ids = [this](qint32 key) {
        return test::queryRows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                                   .arg(t().l("ItmIssId"), t().sub, t().l("Refno"), t().l("Slno")),
                               {key});
    };
    StockNoteLine noId = line(3, 7, "SALT", "1", "1");
    noId.itmIssId = 0;
    const qint32 first = save(0, 1, Day, {line(1, 5, "SUGAR", "1", "1"), line(2, 6, "TEA", "1", "1")});
    // line() proposes 101 and 102 again, which the first note holds, and the third line brings id
    // 0; all three are stored under the next free ids, 103 to 105.
    const qint32 second = save(0, 2, Day, {line(1, 5, "SUGAR", "1", "1"), line(2, 6, "TEA", "1", "1"), noId});
    EXPECT_EQ(ids(first), (QStringList{u"101"_qs, u"102"_qs}));
    EXPECT_EQ(ids(second), (QStringList{u"103"_qs, u"104"_qs, u"105"_qs}));
    // A change of a note keeps its own ids.
    save(first, 1, Day, {line(1, 5, "SUGAR", "2", "1"), line(2, 6, "TEA", "1", "1")});
    // Changing the first note keeps 101 and 102 even though they are taken, since they are its
    // own.
    EXPECT_EQ(ids(first), (QStringList{u"101"_qs, u"102"_qs}));
}

// Numbers are never shared. The number box is proposed when a note is begun:
// when another workstation saved a note under it meanwhile, the new note takes
// the next number. A number the clerk typed, or gave a note being changed,
// that another note holds is refused and nothing is written.
TEST_P(StockNoteTest, ANoteNumberIsNeverShared)
{
    const auto numbers = [this] {
        return test::queryRows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(t().h("No"), t().trn, t().h("RefNo")));
    };
    save(0, 4, Day, {line(1, 5, "SUGAR", "1", "1")});
    save(0, 7, Day, {line(1, 5, "SUGAR", "1", "1")});
    const auto other = secondConnection();
    // The cases run in order against one shared table, so each after list grows from the one
    // before; refNo 1 is the note numbered 4. For the proposal case the second connection first
    // saves number 8, and the note proposed 8 is stored as 9.
    struct Case {
        const char* what;
        qint32 refNo;
        int no;
        NoteNumber number;
        int takenMeanwhile;  // a number another workstation saves first, or 0
        const char* refusal;
        int storedAs;
        QStringList after;
        const char* firstNoteLine;  // the line of note 4, changed only by a change that saved
    } cases[] = {
        {"a typed free number", 0, 5, NoteNumber::Typed, 0, "", 5, {"4", "7", "5"}, "SUGAR"},
        {"a typed taken number", 0, 4, NoteNumber::Typed, 0, NoteNumberTaken, 4, {"4", "7", "5"}, "SUGAR"},
        {"the proposal taken meanwhile", 0, 8, NoteNumber::Proposed, 8, "", 9, {"4", "7", "5", "8", "9"}, "SUGAR"},
        {"a change to a taken number", 1, 7, NoteNumber::Typed, 0, NoteNumberTaken, 7, {"4", "7", "5", "8", "9"}, "SUGAR"},
        {"a change keeping its own number", 1, 4, NoteNumber::Typed, 0, "", 4, {"4", "7", "5", "8", "9"}, "TEA"},
        // A typed number leaves room for the numbers drawn on after it.
        {"a typed number above the largest", 0, 1000000000, NoteNumber::Typed, 0, NoteNumberTooLarge, 1000000000,
         {"4", "7", "5", "8", "9"}, "TEA"},
        {"the largest typed number", 0, 999999999, NoteNumber::Typed, 0, "", 999999999,
         {"4", "7", "5", "8", "9", "999999999"}, "TEA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.takenMeanwhile) {
            auto meanwhile = record();
            meanwhile->no = c.takenMeanwhile;
            meanwhile->date = Day;
            meanwhile->total = dec("1");
            ASSERT_EQ(SaveStockNote(*other, *meanwhile, {line(1, 5, "SUGAR", "1", "1")}, NoteNumber::Proposed), QString());
        }
        auto r = record();
        r->refNo = c.refNo;
        r->no = c.no;
        r->date = Day;
        r->fs = QStringLiteral("F");
        r->total = dec("2");
        EXPECT_EQ(SaveStockNote(Cn(), *r, {line(1, 6, "TEA", "2", "1")}, c.number), QString::fromLatin1(c.refusal));
        // SaveStockNote writes the number it stored back into no, which shows the move from 8 to
        // 9.
        EXPECT_EQ(r->no, c.storedAs);
        EXPECT_EQ(numbers(), c.after);
        // A refused case writes nothing, so note 4's line name stays SUGAR until the change
        // keeping number 4 turns it into TEA.
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1").arg(t().l("Name"), t().sub, t().l("Refno")))
                      .toString(),
                  QLatin1String(c.firstNoteLine));
    }
}

TEST_P(StockNoteTest, TheNoteListFindsNotesByNumberOrByDate)
{
    // The three notes get keys 1 to 3 in save order, with numbers 12, 3 and 1 on different dates.
    save(0, 12, QDate(2026, 6, 15), {line(1, 5, "SUGAR", "1", "1")});
    save(0, 3, QDate(2026, 5, 1), {line(1, 5, "SUGAR", "1", "1")});
    save(0, 1, QDate(2026, 6, 2), {line(1, 5, "SUGAR", "1", "1")});
    const auto rows = [](const ListQuery& q) { return test::queryRows(q.sql, q.binds); };
    // Listed by number the rows keep save order, each as number, date and a third field running 1
    // to 3 in save order; listed by date they run by date.
    EXPECT_EQ(rows(NoteList(Cn(), t(), true, QString())),
              (QStringList{u"12|15/06/2026|1"_qs, u"3|01/05/2026|2"_qs, u"1|02/06/2026|3"_qs}));
    // The text 1 picks numbers 12 and 1 and passes over 3.
    EXPECT_EQ(rows(NoteList(Cn(), t(), true, QStringLiteral("1"))),
              (QStringList{u"12|15/06/2026|1"_qs, u"1|02/06/2026|3"_qs}));
    EXPECT_EQ(rows(NoteList(Cn(), t(), false, QStringLiteral("01"))), QStringList{u"3|01/05/2026|2"_qs});
    EXPECT_EQ(rows(NoteList(Cn(), t(), false, QString())),
              (QStringList{u"3|01/05/2026|2"_qs, u"1|02/06/2026|3"_qs, u"12|15/06/2026|1"_qs}));
    // 15% finds nothing although 15/06/2026 starts with 15, so a typed % is not a wildcard.
    EXPECT_EQ(rows(NoteList(Cn(), t(), false, QStringLiteral("15%"))), QStringList{});
}

TEST_P(StockNoteTest, TwoWorkstationsSavingAtOnceGetTheirOwnKeysAndLoseNoLine)
{
    constexpr int Notes = 15;
    // Each workstation opens its own named connection and saves 15 notes with proposed numbers
    // from firstNo up, two lines each.
    const auto workstation = [this](const QString& name, int firstNo) {
        Connection c(name);
        c.open(settings, company);
        for (int i = 0; i < Notes; ++i) {
            std::unique_ptr<StockNote> r = record();
            r->no = firstNo + i;
            r->date = Day;
            r->fs = QStringLiteral("F");
            r->total = dec("3");
            SaveStockNote(c, *r, {line(1, 5, "SUGAR", "1", "1"), line(2, 6, "TEA", "2", "1")}, NoteNumber::Proposed);
        }
        c.close();
    };
    // The two threads save at once on separate connections; their number ranges, from 1000 and
    // from 2000, do not overlap.
    std::thread a([&] { workstation(QStringLiteral("ws_a"), 1000); });
    std::thread b([&] { workstation(QStringLiteral("ws_b"), 2000); });
    a.join();
    b.join();
    // 30 headers and 60 lines: no note and no line was lost to the race.
    EXPECT_EQ(count(t().trn), 2 * Notes);
    EXPECT_EQ(count(t().sub), 4 * Notes);
    // Every note holds exactly its own two lines.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT COUNT(*) FROM %1 h WHERE (SELECT COUNT(*) FROM %2 s WHERE %3 = h.%4 "
                                             "AND %5 = h.%6) <> 2")
                                  .arg(t().trn, t().sub, t().l("Refno"), t().h("RefNo"), t().l("No"), t().h("No"))),
              QStringList{u"0"_qs});
}

TEST_P(StockNoteTest, TheDaysListAgainstItsGoldenFiles)
{
    // The 3000 and 10.45 notes fall on Day; the third note is dated the next day and must stay out
    // of the list.
    save(0, 4, Day, {line(1, 5, "SUGAR", "1500", "2")});
    save(0, 5, Day, {line(1, 6, "TEA", "10.45", "1")});
    save(0, 6, Day.addDays(1), {line(1, 6, "TEA", "99", "1")});
    // Gives the header with key 2 a site text for the report to print.
    Cn().exec(QStringLiteral("UPDATE %1 SET %2 = 'MAIN STORE' WHERE %3 = 2").arg(t().trn, t().h("Site"), t().h("RefNo")));
    WriteNoteDayList(Cn(), t(), Day);
    // The report goes to the file RptFile names, which is then compared with the golden file.
    EXPECT_TRUE(RptFile.endsWith(u"RawRpt.txt"));
    test::expectReportGolden(RptFile, "note_day_list.txt");
    // The day before has no notes, which has its own golden output.
    WriteNoteDayList(Cn(), t(), Day.addDays(-1));
    test::expectReportGolden(RptFile, "note_day_list_empty.txt");
}

// For issues a blank or empty letter becomes F and spaces are trimmed; for returns only an empty
// letter becomes F, while two spaces give an empty letter.
TEST(StockNoteRules, BookLetterAndLineAmount)
{
    const struct {
        bool issue;
        const char* typed;
        const char* stored;
    } letters[] = {
        {true, "", "F"}, {true, "  ", "F"}, {true, "S", "S"}, {true, " F", "F"},
        {false, "", "F"}, {false, "  ", ""}, {false, "S", "S"}, {false, " S", "S"},
    };
    for (const auto& c : letters) {
        const StockNoteTables& t = c.issue ? StockNoteTables::issues() : StockNoteTables::returns();
        EXPECT_EQ(NoteBookLetter(t, QString::fromLatin1(c.typed)), QString::fromLatin1(c.stored))
            << c.issue << " '" << c.typed << "'";
    }

    const struct {
        const char *rate, *qty, *amount;
    } amounts[] = {
        {"1500", "2", "3000"},      {"10.456", "1", "10.45"},  {"0.999", "0.999", "0.98"},
        {"2.5", "0", "0"},          {"-3.333", "2", "-6.66"},  {"99999999", "99999999", nullptr},
    };
    // 10.456 x 1 gives 10.45 and -3.333 x 2 gives -6.66, so digits past the second place are
    // dropped toward zero; a zero quantity gives 0, and 99999999 squared gives no value at all.
    for (const auto& c : amounts) {
        const std::optional<Decimal> got = NoteLineAmount(dec(c.rate), dec(c.qty));
        if (c.amount)
            EXPECT_EQ(got, dec(c.amount)) << c.rate << " x " << c.qty;
        else
            EXPECT_FALSE(got) << c.rate << " x " << c.qty;
    }
}

// ---------------- liquor issues and allocations ----------------

class LiquorRecordsTest : public test::CompanyDbTest {};

TEST_F(LiquorRecordsTest, NotesAndAllocationsRoundTripWithTheKeysOfTheirInserts)
{
    // With action tracking on, each save below adds an Activity_Trn row; it is turned off again at
    // the end.
    CurrentUser().TrackUserActions = true;
    // Site 4's name carries a trailing space that the loaded name no longer has.
    Cn().exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (3, 'BAR'), (4, 'MAIN STORE ')"));
    // The item the lines and allocations name: a save refuses one not on file.
    test::keepItem(9, QStringLiteral("RUM"));
    // Every header saved below records this workstation name in Ilt_Host.
    seams::setWorkstation(std::make_shared<FixedWorkstation>(QStringLiteral("TILL-2")));

    Isl note;
    note.IltNoteNo = 17;
    note.IltTotalAmt = dec("1250.50");
    note.IltFromSite = 4;
    note.IltToSite = 3;
    note.IltDate = Day;
    note.IltFs = QStringLiteral("F");
    // Adding gives key 1 and copies key, date and from-site into the Ils fields, so the line saved
    // next hangs under this note.
    EXPECT_TRUE(note.SaveIslTrn(true));
    EXPECT_EQ(note.IltRefNo, 1);
    EXPECT_EQ(note.IlsRefNo, 1);
    EXPECT_EQ(note.IlsDate, Day);
    EXPECT_EQ(note.IlsFromSite, 4);
    note.IlsItCd = 9;
    // The nine measures 1 to 9 are stored as 10000 to 90000.
    for (int i = 0; i < 9; ++i)
        note.IlsMsr[size_t(i)] = Decimal(i + 1);
    note.SaveIslSub();

    Isl second;
    second.IltNoteNo = 18;
    second.IltDate = Day;
    EXPECT_TRUE(second.SaveIslTrn(true));
    EXPECT_EQ(second.IltRefNo, 2);
    second.IltNoteNo = 19;
    EXPECT_FALSE(second.SaveIslTrn(false));

    Isl loaded;
    ASSERT_TRUE(loaded.GetIslTrn(1));
    EXPECT_EQ(loaded.IltNoteNo, 17);
    EXPECT_EQ(loaded.IltTotalAmt, dec("1250.50"));
    EXPECT_EQ(loaded.IltFromSiteName, u"MAIN STORE");
    EXPECT_EQ(loaded.IltToSiteName, u"BAR");
    EXPECT_EQ(loaded.IltDate, Day);
    EXPECT_FALSE(loaded.GetIslTrn(5));
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ilt_RefNo, Ilt_NoteNo, Ilt_Host FROM Isl_Trn ORDER BY Ilt_RefNo")),
              (QStringList{u"1|17|TILL-2"_qs, u"2|19|TILL-2"_qs}));
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ils_RefNo, Ils_ItCd, Ils_Msr1, Ils_Msr9, Ils_FromSite, Ils_ToSite, "
                                             "Ils_Fs FROM Isl_Sub")),
              QStringList{u"1|9|10000|90000|4|3|F"_qs});

    AlcMst alc;
    alc.AlcItCd = 9;
    alc.AlcItName = QStringLiteral("RUM");
    alc.AlcPrtn = dec("30");
    alc.AlcSls = QStringLiteral("PEG");
    // The add returns 1 but leaves AlcRefNo at 0, so the key is set by hand before the rewrite
    // that moves the portion from 30 to 60.
    EXPECT_EQ(alc.SaveAllocationMst(), 1);
    EXPECT_EQ(alc.AlcRefNo, 0);
    alc.AlcRefNo = 1;
    alc.AlcPrtn = dec("60");
    EXPECT_EQ(alc.SaveAllocationMst(), 1);
    alc.AlsItCd = 9;
    alc.AlsItName = QStringLiteral("RUM");
    alc.AlsPrt = dec("2.5");
    alc.AlcSlsToAdd = QStringLiteral("LARGE");
    alc.AlsSlno = 1;
    EXPECT_EQ(alc.SaveAllocationSub(), 1);
    alc.AlsRefNo = 1;
    alc.AlsSlno = 2;
    EXPECT_EQ(alc.SaveAllocationSub(), 1);
    // One master row remains, holding the rewritten portion 60 as 600000.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Alc_RefNo, Alc_ItCd, Alc_ItName, Alc_Prtn, Alc_Sls FROM Alc_Mst")),
              QStringList{u"1|9|RUM|600000|PEG"_qs});
    // After the two line saves, serial 1 and then key 1 with serial 2, the line table holds a
    // single row with serial 2 and active flag Y.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Als_RefNo, Als_ItCd, Als_Prt, Als_SlsToAdd, Als_ItName, Als_Active, "
                                             "Als_Slno FROM Alc_Sub")),
              QStringList{u"1|9|25000|LARGE|RUM|Y|2"_qs});

    // Each tracked save logged its action with the note number or item name as the prior state,
    // including the rewrite to 19; rows are sorted for the check.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Am_Action, Am_PreState FROM Activity_Trn ORDER BY Am_Action, Am_PreState")),
              (QStringList{u"Edit Allocation Master|RUM"_qs, u"Edit Issue Liquor|19"_qs, u"Issue Liquor|17"_qs,
                           u"Issue Liquor|18"_qs, u"Save Allocation Master|RUM"_qs}));
    CurrentUser().TrackUserActions = false;
}
