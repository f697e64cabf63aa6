#pragma once
// What the master records share: the name test against the other rows
// (NameTaken, in DataAccess.h), and the plain numbered name list that the
// category and site screens print.

#include "DataAccess.h"

#include <QString>

namespace kovra {

class Connection;

// "Catgory.txt", written line by line for an 80-column printer: the
// condensed-print code, the title and its underline centred, the head
// "SlNo" and `columnHead`, then each name of the one-column `query`
// numbered from 1. Sets RptFile.
void WriteNameList(Connection& c, const QString& title, const QString& columnHead, const QString& query);

}  // namespace kovra
