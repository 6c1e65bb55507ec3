// SPDX-License-Identifier: GPL-3.0-or-later
// The program's window on a real X server, pressed as a pupil presses it: every key and
// click goes to the X server through XTest, which delivers it to the window as it delivers
// a keyboard's or a mouse's, and the probe measures from the press to the frame that shows
// its result. bench/interaction.py starts it on an Xvfb with a window manager.
//
//   interaction-probe app|floor [--full-screen] [--repeat N] [--quiet MS] [--memory]
//                               [--smoke]
//
// Prints one line for each thing measured, then exits:
//   startup frame_ns=... frames=N vmrss_kib=... vmhwm_kib=...
//   action index=N state=STATE name=NAME total_us=... own_us=... main_us=... wait_us=...
//          frame_us=... frames=N
//   memory name=NAME cycles=N half=H first_rss_kib=... last_rss_kib=... first_heap=...
//          half_heap=... last_heap=...
//          first_anon_kib=... last_anon_kib=... first_shmem_kib=... last_shmem_kib=...
//
// When is an action over? A widget window's frame is painted and flushed to the X server in
// one call, when Qt handles an update request or an expose; after each, the probe makes one
// round trip to the server (which carries out every request sent before it, the image
// upload included) and notes the time. The action is over once a frame has come and none
// more follows for the quiet time (--quiet, 100 ms; ten times it under valgrind): its time,
// total_us, is from the press to its last frame. Of that, own_us is the program's own work,
// the processor time it took (every thread but the probe's damage watcher, user and kernel),
// main_us the part of it on the main thread (the rest is Qt's: its raster painter's thread
// pool and the thread that reads the X server's events); wait_us, the rest of the total, is
// the time it waited for the X server and the window manager (F11 and each zoom step wait for
// the window manager's answer to a new size).
//
// frame_us is the same press to frame as the X server sees it: a thread of the probe's own,
// on a connection of its own, is told by the DAMAGE extension of every change to the window's
// pixels, and notes when the last of them came (-1: none came). It checks the probe's own end
// of a frame from outside the program; the two agree within a fraction of a millisecond.
//
// Before anything is measured, one key nobody listens to is pressed and let settle: Qt loads
// the keyboard's compose table at the first key press a window gets, which no later press
// pays again. Every figure is of the steady state but the ones named "first": the first F11
// in and out, whose new backing store and fonts at the size are made then.
//
// Under callgrind (valgrind --tool=callgrind), each measurement's instructions are dumped
// at its end, named "startup" and "action N", N the action's index: bench/interaction.py
// reads them.
//
// With --memory, no actions are timed: resident memory (VmRSS, with its anonymous and shared
// parts) and the heap in use are read after the first, the middle and the last of 200 F11 cycles,
// of zoom cycles (up the steps as far as the screen holds and back) making 2000 steps, and of
// 1000 F2 presses. The heap in use is counted by the probe's own malloc family (at the end).
//
// The floor (probe.h) is given keys here: F11 takes it in and out of full screen, and Ctrl
// and = or - give it the sizes of our zoom steps: what any Qt window taking that size costs,
// the new backing store and its first fill above all. Its F11 starts from the size of our
// largest step that fits, as ours does.

#include "probe.h"
#include "window/mainwindow.h"
#include "window/windowzoom.h"
#include "zoom/scale.h"
#include "zoom/steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <valgrind/callgrind.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <malloc.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// X11 keysyms of the keys pressed.
constexpr xcb_keysym_t KeyControl = 0xffe3;
constexpr xcb_keysym_t KeyF2 = 0xffbf;
constexpr xcb_keysym_t KeyF11 = 0xffc8;
constexpr xcb_keysym_t KeyEqual = 0x3d;
constexpr xcb_keysym_t KeyMinus = 0x2d;
constexpr xcb_keysym_t KeyDigit1 = 0x31;
// Pressed once before measuring: neither window has a use for it.
constexpr xcb_keysym_t KeyF12 = 0xffc9;

