#pragma once
// The receipt-and-payment voucher screen that the cash screen (FrmRecAndPmt)
// and the bank screen (FrmBankRecAndPmt) both are: one ledger against a
// counter account (the cash account, or the bank in hand) for one amount,
// typed in a one-line entry grid; Save writes the voucher row and its single
// posting in one transaction.
//
// A payment debits the ledger and credits the counter account; a receipt
// debits the counter account and credits the ledger.

#include "VoucherRecord.h"
#include "VoucherScreen.h"

#include <memory>
#include <optional>

class QRadioButton;

namespace kovra {

class RecPayScreen : public VoucherScreen {
    Q_OBJECT
public:
    // Columns of the entry grid.
    enum Column { ColDate = 0, ColLedger, ColPayment, ColReceipt, ColAcCode, ColRefNo, ColSlno };

    // True when the books opened this instance on one voucher: the screen is
    // in Modify on it, and its save closes the screen. Add and Close clear it.
    bool& DrillingREPM = session_.drillingFlag();

    // The ledger list (kind 1): ledgers whose name begins with the typed text.
    ListQuery GetQuery() override;
    // The search's extra condition: the side chosen in the search frame and the amount range.
    SqlPart SrhCond();

protected:
    RecPayScreen(const VoucherTable& table, const QString& name, const QString& caption, const QString& entryGrid,
                 QWidget* parent);

    // ---- what the cash and bank screens set apart ----
    // The account every voucher of the screen stands against.
    virtual QString counterCode() const = 0;
    virtual std::unique_ptr<VoucherRecord> newRecord() = 0;
    // Save runs only when this holds (the bank screen needs a bank).
    virtual bool readyToSave() { return true; }
    // Opening a voucher, before the sides are tested against counterCode().
    virtual void settleCounter() {}
    virtual QString saveDateMessage() const = 0;
    virtual QString deleteActivity() const = 0;
    // A payment in Add mode may not exceed the counter's balance (with SetCshCrdChk "Y").
    virtual bool checksBalance() const = 0;
    // Ledgers the ledger list leaves out.
    virtual QStringList ledgerExclusions() const { return {}; }
    // Conditions every search carries besides SrhCond.
    virtual SqlPart searchScope() const { return {}; }
    virtual void afterAdd() {}

    // The load: run at the end of the screen's constructor.
    void load();
    // The cash or bank balance in its label. `quiet`: a balance that cannot
    // be read leaves the label as it was, without a message of its own.
    void showBalance(bool quiet = false);

    void cellEntry() override;
    bool editorKey(int keyCode) override;
    bool entryGridKey(int keyCode) override;
    void entryGridFocused() override;
    void backToEntryDate() override;
    void listPicked(int row) override;
    bool listKey(int keyCode) override;
    void add() override;
    void save() override;
    void quickPost() override;
    void showSaved() override { clearEntry(); finishSave(); }
    void modifyOrDelete(VoucherMode mode) override;
    void runSearch() override;
    void openBrowseRow() override;
    void deleteBrowseRow() override;
    QWidget* afterFirstNarration() override;

    // Fills browse row 1 with the voucher and marks the instance as the books' drill-in.
    void takeDrillIn(const VoucherRecord& voucher);
    // The books' drill-in: a new Screen on voucher trnNo, nullptr when there is none.
    template <typename Screen, typename Record>
    static Screen* drillInto(int trnNo, QWidget* parent)
    {
        Record voucher;
        voucher.refNo = trnNo;
        if (!voucher.load())
            return nullptr;
        DrillingVoucher = true;
        auto* screen = new Screen(parent);
        static_cast<RecPayScreen*>(screen)->takeDrillIn(voucher);
        return screen;
    }

    const VoucherTable& table_;
    QLabel* lblClosing_;
    QLabel* lblClosingCaption_;
    QRadioButton* optRec_;
    QRadioButton* optPay_;
    QRadioButton* optBoth_;

private:
    struct Side {
        Decimal amount;
        QString dCode, cCode;
    };
    struct Entry {
        QDate date;
        Side side;
        VoucherWrite write;
    };
    std::optional<Side> readSide();
    // The checks Save (forSave) and the quick post share, in their order:
    // date, date check, amount, the session's admission (an opened voucher
    // for a change), both codes.
    // nullopt once one has refused, its message shown.
    std::optional<Entry> checkedEntry(const QString& dateMessage, bool forSave);
    void fillPosting(AccTran& p, const QDate& date, const Side& side);
    void clearEntry();
    void layoutGrids(bool refNoHidden);
    void setSideWidths();
    void sideChosen(QRadioButton* side);
};

}  // namespace kovra
