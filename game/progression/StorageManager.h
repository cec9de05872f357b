#pragma once
// The field snapshot: the cubes lying on the field, written to "CubeStorage.json" in the user's
// data folder after every launch, restored when the gameplay scene starts without a fresh restart,
// emptied when a new game is chosen. Writes are atomic. A file that is not a sound snapshot is
// logged, set aside as "CubeStorage.json.broken-<n>" (the first free n) and treated as no snapshot.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/progression/CubeStorage.h"

class Cube;

class StorageManager : public engine::Behaviour {
public:
    static constexpr const char* FILE_NAME = "CubeStorage.json";

    // The last storage manager that started.
    static inline StorageManager* instance = nullptr;

    // Writes the cubes of `cubes` that still exist, in list order.
    void SaveCubes(const std::vector<engine::Ref<Cube>>& cubes);
    // Sets up the field from the snapshot; without one, an opening pattern (or, for an emptied
    // snapshot in arcade mode, the arcade drop).
    void LoadCubes();
    // An empty file: no snapshot.
    void ClearJSON();

    // When the object is created: becomes the instance, so a pattern manager's Start finds it
    // whatever the order of the scene's objects.
    void Awake() override;
    // When the object starts: records the data folder.
    void Start() override;
    void OnDestroy() override;

    // The snapshot file: in the recorded folder, or the data folder before Start.
    std::filesystem::path FilePath() const;
    static std::vector<CubeStorage> Records(const std::vector<engine::Ref<Cube>>& cubes);

private:
    void Restore(const std::vector<CubeStorage>& records);
    // An opening pattern through the pattern manager.
    void NoSnapshot();
    // Moves a file that is no snapshot out of the way, so it is neither read again nor lost.
    void SetAside(const std::filesystem::path& file);
    std::string URL_ANDROID;
    std::string text_;  // reused by every save
};
