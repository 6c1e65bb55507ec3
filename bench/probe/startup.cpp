// SPDX-License-Identifier: GPL-3.0-or-later
// One start-up of the program's window, or of the floor it is measured against (probe.h),
// that tells when its first frame reached the display and how much memory it took to get
// there.
//
//   startup-probe app|floor [--hold]
//
// Prints one line to stdout and exits:
//   frame_ns=... vmhwm_kib=...
// frame_ns is a CLOCK_MONOTONIC reading, so bench/startup.py, which reads the same clock
// just before it spawns us, can tell how long the start-up took from launch. With --hold
// the probe stops there instead, without handling another event, until its standard
// input is closed: the first frame stays on the display for a screenshot.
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

#include "probe.h"
#include "window/mainwindow.h"
#include "window/windowzoom.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

constexpr int GiveUpAfterMs = 20000;

class FirstFrameWatch : public QObject
{
public:
    explicit FirstFrameWatch(bool hold) : m_hold(hold) {}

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
        // Off X11 there is no server to wait for.
        if (xcb_connection_t *c = probe::displayConnection()) {
            probe::syncWithDisplay(c);
        }
        const long long frame = probe::monotonicNs();
        // The peak resident set, not getrusage's ru_maxrss: that carries over across execve(),
        // so it would report the launcher's own size whenever that was the larger.
        std::printf("frame_ns=%lld vmhwm_kib=%ld\n", frame, probe::statusKib("VmHWM:"));
        std::fflush(stdout);
        if (m_hold) {
            // No event is handled while we wait, so nothing repaints the window.
            while (std::getchar() != EOF) {
            }
        }
        QCoreApplication::exit(0);
    }

    bool m_hold;
    bool m_seen = false;
};

void centre(QWidget &window)
{
    const QRect available = window.screen()->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(available.center());
    window.move(frame.topLeft());
}

int usage()
{
    std::fputs("usage: startup-probe app|floor [--hold]\n"
               "  app     the program's window\n"
               "  floor   a bare window of the same size with one read-only text box\n"
               "  --hold  after the first frame, wait until standard input is closed\n",
               stderr);
    return 2;
}

// Both windows start in the same kind of process as the program's main() makes: the
// application object, the window, centred, shown, and the event loop.
int startUp(char *program, probe::Window which, bool hold)
{
    probe::Process process(which, program);
    std::unique_ptr<QWidget> window;
    if (which == probe::Window::App) {
        auto main = std::make_unique<MainWindow>();
        main->zoom().centreOnScreen();
        window = std::move(main);
    } else {
        window = probe::makeFloor();
        centre(*window);
    }

    FirstFrameWatch watch(hold);
    window->installEventFilter(&watch);
    window->show();

    QTimer::singleShot(GiveUpAfterMs, &process.application(), [] {
        std::fputs("startup-probe: no frame was painted\n", stderr);
        QCoreApplication::exit(3);
    });
    return process.application().exec();
}

} // namespace

int main(int argc, char *argv[])
{
    probe::Window window = probe::Window::App;
    bool hold = false;
    if (!probe::readCommandLine(argc, argv, window, {{"--hold", &hold}})) {
        return usage();
    }
    return probe::run("startup-probe", [&] { return startUp(argv[0], window, hold); });
}
