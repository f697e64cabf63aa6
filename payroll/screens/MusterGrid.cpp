/*
 * Builds the grid shared by the payment screens and tracks when the next key should start a new
 * figure. The grid comes from makeEntryGrid with a fixed row count. fresh_ is set whenever the
 * current cell really changes or the grid is cleared. The first key read through takeFirstKey()
 * clears the flag again. ModeButtons repaints a group of buttons to mark the active mode, and
 * repaints Save as it gains or loses the focus.
 */
#include "MusterGrid.h"

#include "ClrSetup.h"
#include "FormStyle.h"
#include "GridRoutines.h"
#include "SheetGrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

namespace kovra::payroll {

namespace {

// Reads an int packed with red in the low byte, green in the next and blue in the third; the top
// byte is ignored.
QColor fromWindows(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

const QColor kActive = ActiveModeColor;  // &H2877B7
const QColor kOther = fromWindows(0x5184A2);

}  // namespace

MusterGrid::MusterGrid(QWidget* parent, const char* name, const QList<QPair<QString, int>>& columns, int nameColumn)
    : QObject(parent), grid_(makeEntryGrid(parent, name, Rows, columns)), nameColumn_(nameColumn)
{
    // Emitted also when the current cell is set to the cell it already is; only a real move to
    // another cell makes the next key type afresh.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int oldRow, int oldCol) {
        if (row != oldRow || col != oldCol)
            fresh_ = true;
    });
}

bool MusterGrid::rowOpen(int row) const
{
    // Grid rows here start at 1 (0 is the heading), so row - 1 is the row above; a row above with
    // only blanks in the name column keeps the row shut.
    return row <= 1 || !FlexText(grid_, row - 1, nameColumn_).trimmed().isEmpty();
}

bool MusterGrid::takeFirstKey()
{
    // Reading the flag clears it, so a second key in the same cell appends instead of replacing.
    const bool first = fresh_;
    fresh_ = false;
    return first;
}

void MusterGrid::moveTo(int row, int col)
{
    // Example: row 16 sets the table's index 14 (the 15th row) current, and the Down key then
    // moves to the 16th row, scrolling the grid as a keyboard move would.
    if (row > LastStillRow) {
        grid_->setCurrentCell(row - 2, col);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(grid_, &down);
    } else {
        grid_->setCurrentCell(row - 1, col);
    }
}

void MusterGrid::clear()
{
    ClearFlex(grid_, Rows);
    // The cell left current keeps its place; the next key there starts a new figure.
    fresh_ = true;
}

void MusterGrid::numberRows()
{
    for (int r = 1; r < FlexRows(grid_); ++r)
        SetFlexText(grid_, r, 0, QString::number(r));
}

ModeButtons::ModeButtons(const QList<QPushButton*>& modes, QPushButton* save) : QObject(save), modes_(modes), save_(save)
{
    // The save button is also this object's parent, so the filter and its colours live as long as
    // the button.
    save_->installEventFilter(this);
    paint(save_, kOther);
}

void ModeButtons::paint(QPushButton* b, const QColor& c)
{
    b->setAutoFillBackground(true);
    // The background comes from a style sheet built from the colour's #rrggbb name.
    b->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}

void ModeButtons::setActive(QPushButton* active)
{
    // A null `active` matches no button, so every mode button gets the other colour.
    for (QPushButton* b : modes_)
        paint(b, b == active ? kActive : kOther);
}

bool ModeButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == save_ && event->type() == QEvent::FocusIn) {
        const QColor focus = winColor(ClrBackGround.Cm_Bcf);
        // Falls back to the plain colour when the scheme's colour is not a valid colour.
        paint(save_, focus.isValid() ? focus : kOther);
    } else if (watched == save_ && event->type() == QEvent::FocusOut) {
        paint(save_, kOther);
    }
    // The focus events are passed on, never consumed.
    return QObject::eventFilter(watched, event);
}

}  // namespace kovra::payroll
