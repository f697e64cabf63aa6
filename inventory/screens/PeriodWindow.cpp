/*
 * A base window that asks for a period: two date boxes preset to the financial year, plus any
 * fields a subclass adds above them with addField. A subclass builds its fields, then calls finish
 * once, which lays out the dates and the hidden Command1 and sets the first focus. Keys in the
 * watched boxes go through eventFilter, which moves between the boxes, closes on Esc, sends F1 to
 * listKey and calls run only when the To box holds a date.
 */
#include "PeriodWindow.h"

#include "FormStyle.h"
#include "KeyHandling.h"
#include "LoginState.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovra {

namespace {

// The one format used to preset both boxes.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

}  // namespace

PeriodWindow::PeriodWindow(const QString& name, const QString& heading, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(heading);
    auto* outer = new QVBoxLayout(this);
    frame_ = new QWidget(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    outer->addWidget(frame_);
    grid_ = new QGridLayout(frame_);
    from_ = makeDateBox(frame_, "MedFromDate");
    to_ = makeDateBox(frame_, "MedToDate");
    // The boxes start on the financial-year limits held in the login state.
    from_->setText(FinYearFrom.toString(kDateFormat));
    to_->setText(FinYearTo.toString(kDateFormat));
    command1_ = new QPushButton(frame_);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setFixedSize(1, 1);  // there only to close the window; not for the eye
    command1_->setFocusPolicy(Qt::NoFocus);
    // Clicking Command1 is the single close path; Esc in the boxes and in the window both click
    // it.
    connect(command1_, &QPushButton::clicked, this, &QWidget::close);
    watch(from_);
    watch(to_);
}

void PeriodWindow::addField(const QString& label, QWidget* control, const char* labelName)
{
    auto* l = new QLabel(label, frame_);
    if (labelName)
        l->setObjectName(QString::fromLatin1(labelName));
    // Labels go in column 0 and controls in column 1 of the next free row; rows_ counts the rows
    // taken so far.
    grid_->addWidget(l, rows_, 0);
    grid_->addWidget(control, rows_, 1);
    ++rows_;
}

void PeriodWindow::finish(QWidget* firstFocus)
{
    // The dates are added here rather than in the constructor so they land below every field the
    // subclass added first.
    addField(QStringLiteral("From Date"), from_, "LblFromDate");
    addField(QStringLiteral("To Date"), to_, "LblToDate");
    grid_->addWidget(command1_, rows_, 1);
    // The stretch in column 2 and in the row after the last one keeps the controls packed at the
    // top left when the window grows.
    grid_->setColumnStretch(2, 1);
    grid_->setRowStretch(rows_ + 1, 1);
    from_->setMaximumWidth(twipsToPixels(1455));
    to_->setMaximumWidth(twipsToPixels(1455));
    resize(twipsToPixels(5625), twipsToPixels(3825));
    ApplyFormStyle(this);
    firstFocus->setFocus();
}

void PeriodWindow::watch(QWidget* box)
{
    watched_ << box;
    box->installEventFilter(this);
}

bool PeriodWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the watched boxes are handled; every other event, and every other
    // control, passes on unchanged.
    if (event->type() != QEvent::KeyPress || !watched_.contains(static_cast<QWidget*>(watched)))
        return QWidget::eventFilter(watched, event);
    const int code = KeyCodeOf(static_cast<QKeyEvent*>(event));
    // Esc closes the window through Command1, whatever escCloses_ says.
    if (code == vk::Escape) {
        command1_->click();
        return true;
    }
    if (code == vk::F1) {
        listKey();
        return true;
    }
    // Down always moves on; Enter moves on only when the From box holds a valid date.
    if (watched == from_ && (code == vk::Down || (code == vk::Return && dateInBox(from_).isValid()))) {
        to_->setFocus();
        to_->setCursorPosition(0);
        return true;
    }
    if (watched == to_ && code == vk::Up) {
        from_->setFocus();
        // Selecting the first character makes the next key typed overwrite it.
        from_->setSelection(0, 1);
        return true;
    }
    // Enter in the To box is consumed whether or not its date is valid; only a valid one runs the
    // register.
    if (watched == to_ && code == vk::Return) {
        if (dateInBox(to_).isValid())
            run();
        return true;
    }
    if ((watched == from_) && code == vk::Return)
        return true;  // not a date yet: Enter does nothing
    return QWidget::eventFilter(watched, event);
}

void PeriodWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc that no control took (an open list takes its own).
    if (escCloses_ && event->key() == Qt::Key_Escape) {
        // With escCloses_ false the key goes to QWidget's handling instead.
        command1_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PeriodWindow::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra
