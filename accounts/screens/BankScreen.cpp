#include "BankScreen.h"
#include "NameAtSave.h"

#include "DataAccess.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "NumberEntry.h"
#include "Seams.h"
#include "ShownRecord.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovra {

BankScreen::BankScreen(const QString& name, const QString& heading, const QString& noun, QWidget* parent)
    : QWidget(parent), form_(this, heading), selectText_(QStringLiteral("Select the %1 to Modify").arg(noun)), noun_(noun)
{
    setObjectName(name);
}

void BankScreen::finish(QLineEdit* firstBox, const MasterButtons& buttons)
{
    firstBox_ = firstBox;
    auto* cmdAdd = form_.addButton("CmdAdd", "&Add");
    auto* cmdModify = form_.addButton(buttons.modifyName, "&Modify");
    auto* cmdDelete = form_.addButton("CmdDelete", "&Delete");
    auto* cmdView = form_.addButton("CmdView", "&View");
    if (buttons.print)
        form_.addButton("CmdPrint", "&Print");
    for (const auto& [name, caption] : buttons.extra)
        form_.addButton(name, caption);
    cmdSave_ = form_.addButton("CmdSave", "&Save");
    auto* cmdClose = form_.addButton("CmdClose", "&Close");

    fraList_ = new PickList(QString(), *this, this);
    fraList_->stayInFirstColumn = true;
    fraList_->resize(440, 220);
    fraList_->grid()->installEventFilter(this);

    connect(cmdAdd, &QPushButton::clicked, this, &BankScreen::add);
    connect(cmdModify, &QPushButton::clicked, this, &BankScreen::modify);
    connect(cmdDelete, &QPushButton::clicked, this, &BankScreen::remove);
    connect(cmdView, &QPushButton::clicked, this, [this] {
        try {
            view();
        } catch (const std::exception& e) {
            seams::prompt().message(QString::fromUtf8(e.what()), {}, MsgIcon::Critical);
        }
    });
    connect(cmdSave_, &QPushButton::clicked, this, [this] {
        try {
            save();
        } catch (const DbError& e) {
            seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        }
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(fraList_, &PickList::picked, this, &BankScreen::listPick);
    connect(fraList_, &PickList::closed, this, [this] {
        if (listKind_ == 1)
            forgetPick();  // Esc in the record list: nothing picked
        if (beforeList_)
            beforeList_->setFocus();
    });

    resize(600, 320);
    ApplyFormStyle(this);
}

void BankScreen::add()
{
    listKind_ = 1;
    mode_ = QStringLiteral("A");
    forgetPick();
    opened_ = {};
    pickedBoxes_.clear();
    ClearTextBoxes(this);
    fraList_->hide();
    firstBox_->setFocus();
}

void BankScreen::modify()
{
    mode_ = QStringLiteral("M");
    if (clearOnChange_)
        ClearTextBoxes(this);
    openList(1);
}

void BankScreen::remove()
{
    mode_ = QStringLiteral("D");
    if (clearOnChange_)
        ClearTextBoxes(this);
    openList(1);
}

void BankScreen::openList(int kind)
{
    listKind_ = kind;
    if (kind == 1) {
        forgetPick();  // the record list opened: a row is picked anew
        opened_ = {};
        pickedBoxes_.clear();
    }
    fraList_->searchFlag = true;
    if (QWidget* w = focusWidget(); w && w != fraList_->grid())
        beforeList_ = w;
    fraList_->open();
}

void BankScreen::view()
{
    FrmViewReport::open();
}

void BankScreen::listPick(int row)
{
    if (fraList_->grid()->columnCount() < 2)
        return;
    try {
        picked(row);
        if (listKind_ == 1) {
            pickedKeys_.clear();
            for (const QLineEdit* box : keyBoxes())
                pickedKeys_ << box->text();
            pickedBoxes_ = boxTexts();
            opened_ = {};
            if (!record_.rows.empty() && hasPick())
                opened_ = OpenedDocument::read(Cn(), record_, recordKey(), firstBox_->text().trimmed());
        }
        if (mode_ == u"D" && listKind_ == 1 && deleteOn() == DeleteOn::Pick && hasPick()) {
            if (seams::prompt().askYesNo(QStringLiteral("Delete the %1 (Y/N)").arg(noun_), {}, false))
                changed(held(DocumentAction::Delete, [this] { return deleteRow(); }), deletedText_);
            afterPickedDelete();
            return;
        }
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
    fraList_->hide();
}

bool BankScreen::changed(RowChange c, const QString& doneText)
{
    if (c == RowChange::NoRow)
        seams::prompt().message(QStringLiteral("No Record Found"));
    else if (c == RowChange::Done && !doneText.isEmpty())
        seams::prompt().message(doneText);
    return c == RowChange::Done;
}

void BankScreen::afterDelete()
{
    ClearTextBoxes(this);
    remove();
}

void BankScreen::save()
{
    if (saving_)
        return;
    saving_ = true;
    const auto done = qScopeGuard([this] { saving_ = false; });
    saveToken_.save([this] { saveCarrying(); });
}

void BankScreen::saveCarrying()
{
    // A Delete writes nothing typed, so the boxes' tests of a write are not
    // its own: it deletes the row picked and shown as picked, or says that
    // none is (a Delete on the pick has left none by the time of a Save).
    if (mode_ == u"D" && deleteOn() != DeleteOn::Elsewhere) {
        if (deleteAdmitted() && changed(held(DocumentAction::Delete, [this] { return deleteRow(); }), deletedText_))
            afterDelete();
        return;
    }
    // A typed figure above what the books take is refused whole: the box
    // goes back to what it held before the clerk began typing into it.
    if (RefuseFiguresAboveCap(this, QStringLiteral("Invalid Amount")))
        return;
    if (!valid())
        return;
    if (mode_ == u"D") {
        ClearTextBoxes(this);  // the screen deletes elsewhere, or deletes nothing
        return;
    }
    if (mode_ != u"A" && mode_ != u"M")
        return;
    if (mode_ == u"M" && !modifyAdmitted())
        return;
    // A refused or missed write keeps every box as typed. While an earlier
    // save's answer is owed, the save itself tells that answer first: the
    // row it may have stored must not be refused as a duplicate meanwhile.
    if (!Cn().writeInDoubt() && duplicates())
        return;
    const bool addNew = mode_ == u"A";
    if (changed(addNew ? write(true) : held(DocumentAction::Save, [this] { return write(false); }), {}))
        showSaved();
}

void BankScreen::showSaved()
{
    if (mode_ != u"A" && mode_ != u"M")
        return;  // the clerk has gone on to Delete meanwhile
    opened_ = {};
    ClearTextBoxes(this);
    if (mode_ == u"M")
        modify();
    else
        nextNew();
}

bool BankScreen::modifyAdmitted()
{
    QStringList keys;
    for (const QLineEdit* box : keyBoxes())
        keys << box->text();
    if (hasPick() && keys == pickedKeys_)
        return true;
    seams::prompt().message(selectText_);
    forgetPick();
    modify();
    return false;
}

bool BankScreen::deleteAdmitted()
{
    // A screen that saves from within its own pick (the item's) deletes
    // before the boxes as picked are kept: they are what it just loaded.
    if (deleteOn() == DeleteOn::Save && hasPick() && (pickedBoxes_.isEmpty() || boxTexts() == pickedBoxes_))
        return true;
    RefuseUnpickedDelete(noun_);
    forgetPick();
    opened_ = {};
    remove();
    return false;
}

RowChange BankScreen::held(DocumentAction action, const std::function<RowChange()>& change)
{
    const HoldOnNextWrite hold(Cn(), opened_, action);
    return change();
}

QStringList BankScreen::boxTexts() const
{
    QStringList texts;
    for (const QLineEdit* box : form_.fraMain()->findChildren<QLineEdit*>())
        texts << box->text();
    return texts;
}

bool BankScreen::refusedNameForm(const QString& table, const QString& column, const QString& keyColumn, qint64 key,
                                 const QString& value, QLineEdit* box)
{
    const QString refusal =
        NameFormRefusal(Cn(), table, column, keyColumn, value, mode_ == u"M" ? QVariant(key) : QVariant());
    if (refusal.isEmpty())
        return false;
    seams::prompt().message(refusal);
    box->setFocus();
    return true;
}

bool BankScreen::duplicate(const QString& table, const QString& column, const QString& keyColumn, qint64 key,
                           const QString& value, const QString& message, QLineEdit* box)
{
    if (refusedNameForm(table, column, keyColumn, key, value, box))
        return true;
    return refusedAsTaken(NameTaken(Cn(), table, column, keyColumn, value, mode_ == u"M" ? key : 0), message, box);
}

void BankScreen::checkNameOnEnter(QLineEdit* box, const std::function<bool(const QString&)>& taken,
                                  const QString& message, QWidget* next)
{
    const QString name = box->text().trimmed();
    if (name.isEmpty())
        return;
    // In Delete the box only names the row to delete: a name typed over it
    // is refused at Save as any box typed over, never tested as a new name.
    if (mode_ == u"D") {
        next->setFocus();
        return;
    }
    try {
        if (taken(name)) {
            seams::prompt().message(message);
            box->clear();
            box->setFocus();
        } else {
            next->setFocus();
        }
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
}

RowChange BankScreen::savedAs(NameSave save, const QString& takenText, QLineEdit* box)
{
    switch (save) {
    case NameSave::Saved:
        return RowChange::Done;
    case NameSave::NoRow:
        return RowChange::NoRow;
    case NameSave::Taken:
        refusedAsTaken(true, takenText, box);
        break;
    }
    return RowChange::Refused;
}

bool BankScreen::refusedAsTaken(bool taken, const QString& message, QLineEdit* box)
{
    if (!taken)
        return false;
    seams::prompt().message(message);
    box->setFocus();
    return true;
}

bool BankScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The list sits near the top left while the clerk chooses from it.
    if (watched == fraList_->grid() && event->type() == QEvent::FocusIn)
        fraList_->move(twipsToPixels(listAtTwips_.x()), twipsToPixels(listAtTwips_.y()));
    return QWidget::eventFilter(watched, event);
}

void BankScreen::keyPressEvent(QKeyEvent* event)
{
    // Close is the window's Cancel button; an open list takes Esc for itself.
    if (escCloses_ && event->key() == Qt::Key_Escape && !fraList_->isVisible()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BankScreen::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra
