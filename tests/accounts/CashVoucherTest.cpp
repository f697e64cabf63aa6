// The cash and bank voucher screens, driven as a clerk types: every key goes
// to the control that has the focus, so the moves between the fields are
// tested along with what the saves write.

#include "ClerkStep.h"
#include "CompanyLeftBroken.h"
#include "DialogSeams.h"
#include "FrmBankRecAndPmt.h"
#include "FrmRecAndPmt.h"
#include "LoginState.h"
#include "OwedAnswers.h"
#include "RelayFixture.h"
#include "SaveToken.h"
#include "User.h"
#include "VoucherRecord.h"
#include "VoucherScreenFixture.h"
#include "WorkerArgs.h"
#include "HangBound.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>
#include <deque>
#include <functional>
#include <thread>

using namespace kovra;

namespace {

class VoucherScreenTest : public test::VoucherScreenFixture {
protected:
    VoucherScreenTest() { gridName = QStringLiteral("MsfRP"); }
    void SetUp() override
    {
        VoucherScreenFixture::SetUp();
        if (IsSkipped())
            return;
        DrillingVoucher = false;
    }
    void TearDown() override
    {
        screen.reset();
        AudLockDate = QDate();
        SetCshCrdChk.clear();
        VoucherScreenFixture::TearDown();
    }

    // Date, the ledger by the first letters of its name, the amount under
    // Payment or Receipt (a blank Payment moves on to Receipt), the first
    // narration line; the focus then stands in the box after the narration.
    void enterLine(const QString& ddmmyyyy, const QString& ledgerLetters, const QString& amount, bool payment,
                   const QString& narration = {})
    {
        ASSERT_EQ(focusName(), u"MedFlex");
        type(ddmmyyyy);
        key(Qt::Key_Return);
        ASSERT_EQ(focusName(), u"MsfList") << "the ledger list opens after the date";
        type(ledgerLetters);
        key(Qt::Key_Return);
        ASSERT_EQ(focusName(), u"MedFlex");
        if (!payment && grid()->currentColumn() == RecPayScreen::ColPayment)
            key(Qt::Key_Return);
        ASSERT_EQ(grid()->currentColumn(), payment ? RecPayScreen::ColPayment : RecPayScreen::ColReceipt);
        type(amount);
        key(Qt::Key_Return);
        if (ValD(amount) <= Decimal()) {
            EXPECT_EQ(focusName(), u"MedFlex") << "no amount: the editor stays";
            return;
        }
        ASSERT_EQ(focusName(), u"TxtNar1");
        if (!narration.isEmpty()) {
            type(narration);
            key(Qt::Key_Return);  // a filled narration takes two Enters in a row
            EXPECT_EQ(focusName(), u"TxtNar1");
        }
        key(Qt::Key_Return);
    }

    // Every voucher row as "number debit credit amount date".
    QStringList vouchers(const char* table = "RecPay_Trn", const char* p = "Rp_")
    {
        QStringList out;
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT %1RefNo, %1DCode, %1CCode, %1Amt, %1Date FROM %2 ORDER BY %1RefNo")
                                    .arg(QLatin1String(p), QLatin1String(table)));
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            Decimal::fromDb(q.value(3)).toString(), toDate(q.value(4)).toString(Qt::ISODate));
        return out;
    }
    // Every posting as "kind/source number debit credit amount".
    QStringList postingLines()
    {
        QStringList out;
        for (const test::StoredRow& r : postings())
            out << QStringLiteral("%1/%2/%3 %4 %5 %6")
                       .arg(r["trn_type"], r["trn_trntype"], r["trn_trnno"], r["trn_dcode"], r["trn_ccode"], r["trn_amt"]);
        return out;
    }
};

using CashVoucherTest = VoucherScreenTest;

TEST_F(CashVoucherTest, PaymentAndReceiptTypedByTheClerk)
{
    open(new FrmRecAndPmt);
    EXPECT_EQ(child<QLineEdit>("MedFlex")->text(), u"15/06/2026");  // the default entry date

    // A payment: the ledger is debited and cash credited.
    enterLine(QStringLiteral("14062026"), QStringLiteral("RAV"), QStringLiteral("1500"), true,
              QStringLiteral("Rent for June"));
    EXPECT_EQ(focusName(), u"TxtVchno") << "after a payment the narration leads to the voucher number";
    type(QStringLiteral("V-7"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), u"TxtChqNo");
    key(Qt::Key_Return);  // Enter in the cheque number saves
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")});
    EXPECT_EQ(vouchers(), QStringList{QStringLiteral("1 13200001 13700001 1500 2026-06-14")});
    std::vector<test::StoredRow> rows = postings();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(postingLines(), QStringList{QStringLiteral("C/RCPM/1 13200001 13700001 1500")});
    EXPECT_EQ(rows[0]["trs_narr1"], u"Rent for June");
    EXPECT_EQ(rows[0]["trn_vchno"], u"V-7");
    EXPECT_EQ(rows[0]["trn_date"], u"14/06/2026");

    // Back in Add: the line and the boxes are empty, the date editor has the focus.
    EXPECT_EQ(cell(1, RecPayScreen::ColLedger), u"");
    EXPECT_EQ(child<QPlainTextEdit>("TxtNar1")->toPlainText(), u"");
    EXPECT_EQ(focusName(), u"MedFlex");

    // A receipt the other way round; a creditor's code leads straight to Receipt,
    // a blank narration straight on to the receipt number.
    enterLine(QStringLiteral("15062026"), QStringLiteral("MEE"), QStringLiteral("250.5"), false);
    EXPECT_EQ(focusName(), u"TxtBillno");
    type(QStringLiteral("R-1"));
    click("CmdSave");
    EXPECT_EQ(vouchers().value(1), u"2 13700001 26300001 250.5 2026-06-15");
    EXPECT_EQ(postingLines().value(1), u"C/RCPM/2 13700001 26300001 250.5");
    EXPECT_EQ(postings()[1]["trn_billno"], u"R-1");
    // The balance of cash as on the year's end, in red when it is a credit.
    EXPECT_EQ(child<QLabel>("LblCLosing")->text(), u"-1,249.50");
}

// The ledger picked on the grid, then deleted on another workstation (it
// had no postings yet): Save is refused in words, and no posting is left on
// a code no ledger has.
TEST_F(CashVoucherTest, ALedgerDeletedElsewhereAfterItWasPickedIsNotPostedTo)
{
    open(new FrmRecAndPmt);
    enterLine(QStringLiteral("15062026"), QStringLiteral("MEE"), QStringLiteral("250.5"), false);
    secondConnection()->exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = '26300001'"));
    click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Ledger 26300001 was deleted or moved to another group on another workstation: "
                                   u"nothing was saved.");
    EXPECT_EQ(vouchers(), QStringList());
    EXPECT_EQ(postingLines(), QStringList());
}

TEST_F(CashVoucherTest, BadEntriesAreRefusedAndWriteNothing)
{
    open(new FrmRecAndPmt);
    // The date editor itself refuses a date that is none.
    type(QStringLiteral("31022026"));
    key(Qt::Key_Return);
    EXPECT_EQ(prompt().lastText(), u"Incorrect Date");
    EXPECT_EQ(focusName(), u"MedFlex");
    // Add starts again: the refused date is forgotten, not refused twice.
    click("CmdAdd");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Incorrect Date")});
    child<QLineEdit>("MedFlex")->setCursorPosition(0);
    type(QStringLiteral("15062026"));
    key(Qt::Key_Return);

    struct Case {
        const char* what;
        std::function<void()> entry;
        const char* message;
    } cases[] = {
        {"no date in the line", [] {}, "Icorrect Date"},
        {"no amount",
         [this] {
             enterLine(QStringLiteral("15062026"), QStringLiteral("RAV"), QString(), false);
         },
         "Invalid Amount"},
        {"an amount that is no number",
         [this] {
             enterLine(QStringLiteral("15062026"), QStringLiteral("RAV"), QStringLiteral("abc"), false);
         },
         "Invalid Amount"},
        {"no ledger",
         [this] {
             type(QStringLiteral("15062026"));
             key(Qt::Key_Return);
             clickCell(1, RecPayScreen::ColPayment);  // past the ledger list
             ASSERT_EQ(focusName(), u"MedFlex");
             type(QStringLiteral("100"));
             key(Qt::Key_Return);
         },
         "Invalid transaction"},
        {"cash in hand as its own ledger",
         [this] {
             enterLine(QStringLiteral("15062026"), QStringLiteral("CASH"), QStringLiteral("100"), true);
         },
         "Invalid transaction"},
        {"a date outside the financial year",
         [this] {
             AudLockDate = QDate(2026, 12, 31);
             enterLine(QStringLiteral("15062025"), QStringLiteral("RAV"), QStringLiteral("100"), true);
         },
         "Date Outside Current Financial Year..."},
        {"a date after the audit lock",
         [this] {
             AudLockDate = QDate(2026, 5, 31);
             enterLine(QStringLiteral("15062026"), QStringLiteral("RAV"), QStringLiteral("100"), true);
         },
         "An Audit Lock has been Set  on 31/05/2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click("CmdAdd");
        prompt().messages.clear();
        AudLockDate = QDate();
        c.entry();
        if (::testing::Test::HasFatalFailure())
            return;
        prompt().messages.clear();
        click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(vouchers().isEmpty());
        EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 0);
    }
    // An invalid date stops the save before the audit lock is asked about.
    AudLockDate = QDate(2026, 5, 31);
    click("CmdAdd");
    prompt().messages.clear();
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Icorrect Date")});
    // Back in the date editor, with no ledger list open on cash in hand.
    EXPECT_EQ(focusName(), u"MedFlex");
    EXPECT_EQ(grid()->currentColumn(), RecPayScreen::ColDate);
    EXPECT_FALSE(child<QGroupBox>("FraList")->isVisible());
}

TEST_F(CashVoucherTest, AnAmountTooLargeIsRefusedAndTheEntryKept)
{
    open(new FrmRecAndPmt);
    type(QStringLiteral("15062026"));
    key(Qt::Key_Return);
    type(QStringLiteral("RAV"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->currentColumn(), RecPayScreen::ColPayment);
    type(QStringLiteral("100000000000"));  // one 0 too many: above 99,99,99,99,999.99
    key(Qt::Key_Return);
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
    EXPECT_EQ(focusName(), u"MedFlex");
    EXPECT_TRUE(ValD(child<QLineEdit>("MedFlex")->text()).isZero())
        << "refused whole, not kept in part: " << child<QLineEdit>("MedFlex")->text().toStdString();
    EXPECT_EQ(cell(1, RecPayScreen::ColLedger), u"RAVI TRADERS");
    // The clerk types the amount again and the voucher saves.
    child<QLineEdit>("MedFlex")->selectAll();
    type(QStringLiteral("10000000000"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), u"TxtNar1");
    click("CmdSave");
    ASSERT_EQ(vouchers().size(), 1);
    EXPECT_TRUE(vouchers()[0].contains(QStringLiteral(" 10000000000 "))) << vouchers()[0].toStdString();

    // The search's amount boxes refuse it too.
    click("CmdModify");
    prompt().messages.clear();
    for (const char* name : {"TxtAmtFrom", "TxtAmtTo"}) {
        SCOPED_TRACE(name);
        child<QLineEdit>("TxtAmtFrom")->clear();
        child<QLineEdit>("TxtAmtTo")->clear();
        child<QLineEdit>(name)->setText(QStringLiteral("99999999999999999"));
        child<QLineEdit>("MedSrhDate")->setFocus();
        key(Qt::Key_Return);
        EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
        EXPECT_EQ(focusName(), QLatin1String(name));
        prompt().messages.clear();
    }
}

TEST_F(CashVoucherTest, PaymentsAreCheckedAgainstTheCashBalanceWhenTheSettingAsks)
{
    // 1000 in hand at the year's end.
    AccTran opening;
    opening.TrnDCode = CashAcCode;
    opening.TrnCCode = QString::fromLatin1(Supplier);
    opening.TrnAmt = Decimal(1000);
    opening.TrnDate = QDate(2026, 4, 1);
    opening.TrnBrCd = QStringLiteral("1");
    opening.TrnFS = TrnFs;
    opening.SaveJournal(true);
    Cn().exec(QStringLiteral("UPDATE Acc_Setup SET As_CshCrdChk = 'Y'"));
    SetCshCrdChk = QStringLiteral("Y");
    open(new FrmRecAndPmt);
    type(QStringLiteral("15062026"));
    key(Qt::Key_Return);
    type(QStringLiteral("RAV"));
    key(Qt::Key_Return);
    type(QStringLiteral("1000.01"));
    key(Qt::Key_Return);
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Invalid Payment")});
    EXPECT_EQ(cell(1, RecPayScreen::ColLedger), u"") << "Add clears the entry";
    EXPECT_EQ(focusName(), u"MedFlex");
    // Receipts are never tested; a payment up to the balance passes.
    prompt().messages.clear();
    enterLine(QStringLiteral("15062026"), QStringLiteral("RAV"), QStringLiteral("1000"), true);
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")});
}

TEST_F(CashVoucherTest, SearchOpenModifyAndDeleteKeepVoucherAndPostingTogether)
{
    open(new FrmRecAndPmt);
    enterLine(QStringLiteral("15062026"), QStringLiteral("RAV"), QStringLiteral("1500"), true,
              QStringLiteral("Rent"));
    click("CmdSave");
    enterLine(QStringLiteral("15062026"), QStringLiteral("MEE"), QStringLiteral("300"), false);
    click("CmdSave");
    const int firstPosting = postings()[0]["trn_refno"].toInt();

    // Modify without a voucher opened from the list is refused.
    click("CmdModify");
    EXPECT_TRUE(child<QGroupBox>("FraSrhDate")->isVisible());
    EXPECT_EQ(focusName(), u"MedSrhDate");
    focused()->clearFocus();
    child<QLineEdit>("MedFlex")->setFocus();
    enterLine(QStringLiteral("15062026"), QStringLiteral("ARU"), QStringLiteral("99"), true);
    prompt().messages.clear();
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Select the Entry to Modify")});
    EXPECT_EQ(vouchers().size(), 2);

    // Search by date: both vouchers, with a blank row below.
    child<QLineEdit>("MedSrhDate")->setFocus();
    key(Qt::Key_Return);
    EXPECT_FALSE(child<QGroupBox>("FraSrhDate")->isVisible());
    EXPECT_EQ(focusName(), u"MsfBrowse");
    EXPECT_EQ(browse(1, 1), u"RAVI TRADERS");
    EXPECT_EQ(browse(1, 2), u"CASH IN HAND");
    EXPECT_EQ(browse(1, 3), u"1,500.00");
    EXPECT_EQ(browse(2, 2), u"MEENA AGENCIES");
    EXPECT_EQ(child<QTableWidget>("MsfBrowse")->rowCount(), 3);

    // Open the payment, raise its amount, save.
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, RecPayScreen::ColLedger), u"RAVI TRADERS");
    EXPECT_EQ(cell(1, RecPayScreen::ColPayment), u"1,500.00");
    EXPECT_EQ(child<QPlainTextEdit>("TxtNar1")->toPlainText(), u"Rent");
    grid()->setFocus();
    key(Qt::Key_Return);  // on to the amount
    ASSERT_EQ(focusName(), u"MedFlex");
    // Typed as a clerk types it: the first key replaces the amount shown.
    type(QStringLiteral("1750"));
    key(Qt::Key_Return);
    prompt().messages.clear();
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")});
    EXPECT_EQ(vouchers().value(0), u"1 13200001 13700001 1750 2026-06-15");
    const std::vector<test::StoredRow> after = postings(QStringLiteral("m.Trn_TrnNo = 1"));
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["trn_refno"].toInt(), firstPosting) << "the posting keeps its number";
    EXPECT_EQ(after[0]["trn_amt"], u"1750");
    EXPECT_EQ(after[0]["trs_narr1"], u"Rent");
    EXPECT_EQ(orphans(), 0);

    // Delete: Enter on a listed voucher opens it and asks twice; No to either keeps it.
    auto searchForDelete = [&] {
        click("CmdDelete");
        child<QLineEdit>("MedSrhDate")->setFocus();
        key(Qt::Key_Return);
        child<QTableWidget>("MsfBrowse")->setCurrentCell(1, 0);  // the receipt
    };
    for (const std::deque<bool>& answers : {std::deque<bool>{false}, std::deque<bool>{true, false}}) {
        searchForDelete();
        prompt().yesNoAnswers = answers;
        key(Qt::Key_Return);
        EXPECT_EQ(vouchers().size(), 2);
        EXPECT_EQ(browse(2, 2), u"MEENA AGENCIES");
    }
    searchForDelete();
    prompt().messages.clear();
    prompt().yesNoAnswers = {true, true};
    key(Qt::Key_Return);
    EXPECT_EQ(prompt().texts(),
              (QStringList{QStringLiteral("Delete the Entry (Y/N)"), QStringLiteral("Delete the  Cash  Entry (Y/N)")}));
    EXPECT_EQ(vouchers(), QStringList{QStringLiteral("1 13200001 13700001 1750 2026-06-15")});
    EXPECT_EQ(postingLines(), QStringList{QStringLiteral("C/RCPM/1 13200001 13700001 1750")});
    EXPECT_EQ(browse(2, 0), u"") << "the row left the list";
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Am_PreState || '|' || Am_PostState FROM Activity_Trn "
                                         "WHERE Am_Action = 'Rec and Pmt Entry'"))
                  .toString(),
              u"MEENA AGENCIES - CASH IN HAND|300.00");
}

// The voucher opened is forgotten once the screen no longer shows it for a
// change: a voucher typed after its Save is a voucher of its own, and a Save
// after Modify pressed again (the old lines still shown) is refused; the
// voucher opened is never written over.
TEST_F(CashVoucherTest, AVoucherTypedAfterTheOpenedOneWasLetGoNeverReplacesIt)
{
    open(new FrmRecAndPmt);
    enterLine(QStringLiteral("15062026"), QStringLiteral("RAV"), QStringLiteral("1500"), true, QStringLiteral("Rent"));
    click("CmdSave");
    const QString first = QStringLiteral("1 13200001 13700001 1500 2026-06-15");
    ASSERT_EQ(vouchers(), QStringList{first});
    const auto openFirst = [&] {
        click("CmdModify");
        child<QLineEdit>("MedSrhDate")->setFocus();
        key(Qt::Key_Return);
        ASSERT_EQ(focusName(), u"MsfBrowse");
        key(Qt::Key_Return);
        ASSERT_EQ(cell(1, RecPayScreen::ColLedger), u"RAVI TRADERS");
    };

    ASSERT_NO_FATAL_FAILURE(openFirst());
    click("CmdSave");  // saved unchanged
    key(Qt::Key_Escape);
    focused()->clearFocus();
    child<QLineEdit>("MedFlex")->setFocus();
    enterLine(QStringLiteral("16062026"), QStringLiteral("MEE"), QStringLiteral("300"), false);
    click("CmdSave");
    const QStringList both{first, QStringLiteral("2 13700001 26300001 300 2026-06-16")};
    EXPECT_EQ(vouchers(), both);

    ASSERT_NO_FATAL_FAILURE(openFirst());
    click("CmdModify");  // pressed again: the lines stay on the screen
    key(Qt::Key_Escape);
    prompt().messages.clear();
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Select the Entry to Modify")});
    EXPECT_EQ(vouchers(), both);
    EXPECT_EQ(orphans(), 0);
}

TEST_F(CashVoucherTest, TheBlankRowUnderASearchDeletesNothing)
{
    open(new FrmRecAndPmt);
    enterLine(QStringLiteral("15062026"), QStringLiteral("RAV"), QStringLiteral("100"), true);
    click("CmdSave");
    // A quick post has no voucher: its source number is 0.
    enterLine(QStringLiteral("15062026"), QStringLiteral("ARU"), QStringLiteral("40"), true);
    child<QLineEdit>("TxtContinue")->setFocus();
    key(Qt::Key_Return);
    ASSERT_EQ(postingLines().size(), 2);
    click("CmdDelete");
    child<QLineEdit>("MedSrhDate")->setFocus();
    key(Qt::Key_Return);
    child<QTableWidget>("MsfBrowse")->setCurrentCell(1, 0);
    prompt().yesNoAnswers = {true, true};
    prompt().messages.clear();
    key(Qt::Key_Delete);
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Refno Not Found")});
    EXPECT_EQ(postingLines().size(), 2);
}

TEST_F(CashVoucherTest, QuickPostWritesAFreshPostingOrAnOpenedVoucherWhole)
{
    open(new FrmRecAndPmt);
    enterLine(QStringLiteral("15062026"), QStringLiteral("RAV"), QStringLiteral("500"), true);
    click("CmdSave");
    // Open that voucher for change, then go back to Add: the quick post must
    // not attach itself to the opened voucher.
    click("CmdModify");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(cell(1, RecPayScreen::ColPayment), u"500.00");
    click("CmdAdd");
    child<QLineEdit>("MedFlex")->setFocus();
    enterLine(QStringLiteral("16062026"), QStringLiteral("MEE"), QStringLiteral("75"), false);
    QLineEdit* cont = child<QLineEdit>("TxtContinue");
    cont->setFocus();
    type(QStringLiteral("x"));
    EXPECT_EQ(cont->text(), u"Y") << "only Y and N";
    type(QStringLiteral("n"));
    EXPECT_EQ(cont->text(), u"N");
    prompt().messages.clear();
    key(Qt::Key_Return);
    EXPECT_TRUE(prompt().messages.empty());
    EXPECT_EQ(vouchers().size(), 1) << "no voucher row";
    EXPECT_EQ(postingLines(),
              (QStringList{QStringLiteral("C/RCPM/1 13200001 13700001 500"), QStringLiteral("C/RCPM/0 13700001 26300001 75")}));
    EXPECT_EQ(postings()[1]["trn_qty"], u"0");
    EXPECT_EQ(cont->text(), u"Y");

    // On a voucher opened with Modify it saves the voucher whole, as Save
    // does: its row and its posting say the same.
    click("CmdModify");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(cell(1, RecPayScreen::ColPayment), u"500.00");
    clickCell(1, RecPayScreen::ColPayment);
    ASSERT_EQ(focusName(), u"MedFlex");
    child<QLineEdit>("MedFlex")->setText(QStringLiteral("350"));
    key(Qt::Key_Return);
    cont->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(vouchers(), QStringList{QStringLiteral("1 13200001 13700001 350 2026-06-15")});
    EXPECT_EQ(postingLines(),
              (QStringList{QStringLiteral("C/RCPM/1 13200001 13700001 350"), QStringLiteral("C/RCPM/0 13700001 26300001 75")}));

    // The date check guards the quick post as it does Save.
    AudLockDate = QDate(2026, 5, 31);
    enterLine(QStringLiteral("16062026"), QStringLiteral("MEE"), QStringLiteral("75"), false);
    cont->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(prompt().lastText(), u"An Audit Lock has been Set  on 31/05/2026");
    EXPECT_EQ(postingLines().size(), 2);
}

TEST_F(CashVoucherTest, ChoosingASideInTheSearchReturnsToAdd)
{
    open(new FrmRecAndPmt);
    click("CmdModify");
    EXPECT_TRUE(child<QRadioButton>("OptAll")->isChecked());
    QTest::mouseClick(child<QRadioButton>("OptRcpt"), Qt::LeftButton);
    EXPECT_TRUE(child<QRadioButton>("OptRec")->isChecked());
    EXPECT_EQ(static_cast<RecPayScreen*>(screen.get())->mode(), u"A");
    EXPECT_FALSE(child<QGroupBox>("FraSrhDate")->isVisible());
    EXPECT_TRUE(grid()->isColumnHidden(RecPayScreen::ColPayment));
    // With RECEIPT set a picked ledger goes to Receipt whatever its code.
    child<QLineEdit>("MedFlex")->setFocus();
    enterLine(QStringLiteral("15062026"), QStringLiteral("RAV"), QStringLiteral("60"), false);
    click("CmdSave");
    EXPECT_EQ(vouchers(), QStringList{QStringLiteral("1 13700001 13200001 60 2026-06-15")});
}

namespace {

// A payment of 820.00 to the party with its posting, as a book lists it; its number.
int storedPayment()
{
    Recpay voucher;
    voucher.RpAmt = Decimal(820);
    voucher.RpDate = QDate(2026, 6, 10);
    voucher.RpDCode = QStringLiteral("13200001");  // RAVI TRADERS
    voucher.RpCCode = CashAcCode;
    voucher.RpSite = 1;
    voucher.RpBranch = 1;
    voucher.SaveRecPay_Trn(true);
    AccTran p;
    p.TrnDCode = voucher.RpDCode;
    p.TrnCCode = CashAcCode;
    p.TrnAmt = Decimal(820);
    p.TrnDate = voucher.RpDate;
    p.TrnTrnNo = voucher.RpRefNo;
    p.TrnBrCd = QStringLiteral("1");
    p.TrsNarr1 = QStringLiteral("Advance");
    p.SaveRecAndPmt(true);
    return voucher.RpRefNo;
}

}  // namespace

TEST_F(CashVoucherTest, DrillInOpensTheVoucherSavesItAsAChangeAndCloses)
{
    EXPECT_EQ(FrmRecAndPmt::drillIn(7), nullptr) << "no such voucher";
    EXPECT_FALSE(DrillingVoucher);

    FrmRecAndPmt* drill = FrmRecAndPmt::drillIn(storedPayment());
    ASSERT_TRUE(drill);
    EXPECT_TRUE(drill->DrillingREPM);
    EXPECT_FALSE(DrillingVoucher) << "the screen's load takes the signal";
    open(drill);
    EXPECT_EQ(child<QLabel>("LblCLosing")->text(), u"") << "no balance for a drill-in";
    EXPECT_EQ(focusName(), u"MsfBrowse");
    EXPECT_EQ(browse(1, 1), u"RAVI TRADERS");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, RecPayScreen::ColPayment), u"820.00");
    EXPECT_EQ(child<QPlainTextEdit>("TxtNar1")->toPlainText(), u"Advance");
    // Esc in the cell editor does not close it.
    grid()->setFocus();
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    EXPECT_TRUE(drill->isVisible());
    type(QStringLiteral("900"));
    key(Qt::Key_Return);
    click("CmdSave");
    EXPECT_FALSE(drill->isVisible()) << "a drill-in closes after its save";
    EXPECT_FALSE(drill->DrillingREPM);
    EXPECT_EQ(vouchers(), QStringList{QStringLiteral("1 13200001 13700001 900 2026-06-10")});
    EXPECT_EQ(postingLines(), QStringList{QStringLiteral("C/RCPM/1 13200001 13700001 900")});
}

// A drill-in opens without the balance; once its save is refused (here the
// voucher changed on another workstation meanwhile) the clerk sees the
// balance as it stands, and the screen stays open with the typed change.
TEST_F(CashVoucherTest, ARefusedSaveShowsTheBalance)
{
    const int refNo = storedPayment();
    FrmRecAndPmt* drill = FrmRecAndPmt::drillIn(refNo);
    ASSERT_TRUE(drill);
    open(drill);
    key(Qt::Key_Return);
    ASSERT_EQ(cell(1, RecPayScreen::ColPayment), u"820.00");
    EXPECT_EQ(child<QLabel>("LblCLosing")->text(), u"");
    Cn().exec(QStringLiteral("UPDATE RecPay_Trn SET Rp_Narr1 = 'changed elsewhere' WHERE Rp_RefNo = ?"), {refNo});
    grid()->setFocus();
    key(Qt::Key_Return);
    child<QLineEdit>("MedFlex")->selectAll();
    type(QStringLiteral("900"));
    key(Qt::Key_Return);
    click("CmdSave");
    EXPECT_TRUE(prompt().lastText().contains(u"was changed on another workstation")) << prompt().lastText().toStdString();
    EXPECT_TRUE(drill->isVisible());
    EXPECT_EQ(child<QLabel>("LblCLosing")->text(), u"-820.00");
    EXPECT_EQ(postingLines(), QStringList{QStringLiteral("C/RCPM/1 13200001 13700001 820")});
}

TEST_F(CashVoucherTest, ADrillInSavedBeforeItsVoucherIsOpenedIsRefused)
{
    test::companyLeftBroken("a voucher's header is stored alone, without its posting, to be drilled into");
    Recpay voucher;
    voucher.RpAmt = Decimal(10);
    voucher.RpDate = QDate(2026, 6, 10);
    voucher.RpDCode = QString::fromLatin1(Party);
    voucher.RpCCode = CashAcCode;
    voucher.SaveRecPay_Trn(true);
    open(FrmRecAndPmt::drillIn(voucher.RpRefNo));
    child<QLineEdit>("MedFlex")->setFocus();
    enterLine(QStringLiteral("15062026"), QStringLiteral("ARU"), QStringLiteral("5"), true);
    click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Select the Entry to Modify");
    EXPECT_EQ(vouchers(), QStringList{QStringLiteral("1 13200001 13700001 10 2026-06-10")});
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 0);
}

TEST_F(CashVoucherTest, VoucherNumbersAreLargestPlusOne)
{
    test::companyLeftBroken("voucher headers are stored alone, without their postings, to show how they are numbered");
    auto add = [] {
        Recpay v;
        v.RpAmt = Decimal(1);
        v.RpDCode = QStringLiteral("13200001");
        v.RpCCode = CashAcCode;
        v.SaveRecPay_Trn(true);
        return v.RpRefNo;
    };
    EXPECT_EQ(add(), 1);
    EXPECT_EQ(add(), 2);
    prompt().yesNoAnswers = {false};
    EXPECT_FALSE(Recpay().DeleteRecPay(2));
    prompt().yesNoAnswers = {true};
    EXPECT_TRUE(Recpay().DeleteRecPay(2));
    EXPECT_EQ(add(), 2) << "the largest number deleted is drawn again";
    // A change of a voucher that is gone is refused, not written as a new one.
    Recpay gone;
    gone.RpRefNo = 9;
    EXPECT_THROW(gone.SaveRecPay_Trn(false), DbError);
    EXPECT_EQ(vouchers().size(), 2);
}

// ---------------- bank ----------------

