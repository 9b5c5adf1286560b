/*
 * Reads the battle's tuning into a scratch copy, one checked field at a time, and hands it over
 * only if the whole file passed. For then turns a fighter's three stats into the numbers used in
 * battle, mostly by blending between two authored ends. Until Load has succeeded, For works from
 * the header's defaults.
 */
#include "data/BattleRules.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

using nlohmann::json;

namespace {

// The stat is held to 0 to 1 first, so one outside that range stops at an authored end. atOne may
// be the smaller of the two: from 0.5 down to 0.3, a stat of 0.5 gives 0.4.
template <typename T>
T Lerp(T atZero, T atOne, float stat) {
    const float t = std::clamp(stat, 0.f, 1.f);
    return atZero + (atOne - atZero) * static_cast<T>(t);
}

}  // namespace

BattleRules::Edge BattleRules::Fighters::For(float health, float speed, float attack) const {
    Edge e;
    e.runSpeed = Lerp(runSpeedAtZero, runSpeedAtOne, speed);
    e.swingDelay = Lerp(swingDelayAtZero, swingDelayAtOne, attack);
    e.reach = Lerp(reachAtZero, reachAtOne, attack);
    e.reviveCover = Lerp(reviveCoverAtZero, reviveCoverAtOne, health);
    // This one is a step, not a blend: with a threshold of 0.75, health 0.75 gives one extra life
    // and 0.74 gives none.
    e.extraLives = health >= extraLifeFromHealth ? 1 : 0;
    e.extraLifeCover = extraLifeCover;
    return e;
}

AssetStatus BattleRules::Load(const std::filesystem::path& file, BattleRules& out) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    BattleRules read;
    const json* revive = reader.Object(reader.root(), "revive", "");
    if (revive) {
        read.revive.offerDelay = reader.Float(*revive, "offerDelay", "revive", 0.f, 5.f);
        read.revive.offerSeconds = reader.Float(*revive, "offerSeconds", "revive", 0.5f, 30.f);
        read.revive.noThanksAfter = reader.Float(*revive, "noThanksAfter", "revive", 0.f, 30.f);
        // After a fault the fields hold fallback values, so they are compared only while the
        // reader is ok. Equal values pass; 6 against an offer of 5 is refused.
        if (reader.ok() && read.revive.noThanksAfter > read.revive.offerSeconds)
            reader.Fail("revive", "field 'noThanksAfter' must not be past 'offerSeconds'");
    }
    const json* stars = reader.ok() ? reader.Object(reader.root(), "stars", "") : nullptr;
    if (stars) {
        read.stars.killsForStar = reader.Int(*stars, "killsForStar", "stars", 1, 100);
        read.stars.fastShareOfClock = reader.Float(*stars, "fastShareOfClock", "stars", 0.05f, 1.f);
    }
    const json* f = reader.ok() ? reader.Object(reader.root(), "fighters", "") : nullptr;
    if (f) {
        Fighters& to = read.fighters;
        // Modest on purpose: a stat changes how a fighter plays, never who wins by itself.
        to.runSpeedAtZero = reader.Float(*f, "runSpeedAtZero", "fighters", 0.5f, 2.f);
        to.runSpeedAtOne = reader.Float(*f, "runSpeedAtOne", "fighters", 0.5f, 2.f);
        to.swingDelayAtZero = reader.Float(*f, "swingDelayAtZero", "fighters", 0.1f, 1.f);
        to.swingDelayAtOne = reader.Float(*f, "swingDelayAtOne", "fighters", 0.1f, 1.f);
        to.reachAtZero = reader.Float(*f, "reachAtZero", "fighters", 0.5f, 2.f);
        to.reachAtOne = reader.Float(*f, "reachAtOne", "fighters", 0.5f, 2.f);
        to.reviveCoverAtZero = reader.Float(*f, "reviveCoverAtZero", "fighters", 0.f, 10.f);
        to.reviveCoverAtOne = reader.Float(*f, "reviveCoverAtOne", "fighters", 0.f, 10.f);
        // The range reaches past 1 so that a file can put the threshold beyond a full stat.
        to.extraLifeFromHealth = reader.Float(*f, "extraLifeFromHealth", "fighters", 0.f, 2.f);
        to.extraLifeCover = reader.Float(*f, "extraLifeCover", "fighters", 0.f, 10.f);
        to.zorbulHealth = reader.Float(*f, "zorbulHealth", "fighters", 0.f, 1.f);
        to.zorbulSpeed = reader.Float(*f, "zorbulSpeed", "fighters", 0.f, 1.f);
        to.zorbulAttack = reader.Float(*f, "zorbulAttack", "fighters", 0.f, 1.f);
    }
    if (!reader.ok()) return reader.status();
    out = read;
    return AssetStatus::Ok();
}
