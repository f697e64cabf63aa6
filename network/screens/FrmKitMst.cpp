/*
 * Screen for plans. The header holds the plan's name, type, prices, two company shares and a total
 * commission split over six levels; below it is a grid of item lines with gross, tax and net sums.
 * add, modify and remove set mode_ to A, M or D; fraList_ lists items, plans or plan types
 * according to listKind_, and picked routes the chosen row. Key handling moves the focus and
 * reruns the commission split and the line amounts. save checks everything, works every line out
 * again and writes the plan with its lines through KitMst::SaveWithLines.
 */
#include "FrmKitMst.h"
#include "NameAtSave.h"

#include "BillGrid.h"
#include "ClrSetup.h"
#include "DataAccess.h"
#include "FigureCap.h"
#include "FigureWidths.h"
#include "FrmViewReport.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "KitMst.h"
#include "KitPlan.h"
#include "NumberEntry.h"
#include "PlanArithmetic.h"
#include "RegSettings.h"
#include "Seams.h"
#include "TextFormat.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra {

namespace {

// Told at Save, and when the save itself finds the name stored meanwhile.
const QString PlanNameTakenText = QStringLiteral("The Plan/Package Name Already Exist");

// listKind_ decides both what GetQuery asks for and what picked does with a row. DeleteList
// matches no case in either, so its list gets an empty query and a pick from it does nothing.
enum ListKind { ItemList = 1, PlanList = 2, TypeList = 3, DeleteList = 99 };
// emptyGrid resets the grid to this many rows; loadPlan adds rows past it when a plan has more
// lines.
constexpr int GridRows = 100;
// The key code compared in gridKey, as KeyCodeOf reports it.
constexpr int F8 = 119;

// A box holding only spaces counts as blank.
bool blank(const QLineEdit* box) { return box->text().trimmed().isEmpty(); }

// An amount column kept in ten-thousandths, as text with two decimals (cut),
// the same on every back end.
QString amountText(const QString& column)
{
    // Splits the stored ten-thousandths into whole part and cents: 123456 gives 12 and 3456 / 100
    // = 34, then 100 + 34 = 134, and taking two characters from the second yields "34", so the
    // column shows "12.34".
    return QStringLiteral("CAST(%1 / 10000 AS VARCHAR(20)) || '.' || substr(CAST(100 + (%1 % 10000) / 100 AS "
                          "VARCHAR(20)), 2, 2)")
        .arg(column);
}

}  // namespace

