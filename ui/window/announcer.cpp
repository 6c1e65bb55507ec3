// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/announcer.h"

#include "platform/announce.h"

#include <QAccessible>
#include <QAccessibleWidget>

class Announcer::Notification : public QWidget
{
public:
    using QWidget::QWidget;
};

Announcer::Announcer(QWidget *parent) : QWidget(parent), m_notification(new Notification(this))
{
    setObjectName(QStringLiteral("Announcer"));
    m_notification->setObjectName(QStringLiteral("Announcement"));
    hide();
}

void Announcer::say(const QString &message)
{
    m_notification->setAccessibleName(message);
    QAccessibleEvent shown(m_notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    platform::announce(this, message);
}

namespace {

QAccessibleInterface *accessibleRole(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget) {
        return nullptr;
    }
    if (className == QLatin1String("Announcer")) {
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    }
    // The notification has no class of its own to the meta-object system.
    if (widget->objectName() == QLatin1String("Announcement") &&
        qobject_cast<Announcer *>(widget->parentWidget())) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    // A plain top-level QWidget would be a "filler" to the screen reader.
    if (className == QLatin1String("MainWindow")) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

// The factory is asked before the widgets' own only once the application exists.
void installAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleRole);
        return true;
    }();
    Q_UNUSED(installed);
}
