#include "BillScreen.h"

#include "ClientBalance.h"
#include "ClrSetup.h"
#include "Database.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "SalesArithmetic.h"
#include "Seams.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovra {

namespace {
constexpr int ActiveMode = 2652087;  // &H2877B7
constexpr int SaveRunning = 4236784;  // &H40A5F0
}  // namespace

BillScreen::BillScreen(const QString& name, const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    buttons_ = new QHBoxLayout;
    const auto button = [this](const char* objectName, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(objectName));
        b->setAutoDefault(true);  // Enter on a button presses it, as the focus moves there by Enter
        buttons_->addWidget(b);
        return b;
    };
    CmdAdd = button("CmdAdd", "&Add");
    CmdModify = button("CmdModify", "&Modify");
    CmdDelete = button("CmdDelete", "&Delete");
    CmdSave = button("CmdSave", "&Save");
    CmdView = button("CmdView", "&Bill View");
    CmdClose = button("CmdClose", "&Close");
    LblCrDr = new QLabel(this);
    LblCrDr->setObjectName(QStringLiteral("LblCrDr"));

    FraList = new PickList(QString(), *this, this);
    FraList->hideOnFocusOut = true;
    FraList->hide();

    connect(CmdAdd, &QPushButton::clicked, this, [this] { add(); });
    connect(CmdModify, &QPushButton::clicked, this, [this] { modify(); });
    connect(CmdDelete, &QPushButton::clicked, this, [this] { remove(); });
    connect(CmdView, &QPushButton::clicked, this, [this] {
        try {
            view();
        } catch (const DbError& e) {
            seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        }
    });
    connect(CmdSave, &QPushButton::clicked, this, [this] {
        try {
            save();
        } catch (const DbError& e) {
            // The save's transaction has rolled back; say why after it.
            endSave();
            seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        }
    });
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(FraList, &PickList::picked, this, [this](int row) {
        try {
            listPicked(row);
        } catch (const DbError& e) {
            seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        }
    });
}

void BillScreen::paint(QPushButton* button, const QColor& color)
{
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(color.name()));
}

void BillScreen::paintModes(QPushButton* active)
{
    const QColor plain = winColor(ClrBackGround.Cm_SaveClr);
    for (QPushButton* b : {CmdAdd, CmdModify, CmdDelete, CmdSave})
        paint(b, b == active ? winColor(ActiveMode) : plain);
}

bool BillScreen::beginSave()
{
    if (SaveBusy)
        return false;
    SaveBusy = true;
    paint(CmdSave, winColor(SaveRunning));
    return true;
}

void BillScreen::endSave()
{
    SaveBusy = false;
    paint(CmdSave, winColor(ClrBackGround.Cm_SaveClr));
}

void BillScreen::openList(int kind, int leftTw, int topTw, int widthTw, std::initializer_list<int> widths,
                          bool keepSearch)
{
    ListKind = kind;
    FraList->move(twipsToPixels(leftTw), twipsToPixels(topTw));
    FraList->resize(twipsToPixels(widthTw), twipsToPixels(3000));
    SetListWidths(FraList->grid(), widths);
    if (keepSearch) {
        FillFlex(FraList->grid(), GetQuery());
        FraList->show();
        FraList->raise();
        FraList->grid()->setFocus();
    } else {
        FraList->open();
    }
    FraList->grid()->setCurrentCell(0, 0);
}

void BillScreen::showBalance(const QString& acCode, const QDate& on)
{
    LblCrDr->setText(clientBalanceText(acCode, on));
}

QLineEdit* BillScreen::newBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent ? parent : this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLineEdit* BillScreen::box(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }
QString BillScreen::boxText(const char* name) const { return box(name)->text().trimmed(); }
Decimal BillScreen::value(const char* name) const { return sales::cellValue(box(name)->text()); }
void BillScreen::setBox(const char* name, const QString& text) { box(name)->setText(text); }

void BillScreen::go(QWidget* w)
{
    if (w)
        w->setFocus();
}

bool BillScreen::boxKeyPress(QLineEdit* b, QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    try {
        return boxKey(b, KeyCodeOf(key), key);
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        return true;
    }
}

void BillScreen::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the screen; with the list open it only closes the list.
    if (event->key() == Qt::Key_Escape && !FraList->isVisible()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BillScreen::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra
