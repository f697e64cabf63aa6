// The billing tables travel with every company: the one the first run makes
// from the template, as a copy of that template.

#include "Database.h"
#include "FirstRun.h"
#include "TestSupport.h"

using namespace kovra;

namespace {
class BillTables : public test::BackendTest {};
}  // namespace

TEST_F(BillTables, AFirstRunCompanyHasThem)
{
    settings.save();
    FirstRun::run(settings, {QStringLiteral("admin"), QStringLiteral("s3cret!"), QStringLiteral("abc-01"),
                             QStringLiteral("Abc Traders"), QStringLiteral("MG Road"), QDate(2026, 4, 1)});
    for (const char* db : {"NEW", "ABC-01"}) {
        Connection books;
        books.open(settings, QLatin1String(db));
        for (const char* table : {"Sls_Trn", "Sls_Sub", "Prh_Trn", "Prh_Sub", "Temp_GraphRt", "Dmg_Trn", "Dmg_Sub",
                                  "Bill_Date", "Bill_Type"})
            EXPECT_NO_THROW(books.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))))
                << db << ' ' << table;
    }
}
