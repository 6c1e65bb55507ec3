// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/console.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console {
namespace {

// What an environment variable holds; unset and empty are the same to gettext.
QByteArray variable(const char *name)
{
    const char *value = std::getenv(name);
    return value == nullptr ? QByteArray() : QByteArray(value);
}

// "bg" of "bg_BG.UTF-8", "bg@latin" or "bg".
QByteArray languageOf(const QByteArray &locale)
{
    qsizetype end = 0;
    while (end < locale.size() && std::strchr("_.@", locale.at(end)) == nullptr) {
        ++end;
    }
    return locale.left(end);
}

bool isCLocale(const QByteArray &locale)
{
    return locale == "C" || locale == "POSIX" || locale.startsWith("C.");
}

} // namespace

Language userLanguage()
{
    QByteArray locale = variable("LC_ALL");
    if (locale.isEmpty()) {
        locale = variable("LC_MESSAGES");
    }
    if (locale.isEmpty()) {
        locale = variable("LANG");
    }
    if (locale.isEmpty() || isCLocale(locale)) {
        return Language::English;
    }
    for (const QByteArray &entry : variable("LANGUAGE").split(':')) {
        const QByteArray language = languageOf(entry);
        if (language == "bg") {
            return Language::Bulgarian;
        }
        if (language == "en") {
            return Language::English;
        }
    }
    return languageOf(locale) == "bg" ? Language::Bulgarian : Language::English;
}

// Qt's local 8-bit encoding is UTF-8 on Linux; Bulgarian is read in a Bulgarian locale,
// which is UTF-8 in practice.
void writeOutput(const QString &text) { std::fputs(text.toLocal8Bit().constData(), stdout); }

void writeOptionError(const QString &line, const QString &)
{
    std::fputs(line.toLocal8Bit().constData(), stderr);
}

void writeStartError(const QString &what)
{
    std::fputs(errorLine(what).toLocal8Bit().constData(), stderr);
}

// Qt's own reason, held back while it starts (main.cpp), says it in one line here.
QString startProblem(int, char **, Language) { return QString(); }

QString whereToReadMore() { return QStringLiteral("man " COLOUR_SEQUENCE_NAME); }

} // namespace console
