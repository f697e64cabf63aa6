// kovra: the program's start.

#include "DialogSeams.h"
#include "Database.h"
#include "DeveloperCommand.h"
#include "FirstRun.h"
#include "FrmMdi.h"
#include "ProgramScreens.h"
#include "ReportPreviewDialog.h"
#include "Seams.h"
#include "StartWindow.h"
#include "Startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>
#include <QWidget>
#include <cstdio>

using namespace kovra;

namespace {

// A scripted install: kovra --first-run --admin-user NAME --admin-password-file FILE
// (or "-" to read the password from standard input), so no password appears
// in the process list.
int scriptedFirstRun(const QCommandLineParser& p)
{
    FirstRun::Input in;
    in.adminName = p.value(QStringLiteral("admin-user"));
    const QString pwFile = p.value(QStringLiteral("admin-password-file"));
    QFile f;
    // A password file of "-" reads standard input; any other value is taken as a file name.
    if (pwFile == u"-")
        f.open(stdin, QIODevice::ReadOnly);
    else {
        f.setFileName(pwFile);
        f.open(QIODevice::ReadOnly);
    }
    // Only the first line counts, trimmed of spaces and its line end, so "secret\n" gives
    // "secret".
    in.adminPassword = QString::fromUtf8(f.readLine()).trimmed();
    in.companyCode = p.isSet(QStringLiteral("company")) ? p.value(QStringLiteral("company")) : FirstRun::defaultCompanyCode();
    // Without --company the code comes from FirstRun::defaultCompanyCode(), and without
    // --company-name the name falls back to that code.
    in.companyName = p.isSet(QStringLiteral("company-name")) ? p.value(QStringLiteral("company-name")) : in.companyCode;
    in.finYearFrom = FirstRun::finYearStartFor(QDate::currentDate());
    const ConnectionSettings s = ConnectionSettings::load();
    try {
        // A rerun on existing data changes nothing and exits with 1.
        if (!FirstRun::needed(s)) {
            std::fprintf(stderr, "The company list already exists; nothing was changed.\n");
            return 1;
        }
        FirstRun::run(s, in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "First run failed: %s\n", qPrintable(FirstRun::failureText(s, e)));
        return 1;
    }
    std::printf("Created company %s\n", qPrintable(in.companyCode.toUpper()));
    return 0;
}

// The last guard: an exception that escaped a screen is shown as a message,
// and the program with the clerk's other windows goes on.
class GuardedApplication final : public QApplication {
public:
    using QApplication::QApplication;
    // Every event delivery passes through here, so an exception thrown by a handler ends at this
    // point instead of leaving the event loop; the event then counts as not handled.
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const DbError& e) {
            report(e.text());
        } catch (const std::exception& e) {
            report(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            report(QStringLiteral("Unknown error"));
        }
        return false;
    }

private:
    void report(const QString& text)
    {
        // An exception raised while a message is on screen is dropped rather than opening a second
        // message.
        if (reporting_)
            return;  // one message at a time
        reporting_ = true;
        seams::prompt().message(text, QStringLiteral("Error"), MsgIcon::Critical);
        reporting_ = false;
    }
    bool reporting_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kovra"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kovra Accounting System"));
    QApplication::setApplicationVersion(QStringLiteral(KOVRA_VERSION));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Kovra Accounting System"));
    p.addHelpOption();
    p.addVersionOption();
    p.addOption({QStringLiteral("first-run"), QStringLiteral("Create the first company without the window.")});
    p.addOption({QStringLiteral("admin-user"), QStringLiteral("First administrator's name."), QStringLiteral("name")});
    p.addOption({QStringLiteral("admin-password-file"),
                 QStringLiteral("File holding the administrator's password, or - for standard input."), QStringLiteral("file")});
    p.addOption({QStringLiteral("company"), QStringLiteral("First company's code."), QStringLiteral("code")});
    p.addOption({QStringLiteral("company-name"), QStringLiteral("First company's name."), QStringLiteral("name")});
    generator::addDeveloperOptions(p);
    // Qt ends the program here for --help, --version or an unknown option.
    p.process(app);
    // Whatever the program is asked to do, what it writes is its owner's alone.
    keepFilesPrivate();

    // The scripted first run returns before the dialog seams, the report presenter and the screen
    // registration are set up.
    if (p.isSet(QStringLiteral("first-run")))
        return scriptedFirstRun(p);

    installDialogSeams();
    seams::setDefaultReportPresenter(std::make_shared<report::PreviewReportPresenter>());
    // Screens are registered before the developer command is checked, so they are in place for it
    // too.
    registerProgramScreens();

    // Developer command: no window, the messages on the terminal.
    if (const auto request = generator::developerRequest(p))
        return generator::runDeveloperCommand(*request);

    // When CONN::Main() fails, the program exits with 1 before any window is shown.
    if (!CONN::Main())
        return 1;
    QWidget* first = createStartWindow();
    // The start window is deleted when it is closed.
    first->setAttribute(Qt::WA_DeleteOnClose);
    first->show();
    // The event loop runs until the application quits, and its result is the exit code.
    return app.exec();
}
