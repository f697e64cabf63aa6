#pragma once
// Screens that only the administrator level may use: below it the screen
// says so, turns its controls off and closes itself. And the closing of a
// screen with the child window it sits in.

class QWidget;

namespace kovra {

// True (after the refusal) when the logged-in user is below the administrator level.
bool refuseBelowAdministrator(QWidget* screen);

// Closes the screen, and the child window of the main window it sits in.
void closeScreen(QWidget* screen);

}  // namespace kovra