// Builds the header, levels, grid and totals frames, sizes the figure boxes and wires the keys,
// then opens in add mode.
FrmKitMst::FrmKitMst(QWidget* parent)
    : NetworkScreen(QStringLiteral("FrmKitMst"), QStringLiteral("Plan / Package / Kit"), QStringLiteral("Plan"), parent)
{
    auto* outer = new QVBoxLayout(body_);
    outer->setContentsMargins(0, 0, 0, 0);
    QGridLayout* top = addFrame(outer, "FraPlan", QString());
    // The labels of the two share boxes come from the settings, with fixed defaults when the
    // settings hold none.
    const QString production =
        RegSettings::value(RegSettings::AccSetupKey + QStringLiteral("ProductionCompany"), QStringLiteral("Production Company"))
            .toString();
    const QString distribution = RegSettings::value(RegSettings::AccSetupKey + QStringLiteral("DistributionCompany"),
                                                    QStringLiteral("Distribution Company"))
                                     .toString();
    txtName_ = addBox(top, 0, 0, "TxtName", QStringLiteral("Name"), 50);
    txtKpCode_ = addBox(top, 0, 1, "TxtKpCode", QStringLiteral("Plan Type"), 50);
    // planType_ ties the type box to the Kp_Code and Kp_Name columns of KitPlan_Type; later code
    // picks, settles or forgets the type through it.
    planType_ = PickedCode(txtKpCode_, PickedCode::namedIn(QStringLiteral("KitPlan_Type"), QStringLiteral("Kp_Code"),
                                                           QStringLiteral("Kp_Name")));
    txtType_ = addBox(top, 0, 2, "TxtType", QString(), 1);
    txtPrice_ = addBox(top, 1, 0, "TxtPrice", QStringLiteral("Selling Price"), 8);
    txtDlrPrice_ = addBox(top, 1, 1, "TxtDlrPrice", QStringLiteral("Dealer Price"), 8);
    txtTotDivAmt_ = addBox(top, 1, 2, "TxtTotDivAmt", QStringLiteral("Tot Div Amt"), 8);
    txtPrdCompany_ = addBox(top, 2, 0, "TxtPrdCompany", production, 8);
    txtDstCompany_ = addBox(top, 2, 1, "TxtDstCompany", distribution, 8);
    txtLevels_ = addBox(top, 2, 2, "TxtLevels", QStringLiteral("Total Levels"), 8);
    for (QLineEdit* figure : {txtPrice_, txtDlrPrice_, txtTotDivAmt_, txtPrdCompany_, txtDstCompany_})
        SetNumberBox(figure);
    // The level count takes whole numbers only.
    SetWholeNumberBox(txtLevels_, IntegerColumnLargest);  // a count of levels
    // Levels 1 to 6 one under the other, each rate beside its amount: two
    // levels to a row would not fit beside the quick panel once each box is
    // wide enough for the largest amount.
    QGridLayout* levels = addFrame(outer, "FraLevels", QString());
    for (int i = 0; i < 6; ++i) {
        const QByteArray rate = "TxtLRate" + QByteArray::number(i + 1), amount = "TxtLAmt" + QByteArray::number(i + 1);
        // Each level gets its own row: its rate in column 0 and its amount in column 1.
        const int row = i, pair = 0;
        txtLRate_[i] = addBox(levels, row, pair, rate.constData(), QStringLiteral("Level %1 Rate").arg(i + 1), 8);
        txtLAmt_[i] = addBox(levels, row, pair + 1, amount.constData(), QStringLiteral("Level %1 Amt").arg(i + 1), 8);
        SetNumberBox(txtLRate_[i]);
        SetNumberBox(txtLAmt_[i]);
        // CalcCommission reads this read-only state as ratesLocked, so a rate is never turned into
        // an amount; rates come from the amounts instead.
        txtLRate_[i]->setReadOnly(true);
    }
    txtDivBal_ = addBox(levels, 6, 0, "TxtDivBal", QStringLiteral("Div Balance"), 8);
    txtTotCompany_ = addBox(levels, 6, 1, "TxtTotCompany", QStringLiteral("Total Company"), 8);
    txtDivBal_->setReadOnly(true);
    txtTotCompany_->setReadOnly(true);

    msfSales_ = new QTableWidget(body_);
    msfSales_->setObjectName(QStringLiteral("MsfSales"));
    msfSales_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msfSales_->setSelectionMode(QAbstractItemView::SingleSelection);
    msfSales_->setTabKeyNavigation(false);
    msfSales_->verticalHeader()->hide();
    SetupFlexHeader(msfSales_, GridRows,
                    {{QStringLiteral(" SlNo "), 750}, {QStringLiteral(" Code "), 750}, {QStringLiteral(" Item Name "), 4500},
                     {QStringLiteral(" Rate "), 1000}, {QStringLiteral(" Qty "), 750}, {QStringLiteral(" Gross Amt "), 1500},
                     {QStringLiteral(" Disc % "), 0}, {QStringLiteral(" Disc Amt "), 0}, {QStringLiteral(" Tax % "), 1000},
                     {QStringLiteral(" Tax Amt "), 1200}, {QStringLiteral(" Bag "), 0}, {QStringLiteral(" Net Total "), 1750},
                     {QString(), 0}, {QString(), 0}});
    // The hidden columns still hold data. ColItemCode holds the item's internal code, and it alone
    // decides which rows count as lines for the sums and the save.
    for (int c : {ColDiscPct, ColDiscAmt, ColBag, ColItemCode, ColSpare})
        msfSales_->setColumnHidden(c, true);
    msfSales_->setMinimumHeight(120);
    outer->addWidget(msfSales_);

    QGridLayout* totals = addFrame(outer, "FraTotals", QString());
    txtGross_ = addBox(totals, 0, 0, "TxtGross", QStringLiteral("Item Total"), 0);
    txtTaxAmount_ = addBox(totals, 0, 1, "TxtTaxAmount", QStringLiteral("Tax Amt"), 0);
    txtRountOff_ = addBox(totals, 0, 2, "TxtRountOff", QStringLiteral("Rount Off"), 0);
    txtNetTotal_ = addBox(totals, 1, 0, "TxtNetTotal", QStringLiteral("Net Total"), 0);
    txtTotal_ = addBox(totals, 1, 1, "TxtTotal", QStringLiteral("Total"), 0);
    for (QLineEdit* box : {txtGross_, txtTaxAmount_, txtNetTotal_, txtTotal_})
        box->setAlignment(Qt::AlignCenter);

    finish();
    for (int i = 0; i < 6; ++i) {
        fitAmountBox(txtLRate_[i]);
        fitAmountBox(txtLAmt_[i]);
    }
    fitAmountBox(txtDivBal_);
    for (QLineEdit* total : {txtTotDivAmt_, txtGross_, txtTaxAmount_, txtNetTotal_, txtTotal_})
        fitAmountBox(total);
    fraList_->stayInFirstColumn = true;

    auto* keys = new KeyNavigator(this);
    // Boxes the event filter does not handle are linked here, each to the box after it and the box
    // before it.
    keys->setLinks(txtPrice_, txtDlrPrice_, txtKpCode_);
    keys->setLinks(txtDlrPrice_, txtPrdCompany_, txtPrice_);
    keys->setLinks(txtPrdCompany_, txtDstCompany_, txtDlrPrice_);
    keys->setLinks(txtLevels_, txtLAmt_[0], txtTotDivAmt_);
    keys->setLinks(txtType_, txtLAmt_[5], txtLAmt_[4]);
    // These boxes, the level boxes and the grid get their keys through eventFilter.
    for (QLineEdit* box : {txtName_, txtKpCode_, txtDstCompany_, txtTotDivAmt_})
        box->installEventFilter(this);
    for (int i = 0; i < 6; ++i) {
        txtLRate_[i]->installEventFilter(this);
        txtLAmt_[i]->installEventFilter(this);
    }
    msfSales_->installEventFilter(this);
    // Limits the decimals typed into Rate and Quantity; gridKey asks it whether a typed figure was
    // refused and has it restore the cell.
    typing_ = new CellTyping(msfSales_);
    typing_->setPlaces(ColRate, LineRatePlaces);
    typing_->setPlaces(ColQty, QuantityPlaces);
    // Moving to another cell resets editedCol_, so the first digit typed there replaces the figure
    // instead of adding to it.
    connect(msfSales_, &QTableWidget::currentCellChanged, this, [this] { editedCol_ = -1; });

    resize(1000, 640);
    add();
}

QString FrmKitMst::cell(int row, int col) const { return FlexText(msfSales_, row, col); }
void FrmKitMst::setCell(int row, int col, const QString& text) { SetFlexText(msfSales_, row, col, text); }
int FrmKitMst::currentRow() const { return msfSales_->currentRow() + 1; }

ListQuery FrmKitMst::GetQuery()
{
    QTableWidget* grid = fraList_->grid();
    const Dialect d = Cn().dialect();
    // The trimmed search text becomes a LIKE prefix, bound as the single parameter of whichever
    // query is built.
    const QVariantList prefix{LikePrefix(fraList_->searchText.trimmed())};
    switch (listKind_) {
    case ItemList:
        // The item list's third column, Code, is the item's internal code, which pickItem reads.
        SetListWidths(grid, {4000, 1000});
        return {QStringLiteral("SELECT Itm_Name AS \"Item Name\", ") + amountText(QStringLiteral("Itm_Rate"))
                    + QStringLiteral(" AS \"Rate\", Itm_Code AS \"Code\", ") + amountText(QStringLiteral("Itm_PrhTotal"))
                    + QStringLiteral(" AS \"Prh Rate\", ") + amountText(QStringLiteral("Itm_CuStk"))
                    + QStringLiteral(" AS \"Stock\" FROM Itm_Mst WHERE ") + d.likeNoCase(QStringLiteral("Itm_Name"))
                    + QStringLiteral(" ORDER BY Itm_Name"),
                prefix};
    case PlanList:
        SetListWidths(grid, {4000, 0});
        // Column 1 holds the plan code that picked reads.
        return {QStringLiteral("SELECT Km_Name AS \"Plan\", Km_Code AS \"Code\" FROM Kit_Mst WHERE ")
                    + d.likeNoCase(QStringLiteral("Km_Name")) + QStringLiteral(" ORDER BY Km_Name"),
                prefix};
    case TypeList:
        SetListWidths(grid, {4000, 0});
        return {QStringLiteral("SELECT Kp_Name AS \"Plan Type\", Kp_Code AS \"Code\" FROM KitPlan_Type WHERE ")
                    + d.likeNoCase(QStringLiteral("Kp_Name")) + QStringLiteral(" ORDER BY Kp_Name"),
                prefix};
    default:
        return {};
    }
}

void FrmKitMst::emptyGrid()
{
    ClearFlex(msfSales_, 2);
    SetFlexRows(msfSales_, GridRows);
    msfSales_->setCurrentCell(0, ColCode);
}

void FrmKitMst::add()
{
    listKind_ = ItemList;
    mode_ = QStringLiteral("A");
    ClearTextBoxes(this);
    // A new plan starts with round-off at 0 and type "B".
    txtRountOff_->setText(QStringLiteral("0"));
    txtType_->setText(QStringLiteral("B"));
    fraList_->hide();
    // A new plan starts from nothing picked.
    planCode_ = 0;
    // Keeps a type picked for an earlier plan from carrying over to the new one.
    planType_.forget();
    txtDivBal_->setStyleSheet(QString());
    emptyGrid();
    txtName_->setFocus();
}

void FrmKitMst::modify()
{
    mode_ = QStringLiteral("M");
    planCode_ = 0;  // a plan is picked anew from the list
    planType_.forget();
    ClearTextBoxes(this);
    // Nothing is loaded until a plan is picked from this list.
    openList(PlanList);
}

void FrmKitMst::remove()
{
    // Plans are never deleted: the list stays empty.
    mode_ = QStringLiteral("D");
    ClearTextBoxes(this);
    openList(DeleteList);
}

// Opens the report viewer; the screen's state is untouched.
void FrmKitMst::view() { FrmViewReport::open(); }

