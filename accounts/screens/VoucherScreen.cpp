/*
 * Shared base of the voucher screens. The constructor builds every widget and wires its signals.
 * One event filter then sends each key press to a handler chosen by the widget that got it: the
 * floating cell editor, the entry grid, the browse grid, the pick list or a detail box. Many of
 * those handlers are virtual and belong to the derived screen. Grid cursor moves end in
 * cellEntry(). Save, Modify, Delete, quick post and opening a browse row first let PendingEntry
 * take what was typed in the editor. Mode, drill-in and the voucher in hand live in session_, so
 * the button colours and the end-of-save steps read it before it is reset.
 */
#include "VoucherScreen.h"

#include "DataAccess.h"
#include "FigureCap.h"
#include "FigureWidths.h"
#include "FormStyle.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "NumberEntry.h"
#include "PendingEntry.h"
#include "Seams.h"
#include "TextFormat.h"
#include "VoucherSearch.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra {

bool DrillingVoucher = false;

namespace {

// Input mask shared by the cell editor in a date cell and by both search date boxes.
const QString kDateMask = QStringLiteral("99/99/9999");
// Name of a dynamic property that applyFormat sets on a grid: a list of per-column alignment flags
// stored as ints, which the delegate reads back.
const char* const kAlignProperty = "kovraColumnAlignments";

// Aligns every cell of a column as the grid's format string says, whoever wrote the cell.
class ColumnAlignDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
protected:
    // The base call fills the option first; after it, only the horizontal alignment is replaced.
    // The delegate's parent is the grid it serves (newGrid creates it that way), so the property
    // comes from that grid. Columns past the end of the list keep the alignment Qt gave them.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariantList aligns = parent()->property(kAlignProperty).toList();
        if (index.column() < aligns.size())
            option->displayAlignment = Qt::Alignment(aligns[index.column()].toInt()) | Qt::AlignVCenter;
    }
};

// Creates a child owned by `parent` through Qt's parent deletion and gives it an object name.
template <typename W>
W* named(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// StrongFocus lets the button take focus from Tab and from click, and lets code move focus onto
// it, as Enter in TxtQty does with Save.
QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = named<QPushButton>(parent, name);
    b->setText(QString::fromLatin1(caption));
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// A line edit restricted by the date mask, for the search frame.
QLineEdit* dateBox(QWidget* parent, const char* name)
{
    auto* e = named<QLineEdit>(parent, name);
    e->setInputMask(kDateMask);
    return e;
}

// Whitespace-only text counts as blank; the narration moves use this.
bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// Items are never edited in place: text goes in through the floating editor or through code. With
// Tab key navigation off, Tab leaves the grid instead of stepping cells. The delegate is parented
// to the grid, so it finds that grid's alignment property.
QTableWidget* newGrid(QWidget* parent, const QString& name)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setTabKeyNavigation(false);
    g->verticalHeader()->hide();
    g->setItemDelegate(new ColumnAlignDelegate(g));
    return g;
}

}  // namespace

// The zero-padded form is tried first, then the unpadded one, both on the trimmed text. Text that
// still holds mask blanks between its digits matches neither and gives an invalid QDate.
QDate VoucherScreen::parseDate(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

// Widgets are built first; then every widget the filter serves is watched, PendingEntry is
// attached and the signals are connected. The mode buttons are painted last, from the session's
// starting mode.
VoucherScreen::VoucherScreen(const QString& name, const QString& caption, const QString& entryGrid, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    lblHead_ = named<QLabel>(this, "LblHead");
    lblHead_->setText(caption);

    auto* fraMain = named<QWidget>(this, "FraMain");
    grid_ = newGrid(fraMain, entryGrid);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The editor is a child of the viewport, so visualRect, which is in viewport coordinates,
    // places it exactly over a cell and it scrolls with the cells.
    medFlex_ = named<QLineEdit>(grid_->viewport(), "MedFlex");
    medFlex_->hide();
    // On the two amount columns the editor takes only what a figure may hold.
    SetNumberBox(medFlex_, [this] { return curCol() == 2 || curCol() == 3; });
    // Left without a parent here; mainLayout owns it once added, and derived screens fill it.
    topArea_ = new QVBoxLayout;
    auto* mainLayout = new QVBoxLayout(fraMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addLayout(topArea_);
    mainLayout->addWidget(grid_);

    // Narration and number boxes.
    auto* fraDetail = named<QWidget>(this, "FraDetail");
    detailArea_ = new QGridLayout(fraDetail);
    detailArea_->setContentsMargins(0, 0, 0, 0);
    txtNar1_ = named<QPlainTextEdit>(fraDetail, "TxtNar1");
    txtNar1_->setTabChangesFocus(true);
    // A fixed height of 900 twips leaves room for several narration lines.
    txtNar1_->setFixedHeight(twipsToPixels(900));
    txtNar2_ = named<QLineEdit>(fraDetail, "TxtNar2");
    txtNar3_ = named<QLineEdit>(fraDetail, "TxtNar3");
    txtNar4_ = named<QLineEdit>(fraDetail, "TxtNar4");
    txtBillno_ = named<QLineEdit>(fraDetail, "TxtBillno");
    txtVchno_ = named<QLineEdit>(fraDetail, "TxtVchno");
    txtChqNo_ = named<QLineEdit>(fraDetail, "TxtChqNo");
    txtQty_ = named<QLineEdit>(fraDetail, "TxtQty");
    // Holds one letter, Y or N, and starts at "Y"; emptyBoxes puts the "Y" back after each clear.
    txtContinue_ = named<QLineEdit>(fraDetail, "TxtContinue");
    txtContinue_->setMaxLength(1);
    txtContinue_->setText(QStringLiteral("Y"));
    // One row per detail box: its label name, its caption and its place. The label goes at `col`
    // and the box at `col + 1`, so narrations fill grid columns 0–1 and the number boxes columns
    // 2–3.
    const struct {
        QWidget* box;
        const char* label;
        const char* caption;
        int row, col;
    } details[] = {
        {txtNar1_, "LblNar1", "Narration", 0, 0},        {txtNar2_, "LblNar2", "Narration 2", 1, 0},
        {txtNar3_, "LblNar3", "Narration 3", 2, 0},      {txtNar4_, "LblNar4", "Narration 4", 3, 0},
        {txtBillno_, "LblBillno", "Receipt No", 0, 2},   {txtVchno_, "LblVchno", "Bill/Voucher No", 1, 2},
        {txtChqNo_, "LblChqNo", "Cheque No", 2, 2},      {txtQty_, "LblQty", "Quantity", 3, 2},
        {txtContinue_, "LblContinue", "Continue", 4, 2},
    };
    for (const auto& d : details) {
        auto* l = named<QLabel>(fraDetail, d.label);
        l->setText(QString::fromLatin1(d.caption));
        l->setBuddy(d.box);
        detailArea_->addWidget(l, d.row, d.col);
        detailArea_->addWidget(d.box, d.row, d.col + 1);
    }
    // Spare width is split three parts to the narration boxes and one part to the number boxes.
    detailArea_->setColumnStretch(1, 3);
    detailArea_->setColumnStretch(3, 1);

    cmdAdd_ = button(this, "CmdAdd", "&Add");
    cmdModify_ = button(this, "CmdModify", "&Modify");
    cmdDelete_ = button(this, "CmdDelete", "&Delete");
    cmdSave_ = button(this, "CmdSave", "&Save");
    cmdClose_ = button(this, "CmdClose", "&Close");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd_, cmdModify_, cmdDelete_, cmdSave_, cmdClose_})
        buttons->addWidget(b);

    // The search frame.
    fraSrhDate_ = named<QGroupBox>(this, "FraSrhDate");
    fraSrhDate_->setTitle(QStringLiteral("Searching Condition"));
    optRcpt_ = named<QRadioButton>(fraSrhDate_, "OptRcpt");
    optRcpt_->setText(QStringLiteral("Receipt"));
    optPmt_ = named<QRadioButton>(fraSrhDate_, "OptPmt");
    optPmt_->setText(QStringLiteral("Payment"));
    optAll_ = named<QRadioButton>(fraSrhDate_, "OptAll");
    optAll_->setText(QStringLiteral("All "));
    // All is checked by default, so a search is not limited to receipts or payments until the
    // clerk picks one.
    optAll_->setChecked(true);
    txtAmtFrom_ = named<QLineEdit>(fraSrhDate_, "TxtAmtFrom");
    txtAmtTo_ = named<QLineEdit>(fraSrhDate_, "TxtAmtTo");
    // Quantity and both amount-range boxes accept figures only; Quantity also gets QuantityPlaces
    // decimal places.
    for (QLineEdit* figure : {txtQty_, txtAmtFrom_, txtAmtTo_})
        SetNumberBox(figure);
    SetFigurePlaces(txtQty_, QuantityPlaces);
    medSrhFrom_ = dateBox(fraSrhDate_, "MedSrhFrom");
    medSrhDate_ = dateBox(fraSrhDate_, "MedSrhDate");
    auto* srh = new QGridLayout(fraSrhDate_);
    srh->addWidget(optRcpt_, 0, 0);
    srh->addWidget(optPmt_, 0, 1);
    srh->addWidget(optAll_, 0, 2);
    auto* lblAmt = named<QLabel>(fraSrhDate_, "LblAmt");
    lblAmt->setText(QStringLiteral(">= Amt=< "));
    srh->addWidget(txtAmtFrom_, 1, 0);
    srh->addWidget(lblAmt, 1, 1);
    srh->addWidget(txtAmtTo_, 1, 2);
    auto* lblFrom = named<QLabel>(fraSrhDate_, "LblSrhFrom");
    lblFrom->setText(QStringLiteral("From Date"));
    auto* lblTo = named<QLabel>(fraSrhDate_, "LblSrhDate");
    lblTo->setText(QStringLiteral("To Date"));
    srh->addWidget(lblFrom, 2, 0);
    srh->addWidget(medSrhFrom_, 2, 1);
    srh->addWidget(lblTo, 3, 0);
    srh->addWidget(medSrhDate_, 3, 1);
    // Hidden until Modify or Delete opens it; Escape in the To date box or a search that lists
    // rows hides it again.
    fraSrhDate_->hide();

    browse_ = newGrid(this, QStringLiteral("MsfBrowse"));
    browse_->setSelectionBehavior(QAbstractItemView::SelectItems);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHead_);
    layout->addWidget(fraMain);
    layout->addWidget(fraDetail);
    layout->addLayout(buttons);
    auto* lower = new QHBoxLayout;
    lower->addWidget(fraSrhDate_);
    // The browse grid takes the lower row's spare width, and that row takes the window's spare
    // height.
    lower->addWidget(browse_, 1);
    layout->addLayout(lower, 1);
    // Tall enough for a few rows of the browse grid under the buttons.
    resize(twipsToPixels(14500), twipsToPixels(9600));

    // Not part of any layout: it floats over the screen where placeList puts it, and the screen
    // serves as its host.
    fraList_ = new PickList(QString(), *this, this);
    fraList_->resize(twipsToPixels(6000), twipsToPixels(3600));

    // The viewport is watched for its resizes and the grid for focus-in; every other widget here
    // for its key presses.
    for (QWidget* w : std::initializer_list<QWidget*>{
             grid_, grid_->viewport(), medFlex_, browse_, fraList_->grid(), txtNar1_, txtNar2_, txtNar3_, txtNar4_,
             txtBillno_, txtVchno_, txtChqNo_, txtQty_, txtContinue_, txtAmtFrom_, txtAmtTo_, medSrhFrom_,
             medSrhDate_, optRcpt_, optPmt_, optAll_})
        watch(w);

    // Text left in the editor is taken by takeTypedCell before any of the four guarded buttons
    // acts.
    pending_ = new PendingEntry(this);
    pending_->editor(medFlex_, [this] { takeTypedCell(); });
    pending_->guard({cmdAdd_, cmdModify_, cmdDelete_, cmdSave_});

    connect(cmdAdd_, &QPushButton::clicked, this, [this] { add(); });
    connect(cmdModify_, &QPushButton::clicked, this, [this] { modifyOrDelete(VoucherMode::Modify); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { modifyOrDelete(VoucherMode::Delete); });
    connect(cmdSave_, &QPushButton::clicked, this, [this] { saveCarrying(&VoucherScreen::save); });
    // The drill-in flag is cleared before the window closes.
    connect(cmdClose_, &QPushButton::clicked, this, [this] {
        session_.endDrillIn();
        closeScreen();
    });
    connect(fraList_, &PickList::picked, this, [this](int row) { listPicked(row); });
    // setCursor raises entering_, so code that moves the cursor runs cellEntry itself (moveTo) or
    // not at all. Row -1 comes from a cleared grid.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!entering_ && row >= 0)
            cellEntry();
    });
    // A click on the cell that is already current emits no currentCellChanged, so the entry runs
    // from here.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int, int) {
        if (!entering_)
            cellEntry();
    });
    // A column resize moves the open editor onto its cell's new rectangle.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (medFlex_->isVisible())
            medFlex_->setGeometry(grid_->visualRect(grid_->model()->index(grid_->currentRow(), grid_->currentColumn())));
    });
    // In the browse grid only the date and the two ledger columns take the cursor.
    connect(browse_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        // Any column past 1 sends the cursor back to column 0 of the same row.
        if (row >= 0 && col > 1)
            browse_->setCurrentCell(row, 0);
    });
    connect(browse_, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        // Row 0 is the heading, so at least one listed row is needed before anything is opened.
        if (FlexRows(browse_) > 1)
            settled([this] { openBrowseRow(); });
    });
    paintModeButtons();
}

