#pragma once
// A report file against its golden file in tests/inventory/golden.

#include "GoldenFile.h"
#include "TestSupport.h"

namespace kovra::test {

inline void expectReportGolden(const QString& reportPath, const char* goldenName)
{
    expectGoldenBytes(readFileBytes(reportPath), QString::fromLatin1(goldenName));
}

}  // namespace kovra::test
