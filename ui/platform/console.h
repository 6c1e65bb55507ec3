// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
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

// The first language the user reads: on Linux from LANGUAGE, LC_ALL, LC_MESSAGES or LANG,
// as gettext takes it; on Windows the user's display language.
inline Language userLanguage()
{
    const QStringList languages = QLocale::system().uiLanguages();
    return !languages.isEmpty() && QLocale(languages.first()).language() == QLocale::Bulgarian
               ? Language::Bulgarian
               : Language::English;
}

// --help and --version.
void writeOutput(const QString &text);

// A mistake on the command line, or why the window cannot open.
void writeError(const QString &text);

// Where the usage sends the user to read more: the manual page, or on Windows, which has
// none, the read-me beside the program.
QString whereToReadMore();

} // namespace console
