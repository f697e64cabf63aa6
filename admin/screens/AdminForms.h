#pragma once
// Controls the company screens share: the masked date box, the progress bar
// pB1 that follows long work, and the row of mode buttons.

#include <QDate>
#include <QString>
#include <utility>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QWidget;

namespace kovra {

class MasterForm;

// A masked date box "99/99/9999" named `name`.
QLineEdit* dateBox(QWidget* parent, const char* name);
// The date a box holds as dd/MM/yyyy; no date when it holds none.
QDate dateIn(const QLineEdit* box);
// True when nothing is typed in the box (its mask's separators alone).
bool dateBoxBlank(const QLineEdit* box);
// Shows `date` as dd/MM/yyyy; no date leaves the box as it is.
void showDate(QLineEdit* box, const QDate& date);

// Two date boxes side by side in the next row of `form`, under one label.
std::pair<QLineEdit*, QLineEdit*> addDateRange(MasterForm& form, const char* fromName, const char* toName,
                                               const QString& label);

// The editable company box CmbTemplate in the next row of `form`, filled by the
// company-list sync and left blank.
QComboBox* addCompanyBox(MasterForm& form, const QString& label);

// The hidden progress bar pB1 (0 to 100).
QProgressBar* progressBar(QWidget* parent);
// Shows the bar at `percent` and paints it at once.
void showProgress(QProgressBar* bar, int percent);

// "&Add", "&Modify", "&Delete", "&View", "&Print", "&Save", "&Close" in the
// button row, named CmdAdd .. CmdClose.
void addModeButtons(MasterForm& form);

}  // namespace kovra
