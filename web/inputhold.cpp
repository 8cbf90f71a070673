// SPDX-FileCopyrightText: 2026 Perforon developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The operator's input held back while a closed box's loop is still waking
// (wakeup.h). A key that opened the next box in that gap (Enter on the
// default button right after Enter closed the last box) suspended the
// program a second time, the first loop never woke, and the new box
// answered nothing more. So every kind of input that Qt's platform plugin
// for the browser delivers (keys, clicks, the wheel, touches, a pen's
// presses, the pointer coming and going) waits while a wake-up is pending,
// and is handed on in its order once the loop has woken. Text that the
// browser types into the input box through its input element comes as
// input method events, not as keys: it waits in the same line, or a
// character typed once a held click had put the keyboard into the box
// would overtake the keys typed before it.

#include "wakeup.h"

#include <QGuiApplication>
#include <QPointer>
#include <private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <emscripten.h>

#include <deque>
#include <functional>
#include <memory>

namespace {

using Event = QWindowSystemInterfacePrivate::WindowSystemEvent;

// A copy of the operator's input events; other events go on at once. So
// does a key's ShortcutOverride, which Qt sends while it delivers that key's
// press: held, it would be taken as accepted and the key's shortcut skipped.
std::shared_ptr<Event> copyOfInput(const Event *event)
{
    using Private = QWindowSystemInterfacePrivate;
    switch (event->type) {
    case Private::Key: {
        const auto *key = static_cast<const Private::KeyEvent *>(event);
        if (key->keyType == QEvent::ShortcutOverride)
            return nullptr;
        return std::make_shared<Private::KeyEvent>(*key);
    }
    case Private::Mouse:
        return std::make_shared<Private::MouseEvent>(*static_cast<const Private::MouseEvent *>(event));
    case Private::Wheel:
        return std::make_shared<Private::WheelEvent>(*static_cast<const Private::WheelEvent *>(event));
    case Private::Touch:
        return std::make_shared<Private::TouchEvent>(*static_cast<const Private::TouchEvent *>(event));
    case Private::Tablet: // a pen's, whose release Qt turns into the mouse's
        return std::make_shared<Private::TabletEvent>(*static_cast<const Private::TabletEvent *>(event));
    case Private::Enter:
        return std::make_shared<Private::EnterEvent>(*static_cast<const Private::EnterEvent *>(event));
    case Private::Leave:
        return std::make_shared<Private::LeaveEvent>(*static_cast<const Private::LeaveEvent *>(event));
    default:
        return nullptr;
    }
}

class InputHold final : public QObject, public QWindowSystemEventHandler
{
public:
    explicit InputHold(QObject *parent) : QObject(parent)
    {
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
        parent->installEventFilter(this);
    }

    ~InputHold() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }

    bool sendEvent(Event *event) override
    {
        if (!holding())
            return QWindowSystemEventHandler::sendEvent(event);
        std::shared_ptr<Event> copy = copyOfInput(event);
        if (!copy)
            return QWindowSystemEventHandler::sendEvent(event);
        hold([copy] { QGuiApplicationPrivate::processWindowSystemEvent(copy.get()); });
        event->eventAccepted = true; // the page does nothing of its own with it
        return true;
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::InputMethod || event == handingOn || !holding())
            return false;
        std::shared_ptr<QEvent> copy(event->clone());
        hold([this, target = QPointer<QObject>(receiver), copy] {
            handingOn = copy.get();
            if (target)
                QCoreApplication::sendEvent(target, copy.get());
            handingOn = nullptr;
        });
        return true;
    }

private:
    // Input waits while a wake-up is pending or earlier input waits.
    bool holding() const { return !held.empty() || wakeUpPending(); }

    void hold(std::function<void()> delivery)
    {
        if (held.empty())
            emscripten_async_call(handOn, this, 0);
        held.push_back(std::move(delivery));
    }

    // Hands on one held event per turn of the browser's loop, so that one
    // that opens a box leaves the rest to reach that box in their order.
    static void handOn(void *self)
    {
        runWhenAwake([hold = static_cast<InputHold *>(self)] {
            const std::function<void()> delivery = std::move(hold->held.front());
            hold->held.pop_front();
            if (!hold->held.empty())
                emscripten_async_call(handOn, hold, 0);
            delivery();
        });
    }

    std::deque<std::function<void()>> held;
    const QEvent *handingOn = nullptr; // a held input method event, handed on
};

void holdInputWhileWaking()
{
    new InputHold(qApp);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(holdInputWhileWaking)
