#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "data/AssetStatus.h"
#include "data/Counts.h"

// How hard a battle is, as a curve of tiers (assets/data/challenge.json):
//
//   { "maps": [1, 2, 3, 4, 5],              the tier each map plays at Normal
//     "shift": { "easy": -1, "hard": 1 },   what the difficulty setting adds to it
//     "tiers": [ { "name": "Zorbuls roam", "sight": 0, ... }, ... ] }
//
// A tier's name is what level selection's map card shows of how hard the map is.
//
// A tier's fields (all required) are what the AI does and how much time and company it has:
//   sight        m   an AI Zorbul that sees a defender within this chases it; 0 roams only
//   teamSight    m   the same for AI Zorbuls on the player's own side (they hunt worse)
//   flee         m   an AI defender with a Zorbul this near runs from it; 0 never runs
//   hideRange    m   an AI defender with a Zorbul this near may turn invisible ...
//   hideChance       ... with this chance each time it notices one (0-1) ...
//   hideEvery    s   ... and then not again for this long
//   fleeSpeed  m/s   how fast a fleeing AI defender runs (its roaming pace is its own)
//   windUp       s   how long a Zorbul's strike shows itself before it lands
//   calm         s   the Zorbuls only roam for this long after the start, so the player can
//                    read the arena before anything comes for it
//   defendClock      a defending player's match time is the level's times this; an
//                    attacking player hunts against a clock of its own:
//   huntBase     s   ... this ...
//   huntPerDefender s ... and this for each AI defender to knock out (both 0: the same clock
//                    as a defender's)
//   reinforcements   Zorbuls that come for a defending player after the start, beyond the
//                    level's own ...
//   arriveEvery  s   ... one this often ...
//   arriveWhenClear s ... or this soon once no Zorbul is left standing
struct ChallengeTier {
    std::string name;
    float sight = 0.f;
    float teamSight = 0.f;
    float flee = 0.f;
    float hideRange = 0.f;
    float hideChance = 0.f;
    float hideEvery = 12.f;
    float fleeSpeed = 3.6f;
    float windUp = 0.35f;
    float calm = 0.f;
    float defendClock = 1.f;
    float huntBase = 0.f;
    float huntPerDefender = 0.f;
    int reinforcements = 0;
    float arriveEvery = 20.f;
    float arriveWhenClear = 5.f;
};

struct ChallengeCurve {
    static constexpr const char* kFileName = "challenge.json";
    static constexpr int kMaxTiers = 16;
    // The difficulty setting, as an index into `shift`.
    enum class Setting { Easy = 0, Normal = 1, Hard = 2 };

    std::vector<ChallengeTier> tiers;
    std::array<int, Counts::kMaps> maps{};
    std::array<int, 3> shift{};  // easy, normal (always 0), hard

    // The tier map `map` plays at `setting`, held inside the curve's ends.
    const ChallengeTier& For(int map, Setting setting) const;
    int TierIndex(int map, Setting setting) const;

    // On a fault `out` is left untouched.
    static AssetStatus Load(const std::filesystem::path& file, ChallengeCurve& out);
};
