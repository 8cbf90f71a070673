// SPDX-FileCopyrightText: 2023-2026 Perforon developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "applicationmessagebox.h"
#include "boxanswerer.h"
#include "cardface.h"
#include "groupboxstyle.h"
#include "lightcolours.h"
#include "recordingmessagebox.h"
#include "showactive.h"
#include "tform1.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QtTest>

#include <cmath>

namespace {

// WCAG's contrast ratio of two colours: 21 for black on white, 1 for equals.
double luminance(QRgb rgb)
{
    auto channel = [](int c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Black print on a light card reads at 7:1 or better (WCAG's enhanced
// level); the window's own texts at 4.5:1.
constexpr double PrintContrast = 7.0;
constexpr double TextContrast = 4.5;
constexpr QPoint BlankOfCard(12, 200); // left of column 1, between two digit rows
constexpr QPoint BlankOfWindow(6, 6);  // inside the panel's bevel
// A group caption's ink: its first column a little in from the box's left
// edge, its middle on the frame's top line within a pixel or two, and the
// line open no further than a few pixels beside it; all within a band at
// the box's top.
constexpr int CaptionInMin = 7;
constexpr int CaptionInMax = 11;
constexpr int CaptionOffLine = 2;
constexpr int LineOpen = 5;
constexpr int CaptionBand = 16;     // above the first control of any group box
constexpr double InkContrast = 1.5; // a pixel this far from the window's colour is ink
constexpr int ButtonInset = 3;      // inside a button's frame
constexpr int LightGrey = 160;      // the least grey level a light face has
constexpr int OtherWindowGap = 40;  // another window stands this far right of this one
constexpr QSize OtherWindowSize(300, 200);

// Whether an image has a pixel of a colour, or near it where a glyph's edge
// blends it with what is behind.
bool hasColour(const QImage &image, QColor colour)
{
    constexpr int Near = 48;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAbs(qRed(p) - colour.red()) <= Near && qAbs(qGreen(p) - colour.green()) <= Near
                && qAbs(qBlue(p) - colour.blue()) <= Near)
                return true;
        }
    }
    return false;
}

QPalette paletteOf(QColor window, QColor text)
{
    QPalette palette(window);
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, window);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, text);
    return palette;
}

} // namespace

// The window under other desktops' colours and widget styles, as the screen
// shows it: the card reads as on a light desktop, and the group captions
// stand at their places in an etched frame.
class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void readsAsOnALightDesktop_data();
    void readsAsOnALightDesktop();
    void ownColoursWhileInactive_data();
    void ownColoursWhileInactive();

private:
    QPalette desktop; // the platform's own, before the program changes it
    RecordingMessageBox box;
    TForm1 *form = nullptr;
};

void TestTheme::initTestCase()
{
    desktop = QApplication::palette();
    qInfo("The platform chose the style %s", qPrintable(QApplication::style()->name()));
    // The tier with a dark desktop theme says so; it must have taken.
    if (qEnvironmentVariableIsSet("PERFORON_DARK_DESKTOP"))
        QVERIFY2(isDark(desktop), "the desktop theme gave no dark palette");
}

void TestTheme::cleanup()
{
    delete form;
    form = nullptr;
    delete GroupBoxStyle::instance(); // made anew over the next row's style
}

void TestTheme::readsAsOnALightDesktop_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("lightKept"); // a light palette stays as it is
    const QPalette dark = paletteOf(QColor(45, 45, 45), QColor(230, 230, 230));
    const QPalette contrastBlack = paletteOf(Qt::black, Qt::white);
    const QPalette contrastWhite = paletteOf(Qt::white, Qt::black);
    // Fusion and Windows come with Qt; Adwaita and Breeze where installed.
    for (const QString &style : QStyleFactory::keys()) {
        const QByteArray name = style.toUtf8();
        QTest::addRow("%s, desktop", name.data()) << style << desktop << false;
        QTest::addRow("%s, dark", name.data()) << style << dark << false;
        QTest::addRow("%s, high contrast black", name.data()) << style << contrastBlack << false;
        QTest::addRow("%s, high contrast white", name.data()) << style << contrastWhite << true;
    }
}

