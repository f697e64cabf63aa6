#pragma once
// E-mail through an SMTP server: one plain-text message to one or more
// addresses with at most one attached file. The server and the account come
// from the settings group "Mail"; the password is read at sending time from a
// private file and is never kept, logged or shown.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace kovra::office {

// The settings of group "Mail" in the program's settings file.
struct MailSettings {
    QString server;             // Mail/Server
    int port = 587;             // Mail/Port
    QString security;           // Mail/Security: "starttls" (the default) or "tls"
    QString account;            // Mail/Account; empty: no authentication
    QString passwordFile;       // Mail/PasswordFile
    QString senderAddress;      // Mail/SenderAddress
    QString senderName;         // Mail/SenderName
    QStringList supportList;    // Mail/SupportList, the addresses of "Send Us"
    QString caFile;             // Mail/CaFile; empty: the system's certificates
    int timeoutSeconds = 120;   // Mail/TimeoutSeconds, the whole send

    static MailSettings load();
};

struct MailMessage {
    QString to;          // addresses separated by "," or ";"
    QString subject;
    QString body;
    QString attachment;  // a file path, or empty
};

// The addresses of a "To" text, or an empty list when one of them is not of
// the form name@domain.
QStringList parseAddresses(const QString& to);

// Why the message cannot be sent, found without connecting; empty when it can.
QString mailRefusal(const MailSettings& settings, const MailMessage& message);

// The Date header's text: "Mon, 14 Dec 2026 19:31:45 +0530", the zone as
// the date's own offset from UTC.
QByteArray mailDate(const QDateTime& date);

// The message as the server receives it (headers, then a quoted-printable
// text part, and the attachment in base64 under its file name when one is named).
QByteArray composeMail(const MailSettings& settings, const MailMessage& message, const QByteArray& attachmentData,
                       const QDateTime& date);

struct MailResult {
    enum class Outcome { Sent, Refused, Failed };
    Outcome outcome = Outcome::Failed;
    QString text;  // the refusal, or the transport's own words on a failure (never holds the password)
};

// Sends the message: refusals come back without any connection; a server that
// cannot be reached or does not accept the message is a failure. `progress`
// gets the bytes sent and the whole size; setting `cancel` stops the send.
MailResult sendMail(const MailSettings& settings, const MailMessage& message,
                    const std::function<void(qint64 sent, qint64 total)>& progress = {},
                    const std::atomic<bool>* cancel = nullptr);

// The message shown when a send fails.
inline const QString SendFailedText = QStringLiteral("Error!!! Check the email address Entered");

}  // namespace kovra::office
