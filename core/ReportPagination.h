#pragma once
// Pagination: a layout, its rows and named values become a page model, pages
// of positioned text runs and ruled lines in twips from the paper's top left
// corner, with page numbers filled in. It uses no fonts, painter or widgets, so
// the same input always gives the same model: a text longer than its box stays
// whole here and is drawn smaller to fit.

#include "ReportLayout.h"
#include "ReportRows.h"
#include "ReportValues.h"

#include <QList>
#include <QPageSize>
#include <QString>

namespace kovra::report {

struct TextRun {
    int x = 0, y = 0, width = 0, height = 0;
    QString text;
    Align align = Align::Left;
    bool bold = false;
    int size = 10;
    bool wrap = false;
};

struct Rule {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Page {
    QList<TextRun> texts;
    QList<Rule> rules;
};

struct PageModel {
    QString layoutName;
    QPageSize::PageSizeId paper = QPageSize::A4;
    bool landscape = false;
    int pageWidth = 0, pageHeight = 0;
    QList<Page> pages;

    // One line per page, text run and rule; compared as golden text.
    QString toText() const;
};

// Throws ReportError when the layout names a column the rows lack (rows with
// no columns at all print those items blank), when a group level is out of
// range, or when a fixed number of body lines cannot fit on the page.
PageModel paginate(const Layout& layout, const ReportRows& rows, const ReportValues& values);

// The layout's bands and items as a form designer lists them, one line per
// item: band, control name, what it prints (a fixed text, a named value
// filled from `values`, "=Column" for a field, a rule's end point), left,
// top, width and alignment in twips. Compared as golden text.
QString placedItemsText(const Layout& layout, const ReportValues& values);

}  // namespace kovra::report
