/*
 * Holds what the attendance and leave sheet screens share. A subclass builds its top row and grid,
 * then calls finish once; until then grid_, typing_ and fraList_ are null. Add, Modify and Delete
 * set the mode in session_. Modify and Delete open the sheet list, and a pick opens that sheet
 * through openSheet, which loads it into shown_ and calls the subclass's getDetails. Grid keys
 * pass through sharedKey, where typing_ restores a cell whose figure is too large. A save goes
 * through admitSave, linesWithinCap, sheetLines and saveShown, then saved returns the screen to
 * Add or Modify.
 */
#include "SheetScreen.h"

#include "DataAccess.h"
#include "Database.h"
#include "FormStyle.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "NumberEntry.h"
#include "PayrollScreens.h"
#include "Seams.h"
#include "SheetGrid.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace kovra::payroll {

QPushButton* addButton(QWidget* parent, QBoxLayout* row, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}

SheetScreen::SheetScreen(const char* name, const QString& caption, int rows, QWidget* parent)
    : QWidget(parent), medDate_(makeDateBox(this, "MedDate")), rows_(rows)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
}

void SheetScreen::finish(QBoxLayout* top, QTableWidget* grid, int amountColumn, const QHash<int, int>& places)
{
    grid_ = grid;
    amountColumn_ = amountColumn;
    // Gives each column in `places` its own decimal count in place of an amount's two.
    typing_ = new CellTyping(grid_);
    for (auto it = places.begin(); it != places.end(); ++it)
        typing_->setPlaces(it.key(), it.value());
    auto* buttons = new QHBoxLayout;
    auto* add = addButton(this, buttons, "CmdAdd", "&Add");
    auto* modify = addButton(this, buttons, "CmdModify", "&Modify");
    auto* remove = addButton(this, buttons, "CmdDelete", "&Delete");
    cmdSave_ = addButton(this, buttons, "CmdSave", "&Save");
    auto* close = addButton(this, buttons, "CmdClose", "&Close");
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    grid_->installEventFilter(this);
    medDate_->installEventFilter(this);
    fraList_ = makePickList(*this, this);
    // Hides the list first, then routes the pick: a row of the sheet list opens that sheet, and a
    // row of any other list goes to the subclass's picked.
    connect(fraList_, &PickList::picked, this, [this](int row) {
        guarded([&] {
            fraList_->hide();
            if (listKind_ == SheetList)
                sheetPicked(row);
            else
                picked(row);
        });
    });
    // Closing the sheet list sends the focus back to the date box. Other lists leave through the
    // subclass's backFromList.
    connect(fraList_, &PickList::closed, this, [this] {
        if (listKind_ == SheetList)
            medDate_->setFocus();
        else
            backFromList();
    });
    // Column 0 never holds the caret: a move into it jumps to column 1 of the same row.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (col == 0 && row >= 0)
            grid_->setCurrentCell(row, 1);
    });
    guard(add, this, [this] { cmdAdd(); });
    guard(modify, this, [this] { cmdModify(); });
    guard(remove, this, [this] { cmdDelete(); });
    guard(cmdSave_, this, [this] { cmdSave(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    resize(twipsToPixels(15270), twipsToPixels(8970));
    medDate_->setText(dateText(seams::clock().today()));
}

void SheetScreen::showList(int kind)
{
    listKind_ = kind;
    fraList_->move(twipsToPixels(1500), twipsToPixels(1000));
    fraList_->open();
}

ListQuery SheetScreen::sheetList(const QString& dateHeading, const QString& table, const QString& p)
{
    // The list has four columns. Column 3 holds the sheet's number, which sheetPicked opens.
    SetListWidths(fraList_->grid(), {2000, 3000, 0});
    // `p` is the column prefix, so prefix P reads P_Date, P_Site and P_RefNo and sorts by
    // P_EntryDate. The newest entry comes first, and the higher number comes first on a tie.
    return {QStringLiteral("SELECT %1 AS \"%2\", St_Name AS \"Site \", %3_Site AS \"Site Code\", %3_RefNo FROM %4 "
                           "LEFT JOIN Site_Mst ON %3_Site = St_Refno ORDER BY %3_EntryDate DESC, %3_RefNo DESC")
                .arg(listedDate(p + QStringLiteral("_Date")), dateHeading, p, table),
            {}};
}

ListQuery SheetScreen::siteList()
{
    SetListWidths(fraList_->grid(), {5000, 0});
    // The trimmed search text, as a LIKE prefix, is the only bound parameter. The dialect supplies
    // the case-insensitive match.
    return {QStringLiteral("SELECT St_Name AS \"Name Of Site\", St_Refno FROM Site_Mst WHERE ")
                + Cn().dialect().likeNoCase(QStringLiteral("St_Name")) + QStringLiteral(" ORDER BY St_Name"),
            {LikePrefix(fraList_->searchText.trimmed())}};
}

ListQuery SheetScreen::employeeList(bool monthlyOnly)
{
    SetListWidths(fraList_->grid(), {5000, 0});
    // Emp_Refno breaks ties, so employees with the same name stay in a fixed order. Column 1 holds
    // Emp_AccCode, which takeEmployee reads.
    return {QStringLiteral("SELECT Emp_Name AS \"Name of the Employee\", Emp_AccCode, Emp_SalType FROM Emp_Mst WHERE ")
                + Cn().dialect().likeNoCase(QStringLiteral("Emp_Name"))
                + (monthlyOnly ? QStringLiteral(" AND Emp_SalType = 'M'") : QString()) + QStringLiteral(" ORDER BY Emp_Name, Emp_Refno"),
            {LikePrefix(fraList_->searchText.trimmed())}};
}

std::optional<Employee> SheetScreen::takeEmployee(int listRow, const EmployeeColumns& cols)
{
    Employee e;
    // When the account code finds no employee, nothing is written to the grid.
    if (!e.GetEmp_Mst(fraList_->cell(listRow, 1)))
        return std::nullopt;
    const int r = grid_->currentRow() + 1;
    SetFlexText(grid_, r, cols.name, e.EmpName);
    SetFlexText(grid_, r, cols.accCode, e.EmpAccCode);
    SetFlexText(grid_, r, cols.basic, e.EmpBasic.toString());
    SetFlexText(grid_, r, cols.salType, e.EmpSalType);
    return e;
}

std::optional<QDate> SheetScreen::sheetDate()
{
    const auto date = dateIn(medDate_);
    if (!date) {
        seams::prompt().message(QStringLiteral("Incorrect Date"));
        medDate_->setFocus();
    }
    return date;
}

void SheetScreen::sheetPicked(int row)
{
    openSheet(fraList_->cell(row, 3).toInt());
    // In Delete, a pick asks for confirmation through shown_ before deleteSheet runs. Whatever the
    // answer, the screen then returns to an empty sheet in Add.
    if (session_.is(VoucherMode::Delete)) {
        const int refNo = session_.number();
        shown_.remove([&] { deleteSheet(refNo); }, QStringLiteral("Delete the Entry (Y/N)"));
        cmdAdd();
    } else if (session_.is(VoucherMode::Modify)) {
        medDate_->setFocus();
    }
}

bool SheetScreen::sharedKey(int keyCode, bool types, const QSet<int>& entryColumns, const QSet<int>& letterColumns)
{
    const int row = grid_->currentRow() + 1, col = grid_->currentColumn();
    // When the key is not to type (a Ctrl or Alt shortcut), a printable key is swallowed and the
    // cell stays as it stands.
    if (!types && (IsPrintableKey(keyCode) || !KeyToChar(keyCode, false).isEmpty()))
        return true;
    // Delete empties the cell or removes the row, a step of its own: the
    // next key begins a new figure.
    if (keyCode == vk::Delete)
        typing_->end();
    else
        typing_->key();
    switch (sheetGridKey(grid_, keyCode, entryColumns, letterColumns, cmdSave_)) {
    case SheetKey::Unhandled:
        return false;
    case SheetKey::Handled:
        // A figure above what the books take or typed with more decimals
        // than its column keeps, or a line amount above the cap, is refused
        // whole: the cell goes back to what it held before the typing.
        try {
            // Letter columns hold no figure, so they are never refused.
            if (!letterColumns.contains(col) && typing_->figureRefused())
                throw std::overflow_error("amount out of range");
            showAmount(row);
        } catch (const std::overflow_error&) {
            // What the cell held before may be above the cap too (days
            // typed before an employee was picked).
            typing_->refuse();
            // If even the restored figures overflow, the amount cell is left empty instead of
            // showing a wrong amount.
            showAmountWithinCap(row);
            seams::prompt().message(QStringLiteral("Invalid Amount"));
        }
        return true;
    case SheetKey::Ignored:
        return true;
    }
    return true;
}

bool SheetScreen::showAmountWithinCap(int row)
{
    try {
        showAmount(row);
        return true;
    } catch (const std::overflow_error&) {
        // Only the amount column is cleared; the figures that produced it stay.
        SetFlexText(grid_, row, amountColumn_, QString());
        return false;
    }
}

bool SheetScreen::linesWithinCap(std::initializer_list<int> figures)
{
    // Starts at row 1, below the heading. `figures` must not be empty, since its first column
    // takes the focus.
    for (int row = 1; row < FlexRows(grid_); ++row) {
        bool above = false;
        try {
            showAmount(row);
        } catch (const std::overflow_error&) {
            above = true;
        }
        for (const int col : figures)
            above = above || AmountTooLarge(FlexText(grid_, row, col));
        if (above) {
            // Helper row `row` is grid row row - 1.
            grid_->setCurrentCell(row - 1, *figures.begin());
            grid_->setFocus();
            seams::prompt().message(QStringLiteral("Invalid Amount"));
            return false;
        }
    }
    return true;
}

std::optional<EntryWrite> SheetScreen::admitSave()
{
    const EntryWrite write = session_.admitSave();
    switch (write.outcome) {
    case EntryWrite::Refused:
        seams::prompt().message(QString::fromLatin1(write.refusal));
        return std::nullopt;
    case EntryWrite::Nothing:
    // Nothing and Remove end without a message: a sheet is deleted from its list, not by Save.
    case EntryWrite::Remove:
        return std::nullopt;
    case EntryWrite::New:
    case EntryWrite::Change:
        break;
    }
    return write;
}

void SheetScreen::saved()
{
    session_.letGo();
    seams::prompt().message(QStringLiteral("Success"));
    // After a save in Modify the sheet list opens again. After a save in Add an empty sheet is
    // shown.
    if (session_.is(VoucherMode::Modify))
        cmdModify();
    else
        cmdAdd();
}

void SheetScreen::openFound(int refNo)
{
    // The mode is set before the sheet is opened, so the session opens it in Modify.
    session_.choose(VoucherMode::Modify);
    openSheet(refNo);
}

void SheetScreen::openSheet(int refNo)
{
    session_.open(refNo);
    // Loads the sheet from the subclass's tables into shown_, which calls getDetails to fill the
    // boxes and the grid.
    shown_.pick(Cn(), sheetDocument(sheetTables()), refNo, QString::number(refNo), [this] { getDetails(); });
}

void SheetScreen::saveShown(bool addNew, const std::function<void()>& write)
{
    // Forgetting the held sheet makes the save write a new one instead of changing the one opened.
    if (addNew)
        shown_.forget();
    // saved() runs only when the write went through. A refused or failed save stays on the screen.
    if (shown_.save(write) == ShownWrite::Written)
        saved();
}

void SheetScreen::emptyScreen(int rows) { ClearFlex(grid_, rows); }

bool SheetScreen::showsLines(int accCodeColumn) const { return !GridLinesOf(grid_, accCodeColumn).empty(); }

GridLines SheetScreen::sheetLines(int accCodeColumn, int nameColumn)
{
    const QString employee = QStringLiteral("employee");
    GridLines lines = GridLinesOf(grid_, accCodeColumn);
    // A row that shows something but has no employee has already been reported, so the save gets
    // no rows.
    if (RefuseRowWithoutHead(grid_, lines, nameColumn, employee))
        return {};
    // The empty list is still returned, so the caller sees no rows and stops.
    if (lines.empty()) {
        seams::prompt().message(NothingToSave(QStringLiteral("sheet"), employee), {}, MsgIcon::Critical);
        grid_->setCurrentCell(0, nameColumn);
        grid_->setFocus();
    }
    return lines;
}

void SheetScreen::cmdAdd()
{
    shown_.forget();
    session_.choose(VoucherMode::Add);
    emptyScreen(rows_);
    medDate_->setText(dateText(seams::clock().today()));
    medDate_->setFocus();
    fraList_->hide();
}

void SheetScreen::cmdModify()
{
    shown_.forget();
    emptyScreen(rows_);
    session_.choose(VoucherMode::Modify);
    showList(SheetList);
}

void SheetScreen::cmdDelete()
{
    shown_.forget();
    // Delete empties the grid to 1000 rows; Add and Modify use rows_.
    emptyScreen(1000);
    session_.choose(VoucherMode::Delete);
    showList(SheetList);
}

bool SheetScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Only line edits get the focus colour; other watched widgets fall through unchanged.
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched))
        SetFocusColor(static_cast<QWidget*>(watched), this);
    return QWidget::eventFilter(watched, event);
}

void SheetScreen::closeEvent(QCloseEvent* event)
{
    // The focus colour is reset before the window closes.
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra::payroll
