/*
 * Loads the colour scheme for the background, help and user areas from Color_Mst into globals, and
 * converts the stored Windows colour numbers to QColor. If SetColorGlobal is anything but "N", the
 * "Temp" scheme is used. Otherwise the host's own scheme is used when it has rows, and "Temp" when
 * it does not. A DbError in either step is swallowed, so ColorScheme and the areas keep the values
 * they had before.
 */
#include "ClrSetup.h"
#include "DataAccess.h"
#include "LoginState.h"

#include <QGuiApplication>
#include <QPalette>

namespace kovra {

ClrSetup ClrBackGround;
ClrSetup ClrHelp;
ClrSetup ClrUser;
QString ColorScheme;

namespace {

// Windows system colour indexes and their nearest palette roles.
QColor systemColor(int index)
{
    const QPalette p = QGuiApplication::palette();
    switch (index) {
    case 0: return p.color(QPalette::Mid);                // scroll bar
    case 1: return p.color(QPalette::Dark);               // desktop
    case 2: return p.color(QPalette::Highlight);          // active caption
    case 3: return p.color(QPalette::Mid);                // inactive caption
    case 4: return p.color(QPalette::Window);             // menu
    case 5: return p.color(QPalette::Base);               // window
    case 6: return p.color(QPalette::Shadow);             // window frame
    case 7: return p.color(QPalette::WindowText);         // menu text
    case 8: return p.color(QPalette::Text);               // window text
    case 9: return p.color(QPalette::HighlightedText);    // caption text
    case 10: case 11: return p.color(QPalette::Mid);      // borders
    case 12: return p.color(QPalette::Dark);              // application workspace
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);            // button face
    case 16: return p.color(QPalette::Dark);              // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 18: return p.color(QPalette::ButtonText);
    case 19: return p.color(QPalette::Disabled, QPalette::WindowText);
    case 20: return p.color(QPalette::Light);             // button highlight
    case 21: return p.color(QPalette::Shadow);            // 3D dark shadow
    case 22: return p.color(QPalette::Midlight);          // 3D light
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    default: return QColor(Qt::black);
    }
}

// Only the BackGround area carries the report and save colours. Note that the report colour is
// read from column Cm_Rpt.
void fillArea(ClrSetup& area, const RecordSet& r, const QString& name, bool withReportAndButton)
{
    area.Cm_Area = name;
    area.Cm_Fc = r.value(QStringLiteral("Cm_Fc"));
    area.Cm_Fcf = r.value(QStringLiteral("Cm_Fcf"));
    area.Cm_Bc = r.value(QStringLiteral("Cm_Bc"));
    area.Cm_Bcf = r.value(QStringLiteral("Cm_Bcf"));
    if (withReportAndButton) {
        area.Cm_RptClr = r.value(QStringLiteral("Cm_Rpt"));
        area.Cm_SaveClr = r.value(QStringLiteral("Cm_SaveClr"));
    }
}

}  // namespace

QColor winColor(const QVariant& value)
{
    qint64 n = 0;
    if (value.isValid() && !value.isNull()) {
        bool ok = false;
        n = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            n = 0;
    }
    // Negative inputs wrap around. For example, -2147483643 becomes 0x80000005.
    const quint32 v = quint32(n);
    // When the high bit is set, the low 16 bits are a system colour index. For example, 0x80000005
    // maps to index 5, the window Base colour.
    if (v & 0x80000000u)
        return systemColor(int(v & 0xFFFFu));
    // Otherwise the value is read as 0x00BBGGRR, with red in the low byte. So 255 gives pure red,
    // and an empty or non-numeric value gives black.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void LoadColorScheme()
{
    try {
        if (SetColorGlobal != u"N") {
            ColorScheme = QStringLiteral("Temp");
        } else {
            RecordSet own;
            ColorScheme = own.open(Cn(), QStringLiteral("SELECT * FROM Color_Mst WHERE Cm_Scheme = ?"), {HostName})
                              ? HostName.trimmed()
                              : QStringLiteral("Temp");
        }
    } catch (const DbError&) {
    }
    try {
        RecordSet r;
        // If the scheme has no rows, nothing is changed. Areas whose rows are missing, or whose
        // names are not among the three read here, keep their earlier colours.
        if (!r.open(Cn(), QStringLiteral("SELECT * FROM Color_Mst WHERE Cm_Scheme = ?"), {ColorScheme}))
            return;
        for (; !r.eof(); r.moveNext()) {
            const QString area = r.text(QStringLiteral("Cm_Area"));
            if (area == u"BackGround")
                fillArea(ClrBackGround, r, area, true);
            else if (area == u"Help")
                fillArea(ClrHelp, r, area, false);
            else if (area == u"User")
                fillArea(ClrUser, r, area, false);
        }
    } catch (const DbError&) {
    }
}

}  // namespace kovra
