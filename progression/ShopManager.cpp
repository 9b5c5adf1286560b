/*
 * Runs the shop around two shared values, the open tab (CurrentItemType) and the highlighted item
 * (CurrentItemIndex, -1 for none). ItemType changes the tab and SelectItem the item; SelectItem
 * previews it on the model and has UpdateUI choose between buying, equipping and unequipping. A
 * preview is not stored: only TryUnlockItem, Equip and UnEquip write to the settings store, and
 * ReSetPlayerItem returns to the worn item by asking WornOf again.
 */
#include "progression/ShopManager.h"

#include "combat/AudioManager.h"
#include "data/SaveKeys.h"
#include "data/WearablesData.h"
#include "engine/core/Log.h"
#include "engine/core/Shown.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "frontend/menu/Loading.h"
#include "progression/ButtonClickWear.h"
#include "progression/CurrencyManager.h"
#include "progression/PlayerSelManager.h"

using engine::SettingsStore;
using ShopsWork::ItemIntililizer;

bool ShopManager::IsOwned(int t, int i) {
    return SettingsStore::Instance().GetInt(SaveKeys::ItemIsUnlocked(t, i), 0) == 1;
}

int ShopManager::Character() const {
    return My_ItemsInitilizer ? My_ItemsInitilizer->character : PlayerSelManager::selectedPlayer;
}

ItemIntililizer::itemType* ShopManager::ModelType(int t) const {
    ItemIntililizer* model = My_ItemsInitilizer.get();
    // Null stands for both no model and no such type, so callers test the result before using it.
    if (!model || t < 0 || t >= static_cast<int>(model->ItemTypes.size())) return nullptr;
    return &model->ItemTypes[t];
}

int ShopManager::WornOf(int t) const {
    // The item count is the limit for the stored index; with no model to count from, kMaxItems
    // takes its place.
    const ItemIntililizer::itemType* type = ModelType(t);
    return ItemIntililizer::Worn(
        Character(), t, type ? static_cast<int>(type->Item.size()) : WearablesData::kMaxItems);
}

ButtonClickWear* ShopManager::Button(int i) const {
    const int t = Type();
    if (t < 0 || t >= static_cast<int>(Panels.size())) return nullptr;
    const auto& child = Panels[t].Child;
    // Null covers -1 and indexes past the panel's buttons, and the slot itself may hold an empty
    // reference, so callers test the result.
    if (i < 0 || i >= static_cast<int>(child.size())) return nullptr;
    return child[i].get();
}

void ShopManager::OnEnable() {
    // Fetched at each opening, since another model may be on show by now. On the first one
    // started_ is still false and choosing the item is left to Start.
    My_ItemsInitilizer = ItemIntililizer::instance;
    // Opened again, perhaps on another character: show that one's worn item of the open tab.
    if (started_) ReSetPlayerItem();
}

void ShopManager::OnDisable() {
    ReSetPlayerItem();
}

void ShopManager::Start() {
    instance = this;
    started_ = true;
    ItemType(0);
    // Ownership lives in the store, so the buttons have to be told again about items bought
    // earlier. The panel's position serves as the type number in the key.
    for (size_t t = 0; t < Panels.size(); ++t)
        for (size_t i = 0; i < Panels[t].Child.size(); ++i)
            if (IsOwned(static_cast<int>(t), static_cast<int>(i)) && Panels[t].Child[i])
                Panels[t].Child[i]->Unlock();
}

void ShopManager::ItemType(int x) {
    if (x < 0 || x >= static_cast<int>(Panels.size())) return;
    // Has to run while CurrentItemType still names the old tab, because it takes that tab's
    // preview off the model through Type().
    ReSetPlayerItem();
    // Hiding comes before showing so that choosing the tab already open leaves it visible.
    engine::Show(Panels[Type()].Root, false);
    engine::Show(Panels[Type()].Arrow, false);
    CurrentItemType = static_cast<itemType>(x);
    engine::Show(Panels[x].Arrow, true);
    engine::Show(Panels[x].Root, true);
    AudioManager::Play("Btn2Sound");
    const int k = WornOf(x);
    // Set ahead of SelectItem, which deselects the button at CurrentItemIndex: the old number
    // belongs to the previous tab and would hit an unrelated button on this one.
    CurrentItemIndex = k;
    SelectItem(k);
}

void ShopManager::ReSetPlayerItem() {
    SelectItem(WornOf(Type()));
}

