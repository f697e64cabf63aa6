#pragma once
// Standard letters ("Message"): one text per occasion added, changed or
// deleted through the message list, checked for spelling, and written as one
// letter per contact of an address-book section for the report viewer.

#include "PickList.h"
#include "ShownRecord.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTextEdit;

namespace kovra {

class FrmMessage : public QWidget, public PickListHost {
    Q_OBJECT
public:
    explicit FrmMessage(QWidget* parent = nullptr);

    // Kind 0: the messages by occasion; kind 1: the address book's sections.
    ListQuery GetQuery() override;

    QString mode() const { return mode_; }
    qint64 currentRefNo() const { return refNo_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void add();
    void clearShown();
    void messageList(const QString& mode);
    void sectionList();
    void save();
    void spellCheck();
    void showMail();
    void picked(int row);

    QLineEdit* txtSection_;
    QLineEdit* txtOccassion_;
    QTextEdit* rtbMessage_;
    QPushButton *cmdAdd_, *cmdModify_, *cmdDelete_, *cmdSave_, *cmdSendMail_, *cmdSpellCheck_, *cmdShow_, *cmdClose_,
        *cmdClose1_;
    PickList* fraList_;
    QString mode_ = QStringLiteral("A");
    qint64 refNo_ = 0;
    ShownRecord shown_{this, QStringLiteral("Message")};  // the message picked, held for its save or delete
    int listKind_ = 0;
};

}  // namespace kovra
