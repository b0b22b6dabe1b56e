#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "morvo/net/shop/article/article_base.hpp"

namespace morvo::net {

class Shop;

// A product that credits buy, with the articles the player owns of it, oldest first.
class ProductBase : public std::enable_shared_from_this<ProductBase> {
public:
    explicit ProductBase(std::string productID);
    virtual ~ProductBase() = default;
    ProductBase(const ProductBase&) = delete;
    ProductBase& operator=(const ProductBase&) = delete;

    // The stored form under the key `products`; null for a product that stores nothing.
    virtual nlohmann::json getAsObject() const;
    const std::string& productID() const { return productID_; }
    const std::vector<std::shared_ptr<ArticleBase>>& getArticles() const { return articles_; }
    std::size_t articleCount() const { return articles_.size(); }
    virtual std::uint32_t displayPrice() const { return 99999; }
    bool hasArticle() const { return !articles_.empty(); }

    // What the player owns of the product, as a refused purchase puts it back.
    struct Owned {
        std::vector<std::shared_ptr<ArticleBase>> articles;
        std::uint32_t upgrade = 0;
        bool operator==(const Owned&) const = default;
    };
    virtual Owned owned() const { return {articles_, 0}; }
    // Puts back what was owned and sends "productChanced" when that differs from what is owned now.
    void putBack(const Owned& owned);

    static constexpr const char* ERROR_TEXT = "Error #7894";

protected:
    // Reports the fatal error of a failed purchase request through the platform context.
    static void showError();
    // Sends "productChanced" with this product.
    void sendChange();
    // Sends a purchase request, which makes the request service store every owned product.
    void sendPurchase(const std::string& apiName, const std::string& method,
                      nlohmann::json properties = nlohmann::json::object());

    // The hub's shop; products are used only once start-up has made it.
    static Shop& shop();
    // True when the balance covers `amount`; else the shop is asked to offer credits.
    static bool canPay(std::uint32_t amount);

    // The stored entry of `id` when it is of kind `templateName`. An entry of another kind is
    // skipped (null), so one bad entry never stops the start-up nor loses the other products.
    static nlohmann::json storedEntry(const std::string& id, const char* templateName);
    // A stored number, 0 when it is missing or not a number that fits.
    static std::uint32_t storedCount(const nlohmann::json& object, const char* key);
    static std::int64_t storedTime(const nlohmann::json& object, const char* key);
    // The `purchases` list of a stored entry; null (told when present) when it is not a list.
    static const nlohmann::json* storedPurchases(const nlohmann::json& entry);
    // Tells of a stored value that is not restored as it stands.
    static void reportStored(const nlohmann::json& value, const std::string& problem);
    // The `properties` of a stored entry; null when it has none.
    static const nlohmann::json& storedProperties(const nlohmann::json& entry);

    // The restore every kind shares: the stored entry of `id` (of this kind) is restored into the
    // registered product of that id, or into one made from the entry's properties, which is then
    // registered.
    template <class Kind, class Make, class Restore>
    static void restoreStored(const std::string& id, Make make, Restore restore) {
        const nlohmann::json entry = storedEntry(id, Kind::TEMPLATE);
        if (entry.is_null()) return;
        auto product = std::dynamic_pointer_cast<Kind>(registeredProduct(id));
        const bool made = !product;
        if (made) product = make(storedProperties(entry));
        restore(*product, entry);
        if (made) addToShop(product);
    }
    static std::shared_ptr<ProductBase> registeredProduct(const std::string& id);
    static void addToShop(std::shared_ptr<ProductBase> product);

    virtual void restoreOwned(const Owned& owned) { articles_ = owned.articles; }

    std::vector<std::shared_ptr<ArticleBase>> articles_;

private:
    std::string productID_;
};

}  // namespace morvo::net
