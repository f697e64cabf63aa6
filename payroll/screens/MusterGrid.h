#pragma once
// The entry grid of the second set of payroll screens (muster roll, salary
// and advance payments): 75 rows; a row opens only below a row that names
// an employee; the first key typed into a cell after entering it replaces
// the cell; moving down past row 14 scrolls the grid; and the mode buttons
// show which mode is active.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QPushButton;
class QTableWidget;
class QWidget;

namespace kovra::payroll {

class MusterGrid : public QObject {
    Q_OBJECT
public:
    static constexpr int Rows = 75;
    static constexpr int LastStillRow = 14;  // moving below it scrolls the grid

    // Builds the grid `name` with the columns (heading, width in twips) on
    // `parent`; `nameColumn` holds the employee of a row.
    MusterGrid(QWidget* parent, const char* name, const QList<QPair<QString, int>>& columns, int nameColumn = 1);
    QTableWidget* grid() const { return grid_; }

    // Row 1 is always open; a later row only while the row above names an employee.
    bool rowOpen(int row) const;
    // True once for the first key after the current cell was entered (that key empties the cell).
    bool takeFirstKey();
    // The next key empties the cell again (a figure was refused).
    void typeAfresh() { fresh_ = true; }
    // Makes `row` (1 upward) current in `col`; past row 14 the grid stays on
    // the row before and a Down key moves it on, so the grid scrolls.
    void moveTo(int row, int col);
    // The grid emptied to its heading and 75 rows.
    void clear();
    // Column 0 of rows 1 to the last numbered 1, 2, 3...
    void numberRows();

private:
    QTableWidget* grid_;
    int nameColumn_;
    bool fresh_ = true;
};

// The active mode's button painted &H2877B7, the other mode buttons and Save
// &H5184A2; Save takes the background scheme's fixed colour while it has the focus.
class ModeButtons : public QObject {
    Q_OBJECT
public:
    ModeButtons(const QList<QPushButton*>& modes, QPushButton* save);
    void setActive(QPushButton* active);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint(QPushButton* b, const QColor& c);
    QList<QPushButton*> modes_;
    QPushButton* save_;
};

}  // namespace kovra::payroll
