// The schedule and the service desk typed as a clerk types: entries and calls
// saved, picked, changed and deleted; the job card and both registers
// compared with their golden files.

#include "FrmCall.h"
#include "FrmSchedule.h"
#include "FrmViewReport.h"
#include "GoldenFile.h"
#include "LoginState.h"
#include "PendingEntry.h"
#include "Schedule.h"
#include "ScreenDriver.h"
#include "ServiceCalls.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QApplication>
#include <algorithm>

using namespace kovra;

namespace {

// Fixture for the schedule and service-call screens: the company's name, address and phones are
// set to fixed values, so output built from them does not change from run to run.
class ServiceDeskTest : public test::CompanyScreenTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so these company details are assigned after it and are what
        // each test in this file sees.
        test::CompanyScreenTest::SetUp();
        CmpName = QStringLiteral("SHREE SERVICES");
        CmpAdd1 = QStringLiteral("12 STATION ROAD");
        CmpAdd2 = QStringLiteral("NEAR BUS STAND");
        CmpAdd3 = QStringLiteral("KOCHI");
        CmpPh1 = QStringLiteral("0484 2345678");
        CmpMobile = QStringLiteral("98470 12345");
    }
    // Sends real key clicks, unlike ScreenDriver::type, so boxes that react to each keystroke see
    // keys as a clerk presses them. Starting at cursor 0 lets a date box take "20062026" as
    // 20/06/2026, as the first schedule test shows.
    void typeKeys(const char* name, const QString& keys)
    {
        QLineEdit* b = screen->box(name);
        b->setFocus();
        b->setCursorPosition(0);
        QTest::keyClicks(b, keys);
    }
};

// ---------------- schedule ----------------

TEST_F(ServiceDeskTest, FirstScheduleEntryTakesNumberOneWithTheClocksDateAndTime)
{
    test::ScreenDriver& s = open<FrmSchedule>();
    // A new entry's date and time boxes come from the test clock, 15/06/2026 10:30:00; the Add
    // tests further down expect the same values.
    EXPECT_EQ(s.box("MedDate")->text(), QStringLiteral("15/06/2026"));
    EXPECT_EQ(s.box("MedTime")->text(), QStringLiteral("10:30:00"));
    // Digits alone are typed into the reminder date box; the stored entry's ReminderDt reads back
    // as 20 June 2026.
    typeKeys("MedRemDate", QStringLiteral("20062026"));
    typeKeys("MedRemTime", QStringLiteral("091500"));
    s.type("TxtNoTimes", QStringLiteral("3"));
    s.type("TxtFrequency", QStringLiteral("7"));
    // Typed in lower case; the row read back holds "PAY RENT", so Particulars are stored in
    // capitals.
    s.type("TxtPartcular", QStringLiteral("pay rent"));
    typeKeys("TXTStatus", QStringLiteral("x"));
    s.type("TxtSound", QStringLiteral("bell"));
    // A successful save shows no message at all, which the empty prompt list checks.
    s.click("CmdSave");
    EXPECT_TRUE(prompt().texts().isEmpty());
    // The first entry in an empty table gets RefNo 1. Times are stored as text, the status as "Y"
    // and the sound name exactly as typed.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT RefNo, Time, ReminderTime, NoOfTimes, Frequency, Particulars, "
                                             "Status, PlaySound FROM Schedule")),
              QStringList{QStringLiteral("1|10:30:00|09:15:00|3|7|PAY RENT|Y|bell")});
    office::ScheduleEntry e;
    // GetSchedule reads entry 1 back so its two dates can be compared as dates rather than as
    // stored text.
    ASSERT_TRUE(office::GetSchedule(Cn(), 1, e));
    EXPECT_EQ(e.Date, QDate(2026, 6, 15));
    EXPECT_EQ(e.ReminderDt, QDate(2026, 6, 20));
    EXPECT_EQ(s.box("TxtPartcular")->text(), QString());
    EXPECT_EQ(s.box("MedDate")->text(), QStringLiteral("15/06/2026"));  // dates and times stay
}

TEST_F(ServiceDeskTest, ScheduleChangeKeepsTheNumberAndAFailedChangeKeepsTheOldRow)
{
    // RefNo 0 leaves the numbering to AddSchedule, which writes the new number back into e; the
    // assert just below expects 1.
    office::ScheduleEntry e{0, QDate(2026, 7, 1), QStringLiteral("08:00:00"), QDate(2026, 6, 30),
                            QStringLiteral("18:00:00"), 1, 1, QStringLiteral("AUDIT"), QStringLiteral("N"), {}};
    office::AddSchedule(Cn(), e);
    ASSERT_EQ(e.RefNo, 1);

    test::ScreenDriver& s = open<FrmSchedule>();
    s.click("CmdModify");
    // In change mode the list's second column shows each entry's date in dd/MM/yyyy form.
    EXPECT_EQ(s.listed(1), QStringList{QStringLiteral("01/07/2026")});
    s.pick(QStringLiteral("AUDIT"));
    // Picking by its particulars loads the whole entry, including the reminder time, and puts the
    // focus on the first date box.
    EXPECT_EQ(s.box("MedRemTime")->text(), QStringLiteral("18:00:00"));
    EXPECT_EQ(s.focus(), s.box("MedDate"));
    // Only the particulars are changed. The row keeps RefNo 1 and its Time of 08:00:00, and the
    // new text is stored in capitals.
    s.type("TxtPartcular", QStringLiteral("audit visit"));
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT RefNo, Particulars, Time FROM Schedule")),
              QStringList{QStringLiteral("1|AUDIT VISIT|08:00:00")});
    EXPECT_TRUE(s.list()->isVisible());  // back to the list of the same mode

    // Once inserts into Schedule are refused, ChangeSchedule throws DbError. The row is still
    // "AUDIT VISIT" afterwards, so a change that cannot be written leaves the old row in place.
    test::refuseInserts(QStringLiteral("Schedule"));
    e.Particulars = QStringLiteral("LOST");
    EXPECT_THROW(office::ChangeSchedule(Cn(), e), DbError);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT RefNo, Particulars FROM Schedule")),
              QStringList{QStringLiteral("1|AUDIT VISIT")});
}

TEST_F(ServiceDeskTest, ScheduleSaveWithoutAPickWritesNothingAndDeleteNeedsYes)
{
    office::ScheduleEntry e{0, QDate(2026, 7, 1), QStringLiteral("08:00:00"), QDate(2026, 7, 1),
                            QStringLiteral("08:00:00"), 0, 0, QStringLiteral("GST RETURN"), QStringLiteral("N"), {}};
    office::AddSchedule(Cn(), e);
    test::ScreenDriver& s = open<FrmSchedule>();
    s.click("CmdModify");
    // Escape closes the list without a pick, leaving the screen in change mode with no entry
    // chosen.
    QTest::keyClick(s.list(), Qt::Key_Escape);
    // A save with no entry chosen refuses with its message, and the single stored row is
    // untouched.
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("No schedule entry is chosen: pick one from the list first.")});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT RefNo FROM Schedule")), QStringList{QStringLiteral("1")});

    // Cleared so the comparison below sees only the delete's questions and its confirmation.
    prompt().messages.clear();
    s.click("CmdDelete");
    s.pick(QStringLiteral("GST RETURN"));
    // In delete mode a pick moves the focus straight to Save, ready for the question.
    EXPECT_EQ(s.focus(), s.get<QWidget>("CmdSave"));
    // The answers are consumed one per question: the first Save is answered No and leaves the row;
    // the second is answered Yes and deletes it. That gives two questions, then "Deleted
    // Successfully".
    prompt().yesNoAnswers = {false};
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT RefNo FROM Schedule")), QStringList{QStringLiteral("1")});
    prompt().yesNoAnswers = {true};
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(),
              (QStringList{QStringLiteral("Delete the Schedule (Y/N"), QStringLiteral("Delete the Schedule (Y/N"),
                           QStringLiteral("Deleted Successfully")}));
    EXPECT_TRUE(test::queryRows(QStringLiteral("SELECT RefNo FROM Schedule")).isEmpty());
    // After the delete the entry is no longer offered in the list.
    EXPECT_FALSE(s.tryPick(QStringLiteral("GST RETURN")));
}