// `action` runs only when settle() returns true; when the typed entry is refused, nothing happens.
void VoucherScreen::settled(const std::function<void()>& action)
{
    if (pending_->settle())
        action();
}

void VoucherScreen::watch(QWidget* w)
{
    w->installEventFilter(this);
}

// ---------------- grids ----------------

void VoucherScreen::applyFormat(QTableWidget* grid, const QString& format, int rows, const QList<int>& widths)
{
    // The column count is the larger of the format's parts and the grid's current count, so a grid
    // never loses columns; extra columns get a blank title. For example, "<Date |>Amount" gives
    // "Date" left-aligned and "Amount" right-aligned.
    const QStringList parts = format.split(u'|');
    const int cols = qMax(int(parts.size()), grid->columnCount());
    // clear() drops items and headers but keeps the column count, which is set again right after.
    grid->clear();
    grid->setColumnCount(cols);
    SetFlexRows(grid, rows);
    QVariantList aligns;
    const QFontMetrics fm(grid->font());
    for (int c = 0; c < cols; ++c) {
        QString title = c < parts.size() ? parts[c] : QString();
        Qt::Alignment align = Qt::AlignLeft;
        if (title.startsWith(u'>'))
            align = Qt::AlignRight;
        else if (title.startsWith(u'^'))
            align = Qt::AlignHCenter;
        // Exactly one leading marker is removed; "<" gives the same left alignment as no marker at
        // all.
        if (!title.isEmpty() && QStringLiteral("<>^").contains(title.at(0)))
            title.remove(0, 1);
        auto* head = new QTableWidgetItem(title.trimmed());
        head->setTextAlignment(align | Qt::AlignVCenter);
        grid->setHorizontalHeaderItem(c, head);
        aligns << int(align);
        // A width of 0 or more is in twips. Otherwise the title is measured before trimming, so
        // trailing blanks widen the column, plus 12 pixels of margin.
        if (c < widths.size() && widths[c] >= 0) {
            setColumnWidth(grid, c, widths[c]);
        } else {
            setColumnPixels(grid, c, fm.horizontalAdvance(title) + 12);
        }
    }
    // Stored only after the loop, once every column's alignment is known.
    grid->setProperty(kAlignProperty, aligns);
}

