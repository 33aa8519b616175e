#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Scene.h"
#include "engine/SceneBuild.h"

namespace fe::engine {

class Engine;

enum class LoadSceneMode { Single, Additive };

// Scenes by build index. A registered recipe builds a scene from code; loading runs the
// recipe over frames (one chunk per frame) and activates the scene when it is built and
// activation is allowed. A single load replaces every loaded scene; an additive one joins them.
class SceneManager {
public:
    using Recipe = std::function<SceneBuild(Scene&)>;

    explicit SceneManager(Engine& engine) : _engine(engine) {}
    ~SceneManager();

    void Register(int buildIndex, std::string name, Recipe recipe);
    // How many chunks of a scene build run per frame: enough to load quickly, few enough
    // that a loading bar still moves. Fixed, so loads take the same frames on every machine.
    void SetChunksPerFrame(int chunks) { _chunksPerFrame = chunks < 1 ? 1 : chunks; }
    static constexpr int DefaultChunksPerFrame = 4;

    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds and activates at once (for the first scene and for tests).
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads an additively loaded scene at the end of the frame.
    void UnloadScene(int buildIndex);

    Scene* ActiveScene() const { return _active; }
    // Makes a loaded scene the active one; false when no loaded scene has that index.
    bool SetActiveScene(int buildIndex);
    Scene* GetSceneByIndex(int buildIndex) const;
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return _loaded; }
    bool IsLoading() const { return !_loads.empty(); }

    // Engine-driven: advances pending loads by one chunk and activates those that are ready.
    void StepLoads();
    // Engine-driven: applies pending unloads.
    void ApplyUnloads();
    void UnloadAll();

private:
    struct Pending {
        int buildIndex;
        LoadSceneMode mode;
        std::unique_ptr<Scene> scene;
        SceneBuild build;
        std::shared_ptr<AsyncOperation> op;
        bool built = false;
    };
    void ActivateLoaded(Pending& p);
    // Runs a scene's destroy steps and remembers its size for the next build of its index.
    void Retire(Scene& scene);

    Engine& _engine;
    std::map<int, std::pair<std::string, Recipe>> _recipes;
    std::vector<std::unique_ptr<Scene>> _loaded;
    std::vector<std::unique_ptr<Pending>> _loads;
    std::vector<int> _unloads;
    // The size of each scene when it last went, by build index: the game scene is built anew at
    // every reset and comes back as large as it left.
    std::map<int, Scene::Size> _lastSizes;
    Scene* _active = nullptr;
    int _chunksPerFrame = DefaultChunksPerFrame;
};

}  // namespace fe::engine
