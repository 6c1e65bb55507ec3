// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen scaled by two (QT_SCALE_FACTOR=2): the same logical layout,
// twice the device pixels, and dots drawn at the screen's own resolution.
#include "layout.h"
#include "pupil.h"
#include "referenceexercise.h"
#include "widgets/colours.h"

#include <cstdlib>

namespace {

constexpr qreal Scale = 2;
constexpr int DotDiameter = 25; // logical pixels

int fromTwips(int twips) { return qRound(twips / 15.0); }

QRect expectedGeometry(const layout::Control &c)
{
    return {fromTwips(c.left), fromTwips(c.top), fromTwips(c.width), fromTwips(c.height)};
}

QWidget *controlOf(MainWindow &window, const layout::Control &c)
{
    return window.findChild<QWidget *>(QString::fromStdString(layout::nameOf(c)));
}

int distance2(const QColor &a, const QColor &b)
{
    const int r = a.red() - b.red();
    const int g = a.green() - b.green();
    const int bl = a.blue() - b.blue();
    return r * r + g * g + bl * bl;
}

// Along one line of device pixels through a dot: where it starts and ends (more dot
// than background) and how many pixels each edge takes from background to dot colour.
struct Profile
{
    int first = -1;
    int last = -1;
    int leftEdge = 0;
    int rightEdge = 0;
    int width() const { return first < 0 ? 0 : last - first + 1; }
};

Profile profileOf(const QList<QColor> &line, int centre, const QColor &dot,
                  const QColor &background)
{
    Profile p;
    for (int i = 0; i < line.size(); ++i) {
        if (distance2(line[i], dot) < distance2(line[i], background)) {
            if (p.first < 0) {
                p.first = i;
            }
            p.last = i;
        }
    }
    // From the middle outwards: the last pixel of pure dot colour, then the first of
    // pure background; what lies between is the edge.
    const auto edge = [&](int step) {
        int i = centre;
        while (i + step >= 0 && i + step < line.size() && line[i + step] == dot) {
            i += step;
        }
        int j = i + step;
        while (j >= 0 && j < line.size() && line[j] != background) {
            j += step;
        }
        return std::abs(j - i) - 1;
    };
    p.leftEdge = edge(-1);
    p.rightEdge = edge(+1);
    return p;
}

} // namespace

class HiDpiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowHasTwiceTheDevicePixels();
    void controlsKeepTheirLogicalPlaceAndDoubleOnScreen();
    void dotIsACrispDiscTwiceAsWide_data();
    void dotIsACrispDiscTwiceAsWide();
};

void HiDpiTest::initTestCase() { QCOMPARE(qApp->devicePixelRatio(), Scale); }

void HiDpiTest::windowHasTwiceTheDevicePixels()
{
    Pupil pupil;
    QVERIFY(pupil.sitDown());
    MainWindow &window = pupil.window();
    QCOMPARE(window.size(), QSize(465, 376));
    QCOMPARE(window.devicePixelRatioF(), Scale);
    QCOMPARE(window.windowHandle()->devicePixelRatio(), Scale);
    const QPixmap grab = window.grab();
    QCOMPARE(grab.devicePixelRatio(), Scale);
    QCOMPARE(grab.size(), QSize(930, 752));
}

