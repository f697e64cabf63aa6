/*
 * Lists printers for the setup screens. installedPrinterNames reads the system's printer names, or
 * a fixed list set through setInstalledPrinterNames, and upper-cases each one. A PrinterList is
 * built hidden from those names. showFor binds it to one box and one callback, then shows it.
 * choose writes the current entry into that box, hides the list and runs the callback.
 */
#include "PrinterList.h"

#include "Seams.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTimer>

namespace kovra {

namespace {
// A function-local static; while it holds nullopt, the real printers are read.
std::optional<QStringList>& fixedNames()
{
    static std::optional<QStringList> names;
    return names;
}
}  // namespace

QStringList installedPrinterNames()
{
    // Upper-cased on every call, whichever source is used.
    QStringList names = fixedNames() ? *fixedNames() : QPrinterInfo::availablePrinterNames();
    for (QString& n : names)
        n = n.toUpper();
    return names;
}

void setInstalledPrinterNames(std::optional<QStringList> names)
{
    fixedNames() = std::move(names);
}

PrinterList::PrinterList(QWidget* parent, bool blankFirst) : QListWidget(parent)
{
    setObjectName(QStringLiteral("LstPrinters"));
    const QStringList names = installedPrinterNames();
    hasPrinters_ = !names.isEmpty();
    if (blankFirst)
        addItem(QString());
    addItems(names);
    hide();
    connect(this, &QListWidget::itemDoubleClicked, this, &PrinterList::choose);
    // Said once the window is up, not while it is being built.
    if (!hasPrinters_)
        QTimer::singleShot(0, this, [] { seams::prompt().message(QStringLiteral("Please install a Printer")); });
}

void PrinterList::showFor(QLineEdit* box, std::function<void()> chosen)
{
    box_ = box;
    chosen_ = std::move(chosen);
    show();
    raise();
    // Starts on the first entry, which is the blank one when blankFirst, if nothing is current
    // yet.
    if (count() > 0 && !currentItem())
        setCurrentRow(0);
    setFocus();
}

void PrinterList::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        choose();
        return;
    }
    QListWidget::keyPressEvent(e);
}

void PrinterList::choose()
{
    // box_ is a QPointer, so a box destroyed since showFor is skipped; the list still hides and
    // the callback still runs.
    if (box_ && currentItem())
        box_->setText(currentItem()->text());
    hide();
    if (chosen_)
        chosen_();
}

}  // namespace kovra
