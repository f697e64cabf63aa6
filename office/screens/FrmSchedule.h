#pragma once
// "Schedule": dated entries with particulars, a reminder date and time, a
// number of times, a frequency, a status and a sound, added, changed through
// the list of particulars, or deleted.

#include "OfficeScreenParts.h"
#include "PickList.h"
#include "ShownRecord.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kovra {

class FrmSchedule : public QWidget, public PickListHost {
    Q_OBJECT
public:
    explicit FrmSchedule(QWidget* parent = nullptr);

    // Entries by particulars beginning with the search text.
    ListQuery GetQuery() override;

    QString mode() const { return mode_; }
    qint64 currentRefNo() const { return refNo_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The clock's date and time in the date and reminder boxes.
    void newEntryTimes();
    void add();
    void openList(const QString& mode, QPushButton* pressed);
    void picked(int row);
    void save();
    void paintModes(QPushButton* active);
    bool statusKey(int keyCode, const QString& typed);

    QLineEdit *medDate_, *medTime_, *medRemDate_, *medRemTime_, *txtNoTimes_, *txtFrequency_, *txtPartcular_,
        *txtStatus_, *txtSound_;
    QPushButton *cmdAdd_, *cmdModify_, *cmdDelete_, *cmdSave_, *cmdClose_;
    PickList* fraList_;
    QString mode_ = QStringLiteral("A");
    qint64 refNo_ = 0;
    ShownRecord shown_{this, QStringLiteral("Schedule")};  // the entry picked, held for its save or delete
};

}  // namespace kovra
