#include "CompanyMerge.h"

#include "BulkInsert.h"
#include "ColumnWidths.h"
#include "CompanyList.h"
#include "CompanyMst.h"
#include "DataAccess.h"
#include "Database.h"
#include "DbAdmin.h"
#include "DbBackup.h"
#include "FigureCap.h"
#include "Schema.h"
#include "TakenValues.h"
#include "Seams.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <limits>

namespace kovra {

namespace {

// The posting columns carried over, the number first. The cheque number and
// quantity of a posting travel with it like its other columns.
const QStringList& postingColumns()
{
    static const QStringList cols = {
        QStringLiteral("Trn_RefNo"), QStringLiteral("Trn_Date"),  QStringLiteral("Trn_DCode"),   QStringLiteral("Trn_CCode"),
        QStringLiteral("Trn_Amt"),   QStringLiteral("Trn_BillNo"), QStringLiteral("Trn_VchNo"),  QStringLiteral("Trn_Type"),
        QStringLiteral("Trn_User"),  QStringLiteral("Trn_Fs"),    QStringLiteral("Trn_BrCd"),    QStringLiteral("Trn_TrnNo"),
        QStringLiteral("Trn_TrnType"), QStringLiteral("Trn_Site"), QStringLiteral("Trn_ChqNo"),  QStringLiteral("Trn_Qty")};
    return cols;
}

const QStringList& narrationColumns()
{
    static const QStringList cols = {QStringLiteral("Trs_RefNo"), QStringLiteral("Trs_Narr1"), QStringLiteral("Trs_Narr2"),
                                     QStringLiteral("Trs_Narr3"), QStringLiteral("Trs_Narr4"), QStringLiteral("Trs_ChqNo")};
    return cols;
}

constexpr int kChunk = 5000;  // postings read at a time, so memory does not grow with the company

// The document numbers of copied postings. The new company's own documents
// are numbered from 1 and delete their old postings by kind and number, so a
// copied posting keeping its number would be deleted by the new company's
// document of that number, and two companies' journal 3 would read as one.
// The postings of one source document therefore share a number of their own
// below zero: -1, -2, ... per kind, in copying order. Number 0 (a posting
// of no document) stays 0.
class DocumentNumbers {
public:
    // Called once per company, before its postings.
    void nextCompany() { seen_.clear(); }

