#pragma once
// Writing the generated texts: lines with the old development environment's
// line ends (CR LF), the checks that a run may write where it was asked to,
// and whole-file writes.

#include <QString>
#include <QStringList>

namespace kovra::generator {

// Lines of a generated source or description text; text() ends every line with CR LF.
class TextLines {
public:
    TextLines& operator<<(const QString& line)
    {
        lines_.append(line);
        return *this;
    }
    void blank(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            lines_.append(QString());
    }
    void append(const TextLines& other) { lines_.append(other.lines_); }
    bool isEmpty() const { return lines_.isEmpty(); }
    QString text() const;
private:
    QStringList lines_;
};

// Screen and table names become file names, class names and SQL text:
// letters, digits and "_" only.
bool isPlainIdentifier(const QString& name);

// Why the generator may not write into `folder`, or "" when it may: the
// program's own folder, a folder inside it and the data folder are refused.
QString refusedOutputFolder(const QString& folder);

// Writes the whole file at once (a reader never sees half of it); false on failure.
bool writeWholeFile(const QString& path, const QString& text);
QString readWholeFile(const QString& path);

}  // namespace kovra::generator
