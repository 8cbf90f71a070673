// SPDX-FileCopyrightText: 2023-2026 Perforon developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <functional>

// Answers the program's real message boxes from a timer, as an operator
// would: each box that comes up as the active modal widget is handed to
// the check and then dismissed with its OK button, whatever the check found.
// Where a test must see something happen while the box is up, the box is
// dismissed only once ready() holds after the check.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(std::function<void(QMessageBox *)> check, std::function<bool()> ready = {})
        : check(std::move(check)), ready(std::move(ready))
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] { answer(); });
        timer.start();
    }

    int answered = 0;

private:
    void answer()
    {
        // A box is answered once it is on the screen, as the operator answers
        // it; till then the timer comes back to it. (In the browser a wait in
        // here could not let the box reach the screen.)
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        if (box != checked) {
            checked = box;
            ++answered;
            // A check may wait for the screen; meanwhile the timer rests.
            timer.stop();
            check(box);
            timer.start();
        }
        if (!ready || ready())
            box->button(QMessageBox::Ok)->click();
    }

    std::function<void(QMessageBox *)> check;
    std::function<bool()> ready;
    QPointer<QMessageBox> checked;
    QTimer timer;
};
