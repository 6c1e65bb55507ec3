// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it opens: size, controls, texts, colours.
#include "layout.h"
#include "pupil.h"

#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>

// Checks the main window against fixed expected values, mostly in the state it has just after
// opening. Every test that needs a window makes its own Pupil and goes on only if sitDown()
// succeeds, so no test inherits another's window. Geometry, texts and fonts are read from the
// widgets themselves; colours and the title's centring are read from pixels of rendered images.
// The one thing shared between tests is the application-wide style, which the button test switches
// for each data row and sets to Fusion at its end.
class LayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void windowIsFixedWithOnlyACloseButton();
    void captionNamesTheSiteOnlyWhereOneIsGiven();
    void windowOpensCentredOnItsScreensAvailableArea();
    void cellsStandOnTheirGrid();
    void onlyTheTwoTextBoxesOverlapAndAllFitTheWindow();
    void opensWithTaskStatementAndNoVariantChosen();
    void messageBoxKeepsItsScrollBarForAShortMessage();
    void titleIsCentredInItsLabel();
    void textsAreExactlyAsWritten();
    void buttonFacesAreFlatInEveryStyle_data();
    void buttonFacesAreFlatInEveryStyle();
    void backgroundsHaveTheirColours();
    void oneSerifFontWithCyrillicForTheWholeWindow();
    void iconIsA32PixelIndexedImageWithMask();
};

void LayoutTest::windowIsFixedWithOnlyACloseButton()
{
    Pupil f;
    QVERIFY(f.sitDown());
    MainWindow *w = &f.window();
    QCOMPARE(w->size(), QSize(465, 376));
    // Equal minimum and maximum sizes are what stop the user from resizing the window; the size
    // check alone would pass for a resizable one.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Only the link between title bar and build setting is checked here; what caption() makes of a
    // site is checked by the next test.
    QCOMPARE(w->windowTitle(), MainWindow::caption(QStringLiteral(COLOUR_SEQUENCE_SITE)));
}

// The caption names the site the build was given, and only a site that was given: a
// placeholder in the title bar reads as unfinished.
void LayoutTest::captionNamesTheSiteOnlyWhereOneIsGiven()
{
    const QString title = QStringLiteral("Рисуване - оцветяване в желан цвят");
    // Without a site the title stands alone, with no leading space; with one, a single space
    // separates the two.
    QCOMPARE(MainWindow::caption(QString()), title);
    QCOMPARE(MainWindow::caption(QStringLiteral("www.school.bg")),
             QStringLiteral("www.school.bg ") + title);
}

void LayoutTest::windowOpensCentredOnItsScreensAvailableArea()
{
    Pupil f;
    QVERIFY(f.sitDown());
    const QWidget &w = f.window();
    // The frame geometry includes the title bar and borders, so it is the whole decorated window
    // that must be centred, not just its contents. The available area leaves out what the desktop
    // reserves, such as a taskbar.
    QCOMPARE(w.frameGeometry().center(), w.screen()->availableGeometry().center());
}

void LayoutTest::cellsStandOnTheirGrid()
{
    Pupil f;
    QVERIFY(f.sitDown());
    // Twips 120, 1320 ... at 15 to a pixel; 500-twip cells round to 33 pixels.
    QCOMPARE(f.cell(0)->geometry(), QRect(8, 88, 33, 33));
    // Cells are numbered row by row, six to a row, 40 pixels apart both ways. Cell 5 ends the
    // first row at x = 8 + 5 * 40 = 208, cell 6 starts the second at y = 88 + 40 = 128, and cell
    // 17 is the last of the third.
    QCOMPARE(f.cell(5)->geometry(), QRect(208, 88, 33, 33));
    QCOMPARE(f.cell(6)->geometry(), QRect(8, 128, 33, 33));
    QCOMPARE(f.cell(17)->geometry(), QRect(208, 168, 33, 33));
    // Palette from left to right inside its frame, 360 twips apart.
    for (int i = 0; i < model::PaletteSize; ++i) {
        QCOMPARE(f.paletteButton(i)->parentWidget(), f.control("paletteFrame"));
        // Relative to the frame, not the window, as the parent check above establishes. 360 twips
        // are 24 pixels, so button 2 stands at x = 16 + 48 = 64; at 17 pixels wide, each leaves a
        // gap of 7 before the next.
        QCOMPARE(f.paletteButton(i)->geometry(), QRect(16 + 24 * i, 24, 17, 19));
    }
    QCOMPARE(f.variant(4)->parentWidget(), f.control("variantsFrame"));
    QCOMPARE(f.variant(4)->geometry(), QRect(8, 100, 105, 20));
    // "Провери" to the left of "Чисти", on one line.
    QCOMPARE(f.checkButton()->geometry(), QRect(256, 176, 73, 25));
    QCOMPARE(f.clearButton()->geometry(), QRect(384, 176, 73, 25));
}

