#pragma once

namespace fe::engine {

// The state of an asynchronous scene load. Progress runs from 0 to 0.9 while the scene
// is built and stays at 0.9 until activation is allowed; it is 1 once the scene is active.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    bool Failed() const { return _failed; }

private:
    friend class SceneManager;
    float _progress = 0.0f;
    bool _done = false;
    bool _allowActivation = true;
    bool _failed = false;
};

}  // namespace fe::engine
