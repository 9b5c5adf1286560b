#include "content/LowPolyKit.h"

#include <map>
#include <tuple>

#include "engine/render/Material.h"

namespace content {

std::shared_ptr<engine::Material> LowPolyKit::Material(engine::Vec4 colour, engine::Vec3 emission,
                                                       float shininess, bool castShadows) {
    using Key = std::tuple<float, float, float, float, float, float, float, float, bool>;
    static std::map<Key, std::shared_ptr<engine::Material>> cache;
    auto& m = cache[{colour.r, colour.g, colour.b, colour.a, emission.r, emission.g, emission.b,
                     shininess, castShadows}];
    if (!m) {
        m = engine::Material::Create(colour, emission);
        m->shininess = shininess;
        m->castShadows = castShadows;
    }
    return m;
}

}  // namespace content
