/*
 * Runs one employee code list, picked by postFix_, with its heading read from the LblHead label.
 * Add clears the boxes for a new code. Modify and Delete clear them and open the pick list.
 * Picking a row opens its code in session_, hands it to shown_ (which loads it through getDetails)
 * and, in Delete mode, goes straight on to deleteShown. Save takes its number and outcome from
 * admitSave and writes through shown_, and View writes the list's report.
 */
#include "FrmEmpGrp.h"

#include "DataAccess.h"
#include "EmpDsgCtgSecSit.h"
#include "FigureCap.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "NumberEntry.h"
#include "Seams.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovra {

FrmEmpGrp::FrmEmpGrp(QWidget* parent)
    : MasterScreen(QStringLiteral("FrmEmpGrp"), QStringLiteral("Employee Ctg/Sec/Dsg/Site"), parent)
{
    txtName_ = form_.addBox("TxtName", QStringLiteral("Name"), 50);
    txtSortIndex_ = form_.addBox("TxtSortIndex", QStringLiteral("Sort Index"), 50);
    // A whole number: letters are never typed in, a fraction or a figure
    // its column cannot hold is refused at Save.
    SetWholeNumberBox(txtSortIndex_, IntegerColumnLargest);
    finish(600, 260);

    // Enter on the name goes to Save; the sort index is reached by Tab or the mouse.
    auto* keys = new KeyNavigator(this);
    keys->setLinks(txtName_, cmdSave_, nullptr);
    keys->setLinks(txtSortIndex_, cmdSave_, txtName_);
}

QString FrmEmpGrp::heading() const
{
    // With no LblHead label the heading is an empty string, so the delete question and the report
    // title carry no list name.
    auto* head = findChild<QLabel*>(QStringLiteral("LblHead"));
    return head ? head->text() : QString();
}

ListQuery FrmEmpGrp::GetQuery()
{
    // A postFix_ that names no known list gives an empty query.
    const CodeList* l = codeListFor(postFix_);
    if (!l)
        return {};
    // The name column gets 4000 twips and the code column 0; listPicked still reads the code from
    // column 1.
    SetListWidths(fraList_->grid(), {4000, 0});
    const QString name = l->column("Name");
    // Both columns are aliased to their own column names. The search text is trimmed, passed as
    // the bound parameter built by LikePrefix, and matched against the name without regard to
    // case.
    return {QStringLiteral("SELECT %1 AS \"%1\", %2 AS \"%2\" FROM %3 WHERE ")
                    .arg(name, l->column("Code"), QString::fromLatin1(l->table))
                + Cn().dialect().likeNoCase(name) + QStringLiteral(" ORDER BY ") + name,
            {LikePrefix(fraList_->searchText.trimmed())}};
}

void FrmEmpGrp::cmdAdd()
{
    // The held record is let go before the mode changes, so a new code's save is not tied to a
    // code picked earlier.
    shown_.forget();
    session_.choose(VoucherMode::Add);
    ClearTextBoxes(this);
    fraList_->hide();
    txtName_->setFocus();
}

void FrmEmpGrp::cmdModify()
{
    shown_.forget();
    session_.choose(VoucherMode::Modify);
    ClearTextBoxes(this);
    fraList_->open();
}

void FrmEmpGrp::cmdDelete()
{
    shown_.forget();
    session_.choose(VoucherMode::Delete);
    ClearTextBoxes(this);
    fraList_->open();
}

void FrmEmpGrp::listPicked(int row)
{
    // Column 1 holds the code; column 0 holds the name that shown_ is given, trimmed.
    const int code = fraList_->cell(row, 1).toInt();
    session_.open(code);
    fraList_->hide();
    if (const CodeList* l = codeListFor(postFix_))
        shown_.pick(Cn(),
                    recordKind(QString::fromLatin1(l->heading).trimmed(), QString::fromLatin1(l->table), l->column("Code")),
                    code, fraList_->cell(row, 0).trimmed(), [this] { getDetails(); });
    else
        getDetails();
    // Delete needs no Save: the pick itself leads to the question.
    if (session_.is(VoucherMode::Delete))
        deleteShown();
}

void FrmEmpGrp::getDetails()
{
    EmpDsgCtgSecSit list;
    list.Code = session_.number();
    list.Get(postFix_);
    txtName_->setText(list.Name);
    // A sort index of 0 or below is shown as an empty box.
    txtSortIndex_->setText(list.SortIndex > 0 ? QString::number(list.SortIndex) : QString());
}

void FrmEmpGrp::deleteShown()
{
    EmpDsgCtgSecSit list;
    list.Code = session_.number();
    // A code in use is refused here and again inside the delete's transaction.
    if (!list.DelEmpDsgCtgSecSit(postFix_))
        return;
    // Only a written delete resets the screen to Add; a declined or refused delete leaves the code
    // shown.
    if (shown_.removeByWriter([&] { return list.Delete(postFix_); }, QStringLiteral("Delete the ") + heading())
        == ShownWrite::Written)
        cmdAdd();
}

void FrmEmpGrp::cmdSave()
{
    if (session_.is(VoucherMode::Delete))
        return;  // a code is deleted from its list
    if (RefuseFiguresAboveCap(this, QStringLiteral("Invalid Number")))
        return;
    if (txtName_->text().trimmed().isEmpty()) {
        seams::prompt().message(QStringLiteral("Enter the Name"));
        txtName_->setFocus();
        return;
    }
    const payroll::EntryWrite write = admitSave();
    if (write.outcome == payroll::EntryWrite::Refused)
        return;
    EmpDsgCtgSecSit list;
    list.Code = write.number;
    // The name is stored trimmed and upper-cased, so " fitter " is saved as "FITTER".
    list.Name = txtName_->text().trimmed().toUpper();
    list.SortIndex = payroll::wholeNumber(txtSortIndex_->text());
    if (write.addNew())
        shown_.forget();
    // A refused save (a name another code has, a change made elsewhere)
    // keeps what the clerk typed.
    if (shown_.saveByWriter([&] { return list.Save(postFix_, write.addNew()); }) == ShownWrite::Written)
        afterSave();
}

void FrmEmpGrp::cmdView()
{
    fraList_->searchText.clear();
    // Yes orders the report by name; the default answer is No.
    const bool byName = seams::prompt().askYesNo(QStringLiteral("Display Order By Name  (Y/N)"), {}, false);
    EmpDsgCtgSecSit::WriteReport(postFix_, heading(), byName);
    FrmViewReport::open();
}

}  // namespace kovra
