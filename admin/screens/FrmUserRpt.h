#pragma once
// "User Actions": the user-activity report of a period for one action,
// chosen by Enter through the action and the two dates.

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace kovra {

class FrmUserRpt : public QWidget {
    Q_OBJECT
public:
    explicit FrmUserRpt(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* cmbActions_;
    QLineEdit* medFromDate_;
    QLineEdit* medToDate_;
};

}  // namespace kovra
