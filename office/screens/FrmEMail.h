#pragma once
// "Send Email": one message with at most one attached file, sent through the
// mail server of the settings; "Send Us" addresses it to the support list.

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kovra {

class FrmEMail : public QWidget {
    Q_OBJECT
public:
    explicit FrmEMail(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void send();
    void sendUs();
    void chooseAttachment();

    QLineEdit *txtTo_, *txtSubject_, *txtAttachment_;
    QPlainTextEdit* txtBody_;
    QPushButton *cmdSend_, *cmdSendUs_;
};

}  // namespace kovra
