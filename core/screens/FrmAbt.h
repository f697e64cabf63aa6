#pragma once
// The About box: the program's version, the maker's details and the program
// update (ProgramUpdate.h says how downloads are checked).

#include "ProgramUpdate.h"

#include <QSet>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace kovra {

class FrmAbt : public QWidget {
    Q_OBJECT
public:
    explicit FrmAbt(QWidget* parent = nullptr);

    // Fetches url + fileName into the download folder, replacing the file.
    // A program file (a name holding ".exe") is kept only when it matches the
    // signed manifest of this check. False after a failure, which has been shown.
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
    // Fetches and verifies this check's manifest; false after a shown failure.
    bool fetchManifest(const QString& url);
    // The downloaded file `name` still matches the manifest, as it lies on disk.
    bool keptFileMatches(const QString& name) const;

    // This check's signed manifest, and the program files kept against it.
    std::optional<update::Manifest> manifest_;
    QSet<QString> kept_;
};

}  // namespace kovra
