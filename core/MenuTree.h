#pragma once
// The main window's menu bar as one table of data: every item with its level
// in the tree, caption, shortcut, design visibility, what it does, the screen
// it opens with the controls it sets first, and the text it logs. The order
// is the design order; access levels ("Mnu_Mst") name the items by MM_NAME.

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace kovra {

class Connection;

namespace menu {

enum class Action {
    None,         // a submenu, or an item that does nothing
    Show,         // shows `screen` (an open one is brought forward), after its presets
    NewInstance,  // a new instance of `screen` every time
    Exit,         // closes the main window: the program's exit
    Setup,        // optional backup first, then the setup screen
    RefreshData,  // logs only, for the highest level
    WindowList,   // the list of open child windows
    Calculator,   // starts the configured calculator program
    LogOnly,      // logs its text and does nothing else
};

// One control of the screen to be opened, set before it is shown.
struct Preset {
    enum Kind {
        Show,            // make visible
        Hide,            // make invisible
        Check,           // tick a check box, select an option button
        Uncheck,         // untick, deselect
        Text,            // caption of a label or button
        FirstInTab,      // first in the tab order
        FocusAfterShow,  // takes the focus once the screen is shown
        Property,        // a public property of the screen itself (control is the property's name)
    };
    Kind kind;
    QString control;
    QString value = {};
};
using Presets = std::vector<Preset>;

struct Item {
    int level;             // 1 for the menus of the bar
    QString name;          // the item's name, as "Mnu_Mst" holds it in MM_NAME
    QString caption;       // as designed ("&" marks the access key)
    QString shortcut;      // "Ctrl+L", or empty
    bool hidden = false;   // invisible in the design; no code shows it
    bool disabled = false;
    Action action = Action::None;
    QString screen = {};   // the screen Show and NewInstance open
    QString activity = {}; // the action text for the activity log, or empty
    Presets presets = {};
};

const std::vector<Item>& items();
const Item* find(const QString& name);
// The item's menu and that menu's menus, nearest first.
std::vector<const Item*> ancestors(const QString& name);

// The presets that the menu and the quick panel share.
const Presets& cashBookNegativeDays();
const Presets& cashBookPlain();
const Presets& dayBookNarrationSearch();

// The items that guard `screen`: those that open it, and for a screen that
// only another screen opens (the older journal from a ledger line, the bank
// master from Insert on the branch's bank box) the item of the screen that
// offers it. Empty for a screen no access level guards.
std::vector<const Item*> guardsOf(const QString& screen);

// The caption as a Qt action text: an "&" followed by a blank or at the end
// is a plain ampersand ("RECEIPTS & PAYMENTS"), any other marks the access key.
QString actionText(const QString& caption);

}  // namespace menu

// The access levels of the menu items: the lowest level that sees each item
// ("mm_H" of "Mnu_Mst"), matched to the items by MM_NAME.
class AccessLevels {
public:
    // Reads "Mnu_Mst"; rows without a name or with an empty level restrict nothing.
    void load(Connection& c);
    void clear() { levels_.clear(); }
    void set(const QString& item, int lowestLevel) { levels_.insert(item.toLower(), lowestLevel); }
    std::optional<int> lowestLevel(const QString& item) const;

    // Users of level 10 or less see every item.
    static bool seesEverything(int userLevel) { return userLevel <= 10; }
    // The item's own row hides it from this user.
    bool hides(const QString& item, int userLevel) const;
    // Neither the item nor a menu above it is hidden from this user.
    bool allows(const QString& item, int userLevel) const;
    // The user may open `screen`: one of its guards (menu::guardsOf), the
    // least restrictive, allows it; a screen without guards is open to all.
    bool allowsScreen(const QString& screen, int userLevel) const;

    // The logged-in user's levels, loaded at login; cleared with the login state.
    static AccessLevels& ofUser();

private:
    QHash<QString, int> levels_;  // by lower-case item name
};

}  // namespace kovra
