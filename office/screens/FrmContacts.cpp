/*
 * Runs the Address screen for contacts. In mode "A" the Id box shows the next contact number and
 * cannot be typed. In mode "M" a contact is picked from the name list, or its Id is typed followed
 * by Enter, and it is read with its opened document kept for the save. save checks the boxes and
 * writes through SaveContact under HoldOnNextWrite. filter() feeds both the contact report (View)
 * and wrapper printing. The wrapper frame and the address import stay hidden until Setup accepts
 * the office tools code.
 */
#include "FrmContacts.h"

#include "AddressImport.h"
#include "ContactLayouts.h"
#include "DataAccess.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "OfficeScreenParts.h"
#include "PendingEntry.h"
#include "Seams.h"
#include "SetupCode.h"
#include "TextFormat.h"
#include "TextReport.h"
#include "Wrappers.h"

#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra {

using office::button;
using office::guarded;

namespace {

// The length limit of every text box, and the width the name and address lines are shown whole at.
constexpr int kBoxLength = 40;
// The characters of the longest phone number the right column shows whole.
constexpr int kPhoneLength = 16;
// Date boxes use this input mask; typedDate reads them back as dd/MM/yyyy.
const QString kDateMask = QStringLiteral("99/99/9999");
// Default sender lines put into the wrapper boxes when the screen opens; the clerk may type over
// them.
const QString kFrom1 = QStringLiteral("Talverina MEDIA CENTRE");
const QString kFrom2 = QStringLiteral("Quendrasil JOURNAL");

QLineEdit* box(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(kBoxLength);
    return e;
}

// A typed date box, or an invalid date when it holds none.
QDate typedDate(const QLineEdit* e)
{
    return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
}

// The leading number of a box (0 when it has none), as the range boxes read.
qint64 leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int n = 0;
    while (n < t.size() && n < 18 && t[n].isDigit())
        ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}

}  // namespace

