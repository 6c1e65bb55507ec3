// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <exception>

namespace {

// The largest glyph, in device pixels, that Qt's raster painter draws from its glyph cache;
// a larger one it fills as an outline, at every paint. Qt's own limit is 64, the window's
// 16-pixel text at a zoom of 4: at full screen on a 3840 x 2160 panel (a zoom of 5.7)
// every string was filled as outlines, eight times the instructions of a start-up in all.
// 256 keeps the text cached up to a zoom of 16, an 8K panel's and more. Its glyphs are
// FreeType's own rendering of the same unhinted outlines (hinting stops at 64 pixels either
// way), so they look the same, give or take a level of antialiasing at an edge.
constexpr const char *GlyphCacheLimit = "QT_MAX_CACHED_GLYPH_SIZE";
constexpr const char *OurGlyphCacheLimit = "256";

} // namespace

// Qt reads the glyph cache's limit from the environment once, the first time a raster
// painter draws text, and keeps it: so it is set before the application, and so before any
// painting, where the user has not set it. Nothing else runs yet, so nothing else reads the
// environment while it changes.
int &Application::beforeQt(int &argc)
{
    if (!qEnvironmentVariableIsSet(GlyphCacheLimit)) {
        qputenv(GlyphCacheLimit, OurGlyphCacheLimit);
    }
    return argc;
}

Application::Application(int &argc, char **argv) : QApplication(beforeQt(argc), argv)
{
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
