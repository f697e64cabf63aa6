/*
 * Adds, modifies and deletes companies in Company_Mst. Add, Modify and Delete each drop the held
 * company, set mode_ to A, M or D and clear the boxes; Modify and Delete then open the pick list.
 * GetQuery supplies the pick list's rows, and GetDetails loads the picked row under shown_'s hold.
 * save checks the boxes, acts according to mode_, then refreshes the company box and restarts the
 * same mode. fix backs up every database and then renames each company's files.
 */
#include "FrmNewCompany.h"

#include "AccSetup.h"
#include "AdminForms.h"
#include "CompanyListBox.h"
#include "CompanyMst.h"
#include "Database.h"
#include "DbAdmin.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "Seams.h"

#include <QCheckBox>
#include <QComboBox>
#include <tuple>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace kovra {

FrmNewCompany::FrmNewCompany(QWidget* parent) : QWidget(parent), form_(this, QStringLiteral("Company Creation"))
{
    setObjectName(QStringLiteral("FrmNewCompany"));
    cmbTemplate_ = addCompanyBox(form_, QStringLiteral("Exising Company"));
    chkNewCompany_ = new QCheckBox(QStringLiteral("New Company"), this);
    chkNewCompany_->setObjectName(QStringLiteral("ChkNewCompany"));
    form_.addRow(chkNewCompany_, QString());
    txtCode_ = form_.addBox("TxtCode", QStringLiteral("New Company Code"), 40);
    txtName_ = form_.addBox("TxtName", QStringLiteral("New Company Name"), 100);
    txtNar1_ = form_.addBox("TxtNar1", QStringLiteral("Address"), 200);
    txtDisp_ = form_.addBox("TxtDisp", QStringLiteral("Display (Y/N)"), 1);
    txtDisp_->setText(QStringLiteral("Y"));
    std::tie(medFinYear_, medFinYearTo_) = addDateRange(form_, "MedFinYear", "MedFinYearTo", QStringLiteral("Financial Year"));
    pB1_ = progressBar(this);
    form_.addRow(pB1_, QString());

    addModeButtons(form_);
    auto* cmdFix = form_.addButton("CmdFix", "Backup All  (Fix)");
    auto button = [this](const char* name) { return findChild<QPushButton*>(QString::fromLatin1(name)); };
    QPushButton* cmdSave = button("CmdSave");

    // The pick list over the company list; its picked signal is connected below to GetDetails.
    fraList_ = new PickList(QString(), *this, this, PickList::Source::CompanyList);
    fraList_->stayInFirstColumn = true;
    fraList_->resize(560, 240);

    connect(button("CmdAdd"), &QPushButton::clicked, this, &FrmNewCompany::add);
    connect(button("CmdModify"), &QPushButton::clicked, this, &FrmNewCompany::modify);
    connect(button("CmdDelete"), &QPushButton::clicked, this, &FrmNewCompany::remove);
    connect(button("CmdView"), &QPushButton::clicked, this, [] { FrmViewReport::open(); });
    connect(button("CmdClose"), &QPushButton::clicked, this, &QWidget::close);
    connect(cmdSave, &QPushButton::clicked, this, &FrmNewCompany::save);
    connect(cmdFix, &QPushButton::clicked, this, &FrmNewCompany::fix);
    connect(fraList_, &PickList::picked, this, &FrmNewCompany::GetDetails);
    // Ticking New Company puts NEW in the company box and disables it; unticking clears and
    // enables it.
    connect(chkNewCompany_, &QCheckBox::toggled, this, [this](bool on) {
        cmbTemplate_->setEditText(on ? QStringLiteral("NEW") : QString());
        cmbTemplate_->setEnabled(!on);
    });

    auto* keys = new KeyNavigator(this);
    keys->setLinks(cmbTemplate_, txtCode_, nullptr);
    keys->setLinks(txtCode_, txtName_, nullptr);
    keys->setLinks(txtName_, txtNar1_, txtCode_);
    keys->setLinks(txtNar1_, txtDisp_, txtName_);
    keys->setLinks(txtDisp_, cmdSave, txtNar1_);
    // Y or N replaces what the box holds; nothing else is typed into it.
    keys->setKeyFilter(txtDisp_, [this](int keyAscii) {
        const int key = MatchHotKey(keyAscii, {QStringLiteral("Y"), QStringLiteral("N")});
        if (key)
            txtDisp_->setText(QString(QChar(key)).toUpper());
        return 0;
    });

    // The company box shows the picked company's name: typed over, it names
    // another company than the one a Save would change or delete.
    shown_.keyBoxes({txtCode_, cmbTemplate_});
    resize(640, 420);
    ApplyFormStyle(this);
    showDate(medFinYear_, FinYearFrom);
    showDate(medFinYearTo_, FinYearTo);
}

