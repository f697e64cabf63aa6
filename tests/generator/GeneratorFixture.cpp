/*
 * Supports the generator tests. SetUp and TearDown wrap the company-database fixture and reset the
 * generator's question pause and layout cursor, so tests do not wait or inherit a layout position.
 * createTable, out, fileBytes and exists work on the database and on the test's own temporary
 * output folder. expectGolden compares output bytes with a stored file or rewrites it, and
 * procedure cuts one Sub out of CRLF-separated generated text.
 */
#include "GeneratorFixture.h"
#include "Database.h"
#include "FormFile.h"
#include "ScreenSource.h"

#include <QDir>
#include <QFile>

namespace kovra::test {

void GeneratorTest::SetUp()
{
    CompanyDbTest::SetUp();
    // A skipped test has no database, so the generator state is left untouched.
    if (IsSkipped())
        return;
    // A pause that does nothing, so questions never hold a test up. TearDown sets it again, so the
    // next test also starts without a pause.
    generator::setQuestionPause([](int) {});
    generator::LayoutCursor() = {};
}

void GeneratorTest::TearDown()
{
    generator::setQuestionPause([](int) {});
    CompanyDbTest::TearDown();
}

void GeneratorTest::createTable(const QString& table, const QList<QPair<QString, QString>>& columns)
{
    QStringList defs;
    for (const auto& [name, type] : columns) {
        QString t = type;
        // Only the exact spelling "BLOB" is mapped; every other type passes through unchanged.
        if (t == u"BLOB" && Cn().backend() == Backend::PostgreSQL)
            t = QStringLiteral("BYTEA");
        defs.append(u'"' + name + QStringLiteral("\" ") + t);
    }
    Cn().exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, defs.join(QStringLiteral(", "))));
}

QString GeneratorTest::out(const QString& file) const { return QDir(output.path()).filePath(file); }

QByteArray GeneratorTest::fileBytes(const QString& file) const
{
    QFile f(out(file));
    // A missing or unreadable file gives an empty array instead of a failure.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool GeneratorTest::exists(const QString& file) const { return QFile::exists(out(file)); }

void expectGolden(const QByteArray& got, const QString& goldenName)
{
    const QString golden = QStringLiteral(KOVRA_GOLDEN_DIR "/") + goldenName;
    // Only the value 1 rewrites the file. The rewrite returns without comparing, so that run
    // passes.
    if (qEnvironmentVariableIntValue("KOVRA_UPDATE_GOLDEN") == 1) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(got);
        return;
    }
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << golden.toStdString();
    EXPECT_EQ(got, f.readAll()) << "differs from " << golden.toStdString();
}

QStringList procedure(const QString& text, const QString& name)
{
    // Lines are split on CRLF only; text with bare LF line ends would come back as a single line.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QStringList body;
    bool in = false;
    for (const QString& line : lines) {
        // The "(" right after the name keeps "TxtA" from matching "TxtA_KeyDown(". The first "End
        // Sub" ends the body; with no start the result is empty, and with no end it runs to the
        // end of the text.
        if (!in && line.startsWith(QStringLiteral("Private Sub ") + name + u'('))
            in = true;
        if (in) {
            body.append(line);
            if (line == u"End Sub")
                break;
        }
    }
    return body;
}

}  // namespace kovra::test
