// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of announce.h. Qt's UI Automation bridge drops ObjectShow and every name
// change but a combo box's, and leaves hidden widgets out of the tree. A value change whose
// value is text is the one event it hands on as a UI Automation notification, with the text
// to speak.
#include "platform/announce.h"

#include <QAccessible>
#include <QWidget>

namespace platform {

void announce(QWidget *statusBar, const QString &message)
{
    QAccessibleValueChangeEvent notification(statusBar, message);
    QAccessible::updateAccessibility(&notification);
}

} // namespace platform
