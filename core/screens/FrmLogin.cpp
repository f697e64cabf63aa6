#include "FrmLogin.h"
#include "ClerkStep.h"
#include "ClrSetup.h"
#include "CompanyHold.h"
#include "CompanyListBox.h"
#include "DataAccess.h"
#include "Database.h"
#include "FirstRun.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "KeysHeldTwice.h"
#include "LoginState.h"
#include "PostedSites.h"
#include "RegSettings.h"
#include "SaveToken.h"
#include "Schema.h"
#include "ScreenRegistry.h"
#include "Seams.h"
#include "Startup.h"
#include "User.h"
#include "WorkProgress.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra {

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// The server login of this run: the one start-up connected with.
ConnectionSettings serverLogin()
{
    ConnectionSettings s = ConnectionSettings::load();
    if (!DbUser.isEmpty()) {
        s.user = DbUser;
        s.password = ConnectedWithPassword ? DbPassword : QString();
    }
    return s;
}

// Until the main window is built: the company that is open.
QWidget* placeholderMainWindow()
{
    LoadCompanyAddress();
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("FrmMdiPending"));
    w->setWindowTitle(CmpName.isEmpty() ? QStringLiteral("Kovra Accounting System") : CmpName);
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(label(w, "LblCompany", CmpName));
    layout->addWidget(label(w, "LblStatus",
                            QStringLiteral("Logged in as %1. The main window is not built yet.").arg(CurUserName)));
    w->resize(480, 120);
    QObject::connect(w, &QObject::destroyed, [] {
        try {
            CurrentUser().UserLogOut();
        } catch (const DbError&) {
        }
    });
    return w;
}

}  // namespace

FrmLogin::FrmLogin(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmLogin"));
    setWindowTitle(QStringLiteral("Login"));

    cmbCompany_ = new QComboBox(this);
    cmbCompany_->setObjectName(QStringLiteral("CmbCompany"));
    cmbCompany_->setEditable(true);
    cmbCompany_->setInsertPolicy(QComboBox::NoInsert);
    txtUserName_ = new QLineEdit(this);
    txtUserName_->setObjectName(QStringLiteral("TxtUserName"));
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName(QStringLiteral("TxtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    cmdOk_ = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk_->setObjectName(QStringLiteral("CmdOk"));
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("CmdCancel"));
    lblHost_ = label(this, "LblHost");
    lblVersion_ = label(this, "LblVersion");
    lblCmp_ = label(this, "LblCmp");
    lblCmp_->setAlignment(Qt::AlignCenter);
    lblDateTime_ = label(this, "LblDateTime");
    lblDateTime_->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // The version follows the host name at once ("WS1-1.0.25"): its label
    // begins with the dash that joins the two, and standing apart it read
    // as a negative number.
    top->setSpacing(0);
    top->addWidget(lblHost_);
    top->addWidget(lblVersion_);
    top->addStretch();
    layout->addLayout(top);
    auto* grid = new QGridLayout;
    grid->addWidget(label(this, "Label3", QStringLiteral("Company")), 0, 0);
    grid->addWidget(cmbCompany_, 0, 1);
    grid->addWidget(label(this, "Label1", QStringLiteral("User Name")), 1, 0);
    grid->addWidget(txtUserName_, 1, 1);
    grid->addWidget(label(this, "Label2", QStringLiteral("Password")), 2, 0);
    grid->addWidget(txtPassword_, 2, 1);
    layout->addLayout(grid);
    layout->addWidget(lblCmp_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);
    layout->addWidget(lblDateTime_);
    layout->addStretch();
    setFixedSize(540, 380);

    // The pick list floats over the fields.
    fraList_ = new PickList(QStringLiteral("Select a Company"), *this, this, PickList::Source::CompanyList);
    fraList_->hideOnFocusOut = true;
    fraList_->stayInFirstColumn = true;
    fraList_->resize(470, 230);

    for (QWidget* w : {static_cast<QWidget*>(cmbCompany_), static_cast<QWidget*>(txtUserName_),
                       static_cast<QWidget*>(txtPassword_)})
        w->installEventFilter(this);
    if (cmbCompany_->lineEdit())
        cmbCompany_->lineEdit()->installEventFilter(this);
    setTabOrder(txtUserName_, txtPassword_);
    setTabOrder(txtPassword_, cmdOk_);
    setTabOrder(cmdOk_, cmdCancel_);

    connect(cmdOk_, &QPushButton::clicked, this, &FrmLogin::okAction);
    connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);
    connect(fraList_, &PickList::picked, this, [this](int row) {
        if (listMode_ != 1 || fraList_->grid()->columnCount() <= 1)
            return;
        const QString code = fraList_->cell(row, 0);
        cmbCompany_->setEditText(code);
        CurDbName = code;
        lblCmp_->setText(fraList_->cell(row, 1));
        txtUserName_->setFocus();
        fraList_->hide();
    });

    load();
}

