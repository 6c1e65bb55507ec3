// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux side of announce.h: Qt's bridge to AT-SPI hands the notification's ObjectShow
// event, with its name, on to the screen reader. Nothing more is needed.
#include "platform/announce.h"

namespace platform {

void announce(QWidget *, const QString &) {}

} // namespace platform
