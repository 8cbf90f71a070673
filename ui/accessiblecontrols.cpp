// SPDX-FileCopyrightText: 2026 Perforon developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblecontrols.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace {

// A text box: its text with caret and selection, read as Qt shows them, and
// edits that a read-only box or one in a blocked window refuses. Offsets
// from outside are held to the text.
class AccessibleTextBox : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    // The EditableText role is what a UI Automation client reads as an Edit control.
    explicit AccessibleTextBox(QPlainTextEdit *box) : QAccessibleWidget(box, QAccessible::EditableText) { }

    // Qt asks for the text and editable-text interfaces by type; this box answers both itself and
    // leaves every other type to the widget's.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Read-only is taken from the box at each query, so a box switched to read-only is at once
    // reported as not editable.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = box()->isReadOnly();
        state.editable = !state.readOnly;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // The Value is the whole plain text; the name, description and other texts come from the
    // widget as usual.
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? box()->toPlainText() : QAccessibleWidget::text(t);
    }

    // Setting the Value replaces everything from 0 to the end through replaceText, so it is
    // refused exactly where an edit would be.
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(t, text);
    }

    // The caret and the one selection.
    void selection(int index, int *start, int *end) const override
    {
        // There is only selection 0; any other index, or no selection, gives 0 to 0.
        const QTextCursor cursor = box()->textCursor();
        const bool selected = index == 0 && cursor.hasSelection();
        *start = selected ? cursor.selectionStart() : 0;
        *end = selected ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return box()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        // Removing the selection collapses it at the caret, so the caret stays where it was.
        if (index == 0)
            setSelection(0, cursorPosition(), cursorPosition());
    }
    void setSelection(int index, int start, int end) override
    {
        // Start becomes the anchor and end the caret, so start after end selects backwards.
        if (index != 0 || blockedByBox(box()))
            return;
        box()->setTextCursor(range(start, end));
    }
    int cursorPosition() const override { return box()->textCursor().position(); }
    void setCursorPosition(int position) override { setSelection(0, position, position); }

    QString text(int start, int end) const override
    {
        const QString all = box()->toPlainText();
        // For "HOLZ 42", text(5, -1) holds -1 to 7 and returns the 2 characters "42".
        start = held(start);
        return all.mid(start, held(end) - start);
    }
    // The document counts a closing paragraph separator, so "HOLZ 42" gives 8 and this gives 7.
    int characterCount() const override { return box()->document()->characterCount() - 1; }

    QRect characterRect(int offset) const override
    {
        // Height and place come from the caret at the offset; at the end or at a line break there
        // is no glyph to measure, so the caret's width is used.
        const QTextCursor at = range(offset, offset);
        const QRect caret = box()->cursorRect(at);
        const QString character = text(offset, offset + 1);
        const int width = character.isEmpty() || character == u"\n"
            ? caret.width()
            : box()->fontMetrics().horizontalAdvance(character);
        // The caret rectangle is in viewport coordinates; assistive technology wants the screen's.
        return {box()->viewport()->mapToGlobal(caret.topLeft()), QSize(width, caret.height())};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = box()->viewport()->mapFromGlobal(point);
        // A point outside the visible viewport has no offset and gives -1.
        return box()->viewport()->rect().contains(local) ? box()->cursorForPosition(local).position() : -1;
    }
    void scrollToSubstring(int start, int end) override
    {
        Q_UNUSED(end);
        // Scrolling moves the caret to start and drops any selection, so a blocked window refuses
        // it like a caret change.
        if (blockedByBox(box()))
            return;
        box()->setTextCursor(range(start, start));
        box()->ensureCursorVisible();
    }
    // The text has one look throughout: no attributes to tell.
    QString attributes(int offset, int *start, int *end) const override
    {
        Q_UNUSED(offset);
        *start = 0;
        *end = characterCount();
        return {};
    }

    // Deleting and inserting are replacements of a range, so replaceText alone decides what is
    // refused.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override
    {
        if (box()->isReadOnly() || blockedByBox(box()))
            return;
        // Inserting into a cursor that holds a selection replaces the selected text.
        range(start, end).insertText(text);
    }

private:
    QPlainTextEdit *box() const { return static_cast<QPlainTextEdit *>(widget()); }

    // An offset held to the text; -1, as assistive technology gives it,
    // stands for the end.
    int held(int offset) const { return offset < 0 ? characterCount() : std::min(offset, characterCount()); }

    QTextCursor range(int start, int end) const
    {
        QTextCursor cursor(box()->document());
        cursor.setPosition(held(start));
        cursor.setPosition(held(end), QTextCursor::KeepAnchor);
        return cursor;
    }
};

// Returning nullptr leaves the object to Qt's own accessible interfaces.
QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    // The main window as the one window it is, and the plain panel in it as
    // a panel, not as a second window frame.
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("QFrame"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (className == QLatin1String("QPlainTextEdit"))
        return new AccessibleTextBox(static_cast<QPlainTextEdit *>(widget));
    return nullptr;
}

} // namespace

bool blockedByBox(const QWidget *widget)
{
    const QWidget *box = QApplication::activeModalWidget();
    // A widget in the box itself is not blocked, nor is anything when no modal widget is active or
    // the widget is null.
    return box && widget && widget->window() != box;
}

void installAccessibleControls()
{
    // The comma expression installs the factory while the static is first initialised, which the
    // language does only once.
    static const bool installed = (QAccessible::installFactory(accessibleControl), true);
    Q_UNUSED(installed);
}
