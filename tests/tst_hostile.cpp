// SPDX-FileCopyrightText: 2023-2026 Perforon developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "applicationmessagebox.h"
#include "boxanswerer.h"
#include "hollerith.h"
#include "recordingmessagebox.h"
#include "showactive.h"
#include "tform1.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <bitset>

namespace {

// A line of the box as the card sees it: characters of the card code stay,
// everything else becomes one rejected character; a line break is two.
std::string cardView(const QString &text)
{
    std::string view;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            view += "\r\n";
        } else if (c.unicode() < 0x80 && inCardCode(char(c.unicode()))) {
            view += char(c.unicode());
        } else {
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            view += '\x01';
        }
    }
    return view;
}

// The routes by which the operator, or assistive technology on the
// operator's behalf, could reach the window while a box is up.
enum class Route {
    MouseAndKeys,
    AccessiblePress,
    AccessiblePressLandingLate, // once the box has closed
    AccessibleText,
    AccessibleFocus,
    AccessibleCaret
};

// A second press that comes beside an accessible one: the mouse's, a key's,
// or a click from a timer or a posted call, which reach the program from the
// event loop by routes of their own.
enum class Press { Click, Enter, Space, Timer, PostedCall };

void pressAccessibly(QWidget *button)
{
    QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
}

QString repeated(const QString &piece, qsizetype size)
{
    QString text;
    text.reserve(size + piece.size());
    while (text.size() < size)
        text += piece;
    return text;
}

} // namespace

Q_DECLARE_METATYPE(Route)
Q_DECLARE_METATYPE(Press)

class TestHostile : public QObject
{
    Q_OBJECT

private slots:
    void pastedTexts_data();
    void pastedTexts();
    void inputWhileABoxIsUpIsBlocked_data();
    void inputWhileABoxIsUpIsBlocked();
    void twoPressesAtOnceCountOnce_data();
    void twoPressesAtOnceCountOnce();
    void burstOfKeysAndClicks();
};

void TestHostile::pastedTexts_data()
{
    QTest::addColumn<QString>("text");
    const qsizetype mebibyte = 1 << 20;
    QTest::newRow("1 MiB in one line") << repeated("HOLZ 42 a ", mebibyte);
    QTest::newRow("1 MiB of lines") << repeated("ZU FLOESZEN\n", mebibyte);
    QTest::newRow("NUL and control characters")
        << QString("A") + QChar(0) + "B\t\x1b\x7f" + QChar(0x85) + "C";
    QTest::newRow("outside Windows-1252") << QString::fromUtf8("ΩЖあ\u200B\uFFFFZ");
    QTest::newRow("emoji") << QString::fromUtf8("A😀B🃏\U0001F1E9\U0001F1EA");
    QTest::newRow("only line breaks") << QString(90, '\n');
    QTest::newRow("80 columns and more") << QString(79, 'X') + QString::fromUtf8("😀😀") + "Y";
    // Characters that Qt's plain-text conversions change: the box's own text
    // keeps them, and so must what the checks read.
    QTest::newRow("no-break space") << QString("A") + QChar(QChar::Nbsp) + "B";
    QTest::newRow("line and paragraph separators") << QString("A") + QChar(QChar::LineSeparator) + "B"
            + QChar(QChar::ParagraphSeparator) + "C" + QChar(0xFDD0) + "D";
}

void TestHostile::pastedTexts()
{
    QFETCH(QString, text);
    RecordingMessageBox box;
    TForm1 form(box);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QTest::mouseClick(form.InputBtn, Qt::LeftButton);
    QApplication::clipboard()->setText(text);
    form.InputMemo->setFocus();
    QTest::keyClick(form.InputMemo, Qt::Key_V, Qt::ControlModifier);

    const std::string view = cardView(form.InputMemo->document()->toRawText());
    QTest::mouseClick(form.TestBtn, Qt::LeftButton);
    QTest::mouseClick(form.CounterBtn, Qt::LeftButton);
    QCOMPARE(form.LabelCounter->text(), QString::number(view.size()));
    // A long count shows whole.
    QVERIFY(form.LabelCounter->width() >= form.LabelCounter->sizeHint().width());
    QCOMPARE(form.StaticText6->isVisible(), view.size() > 80);
    QCOMPARE(box.takeBoxes().size(), 2);

    QTest::mouseClick(form.ReadyBtn, Qt::LeftButton);
    std::bitset<CardPositions> expected;
    qsizetype rejections = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(view.size(), 80); ++i) {
        rejections += inCardCode(view[i]) ? 0 : 1;
        for (int position : expectedPositions(view[i]))
            expected.set(std::size_t(position - 1) * 80 + i);
    }
    QCOMPARE(box.takeBoxes().size(), rejections);
    QVERIFY(rejections <= 80);
    QCOMPARE(form.card().holes(), expected);
    QVERIFY(form.RetryBtn->isEnabled() && !form.ReadyBtn->isEnabled());

    // Still answering: a queued event is handled at once.
    bool handled = false;
    QTimer::singleShot(0, &form, [&handled] { handled = true; });
    QTRY_VERIFY_WITH_TIMEOUT(handled, 1000);
}

void TestHostile::inputWhileABoxIsUpIsBlocked_data()
{
    QTest::addColumn<Route>("route");
    QTest::newRow("mouse clicks and keys") << Route::MouseAndKeys;
    QTest::newRow("accessible presses") << Route::AccessiblePress;
    QTest::newRow("accessible presses landing after the box") << Route::AccessiblePressLandingLate;
    QTest::newRow("accessible text changes") << Route::AccessibleText;
    QTest::newRow("accessible focus moves") << Route::AccessibleFocus;
    QTest::newRow("accessible caret and selection") << Route::AccessibleCaret;
}

void TestHostile::inputWhileABoxIsUpIsBlocked()
{
    // While a box is up, whatever is aimed at the window is dropped: the
    // punch runs to its end undisturbed, whatever was pressed or typed.
    QFETCH(Route, route);
    ApplicationMessageBox realBox;
    TForm1 form(realBox);
    QVERIFY(showActive(&form));

    const QList<QPushButton *> buttons = {form.RetryBtn, form.ReadyBtn, form.CounterBtn,
                                          form.StopBtn,  form.TestBtn,  form.InputBtn};
    form.InputMemo->setPlainText("AbCdEfGhIj\n\n");
    const QList<QWidget *> memos = {form.InputMemo, form.TestMemo};
    int moved = 0;
    // An accessible press clicks a tenth of a second later: a box stays up
    // till every press made while it was up has landed, or is dismissed at
    // once.
    auto landed = [&buttons] {
        return std::none_of(buttons.begin(), buttons.end(), [](QPushButton *b) { return b->isDown(); });
    };
    BoxAnswerer answerer(
        [&](QMessageBox *) {
            QWindow *window = form.windowHandle();
            const QWidget *focus = form.focusWidget();
            const QTextCursor caret = form.InputMemo->textCursor();
            switch (route) {
            case Route::MouseAndKeys:
                for (QPushButton *b : buttons)
                    QTest::mouseClick(window, Qt::LeftButton, {}, b->mapTo(&form, b->rect().center()));
                for (Qt::Key key : {Qt::Key_W, Qt::Key_Escape, Qt::Key_C, Qt::Key_Return})
                    QTest::keyClick(window, key);
                QTest::keyClick(window, Qt::Key_W, Qt::AltModifier);
                break;
            case Route::AccessiblePress:
            case Route::AccessiblePressLandingLate:
                for (QPushButton *b : buttons)
                    pressAccessibly(b);
                break;
            case Route::AccessibleFocus:
                for (QWidget *w : memos + QList<QWidget *>(buttons.begin(), buttons.end()))
                    QAccessible::queryAccessibleInterface(w)->actionInterface()->doAction(
                        QAccessibleActionInterface::setFocusAction());
                break;
            case Route::AccessibleCaret:
                for (QWidget *memo : memos) {
                    QAccessibleTextInterface *text =
                        QAccessible::queryAccessibleInterface(memo)->textInterface();
                    text->setCursorPosition(1);
                    text->setSelection(0, 2, 4);
                    text->addSelection(3, 5);
                    text->removeSelection(0);
                    text->scrollToSubstring(6, 8);
                }
                break;
            case Route::AccessibleText:
                for (QWidget *memo : memos) {
                    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(memo);
                    box->editableTextInterface()->insertText(0, QStringLiteral("X"));
                    box->editableTextInterface()->deleteText(0, 1);
                    box->editableTextInterface()->replaceText(0, -1, QStringLiteral("Y"));
                    box->setText(QAccessible::Value, QStringLiteral("Z"));
                }
                break;
            }
            const QTextCursor after = form.InputMemo->textCursor();
            if (form.focusWidget() != focus || after.position() != caret.position()
                || after.anchor() != caret.anchor())
                ++moved;
        },
        [&] { return route == Route::AccessiblePressLandingLate || landed(); });
    QTest::mouseClick(form.TestBtn, Qt::LeftButton);
    QTest::mouseClick(form.CounterBtn, Qt::LeftButton);
    QTest::mouseClick(form.ReadyBtn, Qt::LeftButton);
    QTRY_VERIFY(landed());

    QCOMPARE(answerer.answered, 2 + 5 + 4); // test, count, five lower-case letters, two line breaks
    QCOMPARE(moved, 0);
    QVERIFY(form.isVisible());
    QVERIFY(form.RetryBtn->isEnabled());
    QVERIFY(!form.ReadyBtn->isEnabled() && !form.TestBtn->isEnabled() && !form.InputBtn->isEnabled());
    QCOMPARE(form.card().holes().count(), 10u); // A C E G I: zone and digit each
    QCOMPARE(form.InputMemo->toPlainText(), QStringLiteral("AbCdEfGhIj\n\n"));
    QCOMPARE(form.TestMemo->toPlainText(), QStringLiteral("AbCdEfGhIj\n\n"));
}

void TestHostile::twoPressesAtOnceCountOnce_data()
{
    QTest::addColumn<QString>("accessible"); // the button pressed accessibly
    QTest::addColumn<QString>("button");     // the button pressed just after
    QTest::addColumn<Press>("press");
    QTest::addColumn<int>("boxes");
    const QList<QPair<const char *, Press>> presses = {
        {"click", Press::Click}, {"Enter", Press::Enter}, {"Space", Press::Space}};
    for (const char *button : {"TestBtn", "CounterBtn", "ReadyBtn"}) {
        for (const auto &[name, press] : presses)
            QTest::addRow("%s: accessible press, then %s", button, name) << button << button << press << 1;
    }
    QTest::newRow("TestBtn: accessible press, then a timer's click")
        << QString("TestBtn") << QString("TestBtn") << Press::Timer << 1;
    QTest::newRow("ReadyBtn: accessible press, then a posted call's click")
        << QString("ReadyBtn") << QString("ReadyBtn") << Press::PostedCall << 1;
    // A late click on a button that stays enabled while the box is up, and
    // one on a button that a step without a box has disabled.
    QTest::newRow("RetryBtn pressed accessibly, then CounterBtn clicked")
        << QString("RetryBtn") << QString("CounterBtn") << Press::Click << 1;
    QTest::newRow("CounterBtn pressed accessibly, then RetryBtn clicked")
        << QString("CounterBtn") << QString("RetryBtn") << Press::Click << 0;
}

void TestHostile::twoPressesAtOnceCountOnce()
{
    // An accessible press clicks a tenth of a second later, from the
    // button's timer; a click, Enter or Space just after it opens the step's
    // box at once, and the late click lands while that box is up. Together
    // they count once: one box, one run of a step. (The other order, an
    // accessible press while the box is up, is a row of the test above.)
    QFETCH(QString, accessible);
    QFETCH(QString, button);
    QFETCH(Press, press);
    QFETCH(int, boxes);
    ApplicationMessageBox realBox;
    TForm1 form(realBox);
    QVERIFY(showActive(&form));
    auto *late = form.findChild<QPushButton *>(accessible);
    auto *b = form.findChild<QPushButton *>(button);
    // Each click lands with the button's release, before its handler runs,
    // and ends with its clicked signal, after it.
    QSignalSpy landed(late, &QPushButton::released);
    QSignalSpy clicked(late, &QPushButton::clicked);
    const int landings = late == b ? 2 : 1;
    // The step's box stays up till the clicks have landed.
    bool pressed = false;
    BoxAnswerer answerer([](QMessageBox *) {}, [&] { return !pressed || landed.count() >= landings; });
    form.InputMemo->setPlainText("Ab"); // one rejection when punched
    for (QPushButton *step : {form.TestBtn, form.CounterBtn}) {
        if (b->isEnabled() && late->isEnabled())
            break;
        QTest::mouseClick(step, Qt::LeftButton);
    }
    QVERIFY(b->isEnabled() && late->isEnabled());
    const QString text = b == form.RetryBtn ? QString() : form.InputMemo->toPlainText();
    landed.clear();
    clicked.clear();
    const int before = answerer.answered;
    pressed = true;

    pressAccessibly(late);
    if (press == Press::Click) {
        QTest::mouseClick(b, Qt::LeftButton);
    } else if (press == Press::Timer) {
        QTimer::singleShot(0, b, &QPushButton::click);
    } else if (press == Press::PostedCall) {
        QMetaObject::invokeMethod(b, &QPushButton::click, Qt::QueuedConnection);
    } else {
        b->setFocus();
        QTest::keyClick(b, press == Press::Enter ? Qt::Key_Return : Qt::Key_Space);
    }
    QTRY_VERIFY(clicked.count() == landings && !QApplication::activeModalWidget());
    QCOMPARE(answerer.answered - before, boxes);
    QCOMPARE(form.InputMemo->toPlainText(), text); // the repeat step ran only where clicked
}

void TestHostile::burstOfKeysAndClicks()
{
    // Many presses in a row with the boxes answered as they come: every
    // step runs to its end, and the window always stands in a state of the
    // sequence with a card that matches what was punched.
    RecordingMessageBox box;
    TForm1 form(box);
    QVERIFY(showActive(&form));

    QList<QPushButton *> buttons = {form.InputBtn, form.TestBtn, form.CounterBtn, form.ReadyBtn,
                                    form.RetryBtn};
    const QSet<QString> states = {"110001", "001011", "000111", "000011", "110011"};
    for (int round = 0; round < 200; ++round) {
        QPushButton *b = buttons.at(round % buttons.size());
        QTest::mouseClick(b, Qt::LeftButton); // a disabled button ignores it
        // Enter and Esc wherever the focus is, short of closing the window.
        if (QApplication::focusWidget() != form.StopBtn)
            QTest::keyClick(QApplication::focusWidget(), round % 3 ? Qt::Key_Return : Qt::Key_Escape);
        if (round % 7 == 0)
            QTest::keyClick(form.windowHandle(), Qt::Key_W, Qt::AltModifier);
        if (round % 11 == 0)
            form.InputMemo->setPlainText(round % 2 ? "AB" : "Z9x");

        QString flags;
        for (QPushButton *s :
             {form.InputBtn, form.TestBtn, form.CounterBtn, form.ReadyBtn, form.RetryBtn, form.StopBtn})
            flags += s->isEnabled() ? '1' : '0';
        QVERIFY2(states.contains(flags), qPrintable(flags));
        // The card holds nothing but whole characters of the card code.
        const auto holes = form.card().holes();
        for (int column = 1; column <= 80; ++column) {
            int zone = 0, digit = 0;
            for (int p = 1; p <= 12; ++p)
                (p <= 2 ? zone : digit) += holes.test(std::size_t((p - 1) * 80 + column - 1)) ? 1 : 0;
            QVERIFY(zone + digit <= 3);
        }
    }
}

QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"
