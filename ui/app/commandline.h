// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/console.h"

#include <QString>
#include <QStringList>

#include <optional>

// The command line. The program's own options are --help, --version, --symbols, --zoom
// and --full-screen; it accepts Qt's common options (-platform, -style, -display, ...),
// which the application object reads later. The command line is read before that object
// exists, so that --help, --version and a mistyped option need no display.
namespace commandline {

// How the window starts.
struct StartOptions
{
    bool symbols = false;  // every colour carries its symbol from the start
    int zoomPercent = 100; // one of zoom::Steps
    bool fullScreen = false;
};

struct Outcome
{
    enum Kind { Run, Help, Version, Error } kind;
    // Help: the usage; Version: the name and version; Error: the one line for stderr.
    // Each ends with a line feed.
    QString text;
    // Error: what was wrong, without the program's name or the advice to try --help.
    QString what = {};
    StartOptions start = {}; // Run: what the options ask for
};

// One of Qt's own options, which the parser lets through: its name without the dash,
// whether a value follows, and whether only the X11 (xcb) platform plugin takes it.
struct QtOption
{
    QString name;
    bool takesValue;
    bool x11Only;
};
QList<QtOption> qtOptions();

// `arguments` as main() receives them, the program's name first; the texts in `language`.
Outcome parse(const QStringList &arguments, console::Language language);

// Prints what parse() found and returns the exit status, when the program ends here:
// 0 after --help or --version, 2 after a wrong option or a stray argument. Otherwise
// `start` takes what the options ask for.
std::optional<int> handle(int argc, char **argv, StartOptions &start);

} // namespace commandline