void FrmLogin::load()
{
    cmbCompany_->clear();
    lblHost_->setText(seams::workstation().hostName().toUpper());
    lblVersion_->setText(QStringLiteral("-") + AppVersionText);
    try {
        CnCompany().open(serverLogin(), QStringLiteral("Company"));
        schema::upgradeIfNeeded(CnCompany(), schema::Kind::CompanyList);
    } catch (const DbError& e) {
        if (e.loginFailed())
            seams::prompt().message(QStringLiteral("Master Database Connection Error ") + QStringLiteral(" Company Creation")
                                    + loginSettingsText(serverLogin().user));
        else
            seams::prompt().message(QStringLiteral("The company list cannot be opened: ") + e.text(), {},
                                    MsgIcon::Critical);
        return;
    }
    SyncCompanyList(cmbCompany_);
    if (DatabaseExists(QStringLiteral("Company"))) {
        setTabOrder(cmbCompany_, txtUserName_);
        cmbCompany_->setFocus();
        cmbCompany_->setEditText(proposedCompany());
    }
    CenterForm(this);
    lblDateTime_->setText(seams::clock().now().toString(ShortDateFormat + QStringLiteral(" hh:mm:ss AP")));
}

ListQuery FrmLogin::GetQuery()
{
    SetListWidths(fraList_->grid(), {1500, 3500, 1500});
    if (listMode_ != 1)
        return {};
    const Dialect d = CnCompany().dialect();
    const QString name = QStringLiteral("Cm_Name");
    return {QStringLiteral("SELECT Cm_Code AS \"Code\", Cm_Name AS \"Company Name\", "
                           "substr(CAST(Cm_FinYear AS VARCHAR(10)), 1, 4) || '-' || "
                           "substr(CAST(Cm_FinYearTo AS VARCHAR(10)), 1, 4) AS \"Fin . Year\" "
                           "FROM Company_Mst WHERE NOT (")
                + d.likeNoCase(name) + QStringLiteral(") AND Cm_Display = 'Y' AND ") + d.likeNoCase(name)
                + QStringLiteral(" ORDER BY Cm_Name"),
            {QStringLiteral("%report%"), LikePrefix(fraList_->searchText.trimmed())}};
}

void FrmLogin::ShowList()
{
    fraList_->move(twipsToPixels(500), twipsToPixels(1680));
    listMode_ = 1;
    fraList_->open();
}

void FrmLogin::ShowCompanyName()
{
    const QString code = cmbCompany_->currentText().trimmed();
    if (!ConnectionSettings::isValidName(code))
        return;
    try {
        Connection c(QStringLiteral("cmpname"));
        c.open(serverLogin(), code);
        RecordSet r;
        if (r.open(c, QStringLiteral("SELECT Add_Name, Add_Add1 FROM Address_Mst")))
            lblCmp_->setText(r.text(QStringLiteral("Add_Name")) + QStringLiteral("  , ") + r.text(QStringLiteral("Add_Add1")));
    } catch (const DbError&) {
    }
}

// The workstation's default company when the server has it; otherwise (a
// workstation that never ran the first run, whose default names no company
// here) the first company listed, so a clerk is never offered one that
// does not exist.
QString FrmLogin::proposedCompany() const
{
    const QString preset = FirstRun::defaultCompanyCode();
    const int at = cmbCompany_->findText(preset, Qt::MatchFixedString);
    if (at >= 0)
        return cmbCompany_->itemText(at);
    return cmbCompany_->count() > 0 ? cmbCompany_->itemText(0) : QString();
}

