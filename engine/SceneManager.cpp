/*
 * Turns registered recipes into live scenes and retires them again. A load request queues a scene
 * together with its suspended build; StepLoads advances the front of that queue, and
 * ActivateLoaded moves the finished scene among the loaded ones. Scenes are held by pointer, so
 * the reference a build keeps to its scene stays good through that move. Unloads are queued too
 * and take effect in ApplyUnloads.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/LogWriter.h"

namespace fe::engine {

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(int buildIndex, std::string name, Recipe recipe) {
    _recipes[buildIndex] = {std::move(name), std::move(recipe)};
}

Scene* SceneManager::GetSceneByIndex(int buildIndex) const {
    // With the same index loaded twice, the scene activated earlier is found.
    for (const auto& s : _loaded) {
        if (s->BuildIndex() == buildIndex) {
            return s.get();
        }
    }
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    auto it = _recipes.find(buildIndex);
    if (it == _recipes.end()) {
        _engine.GetLog().Write("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
        // An unknown index yields an operation that is already done and failed, and nothing is
        // queued.
        op->_failed = true;
        op->_done = true;
        return op;
    }
    auto p = std::make_unique<Pending>();
    p->buildIndex = buildIndex;
    p->mode = mode;
    p->scene = std::make_unique<Scene>(_engine, buildIndex, it->second.first);
    if (const auto last = _lastSizes.find(buildIndex); last != _lastSizes.end()) {
        p->scene->Reserve(last->second);
    }
    // The build starts suspended, so none of the recipe's coroutine body runs before the first
    // Step.
    p->build = it->second.second(*p->scene);
    p->op = op;
    _loads.push_back(std::move(p));
    return op;
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    auto op = LoadSceneAsync(buildIndex, mode);
    if (op->Failed()) {
        return;
    }
    // The request just queued is at the back; older ones stay queued while this one is built and
    // activated.
    Pending& p = *_loads.back();
    try {
        while (p.build.Step()) {
        }
    } catch (const std::exception& e) {
        _engine.GetLog().Write("Building scene " + p.scene->Name() + " failed: " + e.what());
    }
    p.built = true;
    auto owned = std::move(_loads.back());
    _loads.pop_back();
    ActivateLoaded(*owned);
}

void SceneManager::ActivateLoaded(Pending& p) {
    if (p.mode == LoadSceneMode::Single) {
        // Destroy steps of every loaded scene before the new one wakes.
        for (auto& s : _loaded) {
            Retire(*s);
        }
        _loaded.clear();
        _active = nullptr;
    }
    Scene* scene = p.scene.get();
    _loaded.push_back(std::move(p.scene));
    // An additive scene becomes active only when there is no active one.
    if (p.mode == LoadSceneMode::Single || !_active) {
        _active = scene;
        _engine.GetTime().MarkLevelLoad();
    }
    // Marked done before Activate, so code run by the activation already sees the load as
    // finished.
    p.op->_progress = 1.0f;
    p.op->_done = true;
    scene->Activate();
}

void SceneManager::StepLoads() {
    // Loads run one at a time, in request order, as on the phone engine.
    if (_loads.empty()) {
        return;
    }
    Pending& p = *_loads.front();
    if (!p.built) {
        bool more = false;
        try {
            for (int chunk = 0; chunk < _chunksPerFrame; ++chunk) {
                more = p.build.Step();
                if (!more) {
                    break;
                }
            }
        } catch (const std::exception& e) {
            // A failed build is still activated with what it made. If an earlier chunk of this
            // call succeeded, more is still true, and the next call finds the build done.
            _engine.GetLog().Write("Building scene " + p.scene->Name() + " failed: " + e.what());
        }
        // Building fills the first 0.9: a yielded 0.5 shows as 0.45. The rest comes with
        // activation.
        p.op->_progress = std::min(0.9f, p.build.Progress() * 0.9f);
        if (more) {
            return;
        }
        p.built = true;
        p.op->_progress = 0.9f;
    }
    // A finished scene that may not activate yet also holds back the loads behind it.
    if (!p.op->AllowSceneActivation()) {
        return;
    }
    auto owned = std::move(_loads.front());
    _loads.erase(_loads.begin());
    ActivateLoaded(*owned);
}

bool SceneManager::SetActiveScene(int buildIndex) {
    if (Scene* scene = GetSceneByIndex(buildIndex)) {
        _active = scene;
        return true;
    }
    return false;
}

void SceneManager::UnloadScene(int buildIndex) { _unloads.push_back(buildIndex); }

void SceneManager::ApplyUnloads() {
    // The list is emptied first, so unloads requested during Retire wait for the next call.
    for (int index : std::exchange(_unloads, {})) {
        auto it = std::find_if(_loaded.begin(), _loaded.end(), [&](const auto& s) { return s->BuildIndex() == index; });
        if (it == _loaded.end()) {
            continue;
        }
        Retire(**it);
        if (_active == it->get()) {
            _active = nullptr;
        }
        _loaded.erase(it);
        // Unloading active scene 0 while 3 remains makes 3 active.
        if (!_active && !_loaded.empty()) {
            _active = _loaded.front().get();
        }
    }
}

void SceneManager::Retire(Scene& scene) {
    // Counted before the destroy steps, so the size is that of the scene as it left.
    _lastSizes[scene.BuildIndex()] = scene.Counts();
    scene.DestroyAll();
}

void SceneManager::UnloadAll() {
    _loads.clear();
    for (auto& s : _loaded) {
        Retire(*s);
    }
    _loaded.clear();
    _active = nullptr;
}

}  // namespace fe::engine
