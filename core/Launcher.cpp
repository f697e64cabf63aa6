/*
 * Starts other programs detached through a launcher that tests can swap, and ends this one with
 * exit code 0. The launcher lives in one shared slot that defaults to ProcessLauncher,
 * StartProgram shows a message when a start fails, and calculatorProgram reads the calculator's
 * program and arguments from settings.
 */
#include "Launcher.h"
#include "RegSettings.h"
#include "Seams.h"

#include <QCoreApplication>
#include <QProcess>

namespace kovra {

bool ProcessLauncher::start(const QString& program, const QStringList& arguments)
{
    // A blank or all-space program name fails here without trying to start anything.
    if (program.trimmed().isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

void ProcessLauncher::endProgram()
{
    QCoreApplication::exit(0);
}

namespace seams {
namespace {
std::shared_ptr<Launcher>& slot()
{
    // Built on first use, so launcher() has a default before any test installs its own.
    static std::shared_ptr<Launcher> l = std::make_shared<ProcessLauncher>();
    return l;
}
}  // namespace

Launcher& launcher() { return *slot(); }

void setLauncher(std::shared_ptr<Launcher> l)
{
    // A null launcher puts a fresh ProcessLauncher back, so launcher() never dereferences an empty
    // slot.
    slot() = l ? std::move(l) : std::make_shared<ProcessLauncher>();
}
}  // namespace seams

bool StartProgram(const QString& program, const QStringList& arguments, const QString& failureMessage)
{
    if (seams::launcher().start(program, arguments))
        return true;
    seams::prompt().message(failureMessage);
    return false;
}

ProgramSetting calculatorProgram()
{
    ProgramSetting p;
    // Trimmed, so a name saved with stray spaces still starts.
    p.program = RegSettings::value(RegSettings::AccSetupKey + "Calculator", "gnome-calculator").toString().trimmed();
    p.arguments = RegSettings::value(RegSettings::AccSetupKey + "CalculatorArguments").toStringList();
    return p;
}

}  // namespace kovra
