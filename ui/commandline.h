// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The command line. The program's own options are --help, --version, --zoom and
// --full-screen; it accepts Qt's common options (-platform, -style, -display, ...), which the
// application object reads later. The command line is read before that object exists, so that
// --help,
// --version and a mistyped option need no display.
namespace commandline {

// How the window opens.
struct Options
{
    int zoomPercent = 100; // one of zoom::Steps
    bool fullScreen = false;
};

struct Outcome
{
    enum Kind { Run, Help, Version, Error } kind;
    // Help: the usage; Version: the name and version; Error: the one line for stderr.
    // Each ends with a line feed.
    QString text;
};

// `arguments` as main() receives them, the program's name first. On Run, `options` (if
// given) says how to open the window.
Outcome parse(const QStringList &arguments, Options *options = nullptr);

// Prints what parse() found and returns the exit status, when the program ends here:
// 0 after --help or --version, 2 after a wrong option or a stray argument. Otherwise the
// program goes on, and `options` says how its window opens.
std::optional<int> handle(int argc, char **argv, Options &options);

} // namespace commandline
