// SPDX-License-Identifier: GPL-3.0-or-later
// In full screen on a 3840 x 2160 screen the window's text is 92 pixels high, larger than the
// glyphs Qt's painter keeps in its cache by default: the program has Qt cache them all the
// same. Every text must still show, in every kind of control that draws one.
#include "app/application.h"
#include "pupil.h"
#include "window/mainwindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

class LargeTextTest : public QObject
{
    Q_OBJECT

private slots:
    // First a window that opens at its own size, where the text is small, and is then put
    // in full screen: it has drawn every text small before it draws it large.
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(3840, 2160));
        m_window.open();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        QVERIFY(!Screen::shown(m_window).isNull()); // every control drawn at its own size
        m_window.zoom().setFullScreen(true);
        QTRY_COMPARE(m_window.size(), QSize(3840, 2160));
    }

    void textShows_data() { controls(); }
    void textShows()
    {
        QFETCH(QString, control);
        checkTextShows(m_window, control);
    }

    // Then a window that opens in full screen.
    void textShowsInAWindowOpenedInFullScreen_data() { controls(); }
    void textShowsInAWindowOpenedInFullScreen()
    {
        QFETCH(QString, control);
        MainWindow window;
        window.zoom().setFullScreen(true);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(window.size(), QSize(3840, 2160));
        checkTextShows(window, control);
    }

private:
    static void controls()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("the caption") << QStringLiteral("title");
        QTest::newRow("the task text") << QStringLiteral("messageBox");
        QTest::newRow("a button") << QStringLiteral("checkButton");
        QTest::newRow("a variant") << QStringLiteral("variant(2)");
        QTest::newRow("the palette's frame") << QStringLiteral("paletteFrame");
    }

    // The text's dark pixels are there, inside the control's border.
    static void checkTextShows(const MainWindow &window, const QString &control)
    {
        auto *widget = window.findChild<QWidget *>(control);
        QVERIFY(widget);
        if (auto *box = qobject_cast<QPlainTextEdit *>(widget)) {
            widget = box->viewport();
        }
        const QImage shown = Screen(window).of(widget);
        // Inside the border, which the frame and the buttons draw dark too; a frame's
        // caption lies on its top line.
        const bool frame = control.startsWith(QLatin1String("Frame"));
        const QRect inside =
            frame ? QRect(shown.width() / 20, 0, shown.width() / 2, shown.height() / 4)
                  : shown.rect().adjusted(shown.width() / 10, shown.height() / 10,
                                          -shown.width() / 10, -shown.height() / 10);
        int dark = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                dark += qGray(shown.pixel(x, y)) < 64;
            }
        }
        // A letter at this size is a few thousand dark pixels.
        QVERIFY2(dark > 2000, qPrintable(QStringLiteral("%1 dark pixels").arg(dark)));
    }

    MainWindow m_window;
};

// Its own main(): the glyph cache is the Application's.
int main(int argc, char *argv[])
{
    Application app(argc, argv);
    LargeTextTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "largetext_test.moc"
