/*
 * Builds the graph window, where the user enters a date range and picks date-wise or month-wise
 * rates, and opens the rate graph from them. The event filter on the date boxes and option buttons
 * drives the keyboard: Enter moves from the from-date to the to-date and, on a valid to-date,
 * calls showRates. showRates reads the rates, writes the rate workbook and opens FrmViewGraph.
 * Escape clicks the hidden Command1, which closes the window, and closeEvent takes the focus
 * colour off the last field.
 */
#include "FrmGraph.h"
#include "FormStyle.h"
#include "FrmViewGraph.h"
#include "RateGraph.h"
#include "Seams.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kovra {

namespace {

// A masked date with blanks still in it gives an invalid QDate, which every caller tests.
QDate dateOf(const QLineEdit* box)
{
    return QDate::fromString(box->text(), QStringLiteral("dd/MM/yyyy"));
}

QLineEdit* dateBox(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setInputMask(QStringLiteral("99/99/9999"));
    return e;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

FrmGraph::FrmGraph(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmGraph"));
    setWindowTitle(QStringLiteral("Graph View"));

    auto* fraMain = new QFrame(this);
    fraMain->setObjectName(QStringLiteral("FraMain"));
    fraMain->setFrameShape(QFrame::StyledPanel);
    medFromDate_ = dateBox("MedFromDate", fraMain);
    medToDate_ = dateBox("MedToDate", fraMain);
    optDateWise_ = new QRadioButton(QStringLiteral("DateWiseRate"), fraMain);
    optDateWise_->setObjectName(QStringLiteral("OPtDateWiseRate"));
    optMonthWise_ = new QRadioButton(QStringLiteral("MonthWiseRate"), fraMain);
    optMonthWise_->setObjectName(QStringLiteral("OptMonthWiseRate"));
    optDateWise_->setChecked(true);
    lblProcess_ = new QLabel(fraMain);
    lblProcess_->setObjectName(QStringLiteral("LblProcess"));
    // Never shown; Escape closes the window by clicking it.
    command1_ = new QPushButton(this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->hide();

    auto* grid = new QGridLayout(fraMain);
    auto* lblFrom = new QLabel(QStringLiteral("From Date"), fraMain);
    lblFrom->setObjectName(QStringLiteral("LblFromDate"));
    auto* lblTo = new QLabel(QStringLiteral("To Date"), fraMain);
    lblTo->setObjectName(QStringLiteral("LblToDate"));
    grid->addWidget(lblFrom, 0, 0);
    grid->addWidget(medFromDate_, 0, 1);
    grid->addWidget(lblTo, 1, 0);
    grid->addWidget(medToDate_, 1, 1);
    grid->addWidget(optDateWise_, 2, 0);
    grid->addWidget(optMonthWise_, 2, 1);
    grid->addWidget(lblProcess_, 3, 0, 1, 2);
    auto* main = new QVBoxLayout(this);
    main->addWidget(fraMain);

    connect(command1_, &QPushButton::clicked, this, &QWidget::close);
    // Only these four widgets send their events to eventFilter, so Escape and Enter are handled
    // only while one of them has the focus.
    for (QWidget* w : {static_cast<QWidget*>(medFromDate_), static_cast<QWidget*>(medToDate_),
                       static_cast<QWidget*>(optDateWise_), static_cast<QWidget*>(optMonthWise_)})
        w->installEventFilter(this);

    // Called once every control exists, because ApplyFormStyle styles the named children present
    // at that moment; FraMain sits in a layout, so its place is left alone.
    ApplyFormStyle(this);
    setTabOrder(medFromDate_, medToDate_);
    setTabOrder(medToDate_, optDateWise_);
    setTabOrder(optDateWise_, optMonthWise_);
    medFromDate_->setFocus();
}

bool FrmGraph::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets the box take the focus as usual once the label is cleared.
    if (event->type() == QEvent::FocusIn && (watched == medFromDate_ || watched == medToDate_)) {
        lblProcess_->clear();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        command1_->click();
        return true;
    }
    // Down always moves to the to-date; Enter moves only when the from-date is a valid date and is
    // swallowed otherwise.
    if (watched == medFromDate_ && (isEnter(key) || key == Qt::Key_Down)) {
        if (isEnter(key) && !dateOf(medFromDate_).isValid())
            return true;
        medToDate_->setFocus();
        medToDate_->setCursorPosition(0);
        return true;
    }
    // Enter is always consumed here; showRates also tests both dates and the options.
    if (watched == medToDate_ && isEnter(key)) {
        if (dateOf(medToDate_).isValid())
            showRates();
        return true;
    }
    return false;
}

bool FrmGraph::showRates()
{
    const QDate from = dateOf(medFromDate_), to = dateOf(medToDate_);
    // Returns false without building anything when either date is invalid or neither option is
    // chosen.
    if (!from.isValid() || !to.isValid() || (!optDateWise_->isChecked() && !optMonthWise_->isChecked()))
        return false;
    const bool monthWise = !optDateWise_->isChecked();
    lblProcess_->setText(QStringLiteral("Processing..."));
    std::vector<RatePoint> points;
    try {
        // Only DbError is caught; the label is cleared and the reason is shown.
        points = monthWise ? MonthWiseRates(Cn(), from, to) : DateWiseRates(Cn(), from, to);
    } catch (const DbError& e) {
        lblProcess_->clear();
        seams::prompt().message(QStringLiteral("The rates could not be read:\n") + e.text(), {}, MsgIcon::Critical);
        return false;
    }
    const bool written = WriteRateWorkbook(monthWise, points);
    lblProcess_->clear();
    // The viewer opens only when the workbook was written.
    if (!written)
        return false;
    FrmViewGraph::open();
    return true;
}

void FrmGraph::closeEvent(QCloseEvent* event)
{
    // Paints the last focused entry field back to the entry colour; with forget false, that field
    // stays remembered.
    SetFocusColor(nullptr, nullptr, false);
    event->accept();
}

}  // namespace kovra
