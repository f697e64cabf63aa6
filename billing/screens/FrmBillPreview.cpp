/*
 * Lists the sales or purchase bills of a date range in a table, reprints the current bill on
 * Enter, and on the sales register switches a bill's status on a double click. BillRegisterModel
 * wraps one BillRegisterList and builds each cell only when the view asks for it; every listing
 * replaces the whole list. Keys reach the window through eventFilter: Enter in the start date
 * clears the grid and moves to the end date, Enter there lists the bills, and Enter on the grid
 * reprints. A status write that fails leaves the bill's reference number in unsure_, and
 * readBackUnsure rereads those statuses from the server before the next switch or reprint goes
 * ahead.
 */
#include "FrmBillPreview.h"
#include "FigureWidths.h"

#include "Database.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "PeriodWindow.h"
#include "PrintFile.h"
#include "Seams.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kovra {

// The grid's model: the listed bills, their cells made when shown.
class BillRegisterModel : public QAbstractTableModel {
public:
    // The kind is stored inside the list, so clear() can keep it; headings, widths and alignment
    // all depend on it.
    explicit BillRegisterModel(BillRegisterKind kind, QObject* parent) : QAbstractTableModel(parent) { list_.kind = kind; }

    const BillRegisterList& list() const { return list_; }
    void setList(BillRegisterList list)
    {
        // Replacing the list between beginResetModel and endResetModel makes the view drop its
        // rows and selection and read every cell again; without the pair the view could keep
        // indexes into rows that no longer exist.
        beginResetModel();
        list_ = std::move(list);
        endResetModel();
    }
    void clear()
    {
        // An empty list of the same kind, so the headings stay after the grid is emptied.
        BillRegisterList empty;
        empty.kind = list_.kind;
        setList(std::move(empty));
    }
    void setStatus(int row, const QString& status)
    {
        // at() throws std::out_of_range for a row outside the list rather than writing past it.
        list_.rows.at(size_t(row)).status = status;
        const QModelIndex i = index(row, StatusColumn);
        // Only the one status cell is reported as changed, so the view repaints just that cell.
        emit dataChanged(i, i);
    }

    // setStatus and the yellow background both use this column, so it must be the column where the
    // list's cell() puts the status.
    static constexpr int StatusColumn = 12;

    // A flat table has no children: any valid parent gets zero rows and zero columns.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : list_.rowCount(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : list_.columnCount(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return list_.cell(index.row(), index.column());
        case Qt::TextAlignmentRole:
            // Columns that rightAligned reports for this kind (the amounts) align right, all
            // others left; every cell is centred vertically.
            return int(Qt::AlignVCenter |
                       (BillRegisterList::rightAligned(list_.kind, index.column()) ? Qt::AlignRight : Qt::AlignLeft));
        case Qt::BackgroundRole:
            // Only the status cell of a marked row turns yellow; the rest of the row keeps the
            // view's background.
            if (index.column() == StatusColumn && list_.marked(index.row()))
                return QColor(Qt::yellow);
            return {};
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return BillRegisterList::headings(list_.kind).value(section);
        return QAbstractTableModel::headerData(section, o, role);
    }

private:
    BillRegisterList list_;
};

namespace {

bool isSales(BillRegisterKind k) { return k == BillRegisterKind::Sales; }

}  // namespace

