/*
 * Collects a live screen's line edits for the source generator, with each edit's place in tab
 * order, and hands them with the screen's objectName to the connection-based GenerateScreenSource.
 */
#include "ScreenWalk.h"
#include "Database.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

namespace kovra::generator {

namespace {

const QString kDateMask = QStringLiteral("99/99/9999");

// The screen's controls that Tab stops at, in tab order.
QList<QWidget*> tabOrder(QWidget* screen)
{
    QList<QWidget*> order;
    // Follows the focus chain from the screen until it comes back to it. Only visible, enabled
    // descendants taking Tab focus are kept, each once.
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain())
        if (screen->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(screen)
            && !order.contains(w))
            order.append(w);
    return order;
}

}  // namespace

QList<ScreenControl> screenInputBoxes(QWidget* screen)
{
    const QList<QWidget*> order = tabOrder(screen);
    QList<ScreenControl> boxes;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        auto* edit = qobject_cast<QLineEdit*>(w);
        // The edit line inside a combo or spin box is part of that control.
        if (!edit || qobject_cast<QComboBox*>(edit->parentWidget()) || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
            continue;
        // Only the mask part before ';' is compared; the blank-character part is dropped.
        const QString mask = edit->inputMask().section(u';', 0, 0);
        // Edits with any other mask are left out entirely.
        if (!mask.isEmpty() && mask != kDateMask)
            continue;
        boxes.append({mask.isEmpty() ? ControlKind::TextBox : ControlKind::MaskEdBox, edit->objectName(),
                      int(order.indexOf(edit))});
    }
    return boxes;
}

bool GenerateScreenSource(QWidget* screen, const QString& objectName, const QString& tableName,
                          const QString& outputFolder)
{
    return GenerateScreenSource(Cn(), screen->objectName(), screenInputBoxes(screen), objectName, tableName, outputFolder);
}

}  // namespace kovra::generator
