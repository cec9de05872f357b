#pragma once
// The game's tuning numbers and the few counters that live in the persistent store. Everything is
// class-wide and lives for the whole process, across scene changes.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <cstdint>

class GameConstants {
public:
    enum class GAME_MODE : std::int32_t { NORMAL = 0, ARCADE = 1, TOURNAMENT = 2 };

    // Cube physics, tuned at run time by the physics tuning panel. Their values come from the
    // gameplay scene's data ("tuning" in assets/scenes/Main.json): the first build of "Main" in a
    // run takes them, later builds leave them as the panel made them. Nothing stores the panel's
    // changes, so the next start of the application takes the data's values again. Until that first
    // build they hold their start values below, which are the data's built-in defaults as well
    // (MainSceneData::Tuning).
    static float FORWARD_FORCE_STRENGTH_FOR_CUBE;  // launch speed; also the collision-sound volume divisor
    static float UP_FORCE_STRENGTH_FOR_CUBE;       // jump of a merged cube
    static float PUSH_FORCE_STRENGTH_FOR_CUBE;     // forward speed after the jump
    static float TIME_TO_PUSH;                     // seconds from the jump to the push
    static constexpr float START_FORWARD_FORCE_STRENGTH_FOR_CUBE = 45.0f;
    static constexpr float START_UP_FORCE_STRENGTH_FOR_CUBE = 13.0f;
    static constexpr float START_PUSH_FORCE_STRENGTH_FOR_CUBE = 5.0f;
    static constexpr float START_TIME_TO_PUSH = 0.25f;

    static constexpr float PUSH_FORCE_STRENGTH_FOR_CUBE_TORNADO = 10.0f;
    static constexpr float DISTANCE_FLYUP = 6.0f;  // tornado reach: strictly closer cubes are caught

    // Hits a heavy cube takes before it breaks.
    static constexpr int COUNT_TO_BROKEN_WOOD = 5;
    static constexpr int COUNT_TO_BROKEN_IRON = 10;
    static constexpr int COUNT_TO_BROKEN_ROCK = 15;

    static constexpr int SPAWN_SPECIAL = 5;       // exclusive bound: one heavy drop places 1 to 4 cubes
    static constexpr int SPAWN_START_SCENE = 20;  // exclusive bound: the start scene shows 1 to 19 cubes

    // Arcade waves, in seconds.
    static constexpr int TIME_TO_ADD_WAVETIME = 1;
    static constexpr int LIMIT_WAVETIME = 40;

    static constexpr int LIMIT_POINTS_RATE = 128;  // cube value of the one-time cheese-skin offer

    // Heavy-cube thresholds out of PERCENET_TO_LIMIT, by the field's largest value (1024 or any
    // other value, 2048, 4096, 8192).
    static constexpr float PERCENET_TO_HEAVY_LEVEL_1 = 50.0f;
    static constexpr float PERCENET_TO_HEAVY_LEVEL_2 = 60.0f;
    static constexpr float PERCENET_TO_HEAVY_LEVEL_3 = 70.0f;
    static constexpr float PERCENET_TO_HEAVY_LEVEL_4 = 80.0f;
    static constexpr float PERCENET_TO_LIMIT = 1000.0f;

    static constexpr float TIME_TO_SHOW_WINDOW_ADVERTINSING = 45.0f;  // least seconds between two reward windows

    // Reminders: one every 12 hours over 7 days.
    static constexpr int HOURS_TO_SEND_NOTIFICATION = 12;
    static constexpr int DAY_LIMIT_TO_SEND_NOTIFICATION = 7;

    // The weekly tournament opens on Friday (Sunday = 0) at 12:00 for 24 hours.
    static constexpr int DAY_OF_WEEK_FOR_TOURNAMENT = 5;
    static constexpr int HOUR_FOR_TOURNAMENT = 12;
    static constexpr int DURATION_TIME_TOURNAMENT = 24;
    static constexpr int POINTS_WIN_TOURNAMENT = 262144;  // 2^18
    static constexpr int REWARD_COINS_TOURNAMENT = 2000;
    static constexpr int LOOSE_REWARD_COINS_TOURNAMENT = 100;

    static constexpr int CUBES_LIMIT_SPAWN = 40;  // pool size before inactive cubes are reused

    // Store-backed properties: the getter reads the store with the given default, the setter
    // writes it. Only the coin counter forces the store to disk at once.
    static int COIN_COUNTER();  // "coins", 9000 when absent
    static void SetCOIN_COUNTER(int value);
    static bool ACTIVE_TOURNAMENT();  // "tournament_start" is non-zero
    static void SetACTIVE_TOURNAMENT(bool value);
    static bool FINISH_TOURNAMENT();  // "tournament_finish" is non-zero
    static void SetFINISH_TOURNAMENT(bool value);
    static GAME_MODE gameMode();  // "game_mode", NORMAL when absent
    static void SetgameMode(GAME_MODE value);

    // Random on every read.
    static float TIME_TO_LOADING_ADVERTINSING();         // uniform in [0.5, 1.0]
    static float PUSH_FORCE_TORQUE_FOR_CUBE_TORNADO();  // a whole number from 200 to 299

    static constexpr int DEFAULT_COINS = 9000;
};
