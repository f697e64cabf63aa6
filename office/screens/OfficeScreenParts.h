#pragma once
// Small pieces the office tools' windows share: named buttons and boxes, and
// running a piece of work with its database or file failure shown as a message.

#include <QString>
#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kovra::office {

QPushButton* button(QWidget* parent, const char* name, const char* caption);
// A one-line box holding at most `maxLength` characters.
QLineEdit* textBox(QWidget* parent, const char* name, int maxLength = 40);
// The window's centred heading "LblHead".
QLabel* heading(QWidget* parent, const char* text);
// A caption and its box side by side in the grid: the caption in column
// 2 * pair, the box in the column after it.
void placeLabelled(QGridLayout* grid, const char* caption, QWidget* box, int row, int pair);
// Gives the window's entry boxes their frame back after ApplyFormStyle, so
// that each shows where it stands, filled, before it has the focus; boxes
// inside a combo box or a pick list keep theirs as they are.
void frameBoxes(QWidget* form);
// Widens `box` to show `characters` capitals whole in its own font.
void showWhole(QWidget* box, int characters);
// Runs `work`; a database, print-file or report failure becomes a message.
// False when it failed.
bool guarded(const std::function<void()>& work);

}  // namespace kovra::office
