/*
 * Builds the controls the company screens share and reads and writes dates through them. The
 * dd/MM/yyyy format of dateIn and showDate matches the 99/99/9999 mask of dateBox. addDateRange
 * and addCompanyBox add a row to the form's main frame, so each must be called in the order the
 * rows should appear.
 */
#include "AdminForms.h"

#include "CompanyListBox.h"
#include "MasterForm.h"

#include <QComboBox>
#include <QHBoxLayout>

#include <QLineEdit>
#include <QProgressBar>

namespace kovra {

namespace {
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
}

QLineEdit* dateBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setInputMask(QStringLiteral("99/99/9999"));
    return box;
}

QDate dateIn(const QLineEdit* box)
{
    // An incomplete or impossible day gives an invalid QDate.
    return QDate::fromString(box->text().trimmed(), kDateFormat);
}

bool dateBoxBlank(const QLineEdit* box)
{
    // Because of the mask, a box with nothing typed still holds separators, so only slashes and
    // spaces count as blank.
    for (QChar c : box->text())
        if (c != u'/' && !c.isSpace())
            return false;
    return true;
}

void showDate(QLineEdit* box, const QDate& date)
{
    if (date.isValid())
        box->setText(date.toString(kDateFormat));
}

std::pair<QLineEdit*, QLineEdit*> addDateRange(MasterForm& form, const char* fromName, const char* toName,
                                               const QString& label)
{
    auto* pair = new QWidget(form.fraMain());
    // The name is built from the first box's name after its first three characters: "TxtFromDate"
    // gives "FraFromDate".
    pair->setObjectName(QStringLiteral("Fra") + QString::fromLatin1(fromName).mid(3));
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    QLineEdit* from = dateBox(pair, fromName);
    QLineEdit* to = dateBox(pair, toName);
    row->addWidget(from);
    row->addWidget(to);
    form.addRow(pair, label);
    return {from, to};
}

QComboBox* addCompanyBox(MasterForm& form, const QString& label)
{
    auto* box = new QComboBox(form.fraMain());
    box->setObjectName(QStringLiteral("CmbTemplate"));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    form.addRow(box, label);
    SyncCompanyList(box);
    // Cleared after the list is filled, so no company is chosen until one is typed or picked.
    box->setEditText(QString());
    return box;
}

QProgressBar* progressBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("pB1"));
    bar->setRange(0, 100);
    bar->hide();
    return bar;
}

void showProgress(QProgressBar* bar, int percent)
{
    bar->setValue(percent);
    bar->show();
    // repaint paints at once, so the bar moves even while long work keeps the event loop from
    // running.
    bar->repaint();
}

void addModeButtons(MasterForm& form)
{
    // The buttons are added in this order, Add first and Close last.
    for (const auto& [name, caption] : {std::pair{"CmdAdd", "&Add"}, std::pair{"CmdModify", "&Modify"},
                                        std::pair{"CmdDelete", "&Delete"}, std::pair{"CmdView", "&View"},
                                        std::pair{"CmdPrint", "&Print"}, std::pair{"CmdSave", "&Save"},
                                        std::pair{"CmdClose", "&Close"}})
        form.addButton(name, caption);
}

}  // namespace kovra
