#pragma once
// A name no two records share (a ledger's, an item's, a site's, a list's
// entry) is kept in one form, so that what looks like one name on screen is
// one name to the check that refuses a second record of it: a non-breaking
// space, a tab or a run of blanks read as one blank, full-width letters and
// digits as their plain forms, no blanks at either end. Each save stores
// this form, and the check compares it.

#include <QString>

namespace kovra {

inline QString StoredName(const QString& typed)
{
    return typed.normalized(QString::NormalizationForm_KC).simplified();
}

}  // namespace kovra
