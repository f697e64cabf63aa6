#pragma once
// A report file against its golden file in tests/inventory/golden.

#include "GoldenFile.h"
#include "LoginState.h"
#include "Decimal.h"
#include "TestSupport.h"

#include <QVariant>

namespace kovra::test {

// An amount as the database keeps it; nullptr gives NULL.
inline QVariant money(const char* text)
{
    return text ? Decimal::parse(QString::fromLatin1(text))->toDb() : QVariant(QMetaType(QMetaType::LongLong));
}

inline void expectReportGolden(const QString& reportPath, const char* goldenName)
{
    expectGoldenBytes(readFileBytes(reportPath), QString::fromLatin1(goldenName));
}

// A company database with a letterhead, for the printed lists and reports.
class LetterheadTest : public CompanyDbTest {
protected:
    void SetUp() override
    {
        CompanyDbTest::SetUp();
        CmpName = QStringLiteral("KOVRA TRADERS");
        CmpAdd1 = QStringLiteral("MARKET ROAD, KOCHI");
    }
    void TearDown() override
    {
        CmpName.clear();
        CmpAdd1.clear();
        CompanyDbTest::TearDown();
    }
};

}  // namespace kovra::test
