// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "zoom/indicatorpictures.h"
#include "zoom/keptpictures.h"
#include "zoom/scale.h"

#include <QHash>
#include <QProxyStyle>
#include <QSet>

#include <utility>

// A style that draws the controls Qt's styles draw (the variants, the frames, the label, the
// text boxes' frames and scroll bars) at the window's zoom: the wrapped style draws each in
// its 100 % pixels on a zoom::Canvas, as on a screen scaled by the zoom, and its measures
// (frame widths, the scroll bar's width, the rectangles a click is tested against) are zoomed
// to match. At 100 % it is the style it wraps (but for the scroll bars' kept pictures). One
// ZoomStyle draws the controls of one window, at that window's zoom::Scale.
class ZoomStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Wraps `base`, or the style of that name.
    ZoomStyle(const zoom::Scale &scale, QStyle *base);
    ZoomStyle(const zoom::Scale &scale, const QString &base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawItemPixmap(QPainter *painter, const QRect &rect, int alignment,
                        const QPixmap &pixmap) const override;

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     const QPoint &position,
                                     const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;

    // As the wrapped style draws `control` at 100 %, everything it asks of this style
    // answered at 100 % too: for a control that keeps its picture at the zoom, whose painter
    // already draws 100 % pixels at the zoom (as a zoom::Canvas's does), `option` given in
    // 100 % pixels.
    void drawComplexControlUnzoomed(ComplexControl control, const QStyleOptionComplex *option,
                                    QPainter *painter, const QWidget *widget) const;

private:
    class Unzoomed;
    template <typename Draw>
    void drawZoomed(qreal factor, const QStyleOption *option, QPainter *painter, Draw draw,
                    int part = NoPart, const zoom::PictureKey *shown = nullptr,
                    bool opaque = false) const;
    // The pictures kept of one part of a control: its frame, its text, the whole of it.
    enum Part { NoPart = -1, PartItemText = 0, PartOfControl = 1, PartOfComplexControl = 0x10000 };
    // `piece`: the part, times zoom::pieces::MostPieces, and which of its pieces.
    zoom::KeptPictures &keptFor(const QWidget *widget, int piece) const;
    qreal factorFor(const QWidget *widget, const QPainter *painter = nullptr) const;

    const zoom::Scale &m_scale;
    // While the wrapped style draws or measures in 100 % pixels, its calls back through
    // this proxy are answered at 100 % too.
    mutable int m_unzoomedDepth = 0;
    // Whether the wrapped style draws a frame's border with qDrawShadeRect, which this
    // style then draws as fills on the same pixels.
    bool m_shadedFrames;
    // The variants' indicators at the zoom, which the wrapped style would stroke anew at
    // every paint.
    mutable zoom::IndicatorPictures m_indicators;
    // The last pictures of the controls that paint in one or two calls of this style (the
    // variants, the label, the text boxes' frames and scroll bars): F11 and back, or a zoom
    // step and back, find them again.
    mutable QHash<std::pair<const QWidget *, int>, zoom::KeptPictures> m_kept;
    mutable QSet<const QWidget *> m_watched;
};