// Bytes in use on the heap: every block malloc has given out and not had back, as malloc
// counts it (malloc_usable_size), whichever thread asked. mallinfo2() would count too the
// blocks that glibc's threads keep for reuse, which vary with the threads Qt's painter starts.
// Under AddressSanitizer, whose allocator the malloc family below would bypass, it counts.
#ifdef __SANITIZE_ADDRESS__
} // namespace
extern "C" std::size_t __sanitizer_get_current_allocated_bytes(); // libasan's
namespace {
std::size_t heapInUse() { return __sanitizer_get_current_allocated_bytes(); }
#else
std::atomic<long long> liveBytes{0};
std::size_t heapInUse() { return std::size_t(liveBytes.load()); }
#endif

xcb_connection_t *connection()
{
    xcb_connection_t *c = probe::displayConnection();
    if (!c) {
        throw std::runtime_error("the probe needs the X11 platform (xcb)");
    }
    return c;
}

// The processor time of the whole process, every thread, in user space and in the kernel
// (the page faults of a new backing store are the program's work too).
long long processorNs() { return probe::clockNs(CLOCK_PROCESS_CPUTIME_ID); }
long long mainThreadNs() { return probe::clockNs(CLOCK_THREAD_CPUTIME_ID); } // on the main thread

// Told by the X server's DAMAGE extension whenever the window's pixels change, on a
// connection and a thread of its own, so that it hears of a frame as the server has it,
// whatever the program's main thread is doing. Its processor time is not the program's.
class DamageWatch
{
public:
    explicit DamageWatch(xcb_window_t window)
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c)) {
            throw std::runtime_error("the damage watcher cannot connect to the X server");
        }
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_c, &xcb_damage_id);
        if (!damage || !damage->present) {
            throw std::runtime_error("the X server has no DAMAGE");
        }
        m_firstEvent = damage->first_event;
        std::free(xcb_damage_query_version_reply(
            m_c, xcb_damage_query_version(m_c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        m_damage = xcb_generate_id(m_c);
        xcb_damage_create(m_c, m_damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        probe::syncWithDisplay(m_c);
        if (pipe(m_stop) != 0) {
            throw std::runtime_error("no pipe for the damage watcher");
        }
        m_thread = std::thread([this] { watch(); });
        pthread_getcpuclockid(m_thread.native_handle(), &m_clock);
    }
    ~DamageWatch()
    {
        const char stop = 0;
        if (write(m_stop[1], &stop, 1) != 1) {
            std::abort();
        }
        m_thread.join();
        close(m_stop[0]);
        close(m_stop[1]);
        xcb_disconnect(m_c);
    }
    DamageWatch(const DamageWatch &) = delete;
    DamageWatch &operator=(const DamageWatch &) = delete;

    long long lastDamageNs() const { return m_last.load(); }
    long long processorNs() const { return probe::clockNs(m_clock); }

private:
    void watch()
    {
        pollfd fds[2] = {{xcb_get_file_descriptor(m_c), POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        while (!xcb_connection_has_error(m_c)) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
                if ((event->response_type & 0x7f) == m_firstEvent + XCB_DAMAGE_NOTIFY) {
                    m_last.store(probe::monotonicNs());
                }
                std::free(event);
            }
            if (poll(fds, 2, -1) < 0 && errno != EINTR) {
                return;
            }
            if (fds[1].revents != 0) {
                return;
            }
        }
    }

    xcb_connection_t *m_c = nullptr;
    std::uint8_t m_firstEvent = 0;
    xcb_damage_damage_t m_damage = 0;
    int m_stop[2] = {-1, -1};
    std::thread m_thread;
    clockid_t m_clock = CLOCK_THREAD_CPUTIME_ID;
    std::atomic<long long> m_last{0};
};

// Presses keys and the mouse through XTest.
class Fingers
{
public:
    explicit Fingers(xcb_connection_t *c) : m_c(c)
    {
        const xcb_setup_t *setup = xcb_get_setup(c);
        m_root = xcb_setup_roots_iterator(setup).data->root;
        m_firstKeycode = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, std::uint8_t(count)), nullptr);
        if (!map) {
            throw std::runtime_error("cannot read the keyboard mapping");
        }
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
        m_perKeycode = map->keysyms_per_keycode;
        m_keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
        std::free(map);
        const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(c, &xcb_test_id);
        if (!xtest || !xtest->present) {
            throw std::runtime_error("the X server has no XTest");
        }
    }

    // Presses and releases `key`, Ctrl held if `control`.
    void key(xcb_keysym_t key, bool control = false)
    {
        if (control) {
            fake(XCB_KEY_PRESS, keycode(KeyControl));
        }
        fake(XCB_KEY_PRESS, keycode(key));
        fake(XCB_KEY_RELEASE, keycode(key));
        if (control) {
            fake(XCB_KEY_RELEASE, keycode(KeyControl));
        }
        xcb_flush(m_c);
    }

    // Moves the pointer to `at` on the screen and clicks the left button there.
    void click(QPoint at)
    {
        moveTo(at, false);
        fake(XCB_BUTTON_PRESS, 1);
        fake(XCB_BUTTON_RELEASE, 1);
        xcb_flush(m_c);
    }

    void moveTo(QPoint at, bool flush = true)
    {
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                            std::int16_t(at.x()), std::int16_t(at.y()), 0);
        if (flush) {
            xcb_flush(m_c);
        }
    }

