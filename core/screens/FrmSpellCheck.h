#pragma once
// The spelling dialog and the chooser that shows it.

#include "SpellCheck.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kovra {

// The real chooser: the dialog FrmSpellCheck, modal.
class DialogSpellChooser final : public SpellChooser {
public:
    SpellChoice choose(const QString& text, const Misspelling& word, const QStringList& suggestions) override;
};

// "Spelling": the misspelt word in its sentence, the suggestions, and the
// buttons Change, Ignore and Cancel. Choosing a suggestion puts it in the
// "Change To" box; a double click changes at once.
class FrmSpellCheck : public QDialog {
    Q_OBJECT
public:
    FrmSpellCheck(const QString& text, const Misspelling& word, const QStringList& suggestions,
                  QWidget* parent = nullptr);
    SpellChoice choice() const { return choice_; }

private:
    void finish(SpellChoice::Kind kind);

    QLabel* lblWord_;
    QLineEdit* txtChangeTo_;
    QListWidget* lstSuggestions_;
    QPushButton* cmdChange_;
    QPushButton* cmdIgnore_;
    QPushButton* cmdCancel_;
    SpellChoice choice_{SpellChoice::Kind::Cancel, {}};
};

}  // namespace kovra
