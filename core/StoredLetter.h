#pragma once
// A box that takes a one-letter word (a side, an active flag) keeps it in
// one form, the capital letter, which every reader compares: what the clerk
// typed is read here, at the box and again where the record is written.

#include <QString>
#include <QStringView>

namespace kovra {

// The letter typed, in either case with blanks around it, when it is one of
// `letters` (capitals); empty for anything else, an empty box included.
inline QString StoredLetter(const QString& typed, QStringView letters)
{
    const QString t = typed.trimmed().toUpper();
    return t.size() == 1 && letters.contains(t.at(0)) ? t : QString();
}

}  // namespace kovra
