/*
 * Builds and drives the issue and issue-return note screens: a header of boxes, a line grid run
 * through BillGrid, one pick list shared by the item lookup and the note lookup, and a row of mode
 * buttons. EntryMode ("A", "M" or "D") and ListKind (0 for items, 1 for notes) are the shared
 * state that GetQuery, listPicked, gridKey and saveNote branch on. Picking a note goes through
 * GetIssueRecord and shown_ into showNote. Save works each line out again, checks the header and
 * the rows, then saveNote writes through shown_ and showSaved clears the screen for the next note.
 */
#include "FrmIssue.h"
#include "FigureWidths.h"

#include "BillGrid.h"
#include "ClrSetup.h"
#include "DataAccess.h"
#include "Database.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "PeriodWindow.h"
#include "PrintFile.h"
#include "Seams.h"
#include "TextFormat.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kovra {

namespace {

// The message shown by refuse() and by the grid's tooLarge hook; its trailing spaces are part of
// the text.
const char* const InvalidData = "Cannot Save !.... Invalid Data...             ";
// The colour paintModes gives the button of the current mode, passed through winColor like the
// plain colour.
constexpr int ActiveMode = 2652087;  // &H2877B7
// The key code gridKey compares against; F8 totals the note and moves to Save while the cursor is
// left of the quantity column.
constexpr int F8 = 119;

// Dates are shown day first, then month, then a four-digit year, each part zero-padded to its
// width.
QString dateText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The column headings of a grid format string, without their alignment marks.
QStringList headings(const char* format)
{
    QStringList out;
    // Only one leading alignment mark is dropped and the padding stays, so "<Item Name" becomes
    // "Item Name" while "  Sl No.   " comes back unchanged.
    for (QString part : QString::fromLatin1(format).split(u'|')) {
        if (part.startsWith(u'<') || part.startsWith(u'>') || part.startsWith(u'^'))
            part.remove(0, 1);
        out << part;
    }
    return out;
}

}  // namespace

// Seven parts, one per Column in enum order: the constructor indexes headings() by Column, so a
// new column needs a part here too.
const char* const FrmIssue::HeadingFormat =
    "  Sl No.   |< Item Name                                                        |>Rate       |>Qty     "
    "|>Total      |>    ItmIssId  |>         ITCD";

// The issue screen: the issue tables, its names and heading, and "F" put back in the type box
// after Add.
FrmIssue::FrmIssue(QWidget* parent)
    : FrmIssue({StockNoteTables::issues(), "FrmIssue", " Issue", "ISSUE", true}, parent)
{
}

// The return screen: the same layout over the return tables; typeFAfterAdd false leaves the type
// box empty after Add.
FrmReturn::FrmReturn(QWidget* parent)
    : FrmIssue({StockNoteTables::returns(), "FrmReturn", " Issue Return", "ISSUE RETURN", false}, parent)
{
}

