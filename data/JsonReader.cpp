/*
 * Loads a JSON file and hands out its fields with their type and range checked. Parse must succeed
 * first; callers then start at root() and pass the objects they get back into the typed readers,
 * which all find their value through Field. The first fault is kept as one line, and from then on
 * Field returns null, so the readers give fallback values. A caller can therefore read many fields
 * in a row and check for a fault once, before it uses the results.
 */
#include "data/JsonReader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

using nlohmann::json;

// The root starts as a null JSON value, so root() has something to refer to even before Parse or
// after it fails.
JsonReader::JsonReader(std::filesystem::path file)
    : file_(std::move(file)), root_(std::make_unique<json>()) {}

JsonReader::~JsonReader() = default;

std::string JsonReader::displayName() const {
    // assets/data/levels.json reads better than an absolute path into the source tree.
    const auto parent = file_.parent_path();
    if (parent.filename() == "data" && parent.parent_path().filename() == "assets")
        return (std::filesystem::path("assets") / "data" / file_.filename()).string();
    return file_.string();
}

namespace {

// Follows a parse to the place it failed: "levels[3].LevelPrize". Only run on a file that has
// already failed to parse, to name the field in the fault line.
class PathTracker : public nlohmann::json_sax<json> {
public:
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    // The object counts as an entry of the array around it, so Value() must run before the new
    // frame is pushed; afterwards it would look at the object's own frame.
    bool start_object(std::size_t) override {
        Value();
        frames_.push_back({false, -1, {}});
        return true;
    }
    bool key(string_t& k) override {
        frames_.back().key = k;
        return true;
    }
    bool end_object() override {
        frames_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        Value();
        frames_.push_back({true, -1, {}});
        return true;
    }
    bool end_array() override {
        frames_.pop_back();
        return true;
    }
    // Returning false ends the parse with the open frames still in place, and Path reads them.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    // Where the parse stopped: the value being read is the next one of its array.
    std::string Path() const {
        // An array's index is that of the last value begun. If the array is the innermost frame,
        // the failing value was never counted, so 1 is added: in [1, 2, 1e400] the index is 1 and
        // the path says [2]. An outer array has already counted the element being read, so its
        // index stands.
        std::string out;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.array)
                out += "[" + std::to_string(f.index + (i + 1 == frames_.size() ? 1 : 0)) + "]";
            else if (!f.key.empty())
                out += (out.empty() ? "" : ".") + f.key;
        }
        return out;
    }

private:
    struct Frame {
        bool array;
        long index;
        std::string key;
    };
    bool Value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    std::vector<Frame> frames_;
};

}  // namespace

bool JsonReader::Parse() {
    std::error_code ec;
    // A missing file is let through here, so that the failed open below reports it.
    if (std::filesystem::exists(file_, ec) && !std::filesystem::is_regular_file(file_, ec)) {
        Fail({}, "is not a regular file");
        return false;
    }
    // If the size cannot be read, the check is skipped and opening the file decides.
    if (const auto size = std::filesystem::file_size(file_, ec); !ec && size > kMaxFileBytes) {
        Fail({}, "is " + std::to_string(size) + " bytes, larger than any data file (at most " +
                     std::to_string(kMaxFileBytes) + ")");
        return false;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        Fail({}, "cannot be opened (missing or unreadable)");
        return false;
    }
    // The whole text is kept, because a number that is too large makes it be parsed a second time
    // to find the field.
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    // nlohmann reports a syntax fault, and a number too large for a double (1e400), only
    // through its exceptions.
    try {
        *root_ = json::parse(text);
    } catch (const json::exception& e) {
        *root_ = json();
        // A number too large for a double (406) is named by its field, as every other fault
        // is; a syntax fault already says at which byte.
        std::string path;
        if (e.id == 406) {
            PathTracker tracker;
            json::sax_parse(text, &tracker);
            path = tracker.Path();
        }
        Fail({}, (path.empty() ? std::string() : "field '" + path + "' ") + "is not valid JSON (" +
                     e.what() + ")");
        return false;
    }
    if (!root_->is_object()) {
        *root_ = json();
        Fail({}, "must hold a JSON object at the top level");
        return false;
    }
    return true;
}

const json& JsonReader::root() const {
    return *root_;
}

// Only the first fault is kept, since later ones may just follow from it. The line reads like
// "assets/data/challenge.json: tiers[2]: field 'sight' is missing".
void JsonReader::Fail(std::string_view where, std::string_view fault) {
    if (!error_.empty()) return;
    error_ = displayName() + ": ";
    if (!where.empty()) error_ += std::string(where) + ": ";
    error_ += fault;
}

