// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoom/zoomstyle.h"

#include "zoom/canvas.h"
#include "zoom/keptpictures.h"
#include "zoom/pieces.h"
#include "zoom/shades.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

// For the length of one call: the option's rectangle in 100 % pixels, put back after, and
// the wrapped style's calls back through the proxy answered at 100 %.
class ZoomStyle::Unzoomed
{
public:
    // The option is const to the caller, but its rectangle is overwritten in place so that the
    // wrapped style, handed the same pointer, reads 100 % pixels. It may be null, and then only
    // the depth changes.
    Unzoomed(const ZoomStyle &style, qreal factor, const QStyleOption *option,
             const QWidget *widget)
        : m_style(style), m_factor(factor), m_option(const_cast<QStyleOption *>(option)),
          m_widget(widget)
    {
        // The destructor makes the same test and m_factor does not change in between, so the depth
        // and the rectangle are put back exactly when they were changed.
        if (!active()) {
            return;
        }
        // From here factorFor() answers 1.0, so a call the wrapped style makes back through the
        // proxy gets an inactive guard and is not converted a second time.
        ++m_style.m_unzoomedDepth;
        if (m_option) {
            m_rect = m_option->rect;
            m_option->rect = unzoomed(m_rect);
        }
    }
    ~Unzoomed()
    {
        if (!active()) {
            return;
        }
        if (m_option) {
            m_option->rect = m_rect;
        }
        --m_style.m_unzoomedDepth;
    }
    // A copy would lower the depth a second time when it was destroyed.
    Unzoomed(const Unzoomed &) = delete;
    Unzoomed &operator=(const Unzoomed &) = delete;

    bool active() const { return m_factor != 1.0; }
    qreal factor() const { return m_factor; }
    // Rectangles in the widget, where there is one, round as its edges do in the window.
    QRect zoomed(const QRect &rect) const
    {
        if (!active()) {
            return rect;
        }
        // Edges are rounded from the widget's place in the window, so two rectangles that share an
        // edge at 100 % share it at the zoom too, with no gap between them.
        return m_widget ? m_style.m_scale.toZoomedIn(m_widget, rect)
                        : zoom::toZoomed(rect, m_factor);
    }
    QRect unzoomed(const QRect &rect) const
    {
        if (!active()) {
            return rect;
        }
        // The place matters to the width. At 1.25 a widget at 2 and 3 wide has its edges at 2.5
        // and 6.25, rounded to 3 and 6, so it is 3 zoomed pixels wide. 3 / 1.25 alone rounds to 2;
        // from the edges, 3 / 1.25 gives 2 and 6 / 1.25 gives 5, and the width is 3 again.
        return m_widget ? m_style.m_scale.toUnzoomedIn(m_widget, rect)
                        : zoom::toUnzoomed(rect, m_factor);
    }

private:
    const ZoomStyle &m_style;
    qreal m_factor;
    QStyleOption *m_option;
    const QWidget *m_widget;
    QRect m_rect;
};

namespace {

// What an option says to the style, for the options of the controls whose pictures are kept:
// the text boxes' frames and scroll bars, the variants, the label. False for any other.
bool describe(const QStyleOption *option, zoom::PictureKey &key)
{
    key << option->version << option->type << int(option->state) << int(option->direction)
        << option->rect << option->palette.cacheKey() << int(option->palette.currentColorGroup());
    if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
        key << int(slider->subControls) << int(slider->activeSubControls)
            << int(slider->orientation) << slider->minimum << slider->maximum
            << int(slider->tickPosition) << slider->tickInterval << slider->upsideDown
            << slider->sliderPosition << slider->sliderValue << slider->singleStep
            << slider->pageStep << slider->notchTarget << slider->dialWrapping
            << int(slider->keyboardModifiers);
        return true;
    }
    if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
        key << int(button->features) << button->text << button->icon.cacheKey() << button->iconSize;
        return true;
    }
    if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
        key << frame->lineWidth << frame->midLineWidth << int(frame->features)
            << int(frame->frameShape);
        return true;
    }
    return false;
}

} // namespace

// Qt's Windows style draws a frame as QCommonStyle does, with qDrawShadeRect.
ZoomStyle::ZoomStyle(const zoom::Scale &scale, QStyle *base)
    : QProxyStyle(base), m_scale(scale),
      m_shadedFrames(baseStyle()->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) ==
                     0)
{}

ZoomStyle::ZoomStyle(const zoom::Scale &scale, const QString &base)
    : ZoomStyle(scale, QStyleFactory::create(base))
{}

