/*
 * Builds a form's standard layout from top to bottom: a centred heading, a frame whose grid holds
 * labelled fields, and a frame holding a row of buttons, with a stretch beneath that keeps them at
 * the top. Fields sit in column pairs, the label in column 2*pair and the control in 2*pair+1.
 * rows_ counts the rows used so far, so addRow appends below everything placed and addBeside fills
 * the second pair of the last row. Buttons are appended left to right in call order.
 */
#include "MasterForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovra {

MasterForm::MasterForm(QWidget* form, const QString& heading) : form_(form)
{
    form->setWindowTitle(heading);
    auto* head = new QLabel(heading, form);
    head->setObjectName(QStringLiteral("LblHead"));
    head->setAlignment(Qt::AlignCenter);
    fraMain_ = new QWidget(form);
    fraMain_->setObjectName(QStringLiteral("FraMain"));
    fields_ = new QGridLayout(fraMain_);
    fraButtons_ = new QWidget(form);
    fraButtons_->setObjectName(QStringLiteral("FraButtons"));
    buttons_ = new QHBoxLayout(fraButtons_);
    buttons_->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(form);
    layout->addWidget(head);
    layout->addWidget(fraMain_);
    layout->addWidget(fraButtons_);
    layout->addStretch();
}

QLineEdit* MasterForm::newBox(const char* name, int maxLength)
{
    auto* box = new QLineEdit(fraMain_);
    box->setObjectName(QString::fromLatin1(name));
    // A maxLength of 0 or below leaves the QLineEdit's own limit in place.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QLineEdit* MasterForm::addBox(const char* name, const QString& label, int maxLength)
{
    QLineEdit* box = newBox(name, maxLength);
    addRow(box, label);
    return box;
}

QLineEdit* MasterForm::addBoxBeside(const char* name, const QString& label, int maxLength)
{
    QLineEdit* box = newBox(name, maxLength);
    addBeside(box, label);
    return box;
}

QLineEdit* MasterForm::addBoxAt(int row, int pair, const char* name, const QString& label, int maxLength)
{
    QLineEdit* box = newBox(name, maxLength);
    place(row, pair, box, label);
    return box;
}

void MasterForm::addRow(QWidget* control, const QString& label)
{
    place(rows_, 0, control, label);
}

void MasterForm::addBeside(QWidget* control, const QString& label)
{
    // On a form with no rows yet this lands in row 0, pair 1, not row -1.
    place(qMax(rows_ - 1, 0), 1, control, label);
}

void MasterForm::place(int row, int pair, QWidget* control, const QString& label)
{
    // Rows only grow: addBoxAt(3, ...) on an empty form sets rows_ to 4, so the next addRow goes
    // to row 4, while placing into an earlier row leaves rows_ unchanged.
    rows_ = qMax(rows_, row + 1);
    control->setParent(fraMain_);
    // Only a null label skips the label; an empty but non-null string still makes a blank QLabel.
    if (!label.isNull()) {
        auto* l = new QLabel(label, fraMain_);
        // Drops the first three characters of the control name, so "TxtName" gives "LblName"; a
        // name of three characters or fewer gives just "Lbl".
        l->setObjectName(QStringLiteral("Lbl") + control->objectName().mid(3));
        l->setBuddy(control);
        fields_->addWidget(l, row, 2 * pair);
    }
    fields_->addWidget(control, row, 2 * pair + 1);
}

QPushButton* MasterForm::addButton(const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), fraButtons_);
    b->setObjectName(QString::fromLatin1(name));
    buttons_->addWidget(b);
    return b;
}

}  // namespace kovra
