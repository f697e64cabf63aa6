/*
 * Provides the frame every payroll statement screen builds on: a period window placed by twips
 * with a hidden pick list below the dates. showList records which list to show and its column
 * widths. Opening the list calls GetQuery, which applies those widths and builds the SQL for that
 * kind from the search text. A pick stores the row's name and code, hides the list, then calls the
 * virtual picked. When nothing is listed, the stored pick is cleared and nothingPicked is called.
 * Report writers run inside writeAndShow, which opens the viewer only on success and turns
 * database or file errors into messages.
 */
#include "StatementScreen.h"

#include "Database.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "PrintFile.h"
#include "Seams.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra::payroll {

StatementScreen::StatementScreen(const QString& name, const QString& caption, int left, int top, QWidget* parent)
    : PeriodWindow(name, caption, parent)
{
    move(twipsToPixels(left), twipsToPixels(top));
    fraList_ = new PickList(QString(), *this, this);
    fraList_->stayInFirstColumn = true;
    fraList_->hide();
    layout()->addWidget(fraList_);
    connect(fraList_, &PickList::picked, this, [this](int row) {
        // A pick on a row that lists nothing is ignored and leaves the previous pick in place.
        if (!fraList_->isListed(row))
            return;
        pickedName_ = fraList_->cell(row, 0).trimmed();
        // Column 1 holds the code. Text that is not a number gives 0.
        pickedCode_ = fraList_->cell(row, 1).toInt();
        fraList_->hide();
        picked();
    });
    connect(fraList_, &PickList::nothingToPick, this, [this] {
        pickedName_.clear();
        pickedCode_ = 0;
        nothingPicked();
    });
}

void StatementScreen::finishStatement(List atOpening, std::initializer_list<int> widths)
{
    finish(medFromDate());
    // A minimum width rather than a size: the main window sizes a child window
    // from its layout, which would cut the list's first column.
    setMinimumWidth(twipsToPixels(5625));
    if (atOpening != List::None)
        showList(atOpening, widths);
}

void StatementScreen::showList(List kind, std::initializer_list<int> widths)
{
    listKind_ = kind;
    // The widths are kept because GetQuery, run when the list opens, is what applies them.
    widths_.assign(widths);
    try {
        fraList_->open();
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
    // The window grows to hold the list, its child window of the main window with it.
    layout()->invalidate();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->resize(sub->size().expandedTo(sub->sizeHint()));
    else
        resize(size().expandedTo(sizeHint()));
}

ListQuery StatementScreen::GetQuery()
{
    QTableWidget* grid = fraList_->grid();
    // Only one to three widths are applied. With none or more than three, the list keeps the
    // widths it has.
    switch (widths_.size()) {
    case 1: SetListWidths(grid, {widths_[0]}); break;
    case 2: SetListWidths(grid, {widths_[0], widths_[1]}); break;
    case 3: SetListWidths(grid, {widths_[0], widths_[1], widths_[2]}); break;
    default: break;
    }
    const Dialect d = Cn().dialect();
    const QVariantList search{LikePrefix(fraList_->searchText.trimmed())};
    const auto list = [&](const QString& select, const QString& column, const QString& tail = {}) {
        // The optional `tail` goes between the search condition and ORDER BY. For example, Sites
        // gives "... FROM Site_Mst WHERE <match on St_Name> ORDER BY St_Name".
        return ListQuery{select + QStringLiteral(" WHERE ") + d.likeNoCase(column) + tail + QStringLiteral(" ORDER BY ") + column,
                         search};
    };
    switch (listKind_) {
    case List::Sites:
        // The site table keeps St_Name and St_Refno.
        return list(QStringLiteral("SELECT St_Name AS \"Site Name\", St_Refno AS \"Sit_Code\" FROM Site_Mst"),
                    QStringLiteral("St_Name"));
    case List::Categories:
        return list(QStringLiteral("SELECT Cat_Name AS \"Category Name\", Cat_Code AS \"Cat_Code\" FROM EmpCategory_Mst"),
                    QStringLiteral("Cat_Name"));
    case List::Employees:
        return list(QStringLiteral("SELECT Emp_Name AS \"Employee Name\", Emp_Refno AS \"Emp_RefNo\" FROM Emp_Mst"),
                    QStringLiteral("Emp_Name"));
    case List::ActiveEmployees:
        return list(QStringLiteral("SELECT Emp_Name AS \"Employee Name\", Emp_Refno AS \"Emp_RefNo\" FROM Emp_Mst"),
                    QStringLiteral("Emp_Name"), QStringLiteral(" AND Emp_Active = 'A'"));
    case List::Designations:
        return list(QStringLiteral("SELECT Ed_Name AS \"Site Name\", Ed_Refno AS \"Ed_Refno\" FROM Emp_Desg"),
                    QStringLiteral("Ed_Name"));
    case List::None: break;
    }
    // With no list kind there is no query.
    return {};
}

void StatementScreen::picked()
{
    medFromDate()->setFocus();
    // Selects the first character of the From box.
    medFromDate()->setSelection(0, 1);
}

void writeAndShow(const std::function<bool()>& write)
{
    try {
        // A writer that returns false shows no viewer.
        if (write())
            FrmViewReport::open();
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    } catch (const PrintFileError& e) {
        seams::prompt().message(QString::fromUtf8(e.what()), {}, MsgIcon::Critical);
    }
}

void StatementScreen::writePeriod(void (*write)(const QDate&, const QDate&))
{
    writeAndShow([&] {
        // A period writer that returns without throwing always opens the viewer.
        write(fromDate(), toDate());
        return true;
    });
}

void StatementScreen::noRecordFound()
{
    seams::prompt().message(QStringLiteral("No Record Found"), {}, MsgIcon::None);
    medToDate()->setFocus();
    medToDate()->setCursorPosition(0);
}

// Calls the base picked directly, so a subclass's override of picked does not run when nothing is
// listed.
void StatementScreen::nothingPicked() { StatementScreen::picked(); }

QDate StatementScreen::fromDate() const { return dateInBox(medFromDate()); }
QDate StatementScreen::toDate() const { return dateInBox(medToDate()); }

}  // namespace kovra::payroll
