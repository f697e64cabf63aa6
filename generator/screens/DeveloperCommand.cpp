/*
 * Runs the developer command from the command line without a login window. addDeveloperOptions
 * registers its options, and developerRequest turns a parsed line into a DeveloperRequest when
 * either generate option is set. runDeveloperCommand checks the request, installs CommandPrompt as
 * the program's prompt, opens the company and loads the state a login would. It then hands over to
 * the form-file or screen-source generator and returns 0 or 1 as the exit code. CommandPrompt
 * prints messages and answers the key and name questions from the request; all other questions go
 * to its DialogPrompt.
 */
#include "DeveloperCommand.h"
#include "ClrSetup.h"
#include "Database.h"
#include "FormFile.h"
#include "LoginState.h"
#include "Schema.h"
#include "ScreenRegistry.h"
#include "ScreenWalk.h"
#include "DialogSeams.h"
#include "Seams.h"

#include <QCommandLineParser>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace kovra::generator {

namespace {

// Messages go to the terminal, each after its title when it has one (a
// window's title tells what a short text is about); the two questions take
// the command's answers when it has them, and input boxes otherwise.
class CommandPrompt final : public Prompt {
public:
    explicit CommandPrompt(const DeveloperRequest& r) : request_(r) {}
    // Counts the messages printed so far.
    int shown = 0;
    void message(const QString& text, const QString& title, MsgIcon) override
    {
        std::printf("%s\n", qPrintable(title.isEmpty() ? text : title + QStringLiteral(": ") + text));
        std::fflush(stdout);
        ++shown;
    }
    bool askYesNo(const QString& text, const QString& title, bool defaultYes) override
    {
        // No command option answers a yes/no question, so it always goes to the dialog.
        return dialogs_.askYesNo(text, title, defaultYes);
    }
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText,
                                 bool secret) override
    {
        // Matched by the prompt's opening words. An option given as empty still answers, because
        // the optional holds a value; the text is passed on as typed, "NA" included.
        if (prompt.startsWith(QLatin1String("Enter Primary Key")) && request_.keyColumn)
            return request_.keyColumn;
        if (prompt.startsWith(QLatin1String("Enter Name")) && request_.nameColumn)
            return request_.nameColumn;
        return dialogs_.input(prompt, title, defaultText, secret);
    }
    QString openFileName(const QString& c, const QString& d, const QString& f) override { return dialogs_.openFileName(c, d, f); }
    QString saveFileName(const QString& c, const QString& d, const QString& f) override { return dialogs_.saveFileName(c, d, f); }
    std::optional<QColor> chooseColor(const QColor& initial) override { return dialogs_.chooseColor(initial); }
private:
    // A reference, so the request must outlive every use of this prompt.
    const DeveloperRequest& request_;
    DialogPrompt dialogs_;
};

const QString kScreenSource = QStringLiteral("generate-screen-source");
const QString kFormFile = QStringLiteral("generate-form-file");

// Prints to standard error and returns exit code 1.
int fail(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return 1;
}

}  // namespace

void addDeveloperOptions(QCommandLineParser& p)
{
    p.addOption({kScreenSource,
                 QStringLiteral("Developer: write the source of a registered screen and its table's class "
                                "(with --company, --table, --object, --output)."),
                 QStringLiteral("screen")});
    p.addOption({kFormFile,
                 QStringLiteral("Developer: write the description of a new screen for a table (with --company, --table, --output)."),
                 QStringLiteral("screen")});
    p.addOption({QStringLiteral("table"), QStringLiteral("Developer: the table to generate from."), QStringLiteral("table")});
    p.addOption({QStringLiteral("object"), QStringLiteral("Developer: the object name in the generated screen code."),
                 QStringLiteral("name")});
    p.addOption({QStringLiteral("output"), QStringLiteral("Developer: the folder the generated files go to."),
                 QStringLiteral("folder")});
    p.addOption({QStringLiteral("key-column"), QStringLiteral("Developer: the table's key column (NA for none)."),
                 QStringLiteral("column")});
    p.addOption({QStringLiteral("name-column"), QStringLiteral("Developer: the table's name column."), QStringLiteral("column")});
}

std::optional<DeveloperRequest> developerRequest(const QCommandLineParser& p)
{
    // When both options are set, the screen-source run wins.
    const bool source = p.isSet(kScreenSource);
    if (!source && !p.isSet(kFormFile))
        return std::nullopt;
    DeveloperRequest r;
    r.kind = source ? DeveloperRequest::Kind::ScreenSource : DeveloperRequest::Kind::FormFile;
    r.screen = p.value(source ? kScreenSource : kFormFile);
    r.company = p.value(QStringLiteral("company"));
    r.table = p.value(QStringLiteral("table"));
    r.objectName = p.value(QStringLiteral("object"));
    r.outputFolder = p.value(QStringLiteral("output"));
    // isSet tells an absent option from an empty one, so "--key-column=" answers with an empty
    // text instead of asking.
    if (p.isSet(QStringLiteral("key-column")))
        r.keyColumn = p.value(QStringLiteral("key-column"));
    if (p.isSet(QStringLiteral("name-column")))
        r.nameColumn = p.value(QStringLiteral("name-column"));
    return r;
}

int runDeveloperCommand(const DeveloperRequest& r)
{
    // Checked before any connection is made.
    if (r.company.isEmpty() || r.outputFolder.isEmpty())
        return fail(QStringLiteral("Name the company (--company) and the output folder (--output)."));
    if (!ConnectionSettings::isValidName(r.company))
        return fail(QStringLiteral("Not a company code: ") + r.company);
    // Installed first, so every prompt raised while opening or generating goes through it.
    auto prompt = std::make_shared<CommandPrompt>(r);
    seams::setPrompt(prompt);

    const ConnectionSettings s = ConnectionSettings::load();
    try {
        // Checked first, so a missing company is reported by its code.
        if (!server::databaseExists(s, r.company))
            return fail(QStringLiteral("No company database ") + r.company);
        Cn().open(s, r.company);
        // The schema is brought up to date before the generator reads the catalogue.
        schema::upgradeIfNeeded(Cn(), schema::Kind::CompanyBooks);
    } catch (const DbError& e) {
        return fail(QStringLiteral("The company cannot be opened: ") + e.text());
    }
    // The login state a screen expects, as a login loads it (no user).
    CurDbName = r.company;
    try {
        // A failure here is passed over, and the run goes on without that connection.
        CnCompany().open(s, QStringLiteral("Company"));
    } catch (const DbError&) {
        // Only a screen that lists companies needs the list.
    }
    try {
        // The first loader to throw skips the ones after it, since all four share one try block.
        InitGlobals();
        LoadAccSetup();
        LoadCompanyAddress();
        LoadColorScheme();
    } catch (const std::exception&) {
        // A screen made for generation works without what could not be loaded.
    }

    try {
        if (r.kind == DeveloperRequest::Kind::FormFile)
            return GenerateFormFile(Cn(), r.screen, r.table, r.outputFolder).isEmpty() ? 1 : 0;
        // The unique_ptr deletes the screen on every return path.
        std::unique_ptr<QWidget> screen(ScreenRegistry::create(r.screen));
        if (!screen)
            return fail(QStringLiteral("No screen named ") + r.screen);
        // The generator names the screen by its objectName, so an unnamed screen takes its
        // registry name.
        if (screen->objectName().isEmpty())
            screen->setObjectName(r.screen);
        return GenerateScreenSource(screen.get(), r.objectName, r.table, r.outputFolder) ? 0 : 1;
    } catch (const DbError& e) {
        return fail(e.text());
    }
}

}  // namespace kovra::generator
