// Turning Qt's pointer, wheel, touch, key and input-method events into ours.
// Mouse events that the platform made up from touches are dropped: the
// touches themselves are reported, so nothing triggers twice.
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <unordered_map>

#include "engine/render/internal/window_events.h"

namespace eng::render_internal {

// Gives a new finger the lowest index not in use; a finger already known keeps its own. With ids 7
// and 9 down as 0 and 1, lifting 7 frees 0, so a new id 12 becomes 0 while 9 stays 1.
int TouchIndexes::press(int platform_id) {
    if (int known = find(platform_id); known >= 0) return known;
    int index = 0;
    while (std::any_of(indexes_.begin(), indexes_.end(), [index](const auto& entry) { return entry.second == index; })) {
        ++index;
    }
    indexes_[platform_id] = index;
    return index;
}

// Returns -1 for a finger that is not down, which from_touch uses to leave the point out.
int TouchIndexes::find(int platform_id) const {
    auto it = indexes_.find(platform_id);
    return it == indexes_.end() ? -1 : it->second;
}

void TouchIndexes::release(int platform_id) { indexes_.erase(platform_id); }

// Letters come out in upper case whichever case arrives: 'a' (97) becomes 65. A key outside the
// printable ASCII range and the table is Key::Unknown, though from_key still reports its character
// in `unicode`.
Key key_from_qt(int qt_key) {
    // Printable keys share their Unicode value with ours.
    if (qt_key >= 0x20 && qt_key < 0x7F) return Key(qt_key >= 'a' && qt_key <= 'z' ? qt_key - 32 : qt_key);
    static const std::unordered_map<int, Key> specials = {
        {Qt::Key_Escape, Key::Escape},       {Qt::Key_Tab, Key::Tab},         {Qt::Key_Backtab, Key::Backtab},
        {Qt::Key_Backspace, Key::Backspace}, {Qt::Key_Return, Key::Enter},    {Qt::Key_Enter, Key::KpEnter},
        {Qt::Key_Insert, Key::Insert},       {Qt::Key_Delete, Key::Delete},   {Qt::Key_Pause, Key::Pause},
        {Qt::Key_Home, Key::Home},           {Qt::Key_End, Key::End},         {Qt::Key_Left, Key::Left},
        {Qt::Key_Up, Key::Up},               {Qt::Key_Right, Key::Right},     {Qt::Key_Down, Key::Down},
        {Qt::Key_PageUp, Key::PageUp},       {Qt::Key_PageDown, Key::PageDown}, {Qt::Key_Shift, Key::Shift},
        {Qt::Key_Control, Key::Ctrl},        {Qt::Key_Meta, Key::Meta},       {Qt::Key_Alt, Key::Alt},
        {Qt::Key_CapsLock, Key::CapsLock},   {Qt::Key_F1, Key::F1},           {Qt::Key_F2, Key::F2},
        {Qt::Key_F3, Key::F3},               {Qt::Key_F4, Key::F4},           {Qt::Key_F5, Key::F5},
        {Qt::Key_F6, Key::F6},               {Qt::Key_F7, Key::F7},           {Qt::Key_F8, Key::F8},
        {Qt::Key_F9, Key::F9},               {Qt::Key_F10, Key::F10},         {Qt::Key_F11, Key::F11},
        {Qt::Key_F12, Key::F12},             {Qt::Key_Menu, Key::Menu},       {Qt::Key_Back, Key::Back},
    };
    auto it = specials.find(qt_key);
    return it == specials.end() ? Key::Unknown : it->second;
}

namespace {

MouseButton button_from_qt(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return MouseButton::Left;
        case Qt::RightButton: return MouseButton::Right;
        case Qt::MiddleButton: return MouseButton::Middle;
        case Qt::BackButton: return MouseButton::Xbutton1;
        case Qt::ForwardButton: return MouseButton::Xbutton2;
        default: return MouseButton::None;
    }
}

// Goes through button_from_qt, so a held button is counted under the same name its press was
// reported with. Buttons beyond these five add nothing to the mask.
int mask_from_qt(Qt::MouseButtons buttons) {
    int mask = 0;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton}) {
        if (buttons & b) mask |= mouse_button_mask_bit(button_from_qt(b));
    }
    return mask;
}

KeyModifiers modifiers_from_qt(Qt::KeyboardModifiers m) {
    return {bool(m & Qt::ShiftModifier), bool(m & Qt::ControlModifier), bool(m & Qt::AltModifier),
            bool(m & Qt::MetaModifier)};
}

// Takes a position from Qt's event coordinates to frame pixels: at scale 2, (10, 5) becomes (20,
// 10).
Vector2 scaled(QPointF p, double scale) { return {p.x() * scale, p.y() * scale}; }

std::optional<WindowEvent> from_mouse(QMouseEvent* e, double scale) {
    if (e->source() != Qt::MouseEventNotSynthesized) return std::nullopt;  // made up from a touch
    WindowEvent out;
    out.position = scaled(e->position(), scale);
    out.button_mask = mask_from_qt(e->buttons());
    out.modifiers = modifiers_from_qt(e->modifiers());
    // Moves return before the button is looked at: Qt reports no button for a move, and the check
    // for MouseButton::None below would drop it.
    if (e->type() == QEvent::MouseMove) {
        out.kind = WindowEvent::Kind::MouseMotion;
        return out;
    }
    out.kind = WindowEvent::Kind::MouseButton;
    out.button = button_from_qt(e->button());
    if (out.button == MouseButton::None) return std::nullopt;
    // A double click counts as pressed too, with double_click set beside it.
    out.pressed = e->type() != QEvent::MouseButtonRelease;
    out.double_click = e->type() == QEvent::MouseButtonDblClick;
    return out;
}

std::optional<WindowEvent> from_wheel(QWheelEvent* e, double scale) {
    WindowEvent out;
    out.kind = WindowEvent::Kind::Wheel;
    out.position = scaled(e->position(), scale);
    out.button_mask = mask_from_qt(e->buttons());
    out.modifiers = modifiers_from_qt(e->modifiers());
    // Qt counts in eighths of a degree, and a usual wheel notch is 15 degrees, so 120 is one step.
    // A finer device gives fractions: 30 becomes 0.25.
    out.wheel_steps = {e->angleDelta().x() / 120.0, e->angleDelta().y() / 120.0};
    // Only the pixel movement is scaled, being a distance on screen; the steps are plain counts.
    // Without pixel data pan_delta stays zero.
    if (!e->pixelDelta().isNull()) out.pan_delta = scaled(QPointF(e->pixelDelta()), scale);
    return out;
}

// Reports all points of the gesture in one event, each under its small index. `touches` must be
// the same object from one event to the next, since only a press assigns an index and later states
// look it up.
std::optional<WindowEvent> from_touch(QTouchEvent* e, double scale, TouchIndexes& touches) {
    WindowEvent out;
    out.kind = WindowEvent::Kind::Touch;
    for (const QEventPoint& point : e->points()) {
        WindowTouch touch;
        touch.position = scaled(point.position(), scale);
        switch (point.state()) {
            case QEventPoint::Pressed:
                touch.index = touches.press(point.id());
                touch.state = WindowTouch::State::Pressed;
                break;
            case QEventPoint::Released:
                // The index is read before it is released; the other way round find() would give
                // -1 and the lift would never be reported.
                touch.index = touches.find(point.id());
                touches.release(point.id());
                touch.state = WindowTouch::State::Released;
                break;
            case QEventPoint::Stationary:
                touch.index = touches.find(point.id());
                touch.state = WindowTouch::State::Stationary;
                break;
            default:
                touch.index = touches.find(point.id());
                touch.state = WindowTouch::State::Moved;
                break;
        }
        // A point whose press was not seen has no index and is skipped. If that leaves no points,
        // there is no event at all.
        if (touch.index >= 0) out.touches.push_back(touch);
    }
    if (out.touches.empty()) return std::nullopt;
    return out;
}

std::optional<WindowEvent> from_key(QKeyEvent* e) {
    WindowEvent out;
    out.kind = WindowEvent::Kind::Key;
    out.key = key_from_qt(e->key());
    out.pressed = e->type() == QEvent::KeyPress;
    out.echo = e->isAutoRepeat();
    out.modifiers = modifiers_from_qt(e->modifiers());
    // UCS-4 keeps a character outside the basic plane whole, where UTF-16 would split it in two.
    // Only the first character is used.
    const QList<uint> characters = e->text().toUcs4();
    // Control characters leave `unicode` at 0: Enter, whose text is a carriage return (0x0D),
    // arrives as a key without a character.
    if (!characters.isEmpty() && characters.front() >= 0x20 && characters.front() != 0x7F) out.unicode = characters.front();
    return out;
}

}  // namespace

// The casts rely on Qt's pairing of event type and class, so a new case must go with the matching
// one. An empty result means there is nothing to report.
std::optional<WindowEvent> window_event_from_qt(QEvent* event, double scale, TouchIndexes& touches) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: return from_mouse(static_cast<QMouseEvent*>(event), scale);
        case QEvent::Wheel: return from_wheel(static_cast<QWheelEvent*>(event), scale);
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: return from_touch(static_cast<QTouchEvent*>(event), scale, touches);
        case QEvent::TouchCancel:
            // A cancelled gesture brings no releases to free its indexes one by one, so without
            // this the next first finger would not get index 0.
            touches.clear();
            return WindowEvent::of(WindowEvent::Kind::TouchCanceled);
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return from_key(static_cast<QKeyEvent*>(event));
        // Commit and preedit travel together as UTF-8, and either may be empty: while a
        // composition is under way there is often only preedit text.
        case QEvent::InputMethod: {
            auto* e = static_cast<QInputMethodEvent*>(event);
            WindowEvent out;
            out.kind = WindowEvent::Kind::TextInput;
            out.commit = e->commitString().toStdString();
            out.preedit = e->preeditString().toStdString();
            return out;
        }
        case QEvent::FocusIn: return WindowEvent::of(WindowEvent::Kind::FocusGained);
        case QEvent::FocusOut: return WindowEvent::of(WindowEvent::Kind::FocusLost);
        // Resize and CloseRequested are not produced here; their Qt events end up in this case.
        default: return std::nullopt;
    }
}

}  // namespace eng::render_internal
