// SPDX-License-Identifier: GPL-3.0-or-later
// What the cells show: the dots, their size and place, and that they stay.
#include "pupil.h"

using model::Int16;

class PaintingTest : public QObject
{
    Q_OBJECT

private slots:
    void startRowsShowPaletteColoursByColumn();
    void everyDotIsA25PixelDiscWithARim_data();
    void everyDotIsA25PixelDiscWithARim();
    void dotsSurviveHidingAndShowingTheWindow();
    void repaintedDotIsTheSameAsAFreshOne_data();
    void repaintedDotIsTheSameAsAFreshOne();
    void clearLeavesOnlyTheBackground();
};

void PaintingTest::startRowsShowPaletteColoursByColumn()
{
    Pupil f;
    QVERIFY(f.sitDown());
    for (Int16 cell = 0; cell < model::CellCount; ++cell) {
        const int column = model::cellPosition(cell).column;
        const QColor expected =
            model::isOpenColumn(Int16(column)) ? f.cellBackground() : reference::colour(column);
        QCOMPARE(f.dotColour(cell), expected);
    }
}

void PaintingTest::everyDotIsA25PixelDiscWithARim_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("variant"); // -1: none chosen
    QTest::newRow("given cell at start") << 0 << -1;
    QTest::newRow("given cell of a variant") << 15 << 4;
    QTest::newRow("open cell coloured by the pupil") << 11 << 2;
}

void PaintingTest::everyDotIsA25PixelDiscWithARim()
{
    QFETCH(int, cell);
    QFETCH(int, variant);
    Pupil f;
    QVERIFY(f.sitDown());
    if (variant >= 0) {
        f.chooseVariant(variant);
    }
    if (model::isOpenCell(Int16(cell))) {
        f.pressPalette(4);
        f.clickCell(cell);
    }
    const QImage image = Screen(f.window()).of(f.cell(cell));
    const QColor dot = image.pixelColor(17, 17);
    QVERIFY(dot != f.cellBackground());
    // The centre is at 225 twips, 15 pixels, inside the 2-pixel border; the disc is
    // 25 pixels across, its edge antialiased.
    const auto isDot = [&](int x, int y) { return image.pixelColor(x, y) == dot; };
    const auto isBackground = [&](int x, int y) {
        return image.pixelColor(x, y) == f.cellBackground();
    };
    for (const bool horizontal : {true, false}) {
        int first = -1, last = -1;
        for (int t = 0; t < image.width(); ++t) {
            if (horizontal ? isDot(t, 17) : isDot(17, t)) {
                last = t;
                if (first < 0) {
                    first = t;
                }
            }
        }
        QCOMPARE(first, 5); // pixels 5 to 28 are wholly inside; 4 and 29 partly
        QCOMPARE(last, 28);
        QVERIFY(horizontal ? isBackground(3, 17) : isBackground(17, 3));
        QVERIFY(horizontal ? isBackground(30, 17) : isBackground(17, 30));
    }
    // A rim of background round the disc inside the border.
    QVERIFY(isBackground(4, 4));
    QVERIFY(isBackground(29, 29));
}

void PaintingTest::dotsSurviveHidingAndShowingTheWindow()
{
    Pupil f;
    QVERIFY(f.sitDown());
    f.chooseVariant(3);
    f.pressPalette(5);
    f.clickCell(4);
    f.clickCell(17);
    f.window().hide();
    QCoreApplication::processEvents();
    f.window().showMinimized();
    QCoreApplication::processEvents();
    f.window().showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
    QCOMPARE(f.dotColour(4), reference::colour(5));
    QCOMPARE(f.dotColour(17), reference::colour(5));
    QCOMPARE(f.dotColour(0), reference::colour(0)); // variant 3's first given cell
    QCOMPARE(f.dotColour(5), f.cellBackground());
}

namespace {

// What w shows when painted at device pixel ratio `ratio`, as on a screen of that scale.
QImage paintedAt(QWidget *w, qreal ratio)
{
    QImage image(w->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    w->render(&image);
    return image;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor ca = a.pixelColor(x, y);
            const QColor cb = b.pixelColor(x, y);
            largest =
                std::max({largest, std::abs(ca.red() - cb.red()), std::abs(ca.green() - cb.green()),
                          std::abs(ca.blue() - cb.blue())});
        }
    }
    return largest;
}

} // namespace

void PaintingTest::repaintedDotIsTheSameAsAFreshOne_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("scale 1") << qreal(1);
    QTest::newRow("scale 1.5") << qreal(1.5);
    QTest::newRow("scale 2") << qreal(2);
}

// No trace of an earlier colour survives at a dot's edge, however often it is painted over.
void PaintingTest::repaintedDotIsTheSameAsAFreshOne()
{
    QFETCH(qreal, ratio);
    Pupil repainted;
    QVERIFY(repainted.sitDown());
    Pupil fresh;
    QVERIFY(fresh.sitDown());

    // Variant II puts red where variant III puts yellow, in cell 1.
    repainted.chooseVariant(1);
    repainted.chooseVariant(2);
    fresh.chooseVariant(2);
    for (int cell = 0; cell < reference::Cells; ++cell) {
        if (!reference::isOpen(cell)) {
            QCOMPARE(largestDifference(paintedAt(repainted.cell(cell), ratio),
                                       paintedAt(fresh.cell(cell), ratio)),
                     0);
        }
    }

    // An open cell recoloured thirty times, against one coloured once.
    for (int i = 0; i < 30; ++i) {
        repainted.pressPalette(i % reference::Colours);
        repainted.clickCell(10);
    }
    fresh.pressPalette(29 % reference::Colours);
    fresh.clickCell(10);
    const QImage once = paintedAt(fresh.cell(10), ratio);
    QCOMPARE(once.pixelColor(once.rect().center()), reference::colour(29 % reference::Colours));
    QVERIFY(largestDifference(paintedAt(repainted.cell(10), ratio), once) <= 1);
}

void PaintingTest::clearLeavesOnlyTheBackground()
{
    const zoom::Scale unzoomed;
    CellBox cell(unzoomed, nullptr);
    cell.resize(33, 33);
    cell.setDot(0, Qt::red);
    QCOMPARE(cell.grab().toImage().pixelColor(17, 17), QColor(Qt::red));
    cell.clear();
    QCOMPARE(cell.colourIndex(), std::nullopt);
    const QImage shown = cell.grab().toImage();
    QCOMPARE(shown.pixelColor(17, 17), cell.palette().color(QPalette::Button));
    QCOMPARE(shown.pixelColor(3, 3), cell.palette().color(QPalette::Button));
}

QTEST_MAIN(PaintingTest)
#include "painting_test.moc"
