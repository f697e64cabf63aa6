// The record a window shows is held through one place (ShownRecord): a save
// or delete over a change or deletion made on another workstation is
// refused and the other change kept, a key box typed over since the pick
// refuses both, a delete asks first, and a write of a picked record that
// goes around the hold is refused at its commit.

#include "Database.h"
#include "ScreenDriver.h"
#include "ShownRecord.h"
#include "ShownWatch.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace kovra;

namespace {

const QString kRows = QStringLiteral("SELECT RefNo, Occassion, Message FROM Message_Mst ORDER BY RefNo");

class ShownRecordTest : public test::CompanyScreenTest {
protected:
    void SetUp() override
    {
        test::CompanyScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Cn().exec(QStringLiteral("INSERT INTO Message_Mst (RefNo, Occassion, Message) VALUES (1, 'ONAM', 'Greetings'), "
                                 "(2, 'VISHU', 'Wishes')"));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(keyBox = new QLineEdit(window.get()));
        layout->addWidget(textBox = new QLineEdit(window.get()));
        shown = std::make_unique<ShownRecord>(window.get(), QStringLiteral("Message"));
        shown->keyBoxes({keyBox});
    }
    void TearDown() override
    {
        shown.reset();
        window.reset();
        test::CompanyScreenTest::TearDown();
    }
    void pick(qint64 refNo)
    {
        shown->pick(Cn(), kind, refNo, QString::number(refNo), [&] {
            const QStringList row = test::queryRows(
                QStringLiteral("SELECT Occassion, Message FROM Message_Mst WHERE RefNo = ?"), {refNo});
            keyBox->setText(row.value(0).section(u'|', 0, 0));
            textBox->setText(row.value(0).section(u'|', 1));
        });
    }
    // The window's own write: the message's text as the box shows it.
    std::function<void()> writeText(qint64 refNo)
    {
        return [this, refNo] {
            WriteTransaction tx(Cn());
            Cn().exec(QStringLiteral("UPDATE Message_Mst SET Message = ? WHERE RefNo = ?"), {textBox->text(), refNo});
            tx.commit();
        };
    }
    std::function<void()> deleteRow(qint64 refNo)
    {
        return [refNo] { Cn().exec(QStringLiteral("DELETE FROM Message_Mst WHERE RefNo = ?"), {refNo}); };
    }
    QString told() { return prompt().texts().join(QLatin1Char('|')); }

    DocumentKind kind = recordKind(QStringLiteral("Message"), QStringLiteral("Message_Mst"), QStringLiteral("RefNo"));
    std::unique_ptr<QWidget> window;
    QLineEdit* keyBox = nullptr;
    QLineEdit* textBox = nullptr;
    std::unique_ptr<ShownRecord> shown;
};

TEST_F(ShownRecordTest, ASaveOrDeleteOverAChangeOrDeletionElsewhereIsRefusedAndTheOtherChangeKept)
{
    const struct {
        const char* name;
        const char* elsewhere;  // run on another workstation after the pick
        bool deleting;          // Delete here, else Save
        const char* said;
    } cases[] = {
        {"changed, saved", "UPDATE Message_Mst SET Message = 'THEIRS' WHERE RefNo = 1", false,
         "Message 1 was changed on another workstation after you opened it. Open it again to see the change; "
         "nothing was saved."},
        {"deleted, saved", "DELETE FROM Message_Mst WHERE RefNo = 1", false,
         "Message 1 no longer exists. Nothing was saved."},
        {"changed, deleted", "UPDATE Message_Mst SET Message = 'THEIRS' WHERE RefNo = 1", true,
         "Message 1 was changed on another workstation after you opened it. Open it again to see the change; "
         "nothing was deleted."},
        {"deleted, deleted", "DELETE FROM Message_Mst WHERE RefNo = 1", true,
         "Message 1 no longer exists. Nothing was deleted."},
    };
    const QStringList seeded = test::queryRows(kRows);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pick(1);
        secondConnection()->exec(QString::fromLatin1(c.elsewhere));
        const QStringList theirs = test::queryRows(kRows);
        if (!c.deleting)
            textBox->setText(QStringLiteral("MINE"));
        prompt().messages.clear();
        prompt().yesNoAnswers = {true};
        const ShownWrite done = c.deleting ? shown->remove(deleteRow(1), QStringLiteral("Delete ONAM (Y/N)"))
                                           : shown->save(writeText(1));
        EXPECT_EQ(done, ShownWrite::Refused);
        EXPECT_TRUE(prompt().texts().contains(QString::fromLatin1(c.said))) << told().toStdString();
        EXPECT_EQ(test::queryRows(kRows), theirs) << "the other workstation's change stays";
        // Put back for the next case.
        Cn().exec(QStringLiteral("DELETE FROM Message_Mst"));
        Cn().exec(QStringLiteral("INSERT INTO Message_Mst (RefNo, Occassion, Message) VALUES (1, 'ONAM', 'Greetings'), "
                                 "(2, 'VISHU', 'Wishes')"));
        ASSERT_EQ(test::queryRows(kRows), seeded);
    }
}

