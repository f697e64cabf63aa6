#include "BillScreen.h"

#include "BillGrid.h"
#include "GridRoutines.h"
#include "ClientBalance.h"
#include "ClrSetup.h"
#include "DataAccess.h"
#include "ExactFigure.h"
#include "Database.h"
#include "FigureCap.h"
#include "FigureWidths.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "NumberEntry.h"
#include "PurchaseBill.h"
#include "SalesArithmetic.h"
#include "SalesBill.h"
#include "Seams.h"
#include "TextFormat.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>

namespace kovra {

namespace {
constexpr int ActiveMode = 2652087;  // &H2877B7
constexpr int SaveRunning = 4236784;  // &H40A5F0
}  // namespace

BillScreen::BillScreen(const QString& name, const QString& caption, BillKind kind, QWidget* parent)
    : QWidget(parent), kind_(kind)
{
    setObjectName(name);
    setWindowTitle(caption);
    buttons_ = new QHBoxLayout;
    const auto button = [this](const char* objectName, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(objectName));
        buttons_->addWidget(b);
        return b;
    };
    CmdAdd = button("CmdAdd", "&Add");
    CmdModify = button("CmdModify", "&Modify");
    CmdDelete = button("CmdDelete", "&Delete");
    CmdSave = button("CmdSave", "&Save");
    CmdView = button("CmdView", "&Bill View");
    CmdClose = button("CmdClose", "&Close");
    LblCrDr = new QLabel(this);
    LblCrDr->setObjectName(QStringLiteral("LblCrDr"));
    // Shown only where a footer places it: a label no layout holds stays at
    // the window's top left, a patch over the heading or, in a window that
    // scrolls inside itself, over whatever was scrolled there.
    LblCrDr->hide();

    CmdSave->installEventFilter(this);

    FraList = new PickList(QString(), *this, this);
    FraList->hideOnFocusOut = true;
    FraList->hide();

    connect(CmdAdd, &QPushButton::clicked, this, [this] { add(); });
    connect(CmdModify, &QPushButton::clicked, this, [this] { modify(); });
    connect(CmdDelete, &QPushButton::clicked, this, [this] { remove(); });
    connect(CmdView, &QPushButton::clicked, this, [this] {
        try {
            view();
        } catch (const DbError& e) {
            seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        }
    });
    connect(CmdSave, &QPushButton::clicked, this, [this] {
        saveToken_.save([this] {
            try {
                save();
            } catch (const DbError& e) {
                // The save's transaction has rolled back; say why after it.
                endSave();
                seams::prompt().message(e.text(), {}, MsgIcon::Critical);
            }
        });
    });
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(FraList, &PickList::picked, this, [this](int row) {
        try {
            listPicked(row);
        } catch (const DbError& e) {
            seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        }
    });
}

void BillScreen::paint(QPushButton* button, const QColor& color)
{
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(color.name()));
}

void BillScreen::paintModes(QPushButton* active)
{
    const QColor plain = winColor(ClrBackGround.Cm_SaveClr);
    for (QPushButton* b : {CmdAdd, CmdModify, CmdDelete, CmdSave})
        paint(b, b == active ? winColor(ActiveMode) : plain);
}

bool BillScreen::beginSave()
{
    if (SaveBusy)
        return false;
    SaveBusy = true;
    paint(CmdSave, winColor(SaveRunning));
    return true;
}

void BillScreen::endSave()
{
    SaveBusy = false;
    paint(CmdSave, winColor(ClrBackGround.Cm_SaveClr));
}

void BillScreen::openList(int kind, int leftTw, int topTw, int widthTw, std::initializer_list<int> widths,
                          bool keepSearch)
{
    ListKind = kind;
    FraList->move(twipsToPixels(leftTw), twipsToPixels(topTw));
    FraList->resize(twipsToPixels(widthTw), twipsToPixels(3000));
    SetListWidths(FraList->grid(), widths);
    if (keepSearch) {
        FillFlex(FraList->grid(), GetQuery());
        FraList->show();
        FraList->raise();
        FraList->grid()->setFocus();
    } else {
        FraList->open();
    }
    FraList->grid()->setCurrentCell(0, 0);
}

void BillScreen::showBalance(const QString& acCode, const QDate& on)
{
    LblCrDr->setText(clientBalanceText(acCode, on));
}

QLineEdit* BillScreen::newBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent ? parent : this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLineEdit* BillScreen::labelled(QGridLayout* grid, int row, int col, const char* caption, const char* name, int width)
{
    grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, col);
    QLineEdit* b = newBox(name);
    if (width > 0)
        b->setMaximumWidth(width);
    grid->addWidget(b, row, col + 1);
    b->installEventFilter(this);
    return b;
}

namespace {
const char* const BucketCaptions[] = {"4%", "12.5%", "1%", "0%"};
const char* const GrossNames[] = {"TxtGross4", "TxtGross12", "TxtGross1", "TxtGross0"};
const char* const IptNames[] = {"TxtIpt4", "TxtIpt12", "TxtIpt1", "TxtIpt0"};
const char* const InvalidData = BillInvalidData;
}  // namespace

void BillScreen::twoPairsARow(QGridLayout* sums)
{
    struct Placed {
        QLayoutItem* item;
        int row, col, rowSpan, colSpan;
    };
    QList<Placed> placed;
    while (sums->count() > 0) {
        Placed p{};
        sums->getItemPosition(0, &p.row, &p.col, &p.rowSpan, &p.colSpan);
        p.item = sums->takeAt(0);
        placed.append(p);
    }
    for (const Placed& p : placed) {
        const int pair = p.row * 3 + p.col / 2;
        sums->addItem(p.item, pair / 2, pair % 2 * 2 + p.col % 2, p.rowSpan, p.colSpan);
    }
}

QGridLayout* BillScreen::bucketBoxes()
{
    // One row a tax rate: eight boxes side by side would not fit the window
    // once each is wide enough for the largest amount.
    auto* buckets = new QGridLayout;
    buckets->addWidget(new QLabel(QStringLiteral("Gross"), this), 0, 1);
    buckets->addWidget(new QLabel(QStringLiteral("IPT"), this), 0, 2);
    for (int i = 0; i < sales::BucketCount; ++i) {
        buckets->addWidget(new QLabel(QString::fromLatin1(BucketCaptions[i]), this), i + 1, 0);
        buckets->addWidget(newBox(GrossNames[i]), i + 1, 1);
        buckets->addWidget(newBox(IptNames[i]), i + 1, 2);
    }
    return buckets;
}

QLineEdit* BillScreen::labelledPair(QGridLayout* grid, int row, int col, const char* caption, const char* percentName,
                                    const char* amountName)
{
    grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, col);
    QLineEdit* percent = newBox(percentName);
    percent->setMaximumWidth(50);
    percent->installEventFilter(this);
    QLineEdit* amount = newBox(amountName);
    auto* both = new QHBoxLayout;
    both->addWidget(percent);
    both->addWidget(amount, 1);
    grid->addLayout(both, row, col + 1);
    return amount;
}

void BillScreen::showBuckets(const sales::BillTotals& totals)
{
    for (int i = 0; i < sales::BucketCount; ++i) {
        setBox(GrossNames[i], FormatAmount(totals.bucketGross[size_t(i)]));
        setBox(IptNames[i], FormatAmount(totals.bucketTax[size_t(i)]));
    }
}

void BillScreen::limitAmountBoxes()
{
    for (QLineEdit* b : findChildren<QLineEdit*>())
        if (b != box("MedBillDate") && b != box("TxtBillno") && b->maxLength() > 100)
            SetNumberBox(b);
}

void BillScreen::styleBill()
{
    ApplyFormStyle(this);
    // The boxes of the footers that show amounts, on whichever bill screen has them.
    static const char* const amounts[] = {"TxtGross",  "TxtGross4",    "TxtGross12", "TxtGross1",   "TxtGross0",
                                          "TxtIpt4",   "TxtIpt12",     "TxtIpt1",    "TxtIpt0",     "TxtTaxAmount",
                                          "TxtCess",   "TxtUnLdChar",  "TxtDiscount", "TxtOtherAdd", "TxtNetTotal",
                                          "TxtDPayment", "TxtCrAmt",   "TxtCoolie",  "TxtFright",   "TxtTotal",
                                          "TxtRountOff", "TxtSalesAmt"};
    for (const char* name : amounts)
        if (QLineEdit* b = box(name))
            fitAmountBox(b);
    // The figures the bill works out from its lines and charges show what
    // the save stores: they take no typing (the keys that move on from
    // them, or open a list there, still do).
    static const char* const workedOut[] = {"TxtGross", "TxtGross4", "TxtGross12", "TxtGross1", "TxtGross0",
                                            "TxtIpt4",  "TxtIpt12",  "TxtIpt1",    "TxtIpt0",   "TxtTaxAmount",
                                            "TxtTotal", "TxtNetTotal", "TxtRountOff", "TxtCrAmt"};
    for (const char* name : workedOut)
        if (QLineEdit* b = box(name))
            b->setReadOnly(true);
    // The typed footer figures refuse, as they are typed, what the save
    // would refuse (a cess of 3.375 or -5, a percent above 100), in the
    // save's own words.
    for (const FooterLimit& f : footerLimits(kind_))
        if (QLineEdit* b = box(f.box))
            SetFigureLimit(b, f.limit);
    // The one-letter book box, easy to miss when only as wide as its letter.
    if (QLineEdit* type = box("TxtType")) {
        type->setFrame(true);
        type->setFixedWidth(type->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 2 * 2 +
                            2 * type->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, type));
    }
}

QLineEdit* BillScreen::box(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }
QString BillScreen::boxText(const char* name) const { return box(name)->text().trimmed(); }
Decimal BillScreen::value(const char* name) const { return sales::cellValue(box(name)->text()); }
void BillScreen::setBox(const char* name, const QString& text) { box(name)->setText(text); }

void BillScreen::go(QWidget* w)
{
    if (w)
        w->setFocus();
}

bool BillScreen::shown(const std::function<void()>& step) const
{
    try {
        step();
        return true;
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    } catch (const std::overflow_error&) {
        // A figure worked out from accepted ones beyond what the books take.
        sayTooLarge();
    }
    return false;
}

bool BillScreen::boxKeyPress(QLineEdit* b, QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    bool taken = true;
    shown([&] { taken = boxKey(b, KeyCodeOf(key), key); });
    return taken;
}

void BillScreen::netFollowsTyping(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const bool discount = QLatin1String(name) == QLatin1String("TxtDiscount");
        const bool cess = QLatin1String(name) == QLatin1String("TxtCess");
        connect(box(name), &QLineEdit::textEdited, this, [this, discount, cess] {
            if (discount && box("TxtDisPer") && !value("TxtDisPer").isZero())
                setBox("TxtDisPer", QStringLiteral("0"));
            // A cess typed is the bill's cess: no percent stands beside it
            // to work another one out at the next key or at Save.
            if (cess && box("TxtCessPer"))
                setBox("TxtCessPer", QString());
            shown([this] { CalculateNetTotal(); });
        });
    }
}

namespace {
QString roundOffText(Decimal roundOff)
{
    return roundOff.isZero() ? QStringLiteral("0") : roundOff.toString(2);
}
}  // namespace

void BillScreen::workOutBill(BillKind kind, BillGrid& grid, const LineColumns& c, const BillCharges& charges)
{
    BillFigures f;
    try {
        f = reckonBill(kind, gridLines(grid, c), charges);
    } catch (const std::overflow_error&) {
        return;  // figures beyond what the books take: Save refuses them
    }
    const std::vector<int> rows = lineRows(grid, c);
    for (size_t i = 0; i < f.lines.size(); ++i) {
        const int r = rows[i];
        grid.setText(r, c.gross, FormatAmount(f.lines[i].gross));
        grid.setText(r, c.taxAmt, FormatAmount(f.lines[i].tax));
        grid.setText(r, c.total, FormatAmount(f.lines[i].total));
    }
    setBox("TxtGross", FormatAmount(f.totals.gross));
    setBox("TxtTaxAmount", FormatAmount(f.totals.tax));
    showBuckets(f.totals);
    if (box("TxtTotal"))
        setBox("TxtTotal", FormatAmount(f.totals.total));
    if (charges.disPer > Decimal())
        setBox("TxtDiscount", f.discount.toString());
    if (kind == BillKind::Purchase) {
        setBox("TxtCess", QStringLiteral("0"));
        setBox("TxtNetTotal", FormatAmount(f.net));
        setBox("TxtCrAmt", FormatAmount(f.credit));
    } else {
        if (charges.cessPer)
            setBox("TxtCess", FormatAmount(f.cess));
        // The net to the paisa; it is rounded to whole rupees when the net
        // box is entered and at Save. Until then no round-off stands beside
        // it (one left from the bill as loaded or last rounded would not
        // be this net's).
        setBox("TxtNetTotal", FormatAmount(f.exactNet));
        setBox("TxtRountOff", QStringLiteral("0"));
    }
    figures_ = std::move(f);
}

BillCharges BillScreen::footerCharges() const
{
    const auto valueOf = [this](const char* name) { return box(name) ? value(name) : Decimal(); };
    BillCharges ch;
    if (!boxText("TxtCessPer").isEmpty())
        ch.cessPer = value("TxtCessPer");
    ch.cess = value("TxtCess");
    ch.disPer = value("TxtDisPer");
    ch.discount = value("TxtDiscount");
    ch.coolie = valueOf("TxtCoolie");
    ch.freight = valueOf("TxtFright");
    ch.otherAdd = valueOf("TxtOtherAdd");
    return ch;
}

void BillScreen::showLoadedCess(Decimal cess, Decimal tax, Decimal usual)
{
    // The percent is not stored: the one that gives the stored cess from the
    // stored tax, else none (the cess then stands as stored until a percent
    // is typed). Only a percent a clerk can type (two places): a cess typed
    // gives one of four places (0.5525 for 0.07 of 12.67), which would work
    // the cess out afresh at the next change of a line.
    const auto gives = [&](Decimal percent) {
        return ExactFigure({tax, percent}, {Decimal(100)}, 2, Rounding::TowardZero) == cess;
    };
    try {
        if (gives(usual)) {
            setBox("TxtCessPer", usual.toString());
            return;
        }
        if (cess.isZero() || tax.isZero()) {
            setBox("TxtCessPer", cess.isZero() ? QStringLiteral("0") : QString());
            return;
        }
        for (const int places : {0, 2}) {
            const Decimal percent = ExactFigure({cess, Decimal(100)}, {tax}, places, Rounding::HalfUp);
            if (gives(percent)) {
                setBox("TxtCessPer", percent.toString());
                return;
            }
        }
    } catch (const std::overflow_error&) {
    }
    setBox("TxtCessPer", QString());
}

void BillScreen::showLoadedRoundOff(BillKind kind, const std::vector<BillLineValues>& lines, const BillAmounts& h,
                                    const BillExtras& x)
{
    try {
        setBox("TxtRountOff", roundOffText(h.netTotal - reckonBill(kind, lines, chargesOf(h, x)).exactNet));
    } catch (const std::overflow_error&) {
    }
}

bool BillScreen::moveKey(int k, const char* next, const char* previous)
{
    if ((k == vk::Return || k == vk::Down) && next) {
        if (next == QLatin1String("CmdSave"))
            CmdSave->setFocus();
        else
            box(next)->setFocus();
        return true;
    }
    if (k == vk::Up && previous) {
        box(previous)->setFocus();
        return true;
    }
    return false;
}

bool BillScreen::headerKey(QLineEdit* b, int k, bool& handled)
{
    const bool enter = k == vk::Return, up = k == vk::Up, down = k == vk::Down;
    const QString name = b->objectName();
    if (name == u"TxtBillno") {
        if ((enter || down) && !b->text().trimmed().isEmpty())
            box("MedBillDate")->setFocus();
        else if (up)
            box("TxtClientName")->setFocus();
        handled = enter || up || down;
        return true;
    }
    if (name == u"MedBillDate") {
        if (enter)
            box("TxtType")->setFocus();
        else if (up)
            box("TxtBillno")->setFocus();
        handled = enter || up;
        return true;
    }
    return false;
}

bool BillScreen::seriesKey(QLineEdit* b, int k, QKeyEvent* event, const QString& letters, const QString& emptyAs,
                           const std::function<void()>& toLines)
{
    const QString t = event->text().toUpper();
    if (t.size() == 1 && letters.contains(t)) {
        b->setText(t);
        return true;
    }
    if (k == vk::Return) {
        if (b->text().trimmed().isEmpty())
            b->setText(emptyAs);
        toLines();
        return true;
    }
    if (k == vk::Up) {
        box("MedBillDate")->setFocus();
        return true;
    }
    return !event->text().isEmpty();  // every other character is refused
}

void BillScreen::roundOff()
{
    const sales::RoundOff r = sales::roundNet(value("TxtNetTotal"));
    if (!r.changed)
        return;
    setBox("TxtNetTotal", r.netText);
    setBox("TxtRountOff", r.roundOffText);
}

QString BillScreen::lookedUpTax(const Decimal& itemTax) const
{
    return savedTaxFree() ? QStringLiteral("0") : itemTax.toString();
}

void BillScreen::capLines(BillGrid& grid, const LineColumns& c, const char* message)
{
    grid.rateColumn = c.rate;
    grid.qtyColumn = c.qty;
    grid.figureColumns = {c.rate, c.qty, c.taxPer, c.disPer, c.disAmt, c.gross, c.taxAmt, c.total};
    // What each column holds, so that it is as wide as its figures and no
    // wider: a heading reads "Total" over a column that holds nothing.
    QTableWidget* t = grid.table();
    for (int col = 0; col < t->columnCount(); ++col)
        declareColumn(t, col, ColumnHolds::Text);
    declareColumn(t, c.slNo, ColumnHolds::Figure);
    for (const int col : {c.rate, c.disAmt, c.gross, c.taxAmt, c.total})
        declareColumn(t, col, ColumnHolds::Amount);
    declareColumn(t, c.qty, ColumnHolds::Quantity);
    declareColumn(t, c.taxPer, ColumnHolds::Percent);
    declareColumn(t, c.disPer, ColumnHolds::Percent);
    const QString text = QString::fromLatin1(message ? message : InvalidData);
    grid.tooLarge = [text] { seams::prompt().message(text, {}, MsgIcon::Critical); };
    // A line's percents refused as typed, in the words its save would use.
    grid.refusedAsTyped = [&grid, c](int r, int col, const QString& figure) -> std::optional<QString> {
        if (col != c.taxPer && col != c.disPer)
            return std::nullopt;
        const FigureLimit limit = col == c.taxPer ? lineTaxPercentLimit() : lineDiscountPercentLimit();
        const auto fault = limit.fault(sales::cellValue(figure));
        if (!fault)
            return std::nullopt;
        return lineFigureRefusal(r, grid.text(r, c.itemName), limit, *fault);
    };
    // The line's discount as it stood when the clerk began typing a figure
    // over one of its cells, so a rate or quantity typed again as it was
    // leaves the line as it was.
    grid.typingBegins = [this, &grid, c](int r, int col) {
        typingLine_ = {r, col, grid.text(r, c.disPer), grid.text(r, c.disAmt), grid.marked(r)};
    };
    capped_ = &grid;
    cappedColumns_ = c;
    capMessage_ = text;
}

void BillScreen::sayTooLarge() const
{
    seams::prompt().message(capMessage_.isEmpty() ? QString::fromLatin1(InvalidData) : capMessage_, {},
                            MsgIcon::Critical);
}

bool BillScreen::refuseLineAboveCap()
{
    const int line = capped_ ? capped_->lineAboveCap() : 0;
    if (line == 0)
        return false;
    sayTooLarge();
    capped_->setCell(line, capped_->rateColumn);
    capped_->table()->setFocus();
    return true;
}

BillLineValues BillScreen::gridLine(const BillGrid& grid, int row, const LineColumns& c)
{
    const auto cellOf = [&grid, row](int col) { return sales::cellValue(grid.text(row, col)); };
    BillLineValues l;
    l.slNo = grid.text(row, c.slNo).toInt();
    l.name = grid.text(row, c.itemName);
    l.itCd = grid.text(row, c.itCd).toInt();
    l.rate = cellOf(c.rate);
    l.qty = cellOf(c.qty);
    l.taxPer = cellOf(c.taxPer);
    l.disPer = cellOf(c.disPer);
    l.disAmt = cellOf(c.disAmt);
    l.gross = cellOf(c.gross);
    l.tax = cellOf(c.taxAmt);
    l.percentTyped = grid.marked(row);
    return l;
}

