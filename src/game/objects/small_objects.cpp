/*
 * Advances the small objects that the process pass runs each tick: a Base or Bug being eaten, the
 * Bug's quiet countdown and sparking, the Exit opening, the Terminal's looping animation and the
 * four kinds of Explosion. Each process reads the cell through its type's View and switches on the
 * state. It then either steps a counter or rewrites the cell with set_cell. An unexpected state in
 * Base, Bug, Exit or Explosion stops the game through kv_fatal.
 */
#include "game/objects/small_objects.h"

#include "game/objects/fatal.h"
#include "game/objects/interfaces.h"
#include "game/objects/prototypes.h"

namespace KV_Logic {
namespace {

// One tick of a Base or Bug being eaten (its view counts in its own width):
// gone once the eating has taken its ticks, with a sound only when Pellik
// walked over it.
template <typename View, typename Ticks>
void being_eaten(const KV_ObjectContext& ctx, View& eaten, bool walked_over, Ticks eat_ticks) {
    // The test is equality, so the cell clears on exactly the tick when the bumped counter equals
    // eat_ticks.
    if (eaten.bump_counter() != eat_ticks) return;
    if (walked_over) ctx.level->get_sound_events()->post(SE_BASE_EATEN);
    set_cell(*ctx.cell, KV_ObjectType::Empty);
}

void bug_spark_sound(const KV_ObjectContext& ctx) {
    KV_Level* level = ctx.level;
    // Player 1 is tested first, so a bug near both players posts the near sound. A bug near
    // neither posts nothing.
    if (level->is_near_player_1(ctx.x, ctx.y))
        level->get_sound_events()->post(SE_BUG_NEAR);
    else if (level->is_near_player_2(ctx.x, ctx.y))
        level->get_sound_events()->post(SE_BUG_FAR);
}

// Back to quiet with a countdown from the level's generator, so a replay
// with the same seed sparks at the same ticks.
void bug_quiet_again(const KV_ObjectContext& ctx) {
    // The flag is read before set_cell rebuilds the cell as a fresh Bug, which would lose it. Each
    // call draws exactly one number in either branch, so the generator advances the same way for
    // both kinds of bug.
    const bool unpredictable = Bug::View{*ctx.cell}.unpredictable();
    const int drawn = ctx.level->random() % Bug::kCountdownRange;
    set_cell(*ctx.cell, KV_ObjectType::Bug);
    Bug::View b{*ctx.cell};
    // An unpredictable bug may restart at any value from 0 to kCountdownRange - 1. A predictable
    // one waits at least kCountdownMinimum. For example, a draw of 5 gives 5 or 5 +
    // kCountdownMinimum.
    if (unpredictable) {
        b.set_counter(uint16_t(drawn));
        b.set_unpredictable();
    } else {
        b.set_counter(uint16_t(drawn + Bug::kCountdownMinimum));
    }
}

}  // namespace

void Base::process(const KV_ObjectContext& ctx) {
    View b{*ctx.cell};
    switch (b.state()) {
        case KV_BaseState::Eaten_In_Place: being_eaten(ctx, b, false, kEatTicks); break;
        case KV_BaseState::Walked_Over: being_eaten(ctx, b, true, kEatTicks); break;
        default: kv_fatal("KV_Logic::Base, process, unknown state");
    }
}

void Bug::process(const KV_ObjectContext& ctx) {
    View b{*ctx.cell};
    switch (b.state()) {
        case KV_BugState::Quiet:
            // A countdown of N takes N decrementing ticks and then one more tick to switch, so
            // Sparking always starts with the counter at 0.
            if (b.counter() != 0)
                b.set_counter(uint16_t(b.counter() - 1));
            else
                b.set_state(KV_BugState::Sparking);
            break;
        case KV_BugState::Sparking: {
            const uint16_t c = b.bump_counter();
            // The sound test runs before the end test, so the last spark tick still sounds when
            // kSparkTicks is a multiple of kSoundEvery.
            if (c % kSoundEvery == 0) bug_spark_sound(ctx);
            if (c == kSparkTicks) bug_quiet_again(ctx);
            break;
        }
        case KV_BugState::Eaten_In_Place: being_eaten(ctx, b, false, kEatTicks); break;
        case KV_BugState::Walked_Over: being_eaten(ctx, b, true, kEatTicks); break;
        default:
            kv_fatal("KV_Logic::Bug, process, unknown state");
    }
}

void Exit::process(const KV_ObjectContext& ctx) {
    View e{*ctx.cell};
    // Only Closed should arrive here, because an opened exit is marked static and the process pass
    // skips static cells.
    if (e.state() != KV_ExitState::Closed)
        kv_fatal("KV_Logic::Exit, process, unknown state ", uint16_t(e.state()));
    if (!ctx.level->get_status()->enough_quarkels()) return;
    // Open for good: nothing changes it any more, so it leaves the process pass.
    e.set_state(KV_ExitState::Open);
    ctx.cell->flags |= CF_STATIC;
}

void Terminal::process(const KV_ObjectContext& ctx) {
    View t{*ctx.cell};
    // The animation counts from 0 to kAnimationLength - 1. From the last value, next equals the
    // length and wraps to 0.
    const uint32_t next = t.animation() + 1;
    t.set_animation(next == kAnimationLength ? 0 : next);
}

bool Explosion::is_deadly(const KV_ObjectContext& ctx) {
    // After kPellikEntersAfter burning ticks the explosion no longer kills. Before that, it kills
    // unless the items-layer cell at the same column and row is solid.
    if (View{*ctx.cell}.burnt_for(kPellikEntersAfter)) return false;
    return !ctx.level->at(KV_LAYER_ITEMS, ctx.x, ctx.y).is_solid();
}

void Explosion::process(const KV_ObjectContext& ctx) {
    View e{*ctx.cell};
    using K = KV_ExplosionState;
    const K kind = e.kind();
    switch (kind) {
        case K::Plain:
            if (e.bump_counter() == kBurnTicks) set_cell(*ctx.cell, KV_ObjectType::Empty);
            break;
        case K::Plain_Quarkel:
            if (e.bump_counter() == kBurnTicks) {
                set_cell(*ctx.cell, KV_ObjectType::Empty);
                // The Quarkel is written into the items layer at the same place, after the
                // explosion's own cell has been emptied.
                set_cell(ctx.level->at(KV_LAYER_ITEMS, ctx.x, ctx.y), KV_ObjectType::Quarkel);
            }
            break;
        case K::Delayed_Normal:
            if (e.bump_counter() == kDelayTicks) {
                // The cell is emptied before the new explosion starts here, so nothing that call
                // writes at this place gets overwritten afterwards.
                set_cell(*ctx.cell, KV_ObjectType::Empty);
                explode_normal_at(ctx);
            }
            break;
        case K::Delayed_Quarkel:
            if (e.bump_counter() == kDelayTicks) {
                set_cell(*ctx.cell, KV_ObjectType::Empty);
                explode_quarkel_at(ctx);
            }
            break;
        default:
            kv_fatal("KV_Logic::Explosion, process, unknown state");
    }
}

}  // namespace KV_Logic