FrmBillPreview::FrmBillPreview(BillRegisterKind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    const QString heading = isSales(kind) ? QStringLiteral("SALES BILL PREVIEW") : QStringLiteral("PURCHASE BILL PREVIEW");
    // The object name is the same name BillingModule registers the screen under.
    setObjectName(isSales(kind) ? QStringLiteral("frmBillPreviewSalesBill") : QStringLiteral("frmBillPreviewPurchaseBill"));
    setWindowTitle(heading);
    auto* outer = new QVBoxLayout(this);
    auto* head = new QLabel(heading, this);
    head->setObjectName(QStringLiteral("LblHead"));
    head->setAlignment(Qt::AlignCenter);
    outer->addWidget(head);

    auto* top = new QHBoxLayout;
    auto* order = new QLabel(QStringLiteral("Order By"), this);
    order->setObjectName(QStringLiteral("Label1"));
    top->addWidget(order);
    OptBillNo = new QRadioButton(QStringLiteral("BillNo"), this);
    OptBillNo->setObjectName(QStringLiteral("OptBillNo"));
    OptGuest = new QRadioButton(QStringLiteral("Customer Name"), this);
    OptGuest->setObjectName(QStringLiteral("OptGuest"));
    top->addWidget(OptBillNo);
    top->addWidget(OptGuest);
    // Sizes are given in twips and converted to pixels here and throughout the layout.
    top->addSpacing(twipsToPixels(600));
    top->addWidget(new QLabel(QStringLiteral("Start Date"), this));
    MedFromDate = makeDateBox(this, "MedFromDate");
    top->addWidget(MedFromDate);
    top->addWidget(new QLabel(QStringLiteral("End Date"), this));
    MedToDate = makeDateBox(this, "MedToDate");
    top->addWidget(MedToDate);
    for (QLineEdit* b : {MedFromDate, MedToDate})
        b->setMaximumWidth(twipsToPixels(1455));
    top->addStretch(1);
    outer->addLayout(top);

    MsfSales = new QTableView(this);
    MsfSales->setObjectName(QStringLiteral("MsfSales"));
    model_ = new BillRegisterModel(kind, this);
    MsfSales->setModel(model_);
    MsfSales->setSelectionMode(QAbstractItemView::SingleSelection);
    MsfSales->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MsfSales->verticalHeader()->hide();
    MsfSales->verticalHeader()->setDefaultSectionSize(twipsToPixels(285));
    const QList<int> widths = BillRegisterList::widths(kind);
    for (int c = 0; c < widths.size(); ++c) {
        // A width of 0 hides the column; it stays in the model but is not shown.
        if (widths[c] == 0)
            MsfSales->setColumnHidden(c, true);
        else
            MsfSales->setColumnWidth(c, twipsToPixels(widths[c]));
        // The amounts, whatever their headings say ("Commision", "Unloading Ch.").
        if (BillRegisterList::rightAligned(kind, c))
            declareColumn(MsfSales, c, ColumnHolds::Amount);
    }
    outer->addWidget(MsfSales, 1);

    auto* foot = new QHBoxLayout;
    CmdPrint = new QPushButton(QStringLiteral("Print Preview"), this);
    CmdPrint->setObjectName(QStringLiteral("CmdPrint"));
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    foot->addWidget(CmdPrint);
    foot->addWidget(Command1);
    foot->addStretch(1);
    foot->addWidget(new QLabel(QStringLiteral("Tax"), this));
    TxtNetTax = new QLineEdit(this);
    TxtNetTax->setObjectName(QStringLiteral("TxtNetTax"));
    TxtNetTax->setReadOnly(true);
    foot->addWidget(TxtNetTax);
    foot->addWidget(new QLabel(QStringLiteral("Net Total"), this));
    TxtNetTotal = new QLineEdit(this);
    TxtNetTotal->setObjectName(QStringLiteral("TxtNetTotal"));
    TxtNetTotal->setReadOnly(true);
    TxtNetTotal->setAlignment(Qt::AlignRight);
    foot->addWidget(TxtNetTotal);
    outer->addLayout(foot);

    // The filter lets eventFilter see Enter and Escape on these five widgets before the widgets
    // themselves do.
    for (QWidget* w : std::initializer_list<QWidget*>{OptBillNo, OptGuest, MedFromDate, MedToDate, MsfSales})
        w->installEventFilter(this);
    // Only the sales register gets the double click; the purchase register's grid has no status
    // switch.
    if (isSales(kind))
        connect(MsfSales, &QTableView::doubleClicked, this, [this] { switchStatus(); });

    ApplyFormStyle(this);
    for (QLineEdit* b : {TxtNetTax, TxtNetTotal})
        fitAmountBox(b);
    // The range starts as the financial year held in FinYearFrom and FinYearTo.
    MedFromDate->setText(FinYearFrom.toString(QStringLiteral("dd/MM/yyyy")));
    MedToDate->setText(FinYearTo.toString(QStringLiteral("dd/MM/yyyy")));
    // DisplaySales reads this button: checked means order by bill number, otherwise by customer
    // name.
    OptBillNo->setChecked(true);
    move(0, 0);
    resize(twipsToPixels(15500), twipsToPixels(8000));
    // Focus starts in the start date, where the chain of Enter keys begins.
    MedFromDate->setFocus();
}

FrmBillPreview::~FrmBillPreview() = default;

const BillRegisterList& FrmBillPreview::list() const { return model_->list(); }

void FrmBillPreview::DisplaySales()
{
    // The grid holds exactly the bills of the range: an earlier list goes first.
    model_->setList(kovra::DisplaySales(Cn(), kind_, dateInBox(MedFromDate), dateInBox(MedToDate),
                                        OptBillNo->isChecked()));
    // Keeping old entries would make the next switch or reprint reread bills whose new row already
    // shows the stored status.
    unsure_.clear();  // every status listed as stored
    TxtNetTotal->setText(model_->list().totalText());
    // With an empty list there is no current row, and CreateBill then does nothing.
    if (model_->rowCount() > 0)
        MsfSales->setCurrentIndex(model_->index(0, 0));
    MsfSales->setFocus();
}

