/*
 * Splits one company into two at a chosen date, each under a new code. The company's financial
 * year is read from its settings when the company is chosen or its box is left. The date from
 * which the second company starts is proposed from that year and the last date of the first
 * company. save calls Valid, which checks the boxes in order and then runs SplitCompany itself
 * with a progress callback, so a true result means the split is done.
 */
#include "FrmSplit.h"

#include "AdminForms.h"
#include "CompanyListBox.h"
#include "CompanySplit.h"
#include "DbAdmin.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "Seams.h"

#include <QComboBox>
#include <tuple>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace kovra {

FrmSplit::FrmSplit(QWidget* parent) : QWidget(parent), form_(this, QStringLiteral("Company Splitting"))
{
    setObjectName(QStringLiteral("FrmSplit"));
    cmbTemplate_ = addCompanyBox(form_, QStringLiteral("Name Of Company"));
    std::tie(medYear_, medYearto_) = addDateRange(form_, "MedYear", "MedYearto", QStringLiteral("Financial Year"));
    medUpTo_ = dateBox(this, "MedUpTo");
    form_.addRow(medUpTo_, QStringLiteral("Date Up To"));
    medFrom_ = dateBox(this, "MedFrom");
    form_.addRow(medFrom_, QStringLiteral("Date From"));
    txtCode_ = form_.addBox("TxtCode", QStringLiteral("First Company Code"), 40);
    txtCode2_ = form_.addBox("TxtCode2", QStringLiteral("Second Company Code"), 40);
    pB1_ = progressBar(this);
    form_.addRow(pB1_, QString());
    addModeButtons(form_);
    // Found by its object name among the window's children.
    auto* cmdSave = findChild<QPushButton*>(QStringLiteral("CmdSave"));
    connect(cmdSave, &QPushButton::clicked, this, &FrmSplit::save);

    for (QWidget* w : {static_cast<QWidget*>(cmbTemplate_), static_cast<QWidget*>(medUpTo_)})
        w->installEventFilter(this);
    // Both choosing an entry and leaving the box (see eventFilter) read the year, so the year
    // follows the company whichever way the choice is made.
    connect(cmbTemplate_, &QComboBox::activated, this, &FrmSplit::companyChosen);
    auto* keys = new KeyNavigator(this);
    keys->chain({cmbTemplate_, medUpTo_, medFrom_, txtCode_, txtCode2_, cmdSave});

    resize(560, 400);
    ApplyFormStyle(this);
}

bool FrmSplit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == cmbTemplate_) {
            companyChosen();
        } else if (watched == medUpTo_) {
            // Leaving Date Up To replaces Date From with the proposal, overwriting whatever was
            // there.
            const QDate from = proposeDateFrom(dateIn(medYear_), dateIn(medYearto_), dateIn(medUpTo_));
            showDate(medFrom_, from);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmSplit::companyChosen()
{
    const QString company = cmbTemplate_->currentText().trimmed();
    // An empty name keeps the year already shown.
    if (company.isEmpty())
        return;
    // Emptied first: a company whose settings cannot be read must not be
    // split with the year of the one chosen before.
    medYear_->setText(QString());
    medYearto_->setText(QString());
    QDate from, to;
    if (!readFinancialYear(company, from, to))
        return;
    showDate(medYear_, from);
    showDate(medYearto_, to);
}

bool FrmSplit::Valid(QString* given)
{
    // Written back trimmed and upper-cased before the checks, so " ab" and "AB" count as the same
    // code and are refused as a pair.
    for (QLineEdit* box : {txtCode_, txtCode2_})
        box->setText(box->text().trimmed().toUpper());
    const QString company = cmbTemplate_->currentText().trimmed();
    // The first company ends strictly inside the year and the second starts
    // the day after: any other pair loses postings or keeps them twice.
    const QDate nextDay = proposeDateFrom(dateIn(medYear_), dateIn(medYearto_), dateIn(medUpTo_));
    // Every condition is worked out when the table is built. The loop then stops at the first
    // refused one, focuses its field and shows its message.
    struct Check {
        QWidget* field;
        bool refused;
        const char* message;
    } checks[] = {
        {cmbTemplate_, company.isEmpty(), "Select a Company to Split"},
        {medUpTo_, !dateIn(medUpTo_).isValid(), "Invalid Fin. Year"},
        {medFrom_, !dateIn(medFrom_).isValid(), "Invalid Fin. Year"},
        // the company's own year, read from its settings
        {cmbTemplate_, !dateIn(medYear_).isValid() || !dateIn(medYearto_).isValid(), "Invalid Fin. Year"},
        {medUpTo_, !nextDay.isValid(), "Invalid Fin. Year"},
        {medFrom_, dateIn(medFrom_) != nextDay, "Invalid Fin. Year"},
        {txtCode_, txtCode_->text().isEmpty(), "Enter the First Company Code"},
        {txtCode2_, txtCode2_->text().isEmpty(), "Enter the Second Company Code"},
        {txtCode2_, txtCode_->text() == txtCode2_->text(), "Enter Any Other  Second Company Code"},
    };
    for (const Check& c : checks) {
        if (c.refused) {
            c.field->setFocus();
            seams::prompt().message(QString::fromLatin1(c.message));
            return false;
        }
    }
    const SplitRequest r{company, dateIn(medYear_), dateIn(medYearto_), dateIn(medUpTo_), dateIn(medFrom_),
                         txtCode_->text(), txtCode2_->text()};
    // The split runs here. given is filled for the closing message, and progress is shown in pB1_.
    return SplitCompany(r, [this](int p) { showProgress(pB1_, p); }, given);
}

void FrmSplit::save()
{
    QString given;
    const bool done = Valid(&given);
    if (done) {
        // The bar is pushed to full only after a successful split; it is hidden in every case.
        showProgress(pB1_, 15);
        showProgress(pB1_, 100);
        seams::prompt().message(doneAndGiven(QStringLiteral("Success"), given));
    }
    pB1_->hide();
}

}  // namespace kovra