void VoucherScreen::setColumnWidth(QTableWidget* grid, int col, int twips)
{
    // 0 and negative twips both become 0 pixels.
    setColumnPixels(grid, col, twips > 0 ? twipsToPixels(twips) : 0);
}

// Qt's row 0 is the screen's row 1, because the heading row is the table's header.
int VoucherScreen::curRow() const { return grid_->currentRow() + 1; }
int VoucherScreen::curCol() const { return grid_->currentColumn(); }

void VoucherScreen::setCursor(int row, int col)
{
    // Blocks the currentCellChanged handler, so this move runs no cell entry.
    entering_ = true;
    grid_->setCurrentCell(row - 1, col);
    entering_ = false;
}

void VoucherScreen::moveTo(int row, int col)
{
    setCursor(row, col);
    cellEntry();
}

QString VoucherScreen::cell(int row, int col) const { return FlexText(grid_, row, col); }
void VoucherScreen::setCell(int row, int col, const QString& text) { SetFlexText(grid_, row, col, text); }

// The grid grows to hold `row` but never shrinks here; for example, row 3 on a three-row grid
// makes it four rows. Column 3 holds the formatted amount and column 4 the number.
void VoucherScreen::setBrowseRow(int row, const QDate& date, const QString& debitName, const QString& creditName,
                                 Decimal amount, int refNo)
{
    if (FlexRows(browse_) <= row)
        SetFlexRows(browse_, row + 1);
    SetFlexText(browse_, row, 0, date.toString(QStringLiteral("dd/MM/yyyy")));
    SetFlexText(browse_, row, 1, debitName);
    SetFlexText(browse_, row, 2, creditName);
    SetFlexText(browse_, row, 3, FormatAmount(amount));
    SetFlexText(browse_, row, 4, QString::number(refNo));
}

void VoucherScreen::placeOnCell(QWidget* editor)
{
    // With no current cell there is no rectangle to cover, so the editor stays as it is.
    if (grid_->currentRow() < 0)
        return;
    editor->setGeometry(grid_->visualRect(grid_->model()->index(grid_->currentRow(), grid_->currentColumn())));
    editor->show();
    editor->raise();
    editor->setFocus();
    // The editor now has the focus, so any open list is closed.
    hideList();
}

