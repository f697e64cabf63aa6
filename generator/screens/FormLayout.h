#pragma once
// Adapting a loaded screen at run time: its inputs reordered and hidden as
// "Form_Mst" says, and Enter turned into Tab.

class QWidget;

namespace kovra::generator {

// Moves the used inputs (and their "Lbl" labels), in "Form_Mst" order, onto
// the places of the screen's first inputs and hides the unused ones. The
// places are those the inputs had before the first move. A place is the
// position in the parent, or the cell of a grid layout.
void ApplyFormLayout(QWidget* screen);

// Key code 13 moves the focus on as Tab does; any other key does nothing.
void FocusNext(QWidget* screen, QWidget* control, int keyCode);

}  // namespace kovra::generator