// Acts on the row chosen in fraList_ according to listKind_.
void FrmKitMst::picked(int row)
{
    switch (listKind_) {
    case ItemList:
        pickItem(row);
        return;
    case PlanList:
        // Column 1 of the plan list holds the plan's code.
        planCode_ = fraList_->cell(row, 1).toLongLong();
        // Reads the plan's Kit_Mst row and its Kit_Rate lines as they are now. The result stays in
        // opened_ until a successful save clears it, and a save in mode M hands it to
        // HoldOnNextWrite.
        opened_ = OpenedDocument::read(
            Cn(),
            {QStringLiteral("Plan"),
             {{QStringLiteral("SELECT * FROM Kit_Mst WHERE Km_Code = ?"), {}},
              {QStringLiteral("SELECT * FROM Kit_Rate WHERE Kr_Code = ?"), {}}}},
            planCode_, fraList_->cell(row, 0).trimmed());
        loadPlan();
        txtName_->setFocus();
        break;
    case TypeList:
        // Stores the picked type's code and name in planType_.
        planType_.pick(fraList_->cell(row, 1).toLongLong(), fraList_->cell(row, 0));
        txtPrice_->setFocus();
        break;
    default:
        return;
    }
    // Hidden only after a plan or type pick: pickItem hides the list itself, and an unknown kind
    // leaves it shown.
    fraList_->hide();
}

void FrmKitMst::pickItem(int listRow)
{
    // A list row without a code gives 0, which refuses the pick.
    const qint64 code = ValD(fraList_->cell(listRow, 2)).toUnits();
    if (code == 0) {
        seams::prompt().message(QStringLiteral("No Record Found"));
        msfSales_->setFocus();
        return;
    }
    const int r = qMax(currentRow(), 1);
    setCell(r, ColSlNo, QString::number(r));
    setCell(r, ColName, fraList_->cell(listRow, 0));
    setCell(r, ColItemCode, QString::number(code));
    // Gross starts as the list's Rate; it changes once the line is worked out on Enter in
    // Quantity, or at save.
    setCell(r, ColGross, ValD(fraList_->cell(listRow, 1)).toString());
    RecordSet item;
    if (!item.open(Cn(),
                   QStringLiteral("SELECT Itm_Name, Itm_UsCd, Itm_Rate, Itm_Tax, Itm_SlsDis FROM Itm_Mst WHERE Itm_Code = ?"),
                   {code})) {
        seams::prompt().message(QStringLiteral("Item Does not Exist"));
        msfSales_->setFocus();
        return;
    }
    // The rate as the line keeps it: what the grid shows is what is worked out and stored.
    setCell(r, ColRate, item.amount(QStringLiteral("Itm_Rate")).cut(LineRatePlaces).toString());
    // The discount percentage lands in a hidden column; KitLineAmounts reads the discount amount
    // column instead.
    setCell(r, ColDiscPct, item.amount(QStringLiteral("Itm_SlsDis")).toString());
    setCell(r, ColCode, item.text(QStringLiteral("Itm_UsCd")));
    setCell(r, ColTaxPct, item.amount(QStringLiteral("Itm_Tax")).toString());
    // The cursor moves to Quantity on the same line (widget row r - 1).
    msfSales_->setCurrentCell(r - 1, ColQty);
    msfSales_->setFocus();
    fraList_->hide();
}

// Fills the header and the grid from the plan in planCode_, then reruns the commission split.
void FrmKitMst::loadPlan()
{
    KitMst plan;
    plan.KmCode = planCode_;
    plan.GetKit_Mst();
    // The type's name is looked up from its code, so the type box shows the name.
    planType_.pick(plan.KmKpCode, GetFieldValue(QStringLiteral("Kp_Code"), plan.KmKpCode, QStringLiteral("KitPlan_Type"),
                                                QStringLiteral("Kp_Name"))
                                      .toString());
    for (int i = 0; i < 6; ++i) {
        txtLAmt_[i]->setText(plan.KmLAmt[i].toString());
        txtLRate_[i]->setText(plan.KmLRate[i].toString());
    }
    txtLevels_->setText(QString::number(plan.KmLevels));
    txtName_->setText(plan.KmName);
    txtPrice_->setText(plan.KmPrice.toString());
    txtDlrPrice_->setText(plan.KmDlrPrice.toString());
    txtPrdCompany_->setText(plan.KmPrdCompany.toString());
    txtDstCompany_->setText(plan.KmDstCompany.toString());
    txtTotDivAmt_->setText(plan.KmTotDivAmt.toString());
    txtTotCompany_->setText(plan.KmTotCompany.toString());
    txtDivBal_->setText(plan.KmTotDivBalAmt.toString());

    emptyGrid();
    int n = 0;
    for (const KitLine& line : KitMst::GetItems(planCode_)) {
        ++n;
        if (FlexRows(msfSales_) <= n + 1)
            SetFlexRows(msfSales_, n + 2);
        setCell(n, ColSlNo, QString::number(n));
        // The code shown is the item's user code, looked up from Itm_Mst by the line's internal
        // code.
        setCell(n, ColCode,
                GetFieldValue(QStringLiteral("Itm_Code"), line.KrItCd, QStringLiteral("Itm_Mst"), QStringLiteral("Itm_UsCd"))
                    .toString());
        setCell(n, ColName, line.KrItName);
        setCell(n, ColRate, line.KrRate.toString());
        setCell(n, ColQty, line.KrQty.toString());
        setCell(n, ColTaxPct, line.KrTaxRt.toString());
        setCell(n, ColTaxAmt, line.KrTaxAmt.toString());
        setCell(n, ColGross, line.KrGross.toString());
        setCell(n, ColNet, line.KrNetTotal.toString());
        setCell(n, ColItemCode, QString::number(line.KrItCd));
    }
    // Works the balance, company total and balance colour out again from the loaded figures. If a
    // check fails, it only moves the focus.
    CalcCommission();
}