void VoucherScreen::setDateMask(bool on)
{
    if (on) {
        medFlex_->setInputMask(kDateMask);
    } else {
        medFlex_->setInputMask(QString());
        // Clearing stops the mask's separators or an old date from staying in the box once the
        // mask is gone.
        medFlex_->clear();
    }
}

// A prefix test, so the mask still counts when the stored mask carries more after it.
bool VoucherScreen::editorHasDateMask() const { return medFlex_->inputMask().startsWith(kDateMask); }

void VoucherScreen::focusEntryGrid() { grid_->setFocus(); }

void VoucherScreen::focusBrowse() { browse_->setFocus(); }

// ---------------- pick list ----------------

void VoucherScreen::ShowList(int kind)
{
    // Recorded before filling, so a later pick knows which list it came from.
    listKind_ = kind;
    placeList();
    try {
        int key = vk::Delete;
        QString scratch;
        // The list is filled through ListSearchKey, with a Delete key and a throwaway text. On a
        // database error the message is shown and the list is never shown.
        ListSearchKey(key, fraList_->searchFlag, scratch, *this, fraList_->grid());
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    fraList_->show();
    fraList_->raise();
    fraList_->grid()->setFocus();
}

void VoucherScreen::placeList()
{
    // Below the grid, as wide as the room from its place to the grid's right
    // edge: names of one beginning read apart.
    const QPoint at = grid_->mapTo(this, QPoint(twipsToPixels(2000), grid_->height()));
    const int right = grid_->mapTo(this, QPoint(grid_->width(), 0)).x();
    fraList_->setGeometry(QRect(at, QSize(qMax(twipsToPixels(6000), right - at.x()), fraList_->height())));
}

void VoucherScreen::ShowListTyped(int kind, int keyCode)
{
    ShowList(kind);
    // ShowList returns with the list hidden after a database error; the key is then not passed on.
    if (fraList_->isVisible())
        fraList_->typeFirst(keyCode);
}

void VoucherScreen::hideList() { fraList_->hide(); }

// ---------------- state ----------------

void VoucherScreen::setMode(VoucherMode mode)
{
    session_.setMode(mode);
    paintModeButtons();
}

void VoucherScreen::emptyBoxes()
{
    // ClearTextBoxes also empties Continue, so its "Y" is written back, and the Narration 1 Enter
    // count starts over.
    ClearTextBoxes(this);
    txtContinue_->setText(QStringLiteral("Y"));
    enterCount_ = 0;
}

void VoucherScreen::startDrillIn()
{
    session_.startDrillIn();
    paintModeButtons();
}

void VoucherScreen::paintModeButtons()
{
    // Only the button of the current mode is coloured; the other two lose any style. Save and
    // Close are never coloured.
    const QColor active = ActiveModeColor;
    const struct { QPushButton* b; VoucherMode mode; } modes[] = {
        {cmdAdd_, VoucherMode::Add}, {cmdModify_, VoucherMode::Modify}, {cmdDelete_, VoucherMode::Delete}};
    for (const auto& m : modes)
        m.b->setStyleSheet(session_.is(m.mode)
                               ? QStringLiteral("QPushButton { background-color: %1; }").arg(active.name())
                               : QString());
}

void VoucherScreen::showSearchFrame(bool on) { fraSrhDate_->setVisible(on); }

void VoucherScreen::finishPosting()
{
    // The session is read before finishPosting() at the end lets the voucher go. A drill-in is not
    // searched again, because its one browse row came from the books.
    cellEntry();
    if (session_.is(VoucherMode::Modify)) {
        // The screen stays in Modify on its list: listed again from the
        // search, so it shows what was just posted, not what it was before.
        if (!session_.drilling())
            runSearch();
        focusBrowse();
    }
    session_.finishPosting();
}

void VoucherScreen::saveCarrying(void (VoucherScreen::*step)())
{
    // A member pointer, so the call dispatches to the derived screen's save or quickPost once the
    // token lets it through.
    saveToken_.save([this, step] { (this->*step)(); });
}

void VoucherScreen::finishSave()
{
    // A save goes on to Add (or closes a drill-in), which empties the list.
    cellEntry();
    session_.finishPosting();
    // endDrillIn() is true when this instance was a drill-in; that instance reports the save and
    // closes, and any other starts a new voucher.
    if (session_.endDrillIn()) {
        emit drillInSaved();
        closeScreen();
    } else {
        add();
    }
}

namespace {
enum DebitCreditColumn { DcDate = 0, DcLedger, DcDebit, DcCredit };
}

bool VoucherScreen::debitCreditEditorKey(int key, const std::function<void(bool debit)>& amountEnter)
{
    // Left in Credit with a zero or empty figure goes back to Debit. Any other key except Return
    // returns false and reaches the editor normally.
    const int row = curRow(), col = curCol();
    if (key == vk::Left && col == DcCredit && ValD(medFlex_->text()).isZero()) {
        moveTo(row, DcDebit);
        return true;
    }
    if (key != vk::Return)
        return false;
    switch (col) {
    case DcDate:
    case DcLedger:
        // A bad date shows the message and leaves the cursor and the text where they are; the key
        // still counts as handled.
        if (col == DcDate && !parseDate(medFlex_->text()).isValid()) {
            message("Incorrect Date");
            break;
        }
        // For example, Enter in Ledger (column 1) stores the text and moves to Debit (column 2),
        // which runs that cell's entry.
        setCell(row, col, medFlex_->text());
        moveTo(row, col + 1);
        break;
    case DcDebit:
    case DcCredit:
        amountEnter(col == DcDebit);
        break;
    default:
        cellEntry();
        break;
    }
    return true;
}

bool VoucherScreen::refuseTooLarge(QLineEdit* box)
{
    return RefuseTooLargeFigure(box, QString::fromLatin1(invalidAmountText()));
}

bool VoucherScreen::takeAmount(bool debit)
{
    // The too-large check comes first, before the text is read as a figure.
    if (refuseTooLarge(medFlex_))
        return false;  // the editor is back to what it held before the typing
    const int row = curRow();
    const int col = debit ? DcDebit : DcCredit;
    const Decimal amount = TypedFigure(medFlex_->text());
    // Zero, a negative figure or no figure empties this cell and moves to Credit, whether the
    // Enter was in Debit or in Credit.
    if (amount <= Decimal()) {
        setCell(row, col, QString());
        moveTo(row, DcCredit);  // from Debit on to Credit; Credit is entered again
        return false;
    }
    setCell(row, col, FormatAmount(amount));
    // A stored amount clears the opposite column, so each row holds one side only. Moving on is
    // left to the caller.
    setCell(row, debit ? DcCredit : DcDebit, QString());
    return true;
}

void VoucherScreen::editDate()
{
    setDateMask(true);
    // Every row's editor starts from row 1's date, so a voucher's lines share one date unless the
    // clerk types another.
    const QString day = cell(1, 0);
    medFlex_->setText(parseDate(day).isValid() ? day : dmy(DefEntryDate));
    medFlex_->setCursorPosition(0);
}

void VoucherScreen::editCell(const QString& text)
{
    medFlex_->setText(text);
    medFlex_->selectAll();
}

bool VoucherScreen::acceptEntryDate(const QDate& date, const QString& badDateMessage)
{
    if (!date.isValid()) {
        seams::prompt().message(badDateMessage);
        backToEntryDate();
        return false;
    }
    // CheckEntryDate returns true when it refuses the date, hence the negation.
    return !CheckEntryDate(date);
}

void VoucherScreen::backToEntryDate()
{
    setCursor(1, 0);
    focusEntryGrid();
}

void VoucherScreen::listSearch(const std::function<std::vector<FoundVoucher>()>& search)
{
    std::vector<FoundVoucher> found;
    // On a database error or an empty result, the browse grid keeps what it listed before.
    try {
        found = search();
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    if (found.empty()) {
        message("No entry found in the given date");
        medSrhDate_->setFocus();
        return;
    }
    // Cut down to the heading and one cleared row before filling. For example, 3 found: rows 1–3
    // are filled, row is then 4, the grid gets 5 rows and row 4 is the blank one.
    SetFlexRows(browse_, 2);
    FlexClearRows(browse_, 1, 1);
    int row = 1;
    for (const FoundVoucher& v : found)
        setBrowseRow(row++, v.date, v.debitName, v.creditName, v.amount, v.refNo);
    SetFlexRows(browse_, row + 1);
    FlexClearRows(browse_, row, row);
    browse_->setCurrentCell(0, 0);
    browse_->setFocus();
    showSearchFrame(false);
}

int VoucherScreen::browseRowNumber() const
{
    // A current row of -1 becomes 0 here and returns 0 with no message.
    const int row = browse_->currentRow() + 1;
    if (row < 1)
        return 0;
    // The date is checked first, so the blank bottom row reports "Invalid Date".
    if (!parseDate(FlexText(browse_, row, 0)).isValid()) {
        message("Invalid Date");
        return 0;
    }
    // Column 4's text is rounded half-even to a whole number.
    const int number = int(ValD(FlexText(browse_, row, 4)).toUnits(Rounding::HalfEven));
    if (number == 0)
        message("Refno Not Found");
    return number;
}

void VoucherScreen::showPostingDetails(const AccTran& p)
{
    txtNar1_->setPlainText(p.TrsNarr1);
    txtNar2_->setText(p.TrsNarr2);
    txtNar3_->setText(p.TrsNarr3);
    txtNar4_->setText(p.TrsNarr4);
    txtBillno_->setText(p.TrnBillNo);
    txtVchno_->setText(p.TrnVchNo);
    txtChqNo_->setText(p.TrnChqNo);
}

int VoucherScreen::browseRowToDelete(bool reportMissing)
{
    // Outside Delete mode this returns 0 before any row is read.
    if (!session_.is(VoucherMode::Delete))
        return 0;
    const int row = browse_->currentRow() + 1;
    if (row < 1)
        return 0;
    // The date is not checked here; a blank or zero number stops the delete before any question is
    // asked.
    const int number = int(ValD(FlexText(browse_, row, 4)).toUnits());
    if (number == 0) {
        if (reportMissing)
            message("Refno Not Found");
        return 0;
    }
    if (!seams::prompt().askYesNo(QStringLiteral("Delete the Entry (Y/N)"), {}, false))
        return 0;
    return number;
}

void VoucherScreen::message(const char* text) { seams::prompt().message(QString::fromLatin1(text)); }

QString VoucherScreen::dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

void VoucherScreen::showDbError(const DbError& e) { seams::prompt().message(e.text(), {}, MsgIcon::Critical); }

void VoucherScreen::modifyOrDelete(VoucherMode mode)
{
    // The session's mode changes first, so the buttons are painted in the new mode.
    session_.chooseSearch(mode);
    paintModeButtons();
    showSearchFrame(true);
    const QString today = DefEntryDate.toString(QStringLiteral("dd/MM/yyyy"));
    medSrhFrom_->setText(today);
    medSrhDate_->setText(today);
    // Focus goes to the To date with the cursor at its start, so typing writes over the masked
    // digits.
    medSrhDate_->setFocus();
    medSrhDate_->setCursorPosition(0);
}

void VoucherScreen::closeScreen()
{
    // Inside an MDI subwindow the subwindow is closed, so its frame goes too.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

QWidget* VoucherScreen::firstFocus()
{
    // A drill-in starts in the browse grid on its single voucher.
    if (session_.drilling())
        return browse_;
    return medFlex_->isVisibleTo(this) ? static_cast<QWidget*>(medFlex_) : grid_;
}

void VoucherScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Everything below runs on the first show only.
    if (shown_)
        return;
    shown_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->move(0, 0);
    // The editor is placed again now that the grid has its final size.
    if (medFlex_->isVisibleTo(this))
        medFlex_->setGeometry(grid_->visualRect(grid_->model()->index(grid_->currentRow(), grid_->currentColumn())));
    if (QWidget* w = firstFocus())
        w->setFocus();
}

void VoucherScreen::closeEvent(QCloseEvent* event)
{
    // unload() runs before Qt closes the widget, so a drill-in's flag is cleared on every kind of
    // close.
    unload();
    SetFocusColor(nullptr, this, false);
    QWidget::closeEvent(event);
}

// ---------------- keys ----------------

QWidget* VoucherScreen::afterFirstNarration() { return txtBillno_; }
QWidget* VoucherScreen::upFromBillno() { return txtChqNo_; }

bool VoucherScreen::detailKey(QWidget* box, int key)
{
    using W = QWidget*;
    // Moves the focus and reports the key as handled.
    auto go = [](QWidget* w) {
        w->setFocus();
        return true;
    };
    const bool enter = key == vk::Return;
    const bool up = key == vk::Up;
    if (box == txtNar1_) {
        if (enter) {
            // Counts Enter presses in a row; any other key resets the count. For example, "Rent"
            // then Enter gives a new line (count 1); a second Enter moves on (count 2, reset to
            // 0).
            ++enterCount_;
            if (blank(txtNar1_->toPlainText()))
                return go(afterFirstNarration());
            if (enterCount_ == 2) {
                enterCount_ = 0;
                return go(afterFirstNarration());
            }
            return false;  // a new line in the box
        }
        enterCount_ = 0;
        if (up) {
            focusEntryGrid();
            return true;
        }
        return false;
    }
    // Past Narration 1, only Enter, Up, and Escape in the To date box are acted on; every other
    // key goes to the box.
    if (!enter && !up && !(box == medSrhDate_ && key == vk::Escape))
        return false;
    // A blank Narration 2 or 3 skips the rest of the narrations and goes straight to the receipt
    // number.
    if (box == txtNar2_)
        return go(enter ? (blank(txtNar2_->text()) ? W(txtBillno_) : txtNar3_) : W(txtNar1_));
    if (box == txtNar3_)
        return go(enter ? (blank(txtNar3_->text()) ? txtBillno_ : txtNar4_) : txtNar2_);
    if (box == txtNar4_)
        return go(enter ? txtBillno_ : txtNar3_);
    // Enter skips the voucher number and goes to the cheque number.
    if (box == txtBillno_)
        return go(enter ? txtChqNo_ : upFromBillno());
    if (box == txtVchno_)
        return go(enter ? txtChqNo_ : txtBillno_);
    if (box == txtChqNo_) {
        if (up)
            return go(txtVchno_);
        // Enter in the cheque number box saves once the editor's text is taken.
        settled([this] { saveCarrying(&VoucherScreen::save); });
        return true;
    }
    if (box == txtQty_) {
        if (enter) {
            // In Modify, with a browse row in hand that lies inside the grid, the new quantity is
            // written into its column 5.
            const int row = session_.browseRowInHand();
            if (session_.is(VoucherMode::Modify) && row > 0 && row < FlexRows(browse_))
                SetFlexText(browse_, row, 5, txtQty_->text());
            cmdSave_->setFocus();
        }
        // Up is swallowed here too, without moving.
        return true;
    }
    if (box == txtContinue_) {
        if (up)
            return go(txtVchno_);
        // A voucher opened for a change is written whole, as Save writes
        // it: its posting rewritten alone would leave the voucher's own
        // rows (the voucher row, the journal's lines) saying otherwise.
        settled([this] {
            // When the session calls the write a change, the full save runs instead of the quick
            // post.
            const bool change = session_.admitQuickPost().outcome == VoucherWrite::Change;
            saveCarrying(change ? &VoucherScreen::save : &VoucherScreen::quickPost);
        });
        return true;
    }
    if (box == txtAmtFrom_)
        return go(enter ? W(txtAmtTo_) : W(optAll_));
    if (box == txtAmtTo_)
        return go(enter ? medSrhFrom_ : txtAmtFrom_);
    if (box == medSrhFrom_)
        return go(enter ? medSrhDate_ : txtAmtTo_);
    if (box == medSrhDate_) {
        // Escape closes both the pick list and the search frame.
        if (key == vk::Escape) {
            hideList();
            showSearchFrame(false);
            return true;
        }
        if (up)
            return go(medSrhFrom_);
        runSearch();
        return true;
    }
    if (box == optRcpt_ || box == optPmt_ || box == optAll_) {
        if (enter)
            return go(txtAmtFrom_);
        // Up on an option falls through to Qt.
        return false;
    }
    return false;
}

bool VoucherScreen::browseKey(int key)
{
    if (key == vk::Return) {
        // Enter is swallowed even when there are no rows to open.
        if (FlexRows(browse_) > 1)
            settled([this] { openBrowseRow(); });
        return true;
    }
    if (key == vk::Delete) {
        settled([this] { deleteBrowseRow(); });
        return true;
    }
    return false;
}

bool VoucherScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport is checked first: it sends resizes, never the keys handled below.
    if (watched == grid_->viewport()) {
        if (event->type() == QEvent::Resize && medFlex_->isVisible())
            medFlex_->setGeometry(grid_->visualRect(grid_->model()->index(grid_->currentRow(), grid_->currentColumn())));
        // A list open while the window is laid out again takes its new room.
        if (event->type() == QEvent::Resize && fraList_->isVisible())
            placeList();
        return false;
    }
    if (watched == grid_ && event->type() == QEvent::FocusIn) {
        entryGridFocused();
        return false;
    }
    // Every event except a key press is left to the normal handling.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    const int key = KeyCodeOf(ke);
    if (watched == medFlex_)
        return editorKey(key);
    if (watched == grid_)
        return entryGridKey(key) || (KeyTypes(ke) && key != vk::Back && key != vk::Delete && entryGridTyped(ke));
    if (watched == browse_)
        return browseKey(key);
    if (watched == fraList_->grid())
        return listKey(key);
    // Every other watched object is a widget from the watch list in the constructor.
    auto* box = static_cast<QWidget*>(watched);
    if (detailKey(box, key))
        return true;
    if (box == txtContinue_) {
        // Only Y or N, in capitals; every other character is dropped.
        const int ascii = KeyAsciiOf(ke);
        if (ascii == 'Y' || ascii == 'y' || ascii == 'N' || ascii == 'n') {
            txtContinue_->setText(QString(QChar(ascii)).toUpper());
            return true;
        }
        // Other character keys are swallowed; Tab and keys with no character, such as arrows, pass
        // through.
        return ascii != 0 && key != vk::Tab;
    }
    return false;
}

}  // namespace kovra
