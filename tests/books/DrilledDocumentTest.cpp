// A cash voucher, a bank voucher and a journal opened from a line of the day
// book, the cash book, the ledger and the trial balance (down to the ledger
// line) are the documents themselves: every way the clerk saves them (Save,
// Continue, Enter down the boxes), changed or not, rewrites the one document,
// and its postings stay equal to it. A Continue once posted a second copy of
// the voucher beside it, under voucher number 0.

#include "BooksFixture.h"
#include "FrmRepCashBook.h"
#include "FrmRepDayhBook.h"
#include "FrmRepLedger.h"
#include "FrmRepTrialNew.h"
#include "JournalEntry.h"
#include "LedgerDrillIn.h"
#include "ScreenRegistry.h"
#include "TrialBalance.h"
#include "VoucherRecord.h"
#include "VoucherScreen.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>

namespace kovra::test {
namespace {

using namespace books;

// Each test run picks one document kind, one book to drill from and one way of saving.
enum class Doc { Cash, Bank, Journal };
enum class Book { DayBook, CashBook, Ledger, Trial };
enum class Way { Save, Continue, EnterDown };

// These names only build the SCOPED_TRACE text, so a failure names its combination.
const char* name(Doc d) { return d == Doc::Cash ? "cash voucher" : d == Doc::Bank ? "bank voucher" : "journal"; }
const char* name(Book b)
{
    return b == Book::DayBook ? "day book" : b == Book::CashBook ? "cash book" : b == Book::Ledger ? "ledger" : "trial balance";
}
const char* name(Way w) { return w == Way::Save ? "Save" : w == Way::Continue ? "Continue" : "Enter down the boxes"; }

// Where each kind is stored and how its postings name it.
struct Stored {
    // The document table, its number column, its amount column, and the Trn_TrnType code its
    // postings carry in Trn_Mst.
    const char* table;
    const char* refNo;
    const char* amount;
    const char* kind;
};
Stored stored(Doc d)
{
    // The journal case, and any value not listed, falls through to the journal row after the
    // switch.
    switch (d) {
    case Doc::Cash:
        return {"RecPay_Trn", "Rp_RefNo", "Rp_Amt", "RCPM"};
    case Doc::Bank:
        return {"BankRecPay_Trn", "Bp_RefNo", "Bp_Amt", "BRPM"};
    case Doc::Journal:
        break;
    }
    return {"Jrnl_Trn", "Jt_Refno", "Jt_Amt", "JRNL"};
}

class DrilledDocumentTest : public BooksTest {
protected:
    void SetUp() override
    {
        // Only when the base set up the database does the rest make sense; a skipped test returns
        // at once.
        BooksTest::SetUp();
        if (IsSkipped())
            return;
        // The trial balance opens the ledger by name.
        if (!ScreenRegistry::has(QStringLiteral("FrmRepLedger")))
            ScreenRegistry::add(QStringLiteral("FrmRepLedger"), [] { return new FrmRepLedger; });
    }
    // Windows are closed before the base tear-down runs.
    void TearDown() override
    {
        closeAll();
        BooksTest::TearDown();
    }
    // Every window a case opened: the book, a ledger it opened, the document.
    void closeAll()
    {
        // QPointer turns into null if a window is destroyed along with another one, so the loop
        // below never deletes it a second time.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != screen.get() && (qobject_cast<VoucherScreen*>(w) || qobject_cast<BookReportScreen*>(w)))
                windows << w;
        // The fixture's own screen is left out of the list because reset() disposes of it here.
        screen.reset();
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
    }