FrmContacts::FrmContacts(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmContacts"));
    setWindowTitle(QStringLiteral("Address"));

    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("FraMain"));
    auto* grid = new QGridLayout(fields);
    int row = 0;
    // Puts the caption in column 2×column and the box beside it on the current row; row is
    // advanced by hand between pairs.
    const auto place = [&](const char* caption, QWidget* w, int column) {
        auto* l = new QLabel(QString::fromLatin1(caption), fields);
        l->setBuddy(w);
        grid->addWidget(l, row, column * 2);
        grid->addWidget(w, row, column * 2 + 1);
    };

    txtId_ = box(fields, "TxtId");
    cmbSection_ = new QComboBox(fields);
    cmbSection_->setObjectName(QStringLiteral("CmbSection"));
    cmbSection_->setEditable(true);
    cmbSection_->setInsertPolicy(QComboBox::NoInsert);
    cmbSection_->lineEdit()->setMaxLength(kBoxLength);
    // txtAdd_ 0 to 4 are Name, Address1, Address2, City and District, in that order throughout
    // this file.
    const char* addNames[] = {"TxtAdd1", "TxtAdd2", "TxtAdd3", "TxtAdd4", "TxtAdd5"};
    for (int i = 0; i < 5; ++i)
        txtAdd_[i] = box(fields, addNames[i]);
    txtState_ = box(fields, "TxtState");
    txtPin_ = box(fields, "TxtPin");
    txtPhoneRes_ = box(fields, "TxtPhoneRes");
    txtPhoneOff_ = box(fields, "TxtPhoneOff");
    txtMob_ = box(fields, "TxtMob");
    txtFax_ = box(fields, "TxtFax");
    txtEMail_ = box(fields, "TxtEMail");
    txtWeb_ = box(fields, "TxtWeb");
    const char* dateNames[] = {"MedDOB", "MedDtOfWedd", "MedPassExpDt", "MedVisaExpDt"};
    // Dates are masked plain boxes, typed over one position at a time through eventFilter.
    for (int i = 0; i < 4; ++i) {
        medDates_[i] = new QLineEdit(fields);
        medDates_[i]->setObjectName(QString::fromLatin1(dateNames[i]));
        medDates_[i]->setInputMask(kDateMask);
    }

    place("Id Number", txtId_, 0);
    place("Section", cmbSection_, 1);
    ++row;
    place("Name", txtAdd_[0], 0);
    place("State", txtState_, 1);
    ++row;
    place("Address1", txtAdd_[1], 0);
    place("Pin Code", txtPin_, 1);
    ++row;
    place("Address2", txtAdd_[2], 0);
    place("Phone (Res)", txtPhoneRes_, 1);
    ++row;
    place("City", txtAdd_[3], 0);
    place("Phone (Off)", txtPhoneOff_, 1);
    ++row;
    place("District", txtAdd_[4], 0);
    place("Mobile", txtMob_, 1);
    ++row;
    place("Date Of Birth", medDates_[0], 0);
    place("Fax", txtFax_, 1);
    ++row;
    place("Date Of Marriage", medDates_[1], 0);
    place("Email Id", txtEMail_, 1);
    ++row;
    place("Passport Exp. Date", medDates_[2], 0);
    place("Web Site", txtWeb_, 1);
    ++row;
    place("Visa Exp. Date", medDates_[3], 0);

    // The wrapper frame and the import button, shown by the access code.
    label23_ = new QLabel(QStringLiteral("Wrapper Printing"), this);
    label23_->setObjectName(QStringLiteral("Label23"));
    fraWrapper_ = new QGroupBox(this);
    fraWrapper_->setObjectName(QStringLiteral("FraWrapper"));
    txtFrom1_ = box(fraWrapper_, "TxtFrom1");
    txtFrom2_ = box(fraWrapper_, "TxtFrom2");
    txtFrom_ = box(fraWrapper_, "TxtFrom");
    txtTo_ = box(fraWrapper_, "TxtTo");
    // Wrapper range boxes take up to 9 characters, read by leadingNumber.
    txtFrom_->setMaxLength(9);
    txtTo_->setMaxLength(9);
    cmdPrintWrapper_ = button(fraWrapper_, "CmdPrintWrapper", "&Wrapper");
    auto* wrapperGrid = new QGridLayout(fraWrapper_);
    wrapperGrid->addWidget(new QLabel(QStringLiteral("From Address"), fraWrapper_), 0, 0);
    wrapperGrid->addWidget(txtFrom1_, 0, 1, 1, 3);
    wrapperGrid->addWidget(txtFrom2_, 1, 1, 1, 3);
    wrapperGrid->addWidget(new QLabel(QStringLiteral("From"), fraWrapper_), 2, 0);
    wrapperGrid->addWidget(txtFrom_, 2, 1);
    wrapperGrid->addWidget(new QLabel(QStringLiteral("To"), fraWrapper_), 2, 2);
    wrapperGrid->addWidget(txtTo_, 2, 3);
    wrapperGrid->addWidget(cmdPrintWrapper_, 3, 3);
    command1_ = button(this, "Command1", "Import");

    cmdAdd_ = button(this, "CmdAdd", "&Add");
    cmdModify_ = button(this, "CmdModify", "&Modify");
    cmdSave_ = button(this, "CmdSave", "&Save");
    cmdDelete_ = button(this, "CmdDelete", "&Delete");
    cmdView_ = button(this, "CmdView", "&View");
    cmdSetup_ = button(this, "CmdSetup", "Setup");
    cmdClose_ = button(this, "CmdClose", "&Close");

    auto* heading = new QLabel(QStringLiteral("Address"), this);
    heading->setObjectName(QStringLiteral("LblHead"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd_, cmdModify_, cmdSave_, cmdDelete_, cmdView_, cmdSetup_, cmdClose_})
        buttons->addWidget(b);
    auto* tools = new QHBoxLayout;
    auto* wrapperColumn = new QVBoxLayout;
    wrapperColumn->addWidget(label23_);
    wrapperColumn->addWidget(fraWrapper_);
    tools->addLayout(wrapperColumn);
    tools->addWidget(command1_, 0, Qt::AlignBottom);
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(fields);
    layout->addLayout(buttons);
    layout->addLayout(tools);
    layout->addStretch();
    resize(820, 560);

    fraList_ = new PickList(QString(), *this, this);
    fraList_->resize(560, 260);
    fraList_->move(twipsToPixels(1600), twipsToPixels(900));

    ApplyFormStyle(this);
    // Applied after the style, before the address and phone boxes are widened to show whole.
    office::frameBoxes(this);
    // A name or address line of 40 capitals shows whole without the focus.
    for (QLineEdit* e : txtAdd_)
        office::showWhole(e, kBoxLength);
    // A phone number with its code ("0484 2360100", "+91 98470 12345")
    // shows whole in the right column however narrow the window: shown
    // from its end in a squeezed box it read "4 2360100".
    for (QLineEdit* e : {txtPin_, txtPhoneRes_, txtPhoneOff_, txtMob_, txtFax_})
        office::showWhole(e, kPhoneLength);

    // Keys: Enter and Down along the chain, Up back; capitals in the address lines.
    auto* keys = new KeyNavigator(this);
    // The chain starts at Section; the Id box is outside it and reached only through its links or
    // directly.
    QList<QWidget*> chain{cmbSection_};
    for (QLineEdit* e : txtAdd_)
        chain << e;
    chain << txtState_ << txtPin_ << txtPhoneRes_ << txtPhoneOff_ << txtMob_ << txtFax_ << txtEMail_ << txtWeb_;
    for (QLineEdit* e : medDates_)
        chain << e;
    chain << cmdSave_;
    keys->chain(chain);
    keys->setLinks(cmbSection_, txtAdd_[0], txtId_);
    // Name, address lines and State turn typed letters into capitals through UCaseKey.
    const auto capitals = [](int ascii) { return UCaseKey(ascii); };
    for (QLineEdit* e : txtAdd_)
        keys->setKeyFilter(e, capitals);
    keys->setKeyFilter(txtState_, capitals);

    // The Id box's own filter handles Enter and blocks typing while adding.
    txtId_->installEventFilter(this);
    // The Id typed over the contact shown, or in Modify with none picked,
    // loads a contact only by the clerk's own Enter: Save, or any action,
    // never writes a contact it loaded itself.
    PendingEntry::of(this)->keyBox(
        txtId_, [this] { return mode_ == u"M" && leadingNumber(txtId_->text()) != currentId_; },
        QStringLiteral("Select the Contact to Modify"),
        [this] { return mode_ == u"M" && currentId_ != 0 && leadingNumber(txtId_->text()) == currentId_; });
    // Address2, City and District get the filter so a double-click empties them.
    for (int i = 2; i < 5; ++i)
        txtAdd_[i]->installEventFilter(this);
    for (QLineEdit* e : medDates_)
        e->installEventFilter(this);
    for (QWidget* w : chain)
        if (w != cmdSave_)
            w->installEventFilter(this);

    connect(cmdAdd_, &QPushButton::clicked, this, &FrmContacts::add);
    connect(cmdModify_, &QPushButton::clicked, this, &FrmContacts::modify);
    connect(cmdSave_, &QPushButton::clicked, this, &FrmContacts::save);
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdView_, &QPushButton::clicked, this, &FrmContacts::view);
    connect(cmdPrintWrapper_, &QPushButton::clicked, this, &FrmContacts::printWrappers);
    connect(command1_, &QPushButton::clicked, this, &FrmContacts::import);
    connect(cmdSetup_, &QPushButton::clicked, this, &FrmContacts::setup);
    connect(fraList_, &PickList::picked, this, &FrmContacts::picked);
    // Contacts are not deleted from this screen; the button stays without action.

    label23_->hide();
    fraWrapper_->hide();
    command1_->hide();
    txtFrom1_->setText(kFrom1);
    txtFrom2_->setText(kFrom2);
    // The database reads run inside guarded, so an error there does not escape the constructor.
    guarded([this] {
        txtId_->setText(QString::number(NextContactId(Cn())));
        fillSections();
    });
}

