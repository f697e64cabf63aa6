/*
 * Builds the Accounts & General Setup window, fills it from the company's stored settings and
 * writes it back on Save. The constructor first brings the company list's year into agreement with
 * the settings. It then loads the settings through showEntry under shown_'s hold and, when the
 * open database's code is found in Company_Mst, holds that list entry in listed_. entry() gathers
 * every box into an AccSetupEntry, which Valid checks and save stores, with the settings written
 * inside the list entry's hold. Folder and printer boxes stay read-only until a double click,
 * caught in eventFilter, unlocks them or opens the printer list.
 */
#include "FrmAccSetup.h"
#include "FigureWidths.h"

#include "AccSetup.h"
#include "AdminForms.h"
#include "Database.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "PrinterList.h"
#include "Seams.h"

#include <QEvent>
#include <QSqlQuery>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kovra {

namespace {

// A one-letter box: a key of `choices` replaces what it holds, nothing else is typed.
void oneLetterBox(KeyNavigator* keys, QLineEdit* box, const QStringList& choices)
{
    // The box holds at most one character, so any longer text set into it is cut to its first
    // letter.
    box->setMaxLength(1);
    keys->setKeyFilter(box, [box, choices](int keyAscii) {
        // A nonzero result means the key matched one of the choices. The letter shown is
        // upper-cased, so a matched lowercase n shows as N. Any other key leaves the box's letter
        // as it was.
        const int key = MatchHotKey(keyAscii, choices);
        if (key)
            box->setText(QString(QChar(key)).toUpper());
        return 0;
    });
}

// Only the Base role changes, which is the edit area's background; the text colour and other roles
// keep the palette's values.
void paintBack(QLineEdit* box, const QColor& c)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, c);
    box->setPalette(p);
}

}  // namespace

FrmAccSetup::FrmAccSetup(QWidget* parent) : QWidget(parent), form_(this, QStringLiteral("Accounts  & General Setup"))
{
    setObjectName(QStringLiteral("FrmAccSetup"));
    setWindowTitle(QStringLiteral("Accounts  & General Setup"));
    // Two columns of labelled boxes: the flags on the left, the year, folders
    // and printers on the right.
    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("FraFields"));
    auto* grid = new QGridLayout(fields);
    // rows[c] is the next free row of column c. Placing a box advances only its own column, so the
    // left and right columns fill independently.
    int rows[2] = {0, 0};
    // The label goes in grid column 2*column and the box in 2*column+1: grid columns 0 and 1 for
    // the left side, 2 and 3 for the right. The label is named "Lbl" plus the box's name minus its
    // first three letters, so TxtNetWork gives LblNetWork and MedFinYear gives LblFinYear.
    auto place = [&](QLineEdit* box, const char* label, int column) {
        auto* l = new QLabel(QString::fromLatin1(label), fields);
        l->setObjectName(QStringLiteral("Lbl") + box->objectName().mid(3));
        l->setBuddy(box);
        grid->addWidget(l, rows[column], column * 2);
        grid->addWidget(box, rows[column]++, column * 2 + 1);
        return box;
    };
    auto add = [&](const char* name, const char* label, int column) {
        auto* box = new QLineEdit(fields);
        box->setObjectName(QString::fromLatin1(name));
        return place(box, label, column);
    };
    txtNetWork_ = add("TxtNetWork", "NetWork Required", 0);
    txtPrintDate_ = add("TxtPrintDate", "Print Date on Report", 0);
    txtPrintConfirm_ = add("TxtPrintConfirm", "Print Confirmation", 0);
    txtLdgFullPage_ = add("TxtLdgFullPage", "Full Page For Ledger", 0);
    txtPrintLedger_ = add("TxtPrintLedger", "Print Ledger Name", 0);
    txtCshCrdChk_ = add("TxtCshCrdChk", "Cash Credit Check", 0);
    txtEntryDate_ = add("TxtEntryDate", "Entry Date (C-Cur/L-Last)", 0);
    txtColorGlobal_ = add("TxtColorGlobal", "Color Scheme Global", 0);
    txtFontGlobal_ = add("TxtFontGlobal", "Font Size Global", 0);
    txtFontSizeType_ = add("TxtFontSizeType", "Font Size(S/M/L)", 0);
    // The date boxes come ready made from dateBox, so they go through place directly instead of
    // add.
    medFinYear_ = place(dateBox(fields, "MedFinYear"), "Financial Year From", 1);
    medFinYearTo_ = place(dateBox(fields, "MedFinYearTo"), "Financial Year To", 1);
    medAudLockDate_ = place(dateBox(fields, "MedAudLockDate"), "Audit Lock Date", 1);
    txtLocalFolderBkp_ = add("TxtLocalFolderBkp", "Backup Local Folder", 1);
    txtLanFolderBkp_ = add("TxtLanFolderBkp", "Backup Lan Folder", 1);
    txtDataFolder_ = add("TxtDataFolder", "Data Folder", 1);
    txtAutoUpdate_ = add("TxtAutoUpdate", "Automatic Updationv(Y/N)", 1);
    txtDefaultPrinter_ = add("TxtDefaultPrinter", "Default Printer", 1);
    txtReportPrinter_ = add("TxtReportPrinter", "Report  Printer", 1);
    // Grid column 3 holds the right side's boxes (year, folders, printers), and this keeps it at
    // least 260 pixels wide.
    grid->setColumnMinimumWidth(3, 260);
    form_.addRow(fields);
    lstPrinters_ = new PrinterList(this, true);
    form_.addRow(lstPrinters_);
    auto* cmdSave = form_.addButton("CMDSAVE", "&SAVE");
    auto* cmdClose = form_.addButton("cmdclose", "&CLOSE");
    connect(cmdSave, &QPushButton::clicked, this, &FrmAccSetup::save);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    auto* keys = new KeyNavigator(this);
    const QStringList yesNo{QStringLiteral("Y"), QStringLiteral("N")};
    // Nine boxes take only Y or N.
    for (QLineEdit* b : {txtNetWork_, txtPrintDate_, txtPrintConfirm_, txtLdgFullPage_, txtPrintLedger_, txtCshCrdChk_,
                         txtColorGlobal_, txtFontGlobal_, txtAutoUpdate_})
        oneLetterBox(keys, b, yesNo);
    // Entry date takes C or L, and font size takes S, M or L.
    oneLetterBox(keys, txtEntryDate_, {QStringLiteral("C"), QStringLiteral("L")});
    oneLetterBox(keys, txtFontSizeType_, {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")});
    // These five boxes start read-only, so nothing is typed into them until LockUnlockInput opens
    // one. The filter installed here is what lets eventFilter see their double clicks.
    for (QLineEdit* b : {txtLocalFolderBkp_, txtLanFolderBkp_, txtDataFolder_, txtDefaultPrinter_, txtReportPrinter_}) {
        b->setReadOnly(true);
        b->installEventFilter(this);
        // A folder's whole path and a printer's whole name are read here:
        // the box widens to them, and a window short of room scrolls instead.
        connect(b, &QLineEdit::textChanged, b, [b](const QString& text) { fitBoxTo(b, text); });
    }

    resize(900, 520);
    ApplyFormStyle(this);
    // A year the company list shows apart from the company's own settings
    // (a save whose list write failed or was not answered) is put back in
    // agreement before the window reads them, and the clerk is told.
    if (const QString agreed = AgreeListedYear(); !agreed.isEmpty())
        seams::prompt().message(agreed);
    try {
        // The settings are loaded inside the hold, so the boxes show the same record that shown_
        // holds for the later save.
        shown_.pickKeptOnce(Cn(), keptOnceKind(QStringLiteral("The account setup"), QStringLiteral("Acc_Setup")),
                            [this] { showEntry(loadAccSetupEntry()); });
        // The save copies the year into the company's entry in the company
        // list: held too, so a year moved there meanwhile is not put back.
        QSqlQuery q = CnCompany().exec(QStringLiteral("SELECT Cm_Code FROM Company_Mst WHERE ") +
                                           CnCompany().dialect().equalsNoCase(QStringLiteral("Cm_Code")),
                                       {Cn().database().trimmed()});
        // With no matching row, listed_ stays unpicked, and save then writes the settings alone.
        if (q.next()) {
            const QString code = q.value(0).toString();
            listed_.pick(CnCompany(), recordKind(QStringLiteral("Company"), QStringLiteral("Company_Mst"), QStringLiteral("Cm_Code")),
                         code, code.trimmed());
        }
    } catch (const DbError& e) {
        // A database failure in either pick is shown as critical, and the window still opens.
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
    // Users at level 98 or below cannot edit the audit lock date or the three folders; level 99
    // and above can.
    if (CurUserLevel <= 98)
        for (QLineEdit* b : {medAudLockDate_, txtLocalFolderBkp_, txtLanFolderBkp_, txtDataFolder_})
            b->setEnabled(false);
}

void FrmAccSetup::showEntry(const AccSetupEntry& e)
{
    // Each row pairs a box with a reference into e. The loop below runs while e is still alive, so
    // the references stay valid.
    const struct { QLineEdit* box; const QString& text; } texts[] = {
        {txtNetWork_, e.network},         {txtPrintDate_, e.printDate},       {txtPrintConfirm_, e.printConfirm},
        {txtLdgFullPage_, e.ldgFullPage}, {txtPrintLedger_, e.printLedger},   {txtCshCrdChk_, e.cshCrdChk},
        {txtEntryDate_, e.entryDate},     {txtColorGlobal_, e.colorGlobal},   {txtFontGlobal_, e.fontGlobal},
        {txtFontSizeType_, e.fontSizeType}, {txtLocalFolderBkp_, e.localFolder}, {txtLanFolderBkp_, e.lanFolder},
        {txtDataFolder_, e.dataFolder},   {txtAutoUpdate_, e.autoUpdate},     {txtDefaultPrinter_, e.defaultPrinter},
        {txtReportPrinter_, e.reportPrinter},
    };
    for (const auto& t : texts)
        t.box->setText(t.text);
    // The three dates go through showDate rather than setText, matching dateIn's reading of them
    // in entry().
    showDate(medFinYear_, e.finYear);
    showDate(medFinYearTo_, e.finYearTo);
    showDate(medAudLockDate_, e.audLockDate);
}

AccSetupEntry FrmAccSetup::entry() const
{
    // The aggregate is filled by position, so this order must match AccSetupEntry's members. The
    // last value is true when the audit lock box is not blank.
    return AccSetupEntry{txtNetWork_->text(), txtPrintDate_->text(), txtPrintConfirm_->text(),
                         txtLdgFullPage_->text(), txtPrintLedger_->text(), txtCshCrdChk_->text(),
                         txtEntryDate_->text(), txtColorGlobal_->text(), txtFontGlobal_->text(),
                         txtFontSizeType_->text(), dateIn(medFinYear_), dateIn(medFinYearTo_),
                         dateIn(medAudLockDate_), txtLocalFolderBkp_->text(), txtLanFolderBkp_->text(),
                         txtDataFolder_->text(), txtAutoUpdate_->text(), txtDefaultPrinter_->text(),
                         txtReportPrinter_->text(), !dateBoxBlank(medAudLockDate_)};
}

bool FrmAccSetup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The LAN folder box toggles on any workstation; the local and data folder boxes toggle
        // only when IsServerHost is set. A double click on a printer box opens the printer list
        // for that box instead.
        if (watched == txtLanFolderBkp_ || ((watched == txtLocalFolderBkp_ || watched == txtDataFolder_) && IsServerHost))
            LockUnlockInput(static_cast<QLineEdit*>(watched));
        else if (watched == txtReportPrinter_ || watched == txtDefaultPrinter_)
            lstPrinters_->showFor(static_cast<QLineEdit*>(watched));
    }
    // The event is never swallowed here, so the double click still reaches the box itself.
    return QWidget::eventFilter(watched, event);
}

