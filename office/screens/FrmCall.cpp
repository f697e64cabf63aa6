/*
 * Runs the Service Calls screen and the service register dialog. In FrmCall, mode_ "A" adds a
 * call; "M" and "D" first open the call list in the shared PickList. The list's picked, closed and
 * nothingToPick signals come back here, and listKind_ tells whether it shows calls (0) or items
 * (1), so GetQuery picks the matching query. A picked call is loaded by Getcalldetail into the
 * boxes and shown_. save checks the boxes, writes or deletes through office functions, prints the
 * job card and opens the report viewer. frmservicerRep reads two finish dates and writes the
 * finished-call register between them.
 */
#include "FrmCall.h"
#include "FigureCap.h"
#include "NumberEntry.h"

#include "DataAccess.h"
#include "Database.h"
#include "DateBox.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "OfficeScreenParts.h"
#include "ScreenRegistry.h"
#include "Seams.h"
#include "ServiceCalls.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovra {

using office::button;
using office::guarded;
using office::textBox;

namespace {

// The format every date is written into a box with, on both screens.
const QString kDate = QStringLiteral("dd/MM/yyyy");

// Opened after each report file is written: the job card, the pending register and the service
// register.
void openViewer()
{
    ScreenRegistry::openViewer(QStringLiteral("FrmViewReport"));
}

// True for the four arrow keys, taken as the run of codes from vk::Left to vk::Down; the AMC and
// status boxes let these through so the focus can move.
bool isArrow(int code)
{
    return code >= vk::Left && code <= vk::Down;
}

}  // namespace

FrmCall::FrmCall(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCall"));
    setWindowTitle(QStringLiteral("Service Calls"));

    QLabel* head = office::heading(this, "CALL DETAILS");
    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("FraMain"));
    txtCallNo_ = textBox(fields, "TxtCallNO");
    medCallDate_ = makeDateBox(fields, "MedCallDate");
    txtSection_ = textBox(fields, "TxtSection");
    txtName_ = textBox(fields, "TxtName");
    txtAdd1_ = textBox(fields, "TxtAdd1");
    txtAdd2_ = textBox(fields, "TxtAdd2");
    txtAdd3_ = textBox(fields, "TxtAdd3");
    txtPhone_ = textBox(fields, "TxtPhone");
    txtMob_ = textBox(fields, "TxtMob");
    // AMC and status hold one letter, set to Y or N by the event filter.
    txtAmc_ = textBox(fields, "TxtAmc", 1);
    txtComplent_ = textBox(fields, "txtcomplent");
    txtItem_ = textBox(fields, "txtitem");
    medSale_ = makeDateBox(fields, "MedSale");
    txtNarration_ = textBox(fields, "TxtNarration");
    txtEngeneer_ = textBox(fields, "txtEngeneer");
    txtServiceExpence_ = textBox(fields, "TxtServiceExpence", 15);
    txtServiceCharge_ = textBox(fields, "TXTServiceCharge", 15);
    medFinishDate_ = makeDateBox(fields, "MedFinishDate");
    txtStatus_ = textBox(fields, "TXTStatus", 1);

    // The boxes in two columns, a row of the table each.
    const struct {
        const char* leftCaption;
        QWidget* left;
        const char* rightCaption;
        QWidget* right;
    } rows[] = {
        {"Job Card No.", txtCallNo_, "Job Card Date", medCallDate_},
        {"Section", txtSection_, "AMC", txtAmc_},
        {"Name", txtName_, "Complent", txtComplent_},
        {"Address1", txtAdd1_, "Item", txtItem_},
        {"Address2", txtAdd2_, "Date of Sale", medSale_},
        {"City", txtAdd3_, "Narratin", txtNarration_},
        {"Phone ", txtPhone_, "Engeneer", txtEngeneer_},
        {"Mobile", txtMob_, "Expence", txtServiceExpence_},
        {"Finish Date", medFinishDate_, "Service Charge", txtServiceCharge_},
        {"Finish", txtStatus_, nullptr, nullptr},
    };
    auto* grid = new QGridLayout(fields);
    // Each row places its left caption and box in column 0 and, where there is one, its right pair
    // in column 1; the last row has only the status box.
    for (int row = 0; row < int(std::size(rows)); ++row) {
        office::placeLabelled(grid, rows[row].leftCaption, rows[row].left, row, 0);
        if (rows[row].right)
            office::placeLabelled(grid, rows[row].rightCaption, rows[row].right, row, 1);
    }

    cmdAdd_ = button(this, "CmdAdd", "&Add");
    cmdModify_ = button(this, "CmdModify", "&Modify");
    cmdDelete_ = button(this, "CmdDelete", "&Delete");
    cmdSave_ = button(this, "CmdSave", "&Save");
    cmdView_ = button(this, "CmdView", "&View");
    cmdSetup_ = button(this, "CmdSetup", "Setup");
    cmdClose_ = button(this, "CmdClose", "&Close");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd_, cmdModify_, cmdDelete_, cmdSave_, cmdView_, cmdSetup_, cmdClose_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(fields);
    layout->addLayout(buttons);
    layout->addStretch();
    // Wide enough that a box shows most of its 40 characters; as a minimum,
    // since the main window sizes a child window from its layout.
    setMinimumSize(900, 430);

    // One pick list serves both the call list and the item list. It stays hidden until opened, and
    // this screen, as its host, answers GetQuery.
    fraList_ = new PickList(QString(), *this, this);
    fraList_->hide();

    ApplyFormStyle(this);
    CenterForm(this);

    auto* keys = new KeyNavigator(this);
    const QList<QWidget*> chain{txtCallNo_,    medCallDate_,  txtSection_,   txtName_,           txtAdd1_,
                                txtAdd2_,      txtAdd3_,      txtPhone_,     txtMob_,            txtAmc_,
                                txtComplent_,  txtItem_,      medSale_,      txtNarration_,      txtEngeneer_,
                                txtServiceExpence_, txtServiceCharge_, medFinishDate_, txtStatus_, cmdSave_};
    keys->chain(chain);
    keys->setLinks(txtNarration_, txtEngeneer_, txtItem_);
    for (QLineEdit* amount : {txtServiceExpence_, txtServiceCharge_})
        SetNumberBox(amount);
    // Every box of the chain, Save excepted, passes its events through this screen's filter. That
    // is how the number box gets its proposal, AMC and status take Y or N, the complaint opens the
    // item list and the expense box gets its focus colour.
    for (QWidget* w : chain)
        if (w != cmdSave_)
            w->installEventFilter(this);

    // Only textEdited, the clerk's own typing, sets the flag; the proposal written with setText
    // does not. Once it is set, entering the box no longer overwrites the number.
    connect(txtCallNo_, &QLineEdit::textEdited, this, [this] { noTyped_ = true; });
    connect(cmdAdd_, &QPushButton::clicked, this, &FrmCall::add);
    connect(cmdModify_, &QPushButton::clicked, this, [this] { openCallList(QStringLiteral("M")); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { openCallList(QStringLiteral("D")); });
    connect(cmdSave_, &QPushButton::clicked, this, &FrmCall::save);
    connect(cmdView_, &QPushButton::clicked, this, &FrmCall::PendingReport);
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    connect(fraList_, &PickList::picked, this, &FrmCall::picked);
    connect(fraList_, &PickList::closed, this, &FrmCall::listClosed);
    // Enter on an empty list: an item master with nothing in it leaves the
    // article to be typed in its box; an empty call list starts a new call
    // as Esc does.
    connect(fraList_, &PickList::nothingToPick, this, [this] {
        // An empty call list, not the item list.
        if (listKind_ != 1) {
            listClosed();
            return;
        }
        listKind_ = 0;
        txtItem_->setFocus();
    });
    // The setup button has no action.

    newCallDates();
}

// The finish date is ten days after today, across month and year ends as QDate::addDays counts
// them.
void FrmCall::newCallDates()
{
    const QDate today = seams::clock().today();
    medCallDate_->setText(today.toString(kDate));
    medSale_->setText(today.toString(kDate));
    medFinishDate_->setText(today.addDays(10).toString(kDate));
}

