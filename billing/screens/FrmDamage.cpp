/*
 * A damage (item write-off) entry window built on BillScreen: header boxes, a line grid run by
 * BillGrid, a footer of totals, and the add, modify, delete and view modes. Keys in the grid go to
 * gridKey, and rows picked from a list (items, entries or clients, as ListKind says) go to
 * listPicked. Every change works out the whole entry again through CalculateNetTotal. Picking an
 * entry loads it through GetRecord and showRecord into record_, whose reference number and series
 * later guide save, print and delete. save refuses a Bill No typed over the shown entry, stores it
 * with SaveDamageEntry, prints it, then clears the window for the next entry.
 */
#include "FrmDamage.h"

#include "BillGrid.h"
#include "ClrSetup.h"
#include "DamageArithmetic.h"
#include "DamageEntry.h"
#include "Database.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "PrintFile.h"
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

// The key code that gridKey treats as F8, compared in the same way as the vk constants.
constexpr int F8 = 119;

QString dateText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// Turns a grid or list cell's text into a Decimal by the sales rules; listPicked and gridKey use
// it for the zero tests.
Decimal cell(const QString& text) { return sales::cellValue(text); }

// The boxes' texts when the screen opens.
constexpr BillScreen::DesignText DesignTexts[] = {{"TxtType", "E"}, {"TxtCessPer", "1"}, {"TxtDisPer", "0"}, {"TxtRountOff", "0"}};

}  // namespace

FrmDamage::FrmDamage(QWidget* parent) : BillScreen(QStringLiteral("FrmDamage"), QStringLiteral("Item Damage"), BillKind::Damage, parent)
{
    CmdView->setText(QStringLiteral("&Dmg View"));
    auto* outer = new QVBoxLayout(this);

    // Header.
    auto* head = new QGridLayout;
    // The lengths set here cap what can be typed: 18 characters for the number, 1 for the series,
    // 100 for the name and the place.
    labelled(head, 0, 0, "Damage No", "TxtBillno", 90)->setMaxLength(18);
    // The mask allows only digits in the dd/MM/yyyy shape that dateText writes.
    labelled(head, 0, 2, "Date", "MedBillDate", 100)->setInputMask(QStringLiteral("99/99/9999"));
    labelled(head, 0, 4, "Type", "TxtType", 30)->setMaxLength(1);
    watchClientBox(labelled(head, 1, 0, "Client Name", "TxtClientName"));
    box("TxtClientName")->setMaxLength(100);
    labelled(head, 1, 2, "Place", "TxtPlace")->setMaxLength(100);
    outer->addLayout(head);

    // Lines.
    MsfDamage = addLineGrid(outer, "MsfDamage");
    using K = CellKind;
    // Widths are in twips; ITCD and UCode have width 0 and stay hidden. ColItCd holds the item
    // code, which gridKey reads back to look up the tax.
    grid_ = new BillGrid(MsfDamage,
                         {{QStringLiteral("Sl No."), 750},
                          {QStringLiteral("Item Name"), 4500},
                          {QStringLiteral("Rate"), 1400, K::Number, false, true},
                          {QStringLiteral("Qty"), 800, K::Number, true, true},
                          {QStringLiteral("Tax%"), 800, K::Number, true, true},
                          {QStringLiteral("Disc%"), 800, K::Number, false, true},
                          {QStringLiteral("DiscAmt"), 1000, K::Number, false, true},
                          {QStringLiteral("Gross Total"), 1400, K::Fixed, false, true},
                          {QStringLiteral("Tax Amt  l"), 1000, K::Fixed, false, true},
                          {QStringLiteral("Total"), 1500, K::Fixed, false, true},
                          {QStringLiteral("ITCD"), 0},
                          {QStringLiteral("UCode"), 0},
                          {QStringLiteral("Total"), 800}},
                         GridRows, ColItemName, ColItemName);
    // Every cell edit goes to the shared lineTyped with this screen's column layout.
    grid_->typed = [this](int row, int col) { lineTyped(*grid_, row, col, columnsOf<FrmDamage>()); };
    capLines(*grid_, columnsOf<FrmDamage>());
    // Keys typed in the grid reach gridKey.
    grid_->key = [this](int keyCode) { gridKey(keyCode); };
    MsfDamage->installEventFilter(this);

    // Footer.
    auto* foot = new QGridLayout;
    labelled(foot, 0, 0, "Gross Total", "TxtGross")->removeEventFilter(this);  // takes no events
    labelled(foot, 0, 2, "Tax Amt", "TxtTaxAmount");
    labelledPair(foot, 0, 4, "Cess", "TxtCessPer", "TxtCess");
    labelledPair(foot, 1, 0, "Disc(%)", "TxtDisPer", "TxtDiscount")->installEventFilter(this);
    labelled(foot, 2, 0, "Other Add\\Ded", "TxtOtherAdd");
    labelled(foot, 2, 2, "Com. %", "TxtCommPer", 50);
    labelled(foot, 2, 4, "Total", "TxtTotal");
    labelled(foot, 3, 0, "Net Total", "TxtNetTotal");
    labelled(foot, 3, 2, "Rount Off", "TxtRountOff");
    addFooter(outer, foot, QStringLiteral("DAMAGE ENTRY"));
    CmdModify->installEventFilter(this);
    CmdDelete->installEventFilter(this);

    // These boxes rework the net total after each keystroke reaches them (see TxtDiscount in
    // boxKey).
    netFollowsTyping({"TxtDiscount", "TxtOtherAdd", "TxtCessPer", "TxtCess", "TxtDisPer"});
    styleBill();
    grid_->fitColumns();
    resize(1000, 620);

    // The number comes from series "B" even though the series box opens showing "E".
    setBox("TxtBillno", QString::number(GetNextDmgNo(QStringLiteral("B"))));
    showDesignTexts(DesignTexts);
    grid_->reset(GridRows);
    setBox("MedBillDate", dateText(seams::clock().now().date()));
    BalanceDate = seams::clock().now().date();
    // "A" is add mode; gridKey opens the item list on an empty item name only in this mode.
    EntryMode = QStringLiteral("A");
    paintModes(CmdAdd);
    shown_.keyBoxes({box("TxtBillno")});
    // A new window waits for the series: B or E typed and Enter, by keys alone.
    box("TxtType")->setFocus();
}

FrmDamage::~FrmDamage() = default;

qint64 FrmDamage::GetNextDmgNo(const QString& series) const { return nextDamageNo(Cn(), series); }

// ---------------- lists ----------------

ListQuery FrmDamage::GetQuery()
{
    // ListKind 0 is items, 1 is entries and 3 is clients; any other value gets an empty query.
    DamageList kind = DamageList::Items;
    if (ListKind == 1)
        kind = DamageList::Entries;
    else if (ListKind == 3)
        kind = DamageList::Clients;
    else if (ListKind != 0)
        return {};
    return damageListQuery(Cn(), kind, FraList->searchFlag, FraList->searchText);
}

void FrmDamage::openItemList()
{
    FraList->searchFlag = true;
    // The item list's columns; the third, the item code, is hidden (width 0) but read by
    // listPicked.
    openList(0, 3000, 1560, 8675, {4600, 1500, 0, 1000, 1000}, true);
}

void FrmDamage::listPicked(int row)
{
    // Tells the clerk nothing was found and sends the focus back to the grid.
    const auto noRecord = [this] {
        seams::prompt().message(QStringLiteral("No Record Found"));
        MsfDamage->setFocus();
    };
    // ListKind gives the picked row its meaning, with the same codes as GetQuery.
    switch (ListKind) {
    case 0: {
        // An item without a rate cannot be written off.
        if (cell(FraList->cell(row, 1)).isZero())
            return noRecord();
        const int r = grid_->row();
        // The serial number is the grid row itself, row 1 being the first line.
        grid_->setText(r, ColSlNo, QString::number(r));
        grid_->setText(r, ColItemName, FraList->cell(row, 0).trimmed());
        grid_->setText(r, ColItCd, FraList->cell(row, 2).trimmed());
        // GetItem fills the rate, discount percent and tax percent from the item's stored record,
        // looked up by the hidden code.
        GetItem(FraList->cell(row, 2).toInt());
        // The list's column 1, the value tested for zero above, is put in the gross column.
        grid_->setText(r, ColGross, cell(FraList->cell(row, 1)).toString());
        // The line and the sums as Save stores them: the item's rate, tax and
        // discount worked out with the quantity the line has (none: a line of
        // nothing), never the discount of the item it replaced.
        itemTaken(*grid_, r, columnsOf<FrmDamage>());
        grid_->setCol(ColRate);
        MsfDamage->setFocus();
        return;
    }
    case 1: {
        // Column 2 of the entries list is the date; an empty or "0" date means the row is not an
        // entry that can be loaded.
        const QString date = FraList->cell(row, 2);
        if (date.isEmpty() || date == u"0")
            return noRecord();
        record_.DsRefno = record_.DtRefno = 0;
        setBox("TxtBillno", FraList->cell(row, 1).trimmed());
        BillNoToSave = FraList->cell(row, 1).trimmed();
        // Column 3 is the reference number; GetRecord loads by it, together with the number in
        // BillNoToSave.
        LoadedRefNo = record_.DtRefno = record_.DsRefno = FraList->cell(row, 3).toInt();
        GetRecord();
        FraList->hide();
        // After loading, the cursor goes to the first line's item name.
        grid_->setCell(1, ColItemName);
        focusLoaded();
        return;
    }
    case 3:
        takeClient(row);
        return;
    default:
        return;
    }
}

// ---------------- the grid ----------------

void FrmDamage::GetItem(int itmCode)
{
    const auto item = salesItemByCode(Cn(), itmCode);
    // An unknown code leaves the line as it was.
    if (!item)
        return;
    const int r = grid_->row();
    grid_->setText(r, ColRate, FormatAmount(item->rate, true));
    grid_->setText(r, ColDisPer, item->salesDiscount.toString());
    grid_->setText(r, ColTaxPer, lookedUpTax(item->tax));
}

void FrmDamage::GetItemTax(int itmCode)
{
    if (const auto item = salesItemByCode(Cn(), itmCode))
        grid_->setText(grid_->row(), ColTaxPer, lookedUpTax(item->tax));
}

// gridKey uses this: a zero tax percent stops Enter unless the entry will be saved tax free.
bool FrmDamage::savedTaxFree() const
{
    // Only an "E" entry is written without tax: the save files an entry
    // under "B" whenever the series box reads anything but "E", empty
    // included (as it is after a save).
    return newDamageSeries(boxText("TxtType")) == u"E";
}

