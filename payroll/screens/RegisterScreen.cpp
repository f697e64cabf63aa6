/*
 * Provides the base of the register screens: a heading, a row of From and To date boxes filled
 * with the financial year, and the read-only grid MsfPaySlip in frame FRAMSF. SHOW, Print and EXIT
 * sit below the grid. A subclass adds its own boxes to top_, calls finish and implements fill.
 * cmdShow checks both dates, clears the grid and calls fill, and readFailed_ records whether that
 * read finished. print copies grid rows 1 onward into the work table and shows layoutName_ with
 * the company name and a heading for the period.
 */
#include "RegisterScreen.h"

#include "Database.h"
#include "FormStyle.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "PayRegisters.h"
#include "PayrollScreens.h"
#include "ReportPresenter.h"
#include "ReportRows.h"
#include "Seams.h"
#include "SheetGrid.h"
#include "Startup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra::payroll {

namespace {

// An empty box or any text not in ShortDateFormat gives an invalid QDate, which callers treat as
// no date.
QDate shortDate(const QLineEdit* box) { return QDate::fromString(box->text(), ShortDateFormat); }

}  // namespace

RegisterScreen::RegisterScreen(const char* name, const QString& caption, const QList<QPair<QString, int>>& columns,
                               QWidget* parent)
    : QWidget(parent), title_(caption)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    auto* head = new QLabel(caption, this);
    head->setObjectName(QStringLiteral("LblHead"));
    outer->addWidget(head);
    top_ = new QVBoxLayout;
    outer->addLayout(top_);

    auto* dates = new QHBoxLayout;
    medFromDate_ = makeDateBox(this, "MedFromDate");
    medToDate_ = makeDateBox(this, "MedToDate");
    dates->addWidget(new QLabel(QStringLiteral("From Date"), this));
    dates->addWidget(medFromDate_);
    dates->addWidget(new QLabel(QStringLiteral("To Date"), this));
    dates->addWidget(medToDate_);
    dates->addStretch();
    top_->addLayout(dates);
    medFromDate_->setText(FinYearFrom.toString(ShortDateFormat));
    medToDate_->setText(FinYearTo.toString(ShortDateFormat));

    framsf_ = new QGroupBox(this);
    framsf_->setObjectName(QStringLiteral("FRAMSF"));
    auto* frameLayout = new QVBoxLayout(framsf_);
    grid_ = makeEntryGrid(framsf_, "MsfPaySlip", 2, columns, 2);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    frameLayout->addWidget(grid_);
    // The frame gets stretch 1, so the grid takes any spare height.
    outer->addWidget(framsf_, 1);

    auto* buttons = new QHBoxLayout;
    auto makeButton = [&](const char* objectName, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(objectName));
        buttons->addWidget(b);
        return b;
    };
    buttons->addStretch();
    cmdShow_ = makeButton("CmdShow", QStringLiteral("SHOW"));
    command3_ = makeButton("Command3", QStringLiteral("Print"));
    cmdExit_ = makeButton("CmdExit", QStringLiteral("EXIT"));
    outer->addLayout(buttons);

    connect(cmdShow_, &QPushButton::clicked, this, [this] { guarded([this] { cmdShow(); }); });
    connect(command3_, &QPushButton::clicked, this, [this] { guarded([this] { print(); }); });
    connect(cmdExit_, &QPushButton::clicked, this, &QWidget::close);
    // The grid is filtered too, but eventFilter acts only on the two date boxes and passes the
    // grid's events on.
    for (QWidget* w : {static_cast<QWidget*>(medFromDate_), static_cast<QWidget*>(medToDate_),
                       static_cast<QWidget*>(grid_)})
        w->installEventFilter(this);
}

void RegisterScreen::finish(int width, int height)
{
    resize(width, height);
    ApplyFormStyle(this);
}

QString RegisterScreen::cell(int row, int col) const { return FlexText(grid_, row, col); }

// The grid only grows: setRow(3, ...) on a 2-row grid makes 4 rows and leaves row 2 as it was.
// Columns past cells.size() keep their old text.
void RegisterScreen::setRow(int row, const QStringList& cells)
{
    if (FlexRows(grid_) <= row)
        SetFlexRows(grid_, row + 1);
    for (int c = 0; c < cells.size(); ++c)
        SetFlexText(grid_, row, c, cells[c]);
}

void RegisterScreen::focusFirstRow()
{
    grid_->setCurrentCell(0, 1);
    grid_->setFocus();
}

void RegisterScreen::cmdShow()
{
    // From is checked before To; an invalid date shows its message, moves focus to that box, and
    // leaves the grid and readFailed_ unchanged.
    const QDate from = shortDate(medFromDate_);
    if (!from.isValid()) {
        seams::prompt().message(QStringLiteral("Incorrect From Date"));
        medFromDate_->setFocus();
        return;
    }
    const QDate to = shortDate(medToDate_);
    if (!to.isValid()) {
        seams::prompt().message(QStringLiteral("Incorrect To Date"));
        medToDate_->setFocus();
        return;
    }
    ClearFlex(grid_, 200);
    framsf_->show();
    // Until the read is whole, the grid is no register to print.
    readFailed_ = true;
    fill(from, to);
    readFailed_ = false;
}

void RegisterScreen::print()
{
    // After a failed read the read runs again, so the clerk reads its error
    // again rather than a print of what little it had read.
    if (readFailed_) {
        // If the dates are now invalid, cmdShow returns early with readFailed_ still true, and
        // nothing is printed.
        cmdShow();
        if (readFailed_)
            return;
    }
    QList<QStringList> rows;
    // Row 0 is skipped and every column of every later row is copied.
    for (int r = 1; r < FlexRows(grid_); ++r) {
        QStringList cells;
        for (int c = 0; c < FlexCols(grid_); ++c)
            cells << FlexText(grid_, r, c);
        rows << cells;
    }
    writeRegisterRows(rows);
    const report::ReportValues values{
        {QStringLiteral("CompanyName"), CmpName},
        {QStringLiteral("RepHead"), registerHeading(title_, medFromDate_->text(), medToDate_->text())}};
    report::showReport(layoutName_,
                       report::readWorkTable(Cn(), {QStringLiteral("Rep_Crys"), QStringLiteral("Rc_Host"),
                                                    QStringLiteral("Rc_index")}),
                       values);
}

// From: Enter with a valid date, or Down, moves to To with the cursor at the start. To: Enter with
// a valid date runs Show guarded, and Up moves back to From. Any other Enter in either box is
// swallowed; other keys and all grid events go to the base class.
bool RegisterScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == medFromDate_ || watched == medToDate_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        auto* box = static_cast<QLineEdit*>(watched);
        if (watched == medFromDate_ && ((enter && shortDate(box).isValid()) || key == Qt::Key_Down)) {
            medToDate_->setCursorPosition(0);
            medToDate_->setFocus();
            return true;
        }
        if (watched == medToDate_ && enter && shortDate(box).isValid()) {
            guarded([this] { cmdShow(); });
            return true;
        }
        if (watched == medToDate_ && key == Qt::Key_Up) {
            medFromDate_->setCursorPosition(0);
            medFromDate_->setFocus();
            return true;
        }
        if (enter)
            return true;  // a box without a date: nothing happens
    }
    return QWidget::eventFilter(watched, event);
}

void RegisterScreen::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra::payroll
