/*
 * Runs the program's own save routines on the walk's second connection with keys and figures a
 * window would refuse, and turns each result into a trace line plus a breach when the save took it
 * or changed rows. beforeStep notes the key each unique-key entry shows, afterWrite keeps those
 * now stored as saved keys, and opened notes keys of opened records; retake draws its key from
 * these. steps lists the extra steps, handles claims them, and run sends each to retake or limit,
 * both of which go through judge. shown_, saved_ and seen_ are indexed by position in d_.unique.
 */
#include "WalkEngineProbe.h"

#include "Database.h"
#include "OtherWorkstation.h"
#include "Seams.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <exception>

namespace kovra::test {

namespace {

// A key a record of `unique` is saved under by the program's own routine.
bool saved(const WalkDescription::UniqueKey& u) { return u.saveBy || u.storeBy; }

// The rows of `from` not in `than`, table by table, as "table: row".
QStringList rowsBeyond(const Snapshot& from, const Snapshot& than, const char* how)
{
    // Rows are compared as text: the other table's rows are sorted once so each lookup is a binary
    // search. A table missing from `than` leaves `other` empty, so all its rows are reported; for
    // example from {a, b} against {b} gives "T row a written".
    QStringList out;
    for (const auto& [table, rows] : from) {
        if (bookkeepingTable(table))
            continue;
        QStringList other;
        if (const auto it = than.find(table); it != than.end())
            other = it->second.text;
        std::sort(other.begin(), other.end());
        for (const QString& r : rows.text)
            if (!std::binary_search(other.cbegin(), other.cend(), r))
                out << QStringLiteral("%1 row %2 %3").arg(table, r, QLatin1String(how));
    }
    return out;
}

}  // namespace

// The three per-key lists are sized to d.unique so index i means the same key in each.
WalkEngineProbe::WalkEngineProbe(const WalkDescription& d, Connection* second, ScriptedPrompt& prompt,
                                 const QStringList& tables)
    : d_(d), second_(second), prompt_(prompt), tables_(tables), shown_(d.unique.size()), saved_(d.unique.size()),
      seen_(d.unique.size())
{
}

bool WalkEngineProbe::handles(const Step& s)
{
    // Only steps of another workstation with these two targets belong to this probe.
    return s.kind == Step::Elsewhere && (s.target == u"retake" || s.target == u"limit");
}

QList<Step> WalkEngineProbe::steps(bool takenOn, bool refusedOn) const
{
    QList<Step> out;
    // Without a second connection there is nothing to run on, so no steps are offered.
    if (!second_)
        return out;
    // One retake per key the program saves by its own routine; the step's text is that key's
    // index.
    for (int i = 0; takenOn && i < d_.unique.size(); ++i)
        if (saved(d_.unique[i]))
            out << Step{Step::Elsewhere, QStringLiteral("retake"), QString::number(i)};
    for (int i = 0; refusedOn && i < d_.limits.size(); ++i)
        out << Step{Step::Elsewhere, QStringLiteral("limit"), QString::number(i)};
    return out;
}

void WalkEngineProbe::beforeStep(const Bind& bind)
{
    for (int i = 0; i < d_.unique.size(); ++i) {
        // Cleared every step so a box that now shows nothing leaves no stale key behind.
        shown_[i].reset();
        if (!second_ || !saved(d_.unique[i]))
            continue;
        QVariantList binds;
        if (!bind(d_.unique[i].ids, &binds).isEmpty())
            shown_[i] = binds;
    }
}

void WalkEngineProbe::afterWrite()
{
    for (int i = 0; i < d_.unique.size(); ++i)
        if (shown_[i] && !saved_[i].contains(*shown_[i]) && !idsUnder(d_.unique[i].ids, *shown_[i]).isEmpty())
            saved_[i] << *shown_[i];
}

void WalkEngineProbe::opened(const Bind& bind)
{
    for (int i = 0; i < d_.unique.size(); ++i)
        if (QVariantList now; second_ && saved(d_.unique[i]) && !bind(d_.unique[i].ids, &now).isEmpty() && !seen_[i].contains(now))
            seen_[i] << now;
}

QStringList WalkEngineProbe::idsUnder(const QString& sql, const QVariantList& binds) const
{
    // Each "{Box}" marker becomes a positional "?" so `binds` fill them in order.
    static const QRegularExpression box(QStringLiteral("\\{\\w+\\}"));
    QStringList out;
    QSqlQuery q = Cn().exec(QString(sql).replace(box, QStringLiteral("?")), binds);
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

WalkEngineProbe::Outcome WalkEngineProbe::run(const Step& s, const Bind& bind, const Snapshot& before)
{
    if (!second_)
        return {};
    // The index comes from the step's text; text that is not a number reads as 0.
    return s.target == u"retake" ? retake(s.text.toInt(), bind, before) : limit(s.text.toInt(), before);
}

WalkEngineProbe::Judged WalkEngineProbe::judge(const std::function<QString(Connection&, bool* told)>& save,
                                               const Snapshot& before)
{
    Judged j;
    // Only messages raised after this point belong to this save.
    const size_t said = prompt_.messages.size();
    // Starts true; a routine with no answer of its own sets it false and is judged by rows.
    bool told = true;
    QString answer;
    {
        OtherWorkstation there(*second_);
        try {
            answer = save(*second_, &told);
            // Refused when the routine gave an answer, or when it tells nothing and rows decide
            // later.
            j.refused = !told || !answer.isEmpty();
        } catch (const std::exception& e) {
            answer = QString::fromUtf8(e.what());
            // A throw counts as a refusal, its message taken as the answer.
            j.refused = true;
        }
    }
    QStringList words;
    for (size_t m = said; m < prompt_.messages.size(); ++m)
        words << prompt_.messages[m].text;
    // The answer is added unless a prompt already said the same words.
    if (!answer.isEmpty() && !words.contains(answer))
        words << answer;
    j.told = words.join(QStringLiteral(" / "));
    // A routine judged by its rows alone (no answer of its own) refused
    // when it wrote nothing.
    const Snapshot after = snapshotTables(tables_);
    // Both rows added and rows removed count as written.
    j.written = rowsBeyond(after, before, "written") + rowsBeyond(before, after, "gone");
    if (!told)
        j.refused = j.written.isEmpty();
    return j;
}

WalkEngineProbe::Outcome WalkEngineProbe::retake(int n, const Bind& bind, const Snapshot& before)
{
    if (d_.unique.isEmpty())
        return {};
    // Negative indices clamp to 0 and larger ones wrap: n = 5 with 3 keys gives key 2.
    const int i = qMax(0, n) % int(d_.unique.size());
    const WalkDescription::UniqueKey& u = d_.unique[i];
    if (!saved(u))
        return {};
    // The latest key the window saved that still stands, else the stored
    // key it shows, else the latest stored key it showed.
    QList<QVariantList> keys = saved_[i], seen = seen_[i];
    // Reversed so the latest saved and latest seen keys are tried first.
    std::reverse(keys.begin(), keys.end());
    std::reverse(seen.begin(), seen.end());
    // The key shown now goes after every saved key and before the seen ones.
    if (QVariantList shown; !bind(u.ids, &shown).isEmpty())
        keys << shown;
    keys += seen;
    for (const QVariantList& key : keys) {
        const QStringList ids = idsUnder(u.ids, key);
        // A key must name exactly one record: none means it is gone, more means it is already
        // doubled. The first such key decides the outcome.
        if (ids.size() != 1)
            continue;
        const Judged j = judge([&](Connection& c, bool* told) {
            if (u.saveBy)
                return u.saveBy(c, key);
            *told = false;
            u.storeBy(c, key);
            return QString();
        }, before);
        QStringList shown;
        for (const QVariant& v : key)
            shown << v.toString().trimmed();
        Outcome o;
        o.what = QStringLiteral("%1 \"%2\" (stored as %3) saved anew elsewhere by the program's own save: %4")
                     .arg(u.what, shown.join(u'|'), ids.first(),
                          j.refused ? QStringLiteral("refused, \"%1\"").arg(j.told) : QStringLiteral("taken"));
        // Counted again after the save, to catch a second record under the key.
        const QStringList now = idsUnder(u.ids, key);
        // Breach when the key now has several records, any row changed, or the save was not
        // refused.
        if (now.size() > 1 || !j.written.isEmpty() || !j.refused)
            o.breach = WalkBreach{Check::Taken, QStringLiteral("window %1: %2; %3 records under the key (%4)%5%6")
                                                    .arg(d_.window, o.what)
                                                    .arg(now.size())
                                                    .arg(now.join(QStringLiteral(", ")),
                                                         j.written.isEmpty() ? QString() : QStringLiteral("; ") + j.written.join(QStringLiteral("; ")),
                                                         j.refused ? QString() : QStringLiteral("; the save said it stored it"))};
        return o;
    }
    return {};
}

WalkEngineProbe::Outcome WalkEngineProbe::limit(int n, const Snapshot& before)
{
    if (d_.limits.isEmpty())
        return {};
    // Same wrap as retake: a negative n picks the first limit.
    const WalkDescription::EngineLimit& l = d_.limits[qMax(0, n) % int(d_.limits.size())];
    // `told` is left true here, so only an answer or a throw counts as a refusal.
    const Judged j = judge([&](Connection& c, bool*) { return l.save(c); }, before);
    Outcome o;
    o.what = QStringLiteral("%1, saved elsewhere by the program's own save: %2")
                 .arg(l.what, j.refused ? QStringLiteral("refused, \"%1\"").arg(j.told) : QStringLiteral("taken"));
    // A limit breaks its check when anything was written or the save took the figure.
    if (!j.written.isEmpty() || !j.refused)
        o.breach = WalkBreach{Check::Refused, QStringLiteral("window %1: %2%3%4")
                                                  .arg(d_.window, o.what,
                                                       j.written.isEmpty() ? QString() : QStringLiteral("; ") + j.written.join(QStringLiteral("; ")),
                                                       j.refused ? QString() : QStringLiteral("; the save said it stored it"))};
    return o;
}

}  // namespace kovra::test
