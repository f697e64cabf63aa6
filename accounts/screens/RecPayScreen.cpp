/*
 * Runs a receipt-and-payment voucher screen whose cash or bank subclass supplies the counter
 * account, the record type and a few hooks. The clerk fills row 1 of the entry grid in order:
 * date, then a ledger picked from the ledger list, then a payment or a receipt, then the narration
 * boxes. save and quickPost pass that row through readSide and checkedEntry, then fillPosting, and
 * write through the subclass's VoucherRecord. The RECEIPT, PAYMENT and BOTH options set which
 * amount columns show and are mirrored by the search options. runSearch fills the browse grid,
 * openBrowseRow loads a picked voucher back into row 1 under session_, and deleteBrowseRow removes
 * it; DrillingVoucher alters load and Escape.
 */
#include "RecPayScreen.h"

#include "Acc.h"
#include "DataAccess.h"
#include "FigureCap.h"
#include "FormStyle.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "Seams.h"
#include "TextFormat.h"
#include "User.h"
#include "VoucherSearch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace kovra {

namespace {

// Seven columns in the order of the Column enum; "<" aligns left and ">" right, and the last three
// stay hidden by the zero widths layoutGrids gives them.
const QString kEntryFormat = QStringLiteral("<Date|<Ledger Name|>Payment|>Receipt|>AcCode|>RefNo|>Slno");
// Five headed columns; layoutGrids appends kBrowseColumns - 5 empty ones, four, so the browse grid
// has nine.
const QString kBrowseFormat = QStringLiteral(
    "<Date            |<Debit                                                          |<Credit                      "
    "                                           |>               Amount|>Ref No               ");
constexpr int kBrowseColumns = 9;
// The browse column openBrowseRow reads the quantity from.
constexpr int kQtyColumn = 5;

// Maps a ledger code to its Ac_Name for the entry and browse grids; the code is trimmed before the
// lookup.
QString ledgerName(const QString& code)
{
    return GetFieldValue(QStringLiteral("Ac_Code"), code.trimmed(), QStringLiteral("Ac_Mst"), QStringLiteral("Ac_Name"))
        .toString();
}


// Receipts green, payments red, both blue; a negative closing balance red.
const QColor kGreen(0x00, 0x80, 0x00), kRed(0xC0, 0x00, 0x00), kBlue(0x00, 0x00, 0xC0), kBrightRed(0xFF, 0x00, 0x00);

// Sets both the WindowText and the ButtonText role so the one helper colours the radio buttons and
// the balance label alike.
void setForeColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}


}  // namespace

RecPayScreen::RecPayScreen(const VoucherTable& table, const QString& name, const QString& caption,
                           const QString& entryGrid, QWidget* parent)
    : VoucherScreen(name, caption, entryGrid, parent), table_(table)
{
    // The side options and the balance share one row added to topArea_, the options on the left
    // and the balance pushed right by the stretch.
    auto* sides = new QHBoxLayout;
    optRec_ = new QRadioButton(QStringLiteral("RECEIPT"), this);
    optRec_->setObjectName(QStringLiteral("OptRec"));
    optPay_ = new QRadioButton(QStringLiteral("PAYMENT"), this);
    optPay_->setObjectName(QStringLiteral("OptPay"));
    optBoth_ = new QRadioButton(QStringLiteral("BOTH"), this);
    optBoth_->setObjectName(QStringLiteral("OptBoth"));
    // BOTH is the starting side, so both amount columns show until the clerk picks one.
    optBoth_->setChecked(true);
    lblClosingCaption_ = new QLabel(QStringLiteral("Cash Balance "), this);
    lblClosingCaption_->setObjectName(QStringLiteral("LblClosingCaption"));
    lblClosing_ = new QLabel(this);
    lblClosing_->setObjectName(QStringLiteral("LblCLosing"));
    for (QRadioButton* o : {optRec_, optPay_, optBoth_})
        sides->addWidget(o);
    sides->addStretch();
    sides->addWidget(lblClosingCaption_);
    sides->addWidget(lblClosing_);
    topArea_->addLayout(sides);

    for (QRadioButton* o : {optRec_, optPay_, optBoth_})
        connect(o, &QRadioButton::toggled, this, [this, o](bool on) {
            // toggled also fires for the option being unchecked; only the one turning on is passed
            // to sideChosen.
            if (on)
                sideChosen(o);
        });
    // The search options follow the side options and move them in turn.
    const std::pair<QRadioButton*, QRadioButton*> mirrors[] = {
        {optRcpt_, optRec_}, {optPmt_, optPay_}, {optAll_, optBoth_}};
    // Checking a search option checks the matching side option, whose sideChosen checks the search
    // option back; the isChecked test, and setChecked(true) on a checked button emitting no
    // toggled, end the loop there. Picking a search option thus also runs add(), clearing the
    // entry.
    for (const auto& [search, side] : mirrors)
        connect(search, &QRadioButton::toggled, this, [side](bool on) {
            if (on && !side->isChecked())
                side->setChecked(true);
        });
}