void FrmLogin::companyFocused()
{
    fraList_->hide();
    cmbCompany_->setEditText(proposedCompany());
    okAction();
}

bool FrmLogin::eventFilter(QObject* watched, QEvent* event)
{
    const bool inCompany = watched == cmbCompany_ || watched == cmbCompany_->lineEdit();
    if (inCompany && event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (watched == cmbCompany_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            companyFocused();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (inCompany) {
        if (key == Qt::Key_F1) {
            ShowList();
            return true;
        }
        if (enter) {
            if (cmbCompany_->currentText().trimmed().isEmpty()) {
                ShowList();
            } else {
                txtUserName_->setFocus();
                ShowCompanyName();
            }
            return true;
        }
        return false;
    }
    if (watched == txtUserName_) {
        if (key == Qt::Key_Escape || key == Qt::Key_Up) {
            cmbCompany_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (enter || key == Qt::Key_Down) {
            txtPassword_->setFocus();
            return true;
        }
        return false;
    }
    if (watched == txtPassword_) {
        if (key == Qt::Key_Up) {
            txtUserName_->setFocus();
            return true;
        }
        if (key == Qt::Key_Escape) {
            endProgram();
            return true;
        }
        if (enter) {
            okAction();
            return true;
        }
    }
    return false;
}

bool FrmLogin::connectCompany()
{
    CurDbName = cmbCompany_->currentText().trimmed();
    try {
        Cn().open(serverLogin(), CurDbName);
        // Asked once the connection is open: a restore, merge, split or
        // creation that takes its hold after this sees the connection.
        CompanyHold::refuseIfHeld(serverLogin(), CurDbName);
        RegSettings::setValue(QStringLiteral("ODBC/Acc/Database"), CurDbName);
        // The report layer reads through the open connection; no password is kept here.
        ReportConnect = QStringLiteral("Dsn=Acc;Uid= ") + DbUser + QStringLiteral(";dsq=") + CurDbName;
        // The first opening after a new release may take a while on a large
        // company: it runs under a dialog with its steps.
        upgradeCompanyWithProgress(this, Cn(), serverLogin(), CurDbName);
        pruneSaveTokens(Cn(), QDateTime::currentDateTime());
    } catch (const DbError& e) {
        if (e.loginFailed()) {
            seams::prompt().message(QStringLiteral("Accounts Database ") + CurDbName + QStringLiteral(" Connection Error ")
                                    + loginSettingsText(serverLogin().user));
            return false;
        }
        // Any other failure, a failed upgrade among them: the server's own
        // words, and no login into a company that is not ready. A name no
        // company has (typed into the box, or dropped meanwhile) is said so;
        // not asked after a server that left the opening unanswered, which
        // would only keep the clerk waiting on a second line as long again.
        Cn().close();
        const bool missing = [&] {
            if (unanswered(e))
                return false;
            try {
                return !server::databaseExists(serverLogin(), CurDbName);
            } catch (const DbError&) {
                return false;
            }
        }();
        seams::prompt().message(QStringLiteral("Accounts Database ") + CurDbName + QStringLiteral(" Connection Error ")
                                    + u'\n'
                                    + (missing ? QStringLiteral("There is no company %1 on the server: pick one from the list.")
                                                     .arg(CurDbName)
                                               : e.text()),
                                {}, MsgIcon::Critical);
        return false;
    }
    return true;
}

bool FrmLogin::loadAndCheck(const QString& userName, const QString& password)
{
    InitGlobals();
    LoadAccSetup();
    LoadColorScheme();
    VerifyAppUpdation();
    User& u = CurrentUser();
    u.Uname = userName;
    u.UPass = password;
    return u.Login(true);
}

void FrmLogin::okAction()
{
    const QString userName = txtUserName_->text().trimmed();
    if (userName.isEmpty() || busy_)
        return;
    busy_ = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{busy_};

    if (cmbCompany_->currentText().trimmed().isEmpty()) {
        seams::prompt().message(QStringLiteral("Please Select a Company"));
        cmbCompany_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!connectCompany())
        return;

    const QString password = txtPassword_->text().trimmed();
    bool ok = false;
    try {
        ok = loadAndCheck(userName, password);
    } catch (const std::exception&) {
        // One more try from the start of the loading; a second failure is reported.
        try {
            ok = loadAndCheck(userName, password);
        } catch (const std::exception& e) {
            CurrentUser().UPass.clear();
            // Nothing of a half-made log-in stays: the next one opens the
            // company again. The clerk reads why, not only that it failed.
            Cn().close();
            const auto* db = dynamic_cast<const DbError*>(&e);
            seams::prompt().message(QStringLiteral("Accounts Database ") + CurDbName + QStringLiteral(" Connection Error ")
                                        + (db ? QString(QChar(u'\n') + db->text()) : QString()),
                                    {}, MsgIcon::Critical);
            return;
        }
    }
    if (ok) {
        User& u = CurrentUser();
        CurUserName = u.Uname;
        CurUserLevel = int(u.Ulevel);
        CurUserId = int(u.UId);
        txtPassword_->clear();
        keepUserNamesApartOrTell();
        tellUpgradeNotes();
        // A save of this workstation cut off before the program last ended
        // is answered before anything else is typed.
        tellOwedAnswers(Cn());
        if (const QString agreed = AgreeListedYear(); !agreed.isEmpty())
            seams::prompt().message(agreed);
        openNextWindows();
        return;
    }
    try {
        CurrentUser().UserActivity(QStringLiteral("Login Fail Due To Incorrect Username/Password"), userName);
    } catch (const DbError&) {
    }
    seams::prompt().message(QStringLiteral("Invalid Password"), {}, MsgIcon::Information);
    txtPassword_->clear();
    txtUserName_->setFocus();
}

// User names an older release stored that differ only in capitals keep the
// database from keeping names apart; the administrator is told which, and
// the key is made at the first log-in after they are mended.
void FrmLogin::keepUserNamesApartOrTell()
{
    QStringList clashes;
    try {
        clashes = keepUserNamesApart(Cn());
    } catch (const DbError&) {
        return;  // tried again at the next log-in
    }
    if (clashes.isEmpty() || CurUserLevel < FirstRun::AdminLevel)
        return;
    seams::prompt().message(
        QStringLiteral("These user names differ only in capitals: ") + clashes.join(QStringLiteral("; ")) +
            QStringLiteral(".\nA user name must name one user whatever its capitals. Until all but one of each "
                           "are given other names (SYSTEM SETTINGS > USER SECURITY, MODIFY), each logs in "
                           "only in its own capitals, and no new user may take such a name."),
        {}, MsgIcon::Warning);
}

// What an upgrade found and kept (names and numbers an older release stored
// on more than one record, sites its documents post on that were not on
// file): the first administrator to log in after it is told once.
void FrmLogin::tellUpgradeNotes()
{
    if (CurUserLevel < FirstRun::AdminLevel)
        return;
    const std::pair<QStringList (*)(Connection&), QString (*)(const QStringList&)> notes[] = {
        {heldtwice::takeUntold, heldtwice::notice},
        {postedsites::takeUntold, postedsites::notice},
    };
    for (const auto& [take, notice] : notes) {
        QStringList texts;
        try {
            texts = take(Cn());
        } catch (const DbError&) {
            continue;  // told at the next log-in
        }
        if (!texts.isEmpty())
            seams::prompt().message(notice(texts), {}, MsgIcon::Warning);
    }
}

void FrmLogin::openNextWindows()
{
    QWidget* main = ScreenRegistry::create(QStringLiteral("FrmMdi"));
    if (!main)
        main = placeholderMainWindow();
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
    if (QWidget* panel = ScreenRegistry::create(QStringLiteral("FrmShow"))) {
        panel->setAttribute(Qt::WA_DeleteOnClose);
        panel->show();
    }
    emit loggedIn(main);
    close();
}

void FrmLogin::endProgram()
{
    close();
    QCoreApplication::quit();
}

void FrmLogin::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, false);
    QWidget::closeEvent(event);
}

}  // namespace kovra
