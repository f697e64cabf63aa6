#pragma once
// What "Form_Mst" says about a screen's inputs: their slotNames (the places of the
// screen's first input boxes, in their order), which used input goes to which
// slot, and which inputs and labels are hidden. Applying it to a live screen
// is the screens library's part.

#include <QList>
#include <QString>
#include <QStringList>

namespace kovra {
class Connection;
}

namespace kovra::generator {

struct FormLayoutPlan {
    static constexpr int MaxSlots = 50;
    // Input-box names in "Fm_DynamicIndex" order; slot k is slotNames[k - 1].
    QStringList slotNames;
    // The k-th used row goes to slot k: (control name, slot number from 1).
    // Used rows beyond the last slot are not listed, so they stay where they are.
    QList<QPair<QString, int>> moves;
    // (label name, control name) of each unused row.
    QList<QPair<QString, QString>> hidden;
    bool isEmpty() const { return slotNames.isEmpty() && moves.isEmpty() && hidden.isEmpty(); }
};

// The rows of "Form_Mst" for the screen of that name.
FormLayoutPlan readFormLayout(Connection& c, const QString& screenName);

}  // namespace kovra::generator
