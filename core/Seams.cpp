#include "Seams.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

namespace kovra {

QString Paths::filePath(const QString& folder, const QString& name) const
{
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

QString Paths::dataFolder() const { return QDir(home()).filePath(QStringLiteral("data")); }
QString Paths::reportsFolder() const { return QDir(home()).filePath(QStringLiteral("reports")); }
QString Paths::backupFolder() const { return QDir(home()).filePath(QStringLiteral("backup")); }
QString Paths::settingsFile() const { return QDir(home()).filePath(QStringLiteral("kovra.ini")); }

QString StandardPaths::home() const
{
    const QString env = qEnvironmentVariable("KOVRA_HOME");
    if (!env.isEmpty())
        return env;
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("kovra"));
}

QString SystemWorkstation::computerName() const
{
    const QString env = qEnvironmentVariable("KOVRA_HOST");
    if (!env.isEmpty())
        return env;
    QSettings s(seams::paths().settingsFile(), QSettings::IniFormat);
    const QString set = s.value(QStringLiteral("Workstation/HostName")).toString().trimmed();
    if (!set.isEmpty())
        return set;
    return QSysInfo::machineHostName().toUpper();
}

// ---- dialogs ----

void DialogPrompt::message(const QString& text, const QString& title, MsgIcon icon)
{
    QMessageBox box;
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Kovra Accounting System") : title);
    switch (icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
    }
    box.exec();
}

bool DialogPrompt::askYesNo(const QString& text, const QString& title, bool defaultYes)
{
    QMessageBox box(QMessageBox::Question, title.isEmpty() ? QStringLiteral("Kovra Accounting System") : title,
                    text, QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> DialogPrompt::input(const QString& prompt, const QString& title, const QString& defaultText,
                                           bool secret)
{
    bool ok = false;
    QString v = QInputDialog::getText(nullptr, title, prompt, secret ? QLineEdit::Password : QLineEdit::Normal,
                                      defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString DialogPrompt::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(nullptr, caption, dir, filter);
}

QString DialogPrompt::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(nullptr, caption, dir, filter);
}

std::optional<QColor> DialogPrompt::chooseColor(const QColor& initial)
{
    QColor c = QColorDialog::getColor(initial);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

// ---- scripted ----

void ScriptedPrompt::message(const QString& text, const QString& title, MsgIcon icon)
{
    messages.push_back({text, title, icon});
}

bool ScriptedPrompt::askYesNo(const QString& text, const QString& title, bool defaultYes)
{
    messages.push_back({text, title, MsgIcon::Question});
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
std::shared_ptr<Prompt>& promptSlot() { static std::shared_ptr<Prompt> p = std::make_shared<DialogPrompt>(); return p; }
std::shared_ptr<Clock>& clockSlot() { static std::shared_ptr<Clock> c = std::make_shared<SystemClock>(); return c; }
std::shared_ptr<Workstation>& wsSlot() { static std::shared_ptr<Workstation> w = std::make_shared<SystemWorkstation>(); return w; }
std::shared_ptr<Paths>& pathsSlot() { static std::shared_ptr<Paths> p = std::make_shared<StandardPaths>(); return p; }
}  // namespace

Prompt& prompt() { return *promptSlot(); }
Clock& clock() { return *clockSlot(); }
Workstation& workstation() { return *wsSlot(); }
Paths& paths() { return *pathsSlot(); }
void setPrompt(std::shared_ptr<Prompt> p) { promptSlot() = std::move(p); }
std::shared_ptr<Prompt> sharedPrompt() { return promptSlot(); }
void setClock(std::shared_ptr<Clock> c) { clockSlot() = std::move(c); }
void setWorkstation(std::shared_ptr<Workstation> w) { wsSlot() = std::move(w); }
void setPaths(std::shared_ptr<Paths> p) { pathsSlot() = std::move(p); }
void reset()
{
    promptSlot() = std::make_shared<DialogPrompt>();
    clockSlot() = std::make_shared<SystemClock>();
    wsSlot() = std::make_shared<SystemWorkstation>();
    pathsSlot() = std::make_shared<StandardPaths>();
}
}  // namespace seams

}  // namespace kovra
