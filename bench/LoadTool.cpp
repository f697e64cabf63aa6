#include "LoadTool.h"
#include "CompanyAudit.h"

#include "AccTran.h"
#include "BookGrid.h"
#include "DamageEntry.h"
#include "DataGenerator.h"
#include "Employee.h"
#include "JournalEntry.h"
#include "LoginState.h"
#include "PaySlip.h"
#include "PurchaseBill.h"
#include "Relay.h"
#include "SalesBill.h"
#include "Seams.h"
#include "StockNote.h"
#include "TranDeletion.h"
#include "TrialBalance.h"
#include "VoucherRecord.h"
#include "WorkerArgs.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kovra::load {

namespace {

const QDate Day{2026, 4, 1};
constexpr int BillLines = 3;
constexpr int NoteLines = 2;
constexpr int Employees = 3;     // monthly employees: a pay-slip run has a line and a posting for each
constexpr int SalesFillers = 10;  // the printed bill's empty rows after three lines
constexpr int JournalLines = 3;  // one debit against two credits: two postings

// ---------------------------------------------------------------- digests

// A value as a digest field: the same text whether it comes from the
// database (either back end) or from what a workstation meant to save. Texts
// are compared as stored: a blank added to a code or a branch moves it out
// of its books as surely as another letter.
QString field(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}
QString field(const QString& s) { return s; }
QString field(const char* s) { return QString::fromLatin1(s); }
QString field(int n) { return QString::number(n); }
QString field(const QDate& d) { return d.toString(Qt::ISODate); }
QString field(Decimal d) { return QString::number(d.toDb().toLongLong()); }

constexpr QChar Sep{0x1f};

// A document as reports and faults name it: "<KIND> <key> <series> <number>",
// "-" for no series or number.
QString documentName(const QString& kind, int key, const QString& series, const QString& number)
{
    auto dash = [](const QString& t) { return t.isEmpty() ? QStringLiteral("-") : t; };
    return QStringLiteral("%1 %2").arg(kind).arg(key) + u' ' + dash(series) + u' ' + dash(number);
}

// One stored row as the digest takes it: every column by its lower-case name
// with its value, the empty ones (Null or '') left out, so that a column the
// workstation did not write is compared against the stored empty value. A
// line's place among its document's lines, when a drawn column gives it, is
// kept apart as its order.
class Row {
public:
    template <class T>
    Row& set(const QString& column, const T& value)
    {
        columns_[column.toLower()] = field(value);
        return *this;
    }
    // Columns the save fills with 0 (space-separated names).
    Row& zero(const QString& names)
    {
        for (const QString& n : names.split(u' ', Qt::SkipEmptyParts))
            columns_[n.toLower()] = QStringLiteral("0");
        return *this;
    }
    Row& order(int place)
    {
        order_ = place;
        return *this;
    }
    QString text() const
    {
        QStringList f;
        for (auto c = columns_.cbegin(); c != columns_.cend(); ++c)
            if (!c.value().isEmpty())
                f << c.key() + u'=' + c.value();
        return withOrder(f.join(Sep), order_);
    }
    static QString withOrder(const QString& text, int place)
    {
        return place < 0 ? text : text + Sep + QStringLiteral("#order=") + QString::number(place);
    }

private:
    QMap<QString, QString> columns_;
    int order_ = -1;
};

// A document summed up: its header row, and its lines and its postings
// each as a sum of their own hashes (so the order they come in does not
// matter, but a line changed, missing or repeated does).
class Digest {
public:
    void head(const QString& row) { head_ = row; }
    void line(const QString& row) { add(lines_, row); }
    void posting(const QString& row) { add(postings_, row); }
    void head(const Row& r) { head(r.text()); }
    void line(const Row& r) { line(r.text()); }
    void posting(const Row& r) { posting(r.text()); }
    QString hex(const QString& kind, int key, const QString& series, const QString& number) const
    {
        const QString all = QStringList{kind, QString::number(key), series, number, head_,
                                        QString::number(lines_.sum), QString::number(lines_.count),
                                        QString::number(postings_.sum), QString::number(postings_.count)}
                                .join(Sep);
        return QString::fromLatin1(QCryptographicHash::hash(all.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    }

private:
    struct Sum {
        quint64 sum = 0;
        qint64 count = 0;
    };
    static void add(Sum& s, const QString& row)
    {
        const QByteArray h = QCryptographicHash::hash(row.toUtf8(), QCryptographicHash::Sha1);
        quint64 v = 0;
        std::memcpy(&v, h.constData(), sizeof v);
        s.sum += v;
        ++s.count;
    }
    QString head_;
    Sum lines_, postings_;
};

// Where each kind of document lives: its header table and key, the columns
// of its series and number, its lines' table and key, the kind code of its
// postings and where the workstation's tag of the document is kept. The
// digest takes every column of these tables, of the postings ("Trn_Mst"),
// their narrations ("Trn_Sub") and their number rows ("Trn_Nos"), read as
// the table stands ("SELECT *"), so a column added to one of them is compared
// from then on; only `NotCompared` is left out.
struct KindShape {
    QString kind;
    QString table, key, seriesColumn, numberColumn;  // no seriesColumn / numberColumn: none
    QString lineTable, lineKey;                      // no lineTable: no lines
    // A number the save draws for each line: compared as the line's place
    // among its document's lines (so two lines' numbers swapped are seen);
    // its series is checked on its own.
    QString lineOrder;
    QString postingCode;                  // empty: no postings
    QString tagTable, tagKey, tagColumn;  // empty: the document carries no tag
};

const std::vector<KindShape>& shapes()
{
    static const std::vector<KindShape> s{
        {QStringLiteral("CASH"), QStringLiteral("RecPay_Trn"), QStringLiteral("Rp_RefNo"), {}, {}, {}, {}, {},
         QStringLiteral("RCPM"), QStringLiteral("RecPay_Trn"), QStringLiteral("Rp_RefNo"), QStringLiteral("Rp_Narr1")},
        {QStringLiteral("BANK"), QStringLiteral("BankRecPay_Trn"), QStringLiteral("Bp_RefNo"), {}, {}, {}, {}, {},
         QStringLiteral("BRPM"), QStringLiteral("BankRecPay_Trn"), QStringLiteral("Bp_RefNo"), QStringLiteral("Bp_Narr1")},
        {QStringLiteral("JRNL"), QStringLiteral("Jrnl_Trn"), QStringLiteral("Jt_Refno"), {}, {}, QStringLiteral("Jrnl_Sub"),
         QStringLiteral("Js_Refno"), {}, QStringLiteral("JRNL"), QStringLiteral("Jrnl_Trn"), QStringLiteral("Jt_Refno"),
         QStringLiteral("Jt_Narr1")},
        {QStringLiteral("SLS"), QStringLiteral("Sls_Trn"), QStringLiteral("St_Refno"), QStringLiteral("St_Fs"),
         QStringLiteral("St_InvNo"), QStringLiteral("Sls_Sub"), QStringLiteral("Ss_Refno"), QStringLiteral("ss_index"),
         QStringLiteral("SLS"), QStringLiteral("Sls_Trn"), QStringLiteral("St_Refno"), QStringLiteral("St_ClientName")},
        {QStringLiteral("PRH"), QStringLiteral("Prh_Trn"), QStringLiteral("Prh_refno"), {}, {}, QStringLiteral("Prh_Sub"),
         QStringLiteral("Prs_Refno"), {}, QStringLiteral("PRH"), QStringLiteral("Prh_Trn"), QStringLiteral("Prh_refno"),
         QStringLiteral("Prh_ClientName")},
        {QStringLiteral("DMG"), QStringLiteral("Dmg_Trn"), QStringLiteral("Dt_Refno"), QStringLiteral("Dt_Fs"),
         QStringLiteral("Dt_InvNo"), QStringLiteral("Dmg_Sub"), QStringLiteral("Ds_Refno"), {}, {},
         QStringLiteral("Dmg_Trn"), QStringLiteral("Dt_Refno"), QStringLiteral("Dt_ClientName")},
        {QStringLiteral("ISS"), QStringLiteral("Iss_Trn"), QStringLiteral("Ist_Refno"), {}, QStringLiteral("Ist_No"),
         QStringLiteral("Iss_Sub"), QStringLiteral("Iss_Refno"), QStringLiteral("Iss_ItmIssId"), {},
         QStringLiteral("Iss_Sub"), QStringLiteral("Iss_Refno"), QStringLiteral("Iss_Name")},
        {QStringLiteral("RET"), QStringLiteral("Rec_Trn"), QStringLiteral("Ret_RefNo"), {}, QStringLiteral("Ret_No"),
         QStringLiteral("Rec_Sub"), QStringLiteral("Res_Refno"), QStringLiteral("Res_ItmIssId"), {},
         QStringLiteral("Rec_Sub"), QStringLiteral("Res_Refno"), QStringLiteral("Res_Name")},
        // A pay-slip run carries no text of the workstation's: it is found by
        // the workstation that drew its postings' numbers.
        {QStringLiteral("PAY"), QStringLiteral("PaySlip_Trn"), QStringLiteral("Pst_RefNo"), {}, QStringLiteral("Pst_No"),
         QStringLiteral("PaySlip_Sub"), QStringLiteral("Pss_RefNo"), {}, QStringLiteral("SLPB"), {}, {}, {}},
    };
    return s;
}

const KindShape& shapeOf(const QString& kind)
{
    for (const KindShape& k : shapes())
        if (k.kind == kind)
            return k;
    throw std::logic_error("no such kind of document: " + kind.toStdString());
}

// The columns the digest leaves out, and why. Every other stored column is compared.
struct NotCompared {
    const char* table;
    const char* column;
    const char* why;
};
const NotCompared notCompared[] = {
    {"Trn_Mst", "Trn_RefNo",
     "the posting's number, drawn in the save from the number table: its series and its row there are checked on their own"},
    {"Trn_Sub", "Trs_RefNo", "the posting's number again, joining its narration to it"},
    {"Trn_Nos", "Trn_RefNo", "the posting's number again, joining its number row to it"},
};

bool compared(const QString& column)
{
    for (const NotCompared& n : notCompared)
        if (column.compare(QLatin1String(n.column), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

// How a query's rows become digest rows: the columns compared, by name, and
// the column that gives a line's order (-1: none).
struct RowLayout {
    std::vector<std::pair<QString, int>> columns;  // lower-case name, index; sorted by name
    int order = -1;

    RowLayout(const QSqlRecord& r, const QString& orderColumn, int from = 0)
    {
        for (int i = from; i < r.count(); ++i) {
            const QString name = r.fieldName(i).toLower();
            if (!orderColumn.isEmpty() && name == orderColumn.toLower())
                order = i;
            else if (compared(name))
                columns.emplace_back(name, i);
        }
        std::sort(columns.begin(), columns.end());
    }
    // The row as `Row::text` spells it, without its order.
    QString text(const QSqlQuery& q) const
    {
        QStringList f;
        for (const auto& [name, i] : columns)
            if (QString v = field(q.value(i)); !v.isEmpty())
                f << name + u'=' + v;
        return f.join(Sep);
    }
};

// A document as the database holds it.
struct Stored {
    QString series, number;
    Digest digest;
    QString hex(const QString& kind, int key) const { return digest.hex(kind, key, series, number); }
};

// The documents of a kind with keys lo..hi, summed up from the database.
std::map<int, Stored> storedDocuments(Connection& c, const KindShape& k, qint64 lo, qint64 hi)
{
    std::map<int, Stored> docs;
    const QVariantList range{lo, hi};
    QSqlQuery h = c.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 BETWEEN ? AND ?").arg(k.table, k.key), range);
    const RowLayout head(h.record(), {});
    const int key = h.record().indexOf(k.key);
    const int series = k.seriesColumn.isEmpty() ? -1 : h.record().indexOf(k.seriesColumn);
    const int number = k.numberColumn.isEmpty() ? -1 : h.record().indexOf(k.numberColumn);
    while (h.next()) {
        Stored& d = docs[h.value(key).toInt()];
        d.series = series < 0 ? QString() : field(h.value(series));
        d.number = number < 0 ? QString() : field(h.value(number));
        d.digest.head(head.text(h));
    }
    if (!k.lineTable.isEmpty()) {
        QSqlQuery l = c.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 BETWEEN ? AND ?").arg(k.lineTable, k.lineKey), range);
        const RowLayout line(l.record(), k.lineOrder);
        const int lineKey = l.record().indexOf(k.lineKey);
        // Each document's lines with the number that orders them.
        std::map<int, std::vector<std::pair<qint64, QString>>> lines;
        while (l.next())
            lines[l.value(lineKey).toInt()].emplace_back(line.order < 0 ? 0 : l.value(line.order).toLongLong(), line.text(l));
        for (auto& [doc, rows] : lines) {
            const auto d = docs.find(doc);
            if (d == docs.end())
                continue;
            std::sort(rows.begin(), rows.end());
            for (int place = 0; place < int(rows.size()); ++place)
                d->second.digest.line(Row::withOrder(rows[place].second, line.order < 0 ? -1 : place));
        }
    }
    if (!k.postingCode.isEmpty()) {
        QSqlQuery p = c.exec(QStringLiteral("SELECT m.*, n.*, h.* FROM Trn_Mst m LEFT JOIN Trn_Sub n ON n.Trs_RefNo = m.Trn_RefNo "
                                            "LEFT JOIN Trn_Nos h ON h.Trn_RefNo = m.Trn_RefNo "
                                            "WHERE m.Trn_TrnType = ? AND m.Trn_TrnNo BETWEEN ? AND ?"),
                             {k.postingCode, lo, hi});
        const RowLayout posting(p.record(), {});
        const int trnNo = p.record().indexOf(QStringLiteral("Trn_TrnNo"));
        while (p.next())
            if (const auto d = docs.find(p.value(trnNo).toInt()); d != docs.end())
                d->second.digest.posting(posting.text(p));
    }
    return docs;
}

// ---------------------------------------------------------------- the documents

// The ledgers the documents name, taken from the chart once.
struct Ledgers {
    QStringList debtors, creditors, banks, expenses;
};

QStringList codesUnder(Connection& c, const char* head, const char* fallback)
{
    QStringList codes;
    QSqlQuery q = c.exec(QStringLiteral("SELECT Ac_Code FROM Ac_Mst WHERE Ac_Code LIKE ? ORDER BY Ac_Code LIMIT 50"),
                         {QString::fromLatin1(head) + u'%'});
    while (q.next())
        codes << q.value(0).toString();
    if (codes.isEmpty())
        codes << QString::fromLatin1(fallback);
    return codes;
}

Ledgers ledgersOf(Connection& c)
{
    return {codesUnder(c, "132", "13200001"), codesUnder(c, "263", "26300001"), codesUnder(c, "138", "13800001"),
            codesUnder(c, "42", "42000001")};
}

const QString& pick(const QStringList& codes, int i) { return codes[i % codes.size()]; }

// The three item lines of a bill; sales, purchase and damage lines share these fields.
template <class Line>
std::vector<Line> billLines(const QString& tag, Decimal amount)
{
    std::vector<Line> lines;
    for (int l = 1; l <= BillLines; ++l) {
        Line line;
        line.slNo = l;
        line.itCd = l;
        line.name = tag;
        line.qty = Decimal(1);
        line.rate = line.gross = amount;
        lines.push_back(line);
    }
    return lines;
}

// A bill's save that wrote nothing is an error of the load itself.
template <class Result>
Result accepted(Result saved, const char* what)
{
    if (!saved.saved)
        throw std::runtime_error(what + (" refused: " + saved.refusal).toStdString());
    return saved;
}

// Where a save put a document.
struct Saved {
    int key = 0;
    QString series, number;
};

// Document i of a workstation: its kind (every kind in turn, and the series
// of a kind in turn over its rounds), what it holds, its save, and what it
// means to save, summed up as the checker sums up the stored document.
class Document {
public:
    Document(int i, const QString& host, const Ledgers& led)
        : i_(i), host_(host), tag_(host + u'/' + QString::number(i)), kind_(Kinds[i % Kinds.size()]), led_(led),
          // Apart by workstation too, so that a deletion by ledger and
          // amount chooses a few documents, not every workstation's i-th.
          amount_(100 + (i * 37 + host.section(u'-', -1).toInt() * 101) % 900)
    {
        const int round = i / int(Kinds.size());
        if (Series.contains(kind_))
            series_ = Series[kind_][round % Series[kind_].size()];
        if (kind_ == u"PAY") {
            // A monthly run (its lines every monthly employee's pay) of a
            // period of its own in the load's year, since a period is paid
            // once: each round and workstation (up to 32) its own first day
            // and length, for up to 19,500 runs.
            const int k = round * 32 + host.section(u'-', -1).toInt() % 32;
            payFrom_ = Day.addDays(k % 300);
            payTo_ = payFrom_.addDays(k / 300);
            payLines_ = payRun().ComputeRun();
        }
    }

    const QString& kind() const { return kind_; }

    Saved save() const
    {
        if (kind_ == u"CASH" || kind_ == u"BANK") {
            const bool bank = kind_ == u"BANK";
            std::unique_ptr<VoucherRecord> v = bank ? std::unique_ptr<VoucherRecord>(std::make_unique<BankRecPay>(Cn()))
                                                    : std::make_unique<Recpay>(Cn());
            v->amt = amount_;
            v->date = Day;
            v->dCode = voucherDebit();
            v->cCode = voucherCredit();
            v->site = 1;
            v->branch = 1;
            v->narr1 = tag_;
            AccTran p;
            p.TrnDate = Day;
            p.TrnUser = 1;
            p.TrnFS = TrnFs;
            p.TrnBrCd = QStringLiteral("1");
            p.TrnDCode = v->dCode;
            p.TrnCCode = v->cCode;
            p.TrnAmt = amount_;
            p.TrsNarr1 = tag_;
            v->saveWithPosting(p, true);
            return {v->refNo, {}, {}};
        }
        if (kind_ == u"JRNL") {
            return {SaveJournalEntry(Cn(), journal(), 0), {}, {}};
        }
        if (kind_ == u"SLS") {
            Sales bill;
            SalesBillInput in;
            in.typedType = series_ == u"S" ? QStringLiteral("S") : QStringLiteral("B");
            in.tin = series_ == u"A" ? QStringLiteral("TIN") : QString();
            in.date = Day;
            in.clientName = tag_;
            in.clientAcCode = pick(led_.debtors, i_);
            in.lines = billLines<SalesBillLine>(tag_, amount_);
            for (SalesBillLine& line : in.lines)
                line.itemCode = QString::number(line.itCd);
            // The lines carry no tax: the bill's gross is all in the 0 % bucket.
            in.gross = in.gross0 = in.netTotal = billTotal();
            const SalesBillSaved saved = accepted(SaveSalesBill(Cn(), bill, in), "sales bill");
            return {saved.refNo, saved.series, saved.billNo};
        }
        if (kind_ == u"PRH") {
            Purchase bill;
            PurchaseBillInput in;
            in.billNo = purchaseBillNo();
            in.date = Day;
            in.supplierName = tag_;
            in.clientAcCode = pick(led_.creditors, i_);
            in.type = QStringLiteral("F");
            in.lines = billLines<PurchaseBillLine>(tag_, amount_);
            in.gross = in.gross0 = in.netTotal = in.creditAmount = billTotal();
            const PurchaseBillSaved saved = accepted(SavePurchaseBill(Cn(), bill, in), "purchase bill");
            return {saved.refNo, {}, {}};
        }
        if (kind_ == u"DMG") {
            Damage entry;
            DamageInput in;
            in.typedType = series_;
            in.date = Day;
            in.clientName = tag_;
            in.lines = billLines<DamageLine>(tag_, amount_);
            in.gross = in.gross0 = in.netTotal = billTotal();
            const DamageSaved saved = accepted(SaveDamageEntry(Cn(), entry, in), "damage entry");
            return {saved.refNo, saved.series, saved.number};
        }
        if (kind_ == u"PAY") {
            PaySlipTrn run = payRun();
            run.SaveRun(true);
            return {run.PstRefNo, {}, QString::number(run.PstNo)};
        }
        // A store issue or return as its screen makes it: the number and the
        // line ids the screen showed, then the whole note in one save.
        const StockNoteTables& t = noteTables();
        Issue issue;
        Rec ret;
        StockNote& note = kind_ == u"ISS" ? static_cast<StockNote&>(issue) : static_cast<StockNote&>(ret);
        note.refNo = 0;
        note.no = NextNoteNo(Cn(), t);
        note.date = Day;
        note.fs = NoteBookLetter(t, QStringLiteral("F"));
        std::vector<StockNoteLine> lines;
        for (int l = 1; l <= NoteLines; ++l) {
            StockNoteLine line;
            line.slNo = l;
            line.itmIssId = NextLineId(Cn(), t, l);
            line.itCd = l;
            line.name = tag_;
            line.rate = amount_;
            line.qty = Decimal(1);
            line.total = amount_;
            lines.push_back(line);
        }
        note.total = amount_ * Decimal(NoteLines);
        const QString refusal = SaveStockNote(Cn(), note, lines, NoteNumber::Proposed);
        if (!refusal.isEmpty())
            throw std::runtime_error(("stock note refused: " + refusal).toStdString());
        return {note.refNo, {}, QString::number(note.no)};
    }

    // What this document holds when saved as `s`, every stored column as
    // `storedDocuments` reads it back: what the clerk typed, what the save
    // works out from it, and the zeros it fills in. A column not named here
    // must be stored empty.
    Digest describe(const Saved& s) const
    {
        Digest d;
        if (kind_ == u"CASH" || kind_ == u"BANK") {
            const char* p = kind_ == u"BANK" ? "Bp_" : "Rp_";
            auto col = [p](const char* name) { return QByteArray(p) + name; };
            Row head;
            head.set(col("RefNo"), s.key).set(col("Date"), Day).set(col("Amt"), amount_).set(col("DCode"), voucherDebit())
                .set(col("CCode"), voucherCredit()).set(col("Site"), 1).set(col("Branch"), 1).set(col("Narr1"), tag_);
            d.head(head);
            const PostingKind& kind = kind_ == u"BANK" ? kinds::Bank : kinds::Cash;
            d.posting(posting(s, kind, Day, voucherDebit(), voucherCredit(), amount_)
                          .set("Trn_User", 1).set("Trn_BrCd", 1).set("Trn_Site", 1).zero("Trn_Qty").set("Trs_Narr1", tag_));
        } else if (kind_ == u"JRNL") {
            const JournalToSave j = journal();
            const QString& expense = pick(led_.expenses, i_);
            const QString credits[] = {expense, pick(led_.creditors, i_), pick(led_.banks, i_)};
            const Decimal amounts[] = {amount_ + part(), amount_, part()};
            d.head(Row()
                       .set("Jt_Refno", s.key)
                       .set("Jt_Date", Day)
                       .set("Jt_Amt", amounts[0])
                       .set("Jt_Dcode", expense)
                       .set("Jt_Site", 1)
                       .set("Jt_Branch", BranchCode)
                       .set("Jt_Narr1", tag_)
                       .set("Jt_Narr2", j.lone.row));
            for (int l = 0; l < JournalLines; ++l) {
                d.line(Row()
                           .set("Js_Refno", s.key)
                           .set("Js_SlNo", l + 1)
                           .set("Js_Date", Day)
                           .set("Js_DCode", expense)
                           .set("Js_CCode", credits[l])
                           .set("Js_Amt", amounts[l])
                           .set("Js_Site", 1)
                           .set("Js_Branch", BranchCode)
                           .set("Js_Narr1", tag_));
                if (l + 1 != j.lone.row)
                    d.posting(posting(s, kinds::Journal, Day, expense, credits[l], amounts[l])
                                  .set("Trn_Site", 1).zero("Trn_Qty").set("Trs_Narr1", tag_));
            }
        } else if (kind_ == u"SLS") {
            const QString& client = pick(led_.debtors, i_);
            d.head(salesLayoutHead("St_", s).set("St_ClAcCd", client).set("St_Credit", billTotal()));
            for (int l = 1; l <= BillLines; ++l)
                d.line(itemLine("Ss_", s.key, l, s.series, "Ss_InvNo", s.number)
                           .set("Ss_ClAcCd", client)
                           .set("Ss_OrgRate", amount_)
                           .set("Ss_NetTotal", amount_)
                           .zero("Ss_DisPer ss_bag")
                           .order(l - 1));
            for (int f = 0; f < SalesFillers; ++f)
                d.line(Row().set("Ss_Refno", s.key).order(BillLines + f));
            d.posting(posting(s, kinds::SalesCredit, Day, client, SalesAcCode, billTotal())
                          .set("Trn_BillNo", s.number).set("Trn_Site", 0).zero("Trn_Qty")
                          .set("Trs_Narr1", QStringLiteral("INV NO / ") + s.number + u','));
        } else if (kind_ == u"PRH") {
            const QString& supplier = pick(led_.creditors, i_);
            d.head(Row()
                       .set("Prh_refno", s.key)
                       .set("Prh_Fs", "F")
                       .set("Prh_Inv_No", purchaseBillNo())
                       .set("Prh_date", Day)
                       .set("Prh_ClAcCd", supplier)
                       .set("Prh_ClientName", tag_)
                       .set("Prh_Gross", billTotal())
                       .set("Prh_NetAmt", billTotal())
                       .set("Prh_Total", billTotal())
                       .set("Prh_Credit", billTotal())
                       .set("Prh_Gross0", billTotal())
                       .set("Prh_HostName", host_)
                       .zero("Prh_Site Prh_ItCd Prh_Cash Prh_Tax prh_taxamt Prh_Disc Prh_OthAdd Prh_CtNs Prh_CrDays "
                             "prh_ClientCode Prh_Gross4 Prh_Gross12 Prh_Gross1 Prh_ipt4 Prh_ipt12 Prh_ipt1 "
                             "Prh_cess prh_Discper Prh_UnLdCh"));
            QStringList names;
            for (int l = 1; l <= BillLines; ++l) {
                d.line(itemLine("Prs_", s.key, l, QStringLiteral("F"), "Prs_Inv_No", purchaseBillNo())
                           .set("Prs_ClAcCd", supplier)
                           .zero("Prs_Dis"));
                names << tag_;
            }
            d.posting(posting(s, kinds::Purchase, Day, PurchaseAcCode, supplier, billTotal())
                          .set("Trn_BillNo", purchaseBillNo()).set("Trn_Site", 0).zero("Trn_Qty")
                          .set("Trs_Narr1", QStringLiteral("(No.%1)").arg(purchaseBillNo()))
                          .set("Trs_Narr2", names.join(QStringLiteral(" ,"))));
        } else if (kind_ == u"DMG") {
            d.head(salesLayoutHead("Dt_", s).zero("Dt_Credit"));
            for (int l = 1; l <= BillLines; ++l)
                d.line(itemLine("Ds_", s.key, l, s.series, "Ds_InvNo", s.number).zero("Ds_DisPer"));
        } else if (kind_ == u"PAY") {
            PaySlipTrn run = payRun();
            run.PstNo = s.number.toInt();
            d.head(Row()
                       .set("Pst_RefNo", s.key)
                       .set("Pst_No", s.number)
                       .set("Pst_Date", payTo_)
                       .set("Pst_FromDate", payFrom_)
                       .set("Pst_ToDate", payTo_)
                       .set("Pst_SalType", "M")
                       .set("Pst_Branch", 1)
                       .set("Pst_TotAmt", run.PstTotAmt)
                       .zero("Pst_Site"));
            for (const PaySlipLine& l : payLines_) {
                d.line(Row()
                           .set("Pss_RefNo", s.key)
                           .set("Pss_SlNo", 1)
                           .set("Pss_EmpAccCode", l.empAccCode)
                           .set("Pss_Site", l.site)
                           .set("Pss_Branch", BranchCode)
                           .set("Pss_SalType", "M")
                           .set("Pss_TotAmt", l.amount)
                           .zero("Pss_Basic Pss_TotAttn"));
                d.posting(posting(s, kinds::SalaryPayable, payTo_, WagesAcCode, l.empAccCode, l.amount)
                              .set("Trn_Site", l.site).set("Trs_Narr1", run.narration1()).set("Trs_Narr2", l.narration2));
            }
        } else {
            const bool issue = kind_ == u"ISS";
            const char* h = issue ? "Ist_" : "Ret_";
            const char* p = issue ? "Iss_" : "Res_";
            auto head = [h](const char* name) { return QByteArray(h) + name; };
            auto line = [p](const char* name) { return QByteArray(p) + name; };
            const QString fs = NoteBookLetter(noteTables(), QStringLiteral("F"));
            d.head(Row()
                       .set(head("RefNo"), s.key)
                       .set(head("No"), s.number)
                       .set(head("Date"), Day)
                       .set(head("Total"), amount_ * Decimal(NoteLines))
                       .set(head("Fs"), fs)
                       .zero(head("From") + ' ' + head("To")));
            for (int l = 1; l <= NoteLines; ++l)
                d.line(Row()
                           .set(line("Refno"), s.key)
                           .set(line("No"), s.number)
                           .set(line("Slno"), l)
                           .set(line("ItCd"), l)
                           .set(line("Name"), tag_)
                           .set(line("Rate"), amount_)
                           .set(line("Qty"), Decimal(1))
                           .set(line("Total"), amount_)
                           .set(line("Date"), Day)
                           .set(line("Fs"), fs)
                           .zero(line("From") + ' ' + line("To"))
                           .order(l - 1));
        }
        return d;
    }

    QString report(const Saved& s) const
    {
        return documentName(kind_, s.key, s.series, s.number) + u' ' + describe(s).hex(kind_, s.key, s.series, s.number);
    }

    // The document, when an earlier attempt saved it whole and it was never
    // reported: one that carries this document's tag (a pay-slip run: one
    // whose postings this workstation drew) and is not among `reported`
    // ("<KIND> <key>"), whose stored digest is the one meant.
    std::optional<Saved> findSaved(Connection& c, const QSet<QString>& reported) const
    {
        const KindShape& k = shapeOf(kind_);
        QSqlQuery q = k.tagTable.isEmpty()
                          ? c.exec(QStringLiteral("SELECT DISTINCT m.Trn_TrnNo FROM Trn_Nos n JOIN Trn_Mst m ON "
                                                  "m.Trn_RefNo = n.Trn_RefNo WHERE n.Trn_Host = ? AND m.Trn_TrnType = ?"),
                                   {host_, k.postingCode})
                          : c.exec(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 = ?").arg(k.tagKey, k.tagTable, k.tagColumn),
                                   {tag_});
        std::vector<int> keys;
        while (q.next())
            if (!reported.contains(kind_ + u' ' + q.value(0).toString()))
                keys.push_back(q.value(0).toInt());
        for (int key : keys) {
            const auto docs = storedDocuments(c, k, key, key);
            const auto d = docs.find(key);
            if (d == docs.end())
                continue;
            const Saved s{key, d->second.series, d->second.number};
            if (describe(s).hex(kind_, key, s.series, s.number) == d->second.hex(kind_, key))
                return s;
        }
        return std::nullopt;
    }

private:
    // The fields every posting of the load fills alike, then the kind's own.
    Row posting(const Saved& s, const PostingKind& kind, const QDate& date, const QString& debit, const QString& credit,
                Decimal amount) const
    {
        return Row()
            .set("Trn_TrnNo", s.key)
            .set("Trn_TrnType", kind.code)
            .set("Trn_Type", kind.letter)
            .set("Trn_Date", date)
            .set("Trn_DCode", debit)
            .set("Trn_CCode", credit)
            .set("Trn_Amt", amount)
            .set("Trn_User", CurUserId)
            .set("Trn_Fs", TrnFs)
            .set("Trn_BrCd", BranchCode)
            .set("Trn_Host", host_);
    }
    // The header of a bill laid out as the sales bill (sales, damage; columns
    // under `p`): what both kinds write alike.
    Row salesLayoutHead(const QString& p, const Saved& s) const
    {
        Row r;
        r.set(p + "Refno", s.key)
            .set(p + "Fs", s.series)
            .set(p + "InvNo", s.number)
            .set(p + "Date", Day)
            .set(p + "ClientName", tag_)
            .set(p + "Gross", billTotal())
            .set(p + "NetAmt", billTotal())
            .set(p + "Gross0", billTotal())
            .set(p + "P_Flag", "N")
            .set(p + "HostName", host_);
        for (const char* zero : {"Emp1Cd", "Emp2Cd", "Cash", "Tax", "TaxAmt", "Disc", "OthAdd", "ClientCode", "Gross4",
                                 "Gross12", "Gross1", "IPT4", "IPT12", "IPT1", "Cess", "Exp", "ComPer", "ComAmt",
                                 "Discper", "Emp1Wages", "Emp2Wages", "FrightChar", "FrightAmt", "Extra", "Oth"})
            r.zero(p + QLatin1String(zero));
        return r;
    }
    // An item line of a bill (sales, purchase, damage: one layout under the
    // prefix `p`): what all three write alike.
    Row itemLine(const QString& p, int key, int slNo, const QString& fs, const char* numberColumn, const QString& number) const
    {
        return Row()
            .set(p + "Refno", key)
            .set(p + "Fs", fs)
            .set(numberColumn, number)
            .set(p + "SlNo", slNo)
            .set(p + "ItCd", slNo)
            .set(p + "ItName", tag_)
            .set(p + "Date", Day)
            .set(p + "Qty", Decimal(1))
            .set(p + "Rate", amount_)
            .set(p + "Gross", amount_)
            .zero(p + "TaxPer " + p + "Tax " + p + "DisAmt");
    }
    // A debit against two credits, as the journal screen hands it to the save.
    JournalToSave journal() const
    {
        JournalToSave j;
        j.date = Day;
        j.lines[1] = {QStringLiteral("expense"), (amount_ + part()).toString(), QString(), pick(led_.expenses, i_)};
        j.lines[2] = {QStringLiteral("party"), QString(), amount_.toString(), pick(led_.creditors, i_)};
        j.lines[3] = {QStringLiteral("bank"), QString(), part().toString(), pick(led_.banks, i_)};
        j.lone = *FindLone(j.lines, CalcDrCr(j.lines, 0).loneRow);
        j.details.nar1 = tag_;
        return j;
    }
    QString voucherDebit() const { return kind_ == u"BANK" ? pick(led_.banks, i_) : pick(led_.expenses, i_); }
    QString voucherCredit() const { return kind_ == u"BANK" ? pick(led_.debtors, i_) : CashAcCode; }
    Decimal part() const { return Decimal(10) + Decimal(i_ % 50); }
    Decimal billTotal() const { return amount_ * Decimal(BillLines); }
    // The supplier's own bill number, as the clerk types it from the paper bill.
    QString purchaseBillNo() const { return QString::number(i_ + 1); }
    const StockNoteTables& noteTables() const
    {
        return kind_ == u"ISS" ? StockNoteTables::issues() : StockNoteTables::returns();
    }
    PaySlipTrn payRun() const
    {
        PaySlipTrn run(&Cn());
        run.PstBranch = 1;
        run.PstSalType = QStringLiteral("M");
        run.PstFromDate = payFrom_;
        run.PstToDate = run.PstDate = payTo_;
        return run;
    }

    int i_;
    QString host_, tag_, kind_, series_;
    const Ledgers& led_;
    Decimal amount_;
    QDate payFrom_, payTo_;
    std::vector<PaySlipLine> payLines_;
};

// After a failed save: the connection is tried and, while the server does
// not answer, opened afresh every 200 ms for up to two minutes.
void reconnect(const ConnectionSettings& s, const QString& company)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            if (Cn().isOpen()) {
                Cn().scalar(QStringLiteral("SELECT 1"));
                return;
            }
        } catch (const std::exception&) {
        }
        Cn().close();
        try {
            Cn().open(s, company);
            return;
        } catch (const std::exception& e) {
            if (waited.elapsed() > 120000)
                throw;
        }
        QThread::msleep(200);
    }
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The workstation a report file ("<host>-<n>.out") belongs to.
QString hostOfFile(const QString& fileName) { return fileName.section(u'-', 0, -2); }

std::optional<Report> parseReport(const QByteArray& line, const QString& host)
{
    const QList<QByteArray> f = line.trimmed().split(' ');
    if (f.size() != 5 || !Kinds.contains(QString::fromLatin1(f[0])))
        return std::nullopt;
    Report r;
    r.kind = QString::fromLatin1(f[0]);
    r.key = f[1].toInt();
    r.series = f[2] == "-" ? QString() : QString::fromLatin1(f[2]);
    r.number = f[3] == "-" ? QString() : QString::fromLatin1(f[3]);
    r.digest = QString::fromLatin1(f[4]);
    r.host = host;
    return r;
}

// The postings each document a deletion may remove carries.
int postingsOf(const QString& kind) { return kind == u"JRNL" ? JournalLines - 1 : 1; }

// The kind of the load whose postings carry `code`.
QString kindOfPostings(const QString& code)
{
    for (const KindShape& k : shapes())
        if (!k.postingCode.isEmpty() && k.postingCode == code)
            return k.kind;
    return {};
}

// A deleting workstation's output file: "<host>-<n>.out" of a host named so.
const QString DeleterHost = QStringLiteral("LOAD-DEL");

std::vector<Deletion> parseDeletions(const QByteArray& output, std::vector<Deletion> into = {})
{
    auto find = [&](int d) -> Deletion* {
        for (auto it = into.rbegin(); it != into.rend(); ++it)
            if (it->number == d)
                return &*it;
        return nullptr;
    };
    for (const QByteArray& raw : output.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const QStringList f = line.split(u' ');
        if (f.size() < 3)
            continue;
        const int d = f[1].toInt();
        if (f[0] == u"DELETING") {
            Deletion del;
            del.number = d;
            for (const QString& doc : f[2].split(u',', Qt::SkipEmptyParts))
                del.documents << doc.section(u':', 0, 0) + u' ' + doc.section(u':', 1);
            into.push_back(del);
        } else if (Deletion* del = find(d)) {
            if (f[0] == u"DELETED" && f.size() >= 4) {
                del->outcome = Deletion::Outcome::Done;
                del->tries = f[2].toInt();
                del->kept = f.mid(3).join(u' ');
            } else if (f[0] == u"REFUSED" && f.size() >= 4) {
                del->outcome = Deletion::Outcome::Refused;
                del->tries = f[2].toInt();
                del->text = f.mid(3).join(u' ');
            } else if (f[0] == u"FOUND") {
                del->found = f[2];
            }
        }
    }
    return into;
}

}  // namespace

std::vector<Report> parseReports(const QByteArray& output, const QString& host)
{
    std::vector<Report> reports;
    for (const QByteArray& line : output.split('\n'))
        if (const auto r = parseReport(line, host))
            reports.push_back(*r);
    return reports;
}

std::vector<Report> readReports(const QString& dir)
{
    std::vector<Report> reports;
    for (const QString& name : QDir(dir).entryList({QStringLiteral("*.out")}, QDir::Files, QDir::Name)) {
        const auto r = parseReports(readFile(QDir(dir).filePath(name)), hostOfFile(name));
        reports.insert(reports.end(), r.begin(), r.end());
    }
    return reports;
}

std::vector<Deletion> readDeletions(const QString& dir)
{
    std::vector<Deletion> all;
    QStringList files = QDir(dir).entryList({DeleterHost + QStringLiteral("-*.out")}, QDir::Files);
    // Instances in the order they ran.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.section(u'-', -1).section(u'.', 0, 0).toInt() < b.section(u'-', -1).section(u'.', 0, 0).toInt();
    });
    for (const QString& name : files)
        if (hostOfFile(name) == DeleterHost)
            all = parseDeletions(readFile(QDir(dir).filePath(name)), std::move(all));
    return all;
}

QSet<QString> deletedDocuments(const std::vector<Deletion>& deletions)
{
    QSet<QString> gone;
    for (const Deletion& d : deletions)
        if (d.found == u"done" || (d.found.isEmpty() && d.outcome == Deletion::Outcome::Done))
            for (const QString& doc : d.documents)
                gone.insert(doc);
    return gone;
}

bool serverWords(const QString& text)
{
    // The server's messages and the statement a failure names, as the
    // driver passes them on; the program's own words carry none of these.
    static const char* const marks[] = {"ERROR:", "FATAL:", "PANIC:", "DETAIL:", "[SELECT", "[INSERT", "[UPDATE",
                                        "[DELETE", "[COMMIT", "[BEGIN", "SQLSTATE", "deadlock detected",
                                        "could not serialize", "server closed the connection", "terminating connection",
                                        "QPSQL", "QSQLITE", "database is locked"};
    for (const char* m : marks)
        if (text.contains(QLatin1String(m), Qt::CaseInsensitive))
            return true;
    return false;
}

QString reportsDirFor(const ConnectionSettings& s, const QString& company)
{
    const QString base = s.dataFolder.isEmpty() ? QDir::currentPath() : s.dataFolder;
    return QDir(base).filePath(company + QStringLiteral(".load"));
}

void prepareCompany(Connection& c)
{
    bench::generateChart(c, 47, 20);
    for (int e = 1; e <= Employees; ++e) {
        Employee emp;
        emp.EmpName = QStringLiteral("LOAD EMPLOYEE %1").arg(e);
        emp.EmpCrDr = QStringLiteral("D");
        emp.EmpSalType = QStringLiteral("M");
        emp.EmpActive = QStringLiteral("A");
        emp.EmpBasic = Decimal(9000 + 500 * e);
        if (!emp.SaveEmp_Mst(true))
            throw std::runtime_error("the load's employees could not be saved");
    }
}

int runWorkstation(const ConnectionSettings& s, const QString& company, int first, int count, const QString& reportsDir,
                   bool resumed)
{
    // A server stopped while this workstation starts is waited for, as one
    // stopped under a save is.
    Ledgers led;
    for (;;) {
        try {
            reconnect(s, company);
            led = ledgersOf(Cn());
            break;
        } catch (const DbError& e) {
            std::fprintf(stderr, "start failed: %s\n", e.what());
            std::fflush(stderr);
            Cn().close();
            QThread::msleep(200);
        }
    }
    const QString host = seams::workstation().hostName();
    // What this workstation's earlier instances reported.
    QSet<QString> reported;
    if (!reportsDir.isEmpty())
        for (const QString& name : QDir(reportsDir).entryList({host + QStringLiteral("-*.out")}, QDir::Files))
            if (hostOfFile(name) == host)
                for (const Report& r : parseReports(readFile(QDir(reportsDir).filePath(name)), host))
                    reported.insert(r.kind + u' ' + QString::number(r.key));
    // Whether the document in hand may be in the database already: its save
    // was cut off (a kill, a lost connection) after the commit, perhaps.
    bool mayBeSaved = resumed;
    // What the program answered about a save cut off at its commit: saved (1),
    // not saved (0), or no answer to check (-1).
    int toldSaved = -1;
    for (int i = first; i < first + count;) {
        const QString kind = Kinds[i % Kinds.size()];
        try {
            // The document's save token, the same in every try of it and in
            // an instance started again: it is never stored twice.
            Cn().carryToken(host + u'/' + QString::number(i));
            const Document doc(i, host, led);
            std::optional<Saved> saved = mayBeSaved ? doc.findSaved(Cn(), reported) : std::nullopt;
            if (toldSaved >= 0 && saved.has_value() != (toldSaved == 1)) {
                std::fprintf(stderr, "error: wrong answer: %s %d was told %s\n", qPrintable(kind), i,
                             toldSaved ? "saved" : "not saved");
                return 1;
            }
            toldSaved = -1;
            if (saved) {
                std::fprintf(stderr, "found saved: %s %d\n", qPrintable(kind), saved->key);
                std::fflush(stderr);
            } else {
                std::printf("SAVING %s %d\n", qPrintable(kind), i);
                std::fflush(stdout);
                saved = doc.save();
            }
            std::printf("%s\n", qPrintable(doc.report(*saved)));
            std::fflush(stdout);
            reported.insert(kind + u' ' + QString::number(saved->key));
            mayBeSaved = false;
            ++i;
        } catch (const DbError& e) {
            // The clerk sees the error and the save is tried again once the
            // server answers, unless the commit got through after all.
            std::fprintf(stderr, "save failed: %s %d: %s\n", qPrintable(kind), i, e.what());
            std::fflush(stderr);
            mayBeSaved = true;
            // A save cut off at its commit is answered, as its screen asks,
            // once the server answers; the answer is checked against what is
            // stored before the document is saved again.
            const QString token = host + u'/' + QString::number(i);
            QElapsedTimer waited;
            waited.start();
            SaveAnswer answer = Cn().askSave(token);
            while (answer.outcome == SaveOutcome::Unknown && waited.elapsed() < 120000) {
                QThread::msleep(200);
                answer = Cn().askSave(token);
            }
            if (Cn().tokenFoundEarlier(token))
                toldSaved = 1;  // refused by its token: an earlier try of it went in
            if (answer.outcome == SaveOutcome::Saved || answer.outcome == SaveOutcome::NotSaved) {
                toldSaved = answer.outcome == SaveOutcome::Saved ? 1 : 0;
                std::fprintf(stderr, "answer: %s %d: %s\n", qPrintable(kind), i, qPrintable(answer.text));
                std::fflush(stderr);
            }
            reconnect(s, company);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            return 1;
        }
    }
    return 0;
}

namespace {

// How many of `documents` ("<KIND> <key>") are still in the database.
int stillThere(Connection& c, const QStringList& documents)
{
    int there = 0;
    for (const QString& doc : documents) {
        const KindShape& k = shapeOf(doc.section(u' ', 0, 0));
        there += c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(k.table, k.key),
                          {doc.section(u' ', 1).toInt()})
                     .toInt() > 0;
    }
    return there;
}

// What the database holds of a deletion whose end was not seen or was a failure.
QString foundOf(Connection& c, const QStringList& documents)
{
    const int there = stillThere(c, documents);
    return there == documents.size() ? QStringLiteral("undone") : there == 0 ? QStringLiteral("done") : QStringLiteral("half");
}

// A condition of the deletion window that chooses the posting of `key`, a
// document of `kind` (a voucher or journal) still there: one of its ledgers,
// on its side or both, the load's day, its amount (now and then a range
// around it, which takes a few dozen documents at once).
std::optional<DeletionCondition> deletionCondition(Connection& c, const QString& kind, int key, QRandomGenerator& rng)
{
    QSqlQuery q = c.exec(QStringLiteral("SELECT Trn_DCode, Trn_CCode, Trn_Amt FROM Trn_Mst WHERE Trn_TrnType = ? AND "
                                        "Trn_TrnNo = ? ORDER BY Trn_RefNo"),
                         {shapeOf(kind).postingCode, key});
    if (!q.next())
        return std::nullopt;
    const bool debit = rng.bounded(2) == 0;
    DeletionCondition k;
    k.acCode = q.value(debit ? 0 : 1).toString();
    k.from = k.to = Day;
    k.side = rng.bounded(2) == 0 ? DeletionCondition::Side::All
                                 : debit ? DeletionCondition::Side::Debit : DeletionCondition::Side::Credit;
    const Decimal amount = Decimal::fromDb(q.value(2));
    const int wide = rng.bounded(20) == 0 ? rng.bounded(16) : 0;
    k.amtFrom = std::max(Decimal(1), amount - Decimal(wide));
    k.amtTo = amount + Decimal(wide);
    return k;
}

}  // namespace

