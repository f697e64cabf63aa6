#include "DialogSeams.h"
#include "FrmSpellCheck.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QProgressDialog>
#include "Database.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <vector>

namespace kovra {

namespace {

// A message takes every key typed while it shows, those still aimed at the
// window behind (the keyboard moves to the message a moment after it
// shows) included: a clerk typing on into the next entry loses those keys
// to it. Only Enter, Esc or a click closes it; a letter or the blank bar
// closing it would let the rest of the typing reach a box of the window
// behind. A message shown while another shows (one raised as the first
// took the focus) is the one the keys belong to: the one under it leaves
// them alone, or each would hand Enter to the other without end.
class KeysToTheMessage final : public QObject {
public:
    explicit KeysToTheMessage(QMessageBox* box) : box_(box)
    {
        shown().push_back(this);
        qApp->installEventFilter(this);
    }
    ~KeysToTheMessage() override
    {
        qApp->removeEventFilter(this);
        std::erase(shown(), this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if ((t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride) || !watched->isWidgetType())
            return false;
        if (shown().back() != this)
            return false;  // a message over this one takes the keys
        auto* e = static_cast<QKeyEvent*>(event);
        const bool closes = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
        if (static_cast<QWidget*>(watched)->window() == box_) {
            if (closes)
                return false;
        } else if (closes && t != QEvent::ShortcutOverride && box_->isVisible()) {
            QWidget* to = box_->focusWidget() ? box_->focusWidget() : box_;
            const std::unique_ptr<QKeyEvent> again(e->clone());
            QCoreApplication::sendEvent(to, again.get());
        }
        event->accept();  // no shortcut of the box or of the window behind answers it
        return true;
    }

private:
    // The messages showing, the last shown last.
    static std::vector<KeysToTheMessage*>& shown()
    {
        static std::vector<KeysToTheMessage*> messages;
        return messages;
    }

    QMessageBox* box_;
};

}  // namespace

void DialogPrompt::message(const QString& text, const QString& title, MsgIcon icon)
{
    QMessageBox box;
    KeysToTheMessage keys(&box);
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

namespace {

// The note shown while a statement waits for the server; it cannot be closed.
class AnswerWaitNote final : public QProgressDialog {
public:
    AnswerWaitNote() : QProgressDialog(QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("DlgAnswerWait"));
        setWindowTitle(QStringLiteral("Waiting for the server"));
        setCancelButton(nullptr);
        setAutoClose(false);
        setAutoReset(false);
        setMinimumDuration(0);
        setWindowModality(Qt::ApplicationModal);
        setRange(0, 0);
        setMinimumWidth(460);
    }
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

}  // namespace

void installAnswerWaitShown()
{
    static QPointer<AnswerWaitNote> note;
    setAnswerWaitShown([](int waitedMs) {
        if (waitedMs < 0) {
            delete note.data();
            return;
        }
        if (!note) {
            note = new AnswerWaitNote;
            note->show();
        }
        note->setLabelText(QStringLiteral("Waiting for the database server to answer... %1 s")
                               .arg(waitedMs / 1000));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

void installDialogSeams()
{
    installAnswerWaitShown();
    seams::setRealPrompt(std::make_shared<DialogPrompt>());
    seams::setRealTextPrinter(std::make_shared<DialogTextPrinter>());
    seams::setRealSpellChooser(std::make_shared<DialogSpellChooser>());
}

}  // namespace kovra
