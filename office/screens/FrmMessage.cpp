/*
 * Keeps the Message_Mst messages: add one, pick one to modify or delete, save, spell check the
 * text, and write letters for a contact section. One PickList serves two queries chosen by
 * listKind_: 0 lists messages (Occassion, Message, RefNo), and 1 lists the distinct Contacts
 * sections. mode_ ("A", "M", "D") and refNo_ decide what save does. shown_ keeps the picked
 * message as it was read, so its save or remove can refuse a write. showMail writes the letters
 * and then opens the report viewer.
 */
#include "FrmMessage.h"

#include "DataAccess.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "OfficeScreenParts.h"
#include "Messages.h"
#include "PrintFile.h"
#include "Seams.h"
#include "SpellCheck.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kovra {

using office::button;

namespace {

// Compared with KeyCodeOf in eventFilter to move focus from the message text to Save.
constexpr int kF8 = 119;

// A DbError is shown with its own text(); any other exception with what().
void tellFailure(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        seams::prompt().message(db->text(), {}, MsgIcon::Critical);
    else
        seams::prompt().message(QString::fromStdString(e.what()), {}, MsgIcon::Critical);
}

}  // namespace

FrmMessage::FrmMessage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmMessage"));
    setWindowTitle(QStringLiteral("Message"));

    auto* heading = new QLabel(QStringLiteral("MESSAGE"), this);
    heading->setObjectName(QStringLiteral("LblHead"));
    txtSection_ = new QLineEdit(this);
    txtSection_->setObjectName(QStringLiteral("TxtSection"));
    txtSection_->setMaxLength(40);
    txtSection_->setPlaceholderText(QStringLiteral("F1: sections"));
    txtOccassion_ = new QLineEdit(this);
    txtOccassion_->setObjectName(QStringLiteral("TxtOccassion"));
    txtOccassion_->setMaxLength(30);
    rtbMessage_ = new QTextEdit(this);
    rtbMessage_->setObjectName(QStringLiteral("RtbMessage"));
    rtbMessage_->setAcceptRichText(false);
    rtbMessage_->setTabChangesFocus(true);

    auto* fields = new QGridLayout;
    const auto place = [&](int row, const char* caption, QWidget* w) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setBuddy(w);
        fields->addWidget(l, row, 0, Qt::AlignTop);
        fields->addWidget(w, row, 1);
    };
    place(0, "SECTION", txtSection_);
    place(1, "OCCASSION", txtOccassion_);
    place(2, "MESSAGE", rtbMessage_);

    cmdAdd_ = button(this, "CmdAdd", "&Add");
    cmdModify_ = button(this, "CmdModify", "&Modify");
    cmdDelete_ = button(this, "CmdDelete", "&Delete");
    cmdSave_ = button(this, "CmdSave", "&Save");
    cmdSendMail_ = button(this, "CmdSendMail", "&Select Section");
    cmdSpellCheck_ = button(this, "CmdSpellCheck", "Spell Check");
    cmdShow_ = button(this, "CmdShow", "&Show Mail");
    cmdClose_ = button(this, "CmdClose", "&Close");
    cmdClose1_ = button(this, "CmdClose_1", "X");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd_, cmdModify_, cmdDelete_, cmdSave_, cmdSendMail_, cmdSpellCheck_, cmdShow_, cmdClose_})
        buttons->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addWidget(heading, 1);
    top->addWidget(cmdClose1_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(760, 480);

    // The PickList gets this form as its host, so its rows come from GetQuery; it hides when it
    // loses focus.
    fraList_ = new PickList(QString(), *this, this);
    fraList_->hideOnFocusOut = true;
    fraList_->stayInFirstColumn = true;
    fraList_->move(twipsToPixels(600), twipsToPixels(1200));

    ApplyFormStyle(this);
    office::frameBoxes(this);
    CenterForm(this);

    auto* keys = new KeyNavigator(this);
    keys->setLinks(txtOccassion_, rtbMessage_, nullptr);
    // In the occasion box an apostrophe is swallowed (0) and other keys go through UCaseKey.
    keys->setKeyFilter(txtOccassion_, [](int ascii) { return ascii == '\'' ? 0 : UCaseKey(ascii); });
    txtSection_->installEventFilter(this);
    txtOccassion_->installEventFilter(this);
    rtbMessage_->installEventFilter(this);

    connect(cmdAdd_, &QPushButton::clicked, this, &FrmMessage::add);
    connect(cmdModify_, &QPushButton::clicked, this, [this] { messageList(QStringLiteral("M")); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { messageList(QStringLiteral("D")); });
    connect(cmdSave_, &QPushButton::clicked, this, &FrmMessage::save);
    connect(cmdSendMail_, &QPushButton::clicked, this, &FrmMessage::sectionList);
    connect(cmdSpellCheck_, &QPushButton::clicked, this, &FrmMessage::spellCheck);
    connect(cmdShow_, &QPushButton::clicked, this, &FrmMessage::showMail);
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdClose1_, &QPushButton::clicked, this, &QWidget::close);
    connect(fraList_, &PickList::picked, this, &FrmMessage::picked);
}

