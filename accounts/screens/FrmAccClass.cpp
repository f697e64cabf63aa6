/*
 * Keeps the account classes through one name box with Add, Modify and Save; Delete stays disabled.
 * Modify opens a pick list of Class_Mst rows whose names match the typed search, and a row picked
 * there is read through shown_ with its code kept in acc_.AcClass, which Add and Modify reset to
 * 0. Save tests the name, then writes it with SaveAccClass; a Modify writes through shown_.save,
 * so a class changed elsewhere since the pick is not written over.
 */
#include "FrmAccClass.h"

#include "DataAccess.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "Seams.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra {

namespace {

// Creates a captioned button owned by parent and named so it can be found by objectName; the
// caller places it in a layout.
QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

FrmAccClass::FrmAccClass(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAccClass"));
    setWindowTitle(QStringLiteral("Class"));

    auto* lblHead = new QLabel(QStringLiteral("Class"), this);
    lblHead->setObjectName(QStringLiteral("LblHead"));
    auto* lblClass = new QLabel(QStringLiteral("Class Name"), this);
    lblClass->setObjectName(QStringLiteral("Label1"));
    txtClass_ = new QLineEdit(this);
    txtClass_->setObjectName(QStringLiteral("TxtClass"));
    txtClass_->setMaxLength(39);
    lblClass->setBuddy(txtClass_);
    cmdAdd_ = button(this, "CmdAdd", "&Add");
    cmdModify_ = button(this, "CmdModify", "&Modify");
    cmdDelete_ = button(this, "CmdDelete", "&Delete");
    cmdSave_ = button(this, "CmdSave", "&Save");
    cmdClose_ = button(this, "CmdClose", "&Close");
    // Classes are not deleted here: ledgers and closing-stock values refer to them.
    cmdDelete_->setEnabled(false);

    auto* fraMain = new QWidget(this);
    fraMain->setObjectName(QStringLiteral("FraMain"));
    auto* fields = new QGridLayout(fraMain);
    fields->addWidget(lblClass, 0, 0);
    fields->addWidget(txtClass_, 0, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd_, cmdModify_, cmdDelete_, cmdSave_, cmdClose_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHead);
    layout->addWidget(fraMain);
    layout->addLayout(buttons);
    layout->addStretch();
    resize(560, 200);

    fraList_ = new PickList(QString(), *this, this);
    fraList_->resize(420, 180);

    auto* keys = new KeyNavigator(this);
    keys->setKeyFilter(txtClass_, [](int ascii) { return ascii == '\'' ? 0 : ascii; });
    txtClass_->installEventFilter(this);

    connect(cmdAdd_, &QPushButton::clicked, this, &FrmAccClass::add);
    connect(cmdModify_, &QPushButton::clicked, this, &FrmAccClass::modify);
    connect(cmdSave_, &QPushButton::clicked, this, &FrmAccClass::save);
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    // qOverload<> selects the argument-less setFocus, since QWidget::setFocus is overloaded;
    // closing the list puts the cursor back in the name box.
    connect(fraList_, &PickList::closed, txtClass_, qOverload<>(&QWidget::setFocus));
    // Column 0 holds Cls_Name and column 1 Cls_Code, in GetQuery's order: a row ("Trading", 4)
    // gives code 4. If shown_.pick throws, acc_.AcClass stays 0 and the list stays open, so a Save
    // in Modify still asks for a pick.
    connect(fraList_, &PickList::picked, this, [this](int row) {
        if (listKind_ != 1)
            return;
        const int code = fraList_->cell(row, 1).toInt();
        try {
            shown_.pick(Cn(), recordKind(QStringLiteral("Class"), QStringLiteral("Class_Mst"), QStringLiteral("Cls_Code")),
                        code, fraList_->cell(row, 0).trimmed(), [&] { txtClass_->setText(fraList_->cell(row, 0)); });
        } catch (const DbError& e) {
            seams::prompt().message(e.text(), {}, MsgIcon::Critical);
            return;
        }
        acc_.AcClass = code;
        txtClass_->setFocus();
        fraList_->hide();
    });
}

// Any list kind but 1 gets an empty query. The search text becomes a bound prefix pattern matched
// without regard to case, so typing "tr" lists every class starting with tr, by name; the code
// column gets width 0.
ListQuery FrmAccClass::GetQuery()
{
    if (listKind_ != 1)
        return {};
    SetListWidths(fraList_->grid(), {5000, 0});
    return {QStringLiteral("SELECT Cls_Name AS \"Name of Class\", Cls_Code AS \"Code\" FROM Class_Mst WHERE ")
                + Cn().dialect().likeNoCase(QStringLiteral("Cls_Name")) + QStringLiteral(" ORDER BY Cls_Name"),
            {LikePrefix(fraList_->searchText)}};
}

void FrmAccClass::add()
{
    mode_ = QStringLiteral("A");
    acc_.AcClass = 0;  // a class picked or saved before is not the one typed next
    shown_.forget();
    txtClass_->setFocus();
}

// The pick is forgotten before the list opens, so closing the list without picking leaves Save
// refusing rather than writing to an earlier class.
void FrmAccClass::modify()
{
    mode_ = QStringLiteral("M");
    acc_.AcClass = 0;  // a class is picked anew from the list
    shown_.forget();
    listKind_ = 1;
    fraList_->move(twipsToPixels(1650), twipsToPixels(240));
    fraList_->open();
}

void FrmAccClass::tellTaken()
{
    seams::prompt().message(QStringLiteral("Class name already exists"));
}

// In Add the own-key argument is 0, so any class with this name counts; in Modify the picked code
// is passed, so class 4 keeping its own name passes.
bool FrmAccClass::duplicate()
{
    // Compared as the save compares it: a class keeping its own name passes.
    if (!NameTaken(Cn(), QStringLiteral("Class_Mst"), QStringLiteral("Cls_Name"), QStringLiteral("Cls_Code"),
                   txtClass_->text(), mode_ != u"A" ? acc_.AcClass : 0))
        return false;
    tellTaken();
    return true;
}

// The tests run in this order: empty name, a pick in Modify, then the name test; only then is the
// trimmed name written. A DbError at any step is shown and the box keeps the typing.
void FrmAccClass::save()
{
    try {
        if (txtClass_->text().trimmed().isEmpty()) {
            seams::prompt().message(Acc::NoClassNameText);
            txtClass_->setFocus();
            return;
        }
        if (mode_ != u"A" && acc_.AcClass == 0) {
            seams::prompt().message(QStringLiteral("Select the Class to Modify"));
            modify();
            return;
        }
        if (duplicate())
            return;
        cmdSave_->setFocus();
        acc_.AcClassName = txtClass_->text().trimmed();
        // The name is asked again inside the save: another workstation or
        // window may have stored it since the test above. Refused, the
        // typing stays.
        if (mode_ == u"A") {
            if (!acc_.SaveAccClass(Acc::Add)) {
                tellTaken();
                return;
            }
            ClearTextBoxes(this);
            txtClass_->setFocus();
        } else {
            // Refused too when the class changed or was deleted on another
            // workstation since it was picked (never stored again).
            bool taken = false;
            // Anything but Written leaves the box as typed; taken tells a name refusal apart from
            // other refusals, and only a name refusal shows the name message here.
            if (shown_.save([&] { taken = !acc_.SaveAccClass(Acc::Modify); }) != ShownWrite::Written) {
                if (taken)
                    tellTaken();
                return;
            }
            ClearTextBoxes(this);
            modify();
        }
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
}

bool FrmAccClass::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtClass_) {
        if (event->type() == QEvent::FocusIn)
            SetFocusColor(txtClass_, this);
        // Enter runs the same name test as Save and is consumed whether or not it passes, so the
        // box never receives it; focus moves to Save only when the name is free.
        if (event->type() == QEvent::KeyPress && KeyCodeOf(static_cast<QKeyEvent*>(event)) == vk::Return) {
            try {
                if (!duplicate())
                    cmdSave_->setFocus();
            } catch (const DbError& e) {
                seams::prompt().message(e.text(), {}, MsgIcon::Critical);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmAccClass::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, false);
    QWidget::closeEvent(event);
}

}  // namespace kovra
