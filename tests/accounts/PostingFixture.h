#pragma once
// A company with a few ledgers (cash, sales, purchase, wages, a bank, two
// parties) and helpers that read postings back as plain text maps.

#include "AccTran.h"
#include "DataAccess.h"
#include "LoginState.h"
#include "TestSupport.h"

#include <QMap>
#include <vector>

namespace kovra::test {

inline Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// One "Trn_Mst" row joined to its "Trn_Sub" row; every value as text
// (amounts in rupees, Null as "<null>").
using StoredRow = QMap<QString, QString>;

class PostingTest : public CompanyDbTest {
protected:
    static constexpr const char* Bank = "13800001";
    static constexpr const char* Party = "13200001";
    static constexpr const char* Supplier = "26300001";
    static constexpr const char* Salesman = "47100001";

    void SetUp() override;
    void TearDown() override;

    // Postings in number order; `where` filters "Trn_Mst" (alias m), binds in `binds`.
    std::vector<StoredRow> postings(const QString& where = QStringLiteral("1 = 1"), const QVariantList& binds = {});
    int count(const QString& table);
    // Narration rows whose posting row is missing, and postings without narration.
    int orphans();
};

}  // namespace kovra::test
