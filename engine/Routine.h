#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace fe::engine {

class Time;

// What a suspended routine waits for before the runner resumes it.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, Until, Child };
    Kind kind = Kind::None;
    double until = 0.0;               // target time for the two kinds of seconds
    std::function<bool()> predicate;  // for Until
    std::shared_ptr<bool> childDone;  // for Child
    // The frame in which the routine suspended: it never resumes before the next one.
    std::int64_t sinceFrame = -1;
};

// A routine that waits across frames: a C++20 coroutine returning Routine. It is owned by a
// component's RoutineRunner, resumed once per frame after the frame step when its wait is
// over, and destroyed with the runner. Inside, use
//   co_await NextFrame{};  co_await WaitForSeconds{s};  co_await WaitForSecondsRealtime{s};
//   co_await WaitUntil{[&] { return ...; }};  co_await SomeOtherRoutine();
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        const Time* time = nullptr;
        std::exception_ptr error;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
        // A nested routine handed to the runner when the parent awaits it.
        std::function<void(Routine&&)> adopt;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Routines start lazily: the runner runs them up to their first wait when it takes them.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    Handle GetHandle() const { return _handle; }

    // Awaiting a routine inside another one runs it as a child; the parent goes on once it is done.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.Done(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> parent) {
        auto& pp = parent.promise();
        pp.wait = RoutineWait{RoutineWait::Kind::Child, 0.0, {}, child.GetHandle().promise().done};
        pp.adopt(std::move(child));
    }
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait{RoutineWait::Kind::NextFrame};
    }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Give the predicate only plain captures (pointers, numbers) and keep owners such as shared
// pointers as locals of the routine: GCC 12 can destroy a co_await operand's temporaries twice,
// which is harmless for plain values only.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = RoutineWait{RoutineWait::Kind::Until, 0.0, std::move(predicate)};
    }
    void await_resume() const noexcept {}
};

}  // namespace fe::engine
