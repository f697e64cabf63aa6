#pragma once
// The closing-stock screen: adds the value of the closing stock on a date, and
// changes or deletes one picked from the list of values.

#include "Decimal.h"
#include "ShownRecord.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kovra {

class FrmClsStkAcc : public QWidget {
    Q_OBJECT
public:
    explicit FrmClsStkAcc(QWidget* parent = nullptr);

    QString mode() const { return mode_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void add();
    void modify();
    void remove();
    void save();
    void openList();
    // Saves `value` of `date` over the value picked to change; false when
    // refused, the window staying as it is.
    bool changePicked(const QDate& date, Decimal value);
    void picked(int row);
    // The listed rows of `date` are the values stored for it now.
    bool listedAsStored(const QDate& date) const;

    QLineEdit* medDate_;
    QLineEdit* txtTotAmt_;
    QPushButton* cmdSave_;
    QGroupBox* fraList_;
    QTableWidget* msfList_;
    QString mode_ = QStringLiteral("A");
    ShownRecord shown_{this, QStringLiteral("Closing Entry")};  // the date picked, as stored then
    int pickedClass_ = 0;  // the class of the value picked to change
};

}  // namespace kovra
