/*
 * Builds the window every book shares: hidden step frames stacked in FraMain, a result frame with
 * a caption over a read-only table view of grid_, and output buttons at the foot. eventFilter
 * routes Enter, Esc and Up from the date boxes, the grid and each control given to onKeys. The To
 * date's Enter passes through ProceedRpt to runReport, which calls the subclass's compute, sizes
 * the grid and swaps the faces. ReportBusy, ReportStarted and runFailed_ decide whether an output
 * runs the report first, and a saved drilled-in voucher reruns the stored period.
 */
#include "BookReportScreen.h"
#include "FigureWidths.h"

#include "Database.h"
#include "EntryForms.h"
#include "VoucherScreen.h"
#include "FigureCap.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "ReportError.h"
#include "ReportPresenter.h"
#include "ReportValues.h"
#include "Seams.h"
#include "Startup.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace kovra::books {

namespace {

// Clears the busy flag and the hourglass however a run or an output ends.
class BusyGuard {
public:
    // The constructor only sets the hourglass. ProceedRpt(true, ...) sets the busy flag
    // beforehand, and the destructor clears it and restores the cursor, also when an exception or
    // an early return leaves the block.
    explicit BusyGuard(bool& busy) : busy_(busy) { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyGuard()
    {
        busy_ = false;
        QApplication::restoreOverrideCursor();
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& busy_;
};

// Words wrap only in a row made tall for them (a long narration): in a row
// of one line a text wider than its column is cut short with an ellipsis,
// not wrapped onto a second line the row has no room to show. A rule of
// underscores or equals signs is drawn as far as its column reaches, with no
// ellipsis hanging off its end.
class OneLineUnlessTall : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // A row at least two line spacings tall keeps wrapping: with a spacing of 16 pixels, a
        // 32-pixel row wraps and a 20-pixel row is elided.
        if (option->rect.height() >= 2 * option->fontMetrics.lineSpacing())
            return;
        option->features &= ~QStyleOptionViewItem::WrapText;
        // A text with no letter or digit, such as a run of underscores, is drawn without elision
        // and clipped at the column edge.
        if (std::none_of(option->text.cbegin(), option->text.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
            option->textElideMode = Qt::ElideNone;
    }
};

}  // namespace

void selectBeforeTyping(QLineEdit* box, const QKeyEvent* e, bool enterToo)
{
    const int ascii = KeyAsciiOf(e);
    if (ascii == 0 || ascii == 27 || (ascii == 13 && !enterToo) || (ascii >= 37 && ascii <= 40))
        return;
    // An existing selection is kept, so the typed character replaces it. Otherwise the one
    // character after the caret is selected, which makes the masked date boxes overwrite.
    if (!box->hasSelectedText())
        box->setSelection(box->cursorPosition(), 1);
}

BookReportScreen::BookReportScreen(const QString& name, const QString& title, const QString& resultFrame,
                                   const QString& gridName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);

    fraMain_ = named(new QWidget(this), "FraMain");
    stepsLayout_ = new QVBoxLayout(fraMain_);
    // The stretch stays last, because addStep inserts each step before it, so the steps sit at the
    // top in the order they were added.
    stepsLayout_->addStretch();

