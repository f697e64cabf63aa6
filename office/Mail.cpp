/*
 * Builds a mail and sends it over SMTP with libcurl, reading its settings under "Mail/" on each
 * send. sendMail trims the typed message, checks it with mailRefusal, reads the password file when
 * an account is set, and loads the attachment. It then composes the whole message in memory with
 * composeMail and streams it to curl through readUpload, while transferInfo reports progress and
 * checks the cancel flag. Header text that is not printable ASCII is RFC 2047 encoded, the body is
 * quoted-printable, and an attachment makes the message multipart/mixed with a base64 part. Every
 * refusal returns before a connection is attempted.
 */
#include "Mail.h"

#include "RegSettings.h"
#include "Seams.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace kovra::office {

namespace {

// These values go into header lines, where a CR or LF would start a new header.
bool hasLineBreak(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

// Settings are read fresh for each send, so a change needs no restart.
QString setting(const char* key, const QString& def = {})
{
    return RegSettings::value(QStringLiteral("Mail/") + QLatin1String(key), def).toString().trimmed();
}

// RFC 2047 encoded word for header text that is not plain ASCII; whole UTF-8
// characters per word so no character is split.
QByteArray headerText(const QString& text)
{
    // Any character outside 32 to 126, tab included, makes the whole text encoded.
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126)
            ascii = false;
    if (ascii)
        return text.toUtf8();
    QByteArray out;
    QByteArray chunk;
    const auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken together so that it converts as one four-byte UTF-8 character.
        int len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray ch = text.mid(i, len).toUtf8();
        i += len - 1;
        // 42 bytes become 56 base64 characters; with "=?UTF-8?B?" and "?=" each word is 68
        // characters long. Words are joined by CRLF and a space, which folds the header.
        if (chunk.size() + ch.size() > 42)
            flush();
        chunk += ch;
    }
    flush();
    return out;
}

// The display name before an address: quoted when plain, encoded otherwise.
QByteArray mailbox(const QString& name, const QString& address)
{
    if (name.isEmpty())
        return "<" + address.toUtf8() + ">";
    const QByteArray encoded = headerText(name);
    // An encoded word may not appear inside quotes, so it goes bare.
    if (encoded.startsWith("=?"))
        return encoded + " <" + address.toUtf8() + ">";
    QByteArray quoted = encoded;
    // Backslash is escaped first, so the backslashes added for quotes are not doubled again.
    quoted.replace("\\", "\\\\").replace("\"", "\\\"");
    return "\"" + quoted + "\" <" + address.toUtf8() + ">";
}

// Quoted-printable (RFC 2045) with CRLF line ends and soft breaks at 76.
QByteArray quotedPrintable(const QString& text)
{
    QString normal = text;
    // Every line-end form becomes "\n" before splitting; the output joins the lines with CRLF.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QList<QByteArray> lines = normal.toUtf8().split('\n');
    QByteArray out;
    for (int l = 0; l < lines.size(); ++l) {
        const QByteArray& line = lines[l];
        QByteArray encoded;
        int width = 0;
        for (int i = 0; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            const bool last = i == line.size() - 1;
            QByteArray piece;
            // Printable bytes other than '=' stay literal, and so do space and tab unless they are
            // last on the line; everything else becomes "=XX". For example, "a =" becomes
            // "a=20=3D", and "é" (UTF-8 C3 A9) becomes "=C3=A9".
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last))
                piece = QByteArray(1, static_cast<char>(c));
            else
                piece = "=" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
            // The break comes before a piece, so "=XX" is never split and each line with its
            // trailing "=" stays within 76 characters.
            if (width + piece.size() > 75) {
                encoded += "=\r\n";
                width = 0;
            }
            encoded += piece;
            width += piece.size();
        }
        out += encoded;
        if (l + 1 < lines.size())
            out += "\r\n";
    }
    return out;
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    // Each line holds 76 base64 characters ended by CRLF; empty data gives empty output.
    for (qsizetype i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + "\r\n";
    return out;
}

// The attachment's name as a MIME parameter (RFC 2231 when not plain ASCII).
QByteArray fileNameParameter(const char* key, const QString& name)
{
    const QByteArray plain = headerText(name);
    // A plain ASCII name without a quote or backslash is quoted; any other name is percent-encoded
    // UTF-8 in the key*= form.
    if (!plain.startsWith("=?") && !name.contains(u'"') && !name.contains(u'\\'))
        return QByteArray(key) + "=\"" + plain + "\"";
    return QByteArray(key) + "*=UTF-8''" + name.toUtf8().toPercentEncoding();
}

// The password file must be a regular file of this user that no one else may read.
QString readPassword(const QString& path, QString& password)
{
    const QString refusal = QStringLiteral(
        "The password file named by the setting Mail/PasswordFile must be a regular file of yours "
        "that only you can read. Nothing was sent.");
    if (path.isEmpty())
        return QStringLiteral("Mail/Account is set but Mail/PasswordFile is not. Nothing was sent.");
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    // The file must exist, be a regular file owned by the effective user, and have no group or
    // other permission bits: mode 0600 passes, 0640 is refused.
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0)
        return refusal;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return refusal;
    // Only the first line is used, with its trailing CR and LF removed.
    QByteArray first = f.readLine();
    while (first.endsWith('\n') || first.endsWith('\r'))
        first.chop(1);
    password = QString::fromUtf8(first);
    return {};
}

struct Upload {
    QByteArray data;
    qsizetype at = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* u = static_cast<Upload*>(user);
    // At most size * count bytes are copied per call; once `at` reaches the end this returns 0,
    // which ends the upload for curl.
    const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(size * count), u->data.size() - u->at);
    std::memcpy(buffer, u->data.constData() + u->at, static_cast<size_t>(n));
    u->at += n;
    return static_cast<size_t>(n);
}

struct Progress {
    const std::function<void(qint64, qint64)>* report;
    const std::atomic<bool>* cancel;
    qint64 total;
};

// The progress is the uploaded bytes against the message size; a non-zero return makes curl abort
// the transfer, which sendMail then reports as Failed.
int transferInfo(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow)
{
    auto* p = static_cast<Progress*>(user);
    if (p->report && *p->report)
        (*p->report)(static_cast<qint64>(ulnow), p->total);
    return p->cancel && p->cancel->load() ? 1 : 0;
}

// Constructed once, as a function-local static on the first sendMail call.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

QByteArray mailDate(const QDateTime& date)
{
    // The offset goes from seconds to minutes: +19800 s gives 330, so "+0530"; -18000 s gives
    // "-0500". The C locale keeps day and month names in English.
    const int offset = date.offsetFromUtc() / 60;
    const int zone = std::abs(offset);
    const QString text = QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) +
                         QLatin1Char(offset < 0 ? '-' : '+') + QString::number(zone / 60).rightJustified(2, u'0') +
                         QString::number(zone % 60).rightJustified(2, u'0');
    return text.toLatin1();
}

MailSettings MailSettings::load()
{
    MailSettings s;
    s.server = setting("Server");
    bool ok = false;
    const int port = setting("Port").toInt(&ok);
    // A missing or blank Security becomes "starttls". A Port that is missing, not a number, or
    // outside 1 to 65535 becomes 465 for "tls" and 587 otherwise.
    s.security = setting("Security", QStringLiteral("starttls")).toLower();
    if (s.security.isEmpty())
        s.security = QStringLiteral("starttls");
    s.port = ok && port > 0 && port < 65536 ? port : (s.security == u"tls" ? 465 : 587);
    s.account = setting("Account");
    s.passwordFile = setting("PasswordFile");
    s.senderAddress = setting("SenderAddress");
    s.senderName = setting("SenderName");
    for (const QString& a : setting("SupportList").split(QRegularExpression(QStringLiteral("[,;]"))))
        if (!a.trimmed().isEmpty())
            s.supportList << a.trimmed();
    s.caFile = setting("CaFile");
    const int timeout = setting("TimeoutSeconds").toInt(&ok);
    // The timeout keeps MailSettings' default unless the setting is a positive integer.
    if (ok && timeout > 0)
        s.timeoutSeconds = timeout;
    return s;
}

