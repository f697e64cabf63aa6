/*
 * Edits the company's printing row and this workstation's printing values in one window. The
 * constructor builds five exclusive pairs of options and two labelled columns of boxes, then calls
 * load. load reads the row once through shown_, keeps that copy in loaded_ and fills every
 * control. Double-clicks on the blank-line and printer boxes are caught in eventFilter, which
 * proposes a count or opens the printer list. save checks the whole-number boxes, builds a
 * PrinterSetup and a WorkstationPrinting from the controls and writes them through shown_, handing
 * loaded_ along; resetBots stands apart from both.
 */
#include "FrmPrinterSetupGeneral.h"

#include "DataAccess.h"
#include "Database.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "PrinterList.h"
#include "PrinterSetup.h"
#include "Seams.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace kovra {

namespace {

// Builds a button with no parent; it is reparented when optionPair lays it out in its frame. The
// Maximum horizontal policy keeps it no wider than its size hint.
QRadioButton* option(const char* name, const char* caption)
{
    auto* b = new QRadioButton(QString::fromLatin1(caption));
    b->setObjectName(QString::fromLatin1(name));
    b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return b;
}

// A framed pair of options, one of which may be chosen.
QGroupBox* optionPair(QWidget* parent, const char* caption, QRadioButton* yes, QRadioButton* no)
{
    auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(yes);
    row->addWidget(no);
    // The group belongs to the frame and goes with it. Being exclusive, it lets at most one of the
    // pair be checked, though neither is checked until load or a click sets one.
    auto* group = new QButtonGroup(frame);
    group->addButton(yes);
    group->addButton(no);
    return frame;
}

// An empty value leaves both buttons as they were, so a setting that was never stored shows
// neither option checked.
void choose(QRadioButton* yes, QRadioButton* no, const std::optional<bool>& value)
{
    if (value)
        (*value ? yes : no)->setChecked(true);
}

// The reverse of choose: with neither button checked the result is nullopt, so an unset choice is
// saved unset rather than as No.
std::optional<bool> chosen(const QRadioButton* yes, const QRadioButton* no)
{
    if (yes->isChecked())
        return true;
    if (no->isChecked())
        return false;
    return std::nullopt;
}

Decimal number(const QLineEdit* box) { return ValD(box->text()); }
// The box's text goes through ValD, then toUnits is applied to the result. save uses it only on
// the five line-count boxes, after its whole-number check.
qint64 whole(const QLineEdit* box) { return number(box).toUnits(); }

}  // namespace

