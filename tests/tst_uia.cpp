// SPDX-FileCopyrightText: 2026 Perforon developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a Windows screen reader reads of the program through UI Automation,
// from a process of its own (uiareader.exe beside this suite): every control
// by its name and control type, the card by what is punched, and a box as a
// window of its own with its text. A button of the window invoked while a
// box is up does nothing, and one invoked beside a click counts once.
#include "applicationmessagebox.h"
#include "boxanswerer.h"
#include "cardface.h"
#include "recordingmessagebox.h"
#include "showactive.h"
#include "tform1.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace {

// One element of the tree as the reader prints it: its control type and
// name, and the whole line for the log.
struct Element
{
    QString type, name, line;
};

// The reader's elements for the window with the title given, and what an
// invoke asked of it came to. The reader works through this process's
// windows, so the suite keeps answering while it waits, and runs meanwhile
// what it is given.
QList<Element> readTree(const QString &title, const QString &invoke = {}, QString *invoked = nullptr,
                        const std::function<void()> &meanwhile = {})
{
    QProcess reader;
    QStringList arguments{title};
    if (!invoke.isEmpty())
        arguments << QStringLiteral("invoke") << invoke;
    reader.start(QCoreApplication::applicationDirPath() + QStringLiteral("/uiareader.exe"), arguments);
    const auto done = [&] {
        if (meanwhile)
            meanwhile();
        return reader.state() == QProcess::NotRunning;
    };
    if (!QTest::qWaitFor(done, 120000))
        reader.kill();
    QList<Element> tree;
    const QStringList lines =
        QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList fields = line.split(u'|');
        if (fields.first() == QLatin1String("invoke") && invoked)
            *invoked = fields.value(1).trimmed();
        else if (fields.size() >= 3)
            tree.append({fields.at(1), fields.at(2), line});
    }
    if (tree.isEmpty())
        qWarning("uiareader: %s", reader.readAllStandardError().constData());
    return tree;
}

// Invokes the element of that name in the window with the title given
// through UI Automation, from the reader's process, as a screen reader's
// user presses a button. Wine's client carries no Invoke pattern: there the
// reader says so, and the press that Qt's provider makes of an Invoke is
// made in this process instead. False where the reader found no such
// element, or not the one window of that title.
bool invokeThroughUia(const QString &title, QWidget *control, const std::function<void()> &meanwhile = {})
{
    QString invoked;
    readTree(title, QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), &invoked,
             meanwhile);
    if (invoked != QLatin1String("no invoke pattern"))
        return invoked == QLatin1String("invoked");
    QAccessible::queryAccessibleInterface(control)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    return true;
}

bool contains(const QList<Element> &tree, const QString &type, const QString &name)
{
    return std::any_of(tree.begin(), tree.end(),
                       [&](const Element &e) { return e.type == type && e.name == name; });
}

} // namespace

class TestUia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowTree_data();
    void windowTree();
    void boxIsAWindowAndBlocksTheOther();
    void invokeBesideAClickCountsOnce();

private:
    RecordingMessageBox box;
    std::unique_ptr<TForm1> form;
    QList<Element> tree;
};

void TestUia::initTestCase()
{
    // The window after a punch of one line, read once.
    form = std::make_unique<TForm1>(box);
    QVERIFY(showActive(form.get()));
    form->InputMemo->setPlainText(QStringLiteral("HOLZ 42"));
    form->TestBtnClick();
    form->CounterBtnClick();
    form->ReadyBtnClick();
    tree = readTree(QStringLiteral("Perforon"));
    for (const Element &e : std::as_const(tree))
        qInfo("%s", qUtf8Printable(e.line));
    QVERIFY2(!tree.isEmpty(), "UI Automation gave no tree for the window");
}

