#pragma once
// The frame every payroll statement screen shares: the period boxes preset to
// the financial year (their overtype, Enter/Down/Up rules and Command1 as the
// Esc button come with PeriodWindow), the window's place, and a pick list of
// sites, categories, employees or designations that starts from an empty
// search each time it opens. A statement says what Enter in the To box and a
// pick do; writing a report and showing it in the viewer goes through
// writeAndShow, so a database or file failure becomes a message.

#include "PeriodWindow.h"
#include "PickList.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

namespace kovra::payroll {

// Runs `write`, then shows the report viewer when it returned true; a
// database or file failure becomes a message.
void writeAndShow(const std::function<bool()>& write);

class StatementScreen : public PeriodWindow, public PickListHost {
    Q_OBJECT
public:
    enum class List { None, Sites, Categories, Employees, ActiveEmployees, Designations };

    ListQuery GetQuery() override;
    List listShown() const { return listKind_; }
    // The name and code last picked (empty and 0 until then).
    QString pickedName() const { return pickedName_; }
    int pickedCode() const { return pickedCode_; }

protected:
    // `left`, `top`: the window's place in twips.
    StatementScreen(const QString& name, const QString& caption, int left, int top, QWidget* parent);
    // Lays the window out and places it; the list of `atOpening` (if any)
    // is shown at once with its column widths.
    void finishStatement(List atOpening = List::None, std::initializer_list<int> widths = {});
    // Shows `kind` from an empty search with the given widths, focused.
    void showList(List kind, std::initializer_list<int> widths);
    // Enter or a double click on a listed row; the name and code are taken
    // and the list hidden before. By default the From box takes the focus
    // with its first character selected.
    virtual void picked();
    // Enter on a list that lists nothing (a new company has no site or
    // category yet): the pick is forgotten and, by default, the From box
    // takes the focus as after a pick.
    virtual void nothingPicked();

    // Writes the period's report through `write` and shows it.
    void writePeriod(void (*write)(const QDate&, const QDate&));
    // "No Record Found", then the To box with the caret at its start.
    void noRecordFound();

    QDate fromDate() const;
    QDate toDate() const;
    PickList* fraList_;

private:
    List listKind_ = List::None;
    std::vector<int> widths_;
    QString pickedName_;
    int pickedCode_ = 0;
};

}  // namespace kovra::payroll
