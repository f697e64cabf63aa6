/*
 * Draws a page model's rules and text runs with QPainter in twips, scaling the painter so a twip
 * maps to the target's dots. renderPages sets the device to the model's paper without margins,
 * opens one painter and hands each page in turn to paintPage; writePdf and pageImage feed it a PDF
 * writer or a white image. drawnFont shrinks a run's font until its text fits its box, and
 * paintPage draws with it unclipped.
 */
#include "ReportRender.h"
#include "ReportError.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace kovra::report {

namespace {

constexpr double TwipsPerInch = 1440.0;

QFont fontAt(const TextRun& t, int twips)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    // Sizes in twips (20 to the point), so the painter's scale carries them.
    f.setPixelSize(qMax(1, twips));
    f.setBold(t.bold);
    return f;
}

int alignFlags(const TextRun& t)
{
    // Text always sits at the top of its box; only the horizontal placement follows the run.
    int flags = Qt::AlignTop;
    switch (t.align) {
    case Align::Left: flags |= Qt::AlignLeft; break;
    case Align::Right: flags |= Qt::AlignRight; break;
    case Align::Center: flags |= Qt::AlignHCenter; break;
    }
    if (t.wrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

bool fits(const TextRun& t, const QFont& f)
{
    // Both sides are floored to 1 so a zero-sized box still measures; the text fits only when
    // neither its width nor its height exceeds the box.
    const QRectF box(0, 0, qMax(t.width, 1), qMax(t.height, 1));
    const QRectF needed = QFontMetricsF(f).boundingRect(box, alignFlags(t), t.text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

QPageLayout pageLayoutOf(const PageModel& m)
{
    return QPageLayout(QPageSize(m.paper), m.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

}  // namespace

QFont drawnFont(const TextRun& run)
{
    // Points times 20: a 10 point run asks for 200 twips.
    const int own = qMax(1, run.size * 20);
    const QFont f = fontAt(run, own);
    if (run.text.isEmpty())
        return f;
    const QRectF box(0, 0, qMax(run.width, 1), qMax(run.height, 1));
    const QSizeF needed = QFontMetricsF(f).boundingRect(box, alignFlags(run), run.text).size();
    if (needed.width() <= box.width() && needed.height() <= box.height())
        return f;
    // A text's size grows with its font's: one step to the size that should
    // fit, then a little smaller while it does not (wrapping, rounding).
    const int smallest = qMin(own, int(SmallestPoints * 20));
    // The scale is taken from the tighter side. For example, own 200 and text 500 wide in a 300
    // box give 0.6, so the loop starts at 120 and then tries 114, 108, 102 and so on, each step
    // rounding down.
    const double scale = qMin(box.width() / needed.width(), box.height() / needed.height());
    // The loop never tests `smallest` itself; when nothing above it fits, the smallest font is
    // returned whether or not the text fits in it.
    for (int size = qBound(smallest, int(own * scale), own); size > smallest; size = size * 19 / 20) {
        const QFont smaller = fontAt(run, size);
        if (fits(run, smaller))
            return smaller;
    }
    return fontAt(run, smallest);
}

// An empty text never counts as cut.
bool drawnCut(const TextRun& run) { return !run.text.isEmpty() && !fits(run, drawnFont(run)); }

void paintPage(QPainter& painter, const PageModel& model, int index)
{
    // An index outside the pages draws nothing.
    if (index < 0 || index >= model.pages.size())
        return;
    const Page& page = model.pages[index];
    painter.save();
    painter.setPen(QPen(Qt::black, 15));  // a rule of 3/4 point
    for (const Rule& r : page.rules)
        painter.drawLine(r.x1, r.y1, r.x2, r.y2);
    // Resets the pen to its default width for text after the thick rule pen.
    painter.setPen(Qt::black);
    for (const TextRun& t : page.texts) {
        if (t.text.isEmpty())
            continue;
        painter.setFont(drawnFont(t));
        // Not clipped: a figure is printed whole even past a box too small for it.
        painter.drawText(QRect(t.x, t.y, qMax(t.width, 1), qMax(t.height, 1)), alignFlags(t), t.text);
    }
    // Paired with save(), so the caller's painter state comes back unchanged.
    painter.restore();
}

void renderPages(const PageModel& model, QPagedPaintDevice& device)
{
    device.setPageLayout(pageLayoutOf(model));
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("The report \"%1\" cannot be printed.").arg(model.layoutName));
    // The x and y scales are taken separately, because a device's horizontal and vertical dpi may
    // differ.
    const double scale = device.logicalDpiX() / TwipsPerInch;
    for (int p = 0; p < model.pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        // Reset on each page so the scales do not multiply from one page to the next.
        painter.resetTransform();
        painter.scale(scale, device.logicalDpiY() / TwipsPerInch);
        paintPage(painter, model, p);
    }
    painter.end();
}

void writePdf(const PageModel& model, const QString& path)
{
    {
        // QPdfWriter says nothing when it cannot open its file.
        QFile probe(path);
        // Opening for writing creates or empties the file; it closes at the end of this block,
        // before QPdfWriter opens it.
        if (!probe.open(QIODevice::WriteOnly))
            throw ReportError(QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, probe.errorString()));
    }
    QPdfWriter pdf(path);
    // With 1440 dpi, renderPages's scale is 1 and drawing units are twips as they stand.
    pdf.setResolution(int(TwipsPerInch));
    pdf.setTitle(model.layoutName);
    pdf.setCreator(QStringLiteral("Kovra Accounting System"));
    renderPages(model, pdf);
}

QImage pageImage(const PageModel& model, int index, int dpi)
{
    const double scale = dpi / TwipsPerInch;
    // For example, a page 12240 twips wide at 96 dpi is 816 pixels; qCeil keeps a fraction of a
    // pixel from being cut off.
    QImage img(qCeil(model.pageWidth * scale), qCeil(model.pageHeight * scale), QImage::Format_RGB32);
    // Dots per inch over 0.0254 metre: 96 dpi gives 3780 dots per metre.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    paintPage(painter, model, index);
    painter.end();
    return img;
}

}  // namespace kovra::report