TEST_F(ShownRecordTest, AKeyBoxTypedOverRefusesSaveAndDeleteAndADeleteAsksFirst)
{
    const QStringList seeded = test::queryRows(kRows);
    pick(1);
    keyBox->setText(QStringLiteral("VISHU"));
    textBox->setText(QStringLiteral("MINE"));
    prompt().yesNoAnswers = {true};
    EXPECT_EQ(shown->save(writeText(1)), ShownWrite::TypedOver);
    EXPECT_EQ(told(), QStringLiteral("Select the Message to Modify"));
    prompt().messages.clear();
    EXPECT_EQ(shown->remove(deleteRow(1), QStringLiteral("Delete ONAM (Y/N)")), ShownWrite::TypedOver);
    EXPECT_EQ(told(), QStringLiteral("Select the Message to Delete")) << "refused before any question";
    EXPECT_FALSE(shown->picked()) << "the pick is forgotten";
    EXPECT_EQ(test::queryRows(kRows), seeded);
    // Any box the window shows, typed over, refuses a Delete; a Save checks only the key boxes.
    pick(1);
    textBox->setText(QStringLiteral("MINE"));
    prompt().messages.clear();
    EXPECT_EQ(shown->remove(deleteRow(1), QStringLiteral("Delete ONAM (Y/N)")), ShownWrite::TypedOver);
    EXPECT_EQ(told(), QStringLiteral("Select the Message to Delete"));
    EXPECT_EQ(test::queryRows(kRows), seeded);

    // Picked again, the key box as picked: asked, No deletes nothing, Yes the record shown only.
    pick(1);
    prompt().messages.clear();
    prompt().yesNoAnswers = {false};
    EXPECT_EQ(shown->remove(deleteRow(1), QStringLiteral("Delete ONAM (Y/N)")), ShownWrite::Declined);
    EXPECT_EQ(told(), QStringLiteral("Delete ONAM (Y/N)"));
    EXPECT_EQ(test::queryRows(kRows), seeded);
    prompt().yesNoAnswers = {true};
    EXPECT_EQ(shown->remove(deleteRow(1), QStringLiteral("Delete ONAM (Y/N)")), ShownWrite::Written);
    EXPECT_EQ(test::queryRows(kRows), seeded.mid(1));
}

TEST_F(ShownRecordTest, ASavedRecordIsHeldAsSavedForTheNextSave)
{
    pick(1);
    textBox->setText(QStringLiteral("FIRST"));
    ASSERT_EQ(shown->save(writeText(1)), ShownWrite::Written) << told().toStdString();
    textBox->setText(QStringLiteral("SECOND"));
    ASSERT_EQ(shown->save(writeText(1)), ShownWrite::Written) << "its own save is no change elsewhere";
    secondConnection()->exec(QStringLiteral("UPDATE Message_Mst SET Occassion = 'ONAM DAY' WHERE RefNo = 1"));
    textBox->setText(QStringLiteral("THIRD"));
    EXPECT_EQ(shown->save(writeText(1)), ShownWrite::Refused);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Occassion, Message FROM Message_Mst WHERE RefNo = 1")),
              QStringList{QStringLiteral("ONAM DAY|SECOND")});
}

// A window that picked a record and writes it in a transaction of its own,
// around the hold, has the write refused at its commit; a write of another
// record, or of this one once forgotten, goes through.
TEST_F(ShownRecordTest, AWriteOfAPickedRecordAroundTheHoldIsRefused)
{
    pick(1);
    const auto update = [](qint64 refNo) {
        WriteTransaction tx(Cn());
        Cn().exec(QStringLiteral("UPDATE Message_Mst SET Message = 'AROUND' WHERE RefNo = ?"), {refNo});
        tx.commit();
    };
    EXPECT_THROW(update(1), DbError);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Message FROM Message_Mst WHERE RefNo = 1")),
              QStringList{QStringLiteral("Greetings")});
    EXPECT_NO_THROW(update(2));

    // Another writer on this connection (a statement typed into the SQL
    // console) is no window's write: it goes through, and the window's own
    // save is then refused as over a change made elsewhere.
    {
        const shown::OtherWriter other(Cn());
        EXPECT_NO_THROW(update(1));
    }
    EXPECT_EQ(shown->save(writeText(1)), ShownWrite::Refused);
    shown->forget();
    EXPECT_NO_THROW(update(1));
}

// A grid of records writes the rows the clerk changed, each held as opened:
// a row changed elsewhere and not here stays as the other made it; a row
// changed both here and elsewhere refuses the save.
TEST_F(ShownRecordTest, AGridWritesOnlyTheRowsChangedEachHeldAsOpened)
{
    ShownRows rows;
    rows.pick(Cn(), kind, {{1, QStringLiteral("ONAM")}, {2, QStringLiteral("VISHU")}});
    secondConnection()->exec(QStringLiteral("UPDATE Message_Mst SET Message = 'THEIRS' WHERE RefNo = 2"));
    const auto write = [](qint64 refNo, const char* text) {
        return [=] {
            Cn().exec(QStringLiteral("UPDATE Message_Mst SET Message = ? WHERE RefNo = ?"),
                      {QString::fromLatin1(text), refNo});
        };
    };
    EXPECT_EQ(rows.save({1}, write(1, "MINE")), ShownWrite::Written) << told().toStdString();
    EXPECT_EQ(test::queryRows(kRows),
              (QStringList{QStringLiteral("1|ONAM|MINE"), QStringLiteral("2|VISHU|THEIRS")}));
    EXPECT_EQ(rows.save({2}, write(2, "MINE")), ShownWrite::Refused);
    EXPECT_TRUE(told().contains(QStringLiteral("Message VISHU was changed on another workstation")))
        << told().toStdString();
    EXPECT_EQ(rows.save({1}, write(1, "MINE AGAIN")), ShownWrite::Written) << "row 1 is held as saved";
    EXPECT_EQ(test::queryRows(kRows),
              (QStringList{QStringLiteral("1|ONAM|MINE AGAIN"), QStringLiteral("2|VISHU|THEIRS")}));
}

}  // namespace
