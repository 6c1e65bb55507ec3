// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"
#include "palette.h"
#include "range.h"

#include <QObject>
#include <QString>

#include <array>

class Announcer;
class CellBox;
class FlatButton;
class QWidget;

// What a screen reader hears of the exercise beyond the controls' captions: each cell's name
// (its row, place and colour), what an open cell's row starts with, which colour is chosen,
// and the messages and colours said as they come (through an Announcer). It reads what the
// cells show, and changes a name or description only when what it says does, so that a
// screen reader hears each change once.
class Narration : public QObject
{
    Q_OBJECT

public:
    Narration(QWidget *window, const std::array<CellBox *, model::CellCount> &cells,
              const std::array<FlatButton *, model::PaletteSize> &swatches);

    // A colour's name, spoken and shown as a tooltip.
    static QString colourName(model::Int16 colourIndex);
    // The digit that chooses a palette colour wherever the focus is: 1 for the leftmost.
    static QString keyOf(model::Int16 colourIndex);

    // Says `message` without moving the focus.
    void say(const QString &message);
    // The colour a cell has just taken; the colour the pupil has just chosen.
    void sayColour(model::Int16 colourIndex);
    void sayChosen(model::Int16 colourIndex);

    // The cell's name, after its dot changed.
    void describeCell(model::Int16 cell);
    // A row's open cells tell what its given cells show.
    void describeRow(model::Int16 row);
    // The palette button's description: its key, and whether it is the chosen colour.
    void describeSwatch(model::Int16 colourIndex, bool chosen);

private:
    QString colourNameShownIn(model::Int16 cell) const;

    std::array<CellBox *, model::CellCount> m_cells;
    std::array<FlatButton *, model::PaletteSize> m_swatches;
    Announcer *m_announcer;
};
