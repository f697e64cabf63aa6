#pragma once
// The first window of the program.

class QWidget;

namespace kovra {

// The window start-up shows next: the first-run window on an empty data
// folder, otherwise the login window (or, until one is registered, a plain
// window saying the company is connected).
QWidget* createStartWindow();

}  // namespace kovra
