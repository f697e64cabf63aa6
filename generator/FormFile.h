#pragma once
// The screen-description file (".frm") of a new data-entry screen for a table:
// the standard layout of a main frame with its rule line, a heading, one label
// and one input box per column and a frame of seven buttons.

#include <QString>

namespace kovra {
class Connection;
}

namespace kovra::generator {

// Where the next input block goes; kept for the life of the program, so a
// second screen generated in one run starts below the last one. A zero value
// is taken as Left 240 and Top 960.
struct LayoutCursorState {
    int left = 0;
    int top = 0;
};
LayoutCursorState& LayoutCursor();
// The tab index of the next label; set anew by each GenerateFormFile.
int& LabelTabCounter();

// Writes "<screen>.frm" into `outputFolder` (replacing an earlier one whole)
// and returns its text; "" and nothing written for a refused name or folder
// or a table the catalogue does not list.
QString GenerateFormFile(Connection& c, const QString& screenName, const QString& tableName, const QString& outputFolder);

// The label-and-input text of one column; advances LayoutCursor.
QString InputBlock(const QString& columnName, const QString& typeName, int length, int columnIndex, int tabIndex);
QString TextInputBlock(int tabIndex, int left, int top, int width, int height, const QString& controlName, int maxLength);
// The seventh argument is not used.
QString DateInputBlock(int tabIndex, int left, int top, int width, int height, const QString& controlName, int unused = 0);
// A fixed fragment of the standard layout, each line behind a line break.
QString ScreenSkeletonBlock();

}  // namespace kovra::generator
