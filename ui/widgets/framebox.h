// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "zoom/scale.h"

#include <QGroupBox>
#include <QImage>
#include <QList>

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
    // What the picture depends on besides the events that drop it.
    struct Drawn
    {
        QSize size;
        qreal ratio = 0;
        qreal zoom = 0;
        QPointF shift;
        QList<QRgb> colours; // of the palette's current group: the window's activation changes it
        QString caption;
        const QStyle *style = nullptr;
        bool operator==(const Drawn &other) const
        {
            return size == other.size && ratio == other.ratio && zoom == other.zoom &&
                   shift == other.shift && colours == other.colours && caption == other.caption &&
                   style == other.style;
        }
    };
    Drawn drawnNow() const;
    QImage drawPicture(const Drawn &now);

    const zoom::Scale &m_scale;
    struct Picture
    {
        Drawn drawn;
        QImage image;
    };
    // Every step and full screen, as the other controls keep theirs: at 3840 x 2160 some
    // 8 MiB for both frames, once the window has been at each.
    static constexpr qsizetype Kept = 8;
    QList<Picture> m_pictures; // the last used first
};
