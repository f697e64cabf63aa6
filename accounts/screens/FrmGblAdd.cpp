/*
 * Adds, changes and deletes global entries on one screen whose mode letter is "A", "M" or "D". Add
 * clears the boxes. Modify and Delete clear them and open the entry list. A pick there snapshots
 * the entry into opened_ and shows it through GetDetails; in "D" mode it is deleted at once. Save
 * runs through saveToken_ into save, which validates and posts through GblTrn::Post. Keys in every
 * box pass through eventFilter to fieldKey, which moves the focus and opens the lists. mode_,
 * listKind_, entryNo_, opened_ and the two PickedCodes carry the state between these steps.
 */
#include "FrmGblAdd.h"
#include "FigureCap.h"
#include "NumberEntry.h"

#include "DataAccess.h"
#include "EntryForms.h"
#include "FormStyle.h"
#include "GblTrn.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "Seams.h"
#include "Startup.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra {

FrmGblAdd::FrmGblAdd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmGblAdd"));
    setWindowTitle(QStringLiteral("Global Entry Addition"));

    auto* lblHead = named(new QLabel(QStringLiteral("Global Entry Addition "), this), "LblHead");
    medDate_ = named(new QLineEdit(this), "MedDate");
    medDate_->setInputMask(QStringLiteral("99/99/9999"));
    txtDCode_ = named(new QLineEdit(this), "TxtDCode");
    txtCCode_ = named(new QLineEdit(this), "TxtCCode");
    txtAmt_ = named(new QLineEdit(this), "TxtAmt");
    SetNumberBox(txtAmt_);
    txtNarr1_ = named(new QLineEdit(this), "TxtNarr1");
    txtNos_ = named(new QLineEdit(this), "TxtNos");
    txtSite_ = named(new QLineEdit(this), "TxtSite");
    optPerEntry_ = named(new QRadioButton(QStringLiteral("Per Entry"), this), "OptPerEntry");
    optPerYear_ = named(new QRadioButton(QStringLiteral("Per Year"), this), "OptPerYear");

    auto* fraMain = named(new QWidget(this), "FraMain");
    auto* fields = new QGridLayout(fraMain);
    // Each caption gets label LabelN, numbered by its row from 1. After the loop, row is 7, the
    // first free row.
    const std::pair<const char*, QWidget*> rows[] = {
        {"Start Date", medDate_}, {"Debit Head", txtDCode_}, {"Credit Head", txtCCode_}, {"Amount", txtAmt_},
        {"Narr1", txtNarr1_},     {"No Of Entries", txtNos_}, {"Site Name", txtSite_},
    };
    int row = 0;
    for (const auto& [caption, box] : rows) {
        auto* label = new QLabel(QString::fromLatin1(caption), fraMain);
        label->setObjectName(QStringLiteral("Label%1").arg(row + 1));
        label->setBuddy(box);
        fields->addWidget(label, row, 0);
        fields->addWidget(box, row, 1);
        ++row;
    }
    // Row 5 is the sixth row, No Of Entries.
    auto* hint = named(new QLabel(QStringLiteral("(0 For All Day Entry )"), fraMain), "Label8");
    fields->addWidget(hint, 5, 2);
    auto* options = new QHBoxLayout;
    options->addWidget(optPerEntry_);
    options->addWidget(optPerYear_);
    fields->addLayout(options, row, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const char* caption) { return addButton(this, buttons, name, caption); };
    QPushButton* cmdAdd = button("CmdAdd", "&Add");
    QPushButton* cmdModify = button("CmdModify", "&Modify");
    QPushButton* cmdDelete = button("CmdDelete", "&Delete");
    button("CmdView", "&View");
    button("CmdPrint", "&Print");
    cmdSave_ = button("CmdSave", "&Save");
    QPushButton* cmdClose = button("CmdClose", "&Close");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHead);
    layout->addWidget(fraMain);
    layout->addLayout(buttons);
    layout->addStretch();
    resize(twipsToPixels(9000), twipsToPixels(6000));

    fraList_ = new PickList(QString(), *this, this);
    fraList_->resize(twipsToPixels(6000), twipsToPixels(3000));
    fraList_->stayInFirstColumn = true;

    // The filter lets fieldKey see each key before the box does.
    for (QLineEdit* box : {medDate_, txtDCode_, txtCCode_, txtAmt_, txtNarr1_, txtNos_, txtSite_})
        box->installEventFilter(this);
    // Each PickedCode is bound to its box. The box shows the ledger name while the code is held
    // apart.
    debit_ = PickedCode(txtDCode_);
    credit_ = PickedCode(txtCCode_);

    connect(cmdAdd, &QPushButton::clicked, this, &FrmGblAdd::add);
    // Modify and Delete share one path and differ only in the mode letter.
    connect(cmdModify, &QPushButton::clicked, this, [this] { modify(QStringLiteral("M")); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { modify(QStringLiteral("D")); });
    connect(cmdSave_, &QPushButton::clicked, this, [this] { saveToken_.save([this] { save(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(fraList_, &PickList::picked, this, &FrmGblAdd::picked);

    ApplyFormStyle(this);
    // The start date begins as the default entry date.
    medDate_->setText(DefEntryDate.toString(ShortDateFormat));
}

ListQuery FrmGblAdd::GetQuery()
{
    QTableWidget* grid = fraList_->grid();
    const Dialect d = Cn().dialect();
    // This is half the grid's width in twips. For example, a 400-pixel grid gives 400 * 15 / 2 =
    // 3000 twips per visible column.
    const int half = grid->width() * 15 / 2;  // twips: 15 to the pixel
    switch (listKind_) {
    case EntryList: {
        SetListWidths(grid, {half, half, 0});
        const QString day = QStringLiteral("CAST(Gt_Date AS VARCHAR(10))");
        // The stored yyyy-mm-dd text is cut into dd/mm/yyyy. The search text is bound as a
        // case-insensitive LIKE prefix on the narration. The hidden third column is the ref number
        // that picked reads.
        return {QStringLiteral("SELECT substr(%1, 9, 2) || '/' || substr(%1, 6, 2) || '/' || substr(%1, 1, 4) "
                               "AS \"Date\", Gt_Narr1 AS \"Narration\", Gt_Refno AS \"Gt_RefNo\" FROM Gbl_Trn WHERE ")
                        .arg(day)
                    + d.likeNoCase(QStringLiteral("Gt_Narr1")) + QStringLiteral(" ORDER BY Gt_Date DESC, Gt_Narr1"),
                {LikePrefix(fraList_->searchText.trimmed())}};
    }
    case DebitList:
    case CreditList:
        // The name takes the whole width and the code in column 1 is hidden.
        SetListWidths(grid, {grid->width() * 15, 0});
        return LedgerListQuery(fraList_->searchText);
    case SiteList:
        SetListWidths(grid, {half, half, 0});
        // Column 2, St_Refno, becomes SelSiteCode when picked.
        return {QStringLiteral("SELECT St_Name AS \"SITE NAME\", St_Address, St_Refno FROM Site_Mst WHERE ")
                    + d.likeNoCase(QStringLiteral("St_Name")) + QStringLiteral(" ORDER BY St_Name"),
                {LikePrefix(fraList_->searchText.trimmed())}};
    default:
        return {};
    }
}

void FrmGblAdd::ShowList()
{
    // The list opens at a fixed spot, whatever its kind.
    fraList_->move(twipsToPixels(1500), twipsToPixels(1000));
    fraList_->open();
}

void FrmGblAdd::openList(int kind)
{
    listKind_ = kind;
    ShowList();
}

void FrmGblAdd::add()
{
    // listKind_ is set so that a later ShowList offers entries.
    listKind_ = EntryList;
    mode_ = QStringLiteral("A");
    entryNo_ = 0;  // an entry picked or saved before is not the one typed next
    opened_ = {};
    ClearTextBoxes(this);
    fraList_->hide();
    medDate_->setFocus();
}

void FrmGblAdd::modify(const QString& mode)
{
    mode_ = mode;
    entryNo_ = 0;  // an entry is picked anew from the list
    opened_ = {};
    ClearTextBoxes(this);
    listKind_ = EntryList;
    ShowList();
}

void FrmGblAdd::GetDetails()
{
    // The entry is loaded by the number the screen holds. Each head's name is then looked up from
    // its code.
    GblTrn g;
    g.GtRefNo = entryNo_;
    g.GetGbl_Trn();
    txtAmt_->setText(g.GtAmt.toString());
    auto ledgerName = [](const QString& code) {
        return GetFieldValue(QStringLiteral("Ac_Code"), code, QStringLiteral("Ac_Mst"), QStringLiteral("Ac_Name"))
            .toString();
    };
    credit_.pick(g.GtCCode, ledgerName(g.GtCCode));
    debit_.pick(g.GtDCode, ledgerName(g.GtDCode));
    medDate_->setText(g.GtDate.toString(ShortDateFormat));
    txtNarr1_->setText(g.GtNarr1);
    txtNos_->setText(QString::number(g.GtNos));
    SelSiteCode = g.GtSite;
    txtSite_->setText(
        GetFieldValue(QStringLiteral("St_Refno"), g.GtSite, QStringLiteral("Site_Mst"), QStringLiteral("St_Name"))
            .toString());
    // Any option other than "Y", empty included, shows as Per Entry.
    if (g.GtOption == u"Y")
        optPerYear_->setChecked(true);
    else
        optPerEntry_->setChecked(true);
}

void FrmGblAdd::picked(int row)
{
    // The picked name into its box, and on to the next field.
    auto take = [&](QLineEdit* box, QWidget* next) {
        box->setText(fraList_->cell(row, 0));
        fraList_->hide();
        next->setFocus();
    };
    try {
        switch (listKind_) {
        case EntryList:
            // Column 2 holds the ref number.
            entryNo_ = fraList_->cell(row, 2).toInt();
            opened_ = GblTrn::open(Cn(), entryNo_);  // before it is shown: a change after it counts
            GetDetails();
            fraList_->hide();
            // In Delete mode the entry is deleted right after it is shown, against the snapshot
            // taken at the pick. add() then returns the screen to "A" mode.
            if (mode_ == u"D") {
                GblTrn().DeleteGbl(entryNo_, opened_);
                add();
            } else {
                medDate_->setFocus();
            }
            break;
        case DebitList:
            // Column 1 is the code and column 0 the name.
            debit_.pick(fraList_->cell(row, 1), fraList_->cell(row, 0));
            take(txtDCode_, txtCCode_);
            break;
        case CreditList:
            credit_.pick(fraList_->cell(row, 1), fraList_->cell(row, 0));
            take(txtCCode_, txtAmt_);
            break;
        case SiteList:
            take(txtSite_, cmdSave_);
            // take() moves the focus on before the site code is stored.
            SelSiteCode = fraList_->cell(row, 2).toInt();
            break;
        default:
            break;
        }
    } catch (const DbError& e) {
        showDbError(e);
    }
}

bool FrmGblAdd::Valid()
{
    // An unparsable date gets the focus back without a message.
    if (!typedDate(medDate_).isValid()) {
        medDate_->setFocus();
        return false;
    }
    auto refuse = [](const char* text, QLineEdit* box) {
        seams::prompt().message(QString::fromLatin1(text));
        box->setFocus();
        return false;
    };
    // A head is the one picked for its box, still named there.
    const auto picked = [](PickedCode& head) {
        // The head counts only if settle reports it Kept and its code is not blank.
        return head.settle() == PickedCode::Taken::Kept && !head.code().toString().trimmed().isEmpty();
    };
    if (!picked(debit_))
        return refuse("Enter  the Debit Head", txtDCode_);
    if (!picked(credit_))
        return refuse("Enter the Credit Head", txtCCode_);
    if (txtAmt_->text().trimmed().isEmpty())
        return refuse("Enter the Amount", txtAmt_);
    // Refused whole: the box goes back to what it held before the typing.
    if (RefuseTooLargeFigure(txtAmt_, QStringLiteral("Enter the Amount")))
        return false;
    // No Of Entries may be empty, which saves as 0. "12" passes while "1.5" or "x" is refused.
    bool number = true;
    if (!txtNos_->text().trimmed().isEmpty())
        txtNos_->text().trimmed().toInt(&number);
    if (!number)
        return refuse("Enter the No Of Entries as a whole number (0 For All Day Entry)", txtNos_);
    return true;
}

void FrmGblAdd::save()
{
    // In Delete mode Save only asks for a pick. Deletion happens in picked.
    if (mode_ == u"D") {
        seams::prompt().message(QStringLiteral("Select the Entry to Delete"));
        ShowList();
        return;
    }
    // Modify needs an entry number from the list first.
    if (mode_ == u"M" && entryNo_ == 0) {
        seams::prompt().message(QStringLiteral("Select the Entry to Modify"));
        ShowList();
        return;
    }
    if (CheckEntryDate(medDate_->text()))
        return;
    if (!Valid())
        return;
    // saving_ stops a second save from starting while one is under way. Reset clears it on every
    // way out of this function, returns and exceptions alike.
    if (saving_)
        return;
    saving_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{saving_};

    GblTrn g;
    g.GtAmt = TypedFigure(txtAmt_->text());
    g.GtDate = typedDate(medDate_);
    g.GtDCode = debit_.code().toString();
    g.GtCCode = credit_.code().toString();
    g.GtNarr1 = txtNarr1_->text().trimmed();
    g.GtNos = txtNos_->text().trimmed().toInt();
    g.GtRefNo = entryNo_;
    g.GtSite = 1;
    g.GtBranch = BranchCode;
    // With neither option checked, GtOption keeps GblTrn's own value.
    if (optPerEntry_->isChecked())
        g.GtOption = QStringLiteral("E");
    else if (optPerYear_->isChecked())
        g.GtOption = QStringLiteral("Y");
    int available = 0;
    try {
        // Post returns false when it refuses the entry. It reports in available how many
        // transaction dates there are.
        if (!g.Post(mode_ == u"A", optPerYear_->isChecked(), FinYearTo, available, opened_)) {
            seams::prompt().message(QStringLiteral("Available Number of Transaction Dates are ")
                                    + QStringLiteral(" %1").arg(available));
            return;
        }
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    // The number Post leaves in GtRefNo becomes the screen's entry.
    entryNo_ = g.GtRefNo;
    seams::prompt().message(QStringLiteral("Saved Succesfully"));
    showSaved();
}

void FrmGblAdd::showSaved()
{
    // Modify mode reopens the entry list for the next change. Any other mode goes back to Add.
    ClearTextBoxes(this);
    if (mode_ == u"M")
        modify(mode_);
    else
        add();
}

// A true return means the key was handled, and eventFilter swallows it.
bool FrmGblAdd::fieldKey(QWidget* field, int key)
{
    const bool enter = key == vk::Return;
    auto go = [](QWidget* w) {
        w->setFocus();
        return true;
    };
    // Enter on an empty head or site box opens its list, as F1 does.
    auto headBox = [&](QLineEdit* box, int kind, QWidget* next, QWidget* previous) {
        // F1 always opens the list. Enter opens it only on a blank box, else it moves on.
        if (key == vk::F1 || (enter && box->text().trimmed().isEmpty())) {
            openList(kind);
            return true;
        }
        if (enter)
            return go(next);
        if (key == vk::Up)
            return go(previous);
        return false;
    };
    auto plainBox = [&](QWidget* next, QWidget* previous) {
        if (enter)
            return go(next);
        if (key == vk::Up)
            return go(previous);
        return false;
    };
    if (field == medDate_) {
        // Up and Down are swallowed in the date box without moving the focus. Enter and Down put
        // the cursor back at the start.
        if (enter || key == vk::Down)
            medDate_->setCursorPosition(0);
        if (enter)
            return go(txtDCode_);
        return key == vk::Down || key == vk::Up;
    }
    if (field == txtDCode_)
        return headBox(txtDCode_, DebitList, txtCCode_, medDate_);
    if (field == txtCCode_)
        return headBox(txtCCode_, CreditList, txtAmt_, txtDCode_);
    if (field == txtSite_)
        return headBox(txtSite_, SiteList, cmdSave_, txtNos_);
    if (field == txtAmt_)
        return plainBox(txtNarr1_, txtCCode_);
    if (field == txtNarr1_)
        return plainBox(txtNos_, txtAmt_);
    // Enter here goes straight to Save. The site box lies on no box's Enter path.
    if (field == txtNos_)
        return plainBox(cmdSave_, txtNarr1_);
    return false;
}

bool FrmGblAdd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* field = qobject_cast<QWidget*>(watched);
        try {
            // A DbError raised from a key, such as from opening a list, is shown and the key is
            // swallowed.
            if (field && fieldKey(field, KeyCodeOf(static_cast<QKeyEvent*>(event))))
                return true;
        } catch (const DbError& e) {
            showDbError(e);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmGblAdd::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra
