#include "SpellCheck.h"
#include "RegSettings.h"
#include "Seams.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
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
    static std::shared_ptr<SpellChooser> c;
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
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\d]+(?:['’][\\p{L}]+)*"));
    std::vector<Misspelling> out;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString w = m.captured();
        const bool hasDigit = std::any_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); });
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
    int shift = 0;  // how far earlier corrections moved the words after them
    for (Misspelling m : FindMisspellings(checker, text)) {
        m.start += shift;
        const SpellChoice c = chooser.choose(result, m, checker.suggestions(m.word));
        if (c.kind == SpellChoice::Kind::Cancel)
            break;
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

SpellChoice DialogSpellChooser::choose(const QString& text, const Misspelling& word, const QStringList& suggestions)
{
    FrmSpellCheck dlg(text, word, suggestions, QApplication::activeWindow());
    dlg.exec();
    return dlg.choice();
}

namespace seams {

SpellChooser& spellChooser()
{
    static DialogSpellChooser dialog;
    return installedChooser() ? *installedChooser() : static_cast<SpellChooser&>(dialog);
}

void setSpellChooser(std::shared_ptr<SpellChooser> c)
{
    installedChooser() = std::move(c);
}

}  // namespace seams

FrmSpellCheck::FrmSpellCheck(const QString& text, const Misspelling& word, const QStringList& suggestions, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSpellCheck"));
    setWindowTitle(QStringLiteral("Spelling"));

    // The word in its surroundings, marked, so the user sees what it means there.
    const int from = std::max(0, word.start - 40);
    const int to = std::min(int(text.size()), word.start + word.length + 40);
    const QString context = text.mid(from, word.start - from).toHtmlEscaped() + QStringLiteral("<b><u>")
                            + word.word.toHtmlEscaped() + QStringLiteral("</u></b>")
                            + text.mid(word.start + word.length, to - word.start - word.length).toHtmlEscaped();
    auto* lblHead = new QLabel(QStringLiteral("Not in Dictionary:"), this);
    lblHead->setObjectName(QStringLiteral("LblHead"));
    lblWord_ = new QLabel(context, this);
    lblWord_->setObjectName(QStringLiteral("LblWord"));
    lblWord_->setTextFormat(Qt::RichText);
    lblWord_->setWordWrap(true);
    txtChangeTo_ = new QLineEdit(suggestions.value(0, word.word), this);
    txtChangeTo_->setObjectName(QStringLiteral("TxtChangeTo"));
    lstSuggestions_ = new QListWidget(this);
    lstSuggestions_->setObjectName(QStringLiteral("LstSuggestions"));
    lstSuggestions_->addItems(suggestions);
    if (!suggestions.isEmpty())
        lstSuggestions_->setCurrentRow(0);
    cmdChange_ = new QPushButton(QStringLiteral("&Change"), this);
    cmdChange_->setObjectName(QStringLiteral("CmdChange"));
    cmdChange_->setDefault(true);
    cmdIgnore_ = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdIgnore_->setObjectName(QStringLiteral("CmdIgnore"));
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("CmdCancel"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdChange_);
    buttons->addWidget(cmdIgnore_);
    buttons->addWidget(cmdCancel_);
    buttons->addStretch();
    auto* lists = new QVBoxLayout;
    lists->addWidget(new QLabel(QStringLiteral("Change To:"), this));
    lists->addWidget(txtChangeTo_);
    lists->addWidget(new QLabel(QStringLiteral("Suggestions:"), this));
    lists->addWidget(lstSuggestions_);
    auto* body = new QHBoxLayout;
    body->addLayout(lists, 1);
    body->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblHead);
    main->addWidget(lblWord_);
    main->addLayout(body);

    connect(lstSuggestions_, &QListWidget::currentTextChanged, txtChangeTo_, &QLineEdit::setText);
    connect(lstSuggestions_, &QListWidget::itemDoubleClicked, this, [this] { finish(SpellChoice::Kind::Change); });
    connect(cmdChange_, &QPushButton::clicked, this, [this] { finish(SpellChoice::Kind::Change); });
    connect(cmdIgnore_, &QPushButton::clicked, this, [this] { finish(SpellChoice::Kind::Ignore); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { finish(SpellChoice::Kind::Cancel); });
    lstSuggestions_->setFocus();
}

void FrmSpellCheck::finish(SpellChoice::Kind kind)
{
    choice_ = {kind, kind == SpellChoice::Kind::Change ? txtChangeTo_->text() : QString()};
    if (kind == SpellChoice::Kind::Cancel)
        reject();
    else
        accept();
}

}  // namespace kovra
