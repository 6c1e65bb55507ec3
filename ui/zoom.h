// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariant>
#include <QWidget>

// The window's zoom, 1 at 100 %. Our own controls lay themselves out and draw in the
// window's 100 % pixels and scale by it, so that everything is drawn anew at its size.
namespace zoom {

constexpr const char *Property = "zoomFactor";

inline qreal factorOf(const QWidget *widget)
{
    const QVariant factor = widget->window()->property(Property);
    return factor.isValid() ? factor.toReal() : 1.0;
}

} // namespace zoom