int runDeleter(const ConnectionSettings& s, const QString& company, const QString& reportsDir, int pauseMs, quint64 seed)
{
    reconnect(s, company);
    auto say = [](const QString& line) {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    };
    // How a deletion whose end this workstation did not see ended, from the
    // database: all of its documents gone, none, or (a fault) some.
    auto settle = [&](const Deletion& d) {
        for (;;) {
            try {
                say(QStringLiteral("FOUND %1 %2").arg(d.number).arg(foundOf(Cn(), d.documents)));
                return;
            } catch (const DbError&) {
                reconnect(s, company);
            }
        }
    };
    const std::vector<Deletion> earlier = readDeletions(reportsDir);
    int next = earlier.empty() ? 1 : earlier.back().number + 1;
    if (!earlier.empty() && earlier.back().found.isEmpty() && earlier.back().outcome != Deletion::Outcome::Done)
        settle(earlier.back());
    QRandomGenerator rng(seed + quint64(next));
    const QString stop = QDir(reportsDir).filePath(QStringLiteral("stop"));
    while (!QFile::exists(stop)) {
        QThread::msleep(pauseMs / 2 + rng.bounded(pauseMs + 1));
        // Only documents reported saved, and never the newest of a kind:
        // deleted, its number would be drawn again by the next save.
        QMap<QString, int> newest;
        QSet<QString> reported;
        std::vector<Report> deletable;
        for (const Report& r : readReports(reportsDir)) {
            reported.insert(r.kind + u' ' + QString::number(r.key));
            newest[r.kind] = std::max(newest.value(r.kind), r.key);
            if (r.kind == u"CASH" || r.kind == u"BANK" || r.kind == u"JRNL")
                deletable.push_back(r);
        }
        if (deletable.empty())
            continue;
        const Report& aim = deletable[rng.bounded(int(deletable.size()))];
        std::vector<ChosenPosting> chosen;
        try {
            const std::optional<DeletionCondition> condition = deletionCondition(Cn(), aim.kind, aim.key, rng);
            if (!condition)
                continue;  // deleted already
            chosen = ChoosePostings(Cn(), *condition);
        } catch (const DbError& e) {
            std::fprintf(stderr, "listing failed: %s\n", e.what());
            std::fflush(stderr);
            reconnect(s, company);
            continue;
        }
        QStringList documents, listed;
        bool eligible = true;
        for (const ChosenPosting& p : chosen) {
            if (!p.whole)
                continue;
            const QString kind = kindOfPostings(p.trnType);
            const QString doc = kind + u' ' + QString::number(p.trnNo);
            if (kind.isEmpty() || !reported.contains(doc) || p.trnNo >= newest.value(kind))
                eligible = false;
            if (!documents.contains(doc)) {
                documents << doc;
                listed << kind + u':' + QString::number(p.trnNo);
            }
        }
        if (!eligible || documents.isEmpty())
            continue;
        const int d = next++;
        say(QStringLiteral("SAVING DEL %1").arg(d));
        say(QStringLiteral("DELETING %1 %2").arg(d).arg(listed.join(u',')));
        int tries = 0;
        try {
            // Each run of the deletion starts its count again at 1.
            const DeletionResult done = DeletePostings(Cn(), chosen, [&](int n) { tries += n == 1; });
            say(QStringLiteral("DELETED %1 %2 %3")
                    .arg(d)
                    .arg(tries)
                    .arg(done.kept.isEmpty() ? QStringLiteral("-") : done.kept.join(u',').replace(u' ', u'_')));
        } catch (const DbError& e) {
            say(QStringLiteral("REFUSED %1 %2 %3").arg(d).arg(tries).arg(e.text().simplified()));
            reconnect(s, company);
            Deletion failed;
            failed.number = d;
            failed.documents = documents;
            settle(failed);
        }
    }
    return 0;
}

