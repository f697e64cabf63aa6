/*
 * Lets the clerk pick a source and a destination ledger from one shared pick list and hands both
 * codes, the opening-balance choice and the two names to MergeLedgers. The two boxes are read-only
 * and are filled only by picked(), which stores the code of the row in sourceCode_ or
 * destinationCode_. listMode_ records which box the open list is serving, and it decides both
 * where a pick lands and which box gets the focus back when the list closes. Submit checks that
 * both codes and both names are present, then runs the merge. Only after a merge that succeeds
 * does it clear the codes and boxes.
 */
#include "FrmAccHeadMerging.h"

#include "DataAccess.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "LedgerList.h"
#include "LedgerMerge.h"
#include "MasterForm.h"
#include "Seams.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovra {

FrmAccHeadMerging::FrmAccHeadMerging(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAccHeadMerging"));
    MasterForm f(this, QStringLiteral("AccHeadMerging"));
    txtSource_ = f.addBox("TxtSource", QStringLiteral("Source Ledger Name"), 40);
    txtDestination_ = f.addBox("TxtDestination", QStringLiteral("Destination Ledger"), 40);
    // Filled only from the lists.
    txtSource_->setReadOnly(true);
    txtDestination_->setReadOnly(true);
    chkOpbal_ = new QCheckBox(QStringLiteral("Including OP Bal"), this);
    chkOpbal_->setObjectName(QStringLiteral("ChkOpbal"));
    chkOpbal_->setChecked(true);
    f.addRow(chkOpbal_, QString());
    cmdSave_ = f.addButton("Cmdsave", "Submit");
    resize(560, 300);

    fraList_ = new PickList(QString(), *this, this);
    fraList_->hideOnFocusOut = true;
    fraList_->resize(420, 200);

    for (QLineEdit* box : {txtSource_, txtDestination_})
        box->installEventFilter(this);
    connect(cmdSave_, &QPushButton::clicked, this, &FrmAccHeadMerging::merge);
    connect(fraList_, &PickList::picked, this, &FrmAccHeadMerging::picked);
    connect(fraList_, &PickList::closed, this, [this] {
        (listMode_ == DestinationList ? txtDestination_ : txtSource_)->setFocus();
    });

    ApplyFormStyle(this);
    // A fixed border: the screen keeps its size.
    layout()->activate();
    // Activating the layout first makes the size hint reflect the rows and buttons, so the fixed
    // size is never smaller than the form needs.
    setFixedSize(size().expandedTo(minimumSizeHint()));
    fraList_->move(twipsToPixels(2640), twipsToPixels(500));
}

ListQuery FrmAccHeadMerging::GetQuery()
{
    if (listMode_ != SourceList && listMode_ != DestinationList)
        return {};
    SetListWidths(fraList_->grid(), {5000, 0});
    // The ledger list is asked with ownBooksOnly false, so it is not narrowed to the own books.
    return LedgerListQuery(fraList_->searchText, {.ownBooksOnly = false});
}

void FrmAccHeadMerging::openList(int listMode)
{
    listMode_ = listMode;
    // Each opening moves the list further left than the constructor placed it.
    fraList_->move(twipsToPixels(2000), twipsToPixels(500));
    fraList_->open();
}

void FrmAccHeadMerging::picked(int row)
{
    const QString name = fraList_->cell(row, 0);
    const QString code = fraList_->cell(row, 1);
    if (listMode_ == SourceList) {
        txtSource_->setText(name);
        sourceCode_ = code;
    } else if (listMode_ == DestinationList) {
        txtDestination_->setText(name);
        destinationCode_ = code;
    }
    fraList_->hide();
    // Focus goes to the destination box after either pick, so a clerk who has just picked the
    // source goes straight on to the destination.
    txtDestination_->setFocus();
}

void FrmAccHeadMerging::merge()
{
    if (sourceCode_.isEmpty() || destinationCode_.isEmpty() || txtSource_->text().isEmpty()
        || txtDestination_->text().isEmpty()) {
        seams::prompt().message(QStringLiteral("Invalid Date"));
        return;
    }
    try {
        // A SameLedger result refuses the merge with a message and leaves both picks in place so
        // the destination can be picked again.
        if (MergeLedgers(sourceCode_, destinationCode_, chkOpbal_->isChecked(), txtSource_->text(), txtDestination_->text()) == MergeResult::SameLedger) {
            seams::prompt().message(QStringLiteral("A Ledger cannot be Merged into Itself"));
            txtDestination_->setFocus();
            return;
        }
    } catch (const DbError& e) {
        // On a database error the codes and boxes are kept, as they are for SameLedger.
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        return;
    }
    // The codes are cleared along with the boxes, so the next Submit is refused until both ledgers
    // are picked again.
    sourceCode_.clear();
    destinationCode_.clear();
    ClearTextBoxes(this);
    seams::prompt().message(QStringLiteral("Ok"));
}

bool FrmAccHeadMerging::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int code = KeyCodeOf(static_cast<QKeyEvent*>(event));
        if (code == vk::Return || code == vk::F1) {
            // The boxes are read-only, so Return or F1 is the only way to fill them. Any watched
            // object other than the source box opens the destination list.
            openList(watched == txtSource_ ? SourceList : DestinationList);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmAccHeadMerging::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this);
    QWidget::closeEvent(event);
}

}  // namespace kovra