// Every control sits where the layout puts it in logical pixels; on screen its face
// begins and ends at twice those coordinates.
void HiDpiTest::controlsKeepTheirLogicalPlaceAndDoubleOnScreen()
{
    Pupil pupil;
    QVERIFY(pupil.sitDown());
    MainWindow &window = pupil.window();
    QVERIFY(pupil.focus(pupil.messageBox()));
    const Screen screen(window);
    QCOMPARE(screen.ratio(), Scale);
    const QColor windowBackground = window.palette().color(window.backgroundRole());

    for (const layout::Control &c : layout::Controls) {
        QWidget *w = controlOf(window, c);
        QVERIFY2(w, layout::nameOf(c).c_str());
        QCOMPARE(w->geometry(), expectedGeometry(c));
        const QRect device(screen.devicePixel(w, {0, 0}), w->size() * Scale);

        const QColor face = colours::toQColor(c.background, window.palette());
        switch (c.role) {
        case layout::Role::ClearButton:
        case layout::Role::CheckButton:
        case layout::Role::PaletteButton: {
            // The face fills all but a 2-pixel border: 4 device pixels; and the chosen
            // colour's mark inside that.
            const auto *button = static_cast<FlatButton *>(w);
            const QRect shown = FlatButton::colourShown(w->size(), button->isSelected());
            const QRect inner(device.topLeft() + shown.topLeft() * Scale, shown.size() * Scale);
            for (const QPoint &p : {inner.topLeft(), inner.bottomRight()}) {
                QCOMPARE(screen.image().pixelColor(p), face);
            }
            break;
        }
        case layout::Role::Title:
            // Filled to its edges, the window's own background just beyond.
            QCOMPARE(screen.image().pixelColor(device.topLeft()), face);
            QCOMPARE(screen.image().pixelColor(device.bottomRight()), face);
            QCOMPARE(screen.image().pixelColor(device.bottomRight() + QPoint(1, 1)),
                     windowBackground);
            QCOMPARE(screen.image().pixelColor(device.topLeft() - QPoint(1, 0)), windowBackground);
            break;
        case layout::Role::Cell: {
            // At the start the given cells hold colours 0 to 3 by column, the open ones
            // nothing; each dot's middle lands on twice its logical place.
            const int cell = c.index;
            const QColor expected = reference::isOpen(cell)
                                        ? pupil.cellBackground()
                                        : reference::colour(reference::columnOf(cell));
            QCOMPARE(screen.image().pixelColor(device.topLeft() + Pupil::dotCentre() * Scale),
                     expected);
            break;
        }
        default:
            break;
        }
    }
}

void HiDpiTest::dotIsACrispDiscTwiceAsWide_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("colour");
    QTest::addColumn<bool>("keyboard");
    // Given cells are drawn by the variant; open ones by the pupil.
    QTest::newRow("given cell 0, variant V") << 0 << 0 << false;
    QTest::newRow("given cell 9, variant V") << 9 << 4 << false;
    QTest::newRow("given cell 14, variant V") << 14 << 1 << false;
    QTest::newRow("open cell 4, clicked blue") << 4 << 4 << false;
    QTest::newRow("open cell 11, clicked black") << 11 << 6 << false;
    QTest::newRow("open cell 17, Space yellow") << 17 << 1 << true;
}

void HiDpiTest::dotIsACrispDiscTwiceAsWide()
{
    QFETCH(int, cell);
    QFETCH(int, colour);
    QFETCH(bool, keyboard);

    Pupil pupil;
    QVERIFY(pupil.sitDown());
    MainWindow &window = pupil.window();
    pupil.chooseVariant(4);
    QVERIFY(pupil.variant(4)->isChecked());
    if (reference::isOpen(cell)) {
        pupil.pressPalette(colour);
        if (keyboard) {
            QVERIFY(pupil.focus(pupil.cell(cell)));
            pupil.pressSpace();
        } else {
            pupil.clickCell(cell);
        }
    } else {
        QCOMPARE(reference::Patterns[4][reference::rowOf(cell)][reference::columnOf(cell)], colour);
    }
    // Away from the cell, so that no focus ring crosses the dot.
    QVERIFY(pupil.focus(pupil.messageBox()));

    const Screen screen(window);
    const QImage image = screen.of(pupil.cell(cell));
    const QColor dot = reference::colour(colour);
    const QColor background = pupil.cellBackground();
    const QPoint centre = Pupil::dotCentre() * Scale;
    QCOMPARE(image.pixelColor(centre), dot);

    QList<QColor> row;
    QList<QColor> column;
    // Only the drawing area, inside the border.
    const int from = int(CellBox::BorderWidth * Scale);
    const int to = int(image.width() - CellBox::BorderWidth * Scale);
    for (int i = from; i < to; ++i) {
        row << image.pixelColor(i, centre.y());
        column << image.pixelColor(centre.x(), i);
    }
    for (const QList<QColor> *line : {&row, &column}) {
        const Profile p = profileOf(*line, centre.x() - from, dot, background);
        QVERIFY2(qAbs(p.width() - DotDiameter * Scale) <= 1,
                 qPrintable(QStringLiteral("the dot is %1 device pixels across").arg(p.width())));
        // Its middle is the centre pixel's corner, 15 logical pixels in.
        QCOMPARE(p.first + p.last + 1 + 2 * from, 2 * centre.x());
        QVERIFY2(p.leftEdge <= 2 && p.rightEdge <= 2,
                 qPrintable(QStringLiteral("the dot's edges take %1 and %2 device pixels")
                                .arg(p.leftEdge)
                                .arg(p.rightEdge)));
    }
}

QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
