#pragma once
// Golden files kept in the folder KOVRA_GOLDEN_DIR of the test; KOVRA_UPDATE_GOLDEN=1 rewrites them
// from what the test produced.

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace kovra::test {

inline QByteArray readFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void expectGoldenBytes(const QByteArray& got, const QString& goldenName)
{
    const QString golden = QStringLiteral(KOVRA_GOLDEN_DIR "/") + goldenName;
    if (qEnvironmentVariableIntValue("KOVRA_UPDATE_GOLDEN") == 1) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(got);
        return;
    }
    EXPECT_EQ(got, readFileBytes(golden)) << "differs from " << golden.toStdString();
}

}  // namespace kovra::test
