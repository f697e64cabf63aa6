#pragma once
// Screens carry no colours or fonts of their own: ApplyFormStyle gives every
// control the fonts, sizes and colours of the current scheme when a screen is
// built, and one application-wide focus hook colours the entry field that has
// the focus (SetFocusColor).

#include <QColor>
#include <QString>

class QWidget;

namespace kovra {

// 1440 twips to the inch at 96 dots per inch.
int twipsToPixels(int twips);

// Base font size of the screens by FontSizeClass: "L" 14, "M" 12, "S" 10, else 0 (keep the design sizes).
int baseFontSize();

// Styles `form` and every named control in it (see the table in FormStyle.cpp),
// shrinks it by the form-size percentages and starts the focus colouring for it.
void ApplyFormStyle(QWidget* form, const QString& unused = {});

// Shrinks the form and the controls that no layout places by the percentages;
// both 0 changes nothing.
void ScaleForm(QWidget* form, qint64& widthPct, qint64& heightPct);

// Paints the field remembered from the last call back to the entry colour,
// then gives `control` the focus colour and remembers it when it is a text or
// masked box. forget = true only forgets the remembered field. The focus hook
// calls it for the entry fields of styled screens, and with no control when
// the remembered field loses the focus to anything else; screens call it with
// no control when they close.
void SetFocusColor(QWidget* control, QWidget* form = nullptr, bool forget = false);

// The button of the active mode is painted this orange-brown.
inline const QColor ActiveModeColor{0xB7, 0x77, 0x28};

}  // namespace kovra
