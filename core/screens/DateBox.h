#pragma once
// Masked date and time boxes in which each typed character takes the place
// of the one at the caret, as clerks type dates position by position.

#include <QDate>

class QLineEdit;
class QWidget;

namespace kovra {

// A masked date box ("99/99/9999", read as dd/MM/yyyy).
QLineEdit* makeDateBox(QWidget* parent, const char* name);
// Makes a box such a date box.
void asDateBox(QLineEdit* box);
// The box's date, invalid when it holds none.
QDate dateInBox(const QLineEdit* box);

// A masked time box ("99:99:99", read as HH:mm:ss).
QLineEdit* makeTimeBox(QWidget* parent, const char* name);

}  // namespace kovra
