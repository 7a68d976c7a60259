#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace lantern {

// Owns one subscription of one event: the handler runs until the subscription is removed,
// destroyed or given a new value, so a listener that keeps it as a field never hears from an
// event after it has died. Removing it after the event died is safe. Move only.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> list, void (*remove)(void*, uint64_t), uint64_t id)
        : list(std::move(list)), remove(remove), id(id) {}
    ~Subscription() { Unsubscribe(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Removes the handler; does nothing if it was removed before or the event is gone.
    void Unsubscribe();
    // Lets the handler run for as long as the event lives, owned by nothing: only for a
    // handler that can never outlive what it uses (the event's own owner, say).
    void Detach();
    bool IsEmpty() const { return id == 0; }

private:
    std::weak_ptr<void> list;
    void (*remove)(void*, uint64_t) = nullptr;
    uint64_t id = 0;
};

// A multicast notification. Handlers run synchronously in subscription order. A handler may
// subscribe, unsubscribe or destroy things while the event is being raised: handlers added
// during a raise first run at the next raise, handlers removed during a raise do not run
// if they had not run yet.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : handlers(std::make_shared<HandlerList>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler) {
        uint64_t id = ++handlers->lastId;
        handlers->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return Subscription(handlers, &RemoveFrom, id);
    }

    void Raise(Args... args) {
        // Keep the list alive even if a handler destroys the event's owner.
        std::shared_ptr<HandlerList> keep = handlers;
        size_t count = keep->entries.size();
        keep->raising += 1;
        for (size_t i = 0; i < count && i < keep->entries.size(); ++i) {
            std::shared_ptr<Handler> handler = keep->entries[i].handler;
            if (handler != nullptr) {
                (*handler)(args...);
            }
        }
        keep->raising -= 1;
        if (keep->raising == 0) {
            Compact(*keep);
        }
    }

    int HandlerCount() const {
        int count = 0;
        for (const Entry& entry : handlers->entries) {
            count += entry.handler != nullptr ? 1 : 0;
        }
        return count;
    }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct HandlerList {
        std::vector<Entry> entries;
        uint64_t lastId = 0;
        int raising = 0;
    };

    static void RemoveFrom(void* list, uint64_t id) {
        HandlerList& handlerList = *static_cast<HandlerList*>(list);
        for (Entry& entry : handlerList.entries) {
            if (entry.id == id) {
                entry.handler = nullptr;
            }
        }
        if (handlerList.raising == 0) {
            Compact(handlerList);
        }
    }

    static void Compact(HandlerList& list) {
        std::erase_if(list.entries, [](const Entry& entry) { return entry.handler == nullptr; });
    }

    std::shared_ptr<HandlerList> handlers;
};

} // namespace lantern
