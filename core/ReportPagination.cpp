/*
 * Turns a layout and its rows into a page model in one forward pass. The Paginator first checks
 * the layout against the rows and works out each group's row range. It then walks the rows: it
 * closes the footers of groups whose key changed, opens new headers and places the detail band,
 * starting a page whenever the next band does not fit. Body bands are placed either in twips
 * measured against the page footer or in whole lines when bodyLines is set. Page numbers and the
 * page count are filled in after the last page exists, because only then is the count known.
 */
#include "ReportPagination.h"
#include "DataAccess.h"
#include "Database.h"
#include "ReportError.h"
#include "TextFormat.h"

#include <QDate>
#include <QDateTime>

namespace kovra::report {

namespace {

// Money and Number columns are read with Decimal::fromDb. Other formats are parsed as amount text
// after commas are dropped, so "1,250.50" adds as 1250.50.
Decimal amountOf(const QVariant& v, Format f)
{
    if (f == Format::Money || f == Format::Number)
        return (!v.isValid() || v.isNull()) ? Decimal() : Decimal::fromDb(v);
    QString s = v.toString();
    s.remove(u',');
    return ValD(s);
}

QString cellText(const QVariant& v, Format f)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (f) {
    case Format::Text:
        if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
            return toDate(v).toString(QStringLiteral("dd/MM/yyyy"));
        return v.toString();
    case Format::Date: {
        const QDate d = toDate(v);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
    }
    // Blank amount text prints blank instead of going through FormatAmount.
    case Format::Amount:
        if (v.toString().trimmed().isEmpty())
            return {};
        return FormatAmount(amountOf(v, f));
    case Format::Money:
        return FormatAmount(amountOf(v, f));
    case Format::Number:
        return Decimal::fromDb(v).toString();
    }
    return {};
}

class Paginator {
public:
    Paginator(const Layout& l, const ReportRows& r, const ReportValues& v) : l_(l), rows_(r), values_(v)
    {
        m_.layoutName = l.name;
        m_.paper = l.paper;
        m_.landscape = l.landscape;
        m_.pageWidth = l.pageWidth();
        m_.pageHeight = l.pageHeight();
        // Line mode divides by the detail height in lineCost, so a zero or negative height is
        // refused here.
        if (l.bodyLines > 0 && l.detail.height <= 0)
            throw ReportError(QStringLiteral("The layout \"%1\" counts lines but its detail band has no height.").arg(l.name));
        checkColumns();
        groupRanges();
    }

    PageModel run()
    {
        const int n = rows_.rowCount();
        const int levels = int(l_.groups.size());
        // With no rows, the first page starts for row -1, so the fields in its headers print
        // blank.
        startPage(n > 0 ? 0 : -1, true);
        for (int r = 0; r < n; ++r) {
            // changed is the outermost level whose key differs from the previous row; levels means
            // no level changed. With groups A and B and rows (x,1), (x,2), (y,2): row 1 gives
            // changed 1, which closes and reopens B only; row 2 gives changed 0, which closes B
            // then A and opens A then B.
            int changed = r == 0 ? 0 : levels;
            for (int g = 0; r > 0 && g < levels; ++g)
                if (groupKey(r, g) != groupKey(r - 1, g)) {
                    changed = g;
                    break;
                }
            // Footers close innermost first and take the previous row, so their fields and sums
            // belong to the group that just ended.
            if (r > 0)
                for (int g = levels - 1; g >= changed; --g)
                    place(l_.groups[g].footer, r - 1, g);
            for (int g = changed; g < levels; ++g) {
                // A group that asks for a new page gets one only when the body already holds
                // something, so the first group does not leave an empty page.
                if (l_.groups[g].newPage && !bodyEmpty_)
                    newPage(r);
                place(l_.groups[g].header, r, g);
            }
            place(l_.detail, r, -1);
        }
        for (int g = levels - 1; n > 0 && g >= 0; --g)
            place(l_.groups[g].footer, n - 1, g);
        // The report footer takes the last row, or -1 when there are no rows.
        place(l_.reportFooter, n - 1, -1);
        finishPage();
        fillPageNumbers();
        return std::move(m_);
    }

private:
    void checkColumns() const
    {
        if (rows_.columnCount() == 0)
            return;
        auto need = [&](const QString& col) {
            if (rows_.columnIndex(col) < 0)
                throw ReportError(QStringLiteral("The layout \"%1\" prints the column \"%2\", which its rows lack.")
                                      .arg(l_.name, col));
        };
        auto band = [&](const Band& b) {
            for (const Item& i : b.items) {
                if (i.kind == Item::Kind::Field || i.kind == Item::Kind::Sum)
                    need(i.text);
                // A group value's level must name an existing group; each group's own column was
                // already checked in the loop below.
                if (i.kind == Item::Kind::GroupValue && (i.level < 0 || i.level >= l_.groups.size()))
                    throw ReportError(QStringLiteral("The layout \"%1\" shows group %2, which it does not have.")
                                          .arg(l_.name).arg(i.level));
            }
        };
        for (const Group& g : l_.groups) {
            need(g.column);
            band(g.header);
            band(g.footer);
        }
        for (const Band* b : {&l_.reportHeader, &l_.pageHeader, &l_.detail, &l_.pageFooter, &l_.reportFooter})
            band(*b);
    }

