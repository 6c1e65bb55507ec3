// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it opens: size, controls, texts, colours.
#include "windowfixture.h"

#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleFactory>

class LayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void windowIsFixedWithOnlyACloseButton();
    void cellsStandOnTheirGrid();
    void onlyTheTwoTextBoxesOverlapAndAllFitTheWindow();
    void opensWithTaskStatementAndNoVariantChosen();
    void textsAreExactlyAsWritten();
    void buttonFacesAreFlatInEveryStyle_data();
    void buttonFacesAreFlatInEveryStyle();
    void backgroundsHaveTheirColours();
    void oneSerifFontWithCyrillicForTheWholeWindow();
    void iconIsA32PixelIndexedImageWithMask();
};

void LayoutTest::windowIsFixedWithOnlyACloseButton()
{
    WindowFixture f;
    MainWindow *w = f.window.get();
    QCOMPARE(w->size(), QSize(465, 376));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(w->windowTitle().endsWith(QStringLiteral(" Рисуване - оцветяване в желан цвят")));
    QVERIFY(w->windowTitle().length() >
            QStringLiteral(" Рисуване - оцветяване в желан цвят").length());
}

void LayoutTest::cellsStandOnTheirGrid()
{
    WindowFixture f;
    MainWindow *w = f.window.get();
    // Twips 120, 1320 ... at 15 to a pixel; 500-twip cells round to 33 pixels.
    QCOMPARE(w->Picture1[0]->geometry(), QRect(8, 88, 33, 33));
    QCOMPARE(w->Picture1[5]->geometry(), QRect(208, 88, 33, 33));
    QCOMPARE(w->Picture1[6]->geometry(), QRect(8, 128, 33, 33));
    QCOMPARE(w->Picture1[17]->geometry(), QRect(208, 168, 33, 33));
    // Palette from left to right inside its frame, 360 twips apart.
    for (int i = 0; i < model::PaletteSize; ++i) {
        QCOMPARE(w->Command2[i]->parentWidget(), w->Frame2);
        QCOMPARE(w->Command2[i]->geometry(), QRect(16 + 24 * i, 24, 17, 19));
    }
    QCOMPARE(w->Option1[4]->parentWidget(), w->Frame1);
    QCOMPARE(w->Option1[4]->geometry(), QRect(8, 100, 105, 20));
    // "Провери" to the left of "Чисти", on one line.
    QCOMPARE(w->Command1[1]->geometry(), QRect(256, 176, 73, 25));
    QCOMPARE(w->Command1[0]->geometry(), QRect(384, 176, 73, 25));
}

void LayoutTest::onlyTheTwoTextBoxesOverlapAndAllFitTheWindow()
{
    WindowFixture f;
    MainWindow *w = f.window.get();
    // The laid-out controls are named as in the layout, "Picture1(4)"; the focus ring and
    // the screen reader's announcer are not among them.
    const QList<QWidget *> controls = w->findChildren<QWidget *>(
        QRegularExpression(QStringLiteral("^\\w+\\(\\d+\\)$")), Qt::FindDirectChildrenOnly);
    QCOMPARE(controls.size(), 1 + 2 + 18 + 2 + 2); // label, text boxes, cells, buttons, frames
    for (QWidget *a : controls) {
        if (a->isVisible()) {
            QVERIFY2(w->rect().contains(a->geometry()), qPrintable(a->objectName()));
        }
        for (QWidget *b : controls) {
            const bool textBoxes = a->objectName().startsWith(QStringLiteral("Text1")) &&
                                   b->objectName().startsWith(QStringLiteral("Text1"));
            if (a != b && !textBoxes) {
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + QLatin1Char(' ') + b->objectName()));
            }
        }
    }
    QVERIFY(!w->Text1[1]->isVisible());
    QVERIFY(w->Text1[0]->verticalScrollBar()->isVisible());
}

void LayoutTest::opensWithTaskStatementAndNoVariantChosen()
{
    WindowFixture f;
    MainWindow *w = f.window.get();
    QPlainTextEdit *box = w->Text1[0];
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(box->verticalScrollBar()->maximum() > 0); // longer than the box: it scrolls
    QVERIFY(f.message().startsWith(QStringLiteral("Да се реализира проект")));
    for (QRadioButton *option : w->Option1) {
        QVERIFY(!option->isChecked());
    }
    for (int cell = 0; cell < model::CellCount; ++cell) {
        QCOMPARE(w->Picture1[cell]->isEnabled(), model::isOpenCell(model::Int16(cell)));
    }
}

void LayoutTest::textsAreExactlyAsWritten()
{
    struct Text
    {
        const char *resource;
        int characters, lines;
        const char *lastLine;
    };
    const Text texts[] = {
        {":/texts/task.txt", 1011, 22, "Изтриват се всички оцветявания, направени от потребителя."},
        {":/texts/saying.txt", 118, 3, "било. "}};
    WindowFixture f;
    for (int i = 0; i < 2; ++i) {
        QFile file(QString::fromUtf8(texts[i].resource));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QCOMPARE(text.size(), texts[i].characters);
        QVERIFY(text.endsWith(QStringLiteral("\r\n")));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size() - 1, texts[i].lines);
        QCOMPARE(lines[lines.size() - 2], QString::fromUtf8(texts[i].lastLine));
        QCOMPARE(f.window->Text1[i]->toPlainText(),
                 QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    // The statement as a teacher would spell it.
    QVERIFY(f.message().contains(QStringLiteral("Всяка редица съдържа по 2")));
    QVERIFY(f.message().contains(QStringLiteral("на всяка от редиците формират")));
    const QStringList captions = {QStringLiteral("Вариант I"), QStringLiteral("Вариант II"),
                                  QStringLiteral("Вариант III"), QStringLiteral("Вариант IV"),
                                  QStringLiteral("Вариант V")};
    for (int i = 0; i < model::VariantCount; ++i) {
        QCOMPARE(f.window->Option1[i]->text(), captions[i]);
    }
    QCOMPARE(f.window->Command1[0]->text(), QStringLiteral("Чисти"));
    QCOMPARE(f.window->Command1[1]->text(), QStringLiteral("Провери"));
    QCOMPARE(f.window->Frame1->title(), QStringLiteral("Варианти"));
    QCOMPARE(f.window->Frame2->title(), QStringLiteral("Допустими цветове"));
    QCOMPARE(f.window->Label1[0]->text(),
             QStringLiteral("Рисуване - оцветяване на логическа редица"));
}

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
    QApplication::setStyle(QStyleFactory::create(style));
    WindowFixture f;
    MainWindow *w = f.window.get();
    QList<FlatButton *> buttons(w->Command2.begin(), w->Command2.end());
    buttons << w->Command1[0] << w->Command1[1];
    const QColor expected[] = {f.palette(0), f.palette(1),      f.palette(2),
                               f.palette(3), f.palette(4),      f.palette(5),
                               f.palette(6), QColor(255, 0, 0), QColor(0, 255, 0)};
    for (int i = 0; i < buttons.size(); ++i) {
        FlatButton *button = buttons[i];
        QTest::mouseMove(button, button->rect().center()); // no hover tint either
        const QImage face = button->grab().toImage();
        const int edge = FlatButton::BorderWidth + (button->isSelected() ? FlatButton::MarkWidth : 0);
        const QRect inner = button->rect().adjusted(edge, edge, -edge, -edge);
        // Corners of the face, clear of the caption and the selection mark.
        for (const QPoint p :
             {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
            QCOMPARE(face.pixelColor(p), expected[i]);
        }
        if (button->text().isEmpty() && !button->isSelected()) {
            for (int y = inner.top(); y <= inner.bottom(); ++y) {
                for (int x = inner.left(); x <= inner.right(); ++x) {
                    QCOMPARE(face.pixelColor(x, y), expected[i]);
                }
            }
        }
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void LayoutTest::backgroundsHaveTheirColours()
{
    WindowFixture f;
    MainWindow *w = f.window.get();
    const QImage shot = w->grab().toImage();
    const QColor lavender(192, 192, 255);
    QCOMPARE(shot.pixelColor(1, 1), lavender);
    QCOMPARE(shot.pixelColor(w->Label1[0]->geometry().topLeft() + QPoint(2, 2)),
             QColor(255, 192, 128));
    const QRect option = w->Option1[2]->geometry().translated(w->Frame1->pos());
    QCOMPARE(shot.pixelColor(option.topRight() - QPoint(2, -2)), QColor(255, 128, 255));
    QCOMPARE(shot.pixelColor(w->Frame2->geometry().bottomRight() - QPoint(6, 4)), lavender);
}

void LayoutTest::oneSerifFontWithCyrillicForTheWholeWindow()
{
    WindowFixture f;
    MainWindow *w = f.window.get();
    // Times New Roman, or where it is missing the metric-compatible Liberation Serif.
    const QString family = w->font().family();
    QVERIFY2(family == QStringLiteral("Times New Roman") ||
                 family == QStringLiteral("Liberation Serif"),
             qPrintable(family));
    QCOMPARE(QFontInfo(w->font()).family(), family);
    QCOMPARE(w->font().pointSize(), 12);
    QCOMPARE(w->font().weight(), QFont::Normal);
    QVERIFY(!w->font().italic());
    for (QWidget *control :
         {static_cast<QWidget *>(w->Option1[0]), static_cast<QWidget *>(w->Text1[0]),
          static_cast<QWidget *>(w->Command1[1])}) {
        QCOMPARE(control->font(), w->font());
    }
    QVERIFY(QFontMetrics(w->font()).inFontUcs4(0x0416)); // Ж
}

void LayoutTest::iconIsA32PixelIndexedImageWithMask()
{
    WindowFixture f;
    const QImage icon(QStringLiteral(":/icons/colour-sequence-32.png"));
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QVERIFY(icon.hasAlphaChannel());
    QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(icon.pixelColor(16, 16).alpha(), 255);
    QVERIFY(!f.window->windowIcon().isNull());
    QVERIFY(f.window->windowIcon().availableSizes().contains(QSize(32, 32)));
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
