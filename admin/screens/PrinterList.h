#pragma once
// The printer list LstPrinters of the setup screens: the installed printers'
// names in capitals, shown under a printer box and hidden after a choice.

#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class QLineEdit;

namespace kovra {

// The installed printers (CUPS destinations) in capitals.
QStringList installedPrinterNames();
// Tests put a fixed list in place of the installed printers; nullopt restores them.
void setInstalledPrinterNames(std::optional<QStringList> names);

class PrinterList : public QListWidget {
    Q_OBJECT
public:
    // Hidden, named LstPrinters; a blank first entry when `blankFirst`. With
    // no printer installed, says "Please install a Printer".
    PrinterList(QWidget* parent, bool blankFirst);

    bool hasPrinters() const { return hasPrinters_; }
    // Shows the list for `box`; Enter or a double click puts the chosen entry
    // into it, hides the list and runs `chosen`.
    void showFor(QLineEdit* box, std::function<void()> chosen = {});

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void choose();
    QPointer<QLineEdit> box_;
    std::function<void()> chosen_;
    bool hasPrinters_ = false;
};

}  // namespace kovra
