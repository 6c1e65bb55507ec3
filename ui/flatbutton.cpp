// SPDX-License-Identifier: GPL-3.0-or-later
#include "flatbutton.h"

#include "colours.h"
#include "ring.h"
#include "symbol.h"
#include "zoom.h"

#include <QPainter>
#include <qdrawutil.h>

// Paints a push button by itself in layers, each over the last: border, face, selection mark,
// symbol, caption. The setters store state and ask for a repaint only when it changes.
// paintEvent() works in unzoomed coordinates and leaves the scaling to the canvas.
FlatButton::FlatButton(const QString &caption, const QColor &face, QWidget *parent)
    : QPushButton(parent), m_face(face)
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

void FlatButton::paintEvent(QPaintEvent *)
{
    QPainter target(this);
    zoom::Canvas canvas(target, rect(), zoom::factorOf(this), zoom::subpixelShift(this));
    QPainter &painter = canvas.painter();
    const QRect box = zoom::unzoomedRect(this);
    // A selected button is already sunken, so pressing it changes nothing in its look.
    const bool sunken = isDown() || m_selected;
    qDrawWinButton(&painter, box, palette(), sunken, nullptr);
    const QRect face = box.adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    painter.fillRect(face, m_face);
    if (m_selected) {
        // The sunken border's inner grey turns black, whatever the face; the line on the
        // face is what shows on the dark colours, which black would merge with.
        fillRing(painter, face.adjusted(-1, -1, 1, 1), 1, Qt::black);
        fillRing(painter, face, MarkWidth, colours::inkOn(m_face));
    }
    // QRectF gives the true middle: for a face 20 wide starting at 2 that is 12, where
    // QRect::center() rounds to 11.
    if (m_symbol) {
        symbol::draw(painter, *m_symbol, QRectF(face).center(), symbol::OnSwatch,
                     colours::inkOn(m_face));
    }
    if (!text().isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        // The caption moves a pixel right and down with the sunken face; the symbol stays put.
        painter.drawText(sunken ? face.translated(1, 1) : face, Qt::AlignCenter, text());
    }
}
