// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"
#include "layout.h"
#include "palette.h"
#include "range.h"
#include "zoom/scale.h"

#include <QFont>
#include <QSize>

#include <array>
#include <functional>

class CellBox;
class FlatButton;
class QColor;
class QPlainTextEdit;
class QWidget;

// The window's controls as the layout table (layout.h) lists them: each a widget with the
// layout's name for it, "cell(4)", by which tests and UI Automation find it, at its twips in
// its frame, with its caption, colours, accessible name and tab order.
namespace controls {

// Every control in the layout's order.
using List = std::array<QWidget *, layout::Controls.size()>;

struct Controls
{
    QPlainTextEdit *messageBox = nullptr;
    std::array<CellBox *, model::CellCount> cells{};
    std::array<FlatButton *, model::PaletteSize> paletteButtons{};
    List all{};
};

// A click on a button, a cell or a variant: its role and index.
using OnClick = std::function<void(layout::Role, model::Int16)>;

// Makes the controls in `window` at 100 %, drawn at `scale`.
Controls build(QWidget *window, const zoom::Scale &scale, const OnClick &onClick);

// Fills `widget`'s background with `colour`.
void setBackground(QWidget *widget, const QColor &colour);

// The size of the window's client area at 100 %.
QSize windowSize();

// Times New Roman where it is installed, else a metric-compatible serif by name.
QFont windowFont();

// Shows `text` in a text box, keeping its lines' shaping.
void setBoxText(QPlainTextEdit *box, const QString &text);

} // namespace controls