void TestTheme::readsAsOnALightDesktop()
{
    QFETCH(QString, style);
    QFETCH(QPalette, palette);
    QFETCH(bool, lightKept);
    QApplication::setStyle(style);
    QApplication::setPalette(palette);
    const QColor given = QApplication::palette().color(QPalette::Window);
    keepLightColours();
    if (lightKept)
        QCOMPARE(QApplication::palette().color(QPalette::Window), given);

    form = new TForm1(box);
    QVERIFY(showActive(form));
    form->InputMemo->setPlainText(QStringLiteral("A"));
    form->ReadyBtnClick();
    QVERIFY(screenShowsWidget(form->HoleCardGroup));
    const QImage screen = onScreen(form, form->rect());
    const QPoint card = form->HoleCardGroup->mapTo(form, QPoint());
    auto darkest = [&screen](QRect r) {
        QRgb ink = qRgb(255, 255, 255);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink = luminance(screen.pixel(x, y)) < luminance(ink) ? screen.pixel(x, y) : ink;
        return ink;
    };

    // The window is light, its text dark.
    const QRgb window = screen.pixel(BlankOfWindow);
    QVERIFY2(qGray(window) > LightGrey, qPrintable(QColor(window).name()));
    QVERIFY(contrast(window, darkest(form->StaticText7->geometry())) >= TextContrast);

    // The buttons' captions on their faces, beside the caption.
    for (QPushButton *button : {form->StopBtn, form->InputBtn, form->TestBtn}) {
        const QRect face = button->geometry().translated(button->parentWidget()->mapTo(form, QPoint()));
        const QRgb beside = screen.pixel(face.right() - ButtonInset, face.center().y());
        QVERIFY2(
            contrast(beside, darkest(face.adjusted(ButtonInset, ButtonInset, -ButtonInset, -ButtonInset)))
                >= TextContrast,
            qPrintable(button->text()));
    }

    // Column numbers, digits and a hole mark, black on the light card.
    const QRgb paper = screen.pixel(card + BlankOfCard);
    QVERIFY2(qGray(paper) > LightGrey, qPrintable(QColor(paper).name()));
    const auto &labels = form->cardFace()->labels();
    for (const QRect &r : {labels.at(0).rect, labels.at(320).rect, CardFace::holeRect(flatIndex(1, 1))})
        QVERIFY(contrast(paper, darkest(r.translated(form->cardFace()->pos() + card))) >= PrintContrast);

    // Each caption as the screen shows it, found by its ink above the
    // frame's top line: a little in from the box's corner, its middle on
    // that line, which is left open just beside it and runs whole from the
    // corner to the caption and from beside it to the box's right edge; the
    // left line runs whole down from the corner.
    for (QGroupBox *group : {form->CtrlGroup, form->InpGroup, form->HoleCardGroup}) {
        const QByteArray title = group->title().toUtf8();
        const QRect outline = group->geometry().translated(group->parentWidget()->mapTo(form, QPoint()));
        int line = outline.top();
        while (line < outline.top() + CaptionBand && screen.pixel(outline.left(), line) == window)
            ++line;
        const QRgb frame = screen.pixel(outline.left(), line);
        QVERIFY2(frame != window, title.data());
        // The ink above the line gives the caption's columns; below it, in
        // those columns only, where the line is open, its lower half.
        QRect ink;
        auto inkIn = [&](int x0, int x1, int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    if (contrast(screen.pixel(x, y), window) >= InkContrast)
                        ink |= QRect(x, y, 1, 1);
                }
            }
        };
        inkIn(outline.left() + 1, outline.right(), outline.top(), line);
        if (!ink.isEmpty())
            inkIn(ink.left(), ink.right() + 1, line, outline.top() + CaptionBand);
        QVERIFY2(!ink.isEmpty() && contrast(window, darkest(ink)) >= TextContrast, title.data());
        QVERIFY2(ink.left() - outline.left() >= CaptionInMin && ink.left() - outline.left() <= CaptionInMax,
                 qPrintable(title + ' ' + QByteArray::number(ink.left() - outline.left())));
        QVERIFY2(qAbs(ink.center().y() - line) <= CaptionOffLine,
                 qPrintable(title + ' ' + QByteArray::number(ink.center().y() - line)));
        QVERIFY2(screen.pixel(ink.left() - 1, line) != frame && screen.pixel(ink.right() + 1, line) != frame,
                 title.data());
        auto whole = [&](QPoint from, QPoint step, QPoint to) {
            for (QPoint p = from; p != to + step; p += step) {
                if (screen.pixel(p) != frame)
                    return false;
            }
            return true;
        };
        QVERIFY2(whole({outline.left(), line}, {1, 0}, {ink.left() - LineOpen, line}), title.data());
        QVERIFY2(whole({ink.right() + LineOpen, line}, {1, 0}, {outline.right() - 1, line}), title.data());
        QVERIFY2(whole({outline.left(), line}, {0, 1}, {outline.left(), outline.bottom() - 1}), title.data());
    }
}

void TestTheme::ownColoursWhileInactive_data()
{
    QTest::addColumn<bool>("boxUp"); // else another window is active
    QTest::newRow("behind a box") << true;
    QTest::newRow("another window active") << false;
}

void TestTheme::ownColoursWhileInactive()
{
    // The window's own colours stay as they are while it is not the active
    // window, on the screen: the title, the two dates, the count, the red
    // warning and the input box's yellow on navy.
    QFETCH(bool, boxUp);
    ApplicationMessageBox realBox;
    form = new TForm1(realBox);
    QVERIFY(showActive(form));
    const QList<QPair<QWidget *, QList<QColor>>> own = {
        {form->StaticText3, {QColor(128, 0, 0)}}, {form->StaticText4, {QColor(255, 0, 0)}},
        {form->StaticText5, {QColor(0, 128, 0)}}, {form->LabelCounter, {QColor(0, 128, 0)}},
        {form->StaticText2, {QColor(255, 0, 0)}}, {form->InputMemo, {QColor(255, 255, 0), QColor(0, 0, 128)}},
    };
    // Another window stands clear of this one, right of it, where the screen
    // is read back; where it is not (the browser), the probes read the
    // window as it renders, covered or not.
    const QPoint clear = form->frameGeometry().topRight() + QPoint(OtherWindowGap, 0);
    QStringList missing;
    auto probe = [&] {
        QVERIFY(QTest::qWaitFor([this] { return !form->isActiveWindow(); }, WindowManagerWait));
        QVERIFY(screenShowsWidget(form));
        for (const auto &[control, colours] : own) {
            const QImage shown = onScreen(control, control->rect());
            for (const QColor &colour : colours) {
                if (!hasColour(shown, colour))
                    missing.append(control->objectName() + u' ' + colour.name());
            }
        }
    };
    if (boxUp) {
        BoxAnswerer answerer([&](QMessageBox *box) {
            if (!form->screen()->grabWindow(form->winId(), 0, 0, 1, 1).isNull()) {
                box->move(clear);
                QVERIFY(QTest::qWaitFor([&] { return box->frameGeometry().topLeft() == clear; },
                                        WindowManagerWait));
            }
            probe();
        });
        form->TestBtnClick();
        QCOMPARE(answerer.answered, 1);
    } else {
        QWidget other;
        other.setGeometry(QRect(clear, OtherWindowSize));
        QVERIFY(showActive(&other));
        probe();
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u',')));
}

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
