#pragma once
// Starting other programs and ending this one. Programs are always started
// with an argument list, never through a shell. Tests install a recording
// launcher so nothing is started and the test program is not ended.

#include <QString>
#include <QStringList>
#include <memory>

namespace kovra {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts `program` detached with `arguments`; false when it cannot be started.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
    // Ends the program at once: no question, no logout record.
    virtual void endProgram() = 0;
};

class ProcessLauncher final : public Launcher {
public:
    bool start(const QString& program, const QStringList& arguments) override;
    void endProgram() override;
};

namespace seams {
Launcher& launcher();
void setLauncher(std::shared_ptr<Launcher> l);  // nullptr: back to the real one
}  // namespace seams

// Starts `program` with `arguments` through the launcher; when it cannot be
// started, `failureMessage` is shown and the result is false.
bool StartProgram(const QString& program, const QStringList& arguments, const QString& failureMessage);

// The calculator of the Tools menu: the settings "KovraLabs/Acc Setup/Calculator"
// (the program) and "CalculatorArguments" (its arguments), by default the
// desktop's calculator.
struct ProgramSetting {
    QString program;
    QStringList arguments;
};
ProgramSetting calculatorProgram();

}  // namespace kovra
