/*
 * Base screen for salary and advance payment entry, configured by a Setup. The Setup gives the
 * names, the columns, which columns hold amounts, the delete question and the list kinds. Key
 * presses on the grid, the date box and the journal date box reach eventFilter, which hands them
 * to the subclass's virtual handlers inside guarded(). Add, Modify and Delete set the mode in
 * session_ and forget the record held in shown_, and Modify and Delete then open the list of saved
 * documents. Save runs through saveToken_ into cmdSave. It asks session_ how to write, then either
 * deletes the held document or checks the rows, the date, the pay period and the amounts. It then
 * writes through saveDocument inside shown_.save and returns to Add mode.
 */
#include "PaymentScreen.h"
#include "NumberEntry.h"

#include "DataAccess.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "MusterGrid.h"
#include "FigureFault.h"
#include "FigureCap.h"
#include "PendingEntry.h"
#include "PayrollScreens.h"
#include "PayPeriod.h"
#include "Salary.h"
#include "Seams.h"
#include "SheetGrid.h"
#include "SheetScreen.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra::payroll {

const QString PaymentScreen::InvalidDate = QStringLiteral("Cannot Save !.... Invalid Date...             ");
const QString PaymentScreen::InvalidData = invalidData();

PaymentScreen::PaymentScreen(const Setup& setup, QWidget* parent) : QWidget(parent), setup_(setup)
{
    setObjectName(QLatin1String(setup.name));
    setWindowTitle(QString::fromLatin1(setup.caption));

    auto* heading = new QLabel(QString::fromLatin1(setup.heading), this);
    heading->setObjectName(QStringLiteral("LblHead"));
    heading->setAlignment(Qt::AlignCenter);

    auto* top = new QHBoxLayout;
    const auto labelled = [&](const char* label, const char* text, QLineEdit* box) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QLatin1String(label));
        l->setBuddy(box);
        top->addWidget(l);
        top->addWidget(box);
    };
    const auto textBox = [&](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    medDate_ = makeDateBox(this, "MedDate");
    labelled("LblDate", "Date", medDate_);
    // Only screens whose Setup asks for it get a journal date; medJourDate_ stays null otherwise,
    // and every use below checks it first.
    if (setup.journalDate) {
        medJourDate_ = makeDateBox(this, "MedJourDate");
        labelled("LblJourDate", "Journal Date", medJourDate_);
        // Every key in this box goes to journalKey() through eventFilter.
        medJourDate_->installEventFilter(this);
    }
    txtYear_ = textBox("TxtYear");
    txtMonth_ = textBox("TxtMonth");
    for (QLineEdit* b : {txtYear_, txtMonth_})
        b->setMaximumWidth(twipsToPixels(1500));
    labelled("LblYear", "Year", txtYear_);
    labelled("LblMonth", "Month", txtMonth_);
    top->addStretch();

    // Boxes kept from the design that no step reads or fills.
    auto* unused = new QHBoxLayout;
    for (const auto& [name, label] : {std::pair{"TxtTaxPer", "Tax%"}, std::pair{"TxtDtyAmt", "Dty Amt"},
                                      std::pair{"TxtTaxAmt", "Tax Amt"}, std::pair{"TxtExDty", "Ex Duty"}}) {
        QLineEdit* b = textBox(name);
        b->setVisible(false);
        auto* l = new QLabel(QString::fromLatin1(label), this);
        l->setVisible(false);
        unused->addWidget(l);
        unused->addWidget(b);
    }

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("FRAMSF"));
    // The grid is built inside the frame, with column 1 as its name column, which commonKey and
    // the save checks also read.
    muster_ = new MusterGrid(frame, setup.gridName, setup.columns);
    grid_ = muster_->grid();
    // CellTyping keeps what a cell held when typing began, so typeAmount can put it back when a
    // figure is refused.
    typing_ = new CellTyping(grid_);
    alignRight(grid_, setup.rightAligned);
    grid_->installEventFilter(this);
    medDate_->installEventFilter(this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(grid_);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption) { return addButton(this, buttons, name, caption); };
    cmdAdd_ = button("CmdAdd", "&Add");
    cmdModify_ = button("CmdModify", "&Modify");
    cmdDelete_ = button("cmdDELETE", "&Delete");
    cmdView_ = button("CmdView", "&View");
    cmdSave_ = button("CmdSave", "&Save");
    cmdClose_ = button(setup.closeName, "&Close");
    buttons->addStretch();
    // Only the four mode buttons take the active colour; Save is painted apart by its focus.
    modeButtons_ = new ModeButtons({cmdAdd_, cmdModify_, cmdDelete_, cmdView_}, cmdSave_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(top);
    layout->addLayout(unused);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    fraList_ = makePickList(*this, this);
    fraList_->grid()->installEventFilter(this);
    // A pick on a row that holds no listed entry does nothing.
    connect(fraList_, &PickList::picked, this, [this](int row) {
        if (fraList_->isListed(row))
            guarded([&] { listPicked(row); });
    });
    connect(fraList_, &PickList::closed, this, [this] {
        // openList takes Esc off Close so that Esc can close the list; once the list has closed,
        // Esc closes the window again.
        cmdClose_->setShortcut(QKeySequence(Qt::Key_Escape));
        grid_->setFocus();
    });

    guard(cmdAdd_, this, [this] { cmdAdd(); });
    guard(cmdModify_, this, [this] {
        session_.choose(VoucherMode::Modify);
        // The document held for the earlier mode is dropped, so a save cannot write over it in the
        // new mode.
        shown_.forget();
        openSaved();
    });
    guard(cmdDelete_, this, [this] {
        session_.choose(VoucherMode::Delete);
        shown_.forget();
        openSaved();
    });
    guard(cmdView_, this, [this] {
        modeButtons_->setActive(cmdView_);
        cmdView();
    });
    // saveToken_ wraps the whole save; per its setup, a save cut off and later found stored leads
    // to cmdAdd().
    connect(cmdSave_, &QPushButton::clicked, this,
            [this] { saveToken_.save([this] { guarded([this] { cmdSave(); }); }); });
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    cmdClose_->setShortcut(QKeySequence(Qt::Key_Escape));
    // A date typed and left by mouse, or followed by a click on an action,
    // fills the year and month as Enter would; a date that is none stops the action.
    pending_ = new PendingEntry(this);
    pending_->box(medDate_, [this] {
        // In Delete mode the date shown belongs to the picked document, so a changed date does not
        // refill the year and month.
        if (!session_.is(VoucherMode::Delete))
            takeDate();
    });
    // View and Close are left out, so a bad pending date does not stop them.
    pending_->guard({cmdAdd_, cmdModify_, cmdDelete_, cmdSave_});

    ApplyFormStyle(this);
    int gridWidth = 0;
    for (const auto& column : setup.columns)
        gridWidth += column.second;
    // The width is the columns' widths plus 1200 twips; for example, columns of 1000, 3000 and
    // 1500 give 6700 twips.
    resize(twipsToPixels(gridWidth + 1200), twipsToPixels(8500));
    showToday();
    modeButtons_->setActive(cmdAdd_);
}

