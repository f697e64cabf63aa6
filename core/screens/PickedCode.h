#pragma once
// A box that shows the name of an entry picked from a list while the window
// keeps the entry's code beside it (an item's category, a branch's bank, a
// plan's type, a ledger's group and class). What the window stores is the
// code, so text typed into the box after the pick must never be saved under
// the earlier code: settle() takes the box as it stands, the way Enter takes
// it, before anything reads the code (on Enter and again at the action).

#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QLineEdit;

namespace kovra {

class PickedCode {
public:
    // An entry a typed text names: its code and its name as stored.
    struct Entry {
        QVariant code;
        QString name;
    };
    // Finds the entry `text` (trimmed) names, none when no entry does. A
    // box without a finder knows its entries only through its list.
    using Finder = std::function<std::optional<Entry>(const QString& text)>;

    explicit PickedCode(QLineEdit* box = nullptr, Finder find = {});

    // The finder of the rows of `table` whose `nameColumn` is the typed text,
    // letter case aside (the lowest code when several are), within `where`
    // (an SQL condition with no values of its own, or empty).
    static Finder namedIn(const QString& table, const QString& codeColumn, const QString& nameColumn,
                          const QString& where = {});

    // A pick from the list or a loaded record: `code`, with the box showing `name`.
    void pick(const QVariant& code, const QString& name);
    // Nothing picked: a new document, the boxes emptied.
    void forget();
    // The code picked (null when none), as settle() last left it.
    const QVariant& code() const { return code_; }
    // The box still shows the entry picked (blank when none is).
    bool current() const;

    enum class Taken {
        Kept,     // the box still names the entry picked
        Blank,    // the box emptied: nothing picked
        Found,    // the typed text names another entry, now the one picked
        NotFound  // the typed text names no entry: nothing picked; the
                  // window opens its list or refuses, as its Enter does
    };
    // Takes the box as it stands.
    Taken settle();

private:
    QPointer<QLineEdit> box_;
    Finder find_;
    QVariant code_;
    QString name_;  // the box's text when the entry was picked
};

}  // namespace kovra
