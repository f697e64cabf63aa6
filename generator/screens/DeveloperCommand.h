#pragma once
// The developer command of the program: generates a screen's source and its
// table's class, or a new screen's description, for a table of a company,
// into a folder the developer names. No menu reaches it.

#include <QString>
#include <optional>

class QCommandLineParser;

namespace kovra::generator {

struct DeveloperRequest {
    enum class Kind { ScreenSource, FormFile } kind = Kind::ScreenSource;
    QString company;
    QString screen;
    QString table;
    QString objectName;
    QString outputFolder;
    // The two answers of the screen-source run; asked in input boxes when absent.
    std::optional<QString> keyColumn, nameColumn;
};

// Adds the command's options to the program's parser.
void addDeveloperOptions(QCommandLineParser& parser);
// The request the command line asks for, or nullopt when it asks for none.
std::optional<DeveloperRequest> developerRequest(const QCommandLineParser& parser);
// Opens the company with the connection settings, loads its login state as a
// login does (no user), runs the request and prints its messages. The
// program's exit code.
int runDeveloperCommand(const DeveloperRequest& request);

}  // namespace kovra::generator
