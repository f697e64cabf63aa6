#pragma once
// "Service Calls": job cards added, changed or deleted through the call list,
// the article picked from the item list, a job card printed after each save,
// and the register of pending calls.

#include "OfficeScreenParts.h"
#include "PickList.h"
#include "ShownRecord.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kovra {

class FrmCall : public QWidget, public PickListHost {
    Q_OBJECT
public:
    explicit FrmCall(QWidget* parent = nullptr);

    // Kind 0: calls by number or by name; kind 1: items by name.
    ListQuery GetQuery() override;

    QString mode() const { return mode_; }
    qint64 currentRefNo() const { return refNo_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Today for the call and the sale, ten days on for the finish.
    void newCallDates();
    void add();
    void openCallList(const QString& mode);
    void openItemList();
    void picked(int row);
    void listClosed();
    void Getcalldetail(qint64 refNo);
    void save();
    void PrintCard();
    void PendingReport();

    QLineEdit *txtCallNo_, *medCallDate_, *txtSection_, *txtName_, *txtAdd1_, *txtAdd2_, *txtAdd3_, *txtPhone_,
        *txtMob_, *txtAmc_, *txtComplent_, *txtItem_, *medSale_, *txtNarration_, *txtEngeneer_, *txtServiceExpence_,
        *txtServiceCharge_, *medFinishDate_, *txtStatus_;
    QPushButton *cmdAdd_, *cmdModify_, *cmdDelete_, *cmdSave_, *cmdView_, *cmdClose_, *cmdSetup_;
    PickList* fraList_;
    QString mode_ = QStringLiteral("A");
    qint64 refNo_ = 0;
    QString pickedNo_;  // the call number the call shown was picked by
    ShownRecord shown_{this, QStringLiteral("Service Call")};  // the call picked, held for its save or delete
    QString proposedNo_;  // the job card number last proposed in the number box
    bool noTyped_ = false;  // the clerk typed into the number box since Add
    int listKind_ = 0;  // 0 calls, 1 items
};

// "SERVICE REPORT": the register of finished calls over a range of finish dates.
class frmservicerRep : public QWidget {
    Q_OBJECT
public:
    explicit frmservicerRep(QWidget* parent = nullptr);
    void ShowReport();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit *medFromDate_, *medToDate_;
    QPushButton* command1_;
};

}  // namespace kovra
