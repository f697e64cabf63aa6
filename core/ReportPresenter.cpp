/*
 * Routes shown reports to a presenter held in a function-local static. A current presenter set by
 * setReportPresenter takes precedence over the fallback, and the fallback throws ReportError until
 * a default is installed. showReport builds the named layout, paginates it and hands a
 * ShownReport, holding copies of the rows and values, to whichever presenter the seam returns. The
 * scripted presenter keeps parallel lists of reports, close handlers and open flags, indexed in
 * the order the reports were shown.
 */
#include "ReportPresenter.h"
#include "ReportError.h"
#include "ReportRender.h"

#include <utility>

namespace kovra::report {

namespace {

class NoPresenter final : public ReportPresenter {
public:
    void present(const ShownReport& report, std::function<void()>) override
    {
        throw ReportError(QStringLiteral("No report viewer is set up to show \"%1\".").arg(report.layoutName));
    }
};

struct Slots {
    std::shared_ptr<ReportPresenter> current, fallback = std::make_shared<NoPresenter>();
};

Slots& presenterSlots()
{
    static Slots s;
    return s;
}

}  // namespace

void ScriptedReportPresenter::present(const ShownReport& report, std::function<void()> onClosed)
{
    shown.push_back(report);
    onClosed_.push_back(std::move(onClosed));
    open_.push_back(true);
}

void ScriptedReportPresenter::close(int index)
{
    if (!isOpen(index))
        return;
    // Taken out first: the caller may show another report from its handler.
    std::function<void()> done = std::exchange(onClosed_[size_t(index)], nullptr);
    // Because the report is marked closed before the handler runs, a second close of the same
    // index, even one made from inside the handler, does nothing.
    open_[size_t(index)] = false;
    if (done)
        done();
}

bool ScriptedReportPresenter::isOpen(int index) const
{
    return index >= 0 && size_t(index) < open_.size() && open_[size_t(index)];
}

void ScriptedReportPresenter::writePdf(int index, const QString& path) const
{
    // An index out of range throws std::out_of_range from at().
    report::writePdf(shown.at(size_t(index)).pages, path);
}

void showReport(const QString& layoutName, const ReportRows& rows, const ReportValues& values,
                std::function<void()> onClosed)
{
    const Layout layout = layoutNamed(layoutName);
    ShownReport r{layoutName, rows, values, paginate(layout, rows, values)};
    seams::reportPresenter().present(r, std::move(onClosed));
}

}  // namespace kovra::report

namespace kovra::seams {

report::ReportPresenter& reportPresenter()
{
    auto& s = report::presenterSlots();
    return s.current ? *s.current : *s.fallback;
}

void setReportPresenter(std::shared_ptr<report::ReportPresenter> p) { report::presenterSlots().current = std::move(p); }

void setDefaultReportPresenter(std::shared_ptr<report::ReportPresenter> p)
{
    auto& s = report::presenterSlots();
    // A null default puts the throwing fallback back in place.
    s.fallback = p ? std::move(p) : std::make_shared<report::NoPresenter>();
}

}  // namespace kovra::seams
