#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for: a document to open once the window is up, or an answer in the
// terminal (the usage, the version, or what was wrong), after which the program ends.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };

    // Reads the program's own command line. It runs before the window system starts, under a
    // short-lived QCoreApplication, so that --help and --version answer in a terminal without a
    // display.
    static CommandLine read(int& argc, char** argv);

    // Reads the arguments as QCoreApplication::arguments() gives them, the program's name first.
    // A relative path is taken from startDir, the folder the program was started in.
    static CommandLine parse(const QStringList& arguments, const QString& startDir);

    // Prints the answer (the usage and the version to standard output, an error to standard
    // error) and gives the exit status.
    int answer() const;

    Action action = Action::Run;
    // The absolute path of the document to open; empty when none was named.
    QString file;
    // The terminal's answer for Help, Version and Error.
    QString message;
};
