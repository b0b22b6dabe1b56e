#pragma once

namespace morvo::net {

// The ids of the game's products. A travel wait's id is "flyTo" followed by the city name of the
// level table, and an extra city's id is its city name.
struct ProductType {
    static constexpr const char* CHALUMEAU = "Chalumeau";
    static constexpr const char* PACK_CHALUMEAU = "PackChalumeau";
    static constexpr const char* SAC = "Sac";
    static constexpr const char* PACK_SAC = "PackSac";
    static constexpr const char* BROUILLEUR = "Brouilleur";
    static constexpr const char* PACK_BROUILLEUR = "PackBrouilleur";
    static constexpr const char* COSTUME = "Costume";
    static constexpr const char* CHANCE = "Chance";
    static constexpr const char* MORE_TIME = "MoreTime";
    static constexpr const char* FLY_TO_STOCKHOLM = "flyToStockholm";
    static constexpr const char* FLY_TO_ROME = "flyToRome";
    static constexpr const char* FLY_TO_VIENNE = "flyToVienne";
    static constexpr const char* FLY_TO_LONDRES = "flyToLondres";
    static constexpr const char* FLY_TO_PARIS = "flyToParis";
    static constexpr const char* FLY_TO_BERLIN = "flyToBerlin";
    static constexpr const char* FLY_TO_ANVERS = "flyToAnvers";
    static constexpr const char* FLY_TO_GENEVE = "flyToGeneve";
    static constexpr const char* FLY_TO_MONACO = "flyToMonaco";
    static constexpr const char* EXTRA_CITY_1 = "ExtraCity1";
    static constexpr const char* EXTRA_CITY_2 = "ExtraCity2";
};

}  // namespace morvo::net