ListQuery FrmContacts::GetQuery()
{
    // searchFlag chooses the column that is both matched as a case-free prefix by the dialect and
    // sorted on. The fourth column, Id, is what picked reads to load the contact.
    const QString column = fraList_->searchFlag ? QStringLiteral("Name") : QStringLiteral("Add1");
    return {QStringLiteral("SELECT Name AS \"Name\", Add1 AS \"Address1\", Add2 AS \"Address2\", Id FROM Contacts "
                           "WHERE ") +
                Cn().dialect().likeNoCase(column) + QStringLiteral(" ORDER BY ") + column,
            {LikePrefix(fraList_->searchText.trimmed())}};
}

void FrmContacts::fillSections()
{
    const QStringList sections = ContactSections(Cn());
    // An empty list leaves the combo untouched. Otherwise the typed section is put back after
    // clear empties the edit text.
    if (sections.isEmpty())
        return;
    const QString typed = cmbSection_->currentText();
    cmbSection_->clear();
    cmbSection_->addItems(sections);
    cmbSection_->setEditText(typed);
}

void FrmContacts::add()
{
    ClearTextBoxes(this);
    currentId_ = 0;
    mode_ = QStringLiteral("A");
    fraList_->hide();
    cmbSection_->setFocus();
}

void FrmContacts::modify()
{
    ClearTextBoxes(this);
    mode_ = QStringLiteral("M");
    // The list is sized with a 0-width fourth column hiding the Id.
    currentId_ = 0;  // a contact is picked anew
    SetListWidths(fraList_->grid(), {3500, 1500, 2500, 0});
    guarded([this] {
        fraList_->open();
        fraList_->searchFlag = true;
    });
}

