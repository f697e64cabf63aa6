#pragma once
// A banded report layout described in code: the page, then the bands (report
// header, page header, a header and footer per grouping column, detail, page
// footer, report footer), each a height and items placed in twips from the
// band's top left corner (1440 twips to the inch). Layouts are registered by
// name; each subsystem adds its own where it registers its screens.

#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>

namespace kovra::report {

enum class Align { Left, Right, Center };

// How a column's value becomes text.
enum class Format {
    Text,    // as it stands (a date value as dd/MM/yyyy)
    Date,    // a date column ('yyyy-MM-dd' text or a date) as dd/MM/yyyy; blank when empty
    Amount,  // an amount text, digit-group commas ignored, printed by FormatAmount; blank stays blank
    Money,   // a BIGINT ten-thousandths column printed by FormatAmount; null stays blank
    Number,  // a BIGINT ten-thousandths column as a plain number with the decimals it needs ("2.5"); null stays blank
};

// Whose rows a sum adds up.
enum class SumOver {
    Group,   // the band's own group (in a detail or page band: the innermost group)
    Report,  // every row
};

struct Item {
    enum class Kind {
        Text,        // `text` itself
        Field,       // the column `text` of the current row
        Value,       // the named value `text` (a plain text handed with the rows)
        Page,        // `text` with %1 the page number and %2 the page count
        GroupValue,  // the current value of group `level` (for a page header)
        Sum,         // the sum of column `text` over `over`
        Line,        // a ruled line from (left, top) to (left + width, top + height)
    };
    Kind kind = Kind::Text;
    QString text;
    QString name;  // the control's name on a form layout ("LblBillNo"); may be empty
    int left = 0, top = 0, width = 0, height = 255;
    Align align = Align::Left;
    bool bold = false;
    int size = 10;  // points
    bool wrap = false;
    Format format = Format::Text;
    SumOver over = SumOver::Group;
    int level = 0;

    // Chained setters for layouts written as tables.
    Item& bolded(bool on = true) { bold = on; return *this; }
    Item& sized(int points) { size = points; return *this; }
    Item& wrapped(bool on = true) { wrap = on; return *this; }
    Item& tall(int twips) { height = twips; return *this; }
    Item& as(Format f) { format = f; return *this; }
    Item& named(const QString& control) { name = control; return *this; }
};

Item text(const QString& text, int left, int top, int width, Align align = Align::Left);
Item field(const QString& column, int left, int top, int width, Align align = Align::Left);
Item value(const QString& name, int left, int top, int width, Align align = Align::Left);
// "Page %1 of %2"; pageNumber() and pageCount() are "%1" and "%2".
Item pageText(const QString& pattern, int left, int top, int width, Align align = Align::Left);
Item groupValue(int level, int left, int top, int width, Align align = Align::Left);
// A column summed as amounts (Format::Amount unless `as` says Money).
Item sum(const QString& column, SumOver over, int left, int top, int width, Align align = Align::Right);
Item line(int x1, int y1, int x2, int y2);

struct Band {
    int height = 0;
    QList<Item> items;
};

struct Group {
    QString column;        // rows sorted by it; a new group where its value changes
    Band header, footer;
    bool newPage = false;  // each group begins on a new page
};

struct Layout {
    QString name;
    QPageSize::PageSizeId paper = QPageSize::A4;
    bool landscape = false;
    int marginLeft = 720, marginTop = 720, marginRight = 720, marginBottom = 720;

    Band reportHeader, pageHeader, detail, pageFooter, reportFooter;
    QList<Group> groups;  // outermost first

    // When above zero the page body holds exactly this many lines of the
    // detail band's height: a detail row takes one line and every other body
    // band as many lines as its height needs, so a page index can count lines.
    int bodyLines = 0;

    // The paper's size in twips, turned for landscape.
    int pageWidth() const;
    int pageHeight() const;
};

// The layouts by name.
void registerLayout(const QString& name, std::function<Layout()> build);
bool hasLayout(const QString& name);
QStringList layoutNames();
// Throws ReportError when no layout of that name is registered.
Layout layoutNamed(const QString& name);

}  // namespace kovra::report
