// SPDX-License-Identifier: GPL-3.0-or-later
// zoom::Canvas keeps the memory it draws on from one paint to the next. What it draws must
// not show that: a canvas opened while another is open draws on memory of its own, and a
// canvas drawn after a larger one lands exactly as one drawn on fresh memory.
#include "zoom/canvas.h"
#include "zoom/scale.h"

#include <QTest>

#include <optional>

namespace {

constexpr qreal Factor = 2.5;

// A cross in `colour` over a 100 % picture of `size`, drawn through a canvas at the zoom onto
// a white target of the zoomed size: the rest of the canvas is left as it is, clear.
struct Drawing
{
    QImage target;
    std::optional<QPainter> targetPainter;
    std::optional<zoom::Canvas> canvas;

    Drawing(QSize size, QColor colour)
        : target(zoom::toZoomed(QRect(QPoint(), size), Factor).size(),
                 QImage::Format_ARGB32_Premultiplied)
    {
        target.fill(Qt::white);
        targetPainter.emplace(&target);
        canvas.emplace(*targetPainter, target.rect(), Factor);
        QPainter &p = canvas->painter();
        p.fillRect(QRect(0, size.height() / 2 - 1, size.width(), 3), colour);
        p.fillRect(QRect(size.width() / 2 - 1, 0, 3, size.height()), colour);
    }
    // Ends the canvas (which copies its picture onto the target), then the target's painter.
    QImage finished()
    {
        canvas.reset();
        targetPainter.reset();
        return target;
    }
};

} // namespace

class CanvasTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { zoom::Canvas::releaseMemory(); }

    void twoOpenAtOnceEachKeepTheirPixels()
    {
        const QImage redAlone = Drawing({30, 20}, Qt::red).finished();
        const QImage blueAlone = Drawing({30, 20}, Qt::blue).finished();
        zoom::Canvas::releaseMemory();

        Drawing red({30, 20}, Qt::red);
        Drawing blue({30, 20}, Qt::blue); // opened while the red one is still open
        QCOMPARE(blue.finished(), blueAlone);
        QCOMPARE(red.finished(), redAlone);
    }

    void afterALargerOneDrawsAsOnFreshMemory_data()
    {
        QTest::addColumn<QSize>("larger");
        QTest::addColumn<QSize>("size");
        QTest::newRow("wider") << QSize(64, 10) << QSize(21, 13);
        QTest::newRow("taller") << QSize(8, 80) << QSize(21, 13);
        QTest::newRow("both") << QSize(90, 70) << QSize(21, 13);
    }
    void afterALargerOneDrawsAsOnFreshMemory()
    {
        QFETCH(QSize, larger);
        QFETCH(QSize, size);
        const QImage fresh = Drawing(size, Qt::darkGreen).finished();
        zoom::Canvas::releaseMemory();
        Drawing(larger, Qt::magenta).finished();
        QCOMPARE(Drawing(size, Qt::darkGreen).finished(), fresh);
    }
};

QTEST_GUILESS_MAIN(CanvasTest)
#include "canvas_test.moc"