FrmIssue::FrmIssue(const Kind& kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    // The record type follows the identity of the tables object: only the issues() instance gets
    // an Issue, and every other Kind, the returns included, gets a Rec.
    if (&kind.tables == &StockNoteTables::issues())
        record_ = std::make_unique<Issue>();
    else
        record_ = std::make_unique<Rec>();
    setObjectName(QString::fromLatin1(kind.name));
    setWindowTitle(QString::fromLatin1(kind.caption));
    auto* outer = new QVBoxLayout(this);
    auto* heading = new QLabel(QString::fromLatin1(kind.heading), this);
    heading->setObjectName(QStringLiteral("LblHeading"));
    heading->setAlignment(Qt::AlignCenter);
    outer->addWidget(heading);

    // Header boxes.
    auto* head = new QGridLayout;
    // Puts a caption left of its box on the same grid row, caps the width only when it is positive
    // (0 lets the box stretch), and installs the screen's filter so boxKey sees the box's keys.
    // The box is returned so callers can chain setMaxLength.
    const auto labelled = [this, head](int row, int col, const char* caption, QLineEdit* b, int width) {
        head->addWidget(new QLabel(QString::fromLatin1(caption), this), row, col);
        if (width > 0)
            b->setMaximumWidth(width);
        head->addWidget(b, row, col + 1);
        b->installEventFilter(this);
        return b;
    };
    // The object name is the key box() uses later with findChild, so these names are how the rest
    // of the screen reaches each box.
    const auto newBox = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    labelled(0, 0, "Issue Reg. No", newBox("TxtBillNo"), 110)->setMaxLength(10);
    // The date box comes from makeDateBox, not newBox, but gets the same filter; its Enter is the
    // step into the grid.
    labelled(0, 2, "Issue Date", makeDateBox(this, "MedBillDate"), 110);
    labelled(0, 4, "Type", newBox("TxtType"), 40)->setMaxLength(1);
    labelled(1, 0, "From", newBox("TxtSiteFrom"), 0)->setMaxLength(50);
    labelled(1, 2, "To ", newBox("TxtSiteTo"), 0)->setMaxLength(50);
    labelled(1, 4, "Checked by", newBox("TxtChecked"), 0)->setMaxLength(50);
    outer->addLayout(head);

    // Lines.
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("FRAMSF"));
    auto* frameLayout = new QVBoxLayout(frame);
    MsfIssue = new QTableWidget(frame);
    MsfIssue->setObjectName(QStringLiteral("MsfIssue"));
    frameLayout->addWidget(MsfIssue);
    outer->addWidget(frame, 1);
    const QStringList heads = headings(HeadingFormat);
    using K = CellKind;
    grid_ = new BillGrid(MsfIssue,
                         {{heads[ColSlNo], 750},
                          {heads[ColName], 6000},
                          {heads[ColRate], 1500, K::Number, true, true},
                          {heads[ColQty], 1500, K::Number, true, true},
                          {heads[ColTotal], 1500, K::Fixed, false, true},
                          {heads[ColItmIssId], 1500, K::Fixed, false, true},
                          {heads[ColItCd], 1500, K::Fixed, false, true},
                          {QString(), 0}},
                         RowsAtStart, ColName, ColName);
    // Rates, quantities and their product stay inside what the books take.
    grid_->rateColumn = ColRate;
    grid_->qtyColumn = ColQty;
    grid_->figureColumns = {ColRate, ColQty, ColTotal};
    grid_->tooLarge = [] { seams::prompt().message(QString::fromLatin1(InvalidData), {}, MsgIcon::Critical); };
    // Runs after each cell edit: a row with an item name has its amount worked out again, and the
    // total is redone either way, so clearing a name drops that row from the total at once, since
    // isLine needs the name.
    grid_->typed = [this](int row, int) {
        if (!grid_->text(row, ColName).trimmed().isEmpty())
            CalculateItemTotal(row);
        CalculateTotal();
    };
    // Each grid key goes to gridKey; a DbError raised while handling it is shown as a message
    // instead of leaving the handler.
    grid_->key = [this](int keyCode) {
        try {
            gridKey(keyCode);
        } catch (const DbError& e) {
            seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        }
    };
    // The grid's own focus-in is what sets ListKind back to 0 in eventFilter, so the list serves
    // items again once the cursor returns to the lines.
    MsfIssue->installEventFilter(this);

    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(new QLabel(QStringLiteral("Total Amount"), this));
    // The total box is filtered too, so that Enter or Down in it moves to Save.
    QLineEdit* gross = newBox("TxtGross");
    gross->setMaxLength(20);
    gross->setMaximumWidth(160);
    gross->installEventFilter(this);
    foot->addWidget(gross);
    outer->addLayout(foot);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    CmdAdd = button("CmdAdd", "&Add");
    CmdModify = button("CmdModify", "&Modify");
    CmdDelete = button("CmdDelete", "&Delete");
    CmdView = button("CmdView", "&View");
    CmdSave = button("CmdSave", "&Save");
    CmdClose = button("CmdClose", "&Close");
    outer->addLayout(buttons);

    // One list serves both lookups: ListKind decides which query GetQuery returns and what
    // listPicked does with a row.
    FraList = new PickList(QString(), *this, this);
    FraList->hideOnFocusOut = true;
    FraList->hide();

    // Wraps a member action so that a DbError or PrintFileError it throws becomes a critical
    // message; Add, View and Save each run through one such wrapper.
    const auto guarded = [this](void (FrmIssue::*action)()) {
        return [this, action] {
            try {
                (this->*action)();
            } catch (const DbError& e) {
                seams::prompt().message(e.text(), {}, MsgIcon::Critical);
            } catch (const PrintFileError& e) {
                seams::prompt().message(QString::fromUtf8(e.what()), {}, MsgIcon::Critical);
            }
        };
    };
    connect(CmdAdd, &QPushButton::clicked, this, guarded(&FrmIssue::add));
    // Modify and Delete share modifyOrDelete, which catches DbError itself, so they are connected
    // without guarded.
    connect(CmdModify, &QPushButton::clicked, this,
            [this] { modifyOrDelete(QStringLiteral("M"), CmdModify); });
    connect(CmdDelete, &QPushButton::clicked, this,
            [this] { modifyOrDelete(QStringLiteral("D"), CmdDelete); });
    connect(CmdView, &QPushButton::clicked, this, guarded(&FrmIssue::view));
    // Save is handed to saveToken_ as the guarded action for it to run.
    connect(CmdSave, &QPushButton::clicked, this, [this, save = guarded(&FrmIssue::save)] { saveToken_.save(save); });
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(FraList, &PickList::picked, this, [this](int row) {
        try {
            listPicked(row);
        } catch (const DbError& e) {
            seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        }
    });
    // Closing the item list sends the cursor back to the grid's name column; closing the note list
    // does nothing here.
    connect(FraList, &PickList::closed, this, [this] {
        if (ListKind == 0) {
            MsfIssue->setFocus();
            grid_->setCol(ColName);
        }
    });

    ApplyFormStyle(this);
    fitAmountBox(box("TxtGross"));
    grid_->fitColumns();
    resize(1080, 620);

    // Loading: a new note.
    box("MedBillDate")->setText(dateText(seams::clock().today()));
    // The screen opens in Add mode with today's date and a proposed number; ProposedNo lets
    // saveNote tell later whether the clerk changed it.
    EntryMode = QStringLiteral("A");
    proposeNumber();
    // The type box's design text; on the return screen only Add leaves it empty.
    box("TxtType")->setText(QStringLiteral("F"));
    paintModes(CmdAdd);
}