// Copies the boxes into a Commission, runs the split and writes the results back to the boxes.
bool FrmKitMst::CalcCommission()
{
    Commission c;
    c.total = txtTotDivAmt_->text();
    c.production = txtPrdCompany_->text();
    c.distribution = txtDstCompany_->text();
    c.price = txtPrice_->text();
    for (int i = 0; i < 6; ++i) {
        c.amounts[i] = txtLAmt_[i]->text();
        c.rates[i] = txtLRate_[i]->text();
    }
    c.ratesLocked = txtLRate_[0]->isReadOnly();
    const bool ok = kovra::CalcCommission(c);
    // On a refusal nothing in the boxes changes; the focus goes to the box named and false is
    // returned.
    switch (c.focus) {
    case CommissionFocus::TotDivAmt:
        txtTotDivAmt_->setFocus();
        return false;
    case CommissionFocus::PrdCompany:
        txtPrdCompany_->setFocus();
        return false;
    case CommissionFocus::DstCompany:
        txtDstCompany_->setFocus();
        return false;
    case CommissionFocus::Price:
        txtPrice_->setFocus();
        return false;
    case CommissionFocus::None:
        break;
    }
    // These boxes are written even when the amounts exceed the total (ok false), so a negative
    // balance shows in red.
    for (int i = 0; i < 6; ++i) {
        txtLAmt_[i]->setText(c.amounts[i]);
        txtLRate_[i]->setText(c.rates[i]);
    }
    txtDivBal_->setText(c.balance);
    txtTotCompany_->setText(c.totalCompany);
    // Turns the colour value into the colour the stylesheet names.
    txtDivBal_->setStyleSheet(QStringLiteral("background-color: %1").arg(winColor(c.balanceColour).name()));
    return ok;
}

bool FrmKitMst::settlePlanType()
{
    // Any answer but NotFound counts as settled. NotFound opens the type list and refuses, so a
    // save stops until a type is picked.
    if (planType_.settle() != PickedCode::Taken::NotFound)
        return true;
    openList(TypeList);
    return false;
}

// True, after telling the clerk, when another plan holds the typed name; only modes A and M check.
bool FrmKitMst::DuplicateName()
{
    if (mode_ != u"A" && mode_ != u"M")
        return false;
    // In mode M the plan's own code is excepted, so keeping its name is no clash.
    if (!KitMst::NameTaken(txtName_->text(), mode_ == u"M" ? planCode_ : 0))
        return false;
    seams::prompt().message(PlanNameTakenText);
    txtName_->setFocus();
    return true;
}

// The first failing check refuses with the focus on its box, so the order of the checks fixes
// which message is shown.
bool FrmKitMst::Valid()
{
    struct Check {
        bool failed;
        QLineEdit* box;
        QString message;
    };
    std::vector<Check> checks{
        {blank(txtName_), txtName_, QStringLiteral("Enter the Name of the Package")},
        {blank(txtKpCode_), txtKpCode_, QStringLiteral("Select Any Package / Plan Type")},
        {blank(txtPrice_), txtPrice_, QStringLiteral("Enter the Price of the Package")},
        {blank(txtTotDivAmt_), txtTotDivAmt_, QStringLiteral("Enter the total  Commission Amount ")},
        {blank(txtPrdCompany_), txtPrdCompany_, QStringLiteral("Enter the profit of the Production Company")},
        {blank(txtDstCompany_), txtDstCompany_, QStringLiteral("Enter the profit of the Distribution Company")},
        {blank(txtLevels_), txtLevels_, QStringLiteral("Enter  the total levels to which Commission is being divided")},
    };
    // Each of the six levels needs a non-zero rate, whatever txtLevels_ says. The rate boxes are
    // read-only, so their rates come from a loaded plan or from CalcCommission.
    for (int i = 0; i < 6; ++i)
        checks.push_back({TypedFigure(txtLRate_[i]->text()).isZero(), txtLRate_[i],
                          QStringLiteral("Enter the Commission Rate of Level %1 Sponser").arg(i + 1)});
    // A level with a positive rate but a zero amount is refused.
    for (int i = 0; i < 6; ++i)
        checks.push_back({TypedFigure(txtLAmt_[i]->text()).isZero() && TypedFigure(txtLRate_[i]->text()) > Decimal(), txtLAmt_[i],
                          QStringLiteral("Enter the Commission Amount")});
    for (const Check& c : checks)
        if (c.failed)
            return refuse(c.box, c.message);
    // NameFormRefusal is asked about the name column of Kit_Mst; in mode M the plan's own code is
    // passed as the row to except.
    if (const QString form = NameFormRefusal(Cn(), QStringLiteral("Kit_Mst"), QStringLiteral("Km_Name"),
                                             QStringLiteral("Km_Code"), txtName_->text(),
                                             mode_ == u"M" ? QVariant(planCode_) : QVariant());
        !form.isEmpty())
        return refuse(txtName_, form);
    return true;
}