class BankVoucherTest : public VoucherScreenTest {
protected:
    void SetUp() override
    {
        VoucherScreenTest::SetUp();
        gridName = QStringLiteral("MsfBP");
    }
    QStringList listed()
    {
        QStringList out;
        auto* list = child<QTableWidget>("MsfList");
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 0))
                out << list->item(r, 0)->text();
        return out;
    }
};

TEST_F(BankVoucherTest, PaymentFromAChosenBank)
{
    open(new FrmBankRecAndPmt);
    // Nothing is saved before a bank is chosen, and nothing is said.
    click("CmdSave");
    EXPECT_TRUE(prompt().messages.empty());

    // The screen opens on the bank list.
    child<QLineEdit>("TxtBank")->setFocus();
    ASSERT_EQ(focusName(), u"MsfList");
    EXPECT_EQ(listed(), QStringList{QStringLiteral("STATE BANK")});
    key(Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>("TxtBank")->text(), u"STATE BANK");
    ASSERT_EQ(focusName(), u"MedFlex");

    // The ledger list leaves out cash and the bank in hand.
    type(QStringLiteral("15062026"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), u"MsfList");
    EXPECT_FALSE(listed().contains(QStringLiteral("CASH IN HAND")));
    EXPECT_FALSE(listed().contains(QStringLiteral("STATE BANK")));
    EXPECT_TRUE(listed().contains(QStringLiteral("RAVI TRADERS")));
    type(QStringLiteral("RAV"));
    key(Qt::Key_Return);
    type(QStringLiteral("500"));  // more than the bank holds: a bank payment is never refused
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type(QStringLiteral("CHQ-11"));
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")});
    EXPECT_EQ(vouchers("BankRecPay_Trn", "Bp_"), QStringList{QStringLiteral("1 13200001 13800001 500 2026-06-15")});
    EXPECT_EQ(postingLines(), QStringList{QStringLiteral("C/BRPM/1 13200001 13800001 500")});
    EXPECT_EQ(child<QLineEdit>("TxtBank")->text(), u"STATE BANK") << "the bank stays in hand";
    EXPECT_EQ(child<QLabel>("LblCLosing")->text(), u"-500.00");

    // An invalid date reads "Incorrect Date" on this screen.
    prompt().messages.clear();
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Incorrect Date")});
}

TEST_F(BankVoucherTest, DrillInTakesTheBankFromTheVoucher)
{
    BankRecPay voucher;
    voucher.BpAmt = Decimal(1200);
    voucher.BpDate = QDate(2026, 6, 12);
    voucher.BpDCode = QString::fromLatin1(Party);
    voucher.BpCCode = QString::fromLatin1(Bank);
    voucher.SaveBankRecPay_Trn(true);
    AccTran p;
    p.TrnDCode = voucher.BpDCode;
    p.TrnCCode = voucher.BpCCode;
    p.TrnAmt = Decimal(1200);
    p.TrnDate = voucher.BpDate;
    p.TrnTrnNo = voucher.BpRefNo;
    p.SaveBankRecAndPmt(true);

    open(FrmBankRecAndPmt::drillIn(voucher.BpRefNo));
    EXPECT_FALSE(child<QWidget>("FraList")->isVisible()) << "no bank list for a drill-in";
    EXPECT_EQ(child<QLineEdit>("TxtBank")->text(), u"");
    key(Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>("TxtBank")->text(), u"STATE BANK");
    EXPECT_EQ(cell(1, RecPayScreen::ColPayment), u"1,200.00");
    click("CmdSave");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(vouchers("BankRecPay_Trn", "Bp_"), QStringList{QStringLiteral("1 13200001 13800001 1200 2026-06-12")});
    EXPECT_EQ(postingLines(), QStringList{QStringLiteral("C/BRPM/1 13200001 13800001 1200")});
}

}  // namespace

namespace {

// A voucher's commit meets what a server connection may meet at that moment:
// a deferred trigger on the voucher table runs `body` at COMMIT.
class CashVoucherCommitTest : public CashVoucherTest {
protected:
    void atCommit(const QString& body)
    {
        Cn().exec(QStringLiteral("CREATE FUNCTION at_commit() RETURNS trigger AS $$ BEGIN %1; RETURN NULL; END $$ "
                                 "LANGUAGE plpgsql").arg(body));
        Cn().exec(QStringLiteral("CREATE CONSTRAINT TRIGGER at_commit AFTER INSERT ON RecPay_Trn DEFERRABLE INITIALLY "
                                 "DEFERRED FOR EACH ROW EXECUTE FUNCTION at_commit()"));
    }
    // Once commits go through again, the voucher still on the screen is saved, and stored once.
    void savedOnceCommitsGoThrough()
    {
        Cn().exec(QStringLiteral("DROP TRIGGER at_commit ON RecPay_Trn"));
        prompt().messages.clear();
        click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")});
        EXPECT_EQ(vouchers(), QStringList{QStringLiteral("1 13200001 13700001 100 2026-06-14")});
        EXPECT_EQ(postingLines(), QStringList{QStringLiteral("C/RCPM/1 13200001 13700001 100")});
        EXPECT_EQ(orphans(), 0);
    }
};

// The company on a server of the test's own, which the test stops hard and
// starts again under the open screen, as a power cut at the server would.
class CashVoucherServerStopTest : public CashVoucherCommitTest {
protected:
    void SetUp() override
    {
        if (!test::isPostgresRun())
            GTEST_SKIP() << "only a server can stop under the program";
        own = std::make_unique<test::OwnServer>();
        ASSERT_TRUE(own->failure().isEmpty()) << own->failure().toStdString();
        own->pointEnvironmentHere();
        CashVoucherTest::SetUp();
    }
    void TearDown() override
    {
        CashVoucherTest::TearDown();
        own.reset();
    }
    void typePayment(const QString& amount)
    {
        enterLine(QStringLiteral("14062026"), QStringLiteral("RAV"), amount, true);
        ASSERT_EQ(focusName(), u"TxtVchno");
    }
    std::unique_ptr<test::OwnServer> own;
};

const QString LostConnection = QStringLiteral("The connection to the database server was lost");
const QString ServerDown = QStringLiteral("The database server does not answer");

}  // namespace

// The server stopped hard between two saves and started again: the next save
// goes through, at once or after one message that the connection was lost;
// while it is down each save says so and writes nothing, and the typed
// voucher stays for the next try. Nothing is half written or stored twice.
TEST_F(CashVoucherServerStopTest, SavesGoOnAfterTheServerIsBack)
{
    open(new FrmRecAndPmt);
    typePayment(QStringLiteral("100"));
    click("CmdSave");
    ASSERT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")});

    // Stopped and started again while the next voucher is typed.
    prompt().messages.clear();
    typePayment(QStringLiteral("200"));
    own->stopHard();
    own->startAgain();
    click("CmdSave");
    if (prompt().texts() != QStringList{QStringLiteral("Saved Succesfully")}) {
        ASSERT_EQ(prompt().messages.size(), 1u) << prompt().texts().join(u'|').toStdString();
        EXPECT_TRUE(prompt().lastText().startsWith(LostConnection)) << prompt().lastText().toStdString();
        click("CmdSave");
        EXPECT_EQ(prompt().texts().value(1), QStringLiteral("Saved Succesfully")) << prompt().texts().join(u'|').toStdString();
    }

    // Stopped, and saved while it is down: refused in the clerk's words, the voucher kept.
    prompt().messages.clear();
    typePayment(QStringLiteral("300"));
    own->stopHard();
    click("CmdSave");
    ASSERT_EQ(prompt().messages.size(), 1u) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(prompt().lastText().startsWith(ServerDown) || prompt().lastText().startsWith(LostConnection))
        << prompt().lastText().toStdString();
    EXPECT_FALSE(prompt().lastText().contains(QStringLiteral("INSERT"))) << "no statement is shown to the clerk";
    EXPECT_EQ(cell(1, RecPayScreen::ColPayment), u"300.00");
    prompt().messages.clear();
    click("CmdSave");
    EXPECT_TRUE(prompt().lastText().startsWith(ServerDown)) << prompt().lastText().toStdString();

    own->startAgain();
    prompt().messages.clear();
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")});
    EXPECT_EQ(vouchers(), (QStringList{QStringLiteral("1 13200001 13700001 100 2026-06-14"),
                                       QStringLiteral("2 13200001 13700001 200 2026-06-14"),
                                       QStringLiteral("3 13200001 13700001 300 2026-06-14")}));
    EXPECT_EQ(postingLines(), (QStringList{QStringLiteral("C/RCPM/1 13200001 13700001 100"),
                                           QStringLiteral("C/RCPM/2 13200001 13700001 200"),
                                           QStringLiteral("C/RCPM/3 13200001 13700001 300")}));
    EXPECT_EQ(orphans(), 0);
}

// The server stopped hard while a save was being committed: the clerk reads
// that whether the voucher went in is not known yet, and once the server is
// back the next step says by name that it did not, even after another
// workstation committed its own saves meanwhile (a server started again after
// a crash hands out again the transaction numbers it never logged, so a
// number cannot tell); saved again, the voucher is stored once.
TEST_F(CashVoucherServerStopTest, ASaveCutOffByTheServerStoppingIsNamedOnceItIsBack)
{
    // The commit of a voucher waits, and the server is stopped under it.
    atCommit(QStringLiteral("PERFORM pg_sleep(20)"));
    const ConnectionSettings server = Cn().settings();
    const QString database = Cn().database();
    open(new FrmRecAndPmt);
    typePayment(QStringLiteral("100"));
    std::thread powerCut([&] {
        {
            Connection watch(QStringLiteral("watch"));
            watch.open(server, database);
            for (int i = 0; i < 300 && !watch.scalar(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE wait_event = "
                                                                    "'PgSleep'")).isValid(); ++i)
                QThread::msleep(50);
        }
        own->stopHard();
    });
    click("CmdSave");
    powerCut.join();
    ASSERT_EQ(prompt().messages.size(), 1u) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(prompt().lastText().contains(QStringLiteral("whether Voucher 1 was saved is not known yet")))
        << prompt().lastText().toStdString();
    EXPECT_EQ(cell(1, RecPayScreen::ColPayment), u"100.00");

    own->startAgain();
    {
        Connection other(QStringLiteral("other"));
        other.open(server, database);
        for (int i = 0; i < 20; ++i) {
            WriteTransaction tx(other);
            other.exec(QStringLiteral("INSERT INTO Activity_Trn (Am_Host, Am_Action) VALUES ('WS2', ?)"), {QString::number(i)});
            tx.commit();
        }
    }
    prompt().messages.clear();
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral(
                                    "Voucher 1 was not saved: the save cut off when the connection to the database "
                                    "server was lost did not go through. Save it again.")});
    savedOnceCommitsGoThrough();
}

// The connection dropped as the save was being committed: the program asks
// the server on a new connection how the save ended and says so, naming the
// voucher; the next save stores the voucher once.
TEST_F(CashVoucherCommitTest, ASaveCutOffAtItsCommitSaysWhetherItWasSaved)
{
    if (!test::isPostgresRun())
        GTEST_SKIP() << "only a server connection can drop";
    // The connection ends itself at the commit of a voucher.
    atCommit(QStringLiteral("PERFORM pg_terminate_backend(pg_backend_pid())"));
    open(new FrmRecAndPmt);
    enterLine(QStringLiteral("14062026"), QStringLiteral("RAV"), QStringLiteral("100"), true);
    click("CmdSave");
    ASSERT_EQ(prompt().messages.size(), 1u) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(prompt().lastText().endsWith(QStringLiteral("The connection is back; Voucher 1 was not saved. Save it again.")))
        << prompt().lastText().toStdString();
    EXPECT_EQ(cell(1, RecPayScreen::ColPayment), u"100.00") << "the typed voucher stays for the next save";
    EXPECT_TRUE(vouchers().isEmpty());
    savedOnceCommitsGoThrough();
}

namespace {
// Another workstation saves a cash voucher of 5.00 on 14/06/2026, taking
// the next voucher number.
void saveFiveElsewhere(Connection& other)
{
    Recpay v(other);
    v.amt = Decimal(5);
    v.date = QDate(2026, 6, 14);
    v.dCode = QStringLiteral("13200001");
    v.cCode = QStringLiteral("13700001");
    v.site = v.branch = 1;
    AccTran p;
    p.TrnDate = v.date;
    p.TrnFS = TrnFs;
    p.TrnBrCd = QStringLiteral("1");
    p.TrnDCode = v.dCode;
    p.TrnCCode = v.cCode;
    p.TrnAmt = v.amt;
    v.saveWithPosting(p, true);
}
}  // namespace

namespace {

using Relay = test::Relay;

// The words of the note shown while a save waits for the server, as it
// stands `ms` from now; empty when none is shown then.
std::shared_ptr<QString> waitNoteAt(int ms)
{
    auto seen = std::make_shared<QString>();
    QTimer::singleShot(ms, [seen] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"DlgAnswerWait" && w->isVisible())
                *seen = static_cast<QProgressDialog*>(w)->labelText();
    });
    return seen;
}

class CashVoucherRelayTest : public test::ThroughRelay<CashVoucherTest> {
protected:
    // How a Save of a new voucher of 702.00 ended whose line the relay kept
    // silent at the first statement holding `words`.
    struct SilentSave {
        bool cut = false;    // the program's own wait ended the silent line
        bool met = false;    // the line went silent at such a statement
        QString note;        // the waiting note as it stood 1.2 s into the Save
    };
    SilentSave saveSilentAt(const QByteArray& words)
    {
        installAnswerWaitShown();
        open(new FrmRecAndPmt);
        enterLine(QStringLiteral("14062026"), QStringLiteral("RAV"), QStringLiteral("702"), true);
        relay->silentAtNext(words);
        const auto noteSeen = waitNoteAt(1200);
        prompt().messages.clear();
        const int silentBefore = relay->silentLines();
        const int endedBefore = int(relay->silencesEnded().size());
        click("CmdSave");
        const bool met = relay->silentLines() == silentBefore + 1;
        SilentSave out{met && relay->silencesEndedReach(endedBefore + 1), met, QString()};
        setAnswerWaitShown({});
        relay->silentAtNext({});
        out.note = *noteSeen;
        return out;
    }
};

}  // namespace

// A voucher's commit cut off on the line to the server, the server then out
// of reach for a moment: the clerk reads that it is not known yet whether the
// voucher was saved, and a second Save meanwhile is refused in the same words
// and stores nothing (neither the balance shown after the message nor any
// other read takes the answer). Once the server answers, the screen tells it
// by itself or at the next Save: the answer the server's own records give,
// the voucher shown as saved (the screen emptied for the next) or kept for a
// Save that stores it once, the clerk told its new number when another
// workstation took the one named meanwhile.
TEST_F(CashVoucherRelayTest, ASaveWhoseAnswerWasLostIsAnsweredFromItsToken)
{
    struct Case {
        const char* name;
        Relay::AtCommit lost;
        bool waitForTheAnswer;  // else the clerk presses Save again
        bool saved;
        bool takenMeanwhile = false;  // another workstation saves a voucher before the Save that stores it
    };
    const Case cases[] = {
        {"the answer lost, the screen tells by itself", Relay::AtCommit::LoseAnswer, true, true},
        {"the answer lost, told at the next Save", Relay::AtCommit::LoseAnswer, false, true},
        {"the commit lost", Relay::AtCommit::LoseCommit, false, false},
        {"the commit lost, its number taken meanwhile", Relay::AtCommit::LoseCommit, false, false, true},
        {"the commit lost, told by itself, its number taken meanwhile", Relay::AtCommit::LoseCommit, true, false, true},
    };
    open(new FrmRecAndPmt);
    int stored = 0;
    QStringList expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = QString::number(stored + 1);
        const QString what = QStringLiteral("Voucher ") + number;
        prompt().messages.clear();
        enterLine(QStringLiteral("14062026"), QStringLiteral("RAV"), QStringLiteral("702"), true);
        relay->atNextCommit(c.lost);
        relay->refuseConnections(true);
        click("CmdSave");
        ASSERT_FALSE(prompt().messages.empty());
        EXPECT_TRUE(prompt().texts().first().contains(QStringLiteral("whether %1 was saved is not known yet").arg(what)))
            << prompt().texts().join(u'|').toStdString();
        EXPECT_EQ(cell(1, RecPayScreen::ColPayment), u"702.00") << "the voucher stays while its answer is owed";

        prompt().messages.clear();
        click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral(
                                        "Whether %1 was saved is not known yet: the database server has not answered "
                                        "since the save was cut off. Do not save it again now: you are told whether it "
                                        "was saved as soon as the server answers.").arg(what)});

        relay->refuseConnections(false);
        prompt().messages.clear();
        const QString answer = c.saved ? QStringLiteral("%1 was saved: the save cut off when the connection to the "
                                                        "database server was lost did go through. Do not save it again.")
                                             .arg(what)
                                       : QStringLiteral("%1 was not saved: the save cut off when the connection to the "
                                                        "database server was lost did not go through. Save it again.")
                                             .arg(what);
        if (c.waitForTheAnswer)
            EXPECT_TRUE(test::shownWithin(prompt(), answer, 6000)) << prompt().texts().join(u'|').toStdString();
        else
            click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{answer});
        if (c.saved) {
            EXPECT_EQ(cell(1, RecPayScreen::ColPayment), u"") << "shown as saved: the screen is ready for the next";
        } else {
            EXPECT_EQ(cell(1, RecPayScreen::ColPayment), u"702.00");
            QStringList told{QStringLiteral("Saved Succesfully")};
            if (c.takenMeanwhile) {
                saveFiveElsewhere(*secondConnection());
                expected << QStringLiteral("%1 13200001 13700001 5 2026-06-14").arg(++stored);
                told << QStringLiteral("Saved as Voucher %1, not as %2: %2 was taken meanwhile.").arg(stored + 1).arg(what);
            }
            prompt().messages.clear();
            click("CmdSave");
            EXPECT_EQ(prompt().texts(), told);
        }
        expected << QStringLiteral("%1 13200001 13700001 702 2026-06-14").arg(++stored);
        EXPECT_EQ(vouchers(), expected);
        EXPECT_EQ(postingLines().size(), stored);
        EXPECT_EQ(orphans(), 0);
    }
    EXPECT_EQ(relay->commitsLost(), 5);
}

// The commit cut off while the server is out of reach, and another
// workstation takes the voucher's number before the server answers: told
// that it was not saved, the voucher saved again goes in under the next
// number and the clerk reads which.
TEST_F(CashVoucherRelayTest, ANumberTakenWhileTheAnswerIsOwedIsNamedAtTheSaveAgain)
{
    open(new FrmRecAndPmt);
    enterLine(QStringLiteral("14062026"), QStringLiteral("RAV"), QStringLiteral("702"), true);
    relay->atNextCommit(Relay::AtCommit::LoseCommit);
    relay->refuseConnections(true);
    click("CmdSave");
    ASSERT_TRUE(prompt().lastText().contains(QStringLiteral("whether Voucher 1 was saved is not known yet")))
        << prompt().texts().join(u'|').toStdString();
    relay->refuseConnections(false);
    // Before the window hears the answer (no event of its runs meanwhile).
    saveFiveElsewhere(*secondConnection());
    newClerkStep();
    prompt().messages.clear();
    click("CmdSave");
    ASSERT_EQ(prompt().texts(), QStringList{QStringLiteral("Voucher 1 was not saved: the save cut off when the "
                                                           "connection to the database server was lost did not go "
                                                           "through. Save it again.")});
    newClerkStep();
    prompt().messages.clear();
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), (QStringList{QStringLiteral("Saved Succesfully"),
                                             QStringLiteral("Saved as Voucher 2, not as Voucher 1: Voucher 1 was "
                                                            "taken meanwhile.")}));
    EXPECT_EQ(vouchers(), (QStringList{QStringLiteral("1 13200001 13700001 5 2026-06-14"),
                                       QStringLiteral("2 13200001 13700001 702 2026-06-14")}));
}

