/*
 * Picks the map and level for a one-tap start from the saved counters and unlock flags, changing
 * neither. Find prefers the map just played, then searches the other open maps, and falls back to
 * a finished one.
 */
#include "progression/NextLevel.h"

#include "data/Counts.h"
#include "data/SaveKeys.h"
#include "engine/store/SettingsStore.h"
#include "progression/LevelProgress.h"
#include "progression/MapSelectBtn.h"

namespace {

// Open as level selection shows it: the first map always, any other once earned or unlocked.
bool Open(int map) {
    return map == 0 || MapSelectBtn::IsEarned(map) ||
           engine::SettingsStore::Instance().GetInt(SaveKeys::Mode(map), 0) == 1;
}

bool Unfinished(int map) {
    return LevelProgress::Read(map) < LevelProgress::kMax;
}

NextLevel On(int map) {
    return {map, LevelProgress::PlayableLevel(LevelProgress::Read(map))};
}

}  // namespace

NextLevel NextLevel::Find(int playedMap) {
    const bool played = playedMap >= 0 && playedMap < Counts::kMaps;
    if (played && Open(playedMap) && Unfinished(playedMap)) return On(playedMap);
    // Counting down finds the furthest map first.
    for (int map = Counts::kMaps - 1; map >= 0; --map)
        if (Open(map) && Unfinished(map)) return On(map);
    // Reached only when no open map is unfinished; PlayableLevel then turns a full counter into
    // the last level.
    return On(played && Open(playedMap) ? playedMap : 0);
}
