/*
 * Shows a ShownReport in a print preview that is not modal, deletes itself on close, and renders
 * the report's pages into the printer the preview hands it. The preview's printer takes the
 * report's paper and orientation before the first paint. The close callback is taken out with
 * std::exchange both on finished() and in the destructor, so it runs once, whichever of the two
 * comes first.
 */
#include "ReportPreviewDialog.h"
#include "FrmMdi.h"
#include "ReportError.h"
#include "ReportRender.h"

#include <QApplication>
#include <QPrinter>

namespace kovra::report {

namespace {

void preparePrinter(QPrinter& printer, const ShownReport& r)
{
    printer.setFullPage(true);
    printer.setDocName(r.layoutName);
    printer.setPageSize(QPageSize(r.pages.paper));
    printer.setPageOrientation(r.pages.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

}  // namespace

ReportPreviewDialog::ReportPreviewDialog(ShownReport report, std::function<void()> onClosed, QWidget* parent)
    : QPrintPreviewDialog(parent), report_(std::move(report)), onClosed_(std::move(onClosed))
{
    preparePrinter(*printer(), report_);
    setObjectName(QStringLiteral("ReportPreviewDialog"));
    setWindowTitle(report_.values.value(QStringLiteral("RepHead"), report_.layoutName));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        printer->setFullPage(true);
        renderPages(report_.pages, *printer);
    });
    connect(this, &QDialog::finished, this, [this] {
        if (auto done = std::exchange(onClosed_, nullptr))
            done();
    });
}

ReportPreviewDialog::~ReportPreviewDialog()
{
    if (auto done = std::exchange(onClosed_, nullptr))
        done();
}

void PreviewReportPresenter::present(const ShownReport& report, std::function<void()> onClosed)
{
    // With no main window instance, the dialog's parent falls back to the active window, which can
    // also be null, leaving the dialog without a parent.
    QWidget* parent = FrmMdi::instance();
    if (!parent)
        parent = QApplication::activeWindow();
    auto* dlg = new ReportPreviewDialog(report, std::move(onClosed), parent);
    dlg->showMaximized();
}

}  // namespace kovra::report