FrmIssue::~FrmIssue() = default;

QLineEdit* FrmIssue::box(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }

void FrmIssue::proposeNumber()
{
    // The number is remembered as well as shown, because saveNote compares the box with ProposedNo
    // to choose NoteNumber::Proposed or Typed.
    ProposedNo = QString::number(NextNoteNo(Cn(), kind_.tables));
    box("TxtBillNo")->setText(ProposedNo);
}

void FrmIssue::paintModes(QPushButton* active)
{
    // Every mode button except Close gets the plain colour, the active one the ActiveMode colour.
    const QColor plain = winColor(ClrBackGround.Cm_SaveClr);
    for (QPushButton* b : {CmdAdd, CmdModify, CmdDelete, CmdView, CmdSave})
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }")
                             .arg((b == active ? winColor(ActiveMode) : plain).name()));
}

// ---------------- lists ----------------

ListQuery FrmIssue::GetQuery()
{
    // ListKind 0 gives the items matching the search text, 1 the notes of this screen's tables
    // under the list's searchFlag, any other value an empty query.
    if (ListKind == 0)
        return NoteItemList(Cn(), FraList->searchText);
    if (ListKind == 1)
        return NoteList(Cn(), kind_.tables, FraList->searchFlag, FraList->searchText);
    return {};
}

void FrmIssue::openItemList()
{
    ListKind = 0;
    // Position, size and widths are given in twips; the third width, 0, gives no room to the code
    // column that listPicked reads as cell 2.
    FraList->move(twipsToPixels(3000), twipsToPixels(1560));
    FraList->resize(twipsToPixels(7675), twipsToPixels(3855));
    SetListWidths(FraList->grid(), {4600, 1500, 0, 1000});
    FraList->open();
    // The first row is made current so Enter takes the top match.
    FraList->grid()->setCurrentCell(0, 0);
}

