#pragma once
// The ledger-merging screen: moves everything that refers to one ledger (the
// source) to another (the destination), with or without the openings.

#include "PickList.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kovra {

class FrmAccHeadMerging : public QWidget, public PickListHost {
    Q_OBJECT
public:
    enum ListMode { SourceList = 1, DestinationList };

    explicit FrmAccHeadMerging(QWidget* parent = nullptr);

    ListQuery GetQuery() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void openList(int listMode);
    void picked(int row);
    void merge();

    QLineEdit* txtSource_;
    QLineEdit* txtDestination_;
    QCheckBox* chkOpbal_;
    QPushButton* cmdSave_;
    PickList* fraList_;
    int listMode_ = 0;
    QString sourceCode_, destinationCode_;
};

}  // namespace kovra
