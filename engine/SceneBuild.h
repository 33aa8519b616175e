#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace fe::engine {

// The building of a scene as a coroutine that yields its progress (0..1) between
// chunks of work, so a load spreads over frames and a loading bar can follow it:
//   SceneBuild BuildGame(Scene& s) { ...; co_yield 0.5f; ...; }
class SceneBuild {
public:
    struct promise_type {
        float progress = 0.0f;
        std::exception_ptr error;
        SceneBuild get_return_object() { return SceneBuild(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(float p) noexcept {
            progress = p;
            return {};
        }
        void return_void() { progress = 1.0f; }
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    SceneBuild() = default;
    explicit SceneBuild(Handle h) : _handle(h) {}
    SceneBuild(SceneBuild&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    SceneBuild& operator=(SceneBuild&& o) noexcept {
        if (this != &o) {
            if (_handle) {
                _handle.destroy();
            }
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~SceneBuild() {
        if (_handle) {
            _handle.destroy();
        }
    }

    // Runs the next chunk. Returns false once the build has finished; rethrows its error.
    bool Step() {
        if (!_handle || _handle.done()) {
            return false;
        }
        _handle.resume();
        if (_handle.promise().error) {
            std::rethrow_exception(std::exchange(_handle.promise().error, nullptr));
        }
        return !_handle.done();
    }
    float Progress() const { return _handle ? _handle.promise().progress : 1.0f; }

private:
    Handle _handle;
};

}  // namespace fe::engine