void FrmNewCompany::clearBoxes()
{
    ClearTextBoxes(this);
    chkNewCompany_->setChecked(false);
}

void FrmNewCompany::add()
{
    shown_.forget();
    mode_ = QStringLiteral("A");
    clearBoxes();
    txtDisp_->setText(QStringLiteral("Y"));
    fraList_->hide();
    cmbTemplate_->setFocus();
    // Only Add lets the code be typed; Modify and Delete take it from the pick.
    txtCode_->setReadOnly(false);
}

void FrmNewCompany::modify()
{
    shown_.forget();
    mode_ = QStringLiteral("M");
    clearBoxes();
    txtCode_->setReadOnly(true);
    ShowList();
}

void FrmNewCompany::remove()
{
    shown_.forget();
    mode_ = QStringLiteral("D");
    clearBoxes();
    // The company to delete comes from the list only: a typed code could name the template.
    txtCode_->setReadOnly(true);
    ShowList();
}

void FrmNewCompany::ShowList()
{
    // The list is placed at 500 twips from the window's top-left corner, converted to pixels.
    fraList_->move(twipsToPixels(500), twipsToPixels(500));
    fraList_->open();
}

ListQuery FrmNewCompany::GetQuery()
{
    // Column widths in order: code 2000, name 4000, address 4000.
    SetListWidths(fraList_->grid(), {2000, 4000, 4000});
    const Dialect d = CnCompany().dialect();
    const QString name = QStringLiteral("Cm_Name");
    // The first parameter binds to the NOT clause, so names containing "report" in any case are
    // left out. The second keeps names matching the search text made into a pattern by LikePrefix.
    // Their order must match the placeholders.
    return {QStringLiteral("SELECT Cm_Code AS \"Code\", Cm_Name AS \"Company Name\", Cm_Address AS \"Address\" "
                           "FROM Company_Mst WHERE NOT (")
                + d.likeNoCase(name) + QStringLiteral(") AND ") + d.likeNoCase(name) + QStringLiteral(" ORDER BY Cm_Name"),
            {QStringLiteral("%report%"), LikePrefix(fraList_->searchText.trimmed())}};
}

void FrmNewCompany::GetDetails(int row)
{
    // Rows outside the listed ones are ignored.
    if (!fraList_->isListed(row))
        return;
    CompanyMst m;
    m.CmCode = fraList_->cell(row, 0);
    bool found = false;
    try {
        shown_.pick(CnCompany(), recordKind(QStringLiteral("Company"), QStringLiteral("Company_Mst"), QStringLiteral("Cm_Code")),
                    m.CmCode, m.CmCode.trimmed(), [&] {
                        // When no row is found, the boxes keep what they held, and the hold is
                        // dropped below.
                        if (!(found = m.GetCompany_Mst()))
                            return;
                        txtCode_->setText(m.CmCode);
                        txtNar1_->setText(m.CmAddress);
                        txtName_->setText(m.CmName);
                        txtDisp_->setText(m.CmDisplay);
                        cmbTemplate_->setEditText(m.CmName);
                        showDate(medFinYear_, m.CmFindateFrom);
                        showDate(medFinYearTo_, m.CmFinDateTo);
                    });
    } catch (const DbError& e) {
        shown_.forget();
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        return;
    }
    if (!found) {
        shown_.forget();
        return;
    }
    // The list closes only after a company has loaded.
    fraList_->hide();
}

