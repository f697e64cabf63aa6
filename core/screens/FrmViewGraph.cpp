/*
 * Shows the saved workbook named by ChartFile as a chart beside a read-only grid of its cells.
 * open keeps one viewer through a guarded pointer: the first call builds it, and building loads
 * the file; later calls reload it and bring it to the front. loadChart reads the workbook, sizes
 * the grid from its headings and cells, and gives the chart a series built from the same workbook.
 * The Open button passes the loaded path to ShellOpenFile.
 */
#include "FrmViewGraph.h"
#include "Chart.h"
#include "FormStyle.h"
#include "SharedRoutines.h"
#include "Spreadsheet.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra {

namespace {

// Clears itself when the viewer, deleted on close, goes away, so the next open builds a new one.
QPointer<FrmViewGraph> g_viewer;

}  // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(420, 280);
}

void ChartView::setSeries(ChartSeries s)
{
    series_ = std::move(s);
    update();
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintChart(p, rect(), series_);
}

FrmViewGraph* FrmViewGraph::open()
{
    // A new viewer needs no reload, because its constructor has already loaded ChartFile.
    if (!g_viewer) {
        g_viewer = new FrmViewGraph;
        g_viewer->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        g_viewer->loadChart();
    }
    g_viewer->move(0, 0);
    g_viewer->show();
    g_viewer->raise();
    g_viewer->activateWindow();
    return g_viewer.data();
}

// Qt::Window keeps it a window of its own even when it is given a parent.
FrmViewGraph::FrmViewGraph(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmViewGraph"));
    setWindowTitle(QStringLiteral("Report Viewer"));

    oleGraph_ = new ChartView(this);
    oleGraph_->setObjectName(QStringLiteral("OLEGraph"));
    msfSheet_ = new QTableWidget(this);
    msfSheet_->setObjectName(QStringLiteral("MsfSheet"));
    msfSheet_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msfSheet_->setMinimumWidth(240);
    cmdOpen_ = new QPushButton(QStringLiteral("&Open Workbook"), this);
    cmdOpen_->setObjectName(QStringLiteral("CmdOpen"));
    cmdClose_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose_->setObjectName(QStringLiteral("CmdClose"));

    auto* body = new QHBoxLayout;
    // The chart takes three parts of the width to the grid's one.
    body->addWidget(oleGraph_, 3);
    body->addWidget(msfSheet_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOpen_);
    buttons->addWidget(cmdClose_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(body);
    main->addLayout(buttons);

    connect(cmdOpen_, &QPushButton::clicked, this, [this] { ShellOpenFile(shown_); });
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);

    ApplyFormStyle(this);
    resize(900, 480);
    loadChart();
}

FrmViewGraph::~FrmViewGraph() = default;

void FrmViewGraph::loadChart()
{
    shown_ = ChartFile;
    msfSheet_->clear();
    const auto wb = XlSavedWorkbook(ChartFile);
    // Open is enabled whenever ChartFile names a path, even when that workbook cannot be read.
    cmdOpen_->setEnabled(!shown_.isEmpty());
    if (!wb) {
        msfSheet_->setRowCount(0);
        msfSheet_->setColumnCount(0);
        oleGraph_->setSeries({});
        return;
    }
    // There are enough columns for every heading and every cell: three headings and a cell in
    // column 4 give five columns.
    int columns = int(wb->layout.headings.size());
    for (const auto& [at, text] : wb->cells)
        columns = std::max(columns, at.second + 1);
    msfSheet_->setColumnCount(columns);
    // Workbook rows from 2 onward fill the grid from its row 0. A last row of 5 gives four grid
    // rows, with rows 2 to 5 placed at 0 to 3.
    msfSheet_->setRowCount(std::max(0, wb->lastRow() - 1));
    msfSheet_->setHorizontalHeaderLabels(wb->layout.headings);
    for (const auto& [at, text] : wb->cells)
        msfSheet_->setItem(at.first - 2, at.second, new QTableWidgetItem(text));
    oleGraph_->setSeries(ChartSeriesOf(*wb));
}

void FrmViewGraph::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, nullptr, false);
    event->accept();
}

}  // namespace kovra
