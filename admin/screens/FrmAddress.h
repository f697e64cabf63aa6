#pragma once
// "ADDRESS UPDATION": the company's letterhead, saved as its one row.

#include "MasterForm.h"
#include "ShownRecord.h"

#include <QList>
#include <QWidget>

class QLineEdit;

namespace kovra {

class FrmAddress : public QWidget {
    Q_OBJECT
public:
    explicit FrmAddress(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save();

    MasterForm form_;
    QList<QLineEdit*> boxes_;  // in the order of the letterhead's fields
    ShownRecord shown_{this, QStringLiteral("Letterhead")};  // as loaded, held for the save
};

}  // namespace kovra
