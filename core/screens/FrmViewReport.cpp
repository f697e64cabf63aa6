/*
 * Shows a printed report file as plain text and prints it. open keeps one viewer, placed as a
 * child window of the main window's area when there is one. The constructor's loadReport reads
 * RptFile, fills the zoom list and sets the font, fills the page boxes from the report's page
 * counts, and then clears those counts. displayText turns printer lines into readable text by
 * dropping escape codes and control characters. The page boxes feed PrepareFromToPages, which
 * copies the chosen pages, found by their "Page No: " lines, into a file of their own and shows
 * it.
 */
#include "FrmViewReport.h"
#include "Decimal.h"
#include "FormStyle.h"
#include "FrmMdi.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "RawPrint.h"
#include "Seams.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kovra {

namespace {

// Clears itself when the viewer is deleted, so current returns null and the next open builds a new
// viewer.
QPointer<FrmViewReport> g_current;

// A page box read as a whole number (no number reads as 0).
int pageNumber(const QLineEdit* box)
{
    return int(Decimal::leadingNumber(box->text()).toUnits(Rounding::HalfEven));
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    return l;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLineEdit* pageBox(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaximumWidth(60);
    return e;
}

bool isDigitOrBackspace(int ascii)
{
    return ascii == vk::Back || (ascii >= '0' && ascii <= '9');
}

}  // namespace

FrmViewReport* FrmViewReport::current() { return g_current.data(); }

FrmViewReport* FrmViewReport::open(QWidget* parent)
{
    // Only a viewer opened without a parent goes into the main window's area.
    QMdiArea* area = !parent && FrmMdi::instance() ? FrmMdi::instance()->area() : nullptr;
    if (!g_current) {
        g_current = new FrmViewReport(parent);
        if (area) {
            // A child window of the main window at its top left, as tall as
            // the area and as wide as the report's lines: a window of its own
            // was placed with its title bar above the screen.
            g_current->setWindowFlags(Qt::Widget);
            g_current->resize(g_current->readableSize(area->viewport()->size()));
            showInArea(area, g_current);
            return g_current.data();
        }
        g_current->setAttribute(Qt::WA_DeleteOnClose);
    }
    // An existing viewer inside the area is restored from minimised or maximised, made the active
    // child and raised, instead of being shown as a window.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(g_current->parentWidget())) {
        frame->showNormal();
        frame->mdiArea()->setActiveSubWindow(frame);
        frame->raise();
        return g_current.data();
    }
    g_current->show();
    g_current->raise();
    g_current->activateWindow();
    return g_current.data();
}

QSize FrmViewReport::readableSize(const QSize& room) const
{
    // The report's width in characters at the zoom shown, with the text box's
    // frame, margins and scroll bar, and the window's own margins.
    const QFontMetrics fm(rtbRep_->font());
    // The width is measured for at least 80 columns. Measuring by repeated 'M' gives the real line
    // width, since applyZoom sets a fixed-pitch font.
    const int columns = qMax(RptWidth, 80);
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int textWidth = fm.horizontalAdvance(QString(columns, u'M')) + 2 * int(rtbRep_->document()->documentMargin()) +
                          2 * rtbRep_->frameWidth() + scroll;
    const QMargins m = layout()->contentsMargins();
    const int width = qMax(textWidth + m.left() + m.right(), minimumSizeHint().width());
    // The frame's title bar and borders come on top of the size asked for.
    const int frame = 2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) +
                      style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The frame's borders and title bar are taken off the room in both directions. The width is
    // then clamped to what is left, and the height fills it.
    return QSize(qMin(width, room.width() - frame), room.height() - frame);
}

int FrmViewReport::pagesIn(const QString& text)
{
    int pages = 0;
    // Pages are the pieces between form feeds that hold more than blanks. For example, "a", form
    // feed, form feed, "b", form feed splits into "a", empty, "b" and empty, which counts 2.
    for (const QString& page : text.split(u'\f'))
        if (!page.trimmed().isEmpty())
            ++pages;
    return pages;
}

