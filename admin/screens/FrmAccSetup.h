#pragma once
// "Accounts & General Setup": the company's settings, its financial year and
// audit lock, and this workstation's folders and printers.

#include "MasterForm.h"
#include "ShownRecord.h"

#include <QWidget>

class QLineEdit;

namespace kovra {

class PrinterList;
struct AccSetupEntry;

class FrmAccSetup : public QWidget {
    Q_OBJECT
public:
    explicit FrmAccSetup(QWidget* parent = nullptr);

    // The year start is a date and the first filled folder exists; else the
    // refusal is shown and its box focused.
    bool Valid();
    // Toggles a folder or printer box between locked and open for typing.
    void LockUnlockInput(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showEntry(const AccSetupEntry& e);
    AccSetupEntry entry() const;
    void save();

    MasterForm form_;
    QLineEdit *txtNetWork_, *txtPrintDate_, *txtPrintConfirm_, *txtLdgFullPage_, *txtPrintLedger_, *txtCshCrdChk_,
        *txtEntryDate_, *txtColorGlobal_, *txtFontGlobal_, *txtFontSizeType_;
    QLineEdit *medFinYear_, *medFinYearTo_, *medAudLockDate_;
    QLineEdit *txtLocalFolderBkp_, *txtLanFolderBkp_, *txtDataFolder_, *txtAutoUpdate_, *txtDefaultPrinter_,
        *txtReportPrinter_;
    PrinterList* lstPrinters_;
    ShownRecord shown_{this, QStringLiteral("Setup")};  // the company's settings as loaded, held for the save
    ShownRecord listed_{this, QStringLiteral("Company")};  // the company list's entry, which the save gives the year
};

// "General Setup": the year and audit-lock boxes, styled and nothing more.
class FrmGeneralSettings : public QWidget {
    Q_OBJECT
public:
    explicit FrmGeneralSettings(QWidget* parent = nullptr);

private:
    MasterForm form_;
};

}  // namespace kovra
