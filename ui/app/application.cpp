// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "platform/memory.h"
#include "zoom/glyphcache.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <exception>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    platform::keepLargeBlocksReturned();
    // Once the screens are known, before any text is drawn.
    glyphcache::raiseLimitWhereScreensNeedIt();
    setApplicationName(QStringLiteral(COLOUR_SEQUENCE_NAME));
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
    std::fprintf(stderr, COLOUR_SEQUENCE_NAME ": internal error: %s\n", what);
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
