// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/console.h"

#include <cstdio>

namespace console {

// Both writers send text in Qt's local 8-bit encoding; fputs adds no newline, so the text brings
// its own.
void writeOutput(const QString &text) { std::fputs(text.toLocal8Bit().constData(), stdout); }

void writeError(const QString &text) { std::fputs(text.toLocal8Bit().constData(), stderr); }

QString whereToReadMore() { return QStringLiteral("man colour-sequence"); }

} // namespace console
