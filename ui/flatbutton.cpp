// SPDX-License-Identifier: GPL-3.0-or-later
#include "flatbutton.h"

#include "ring.h"
#include "zoom.h"

#include <QPainter>
#include <qdrawutil.h>

#include <cmath>

namespace {

// Relative luminance as the web's contrast guidelines define it.
double luminance(const QColor &c)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// Black or white, whichever contrasts more with `face`.
QColor markFor(const QColor &face)
{
    const double l = luminance(face);
    return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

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

void FlatButton::paintEvent(QPaintEvent *)
{
    QPainter target(this);
    zoom::Canvas canvas(target, rect(), zoom::factorOf(this), zoom::subpixelShift(this));
    QPainter &painter = canvas.painter();
    const QRect box = zoom::unzoomedRect(this);
    const bool sunken = isDown() || m_selected;
    qDrawWinButton(&painter, box, palette(), sunken, nullptr);
    const QRect face = box.adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    painter.fillRect(face, m_face);
    if (m_selected) {
        fillRing(painter, face, MarkWidth, markFor(m_face));
    }
    if (!text().isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(sunken ? face.translated(1, 1) : face, Qt::AlignCenter, text());
    }
}
