// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// Large text and the glyph caches it is drawn from. Qt's raster painter draws glyphs of up to
// 64 pixels from its glyph cache and fills larger ones as outlines at every paint; the
// window's 16-pixel text outgrows that above a zoom of 4, in full screen on a 2560 x 1600
// screen and larger. FreeType's font engine keeps a cache of its own with the same 64 built
// in, and hands a larger glyph to no one: with Qt's limit raised alone, such text would not
// show at all. An engine made without FreeType's cache (QT_NO_FT_CACHE, read as each engine
// is made) renders glyphs of any size for Qt's cache, but has to load each glyph again for
// its advance every time text is laid out. So only the engines that draw text that large are
// made so.
namespace glyphcache {

// Before any text is drawn: raises Qt's limit to 256 pixels where one of the screens would
// make the window's text larger than 64 in full screen, unless the user has set either
// variable.
void raiseLimitWhereScreensNeedIt();

// The font to draw `font` with at `scale` times its size (a painter's scale): `font` itself,
// but for text larger than FreeType's cache holds once Qt's limit is raised. Then a font that
// draws the same glyphs from an engine of its own, made without FreeType's cache.
QFont forScale(const QFont &font, qreal scale);

} // namespace glyphcache
