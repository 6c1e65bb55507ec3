// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Says a message to a screen reader without moving the focus: a hidden notification that
// takes the message as its name and then tells the screen reader it has appeared. It sits
// in a hidden status bar, so that the screen reader speaks the message alone, without
// calling it a notification first. On Windows the status bar also raises a UI Automation
// notification with the message, as that is all Qt's bridge there passes on
// (platform/announce.h).
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    void say(const QString &message);

private:
    class Notification;
    QWidget *m_notification;
};

// Lets screen readers know the window as a window, and the announcer for what it is.
void installAccessibleRoles();
