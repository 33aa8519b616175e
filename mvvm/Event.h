#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "mvvm/Subscription.h"
#include "mvvm/SubscriptionSource.h"

namespace Velloc::ComponentModel {

// A list of handlers called in subscription order. A handler is a receiver and a plain
// callback, so two handlers compare equal when both are the same, which is what removing "one
// equal handler" needs. Handlers removed while the event is being raised are not called
// afterwards, handlers added meanwhile wait for the next raise, and an owner destroyed by one of
// its own handlers ends the raise there.
template <typename... Args>
class Event {
public:
    struct Handler {
        void* receiver = nullptr;
        void (*callback)(void* receiver, Args... args) = nullptr;

        bool operator==(const Handler&) const = default;
        explicit operator bool() const { return callback != nullptr; }

        // A handler calling a member function of the receiver.
        template <auto Method, typename R>
        static Handler Of(R& receiver) {
            return Handler{static_cast<void*>(&receiver),
                           [](void* r, Args... args) { (static_cast<R*>(r)->*Method)(args...); }};
        }
    };

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { _state->Close(); }

    // Subscribes and hands back the subscription that removes the handler again.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = _state->Add(handler);
        return id == 0 ? Subscription{} : Subscription{_state, id};
    }
    // Subscribes without a subscription; the handler stays until Remove is called with an equal one.
    void Add(Handler handler) { _state->Add(handler); }
    // Removes the first handler equal to the given one; returns whether there was one.
    bool Remove(Handler handler) { return _state->RemoveEqual(handler); }

    std::size_t Count() const { return _state->live; }
    bool Empty() const { return _state->live == 0; }

    void Invoke(Args... args) const {
        std::shared_ptr<State> keep = _state;
        State& s = *keep;
        Raising raising{s};
        const std::size_t n = s.entries.size();
        for (std::size_t i = 0; i < n && s.open; ++i) {
            if (s.entries[i].live) {
                const Handler h = s.entries[i].handler;
                h.callback(h.receiver, args...);
            }
        }
    }

private:
    struct Entry {
        Handler handler;
        std::uint64_t id = 0;
        bool live = true;
    };

    struct State final : SubscriptionSource {
        std::vector<Entry> entries;
        std::size_t live = 0;
        int raising = 0;
        bool dirty = false;
        bool open = true;
        std::uint64_t nextId = 1;

        std::uint64_t Add(Handler handler) {
            if (!handler || !open) {
                return 0;
            }
            entries.push_back(Entry{handler, nextId, true});
            ++live;
            return nextId++;
        }
        void Kill(std::size_t index) {
            if (raising > 0) {
                entries[index].live = false;
                dirty = true;
            } else {
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
            }
            --live;
        }
        bool RemoveEqual(const Handler& handler) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].live && entries[i].handler == handler) {
                    Kill(i);
                    return true;
                }
            }
            return false;
        }
        void Remove(std::uint64_t id) override {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].id == id) {
                    if (entries[i].live) {
                        Kill(i);
                    }
                    return;
                }
            }
        }
        bool Contains(std::uint64_t id) const override {
            return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.live && e.id == id; });
        }
        void Close() {
            open = false;
            if (raising > 0) {
                for (auto& e : entries) {
                    e.live = false;
                }
                dirty = true;
            } else {
                entries.clear();
            }
            live = 0;
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return !e.live; });
            dirty = false;
        }
    };

    // Keeps the raise depth right even when a handler throws.
    struct Raising {
        explicit Raising(State& s) : state(s) { ++state.raising; }
        ~Raising() {
            if (--state.raising == 0 && state.dirty) {
                state.Compact();
            }
        }
        Raising(const Raising&) = delete;
        Raising& operator=(const Raising&) = delete;
        State& state;
    };

    std::shared_ptr<State> _state;
};

}  // namespace Velloc::ComponentModel
