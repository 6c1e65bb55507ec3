// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a dark and a high-contrast desktop colour scheme: it looks exactly as
// under the default scheme, active and inactive, and so its texts, dots, focus ring and
// chosen mark stand out as they do there.
#include "pupil.h"

namespace {

// The roles a desktop's scheme sets, with the colours of a typical dark scheme and of a
// high-contrast one that inverts the usual light look.
struct SchemeColour
{
    QPalette::ColorRole role;
    QRgb dark, highContrast;
};

const SchemeColour Schemes[] = {
    {QPalette::Window, 0x353535, 0x000000},
    {QPalette::WindowText, 0xFFFFFF, 0xFFFFFF},
    {QPalette::Base, 0x2A2A2A, 0x000000},
    {QPalette::AlternateBase, 0x424242, 0x000000},
    {QPalette::Text, 0xFFFFFF, 0xFFFFFF},
    {QPalette::Button, 0x353535, 0x000000},
    {QPalette::ButtonText, 0xFFFFFF, 0xFFFFFF},
    {QPalette::BrightText, 0xFF0000, 0xFFFF00},
    {QPalette::Light, 0x505050, 0xFFFFFF},
    {QPalette::Midlight, 0x404040, 0xFFFFFF},
    {QPalette::Mid, 0x2C2C2C, 0xFFFFFF},
    {QPalette::Dark, 0x232323, 0xFFFFFF},
    {QPalette::Shadow, 0x141414, 0xFFFFFF},
    {QPalette::Highlight, 0x2A82DA, 0xFFFF00},
    {QPalette::HighlightedText, 0xFFFFFF, 0x000000},
};

QPalette schemeNamed(const QString &name)
{
    QPalette palette;
    for (const SchemeColour &c : Schemes) {
        palette.setColor(c.role, QColor(name == QLatin1String("dark") ? c.dark : c.highContrast));
    }
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x7F7F7F));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x7F7F7F));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x7F7F7F));
    return palette;
}

// The colour the text lies on: the most common colour, where the text was, once it is
// blanked.
QRgb backgroundUnder(const QImage &withText, const QImage &blank)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < blank.height(); ++y) {
        for (int x = 0; x < blank.width(); ++x) {
            if (withText.pixel(x, y) != blank.pixel(x, y)) {
                ++counts[blank.pixel(x, y)];
            }
        }
    }
    QRgb common = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            common = it.key();
            most = it.value();
        }
    }
    return common;
}

// Blanks the text a control shows.
void blankText(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control)) {
        label->clear();
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->setText(QString());
    } else if (auto *frame = qobject_cast<QGroupBox *>(control)) {
        frame->setTitle(QString());
    } else if (auto *box = qobject_cast<QPlainTextEdit *>(control)) {
        box->clear();
    } else {
        qFatal("%s shows no text", qPrintable(control->objectName()));
    }
}

} // namespace

class ColourSchemeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_default = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(m_default); }
    void textsStandOutFromTheirBackgrounds_data() { schemeRows(); }
    void textsStandOutFromTheirBackgrounds();
    void dotsStandOutFromTheCellsAsUnderTheDefaultScheme_data() { schemeRows(); }
    void dotsStandOutFromTheCellsAsUnderTheDefaultScheme();
    void focusRingAndChosenMarkKeepTheirContrast_data() { schemeRows(); }
    void focusRingAndChosenMarkKeepTheirContrast();
    void windowLooksExactlyAsUnderTheDefaultScheme_data();
    void windowLooksExactlyAsUnderTheDefaultScheme();

private:
    static void schemeRows();
    // A pupil at the window under the row's scheme, set before it opens or after.
    std::unique_ptr<Pupil> pupilUnderScheme();
    QPalette m_default;
};

void ColourSchemeTest::schemeRows()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("whileOpen"); // the desktop switches while the window is open
    QTest::newRow("default") << "" << false;
    QTest::newRow("dark") << "dark" << false;
    QTest::newRow("high contrast") << "high contrast" << false;
    QTest::newRow("dark, switched to while open") << "dark" << true;
}

std::unique_ptr<Pupil> ColourSchemeTest::pupilUnderScheme()
{
    QFETCH(QString, scheme);
    QFETCH(bool, whileOpen);
    if (!scheme.isEmpty() && !whileOpen) {
        QApplication::setPalette(schemeNamed(scheme));
    }
    auto p = std::make_unique<Pupil>();
    if (!p->sitDown()) {
        return nullptr;
    }
    if (!scheme.isEmpty() && whileOpen) {
        QApplication::setPalette(schemeNamed(scheme));
        QCoreApplication::processEvents();
    }
    return p;
}

// Each text at 4.5:1 or more against the background it lies on: its darkest or lightest
// pixel against the colour round it.
void ColourSchemeTest::textsStandOutFromTheirBackgrounds()
{
    const std::unique_ptr<Pupil> p = pupilUnderScheme();
    QVERIFY(p);
    p->chooseVariant(0); // the message box shows a message
    QList<QWidget *> controls = {p->control("title"),        p->control("variantsFrame"),
                                 p->control("paletteFrame"), p->clearButton(),
                                 p->checkButton(),           p->messageBox()};
    for (int v = 0; v < reference::Variants; ++v) {
        controls << p->variant(v);
    }
    double weakest = 21;
    QString weakestControl;
    for (QWidget *control : std::as_const(controls)) {
        const QImage withText = Screen(p->window()).of(control);
        blankText(control);
        const QImage blank = Screen(p->window()).of(control);
        const QRgb background = backgroundUnder(withText, blank);
        double strongest = 1;
        int textPixels = 0;
        for (int y = 0; y < blank.height(); ++y) {
            for (int x = 0; x < blank.width(); ++x) {
                if (withText.pixel(x, y) != blank.pixel(x, y) && blank.pixel(x, y) == background) {
                    ++textPixels;
                    strongest = std::max(
                        strongest, contrastRatio(withText.pixelColor(x, y), QColor(background)));
                }
            }
        }
        QVERIFY2(textPixels > 20, qPrintable(control->objectName()));
        QVERIFY2(
            strongest >= 4.5,
            qPrintable(
                QStringLiteral("%1: %2:1").arg(control->objectName()).arg(strongest, 0, 'f', 2)));
        if (strongest < weakest) {
            weakest = strongest;
            weakestControl = control->objectName();
        }
    }
    qInfo("weakest text: %s at %.2f:1", qPrintable(weakestControl), weakest);
}

// The dot of each colour against its cell, given and the pupil's own.
void ColourSchemeTest::dotsStandOutFromTheCellsAsUnderTheDefaultScheme()
{
    const auto contrasts = [](Pupil &p) {
        // The start rows give colours 0 to 3; the pupil colours the rest.
        const int cells[reference::Colours] = {0, 1, 2, 3, 4, 5, 10};
        for (int colour = 4; colour < reference::Colours; ++colour) {
            p.pressPalette(colour);
            p.clickCell(cells[colour]);
        }
        const Screen screen(p.window());
        QList<double> each;
        for (const int cell : cells) {
            each << contrastRatio(screen.at(p.cell(cell), Pupil::dotCentre()),
                                  screen.at(p.cell(cell), {4, 4}));
        }
        return each;
    };
    Pupil underDefault;
    QVERIFY(underDefault.sitDown());
    const QList<double> wanted = contrasts(underDefault);
    const std::unique_ptr<Pupil> p = pupilUnderScheme();
    QVERIFY(p);
    const QList<double> seen = contrasts(*p);
    for (int colour = 0; colour < reference::Colours; ++colour) {
        QVERIFY2(seen[colour] >= wanted[colour],
                 qPrintable(QStringLiteral("%1: %2:1 against the cell, %3:1 by default")
                                .arg(reference::colourName(colour))
                                .arg(seen[colour], 0, 'f', 2)
                                .arg(wanted[colour], 0, 'f', 2)));
    }
}

// At 3:1 over at least a 2-pixel perimeter, as under the default scheme.
void ColourSchemeTest::focusRingAndChosenMarkKeepTheirContrast()
{
    const std::unique_ptr<Pupil> p = pupilUnderScheme();
    QVERIFY(p);
    const auto perimeter = [](const QWidget *w) {
        return 2 * 2 * (w->width() + w->height()) - 4 * 2 * 2;
    };
    constexpr int Margin = 4;
    const QList<QWidget *> focusable = {p->checkButton(), p->cell(10), p->messageBox()};
    for (QWidget *control : focusable) {
        QVERIFY(p->tabTo(control == p->messageBox() ? static_cast<QWidget *>(p->cell(4))
                                                    : p->messageBox()));
        const QImage unfocused = Screen(p->window()).of(control, Margin);
        QVERIFY(p->tabTo(control));
        const QImage focused = Screen(p->window()).of(control, Margin);
        QVERIFY2(pixelsChangedByThreeToOne(unfocused, focused) >= perimeter(control),
                 qPrintable(control->objectName()));
    }
    QVERIFY(p->tabTo(p->messageBox()));
    for (int colour = 0; colour < reference::Colours; ++colour) {
        FlatButton *button = p->paletteButton(colour);
        p->press(Qt::Key_1 + (colour + 1) % reference::Colours);
        const QImage unchosen = Screen(p->window()).of(button);
        p->press(Qt::Key_1 + colour);
        const QImage chosen = Screen(p->window()).of(button);
        QVERIFY2(pixelsChangedByThreeToOne(unchosen, chosen) >= perimeter(button),
                 qPrintable(reference::colourName(colour)));
    }
}

void ColourSchemeTest::windowLooksExactlyAsUnderTheDefaultScheme_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("whileOpen");
    QTest::addColumn<bool>("active");
    for (const bool active : {true, false}) {
        const char *state = active ? "active" : "inactive";
        QTest::addRow("dark, %s", state) << "dark" << false << active;
        QTest::addRow("high contrast, %s", state) << "high contrast" << false << active;
        QTest::addRow("dark, switched to while open, %s", state) << "dark" << true << active;
    }
}

// Pixel for pixel: the given cells, the pupil's dots with their symbols, the chosen colour,
// the focus ring and a selection in the message box, in the window that has the focus and
// in one that has lost it to another window.
void ColourSchemeTest::windowLooksExactlyAsUnderTheDefaultScheme()
{
    QFETCH(bool, active);
    const auto look = [active](Pupil &p) {
        p.chooseVariant(3);
        p.press(Qt::Key_F2);
        p.pressPalette(5);
        p.clickCell(4);
        p.pressPalette(2);
        p.clickCell(17);
        p.press(Qt::Key_Tab);
        if (!p.focus(p.messageBox())) {
            qFatal("the message box takes no focus");
        }
        p.press(Qt::Key_A, Qt::ControlModifier);
        if (!p.tabTo(p.cell(10))) {
            qFatal("the cell takes no focus");
        }
        QWidget other;
        if (!active) {
            // Another window takes the focus.
            other.setGeometry(p.window().geometry().translated(p.window().width() + 10, 0));
            other.show();
            other.activateWindow();
            if (!QTest::qWaitForWindowActive(&other) || p.window().isActiveWindow()) {
                qFatal("the other window did not take the focus");
            }
        }
        return Screen(p.window()).image();
    };
    QImage wanted;
    {
        Pupil underDefault;
        QVERIFY(underDefault.sitDown());
        wanted = look(underDefault);
    }
    const std::unique_ptr<Pupil> p = pupilUnderScheme();
    QVERIFY(p);
    const QImage seen = look(*p);
    QCOMPARE(seen.size(), wanted.size());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            if (seen.pixel(x, y) != wanted.pixel(x, y) && differing++ == 0) {
                first = {x, y};
            }
        }
    }
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1 pixels differ, the first at %2, %3: %4 for %5")
                            .arg(differing)
                            .arg(first.x())
                            .arg(first.y())
                            .arg(seen.pixelColor(first).name(), wanted.pixelColor(first).name())));
}

QTEST_MAIN(ColourSchemeTest)
#include "colourscheme_test.moc"