void PaymentScreen::showMonth(const QDate& date)
{
    txtYear_->setText(QString::number(date.year()));
    txtMonth_->setText(payrollMonthName(date));
}

void PaymentScreen::showToday()
{
    const QDate today = seams::clock().today();
    medDate_->setText(dateText(today));
    if (medJourDate_)
        medJourDate_->setText(dateText(today));
    showMonth(today);
}

void PaymentScreen::clearAll()
{
    hideList();
    // This empties the date boxes too; cmdAdd refills them with today after it.
    ClearTextBoxes(this);
    clearGrid();
}

void PaymentScreen::clearGrid() { muster_->clear(); }

void PaymentScreen::cmdAdd()
{
    // The mode is set and the held record dropped before the boxes are cleared, so nothing cleared
    // here can be saved against the old document.
    session_.choose(VoucherMode::Add);
    shown_.forget();
    modeButtons_->setActive(cmdAdd_);
    clearAll();
    showToday();
    medDate_->setFocus();
}

void PaymentScreen::afterSave()
{
    // The mode is still Modify here, because cmdAdd() switches to Add only after the message.
    if (session_.is(VoucherMode::Modify))
        seams::prompt().message(QStringLiteral("Modification Successfully"));
    cmdAdd();
}

void PaymentScreen::openList(int kind, std::initializer_list<int> widths, int frameWidth)
{
    // listKind_ tells listPicked() which list the row came from.
    listKind_ = kind;
    SetListWidths(fraList_->grid(), widths);
    fraList_->resize(twipsToPixels(frameWidth), fraList_->height());
    fraList_->move(twipsToPixels(3920), twipsToPixels(1500));
    fraList_->raise();
    // While the list is open, Esc goes to the list instead of closing the window.
    cmdClose_->setShortcut(QKeySequence());
    fraList_->open();
}

