// SPDX-License-Identifier: GPL-3.0-or-later
#include "probe.h"

#include "app/application.h"
#include "window/controls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace probe {

// The first argument must name the window; the rest are matched by exact name against `options`.
// Values are written as they are read, so a false return can leave some of them already changed.
// With `app --repeat 3`, `window` becomes App and the number behind `--repeat` becomes 3.
bool readCommandLine(int argc, char *argv[], Window &window, std::initializer_list<Option> options)
{
    if (argc < 2) {
        return false;
    }
    if (std::strcmp(argv[1], "app") == 0) {
        window = Window::App;
    } else if (std::strcmp(argv[1], "floor") == 0) {
        window = Window::Floor;
    } else {
        return false;
    }
    for (int i = 2; i < argc; ++i) {
        const Option *option = nullptr;
        for (const Option &o : options) {
            if (std::strcmp(argv[i], o.name) == 0) {
                option = &o;
            }
        }
        if (!option) {
            return false;
        }
        if (option->flag) {
            *option->flag = true;
        } else if (i + 1 < argc) {
            *option->number = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return true;
}

// An exception from `mode` becomes one line on stderr and exit status 1; otherwise the status is
// the one `mode` returns.
int run(const char *name, const std::function<int()> &mode)
{
    try {
        return mode();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
}

// Qt keeps referring to argc and argv for as long as the application object lives, so both are
// members. Only the program name is passed on, which keeps the probe's own options from Qt.
Process::Process(Window window, char *program) : m_argv{program, nullptr}
{
    if (window == Window::App) {
        m_application = std::make_unique<Application>(m_argc, m_argv);
    } else {
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
    }
}

Process::~Process() = default;

QSize floorSize() { return controls::windowSize(); }

std::unique_ptr<QWidget> makeFloor()
{
    auto window = std::make_unique<QWidget>();
    const QSize size = floorSize();
    window->resize(size);
    // The window is the parent and deletes the text field with itself.
    auto *text = new QPlainTextEdit(window.get());
    text->setReadOnly(true);
    text->setPlainText(QStringLiteral("Оцветете останалите!"));
    text->setGeometry(8, 8, size.width() - 16, 64);
    return window;
}

// `field` includes its colon, as in "VmRSS:", since a line matches on its first characters alone.
// Returns -1 if the file cannot be opened or has no such line.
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
        if (std::strncmp(line, field, length) == 0) {
            // strtol skips the padding before the number and stops at the unit after it.
            kib = std::strtol(line + length, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kib;
}

// The connection belongs to Qt, so callers must not disconnect it. Null on any platform but xcb.
xcb_connection_t *displayConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The server answers a connection's requests in order, so waiting for this small reply means the
// earlier requests on `c` have been processed; those on other connections are not covered.
void syncWithDisplay(xcb_connection_t *c)
{
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

} // namespace probe
