#pragma once
// How generated controls, properties and classes are named from column
// names. Each routine also rewrites its argument to the result, as the
// generator's callers expect.

#include <QString>

namespace kovra::generator {

// The part after the first "_" (Emp_Join_Date -> Join_Date); a name without "_" unchanged.
QString FieldSuffix(QString& columnName);
// Every "_" removed (Emp_Join_Date -> EmpJoinDate): property, member and class names.
QString PropertyName(QString& columnName);
// The input box of a column: the part after the first "_" behind "Med" when
// "Date" occurs in it after its first character, else behind "Txt"
// (Emp_JoinDate -> MedJoinDate, Trn_Date -> TxtDate); a name without "_" unchanged.
QString InputControlName(QString& columnName);
// A control name without its three-letter prefix ("TxtName" -> "Name").
QString DropControlPrefix(QString& text);

// Value forms for callers that keep their argument.
inline QString fieldSuffix(QString s) { return FieldSuffix(s); }
inline QString propertyName(QString s) { return PropertyName(s); }
inline QString inputControlName(QString s) { return InputControlName(s); }
inline QString dropControlPrefix(QString s) { return DropControlPrefix(s); }

}  // namespace kovra::generator
