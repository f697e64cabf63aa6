#pragma once
// "Leave Entry": per date and site, the days of leave monthly employees take
// and what each costs them.

#include "PickedCode.h"
#include "SheetScreen.h"

namespace kovra {

class FrmLeave : public payroll::SheetScreen {
    Q_OBJECT
public:
    explicit FrmLeave(QWidget* parent = nullptr);
    ListQuery GetQuery() override;

    enum ListKind { Sheets = SheetList, Sites = 2, Employees = 3 };
    static constexpr int Rows = 1000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void getDetails() override;
    void deleteSheet(int refNo) override;
    const payroll::SheetTables& sheetTables() const override;
    void cmdSave() override;
    void picked(int row) override;
    void showAmount(int row) override;
    void backFromList() override;
    void emptyScreen(int rows) override;

private:
    void findSheet();
    void nextColumn();
    bool gridKey(int keyCode, bool types);
    bool siteKey(int keyCode);
    // The site box as it stands, as Enter takes it: a name typed over the
    // pick is the site it names; one no site has opens the list (false).
    bool settleSite();
    // The site typed and not entered, taken before an action or as the
    // clerk leaves it: over lines on the screen the site Save writes them
    // under; over an empty grid it opens that date and site's sheet, as Enter does.
    void takeSite();

    QLineEdit* txtSite_;
    PickedCode sitePick_;  // the site picked for the box
    int site_ = 0;         // its code, 0 when none
    bool saving_ = false;
};

}  // namespace kovra