void FrmContacts::picked(int row)
{
    // The Id is cleared before the list cells are copied. readContact then loads the whole
    // contact, overwriting the list's name and address texts.
    currentId_ = 0;
    txtAdd_[0]->setText(fraList_->cell(row, 0));
    txtAdd_[1]->setText(fraList_->cell(row, 1));
    txtAdd_[2]->setText(fraList_->cell(row, 2));
    currentId_ = fraList_->cell(row, 3).toLongLong();
    txtId_->setText(QString::number(currentId_));
    fraList_->hide();
    guarded([this] {
        Contact k;
        if (readContact(currentId_, k))
            showContact(k);
    });
    if (mode_ == u"M")
        txtAdd_[0]->setFocus();
}

bool FrmContacts::readContact(qint64 id, Contact& k)
{
    // The opened document is recorded before the read; save hands it to HoldOnNextWrite when a
    // change is written.
    opened_ = OpenedDocument::read(
        Cn(), recordKind(QStringLiteral("Contact"), QStringLiteral("Contacts"), QStringLiteral("Id")), id,
        QString::number(id));
    return GetContact(Cn(), id, k);
}

void FrmContacts::showContact(const Contact& k)
{
    currentId_ = k.Id;
    cmbSection_->setEditText(k.Section);
    const QString lines[] = {k.Name, k.Add1, k.Add2, k.City, k.District};
    for (int i = 0; i < 5; ++i)
        txtAdd_[i]->setText(lines[i]);
    txtState_->setText(k.State);
    txtPin_->setText(k.Pin);
    txtPhoneRes_->setText(k.PhoneRes);
    txtPhoneOff_->setText(k.PhoneOff);
    txtMob_->setText(k.Mobile);
    txtFax_->setText(k.Fax);
    txtEMail_->setText(k.Email);
    txtWeb_->setText(k.Web);
    const QDate dates[] = {k.Dob, k.DobOfWedd, k.PassExpDt, k.VisaExpDt};
    for (int i = 0; i < 4; ++i)
        medDates_[i]->setText(FormatDateOrBlank(dates[i].isValid() ? QVariant(dates[i]) : QVariant()));
}

void FrmContacts::idEntered()
{
    // Outside Modify, Enter in the Id box just moves on to Section.
    if (mode_ != u"M") {
        cmbSection_->setFocus();
        return;
    }
    guarded([this] {
        Contact k;
        // The contact is read by the box's leading number: "25 " reads contact 25.
        if (!readContact(leadingNumber(txtId_->text()), k)) {
            seams::prompt().message(QStringLiteral("Not Found"));
            return;
        }
        showContact(k);
        txtAdd_[0]->setFocus();
    });
}

void FrmContacts::save()
{
    // Name, Address1 and Address2 are required, each with its own message and focus.
    const char* missing[] = {"Enter Add1", "Enter Add2", "Enter Add3"};
    for (int i = 0; i < 3; ++i) {
        if (txtAdd_[i]->text().trimmed().isEmpty()) {
            seams::prompt().message(QString::fromLatin1(missing[i]));
            txtAdd_[i]->setFocus();
            return;
        }
    }
    // A date typed but not a day of the calendar (31/02) would be stored as none.
    for (QLineEdit* e : medDates_) {
        const QString t = e->text();
        // A box with no digit, the bare mask, counts as no date; one with a digit must parse as a
        // calendar day.
        if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }) && !typedDate(e).isValid()) {
            seams::prompt().message(QStringLiteral("Invalid Date"));
            e->setFocus();
            return;
        }
    }
    const bool adding = mode_ == u"A";
    // A change writes the contact shown, the one its Id number names: none
    // picked, or another number typed over it without Enter, is refused.
    if (!adding && (currentId_ == 0 || leadingNumber(txtId_->text()) != currentId_)) {
        seams::prompt().message(QStringLiteral("Select the Contact to Modify"));
        currentId_ = 0;
        txtId_->setFocus();
        return;
    }
    Contact k;
    // Id 0 when adding; SaveContact writes the new Id back into k, which the add branch below
    // shows.
    k.Id = adding ? 0 : currentId_;
    k.Section = cmbSection_->currentText().trimmed();
    k.Name = txtAdd_[0]->text().trimmed();
    k.Add1 = txtAdd_[1]->text().trimmed();
    k.Add2 = txtAdd_[2]->text().trimmed();
    k.City = txtAdd_[3]->text().trimmed();
    k.District = txtAdd_[4]->text().trimmed();
    k.State = txtState_->text().trimmed();
    k.Pin = txtPin_->text().trimmed();
    k.PhoneRes = txtPhoneRes_->text().trimmed();
    k.PhoneOff = txtPhoneOff_->text().trimmed();
    k.Mobile = txtMob_->text().trimmed();
    k.Fax = txtFax_->text().trimmed();
    k.Email = txtEMail_->text().trimmed();
    k.Web = txtWeb_->text().trimmed();
    // Every contact saved here carries BookCommonId.
    k.CommonId = QString::fromLatin1(BookCommonId);
    k.Dob = typedDate(medDates_[0]);
    k.DobOfWedd = typedDate(medDates_[1]);
    k.PassExpDt = typedDate(medDates_[2]);
    k.VisaExpDt = typedDate(medDates_[3]);
    guarded([&] {
        bool saved = false;
        {
            // The hold covers only the SaveContact call, ending before any message. Adding passes
            // an empty OpenedDocument.
            const HoldOnNextWrite hold(Cn(), adding ? OpenedDocument() : opened_);
            saved = SaveContact(Cn(), k, adding);
        }
        // saved is false when the contact to change is no longer found.
        if (!saved) {
            seams::prompt().message(QStringLiteral("Not Found"));
            return;
        }
        if (adding) {
            currentId_ = k.Id;
            txtId_->setText(QString::number(k.Id));
            seams::prompt().message(QStringLiteral("Saved the Record Successfully"));
            cmbSection_->setFocus();
        } else {
            currentId_ = 0;
            seams::prompt().message(QStringLiteral("Edited the Record Successfully"));
            txtId_->setFocus();
        }
        // After either save the boxes and section empty, and sections are read again so a new
        // section typed here is offered next time.
        ClearTextBoxes(this);
        cmbSection_->setEditText(QString());
        fillSections();
    });
}

