// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/cellbox.h"

#include "widgets/colours.h"
#include "widgets/symbol.h"
#include "zoom/canvas.h"
#include "zoom/shades.h"
#include "zoom/twips.h"

#include <QPainter>

// Holds at most one dot and draws the cell from that stored state. The setters compare before they
// store, and call update() only on a real change; paintEvent then puts all the state it draws from
// into a key, by which the canvas tells whether a kept picture will do. State added later that
// alters the look must join that key, or a stale picture could be shown.
CellBox::CellBox(const zoom::Scale &scale, QWidget *parent)
    : QAbstractButton(parent), m_scale(scale)
{
    // Keyboard users are shown which cell they are on; a click needs no focus.
    setFocusPolicy(Qt::TabFocus);
}

QPointF CellBox::dotCentre()
{
    // The twips count from inside the border, so the border's pixels are added to measure from the
    // cell's own corner.
    const qreal centre = BorderWidth + twips::toPixelsF(DotCentreTwips);
    return {centre, centre};
}

std::optional<model::Int16> CellBox::colourIndex() const
{
    return m_dot ? std::optional(m_dot->colourIndex) : std::nullopt;
}

void CellBox::setDot(model::Int16 colourIndex, const QColor &colour)
{
    // Index and colour are compared together: the same index in a new colour still repaints.
    const Dot dot{colourIndex, colour};
    if (m_dot != dot) {
        m_dot = dot;
        update();
    }
}

void CellBox::clear()
{
    if (m_dot) {
        m_dot.reset();
        update();
    }
}

void CellBox::setSymbolShown(bool shown)
{
    if (shown != m_symbolShown) {
        m_symbolShown = shown;
        update();
    }
}

void CellBox::paintEvent(QPaintEvent *)
{
    QPainter target(this);
    const QRect box = m_scale.unzoomedRect(this);
    // The colour group stands beside the cache key because it can change while the palette's cache
    // key stays the same.
    zoom::PictureKey shown;
    shown << box << palette().cacheKey() << int(palette().currentColorGroup()) << m_symbolShown
          << bool(m_dot);
    if (m_dot) {
        shown << m_dot->colourIndex << m_dot->colour.rgba64();
    }
    // The face and the two-pixel border cover the whole cell.
    zoom::Canvas canvas(target, rect(), m_scale.factor(), m_scale.subpixelShift(this), &m_pictures,
                        shown, true);
    if (!canvas.needsDrawing()) {
        return;
    }
    QPainter &painter = canvas.painter();
    painter.fillRect(box.adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth),
                     palette().color(QPalette::Button));
    if (m_dot) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_dot->colour);
        painter.drawEllipse(dotCentre(), DotDiameter / 2.0, DotDiameter / 2.0);
        // Off again for the panel's straight lines; symbol::draw switches it on for itself and
        // restores it.
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (m_symbolShown) {
            symbol::draw(painter, model::paletteEntry(m_dot->colourIndex).symbol, dotCentre(),
                         symbol::OnDot, colours::inkOn(m_dot->colour));
        }
    }
    shades::winPanel(painter, box, palette(), true);
}
