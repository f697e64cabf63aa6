#pragma once
// " Issue" and " Issue Return": the two note screens. One class serves both;
// the return screen differs only in its tables, names and in leaving the type
// box empty after Add. A note is a header (number, date, book letter, total)
// and the line grid MsfIssue typed through the entry-grid engine: the item
// picked from a list, the rate and quantity typed, the amount worked out.
// Save writes the whole note in one transaction, Delete asks first, View lists
// the notes of the date.

#include "PickList.h"
#include "SaveToken.h"
#include "ShownRecord.h"
#include "StockNote.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kovra {

class BillGrid;

class FrmIssue : public QWidget, public PickListHost {
    Q_OBJECT
public:
    explicit FrmIssue(QWidget* parent = nullptr);
    ~FrmIssue() override;

    enum Column { ColSlNo = 0, ColName, ColRate, ColQty, ColTotal, ColItmIssId, ColItCd };
    // The grid's heading, one "|" between columns, "<" or ">" for the alignment.
    static const char* const HeadingFormat;
    static constexpr int RowsAtStart = 60, RowsForPick = 17, RowsAfterSave = 40;

    QString EntryMode = QStringLiteral("A");
    int ListKind = 0;
    bool SaveBusy = false;
    qint32 RefNo = 0;  // the note on the screen, 0 for a new one
    QString ProposedNo;  // the number the screen last proposed for a new note

    ListQuery GetQuery() override;
    // Opens the note RefNo (held for its change or deletion) and shows it.
    void GetIssueRecord();
    qint32 GetItmIssId(int row);
    void CalculateItemTotal(int row);
    void CalculateTotal();
    // A row the note stores and counts.
    bool isLine(int row) const;
    // Save's refusal of a row that shows something but is no line, named
    // with the cursor on it; false when every such row is a line.
    bool refuseRowNotStored();

protected:
    struct Kind {
        const StockNoteTables& tables;
        const char* name;
        const char* caption;
        const char* heading;
        bool typeFAfterAdd;
    };
    FrmIssue(const Kind& kind, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void add();
    void modifyOrDelete(const QString& mode, QPushButton* button);
    void save();
    void saveNote();
    // After a save that went in: the note cleared, the screen ready for the next.
    void showSaved();
    void view();
    void listPicked(int row);
    void gridKey(int keyCode);
    bool boxKey(QLineEdit* box, QKeyEvent* event);
    void openItemList();
    void paintModes(QPushButton* active);
    void clearNote(int rows);
    void showNote();
    void refuse();
    QLineEdit* box(const char* name) const;
    // The next number, proposed in the number box.
    void proposeNumber();

    Kind kind_;
    // The note on the screen, held for its change or deletion.
    ShownRecord shown_{this, QString::fromLatin1(kind_.caption).trimmed()};
    std::unique_ptr<StockNote> record_;
    QTableWidget* MsfIssue;
    BillGrid* grid_;
    PickList* FraList;
    QPushButton *CmdAdd, *CmdModify, *CmdDelete, *CmdView, *CmdSave, *CmdClose;
    // The note's save token: one whose save was cut off and later found
    // stored is shown as saved.
    SaveToken saveToken_{this, [this] { showSaved(); }};
};

class FrmReturn : public FrmIssue {
    Q_OBJECT
public:
    explicit FrmReturn(QWidget* parent = nullptr);
};

}  // namespace kovra
