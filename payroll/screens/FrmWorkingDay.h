#pragma once
// "WORKING DAY ENTRY": the working days of each month, April to March; Enter
// in a month's box stores its number at once.

#include <QWidget>
#include <vector>

class QLineEdit;

namespace kovra {

class FrmWorkingDay : public QWidget {
    Q_OBJECT
public:
    explicit FrmWorkingDay(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Month {
        QLineEdit* box;
        int month;
        int next, previous;  // indexes of the boxes Enter/Down and Up move to
    };
    std::vector<Month> months_;
};

}  // namespace kovra
