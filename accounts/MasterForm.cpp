/*
 * Lays out a master screen on a given widget: a centred heading, a two-column grid of labelled
 * fields and a row of buttons, stacked top to bottom with spare height below. addBox and addRow
 * fill the grid one row per call, and addButton appends to the button row.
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

QLineEdit* MasterForm::addBox(const char* name, const QString& label, int maxLength)
{
    auto* box = new QLineEdit(fraMain_);
    const QString boxName = QString::fromLatin1(name);
    box->setObjectName(boxName);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    addRow(box, label);
    return box;
}

void MasterForm::addRow(QWidget* control, const QString& label)
{
    // Each control takes the next grid row, labelled or not.
    const int row = rows_++;
    control->setParent(fraMain_);
    // A null label skips the label, while an empty one still makes it.
    if (!label.isNull()) {
        auto* l = new QLabel(label, fraMain_);
        // The label name swaps the control name's first three characters for "Lbl": "TxtName"
        // gives "LblName".
        l->setObjectName(QStringLiteral("Lbl") + control->objectName().mid(3));
        l->setBuddy(control);
        fields_->addWidget(l, row, 0);
    }
    fields_->addWidget(control, row, 1);
}

QPushButton* MasterForm::addButton(const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), fraButtons_);
    b->setObjectName(QString::fromLatin1(name));
    buttons_->addWidget(b);
    return b;
}

}  // namespace kovra
