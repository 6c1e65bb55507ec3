// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/flatbutton.h"

#include "widgets/colours.h"
#include "widgets/ring.h"
#include "widgets/symbol.h"
#include "zoom/canvas.h"
#include "zoom/shades.h"

#include <QPainter>

FlatButton::FlatButton(const QString &caption, const QColor &face, const zoom::Scale &scale,
                       QWidget *parent)
    : QPushButton(parent), m_scale(scale), m_face(face)
{
    setText(caption);
}

void FlatButton::setSelected(bool selected)
{
    if (selected != m_selected) {
        m_selected = selected;
        update();
    }
}

void FlatButton::setSymbol(std::optional<model::Symbol> symbol)
{
    if (symbol != m_symbol) {
        m_symbol = symbol;
        update();
    }
}

QRect FlatButton::colourShown(QSize size, bool selected)
{
    const QRect face =
        QRect(QPoint(), size).adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    if (!selected) {
        return face;
    }
    const int side = std::min(face.width(), face.height()) - 2 * MarkWidth;
    QRect square(0, 0, side, side);
    square.moveCenter(face.center());
    return square;
}

void FlatButton::paintEvent(QPaintEvent *)
{
    QPainter target(this);
    const QRect box = m_scale.unzoomedRect(this);
    const bool sunken = isDown() || m_selected;
    zoom::PictureKey shown;
    shown << box << palette().cacheKey() << int(palette().currentColorGroup()) << sunken
          << m_selected << m_face.rgba64() << bool(m_symbol) << m_symbol.value_or(model::Symbol{})
          << text();
    // The face and the two-pixel border, or the chosen colour's frame, cover the whole
    // button; a caption is text.
    zoom::Canvas canvas(target, rect(), m_scale.factor(), m_scale.subpixelShift(this), &m_pictures,
                        shown, text().isEmpty());
    if (!canvas.needsDrawing()) {
        return;
    }
    QPainter &painter = canvas.painter();
    const QRect face = box.adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    if (m_selected) {
        // A black frame in place of the border, whatever the face, and inside it black or
        // white round the square that keeps the colour: that line shows where the frame
        // would merge with a dark face. All of it lies on the button, so that it never
        // meets the focus ring round the button, and it leaves the symbol a pixel of colour
        // all round. It marks the chosen colour more strongly than the ring marks the
        // focus: 202 of the 323 pixels against the ring's 176, at 100 %.
        fillRing(painter, box, BorderWidth, Qt::black);
        painter.fillRect(face, colours::inkOn(m_face));
        painter.fillRect(colourShown(box.size(), true).translated(box.topLeft()), m_face);
    } else {
        shades::winButton(painter, box, palette(), sunken);
        painter.fillRect(face, m_face);
    }
    if (m_symbol) {
        symbol::draw(painter, *m_symbol, QRectF(face).center(), symbol::OnSwatch,
                     colours::inkOn(m_face));
    }
    if (!text().isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(sunken ? face.translated(1, 1) : face, Qt::AlignCenter, text());
    }
}
