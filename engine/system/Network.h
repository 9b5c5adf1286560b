#pragma once

namespace engine {

// Whether any network is reachable. Here it is a setting, not a probe: true unless the run
// was started with --offline (or a test switches it off). Reading it is cheap and never
// blocks, so the ads facade may ask before every operation.
class Network {
public:
    static bool IsReachable() { return reachable_; }
    static void SetReachable(bool reachable) { reachable_ = reachable; }

private:
    static inline bool reachable_ = true;
};

}  // namespace engine
