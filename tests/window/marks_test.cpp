// SPDX-License-Identifier: GPL-3.0-or-later
// The chosen colour's mark and the focus ring, as a pupil sees them on the palette and on
// the variants, at 100 % and zoomed.
#include "pupil.h"

namespace {

// Pixels that differ at all.
QList<QPoint> changed(const QImage &before, const QImage &after)
{
    QList<QPoint> points;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                points << QPoint(x, y);
            }
        }
    }
    return points;
}

} // namespace

class MarksTest : public QObject
{
    Q_OBJECT

private slots:
    void measure_data();
    void measure();
};

void MarksTest::measure_data()
{
    QTest::addColumn<int>("zoom");
    for (int z : {100, 125, 150, 175, 200, 250, 300}) {
        QTest::addRow("%d", z) << z;
    }
}

void MarksTest::measure()
{
    QFETCH(int, zoom);
    Pupil p;
    QVERIFY(p.sitDown());
    p.window().setZoomStep(zoom);
    QCOMPARE(p.window().zoomStep(), zoom);
    const int margin = qCeil(4 * zoom / 100.0);
    for (int colour = 0; colour < reference::Colours; ++colour) {
        FlatButton *button = p.paletteButton(colour);
        QVERIFY(p.focus(p.messageBox()));
        p.press(Qt::Key_1 + (colour + 1) % reference::Colours);
        const QImage unmarked = Screen(p.window()).of(button, margin);
        p.press(Qt::Key_1 + colour);
        const QImage chosen = Screen(p.window()).of(button, margin);
        p.press(Qt::Key_1 + (colour + 1) % reference::Colours);
        QVERIFY(p.focus(button));
        const QImage focused = Screen(p.window()).of(button, margin);
        qInfo("%d%% %s: chosen %d focus %d", zoom, qPrintable(reference::colourName(colour)),
              pixelsChangedByThreeToOne(unmarked, chosen),
              pixelsChangedByThreeToOne(unmarked, focused));
    }
    for (int v = 0; v < reference::Variants; ++v) {
        QRadioButton *o = p.option(v);
        QVERIFY(p.focus(p.messageBox()));
        const QImage with = Screen(p.window()).of(o);
        const QString text = o->text();
        o->setText(QString());
        const QImage blank = Screen(p.window()).of(o);
        o->setText(text);
        int bottom = -1, top = 1 << 20;
        for (const QPoint &pt : changed(blank, with)) {
            bottom = std::max(bottom, pt.y());
            top = std::min(top, pt.y());
        }
        qInfo("%d%% option %d height %d text rows %d..%d", zoom, v, with.height(), top, bottom);
    }
}

QTEST_MAIN(MarksTest)
#include "marks_test.moc"