FrmPrinterSetupGeneral::FrmPrinterSetupGeneral(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmPrinterSetupGeneral"));
    setWindowTitle(QStringLiteral("General Setup"));
    auto* layout = new QVBoxLayout(this);

    optBillPreprintYes_ = option("OptBillPreprintYes", "Yes");
    optBillPreprintNo_ = option("OptBillPreprintNo", "No");
    optPrhY_ = option("OptPrhY", "Yes");
    optPrhN_ = option("OptPrhN", "No");
    optPrePrint_ = option("OptPrePrint", "Pre Printed");
    optNormalPrnt_ = option("OptNormalPrnt", "Normal Print");
    optKotPrinterYes_ = option("OptKotPrinterYes", "Yes");
    optKotPrinterNo_ = option("OptKotPrinterNo", "No");
    optRlfYes_ = option("OptRlfYes", "Yes");
    optRlfNo_ = option("OptRlfNo", "No");
    auto* options = new QGridLayout;
    options->addWidget(optionPair(this, "Sales Bill", optBillPreprintYes_, optBillPreprintNo_), 0, 0);
    options->addWidget(optionPair(this, "Purchase Bill", optPrhY_, optPrhN_), 0, 1);
    options->addWidget(optionPair(this, "Room Bill Print", optPrePrint_, optNormalPrnt_), 1, 0);
    options->addWidget(optionPair(this, "Print to Kot Printer", optKotPrinterYes_, optKotPrinterNo_), 1, 1);
    options->addWidget(optionPair(this, "Reverse Line Feed", optRlfYes_, optRlfNo_), 2, 0);
    layout->addLayout(options);

    // Two columns of boxes: printing on the left, blank lines and the
    // boarding values on the right.
    auto* fields = new QGridLayout;
    // One next-row counter per column. place puts a label in grid column 2*column and its control
    // in the column to its right, then advances that column's counter, so the two columns fill
    // independently. A null label still uses a row and leaves its label cell empty: TxtFWidth sits
    // in row 3 under the Reduce Size label of row 2, and CmbMsr sits in row 7 under Counter.
    int rows[2] = {0, 0};
    int column = 0;
    auto place = [&](QWidget* control, const char* label) {
        if (label) {
            auto* l = new QLabel(QString::fromLatin1(label), this);
            l->setBuddy(control);
            fields->addWidget(l, rows[column], column * 2);
        }
        fields->addWidget(control, rows[column]++, column * 2 + 1);
    };
    auto addBox = [&](const char* name, const char* label, int maxLength) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxLength(maxLength);
        place(box, label);
        return box;
    };
    txtLine_ = addBox("TxtLine", "Lines Per Page", 4);
    txtStValue_ = addBox("TxtStValue", "St Value", 9);
    txtFHeight_ = addBox("TxtFHeight", "Reduce Size  (H-W)", 3);
    txtFWidth_ = addBox("TxtFWidth", nullptr, 3);
    txtKotPrinter_ = addBox("TxtKotPrinter", "KOT  Printer Name", 100);
    txtDefaultPrinter_ = addBox("TxtDefaultPrinter", "Default Printer Name", 100);
    cmbSite_ = new QComboBox(this);
    cmbSite_->setObjectName(QStringLiteral("CmbSite"));
    cmbSite_->setEditable(true);
    place(cmbSite_, "Counter");
    cmbMsr_ = new QComboBox(this);
    cmbMsr_->setObjectName(QStringLiteral("CmbMsr"));
    place(cmbMsr_, nullptr);
    // From here boxes go to grid columns 2 and 3, starting again at row 0.
    column = 1;
    txtLinesBeforeOt_ = addBox("TxtLinesBeforeOt", "Blank Lines Before  OT", 3);
    txtLinesAfterOt_ = addBox("TxtLinesAfterOt", "Blank Lines After  OT", 3);
    txtLinesBeforeBill_ = addBox("TxtLinesBeforeBill", "Blank Lines Before Bill", 3);
    txtLinesAfterBill_ = addBox("TxtLinesAfterBill", "Blank Lines After  Bill", 3);
    txtGraceTime_ = addBox("TxtGraceTime", "GraceTime (Hrs)", 9);
    txtLxTax1_ = addBox("TxtLxTax1", "Luxury Tax < 499", 9);
    txtLxTax2_ = addBox("TxtLxTax2", "Luxury Tax >= 500", 9);
    txtCtr_ = addBox("TxtCtr", nullptr, 4);
    // Starts at 1; afterwards it holds the index of the entry last chosen in CmbMsr.
    txtCtr_->setText(QStringLiteral("1"));
    layout->addLayout(fields);
    lstPrinters_ = new PrinterList(this, false);
    layout->addWidget(lstPrinters_);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    auto* cmdSave = button("CmdSave", "&Save");
    auto* cmdReset = button("CmdReset", "Reset Seperate Bot");
    auto* cmdClose = button("CmdClose", "Close");
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, &FrmPrinterSetupGeneral::save);
    connect(cmdReset, &QPushButton::clicked, this, &FrmPrinterSetupGeneral::resetBots);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // Choosing the third entry, index 2, writes 2 into TxtCtr.
    connect(cmbMsr_, &QComboBox::activated, this, [this](int index) { txtCtr_->setText(QString::number(index)); });
    // This window's eventFilter swallows its key presses, so only the mouse picks an entry.
    cmbMsr_->installEventFilter(this);

    auto* keys = new KeyNavigator(this);
    // The order KeyNavigator moves through; CmbMsr and TxtCtr are not part of it.
    keys->chain({txtLine_, txtStValue_, txtFHeight_, txtFWidth_, txtKotPrinter_, txtDefaultPrinter_, txtLinesBeforeOt_,
                 txtLinesAfterOt_, txtLinesBeforeBill_, txtLinesAfterBill_, txtGraceTime_, txtLxTax1_, txtLxTax2_,
                 cmbSite_, cmdSave});
    for (QLineEdit* b : {txtLine_, txtStValue_, txtFHeight_, txtFWidth_, txtLinesBeforeOt_, txtLinesAfterOt_,
                         txtLinesBeforeBill_, txtLinesAfterBill_, txtGraceTime_, txtLxTax1_, txtLxTax2_})
        keys->setKeyFilter(b, [b](int k) { return NumericKeyFilter2(k, b, false); });
    // Watched for double-clicks: the two printer boxes open the printer list, and the four
    // blank-line boxes take a proposed count.
    for (QLineEdit* b : {txtKotPrinter_, txtDefaultPrinter_, txtLinesBeforeOt_, txtLinesAfterOt_, txtLinesBeforeBill_,
                         txtLinesAfterBill_})
        b->installEventFilter(this);

    resize(900, 560);
    ApplyFormStyle(this);
    // Called last, once every control exists, since load writes into all of them.
    load();
}