std::vector<int> BillScreen::lineRows(const BillGrid& grid, const LineColumns& c)
{
    std::vector<int> rows;
    for (int r = 1; r < grid.rows(); ++r)
        if (!grid.text(r, c.itemName).trimmed().isEmpty())
            rows.push_back(r);
    return rows;
}

std::vector<BillLineValues> BillScreen::gridLines(const BillGrid& grid, const LineColumns& c)
{
    std::vector<BillLineValues> lines;
    for (const int r : lineRows(grid, c)) {
        lines.push_back(gridLine(grid, r, c));
        lines.back().slNo = int(lines.size());  // stored 1 .. n in the order shown
    }
    return lines;
}

bool BillScreen::refuseRowWithoutItem()
{
    const int r = capped_ ? capped_->rowWithoutItem() : 0;
    if (r == 0)
        return false;
    seams::prompt().message(RowWithoutHead(r, QStringLiteral("item")), {}, MsgIcon::Critical);
    capped_->table()->setFocus();
    capped_->setCell(r, cappedColumns_.itemName);
    return true;
}

void BillScreen::showLine(BillGrid& grid, int row, const BillLineValues& l, const LineColumns& c, bool qtyAsAmount) const
{
    grid.setText(row, c.slNo, QString::number(row));
    grid.setText(row, c.itemName, l.name);
    grid.setText(row, c.rate, FormatAmount(l.rate));
    grid.setText(row, c.qty, qtyAsAmount ? FormatQuantity(l.qty) : l.qty.toString());
    grid.setText(row, c.taxPer, FormatAmount(l.taxPer));
    grid.setText(row, c.taxAmt, FormatAmount(l.tax));
    grid.setText(row, c.disPer, FormatAmount(percentBesideLineDiscount(kind_, l)));
    grid.setText(row, c.disAmt, FormatAmount(l.disAmt));
    grid.setText(row, c.gross, FormatAmount(l.gross));
    grid.setText(row, c.total, FormatAmount(l.gross + l.tax));
    grid.setText(row, c.itCd, QString::number(l.itCd));
    grid.setMarked(row, false);  // as stored, not typed
}

namespace {
// The amount boxes by name, with their field.
const std::pair<const char*, Decimal BillAmounts::*> AmountBoxFields[] = {
    {"TxtGross", &BillAmounts::gross},     {"TxtTaxAmount", &BillAmounts::taxAmount},
    {"TxtCess", &BillAmounts::cess},       {"TxtDisPer", &BillAmounts::disPer},
    {"TxtDiscount", &BillAmounts::discount}, {"TxtOtherAdd", &BillAmounts::otherAdd},
    {"TxtNetTotal", &BillAmounts::netTotal}, {"TxtGross4", &BillAmounts::gross4},
    {"TxtGross12", &BillAmounts::gross12}, {"TxtGross1", &BillAmounts::gross1},
    {"TxtGross0", &BillAmounts::gross0},   {"TxtIpt4", &BillAmounts::ipt4},
    {"TxtIpt12", &BillAmounts::ipt12},     {"TxtIpt1", &BillAmounts::ipt1}};
}  // namespace

void BillScreen::readAmounts(BillAmounts& a) const
{
    for (const auto& [name, field] : AmountBoxFields)
        a.*field = value(name);
}

void BillScreen::showAmounts(const BillAmounts& a)
{
    for (const auto& [name, field] : AmountBoxFields)
        setBox(name, FormatAmount(a.*field));
}

void BillScreen::readHeader(BillHeaderInput& in, const QDate& date) const
{
    in.typedType = boxText("TxtType");
    in.loadedRefNo = LoadedRefNo;
    in.opened = Opened;
    in.loadedPFlag = LoadedPFlag;
    in.date = date;
    readAmounts(in);
    in.commPer = value("TxtCommPer");
    in.clientAcCode = ClientAcCode;
    in.clientCode = ClientCode;
    in.clientName = boxText("TxtClientName");
    in.place = boxText("TxtPlace");
    in.staff1Code = Staff1Code;
    in.staff2Code = Staff2Code;
    in.staff1AcCode = Staff1AcCode;
    in.staff2AcCode = Staff2AcCode;
}

void BillScreen::showHeader(const LoadedBillHeader& h)
{
    setBox("TxtType", h.series);
    setBox("MedBillDate", h.date.toString(QStringLiteral("dd/MM/yyyy")));
    showAmounts(h);
    setBox("TxtCommPer", FormatAmount(h.comPer));
    setBox("TxtIpt0", QStringLiteral("0"));
    setBox("TxtRountOff", QStringLiteral("0"));
    ClientCode = h.clientCode;
    setBox("TxtClientName", h.clientName);
    setBox("TxtPlace", h.place);
    LoadedPFlag = h.pFlag;
    Staff1AcCode = h.staff1AcCode;
    Staff2AcCode = h.staff2AcCode;
    ClientAcCode = h.clientAcCode;
    client_.pick(ClientAcCode, h.clientName);
    readClientAddress();
}

void BillScreen::discountFromPercent(BillGrid& grid, int r, const LineColumns& c)
{
    const auto cellOf = [&grid, r](int col) { return sales::cellValue(grid.text(r, col)); };
    grid.setText(r, c.disAmt,
                 lineDiscountFromPercent(kind_, cellOf(c.rate), cellOf(c.taxPer), cellOf(c.disPer), cellOf(c.qty))
                     .toString());
}