void ShopManager::SelectItem(int itemIndex) {
    if (CurrentItemIndex != -1)
        if (ButtonClickWear* b = Button(CurrentItemIndex)) b->Select(false);
    CurrentItemIndex = itemIndex;
    UpdateUI(itemIndex);
    // -1 is passed on as well, so the model also hears that nothing of this type is chosen.
    if (ItemIntililizer::itemType* type = ModelType(Type())) type->ActivateIt(itemIndex);
    if (itemIndex != -1)
        if (ButtonClickWear* b = Button(itemIndex)) b->Select(true);
}

void ShopManager::Update() {
    using engine::Input;
    using engine::Key;
    const int step =
        Input::GetKeyDown(Key::GamepadRightShoulder) || Input::GetKeyDown(Key::PageDown) ? 1
        : Input::GetKeyDown(Key::GamepadLeftShoulder) || Input::GetKeyDown(Key::PageUp)  ? -1
                                                                                         : 0;
    if (step == 0 || Panels.empty()) return;
    const int count = static_cast<int>(Panels.size());
    // Adding count keeps a step back from going negative: with 4 tabs, tab 0 and step -1 give -1,
    // then 3, while tab 3 and step +1 give 4, then 0.
    ItemType(((Type() + step) % count + count) % count);
}

void ShopManager::UpdateUI(int itemIndex) {
    // All three are hidden first, so at most one shows, and none when the index is -1.
    engine::Show(BuyBtn, false);
    engine::Show(EquipBtn, false);
    engine::Show(UnEquipBtn, false);
    if (itemIndex == -1) return;
    if (IsOwned(Type(), itemIndex)) {
        engine::Show(itemIndex == WornOf(Type()) ? UnEquipBtn : EquipBtn, true);
        return;
    }
    engine::Show(BuyBtn, true);
    const ItemIntililizer::itemType* type = ModelType(Type());
    // Buttons and model items are separate lists, so the index is checked against the items too;
    // without a match the label keeps its earlier text.
    if (PriceTxt && type && itemIndex >= 0 && itemIndex < static_cast<int>(type->Item.size()))
        PriceTxt->text = std::to_string(type->Item[itemIndex].Price);
}

void ShopManager::TryUnlockItem() {
    const ItemIntililizer::itemType* type = ModelType(Type());
    if (!type || CurrentItemIndex < 0 || CurrentItemIndex >= static_cast<int>(type->Item.size()))
        return;
    const int price = type->Item[CurrentItemIndex].Price;
    // Without the coin owner nothing can be charged, so nothing is sold.
    CurrencyManager* coins = CurrencyManager::instance.get();
    if (!coins || coins->GetCoins() < price) {
        engine::Log::Info("Not Enough Money");
        StartRoutine(Buywarning());
        return;
    }
    AudioManager::Play("Purchased");
    coins->SubtractCoins(price);
    const std::string key = SaveKeys::ItemIsUnlocked(Type(), CurrentItemIndex);
    SettingsStore::Instance().SetInt(key, 1);
    engine::Log::Info(key);
    engine::Log::Info("Item Purchased");
    if (ButtonClickWear* b = Button(CurrentItemIndex)) b->Unlock();
    // Turns the buy button into the equip button. Buying does not equip: the item stays a preview
    // until Equip stores it.
    UpdateUI(CurrentItemIndex);
}

engine::Routine ShopManager::Buywarning() {
    AudioManager::Play("Buywarning");
    engine::Ref<engine::GameObject> warning = BuyWarning;
    engine::Show(warning, true);
    co_await engine::Wait(1.0);
    engine::Show(warning, false);
}

void ShopManager::Equip() {
    if (CurrentItemIndex == -1) return;
    AudioManager::Play("Btn2Sound");
    SettingsStore& store = SettingsStore::Instance();
    store.SetInt(SaveKeys::Item(Character(), Type()), CurrentItemIndex);
    store.Save();
    // Must follow the store write, since UpdateUI asks WornOf whether this item is the worn one
    // and then offers UnEquipBtn.
    UpdateUI(CurrentItemIndex);
}

void ShopManager::UnEquip() {
    AudioManager::Play("Btn2Sound");
    // -1 records that nothing is worn. The item stays selected and on the model, and leaves it at
    // the next ReSetPlayerItem or when another item is chosen.
    SettingsStore::Instance().SetInt(SaveKeys::Item(Character(), Type()), -1);
    UpdateUI(CurrentItemIndex);
}

void ShopManager::NextBtn() {
    AudioManager::Play("Btn2Sound");
    if (_loadingScreen) _loadingScreen->LoadScene(3);
}