void FrmIssue::listPicked(int row)
{
    // Serves both lists: a row whose code cell reads 0 is not taken, and toInt gives 0 for empty
    // or non-numeric text too.
    const auto noRecord = [this] {
        seams::prompt().message(QStringLiteral("No Record Found"));
        FraList->hide();
        MsfIssue->setFocus();
    };
    if (ListKind == 0) {
        const int code = FraList->cell(row, 2).toInt();
        if (code == 0)
            return noRecord();
        // The picked item fills the row under the grid's cursor: its row index as serial number,
        // the name, the list's second column as the formatted rate, the item code and a fresh line
        // id. The cursor then moves to Rate, leaving the quantity to be typed.
        const int r = grid_->row();
        grid_->setText(r, ColSlNo, QString::number(r));
        grid_->setText(r, ColName, FraList->cell(row, 0));
        grid_->setText(r, ColRate, FormatAmount(ValD(FraList->cell(row, 1))));
        grid_->setText(r, ColItCd, QString::number(code));
        grid_->setText(r, ColItmIssId, QString::number(GetItmIssId(r)));
        FraList->hide();
        MsfIssue->setFocus();
        grid_->setCol(ColRate);
        return;
    }
    if (ListKind == 1) {
        const int ref = FraList->cell(row, 2).toInt();
        if (ref == 0)
            return noRecord();
        // RefNo and the record's refNo change together, zeroed before the number box is set and
        // given the picked note after, so GetIssueRecord reads the note picked.
        record_->refNo = RefNo = 0;
        box("TxtBillNo")->setText(QString::number(FraList->cell(row, 0).toInt()));
        record_->refNo = RefNo = ref;
        FraList->hide();
        // In Modify mode the cursor goes to the number box for changes; in Delete mode it goes to
        // Save, where the deletion is asked about.
        GetIssueRecord();
        if (EntryMode == u"M")
            box("TxtBillNo")->setFocus();
        else
            CmdSave->setFocus();
    }
}

// ---------------- the note ----------------

void FrmIssue::GetIssueRecord()
{
    // shown_ holds the note by RefNo and by the number in the box, then calls showNote to fill the
    // screen.
    shown_.pick(Cn(), stockNoteDocument(kind_.tables), RefNo, box("TxtBillNo")->text().trimmed(), [this] { showNote(); });
}

void FrmIssue::showNote()
{
    const std::optional<LoadedStockNote> note = LoadStockNote(Cn(), kind_.tables, RefNo);
    // An unknown RefNo only tells the clerk; the header and the grid stay as they were.
    if (!note) {
        seams::prompt().message(QStringLiteral("Invalid Bill No"));
        return;
    }
    box("TxtBillNo")->setText(QString::number(note->no));
    box("MedBillDate")->setText(dateText(note->date));
    box("TxtGross")->setText(FormatAmount(note->total));
    box("TxtType")->setText(note->fs.trimmed());
    // A note with no lines still has its header shown before the second message.
    if (note->lines.empty()) {
        seams::prompt().message(QStringLiteral("Cannot Get Bill Details"));
        return;
    }
    // Lines fill rows 1 upward, numbered by row; reaching the last row adds one more. With
    // RowsForPick (17) rows, the 16th line lands on row 16 = rows() - 1 and the grid grows to 18.
    int i = 1;
    for (const StockNoteLine& l : note->lines) {
        grid_->setText(i, ColSlNo, QString::number(i));
        grid_->setText(i, ColItmIssId, QString::number(l.itmIssId));
        grid_->setText(i, ColName, l.name.trimmed());
        grid_->setText(i, ColRate, FormatAmount(l.rate));
        grid_->setText(i, ColQty, FormatQuantity(l.qty));
        grid_->setText(i, ColTotal, FormatAmount(l.total));
        grid_->setText(i, ColItCd, QString::number(l.itCd));
        if (i == grid_->rows() - 1)
            SetFlexRows(MsfIssue, grid_->rows() + 1);
        ++i;
    }
}