void BillScreen::percentBesideAmount(BillGrid& grid, int r, const LineColumns& c)
{
    // An amount of 0 leaves no percent beside it either (the percent that
    // gives 0.00 on this line), as the save stores it.
    const BillLineValues line = gridLine(grid, r, c);
    if (line.disAmt.isNegative())
        return;
    const Decimal beside = percentBesideLineDiscount(kind_, line);
    if (beside == line.disPer)
        return;  // the percent shown gives the amount: it stands, typed or the item's
    // A discount above the line gives no percent a line keeps (150 % of it):
    // none is shown beside it, and Save refuses the line.
    if (lineDiscountPercentLimit().fault(beside)) {
        grid.setText(r, c.disPer, QString());
        grid.setMarked(r, false);
        return;
    }
    grid.setText(r, c.disPer, beside.toString());
    grid.setMarked(r, false);  // worked back, not typed
}

void BillScreen::lineTyped(BillGrid& grid, int r, int col, const LineColumns& c)
{
    const auto cellOf = [&grid, r](int column) { return sales::cellValue(grid.text(r, column)); };
    if (col >= 0 && col == c.disPer) {
        // A percent emptied (Delete) is none typed: the item keeps its own.
        grid.setMarked(r, !grid.text(r, c.disPer).trimmed().isEmpty());
        discountFromPercent(grid, r, c);
    } else if (col == c.rate || col == c.qty) {
        // The figure typed back to what it was before this typing: the
        // line's discount as it was then (a percent worked back from an
        // amount would otherwise move the amount it came from).
        const bool asBefore = grid.LastTypedCol == col && typingLine_.row == r && typingLine_.col == col &&
                              cellOf(col) == sales::cellValue(grid.textBeforeTyping());
        if (asBefore) {
            grid.setText(r, c.disPer, typingLine_.disPer);
            grid.setText(r, c.disAmt, typingLine_.disAmt);
            grid.setMarked(r, typingLine_.marked);
        } else if (cellOf(c.disPer) > Decimal()) {
            discountFromPercent(grid, r, c);
        }
    } else if (col == c.disAmt) {
        percentBesideAmount(grid, r, c);
    }
    CalculateNetTotal();
}

void BillScreen::itemTaken(BillGrid& grid, int r, const LineColumns& c)
{
    grid.setMarked(r, false);  // the item's own percent
    discountFromPercent(grid, r, c);
    CalculateNetTotal();
}

void BillScreen::lineDiscountCell(BillGrid& grid, int r, const LineColumns& c)
{
    if (grid.text(r, c.disPer).trimmed().isEmpty())
        grid.setText(r, c.disPer, QStringLiteral("0"));
    discountFromPercent(grid, r, c);
    CalculateNetTotal();
}

void BillScreen::quantityOrOne(BillGrid& grid, int r, const LineColumns& c)
{
    if (!sales::cellValue(grid.text(r, c.qty)).isZero())
        return;
    grid.setText(r, c.qty, QStringLiteral("1"));
    lineTyped(grid, r, c.qty, c);
}

void BillScreen::lineDone(BillGrid& grid, int r, const LineColumns& c, const QString& discountText)
{
    grid.setText(r, c.disAmt, FormatAmount(sales::cellValue(discountText)));
    if (r == grid.rows() - 1) {
        grid.IncrementRow();
        grid.setText(grid.row(), c.slNo, QString::number(grid.row()));
    } else {
        grid.NextRow();
    }
}

void BillScreen::focusLoaded()
{
    if (EntryMode == u"M") {
        box("MedBillDate")->setFocus();
    } else if (EntryMode == u"D") {
        CmdSave->setEnabled(true);
        CmdSave->setFocus();
    }
}

void BillScreen::showForDeleting()
{
    if (EntryMode != u"D")
        return;
    CmdSave->setEnabled(true);
    LblCrDr->clear();
    showBalance(ClientAcCode, BalanceDate);
}

bool BillScreen::refuseBillNoTypedOver(const ShownRecord& shown)
{
    if ((EntryMode != u"M" && EntryMode != u"D") || LoadedRefNo == 0)
        return false;
    if (!shown.refuseTypedOver(EntryMode == u"M" ? DocumentAction::Save : DocumentAction::Delete))
        return false;
    box("TxtBillno")->setFocus();
    return true;
}

std::optional<QDate> BillScreen::beginDocumentSave(const std::function<void()>& deleteIt)
{
    // The bill goes to the client its box names, never to one picked before
    // the name was typed over.
    if (EntryMode != u"D")
        settleClient();
    // A box's figure above what the books take is refused before the net is
    // rounded, so the round-off shown is never one of the refused figure's.
    if (RefuseFiguresAboveCap(this, QString::fromLatin1(InvalidData), MsgIcon::Critical, [this] { CalculateNetTotal(); })) {
        paintModes(CmdAdd);
        return std::nullopt;
    }
    // The bill is worked out once more from its lines and boxes as they
    // stand, whatever keys or clicks led here, and saved with the net the
    // net total box shows once entered: rounded to whole rupees, its
    // round-off beside it; the screen shows it so while it is stored and
    // printed.
    if (EntryMode != u"D") {
        CalculateNetTotal();
        if (figures_.net.isNegative()) {
            seams::prompt().message(QString::fromLatin1(DiscountAboveBill), {}, MsgIcon::Critical);
            paintModes(CmdAdd);
            box("TxtDiscount")->setFocus();
            return std::nullopt;
        }
        setBox("TxtNetTotal", figures_.roundOff.isZero() ? FormatAmount(figures_.net) : figures_.net.toString(0));
        setBox("TxtRountOff", roundOffText(figures_.roundOff));
    }
    const QDate date = QDate::fromString(box("MedBillDate")->text(), QStringLiteral("dd/MM/yyyy"));
    if (refuseInvalid(date) || !beginSave())
        return std::nullopt;
    if (EntryMode == u"D") {
        deleteIt();
        return std::nullopt;
    }
    return date;
}

