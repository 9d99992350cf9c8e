/*
 * Runs Grobbles and Quarkels as state machines stored in their own cells, shared through the
 * FallerRules parameters. A move takes its target cell at once by writing the object there and
 * leaves a temp in the cell it left. process then counts the step's ticks: at tick 14 it clears
 * that temp, and at tick 16 it sets an ended state. time_critical turns each ended state into
 * another fall, a roll, a landing blast or rest. Grobbles can also be pushed and frozen, and
 * Quarkels can be eaten. The exported tests let other objects ask whether a temp, slider or
 * resting faller may be entered or rolled off.
 */
#include "game/objects/grobble_quarkel.h"

#include <string>

#include "game/objects/cell_tests.h"
#include "game/objects/explosions.h"
#include "game/objects/fatal.h"
#include "game/objects/interfaces.h"
#include "game/objects/prototypes.h"
#include "game/objects/pushing.h"

namespace KV_Logic {
namespace {

using T = KV_ObjectType;
using G = KV_GrobbleState;
using Q = KV_QuarkelState;
using Phase = KV_SlidePhase;
namespace I = KV_Interfaces;

// Length of every fall step, slide-down, push step and clone growth in ticks. Each of these steps
// ends when its counter reaches this value.
constexpr uint16_t kStepTicks = 16;
constexpr uint16_t kTempGoneTick = 14;     // a step's placeholder is removed here
constexpr uint16_t kFallTempOpenTick = 13; // Pellik may step into the fall temp from here
constexpr uint16_t kCheckPointTick = 4;    // a slide waits here for the cell below
constexpr uint16_t kSlideDownStart = 5;    // the counter a slide resumes from once below is reserved
// Ticks a landed object counts before it blasts what is below it. A Grobble over an orange disk
// uses kLandedWaitOnOrange instead.
constexpr uint16_t kLandedWait = 2;
constexpr uint16_t kLandedWaitOnOrange = 15;

// Shared states (the same number in both objects).
constexpr uint16_t kAtRest = 1;
// Set by start_fall. falling() then counts the step in process.
constexpr uint16_t kFalling = 2;
// process writes these at the end of a step, so time_critical picks the object up there on a later
// tick.
constexpr uint16_t kFallStepEnded = 128;
constexpr uint16_t kSlideEnded = 256;

// What tells a Grobble from a Quarkel where they share a rule.
struct FallerRules {
    // Used only to build fatal messages.
    const char* name;
    // The object's own type, and the temps it writes: in the cell it falls out of, in the cell it
    // rolls out of, and in the cell a slide reserves below itself.
    T self, fall_temp, slide_temp, slide_fall_temp;
    // State numbers that differ between the two objects, so the shared code reads them from here.
    uint16_t about_to_fall, sliding_left, sliding_right, landed;
    KV_SoundEvent sound_near, sound_far;
    // Asked once per layer of the cell below, in kHitOrder, to find what a landing hits.
    bool (*is_hit)(const KV_ObjectContext&, uint32_t layer);
    // Only a Grobble waits longer over an orange disk, which must get the time to blast.
    bool waits_on_orange;
};

// Falls with the plain fall sounds and waits on orange disks.
constexpr FallerRules kGrobble{"Grobble",
                               T::Grobble,
                               T::Grobble_Fall_Temp,
                               T::Grobble_Slide_Temp,
                               T::Grobble_Slide_Fall_Temp,
                               uint16_t(G::About_To_Fall),
                               uint16_t(G::Sliding_Left),
                               uint16_t(G::Sliding_Right),
                               uint16_t(G::Landed),
                               SE_FALL_NEAR,
                               SE_FALL_FAR,
                               &I::is_hit_by_falling_grobble,
                               true};

// Falls with the object-fall sounds and never takes the longer orange wait.
constexpr FallerRules kQuarkel{"Quarkel",
                               T::Quarkel,
                               T::Quarkel_Fall_Temp,
                               T::Quarkel_Slide_Temp,
                               T::Quarkel_Slide_Fall_Temp,
                               uint16_t(Q::About_To_Fall),
                               uint16_t(Q::Sliding_Left),
                               uint16_t(Q::Sliding_Right),
                               uint16_t(Q::Landed),
                               SE_OBJECT_FALL_NEAR,
                               SE_OBJECT_FALL_FAR,
                               &I::is_hit_by_falling_quarkel,
                               false};

// The message is "KV_Logic::" followed by the name and then `what`, so each `what` starts with its
// own comma.
[[noreturn]] void fatal(const FallerRules& r, const char* what) {
    kv_fatal(std::string("KV_Logic::") + r.name + what);
}
// Same as fatal above, with a value appended by kv_fatal.
[[noreturn]] void fatal(const FallerRules& r, const char* what, long long value) {
    kv_fatal(std::string("KV_Logic::") + r.name + what, value);
}

// Every move decision here except about_to_fall goes through this. about_to_fall uses enterable
// instead.
bool below_free(const KV_ObjectContext& ctx) { return free_at(ctx.level, ctx.x, ctx.y + 1); }

// The layers of the cell below a faller, in the order it looks for what it hits.
constexpr uint32_t kHitOrder[] = {KV_LAYER_ITEMS, KV_LAYER_MOVERS, KV_LAYER_FIXTURES, KV_LAYER_FLOOR};

// dx of a roll: -1 to the left, +1 to the right.
bool can_roll(const KV_ObjectContext& ctx, int dx) {
    KV_Level* level = ctx.level;
    const int32_t x = ctx.x, y = ctx.y;
    // A roll needs three things: the side cell must be enterable, the cell below must lie inside
    // the level, and the item below must let things roll off on that side.
    if (!enterable(level, x + dx, y) || !level->inside(x, y + 1)) return false;
    const KV_ObjectContext under = I::context_at(level, KV_LAYER_ITEMS, x, y + 1);
    if (!(dx < 0 ? I::rolls_off_left(under) : I::rolls_off_right(under))) return false;
    // The side cell's lower neighbour is enterable, so after the roll the object can fall.
    if (enterable(level, x + dx, y + 1)) return true;
    if (!level->inside(x + dx, y + 1)) return false;
    // A neighbour that is itself sliding away lets the roll start into its cell.
    const KV_ObjectContext diagonal = I::context_at(level, KV_LAYER_ITEMS, x + dx, y + 1);
    // The diagonal's type answers through the sliding test tables. A type with no registered entry
    // answers false, so the roll is refused.
    return dx < 0 ? I::sliding_left_test(diagonal) : I::sliding_right_test(diagonal);
}

// The side cell is taken at once; the old cell keeps a slide temp.
KV_Cell& start_roll(const FallerRules& r, const KV_ObjectContext& ctx, int dx) {
    // The side cell is occupied from this tick on, before the slide has moved anything on screen.
    KV_Cell& rolled = ctx.level->at(KV_LAYER_ITEMS, ctx.x + dx, ctx.y);
    set_cell(rolled, r.self);
    FallerState f{rolled};
    // Cleared for the Sliding phase. sliding() sets it again when the counter reaches the check
    // point.
    f.set_time_critical(false);
    f.set_state(dx < 0 ? r.sliding_left : r.sliding_right);
    f.set_slide_phase(Phase::Sliding);
    // The slide temp records the direction, so slide_temp_test can find its owner one cell that
    // way.
    set_cell(*ctx.cell, r.slide_temp);
    FallerTempState{*ctx.cell}.set_state(dx < 0 ? KV_SlideTempState::Rolled_Left : KV_SlideTempState::Rolled_Right);
    return rolled;
}

// Rolls left if it can, else right; false when neither is possible.
KV_Cell* try_roll(const FallerRules& r, const KV_ObjectContext& ctx) {
    // Left is tried first, so when both sides are open the roll always goes left. The returned
    // cell is the object's new home.
    if (can_roll(ctx, -1)) return &start_roll(r, ctx, -1);
    if (can_roll(ctx, +1)) return &start_roll(r, ctx, +1);
    return nullptr;
}

// The cell below is taken at once; the old cell keeps a fall temp.
void start_fall(const FallerRules& r, const KV_ObjectContext& ctx) {
    // The object moves into the cell below at once. Its old cell turns into a Left_Behind fall
    // temp, which falling() empties at tick 14.
    KV_Cell& below = ctx.level->at(KV_LAYER_ITEMS, ctx.x, ctx.y + 1);
    set_cell(below, r.self);
    FallerState f{below};
    f.set_time_critical(false);
    f.set_state(kFalling);
    set_cell(*ctx.cell, r.fall_temp);
    // Only a Left_Behind temp can be opened to Pellik, and only by fall_temp_enterable.
    FallerTempState{*ctx.cell}.set_state(KV_FallTempState::Left_Behind);
}

// From rest, a free cell below only arms About_To_Fall with counter 0; the fall itself starts in
// about_to_fall on a later tick. Otherwise the object tries to roll, and it stays At_Rest when
// neither side works.
void try_fall_or_roll(const FallerRules& r, const KV_ObjectContext& ctx) {
    FallerState f{*ctx.cell};
    if (below_free(ctx)) {
        f.set_state(r.about_to_fall);
        f.set_counter(0);
        return;
    }
    try_roll(r, ctx);
}

// Over a free cell the object waits one tick before it falls; one that Pellik
// was under falls the very tick the cell under it becomes enterable.
void about_to_fall(const FallerRules& r, const KV_ObjectContext& ctx) {
    FallerState f{*ctx.cell};
    KV_Level* level = ctx.level;
    const int32_t x = ctx.x, y = ctx.y;
    // Example: the counter goes 0 to 1 on a tick when below is enterable, and the next enterable
    // tick starts the fall. When Pellik stands below, the counter jumps straight to 1. While below
    // is neither enterable nor Pellik, the counter holds and the state stays About_To_Fall.
    if (f.counter() != 1) {
        if (enterable(level, x, y + 1))
            f.bump_counter();
        else if (level->inside(x, y + 1) && level->at(KV_LAYER_MOVERS, x, y + 1).is(T::Pellik))
            f.set_counter(1);
    } else if (enterable(level, x, y + 1)) {
        // Counter is 1 but the cell is blocked again: nothing happens, and the check repeats next
        // tick.
        start_fall(r, ctx);
    }
}

// The process-side count of a fall step. The counter runs from 1 to 16, and the object already
// sits in the lower cell.
void falling(const FallerRules& r, const KV_ObjectContext& ctx) {
    const uint16_t c = FallerState{*ctx.cell}.bump_counter();
    if (c == kTempGoneTick) {
        // Tick 14 removes the fall temp above. fall_temp_enterable lets Pellik in while the
        // counter is 13, one tick earlier.
        set_cell(ctx.level->at(KV_LAYER_ITEMS, ctx.x, ctx.y - 1), T::Empty);
    } else if (c == kStepTicks) {
        // Rewrites the cell as the plain object and marks the step ended, so the next
        // time_critical call decides what follows.
        set_cell(*ctx.cell, r.self);
        FallerState{*ctx.cell}.set_state(kFallStepEnded);
    }
}

// The order matters: keep falling silently; otherwise sound the impact, then try to roll. If
// neither works, land on the first layer below that counts as hit, else rest.
void fall_step_ended(const FallerRules& r, const KV_ObjectContext& ctx) {
    if (below_free(ctx)) {
        start_fall(r, ctx);
        return;
    }
    // The sound is posted even when a roll follows in this same tick.
    post_near_or_far(ctx, r.sound_near, r.sound_far);
    if (try_roll(r, ctx)) return;
    FallerState f{*ctx.cell};
    KV_Level* level = ctx.level;
    // At the bottom edge there is no cell below to hit, so the object rests.
    if (level->inside(ctx.x, ctx.y + 1)) {
        for (uint32_t layer : kHitOrder) {
            const KV_ObjectContext hit = I::context_at(level, int(layer), ctx.x, ctx.y + 1);
            if (!r.is_hit(hit, layer)) continue;
            f.set_state(r.landed);
            // Only an orange disk in the items layer triggers the longer Grobble wait.
            if (r.waits_on_orange && layer == KV_LAYER_ITEMS && hit.cell->is(T::Disk_Orange)) f.set_landed_on_orange();
            return;
        }
    }
    f.set_state(kAtRest);
}

// Counts the wait, then blasts what it landed on; the blast replaces the object too.
void landed(const FallerRules& r, const KV_ObjectContext& ctx) {
    FallerState f{*ctx.cell};
    KV_Level* level = ctx.level;
    const int32_t x = ctx.x, y = ctx.y;
    // Nothing below inside the level, so there is nothing to blast: the object goes back to rest.
    if (!level->inside(x, y + 1)) {
        f.set_state(kAtRest);
        return;
    }
    // Example: with the wait at 2 and the counter at 0, the first call bumps it to 1 and returns.
    // The second call bumps it to 2 and blasts in that same call.
    const uint16_t wait = r.waits_on_orange && f.landed_on_orange() ? kLandedWaitOnOrange : kLandedWait;
    if (f.counter() != wait) f.bump_counter();
    if (f.counter() != wait) return;
    // The blast goes to the first layer, in kHitOrder, that still counts as hit.
    for (uint32_t layer : kHitOrder) {
        const KV_ObjectContext hit = I::context_at(level, int(layer), x, y + 1);
        if (!r.is_hit(hit, layer)) continue;
        I::do_explode_normal(hit, layer);
        return;
    }
    // What it landed on has gone: the blast still happens.
    explode_normal_at(I::context_at(level, KV_LAYER_ITEMS, x, y + 1));
}

// dx: -1 for a slide to the left, +1 to the right.
void sliding(const FallerRules& r, const KV_ObjectContext& ctx, int dx) {
    // The process side of a slide. Sliding counts 1 to 4 and hands over to slide_check_point.
    // Sliding_Down resumes at 5, so tick 14 comes nine bumps later and tick 16 comes eleven bumps
    // later.
    FallerState f{*ctx.cell};
    switch (f.slide_phase()) {
        case Phase::Sliding:
            if (f.bump_counter() == kCheckPointTick) {
                f.set_slide_phase(Phase::Check_Point);
                f.set_counter(0);
                // The check point is handled in time_critical, through slide_check_point.
                f.set_time_critical(true);
            }
            return;
        case Phase::Sliding_Down: {
            const uint16_t c = f.bump_counter();
            if (c == kTempGoneTick) {
                // The slide temp in the cell the roll came from, opposite to dx, is removed.
                set_cell(ctx.level->at(KV_LAYER_ITEMS, ctx.x - dx, ctx.y), T::Empty);
            } else if (c == kStepTicks) {
                set_cell(*ctx.cell, r.self);
                FallerState{*ctx.cell}.set_state(kSlideEnded);
            }
            return;
        }
        default:
            // fatal does not return, so only one message is ever issued.
            if (dx < 0) fatal(r, ", do_sliding_left,unknown slide state");
            fatal(r, ", do_sliding_right,unknown slide state ", uint8_t(f.slide_phase()));
    }
}

// The slide waits until the cell below the side cell is free, then reserves it.
void slide_check_point(const FallerRules& r, const KV_ObjectContext& ctx, int dx) {
    FallerState f{*ctx.cell};
    // The phase must carry the Check_Point bit. Anything else is fatal.
    if ((uint8_t(f.slide_phase()) & uint8_t(Phase::Check_Point)) == 0) {
        fatal(r, dx < 0 ? ", do_sliding_left_check_point,unknown slide state"
                        : ", do_sliding_right_check_point,unknown slide state");
    }
    // While the cell below is occupied, the slide holds at the check point and its counter stays
    // the same.
    if (!below_free(ctx)) return;
    // Once the cell below is free, the counter goes 0 to 1 on the first tick, and the cell is
    // reserved on the second.
    if (f.counter() != 1) {
        f.bump_counter();
        return;
    }
    f.set_slide_phase(Phase::Sliding_Down);
    // Resuming at 5 keeps Sliding_Down's ticks 14 and 16 on the same counts as a fall step's
    // ticks.
    f.set_counter(kSlideDownStart);
    f.set_time_critical(false);
    KV_Cell& below = ctx.level->at(KV_LAYER_ITEMS, ctx.x, ctx.y + 1);
    // The slide fall temp reserves the cell below, so slide_ended can start the fall into it even
    // though it is no longer free.
    set_cell(below, r.slide_fall_temp);
    FallerTempState{below}.set_state(dx < 0 ? KV_SlideFallTempState::Slid_Left : KV_SlideFallTempState::Slid_Right);
}

void slide_ended(const FallerRules& r, const KV_ObjectContext& ctx) {
    // The cell below counts as reserved only when it holds this object's own slide fall temp.
    const bool reserved = ctx.level->inside(ctx.x, ctx.y + 1) && ctx.level->at(KV_LAYER_ITEMS, ctx.x, ctx.y + 1).is(r.slide_fall_temp);
    // start_fall overwrites the reserved temp with the object. If neither check holds, the object
    // stays Slide_Ended and is checked again next tick.
    if (reserved || below_free(ctx)) start_fall(r, ctx);
}

// ---- Grobble only: pushing ----

bool frozen(const KV_ObjectContext& ctx) { return ctx.level->get_status()->get_freeze_grobbles(); }

// dx of a push direction; 0 for up, down and corrupt values, which a Grobble never has.
int push_dx(uint16_t code) {
    KV_Dir d;
    // A code that kv_dir_of_push does not accept also yields 0, and callers treat 0 as fatal.
    return kv_dir_of_push(code, d) ? kv_dx(d) : 0;
}

// Handles Leaned_On. The pushed-to cell tx is already held for the move.
void do_start_pushing(const KV_ObjectContext& ctx) {
    FallerState f{*ctx.cell};
    const int dx = push_dx(f.push_direction());
    if (dx == 0) fatal(kGrobble, ", do_start_pushing, unknown push direction ", f.push_direction());
    KV_Level* level = ctx.level;
    const int32_t tx = ctx.x + dx;
    // When not frozen, an open fall wins over the push: the target cell is emptied and the Grobble
    // falls.
    if (!frozen(ctx) && below_free(ctx)) {
        // Falling wins over being pushed: the reserved cell is given back.
        set_cell(level->at(KV_LAYER_ITEMS, tx, ctx.y), T::Empty);
        start_fall(kGrobble, ctx);
        return;
    }
    // The Grobble keeps waiting while the target still holds a push temp or an explosion burns
    // there.
    if (level->at(KV_LAYER_ITEMS, tx, ctx.y).is(T::Grobble_Push_Temp) || level->at(KV_LAYER_FIXTURES, tx, ctx.y).is(T::Explosion)) return;
    // Otherwise the cell is rewritten as a plain Grobble.
    set_cell(*ctx.cell, T::Grobble);
}

void do_pushing(const KV_ObjectContext& ctx) {
    FallerState f{*ctx.cell};
    KV_Level* level = ctx.level;
    // The counter runs 1 to 16 for the push step, whether or not Grobbles are frozen.
    const uint16_t c = f.bump_counter();
    if (!frozen(ctx)) {
        const int dx = push_dx(f.push_direction());
        if (dx == 0) fatal(kGrobble, ", do_pushing, unknown push direction");
        const int32_t old_x = ctx.x - dx;
        // When not frozen, a free cell below the pushed-from position gets a Grobble_Clone.
        if (free_at(level, old_x, ctx.y + 1)) set_cell(level->at(KV_LAYER_ITEMS, old_x, ctx.y + 1), T::Grobble_Clone);
    }
    if (c == kTempGoneTick) {
        const int dx = push_dx(f.push_direction());
        if (dx == 0) fatal(kGrobble, ", do_pushing, unknown push direction ", f.push_direction());
        // Tick 14 empties the cell the Grobble was pushed out of.
        set_cell(level->at(KV_LAYER_ITEMS, ctx.x - dx, ctx.y), T::Empty);
    } else if (c == kStepTicks) {
        // Tick 16 ends the step as Push_Ended, which time_critical resolves.
        set_cell(*ctx.cell, T::Grobble);
        FallerState{*ctx.cell}.set_state(uint16_t(G::Push_Ended));
    }
}

void push_ended(const KV_ObjectContext& ctx) {
    FallerState f{*ctx.cell};
    // Frozen: the landing sound plays and the Grobble rests without trying to fall or roll.
    if (frozen(ctx)) {
        post_near_or_far(ctx, SE_FALL_NEAR, SE_FALL_FAR);
        f.set_state(kAtRest);
        return;
    }
    // The sound plays only on the call where the counter reaches 1.
    if (f.bump_counter() == 1) post_near_or_far(ctx, SE_FALL_NEAR, SE_FALL_FAR);
    if (below_free(ctx)) {
        // Example: starting from 0, the first call makes the counter 1 and waits. The second call
        // makes it 2 and starts the fall. If the counter is past 2 when below is free, the call
        // returns without falling.
        if (f.counter() == 2) start_fall(kGrobble, ctx);
        return;
    }
    if (KV_Cell* rolled = try_roll(kGrobble, ctx)) {
        // The rolled Grobble starts its Sliding count one tick ahead.
        FallerState{*rolled}.bump_counter();
        return;
    }
    f.set_state(kAtRest);
}

// ---- Quarkel only: being eaten ----

void being_eaten(const KV_ObjectContext& ctx) {
    // Handles Eaten_In_Place and Walked_Over. The cell empties on tick 16.
    FallerState f{*ctx.cell};
    KV_Level* level = ctx.level;
    const uint16_t c = f.bump_counter();
    // Counted at the first tick, so the exit can open while Pellik is still eating.
    if (c == 1) level->get_status()->inc_quarkels();
    if (c != kStepTicks) return;
    // Only Walked_Over posts the pickup sound.
    if (f.state() == uint16_t(Q::Walked_Over)) level->get_sound_events()->post(SE_DATAPOD);
    set_cell(*ctx.cell, T::Empty);
}

// ---- what other objects ask ----

bool fall_temp_enterable(const KV_Level* level, int32_t x, int32_t y, const KV_Cell& temp, T faller,
                         uint16_t falling) {
    // The temp opens only when it is Left_Behind and the faller below is the right type, is in its
    // Falling state, and has a counter of exactly 13. That is the one tick before falling() clears
    // the temp at 14.
    if (!ConstFallerTempState{temp}.has(KV_FallTempState::Left_Behind) || !level->inside(x, y + 1)) return false;
    const KV_Cell& below = level->at(KV_LAYER_ITEMS, x, y + 1);
    const ConstFallerState f{below};
    return below.is(faller) && f.has(falling) && f.counter() == kFallTempOpenTick;
}

// Items roll off a faller only while it lies still.
bool lying_still(const KV_ObjectContext& ctx) { return FallerState{*ctx.cell}.has(kAtRest); }

// A slider in its first two phases, in the state of `slide`.
bool early_slider(const KV_ObjectContext& ctx, uint16_t slide) {
    const FallerState f{*ctx.cell};
    // A slider that has reached Sliding_Down does not count.
    return f.has(slide) && (f.slide_phase() == Phase::Sliding || f.slide_phase() == Phase::Check_Point);
}

// A slide temp of the roll `rolled` lets the roll start when its owner,
// beside it that way, slides down in the state `slide`.
bool slide_temp_test(const KV_ObjectContext& ctx, KV_SlideTempState rolled, T owner_type, uint16_t slide) {
    if (!FallerTempState{*ctx.cell}.has(rolled)) return false;
    // The owner sits one cell in the roll's direction, which is where start_roll moved it.
    const int32_t ox = ctx.x + (rolled == KV_SlideTempState::Rolled_Left ? -1 : 1);
    if (!ctx.level->inside(ox, ctx.y)) return false;
    KV_Cell& owner = ctx.level->at(KV_LAYER_ITEMS, ox, ctx.y);
    const FallerState f{owner};
    // The temp opens only once its owner has reserved the cell below and is sliding down.
    return owner.is(owner_type) && f.has(slide) && f.slide_phase() == Phase::Sliding_Down;
}

}  // namespace

// Both objects use the shared enterable test unchanged.
bool Grobble::can_enter(const KV_Level* level, int32_t x, int32_t y) { return enterable(level, x, y); }
bool Quarkel::can_enter(const KV_Level* level, int32_t x, int32_t y) { return enterable(level, x, y); }

// Runs the shared temp test with this object's own type and Falling state.
bool Grobble::fall_temp_enterable(const KV_Level* level, int32_t x, int32_t y, const KV_Cell& temp) {
    return KV_Logic::fall_temp_enterable(level, x, y, temp, T::Grobble, uint16_t(G::Falling));
}
bool Quarkel::fall_temp_enterable(const KV_Level* level, int32_t x, int32_t y, const KV_Cell& temp) {
    return KV_Logic::fall_temp_enterable(level, x, y, temp, T::Quarkel, uint16_t(Q::Falling));
}

// Asked for both the left and the right roll-off tables.
bool Grobble::rolls_off(const KV_ObjectContext& ctx) { return lying_still(ctx); }
bool Quarkel::rolls_off(const KV_ObjectContext& ctx) { return lying_still(ctx); }
// Each side's test checks the opposite slide state, as passed here to early_slider.
bool Grobble::sliding_left_test(const KV_ObjectContext& ctx) { return early_slider(ctx, uint16_t(G::Sliding_Right)); }
bool Grobble::sliding_right_test(const KV_ObjectContext& ctx) { return early_slider(ctx, uint16_t(G::Sliding_Left)); }
bool Quarkel::sliding_left_test(const KV_ObjectContext& ctx) { return early_slider(ctx, uint16_t(Q::Sliding_Right)); }
bool Quarkel::sliding_right_test(const KV_ObjectContext& ctx) { return early_slider(ctx, uint16_t(Q::Sliding_Left)); }
// The slide temp's tests look for the same-side slide in its owner.
bool Grobble_Slide_Temp::sliding_left_test(const KV_ObjectContext& ctx) {
    return slide_temp_test(ctx, KV_SlideTempState::Rolled_Left, T::Grobble, uint16_t(G::Sliding_Left));
}
bool Grobble_Slide_Temp::sliding_right_test(const KV_ObjectContext& ctx) {
    return slide_temp_test(ctx, KV_SlideTempState::Rolled_Right, T::Grobble, uint16_t(G::Sliding_Right));
}
bool Quarkel_Slide_Temp::sliding_left_test(const KV_ObjectContext& ctx) {
    return slide_temp_test(ctx, KV_SlideTempState::Rolled_Left, T::Quarkel, uint16_t(Q::Sliding_Left));
}
bool Quarkel_Slide_Temp::sliding_right_test(const KV_ObjectContext& ctx) {
    return slide_temp_test(ctx, KV_SlideTempState::Rolled_Right, T::Quarkel, uint16_t(Q::Sliding_Right));
}

void Grobble::process(const KV_ObjectContext& ctx) {
    // Read once. The handlers below write new states that take effect on later calls.
    const uint16_t s = FallerState{*ctx.cell}.state();
    // A push in progress completes even while Grobbles are frozen.
    if (frozen(ctx)) {
        // When frozen, only a push in progress advances.
        if (s == uint16_t(G::Pushed)) do_pushing(ctx);
        return;
    }
    switch (G(s)) {
        case G::Falling: falling(kGrobble, ctx); break;
        case G::Pushed: do_pushing(ctx); break;
        case G::Sliding_Left: sliding(kGrobble, ctx, -1); break;
        case G::Sliding_Right: sliding(kGrobble, ctx, +1); break;
        // States that belong to time_critical are fatal here.
        default: fatal(kGrobble, ", process, unknown state ", s);
    }
}

void Grobble::time_critical(const KV_ObjectContext& ctx) {
    // Read before any handler runs, so at most one of the two frozen branches can fire.
    const G s = G(FallerState{*ctx.cell}.state());
    if (frozen(ctx)) {
        // When frozen, only starting and ending a push are handled, and every other state waits.
        if (s == G::Leaned_On) do_start_pushing(ctx);
        if (s == G::Push_Ended) push_ended(ctx);
        return;
    }
    switch (s) {
        case G::At_Rest: try_fall_or_roll(kGrobble, ctx); break;
        case G::About_To_Fall: about_to_fall(kGrobble, ctx); break;
        case G::Leaned_On: do_start_pushing(ctx); break;
        case G::Sliding_Left: slide_check_point(kGrobble, ctx, -1); break;
        case G::Sliding_Right: slide_check_point(kGrobble, ctx, +1); break;
        case G::Fall_Step_Ended: fall_step_ended(kGrobble, ctx); break;
        case G::Slide_Ended: slide_ended(kGrobble, ctx); break;
        case G::Push_Ended: push_ended(ctx); break;
        case G::Landed: landed(kGrobble, ctx); break;
        // States that belong to process are fatal here.
        default: fatal(kGrobble, ", time_critical, unknown state");
    }
}

void Quarkel::process(const KV_ObjectContext& ctx) {
    const uint16_t s = FallerState{*ctx.cell}.state();
    switch (Q(s)) {
        case Q::Falling: falling(kQuarkel, ctx); break;
        case Q::Sliding_Left: sliding(kQuarkel, ctx, -1); break;
        case Q::Sliding_Right: sliding(kQuarkel, ctx, +1); break;
        // Both eaten states share one countdown, and being_eaten tells them apart only for the
        // sound.
        case Q::Eaten_In_Place:
        case Q::Walked_Over: being_eaten(ctx); break;
        default: fatal(kQuarkel, ", process, unknown state ", s);
    }
}

void Quarkel::time_critical(const KV_ObjectContext& ctx) {
    // Unlike Grobble, a Quarkel has no frozen branch.
    switch (Q(FallerState{*ctx.cell}.state())) {
        case Q::At_Rest: try_fall_or_roll(kQuarkel, ctx); break;
        case Q::About_To_Fall: about_to_fall(kQuarkel, ctx); break;
        case Q::Sliding_Left: slide_check_point(kQuarkel, ctx, -1); break;
        case Q::Sliding_Right: slide_check_point(kQuarkel, ctx, +1); break;
        case Q::Fall_Step_Ended: fall_step_ended(kQuarkel, ctx); break;
        case Q::Slide_Ended: slide_ended(kQuarkel, ctx); break;
        case Q::Landed: landed(kQuarkel, ctx); break;
        default: fatal(kQuarkel, ", time_critical, unknown state");
    }
}

// A clone only grows. Any other state is fatal.
void Grobble_Clone::process(const KV_ObjectContext& ctx) {
    GrobbleCloneState g{*ctx.cell};
    if (g.state() != uint16_t(KV_GrobbleCloneState::Growing)) kv_fatal("KV_Logic::Grobble_Clone, process, unknown state ", g.state());
    // After 16 ticks it becomes a real Grobble.
    if (g.bump_counter() != kStepTicks) return;
    set_cell(*ctx.cell, T::Grobble);
    // Entering through the fall-step-ended state makes the new Grobble fall, roll, land or rest on
    // its next time_critical call.
    FallerState{*ctx.cell}.set_state(kFallStepEnded);
}

}  // namespace KV_Logic
