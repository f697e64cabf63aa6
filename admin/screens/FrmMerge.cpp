/*
 * Merges the companies selected in a multi-selection list into a new company, taking its ledgers
 * from the company chosen in the template box. Valid writes the selection into the name box,
 * builds a MergeRequest and takes the first refusal from mergeRefusal, then from missingLedger.
 * save rebuilds the same request from the boxes and hands it to MergeCompanies, which reports
 * progress through a callback.
 */
#include "FrmMerge.h"

#include "AdminForms.h"
#include "CompanyListBox.h"
#include "CompanyMerge.h"
#include "Database.h"
#include "DbAdmin.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "Seams.h"

#include <QComboBox>
#include <tuple>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace kovra {

namespace {

QStringList selectedIn(const QListWidget* list)
{
    // Selected entries are trimmed and upper-cased, so " abc " becomes "ABC".
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            out << list->item(i)->text().trimmed().toUpper();
    return out;
}

QStringList entriesOf(const QListWidget* list)
{
    QStringList out;
    // Every entry is returned as shown, untrimmed and unchanged in case.
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

}  // namespace

FrmMerge::FrmMerge(QWidget* parent) : QWidget(parent), form_(this, QStringLiteral("Company Merging"))
{
    setObjectName(QStringLiteral("FrmMerge"));
    lstCmp_ = new QListWidget(this);
    lstCmp_->setObjectName(QStringLiteral("LstCmp"));
    lstCmp_->setSelectionMode(QAbstractItemView::MultiSelection);
    form_.addRow(lstCmp_, QStringLiteral("Name Of Companies"));
    cmbTemplate_ = addCompanyBox(form_, QStringLiteral("Import Ledgers From"));
    txtCode_ = form_.addBox("TxtCode", QStringLiteral("New Company Code"), 40);
    txtName_ = form_.addBox("TxtName", QStringLiteral("New Company Name"));
    std::tie(medFinYear_, medFinYearTo_) = addDateRange(form_, "MedFinYear", "MedFinYearTo", QStringLiteral("Fin. Year"));
    txtDisp_ = form_.addBox("TxtDisp", QStringLiteral("Display (Y/N)"), 1);
    txtDisp_->setText(QStringLiteral("Y"));
    pB1_ = progressBar(this);
    form_.addRow(pB1_, QString());
    addModeButtons(form_);
    auto* cmdSave = findChild<QPushButton*>(QStringLiteral("CmdSave"));
    connect(cmdSave, &QPushButton::clicked, this, &FrmMerge::save);

    auto* keys = new KeyNavigator(this);
    keys->chain({cmbTemplate_, txtCode_, medFinYear_, medFinYearTo_, cmdSave});

    resize(560, 520);
    ApplyFormStyle(this);
    // The list copies the template box's entries, so both offer the same companies.
    for (int i = 0; i < cmbTemplate_->count(); ++i)
        lstCmp_->addItem(cmbTemplate_->itemText(i));
    showDate(medFinYear_, FinYearFrom);
    showDate(medFinYearTo_, FinYearTo);
}

bool FrmMerge::Valid()
{
    const QStringList selected = selectedIn(lstCmp_);
    // The name is the selected entries joined by # with a trailing #: A and B give "A#B#". An
    // empty selection gives an empty name.
    txtName_->setText(selected.isEmpty() ? QString() : selected.join(u'#') + u'#');
    const MergeRequest r{selected, cmbTemplate_->currentText().trimmed(), txtCode_->text().trimmed(),
                         dateIn(medFinYear_), dateIn(medFinYearTo_)};
    // missingLedger runs only when mergeRefusal finds nothing, and a database error there becomes
    // the refusal text.
    QString refusal = mergeRefusal(entriesOf(lstCmp_), r);
    if (refusal.isEmpty()) {
        try {
            refusal = missingLedger(r);
        } catch (const DbError& e) {
            refusal = e.text();
        }
    }
    if (refusal.isEmpty())
        return true;
    seams::prompt().message(refusal);
    return false;
}

void FrmMerge::save()
{
    if (!Valid())
        return;
    // The request is rebuilt from the boxes; Valid's copy is not kept.
    const MergeRequest r{selectedIn(lstCmp_), cmbTemplate_->currentText().trimmed(), txtCode_->text().trimmed(),
                         dateIn(medFinYear_), dateIn(medFinYearTo_)};
    QString given;
    // given is filled by MergeCompanies. When it fails, no message is shown here, and the progress
    // bar is hidden either way.
    const bool done = MergeCompanies(r, [this](int p) { showProgress(pB1_, p); }, &given);
    if (done) {
        showProgress(pB1_, 100);
        seams::prompt().message(doneAndGiven(QStringLiteral("Success"), given));
    }
    pB1_->hide();
}

}  // namespace kovra
