#include "FrmMdi.h"
#include "Database.h"
#include "FormStyle.h"
#include "FrmAbt.h"
#include "FrmShow.h"
#include "Launcher.h"
#include "LoginState.h"
#include "RegSettings.h"
#include "ScreenRegistry.h"
#include "Seams.h"
#include "Startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace kovra {

namespace {

QPointer<FrmMdi>& current()
{
    static QPointer<FrmMdi> w;
    return w;
}

// The window's background: a dark blue that the child windows stand out against.
const QColor kBackground(0x77, 0x32, 0x00);

void writeSetting(const char* name, const QString& value)
{
    QString key = QString::fromLatin1(name);
    try {
        SaveRegSetting(key, value);
    } catch (const std::exception&) {
        // An unwritable settings file must not keep the user from leaving.
    }
}

// The enabled, shown button of the child window holding the focus whose
// caption's mnemonic is the key pressed with Alt ("&Add" for Alt+A).
QAbstractButton* childMnemonic(const QKeyEvent* e)
{
    if (e->modifiers() != Qt::AltModifier || e->key() < Qt::Key_0 || e->key() > Qt::Key_Z)
        return nullptr;
    QWidget* focus = QApplication::focusWidget();
    QMdiSubWindow* frame = nullptr;
    for (QWidget* w = focus; w && !frame; w = w->parentWidget())
        frame = qobject_cast<QMdiSubWindow*>(w);
    if (!frame || !frame->widget())
        return nullptr;
    const QKeySequence pressed(e->keyCombination());
    for (QAbstractButton* b : frame->widget()->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(frame) && b->isEnabled() && QKeySequence::mnemonic(b->text()) == pressed)
            return b;
    return nullptr;
}

// The child windows' area, its viewport narrowed where the quick panel
// stands over it, so no window opens, moves or maximises under the panel.
class ChildArea : public QMdiArea {
public:
    void setPanelMargins(const QMargins& margins)
    {
        if (viewportMargins() != margins)
            setViewportMargins(margins);
    }
};

}  // namespace

FrmMdi* FrmMdi::instance() { return current(); }

FrmMdi::FrmMdi(QWidget* parent)
    : QMainWindow(parent), area_(new ChildArea), dispatch_(area_, this), panel_(new FrmShow(&dispatch_, this))
{
    setObjectName(QStringLiteral("FrmMdi"));
    setWindowTitle(QStringLiteral("Kovra Accounting System"));
    current() = this;

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    area_->setObjectName(QStringLiteral("MdiArea"));
    area_->setBackground(kBackground);
    // The strip the quick panel stands over shows the same colour.
    QPalette areaColours = area_->palette();
    areaColours.setColor(QPalette::Window, kBackground);
    area_->setPalette(areaColours);
    area_->setAutoFillBackground(true);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(area_, 1);
    auto* info = new QLabel(central);
    info->setObjectName(QStringLiteral("SbInformation"));
    QFont f = info->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    info->setFont(f);
    info->setFixedHeight(12);
    layout->addWidget(info);
    setCentralWidget(central);
    // The panel stands over the area's strip that the viewport leaves free.
    panel_->raise();

    buildMenus();
    qApp->installEventFilter(this);

    auto watchScreen = [this](QScreen* s) {
        connect(s, &QScreen::geometryChanged, this, &FrmMdi::displayChanged);
    };
    for (QScreen* s : QGuiApplication::screens())
        watchScreen(s);
    connect(qApp, &QGuiApplication::screenAdded, this, [this, watchScreen](QScreen* s) {
        watchScreen(s);
        displayChanged();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &FrmMdi::displayChanged);
}

FrmMdi::~FrmMdi()
{
    qApp->removeEventFilter(this);
}

QAction* FrmMdi::menuAction(const QString& itemName) const
{
    return actions_.value(itemName.toLower());
}

void FrmMdi::buildMenus()
{
    const auto& items = menu::items();
    std::vector<QMenu*> open;  // the menu of each level, open[0] unused
    for (size_t i = 0; i < items.size(); ++i) {
        const menu::Item& item = items[i];
        const bool hasChildren = i + 1 < items.size() && items[i + 1].level > item.level;
        const bool isMenu = hasChildren || item.action == menu::Action::WindowList;
        open.resize(item.level);
        QMenu* parentMenu = item.level > 1 ? open[item.level - 1] : nullptr;
        QAction* action = nullptr;
        if (isMenu) {
            QMenu* m = parentMenu ? parentMenu->addMenu(menu::actionText(item.caption))
                                  : menuBar()->addMenu(menu::actionText(item.caption));
            m->setObjectName(item.name);
            action = m->menuAction();
            if (item.action == menu::Action::WindowList)
                connect(m, &QMenu::aboutToShow, this, [this, m] { fillWindowList(m); });
            open.push_back(m);
        } else {
            action = parentMenu ? parentMenu->addAction(menu::actionText(item.caption))
                                : menuBar()->addAction(menu::actionText(item.caption));
            const QString name = item.name;
            connect(action, &QAction::triggered, this, [this, name] { dispatch_.run(name); });
        }
        action->setObjectName(item.name);
        if (!item.shortcut.isEmpty())
            action->setShortcut(QKeySequence(item.shortcut));
        action->setVisible(!item.hidden);
        action->setEnabled(!item.disabled);
        actions_.insert(item.name.toLower(), action);
    }
}

void FrmMdi::fillWindowList(QMenu* m)
{
    m->clear();
    const auto subs = area_->subWindowList();
    for (int i = 0; i < subs.size(); ++i) {
        QMdiSubWindow* sub = subs[i];
        QAction* a = m->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == area_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub) {
                if (sub->isMinimized())
                    sub->showNormal();
                area_->setActiveSubWindow(sub);
            }
        });
    }
}

