#pragma once
// "General Setup" of printing: how bills are printed, lines per page, the
// second (KOT) and default printers, blank lines around tickets and bills,
// and this workstation's counter and screen-size reductions.

#include "PrinterSetup.h"
#include "ShownRecord.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kovra {

class PrinterList;

class FrmPrinterSetupGeneral : public QWidget {
    Q_OBJECT
public:
    explicit FrmPrinterSetupGeneral(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void save();
    void resetBots();

    QRadioButton *optBillPreprintYes_, *optBillPreprintNo_, *optPrhY_, *optPrhN_, *optPrePrint_, *optNormalPrnt_,
        *optKotPrinterYes_, *optKotPrinterNo_, *optRlfYes_, *optRlfNo_;
    QLineEdit *txtLine_, *txtStValue_, *txtFHeight_, *txtFWidth_, *txtKotPrinter_, *txtDefaultPrinter_,
        *txtLinesBeforeOt_, *txtLinesAfterOt_, *txtLinesBeforeBill_, *txtLinesAfterBill_, *txtGraceTime_,
        *txtLxTax1_, *txtLxTax2_, *txtCtr_;
    QComboBox *cmbSite_, *cmbMsr_;
    PrinterList* lstPrinters_;
    ShownRecord shown_{this, QStringLiteral("Printer setup")};  // the company's printing row as loaded, held for the save
    PrinterSetup loaded_;  // what the window showed: the workstation's printers change only where the clerk changed them
};

}  // namespace kovra
