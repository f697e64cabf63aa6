#pragma once
// The event and support code of a data-entry screen that a developer has laid
// out: its input boxes are recorded in "Simple_Code", the table's key and name
// columns are asked, and the screen's source file and the table's class file
// are written into the chosen folder.

#include "TableDetails.h"

#include <QList>
#include <QString>
#include <functional>

namespace kovra {
class Connection;
}

namespace kovra::generator {

enum class ControlKind { TextBox, MaskEdBox };

// One input box of a screen as the walk over its controls found it.
struct ScreenControl {
    ControlKind kind;
    QString name;
    int tabIndex = 0;
};

// Records `controls` (already in the screen's collection order), asks the
// two questions and writes "<screen>.Vlm" and "<table>.Vlm" into `outputFolder`.
// Refuses (after a message, writing nothing) a screen or table name that is
// not a plain identifier and a refused output folder. True when the run got
// to its end ("Success" shown) or stopped early because the table name is blank.
bool GenerateScreenSource(Connection& c, const QString& screenName, const QList<ScreenControl>& controls,
                          const QString& objectName, const QString& tableName, const QString& outputFolder);

// The pause between the two questions (one second); tests make it nothing.
void setQuestionPause(std::function<void(int milliseconds)> pause);

// The texts on their own, for the rows that "Simple_Code" gives back.
struct RecordedControl {
    ControlKind kind;
    QString name;
    int index = 0;
    QString next, previous;  // names at index + 1 and - 1, "" when none
};
struct ScreenNames {
    QString keyColumn, nameColumn, table, objectName;
};
QString ScreenSourceText(const QList<RecordedControl>& controls, const ScreenNames& names);
QString ScreenProceduresText(const ScreenNames& names, const QList<ColumnDetail>& covered);

}  // namespace kovra::generator
