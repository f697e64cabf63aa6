// What the clerk sees at Save is what is stored: a figure or date typed into
// the open cell editor of a voucher screen and never entered is taken as
// Enter takes it when Save is clicked (or Alt+S pressed, or another box
// clicked first), or it is refused with nothing stored. Add after an opened
// or refused voucher starts from empty boxes.

#include "FrmAccHead.h"
#include "FrmBankRecAndPmt.h"
#include "FrmContra.h"
#include "FrmJournal.h"
#include "FrmJournalNew.h"
#include "FrmMdi.h"
#include "FrmRecAndPmt.h"
#include "JournalScreen.h"
#include "RecPayScreen.h"
#include "ScreenDispatch.h"
#include "ScreenDriver.h"
#include "VoucherScreenFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <array>
#include <functional>

using namespace kovra;

namespace {

// How the clerk ends: Save clicked, the narration clicked and then Save, or Alt+S.
enum class Finish { ClickSave, ClickNarrationThenSave, AltS };

const char* finishName(Finish f)
{
    switch (f) {
    case Finish::ClickSave: return "Save clicked";
    case Finish::ClickNarrationThenSave: return "narration clicked, then Save";
    case Finish::AltS: return "Alt+S";
    }
    return "";
}

// How Save is reached: Alt+S through the main window holding the screen,
// Alt+S on the screen as a window of its own, Save clicked, or Enter or
// Space on Save (in the main window). Every key goes to the window as the
// desktop delivers it, not to a control.
enum class Route { MainAltS, OwnAltS, Click, EnterOnSave, SpaceOnSave };

const char* routeName(Route r)
{
    switch (r) {
    case Route::MainAltS: return "Alt+S through the main window";
    case Route::OwnAltS: return "Alt+S on the window alone";
    case Route::Click: return "Save clicked";
    case Route::EnterOnSave: return "Enter on Save";
    case Route::SpaceOnSave: return "Space on Save";
    }
    return "";
}

class TypedAtSaveTest : public test::VoucherScreenFixture {
protected:
    void TearDown() override
    {
        screen.reset();
        mdi.reset();
        VoucherScreenFixture::TearDown();
    }

    // The screen shown alone, or, while `inMain` is set, as a child window
    // of a main window.
    template <typename Screen>
    Screen* open(Screen* s)
    {
        if (!inMain)
            return VoucherScreenFixture::open(s);
        if (!mdi) {
            mdi = std::make_unique<FrmMdi>();
            mdi->setGeometry(0, 0, 1366, 768);
            mdi->show();
        }
        screen.reset(s);
        showInArea(mdi->area(), s);
        s->show();
        mdi->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        mdi->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(s->parentWidget()));
        return s;
    }
    // Save reached by `r`, the keys sent to the window that holds the screen.
    void reachSave(Route r)
    {
        auto* save = child<QPushButton>(QStringLiteral("CmdSave"));
        QWindow* window = screen->window()->windowHandle();
        switch (r) {
        case Route::MainAltS:
        case Route::OwnAltS:
            QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
            QTest::qWait(150);  // a shortcut presses the button for a moment
            break;
        case Route::Click:
            QTest::mouseClick(save, Qt::LeftButton);
            break;
        case Route::EnterOnSave:
        case Route::SpaceOnSave:
            save->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(window, r == Route::EnterOnSave ? Qt::Key_Return : Qt::Key_Space);
            break;
        }
    }

    void finish(Finish f)
    {
        switch (f) {
        case Finish::ClickSave:
            click("CmdSave");
            break;
        case Finish::ClickNarrationThenSave:
            QTest::mouseClick(child<QPlainTextEdit>(QStringLiteral("TxtNar1"))->viewport(), Qt::LeftButton);
            click("CmdSave");
            break;
        case Finish::AltS:
            QTest::keyClick(focused(), Qt::Key_S, Qt::AltModifier);
            QTest::qWait(150);  // a shortcut presses the button for a moment
            break;
        }
    }
    // The ledger beginning with `letters`, picked from the open list.
    void pick(const QString& letters)
    {
        ASSERT_EQ(focusName(), u"MsfList");
        type(letters);
        key(Qt::Key_Return);
    }
    // The editor over the cell has the focus: its text typed over, no Enter.
    void typeOver(const QString& text)
    {
        auto* editor = child<QLineEdit>(QStringLiteral("MedFlex"));
        ASSERT_EQ(focused(), editor);
        if (editor->inputMask().isEmpty())
            editor->selectAll();
        else
            editor->setCursorPosition(0);
        type(text);
    }
    // Modify, the day's search, the first voucher listed opened.
    void openFirst(const char* searchDate = "15062026")
    {
        click("CmdModify");
        auto* day = child<QLineEdit>(QStringLiteral("MedSrhDate"));
        day->setFocus();
        day->setCursorPosition(0);
        type(QString::fromLatin1(searchDate));
        key(Qt::Key_Return);
        ASSERT_EQ(focusName(), u"MsfBrowse");
        key(Qt::Key_Return);
    }
    // Every posting as "debit/credit amount date".
    QStringList postingLines()
    {
        QStringList out;
        for (const test::StoredRow& r : postings())
            out << QStringLiteral("%1/%2 %3 %4").arg(r["trn_dcode"], r["trn_ccode"], r["trn_amt"], r["trn_date"]);
        return out;
    }
    QString narrationOf(int i) { return postings().at(size_t(i))["trs_narr1"]; }

