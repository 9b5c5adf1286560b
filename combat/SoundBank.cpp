/*
 * Reads the sound file into a fresh SoundBank and hands it over only when everything in it checked
 * out. Load() parses the JSON, then a BankReader fills the mixer and after it the six tables,
 * since each sound looks up its group in that mixer. Faults are recorded in the shared JsonReader,
 * whose ok() is tested between steps and ends the work early; its status is what Load() returns on
 * failure.
 */
#include "combat/SoundBank.h"

#include <map>
#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

using nlohmann::json;

namespace {

// Paired by index with the tables array in Load(), so both must keep the same order and length.
constexpr const char* kTables[] = {"sounds",       "_randomSoundsOnhit", "_relodingRandomSound",
                                   "_onWinSounds", "_onGameStartSounds", "_randomBulletSound"};

// Keeps references to the reader and mixer, so it must not outlive either; Load() uses it only as
// a local.
class BankReader {
public:
    BankReader(JsonReader& reader, std::filesystem::path clipFolder, engine::AudioMixer& mixer)
        : r_(reader), folder_(std::move(clipFolder)), mixer_(mixer) {}

    void ReadMixer(const json& m) {
        if (const json* groups = r_.Array(m, "groups", "mixer", 64)) {
            for (size_t i = 0; i < groups->size() && r_.ok(); ++i) {
                const std::string where = "mixer group " + std::to_string(i);
                const json& g = (*groups)[i];
                const std::string name = r_.String(g, "name", where);
                const std::string parent = r_.String(g, "parent", where);
                if (!r_.ok()) return;
                // A group found under this name would make later lookups by name ambiguous.
                if (name.empty() || mixer_.FindGroup(name))
                    return r_.Fail(where, "name '" + name + "' is empty or already used");
                // Looked up before the new group is added, so a group naming itself as its parent
                // fails too.
                auto parentGroup = mixer_.FindGroup(parent);
                if (!parentGroup)
                    return r_.Fail(where,
                                   "parent '" + parent + "' is not a group listed before it");
                mixer_.AddGroup(name, parentGroup);
            }
        }
        // Comes after the groups because each parameter is tied to one of them by name.
        if (const json* exposed = r_.Array(m, "exposed", "mixer", 64)) {
            for (size_t i = 0; i < exposed->size() && r_.ok(); ++i) {
                const std::string where = "mixer parameter " + std::to_string(i);
                const json& e = (*exposed)[i];
                const std::string parameter = r_.String(e, "parameter", where);
                const std::string group = r_.String(e, "group", where);
                if (!r_.ok()) return;
                auto target = mixer_.FindGroup(group);
                if (!target) return r_.Fail(where, "group '" + group + "' does not exist");
                // ExposeVolume() does its work inside the condition; an empty name stops before
                // the call.
                if (parameter.empty() || !mixer_.ExposeVolume(parameter, target))
                    return r_.Fail(where, "parameter '" + parameter + "' is empty or already used");
            }
        }
    }

    // A sound that failed halfway is still appended, but Load() then drops the whole bank.
    void ReadTable(const json& root, const char* table, std::vector<Sound>& out) {
        const json* entries = r_.Array(root, table, {}, 256);
        if (!entries) return;
        for (size_t i = 0; i < entries->size() && r_.ok(); ++i)
            out.push_back(
                ReadSound((*entries)[i], std::string(table) + "[" + std::to_string(i) + "]"));
    }

private:
    // where is a copy because the name is added to it: faults after that point to, say, sounds[3]
    // "Back".
    Sound ReadSound(const json& e, std::string where) {
        Sound s;
        s.name = r_.String(e, "name", where);
        if (!r_.ok()) return s;
        where += " \"" + s.name + "\"";
        if (s.name.empty()) r_.Fail(where, "name is empty");
        const std::string clip = r_.String(e, "clip", where);
        const std::string group = r_.String(e, "mixer", where);
        // An optional key is read only if present; otherwise the default from Sound stays.
        if (e.is_object() && e.contains("volume"))
            s.volume = r_.Float(e, "volume", where, 0.f, 1.f);
        if (e.is_object() && e.contains("pitch")) s.pitch = r_.Float(e, "pitch", where, 0.1f, 3.f);
        if (e.is_object() && e.contains("loop")) s.loop = r_.Bool(e, "loop", where);
        // Stops before the lookups below, so no clip is loaded for an entry with a bad field.
        if (!r_.ok()) return s;
        s.mixer = mixer_.FindGroup(group);
        if (!s.mixer) {
            r_.Fail(where, "mixer group '" + group + "' does not exist");
            return s;
        }
        s.clip = Clip(clip, where);
        return s;
    }

    std::shared_ptr<engine::AudioClip> Clip(const std::string& file, const std::string& where) {
        // Only a plain name inside the clip folder: no folders, no way out of it.
        const std::filesystem::path p(file);
        // "Back.ogg" passes and "sfx/Back.ogg" fails for its parent path. "." and ".." have no
        // parent path and equal their own filename(), so they need their own tests.
        if (file.empty() || p.has_parent_path() || p.filename() != p || file == "." ||
            file == "..") {
            r_.Fail(where, "clip '" + file + "' must be a plain file name");
            return nullptr;
        }
        // Entries naming the same file share one clip, across all six tables.
        if (auto it = clips_.find(file); it != clips_.end()) return it->second;
        std::string error;
        auto clip = engine::AudioClip::Load(folder_ / p, &error);
        if (!clip) {
            r_.Fail(where, "clip cannot be loaded: " + error);
            return nullptr;
        }
        // Reached only after a successful load, so the map holds no null clips.
        clips_.emplace(file, clip);
        return clip;
    }

    JsonReader& r_;
    std::filesystem::path folder_;
    engine::AudioMixer& mixer_;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips_;
};

}  // namespace

AssetStatus SoundBank::Load(const std::filesystem::path& file, SoundBank& out) {
    JsonReader r(file);
    if (!r.Parse()) return r.status();
    const json& root = r.root();
    const std::string folder = r.String(root, "clipFolder", {});
    const json* mixerJson = r.Object(root, "mixer", {});
    // Leaving here on a fault keeps mixerJson from being dereferenced after a failed read.
    if (!r.ok()) return r.status();

    // Filled in place of out, which is why a fault at any later step leaves the caller's bank as
    // it was.
    SoundBank bank;
    bank.mixer = std::make_shared<engine::AudioMixer>("Game");
    // The clip folder is taken from the JSON file's own folder, not the working directory:
    // "../sounds" in assets/data/sounds.json becomes assets/data/../sounds.
    BankReader reader(r, file.parent_path() / folder, *bank.mixer);
    reader.ReadMixer(*mixerJson);
    std::vector<Sound>* tables[] = {
        &bank.sounds,       &bank._randomSoundsOnhit, &bank._relodingRandomSound,
        &bank._onWinSounds, &bank._onGameStartSounds, &bank._randomBulletSound};
    // Ends at the first table with a fault; the check after the loop then returns it.
    for (size_t t = 0; t < std::size(kTables) && r.ok(); ++t)
        reader.ReadTable(root, kTables[t], *tables[t]);
    if (!r.ok()) return r.status();
    out = std::move(bank);
    return AssetStatus::Ok();
}