void FrmKitMst::CalculateItemTotal(int row)
{
    // Worked example: rate 118 (tax included), quantity 2, discount 0 and tax 18 give gross 236 x
    // 100 / 118 = 200.00, tax 36.00 and net 236.00.
    const LineAmounts a = KitLineAmounts(ValD(cell(row, ColRate)), ValD(cell(row, ColQty)),
                                         ValD(cell(row, ColDiscAmt)), ValD(cell(row, ColTaxPct)));
    setCell(row, ColGross, FormatAmount(a.gross));
    setCell(row, ColTaxAmt, FormatAmount(a.tax));
    setCell(row, ColNet, FormatAmount(a.net));
}

void FrmKitMst::CalculateTotal()
{
    // Only lines with an item count: they are the lines a save stores.
    Decimal gross, tax, net;
    // Row 0 is the header.
    for (int r = 1; r < FlexRows(msfSales_); ++r) {
        if (ValD(cell(r, ColItemCode)).isZero())
            continue;
        gross += ValD(cell(r, ColGross));
        tax += ValD(cell(r, ColTaxAmt));
        net += ValD(cell(r, ColNet));
    }
    txtGross_->setText(FormatAmount(gross, true));
    txtTaxAmount_->setText(FormatAmount(tax, true));
    txtNetTotal_->setText(FormatAmount(net, true));
    // Total shows the same net sum.
    txtTotal_->setText(FormatAmount(net, true));
}

// Moves the cursor to the Code column of the next line, but only when the current cell holds
// something.
void FrmKitMst::nextRow()
{
    const int r = currentRow();
    if (cell(r, msfSales_->currentColumn()).isEmpty())
        return;
    // Widget row r is the next line; on the grid's last row the cursor stays where it is.
    if (r < FlexRows(msfSales_) - 1)
        msfSales_->setCurrentCell(r, ColCode);
}

// Refuses at the first failed check, in the order below; only when all pass does it write the plan
// and its lines and reset the screen for a new plan.
void FrmKitMst::save()
{
    // A typed figure above what the books take is refused whole: the box
    // goes back to what it held before the clerk began typing into it.
    if (RefuseFiguresAboveCap(this, QStringLiteral("Invalid Amount")))
        return;
    // The checks short-circuit in this order: fields, type (which may open the type list), name,
    // commission split (which may refocus), then admitModify. The first refusal stops the rest.
    if (!Valid() || !settlePlanType() || DuplicateName() || !CalcCommission()
        || !admitModify(planCode_ != 0, QStringLiteral("Plan")))
        return;
    // Every line figure, typed or worked out, and every sum within what the books take.
    for (int r = 1; r < FlexRows(msfSales_); ++r)
        for (const int col : {ColRate, ColQty, ColGross, ColDiscAmt, ColTaxPct, ColTaxAmt, ColNet})
            if (AmountTooLarge(cell(r, col))) {
                // The cursor goes to the Rate column of the offending line.
                msfSales_->setCurrentCell(r - 1, ColRate);
                refuse(msfSales_, QStringLiteral("Invalid Amount"));
                return;
            }
    // A row showing anything under no item is no line a save stores: it is
    // named, never left out.
    for (int r = 1; r < FlexRows(msfSales_); ++r) {
        if (!ValD(cell(r, ColItemCode)).isZero())
            continue;
        // The serial number alone does not make a row count as showing something.
        for (int col = ColSlNo + 1; col < msfSales_->columnCount(); ++col)
            if (!cell(r, col).trimmed().isEmpty()) {
                msfSales_->setCurrentCell(r - 1, ColName);
                refuse(msfSales_, RowWithoutHead(r, QStringLiteral("item")));
                return;
            }
    }
    // The lines as they stand: each with an item is stored, worked out again
    // from its rate and quantity, and the sums and the price check follow
    // from them; a line without a quantity is refused.
    for (int r = 1; r < FlexRows(msfSales_); ++r) {
        if (ValD(cell(r, ColItemCode)).isZero())
            continue;
        // The quantity must be above 0, and rate times quantity within what ProductTooLarge
        // accepts, before the line is worked out.
        if (ValD(cell(r, ColQty)) <= Decimal() || ProductTooLarge(ValD(cell(r, ColRate)), ValD(cell(r, ColQty)))) {
            msfSales_->setCurrentCell(r - 1, ColQty);
            refuse(msfSales_, QStringLiteral("Invalid Amount"));
            return;
        }
        // Each stored line is worked out again here, so its stored gross, tax and net follow from
        // its rate and quantity, whatever the grid showed.
        CalculateItemTotal(r);
    }
    CalculateTotal();
    // The price is checked against the net sum just worked out.
    if (TypedFigure(txtPrice_->text()) < ValD(txtNetTotal_->text())) {
        refuse(txtPrice_, QStringLiteral("Package Price less than Items Cost "));
        return;
    }
    // The sums are checked only after they have been recomputed from the lines.
    for (QLineEdit* sum : {txtGross_, txtTaxAmount_, txtNetTotal_, txtTotal_})
        if (AmountTooLarge(sum->text())) {
            refuse(sum, QStringLiteral("Invalid Amount"));
            return;
        }
    KitMst plan;
    plan.KmCode = planCode_;
    plan.KmKpCode = planType_.code().toLongLong();
    for (int i = 0; i < 6; ++i) {
        plan.KmLAmt[i] = TypedFigure(txtLAmt_[i]->text());
        plan.KmLRate[i] = TypedFigure(txtLRate_[i]->text());
    }
    plan.KmLevels = ValD(txtLevels_->text()).toUnits();
    plan.KmName = txtName_->text().trimmed();
    plan.KmPrice = TypedFigure(txtPrice_->text());
    plan.KmDlrPrice = TypedFigure(txtDlrPrice_->text());
    plan.KmPrdCompany = TypedFigure(txtPrdCompany_->text());
    plan.KmDstCompany = TypedFigure(txtDstCompany_->text());
    plan.KmTotDivAmt = TypedFigure(txtTotDivAmt_->text());

    // Every line with an item, blank rows between them skipped.
    std::vector<KitLine> lines;
    for (int r = 1; r < FlexRows(msfSales_); ++r) {
        const qint64 item = ValD(cell(r, ColItemCode)).toUnits();
        if (item == 0)
            continue;
        // Figures are cut to AmountPlaces by default; rate and quantity are cut to their own
        // places.
        auto cut = [&](int col, int places = AmountPlaces) { return ValD(cell(r, col)).cut(places); };
        // Numbered 1 .. n in the order shown; the quantity with the three
        // decimals its column takes and the line was worked out with.
        lines.push_back({qint64(lines.size()) + 1, item, cell(r, ColName).trimmed(), cut(ColRate, LineRatePlaces),
                         cut(ColQty, QuantityPlaces),
                         cut(ColGross), cut(ColTaxPct), cut(ColTaxAmt), cut(ColNet)});
    }
    NameSave saved = NameSave::Saved;
    {
        // Only mode M hands the plan read at pick time to the hold; mode A passes an empty one.
        // The hold's scope closes before any message is shown.
        const HoldOnNextWrite hold(Cn(), mode_ == u"M" ? opened_ : OpenedDocument());
        // Adds a new plan in mode A. NameSave::Taken means the name was stored meanwhile.
        saved = plan.SaveWithLines(mode_ == u"A", lines);
    }
    // Everything typed stays on screen, so the clerk can change the name and save again.
    if (saved == NameSave::Taken) {
        seams::prompt().message(PlanNameTakenText);
        txtName_->setFocus();
        return;
    }
    // opened_ is cleared only after a successful save.
    opened_ = {};
    seams::prompt().message(QStringLiteral("Saved Succesfully"));
    ClearTextBoxes(this);
    add();
}

