#pragma once
// Print files: the text files that reports write, the viewer shows and raw
// printing sends to a dot-matrix printer. One byte per character in a
// single-byte code page (Latin-1), so printer control codes and byte 255 go
// out exactly as written, and each line ends in carriage return and line feed
// as the printer expects.

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace kovra {

// A print file that cannot be read or written.
class PrintFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text <-> bytes of a print file. Characters outside the code page become "?".
QByteArray toPrintBytes(const QString& text);
QString fromPrintBytes(const QByteArray& bytes);
// A free text (a letter's) as the print file's code page (Latin-1) can
// print it: the rupee sign as "Rs.", dashes and the minus sign as "-",
// curly quotes straight, an ellipsis as "...". Not for fixed-width columns:
// the rupee sign grows to three characters.
QString LatinPrintable(const QString& text);
// A stored text (a name, an address line) on one line of a print that goes
// raw to the printer: as LatinPrintable, with every control character (an
// escape, a form feed, a line end or tab brought in by an import) printed as
// a blank, so that no stored text sends the printer a command.
QString LatinPrintableLine(const QString& text);

// The lines of a print file without their line ends. Throws PrintFileError.
QStringList readPrintLines(const QString& path);
// The raw lines of a print file (bytes as they stand, line ends removed).
QList<QByteArray> readPrintLineBytes(const QString& path);

// Writes a print file line by line; the file replaces the old one only when
// commit() succeeds, so an abandoned report leaves no half file.
class PrintFileWriter {
public:
    PrintFileWriter() = default;
    explicit PrintFileWriter(const QString& path) { open(path); }
    void open(const QString& path);  // throws PrintFileError
    bool isOpen() const { return file_ && file_->isOpen(); }
    QString path() const { return path_; }
    void writeLine(const QString& line);
    // Puts what is written on the disk ahead of commit(), which then has
    // little left to wait for; the file still replaces the older one only
    // at commit(). Throws PrintFileError.
    void syncToDisk();
    void commit();   // throws PrintFileError
    void discard();

private:
    std::unique_ptr<QSaveFile> file_;
    QString path_;
};

}  // namespace kovra
