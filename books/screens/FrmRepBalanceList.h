#pragma once
// The balance list windows: "Debitors Statements" (FrmRepDebiterTotal),
// "Creditors Statements" (FrmRepCrediterTotal) and "Wages Rrport"
// (FrmRepWagersCrDrRpt). Branch, period and date steps: "&As On Date" shows
// the From date alone and Enter there runs the list as on that date;
// "&Periodical" shows both dates and Enter in the To date runs the period's
// list. "&Print" writes the list through the two-amount print, the credit
// column first. No menu item opens them; they are registered under their
// names.

#include "BookReportScreen.h"

#include <memory>

class QRadioButton;

namespace kovra::books {

class BalanceList;

class BalanceListScreen : public BookReportScreen {
    Q_OBJECT
public:
    // Enter in a date box is being handled.
    bool DateEnterBusy = false;
    // The caption of the last result, trimmed (the title of the print).
    QString ReportCaption;
    // 1 the head office, BranchCode for "Branch", -1 consolidated.
    int BrnchCd = 1;

    // The result face with the list's caption, the focus in the grid.
    void ShowTrialBalance();
    void printReport();

protected:
    // What sets the three windows apart.
    struct Kind {
        const char* name;
        const char* title;
        const char* asOnCaption;    // + the From date
        const char* periodCaption;  // + the From date + " To " + the To date
        const char* printFile;
        int printBlanks;           // between the print's two amount heads
        bool consolidatedEscToBranch;
        bool printEscToGrid;       // Esc on "&Print": the date step and the grid, else the From date
    };
    BalanceListScreen(const Kind& kind, QWidget* parent);
    virtual std::unique_ptr<BalanceList> newList() const = 0;

    void compute(const QDate& from, const QDate& to) override;
    QString captionTitle() const override;
    void fromDateEsc() override;
    int resultFocusColumn() const override { return 2; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A date box's Enter: the as-on list from the From date, the periodical one from the To date.
    void dateEnter(bool fromDate);
    void showDates(bool both);

    Kind kind_;
    bool asOn_ = false;  // the form of the last run
    QGroupBox* fraBranch_;
    QGroupBox* fraPeriod_;
    QRadioButton* optHeadOffice_;
    QRadioButton* optBranch_;
    QRadioButton* optConsolidated_;
    QRadioButton* optAsOnDate_;
    QRadioButton* optPeriodical_;
    QPushButton* cmdPrint_;
};

class FrmRepDebiterTotal : public BalanceListScreen {
    Q_OBJECT
public:
    explicit FrmRepDebiterTotal(QWidget* parent = nullptr);

protected:
    std::unique_ptr<BalanceList> newList() const override;
};

class FrmRepCrediterTotal : public BalanceListScreen {
    Q_OBJECT
public:
    explicit FrmRepCrediterTotal(QWidget* parent = nullptr);

protected:
    std::unique_ptr<BalanceList> newList() const override;
};

class FrmRepWagersCrDrRpt : public BalanceListScreen {
    Q_OBJECT
public:
    explicit FrmRepWagersCrDrRpt(QWidget* parent = nullptr);

protected:
    std::unique_ptr<BalanceList> newList() const override;
};

}  // namespace kovra::books