void FrmBillPreview::CreateBill()
{
    const int row = MsfSales->currentIndex().row();
    // A row of -1 (nothing current) or past the list means there is no bill to reprint.
    if (row < 0 || row >= model_->rowCount())
        return;
    readBackUnsure(row);  // the reprint goes on; the status shows as stored
    try {
        // A failure to write the reprint is shown to the clerk, and the report viewer is not
        // opened.
        writeBillReprint(Cn(), model_->list(), row);
    } catch (const std::exception& e) {
        seams::prompt().message(QString::fromUtf8(e.what()), {}, MsgIcon::Critical);
        return;
    }
    FrmViewReport::open();
}

void FrmBillPreview::switchStatus()
{
    const int row = MsfSales->currentIndex().row();
    // A row with an empty bill number is not switched.
    if (row < 0 || row >= model_->rowCount() || model_->list().rows.at(size_t(row)).billNo.isEmpty())
        return;
    // When this bill's status was just read back, the double click only shows it; a second double
    // click switches it.
    if (readBackUnsure(row))
        return;
    const BillRegisterRow& bill = model_->list().rows.at(size_t(row));
    // The new status is worked out from the one shown; per the header, it moves between "Y" and
    // "N".
    const QString status = nextBillStatus(bill.status);
    try {
        setSalesBillStatus(Cn(), bill.refNo, status);
    } catch (const DbError& e) {
        // The change may have been stored before the line went silent: the
        // status is not known until it is read back from the server.
        unsure_.append(bill.refNo);
        model_->setStatus(row, QStringLiteral("?"));
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        return;
    }
    // The grid changes only after the write has succeeded.
    model_->setStatus(row, status);
}

bool FrmBillPreview::readBackUnsure(int row)
{
    // With nothing pending there is no server call, and the action goes ahead.
    if (unsure_.isEmpty())
        return false;
    // An invalid row gives reference 0, which is not expected among the unsure numbers, so
    // wasUnsure is false.
    const int refNo = row >= 0 && row < model_->rowCount() ? model_->list().rows.at(size_t(row)).refNo : 0;
    const bool wasUnsure = unsure_.contains(refNo);
    try {
        // Each number is removed only after its status has been shown, so a failure part-way
        // leaves the unread ones for the next call.
        while (!unsure_.isEmpty()) {
            const int bill = unsure_.first();
            const std::optional<QString> stored = salesBillStatus(Cn(), bill);
            for (int r = 0; r < model_->rowCount(); ++r)
                if (model_->list().rows.at(size_t(r)).refNo == bill)
                    model_->setStatus(r, stored.value_or(QString()));
            unsure_.removeFirst();
        }
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        // True stops the caller's action until the statuses can be read.
        return true;
    }
    return wasUnsure;
}

bool FrmBillPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int code = KeyCodeOf(static_cast<QKeyEvent*>(event));
    // Only Enter and Escape are handled here; every other key passes on.
    if (code != vk::Return && code != vk::Escape)
        return QWidget::eventFilter(watched, event);
    if (watched == MedFromDate) {
        if (code == vk::Escape) {
            close();
        } else if (dateInBox(MedFromDate).isValid()) {
            // Clearing the grid keeps it from showing bills of the old range while the end date is
            // typed.
            model_->clear();
            MedToDate->setFocus();
            MedToDate->setCursorPosition(0);
        }
        // Both keys are consumed here, so Enter on an invalid start date leaves the focus where it
        // is.
        return true;
    }
    if (watched == MedToDate) {
        if (code == vk::Return && dateInBox(MedToDate).isValid())
            DisplaySales();
        // Enter is consumed even when the date is invalid; Escape is passed on to the box and does
        // not close the window.
        return code == vk::Return;
    }
    if (watched == OptBillNo || watched == OptGuest) {
        // Other keys are passed on, so the radio buttons keep their own handling.
        if (code != vk::Return)
            return false;
        MedFromDate->setFocus();
        // The purchase register's "Customer Name" only gives the box the focus.
        if (isSales(kind_) || watched == OptBillNo) {
            MedFromDate->setCursorPosition(0);
            // The cursor is put at the start of the start date, with its first character selected.
            MedFromDate->setSelection(0, 1);
        }
        return true;
    }
    if (watched == MsfSales) {
        // On the grid, Escape closes the window and Enter reprints the current row.
        if (code == vk::Escape)
            close();
        else
            CreateBill();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmBillPreview::closeEvent(QCloseEvent* event)
{
    // Focus colouring is reset for this window before the close goes on.
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra
