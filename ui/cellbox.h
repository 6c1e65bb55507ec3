// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QImage>

#include <cstdint>
#include <optional>

// One round cell of the grid: a small picture box that keeps what is drawn into it.
// Drawing coordinates are twips from the top-left of the area inside the sunken border.
// A disabled cell takes no clicks and no focus but looks the same.
class CellBox : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int BorderWidth = 2; // pixels, each side

    CellBox(int widthTwips, int heightTwips, QWidget *parent = nullptr);

    // Outer size in twips, border included.
    float Width() const { return m_widthTwips; }
    float Height() const { return m_heightTwips; }

    // Pen width in pixels for PSet.
    std::int16_t DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(std::int16_t pixels);

    // A point at (x, y) twips; with a pen wider than 1, a disc DrawWidth pixels across.
    void PSet(float x, float y, const QColor &colour);
    // Erases all drawing, leaving the background.
    void Cls();

    // The colour of the last point drawn since the last Cls, if any.
    std::optional<QColor> drawnColour() const { return m_drawnColour; }
    const QImage &drawing() const { return m_drawing; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRect drawingArea() const;

    float m_widthTwips;
    float m_heightTwips;
    std::int16_t m_drawWidth = 1;
    QImage m_drawing; // the drawing area, at the screen's device pixel ratio
    std::optional<QColor> m_drawnColour;
};