void RecPayScreen::load()
{
    ApplyFormStyle(this);
    // drillInto sets DrillingVoucher before the screen is built, so a drill-in skips the balance;
    // the flag is cleared here either way.
    setMode(VoucherMode::Add);
    if (!DrillingVoucher)
        showBalance();
    DrillingVoucher = false;
    // Opens with the browse grid's Ref No column hidden; add shows it through layoutGrids(false).
    layoutGrids(true);
    moveTo(1, ColDate);
    setForeColor(optRec_, kGreen);
    setForeColor(optPay_, kRed);
    setForeColor(optBoth_, kBlue);
}

void RecPayScreen::layoutGrids(bool refNoHidden)
{
    // Widths for Date, Ledger, Payment and Receipt, with AcCode, RefNo and Slno at 0;
    // setSideWidths then overrides the two amount columns.
    applyFormat(grid_, kEntryFormat, 2, {2000, 8000, 2400, 2400, 0, 0, 0});
    setSideWidths();
    // Nine widths for the nine browse columns: Ref No at index 4 gets a width of its own only when
    // refNoHidden is false, index 5 gets 900, and the last three are hidden.
    QList<int> widths{-1, -1, -1, -1, refNoHidden ? 0 : -1, 900, 0, 0, 0};
    applyFormat(browse_, kBrowseFormat + QString(kBrowseColumns - 5, u'|'), 2, widths);
}

void RecPayScreen::setSideWidths()
{
    // RECEIPT gives Payment 0 and Receipt 3000, PAYMENT the reverse, and BOTH gives 2400 to each.
    const bool receipt = optRec_->isChecked(), payment = optPay_->isChecked();
    setColumnWidth(grid_, ColPayment, receipt ? 0 : payment ? 3000 : 2400);
    setColumnWidth(grid_, ColReceipt, payment ? 0 : receipt ? 3000 : 2400);
}

void RecPayScreen::sideChosen(QRadioButton* side)
{
    setSideWidths();
    // A new side restarts the entry through add() before the search option follows; BOTH leaves
    // the search option as it is.
    add();
    if (side == optRec_)
        optRcpt_->setChecked(true);
    else if (side == optPay_)
        optPmt_->setChecked(true);
}

void RecPayScreen::showBalance(bool quiet)
{
    try {
        // The counter account's closing balance as at FinYearTo; a negative balance shows bright
        // red, any other green.
        const Decimal balance = Acc::GetClBalAsOn(counterCode(), FinYearTo, 1);
        lblClosing_->setText(FormatAmount(balance));
        setForeColor(lblClosing_, balance.isNegative() ? kBrightRed : kGreen);
    } catch (const DbError& e) {
        if (!quiet)
            showDbError(e);
    }
}

ListQuery RecPayScreen::GetQuery()
{
    // Only the ledger list has a query; any other kind gets an empty one.
    if (listKind_ != LedgerList)
        return {};
    // Column 1, the code, is hidden at width 0, but listPicked still reads it.
    SetListWidths(fraList_->grid(), {5000, 0});
    ListQuery q{QStringLiteral("SELECT Ac_Name AS \"Name of Head\", Ac_Code AS \"Code\" FROM Ac_Mst WHERE ")
                    + Cn().dialect().likeNoCase(QStringLiteral("Ac_Name")),
                {LikePrefix(fraList_->searchText)}};
    // Each excluded code adds its own placeholder and bind in the same order, so the binds line up
    // with the question marks.
    for (const QString& code : ledgerExclusions()) {
        q.sql += QStringLiteral(" AND Ac_Code <> ?");
        q.binds << code;
    }
    q.sql += QStringLiteral(" ORDER BY Ac_Name");
    return q;
}

