// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QtMath>

#include <array>

// The zoom steps a teacher chooses from (Ctrl and + and Ctrl and -, --zoom).
namespace zoom {

// In per cent.
constexpr std::array<int, 7> Steps = {100, 125, 150, 175, 200, 250, 300};

constexpr bool isStep(int percent)
{
    for (const int step : Steps) {
        if (step == percent) {
            return true;
        }
    }
    return false;
}

// The largest step whose window, with its frame, fits in `available`; 100 % if none does.
inline int largestFittingStep(QSize window, QSize frame, QSize available)
{
    int fitting = Steps.front();
    for (const int step : Steps) {
        const QSize zoomed(qRound(window.width() * step / 100.0),
                           qRound(window.height() * step / 100.0));
        if (zoomed.width() + frame.width() <= available.width() &&
            zoomed.height() + frame.height() <= available.height()) {
            fitting = step;
        }
    }
    return fitting;
}

} // namespace zoom
