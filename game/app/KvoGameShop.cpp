/*
 * Reads the accessory catalogue into three vectors that run in parallel, one position per item,
 * and answers name, price and feature questions from them by position or by searching for the id.
 * What the player has unlocked and wears lives only in the store, so it does not depend on the
 * catalogue. The catalogue has to be loaded first; until then a price or feature lookup answers as
 * for an unknown id.
 */
#include "game/app/KvoGame.h"

#include "game/app/HostBridge.h"
#include "game/app/JsonReader.h"
#include "game/app/KUserDefault.h"
#include "game/app/StoredKeys.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"

#include <algorithm>

namespace {

// Also the answer for an unknown id. A price of 0 is a real price, so such an item counts as
// purchasable.
constexpr int NOT_FOR_SALE = -1;

} // namespace

void KvoGame::loadShopItemsJSON()
{
    // Emptied before parsing, so a second load replaces the items and a failed one leaves none.
    shopItemNames.clear();
    shopItemFeatures.clear();
    shopItemPrices.clear();
    rapidjson::Document catalogue;
    if (!json::parse(engine::FileUtils::getInstance().getStringFromFile("levels/accessories.json"), catalogue)) {
        engine::MessageBox::show("JSON Parsing error", "Error Code:101!");
        return;
    }
    for (int i = 0; i < json::size(catalogue); ++i) {
        const rapidjson::Value& item = json::element(catalogue, i);
        const std::string id = json::getString(item, "item-name");
        // An entry without an id could never be shown, bought or equipped.
        if (id.empty()) continue;
        const rapidjson::Value& price = json::member(item, "price");
        shopItemNames.push_back(id);
        // A price that is not a number keeps the item in the list but not purchasable. The three
        // pushes belong together: skipping one would shift the prices or features of all later
        // items.
        shopItemPrices.push_back(price.IsNumber() ? json::toInt(price) : NOT_FOR_SALE);
        shopItemFeatures.push_back(json::getString(item, "feature"));
    }
}

std::string KvoGame::getShopItemName(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= shopItemNames.size()) return "";
    return shopItemNames[static_cast<std::size_t>(index)];
}

int KvoGame::getShopItemPrice(const std::string& id) const
{
    const auto found = std::find(shopItemNames.begin(), shopItemNames.end(), id);
    if (found == shopItemNames.end()) return NOT_FOR_SALE;
    // The position in the names is the position in the prices. If an id occurs twice, its first
    // entry answers.
    return shopItemPrices[static_cast<std::size_t>(found - shopItemNames.begin())];
}

bool KvoGame::isItemPurchasable(const std::string& id) const
{
    return getShopItemPrice(id) != NOT_FOR_SALE;
}

std::string KvoGame::getShopDesKey(const std::string& id) const
{
    const auto found = std::find(shopItemNames.begin(), shopItemNames.end(), id);
    if (found == shopItemNames.end()) return "";
    return shopItemFeatures[static_cast<std::size_t>(found - shopItemNames.begin())];
}

bool KvoGame::isItemSpecial(const std::string& id) const
{
    return !getShopDesKey(id).empty();
}

bool KvoGame::isItemUnlocked(const std::string& id) const
{
    return store->getBoolForKey(storedkey::UNLOCKED_ITEM_PREFIX + id, false);
}

void KvoGame::setItemUnlocked(const std::string& id)
{
    // Stored before the check below, which reads the flags back from the store and would otherwise
    // miss this item.
    store->setBoolForKey(storedkey::UNLOCKED_ITEM_PREFIX + id, true);
    store->flush();
    NbTrackEvent("Item Unlocked");
    checkAllItemsUnlocked();
}

void KvoGame::checkAllItemsUnlocked()
{
    // all_of is true for an empty range, so without this an unloaded catalogue would grant the
    // achievement.
    if (shopItemNames.empty()) return;
    const bool all = std::all_of(shopItemNames.begin(), shopItemNames.end(),
                                 [this](const std::string& id) { return isItemUnlocked(id); });
    if (all) setAchievementUnlocked("trendsetter");
}

std::string KvoGame::getEquipedItemName() const
{
    return store->getStringForKey(storedkey::EQUIPED_ITEM, "");
}

void KvoGame::setEquipedItemName(const std::string& id)
{
    store->setStringForKey(storedkey::EQUIPED_ITEM, id);
    store->flush();
    // An empty id takes the accessory off, which is stored but not reported as equipping.
    if (!id.empty()) NbTrackEvent("Item Equipped");
}
