/*
 * Gives the hub's static members their one definition. The pointers begin null, the texts empty
 * and the numbers 0, and they stay so until other code assigns them.
 */
#include "morvo/net/morvo_net.hpp"

#include "morvo/net/i_morvo_net_api.hpp"
#include "morvo/net/shop/shop.hpp"

namespace morvo::net {

std::shared_ptr<IMorvoNetAPI> MorvoNet::api;
std::string MorvoNet::lang;
std::string MorvoNet::page;
std::shared_ptr<ChallengeModeData> MorvoNet::challengeModeData;
std::shared_ptr<NormalModeData> MorvoNet::normalModeData;
std::shared_ptr<Shop> MorvoNet::shop;
std::string MorvoNet::game_id;
std::string MorvoNet::gameMode;
std::uint32_t MorvoNet::loadTimeStamp = 0;
std::string MorvoNet::uuid;
std::uint32_t MorvoNet::worldHighScore = 0;
LevelManager MorvoNet::levelManager;

}  // namespace morvo::net
