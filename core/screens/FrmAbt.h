#pragma once
// The About box: the program's version, the maker's details and the program
// update (ProgramUpdate.h says how downloads are checked).

#include <QHash>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace kovra {

class FrmAbt : public QWidget {
    Q_OBJECT
public:
    explicit FrmAbt(QWidget* parent = nullptr);

    // Fetches url + fileName into the download folder, replacing the file.
    // A program file (a name holding ".exe") is kept only when its published
    // signature verifies. False after a failure, which has been shown.
    bool DownLoadFromURL(const QString& url, const QString& fileName);

    // The update check behind the button.
    void checkForUpdate();
    // Once a second: the button's font size follows the clock.
    void tick();

    QTimer* timer() const { return timer_; }

private:
    QLabel* lblVer_;
    QPushButton* cmdUpdt_;
    QTimer* timer_;
    bool running_ = false;
    // The signatures that verified in this check, by file name.
    QHash<QString, QByteArray> verified_;
};

}  // namespace kovra
