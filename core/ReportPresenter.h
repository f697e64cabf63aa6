#pragma once
// Showing a report: the one call a screen makes is showReport(layout name,
// rows, values[, when closed]). It paginates and hands the result to the
// presenter seam. The real presenter (ReportPreviewDialog.h) opens a print
// preview over the main window and returns at once; the scripted one keeps
// every report shown so tests read its pages, write its PDF and close it.

#include "ReportPagination.h"

#include <functional>
#include <memory>
#include <vector>

namespace kovra::report {

struct ShownReport {
    QString layoutName;
    ReportRows rows;
    ReportValues values;
    PageModel pages;
};

class ReportPresenter {
public:
    virtual ~ReportPresenter() = default;
    // Shows the report without waiting; `onClosed` (may be empty) runs when
    // the user closes it.
    virtual void present(const ShownReport& report, std::function<void()> onClosed) = 0;
};

class ScriptedReportPresenter final : public ReportPresenter {
public:
    std::vector<ShownReport> shown;

    void present(const ShownReport& report, std::function<void()> onClosed) override;
    // Closes report `index` as the user would; its caller is told once.
    void close(int index);
    bool isOpen(int index) const;
    // Writes report `index` as PDF (throws ReportError).
    void writePdf(int index, const QString& path) const;
    const ShownReport& last() const { return shown.back(); }

private:
    std::vector<std::function<void()>> onClosed_;
    std::vector<bool> open_;
};

// Paginates the registered layout over the rows and presents it. Throws
// ReportError (unknown layout, a column the rows lack).
void showReport(const QString& layoutName, const ReportRows& rows, const ReportValues& values,
                std::function<void()> onClosed = {});

}  // namespace kovra::report

namespace kovra::seams {
report::ReportPresenter& reportPresenter();
// nullptr: the default presenter again.
void setReportPresenter(std::shared_ptr<report::ReportPresenter> p);
// The program installs the preview at start; until then showing a report throws ReportError.
void setDefaultReportPresenter(std::shared_ptr<report::ReportPresenter> p);
}  // namespace kovra::seams
