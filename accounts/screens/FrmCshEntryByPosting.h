#pragma once
// "Cash Entry (By Posting)": the compound entry screen (see CeBp.h). The
// clerk picks the posting head and the date; Enter in the date box brings
// back the lines already saved for them. Each row of the entry grid MsfCEBP
// names a ledger with a credit or a debit amount, quantity, bill, voucher and
// cheque numbers and a narration; the grid takes typed keys straight into
// its cells.

#include "CeBp.h"
#include "PickList.h"
#include "SaveToken.h"

#include <QDate>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kovra {

class CellTyping;

class FrmCshEntryByPosting : public QWidget, public PickListHost {
    Q_OBJECT
public:
    // List kinds.
    enum { LedgerList = 1, HeadList = 2, SiteList = 3 };
    // Entry grid columns.
    enum Col {
        ColSlNo = 0, ColHead = 1, ColCredit = 2, ColDebit = 3, ColQty = 4, ColBillNo = 5, ColVchNo = 6,
        ColChqNo = 7, ColNarr = 8, ColAcCode = 9, ColRefNo = 10, ColSite = 11, ColSiteNo = 12,
    };
    static constexpr int GridRows = 200;  // with the heading row

    explicit FrmCshEntryByPosting(QWidget* parent = nullptr);

    ListQuery GetQuery() override;
    void NextColumn();
    // One row down, in the ledger column.
    void NextRow();
    // One row more when the current cell is not blank, and down to it.
    void IncrementRow();
    // Lays out the entry grid.
    void FormatFleX();
    // Deletes the lines shown (those loaded for change) with their postings.
    void DeleteCEBP();
    // Fills the grid with the lines of the head `acCode` on the screen's date
    // (mode "M" when there are some); true when lines were found. `acCode`
    // becomes the head stored with them.
    bool GetRecordOnDate(QString& acCode, bool unused = false);

    QString mode() const { return mode_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void add();
    void modify();
    void remove();
    void save();
    void reset(const QString& mode, bool toFirstColumn);
    void picked(int row);
    void openList(int kind);
    bool headKey(int key);
    bool dateKey(int key);
    // A date typed and not entered, taken before an action or as the clerk
    // leaves it: over lines on the screen it is the date Save writes them
    // under; over an empty grid it brings that day's lines, as Enter does.
    void takeDate();
    bool dateIsValid();  // says "Incorrect Date" when not
    bool showsLines() const;
    // `types`: the key types into a cell (a character, Backspace, Enter)
    // rather than acting (a shortcut, a function key, a move).
    bool gridKey(int key, bool types);
    void gridEnter(int row, int col);
    int row() const;  // the current grid row, from 1
    void goTo(int row, int col);

    QLineEdit* txtHead_;
    QLineEdit* medDate_;
    QTableWidget* grid_;
    QPushButton* cmdSave_;
    PickList* fraList_;

    QString mode_ = QStringLiteral("A");
    int listKind_ = LedgerList;
    QString headCode_;
    int group_ = 0;
    // The entry whose lines the grid shows for change, by its head and date
    // as loaded (none for a new entry): a head or date changed after them
    // moves that entry, Delete deletes it.
    ShownCompoundEntry shown_;
    int lastAmountCol_ = -1;  // the amount cell being typed into
    CellTyping* typing_ = nullptr;  // what that cell held when the clerk began typing
    bool saving_ = false;
    // The entry's save token: one whose save was cut off and later found
    // stored is shown as saved, the screen ready for the next.
    SaveToken saveToken_{this, [this] { add(); }};
};

}  // namespace kovra
