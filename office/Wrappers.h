#pragma once
// Address wrappers for a dot-matrix printer: "Wrapper.txt" in the reports
// folder, two reverse-feed code lines, then one wrapper of 64 lines for each
// contact whose running position lies in the range. The file goes raw to the
// workstation's report printer.

#include "Contacts.h"

#include <QString>
#include <QStringList>

namespace kovra {

// ESC "j" 255: the reverse paper feed of ESC/P printers.
QString ReverseFeedCode();

// The 64 lines of one wrapper: the sender lines, "To ," and the six address
// lines of `k` (Name .. State, blanks moved up and padded below), each text
// as LatinPrintableLine prints it: no control character of a stored or
// typed text reaches the printer.
QStringList WrapperLines(const QString& from1, const QString& from2, const Contact& k);

struct WrapperRequest {
    ContactFilter filter;
    QString from1, from2;  // the sender lines
    qint64 first = 0, last = 0;  // running positions, 1 for the first contact selected
};

// Writes "Wrapper.txt" for the contacts the filter selects (sections
// beginning with "WRAPPER" when a section is typed) and returns its path;
// an empty text when no contact is selected (no file is written). Throws
// DbError or PrintFileError.
QString WriteWrapperFile(Connection& c, const WrapperRequest& request);

// Sends a print file raw to `printer` (by default the report printer
// RptPrinterName; "file:PATH" writes it to PATH). On any failure the clerk
// is told to check the printer and the file stays; false then.
bool DosPrint(const QString& filePath, const QString& printer = {});

}  // namespace kovra
