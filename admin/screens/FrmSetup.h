#pragma once
// "Setup": the SQL console. A statement runs with "Exec Query" after its
// question, a query fills MshSetup with "Show"; both need the service access
// code and the administrator level.

#include <QWidget>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QStandardItemModel;
class QTableView;

namespace kovra {

class FrmSetup : public QWidget {
    Q_OBJECT
public:
    explicit FrmSetup(QWidget* parent = nullptr);
    ~FrmSetup() override;

    void execQuery();
    void showQuery();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* txtString_;
    QLineEdit* txtPassword_;
    QTableView* mshSetup_;
    std::unique_ptr<QStandardItemModel> rows_;
};

}  // namespace kovra
