#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Connection.h"
#include "engine/ConnectionSource.h"

namespace fe::engine {

// The one handler list of the game: clicks, value changes, lifecycle notices, service answers
// and property changes all go through it. Connecting hands back a Connection that removes the
// handler when it goes, so no handler outlives the owner that holds its connection.
//
// The rules while the signal is being invoked: handlers run in connection order; one removed
// meanwhile is not called afterwards; one added meanwhile waits for the next invocation; a
// signal destroyed by one of its own handlers ends the invocation there. A handler that throws
// is written to the log and the others still run.
template <typename... Args>
class Signal {
public:
    using Function = std::function<void(Args...)>;

    // A handler that is a receiver and a plain callback, so two compare equal when both are
    // the same; that is what removing "one equal handler" of a property-change list needs.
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

    // The handler list is made with the first handler: most signals of a screen (the clicks of
    // buttons never shown, the changes of items never listed) get none.
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() {
        if (!_state) {
            return;
        }
        _state->Close();
        // Destroyed by one of its own handlers: the list stays until the invocation under way
        // has unwound, and goes with it.
        if (_state->raising > 0) {
            _state->keptForInvocation = _state;
        }
    }

    Connection Connect(Function function) {
        if (!function) {
            return {};
        }
        return Made(Own().Add(Entry{std::move(function), {}}));
    }
    Connection Connect(Handler handler) {
        if (!handler) {
            return {};
        }
        return Made(Own().Add(Entry{{}, handler}));
    }
    // Connects without a connection; the handler stays until Remove is given an equal one.
    void Add(Handler handler) {
        if (handler) {
            Own().Add(Entry{{}, handler});
        }
    }
    // Removes the first handler equal to the given one; returns whether there was one.
    bool Remove(Handler handler) { return _state && _state->RemoveEqual(handler); }
    // Removes every handler; their connections expire as if each had been disconnected.
    void DisconnectAll() {
        if (_state) {
            _state->Clear();
        }
    }

    std::size_t Count() const { return _state ? _state->live : 0; }
    bool Empty() const { return Count() == 0; }

    // A failing handler is logged as "<where> handler failed: <reason>". The log is any type with
    // Write(std::string), so this header does not pull the log's into every user of a signal.
    template <typename LogT>
    void Invoke(LogT& log, std::string_view where, Args... args) const {
        Run([&log](const std::string& line) { log.Write(line); }, where, false, args...);
    }
    // The same, naming the failing handler by its place in the list: "<where> handler 1 failed: ...".
    template <typename LogT>
    void InvokeNumbered(LogT& log, std::string_view where, Args... args) const {
        Run([&log](const std::string& line) { log.Write(line); }, where, true, args...);
    }
    // For a raiser without a log (a plain view model): a failing handler ends the invocation and
    // its error reaches the caller.
    void InvokeUnguarded(Args... args) const { Run(nullptr, std::string_view(), false, args...); }

private:
    struct Entry {
        Function function;
        Handler handler;
        std::uint64_t id = 0;
        bool live = true;

        void Call(Args... args) const {
            if (handler) {
                handler.callback(handler.receiver, args...);
            } else {
                function(args...);
            }
        }
    };

    struct State final : ConnectionSource {
        // A deque keeps every entry in place while new ones are appended during an invocation.
        std::deque<Entry> entries;
        std::size_t live = 0;
        int raising = 0;
        bool dirty = false;
        bool open = true;
        // Set only while an invocation outlives its signal.
        std::shared_ptr<State> keptForInvocation;
        std::uint64_t nextId = 1;

        std::uint64_t Add(Entry entry) {
            if (!open) {
                return 0;
            }
            entry.id = nextId++;
            entries.push_back(std::move(entry));
            ++live;
            return entries.back().id;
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
                if (entries[i].live && entries[i].handler && entries[i].handler == handler) {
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
            Clear();
        }
        void Clear() {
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

    // Keeps the invocation depth right even when a handler's error passes through.
    struct Raising {
        explicit Raising(State& s) : state(s) { ++state.raising; }
        ~Raising() {
            if (--state.raising == 0) {
                if (state.dirty) {
                    state.Compact();
                }
                // The last thing done with the state: it may free it.
                const std::shared_ptr<State> last = std::move(state.keptForInvocation);
            }
        }
        Raising(const Raising&) = delete;
        Raising& operator=(const Raising&) = delete;
        State& state;
    };

    State& Own() {
        if (!_state) {
            _state = std::make_shared<State>();
        }
        return *_state;
    }
    Connection Made(std::uint64_t id) const { return id == 0 ? Connection{} : Connection{_state, id}; }

    // `report` writes a failure line, or is null for a raiser whose errors reach the caller.
    template <typename Report>
    void Run(const Report& report, std::string_view where, bool numbered, Args... args) const {
        // Timers and views raise their signals every frame, most often to nobody.
        if (!_state || _state->live == 0) {
            return;
        }
        // The signal itself may go during a handler; the state then stays until the call has
        // unwound (see ~Signal), without paying a shared count on every invocation.
        State& s = *_state;
        Raising raising{s};
        const std::size_t n = s.entries.size();
        std::size_t place = 0;
        for (std::size_t i = 0; i < n && s.open; ++i) {
            const Entry& entry = s.entries[i];
            if (!entry.live) {
                continue;
            }
            [[maybe_unused]] const std::size_t at = place++;
            if constexpr (std::is_null_pointer_v<Report>) {
                entry.Call(args...);
            } else {
                try {
                    entry.Call(args...);
                } catch (const std::exception& e) {
                    report(Failed(where, numbered, at) + ": " + e.what());
                } catch (...) {
                    report(Failed(where, numbered, at));
                }
            }
        }
    }

    static std::string Failed(std::string_view where, bool numbered, std::size_t at) {
        return std::string(where) + " handler " + (numbered ? std::to_string(at) + " " : std::string()) + "failed";
    }

    std::shared_ptr<State> _state;
};

}  // namespace fe::engine
