/*
 * Item builders, the paper size in twips and a process-wide registry of layout builders by name.
 * Each builder fills a default Item and then sets the fields its kind needs. Layouts are stored as
 * functions and built afresh on every layoutNamed call, so a caller may change its copy freely. A
 * mutex guards the registry, but a builder itself runs outside the lock.
 */
#include "ReportLayout.h"
#include "ReportError.h"

#include <QHash>
#include <QMutex>
#include <QSizeF>

namespace kovra::report {

namespace {

Item make(Item::Kind kind, const QString& text, int left, int top, int width, Align align)
{
    Item i;
    i.kind = kind;
    i.text = text;
    i.left = left;
    i.top = top;
    i.width = width;
    i.align = align;
    return i;
}

struct Registry {
    QMutex mutex;
    QHash<QString, std::function<Layout()>> builders;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// 1440 twips per inch over 25.4 mm per inch: A4's 210 mm gives qRound(11905.5…) = 11906.
int twipsOf(double mm) { return qRound(mm * 1440.0 / 25.4); }

}  // namespace

Item text(const QString& t, int left, int top, int width, Align align)
{
    return make(Item::Kind::Text, t, left, top, width, align);
}

Item field(const QString& column, int left, int top, int width, Align align)
{
    return make(Item::Kind::Field, column, left, top, width, align);
}

Item value(const QString& name, int left, int top, int width, Align align)
{
    return make(Item::Kind::Value, name, left, top, width, align);
}

Item pageText(const QString& pattern, int left, int top, int width, Align align)
{
    return make(Item::Kind::Page, pattern, left, top, width, align);
}

Item groupValue(int level, int left, int top, int width, Align align)
{
    Item i = make(Item::Kind::GroupValue, {}, left, top, width, align);
    i.level = level;
    return i;
}

Item sum(const QString& column, SumOver over, int left, int top, int width, Align align)
{
    Item i = make(Item::Kind::Sum, column, left, top, width, align);
    i.over = over;
    i.format = Format::Amount;
    return i;
}

Item line(int x1, int y1, int x2, int y2)
{
    // A line keeps its end point as a width and height, which may be negative: line(100, 50, 40,
    // 50) has width -60 and height 0.
    Item i = make(Item::Kind::Line, {}, x1, y1, x2 - x1, Align::Left);
    i.height = y2 - y1;
    return i;
}

int Layout::pageWidth() const
{
    const QSizeF mm = QPageSize(paper).size(QPageSize::Millimeter);
    // Landscape swaps the sides, so A4 landscape is 16838 twips wide (297 mm).
    return twipsOf(landscape ? mm.height() : mm.width());
}

int Layout::pageHeight() const
{
    const QSizeF mm = QPageSize(paper).size(QPageSize::Millimeter);
    return twipsOf(landscape ? mm.width() : mm.height());
}

void registerLayout(const QString& name, std::function<Layout()> build)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // insert replaces any earlier builder registered under the same name.
    r.builders.insert(name, std::move(build));
}

bool hasLayout(const QString& name)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.builders.contains(name);
}

QStringList layoutNames()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    QStringList names = r.builders.keys();
    names.sort();
    return names;
}

Layout layoutNamed(const QString& name)
{
    std::function<Layout()> build;
    {
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        // The builder is copied out so that it runs without the lock held; it may then look up or
        // register layouts itself without blocking on this non-recursive mutex.
        build = r.builders.value(name);
    }
    if (!build)
        throw ReportError(QStringLiteral("No report layout is named \"%1\".").arg(name));
    Layout l = build();
    // A builder that leaves the name empty gets the name it was registered under.
    if (l.name.isEmpty())
        l.name = name;
    return l;
}

}  // namespace kovra::report