void TestUia::windowTree_data()
{
    // Each control as the reader finds it, by control type and name; and
    // what Wine's client does not carry (whether it is enabled, a text box's
    // value, the card's description) as Qt's provider reads it in this
    // process.
    QTest::addColumn<QWidget *>("control");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text"); // value or description
    QTest::newRow("window") << static_cast<QWidget *>(form.get()) << "Window"
                            << "Perforon" << true << "";
    QTest::newRow("Ablaufsteuerung") << static_cast<QWidget *>(form->CtrlGroup) << "Group"
                                     << "Ablaufsteuerung" << true << "";
    QTest::newRow("Eingabe-Box") << static_cast<QWidget *>(form->InpGroup) << "Group"
                                 << "Eingabe-Box" << true << "";
    const QList<std::tuple<QPushButton *, const char *, bool>> buttons = {
        {form->StopBtn, "Schließen", true},
        {form->RetryBtn, "Wiederholen", true},
        {form->ReadyBtn, "Lochkarte stanzen", false},
        {form->InputBtn, "Eingabetext löschen", false},
        {form->CounterBtn, "Character Counter", false},
        {form->TestBtn, "Zeichentest", false}};
    for (const auto &[button, name, enabled] : buttons)
        QTest::newRow(name) << static_cast<QWidget *>(button) << "Button" << name << enabled << "";
    QTest::newRow("input box") << static_cast<QWidget *>(form->InputMemo) << "Edit"
                               << "Eingabe-Box" << true << "HOLZ 42";
    QTest::newRow("test field") << static_cast<QWidget *>(form->TestMemo) << "Edit"
                                << "Testfeld für max. 80 Zeiechen" << false << "HOLZ 42";
    QTest::newRow("count") << static_cast<QWidget *>(form->LabelCounter) << "Text"
                           << "7" << true << "";
    QTest::newRow("heading") << static_cast<QWidget *>(form->StaticText3) << "Text"
                             << "Perforon " << true << "";
    QTest::newRow("card") << static_cast<QWidget *>(form->cardFace()) << "Group"
                          << "Lochkarte" << true
                          << "Spalte 1: 12, 8; Spalte 2: 11, 6; Spalte 3: 11, 3; Spalte 4: 0, 9; "
                             "Spalte 6: 4; Spalte 7: 2";
}

void TestUia::windowTree()
{
    QFETCH(QWidget *, control);
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    QVERIFY2(contains(tree, type, name),
             qPrintable(QStringLiteral("no %1 \"%2\" in the tree").arg(type, name)));

    QAccessibleInterface *provided = QAccessible::queryAccessibleInterface(control);
    QCOMPARE(!provided->state().disabled, enabled);
    if (provided->role() == QAccessible::EditableText)
        QCOMPARE(provided->text(QAccessible::Value), text);
    else
        QCOMPARE(provided->text(QAccessible::Description), text);
}

void TestUia::boxIsAWindowAndBlocksTheOther()
{
    // The program's own box: a window of its own, read with its text. And
    // "Character Counter", enabled but blocked by it, invoked through UI
    // Automation brings up no second box. The window read at the start goes
    // first: the reader answers only where one window has the title.
    form.reset();
    ApplicationMessageBox realBox;
    TForm1 window(realBox);
    QVERIFY(showActive(&window));
    window.InputMemo->setPlainText(QStringLiteral("a"));
    QList<Element> boxTree;
    bool invoked = false;
    BoxAnswerer answerer([&](QMessageBox *) {
        boxTree = readTree(QStringLiteral("ACHTUNG"));
        invoked = invokeThroughUia(QStringLiteral("Perforon"), window.CounterBtn);
        // The invoke's click lands once the button has shown it pressed.
        QTRY_VERIFY(!window.CounterBtn->isDown());
    });
    window.TestBtnClick();

    QVERIFY(invoked);
    QCOMPARE(answerer.answered, 1);
    QVERIFY(window.CounterBtn->isEnabled());
    QVERIFY2(!boxTree.isEmpty(), "UI Automation gave no tree for the box");
    QCOMPARE(boxTree.first().type, QStringLiteral("Window"));
    QCOMPARE(boxTree.first().name, QStringLiteral("ACHTUNG"));
    QVERIFY(contains(boxTree, QStringLiteral("Button"), QStringLiteral("OK")));
    QVERIFY(contains(boxTree, QStringLiteral("Text"),
                     QStringLiteral("Eingabetext falsch nur englischsprachige Großbuchstaben, Ziffern sowie "
                                    "Leerzeichen sind zugelassen - bitte korrigieren!")));
}

void TestUia::invokeBesideAClickCountsOnce()
{
    // "Zeichentest" invoked through UI Automation clicks a tenth of a
    // second later; a click on it just after the invoke opens the box at
    // once, and the invoke's click lands while the box is up. One box.
    form.reset();
    ApplicationMessageBox realBox;
    TForm1 window(realBox);
    QVERIFY(showActive(&window));
    QSignalSpy landed(window.TestBtn, &QPushButton::released);
    BoxAnswerer answerer([](QMessageBox *) {}, [&landed] { return landed.count() >= 2; });
    bool clicked = false;
    const auto clickOncePressed = [&] {
        if (!clicked && window.TestBtn->isDown()) {
            clicked = true;
            QTest::mouseClick(window.TestBtn, Qt::LeftButton);
        }
    };
    QVERIFY(invokeThroughUia(QStringLiteral("Perforon"), window.TestBtn, clickOncePressed));
    clickOncePressed();
    QVERIFY2(clicked, "the invoke did not press the button");
    QTRY_VERIFY(landed.count() == 2 && !QApplication::activeModalWidget());
    QCOMPARE(answerer.answered, 1);
}

QTEST_MAIN(TestUia)
#include "tst_uia.moc"