ListQuery FrmMessage::GetQuery()
{
    const Dialect d = Cn().dialect();
    // The trimmed search text, passed through LikePrefix, is the only bind for either query,
    // matched case-insensitively through likeNoCase.
    const QVariantList binds{LikePrefix(fraList_->searchText.trimmed())};
    if (listKind_ == 1)
        return {QStringLiteral("SELECT DISTINCT Section AS \"Section\" FROM Contacts WHERE ") +
                    d.likeNoCase(QStringLiteral("Section")) + QStringLiteral(" ORDER BY Section"),
                binds};
    // Column order matters: picked reads the occasion from cell 0, the text from cell 1 and the
    // key from cell 2, and messageList gives column 2 a width of 0.
    return {QStringLiteral("SELECT Occassion AS \"Occassion\", Message AS \"Message\", RefNo FROM Message_Mst WHERE ") +
                d.likeNoCase(QStringLiteral("Occassion")) + QStringLiteral(" ORDER BY Occassion"),
            binds};
}

void FrmMessage::add()
{
    // Forgetting the shown message means a new one is never checked against an earlier pick.
    shown_.forget();
    mode_ = QStringLiteral("A");
    refNo_ = 0;
    clearShown();  // a new message starts without the last one's text
    txtOccassion_->setFocus();
}

// The boxes and the letter's text: once a letter is saved, changed or
// deleted, none of it stays on the screen.
void FrmMessage::clearShown()
{
    ClearTextBoxes(this);
    rtbMessage_->clear();
}

void FrmMessage::messageList(const QString& mode)
{
    // Opening the list for a change or deletion drops any message picked before.
    shown_.forget();
    mode_ = mode;
    listKind_ = 0;
    refNo_ = 0;  // a change or deletion needs its own pick
    fraList_->resize(twipsToPixels(8055), fraList_->height());
    SetListWidths(fraList_->grid(), {4000, 4000, 0});
    try {
        fraList_->open();
    } catch (const DbError& e) {
        tellFailure(e);
    }
}

void FrmMessage::sectionList()
{
    // Only the list kind changes, so mode_ and refNo_ from an earlier pick survive choosing a
    // section.
    listKind_ = 1;
    fraList_->resize(twipsToPixels(5055), fraList_->height());
    SetListWidths(fraList_->grid(), {5000});
    try {
        fraList_->open();
    } catch (const DbError& e) {
        tellFailure(e);
    }
}

void FrmMessage::picked(int row)
{
    if (listKind_ == 1) {
        txtSection_->setText(fraList_->cell(row, 0));
        fraList_->hide();
        txtSection_->setFocus();
        return;
    }
    // RefNo comes from the zero-width column. shown_.pick gets the record kind, the key, the
    // occasion as a label and a callback that fills the boxes from the list row.
    refNo_ = fraList_->cell(row, 2).toLongLong();
    try {
        shown_.pick(Cn(), recordKind(QStringLiteral("Message"), QStringLiteral("Message_Mst"), QStringLiteral("RefNo")),
                    refNo_, fraList_->cell(row, 0).trimmed(), [&] {
                        txtOccassion_->setText(fraList_->cell(row, 0));
                        rtbMessage_->setPlainText(fraList_->cell(row, 1));
                    });
    } catch (const DbError& e) {
        tellFailure(e);
    }
    fraList_->hide();
    // After a pick for modify the occasion is ready to edit; for delete, focus goes to Save, which
    // asks for confirmation.
    if (mode_ == u"M")
        txtOccassion_->setFocus();
    else
        cmdSave_->setFocus();
}

