/*
 * Maintains Site_Mst rows on BankScreen, each a site name and an address keyed by St_Refno, which
 * site_ holds. A pick from the list fills both boxes and the key; write copies the trimmed boxes
 * into site_ and saves. The same nameTaken test serves Enter in the name box and Save. Deletion
 * asks first, and a refused deletion shows its reason and resets the screen as add does.
 */
#include "FrmSite.h"

#include "DataAccess.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "MasterScreenParts.h"
#include "Seams.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kovra {

FrmSite::FrmSite(QWidget* parent)
    : BankScreen(QStringLiteral("FrmSite"), QStringLiteral("SITE"), QStringLiteral("Site"), parent)
{
    txtSite_ = form_.addBox("TxtSite", QStringLiteral("Site Name"), 100);
    txtAddress_ = form_.addBox("TxtAddress", QStringLiteral("Address"), 200);
    // The modify button is named CmdEdit, and there is no print button.
    Buttons buttons;
    buttons.modifyName = "CmdEdit";
    buttons.print = false;
    finish(txtSite_, buttons);
    keepsRows(QStringLiteral("Site_Mst"), QStringLiteral("St_Refno"));
    clearOnChange_ = false;
    escCloses_ = true;
    deletedText_ = QStringLiteral("Deleted the Site Successfully");
    // The site list opens at this place, in twips.
    listAtTwips_ = {2780, 600};
    auto* keys = new KeyNavigator(this);
    keys->setLinks(txtAddress_, cmdSave_, txtSite_);
    keys->setKeyFilter(txtSite_, NameKeyFilter);
    txtSite_->installEventFilter(this);
}

ListQuery FrmSite::GetQuery()
{
    SetListWidths(fraList_->grid(), {5000, 0, 0});
    return PrefixList(QStringLiteral("SELECT St_Name AS \"SITE NAME\", St_Refno, St_Address FROM Site_Mst"),
                      QStringLiteral("St_Name"), fraList_->searchText);
}

void FrmSite::picked(int row)
{
    // The key is zero while the name text changes, so hasPick is false during that change; the
    // row's St_Refno (column 1) is set only afterwards.
    site_.StRefno = 0;
    txtSite_->setText(fraList_->cell(row, 0));
    site_.StRefno = fraList_->cell(row, 1).toInt();
    txtAddress_->setText(fraList_->cell(row, 2));
    fraList_->hide();
    txtSite_->setFocus();
}

bool FrmSite::valid()
{
    if (!txtSite_->text().trimmed().isEmpty())
        return true;
    InvalidDataMessage();
    txtSite_->setFocus();
    return false;
}

RowChange FrmSite::deleteRow()
{
    // Asked as every master window asks; the reference tests then decide, in
    // the delete's transaction.
    if (!seams::prompt().askYesNo(QStringLiteral("Delete the Site (Y/N)"), {}, true))
        return RowChange::Refused;
    // Deleted gives Done and NotFound gives NoRow; any other result is a refusal, and
    // SiteDeletionRefusal supplies its text.
    const SiteDeletion d = site_.DeleteSite(site_.StRefno);
    if (d == SiteDeletion::Deleted)
        return RowChange::Done;
    if (d == SiteDeletion::NotFound)
        return RowChange::NoRow;
    seams::prompt().message(SiteDeletionRefusal(d));
    add();  // a refused site goes as a deleted one does
    return RowChange::Refused;
}

bool FrmSite::nameTaken(const QString& name) const
{
    // In mode "A" the excluded key is 0, so every row counts; otherwise the picked row is
    // excluded, so saving site 7 under its own name again is not a clash.
    return SiteNameTaken(Cn(), name.trimmed(), mode_ == u"A" ? 0 : site_.StRefno);
}

bool FrmSite::duplicates()
{
    // The taken test runs only when refusedNameForm has not already refused the name.
    return refusedNameForm(QStringLiteral("Site_Mst"), QStringLiteral("St_Name"), QStringLiteral("St_Refno"), site_.StRefno,
                           txtSite_->text(), txtSite_)
           || refusedAsTaken(nameTaken(txtSite_->text()), QStringLiteral("Site Name Already Exists"), txtSite_);
}

RowChange FrmSite::write(bool addNew)
{
    // Adding clears the key so SaveSite makes a new row even when a site was picked before.
    if (addNew)
        site_.StRefno = 0;
    site_.StSiteNm = txtSite_->text().trimmed();
    site_.StAddress = txtAddress_->text().trimmed();
    // savedAs turns the save result into a RowChange, with the duplicate message shown at the name
    // box.
    return savedAs(site_.SaveSite(addNew), QStringLiteral("Site Name Already Exists"), txtSite_);
}

void FrmSite::view()
{
    WriteSiteList(Cn());
    FrmViewReport::open();
}

bool FrmSite::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSite_ && event->type() == QEvent::KeyPress
        && KeyCodeOf(static_cast<QKeyEvent*>(event)) == vk::Return) {
        // Enter tests the name and, if it is free, goes on to the address; the key is consumed
        // either way.
        checkNameOnEnter(
            txtSite_, [this](const QString& name) { return nameTaken(name); },
            QStringLiteral("Site Name Already Exists"), txtAddress_);
        return true;
    }
    return BankScreen::eventFilter(watched, event);
}

}  // namespace kovra