// The result points into obj, so it lasts only as long as that document is neither changed nor
// destroyed. A field authored as null is found here and left for the caller's type check to
// refuse.
const json* JsonReader::Field(const json& obj, std::string_view field, std::string_view where) {
    if (!ok()) return nullptr;
    if (!obj.is_object()) {
        Fail(where, "is not a JSON object");
        return nullptr;
    }
    auto it = obj.find(field);
    if (it == obj.end()) {
        Fail(where, "field '" + std::string(field) + "' is missing");
        return nullptr;
    }
    return &*it;
}

const json* JsonReader::Object(const json& obj, std::string_view field, std::string_view where) {
    const json* v = Field(obj, field, where);
    if (v && !v->is_object()) {
        Fail(where, "field '" + std::string(field) + "' must be an object");
        return nullptr;
    }
    return v;
}

const json* JsonReader::Array(const json& obj, std::string_view field, std::string_view where,
                              size_t maxCount) {
    const json* v = Field(obj, field, where);
    if (v && !v->is_array()) {
        Fail(where, "field '" + std::string(field) + "' must be an array");
        return nullptr;
    }
    if (v && v->size() > maxCount) {
        Fail(where, "field '" + std::string(field) + "' holds " + std::to_string(v->size()) +
                        " entries, at most " + std::to_string(maxCount) + " are read");
        return nullptr;
    }
    return v;
}

// A fault returns min, which looks like a valid value, so only ok() tells the two apart. A number
// written as 3.0 is refused, because it parses as a float.
int JsonReader::Int(const json& obj, std::string_view field, std::string_view where, int min,
                    int max) {
    const json* v = Field(obj, field, where);
    if (!v) return min;
    if (!v->is_number_integer()) {
        Fail(where, "field '" + std::string(field) + "' must be an integer");
        return min;
    }
    // An unsigned value above the signed range would wrap when read as signed, so compare it
    // as unsigned and report it as written.
    bool inRange;
    // With a range of -4 to 0, 18446744073709551615 read as signed would become -1 and pass. A
    // negative max rules out every unsigned value, and a min of 0 or less needs no test, as
    // casting a negative min would turn it into a huge number.
    if (v->is_number_unsigned()) {
        const auto u = v->get<unsigned long long>();
        inRange = max >= 0 && u <= static_cast<unsigned long long>(max) &&
                  (min <= 0 || u >= static_cast<unsigned long long>(min));
    } else {
        const auto i = v->get<long long>();
        inRange = i >= min && i <= max;
    }
    if (!inRange) {
        Fail(where, "field '" + std::string(field) + "' is " + v->dump() + ", expected " +
                        std::to_string(min) + " to " + std::to_string(max));
        return min;
    }
    return static_cast<int>(v->get<long long>());
}

// Whole numbers are accepted too. The range is tested on the double, before it is narrowed to
// float.
float JsonReader::Float(const json& obj, std::string_view field, std::string_view where, float min,
                        float max) {
    const json* v = Field(obj, field, where);
    if (!v) return min;
    if (!v->is_number()) {
        Fail(where, "field '" + std::string(field) + "' must be a number");
        return min;
    }
    const double value = v->get<double>();
    if (!std::isfinite(value) || value < min || value > max) {
        std::ostringstream msg;
        msg << "field '" << field << "' is " << value << ", expected " << min << " to " << max;
        Fail(where, msg.str());
        return min;
    }
    return static_cast<float>(value);
}

// The list must have exactly as many numbers as out: Array refuses a longer one, the size test a
// shorter one. Every entry is checked before the first is written, so a fault leaves out
// unchanged.
bool JsonReader::Floats(const json& obj, std::string_view field, std::string_view where,
                        std::span<float> out, float min, float max) {
    const json* arr = Array(obj, field, where, out.size());
    if (!arr) return false;
    bool good = arr->size() == out.size();
    for (size_t i = 0; good && i < out.size(); ++i) {
        const json& v = (*arr)[i];
        good = v.is_number() && v.get<double>() >= min && v.get<double>() <= max;
    }
    if (!good) {
        std::ostringstream msg;
        msg << "field '" << field << "' must hold " << out.size() << " numbers from " << min
            << " to " << max;
        Fail(where, msg.str());
        return false;
    }
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = (*arr)[i].get<float>();
    return true;
}

// A fault also gives false, so ask ok() before taking it as the authored value.
bool JsonReader::Bool(const json& obj, std::string_view field, std::string_view where) {
    const json* v = Field(obj, field, where);
    if (!v) return false;
    if (!v->is_boolean()) {
        Fail(where, "field '" + std::string(field) + "' must be true or false");
        return false;
    }
    return v->get<bool>();
}

// An empty string in the file is not a fault here; a caller that needs text must check for it.
std::string JsonReader::String(const json& obj, std::string_view field, std::string_view where) {
    const json* v = Field(obj, field, where);
    if (!v) return {};
    if (!v->is_string()) {
        Fail(where, "field '" + std::string(field) + "' must be a string");
        return {};
    }
    return v->get<std::string>();
}
