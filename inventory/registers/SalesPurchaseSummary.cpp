#include "SalesPurchaseSummary.h"

#include "Database.h"
#include "Decimal.h"
#include "PrintAmount.h"
#include "TextFormat.h"
#include "TextReport.h"

#include "RawRows.h"

#include <charconv>
#include <deque>
#include <exception>
#include <future>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace kovra {

namespace {

// One side's lines of the period in date, bill and line order, each with its
// party's account code, its item's type letter (the last character of the
// item name) and its quantity (0 when none is stored).
QString sideLines(const char* table, const char* p, const char* qty)
{
    return QStringLiteral("SELECT l.%2_Date, l.%2_Refno, l.%2_ClAcCd, substr(l.%2_ItName, length(l.%2_ItName)), "
                          "COALESCE(l.%3, 0) FROM %1 l WHERE l.%2_Date BETWEEN ? AND ? "
                          "ORDER BY l.%2_Date, l.%2_Refno, l.%2_SlNo")
        .arg(QLatin1String(table), QLatin1String(p), QLatin1String(qty));
}

// A value as stored, kept small: a text is a number in the run's list of
// the texts met (a year's lines have a few hundred dates and a few thousand
// names between them).
// Packed: a year's lines are held at once, and lines of 45 bytes stay in
// memory the program keeps between runs.
struct __attribute__((packed)) Cell {
    RawValue::Type type;
    union {
        qint64 integer;  // the number, or the text's place in the list
        double real;
    };
};

struct Line;

// The texts of the run, each kept once, with what the print makes of them
// (worked out the first time they are printed).
class Texts {
public:
    Cell cell(const RawValue& v)
    {
        Cell c{v.type, {0}};
        if (v.type == RawValue::Integer)
            c.integer = v.integer;
        else if (v.type == RawValue::Real)
            c.real = v.real;
        else if (v.type == RawValue::Text)
            c.integer = place(std::string_view(v.text, size_t(v.size)));
        return c;
    }
    // A number column's value: PostgreSQL's integers come as text, kept as
    // the number when the text is the number's own (written back alike).
    Cell number(const RawValue& v)
    {
        if (v.type == RawValue::Text && v.size > 0 && v.size < 20) {
            qint64 n = 0;
            const auto [end, failed] = std::from_chars(v.text, v.text + v.size, n);
            char again[24];
            const auto [last, wrong] = std::to_chars(again, again + sizeof again, n);
            if (failed == std::errc() && end == v.text + v.size && wrong == std::errc()
                && std::string_view(again, size_t(last - again)) == std::string_view(v.text, size_t(v.size)))
                return Cell{RawValue::Integer, {n}};
        }
        return cell(v);
    }
    Cell text(std::string_view s)
    {
        return Cell{RawValue::Text, {place(s)}};
    }
    // The lines of another run's list of texts, their texts placed in this one.
    void adopt(std::vector<Line>& lines, const Texts& from);
    RawValue raw(const Cell& c) const
    {
        RawValue r;
        r.type = c.type;
        if (c.type == RawValue::Integer)
            r.integer = c.integer;
        else if (c.type == RawValue::Real)
            r.real = c.real;
        else if (c.type == RawValue::Text) {
            const std::string& s = texts_[size_t(c.integer)];
            r.text = s.data();
            r.size = int(s.size());
        }
        return r;
    }
    const std::string& bytes(const Cell& c) const { return texts_[size_t(c.integer)]; }
    // As the print reads the value: a text as text, a number in figures, a null empty.
    QString shown(const Cell& c)
    {
        if (c.type == RawValue::Null)
            return {};
        if (c.type != RawValue::Text)
            return raw(c).toString();
        QString& s = shown_[size_t(c.integer)];
        if (s.isNull())
            s = QString::fromUtf8(texts_[size_t(c.integer)].data(), qsizetype(texts_[size_t(c.integer)].size()));
        return s;
    }
    QDate date(const Cell& c)
    {
        if (c.type != RawValue::Text)
            return toDate(raw(c).type == RawValue::Null ? QVariant() : QVariant(raw(c).toString()));
        QDate& d = dates_[size_t(c.integer)];
        if (d.isNull())
            d = toDate(QVariant(shown(c)));
        return d;
    }

private:
    qint64 place(std::string_view s)
    {
        const auto found = index_.find(s);
        if (found != index_.end())
            return found->second;
        texts_.emplace_back(s);
        shown_.emplace_back();
        dates_.emplace_back();
        index_.emplace(std::string_view(texts_.back()), qint64(texts_.size() - 1));
        return qint64(texts_.size() - 1);
    }
    std::deque<std::string> texts_;  // a deque: the index's views stay valid as it grows
    std::deque<QString> shown_;
    std::deque<QDate> dates_;
    std::unordered_map<std::string_view, qint64> index_;
};

// One line of a side as the work row takes it.
struct Line {
    Cell date, refno, party, type, qty;
};

void Texts::adopt(std::vector<Line>& lines, const Texts& from)
{
    std::vector<qint64> placed(from.texts_.size(), -1);
    const auto move = [&](Cell& c) {
        if (c.type != RawValue::Text)
            return;
        qint64& at = placed[size_t(c.integer)];
        if (at < 0)
            at = place(from.texts_[size_t(c.integer)]);
        c.integer = at;
    };
    for (Line& l : lines)
        for (Cell* c : {&l.date, &l.refno, &l.party, &l.type, &l.qty})
            move(*c);
}

// The parties' names by account code, as a join on the code would find
// them (the code is the client master's key): looked up here once for each
// line instead of by the database, which searches the master twice a line.
class Parties {
public:
    Parties(Connection& c, Texts& texts) : texts_(texts), none_(texts.text({}))
    {
        readRawRows(c, QStringLiteral("SELECT Cl_AcCode, Cl_Name FROM Client_Mst"), {}, 2, [&](const RawValue* v) {
            if (!v[0].isNull())
                names_.emplace(code(v[0]), v[1].isNull() ? none_ : texts_.cell(v[1]));
        });
    }
    // The name of the party with the code; empty text for a code without a client row.
    Cell name(const RawValue& accountCode)
    {
        if (accountCode.isNull())
            return none_;
        const auto found = names_.find(code(accountCode));
        return found == names_.end() ? none_ : found->second;
    }

private:
    // A code compares as text, whatever it is stored as.
    qint64 code(const RawValue& v)
    {
        if (v.type == RawValue::Text)
            return texts_.cell(v).integer;
        return texts_.text(v.toString().toStdString()).integer;
    }
    Texts& texts_;
    Cell none_;
    std::unordered_map<qint64, Cell> names_;
};

std::vector<Line> readSide(Connection& c, Texts& texts, Parties& parties, const QString& sql, const QDate& from,
                           const QDate& to)
{
    std::vector<Line> lines;
    // The lines come by date: the same date many times running.
    std::string lastDay;
    Cell day{RawValue::Null, {0}};
    readRawRows(c, sql, {from, to}, 5, [&](const RawValue* v) {
        if (v[0].type != RawValue::Text || day.type != RawValue::Text
            || lastDay != std::string_view(v[0].text, size_t(v[0].size))) {
            day = texts.cell(v[0]);
            if (v[0].type == RawValue::Text)
                lastDay.assign(v[0].text, size_t(v[0].size));
        }
        lines.push_back({day, texts.number(v[1]), parties.name(v[2]), texts.cell(v[3]), texts.number(v[4])});
    });
    return lines;
}

// Whether a purchase has a bill number above 0, as the database compares
// it: SQLite holds any text above every number, PostgreSQL gives its
// integers as text.
bool hasBill(const Cell& refno, Texts& texts, Backend backend)
{
    switch (refno.type) {
    case RawValue::Null:
        return false;
    case RawValue::Integer:
        return refno.integer > 0;
    case RawValue::Real:
        return refno.real > 0;
    case RawValue::Text:
        break;
    }
    return backend == Backend::SQLite || texts.raw(refno).toInt64() > 0;
}

Decimal quantity(const Cell& c, Texts& texts)
{
    if (c.type == RawValue::Integer)
        return Decimal::fromRaw(c.integer);
    if (c.type == RawValue::Null)
        return {};
    const RawValue r = texts.raw(c);
    // PostgreSQL's BIGINT as text: its digits read as they stand.
    qint64 raw = 0;
    if (c.type == RawValue::Text && r.size > 0) {
        const auto [end, failed] = std::from_chars(r.text, r.text + r.size, raw);
        if (failed == std::errc() && end == r.text + r.size)
            return Decimal::fromRaw(raw);
    }
    return Decimal::fromDb(c.type == RawValue::Real ? QVariant(r.real) : QVariant(r.toString()));
}

// The workstation's earlier rows go. When they are all the table holds (one
// workstation, or the others' rows gone), the table is emptied whole, which
// costs nothing per row: SQLite's DELETE without a condition drops the
// table's pages at once, PostgreSQL's TRUNCATE gives it new files. TRUNCATE
// waits for anyone still reading the table and keeps readers out until the
// run commits; runs on two workstations go one after the other (the lock
// taken first), so no other run's rows appear between the look and the
// emptying.
void removeEarlierRows(WriteTransaction& t, Connection& c, const QString& workstation)
{
    t.lock(QStringLiteral("Temp_SlsRpt"));
    // Each run's first row stands for the run (Temp_SlsRpt_Runs).
    const bool othersToo = c.scalar(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM Temp_SlsRpt WHERE Ts_LineNo = 1 "
                                                   "AND Ts_Host <> ?) THEN 1 ELSE 0 END"),
                                    {workstation})
                               .toInt()
                           == 1;
    if (othersToo)
        c.exec(QStringLiteral("DELETE FROM Temp_SlsRpt WHERE Ts_Host = ?"), {workstation});
    else if (c.backend() == Backend::PostgreSQL)
        c.exec(QStringLiteral("TRUNCATE Temp_SlsRpt"));
    else
        c.exec(QStringLiteral("DELETE FROM Temp_SlsRpt"));
}