TEST_F(ServiceDeskTest, ScheduleStatusKeysAndTimeBoxes)
{
    test::ScreenDriver& s = open<FrmSchedule>();
    struct Case {
        const char* before;
        Qt::Key key;
        const char* after;
    } cases[] = {{"N", Qt::Key_X, "Y"}, {"Y", Qt::Key_N, "N"}, {"N", Qt::Key_Return, "N"}, {"", Qt::Key_Y, "Y"},
                 {"N", Qt::Key_Down, "N"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        s.box("TXTStatus")->setText(QString::fromLatin1(c.before));
        s.box("TXTStatus")->setFocus();
        QTest::keyClick(s.box("TXTStatus"), c.key);
        EXPECT_EQ(s.box("TXTStatus")->text(), QString::fromLatin1(c.after));
    }
    // A time box re-formats its time when it gets the focus.
    s.box("MedRemTime")->setText(QStringLiteral("9 :5 :  "));
    s.box("MedRemTime")->setFocus();
    EXPECT_EQ(s.box("MedRemTime")->text(), QStringLiteral("09:05:00"));
    EXPECT_EQ(s.box("MedRemTime")->cursorPosition(), 0);
}

// ---------------- service calls ----------------

TEST_F(ServiceDeskTest, JobCardProposalIsTheNumericMaximumOverWholeNumbers)
{
    struct Case {
        QStringList stored;
        qint64 proposed;
    } cases[] = {{{}, 1}, {{"9", "10"}, 11}, {{"9", "10", "12A"}, 11}, {{" 7 ", "x"}, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.join(u',').toStdString());
        // Each case starts from an empty table so no earlier case's numbers count.
        Cn().exec(QStringLiteral("DELETE FROM ServiceCall"));
        // Numbers with letters are kept from older releases, which stored them.
        qint64 refNo = 0;
        for (const QString& n : c.stored)
            Cn().exec(QStringLiteral("INSERT INTO ServiceCall (Sc_Refno, Sc_No) VALUES (?, ?)"), {++refNo, n});
        EXPECT_EQ(office::ProposedJobCardNo(Cn()), c.proposed);
    }
}

// Two workstations shown the same proposal each save a number of their own;
// a number the clerk typed is kept as typed unless another call has it.
TEST_F(ServiceDeskTest, AProposedJobCardNumberIsDrawnAgainAsTheCallIsSaved)
{
    for (const char* n : {"9", "10"}) {
        office::ServiceCall k;
        k.Sc_No = QString::fromLatin1(n);
        office::SaveServiceCall(Cn(), k, true);
    }
    test::ScreenDriver& s = open<FrmCall>();
    s.click("CmdAdd");
    // With 9 and 10 stored, the Add proposal is 11.
    EXPECT_EQ(s.box("TxtCallNO")->text(), QStringLiteral("11"));

    // The other workstation saves the same proposal first.
    std::unique_ptr<Connection> other = secondConnection();
    office::ServiceCall first;
    first.Sc_No = QString::number(office::ProposedJobCardNo(*other));
    ASSERT_TRUE(office::SaveServiceCall(*other, first, true, true));
    EXPECT_EQ(first.Sc_No, QStringLiteral("11"));

    for (const char* box : {"MedCallDate", "MedSale", "MedFinishDate"})
        s.box(box)->setText(QStringLiteral("10/06/2026"));
    s.type("TxtName", QStringLiteral("RAVI"));
    // The screen still shows 11, but the save draws the number again and gets 12. It saves without
    // a message, and the printed job card carries 12.
    s.click("CmdSave");
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'/').toStdString();
    EXPECT_TRUE(test::readFileBytes(reportFilePath(QStringLiteral("Service.txt"))).contains("12"));

    // Typed over the proposal: a number another call has is refused, one
    // of its own kept as typed.
    // Numbers compare as numbers: "09" is the stored 9.
    for (const char* typed : {"10", " 12", "09", "0012", "20"}) {
        SCOPED_TRACE(typed);
        s.click("CmdAdd");
        s.type("TxtCallNO", QString::fromLatin1(typed));
        for (const char* box : {"MedCallDate", "MedSale", "MedFinishDate"})
            s.box(box)->setText(QStringLiteral("11/06/2026"));
        s.type("TxtName", QStringLiteral("MEENA"));
        prompt().messages.clear();
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts().contains(QStringLiteral("Job Card No. Already Exists")), QByteArray(typed) != "20");
    }
    // Only the two named calls come from the screen: RAVI under the redrawn 12 and MEENA under her
    // own 20.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Sc_No, Sc_Name FROM ServiceCall WHERE Sc_Name <> '' ORDER BY Sc_Refno")),
              (QStringList{QStringLiteral("12|RAVI"), QStringLiteral("20|MEENA")}));
    // Across all calls the numbers stay unique: 9, 10, 11, 12 and 20, in the order they were
    // saved.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Sc_No FROM ServiceCall ORDER BY Sc_Refno")),
              (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                           QStringLiteral("20")}));
}

// A job card number typed with letters, in other digits than 0 to 9 or past
// 18 digits is refused at Save, the box as typed and nothing stored,
// whichever box the clerk left it for and however the action moves the
// focus; the engine refuses a new call's number in the same words (other
// digits were once stored by it); a whole number typed is kept.
TEST_F(ServiceDeskTest, AJobCardNumberWithLettersOtherDigitsOrTooLongIsRefusedAtSave)
{
    struct Case {
        const char* typed;  // UTF-8
        const char* message;  // empty: saved under the number typed
    } cases[] = {{"VENKAT AA 700", "Invalid Job Card No."},
                 {"12A", "Invalid Job Card No."},
                 {"\u0967\u0968", "Invalid Job Card No."},  // Devanagari 12
                 {"\u0661\u0662", "Invalid Job Card No."},  // Arabic-Indic 12
                 {"\u06F1\u06F2", "Invalid Job Card No."},  // Extended Arabic-Indic 12
                 {"\uFF11\uFF12", "Invalid Job Card No."},  // full-width 12
                 // Past what a number holds: once no message and nothing stored.
                 {"12345678901234567890123", "Job Card No. is too long: at most 18 digits"},
                 {"700", ""}};
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed), message = QString::fromLatin1(c.message);
        SCOPED_TRACE(c.typed);
        // Each case starts with an empty table and a freshly opened screen, so no earlier focus or
        // mode carries over.
        Cn().exec(QStringLiteral("DELETE FROM ServiceCall"));
        test::ScreenDriver& s = open<FrmCall>();
        PendingEntry::of(form.get())->guardWindow();  // as the main window opens it
        s.click("CmdAdd");
        // Clicked into and typed over, as a clerk moves on without Enter.
        for (const auto& [box, text] : {std::pair{"TxtCallNO", typed}, std::pair{"txtcomplent", QStringLiteral("KUMAR")}}) {
            QTest::mouseClick(s.box(box), Qt::LeftButton);
            s.box(box)->selectAll();
            // Other digits as a keyboard of those digits puts them in.
            if (std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x80; }))
                QTest::keyClicks(s.box(box), text);
            else
                s.box(box)->insert(text);
        }
        prompt().messages.clear();
        s.click("CmdSave");
        // A refused number stays in its box exactly as typed, and the focus returns to the call
        // number box for correction.
        if (!message.isEmpty()) {
            EXPECT_EQ(prompt().texts(), QStringList{message});
            EXPECT_EQ(s.box("TxtCallNO")->text(), typed);
            EXPECT_EQ(s.focus(), s.box("TxtCallNO"));
        }
        // A saved case stores exactly one row, with the number as typed; a refused case stores
        // none.
        const QStringList stored = message.isEmpty() ? QStringList{typed + QStringLiteral("|KUMAR")} : QStringList{};
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Sc_No, Sc_Complent FROM ServiceCall")), stored);

        // The engine alone, as another window or tool calls it.
        Cn().exec(QStringLiteral("DELETE FROM ServiceCall"));
        office::ServiceCall k;
        k.Sc_No = typed;
        k.Sc_Complent = QStringLiteral("KUMAR");
        // Stays empty when the save does not throw, so it matches the empty message of the one
        // case that saves.
        QString refused;
        try {
            office::SaveServiceCall(Cn(), k, true);
        } catch (const DbError& e) {
            refused = e.text();
        }
        EXPECT_EQ(refused, message);
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Sc_No, Sc_Complent FROM ServiceCall")), stored);
    }
}

TEST_F(ServiceDeskTest, SavedCallKeepsTheTextsAsTypedAndPrintsItsJobCard)
{
    test::ScreenDriver& s = open<FrmCall>();
    s.click("CmdAdd");
    // The first call in an empty table is proposed number 1, and AMC defaults to "N".
    EXPECT_EQ(s.box("TxtCallNO")->text(), QStringLiteral("1"));
    EXPECT_EQ(s.box("TxtAmc")->text(), QStringLiteral("N"));
    s.box("MedCallDate")->setText(QStringLiteral("10/06/2026"));
    s.type("TxtSection", QStringLiteral("TV"));
    s.type("TxtName", QStringLiteral("D'Souza & Sons"));
    s.type("TxtAdd1", QStringLiteral(" 4 Church Lane"));
    s.type("TxtAdd2", QStringLiteral("Fort"));
    s.type("TxtPhone", QStringLiteral("2211"));
    s.type("txtcomplent", QStringLiteral("No picture"));
    s.type("txtitem", QStringLiteral("REMOTE, CABLE"));
    s.box("MedSale")->setText(QStringLiteral("11/06/2026"));
    s.type("TxtNarration", QStringLiteral("Handle with care"));
    s.type("txtEngeneer", QStringLiteral("RAJU"));
    s.type("TxtServiceExpence", QStringLiteral("150.50"));
    s.type("TXTServiceCharge", QStringLiteral("400"));
    s.box("MedFinishDate")->setText(QStringLiteral("20/06/2026"));
    s.click("CmdSave");
    EXPECT_TRUE(prompt().texts().isEmpty());
    // The texts are kept as typed, including the case, the apostrophe, the ampersand and the
    // leading space. The engineer box fills both the id and the name. Amounts are stored as whole
    // ten-thousandths: 150.50 becomes 1505000 and 400 becomes 4000000. The status defaults to "N".
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Sc_Refno, Sc_No, Sc_Name, Sc_Add1, Sc_Item, Sc_Engeneerid, "
                                             "Sc_EngeneerName, Sc_SerExpence, Sc_SerCharge, Sc_Amc, Sc_Status "
                                             "FROM ServiceCall")),
              QStringList{QStringLiteral("1|1|D'Souza & Sons| 4 Church Lane|REMOTE, CABLE|RAJU|RAJU|1505000|4000000|N|N")});
    office::ServiceCall k;
    ASSERT_TRUE(office::GetServiceCall(Cn(), 1, k));
    EXPECT_EQ(k.Sc_CallDate, QDate(2026, 6, 10));
    EXPECT_EQ(k.Sc_FinshDate, QDate(2026, 6, 20));
    // "10/06/2026" sorts before "11/06/2026": the card has the sale line.
    test::expectGoldenBytes(test::readFileBytes(reportFilePath(QStringLiteral("Service.txt"))),
                            QStringLiteral("ServiceWithSale.txt"));
    // Saving opens the report viewer with the job card, then clears the boxes for the next call.
    ASSERT_TRUE(FrmViewReport::current());
    EXPECT_EQ(s.box("TxtName")->text(), QString());
    EXPECT_EQ(s.box("TxtAmc")->text(), QString());  // empty until Add sets "N" again
}

TEST_F(ServiceDeskTest, EnterFromTheFinishBoxLandsOnSaveAndEnterThereSaves)
{
    test::ScreenDriver& s = open<FrmCall>();
    s.click("CmdAdd");
    s.type("TxtName", QStringLiteral("MENON"));
    s.box("TXTStatus")->setFocus();
    s.enter("TXTStatus");
    // Enter from the status box, the last on the form, moves the focus to Save.
    ASSERT_EQ(s.focus(), s.get<QWidget>("CmdSave"));
    // Return on the focused Save button saves the call, with the status defaulted to "N".
    QTest::keyClick(s.focus(), Qt::Key_Return);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Sc_No, Sc_Name, Sc_Status FROM ServiceCall")),
              QStringList{QStringLiteral("1|MENON|N")});
    EXPECT_TRUE(FrmViewReport::current());  // the job card
}

TEST_F(ServiceDeskTest, JobCardLeavesOutTheSaleLineWhenTheTextsDoNotSortSo)
{
    test::ScreenDriver& s = open<FrmCall>();
    s.click("CmdAdd");
    // "09/07/2026" sorts before "10/06/2026" as text though it is the later date.
    s.box("MedCallDate")->setText(QStringLiteral("10/06/2026"));
    s.box("MedSale")->setText(QStringLiteral("09/07/2026"));
    s.type("TxtName", QStringLiteral("MENON"));
    s.type("txtitem", QStringLiteral("MIXER"));
    s.click("CmdSave");
    // Because the text comparison fails, the card matches the golden file without the sale line.
    test::expectGoldenBytes(test::readFileBytes(reportFilePath(QStringLiteral("Service.txt"))),
                            QStringLiteral("ServiceWithoutSale.txt"));
}

// The job card is a Latin-1 print file: a dash or the rupee sign typed into
// a call prints as that code page shows it (they printed "?").
TEST_F(ServiceDeskTest, AJobCardPrintsDashesAndTheRupeeSign)
{
    test::ScreenDriver& s = open<FrmCall>();
    s.click("CmdAdd");
    // Pasted, as such characters reach a box.
    s.box("TxtName")->setText(QStringLiteral("MENON \u2013 KOCHI"));
    s.box("txtcomplent")->setText(QStringLiteral("No picture \u2014 quoted \u20B9500"));
    s.click("CmdSave");
    const QByteArray card = test::readFileBytes(reportFilePath(QStringLiteral("Service.txt")));
    // Both kinds of dash print as "-", and the rupee sign prints as "Rs.".
    EXPECT_TRUE(card.contains("MENON - KOCHI")) << card.toStdString();
    EXPECT_TRUE(card.contains("No picture - quoted Rs.500")) << card.toStdString();
    // No character fell back to "?" anywhere on the card.
    EXPECT_FALSE(card.contains('?'));
}

TEST_F(ServiceDeskTest, RegistersListPendingAndFinishedCallsWithTotals)
{
    // Every call gets the same address, AMC, item and engineer. Calls whose number starts with "3"
    // get an empty complaint, so the registers also see a call with none.
    const auto call = [](const char* no, QDate callDate, const char* name, const char* status, QDate finish,
                         const char* expense, const char* charge) {
        office::ServiceCall k;
        k.Sc_No = QString::fromLatin1(no);
        k.Sc_CallDate = callDate;
        k.Sc_Name = QString::fromLatin1(name);
        k.Sc_Add1 = QStringLiteral("MAIN ROAD");
        k.Sc_Amc = QStringLiteral("Y");
        k.Sc_Item = QStringLiteral("FAN");
        k.Sc_Complent = QString::fromLatin1(no)[0] == u'3' ? QString() : QStringLiteral("NOISE");
        k.Sc_EngeneerName = QStringLiteral("RAJU");
        k.Sc_Status = QString::fromLatin1(status);
        k.Sc_FinshDate = finish;
        // Each amount string here parses, so dereferencing the parse result is sound.
        k.Sc_SerExpence = *Decimal::parse(QString::fromLatin1(expense));
        k.Sc_SerCharge = *Decimal::parse(QString::fromLatin1(charge));
        office::SaveServiceCall(Cn(), k, true);
    };
    // Calls 5, 3 and 4 have status N. Call 6 has status Y and finishes on the range's first day;
    // call 7 has status Y and finishes on its last day.
    call("5", QDate(2026, 6, 1), "ANIL", "N", QDate(2026, 6, 20), "0", "0");
    call("3", QDate(2026, 6, 2), "BINA", "N", QDate(2026, 6, 12), "0", "0");
    call("4", QDate(2026, 6, 3), "CHAN", "N", QDate(2026, 6, 12), "0", "0");
    call("6", QDate(2026, 6, 4), "DEV", "Y", QDate(2026, 6, 10), "120.50", "300");
    call("7", QDate(2026, 6, 2), "ELSA", "Y", QDate(2026, 6, 30), "1000", "2500.75");
    call("8", QDate(2026, 6, 5), "FAZ", "Y", QDate(2026, 7, 1), "99", "99");     // after the range
    call("9", QDate(2026, 6, 5), "GIRI", "", QDate(2026, 6, 15), "50", "50");    // empty status: in neither

    // The pending register takes no dates. The service register takes the range 10 to 30 June
    // 2026.
    test::expectGoldenBytes(test::readFileBytes(office::WritePendingRegister(Cn())),
                            QStringLiteral("PendingRegister.txt"));
    test::expectGoldenBytes(
        test::readFileBytes(office::WriteServiceRegister(Cn(), QDate(2026, 6, 10), QDate(2026, 6, 30))),
        QStringLiteral("ServiceRegister.txt"));
}

