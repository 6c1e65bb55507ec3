// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing.h"
#include "palette.h"

#include <QPushButton>

#include <optional>

// A push button whose whole face is its background colour, whatever the style. A
// selected one is sunken, with a black line inside its border and a line of black or
// white, whichever stands out more, round the edge of its face: most of the face keeps
// its colour. A palette button can show its colour's symbol on its face.
class FlatButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int BorderWidth = drawing::ButtonBorderWidth; // pixels, each side
    static constexpr int MarkWidth =
        drawing::ChosenMarkWidth; // pixels of the face the selection mark takes

    FlatButton(const QString &caption, const QColor &face, QWidget *parent = nullptr);

    QColor face() const { return m_face; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // The symbol drawn in the middle of the face, or none.
    void setSymbol(std::optional<model::Symbol> symbol);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_face;
    bool m_selected = false;
    std::optional<model::Symbol> m_symbol;
};