bool FrmNewCompany::Valid()
{
    // The checks run in order, and the first failing one focuses its box and shows its message.
    // Both dates share one message.
    struct Check {
        QWidget* field;
        bool missing;
        const char* message;
    } checks[] = {
        {txtCode_, txtCode_->text().trimmed().isEmpty(), "Enter the Company Code"},
        {txtName_, txtName_->text().trimmed().isEmpty(), "Enter the Company Name"},
        {txtNar1_, txtNar1_->text().trimmed().isEmpty(), "Enter the Company Address"},
        {cmbTemplate_, cmbTemplate_->currentText().trimmed().isEmpty(), "Select any Template"},
        {medFinYear_, !dateIn(medFinYear_).isValid(), "Enter a Valid Date"},
        {medFinYearTo_, !dateIn(medFinYearTo_).isValid(), "Enter a Valid Date"},
    };
    for (const Check& c : checks) {
        if (c.missing) {
            c.field->setFocus();
            seams::prompt().message(QString::fromLatin1(c.message));
            return false;
        }
    }
    return true;
}

void FrmNewCompany::save()
{
    if (!Valid())
        return;
    CompanyMst m;
    m.CmCode = txtCode_->text().trimmed();
    m.CmName = txtName_->text().trimmed();
    m.CmAddress = txtNar1_->text().trimmed();
    m.CmTemplate = cmbTemplate_->currentText().trimmed();
    m.CmDisplay = txtDisp_->text().trimmed();
    m.CmFindateFrom = dateIn(medFinYear_);
    m.CmFinDateTo = dateIn(medFinYearTo_);

    if (mode_ == u"A") {
        QString given;
        // true asks for a new company. given is filled by the save, and the progress bar is hidden
        // whether it succeeds or not.
        const bool done = m.SaveCompany_Mst(true, [this](int p) { showProgress(pB1_, p); }, &given);
        pB1_->hide();
        if (!done)
            return;
        seams::prompt().message(doneAndGiven(QStringLiteral("Company Creation Succesful"), given));
    } else if (mode_ == u"M") {
        // Refused before the company is held: no message waits inside the save.
        if (const SetupRefusal r = yearRefusal(m.CmFindateFrom, m.CmFinDateTo); r != SetupRefusal::None) {
            report(refusalText(r));
            return;
        }
        // A company changed or deleted on another workstation since it was
        // picked is refused, never put back; a failed save keeps nothing.
        struct NotSaved {};
        try {
            if (shown_.save([&] {
                    if (!m.SaveCompany_Mst(false))
                        throw NotSaved{};
                }) != ShownWrite::Written)
                return;
        } catch (const NotSaved&) {
            return;
        }
        seams::prompt().message(QStringLiteral("Company Updation Succesful"));
    } else if (mode_ == u"D") {
        // Deleting needs user level 100 or more; a lower level returns without any message.
        if (CurUserLevel < 100)
            return;
        struct NotDeleted {};
        ShownWrite done = ShownWrite::Refused;
        try {
            done = shown_.remove(
                [&] {
                    if (!DeleteCompany(m.CmCode, m.CmName))
                        throw NotDeleted{};
                },
                QStringLiteral("Delete the Company, (Y/N)"));
        } catch (const NotDeleted&) {
            return;
        }
        // A box typed over after the pick: the company shown is no longer the one picked.
        if (done == ShownWrite::TypedOver)
            ShowList();
        if (done != ShownWrite::Written)
            return;
    }
    // After any successful mode the company box is refreshed and the boxes cleared. Then M reopens
    // the list and A readies a fresh entry, while D leaves the form empty.
    SyncCompanyList(cmbTemplate_);
    clearBoxes();
    if (mode_ == u"M")
        modify();
    else if (mode_ == u"A")
        add();
}

void FrmNewCompany::fix()
{
    // If the backup does not succeed, no files are renamed.
    if (!BackupAllDatabases())
        return;
    // The names renamed are "New" followed by every entry in the company box.
    QStringList names{QStringLiteral("New")};
    for (int i = 0; i < cmbTemplate_->count(); ++i)
        names << cmbTemplate_->itemText(i);
    try {
        // The first failure stops the loop; names already renamed stay renamed.
        for (QString name : names)
            RenameDbFiles(name);
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        return;
    }
    seams::prompt().message(QStringLiteral("Success"));
}

}  // namespace kovra
