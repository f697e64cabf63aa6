/*
 * The shared window of the trade registers: it adds an options column to the right of the period
 * window's dates and a button row below them. A subclass fills these with addOption, addTick and
 * addButton, and implements ShowReport, which run calls once both boxes hold dates. Report bodies
 * run inside runExport, which turns database, print-file and overflow failures into a message;
 * showReport opens the report viewer only when the body finished. The hidden VAT buttons reuse the
 * same path for the VAT purchase list and report.
 */
#include "TradeRegisterWindow.h"

#include "Chart.h"
#include "Database.h"
#include "FigureCap.h"
#include "FormStyle.h"
#include "FrmViewGraph.h"
#include "FrmViewReport.h"
#include "PrintFile.h"
#include "Seams.h"
#include "VatPurchase.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace kovra {

TradeRegisterWindow::TradeRegisterWindow(const QString& name, const QString& caption, QWidget* parent)
    : PeriodWindow(name, caption, parent)
{
    options_ = new QVBoxLayout;
    options_->setObjectName(QStringLiteral("Options"));
    // The options column sits in grid column 3, spanning rows 0 to 3, beside the labels and boxes.
    grid_->addLayout(options_, 0, 3, 4, 1);
    buttons_ = new QHBoxLayout;
    // Row 20 is below the rows addField and finish fill as long as a window adds fewer than
    // seventeen fields, so the buttons stay under the dates.
    grid_->addLayout(buttons_, 20, 0, 1, 4);
}

QRadioButton* TradeRegisterWindow::addOption(const char* name, const QString& caption, bool checked)
{
    auto* o = new QRadioButton(caption, frame_);
    o->setObjectName(QString::fromLatin1(name));
    o->setChecked(checked);
    // Fixed width so every option lines up in the column.
    o->setFixedWidth(twipsToPixels(975));
    options_->addWidget(o);
    return o;
}

QCheckBox* TradeRegisterWindow::addTick(const char* name, const QString& caption)
{
    auto* t = new QCheckBox(caption, frame_);
    t->setObjectName(QString::fromLatin1(name));
    options_->addWidget(t);
    return t;
}

QPushButton* TradeRegisterWindow::addButton(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, frame_);
    b->setObjectName(QString::fromLatin1(name));
    buttons_->addWidget(b);
    return b;
}

void TradeRegisterWindow::addHiddenVatButtons(bool withReport)
{
    vatReport_ = addButton("VATReport", QStringLiteral("Vat Purchase Report"));
    command2_ = addButton("Command2", QStringLiteral("Vat Report ToExcel"));
    vatReport_->hide();
    command2_->hide();
    // Without withReport VATReport has no slot, so clicking it does nothing; Command2 is always
    // connected to the export.
    if (withReport)
        connect(vatReport_, &QPushButton::clicked, this, &TradeRegisterWindow::VatPurchaseReport);
    connect(command2_, &QPushButton::clicked, this, &TradeRegisterWindow::ExportToExcel);
}

void TradeRegisterWindow::ExportToExcel()
{
    QDate from, to;
    // An empty or malformed date in either box ends the export silently.
    if (!period(from, to))
        return;
    // The lambda holds the dates by reference; runExport calls it at once, before they go out of
    // scope.
    runExport([&] {
        const QString path = ExportVatPurchaseList(Cn(), from, to);
        if (path.isEmpty())
            return;  // the spreadsheet layer has said why
        ChartFile = path;
        FrmViewGraph::open();
    });
}

void TradeRegisterWindow::VatPurchaseReport()
{
    QDate from, to;
    if (!period(from, to))
        return;
    showReport([&] { WriteVatPurchaseReport(Cn(), from, to); });
}

bool TradeRegisterWindow::period(QDate& from, QDate& to) const
{
    // Both boxes are read even when the first is not a date, so both out parameters are always
    // set.
    from = dateInBox(medFromDate());
    to = dateInBox(medToDate());
    return from.isValid() && to.isValid();
}

void TradeRegisterWindow::runExport(const std::function<void()>& body)
{
    // Only these three failure types are caught; any other exception leaves this method unhandled.
    try {
        body();
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    } catch (const PrintFileError& e) {
        seams::prompt().message(QString::fromStdString(e.what()), {}, MsgIcon::Critical);
    } catch (const std::overflow_error&) {
        seams::prompt().message(QString::fromLatin1(TooLargeToAddUp), {}, MsgIcon::Critical);
    }
}

void TradeRegisterWindow::showReport(const std::function<void()>& body)
{
    // written becomes true only when body returns without throwing; on a caught failure the
    // message is shown and the viewer is not opened.
    bool written = false;
    runExport([&] {
        body();
        written = true;
    });
    if (written)
        FrmViewReport::open();
}

void TradeRegisterWindow::showPeriodReport(void (*write)(Connection&, const QDate&, const QDate&))
{
    QDate from, to;
    // The body receives whatever dates the boxes yield.
    period(from, to);
    showReport([&] { write(Cn(), from, to); });
}

void TradeRegisterWindow::backToFrom()
{
    medFromDate()->setFocus();
    medFromDate()->setCursorPosition(0);
}

void TradeRegisterWindow::run()
{
    QDate from, to;
    // Both dates are checked here as well; the key filter checks only the To box before calling
    // run.
    if (period(from, to))
        ShowReport();
}

}  // namespace kovra