ContactFilter FrmContacts::filter() const
{
    ContactFilter f;
    // The filter takes the boxes' texts untrimmed, with Section from the combo's edit text.
    f.Section = cmbSection_->currentText();
    f.Name = txtAdd_[0]->text();
    f.Add1 = txtAdd_[1]->text();
    f.Add2 = txtAdd_[2]->text();
    f.City = txtAdd_[3]->text();
    f.District = txtAdd_[4]->text();
    f.Pin = txtPin_->text();
    f.PhoneRes = txtPhoneRes_->text();
    f.PhoneOff = txtPhoneOff_->text();
    return f;
}

void FrmContacts::view()
{
    const ContactFilter f = filter();
    // The question is asked before the report is built; the boxes are read once, into f,
    // beforehand.
    const bool detailed = seams::prompt().askYesNo(QStringLiteral("Generate a Detailed Report"));
    guarded([&] { office::showContactList(Cn(), f, detailed); });
}

void FrmContacts::printWrappers()
{
    WrapperRequest w;
    w.filter = filter();
    w.from1 = txtFrom1_->text();
    w.from2 = txtFrom2_->text();
    // Range boxes read as leading numbers; a box without one gives 0.
    w.first = leadingNumber(txtFrom_->text());
    w.last = leadingNumber(txtTo_->text());
    QString path;
    guarded([&] { path = WriteWrapperFile(Cn(), w); });
    // An empty path, from an error or from nothing selected, prints nothing.
    if (!path.isEmpty())
        DosPrint(path);
}

void FrmContacts::import()
{
    ImportResult result;
    bool done = false;
    guarded([&] {
        // Imports from Addr.txt in the reports folder; done is set only when the import returns
        // without throwing.
        result = ImportAddresses(Cn(), reportFilePath(QStringLiteral("Addr.txt")));
        done = true;
    });
    if (!done)
        return;
    // A refusal is shown as a warning and leaves the boxes as they were.
    if (!result.refusal.isEmpty()) {
        seams::prompt().message(result.refusal, {}, MsgIcon::Warning);
        return;
    }
    ClearTextBoxes(this);
    guarded([this] { fillSections(); });
    seams::prompt().message(QStringLiteral("Saved All Contacts"));
}

void FrmContacts::setup()
{
    const std::optional<QString> code =
        seams::prompt().input(QStringLiteral("Enter Pwd"), QStringLiteral("Pwd"), QString(), true);
    // A cancelled prompt or a wrong code changes nothing. The right code shows the wrapper frame
    // and the import button, which stay shown until the screen closes.
    if (!code || !OfficeToolsCodeMatches(*code))
        return;
    label23_->show();
    fraWrapper_->show();
    command1_->show();
}

bool FrmContacts::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Every watched widget takes the focus colour when it gains the focus.
    if (event->type() == QEvent::FocusIn && w)
        SetFocusColor(w, this);
    for (QLineEdit* date : medDates_) {
        if (watched != date)
            continue;
        if (event->type() == QEvent::FocusIn)
            date->setCursorPosition(0);
        if (event->type() == QEvent::KeyPress) {
            const int code = KeyCodeOf(static_cast<QKeyEvent*>(event));
            // Typing overwrites the mask one position at a time.
            if ((code < vk::Left || code > vk::Down) && !static_cast<QKeyEvent*>(event)->text().isEmpty() &&
                code != vk::Return)
                date->setSelection(date->cursorPosition(), 1);
        }
    }
    // Only Address2, City and District are cleared by a double-click.
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int i = 2; i < 5; ++i)
            if (watched == txtAdd_[i])
                txtAdd_[i]->clear();
    if (watched == txtId_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = KeyCodeOf(key);
        // Enter in the Id box loads the contact (in Modify) and is not passed on.
        if (code == vk::Return) {
            idEntered();
            return true;
        }
        // While adding, the number is the next one and is not typed.
        if (mode_ == u"A" && (!key->text().isEmpty() || code == vk::Delete || code == vk::Back))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmContacts::closeEvent(QCloseEvent* event)
{
    // Clears the focus colour before the screen closes.
    SetFocusColor(nullptr, this, false);
    QWidget::closeEvent(event);
}

}  // namespace kovra