// The line id comes from NextLineId for these tables and this row.
qint32 FrmIssue::GetItmIssId(int row) { return NextLineId(Cn(), kind_.tables, row); }

void FrmIssue::CalculateItemTotal(int row)
{
    // NoteLineAmount gives nothing when the product does not fit. After the retry, an amount that
    // still fails, or one failing with the cursor outside Rate and Qty, is shown as a zero
    // Decimal.
    std::optional<Decimal> amount = NoteLineAmount(ValD(grid_->text(row, ColRate)), ValD(grid_->text(row, ColQty)));
    if (!amount && grid_->col() >= ColRate && grid_->col() <= ColQty) {
        // A figure that makes the amount too large keeps out the key that typed it.
        FlexBackspace(MsfIssue, row, grid_->col());
        amount = NoteLineAmount(ValD(grid_->text(row, ColRate)), ValD(grid_->text(row, ColQty)));
    }
    grid_->setText(row, ColTotal, FormatAmount(amount.value_or(Decimal())));
}

bool FrmIssue::isLine(int row) const
{
    // A row is a line of the note when it names a picked item and holds a
    // rate and a quantity: only such rows are stored and counted in the
    // total, blank rows between them or not. Save refuses any other row that
    // shows something (refuseRowNotStored).
    return !grid_->text(row, ColName).trimmed().isEmpty() && grid_->text(row, ColItCd).trimmed().toInt() != 0
           && ValD(grid_->text(row, ColQty)) > Decimal() && ValD(grid_->text(row, ColRate)) > Decimal();
}

bool FrmIssue::refuseRowNotStored()
{
    // The first row that shows something but is no line: figures under no
    // item, or an item without its quantity or its rate. It is named, never
    // left out.
    int row = grid_->rowWithoutItem();
    int col = ColName;
    for (int r = 1; r < grid_->rows() && row == 0; ++r) {
        if (grid_->text(r, ColName).trimmed().isEmpty() || isLine(r))
            continue;
        row = r;
        if (grid_->text(r, ColItCd).trimmed().toInt() != 0)
            col = ValD(grid_->text(r, ColQty)) > Decimal() ? ColRate : ColQty;
    }
    if (row == 0)
        return false;
    seams::prompt().message(col == ColQty    ? QString::fromLatin1(RowWithoutQuantity).arg(row)
                            : col == ColRate ? QString::fromLatin1(RowWithoutRate).arg(row)
                                             : RowWithoutHead(row, QStringLiteral("item")),
                            {}, MsgIcon::Critical);
    MsfIssue->setFocus();
    grid_->setCell(row, col);
    return true;
}

void FrmIssue::CalculateTotal()
{
    // Only the lines a save stores count.
    Decimal sum;
    try {
        for (int r = 1; r < grid_->rows(); ++r)
            if (isLine(r))
                sum += ValD(grid_->text(r, ColTotal)).cut(2);
    } catch (const std::overflow_error&) {
        box("TxtGross")->clear();  // no total: the note cannot be saved as it is
        return;
    }
    box("TxtGross")->setText(FormatAmount(sum));
}

void FrmIssue::clearNote(int rows)
{
    // Every line box of the screen is emptied, the header boxes included, so callers set the date
    // and number again afterwards.
    ClearTextBoxes(this);
    grid_->reset(rows);
    // The note opened is no longer shown: a Save from here writes a new
    // note, never over the one opened before.
    RefNo = record_->refNo = 0;
    shown_.forget();
}

void FrmIssue::add()
{
    paintModes(CmdAdd);
    EntryMode = QStringLiteral("A");
    FraList->hide();
    // RowsAtStart rows, the list hidden, a fresh number and today's date, the cursor on the number
    // box.
    clearNote(RowsAtStart);
    proposeNumber();
    box("MedBillDate")->setText(dateText(seams::clock().today()));
    box("TxtBillNo")->setFocus();
    if (kind_.typeFAfterAdd)
        box("TxtType")->setText(QStringLiteral("F"));
}

