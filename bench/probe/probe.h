// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The probe runs our window, or the floor it is measured against, in one of two modes:
// startup-probe (startup.cpp) times one start-up to its first frame on the display, and
// interaction-probe (interaction.cpp) presses the window through XTest and times each press
// to its frame. What they share is here: which window, its application object, the floor,
// the clocks, the fields of /proc/self/status and the round trip to the X server.
//
// The two modes are two executables because the interaction mode counts the heap with a
// malloc of its own and links XTest and DAMAGE: in one executable every start-up the other
// mode measures, our window's and the floor's, would pay for them too.

#include <QSize>

#include <xcb/xcb.h>

#include <ctime>
#include <functional>
#include <initializer_list>
#include <memory>

class QApplication;
class QWidget;

namespace probe {

// Which window a run measures: the program's (app) or the floor.
enum class Window { App, Floor };

// One of a mode's options: a flag, or with `number`, a flag and the number after it.
struct Option
{
    const char *name;
    bool *flag = nullptr;
    int *number = nullptr;
};

// Reads the command line, `app|floor` and then any of `options`; false if it is anything else.
bool readCommandLine(int argc, char *argv[], Window &window, std::initializer_list<Option> options);

// Runs a mode; an exception it throws is told on stderr, after `name`, and gives status 1.
int run(const char *name, const std::function<int()> &mode);

// The application object as the program's main() makes it for our window, and a bare
// QApplication for the floor. Qt is given the program's name alone: our arguments are no
// concern of its. It keeps a reference to them as long as it lives, hence they live here.
class Process
{
public:
    Process(Window window, char *program);
    ~Process();
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;

    QApplication &application() const { return *m_application; }

private:
    int m_argc = 1;
    char *m_argv[2];
    std::unique_ptr<QApplication> m_application;
};

// The floor: the least a window like ours can be, a bare Qt Widgets window of our window's
// size at 100 % with one read-only text box showing a line of Cyrillic, so that it loads the
// fonts and shapes text as ours does. Not yet shown.
std::unique_ptr<QWidget> makeFloor();
// The floor's size, which is our window's at 100 %.
QSize floorSize();

// A clock's reading, in nanoseconds.
inline long long clockNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The clock the drivers read too (time.monotonic_ns()), just before they launch us: from a
// reading of it they tell how long since the launch.
inline long long monotonicNs() { return clockNs(CLOCK_MONOTONIC); }

// One field of /proc/self/status ("VmHWM:", "VmRSS:", ...), in KiB; -1 if it cannot be read.
long statusKib(const char *field);

// The connection to the X server; none off X11. The offscreen platform (which the smoke test
// uses) has no server, even where it offers an X11 native interface.
xcb_connection_t *displayConnection();

// Waits until the X server has carried out every request sent on `c` so far: one round trip
// (GetInputFocus), whose reply comes only after them, the image upload of a frame included.
void syncWithDisplay(xcb_connection_t *c);

} // namespace probe
