/*
 * Deletes, in one confirmed pass, the postings of one ledger that match a date range, a side and
 * amount bounds. Delete empties the boxes and the held code and opens the ledger list. A pick from
 * the list stores the ledger's code in ledger_ and fills both ledger boxes from its details.
 * Confirm checks the dates, the ledger and the amounts and builds a DeletionCondition. It has
 * ChoosePostings find what matches, asks twice, then runs DeletePostings, showing a running record
 * number. ledger_.AcCode is the only link between the pick and Confirm.
 */
#include "FrmDeleteTran.h"
#include "FigureCap.h"
#include "NumberEntry.h"

#include "DataAccess.h"
#include "EntryForms.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "Seams.h"
#include "Startup.h"
#include "TranDeletion.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kovra {

FrmDeleteTran::FrmDeleteTran(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmDeleteTran"));
    setWindowTitle(QStringLiteral("Transaction Deletion"));

    auto* lblHead = named(new QLabel(QStringLiteral("Transaction Deletion"), this), "LblHead");
    auto* fraMain = named(new QWidget(this), "FraMain");
    // The ledger boxes are read-only: only a pick from the list fills them.
    auto ledgerBox = [&](const char* name) {
        auto* box = named(new QLineEdit(fraMain), name);
        box->setReadOnly(true);
        box->setMaxLength(40);
        return box;
    };
    txtLdgrName_ = ledgerBox("TxtLdgrName");
    txtLdgrDisp_ = ledgerBox("TxtLdgrDisp");

    auto* fraSrhDate = named(new QGroupBox(QStringLiteral("Delete  Condition"), fraMain), "FraSrhDate");
    auto dateBox = [&](const char* name) {
        auto* box = named(new QLineEdit(fraSrhDate), name);
        // The mask fixes the slashes and admits digits only; Confirm reads the boxes back through
        // typedDate.
        box->setInputMask(QStringLiteral("99/99/9999"));
        return box;
    };
    medSrhFrom_ = dateBox("MedSrhFrom");
    medSrhDate_ = dateBox("MedSrhDate");
    auto* optAll = named(new QRadioButton(QStringLiteral("All "), fraSrhDate), "OptAll");
    optDebit_ = named(new QRadioButton(QStringLiteral("Debit"), fraSrhDate), "OptDebit");
    optCredit_ = named(new QRadioButton(QStringLiteral("Credit"), fraSrhDate), "OptCredit");
    // With All left checked, Confirm sets no side, so the DeletionCondition keeps the side it
    // starts with.
    optAll->setChecked(true);
    auto amountBox = [&](const char* name) {
        auto* box = named(new QLineEdit(fraSrhDate), name);
        box->setMaxLength(100);
        SetNumberBox(box);
        return box;
    };
    txtAmtFrom_ = amountBox("TxtAmtFrom");
    txtAmtTo_ = amountBox("TxtAmtTo");

    auto label = [](const char* name, const char* caption, QWidget* parent, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(caption), parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    auto* condition = new QGridLayout(fraSrhDate);
    condition->addWidget(label("Label3", "From Date", fraSrhDate, medSrhFrom_), 0, 0);
    condition->addWidget(medSrhFrom_, 0, 1);
    condition->addWidget(label("Label4", "To Date", fraSrhDate, medSrhDate_), 0, 2);
    condition->addWidget(medSrhDate_, 0, 3);
    auto* sides = new QHBoxLayout;
    for (QRadioButton* o : {optAll, optDebit_, optCredit_})
        sides->addWidget(o);
    condition->addLayout(sides, 1, 0, 1, 4);
    condition->addWidget(label("Label5", ">= Amt=< ", fraSrhDate, txtAmtFrom_), 2, 0);
    condition->addWidget(txtAmtFrom_, 2, 1);
    condition->addWidget(txtAmtTo_, 2, 3);

    auto* fields = new QGridLayout(fraMain);
    fields->addWidget(label("Label1", "Ledger Name", fraMain, txtLdgrName_), 0, 0);
    fields->addWidget(txtLdgrName_, 0, 1);
    fields->addWidget(label("Label2", "Ledger Display Name", fraMain, txtLdgrDisp_), 1, 0);
    fields->addWidget(txtLdgrDisp_, 1, 1);
    fields->addWidget(fraSrhDate, 2, 0, 1, 2);

    lblRec_ = named(new QLabel(QStringLiteral("Record No : "), this), "LblRec");
    auto* cmdDelete = named(new QPushButton(QStringLiteral("&Delete"), this), "CmdDelete");
    auto* cmdConfirm = named(new QPushButton(QStringLiteral("Co&nfirm"), this), "CmdConfirm");
    auto* cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "CmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblRec_, 1);
    for (QPushButton* b : {cmdDelete, cmdConfirm, cmdClose})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHead);
    layout->addWidget(fraMain);
    layout->addLayout(buttons);
    layout->addStretch();
    resize(twipsToPixels(9000), twipsToPixels(5200));

    // The list asks this screen for its query through GetQuery and hides itself when focus leaves
    // it.
    fraList_ = new PickList(QString(), *this, this);
    fraList_->resize(twipsToPixels(6000), twipsToPixels(3000));
    fraList_->hideOnFocusOut = true;
    fraList_->stayInFirstColumn = true;

    connect(cmdDelete, &QPushButton::clicked, this, &FrmDeleteTran::chooseLedger);
    connect(cmdConfirm, &QPushButton::clicked, this, &FrmDeleteTran::confirm);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(fraList_, &PickList::picked, this, &FrmDeleteTran::picked);

    ApplyFormStyle(this);
    // The list keeps its current y here; chooseLedger moves it again each time it opens.
    fraList_->move(twipsToPixels(2640), fraList_->y());
    // The range starts as the whole financial year.
    medSrhFrom_->setText(FinYearFrom.toString(ShortDateFormat));
    medSrhDate_->setText(FinYearTo.toString(ShortDateFormat));
}

