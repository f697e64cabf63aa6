/*
 * Keeps income tax slabs, each a name with a lower range, an upper range and a tax figure. The
 * constructor wires the six buttons. Edit and Delete open a pick list of slab names, and picking a
 * row loads that slab into the boxes through shown_.pick. Save branches on the outcome of
 * session_.admitSave: a new or changed slab is checked and written, and a removal asks first and
 * then deletes. session_ holds the mode and the slab's number, while shown_ holds the slab picked
 * until it is saved, deleted or forgotten.
 */
#include "FrmIncomeTaxSlab.h"
#include "FigureCap.h"
#include "NumberEntry.h"

#include "DataAccess.h"
#include "NameAtSave.h"
#include "Database.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "PayrollScreens.h"
#include "Seams.h"
#include "StatementScreen.h"
#include "TextFormat.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovra::payroll {

FrmIncomeTaxSlab::FrmIncomeTaxSlab(QWidget* parent) : QWidget(parent), form_(this, QStringLiteral("INCOME TAX SLAB MAINTANANCE"))
{
    setObjectName(QStringLiteral("FrmIncomeTaxSlab"));
    setWindowTitle(QStringLiteral("Employee"));
    txtIncSlab_ = form_.addBox("TxtIncSlab", QStringLiteral("Slab"), 50);
    txtLower_ = form_.addBox("TxtLower", QStringLiteral("Lower Range"), 20);
    txtUpper_ = form_.addBox("TxtUpper", QStringLiteral("Upper Range"), 20);
    txtTax_ = form_.addBox("TxtTax", QStringLiteral("Income Tax"), 20);
    for (QLineEdit* figure : {txtLower_, txtUpper_, txtTax_})
        SetNumberBox(figure);
    auto* add = form_.addButton("CmdAdd", "&Add");
    auto* edit = form_.addButton("CmdEdit", "&Edit");
    auto* remove = form_.addButton("CmdDelete", "&Delete");
    cmdSave_ = form_.addButton("CmdSave", "&Save");
    auto* view = form_.addButton("CmdView", "&View");
    auto* close = form_.addButton("CmdClose", "&Close");
    // The pick list sits inside the window, and each row picked is handled under guarded.
    fraList_ = makePickList(*this, this);
    fraList_->move(twipsToPixels(300), twipsToPixels(600));
    connect(fraList_, &PickList::picked, this, [this](int row) { guarded([&] { listPicked(row); }); });
    // Add does not hide the pick list; a New save hides it.
    connect(add, &QPushButton::clicked, this, [this] {
        session_.choose(VoucherMode::Add);
        shown_.forget();
        clearBoxes();
        txtIncSlab_->setFocus();
    });
    connect(edit, &QPushButton::clicked, this, [this] { openList(VoucherMode::Modify); });
    connect(remove, &QPushButton::clicked, this, [this] { openList(VoucherMode::Delete); });
    guard(cmdSave_, this, [this] { cmdSave(); });
    connect(view, &QPushButton::clicked, this, [this] { cmdView(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* keys = new KeyNavigator(this);
    keys->setLinks(txtIncSlab_, txtLower_, txtLower_);
    keys->setLinks(txtLower_, txtUpper_, txtIncSlab_);
    keys->setLinks(txtUpper_, txtTax_, txtLower_);
    keys->setLinks(txtTax_, cmdSave_, nullptr);

    move(twipsToPixels(2500), twipsToPixels(1000));
    resize(twipsToPixels(7000), twipsToPixels(5000));
    ApplyFormStyle(this);
    txtIncSlab_->setFocus();
}

ListQuery FrmIncomeTaxSlab::GetQuery()
{
    // The slab name gets 5000 twips and the reference column 100; listPicked reads the reference
    // back from column 1.
    SetListWidths(fraList_->grid(), {5000, 100});
    return {QStringLiteral("SELECT Inc_Slab AS \"Slab No\", Inc_Refno AS \"Inc_Refno\" FROM Inc_Slab WHERE ")
                + Cn().dialect().likeNoCase(QStringLiteral("Inc_Slab")) + QStringLiteral(" ORDER BY Inc_Slab"),
            {LikePrefix(fraList_->searchText.trimmed())}};
}

void FrmIncomeTaxSlab::openList(VoucherMode mode)
{
    // The mode is set and the held slab let go before the list opens, so a pick always belongs to
    // the new mode.
    session_.choose(mode);
    shown_.forget();
    guarded([this] { fraList_->open(); });
}

void FrmIncomeTaxSlab::listPicked(int row)
{
    // Rows the list reports as not listed are ignored.
    if (!fraList_->isListed(row))
        return;
    const int ref = fraList_->cell(row, 1).toInt();
    fraList_->hide();
    session_.open(ref);
    // The name is taken from the list cell untrimmed. The three figures come from IncSlab::load;
    // when it finds no row they keep whatever they showed before.
    shown_.pick(Cn(), IncSlab::document(), ref, fraList_->cell(row, 0).trimmed(), [&] {
        txtIncSlab_->setText(fraList_->cell(row, 0));
        if (const std::optional<IncSlabRow> r = IncSlab::load(ref)) {
            txtLower_->setText(r->range1.toString());
            txtUpper_->setText(r->range2.toString());
            txtTax_->setText(r->tax.toString());
        }
    });
    // Modify puts the caret in the name for editing; Delete puts it on Save, which carries out the
    // removal.
    if (session_.is(VoucherMode::Modify))
        txtIncSlab_->setFocus();
    else
        cmdSave_->setFocus();
}

void FrmIncomeTaxSlab::clearBoxes()
{
    for (QLineEdit* box : {txtIncSlab_, txtLower_, txtUpper_, txtTax_})
        box->clear();
}

void FrmIncomeTaxSlab::cmdSave()
{
    // A typed figure above what the books take is refused whole: the box
    // goes back to what it held before the clerk began typing into it.
    if (RefuseFiguresAboveCap(this, QStringLiteral("Invalid Amount")))
        return;
    // The outcome decides the path. New and Change fall through to the name checks below, while
    // Remove, Nothing and Refused return inside the switch.
    const EntryWrite write = session_.admitSave();
    switch (write.outcome) {
    case EntryWrite::New:
        shown_.forget();
        fraList_->hide();
        txtIncSlab_->setFocus();
        break;
    case EntryWrite::Change:
        break;
    case EntryWrite::Remove:
        // The slab deleted is the one the boxes show, named in the question.
        switch (shown_.remove([&] { IncSlab::DeleteIncSlab(write.number); },
                              QStringLiteral("Delete the Slab %1 (Y/N)").arg(txtIncSlab_->text().trimmed()))) {
        // Only a written delete goes on to the message and the cleared boxes; any other result
        // returns with the boxes as they were.
        case ShownWrite::Written:
            break;
        // On TypedOver the delete list opens again for a fresh pick.
        case ShownWrite::TypedOver:
            openList(VoucherMode::Delete);
            return;
        default:
            return;
        }
        session_.letGo();
        seams::prompt().message(QStringLiteral("Deleted SuccessFully"));
        clearBoxes();
        return;
    case EntryWrite::Nothing:
        return;  // no slab chosen to delete
    case EntryWrite::Refused:
        seams::prompt().message(QString::fromLatin1(write.refusal));
        return;
    }
    if (txtIncSlab_->text().trimmed().isEmpty()) {
        seams::prompt().message(IncSlab::NoSlabName);
        fraList_->hide();
        return;
    }
    // For a change the slab's own number is passed so it is excluded; a new slab passes a null
    // QVariant.
    if (const QString form = NameFormRefusal(Cn(), QStringLiteral("Inc_Slab"), QStringLiteral("Inc_Slab"),
                                             QStringLiteral("Inc_Refno"), txtIncSlab_->text(),
                                             write.addNew() ? QVariant() : QVariant(write.number));
        !form.isEmpty()) {
        seams::prompt().message(form);
        txtIncSlab_->setFocus();
        return;
    }
    // One slab a name: a name typed over the one picked, or a new slab's,
    // that another slab has would leave two slabs of one name.
    if (NameTaken(Cn(), QStringLiteral("Inc_Slab"), QStringLiteral("Inc_Slab"), QStringLiteral("Inc_Refno"),
                  txtIncSlab_->text(), write.addNew() ? 0 : write.number)) {
        seams::prompt().message(IncSlab::SlabTaken);
        txtIncSlab_->setFocus();
        return;
    }
    slab_.IncRefno = write.number;
    slab_.IncSlabName = txtIncSlab_->text().trimmed();
    // Commas are removed before the figures are read, so "2,50,000" becomes 250000.
    slab_.IncRange1 = TypedFigure(RemoveCommas(txtLower_->text()));
    slab_.IncRange2 = TypedFigure(RemoveCommas(txtUpper_->text()));
    slab_.IncTax = TypedFigure(RemoveCommas(txtTax_->text()));
    // A save that is not written returns with the typed boxes kept.
    if (shown_.save([&] { slab_.SaveIncSlab(); }) != ShownWrite::Written)
        return;
    // After a write the slab is let go and the boxes are cleared. A change is confirmed by a
    // message, while a new slab leaves the caret in the name for the next one.
    shown_.forget();
    session_.letGo();
    clearBoxes();
    if (!write.addNew())
        seams::prompt().message(QStringLiteral("Edited Successfully"));
    else
        txtIncSlab_->setFocus();
}

void FrmIncomeTaxSlab::cmdView()
{
    // The writer returns false after its message when WriteSlabList finds nothing to list.
    writeAndShow([] {
        if (IncSlab::WriteSlabList())
            return true;
        seams::prompt().message(QStringLiteral("No Record Found"));
        return false;
    });
}

}  // namespace kovra::payroll