// ---------------------------------------------------------------- the run

namespace {

struct Station {
    QString host;
    int reported = 0;  // reports of this and earlier instances
    int instance = 0;
    std::unique_ptr<QProcess> process;
    QString outFile, errFile;
    std::unique_ptr<QFile> reader;  // the output, read as it grows
    QByteArray partial;             // a line not yet ended
    QString saving;      // the kind whose save was begun and not yet reported ("DEL": a deletion)
    bool deleter = false;  // the workstation deleting transactions
    bool done = false;
};

void runScript(const LoadOptions& o, const char* command)
{
    QProcess p;
    p.start(QStringLiteral("bash"), {o.pgClusterScript, QString::fromLatin1(command), o.pgClusterDir});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        throw std::runtime_error(std::string("pg-cluster.sh ") + command + " failed: " +
                                 p.readAllStandardError().toStdString());
}

}  // namespace

LoadResult runLoad(const ConnectionSettings& s, const QString& company, const LoadOptions& o)
{
    LoadResult result;
    for (const QString& k : Kinds)
        result.kinds[k];
    QDir out(o.outputDir);
    out.mkpath(QStringLiteral("."));
    for (const QString& old : out.entryList({QStringLiteral("*.out"), QStringLiteral("*.err")}, QDir::Files))
        out.remove(old);
    QRandomGenerator rng(o.seed);
    std::vector<Station> stations(o.workstations);
    // The workstations reach the server through the relay when commits are to be cut.
    std::unique_ptr<test::Relay> relay;
    ConnectionSettings line = s;
    if (o.commitCuts > 0) {
        relay = std::make_unique<test::Relay>(s.port);
        line.host = QStringLiteral("127.0.0.1");
        line.port = relay->port();
    }
    // Through the relay a workstation waits a few seconds for a COMMIT's
    // answer before it cuts a silent line, as the program waits longer.
    const QStringList lineArgs = relay ? QStringList{QStringLiteral("--answer-wait"), QStringLiteral("3")} : QStringList{};
    auto start = [&](Station& st) {
        const int first = st.reported;
        st.outFile = out.filePath(QStringLiteral("%1-%2.out").arg(st.host).arg(st.instance));
        st.errFile = out.filePath(QStringLiteral("%1-%2.err").arg(st.host).arg(st.instance));
        st.reader.reset();
        st.partial.clear();
        st.saving.clear();
        st.process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOVRA_HOST"), st.host);
        st.process->setProcessEnvironment(env);
        st.process->setStandardOutputFile(st.outFile);
        st.process->setStandardErrorFile(st.errFile);
        if (st.deleter)
            st.process->start(o.workerProgram, QStringList{QStringLiteral("deleter")} + test::workerConnectionArgs(line, company) + lineArgs +
                                                   QStringList{QStringLiteral("--reports"), o.outputDir,
                                                               QStringLiteral("--pause-ms"), QString::number(o.deletionPauseMs),
                                                               QStringLiteral("--seed"), QString::number(o.seed)});
        else
            st.process->start(o.workerProgram, QStringList{QStringLiteral("worker")} + test::workerConnectionArgs(line, company) + lineArgs +
                                                   QStringList{QStringLiteral("--first"), QString::number(first),
                                                               QStringLiteral("--count"), QString::number(o.documents - first),
                                                               QStringLiteral("--reports"), o.outputDir,
                                                               QStringLiteral("--resume"),
                                                               QString::number(st.instance > 0 ? 1 : 0)});
        if (!st.process->waitForStarted(30000))
            throw std::runtime_error("a workstation did not start: " + o.workerProgram.toStdString());
    };
    // Reads what a workstation printed since the last look: its reports, and
    // which kind it is saving now.
    auto poll = [&](Station& st) {
        if (!st.reader) {
            st.reader = std::make_unique<QFile>(st.outFile);
            if (!st.reader->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                st.reader.reset();
                return;
            }
        }
        st.partial += st.reader->readAll();
        for (qsizetype nl; (nl = st.partial.indexOf('\n')) >= 0;) {
            const QByteArray line = st.partial.left(nl);
            st.partial.remove(0, nl + 1);
            if (line.startsWith("SAVING ")) {
                st.saving = QString::fromLatin1(line.split(' ').value(1));
            } else if (line.startsWith("DELETED ") || line.startsWith("REFUSED ") || line.startsWith("FOUND ")) {
                st.saving.clear();
            } else if (const auto r = parseReport(line, st.host)) {
                result.reports.push_back(*r);
                KindCounts& k = result.kinds[r->kind];
                ++k.saved;
                if (!r->series.isEmpty())
                    ++k.series[r->series];
                ++st.reported;
                st.saving.clear();
            }
        }
    };
    // An instance ended: its last reports, and what its error output tells.
    auto finish = [&](Station& st) {
        poll(st);
        const QByteArray err = readFile(st.errFile);
        for (const QByteArray& line : err.split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (line.startsWith("save failed: ")) {
                ++result.failedSaves;
                ++result.kinds[QString::fromLatin1(f.value(2))].failed;
            } else if (line.startsWith("found saved: ")) {
                ++result.kinds[QString::fromLatin1(f.value(2))].foundAfterRestart;
            }
        }
        return err;
    };
    auto running = [](const Station& st) { return !st.done && st.process && st.process->state() == QProcess::Running; };
    // The workstation to kill: one in the middle of saving a kind that kills
    // have met least so far; after a while, one saving any kind; at last any.
    auto chooseVictim = [&]() -> Station* {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            int least = INT_MAX;
            for (const QString& k : Kinds)
                least = std::min(least, result.kinds[k].interrupted);
            if (o.deletions)
                least = std::min(least, result.kinds[QStringLiteral("DEL")].interrupted);
            std::vector<Station*> aimed, saving, alive;
            for (Station& st : stations) {
                if (!running(st))
                    continue;
                poll(st);
                alive.push_back(&st);
                if (st.saving.isEmpty())
                    continue;
                saving.push_back(&st);
                if (result.kinds[st.saving].interrupted == least)
                    aimed.push_back(&st);
            }
            const qint64 ms = waited.elapsed();
            const std::vector<Station*>& from = !aimed.empty() ? aimed : ms > 3000 && !saving.empty() ? saving : alive;
            if (alive.empty())
                return nullptr;
            if (&from != &alive || ms > 6000) {
                // Still in that save? A quick save may have ended meanwhile.
                Station* st = from[rng.bounded(int(from.size()))];
                const QString was = st->saving;
                poll(*st);
                if (st->saving == was)
                    return st;
            }
            QThread::usleep(1000);
        }
    };

    for (int w = 0; w < o.workstations; ++w) {
        stations[w].host = QStringLiteral("LOAD-%1").arg(w + 1, 2, 10, QLatin1Char('0'));
        start(stations[w]);
    }
    const QString stopFile = out.filePath(QStringLiteral("stop"));
    QFile::remove(stopFile);
    if (o.deletions) {
        stations.emplace_back();
        stations.back().host = DeleterHost;
        stations.back().deleter = true;
        start(stations.back());
    }
    // The deleting workstation stops once every other has saved its documents.
    auto savingDone = [&] {
        return std::all_of(stations.begin(), stations.end(), [](const Station& st) { return st.deleter || st.done; });
    };
    QElapsedTimer clock;
    clock.start();
    const qint64 total = qint64(o.workstations) * o.documents;
    QElapsedTimer lastPoll;
    lastPoll.start();
    for (;;) {
        bool anyRunning = false;
        for (Station& st : stations) {
            if (st.done)
                continue;
            if (st.process->state() != QProcess::NotRunning && !st.process->waitForFinished(5)) {
                anyRunning = true;
                continue;
            }
            const QByteArray err = finish(st);
            if (st.process->exitStatus() != QProcess::NormalExit || st.process->exitCode() != 0) {
                ++result.crashes;
                result.crashOutput << st.host + QStringLiteral(": ") + QString::fromLocal8Bit(err.right(2000));
                st.done = true;
                continue;
            }
            st.done = st.deleter ? QFile::exists(stopFile) : st.reported >= o.documents;
            if (!st.done) {  // ended early without an error: go on from where it stopped
                ++st.instance;
                start(st);
                anyRunning = true;
            }
        }
        if (!anyRunning)
            break;
        if (savingDone() && !QFile::exists(stopFile)) {
            QFile f(stopFile);
            f.open(QIODevice::WriteOnly);
        }
        // Often enough that every kill due falls inside the run even when
        // a small run's saves take a few milliseconds each.
        if (lastPoll.elapsed() < 10)
            continue;
        lastPoll.restart();
        qint64 done = 0;
        for (Station& st : stations) {
            if (!st.done)
                poll(st);
            if (!st.deleter)
                done += st.done ? o.documents : st.reported;
        }
        // Kills and server stops fall at even steps of the run's progress;
        // the kills end a step before it, so the last one finds a save to cut.
        const bool killDue = result.kills < o.kills && done * (o.kills + 2) >= total * (result.kills + 1);
        const bool stopDue =
            result.serverStops < o.serverStops && done * (o.serverStops + 1) >= total * (result.serverStops + 1);
        if (killDue) {
            if (Station* victim = chooseVictim()) {
                victim->process->kill();  // SIGKILL, somewhere inside that save
                victim->process->waitForFinished(30000);
                poll(*victim);
                if (!victim->saving.isEmpty())
                    ++result.kinds[victim->saving].interrupted;
                finish(*victim);
                ++result.kills;
                ++victim->instance;
                if (victim->deleter ? QFile::exists(stopFile) : victim->reported >= o.documents)
                    victim->done = true;
                else
                    start(*victim);
            }
        }
        if (stopDue) {
            runScript(o, "crash");
            QThread::msleep(1000 + rng.bounded(1000));
            runScript(o, "revive");
            ++result.serverStops;
        }
        const bool cutDue =
            relay && result.commitCuts < o.commitCuts && done * (o.commitCuts + 1) >= total * (result.commitCuts + 1);
        if (cutDue) {
            const int n = result.commitCuts++;
            const int lostBefore = relay->commitsLost();
            // In turn: the answer lost, the COMMIT lost, and the answer
            // swallowed on a line left open (the workstation's own wait cuts it).
            static const test::Relay::AtCommit cuts[] = {test::Relay::AtCommit::LoseAnswer, test::Relay::AtCommit::LoseCommit,
                                                         test::Relay::AtCommit::SilentAnswer};
            relay->atNextCommit(cuts[n % 3]);
            if (n % 2 == 0) {
                relay->refuseConnections(true);
                QElapsedTimer waited;
                waited.start();
                while (relay->commitsLost() == lostBefore && waited.elapsed() < 5000)
                    QThread::msleep(5);
                QThread::msleep(300 + rng.bounded(700));
                relay->refuseConnections(false);
            }
        }
    }
    result.seconds = clock.elapsed() / 1000.0;
    if (relay) {
        result.silentLines = relay->silentLines();
        result.silencesMs = relay->silencesEnded();
    }
    result.deletions = readDeletions(o.outputDir);
    result.deletionsInterrupted = result.kinds.value(QStringLiteral("DEL")).interrupted;
    result.kinds.remove(QStringLiteral("DEL"));
    return result;
}