void FrmIssue::modifyOrDelete(const QString& mode, QPushButton* button)
{
    try {
        paintModes(button);
        EntryMode = mode;
        // The screen is emptied to RowsForPick rows and the note list opened; the note is shown
        // only once listPicked takes a row.
        clearNote(RowsForPick);
        ListKind = 1;
        FraList->searchFlag = true;
        FraList->move(twipsToPixels(5000), twipsToPixels(1560));
        FraList->resize(twipsToPixels(4535), twipsToPixels(4215));
        // Modify and Delete lists differ only in their column widths; both give the code column no
        // room.
        if (mode == u"M")
            SetListWidths(FraList->grid(), {2500, 1000, 0});
        else
            SetListWidths(FraList->grid(), {2000, 1500, 0});
        FraList->open();
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
}

void FrmIssue::refuse()
{
    // EntryMode stays as it was; only the button colours go back to Add's and the cursor to the
    // number box.
    seams::prompt().message(QString::fromLatin1(InvalidData), {}, MsgIcon::Critical);
    paintModes(CmdAdd);
    box("TxtBillNo")->setFocus();
}

void FrmIssue::save()
{
    // A line above what the books take: the message, the focus on that line.
    if (const int line = grid_->lineAboveCap()) {
        refuse();
        grid_->setCell(line, ColRate);
        MsfIssue->setFocus();
        return;
    }
    // The lines as they stand, each worked out again from its rate and
    // quantity, and the total from them: a figure typed over the total
    // gives way.
    for (int r = 1; r < grid_->rows(); ++r)
        if (isLine(r))
            grid_->setText(r, ColTotal,
                           FormatAmount(NoteLineAmount(ValD(grid_->text(r, ColRate)), ValD(grid_->text(r, ColQty)))
                                            .value_or(Decimal())));
    CalculateTotal();
    // Delete mode skips the row check: the stored note is removed whatever the rows show.
    if (EntryMode != u"D" && refuseRowNotStored())
        return;
    const QString number = box("TxtBillNo")->text().trimmed();
    const QString gross = box("TxtGross")->text().trimmed();
    // whole says the number parses as an int. In Add mode a number above NoteNumberLargest that
    // still parses as a long long gets its own message first, so a ten-digit number beyond int
    // range is not left to the general refusal.
    bool whole = false;
    number.toInt(&whole);
    bool digits = false;
    if (EntryMode == u"A" && number.toLongLong(&digits) > NoteNumberLargest && digits) {
        seams::prompt().message(QString::fromLatin1(NoteNumberTooLarge), {}, MsgIcon::Critical);
        box("TxtBillNo")->setFocus();
        return;
    }
    // A note without a line (its only quantity deleted, say) is no note to
    // store; an empty one already stored can still be deleted.
    bool anyLine = false;
    for (int r = 1; r < grid_->rows() && !anyLine; ++r)
        anyLine = isLine(r);
    // Refused here: an empty total (also after an overflow), an empty or non-whole number, a date
    // that does not parse, a total too large, or no line outside Delete mode.
    if (gross.isEmpty() || number.isEmpty() || !whole || !dateInBox(box("MedBillDate")).isValid()
        || AmountTooLarge(gross) || (!anyLine && EntryMode != u"D"))
        return refuse();
    // SaveBusy keeps a second save from starting while one runs; it is cleared on every way out,
    // and an exception is passed on to guarded after clearing it.
    if (SaveBusy)
        return;
    SaveBusy = true;
    try {
        saveNote();
    } catch (...) {
        SaveBusy = false;
        throw;
    }
    SaveBusy = false;
}

void FrmIssue::saveNote()
{
    if (EntryMode == u"D") {
        // The note deleted is the one the boxes show.
        switch (shown_.remove([this] { DeleteStockNote(Cn(), kind_.tables, RefNo); },
                              QStringLiteral("Delete the Issue (Y/N"))) {
        // Written: the note is gone and the screen goes back to Add. TypedOver: the number box no
        // longer matches the note held, so the note list opens again. Any other result leaves the
        // screen as it is.
        case ShownWrite::Written:
            break;
        case ShownWrite::TypedOver:
            modifyOrDelete(QStringLiteral("D"), CmdDelete);
            return;
        default:
            return;
        }
        add();
        return;
    }
    // In Add mode the note is written as a new one, RefNo 0.
    if (EntryMode == u"A")
        RefNo = record_->refNo = 0;
    StockNote& r = *record_;
    r.refNo = RefNo;
    r.no = box("TxtBillNo")->text().trimmed().toInt();
    r.date = dateInBox(box("MedBillDate"));
    r.total = ValD(box("TxtGross")->text());
    // The stored book letter comes from NoteBookLetter for these tables and the type box.
    r.fs = NoteBookLetter(kind_.tables, box("TxtType")->text());
    r.from = r.to = 0;
    std::vector<StockNoteLine> lines;
    // Only rows that pass isLine are stored, so blank or half-filled rows between lines leave no
    // gaps in the numbering.
    for (int row = 1; row < grid_->rows(); ++row) {
        if (!isLine(row))
            continue;
        StockNoteLine l;
        l.slNo = int(lines.size()) + 1;  // numbered 1 .. n in the order shown
        l.name = grid_->text(row, ColName).trimmed();
        l.rate = ValD(grid_->text(row, ColRate));
        l.qty = ValD(grid_->text(row, ColQty));
        l.total = ValD(grid_->text(row, ColTotal));
        l.itCd = grid_->text(row, ColItCd).trimmed().toInt();
        l.itmIssId = grid_->text(row, ColItmIssId).trimmed().toInt();
        lines.push_back(l);
    }
    // A new note under the number the screen proposed may give way to the
    // next one; a number the clerk typed is kept or refused.
    const qint32 shown = r.no;
    // proposed holds only in Add mode with the box still showing the number proposeNumber put
    // there; SaveStockNote is told which case it is.
    const bool proposed = EntryMode == u"A" && box("TxtBillNo")->text().trimmed() == ProposedNo;
    // A new note is not checked against a note picked earlier.
    if (EntryMode == u"A")
        shown_.forget();
    QString refusal;
    const ShownWrite done =
        shown_.save([&] { refusal = SaveStockNote(Cn(), r, lines, proposed ? NoteNumber::Proposed : NoteNumber::Typed); });
    // No refusal text and no Written result: shown_ decided the outcome and the screen stays.
    if (refusal.isEmpty() && done != ShownWrite::Written)
        return;
    if (!refusal.isEmpty()) {
        seams::prompt().message(refusal);
        // Only the taken-number refusal puts the cursor back on the number box.
        if (refusal == QLatin1String(NoteNumberTaken))
            box("TxtBillNo")->setFocus();
        return;
    }
    // The save stored the note under another number: saveToken_ is told, and so is the clerk.
    if (r.no != shown) {
        saveToken_.numberTold();
        seams::prompt().message(QStringLiteral("Saved as Issue Reg. No %1").arg(r.no));
    }
    showSaved();
}

void FrmIssue::showSaved()
{
    // RowsAfterSave rows; RefNo and shown_ are cleared, so the next Save writes a new note.
    clearNote(RowsAfterSave);
    if (EntryMode == u"A") {
        paintModes(CmdAdd);
        proposeNumber();
        box("TxtBillNo")->setFocus();
        return;
    }
    // SaveBusy is cleared here too, since saveToken_ also reaches showSaved outside save; after a
    // change the note list opens for the next one.
    SaveBusy = false;
    modifyOrDelete(QStringLiteral("M"), CmdModify);
}

void FrmIssue::view()
{
    // No report when the date box does not hold a valid date.
    const QDate day = dateInBox(box("MedBillDate"));
    if (!day.isValid())
        return;
    WriteNoteDayList(Cn(), kind_.tables, day);
    FrmViewReport::open();
}

// ---------------- keys ----------------

void FrmIssue::gridKey(int keyCode)
{
    const int r = grid_->row(), c = grid_->col();
    // F1 opens the item list only from the name column; any other column ignores it.
    if (keyCode == vk::F1) {
        if (c == ColName)
            openItemList();
        return;
    }
    if (keyCode == F8) {
        if (c < ColQty) {
            CalculateTotal();
            CmdSave->setFocus();
        }
        return;
    }
    if (keyCode != vk::Return)
        return;
    const QString cell = grid_->text(r, c).trimmed();
    // Enter on an empty name opens the item list only while adding, and only on row 1 or under a
    // named row, so lines are entered without gaps.
    if (c == ColName && cell.isEmpty()) {
        if (EntryMode == u"A" && (r == 1 || !grid_->text(r - 1, ColName).trimmed().isEmpty()))
            openItemList();
        return;
    }
    if (c == ColName || c == ColRate) {
        grid_->NextColumn();
        return;
    }
    if (c != ColQty)
        return;
    // Enter in Qty: a zero or empty quantity becomes 1, the amount and total are worked out, the
    // quantity reformatted, and the cursor moves down. On the last row the grid grows one row and
    // the new row gets its serial number.
    if (ValD(cell).isZero())
        grid_->setText(r, ColQty, QStringLiteral("1"));
    CalculateItemTotal(r);
    CalculateTotal();
    grid_->setText(r, ColQty, FormatQuantity(ValD(grid_->text(r, ColQty))));
    if (r == grid_->rows() - 1) {
        grid_->IncrementRow();
        grid_->setText(grid_->row(), ColSlNo, QString::number(grid_->row()));
    } else {
        grid_->NextRow();
    }
}

bool FrmIssue::boxKey(QLineEdit* b, QKeyEvent* event)
{
    const int k = KeyCodeOf(event);
    const QString name = b->objectName();
    const bool enter = k == vk::Return;
    if (name == u"TxtBillNo") {
        if (enter)
            box("MedBillDate")->setFocus();
        return enter;
    }
    if (name == u"MedBillDate") {
        if (!enter)
            return false;
        // Enter in the date box numbers the rows and puts the cursor in the name column of the
        // current row, row 1 at least.
        grid_->PrepareSerialNo();
        MsfIssue->setFocus();
        grid_->setCell(std::max(grid_->row(), 1), ColName);
        return true;
    }
    if (name == u"TxtType") {
        const QString t = event->text().toUpper();
        // Only F or S, typed in either case, replace the letter; Enter moves to Checked by.
        if (t == u"F" || t == u"S") {
            b->setText(t);
            return true;
        }
        if (enter) {
            box("TxtChecked")->setFocus();
            return true;
        }
        // Every other key that would change the letter is dropped.
        return !event->text().isEmpty() || k == vk::Back || k == vk::Delete;
    }
    if (name == u"TxtGross") {
        if (enter || k == vk::Down) {
            CmdSave->setFocus();
            return true;
        }
    }
    return false;
}

bool FrmIssue::eventFilter(QObject* watched, QEvent* event)
{
    // The grid's events pass on unchanged; its focus-in only resets ListKind.
    if (watched == MsfIssue) {
        if (event->type() == QEvent::FocusIn)
            ListKind = 0;
        return QWidget::eventFilter(watched, event);
    }
    auto* b = qobject_cast<QLineEdit*>(watched);
    if (!b)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        SetFocusColor(b, this);
        // The date box's cursor goes to its first character, so entry starts at the day.
        if (b->objectName() == u"MedBillDate")
            b->setCursorPosition(0);
    }
    if (event->type() == QEvent::KeyPress) {
        try {
            // A DbError from a box key is shown and the key is consumed.
            return boxKey(b, static_cast<QKeyEvent*>(event));
        } catch (const DbError& e) {
            seams::prompt().message(e.text(), {}, MsgIcon::Critical);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmIssue::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the screen; with the list open it only closes the list.
    if (event->key() == Qt::Key_Escape && !FraList->isVisible()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmIssue::closeEvent(QCloseEvent* event)
{
    // Called with nullptr and true before the close goes on, for the focus colouring.
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra
