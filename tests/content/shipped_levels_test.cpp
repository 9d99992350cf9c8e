// The level sets we ship: they load through the registry, match their text
// sources, hold every kind of object, and each level is won by its stored
// solution, which ships as a demo file that replays it to the exit.
//
// The proofs that replay shipped content are one test a level or a demo, so
// they spread over the cores: "Content/..." runs every level and demo, and
// "Sample/..." a fixed few that the sanitizer build runs in their place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/temp_dir.h"
#include "game/level/level.h"
#include "game/level/level_base.h"
#include "game/level/level_writer.h"
#include "game/level/levelset_registry.h"
#include "game/play/demo.h"
#include "game/play/game.h"
#include "game/play_support.h"
#include "support/level_run.h"

namespace {

const std::string kLevels = std::string(KARVOLT_SOURCE_DIR) + "/data/Levels/";

struct ShippedSet {
    const char* stem;
    const char* extension;
};
const ShippedSet kClassic{"karvolt", "dat"};
const ShippedSet kExtended{"karvolt_wide", "hxm"};
const ShippedSet* const kSets[] = {&kClassic, &kExtended};

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::shared_ptr<KV_LevelSetBase> open_set(const ShippedSet& s) {
    return open_levelset(kLevels + s.stem + "." + s.extension);
}

std::shared_ptr<KV_Level> converted(const KV_LevelSetBase& set, int i) {
    const std::shared_ptr<KV_LevelBase> record = set.GetLevel(i);
    return record ? record->ToGenericLevel() : nullptr;
}

// One line of a solution file: "LEVEL SEED KEYS TICKS", keys as MASKxCOUNT runs.
struct Solution {
    int level = -1;
    uint32_t seed = 0;
    std::vector<KV_KeyRun> runs;
    int ticks = 0;
};

std::vector<Solution> read_solutions(const ShippedSet& s) {
    std::vector<Solution> out;
    std::istringstream lines(read_file(kLevels + "solutions/" + s.stem + ".txt"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        Solution sol;
        std::string keys;
        fields >> sol.level >> sol.seed >> keys >> sol.ticks;
        // Read before the tests are listed, so a bad line can only be left out
        // (ShippedDemos.EveryLevelHasOne then misses its level).
        if (!fields || sol.level < 0 || !kv_parse_keys(keys, sol.runs)) {
            std::fprintf(stderr, "%s.txt: not a solution line: %s\n", s.stem, line.c_str());
            continue;
        }
        out.push_back(sol);
    }
    return out;
}

// The solution's masks, one a tick, as the game records them.
KV_KeyStream solution_keys(const Solution& sol) {
    KV_KeyStream keys;
    int tick = 0;
    for (const KV_KeyRun& run : sol.runs)
        for (uint64_t k = 0; k < run.count && tick < sol.ticks; ++k, ++tick) keys.record(uint32_t(run.mask));
    return keys;
}

std::string demo_path(const ShippedSet& s, int level) {
    char name[16];
    std::snprintf(name, sizeof name, "_%02d.kvd", level);
    return kLevels + "solutions/" + s.stem + name;
}

// Every kind of object a level can hold.
using T = KV_ObjectType;
const T kEveryKind[] = {T::Hardware, T::Pellik, T::Base, T::Grobble, T::RAM, T::Quarkel, T::Exit, T::Terminal,
                        T::Disk_Yellow, T::Disk_Red, T::Disk_Orange, T::Bug, T::Port_U_To_D, T::Port_D_To_U,
                        T::Port_L_To_R, T::Port_R_To_L, T::Port_Horizontal, T::Port_Vertical, T::Port_Cross,
                        T::Gnarrow, T::Electron, T::Pellik_Static, T::Invisible_Wall};

// What a level holds: its kinds of object, whether it has a special port, its size.
struct Holdings {
    std::set<T> kinds;
    bool special_port = false;
    int32_t width = 0, height = 0;

    void add(KV_LevelBase& record) {
        if (auto* classic = dynamic_cast<KV_TorvaneLevelBase*>(&record))
            special_port |= classic->GetSpecialPortCount() > 0;
        const auto level = record.ToGenericLevel();
        ASSERT_TRUE(level);
        for (int l = 0; l < KV_LAYER_COUNT; ++l)
            for (int32_t y = 0; y < level->get_height(); ++y)
                for (int32_t x = 0; x < level->get_width(); ++x) kinds.insert(T(level->at(l, x, y).type));
        width = std::max(width, level->get_width());
        height = std::max(height, level->get_height());
    }
    void expect_every_kind() const {
        for (T t : kEveryKind) EXPECT_TRUE(kinds.count(t)) << "no level holds object type " << type_code(t);
        EXPECT_TRUE(special_port) << "no level has a special port";
    }
};

// A solution to replay, with the seeds to replay it with.
struct LevelCase {
    const ShippedSet* set;
    Solution solution;
    std::vector<uint32_t> seeds;
};

// What the test list shows beside each case's name.
void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.set->stem << " level " << c.solution.level << ", " << c.solution.ticks << " ticks, "
         << c.seeds.size() << (c.seeds.size() == 1 ? " seed" : " seeds");
}

std::string case_name(const ::testing::TestParamInfo<LevelCase>& info) {
    char number[8];
    std::snprintf(number, sizeof number, "_%02d", info.param.solution.level);
    return std::string(info.param.set->stem) + number;
}

// A new game is seeded from the clock, so a solution must win whatever the
// seed: the stored one and a handful of others (one other for the extended
// set, whose expedition alone runs over thirty thousand ticks).
std::vector<LevelCase> every_level() {
    std::vector<LevelCase> out;
    for (const ShippedSet* s : kSets)
        for (const Solution& sol : read_solutions(*s)) {
            const std::vector<uint32_t> seeds = s == &kClassic
                                                    ? std::vector<uint32_t>{sol.seed, 2, 5, 17, 4242, 0x9e3779b9u}
                                                    : std::vector<uint32_t>{sol.seed, 0x9e3779b9u};
            out.push_back({s, sol, seeds});
        }
    return out;
}

// The few levels the sanitizer build replays, each with its stored seed: a
// classic level of each chapter (two of the tutorials: only "Unseen" holds a
// static Pellik, and no pick of one a chapter with it holds every kind) and
// the 256 x 256 expedition.
// Together they hold every kind of object (ContentSample below holds them to that).
const struct {
    const ShippedSet* set;
    int level;
} kSample[] = {{&kClassic, 5},  {&kClassic, 10}, {&kClassic, 20},  {&kClassic, 43},
               {&kClassic, 53}, {&kClassic, 78}, {&kExtended, 11}};

std::vector<LevelCase> sample_levels() {
    std::vector<LevelCase> out;
    for (const auto& pick : kSample)
        for (const Solution& sol : read_solutions(*pick.set))
            if (sol.level == pick.level) out.push_back({pick.set, sol, {sol.seed}});
    return out;
}

std::vector<LevelCase> every_demo() {
    std::vector<LevelCase> out;
    for (const ShippedSet* s : kSets)
        for (const Solution& sol : read_solutions(*s)) out.push_back({s, sol, {sol.seed}});
    return out;
}

// Every solution with its set, for the checks of the demo files.
template <typename Fn>
void for_each_solution(Fn&& fn) {
    for (const ShippedSet* s : kSets) {
        const auto set = open_set(*s);
        ASSERT_TRUE(set);
        for (const Solution& sol : read_solutions(*s)) {
            SCOPED_TRACE(std::string(s->stem) + " level " + std::to_string(sol.level));
            fn(*s, *set, sol);
        }
    }
}

// The play screen's host that also takes the digest of every `every`-th tick.
class DigestingHost : public play_support::ScriptedHost {
public:
    DigestingHost(KV_Demo& demo, int every) : demo_(demo), every_(every) {}
    std::vector<uint64_t> digests;

    void play_events(KV_SoundEvents& events) override {
        ScriptedHost::play_events(events);
        if ((sound_calls - 1) % every_ == 0) digests.push_back(play_support::tick_digest(*demo_.GetGame().get_level()));
    }

private:
    KV_Demo& demo_;
    int every_;
};

}  // namespace

TEST(ShippedSets, LoadWithTheirSizes) {
    const auto classic = open_set(kClassic);
    ASSERT_TRUE(classic);
    EXPECT_GE(classic->GetCount(), 12);
    for (int i = 0; i < classic->GetCount(); ++i) {
        const auto level = converted(*classic, i);
        ASSERT_TRUE(level) << "classic level " << i;
        EXPECT_EQ(level->get_width(), 60);
        EXPECT_EQ(level->get_height(), 24);
    }

    const auto extended = open_set(kExtended);
    ASSERT_TRUE(extended);
    EXPECT_GE(extended->GetCount(), 4);
    bool largest = false;
    for (int i = 0; i < extended->GetCount(); ++i) {
        const auto level = converted(*extended, i);
        ASSERT_TRUE(level) << "extended level " << i;
        EXPECT_FALSE(level->get_width() == 60 && level->get_height() == 24) << "extended level " << i;
        largest |= level->get_width() == 256 && level->get_height() == 256;
    }
    EXPECT_TRUE(largest) << "no 256 x 256 level";
}