void LayoutTest::onlyTheTwoTextBoxesOverlapAndAllFitTheWindow()
{
    Pupil f;
    QVERIFY(f.sitDown());
    MainWindow *w = &f.window();
    // The controls the layout puts on the window itself, by their names; the focus ring and
    // the screen reader's announcer are not among them.
    QList<QWidget *> controls;
    for (const layout::Control &c : layout::Controls) {
        if (c.in == layout::Container::Window) {
            // Restricted to direct children, so a control that was moved into a frame by mistake
            // is not found, and the geometries compared below all share the window's coordinates.
            controls += w->findChild<QWidget *>(QString::fromStdString(layout::nameOf(c)),
                                                Qt::FindDirectChildrenOnly);
            // A control that is not found is appended as null; stopping here names it and keeps
            // the loops below from dereferencing it.
            QVERIFY2(controls.back(), layout::nameOf(c).c_str());
        }
    }
    QCOMPARE(controls.size(), 1 + 2 + 18 + 2 + 2); // title, text boxes, cells, buttons, frames
    for (QWidget *a : controls) {
        // Hidden controls are exempt from having to fit inside the window, though not from the
        // overlap check below.
        if (a->isVisible()) {
            QVERIFY2(w->rect().contains(a->geometry()), qPrintable(a->objectName()));
        }
        for (QWidget *b : controls) {
            // The saying, which never shows, lies under the message box.
            const QStringList boxes = {QStringLiteral("messageBox"), QStringLiteral("sayingBox")};
            const bool textBoxes =
                boxes.contains(a->objectName()) && boxes.contains(b->objectName());
            // A control is not compared with itself, and only the pair of two text boxes is
            // excused: a text box overlapping a cell or a button still fails.
            if (a != b && !textBoxes) {
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + QLatin1Char(' ') + b->objectName()));
            }
        }
    }
    QVERIFY(!f.control("sayingBox")->isVisible());
    QVERIFY(f.messageBox()->verticalScrollBar()->isVisible());
}

void LayoutTest::opensWithTaskStatementAndNoVariantChosen()
{
    Pupil f;
    QVERIFY(f.sitDown());
    QPlainTextEdit *box = f.messageBox();
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(box->verticalScrollBar()->maximum() > 0); // longer than the box: it scrolls
    QVERIFY(f.message().startsWith(QStringLiteral("Да се реализира проект")));
    for (int v = 0; v < reference::Variants; ++v) {
        QVERIFY(!f.variant(v)->isChecked());
    }
    for (int cell = 0; cell < model::CellCount; ++cell) {
        // Checked for equality, so both directions count: open cells must be enabled and given
        // cells must be disabled.
        QCOMPARE(f.cell(cell)->isEnabled(), model::isOpenCell(model::Int16(cell)));
    }
}

void LayoutTest::messageBoxKeepsItsScrollBarForAShortMessage()
{
    Pupil f;
    QVERIFY(f.sitDown());
    f.chooseVariant(0);
    // Confirms that the long task text has been replaced; otherwise the scroll bar could be
    // visible simply because it is needed.
    QCOMPARE(f.message(), reference::ColourTheRest);
    QVERIFY(f.messageBox()->verticalScrollBar()->isVisible());
    f.pressClear();
    QVERIFY(f.messageBox()->verticalScrollBar()->isVisible());
}

