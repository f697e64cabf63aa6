/*
 * Runs the "Item Purchase" bill screen: a header of supplier, site, vehicle, bill number, book
 * type and date, a line grid (MsfPurchase) worked through BillGrid, and a footer of sums, tax
 * buckets and the two accounts that pay for and receive the purchase. Keys in the boxes and the
 * grid are routed through eventFilter to boxKey and gridKey, which move the focus and open pick
 * lists whose choices come back through listPicked. Every change recomputes the whole bill through
 * CalculateNetTotal. Modify and Delete first open the bill list, and picking a bill loads it
 * through GetRecord. Save settles the typed picks, checks the figures, may ask for a narration,
 * and then stores the bill through SavePurchaseBill.
 */
#include "FrmPurchase.h"
#include "NumberEntry.h"

#include "AccTran.h"
#include "AmountInWords.h"
#include "BillGrid.h"
#include "Database.h"
#include "FormStyle.h"
#include "GridRoutines.h"
#include "ItemMaster.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "SalesArithmetic.h"
#include "ScreenRegistry.h"
#include "Seams.h"
#include "TextFormat.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra {

namespace {

// Key codes that gridKey compares against, beside the vk constants used for the other keys.
constexpr int F8 = 119;
constexpr int Insert = 45;

// Same day-first pattern as the date box's mask "99/99/9999" and the parse in typedBill and
// writeText, so a date shown here reads back unchanged.
QString dateText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
Decimal cellValue(const QString& text) { return sales::cellValue(text); }

// The boxes that take amounts or percents: typed text stays a number that fits.
const char* const AmountBoxes[] = {"TxtGross",   "TxtGross4",   "TxtGross12", "TxtGross1",  "TxtGross0",
                                   "TxtIpt4",    "TxtIpt12",    "TxtIpt1",    "TxtIpt0",    "TxtTaxAmount",
                                   "TxtCessPer", "TxtCess",     "TxtUnLdChar", "TxtDisPer", "TxtDiscount",
                                   "TxtOtherAdd", "TxtNetTotal", "TxtDPayment", "TxtCrAmt"};

// The boxes' texts when the screen opens.
// A purchase carries no cess: its percent box reads 0 beside the cess of 0.00.
constexpr BillScreen::DesignText DesignTexts[] = {{"TxtType", "F"}, {"TxtCessPer", "0"}, {"TxtDisPer", "0"}};

}  // namespace

// Each labelled box gets this screen as its event filter, so its keys reach eventFilter and then
// boxKey. The screen opens in Add mode with a proposed bill number and today's date.
FrmPurchase::FrmPurchase(QWidget* parent) : BillScreen(QStringLiteral("FrmPurchase"), QStringLiteral("Item Purchase"), BillKind::Purchase, parent)
{
    CmdDelete->setObjectName(QStringLiteral("cmdDELETE"));
    CmdClose->setObjectName(QStringLiteral("CMDCLOSE"));
    CmdView->hide();  // the View button has no behaviour

    auto* outer = new QVBoxLayout(this);
    const auto labelled = [this](QGridLayout* grid, int row, int col, const char* caption, const char* name,
                                 int maxLength, int width = 0) {
        // With a caption, the label takes column col and the box the next column. Without one (as
        // for TxtType), the box itself sits at col.
        if (caption)
            grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, col++);
        QLineEdit* b = newBox(name);
        b->setMaxLength(maxLength);
        if (width > 0)
            b->setMaximumWidth(width);
        grid->addWidget(b, row, col);
        b->installEventFilter(this);
        return b;
    };

    // Heading band.
    auto* band = new QHBoxLayout;
    auto* heading = new QLabel(QStringLiteral("PURCHASE"), this);
    heading->setObjectName(QStringLiteral("LblHeading"));
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);
    LblClient = new QLabel(this);
    LblClient->setObjectName(QStringLiteral("LblClient"));
    band->addWidget(heading);
    band->addStretch(1);
    band->addWidget(LblClient);
    outer->addLayout(band);

    // Header row.
    auto* head = new QGridLayout;
    labelled(head, 0, 0, "Supplier", "TxtSupplier", 200);
    site_ = PickedCode(labelled(head, 0, 2, "Site", "TxtSite", 100),
                       PickedCode::namedIn(QStringLiteral("Site_Mst"), QStringLiteral("St_Refno"),
                                           QStringLiteral("St_Name"), QStringLiteral("St_Refno <> 0")));
    labelled(head, 0, 4, "Veh No", "TxtVehNo", 50, 130);
    labelled(head, 0, 6, "Bill No", "TxtBillNo", 50, 100);
    labelled(head, 0, 8, nullptr, "TxtType", 1, 30);
    QLineEdit* date = labelled(head, 0, 9, "Date", "MedBillDate", 10, 100);
    date->setInputMask(QStringLiteral("99/99/9999"));
    head->setColumnStretch(1, 3);
    head->setColumnStretch(3, 2);
    outer->addLayout(head);
    // Upper-cases the vehicle number as it is typed and puts the cursor back where it was, because
    // setText alone would move it to the end.
    connect(box("TxtVehNo"), &QLineEdit::textEdited, this, [this](const QString& t) {
        QLineEdit* b = box("TxtVehNo");
        const int at = b->cursorPosition();
        b->setText(t.toUpper());
        b->setCursorPosition(at);
    });
    // A supplier typed by hand is no longer the one picked: its code is found by name at Save.
    connect(box("TxtSupplier"), &QLineEdit::textEdited, this, [this] { ClientAcCode.clear(); });

    // Lines.
    MsfPurchase = new QTableWidget(this);
    MsfPurchase->setObjectName(QStringLiteral("MsfPurchase"));
    outer->addWidget(MsfPurchase, 1);
    using K = CellKind;
    // Thirteen columns in the order of the Column enum. The widths look like legacy units, and
    // fitColumns is applied after styling. The trailing arguments give the row count and the
    // item-name column.
    grid_ = new BillGrid(MsfPurchase,
                         {{QStringLiteral("Sl No."), 750},
                          {QStringLiteral("Item Name"), 4500},
                          {QStringLiteral("Rate"), 1400, K::Number, false, true},
                          {QStringLiteral("Qty"), 800, K::Number, true, true},
                          {QStringLiteral("Tax%"), 800, K::Number, true, true},
                          {QStringLiteral("Disc%"), 800, K::Number, false, true},
                          {QStringLiteral("DiscAmt"), 1000, K::Number, false, true},
                          {QStringLiteral("Gross Tota"), 1400, K::Fixed, false, true},
                          {QStringLiteral("Tax Amt  l"), 1000, K::Fixed, false, true},
                          {QStringLiteral("Nett otal"), 1500, K::Fixed, false, true},
                          {QStringLiteral("ITCD"), 0, K::Fixed, false, true},
                          {QStringLiteral("UCode"), 0},
                          {QStringLiteral("Total"), 800}},
                         GridRows, ColItemName, ColItemName);
    // Each typed cell and the line caps go through shared bill-grid routines that take this
    // screen's column layout. capLines uses PurchaseInvalidData as its refusal text.
    grid_->typed = [this](int row, int col) { lineTyped(*grid_, row, col, columnsOf<FrmPurchase>()); };
    capLines(*grid_, columnsOf<FrmPurchase>(), PurchaseInvalidData);
    grid_->key = [this](int keyCode) { gridKey(keyCode); };
    MsfPurchase->installEventFilter(this);
    // Esc in any pick list goes back to the lines, not to the box that
    // opened it (whose selected text the next key would replace).
    connect(FraList, &PickList::closed, MsfPurchase, qOverload<>(&QWidget::setFocus));

    // The narration, shown over the right of the grid when Save asks for it.
    FraNarr = new QGroupBox(QStringLiteral("Narration"), this);
    FraNarr->setObjectName(QStringLiteral("FraNarr"));
    auto* narrLayout = new QVBoxLayout(FraNarr);
    QLineEdit* narr = newBox("TxtNarr", FraNarr);
    narr->setMaxLength(500);
    narrLayout->addWidget(narr);
    FraNarr->hide();

    // The sums, two to a row in their order, beside the tax table: in longer
    // rows they would not fit the window beside the quick panel once each
    // box is wide enough for the largest amount.
    auto* sums = new QGridLayout;
    labelled(sums, 0, 0, "Gross Total", "TxtGross", 16);
    labelled(sums, 0, 2, "UnLd Chr.", "TxtUnLdChar", 16);
    labelled(sums, 0, 4, "Disc(%)", "TxtDisPer", 16, 60);
    labelled(sums, 1, 0, " Add / Ded", "TxtOtherAdd", 16);
    labelled(sums, 1, 2, "DownPmt", "TxtDPayment", 16);
    labelled(sums, 1, 4, "Disc", "TxtDiscount", 16);
    labelled(sums, 2, 0, "Credit Amt", "TxtCrAmt", 16);
    labelled(sums, 2, 2, "Net Total", "TxtNetTotal", 16);
    // One account finder, limited to accounts with Ac_Fs = 'F', is shared by both the pay account
    // and the purchased-for pick.
    const PickedCode::Finder account = PickedCode::namedIn(QStringLiteral("Ac_Mst"), QStringLiteral("Ac_Code"),
                                                           QStringLiteral("Ac_Name"), QStringLiteral("Ac_Fs = 'F'"));
    payAccount_ = PickedCode(labelled(sums, 3, 0, "Cash Paid By", "TxtCashHeadTemp", 100), account);
    purchasedFor_ = PickedCode(labelled(sums, 3, 2, "Purchased For", "TxtPurchasedFor", 100), account);
    twoPairsARow(sums);
    sums->setRowStretch(sums->rowCount(), 1);

    QGridLayout* taxes = bucketBoxes();
    labelled(taxes, 5, 0, "Tax Amt", "TxtTaxAmount", 16);
    taxes->addWidget(new QLabel(QStringLiteral("Cess(%)"), this), 6, 0);
    QLineEdit* cessPer = newBox("TxtCessPer");
    cessPer->setMaxLength(16);
    cessPer->setMaximumWidth(50);
    cessPer->setReadOnly(true);  // no percent typed here is ever applied
    cessPer->installEventFilter(this);
    QLineEdit* cess = newBox("TxtCess");
    cess->setMaxLength(16);
    // A purchase carries no cess: the box shows the 0 the save stores and
    // takes no typing (its net and credit likewise, as worked-out figures).
    cess->setReadOnly(true);
    cess->installEventFilter(this);
    auto* cessBoxes = new QHBoxLayout;
    cessBoxes->addWidget(cessPer);
    cessBoxes->addWidget(cess, 1);
    taxes->addLayout(cessBoxes, 6, 1, 1, 2);

    auto* foot = new QHBoxLayout;
    foot->addLayout(sums, 3);
    foot->addLayout(taxes, 2);
    outer->addLayout(foot);
    outer->addLayout(buttonRow());
    // Marks the amount and percent boxes as number boxes. This runs only after every box in the
    // layout above has been made, so each name resolves.
    for (const char* name : AmountBoxes)
        SetNumberBox(box(name));
    narr->installEventFilter(this);

    // Typing in these five boxes recomputes the net after the key has landed. boxKey relies on
    // this, as its comment on TxtOtherAdd explains.
    netFollowsTyping({"TxtOtherAdd", "TxtDiscount", "TxtUnLdChar", "TxtDisPer", "TxtDPayment"});
    styleBill();
    grid_->fitColumns();
    resize(1040, 640);

    // Start-up state matches startAdd: an empty grid, the proposed number, today's date, mode "A"
    // and the design texts (type "F", cess and discount percents "0").
    grid_->reset(GridRows);
    NextBillNo = proposal();
    setBox("TxtBillNo", NextBillNo);
    setBox("MedBillDate", dateText(seams::clock().now().date()));
    EntryMode = QStringLiteral("A");
    showDesignTexts(DesignTexts);
    paintModes(CmdAdd);
    // The Enter order starts at the supplier: the first box has the focus when the window shows.
    box("TxtSupplier")->setFocus();
}

FrmPurchase::~FrmPurchase() = default;

// The proposed number, shown as text, only fills TxtBillNo and NextBillNo. Here it is a proposal,
// not a reservation.
QString FrmPurchase::proposal() const { return QString::number(proposedPurchaseBillNo(Cn())); }

// ---------------- lists ----------------

ListQuery FrmPurchase::GetQuery()
{
    // The bill, site, supplier, vehicle, account or item list is chosen by ListKind and narrowed
    // by the list's search flag and text.
    return purchaseListQuery(Cn(), PurchaseList(ListKind), FraList->searchFlag, FraList->searchText);
}

void FrmPurchase::openItemList()
{
    // The item list always opens searching, so a name put in searchText (as insertItem does)
    // filters it at once.
    FraList->searchFlag = true;
    openList(0, 3000, 1560, 9675, {1500, 4600, 1500, 0, 1000, 0, 0}, true);
}

void FrmPurchase::openBoxList(PurchaseList kind)
{
    switch (kind) {
    case PurchaseList::Bills:
        // The bill list uses a wider layout than the box lists. listPicked reads its bill number
        // from column 1, its reference from column 3, and treats an empty column 2 as no bill.
        openList(1, 1500, 2260, 11295, {4500, 1300, 1300, 0, 2300, 1300}, true);
        return;
    case PurchaseList::Sites:
        openList(2, 5280, 1250, 5055, {5000, 0}, true);
        return;
    case PurchaseList::Suppliers:
        openList(3, 5280, 1250, 5055, {5000, 0, 0}, true);
        return;
    case PurchaseList::Vehicles:
        openList(4, 5280, 1250, 5055, {2000, 2000}, true);
        return;
    case PurchaseList::PayAccount:
    case PurchaseList::PurchasedFor:
        // Both account lists share one layout and pass their own kind as the list number, so
        // listPicked can tell them apart.
        openList(int(kind), 5280, 5600, 6555, {5000, 1300}, true);
        return;
    case PurchaseList::Items:
        openItemList();
        return;
    }
}

void FrmPurchase::listPicked(int row)
{
    // Reports an empty pick and returns the focus to the grid, which is where the item and bill
    // lists come from.
    const auto noRecord = [this] {
        seams::prompt().message(QStringLiteral("No Record Found"));
        MsfPurchase->setFocus();
    };
    switch (PurchaseList(ListKind)) {
    case PurchaseList::Items: {
        // Column 3 of the item list holds the item code. A code of 0 means the row was not a real
        // item.
        const int code = FraList->cell(row, 3).toInt();
        FraList->hide();
        if (code == 0)
            return noRecord();
        fillLine(grid_->row(), code);
        MsfPurchase->setFocus();
        return;
    }
    // Choosing a bill loads it in both Modify and Delete. In Delete mode the bill is deleted at
    // once, and the screen goes back to a fresh Add.
    case PurchaseList::Bills: {
        if (FraList->cell(row, 2).isEmpty()) {
            FraList->hide();
            noRecord();
        } else {
            LoadedRefNo = FraList->cell(row, 3).toInt();
            setBox("TxtBillNo", FraList->cell(row, 1));
            GetRecord();
            FraList->hide();
            if (EntryMode == u"D") {
                // The delete passes Opened, which GetRecord read just before the load, together
                // with the picked reference.
                record_.DeletePurchase(LoadedRefNo, Opened);
                add();
                return;
            }
        }
        // This point is reached in Modify, or in Delete only when the picked row had no bill. The
        // grid cursor returns to the first line's item name.
        grid_->setCell(1, ColItemName);
        if (EntryMode == u"M")
            box("TxtSupplier")->setFocus();
        else if (EntryMode == u"D")
            CmdSave->setFocus();
        return;
    }
    case PurchaseList::Sites: {
        const int code = FraList->cell(row, 1).toInt();
        // A site row with code 0 leaves the list open for another choice, unlike the item and bill
        // lists, which close.
        if (code == 0) {
            // The list stays for another choice.
            seams::prompt().message(QStringLiteral("No Record Found"));
            return;
        }
        // Storing the pick in site_ means a later settlePick finds the same code while the box
        // still shows the picked name.
        site_.pick(code, FraList->cell(row, 0));
        SelSiteCode = code;
        FraList->hide();
        box("TxtVehNo")->setFocus();
        return;
    }
    case PurchaseList::Suppliers:
        setBox("TxtSupplier", FraList->cell(row, 0));
        // The supplier's account code comes from hidden column 2. Editing the box by hand
        // afterwards clears it again (see the textEdited connection).
        ClientAcCode = FraList->cell(row, 2);
        FraList->hide();
        box("TxtSite")->setFocus();
        return;
    case PurchaseList::Vehicles:
        setBox("TxtVehNo", FraList->cell(row, 1));
        FraList->hide();
        box("TxtBillNo")->setFocus();
        return;
    case PurchaseList::PayAccount:
        // The pick and its code are kept in step, so save uses the account that was picked, not
        // one found later by name.
        PurchasePayAcCode = FraList->cell(row, 1);
        payAccount_.pick(PurchasePayAcCode, FraList->cell(row, 0));
        FraList->hide();
        CmdSave->setFocus();
        return;
    case PurchaseList::PurchasedFor:
        PurchasedForAcCode = FraList->cell(row, 1);
        purchasedFor_.pick(PurchasedForAcCode, FraList->cell(row, 0));
        FraList->hide();
        CmdSave->setFocus();
        return;
    }
}

