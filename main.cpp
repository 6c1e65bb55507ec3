// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"
#include "commandline.h"
#include "mainwindow.h"

#include <QList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// While the application connects to the display, Qt's messages are held back: if it
// cannot, one plain line says so instead of Qt's lines and an abort.
QList<std::pair<QtMsgType, QString>> heldMessages;
QtMessageHandler defaultHandler = nullptr;

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fputs("colour-sequence: cannot open a display; run it from a desktop session "
                   "(DISPLAY or WAYLAND_DISPLAY must name a running display)\n",
                   stderr);
        std::_Exit(1);
    }
    Q_UNUSED(context);
    heldMessages.append({type, text});
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = commandline::handle(argc, argv)) {
        return *status;
    }

    defaultHandler = qInstallMessageHandler(holdStartupMessage);
    Application app(argc, argv);
    qInstallMessageHandler(defaultHandler);
    for (const auto &[type, text] : std::as_const(heldMessages)) {
        qt_message_output(type, QMessageLogContext(), text);
    }
    heldMessages.clear();

    // A failure in a handler is caught and reported by Application::notify.
    MainWindow window;
    window.centreOnScreen();
    window.show();
    return app.exec();
}
