#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

struct QX_CustomAdData;

// The promotion icon: shows one of our other games, chosen once before its first frame (a random
// one when _i is outside the list), and opens its store page when tapped.
class QX_CustomIconAdManager : public engine::Component {
public:
    std::shared_ptr<const QX_CustomAdData> _AdsData;
    bool _useCustomColor = true;
    engine::Ref<engine::Image> AdImg;
    engine::Ref<engine::Image> AdIcon;
    std::string _link;
    int _i = 0;

    void Start() override;
    void LoadAd();
    void OpenAd();
};
