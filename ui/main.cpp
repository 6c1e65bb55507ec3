// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "app/commandline.h"
#include "platform/console.h"
#include "window/mainwindow.h"
#include "window/windowzoom.h"

#include <QList>

#include <cstdlib>
#include <utility>

namespace {

// While the application connects to the display, Qt's messages are held back: if it
// cannot, one plain line says why instead of Qt's lines and an abort.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> heldMessages;
QtMessageHandler defaultHandler = nullptr;

// The platform plugins' word that the display named by DISPLAY or WAYLAND_DISPLAY (or by
// -display) is not there.
bool saysNoDisplay(const HeldMessage &m)
{
    return (m.category == "qt.qpa.xcb" &&
            m.text.startsWith(QLatin1String("could not connect to display"))) ||
           m.text.startsWith(QLatin1String("Failed to create wl_display"));
}

// Qt's reason in one line: the platform's own warnings (a plugin not found, say), else the
// first line of Qt's fatal message, then the plugins there are (its last line).
QString oneLineReason(const QString &fatalText)
{
    QStringList parts;
    for (const HeldMessage &m : std::as_const(heldMessages)) {
        if (m.category.startsWith("qt.qpa") &&
            (m.type == QtWarningMsg || m.type == QtCriticalMsg)) {
            parts.append(m.text.trimmed());
        }
    }
    const QStringList lines = fatalText.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (parts.isEmpty() && !lines.isEmpty()) {
        parts.append(lines.first().trimmed());
    }
    if (lines.size() > 1) {
        parts.append(lines.last().trimmed());
    }
    for (QString &part : parts) {
        if (!part.endsWith(QLatin1Char('.'))) {
            part += QLatin1Char('.');
        }
    }
    return parts.join(QLatin1Char(' ')).simplified();
}

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    HeldMessage message{type, QByteArray(context.category), text};
    if (type != QtFatalMsg) {
        heldMessages.append(std::move(message));
        return;
    }
    bool noDisplay = false;
    for (const HeldMessage &m : std::as_const(heldMessages)) {
        noDisplay = noDisplay || saysNoDisplay(m);
    }
    const bool bulgarian = console::userLanguage() == console::Language::Bulgarian;
    if (noDisplay) {
        console::writeStartError(
            bulgarian ? QStringLiteral("няма връзка с графичния екран; стартирайте програмата "
                                       "от графичната среда (DISPLAY или WAYLAND_DISPLAY трябва "
                                       "да сочи работещ дисплей)")
                      : QStringLiteral("cannot open a display; run it from a desktop session "
                                       "(DISPLAY or WAYLAND_DISPLAY must name a running "
                                       "display)"));
    } else {
        // Qt's reason stays as Qt gives it, in English.
        console::writeStartError((bulgarian ? QStringLiteral("Qt не може да се стартира: %1")
                                            : QStringLiteral("Qt cannot start: %1"))
                                     .arg(oneLineReason(text)));
    }
    std::_Exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    commandline::StartOptions start;
    if (const std::optional<int> status = commandline::handle(argc, argv, start)) {
        return *status;
    }

    if (const QString problem = console::startProblem(argc, argv, console::userLanguage());
        !problem.isEmpty()) {
        console::writeStartError(problem);
        return 1;
    }
    defaultHandler = qInstallMessageHandler(holdStartupMessage);
    Application app(argc, argv);
    qInstallMessageHandler(defaultHandler);
    for (const HeldMessage &m : std::as_const(heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    heldMessages.clear();

    // A failure in a handler is caught and reported by Application::notify.
    MainWindow window;
    window.setSymbolsShown(start.symbols);
    window.zoom().setStep(start.zoomPercent);
    if (start.fullScreen) {
        window.zoom().setFullScreen(true);
    } else {
        window.open();
    }
    return app.exec();
}
