// SPDX-License-Identifier: GPL-3.0-or-later
// What the cells show: the dots, their size and place, and that they stay.
#include "windowfixture.h"

using model::Int16;

class PaintingTest : public QObject
{
    Q_OBJECT

private slots:
    void startRowsShowPaletteColoursByColumn();
    void everyDotIsA25PixelDiscWithARim_data();
    void everyDotIsA25PixelDiscWithARim();
    void dotsSurviveHidingAndShowingTheWindow();
    void clearLeavesOnlyTheBackground();
};

void PaintingTest::startRowsShowPaletteColoursByColumn()
{
    WindowFixture f;
    for (Int16 cell = 0; cell < model::CellCount; ++cell) {
        const int column = model::cellPosition(cell).column;
        const QColor expected =
            model::isOpenColumn(Int16(column)) ? f.background() : f.palette(column);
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
    WindowFixture f;
    if (variant >= 0) {
        f.chooseVariant(variant);
    }
    if (model::isOpenCell(Int16(cell))) {
        f.pickColour(4);
        f.clickCell(cell);
    }
    const QImage image = f.cellImage(cell);
    const QColor dot = image.pixelColor(17, 17);
    QVERIFY(dot != f.background());
    // The centre is at 225 twips, 15 pixels, inside the 2-pixel border; the disc is
    // 25 pixels across, its edge antialiased.
    const auto isDot = [&](int x, int y) { return image.pixelColor(x, y) == dot; };
    const auto isBackground = [&](int x, int y) {
        return image.pixelColor(x, y) == f.background();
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
    WindowFixture f;
    f.chooseVariant(3);
    f.pickColour(5);
    f.clickCell(4);
    f.clickCell(17);
    f.window->hide();
    QCoreApplication::processEvents();
    f.window->showMinimized();
    QCoreApplication::processEvents();
    f.window->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QCOMPARE(f.dotColour(4), f.palette(5));
    QCOMPARE(f.dotColour(17), f.palette(5));
    QCOMPARE(f.dotColour(0), f.palette(0)); // variant 3's first given cell
    QCOMPARE(f.dotColour(5), f.background());
}

void PaintingTest::clearLeavesOnlyTheBackground()
{
    CellBox cell;
    cell.resize(33, 33);
    cell.setDot(Qt::red);
    QCOMPARE(cell.grab().toImage().pixelColor(17, 17), QColor(Qt::red));
    cell.clear();
    QCOMPARE(cell.dot(), std::nullopt);
    const QImage shown = cell.grab().toImage();
    QCOMPARE(shown.pixelColor(17, 17), cell.palette().color(QPalette::Button));
    QCOMPARE(shown.pixelColor(3, 3), cell.palette().color(QPalette::Button));
}

QTEST_MAIN(PaintingTest)
#include "painting_test.moc"
