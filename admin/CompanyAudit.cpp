#include "CompanyAudit.h"

#include "AccTran.h"
#include "BillFigures.h"
#include "CodeColumns.h"
#include "DbAdmin.h"
#include "DataAccess.h"
#include "DbBackup.h"
#include "LedgerDayTotals.h"
#include "Salary.h"
#include "Schema.h"
#include "TakenValues.h"

#include <QSqlQuery>

namespace kovra::audit {

namespace {

// How many breaches of one rule are named one by one; the rest are counted.
constexpr int Listed = 20;

class Findings {
public:
    // A breach of `rule` (a key into the count of breaches listed).
    void add(const QString& rule, const QString& document, const QString& fault)
    {
        const int n = ++seen_[rule];
        if (n <= Listed)
            out_.push_back({document, fault});
    }
    std::vector<Breach> take()
    {
        for (auto r = seen_.cbegin(); r != seen_.cend(); ++r)
            if (r.value() > Listed)
                out_.push_back({r.key(), QStringLiteral("%1 more").arg(r.value() - Listed)});
        return std::move(out_);
    }

private:
    std::vector<Breach> out_;
    QMap<QString, int> seen_;
};

QString named(const char* noun, const QVariant& key) { return QLatin1String(noun) + u' ' + key.toString(); }

QString amountText(const QVariant& v) { return Decimal::fromDb(v).toString(); }

// ---------------------------------------------------------------- lines

// A document's lines, found by their document's key.
struct LineTable {
    const char* document;  // what the document is called
    const char* table;
    const char* key;
    const char* parent;
    const char* parentKey;
};

const LineTable lineTables[] = {
    {"sales bill", "Sls_Sub", "Ss_Refno", "Sls_Trn", "St_Refno"},
    {"purchase bill", "Prh_Sub", "Prs_Refno", "Prh_Trn", "Prh_refno"},
    {"damage entry", "Dmg_Sub", "Ds_Refno", "Dmg_Trn", "Dt_Refno"},
    {"store issue", "Iss_Sub", "Iss_Refno", "Iss_Trn", "Ist_Refno"},
    {"issue return", "Rec_Sub", "Res_Refno", "Rec_Trn", "Ret_RefNo"},
    {"journal", "Jrnl_Sub", "Js_Refno", "Jrnl_Trn", "Jt_Refno"},
    {"global entry", "Gbl_Sub", "Gs_Refno", "Gbl_Trn", "Gt_Refno"},
    {"pay-slip run", "PaySlip_Sub", "Pss_RefNo", "PaySlip_Trn", "Pst_RefNo"},
    {"salary payment", "Sal_Sub", "Ss_Refno", "Sal_Trn", "St_Refno"},
    {"pay record", "Pay_Sub", "Ps_Refno", "Pay_Trn", "Pt_RefNo"},
    {"advance payment", "Adv_Sub", "As_Refno", "Adv_Trn", "At_Refno"},
    {"attendance entry", "Attn_Sub", "Ats_RefNo", "Attn_Trn", "Att_RefNo"},
    {"leave entry", "Leave_Sub", "Lvs_RefNo", "Leave_Trn", "Lvt_RefNo"},
    {"overtime entry", "IO_Sub", "Is_Refno", "IO_Trn", "It_Refno"},
};

// Lines whose document is not stored, counted by the key they name.
void linesWithoutDocument(Connection& c, Findings& f)
{
    QStringList parts;
    for (int i = 0; i < int(std::size(lineTables)); ++i) {
        const LineTable& t = lineTables[i];
        parts << QStringLiteral("SELECT %1 AS part, s.%3 AS k, COUNT(*) AS n FROM %2 s WHERE NOT EXISTS "
                                "(SELECT 1 FROM %4 p WHERE p.%5 = s.%3) GROUP BY s.%3")
                     .arg(i)
                     .arg(QLatin1String(t.table), QLatin1String(t.key), QLatin1String(t.parent), QLatin1String(t.parentKey));
    }
    QSqlQuery q = c.exec(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2"));
    while (q.next()) {
        const LineTable& t = lineTables[q.value(0).toInt()];
        f.add(QLatin1String(t.table), named(t.document, q.value(1)),
              QStringLiteral("%1 lines in %2 but the document is not stored").arg(q.value(2).toString(), QLatin1String(t.table)));
    }
}

// ---------------------------------------------------------------- postings

// A kind of document that posts: the code its postings carry in
// Trn_TrnType (their Trn_TrnNo is the document's key) and its documents,
// each with the amount its postings must add up to. `quickPosts`: a
// posting of the kind with no document number was posted straight from the
// voucher screen (quick post) and is a document of its own.
struct PostingDocument {
    const char* document;
    const char* code;
    const char* documents;  // a query of k (the key) and amt (the postings' sum it calls for)
    bool quickPosts = false;
};

const PostingDocument postingDocuments[] = {
    {"cash voucher", kinds::Cash.code, "SELECT Rp_RefNo AS k, Rp_Amt AS amt FROM RecPay_Trn", true},
    {"bank voucher", kinds::Bank.code, "SELECT Bp_RefNo AS k, Bp_Amt AS amt FROM BankRecPay_Trn", true},
    // The lone account's line is not posted; every other line is, and they add up to the lone account's total.
    {"journal", kinds::Journal.code, "SELECT Jt_Refno AS k, Jt_Amt AS amt FROM Jrnl_Trn", true},
    // Spread over the year, the days' parts add up to the amount; otherwise each day posts it whole.
    {"global entry", kinds::Global.code,
     "SELECT Gt_Refno AS k, CASE WHEN Gt_Option = 'Y' THEN Gt_Amt ELSE Gt_Amt * COALESCE(Gt_Nos, 0) END AS amt "
     "FROM Gbl_Trn"},
    // One posting a line, numbered after the entry's first line.
    {"cash entry by posting", kinds::CompoundEntry.code,
     "SELECT Cp_TrnRefNo AS k, CAST(SUM(CASE WHEN Cp_Credit > 0 THEN Cp_Credit ELSE Cp_Debit END) AS BIGINT) AS amt "
     "FROM CeBp_Trn "
     "GROUP BY Cp_TrnRefNo"},
    // The down payment to the supplier, and the net to the supplier's credit.
    {"purchase bill", kinds::Purchase.code,
     "SELECT Prh_refno AS k, COALESCE(Prh_NetAmt, 0) + COALESCE(Prh_Cash, 0) AS amt FROM Prh_Trn"},
    {"sales bill", kinds::SalesCash.code, "SELECT St_Refno AS k, St_NetAmt AS amt FROM Sls_Trn"},
    {"quotation work", kinds::QuotationPayable.code, "SELECT Qt_RefNo AS k, Qt_Amt AS amt FROM Qtn_Trn"},
    {"pay-slip run", kinds::SalaryPayable.code,
     "SELECT t.Pst_RefNo AS k, CAST(SUM(s.Pss_TotAmt) AS BIGINT) AS amt FROM PaySlip_Trn t LEFT JOIN PaySlip_Sub s "
     "ON s.Pss_RefNo = t.Pst_RefNo GROUP BY t.Pst_RefNo"},
};

// The keys of the documents of posting kind `code` that a split's later
// company keeps from before its year without their postings, as the split
// means it to (bills, which its stock counts from): dated before the year,
// in books that hold no posting before it. Two values bound: the year's start.
QString keptFromBeforeTheYearSql(const QString& code)
{
    QStringList parts;
    for (const CompanyDocument& d : companyDocuments())
        if (d.laterKeepsEarlier && d.postingKind && code == QLatin1String(d.postingKind))
            parts << QStringLiteral("SELECT %1 FROM %2 WHERE %3 < ?")
                         .arg(QLatin1String(d.key), QLatin1String(d.table), QLatin1String(d.dateColumn));
    if (parts.isEmpty())
        return {};
    return QStringLiteral("(%1) AND NOT EXISTS (SELECT 1 FROM Trn_Mst WHERE Trn_Date < ?)").arg(parts.join(QStringLiteral(" UNION ALL ")));
}

QVariant yearStart(Connection& c)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT As_FinYear FROM Acc_Setup WHERE As_Index = 1"));
    return v.isNull() ? QVariant(QMetaType::fromType<QDate>()) : QVariant(toDate(v));
}

// Each document's postings against the sum its figures call for, and the
// postings that name a document not stored: one statement for every kind.
void documentsAndTheirPostings(Connection& c, Findings& f)
{
    QStringList parts;
    QVariantList binds;
    const QVariant year = yearStart(c);
    for (int i = 0; i < int(std::size(postingDocuments)); ++i) {
        const PostingDocument& d = postingDocuments[i];
        const QString posted =
            QStringLiteral("(SELECT Trn_TrnNo AS k, CAST(SUM(COALESCE(Trn_Amt, 0)) AS BIGINT) AS amt, COUNT(*) AS n FROM Trn_Mst "
                           "WHERE Trn_TrnType = ?%1 GROUP BY Trn_TrnNo)")
                .arg(d.quickPosts ? QStringLiteral(" AND COALESCE(Trn_TrnNo, 0) <> 0") : QString());
        const QString documents = u'(' + QLatin1String(d.documents) + u')';
        // Stored documents whose postings do not add up to what they call
        // for, but for those a split's later company keeps without them.
        const QString kept = keptFromBeforeTheYearSql(QString::fromLatin1(d.code));
        parts << QStringLiteral("SELECT %1 AS part, 0 AS gone, d.k, COALESCE(d.amt, 0) AS wanted, COALESCE(p.amt, 0) AS got, "
                                "COALESCE(p.n, 0) AS n FROM %2 d LEFT JOIN %3 p ON p.k = d.k "
                                "WHERE COALESCE(d.amt, 0) <> COALESCE(p.amt, 0)%4")
                     .arg(i)
                     .arg(documents, posted,
                          kept.isEmpty() ? QString() : QStringLiteral(" AND NOT (p.k IS NULL AND d.k IN %1)").arg(kept));
        // Postings of a document that is not stored.
        parts << QStringLiteral("SELECT %1, 1, p.k, 0, p.amt, p.n FROM %3 p WHERE NOT EXISTS (SELECT 1 FROM %2 d WHERE d.k = p.k)")
                     .arg(i)
                     .arg(documents, posted);
        binds << QString::fromLatin1(d.code);
        if (!kept.isEmpty())
            binds << year << year;
        binds << QString::fromLatin1(d.code);
    }
    QSqlQuery q = c.exec(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 3"), binds);
    while (q.next()) {
        const PostingDocument& d = postingDocuments[q.value(0).toInt()];
        const QString document = named(d.document, q.value(2));
        if (q.value(1).toInt() == 1)
            f.add(QStringLiteral("postings of no document"), document,
                  QStringLiteral("%1 postings (%2) but the document is not stored").arg(q.value(5).toString(), amountText(q.value(4))));
        else
            f.add(QLatin1String(d.document), document,
                  QStringLiteral("its figures call for postings of %1, its %2 postings add up to %3")
                      .arg(amountText(q.value(3)), q.value(5).toString(), amountText(q.value(4))));
    }

    // Postings of no kind that posts at all. A contra is a posting of its own.
    QStringList known{QString::fromLatin1(kinds::Contra.code)};
    for (const PostingDocument& d : postingDocuments)
        known << QString::fromLatin1(d.code);
    QStringList marks;
    QVariantList codes;
    for (const QString& k : known) {
        marks << QStringLiteral("?");
        codes << k;
    }
    QSqlQuery u = c.exec(QStringLiteral("SELECT Trn_RefNo, Trn_TrnType, Trn_TrnNo FROM Trn_Mst WHERE COALESCE(Trn_TrnType, '') "
                                        "NOT IN (%1) ORDER BY Trn_RefNo")
                             .arg(marks.join(QStringLiteral(", "))),
                         codes);
    while (u.next())
        f.add(QStringLiteral("postings of no document"), named("posting", u.value(0)),
              QStringLiteral("of no document (kind '%1', number %2)").arg(u.value(1).toString().trimmed(), u.value(2).toString()));
}

// A posting's own rows and sides, one statement.
void postingsWhole(Connection& c, const Scope& scope, Findings& f)
{
    static const char* const faults[] = {
        "without its narration",
        "a narration without its posting",
        "without its row in the number table",
        "without a debit, a credit or an amount",
        "on a ledger not in the chart",
    };
    QSqlQuery q = c.exec(QStringLiteral(
        "SELECT 0 AS part, m.Trn_RefNo AS k, '' AS code FROM Trn_Mst m WHERE NOT EXISTS "
        "(SELECT 1 FROM Trn_Sub n WHERE n.Trs_RefNo = m.Trn_RefNo) "
        "UNION ALL SELECT 1, n.Trs_RefNo, '' FROM Trn_Sub n WHERE NOT EXISTS (SELECT 1 FROM Trn_Mst m WHERE m.Trn_RefNo = n.Trs_RefNo) "
        "UNION ALL SELECT 2, m.Trn_RefNo, '' FROM Trn_Mst m WHERE NOT EXISTS (SELECT 1 FROM Trn_Nos h WHERE h.Trn_RefNo = m.Trn_RefNo) "
        "UNION ALL SELECT 3, Trn_RefNo, '' FROM Trn_Mst WHERE COALESCE(Trn_DCode, '') = '' OR COALESCE(Trn_CCode, '') = '' "
        "OR Trn_Amt IS NULL ")
        + (scope.chart ? QStringLiteral(
        "UNION ALL SELECT 4, m.Trn_RefNo, m.Trn_DCode FROM Trn_Mst m WHERE m.Trn_DCode <> '' AND NOT EXISTS "
        "(SELECT 1 FROM Ac_Mst a WHERE a.Ac_Code = m.Trn_DCode) "
        "UNION ALL SELECT 4, m.Trn_RefNo, m.Trn_CCode FROM Trn_Mst m WHERE m.Trn_CCode <> '' AND NOT EXISTS "
        "(SELECT 1 FROM Ac_Mst a WHERE a.Ac_Code = m.Trn_CCode) ") : QString())
        + QStringLiteral("ORDER BY 1, 2, 3"));
    while (q.next()) {
        const int part = q.value(0).toInt();
        const QString fault = QLatin1String(faults[part]);
        const QString code = q.value(2).toString().trimmed();
        f.add(fault, named(part == 1 ? "narration" : "posting", q.value(1)), code.isEmpty() ? fault : fault + u' ' + code);
    }

    QSqlQuery s = c.exec(QStringLiteral("SELECT CAST(SUM(CASE WHEN Trn_DCode <> '' THEN Trn_Amt ELSE 0 END) AS BIGINT), "
                                        "CAST(SUM(CASE WHEN Trn_CCode <> '' THEN Trn_Amt ELSE 0 END) AS BIGINT) FROM Trn_Mst"));
    if (s.next() && s.value(0).toLongLong() != s.value(1).toLongLong())
        f.add(QStringLiteral("debits and credits"), QStringLiteral("the postings"),
              QStringLiteral("debits %1 and credits %2 differ").arg(amountText(s.value(0)), amountText(s.value(1))));
}

void ledgerTotals(Connection& c, Findings& f)
{
    if (const auto d = daytotals::check(c))
        f.add(d->table, d->table,
              QStringLiteral("the total of %1 on %2 (branch '%3', site %4) differs from its postings")
                  .arg(d->code, d->date.toString(Qt::ISODate), d->branch)
                  .arg(d->site));
}

// ---------------------------------------------------------------- codes

// Every code a row holds whose record is not there: the postings' ledgers
// are the chart's own check above.
void codesWithoutTheirRecord(Connection& c, Findings& f)
{
    for (const DanglingCode& d : danglingCodes(c, true)) {
        const QString noun = QString::fromLatin1(ownerOf(d.kind).noun);
        f.add(QStringLiteral("codes of no record"), d.column,
              QStringLiteral("%1 rows hold %2 %3, which is not on file").arg(QString::number(d.rows), noun.toLower(), d.code));
    }
}

// ---------------------------------------------------------------- bills

// Each bill's header against its lines and charges as the billing engine
// works them out. The engine reads a stored bill as Modify loads it, one bill
// at a time.
void billHeaders(Connection& c, Findings& f)
{
    struct Kind {
        BillKind kind;
        const char* document;
        const char* table;
        const char* key;
    };
    static const Kind kinds[] = {{BillKind::Sales, "sales bill", "Sls_Trn", "St_Refno"},
                                 {BillKind::Purchase, "purchase bill", "Prh_Trn", "Prh_refno"},
                                 {BillKind::Damage, "damage entry", "Dmg_Trn", "Dt_Refno"}};
    for (const Kind& k : kinds) {
        std::vector<int> keys;
        QSqlQuery q = c.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(QLatin1String(k.key), QLatin1String(k.table)));
        while (q.next())
            keys.push_back(q.value(0).toInt());
        for (int key : keys)
            if (const std::optional<QString> why = storedBillDoesNotFollow(c, k.kind, key))
                f.add(QStringLiteral("%1 headers").arg(QLatin1String(k.document)), named(k.document, key),
                      QStringLiteral("its header does not follow from its lines and charges: ") + *why);
    }
}

// ---------------------------------------------------------------- balances

// Each employee's salary balance against the payroll engine's own reckoning
// from the opening and every saved salary line.
void salaryBalances(Connection& c, Findings& f)
{
    for (const QString& fault : salaryBalanceFaults(c))
        f.add(QStringLiteral("salary balances"), QStringLiteral("employee ") + fault.section(u':', 0, 0),
              QStringLiteral("salary balance ") + fault.section(u':', 1).trimmed());
}

// ---------------------------------------------------------------- numbers

void numbersRepeated(Connection& c, Findings& f)
{
    const std::vector<NumberSeries>& all = numberSeries();
    QStringList parts;
    for (int i = 0; i < int(all.size()); ++i) {
        const NumberSeries& s = all[i];
        const QString group = s.group ? QStringLiteral("COALESCE(%1, '')").arg(QLatin1String(s.group)) : QStringLiteral("''");
        parts << QStringLiteral("SELECT %1 AS part, g, n, COUNT(*) AS times FROM (SELECT %2 AS g, CAST(%3 AS BIGINT) AS n "
                                "FROM %4) d WHERE n IS NOT NULL GROUP BY g, n HAVING COUNT(*) > 1")
                     .arg(i)
                     .arg(group, QLatin1String(s.column), QLatin1String(s.table));
    }
    QSqlQuery q = c.exec(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2, 3"));
    while (q.next()) {
        const NumberSeries& s = all[q.value(0).toInt()];
        const QString series = s.group ? QLatin1String(s.what) + u' ' + q.value(1).toString() : QLatin1String(s.what);
        f.add(series, series, QStringLiteral("number %1 stored %2 times").arg(q.value(2).toString(), q.value(3).toString()));
    }
}

// ---------------------------------------------------------------- values

// Every value of the program's tables as a save stores it, by the rules a
// restore takes a file's rows by (core/TakenValues.h): a figure within the
// books' limit and the decimals its column keeps, a number within its
// column's range, on SQLite besides a value of its column's type, a date in
// the program's form and a text within its width. The first row of a table
// holding another is named. What a restore never takes (the day and month
// totals, checked against the postings above, and the lock rows) is left out.
void storedValues(Connection& c, Findings& f)
{
    const QSet<QString> program = schema::programTables();
    QSqlQuery q = c.exec(c.backend() == Backend::SQLite
                             ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY 1")
                             : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                              "'public' AND table_type = 'BASE TABLE' ORDER BY 1"));
    QStringList tables;
    while (q.next())
        if (program.contains(q.value(0).toString().toLower())
            && !backup::workedOutTables().contains(q.value(0).toString().toLower()))
            tables << q.value(0).toString();
    for (const QString& table : tables)
        if (const auto why = backup::firstValueFault(c, backup::tableRules(c, table)))
            f.add(QStringLiteral("stored values"), table, *why);
}

}  // namespace

const std::vector<NumberSeries>& numberSeries()
{
    static const std::vector<NumberSeries> s{
        {"sales bill numbers of series", "Sls_Trn", "St_InvNo", "St_Fs"},
        {"sales bill references", "Sls_Trn", "St_Refno", nullptr},
        {"sales line numbers", "Sls_Sub", "ss_index", nullptr},
        {"purchase bill references", "Prh_Trn", "Prh_refno", nullptr},
        {"damage entry numbers of series", "Dmg_Trn", "Dt_InvNo", "Dt_Fs"},
        {"damage entry references", "Dmg_Trn", "Dt_Refno", nullptr},
        {"store issue numbers", "Iss_Trn", "Ist_No", nullptr},
        {"store issue references", "Iss_Trn", "Ist_Refno", nullptr},
        {"store issue line ids", "Iss_Sub", "Iss_ItmIssId", nullptr},
        {"issue return numbers", "Rec_Trn", "Ret_No", nullptr},
        {"issue return references", "Rec_Trn", "Ret_RefNo", nullptr},
        {"issue return line ids", "Rec_Sub", "Res_ItmIssId", nullptr},
        {"cash voucher numbers", "RecPay_Trn", "Rp_RefNo", nullptr},
        {"bank voucher numbers", "BankRecPay_Trn", "Bp_RefNo", nullptr},
        {"journal numbers", "Jrnl_Trn", "Jt_Refno", nullptr},
        {"pay-slip numbers", "PaySlip_Trn", "Pst_No", nullptr},
        {"pay-slip references", "PaySlip_Trn", "Pst_RefNo", nullptr},
        {"posting numbers", "Trn_Mst", "Trn_RefNo", nullptr},
        {"posting number table", "Trn_Nos", "Trn_RefNo", nullptr},
    };
    return s;
}

std::vector<Breach> keptFromBeforeTheYear(Connection& c)
{
    const QVariant year = yearStart(c);
    std::vector<Breach> out;
    for (const PostingDocument& d : postingDocuments) {
        const QString kept = keptFromBeforeTheYearSql(QString::fromLatin1(d.code));
        if (kept.isEmpty())
            continue;
        QSqlQuery q = c.exec(QStringLiteral("SELECT d.k FROM (%1) d WHERE d.k IN %2 AND NOT EXISTS (SELECT 1 FROM Trn_Mst "
                                            "WHERE Trn_TrnType = ? AND Trn_TrnNo = d.k) ORDER BY 1")
                                 .arg(QLatin1String(d.documents), kept),
                             {year, year, QString::fromLatin1(d.code)});
        while (q.next())
            out.push_back({named(d.document, q.value(0)),
                           QStringLiteral("kept from before the year %1 without its postings, as a split's later company "
                                          "keeps it for its stock")
                               .arg(year.toDate().toString(QStringLiteral("dd/MM/yyyy")))});
    }
    return out;
}

std::vector<Breach> auditCompany(Connection& c, const Scope& scope)
{
    Findings f;
    linesWithoutDocument(c, f);
    documentsAndTheirPostings(c, f);
    postingsWhole(c, scope, f);
    if (scope.references)
        codesWithoutTheirRecord(c, f);
    ledgerTotals(c, f);
    billHeaders(c, f);
    salaryBalances(c, f);
    numbersRepeated(c, f);
    storedValues(c, f);
    return f.take();
}

QStringList texts(const std::vector<Breach>& breaches)
{
    QStringList out;
    for (const Breach& b : breaches)
        out << b.text();
    return out;
}

}  // namespace kovra::audit
