#pragma once
// Colour schemes: the fourteen colours of a scheme as the texts the colour
// screen shows, the sixteen fixed palettes and the base palette, and the
// rewrite of a scheme's three "Color_Mst" rows.

#include <QString>
#include <array>

namespace kovra {

// The fourteen colours, in the order of the palette table.
enum class SchemeColor {
    BgBack, BgFore, BgSelection, BgCaption, Report, Button,
    HlpBack, HlpFore, HlpBackFixed, HlpForeFixed,
    UsrBack, UsrFore, UsrBackFixed, UsrForeFixed,
};
constexpr int SchemeColorCount = 14;

// Windows colour numbers as signed decimal text, exactly as stored.
struct SchemeColors {
    std::array<QString, SchemeColorCount> text;
    QString& operator[](SchemeColor c) { return text[size_t(c)]; }
    const QString& operator[](SchemeColor c) const { return text[size_t(c)]; }
    bool operator==(const SchemeColors&) const = default;
};

// The palette of "Default n" (1 to 16); n outside that range gives the base
// palette, which no button offers.
const SchemeColors& paletteColors(int n);
constexpr int PaletteCount = 16;

// The rows of scheme `name` read into `colors`: an area without a row leaves
// its colours as they are. False when the scheme has no rows or cannot be read.
bool readScheme(const QString& name, SchemeColors& colors);

// Replaces the three rows of scheme `name` in one transaction; after the
// commit ClrBackGround, ClrHelp and ClrUser take the same values. Throws
// DbError and changes nothing on a failure.
void writeScheme(const QString& name, const SchemeColors& colors);

}  // namespace kovra