    // The document of the case, stored as its screen stores it, dated 12/06/2026: a cash
    // payment of 600 to the party, a bank payment of 1,200 to the party, or a journal of
    // rent 1,000 against the party's 700 and cash 300. Its number.
    int storeDocument(Doc d)
    {
        // The date 12/06/2026 falls inside the financial year that the ledger drill covers.
        const QDate day(2026, 6, 12);
        if (d == Doc::Journal) {
            JournalToSave j;
            j.date = day;
            j.lines[1] = {QString(), QStringLiteral("1,000.00"), QString(), QString::fromLatin1(Rent)};
            j.lines[2] = {QString(), QString(), QStringLiteral("700.00"), QString::fromLatin1(Party)};
            j.lines[3] = {QString(), QString(), QStringLiteral("300.00"), QString::fromLatin1(Cash)};
            j.lone = *FindLone(j.lines, 1);
            j.details.nar1 = QStringLiteral("rent for june");
            // The returned journal number becomes the number expected after the save.
            return SaveJournalEntry(Cn(), j, 0);
        }
        // Cash and bank vouchers share the VoucherRecord interface, and only the concrete type
        // picks the table.
        std::unique_ptr<VoucherRecord> v;
        if (d == Doc::Cash)
            v = std::make_unique<Recpay>();
        else
            v = std::make_unique<BankRecPay>();
        v->amt = Decimal(d == Doc::Cash ? 600 : 1200);
        v->date = day;
        v->dCode = QString::fromLatin1(Party);
        v->cCode = QString::fromLatin1(d == Doc::Cash ? Cash : Bank);
        v->site = 1;
        v->branch = 1;
        // The posting repeats the voucher's accounts, amount and date. Its narration "paid"
        // differs from the one typed later, so a rewrite can be seen.
        AccTran p;
        p.TrnDCode = v->dCode;
        p.TrnCCode = v->cCode;
        p.TrnAmt = v->amt;
        p.TrnDate = day;
        p.TrnBrCd = QStringLiteral("1");
        p.TrsNarr1 = QStringLiteral("paid");
        v->saveWithPosting(p, true);
        // After the save, refNo holds the voucher number given to it.
        return v->refNo;
    }

    static void activate(QWidget* w)
    {
        w->activateWindow();
        // A failed ASSERT here returns only from this helper, and the caller goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Enter on the line of a book's result whose posting is `trnRefNo`.
    void enterOnLine(BookReportScreen* book, qint64 trnRefNo)
    {
        // Grid row 0 is the heading, so the search starts at 1 and checks column 9, where the
        // posting's reference number appears.
        activate(book);
        int row = 0;
        for (int r = 1; r < book->grid().rows() && !row; ++r)
            if (book->grid().text(r, 9).trimmed().toLongLong() == trnRefNo)
                row = r;
        if (row == 0) {
            QStringList shown;
            for (int r = 1; r < book->grid().rows(); ++r)
                shown << book->grid().text(r, 4) + u'|' + book->grid().text(r, 9);
            ADD_FAILURE() << "the book lists no line of posting " << trnRefNo << ": " << shown.join(u'/').toStdString();
            return;
        }
        QTableView* view = book->gridView();
        // The view's model counts rows without the heading, hence row - 1.
        view->setCurrentIndex(book->grid().index(row - 1, 4));
        view->setFocus();
        key(Qt::Key_Return);
    }
    // The posting of the document the clerk sees in the party's ledger, or in the cash book.
    qint64 postingOf(Doc d, const char* account)
    {
        // The lowest posting reference of the document's kind that touches the account. The cash
        // book is reached through Cash and the other books through the party.
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT MIN(Trn_RefNo) FROM Trn_Mst WHERE Trn_TrnType = ? AND "
                                               "(Trn_DCode = ? OR Trn_CCode = ?)"),
                                {QString::fromLatin1(stored(d).kind), QString::fromLatin1(account),
                                 QString::fromLatin1(account)});
        // When nothing matches, MIN gives NULL, which converts to 0, and 0 is never found on a
        // line.
        return q.next() ? q.value(0).toLongLong() : 0;
    }

