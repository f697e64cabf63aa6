#pragma once
// The day book window (title "FrmRepDayBook"): narration step, closing step
// (after "&With Narration" only) and dates; the day book with or without
// narration, or the search by narration when a text is typed in
// TxtNarration (shown by the "SEARCH BY NARRATION" openers), optionally
// limited to a ledger picked with F1 in TxtLedger; "&Show" prints the result
// through "Rep_Ledger". Enter on a line opens its voucher.

#include "BookReportScreen.h"
#include "PickList.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kovra::books {

class FrmRepDayhBook : public BookReportScreen, public PickListHost {
    Q_OBJECT
public:
    explicit FrmRepDayhBook(QWidget* parent = nullptr);

    // The ledger list (kind 1): ledgers whose name begins with the typed text.
    ListQuery GetQuery() override;
    // The result face with the caption "Day Book for the period From  ".
    void ShowDayBook() { showResultFace(); }
    // Opens the voucher behind posting trnRefNo; the window shown or nullptr.
    QWidget* DrillDown(qint64 trnRefNo);
    // "&Show": the grid into "Rep_Ledger", shown as "RepCashBook".
    void showReport();

protected:
    void compute(const QDate& from, const QDate& to) override;
    QString captionTitle() const override { return QStringLiteral("Day Book for the period From  "); }
    void lineAction(qint64 refNo) override { DrillDown(refNo); }
    void fromDateEsc() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ledgerPicked(int row);
    // The branch selector of the hidden branch step: head office 1.
    int branchSelector() const;

    QRadioButton* optHeadOffice_;
    QRadioButton* optBranch_;
    QRadioButton* optConsolidated_;
    QGroupBox* fraNarration_;
    QRadioButton* optWithNarr_;
    QRadioButton* optWithoutNarr_;
    QLabel* lblNarr_;
    QLineEdit* txtNarration_;
    QLineEdit* txtLedger_;
    QGroupBox* fraClosing_;
    QRadioButton* optDay_;
    QRadioButton* optMonth_;
    QCheckBox* chkClMonth_;
    kovra::PickList* fraList_;
    int listKind_ = 0;
    QString srhAcCode_;  // the ledger picked for the next search
};

// "Ledger Register": a window with two date boxes and legends, no actions.
class FrmLedgerReport : public QWidget {
    Q_OBJECT
public:
    explicit FrmLedgerReport(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kovra::books
