/*
 * Checks the spell-check flow against a scripted chooser. ScriptedChooser replays queued answers
 * and records, for each misspelling, the word, the slice of the text at its reported start and
 * length, and the suggestions. The first test runs CheckSpelling over one letter with three
 * scripts. The second drives the FrmSpellCheck dialog by keyboard and mouse. The third installs
 * the chooser through seams::setSpellChooser, exercises SpellCheck() on the clipboard, and clears
 * the chooser again at the end.
 */
#include "RegSettings.h"
#include "FrmSpellCheck.h"
#include "SpellCheck.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <deque>

using namespace kovra;

namespace {

// Answers each misspelt word from a script and records what it was shown.
class ScriptedChooser final : public SpellChooser {
public:
    // One record per call to choose, kept in call order so a test can index the first and second
    // misspelling.
    struct Seen {
        QString word;
        QString marked;  // the word as cut out of the text at its reported place
        QStringList suggestions;
    };
    // Consumed front first, one answer per misspelling offered.
    std::deque<SpellChoice> answers;
    std::vector<Seen> seen;

    SpellChoice choose(const QString& text, const Misspelling& m, const QStringList& suggestions) override
    {
        // The slice is cut from the text exactly as passed in, so an offset not shifted after an
        // earlier change shows up as a slice that differs from the word.
        seen.push_back({m.word, text.mid(m.start, m.length), suggestions});
        // Once the script runs out every further word is ignored, so a short script still lets the
        // check finish.
        if (answers.empty())
            return {SpellChoice::Kind::Ignore, {}};
        SpellChoice c = answers.front();
        answers.pop_front();
        return c;
    }
};

SpellChoice change(const char* to)
{
    return {SpellChoice::Kind::Change, QString::fromLatin1(to)};
}

// home is declared before checker, so it is built first and destroyed last.
class Spelling : public ::testing::Test {
protected:
    test::TestHome home;
    SpellChecker checker;
};

}  // namespace

TEST_F(Spelling, MarksMisspeltWordsAndAppliesTheChosenSuggestions)
{
    // ok() is false when the dictionary cannot be loaded; every later expectation would then be
    // meaningless.
    ASSERT_TRUE(checker.ok()) << "hunspell-en-us is needed (scripts/deps.sh)";
    const QString letter = QStringLiteral("Kindly recieve teh goods sent by INDRA TRADRS on 12th, 2026.");

    struct Case {
        std::vector<SpellChoice> answers;
        QString expected;
    } cases[] = {
        // a longer word before a shorter one: later places must follow the first change
        {{change("received"), change("the")}, QStringLiteral("Kindly received the goods sent by INDRA TRADRS on 12th, 2026.")},
        {{{SpellChoice::Kind::Ignore, {}}, change("the")}, QStringLiteral("Kindly recieve the goods sent by INDRA TRADRS on 12th, 2026.")},
        {{change("receive"), {SpellChoice::Kind::Cancel, {}}}, QStringLiteral("Kindly receive teh goods sent by INDRA TRADRS on 12th, 2026.")},
    };
    // A fresh chooser per case keeps the seen records of one script out of the next.
    for (const Case& k : cases) {
        ScriptedChooser chooser;
        chooser.answers.assign(k.answers.begin(), k.answers.end());
        // In the third case Cancel is the answer to the last misspelling, so both words are still
        // seen and only the first change survives.
        EXPECT_EQ(CheckSpelling(checker, letter, chooser), k.expected);
        // Only the two misspelt words are offered (capitals and digits are passed over),
        // each marked where it stands in the text as corrected so far.
        ASSERT_EQ(chooser.seen.size(), 2u);
        EXPECT_EQ(chooser.seen[0].word, QStringLiteral("recieve"));
        EXPECT_EQ(chooser.seen[0].marked, QStringLiteral("recieve"));
        EXPECT_TRUE(chooser.seen[0].suggestions.contains(QStringLiteral("receive")));
        EXPECT_EQ(chooser.seen[1].marked, QStringLiteral("teh"));
        EXPECT_TRUE(chooser.seen[1].suggestions.contains(QStringLiteral("the")));
    }
}

TEST_F(Spelling, DialogChangesToThePickedSuggestion)
{
    const QString text = QStringLiteral("Please recieve it");
    // "Please " is seven characters, so the word starts at 7 and runs 7.
    const Misspelling m{7, 7, QStringLiteral("recieve")};
    FrmSpellCheck dlg(text, m, {QStringLiteral("relieve"), QStringLiteral("receive"), QStringLiteral("reprieve")});
    dlg.show();
    auto* list = dlg.findChild<QListWidget*>(QStringLiteral("LstSuggestions"));
    ASSERT_TRUE(list);
    // The first suggestion starts out selected.
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("relieve"));
    // One step down selects "receive", which Change must then return.
    QTest::keyClick(list, Qt::Key_Down);  // the clerk moves to the second suggestion
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("CmdChange")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.choice().kind, SpellChoice::Kind::Change);
    EXPECT_EQ(dlg.choice().replacement, QStringLiteral("receive"));

    // Escape closes the dialog with a Cancel choice rather than a change.
    FrmSpellCheck esc(text, m, {QStringLiteral("receive")});
    esc.show();
    QTest::keyClick(&esc, Qt::Key_Escape);
    EXPECT_EQ(esc.choice().kind, SpellChoice::Kind::Cancel);
}

TEST_F(Spelling, ClipboardRoundTripAndItsFailures)
{
    auto chooser = std::make_shared<ScriptedChooser>();
    chooser->answers = {change("receive")};
    seams::setSpellChooser(chooser);
    QClipboard* clip = QGuiApplication::clipboard();

    clip->setText(QStringLiteral("We recieve payment"));
    // SpellCheck takes the clipboard text, returns it corrected and puts the corrected text back
    // on the clipboard, with no message on success.
    EXPECT_EQ(SpellCheck(), QStringLiteral("We receive payment"));
    EXPECT_EQ(clip->text(), QStringLiteral("We receive payment"));
    EXPECT_TRUE(home.prompt().messages.empty());

    // An empty clipboard gives an empty result and a single message.
    clip->clear();
    EXPECT_EQ(SpellCheck(), QString());
    EXPECT_EQ(home.prompt().texts(), QStringList{QStringLiteral("Unable to spell check")});

    // Without a dictionary the letter keeps its text.
    home.prompt().messages.clear();
    // A dictionary path that does not exist makes the check give back the input unchanged with one
    // explanatory message.
    RegSettings::setValue(RegSettings::AccSetupKey + QStringLiteral("SpellDictionary"), home.path() + QStringLiteral("/none"));
    clip->setText(QStringLiteral("We recieve payment"));
    EXPECT_EQ(SpellCheck(), QStringLiteral("We recieve payment"));
    ASSERT_EQ(home.prompt().messages.size(), 1u);
    EXPECT_TRUE(home.prompt().lastText().startsWith(QStringLiteral("Your system does not support Spell Check.\n\n")));
    // Cleared so later tests do not run against this scripted chooser.
    seams::setSpellChooser(nullptr);
}
