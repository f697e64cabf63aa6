#pragma once
// Numbers drawn through a table of their own that records which workstation
// drew each one, so a workstation can read back the number it was given.

#include "Database.h"

#include <QString>

namespace kovra {

struct HostNumberTable {
    QString numbers;   // the drawn numbers with their host, e.g. "Trn_Nos"
    QString rows;      // the rows that carry the numbers, e.g. "Trn_Mst"
    QString number;    // the number column of both tables
    QString host;      // the host column of `numbers`
};

// Draws the next number, one above the largest of both tables (rows that
// came in without a drawn number count too, so a new number never meets an
// existing row), under the lock named after `numbers`, and records it with
// this workstation's name.
void RecordNextNumber(Connection& c, const HostNumberTable& t);

// Takes the lock the numbers of `t` are drawn under, inside the caller's
// transaction, without drawing one: for a change that deletes postings
// (which takes the posting numbers' lock) before it draws numbers of `t`,
// so that it takes the two locks in the order a new save does.
void HoldHostNumbers(Connection& c, const HostNumberTable& t);

// Draws a number as above and reads back the one recorded for this
// workstation. DbError ("Not Found: the <what> number drawn ...") when none
// can be read back.
int DrawHostNumber(Connection& c, const HostNumberTable& t, const QString& what);

}  // namespace kovra