// A voucher's commit cut off while the server is out of reach, and its window
// closed before the answer came: the question outlives the window and the
// program. The next cash window asks it when it opens and at its Save, and
// the login into the company asks it too; the clerk reads how the save of
// "Voucher 1" ended before the same voucher, typed again, is stored a second
// time, and while it is not known Save is refused.
TEST_F(CashVoucherRelayTest, AnAnswerOwedOutlivesItsWindowAndTheProgram)
{
    enum class Restart { No, ConnectionAnew, Login };
    struct Case {
        const char* name;
        Relay::AtCommit lost;
        bool saved;
        bool downAtOpening;  // the window opened again while the server is still out of reach
        Restart restart;
    };
    const Case cases[] = {
        {"answer lost, told as the window opens", Relay::AtCommit::LoseAnswer, true, false, Restart::No},
        {"commit lost, told as the window opens", Relay::AtCommit::LoseCommit, false, false, Restart::No},
        {"answer lost, not known at opening, told at Save", Relay::AtCommit::LoseAnswer, true, true, Restart::No},
        {"answer lost, the program started again", Relay::AtCommit::LoseAnswer, true, false, Restart::ConnectionAnew},
        {"commit lost, the program started again", Relay::AtCommit::LoseCommit, false, false, Restart::ConnectionAnew},
        {"answer lost, told at the login", Relay::AtCommit::LoseAnswer, true, false, Restart::Login},
    };
    const QString notKnownYet = QStringLiteral(
        "Whether Voucher %1 was saved is not known yet: the database server has not answered since the save was cut "
        "off. Do not save it again now: you are told whether it was saved as soon as the server answers.");
    const QString savedText = QStringLiteral("Voucher %1 was saved: the save cut off when the connection to the "
                                             "database server was lost did go through. Do not save it again.");
    const QString notSavedText = QStringLiteral("Voucher %1 was not saved: the save cut off when the connection to "
                                                "the database server was lost did not go through. Save it again.");
    int stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = QString::number(stored + 1);
        open(new FrmRecAndPmt);
        enterLine(QStringLiteral("14062026"), QStringLiteral("RAV"), QStringLiteral("702"), true);
        saveCutOff(c.lost, QStringLiteral("Voucher ") + number, [&] { click("CmdSave"); });
        if (HasFatalFailure())
            return;
        screen.reset();  // the clerk closes the window
        if (c.restart != Restart::No)
            Cn().close();
        prompt().messages.clear();
        if (!c.downAtOpening)
            relay->refuseConnections(false);
        if (c.restart != Restart::No)
            Cn().open(settings, company);
        if (c.restart == Restart::Login) {
            tellOwedAnswers(Cn());
            EXPECT_EQ(prompt().texts(), QStringList{savedText.arg(number)}) << "told at the login";
            prompt().messages.clear();
        }

        open(new FrmRecAndPmt);
        const QString answer = (c.saved ? savedText : notSavedText).arg(number);
        if (c.restart == Restart::Login) {
            QTest::qWait(200);
            EXPECT_TRUE(prompt().texts().isEmpty()) << "told once: " << prompt().texts().join(u'|').toStdString();
        } else {
            // A window opened while the server is out of reach also says
            // that it could not read what it shows.
            const QString atOpening = c.downAtOpening ? notKnownYet.arg(number) : answer;
            EXPECT_TRUE(test::shownWithin(prompt(), atOpening, 3000)) << prompt().texts().join(u'|').toStdString();
            EXPECT_EQ(prompt().texts().count(atOpening), 1) << prompt().texts().join(u'|').toStdString();
            if (!c.downAtOpening) {
                EXPECT_EQ(prompt().texts().size(), 1) << prompt().texts().join(u'|').toStdString();
                EXPECT_EQ(vouchers().size(), stored + (c.saved ? 1 : 0)) << "nothing stored by the window's opening";
            }
        }

        if (c.downAtOpening) {
            prompt().messages.clear();
            click("CmdSave");
            EXPECT_EQ(prompt().texts(), QStringList{notKnownYet.arg(number)}) << "refused while not known";
            relay->refuseConnections(false);
            clickCell(1, RecPayScreen::ColDate);  // back to the line
        }
        // The same voucher typed again.
        enterLine(QStringLiteral("14062026"), QStringLiteral("RAV"), QStringLiteral("702"), true);
        if (c.downAtOpening) {
            prompt().messages.clear();
            click("CmdSave");
            EXPECT_EQ(prompt().texts(), QStringList{answer}) << "told before anything else is saved";
            EXPECT_EQ(cell(1, RecPayScreen::ColPayment), u"702.00") << "the voucher typed again is not taken for the one saved";
        }
        if (c.saved) {
            ++stored;
            EXPECT_EQ(vouchers().size(), stored) << "one voucher of 702.00";
        } else {
            prompt().messages.clear();
            click("CmdSave");
            EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")});
            ++stored;
            EXPECT_EQ(vouchers().size(), stored);
        }
        EXPECT_TRUE(owed_answers::list(Cn()).empty()) << "no question left once told";
        screen.reset();
    }
    EXPECT_EQ(postingLines().size(), stored);
    EXPECT_EQ(orphans(), 0);
}

// The saves kept from an earlier run whose answer is owed, on either back end:
// each is asked by the window of its kind when it opens, at its Save, or at
// the login, told by its number and dropped; a window of another kind leaves
// it; one the server may have cleared the record of is not answered from it;
// the file is the user's alone.
TEST_F(CashVoucherTest, SavesWhoseAnswerIsOwedAreAskedByTheirKindOfWindowAndAtLogin)
{
    const auto keep = [](const QString& kind, const QString& what, bool stored, int daysAgo = 0) {
        const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (stored)
            Cn().exec(QStringLiteral("INSERT INTO Save_Token (St_Token, St_What, St_Host, St_Time) VALUES (?, ?, 'WS1', ?)"),
                      {token, what, dbDateTime(QDateTime::currentDateTime())});
        owed_answers::remember(Cn(), OwedAnswer{kind, token, WriteName{what, false},
                                                QDateTime::currentDateTime().addDays(-daysAgo)});
    };
    keep(QStringLiteral("FrmRecAndPmt"), QStringLiteral("Voucher 4"), true);
    keep(QStringLiteral("FrmBankRecAndPmt"), QStringLiteral("Voucher 9"), false);
    const QFile::Permissions perms =
        QFile::permissions(QDir(home->path()).filePath(QStringLiteral("saves-owed.json")));
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther));

    open(new FrmRecAndPmt);
    EXPECT_TRUE(test::shownWithin(prompt(), QStringLiteral("Voucher 4 was saved:"), 3000));
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Voucher 4 was saved: the save cut off when the connection "
                                                           "to the database server was lost did go through. Do not save "
                                                           "it again.")});
    ASSERT_EQ(owed_answers::list(Cn()).size(), 1u) << "the bank voucher is left to the bank window";

    // Kept while the window is open: asked at its Save, which stores nothing.
    keep(QStringLiteral("FrmRecAndPmt"), QStringLiteral("Voucher 5"), false);
    enterLine(QStringLiteral("14062026"), QStringLiteral("RAV"), QStringLiteral("702"), true);
    prompt().messages.clear();
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Voucher 5 was not saved: the save cut off when the "
                                                           "connection to the database server was lost did not go "
                                                           "through. Save it again.")});
    EXPECT_TRUE(vouchers().isEmpty());
    prompt().messages.clear();
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")});
    EXPECT_EQ(vouchers().size(), 1);
    screen.reset();

    // At the login, every kind; one too old to answer is not taken for "not saved".
    keep(QStringLiteral("FrmSales"), QStringLiteral("Sales bill 3"), false, 8);
    prompt().messages.clear();
    tellOwedAnswers(Cn());
    EXPECT_EQ(prompt().texts(),
              (QStringList{QStringLiteral("Voucher 9 was not saved: the save cut off when the connection to the database "
                                          "server was lost did not go through. Save it again."),
                           QStringLiteral("Whether Sales bill 3 was saved can no longer be told: the save was cut off 8 "
                                          "days ago, and the server keeps what that answer comes from for a week only. "
                                          "Look it up before you save it again.")}));
    EXPECT_TRUE(owed_answers::list(Cn()).empty());
}

namespace {

// One run of the program at workstation `host` with its own per-user folder
// `home`, a clerk at the cash window going through `steps` (VoucherClerk.cpp);
// `atHold` runs when the clerk holds. The messages the clerk read, and the
// vouchers stored as the run ended.
struct ClerkRun {
    QStringList told;
    int vouchers = -1;
};

ClerkRun runClerk(const ConnectionSettings& s, const QString& company, const QString& home, const QString& host,
                  const QString& steps, const std::function<void()>& atHold = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOVRA_HOST"), host);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KOVRA_VOUCHER_CLERK), test::workerConnectionArgs(s, company)
                                                     + QStringList{QStringLiteral("--home"), home,
                                                                   QStringLiteral("--steps"), steps});
    QByteArray out;
    ClerkRun run;
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        if (p.bytesAvailable() == 0 && !p.waitForReadyRead(60000) && p.state() != QProcess::NotRunning) {
            ADD_FAILURE() << "the clerk's program stopped answering";
            p.kill();
            break;
        }
        out += p.readAllStandardOutput();
        if (out.contains("HOLD\n")) {
            out.replace("HOLD\n", "");
            if (atHold)
                atHold();
            p.write("\n");
        }
    }
    p.waitForFinished(60000);
    out += p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith("MSG "))
            run.told << QString::fromUtf8(line.mid(4));
        if (line.startsWith("VOUCHERS "))
            run.vouchers = line.mid(9).toInt();
    }
    return run;
}

// A clerk's program at workstation WS-A that has typed a voucher of 702.00
// and waits, before its Save, for a line on its standard input; its answer
// wait long enough that only the test ends it.
void startClerkHeldBeforeSave(QProcess& p, const ConnectionSettings& s, const QString& company, const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOVRA_HOST"), QStringLiteral("WS-A"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KOVRA_VOUCHER_CLERK),
            test::workerConnectionArgs(s, company)
                + QStringList{QStringLiteral("--home"), home, QStringLiteral("--steps"),
                              QStringLiteral("open,pay:702,hold,save,close"), QStringLiteral("--answer-wait"),
                              QStringLiteral("600")});
    QByteArray out;
    while (!out.contains("HOLD\n") && p.waitForReadyRead(test::kHangMs))
        out += p.readAllStandardOutput();
    if (!out.contains("HOLD\n")) {
        ADD_FAILURE() << "the clerk's program did not reach its Save: " << out.constData()
                      << p.readAllStandardError().constData();
        p.kill();
        p.waitForFinished(10000);
    }
}

}  // namespace