const QStringList WorkColumns{
    QStringLiteral("Ts_Host"),     QStringLiteral("Ts_LineNo"),   QStringLiteral("Ts_Slno"),   QStringLiteral("Ts_PrhRefno"),
    QStringLiteral("Ts_ClName1"),  QStringLiteral("Ts_ItmType1"), QStringLiteral("Ts_ItmKg1"), QStringLiteral("Ts_Date"),
    QStringLiteral("Ts_SlsRefno"), QStringLiteral("Ts_ClName2"),  QStringLiteral("Ts_ItmType2"), QStringLiteral("Ts_ItmKg2")};

// Writes the report from the run's rows in the order of their date and
// line number: a day's purchase rows, then its sales lines alone.
void printSummary(TextReport& rpt, const QDate& from, const QDate& to, Texts& texts, const std::vector<Line>& purchases,
                  const std::vector<Line>& sales, const std::vector<bool>& paired,
                  const std::vector<std::pair<const Line*, Cell>>& alone)
{
    rpt.open(QStringLiteral("SlsPRhSm.txt"));
    RptWidth = 79;
    const auto date = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    RptTitle = CenterText(QStringLiteral("Sales And Purchase Register From  ") + date(from) + QStringLiteral(" To ")
                              + date(to),
                          79);
    RptColHead = FixWidth(QStringLiteral("SlNo"), 4) + u' ' + FixWidth(QStringLiteral("Party Name"), 24) + u' '
                 + FixWidth(QStringLiteral("Item Details"), 15) + FixWidth(QStringLiteral("Client Name"), 22)
                 + FixWidth(QStringLiteral("Item Details"), 12);
    rpt.RptPrintLine(QString());
    rpt.RptPrintLine(FixWidth(QStringLiteral("         PURCHASE     "), 38)
                     + FixWidth(QStringLiteral("         SALES     "), 38, true));
    rpt.RptPrintLine(DashLine(79));
    rpt.RptPrintLine(QString());

    // Each row's values are taken once; its day decides where it is printed.
    struct Printed {
        QDate day;
        QString supplier, supplierType, customer, customerType;
        Decimal supplierQty, customerQty;
    } row;
    size_t bought = 0, sold = 0;
    const auto fetch = [&] {
        const bool purchase = bought < purchases.size();
        const bool sale = sold < alone.size();
        if (!purchase && !sale)
            return false;
        if (purchase && (!sale || texts.date(purchases[bought].date) <= texts.date(alone[sold].first->date))) {
            const Line& p = purchases[bought];
            const Line* s = bought < sales.size() && paired[bought] ? &sales[bought] : nullptr;
            ++bought;
            row = {texts.date(p.date),
                   texts.shown(p.party),
                   texts.shown(p.type),
                   s ? texts.shown(s->party) : QString(),
                   s ? texts.shown(s->type) : QString(),
                   quantity(p.qty, texts),
                   s ? quantity(s->qty, texts) : Decimal()};
        } else {
            const auto& [s, customer] = alone[sold++];
            row = {texts.date(s->date), QString(), QString(), texts.shown(customer), texts.shown(s->type), Decimal(),
                   quantity(s->qty, texts)};
        }
        return true;
    };
    // Whole, however long: a quantity never runs into the name after it.
    const auto qty = [](const Decimal& d) { return PrintFigure(d.toString(), 11); };
    bool more = fetch();
    int serial = 1;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        if (more && row.day == day) {
            rpt.RptPrintLine(QStringLiteral("   ") + date(day));
            rpt.RptPrintLine(QStringLiteral("   ----------"));
            for (; more && row.day == day; more = fetch()) {
                const QString no = FixWidth(QString::number(serial++), 4, true);
                if (row.supplier.trimmed().isEmpty())
                    rpt.RptPrintLine(no + QString(41, u' ') + FixWidth(row.customer, 22) + row.customerType.trimmed()
                                     + qty(row.customerQty));
                else if (row.customer.trimmed().isEmpty())
                    rpt.RptPrintLine(no + u' ' + FixWidth(row.supplier, 24) + u' ' + row.supplierType.trimmed()
                                     + qty(row.supplierQty));
                else
                    rpt.RptPrintLine(no + u' ' + FixWidth(row.supplier.trimmed(), 24) + u' '
                                     + row.supplierType.trimmed() + qty(row.supplierQty) + QString(4, u' ')
                                     + FixWidth(row.customer.trimmed(), 22) + row.customerType.trimmed()
                                     + qty(row.customerQty));
            }
        }
        rpt.RptPrintLine(QString());
    }
    rpt.RptPrintLine(QString(), true);
}

}  // namespace

