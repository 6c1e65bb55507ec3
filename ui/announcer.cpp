// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

// Carries messages to a screen reader through a widget hidden from its construction: say() stores
// the text as the accessible name and reports the widget as shown, while the factory from
// installAccessibleRoles() gives it the notification role.
Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Announcer"));
    hide();
}

void Announcer::say(const QString &message)
{
    setAccessibleName(message);
    // The name is set before this event, as a reader may ask for it on arrival.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

namespace {

QAccessibleInterface *accessibleRole(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget) {
        return nullptr;
    }
    if (className == QLatin1String("Announcer")) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    // A plain top-level QWidget would be a "filler" to the screen reader.
    if (className == QLatin1String("MainWindow")) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    // Null leaves other classes to Qt's own factories.
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    // A static's initialiser runs once, so repeated calls register one factory.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleRole);
        return true;
    }();
    Q_UNUSED(installed);
}
