#pragma once
// The field snapshot: the cubes lying on the field, written to "CubeStorage.json" in the user's
// data folder after every launch, restored when the gameplay scene starts without a fresh restart,
// emptied when a new game is chosen. Writes are atomic. A file that is not a sound snapshot is
// logged, set aside as "CubeStorage.json.broken-<n>" (the first free n) and treated as no snapshot;
// so is a file over MAX_FILE_BYTES (refused unread) and one with more records than the field has
// room for cubes or with two cubes inside each other (refused before any is laid out).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/foundation/IClientEventListener.h"
#include "game/play/CubeStorage.h"

class Cube;

class StorageManager : public engine::Behaviour, public Zephyn::IClientEventListener {
public:
    static constexpr const char* FILE_NAME = "CubeStorage.json";
    // Far above a full field (a record is written in under 200 bytes), far below what would stall a start.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1 << 20;

    // The last storage manager that started.
    static inline StorageManager* instance = nullptr;

    // Writes the cubes of `cubes` that still exist, in list order.
    void SaveCubes(const std::vector<engine::Ref<Cube>>& cubes);
    // Sets up the field from the snapshot; without one, an opening pattern (or, for an emptied
    // snapshot in arcade mode, the arcade drop).
    void LoadCubes();
    // An empty file: no snapshot. Also on ClearField, which a new tournament dispatches.
    void ClearJSON();
    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) override;

    // When the object is created: becomes the instance, so a pattern manager's Start finds it
    // whatever the order of the scene's objects.
    void Awake() override;
    // When the object starts: records the data folder.
    void Start() override;
    void OnDestroy() override;

    // The snapshot file: in the recorded folder, or the data folder before Start.
    std::filesystem::path FilePath() const;
    // Whether a field is saved: the snapshot file is there and not emptied by a new choice of mode.
    bool HasSavedField() const;
    static std::vector<CubeStorage> Records(const std::vector<engine::Ref<Cube>>& cubes);
    // How many cubes the field's box holds packed edge to edge, floor to the top of its barriers:
    // no sound snapshot has more records. Nothing without a field.
    static std::optional<std::size_t> FieldCapacity();
    // The first record whose centre lies within half an edge of an earlier one's, if any.
    static std::optional<std::size_t> OverlappingRecord(const std::vector<CubeStorage>& records);

private:
    void Restore(const std::vector<CubeStorage>& records);
    // An opening pattern through the pattern manager.
    void NoSnapshot();
    // Moves a file that is no snapshot out of the way, so it is neither read again nor lost.
    void SetAside(const std::filesystem::path& file);
    std::string URL_ANDROID;
    std::string text_;  // reused by every save
};
