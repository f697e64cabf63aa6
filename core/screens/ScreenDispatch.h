#pragma once
// The one place that opens screens by name, for the menu, its shortcuts and
// the quick panel alike. It checks the user's access level for the path the
// request came by, logs the request's activity text, sets the controls the
// request presets, and shows the screen as a child window of the main window
// (a screen already open is brought forward). A name that no subsystem has
// registered yet gets a plain message.
//
// Every other way a screen opens (a drill-down from a book or statement,
// Insert on a box, an opener by name) passes the same access check through
// admitScreen or createScreen below.

#include "MenuTree.h"

#include <QPointer>
#include <QString>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace kovra {

class ScreenDispatch {
public:
    // `area` holds the child windows; `mainWindow` is what the exit closes.
    ScreenDispatch(QMdiArea* area, QWidget* mainWindow);

    struct Request {
        QString screen;
        QString guard;     // the menu item whose access level guards this path
        QString activity;  // the action text to log, or empty
        menu::Presets presets = {};
        bool newInstance = false;
    };

    // The screen shown, or nullptr when refused or not built.
    QWidget* open(const Request& r);

    // Runs a menu item's action, as a click or its shortcut does. An item
    // that the design or the access levels hide does nothing.
    void run(const menu::Item& item);
    void run(const QString& itemName);

    // The item can be chosen: it and its menus are shown and enabled.
    bool reachable(const menu::Item& item) const;

    // An open child window showing the screen `name`.
    QWidget* openScreen(const QString& name) const;

    // The logged-in user's levels (AccessLevels::ofUser).
    static AccessLevels& levels() { return AccessLevels::ofUser(); }

    static QString notBuiltText(const QString& screen);
    static const QString& refusedText();

private:
    QWidget* show(QWidget* screen, const menu::Presets& presets, bool existing);

    QPointer<QMdiArea> area_;
    QPointer<QWidget> mainWindow_;
};

// The access check of every screen that opens: true when the user's level
// lets `screen` open (its guarding menu items, AccessLevels::allowsScreen),
// else the menu's refusal is shown and false returned.
bool admitScreen(const QString& screen);
// A new screen `screen` from the registry once admitScreen lets it open;
// nullptr after the refusal, or after saying that no such screen is built.
QWidget* createScreen(const QString& screen);

// Sets the controls of `screen` that the presets name; controls the screen
// lacks are passed over. FocusAfterShow presets are left to applyFocusPresets.
void applyPresets(QWidget* screen, const menu::Presets& presets);
void applyFocusPresets(QWidget* screen, const menu::Presets& presets);
// Shows a new screen as a child window of `area`: a frame of the size and
// place the screen gave itself (never smaller than its layout needs), kept
// inside the area, deleted with the screen and closed when the screen closes
// itself, so that no empty frame stays behind.
QMdiSubWindow* showInArea(QMdiArea* area, QWidget* screen);
// Brings a child window whose frame hangs off `room` (the area's free part,
// from its top left corner) back inside: moved left and up as far as it must,
// narrowed or shortened only where it is larger than the room, so its title
// bar, its buttons and its columns are in view. A window the program sized
// is laid out again for the room, as it would open in it; one the clerk
// sized stays put where it is inside, and once cut to fit takes the clerk's
// size back as far as the room allows.
void keepInRoom(QMdiSubWindow* sub, const QRect& room);
// False once the clerk has dragged the window's frame to another size.
bool sizedByProgram(const QMdiSubWindow* sub);
// The child window `sub` scrolls inside itself from now on, its body at the
// size the window has: a control that cannot show its text whole in the room
// the window has (a grid's columns) widens the body, never the window past
// the room. False for a window that already scrolls inside itself.
bool scrollInsideFromNow(QMdiSubWindow* sub);
// Moves `w` to the head of its window's tab order.
void makeFirstInTabOrder(QWidget* w);

// The logged-in user's activity log and logout record.
void logShellActivity(const QString& action);
void logShellLogout();

}  // namespace kovra