    QString groupKey(int row, int level) const
    {
        // Keys compare as text, so neighbouring values whose toString() is equal fall in one
        // group.
        return rows_.value(row, rows_.columnIndex(l_.groups[level].column)).toString();
    }

    // For every level and row: the first and one-past-last row of its group.
    void groupRanges()
    {
        const int n = rows_.rowCount();
        for (int g = 0; g < l_.groups.size(); ++g) {
            QList<int> start(n), end(n);
            int s = 0;
            for (int r = 0; r < n; ++r) {
                // A row starts a new group at level g when any key at levels 0 to g differs, so a
                // change in an outer group also splits every inner one.
                bool same = r > 0;
                for (int k = 0; same && k <= g; ++k)
                    same = groupKey(r, k) == groupKey(r - 1, k);
                if (!same)
                    s = r;
                start[r] = s;
            }
            // The backward pass gives each row the start of the next group as its end. Level-0
            // keys a, a, b give starts 0, 0, 2 and ends 2, 2, 3.
            int e = n;
            for (int r = n - 1; r >= 0; --r) {
                end[r] = e;
                if (start[r] == r)
                    e = r;
            }
            starts_ << start;
            ends_ << end;
        }
    }

    int lineCost(const Band& b) const
    {
        const int h = l_.detail.height;
        // Rounds up: with a 255-twip detail band, a 600-twip band costs (600 + 254) / 255 = 3
        // lines.
        return (b.height + h - 1) / h;
    }

    void startPage(int row, bool first)
    {
        m_.pages.append(Page());
        int y = l_.marginTop;
        if (first) {
            put(l_.reportHeader, y, row, -1);
            // Only the first page carries the report header, which sits above the page header.
            y += l_.reportHeader.height;
        }
        put(l_.pageHeader, y, row, -1);
        y += l_.pageHeader.height;
        bodyTop_ = y;
        y_ = y;
        lines_ = 0;
        bodyEmpty_ = true;
        // The body ends where the page footer begins, measured up from the bottom margin.
        const int footerTop = m_.pageHeight - l_.marginBottom - l_.pageFooter.height;
        if (l_.bodyLines > 0) {
            bodyBottom_ = bodyTop_ + l_.bodyLines * l_.detail.height;
            // A fixed line count that would run into the page footer is refused rather than
            // printed over it.
            if (bodyBottom_ > footerTop)
                throw ReportError(QStringLiteral("The layout \"%1\" cannot fit %2 lines on a page.")
                                      .arg(l_.name)
                                      .arg(l_.bodyLines));
        } else {
            bodyBottom_ = footerTop;
        }
        // Until a band is placed, the page footer uses the row the page started with.
        lastRow_ = row;
    }

