#pragma once
// The ledger window (title "Ledger"): the account step ("&Account Wise" or
// "&General  Ledger"), the narration step and the dates, shown together.
// An account-wise ledger asks for its account in a list at the To date's
// Enter; Enter on a ledger line opens its voucher, or shows a purchase's
// narration in FraNarr. Outputs: "&Show" (the printed ledger and its page
// index), "&Show Index", the peak and low balance statements, the text print
// (F1 in the grid) and the spreadsheet export.
//
// Other screens open it for one account without including this header: a
// new "FrmRepLedger" from the screen registry, the texts of MedFromDate and
// MedToDate, OptWithNarr checked, the properties SelAccCode and Drilling,
// then ShowLedger invoked (see openLedgerFor in LedgerDrillIn.h).

#include "BookReportScreen.h"
#include "PickList.h"

class QPlainTextEdit;
class QRadioButton;

namespace kovra::books {

class FrmRepLedger : public BookReportScreen, public PickListHost {
    Q_OBJECT
    Q_PROPERTY(QString SelAccCode MEMBER SelAccCode)
    Q_PROPERTY(bool Drilling MEMBER Drilling)
public:
    explicit FrmRepLedger(QWidget* parent = nullptr);

    // The account of the account-wise ledger; empty until one is picked.
    QString SelAccCode;
    // Opened by another screen for one account: Esc in the grid closes it.
    bool Drilling = false;

    // Computes the ledger for the dates in the boxes and shows the result face.
    Q_INVOKABLE void ShowLedger();
    // The ledger list (ledgers whose name begins with the typed text).
    ListQuery GetQuery() override;
    // The voucher behind posting trnRefNo, or a purchase's narration in FraNarr.
    QWidget* DrillDown(qint64 trnRefNo);

    // The outputs.
    void showReport();
    void showIndex();
    void showPeakLow(bool peak);
    void printLedger();
    void exportToExcel();

protected:
    void compute(const QDate& from, const QDate& to) override;
    QString captionTitle() const override;
    void lineAction(qint64 refNo) override { DrillDown(refNo); }
    void fromDateEsc() override;
    void toDateEnter() override;
    int resultFocusColumn() const override { return 2; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accountPicked(int row);
    void openAccountList();
    void gridEsc();
    // The first grid row of the outputs: 3 account-wise (past the blank and
    // name rows), else 1.
    int firstOutputRow() const;

    QRadioButton* optAcWise_;
    QRadioButton* optGeneral_;
    QRadioButton* optWithNarr_;
    QRadioButton* optWithoutNarr_;
    QGroupBox* fraAccwise_;
    QGroupBox* fraNarration_;
    QGroupBox* fraNarr_;
    QPlainTextEdit* txtNarr_;
    kovra::PickList* fraList_;
};

}  // namespace kovra::books
