/*
 * Gives the payroll screens helpers that share one pattern: a button's work runs inside guarded,
 * so a DbError becomes a critical message. It also covers reading numbers from boxes, mapping
 * salary-type keys and opening the code-list screen. MasterScreen is the base of the master
 * screens. A subclass lays out its boxes, then calls finish, which adds the buttons and the hidden
 * pick list and connects them to the subclass's cmd methods. Save runs through saveToken_, whose
 * completion calls afterSave, and afterSave enters the session's mode again.
 */
#include "PayrollScreens.h"

#include "Database.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "FrmMdi.h"
#include "PickList.h"
#include "ScreenDispatch.h"
#include "Seams.h"

#include <QEvent>
#include <QPushButton>
#include <QTableWidget>
#include <climits>

namespace kovra::payroll {

PickList* makePickList(PickListHost& host, QWidget* screen)
{
    // The list gets an empty title and the screen as its parent, so it is destroyed with the
    // screen; its size is in pixels.
    auto* list = new PickList(QString(), host, screen);
    list->stayInFirstColumn = true;
    list->resize(440, 220);
    return list;
}

// Only DbError is caught; any other exception passes on to the caller.
void guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
}

int wholeNumber(const QString& text)
{
    // Clamping in 64 bits before narrowing keeps large inputs meaningful: 3000000000 becomes
    // 2147483647 rather than wrapping to a negative int.
    const qint64 n = Decimal::leadingNumber(text).toUnits();
    return int(std::clamp<qint64>(n, INT_MIN, INT_MAX));
}

QString salaryTypeForKey(int key)
{
    switch (key) {
    case Qt::Key_D:
    case Qt::Key_Home:
        return QStringLiteral("D");
    case Qt::Key_W:
    case Qt::Key_7:
        return QStringLiteral("W");
    case Qt::Key_M:
    case Qt::Key_Insert:
        return QStringLiteral("M");
    default:
        return {};
    }
}

// The dispatch path hands the presets and the activity to the dispatcher. The fallback logs the
// activity only after createScreen succeeds, so an unknown name returns nullptr with nothing
// logged. WA_DeleteOnClose frees that standalone window when it is closed.
QWidget* openCodeList(const QString& postFix, const QString& heading, const QString& activity)
{
    const menu::Presets presets{{menu::Preset::Property, QStringLiteral("PostFix"), postFix},
                                {menu::Preset::Text, QStringLiteral("LblHead"), heading}};
    if (FrmMdi* main = FrmMdi::instance())
        return main->dispatch().open({QStringLiteral("FrmEmpGrp"), {}, activity, presets, true});
    QWidget* w = createScreen(QStringLiteral("FrmEmpGrp"));
    if (!w)
        return nullptr;
    logShellActivity(activity);
    applyPresets(w, presets);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

MasterScreen::MasterScreen(const QString& name, const QString& heading, QWidget* parent)
    : QWidget(parent), form_(this, heading)
{
    setObjectName(name);
}

// Call once, after the boxes are in place: the buttons are appended in this order, and the list's
// grid gets this screen as its event filter. Print is left unconnected. Save runs cmdSave guarded
// inside saveToken_.save.
void MasterScreen::finish(int width, int height)
{
    auto* add = form_.addButton("CmdAdd", "&Add");
    auto* modify = form_.addButton("CmdModify", "&Modify");
    auto* remove = form_.addButton("CmdDelete", "&Delete");
    auto* view = form_.addButton("CmdView", "&View");
    form_.addButton("CmdPrint", "&Print");  // no action
    cmdSave_ = form_.addButton("CmdSave", "&Save");
    auto* close = form_.addButton("CmdClose", "&Close");

    fraList_ = makePickList(*this, this);
    fraList_->grid()->installEventFilter(this);

    guard(add, this, [this] { cmdAdd(); });
    guard(modify, this, [this] { cmdModify(); });
    guard(remove, this, [this] { cmdDelete(); });
    guard(view, this, [this] { cmdView(); });
    connect(cmdSave_, &QAbstractButton::clicked, this,
            [this] { saveToken_.save([this] { guarded([this] { cmdSave(); }); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(fraList_, &PickList::picked, this, [this](int row) {
        // A pick is ignored while the list has fewer than two columns.
        if (fraList_->grid()->columnCount() >= 2)
            guarded([&] { listPicked(row); });
    });

    resize(width, height);
    ApplyFormStyle(this);
}

// The boxes are cleared and the session let go first. Then the mode, as read after letGo, decides
// what to enter again: after an Add save, cmdAdd prepares the next entry. Any mode other than Add
// or Modify enters nothing.
void MasterScreen::afterSave()
{
    ClearTextBoxes(this);
    session_.letGo();
    if (session_.is(VoucherMode::Modify))
        cmdModify();
    else if (session_.is(VoucherMode::Add))
        cmdAdd();
}

// The caller still has to check the outcome; this only shows the refusal.
EntryWrite MasterScreen::admitSave() const
{
    const EntryWrite write = session_.admitSave();
    if (write.outcome == EntryWrite::Refused)
        seams::prompt().message(QString::fromLatin1(write.refusal));
    return write;
}

bool MasterScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Each time the list's grid gains focus, the list moves to 1500 by 1000 twips, converted to
    // pixels. The event is not consumed.
    if (fraList_ && watched == fraList_->grid() && event->type() == QEvent::FocusIn)
        fraList_->move(twipsToPixels(1500), twipsToPixels(1000));
    return QWidget::eventFilter(watched, event);
}

void MasterScreen::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra::payroll
