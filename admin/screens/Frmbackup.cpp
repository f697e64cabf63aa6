/*
 * Builds the Backup/ReStore screen for one BackupFace and hands the work to CompanyBackup,
 * CompanyRestore, Sql7Backup or ServerBackupFull, with an hourglass while each runs. The
 * constructor builds the widgets of both faces. It then shows only the current face's own: the
 * date and time with Company Backup, or the backup file with Company Restore. Each label is shown
 * or hidden with its box. A double click on the backup-file box opens a chooser for *.bak files,
 * starting in the typed folder. The KeyNavigator chain leads from the folder to the company to the
 * face's last widget.
 */
#include "Frmbackup.h"

#include "AdminAccess.h"
#include "AdminForms.h"
#include "Database.h"
#include "DbAdmin.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "Seams.h"
#include "User.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kovra {

namespace {

// The hourglass while a backup or restore runs.
struct WaitCursor {
    // The override is undone in the destructor, so the cursor returns even when the work throws.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

Frmbackup::Frmbackup(BackupFace face, QWidget* parent)
    : QWidget(parent), face_(face),
      form_(this, face == BackupFace::Backup ? QStringLiteral("Backup") : QStringLiteral("ReStore"))
{
    const bool backupFace = face == BackupFace::Backup;
    setObjectName(backupFace ? QStringLiteral("Frmbackup") : QStringLiteral("FrmReStore"));
    setWindowTitle(backupFace ? QStringLiteral("Backup") : QStringLiteral("ReStore"));

    txtFolder_ = form_.addBox("TxtFolder", QStringLiteral("Backup Folder"));
    cmbTemplate_ = addCompanyBox(form_, QStringLiteral("Data Base"));
    txtDateTime_ = form_.addBox("TxtDateTime", QStringLiteral("Date && Time"));
    // Read-only: the screen sets the stamp when it is built and again at each company backup.
    txtDateTime_->setReadOnly(true);
    txtRestFileName_ = form_.addBox("TxtRestFileName", QStringLiteral("Backup File"));
    txtRestFileName_->setToolTip(QStringLiteral("Double click to choose the backup file"));
    // Watched for the double click that opens the file chooser.
    txtRestFileName_->installEventFilter(this);

    optWin7_ = new QRadioButton(QStringLiteral("Windows 7"), this);
    optWin7_->setObjectName(QStringLiteral("OptWin7"));
    optWin7_->setChecked(true);
    optWinXp_ = new QRadioButton(QStringLiteral("Windows Xp"), this);
    optWinXp_->setObjectName(QStringLiteral("OptWinXp"));
    form_.addRow(optWin7_);
    form_.addRow(optWinXp_);
    txtDataBase_ = form_.addBox("TxtDataBase", QString());

    QPushButton* cmdCompBack = form_.addButton("CmdCompBack", "Company Backup");
    QPushButton* cmdCompRest = form_.addButton("CmdCompRest", "Company Restore");
    QPushButton* cmdBackup = form_.addButton("CmdBackup", "Backup Server");
    connect(cmdCompBack, &QPushButton::clicked, this, &Frmbackup::companyBackup);
    connect(cmdCompRest, &QPushButton::clicked, this, &Frmbackup::companyRestore);
    connect(cmdBackup, &QPushButton::clicked, this, &Frmbackup::serverBackup);

    // What lies outside each face's visible area is there but not shown.
    for (QWidget* w : {static_cast<QWidget*>(optWin7_), static_cast<QWidget*>(optWinXp_),
                       static_cast<QWidget*>(cmdBackup), static_cast<QWidget*>(txtDataBase_)})
        w->hide();
    for (QWidget* w : {static_cast<QWidget*>(txtDateTime_), static_cast<QWidget*>(cmdCompBack)})
        w->setVisible(backupFace);
    for (QWidget* w : {static_cast<QWidget*>(txtRestFileName_), static_cast<QWidget*>(cmdCompRest)})
        w->setVisible(!backupFace);
    // Runs after the visibility settings above, so each label follows its box; isVisibleTo asks
    // whether the box would show with this screen, which is not yet shown itself.
    for (QLabel* l : findChildren<QLabel*>())
        if (QWidget* buddy = l->buddy())
            l->setVisible(buddy->isVisibleTo(this));

    txtFolder_->setText(backupFolder());
    txtDateTime_->setText(backupStampText(seams::clock().now()));
    // Only the backup face starts on the open database's name, and only while the connection is
    // open.
    if (backupFace && Cn().isOpen())
        cmbTemplate_->setEditText(Cn().database());
    if (!backupFace) {
        // A restore replaces a listed company only: chosen from the list, never typed.
        cmbTemplate_->setEditable(false);
        // Index -1 leaves the restore face with no company chosen until the clerk picks one.
        cmbTemplate_->setCurrentIndex(-1);
    }

    // Folders and file names are long: room to read them whole.
    for (QWidget* w : {static_cast<QWidget*>(txtFolder_), static_cast<QWidget*>(cmbTemplate_),
                       static_cast<QWidget*>(txtDateTime_), static_cast<QWidget*>(txtRestFileName_)})
        w->setMinimumWidth(420);

    auto* keys = new KeyNavigator(this);
    // The third stop is either the backup button or the restore file box, whichever this face
    // shows.
    keys->chain({txtFolder_, cmbTemplate_, backupFace ? static_cast<QWidget*>(cmdCompBack) : txtRestFileName_});
    resize(520, 240);
    ApplyFormStyle(this);
}

bool Frmbackup::eventFilter(QObject* watched, QEvent* event)
{
    // Only a double click on the restore file box is taken; every other event goes on as usual.
    if (watched == txtRestFileName_ && event->type() == QEvent::MouseButtonDblClick) {
        chooseBackupFile();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Frmbackup::chooseBackupFile()
{
    const QString file =
        seams::prompt().openFileName(QStringLiteral("Backup File"), txtFolder_->text().trimmed(), QStringLiteral("*.bak"));
    // An empty name from the chooser leaves the box as it was.
    if (!file.isEmpty())
        txtRestFileName_->setText(file);
}

void Frmbackup::companyBackup()
{
    // Held until the method returns, so the hourglass lasts through the whole backup.
    WaitCursor wait;
    // The box shows the date and time the file is named by: one moment for both.
    const QDateTime now = seams::clock().now();
    txtDateTime_->setText(backupStampText(now));
    // The folder and company go untrimmed, together with face_ and the same moment shown in the
    // box.
    CompanyBackup(face_, txtFolder_->text(), cmbTemplate_->currentText(), now);
}

// Both faces restore the same way: a safety copy first, and never the open
// company or one that another workstation holds.
void Frmbackup::companyRestore()
{
    WaitCursor wait;
    CompanyRestore(cmbTemplate_->currentText(), txtRestFileName_->text(), CurrentUser());
}

void Frmbackup::serverBackup()
{
    // When the first option is not checked, the backup is logged as an activity and Sql7Backup
    // gets the folder and the stamp text now in the box.
    if (!optWin7_->isChecked()) {
        CurrentUser().UserActivity(QStringLiteral("Open Database Backup"));
        WaitCursor wait;
        Sql7Backup(txtFolder_->text(), txtDateTime_->text(), CurrentUser());
        return;
    }
    QString file;
    {
        // The inner block ends the hourglass before the screen may close.
        WaitCursor wait;
        const QDateTime now = seams::clock().now();
        // This stamp has its own fixed format, day first, with dashes and an underscore, not
        // backupStampText.
        txtDateTime_->setText(now.toString(QStringLiteral("dd-MM-yyyy_HH-mm-ss")));
        file = ServerBackupFull(txtFolder_->text(), cmbTemplate_->currentText(), now);
    }
    // An empty file name keeps the screen open; otherwise the screen closes after the backup.
    if (file.isEmpty())
        return;
    closeScreen(this);
}

}  // namespace kovra