bool BillScreen::cessKey(int keyCode)
{
    // No percent: the cess stands as typed (or as stored), and a key that
    // types nothing here (Enter, Tab, an arrow) leaves it so; a digit typed
    // works the cess out from the percent it makes (netFollowsTyping).
    if (boxText("TxtCessPer").isEmpty())
        return moveKey(keyCode, "TxtDisPer", "TxtGross");
    std::optional<sales::CessFigures> f;
    try {
        f = sales::cessFigures(value("TxtGross"), value("TxtTaxAmount"), value("TxtCessPer"));
    } catch (const std::overflow_error&) {
    }
    if (!f || AboveCap(f->cess) || AboveCap(f->total)) {
        // A cess beyond what the books take: said when the clerk would leave
        // the box, and the percent refused whole, back to what the box held
        // before the typing, the focus kept.
        if (keyCode != vk::Return && keyCode != vk::Down && keyCode != vk::Up)
            return false;
        RefuseTypedFigure(box("TxtCessPer"));
        CalculateNetTotal();  // the bill follows the percent it went back to
        sayTooLarge();
        return true;
    }
    // Shown as the bill works it out, cut to paise: a key that types nothing
    // (Enter, Ctrl on the way to another window) leaves no cess on the
    // screen that the bill would not store, and a percent emptied leaves
    // the cess standing as a figure the books take.
    const Decimal gross = value("TxtGross"), tax = value("TxtTaxAmount");
    const Decimal cess = sales::netTotal({gross, tax, value("TxtCessPer"), {}, {}, {}}).cess;
    setBox("TxtCess", FormatAmount(cess));
    setBox("TxtTotal", FormatAmount(gross + tax + cess));
    return moveKey(keyCode, "TxtDisPer", "TxtGross");
}

QGroupBox* BillScreen::addFooter(QBoxLayout* outer, QGridLayout* foot, const QString& title)
{
    twoPairsARow(foot);
    QGridLayout* buckets = bucketBoxes();
    limitAmountBoxes();
    auto* frame = new QGroupBox(title, this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(LblCrDr);
    LblCrDr->show();
    // The bucket table with the frame under it, beside the sums.
    auto* side = new QVBoxLayout;
    side->addLayout(buckets);
    side->addWidget(frame);
    auto* footRow = new QHBoxLayout;
    footRow->addLayout(foot, 3);
    footRow->addLayout(side, 2);
    outer->addLayout(footRow);
    outer->addLayout(buttonRow());
    return frame;
}

QTableWidget* BillScreen::addLineGrid(QBoxLayout* outer, const char* name)
{
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("FRAMSF"));
    auto* frameLayout = new QVBoxLayout(frame);
    // The lines take the frame's whole width, and the frame the window's:
    // their columns need every pixel.
    frameLayout->setContentsMargins(2, 2, 2, 2);
    const QMargins m = outer->contentsMargins();
    outer->setContentsMargins(4, m.top(), 4, m.bottom());
    auto* table = new QTableWidget(frame);
    table->setObjectName(QString::fromLatin1(name));
    frameLayout->addWidget(table);
    outer->addWidget(frame, 1);
    return table;
}

void BillScreen::readClientAddress()
{
    const ClientAddress a = clientAddress(Cn(), ClientAcCode);
    ClientAdd1 = a.add1;
    ClientAdd2 = a.add2;
    ClientCity = a.city;
    ClientDistrict = a.district;
    ClientState = a.state;
}

void BillScreen::clearClient()
{
    client_.forget();
    ClientAcCode.clear();
    ClientCode = 0;
    ClientAdd1.clear();
    ClientAdd2.clear();
    ClientCity.clear();
    ClientDistrict.clear();
    ClientState.clear();
    Staff1Code = Staff2Code = 0;
    Staff1AcCode.clear();
    Staff2AcCode.clear();
    LoadedRefNo = 0;
    Opened = {};
    BillNoToSave.clear();
    LoadedPFlag.clear();
}

void BillScreen::takeClient(int row)
{
    LblCrDr->clear();
    setBox("TxtClientName", FraList->cell(row, 0).trimmed());
    setBox("TxtPlace", FraList->cell(row, 1).trimmed());
    ClientAcCode = FraList->cell(row, 2).trimmed();
    ClientCode = ClientAcCode.toInt();
    client_.pick(ClientAcCode, boxText("TxtClientName"));
    readClientAddress();
    FraList->hide();
    showBalance(ClientAcCode, BalanceDate);
    CmdSave->setFocus();
}