void PaymentScreen::hideList()
{
    fraList_->hide();
    cmdClose_->setShortcut(QKeySequence(Qt::Key_Escape));
}

std::optional<QDate> PaymentScreen::dateOrSay()
{
    const auto date = dateIn(medDate_);
    if (!date) {
        seams::prompt().message(InvalidDate, {}, MsgIcon::Critical);
        medDate_->setFocus();
    }
    return date;
}

bool PaymentScreen::takeDate()
{
    const auto date = dateOrSay();
    if (!date)
        return false;
    showMonth(*date);
    if (medJourDate_)
        medJourDate_->setText(medDate_->text());
    // Taken: Save does not take the date again over a month or year the
    // clerk typed after it.
    medDate_->setModified(false);
    return true;
}

// Key codes 65 to 90 append the character of that code; when no rule gives a character, the cell
// is left as it is.
void PaymentScreen::appendText(int row, int col, int key, bool slash)
{
    QString ch;
    if (key >= 65 && key <= 90)
        ch = QChar(key);
    else if (key == vk::Space)
        ch = QStringLiteral(" ");
    else if (slash && (key == 111 || key == 191))
        ch = QStringLiteral("/");
    else if (key == 187 || key == vk::Add)
        ch = QStringLiteral("+");
    else if (key == 188)
        ch = QStringLiteral(",");
    else if (key == vk::Minus || key == vk::Subtract)
        ch = QStringLiteral("-");
    else
        ch = KeyToChar(key, false);
    if (!ch.isEmpty())
        SetFlexText(grid_, row, col, FlexText(grid_, row, col) + ch);
}

void PaymentScreen::typeAmount(const QKeyEvent* e, int row, int col, int key, bool slash)
{
    // Enter and the arrow keys from Left through Down move the cursor and never empty the cell.
    const bool move = key == vk::Return || (key >= vk::Left && key <= vk::Down);
    // Alt on its way to Alt+S, F2, Tab, Esc, Home or a shortcut leaves the
    // figure shown, which the save then stores.
    if (!move && !KeyTypes(e))
        return;
    if (!move) {
        // The first key after a move, or a click on the cell, types over its figure.
        const bool first = typing_->key();
        if (muster_->takeFirstKey() || first)
            SetFlexText(grid_, row, col, QString());
    }
    // The slash keys add "/" in any column when `slash` is set, amount columns included.
    if (slash && (key == 111 || key == 191))
        SetFlexText(grid_, row, col, FlexText(grid_, row, col) + u'/');
    else if (slash && !setup_.amountColumns.contains(col))
        // A date is typed with its slashes: each digit goes on after one,
        // where a figure would take none.
        SetFlexText(grid_, row, col, FlexText(grid_, row, col) + KeyToChar(key, false));
    else
        SetFlexText(grid_, row, col, TypeNumberKey(FlexText(grid_, row, col), key));
    // An amount above what the books take, or with more decimals than it
    // keeps, is refused whole as it is typed: the cell goes back to what it
    // held before the clerk began typing, and the clerk is told why.
    if (!setup_.amountColumns.contains(col))
        return;
    const QString typed = FlexText(grid_, row, col);
    // A figure past the size the books take is reported as InvalidData; otherwise FigureFault
    // checks the typed value against AmountPlaces decimals.
    const auto fault = AmountTooLarge(typed) ? std::nullopt : FigureFault(ReadTypedFigure(typed).value, AmountPlaces, true);
    if (typing_->refuseTooLarge([&] {
            // The message is built only when refuseTooLarge calls the callback; it names the
            // column by its trimmed heading, as in "Amount" followed by the fault.
            seams::prompt().message(fault ? QStringLiteral("%1 %2.").arg(setup_.columns.value(col).first.trimmed(), *fault)
                                          : InvalidData,
                                    {}, MsgIcon::Critical);
        }))
        muster_->typeAfresh();
}

