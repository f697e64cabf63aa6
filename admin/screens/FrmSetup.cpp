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
#include <QEventLoop>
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

FrmSetup::~FrmSetup() = default;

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
    if (!SetupCodeMatches(txtPassword_->text()))
        return;
    QString note;
    sqlconsole::ShowOptions options;
    options.note = &note;
    // The window stays drawn while the statement runs, with a Cancel that
    // stops it on the server.
    options.wait = [this](const std::function<bool()>& finished, const std::function<void()>& cancel) {
        QProgressDialog running(QStringLiteral("Running the statement..."), QStringLiteral("Cancel"), 0, 0, this);
        running.setObjectName(QStringLiteral("ShowRunning"));
        running.setWindowTitle(windowTitle());
        running.setWindowModality(Qt::WindowModal);
        running.setMinimumDuration(300);
        QEventLoop loop;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (finished())
                loop.quit();
        });
        connect(&running, &QProgressDialog::canceled, &loop, [&] {
            running.setLabelText(QStringLiteral("Stopping the statement..."));
            cancel();
        });
        poll.start(20);
        if (!finished())
            loop.exec();
    };
    try {
        auto rows = sqlconsole::show(Cn(), txtString_->toPlainText(), CurrentUser(), options);
        mshSetup_->setModel(rows.get());
        rows_ = std::move(rows);
    } catch (const DbError& e) {
        // The rows of an earlier Show would read as this one's.
        mshSetup_->setModel(nullptr);
        rows_.reset();
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        return;
    }
    if (!note.isEmpty())
        seams::prompt().message(note);
    txtString_->setFocus();
}

}  // namespace kovra
