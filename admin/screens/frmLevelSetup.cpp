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

constexpr int kColumns = 11;
// Column widths as designed, in twips; 0 hides the column.
constexpr int kWidths[kColumns] = {0, 8450, 750, 750, 750, 750, 750, 750, 850, 0, 0};

QString cellText(QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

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
    msfLevel_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msfLevel_->setSelectionMode(QAbstractItemView::SingleSelection);
    msfLevel_->setSelectionBehavior(QAbstractItemView::SelectItems);
    msfLevel_->horizontalHeader()->hide();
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
    connect(msfLevel_, &QTableWidget::currentCellChanged, this, [this] { typing_.enteredCell(); });
    form.addRow(msfLevel_);

    QPushButton* cmdSave = form.addButton("CmdSave", "&Save");
    QPushButton* cmdReset = form.addButton("CmdReset", "ResetMenu");
    QPushButton* cmdClose = form.addButton("CmdClose", "&Close");
    cmdReset->setVisible(IsInIde());
    connect(cmdSave, &QPushButton::clicked, this, &frmLevelSetup::save);
    connect(cmdReset, &QPushButton::clicked, this, &frmLevelSetup::resetMenu);
    auto close = [this] { closeScreen(this); };
    connect(cmdClose, &QPushButton::clicked, this, close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, close);

    ApplyFormStyle(this);
    move(100, 100);
    refused_ = refuseBelowAdministrator(this);
    if (!refused_)
        load();
}

void frmLevelSetup::load()
{
    std::vector<LevelRow> rows;
    try {
        addMissingMenuRows(Cn());
        rows = readLevelRows(Cn());
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
    msfLevel_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const LevelRow& row = rows[size_t(r)];
        setCell(msfLevel_, r, 0, row.name);
        setCell(msfLevel_, r, 1, indentedCaption(row.values[0], row.caption));
        for (int c = kFirstLevelColumn; c <= kLastLevelColumn; ++c)
            setCell(msfLevel_, r, c, QString::number(row.values[size_t(c - kFirstLevelColumn)]));
    }
    if (!rows.empty())
        msfLevel_->setCurrentCell(0, 1);
}

bool frmLevelSetup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != msfLevel_ || event->type() != QEvent::KeyPress || refused_)
        return QWidget::eventFilter(watched, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    const int row = msfLevel_->currentRow();
    const int column = msfLevel_->currentColumn();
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
    case Qt::Key_Backspace:
        if (levelCell)
            setCell(msfLevel_, row, column, cellText(msfLevel_, row, column).chopped(
                                                qMin<qsizetype>(1, cellText(msfLevel_, row, column).size())));
        return true;
    default:
        break;
    }
    if (KeyTypes(ke) && !ke->text().isEmpty() && ke->text()[0].isPrint()) {
        if (levelCell)
            setCell(msfLevel_, row, column, typing_.typed(cellText(msfLevel_, row, column), column, ke->text()[0]));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmLevelSetup::writeCell(int row, int column)
{
    try {
        writeLevel(Cn(), cellText(msfLevel_, row, 0), column, levelValue(cellText(msfLevel_, row, column)));
        return true;
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        return false;
    }
}

// Enter writes the value at once and moves on; past the last level the next row's caption.
void frmLevelSetup::enterPressed()
{
    const int row = msfLevel_->currentRow();
    const int column = msfLevel_->currentColumn();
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
    if (!cellText(msfLevel_, row, column).trimmed().isEmpty() && row + 1 < msfLevel_->rowCount()) {
        msfLevel_->setCurrentCell(row + 1, 1);
        msfLevel_->scrollToItem(msfLevel_->item(row + 1, 1));
    }
}

void frmLevelSetup::save()
{
    if (refused_)
        return;
    std::vector<LevelRow> rows;
    for (int r = 0; r < msfLevel_->rowCount(); ++r) {
        LevelRow row{cellText(msfLevel_, r, 0).trimmed(), {}, {}};
        for (int c = kFirstLevelColumn; c <= kLastLevelColumn; ++c)
            row.values[size_t(c - kFirstLevelColumn)] = levelValue(cellText(msfLevel_, r, c));
        rows.push_back(std::move(row));
    }
    try {
        saveLevelRows(Cn(), rows, CurrentUser());
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        return;
    }
    seams::prompt().message(QStringLiteral("OK"));
}

void frmLevelSetup::resetMenu()
{
    if (refused_ || !seams::prompt().askYesNo(QStringLiteral("Delete the AccessLevel Setup (Y/N)")))
        return;
    try {
        resetMenuRows(Cn(), CurrentUser());
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        return;
    }
    load();
    seams::prompt().message(QStringLiteral("OK"));
}

}  // namespace kovra
