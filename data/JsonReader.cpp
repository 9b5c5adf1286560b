/*
 * Loads a JSON file into a tree and hands out checked values from it, with one sticky error string
 * as the only failure state. Parse has to succeed before fields are read. Each typed reader goes
 * through Field, directly or by way of Array, then tests type and range and reports through Fail.
 * Once an error is held, Field answers null, so later reads fall through to their defaults and
 * cannot disturb the first message. A default can equal a genuine value, so callers tell them
 * apart with ok().
 */
#include "data/JsonReader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

using nlohmann::json;

// root_ starts as a null JSON value, so root() has something to refer to even before Parse.
JsonReader::JsonReader(std::filesystem::path file)
    : file_(std::move(file)), root_(std::make_unique<json>()) {}

// Defined here because unique_ptr needs the complete json type to delete it, and the header only
// forward-declares it.
JsonReader::~JsonReader() = default;

std::string JsonReader::displayName() const {
    // assets/data/levels.json reads better than an absolute path into the source tree.
    const auto parent = file_.parent_path();
    if (parent.filename() == "data" && parent.parent_path().filename() == "assets")
        return (std::filesystem::path("assets") / "data" / file_.filename()).string();
    return file_.string();
}

bool JsonReader::Parse() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        Fail({}, "cannot be opened (missing or unreadable)");
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // nlohmann reports a syntax fault, and a number too large for a double (1e400), only
    // through its exceptions.
    try {
        *root_ = json::parse(buffer.str());
    } catch (const json::exception& e) {
        *root_ = json();
        Fail({}, std::string("is not valid JSON (") + e.what() + ")");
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

void JsonReader::Fail(std::string_view where, std::string_view fault) {
    // Keeps the first fault only. The text starts with the file name and a colon, so a recorded
    // fault never leaves error_ empty and ok() turns false even if `fault` is empty.
    if (!error_.empty()) return;
    error_ = displayName() + ": ";
    if (!where.empty()) error_ += std::string(where) + ": ";
    error_ += fault;
}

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
    // The pointer leads into the tree owned by root_, so it must not be used after the reader is
    // gone or Parse has run again.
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

const json* JsonReader::Array(const json& obj, std::string_view field, std::string_view where) {
    const json* v = Field(obj, field, where);
    if (v && !v->is_array()) {
        Fail(where, "field '" + std::string(field) + "' must be an array");
        return nullptr;
    }
    return v;
}

int JsonReader::Int(const json& obj, std::string_view field, std::string_view where, int min,
                    int max) {
    const json* v = Field(obj, field, where);
    if (!v) return min;
    // A number written as 3.0 is parsed as floating point and fails here.
    if (!v->is_number_integer()) {
        Fail(where, "field '" + std::string(field) + "' must be an integer");
        return min;
    }
    // An unsigned value above the signed range would wrap when read as signed, so compare it
    // as unsigned and report it as written.
    bool inRange;
    // The parser stores non-negative integers as unsigned. With 0 to 24, a value of 25 fails the
    // upper test. A negative `max` is ruled out before the cast could turn it into a huge limit,
    // and a `min` of zero or less needs no lower test.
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

float JsonReader::Float(const json& obj, std::string_view field, std::string_view where, float min,
                        float max) {
    const json* v = Field(obj, field, where);
    if (!v) return min;
    if (!v->is_number()) {
        Fail(where, "field '" + std::string(field) + "' must be a number");
        return min;
    }
    const double value = v->get<double>();
    // The test is made in double, before narrowing, so a value just outside the range cannot round
    // into it.
    if (!std::isfinite(value) || value < min || value > max) {
        std::ostringstream msg;
        msg << "field '" << field << "' is " << value << ", expected " << min << " to " << max;
        Fail(where, msg.str());
        return min;
    }
    return static_cast<float>(value);
}

bool JsonReader::Floats(const json& obj, std::string_view field, std::string_view where,
                        std::span<float> out, float min, float max) {
    const json* arr = Array(obj, field, where);
    if (!arr) return false;
    // The size test comes first and short-circuits the loop, so a short array is not indexed past
    // its end.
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
    // Copied in a second pass, once every element has passed, so that a bad last number leaves
    // `out` unchanged.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = (*arr)[i].get<float>();
    return true;
}

bool JsonReader::Bool(const json& obj, std::string_view field, std::string_view where) {
    const json* v = Field(obj, field, where);
    if (!v) return false;
    if (!v->is_boolean()) {
        Fail(where, "field '" + std::string(field) + "' must be true or false");
        return false;
    }
    return v->get<bool>();
}

std::string JsonReader::String(const json& obj, std::string_view field, std::string_view where) {
    const json* v = Field(obj, field, where);
    if (!v) return {};
    if (!v->is_string()) {
        Fail(where, "field '" + std::string(field) + "' must be a string");
        return {};
    }
    return v->get<std::string>();
}