QStringList coverageFaults(const LoadResult& r, const LoadOptions& o)
{
    QStringList faults;
    for (const QString& k : Kinds) {
        const KindCounts c = r.kinds.value(k);
        if (c.saved == 0)
            faults << QStringLiteral("%1: none saved").arg(k);
        for (const QString& series : Series.value(k))
            if (c.series.value(series) == 0)
                faults << QStringLiteral("%1 series %2: none saved").arg(k, series);
        if (o.kills >= Kinds.size() && c.interrupted == 0)
            faults << QStringLiteral("%1: no save interrupted by a kill").arg(k);
    }
    if (o.deletions) {
        const bool anyDone = std::any_of(r.deletions.begin(), r.deletions.end(),
                                         [](const Deletion& d) { return d.outcome == Deletion::Outcome::Done; });
        if (!anyDone)
            faults << QStringLiteral("DEL: no deletion done");
        if (o.kills > Kinds.size() && r.deletionsInterrupted == 0)
            faults << QStringLiteral("DEL: no deletion interrupted by a kill");
    }
    return faults;
}

// ---------------------------------------------------------------- the checker

namespace {

class Checker {
public:
    explicit Checker(Connection& c) : c_(c) {}
    qint64 number(const QString& sql, const QVariantList& binds = {})
    {
        const QVariant v = c_.scalar(sql, binds);
        return v.isNull() ? 0 : v.toLongLong();
    }
    // A query that must count 0; `what` names the fault.
    void none(const QString& what, const QString& sql)
    {
        const qint64 n = number(sql);
        if (n != 0)
            faults << QStringLiteral("%1: %2").arg(what).arg(n);
    }
    // A number series (by its group, when it has one) runs 1, 2, 3, ...
    // without a gap but for the `deleted` numbers the load's deletions
    // removed. (The audit finds a repeat.)
    void gaps(const audit::NumberSeries& s, qint64 deleted)
    {
        const QString what = QLatin1String(s.what);
        const QString g = s.group ? QLatin1String(s.group) : QStringLiteral("''");
        QSqlQuery q = c_.exec(QStringLiteral("SELECT g, COUNT(DISTINCT n), MIN(n), MAX(n) FROM "
                                             "(SELECT %1 AS g, CAST(%2 AS BIGINT) AS n FROM %3) d GROUP BY g ORDER BY g")
                                  .arg(g, QLatin1String(s.column), QLatin1String(s.table)));
        while (q.next()) {
            const QString name = s.group ? QStringLiteral("%1 %2").arg(what, q.value(0).toString()) : what;
            const qint64 distinct = q.value(1).toLongLong();
            const qint64 low = q.value(2).toLongLong(), high = q.value(3).toLongLong();
            if (low < 1 || high - distinct != deleted)
                faults << QStringLiteral("%1: numbers missing (%2 numbers from %3 to %4, %5 deleted)")
                              .arg(name)
                              .arg(distinct)
                              .arg(low)
                              .arg(high)
                              .arg(deleted);
        }
    }
    QStringList faults;

private:
    Connection& c_;
};

// Rows of `table` whose `key` names no row of `parent` (by `parentKey`). An
// anti-join: a "NOT IN" subquery over millions of rows has PostgreSQL
// compare every pair.
QString withoutParent(const QString& table, const QString& key, const QString& parent, const QString& parentKey)
{
    return QStringLiteral("SELECT COUNT(*) FROM %1 s WHERE NOT EXISTS (SELECT 1 FROM %3 p WHERE p.%4 = s.%2)")
        .arg(table, key, parent, parentKey);
}

// Documents of a table whose line count or posting count is not as saved.
QString notWhole(const QString& table, const QString& key, const QString& lineTable, const QString& lineKey,
                 const QString& lineWhere, int lines, const char* postingCode, const QString& postingCmp)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 t WHERE (SELECT COUNT(*) FROM %3 s WHERE s.%4 = t.%2%5) <> %6")
                      .arg(table, key, lineTable, lineKey, lineWhere)
                      .arg(lines);
    if (postingCode)
        sql += QStringLiteral(" OR NOT ((SELECT COUNT(*) FROM Trn_Mst m WHERE m.Trn_TrnType = '%1' AND m.Trn_TrnNo = t.%2) %3)")
                   .arg(QLatin1String(postingCode), key, postingCmp);
    return sql;
}