    QVariant renumber(const QVariant& kind, const QVariant& number)
    {
        if (number.isNull() || number.toLongLong() == 0)
            return number;
        const QString k = kind.toString().trimmed();
        const QString key = k + u'\n' + QString::number(number.toLongLong());
        auto it = seen_.constFind(key);
        if (it == seen_.constEnd())
            it = seen_.insert(key, --last_[k]);
        return QVariant::fromValue<qlonglong>(*it);
    }

private:
    QHash<QString, qint64> last_;  // per kind, across companies
    QHash<QString, qint64> seen_;  // kind and source number of this company
};

// Checks a copied row against the new company's column widths. A company
// stored by an earlier build may hold a text longer than its column: the
// refusal names the company, the table and the posting's document, so the
// text can be shortened there.
void checkCopied(const QString& company, const QString& table, const QStringList& columns, QVariantList& row,
                 const QSqlQuery& posting)
{
    try {
        columns::checkRow(table, columns, row);
    } catch (const DbError& e) {
        const auto field = [&](const char* name) { return posting.value(QLatin1String(name)).toString().trimmed(); };
        QStringList document;
        if (!field("Trn_VchNo").isEmpty())
            document << QStringLiteral("voucher ") + field("Trn_VchNo");
        if (!field("Trn_BillNo").isEmpty())
            document << QStringLiteral("bill ") + field("Trn_BillNo");
        if (!field("Trn_TrnType").isEmpty())
            document << QStringLiteral("%1 %2").arg(field("Trn_TrnType"), field("Trn_TrnNo")).trimmed();
        const QDate date = toDate(posting.value(QStringLiteral("Trn_Date")));
        throw DbError(QStringLiteral("The Company %1 holds a text too long for %2 in the posting %3 of %4 (%5); "
                                     "shorten it in that company and merge again.\n")
                              .arg(company.toUpper(), table, field("Trn_RefNo"),
                                   date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("no date"),
                                   document.isEmpty() ? QStringLiteral("no document") : document.join(QStringLiteral(", ")))
                          + e.text(),
                      e.sqlState());
    }
}

// Streams the postings of `company` into the inserts, numbered from `next`
// upward. True when its figures are to be cut to their columns' decimals.
bool copyPostings(const ConnectionSettings& s, const QString& company, qint64& next, DocumentNumbers& documents,
                  BulkInsert& mst, BulkInsert& sub)
{
    Connection src(QStringLiteral("mergesource"));
    src.open(s, company);
    // One moment of the company: a journal saved again meanwhile is read once.
    ReadSnapshot moment(src);
    const QStringList& pc = postingColumns();
    const QStringList& nc = narrationColumns();
    const QString sql = QStringLiteral("SELECT %1, %2 FROM Trn_Mst LEFT JOIN Trn_Sub ON Trs_RefNo = Trn_RefNo "
                                       "WHERE Trn_RefNo > ? ORDER BY Trn_RefNo LIMIT %3")
                            .arg(pc.join(QStringLiteral(", ")), nc.mid(1).join(QStringLiteral(", ")))
                            .arg(kChunk);
    const int dateColumn = int(pc.indexOf(QStringLiteral("Trn_Date")));
    const int numberColumn = int(pc.indexOf(QStringLiteral("Trn_TrnNo")));
    const int kindColumn = int(pc.indexOf(QStringLiteral("Trn_TrnType")));
    const int amountColumn = int(pc.indexOf(QStringLiteral("Trn_Amt")));
    documents.nextCompany();
    qint64 last = std::numeric_limits<int>::min();  // numbers are INTEGER on both back ends
    for (;;) {
        QSqlQuery q = src.exec(sql, {QVariant::fromValue<qlonglong>(last)});
        int rows = 0;
        while (q.next()) {
            ++rows;
            last = q.value(0).toLongLong();
            RefusePostingAboveCap(Decimal::fromDb(q.value(amountColumn)));
            const qint64 number = next++;
            QVariantList posting{QVariant::fromValue<qlonglong>(number)};
            for (int i = 1; i < pc.size(); ++i) {
                const QVariant v = q.value(i);
                if (i == numberColumn)
                    posting << documents.renumber(q.value(kindColumn), v);
                else
                    posting << (i == dateColumn && !v.isNull() ? QVariant(toDate(v)) : v);
            }
            checkCopied(company, QStringLiteral("Trn_Mst"), pc, posting, q);
            mst.add(posting);
            QVariantList narration{QVariant::fromValue<qlonglong>(number)};
            for (int i = 1; i < nc.size(); ++i)
                narration << q.value(int(pc.size()) + i - 1);
            checkCopied(company, QStringLiteral("Trn_Sub"), nc, narration, q);
            sub.add(narration);
        }
        if (rows < kChunk)
            break;
    }
    // Every value read, in the same moment, held to the rules a restore
    // takes a file's rows by: a value of another type, in another form or
    // beyond its column is refused in its company rather than carried into
    // the merged one. A company of a release before every save kept a
    // figure to its column's decimals has its figures cut in the merged
    // company, as the step up to this release cuts its own.
    const int version = schema::recordedVersion(src);
    for (const QString& table : {QStringLiteral("trn_mst"), QStringLiteral("trn_sub")})
        if (const auto why = backup::firstValueFault(src, backup::rulesOfVersion(backup::tableRules(src, table), version)))
            throw DbError(QStringLiteral("The Company %1 holds a value no save stores: %2; mend it in that company and merge again.")
                              .arg(company.toUpper(), *why));
    return version < schema::FiguresKeptToPlaces;
}

}  // namespace

QString mergeRefusal(const QStringList& listed, const MergeRequest& r)
{
    if (r.companies.size() < 2)
        return QStringLiteral("Select More than One Company");
    const QString source = r.source.trimmed();
    if (source.isEmpty())
        return QStringLiteral("Select a Company to Import Ledgers From");
    // The box takes any text; only a company of the list has ledgers to copy.
    bool sourceListed = false;
    for (const QString& entry : listed)
        sourceListed = sourceListed || entry.trimmed().compare(source, Qt::CaseInsensitive) == 0;
    if (!sourceListed || !isValidCompanyCode(source) || !DatabaseExists(source))
        return notListedCompanyText(source);
    for (const QString& company : r.companies)
        if (!DatabaseExists(company.trimmed()))
            return notListedCompanyText(company);
    const QString code = r.newCode.trimmed().toUpper();
    if (code.isEmpty())
        return QStringLiteral("Enter the New Company Code");
    bool taken = false;
    for (const QString& entry : listed)
        taken = taken || entry.trimmed().toUpper() == code;
    if (taken || DatabaseNameTaken(code))
        return QStringLiteral("New Company Code Already Exists");
    if (!isValidCompanyCode(code))
        return invalidCompanyCodeText();
    if (!r.yearFrom.isValid() || !r.yearTo.isValid())
        return QStringLiteral("Enter a Valid Date");
    return {};
}

QString missingLedger(const MergeRequest& r)
{
    const ConnectionSettings s = openOrSavedSettings();
    const QString source = r.source.trimmed().toUpper();
    QSet<QString> ledgers;
    {
        Connection c(QStringLiteral("ledgersource"));
        c.open(s, source);
        QSqlQuery q = c.exec(QStringLiteral("SELECT Ac_Code FROM Ac_Mst"));
        while (q.next())
            ledgers.insert(q.value(0).toString().trimmed());
    }
    for (const QString& company : r.companies) {
        Connection c(QStringLiteral("ledgercheck"));
        c.open(s, company.trimmed());
        QSqlQuery q = c.exec(QStringLiteral("SELECT Trn_DCode FROM Trn_Mst UNION SELECT Trn_CCode FROM Trn_Mst ORDER BY 1"));
        QStringList used;
        while (q.next())
            used << q.value(0).toString().trimmed();
        for (const QString& code : used) {
            if (code.isEmpty() || ledgers.contains(code))
                continue;
            const QString name =
                c.scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = ?"), {code}).toString().trimmed();
            return QStringLiteral("The Company ") + source + QStringLiteral(" Lacks the Ledger ") + (name.isEmpty() ? code : name);
        }
    }
    return {};
}

qint64 GetNewTrnNo(Connection& c)
{
    return GetNextNo(c, QStringLiteral("SELECT MAX(Trn_RefNo) FROM Trn_Mst"));
}

bool MergeCompanies(const MergeRequest& r, const std::function<void(int)>& progress, QString* given)
{
    const ConnectionSettings s = openOrSavedSettings();
    const QString source = r.source.trimmed().toUpper();
    const QString code = r.newCode.trimmed().toUpper();
    const QString file = QDir(backupFolder()).filePath(source + QStringLiteral(".Bak"));
    QStringList read{source};
    for (const QString& c : r.companies)
        if (!read.contains(c.trimmed().toUpper()))
            read << c.trimmed().toUpper();
    std::optional<CompanyHold> holdRead;
    // No clerk left in a company read, to save what the merged one would lack.
    if (!holdForTool(holdRead, read, ToolUse::Reads))
        return false;
    if (progress)
        progress(10);
    try {
        backup::backupDatabase(s, source, file);
    } catch (const DbError& e) {
        report(QStringLiteral("Backup of the database %1 failed:\n").arg(source) + e.text());
        return false;
    }
    CompanyMst company;
    company.CmFindateFrom = r.yearFrom;
    company.CmFinDateTo = r.yearTo;
    if (!company.CreateCompanyDB(file, code, false, given))
        return false;
    std::optional<CompanyHold> holdNew;
    if (!holdForTool(holdNew, {code}, ToolUse::Writes)) {
        try {
            server::dropDatabase(s, code);
        } catch (const DbError&) {
        }
        return false;
    }
    int percent = 15;
    if (progress)
        progress(percent);
    try {
        Connection target(QStringLiteral("mergetarget"));
        target.open(s, code);
        WriteTransaction tx(target);
        qint64 next = GetNewTrnNo(target);
        BulkInsert mst(target, QStringLiteral("Trn_Mst"), postingColumns(), 200);
        BulkInsert sub(target, QStringLiteral("Trn_Sub"), narrationColumns(), 400);
        DocumentNumbers documents;
        bool figuresToCut = false;
        for (const QString& c : r.companies) {
            figuresToCut = copyPostings(s, c.trimmed(), next, documents, mst, sub) || figuresToCut;
            if (percent < 90) {
                percent += 5;
                if (progress)
                    progress(percent);
            }
        }
        mst.flush();
        sub.flush();
        if (figuresToCut)
            backup::cutToKeptPlaces(target, QStringLiteral("Trn_Mst"));
        // The postings were numbered here, not drawn: their number rows
        // are set from them, as a restore sets them.
        backup::setNumberTables(target);
        tx.commit();
    } catch (const DbError& e) {
        try {
            server::dropDatabase(s, code);
        } catch (const DbError&) {
        }
        report(QStringLiteral("Company Merging Failed:\n") + e.text());
        return false;
    }
    return true;
}

}  // namespace kovra