void FrmMdi::applyAccessLevels()
{
    AccessLevels& levels = dispatch_.levels();
    levels.clear();
    if (AccessLevels::seesEverything(CurUserLevel))
        return;
    levels.load(Cn());
    for (const menu::Item& item : menu::items())
        if (levels.hides(item.name, CurUserLevel))
            if (QAction* a = menuAction(item.name))
                a->setVisible(false);
}

void FrmMdi::load()
{
    ApplyFormStyle(this);
    LoadCompanyAddress();
    applyAccessLevels();
    setWindowTitle(CmpName);
    setEnabled(false);
    try {
        splitFinish_ = finishCompanySplit(Cn());
    } catch (const std::exception& e) {
        splitFinish_ = SplitFinish::NotMarked;
        seams::prompt().message(QStringLiteral("The company split could not be finished; it will be tried again at "
                                               "the next login.\n") + QString::fromUtf8(e.what()));
    }
    if (splitFinish_ == SplitFinish::NoFinancialYear)
        seams::prompt().message(
            QStringLiteral("The company split cannot be finished: the company's financial year is not set."));
    setEnabled(true);
}

void FrmMdi::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (panelPlaced_)
        return;
    panelPlaced_ = true;
    panel_->load(this);
    placePanel();
    panel_->show();
}

void FrmMdi::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    placePanel();
}

void FrmMdi::placePanel()
{
    panel_->placeIn(QRect(area_->mapTo(this, QPoint(0, 0)), area_->size()));
    keepAreaClearOfPanel();
}

void FrmMdi::keepAreaClearOfPanel()
{
    QMargins margins;
    if (panel_->isVisible()) {
        const QRect room(area_->mapTo(this, QPoint(0, 0)), area_->size());
        const QRect panel = panel_->geometry();
        if (panel.intersects(room)) {
            // The minimised bar takes a strip along the bottom, the panel one along the right.
            if (panel_->isMinimised())
                margins.setBottom(std::clamp(room.y() + room.height() - panel.y(), 0, room.height()));
            else
                margins.setRight(std::clamp(room.x() + room.width() - panel.x(), 0, room.width()));
        }
    }
    static_cast<ChildArea*>(area_)->setPanelMargins(margins);
    // The room changed (the panel came back, moved or grew, or the main
    // window shrank): a window left standing where the room was would be cut
    // at the panel's edge with its buttons and columns out of view, so every
    // normal window comes back inside. Maximised ones follow the viewport.
    const QRect room(QPoint(0, 0), area_->contentsRect().size().shrunkBy(margins));
    if (room.size() == room_)
        return;
    room_ = room.size();
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (sub->isVisible() && !(sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
            keepInRoom(sub, room);
}

void FrmMdi::closeEvent(QCloseEvent* event)
{
    if (ending_) {
        event->accept();
        return;
    }
    writeSetting("AppVer", QString::number(AppVersionNo).trimmed());
    writeSetting("AppPath", QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
    // The question comes first: a No leaves every window open with what was
    // typed in it; only a Yes closes them.
    if (!seams::prompt().askYesNo(QStringLiteral("Exit Kovra Accounting System (Y/N) ?"), {}, true)) {
        event->ignore();
        panel_->show();
        panel_->raise();
        return;
    }
    area_->closeAllSubWindows();
    if (!area_->subWindowList().isEmpty()) {  // a screen refused to close
        event->ignore();
        return;
    }
    logShellLogout();
    ending_ = true;
    event->accept();
    panel_->close();
    seams::launcher().endProgram();
}

void FrmMdi::displayChanged()
{
    logShellActivity(QStringLiteral("Display Resolution Changed"));
    seams::prompt().message(QStringLiteral("Display Resulotion Changed"));
}

bool FrmMdi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panel_) {
        switch (event->type()) {
        case QEvent::Resize:  // new captions, or minimised: its place follows its size
            placePanel();
            break;
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
            keepAreaClearOfPanel();
            break;
        default:
            break;
        }
    } else if (watched == area_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        placePanel();
    }
    // The menu's shortcuts win over a field's own keys (Ctrl+C in a text box
    // opens the cash entry), as long as the field is inside this window.
    // A child window's own mnemonics win over the menu bar's while it has the
    // focus: Alt+A presses its "&Add", not the ACCOUNTS menu.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        if (QAbstractButton* b = childMnemonic(static_cast<QKeyEvent*>(event))) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();  // no shortcut: the key comes as a key press
                return true;
            }
            // One press: the focus comes with ShortcutFocusReason, so a
            // screen that acts when its button takes the focus leaves the
            // press to this click.
            b->setFocus(Qt::ShortcutFocusReason);
            b->click();
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->window() == this) {
            const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
            for (QAction* a : std::as_const(actions_))
                if (!a->shortcut().isEmpty() && a->shortcut() == pressed && a->isVisible() && a->isEnabled()) {
                    event->ignore();
                    return true;
                }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void registerShellScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmMdi"), [] {
        auto* w = new FrmMdi;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->load();
        w->setWindowState(Qt::WindowMaximized);
        return w;
    });
    ScreenRegistry::add(QStringLiteral("FrmShow"), []() -> QWidget* {
        if (FrmMdi* m = FrmMdi::instance())
            return m->quickPanel();
        return new FrmShow(nullptr);
    });
    ScreenRegistry::add(QStringLiteral("FrmAbt"), [] { return new FrmAbt; });
}

}  // namespace kovra
