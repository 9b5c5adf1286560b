#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh;

// 96 bytes per drawn object: its matrix and material, streamed once per frame.
struct Instance {
    Mat4 model;
    Vec4 color;
    Vec4 emission;  // rgb glow, w shininess
};

struct ParticleInstance {
    Vec4 posSize;
    Vec4 color;
};

struct LineVertex {
    Vec3 pos;
    Vec3 color;
};

// A batch's instances are laid out [casters out of view | casters in view | others in view], so
// the shadow pass and the main pass each draw one contiguous range.
struct Batch {
    std::shared_ptr<const Mesh> mesh;
    int shadowFirst = 0, shadowCount = 0;
    int mainFirst = 0, mainCount = 0;
    float nearest = 0.f;  // view depth of its nearest instance in view, for drawing order
};

struct Transparent {
    float distance;
    std::shared_ptr<const Mesh> mesh;
    Instance instance;
};

// What one frame draws, gathered on the CPU without touching GL: the camera and light, every
// active MeshRenderer batched by mesh, the see-through ones sorted far to near, the particles
// and the debug lines. The lists are kept between frames, so a steady scene allocates nothing.
class FrameCollector {
public:
    // Fills the lists for a viewport of this size (its aspect shapes the projection).
    void Collect(int viewportWidth, int viewportHeight);

    std::vector<Batch> batches;
    std::vector<Instance> instances;  // every batch's and run's instances, in one upload
    std::vector<Batch> transparentRuns;
    std::vector<ParticleInstance> additive, blended;
    std::vector<LineVertex> lines;
    Mat4 view{1.f}, proj{1.f}, viewProj{1.f}, lightViewProj{1.f};
    Vec3 cameraPos{0.f}, cameraRight{1.f, 0.f, 0.f}, cameraUp{0.f, 1.f, 0.f};
    Vec3 lightDir{0.f, 1.f, 0.f};
    Vec3 lightColor{1.f};
    bool lightShadows = true;
    float shadowExtent = 30.f;

    int objectCount = 0;  // mesh renderers in view
    int triangleCount = 0;
    int batchCount = 0;  // instanced draws of the main pass

private:
    std::vector<std::vector<Instance>> hiddenCasters, casters, others;
    std::vector<std::shared_ptr<const Mesh>> batchMesh;
    std::unordered_map<std::uint64_t, int> batchOf;
    std::vector<Transparent> transparent;
};

}  // namespace engine