bool BillScreen::refuseInvalid(const QDate& date)
{
    if (refuseLineAboveCap()) {
        paintModes(CmdAdd);
        return true;
    }
    if (EntryMode != u"D" && refuseRowWithoutItem()) {
        paintModes(CmdAdd);
        return true;
    }
    // A bill saved has lines (a deleted one had them when it was loaded).
    const bool hasLines = EntryMode == u"D" ? !boxText("TxtGross").isEmpty() : figures_.hasFigures();
    if (hasLines && !boxText("TxtBillno").isEmpty() && date.isValid())
        return false;
    seams::prompt().message(QString::fromLatin1(InvalidData), {}, MsgIcon::Critical);
    paintModes(CmdAdd);
    box("TxtClientName")->setFocus();
    return true;
}

void BillScreen::openClientList()
{
    openList(3, 3500, 1450, 6815, {3750, 3750, 0});
}

void BillScreen::watchClientBox(QLineEdit* b)
{
    client_ = PickedCode(b, PickedCode::namedIn(QStringLiteral("Client_Mst"), QStringLiteral("Cl_AcCode"),
                                                QStringLiteral("Cl_Name"), QStringLiteral("Cl_Type = 'N'")));
}

void BillScreen::settleClient()
{
    const QString before = ClientAcCode;
    if (client_.settle() == PickedCode::Taken::Kept)
        return;
    const ClientAddress left = clientAddress(Cn(), before);
    ClientAcCode = client_.code().toString().trimmed();
    ClientCode = ClientAcCode.toInt();
    readClientAddress();
    // The place and TIN the client left go with it; a client named brings its own.
    const ClientAddress taken = clientAddress(Cn(), ClientAcCode);
    const auto follow = [this](const char* name, const QString& leftText, const QString& takenText) {
        QLineEdit* b = box(name);
        if (b && (!ClientAcCode.isEmpty() || b->text().trimmed() == leftText))
            b->setText(takenText);
    };
    follow("TxtPlace", left.add1, taken.add1);
    follow("TxtTin", left.tin, taken.tin);
    LblCrDr->clear();
    if (!ClientAcCode.isEmpty())
        showBalance(ClientAcCode, BalanceDate);
}

bool BillScreen::clientBoxKey(QLineEdit* b, int k, const std::function<void()>& onEnter)
{
    if (k == vk::F1) {
        openClientList();
        paintModes(CmdAdd);
        return true;
    }
    if (k == vk::Return) {
        settleClient();
        if (EntryMode == u"M") {
            LblCrDr->clear();
            showBalance(ClientAcCode, BalanceDate);
        }
        if (onEnter)
            onEnter();
        box("TxtPlace")->setFocus();
        return true;
    }
    if (k == vk::Down && EntryMode == u"M" && !b->text().trimmed().isEmpty()) {
        box("TxtPlace")->setFocus();
        return true;
    }
    return k == vk::Up || k == vk::Down;
}

void BillScreen::newDocument()
{
    paintModes(CmdAdd);
    EntryMode = QStringLiteral("A");
    FraList->hide();
    clearDocument();
}

void BillScreen::openDocumentList(const QString& mode, QPushButton* button, std::initializer_list<int> widths)
{
    paintModes(button);
    EntryMode = mode;
    clearDocument();
    FraList->searchFlag = true;
    openList(1, 1500, 1450, 11295, widths);
}

void BillScreen::deleteAsked(const QString& question, const std::function<void()>& deleteIt)
{
    if (!seams::prompt().askYesNo(question, {}, false)) {
        endSave();
        return;
    }
    deleteIt();
    seams::prompt().message(QStringLiteral("Deleted Successfully"));
    remove();
    endSave();
}

void BillScreen::showDesignTexts(std::span<const DesignText> texts)
{
    for (const DesignText& t : texts)
        setBox(t.box, QString::fromLatin1(t.text));
}

bool BillScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CmdSave) {
        if (event->type() == QEvent::FocusIn && !SaveBusy)
            paint(CmdSave, winColor(ClrBackGround.Cm_Bcf));
        return QWidget::eventFilter(watched, event);
    }
    auto* b = qobject_cast<QLineEdit*>(watched);
    if (!b)
        return QWidget::eventFilter(watched, event);
    const QString name = b->objectName();
    if (event->type() == QEvent::FocusIn) {
        if (colouredBoxes().contains(name))
            SetFocusColor(b, this);
        if (name == u"MedBillDate")
            b->setCursorPosition(0);
        else if (name == u"TxtClientName")
            ListKind = 3;
        else if (name == u"TxtNetTotal")
            roundOff();  // the net as it stands rounded: a second entry changes nothing
        else if (name == u"TxtCessPer")
            // The percent stands as it is, whatever brought the focus here
            // (Up from the discount, a click, the window or a child window
            // of the main window activated again): it changes only by keys
            // typed into it. Selected, the digits typed next replace it.
            b->selectAll();
        return false;
    }
    if (event->type() == QEvent::KeyPress)
        return boxKeyPress(b, event);
    return QWidget::eventFilter(watched, event);
}

void BillScreen::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the screen; with the list open it only closes the list.
    if (event->key() == Qt::Key_Escape && !FraList->isVisible()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BillScreen::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra
