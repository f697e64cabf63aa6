#include "FrmSales.h"

#include "BillGrid.h"
#include "ClrSetup.h"
#include "Database.h"
#include "FormStyle.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "SalesArithmetic.h"
#include "SalesBill.h"
#include "Seams.h"
#include "TextFormat.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra {

namespace {

constexpr int F8 = 119;

QString dateText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The boxes' texts when the screen opens.
constexpr BillScreen::DesignText DesignTexts[] = {{"TxtType", "B"}, {"TxtCessPer", "0"}, {"TxtDisPer", "0"}, {"TxtRountOff", "0"}};

}  // namespace

FrmSales::FrmSales(QWidget* parent) : BillScreen(QStringLiteral("FrmSales"), QStringLiteral("Item Sales"), BillKind::Sales, parent)
{
    auto* outer = new QVBoxLayout(this);

    // Header.
    auto* head = new QGridLayout;
    labelled(head, 0, 0, "Bill No", "TxtBillno", 90)->setMaxLength(18);
    QLineEdit* date = labelled(head, 0, 2, "Date", "MedBillDate", 100);
    date->setInputMask(QStringLiteral("99/99/9999"));
    labelled(head, 0, 4, "Type", "TxtType", 30)->setMaxLength(1);
    watchClientBox(labelled(head, 1, 0, "Client Name", "TxtClientName"));
    box("TxtClientName")->setMaxLength(100);
    labelled(head, 1, 2, "Place", "TxtPlace")->setMaxLength(100);
    labelled(head, 1, 4, "Place1", "TxtPlace1")->setMaxLength(100);
    labelled(head, 0, 6, "Tin", "TxtTin")->setMaxLength(30);
    outer->addLayout(head);

    // Lines.
    MsfSales = addLineGrid(outer, "MsfSales");
    using K = CellKind;
    grid_ = new BillGrid(MsfSales,
                         {{QStringLiteral("Sl No."), 750},
                          {QStringLiteral("Item Code"), 1000, K::Code},
                          {QStringLiteral("Item Name"), 4200},
                          {QStringLiteral("Rate"), 1400, K::Number, false, true},
                          {QStringLiteral("Bag"), 0, K::Number, false, true},
                          {QStringLiteral("Qty"), 800, K::Number, true, true},
                          {QStringLiteral("Tax%"), 800, K::Number, true, true},
                          {QStringLiteral("Disc%"), 800, K::Number, false, true},
                          {QStringLiteral("DiscAmt"), 1000, K::Number, false, true},
                          {QStringLiteral("Gross Total"), 1400, K::Fixed, false, true},
                          {QStringLiteral("Tax Amt  l"), 1000, K::Fixed, false, true},
                          {QStringLiteral("Total"), 1500, K::Fixed, false, true},
                          {QStringLiteral("ITCD"), 0},
                          {QStringLiteral("UCode"), 0}},
                         GridRows, ColItemCode, ColItemName);
    grid_->typed = [this](int row, int col) { lineTyped(*grid_, row, col, columnsOf<FrmSales>()); };
    capLines(*grid_, columnsOf<FrmSales>());
    grid_->key = [this](int keyCode) { gridKey(keyCode); };
    MsfSales->installEventFilter(this);

    // Footer.
    auto* foot = new QGridLayout;
    labelled(foot, 0, 0, "Gross Total", "TxtGross");
    labelled(foot, 0, 2, "Tax Amt", "TxtTaxAmount");
    labelledPair(foot, 0, 4, "Cess", "TxtCessPer", "TxtCess")->installEventFilter(this);
    labelledPair(foot, 1, 0, "Disc(%)", "TxtDisPer", "TxtDiscount")->installEventFilter(this);
    labelled(foot, 1, 2, "Coolie", "TxtCoolie");
    labelled(foot, 1, 4, "Freight", "TxtFright");
    labelled(foot, 2, 0, "Other Add\\Ded", "TxtOtherAdd");
    labelled(foot, 2, 2, "Com. %", "TxtCommPer", 50);
    labelled(foot, 2, 4, "Total", "TxtTotal");
    labelled(foot, 3, 0, "Net Total", "TxtNetTotal");
    labelled(foot, 3, 2, "Rount Off", "TxtRountOff");
    QGroupBox* salesFrame = addFooter(outer, foot, QStringLiteral("SALES"));
    QLineEdit* dayTotal = newBox("TxtSalesAmt", salesFrame);
    dayTotal->setReadOnly(true);
    salesFrame->layout()->addWidget(dayTotal);
    LblPrevRate = new QLabel(salesFrame);
    LblPrevRate->setObjectName(QStringLiteral("LblPrevRate"));
    salesFrame->layout()->addWidget(LblPrevRate);

    netFollowsTyping({"TxtDiscount", "TxtCoolie", "TxtFright", "TxtOtherAdd", "TxtCessPer", "TxtCess", "TxtDisPer"});
    styleBill();
    grid_->fitColumns();
    resize(1000, 620);

    // Loading: filler lines left behind by an interrupted print go first.
    deleteSalesFillerLines(Cn());
    grid_->reset(GridRows);
    setBox("TxtBillno", nextBNumber());
    showDesignTexts(DesignTexts);
    setBox("MedBillDate", dateText(seams::clock().now().date()));
    BalanceDate = seams::clock().now().date();
    EntryMode = QStringLiteral("A");
    paintModes(CmdAdd);
    shown_.keyBoxes({box("TxtBillno")});
    // A new window waits for the series: B or S typed and Enter, by keys alone.
    box("TxtType")->setFocus();
}

FrmSales::~FrmSales() = default;

QString FrmSales::nextBNumber() const { return QString::number(nextSalesBillNo(Cn(), QStringLiteral("B"))); }

// ---------------- lists ----------------

ListQuery FrmSales::GetQuery()
{
    SalesList kind = SalesList::Items;
    if (ListKind == 1)
        kind = SalesList::Bills;
    else if (ListKind == 3)
        kind = SalesList::Clients;
    return salesListQuery(Cn(), kind, FraList->searchFlag, FraList->searchText, CurUserLevel);
}

void FrmSales::openItemList(bool byEnter)
{
    FraList->searchFlag = true;
    if (byEnter)
        openList(0, 3000, 1560, 11675, {6600, 1500, 0, 1000, 1000, 1000}, true);
    else
        openList(0, 3000, 1560, 8675, {4600, 1500, 0, 1000, 1000}, true);
}

void FrmSales::listPicked(int row)
{
    const auto noRecord = [this] {
        seams::prompt().message(QStringLiteral("No Record Found"));
        MsfSales->setFocus();
    };
    switch (ListKind) {
    case 0: {
        const int code = FraList->cell(row, 2).toInt();
        if (code == 0)
            return noRecord();
        fillLine(grid_->row(), code, FraList->cell(row, 0));
        MsfSales->setFocus();
        return;
    }
    case 1: {
        const QString date = FraList->cell(row, 2);
        if (date.isEmpty() || date == u"0")
            return noRecord();
        record_.SsRefno = record_.StRefno = 0;
        setBox("TxtBillno", FraList->cell(row, 0));
        BillNoToSave = FraList->cell(row, 0);
        LoadedRefNo = record_.StRefno = record_.SsRefno = FraList->cell(row, 3).toInt();
        FraList->hide();
        GetRecord();
        grid_->setCell(1, ColItemCode);
        focusLoaded();
        return;
    }
    case 3:
        setBox("TxtTin", FraList->cell(row, 3));
        takeClient(row);
        return;
    default:
        return;
    }
}

// ---------------- the grid ----------------