SqlPart RecPayScreen::SrhCond()
{
    SqlPart p;
    // A receipt debits the counter, so a receipt search matches the voucher's debit code to it and
    // a payment search matches its credit code; with All neither condition is added.
    if (optRcpt_->isChecked()) {
        p.sql += QStringLiteral(" AND %1 = ?").arg(table_.column("DCode"));
        p.binds << counterCode();
    } else if (optPmt_->isChecked()) {
        p.sql += QStringLiteral(" AND %1 = ?").arg(table_.column("CCode"));
        p.binds << counterCode();
    }
    // The amount range comes last, and AmountCondition adds its binds to p.binds after the code's,
    // so their order follows the SQL.
    p.sql += AmountCondition(table_.column("Amt"), TypedFigure(txtAmtFrom_->text()), TypedFigure(txtAmtTo_->text()), p.binds);
    return p;
}

// ---------------- the entry line ----------------

void RecPayScreen::cellEntry()
{
    const int row = curRow(), col = curCol();
    // Row 0 is the header; nothing there is edited.
    if (row < 1)
        return;
    if (col == ColLedger) {
        // The ledger is picked from the list, not typed, so the editor hides.
        medFlex_->hide();
    } else if (col == ColDate && row > 1) {
        // Only row 1 carries a date; the date cell of any later row sends the focus back to the
        // grid.
        focusEntryGrid();
        return;
    } else {
        placeOnCell(medFlex_);
    }
    if (col == ColDate) {
        editDate();
    } else {
        // A valid date still in the editor is copied to row 1 before the editor moves, so a date
        // typed but never confirmed with Enter is kept; the date mask is then dropped for the
        // amount cell.
        if (parseDate(medFlex_->text()).isValid())
            setCell(1, ColDate, medFlex_->text());
        setDateMask(false);
        editCell(cell(row, col));
    }
    // The grid taking the focus with an empty ledger opens the ledger list through
    // entryGridFocused; other cells close the list.
    if (col == ColLedger)
        focusEntryGrid();
    else
        hideList();
}

bool RecPayScreen::editorKey(int key)
{
    const int row = curRow(), col = curCol();
    switch (key) {
    case vk::Return: {
        if (col == ColDate) {
            // An invalid date is refused and the editor stays on the date cell.
            if (!parseDate(medFlex_->text()).isValid()) {
                message("Incorrect Date");
                return true;
            }
            setCell(row, col, medFlex_->text());
            moveTo(row, ColLedger);
        } else if (col == ColLedger) {
            setCell(row, col, medFlex_->text());
            moveTo(row, ColPayment);
        } else if (col == ColPayment || col == ColReceipt) {
            // A figure too large for the books is refused whole and the cursor stays.
            if (refuseTooLarge(medFlex_))
                return true;
            const Decimal amount = TypedFigure(medFlex_->text());
            // Zero, a negative or an empty entry clears the cell; from Payment the cursor then
            // moves on to Receipt, so Enter on an empty Payment goes to the other side.
            if (amount <= Decimal()) {
                setCell(row, col, QString());
                if (col == ColPayment)
                    moveTo(row, ColReceipt);
                return true;
            }
            // Checked only for a payment in Add mode, when checksBalance holds and SetCshCrdChk is
            // "Y": with a balance of 500, a payment of 600 is refused and add() clears the whole
            // entry.
            if (col == ColPayment && checksBalance() && SetCshCrdChk == u"Y" && session_.is(VoucherMode::Add)) {
                try {
                    if (Acc::GetClBalAsOn(counterCode(), FinYearTo, 1) < amount) {
                        message("Invalid Payment");
                        add();
                        return true;
                    }
                } catch (const DbError& e) {
                    // A balance that cannot be read also stops the entry, and the amount stays
                    // unwritten.
                    showDbError(e);
                    return true;
                }
            }
            medFlex_->setText(FormatAmount(amount));
            setCell(row, col, medFlex_->text());
            // The other side is blanked so that row 1 holds at most one amount; readSide takes
            // Payment first.
            setCell(row, col == ColPayment ? ColReceipt : ColPayment, QString());
            txtNar1_->setFocus();
        } else {
            cellEntry();
        }
        return true;
    }
    case vk::Left:
        if (col == ColReceipt || col == ColPayment) {
            // Left goes from Receipt to Payment and from Payment to Ledger; in any other column
            // false hands the key on.
            moveTo(row, col == ColReceipt ? ColPayment : ColLedger);
            return true;
        }
        return false;
    case vk::Right:
        if (col == ColPayment) {
            moveTo(row, ColReceipt);
            return true;
        }
        return false;
    case vk::Escape:
        // Escape is always consumed; only on a drill-in does it clear the flag and close the
        // screen.
        if (DrillingVoucher) {
            DrillingVoucher = false;
            closeScreen();
        }
        return true;
    default:
        return false;
    }
}

bool RecPayScreen::entryGridKey(int key)
{
    const int row = curRow();
    if (key == vk::F1) {
        // F1 opens the ledger list from any cell.
        ShowList(LedgerList);
        return true;
    }
    if (key != vk::Return || row < 1)
        return false;
    // Enter with no ledger opens the list; with a ledger it goes to Payment when that holds an
    // amount above zero, otherwise to Receipt.
    if (cell(row, ColLedger).trimmed().isEmpty())
        ShowList(LedgerList);
    else
        moveTo(row, ValD(cell(row, ColPayment)) > Decimal() ? ColPayment : ColReceipt);
    return true;
}

// The date editor itself takes the focus: the grid taking it with no ledger
// would open the ledger list, and Enter there would book cash against itself.
void RecPayScreen::backToEntryDate() { moveTo(1, ColDate); }

void RecPayScreen::entryGridFocused()
{
    const int row = curRow();
    // Header rows and rows that already have a ledger open nothing.
    if (row >= 1 && cell(row, ColLedger).trimmed().isEmpty())
        ShowList(LedgerList);
}

bool RecPayScreen::listKey(int key)
{
    // Esc leaves the list open: a ledger is picked or the clerk clicks away.
    return key == vk::Escape;
}

void RecPayScreen::listPicked(int listRow)
{
    // Picks from any other list kind are ignored here.
    if (listKind_ != LedgerList)
        return;
    const int row = curRow();
    // Column 0 of the list holds the name and column 1 the code, in the order GetQuery selects
    // them.
    const QString code = fraList_->cell(listRow, 1);
    setCell(row, ColLedger, fraList_->cell(listRow, 0));
    setCell(row, ColAcCode, code);
    int target = ColPayment;
    // PAYMENT and RECEIPT hide the other amount column and go to their own; with BOTH, codes
    // starting with 2 or 3 go to Receipt and any other to Payment.
    if (optPay_->isChecked()) {
        setColumnWidth(grid_, ColReceipt, 0);
    } else if (optRec_->isChecked()) {
        setColumnWidth(grid_, ColPayment, 0);
        target = ColReceipt;
    } else if (code.startsWith(u'2') || code.startsWith(u'3')) {
        target = ColReceipt;
    }
    moveTo(row, target);
    // The list closes only after the cursor has moved to the amount cell.
    hideList();
}

QWidget* RecPayScreen::afterFirstNarration()
{
    // After the first narration a payment goes on to the voucher number box and a receipt to the
    // bill number box.
    return ValD(cell(1, ColPayment)) > Decimal() ? txtVchno_ : txtBillno_;
}

// ---------------- modes ----------------

void RecPayScreen::add()
{
    // Setup and balance are read again first, then the session, boxes and both grids are reset;
    // add also shows the browse grid's Ref No column, which load hides, and afterAdd runs last.
    LoadAccSetup();
    showBalance();
    session_.add();
    emptyBoxes();
    ClearFlex(grid_, 2);
    ClearFlex(browse_, 2);
    showSearchFrame(false);
    setMode(VoucherMode::Add);
    layoutGrids(false);
    moveTo(1, ColDate);
    afterAdd();
}

void RecPayScreen::modifyOrDelete(VoucherMode mode)
{
    VoucherScreen::modifyOrDelete(mode);
    // In Modify the search option follows the side option, with BOTH giving All.
    if (mode == VoucherMode::Modify)
        (optRec_->isChecked() ? optRcpt_ : optPay_->isChecked() ? optPmt_ : optAll_)->setChecked(true);
}

// ---------------- save ----------------

std::optional<RecPayScreen::Side> RecPayScreen::readSide()
{
    // Commas are stripped because the amount cells hold the text FormatAmount wrote.
    const QString ledger = cell(1, ColAcCode).trimmed();
    const Decimal payment = ValD(RemoveCommas(cell(1, ColPayment)));
    // Payment wins when both cells hold an amount, debiting the ledger and crediting the counter;
    // a receipt debits the counter and credits the ledger; nothing above zero gives nullopt.
    if (payment > Decimal())
        return Side{payment, ledger, counterCode()};
    const Decimal receipt = ValD(RemoveCommas(cell(1, ColReceipt)));
    if (receipt > Decimal())
        return Side{receipt, counterCode(), ledger};
    return std::nullopt;
}

void RecPayScreen::fillPosting(AccTran& p, const QDate& date, const Side& side)
{
    p.TrnDCode = side.dCode;
    p.TrnCCode = side.cCode;
    p.TrnDate = date;
    p.TrnAmt = side.amount;
    p.TrnBillNo = txtBillno_->text();
    p.TrnVchNo = txtVchno_->text();
    // Fixed posting values: type "C", user 0 and the branch code as text; the first narration
    // comes from the multi-line box.
    p.TrnType = QStringLiteral("C");
    p.TrnFS = TrnFs;
    p.TrnUser = 0;
    p.TrnBrCd = QString::number(BranchCode);
    p.TrsNarr1 = txtNar1_->toPlainText();
    p.TrsNarr2 = txtNar2_->text();
    p.TrsNarr3 = txtNar3_->text();
    p.TrsNarr4 = txtNar4_->text();
    p.TrnChqNo = txtChqNo_->text();
}

void RecPayScreen::clearEntry()
{
    ClearTextBoxes(this);
    FlexClearRows(grid_, 1, 1);
    setCursor(1, ColDate);
    // Resets row 1 and the boxes for the next voucher, with the continue box back at "Y"; the
    // editor text is cleared only when it carries no date mask.
    txtContinue_->setText(QStringLiteral("Y"));
    if (!editorHasDateMask())
        medFlex_->clear();
}

std::optional<RecPayScreen::Entry> RecPayScreen::checkedEntry(const QString& dateMessage, bool forSave)
{
    const QDate date = parseDate(cell(1, ColDate));
    if (!acceptEntryDate(date, dateMessage))
        return std::nullopt;
    if (forSave)
        session_.setBrowseRowInHand(0);
    const std::optional<Side> side = readSide();
    if (!side) {
        message("Invalid Amount");
        focusEntryGrid();
        return std::nullopt;
    }
    // A change needs the voucher (and its posting) opened since the mode was chosen.
    const VoucherWrite write = forSave ? session_.admitSave() : session_.admitQuickPost();
    // The session's refusal text is shown as it stands.
    if (!write.admitted()) {
        message(write.refusal);
        return std::nullopt;
    }
    // A ledger that is the cash or bank account itself would post the
    // account against itself: refused as a missing ledger is.
    if (side->dCode.isEmpty() || side->cCode.isEmpty() || side->dCode.trimmed() == side->cCode.trimmed()) {
        clearEntry();
        message("Invalid transaction");
        return std::nullopt;
    }
    return Entry{date, *side, write};
}

void RecPayScreen::save()
{
    // A quantity above what the books take is refused whole, never saved as 0.
    if (!readyToSave() || refuseTooLarge(txtQty_))
        return;
    const std::optional<Entry> entry = checkedEntry(saveDateMessage(), true);
    if (!entry)
        return;
    const VoucherWrite& write = entry->write;
    // An admitted write that does not write still clears the entry and finishes the save, only
    // without the success message.
    if (write.writes()) {
        try {
            AccTran& p = session_.postingFor(write);  // a new voucher never carries an opened one's posting
            std::unique_ptr<VoucherRecord> voucher = newRecord();
            voucher->amt = entry->side.amount;
            voucher->date = entry->date;
            voucher->dCode = entry->side.dCode;
            voucher->cCode = entry->side.cCode;
            // The voucher takes the session's voucher in hand as its reference, site 1 and the
            // branch; the quantity goes onto the posting only, after fillPosting.
            voucher->refNo = session_.voucherInHand();
            voucher->site = 1;
            voucher->branch = BranchCode;
            fillPosting(p, entry->date, entry->side);
            p.TrnQty = TypedFigure(txtQty_->text());
            voucher->saveWithPosting(p, write.addNew(), session_.openedDocument());
        } catch (const DbError& e) {
            showDbError(e);
            // The clerk weighs a refused save against the balance as it
            // stands, also on a drill-in, which opens without it.
            showBalance(true);
            // Returning before clearEntry keeps the refused entry on screen for another try.
            return;
        }
    }
    clearEntry();
    if (write.writes())
        message("Saved Succesfully");
    finishSave();
}

void RecPayScreen::quickPost()
{
    // The same checks as Save, but without readyToSave or the quantity test; newRecord()->post
    // takes the posting alone, with no voucher fields set.
    const std::optional<Entry> entry = checkedEntry(QStringLiteral("Icorrect Date"), false);
    if (!entry)
        return;
    const VoucherWrite& write = entry->write;
    if (write.writes()) {
        AccTran& p = session_.postingFor(write);  // a fresh posting: no source voucher, quantity or site
        fillPosting(p, entry->date, entry->side);
        try {
            newRecord()->post(p, write.addNew(), session_.openedDocument());
        } catch (const DbError& e) {
            showDbError(e);
            showBalance(true);
            // As in save, a refused post keeps the entry and refreshes the balance quietly.
            return;
        }
    }
    clearEntry();
    finishPosting();
}

// ---------------- search, opening and deletion ----------------