QStringList parseAddresses(const QString& to)
{
    // A bare address only: allowed local-part characters, "@", then dot-separated labels of
    // letters, digits and inner hyphens.
    static const QRegularExpression form(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    QStringList out;
    for (const QString& part : to.split(QRegularExpression(QStringLiteral("[,;]")))) {
        const QString a = part.trimmed();
        if (a.isEmpty())
            continue;
        if (!form.match(a).hasMatch())
            return {};
        out << a;
    }
    return out;
}

QString mailRefusal(const MailSettings& s, const MailMessage& m)
{
    // The line-break checks run first; the later checks cover content.
    if (hasLineBreak(m.subject))
        return QStringLiteral("The subject may not hold a line break. Nothing was sent.");
    if (hasLineBreak(m.to))
        return QStringLiteral("The addresses may not hold a line break. Nothing was sent.");
    if (hasLineBreak(s.senderName) || hasLineBreak(s.senderAddress))
        return QStringLiteral("The sender set in Mail/SenderName or Mail/SenderAddress may not hold a line break. "
                              "Nothing was sent.");
    if (hasLineBreak(QFileInfo(m.attachment).fileName()))
        return QStringLiteral("The attachment's file name may not hold a line break. Nothing was sent.");
    // An empty recipient list and an invalid one both give SendFailedText.
    if (parseAddresses(m.to).isEmpty())
        return SendFailedText;
    if (s.server.isEmpty())
        return QStringLiteral("No mail server is set: enter it as Mail/Server in the settings. Nothing was sent.");
    if (s.security != u"starttls" && s.security != u"tls")
        return QStringLiteral("Mail/Security must be \"starttls\" or \"tls\". Nothing was sent.");
    // Exactly one valid sender address is required.
    if (parseAddresses(s.senderAddress).size() != 1)
        return QStringLiteral("Set the sender's address as Mail/SenderAddress in the settings. Nothing was sent.");
    if (!m.attachment.isEmpty()) {
        const QFileInfo f(m.attachment);
        if (!f.isFile() || !f.isReadable())
            return QStringLiteral("The attachment %1 cannot be read. Nothing was sent.").arg(m.attachment);
    }
    return {};
}

QByteArray composeMail(const MailSettings& s, const MailMessage& m, const QByteArray& attachmentData,
                       const QDateTime& date)
{
    QByteArray head;
    head += "Date: " + mailDate(date) + "\r\n";
    head += "From: " + mailbox(s.senderName, s.senderAddress) + "\r\n";
    head += "To: " + parseAddresses(m.to).join(QStringLiteral(", ")).toUtf8() + "\r\n";
    head += "Subject: " + headerText(m.subject) + "\r\n";
    // The domain after '@' ends the Message-ID, which is made from the time in milliseconds and a
    // random 64-bit number.
    const QByteArray domain = s.senderAddress.section(u'@', 1).toUtf8();
    head += "Message-ID: <" + QByteArray::number(date.toMSecsSinceEpoch()) + "." +
            QByteArray::number(QRandomGenerator::system()->generate64(), 16) + "@" + domain + ">\r\n";
    head += "MIME-Version: 1.0\r\n";
    const QByteArray textHeaders =
        "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n";
    const QByteArray text = quotedPrintable(m.body) + "\r\n";
    if (m.attachment.isEmpty())
        return head + textHeaders + "\r\n" + text;

    // The quoted-printable body writes '=' only before hex digits or CRLF, and base64 has no '_',
    // so "=_" in the boundary never occurs inside either part.
    const QByteArray boundary =
        "=_kovra_" + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + "_";
    const QString name = QFileInfo(m.attachment).fileName();
    QByteArray out = head;
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "This is a message in MIME format.\r\n";
    out += "--" + boundary + "\r\n" + textHeaders + "\r\n" + text;
    out += "--" + boundary + "\r\n";
    out += "Content-Type: application/octet-stream; " + fileNameParameter("name", name) + "\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; " + fileNameParameter("filename", name) + "\r\n\r\n";
    out += base64Lines(attachmentData);
    // The closing delimiter ends with "--".
    out += "--" + boundary + "--\r\n";
    return out;
}

MailResult sendMail(const MailSettings& s, const MailMessage& typed,
                    const std::function<void(qint64, qint64)>& progress, const std::atomic<bool>* cancel)
{
    // All four fields are trimmed before any check, the body included.
    MailMessage m{typed.to.trimmed(), typed.subject.trimmed(), typed.body.trimmed(), typed.attachment.trimmed()};
    MailResult result;
    // The outcome stays Refused until curl is created, and Failed from then until success.
    result.outcome = MailResult::Outcome::Refused;
    result.text = mailRefusal(s, m);
    if (!result.text.isEmpty())
        return result;
    QString password;
    if (!s.account.isEmpty()) {
        result.text = readPassword(s.passwordFile, password);
        if (!result.text.isEmpty())
            return result;
    }
    QByteArray attachment;
    if (!m.attachment.isEmpty()) {
        QFile f(m.attachment);
        if (!f.open(QIODevice::ReadOnly)) {
            result.text = QStringLiteral("The attachment %1 cannot be read. Nothing was sent.").arg(m.attachment);
            return result;
        }
        attachment = f.readAll();
    }

    static CurlGlobal global;
    // The handle is freed on every return.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    result.outcome = MailResult::Outcome::Failed;
    if (!curl) {
        result.text = QStringLiteral("The mail transport could not start.");
        return result;
    }
    // The message is composed once, stamped with the clock's current time.
    Upload upload{composeMail(s, m, attachment, seams::clock().now()), 0};
    const QByteArray scheme = s.security == u"tls" ? "smtps://" : "smtp://";
    const QByteArray url = scheme + s.server.toUtf8() + ":" + QByteArray::number(s.port);
    const QByteArray from = "<" + s.senderAddress.toUtf8() + ">";
    curl_slist* rcpt = nullptr;
    // The envelope recipients are the same parsed addresses that appear in To.
    for (const QString& a : parseAddresses(m.to))
        rcpt = curl_slist_append(rcpt, ("<" + a.toUtf8() + ">").constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcptGuard(rcpt, &curl_slist_free_all);
    const QByteArray account = s.account.toUtf8();
    QByteArray secret = password.toUtf8();
    const QByteArray ca = QFile::encodeName(s.caFile);
    Progress info{&progress, cancel, upload.data.size()};

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    // The peer certificate and the host name are both verified; CaFile replaces curl's CA bundle
    // only when it is set.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    if (!account.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, account.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, secret.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(s.timeoutSeconds));
    // libcurl uses no signals for its timeouts.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Progress must be turned on, or transferInfo is never called and cancel has no effect.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &transferInfo);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &info);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

    const CURLcode code = curl_easy_perform(c);
    // The copies of the password are overwritten once the transfer is over, whatever its outcome.
    secret.fill('\0');
    password.fill(u'\0');
    if (code == CURLE_OK) {
        result.outcome = MailResult::Outcome::Sent;
        return result;
    }
    // The error buffer's text is used when curl wrote one; otherwise the generic text for the
    // code.
    result.text = QString::fromUtf8(error[0] ? error : curl_easy_strerror(code));
    return result;
}

}  // namespace kovra::office
