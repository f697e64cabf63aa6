/*
 * Lets the administrator set, for each menu item, the lowest user level for each screen button and
 * for seeing the item. load adds missing menu rows and holds every row through shown_ as stored.
 * It then reads the rows again into the grid and keeps a copy in stored_. Typing in a level cell
 * goes through typing_, and Enter writes that one cell at once through writeCell. Save writes only
 * the rows that differ from stored_ and then reloads. Both writes go through shown_.save, and any
 * result other than Written stops the method.
 */
#include "frmLevelSetup.h"

#include "AdminAccess.h"
#include "Database.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "MasterForm.h"
#include "Seams.h"
#include "SharedRoutines.h"
#include "User.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

namespace kovra {

namespace {

// Column 0 holds the menu item's name, the key each row is written by; it and columns 9 and 10 are
// hidden.
constexpr int kColumns = 11;
// Column widths as designed, in twips; 0 hides the column.
constexpr int kWidths[kColumns] = {0, 8450, 750, 750, 750, 750, 750, 750, 850, 0, 0};
// What each column holds, so the clerk can tell the levels apart: the menu
// item, its indentation level in the menu, the lowest user level for the screen's Add,
// Modify, Delete, View and Print buttons, and the lowest that sees the item.
const char* const kHeadings[kColumns] = {"",       "Menu Item", "Indent", "Add", "Modify", "Delete",
                                         "View",   "Print",     "Show",  "",    ""};

// A cell with no item reads as empty text.
QString cellText(QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Reuses the cell's item when there is one, and otherwise creates one for the grid to own.
void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

}  // namespace

frmLevelSetup::frmLevelSetup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLevelSetup"));
    MasterForm form(this, QStringLiteral("Access Level Setup"));
    msfLevel_ = new QTableWidget(0, kColumns, this);
    msfLevel_->setObjectName(QStringLiteral("MsfLevel"));
    // No editor ever opens; every change arrives through the key filter below.
    msfLevel_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msfLevel_->setSelectionMode(QAbstractItemView::SingleSelection);
    msfLevel_->setSelectionBehavior(QAbstractItemView::SelectItems);
    for (int c = 0; c < kColumns; ++c)
        msfLevel_->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(kHeadings[c])));
    msfLevel_->verticalHeader()->hide();
    for (int c = 0; c < kColumns; ++c) {
        if (kWidths[c] == 0)
            msfLevel_->setColumnHidden(c, true);
        else
            msfLevel_->setColumnWidth(c, twipsToPixels(kWidths[c]));
    }
    int designWidth = 0;
    for (int w : kWidths)
        designWidth += twipsToPixels(w);
    msfLevel_->setMinimumSize(designWidth + 40, 380);
    msfLevel_->installEventFilter(this);
    // Each move to another cell is reported to typing_ before anything is typed there.
    connect(msfLevel_, &QTableWidget::currentCellChanged, this, [this] { typing_.enteredCell(); });
    form.addRow(msfLevel_);

    QPushButton* cmdSave = form.addButton("CmdSave", "&Save");
    QPushButton* cmdReset = form.addButton("CmdReset", "ResetMenu");
    QPushButton* cmdClose = form.addButton("CmdClose", "&Close");
    // ResetMenu is shown only when IsInIde is true.
    cmdReset->setVisible(IsInIde());
    connect(cmdSave, &QPushButton::clicked, this, &frmLevelSetup::save);
    connect(cmdReset, &QPushButton::clicked, this, &frmLevelSetup::resetMenu);
    auto close = [this] { closeScreen(this); };
    connect(cmdClose, &QPushButton::clicked, this, close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, close);

    ApplyFormStyle(this);
    move(100, 100);
    // A refused screen loads nothing, and the key filter, Save and ResetMenu all do nothing while
    // refused_ holds.
    refused_ = refuseBelowAdministrator(this);
    if (!refused_)
        load();
}

// One menu item's levels, as a row the grid holds and writes.
static DocumentKind levelKind()
{
    // A row is read back by Mm_Name: its indent and level columns from Mnu_Mst.
    return {QStringLiteral("The access level of"),
            {{QStringLiteral("SELECT Mm_Level, Mm_A, Mm_M, Mm_D, Mm_V, Mm_P, Mm_H FROM Mnu_Mst WHERE Mm_Name = ?"), {}}}};
}

void frmLevelSetup::load()
{
    std::vector<LevelRow> rows;
    try {
        // The rows are read twice, first for the keys to hold and again after the hold, so the
        // grid shows what was stored once holding began.
        addMissingMenuRows(Cn());
        // Each row is held as stored before the grid reads it.
        std::vector<std::pair<QVariant, QString>> keys;
        for (const LevelRow& r : readLevelRows(Cn()))
            keys.emplace_back(r.name, r.caption.trimmed());
        shown_.pick(Cn(), levelKind(), keys);
        rows = readLevelRows(Cn());
    } catch (const DbError& e) {
        shown_.forget();
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
    // stored_ is the baseline that writeCell and save compare against, row by row in grid order.
    stored_ = rows;
    msfLevel_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const LevelRow& row = rows[size_t(r)];
        setCell(msfLevel_, r, 0, row.name);
        // Column 1 shows the caption indented by the row's first value; the level cells show their
        // values as numbers.
        setCell(msfLevel_, r, 1, indentedCaption(row.values[0], row.caption));
        for (int c = kFirstLevelColumn; c <= kLastLevelColumn; ++c)
            setCell(msfLevel_, r, c, QString::number(row.values[size_t(c - kFirstLevelColumn)]));
    }
    if (!rows.empty())
        msfLevel_->setCurrentCell(0, 1);
}

bool frmLevelSetup::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the grid are taken, and none while refused_ holds.
    if (watched != msfLevel_ || event->type() != QEvent::KeyPress || refused_)
        return QWidget::eventFilter(watched, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    const int row = msfLevel_->currentRow();
    const int column = msfLevel_->currentColumn();
    // With no current row, every key goes on as usual.
    if (row < 0)
        return QWidget::eventFilter(watched, event);
    const bool levelCell = column >= kFirstLevelColumn && column <= kLastLevelColumn;
    switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterPressed();
        return true;
    case Qt::Key_Delete:
        if (levelCell)
            setCell(msfLevel_, row, column, QString());
        return true;
    // Backspace drops one character; chopping the smaller of 1 and the length leaves an empty cell
    // empty.
    case Qt::Key_Backspace:
        if (levelCell)
            setCell(msfLevel_, row, column, cellText(msfLevel_, row, column).chopped(
                                                qMin<qsizetype>(1, cellText(msfLevel_, row, column).size())));
        return true;
    default:
        break;
    }
    // Printable keys are swallowed anywhere in the grid but change only level cells; typing_ forms
    // the new text from the old text, the column and the key.
    if (KeyTypes(ke) && !ke->text().isEmpty() && ke->text()[0].isPrint()) {
        if (levelCell)
            setCell(msfLevel_, row, column, typing_.typed(cellText(msfLevel_, row, column), column, ke->text()[0]));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

LevelRow frmLevelSetup::shownRow(int r) const
{
    LevelRow row{cellText(msfLevel_, r, 0).trimmed(), {}, {}};
    for (int c = kFirstLevelColumn; c <= kLastLevelColumn; ++c)
        row.values[size_t(c - kFirstLevelColumn)] = levelValue(cellText(msfLevel_, r, c));
    return row;
}

bool frmLevelSetup::writeCell(int row, int column)
{
    const QString name = cellText(msfLevel_, row, 0).trimmed();
    const int value = levelValue(cellText(msfLevel_, row, column));
    // A level retyped as it stands is no change: nothing to write or hold
    // (the row may have been set elsewhere in another column meanwhile).
    if (row < int(stored_.size()) && stored_[size_t(row)].values[size_t(column - kFirstLevelColumn)] == value)
        return true;
    try {
        // Only this row's name is given to shown_.save; a result other than Written leaves stored_
        // and the cursor as they were.
        if (shown_.save({name}, [&] { writeLevel(Cn(), name, column, value); }) != ShownWrite::Written)
            return false;
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        return false;
    }
    // stored_ follows the write, so a later Save sees this cell as unchanged.
    if (row < int(stored_.size()))
        stored_[size_t(row)].values[size_t(column - kFirstLevelColumn)] = value;
    return true;
}

// Enter writes the value at once and moves on; past the last level the next row's caption.
void frmLevelSetup::enterPressed()
{
    const int row = msfLevel_->currentRow();
    const int column = msfLevel_->currentColumn();
    // From the caption column Enter only steps to column 2 and writes nothing.
    if (column == 1) {
        msfLevel_->setCurrentCell(row, 2);
        return;
    }
    if (column < kFirstLevelColumn || column > kLastLevelColumn)
        return;
    if (!writeCell(row, column))
        return;
    if (column < kLastLevelColumn) {
        msfLevel_->setCurrentCell(row, column + 1);
        return;
    }
    // After the last level the cursor moves on only when that cell is not blank and a next row
    // exists.
    if (!cellText(msfLevel_, row, column).trimmed().isEmpty() && row + 1 < msfLevel_->rowCount()) {
        msfLevel_->setCurrentCell(row + 1, 1);
        msfLevel_->scrollToItem(msfLevel_->item(row + 1, 1));
    }
}

void frmLevelSetup::save()
{
    if (refused_)
        return;
    // Only the rows the clerk changed are written: the others may have been
    // set on another workstation since they were read.
    std::vector<LevelRow> rows;
    QVariantList changed;
    for (int r = 0; r < msfLevel_->rowCount(); ++r) {
        LevelRow row = shownRow(r);
        // Rows beyond stored_ always count as changed.
        if (r < int(stored_.size()) && stored_[size_t(r)].values == row.values)
            continue;
        changed << row.name;
        rows.push_back(std::move(row));
    }
    try {
        // shown_.save gets only the changed rows' names; with no changed row it is still called,
        // with empty lists.
        if (shown_.save(changed, [&] { saveLevelRows(Cn(), rows, CurrentUser()); }) != ShownWrite::Written)
            return;
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        return;
    }
    // The grid shows the levels as now stored, each row held as read again:
    // a column another workstation set meanwhile is no longer shown stale.
    const int row = msfLevel_->currentRow();
    const int column = msfLevel_->currentColumn();
    load();
    if (row >= 0 && row < msfLevel_->rowCount())
        msfLevel_->setCurrentCell(row, column);
    seams::prompt().message(QStringLiteral("OK"));
}

void frmLevelSetup::resetMenu()
{
    // A No answer, or a refused screen, leaves everything as it is.
    if (refused_ || !seams::prompt().askYesNo(QStringLiteral("Delete the AccessLevel Setup (Y/N)")))
        return;
    try {
        resetMenuRows(Cn(), CurrentUser());
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        return;
    }
    // Reloaded so the grid shows the rows as resetMenuRows left them.
    load();
    seams::prompt().message(QStringLiteral("OK"));
}

}  // namespace kovra
