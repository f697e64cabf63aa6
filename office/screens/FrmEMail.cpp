/*
 * Builds the "Send Email" window and sends one message from its boxes through office::sendMail on
 * a worker thread. A progress dialog and a nested event loop keep the window responsive meanwhile.
 * send reads the settings and boxes, starts the transfer, polls the shared atomic counters every
 * 20 ms, then joins the thread and reports the outcome. sendUs fills the address and subject from
 * the settings' support list and the company name before calling send. The event filter opens a
 * file chooser on a double-click in the attachment box and colours a watched widget that takes
 * focus.
 */
#include "FrmEMail.h"

#include "FormStyle.h"
#include "LoginState.h"
#include "Mail.h"
#include "OfficeScreenParts.h"
#include "Seams.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <thread>

namespace kovra {

using office::button;

FrmEMail::FrmEMail(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmEMail"));
    setWindowTitle(QStringLiteral("Send Email"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    txtTo_ = office::textBox(this, "TxtTo", 1000);
    txtSubject_ = office::textBox(this, "TxtSubject", 200);
    txtBody_ = new QPlainTextEdit(this);
    txtBody_->setObjectName(QStringLiteral("TxtBody"));
    txtBody_->setTabChangesFocus(true);
    txtAttachment_ = office::textBox(this, "TxtAttachment", 1000);
    txtAttachment_->setToolTip(QStringLiteral("Double-click to choose the file to attach"));
    cmdSend_ = button(this, "CmdSend", "&Send Mail");
    cmdSendUs_ = button(this, "CmdSendUs", "Send &Us");

    auto* grid = new QGridLayout(this);
    const auto label = [&](const char* caption, QWidget* w, int row) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setBuddy(w);
        grid->addWidget(l, row, 0, Qt::AlignTop);
        grid->addWidget(w, row, 1, 1, 2);
    };
    label("Mail to", txtTo_, 0);
    label("Subject", txtSubject_, 1);
    label("Body", txtBody_, 2);
    label("Attach File", txtAttachment_, 3);
    grid->addWidget(cmdSend_, 4, 1);
    grid->addWidget(cmdSendUs_, 4, 2);
    grid->setRowStretch(2, 1);
    setFixedSize(twipsToPixels(4710), twipsToPixels(4815));

    ApplyFormStyle(this);
    office::frameBoxes(this);
    // Without this filter a double-click in the attachment box would never reach eventFilter, and
    // no file chooser would open.
    txtAttachment_->installEventFilter(this);
    connect(cmdSend_, &QPushButton::clicked, this, &FrmEMail::send);
    connect(cmdSendUs_, &QPushButton::clicked, this, &FrmEMail::sendUs);
}

void FrmEMail::chooseAttachment()
{
    const QString path =
        seams::prompt().openFileName(QStringLiteral("Attach File"), txtAttachment_->text(), QStringLiteral("*.*"));
    // A blank or cancelled choice leaves the box as it was; a chosen path is stored trimmed.
    if (!path.trimmed().isEmpty())
        txtAttachment_->setText(path.trimmed());
}

void FrmEMail::send()
{
    const office::MailSettings settings = office::MailSettings::load();
    const office::MailMessage message{txtTo_->text(), txtSubject_->text(), txtBody_->toPlainText(),
                                      txtAttachment_->text()};

    // The transfer runs beside the window so it can show progress and be
    // cancelled; its own time limit ends a server that stops answering.
    std::atomic<bool> cancel{false}, done{false};
    // The worker's progress callback writes these and the GUI timer reads them, so they are
    // atomic; result is a plain value and is read only after join.
    std::atomic<qint64> sent{0}, total{0};
    office::MailResult result;
    // The thread captures these locals by reference, so worker.join() below must run before send
    // returns.
    std::thread worker([&] {
        result = office::sendMail(
            settings, message,
            [&](qint64 s, qint64 t) {
                sent = s;
                total = t;
            },
            &cancel);
        done = true;
    });
    QProgressDialog progress(QStringLiteral("Sending the mail..."), QStringLiteral("Cancel"), 0, 100, this);
    progress.setObjectName(QStringLiteral("MailProgress"));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if the transfer takes over 500 ms. With auto reset and close off,
    // reaching 100 neither hides nor resets it before the worker is done.
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // Cancel only raises the flag that sendMail watches; the loop still waits for the worker to
    // set done.
    connect(&progress, &QProgressDialog::canceled, this, [&cancel] { cancel = true; });
    QEventLoop loop;
    QTimer tick;
    connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done) {
            loop.quit();
            return;
        }
        const qint64 whole = total;
        // Percent of bytes sent: 3000 of 12000 shows 25. A total of 0, reported before any count
        // arrives, shows 0 and avoids dividing by zero.
        progress.setValue(whole > 0 ? static_cast<int>(sent * 100 / whole) : 0);
    });
    tick.start(20);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A worker that has already finished needs no loop; otherwise the timer quits the loop once
    // done is set.
    if (!done)
        loop.exec();
    worker.join();
    QApplication::restoreOverrideCursor();
    progress.close();

    switch (result.outcome) {
    case office::MailResult::Outcome::Sent:
        seams::prompt().message(QStringLiteral("Success"));
        break;
    case office::MailResult::Outcome::Refused:
        // A refusal that carries the generic failure text is shown as a critical error; any other
        // refusal text is shown as a warning.
        if (result.text == office::SendFailedText)
            seams::prompt().message(result.text, QStringLiteral("Error"), MsgIcon::Critical);
        else
            seams::prompt().message(result.text, {}, MsgIcon::Warning);
        break;
    case office::MailResult::Outcome::Failed:
        seams::prompt().message(office::SendFailedText, QStringLiteral("Error"), MsgIcon::Critical);
        break;
    }
}

void FrmEMail::sendUs()
{
    const office::MailSettings settings = office::MailSettings::load();
    if (settings.supportList.isEmpty()) {
        seams::prompt().message(
            QStringLiteral("No support address is set: enter it as Mail/SupportList in the settings."), {},
            MsgIcon::Warning);
        return;
    }
    // The support list becomes one comma-separated To line, and the subject is the company name
    // and the default entry date as dd/MM/yyyy.
    txtTo_->setText(settings.supportList.join(u','));
    txtSubject_->setText(QStringLiteral("Email From ") + CmpName + QStringLiteral("  ") +
                         DefEntryDate.toString(QStringLiteral("dd/MM/yyyy")));
    send();
}

bool FrmEMail::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtAttachment_ && event->type() == QEvent::MouseButtonDblClick) {
        chooseAttachment();
        return true;
    }
    if (event->type() == QEvent::FocusIn)
        if (auto* w = qobject_cast<QWidget*>(watched))
            SetFocusColor(w, this);
    return QWidget::eventFilter(watched, event);
}

void FrmEMail::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, false);
    QWidget::closeEvent(event);
}

}  // namespace kovra
