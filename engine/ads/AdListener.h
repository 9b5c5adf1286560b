#pragma once

#include <memory>

namespace engine {

// Base of the placement network's listener interfaces. The network keeps only a weak handle
// on the listener's own token, so a listener that has been destroyed is never called back.
class AdListener {
public:
    AdListener() = default;
    virtual ~AdListener() = default;
    AdListener(const AdListener&) = delete;
    AdListener& operator=(const AdListener&) = delete;

    std::weak_ptr<const void> listenerToken() const { return token_; }

private:
    std::shared_ptr<char> token_ = std::make_shared<char>(0);
};

}  // namespace engine
