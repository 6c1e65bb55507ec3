// SPDX-License-Identifier: GPL-3.0-or-later
// The colours' symbols: each colour shows the shape the README and the manual give it, a
// pupil who cannot tell two colours apart can tell their symbols apart, on the palette and
// in the dots, and F2 shows and hides them.
#include "pupil.h"

#include <array>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// How a pupil sees: through a simulation of colour vision, applied in linear RGB.
struct Vision
{
    const char *name;
    Matrix matrix;
};

// Machado, Oliveira and Fernandes (2009), full severity. A greyscale grab keeps only the
// luminance, which is all the comparisons below look at.
const Vision Visions[] = {
    {"greyscale", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protan",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deutan",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritan",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

double linear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

// The luminance of `c` as a pupil with this vision sees it.
double luminanceSeen(const QColor &c, const Matrix &m)
{
    const double rgb[3] = {linear(c.redF()), linear(c.greenF()), linear(c.blueF())};
    double seen[3];
    for (int i = 0; i < 3; ++i) {
        seen[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    }
    return 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
}

// Two pixels differ clearly when their luminances, as seen, are 3:1 apart: the contrast
// the web's guidelines ask of a graphic. Hue is left out, which only makes it stricter.
bool clearlyApart(const QColor &a, const QColor &b, const Matrix &m)
{
    const double la = luminanceSeen(a, m);
    const double lb = luminanceSeen(b, m);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05) >= 3.0;
}

// One colour's palette button, or its dot, with the symbols shown and hidden.
struct Look
{
    QImage shown, hidden;
    // The symbol's pixels: those that showing it changes.
    bool inSymbol(int x, int y) const { return shown.pixel(x, y) != hidden.pixel(x, y); }
    int symbolArea() const
    {
        int area = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                area += inSymbol(x, y);
            }
        }
        return area;
    }
};

// Seven palette buttons, or seven dots, one of each colour: the given dots of the first
// four colours and the pupil's own for the rest, coloured while the symbols are shown.
std::array<Look, reference::Colours> looks(bool dots)
{
    Pupil p;
    if (!p.sitDown()) {
        qFatal("the window did not open");
    }
    // The cells the dots are in: the start rows give colours 0 to 3 in cells 0 to 3.
    const int cells[reference::Colours] = {0, 1, 2, 3, 4, 5, 10};
    const auto control = [&](int colour) -> QWidget * {
        return dots ? static_cast<QWidget *>(p.cell(cells[colour])) : p.paletteButton(colour);
    };
    p.press(Qt::Key_F2);
    for (int colour = 4; colour < reference::Colours; ++colour) {
        p.pressPalette(colour);
        p.clickCell(cells[colour]);
    }
    p.pressPalette(0);
    std::array<Look, reference::Colours> looks;
    const Screen shown(p.window());
    for (int colour = 0; colour < reference::Colours; ++colour) {
        looks[colour].shown = shown.of(control(colour));
    }
    p.press(Qt::Key_F2);
    const Screen hidden(p.window());
    for (int colour = 0; colour < reference::Colours; ++colour) {
        looks[colour].hidden = hidden.of(control(colour));
    }
    return looks;
}

// The shapes the README and the manual name, in the palette's order: "a triangle on red,
// a star on yellow, a cross on green, a ring on cyan, a square on blue, a bar on magenta,
// a dot on black".
const char *const Shapes[reference::Colours] = {"triangle", "star", "cross", "ring",
                                                "square",   "bar",  "dot"};

