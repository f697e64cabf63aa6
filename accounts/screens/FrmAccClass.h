#pragma once
// The account-class screen: adds classes ("types") that ledger heads may
// point to, and renames a class picked from the list.

#include "Acc.h"
#include "PickList.h"
#include "ShownRecord.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kovra {

class FrmAccClass : public QWidget, public PickListHost {
    Q_OBJECT
public:
    explicit FrmAccClass(QWidget* parent = nullptr);

    // The class list (list kind 1); empty in any other kind.
    ListQuery GetQuery() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void add();
    void modify();
    void save();
    // Another class already has the name in the box: says so.
    bool duplicate();
    void tellTaken();

    QLineEdit* txtClass_;
    QPushButton* cmdAdd_;
    QPushButton* cmdModify_;
    QPushButton* cmdDelete_;
    QPushButton* cmdSave_;
    QPushButton* cmdClose_;
    PickList* fraList_;
    QString mode_ = QStringLiteral("A");
    int listKind_ = 0;
    Acc acc_;  // the class being edited: AcClass, AcClassName
    ShownRecord shown_{this, QStringLiteral("Class")};  // the class picked, as stored then
};

}  // namespace kovra
