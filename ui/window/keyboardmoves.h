// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"
#include "palette.h"
#include "range.h"

#include <QObject>

#include <array>

class CellBox;
class FlatButton;
class QWidget;

// The keys a button, a cell or a variant answers beyond Qt's own: Enter presses it as Space
// does, and the arrow keys move the focus among the open cells as they lie, and along the
// palette; at an edge it stays. Elsewhere the arrow keys do what Qt's controls do with them.
class KeyboardMoves : public QObject
{
    Q_OBJECT

public:
    // Answers the keys on every control of `window` there is now, and their parts.
    KeyboardMoves(QWidget *window, const std::array<CellBox *, model::CellCount> &cells,
                  const std::array<FlatButton *, model::PaletteSize> &swatches);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool moveFocusAlong(QWidget *from, int key);

    std::array<CellBox *, model::CellCount> m_cells;
    std::array<FlatButton *, model::PaletteSize> m_swatches;
};