// What a pupil makes out of a symbol: the pixels nearer its ink than its colour, black or
// white, whichever the symbol is drawn in; the rest is the face it lies on.
class Silhouette
{
public:
    Silhouette(const Look &look, int square) : m_square(square)
    {
        // The ink: black or white, whichever lies nearer the symbol's pixel that stands
        // out most from what it covers.
        double most = 0;
        QColor ink;
        for (int y = 0; y < look.shown.height(); ++y) {
            for (int x = 0; x < look.shown.width(); ++x) {
                const double c =
                    contrastRatio(look.shown.pixelColor(x, y), look.hidden.pixelColor(x, y));
                if (look.inSymbol(x, y) && c > most) {
                    most = c;
                    ink = look.shown.pixelColor(x, y);
                }
            }
        }
        const QColor pure = contrastRatio(ink, Qt::black) < contrastRatio(ink, Qt::white)
                                ? QColor(Qt::black)
                                : QColor(Qt::white);
        QRect box;
        for (int y = 0; y < look.shown.height(); ++y) {
            for (int x = 0; x < look.shown.width(); ++x) {
                const QColor seen = look.shown.pixelColor(x, y);
                if (look.inSymbol(x, y) &&
                    contrastRatio(seen, pure) < contrastRatio(seen, look.hidden.pixelColor(x, y))) {
                    m_points << QPoint(x, y);
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        m_box = box;
    }

    int width() const { return m_box.width(); }
    int height() const { return m_box.height(); }
    // Whether (x, y), from the top-left of the symbol's bounding box, is ink.
    bool ink(int x, int y) const { return m_points.contains(m_box.topLeft() + QPoint(x, y)); }
    // The runs of ink along row y.
    int runsOnRow(int y) const
    {
        int runs = 0;
        for (int x = 0; x < width(); ++x) {
            runs += ink(x, y) && (x == 0 || !ink(x - 1, y));
        }
        return runs;
    }
    int inkOnRow(int y) const
    {
        int count = 0;
        for (int x = 0; x < width(); ++x) {
            count += ink(x, y);
        }
        return count;
    }
    double filled() const { return double(m_points.size()) / (width() * height()); }
    bool cornersBare() const
    {
        return !ink(0, 0) && !ink(width() - 1, 0) && !ink(0, height() - 1) &&
               !ink(width() - 1, height() - 1);
    }
    bool roughlySquare() const
    {
        return width() * 4 >= height() * 3 && height() * 4 >= width() * 3;
    }
    // Whether it encloses some of its face: bare pixels that no path of bare pixels joins
    // to the outside of its bounding box.
    bool hasHole() const
    {
        const int w = width() + 2;
        const int h = height() + 2;
        QList<bool> reached(w * h, false);
        QList<QPoint> todo = {{0, 0}};
        reached[0] = true;
        while (!todo.isEmpty()) {
            const QPoint p = todo.takeLast();
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = p + d;
                if (q.x() >= 0 && q.y() >= 0 && q.x() < w && q.y() < h &&
                    !reached[q.y() * w + q.x()] && !ink(q.x() - 1, q.y() - 1)) {
                    reached[q.y() * w + q.x()] = true;
                    todo << q;
                }
            }
        }
        return int(reached.count(true)) + int(m_points.size()) < w * h;
    }

    // Whether a pupil would call it `shape`, one of Shapes.
    bool looksLike(const QString &shape) const
    {
        const int w = width();
        const int h = height();
        if (m_points.isEmpty()) {
            return false;
        }
        const bool big = w * 10 >= m_square * 8 && h * 10 >= m_square * 6;
        const bool pointedTop = inkOnRow(0) * 3 <= w;
        if (shape == QLatin1String("triangle")) {
            // Pointing up: from a point at the top it widens to a full base.
            bool widening = true;
            for (int y = 1; y < h; ++y) {
                widening = widening && inkOnRow(y) + 1 >= inkOnRow(y - 1);
            }
            return big && pointedTop && widening && runsOnRow(h - 1) == 1 &&
                   inkOnRow(h - 1) * 10 >= w * 8 && !hasHole();
        }
        if (shape == QLatin1String("star")) {
            // A point at the top, two feet at the bottom, the arms wider than the feet.
            int widest = 0;
            for (int y = 0; y < h; ++y) {
                if (inkOnRow(y) > inkOnRow(widest)) {
                    widest = y;
                }
            }
            return big && pointedTop && runsOnRow(h - 1) == 2 && widest * 2 < h;
        }
        if (shape == QLatin1String("cross")) {
            // Arms across the whole width and height through the middle, and bare between
            // them.
            const int qx = w / 4;
            const int qy = h / 4;
            const bool bareBetween = !ink(qx, qy) && !ink(w - 1 - qx, qy) && !ink(qx, h - 1 - qy) &&
                                     !ink(w - 1 - qx, h - 1 - qy);
            bool across = true;
            bool down = true;
            for (int x = 0; x < w; ++x) {
                across = across && ink(x, h / 2);
            }
            for (int y = 0; y < h; ++y) {
                down = down && ink(w / 2, y);
            }
            return big && roughlySquare() && across && down && bareBetween && !hasHole();
        }
        if (shape == QLatin1String("ring")) {
            return big && roughlySquare() && hasHole() && !ink(w / 2, h / 2);
        }
        if (shape == QLatin1String("square")) {
            return w * 10 >= m_square * 6 && roughlySquare() && filled() >= 0.9;
        }
        if (shape == QLatin1String("bar")) {
            return w * 10 >= m_square * 8 && w >= 2 * h && filled() >= 0.9;
        }
        if (shape == QLatin1String("dot")) {
            // A small round disc: smaller than the square, full in the middle, not at its
            // corners.
            return w * 10 <= m_square * 7 && roughlySquare() && ink(w / 2, h / 2) &&
                   cornersBare() && !hasHole();
        }
        qFatal("no shape %s", qPrintable(shape));
    }

    QString picture() const
    {
        QString rows;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                rows += ink(x, y) ? QLatin1Char('#') : QLatin1Char('.');
            }
            rows += QLatin1Char('\n');
        }
        return rows;
    }

private:
    int m_square;
    QList<QPoint> m_points;
    QRect m_box;
};

} // namespace

class SymbolsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyTwoColoursHaveSymbolsThatDiffer_data();
    void everyTwoColoursHaveSymbolsThatDiffer();
    void everyColourShowsItsDocumentedShape_data();
    void everyColourShowsItsDocumentedShape();
    void everySymbolStandsOutOnItsColour_data();
    void everySymbolStandsOutOnItsColour();
    void f2ShowsAndHidesTheSymbolsWhereverTheFocusIs_data();
    void f2ShowsAndHidesTheSymbolsWhereverTheFocusIs();

private:
    static void visionRows(bool withShapes);
};

// Rows of palette buttons and of dots, for each vision; with `withShapes`, also one that
// compares the symbols' shapes alone.
void SymbolsTest::visionRows(bool withShapes)
{
    QTest::addColumn<bool>("dots");
    QTest::addColumn<int>("vision"); // into Visions; -1: the shapes alone
    for (const bool dots : {false, true}) {
        const char *where = dots ? "dots" : "palette";
        if (withShapes) {
            QTest::addRow("%s, shapes", where) << dots << -1;
        }
        for (int v = 0; v < int(std::size(Visions)); ++v) {
            QTest::addRow("%s, %s", where, Visions[v].name) << dots << v;
        }
    }
}

void SymbolsTest::everyTwoColoursHaveSymbolsThatDiffer_data() { visionRows(true); }

// Between any two colours, at least a fifth of the larger symbol's area differs clearly
// among the pixels of either symbol; for the shapes alone, lies in one symbol only.
void SymbolsTest::everyTwoColoursHaveSymbolsThatDiffer()
{
    QFETCH(bool, dots);
    QFETCH(int, vision);
    const std::array<Look, reference::Colours> seen = looks(dots);
    double smallest = 1;
    QString closest;
    for (int a = 0; a < reference::Colours; ++a) {
        for (int b = a + 1; b < reference::Colours; ++b) {
            const Look &la = seen[a];
            const Look &lb = seen[b];
            int differing = 0;
            for (int y = 0; y < la.shown.height(); ++y) {
                for (int x = 0; x < la.shown.width(); ++x) {
                    const bool inA = la.inSymbol(x, y);
                    const bool inB = lb.inSymbol(x, y);
                    if (vision < 0) {
                        differing += inA != inB;
                    } else if (inA || inB) {
                        differing +=
                            clearlyApart(la.shown.pixelColor(x, y), lb.shown.pixelColor(x, y),
                                         Visions[vision].matrix);
                    }
                }
            }
            const double share =
                double(differing) / std::max({la.symbolArea(), lb.symbolArea(), 1});
            if (share < smallest) {
                smallest = share;
                closest =
                    reference::colourName(a) + QStringLiteral(" and ") + reference::colourName(b);
            }
            QVERIFY2(share >= 0.2,
                     qPrintable(QStringLiteral("%1 and %2: %3 of the symbol differs")
                                    .arg(reference::colourName(a), reference::colourName(b))
                                    .arg(share, 0, 'f', 2)));
        }
    }
    qInfo("smallest share that differs: %.2f, %s", smallest, qPrintable(closest));
}

