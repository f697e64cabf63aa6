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
//   click, key or shortcut reaches them; a refusal stops the action: the
//   button does not fire, nothing is saved.
// - A source left by mouse or Tab is taken at once, as Enter would take it,
//   and the focus stays where the clerk put it.
// - settle() is the same step for an action started another way (a key, a
//   pick from a list).

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAbstractButton;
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

    // Takes every pending source in turn; false at the first one refused
    // (the screen said why), when the action must stop.
    bool settle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Source {
        QPointer<QWidget> widget;
        std::function<bool()> pending;
        std::function<void()> take;
        std::function<void()> taken;  // marks the typing as entered
    };
    bool takeOne(const Source& s);
    void add(Source s);

    std::vector<Source> sources_;
    std::vector<QPointer<QAbstractButton>> actions_;
    QPointer<QWidget> refused_;  // the source whose take was refused last
    bool taking_ = false;
};

}  // namespace kovra
