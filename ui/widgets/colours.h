// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing.h"
#include "palette.h"
#include "systemcolours.h"

#include <QColor>
#include <QPalette>

// The desktop's side of the layout's colours (systemcolours.h).
namespace colours {

inline QColor toQColor(model::ColourValue value, const QPalette &scheme)
{
    if (value == SystemWindow) {
        return scheme.color(QPalette::Base);
    }
    if (value == SystemButtonFace) {
        return scheme.color(QPalette::Button);
    }
    return QColor(model::redOf(value), model::greenOf(value), model::blueOf(value));
}

// Black or white, whichever contrasts more with `face`: the ink of marks and symbols.
inline QColor inkOn(const QColor &face)
{
    const auto value = model::ColourValue(face.red() | face.green() << 8 | face.blue() << 16);
    return drawing::blackInkOn(value) ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace colours