void SymbolsTest::everyColourShowsItsDocumentedShape_data()
{
    QTest::addColumn<bool>("dots");
    QTest::newRow("palette") << false;
    QTest::newRow("dots") << true;
}

// Each colour's symbol is the shape the README and the manual give it, and no other.
void SymbolsTest::everyColourShowsItsDocumentedShape()
{
    QFETCH(bool, dots);
    const std::array<Look, reference::Colours> seen = looks(dots);
    for (int colour = 0; colour < reference::Colours; ++colour) {
        const Silhouette symbol(seen[colour], dots ? 14 : 9);
        QStringList shapes;
        for (const char *shape : Shapes) {
            if (symbol.looksLike(QLatin1String(shape))) {
                shapes << QLatin1String(shape);
            }
        }
        QVERIFY2(shapes == QStringList{QLatin1String(Shapes[colour])},
                 qPrintable(QStringLiteral("%1 should show a %2; it shows what looks like %3:\n%4")
                                .arg(reference::colourName(colour), QLatin1String(Shapes[colour]),
                                     shapes.isEmpty() ? QStringLiteral("none of the shapes")
                                                      : shapes.join(QStringLiteral(", ")),
                                     symbol.picture())));
    }
}

void SymbolsTest::everySymbolStandsOutOnItsColour_data() { visionRows(false); }

// At least a fifth of the square a symbol fills stands 3:1 apart from its colour.
void SymbolsTest::everySymbolStandsOutOnItsColour()
{
    QFETCH(bool, dots);
    QFETCH(int, vision);
    const int square = dots ? 14 : 9; // pixels across
    const std::array<Look, reference::Colours> seen = looks(dots);
    int fewest = square * square;
    for (int colour = 0; colour < reference::Colours; ++colour) {
        const Look &look = seen[colour];
        int standingOut = 0;
        for (int y = 0; y < look.shown.height(); ++y) {
            for (int x = 0; x < look.shown.width(); ++x) {
                standingOut += look.inSymbol(x, y) &&
                               clearlyApart(look.shown.pixelColor(x, y),
                                            look.hidden.pixelColor(x, y), Visions[vision].matrix);
            }
        }
        fewest = std::min(fewest, standingOut);
        QVERIFY2(standingOut * 5 >= square * square,
                 qPrintable(QStringLiteral("%1: %2 of the %3 pixels of its symbol stand out")
                                .arg(reference::colourName(colour))
                                .arg(standingOut)
                                .arg(look.symbolArea())));
    }
    qInfo("fewest pixels that stand out: %d of a %d-pixel square", fewest, square * square);
}

void SymbolsTest::f2ShowsAndHidesTheSymbolsWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    for (const char *name :
         {"messageBox", "cell(4)", "variant(4)", "checkButton", "paletteButton(3)"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void SymbolsTest::f2ShowsAndHidesTheSymbolsWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    Pupil p;
    QVERIFY(p.sitDown());
    p.chooseVariant(4);
    p.pressPalette(6);
    p.clickCell(11);
    QVERIFY(p.tabTo(p.window().findChild<QWidget *>(focus)));
    const Screen hidden(p.window());

    p.press(Qt::Key_F2);
    const Screen shown(p.window());
    for (int i = 0; i < reference::Colours; ++i) {
        QVERIFY(shown.of(p.paletteButton(i)) != hidden.of(p.paletteButton(i)));
    }
    // Every dot, given or the pupil's, carries its symbol; an empty cell stays empty.
    for (int cell = 0; cell < reference::Cells; ++cell) {
        const bool dot = !reference::isOpen(cell) || cell == 11;
        QCOMPARE(shown.of(p.cell(cell)) != hidden.of(p.cell(cell)), dot);
    }
    QCOMPARE(p.focused()->objectName(), focus);

    p.press(Qt::Key_F2);
    QCOMPARE(p.window().grab().toImage(), hidden.image());
}

QTEST_MAIN(SymbolsTest)
#include "symbols_test.moc"