// ---------------- the grid ----------------

void FrmPurchase::fillLine(int row, int itmCode)
{
    // An unknown code leaves the line as it was. The item's purchase rate, tax and discount
    // percent fill the cells.
    const auto item = purchaseItemByCode(Cn(), itmCode);
    if (!item)
        return;
    grid_->setText(row, ColSlNo, QString::number(row));
    grid_->setText(row, ColItemName, item->name);
    grid_->setText(row, ColRate, FormatAmount(item->prhRate));
    grid_->setText(row, ColItCd, QString::number(item->code));
    grid_->setText(row, ColTaxPer, FormatAmount(item->tax));
    grid_->setText(row, ColDisPer, FormatAmount(item->prhDiscount));
    grid_->setText(row, ColGross, item->prhRate.toString());
    // The line and the sums as Save stores them: the item's rate, discount
    // and tax worked out with the quantity the line has (none: a line of
    // nothing, not the rate the gross cell was given above), never the
    // discount of the item it replaced.
    itemTaken(*grid_, row, columnsOf<FrmPurchase>());
    // The cursor moves to the rate so the item's purchase rate can be confirmed or changed first.
    grid_->setCell(row, ColRate);
}

// Insert creates an item from a typed name and then opens the item list already filtered to it, so
// the new item can be picked onto the line.
void FrmPurchase::insertItem()
{
    const auto answer = seams::prompt().input(QStringLiteral("Enter the Item Name"), QStringLiteral("Enter New Itm Name"));
    const QString name = answer ? answer->trimmed() : QString();
    // A cancelled or blank answer creates nothing and returns to the grid.
    if (name.isEmpty()) {
        MsfPurchase->setFocus();
        return;
    }
    ItemMaster item;
    item.ItmCode = 0;
    item.ItmName = name;
    item.SaveItm();  // a refusal is announced there
    FraList->searchText = name;
    // gridKey opens the item list on F1 only from the item-name column, so the cursor is put there
    // first.
    grid_->setCol(ColItemName);
    gridKey(vk::F1);
}

void FrmPurchase::gridKey(int keyCode)
{
    const int r = grid_->row(), c = grid_->col();
    if (keyCode == Insert) {
        insertItem();
        return;
    }
    if (keyCode == vk::F1) {
        if (c == ColItemName)
            openItemList();
        return;
    }
    // F8 from any column left of Qty totals the bill and jumps to the footer. From Qty and beyond
    // it does nothing.
    if (keyCode == F8) {
        if (c < ColQty) {
            CalculateTotal();
            box("TxtGross")->setFocus();
        }
        return;
    }
    if (keyCode != vk::Return)
        return;
    const QString cell = grid_->text(r, c).trimmed();
    switch (c) {
    case ColItemName:
        if (!cell.isEmpty())
            grid_->NextColumn();
        else if (EntryMode == u"A" && (r == 1 || !grid_->text(r - 1, ColItemName).trimmed().isEmpty()))
            openItemList();
        return;
    case ColRate:
    case ColTaxPer:
    case ColTaxAmt:
        grid_->NextColumn();
        return;
    case ColQty:
        // An empty quantity is set to one before moving on, so every line that is entered carries
        // a quantity.
        quantityOrOne(*grid_, r, columnsOf<FrmPurchase>());
        grid_->NextColumn();
        return;
    case ColDisPer:
        lineDiscountCell(*grid_, r, columnsOf<FrmPurchase>());
        grid_->NextColumn();
        return;
    // Enter on the discount amount closes the line: the percent is worked out from the amount, the
    // bill is recomputed, and lineDone moves to the next line.
    case ColDisAmt: {
        percentBesideAmount(*grid_, r, columnsOf<FrmPurchase>());
        CalculateItemTotal(r);
        CalculateTotal();
        lineDone(*grid_, r, columnsOf<FrmPurchase>(), cell);
        return;
    }
    default:
        return;
    }
}

// ---------------- arithmetic ----------------

// A line changed, the totals asked for, or a footer box changed: the whole
// bill is worked out again from its lines and boxes as they stand (the
// discount from its percent, the credit from the down payment).
void FrmPurchase::CalculateItemTotal(int) { CalculateNetTotal(); }
void FrmPurchase::CalculateTotal() { CalculateNetTotal(); }

// Recomputes the footer boxes from the grid lines and these five footer inputs. For example, with
// gross 1000 and discount percent 10, workOutBill writes the discount from the percent. NetAmount
// keeps the resulting net.
void FrmPurchase::CalculateNetTotal()
{
    BillCharges ch;
    ch.disPer = value("TxtDisPer");
    ch.discount = value("TxtDiscount");
    ch.otherAdd = value("TxtOtherAdd");
    ch.unloading = value("TxtUnLdChar");
    ch.downPayment = value("TxtDPayment");
    workOutBill(BillKind::Purchase, *grid_, columnsOf<FrmPurchase>(), ch);
    NetAmount = figures().net;
}

