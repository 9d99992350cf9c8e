// The play screen's rules on real levels, with a scripted keyboard and a
// clock that moves only when the screen's frames let it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/menu_logic/play_flow.h"
#include "app_fixtures.h"
#include "game/level/levelset_registry.h"
#include "support/level_run.h"

namespace {

using app_fixtures::InScratchDir;

// Masks from a solution line's runs, "4x880,8x96": one mask a tick, 0 after the end.
class ScriptHost : public KV_PlayHost {
public:
    // This is the fake clock that FakeScreen::clock reads. It moves 7 ms per keep_alive call, so
    // time passes only when the play screen calls keep_alive.
    double now_ms = 0.0;
    // Each play_events call counts as one tick. The count indexes masks and is compared with the
    // length of the recorded demo.
    int ticks = 0;
    std::vector<int32_t> masks;

    // Each run adds its count of copies of its mask, one mask per tick. If parsing fails,
    // ASSERT_TRUE returns only from this helper, and the caller goes on with an empty script.
    void set_script(const std::string& text) {
        masks.clear();
        std::vector<KV_KeyRun> runs;
        ASSERT_TRUE(kv_parse_keys(text, runs)) << text;
        for (const KV_KeyRun& run : runs) masks.insert(masks.end(), size_t(run.count), run.mask);
    }
    // Once the script runs out, every later tick reads 0.
    int32_t read_keys() override {
        const size_t i = size_t(ticks);
        return i < masks.size() ? masks[i] : 0;
    }
    void play_events(KV_SoundEvents&) override { ++ticks; }
    void keep_alive() override { now_ms += 7.0; }
};

class FakeScreen : public KV_PlayScreenEnv {
public:
    std::shared_ptr<KV_Player> player;
    ScriptHost keys;
    std::vector<std::string> menus;
    int32_t armed_ms = 0;
    int timer_disables = 0;
    int base_frames = 0;
    int paused_ms = 0;
    // What each write of the player's file would have held: "speed current-level".
    std::vector<std::string> saved;

    std::shared_ptr<KV_Player> current_player() override { return player; }
    // The const_cast lets the level-number getter be called on the const reference. Each save
    // appends one "speed level" string, so tests can count the writes.
    void save_player(const KV_Player& p) override {
        saved.push_back(std::to_string(p.get_game_speed()) + " " +
                        std::to_string(const_cast<KV_Player&>(p).get_current_level_number()));
    }
    KV_PlayHost& host() override { return keys; }
    void base_frame() override { ++base_frames; }
    void arm_end_timer(int32_t ms) override { armed_ms = ms; }
    // Setting armed_ms back to 0 lets the tests check that no end timer is pending.
    void disable_end_timer() override {
        armed_ms = 0;
        ++timer_disables;
    }
    void pause_ms(int32_t ms) override { paused_ms += ms; }
    void switch_to(const std::string& menu) override { menus.push_back(menu); }
    // The time is fixed, so the win test can check the year recorded in the demo.
    Qx::LocalTime local_time() override {
        Qx::LocalTime t;
        t.year = 2026;
        t.month = 12;
        t.day = 10;
        t.hour = 21;
        t.minute = 30;
        return t;
    }
    // The lambda captures this, so the clock is valid only while this FakeScreen lives.
    KV_TickTimer::Clock clock() override {
        return [this] { return keys.now_ms; };
    }
};

// The key runs of a shipped classic level's stored solution, read where the
// levels keep them, so a level redrawn with its solution needs no edit here.
std::string stored_solution(int32_t level) {
    // Each line holds four whitespace-separated fields, and the keys field is the third. Reading
    // stops at the first line that does not split into four.
    std::ifstream in(KARVOLT_SOURCE_DIR "/data/Levels/solutions/karvolt.txt");
    std::string number, seed, keys, ticks;
    // The level numbers are compared as text, so "0" matches level 0 but "00" would not.
    while (in >> number >> seed >> keys >> ticks)
        if (number == std::to_string(level)) return keys;
    // If no line matches, the test fails but goes on with an empty script, so the player gets no
    // keys.
    ADD_FAILURE() << "no stored solution of level " << level;
    return "";
}

// A player on a copy of the first `levels` shipped levels, at `current`.
void make_player_in(const InScratchDir& dir, FakeScreen& screen, size_t levels, int32_t current, int32_t speed) {
    dir.mkdir("Levels");
    app_fixtures::write_classic_set(dir / "Levels/set.dat", levels);
    screen.player = std::make_shared<KV_Player>("Tess");
    screen.player->set_levelset_name("set.dat");
    screen.player->set_levelset(open_levelset(dir / "Levels/set.dat"));
    // This assertion returns only from the helper, so the calling test keeps running without a
    // level set.
    ASSERT_TRUE(screen.player->get_levelset());
    screen.player->set_current_level_number(current);
    screen.player->set_game_speed(speed);
}

class PlayFlowTest : public ::testing::Test {
protected:
    InScratchDir dir;
    FakeScreen screen;
    KV_PlayFlow flow{screen};