    void finishPage()
    {
        // The page footer is drawn with the last row placed on this page, so its fields describe
        // that page's final row.
        put(l_.pageFooter, m_.pageHeight - l_.marginBottom - l_.pageFooter.height, lastRow_, -1);
    }

    void newPage(int row)
    {
        finishPage();
        startPage(row, false);
    }

    // A body band for `row` (level: the group the band belongs to, -1 for none).
    void place(const Band& b, int row, int level)
    {
        // A band with no height and no items takes no space and does not count as content on the
        // page.
        if (b.height <= 0 && b.items.isEmpty())
            return;
        if (l_.bodyLines > 0) {
            const int cost = lineCost(b);
            // A new page is taken only when something already sits on this one. A band taller than
            // the whole body therefore still lands on a fresh page, instead of starting pages
            // without end.
            if (!bodyEmpty_ && lines_ + cost > l_.bodyLines)
                newPage(row);
            put(b, bodyTop_ + lines_ * l_.detail.height, row, level);
            lines_ += cost;
        } else {
            if (!bodyEmpty_ && y_ + b.height > bodyBottom_)
                newPage(row);
            put(b, y_, row, level);
            y_ += b.height;
        }
        bodyEmpty_ = false;
        if (row >= 0)
            lastRow_ = row;
    }

    Decimal sumOf(const Item& i, int row, int level) const
    {
        int from = 0, to = rows_.rowCount();
        if (i.over == SumOver::Group && !l_.groups.isEmpty()) {
            // A sum in a detail, page or report band (level -1) uses the innermost group's range
            // for its row.
            const int g = level >= 0 ? level : int(l_.groups.size()) - 1;
            // With no row there is no group range, so the sum is zero.
            if (row < 0)
                return {};
            from = starts_[g][row];
            to = ends_[g][row];
        }
        const int col = rows_.columnIndex(i.text);
        Decimal total;
        for (int r = from; r < to; ++r)
            total += amountOf(rows_.value(r, col), i.format);
        return total;
    }

    QString itemText(const Item& i, int row, int level) const
    {
        switch (i.kind) {
        case Item::Kind::Text:
        case Item::Kind::Page:
            return i.text;
        case Item::Kind::Field:
            return row < 0 ? QString() : cellText(rows_.value(row, rows_.columnIndex(i.text)), i.format);
        case Item::Kind::Value:
            return values_.value(i.text);
        case Item::Kind::GroupValue:
            return row < 0 ? QString() : groupKey(row, i.level);
        case Item::Kind::Sum:
            return FormatAmount(sumOf(i, row, level));
        case Item::Kind::Line:
            break;
        }
        return {};
    }

    void put(const Band& b, int top, int row, int level)
    {
        Page& page = m_.pages.last();
        const int left = l_.marginLeft;
        for (const Item& i : b.items) {
            if (i.kind == Item::Kind::Line) {
                // Item positions are relative to the band; adding the left margin and the band's
                // top turns them into paper coordinates.
                page.rules << Rule{left + i.left, top + i.top, left + i.left + i.width, top + i.top + i.height};
                continue;
            }
            // The page text is stored with %1 and %2 untouched. Its page and index are recorded so
            // that fillPageNumbers can fill them once the page count is known.
            if (i.kind == Item::Kind::Page)
                pageRuns_ << std::pair{int(m_.pages.size()) - 1, int(page.texts.size())};
            page.texts << TextRun{left + i.left, top + i.top, i.width, i.height, itemText(i, row, level),
                                  i.align, i.bold, i.size, i.wrap};
        }
    }

    void fillPageNumbers()
    {
        const QString count = QString::number(m_.pages.size());
        for (auto [p, t] : pageRuns_) {
            QString& s = m_.pages[p].texts[t].text;
            // On page 2 of 5, "Page %1 of %2" becomes "Page 2 of 5".
            s.replace(QStringLiteral("%1"), QString::number(p + 1)).replace(QStringLiteral("%2"), count);
        }
    }