void FrmSales::fillLine(int row, int itmCode, const QString& listedName)
{
    grid_->setText(row, ColSlNo, QString::number(row));
    grid_->setText(row, ColItemName, listedName);
    grid_->setText(row, ColItCd, QString::number(itmCode));
    if (const auto item = salesItemByCode(Cn(), itmCode)) {
        grid_->setText(row, ColRate, FormatAmount(item->rate, true));
        grid_->setText(row, ColDisPer, item->salesDiscount.toString());
        grid_->setText(row, ColItemCode, item->userCode);
        grid_->setText(row, ColTaxPer, lookedUpTax(item->tax));
    }
    // The line and the sums as Save stores them: the item's rate, tax and
    // discount worked out with the quantity the line has (none: a line of
    // nothing), never the discount of the item it replaced.
    itemTaken(*grid_, row, columnsOf<FrmSales>());
    grid_->setCell(row, ColRate);
    showPreviousRate(itmCode);
}

bool FrmSales::savedTaxFree() const
{
    // Only an estimate is written without tax: a bill is saved as "B" (or "A")
    // whenever the type box reads anything but "S", empty included.
    return newBillSeries(boxText("TxtType"), boxText("TxtTin")) == u"S";
}

void FrmSales::showPreviousRate(int itmCode)
{
    // Beside the lines, never in the line's Total: that cell is the line's
    // value and tax, which Save stores (a rate shown there read as a total
    // of 120.00 beside a value of 1,813.33 and its tax).
    const int except = EntryMode == u"A" ? 0 : LoadedRefNo;
    const auto rate = previousSalesRate(Cn(), ClientAcCode, itmCode, except);
    LblPrevRate->setText(rate ? QStringLiteral("Last rate: ") + FormatAmount(*rate) : QString());
}

void FrmSales::gridKey(int keyCode)
{
    const int r = grid_->row(), c = grid_->col();
    if (keyCode == vk::F1) {
        if (c == ColItemCode)
            openItemList(false);
        return;
    }
    if (keyCode == F8) {
        if (c < ColQty) {
            CalculateTotal();
            box("TxtDiscount")->setFocus();
        }
        return;
    }
    if (keyCode != vk::Return)
        return;
    const QString cell = grid_->text(r, c).trimmed();
    const auto lineDone = [this, r] {
        grid_->setText(r, ColDisAmt, QStringLiteral("0"));
        percentBesideAmount(*grid_, r, columnsOf<FrmSales>());
        CalculateItemTotal(r);
        CalculateTotal();
        grid_->NextRow();
    };
    switch (c) {
    case ColItemCode:
        if (cell.isEmpty()) {
            if (EntryMode == u"A" && (r == 1 || !grid_->text(r - 1, ColItemCode).trimmed().isEmpty()))
                openItemList(true);
            return;
        }
        if (const auto item = salesItemByUserCode(Cn(), cell)) {
            // An item taken by its code numbers its line, as one from the list does (in Modify too).
            grid_->setText(r, ColSlNo, QString::number(r));
            grid_->setText(r, ColItemName, item->name);
            grid_->setText(r, ColRate, FormatAmount(item->rate, true));
            grid_->setText(r, ColDisPer, item->salesDiscount.toString());
            grid_->setText(r, ColItCd, QString::number(item->code));
            grid_->setText(r, ColTaxPer, lookedUpTax(item->tax));
            itemTaken(*grid_, r, columnsOf<FrmSales>());  // as an item picked from the list is (fillLine)
            LblPrevRate->clear();  // the last rate shown was another item's
            grid_->setCol(ColQty);
        } else {
            // No item has the code: it stays to be seen, and the next key
            // starts a new code over it, as after any move.
            grid_->setCol(ColItemCode);
            grid_->LastTypedCol = -1;
        }
        return;
    case ColRate:
        grid_->setCol(ColQty);
        return;
    case ColBag:
    case ColTaxAmt:
        grid_->NextColumn();
        return;
    case ColQty:
        stockCheck();
        return;
    case ColTaxPer:
        if (boxText("TxtType") == u"B" && sales::cellValue(cell).isZero())
            return;
        lineDone();
        return;
    case ColDisPer:
        lineDiscountCell(*grid_, r, columnsOf<FrmSales>());
        grid_->NextColumn();
        return;
    case ColDisAmt:
        CalculateItemTotal(r);
        CalculateTotal();
        BillScreen::lineDone(*grid_, r, columnsOf<FrmSales>(), cell);
        return;
    default:
        return;
    }
}

void FrmSales::stockCheck()
{
    const int r = grid_->row();
    quantityOrOne(*grid_, r, columnsOf<FrmSales>());
    const auto stock = salesItemStock(Cn(), grid_->text(r, ColItemCode));
    if (!stock)
        return;
    const auto goOn = [this, r] {
        if (boxText("TxtType") != u"A") {
            grid_->NextColumn();
            return;
        }
        grid_->setText(r, ColDisAmt, QStringLiteral("0"));
        CalculateItemTotal(r);
        CalculateTotal();
        grid_->NextRow();
    };
    if (*stock >= sales::cellValue(grid_->text(r, ColQty))) {
        goOn();
    } else if (EntryMode != u"A") {
        grid_->NextColumn();
    } else {
        // A warning only: the line stays as typed.
        seams::prompt().message(QStringLiteral("Stock =") + stock->toString());
        MsfSales->setFocus();
        goOn();
    }
}

// ---------------- arithmetic ----------------

// A line changed, the totals asked for, or a footer box changed: the whole
// bill is worked out again from its lines and boxes as they stand.
void FrmSales::CalculateItemTotal(int) { CalculateNetTotal(); }
void FrmSales::CalculateTotal() { CalculateNetTotal(); }

void FrmSales::CalculateNetTotal()
{
    workOutBill(BillKind::Sales, *grid_, columnsOf<FrmSales>(), footerCharges());
}

// ---------------- boxes ----------------

bool FrmSales::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MsfSales) {
        if (event->type() == QEvent::FocusIn)
            ListKind = 0;
        return BillScreen::eventFilter(watched, event);
    }
    return BillScreen::eventFilter(watched, event);
}

QStringList FrmSales::colouredBoxes() const
{
    return {"TxtBillno", "MedBillDate", "TxtClientName", "TxtGross", "TxtTaxAmount",
            "TxtCessPer", "TxtCess", "TxtDisPer", "TxtDiscount", "TxtOtherAdd",
            "TxtCommPer", "TxtNetTotal"};
}


bool FrmSales::boxKey(QLineEdit* b, int k, QKeyEvent* event)
{
    const QString name = b->objectName();
    const bool enter = k == vk::Return, up = k == vk::Up;
    const auto links = [&](const char* next, const char* previous) { return moveKey(k, next, previous); };
    if (bool handled = false; headerKey(b, k, handled))
        return handled;
    if (name == u"TxtType") {
        return seriesKey(b, k, event, QStringLiteral("BS"), QStringLiteral("B"), [this] {
            grid_->PrepareSerialNo();
            MsfSales->setFocus();
            grid_->setCell(std::max(grid_->row(), 1), ColItemCode);
        });
    }
    if (name == u"TxtDiscount" || name == u"TxtCoolie" || name == u"TxtFright" || name == u"TxtOtherAdd") {
        // Typing is worked out after the key has reached the box
        // (netFollowsTyping); working it out before would rewrite the
        // discount under the key (from its percent) and lose the key.
        if (enter)
            CalculateNetTotal();
        if (name == u"TxtDiscount")
            return links("TxtCoolie", "TxtDisPer");
        if (name == u"TxtCoolie")
            return links("TxtFright", "TxtDiscount");
        if (name == u"TxtFright")
            return links("TxtNetTotal", "TxtCoolie");
        return links("TxtNetTotal", "TxtDiscount");
    }
    if (name == u"TxtNetTotal") {
        if (boxText("TxtType") == u"A")
            return links("CmdSave", "TxtDiscount");
        if (k == 16 || k == 17 || k == 18)
            return false;  // a modifier alone opens nothing
        openClientList();
        return true;
    }
    if (name == u"TxtGross") {
        if (up)
            return true;
        return links("TxtTaxAmount", nullptr);
    }
    if (name == u"TxtTaxAmount") {
        if (enter)
            go(box("TxtCessPer"));
        return enter;
    }
    if (name == u"TxtCessPer")
        return cessKey(k);
    if (name == u"TxtCess")
        return links("TxtDisPer", "TxtGross");
    if (name == u"TxtDisPer") {
        // The discount follows its percent (of the bill before the discount).
        if (enter)
            CalculateNetTotal();
        return links("TxtDiscount", "TxtCessPer");
    }
    if (name == u"TxtCommPer") {
        if (enter) {
            (void)sales::commission(value("TxtGross"), value("TxtCommPer"));  // worked out, not kept
            CalculateNetTotal();
        }
        return enter;
    }
    if (name == u"TxtClientName") {
        return clientBoxKey(b, k, [this, b] {
            if ((EntryMode == u"A" || EntryMode == u"M") && b->text().trimmed().isEmpty() && boxText("TxtType") == u"B")
                b->setText(QStringLiteral("CASH"));
        });
    }
    if (name == u"TxtPlace")
        return links("CmdSave", "TxtClientName");
    return false;
}