    void make_player(size_t levels, int32_t current, int32_t speed = 1000) {
        make_player_in(dir, screen, levels, current, speed);
    }

    // Frames until the screen leaves (or the limit).
    int run_until_left(int limit = 200000) {
        // The loop stops when the menu list grows by one entry or when it reaches the limit.
        // Callers must check menus to tell the two apart.
        const size_t left = screen.menus.size();
        int frames = 0;
        while (screen.menus.size() == left && frames < limit) {
            flow.run_frame();
            ++frames;
        }
        return frames;
    }

    void lose_now() {
        ASSERT_TRUE(flow.get_game());
        // This ends the game as a loss without playing it, by setting the level's state directly.
        flow.get_game()->get_game().get_level()->get_status()->set_state(GS_PLAYER_DESTROYED);
    }

    std::vector<int32_t> states() {
        std::vector<int32_t> s = screen.player->get_levelset_stat()->levels_state();
        return s;
    }
};

TEST_F(PlayFlowTest, WinMarksTheLevelAndAdvancesWrappingPastTheLast) {
    struct Case {
        size_t levels;
        int32_t level;
        std::string solution;
        int32_t next;
    };
    // Level 0 of three moves on to 1. Level 2 is the last, so it wraps to 0.
    const Case cases[] = {{3, 0, stored_solution(0), 1}, {3, 2, stored_solution(2), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each case builds its own directory, screen and flow, so the fixture's members go unused
        // and the cases share no state.
        InScratchDir here;
        FakeScreen s;
        KV_PlayFlow f{s};
        make_player_in(here, s, c.levels, c.level, 1000);
        s.keys.set_script(c.solution);
        f.set_mode(KV_PlayFlow::MODE_PLAY);
        // The loop stops at the first menu switch, or after 200000 frames if the solution never
        // wins.
        for (int i = 0; i < 200000 && s.menus.empty(); ++i) f.run_frame();

        ASSERT_EQ(s.menus, std::vector<std::string>{"menu_game"}) << s.keys.ticks << " ticks, state "
            << (f.get_game() ? f.get_game()->get_game().get_level()->get_status()->get_state() : -1)
            << " end " << f.get_end_state();
        EXPECT_EQ(s.paused_ms, KV_PlayFlow::SOLVED_PAUSE_MS);
        EXPECT_EQ(s.player->get_levelset_stat()->level_state(c.level), KV_LevelsetStat::LEVEL_SOLVED);
        EXPECT_EQ(s.player->get_current_level_number(), c.next);
        // The next level is not started yet. It starts at the next frame.
        EXPECT_TRUE(f.is_start_pending());
        // Written at once, with the new current level.
        EXPECT_EQ(s.saved, std::vector<std::string>{"1000 " + std::to_string(c.next)});

        // The demo of the win replays to the exit, tick for tick.
        ASSERT_TRUE(f.has_demo());
        std::shared_ptr<KV_Demo> demo = f.get_demo();
        EXPECT_EQ(demo->GetPlayer(), "Tess");
        EXPECT_EQ(demo->GetLevelset(), "set.dat");
        EXPECT_EQ(demo->GetLevelNumber(), c.level);
        // The first two date bytes hold the year, low byte first.
        EXPECT_EQ(demo->GetDate()[0] | (demo->GetDate()[1] << 8), 2026);
        demo->Restart();
        // The demo supplies its own keys, so a plain KV_PlayHost is enough to replay it.
        KV_PlayHost quiet;
        int ticks = 0;
        while (demo->TickNext(quiet)) ++ticks;
        // The replay must last exactly as many ticks as the scripted game fed keys.
        EXPECT_EQ(ticks, s.keys.ticks);
        EXPECT_EQ(demo->GetState(), GR_FINISHED);
    }
}

TEST_F(PlayFlowTest, LossRunsOnForTheEndDelayThenLeavesWithoutProgress) {
    make_player(3, 1);
    flow.set_mode(KV_PlayFlow::MODE_PLAY);
    // One frame starts the game, and the frame after lose_now notices the loss.
    flow.run_frame();
    lose_now();
    flow.run_frame();
    EXPECT_EQ(flow.get_end_state(), KV_PlayFlow::END_LOST);
    EXPECT_EQ(screen.armed_ms, KV_PlayFlow::LOST_DELAY_MS);

    // The field keeps running while the delay runs.
    const int before = screen.keys.ticks;
    // The field keeps ticking during the delay. The tick count proves it, and no menu switch
    // happens yet.
    for (int i = 0; i < 50; ++i) flow.run_frame();
    EXPECT_GT(screen.keys.ticks, before);
    EXPECT_TRUE(screen.menus.empty());

    // This stands in for the end timer firing. The flow disables the timer, and the next frame
    // leaves.
    flow.on_timer();
    EXPECT_EQ(screen.armed_ms, 0);
    flow.run_frame();
    EXPECT_EQ(screen.menus, std::vector<std::string>{"menu_game"});
    // A loss books no level state and leaves the current level as it was.
    EXPECT_EQ(states(), std::vector<int32_t>{});
    EXPECT_EQ(screen.player->get_current_level_number(), 1);
    ASSERT_TRUE(flow.has_demo());
    EXPECT_EQ(flow.get_demo()->GetLevelNumber(), 1);
    EXPECT_TRUE(screen.saved.empty());  // nothing the file holds has changed
}

TEST_F(PlayFlowTest, RestartDuringTheEndDelayCancelsTheReturn) {
    make_player(3, 0);
    flow.set_mode(KV_PlayFlow::MODE_PLAY);
    flow.run_frame();
    KV_GameSession* lost = flow.get_game();
    lose_now();
    flow.run_frame();
    // A restart during the end delay cancels the armed timer before the screen can leave.
    flow.on_key(KV_PlayKey::Restart);
    EXPECT_EQ(screen.armed_ms, 0);
    flow.run_frame();
    // The restart builds a new session object instead of reusing the lost one.
    EXPECT_NE(flow.get_game(), lost);
    EXPECT_EQ(flow.get_end_state(), KV_PlayFlow::END_RUNNING);
    EXPECT_EQ(flow.get_game()->get_state(), GR_RUNNING);
    EXPECT_TRUE(screen.menus.empty());
}

TEST_F(PlayFlowTest, EscapeEndsAtTheNextFrameAndTheGameBecomesTheLastDemo) {
    make_player(3, 0);
    flow.set_mode(KV_PlayFlow::MODE_PLAY);
    for (int i = 0; i < 30; ++i) flow.run_frame();
    flow.on_key(KV_PlayKey::Escape);
    // Escape only requests the leave. The switch happens in the next run_frame.
    EXPECT_TRUE(screen.menus.empty());
    flow.run_frame();
    EXPECT_EQ(screen.menus, std::vector<std::string>{"menu_game"});
    EXPECT_EQ(states(), std::vector<int32_t>{});
    EXPECT_EQ(screen.player->get_current_level_number(), 0);
    ASSERT_TRUE(flow.has_demo());
    // The demo holds one key entry for each tick played before the escape.
    EXPECT_EQ(flow.get_demo()->GetKeyStream().tick_count(), uint64_t(screen.keys.ticks));
}

TEST_F(PlayFlowTest, AClosedWindowEndsTheGameAsEscapeDoes) {
    make_player(3, 0);
    flow.set_mode(KV_PlayFlow::MODE_PLAY);
    for (int i = 0; i < 30; ++i) flow.run_frame();
    flow.on_window_close();
    flow.run_frame();
    EXPECT_EQ(screen.menus, std::vector<std::string>{"menu_game"});
    EXPECT_EQ(states(), std::vector<int32_t>{});
    ASSERT_TRUE(flow.has_demo());
    // Also with nothing running: the screen still goes.
    flow.set_mode(KV_PlayFlow::MODE_REPLAY_FILE);
    flow.set_demo(nullptr);
    flow.run_frame();
    flow.on_window_close();
    flow.run_frame();
    EXPECT_EQ(screen.menus, (std::vector<std::string>{"menu_game", "menu_demos"}));
}

TEST_F(PlayFlowTest, TheEndIsBookedOnTheLevelThatWasStarted) {
    // F1 moves the player on and Escape arrives before the restart: the demo
    // is of the level that was played.
    make_player(3, 0);
    flow.set_mode(KV_PlayFlow::MODE_PLAY);
    for (int i = 0; i < 30; ++i) flow.run_frame();
    // NextLevel moves the player to level 1 and marks a start as pending. Escape comes before any
    // frame can start level 1.
    flow.on_key(KV_PlayKey::NextLevel);
    flow.on_key(KV_PlayKey::Escape);
    flow.run_frame();
    EXPECT_EQ(screen.menus, std::vector<std::string>{"menu_game"});
    EXPECT_EQ(screen.player->get_current_level_number(), 1);
    ASSERT_TRUE(flow.has_demo());
    EXPECT_EQ(flow.get_demo()->GetLevelNumber(), 0);
    // The demo's level bytes must equal level 0 of the set, not the level the player now points
    // at.
    std::vector<uint8_t> played, level0;
    ASSERT_TRUE(flow.get_demo()->GetLevel()->GetData(played));
    ASSERT_TRUE(screen.player->get_levelset()->GetLevel(0)->GetData(level0));
    EXPECT_EQ(played, level0);
}

TEST_F(PlayFlowTest, AStartWithNothingToPlayGoesBackWithoutTouchingProgress) {
    // No player; a player without a level set.
    flow.set_mode(KV_PlayFlow::MODE_PLAY);
    // The first frame has no player and returns to the game menu. The second has a player with no
    // level set and does the same.
    flow.run_frame();
    EXPECT_EQ(screen.menus, std::vector<std::string>{"menu_game"});
    screen.player = std::make_shared<KV_Player>("Ned");
    flow.run_frame();
    EXPECT_EQ(screen.menus, (std::vector<std::string>{"menu_game", "menu_game"}));
    EXPECT_FALSE(flow.get_game());
    EXPECT_FALSE(flow.has_demo());
    EXPECT_EQ(screen.player->get_levelset_stat()->levels_state(), std::vector<int32_t>{});
    // Keys do nothing without a game.
    flow.on_key(KV_PlayKey::Escape);
    EXPECT_FALSE(flow.is_leave_requested());
}

TEST_F(PlayFlowTest, LevelKeysStepAndWrapInPlayOnly) {
    struct Case {
        int32_t from;
        KV_PlayKey key;
        int32_t to;
    };
    // PrevLevel on level 0 stays at 0. NextLevel on the last of three levels wraps to 0.
    const Case cases[] = {{0, KV_PlayKey::PrevLevel, 0},
                          {0, KV_PlayKey::NextLevel, 1},
                          {2, KV_PlayKey::NextLevel, 0},
                          {2, KV_PlayKey::PrevLevel, 1}};
    make_player(3, 0);
    flow.set_mode(KV_PlayFlow::MODE_PLAY);
    flow.run_frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // The current level is set directly, so each case starts from its own level.
        screen.player->set_current_level_number(c.from);
        flow.on_key(c.key);
        EXPECT_EQ(screen.player->get_current_level_number(), c.to);
        EXPECT_TRUE(flow.is_start_pending());
        // The pending start is used up by the next frame.
        flow.run_frame();
        EXPECT_FALSE(flow.is_start_pending());
    }
    // In a replay they change nothing.
    for (int i = 0; i < 30; ++i) flow.run_frame();
    flow.on_key(KV_PlayKey::Escape);
    flow.run_frame();
    flow.set_mode(KV_PlayFlow::MODE_REPLAY_LAST);
    flow.run_frame();
    screen.player->set_current_level_number(1);
    // During a replay NextLevel leaves the player's level at 1 and starts nothing.
    flow.on_key(KV_PlayKey::NextLevel);
    EXPECT_EQ(screen.player->get_current_level_number(), 1);
    EXPECT_FALSE(flow.is_start_pending());
}

TEST_F(PlayFlowTest, SpeedKeysMoveTheGameAndThePlayerButAReplayOnly) {
    make_player(3, 0, 995);
    flow.set_mode(KV_PlayFlow::MODE_PLAY);
    flow.run_frame();
    EXPECT_EQ(flow.get_game()->get_game_speed(), 995);
    struct Step {
        KV_PlayKey key;
        int32_t speed;
    };
    // Speed stops at 1000, so 995 + 10 gives 1000 and the second SpeedUp10 changes nothing. Then
    // 1000 - 1 = 999, 999 - 10 = 989 and 989 + 1 = 990. ToggleMusic keeps 990.
    const Step steps[] = {{KV_PlayKey::SpeedUp10, 1000}, {KV_PlayKey::SpeedUp10, 1000}, {KV_PlayKey::SpeedDown1, 999},
                          {KV_PlayKey::SpeedDown10, 989}, {KV_PlayKey::SpeedUp1, 990}, {KV_PlayKey::ToggleMusic, 990}};
    for (const Step& s : steps) {
        flow.on_key(s.key);
        EXPECT_EQ(flow.get_game()->get_game_speed(), s.speed);
        EXPECT_EQ(screen.player->get_game_speed(), s.speed);
    }
    // The file is written for each change of speed, and only then.
    EXPECT_EQ(screen.saved, (std::vector<std::string>{"1000 0", "999 0", "989 0", "990 0"}));
    // Any key copies the game's speed to the player.
    screen.player->set_game_speed(50);
    // This key is no speed key, yet the player's 50 is replaced by the game's 990.
    flow.on_key(KV_PlayKey::Other);
    EXPECT_EQ(screen.player->get_game_speed(), 990);

    flow.on_key(KV_PlayKey::Escape);
    flow.run_frame();
    flow.set_mode(KV_PlayFlow::MODE_REPLAY_LAST);
    flow.run_frame();
    // The demo recorded the speed in force when the game ended.
    EXPECT_EQ(flow.get_demo()->GetGameSpeed(), 990);
    flow.on_key(KV_PlayKey::SpeedDown10);
    flow.on_key(KV_PlayKey::SpeedUp1);
    // In a replay the speed keys change only the demo: 990 - 10 + 1 = 981. The player keeps 990.
    EXPECT_EQ(flow.get_demo()->GetGameSpeed(), 981);
    EXPECT_EQ(screen.player->get_game_speed(), 990);
}

TEST_F(PlayFlowTest, ReplaysRunOutTheirKeysAndReturnWhereTheyCameFrom) {
    make_player(3, 0);
    flow.set_mode(KV_PlayFlow::MODE_PLAY);
    for (int i = 0; i < 60; ++i) flow.run_frame();
    flow.on_key(KV_PlayKey::Escape);
    flow.run_frame();
    // This is the length of the recorded game, which each replay mode must run out exactly.
    const uint64_t recorded = flow.get_demo()->GetKeyStream().tick_count();
    ASSERT_GT(recorded, 0u);

    struct Case {
        int32_t mode;
        const char* back;
    };
    // Replay-last goes back to the game menu, and replay-file goes back to the demos menu.
    const Case cases[] = {{KV_PlayFlow::MODE_REPLAY_LAST, "menu_game"}, {KV_PlayFlow::MODE_REPLAY_FILE, "menu_demos"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        screen.menus.clear();
        flow.set_mode(c.mode);
        const int before = screen.keys.ticks;
        run_until_left();
        EXPECT_EQ(screen.menus, std::vector<std::string>{c.back});
        // The replay takes one tick for each recorded key entry, no more and no fewer.
        EXPECT_EQ(uint64_t(screen.keys.ticks - before), recorded);
        // A replay books no progress and keeps its demo.
        EXPECT_EQ(states(), std::vector<int32_t>{});
        EXPECT_EQ(flow.get_demo()->GetKeyStream().tick_count(), recorded);
    }
}

TEST_F(PlayFlowTest, AReplayWithoutADemoShowsOnlyTheScreen) {
    make_player(3, 0);
    flow.set_mode(KV_PlayFlow::MODE_REPLAY_FILE);
    flow.run_frame();
    flow.run_frame();
    // Without a demo, each frame only draws the screen's base frame.
    EXPECT_EQ(screen.base_frames, 2);
    flow.on_key(KV_PlayKey::Escape);
    // Escape requests nothing here, so the screen stays.
    EXPECT_FALSE(flow.is_leave_requested());
    EXPECT_TRUE(screen.menus.empty());
}

}  // namespace

// A level without a Pellik would show an empty field that never ends: starting
// it goes back to the level choice, as a level that fails to start does.
TEST_F(PlayFlowTest, ALevelWithoutAPellikGoesBackToTheLevelChoice) {
    dir.mkdir("Levels");
    std::vector<uint8_t> bytes = test_support::read_file(KARVOLT_SOURCE_DIR "/data/Levels/karvolt.dat");
    // Two blocks of 1536 bytes are kept. The second is played as level 1 at the end of this test.
    bytes.resize(2 * 1536);
    size_t pellik_tiles = 0;
    // Only the first 60 * 24 bytes are scanned. Every player tile there (code 3) is replaced with
    // 0.
    for (size_t i = 0; i < 60 * 24; ++i) {
        if (bytes[i] != 3) continue;
        bytes[i] = 0;
        ++pellik_tiles;
    }
    // If no player tile was found, the test would not prove anything, so it fails here.
    ASSERT_GT(pellik_tiles, 0u) << "level 0 had a Pellik to take away";
    test_support::write_file(dir / "Levels/set.dat", bytes);
    screen.player = std::make_shared<KV_Player>("Tess");
    screen.player->set_levelset_name("set.dat");
    screen.player->set_levelset(open_levelset(dir / "Levels/set.dat"));
    ASSERT_TRUE(screen.player->get_levelset());

    flow.set_mode(KV_PlayFlow::MODE_PLAY);
    flow.run_frame();
    // A failed start goes back to the game menu and leaves neither a game nor a demo.
    EXPECT_EQ(screen.menus, std::vector<std::string>{"menu_game"});
    EXPECT_FALSE(flow.get_game());
    EXPECT_FALSE(flow.has_demo());

    // The next level, Pellik and all, still starts.
    screen.player->set_current_level_number(1);
    // Level 1 was left untouched, so it still has its Pellik and the game starts.
    flow.set_mode(KV_PlayFlow::MODE_PLAY);
    flow.run_frame();
    EXPECT_TRUE(flow.get_game());
}