private:
    std::uint8_t keycode(xcb_keysym_t sym) const
    {
        for (std::size_t i = 0; i < m_keysyms.size(); ++i) {
            // Only the unshifted column: none of the keys pressed needs Shift.
            if (i % m_perKeycode == 0 && m_keysyms[i] == sym) {
                return std::uint8_t(m_firstKeycode + i / m_perKeycode);
            }
        }
        throw std::runtime_error("a key the keyboard mapping does not have");
    }

    void fake(std::uint8_t type, std::uint8_t detail)
    {
        xcb_test_fake_input(m_c, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    xcb_connection_t *m_c;
    xcb_window_t m_root = 0;
    int m_firstKeycode = 0;
    int m_perKeycode = 1;
    std::vector<xcb_keysym_t> m_keysyms;
};

// Watches the window's frames and the event loop's waits, and tells when an action is over.
class Watch : public QObject
{
public:
    Watch(QWidget *window, xcb_connection_t *c, int quietMs) : m_window(window), m_c(c)
    {
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(quietMs);
        connect(&m_quiet, &QTimer::timeout, &m_loop, &QEventLoop::quit);
        window->installEventFilter(this);
    }

    // From `start` on: waits until the action is over, then returns its figures. Without
    // `needFrame`, until the window has been quiet for the quiet time.
    struct Figures
    {
        long long totalNs = 0;
        long long processorNs = 0;  // of the program, from the press to the last frame
        long long mainThreadNs = 0; // the part of it on the main thread
        long long damageNs = -1;    // from the press to the server's last change to the window
        int frames = 0;
        long long lastFrameNs = 0; // CLOCK_MONOTONIC
    };
    // Where the server's changes to the window are heard of; none, none are.
    void setDamageWatch(const DamageWatch *damage) { m_damage = damage; }

    Figures waitForFrames(long long start, long long giveUpMs, bool needFrame = true)
    {
        m_start = start;
        m_frames = 0;
        m_processorAtStart = ownNs();
        m_mainAtStart = mainThreadNs();
        m_lastFrame = start;
        m_processorAtLastFrame = m_processorAtStart;
        m_mainAtLastFrame = m_mainAtStart;
        if (!needFrame) {
            m_quiet.start();
        }
        // The event loop as the program runs it, which blocks while there is nothing to do.
        bool gaveUp = false;
        QTimer giveUp;
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, &m_loop, [&] {
            gaveUp = true;
            m_loop.quit();
        });
        giveUp.start(int(giveUpMs));
        m_loop.exec();
        if (gaveUp) {
            throw std::runtime_error("no frame came after the press");
        }
        const long long damaged = m_damage ? m_damage->lastDamageNs() : 0;
        return {m_lastFrame - m_start,
                m_processorAtLastFrame - m_processorAtStart,
                m_mainAtLastFrame - m_mainAtStart,
                damaged > m_start ? damaged - m_start : -1,
                m_frames,
                m_lastFrame};
    }

    // The first window handle is there only once the window is created.
    void watchWindowHandle()
    {
        if (QWindow *handle = m_window->windowHandle(); handle && handle != m_handle) {
            m_handle = handle;
            handle->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Both are painted and flushed within their handling; the queued call runs after.
        if ((watched == m_window && event->type() == QEvent::UpdateRequest) ||
            (watched == m_handle && event->type() == QEvent::Expose)) {
            QMetaObject::invokeMethod(this, &Watch::frameDone, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The program's processor time: the process's but the damage watcher's.
    long long ownNs() const { return processorNs() - (m_damage ? m_damage->processorNs() : 0); }

    void frameDone()
    {
        probe::syncWithDisplay(m_c);
        m_lastFrame = probe::monotonicNs();
        m_processorAtLastFrame = ownNs();
        m_mainAtLastFrame = mainThreadNs();
        ++m_frames;
        m_quiet.start();
    }

    QWidget *m_window;
    QWindow *m_handle = nullptr;
    xcb_connection_t *m_c;
    const DamageWatch *m_damage = nullptr;
    QTimer m_quiet;
    QEventLoop m_loop;
    int m_frames = 0;
    long long m_start = 0;
    long long m_lastFrame = 0;
    long long m_processorAtStart = 0;
    long long m_processorAtLastFrame = 0;
    long long m_mainAtStart = 0;
    long long m_mainAtLastFrame = 0;
};

struct Options
{
    probe::Window window = probe::Window::App;
    bool fullScreen = false;
    bool memory = false;
    bool smoke = false;
    int repeat = 5;
    int quietMs = 100;
};

// How many zoom steps above 100 % a window of this size and frame takes on its screen.
int stepsThatFit(const QWidget *window)
{
    const int largest =
        zoom::largestFittingStep(window->size(), window->frameGeometry().size() - window->size(),
                                 window->screen()->availableGeometry().size());
    return int(std::count_if(zoom::Steps.begin(), zoom::Steps.end(),
                             [&](int step) { return step > 100 && step <= largest; }));
}

class Probe
{
public:
    Probe(QWidget *window, const Options &options)
        : m_window(window), m_main(qobject_cast<MainWindow *>(window)), m_options(options),
          m_c(connection()), m_fingers(m_c),
          m_quietMs(RUNNING_ON_VALGRIND ? options.quietMs * 10 : options.quietMs),
          m_watch(window, m_c, m_quietMs)
    {}

    void run()
    {
        startup();
        if (m_options.repeat == 0) {
            return;
        }
        // Timing under valgrind means nothing, and the watcher's thread would be counted.
        if (!RUNNING_ON_VALGRIND && !m_options.memory) {
            m_damage = std::make_unique<DamageWatch>(xcb_window_t(m_window->winId()));
            m_watch.setDamageWatch(m_damage.get());
        }
        measureQuietly([this] { m_fingers.key(KeyF12); }, false);
        if (!m_main) {
            floor();
            return;
        }
        if (m_options.memory) {
            memory();
            return;
        }
        if (m_main->isFullScreen()) {
            actions("full screen");
            return;
        }
        actions("100 %");
        if (m_options.smoke) {
            return;
        }
        // Up the steps as far as the screen holds and back, repeat times but the last, which
        // stays up: the actions there, then full screen from there, and down.
        const int stepsUp = stepsThatFit(m_main);
        for (int r = 0; r < m_options.repeat; ++r) {
            for (int i = 0; i < stepsUp; ++i) {
                zoomStep(KeyEqual, "zoom step in");
            }
            if (r + 1 == m_options.repeat) {
                break;
            }
            for (int i = 0; i < stepsUp; ++i) {
                zoomStep(KeyMinus, "zoom step out");
            }
        }
        if (m_main->zoom().step() != 100) {
            actions(QStringLiteral("%1 %").arg(m_main->zoom().step()));
        }
        fullScreenInAndOut("full screen", [this] { actions("full screen"); });
        for (int i = 0; i < stepsUp; ++i) {
            zoomStep(KeyMinus, "zoom step out");
        }
    }

private:
    void startup()
    {
        m_watch.watchWindowHandle();
        const long long giveUp = RUNNING_ON_VALGRIND ? 600000 : 30000;
        const Watch::Figures f = m_watch.waitForFrames(probe::monotonicNs(), giveUp);
        // The driver knows when it launched us: it takes the time from this clock reading.
        std::printf("startup frame_ns=%lld frames=%d vmrss_kib=%ld vmhwm_kib=%ld\n", f.lastFrameNs,
                    f.frames, probe::statusKib("VmRSS:"), probe::statusKib("VmHWM:"));
        CALLGRIND_DUMP_STATS_AT("startup");
        std::fflush(stdout);
    }

    // The actions of a pupil and a teacher, each measured `repeat` times.
    void actions(const QString &state)
    {
        for (int i = 0; i < m_options.repeat; ++i) {
            const int variant = i % 5;
            measure(state, "variant", [=] { clickOn(QStringLiteral("variant(%1)").arg(variant)); });
            measure(state, "digit", [=] { m_fingers.key(KeyDigit1 + (i + 2) % 7); });
            measure(state, "palette click",
                    [=] { clickOn(QStringLiteral("paletteButton(%1)").arg((i + 4) % 7)); });
            measure(state, "cell click",
                    [=] { clickOn(QStringLiteral("cell(%1)").arg(4 + 6 * (i % 3))); });
            measure(state, "F2", [this] { m_fingers.key(KeyF2); });
            measure(state, "F2", [this] { m_fingers.key(KeyF2); });
            measure(state, "Провери", [this] { clickOn(QStringLiteral("checkButton")); });
            measure(state, "Чисти", [this] { clickOn(QStringLiteral("clearButton")); });
        }
    }

    // Ctrl and = or -, measured under the step it starts from.
    void zoomStep(xcb_keysym_t key, const char *name)
    {
        const int from = m_main->zoom().step();
        measure(QStringLiteral("%1 %").arg(from), name, [=] { m_fingers.key(key, true); });
        if (m_main->zoom().step() == from) {
            throw std::runtime_error("Ctrl and = or - did not zoom");
        }
    }

    // F11 in and out `repeat` times, the first of each apart; `inFullScreen` runs before the
    // last F11 out.
    void fullScreenInAndOut(const QString &state, const std::function<void()> &inFullScreen)
    {
        for (int i = 0; i < m_options.repeat; ++i) {
            measure(state, i == 0 ? "first F11 in" : "F11 in", [this] { m_fingers.key(KeyF11); });
            if (i + 1 == m_options.repeat) {
                inFullScreen();
            }
            measure(state, i == 0 ? "first F11 out" : "F11 out", [this] { m_fingers.key(KeyF11); });
        }
    }

    // The floor window takes the sizes of our zoom steps, up as far as the screen holds and
    // back, as ours does, each step measured under the step whose size it starts from; its F11
    // starts from the largest of them, as ours does.
    void floor()
    {
        const int stepsUp = stepsThatFit(m_window);
        const auto step = [this](int at, xcb_keysym_t key, const char *name) {
            measure(QStringLiteral("floor %1 %").arg(zoom::Steps.at(std::size_t(at))), name,
                    [=] { m_fingers.key(key, true); });
        };
        for (int r = 0; r < m_options.repeat; ++r) {
            for (int i = 0; i < stepsUp; ++i) {
                step(i, KeyEqual, "zoom step in");
            }
            if (r + 1 == m_options.repeat) {
                break;
            }
            for (int i = stepsUp; i > 0; --i) {
                step(i, KeyMinus, "zoom step out");
            }
        }
        fullScreenInAndOut("floor", [] {});
        for (int i = stepsUp; i > 0; --i) {
            step(i, KeyMinus, "zoom step out");
        }
    }

    void clickOn(const QString &name)
    {
        auto *target = m_window->findChild<QWidget *>(name);
        if (!target) {
            throw std::runtime_error("no control " + name.toStdString());
        }
        m_fingers.click(target->mapToGlobal(target->rect().center()));
    }

    void measure(const QString &state, const char *name, const std::function<void()> &press)
    {
        CALLGRIND_ZERO_STATS;
        const long long start = probe::monotonicNs();
        press();
        const long long giveUp = RUNNING_ON_VALGRIND ? 120000 : 10000;
        const Watch::Figures f = m_watch.waitForFrames(start, giveUp);
        const std::string label = "action " + std::to_string(++m_actions);
        CALLGRIND_DUMP_STATS_AT(label.c_str());
        std::printf("action index=%d state=%s name=%s total_us=%lld own_us=%lld main_us=%lld "
                    "wait_us=%lld frame_us=%lld frames=%d\n",
                    m_actions,
                    QString(state).replace(QLatin1Char(' '), QLatin1Char('_')).toUtf8().constData(),
                    QString::fromUtf8(name)
                        .replace(QLatin1Char(' '), QLatin1Char('_'))
                        .toUtf8()
                        .constData(),
                    f.totalNs / 1000, f.processorNs / 1000, f.mainThreadNs / 1000,
                    std::max(0LL, f.totalNs - f.processorNs) / 1000,
                    f.damageNs < 0 ? -1 : f.damageNs / 1000, f.frames);
        std::fflush(stdout);
        // The pointer leaves the window, so that no hover or tooltip comes into the next.
        m_fingers.moveTo({0, 0});
        m_watch.waitForFrames(probe::monotonicNs(), giveUp, false);
    }

    // Resident memory and the heap after the first cycle of each and after all of them.
    void memory()
    {
        cycles("F11", m_options.smoke ? 2 : 200, [this] {
            measureQuietly([this] { m_fingers.key(KeyF11); });
            measureQuietly([this] { m_fingers.key(KeyF11); });
        });
        // A cycle goes up the steps as far as the screen holds and back to 100 %, so that
        // each measurement finds the window at the same size; 2000 steps in all.
        const int stepsUp = stepsThatFit(m_main);
        const auto zoomCycle = [&] {
            for (int i = 0; i < stepsUp; ++i) {
                measureQuietly([this] { m_fingers.key(KeyEqual, true); });
            }
            for (int i = 0; i < stepsUp; ++i) {
                measureQuietly([this] { m_fingers.key(KeyMinus, true); });
            }
        };
        const int zoomCycles = std::max(1, 2000 / std::max(1, 2 * stepsUp));
        cycles("zoom cycle", m_options.smoke ? 2 : zoomCycles, zoomCycle);
        cycles("F2", m_options.smoke ? 2 : 1000,
               [this] { measureQuietly([this] { m_fingers.key(KeyF2); }); });
    }

    void cycles(const char *name, int count, const std::function<void()> &cycle)
    {
        cycle();
        settle();
        const long firstRss = probe::statusKib("VmRSS:");
        const std::size_t firstHeap = heapInUse();
        const long firstAnon = probe::statusKib("RssAnon:");
        const long firstShmem = probe::statusKib("RssShmem:");
        // Halfway too: Qt's painter starts threads of its own for large pictures as it
        // needs them, up to one a core, each with a little heap, which shows in the first
        // cycles; a heap that grows with the cycles grows in the second half as well.
        const int half = std::max(1, count / 2);
        std::size_t halfHeap = firstHeap;
        for (int i = 1; i < count; ++i) {
            cycle();
            if (i + 1 == half) {
                settle();
                halfHeap = heapInUse();
            }
        }
        settle();
        std::printf("memory name=%s cycles=%d half=%d first_rss_kib=%ld last_rss_kib=%ld "
                    "first_heap=%zu half_heap=%zu last_heap=%zu first_anon_kib=%ld "
                    "last_anon_kib=%ld first_shmem_kib=%ld last_shmem_kib=%ld\n",
                    QString::fromUtf8(name)
                        .replace(QLatin1Char(' '), QLatin1Char('_'))
                        .toUtf8()
                        .constData(),
                    count, half, firstRss, probe::statusKib("VmRSS:"), firstHeap, halfHeap,
                    heapInUse(), firstAnon, probe::statusKib("RssAnon:"), firstShmem,
                    probe::statusKib("RssShmem:"));
        std::fflush(stdout);
    }

    // Presses and waits until the window has settled; `needFrame`: for the frame it paints.
    void measureQuietly(const std::function<void()> &press, bool needFrame = true)
    {
        const long long start = probe::monotonicNs();
        press();
        m_watch.waitForFrames(start, RUNNING_ON_VALGRIND ? 120000 : 10000, needFrame);
    }

    // Lets whatever is still to come (deferred deletes among it) happen.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QTimer::singleShot(m_quietMs, [] {});
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, m_quietMs);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    QWidget *m_window;
    MainWindow *m_main;
    Options m_options;
    xcb_connection_t *m_c;
    Fingers m_fingers;
    int m_quietMs;
    Watch m_watch;
    std::unique_ptr<DamageWatch> m_damage;
    int m_actions = 0;
};

int usage()
{
    std::fputs("usage: interaction-probe app|floor [--full-screen] [--repeat N] [--quiet MS]\n"
               "                         [--memory] [--smoke]\n",
               stderr);
    return 2;
}

// The floor's keys: F11 in and out of full screen, and Ctrl and = or - the next of our zoom
// steps' sizes, about the same centre.
void giveKeys(QWidget *floor)
{
    QObject::connect(new QShortcut(Qt::Key_F11, floor), &QShortcut::activated, floor, [floor] {
        if (floor->isFullScreen()) {
            floor->showNormal();
        } else {
            floor->showFullScreen();
        }
    });
    auto step = std::make_shared<std::size_t>(0);
    const QRect atHundred(QPoint(), probe::floorSize());
    const auto zoomBy = [floor, step, atHundred](int by) {
        const auto next = std::size_t(std::clamp(int(*step) + by, 0, int(zoom::Steps.size()) - 1));
        *step = next;
        QRect place = zoom::toZoomed(atHundred, zoom::Steps.at(next) / 100.0);
        place.moveCenter(floor->geometry().center());
        floor->setGeometry(place);
    };
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), floor),
                     &QShortcut::activated, floor, [zoomBy] { zoomBy(1); });
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), floor),
                     &QShortcut::activated, floor, [zoomBy] { zoomBy(-1); });
}