    const Layout& l_;
    const ReportRows& rows_;
    const ReportValues& values_;
    PageModel m_;
    QList<QList<int>> starts_, ends_;
    QList<std::pair<int, int>> pageRuns_;
    // y_ is the next free twip in measured mode, and lines_ counts the lines used in line mode.
    // bodyEmpty_ tells whether the current page body holds any band yet.
    int bodyTop_ = 0, bodyBottom_ = 0, y_ = 0, lines_ = 0, lastRow_ = -1;
    bool bodyEmpty_ = true;
};

QString alignCode(Align a)
{
    switch (a) {
    case Align::Left: return QStringLiteral("L");
    case Align::Right: return QStringLiteral("R");
    case Align::Center: return QStringLiteral("C");
    }
    return {};
}

QString quoted(QString s)
{
    // Backslashes are doubled first, so the backslashes added for quotes and newlines are not
    // doubled again.
    s.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'\n', QStringLiteral("\\n"));
    return u'"' + s + u'"';
}

}  // namespace

PageModel paginate(const Layout& layout, const ReportRows& rows, const ReportValues& values)
{
    return Paginator(layout, rows, values).run();
}

QString PageModel::toText() const
{
    QString out = QStringLiteral("layout %1, %2 x %3 twips%4, %5 pages\n")
                      .arg(quoted(layoutName))
                      .arg(pageWidth)
                      .arg(pageHeight)
                      .arg(landscape ? QStringLiteral(" landscape") : QString())
                      .arg(pages.size());
    for (int p = 0; p < pages.size(); ++p) {
        out += QStringLiteral("page %1\n").arg(p + 1);
        for (const TextRun& t : pages[p].texts) {
            // The style joins the alignment code and the point size, then adds b for bold and w
            // for wrap, as in "R10b".
            QString style = alignCode(t.align) + QString::number(t.size);
            if (t.bold)
                style += u'b';
            if (t.wrap)
                style += u'w';
            out += QStringLiteral("  text %1,%2 %3x%4 %5 %6\n")
                       .arg(t.x).arg(t.y).arg(t.width).arg(t.height).arg(style, quoted(t.text));
        }
        for (const Rule& r : pages[p].rules)
            out += QStringLiteral("  rule %1,%2 - %3,%4\n").arg(r.x1).arg(r.y1).arg(r.x2).arg(r.y2);
    }
    return out;
}

QString placedItemsText(const Layout& layout, const ReportValues& values)
{
    QString out = QStringLiteral("layout %1\n").arg(quoted(layout.name));
    // Only these five bands are listed; group headers and footers are not.
    const std::pair<const char*, const Band*> bands[] = {{"report header", &layout.reportHeader},
                                                         {"page header", &layout.pageHeader},
                                                         {"detail", &layout.detail},
                                                         {"page footer", &layout.pageFooter},
                                                         {"report footer", &layout.reportFooter}};
    for (const auto& [bandName, band] : bands) {
        out += QStringLiteral("%1, height %2\n").arg(QLatin1String(bandName)).arg(band->height);
        for (const Item& i : band->items) {
            QString what;
            switch (i.kind) {
            case Item::Kind::Text:
            case Item::Kind::Page:
                what = quoted(i.text);
                break;
            case Item::Kind::Field:
                what = u'=' + i.text;
                break;
            case Item::Kind::Value:
                what = quoted(values.value(i.text));
                break;
            case Item::Kind::GroupValue:
                what = QStringLiteral("group %1").arg(i.level);
                break;
            case Item::Kind::Sum:
                what = QStringLiteral("sum ") + i.text;
                break;
            case Item::Kind::Line:
                out += QStringLiteral("  line %1,%2 - %3,%4\n")
                           .arg(i.left).arg(i.top).arg(i.left + i.width).arg(i.top + i.height);
                continue;
            }
            out += QStringLiteral("  %1 %2 %3,%4 w%5 %6\n")
                       .arg(i.name.isEmpty() ? QStringLiteral("-") : i.name, what)
                       .arg(i.left).arg(i.top).arg(i.width)
                       .arg(alignCode(i.align));
        }
    }
    return out;
}

}  // namespace kovra::report
