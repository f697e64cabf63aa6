#include "FrmClsStkAcc.h"
#include "FigureCap.h"
#include "NumberEntry.h"

#include "ClsStk.h"
#include "DataAccess.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "MasterForm.h"
#include "Seams.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra {

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

}  // namespace

FrmClsStkAcc::FrmClsStkAcc(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmClsStkAcc"));
    MasterForm f(this, QStringLiteral("Closing Stock"));
    medDate_ = f.addBox("MedDate", QStringLiteral("Date"));
    medDate_->setInputMask(QStringLiteral("99/99/9999"));
    txtTotAmt_ = f.addBox("TxtTotAmt", QStringLiteral("TotAmt"), 8);
    SetNumberBox(txtTotAmt_);
    txtTotAmt_->setAlignment(Qt::AlignRight);
    auto* cmdAdd = f.addButton("CmdAdd", "&Add");
    auto* cmdModify = f.addButton("CmdModify", "&Modify");
    auto* cmdDelete = f.addButton("CmdDelete", "&Delete");
    cmdSave_ = f.addButton("CmdSave", "&Save");
    auto* cmdClose = f.addButton("CmdClose", "&Close");
    resize(520, 300);

    // The list of values takes no typing: it is filled whole, newest first.
    fraList_ = new QGroupBox(this);
    fraList_->setObjectName(QStringLiteral("FraList"));
    msfList_ = new QTableWidget(fraList_);
    msfList_->setObjectName(QStringLiteral("MsfList"));
    msfList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msfList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    msfList_->setSelectionMode(QAbstractItemView::SingleSelection);
    msfList_->setTabKeyNavigation(false);
    msfList_->verticalHeader()->hide();
    msfList_->setColumnCount(3);
    msfList_->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Cl_Stk"), QStringLiteral("Cl_code")});
    auto* listLayout = new QVBoxLayout(fraList_);
    listLayout->setContentsMargins(4, 4, 4, 4);
    listLayout->addWidget(msfList_);
    fraList_->resize(360, 200);
    fraList_->hide();
    msfList_->installEventFilter(this);

    medDate_->installEventFilter(this);
    shown_.keyBoxes({medDate_});
    auto* keys = new KeyNavigator(this);
    keys->setLinks(txtTotAmt_, cmdSave_, nullptr);

    connect(cmdAdd, &QPushButton::clicked, this, &FrmClsStkAcc::add);
    connect(cmdModify, &QPushButton::clicked, this, &FrmClsStkAcc::modify);
    connect(cmdDelete, &QPushButton::clicked, this, &FrmClsStkAcc::remove);
    connect(cmdSave_, &QPushButton::clicked, this, &FrmClsStkAcc::save);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(msfList_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { picked(row); });
    connect(msfList_, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        if (column > 0 && row >= 0)
            msfList_->setCurrentCell(row, 0);
    });

    ApplyFormStyle(this);
    medDate_->setText(DefEntryDate.toString(kDateFormat));
}

void FrmClsStkAcc::add()
{
    mode_ = QStringLiteral("A");
    shown_.forget();
    ClearTextBoxes(this);  // the date box keeps its date
    fraList_->hide();
}

void FrmClsStkAcc::modify()
{
    mode_ = QStringLiteral("M");
    ClearTextBoxes(this);
    openList();
}

void FrmClsStkAcc::remove()
{
    mode_ = QStringLiteral("D");
    ClearTextBoxes(this);
    openList();
}

