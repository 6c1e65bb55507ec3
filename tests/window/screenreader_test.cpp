// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told: the controls' names, the messages as they appear, the
// colour a cell takes, the chosen colour, and each row's given pattern.
#include "pupil.h"
#include "widgets/decoration.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QRegularExpression>

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <functional>

namespace {

// One accessibility event as the platform's bridge would receive it.
struct Told
{
    QString object;
    QAccessible::Event type;
    QString text;        // the name, or for a description change the description
    QVariant value = {}; // the new value of a value change

    friend bool operator==(const Told &a, const Told &b)
    {
        return a.object == b.object && a.type == b.type && a.text == b.text && a.value == b.value;
    }
};

// Events as lines, so that a failed comparison shows them.
QStringList described(const QList<Told> &events)
{
    QStringList lines;
    for (const Told &t : events) {
        QString line;
        QDebug(&line).nospace() << t.object << ' ' << t.type << ' ' << t.text << ' ' << t.value;
        lines << line;
    }
    return lines;
}

QList<Told> told;

void listen(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    if (!iface) {
        return;
    }
    const QAccessible::Text what = event->type() == QAccessible::DescriptionChanged
                                       ? QAccessible::Description
                                       : QAccessible::Name;
    const QVariant value = event->type() == QAccessible::ValueChanged
                               ? static_cast<QAccessibleValueChangeEvent *>(event)->value()
                               : QVariant();
    told.append({event->object() ? event->object()->objectName() : QString(), event->type(),
                 iface->text(what), value});
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The messages that were announced, in order.
QStringList announced()
{
    QStringList messages;
    for (const Told &t : std::as_const(told)) {
        if (t.type == QAccessible::ObjectShow) {
            messages << t.text;
        }
    }
    return messages;
}

// Everything the announcer and its notification told, in order.
QList<Told> toldByTheAnnouncer()
{
    QList<Told> events;
    for (const Told &t : std::as_const(told)) {
        if (t.object == QLatin1String("Announcer") || t.object == QLatin1String("Announcement")) {
            events << t;
        }
    }
    return events;
}

// Every laid-out control that was told that its name or description changed.
QStringList renamed()
{
    static const QRegularExpression laidOut(QStringLiteral("^\\w+\\(\\d+\\)$"));
    QStringList objects;
    for (const Told &t : std::as_const(told)) {
        if ((t.type == QAccessible::NameChanged || t.type == QAccessible::DescriptionChanged) &&
            laidOut.match(t.object).hasMatch()) {
            objects << t.object;
        }
    }
    objects.sort();
    return objects;
}

} // namespace

class ScreenReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { p.reset(); }
    void windowIsAFrameWithItsTitle();
    void announcementsComeFromANotificationInAStatusBar();
    void controlsHaveBulgarianNames();
    void cellNameSaysWhatItHolds();
    void everyMessageIsAnnouncedWhenItAppears_data();
    void everyMessageIsAnnouncedWhenItAppears();
    void eachAnnouncementIsToldOnceInThePlatformsOwnWay();
    void colouringACellSaysItsNewColour();
    void choosingAColourSaysItIsChosen();
    void aDigitIsSpokenAsAClickOnItsSwatch();
    void openCellsTellTheirRowsGivenColours_data();
    void openCellsTellTheirRowsGivenColours();
    void onlyWhatChangedIsRenamed();
    void screenReaderCanColourACell();
    void everyObjectInTheTreeIsNamedOrHoldsNamedOnes();

private:
    std::unique_ptr<Pupil> p;
};

