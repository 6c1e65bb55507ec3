// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in the window are Bulgarian too, whatever the locale.
#include "application.h"
#include "pupil.h"

#include <QMenu>
#include <QPointer>

class TranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void messageBoxContextMenuIsBulgarian();
};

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
