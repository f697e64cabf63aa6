#pragma once
// A company in the financial year 2026-27 with the posting fixture's ledgers,
// and helpers that drive an entry screen through its controls as a clerk does.

#include "PostingFixture.h"
#include "ScreenDriver.h"

#include <QWidget>
#include <memory>

namespace kovra::test {

class EntryTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        FinYearFrom = QDate(2026, 4, 1);
        FinYearTo = QDate(2027, 3, 31);
        DefEntryDate = QDate(2026, 6, 15);
        SelSiteCode = 0;
    }
    void TearDown() override
    {
        FinYearFrom = FinYearTo = DefEntryDate = AudLockDate = QDate();
        SelSiteCode = 0;
        PostingTest::TearDown();
    }
    ScriptedPrompt& prompt() { return home->prompt(); }

    // A journal posted straight from its screen (kind "J", no journal
    // number: a document of its own), so that its date is a posting day.
    int postOn(const QDate& date, const char* amount = "10", const QString& dCode = QStringLiteral("13700001"),
               const QString& cCode = QStringLiteral("31100001"), int trnNo = 0)
    {
        AccTran t;
        t.TrnDate = date;
        t.TrnDCode = dCode;
        t.TrnCCode = cCode;
        t.TrnAmt = dec(amount);
        t.TrnFS = TrnFs;
        t.TrnBrCd = QStringLiteral("1");
        t.TrnTrnNo = trnNo;
        t.SaveJournal(true);
        return t.TrnRefNo;
    }
    int scalarInt(const QString& sql, const QVariantList& binds = {}) { return Cn().scalar(sql, binds).toInt(); }
};


// A fixture with the screen Form open on top of Base's company.
template <typename Base, typename Form>
class WithScreen : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped())
            return;
        form = std::make_unique<Form>();
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        Base::TearDown();
    }
    ScreenDriver ui() const { return ScreenDriver(form.get()); }
    QLineEdit* box(const char* name) const { return ui().box(name); }
    std::unique_ptr<Form> form;
};

}  // namespace kovra::test
