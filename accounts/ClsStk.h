#pragma once
// Closing-stock values typed in by hand, one per date ("Cls_Stk"). The final
// statements take the value of their last date as closing stock and the value
// of the day before their first date as opening stock.

#include "Decimal.h"
#include "OpenedDocument.h"

#include <QDate>
#include <vector>

namespace kovra {

struct ClsStkValue {
    QDate date;
    Decimal value;
    int classCode = 0;
};

class ClsStk {
public:
    // The account class and name every value is kept under.
    static constexpr int ClassCode = 4;
    static const char* const ClassName;

    // Adds the value of `date`; a date that has one already is refused with
    // "Already Exists" and false.
    static bool Add(const QDate& date, Decimal value);
    // Sets the value of `date` kept under `classCode` to `value`.
    static void Change(const QDate& date, int classCode, Decimal value);
    // Deletes every value of `date`.
    static void Delete(const QDate& date);
    // The values of one date, as a window holds them while it changes or
    // deletes them.
    static DocumentKind document();
    // Every value, newest date first.
    static std::vector<ClsStkValue> List();
};

}  // namespace kovra
