// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing.h"
#include "widgets/decoration.h"
#include "zoom/scale.h"

// The keyboard focus, shown the same way on every control: a black ring two pixels wide
// one pixel outside the focused control. It lies on the window's or a frame's own
// background, never on a coloured face, so it stands out whatever the control's colour;
// only round a variant its top edge lies on the variant's own light background, above its
// text, so as not to cover the text of the variant above (see follow()).
// A decoration, not a control: screen readers do not see it.
class FocusRing : public Decoration
{
    Q_OBJECT

public:
    static constexpr int Gap = drawing::FocusRingGap;     // pixels between the control and the ring
    static constexpr int Width = drawing::FocusRingWidth; // pixels

    // Drawn at `scale`, the zoom of `window`.
    FocusRing(QWidget *window, const zoom::Scale &scale);

    // Lies around `focused`, or hides if it is not a control of the window.
    void follow(QWidget *focused);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const zoom::Scale &m_scale;
};
