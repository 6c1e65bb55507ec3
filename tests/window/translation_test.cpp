// SPDX-License-Identifier: GPL-3.0-or-later
// What the real application object sets up: Qt's own texts in the window are Bulgarian
// too, whatever the locale; and the desktop knows the window by its desktop entry.
#include "app/application.h"
#include "pupil.h"

#include <QFileInfo>
#include <QMenu>
#include <QPointer>

class TranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void messageBoxContextMenuIsBulgarian();
    void desktopFileNameIsTheInstalledEntrysId();
};

// A Wayland dock finds the window's name and icon by the desktop entry's id, the entry's
// file name without ".desktop"; with any other name it shows a generic one.
void TranslationTest::desktopFileNameIsTheInstalledEntrysId()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no desktop entries; its Start-menu shortcut names the program");
#endif
    const QString entry = QStringLiteral(DESKTOP_ENTRIES) + QLatin1Char('/') +
                          QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
    QVERIFY2(QFileInfo(entry).isFile(), qPrintable(entry + QStringLiteral(" is not installed")));
}

void TranslationTest::messageBoxContextMenuIsBulgarian()
{
    Pupil pupil;
    QVERIFY(pupil.sitDown());

    // A right-click on the text, as a pupil makes it: through the window, which turns the
    // click into the request for a context menu.
    QWidget *text = pupil.messageBox()->viewport();
    QTest::mouseClick(pupil.window().windowHandle(), Qt::RightButton, Qt::NoModifier,
                      text->mapTo(&pupil.window(), text->rect().center()));
    QPointer<QMenu> menu;
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));

    QStringList texts; // without the shortcut after the tab
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator()) {
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0));
        }
    }
    QVERIFY2(texts.contains(QStringLiteral("&Копиране")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("Избиране на всичко")), qPrintable(texts.join(u'|')));

    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu || !menu->isVisible());
}

// Its own main(): the translations are the Application's.
int main(int argc, char *argv[])
{
    Application app(argc, argv);
    TranslationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "translation_test.moc"
