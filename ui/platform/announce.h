// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// What the platform's bridge to screen readers needs, besides Qt's own event, to speak a
// message the announcer (window/announcer.h) has just shown in `statusBar`.
namespace platform {

void announce(QWidget *statusBar, const QString &message);

} // namespace platform