void FrmPrinterSetupGeneral::load()
{
    PrinterSetup p;
    try {
        // The row is read through shown_, which keeps it for the later save. On a database error
        // the message is shown and p stays default-constructed, so the window is filled with those
        // defaults.
        shown_.pickKeptOnce(Cn(), keptOnceKind(QStringLiteral("The printer setup"), QStringLiteral("Rm_PrinterSetup")),
                            [&] { p = loadPrinterSetup(); });
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
    // Kept as loaded, whether read or default, and passed to savePrinterSetup.
    loaded_ = p;
    // Room and sales printing are optional and set through choose. The other three pairs are plain
    // bools, so exactly one button of each of those pairs ends up checked.
    choose(optPrePrint_, optNormalPrnt_, p.roomPrePrint);
    optPrhY_->setChecked(p.purchasePrePrint);
    optPrhN_->setChecked(!p.purchasePrePrint);
    choose(optBillPreprintYes_, optBillPreprintNo_, p.salesPrePrint);
    optKotPrinterYes_->setChecked(p.toKotPrinter);
    optKotPrinterNo_->setChecked(!p.toKotPrinter);
    optRlfYes_->setChecked(p.reverseLineFeed);
    optRlfNo_->setChecked(!p.reverseLineFeed);
    txtGraceTime_->setText(p.graceTime);
    txtLxTax1_->setText(p.luxuryTax1.toString());
    txtLxTax2_->setText(p.luxuryTax2.toString());
    txtLine_->setText(QString::number(p.linesPerPage));
    txtStValue_->setText(p.stValue.toString());
    txtKotPrinter_->setText(p.kotPrinter);
    txtDefaultPrinter_->setText(p.defaultPrinter);
    txtLinesBeforeOt_->setText(QString::number(p.linesBeforeOt));
    txtLinesAfterOt_->setText(QString::number(p.linesAfterOt));
    txtLinesBeforeBill_->setText(QString::number(p.linesBeforeBill));
    txtLinesAfterBill_->setText(QString::number(p.linesAfterBill));
    // The size reductions and the counter name come from FormHeightPct, FormWidthPct and
    // RestCounterName, not from the loaded row.
    txtFHeight_->setText(QString::number(FormHeightPct));
    txtFWidth_->setText(QString::number(FormWidthPct));
    cmbSite_->setEditText(RestCounterName);
}

bool FrmPrinterSetupGeneral::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbMsr_ && event->type() == QEvent::KeyPress)
        return true;  // its entries are chosen, never typed
    if (event->type() != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    // The proposal uses the Reverse Line Feed choice as it is checked on screen now, not as it was
    // loaded.
    const bool rlf = optRlfYes_->isChecked();
    const struct { QLineEdit* box; BlankLinesBox which; } proposals[] = {
        {txtLinesBeforeOt_, BlankLinesBox::BeforeOrder}, {txtLinesAfterOt_, BlankLinesBox::AfterOrder},
        {txtLinesAfterBill_, BlankLinesBox::AfterBill},  {txtLinesBeforeBill_, BlankLinesBox::BeforeBill},
    };
    // At most one entry matches the watched box; that box's text is replaced by proposeBlankLines
    // for its kind.
    for (const auto& p : proposals)
        if (watched == p.box)
            p.box->setText(QString::number(proposeBlankLines(p.which, rlf)));
    // With no printers listed, a double-click on a printer box does nothing. Otherwise the list is
    // shown for that box, with a callback that moves focus to the next box.
    if (lstPrinters_->hasPrinters()) {
        if (watched == txtKotPrinter_)
            lstPrinters_->showFor(txtKotPrinter_, [this] { txtDefaultPrinter_->setFocus(); });
        else if (watched == txtDefaultPrinter_)
            lstPrinters_->showFor(txtDefaultPrinter_, [this] { txtLinesBeforeOt_->setFocus(); });
    }
    // The double-click is not consumed, so the box still handles it as well.
    return QWidget::eventFilter(watched, event);
}

