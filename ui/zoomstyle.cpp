// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoomstyle.h"

#include "zoom.h"

#include <QPainter>
#include <QStyleOption>

// For the length of one call: the option's rectangle in 100 % pixels and the painter, if
// any, scaled by the zoom; both put back after.
class ZoomStyle::Unzoomed
{
public:
    // Pass the painter only when the call draws; a measuring call leaves it null, and then just
    // the depth and the option's rectangle are changed.
    Unzoomed(const ZoomStyle &style, qreal factor, const QStyleOption *option,
             QPainter *painter = nullptr)
        : m_style(style), m_factor(factor), m_option(const_cast<QStyleOption *>(option)),
          m_painter(painter)
    {
        if (!active()) {
            return;
        }
        // A call back through the proxy now gets 1.0 from factorFor() and leaves the painter
        // alone. Scaled again at 1.5, the painter would draw at 2.25.
        ++m_style.m_unzoomedDepth;
        if (m_option) {
            m_rect = m_option->rect;
            m_option->rect = zoom::toUnzoomed(m_rect, m_factor);
        }
        if (m_painter) {
            // Saved first, because the scale is multiplied into whatever transform the painter
            // already has; restoring is what takes it off again.
            m_painter->save();
            m_painter->scale(m_factor, m_factor);
        }
    }
    ~Unzoomed()
    {
        if (!active()) {
            return;
        }
        if (m_painter) {
            // This also undoes any pen, brush or font the wrapped style left set. It pairs with
            // the save above only if the wrapped style balances its own saves and restores.
            m_painter->restore();
        }
        if (m_option) {
            m_option->rect = m_rect;
        }
        // Lowered by one and not set to zero, so a guard leaves the depth as it found it.
        --m_style.m_unzoomedDepth;
    }
    Unzoomed(const Unzoomed &) = delete;
    Unzoomed &operator=(const Unzoomed &) = delete;

    bool active() const { return m_factor != 1.0; }
    qreal factor() const { return m_factor; }
    QRect zoomed(const QRect &rect) const
    {
        // For results of the wrapped style, which come in 100 % pixels while the guard is active.
        return active() ? zoom::toZoomed(rect, m_factor) : rect;
    }

private:
    const ZoomStyle &m_style;
    qreal m_factor;
    QStyleOption *m_option;
    QPainter *m_painter;
    QRect m_rect;
};

// The depth is tested before the widget: the wrapped style hands the widget on in its calls back,
// and going by the widget first would zoom them again.
qreal ZoomStyle::factorFor(const QWidget *widget, const QPainter *painter) const
{
    if (m_unzoomedDepth > 0) {
        return 1.0;
    }
    if (!widget && painter && painter->device() &&
        painter->device()->devType() == QInternal::Widget) {
        widget = static_cast<const QWidget *>(painter->device());
    }
    // The factor is asked for at each call and not kept here, so a change of zoom needs no notice
    // to this style. With no widget found the call is passed on at 100 %.
    return widget ? zoom::factorOf(widget) : 1.0;
}

void ZoomStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                              QPainter *painter, const QWidget *widget) const
{
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the wrapped style draws.
    const Unzoomed unzoomed(*this, factorFor(widget, painter), option, painter);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ZoomStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    const Unzoomed unzoomed(*this, factorFor(widget, painter), option, painter);
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ZoomStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                   QPainter *painter, const QWidget *widget) const
{
    // The option's rectangle is divided and the painter multiplied by the same factor, so the
    // control still lands where the caller asked, with its lines and text enlarged by the painter.
    const Unzoomed unzoomed(*this, factorFor(widget, painter), option, painter);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// A label draws its text through here with no widget: its painter tells whose it is.
void ZoomStyle::drawItemText(QPainter *painter, const QRect &rect, int flags,
                             const QPalette &palette, bool enabled, const QString &text,
                             QPalette::ColorRole textRole) const
{
    // Taken before the guard is made: once the depth is raised, factorFor() would answer 1.0 and
    // the rectangle would not be divided.
    const qreal factor = factorFor(nullptr, painter);
    const Unzoomed unzoomed(*this, factor, nullptr, painter);
    // The rectangle comes as an argument and not in an option, so the guard does not convert it.
    // On the scaled painter it must be in 100 % pixels, or the zoom would count twice.
    QProxyStyle::drawItemText(painter, unzoomed.active() ? zoom::toUnzoomed(rect, factor) : rect,
                              flags, palette, enabled, text, textRole);
}

void ZoomStyle::drawItemPixmap(QPainter *painter, const QRect &rect, int alignment,
                               const QPixmap &pixmap) const
{
    const qreal factor = factorFor(nullptr, painter);
    const Unzoomed unzoomed(*this, factor, nullptr, painter);
    // The alignment is worked out inside the 100 % rectangle, and the scaled painter then enlarges
    // the pixmap and its offset together.
    QProxyStyle::drawItemPixmap(painter, unzoomed.active() ? zoom::toUnzoomed(rect, factor) : rect,
                                alignment, pixmap);
}

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                           const QWidget *widget) const
{
    const Unzoomed unzoomed(*this, factorFor(widget), option);
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    // Rounded to whole pixels, so a small metric may not grow: 1 at 1.25 stays 1, while 3 becomes
    // 3.75 and so 4. Zero and negative answers are kept, as -1 can mean that there is no value.
    return unzoomed.active() && value > 0 ? qRound(value * unzoomed.factor()) : value;
}

QRect ZoomStyle::subElementRect(SubElement element, const QStyleOption *option,
                                const QWidget *widget) const
{
    const Unzoomed unzoomed(*this, factorFor(widget), option);
    // The wrapped style works from the option's 100 % rectangle, so its answer has to be
    // multiplied before the caller, who thinks in zoomed pixels, can use it.
    return unzoomed.zoomed(QProxyStyle::subElementRect(element, option, widget));
}

QRect ZoomStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                SubControl subControl, const QWidget *widget) const
{
    const Unzoomed unzoomed(*this, factorFor(widget), option);
    // When the wrapped style asks for this while drawing or hit testing at the zoom, the guard is
    // inactive and the rectangle goes back in 100 % pixels.
    return unzoomed.zoomed(QProxyStyle::subControlRect(control, option, subControl, widget));
}

QStyle::SubControl ZoomStyle::hitTestComplexControl(ComplexControl control,
                                                    const QStyleOptionComplex *option,
                                                    const QPoint &position,
                                                    const QWidget *widget) const
{
    const Unzoomed unzoomed(*this, factorFor(widget), option);
    // The point and the option must be in the same pixels, or a click would be tested against the
    // wrong subcontrol. The answer names a subcontrol and needs no converting back.
    const QPoint at = unzoomed.active() ? QPoint(zoom::toUnzoomed(position.x(), unzoomed.factor()),
                                                 zoom::toUnzoomed(position.y(), unzoomed.factor()))
                                        : position;
    return QProxyStyle::hitTestComplexControl(control, option, at, widget);
}

QSize ZoomStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                  const QWidget *widget) const
{
    const Unzoomed unzoomed(*this, factorFor(widget), option);
    if (!unzoomed.active()) {
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    const qreal factor = unzoomed.factor();
    // Only the contents are divided on the way in; margins and frames are added by the wrapped
    // style at 100 %, and the sum is multiplied below. A result 75 wide at 1.25 is 93.75, rounded
    // to 94.
    const QSize result = QProxyStyle::sizeFromContents(
        type, option,
        QSize(zoom::toUnzoomed(size.width(), factor), zoom::toUnzoomed(size.height(), factor)),
        widget);
    return {qRound(result.width() * factor), qRound(result.height() * factor)};
}