// ---------------- modes ----------------

void FrmSales::clearDocument()
{
    shown_.forget();
    ClearTextBoxes(this);
    grid_->reset(GridRows);
    clearClient();
    LblPrevRate->clear();
    record_.StRefno = record_.SsRefno = 0;
}

void FrmSales::add()
{
    newDocument();
    setBox("TxtBillno", nextBNumber());
    setBox("MedBillDate", dateText(seams::clock().now().date()));
    // The next bill is a bill again, not whatever the emptied box would make it.
    setBox("TxtType", QStringLiteral("B"));
    LblCrDr->clear();
    MsfSales->setFocus();
    grid_->setCell(1, ColItemCode);
    setBox("TxtCessPer", QStringLiteral("0"));
    setBox("TxtRountOff", QStringLiteral("0"));
    grid_->PrepareSerialNo();
}

void FrmSales::modify() { openDocumentList(QStringLiteral("M"), CmdModify, {1300, 4500, 1300, 0, 2300, 1300}); }
void FrmSales::remove() { openDocumentList(QStringLiteral("D"), CmdDelete, {1300, 4500, 1300, 0, 2300, 1300}); }

void FrmSales::view()
{
    const QDate d = QDate::fromString(box("MedBillDate")->text(), QStringLiteral("dd/MM/yyyy"));
    const auto sum = daySalesOfWorkstation(Cn(), d);
    setBox("TxtSalesAmt", sum ? sum->toString() : QString());
}

void FrmSales::GetRecord()
{
    grid_->reset(GridRows);
    ClientCode = 0;
    shown_.pick(Cn(), salesBillDocument(), LoadedRefNo, BillNoToSave.trimmed(), [this] { showRecord(); });
    Opened = shown_.opened();
}

void FrmSales::showRecord()
{
    const auto bill = LoadSalesBill(Cn(), LoadedRefNo);
    if (!bill) {
        seams::prompt().message(QStringLiteral("Invalid Bill No"));
        return;
    }
    record_.StRefno = bill->refNo;
    record_.StFs = bill->series;
    showHeader(*bill);
    setBox("TxtFright", FormatAmount(bill->freight));
    setBox("TxtCoolie", FormatAmount(bill->coolie));
    showLoadedCess(bill->cess, bill->taxAmount, Decimal());
    setBox("TxtPlace1", bill->place1);
    setBox("TxtTin", clientAddress(Cn(), ClientAcCode).tin);
    if (bill->lines.empty()) {
        seams::prompt().message(QStringLiteral("Cannot Get Bill Details"));
        return;
    }
    int i = 1;
    for (const SalesBillLine& l : bill->lines) {
        if (grid_->rows() <= i + 1)
            SetFlexRows(MsfSales, i + 2);
        showLine(*grid_, i, l, columnsOf<FrmSales>());
        grid_->setText(i, ColItemCode, l.itemCode);
        grid_->setText(i, ColBag, l.bag.toString());
        ++i;
    }
    BillExtras charges;
    charges.coolie = bill->coolie;
    charges.freight = bill->freight;
    showLoadedRoundOff(BillKind::Sales, {bill->lines.begin(), bill->lines.end()}, *bill, charges);
    showForDeleting();
}

// ---------------- save ----------------

bool FrmSales::billNoNamesAnother()
{
    // A tax invoice changed takes the number its box shows (a number another
    // invoice has is refused when it is saved).
    if (EntryMode == u"M" && boxText("TxtType") == u"A")
        return false;
    return refuseBillNoTypedOver(shown_);
}

void FrmSales::save()
{
    // The bill number box names the bill shown: typed over with another
    // number, the save would write (or delete) the bill shown while the box
    // names another.
    if (billNoNamesAnother())
        return;
    const std::optional<QDate> date = beginDocumentSave([this] { deleteBill(); });
    if (!date)
        return;
    // Each line is the item its code cell names: a code typed over a line's
    // code that no item has leaves the line the item it was, which the bill
    // would store under a code the clerk sees as another.
    for (const int r : lineRows(*grid_, columnsOf<FrmSales>())) {
        const QString shown = grid_->text(r, ColItemCode).trimmed();
        if (shown.isEmpty())
            continue;
        const auto item = salesItemByCode(Cn(), grid_->text(r, ColItCd).trimmed().toInt());
        if (item && item->userCode.trimmed().compare(shown, Qt::CaseInsensitive) == 0)
            continue;
        endSave();
        seams::prompt().message(QStringLiteral("Line %1 (%2): the code %3 is not this item's code. Nothing was saved.")
                                    .arg(r)
                                    .arg(grid_->text(r, ColItemName).trimmed(), shown),
                                {}, MsgIcon::Critical);
        grid_->table()->setFocus();
        grid_->setCell(r, ColItemCode);
        return;
    }
    SalesBillInput in;
    in.mode = EntryMode == u"M" ? QLatin1Char('M') : QLatin1Char('A');
    readHeader(in, *date);
    in.tin = boxText("TxtTin");
    in.billNoBox = boxText("TxtBillno");
    in.loadedSeries = record_.StFs;
    in.loadedBillNo = BillNoToSave;
    in.coolie = value("TxtCoolie");
    in.freight = value("TxtFright");
    in.place1 = boxText("TxtPlace1");
    // Every row with an item, as the bill's figures count them, numbered 1 .. n.
    for (const int r : lineRows(*grid_, columnsOf<FrmSales>())) {
        SalesBillLine l;
        static_cast<BillLineValues&>(l) = gridLine(*grid_, r, columnsOf<FrmSales>());
        l.slNo = int(in.lines.size()) + 1;
        l.itemCode = grid_->text(r, ColItemCode).trimmed();
        l.bag = sales::cellValue(grid_->text(r, ColBag));
        in.lines.push_back(l);
    }
    const bool modifying = EntryMode == u"M";
    const SalesBillSaved saved = SaveSalesBill(Cn(), record_, in);
    if (!saved.saved) {
        endSave();
        seams::prompt().message(saved.refusal);
        return;
    }
    paintModes(modifying ? CmdModify : CmdAdd);
    if (saved.series != u"S")
        createWindowsBill();
    else
        createWindowsEstimate();
    clearDocument();
    endSave();
    add();
}

void FrmSales::deleteBill()
{
    deleteAsked(QStringLiteral("Delete the Sales (Y/N"), [this] { DeleteSalesBill(Cn(), record_.StRefno, Opened); });
}

}  // namespace kovra
