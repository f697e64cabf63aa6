/*
 * Runs the item master screen on BankScreen's add, modify and delete cycle: one item's boxes, a
 * pick list used for items, categories, accounts and units, and buttons for barcodes, stock and
 * purchase totals. listKind_ chooses both the query GetQuery returns and what picked does with a
 * row. item_ is filled by GetItmRecord when an item is picked and from the boxes by write at Save.
 * Keys reach specialKey through eventFilter before the moves of KeyNavigator and BankScreen, and
 * the Save button saves when the keyboard brings the focus to it.
 */
#include "FrmItemMaster.h"
#include "FigureCap.h"
#include "NumberEntry.h"

#include "BarcodeLabels.h"
#include "DataAccess.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "MasterScreenParts.h"
#include "Seams.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <limits>

namespace kovra {

namespace {

// A 16-bit whole number from a box, halves to the even one; nullopt when it does not fit.
std::optional<qint16> shortNumber(const QLineEdit* box)
{
    // Rounded to units half to even, so 2.5 gives 2 and 3.5 gives 4; then checked against -32768
    // to 32767, so 40000 gives nullopt.
    const std::int64_t n = BoxNumber(box).toUnits(Rounding::HalfEven);
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(n);
}

}  // namespace

FrmItemMaster::FrmItemMaster(QWidget* parent)
    : BankScreen(QStringLiteral("FrmItemMaster"), QStringLiteral("ITEM MAINTENANCE"), QStringLiteral("Material"), parent)
{
    txtUsCd_ = form_.addBox("TxtUsCd", QStringLiteral("Code"), 20);
    txtItemName_ = form_.addBox("TxtItemName", QStringLiteral("NAME"), 70);
    txtPrhRate_ = form_.addBox("TxtPrhRate", QStringLiteral("PRH.RATE"), 12);
    txtRate_ = form_.addBoxBeside("TxtRate", QStringLiteral("SALE RATE"), 12);
    txtTax_ = form_.addBox("TxtTax", QStringLiteral("TAX %"), 12);
    txtUnit_ = form_.addBoxBeside("TxtUnit", QStringLiteral("UNIT"), 20);
    txtEol_ = form_.addBox("TxtEol", QStringLiteral("EOL"), 6);
    txtEoq_ = form_.addBoxBeside("TxtEoq", QStringLiteral("EOQ"), 6);
    // Whole numbers of a SMALLINT column: letters are not typed, a fraction
    // or a number beyond the column is refused at Save as a figure is.
    for (QLineEdit* b : {txtEol_, txtEoq_})
        SetWholeNumberBox(b, std::numeric_limits<qint16>::max());
    txtPrhDis_ = form_.addBox("TxtPrhDis", QStringLiteral("DISCOUNT PRH %"), 12);
    txtSlsDis_ = form_.addBoxBeside("TxtSlsDis", QStringLiteral("DISC.SALE %"), 12);
    txtCategory_ = form_.addBox("TxtCategory", QStringLiteral("CATEGORY"), 100);
    // category_ ties the category box's text to a Cat_Code in Cat_Mst, looked up by Cat_Name.
    category_ = PickedCode(txtCategory_, PickedCode::namedIn(QStringLiteral("Cat_Mst"), QStringLiteral("Cat_Code"),
                                                             QStringLiteral("Cat_Name")));
    txtOpStk_ = form_.addBox("TxtOpStk", QStringLiteral("OPENING STOCK"), 12);
    txtCurStk_ = form_.addBox("txtCurStk", QStringLiteral("CURUENT STOCK"), 12);
    for (QLineEdit* figure : {txtPrhRate_, txtRate_, txtTax_, txtPrhDis_, txtSlsDis_, txtOpStk_, txtCurStk_})
        SetNumberBox(figure);
    // Each limit reaches its box by object name; a name matching no box hands SetFigureLimit a
    // null box.
    for (const ItemFigure& f : itemFigures())
        SetFigureLimit(findChild<QLineEdit*>(QLatin1String(f.box)), f.limit);
    txtBCodeNo_ = form_.addBoxBeside("TxtBCodeNo", QStringLiteral("Nos"), 4);
    txtMnstk_ = form_.addBox("TxtMnstk", QStringLiteral("MNSTK"), 1);
    auto* printBarCode = new QPushButton(QStringLiteral("&Print BarCode"));
    printBarCode->setObjectName(QStringLiteral("Command1"));
    form_.addBeside(printBarCode);
    txtAcName_ = form_.addBox("TxtAcName", QStringLiteral("ACCOUNT"), 100);
    auto* updatePrhRate = new QPushButton(QStringLiteral("UpdatePrhRate"));
    updatePrhRate->setObjectName(QStringLiteral("CmdUpdatePrhRate"));
    form_.addRow(updatePrhRate);
    Buttons buttons;
    buttons.modifyName = "CmdEdit";
    buttons.print = false;
    buttons.extra = {{"CmdUpdateStk", "&Update Stk"}};
    finish(txtItemName_, buttons);
    clearOnChange_ = false;
    escCloses_ = true;
    deletedText_ = QStringLiteral("Deleted Successfully");
    resize(760, 560);
    listAtTwips_ = {4800, 1440};
    fraList_->stayInFirstColumn = false;

    auto* keys = new KeyNavigator(this);
    keys->setLinks(txtUsCd_, txtItemName_, nullptr);
    keys->setLinks(txtPrhRate_, txtRate_, txtItemName_);
    keys->setLinks(txtRate_, txtTax_, txtPrhRate_);
    keys->setLinks(txtTax_, txtUnit_, txtRate_);
    keys->setLinks(txtUnit_, txtEol_, txtTax_);
    keys->setLinks(txtEol_, txtEoq_, txtUnit_);
    keys->setLinks(txtEoq_, txtPrhDis_, txtEol_);
    keys->setLinks(txtPrhDis_, txtSlsDis_, txtEoq_);
    keys->setLinks(txtSlsDis_, txtCategory_, txtPrhDis_);
    keys->setLinks(txtCategory_, txtOpStk_, txtSlsDis_);
    keys->setLinks(txtOpStk_, txtCurStk_, txtCategory_);
    keys->setLinks(txtCurStk_, txtBCodeNo_, txtOpStk_);
    keys->setLinks(txtBCodeNo_, txtMnstk_, txtCurStk_);
    keys->setLinks(txtMnstk_, txtAcName_, txtCurStk_);
    keys->setLinks(txtAcName_, cmdSave_, txtMnstk_);
    keys->setKeyFilter(txtItemName_, NameKeyFilter);
    // The special keys come before the plain moves (the filter installed last runs first).
    for (QLineEdit* box : {txtItemName_, txtTax_, txtUnit_, txtSlsDis_, txtCategory_, txtMnstk_, txtAcName_})
        box->installEventFilter(this);
    // The Save button is filtered for its focus-in, where eventFilter saves.
    cmdSave_->installEventFilter(this);

    connect(findChild<QPushButton*>(QStringLiteral("CmdUpdateStk")), &QPushButton::clicked, this,
            &FrmItemMaster::updateStock);
    connect(updatePrhRate, &QPushButton::clicked, this, &FrmItemMaster::updatePurchaseTotals);
    // An empty list (no category yet in a new company) is passed with Enter.
    connect(fraList_, &PickList::nothingToPick, this, &FrmItemMaster::goOnFromList);
    connect(printBarCode, &QPushButton::clicked, this, &FrmItemMaster::printBarCodes);

    // A new screen starts with MNSTK "Y" and a proposed code.
    txtMnstk_->setText(QStringLiteral("Y"));
    proposeCode();
    txtItemName_->setFocus();  // the code is proposed; the clerk starts with the name
}

void FrmItemMaster::proposeCode()
{
    try {
        // A DbError leaves the code box as it was and only shows the message.
        txtUsCd_->setText(ProposedUserCode(Cn()));
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
}

ListQuery FrmItemMaster::GetQuery()
{
    // All four lists share these widths; the third column gets none, which for items is the code
    // picked reads as cell 2.
    SetListWidths(fraList_->grid(), {3000, 2000, 0});
    const QString typed = fraList_->searchText;
    switch (listKind_) {
    case Items: {
        const SqlQuery q = ItemListQuery(Cn(), typed, fraList_->searchFlag);
        return {q.sql, q.binds};
    }
    // The code column shows beside the name: headed "CODE" as on the item
    // list, not by the database's name for it.
    case Categories:
        return PrefixList(QStringLiteral("SELECT Cat_Name AS \"CATEGORY\", Cat_Code AS \"CODE\" FROM Cat_Mst"),
                          QStringLiteral("Cat_Name"), typed);
    case Accounts:
        return PrefixList(QStringLiteral("SELECT Ac_Name AS \"ACCOUNT\", Ac_Code AS \"CODE\" FROM Ac_Mst"),
                          QStringLiteral("Ac_Name"), typed);
    case Units:
        return PrefixList(QStringLiteral("SELECT Unit_Name AS \"Name\", Unit_Refno AS \"CODE\" FROM Itm_Unit"),
                          QStringLiteral("Unit_Name"), typed);
    default:
        return {};
    }
}

void FrmItemMaster::GetItmRecord()
{
    ItemMaster row;
    // Before the item is read: a change made after it counts.
    item_.Opened = OpenedDocument::read(Cn(), itemDocument(), item_.ItmCode, txtItemName_->text().trimmed());
    // When no row is found the boxes keep their text, but the category lookup below still runs on
    // whatever code category_ holds.
    if (GetItm(Cn(), item_.ItmCode, row)) {
        txtUsCd_->setText(row.ItmUsCd);
        const std::pair<QLineEdit*, Decimal> numbers[] = {
            {txtPrhRate_, row.ItmPrhRate}, {txtRate_, row.ItmRate},     {txtTax_, row.ItmTax},
            {txtEol_, Decimal(row.ItmEol)}, {txtEoq_, Decimal(row.ItmEoq)}, {txtPrhDis_, row.itmPrhDis},
            {txtSlsDis_, row.ItmSlsDis},    {txtOpStk_, row.ItmOpStk},   {txtCurStk_, row.ItmCuStk}};
        for (const auto& [box, value] : numbers)
            box->setText(value.toString());
        txtUnit_->setText(row.ItmUnit);
        txtAcName_->setText(row.ItmAc);
        // The category is picked with the box's current text; the lookup below replaces the name
        // when Cat_Mst has the code.
        category_.pick(row.ItmCatCode, txtCategory_->text());
        // MNSTK shows "Y" only for ItmUpDt 1; write turns "Y" back into 1 and anything else into
        // 0.
        txtMnstk_->setText(row.ItmUpDt == 1 ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    const QVariant category =
        Cn().scalar(QStringLiteral("SELECT Cat_Name FROM Cat_Mst WHERE Cat_Code = ?"), {category_.code().toInt()});
    if (category.isValid())
        category_.pick(category_.code(), category.toString());
}

void FrmItemMaster::picked(int row)
{
    switch (listKind_) {
    case Items:
        // ItmCode is zeroed before the name box changes and given the picked code after it.
        item_.ItmCode = 0;
        txtItemName_->setText(fraList_->cell(row, 0));
        item_.ItmCode = fraList_->cell(row, 2).toInt();
        fraList_->hide();
        GetItmRecord();
        if (mode_ == u"D")
            cmdSave_->setFocus();  // which saves: the question comes up
        else
            txtItemName_->setFocus();
        break;
    case Categories:
        category_.pick(fraList_->cell(row, 1).toInt(), fraList_->cell(row, 0));
        break;
    case Accounts:
        txtAcName_->setText(fraList_->cell(row, 0));
        break;
    case Units:
        txtUnit_->setText(fraList_->cell(row, 0));
        break;
    }
    // After a category, account or unit the list closes and the focus moves on through
    // goOnFromList.
    if (listKind_ != Items)
        goOnFromList();
}

// Also reached on nothingToPick, so an empty list moves on the same way. A unit goes on to EOL,
// while a category or account returns to its own box.
void FrmItemMaster::goOnFromList()
{
    fraList_->hide();
    switch (listKind_) {
    case Categories:
        txtCategory_->setFocus();
        break;
    case Accounts:
        txtAcName_->setFocus();
        break;
    case Units:
        txtEol_->setFocus();
        break;
    case Items:
        txtItemName_->setFocus();
        break;
    }
}

void FrmItemMaster::add()
{
    BankScreen::add();
    // With the code forgotten, an emptied category box at Save is settled by category_ afresh.
    category_.forget();  // an emptied category box files the next item under "ALL ITEMS"
    txtMnstk_->setText(QStringLiteral("Y"));
    proposeCode();
}

bool FrmItemMaster::valid()
{
    if (txtItemName_->text().trimmed().isEmpty()) {
        InvalidDataMessage();
        txtItemName_->setFocus();
        return false;
    }
    // In Delete mode the category is not checked; otherwise an unknown category refuses the save.
    return mode_ == u"D" || settleCategory();
}

bool FrmItemMaster::settleCategory()
{
    if (category_.settle() != PickedCode::Taken::NotFound)
        return true;
    // The category list opens so the clerk picks one before saving again.
    openList(Categories);
    return false;
}

RowChange FrmItemMaster::deleteRow()
{
    if (!seams::prompt().askYesNo(QStringLiteral("Delete the Material (Yes/No)"), {}, true))
        return RowChange::Refused;
    try {
        // DeleteItem is given Opened with the code: a row removed gives Done, none gives NoRow.
        return DeleteItem(Cn(), item_.ItmCode, item_.Opened) > 0 ? RowChange::Done : RowChange::NoRow;
    } catch (const DbError& e) {
        // Only the item-in-use error is shown plainly and refused; any other DbError is passed up.
        if (e.text() != QLatin1String(ItemInUseText))
            throw;
        seams::prompt().message(e.text());
        return RowChange::Refused;
    }
}

void FrmItemMaster::afterDelete() { ClearTextBoxes(this); }

void FrmItemMaster::nextNew()
{
    // The next item is proposed its code as after Add: saved with the box
    // left empty it took its own number, so codes proposed and own ones
    // interleaved (10002, 3, 10003, 5).
    proposeCode();
    txtMnstk_->setText(QStringLiteral("Y"));
    txtItemName_->setFocus();
}

RowChange FrmItemMaster::write(bool addNew)
{
    // EOL and EOQ are checked before anything is copied; the focus goes to EOL when it failed,
    // else to EOQ.
    const auto eol = shortNumber(txtEol_);
    const auto eoq = shortNumber(txtEoq_);
    if (!eol || !eoq) {
        InvalidDataMessage();
        (eol ? txtEoq_ : txtEol_)->setFocus();
        return RowChange::Refused;
    }
    // Zeroing the code makes SaveItm store a new item rather than change the one picked.
    if (addNew)
        item_.ItmCode = 0;
    item_.ItmUsCd = txtUsCd_->text().trimmed();
    item_.ItmName = txtItemName_->text().trimmed();
    item_.ItmPrhRate = BoxNumber(txtPrhRate_);
    item_.ItmRate = BoxNumber(txtRate_);
    item_.ItmTax = BoxNumber(txtTax_);
    item_.ItmUnit = txtUnit_->text().trimmed();
    item_.ItmEol = *eol;
    item_.ItmEoq = *eoq;
    item_.itmPrhDis = BoxNumber(txtPrhDis_);
    item_.ItmSlsDis = BoxNumber(txtSlsDis_);
    item_.ItmCatNam = txtCategory_->text().trimmed();
    item_.ItmCatCode = category_.code().toInt();
    item_.ItmOpStk = BoxNumber(txtOpStk_);
    item_.ItmCuStk = BoxNumber(txtCurStk_);
    item_.ItmUpDt = txtMnstk_->text().trimmed() == u"Y" ? 1 : 0;
    item_.ItmAc = txtAcName_->text().trimmed();
    // A purchase total above what the books take: the window's own message.
    if (!item_.PrhTotal()) {
        InvalidDataMessage();
        txtPrhRate_->setFocus();
        return RowChange::Refused;
    }
    // The record says why it refused (a name or code taken, the item gone).
    if (!item_.SaveItm())
        return RowChange::Refused;
    // The code is forgotten only after a save that went in; a refusal keeps the category picked.
    category_.forget();  // the boxes are emptied next
    return RowChange::Done;
}

void FrmItemMaster::view()
{
    // The item list is written out, then shown in the report window.
    WriteItemList(Cn());
    FrmViewReport::open();
}

void FrmItemMaster::printBarCodes()
{
    try {
        // The barcode figures come straight from the boxes as shown, saved or not.
        PrintBarcodeLabels(txtItemName_->text(), txtUsCd_->text(), BoxNumber(txtRate_), txtBCodeNo_->text(),
                           KotPrinter);
    } catch (const std::runtime_error& e) {  // the file or the printer
        seams::prompt().message(QString::fromStdString(e.what()), {}, MsgIcon::Critical);
        return;
    }
    cmdSave_->setFocus();  // which saves the item shown
}

void FrmItemMaster::updateStock()
{
    if (!seams::prompt().askYesNo(QStringLiteral("Stock Updation May take a few minutes. Proceed (Y/N)"), {}, false))
        return;
    try {
        // A DbError is shown as a message; "Updated Stock" comes only after TouchItemStocks
        // returns.
        TouchItemStocks(Cn());
        seams::prompt().message(QStringLiteral("Updated Stock"));
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
}

void FrmItemMaster::updatePurchaseTotals()
{
    try {
        RoundPurchaseTotals(Cn());
        seams::prompt().message(QStringLiteral("Ok"));
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
}

bool FrmItemMaster::specialKey(QObject* watched, int code)
{
    const bool adding = mode_ == u"A";
    if (watched == txtItemName_) {
        // Up and Down are eaten in the name box, so the arrows never leave it.
        if (code == vk::Down || code == vk::Up)
            return true;
        if (code != vk::Return)
            return false;
        // The name is checked against every other item; in Modify mode the item itself is
        // excluded, in Add mode none (0). Enter then moves to PRH.RATE.
        const qint32 except = adding ? 0 : item_.ItmCode;
        checkNameOnEnter(
            txtItemName_, [except](const QString& name) { return ItemNameTaken(Cn(), name, except); },
            QStringLiteral("Itmnon Itm Already Exists"), txtPrhRate_);
        return true;
    }
    // A category typed over the one picked is looked up before the focus moves on.
    if (watched == txtCategory_ && code == vk::Return && !settleCategory())
        return true;
    // Enter in the box before a list box opens that list only in Add mode; F1 in the list's own
    // box opens it in any mode. Enter in TAX % while adding opens Units; while modifying it falls
    // through to the ordinary moves.
    const struct {
        QLineEdit* box;
        int key;
        bool addModeOnly;
        ListKind list;
    } lists[] = {
        {txtTax_, vk::Return, true, Units},          {txtUnit_, vk::F1, false, Units},
        {txtSlsDis_, vk::Return, true, Categories},  {txtCategory_, vk::F1, false, Categories},
        {txtMnstk_, vk::Return, true, Accounts},     {txtAcName_, vk::F1, false, Accounts},
    };
    for (const auto& l : lists) {
        if (watched == l.box && code == l.key && (adding || !l.addModeOnly)) {
            openList(l.list);
            return true;
        }
    }
    return false;
}

bool FrmItemMaster::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmdSave_ && event->type() == QEvent::FocusIn) {
        // The Save button saves whenever the keyboard or the screen brings
        // the focus to it; a mouse click or its mnemonic (Alt+S, which gives
        // the focus and then clicks) saves through the click alone.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::MouseFocusReason && reason != Qt::ShortcutFocusReason &&
            reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // A DbError from this save is shown; the focus-in itself still goes on to BankScreen.
            try {
                save();
            } catch (const DbError& e) {
                seams::prompt().message(e.text(), {}, MsgIcon::Critical);
            }
        }
    }
    // Keys in the Save button and in the list's grid skip specialKey; a key specialKey handles is
    // consumed, and so is one whose handling raised a DbError.
    if (event->type() == QEvent::KeyPress && watched != cmdSave_ && watched != fraList_->grid()) {
        try {
            if (specialKey(watched, KeyCodeOf(static_cast<QKeyEvent*>(event))))
                return true;
        } catch (const DbError& e) {
            seams::prompt().message(e.text(), {}, MsgIcon::Critical);
            return true;
        }
    }
    return BankScreen::eventFilter(watched, event);
}

}  // namespace kovra
