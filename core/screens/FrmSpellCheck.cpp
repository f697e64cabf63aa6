/*
 * Asks the user what to do about one misspelt word. DialogSpellChooser::choose builds a modal
 * FrmSpellCheck over the active window and returns its choice once exec ends. The dialog shows the
 * word marked within up to 40 characters of text on each side and fills the Change To box from the
 * suggestion list. Every button, and a double click, goes through finish, which records the choice
 * and closes the dialog.
 */
#include "FrmSpellCheck.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovra {

SpellChoice DialogSpellChooser::choose(const QString& text, const Misspelling& word, const QStringList& suggestions)
{
    // The dialog lives on the stack: exec blocks until finish or the window's own close ends it. A
    // window closed without a button leaves the choice at its initial Cancel.
    FrmSpellCheck dlg(text, word, suggestions, QApplication::activeWindow());
    dlg.exec();
    return dlg.choice();
}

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
    // The box starts with the first suggestion, or with the word itself when there is none, so
    // Change then keeps the word.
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

    // Moving through the list copies the current suggestion into the box, where the user may still
    // edit it before Change.
    connect(lstSuggestions_, &QListWidget::currentTextChanged, txtChangeTo_, &QLineEdit::setText);
    connect(lstSuggestions_, &QListWidget::itemDoubleClicked, this, [this] { finish(SpellChoice::Kind::Change); });
    connect(cmdChange_, &QPushButton::clicked, this, [this] { finish(SpellChoice::Kind::Change); });
    connect(cmdIgnore_, &QPushButton::clicked, this, [this] { finish(SpellChoice::Kind::Ignore); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { finish(SpellChoice::Kind::Cancel); });
    lstSuggestions_->setFocus();
}

void FrmSpellCheck::finish(SpellChoice::Kind kind)
{
    // Only Change carries text, taken from the box as it stands; Ignore and Cancel carry an empty
    // string.
    choice_ = {kind, kind == SpellChoice::Kind::Change ? txtChangeTo_->text() : QString()};
    if (kind == SpellChoice::Kind::Cancel)
        reject();
    else
        accept();
}

}  // namespace kovra
