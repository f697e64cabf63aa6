#pragma once
// The real dialogs behind the seams: message boxes and questions, input
// boxes, file and colour dialogs, the print dialog and the spelling dialog.
// The program installs them at its start; tests keep their scripted ones.

#include "RawPrint.h"
#include "Seams.h"

namespace kovra {

class DialogPrompt final : public Prompt {
public:
    void message(const QString& text, const QString& title, MsgIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, bool defaultYes) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText,
                                 bool secret) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
};

class DialogTextPrinter final : public TextPrinter {
public:
    void print(const QString& title, const QString& text, const QFont& font, QWidget* parent) override;
};

// Makes the dialogs the real implementations of the prompt, the text printer
// and the spelling chooser, and shows the wait for a save's answer
// (installAnswerWaitShown).
void installDialogSeams();

// While a save waits for the database server's answer (setAnswerWaitShown):
// a note that the program waits, with the seconds waited, and the windows
// kept drawn; the person's keys and clicks wait until the answer comes.
void installAnswerWaitShown();

}  // namespace kovra
