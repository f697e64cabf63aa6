/*
 * Keeps a picked entry's code beside the name its box shows, and on settle() decides whether the
 * box still names that entry. pick() records both and rewrites the box only when its trimmed text
 * differs. settle() compares the box with the name it keeps, and when they differ it drops the
 * code and asks the finder about the typed text. namedIn() builds a finder that looks the name up
 * over the company's connection, binding the trimmed text as the query's only value.
 */
#include "PickedCode.h"

#include "DataAccess.h"
#include "Database.h"

#include <QLineEdit>

namespace kovra {

PickedCode::PickedCode(QLineEdit* box, Finder find) : box_(box), find_(std::move(find)) {}

PickedCode::Finder PickedCode::namedIn(const QString& table, const QString& codeColumn, const QString& nameColumn,
                                       const QString& where)
{
    return [=](const QString& text) -> std::optional<Entry> {
        Connection& c = Cn();
        QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE ").arg(codeColumn, nameColumn, table)
                      + c.dialect().equalsNoCase(QStringLiteral("trim(%1)").arg(nameColumn));
        if (!where.isEmpty())
            sql += QStringLiteral(" AND (%1)").arg(where);
        RecordSet r;
        if (!r.open(c, sql + QStringLiteral(" ORDER BY %1 LIMIT 1").arg(codeColumn), {text.trimmed()}))
            return std::nullopt;
        return Entry{r.value(0), r.value(1).toString().trimmed()};
    };
}

void PickedCode::pick(const QVariant& code, const QString& name)
{
    code_ = code;
    name_ = name.trimmed();
    if (box_ && box_->text().trimmed() != name_)
        box_->setText(name_);
}

void PickedCode::forget()
{
    code_.clear();
    name_.clear();
}

bool PickedCode::current() const { return !box_ || box_->text().trimmed() == name_; }

PickedCode::Taken PickedCode::settle()
{
    if (current())
        return Taken::Kept;
    const QString typed = box_->text().trimmed();
    // The code is dropped before the lookup, so a blank box, or a name that no entry has, leaves
    // no code from the earlier pick behind.
    forget();
    if (typed.isEmpty())
        return Taken::Blank;
    if (find_) {
        if (const std::optional<Entry> e = find_(typed)) {
            pick(e->code, e->name);
            return Taken::Found;
        }
    }
    return Taken::NotFound;
}

}  // namespace kovra
