/*
 * Edits the first stored general setup row: eight limit and contribution figures and the working
 * hours per day. kFigures ties each figure box to a member of GeneralSetUpRow for display and of
 * GeneralSetup for saving, so boxes and table share one index. getRecord loads the first row
 * through shown_, Modify reloads it, Add keeps the figures shown but saves them as a new row, and
 * Save writes through shown_ once the figures and hours pass their checks.
 */
#include "FrmEmpGeneralSetup.h"
#include "FigureCap.h"
#include "NumberEntry.h"

#include "Database.h"
#include "FormStyle.h"
#include "GeneralSetup.h"
#include "KeyHandling.h"
#include "PayrollScreens.h"
#include "Seams.h"
#include "TextFormat.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kovra {

namespace {

// One figure box: its object name, its label, and the members it is saved to and read from.
struct Figure {
    const char* box;
    const char* label;
    Decimal GeneralSetup::*property;
    Decimal GeneralSetUpRow::*column;
};
// This order is the order of the boxes on screen, of the key chain and of amountBoxes_, whose
// index i is read against kFigures[i].
const Figure kFigures[] = {
    {"TxtPfLimit", "P. F  Eligibility Limt", &GeneralSetup::GsPfLimit, &GeneralSetUpRow::pfLimit},
    {"TxtEsiLimt", "E.S.I. Eligibility Limt", &GeneralSetup::GsEsiLimit, &GeneralSetUpRow::esiLimit},
    {"TxtPfEmpCon", "P. F. Employee's Contribution (%)", &GeneralSetup::GsPfEmpC, &GeneralSetUpRow::pfEmp},
    {"TxtEpfEmpCon", "E. P. F. Employee's Contribution (%)", &GeneralSetup::GsEpfEmpC, &GeneralSetUpRow::epfEmp},
    {"TxtEsiEmpcon", "E. S. I.  Employee's Contribution (%)", &GeneralSetup::GsEslEmpC, &GeneralSetUpRow::esiEmp},
    {"TxtPfEmployers", "P. F. Employer's Contribution (%)", &GeneralSetup::GsPfEmpS, &GeneralSetUpRow::pfEmpS},
    {"TxtEpfEmployers", "E. P. F. Employer's Contribution (%)", &GeneralSetup::GsEpfEmpS, &GeneralSetUpRow::epfEmpS},
    {"TxtEsiEmployers", "E. S. I . Employer's Contribution (%)", &GeneralSetup::GsEsiEmpS, &GeneralSetUpRow::esiEmpS},
};

}  // namespace

FrmEmpGeneralSetup::FrmEmpGeneralSetup(QWidget* parent) : QWidget(parent), form_(this, QStringLiteral("GENERAL SETUP"))
{
    setObjectName(QStringLiteral("FrmEmpGeneralSetup"));
    lblMsg_ = new QLabel(form_.fraMain());
    lblMsg_->setObjectName(QStringLiteral("LblMsg"));
    form_.addRow(lblMsg_);
    for (const Figure& f : kFigures) {
        amountBoxes_ << form_.addBox(f.box, QString::fromLatin1(f.label));
        SetNumberBox(amountBoxes_.back());
    }
    txtWorkDay_ = form_.addBox("TxtWorkDay", QStringLiteral("Working Hrs Per Day (Hrs)"));

    auto* cmdAdd = form_.addButton("CmdAdd", "&Add");
    auto* cmdEdit = form_.addButton("CmdEdit", "&Modify");
    auto* cmdSave = form_.addButton("CmdSave", "&Save");
    form_.addButton("CmdDelete", "&Delete");  // no action
    auto* cmdClose = form_.addButton("CmdClose", "&Close");

    // The key chain runs through the figure boxes, the hours box and Save, in that order.
    auto* keys = new KeyNavigator(this);
    QList<QWidget*> order(amountBoxes_.begin(), amountBoxes_.end());
    order << txtWorkDay_ << cmdSave;
    keys->chain(order);

    payroll::guard(cmdAdd, this, [this] { this->cmdAdd(); });
    payroll::guard(cmdEdit, this, [this] { this->cmdEdit(); });
    payroll::guard(cmdSave, this, [this] { this->cmdSave(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    resize(560, 440);
    ApplyFormStyle(this);
    setWindowTitle(QStringLiteral("General Setup"));
    move(twipsToPixels(3000), 0);
    // The stored row is loaded at once; the label says Addition whatever was loaded.
    payroll::guarded([this] { getRecord(); });
    lblMsg_->setText(QStringLiteral("Addition"));
}

void FrmEmpGeneralSetup::getRecord()
{
    const auto first = firstGeneralSetUp(Cn());
    // With no stored row nothing is held and the boxes keep what they show.
    if (!first) {
        shown_.forget();
        return;
    }
    // The loader reads the first row again and fills nothing if it is gone by then; key_ becomes
    // that row's number.
    shown_.pick(Cn(), GeneralSetup::document(), first->refNo, QString::number(first->refNo), [this] {
        const auto row = firstGeneralSetUp(Cn());
        if (!row)
            return;
        key_ = row->refNo;
        for (int i = 0; i < amountBoxes_.size(); ++i)
            amountBoxes_[i]->setText(FormatAmount((*row).*kFigures[i].column));
        txtWorkDay_->setText(QString::number(row->wrkDys));
    });
}

void FrmEmpGeneralSetup::cmdAdd()
{
    // The boxes are not cleared: the figures shown become the starting values of the new row.
    mode_ = QStringLiteral("A");
    lblMsg_->setText(QStringLiteral("Addition"));
    amountBoxes_.first()->setFocus();
}

void FrmEmpGeneralSetup::cmdEdit()
{
    lblMsg_->setText(QStringLiteral("Modification"));
    mode_ = QStringLiteral("M");
    getRecord();
    amountBoxes_.first()->setFocus();
}

void FrmEmpGeneralSetup::cmdSave()
{
    // A typed figure above what the books take is refused whole: the box
    // goes back to what it held before the clerk began typing into it.
    if (RefuseFiguresAboveCap(this, QStringLiteral("Invalid Amount")))
        return;
    if (mode_ == u"A") {
        // Add stores a row of its own; the one shown stays as it is.
        key_ = 0;
        shown_.forget();
    }
    GeneralSetup setup;
    setup.GsRefNo = key_;
    // Each box's number, its grouping commas left out; no number reads as 0.
    for (int i = 0; i < amountBoxes_.size(); ++i)
        setup.*kFigures[i].property = TypedFigure(amountBoxes_[i]->text());
    // The hours' column is a SMALLINT: a figure beyond it is refused, never
    // stored cut to its largest.
    const Decimal hours = TypedFigure(txtWorkDay_->text()).round(0, Rounding::HalfEven);
    if (hours > Decimal::fromUnits(32767) || hours < Decimal::fromUnits(-32768)) {
        txtWorkDay_->setFocus();
        seams::prompt().message(QStringLiteral("Invalid Amount"));
        return;
    }
    setup.GsWrkDys = int(hours.toUnits());
    int saved = 0;
    // A write that shown_ does not report Written ends the save without a message.
    if (shown_.save([&] { saved = setup.SaveGeneralSetup(); }) != ShownWrite::Written)
        return;
    // Add ends without a message and with key_ still 0, so a second Save in Add mode stores
    // another row.
    if (mode_ == u"A")
        return;
    // The row a first save made is the one later saves change.
    key_ = saved;
    seams::prompt().message(QStringLiteral("Modification Successfully"));
}

void FrmEmpGeneralSetup::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra
