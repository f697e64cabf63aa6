#include "SalesPurchaseSummary.h"

#include "Database.h"
#include "Decimal.h"
#include "PrintAmount.h"
#include "TextFormat.h"
#include "TextReport.h"

#include "RawRows.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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
// party's account code, its item name and its quantity (0 when none is
// stored). The item's type letter, the name's last character, is cut here
// rather than by the database: SQLite makes a new text for it, and its
// memory is handed out under one lock for every connection of the program,
// which the connections reading at once then wait for.
QString sideLines(const char* table, const char* p, const char* qty)
{
    return QStringLiteral("SELECT l.%2_Date, l.%2_Refno, l.%2_ClAcCd, l.%2_ItName, "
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
// them (the code is the client master's key): read once a run and looked up
// for each line instead of by the database, which searches the master twice
// a line. Read only once made, so every reading thread looks up the same.
class PartyNames {
public:
    explicit PartyNames(Connection& c)
    {
        readRawRows(c, QStringLiteral("SELECT Cl_AcCode, Cl_Name FROM Client_Mst"), {}, 2, [&](const RawValue* v) {
            if (!v[0].isNull())
                names_.emplace(code(v[0]), v[1].isNull() ? KeptValue(RawValue::ofText(QByteArray(""))) : KeptValue(v[1]));
        });
    }
    // A code compares as text, whatever it is stored as.
    static std::string code(const RawValue& v)
    {
        return v.type == RawValue::Text ? std::string(v.text, size_t(v.size)) : v.toString().toStdString();
    }
    const KeptValue* find(const std::string& code) const
    {
        const auto found = names_.find(code);
        return found == names_.end() ? nullptr : &found->second;
    }

private:
    std::unordered_map<std::string, KeptValue> names_;
};

// The names as one list of texts holds them: each code is looked up in the
// client master once, then found by its place in the list.
class Parties {
public:
    Parties(const PartyNames& all, Texts& texts) : all_(all), texts_(texts), none_(texts.text({})) {}
    // The name of the party with the code; empty text for a code without a client row.
    Cell name(const RawValue& accountCode)
    {
        if (accountCode.isNull())
            return none_;
        const qint64 place = accountCode.type == RawValue::Text ? texts_.cell(accountCode).integer
                                                                : texts_.text(PartyNames::code(accountCode)).integer;
        const auto known = names_.find(place);
        if (known != names_.end())
            return known->second;
        const KeptValue* name = all_.find(texts_.bytes(Cell{RawValue::Text, {place}}));
        const Cell found = name ? texts_.cell(name->raw()) : none_;
        names_.emplace(place, found);
        return found;
    }

private:
    const PartyNames& all_;
    Texts& texts_;
    Cell none_;
    std::unordered_map<qint64, Cell> names_;
};

// One side's lines of a stretch of the period, read on a connection of its
// own while the run writes the lines of the stretches before it, with their
// texts in a list of their own until the run takes them over.
struct Stretch {
    bool purchase = false;
    QDate from, to;
    Texts texts;
    std::vector<Line> lines;
    bool read = false;
    std::exception_ptr failure;
};

// The last character of a text (its last UTF-8 sequence, as the databases'
// substr counts characters); null stays null, an empty text stays empty.
RawValue lastCharacter(const RawValue& v)
{
    if (v.type != RawValue::Text || v.size == 0)
        return v;
    int at = v.size - 1;
    while (at > 0 && (static_cast<unsigned char>(v.text[at]) & 0xC0) == 0x80)
        --at;
    RawValue last = v;
    last.text = v.text + at;
    last.size = v.size - at;
    return last;
}

void readStretch(Connection& c, const PartyNames& names, Stretch& s)
{
    const QString sql = s.purchase ? sideLines("Prh_Sub", "Prs", "Prs_qty") : sideLines("Sls_Sub", "Ss", "Ss_Qty");
    Parties parties(names, s.texts);
    // The lines come by date: the same date many times running.
    std::string lastDay;
    Cell day{RawValue::Null, {0}};
    readRawRows(c, sql, {s.from, s.to}, 5, [&](const RawValue* v) {
        if (v[0].type != RawValue::Text || day.type != RawValue::Text
            || lastDay != std::string_view(v[0].text, size_t(v[0].size))) {
            day = s.texts.cell(v[0]);
            if (v[0].type == RawValue::Text)
                lastDay.assign(v[0].text, size_t(v[0].size));
        }
        s.lines.push_back({day, s.texts.number(v[1]), parties.name(v[2]), s.texts.cell(lastCharacter(v[3])),
                           s.texts.number(v[4])});
    });
}

// The period cut into stretches of days, each side's in date order: a
// month or so of sales lines, four of purchase lines (fewer a day), so that
// the stretches read at once keep the writing busy from the first. The
// n-th sales line is paired with the n-th purchase line, and the sales
// lines come thicker: each purchase stretch is read beside the sales
// stretch that first needs it.
std::vector<std::unique_ptr<Stretch>> stretches(const QDate& from, const QDate& to)
{
    const qint64 days = std::max<qint64>(1, from.daysTo(to) + 1);
    std::vector<std::unique_ptr<Stretch>> side[2];
    for (const bool purchase : {true, false}) {
        const qint64 count = std::clamp<qint64>(days / (purchase ? 120 : 30), 1, purchase ? 3 : 12);
        for (qint64 k = 0; k < count; ++k) {
            auto s = std::make_unique<Stretch>();
            s->purchase = purchase;
            s->from = k == 0 ? from : from.addDays(days * k / count);
            s->to = k == count - 1 ? to : from.addDays(days * (k + 1) / count - 1);
            side[purchase ? 0 : 1].push_back(std::move(s));
        }
    }
    std::vector<std::unique_ptr<Stretch>> all;
    for (size_t k = 0; k < std::max(side[0].size(), side[1].size()); ++k)
        for (auto& one : side)
            if (k < one.size())
                all.push_back(std::move(one[k]));
    return all;
}

// Reads the stretches in their order on up to four connections of its own
// at once (the database works on each at the same time). They read what is
// stored: the run's transaction writes nothing to the bill tables. A
// stretch nobody has taken when the run needs it is read on the run's own
// connection, so a run without a second connection still reads them all.
class StretchReader {
public:
    StretchReader(Connection& c, const PartyNames& names, std::vector<std::unique_ptr<Stretch>>& all)
        : c_(c), names_(names), all_(all)
    {
        const size_t threads = std::min<size_t>(all.size(), 4);
        for (size_t i = 0; i < threads; ++i)
            threads_.emplace_back([this] { readOnOwnConnection(); });
    }
    ~StretchReader()
    {
        {
            std::lock_guard lock(mutex_);
            next_ = all_.size();  // nothing more is taken
        }
        threads_.clear();  // joined
    }

    bool isRead(size_t i)
    {
        std::lock_guard lock(mutex_);
        return all_[i]->read;
    }
    // Stretch i once read; `beforeOwnRead` runs before the run's connection reads one itself.
    Stretch& wait(size_t i, const std::function<void()>& beforeOwnRead)
    {
        std::unique_lock lock(mutex_);
        while (!all_[i]->read) {
            if (next_ <= i) {
                Stretch& s = *all_[next_++];
                lock.unlock();
                beforeOwnRead();
                read(c_, s);
                lock.lock();
                continue;
            }
            done_.wait(lock);
        }
        if (all_[i]->failure)
            std::rethrow_exception(all_[i]->failure);
        return *all_[i];
    }

private:
    void readOnOwnConnection()
    {
        Connection side(QStringLiteral("summary"));
        try {
            side.open(c_.settings(), c_.database());
        } catch (const DbError&) {
            return;
        }
        for (;;) {
            Stretch* s = nullptr;
            {
                std::lock_guard lock(mutex_);
                if (next_ == all_.size())
                    return;
                s = all_[next_++].get();
            }
            read(side, *s);
        }
    }
    void read(Connection& c, Stretch& s)
    {
        try {
            readStretch(c, names_, s);
        } catch (...) {
            s.failure = std::current_exception();
        }
        std::lock_guard lock(mutex_);
        s.read = true;
        done_.notify_all();
    }

    Connection& c_;
    const PartyNames& names_;
    std::vector<std::unique_ptr<Stretch>>& all_;
    std::mutex mutex_;
    std::condition_variable done_;
    size_t next_ = 0;  // the first stretch nobody has taken
    std::vector<std::jthread> threads_;
};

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
    return texts.raw(c).amount();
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
                  const std::vector<const Line*>& partner,
                  const std::vector<std::pair<const Line*, Cell>>& alone)
{
    rpt.open(QStringLiteral("SlsPRhSm.txt"));
    RptWidth = 79;
    const auto date = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    RptTitle = CenterText(QStringLiteral("Sales And Purchase Register From  ") + date(from) + QStringLiteral(" To ")
                              + date(to),
                          79);
    // Every row gets a serial: the column is as wide as the last one, and the heading with it.
    const int serialWidth = SerialWidth(qint64(purchases.size() + alone.size()), 4);
    RptColHead = FixWidth(QStringLiteral("SlNo"), serialWidth) + u' ' + FixWidth(QStringLiteral("Party Name"), 24) + u' '
                 + FixWidth(QStringLiteral("Item Details"), 15) + FixWidth(QStringLiteral("Client Name"), 22)
                 + FixWidth(QStringLiteral("Item Details"), 12);
    rpt.RptPrintLine(QString());
    rpt.RptPrintLine(FixWidth(QStringLiteral("         PURCHASE     "), 38)
                     + FixWidth(QStringLiteral("         SALES     "), 38, true));
    rpt.RptPrintLine(DashLine(79));
    rpt.RptPrintLine(QString());

    // What a name or a letter prints as, worked out once for each text: a
    // year's rows hold a few thousand names and a few letters between them.
    struct Shown {
        bool made = false;
        bool blank = true;  // nothing but blanks
        QString trimmed, supplierAlone, supplier, customerAlone, customer;
    };
    std::deque<Shown> shownTexts;  // by the text's place; a deque keeps those made where they are
    // A value that is no text (null, or a number as stored) is made again
    // each time, in the place of its column of the row.
    Shown other[4];
    const auto shown = [&](const Cell& c, int column) -> const Shown& {
        Shown* s = &other[column];
        if (c.type == RawValue::Text) {
            if (size_t(c.integer) >= shownTexts.size())
                shownTexts.resize(size_t(c.integer) + 1);
            s = &shownTexts[size_t(c.integer)];
            if (s->made)
                return *s;
        }
        const QString text = texts.shown(c);
        s->made = true;
        s->trimmed = text.trimmed();
        s->blank = s->trimmed.isEmpty();
        s->supplierAlone = FixWidth(text, 24);
        s->supplier = FixWidth(s->trimmed, 24);
        s->customerAlone = FixWidth(text, 22);
        s->customer = FixWidth(s->trimmed, 22);
        return *s;
    };
    // A quantity whole, however long: it never runs into the name after it.
    // The same few hundred quantities come again and again.
    std::unordered_map<qint64, QString> figures;
    QString figure;
    const auto qty = [&](const Cell& c) -> const QString& {
        if (c.type == RawValue::Integer) {
            QString& f = figures[c.integer];
            if (f.isNull())
                f = PrintFigure(quantity(c, texts).toString(), 11);
            return f;
        }
        figure = PrintFigure(quantity(c, texts).toString(), 11);
        return figure;
    };

    // Each row's values are taken once; its day decides where it is printed.
    // A side the row does not hold is a null: no name, no letter, quantity 0.
    const Cell none{RawValue::Null, {0}};
    struct Printed {
        QDate day;
        Cell supplier, supplierType, supplierQty, customer, customerType, customerQty;
    } row;
    size_t bought = 0, sold = 0;
    const auto fetch = [&] {
        const bool purchase = bought < purchases.size();
        const bool sale = sold < alone.size();
        if (!purchase && !sale)
            return false;
        if (purchase && (!sale || texts.date(purchases[bought].date) <= texts.date(alone[sold].first->date))) {
            const Line& p = purchases[bought];
            const Line* s = partner[bought];
            ++bought;
            row = {texts.date(p.date), p.party, p.type, p.qty, s ? s->party : none, s ? s->type : none, s ? s->qty : none};
        } else {
            const auto& [s, customer] = alone[sold++];
            row = {texts.date(s->date), none, none, none, customer, s->type, s->qty};
        }
        return true;
    };
    bool more = fetch();
    int serial = 1;
    QString line;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        if (more && row.day == day) {
            rpt.RptPrintLine(QStringLiteral("   ") + date(day));
            rpt.RptPrintLine(QStringLiteral("   ----------"));
            for (; more && row.day == day; more = fetch()) {
                line.resize(0);
                line += QString::number(serial++).rightJustified(serialWidth);
                const Shown& supplier = shown(row.supplier, 0);
                const Shown& customer = shown(row.customer, 1);
                if (supplier.blank) {
                    line += QString(41, u' ');
                    line += customer.customerAlone;
                    line += shown(row.customerType, 2).trimmed;
                    line += qty(row.customerQty);
                } else if (customer.blank) {
                    line += u' ';
                    line += supplier.supplierAlone;
                    line += u' ';
                    line += shown(row.supplierType, 3).trimmed;
                    line += qty(row.supplierQty);
                } else {
                    line += u' ';
                    line += supplier.supplier;
                    line += u' ';
                    line += shown(row.supplierType, 3).trimmed;
                    line += qty(row.supplierQty);
                    line += QString(4, u' ');
                    line += customer.customer;
                    line += shown(row.customerType, 2).trimmed;
                    line += qty(row.customerQty);
                }
                rpt.RptPrintLine(line);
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
    // always has. The lines are read a stretch of days at a time on
    // connections of their own; the rows are paired and written here, in
    // one transaction, as the stretches come in, and printed from the same
    // pairs without being read back.
    const PartyNames names(c);
    std::vector<std::unique_ptr<Stretch>> all = stretches(from, to);
    WriteTransaction t(c);
    // Read once the transaction has begun: on SQLite it keeps every other
    // writer out until it ends, so every stretch reads the bills as they
    // stood at its beginning.
    StretchReader reader(c, names, all);
    removeEarlierRows(t, c, workstation);

    // The rows go out through one writer at a time, made at the first row;
    // the run's connection finishes it before it reads a stretch itself
    // (PostgreSQL's COPY holds the connection).
    std::optional<RawRowWriter> rows;
    const auto ownRead = [&] {
        if (rows) {
            rows->finish();
            rows.reset();
        }
    };
    Texts texts;
    std::vector<Line> purchases;  // as far as read
    std::vector<const Line*> partner;  // the sales line beside each purchase line
    std::vector<std::pair<const Line*, Cell>> alone;  // each sales line alone, with its customer as stored
    std::vector<size_t> purchaseStretches, salesStretches;
    for (size_t i = 0; i < all.size(); ++i)
        (all[i]->purchase ? purchaseStretches : salesStretches).push_back(i);
    size_t purchasesTaken = 0;  // purchase stretches taken in
    const auto takePurchases = [&] {
        Stretch& s = reader.wait(purchaseStretches[purchasesTaken++], ownRead);
        texts.adopt(s.lines, s.texts);
        purchases.insert(purchases.end(), s.lines.begin(), s.lines.end());
        partner.resize(purchases.size(), nullptr);
        s.lines = {};
        s.texts = Texts();
    };
    const auto everyPurchase = [&] { return purchasesTaken == purchaseStretches.size(); };

    RawValue v[12];
    v[0] = RawValue::ofText(host);
    const RawValue zero = RawValue::ofInteger(0), null;
    size_t purchasesWritten = 0, aloneWritten = 0, sold = 0;
    bool salesDone = false;
    // Writes up to `most` of the rows whose lines are known, in the rows'
    // order: the purchase rows as far as the purchase and sales lines paired
    // so far reach, and the rows of sales lines alone once every purchase
    // row is written (they are numbered on after the last). False when no
    // row was left to write.
    const auto writeKnown = [&](size_t most) {
        const size_t known = salesDone ? purchases.size() : std::min(purchases.size(), sold);
        const bool purchasesDone = everyPurchase() && purchasesWritten == purchases.size();
        if (purchasesWritten == known && (!purchasesDone || aloneWritten == alone.size()))
            return false;
        if (!rows)
            rows.emplace(c, QStringLiteral("Temp_SlsRpt"), WorkColumns);
        for (; purchasesWritten < known && most > 0; ++purchasesWritten, --most) {
            const size_t n = purchasesWritten;
            const Line& p = purchases[n];
            const Line* s = partner[n];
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
            rows->add(v);
        }
        if (!everyPurchase() || purchasesWritten < purchases.size())
            return true;
        for (; aloneWritten < alone.size() && most > 0; ++aloneWritten, --most) {
            const auto& [s, shown] = alone[aloneWritten];
            v[1] = RawValue::ofInteger(qint64(purchases.size() + aloneWritten + 1));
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
            rows->add(v);
        }
        return true;
    };

    // The report is laid out on a thread of its own once every line is read
    // and paired, while the last rows are written: it only reads the pairs
    // (and keeps what it makes of the texts apart). Its file replaces the
    // earlier report once the rows are stored, never when they are not; a
    // report that cannot be written fails after the rows are stored, as it
    // always has. Every step of the file is taken on that thread, which owns it.
    std::exception_ptr printFailure;
    std::promise<bool> stored;
    std::optional<std::jthread> print;
    // Told before the thread is waited for, whatever happens here.
    struct Tell {
        std::promise<bool>& stored;
        std::optional<std::jthread>& print;
        bool told = false;
        ~Tell()
        {
            if (!told)
                stored.set_value(false);
            print.reset();
        }
    } tell{stored, print};

    // A sales line alone keeps its customer after one blank: the same few
    // thousand customers, made once each.
    std::vector<Cell> customers;  // by the place of the customer's name; a null until made
    std::string customer;
    const auto customerOf = [&](const Cell& party) {
        if (party.type == RawValue::Text && size_t(party.integer) < customers.size()
            && customers[size_t(party.integer)].type != RawValue::Null)
            return customers[size_t(party.integer)];
        customer = ' ';
        customer += party.type == RawValue::Text ? texts.bytes(party) : texts.raw(party).toString().toStdString();
        const Cell made = texts.text(customer);
        if (party.type == RawValue::Text) {
            if (size_t(party.integer) >= customers.size())
                customers.resize(size_t(party.integer) + 1, Cell{RawValue::Null, {0}});
            customers[size_t(party.integer)] = made;
        }
        return made;
    };
    // Each stretch is paired as soon as it is read, and rows are written
    // while the next is still being read: the report's thread starts once
    // every line is paired, not once every row is written.
    for (size_t k = 0; k < salesStretches.size(); ++k) {
        while (!reader.isRead(salesStretches[k]) && writeKnown(2048)) {
        }
        Stretch& s = reader.wait(salesStretches[k], ownRead);
        texts.adopt(s.lines, s.texts);
        s.texts = Texts();
        if (k == 0)
            alone.reserve(s.lines.size() * salesStretches.size() * 5 / 4);
        for (const Line& l : s.lines) {
            const size_t n = sold++;
            while (n >= purchases.size() && !everyPurchase())
                takePurchases();
            if (n < purchases.size()) {
                const Cell& day = purchases[n].date;
                if (day.type != RawValue::Null && l.date.type == day.type && l.date.integer == day.integer
                    && hasBill(purchases[n].refno, texts, c.backend())) {
                    partner[n] = &l;
                    continue;
                }
            }
            alone.emplace_back(&l, customerOf(l.party));
        }
    }
    while (!everyPurchase())  // purchase lines beyond the last sales line
        takePurchases();
    salesDone = true;
    print.emplace([&, storedNow = stored.get_future()]() mutable {
        try {
            TextReport rpt;
            printSummary(rpt, from, to, texts, purchases, partner, alone);
            // On the disk while the rows are still being written: once they
            // are stored the file only takes the earlier report's place.
            rpt.syncToDisk();
            if (storedNow.get())
                rpt.close();
        } catch (...) {
            printFailure = std::current_exception();
        }
    });
    while (writeKnown(size_t(-1))) {
    }
    ownRead();  // the last rows sent
    t.commit();
    tell.told = true;
    stored.set_value(true);
    print.reset();
    if (printFailure)
        std::rethrow_exception(printFailure);
}

}  // namespace kovra
