// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// A push button whose whole face is its background colour, whatever the style. A
// selected one shows it with a ring in a contrasting colour.
class FlatButton : public QPushButton
{
    Q_OBJECT

public:
    FlatButton(const QString &caption, const QColor &face, QWidget *parent = nullptr);

    QColor BackColor() const { return m_face; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_face;
    bool m_selected = false;
};