void WriteSalesPurchaseSummary(Connection& c, const QDate& from, const QDate& to, const QString& computer)
{
    // A workstation without a name keeps its rows under the empty name, not NULL.
    const QString workstation = computer.isNull() ? QStringLiteral("") : computer;
    const QByteArray host = workstation.toUtf8();

    // Every purchase line gets the row of its position n (Ts_Slno); the n-th
    // sales line stands beside it when both fall on the same day and the
    // purchase has a bill number, otherwise it gets a row of its own after
    // all purchase rows, in its order, its customer after one blank as it
    // always has. The rows are paired here, written in one transaction and
    // printed from the same pairs, without being read back.
    Texts texts;
    WriteTransaction t(c);
    removeEarlierRows(t, c, workstation);
    // The purchase lines are read on a connection of their own while this
    // one reads the sales lines: the database works on both at once. They
    // read what is stored, as this transaction has written nothing to the
    // bill tables. Without a second connection this one reads both.
    std::vector<Line> purchases;
    std::vector<Line> sales;
    Texts purchaseTexts;
    bool purchasesRead = false;
    std::exception_ptr readFailure;
    {
        std::jthread purchaseRead([&] {
            Connection side(QStringLiteral("summary"));
            try {
                side.open(c.settings(), c.database());
            } catch (const DbError&) {
                return;
            }
            try {
                Parties parties(side, purchaseTexts);
                purchases = readSide(side, purchaseTexts, parties, sideLines("Prh_Sub", "Prs", "Prs_qty"), from, to);
                purchasesRead = true;
            } catch (...) {
                readFailure = std::current_exception();
            }
        });
        Parties parties(c, texts);
        sales = readSide(c, texts, parties, sideLines("Sls_Sub", "Ss", "Ss_Qty"), from, to);
    }
    if (readFailure)
        std::rethrow_exception(readFailure);
    if (purchasesRead) {
        texts.adopt(purchases, purchaseTexts);
    } else {
        Parties parties(c, texts);
        purchases = readSide(c, texts, parties, sideLines("Prh_Sub", "Prs", "Prs_qty"), from, to);
    }
    const size_t bought = purchases.size();
    std::vector<bool> paired(sales.size(), false);
    for (size_t n = 0; n < std::min(bought, sales.size()); ++n) {
        const Cell& day = purchases[n].date;
        const Cell& sold = sales[n].date;
        paired[n] = day.type != RawValue::Null && sold.type == day.type && sold.integer == day.integer
                    && hasBill(purchases[n].refno, texts, c.backend());
    }
    std::vector<std::pair<const Line*, Cell>> alone;  // each sales line alone, with its customer as stored
    std::string customer;
    for (size_t n = 0; n < sales.size(); ++n) {
        if (paired[n])
            continue;
        const Line& s = sales[n];
        customer = ' ';
        customer += s.party.type == RawValue::Text ? texts.bytes(s.party) : texts.raw(s.party).toString().toStdString();
        alone.emplace_back(&s, texts.text(customer));
    }

    // The report is laid out on a thread of its own while the rows are
    // written: it only reads the pairs (and keeps what it makes of the texts
    // apart). Its file replaces the earlier report once the rows are stored,
    // never when they are not; a report that cannot be written fails after
    // the rows are stored, as it always has. Every step of the file is taken
    // on that thread, which owns it.
    std::exception_ptr printFailure;
    std::promise<bool> stored;
    {
        std::jthread print([&, storedNow = stored.get_future()]() mutable {
            try {
                TextReport rpt;
                printSummary(rpt, from, to, texts, purchases, sales, paired, alone);
                if (storedNow.get())
                    rpt.close();
            } catch (...) {
                printFailure = std::current_exception();
            }
        });
        // Told before the thread is waited for, whatever happens here.
        struct Tell {
            std::promise<bool>& stored;
            bool told = false;
            ~Tell()
            {
                if (!told)
                    stored.set_value(false);
            }
        } tell{stored};
        RawRowWriter rows(c, QStringLiteral("Temp_SlsRpt"), WorkColumns);
        RawValue v[12];
        v[0] = RawValue::ofText(host);
        const RawValue zero = RawValue::ofInteger(0), null;
        for (size_t n = 0; n < bought; ++n) {
            const Line& p = purchases[n];
            const Line* s = n < sales.size() && paired[n] ? &sales[n] : nullptr;
            v[1] = v[2] = RawValue::ofInteger(qint64(n + 1));
            v[3] = texts.raw(p.refno);
            v[4] = texts.raw(p.party);
            v[5] = texts.raw(p.type);
            v[6] = texts.raw(p.qty);
            v[7] = texts.raw(p.date);
            v[8] = s ? texts.raw(s->refno) : zero;
            v[9] = s ? texts.raw(s->party) : null;
            v[10] = s ? texts.raw(s->type) : null;
            v[11] = s ? texts.raw(s->qty) : zero;
            rows.add(v);
        }
        qint64 lineNo = qint64(bought);
        for (const auto& [s, shown] : alone) {
            v[1] = RawValue::ofInteger(++lineNo);
            v[2] = null;
            v[3] = zero;
            v[4] = null;
            v[5] = null;
            v[6] = zero;
            v[7] = texts.raw(s->date);
            v[8] = texts.raw(s->refno);
            v[9] = texts.raw(shown);
            v[10] = texts.raw(s->type);
            v[11] = texts.raw(s->qty);
            rows.add(v);
        }
        rows.finish();
        t.commit();
        tell.told = true;
        stored.set_value(true);
    }
    if (printFailure)
        std::rethrow_exception(printFailure);
}

}  // namespace kovra