// Focus on the grid switches the list to items. Enter, Up and F1 drive movement between the header
// boxes, and grid keys go to gridKey; any key left unhandled goes on to NetworkScreen.
bool FrmKitMst::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == msfSales_ && event->type() == QEvent::FocusIn)
        listKind_ = ItemList;
    // Leaving the grid resets editedCol_, so the next digit typed on return replaces the figure.
    if (watched == msfSales_ && event->type() == QEvent::FocusOut)
        editedCol_ = -1;
    if (event->type() != QEvent::KeyPress)
        return NetworkScreen::eventFilter(watched, event);
    const int code = KeyCodeOf(static_cast<QKeyEvent*>(event));
    bool handled = false;
    guarded([&] {
        if (watched == msfSales_) {
            gridKey(code, KeyTypes(static_cast<QKeyEvent*>(event)), handled);
            return;
        }
        const bool enter = code == vk::Return, up = code == vk::Up;
        auto go = [&](QWidget* w, bool calculate = false) {
            w->setFocus();
            if (calculate)
                CalcCommission();
            handled = true;
        };
        // If the name is taken, DuplicateName leaves the focus on the name box.
        if (watched == txtName_ && enter) {
            if (!DuplicateName())
                txtKpCode_->setFocus();
            handled = true;
        } else if (watched == txtKpCode_ && (code == vk::F1 || (enter && blank(txtKpCode_)))) {
            openList(TypeList);
            handled = true;
        } else if (watched == txtKpCode_ && enter) {
            if (settlePlanType())
                go(txtPrice_);
            handled = true;
        } else if (watched == txtDstCompany_ && (enter || up)) {
            // Enter moves on and reruns the split; Up only moves back.
            enter ? go(txtTotDivAmt_, true) : go(txtPrdCompany_);
        } else if (watched == txtTotDivAmt_ && (enter || up)) {
            enter ? go(txtLevels_, true) : go(txtDstCompany_);
        }
        // Runs only when no header box above handled the key.
        for (int i = 0; i < 6 && !handled; ++i) {
            if (watched == txtLRate_[i] && (enter || up)) {
                // Enter on level 6's rate moves to level 1's amount.
                if (enter)
                    go(i < 5 ? txtLRate_[i + 1] : txtLAmt_[0], true);
                else
                    go(i > 0 ? static_cast<QWidget*>(txtLRate_[i - 1]) : txtLevels_);
            } else if (watched == txtLAmt_[i] && (enter || up)) {
                // Enter on amounts 1 to 5 moves to the next amount and reruns the split. Level 6
                // reruns the split, then moves to the grid. Up from level 1's amount goes to level
                // 6's rate.
                if (enter && i < 5) {
                    go(txtLAmt_[i + 1], true);
                } else if (enter) {
                    CalcCommission();
                    go(msfSales_);
                } else {
                    go(i > 0 ? txtLAmt_[i - 1] : txtLRate_[5]);
                }
            }
        }
    });
    // Keys not handled here pass on to NetworkScreen.
    return handled || NetworkScreen::eventFilter(watched, event);
}