    result_ = new QGroupBox(this);
    result_->setObjectName(resultFrame);
    lblCaption_ = named(new QLabel(result_), "LblCaption");
    lblCaption_->setAlignment(Qt::AlignCenter);
    view_ = new QTableView(result_);
    view_->setObjectName(gridName);
    // grid_ is the model. View row r stands for grid row r + 1, the offset that gridKey and
    // applyGridLayout use.
    view_->setModel(&grid_);
    view_->setWordWrap(true);
    view_->setItemDelegate(new OneLineUnlessTall(view_));
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->installEventFilter(this);
    connect(view_, &QTableView::doubleClicked, this, [this] { gridKey(vk::Return); });
    // A run gives the grid its columns: the window then widens to show them.
    keepColumnsInView(view_);
    auto* resultLayout = new QVBoxLayout(result_);
    resultLayout->addWidget(lblCaption_);
    resultLayout->addWidget(view_);
    result_->hide();

    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    mainLayout_ = new QVBoxLayout(this);
    mainLayout_->addWidget(fraMain_, 1);
    mainLayout_->addWidget(result_, 1);
    mainLayout_->addLayout(buttons_);
}

QGroupBox* BookReportScreen::addStep(const char* name, const QString& title)
{
    auto* step = named(new QGroupBox(title, fraMain_), name);
    stepsLayout_->insertWidget(stepsLayout_->count() - 1, step, 0, Qt::AlignHCenter);
    step->hide();
    steps_ << step;
    return step;
}

QList<QRadioButton*> BookReportScreen::addOptionStep(const char* name,
                                                    std::initializer_list<std::pair<const char*, const char*>> options,
                                                    int checked, int widthTwips)
{
    QGroupBox* step = addStep(name);
    auto* layout = new QVBoxLayout(step);
    QList<QRadioButton*> out;
    for (const auto& [objectName, caption] : options) {
        out << optionButton(step, objectName, caption);
        layout->addWidget(out.back());
    }
    out.value(checked)->setChecked(true);
    step->setMinimumWidth(twipsToPixels(widthTwips));
    return out;
}

QRadioButton* BookReportScreen::optionButton(QWidget* parent, const char* name, const char* caption)
{
    return named(new QRadioButton(QString::fromLatin1(caption), parent), name);
}

std::array<QRadioButton*, 3> BookReportScreen::addHiddenBranch()
{
    auto* fraBranch = named(new QGroupBox(fraMain_), "FraBranch");
    fraBranch->hide();
    const std::array<QRadioButton*, 3> options{optionButton(fraBranch, "OptHeadOffice", "&Head Office"),
                                               optionButton(fraBranch, "OptBranch", "Branch"),
                                               optionButton(fraBranch, "OptConsolidated", "Consolidated")};
    options[0]->setChecked(true);
    return options;
}

QGroupBox* BookReportScreen::addDateStep()
{
    fraDate_ = addStep("FraDate");
    auto* grid = new QGridLayout(fraDate_);
    auto dateBox = [&](const char* name, const char* label, int row) {
        auto* box = named(new QLineEdit(fraDate_), name);
        box->setInputMask(QStringLiteral("99/99/9999"));
        // Key presses in both date boxes go through eventFilter, which handles Enter, Esc and Up
        // for them.
        box->installEventFilter(this);
        auto* l = new QLabel(QString::fromLatin1(label), fraDate_);
        l->setBuddy(box);
        grid->addWidget(l, row, 0);
        grid->addWidget(box, row + 1, 0);
        return box;
    };
    medFrom_ = dateBox("MedFromDate", "FROM DATE", 0);
    medTo_ = dateBox("MedToDate", "TO DATE", 2);
    medFrom_->setText(FinYearFrom.toString(ShortDateFormat));
    medTo_->setText(FinYearTo.toString(ShortDateFormat));
    return fraDate_;
}

void BookReportScreen::showStep(QWidget* step, QWidget* focus)
{
    for (QWidget* s : steps_)
        s->setVisible(s == step);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void BookReportScreen::onKeys(QWidget* control, std::function<void()> enter, std::function<void()> esc)
{
    // QHash::insert replaces any pair registered earlier for the same control. Either function may
    // be empty, and then that key falls through to the control.
    keys_.insert(control, {std::move(enter), std::move(esc)});
    control->installEventFilter(this);
}

QPushButton* BookReportScreen::addOutputButton(const char* name, const QString& caption)
{
    auto* b = named(new QPushButton(caption, this), name);
    buttons_->addWidget(b);
    return b;
}

QString BookReportScreen::caption() const { return lblCaption_->text(); }

QSize BookReportScreen::sizeHint() const { return {twipsToPixels(12975), twipsToPixels(8900)}; }

// ---------------- keys ----------------

bool BookReportScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        const int key = KeyCodeOf(e);
        // Every key in a date box first passes selectBeforeTyping. Only Enter, Esc and Up are
        // consumed, and Up in the From date is swallowed without any action.
        if ((watched == medFrom_ || watched == medTo_)) {
            selectBeforeTyping(static_cast<QLineEdit*>(watched), e);
            if (key == vk::Return || key == vk::Escape || key == vk::Up) {
                if (watched == medTo_)
                    toDateKey(key);
                else if (key != vk::Up)
                    fromDateKey(key);
                return true;
            }
            return false;
        }
        if (watched == view_ && (key == vk::Return || key == vk::Escape)) {
            gridKey(key);
            return true;
        }
        auto it = keys_.constFind(watched);
        if (it != keys_.constEnd()) {
            // A checkable button is checked before its Enter handler runs, so the handler reads
            // the choice just made.
            if (key == vk::Return && it->first) {
                if (auto* b = qobject_cast<QAbstractButton*>(static_cast<QWidget*>(watched)); b && b->isCheckable())
                    b->setChecked(true);
                it->first();
                return true;
            }
            if (key == vk::Escape && it->second) {
                it->second();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BookReportScreen::fromDateKey(int key)
{
    if (key == vk::Escape) {
        fromDateEsc();
        return;
    }
    if (typedDate(medFrom_).isValid())
        medTo_->setFocus(Qt::OtherFocusReason);
    else  // a date that is none (32/13) is said so, not passed over in silence
        seams::prompt().message(QStringLiteral("Incorrect from date"));
}

void BookReportScreen::toDateKey(int key)
{
    if (key == vk::Escape || key == vk::Up) {
        medFrom_->setFocus(Qt::OtherFocusReason);
        return;
    }
    toDateEnter();
}

void BookReportScreen::toDateEnter()
{
    // The To date is checked first. A bad From date then also takes the focus back to its own box.
    const QDate to = typedDate(medTo_);
    if (!to.isValid()) {
        seams::prompt().message(QStringLiteral("Incorrect to date"));
        return;
    }
    const QDate from = typedDate(medFrom_);
    if (!from.isValid()) {
        seams::prompt().message(QStringLiteral("Incorrect from date"));
        medFrom_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // ProceedRpt(true, ...) refuses while a run is in progress. Otherwise it sets ReportBusy and
    // ReportStarted, which the guard in runReport clears.
    if (!ProceedRpt(true, false))
        return;
    runReport(from, to);
}

bool BookReportScreen::runReport(const QDate& from, const QDate& to)
{
    {
        // The inner block ends the guard before the period is stored and the result face shown, so
        // ReportBusy is already false there.
        BusyGuard busy(ReportBusy);
        try {
            compute(from, to);
        } catch (const DbError& e) {
            // Each path deletes the dialog that progressReporter made, so the next run builds a
            // fresh one with its own total.
            delete progress_;
            progress_ = nullptr;
            if (e.sqlState() == QLatin1String(NumberOutOfRangeState))  // the database's own sums overflowed
                seams::prompt().message(QString::fromLatin1(TooLargeToAddUp), {}, MsgIcon::Critical);
            else
                showDbError(e);
            // Set on either failure so that ProceedRpt runs the report again before any output.
            runFailed_ = true;
            return false;
        } catch (const std::overflow_error&) {
            // Figures no screen takes, written by something else.
            delete progress_;
            progress_ = nullptr;
            seams::prompt().message(QString::fromLatin1(TooLargeToAddUp), {}, MsgIcon::Critical);
            runFailed_ = true;
            return false;
        }
        delete progress_;
        progress_ = nullptr;
        applyGridLayout();
    }
    runFailed_ = false;
    ranFrom_ = from;
    ranTo_ = to;
    showResultFace();
    return true;
}

QWidget* BookReportScreen::drillInto(qint64 trnRefNo, BookFamily family)
{
    QWidget* shown = books::DrillDown(trnRefNo, family, this);
    if (!shown)
        gridView()->setFocus(Qt::OtherFocusReason);
    // Once the voucher's window has closed after its save.
    else if (auto* voucher = qobject_cast<VoucherScreen*>(shown))
        connect(voucher, &VoucherScreen::drillInSaved, this, &BookReportScreen::refreshAfterDrillIn,
                Qt::QueuedConnection);
    return shown;
}

void BookReportScreen::refreshAfterDrillIn()
{
    // There is no refresh while a run is in progress, after Esc has gone back to the dates, or
    // before any run.
    if (ReportBusy || result_->isHidden() || !ranFrom_.isValid())
        return;
    const QModelIndex at = view_->currentIndex();
    // runReport is called directly with the stored period, not through toDateEnter, so dates
    // retyped in the boxes since then are not read.
    if (!runReport(ranFrom_, ranTo_) || !at.isValid() || grid_.rowCount() == 0)
        return;
    // showResultFace put the focus on row 0. This returns it to the old line, clamped to the new
    // last row: old row 12 in a result of 10 rows gives row 9.
    view_->setCurrentIndex(grid_.index(qMin(at.row(), grid_.rowCount() - 1), at.column()));
}

void BookReportScreen::showTwoSidedReport(BookGrouping grouping)
{
    if (ReportBusy || !ProceedRpt(false, true))
        return;
    try {
        // The grid's rows go to the RepLedger work table, which the report then reads back.
        writeRepLedger(twoSidedBookRows(grid(), grouping));
        // Cleared after an output, so the next output from a grid of 2 rows or fewer runs the
        // report first.
        ReportStarted = false;
        report::showReport(QStringLiteral("RepCashBook"), report::readWorkTable(Cn(), repLedgerTable()),
                           report::bookValues(caption()));
    } catch (const DbError& e) {
        showDbError(e);
    } catch (const report::ReportError& e) {
        seams::prompt().message(QString::fromUtf8(e.what()), {}, MsgIcon::Critical);
    }
}

void BookReportScreen::printToViewer(const std::function<void()>& write)
{
    // Unlike showTwoSidedReport, this consults ProceedRpt only after a failed run, to run the
    // report again.
    if (runFailed_ && !ProceedRpt(false, true))
        return;
    try {
        write();
    } catch (const PrintFileError& e) {
        seams::prompt().message(QString::fromUtf8(e.what()), {}, MsgIcon::Critical);
        return;
    }
    // The viewer opens only when write returned without a PrintFileError.
    FrmViewReport::open();
}

std::function<void(int, int)> BookReportScreen::progressReporter()
{
    return [this](int done, int total) {
        if (!progress_) {
            // Made on the first call with that call's total as its maximum, and later calls only
            // set the value. The null button text gives no cancel button, and the 500 ms minimum
            // keeps a short run from showing the dialog.
            progress_ = new QProgressDialog(QStringLiteral("Processing ......"), QString(), 0, total, this);
            progress_->setWindowModality(Qt::WindowModal);
            progress_->setMinimumDuration(500);
        }
        progress_->setValue(done);
    };
}

bool BookReportScreen::ProceedRpt(bool ctrlMed, bool ctrlBtn)
{
    if (ctrlMed) {
        if (ReportBusy)
            return false;
        ReportBusy = ReportStarted = true;
        return true;
    }
    if (!ctrlBtn)
        return false;
    // A failed run is run again, so the clerk reads its error again rather
    // than nothing; what it left in the grid is never an output.
    if (runFailed_ || (!ReportStarted && grid_.rows() <= 2))
        toDateKey(vk::Return);
    // After a rerun, runFailed_ tells whether the output may go on. For example, a just-opened
    // window whose grid holds 2 rows reruns through toDateKey as if Enter had been pressed in the
    // To date.
    return !runFailed_;
}

void BookReportScreen::applyGridLayout()
{
    for (int c = 0; c < grid_.cols(); ++c) {
        const int w = grid_.colWidth(c);
        // A width of 0 or less, in twips, gives the column 0 pixels.
        setColumnPixels(view_, c, w > 0 ? twipsToPixels(w) : 0);
    }
    const int base = view_->verticalHeader()->defaultSectionSize();
    // Tall rows are grid rows, so each is sized as view row row - 1. A factor of 3 on a 30-pixel
    // default gives 90 pixels.
    for (int row : grid_.tallRows())
        view_->setRowHeight(row - 1, base * grid_.rowHeightFactor(row));
}

void BookReportScreen::showResultFace()
{
    // The caption uses the box texts as they stand, not the dates parsed from them.
    lblCaption_->setText(captionTitle() + medFrom_->text() + QStringLiteral(" To ") + medTo_->text());
    fraMain_->hide();
    result_->show();
    view_->setCurrentIndex(grid_.index(0, resultFocusColumn()));
    view_->setFocus(Qt::OtherFocusReason);
}

void BookReportScreen::backToDates()
{
    result_->hide();
    fraMain_->show();
    showStep(fraDate_, medTo_);
}

void BookReportScreen::gridKey(int key)
{
    if (key == vk::Escape) {
        backToDates();
        return;
    }
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid())
        return;
    // Column 9 of grid row current.row() + 1 holds the reference. Text that is empty or not a
    // number gives 0.
    lineAction(grid_.text(current.row() + 1, 9).trimmed().toLongLong());
}

}  // namespace kovra::books
