/*
 * Builds the first-run dialog, which collects the first administrator, the first company and the
 * start of the financial year, and creates them on Save. save first compares the two passwords,
 * then has FirstRun::validate check the input and name the box at fault. It then calls
 * FirstRun::run with the stored connection settings, and on success emits created and accepts the
 * dialog. createWindow connects created to opening the start window, so the next window appears as
 * this one closes.
 */
#include "FrmFirstRun.h"
#include "Database.h"
#include "FirstRun.h"
#include "ScreenRegistry.h"
#include "Seams.h"
#include "StartWindow.h"
#include "Startup.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovra {

namespace {
// Makes a line edit with the given objectName under `parent`; the form layout places it.
QLineEdit* field(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}
}  // namespace

FrmFirstRun::FrmFirstRun(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmFirstRun"));
    // The desktop adds the program's name after the title.
    setWindowTitle(QStringLiteral("First Run"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QLabel(QStringLiteral("Set up the first administrator and company"), this);
    head->setObjectName(QStringLiteral("LblHead"));
    layout->addWidget(head);

    auto* form = new QFormLayout;
    txtAdminName_ = field(this, "TxtAdminName");
    txtPassword_ = field(this, "TxtPassword");
    txtPassword_->setEchoMode(QLineEdit::Password);
    txtConfirm_ = field(this, "TxtConfirm");
    txtConfirm_->setEchoMode(QLineEdit::Password);
    txtCode_ = field(this, "TxtCode");
    // Prefilled with FirstRun's default company code, which the user may change.
    txtCode_->setText(FirstRun::defaultCompanyCode());
    txtName_ = field(this, "TxtName");
    txtAddress_ = field(this, "TxtAddress");
    medFinYear_ = field(this, "MedFinYear");
    // The text is read back with QDate::fromString in ShortDateFormat, so that format must fill
    // this 99/99/9999 mask; otherwise validate receives an invalid finYearFrom.
    medFinYear_->setInputMask(QStringLiteral("99/99/9999"));
    medFinYear_->setText(FirstRun::finYearStartFor(seams::clock().today()).toString(ShortDateFormat));
    form->addRow(QStringLiteral("Administrator"), txtAdminName_);
    form->addRow(QStringLiteral("Password"), txtPassword_);
    form->addRow(QStringLiteral("Confirm Password"), txtConfirm_);
    form->addRow(QStringLiteral("Company Code"), txtCode_);
    form->addRow(QStringLiteral("Company Name"), txtName_);
    form->addRow(QStringLiteral("Address"), txtAddress_);
    form->addRow(QStringLiteral("Financial Year From"), medFinYear_);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("&Save"), this);
    save->setObjectName(QStringLiteral("CmdSave"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CmdClose"));
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &FrmFirstRun::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    txtAdminName_->setFocus();
}

void FrmFirstRun::save()
{
    // Checked before validation so that a mismatch sends the focus to the confirm box.
    if (txtPassword_->text() != txtConfirm_->text()) {
        seams::prompt().message(QStringLiteral("The two passwords differ"));
        txtConfirm_->setFocus();
        return;
    }
    FirstRun::Input in;
    in.adminName = txtAdminName_->text();
    in.adminPassword = txtPassword_->text();
    in.companyCode = txtCode_->text();
    in.companyName = txtName_->text();
    in.companyAddress = txtAddress_->text();
    in.finYearFrom = QDate::fromString(medFinYear_->text(), ShortDateFormat);
    // Value-initialised here; validate sets it to the box its message is about.
    FirstRun::Field field{};
    const QString problem = FirstRun::validate(in, &field);
    if (!problem.isEmpty()) {
        seams::prompt().message(problem);
        // Back to the box the message is about.
        using F = FirstRun::Field;
        switch (field) {
        case F::AdminName: txtAdminName_->setFocus(); break;
        case F::Password: txtPassword_->setFocus(); break;
        case F::CompanyCode: txtCode_->setFocus(); break;
        case F::CompanyName: txtName_->setFocus(); break;
        case F::FinYear: medFinYear_->setFocus(); break;
        }
        return;
    }
    // The dialog is disabled while the company is created, so Save cannot be pressed again in the
    // meantime.
    setEnabled(false);
    const ConnectionSettings settings = ConnectionSettings::load();
    try {
        FirstRun::run(settings, in);
    } catch (const std::exception& e) {
        setEnabled(true);
        seams::prompt().message(QStringLiteral("The company could not be created: ") + FirstRun::failureText(settings, e));
        return;
    }
    // The passwords are not left in the boxes once the company exists.
    txtPassword_->clear();
    txtConfirm_->clear();
    setEnabled(true);
    seams::prompt().message(QStringLiteral("Company Creation Succesful"));
    // Emitted before accept, so the start window opens while this dialog still exists.
    emit created();
    accept();
}

namespace FirstRun {
QWidget* createWindow()
{
    auto* w = new FrmFirstRun;
    // QDialog::done deletes a dialog that has this attribute, so accept and reject both free it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda has no context object; it runs only after a successful save, and a null from
    // createStartWindow opens nothing.
    QObject::connect(w, &FrmFirstRun::created, [] {
        if (QWidget* next = createStartWindow()) {
            next->setAttribute(Qt::WA_DeleteOnClose);
            next->show();
        }
    });
    return w;
}
}  // namespace FirstRun

}  // namespace kovra
