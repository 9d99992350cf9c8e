#pragma once
// Looks at the cells around an object that several objects' rules share. Off
// the field nothing is free, nothing can be entered and no cell is there.
#include <cstdint>

#include "game/level/direction.h"
#include "game/level/level.h"
#include "game/objects/object_context.h"

namespace KV_Logic {

// No layer holds a solid cell at (x, y). Off the field counts as taken, so
// whatever stands on the bottom row stays there.
inline bool free_at(const KV_Level* level, int32_t x, int32_t y) {
    return level->inside(x, y) && level->is_cell_free(x, y);
}

// May a Grobble or Quarkel roll or fall into (x, y), or an enemy step there:
// nothing solid in layers 0 to 2, and in layer 3 nothing solid but a red disk.
inline bool enterable(const KV_Level* level, int32_t x, int32_t y) {
    if (!level->inside(x, y)) return false;
    for (int layer : {KV_LAYER_FLOOR, KV_LAYER_ITEMS, KV_LAYER_MOVERS})
        if (level->at(layer, x, y).is_solid()) return false;
    const KV_Cell& fixture = level->at(KV_LAYER_FIXTURES, x, y);
    return !fixture.is_solid() || fixture.is(KV_ObjectType::Disk_Red);
}

// The cell of `layer` at p, or null off the field (an object inside the
// border never gets there).
inline KV_Cell* cell_at(KV_Level* level, int layer, KV_Pos p) {
    return level->inside(p.x, p.y) ? &level->at(layer, p.x, p.y) : nullptr;
}

// The loud sound near the player, the quiet one farther away.
inline void post_near_or_far(const KV_ObjectContext& ctx, KV_SoundEvent near, KV_SoundEvent far) {
    ctx.level->get_sound_events()->post(ctx.level->is_near_player(ctx.x, ctx.y) ? near : far);
}

}  // namespace KV_Logic
