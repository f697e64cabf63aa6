// E-mail through a real SMTP conversation: a small server on a loopback port
// (tests/office/smtp_test_server.py) speaks STARTTLS with a certificate made
// for the run and asks for the account's password; what it receives is
// compared with what was typed.

#include "FrmEMail.h"
#include "LoginState.h"
#include "Mail.h"
#include "RegSettings.h"
#include "ScreenDriver.h"
#include "HangBound.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <fcntl.h>
#include <unistd.h>

using namespace kovra;
using office::MailMessage;
using office::MailResult;
using office::MailSettings;

namespace {

// The tests check that this text never shows in a refusal, the settings file or standard error.
const QString kPassword = QStringLiteral("s3cret-Pa55word");
const QString kAccount = QStringLiteral("clerk@kovra.test");

class MailTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        certDir = new QTemporaryDir;
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-keyout", certDir->filePath("key.pem"), "-out", certDir->filePath("cert.pem"), "-days", "2",
                       "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"});
        openssl.waitForFinished(test::kHangMs);
    }
    static void TearDownTestSuite()
    {
        delete certDir;
        certDir = nullptr;
    }

    // Starts a fresh server for each test with the certificate, the account, the password and the
    // folder it writes received mail to.
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(certDir->filePath("cert.pem"))) << "openssl could not make a certificate";
        home = std::make_unique<test::TestHome>();
        QDir(home->path()).mkpath(QStringLiteral("received"));
        received = home->path() + QStringLiteral("/received");
        server.setProgram(QStringLiteral("python3"));
        server.setArguments({QStringLiteral(KOVRA_SMTP_SERVER), certDir->filePath("cert.pem"),
                             certDir->filePath("key.pem"), kAccount, kPassword, received});
        server.start();
        ASSERT_TRUE(server.waitForReadyRead(test::kHangMs));
        // The server's first output line is the port it listens on; the wait for it is bounded by
        // kHangMs.
        port = server.readLine().trimmed().toInt();
        ASSERT_GT(port, 0);

        passwordFile = home->path() + QStringLiteral("/smtp-password");
        QFile pw(passwordFile);
        ASSERT_TRUE(pw.open(QIODevice::WriteOnly));
        pw.write(kPassword.toUtf8() + "\n");
        pw.close();
        // The file is readable by its owner only; the refusal case that adds group read shows that
        // a looser file is refused.
        QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner);
        set("Server", QStringLiteral("localhost"));
        set("Port", QString::number(port));
        set("Account", kAccount);
        set("PasswordFile", passwordFile);
        set("SenderAddress", QStringLiteral("books@kovra.test"));
        set("SenderName", QStringLiteral("Kovra Books"));
        set("CaFile", certDir->filePath("cert.pem"));
    }
    void TearDown() override
    {
        // Closes the server's standard input first; a process still running after three seconds is
        // killed, then waited on again before the home folder is removed.
        server.closeWriteChannel();
        if (!server.waitForFinished(3000))
            server.kill();
        server.waitForFinished(3000);
        home.reset();
    }

    // Writes one key under the Mail/ group; each send here reloads the settings, so a change
    // counts from the next send on.
    static void set(const char* key, const QString& value)
    {
        RegSettings::setValue(QStringLiteral("Mail/") + QLatin1String(key), value);
    }

    // The messages the server accepted, in order.
    QList<QJsonObject> receivedMail() const
    {
        QList<QJsonObject> out;
        // Reads 1.json, 2.json and so on, stopping at the first number with no file.
        for (int n = 1;; ++n) {
            QFile f(received + QStringLiteral("/%1.json").arg(n));
            if (!f.open(QIODevice::ReadOnly))
                return out;
            out << QJsonDocument::fromJson(f.readAll()).object();
        }
    }

    // A failed open is not checked, so the path is returned even when nothing was written.
    static QString textFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // Created in SetUpTestSuite and deleted in TearDownTestSuite, so the certificate outlives
    // every test of the suite.
    static inline QTemporaryDir* certDir = nullptr;
    std::unique_ptr<test::TestHome> home;
    QProcess server;
    QString received, passwordFile;
    int port = 0;
};

TEST_F(MailTest, PlainMessageReachesEveryAddressWithItsHeadersAndTrimmedBody)
{
    // Two padded addresses split on the semicolon, a padded subject, and a body with leading
    // spaces, a lone "." line and trailing blank lines.
    const MailMessage m{QStringLiteral(" asha@example.in; ravi@example.in "), QStringLiteral("  Quarter figures  "),
                        QStringLiteral("  Dear Sir,\n.\nThe figures follow.\n\n"), QString()};
    const MailResult r = office::sendMail(MailSettings::load(), m);
    ASSERT_EQ(r.outcome, MailResult::Outcome::Sent) << r.text.toStdString();
    const QList<QJsonObject> mail = receivedMail();
    ASSERT_EQ(mail.size(), 1);
    const QJsonObject& got = mail[0];
    // The envelope sender and recipients carry angle brackets; the To header joins the addresses
    // with a comma and a space.
    EXPECT_EQ(got["mail_from"].toString(), QStringLiteral("<books@kovra.test>"));
    EXPECT_EQ(got["rcpt_to"].toArray().toVariantList(),
              (QVariantList{QStringLiteral("<asha@example.in>"), QStringLiteral("<ravi@example.in>")}));
    EXPECT_EQ(got["from"].toString(), QStringLiteral("Kovra Books <books@kovra.test>"));
    EXPECT_EQ(got["to"].toString(), QStringLiteral("asha@example.in, ravi@example.in"));
    EXPECT_EQ(got["subject"].toString(), QStringLiteral("Quarter figures"));
    // The line holding only "." arrives intact, not as the end of the message.
    EXPECT_EQ(got["body"].toString(), QStringLiteral("Dear Sir,\n.\nThe figures follow."));
    EXPECT_FALSE(got["multipart"].toBool());
    EXPECT_TRUE(got["attachments"].toArray().isEmpty());
}

TEST_F(MailTest, AttachmentArrivesEqualToTheFileUnderItsName)
{
    QByteArray bytes;
    // 3000 bytes cycling through every byte value, zero included, so the attachment's encoding
    // must carry all of them.
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>(i % 256);
    const QString path = textFile(home->path() + QStringLiteral("/Ledger März.xls"), bytes);
    const MailMessage m{QStringLiteral("asha@example.in"), QStringLiteral("Rechnung ₹ 500 für März"),
                        QStringLiteral("Attached. Café ₹"), path};
    const MailResult r = office::sendMail(MailSettings::load(), m);
    ASSERT_EQ(r.outcome, MailResult::Outcome::Sent) << r.text.toStdString();
    const QList<QJsonObject> mail = receivedMail();
    ASSERT_EQ(mail.size(), 1);
    EXPECT_TRUE(mail[0]["multipart"].toBool());
    EXPECT_EQ(mail[0]["subject"].toString(), QStringLiteral("Rechnung ₹ 500 für März"));
    EXPECT_EQ(mail[0]["body"].toString(), QStringLiteral("Attached. Café ₹"));
    const QJsonArray att = mail[0]["attachments"].toArray();
    ASSERT_EQ(att.size(), 1);
    EXPECT_EQ(att[0].toObject()["filename"].toString(), QStringLiteral("Ledger März.xls"));
    EXPECT_EQ(QByteArray::fromBase64(att[0].toObject()["data"].toString().toLatin1()), bytes);
}

TEST_F(MailTest, RefusalsSendNothing)
{
    const QString attachment = textFile(home->path() + QStringLiteral("/note.txt"), "note");
    const QString brokenName = textFile(home->path() + QStringLiteral("/bad\nname.txt"), "x");
    struct Case {
        const char* what;
        MailMessage message;
        std::function<void()> arrange;
        QString expected;  // empty: any refusal naming something
    };
    const MailMessage good{QStringLiteral("asha@example.in"), QStringLiteral("Hello"), QStringLiteral("Body"),
                           attachment};
    // Each message case is a copy of good with one field changed, so only that field can cause the
    // refusal.
    const auto with = [&](auto change) {
        MailMessage m = good;
        change(m);
        return m;
    };
    // In each CR or LF case, the text after the break could otherwise stand as a header of its
    // own. The two address cases expect SendFailedText rather than the general refusal.
    const std::vector<Case> cases{
        {"CR in the subject", with([](MailMessage& m) { m.subject = QStringLiteral("Hi\rBcc: x@evil.test"); }), {}, {}},
        {"LF in the subject", with([](MailMessage& m) { m.subject = QStringLiteral("Hi\nBcc: x@evil.test"); }), {}, {}},
        {"LF in the addresses", with([](MailMessage& m) { m.to = QStringLiteral("a@b.in\nBcc: x@evil.test"); }), {}, {}},
        {"LF in the sender name", good, [] { set("SenderName", QStringLiteral("Books\nBcc: x@evil.test")); }, {}},
        {"LF in the attachment's name", with([&](MailMessage& m) { m.attachment = brokenName; }), {}, {}},
        {"address without @", with([](MailMessage& m) { m.to = QStringLiteral("asha.example.in"); }), {},
         office::SendFailedText},
        {"one bad address among good ones",
         with([](MailMessage& m) { m.to = QStringLiteral("asha@example.in, ravi"); }), {}, office::SendFailedText},
        {"password file readable by the group", good,
         [&] { QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup); }, {}},
        {"no server set", good, [] { set("Server", QString()); }, {}},
        {"attachment missing", with([&](MailMessage& m) { m.attachment = home->path() + QStringLiteral("/gone"); }),
         {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.arrange)
            c.arrange();
        const MailResult r = office::sendMail(MailSettings::load(), c.message);
        EXPECT_EQ(r.outcome, MailResult::Outcome::Refused);
        if (c.expected.isEmpty())
            EXPECT_TRUE(r.text.contains(QStringLiteral("Nothing was sent"))) << r.text.toStdString();
        else
            EXPECT_EQ(r.text, c.expected);
        // Whichever check refused, the text never echoes the password.
        EXPECT_FALSE(r.text.contains(kPassword));
        EXPECT_TRUE(receivedMail().isEmpty());
        // Back to a sendable setup for the next case.
        set("SenderName", QStringLiteral("Kovra Books"));
        set("Server", QStringLiteral("localhost"));
        // Restoring all three settings after every case keeps one case's arrange from reaching the
        // next.
        QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(MailTest, WrongPasswordOrUntrustedCertificateFails)
{
    const MailMessage m{QStringLiteral("asha@example.in"), QStringLiteral("Hello"), QStringLiteral("Body"), {}};
    // A wrong password gets past the checks and is rejected by the server, which counts as Failed,
    // not Refused.
    textFile(passwordFile, "not-the-password\n");
    EXPECT_EQ(office::sendMail(MailSettings::load(), m).outcome, MailResult::Outcome::Failed);
    textFile(passwordFile, kPassword.toUtf8());
    set("CaFile", QString());  // the system's certificates do not know the run's own
    EXPECT_EQ(office::sendMail(MailSettings::load(), m).outcome, MailResult::Outcome::Failed);
    // Neither failed send delivered anything.
    EXPECT_TRUE(receivedMail().isEmpty());
}

// Captures what the program writes to its standard error while it lives.
class StderrCapture {
public:
    // Flushes stderr first, so output buffered before the capture goes to the real stream. Then it
    // saves descriptor 2 and points it at the file, truncated and readable by its owner only.
    explicit StderrCapture(const QString& path)
    {
        fflush(stderr);
        saved_ = dup(2);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        ::close(fd);
    }
    // Flushes what went into the file, then puts the saved descriptor back on 2.
    ~StderrCapture()
    {
        fflush(stderr);
        dup2(saved_, 2);
        ::close(saved_);
    }

private:
    // A duplicate of the original descriptor 2, closed once it has been restored.
    int saved_;
};

// MailTest with the e-mail form shown and a driver working its boxes and buttons.
class MailScreenTest : public MailTest {
protected:
    void SetUp() override
    {
        MailTest::SetUp();
        form = std::make_unique<FrmEMail>();
        form->show();
        screen = std::make_unique<test::ScreenDriver>(form.get());
    }
    // Drops the driver before the form it drives and clears the login state; the server is stopped
    // last.
    void TearDown() override
    {
        screen.reset();
        form.reset();
        loginState().reset();
        MailTest::TearDown();
    }
    void typeMail(const QString& to, const QString& subject, const QString& body)
    {
        screen->type("TxtTo", to);
        screen->type("TxtSubject", subject);
        // The body is set directly rather than typed.
        screen->get<QPlainTextEdit>("TxtBody")->setPlainText(body);
    }
    std::unique_ptr<FrmEMail> form;
    std::unique_ptr<test::ScreenDriver> screen;
};

TEST_F(MailScreenTest, SendSaysSuccessAndThePasswordIsNowhere)
{
    typeMail(QStringLiteral("asha@example.in"), QStringLiteral("Statement"), QStringLiteral("Please find."));
    const QString errPath = home->path() + QStringLiteral("/stderr.txt");
    {
        // The capture ends with its block, so stderr is restored before the file is read.
        StderrCapture capture(errPath);
        screen->click("CmdSend");
    }
    EXPECT_EQ(home->prompt().texts(), QStringList{QStringLiteral("Success")});
    EXPECT_EQ(receivedMail().size(), 1);
    EXPECT_EQ(screen->box("TxtTo")->text(), QStringLiteral("asha@example.in"));
    // Neither the settings file nor standard error contains the password itself.
    for (const QString& file : {seams::paths().settingsFile(), errPath}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_FALSE(f.readAll().contains(kPassword.toUtf8())) << file.toStdString();
    }
}

TEST_F(MailScreenTest, ServerDownGivesTheErrorAndKeepsTheBoxes)
{
    // Listening on a free loopback port and closing it again gives a port with no listener.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    set("Port", QString::number(closedPort));
    typeMail(QStringLiteral("asha@example.in"), QStringLiteral("Statement"), QStringLiteral("Body text"));
    screen->click("CmdSend");
    // There is exactly one message, the error, and no Success after it.
    ASSERT_EQ(home->prompt().messages.size(), 1u);
    EXPECT_EQ(home->prompt().messages[0].text, office::SendFailedText);
    EXPECT_EQ(home->prompt().messages[0].title, QStringLiteral("Error"));
    EXPECT_EQ(home->prompt().messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(screen->box("TxtTo")->text(), QStringLiteral("asha@example.in"));
    EXPECT_EQ(screen->box("TxtSubject")->text(), QStringLiteral("Statement"));
    EXPECT_EQ(screen->get<QPlainTextEdit>("TxtBody")->toPlainText(), QStringLiteral("Body text"));
}

TEST_F(MailScreenTest, SendUsAddressesTheSupportListWithTheCompanyAndDate)
{
    // With no SupportList set, the click only prompts with a text naming that setting.
    screen->click("CmdSendUs");
    EXPECT_TRUE(home->prompt().lastText().contains(QStringLiteral("Mail/SupportList")));
    EXPECT_TRUE(receivedMail().isEmpty());

    set("SupportList", QStringLiteral("help@kovra.test; desk@kovra.test"));
    CmpName = QStringLiteral("SHREE TRADERS");
    DefEntryDate = QDate(2026, 4, 9);
    screen->get<QPlainTextEdit>("TxtBody")->setPlainText(QStringLiteral("Trial balance attached."));
    // Clears the earlier prompt so the check below sees only this send's messages.
    home->prompt().messages.clear();
    screen->click("CmdSendUs");
    EXPECT_EQ(home->prompt().texts(), QStringList{QStringLiteral("Success")});
    const QList<QJsonObject> mail = receivedMail();
    ASSERT_EQ(mail.size(), 1);
    // The company name, two spaces, then DefEntryDate as dd/MM/yyyy.
    EXPECT_EQ(mail[0]["subject"].toString(), QStringLiteral("Email From SHREE TRADERS  09/04/2026"));
    EXPECT_EQ(mail[0]["rcpt_to"].toArray().size(), 2);
    EXPECT_EQ(mail[0]["body"].toString(), QStringLiteral("Trial balance attached."));
}

TEST_F(MailScreenTest, DoubleClickChoosesTheAttachmentAndCancelKeepsIt)
{
    QLineEdit* box = screen->box("TxtAttachment");
    // The file dialog's answers in order: a padded path, then an empty answer standing for a
    // cancel.
    home->prompt().fileAnswers = {QStringLiteral(" /tmp/report.xls "), QString()};
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("/tmp/report.xls"));
    QTest::mouseDClick(box, Qt::LeftButton);
    // The empty answer leaves the earlier path in the box.
    EXPECT_EQ(box->text(), QStringLiteral("/tmp/report.xls"));
}

// The Date header carries the date's own zone as RFC 5322 writes it, sign
// included; the composed message carries the same text.
TEST(MailDate, ZoneIsWrittenWithItsSignAndFourDigits)
{
    const QDate day(2026, 12, 14);
    const QTime time(19, 31, 45);
    const struct {
        QTimeZone zone;
        const char* text;
    } cases[] = {
        {QTimeZone(0), "Mon, 14 Dec 2026 19:31:45 +0000"},
        {QTimeZone(5 * 3600 + 30 * 60), "Mon, 14 Dec 2026 19:31:45 +0530"},
        {QTimeZone(-(3 * 3600 + 30 * 60)), "Mon, 14 Dec 2026 19:31:45 -0330"},
    };
    for (const auto& c : cases) {
        // The same local time in three zones, so only the offset in the text changes.
        const QDateTime at(day, time, c.zone);
        EXPECT_EQ(office::mailDate(at), QByteArray(c.text));
        const QByteArray mail = office::composeMail(MailSettings{}, MailMessage{QStringLiteral("a@b.test"), {}, {}, {}}, {}, at);
        // The Date header may be the message's first line or follow a CRLF.
        EXPECT_TRUE(mail.contains(QByteArray("\r\nDate: ") + c.text + "\r\n") || mail.startsWith(QByteArray("Date: ") + c.text))
            << mail.left(300).toStdString();
    }
}

}  // namespace