void FrmDamage::gridKey(int keyCode)
{
    const int r = grid_->row(), c = grid_->col();
    // F1 opens the item list only from the item name column.
    if (keyCode == vk::F1) {
        if (c == ColItemName)
            openItemList();
        return;
    }
    if (keyCode == F8) {
        // F8 in a column before the quantity works out the totals and jumps to the cess percent;
        // from the quantity on, it does nothing.
        if (c < ColQty) {
            CalculateTotal();
            box("TxtCessPer")->setFocus();
        }
        return;
    }
    if (keyCode != vk::Return)
        return;
    const QString text = grid_->text(r, c).trimmed();
    switch (c) {
    case ColItemName:
        if (!text.isEmpty()) {
            // The tax percent is looked up again from the hidden item code, since the name may
            // have been typed over.
            GetItemTax(grid_->text(r, ColItCd).toInt());
            grid_->NextColumn();
        } else if (EntryMode == u"A" && (r == 1 || !grid_->text(r - 1, ColItemName).trimmed().isEmpty())) {
            openItemList();
        }
        return;
    case ColRate:
    case ColTaxAmt:
        grid_->NextColumn();
        return;
    case ColQty:
        quantityOrOne(*grid_, r, columnsOf<FrmDamage>());
        grid_->NextColumn();
        return;
    case ColTaxPer:
        // On a "B" entry, Enter on a zero tax percent keeps the cursor in the cell.
        if (!savedTaxFree() && cell(text).isZero())
            return;
        grid_->NextColumn();
        return;
    case ColDisPer:
        lineDiscountCell(*grid_, r, columnsOf<FrmDamage>());
        grid_->NextColumn();
        return;
    case ColDisAmt:
        // Leaving the discount amount works out the line and the whole entry before lineDone moves
        // on.
        CalculateItemTotal(r);
        CalculateTotal();
        lineDone(*grid_, r, columnsOf<FrmDamage>(), text);
        return;
    default:
        return;
    }
}

// ---------------- arithmetic ----------------

// A line changed, the totals asked for, or a footer box changed: the whole
// entry is worked out again from its lines and boxes as they stand (the cess
// from the cess percent box, one computation for every key).
void FrmDamage::CalculateItemTotal(int) { CalculateNetTotal(); }
void FrmDamage::CalculateTotal() { CalculateNetTotal(); }

void FrmDamage::CalculateNetTotal()
{
    // Every entry point ends here: the damage rules applied to the grid's lines and the footer
    // charges.
    workOutBill(BillKind::Damage, *grid_, columnsOf<FrmDamage>(), footerCharges());
}

// ---------------- boxes ----------------

bool FrmDamage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Focus on the grid makes the next list the item list; focus on Modify or Delete sets 3,
        // which GetQuery maps to clients.
        if (watched == MsfDamage)
            ListKind = 0;
        else if (watched == CmdModify || watched == CmdDelete)
            ListKind = 3;
    }
    // The event always goes on, so the base class still handles it.
    return BillScreen::eventFilter(watched, event);
}

QStringList FrmDamage::colouredBoxes() const
{
    return {"TxtBillno", "MedBillDate", "TxtClientName", "TxtTaxAmount", "TxtCessPer",
            "TxtDisPer", "TxtDiscount", "TxtOtherAdd", "TxtCommPer", "TxtNetTotal"};
}


bool FrmDamage::boxKey(QLineEdit* b, int k, QKeyEvent* event)
{
    const QString name = b->objectName();
    const bool enter = k == vk::Return;
    // Enter and the arrow handling moveKey gives: the next and the previous box by name.
    const auto links = [&](const char* next, const char* previous) { return moveKey(k, next, previous); };
    // Keys common to the header boxes are handled first; when headerKey claims one, its result is
    // returned.
    if (bool handled = false; headerKey(b, k, handled))
        return handled;
    if (name == u"TxtType") {
        return seriesKey(b, k, event, QStringLiteral("EB"), QStringLiteral("E"), [this] {
            grid_->PrepareSerialNo();
            MsfDamage->setFocus();
            grid_->setCell(std::max(grid_->row(), 1), ColItemName);
        });
    }
    if (name == u"TxtCessPer")
        return cessKey(k);
    if (name == u"TxtDisPer") {
        // The discount follows its percent (of the entry before the discount).
        if (enter)
            CalculateNetTotal();
        return links("TxtDiscount", "TxtCessPer");
    }
    if (name == u"TxtDiscount") {
        // Typing is worked out after the key has reached the box
        // (netFollowsTyping); working it out before would rewrite the
        // discount under the key (from its percent) and lose the key.
        if (enter)
            CalculateNetTotal();
        return links("TxtNetTotal", "TxtDisPer");
    }
    if (name == u"TxtOtherAdd") {
        if (enter)
            CalculateNetTotal();
        return links("TxtNetTotal", "TxtDiscount");
    }
    // Net Total leads back to the client name, closing the loop of footer boxes.
    if (name == u"TxtNetTotal")
        return links("TxtClientName", "TxtDiscount");
    if (name == u"TxtTaxAmount") {
        if (enter)
            box("TxtCessPer")->setFocus();
        // Enter is consumed; any other key goes on to the box.
        return enter;
    }
    if (name == u"TxtCommPer") {
        if (enter) {
            (void)sales::commission(value("TxtGross"), value("TxtCommPer"));  // worked out, not kept
            CalculateNetTotal();
        }
        return enter;
    }
    if (name == u"TxtClientName")
        return clientBoxKey(b, k);  // an empty name stays empty
    if (name == u"TxtPlace")
        return links("CmdSave", "TxtClientName");
    // Boxes not named here get their keys as usual.
    return false;
}

