/*
 * Finds the words a Hunspell dictionary does not know and replaces them as a chooser decides, one
 * word at a time. SpellCheck runs this on the clipboard. It builds a SpellChecker from the
 * dictionary the setting names, FindMisspellings locates the words, and CheckSpelling asks
 * seams::spellChooser() about each one. That chooser is the installed one when set, and otherwise
 * the real one, which ignores every word until the screens replace it.
 */
#include "SpellCheck.h"
#include "RegSettings.h"
#include "Seams.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <hunspell/hunspell.hxx>

namespace kovra {

namespace {

// The dictionary's path without its .aff/.dic suffix: the setting
// "KovraLabs/Acc Setup/SpellDictionary", by default Debian's English one.
QString dictionaryBase()
{
    return RegSettings::value(RegSettings::AccSetupKey + QStringLiteral("SpellDictionary"),
                              QStringLiteral("/usr/share/hunspell/en_US"))
        .toString();
}

std::shared_ptr<SpellChooser>& installedChooser()
{
    // This stays empty until setSpellChooser installs a chooser, which then takes precedence over
    // the real one.
    static std::shared_ptr<SpellChooser> c;
    return c;
}

// Without the screens no one can be asked: every word is left as it is.
class IgnoreAllChooser final : public SpellChooser {
public:
    // A default SpellChoice has kind Ignore, so each word is kept.
    SpellChoice choose(const QString&, const Misspelling&, const QStringList&) override { return {}; }
};

std::shared_ptr<SpellChooser>& realChooser()
{
    static std::shared_ptr<SpellChooser> c = std::make_shared<IgnoreAllChooser>();
    return c;
}

}  // namespace

struct SpellChecker::Impl {
    std::unique_ptr<Hunspell> h;
};

SpellChecker::SpellChecker() : d_(std::make_unique<Impl>())
{
    const QString base = dictionaryBase();
    const QString aff = base + QStringLiteral(".aff"), dic = base + QStringLiteral(".dic");
    // Hunspell is built only when both files exist; otherwise the pointer stays null and ok() is
    // false.
    if (QFileInfo(aff).isFile() && QFileInfo(dic).isFile())
        d_->h = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::ok() const
{
    return d_->h != nullptr;
}

bool SpellChecker::isCorrect(const QString& word) const
{
    // With no dictionary every word counts as correct, so FindMisspellings finds none.
    return !d_->h || d_->h->spell(word.toStdString());
}

QStringList SpellChecker::suggestions(const QString& word) const
{
    QStringList out;
    if (d_->h)
        for (const std::string& s : d_->h->suggest(word.toStdString()))
            out << QString::fromStdString(s);
    return out;
}

std::vector<Misspelling> FindMisspellings(const SpellChecker& checker, const QString& text)
{
    // Matches runs of letters and digits, with apostrophe-joined letter parts in the same word:
    // "don't" and "o’clock" are one word each.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\d]+(?:['’][\\p{L}]+)*"));
    std::vector<Misspelling> out;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString w = m.captured();
        const bool hasDigit = std::any_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); });
        // "NASA" and "A4" are skipped. A single capital such as "I" is still checked, since its
        // size is 1.
        if (hasDigit || (w.size() > 1 && w == w.toUpper()))
            continue;
        if (!checker.isCorrect(w))
            out.push_back({int(m.capturedStart()), int(m.capturedLength()), w});
    }
    return out;
}

QString CheckSpelling(const SpellChecker& checker, const QString& text, SpellChooser& chooser)
{
    QString result = text;
    // Changing "alot" (4) to "a lot" (5) makes shift 1, so a misspelling found at 20 in the
    // original text is at 21 in result.
    int shift = 0;  // how far earlier corrections moved the words after them
    for (Misspelling m : FindMisspellings(checker, text)) {
        m.start += shift;
        // The chooser sees the text with the corrections made so far, and the word at its shifted
        // position.
        const SpellChoice c = chooser.choose(result, m, checker.suggestions(m.word));
        if (c.kind == SpellChoice::Kind::Cancel)
            break;
        // Choosing the same word changes nothing and leaves shift as it is.
        if (c.kind == SpellChoice::Kind::Change && c.replacement != m.word) {
            result.replace(m.start, m.length, c.replacement);
            shift += int(c.replacement.size()) - m.length;
        }
    }
    return result;
}

QString SpellCheck()
{
    QClipboard* clip = QGuiApplication::clipboard();
    const QString text = clip->text();
    SpellChecker checker;
    // The dictionary is checked first, so without one its message is shown even when the clipboard
    // is empty.
    if (!checker.ok()) {
        seams::prompt().message(QStringLiteral("Your system does not support Spell Check.\n\n"
                                               "You must have the Hunspell English dictionary installed to enable this feature."));
        return text;
    }
    if (text.isEmpty()) {
        seams::prompt().message(QStringLiteral("Unable to spell check"));
        return text;
    }
    const QString result = CheckSpelling(checker, text, seams::spellChooser());
    clip->setText(result);
    return result;
}

namespace seams {

SpellChooser& spellChooser()
{
    return installedChooser() ? *installedChooser() : *realChooser();
}

void setSpellChooser(std::shared_ptr<SpellChooser> c)
{
    installedChooser() = std::move(c);
}

void setRealSpellChooser(std::shared_ptr<SpellChooser> c)
{
    realChooser() = std::move(c);
}

}  // namespace seams

}  // namespace kovra
