// A company made by the program's own saves, with documents of every kind
// the load saves, a generated year beside them and figures at every decimal
// their columns keep, backs up and restores whole: the check of the values
// a restore takes refuses none that a save stores.

#include "AccTran.h"
#include "CeBp.h"
#include "DataGenerator.h"
#include "DbBackup.h"
#include "JournalEntry.h"
#include "LoadTool.h"
#include "LoginState.h"
#include "TestSupport.h"
#include "VoucherRecord.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace kovra;

namespace {

class SavedCompanyRestore : public test::CompanyDbTest {
protected:
    // The first ledger whose code starts with `head`.
    static QString ledgerUnder(const char* head)
    {
        return Cn().scalar(QStringLiteral("SELECT MIN(Ac_Code) FROM Ac_Mst WHERE Ac_Code LIKE ?"),
                           {QLatin1String(head) + u'%'})
            .toString()
            .trimmed();
    }

    // Every table of the company open on `c` but the lock rows (made as they
    // are first used), each with its rows as text, sorted.
    QStringList contents(Connection& c)
    {
        const QString tables = settings.backend == Backend::SQLite
                                   ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                    "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY 1")
                                   : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                                    "'public' AND table_type = 'BASE TABLE' ORDER BY 1");
        QStringList names;
        for (QSqlQuery q = c.exec(tables); q.next();)
            if (q.value(0).toString().compare(QStringLiteral("kovra_lock"), Qt::CaseInsensitive) != 0)
                names << q.value(0).toString();
        QStringList out;
        for (const QString& table : names) {
            QStringList rows;
            for (QSqlQuery q = c.exec(QStringLiteral("SELECT * FROM ") + table); q.next();) {
                QStringList fields;
                for (int i = 0; i < q.record().count(); ++i)
                    fields << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
                rows << fields.join(u'|');
            }
            rows.sort();
            out << table.toLower() + QStringLiteral(": ") + rows.join(u'\n');
        }
        return out;
    }
};

TEST_F(SavedCompanyRestore, ACompanyOfEveryDocumentKindSavedRestoresWhole)
{
    load::prepareCompany(Cn());
    // Three rounds: every kind, and every series of the kinds that have them.
    ASSERT_EQ(load::runWorkstation(settings, company, 0, 3 * int(load::Kinds.size())), 0);
    bench::GeneratorOptions o;
    o.postings = 400;
    bench::generatePostings(Cn(), o);

    // Figures at the last decimal their columns keep: an amount to the
    // paisa, a quantity to the gram.
    const QDate day(2026, 4, 2);
    const QString party = ledgerUnder("132"), bank = ledgerUnder("138"), supplier = ledgerUnder("263");
    {
        Recpay v(Cn());
        v.amt = *Decimal::parse(u"12.34");
        v.date = day;
        v.dCode = party;
        v.cCode = CashAcCode;
        v.site = 1;
        v.branch = 1;
        AccTran p(Cn());
        p.TrnDate = day;
        p.TrnFS = TrnFs;
        p.TrnBrCd = QStringLiteral("1");
        p.TrnDCode = v.dCode;
        p.TrnCCode = v.cCode;
        p.TrnAmt = v.amt;
        ASSERT_NO_THROW(v.saveWithPosting(p, true));
    }
    {
        JournalLines lines;
        lines[1] = {QStringLiteral("PARTY"), QStringLiteral("0.07"), QString(), party};
        lines[2] = {QStringLiteral("SUPPLIER"), QString(), QStringLiteral("0.03"), supplier};
        lines[3] = {QStringLiteral("BANK"), QString(), QStringLiteral("0.04"), bank};
        const JournalToSave j{day, {1, party, CellAmount(lines[1].debit), true}, lines, {}, true};
        ASSERT_NO_THROW(SaveJournalEntry(Cn(), j, 0));
    }
    ASSERT_NO_THROW(SaveCompoundEntry(Cn(), bank, QStringLiteral("BANK"), day,
                                      {{party, QStringLiteral("PARTY"), *Decimal::parse(u"5.67"), Decimal(),
                                        *Decimal::parse(u"1.234")}}));

    const QStringList before = contents(Cn());
    const QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("saved.bak"));
    backup::backupDatabase(settings, company, file);
    const QString copy = QStringLiteral("SAVEDCOPY");
    QString lacked;
    ASSERT_NO_THROW(lacked = backup::restoreAsNewDatabase(settings, copy, file));
    EXPECT_TRUE(lacked.isEmpty()) << lacked.toStdString();
    Connection restored(QStringLiteral("restored"));
    restored.open(settings, copy);
    const QStringList after = contents(restored);
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i].toStdString(), before[i].toStdString());
}

}  // namespace
