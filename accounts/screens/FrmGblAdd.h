#pragma once
// "Global Entry Addition": adds, changes and deletes global entries (see
// GblTrn.h). The debit and credit heads and the site are picked from lists;
// the boxes show names and the screen keeps the codes apart.

#include "OpenedDocument.h"
#include "PickList.h"
#include "PickedCode.h"
#include "SaveToken.h"

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kovra {

class FrmGblAdd : public QWidget, public PickListHost {
    Q_OBJECT
public:
    // List kinds.
    enum { EntryList = 1, DebitList = 2, CreditList = 3, SiteList = 4 };

    explicit FrmGblAdd(QWidget* parent = nullptr);

    ListQuery GetQuery() override;
    // Lists everything of the current list kind and focuses the list.
    void ShowList();
    // True when the boxes may be saved; otherwise says why and focuses the box.
    bool Valid();
    // Shows the entry whose number the screen holds.
    void GetDetails();

    QString mode() const { return mode_; }
    int entryNo() const { return entryNo_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void add();
    void modify(const QString& mode);
    void save();
    // After a save that went in: the boxes cleared, the screen ready for the next.
    void showSaved();
    void picked(int row);
    void openList(int kind);
    bool fieldKey(QWidget* field, int keyCode);

    QLineEdit* medDate_;
    QLineEdit* txtDCode_;
    QLineEdit* txtCCode_;
    QLineEdit* txtAmt_;
    QLineEdit* txtNarr1_;
    QLineEdit* txtNos_;
    QLineEdit* txtSite_;
    QRadioButton* optPerEntry_;
    QRadioButton* optPerYear_;
    QPushButton* cmdSave_;
    PickList* fraList_;

    QString mode_ = QStringLiteral("A");
    int listKind_ = EntryList;
    int entryNo_ = 0;
    OpenedDocument opened_;  // the entry in hand as it was stored when picked
    // The debit and credit heads picked for their boxes; a head typed over
    // is no head until one is picked again.
    PickedCode debit_, credit_;
    bool saving_ = false;
    // The entry's save token: one whose save was cut off and later found
    // stored is shown as saved.
    SaveToken saveToken_{this, [this] { showSaved(); }};
};

}  // namespace kovra
