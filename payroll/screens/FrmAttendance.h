#pragma once
// "Attendance Entry": a day's sheet of employees with the days worked, the
// overtime hours added and deducted, the site and the line's amount.

#include "SheetScreen.h"

namespace kovra {

class FrmAttendance : public payroll::SheetScreen {
    Q_OBJECT
public:
    explicit FrmAttendance(QWidget* parent = nullptr);
    ListQuery GetQuery() override;

    enum ListKind { Sheets = SheetList, SheetSite = 2, Employees = 3, LineSite = 4 };
    static constexpr int Rows = 200;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void getDetails() override;
    void deleteSheet(int refNo) override;
    const payroll::SheetTables& sheetTables() const override;
    void cmdSave() override;
    void picked(int row) override;
    void showAmount(int row) override;
    void backFromList() override;

private:
    void nextColumn();
    bool gridKey(int keyCode, bool types);
    void dateEnter();
    // A date typed and not entered, taken before an action or as the clerk
    // leaves it: over lines on the screen it is the date Save writes them
    // under, refused when another sheet has it; over an empty grid it opens
    // that date's sheet, as Enter does.
    void takeDate();

    int sheetSite_ = 0;  // the loaded sheet's site; 0 for the sheets this screen makes
};

}  // namespace kovra
