#pragma once
// What the clerk typed and has not yet entered is taken before anything
// reads it. A figure or date typed into a cell editor, a grid cell or a box
// reaches the screen's figures on Enter; a clerk who clicks Save (or Add,
// Modify, Delete, another document) instead, or clicks into another box,
// must get what the screen showed, or a refusal, never the figure from
// before the typing.
//
// A window keeps one PendingEntry. Each place that holds typing not yet
// entered is a source: a floating cell editor (pending while shown and
// typed into), a box (pending while typed into since it was last taken), or
// any other state the screen names (a grid cell typed into). Taking a source
// runs what Enter runs there, with the same checks and the same figures
// worked out; a take that makes the screen say something (a refusal's
// message) is refused.
// - The action buttons given to guard() take every source before their
//   click, key or shortcut reaches them, and before a click() from anywhere
//   else (the main window's Alt+letter, the screen's own code); a refusal
//   stops the action: the button does not fire, nothing is saved.
// - A button that starts the window again (Add, Modify, Edit)
//   forgets what was typed and not entered instead of taking it: a box
//   refused before cannot hold up the fresh start with the same refusal.
//   Delete forgets, likewise, typing a take has just refused as it stands.
// - A box that names the document shown (keyBox), retyped after one was
//   loaded, is never taken by loading the document it names in the middle
//   of an action: the action is refused in the window's words.
// - A source left by mouse or Tab is taken at once, as Enter would take it,
//   and the focus stays where the clerk put it.
// - A function key pressed anywhere in a window kept whole (guardWindow)
//   takes every source first, as an action button does.
// - settle() is the same step for an action started another way (a key, a
//   pick from a list).

#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace kovra {

class PendingEntry : public QObject {
    Q_OBJECT
public:
    explicit PendingEntry(QWidget* window);

    // A cell editor that floats over the current cell: `enter` gives its
    // text to the cell as Enter does.
    void editor(QLineEdit* editor, std::function<void()> enter);
    // A box whose typing Enter takes (`take`: what Enter does to its text,
    // without moving on).
    void box(QLineEdit* box, std::function<void()> take);
    // Any other typing not yet entered: `pending` says whether there is
    // some, `take` enters it; `watched` (optional) is taken when left by mouse.
    void source(QWidget* watched, std::function<bool()> pending, std::function<void()> take);
    // Buttons whose action reads what was typed (Save, Add, Modify, Delete, ...).
    void guard(std::initializer_list<QAbstractButton*> actions);

    // The window's PendingEntry, made when it has none.
    static PendingEntry* of(QWidget* window);
    // The rule for the whole window: every action button guarded (acts)
    // and every box of its own a source taken by the window's own Enter
    // (enterBox); what the window named itself stays as named. Buttons and
    // boxes the window adds later are guarded as they first show.
    void guardWindow();
    bool guardsWholeWindow() const { return wholeWindow_; }
    // A box whose Enter the window handles (works a figure out, finds a
    // record, checks a value): taken before an action by that Enter, as if
    // pressed there, its moves undone (the focus stays, a list it opened
    // closes again). Left by mouse or Tab it waits for the action: an Enter
    // that shows a report must not show it when the clerk only moves on.
    // The clerk's own Enter there takes it too.
    void enterBox(QLineEdit* box);
    // A box whose Enter loads the document it names (a number, an Id, a
    // date that names a sheet). Typed over while the window shows a loaded
    // document and naming another (`namesAnother`), an action that would
    // take it is refused with `refusal`, the window's own words, the focus
    // on the box and nothing loaded; an action that starts again forgets
    // the typing. Otherwise it is taken as enterBox takes a box; the
    // clerk's own Enter there loads as it always did. Typed back to the key
    // of the document shown (`namesShown`), it loads nothing: the action
    // takes the document with what was typed over it.
    void keyBox(QLineEdit* box, std::function<bool()> namesAnother, QString refusal,
                std::function<bool()> namesShown = {});
    // Whether the button is guarded, the widget a source.
    bool guards(const QAbstractButton* button) const;
    bool takes(const QWidget* widget) const;
    // A push button of `window` that acts (not Close, Cancel or Exit, nor
    // one without a caption, nor a part of a pick list or another control),
    // and a box of its own.
    static bool acts(const QAbstractButton* button, const QWidget* window);
    static bool ownBox(const QWidget* box, const QWidget* window);

    // A button that starts the window again: Add, Modify or Edit (a Delete
    // may act on the document shown, with what was typed over it).
    static bool startsAgain(const QAbstractButton* button);
    // Delete: it forgets typing whose take was just refused, as it stands,
    // instead of saying the refusal again (a key box typed over the
    // document shown is still refused).
    static bool deletes(const QAbstractButton* button);

    // A key that acts without a button (a function key): under
    // guardWindow() it takes every source first, and a refusal stops it.
    static bool actingKey(int key);

    // Takes every pending source in turn; false at the first one refused
    // (the screen said why), when the action must stop. For `action`, a
    // button that starts again, the typing is forgotten instead.
    bool settle(const QAbstractButton* action = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Source {
        QPointer<QWidget> widget;
        std::function<bool()> pending;
        std::function<void()> take;
        std::function<void()> taken;  // marks the typing as entered
        bool onLeave = true;          // taken too when left by mouse or Tab
        bool namesDocument = false;   // a key box that names the document shown
    };
    // The typing of `s` is what a take of it refused last, as it stands.
    bool refusedAsTyped(const Source& s) const;
    bool takeOne(const Source& s);
    // The typing of `s` let go without taking it.
    static void forget(const Source& s);
    // A guarded button pressed by click() (not by the mouse or a key seen
    // here): every source taken first; refused, the click does not fire.
    void pressedElsewise(QAbstractButton* button);
    void add(Source s);
    // enterBox's take: the window's Enter sent to the box, its moves undone.
    void enterInto(QLineEdit* box);
    // The clerk's Enter in an enterBox: passed on as a take.
    bool clerksEnter(QLineEdit* box, QKeyEvent* event);

    std::vector<Source> sources_;
    std::vector<QPointer<QAbstractButton>> actions_;
    QPointer<QWidget> refused_;  // the source whose take was refused last
    QString refusedText_;        // its text then, when a box
    bool taking_ = false;
    bool clicking_ = false;  // the button clicked here, after everything was taken
    QPointer<QAbstractButton> physical_;  // pressed by the mouse or Space, taken when it fires
    QPointer<QLineEdit> passing_;  // an Enter sent on to this box by a take
    QSet<QObject*> enterBoxes_;
    bool wholeWindow_ = false;  // guardWindow() keeps the whole window
};

}  // namespace kovra
