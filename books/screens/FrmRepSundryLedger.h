#pragma once
// The sundry debtors' and creditors' ledger windows (both titled "Sundry
// Creditors"): the branch, account, narration and date steps walked with
// Enter and Esc; Enter in the To date opens the list of the head's accounts
// ("&Account Wise") or runs the ledger of all of them ("&General  Ledger").
// The result prints to "RepLedger.txt" ("&Print" or F1 in the grid) and
// exports to the ledger's workbook. No menu item opens them; they are
// registered under their names.

#include "BookReportScreen.h"
#include "PickList.h"

#include <memory>

class QRadioButton;

namespace kovra::books {

class SundryLedger;

class SundryLedgerScreen : public BookReportScreen, public PickListHost {
    Q_OBJECT
public:
    // The account picked from the list; it stays until another is picked.
    QString SelAccCode;
    // 1 the head office, BranchCode for "Branch", -1 consolidated.
    int BrnchCd = 1;

    // Computes the ledger for the dates in the boxes and shows the result face.
    void ShowLedger();
    ListQuery GetQuery() override;
    void printLedger();
    void exportToExcel();

protected:
    SundryLedgerScreen(const QString& name, QString head, QWidget* parent);
    virtual std::unique_ptr<SundryLedger> newLedger() const = 0;

    void compute(const QDate& from, const QDate& to) override;
    QString captionTitle() const override { return QStringLiteral("Ledger for the period From  "); }
    void fromDateEsc() override;
    void toDateEnter() override;
    int resultFocusColumn() const override { return 2; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accountPicked(int row);
    void gridEsc();

    QString head_;
    QGroupBox* fraBranch_;
    QGroupBox* fraAccwise_;
    QGroupBox* fraNarration_;
    QRadioButton* optHeadOffice_;
    QRadioButton* optBranch_;
    QRadioButton* optConsolidated_;
    QRadioButton* optAcWise_;
    QRadioButton* optGeneral_;
    QRadioButton* optWithNarr_;
    QRadioButton* optWithoutNarr_;
    QPushButton* cmdPrint_;
    kovra::PickList* fraList_;
    // Whether the grid was filled with narration.
    bool gridWithNarration_ = false;
};

class FrmRepSundryDebitors : public SundryLedgerScreen {
    Q_OBJECT
public:
    explicit FrmRepSundryDebitors(QWidget* parent = nullptr);

protected:
    std::unique_ptr<SundryLedger> newLedger() const override;
};

class FrmRepSundryCreditors : public SundryLedgerScreen {
    Q_OBJECT
public:
    explicit FrmRepSundryCreditors(QWidget* parent = nullptr);

protected:
    std::unique_ptr<SundryLedger> newLedger() const override;
};

}  // namespace kovra::books
