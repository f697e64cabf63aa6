/*
 * Delivers a print file's bytes either to a file under the reports folder or as one raw CUPS job,
 * and holds the replaceable printer used for dialog printing. RawPrintFile joins the file's lines
 * with CRLF, then picks the file route by the "file:" prefix or looks the name up among the CUPS
 * destinations. Destinations ties the CUPS list to a scope, and sendRaw creates a job, streams a
 * single document and finishes it. The seams part keeps two shared slots: the printer in use and
 * the real one that a null override restores.
 */
#include "RawPrint.h"
#include "PrintFile.h"
#include "Seams.h"
#include "TextReport.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cups/cups.h>

namespace kovra {

namespace {

const QString kFilePrefix = QStringLiteral("file:");

// The destinations list of this workstation, freed on scope exit.
struct Destinations {
    cups_dest_t* dests = nullptr;
    int count = 0;
    Destinations() { count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests); }
    ~Destinations() { cupsFreeDests(count, dests); }
    // Copying is deleted so the list is freed exactly once.
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;
    // The named destination (exact name), or nullptr.
    cups_dest_t* named(const QString& name) const
    {
        // An empty name never reaches cupsGetDest; the caller falls back to the default on purpose
        // instead.
        if (name.isEmpty())
            return nullptr;
        return cupsGetDest(name.toUtf8().constData(), nullptr, count, dests);
    }
    // A null name asks CUPS for the default destination within the list.
    cups_dest_t* byDefault() const { return cupsGetDest(nullptr, nullptr, count, dests); }
};

QString cupsError() { return QString::fromUtf8(cupsLastErrorString()); }

void writeToFile(const QString& path, const QByteArray& data)
{
    QSaveFile f(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier file
    // untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        throw PrintError(QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()).toStdString());
}

// The file a "file:" destination writes: only one inside the reports folder,
// with its folder and any link resolved. A printer name can come from a
// company's row or a restored setting, and must never make the program
// write over a file elsewhere.
QString fileDestination(const QString& path)
{
    // Empty when the reports folder does not exist, which makes the check below refuse every path.
    const QString folder = QFileInfo(seams::paths().reportsFolder()).canonicalFilePath();
    // A relative path is taken inside the reports folder; an absolute one stays as it is.
    const QFileInfo fi(QDir(seams::paths().reportsFolder()).absoluteFilePath(path));
    QString resolved;
    if (fi.exists()) {
        resolved = fi.canonicalFilePath();
    } else if (!fi.isSymLink()) {
        // A file that does not exist yet is resolved through its folder's canonical path; a
        // dangling link leaves `resolved` empty and is refused.
        const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
        if (!dir.isEmpty())
            resolved = QDir(dir).filePath(fi.fileName());
    }
    // The trailing slash stops a sibling such as "reports2" passing as inside "reports", and the
    // folder itself is not accepted as a file.
    if (folder.isEmpty() || !resolved.startsWith(folder + u'/'))
        throw PrintError(QStringLiteral("The printer file:%1 is not a file of the reports folder %2; only a file "
                                        "there can stand for a printer")
                             .arg(path, QDir::toNativeSeparators(seams::paths().reportsFolder()))
                             .toStdString());
    return resolved;
}

void sendRaw(cups_dest_t* dest, const QString& title, const QByteArray& data)
{
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    const QByteArray name = title.toUtf8();
    int job = 0;
    QString failure;
    // One job with one document in the raw format, so CUPS does no filtering; the final 1 marks it
    // as the last document.
    if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest, info, &job, name.constData(), 0, nullptr) != IPP_STATUS_OK) {
        failure = cupsError();
    } else if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest, info, job, name.constData(), CUPS_FORMAT_RAW, 0,
                                     nullptr, 1) != HTTP_STATUS_CONTINUE) {
        failure = cupsError();
        // The job already created is cancelled so no empty job is left queued.
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest, job);
    } else {
        // An empty print file skips the write but still finishes the document.
        const bool written = data.isEmpty() || cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(),
                                                                    size_t(data.size())) == HTTP_STATUS_CONTINUE;
        // The document is finished even after a failed write, so the request is always closed.
        const bool finished = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info) == IPP_STATUS_OK;
        if (!written || !finished)
            failure = cupsError();
    }
    // The info is freed on every path before any exception leaves.
    cupsFreeDestInfo(info);
    if (!failure.isEmpty())
        throw PrintError(QStringLiteral("Printing to %1 failed: %2")
                             .arg(QString::fromUtf8(dest->name), failure)
                             .toStdString());
}

}  // namespace

bool isPrinterDestination(const QString& name)
{
    Destinations d;
    return d.named(name) != nullptr;
}

void RawPrintFile(const QString&, const QString& printerName, const QString& filePath)
{
    QByteArray data;
    // Each line, the last included, gets CRLF: lines "A" and "B" become "A\r\nB\r\n".
    for (const QByteArray& line : readPrintLineBytes(filePath)) {
        data += line;
        data += "\r\n";
    }

    // The prefix is checked before any CUPS lookup, so a queue whose name begins with "file:" is
    // never printed to.
    if (printerName.startsWith(kFilePrefix)) {
        writeToFile(fileDestination(printerName.mid(kFilePrefix.size())), data);
        return;
    }

    // Only a name the scheduler lists is used; any other goes to the default printer.
    Destinations d;
    cups_dest_t* dest = d.named(printerName);
    if (!dest)
        dest = d.byDefault();
    if (!dest)
        throw PrintError(QStringLiteral("The printer %1 is not available and there is no default printer")
                             .arg(printerName)
                             .toStdString());
    // The job is titled with the print file's path when RptFile is empty.
    sendRaw(dest, RptFile.isEmpty() ? filePath : RptFile, data);
}

namespace seams {
namespace {
// Without the screens nothing can be shown: printing through the dialog does nothing.
class NoTextPrinter final : public TextPrinter {
public:
    void print(const QString&, const QString&, const QFont&, QWidget*) override {}
};

std::shared_ptr<TextPrinter>& realPrinterSlot()
{
    // The real slot starts as the do-nothing printer until the screens install the dialog.
    static std::shared_ptr<TextPrinter> p = std::make_shared<NoTextPrinter>();
    return p;
}

std::shared_ptr<TextPrinter>& printerSlot()
{
    // Initialized on first use from the real slot, so both slots share one object until an
    // override is set.
    static std::shared_ptr<TextPrinter> p = realPrinterSlot();
    return p;
}
}  // namespace

TextPrinter& textPrinter() { return *printerSlot(); }

void setTextPrinter(std::shared_ptr<TextPrinter> p)
{
    // A null argument puts the real printer back in use.
    printerSlot() = p ? std::move(p) : realPrinterSlot();
}

void setRealTextPrinter(std::shared_ptr<TextPrinter> p)
{
    // When no override is active, the new real printer also takes effect now; an installed
    // override stays in place.
    if (printerSlot() == realPrinterSlot())
        printerSlot() = p;
    realPrinterSlot() = std::move(p);
}
}  // namespace seams

}  // namespace kovra
