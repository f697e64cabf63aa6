#pragma once
// The frame every book and statement window shares. Its option face FraMain
// holds a chain of small step frames (narration, closing, account, site,
// dates, ...) walked with Enter and Esc from the window's own table of keys;
// Enter in the To date runs the window's computation into its grid, and the
// result face (a frame with the caption LblCaption and the grid) takes its
// place. Output buttons stand at the foot, outside both faces.
//
// A run is guarded by ReportBusy, cleared however the run ends; a database
// error is shown and the window stays usable.

#include "BookGrid.h"
#include "DrillDown.h"
#include "RepLedger.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <functional>

class QGroupBox;
class QKeyEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;

namespace kovra::books {

// Date boxes overwrite: every typed character but Enter (unless enterToo),
// Esc and the characters 37 to 40 first selects the character at the caret.
void selectBeforeTyping(QLineEdit* box, const QKeyEvent* e, bool enterToo = false);

class BookReportScreen : public QWidget {
    Q_OBJECT
public:
    // A run is in progress.
    bool ReportBusy = false;
    // A run has been started since the window opened or since its last printed output.
    bool ReportStarted = false;

    // ctrlMed (the To date's Enter): false while a run is in progress, else
    // marks a run as started. ctrlBtn (an output button): on a window that has
    // not run since its last output and whose grid holds 2 rows or fewer, or
    // whose last run failed, runs the report first. True when the caller may
    // go on: never while the grid holds what a failed run left.
    bool ProceedRpt(bool ctrlMed, bool ctrlBtn);

    BookGrid& grid() { return grid_; }
    QTableView* gridView() const { return view_; }
    QLineEdit* fromDateBox() const { return medFrom_; }
    QLineEdit* toDateBox() const { return medTo_; }
    // The caption of the result face.
    QString caption() const;
    // The window opens at the frame's design size.
    QSize sizeHint() const override;

protected:
    // name: the window's objectName; resultFrame and gridName: the names of
    // its result frame and grid ("FraCashBook", "MsfCB").
    BookReportScreen(const QString& name, const QString& title, const QString& resultFrame, const QString& gridName,
                     QWidget* parent);

    // ---- what each window sets apart ----
    // Computes into grid(); may throw DbError.
    virtual void compute(const QDate& from, const QDate& to) = 0;
    // The caption's words before the From date.
    virtual QString captionTitle() const = 0;
    // Enter or a double click on a result line, with its reference number (column 9).
    virtual void lineAction(qint64 refNo) { Q_UNUSED(refNo); }
    // Esc in the From date.
    virtual void fromDateEsc() = 0;

    // ---- building the option face ----
    // A step frame inside FraMain, hidden until shown.
    QGroupBox* addStep(const char* name, const QString& title = {});
    // A step of option buttons one under the other, given as objectName and
    // caption, `checked` the one selected at open; at least widthTwips wide.
    QList<QRadioButton*> addOptionStep(const char* name,
                                       std::initializer_list<std::pair<const char*, const char*>> options,
                                       int checked, int widthTwips);
    // An option button named and captioned, in `parent`.
    static QRadioButton* optionButton(QWidget* parent, const char* name, const char* caption);
    // The branch frame FraBranch, never shown (the book runs for the head
    // office): OptHeadOffice (selected), OptBranch and OptConsolidated.
    std::array<QRadioButton*, 3> addHiddenBranch();
    // The date step FraDate with MedFromDate and MedToDate; call once.
    QGroupBox* addDateStep();
    // Shows `step` alone among the steps and focuses `focus`.
    void showStep(QWidget* step, QWidget* focus);
    // Enter and Esc on a control of a step.
    void onKeys(QWidget* control, std::function<void()> enter, std::function<void()> esc);
    QPushButton* addOutputButton(const char* name, const QString& caption);

    // The result face: FraMain hidden, the result frame shown with the
    // caption (captionTitle, the From date, " To ", the To date), the grid
    // focused on row 1, column resultFocusColumn.
    void showResultFace();
    virtual int resultFocusColumn() const { return 4; }
    // The date step again after Esc in the grid, the focus in the To date.
    void backToDates();
    // The report run as the To date's Enter starts it.
    virtual void toDateEnter();
    // Computes for the period and shows the result face; false (the error
    // shown, the grid as it was) on a database error.
    bool runReport(const QDate& from, const QDate& to);
    // The posting behind a result line in its own window (books::DrillDown);
    // the grid keeps the focus when none opens. Once the voucher opened is
    // saved, the book runs again for its period, on the line it stood on.
    QWidget* drillInto(qint64 trnRefNo, BookFamily family);
    // "&Show" of a two-sided book: the grid's rows as "RepCashBook", grouped
    // as `grouping` says; skipped while a run is in progress.
    void showTwoSidedReport(BookGrouping grouping);
    // "&Print": `write` writes the text print, which then opens in the report
    // viewer; a print file that cannot be written is reported instead.
    void printToViewer(const std::function<void()>& write);
    // Tells the progress of a long run; usable as a computation's progress.
    std::function<void(int, int)> progressReporter();

    QVBoxLayout* mainLayout_;
    QWidget* fraMain_;
    QVBoxLayout* stepsLayout_;
    QGroupBox* fraDate_ = nullptr;
    QGroupBox* result_;
    QLabel* lblCaption_;
    QTableView* view_;
    QHBoxLayout* buttons_;
    QLineEdit* medFrom_ = nullptr;
    QLineEdit* medTo_ = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyGridLayout();
    // The result shown again as stored, after a document opened from it was saved.
    void refreshAfterDrillIn();
    QDate ranFrom_, ranTo_;  // the period of the result shown
    // The last run ended on an error: the grid holds nothing or part of a
    // result, which no output may show, print or export.
    bool runFailed_ = false;
    void gridKey(int key);
    void toDateKey(int key);
    void fromDateKey(int key);

    BookGrid grid_;
    QList<QWidget*> steps_;
    QHash<QObject*, std::pair<std::function<void()>, std::function<void()>>> keys_;
    QProgressDialog* progress_ = nullptr;
};

}  // namespace kovra::books
