#pragma once
// A workbook's first sheet read back by openpyxl (Debian's python3-openpyxl),
// a reader independent of the one that wrote it.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace kovra::test {

// The cells of a workbook's first sheet that hold a value, by coordinate
// ("C7"), read back with openpyxl; empty and a failure when it cannot be read.
inline QJsonObject workbookCells(const QString& workbook)
{
    static const char* script = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps({c.coordinate: c.value for row in ws.iter_rows() for c in row if c.value is not None}))
)";
    // Debian's python3, which has python3-openpyxl, before any other on the path.
    QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python))
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), workbook});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString() << " (scripts/deps.sh installs python3-openpyxl)";
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

}  // namespace kovra::test
