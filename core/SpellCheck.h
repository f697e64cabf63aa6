#pragma once
// The spell check of letters: Hunspell with the English dictionary finds the
// misspelt words, and a dialog (FrmSpellCheck.h) offers suggestions for
// each, one at a time.
// The chooser that answers for each word is a seam, so a test decides what
// the user picks.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace kovra {

class SpellChecker {
public:
    // Loads the dictionary; ok() tells whether one was found.
    SpellChecker();
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    bool ok() const;
    bool isCorrect(const QString& word) const;
    QStringList suggestions(const QString& word) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// A word the dictionary does not know, by its place in the text. Words in
// capitals and words with digits are passed over, as a word processor does.
struct Misspelling {
    int start = 0;
    int length = 0;
    QString word;
};
std::vector<Misspelling> FindMisspellings(const SpellChecker& checker, const QString& text);

struct SpellChoice {
    enum class Kind { Change, Ignore, Cancel };
    Kind kind = Kind::Ignore;
    QString replacement;  // for Change
};

class SpellChooser {
public:
    virtual ~SpellChooser() = default;
    // What to do with one misspelt word of `text`.
    virtual SpellChoice choose(const QString& text, const Misspelling& word, const QStringList& suggestions) = 0;
};

namespace seams {
SpellChooser& spellChooser();
void setSpellChooser(std::shared_ptr<SpellChooser> c);  // nullptr: back to the real one
// The real chooser: the spelling dialog once the screens have installed it;
// until then every word is ignored.
void setRealSpellChooser(std::shared_ptr<SpellChooser> c);
}  // namespace seams

// The text with the chosen corrections; Cancel keeps the corrections made so far.
QString CheckSpelling(const SpellChecker& checker, const QString& text, SpellChooser& chooser);

// The letters screen's spell check: the clipboard's text is checked through
// the chooser, the result put back on the clipboard and returned. Without a
// dictionary ("Your system does not support Spell Check. ...") or without
// text on the clipboard ("Unable to spell check") the message is shown and
// the clipboard's text comes back unchanged, so the letter keeps its text.
QString SpellCheck();

}  // namespace kovra
