#include "DialogSeams.h"
#include "FrmSpellCheck.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kovra {

void DialogPrompt::message(const QString& text, const QString& title, MsgIcon icon)
{
    QMessageBox box;
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Kovra Accounting System") : title);
    switch (icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
    }
    box.exec();
}

bool DialogPrompt::askYesNo(const QString& text, const QString& title, bool defaultYes)
{
    QMessageBox box(QMessageBox::Question, title.isEmpty() ? QStringLiteral("Kovra Accounting System") : title,
                    text, QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> DialogPrompt::input(const QString& prompt, const QString& title, const QString& defaultText,
                                           bool secret)
{
    bool ok = false;
    QString v = QInputDialog::getText(nullptr, title, prompt, secret ? QLineEdit::Password : QLineEdit::Normal,
                                      defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString DialogPrompt::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(nullptr, caption, dir, filter);
}

QString DialogPrompt::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(nullptr, caption, dir, filter);
}

std::optional<QColor> DialogPrompt::chooseColor(const QColor& initial)
{
    QColor c = QColorDialog::getColor(initial);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

void DialogTextPrinter::print(const QString& title, const QString& text, const QFont& font, QWidget* parent)
{
    QPrinter printer;
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextDocument doc;
    doc.setDefaultFont(font);
    QTextCursor cursor(&doc);
    bool first = true, breakBefore = false;
    for (const QString& line : text.split(u'\n')) {
        QString l = line;
        if (l.endsWith(u'\r'))
            l.chop(1);
        if (l.contains(u'\f')) {
            // The form-feed line ends a page; the next line starts a new one.
            breakBefore = true;
            continue;
        }
        QTextBlockFormat format;
        if (breakBefore)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        breakBefore = false;
        if (first)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format);
        first = false;
        cursor.insertText(l);
    }
    doc.print(&printer);
}

void installDialogSeams()
{
    seams::setRealPrompt(std::make_shared<DialogPrompt>());
    seams::setRealTextPrinter(std::make_shared<DialogTextPrinter>());
    seams::setRealSpellChooser(std::make_shared<DialogSpellChooser>());
}

}  // namespace kovra