// For calls, searchFlag is passed as byNumber; a kind other than 0 or 1 gets an empty query.
ListQuery FrmCall::GetQuery()
{
    if (listKind_ == 1)
        return office::ServiceItemListQuery(Cn(), fraList_->searchText);
    if (listKind_ == 0)
        return office::ServiceCallListQuery(Cn(), fraList_->searchFlag, fraList_->searchText);
    return {};
}

void FrmCall::add()
{
    // refNo_ 0 makes the next save add a row, and noTyped_ false lets the number box propose a
    // number. AMC and status start at N, so the call starts pending.
    shown_.forget();
    mode_ = QStringLiteral("A");
    refNo_ = 0;
    noTyped_ = false;
    ClearTextBoxes(this);
    // A new call starts with nothing of the last one: its dates are a new call's.
    newCallDates();
    txtAmc_->setText(QStringLiteral("N"));
    txtStatus_->setText(QStringLiteral("N"));
    fraList_->hide();
    // This focus raises FocusIn in eventFilter, which proposes the next job card number because
    // the mode is "A" and nothing is typed.
    txtCallNo_->setFocus();
}

void FrmCall::openCallList(const QString& mode)
{
    shown_.forget();
    mode_ = mode;
    refNo_ = 0;
    ClearTextBoxes(this);
    listKind_ = 0;
    // The call list opens searching by number.
    fraList_->searchFlag = true;
    if (mode == u"M") {
        // Geometry and widths are in twips. Each width list ends with a 0-width column holding
        // Sc_Refno, which picked reads to load the call.
        fraList_->setGeometry(twipsToPixels(1500), twipsToPixels(750), twipsToPixels(6500), twipsToPixels(4000));
        SetListWidths(fraList_->grid(), {500, 2500, 3000, 0});
    } else {
        fraList_->setGeometry(twipsToPixels(1500), twipsToPixels(1000), twipsToPixels(5050), twipsToPixels(2550));
        SetListWidths(fraList_->grid(), {500, 1300, 1300, 0});
    }
    guarded([this] { fraList_->open(); });
}

// Opened only from Enter in the complaint box while adding. Its third, 0-width column stays
// hidden.
void FrmCall::openItemList()
{
    listKind_ = 1;
    fraList_->setGeometry(twipsToPixels(1500), twipsToPixels(750), twipsToPixels(6500), twipsToPixels(4000));
    SetListWidths(fraList_->grid(), {5000, 250, 0});
    guarded([this] { fraList_->open(); });
}

void FrmCall::listClosed()
{
    // Esc in the item list goes back to the complaint with the typed call
    // kept; Esc in the call list starts a new call.
    if (listKind_ == 1) {
        listKind_ = 0;
        txtComplent_->setFocus();
        return;
    }
    // add also sets the mode back to "A", so leaving Modify or Delete by Esc leaves the screen
    // adding.
    add();
}

void FrmCall::picked(int row)
{
    if (listKind_ == 1) {
        txtItem_->setText(fraList_->cell(row, 0));
        fraList_->hide();
        listKind_ = 0;
        txtItem_->setFocus();
        return;
    }
    const QString number = fraList_->cell(row, 0);
    // A row whose number reads as zero is refused before any database read.
    if (Decimal::leadingNumber(number).isZero()) {
        seams::prompt().message(QStringLiteral("No Record Found"));
        return;
    }
    // Number, name and first address line come from the list row; the other boxes come from the
    // stored call, read by its Sc_Refno in column 3.
    txtCallNo_->setText(number);
    txtName_->setText(fraList_->cell(row, 1));
    txtAdd1_->setText(fraList_->cell(row, 2));
    Getcalldetail(fraList_->cell(row, 3).toLongLong());
    // In Modify the clerk edits from the number box; in Delete the focus goes to Save, which
    // deletes.
    if (mode_ == u"M")
        txtCallNo_->setFocus();
    else
        cmdSave_->setFocus();
}

