/*
 * Splits qualified names at their last "::" and holds the factory table that registerClass fills
 * and buildByName searches.
 */
#include "morvo/utils/class_utils.hpp"

namespace morvo::utils {

std::string ClassUtils::getClassName(const std::string& qualifiedName) {
    const auto at = qualifiedName.rfind("::");
    return at == std::string::npos ? qualifiedName : qualifiedName.substr(at + 2);
}

std::string ClassUtils::getPackageName(const std::string& qualifiedName) {
    const auto at = qualifiedName.rfind("::");
    return at == std::string::npos ? std::string() : qualifiedName.substr(0, at);
}

// A function-local static exists from its first use, so classes can be registered even during
// static initialisation.
std::map<std::string, ClassUtils::Factory>& ClassUtils::factories() {
    static std::map<std::string, Factory> table;
    return table;
}

}  // namespace morvo::utils
