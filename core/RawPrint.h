#pragma once
// Raw printing: a print file sent byte for byte to a printer, control codes
// included, through CUPS. A destination "file:PATH" writes the bytes to PATH
// instead (label scripts and tests use it), but only to a file inside the
// reports folder (a relative PATH is taken there); any other is refused.

#include <QString>
#include <memory>
#include <stdexcept>

class QFont;
class QWidget;

namespace kovra {

class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sends the file line by line, each line ending in carriage return and line
// feed, as one raw job named after RptFile. A printer name that is not one of
// the CUPS destinations falls back to the default destination. The first
// argument is not used. Throws PrintError (or PrintFileError when the file
// cannot be read).
void RawPrintFile(const QString& unused, const QString& printerName, const QString& filePath);

// True when `name` is one of the CUPS destinations known to this workstation.
bool isPrinterDestination(const QString& name);

// Printing a text through the system's print dialog (the viewer's
// "Windows Print"). Tests install their own.
class TextPrinter {
public:
    virtual ~TextPrinter() = default;
    // Shows the print dialog and prints `text` in `font`, a page per form feed.
    virtual void print(const QString& title, const QString& text, const QFont& font, QWidget* parent) = 0;
};

namespace seams {
TextPrinter& textPrinter();
void setTextPrinter(std::shared_ptr<TextPrinter> p);  // nullptr: the real dialog again
// The printer setTextPrinter(nullptr) goes back to; the screens install the print dialog.
void setRealTextPrinter(std::shared_ptr<TextPrinter> p);
}  // namespace seams

}  // namespace kovra