int pressAndMeasure(char *program, const Options &options)
{
    probe::Process process(options.window, program);
    std::unique_ptr<QWidget> window;
    if (options.window == probe::Window::App) {
        auto main = std::make_unique<MainWindow>();
        if (options.fullScreen) {
            main->zoom().setFullScreen(true);
        } else {
            main->open();
        }
        window = std::move(main);
    } else {
        window = probe::makeFloor();
        giveKeys(window.get());
        if (options.fullScreen) {
            window->showFullScreen();
        } else {
            window->show();
        }
    }
    // A blinking text cursor would be a frame of its own every half second.
    QApplication::setCursorFlashTime(0);
    Probe(window.get(), options).run();
    return 0;
}

} // namespace

#ifndef __SANITIZE_ADDRESS__
// The probe's own malloc family, which counts what it hands out and takes back.
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void *block);

namespace {
void *counted(void *block)
{
    if (block) {
        liveBytes += static_cast<long long>(malloc_usable_size(block));
    }
    return block;
}
} // namespace

void *malloc(std::size_t size) { return counted(__libc_malloc(size)); }
void *calloc(std::size_t count, std::size_t size) { return counted(__libc_calloc(count, size)); }
void *memalign(std::size_t alignment, std::size_t size)
{
    return counted(__libc_memalign(alignment, size));
}
void *aligned_alloc(std::size_t alignment, std::size_t size)
{
    return counted(__libc_memalign(alignment, size));
}
int posix_memalign(void **block, std::size_t alignment, std::size_t size)
{
    if (alignment % sizeof(void *) != 0 || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void *got = counted(__libc_memalign(alignment, size));
    if (!got) {
        return ENOMEM;
    }
    *block = got;
    return 0;
}
void *valloc(std::size_t size) { return counted(__libc_memalign(4096, size)); }
void *realloc(void *block, std::size_t size)
{
    const long long before = block ? static_cast<long long>(malloc_usable_size(block)) : 0;
    void *moved = __libc_realloc(block, size);
    if (moved) {
        liveBytes += static_cast<long long>(malloc_usable_size(moved)) - before;
    } else if (block && size == 0) {
        liveBytes -= before;
    }
    return moved;
}
void free(void *block)
{
    if (block) {
        liveBytes -= static_cast<long long>(malloc_usable_size(block));
    }
    __libc_free(block);
}
}
#endif

int main(int argc, char *argv[])
{
    Options options;
    if (!probe::readCommandLine(argc, argv, options.window,
                                {{"--full-screen", &options.fullScreen},
                                 {"--memory", &options.memory},
                                 {"--smoke", &options.smoke},
                                 {"--repeat", nullptr, &options.repeat},
                                 {"--quiet", nullptr, &options.quietMs}})) {
        return usage();
    }
    return probe::run("interaction-probe", [&] { return pressAndMeasure(argv[0], options); });
}