FrmViewReport::FrmViewReport(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmViewReport"));
    setWindowTitle(QStringLiteral("Report Viewer"));

    cmbZoom_ = new QComboBox(this);
    cmbZoom_->setObjectName(QStringLiteral("CmbZoom"));
    cmdPrint_ = button("CmdPrint", QString(), this);
    cmdPrint_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmdPrint_->setToolTip(QStringLiteral("Print to the report printer"));
    cmdExport_ = button("CmdExport", QStringLiteral("Windows Print"), this);
    txtNofPages_ = pageBox("TxtNofPages", this);
    txtNofPages_->setReadOnly(true);
    txtFromPage_ = pageBox("TxtFromPage", this);
    txtToPage_ = pageBox("TxtToPage", this);
    cmdFromTo_ = button("CmdFromTo", QStringLiteral("Print From-To"), this);
    cmdClose_ = button("CmdClose", QStringLiteral("Close"), this);

    rtbRep_ = new QTextEdit(this);
    rtbRep_->setObjectName(QStringLiteral("RtbRep"));
    rtbRep_->setReadOnly(true);
    rtbRep_->setLineWrapMode(QTextEdit::NoWrap);
    rtbRep_->setAcceptRichText(false);
    rtbRep_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);

    auto* bar = new QHBoxLayout;
    bar->addWidget(caption(QStringLiteral("Zoom %"), this));
    bar->addWidget(cmbZoom_);
    bar->addWidget(cmdPrint_);
    bar->addWidget(cmdExport_);
    bar->addSpacing(12);
    bar->addWidget(caption(QStringLiteral("No of Pages"), this));
    bar->addWidget(txtNofPages_);
    bar->addWidget(caption(QStringLiteral("From Page"), this));
    bar->addWidget(txtFromPage_);
    bar->addWidget(caption(QStringLiteral("To Page"), this));
    bar->addWidget(txtToPage_);
    bar->addWidget(cmdFromTo_);
    bar->addStretch(1);
    bar->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(rtbRep_, 1);

    // These four widgets send their keys to eventFilter, and the zoom box also sends its loss of
    // focus.
    for (QWidget* w : {static_cast<QWidget*>(rtbRep_), static_cast<QWidget*>(cmbZoom_),
                       static_cast<QWidget*>(txtFromPage_), static_cast<QWidget*>(txtToPage_)})
        w->installEventFilter(this);

    // activated fires only when the user chooses, so loadReport calls applyZoom itself after it
    // sets the index.
    connect(cmbZoom_, &QComboBox::activated, this, [this] { applyZoom(); });
    connect(cmdPrint_, &QPushButton::clicked, this, [this] { printRaw(); });
    connect(cmdExport_, &QPushButton::clicked, this, [this] { printThroughDialog(); });
    connect(cmdFromTo_, &QPushButton::clicked, this, [this] { printFromTo(); });
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    // A box that reads as no page number above 0 shows "0". The setText raises textChanged again
    // with "0", which the test lets through, so the signal does not loop. Clearing the box, or
    // stepping down from 0, both leave "0".
    connect(txtFromPage_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (pageNumber(txtFromPage_) <= 0 && t != QLatin1String("0"))
            txtFromPage_->setText(QStringLiteral("0"));
    });

    loadReport();
}

FrmViewReport::~FrmViewReport() = default;

