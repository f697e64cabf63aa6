#pragma once
// "Setup": the SQL console. A statement runs with "Exec Query" after its
// question, a query fills MshSetup with "Show"; both need the service access
// code and the administrator level. While a Show runs, a dialog with Cancel
// says so at once; a second Show is refused and Close stops the statement,
// waits for it to end and then closes the window.

#include <QWidget>
#include <functional>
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
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* txtString_;
    QLineEdit* txtPassword_;
    QTableView* mshSetup_;
    std::unique_ptr<QStandardItemModel> rows_;
    bool showing_ = false;               // a Show's statement runs
    std::function<void()> cancelShow_;   // stops it, while it runs
    bool closeAfterShow_ = false;        // Close came while it ran
};

}  // namespace kovra