void FrmPrinterSetupGeneral::save()
{
    // Line counts are whole: a fraction typed into one is refused, never
    // stored cut to the count below it.
    for (QLineEdit* b : {txtLine_, txtLinesBeforeOt_, txtLinesAfterOt_, txtLinesBeforeBill_, txtLinesAfterBill_}) {
        // cut(0) drops the fraction: "2.5" compares 2.5 against 2 and is refused, while "3"
        // passes.
        if (number(b) != number(b).cut(0)) {
            seams::prompt().message(QStringLiteral("Invalid Number"));
            b->setFocus();
            b->selectAll();
            // Only the first offending box is reported, and nothing is written.
            return;
        }
    }
    const WorkstationPrinting w{number(txtFHeight_), number(txtFWidth_), cmbSite_->currentText()};
    // Only a message: the save goes on with these values.
    if (formSizeTooLarge(w))
        seams::prompt().message(QStringLiteral("Height/Width should be less than 15"));

    PrinterSetup p;
    p.salesPrePrint = chosen(optBillPreprintYes_, optBillPreprintNo_);
    p.purchasePrePrint = optPrhY_->isChecked();
    p.graceTime = txtGraceTime_->text().trimmed();
    p.luxuryTax1 = number(txtLxTax1_);
    p.luxuryTax2 = number(txtLxTax2_);
    p.stValue = number(txtStValue_);
    p.linesPerPage = whole(txtLine_);
    p.toKotPrinter = optKotPrinterYes_->isChecked();
    p.kotPrinter = txtKotPrinter_->text();
    p.defaultPrinter = txtDefaultPrinter_->text();
    p.linesBeforeOt = whole(txtLinesBeforeOt_);
    p.linesAfterOt = whole(txtLinesAfterOt_);
    p.linesBeforeBill = whole(txtLinesBeforeBill_);
    p.linesAfterBill = whole(txtLinesAfterBill_);
    p.reverseLineFeed = optRlfYes_->isChecked();
    try {
        // The row changed on another workstation since it was loaded is
        // refused, never deleted and written again over the change.
        if (shown_.save([&] { savePrinterSetup(p, w, &loaded_); }) != ShownWrite::Written)
            return;
    } catch (const std::exception& e) {
        // Any exception from the write ends here with its text. The success message below is shown
        // only after a Written result.
        seams::prompt().message(QStringLiteral("The printer settings could not be saved: ") + QString::fromUtf8(e.what()),
                                {}, MsgIcon::Critical);
        return;
    }
    seams::prompt().message(QStringLiteral("All Settings  have been  Saved"));
}

void FrmPrinterSetupGeneral::resetBots()
{
    // A No leaves everything as it is.
    if (!seams::prompt().askYesNo(QStringLiteral("Reset Seperate Bots (Y/N)")))
        return;
    // Reports only whether resetSeparateBots succeeded, with no detail.
    seams::prompt().message(resetSeparateBots() ? QStringLiteral("Success") : QStringLiteral("failed"));
}

}  // namespace kovra
