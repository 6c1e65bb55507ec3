// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the program's few lines for the user go: the usage, the version and an error that
// ends the program before or instead of the window. On Linux they are stdout and stderr
// (linux/console.cpp). A Windows program with a window has neither unless they are
// redirected, so windows/console.cpp writes to the console it was started from, and shows a
// message box when there is none.
namespace console {

// The language of these lines: Bulgarian where the user's interface language is Bulgarian,
// English otherwise. The window itself is Bulgarian whatever the system speaks.
enum class Language { Bulgarian, English };

// The first language the user reads. On Linux gettext's: LANGUAGE's list, unless the
// locale (LC_ALL, else LC_MESSAGES, else LANG) is C or POSIX, where gettext ignores it,
// then the locale's own language; English is a language of the list as Bulgarian is. On
// Windows the user's display language, not the format of dates and numbers.
Language userLanguage();

// A line for the user's error output: the program's name, then `what`.
inline QString errorLine(const QString &what)
{
    return QStringLiteral(COLOUR_SEQUENCE_NAME ": ") + what + QLatin1Char('\n');
}

// --help and --version.
void writeOutput(const QString &text);

// A mistake on the command line: `line` where there is a console or a redirection
// ("colour-sequence: … Try …"), or `what` alone in a box, which points to the read-me, as
// the command it would suggest cannot be typed from the Start menu.
void writeOptionError(const QString &line, const QString &what);

// Why the window cannot open, `what` alone: its errorLine() where there is a console or a
// redirection, else a box.
void writeStartError(const QString &what);

// Why the program cannot start here, found before Qt is asked to start, or nothing: on
// Windows, a folder without Qt's platform plugin, for which Qt would show its own English
// box before any message of ours. In `language`, for writeStartError().
QString startProblem(int argc, char **argv, Language language);

// Where the usage sends the user to read more: the manual page, or on Windows, which has
// none, the read-me beside the program.
QString whereToReadMore();

} // namespace console
