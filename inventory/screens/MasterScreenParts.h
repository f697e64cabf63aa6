#pragma once
// Small pieces the inventory master windows share.

#include "Decimal.h"
#include "PickList.h"

#include <QString>

class QLineEdit;

namespace kovra {

// "<select> WHERE <column> LIKE typed% ORDER BY <column>", letter case ignored.
ListQuery PrefixList(const QString& select, const QString& column, const QString& typed,
                     const QString& orderBy = {});

// Places the list at left, top, width, height (twips) above the window's
// controls and fills it with every row; a failed query shows its message.
void OpenPickListAt(PickList* list, int left, int top, int width, int height);

// The message of a Save that cannot go on, with the error icon.
void InvalidDataMessage();

// Typed letters in capitals, an apostrophe dropped: the rule of the name boxes.
int NameKeyFilter(int keyAscii);

// The box's leading number, 0 when there is none.
Decimal BoxNumber(const QLineEdit* box);

}  // namespace kovra
