#pragma once
// The cash book window (title "ReportCashBook"): the kind of book (with or
// without narration, or the daily cash balance with "-Ve Only", which the
// "FINDING CASH BALANCE" openers show), then the dates; Enter in the To date
// runs it into MsfCB. Enter on a line opens its voucher. "&Show" prints the
// result through "Rep_Ledger"; "&Print" writes the fixed-width print and
// "Export To Execl" a workbook (both hidden, as designed).

#include "BookReportScreen.h"

class QCheckBox;
class QRadioButton;

namespace kovra::books {

class FrmRepCashBook : public BookReportScreen {
    Q_OBJECT
public:
    explicit FrmRepCashBook(QWidget* parent = nullptr);

    // The result face with the caption "Cash book for the period From  ".
    void ShowCashBook() { showResultFace(); }
    // Opens the voucher behind posting trnRefNo; the window shown or nullptr.
    QWidget* DrillDown(qint64 trnRefNo);
    // "&Show": the grid into "Rep_Ledger", shown as "RepCashBook".
    void showReport();
    // "&Print": "RepCashBook.txt" in the report viewer.
    void printReport();
    // "Export To Execl": the grid in a "CashBookRpt" workbook, opened.
    void exportReport();

protected:
    void compute(const QDate& from, const QDate& to) override;
    QString captionTitle() const override { return QStringLiteral("Cash book for the period From  "); }
    void lineAction(qint64 refNo) override { DrillDown(refNo); }
    void fromDateEsc() override;

private:
    bool dailyBalance() const;

    QRadioButton* optHeadOffice_;
    QGroupBox* fraNarration_;
    QRadioButton* optWithNarr_;
    QRadioButton* optWithoutNarr_;
    QRadioButton* optDailyCash_;
    QCheckBox* chkNegative_;
};

}  // namespace kovra::books
