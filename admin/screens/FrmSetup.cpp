#include "FrmSetup.h"

#include "AdminAccess.h"
#include "Database.h"
#include "FormStyle.h"
#include "Seams.h"
#include "SetupCode.h"
#include "SqlConsole.h"
#include "User.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <optional>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QStandardItemModel>
#include <QTableView>

namespace kovra {

FrmSetup::FrmSetup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmSetup"));
    setWindowTitle(QStringLiteral("Setup"));

    txtString_ = new QPlainTextEdit(this);
    txtString_->setObjectName(QStringLiteral("TxtString"));
    txtString_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName(QStringLiteral("TxtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    txtPassword_->setPlaceholderText(QStringLiteral("Access code"));
    txtPassword_->installEventFilter(this);
    mshSetup_ = new QTableView(this);
    mshSetup_->setObjectName(QStringLiteral("MshSetup"));
    mshSetup_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* cmdExec = new QPushButton(QStringLiteral("Exec Query"), this);
    cmdExec->setObjectName(QStringLiteral("CmdExec"));
    auto* cmdShow = new QPushButton(QStringLiteral("Show"), this);
    cmdShow->setObjectName(QStringLiteral("CmdShow"));
    auto* cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("CmdClose"));
    connect(cmdExec, &QPushButton::clicked, this, &FrmSetup::execQuery);
    connect(cmdShow, &QPushButton::clicked, this, &FrmSetup::showQuery);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(txtString_, 0, 0, 1, 4);
    grid->addWidget(txtPassword_, 1, 0);
    grid->addWidget(cmdExec, 1, 1);
    grid->addWidget(cmdShow, 1, 2);
    grid->addWidget(cmdClose, 1, 3);
    grid->addWidget(mshSetup_, 2, 0, 1, 4);
    grid->setRowStretch(2, 1);

    resize(720, 520);
    ApplyFormStyle(this);
    refuseBelowAdministrator(this);
}

// Taken away while a Show runs: its statement is stopped (the Show then
// ends without the window).
FrmSetup::~FrmSetup()
{
    if (cancelShow_)
        cancelShow_();
}

bool FrmSetup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPassword_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtString_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A wrong or empty code does nothing, and says nothing.
void FrmSetup::execQuery()
{
    if (!SetupCodeMatches(txtPassword_->text()))
        return;
    // Asked before the transaction opens: the Yes is the commit.
    if (!seams::prompt().askYesNo(QStringLiteral("Are you Sure to Continue (Y/N)")))
        return;
    try {
        sqlconsole::execute(Cn(), txtString_->toPlainText(), CurrentUser());
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        return;
    }
    seams::prompt().message(QStringLiteral("Success"));
    txtString_->setFocus();
}

void FrmSetup::showQuery()
{
    if (showing_ || !SetupCodeMatches(txtPassword_->text()))
        return;
    QString note;
    sqlconsole::ShowOptions options;
    options.note = &note;
    const QPointer<FrmSetup> self(this);
    // The window stays drawn while the statement runs, under a dialog shown
    // at once with a Cancel that stops it on the server. The dialog is the
    // window's child: it goes with the window, whatever ends first.
    options.wait = [this, self](const std::function<bool()>& finished, const std::function<void()>& cancel) {
        const QPointer<QProgressDialog> running =
            new QProgressDialog(QStringLiteral("Running the statement..."), QStringLiteral("Cancel"), 0, 0, this);
        running->setObjectName(QStringLiteral("ShowRunning"));
        running->setWindowTitle(windowTitle());
        running->setWindowModality(Qt::WindowModal);
        running->setAutoClose(false);
        running->setAutoReset(false);
        const auto stop = [running, cancel] {
            if (running)
                running->setLabelText(QStringLiteral("Stopping the statement..."));
            cancel();
        };
        cancelShow_ = stop;
        connect(running, &QProgressDialog::canceled, running, stop);
        running->show();
        QEventLoop loop;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (finished())
                loop.quit();
        });
        poll.start(20);
        if (!finished())
            loop.exec();
        if (self)
            cancelShow_ = nullptr;
        delete running.data();
    };
    showing_ = true;
    std::unique_ptr<QStandardItemModel> rows;
    std::optional<DbError> failed;
    try {
        rows = sqlconsole::show(Cn(), txtString_->toPlainText(), CurrentUser(), options);
    } catch (const DbError& e) {
        failed = e;
    }
    if (!self)
        return;
    showing_ = false;
    if (closeAfterShow_) {
        // Closed while it ran: the statement was stopped; the window goes now.
        QTimer::singleShot(0, this, [this] { closeScreen(this); });
        return;
    }
    if (failed) {
        // The rows of an earlier Show would read as this one's.
        mshSetup_->setModel(nullptr);
        rows_.reset();
        seams::prompt().message(failed->text(), {}, MsgIcon::Critical);
        return;
    }
    mshSetup_->setModel(rows.get());
    rows_ = std::move(rows);
    if (!note.isEmpty())
        seams::prompt().message(note);
    txtString_->setFocus();
}

// Closed while a Show runs (the window's Close, the main window's close or
// the program's end): the statement is stopped and the window closes once
// it has ended, never under it.
void FrmSetup::closeEvent(QCloseEvent* event)
{
    if (showing_) {
        closeAfterShow_ = true;
        if (cancelShow_)
            cancelShow_();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace kovra
