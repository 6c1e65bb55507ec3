// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "palette.h"
#include "systemcolours.h"

#include <QColor>
#include <QPalette>

#include <cmath>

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

// Relative luminance as the web's contrast guidelines define it.
inline double luminance(const QColor &c)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// Black or white, whichever contrasts more with `face`: the ink of marks and symbols.
inline QColor inkOn(const QColor &face)
{
    const double l = luminance(face);
    return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace colours