void FrmMessage::save()
{
    const QString occasion = txtOccassion_->text().trimmed();
    // An empty occasion is refused in every mode, delete included.
    if (occasion.isEmpty()) {
        seams::prompt().message(QStringLiteral("Cannot Save !.... Invalid Data...             "), {},
                                MsgIcon::Critical);
        return;
    }
    // Changing or deleting needs a message picked from the list first.
    if (mode_ != u"A" && refNo_ == 0) {
        seams::prompt().message(QStringLiteral("No Message has been selected"), {}, MsgIcon::Information);
        return;
    }
    try {
        if (mode_ == u"D") {
            const ShownWrite done =
                shown_.remove([this] { DeleteMessage(Cn(), refNo_); }, QStringLiteral("Delete The Message (Y/N)"));
            // TypedOver reopens the delete list for a fresh pick; any result other than Written
            // stops here.
            if (done == ShownWrite::TypedOver)
                messageList(QStringLiteral("D"));
            if (done != ShownWrite::Written)
                return;
            refNo_ = 0;
            seams::prompt().message(QStringLiteral("Deleted the Message"));
            clearShown();
            messageList(QStringLiteral("D"));
            return;
        }
        const QString text = rtbMessage_->toPlainText();
        if (mode_ == u"A") {
            // Adding needs no pick, and mode_ stays "A", so the next message can be typed at once.
            AddMessage(Cn(), occasion, text);
            clearShown();
            seams::prompt().message(QStringLiteral("SAved"));
            txtOccassion_->setFocus();
        } else {
            // A message deleted elsewhere meanwhile is refused, never stored again.
            if (shown_.save([&] { ReplaceMessage(Cn(), refNo_, occasion, text); }) != ShownWrite::Written)
                return;
            // The key is reset and the list reopened, so each further change needs its own pick.
            refNo_ = 0;
            clearShown();
            messageList(QStringLiteral("M"));
        }
    } catch (const DbError& e) {
        tellFailure(e);
    }
}

void FrmMessage::spellCheck()
{
    // The text goes through the clipboard to SpellCheck, whose result replaces it. Whatever the
    // clipboard held before is overwritten and then cleared.
    QClipboard* clip = QGuiApplication::clipboard();
    clip->setText(rtbMessage_->toPlainText());
    rtbMessage_->setPlainText(SpellCheck());
    clip->clear();
}

void FrmMessage::showMail()
{
    // Every std::exception is caught here, and the report viewer opens only if writing the letters
    // succeeded.
    try {
        WriteLetters(Cn(), txtSection_->text(), txtOccassion_->text(), rtbMessage_->toPlainText());
    } catch (const std::exception& e) {
        tellFailure(e);
        return;
    }
    FrmViewReport::open();
}

bool FrmMessage::eventFilter(QObject* watched, QEvent* event)
{
    // Only the occasion and message boxes take the focus colour; the section box does not.
    if (event->type() == QEvent::FocusIn && (watched == txtOccassion_ || watched == rtbMessage_))
        SetFocusColor(static_cast<QWidget*>(watched), this);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = KeyCodeOf(key);
        // F1 in the section box opens the list of sections instead of passing the key on.
        if (watched == txtSection_ && code == vk::F1) {
            sectionList();
            return true;
        }
        if (watched == rtbMessage_) {
            // An apostrophe typed into the message is swallowed, as in the occasion box.
            if (key->text() == QStringLiteral("'"))
                return true;
            if (code == kF8) {
                cmdSave_->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmMessage::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, false);
    QWidget::closeEvent(event);
}

}  // namespace kovra