// Two programs at two workstations on one server through a line that drops a
// commit or its answer, the window closed and the program ended while the
// answer is owed and started again later: the clerk at the first reads how
// the voucher's save ended at the next login, and a clerk who heeds what he
// reads books each voucher once.
TEST_F(CashVoucherRelayTest, TwoProgramsStartedAgainAcrossACutLineBookEachVoucherOnce)
{
    QTemporaryDir homeA, homeB;
    const auto amounts = [] {
        return test::queryRows(QStringLiteral("SELECT Rp_Amt, COUNT(*) FROM RecPay_Trn GROUP BY Rp_Amt ORDER BY Rp_Amt"));
    };
    const struct {
        const char* name;
        Relay::AtCommit lost;
        bool saved;
    } cases[] = {{"the answer lost", Relay::AtCommit::LoseAnswer, true}, {"the commit lost", Relay::AtCommit::LoseCommit, false}};
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        const QString first = QStringLiteral("Voucher %1").arg(2 * round - 1);
        // The first clerk's save cut off on the line; the server then out of reach.
        ClerkRun a = runClerk(settings, company, homeA.path(), QStringLiteral("WS-A"), QStringLiteral("open,pay:702,hold,save,close"),
                              [&] {
                                  relay->atNextCommit(c.lost);
                                  relay->refuseConnections(true);
                              });
        ASSERT_EQ(a.told.size(), 1) << a.told.join(u'|').toStdString();
        EXPECT_TRUE(a.told[0].contains(QStringLiteral("not known yet"))) << a.told[0].toStdString();
        relay->refuseConnections(false);

        // The second workstation books a voucher of its own meanwhile.
        const ClerkRun b = runClerk(settings, company, homeB.path(), QStringLiteral("WS-B"), QStringLiteral("login,open,pay:500,save,close"));
        EXPECT_EQ(b.told, QStringList{QStringLiteral("Saved Succesfully")});

        // The first program started again: told at the login, before the clerk types the voucher again.
        a = runClerk(settings, company, homeA.path(), QStringLiteral("WS-A"), QStringLiteral("login,open,pay:702,heed,close"));
        ASSERT_FALSE(a.told.isEmpty());
        EXPECT_TRUE(a.told[0].startsWith(first + (c.saved ? QStringLiteral(" was saved:") : QStringLiteral(" was not saved:"))))
            << a.told.join(u'|').toStdString();
        EXPECT_EQ(a.told.size(), c.saved ? 1 : 2) << a.told.join(u'|').toStdString();
        // Started once more: nothing is owed any longer.
        a = runClerk(settings, company, homeA.path(), QStringLiteral("WS-A"), QStringLiteral("login,open,close"));
        EXPECT_TRUE(a.told.isEmpty()) << a.told.join(u'|').toStdString();
        EXPECT_EQ(a.vouchers, 2 * round);
        EXPECT_EQ(amounts(), (QStringList{QStringLiteral("5000000|%1").arg(round), QStringLiteral("7020000|%1").arg(round)}));
    }
    EXPECT_EQ(relay->commitsLost(), 2);
    EXPECT_EQ(orphans(), 0);
}

// A line that stays open while the server's answer to the COMMIT never comes
// (the relay passes the COMMIT, which the server stores, and swallows the
// answer): Save returns once the program's wait ends, with the window drawn
// and a note that it waits meanwhile, and tells that it is not known yet
// whether the voucher was saved; the answer comes once the server can be
// reached, and the voucher is stored once.
TEST_F(CashVoucherRelayTest, ASaveWhoseAnswerNeverComesOnAnOpenLineEndsWithinTheWait)
{
    Cn().close();
    settings.answerWait = 2;
    Cn().open(settings, company);
    installAnswerWaitShown();
    open(new FrmRecAndPmt);
    enterLine(QStringLiteral("14062026"), QStringLiteral("RAV"), QStringLiteral("702"), true);
    relay->atNextCommit(Relay::AtCommit::SilentAnswer);
    relay->refuseConnections(true);
    const auto noteSeen = waitNoteAt(1200);
    prompt().messages.clear();
    click("CmdSave");
    setAnswerWaitShown({});
    EXPECT_TRUE(relay->silencesEndedReach(1)) << "the program's own wait ended the silent line";
    EXPECT_TRUE(noteSeen->startsWith(QStringLiteral("Waiting for the database server to answer"))) << noteSeen->toStdString();
    ASSERT_EQ(prompt().messages.size(), 1u) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(prompt().lastText().contains(QStringLiteral("whether Voucher 1 was saved is not known yet")))
        << prompt().lastText().toStdString();
    EXPECT_EQ(owed_answers::list(Cn()).size(), 1u);

    relay->refuseConnections(false);
    prompt().messages.clear();
    EXPECT_TRUE(test::shownWithin(prompt(), QStringLiteral("Voucher 1 was saved:"), 6000)) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(vouchers().size(), 1);
    EXPECT_TRUE(owed_answers::list(Cn()).empty());
    EXPECT_EQ(relay->commitsLost(), 1);
}

// The COMMIT's answer never comes, and the new line the program opens to ask
// how the save ended goes silent at the question itself: the clerk is told
// that the server does not answer (not that it is still finishing the save),
// and the answer comes by itself once the server answers; stored once.
TEST_F(CashVoucherRelayTest, ASaveAskedAboutOnALineThatGoesSilentTooSaysTheServerDoesNotAnswer)
{
    Cn().close();
    settings.answerWait = 2;
    Cn().open(settings, company);
    open(new FrmRecAndPmt);
    enterLine(QStringLiteral("14062026"), QStringLiteral("RAV"), QStringLiteral("702"), true);
    relay->atNextCommit(Relay::AtCommit::SilentAnswer);
    relay->silentAtNext("token_probe");
    prompt().messages.clear();
    click("CmdSave");
    ASSERT_EQ(prompt().messages.size(), 1u) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(prompt().lastText().contains(
        QStringLiteral("the server does not answer, so whether Voucher 1 was saved is not known yet")))
        << prompt().lastText().toStdString();

    prompt().messages.clear();
    EXPECT_TRUE(test::shownWithin(prompt(), QStringLiteral("Voucher 1 was saved:"), 15000))
        << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(vouchers().size(), 1);
}

// The line goes silent at a statement before the COMMIT (the save's BEGIN,
// or one of its INSERTs) while the relay keeps it open: Save returns once
// the program's wait ends, the note shown meanwhile, and tells the clerk
// that nothing was saved; nothing is stored, and the same voucher saved
// again is stored once.
TEST_F(CashVoucherRelayTest, ASaveWhoseLineGoesSilentBeforeItsCommitEndsWithinTheWaitUnsaved)
{
    Cn().close();
    settings.answerWait = 2;
    Cn().open(settings, company);
    int stored = 0;
    for (const char* words : {"BEGIN", "INSERT INTO"}) {
        SCOPED_TRACE(words);
        const SilentSave cut = saveSilentAt(words);
        EXPECT_TRUE(cut.met) << "the line went silent at the statement";
        EXPECT_TRUE(cut.cut) << "the program's own wait ended the silent line";
        EXPECT_TRUE(cut.note.startsWith(QStringLiteral("Waiting for the database server to answer"))) << cut.note.toStdString();
        ASSERT_EQ(prompt().messages.size(), 1u) << prompt().texts().join(u'|').toStdString();
        EXPECT_TRUE(prompt().lastText().contains(QStringLiteral("did not answer for 2 seconds")));
        EXPECT_TRUE(prompt().lastText().contains(QStringLiteral("nothing was saved"))) << prompt().lastText().toStdString();
        EXPECT_EQ(vouchers().size(), stored);
        EXPECT_TRUE(owed_answers::list(Cn()).empty()) << "no answer is owed for a save that never reached its COMMIT";

        prompt().messages.clear();
        click("CmdSave");
        EXPECT_EQ(vouchers().size(), ++stored) << prompt().texts().join(u'|').toStdString();
    }
}

// A row change sent on its own, outside any transaction (a bill's printed
// mark, the company list's year), whose line goes silent while the relay
// keeps it open: it ends within the wait as a save's statements do, and the
// clerk is told the change may or may not be stored (the server may have
// stored it before the line went silent).
TEST_F(CashVoucherRelayTest, AChangeSentOnItsOwnWhoseLineGoesSilentEndsWithinTheWait)
{
    Cn().close();
    settings.answerWait = 2;
    Cn().open(settings, company);
    relay->silentAtNext("UPDATE SLS_TRN");
    try {
        Cn().exec(QStringLiteral("UPDATE Sls_Trn SET St_P_Flag = ? WHERE St_Refno = ?"), {QStringLiteral("Y"), 1});
        ADD_FAILURE() << "a change whose answer never came was taken as made";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("did not answer for 2 seconds"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("may or may not have been stored"))) << e.text().toStdString();
    }
    EXPECT_TRUE(relay->silencesEndedReach(1)) << "the program's own wait ended the silent line";
    // The clerk's next action (within the same one, nothing is tried again).
    newClerkStep();
    EXPECT_NO_THROW(Cn().exec(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn"))) << "the program connects again";
}

// A read on its own (a book, a report) whose line goes silent ends within
// the wait too, and the clerk is not told of a save he never made.
TEST_F(CashVoucherRelayTest, AReadWhoseLineGoesSilentSpeaksOfNoSave)
{
    Cn().close();
    settings.answerWait = 2;
    Cn().open(settings, company);
    relay->silentAtNext("FROM TRN_MST");
    try {
        Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst"));
        ADD_FAILURE() << "a read whose answer never came gave an answer";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("did not answer for 2 seconds"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("nothing was changed"))) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains(QStringLiteral("saved"))) << e.text().toStdString();
    }
    EXPECT_TRUE(relay->silencesEndedReach(1)) << "the program's own wait ended the silent line";
    // The clerk's next action (within the same one, nothing is tried again).
    newClerkStep();
    EXPECT_NO_THROW(Cn().exec(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst"))) << "the program connects again";
}

// Every statement a Save runs is under the wait, whoever sends it: the
// driver's own (it freed each prepared statement with a DEALLOCATE of its
// own, outside the wait: now none is sent) and a read after the save's
// COMMIT (the balance the window shows for the next voucher). Each ends
// within the wait, the note shown meanwhile, with true words: the voucher
// was saved, and is stored once. (A read before a save's BEGIN: the sales
// bill's test.)
TEST_F(CashVoucherRelayTest, TheDriversOwnStatementsAndAReadAfterTheCommitAreUnderTheWait)
{
    const struct {
        const char* what;
        QByteArray words;
        bool silentMet;  // the relay met a statement holding the words
        bool saved;      // the voucher is stored by this Save
        const char* told;
    } cases[] = {
        {"the driver's DEALLOCATE", "DEALLOCATE", false, true, "Saved Succesfully"},
        {"a read after the COMMIT", "FROM AC_SUB", true, true, "was saved, but the database server then did not answer for 2 seconds"},
    };
    Cn().close();
    settings.answerWait = 2;
    Cn().open(settings, company);
    int stored = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const SilentSave cut = saveSilentAt(k.words);
        EXPECT_EQ(cut.met, k.silentMet);
        EXPECT_EQ(cut.cut, k.silentMet) << "the program's own wait ended the silent line";
        if (k.silentMet)
            EXPECT_TRUE(cut.note.startsWith(QStringLiteral("Waiting for the database server to answer"))) << cut.note.toStdString();
        EXPECT_TRUE(prompt().texts().join(u'|').contains(QLatin1String(k.told))) << prompt().texts().join(u'|').toStdString();
        if (k.saved)
            ++stored;
        EXPECT_EQ(vouchers().size(), stored);
        if (!k.saved) {
            prompt().messages.clear();
            click("CmdSave");
            EXPECT_EQ(vouchers().size(), ++stored) << prompt().texts().join(u'|').toStdString();
        }
    }
}

// A Save cut on a silent line whose server still keeps the session (a cable
// pulled beyond a switch: the server hears nothing of the cut) and saved
// again at once: the connection made anew ends that session, so the cut
// transaction's locks do not hold the second Save up until the server's
// idle timeout ends it a minute later.
TEST_F(CashVoucherRelayTest, ASaveAgainRightAfterACutLineIsNotHeldUpByTheCutSession)
{
    Cn().close();
    settings.answerWait = 2;
    Cn().open(settings, company);
    relay->keepServerSessions(true);
    open(new FrmRecAndPmt);
    enterLine(QStringLiteral("14062026"), QStringLiteral("RAV"), QStringLiteral("702"), true);
    relay->silentAtNext("INSERT INTO");
    click("CmdSave");
    ASSERT_TRUE(prompt().lastText().contains(QStringLiteral("nothing was saved"))) << prompt().lastText().toStdString();
    prompt().messages.clear();
    // Held up by the cut session's locks, the second Save would itself be
    // cut at the end of the wait, nothing saved.
    click("CmdSave");
    EXPECT_EQ(vouchers().size(), 1) << prompt().texts().join(u'|').toStdString();
}

// The connection's opening is under the wait as every statement is. Opened
// (the log-in) or opened again by a Save after the server dropped it while
// idle, a line silent at the opening itself (the server's answers to the
// request never come) ends within the wait: the opening is refused in the
// no-answer words; the Save shows the note meanwhile, tells the clerk that
// nothing was saved and stores nothing, and the next Save opens it again and
// stores the voucher once. The opening sends no statement of its own (Qt's
// driver sent five, outside any wait): a line that would go silent at one of
// them never does.
TEST_F(CashVoucherRelayTest, TheConnectionsOpeningIsUnderTheWait)
{
    const struct {
        const char* what;
        QByteArray words;  // empty: the opening itself
    } cases[] = {
        {"the opening itself", {}},
        {"the server's version", "VERSION()"},
        {"its quoting", "\\' X"},
        {"the encoding", "CLIENT_ENCODING"},
        {"the date style", "DATESTYLE"},
        {"the binary output", "BYTEA_OUTPUT"},
    };
    Cn().close();
    settings.answerWait = 2;
    Cn().open(settings, company);
    const auto arm = [this](const QByteArray& words) {
        if (words.isEmpty())
            relay->silentAtNextOpening();
        else
            relay->silentAtNext(words);
    };
    const QString noAnswer = QStringLiteral("did not answer for 2 seconds, so the program closed the connection to it");
    int stored = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const bool silent = k.words.isEmpty();
        // The log-in's opening.
        {
            const int silentBefore = relay->silentLines();
            const int endedBefore = int(relay->silencesEnded().size());
            arm(k.words);
            Connection login(QStringLiteral("login"));
            try {
                login.open(settings, company);
                EXPECT_FALSE(silent) << "a connection opened whose server never answered";
            } catch (const DbError& e) {
                EXPECT_TRUE(silent) << e.text().toStdString();
                EXPECT_TRUE(e.text().contains(noAnswer)) << e.text().toStdString();
            }
            relay->silentAtNext({});
            EXPECT_EQ(relay->silentLines(), silentBefore + (silent ? 1 : 0));
            if (silent) {
                EXPECT_TRUE(relay->silencesEndedReach(endedBefore + 1)) << "the program's own wait ended the silent line";
            } else {
                EXPECT_EQ(login.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
            }
        }
        // A Save after the server dropped the idle connection.
        installAnswerWaitShown();
        open(new FrmRecAndPmt);
        enterLine(QStringLiteral("14062026"), QStringLiteral("RAV"), QStringLiteral("702"), true);
        {
            const auto other = secondConnection();
            const int pid = Cn().scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
            other->exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
            while (other->scalar(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid}).isValid())
                QTest::qWait(20);
        }
        const int silentBefore = relay->silentLines();
        const int endedBefore = int(relay->silencesEnded().size());
        arm(k.words);
        const auto noteSeen = waitNoteAt(1200);
        prompt().messages.clear();
        click("CmdSave");
        setAnswerWaitShown({});
        relay->silentAtNext({});
        EXPECT_EQ(relay->silentLines(), silentBefore + (silent ? 1 : 0));
        if (silent) {
            EXPECT_TRUE(relay->silencesEndedReach(endedBefore + 1)) << "the program's own wait ended the silent line";
            EXPECT_TRUE(noteSeen->startsWith(QStringLiteral("Waiting for the database server to answer"))) << noteSeen->toStdString();
            ASSERT_EQ(prompt().messages.size(), 1u) << prompt().texts().join(u'|').toStdString();
            EXPECT_TRUE(prompt().lastText().contains(noAnswer)) << prompt().lastText().toStdString();
            EXPECT_TRUE(prompt().lastText().contains(QStringLiteral("nothing was saved"))) << prompt().lastText().toStdString();
            EXPECT_EQ(vouchers().size(), stored);
            prompt().messages.clear();
            click("CmdSave");
        }
        EXPECT_EQ(vouchers().size(), ++stored) << prompt().texts().join(u'|').toStdString();
    }
}

// A program killed while its save waits on a silent line, before the
// COMMIT: the server still keeps that session, with the save's transaction
// and its locks, until its idle timeout. The same clerk's program started
// again ends that session when it connects, so his first Save goes through
// at once rather than waiting on his own dead session and blaming the server.
TEST_F(CashVoucherRelayTest, AProgramKilledBeforeItsCommitDoesNotHoldTheNextSaveUp)
{
    QTemporaryDir home;
    QProcess p;
    startClerkHeldBeforeSave(p, settings, company, home.path());
    ASSERT_EQ(p.state(), QProcess::Running);
    const int silentBefore = relay->silentLines();
    relay->keepServerSessions(true);  // the server hears nothing of the program's end
    relay->silentAtNext("INSERT INTO");
    p.write("\n");
    p.waitForBytesWritten(5000);
    for (int waited = 0; waited < test::kHangMs && relay->silentLines() == silentBefore; waited += 100)
        QThread::msleep(100);
    ASSERT_EQ(relay->silentLines(), silentBefore + 1) << "the save's line went silent";
    relay->silentAtNext({});
    p.kill();
    p.waitForFinished(10000);

    const ClerkRun again = runClerk(settings, company, home.path(), QStringLiteral("WS-A"), QStringLiteral("login,open,pay:500,save,close"));
    EXPECT_EQ(again.told, QStringList{QStringLiteral("Saved Succesfully")}) << again.told.join(u'|').toStdString();
    EXPECT_EQ(again.vouchers, 1) << "the 500.00 alone: the killed program's 702.00 was never saved";
}

// The program killed while it waits for an answer that never comes: the
// question was kept before the COMMIT went, so the program started again asks
// it at the login and tells the clerk, in words that name the program ended,
// who books the voucher once.
TEST_F(CashVoucherRelayTest, AProgramKilledWhileItsCommitWaitsAsksWhenStartedAgain)
{
    QTemporaryDir home;
    QProcess p;
    startClerkHeldBeforeSave(p, settings, company, home.path());
    ASSERT_EQ(p.state(), QProcess::Running);
    relay->atNextCommit(Relay::AtCommit::SilentAnswer);
    p.write("\n");
    p.waitForBytesWritten(5000);
    // The server stored the voucher; its answer never reaches the program.
    for (int waited = 0; waited < test::kHangMs && vouchers().isEmpty(); waited += 100)
        QThread::msleep(100);
    ASSERT_EQ(vouchers().size(), 1);
    QThread::msleep(500);
    EXPECT_EQ(p.state(), QProcess::Running) << "still waiting for the answer";
    EXPECT_FALSE(p.readAllStandardOutput().contains("MSG ")) << "nothing told yet";
    p.kill();
    p.waitForFinished(10000);

    const ClerkRun again = runClerk(settings, company, home.path(), QStringLiteral("WS-A"), QStringLiteral("login,open,pay:702,heed,close"));
    ASSERT_FALSE(again.told.isEmpty());
    EXPECT_EQ(again.told[0], QStringLiteral("Voucher 1 was saved: the save still waiting for the database server's answer "
                                            "when the program was ended did go through. Do not save it again."));
    EXPECT_EQ(again.told.size(), 1) << again.told.join(u'|').toStdString();
    EXPECT_EQ(again.vouchers, 1) << "one voucher of 702.00";
    EXPECT_EQ(relay->commitsLost(), 1);
}
