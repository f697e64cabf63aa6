/*
 * Turns text to and from the one-byte Latin-1 form of print files, and adapts free and stored text
 * so the code page can print it. It reads a file back as lines and writes one through a QSaveFile.
 * A writer's file replaces the one on disk only at commit. Discard, a failed open and reopening
 * all drop what was written, and each failing step throws PrintFileError naming the path.
 */
#include "PrintFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace kovra {

// The text's bytes, a character beyond one byte as "?": Qt's conversion to
// Latin-1 does just that, many characters at a time (a character at a time
// took a tenth of a year's register).
QByteArray toPrintBytes(const QString& text)
{
    return text.toLatin1();
}

QString fromPrintBytes(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

QString LatinPrintable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        // Each mapping keeps one character for one, except the rupee sign and the ellipsis, which
        // grow to three.
        case 0x20B9: out += QLatin1StringView("Rs."); break;  // the rupee sign
        case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
            out += u'-';
            break;
        case 0x2018: case 0x2019: case 0x201A: out += u'\''; break;
        case 0x201C: case 0x201D: case 0x201E: out += u'"'; break;
        case 0x2026: out += QLatin1StringView("..."); break;
        default: out += c;
        }
    }
    return out;
}

QString LatinPrintableLine(const QString& text)
{
    QString out = LatinPrintable(text);
    // This runs after LatinPrintable. The Other_Control category covers tab, the line ends, form
    // feed, escape and the other C0 and C1 control codes.
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return out;
}

QList<QByteArray> readPrintLineBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw PrintFileError(QStringLiteral("Cannot read %1: %2").arg(path, f.errorString()).toStdString());
    const QByteArray all = f.readAll();
    // Example: "A\r\nB\r\n" splits into "A\r", "B\r" and an empty piece, and comes out as "A" and
    // "B". A file with bare line feeds reads the same.
    QList<QByteArray> lines = all.split('\n');
    // A final line end leaves an empty piece that is no line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return lines;
}

QStringList readPrintLines(const QString& path)
{
    QStringList out;
    for (const QByteArray& l : readPrintLineBytes(path))
        out << fromPrintBytes(l);
    return out;
}

void PrintFileWriter::open(const QString& path)
{
    // Any file still being written is cancelled first, so opening an open writer never commits the
    // earlier file.
    discard();
    QDir().mkpath(QFileInfo(path).absolutePath());
    file_ = std::make_unique<QSaveFile>(path);
    path_ = path;
    if (!file_->open(QIODevice::WriteOnly)) {
        const QString err = file_->errorString();
        // The error is taken before the reset destroys the file, and isOpen is false afterwards.
        file_.reset();
        throw PrintFileError(QStringLiteral("Cannot write %1: %2").arg(path, err).toStdString());
    }
}

void PrintFileWriter::writeLine(const QString& line)
{
    if (!isOpen())
        throw PrintFileError("The report file is not open");
    const QByteArray bytes = toPrintBytes(line);
    // A short write of the line, or of its line end, throws.
    if (file_->write(bytes) != bytes.size() || file_->write("\r\n", 2) != 2)
        throw PrintFileError(QStringLiteral("Cannot write %1: %2").arg(path_, file_->errorString()).toStdString());
}

void PrintFileWriter::syncToDisk()
{
    if (!file_)
        return;
    // flush only hands Qt's buffer to the system, while fsync on the descriptor waits for the
    // disk.
    if (!file_->flush() || ::fsync(file_->handle()) != 0)
        throw PrintFileError(QStringLiteral("Cannot write %1: %2").arg(path_, file_->errorString()).toStdString());
}

void PrintFileWriter::commit()
{
    if (!file_)
        return;
    const bool ok = file_->commit();
    // The error is read before the reset, and the writer is closed whether commit succeeded or
    // not.
    const QString err = file_->errorString();
    file_.reset();
    if (!ok)
        throw PrintFileError(QStringLiteral("Cannot write %1: %2").arg(path_, err).toStdString());
}

void PrintFileWriter::discard()
{
    // Cancelling leaves the old file on disk as it was.
    if (file_)
        file_->cancelWriting();
    file_.reset();
}

}  // namespace kovra