void FrmAccSetup::LockUnlockInput(QLineEdit* box)
{
    box->setReadOnly(!box->isReadOnly());
    // A relocked box takes the base colour of txtColorGlobal_, an ordinary box, so it looks like
    // the rest again; an unlocked box turns yellow.
    paintBack(box, box->isReadOnly() ? txtColorGlobal_->palette().color(QPalette::Base) : QColor(Qt::yellow));
}

bool FrmAccSetup::Valid()
{
    // validateAccSetup names a single refusal. The chain below maps it to the box to focus:
    // YearLength, for example, focuses the year-to box. Any refusal not listed falls to the data
    // folder box.
    const SetupRefusal r = validateAccSetup(entry());
    if (r == SetupRefusal::None)
        return true;
    QLineEdit* box = r == SetupRefusal::FinancialYear                                        ? medFinYear_
                     : r == SetupRefusal::FinancialYearTo || r == SetupRefusal::YearLength ? medFinYearTo_
                     : r == SetupRefusal::AuditLock                                        ? medAudLockDate_
                     : r == SetupRefusal::LanFolder                                        ? txtLanFolderBkp_
                     : r == SetupRefusal::LocalFolder ? txtLocalFolderBkp_
                                                      : txtDataFolder_;
    seams::prompt().message(refusalText(r));
    box->setFocus();
    return false;
}