// ---------------- boxes ----------------

bool FrmPurchase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MsfPurchase) {
        // ListKind is reset to 0 whenever the grid takes the focus.
        if (event->type() == QEvent::FocusIn) {
            ListKind = 0;
            SetFocusColor(MsfPurchase, this);
        }
        // After colouring, the grid's events still go through the base class, which drives the
        // BillGrid key handling.
        return BillScreen::eventFilter(watched, event);
    }
    if (watched == CmdSave) {
        if (event->type() == QEvent::FocusIn)
            SetFocusColor(CmdSave, this);
        return BillScreen::eventFilter(watched, event);
    }
    auto* b = qobject_cast<QLineEdit*>(watched);
    if (!b)
        return BillScreen::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        SetFocusColor(b, this);
        // The cursor goes to the start of the masked date so typing fills it from the first digit.
        if (b->objectName() == u"MedBillDate")
            b->setCursorPosition(0);
        // Focus events are not swallowed, so the box still receives its own focus handling.
        return false;
    }
    // A click on Gross Total enables Save and recomputes, giving a way to finish a bill with the
    // mouse.
    if (event->type() == QEvent::MouseButtonPress && b->objectName() == u"TxtGross") {
        CmdSave->setEnabled(true);
        CalculateTotal();
        return false;
    }
    if (event->type() == QEvent::KeyPress)
        return boxKeyPress(b, event);
    return BillScreen::eventFilter(watched, event);
}