    bool inMain = false;  // screens open in the main window
    std::unique_ptr<FrmMdi> mdi;

public:
    // A cash payment of 1500 to RAVI TRADERS on 15/06/2026, saved.
    void cashPayment(const QString& narration = {})
    {
        gridName = QStringLiteral("MsfRP");
        open(new FrmRecAndPmt);
        type(QStringLiteral("15062026"));
        key(Qt::Key_Return);
        pick(QStringLiteral("RAV"));
        type(QStringLiteral("1500"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusName(), u"TxtNar1");
        type(narration);
        click("CmdSave");
        ASSERT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")});
        prompt().messages.clear();
    }
    // A new bank payment to RAVI TRADERS on 15/06/2026: `entered` entered,
    // the cell clicked again and `retyped` typed over it, not entered.
    void newBankVoucher(const QString& entered, const QString& retyped)
    {
        gridName = QStringLiteral("MsfBP");
        open(new FrmBankRecAndPmt);
        child<QLineEdit>(QStringLiteral("TxtBank"))->setFocus();
        key(Qt::Key_Return);
        type(QStringLiteral("15062026"));
        key(Qt::Key_Return);
        pick(QStringLiteral("RAV"));
        type(entered);
        key(Qt::Key_Return);
        clickCell(1, RecPayScreen::ColPayment);
        typeOver(retyped);
    }
    // The older journal opened, its row 1 STATE BANK debited with `debit`,
    // the ledger list open for row 2.
    void olderJournal(const QString& debit)
    {
        gridName = QStringLiteral("MsfJrnl");
        open(new FrmJournal);
        key(Qt::Key_Return);
        pick(QStringLiteral("STA"));
        type(debit);
        key(Qt::Key_Return);
    }
    // A contra of 1500 from cash to the bank on 15/06/2026, saved.
    void contra()
    {
        gridName = QStringLiteral("MsfContra");
        open(new FrmContra);
        type(QStringLiteral("15062026"));
        key(Qt::Key_Return);
        pick(QStringLiteral("CAS"));
        type(QStringLiteral("1500"));
        key(Qt::Key_Return);
        pick(QStringLiteral("STA"));
        ASSERT_EQ(grid()->currentColumn(), FrmContra::ColCredit);
        type(QStringLiteral("1500"));
        key(Qt::Key_Return);
        click("CmdSave");
        ASSERT_EQ(postingLines(), QStringList{QStringLiteral("13700001/13800001 1500 15/06/2026")});
        prompt().messages.clear();
    }
};

// The voucher opened in Modify, a figure or date typed into the editor and
// never entered: stored as typed, whichever way Save is reached.
TEST_F(TypedAtSaveTest, AFigureOrDateTypedAndNotEnteredIsStoredAtSave)
{
    struct Case {
        const char* name;
        std::function<void(TypedAtSaveTest&)> made;  // the voucher saved and the screen open
        int col;
        QString typed;
        QString stored;  // the posting afterwards
    };
    const auto cash = [](TypedAtSaveTest& t) { t.cashPayment(); };
    const auto contraMade = [](TypedAtSaveTest& t) { t.contra(); };
    const std::vector<Case> cases{
        {"cash amount", cash, RecPayScreen::ColPayment, QStringLiteral("1750"),
         QStringLiteral("13200001/13700001 1750 15/06/2026")},
        {"cash date", cash, RecPayScreen::ColDate, QStringLiteral("20062026"),
         QStringLiteral("13200001/13700001 1500 20/06/2026")},
        {"contra amount", contraMade, FrmContra::ColDebit, QStringLiteral("2000"),
         QStringLiteral("13700001/13800001 2000 15/06/2026")},
    };
    for (const Case& c : cases) {
        for (Finish f : {Finish::ClickSave, Finish::ClickNarrationThenSave, Finish::AltS}) {
            SCOPED_TRACE(std::string(c.name) + ", " + finishName(f));
            Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
            Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
            Cn().exec(QStringLiteral("DELETE FROM RecPay_Trn"));
            c.made(*this);
            openFirst();
            clickCell(1, c.col);
            typeOver(c.typed);
            finish(f);
            EXPECT_EQ(postingLines(), QStringList{c.stored});
            screen.reset();
            prompt().messages.clear();
        }
    }
}

// Every route to Save stores what was typed and not entered: a payment
// retyped in the cash voucher's editor, a payment retyped in a new bank
// voucher's editor, a ledger's opening balance typed into its box. The
// main window presses a child window's button for its Alt+letter itself.
TEST_F(TypedAtSaveTest, EveryRouteToSaveStoresWhatWasTyped)
{
    struct Case {
        const char* name;
        std::function<void()> typed;  // the screen open, a figure typed and not entered
        std::function<QString()> stored;
        QString expected;
    };
    const auto onePosting = [this] { return postingLines().join(u' '); };
    const std::vector<Case> cases{
        {"cash voucher",
         [this] {
             cashPayment();
             openFirst();
             clickCell(1, RecPayScreen::ColPayment);
             typeOver(QStringLiteral("250"));
         },
         onePosting, QStringLiteral("13200001/13700001 250 15/06/2026")},
        {"bank voucher", [this] { newBankVoucher(QStringLiteral("3000"), QStringLiteral("3100")); },
         onePosting, QStringLiteral("13200001/13800001 3100 15/06/2026")},
        {"ledger head's opening balance",
         [this] {
             open(new FrmAccHead);
             click("CmdModify");
             pick(QStringLiteral("RAV"));
             // Kept without a balances row, the ledger shows no side: the
             // clerk gives it one, as Save asks.
             QTest::keyClick(child<QLineEdit>(QStringLiteral("TxtCrDr")), Qt::Key_D);
             auto* opening = child<QLineEdit>(QStringLiteral("TxtOpBal"));
             QTest::mouseClick(opening, Qt::LeftButton);
             type(QStringLiteral("250"));
         },
         [] {
             const QVariant v = Cn().scalar(QStringLiteral("SELECT As_OpBalDr FROM Ac_Sub WHERE As_Code = ?"),
                                            {QString::fromLatin1(Party)});
             return v.isValid() ? Decimal::fromDb(v).toString() : QStringLiteral("<none>");
         },
         QStringLiteral("250")},
        // Save stood greyed until Enter on the balancing credit: a click or
        // Alt+S did nothing and said nothing.
        {"journal's balancing credit",
         [this] {
             gridName = QStringLiteral("MsfJrnl");
             open(new FrmJournalNew);
             key(Qt::Key_Return);
             pick(QStringLiteral("PUR"));
             type(QStringLiteral("750"));
             key(Qt::Key_Return);
             pick(QStringLiteral("MEE"));
             ASSERT_EQ(focusName(), u"TxtCredit");
             child<QLineEdit>(QStringLiteral("TxtCredit"))->selectAll();
             type(QStringLiteral("750"));
         },
         onePosting, QStringLiteral("51100001/26300001 750 15/06/2026")},
    };
    for (const Case& c : cases) {
        for (Route r : {Route::MainAltS, Route::OwnAltS, Route::Click, Route::EnterOnSave, Route::SpaceOnSave}) {
            SCOPED_TRACE(std::string(c.name) + ", " + routeName(r));
            Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
            Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
            Cn().exec(QStringLiteral("DELETE FROM RecPay_Trn"));
            Cn().exec(QStringLiteral("DELETE FROM BankRecPay_Trn"));
            Cn().exec(QStringLiteral("DELETE FROM Jrnl_Sub"));
            Cn().exec(QStringLiteral("DELETE FROM Jrnl_Trn"));
            Cn().exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = ?"), {QString::fromLatin1(Party)});
            inMain = r != Route::OwnAltS;
            c.typed();
            if (HasFatalFailure())
                return;
            prompt().messages.clear();
            reachSave(r);
            EXPECT_EQ(c.stored(), c.expected);
            screen.reset();
            prompt().messages.clear();
        }
    }
}

// A window of the main window that reads its boxes at Save takes a box typed
// and not entered as its Enter takes it: the ledger screen's name, tested
// against the other ledgers on Enter, is tested before Save too, by every
// route; the refusal stops Save with the name box's own message.
TEST_F(TypedAtSaveTest, ANameTypedAndNotEnteredIsTestedAsEnterTestsIt)
{
    inMain = true;
    const qint64 ledgers = Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst")).toLongLong();
    for (Route r : {Route::MainAltS, Route::Click, Route::EnterOnSave, Route::SpaceOnSave}) {
        SCOPED_TRACE(routeName(r));
        open(new FrmAccHead);
        auto* name = child<QLineEdit>(QStringLiteral("TxtLdgrName"));
        QTest::mouseClick(name, Qt::LeftButton);
        type(QStringLiteral("CASH IN HAND"));
        child<QLineEdit>(QStringLiteral("TxtLdgrDisp"))->setText(QStringLiteral("CASH IN HAND"));
        prompt().messages.clear();
        reachSave(r);
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Ledger name already exists")});
        EXPECT_EQ(focused(), name);
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst")).toLongLong(), ledgers);
        screen.reset();
    }
}

// A grid amount with more decimals than an amount keeps is stored by no
// path: typed into the cash voucher's payment cell and Enter, Save clicked,
// the narration clicked first, or Alt+S, alone or through the main window;
// refused with the screen's message, the voucher stays as it was.
TEST_F(TypedAtSaveTest, AGridAmountWithTooManyDecimalsIsStoredByNoPath)
{
    enum Path { Enter, SaveClicked, NarrationThenSave, OwnAltS, MainAltS };
    const char* const names[] = {"Enter", "Save clicked", "narration clicked, then Save", "Alt+S",
                                 "Alt+S through the main window"};
    for (Path p : {Enter, SaveClicked, NarrationThenSave, OwnAltS, MainAltS}) {
        SCOPED_TRACE(names[p]);
        Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
        Cn().exec(QStringLiteral("DELETE FROM RecPay_Trn"));
        inMain = p == MainAltS;
        cashPayment();
        openFirst();
        clickCell(1, RecPayScreen::ColPayment);
        typeOver(QStringLiteral("100.555"));
        prompt().messages.clear();
        switch (p) {
        case Enter:
            key(Qt::Key_Return);
            click("CmdSave");
            break;
        case SaveClicked:
            finish(Finish::ClickSave);
            break;
        case NarrationThenSave:
            finish(Finish::ClickNarrationThenSave);
            break;
        case OwnAltS:
        case MainAltS:
            reachSave(p == OwnAltS ? Route::OwnAltS : Route::MainAltS);
            break;
        }
        EXPECT_TRUE(prompt().texts().contains(QStringLiteral("Invalid Amount"))) << prompt().texts().join(u'/').toStdString();
        // Refused before Save, the cell went back to 1,500.00: Save then stores that.
        EXPECT_EQ(postingLines(), QStringList{QStringLiteral("13200001/13700001 1500 15/06/2026")});
        screen.reset();
        prompt().messages.clear();
    }
}

TEST_F(TypedAtSaveTest, ARefusedTypedDateStopsTheSaveWithNothingStored)
{
    for (Finish f : {Finish::ClickSave, Finish::AltS}) {
        SCOPED_TRACE(finishName(f));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
        Cn().exec(QStringLiteral("DELETE FROM RecPay_Trn"));
        cashPayment();
        openFirst();
        clickCell(1, RecPayScreen::ColPayment);
        typeOver(QStringLiteral("1750"));
        clickCell(1, RecPayScreen::ColDate);
        typeOver(QStringLiteral("45132026"));
        finish(f);
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Incorrect Date")});
        EXPECT_EQ(postingLines(), QStringList{QStringLiteral("13200001/13700001 1500 15/06/2026")})
            << "neither the refused date nor the amount was saved";
        screen.reset();
        prompt().messages.clear();
    }
}

// A new bank voucher: 500 entered, the cell clicked again and 650 typed, Save clicked.
TEST_F(TypedAtSaveTest, ANewBankVoucherStoresTheFigureRetypedInItsCell)
{
    newBankVoucher(QStringLiteral("500"), QStringLiteral("650"));
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")});
    EXPECT_EQ(postingLines(), QStringList{QStringLiteral("13200001/13800001 650 15/06/2026")});
}

// Letters typed over a bank voucher's figure leave its cell empty: Save
// clicked says what Enter and Save say, and stores nothing.
TEST_F(TypedAtSaveTest, LettersTypedOverABankVouchersFigureAreRefusedAtSave)
{
    newBankVoucher(QStringLiteral("500"), QStringLiteral("HDFC BANK"));
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Invalid Amount")});
    EXPECT_EQ(postingLines(), QStringList{});
}

// The older journal: row 2's credit retyped and Save clicked. Whatever the
// screen does with the figure, the books hold what it showed, never the
// figure from before the typing.
TEST_F(TypedAtSaveTest, TheOlderJournalTakesARetypedCreditAtSave)
{
    olderJournal(QStringLiteral("500"));
    pick(QStringLiteral("PUR"));
    typeOver(QStringLiteral("300"));
    key(Qt::Key_Return);
    pick(QStringLiteral("WAG"));
    key(Qt::Key_Return);
    click("CmdSave");
    ASSERT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")});
    prompt().messages.clear();

    openFirst();
    clickCell(2, JournalScreen::ColCredit);
    typeOver(QStringLiteral("250"));
    click("CmdSave");
    QStringList shown;
    for (int r = 1; r < grid()->rowCount() + 1; ++r)
        for (int c : {JournalScreen::ColDebit, JournalScreen::ColCredit})
            if (!cell(r, c).isEmpty())
                shown << cell(r, c);
    QStringList amounts;
    for (const test::StoredRow& p : postings())
        amounts << p["trn_amt"];
    EXPECT_EQ(cell(2, JournalScreen::ColCredit), u"250.00") << "the figure typed reached its cell";
    const QString said = prompt().texts().join(u'|');
    if (said == u"Saved Succesfully") {
        EXPECT_TRUE(amounts.contains(QStringLiteral("250"))) << amounts.join(u' ').toStdString();
        EXPECT_FALSE(amounts.contains(QStringLiteral("300"))) << amounts.join(u' ').toStdString();
    } else {
        // 250 and 200 against 500: refused, and the books keep the journal as it was.
        EXPECT_EQ(said, u"Incorrect Entry");
        EXPECT_EQ(amounts, (QStringList{QStringLiteral("300"), QStringLiteral("200")}));
    }
}

// The older journal's balance is worked out again at Save from the lines as
// they stand: a last line (one the cursor does not leave on Enter) retyped
// so that the journal no longer balances is refused, whether the figure was
// entered or only typed, and the books keep the journal as it was.
TEST_F(TypedAtSaveTest, TheOlderJournalRefusesALastLineRetypedOutOfBalance)
{
    olderJournal(QStringLiteral("700"));
    // Seven credits of 100, the last on row 8.
    for (const char* ledger : {"PUR", "WAG", "RAV", "MEE", "ARU", "SAL", "CAS"}) {
        pick(QString::fromLatin1(ledger));
        typeOver(QStringLiteral("100"));
        key(Qt::Key_Return);
    }
    click("CmdSave");
    ASSERT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")});
    prompt().messages.clear();
    const QStringList saved = postingLines();
    ASSERT_EQ(saved.size(), 7);

    openFirst();
    for (const bool entered : {false, true}) {
        SCOPED_TRACE(entered ? "the figure entered" : "the figure only typed");
        clickCell(8, JournalScreen::ColCredit);
        typeOver(entered ? QStringLiteral("40") : QStringLiteral("50"));
        if (entered)
            key(Qt::Key_Return);
        click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Incorrect Entry")});
        prompt().messages.clear();
        EXPECT_EQ(postingLines(), saved);
    }
}

// Add after an opened voucher, and after a Modify refused, starts from empty
// boxes: the next voucher stores only what was typed for it.
TEST_F(TypedAtSaveTest, AddAfterAnOpenedOrRefusedVoucherStartsEmpty)
{
    enum Before { Opened, RefusedDate, ChangedElsewhere };
    for (Before before : {Opened, RefusedDate, ChangedElsewhere}) {
        SCOPED_TRACE(before == Opened        ? "after an opened voucher"
                     : before == RefusedDate ? "after a Modify refused for its date"
                                             : "after a Modify refused as changed on another workstation");
        Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
        Cn().exec(QStringLiteral("DELETE FROM RecPay_Trn"));
        cashPayment(QStringLiteral("Rent"));
        openFirst();
        child<QLineEdit>(QStringLiteral("TxtQty"))->setText(QStringLiteral("7"));
        child<QLineEdit>(QStringLiteral("TxtChqNo"))->setText(QStringLiteral("CHQ-9"));
        if (before == RefusedDate) {
            clickCell(1, RecPayScreen::ColDate);
            typeOver(QStringLiteral("45132026"));
            click("CmdSave");
            ASSERT_EQ(prompt().texts(), QStringList{QStringLiteral("Incorrect Date")});
            prompt().messages.clear();
            child<QLineEdit>(QStringLiteral("MedFlex"))->setModified(false);  // the clerk gives up on it
        } else if (before == ChangedElsewhere) {
            child<QPlainTextEdit>(QStringLiteral("TxtNar1"))->setPlainText(QStringLiteral("WS2"));
            Cn().exec(QStringLiteral("UPDATE RecPay_Trn SET Rp_Narr1 = 'WS1'"));
            click("CmdSave");
            ASSERT_TRUE(prompt().lastText().contains(u"was changed on another workstation"))
                << prompt().texts().join(u'/').toStdString();
            prompt().messages.clear();
        }
        click("CmdAdd");
        EXPECT_EQ(child<QPlainTextEdit>(QStringLiteral("TxtNar1"))->toPlainText(), u"");
        EXPECT_EQ(child<QLineEdit>(QStringLiteral("TxtQty"))->text(), u"");
        EXPECT_EQ(child<QLineEdit>(QStringLiteral("TxtChqNo"))->text(), u"");
        ASSERT_EQ(focusName(), u"MedFlex");
        type(QStringLiteral("15062026"));
        key(Qt::Key_Return);
        pick(QStringLiteral("RAV"));
        type(QStringLiteral("40"));
        key(Qt::Key_Return);
        click("CmdSave");
        const std::vector<test::StoredRow> p = postings(QStringLiteral("m.Trn_Amt = 400000"));
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0]["trs_narr1"], u"");
        EXPECT_EQ(p[0]["trn_chqno"], u"");
        EXPECT_EQ(p[0]["trn_qty"], u"0");
        screen.reset();
        prompt().messages.clear();
    }
}

