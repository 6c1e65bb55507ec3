// SPDX-License-Identifier: GPL-3.0-or-later
// One start-up of the program, or of a bare Qt window of the same size, that tells when
// its first frame reached the display and how much memory it took to get there.
//
//   startup-probe app|bare|label
//
// Prints one line to stdout and exits:
//   mode=app main_ns=... app_ns=... window_ns=... shown_ns=... frame_ns=... vmhwm_kib=...
//   vmrss_kib=...
// The *_ns fields are CLOCK_MONOTONIC readings, so startup-bench, which reads the same
// clock just before it spawns us, can tell how long each stage took from launch.
//
// When is the first frame there? Qt widgets paint a top-level window synchronously while
// handling the window's first expose: the repaint manager paints every widget into the
// backing store and then flushes the store to the window, all in one call. So:
//   1. an event filter on the top-level widget sees its first QEvent::Paint, which only
//      happens inside that call (it is the first widget painted, the children follow);
//   2. from there it posts a queued call, which runs once that whole paint-and-flush call
//      has returned to the event loop;
//   3. on X11 the queued call then makes one round trip to the X server (GetInputFocus),
//      which returns only after the server has carried out every request sent before it,
//      the image upload of the flush included.
// The time taken after that is when the pixels are in the window on the server. A QWindow
// frameSwapped() signal would be the equivalent for OpenGL windows only; widgets on the
// raster backing store have none, hence the round trip.
//
// Xvfb runs no window manager, so what is measured is our side alone: on a desktop the
// window manager's reparenting and a compositor add their own time, the same for any
// window.

#include "application.h"
#include "mainwindow.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMetaObject>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>

namespace {

// Our window's client area: 6975 x 5640 twips.
constexpr int BareWidth = 465;
constexpr int BareHeight = 376;
constexpr int GiveUpAfterMs = 20000;

long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// A "Vm...:   1234 kB" field of /proc/self/status, in KiB; -1 if it cannot be read.
// VmHWM, not getrusage's ru_maxrss: ru_maxrss carries over across execve(), so it would
// report the launcher's own size whenever that was the larger.
long statusKib(const char *field)
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status) {
        return -1;
    }
    char line[256];
    long kib = -1;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            kib = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kib;
}

struct Stamps
{
    long long main = 0;
    long long app = 0;
    long long window = 0;
    long long shown = 0;
};

// Waits for the window server to have handled everything sent so far. Only X11 needs
// it: the offscreen platform (used by the smoke test) has no server, even where it
// offers an X11 native interface.
void syncWithDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr) {
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
}

class FirstFrameWatch : public QObject
{
public:
    FirstFrameWatch(const char *mode, const Stamps &stamps) : m_mode(mode), m_stamps(stamps) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(this, &FirstFrameWatch::report, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report()
    {
        syncWithDisplay();
        const long long frame = monotonicNs();
        std::printf("mode=%s main_ns=%lld app_ns=%lld window_ns=%lld shown_ns=%lld frame_ns=%lld "
                    "vmhwm_kib=%ld vmrss_kib=%ld\n",
                    m_mode, m_stamps.main, m_stamps.app, m_stamps.window, m_stamps.shown, frame,
                    statusKib("VmHWM"), statusKib("VmRSS"));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    const char *m_mode;
    const Stamps &m_stamps;
    bool m_seen = false;
};

void centre(QWidget &window)
{
    const QRect available = window.screen()->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(available.center());
    window.move(frame.topLeft());
}

enum class Mode { App, Bare, Label };

int usage()
{
    std::fputs("usage: startup-probe app|bare|label\n"
               "  app    the program's window\n"
               "  bare   a plain QWidget of the same size\n"
               "  label  the same with one line of text in a QLabel: what any text at all costs\n",
               stderr);
    return 2;
}

// Every mode builds the same kind of process as the program's main(): the application
// object, the window, centred, shown, and the event loop. They differ only in the window.
int run(int &argc, char **argv, Mode mode, const char *name, Stamps &stamps)
{
    std::unique_ptr<QApplication> app;
    if (mode == Mode::App) {
        app = std::make_unique<Application>(argc, argv);
    } else {
        app = std::make_unique<QApplication>(argc, argv);
    }
    stamps.app = monotonicNs();

    std::unique_ptr<QWidget> window;
    if (mode == Mode::App) {
        auto main = std::make_unique<MainWindow>();
        stamps.window = monotonicNs();
        main->centreOnScreen();
        window = std::move(main);
    } else {
        window = std::make_unique<QWidget>();
        window->resize(BareWidth, BareHeight);
        if (mode == Mode::Label) {
            auto *label = new QLabel(QStringLiteral("Рисуване"), window.get());
            label->move(10, 10);
        }
        stamps.window = monotonicNs();
        centre(*window);
    }

    FirstFrameWatch watch(name, stamps);
    window->installEventFilter(&watch);
    window->show();
    stamps.shown = monotonicNs();

    QTimer::singleShot(GiveUpAfterMs, app.get(), [] {
        std::fputs("startup-probe: no frame was painted\n", stderr);
        QCoreApplication::exit(3);
    });
    return app->exec();
}

} // namespace

int main(int argc, char *argv[])
{
    Stamps stamps;
    stamps.main = monotonicNs();
    if (argc != 2) {
        return usage();
    }
    const char *name = argv[1];
    Mode mode = Mode::App;
    if (std::strcmp(name, "bare") == 0) {
        mode = Mode::Bare;
    } else if (std::strcmp(name, "label") == 0) {
        mode = Mode::Label;
    } else if (std::strcmp(name, "app") != 0) {
        return usage();
    }
    try {
        return run(argc, argv, mode, name, stamps);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "startup-probe: %s\n", e.what());
        return 1;
    }
}
