// SPDX-License-Identifier: GPL-3.0-or-later
#include "flatbutton.h"

#include "enterkey.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

QColor contrastingWith(const QColor &face)
{
    return face.lightness() < 100 ? QColor(Qt::white) : QColor(Qt::black);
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
    QPainter painter(this);
    const bool sunken = isDown() || m_selected;
    qDrawWinButton(&painter, rect(), palette(), sunken, nullptr);
    const QRect face = rect().adjusted(2, 2, -2, -2);
    painter.fillRect(face, m_face);

    const QColor mark = contrastingWith(m_face);
    if (m_selected) {
        painter.setPen(QPen(mark, 1));
        painter.drawRect(face.adjusted(1, 1, -2, -2));
    }
    if (!text().isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(sunken ? face.translated(1, 1) : face, Qt::AlignCenter, text());
    }
    if (hasFocus()) {
        QPen pen(mark, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(face.adjusted(m_selected ? 3 : 1, m_selected ? 3 : 1, -2, -2));
    }
}

void FlatButton::keyPressEvent(QKeyEvent *event)
{
    if (!clickOnEnter(*this, *event)) {
        QPushButton::keyPressEvent(event);
    }
}
