#pragma once
// The window every trade register runs from: the period window's two dates,
// a column of options on the right, a row of buttons below, and the two VAT
// buttons, hidden as they always were: "Vat Report ToExcel" exports the VAT
// purchase list of the period to a spreadsheet, "Vat Purchase Report" (on
// the item-wise windows) prints it. Enter in the To box
// with valid dates runs the window's ShowReport, whose report file then
// opens in the report viewer; a failed query or write shows its message and
// leaves the earlier file as it was.

#include "PeriodWindow.h"

#include <QDate>
#include <functional>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace kovra {

class Connection;

class TradeRegisterWindow : public PeriodWindow {
    Q_OBJECT
public:
    // The register itself, run for the dates in the boxes.
    virtual void ShowReport() = 0;

    QPushButton* vatReport() const { return vatReport_; }
    QPushButton* command2() const { return command2_; }

    // The VAT purchase list of the period into "purchase.xlsx", shown in the
    // workbook viewer; the VAT purchase report "RawPrh.txt" in the report
    // viewer. Both only while the boxes hold dates.
    void ExportToExcel();
    void VatPurchaseReport();

protected:
    TradeRegisterWindow(const QString& name, const QString& caption, QWidget* parent);
    // An option in the right-hand column.
    QRadioButton* addOption(const char* name, const QString& caption, bool checked = false);
    // A tick box in the right-hand column.
    QCheckBox* addTick(const char* name, const QString& caption);
    // A button in the row below the dates.
    QPushButton* addButton(const char* name, const QString& caption);
    // "Vat Purchase Report" (VATReport) and "Vat Report ToExcel" (Command2),
    // hidden; `withReport`: VATReport prints the VAT purchase report (else it does nothing).
    void addHiddenVatButtons(bool withReport);
    // Both boxes' dates; false when either is not a date.
    bool period(QDate& from, QDate& to) const;
    // Runs a report body, then shows its file in the viewer, or the failure's message.
    void showReport(const std::function<void()>& body);
    // A register of the boxes' period, shown in the viewer.
    void showPeriodReport(void (*write)(Connection&, const QDate&, const QDate&));
    // Runs an export that opens its own file: only the failure's message.
    void runExport(const std::function<void()>& body);
    // Puts the focus back in the From box with the caret at its start.
    void backToFrom();

    void run() override;

private:
    QVBoxLayout* options_;
    QHBoxLayout* buttons_;
    QPushButton* vatReport_ = nullptr;
    QPushButton* command2_ = nullptr;
};

}  // namespace kovra