// The committed binaries are what the level compiler makes of the sources.
TEST(ShippedSets, FilesMatchTheirSources) {
    for (const ShippedSet* s : kSets) {
        KV_LevelSetDraft draft;
        std::string error;
        ASSERT_TRUE(kv_parse_level_source(read_file(kLevels + "src/" + s->stem + ".txt"), draft, error))
            << s->stem << ": " << error;
        const std::vector<uint8_t> bytes = kv_encode_levelset(draft);
        const std::string shipped = read_file(kLevels + s->stem + "." + s->extension);
        EXPECT_TRUE(std::string(bytes.begin(), bytes.end()) == shipped) << s->stem << " differs from its source";
    }
}

// The classic set teaches every object a level can hold, and a special port.
TEST(ShippedSets, ClassicSetHoldsEveryKind) {
    const auto classic = open_set(kClassic);
    ASSERT_TRUE(classic);
    Holdings all;
    for (int i = 0; i < classic->GetCount(); ++i) all.add(*classic->GetLevel(i));
    all.expect_every_kind();
}

// The sanitizer build's sample reaches every kind of object and the largest field.
TEST(ContentSample, HoldsEveryKindAndTheLargestField) {
    Holdings sample;
    for (const auto& pick : kSample) {
        const auto set = open_set(*pick.set);
        ASSERT_TRUE(set);
        ASSERT_LT(pick.level, set->GetCount());
        sample.add(*set->GetLevel(pick.level));
    }
    sample.expect_every_kind();
    EXPECT_EQ(sample.width, 256);
    EXPECT_EQ(sample.height, 256);
    EXPECT_EQ(sample_levels().size(), std::size(kSample)) << "a sampled level has no solution";
}

// The committed demo of each level is exactly what the level and its solution
// make now, so a changed level or solution without new demos fails here.
TEST(ShippedDemos, EachIsItsLevelsSolution) {
    for_each_solution([](const ShippedSet& s, const KV_LevelSetBase& set, const Solution& sol) {
        const std::string path = demo_path(s, sol.level);
        Qx::BtsFolder tree;
        ASSERT_TRUE(tree.load(path)) << path;
        const auto demo = KV_Demo::Load(tree);
        ASSERT_TRUE(demo);
        std::vector<uint8_t> record;
        demo->GetLevel()->GetData(record);
        EXPECT_TRUE(record == set.records().at(size_t(sol.level))) << "the demo holds another level";
        EXPECT_EQ(demo->GetKeyStream().entries(), solution_keys(sol).entries());
        EXPECT_EQ(demo->GetRandomSeed(), sol.seed);
        EXPECT_EQ(demo->GetLevelset(), std::string(s.stem) + "." + s.extension);
        EXPECT_EQ(demo->GetLevelNumber(), sol.level);

        KV_Demo fresh(set.GetLevel(sol.level), solution_keys(sol), sol.seed);
        fresh.SetLevelset(demo->GetLevelset());
        fresh.SetLevelNumber(sol.level);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(fresh.Save()->save_to_memory(bytes));
        EXPECT_TRUE(bytes == test_support::read_file(path)) << path << " is not what the solution makes";
    });
}

TEST(ShippedDemos, EveryLevelHasOne) {
    for (const ShippedSet* s : kSets) {
        const auto set = open_set(*s);
        ASSERT_TRUE(set);
        EXPECT_EQ(int(read_solutions(*s).size()), set->GetCount()) << s->stem << ": a level has no solution";
        for (int i = 0; i < set->GetCount(); ++i)
            EXPECT_TRUE(test_support::exists(demo_path(*s, i))) << demo_path(*s, i);
    }
}

class ShippedLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ShippedLevel, WonByItsSolution) {
    const LevelCase& c = GetParam();
    const Solution& sol = c.solution;
    const auto set = open_set(*c.set);
    ASSERT_TRUE(set);
    for (const uint32_t seed : c.seeds) {
        const auto level = converted(*set, sol.level);
        ASSERT_TRUE(level);
        level->set_random_seed(seed);
        KV_Game game;
        game.set_level(level);
        int tick = 0;
        for (const KV_KeyRun& run : sol.runs)
            for (uint64_t k = 0; k < run.count && tick < sol.ticks; ++k, ++tick) {
                *level->get_input() = run.mask;
                game.process();
            }
        const int32_t state = level->get_status()->get_state();
        EXPECT_TRUE(state & GS_EXIT_REACHED) << "seed " << seed << " ends in state " << state;
        EXPECT_FALSE(state & GS_PLAYER_DESTROYED) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedLevel, ::testing::ValuesIn(every_level()), case_name);
INSTANTIATE_TEST_SUITE_P(Sample, ShippedLevel, ::testing::ValuesIn(sample_levels()), case_name);

class ShippedDemo : public ::testing::TestWithParam<LevelCase> {};

// Replayed twice: as the play screen replays it, and once more after a save and
// a load, the two tick for tick the same.
TEST_P(ShippedDemo, ReplaysToTheExitTheSameWayEveryTime) {
    const LevelCase& c = GetParam();
    Qx::BtsFolder tree;
    ASSERT_TRUE(tree.load(demo_path(*c.set, c.solution.level)));
    const auto demo = KV_Demo::Load(tree);
    ASSERT_TRUE(demo);

    // A big field is digested every so many ticks, so each demo costs about
    // as much as a classic one; play is compared tick for tick all the same.
    const KV_Level& field = *demo->GetGame().get_level();
    const int every = std::max(1, field.get_width() * field.get_height() / (60 * 24));

    // As the play screen replays it: frame by frame until the keys are used up.
    play_support::FakeClock clock;
    demo->SetClock(clock.clock());
    DigestingHost host(*demo, every);
    KV_GameResult result = GR_RUNNING;
    while ((result = demo->RunFrame(host)) == GR_RUNNING) clock.ms += 100;
    EXPECT_EQ(result, GR_FINISHED);
    EXPECT_EQ(host.sound_calls, c.solution.ticks);
    EXPECT_EQ(int(host.digests.size()), (c.solution.ticks + every - 1) / every);

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(demo->Save()->save_to_memory(bytes));
    Qx::BtsFolder back;
    ASSERT_TRUE(back.load_from_memory(bytes.data(), bytes.size()));
    const auto reloaded = KV_Demo::Load(back);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(play_support::replay_digests(*reloaded, every), host.digests)
        << "the saved and loaded demo replays another way";
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedDemo, ::testing::ValuesIn(every_demo()), case_name);