    // The book is run and the document's line entered: the document's window, or nullptr.
    VoucherScreen* drillFrom(Book b, Doc d)
    {
        // A snapshot of the windows before the drill lets the loop at the end pick out the window
        // the drill opened.
        const auto before = QApplication::topLevelWidgets();
        const char* account = b == Book::CashBook ? Cash : Party;
        const qint64 line = postingOf(d, account);
        switch (b) {
        case Book::DayBook:
        case Book::CashBook: {
            // The two screens differ in type, so the day book is cast to the shared base for the
            // conditional.
            BookReportScreen* book = b == Book::DayBook ? static_cast<BookReportScreen*>(open(new FrmRepDayhBook))
                                                        : open(new FrmRepCashBook);
            // The Enters start from the with-narration option and pass through the remaining
            // boxes: four for the day book and three for the cash book, before the result is
            // searched.
            book->findChild<QRadioButton*>(QStringLiteral("OptWithNarr"))->setFocus();
            for (int i = 0; i < (b == Book::DayBook ? 4 : 3); ++i)
                key(Qt::Key_Return);
            enterOnLine(book, line);
            break;
        }
        case Book::Ledger: {
            // openLedgerFor needs a caller window, and an empty widget serves as one.
            auto* caller = open(new QWidget);
            auto* ledger = qobject_cast<FrmRepLedger*>(
                openLedgerFor(QString::fromLatin1(account), FinYearFrom, FinYearTo, caller));
            if (!ledger)
                return nullptr;
            enterOnLine(ledger, line);
            break;
        }
        case Book::Trial: {
            auto* trial = open(new FrmRepTrialNew);
            // Two Enters pass the trial balance's boxes before its grid is searched.
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            int row = 0;
            // The party's line is found by its account code in the trial balance's code column.
            for (int r = 1; r < trial->grid().rows() && !row; ++r)
                if (trial->grid().text(r, TrialNew().colAcCode).trimmed() == QLatin1String(account))
                    row = r;
            if (row == 0) {
                ADD_FAILURE() << "the trial balance lists the party";
                return nullptr;
            }
            // Enter on column 2 of the party's line opens its ledger, which lastLedger() then
            // hands back.
            auto* view = trial->findChild<QTableView*>(QStringLiteral("MsfTB"));
            view->setCurrentIndex(trial->grid().index(row - 1, 2));
            view->setFocus();
            key(Qt::Key_Return);
            auto* ledger = qobject_cast<FrmRepLedger*>(trial->lastLedger());
            if (!ledger)
                return nullptr;
            enterOnLine(ledger, line);
            break;
        }
        }
        // The result is the first voucher window that was not open before the drill.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<VoucherScreen*>(w); v && !before.contains(w))
                return v;
        return nullptr;
    }

    // What is stored of the document kind: its rows as "number amount", and
    // its postings as "number amount" (summed per document number).
    QStringList documents(Doc d)
    {
        const Stored s = stored(d);
        QStringList out;
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                    .arg(QLatin1String(s.refNo), QLatin1String(s.amount), QLatin1String(s.table)));
        while (q.next())
            out << q.value(0).toString() + u' ' + Decimal::fromDb(q.value(1)).toString();
        return out;
    }
    // Postings are summed per document number. For the journal, the 700 and 300 credits must add
    // up to its 1,000. A second copy under number 0 would show as a separate "0 …" entry.
    QStringList postedDocuments(Doc d)
    {
        QStringList out;
        // The cast to BIGINT drops any fraction; every amount in this test is whole.
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Trn_TrnNo, CAST(SUM(Trn_Amt) AS BIGINT) FROM Trn_Mst WHERE Trn_TrnType = ? "
                                               "GROUP BY Trn_TrnNo ORDER BY Trn_TrnNo"),
                                {QString::fromLatin1(stored(d).kind)});
        while (q.next())
            out << q.value(0).toString() + u' ' + Decimal::fromDb(q.value(1)).toString();
        return out;
    }
};

TEST_F(DrilledDocumentTest, EveryWayOfSavingADocumentOpenedFromABookChangesItAndAddsNothing)
{
    struct Case {
        Doc doc;
        Book book;
    };
    // The cash book opens no bank voucher.
    const Case opened[] = {
        {Doc::Cash, Book::DayBook},    {Doc::Cash, Book::CashBook},    {Doc::Cash, Book::Ledger},
        {Doc::Cash, Book::Trial},      {Doc::Bank, Book::DayBook},     {Doc::Bank, Book::Ledger},
        {Doc::Bank, Book::Trial},      {Doc::Journal, Book::DayBook},  {Doc::Journal, Book::CashBook},
        {Doc::Journal, Book::Ledger},  {Doc::Journal, Book::Trial},
    };
    for (const Case& c : opened) {
        for (Way way : {Way::Save, Way::Continue, Way::EnterDown}) {
            for (bool changed : {false, true}) {
                SCOPED_TRACE(std::string(name(c.doc)) + " from the " + name(c.book) + ", " + name(way)
                             + (changed ? ", changed" : ", unchanged"));
                // Every posting and document table is emptied, so each run starts with exactly one
                // stored document.
                for (const char* table : {"Trn_Sub", "Trn_Mst", "Jrnl_Sub", "Jrnl_Trn", "RecPay_Trn", "BankRecPay_Trn"})
                    Cn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
                const int number = storeDocument(c.doc);
                VoucherScreen* doc = drillFrom(c.book, c.doc);
                ASSERT_TRUE(doc);
                // The QPointer goes null if the window is deleted during the save, and the checks
                // below read it safely.
                QPointer<VoucherScreen> alive(doc);
                activate(doc);
                EXPECT_EQ(doc->mode(), QStringLiteral("M")) << "opened from a book, the window shows its document in Modify";
                ASSERT_EQ(focusName(), u"MsfBrowse");
                // Enter on the browse row loads the document into its boxes.
                key(Qt::Key_Return);  // the document opened from its row

                // Date, ledger, then the amount: a voucher's amount retyped when changed.
                key(Qt::Key_Return);
                key(Qt::Key_Return);
                const bool voucher = c.doc != Doc::Journal;
                QString amount = QString::fromLatin1(c.doc == Doc::Cash ? "600" : c.doc == Doc::Bank ? "1200" : "1000");
                if (changed && voucher) {
                    amount = c.doc == Doc::Cash ? QStringLiteral("650") : QStringLiteral("1300");
                    type(amount);
                }
                // At most 12 Enters are used to reach the narration box, so a box that never
                // passes focus on does not hang the run.
                for (int i = 0; i < 12 && focusName() != u"TxtNar1"; ++i)
                    key(Qt::Key_Return);
                ASSERT_EQ(focusName(), u"TxtNar1");
                if (changed) {
                    // The narration is replaced with "changed here", which the posting check looks
                    // for after the save.
                    auto* narration = static_cast<QPlainTextEdit*>(focused());
                    narration->selectAll();
                    type(QStringLiteral("changed here"));
                }
                // Earlier prompts are cleared, so the check below sees only the messages of this
                // save.
                prompt().messages.clear();
                switch (way) {
                case Way::Save:
                    QTest::mouseClick(doc->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
                    break;
                case Way::Continue: {
                    auto* cont = doc->findChild<QLineEdit*>(QStringLiteral("TxtContinue"));
                    QTest::mouseClick(cont, Qt::LeftButton);
                    ASSERT_EQ(focusName(), u"TxtContinue");
                    type(QStringLiteral("Y"));
                    key(Qt::Key_Return);
                    break;
                }
                case Way::EnterDown:
                    // Enter is pressed until the window closes or hides or a message appears, up
                    // to 12 times.
                    for (int i = 0; i < 12 && alive && alive->isVisible() && prompt().messages.empty(); ++i)
                        key(Qt::Key_Return);
                    break;
                }
                EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")});
                EXPECT_FALSE(alive && alive->isVisible()) << "the document's window closes after its save";
                // For a changed cash voucher numbered 5 this is "5 650". Unchanged, it is "5 600".
                const QString whole = QString::number(number) + u' ' + amount;
                EXPECT_EQ(documents(c.doc), QStringList{whole});
                EXPECT_EQ(postedDocuments(c.doc), QStringList{whole}) << "its postings equal it, nothing beside it";
                if (changed) {
                    // DISTINCT across all postings means every posting must carry the new
                    // narration, leaving exactly one value.
                    QSqlQuery q = Cn().exec(QStringLiteral("SELECT DISTINCT s.Trs_Narr1 FROM Trn_Mst m JOIN Trn_Sub s "
                                                           "ON s.Trs_RefNo = m.Trn_RefNo"));
                    ASSERT_TRUE(q.next());
                    EXPECT_EQ(q.value(0).toString().trimmed(), u"changed here");
                    EXPECT_FALSE(q.next());
                }
                // All windows are closed so that the next run's drill finds only the window it
                // opens itself.
                closeAll();
            }
        }
    }
}

}  // namespace
}  // namespace kovra::test