void FrmClsStkAcc::openList()
{
    shown_.forget();
    std::vector<ClsStkValue> values;
    try {
        values = ClsStk::List();
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        return;
    }
    msfList_->setRowCount(0);
    for (const ClsStkValue& v : values) {
        const int row = msfList_->rowCount();
        msfList_->insertRow(row);
        const QString cells[] = {v.date.toString(kDateFormat), v.value.toString(), QString::number(v.classCode)};
        for (int c = 0; c < 3; ++c)
            msfList_->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    // Half the width for the date, a quarter each for the value and the class.
    const int width = msfList_->viewport()->width();
    msfList_->setColumnWidth(0, width / 2);
    msfList_->setColumnWidth(1, width / 4);
    msfList_->setColumnWidth(2, width / 4);
    fraList_->move(twipsToPixels(1500), twipsToPixels(1000));
    fraList_->show();
    fraList_->raise();
    if (msfList_->rowCount() > 0)
        msfList_->setCurrentCell(0, 0);
    msfList_->setFocus();
}

void FrmClsStkAcc::picked(int row)
{
    if (row < 0 || row >= msfList_->rowCount())
        return;
    const bool changing = mode_ == u"M";
    try {
        if (changing || mode_ == u"D") {
            // The value changed or deleted is the one listed: held from the
            // pick to the save or delete, and a value changed, replaced or
            // deleted on another workstation since the list was read is
            // refused in words, never written over or deleted.
            const QString shown = msfList_->item(row, 0)->text();
            const QDate date = QDate::fromString(shown, kDateFormat);
            shown_.pick(Cn(), ClsStk::document(), date, shown, [&] {
                if (changing) {
                    medDate_->setText(shown);
                    txtTotAmt_->setText(msfList_->item(row, 1)->text());
                }
            });
            const DocumentAction action = changing ? DocumentAction::Save : DocumentAction::Delete;
            if (!listedAsStored(date)) {
                const QString name = shown_.opened().name();
                seams::prompt().message(shown_.opened().isOpen() ? changedRefusal(name, action)
                                                                 : goneRefusal(name, action));
            } else if (changing) {
                pickedClass_ = msfList_->item(row, 2)->text().toInt();
                fraList_->hide();
                txtTotAmt_->setFocus();
                return;
            } else if (shown_.remove([&] { ClsStk::Delete(date); }, QStringLiteral("Delete the Closing Entry (Y/N)"))
                       == ShownWrite::Written) {
                seams::prompt().message(QStringLiteral("OK"));
            }
        }
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
    add();
}

bool FrmClsStkAcc::listedAsStored(const QDate& date) const
{
    const auto rowText = [](const QString& value, const QString& classCode) { return value + u'|' + classCode; };
    QStringList listed, stored;
    for (int r = 0; r < msfList_->rowCount(); ++r)
        if (QDate::fromString(msfList_->item(r, 0)->text(), kDateFormat) == date)
            listed << rowText(msfList_->item(r, 1)->text(), msfList_->item(r, 2)->text());
    for (const ClsStkValue& v : ClsStk::List())
        if (v.date == date)
            stored << rowText(v.value.toString(), QString::number(v.classCode));
    listed.sort();
    stored.sort();
    return listed == stored;
}

void FrmClsStkAcc::save()
{
    // Modify and Delete act on a value picked from the list: a Save with
    // none picked changes nothing, and never adds the date the box still
    // shows (a day deleted on another workstation since it was shown, say).
    // In Delete the pick itself deletes, so a Save there never has one.
    if (mode_ == u"D") {
        RefuseUnpickedDelete(QStringLiteral("Closing Entry"));
        return;
    }
    if (mode_ == u"M" && !shown_.picked()) {
        seams::prompt().message(QStringLiteral("Select the Closing Entry to Modify"));
        return;
    }
    const QDate date = QDate::fromString(medDate_->text(), kDateFormat);
    if (!date.isValid()) {
        seams::prompt().message(QStringLiteral("Incorrect Date"));
        medDate_->setFocus();
        return;
    }
    if (RefuseTooLargeFigure(txtTotAmt_, QStringLiteral("Invalid Amount")))
        return;
    const Decimal value = TypedFigure(txtTotAmt_->text().trimmed());
    try {
        if (mode_ == u"M") {
            if (!changePicked(date, value))
                return;
        } else if (!ClsStk::Add(date, value)) {
            return;
        }
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        return;
    }
    add();
}

bool FrmClsStkAcc::changePicked(const QDate& date, Decimal value)
{
    // A value is changed on its own date only: a date typed over the one
    // picked is refused ("Select the Closing Entry to Modify"), and the
    // clerk may type it back or add the other date.
    const ShownWrite done = shown_.save([&] { ClsStk::Change(date, pickedClass_, value); });
    if (done == ShownWrite::TypedOver)
        medDate_->setFocus();
    // Refused as changed or deleted elsewhere, the window stays as it is,
    // held to what was picked: a Save again is refused again, and never
    // adds the day back, until the clerk picks the value anew or adds it.
    return done == ShownWrite::Written;
}

bool FrmClsStkAcc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int code = KeyCodeOf(static_cast<QKeyEvent*>(event));
    if (watched == msfList_) {
        if (code == vk::Return) {
            picked(msfList_->currentRow());
            return true;
        }
        if (code == vk::Escape) {
            add();
            return true;
        }
        // The list has no type-ahead; only the arrows move in it.
        return !(code == vk::Up || code == vk::Down || code == 33 || code == 34 || code == 35 || code == 36
                 || code == vk::Tab);
    }
    if (watched == medDate_) {
        if (code == vk::Return || code == vk::Down)
            medDate_->setCursorPosition(0);
        if (code == vk::Return || code == vk::Up) {
            txtTotAmt_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmClsStkAcc::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra
