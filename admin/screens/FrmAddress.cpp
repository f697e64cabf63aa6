/*
 * Edits the company letterhead in boxes built from the kBoxes table. The constructor creates one
 * box per table row, and loads the letterhead into them under shown_'s hold through each row's
 * member pointer. save copies the boxes back through the same pointers and writes them under that
 * hold. The table's order, boxes_'s order and the index used when loading and saving must stay in
 * step. Enter in any box upper-cases its text before the key navigator moves the focus on.
 */
#include "FrmAddress.h"

#include "Database.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "Letterhead.h"
#include "Seams.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kovra {

namespace {
// Box, label, field and the column's width.
const struct { const char* name; const char* label; QString Letterhead::*field; int width; } kBoxes[] = {
    {"TxtName", "Name", &Letterhead::name, 100},        {"TxtAdd1", "Address1", &Letterhead::add1, 100},
    {"TxtAdd2", "Address2", &Letterhead::add2, 100},    {"TxtAdd3", "Address3", &Letterhead::add3, 100},
    {"TXTPH1", "Phone No 1", &Letterhead::phone1, 30},  {"TXTPH2", "Phone No 2", &Letterhead::phone2, 30},
    {"TxtMob", "Mobile No", &Letterhead::mobile, 30},   {"TXTCST", "CST No", &Letterhead::cstNo, 30},
    {"TxtTin", "TIN No", &Letterhead::tinNo, 30},
};
}  // namespace

FrmAddress::FrmAddress(QWidget* parent) : QWidget(parent), form_(this, QStringLiteral("Company Details"))
{
    setObjectName(QStringLiteral("FrmAddress"));
    for (const auto& b : kBoxes) {
        boxes_ << form_.addBox(b.name, QString::fromLatin1(b.label), b.width);
        // The name and address rows (width 100) get 380 pixels at least; the phone, mobile and tax
        // number rows (width 30) get 200.
        boxes_.last()->setMinimumWidth(b.width == 100 ? 380 : 200);
    }
    auto* cmdSave = form_.addButton("CMDSAVE", "&SAVE");
    auto* cmdClose = form_.addButton("cmdclose", "&CLOSE");
    connect(cmdSave, &QPushButton::clicked, this, &FrmAddress::save);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    auto* keys = new KeyNavigator(this);
    // Enter moves through the boxes in table order and then to Save.
    QList<QWidget*> chain(boxes_.begin(), boxes_.end());
    chain << cmdSave;
    keys->chain(chain);
    // Installed after the navigator, so the text is in capitals before the focus moves.
    for (QLineEdit* b : boxes_)
        b->installEventFilter(this);

    resize(560, 420);
    ApplyFormStyle(this);
    setWindowTitle(QStringLiteral("ADDRESS UPDATION"));  // the styling titles a screen by its heading
    try {
        shown_.pickKeptOnce(Cn(), keptOnceKind(QStringLiteral("The letterhead"), QStringLiteral("Address_Mst")), [this] {
            const Letterhead l = loadLetterhead();
            // boxes_[i] matches kBoxes[i], because both were filled in one pass over the table.
            for (int i = 0; i < boxes_.size(); ++i)
                boxes_[i]->setText(l.*kBoxes[i].field);
        });
    } catch (const DbError& e) {
        // On a load failure the error is shown and the window opens with empty boxes.
        seams::prompt().message(QString::fromUtf8(e.what()), {}, MsgIcon::Critical);
    }
}

bool FrmAddress::eventFilter(QObject* watched, QEvent* event)
{
    // Only Return and Enter are acted on. The event is passed on either way, so the navigator
    // still moves the focus.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            UpperText(static_cast<QWidget*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

void FrmAddress::save()
{
    Letterhead l;
    // The letterhead is built from the boxes through the same table order used to fill them.
    for (int i = 0; i < boxes_.size(); ++i)
        l.*kBoxes[i].field = boxes_[i]->text();
    try {
        // A letterhead changed on another workstation since this one was
        // opened is refused, never put back.
        if (shown_.save([&] { saveLetterhead(l); }) != ShownWrite::Written)
            return;
    } catch (const DbError& e) {
        // On a database failure nothing is reported as saved; the error text follows the message.
        seams::prompt().message(QStringLiteral("The letterhead could not be saved: ") + QString::fromUtf8(e.what()),
                                {}, MsgIcon::Critical);
        return;
    }
    seams::prompt().message(QStringLiteral("Saved"));
}

}  // namespace kovra