void FrmCall::Getcalldetail(qint64 refNo)
{
    // shown_.pick runs the read and holds the call, keyed by Sc_Refno and shown under the number
    // in the box, for a later save or delete. Name and first address line are not set here; they
    // keep the list's texts.
    guarded([&] {
        office::ServiceCall k;
        bool found = false;
        shown_.pick(Cn(),
                    recordKind(QStringLiteral("Service call"), QStringLiteral("ServiceCall"), QStringLiteral("Sc_Refno")),
                    refNo, txtCallNo_->text().trimmed(), [&] { found = office::GetServiceCall(Cn(), refNo, k); });
        if (!found) {
            seams::prompt().message(QStringLiteral("no"));
            return;
        }
        refNo_ = k.Sc_Refno;
        // save compares the number box with this, so a call changed after picking another number
        // is refused.
        pickedNo_ = txtCallNo_->text().trimmed();
        txtSection_->setText(k.Sc_Section.trimmed());
        medCallDate_->setText(k.Sc_CallDate.toString(kDate));
        txtAdd2_->setText(k.Sc_Add2.trimmed());
        txtAdd3_->setText(k.Sc_Add3.trimmed());
        txtPhone_->setText(k.Sc_phone.trimmed());
        txtMob_->setText(k.Sc_Mob.trimmed());
        txtAmc_->setText(k.Sc_Amc.trimmed());
        txtComplent_->setText(k.Sc_Complent.trimmed());
        txtItem_->setText(k.Sc_Item.trimmed());
        txtNarration_->setText(k.Sc_Narration.trimmed());
        txtEngeneer_->setText(k.Sc_EngeneerName.trimmed());
        medSale_->setText(k.Sc_SaleDate.toString(kDate));
        medFinishDate_->setText(k.Sc_FinshDate.toString(kDate));
        txtStatus_->setText(k.Sc_Status.trimmed());
        txtServiceExpence_->setText(k.Sc_SerExpence.toString(AmountPlaces));
        txtServiceCharge_->setText(k.Sc_SerCharge.toString(AmountPlaces));
        shown_.keepBoxes();
    });
    // Runs whether or not the call was found, so the list never stays over the boxes.
    fraList_->hide();
}

void FrmCall::save()
{
    // Delete needs a picked call. shown_.remove asks the question and deletes, and only a Written
    // result clears the boxes. TypedOver reopens the list so a call is picked again.
    if (mode_ == u"D") {
        if (refNo_ == 0) {
            seams::prompt().message(QStringLiteral("No service call is chosen: pick one from the list first."));
            return;
        }
        ShownWrite done = ShownWrite::Refused;
        if (!guarded([&] {
                done = shown_.remove([this] { office::DeleteServiceCall(Cn(), refNo_); },
                                     QStringLiteral("Are YOU DELETE THE RECORD ?"));
            }))
            return;
        if (done == ShownWrite::TypedOver)
            openCallList(QStringLiteral("D"));
        if (done != ShownWrite::Written)
            return;
        openCallList(QStringLiteral("D"));
        ClearTextBoxes(this);
        return;
    }
    // Any other mode saves nothing and only empties the boxes.
    if (mode_ != u"A" && mode_ != u"M") {
        ClearTextBoxes(this);
        return;
    }
    const bool adding = mode_ == u"A";
    // A new call's job card number is a whole number in the digits 0 to 9:
    // one typed with letters or in other digits is refused in words, never
    // stored as the clerk did not mean it nor passed over as an empty box (a
    // change keeps the number its call was picked by).
    if (const QString refusal = office::JobCardNoRefusal(txtCallNo_->text(), adding); !refusal.isEmpty()) {
        seams::prompt().message(refusal);
        txtCallNo_->setFocus();
        return;
    }
    // An empty box or a plain 0 saves nothing, without a word.
    if (office::JobCardNoBlank(txtCallNo_->text()))
        return;
    // A change writes the call shown under the number it was picked by.
    if (mode_ == u"M" && (refNo_ == 0 || txtCallNo_->text().trimmed() != pickedNo_)) {
        refNo_ = 0;
        seams::prompt().message(QStringLiteral("No service call is chosen: pick one from the list first."));
        return;
    }
    // All three dates must be valid; the first invalid box gets the focus.
    for (QLineEdit* box : {medCallDate_, medSale_, medFinishDate_}) {
        if (!dateInBox(box).isValid()) {
            seams::prompt().message(QStringLiteral("Incorrect Date"));
            box->setFocus();
            return;
        }
    }
    // Each amount box is checked in turn, first by RefuseTooLargeFigure, then for a figure below
    // zero; either check stops the save on that box.
    for (QLineEdit* box : {txtServiceExpence_, txtServiceCharge_}) {
        if (RefuseTooLargeFigure(box, office::ServiceAmountRefusedText))
            return;
        // A service's expense and charge are amounts paid, never below nothing.
        if (TypedFigure(box->text()) < Decimal()) {
            seams::prompt().message(office::ServiceAmountRefusedText);
            box->setFocus();
            return;
        }
    }
    office::ServiceCall k;
    // 0 when adding. Both the engineer id and the engineer name take the engineer box's text.
    k.Sc_Refno = refNo_;
    k.Sc_No = txtCallNo_->text();
    k.Sc_CallDate = dateInBox(medCallDate_);
    k.Sc_Section = txtSection_->text();
    k.Sc_Name = txtName_->text();
    k.Sc_Add1 = txtAdd1_->text();
    k.Sc_Add2 = txtAdd2_->text();
    k.Sc_Add3 = txtAdd3_->text();
    k.Sc_phone = txtPhone_->text();
    k.Sc_Mob = txtMob_->text();
    k.Sc_Amc = txtAmc_->text();
    k.Sc_Complent = txtComplent_->text();
    k.Sc_Item = txtItem_->text();
    k.Sc_Narration = txtNarration_->text();
    k.Sc_Engeneerid = txtEngeneer_->text();
    k.Sc_EngeneerName = txtEngeneer_->text();
    k.Sc_SerExpence = TypedFigure(txtServiceExpence_->text());
    k.Sc_SerCharge = TypedFigure(txtServiceCharge_->text());
    k.Sc_FinshDate = dateInBox(medFinishDate_);
    k.Sc_SaleDate = dateInBox(medSale_);
    k.Sc_Status = txtStatus_->text();

    // A proposal is drawn again as the call is saved (another workstation may
    // have saved it meanwhile); a number the clerk typed is kept.
    const bool proposed = adding && !proposedNo_.isEmpty() && k.Sc_No.trimmed() == proposedNo_;
    bool taken = false;
    // A change passes its own refNo_, so a call is never refused the number it already has; a new
    // call passes 0.
    if (!proposed && !guarded([&] { taken = office::JobCardNoTaken(Cn(), k.Sc_No, adding ? 0 : refNo_); }))
        return;
    // The focus stays: on the number box, a new call's number is proposed
    // afresh over the one refused.
    if (taken) {
        seams::prompt().message(office::JobCardNoTakenText);
        return;
    }
    bool found = true;
    ShownWrite done = ShownWrite::Written;
    // A new call is written directly. A change goes through shown_.save, which sets done and may
    // refuse the write; done stays Written for a new call.
    if (!guarded([&] {
            if (adding)
                found = office::SaveServiceCall(Cn(), k, adding, proposed);
            else
                done = shown_.save([&] { found = office::SaveServiceCall(Cn(), k, adding, proposed); });
        }))
        return;
    if (done != ShownWrite::Written)
        return;
    txtCallNo_->setText(k.Sc_No);  // the card shows the number saved
    // found is false only when the changed call's row is gone.
    if (!found) {
        seams::prompt().message(QStringLiteral("no"));
        return;
    }
    // PrintCard reads the boxes, so it must run before they are cleared.
    PrintCard();
    ClearTextBoxes(this);
    // After a change the next Modify save needs a fresh pick; the mode itself stays "M".
    if (mode_ == u"M")
        refNo_ = 0;
}

void FrmCall::PrintCard()
{
    // The card takes the boxes' texts as shown, dates included, without reading the database.
    const office::JobCard card{txtCallNo_->text(),  medCallDate_->text(), txtName_->text(),
                               txtAdd1_->text(),    txtAdd2_->text(),     txtPhone_->text(),
                               txtItem_->text(),    medSale_->text(),     txtComplent_->text(),
                               txtNarration_->text()};
    if (guarded([&] { office::WriteJobCard(card); }))
        openViewer();
}

void FrmCall::PendingReport()
{
    // The viewer opens only when the register was written without error.
    if (guarded([] { office::WritePendingRegister(Cn()); }))
        openViewer();
}

bool FrmCall::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtServiceExpence_)
            SetFocusColor(txtServiceExpence_, this);
        // A number the clerk typed stays when the box is entered again
        // (an action moving the focus back there included).
        if (watched == txtCallNo_ && mode_ == u"A" && !noTyped_)
            guarded([this] {
                proposedNo_ = QString::number(office::ProposedJobCardNo(Cn()));
                txtCallNo_->setText(proposedNo_);
            });
    }
    if (event->type() != QEvent::KeyPress || !box)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = KeyCodeOf(key);
    // Enter in the complaint opens the item list only while adding, and the key goes no further.
    if (watched == txtComplent_ && code == vk::Return && mode_ == u"A") {
        openItemList();
        return true;
    }
    if (watched == txtAmc_ || watched == txtStatus_) {
        // false lets Enter, arrows and keys without text reach the box and the navigator. Every
        // other key is eaten; only y or n, in either case, replaces the box with Y or N, and a key
        // such as x leaves it unchanged.
        if (code == vk::Return || isArrow(code) || key->text().isEmpty())
            return false;
        const QString letter = key->text().toUpper();
        if (letter == u"Y" || letter == u"N")
            box->setText(letter);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmCall::closeEvent(QCloseEvent* event)
{
    // Clears the focus colour this screen set before it closes.
    SetFocusColor(nullptr, this, false);
    QWidget::closeEvent(event);
}

// ---------------- frmservicerRep ----------------

frmservicerRep::frmservicerRep(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmservicerRep"));
    setWindowTitle(QStringLiteral("SERVICE REPORT"));
    medFromDate_ = makeDateBox(this, "MedFromDate");
    medToDate_ = makeDateBox(this, "MedToDate");
    // Kept 1 by 1 pixel and out of the focus chain; its Escape shortcut closes the dialog.
    command1_ = button(this, "Command1", "Command1");
    command1_->setFixedSize(1, 1);  // only there to answer Esc
    command1_->setFocusPolicy(Qt::NoFocus);
    command1_->setShortcut(QKeySequence(Qt::Key_Escape));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("From Date"), this), 0, 0);
    grid->addWidget(medFromDate_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("To Date"), this), 1, 0);
    grid->addWidget(medToDate_, 1, 1);
    grid->addWidget(command1_, 2, 0);
    resize(280, 110);
    move(twipsToPixels(4500), twipsToPixels(2000));
    ApplyFormStyle(this);
    // Both dates default to the bounds of the financial year.
    medFromDate_->setText(FinYearFrom.toString(kDate));
    medToDate_->setText(FinYearTo.toString(kDate));
    medFromDate_->installEventFilter(this);
    medToDate_->installEventFilter(this);
    connect(command1_, &QPushButton::clicked, this, &QWidget::close);
}

void frmservicerRep::ShowReport()
{
    const QDate from = dateInBox(medFromDate_), to = dateInBox(medToDate_);
    if (!from.isValid() || !to.isValid()) {
        seams::prompt().message(QStringLiteral("Incorrect Date"));
        (from.isValid() ? medToDate_ : medFromDate_)->setFocus();
        return;
    }
    if (guarded([&] { office::WriteServiceRegister(Cn(), from, to); }))
        openViewer();
}

bool frmservicerRep::eventFilter(QObject* watched, QEvent* event)
{
    // Only the two date boxes install this filter. Enter or Down moves from From to To, Enter on
    // To writes the register, Up returns to From with its first character selected, and Esc
    // closes.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int code = KeyCodeOf(static_cast<QKeyEvent*>(event));
    if (watched == medFromDate_ && (code == vk::Return || code == vk::Down)) {
        medToDate_->setFocus();
        medToDate_->setCursorPosition(0);
        return true;
    }
    if (watched == medToDate_ && code == vk::Return) {
        ShowReport();
        return true;
    }
    if (watched == medToDate_ && code == vk::Up) {
        medFromDate_->setFocus();
        medFromDate_->setSelection(0, 1);
        return true;
    }
    if (code == vk::Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kovra
