/*
 * Rearranges a loaded screen's inputs from a plan read from the database under the screen's
 * objectName. Place holds a widget's position and, when its parent's grid layout holds it, its
 * cell and spans. ApplyFormLayout records every slot's place before any move, then moves each
 * control and its "Lbl" label onto the slot places, then hides the plan's hidden pairs.
 */
#include "FormLayout.h"
#include "Database.h"
#include "FormLayoutRows.h"

#include <QApplication>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QWidget>

namespace kovra::generator {

namespace {

struct Place {
    QPoint pos;
    QGridLayout* grid = nullptr;
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
};

QGridLayout* gridOf(QWidget* w)
{
    QWidget* parent = w->parentWidget();
    auto* grid = parent ? qobject_cast<QGridLayout*>(parent->layout()) : nullptr;
    // Only a grid set directly on the parent and holding w counts. A widget in a nested layout
    // gets none and is placed by position.
    return grid && grid->indexOf(w) >= 0 ? grid : nullptr;
}

Place placeOf(QWidget* w)
{
    Place p;
    p.pos = w->pos();
    if ((p.grid = gridOf(w)))
        p.grid->getItemPosition(p.grid->indexOf(w), &p.row, &p.column, &p.rowSpan, &p.columnSpan);
    return p;
}

void moveTo(QWidget* w, const Place& p)
{
    if (p.grid) {
        // Taken out of its own grid first, so it does not stay behind in its old cell.
        if (QGridLayout* own = gridOf(w))
            own->removeWidget(w);
        p.grid->addWidget(w, p.row, p.column, p.rowSpan, p.columnSpan);
    } else {
        w->move(p.pos);
    }
}

}  // namespace

void ApplyFormLayout(QWidget* screen)
{
    const FormLayoutPlan plan = readFormLayout(Cn(), screen->objectName());
    // An empty name gives null, since findChild with an empty name would match any widget.
    auto find = [screen](const QString& name) { return name.isEmpty() ? nullptr : screen->findChild<QWidget*>(name); };

    // Every slot's place as designed, read before anything moves, so a
    // hidden input ahead of two used ones cannot put two on one place.
    QHash<QString, Place> designed;
    for (const QString& slot : plan.slotNames)
        for (const QString& name : {slot, QStringLiteral("Lbl") + slot})
            if (QWidget* w = find(name); w && !designed.contains(name))
                designed.insert(name, placeOf(w));

    for (const auto& [control, k] : plan.moves) {
        // k counts from 1: a move with k = 1 goes to the first slot.
        const QString slot = plan.slotNames[k - 1];
        const QString pairs[2][2] = {{control, slot}, {QStringLiteral("Lbl") + control, QStringLiteral("Lbl") + slot}};
        for (const auto& pair : pairs) {
            QWidget* w = find(pair[0]);
            // Skipped when the widget is missing or the slot's place was not recorded at the
            // start.
            if (w && designed.contains(pair[1]))
                moveTo(w, designed.value(pair[1]));
        }
    }
    for (const auto& [label, control] : plan.hidden)
        for (const QString& name : {label, control})
            if (QWidget* w = find(name))
                w->hide();
}

void FocusNext(QWidget*, QWidget*, int keyCode)
{
    if (keyCode != 13)
        return;
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(focused, &tab);
}

}  // namespace kovra::generator