// ---------------- modes ----------------

void FrmDamage::clearDocument()
{
    // Everything shown is dropped, and the reference numbers are zeroed, so a later save is not
    // tied to the entry that was shown.
    shown_.forget();
    ClearTextBoxes(this);
    grid_->reset(GridRows);
    clearClient();
    record_.DtRefno = record_.DsRefno = 0;
}

void FrmDamage::add()
{
    newDocument();
    // A new entry starts with the boxes as the screen opens: series "E", cess 1 %.
    showDesignTexts(DesignTexts);
    // As on a fresh screen, the number comes from series "B".
    setBox("TxtBillno", QString::number(GetNextDmgNo(QStringLiteral("B"))));
    setBox("MedBillDate", dateText(seams::clock().now().date()));
    LblCrDr->clear();
    box("MedBillDate")->setFocus();
}

// Modify and Delete open the same entries list; its fourth column is hidden.
void FrmDamage::modify() { openDocumentList(QStringLiteral("M"), CmdModify, {4500, 1300, 1300, 0, 2300, 1300}); }
void FrmDamage::remove() { openDocumentList(QStringLiteral("D"), CmdDelete, {4500, 1300, 1300, 0, 2300, 1300}); }

void FrmDamage::view()
{
    EntryMode = QStringLiteral("V");
    // View mode empties the window and hides the list.
    clearDocument();
    FraList->hide();
}

void FrmDamage::GetRecord()
{
    grid_->reset(GridRows);
    // ClientCode is zeroed before the entry's header is shown.
    ClientCode = 0;
    shown_.pick(Cn(), damageDocument(), LoadedRefNo, BillNoToSave.trimmed(), [this] { showRecord(); });
    // Opened is passed on to DeleteDamageEntry when the entry is deleted.
    Opened = shown_.opened();
}

void FrmDamage::showRecord()
{
    const auto entry = LoadDamageEntry(Cn(), LoadedRefNo);
    // With no entry found, the grid stays empty and the clerk is told.
    if (!entry) {
        seams::prompt().message(QStringLiteral("Invalid Bill No"));
        return;
    }
    record_.DtRefno = entry->refNo;
    record_.DtFs = entry->series;
    showHeader(*entry);
    showLoadedCess(entry->cess, entry->taxAmount, Decimal(1));
    // The header and cess are already shown when lines are missing; only the lines are left empty.
    if (entry->lines.empty()) {
        seams::prompt().message(QStringLiteral("Cannot Get Bill Details"));
        return;
    }
    int i = 1;
    for (const DamageLine& l : entry->lines) {
        // The grid grows to keep a spare row past the line being filled. With 5 rows and i = 4, 5
        // <= 5 gives 6 rows.
        if (grid_->rows() <= i + 1)
            SetFlexRows(MsfDamage, i + 2);
        showLine(*grid_, i, l, columnsOf<FrmDamage>());
        ++i;
    }
    showLoadedRoundOff(BillKind::Damage, entry->lines, *entry);
    showForDeleting();
}

// ---------------- save ----------------

DamagePrint FrmDamage::printed() const
{
    // The number, date, tax and cess come from record_ as the save left it; the totals come from
    // the boxes.
    DamagePrint p;
    p.number = record_.DtInvNo;
    p.date = record_.DtDate;
    p.dateBox = box("MedBillDate")->text();
    p.taxAmt = record_.DtTaxAmt;
    p.cess = record_.DtCess;
    p.gross = value("TxtGross");
    p.discount = value("TxtDiscount");
    p.netTotal = value("TxtNetTotal");
    p.roundOff = value("TxtRountOff");
    p.clientName = box("TxtClientName")->text();
    p.place = box("TxtPlace")->text();
    // Printed lines are numbered 1, 2, … in the order of the filled rows, whatever their serial
    // numbers in the grid.
    for (const int r : lineRows(*grid_, columnsOf<FrmDamage>()))
        p.rows.push_back({QString::number(p.rows.size() + 1), grid_->text(r, ColItemName), grid_->text(r, ColRate),
                          grid_->text(r, ColQty), grid_->text(r, ColTaxPer), grid_->text(r, ColDisAmt),
                          grid_->text(r, ColGross), grid_->text(r, ColTaxAmt), grid_->text(r, ColTotal)});
    return p;
}

void FrmDamage::print(bool modified)
{
    try {
        // A modified entry of series "B" prints as a bill; every other entry prints as a damage
        // entry.
        if (modified && record_.DtFs == u"B")
            CreateBill(printed());
        else
            CreateDamage(printed());
    } catch (const PrintFileError& e) {
        // The entry is saved; only its print-out is missing.
        seams::prompt().message(QString::fromUtf8(e.what()), {}, MsgIcon::Critical);
        return;
    }
    // The viewer opens only after the print file has been written.
    FrmViewReport::open();
}

void FrmDamage::save()
{
    // The Bill No box names the entry shown: typed over with another
    // number, the save would write (or delete) the entry shown while the
    // box names another.
    if (refuseBillNoTypedOver(shown_))
        return;
    // Without a date the save stops here; deleteEntry is handed over for a save that deletes.
    const std::optional<QDate> date = beginDocumentSave([this] { deleteEntry(); });
    if (!date)
        return;
    DamageInput in;
    // An empty mode is treated as add.
    in.mode = EntryMode.isEmpty() ? QLatin1Char('A') : EntryMode.at(0);
    readHeader(in, *date);
    in.loadedSeries = record_.DtFs;
    in.loadedNumber = BillNoToSave;
    in.clientDistrict = ClientDistrict;
    in.lines = gridLines(*grid_, columnsOf<FrmDamage>());
    const bool modifying = EntryMode == u"M";
    const DamageSaved saved = SaveDamageEntry(Cn(), record_, in);
    // On a refusal the entry stays on screen to be corrected, and the clerk is told why.
    if (!saved.saved) {
        endSave();
        seams::prompt().message(saved.refusal);
        return;
    }
    paintModes(modifying ? CmdModify : CmdAdd);
    print(modifying);
    // The clearing comes after the print, because printed() reads the boxes and the grid.
    clearDocument();
    endSave();
    // After a modify, the number box stays empty; after an add, it shows the next "B" number.
    if (!modifying) {
        setBox("TxtBillno", QString::number(GetNextDmgNo(QStringLiteral("B"))));
        // The next entry is a new one: its cess is 1 % as on a fresh screen
        // (the series box stays empty until Enter puts "E" back).
        setBox("TxtCessPer", QStringLiteral("1"));
    }
}

void FrmDamage::deleteEntry()
{
    // Deletes by the loaded entry's reference number, once the clerk answers the question.
    deleteAsked(QStringLiteral("Delete the Damage (Y/N"), [this] { DeleteDamageEntry(Cn(), record_.DtRefno, Opened); });
}

}  // namespace kovra