void FrmAccSetup::save()
{
    if (!Valid()) {
        // Valid has already shown the particular refusal; this general message follows it.
        seams::prompt().message(QStringLiteral("Etry Incomplete..."));
        return;
    }
    // Settings changed on another workstation since this window read them
    // (the year, the lock date) are refused, never put back. The company
    // list's entry is held outermost: its year is written first and
    // committed only once the settings are, so a refusal or failure before
    // that leaves both as they were.
    QString failure;
    // stored becomes true once shown_ has written the settings. A DbError caught after that point
    // can only come from the list entry's own write.
    bool stored = false;
    struct Refused {};
    try {
        const auto settings = [&] {
            const ShownWrite done = shown_.save([&] {
                // An empty result means success. A nonempty one is kept in failure and thrown, and
                // the catch below keeps that text rather than replacing it.
                failure = saveAccSetupEntry(entry());
                if (!failure.isEmpty())
                    throw DbError(failure);  // nothing of the save is kept
            });
            if (done != ShownWrite::Written)
                throw Refused{};  // told by the hold; the list's year goes with it
            stored = true;
        };
        // Without a held list entry only the settings are written. Otherwise listed_.save runs
        // them inside its own write, and any result but Written ends the save with no message of
        // its own.
        if (!listed_.picked())
            settings();
        else if (listed_.save(settings) != ShownWrite::Written)
            return;
    } catch (const Refused&) {
        // The hold has already told the clerk why, so nothing more is shown.
        return;
    } catch (const DbError& e) {
        // Three cases: settings stored but the list write failed; settings failed with text from
        // saveAccSetupEntry, which is kept; or settings failed with no text, which takes the
        // error's description.
        if (stored)
            failure = listNotWrittenText();
        else if (failure.isEmpty())
            failure = settingsNotSavedText(e);
    }
    if (!failure.isEmpty()) {
        seams::prompt().message(failure, {}, MsgIcon::Critical);
        return;
    }
    seams::prompt().message(QStringLiteral("Success"));
}

// Only two styled date boxes: this window loads and saves nothing.
FrmGeneralSettings::FrmGeneralSettings(QWidget* parent) : QWidget(parent), form_(this, QStringLiteral("General Setup"))
{
    setObjectName(QStringLiteral("FrmGeneralSettings"));
    setWindowTitle(QStringLiteral("General Setup"));
    form_.addRow(dateBox(this, "MedFinYear"), QStringLiteral("Current Financial Year"));
    form_.addRow(dateBox(this, "MedAudLock"), QStringLiteral("Audit Lock"));
    resize(420, 200);
    ApplyFormStyle(this);
}

}  // namespace kovra