// As much of the label's own colour shows left of the title as right of it.
void LayoutTest::titleIsCentredInItsLabel()
{
    Pupil f;
    QVERIFY(f.sitDown());
    QWidget *label = f.control("title");
    const QImage image = Screen(f.window()).of(label);
    const QColor face(255, 192, 128);
    // Starting values that any differing pixel improves on. If the title drew nothing, last stays
    // -1 and first stays at the width, so the check after the loops fails instead of measuring
    // margins of an empty label.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Anything but the exact face colour counts as title, including the blended pixels at
            // the edges of the letters.
            if (image.pixelColor(x, y) != face) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    QVERIFY(last > first);
    // With a label 300 pixels wide and text from column 40 to 258, the margins are 40 and 300 - 1
    // - 258 = 41. A difference of up to 2 is allowed, since an odd remainder cannot be split
    // evenly.
    QVERIFY2(std::abs(first - (image.width() - 1 - last)) <= 2,
             qPrintable(QStringLiteral("%1 pixels left of the title, %2 right")
                            .arg(first)
                            .arg(image.width() - 1 - last)));
}

void LayoutTest::textsAreExactlyAsWritten()
{
    struct Text
    {
        const char *box;
        const char *resource;
        int characters, lines;
        const char *lastLine;
    };
    const Text texts[] = {{"messageBox", ":/texts/task.txt", 1011, 22,
                           "Изтриват се всички оцветявания, направени от потребителя."},
                          {"sayingBox", ":/texts/saying.txt", 118, 3, "било. "}};
    Pupil f;
    QVERIFY(f.sitDown());
    for (int i = 0; i < 2; ++i) {
        QFile file(QString::fromUtf8(texts[i].resource));
        // Opened without the Text flag, so the carriage returns reach the checks below
        // untranslated.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Counts UTF-16 units after decoding, not bytes of the file; each line end contributes
        // two.
        QCOMPARE(text.size(), texts[i].characters);
        QVERIFY(text.endsWith(QStringLiteral("\r\n")));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        // The text ends with a line break, so split() leaves an empty last element: "a\r\nb\r\n"
        // gives three parts for two lines. Hence the count less one, and the last real line at
        // size - 2.
        QCOMPARE(lines.size() - 1, texts[i].lines);
        QCOMPARE(lines[lines.size() - 2], QString::fromUtf8(texts[i].lastLine));
        // The text box gives its line breaks back as a single newline, so the resource is
        // converted before comparing. The replacement works on a copy.
        QCOMPARE(f.control<QPlainTextEdit>(texts[i].box)->toPlainText(),
                 QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    // The statement as a teacher would spell it.
    QVERIFY(f.message().contains(QStringLiteral("Всяка редица съдържа по 2")));
    QVERIFY(f.message().contains(QStringLiteral("на всяка от редиците формират")));
    const QStringList captions = {QStringLiteral("Вариант I"), QStringLiteral("Вариант II"),
                                  QStringLiteral("Вариант III"), QStringLiteral("Вариант IV"),
                                  QStringLiteral("Вариант V")};
    for (int i = 0; i < model::VariantCount; ++i) {
        QCOMPARE(f.variant(i)->text(), captions[i]);
    }
    QCOMPARE(f.clearButton()->text(), QStringLiteral("Чисти"));
    QCOMPARE(f.checkButton()->text(), QStringLiteral("Провери"));
    QCOMPARE(f.control<QGroupBox>("variantsFrame")->title(), QStringLiteral("Варианти"));
    QCOMPARE(f.control<QGroupBox>("paletteFrame")->title(), QStringLiteral("Допустими цветове"));
    QCOMPARE(f.control<QLabel>("title")->text(),
             QStringLiteral("Рисуване - оцветяване на логическа редица"));
}

// Qt Test runs this before the test of the same name, which is then run once for each row.
void LayoutTest::buttonFacesAreFlatInEveryStyle_data()
{
    QTest::addColumn<QString>("style");
    for (const char *style : {"Fusion", "Windows"}) {
        QTest::newRow(style) << QString::fromLatin1(style);
    }
}

void LayoutTest::buttonFacesAreFlatInEveryStyle()
{
    QFETCH(QString, style);
    // Set before the Pupil is made, so that its window is built under the style being tested. The
    // application takes ownership of the style object.
    QApplication::setStyle(QStyleFactory::create(style));
    Pupil f;
    QVERIFY(f.sitDown());
    QList<FlatButton *> buttons;
    for (int i = 0; i < reference::Colours; ++i) {
        buttons << f.paletteButton(i);
    }
    // The order must match the expected colours below, which are looked up by the same index: the
    // palette first, then the clear button in red and the check button in green.
    buttons << f.clearButton() << f.checkButton();
    const QColor expected[] = {reference::colour(0), reference::colour(1), reference::colour(2),
                               reference::colour(3), reference::colour(4), reference::colour(5),
                               reference::colour(6), QColor(255, 0, 0),    QColor(0, 255, 0)};
    for (int i = 0; i < buttons.size(); ++i) {
        FlatButton *button = buttons[i];
        QTest::mouseMove(button, button->rect().center()); // no hover tint either
        const QImage face = button->grab().toImage();
        const QRect inner = FlatButton::colourShown(button->size(), button->isSelected());
        // Corners of the face, clear of the caption and the selection mark.
        for (const QPoint p :
             {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
            QCOMPARE(face.pixelColor(p), expected[i]);
        }
        // A caption or a selection mark legitimately changes pixels within the face, so only
        // plain, unselected buttons are compared pixel by pixel; the others are checked at the
        // corners alone.
        if (button->text().isEmpty() && !button->isSelected()) {
            for (int y = inner.top(); y <= inner.bottom(); ++y) {
                for (int x = inner.left(); x <= inner.right(); ++x) {
                    QCOMPARE(face.pixelColor(x, y), expected[i]);
                }
            }
        }
    }
    // The style belongs to the application and would otherwise carry over into the tests that run
    // after this one.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void LayoutTest::backgroundsHaveTheirColours()
{
    Pupil f;
    QVERIFY(f.sitDown());
    MainWindow *w = &f.window();
    const QImage shot = Screen::shown(*w);
    const QColor lavender(192, 192, 255);
    QCOMPARE(shot.pixelColor(1, 1), lavender);
    QCOMPARE(shot.pixelColor(f.control("title")->geometry().topLeft() + QPoint(2, 2)),
             QColor(255, 192, 128));
    // The variant's geometry is relative to its frame, so the frame's position is added to find it
    // in the picture of the whole window.
    const QRect option = f.variant(2)->geometry().translated(f.control("variantsFrame")->pos());
    // Subtracting (2, -2) moves two pixels left and two down, to a spot inside the option at the
    // far end from its button and the start of its caption.
    QCOMPARE(shot.pixelColor(option.topRight() - QPoint(2, -2)), QColor(255, 128, 255));
    QCOMPARE(shot.pixelColor(f.control("paletteFrame")->geometry().bottomRight() - QPoint(6, 4)),
             lavender);
}

void LayoutTest::oneSerifFontWithCyrillicForTheWholeWindow()
{
    Pupil f;
    QVERIFY(f.sitDown());
    MainWindow *w = &f.window();
    // Times New Roman, or where it is missing the metric-compatible Liberation Serif.
    const QString family = w->font().family();
    QVERIFY2(family == QStringLiteral("Times New Roman") ||
                 family == QStringLiteral("Liberation Serif"),
             qPrintable(family));
    // The font's own family is only what was asked for; QFontInfo tells which one the system
    // actually uses, so a silent substitution fails here.
    QCOMPARE(QFontInfo(w->font()).family(), family);
    QCOMPARE(w->font().pointSize(), 12);
    QCOMPARE(w->font().weight(), QFont::Normal);
    QVERIFY(!w->font().italic());
    for (QWidget *control :
         {static_cast<QWidget *>(f.variant(0)), static_cast<QWidget *>(f.messageBox()),
          static_cast<QWidget *>(f.checkButton())}) {
        QCOMPARE(control->font(), w->font());
    }
    // Asks the font for a Cyrillic glyph, since a matching family name does not prove that the
    // letters are there.
    QVERIFY(QFontMetrics(w->font()).inFontUcs4(0x0416)); // Ж
}

// The hamburger on a transparent ground, at the 32 pixels it is drawn for.
void LayoutTest::iconIsA32PixelIndexedImageWithMask()
{
    Pupil f;
    QVERIFY(f.sitDown());
    const QIcon icon = f.window().windowIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    const QImage image = icon.pixmap(QSize(32, 32)).toImage();
    // Two opposite corners must be fully transparent and the centre fully opaque, which shows that
    // the mask is applied and not inverted.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(31, 31).alpha(), 0);
    QCOMPARE(image.pixelColor(16, 16).alpha(), 255);
}

// Supplies a main() that creates the application object and runs the private slots in the order
// they are declared.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
