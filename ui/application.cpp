// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "layout.h"
#include "twips.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <exception>

namespace {

// The largest glyph, in device pixels, that Qt's raster painter draws from its glyph cache;
// a larger one it fills as an outline at every paint. Qt's own limit is 64, the window's
// 16-pixel text at a zoom of 4: in full screen on a 2560 x 1600 screen and larger every
// string was filled as outlines (at 3840 x 2160, eight tenths of a start-up's instructions).
// 256 keeps the text cached up to a zoom of 16, an 8K screen's and more.
constexpr const char *GlyphCacheLimit = "QT_MAX_CACHED_GLYPH_SIZE";
constexpr const char *OurGlyphCacheLimit = "256";
constexpr int QtGlyphCacheLimit = 64;
// FreeType's font engine keeps a cache of its own, which has the same limit built in: it
// gives a larger glyph to no one, so with Qt's limit raised alone such text would not show at
// all. Without it, the painter's cache asks FreeType to render each glyph once, at any size,
// as it does on every other platform. FreeType's cache also keeps each glyph's advance for
// laying text out, so doing without costs a little at every layout: not worth it where no
// glyph is larger than 64 pixels.
constexpr const char *NoFreeTypeCache = "QT_NO_FT_CACHE";

// Whether the window's text is larger than Qt's limit in full screen on one of the screens.
bool textOutgrowsQtsGlyphCache()
{
    const qreal width = twips::toPixelsF(layout::ClientWidth);
    const qreal height = twips::toPixelsF(layout::ClientHeight);
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QSize size = screen->geometry().size();
        const qreal zoom = std::min(size.width() / width, size.height() / height);
        const qreal glyph = layout::FontPointSize * screen->logicalDotsPerInchY() / 72 * zoom *
                            screen->devicePixelRatio();
        if (glyph > QtGlyphCacheLimit) {
            return true;
        }
    }
    return false;
}

} // namespace

// Every control at a zoom draws on a picture of its size, made for the paint and freed after
// it (zoom::Canvas), a few MiB each in full screen on a large screen. glibc's malloc maps a
// block that large from the system and gives it back when it is freed; but the first time it
// frees one it raises that threshold to the block's size, and from then on such blocks come
// from its heap, whose freed memory it keeps. After one F11 on a 3840 x 2160 screen 7 MiB
// more stayed resident for good. Setting the threshold keeps it where it starts.
void Application::keepMemoryReturned()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// Qt reads its glyph cache's limit from the environment once, the first time a raster painter
// draws text, and FreeType's font engine reads whether to keep its cache as each font is
// first used: so both are set here, once the screens are known and before any font is used or
// anything painted; and only if the user has set neither.
void Application::keepLargeTextCached()
{
    if (qEnvironmentVariableIsSet(GlyphCacheLimit) || qEnvironmentVariableIsSet(NoFreeTypeCache) ||
        !textOutgrowsQtsGlyphCache()) {
        return;
    }
    qputenv(GlyphCacheLimit, OurGlyphCacheLimit);
    qputenv(NoFreeTypeCache, "1");
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    keepMemoryReturned();
    keepLargeTextCached();
    setApplicationName(QStringLiteral("colour-sequence"));
    setApplicationVersion(QStringLiteral(COLOUR_SEQUENCE_VERSION));
    // Ties the window to its desktop entry, so the desktop shows the entry's name and icon.
    setDesktopFileName(QStringLiteral(COLOUR_SEQUENCE_APP_ID));
    installQtTranslations();
}

void Application::installQtTranslations()
{
    // Bulgarian whatever the locale, as the window's own texts are. Without the translations
    // installed, Qt's texts stay English.
    auto *translator = new QTranslator(this);
    if (!translator->load(QStringLiteral("qtbase_bg"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !installTranslator(translator)) {
        delete translator;
    }
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportFatalError(e.what());
    } catch (...) {
        reportFatalError("unknown exception");
    }
    return false;
}

void Application::reportFatalError(const char *what)
{
    static bool reporting = false;
    std::fprintf(stderr, "colour-sequence: internal error: %s\n", what);
    if (!reporting) {
        reporting = true;
        QMessageBox::critical(nullptr, QStringLiteral("Грешка"),
                              QStringLiteral("Възникна вътрешна грешка и програмата ще бъде "
                                             "затворена.\n\n%1")
                                  .arg(QString::fromLocal8Bit(what)));
        reporting = false;
    }
    QCoreApplication::exit(1);
}
