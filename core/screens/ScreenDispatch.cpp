#include "ScreenDispatch.h"
#include "Database.h"
#include "ClerkStep.h"
#include "FigureWidths.h"
#include "FirstRun.h"
#include "Launcher.h"
#include "LoginState.h"
#include "PendingEntry.h"
#include "ScreenRegistry.h"
#include "Seams.h"
#include "User.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QTimer>

#include <algorithm>

namespace kovra {

namespace {

// Closes a screen's frame in the main window when the screen closes itself
// (Esc, a Close button), so that no empty frame stays behind. A close the
// screen refuses leaves it shown, and the frame with it.
class FrameCloser : public QObject {
public:
    explicit FrameCloser(QMdiSubWindow* frame) : QObject(frame), frame_(frame) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            QPointer<QWidget> screen = qobject_cast<QWidget*>(watched);
            QTimer::singleShot(0, frame_, [this, screen] {
                // A screen deleted on its close is gone by now.
                if ((!screen || screen->isHidden()) && frame_->isVisible() && !frame_->isMinimized())
                    frame_->close();
            });
        }
        return false;
    }

private:
    QMdiSubWindow* frame_;
};

QWidget* control(QWidget* screen, const QString& name)
{
    if (screen->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return screen;
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

void setChecked(QWidget* w, bool on)
{
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b)
        return;
    // An option button in a group is only deselected with its group's rule lifted.
    const bool exclusive = b->autoExclusive();
    if (!on && exclusive)
        b->setAutoExclusive(false);
    b->setChecked(on);
    if (!on && exclusive)
        b->setAutoExclusive(true);
}

void setCaption(QWidget* w, const QString& text)
{
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
}

const char* const kScrolls = "kovraScrollsInside";
const char* const kOwnMinimum = "kovraOwnMinimum";
const char* const kOwnLayout = "kovraOwnLayout";

// A rectangle of the window's body scrolled whole into its view where it
// fits, its left (top) edge first where it does not.
void showRect(QScrollArea* area, const QRect& r)
{
    area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
}

// A grid's current cell scrolled into the window's view, once the grid has
// scrolled to it itself, while the grid (or its cell editor) has the focus:
// a cell set while the clerk is in a box of the header would pull the view
// away from that box.
void showCell(QScrollArea* area, QAbstractItemView* view)
{
    QTimer::singleShot(0, area, [area, view = QPointer<QAbstractItemView>(view)] {
        if (!view || !area->widget() || !area->widget()->isAncestorOf(view))
            return;
        // A cell editor floating over the window is no control of the body.
        if (QWidget* focus = QApplication::focusWidget();
            focus && focus != view && !view->isAncestorOf(focus) && area->widget()->isAncestorOf(focus))
            return;
        const QModelIndex at = view->currentIndex();
        const QRect r = at.isValid() ? view->visualRect(at) : QRect();
        if (r.isEmpty())
            return;
        showRect(area, QRect(view->viewport()->mapTo(area->widget(), r.topLeft()), r.size()));
    });
}

// The control `now` of the window's body scrolled into view: a grid's
// current cell, or the whole control.
void showControl(QScrollArea* area, QWidget* now)
{
    if (!now || !area->widget() || !area->widget()->isAncestorOf(now))
        return;
    if (auto* view = qobject_cast<QAbstractItemView*>(now))
        showCell(area, view);
    else
        // The whole control: the scroll area's own ensureWidgetVisible
        // keeps only a box's text cursor in view, which left a box
        // reached from the left a sliver at the right edge.
        showRect(area, QRect(now->mapTo(area->widget(), QPoint(0, 0)), now->size()));
}

// What the clerk types into stays in view as Enter, Tab or a click moves
// along the window: the control that takes the focus, and, while the grid
// has it, a grid's current cell (the grid itself wider than the view).
void followFocus(QScrollArea* area)
{
    QObject::connect(qApp, &QApplication::focusChanged, area,
                     [area](QWidget*, QWidget* now) { showControl(area, now); });
    for (QAbstractItemView* view : area->widget()->findChildren<QAbstractItemView*>())
        if (view->selectionModel())
            QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, area,
                             [area, view] { showCell(area, view); });
}

// The screen's boxes, buttons and grids moved into a scroll area that fills
// the screen: the screen then asks no more room than the area gives it, and
// what lies beyond is scrolled to inside the window. Controls that float
// over the others (pick lists, cell editors) stay the screen's own, above it.
void scrollInside(QWidget* screen, const QSize& own)
{
    if (screen->property(kScrolls).toBool())
        return;
    screen->setProperty(kScrolls, true);
    // What scrollNoMore puts back when the room returns.
    screen->setProperty(kOwnMinimum, screen->minimumSize());
    screen->setProperty(kOwnLayout, screen->layout() != nullptr);
    // The control the screen gave the focus (shown or not yet): moving it
    // into the body must not take the focus away from it.
    QPointer<QWidget> focus = screen->focusWidget();
    auto* area = new QScrollArea(screen);
    area->setObjectName(QStringLiteral("ScreenScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("ScreenBody"));
    // The body keeps the height the screen opened at, where its boxes show
    // whole, and is as wide as the window's view or the least its controls
    // need: a body as wide as the screen's own size put the buttons at its
    // right and the grids' figure columns past the view, while the grids'
    // names kept their width. What the screen asks as its least size is the
    // body's now.
    inner->setMinimumSize(screen->minimumSize().expandedTo(QSize(0, own.height())));
    screen->setMinimumSize(0, 0);
    if (QLayout* own = screen->layout()) {
        inner->setLayout(own);  // takes the layout, and its controls with it
    } else {
        // Controls placed by position: moved as they stand, the body as large as they reach.
        const QRect reach = screen->childrenRect();
        for (QWidget* w : screen->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w == area || w->isWindow())
                continue;
            const bool shown = !w->isHidden();
            w->setParent(inner);
            w->setVisible(shown);
        }
        inner->setMinimumSize(inner->minimumSize().expandedTo(QSize(reach.right() + 1, reach.bottom() + 1)));
    }
    area->setWidget(inner);
    // The screen's own colours show through, as before.
    area->viewport()->setAutoFillBackground(false);
    inner->setAutoFillBackground(false);
    auto* fill = new QVBoxLayout(screen);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(area);
    area->lower();
    area->show();
    followFocus(area);
    if (focus && screen->isAncestorOf(focus))
        focus->setFocus(Qt::OtherFocusReason);
}

// The screen's controls taken back out of the scroll area, as the screen
// made them: a window laid out again for a larger room starts from its own
// layout, not from the body it was given in a smaller one.
void scrollNoMore(QWidget* screen)
{
    auto* area = screen->findChild<QScrollArea*>(QStringLiteral("ScreenScroll"), Qt::FindDirectChildrenOnly);
    if (!screen->property(kScrolls).toBool() || !area)
        return;
    QPointer<QWidget> focus = QApplication::focusWidget();
    QWidget* inner = area->widget();
    delete screen->layout();  // the one that filled the screen with the area
    if (screen->property(kOwnLayout).toBool() && inner->layout()) {
        screen->setLayout(inner->layout());  // takes its controls back with it
    } else {
        for (QWidget* w : inner->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->isWindow())
                continue;
            const bool shown = !w->isHidden();
            w->setParent(screen);
            w->setVisible(shown);
        }
    }
    screen->setMinimumSize(screen->property(kOwnMinimum).toSize());
    screen->setProperty(kScrolls, false);
    delete area;
    if (focus && screen->isAncestorOf(focus))
        focus->setFocus(Qt::OtherFocusReason);
}

// A window that scrolls inside itself opens at its top left, its heading
// and first labels in view, and from there shows the control it opens in
// whole. The focus it was given while its frame was still being sized (the
// view then a sliver) had scrolled it to the middle, the heading and the
// labels left of its first box out of view.
void openAtTopLeft(QWidget* screen)
{
    auto* area = screen->findChild<QScrollArea*>(QStringLiteral("ScreenScroll"), Qt::FindDirectChildrenOnly);
    if (!area)
        return;
    // Once the frame has its size and the grids their columns.
    QTimer::singleShot(0, area, [area, screen] {
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        showControl(area, screen->focusWidget());
    });
}

// A frame's size `size` (its own) cut to the room where it is larger. A
// screen whose layout needs more than the room scrolls inside itself, at its
// own size there, so that its frame never reaches past the room (under the
// quick panel).
QSize sizeInRoom(QMdiSubWindow* sub, const QSize& size, const QRect& room)
{
    const QSize least = sub->minimumSizeHint().expandedTo(sub->minimumSize());
    if (QWidget* screen = sub->widget();
        screen && !room.isEmpty() && (least.width() > room.width() || least.height() > room.height()))
        scrollInside(screen, size.shrunkBy(sub->contentsMargins())
                                 .expandedTo(screen->testAttribute(Qt::WA_Resized) ? QSize() : screen->sizeHint()));
    return size.boundedTo(room.size()).expandedTo(sub->minimumSizeHint()).expandedTo(sub->minimumSize());
}
QSize sizeInRoom(QMdiSubWindow* sub, const QRect& room) { return sizeInRoom(sub, sub->size(), room); }

// A frame cut to fit the room keeps the size it had, and the size it was cut
// to: while the clerk has not sized it since, it takes its own size back as
// far as the room allows again.
const char* const kOwnSize = "kovraOwnSize";
const char* const kCutTo = "kovraCutToRoom";
// The frame size the screen asked for when it opened, before any room cut
// it, and whether the clerk has sized the frame since.
const char* const kOpenedSize = "kovraOpenedSize";
const char* const kClerkSized = "kovraClerkSized";

// Notes a frame the clerk drags to another size with the mouse.
class ClerkSizing : public QObject {
public:
    explicit ClerkSizing(QMdiSubWindow* frame) : QObject(frame), frame_(frame) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            pressedAt_ = frame_->size();
        else if (event->type() == QEvent::MouseButtonRelease && pressedAt_.isValid() && frame_->size() != pressedAt_)
            frame_->setProperty(kClerkSized, true);
        return false;
    }

private:
    QMdiSubWindow* frame_;
    QSize pressedAt_;
};

}  // namespace

bool sizedByProgram(const QMdiSubWindow* sub) { return !sub->property(kClerkSized).toBool(); }

void keepInRoom(QMdiSubWindow* sub, const QRect& room)
{
    if (room.isEmpty())
        return;
    const QRect g = sub->geometry();
    if (QWidget* screen = sub->widget(); screen && sub->property(kOpenedSize).isValid() && sizedByProgram(sub)) {
        // Not sized by the clerk since it opened: laid out again for the room
        // it has now as it would open in it, whether the room shrank or grew,
        // its grids then fitting their columns to it. A window laid out for a
        // small room once kept that layout (scrolling inside itself, its
        // columns narrowed) when the main window grew back.
        scrollNoMore(screen);
        if (QLayout* own = screen->layout())
            own->activate();
        QSize size = sub->property(kOpenedSize).toSize();
        if (size.width() > room.width() || size.height() > room.height())
            size = sizeInRoom(sub, size, room);
        const int x = std::clamp(g.x(), 0, std::max(0, room.width() - size.width()));
        const int y = std::clamp(g.y(), 0, std::max(0, room.height() - size.height()));
        sub->setGeometry(x, y, size.width(), size.height());
        // Of the same size as before or not, its grids fit the room anew
        // and widen the window as far as it now allows.
        refitColumns(screen);
        return;
    }
    const bool cut = sub->property(kCutTo).toSize() == g.size();
    if (!cut && room.contains(g))
        return;
    const QSize own = cut ? sub->property(kOwnSize).toSize() : g.size();
    const QSize size = sizeInRoom(sub, own, room);
    if (size == g.size() && room.contains(g))
        return;
    const int x = std::clamp(g.x(), 0, std::max(0, room.width() - size.width()));
    const int y = std::clamp(g.y(), 0, std::max(0, room.height() - size.height()));
    sub->setGeometry(x, y, size.width(), size.height());
    const bool cutNow = sub->size() != own;
    sub->setProperty(kOwnSize, cutNow ? QVariant(own) : QVariant());
    sub->setProperty(kCutTo, cutNow ? QVariant(sub->size()) : QVariant());
}

bool scrollInsideFromNow(QMdiSubWindow* sub)
{
    QWidget* screen = sub->widget();
    if (!screen || screen->property(kScrolls).toBool())
        return false;
    scrollInside(screen, screen->size());
    return true;
}