TEST_F(ServiceDeskTest, TheRegisterPrintsLargeAmountsWhole)
{
    office::ServiceCall k;
    k.Sc_No = QStringLiteral("1");
    k.Sc_CallDate = k.Sc_FinshDate = QDate(2026, 6, 12);
    k.Sc_Name = QStringLiteral("ANIL");
    k.Sc_Status = QStringLiteral("Y");
    // 99999999999.99 is 14 characters. With commas the charge would be "1,23,456.75", which is 11
    // characters.
    k.Sc_SerExpence = *Decimal::parse(u"99999999999.99");
    k.Sc_SerCharge = *Decimal::parse(u"123456.75");
    office::SaveServiceCall(Cn(), k, true);
    const QStringList lines = QString::fromLatin1(test::readFileBytes(
        office::WriteServiceRegister(Cn(), QDate(2026, 6, 10), QDate(2026, 6, 30)))).split(QStringLiteral("\r\n"));
    // Exactly one line names ANIL; its last figures are the expense and the charge.
    const QStringList anil = lines.filter(QStringLiteral("ANIL"));
    ASSERT_EQ(anil.size(), 1);
    // Too long for their ten columns with commas: printed without them, whole.
    EXPECT_TRUE(anil[0].endsWith(QStringLiteral("99999999999.99 123456.75"))) << anil[0].toStdString();
    // With one call, the totals equal its amounts. The totals line groups the expense with commas
    // in lakh and crore style, while the charge appears without commas.
    EXPECT_EQ(lines.filter(QStringLiteral("9,999,99,99,999.99 123456.75")).size(), 1);  // the totals
}

// Figures as wide as their columns, or wider, still stand apart: every line's
// last two words read back as its expense and charge, the totals' as their sums.
TEST_F(ServiceDeskTest, RegisterFiguresAtTheirColumnsWidthsReadBackApart)
{
    const struct {
        const char* name;
        const char* expense;
        const char* charge;
    } calls[] = {
        {"ANIL", "0.05", "1234567.89"},
        {"BINA", "1234567.89", "0.05"},
        {"CHAN", "99999999.99", "12345678.90"},
    };
    int no = 0;
    for (const auto& c : calls) {
        office::ServiceCall k;
        k.Sc_No = QString::number(++no);
        k.Sc_CallDate = k.Sc_FinshDate = QDate(2026, 6, 12);
        k.Sc_Name = QString::fromLatin1(c.name);
        k.Sc_Add1 = QStringLiteral("A FOURTEEN LINE");  // fills its column
        k.Sc_EngeneerName = QStringLiteral("RAJU");
        k.Sc_Status = QStringLiteral("Y");
        k.Sc_SerExpence = *Decimal::parse(QString::fromLatin1(c.expense));
        k.Sc_SerCharge = *Decimal::parse(QString::fromLatin1(c.charge));
        office::SaveServiceCall(Cn(), k, true);
    }
    const QStringList lines = QString::fromLatin1(test::readFileBytes(
        office::WriteServiceRegister(Cn(), QDate(2026, 6, 10), QDate(2026, 6, 30)))).split(QStringLiteral("\r\n"));
    // Splits on spaces and strips commas from the last two words, so grouped figures compare with
    // the plain amounts typed in. A line with fewer than two words yields an empty list.
    const auto lastTwo = [](const QString& line) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        return words.size() < 2 ? QStringList{} : QStringList{RemoveCommas(words[words.size() - 2]), RemoveCommas(words.last())};
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.name);
        const QStringList line = lines.filter(QString::fromLatin1(c.name));
        ASSERT_EQ(line.size(), 1);
        // Each call's line must end in its own expense and charge, even when a figure fills its
        // column.
        EXPECT_EQ(lastTwo(line[0]), (QStringList{c.expense, c.charge})) << line[0].toStdString();
    }
    // The totals stand above the closing rule.
    const qsizetype rule = lines.lastIndexOf(QString(79, u'-'));
    ASSERT_GT(rule, 0);
    // The sums are 0.05 + 1234567.89 + 99999999.99 = 101234567.93 and 1234567.89 + 0.05 +
    // 12345678.90 = 13580246.84.
    EXPECT_EQ(lastTwo(lines[rule - 1]), (QStringList{"101234567.93", "13580246.84"})) << lines[rule - 1].toStdString();
}

TEST_F(ServiceDeskTest, ItemListPicksFromTheItemMasterAndEscKeepsTheTypedCall)
{
    Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_Name) VALUES (1, 'WASHING MACHINE'), "
                             "(2, 'WATER PURIFIER')"));
    test::ScreenDriver& s = open<FrmCall>();
    s.click("CmdAdd");
    s.type("TxtName", QStringLiteral("MENON"));
    // Enter on the complaint box opens the list of item master names.
    s.enter("txtcomplent");
    EXPECT_EQ(s.listed(), (QStringList{QStringLiteral("WASHING MACHINE"), QStringLiteral("WATER PURIFIER")}));
    // Escape closes the list, keeps the name typed so far and returns the focus to the complaint
    // box.
    QTest::keyClick(s.list(), Qt::Key_Escape);
    EXPECT_EQ(s.box("TxtName")->text(), QStringLiteral("MENON"));
    EXPECT_EQ(s.focus(), s.box("txtcomplent"));
    s.enter("txtcomplent");
    // Picking an item fills the item box and moves the focus there.
    s.pick(QStringLiteral("WATER PURIFIER"));
    EXPECT_EQ(s.box("txtitem")->text(), QStringLiteral("WATER PURIFIER"));
    EXPECT_EQ(s.focus(), s.box("txtitem"));

    // An item master with nothing in it: Enter on the empty list goes on to
    // the item box, where the article is typed, the call kept.
    Cn().exec(QStringLiteral("DELETE FROM Itm_Mst"));
    s.enter("txtcomplent");
    EXPECT_EQ(s.listed(), QStringList());
    // Return on an empty list hides it and still moves on to the item box.
    QTest::keyClick(s.list(), Qt::Key_Return);
    EXPECT_FALSE(s.list()->isVisible());
    EXPECT_EQ(s.focus(), s.box("txtitem"));
    EXPECT_EQ(s.box("TxtName")->text(), QStringLiteral("MENON"));
}

TEST_F(ServiceDeskTest, ChangeAndDeleteThroughTheCallList)
{
    office::ServiceCall k;
    k.Sc_No = QStringLiteral("12");
    k.Sc_Name = QStringLiteral("ANIL");
    k.Sc_Status = QStringLiteral("N");
    k.Sc_CallDate = k.Sc_SaleDate = k.Sc_FinshDate = QDate(2026, 6, 1);
    k.Sc_SerExpence = *Decimal::parse(u"150.50");
    k.Sc_SerCharge = *Decimal::parse(u"300");
    office::SaveServiceCall(Cn(), k, true);

    test::ScreenDriver& s = open<FrmCall>();
    s.click("CmdModify");
    // Escape from the call list without a pick returns the screen to adding, mode "A".
    QTest::keyClick(s.list(), Qt::Key_Escape);  // back to adding
    EXPECT_EQ(static_cast<FrmCall*>(form.get())->mode(), QStringLiteral("A"));

    s.click("CmdModify");
    // The call list is searched by job card number.
    s.pick(QStringLiteral("12"));
    EXPECT_EQ(s.box("TxtName")->text(), QStringLiteral("ANIL"));
    // The amounts with their paise, as typed.
    EXPECT_EQ(s.box("TxtServiceExpence")->text(), QStringLiteral("150.50"));
    // A stored 300 shows with its paise, as "300.00".
    EXPECT_EQ(s.box("TXTServiceCharge")->text(), QStringLiteral("300.00"));
    // A lower-case "y" becomes "Y" in the status box and is saved as Y.
    typeKeys("TXTStatus", QStringLiteral("y"));
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Sc_No, Sc_Status FROM ServiceCall")),
              QStringList{QStringLiteral("12|Y")});
    // Saving again without a new pick writes nothing.
    s.type("TxtCallNO", QStringLiteral("12"));
    s.click("CmdSave");
    EXPECT_EQ(prompt().lastText(), QStringLiteral("No service call is chosen: pick one from the list first."));

    s.click("CmdDelete");
    s.pick(QStringLiteral("12"));
    // The one queued Yes answers the delete question, and the call is removed.
    prompt().yesNoAnswers = {true};
    s.click("CmdSave");
    EXPECT_TRUE(test::queryRows(QStringLiteral("SELECT Sc_No FROM ServiceCall")).isEmpty());
}

// A negative expense or charge is refused at Save with nothing stored (a
// charge of -500 was once taken and printed); the engine refuses it too.
TEST_F(ServiceDeskTest, ANegativeServiceAmountIsRefused)
{
    // Each box is tried on a freshly opened screen. A -500 is refused with "Invalid Amount", the
    // focus is put on that box, and nothing is stored.
    for (const char* box : {"TXTServiceCharge", "TxtServiceExpence"}) {
        SCOPED_TRACE(box);
        test::ScreenDriver& s = open<FrmCall>();
        s.click("CmdAdd");
        s.type("TxtName", QStringLiteral("RAVI"));
        s.type(box, QStringLiteral("-500"));
        prompt().messages.clear();
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Invalid Amount")});
        EXPECT_EQ(s.focus(), s.box(box));
        EXPECT_TRUE(test::queryRows(QStringLiteral("SELECT Sc_No FROM ServiceCall")).isEmpty());
    }
    office::ServiceCall k;
    k.Sc_No = QStringLiteral("5");
    // The engine refuses a negative charge by throwing DbError.
    k.Sc_SerCharge = *Decimal::parse(u"-500");
    EXPECT_THROW(office::SaveServiceCall(Cn(), k, true), DbError);
    k.Sc_SerCharge = Decimal();
    // A 19-digit number is one over the 18-digit limit and is refused too; the table stays empty
    // after both attempts.
    k.Sc_No = QStringLiteral("1234567890123456789");
    EXPECT_THROW(office::SaveServiceCall(Cn(), k, true), DbError);
    EXPECT_TRUE(test::queryRows(QStringLiteral("SELECT Sc_No FROM ServiceCall")).isEmpty());
}

