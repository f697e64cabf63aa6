#pragma once
// The source generator over a live screen: its input boxes as the generator
// records them.

#include "ScreenSource.h"

#include <QList>

class QWidget;

namespace kovra::generator {

// The screen's text boxes (line edits without an input mask) and masked date
// boxes (line edits with the date mask), in the order the screen holds its
// children; the tab index is the box's place among the screen's
// focus-taking controls in tab order, counted from 0.
QList<ScreenControl> screenInputBoxes(QWidget* screen);

// Walks the screen and generates its source and its table's class into
// `outputFolder`; the screen's name is its objectName.
bool GenerateScreenSource(QWidget* screen, const QString& objectName, const QString& tableName,
                          const QString& outputFolder);

}  // namespace kovra::generator
