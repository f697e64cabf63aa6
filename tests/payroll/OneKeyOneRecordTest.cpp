// A key one record only may hold (a date's attendance sheet, a date and
// site's leave sheet, a period's pay-slip run, a slab's name), saved from two
// workstations: one after the other, where the first had found the key free
// before the second stored it, and both at once. One record, the other save
// refused in the window's words with nothing of it written.

#include "Attn.h"
#include "IncSlab.h"
#include "Leave.h"
#include "PaySlip.h"
#include "PayrollFixture.h"

#include <QDate>
#include <functional>
#include <latch>
#include <thread>

using namespace kovra;

namespace {

const QDate kDay(2026, 4, 1);

struct KeyCase {
    const char* name;
    const char* table;  // where the records of the key are
    // Whether the key is free as a window's early check finds it.
    std::function<bool(Connection&)> free;
    // One save of the key through the engine routine every window calls.
    std::function<void(Connection&)> save;
    const char* refusal;
};

std::vector<KeyCase> keyCases()
{
    return {
        {"attendance date", "Attn_Trn", [](Connection&) { return Attn::SheetOfDate(kDay) == 0; },
         [](Connection& c) {
             Attn a(&c);
             a.AttDate = a.AttEntryDate = kDay;
             a.AttBranch = 1;
             a.SaveSheet(true, {{"L1", Decimal(1), {}, {}, {}, Decimal(9000), Decimal(360), "M", 0}});
         },
         "01/04/2026 already has its attendance sheet: open that date to change it."},
        {"leave date and site", "Leave_Trn", [](Connection&) { return Leave::SheetOf(kDay, 1) == 0; },
         [](Connection& c) {
             Leave l(&c);
             l.LvtDate = l.LvtEntryDate = kDay;
             l.LvtBranch = 1;
             l.LvtSite = 1;
             l.SaveSheet(true, {{"L1", Decimal(1), Decimal(2500), "M", {}}});
         },
         "01/04/2026 already has its leave sheet for HARBOUR: open it to change it."},
        {"monthly pay-slip period", "PaySlip_Trn",
         [](Connection& c) { return !PaySlipTrn::ProcessedUpTo(c, "M", kDay).isValid(); },
         [](Connection& c) {
             PaySlipTrn p(&c);
             p.PstBranch = 1;
             p.PstDate = p.PstToDate = QDate(2026, 4, 30);
             p.PstFromDate = kDay;
             p.PstSalType = QStringLiteral("M");
             p.SaveRun(true);
         },
         "Pay Slip  has been Processed Up To 30/04/2026"},
        // A day's run ends on the day it starts: paid once too.
        {"daily pay-slip day", "PaySlip_Trn", [](Connection& c) { return !PaySlipTrn::ProcessedUpTo(c, "D", kDay).isValid(); },
         [](Connection& c) {
             PaySlipTrn p(&c);
             p.PstBranch = 1;
             p.PstDate = p.PstFromDate = p.PstToDate = kDay;
             p.PstSalType = QStringLiteral("D");
             p.SaveRun(true);
         },
         "Pay Slip  has been Processed Up To 01/04/2026"},
        {"income-tax slab name", "Inc_Slab",
         [](Connection& c) {
             return !NameTaken(c, QStringLiteral("Inc_Slab"), QStringLiteral("Inc_Slab"), QStringLiteral("Inc_Refno"),
                               QStringLiteral("SLAB A"), 0);
         },
         [](Connection& c) {
             IncSlab s(&c);
             s.IncSlabName = QStringLiteral("SLAB A");
             s.IncRange2 = Decimal(250000);
             s.SaveIncSlab();
         },
         "Slab Already Exists"},
    };
}

class OneKeyOneRecordTest : public test::PayrollTest {
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        if (IsSkipped())
            return;
        // The log of a slab's save goes to the program's own connection,
        // which the other workstations of this test do not have.
        CurrentUser().TrackUserActions = false;
        Cn().exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'HARBOUR')"));
        // The employee the sheets' lines name, and its ledger.
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                 "VALUES ('L1', 'LALU', 'LALU', 0, 'D', 'F')"));
        Cn().exec(QStringLiteral("INSERT INTO Emp_Mst (Emp_Refno, Emp_AccCode, Emp_Name, Emp_Active) VALUES (1, 'L1', 'LALU', 'A')"));
    }
    static QString refusalOf(const std::function<void()>& save)
    {
        try {
            save();
        } catch (const DbError& e) {
            return e.text();
        }
        return {};
    }
};

TEST_F(OneKeyOneRecordTest, TheSecondWorkstationsKeyIsRefusedAtTheFirstsSave)
{
    std::unique_ptr<Connection> other = secondConnection();
    for (const KeyCase& k : keyCases()) {
        SCOPED_TRACE(k.name);
        Cn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(k.table)));
        // The clerk's key is free when typed; the other workstation stores it.
        ASSERT_TRUE(k.free(Cn()));
        k.save(*other);
        const QStringList stored = rows(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(k.table)));
        ASSERT_EQ(stored.size(), 1);

        EXPECT_EQ(refusalOf([&] { k.save(Cn()); }), QString::fromLatin1(k.refusal));
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(k.table))), stored);
    }
}

TEST_F(OneKeyOneRecordTest, TwoSavesOfAKeyAtOnceStoreOneRecord)
{
    for (const KeyCase& k : keyCases()) {
        SCOPED_TRACE(k.name);
        Cn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(k.table)));
        QString refusals[2];
        std::latch start(2);
        std::vector<std::thread> workstations;
        for (int w = 0; w < 2; ++w)
            workstations.emplace_back([&, w] {
                Connection c(QStringLiteral("at once %1").arg(w));
                c.open(settings, company);
                start.arrive_and_wait();
                refusals[w] = refusalOf([&] { k.save(c); });
            });
        for (std::thread& t : workstations)
            t.join();
        EXPECT_EQ(count(QString::fromLatin1(k.table)), 1);
        // One saved, the other told why not.
        QStringList told{refusals[0], refusals[1]};
        told.sort();
        EXPECT_EQ(told, (QStringList{QString(), QString::fromLatin1(k.refusal)}));
    }
}

}  // namespace
