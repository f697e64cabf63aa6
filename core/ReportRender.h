#pragma once
// Drawing a page model with QPainter: to a PDF file (QPdfWriter at 1440 dpi,
// so a unit is a twip), to any paged device (a QPrinter included: the
// preview hands its printer here) and to an image. One font family,
// Liberation Sans, metric-compatible with Arial. A text wider than its box
// (a figure of many digits) is drawn smaller until it fits, never cut.

#include "ReportPagination.h"

#include <QFont>
#include <QImage>

class QPainter;
class QPagedPaintDevice;

namespace kovra::report {

// The smallest size, in points, a text is made to fit its box; a box too
// small even for that is a fault of its layout.
inline constexpr double SmallestPoints = 4.0;

// The font a run is drawn in: its own size, or the largest smaller one (to
// SmallestPoints) at which its text fits its box. Pixel sizes in twips.
QFont drawnFont(const TextRun& run);
// True when the run's text, in drawnFont, still does not fit its box.
bool drawnCut(const TextRun& run);

// Draws page `index` of the model; the painter's units are twips from the
// paper's top left corner.
void paintPage(QPainter& painter, const PageModel& model, int index);

// Every page onto the device, its pages set to the model's paper without
// margins. A QPrinter must print the full page (setFullPage(true)).
void renderPages(const PageModel& model, QPagedPaintDevice& device);

// Throws ReportError when the file cannot be written.
void writePdf(const PageModel& model, const QString& path);

// Page `index` drawn on white at `dpi`.
QImage pageImage(const PageModel& model, int index, int dpi = 96);

}  // namespace kovra::report