void PaymentScreen::typeSide(int row, int col, int key)
{
    // Any other key leaves the cell untouched.
    if (key == 'C' || key == 'D')
        SetFlexText(grid_, row, col, QString(QChar(key)));
}

bool PaymentScreen::commonKey(int key, int row, int col)
{
    if (key == vk::Delete) {
        // Column 1 holds the row's employee.
        if (FlexText(grid_, row, 1).trimmed().isEmpty()) {
            // Removing the row moves the rows below it up, and the cursor stays on the same place,
            // now the next row.
            FlexDeleteRow(row, grid_, false);
            // row is counted from 1 and the table's index from 0, hence row - 1.
            grid_->setCurrentCell(row - 1, col);
        } else {
            SetFlexText(grid_, row, col, QString());
        }
        return true;
    }
    if (key == 119 && col <= 2) {  // F8
        // A null button paints every mode button in the other colour while Save holds the focus.
        modeButtons_->setActive(nullptr);
        cmdSave_->setFocus();
        return true;
    }
    return false;
}

// row is counted from 1 for the table's index; `col` + 1 is not checked against the last column.
void PaymentScreen::nextColumn(int row, int col) { grid_->setCurrentCell(row - 1, col + 1); }

GridLines PaymentScreen::lines() const { return GridLinesOf(grid_, 1, setup_.prefilled); }

bool PaymentScreen::amountTooLarge(const std::vector<int>& rows) const
{
    // Stops at the first amount cell that is too large.
    for (const int r : rows)
        for (int c : setup_.amountColumns)
            if (AmountTooLarge(FlexText(grid_, r, c)))
                return true;
    return false;
}

void PaymentScreen::openSaved()
{
    modeButtons_->setActive(session_.is(VoucherMode::Modify) ? cmdModify_ : cmdDelete_);
    // letGo() releases the document picked before, so nothing is held until a new pick from the
    // list.
    session_.letGo();
    shown_.forget();
    ClearTextBoxes(this);
    clearGrid();
    // The list has two columns of 2800 twips in a frame 5200 twips wide.
    openList(setup_.savedListKind, {2800, 2800, 0}, 5200);
}

