/*
 * Implements the item category screen on BankScreen: one name box, a list of Cat_Mst rows, and the
 * hooks the base screen calls to validate, test for duplicates, save, delete and view.
 * category_.CtCode holds the picked row's code. Picking sets it, and an add clears it. The
 * duplicate test, save and delete all read it. Enter in the name box runs the same taken-name test
 * as Save.
 */
#include "FrmCategories.h"

#include "DataAccess.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "MasterScreenParts.h"
#include "PickList.h"
#include "Seams.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kovra {

FrmCategories::FrmCategories(QWidget* parent)
    : BankScreen(QStringLiteral("FrmCategories"), QStringLiteral("ITEM CATEGORY"), QStringLiteral("Category"), parent)
{
    txtCategory_ = form_.addBox("TxtCategory", QStringLiteral("Category"), 100);
    Buttons buttons;
    buttons.modifyName = "CmdEdit";
    buttons.print = false;
    finish(txtCategory_, buttons);
    // Ties the screen to Cat_Mst rows keyed by Cat_Code.
    keepsRows(QStringLiteral("Cat_Mst"), QStringLiteral("Cat_Code"));
    clearOnChange_ = false;
    escCloses_ = true;
    deletedText_ = QStringLiteral("Deleted Successfully");
    listAtTwips_ = {2780, 600};
    auto* keys = new KeyNavigator(this);
    keys->setKeyFilter(txtCategory_, NameKeyFilter);
    txtCategory_->installEventFilter(this);
    // Enter on a list of nothing (no category yet) goes on to the name box.
    connect(fraList_, &PickList::nothingToPick, this, [this] { txtCategory_->setFocus(); });
}

ListQuery FrmCategories::GetQuery()
{
    // Only the name is visible. Cat_Code stays in a zero-width column 1 that picked reads.
    SetListWidths(fraList_->grid(), {5000, 0});
    return PrefixList(QStringLiteral("SELECT Cat_Name AS \"CATEGORY\", Cat_Code FROM Cat_Mst"), QStringLiteral("Cat_Name"),
                      fraList_->searchText);
}

void FrmCategories::picked(int row)
{
    // The code is zero while the box text changes, and it takes the hidden column's value only
    // afterwards.
    category_.CtCode = 0;
    txtCategory_->setText(fraList_->cell(row, 0));
    category_.CtCode = fraList_->cell(row, 1).toInt();
    fraList_->hide();
    txtCategory_->setFocus();
}

bool FrmCategories::valid()
{
    // A name of only spaces counts as empty and is refused.
    if (!txtCategory_->text().trimmed().isEmpty())
        return true;
    InvalidDataMessage();
    txtCategory_->setFocus();
    return false;
}

RowChange FrmCategories::deleteRow()
{
    // "No" leaves the row alone and returns Refused. Otherwise the result is Done when the
    // procedure reports at least one deleted row, and NoRow when it reports none.
    if (!seams::prompt().askYesNo(QStringLiteral("Delete the Category (Y/N)"), {}, true))
        return RowChange::Refused;
    return sp_delete_Cat_Mst(Cn(), category_.CtCode) > 0 ? RowChange::Done : RowChange::NoRow;
}

bool FrmCategories::nameTaken(const QString& name) const
{
    // In add mode the excluded code is 0, so any row with the name counts. When editing, the
    // picked row itself is skipped, so saving code 5 "Seeds" unchanged is not a duplicate.
    return CategoryNameTaken(Cn(), name.trimmed(), mode_ == u"A" ? 0 : category_.CtCode);
}

bool FrmCategories::duplicates()
{
    // The second test runs only when the first does not refuse the name.
    return refusedNameForm(QStringLiteral("Cat_Mst"), QStringLiteral("Cat_Name"), QStringLiteral("Cat_Code"), category_.CtCode,
                           txtCategory_->text(), txtCategory_)
           || refusedAsTaken(nameTaken(txtCategory_->text()), QStringLiteral("Category Already Exists"), txtCategory_);
}

RowChange FrmCategories::write(bool addNew)
{
    if (addNew)
        category_.CtCode = 0;
    category_.CtName = txtCategory_->text().trimmed();
    // Every category is saved with this same account code.
    category_.CtAccCode = QStringLiteral("aaaaa22");
    return savedAs(category_.SaveCategory(addNew), QStringLiteral("Category Already Exists"), txtCategory_);
}

void FrmCategories::view()
{
    WriteCategoryList(Cn());
    FrmViewReport::open();
}

bool FrmCategories::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the name box is handled entirely here and returns true, so BankScreen never sees
    // it. Every other event goes to the base filter.
    if (watched == txtCategory_ && event->type() == QEvent::KeyPress
        && KeyCodeOf(static_cast<QKeyEvent*>(event)) == vk::Return) {
        checkNameOnEnter(
            txtCategory_, [this](const QString& name) { return nameTaken(name); },
            QStringLiteral("Category Already Exists"), cmdSave_);
        return true;
    }
    return BankScreen::eventFilter(watched, event);
}

}  // namespace kovra
