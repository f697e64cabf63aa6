#include "FrmStockRegister.h"

#include "Database.h"
#include "FormStyle.h"
#include "MasterScreenParts.h"
#include "Seams.h"
#include "StockRegister.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace kovra {

FrmStockRegister::FrmStockRegister(QWidget* parent)
    : TradeRegisterWindow(QStringLiteral("FrmStockRegister"), QStringLiteral("Stock  Register"), parent)
{
    chkSeconds_ = addTick("ChkSeconds", QStringLiteral("Other"));
    chkZeroOnly_ = addTick("ChkZEROONLY", QStringLiteral("ZEROONLY"));
    chkLessZero_ = addTick("ChklessZero", QStringLiteral("LESSZERO"));
    lblProcess_ = new QLabel(frame_);
    lblProcess_->setObjectName(QStringLiteral("LblProcess"));
    lblProcess_->setAlignment(Qt::AlignCenter);
    QFont bold = lblProcess_->font();
    bold.setPointSize(12);
    bold.setBold(true);
    lblProcess_->setFont(bold);
    grid_->addWidget(lblProcess_, 19, 0, 1, 4);

    fraList_ = new PickList(QString(), *this, this);
    fraList_->stayInFirstColumn = true;
    connect(fraList_, &PickList::picked, this, &FrmStockRegister::categoryPicked);
    connect(fraList_, &PickList::closed, this, [this] { medToDate()->setFocus(); });
    medFromDate()->installEventFilter(this);
    finish(medFromDate());
    // A window of fixed size, so the main window cannot shrink it to its
    // layout and cut off the category list.
    setFixedSize(QSize(twipsToPixels(4710), twipsToPixels(4110)).expandedTo(sizeHint()));
}

ListQuery FrmStockRegister::GetQuery()
{
    SetListWidths(fraList_->grid(), {3500, 0, 0, 0});
    return PrefixList(QStringLiteral("SELECT Cat_Name AS \"Category Name\", Cat_Code FROM Cat_Mst"),
                      QStringLiteral("Cat_Name"), fraList_->searchText);
}

bool FrmStockRegister::eventFilter(QObject* watched, QEvent* event)
{
    // Coming back to the From date clears the last report's word, unless one is running.
    if (watched == medFromDate() && event->type() == QEvent::FocusIn && !busy_)
        lblProcess_->clear();
    return TradeRegisterWindow::eventFilter(watched, event);
}

void FrmStockRegister::run()
{
    QDate from, to;
    if (!period(from, to))
        return;
    OpenPickListAt(fraList_, 120, 120, 4470, 3870);
}

void FrmStockRegister::categoryPicked(int row)
{
    if (!fraList_->isListed(row))
        return;
    // A pick while a report runs (its category message is open) leaves the running report's choice alone.
    if (!busy_) {
        categoryName_ = fraList_->cell(row, 0).trimmed();
        categoryCode_ = fraList_->cell(row, 1).toInt();
    }
    fraList_->hide();
    ShowReport();
}

void FrmStockRegister::ShowReport()
{
    lblProcess_->setText(QStringLiteral("Processing ......"));
    if (busy_)
        return;
    QDate from, to;
    if (!period(from, to)) {
        lblProcess_->clear();
        return;
    }
    StockRegisterRequest r;
    r.from = from;
    r.to = to;
    r.categoryCode = categoryCode_;
    r.categoryName = categoryName_;
    r.other = chkSeconds_->isChecked();
    r.zeroOnly = chkZeroOnly_->isChecked();
    r.lessZero = chkLessZero_->isChecked();
    busy_ = true;
    // The flag and the word go whether the report is written or fails.
    struct Done {
        FrmStockRegister* w;
        ~Done()
        {
            w->busy_ = false;
            w->lblProcess_->clear();
        }
    };
    Done done{this};
    showReport([&] { WriteStockRegister(Cn(), r, [](const QString& name) { seams::prompt().message(name); }); });
}

}  // namespace kovra
