#pragma once
// "Muster Roll Entry": the employees of a day with their times in and out,
// and the day's list as a text report.

#include "EntrySession.h"
#include "PickList.h"
#include "ShownRecord.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kovra {

class IoTrn;
namespace payroll {
class ModeButtons;
class MusterGrid;
}  // namespace payroll

class FrmDailyInEntry : public QWidget, public PickListHost {
    Q_OBJECT
public:
    explicit FrmDailyInEntry(QWidget* parent = nullptr);
    ~FrmDailyInEntry() override;
    ListQuery GetQuery() override;
    QString mode() const { return session_.letter(); }

    enum ListKind { EmployeeList = 1, DayList = 3 };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdAdd();
    void openDays(VoucherMode mode);
    void cmdSave();
    void cmdView();
    void reset();
    void showMonth(const QDate& date);
    void dateEnter();
    // The date typed and not entered, taken before an action or a function key.
    void takeDate();
    void showEmployees();
    void listPicked(int row);
    void loadDay(int refNo);
    // Day `refNo` opened for the mode chosen: read as stored, then shown.
    void openDay(int refNo);
    bool gridKey(QKeyEvent* e);

    QLineEdit* medDate_;
    QLineEdit* txtYear_;
    QLineEdit* txtMonth_;
    payroll::MusterGrid* muster_;
    QTableWidget* grid_;
    PickList* fraList_;
    QPushButton *cmdAdd_, *cmdModify_, *cmdDelete_, *cmdSave_, *cmdClose_;
    payroll::ModeButtons* modeButtons_;
    std::unique_ptr<IoTrn> ioTrn_;
    ListKind listKind_ = EmployeeList;
    payroll::EntrySession session_;  // the mode and the day picked for Modify or Delete
    ShownRecord shown_{this, QStringLiteral("Day")};  // that day, held for its change or deletion
};

}  // namespace kovra
