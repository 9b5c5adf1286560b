#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "progression/ItemIntililizer.h"

namespace engine {
class Text;
}  // namespace engine
class ButtonClickWear;
class Loading;

// The wearables shop: a tab per item type, a tap on an item previews it on the model on show,
// a bought item can be equipped and unequipped. Items bought are owned by every character;
// what is worn is kept per character (the model's own) and per type. Leaving a tab or the
// shop puts the worn item back on the model.
class ShopManager : public engine::Component {
public:
    using itemType = ShopsWork::ItemKind;

    struct panel {
        engine::Ref<engine::GameObject> Root;   // the panel with the item buttons
        engine::Ref<engine::GameObject> Arrow;  // marks the chosen tab
        std::vector<engine::Ref<ButtonClickWear>> Child;
    };

    engine::Ref<Loading> _loadingScreen;
    std::vector<panel> Panels;                   // in itemType order
    engine::Ref<engine::GameObject> ScrollView;  // not used by the shop logic
    engine::Ref<engine::GameObject> BuyBtn;
    engine::Ref<engine::GameObject> EquipBtn;
    engine::Ref<engine::GameObject> UnEquipBtn;
    engine::Ref<engine::GameObject> BuyWarning;
    engine::Ref<engine::Text> PriceTxt;
    engine::Ref<ShopsWork::ItemIntililizer> My_ItemsInitilizer;
    itemType CurrentItemType = itemType::Caps;
    int CurrentItemIndex = -1;
    static inline engine::Ref<ShopManager> instance;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // The shoulders (and Page Up / Page Down) step through the tabs.
    void Update() override;

    void ItemType(int x);
    void SelectItem(int itemIndex);
    void TryUnlockItem();
    void Equip();
    void UnEquip();
    void NextBtn();
    void ReSetPlayerItem();

    // Item i of type t is bought ("Item" + t + "isUnlocked" + i is 1).
    static bool IsOwned(int t, int i);

private:
    void UpdateUI(int itemIndex);
    engine::Routine Buywarning();

    int Type() const { return static_cast<int>(CurrentItemType); }
    // The character whose worn items the shop shows and changes: the model's own.
    int Character() const;
    // The worn item of type t, checked against the model's items of that type.
    int WornOf(int t) const;
    ShopsWork::ItemIntililizer::itemType* ModelType(int t) const;
    ButtonClickWear* Button(int i) const;
    bool started_ = false;
};