// Returns true when the key has been used and must not reach the box. links gives the common
// Enter/Down-forward and Up-back moves.
bool FrmPurchase::boxKey(QLineEdit* b, int k, QKeyEvent* event)
{
    const QString name = b->objectName();
    const bool enter = k == vk::Return, up = k == vk::Up, down = k == vk::Down;
    const auto links = [&](const char* next, const char* previous, bool downToo = true) {
        if ((enter || (down && downToo)) && next) {
            go(next == QLatin1String("CmdSave") ? static_cast<QWidget*>(CmdSave) : box(next));
            return true;
        }
        if (up && previous) {
            go(box(previous));
            return true;
        }
        // For example, TxtVehNo passes downToo false, so Down there returns false and reaches the
        // box. Up with no previous box, or Enter with no next, is swallowed.
        return up || (enter && !next);  // Up with nowhere to go stays
    };
    const auto notBlank = [&] { return !b->text().trimmed().isEmpty(); };
    const auto payList = [this] { openBoxList(PurchaseList::PayAccount); };

    if (name == u"TxtSupplier") {
        if (k == vk::F1) {
            openBoxList(PurchaseList::Suppliers);
            return true;
        }
        // A blank supplier keeps the focus, so the Enter order cannot skip it.
        if (enter) {
            if (notBlank())
                go(box("TxtSite"));
            return true;
        }
        return false;
    }
    if (name == u"TxtSite") {
        if (k == vk::F1) {
            openBoxList(PurchaseList::Sites);
            return true;
        }
        // An unmatched site name opens the site list and stays on the box. Down skips this settle
        // and only checks that the box is filled.
        if (enter && !settlePick(site_, PurchaseList::Sites))
            return true;
        if (enter || down) {
            // With no site to pick (none kept yet) the box is passed blank.
            if (notBlank() || Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Site_Mst WHERE St_Refno <> 0")).toInt() == 0)
                go(box("TxtVehNo"));
            return true;
        }
        return links(nullptr, "TxtSupplier");
    }
    if (name == u"TxtVehNo") {
        if (k == vk::F1) {
            openBoxList(PurchaseList::Vehicles);
            return true;
        }
        return links("TxtBillNo", "TxtSite", false);
    }
    if (name == u"TxtBillNo") {
        if (enter || down) {
            // A bill number is required before moving on, and the box is not trimmed here.
            if (!b->text().isEmpty())
                go(box("TxtType"));
            return true;
        }
        return links(nullptr, "TxtSite");
    }
    if (name == u"TxtType") {
        const QString t = event->text().toUpper();
        // Only F or S is accepted in either case and replaces the box text, so the type is always
        // a single upper-case letter.
        if (t == u"F" || t == u"S") {
            b->setText(t);
            return true;
        }
        if (enter) {
            if (b->text().trimmed().isEmpty())
                b->setText(QStringLiteral("F"));
            go(box("MedBillDate"));
            return true;
        }
        // Keys without text, such as arrows, pass to the box. Any other character is dropped.
        return !event->text().isEmpty();  // every other character is dropped
    }
    if (name == u"MedBillDate") {
        if (enter) {
            // Leaving the date enters the grid at row 1 or at the current row if that is later,
            // with serial numbers prepared.
            grid_->PrepareSerialNo();
            MsfPurchase->setFocus();
            grid_->setCell(std::max(grid_->row(), 1), ColItemName);
            return true;
        }
        return links(nullptr, "TxtBillNo");
    }
    if (name == u"TxtGross") {
        // Gross Total is the first footer box, so Up stays there.
        if (up)
            return true;
        return links("TxtUnLdChar", nullptr);
    }
    if (name == u"TxtUnLdChar") {
        if (enter)
            CalculateNetTotal();
        return links("TxtDisPer", "TxtGross");
    }
    if (name == u"TxtDisPer") {
        // The discount follows its percent (of the bill before the discount).
        if (enter)
            CalculateNetTotal();
        return links("TxtOtherAdd", "TxtUnLdChar");
    }
    if (name == u"TxtOtherAdd" || name == u"TxtDiscount") {
        // Typing is worked out after the key has reached the box
        // (netFollowsTyping); working it out before would rewrite the
        // discount under the key (from its percent) and lose the key.
        if (enter)
            CalculateNetTotal();
        return links("TxtDPayment", "TxtDisPer");
    }
    if (name == u"TxtDPayment") {
        if (enter) {
            CalculateNetTotal();  // the credit follows the down payment
            // A positive down payment needs the account it is paid from. Otherwise the focus goes
            // straight to the purchased-for account.
            go(value("TxtDPayment") > Decimal() ? box("TxtCashHeadTemp") : box("TxtPurchasedFor"));
            return true;
        }
        return links(nullptr, "TxtOtherAdd");
    }
    if (name == u"TxtCashHeadTemp") {
        // F1, or Enter on an empty box, opens the pay-account list. Enter on a typed name settles
        // it and moves to Save only when a match is found.
        if (k == vk::F1 || (enter && !notBlank())) {
            payList();
            return true;
        }
        if (enter) {
            if (settlePick(payAccount_, PurchaseList::PayAccount))
                go(CmdSave);
            return true;
        }
        return links(nullptr, "TxtNetTotal");
    }
    if (name == u"TxtPurchasedFor") {
        if (k == vk::F1) {
            openBoxList(PurchaseList::PurchasedFor);
            return true;
        }
        if (enter) {
            if (settlePick(purchasedFor_, PurchaseList::PurchasedFor))
                go(CmdSave);
            return true;
        }
        // Up returns to the cash account only if one was entered, since the Enter order skips it
        // when there is no down payment.
        return links(nullptr, boxText("TxtCashHeadTemp").isEmpty() ? "TxtDPayment" : "TxtCashHeadTemp");
    }
    if (name == u"TxtNetTotal") {
        if (enter) {
            // The same branching as after the down payment: with none, Save is next. Otherwise the
            // pay account is asked for, either from its list or in its box.
            if (value("TxtDPayment") <= Decimal())
                go(CmdSave);
            else if (boxText("TxtCashHeadTemp").isEmpty())
                payList();
            else
                go(box("TxtCashHeadTemp"));
            return true;
        }
        return links(nullptr, "TxtDisPer");
    }
    if (name == u"TxtTaxAmount") {
        if (enter)
            go(box("TxtCessPer"));
        // Only Enter is used. Every other key reaches the box.
        return enter;
    }
    // The read-only cess boxes still follow the footer order: Down or Enter leads to the sums, and
    // Up leads back.
    if (name == u"TxtCess")
        return links("TxtDisPer", "TxtGross");
    if (name == u"TxtCessPer") {
        if (up)
            return true;
        return links("TxtUnLdChar", nullptr);
    }
    return false;
}

// ---------------- modes ----------------

void FrmPurchase::clearCodes()
{
    // A bill's parties and accounts never carry over to the next bill.
    ClientAcCode.clear();
    ClientAdd1.clear();
    ClientAdd2.clear();
    ClientCity.clear();
    ClientDistrict.clear();
    // The three picks are forgotten and the held codes are then refreshed from them, so both
    // become empty together.
    for (PickedCode* pick : {&site_, &payAccount_, &purchasedFor_})
        pick->forget();
    codesFromPicks();
}

void FrmPurchase::codesFromPicks()
{
    // The held codes always mirror the picks. The account codes are trimmed, and the site becomes
    // an integer.
    SelSiteCode = site_.code().toInt();
    PurchasePayAcCode = payAccount_.code().toString().trimmed();
    PurchasedForAcCode = purchasedFor_.code().toString().trimmed();
}

// Settles the box text against its pick and refreshes the codes. When nothing matches (NotFound),
// the pick's list opens and false is returned, so the caller stops.
bool FrmPurchase::settlePick(PickedCode& pick, PurchaseList list)
{
    const PickedCode::Taken taken = pick.settle();
    codesFromPicks();
    if (taken != PickedCode::Taken::NotFound)
        return true;
    openBoxList(list);
    return false;
}

bool FrmPurchase::settlePicks()
{
    // Short-circuits at the first failure, so at most one list opens, in the order site, pay
    // account, purchased-for.
    return settlePick(site_, PurchaseList::Sites) && settlePick(payAccount_, PurchaseList::PayAccount) &&
           settlePick(purchasedFor_, PurchaseList::PurchasedFor);
}

void FrmPurchase::clearBill()
{
    // The date survives the clear, so several bills can be keyed for the same day.
    const QString date = box("MedBillDate")->text();
    ClearTextBoxes(this);
    setBox("MedBillDate", date);
    // Puts back the "0" that ClearTextBoxes removed from the read-only cess percent.
    setBox("TxtCessPer", QStringLiteral("0"));
    grid_->reset(GridRows);
    clearCodes();
    LoadedRefNo = 0;
    // Dropping the loaded reference and Opened keeps a later save from being treated as a change
    // to the bill that was cleared.
    Opened = {};
    LblClient->clear();
}

void FrmPurchase::startAdd()
{
    EntryMode = QStringLiteral("A");
    paintModes(CmdAdd);
    FraList->hide();
    clearBill();
    NextBillNo = proposal();
    setBox("TxtBillNo", NextBillNo);
    setBox("TxtType", QStringLiteral("F"));
    setBox("MedBillDate", dateText(seams::clock().now().date()));
}

// FraNarr is placed here by hand because it is outside the layouts. For example, with the grid at
// x 10 and 800 wide, the frame is 400 wide and starts at 409, just under the header row.
void FrmPurchase::showNarration()
{
    // Over the right half of the grid, below its heading row, as tall as the
    // frame needs: the frame lies outside the layouts, so it is placed here.
    const QRect g = MsfPurchase->geometry();
    const int width = g.width() / 2;
    const int top = g.top() + MsfPurchase->horizontalHeader()->height();
    FraNarr->setGeometry(g.right() - width, top, width, FraNarr->sizeHint().height());
    FraNarr->show();
    FraNarr->raise();
    box("TxtNarr")->setFocus();
}

void FrmPurchase::add()
{
    startAdd();
    box("TxtSupplier")->setFocus();
}

void FrmPurchase::modifyOrDelete(const QString& mode, QPushButton* button)
{
    // The bill list opens on a cleared screen. The rest of Modify or Delete happens when a bill is
    // picked in listPicked.
    paintModes(button);
    EntryMode = mode;
    clearBill();
    openBoxList(PurchaseList::Bills);
}

void FrmPurchase::modify() { modifyOrDelete(QStringLiteral("M"), CmdModify); }
void FrmPurchase::remove() { modifyOrDelete(QStringLiteral("D"), CmdDelete); }

void FrmPurchase::GetRecord()
{
    LblClient->clear();
    // Opened is read before the bill is loaded, and the save or delete later passes it on. A
    // missing bill leaves the screen cleared with a message.
    Opened = OpenedDocument::read(Cn(), purchaseBillDocument(), LoadedRefNo, boxText("TxtBillNo"));
    const auto bill = LoadPurchaseBill(Cn(), LoadedRefNo);
    if (!bill) {
        seams::prompt().message(QString::fromLatin1(PurchaseNoBill));
        return;
    }
    grid_->reset(GridRows);
    TotalQty = bill->totalQty;
    ClientAcCode = bill->clientAcCode;
    setBox("MedBillDate", dateText(bill->date));
    setBox("TxtVehNo", bill->vehNo);
    setBox("TxtType", bill->type);
    setBox("TxtSupplier", bill->supplierName);
    setBox("TxtNarr", bill->narration);
    // Gross, tax and discount figures come from showAmounts. The three purchase-only amounts
    // follow here.
    showAmounts(*bill);
    const std::pair<const char*, Decimal> amounts[] = {
        {"TxtDPayment", bill->downPayment}, {"TxtCrAmt", bill->creditAmount}, {"TxtUnLdChar", bill->unloading}};
    for (const auto& [name, amount] : amounts)
        setBox(name, FormatAmount(amount));
    setBox("TxtIpt0", QStringLiteral("0"));
    // The stored site and accounts become picks with their names, so settlePicks at save finds
    // them unchanged.
    site_.pick(bill->site, bill->siteName);
    payAccount_.pick(bill->payAcCode, bill->payAcName);
    purchasedFor_.pick(bill->purchasedFor, bill->purchasedForName);
    codesFromPicks();
    ClientAdd1 = bill->add1;
    ClientAdd2 = bill->add2;
    ClientCity = bill->city;
    ClientDistrict = bill->district;
    int i = 1;
    for (const PurchaseBillLine& l : bill->lines) {
        showLine(*grid_, i, l, columnsOf<FrmPurchase>(), true);
        if (i == grid_->rows() - 1)
            SetFlexRows(MsfPurchase, grid_->rows() + 1);
        ++i;
    }
    LblClient->setText(bill->salesClient);
    // Delete goes straight to Save. Modify starts at the site box, leaving the supplier untouched.
    if (EntryMode == u"D") {
        CmdSave->setEnabled(true);
        CmdSave->setFocus();
    } else {
        box("TxtSite")->setFocus();
    }
}

// ---------------- save ----------------

PurchaseBillInput FrmPurchase::typedBill() const
{
    // Gathers the screen into the input that both RefusePurchaseBill and SavePurchaseBill take.
    // modify, loadedRefNo and opened tell a change apart from a new bill.
    PurchaseBillInput in;
    in.modify = EntryMode == u"M";
    in.loadedRefNo = LoadedRefNo;
    in.opened = Opened;
    in.billNo = boxText("TxtBillNo");
    in.type = boxText("TxtType");
    in.vehNo = boxText("TxtVehNo");
    in.supplierName = boxText("TxtSupplier");
    in.narration = boxText("TxtNarr");
    // The site's raw box text is passed beside its settled code SelSiteCode.
    in.siteText = box("TxtSite")->text();
    // A date that does not match the pattern gives an invalid QDate.
    in.date = QDate::fromString(box("MedBillDate")->text(), QStringLiteral("dd/MM/yyyy"));
    in.clientAcCode = ClientAcCode;
    in.purchasedFor = PurchasedForAcCode;
    in.site = SelSiteCode;
    readAmounts(in);
    in.downPayment = value("TxtDPayment");
    in.creditAmount = value("TxtCrAmt");
    in.unloading = value("TxtUnLdChar");
    in.lines = gridLines(*grid_, columnsOf<FrmPurchase>());
    return in;
}

void FrmPurchase::save()
{
    // The bill goes to the site and accounts its boxes name, never to ones
    // picked before the names were typed over.
    if (EntryMode != u"D" && !settlePicks())
        return;
    // Lines and figures above their caps are refused before anything else. Empty rows without an
    // item are checked only outside Delete.
    if (refuseLineAboveCap() || (EntryMode != u"D" && refuseRowWithoutItem())
        || RefuseFiguresAboveCap(this, QString::fromLatin1(PurchaseInvalidData), MsgIcon::Critical,
                                 [this] { CalculateNetTotal(); }))
        return;
    // The bill worked out once more from its lines and boxes as they stand,
    // whatever keys or clicks led here: what the screen shows is saved.
    if (EntryMode != u"D")
        CalculateNetTotal();
    // In Delete mode the figures are not recomputed, so the gross box shows whether the loaded
    // bill had any lines.
    const bool noLines = EntryMode == u"D" ? boxText("TxtGross").isEmpty() : !figures().hasFigures();
    if (boxText("TxtBillNo").isEmpty() || noLines || boxText("TxtSupplier").isEmpty()) {
        seams::prompt().message(QString::fromLatin1(PurchaseInvalidData), {}, MsgIcon::Critical);
        box("TxtSupplier")->setFocus();
        return;
    }
    // A net below zero means the discount exceeds the bill, and the focus goes to the discount
    // box.
    if (EntryMode != u"D" && figures().net.isNegative()) {
        seams::prompt().message(QString::fromLatin1(DiscountAboveBill), {}, MsgIcon::Critical);
        box("TxtDiscount")->setFocus();
        return;
    }
    // What the save would refuse is told before the narration is asked for:
    // an answer and a narration typed would be lost to the refusal.
    if (EntryMode != u"D") {
        try {
            // A dry run of the save's checks. A refusal arrives as DbError, and its text is shown.
            RefusePurchaseBill(Cn(), typedBill());
        } catch (const DbError& e) {
            seams::prompt().message(e.text(), {}, MsgIcon::Critical);
            box("TxtSupplier")->setFocus();
            return;
        }
    }
    const bool noNarration = boxText("TxtNarr").isEmpty();
    // An existing narration is offered for change only once per save: after a yes, NarrationAsked
    // makes the next Save skip the question. An empty narration is offered on every Save. A yes
    // shows the frame and stops this save.
    if (!noNarration && !NarrationAsked) {
        if (seams::prompt().askYesNo(QStringLiteral("Do you Want to Modify the Narration (Y/N)"), {}, true)) {
            NarrationAsked = true;
            showNarration();
            return;
        }
    } else if (noNarration) {
        if (seams::prompt().askYesNo(QStringLiteral("Do you Want to Enter any Narration (Y/N)"), {}, true)) {
            showNarration();
            return;
        }
    }
    FraNarr->hide();
    NarrationAsked = false;
    // In Delete mode nothing is written here, since the bill was deleted when it was picked.
    // beginSave can also stop the save.
    if (EntryMode == u"D" || !beginSave())
        return;

    // record_ is the screen's Damage store, and it is passed to the save together with the typed
    // bill.
    const PurchaseBillSaved saved = SavePurchaseBill(Cn(), record_, typedBill());
    if (!saved.saved) {
        endSave();
        seams::prompt().message(saved.refusal, {}, MsgIcon::Critical);
        box("TxtSupplier")->setFocus();
        return;
    }
    TotalQty = saved.totalQty;
    // The next bill is ready as after Add (its proposed number, book "F"),
    // on the date of the bill just saved.
    const QString date = box("MedBillDate")->text();
    // startAdd resets to today's date, so the saved bill's date is put back afterwards.
    startAdd();
    setBox("MedBillDate", date);
    endSave();
    box("TxtSupplier")->setFocus();
}

// ---------------- text bills ----------------

void FrmPurchase::writeText(PurchasePrint layout)
{
    // In mode "P" the bill number is read from its box. Otherwise the number is the one last
    // proposed.
    const bool byBox = EntryMode == u"P";
    const QString number = byBox ? boxText("TxtBillNo") : NextBillNo.trimmed();
    if (byBox && number.isEmpty() && layout == PurchasePrint::Preprint)
        return;
    // Reset so that a typed number with no stored bill cannot reload the previous bill's
    // reference.
    if (byBox)
        LoadedRefNo = 0;
    if (const auto ref = purchaseRefByBillNo(Cn(), number))
        LoadedRefNo = *ref;
    // The bill is reloaded from storage, so the text reflects what was saved, not unsaved edits.
    GetRecord();
    PurchaseBillText t;
    t.billNo = number;
    t.billNoBox = boxText("TxtBillNo");
    t.supplier = boxText("TxtSupplier");
    t.site = boxText("TxtSite");
    t.vehNo = boxText("TxtVehNo");
    t.add1 = ClientAdd1;
    t.add2 = ClientAdd2;
    t.city = ClientCity;
    t.date = QDate::fromString(box("MedBillDate")->text(), QStringLiteral("dd/MM/yyyy"));
    // Only the rows that lineRows reports become text lines, each with its name, rate, quantity
    // and gross.
    for (const int r : lineRows(*grid_, columnsOf<FrmPurchase>()))
        t.lines.push_back({grid_->text(r, ColItemName), cellValue(grid_->text(r, ColRate)),
                           cellValue(grid_->text(r, ColQty)), cellValue(grid_->text(r, ColGross))});
    t.totalQty = TotalQty;
    t.gross = value("TxtGross");
    t.unloading = value("TxtUnLdChar");
    t.downPayment = value("TxtDPayment");
    t.netTotal = value("TxtNetTotal");
    // The net total is written out in words beside its figure.
    t.netInWords = AmountInWords(t.netTotal);
    writePurchaseBillText(t, layout);
    ScreenRegistry::openViewer(QStringLiteral("FrmViewReport"));
}

void FrmPurchase::CreateBill() { writeText(PurchasePrint::Bill); }
void FrmPurchase::CreatePreprint() { writeText(PurchasePrint::Preprint); }

}  // namespace kovra
