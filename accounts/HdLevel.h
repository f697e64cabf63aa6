#pragma once
// The groups chosen on the ledger-head screen as the user walks down the
// three head levels ("Hd_Level1", "Hd_Level2", "Hd_Level3"). The level-2
// list is narrowed by the first character of H1Code, the level-3 list by the
// first two characters of H2Ident; the ident of the last level chosen becomes
// the ledger's group ident.

#include <QString>

namespace kovra {

struct HdLevel {
    QString H3Ident, H3Name, H3Code;
    QString H2Ident, H2Name, H2Code;
    QString H1Name, H1Code;
};

}  // namespace kovra