// The zoom to apply to one call. 1.0 means pass it on as it is: the wrapped style is already at
// work in 100 % pixels, or no widget can be found for the call.
qreal ZoomStyle::factorFor(const QWidget *widget, const QPainter *painter) const
{
    if (m_unzoomedDepth > 0) {
        return 1.0;
    }
    if (!widget && painter && painter->device() &&
        painter->device()->devType() == QInternal::Widget) {
        widget = static_cast<const QWidget *>(painter->device());
    }
    return widget ? m_scale.factor() : 1.0;
}

// Each drawing call from a control is drawn on a canvas at the zoom, in 100 % pixels; what the
// wrapped style draws for it on the way is drawn there too. With `shown` (what sets the
// drawing, as describe() gives it), the control's picture for `part` is kept; `opaque`, as
// zoom::Canvas takes it, at 100 % too.
template <typename Draw>
void ZoomStyle::drawZoomed(qreal factor, const QStyleOption *option, QPainter *painter, Draw draw,
                           int part, const zoom::PictureKey *shown, bool opaque) const
{
    if (factor == 1.0 && !(opaque && shown)) {
        draw(painter, Unzoomed(*this, factor, nullptr, nullptr));
        return;
    }
    const QPaintDevice *device = painter->device();
    const auto *widget =
        device->devType() == QInternal::Widget ? static_cast<const QWidget *>(device) : nullptr;
    const QRect area = widget ? widget->rect() : QRect(0, 0, device->width(), device->height());
    const QPointF shift = widget ? m_scale.subpixelShift(widget) : QPointF();
    // A picture of each part of the area that is painted: the whole drawing on each.
    const QList<QRect> pieces = widget ? zoom::pieces::paintedWithin(widget) : QList<QRect>{area};
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        zoom::KeptPictures *kept =
            widget && shown ? &keptFor(widget, part * zoom::pieces::MostPieces + int(i)) : nullptr;
        zoom::Canvas canvas(*painter, pieces[i], factor, shift, kept,
                            shown ? *shown : zoom::PictureKey(), opaque);
        if (canvas.needsDrawing()) {
            const Unzoomed unzoomed(*this, factor, option, widget);
            draw(&canvas.painter(), unzoomed);
        }
    }
}

zoom::KeptPictures &ZoomStyle::keptFor(const QWidget *widget, int piece) const
{
    const auto key = std::make_pair(widget, piece);
    auto found = m_kept.find(key);
    if (found == m_kept.end()) {
        if (!m_watched.contains(widget)) {
            m_watched.insert(widget);
            connect(widget, &QObject::destroyed, this, [this, widget] {
                m_watched.remove(widget);
                m_kept.removeIf([widget](const auto &it) { return it.key().first == widget; });
            });
        }
        found = m_kept.insert(key, {});
    }
    return *found;
}

void ZoomStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                              QPainter *painter, const QWidget *widget) const
{
    drawZoomed(factorFor(widget, painter), option, painter, [&](QPainter *p, const Unzoomed &) {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (element == PE_FrameGroupBox && m_shadedFrames && frame &&
            !frame->features.testFlag(QStyleOptionFrame::Flat)) {
            // As Qt's styles draw it (qDrawShadeRect), on the same pixels, filled.
            shades::shadeRect(*p, frame->rect, frame->palette, true, frame->lineWidth,
                              frame->midLineWidth);
        } else if (element == PE_IndicatorRadioButton) {
            m_indicators.draw(option, p, [&](QPainter *on) {
                QProxyStyle::drawPrimitive(element, option, on, widget);
            });
        } else {
            QProxyStyle::drawPrimitive(element, option, p, widget);
        }
    });
}

void ZoomStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    // A key only where a picture is drawn: not at 100 %, nor inside another call.
    const qreal factor = factorFor(widget, painter);
    zoom::PictureKey shown;
    const bool kept = factor != 1.0 && widget && option && describe(option, shown << int(element));
    drawZoomed(
        factor, option, painter,
        [&](QPainter *p, const Unzoomed &) {
            QProxyStyle::drawControl(element, option, p, widget);
        },
        PartOfControl + element, kept ? &shown : nullptr);
}

void ZoomStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                   QPainter *painter, const QWidget *widget) const
{
    const qreal factor = factorFor(widget, painter);
    // A scroll bar covers its whole area in opaque colours and has no text: its pictures are
    // kept at 100 % as well (see zoom::Canvas). Its long fills are otherwise handed to Qt's
    // thread pool at every paint.
    const bool opaque = control == CC_ScrollBar && m_unzoomedDepth == 0;
    zoom::PictureKey shown;
    const bool kept =
        (factor != 1.0 || opaque) && widget && option && describe(option, shown << int(control));
    drawZoomed(
        factor, option, painter,
        [&](QPainter *p, const Unzoomed &) {
            QProxyStyle::drawComplexControl(control, option, p, widget);
        },
        PartOfComplexControl + control, kept ? &shown : nullptr, opaque);
}

void ZoomStyle::drawComplexControlUnzoomed(ComplexControl control,
                                           const QStyleOptionComplex *option, QPainter *painter,
                                           const QWidget *widget) const
{
    // Only the depth is raised: no canvas is made and the option is left alone, since both are
    // already at 100 %. Without it the calls back through the proxy would be answered at the zoom.
    ++m_unzoomedDepth;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    --m_unzoomedDepth;
}

// A label draws its text through here with no widget: its painter tells whose it is.
void ZoomStyle::drawItemText(QPainter *painter, const QRect &rect, int flags,
                             const QPalette &palette, bool enabled, const QString &text,
                             QPalette::ColorRole textRole) const
{
    const qreal factor = factorFor(nullptr, painter);
    zoom::PictureKey shown;
    if (factor != 1.0) {
        shown << rect << flags << palette.cacheKey() << int(palette.currentColorGroup()) << enabled
              << text << int(textRole);
    }
    drawZoomed(
        factor, nullptr, painter,
        [&](QPainter *p, const Unzoomed &unzoomed) {
            QProxyStyle::drawItemText(p, unzoomed.unzoomed(rect), flags, palette, enabled, text,
                                      textRole);
        },
        PartItemText, &shown);
}

void ZoomStyle::drawItemPixmap(QPainter *painter, const QRect &rect, int alignment,
                               const QPixmap &pixmap) const
{
    const qreal factor = factorFor(nullptr, painter);
    drawZoomed(factor, nullptr, painter, [&](QPainter *p, const Unzoomed &unzoomed) {
        QProxyStyle::drawItemPixmap(p, unzoomed.unzoomed(rect), alignment, pixmap);
    });
}

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                           const QWidget *widget) const
{
    // factorFor() runs before the guard raises the depth; asked afterwards it would answer 1.0.
    const Unzoomed unzoomed(*this, factorFor(widget), option, widget);
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    // Zero and negative answers pass through unscaled: Qt uses -1 for some metrics, such as layout
    // spacings, to say there is no value. A width of 17 at 1.5 is 25.5, rounded to 26.
    return unzoomed.active() && value > 0 ? qRound(value * unzoomed.factor()) : value;
}

QRect ZoomStyle::subElementRect(SubElement element, const QStyleOption *option,
                                const QWidget *widget) const
{
    const Unzoomed unzoomed(*this, factorFor(widget), option, widget);
    // The result is computed before the guard is destroyed, and multiplied only here, in the
    // outermost call.
    return unzoomed.zoomed(QProxyStyle::subElementRect(element, option, widget));
}

QRect ZoomStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                SubControl subControl, const QWidget *widget) const
{
    const Unzoomed unzoomed(*this, factorFor(widget), option, widget);
    return unzoomed.zoomed(QProxyStyle::subControlRect(control, option, subControl, widget));
}

QStyle::SubControl ZoomStyle::hitTestComplexControl(ComplexControl control,
                                                    const QStyleOptionComplex *option,
                                                    const QPoint &position,
                                                    const QWidget *widget) const
{
    const Unzoomed unzoomed(*this, factorFor(widget), option, widget);
    // The wrapped style compares the point with 100 % rectangles, so it must be divided as well:
    // 40 at 1.25 is tested as 32.
    const QPoint at = unzoomed.active() ? QPoint(zoom::toUnzoomed(position.x(), unzoomed.factor()),
                                                 zoom::toUnzoomed(position.y(), unzoomed.factor()))
                                        : position;
    return QProxyStyle::hitTestComplexControl(control, option, at, widget);
}

QSize ZoomStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                  const QWidget *widget) const
{
    const Unzoomed unzoomed(*this, factorFor(widget), option, widget);
    if (!unzoomed.active()) {
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    const qreal factor = unzoomed.factor();
    // Contents go in at 100 % and the whole result is multiplied, so what the style adds around
    // them grows too. At 1.5, contents 60 wide go in as 40; if the style adds 8, the 48 comes out
    // as 72.
    const QSize result = QProxyStyle::sizeFromContents(
        type, option,
        QSize(zoom::toUnzoomed(size.width(), factor), zoom::toUnzoomed(size.height(), factor)),
        widget);
    return {qRound(result.width() * factor), qRound(result.height() * factor)};
}