// handled starts true once there is a cursor; the last branch, and movement keys in Rate or
// Quantity, set it back to false.
void FrmKitMst::gridKey(int code, bool types, bool& handled)
{
    const int r = currentRow();
    const int c = msfSales_->currentColumn();
    // With no cursor nothing is done, and the key goes on.
    if (r < 1 || c < 0)
        return;
    handled = true;
    // The line under the cursor and the sums, worked out again after a key
    // that changed a figure or removed a line.
    const auto reckon = [this](int row) {
        // A line is worked out only if it has an item or a name; otherwise only the sums are
        // recomputed.
        if (!ValD(cell(row, ColItemCode)).isZero() || !cell(row, ColName).trimmed().isEmpty())
            CalculateItemTotal(row);
        CalculateTotal();
    };
    if (code == vk::Delete) {
        // Delete on the item (its code or name) removes its line, as on a
        // row without one; the lines below close the gap. A line never keeps
        // its figures under an emptied name.
        if (!cell(r, ColName).isEmpty() && !cell(r, ColCode).isEmpty() && c != ColName && c != ColCode)
            setCell(r, c, QString());
        else
            FlexDeleteRow(r, msfSales_, false);
        typing_->end();
        editedCol_ = -1;
        // After a delete, row r holds the line that moved up, and that line is the one worked out.
        reckon(r);
    } else if (code == vk::Return && c <= ColName) {
        // Enter in the columns up to Name opens the item list only when adding and when the line
        // has no item yet; in mode M it does nothing.
        if (mode_ == u"A" && ValD(cell(r, ColItemCode)).isZero())
            openList(ItemList);
    } else if (code == vk::Return && c == ColQty) {
        // An empty or zero quantity becomes 1 and the discount amount 0; then the line and the
        // sums are worked out and the cursor moves on.
        if (ValD(cell(r, ColQty)).isZero())
            setCell(r, ColQty, QStringLiteral("1"));
        setCell(r, ColDiscAmt, QStringLiteral("0"));
        CalculateItemTotal(r);
        CalculateTotal();
        nextRow();
    } else if (code == vk::Return) {
    } else if (code == vk::F1) {
        openList(ItemList);
    } else if (code == vk::Back && (c == ColRate || c == ColQty || c == ColTaxPct)) {
        // The line and sums are worked out again after the character is removed.
        FlexBackspace(msfSales_, r, c);
        reckon(r);
    } else if (code == F8 && c <= ColQty) {
        CalculateTotal();
    } else if ((c == ColRate || c == ColQty) && (!types || KeyToChar(code, false).isEmpty())) {
        // Only a digit or a point types a figure: a letter, or a digit held
        // with Ctrl or Alt (a shortcut), leaves the cell as it stands, and
        // Home, End, the page keys and the arrows move.
        const bool moves = (code >= vk::Left && code <= vk::Down) || (code >= 33 && code <= 36);
        // Movement keys stay unhandled, so the grid moves the cursor; other non-figure keys are
        // swallowed.
        handled = !moves;
    } else if (c == ColRate || c == ColQty) {
        // The first digit after a move or a click on the cell replaces its figure.
        if (typing_->key() || editedCol_ != c) {
            setCell(r, c, QString());
            editedCol_ = c;
        }
        setCell(r, c, TypeNumberKey(cell(r, c), code));
        // A rate, quantity or line above what the books take, or a rate or
        // quantity typed with more decimals than it keeps, is refused whole:
        // the cell goes back to what it held before the typing, and the next
        // key begins a new figure.
        if (typing_->figureRefused() ||
            ProductTooLarge(ValD(cell(r, ColRate)), ValD(cell(r, ColQty)))) {
            // The typing helper restores the cell; resetting editedCol_ makes the next digit start
            // a new figure.
            typing_->refuse();
            editedCol_ = -1;
            seams::prompt().message(QStringLiteral("Invalid Amount"));
        }
        reckon(r);
    } else if (c == ColCode) {
        // The Code column collects whatever characters are typed, without any figure checks.
        setCell(r, c, cell(r, c) + KeyToChar(code, true));
    } else {
        // Keys in any other column go on unhandled.
        handled = false;
    }
}

}  // namespace kovra
