// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

// The application object. A failure that escapes an event handler is a fatal internal
// error: it is reported to the user and on stderr, and the program ends with status 1.
// Qt's own texts, such as the text boxes' context menu, are in Bulgarian.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Reports what went wrong and asks the event loop to end with status 1.
    static void reportFatalError(const char *what);

private:
    void installQtTranslations();
};
