// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QKeyEvent>

// Enter presses our buttons and cells just as Space and a click do. Returns whether the
// key was Enter, and so taken.
inline bool clickOnEnter(QAbstractButton &button, const QKeyEvent &event)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) {
        return false;
    }
    if (!event.isAutoRepeat()) {
        button.click();
    }
    return true;
}
