#pragma once
// Keeping users: finding one by name (regardless of letter case, as the
// login does), the rule that nobody creates or changes a user above his own
// level, and the user list "UsrRpt.txt".

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

#include "User.h"

namespace kovra {

class Connection;

// The level typed in the user screen: a whole number of up to nine digits
// (blanks around it ignored), or nothing for any other text.
std::optional<qint64> userLevelOf(const QString& typed);

// The refusal when a person of level `ownLevel` would give a user the level
// `newLevel`, or change a user who now has `currentLevel`; empty when allowed.
QString userLevelRefusal(qint64 ownLevel, qint64 newLevel, std::optional<qint64> currentLevel = {});

// What the users window says of a failed read or save: the refusals and the
// program's own words as they stand, never the database's text.
QString userWindowText(const DbError& e);

// A columnar text report of a query through DosReport::PFCls: the heading
// "SlNo " and each of RptColNames padded to its column's width, then one line
// per row, its running number in 5 characters when `printSlno`, each value
// left-aligned in a positive width or as an amount right-aligned in the
// size of any other. The grouping column is not used.
void UserReport(const QString& rptFilename, int linesPerPg, int groupFieldIndex, const QString& query,
                const QVariantList& binds, bool printSlno, const QList<int>& widths);

// The user list "UsrRpt.txt" (users below the administrator level, by name);
// its path.
QString PrintUserList();

}  // namespace kovra