void ScreenReaderTest::initTestCase()
{
    // As when a screen reader is running: the events go to `listen` instead of the
    // platform's bridge.
    QAccessible::installUpdateHandler(listen);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void ScreenReaderTest::init()
{
    p = std::make_unique<Pupil>();
    QVERIFY(p->sitDown());
    told.clear();
}

void ScreenReaderTest::windowIsAFrameWithItsTitle()
{
    QAccessibleInterface *window = accessible(&p->window());
    QCOMPARE(window->role(), QAccessible::Window);
    QVERIFY(window->text(QAccessible::Name)
                .endsWith(QStringLiteral("Рисуване - оцветяване в желан цвят")));
}

// A notification is spoken whatever has the focus; inside a status bar the screen reader
// speaks its text alone.
void ScreenReaderTest::announcementsComeFromANotificationInAStatusBar()
{
    p->chooseVariant(2);
    const auto shown = std::find_if(told.cbegin(), told.cend(), [](const Told &t) {
        return t.type == QAccessible::ObjectShow;
    });
    QVERIFY(shown != told.cend());
    auto *announcement = p->window().findChild<QObject *>(shown->object);
    QVERIFY(announcement);
    QAccessibleInterface *iface = accessible(announcement);
    QCOMPARE(iface->role(), QAccessible::Notification);
    QCOMPARE(iface->parent()->role(), QAccessible::StatusBar);
    QCOMPARE(iface->parent()->parent()->object(), &p->window());
}

void ScreenReaderTest::controlsHaveBulgarianNames()
{
    for (int i = 0; i < reference::Colours; ++i) {
        QAccessibleInterface *button = accessible(p->paletteButton(i));
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), reference::colourName(i));
        // The key that chooses it, from anywhere in the window.
        const QString key = QStringLiteral("клавиш %1").arg(i + 1);
        QCOMPARE(p->paletteButton(i)->toolTip(), reference::colourName(i) + ", " + key);
        QCOMPARE(button->text(QAccessible::Description),
                 i == 0 ? QStringLiteral("избран цвят, ") + key : key);
    }
    QCOMPARE(accessible(p->checkButton())->text(QAccessible::Name), QStringLiteral("Провери"));
    QCOMPARE(accessible(p->clearButton())->text(QAccessible::Name), QStringLiteral("Чисти"));
    QCOMPARE(accessible(p->variant(2))->text(QAccessible::Name), QStringLiteral("Вариант III"));
    QCOMPARE(accessible(p->messageBox())->text(QAccessible::Name), QStringLiteral("Съобщение"));
}

void ScreenReaderTest::cellNameSaysWhatItHolds()
{
    const auto name = [this](int cell) {
        return accessible(p->cell(cell))->text(QAccessible::Name);
    };
    QCOMPARE(name(0), QStringLiteral("Ред 1, кръг 1, червен, даден"));
    QCOMPARE(name(15), QStringLiteral("Ред 3, кръг 4, синьозелен, даден"));
    QCOMPARE(name(10), QStringLiteral("Ред 2, кръг 5, празен"));
    p->pressPalette(5);
    p->clickCell(10);
    QCOMPARE(name(10), QStringLiteral("Ред 2, кръг 5, лилав"));
    p->chooseVariant(4);
    QCOMPARE(name(10), QStringLiteral("Ред 2, кръг 5, празен"));
    QCOMPARE(name(1), QStringLiteral("Ред 1, кръг 2, зелен, даден"));
    // A locked given cell says so.
    QVERIFY(accessible(p->cell(0))->state().disabled);
}

void ScreenReaderTest::everyMessageIsAnnouncedWhenItAppears_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("right continuation") << true;
    QTest::newRow("wrong continuation") << false;
}

// The message box is not where the focus is, so the screen reader would not read it:
// each message is announced as it appears, and the focus stays where it was.
void ScreenReaderTest::everyMessageIsAnnouncedWhenItAppears()
{
    QFETCH(bool, right);
    QVERIFY(p->tabTo(p->variant(0)));
    p->pressSpace();
    QCOMPARE(announced(), QStringList{reference::ColourTheRest});
    told.clear();
    p->press(Qt::Key_Down); // on to "Вариант II", which starts afresh
    QCOMPARE(announced(), QStringList{reference::ColourTheRest});
    QCOMPARE(p->focused(), p->variant(1));

    p->colourContinuation(1);
    if (!right) {
        p->pressPalette(6);
        p->clickCell(17);
    }
    told.clear();
    QVERIFY(p->tabTo(p->checkButton()));
    p->pressSpace();
    QCOMPARE(announced(), QStringList{right ? reference::Right : reference::Wrong});
    QCOMPARE(p->focused(), p->checkButton());

    // The same verdict again is announced again: the pupil asked.
    told.clear();
    p->pressSpace();
    QCOMPARE(announced(), QStringList{right ? reference::Right : reference::Wrong});

    // An emptied message box has nothing to say.
    told.clear();
    p->pressClear();
    QCOMPARE(announced(), QStringList());
}

// Orca hears a message from the notification that appears with it as its name. Qt's UI
// Automation bridge passes on neither, so on Windows the status bar also raises a value
// change with the message as its text, which that bridge hands on as a notification. Each
// platform is told of each message once, its own way, and Linux of nothing more.
void ScreenReaderTest::eachAnnouncementIsToldOnceInThePlatformsOwnWay()
{
    // A whole exercise from the keyboard, and what each step should announce.
    QStringList messages;
    QVERIFY(p->tabTo(p->variant(0)));
    p->pressSpace();
    messages << reference::ColourTheRest;
    const auto colourCell = [&](int cell, int colour) {
        p->press(Qt::Key_1 + colour);
        messages << reference::colourName(colour) + QStringLiteral(", избран цвят");
        QVERIFY(p->tabTo(p->cell(cell)));
        p->pressSpace();
        messages << reference::colourName(colour);
    };
    for (int cell = 0; cell < reference::Cells; ++cell) {
        if (reference::isOpen(cell)) {
            colourCell(cell,
                       reference::Patterns[0][reference::rowOf(cell)][reference::columnOf(cell)]);
        }
    }
    QVERIFY(p->tabTo(p->checkButton()));
    p->pressSpace();
    messages << reference::Right;
    colourCell(17, 6);
    QVERIFY(p->tabTo(p->checkButton()));
    p->pressSpace();
    messages << reference::Wrong;
    p->pressClear();

    QList<Told> expected;
    for (const QString &message : std::as_const(messages)) {
        expected << Told{QStringLiteral("Announcement"), QAccessible::NameChanged, message}
                 << Told{QStringLiteral("Announcement"), QAccessible::ObjectShow, message};
#ifdef Q_OS_WIN
        expected << Told{QStringLiteral("Announcer"), QAccessible::ValueChanged, QString(),
                         message};
#endif
    }
    const QList<Told> events = toldByTheAnnouncer();
    QCOMPARE(described(events), described(expected));
    for (const Told &t : events) {
        if (t.type == QAccessible::ValueChanged) {
            QCOMPARE(t.value.typeId(), QMetaType::QString); // all that the bridge passes on
        }
    }
}

void ScreenReaderTest::colouringACellSaysItsNewColour()
{
    p->chooseVariant(0);
    p->pressPalette(5);
    QVERIFY(p->tabTo(p->cell(11)));
    told.clear();
    p->pressSpace();
    QCOMPARE(announced(), QStringList{QStringLiteral("лилав")});
    QCOMPARE(accessible(p->cell(11))->text(QAccessible::Name),
             QStringLiteral("Ред 2, кръг 6, лилав"));
}

void ScreenReaderTest::choosingAColourSaysItIsChosen()
{
    QVERIFY(p->tabTo(p->paletteButton(3)));
    told.clear();
    p->pressSpace();
    QCOMPARE(announced(), QStringList{QStringLiteral("синьозелен, избран цвят")});
    QCOMPARE(accessible(p->paletteButton(3))->text(QAccessible::Description),
             QStringLiteral("избран цвят, клавиш 4"));
    QCOMPARE(accessible(p->paletteButton(0))->text(QAccessible::Description),
             QStringLiteral("клавиш 1"));
}

// The same words and the same changes of description, with the focus left where it was.
void ScreenReaderTest::aDigitIsSpokenAsAClickOnItsSwatch()
{
    // What a click tells besides the focus it moves.
    const auto toldOfTheChoice = [] {
        QList<Told> choice;
        for (const Told &t : std::as_const(told)) {
            if (t.type == QAccessible::ObjectShow || t.type == QAccessible::NameChanged ||
                t.type == QAccessible::DescriptionChanged) {
                choice << t;
            }
        }
        return choice;
    };
    for (int colour = 0; colour < reference::Colours; ++colour) {
        p->pressPalette((colour + 1) % reference::Colours);
        told.clear();
        p->pressPalette(colour);
        const QList<Told> clicked = toldOfTheChoice();

        p->pressPalette((colour + 1) % reference::Colours);
        QVERIFY(p->tabTo(p->cell(4)));
        told.clear();
        p->press(Qt::Key_1 + colour);
        QCOMPARE(announced(), QStringList{reference::colourName(colour) + ", избран цвят"});
        QVERIFY(toldOfTheChoice() == clicked);
        QCOMPARE(p->focused(), p->cell(4));
    }
}

void ScreenReaderTest::openCellsTellTheirRowsGivenColours_data()
{
    QTest::addColumn<int>("variant"); // -1: as the window opens
    QTest::newRow("at the start") << -1;
    for (int v = 0; v < reference::Variants; ++v) {
        QTest::addRow("variant %d", v) << v;
    }
}

// The given cells take no focus, so a screen reader reaches a row's pattern only
// through its open cells.
void ScreenReaderTest::openCellsTellTheirRowsGivenColours()
{
    QFETCH(int, variant);
    if (variant >= 0) {
        p->chooseVariant(variant);
    }
    for (int cell = 0; cell < reference::Cells; ++cell) {
        if (!reference::isOpen(cell)) {
            continue;
        }
        QStringList given;
        for (int column = 0; column < reference::GivenColumns; ++column) {
            const int row = reference::rowOf(cell);
            given << reference::colourName(variant < 0 ? column
                                                       : reference::Patterns[variant][row][column]);
        }
        QCOMPARE(accessible(p->cell(cell))->text(QAccessible::Description),
                 given.join(QStringLiteral(", ")));
    }
    if (variant == 0) {
        QCOMPARE(accessible(p->cell(4))->text(QAccessible::Description),
                 QStringLiteral("жълт, червен, жълт, червен"));
    }
}

// Each change is told once, and only of the controls it changed.
void ScreenReaderTest::onlyWhatChangedIsRenamed()
{
    p->chooseVariant(0);
    p->pressPalette(2);
    p->clickCell(4);
    told.clear();
    // Variant II differs from variant I in rows 1 and 2 only.
    p->chooseVariant(1);
    QCOMPARE(renamed(), (QStringList{"cell(10)", "cell(11)", "cell(12)", "cell(14)", "cell(16)",
                                     "cell(17)", "cell(4)", "cell(7)", "cell(9)",
                                     // the chosen colour moved
                                     "paletteButton(0)", "paletteButton(2)"}));

    told.clear();
    p->pressPalette(4);
    QCOMPARE(renamed(), (QStringList{"paletteButton(0)", "paletteButton(4)"}));
    told.clear();
    p->clickCell(16);
    QCOMPARE(renamed(), QStringList{"cell(16)"});
    told.clear();
    p->clickCell(16); // the same colour again: nothing new to tell but the colour itself
    QCOMPARE(renamed(), QStringList());
    QCOMPARE(announced(), QStringList{QStringLiteral("син")});
    told.clear();
    p->pressCheck();
    QCOMPARE(renamed(), QStringList());
}

void ScreenReaderTest::screenReaderCanColourACell()
{
    p->chooseVariant(0);
    QAccessibleInterface *palette = accessible(p->paletteButton(4));
    QAccessibleInterface *cell = accessible(p->cell(10));
    QVERIFY(palette->actionInterface());
    QVERIFY(cell->actionInterface());
    QCOMPARE(cell->role(), QAccessible::Button);
    palette->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Qt presses a button for a screen reader with a short animated click.
    QTRY_COMPARE(p->dotColour(10), reference::colour(4));
    QCOMPARE(p->window().puzzle().EntryGrid().at(1, 4).number(), 4);
}

// A screen reader walks the tree from the window; what it can land on must say what it is.
// Only containers (the frames, the status bar) may be nameless, besides the parts of Qt's
// own scrolling text box, and no decoration that only draws (the focus ring) may be in the
// tree at all.
void ScreenReaderTest::everyObjectInTheTreeIsNamedOrHoldsNamedOnes()
{
    QVERIFY(p->tabTo(p->cell(4))); // the focus ring shows
    QStringList nameless;
    QStringList decorations;
    int objects = 0;
    const std::function<void(QAccessibleInterface *, const QString &)> walk =
        [&](QAccessibleInterface *iface, const QString &path) {
            ++objects;
            QObject *object = iface->object();
            const QString here =
                path + QLatin1Char('/') + QString::fromLatin1(object->metaObject()->className());
            if (qobject_cast<Decoration *>(object)) {
                decorations << here;
            }
            if (iface->childCount() == 0 && iface->text(QAccessible::Name).isEmpty() &&
                iface->role() != QAccessible::Notification && // named by the next message
                !path.contains(QLatin1String("/QPlainTextEdit"))) {
                nameless << here;
            }
            for (int i = 0; i < iface->childCount(); ++i) {
                walk(iface->child(i), here);
            }
        };
    walk(accessible(&p->window()), QString());
    QVERIFY(objects > 37);
    QVERIFY2(decorations.isEmpty(), qPrintable(decorations.join(QStringLiteral(", "))));
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral(", "))));
}

QTEST_MAIN(ScreenReaderTest)
#include "screenreader_test.moc"