ListQuery FrmDeleteTran::GetQuery()
{
    // Only the ledger list is served; any other kind gets an empty query.
    if (listKind_ != LedgerList)
        return {};
    // A width of 0 hides column 1, the code that picked reads back.
    SetListWidths(fraList_->grid(), {5000, 0});
    return LedgerListQuery(fraList_->searchText);
}

void FrmDeleteTran::chooseLedger()
{
    // The ledger goes with the boxes that named it: Confirm after a pick
    // left unfinished deletes nothing of a ledger the screen no longer shows.
    ClearTextBoxes(this);
    ledger_.AcCode.clear();
    listKind_ = LedgerList;
    fraList_->move(twipsToPixels(2000), twipsToPixels(500));
    fraList_->open();
}

void FrmDeleteTran::picked(int row)
{
    // The code is stored before the lookup. On "Ledger Not Found" it stays in ledger_ and the list
    // stays open.
    txtLdgrName_->setText(fraList_->cell(row, 0));
    ledger_.AcCode = fraList_->cell(row, 1);
    try {
        if (!ledger_.GetAcDetails(ledger_.AcCode)) {
            seams::prompt().message(QStringLiteral("Ledger Not Found"));
            return;
        }
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    txtLdgrDisp_->setText(ledger_.AcLisName);
    fraList_->hide();
}

void FrmDeleteTran::confirm()
{
    // CheckEntryDate returning true stops Confirm. Only a refused From date gets the focus back.
    if (CheckEntryDate(medSrhFrom_->text())) {
        medSrhFrom_->setFocus();
        return;
    }
    if (CheckEntryDate(medSrhDate_->text()))
        return;
    // A date that passes CheckEntryDate must still parse. The first box that fails gets the focus.
    for (QLineEdit* box : {medSrhFrom_, medSrhDate_}) {
        if (!typedDate(box).isValid()) {
            seams::prompt().message(QStringLiteral("Invalid Date"));
            box->setFocus();
            return;
        }
    }
    DeletionCondition k;
    k.from = typedDate(medSrhFrom_);
    k.to = typedDate(medSrhDate_);
    // The code is empty until a pick, and again after Delete clears it.
    k.acCode = ledger_.AcCode.trimmed();
    if (k.acCode.isEmpty()) {
        seams::prompt().message(QStringLiteral(" Select Any leger before proceeding"));
        return;
    }
    if (optCredit_->isChecked())
        k.side = DeletionCondition::Side::Credit;
    else if (optDebit_->isChecked())
        k.side = DeletionCondition::Side::Debit;
    // Either amount box refused as too large stops Confirm before anything is read from the
    // database.
    for (QLineEdit* box : {txtAmtFrom_, txtAmtTo_}) {
        if (RefuseTooLargeFigure(box, QStringLiteral("Invalid Amount")))
            return;
    }
    k.amtFrom = TypedFigure(txtAmtFrom_->text().trimmed());
    k.amtTo = TypedFigure(txtAmtTo_->text().trimmed());
    DeletionResult result;
    try {
        // The matching postings are found before any question. With none, the clerk is told so and
        // never asked.
        const std::vector<ChosenPosting> chosen = ChoosePostings(Cn(), k);
        if (chosen.empty()) {
            seams::prompt().message(QStringLiteral("No Transactions to delete"));
            return;
        }
        Prompt& p = seams::prompt();
        // Both answers must be yes. A no to the first question skips the second.
        if (!p.askYesNo(QStringLiteral("Delete All Tansactions (Y/N)"), QStringLiteral("Delete Transactions"))
            || !p.askYesNo(QStringLiteral("Proceed with Deletion (Y/N)"), QStringLiteral("Delete Confirmation ")))
            return;
        // DeletePostings calls back with a record count. repaint paints the label at once, where
        // setText alone would wait for the event loop that the deletion holds up.
        result = DeletePostings(Cn(), chosen, [this](int n) {
            lblRec_->setText(QStringLiteral("Record No :  %1").arg(n));
            lblRec_->repaint();
        });
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    // The summary shows only when the whole run got through. A DbError shows the error instead.
    seams::prompt().message(result.text());
}

void FrmDeleteTran::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this);
    QWidget::closeEvent(event);
}

}  // namespace kovra
