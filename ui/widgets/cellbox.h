// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing.h"
#include "range.h"
#include "zoom/keptpictures.h"
#include "zoom/scale.h"

#include <QAbstractButton>

#include <optional>

// One round cell of the grid: a sunken box that shows one dot, or nothing. It holds only
// the dot's colour index and colour and paints it afresh each time, so a dot painted over another
// is the same as one painted on an empty cell, at any device pixel ratio. A disabled cell takes no
// clicks and no focus but looks the same.
class CellBox : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int BorderWidth = drawing::CellBorderWidth; // pixels, each side
    // The dot's centre in twips from the top-left of the area inside the border, and
    // its diameter in pixels.
    static constexpr int DotCentreTwips = drawing::DotCentreTwips;
    static constexpr int DotDiameter = drawing::DotDiameter;

    // Drawn at `scale`, its window's zoom.
    CellBox(const zoom::Scale &scale, QWidget *parent);

    struct Dot
    {
        model::Int16 colourIndex;
        QColor colour;
        bool operator==(const Dot &other) const
        {
            return colourIndex == other.colourIndex && colour == other.colour;
        }
        bool operator!=(const Dot &other) const { return !(*this == other); }
    };

    // The colour index of the dot shown, if any.
    std::optional<model::Int16> colourIndex() const;
    void setDot(model::Int16 colourIndex, const QColor &colour);
    void clear();

    // Whether a dot carries its colour's symbol.
    void setSymbolShown(bool shown);

    // Where the dot's centre lies, in the cell's own logical pixels.
    static QPointF dotCentre();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const zoom::Scale &m_scale;
    std::optional<Dot> m_dot;
    bool m_symbolShown = false;
    zoom::KeptPictures m_pictures; // at the zoom, what it showed there last
};
