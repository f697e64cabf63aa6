#pragma once
// The report viewer: a print preview of a paginated report, opened maximised
// over the main window and not modal, so the screen that showed it goes on.
// Its caller is told when the user closes it. Printing goes to the printer
// the user picks from the preview.

#include "ReportPresenter.h"

#include <QPrintPreviewDialog>

namespace kovra::report {

class ReportPreviewDialog : public QPrintPreviewDialog {
    Q_OBJECT
public:
    ReportPreviewDialog(ShownReport report, std::function<void()> onClosed, QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    const ShownReport& report() const { return report_; }

private:
    ShownReport report_;
    std::function<void()> onClosed_;
};

// The presenter the program installs: one preview per report shown.
class PreviewReportPresenter final : public ReportPresenter {
public:
    void present(const ShownReport& report, std::function<void()> onClosed) override;
};

}  // namespace kovra::report
