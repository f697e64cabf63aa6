#pragma once
// The program's contact with the person and the machine: messages and
// questions, input boxes, file and colour dialogs, the clock, the workstation
// name and the data folder. Each goes through one small interface so tests
// can answer "(Y/N)" prompts and read every message without a modal window.

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>

class QWidget;

namespace kovra {

enum class MsgIcon { None, Information, Warning, Critical, Question };

class Prompt {
public:
    virtual ~Prompt() = default;
    virtual void message(const QString& text, const QString& title = {}, MsgIcon icon = MsgIcon::None) = 0;
    // A Yes/No question; true for Yes.
    virtual bool askYesNo(const QString& text, const QString& title = {}, bool defaultYes = false) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title = {},
                                         const QString& defaultText = {}, bool secret = false) = 0;
    virtual QString openFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class Workstation {
public:
    virtual ~Workstation() = default;
    // The workstation's computer name, and the host name the server would report for it.
    virtual QString computerName() const = 0;
    virtual QString hostName() const { return computerName(); }
};

// Where the program keeps its files. KOVRA_HOME overrides the per-user folder.
class Paths {
public:
    virtual ~Paths() = default;
    virtual QString home() const = 0;
    QString dataFolder() const;     // databases (SQLite)
    QString reportsFolder() const;  // text reports and exports
    QString backupFolder() const;
    QString settingsFile() const;   // the INI file that stands in for the registry
    QString filePath(const QString& folder, const QString& name) const;
};

// Real implementations. The dialogs that ask the person at the screen live
// with the screens (DialogSeams.h) and are installed by the program's start;
// until then, and in programs without windows, ConsolePrompt answers:
// messages go to the standard error, questions take their default button and
// every dialog counts as cancelled.
class ConsolePrompt final : public Prompt {
public:
    void message(const QString& text, const QString& title, MsgIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, bool defaultYes) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText,
                                 bool secret) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// The machine's host name; the setting "Workstation/HostName" or the
// environment variable KOVRA_HOST overrides it (tests simulate workstations).
class SystemWorkstation final : public Workstation {
public:
    QString computerName() const override;
};

class StandardPaths final : public Paths {
public:
    QString home() const override;
};

// Scripted implementations for tests.
class ScriptedPrompt final : public Prompt {
public:
    struct Shown {
        QString text, title;
        MsgIcon icon;
    };
    std::vector<Shown> messages;       // every message and question, in order
    std::deque<bool> yesNoAnswers;     // answers to askYesNo; empty -> the default button
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<QString> fileAnswers;
    std::deque<std::optional<QColor>> colorAnswers;

    void message(const QString& text, const QString& title, MsgIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, bool defaultYes) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText,
                                 bool secret) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;

    QString lastText() const { return messages.empty() ? QString() : messages.back().text; }
    QStringList texts() const;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime t) : t_(std::move(t)) {}
    QDateTime now() const override { return t_; }
    void set(QDateTime t) { t_ = std::move(t); }
private:
    QDateTime t_;
};

class FixedWorkstation final : public Workstation {
public:
    explicit FixedWorkstation(QString name) : name_(std::move(name)) {}
    QString computerName() const override { return name_; }
private:
    QString name_;
};

class FixedPaths final : public Paths {
public:
    explicit FixedPaths(QString home) : home_(std::move(home)) {}
    QString home() const override { return home_; }
private:
    QString home_;
};

// The program-wide instances. Defaults are the real ones.
namespace seams {
Prompt& prompt();
Clock& clock();
Workstation& workstation();
Paths& paths();
void setPrompt(std::shared_ptr<Prompt> p);
// The prompt in place, to put back after a scoped replacement.
std::shared_ptr<Prompt> sharedPrompt();
void setClock(std::shared_ptr<Clock> c);
void setWorkstation(std::shared_ptr<Workstation> w);
void setPaths(std::shared_ptr<Paths> p);
void reset();  // back to the real implementations
// The prompt reset() goes back to (ConsolePrompt until the screens install their dialogs).
void setRealPrompt(std::shared_ptr<Prompt> p);
}  // namespace seams

}  // namespace kovra