// Contra: row 2 carries row 1's amount; a different figure typed there is refused.
TEST_F(TypedAtSaveTest, AContraPostsTheAmountBothRowsShow)
{
    gridName = QStringLiteral("MsfContra");
    open(new FrmContra);
    type(QStringLiteral("15062026"));
    key(Qt::Key_Return);
    pick(QStringLiteral("CAS"));
    type(QStringLiteral("1500"));
    key(Qt::Key_Return);
    pick(QStringLiteral("STA"));
    EXPECT_EQ(cell(2, FrmContra::ColCredit), u"1,500.00") << "row 2 shows row 1's amount";
    typeOver(QStringLiteral("900"));
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Both ledgers of a contra carry the same amount")});
    EXPECT_TRUE(postings().empty());
    prompt().messages.clear();
    EXPECT_EQ(cell(2, FrmContra::ColCredit), u"1,500.00");
    click("CmdSave");
    EXPECT_EQ(postingLines(), QStringList{QStringLiteral("13700001/13800001 1500 15/06/2026")});

    // In Modify, row 1 retyped: row 2 follows.
    openFirst();
    clickCell(1, FrmContra::ColDebit);
    typeOver(QStringLiteral("2000"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(2, FrmContra::ColCredit), u"2,000.00");
}


// A seeded run of keys and clicks on a new cash voucher, each ended by Save
// clicked, Alt+S or the narration clicked first: the posting holds the
// amount and date the screen showed at Save, by the test's own reckoning.
TEST_F(TypedAtSaveTest, RandomKeysAndClicksStoreWhatTheScreenShowed)
{
    const quint32 seed = 8080;
    QRandomGenerator rng(seed);
    for (int run = 0; run < 12; ++run) {
        Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
        Cn().exec(QStringLiteral("DELETE FROM RecPay_Trn"));
        gridName = QStringLiteral("MsfRP");
        open(new FrmRecAndPmt);
        QStringList steps;
        type(QStringLiteral("15062026"));
        key(Qt::Key_Return);
        pick(QStringLiteral("RAV"));
        QString amount = QString::number(1 + rng.bounded(900));
        QString day = QStringLiteral("15");
        type(amount);
        key(Qt::Key_Return);
        for (int step = 0; step < 6; ++step) {
            switch (rng.bounded(4)) {
            case 0:
                amount = QString::number(1 + rng.bounded(99999));
                steps << QStringLiteral("amount %1").arg(amount);
                clickCell(1, RecPayScreen::ColPayment);
                typeOver(amount);
                break;
            case 1:
                day = QString::number(10 + rng.bounded(19));
                steps << QStringLiteral("date %1").arg(day);
                clickCell(1, RecPayScreen::ColDate);
                typeOver(day + QStringLiteral("062026"));
                break;
            case 2:
                steps << QStringLiteral("Enter");
                if (focusName() == u"MedFlex" && grid()->currentColumn() != RecPayScreen::ColLedger)
                    key(Qt::Key_Return);
                break;
            default:
                steps << QStringLiteral("narration clicked");
                QTest::mouseClick(child<QPlainTextEdit>(QStringLiteral("TxtNar1"))->viewport(), Qt::LeftButton);
                break;
            }
            if (HasFatalFailure())
                return;
        }
        const Finish f = std::array{Finish::ClickSave, Finish::ClickNarrationThenSave, Finish::AltS}[rng.bounded(3)];
        finish(f);
        const QString trace =
            QStringLiteral("seed %1 run %2: %3; %4").arg(seed).arg(run).arg(steps.join(QStringLiteral(", ")), finishName(f));
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")}) << trace.toStdString();
        EXPECT_EQ(postingLines(), QStringList{QStringLiteral("13200001/13700001 %1 %2/06/2026").arg(amount, day)})
            << trace.toStdString();
        screen.reset();
        prompt().messages.clear();
        if (HasFailure())
            return;
    }
}

// A character key held with Ctrl or Alt is a shortcut no window took and
// types nothing into an amount editor, as in the bill grids: 1750 then
// Alt+1 stays 1750 in the cash voucher's, the bank voucher's, the contra's
// and both journals' amount editors, and so it is entered.
TEST_F(TypedAtSaveTest, AKeyHeldWithCtrlOrAltTypesNothingIntoAnAmountEditor)
{
    // Each screen opened on a new entry, its bank chosen first on the bank
    // voucher, then the date (preset on the older journal) and the ledger.
    struct Case {
        const char* name;
        const char* grid;
        std::function<QWidget*()> make;
        const char* ledger;
        const char* editor;
        int col;
    };
    const std::vector<Case> cases{
        {"cash voucher", "MsfRP", [] { return new FrmRecAndPmt; }, "RAV", "MedFlex", RecPayScreen::ColPayment},
        {"bank voucher", "MsfBP", [] { return new FrmBankRecAndPmt; }, "RAV", "MedFlex", RecPayScreen::ColPayment},
        {"contra", "MsfContra", [] { return new FrmContra; }, "CAS", "MedFlex", FrmContra::ColDebit},
        {"journal", "MsfJrnl", [] { return new FrmJournalNew; }, "STA", "TxtDebit", JournalScreen::ColDebit},
        {"older journal", "MsfJrnl", [] { return new FrmJournal; }, "STA", "MedFlex", JournalScreen::ColDebit},
    };
    const auto reach = [this](const Case& c) {
        gridName = QString::fromLatin1(c.grid);
        QWidget* s = open(c.make());
        if (auto* bank = s->findChild<QLineEdit*>(QStringLiteral("TxtBank"))) {
            bank->setFocus();
            key(Qt::Key_Return);
        }
        if (!qobject_cast<FrmJournal*>(s))
            type(QStringLiteral("15062026"));
        key(Qt::Key_Return);
        pick(QString::fromLatin1(c.ledger));
    };
    for (const Case& c : cases) {
        for (const auto& [k, modifiers] : test::kKeysThatTypeNothing) {
            if (modifiers == Qt::NoModifier)
                continue;  // the moves and function keys act in an editor
            SCOPED_TRACE(std::string(c.name) + ", " + QKeySequence(k | modifiers).toString().toStdString());
            reach(c);
            if (HasFatalFailure())
                return;
            auto* editor = child<QLineEdit>(QLatin1String(c.editor));
            ASSERT_EQ(focused(), editor);
            ASSERT_EQ(grid()->currentColumn(), c.col);
            type(QStringLiteral("1750"));
            QTest::keyClick(editor, k, modifiers);
            EXPECT_EQ(editor->text(), u"1750");
            key(Qt::Key_Return);
            EXPECT_EQ(cell(1, c.col), u"1,750.00");
            screen.reset();
            prompt().messages.clear();
        }
    }
}

}  // namespace
