// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>

// A push button whose whole face is its background colour, whatever the style; a
// checkable one shows its checked state with a ring in a contrasting colour.
class FlatButton : public QAbstractButton
{
    Q_OBJECT

public:
    FlatButton(const QString &caption, const QColor &face, QWidget *parent = nullptr);

    QColor BackColor() const { return m_face; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_face;
};
