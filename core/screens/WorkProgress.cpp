#include "WorkProgress.h"

#include "Database.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <exception>

namespace kovra {

namespace {

// A progress dialog without Cancel that neither Esc nor the window's close
// ends while the work runs.
class StepsDialog : public QProgressDialog {
public:
    StepsDialog(QWidget* parent, const QString& title)
        : QProgressDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("DlgWorkProgress"));
        setWindowTitle(title);
        setCancelButton(nullptr);
        setAutoClose(false);
        setAutoReset(false);
        setMinimumDuration(0);
        setWindowModality(Qt::ApplicationModal);
        setLabelText(title);
        setRange(0, 0);  // a moving bar until the first step is known
        setMinimumWidth(560);  // the title and the steps' words whole
    }
    void finish()
    {
        done_ = true;
        close();
    }
    void reject() override
    {
        if (done_)
            QProgressDialog::reject();
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (done_)
            QProgressDialog::closeEvent(e);
        else
            e->ignore();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape && !done_) {
            e->accept();
            return;
        }
        QProgressDialog::keyPressEvent(e);
    }

private:
    bool done_ = false;
};

}  // namespace

void runWithProgress(QWidget* parent, const QString& title,
                     const std::function<void(const schema::StepProgress&)>& work)
{
    StepsDialog dialog(parent, title);
    QPointer<StepsDialog> shown(&dialog);
    // Each step is shown by the window thread; the work only posts it.
    const schema::StepProgress report = [shown](int step, int steps, const QString& what) {
        QMetaObject::invokeMethod(
            shown.data(),
            [shown, step, steps, what] {
                if (!shown)
                    return;
                // The value last: a modal dialog's setValue() paints at once,
                // and may show a later step's report inside this one.
                shown->setLabelText(QStringLiteral("Step %1 of %2: %3").arg(step).arg(steps).arg(what));
                shown->setRange(0, steps);
                shown->setValue(step - 1);
            },
            Qt::QueuedConnection);
    };
    std::exception_ptr failure;
    QThread* thread = QThread::create([&] {
        try {
            work(report);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    QEventLoop wait;
    QObject::connect(thread, &QThread::finished, &wait, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    dialog.show();
    thread->start();
    // The windows are repainted meanwhile; the dialog, modal, keeps the
    // keys and the mouse away from them.
    wait.exec();
    thread->wait();
    delete thread;
    QApplication::restoreOverrideCursor();
    dialog.finish();
    if (failure)
        std::rethrow_exception(failure);
}

void upgradeCompanyWithProgress(QWidget* parent, Connection& current, const ConnectionSettings& s,
                                const QString& database)
{
    if (!schema::upgradeNeeded(current))
        return;
    runWithProgress(parent, QStringLiteral("Bringing ") + database + QStringLiteral(" up to date for this release"),
                    [&](const schema::StepProgress& report) {
                        Connection own(QStringLiteral("upgrade"));
                        own.open(s, database);
                        schema::upgradeIfNeeded(own, schema::Kind::CompanyBooks, report);
                    });
}

}  // namespace kovra
