// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "zoom/keptpictures.h"
#include "zoom/scale.h"

#include <QGroupBox>
#include <QImage>

// A frame with its caption in the top line (the layout's "Frame"), drawn once for its size
// and zoom and kept as a picture, with those of its last few zooms (at 100 % it draws itself
// as QGroupBox does). A change to a control inside it (a colour chosen, F2's symbols)
// repaints the frame's pixels behind that control: from the picture they are a copy, where
// the style would draw the whole frame and its caption again at every such paint. F11 and
// back, or zoom steps back, come back to a picture already drawn.
class FrameBox : public QGroupBox
{
    Q_OBJECT

public:
    // Drawn at `scale`, its window's zoom.
    FrameBox(const QString &caption, const zoom::Scale &scale, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The picture at `zoom` on a device of `ratio`, the drawing `shift` from its corner.
    QImage drawPicture(qreal ratio, qreal zoom, QPointF shift) const;

    const zoom::Scale &m_scale;
    zoom::KeptPictures m_pictures; // at its last zooms, each for its size and colours
};
