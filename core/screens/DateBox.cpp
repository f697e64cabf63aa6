/*
 * Makes masked date and time boxes in which typing overwrites instead of inserting: a filter owned
 * by each box selects the character at the caret before each printable key, so the key replaces
 * it.
 */
#include "DateBox.h"

#include "KeyHandling.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kovra {

namespace {

// Typing over the character at the caret, as the old masked boxes did.
class OverwriteTyping : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* box = static_cast<QLineEdit*>(watched);
            auto* k = static_cast<QKeyEvent*>(event);
            const int code = KeyCodeOf(k);
            const bool arrow = code >= vk::Left && code <= vk::Down;
            if (!arrow && code != vk::Return && !k->text().isEmpty() && k->text().at(0).isPrint() &&
                !box->hasSelectedText())
                box->setSelection(box->cursorPosition(), 1);
        }
        // Returns false so the box still handles every key itself; the filter only changes the
        // selection first.
        return false;
    }
};

QLineEdit* maskedBox(QWidget* parent, const char* name, const QString& mask)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setInputMask(mask);
    // The filter is parented to the box, so it is deleted with it.
    box->installEventFilter(new OverwriteTyping(box));
    return box;
}

}  // namespace

void asDateBox(QLineEdit* box)
{
    box->setInputMask(QStringLiteral("99/99/9999"));
    box->installEventFilter(new OverwriteTyping(box));
}

QLineEdit* makeDateBox(QWidget* parent, const char* name)
{
    return maskedBox(parent, name, QStringLiteral("99/99/9999"));
}

QDate dateInBox(const QLineEdit* box)
{
    // Text that is not a real day, such as 31/02 or blanks the mask left, yields an invalid QDate.
    return QDate::fromString(box->text(), QStringLiteral("dd/MM/yyyy"));
}

QLineEdit* makeTimeBox(QWidget* parent, const char* name)
{
    return maskedBox(parent, name, QStringLiteral("99:99:99"));
}

}  // namespace kovra
