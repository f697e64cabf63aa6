#pragma once
// The client details screen "Client Maintainance": the party rows of the
// debtor and creditor ledgers, picked by name and edited.

#include "BankScreen.h"

namespace kovra {

class FrmClientNew : public BankScreen {
    Q_OBJECT
public:
    explicit FrmClientNew(QWidget* parent = nullptr);
    ListQuery GetQuery() override;
    // Every client in the list, shown, with the focus on it.
    void ShowList();
    // The picked client's row into the boxes.
    void GetDetails();
    // False, with "Enter the Client Name", when the name is empty.
    bool Valid();

protected:
    void picked(int row) override;
    QVariant recordKey() const override { return acCode_; }
    bool hasPick() const override { return !acCode_.isEmpty(); }
    void forgetPick() override { acCode_.clear(); }
    bool valid() override { return Valid(); }
    bool duplicates() override { return false; }
    RowChange write(bool addNew) override;
    RowChange deleteRow() override { return RowChange::Refused; }
    DeleteOn deleteOn() const override { return DeleteOn::Elsewhere; }
    void add() override {}
    void remove() override {}
    void view() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLineEdit*> boxes_;  // in the order of the properties below
    QString acCode_;           // the picked client's account code
};

}  // namespace kovra
