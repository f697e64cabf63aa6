#pragma once
// A company database with the generator's fixture tables, an output folder of
// the test's own, and the golden-file check of the generated texts.

#include "TestSupport.h"

#include <QTemporaryDir>

namespace kovra::test {

class GeneratorTest : public CompanyDbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Creates a table from (name, type) pairs; the names are quoted, so both
    // catalogues keep their letter case. "BLOB" becomes BYTEA on PostgreSQL.
    void createTable(const QString& table, const QList<QPair<QString, QString>>& columns);
    QString out(const QString& file) const;
    QByteArray fileBytes(const QString& file) const;
    bool exists(const QString& file) const;
    QTemporaryDir output;
};

// Compares `got` with the golden file; KOVRA_UPDATE_GOLDEN=1 rewrites it.
void expectGolden(const QByteArray& got, const QString& goldenName);

// The lines of one procedure ("Private Sub <name>(" up to its "End Sub").
QStringList procedure(const QString& text, const QString& name);

}  // namespace kovra::test
