// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/keyboardmoves.h"

#include "arrowmoves.h"
#include "widgets/cellbox.h"
#include "widgets/flatbutton.h"

#include <QKeyEvent>

#include <algorithm>

using model::Int16;

// An event filter on the window's widgets sees key presses before the widgets do. eventFilter acts
// on buttons only: it turns Enter into a click and hands arrow keys to moveFocusAlong, which looks
// the button up in the two arrays and asks arrowmoves for the neighbour's index. A true result
// consumes the key; false leaves it to the widget. The arrays are copied here, so they must be
// filled beforehand.
KeyboardMoves::KeyboardMoves(QWidget *window, const std::array<CellBox *, model::CellCount> &cells,
                             const std::array<FlatButton *, model::PaletteSize> &swatches)
    : QObject(window), m_cells(cells), m_swatches(swatches)
{
    // The search is recursive but runs once: a widget added later gets no filter.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        widget->installEventFilter(this);
    }
}

bool KeyboardMoves::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (event->type() != QEvent::KeyPress || !button) {
        return false;
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Holding Enter clicks once; its repeats are still consumed below.
        if (!key->isAutoRepeat()) {
            button->click();
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return moveFocusAlong(button, key->key());
    default:
        return false;
    }
}

// Moves the focus from an open cell or a palette button to its neighbour in the direction
// of `key`. Returns false for other controls.
bool KeyboardMoves::moveFocusAlong(QWidget *from, int key)
{
    // Any key but the first three counts as Down, so callers must pass only arrow keys.
    const arrowmoves::Arrow arrow = key == Qt::Key_Left    ? arrowmoves::Arrow::Left
                                    : key == Qt::Key_Right ? arrowmoves::Arrow::Right
                                    : key == Qt::Key_Up    ? arrowmoves::Arrow::Up
                                                           : arrowmoves::Arrow::Down;
    QWidget *to = nullptr;
    if (const auto cell = std::find(m_cells.begin(), m_cells.end(), from); cell != m_cells.end()) {
        const int next = arrowmoves::fromCell(int(cell - m_cells.begin()), arrow);
        if (next != arrowmoves::None) {
            to = m_cells[std::size_t(next)];
        }
    } else if (const auto swatch = std::find(m_swatches.begin(), m_swatches.end(), from);
               swatch != m_swatches.end()) {
        const int next = arrowmoves::fromPaletteButton(int(swatch - m_swatches.begin()), arrow);
        if (next != arrowmoves::None) {
            to = m_swatches[std::size_t(next)];
        }
    } else {
        return false;
    }
    if (to) {
        to->setFocus(Qt::TabFocusReason);
    }
    // Also true when there is no neighbour, or the button's own arrow handling could still move
    // the focus.
    return true;
}
