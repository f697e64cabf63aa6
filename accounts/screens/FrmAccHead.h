#pragma once
// The ledger-head screen: adds a ledger under a group picked by walking down
// the three head levels, with its display name, account class, side and
// opening balance; modifies a ledger picked from the list, moving it to
// another group when another is picked; deletes a ledger that has no opening
// balance and that nothing refers to. Opening it creates the fixed ledgers
// that are missing.

#include "Acc.h"
#include "HdLevel.h"
#include "PickList.h"
#include "PickedCode.h"
#include "SaveToken.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kovra {

class FrmAccHead : public QWidget, public PickListHost {
    Q_OBJECT
public:
    // What the pick list shows.
    enum ListMode { Level1 = 1, Level2, Level3, Classes, Ledgers };

    explicit FrmAccHead(QWidget* parent = nullptr);

    ListQuery GetQuery() override;

    QString mode() const { return mode_; }
    int listMode() const { return listMode_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void add();
    void modify();
    void remove();
    void save();
    // The Save in hand; save() runs it carrying the ledger's save token.
    void saveLedger();
    // The ledger saved (or found saved once the server answered for a save
    // cut off at its commit): the boxes emptied for the next.
    void showSaved();

    // Enter (or a double click) in one of the boxes; true when handled.
    bool enterIn(QLineEdit* box);
    // Another ledger of the books already has the typed name: says so.
    bool nameTaken();
    void startGroupChain();
    void openList(int listMode);
    void refillList();
    void picked(int row);
    void pickLedger(int row);
    void deleteLedger();
    // A pick list row, trimmed.
    QString cell(int row, int column) const;

    QLineEdit* txtLdgrName_;
    QLineEdit* txtLdgrDisp_;
    QLineEdit* txtGroup_;
    QLineEdit* txtClass_;
    QLineEdit* txtCrDr_;
    QLineEdit* txtOpBal_;
    QWidget* fraButtons_;
    QPushButton* cmdSave_;
    QPushButton* cmdDelete_;
    PickList* fraList_;

    QString mode_ = QStringLiteral("A");
    int listMode_ = 0;
    bool groupChain_ = false;
    // Add, Modify and Delete begin afresh in `mode`.
    void startOver(const QString& mode);
    Acc acc_;       // the ledger being edited; released after every save
    HdLevel head_;  // the groups picked so far
    // The group and the class picked for their boxes (or loaded with the
    // ledger), taken as they stand before a save: a group typed over is no
    // group until one is picked, a class typed over is the class it names
    // (the class list opens for a name no class has).
    PickedCode group_, class_;
    bool settlePicks();
    bool settleClass();
    // The ledger's save token: a save cut off at its commit is answered, by
    // the ledger's name, by itself once the server answers.
    SaveToken saveToken_{this, [this] { showSaved(); }};
};

}  // namespace kovra
