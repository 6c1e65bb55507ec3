// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing.h"
#include "palette.h"
#include "zoom/keptpictures.h"
#include "zoom/scale.h"

#include <QPushButton>

#include <optional>

// A push button whose whole face is its background colour, whatever the style. A
// selected one has a solid black frame in place of its border and, inside it, black or
// white, whichever stands out more, round a square of its colour in the middle of the
// face. A palette button can show its colour's symbol on its face.
class FlatButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int BorderWidth = drawing::ButtonBorderWidth; // pixels, each side
    // Pixels of the face the selection mark takes at its narrower sides; at the others it
    // takes as many as leave a square.
    static constexpr int MarkWidth = drawing::ChosenMarkWidth;

    // Drawn at `scale`, its window's zoom.
    FlatButton(const QString &caption, const QColor &face, const zoom::Scale &scale,
               QWidget *parent);

    QColor face() const { return m_face; }
    // Where a button of `size` (at 100 %) shows its face's colour: all of the face inside
    // the border, or, selected, the square in its middle that the mark leaves.
    static QRect colourShown(QSize size, bool selected);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // The symbol drawn in the middle of the face, or none.
    void setSymbol(std::optional<model::Symbol> symbol);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const zoom::Scale &m_scale;
    QColor m_face;
    bool m_selected = false;
    std::optional<model::Symbol> m_symbol;
    zoom::KeptPictures m_pictures; // at the zoom, what it showed there last
};
