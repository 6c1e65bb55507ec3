// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// A push button whose whole face is its background colour, whatever the style. A
// selected one carries a ring inside its face in black or white, whichever stands out
// more against the face.
class FlatButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int BorderWidth = 2; // pixels, each side
    static constexpr int MarkWidth = 3;   // pixels

    FlatButton(const QString &caption, const QColor &face, QWidget *parent = nullptr);

    QColor face() const { return m_face; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_face;
    bool m_selected = false;
};
