/*
 * Gives the real and scripted answers to the program's seams, and the program-wide slots that hold
 * them. Each slot is a function-local static shared pointer, so a replacement set by a test or by
 * the screens' start is seen by every later call through seams::prompt(), clock(), workstation()
 * or paths(). The prompt has two slots, the one in use and the real one reset() returns to, so a
 * scripted prompt swapped in for a test leaves the installed dialogs to come back.
 */
#include "Seams.h"
#include "ClerkStep.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <cstdio>

namespace kovra {

QString Paths::filePath(const QString& folder, const QString& name) const
{
    // The folder and its parents are made before the path is handed out, so a caller can write the
    // file at once; a failure to make it is not reported here.
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

QString Paths::dataFolder() const { return QDir(home()).filePath(QStringLiteral("data")); }
QString Paths::reportsFolder() const { return QDir(home()).filePath(QStringLiteral("reports")); }
QString Paths::backupFolder() const { return QDir(home()).filePath(QStringLiteral("backup")); }
QString Paths::settingsFile() const { return QDir(home()).filePath(QStringLiteral("kovra.ini")); }

QString StandardPaths::home() const
{
    // An unset or empty KOVRA_HOME falls through to the per-user data location, under which the
    // program keeps its own "kovra" folder.
    const QString env = qEnvironmentVariable("KOVRA_HOME");
    if (!env.isEmpty())
        return env;
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("kovra"));
}

QString SystemWorkstation::computerName() const
{
    // KOVRA_HOST comes first, then the settings' Workstation/HostName (trimmed), then the
    // machine's host name in upper case; a name set in either override is returned as written.
    const QString env = qEnvironmentVariable("KOVRA_HOST");
    if (!env.isEmpty())
        return env;
    QSettings s(seams::paths().settingsFile(), QSettings::IniFormat);
    const QString set = s.value(QStringLiteral("Workstation/HostName")).toString().trimmed();
    if (!set.isEmpty())
        return set;
    return QSysInfo::machineHostName().toUpper();
}

// ---- without windows ----

void ConsolePrompt::message(const QString& text, const QString& title, MsgIcon)
{
    // With a title the line reads "title: text"; with none, only the text.
    std::fprintf(stderr, "%s\n", qPrintable(title.isEmpty() ? text : title + QStringLiteral(": ") + text));
}

bool ConsolePrompt::askYesNo(const QString& text, const QString& title, bool defaultYes)
{
    message(text, title, MsgIcon::Question);
    return defaultYes;
}

std::optional<QString> ConsolePrompt::input(const QString&, const QString&, const QString&, bool)
{
    return std::nullopt;
}

QString ConsolePrompt::openFileName(const QString&, const QString&, const QString&) { return {}; }
QString ConsolePrompt::saveFileName(const QString&, const QString&, const QString&) { return {}; }
std::optional<QColor> ConsolePrompt::chooseColor(const QColor&) { return std::nullopt; }

// ---- scripted ----

void ScriptedPrompt::message(const QString& text, const QString& title, MsgIcon icon)
{
    messages.push_back({text, title, icon});
}

bool ScriptedPrompt::askYesNo(const QString& text, const QString& title, bool defaultYes)
{
    messages.push_back({text, title, MsgIcon::Question});
    // Each question is recorded before it is answered; with no scripted answer left it takes
    // defaultYes, as the console prompt does.
    if (yesNoAnswers.empty())
        return defaultYes;
    bool a = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return a;
}

std::optional<QString> ScriptedPrompt::input(const QString& prompt, const QString& title, const QString& defaultText,
                                             bool)
{
    messages.push_back({prompt, title, MsgIcon::Question});
    // An empty queue counts as cancelled, and a queued nullopt cancels too while using up one
    // answer.
    if (inputAnswers.empty())
        return std::nullopt;
    auto a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

QString ScriptedPrompt::openFileName(const QString&, const QString&, const QString&)
{
    if (fileAnswers.empty())
        return {};
    QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

QString ScriptedPrompt::saveFileName(const QString& c, const QString& d, const QString& f)
{
    // Open and save dialogs draw from the one fileAnswers queue, in the order the code asks.
    return openFileName(c, d, f);
}

std::optional<QColor> ScriptedPrompt::chooseColor(const QColor&)
{
    if (colorAnswers.empty())
        return std::nullopt;
    auto a = colorAnswers.front();
    colorAnswers.pop_front();
    return a;
}

QStringList ScriptedPrompt::texts() const
{
    QStringList out;
    for (const auto& m : messages)
        out << m.text;
    return out;
}

// ---- program-wide instances ----

namespace seams {
namespace {
std::shared_ptr<Prompt>& realPromptSlot() { static std::shared_ptr<Prompt> p = std::make_shared<ConsolePrompt>(); return p; }
std::shared_ptr<Prompt>& promptSlot() { static std::shared_ptr<Prompt> p = realPromptSlot(); return p; }
std::shared_ptr<Clock>& clockSlot() { static std::shared_ptr<Clock> c = std::make_shared<SystemClock>(); return c; }
std::shared_ptr<Workstation>& wsSlot() { static std::shared_ptr<Workstation> w = std::make_shared<SystemWorkstation>(); return w; }
std::shared_ptr<Paths>& pathsSlot() { static std::shared_ptr<Paths> p = std::make_shared<StandardPaths>(); return p; }
}  // namespace

// What the clerk is told or asked ends the step that led to it.
Prompt& prompt()
{
    // This runs on every call, before the prompt is returned, so even a prompt fetched but not
    // used ends the step.
    kovra::newClerkStep();
    return *promptSlot();
}
Clock& clock() { return *clockSlot(); }
Workstation& workstation() { return *wsSlot(); }
Paths& paths() { return *pathsSlot(); }
void setPrompt(std::shared_ptr<Prompt> p) { promptSlot() = std::move(p); }
std::shared_ptr<Prompt> sharedPrompt() { return promptSlot(); }
void setClock(std::shared_ptr<Clock> c) { clockSlot() = std::move(c); }
void setWorkstation(std::shared_ptr<Workstation> w) { wsSlot() = std::move(w); }
void setPaths(std::shared_ptr<Paths> p) { pathsSlot() = std::move(p); }
void setRealPrompt(std::shared_ptr<Prompt> p)
{
    // The prompt in use follows the new real one only when it was the real one; a scripted prompt
    // set by a test stays until reset().
    if (promptSlot() == realPromptSlot())
        promptSlot() = p;
    realPromptSlot() = std::move(p);
}
void reset()
{
    // Goes back to whatever setRealPrompt last installed, not only the console prompt; the clock,
    // workstation and paths are made fresh.
    promptSlot() = realPromptSlot();
    clockSlot() = std::make_shared<SystemClock>();
    wsSlot() = std::make_shared<SystemWorkstation>();
    pathsSlot() = std::make_shared<StandardPaths>();
}
}  // namespace seams

}  // namespace kovra