void FrmViewReport::loadReport()
{
    ApplyFormStyle(this);
    move(0, 0);
    // Reports of 120 columns or more start from a 10-point font, narrower ones from 12.
    baseFontSize_ = RptWidth >= 120 ? 10 : 12;
    if (CurUserLevel < 10) {
        cmdPrint_->setEnabled(false);
        cmdExport_->setEnabled(false);
    }
    // The 300% step is offered only for 80-column reports. The last item, 75, is the one chosen.
    if (RptWidth == 80)
        cmbZoom_->addItem(QStringLiteral("300"));
    cmbZoom_->addItems({QStringLiteral("200"), QStringLiteral("100"), QStringLiteral("75")});
    cmbZoom_->setCurrentIndex(cmbZoom_->count() - 1);
    applyZoom();

    txtNofPages_->setText(QString::number(RptPageCount));
    txtFromPage_->setText(QStringLiteral("1"));
    txtToPage_->setText(QString::number(RptPageCount));

    // A report that cannot be read leaves the viewer empty.
    int shown = 0;
    try {
        const QStringList lines = readPrintLines(RptFile);
        // Pages are counted with form feeds kept, as they lie in the file; the text shown has the
        // form feeds dropped.
        shown = pagesIn(displayText(lines, true));
        showText(displayText(lines));
    } catch (const PrintFileError&) {
        rtbRep_->clear();
    }
    setWindowTitle(QStringLiteral("Default Printer - ") + DefPrinterName + QStringLiteral("   Report Printer - ") +
                   RptPrinterName);
    // The pages the report counted, or those of the file shown when it
    // counted none (letters and lists count no pages, which read "0 / 0").
    // The counts are taken: the next report that counts none starts from 0.
    const qint64 pages = qMax(qMax<qint64>(RptPagesDone, RptPageCount), shown);
    RptPagesDone = 0;
    RptPageCount = 0;
    txtNofPages_->setText(QString::number(pages));
    txtFromPage_->setText(QStringLiteral("1"));
    txtToPage_->setText(QString::number(pages));
}

QString FrmViewReport::displayText(const QStringList& lines, bool keepFormFeeds)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines) {
        QString shown;
        shown.reserve(line.size());
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            // An escape starts a printer code. The index moves to the code's last character, by
            // the length PrinterCodeLength gives, and the loop's own step then moves past it.
            if (c.unicode() == 27) {
                i += PrinterCodeLength(line, i) - 1;
                continue;
            }
            // Other control characters are dropped, except tabs and, when asked, form feeds.
            if (c.unicode() < 32 && c != u'\t' && !(keepFormFeeds && c == u'\f'))
                continue;
            shown += c;
        }
        out << shown;
    }
    return out.join(u'\n');
}

void FrmViewReport::showText(const QString& text)
{
    rtbRep_->setPlainText(text);
    // Lines a little closer than the font's own spacing: a page of an A4
    // report (over 40 lines) is in view in the main window of a 1366 x 768 screen.
    QTextCursor all(rtbRep_->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat lines;
    // LineDistanceHeight adds the given pixels between lines, so -2 pulls each line two pixels
    // closer.
    lines.setLineHeight(-2, QTextBlockFormat::LineDistanceHeight);
    all.mergeBlockFormat(lines);
}

void FrmViewReport::showFile(const QString& path)
{
    // Read errors from readPrintLines reach the caller; PrepareFromToPages catches them.
    showText(displayText(readPrintLines(path)));
}

void FrmViewReport::applyZoom()
{
    // A zoom text that is not a positive number leaves the font as it is.
    const int z = cmbZoom_->currentText().toInt();
    if (z <= 0)
        return;
    double size = baseFontSize_;
    // Below 100 the base size shrinks by 100/z points; above 100 it grows by z/100. With a base of
    // 12, 75 gives about 10.67, 200 gives 14 and 300 gives 15.
    if (z < 100)
        size = baseFontSize_ - 100.0 / z;
    else if (z > 100)
        size = baseFontSize_ + z / 100.0;
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(size);
    rtbRep_->setFont(f);
}

void FrmViewReport::printRaw()
{
    try {
        // Any standard exception from the raw print is shown to the user as a message.
        RawPrintFile(QString(), RptPrinterName, RptFile);
    } catch (const std::exception& e) {
        seams::prompt().message(QString::fromStdString(e.what()));
    }
}

void FrmViewReport::printThroughDialog()
{
    QString text;
    try {
        // Form feeds stay in the text handed to the text printer, and the font uses the base size,
        // not the zoom shown.
        text = displayText(readPrintLines(RptFile), true);
    } catch (const std::exception& e) {
        seams::prompt().message(QString::fromStdString(e.what()));
        return;
    }
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(baseFontSize_);
    seams::textPrinter().print(RptFile, text, f, this);
}

void FrmViewReport::printFromTo()
{
    PrepareFromToPages(pageNumber(txtFromPage_), pageNumber(txtToPage_));
}

void FrmViewReport::PrepareFromToPages(int frPg, int toPg)
{
    const int pages = pageNumber(txtNofPages_);
    // Pages must lie within the total and run forward. With 5 pages, 2 to 4 passes, while 0 to 3,
    // 4 to 2 and 2 to 6 are refused.
    if (toPg > pages || frPg > pages || frPg <= 0 || toPg < frPg) {
        seams::prompt().message(QStringLiteral("Invalid Page Specification"));
        return;
    }
    const QString start = QStringLiteral("Page No: ") + QString::number(frPg);
    // Copying stops at the first line that names the page after the last one: 2 to 3 copies from
    // the line with "Page No: 2" up to, but not including, the line with "Page No: 4".
    const QString stop = QStringLiteral("Page No: ") + QString::number(toPg + 1);
    try {
        const QStringList lines = readPrintLines(RptFile);
        const QString path = seams::paths().filePath(seams::paths().dataFolder(), QStringLiteral("FrTo.Vlm"));
        PrintFileWriter out(path);
        // From page 1, copying starts with the file's first line, before any page mark.
        bool copying = frPg == 1;
        for (const QString& line : lines) {
            if (!copying) {
                if (!line.trimmed().contains(start))
                    continue;
                copying = true;
            }
            if (line.contains(stop))
                break;
            out.writeLine(line);
        }
        // The extract is committed first; only then is its path kept and the extract shown.
        out.commit();
        fromToFile_ = path;
        showFile(path);
    } catch (const std::exception& e) {
        seams::prompt().message(QString::fromStdString(e.what()));
    }
}

void FrmViewReport::stepBox(QLineEdit* box, int by)
{
    // A box with no number counts as 0, so a step up from it gives 1.
    box->setText(QString::number(pageNumber(box) + by));
}

bool FrmViewReport::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the zoom box applies its value. Returning false lets the box still handle the loss
    // of focus.
    if (watched == cmbZoom_ && event->type() == QEvent::FocusOut) {
        applyZoom();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* e = static_cast<QKeyEvent*>(event);
    const int code = KeyCodeOf(e);
    const int ascii = KeyAsciiOf(e);

    // Returning true drops the key, so control keys below 32 still reach the box.
    if (watched == cmbZoom_) {
        // Only the list chooses a zoom: typed characters are dropped.
        return ascii >= 32;
    }
    // Return in the report moves the focus to From Page and is not passed on.
    if (watched == rtbRep_) {
        if (code == vk::Return) {
            txtFromPage_->setFocus();
            return true;
        }
        return false;
    }
    if (watched == txtFromPage_) {
        if (code == vk::Return) {
            txtToPage_->setFocus();
            return true;
        }
        if (code == vk::Add || code == vk::Subtract) {
            stepBox(txtFromPage_, code == vk::Add ? 1 : -1);
            return true;
        }
        // Printable keys other than digits are dropped; digits, backspace and control keys pass.
        return ascii >= 32 && !isDigitOrBackspace(ascii);
    }
    if (watched == txtToPage_) {
        if (code == vk::Return) {
            const int to = pageNumber(txtToPage_), pages = pageNumber(txtNofPages_);
            // Return puts an out-of-range To Page back to the total number of pages, and the focus
            // stays in the box.
            if (to > pages || to < 1)
                txtToPage_->setText(txtNofPages_->text());
            return true;
        }
        // The To Page box counts the other way round: minus raises it, plus lowers it.
        if (code == vk::Subtract || code == vk::Add) {
            stepBox(txtToPage_, code == vk::Subtract ? 1 : -1);
            return true;
        }
        return ascii >= 32 && !isDigitOrBackspace(ascii);
    }
    return false;
}

void FrmViewReport::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr);
    QWidget::closeEvent(event);
}

}  // namespace kovra