// Add starts a new record with nothing of the one picked before: the
// service call's and the schedule's dates were kept and stored as shown.
TEST_F(ServiceDeskTest, AddKeepsNothingOfThePickedRecord)
{
    office::ServiceCall k;
    k.Sc_No = QStringLiteral("12");
    k.Sc_Name = QStringLiteral("ANIL");
    k.Sc_CallDate = k.Sc_SaleDate = k.Sc_FinshDate = QDate(2026, 1, 2);
    office::SaveServiceCall(Cn(), k, true);
    test::ScreenDriver& call = open<FrmCall>();
    call.click("CmdModify");
    call.pick(QStringLiteral("12"));
    // The picked call shows its own dates before Add is clicked.
    ASSERT_EQ(call.box("MedCallDate")->text(), QStringLiteral("02/01/2026"));
    call.click("CmdAdd");
    EXPECT_EQ(call.box("TxtName")->text(), QString());
    // Add resets the call and sale dates to the clock's 15/06/2026 and the finish date to ten days
    // later, 25/06/2026.
    EXPECT_EQ(call.box("MedCallDate")->text(), QStringLiteral("15/06/2026"));
    EXPECT_EQ(call.box("MedSale")->text(), QStringLiteral("15/06/2026"));
    EXPECT_EQ(call.box("MedFinishDate")->text(), QStringLiteral("25/06/2026"));
    call.type("TxtName", QStringLiteral("MEENA"));
    call.click("CmdSave");
    const QStringList made = test::queryRows(QStringLiteral("SELECT Sc_Refno FROM ServiceCall WHERE Sc_Name = 'MEENA'"));
    ASSERT_EQ(made.size(), 1);
    office::ServiceCall saved;
    ASSERT_TRUE(office::GetServiceCall(Cn(), made[0].toLongLong(), saved));
    // The saved call holds the dates that were on screen, not the picked call's 2 January.
    EXPECT_EQ(saved.Sc_CallDate, QDate(2026, 6, 15));
    EXPECT_EQ(saved.Sc_FinshDate, QDate(2026, 6, 25));

    office::ScheduleEntry e{0, QDate(2026, 7, 1), QStringLiteral("08:00:00"), QDate(2026, 6, 30),
                            QStringLiteral("18:00:00"), 1, 1, QStringLiteral("AUDIT"), QStringLiteral("N"), {}};
    office::AddSchedule(Cn(), e);
    test::ScreenDriver& schedule = open<FrmSchedule>();
    schedule.click("CmdModify");
    schedule.pick(QStringLiteral("AUDIT"));
    ASSERT_EQ(schedule.box("MedRemTime")->text(), QStringLiteral("18:00:00"));
    // For the schedule, Add resets the date, time, reminder date and reminder time to the clock
    // and clears the particulars.
    schedule.click("CmdAdd");
    EXPECT_EQ(schedule.box("TxtPartcular")->text(), QString());
    EXPECT_EQ(schedule.box("MedDate")->text(), QStringLiteral("15/06/2026"));
    EXPECT_EQ(schedule.box("MedTime")->text(), QStringLiteral("10:30:00"));
    EXPECT_EQ(schedule.box("MedRemDate")->text(), QStringLiteral("15/06/2026"));
    EXPECT_EQ(schedule.box("MedRemTime")->text(), QStringLiteral("10:30:00"));
}

TEST_F(ServiceDeskTest, AmcAndStatusTakeOnlyYesOrNo)
{
    test::ScreenDriver& s = open<FrmCall>();
    struct Case {
        const char* before;
        const char* typed;
        const char* after;
    } cases[] = {{"N", "y", "Y"}, {"Y", "n", "N"}, {"N", "x", "N"}, {"Y", "5", "Y"}, {"", "Y", "Y"}};
    for (const char* name : {"TxtAmc", "TXTStatus"})
        for (const Case& c : cases) {
            // Both boxes are checked with the same cases, and the trace names the box and the key.
            SCOPED_TRACE(std::string(name) + " " + c.typed);
            s.box(name)->setText(QString::fromLatin1(c.before));
            typeKeys(name, QString::fromLatin1(c.typed));
            EXPECT_EQ(s.box(name)->text(), QString::fromLatin1(c.after));
        }
}

}  // namespace
