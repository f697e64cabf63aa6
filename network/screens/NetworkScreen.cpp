/*
 * Provides the shared frame for the network screens. The constructor lays out a centred heading
 * above an empty body widget. Subclasses fill that body with group boxes and labelled line edits
 * through addFrame and addBox, then call finish. finish appends the button row and creates the
 * pick list, and it connects each button to the subclass's virtual add, modify, remove, view or
 * save. Subclasses read and set mode_ and listKind_ to decide what Save does and what a pick
 * means.
 */
#include "NetworkScreen.h"

#include "Database.h"
#include "FormStyle.h"
#include "Seams.h"
#include "ShownRecord.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra::network {

NetworkScreen::NetworkScreen(const QString& name, const QString& heading, const QString& noun, QWidget* parent)
    : QWidget(parent), noun_(noun)
{
    setObjectName(name);
    setWindowTitle(heading);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QLabel(heading, this);
    head->setObjectName(QStringLiteral("LblHead"));
    head->setAlignment(Qt::AlignCenter);
    layout->addWidget(head);
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("FraMain"));
    layout->addWidget(body_);
}

// The label goes in column pair*2 and the box in the next column, so pair 1 puts the label in
// column 2 and the box in column 3. Only a null label skips the label, while an empty one still
// adds it. A maxLength of zero or less keeps Qt's default.
QLineEdit* NetworkScreen::addBox(QGridLayout* grid, int row, int pair, const char* name, const QString& label,
                                 int maxLength)
{
    auto* box = new QLineEdit(grid->parentWidget());
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (!label.isNull()) {
        auto* l = new QLabel(label, grid->parentWidget());
        // The label's name drops the box name's first three characters, so "txtName" gives
        // "LblName".
        l->setObjectName(QStringLiteral("Lbl") + box->objectName().mid(3));
        l->setBuddy(box);
        grid->addWidget(l, row, pair * 2);
    }
    grid->addWidget(box, row, pair * 2 + 1);
    return box;
}

QGridLayout* NetworkScreen::addFrame(QLayout* into, const char* name, const QString& caption)
{
    auto* frame = new QGroupBox(caption, body_);
    frame->setObjectName(QString::fromLatin1(name));
    into->addWidget(frame);
    return new QGridLayout(frame);
}

// This must run after the subclass has built its body, because the buttons are appended below it
// and the stretch goes after them. The Print button is created but not connected.
void NetworkScreen::finish()
{
    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("FraButtons"));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), buttons);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    auto* cmdAdd = button("CmdAdd", "&Add");
    auto* cmdModify = button("CmdModify", "&Modify");
    auto* cmdDelete = button("CmdDelete", "&Delete");
    auto* cmdView = button("CmdView", "&View");
    button("CmdPrint", "&Print");
    cmdSave_ = button("CmdSave", "&Save");
    auto* cmdClose = button("CmdClose", "&Close");
    static_cast<QVBoxLayout*>(layout())->addWidget(buttons);
    static_cast<QVBoxLayout*>(layout())->addStretch();

    fraList_ = new PickList(QString(), *this, this);
    fraList_->resize(480, 240);
    // Watching the grid's focus lets eventFilter move the list each time it is entered.
    fraList_->grid()->installEventFilter(this);

    connect(cmdAdd, &QPushButton::clicked, this, [this] { guarded([this] { add(); }); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { guarded([this] { modify(); }); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { guarded([this] { remove(); }); });
    connect(cmdView, &QPushButton::clicked, this, [this] { guarded([this] { view(); }); });
    connect(cmdSave_, &QPushButton::clicked, this, [this] {
        // Nothing is ever deleted here (the Delete list stays empty): a Save
        // in Delete mode says so and keeps what was typed, where emptied
        // boxes would read as a record deleted or saved.
        if (mode_ == u"D") {
            RefuseNeverDeleted(noun_);
            return;
        }
        guarded([this] { save(); });
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(fraList_, &PickList::picked, this, [this](int r) {
        // Picks from a grid with fewer than two columns are ignored.
        if (fraList_->grid()->columnCount() < 2)
            return;
        guarded([&] { picked(r); });
    });
    ApplyFormStyle(this);
}

bool NetworkScreen::eventFilter(QObject* watched, QEvent* event)
{
    // fraList_ stays null until finish, so events before that pass straight through.
    if (fraList_ && watched == fraList_->grid() && event->type() == QEvent::FocusIn) {
        const QPoint at = listPlace();
        // listPlace gives twips, which are converted to pixels here.
        fraList_->move(twipsToPixels(at.x()), twipsToPixels(at.y()));
    }
    return QWidget::eventFilter(watched, event);
}

void NetworkScreen::openList(int kind)
{
    // The kind is kept so that picked can tell which list the row came from.
    listKind_ = kind;
    fraList_->open();
}

// It always returns false, so a validation chain can end with return refuse(box, text). A null box
// only shows the message.
bool NetworkScreen::refuse(QWidget* box, const QString& text)
{
    if (box)
        box->setFocus();
    seams::prompt().message(text);
    return false;
}

bool NetworkScreen::admitModify(bool picked, const QString& noun)
{
    // It passes outside Modify mode or when a record has been picked. Otherwise it asks the user
    // to select one and calls modify again.
    if (mode_ != u"M" || picked)
        return true;
    seams::prompt().message(QStringLiteral("Select the %1 to Modify").arg(noun));
    modify();
    return false;
}

void NetworkScreen::showError(const QString& text)
{
    seams::prompt().message(text, {}, MsgIcon::Critical);
}

void NetworkScreen::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra::network