// Every document of every kind, summed up from the database, a slice of
// keys at a time (a full-size run holds millions of postings).
std::map<QString, std::map<int, Stored>> allStored(Connection& c)
{
    constexpr qint64 Slice = 20000;
    std::map<QString, std::map<int, Stored>> all;
    for (const KindShape& k : shapes()) {
        std::map<int, Stored>& docs = all[k.kind];
        QSqlQuery r = c.exec(QStringLiteral("SELECT MIN(%1), MAX(%1) FROM %2").arg(k.key, k.table));
        if (!r.next() || r.value(0).isNull())
            continue;
        for (qint64 lo = r.value(0).toLongLong(), hi = r.value(1).toLongLong(); lo <= hi; lo += Slice)
            docs.merge(storedDocuments(c, k, lo, std::min(hi, lo + Slice - 1)));
    }
    return all;
}

}  // namespace

CheckResult checkDatabase(const std::vector<Deletion>& deletions)
{
    Connection& c = Cn();
    Checker k(c);
    CheckResult out;
    // What the deletions removed: documents of each kind, and postings.
    QMap<QString, qint64> deletedOf;
    qint64 deletedPostings = 0;
    for (const QString& doc : deletedDocuments(deletions)) {
        const QString kind = doc.section(u' ', 0, 0);
        ++deletedOf[kind];
        deletedPostings += postingsOf(kind);
    }

    // What holds for every company: no line, posting, narration or number
    // of no document, every document's postings as its figures call for,
    // debits equal to credits, the ledger totals equal to the postings, no
    // number repeated.
    k.faults << audit::texts(audit::auditCompany(c));

    // What holds for the load's own documents:

    // Every document whole: its lines and its postings.
    k.none(QStringLiteral("cash vouchers without their one posting"),
           notWhole(QStringLiteral("RecPay_Trn"), QStringLiteral("Rp_RefNo"), QStringLiteral("Trn_Mst"),
                    QStringLiteral("Trn_TrnNo"), QStringLiteral(" AND s.Trn_TrnType = 'RCPM'"), 1, nullptr, {}));
    k.none(QStringLiteral("bank vouchers without their one posting"),
           notWhole(QStringLiteral("BankRecPay_Trn"), QStringLiteral("Bp_RefNo"), QStringLiteral("Trn_Mst"),
                    QStringLiteral("Trn_TrnNo"), QStringLiteral(" AND s.Trn_TrnType = 'BRPM'"), 1, nullptr, {}));
    k.none(QStringLiteral("journals not whole"),
           notWhole(QStringLiteral("Jrnl_Trn"), QStringLiteral("Jt_Refno"), QStringLiteral("Jrnl_Sub"),
                    QStringLiteral("Js_Refno"), {}, JournalLines, "JRNL", QStringLiteral("= %1").arg(JournalLines - 1)));
    k.none(QStringLiteral("sales bills not whole (lines, filler lines, posting)"),
           notWhole(QStringLiteral("Sls_Trn"), QStringLiteral("St_Refno"), QStringLiteral("Sls_Sub"),
                    QStringLiteral("Ss_Refno"), QStringLiteral(" AND s.Ss_ItCd IS NOT NULL"), BillLines, "SLS",
                    QStringLiteral(">= 1"))
               + QStringLiteral(" OR (SELECT COUNT(*) FROM Sls_Sub s WHERE s.Ss_Refno = t.St_Refno AND s.Ss_ItCd IS NULL) "
                                "<> %1").arg(SalesFillers));
    k.none(QStringLiteral("purchase bills not whole"),
           notWhole(QStringLiteral("Prh_Trn"), QStringLiteral("Prh_refno"), QStringLiteral("Prh_Sub"),
                    QStringLiteral("Prs_Refno"), {}, BillLines, "PRH", QStringLiteral(">= 1")));
    k.none(QStringLiteral("damage entries not whole"),
           notWhole(QStringLiteral("Dmg_Trn"), QStringLiteral("Dt_Refno"), QStringLiteral("Dmg_Sub"),
                    QStringLiteral("Ds_Refno"), {}, BillLines, nullptr, {}));
    k.none(QStringLiteral("store issues not whole"),
           notWhole(QStringLiteral("Iss_Trn"), QStringLiteral("Ist_Refno"), QStringLiteral("Iss_Sub"),
                    QStringLiteral("Iss_Refno"), {}, NoteLines, nullptr, {}));
    k.none(QStringLiteral("issue returns not whole"),
           notWhole(QStringLiteral("Rec_Trn"), QStringLiteral("Ret_RefNo"), QStringLiteral("Rec_Sub"),
                    QStringLiteral("Res_Refno"), {}, NoteLines, nullptr, {}));

    // A run pays every monthly employee (the chart may hold more than the
    // load's own): a line and a posting each, the same number in every run.
    const QString runLines = QStringLiteral("(SELECT COUNT(*) FROM PaySlip_Sub s WHERE s.Pss_RefNo = t.Pst_RefNo)");
    k.none(QStringLiteral("pay-slip runs not whole"),
           QStringLiteral("SELECT COUNT(*) FROM PaySlip_Trn t WHERE %1 < %2 OR %1 <> (SELECT COUNT(*) FROM Trn_Mst m "
                          "WHERE m.Trn_TrnType = 'SLPB' AND m.Trn_TrnNo = t.Pst_RefNo)")
               .arg(runLines)
               .arg(Employees));
    const qint64 lineCounts = k.number(QStringLiteral("SELECT COUNT(DISTINCT n) FROM (SELECT %1 AS n FROM PaySlip_Trn t) d")
                                           .arg(runLines));
    if (lineCounts > 1)
        k.faults << QStringLiteral("pay-slip runs not whole: runs of %1 different sizes").arg(lineCounts);

    // Every posting number drawn has its posting, but for those the
    // deletions removed (a posting's number is never drawn again).
    const qint64 withoutPosting = k.number(
        withoutParent(QStringLiteral("Trn_Nos"), QStringLiteral("Trn_RefNo"), QStringLiteral("Trn_Mst"), QStringLiteral("Trn_RefNo")));
    if (withoutPosting != deletedPostings)
        k.faults << QStringLiteral("posting numbers drawn without their posting: %1").arg(withoutPosting - deletedPostings);
    k.none(QStringLiteral("postings of the load without its narration"),
           QStringLiteral("SELECT COUNT(*) FROM Trn_Mst m JOIN Trn_Sub n ON n.Trs_RefNo = m.Trn_RefNo "
                          "WHERE m.Trn_TrnType IN ('RCPM', 'BRPM', 'JRNL') AND COALESCE(n.Trs_Narr1, '') NOT LIKE 'LOAD-%'"));

    // No document stored twice: each carries its workstation's tag once.
    for (const KindShape& s : shapes())
        if (!s.tagTable.isEmpty())
            k.none(QStringLiteral("%1 documents stored twice").arg(s.kind),
                   QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM (SELECT DISTINCT %2, %1 FROM %3) t GROUP BY %1 "
                                  "HAVING COUNT(*) > 1) d")
                       .arg(s.tagColumn, s.tagKey, s.tagTable));

    // Every number series without a gap.
    // The series a deletion may cut into: the documents it deletes whole, and the postings.
    const std::map<QString, qint64> deletedIn{{QStringLiteral("cash voucher numbers"), deletedOf.value(QStringLiteral("CASH"))},
                                              {QStringLiteral("bank voucher numbers"), deletedOf.value(QStringLiteral("BANK"))},
                                              {QStringLiteral("journal numbers"), deletedOf.value(QStringLiteral("JRNL"))},
                                              {QStringLiteral("posting numbers"), deletedPostings}};
    for (const audit::NumberSeries& series : audit::numberSeries()) {
        const auto cut = deletedIn.find(QLatin1String(series.what));
        k.gaps(series, cut == deletedIn.end() ? 0 : cut->second);
    }

    // The trial balance of the load's year (every document is dated in it)
    // agrees with the postings summed directly
    // (over the ledgers the chart holds).
    books::BookGrid grid;
    books::TrialNew().TrialBalPeriodical(grid, Day, Day.addYears(1).addDays(-1), -1, 0);
    Decimal tbDebit, tbCredit;
    for (int row = 1; row < grid.rows(); ++row)
        if (grid.text(row, 2) == u"Total") {
            tbDebit = grid.value(row, 6).value<Decimal>();
            tbCredit = grid.value(row, 8).value<Decimal>();
        }
    const Decimal directDebit = Decimal::fromDb(c.scalar(QStringLiteral(
        "SELECT COALESCE(CAST(SUM(Trn_Amt) AS BIGINT), 0) FROM Trn_Mst WHERE Trn_DCode IN (SELECT Ac_Code FROM Ac_Mst)")));
    const Decimal directCredit = Decimal::fromDb(c.scalar(QStringLiteral(
        "SELECT COALESCE(CAST(SUM(Trn_Amt) AS BIGINT), 0) FROM Trn_Mst WHERE Trn_CCode IN (SELECT Ac_Code FROM Ac_Mst)")));
    if (tbDebit != directDebit || tbCredit != directCredit)
        k.faults << QStringLiteral("trial balance totals %1 / %2, postings %3 / %4")
                        .arg(tbDebit.toString(), tbCredit.toString(), directDebit.toString(), directCredit.toString());

    out.faults = k.faults;
    for (const KindShape& s : shapes())
        out.documents += k.number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(s.table));
    out.postings = k.number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst"));
    return out;
}

CheckResult check(const std::vector<Report>& reports, const std::vector<Deletion>& deletions)
{
    CheckResult out = checkDatabase(deletions);
    const auto stored = allStored(Cn());
    const QSet<QString> gone = deletedDocuments(deletions);

    // Each deletion whole or not at all, one that failed changing nothing,
    // and the clerk told only the program's words.
    for (const Deletion& d : deletions) {
        const QString name = QStringLiteral("deletion %1").arg(d.number);
        QString found = d.found;
        if (found.isEmpty() && d.outcome != Deletion::Outcome::Done)
            found = foundOf(Cn(), d.documents);  // its end never seen (later deletions may have taken some)
        if (found == u"half")
            out.faults << name + QStringLiteral(" left half done (%1)").arg(d.documents.join(QStringLiteral(", ")));
        if (d.outcome == Deletion::Outcome::Done && d.kept != u"-")
            out.faults << name + QStringLiteral(" kept documents nobody changed: ") + d.kept;
        if (d.outcome == Deletion::Outcome::Refused) {
            if (serverWords(d.text))
                out.faults << name + QStringLiteral(" told the clerk the server's words: ") + d.text;
            // Only a cut line leaves the clerk in doubt, and says so.
            if (d.found == u"done" && !d.text.contains(QLatin1String("may or may not")))
                out.faults << name + QStringLiteral(" was told failed (%1), yet it deleted its documents").arg(d.text);
        }
    }

    // Every report names a document that is there and holds what was meant;
    // every document there was reported once.
    std::map<QString, std::map<int, int>> reportsOf;  // kind -> key -> reports
    for (const Report& r : reports) {
        const QString name = documentName(r.kind, r.key, r.series, r.number);
        if (++reportsOf[r.kind][r.key] == 2)
            out.faults << QStringLiteral("%1 reported saved twice (again by %2)").arg(name, r.host);
        const auto kind = stored.find(r.kind);
        const auto d = kind == stored.end() ? std::map<int, Stored>::const_iterator() : kind->second.find(r.key);
        if (gone.contains(r.kind + u' ' + QString::number(r.key))) {
            if (kind != stored.end() && d != kind->second.end())
                out.faults << QStringLiteral("%1 is still there after a deletion of it was done").arg(name);
        } else if (kind == stored.end() || d == kind->second.end() || d->second.series != r.series ||
            d->second.number != r.number)
            out.faults << QStringLiteral("%1 reported saved by %2 is not there").arg(name, r.host);
        else if (d->second.hex(r.kind, r.key) != r.digest)
            out.faults << QStringLiteral("%1 differs from what %2 saved").arg(name, r.host);
    }
    for (const auto& [kind, docs] : stored)
        for (const auto& [key, d] : docs)
            if (reportsOf[kind].count(key) == 0)
                out.faults << QStringLiteral("%1 stored but never reported (saved more often than reported)")
                                  .arg(documentName(kind, key, d.series, d.number));
    return out;
}

}  // namespace kovra::load
