#pragma once

namespace morvo::net {

class Shop;

// Registers the game's products in the shop, in the order of the game's product table.
void registerProductTable(Shop& shop);

// Restores the stored articles of every product of the table from the hub's shop, kind by kind.
void restoreProducts();

}  // namespace morvo::net
