#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Outline;
class Text;
}  // namespace engine

class BannerTransition;
struct QX_CustomAdData;

// The promotion banner: cycles through our other games while it is shown, each for _waitTime
// seconds with a _transitionTime change between them, in real time, so it goes on while the game
// is paused. Tapping it opens the store page of the game shown.
class QX_CustomAdManager : public engine::Component {
public:
    float _waitTime = 2.f;
    float _transitionTime = 1.f;
    std::shared_ptr<const QX_CustomAdData> _AdsData;
    bool _useCustomColor = true;
    engine::Ref<engine::Image> AdImg;
    engine::Ref<engine::Image> NextImg;
    engine::Ref<engine::Image> AdIcon;
    engine::Ref<engine::Image> NameBG;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Outline> _outline;
    engine::Ref<BannerTransition> _nextAnim;  // may be absent
    std::string _link;
    int _i = 0;

    void OnEnable() override;
    void OnDisable() override;

    void OpenAd();
    void ChangeAd();
    void LoadNextAd();

private:
    engine::Routine Cycle();
    int count() const;
};