void RecPayScreen::runSearch()
{
    const QDate to = parseDate(medSrhDate_->text());
    // The To date is checked before the From date, and each refusal names its box.
    if (!to.isValid()) {
        message("Incorrect To Date");
        return;
    }
    const QDate from = parseDate(medSrhFrom_->text());
    if (!from.isValid()) {
        message("Incorrect From Date");
        return;
    }
    if (refuseTooLarge(txtAmtFrom_) || refuseTooLarge(txtAmtTo_))
        return;
    const VoucherTable& t = table_;
    const SqlPart scope = searchScope(), cond = SrhCond();
    // %1 serves both as the selected date column and in the WHERE; the two Ac_Mst joins give the
    // debit and credit names, and LEFT keeps a voucher whose code has no master row.
    const QString sql =
        QStringLiteral("SELECT v.%1, v.%2, v.%3, v.%4, d.Ac_Name, c.Ac_Name FROM %5 v "
                       "LEFT JOIN Ac_Mst d ON d.Ac_Code = v.%6 LEFT JOIN Ac_Mst c ON c.Ac_Code = v.%7 "
                       "WHERE v.%1 BETWEEN ? AND ? AND v.%8 = ?")
            .arg(t.column("Date"), t.column("Amt"), t.column("RefNo"), t.column("DCode"), t.name(), t.column("DCode"),
                 t.column("CCode"), t.column("Branch"))
        + scope.sql + cond.sql + QStringLiteral(" ORDER BY v.%1").arg(t.column("RefNo"));
    RecordSet r;
    try {
        // Binds follow the placeholders: from, to and branch, then the binds of scope and of the
        // side and amount conditions, in the order their SQL was appended. open returning false is
        // taken as no rows.
        if (!r.open(Cn(), sql, QVariantList{from, to, BranchCode} + scope.binds + cond.binds)) {
            message("No entry found in the given date");
            medSrhDate_->setFocus();
            return;
        }
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    ClearFlex(browse_, 2);
    int row = 1;
    // Result columns: 0 date, 1 amount, 2 ref no, and 4 and 5 the debit and credit names; browse
    // rows start at 1.
    for (; !r.eof(); r.moveNext(), ++row)
        setBrowseRow(row, toDate(r.value(0)), r.value(4).toString().trimmed(), r.value(5).toString().trimmed(),
                     Decimal::fromDb(r.value(1)), r.value(2).toInt());
    // row ends one past the last filled row: three vouchers fill rows 1 to 3, row is 4, and the
    // grid gets 5 rows.
    SetFlexRows(browse_, row + 1);
    browse_->setCurrentCell(0, 0);
    focusBrowse();
    showSearchFrame(false);
}

void RecPayScreen::openBrowseRow()
{
    const int refNo = browseRowNumber();
    // 0 means there is no voucher in the current browse row.
    if (refNo == 0)
        return;
    const int row = browse_->currentRow() + 1;
    OpenedDocument opened;
    try {
        opened = newRecord()->open(refNo);  // before the voucher is read: a change after it counts
        const int postingNo = newRecord()->postingRefNo(refNo);
        // The quantity is taken from browse column kQtyColumn.
        txtQty_->setText(ValD(FlexText(browse_, row, kQtyColumn)).toString());
        session_.setBrowseRowInHand(row);
        discardPosting();
        // A posting that cannot be read stops the open with a message, before the entry grid is
        // touched.
        if (!posting().GetRecAndPmt(postingNo)) {
            message("Cannot Fetch Rows");
            return;
        }
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    FlexClearRows(grid_, 1, 1);
    moveTo(1, ColDate);
    // settleCounter runs first, since both sides are tested against counterCode() next.
    settleCounter();
    const AccTran& p = posting();
    const QString counter = counterCode(), dCode = p.TrnDCode.trimmed(), cCode = p.TrnCCode.trimmed();
    // With the counter on neither side nothing can be shown, and the open stops with row 1 already
    // cleared.
    if (dCode != counter && cCode != counter) {
        message("Cash Head Not Found");
        return;
    }
    // The side follows the counter: with counter "C01", debit "L10" and credit "C01", the voucher
    // is a payment of ledger L10 with its amount in Payment; with the codes swapped, it is a
    // receipt.
    const bool payment = dCode != counter;
    const QString ledger = payment ? dCode : cCode;
    setCell(1, ColLedger, ledgerName(ledger));
    setCell(1, ColAcCode, ledger);
    setCell(1, payment ? ColPayment : ColReceipt, FormatAmount(p.TrnAmt));
    setCell(1, ColDate, dmy(p.TrnDate));
    // The session now holds the posting's number and the document opened before the read.
    session_.open(p.TrnTrnNo, opened);
    medFlex_->setText(dmy(p.TrnDate));
    showPostingDetails(p);
    txtQty_->setText(p.TrnQty.toString());
    // In Delete mode the open leads straight into deleting the same browse row.
    if (session_.is(VoucherMode::Delete)) {
        ClearTextBoxes(this);
        focusBrowse();
        deleteBrowseRow();
    }
}

void RecPayScreen::deleteBrowseRow()
{
    // 0 means nothing to delete; a remove that returns false also stops here, without a message of
    // its own.
    const int trnNo = browseRowToDelete(true);
    if (trnNo == 0)
        return;
    const int row = browse_->currentRow() + 1;
    try {
        if (!newRecord()->remove(trnNo, session_.openedDocument()))
            return;
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    // The activity is logged only after a successful removal, joining browse columns 2 and 1, with
    // column 3; a failed log shows its error, but the row still leaves both grids.
    try {
        CurrentUser().UserActivity(deleteActivity(), FlexText(browse_, row, 2) + QStringLiteral(" - ")
                                                         + FlexText(browse_, row, 1),
                                   FlexText(browse_, row, 3));
    } catch (const DbError& e) {
        showDbError(e);
    }
    FlexClearRows(grid_, 1, 1);
    moveTo(1, ColDate);
    FlexDeleteRow(row, browse_, true);
    focusBrowse();
}

void RecPayScreen::takeDrillIn(const VoucherRecord& voucher)
{
    // Both codes are shown by their names from the ledger master; the row is selected at column 1
    // before startDrillIn.
    setBrowseRow(1, voucher.date, ledgerName(voucher.dCode), ledgerName(voucher.cCode), voucher.amt, voucher.refNo);
    browse_->setCurrentCell(0, 1);
    focusBrowse();
    startDrillIn();
}

}  // namespace kovra
