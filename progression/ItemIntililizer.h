#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace ShopsWork {

// The item types of the wearables shop; the number is the t of the save keys.
enum class ItemKind : int { Caps = 0, Glasses = 1, Gloves = 2 };

// On a character model: every wearable's mesh (hidden until worn or previewed) with its price,
// and the look the character's stored items give it. The model knows which character it is, so
// it wears that character's items wherever it is shown, in the menu and in the battle.
class ItemIntililizer : public engine::Component {
public:
    struct item {
        engine::Ref<engine::GameObject> ItemObject;
        int Price = 0;
    };
    struct itemType {
        ItemKind ItemType = ItemKind::Caps;
        engine::Ref<engine::GameObject> DefaultObj;  // shown while nothing of the type is worn
        std::vector<item> Item;
        int CurrentNum = -1;  // the item shown by the last preview

        // Shows item itemNum (-1: none, the DefaultObj again) in place of the one shown.
        void ActivateIt(int itemNum);
    };

    std::vector<itemType> ItemTypes;  // in ItemKind order
    int character = 0;                // the character this model is: the n of "Item" + n + t
    static inline engine::Ref<ItemIntililizer> instance;  // the most recently enabled one

    void OnEnable() override;
    void Start() override;
    void UpdateApperance();

    // The stored worn item of type t for character n. A value outside -1 ... count - 1 (a
    // damaged save, or a type that holds fewer items than it did) reads as nothing worn, with
    // one warning per key and run.
    static int Worn(int n, int t, int count);
};

}  // namespace ShopsWork
