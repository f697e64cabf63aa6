#pragma once
// The plan-type screen: names the groups of plans (type 1: the plans members
// register with) with their purchase number.

#include "NetworkScreen.h"

namespace kovra {

class FrmKitPlan : public network::NetworkScreen {
    Q_OBJECT
public:
    explicit FrmKitPlan(QWidget* parent = nullptr);
    ListQuery GetQuery() override;
    // The tests of the boxes; a taken name is told even after another refusal.
    bool Valid();

protected:
    void add() override;
    void modify() override;
    void remove() override;
    void save() override;
    void view() override;
    void picked(int row) override;

private:
    QLineEdit* txtName_;
    QLineEdit* txtPrhNo_;
    qint64 pickedCode_ = 0;
};

}  // namespace kovra
