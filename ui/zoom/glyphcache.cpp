// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoom/glyphcache.h"

#include "layout.h"
#include "zoom/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace glyphcache {

namespace {

constexpr const char *GlyphCacheLimit = "QT_MAX_CACHED_GLYPH_SIZE";
constexpr const char *OurGlyphCacheLimit = "256";
constexpr const char *NoFreeTypeCache = "QT_NO_FT_CACHE";
// Qt's limit and FreeType's, in pixels; text a little below them is made as large text
// already, so that no rounding of a size puts it on the wrong side.
constexpr qreal QtLimit = 64;
constexpr qreal LargeTextFrom = 60;

bool limitRaised = false;
bool freeTypeCacheOff = false;

// Whether the window's text is larger than Qt's limit in full screen on one of the screens,
// and whether it is large text already at 100 % there (a screen of 4 device pixels to one).
bool textOutgrowsTheLimitSomewhere(bool *largeAtItsOwnSize)
{
    const qreal width = twips::toPixelsF(layout::ClientWidth);
    const qreal height = twips::toPixelsF(layout::ClientHeight);
    bool outgrows = false;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QSize size = screen->geometry().size();
        const qreal zoom = std::min(size.width() / width, size.height() / height);
        const qreal unzoomed =
            layout::FontPointSize * screen->logicalDotsPerInchY() / 72 * screen->devicePixelRatio();
        *largeAtItsOwnSize = *largeAtItsOwnSize || unzoomed >= LargeTextFrom;
        outgrows = outgrows || unzoomed * zoom > QtLimit;
    }
    return outgrows;
}

qreal pixelSizeOf(const QFont &font)
{
    if (font.pixelSize() > 0) {
        return font.pixelSize();
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    return font.pointSizeF() * (screen ? screen->logicalDotsPerInchY() : 96) / 72;
}

} // namespace

// Qt reads its limit from the environment once, the first time a raster painter draws text.
void raiseLimitWhereScreensNeedIt()
{
    bool largeAtItsOwnSize = false;
    if (qEnvironmentVariableIsSet(GlyphCacheLimit) || qEnvironmentVariableIsSet(NoFreeTypeCache) ||
        !textOutgrowsTheLimitSomewhere(&largeAtItsOwnSize)) {
        return;
    }
    qputenv(GlyphCacheLimit, OurGlyphCacheLimit);
    limitRaised = true;
    // Text drawn at its own size, the tooltips' among it, is as large there: every engine is
    // made without FreeType's cache.
    if (largeAtItsOwnSize) {
        qputenv(NoFreeTypeCache, "1");
        freeTypeCacheOff = true;
    }
}

QFont forScale(const QFont &font, qreal scale)
{
    if (!limitRaised || pixelSizeOf(font) * scale < LargeTextFrom) {
        return font;
    }
    // From now on every engine is made without FreeType's cache; those made before keep it.
    if (!freeTypeCacheOff) {
        qputenv(NoFreeTypeCache, "1");
        freeTypeCacheOff = true;
    }
    // Qt keeps one engine for each font asked for, and makes one when a font is first drawn.
    // Asked for unstretched, the font is drawn as it is when no stretch is asked for (it
    // has no other), but from an engine of its own, made now without FreeType's cache.
    QFont large(font);
    if (large.stretch() == QFont::AnyStretch) {
        large.setStretch(QFont::Unstretched);
    }
    return large;
}

} // namespace glyphcache
