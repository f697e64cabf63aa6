#pragma once
// Colour schemes: one ClrSetup per screen area, filled at login from
// "Color_Mst" and read by the form styling and the focus colouring.

#include <QColor>
#include <QString>
#include <QVariant>

namespace kovra {

// One area of a colour scheme. Each property holds the value as stored
// (a Windows colour number as text or number); winColor() turns it into a colour.
class ClrSetup {
public:
    QVariant Cm_RptClr;   // "Cm_Rpt": back colour of rich text boxes
    QVariant Cm_SaveClr;  // back colour of command buttons
    QVariant Cm_Bcf;      // fixed back colour (focus colour in the background area)
    QVariant Cm_Bc;       // back colour
    QVariant Cm_Fcf;      // fixed fore colour
    QVariant Cm_Fc;       // fore colour
    QVariant Cm_Area;     // "BackGround", "Help" or "User"
};

// Screens, frames, labels, buttons and the focus colour.
extern ClrSetup ClrBackGround;
// The pick-list grid.
extern ClrSetup ClrHelp;
// Entry fields and the other grids.
extern ClrSetup ClrUser;
// The scheme loaded at login: "Temp" or the workstation's host name.
extern QString ColorScheme;

// A Windows colour number (0x00BBGGRR, red in the low byte; 0x80000000 + n
// is system colour n) as a colour. Empty or unreadable values are 0, black.
QColor winColor(const QVariant& value);

// Fills the three areas from the scheme this workstation uses: its own
// (named after HostName) when the company's colour setting is "N" and such
// rows exist, else "Temp". Every failure is passed over.
void LoadColorScheme();

}  // namespace kovra