void makeFirstInTabOrder(QWidget* w)
{
    QWidget* top = w->window();
    QList<QWidget*> chain;
    for (QWidget* x = top->nextInFocusChain(); x && x != top; x = x->nextInFocusChain())
        if (x != w && top->isAncestorOf(x) && x->focusPolicy() & Qt::TabFocus)
            chain.append(x);
    chain.prepend(w);
    for (int i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
    // The first control takes the focus when the screen is shown.
    w->setFocus(Qt::OtherFocusReason);
}

void applyPresets(QWidget* screen, const menu::Presets& presets)
{
    using menu::Preset;
    for (const Preset& p : presets) {
        if (p.kind == Preset::Property) {
            screen->setProperty(p.control.toLatin1().constData(), p.value);
            continue;
        }
        QWidget* w = control(screen, p.control);
        if (!w)
            continue;
        switch (p.kind) {
        case Preset::Show: w->setVisible(true); break;
        case Preset::Hide: w->setVisible(false); break;
        case Preset::Check: setChecked(w, true); break;
        case Preset::Uncheck: setChecked(w, false); break;
        case Preset::Text: setCaption(w, p.value); break;
        case Preset::FirstInTab: makeFirstInTabOrder(w); break;
        case Preset::FocusAfterShow:
        case Preset::Property: break;
        }
    }
}

void applyFocusPresets(QWidget* screen, const menu::Presets& presets)
{
    for (const menu::Preset& p : presets)
        if (p.kind == menu::Preset::FocusAfterShow)
            if (QWidget* w = control(screen, p.control))
                w->setFocus(Qt::OtherFocusReason);
}

void logShellActivity(const QString& action)
{
    try {
        CurrentUser().UserActivity(action);
    } catch (const DbError& e) {
        seams::prompt().message(e.text());
    }
}

void logShellLogout()
{
    try {
        CurrentUser().UserLogOut();
    } catch (const DbError& e) {
        // The program ends all the same: the clerk is not asked to try an
        // exit again, only told what the silence cost (every window was
        // closed before this, so nothing typed is lost).
        if (unanswered(e))
            seams::prompt().message(
                QStringLiteral("The database server did not answer for %1 seconds, so the program closed the "
                               "connection to it without recording the log-out. Nothing unsaved is lost; the "
                               "program ends now.")
                    .arg(std::max(1, Cn().settings().answerWait)));
        else
            seams::prompt().message(e.text());
    }
}

ScreenDispatch::ScreenDispatch(QMdiArea* area, QWidget* mainWindow) : area_(area), mainWindow_(mainWindow) {}

QString ScreenDispatch::notBuiltText(const QString& screen)
{
    return QStringLiteral("The screen %1 is not built yet.").arg(screen);
}

const QString& ScreenDispatch::refusedText()
{
    static const QString t = QStringLiteral("Your access level does not allow this screen.");
    return t;
}

QWidget* ScreenDispatch::openScreen(const QString& name) const
{
    if (!area_)
        return nullptr;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (QWidget* w = sub->widget(); w && w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

bool admitScreen(const QString& screen)
{
    if (AccessLevels::ofUser().allowsScreen(screen, CurUserLevel))
        return true;
    seams::prompt().message(ScreenDispatch::refusedText(), {}, MsgIcon::Information);
    return false;
}

namespace {

// What the clerk typed is taken before any action of the window, by
// whatever route the action comes.
void guardTyping(QWidget* screen)
{
    if (!qobject_cast<QMainWindow*>(screen))
        PendingEntry::of(screen)->guardWindow();
}

// A new screen from the registry named as asked; nullptr after saying it is not built.
QWidget* built(const QString& screen)
{
    QWidget* w = ScreenRegistry::create(screen);
    if (!w) {
        seams::prompt().message(ScreenDispatch::notBuiltText(screen));
        return nullptr;
    }
    if (w->objectName().isEmpty())
        w->setObjectName(screen);
    guardTyping(w);
    return w;
}

}  // namespace

QWidget* createScreen(const QString& screen)
{
    return admitScreen(screen) ? built(screen) : nullptr;
}

QWidget* ScreenDispatch::open(const Request& r)
{
    // A menu path is guarded by its own item; a request by name by the screen's guards.
    if (!r.guard.isEmpty() && !levels().allows(r.guard, CurUserLevel)) {
        seams::prompt().message(refusedText(), {}, MsgIcon::Information);
        return nullptr;
    }
    if (r.guard.isEmpty() && !admitScreen(r.screen))
        return nullptr;
    if (!r.activity.isEmpty())
        logShellActivity(r.activity);

    if (!r.newInstance)
        if (QWidget* w = openScreen(r.screen))
            return show(w, r.presets, true);

    QWidget* w = built(r.screen);
    return w ? show(w, r.presets, false) : nullptr;
}

QMdiSubWindow* showInArea(QMdiArea* area, QWidget* screen)
{
    // The size and place the screen gave itself; joining the area would
    // otherwise size its frame from the layout and place it by cascade.
    const bool sized = screen->testAttribute(Qt::WA_Resized);
    const bool placed = screen->testAttribute(Qt::WA_Moved);
    const QSize size = screen->size();
    const QPoint place = screen->pos();
    QMdiSubWindow* sub = area->addSubWindow(screen);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    guardTyping(screen);  // a window opened by another (a drill-in) too
    screen->installEventFilter(new FrameCloser(sub));
    // A screen of fixed size (the About box) gets no minimise or maximise button.
    if (screen->layout())
        screen->layout()->activate();
    if (screen->minimumSize() == screen->maximumSize())
        sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (sized) {
        // Never smaller than its layout needs, never beyond its maximum.
        const QSize wanted =
            size.expandedTo(screen->minimumSizeHint()).expandedTo(screen->minimumSize()).boundedTo(screen->maximumSize());
        sub->resize(wanted.grownBy(sub->contentsMargins()));
    }
    if (placed)
        sub->move(place);
    const QSize opened = sub->size();
    // No larger than the area's free part; its grids then widen it as far as
    // their columns need and the room allows.
    const QRect room = area->viewport()->rect();
    if (!room.isEmpty() && (sub->width() > room.width() || sub->height() > room.height()))
        sub->resize(sizeInRoom(sub, room));
    for (QTableView* grid : screen->findChildren<QTableView*>())
        keepColumnsInView(grid);
    screen->show();
    sub->show();
    keepInRoom(sub, room);
    // From now on laid out again, from this size, whenever the room changes.
    sub->setProperty(kOpenedSize, opened);
    sub->installEventFilter(new ClerkSizing(sub));
    area->setActiveSubWindow(sub);
    sub->raise();
    openAtTopLeft(screen);
    return sub;
}

QWidget* ScreenDispatch::show(QWidget* screen, const menu::Presets& presets, bool existing)
{
    applyPresets(screen, presets);
    auto* sub = existing ? qobject_cast<QMdiSubWindow*>(screen->parentWidget()) : nullptr;
    if (sub) {
        if (sub->isMinimized())
            sub->showNormal();
        screen->show();
        sub->show();
        area_->setActiveSubWindow(sub);
        sub->raise();
    } else if (!existing && area_) {
        showInArea(area_, screen);
    } else {
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->show();
        screen->raise();
    }
    applyFocusPresets(screen, presets);
    return screen;
}

bool ScreenDispatch::reachable(const menu::Item& item) const
{
    if (item.hidden || item.disabled)
        return false;
    for (const menu::Item* up : menu::ancestors(item.name))
        if (up->hidden || up->disabled)
            return false;
    return levels().allows(item.name, CurUserLevel);
}

void ScreenDispatch::run(const QString& itemName)
{
    if (const menu::Item* item = menu::find(itemName))
        run(*item);
}

void ScreenDispatch::run(const menu::Item& item)
{
    using A = menu::Action;
    if (!reachable(item))
        return;
    switch (item.action) {
    case A::None:
    case A::WindowList:
        return;
    case A::Show:
    case A::NewInstance:
        open({item.screen, item.name, item.activity, item.presets, item.action == A::NewInstance});
        return;
    case A::LogOnly:
        logShellActivity(item.activity);
        return;
    case A::RefreshData:
        if (CurUserLevel >= 99)
            logShellActivity(item.activity);
        return;
    case A::Exit:
        if (mainWindow_)
            mainWindow_->close();
        return;
    case A::Calculator: {
        logShellActivity(item.activity);
        const ProgramSetting calc = calculatorProgram();
        StartProgram(calc.program, calc.arguments,
                     QStringLiteral("The calculator program \"%1\" could not be started.").arg(calc.program));
        return;
    }
    case A::Setup:
        logShellActivity(item.activity);
        // The console is the administrator's: a clerk is refused before the
        // question of a backup, not after answering it.
        if (CurUserLevel < FirstRun::AdminLevel) {
            seams::prompt().message(refusedText(), {}, MsgIcon::Information);
            return;
        }
        if (seams::prompt().askYesNo(QStringLiteral("Create  Data Backup (Y/N)"), {}, true))
            run(QStringLiteral("MnuSysBackup"));
        open({item.screen, item.name, {}, {}, false});
        return;
    }
}

}  // namespace kovra
