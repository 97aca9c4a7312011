#pragma once
// The events that the window tells screen readers, as Qt hands them to the
// accessibility bridge, recorded while an object of this class lives. Qt
// hands events on only while a bridge is active: on a desktop session with
// the accessibility bus (test.sh's desktop step); Told() says whether it is.
#include <QAccessible>
#include <QPointer>

#include <vector>

class AccessibleEvents {
public:
    AccessibleEvents() {
        seen_.clear();
        previous_ = QAccessible::installUpdateHandler(&Take);
    }
    ~AccessibleEvents() { QAccessible::installUpdateHandler(previous_); }
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    static bool Told() { return QAccessible::isActive(); }

    struct Event {
        QAccessible::Event type;
        QPointer<QObject> object;
        QAccessible::State changed;  // of a state change
    };
    const std::vector<Event>& Seen() const { return seen_; }
    // Events of the kinds that tell of a new text.
    int TextChangesOf(const QObject* object) const {
        int count = 0;
        for (const Event& e : seen_)
            if (e.object == object && (e.type == QAccessible::TextInserted || e.type == QAccessible::TextRemoved ||
                                       e.type == QAccessible::TextUpdated))
                ++count;
        return count;
    }
    // How often the object was told to have become usable or unusable.
    int EnabledChangesOf(const QObject* object) const {
        int count = 0;
        for (const Event& e : seen_)
            if (e.object == object && e.type == QAccessible::StateChanged && e.changed.disabled) ++count;
        return count;
    }
    // The objects told to have taken the focus, in order.
    std::vector<QObject*> Focused() const {
        std::vector<QObject*> focused;
        for (const Event& e : seen_)
            if (e.type == QAccessible::Focus) focused.push_back(e.object);
        return focused;
    }

private:
    static void Take(QAccessibleEvent* event) {
        QAccessible::State changed;
        if (event->type() == QAccessible::StateChanged)
            changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        seen_.push_back({event->type(), event->object(), changed});
    }

    static inline std::vector<Event> seen_;
    QAccessible::UpdateHandler previous_;
};
