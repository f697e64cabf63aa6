/*
 * Turns a fixed table of palette numbers into the colour texts the colour screen shows, and reads
 * and writes a scheme's rows in Color_Mst. paletteColors builds every palette once and picks one
 * by its button number. readScheme fills colours area by area from one scheme's rows. writeScheme
 * replaces the three area rows in one transaction and copies the values into the live ClrSetup
 * objects only after the commit. kAreas ties each area name to its live object and to the four
 * colour slots its row columns carry.
 */
#include "ColorSchemes.h"

#include "ClrSetup.h"
#include "DataAccess.h"
#include "Database.h"

namespace kovra {

namespace {

// Decimal colour numbers, one row per palette in SchemeColor order; the last
// row is the base palette.
constexpr qint64 kPalettes[PaletteCount + 1][SchemeColorCount] = {
    {6395268, 65535, 10222000, 65535, 13893350, 5281402, 16761024, -2147483630, 3817270, 16777215, 15066597, -2147483630, 32896, 8438015},
    {1522282, 6601716, 8239604, 65535, 8043251, 1863575, 10994428, -2147483630, 2575950, 16777215, 13565436, -2147483630, 32896, 8438015},
    {6767640, 14536825, 8421631, 65535, 16775137, 8541250, 14407374, -2147483630, 7694895, 16631191, 13222582, -2147483630, 8479551, 12963751},
    {0, 16777215, 8438015, 16777215, 16777215, 8421504, 14737632, -2147483630, 0, 16777215, 16777215, 0, 0, 16777215},
    {4011124, 11972056, 8438015, 7430106, 12632319, 4272805, 13484526, 128, 8610485, 13486076, 12640511, -2147483630, 5910688, 11972056},
    {5667100, 8899871, 10222000, 8899871, 13041340, 4225364, 14677973, 16384, 16384, 10673563, 12713418, -2147483640, 3037245, 7455129},
    {3556500, 6992377, 8454143, 8454143, 14278399, 4414121, 10796283, 16448, 4011124, 8421631, 12566525, -2147483640, 3556500, 8438015},
    {32896, 12648447, 8421631, 506592, 13105406, 3706014, 12648447, 16448, 1019541, 12648447, 12579581, -2147483640, 16448, 49344},
    {6186024, 8894516, 65535, 10873365, 16708566, 8894516, 12648384, 16448, 13660442, 16571267, 13696428, -2147483640, 4687107, 15909011},
    {8287832, 16777215, 65535, 16708566, 15659990, 8152664, 16639662, 16448, 13660442, 16571267, 14675167, 0, 13618168, 0},
    {6520470, -2147483633, 12632319, -2147483630, 11327997, 5342370, 12648447, -2147483640, 8438015, -2147483630, 12640511, -2147483640, 4942473, -2147483630},
    {4942473, -2147483633, 12632319, -2147483630, 11327997, 5342370, 12648447, -2147483640, 8438015, -2147483630, 12640511, -2147483640, 4942473, -2147483630},
    {4942473, -2147483633, 12632319, -2147483630, 11327997, 5342370, 12648447, -2147483640, 8438015, -2147483630, 12640511, -2147483640, 4942473, -2147483630},
    {16777215, -2147483630, 8438015, -2147483630, 16777215, -2147483633, 16777215, -2147483630, 16777215, -2147483630, 16777215, -2147483630, 16777215, -2147483630},
    {-2147483633, -2147483630, 12648384, -2147483630, 14278399, -2147483633, -2147483633, -2147483630, -2147483633, -2147483630, -2147483633, -2147483630, -2147483633, -2147483630},
    {11520984, 13434879, 65535, 510688, 13105406, 3706014, 11520984, 16448, 1019541, 12648447, 12579581, -2147483640, 16448, 49344},
    {4194304, 14257668, 65535, 16708566, 16708566, 10904346, 16639662, 16448, 13660442, 16571267, 16772319, -2147483640, 14053168, 15909011},
};

// Each number becomes decimal text, so palettes and colours loaded from Color_Mst hold the same
// kind of value and can be compared with SchemeColors::operator==.
std::array<SchemeColors, PaletteCount + 1> makePalettes()
{
    std::array<SchemeColors, PaletteCount + 1> out;
    for (int p = 0; p <= PaletteCount; ++p)
        for (int c = 0; c < SchemeColorCount; ++c)
            out[size_t(p)].text[size_t(c)] = QString::number(kPalettes[p][c]);
    return out;
}

// One area's row: which colours go into Cm_Fc, Cm_Fcf, Cm_Bc, Cm_Bcf (and,
// for the background, Cm_Rpt and Cm_SaveClr).
struct Area {
    // The name as it is stored in Cm_Area and matched by readScheme.
    const char* name;
    // The global object the screens paint from, which writeScheme overwrites.
    ClrSetup* live;
    SchemeColor fc, fcf, bc, bcf;
    // True only for the BackGround row, which alone also carries the Report and Button colours in
    // Cm_Rpt and Cm_SaveClr.
    bool reportAndButton;
};

const Area kAreas[] = {
    {"BackGround", &ClrBackGround, SchemeColor::BgFore, SchemeColor::BgCaption, SchemeColor::BgBack,
     SchemeColor::BgSelection, true},
    {"Help", &ClrHelp, SchemeColor::HlpFore, SchemeColor::HlpForeFixed, SchemeColor::HlpBack,
     SchemeColor::HlpBackFixed, false},
    {"User", &ClrUser, SchemeColor::UsrFore, SchemeColor::UsrForeFixed, SchemeColor::UsrBack,
     SchemeColor::UsrBackFixed, false},
};

}  // namespace

const SchemeColors& paletteColors(int n)
{
    // A function-local static, so the seventeen palettes are built on the first call and shared by
    // every later one.
    static const std::array<SchemeColors, PaletteCount + 1> palettes = makePalettes();
    // Example: n = 1 picks row 0 and n = 16 picks row 15, while n = 0 or n = 17 both pick row 16,
    // the base palette.
    return palettes[size_t(n >= 1 && n <= PaletteCount ? n - 1 : PaletteCount)];
}

bool readScheme(const QString& name, SchemeColors& colors)
{
    try {
        RecordSet r;
        // The trimmed name matches the trimmed name writeScheme stores. When the open fails, the
        // function returns false and colors is left untouched.
        if (!r.open(Cn(), QStringLiteral("SELECT * FROM Color_Mst WHERE Cm_Scheme = ?"), {name.trimmed()}))
            return false;
        // A row whose Cm_Area matches no entry in kAreas changes nothing. When two rows name the
        // same area, the later row's values win.
        for (; !r.eof(); r.moveNext()) {
            const QString areaName = r.text(QStringLiteral("Cm_Area"));
            for (const Area& a : kAreas) {
                if (areaName != QLatin1String(a.name))
                    continue;
                colors[a.fc] = r.text(QStringLiteral("Cm_Fc"));
                colors[a.fcf] = r.text(QStringLiteral("Cm_Fcf"));
                colors[a.bc] = r.text(QStringLiteral("Cm_Bc"));
                colors[a.bcf] = r.text(QStringLiteral("Cm_Bcf"));
                if (a.reportAndButton) {
                    colors[SchemeColor::Report] = r.text(QStringLiteral("Cm_Rpt"));
                    colors[SchemeColor::Button] = r.text(QStringLiteral("Cm_SaveClr"));
                }
            }
        }
        return true;
    } catch (const DbError&) {
        return false;
    }
}

void writeScheme(const QString& name, const SchemeColors& colors)
{
    const QString scheme = name.trimmed();
    {
        Connection& c = Cn();
        WriteTransaction tx(c);
        for (const Area& a : kAreas) {
            const QString area = QLatin1String(a.name);
            // The row is deleted before the insert, so repeated saves still leave one row per area
            // and scheme.
            c.exec(QStringLiteral("DELETE FROM Color_Mst WHERE Cm_Area = ? AND Cm_Scheme = ?"), {area, scheme});
            // The Help and User rows get a SQL NULL text in Cm_Rpt and Cm_SaveClr rather than an
            // empty string.
            const QVariant nullText(QMetaType::fromType<QString>());
            c.exec(QStringLiteral("INSERT INTO Color_Mst (Cm_Area, Cm_Fc, Cm_Fcf, Cm_Bc, Cm_Bcf, Cm_Rpt, Cm_SaveClr, "
                                  "Cm_Scheme) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {area, colors[a.fc], colors[a.fcf], colors[a.bc],
                    colors[a.bcf],
                    a.reportAndButton ? colors[SchemeColor::Report] : nullText,
                    a.reportAndButton ? colors[SchemeColor::Button] : nullText, scheme});
        }
        // If any statement above throws, control leaves before this commit and before the copy
        // below, so the live colours keep their old values.
        tx.commit();
    }
    // Screens opened from now on paint with the new colours.
    for (const Area& a : kAreas) {
        ClrSetup& live = *a.live;
        live.Cm_Area = QLatin1String(a.name);
        live.Cm_Fc = colors[a.fc];
        live.Cm_Fcf = colors[a.fcf];
        live.Cm_Bc = colors[a.bc];
        live.Cm_Bcf = colors[a.bcf];
        // The live Help and User objects keep their own Cm_RptClr and Cm_SaveClr, because only the
        // background row sets them.
        if (a.reportAndButton) {
            live.Cm_RptClr = colors[SchemeColor::Report];
            live.Cm_SaveClr = colors[SchemeColor::Button];
        }
    }
}

}  // namespace kovra
