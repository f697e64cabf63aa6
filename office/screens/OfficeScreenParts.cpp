/*
 * Small builders for named buttons, boxes, headings and grid captions, a frame pass run after form
 * styling, and guarded, which turns database, print-file and report exceptions into critical
 * messages and returns false.
 */
#include "OfficeScreenParts.h"

#include "Database.h"
#include "PrintFile.h"
#include "ReportError.h"
#include "Seams.h"

#include "PickList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kovra::office {

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit* textBox(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

void frameBoxes(QWidget* form)
{
    // Walks up from the widget to the form and is true when a combo box or a PickList is found on
    // the way, so that the editors they own keep their own frames.
    const auto inner = [form](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
            if (qobject_cast<const QComboBox*>(p) || qobject_cast<const PickList*>(p))
                return true;
        return false;
    };
    for (QLineEdit* e : form->findChildren<QLineEdit*>())
        if (!inner(e))
            e->setFrame(true);
    for (QComboBox* c : form->findChildren<QComboBox*>())
        if (!inner(c))
            c->setFrame(true);
    for (QPlainTextEdit* t : form->findChildren<QPlainTextEdit*>())
        if (!inner(t))
            t->setFrameShape(QFrame::StyledPanel);
    for (QTextEdit* t : form->findChildren<QTextEdit*>())
        if (!inner(t))
            t->setFrameShape(QFrame::StyledPanel);
}

void showWhole(QWidget* box, int characters)
{
    // An average capital with a little room for the frame and the caret.
    const int text = box->fontMetrics().horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) * characters / 26;
    box->setMinimumWidth(text + box->fontMetrics().averageCharWidth() * 2);
}

QLabel* heading(QWidget* parent, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QStringLiteral("LblHead"));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

void placeLabelled(QGridLayout* grid, const char* caption, QWidget* box, int row, int pair)
{
    auto* l = new QLabel(QString::fromLatin1(caption), box->parentWidget());
    l->setBuddy(box);
    // With pair 1, the caption goes in column 2 and the box in column 3.
    grid->addWidget(l, row, pair * 2);
    grid->addWidget(box, row, pair * 2 + 1);
}

bool guarded(const std::function<void()>& work)
{
    // Exceptions of any other type are not caught here and pass on to the caller.
    try {
        work();
        return true;
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    } catch (const PrintFileError& e) {
        seams::prompt().message(QString::fromStdString(e.what()), {}, MsgIcon::Critical);
    } catch (const report::ReportError& e) {
        seams::prompt().message(QString::fromStdString(e.what()), {}, MsgIcon::Critical);
    }
    return false;
}

}  // namespace kovra::office
