#pragma once
// What the bill screens (sales, purchase, damage) share around their entry
// grid: the mode letter with its buttons CmdAdd, CmdModify, CmdDelete,
// CmdSave, CmdView and CmdClose, painted by mode (the button of the mode in
// use 2652087, the others and Save the scheme's Cm_SaveClr, Save 4236784
// while a save runs, the scheme's Cm_Bcf when it takes the focus); the busy flag that keeps a second Save out; the one
// pick list FraList/MsfList whose rows come from the screen's GetQuery; and
// the client's balance label LblCrDr.

#include "BillEntry.h"
#include "BillFigures.h"
#include "Decimal.h"
#include "PickList.h"
#include "PickedCode.h"
#include "SalesArithmetic.h"
#include "SaveToken.h"
#include "ShownRecord.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QTableWidget;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QHBoxLayout;

namespace kovra {

class BillGrid;

class BillScreen : public QWidget, public PickListHost {
    Q_OBJECT
public:
    QString EntryMode = QStringLiteral("A");
    bool SaveBusy = false;
    int ListKind = 0;

    // The client chosen from the list or loaded with a document.
    QString ClientAcCode;
    int ClientCode = 0;
    QString ClientAdd1, ClientAdd2, ClientCity, ClientDistrict, ClientState;
    QDate BalanceDate;
    // The document chosen from the list.
    int LoadedRefNo = 0;
    OpenedDocument Opened;  // as it was stored when it was loaded
    QString BillNoToSave, LoadedPFlag;
    int Staff1Code = 0, Staff2Code = 0;
    QString Staff1AcCode, Staff2AcCode;

    // A box's text as the screen is designed: what it shows when the screen opens.
    struct DesignText {
        const char* box;
        const char* text;
    };

protected:
    BillScreen(const QString& name, const QString& caption, BillKind kind, QWidget* parent);

    // ---- what each screen implements ----
    virtual void add() = 0;
    virtual void modify() = 0;
    virtual void remove() = 0;
    virtual void save() = 0;
    virtual void view() {}
    // The boxes, the grid, the client and the loaded document emptied.
    virtual void clearDocument() {}
    // Enter or a double click on a listed row.
    virtual void listPicked(int row) = 0;
    // The boxes that take the focus colour.
    virtual QStringList colouredBoxes() const { return {}; }
    // Watched boxes: the focus as above, keys through boxKeyPress.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- helpers ----
    // Each screen keeps its boxes' design texts in one table, shown at load.
    void showDesignTexts(std::span<const DesignText> texts);
    // The buttons in their row, for the screen's layout.
    QHBoxLayout* buttonRow() const { return buttons_; }
    // The mode button `active` painted active, the other mode buttons and Save plain.
    void paintModes(QPushButton* active);
    // Save painted busy and the busy flag set; false when a save already runs.
    bool beginSave();
    // The busy flag cleared and Save painted plain.
    void endSave();
    // Opens the pick list at (left, top) twips with the given frame width and
    // column widths (twips, 0 hides). keepSearch lists the last search again.
    void openList(int kind, int leftTw, int topTw, int widthTw, std::initializer_list<int> widths,
                  bool keepSearch = false);
    // The client's balance on `on` into LblCrDr.
    void showBalance(const QString& acCode, const QDate& on);
    // A box named and placed by the screen.
    QLineEdit* newBox(const char* name, QWidget* parent = nullptr);
    // A caption and its box (watched by the screen's event filter) in a grid
    // layout at (row, col) and (row, col + 1); width 0 leaves it free.
    QLineEdit* labelled(QGridLayout* grid, int row, int col, const char* caption, const char* name, int width = 0);
    // The sums laid three captions and boxes to a row re-laid two to a row,
    // in their order, so the window fits beside the quick panel.
    static void twoPairsARow(QGridLayout* sums);
    // The tax bucket boxes TxtGross4 .. TxtGross0 and TxtIpt4 .. TxtIpt0, a
    // row each beside its caption "4%", "12.5%", "1%", "0%".
    QGridLayout* bucketBoxes();
    // A caption and, in the next column, a percent box (watched by the
    // screen's event filter) followed by its amount box, which is returned.
    QLineEdit* labelledPair(QGridLayout* grid, int row, int col, const char* caption, const char* percentName,
                            const char* amountName);
    // The bucket boxes from the totals of the lines.
    void showBuckets(const sales::BillTotals& totals);
    // Amount and percent boxes are number boxes (SetNumberBox): only what a
    // figure holds, and room for the largest figure the books take.
    void limitAmountBoxes();
    // Styles the screen, then widens its amount boxes to the largest amount
    // the books accept and gives the type box room for its letter and a frame.
    void styleBill();

    // Enter or Down to `next` (a box, or "CmdSave"), Up to `previous`; true when the key moved.
    bool moveKey(int keyCode, const char* next, const char* previous);
    // The number and date boxes' keys (TxtBillno, MedBillDate); true when `box` is one of them.
    bool headerKey(QLineEdit* box, int keyCode, bool& handled);
    // The series box TxtType: one of `letters` typed in either case replaces
    // its text, Enter makes an empty box `emptyAs` and goes to the lines
    // (`toLines`), Up goes to the date, every other character is refused.
    bool seriesKey(QLineEdit* box, int keyCode, QKeyEvent* event, const QString& letters, const QString& emptyAs,
                   const std::function<void()>& toLines);
    // The net total rounded to whole rupees, the round-off beside it.
    void roundOff();
    // The tax percent an item looked up takes: its own, or 0 while the type
    // box would save the document in the screen's tax-free series.
    QString lookedUpTax(const Decimal& itemTax) const;
    // True when Save would file the document being typed in a series whose
    // lines carry no tax, read from the type box as the save reads it (so
    // the look-ups and the save never disagree, an emptied box included).
    virtual bool savedTaxFree() const { return false; }

    // Where a screen's grid keeps a line's cells; columnsOf<FrmX>() reads
    // them from the screen's column names.
    struct LineColumns {
        int slNo, itemName, rate, qty, taxPer, disPer, disAmt, gross, taxAmt, total, itCd;
    };
    template <class Screen>
    static constexpr LineColumns columnsOf()
    {
        return {Screen::ColSlNo, Screen::ColItemName, Screen::ColRate,   Screen::ColQty,
                Screen::ColTaxPer, Screen::ColDisPer, Screen::ColDisAmt, Screen::ColGross,
                Screen::ColTaxAmt, Screen::ColTotal,  Screen::ColItCd};
    }
    // The grid refuses a typed figure, or a line whose rate x quantity is,
    // above what the books take, with `message` (the screen's invalid-data
    // text; by default the sales and damage one).
    // Before Save the same grid's lines are checked whole (refuseLineAboveCap).
    void capLines(BillGrid& grid, const LineColumns& c, const char* message = nullptr);
    // The footer's sums worked out again from the lines and the typed boxes
    // (also after a figure above what the books take was refused at Save).
    virtual void CalculateNetTotal() = 0;
    // The one reckoning of a bill on the screen: the lines (rows 1 on, to the
    // first without an item name, as Save stores them) and every footer box
    // as it stands go through reckonBill, and every line figure and sum is
    // shown; what it last gave is figures(). Each screen's CalculateNetTotal
    // is this, at every key that changes a line or a box and once more at Save.
    void workOutBill(BillKind kind, BillGrid& grid, const LineColumns& c, const BillCharges& charges);
    const BillFigures& figures() const { return figures_; }
    // The charges of the sales and damage footers as their boxes hold them:
    // the cess from its percent (as it stands when the percent box is empty).
    BillCharges footerCharges() const;
    // A loaded bill's cess percent, the one that gives its stored cess (the
    // screen's `usual` percent when it does; none when no percent does), and
    // its round-off: the stored net less the net its lines and charges give
    // to the paisa.
    void showLoadedCess(Decimal cess, Decimal tax, Decimal usual);
    void showLoadedRoundOff(BillKind kind, const std::vector<BillLineValues>& lines, const BillAmounts& h,
                            const BillExtras& x = {});

    // A line with a figure, typed or worked out, above what the books take:
    // the screen's message, the focus on that line, and true.
    bool refuseLineAboveCap();
    // Grid row `row` as values.
    static BillLineValues gridLine(const BillGrid& grid, int row, const LineColumns& c);
    // The rows that hold a line: every row with an item name, in order.
    static std::vector<int> lineRows(const BillGrid& grid, const LineColumns& c);
    // The grid's lines (lineRows), numbered 1 .. n as they are stored.
    static std::vector<BillLineValues> gridLines(const BillGrid& grid, const LineColumns& c);
    // Such a row of the screen's grid (capLines) refused before Save with its
    // number, the cursor on its item cell; true when it was.
    bool refuseRowWithoutItem();
    // A loaded line into grid row `row`, its total the value plus tax; the
    // quantity as it stands, or as an amount with two decimals, three when it has them (qtyAsAmount).
    // Its percent is the one Save stores beside its discount (a line of an
    // earlier release may hold a percent its discount does not give).
    void showLine(BillGrid& grid, int row, const BillLineValues& l, const LineColumns& c, bool qtyAsAmount = false) const;
    // The amount boxes into `a`, and back.
    void readAmounts(BillAmounts& a) const;
    void showAmounts(const BillAmounts& a);
    // The header boxes, the client and the staff into `in` (all but the
    // mode and the loaded document's series).
    void readHeader(BillHeaderInput& in, const QDate& date) const;
    // A loaded header into the series, date, amount and client boxes, with
    // the client's address and the loaded document's flag and staff.
    void showHeader(const LoadedBillHeader& h);

    // The line's discount amounts, worked out in one place for the three
    // screens, so that the amount beside a percent is always that percent's
    // and Save stores what the line shows, however the cursor left it:
    // - a discount percent typed (each key, as the line follows every key;
    //   emptied: none) or Entered (empty: "0") gives the line's discount
    //   amount at once, and the bill with it;
    // - the discount also follows the rate and quantity it is a percent of
    //   (a percent above 0: an amount typed without one stays), and a
    //   discount amount typed gives its percent, as the save stores it;
    // - an item taken onto a line brings its discount percent, and the
    //   amount that percent gives on the line's quantity (none: nothing).
    // The line's discount amount from its percent as it stands (empty: 0).
    void discountFromPercent(BillGrid& grid, int r, const LineColumns& c);
    // A line's discount amount with the percent beside it, as the save
    // stores it (percentBesideLineDiscount): the percent stands when it
    // gives the amount, else it is worked back from the amount to the two
    // places the line stores (and is no longer the clerk's typed percent).
    void percentBesideAmount(BillGrid& grid, int r, const LineColumns& c);
    // The grid's `typed`: a key reached row r, `col` the figure typed (-1 none).
    void lineTyped(BillGrid& grid, int r, int col, const LineColumns& c);
    // An item put on row r (from the list or by its code).
    void itemTaken(BillGrid& grid, int r, const LineColumns& c);
    // Enter in the discount percent cell of row r: an empty percent is 0, the
    // line's discount worked out from it, and the bill with that discount.
    void lineDiscountCell(BillGrid& grid, int r, const LineColumns& c);
    // Enter in the quantity cell of row r: an empty or zero quantity is 1,
    // taken as that figure typed, so the line and the sums show what Save
    // stores.
    void quantityOrOne(BillGrid& grid, int r, const LineColumns& c);
    // A line done (its discount `discountText` shown as an amount): to the
    // next row, a new numbered row after the last.
    static void lineDone(BillGrid& grid, int r, const LineColumns& c, const QString& discountText);
    // A document chosen from the list and loaded: in mode "M" the date box
    // takes the focus, in mode "D" Save (enabled).
    void focusLoaded();
    // A loaded document in mode "D": Save enabled and the client's balance shown.
    void showForDeleting();
    // In Modify or Delete, the Bill No box typed over since the document
    // `shown` holds was picked: the action is refused in the routine's
    // words ("Select the Bill to Delete"), the focus on the box; true then.
    bool refuseBillNoTypedOver(const ShownRecord& shown);
    // Save's first steps: the date box read, a document without gross,
    // number or valid date refused, the busy flag set; in mode "D"
    // `deleteIt` runs instead. The date when the save goes on.
    std::optional<QDate> beginDocumentSave(const std::function<void()>& deleteIt);
    // The cess percent box's keys: cess and total from the figures as they
    // stand before the key (none while the box is empty: the cess then
    // stands as typed), then to the discount percent or up to the gross.
    bool cessKey(int keyCode);
    // The footer row under the grid: the screen's boxes `foot`, the tax
    // buckets and a frame `title` holding the client's balance; the buttons
    // below it. The amount boxes made so far become number boxes.
    // Returns the frame, for what else the screen shows there.
    QGroupBox* addFooter(QBoxLayout* outer, QGridLayout* foot, const QString& title);
    // The line grid `name` in its frame FRAMSF, stretched into `outer`.
    QTableWidget* addLineGrid(QBoxLayout* outer, const char* name);

    // The address fields of ClientAcCode from the client master.
    void readClientAddress();
    // The client, the loaded document and the staff forgotten.
    void clearClient();
    // A client taken from the list (name, first address line, account code
    // in columns 0, 1, 2): its boxes, address and balance, then Save.
    void takeClient(int row);
    // The message for a save without gross, number or valid date; true when it was shown.
    bool refuseInvalid(const QDate& date);
    // The client list (F1 in the client box).
    void openClientList();
    // The client box `box`: the client picked or loaded stays the bill's
    // only while the box still names it.
    void watchClientBox(QLineEdit* box);
    // The client box taken as it stands (on Enter and at Save): a name typed
    // over the client picked is the client it names, with that client's
    // address and balance; a name no client has, or none, is no client (a
    // cash bill).
    void settleClient();
    // The client box's keys: F1 the list; Enter (the balance shown again in
    // mode "M") and, in "M" with a name, Down go to TxtPlace. `onEnter` runs
    // first on Enter. True when the key was taken.
    bool clientBoxKey(QLineEdit* box, int keyCode, const std::function<void()>& onEnter = {});
    // Add: the mode "A", the list closed and the screen emptied.
    void newDocument();
    // Modify and Delete: the mode, the screen emptied and the document list opened.
    void openDocumentList(const QString& mode, QPushButton* button, std::initializer_list<int> widths);
    // Save in mode "D": after Yes to `question`, `deleteIt`, "Deleted Successfully"
    // and the list again; No deletes nothing.
    void deleteAsked(const QString& question, const std::function<void()>& deleteIt);
    static void paint(QPushButton* button, const QColor& color);

    // The screen's boxes by name: the box, its trimmed text, its value (read
    // at its full value, digit-group commas skipped, empty or unreadable 0).
    QLineEdit* box(const char* name) const;
    QString boxText(const char* name) const;
    Decimal value(const char* name) const;
    void setBox(const char* name, const QString& text);
    static void go(QWidget* w);
    // A key pressed in a box goes to boxKey (true: the key is taken); a
    // database error on the way is shown and the key taken.
    bool boxKeyPress(QLineEdit* box, QEvent* event);
    virtual bool boxKey(QLineEdit*, int /*keyCode*/, QKeyEvent*) { return false; }
    // Typing in one of the boxes `names` works the net out again from what
    // the box now holds. Their keys work the net out before the key reaches
    // the box, so without this the net shown, and saved, lags a key behind
    // (a discount typed as 10 leaving the net of a discount of 1). A
    // discount amount typed sets its percent to 0: the amount typed is then
    // the discount, and a percent typed works the discount out again; a cess
    // typed empties its percent box alike.
    void netFollowsTyping(std::initializer_list<const char*> names);

    QPushButton *CmdAdd, *CmdModify, *CmdDelete, *CmdSave, *CmdView, *CmdClose;
    PickList* FraList;
    QLabel* LblCrDr;

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The screen's own invalid-data message, for a figure above what the books take.
    void sayTooLarge() const;
    // Runs `step`; a database error or a figure worked out beyond what the
    // books take is shown instead. False when it was.
    bool shown(const std::function<void()>& step) const;

    QHBoxLayout* buttons_;
    const BillKind kind_;
    BillFigures figures_;
    PickedCode client_;
    // The bill's save token: a bill whose save was cut off and later found
    // stored is shown as saved, the screen ready for the next bill.
    SaveToken saveToken_{this, [this] {
        clearDocument();
        endSave();
        add();
    }};
    // The line's discount when the clerk began typing over cell (row, col).
    struct TypingLine {
        int row = -1, col = -1;
        QString disPer, disAmt;
        bool marked = false;
    } typingLine_;
    BillGrid* capped_ = nullptr;
    LineColumns cappedColumns_{};
    QString capMessage_;
};

}  // namespace kovra
