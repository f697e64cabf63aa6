#pragma once
// What the master records share: the name test against the other rows, and
// the plain numbered name list that the category and site screens print.

#include <QString>

namespace kovra {

class Connection;

// Another row of `table` than the one keyed `exceptKey` (0: any row) has
// this name in `column`, trimmed, compared without regard to case (as the
// names were always compared).
bool NameTaken(Connection& c, const QString& table, const QString& column, const QString& keyColumn,
               const QString& name, qint64 exceptKey);

// "Catgory.txt", written line by line for an 80-column printer: the
// condensed-print code, the title and its underline centred, the head
// "SlNo" and `columnHead`, then each name of the one-column `query`
// numbered from 1. Sets RptFile.
void WriteNameList(Connection& c, const QString& title, const QString& columnHead, const QString& query);

}  // namespace kovra
