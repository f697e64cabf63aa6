#pragma once
// Drawing a page model with QPainter: to a PDF file (QPdfWriter at 1440 dpi,
// so a unit is a twip), to any paged device (a QPrinter included: the
// preview hands its printer here) and to an image. One font family,
// Liberation Sans, metric-compatible with Arial; each text is clipped to its box.

#include "ReportPagination.h"

#include <QImage>

class QPainter;
class QPagedPaintDevice;

namespace kovra::report {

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