void PaymentScreen::cmdSave()
{
    const GridLines shown = lines();
    // An empty grid is refused before the mode is asked about, in every mode, Delete included.
    if (shown.empty()) {
        seams::prompt().message(InvalidData, {}, MsgIcon::Critical);
        showToday();
        if (setup_.emptySaveResetsMode)
            session_.choose(VoucherMode::Add);
        modeButtons_->setActive(cmdAdd_);
        medDate_->setFocus();
        return;
    }
    // admitSave() decides from the mode and the picked document whether to write a new document,
    // change or remove it, or refuse.
    const EntryWrite write = session_.admitSave();
    switch (write.outcome) {
    case EntryWrite::Nothing:
        return;  // nothing picked from the list
    case EntryWrite::Refused:
        seams::prompt().message(QString::fromLatin1(write.refusal));
        return;
    case EntryWrite::Remove:
        // The entry deleted is the one the boxes show, its date in the question.
        switch (shown_.remove([&] { deleteDocument(write.number); },
                              QString::fromLatin1(setup_.deleteQuestion).replace(QStringLiteral("%1"), medDate_->text()))) {
        case ShownWrite::Written:
            break;
        case ShownWrite::TypedOver:
            openSaved();
            return;
        default:
            return;
        }
        seams::prompt().message(QStringLiteral("Deleted Successfully"), {}, MsgIcon::Information);
        openSaved();
        return;
    case EntryWrite::New:
    case EntryWrite::Change:
        break;
    }
    // This and every later check apply only to New and Change; a delete needs no valid date or
    // period.
    if (RefuseRowWithoutHead(grid_, shown, 1, QStringLiteral("employee")))
        return;
    const auto date = dateOrSay();
    if (!date)
        return;
    // The month and year as the salary looks them up ("december" shown as
    // "December"), or refused in the save's own words.
    const PayPeriodReading period = readPayPeriod(txtMonth_->text(), txtYear_->text());
    // monthRefused tells which box gets the focus.
    if (!period.refusal.isEmpty()) {
        seams::prompt().message(period.refusal, {}, MsgIcon::Critical);
        (period.monthRefused ? txtMonth_ : txtYear_)->setFocus();
        return;
    }
    for (const auto& [box, text] : {std::pair{txtMonth_, period.period.month}, std::pair{txtYear_, period.period.year}})
        if (box->text() != text)
            box->setText(text);
    // Amounts are checked again here, since a row can hold a figure that was never typed, such as
    // one worked out.
    if (amountTooLarge(shown.rows)) {
        seams::prompt().message(InvalidData, {}, MsgIcon::Critical);
        return;
    }
    if (!admitLines(shown.rows))
        return;
    // A new document has nothing stored to compare with, so nothing held is checked against it.
    if (write.addNew())
        shown_.forget();
    bool saved = false;
    // Anything but Written stops the save and keeps the entry on screen; saveDocument's own false
    // also leaves it shown.
    if (shown_.save([&] { saved = saveDocument(write.number, *date, shown.rows); }) != ShownWrite::Written)
        return;
    if (saved) {
        shown_.forget();
        afterSave();
    }
}

void PaymentScreen::cmdView()
{
    const auto date = dateIn(medDate_);
    // A date that cannot be read falls back to today.
    if (!writeReport(date.value_or(seams::clock().today()), txtYear_->text(), txtMonth_->text())) {
        seams::prompt().message(QStringLiteral("No Record Found"));
        return;
    }
    FrmViewReport::open();
}

bool PaymentScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The Esc shortcut is taken off Close again whenever the list's grid gains the focus.
    if (watched == fraList_->grid() && event->type() == QEvent::FocusIn)
        cmdClose_->setShortcut(QKeySequence());
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    const int key = KeyCodeOf(e);
    bool handled = false;
    if (watched == grid_) {
        // row is made to count from 1, as the Flex helpers use.
        const int row = grid_->currentRow() + 1, col = grid_->currentColumn();
        switch (e->key()) {
        case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
            // Consumed, so a lone modifier never reaches the key handlers or the grid.
            return true;  // a modifier alone types nothing
        default:
            break;
        }
        // With no current cell the table reports -1, which gives row 0, and no handler is called.
        if (row >= 1 && col >= 0)
            guarded([&] { handled = gridKey(e, key, row, col); });
    } else if (watched == medDate_ && key == vk::Return) {
        guarded([&] { dateEnter(); });
        handled = true;
    } else if (medJourDate_ && watched == medJourDate_ && key != 0) {
        guarded([&] { journalKey(); });
        handled = true;
    }
    return handled || QWidget::eventFilter(watched, event);
}

void PaymentScreen::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

void PaymentScreen::openDocument(int refNo, const payroll::SheetTables& tables, const std::function<void()>& show)
{
    // The session opens the document before shown_ holds it as stored, and `show` then fills the
    // window.
    session_.open(refNo);
    shown_.pick(Cn(), payroll::sheetDocument(tables), refNo, QString::number(refNo), show);
}

}  // namespace kovra::payroll
