#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/error.hpp"

namespace morvo::utils {

// Building objects from a kind and a list of constructor arguments. C++ has no run-time class
// lookup, so the kind is a type parameter where it is known at compile time, and a table of
// registered factories (keyed by qualified name, "package::Class") where it is only known as data.
// The property reflection of dynamic runtimes is not offered: nothing in the game uses it.
class ClassUtils {
public:
    static constexpr std::size_t MAX_ARGUMENTS = 10;
    static constexpr const char* TOO_MANY_ARGUMENTS =
        "Arguments count exceeds acceptable value, demerden sie sich.";

    template <class Type, class... Args>
    static std::shared_ptr<Type> buildInstance(Args&&... args) {
        static_assert(sizeof...(Args) <= MAX_ARGUMENTS, "at most 10 constructor arguments");
        return std::make_shared<Type>(std::forward<Args>(args)...);
    }

    using Factory = std::function<std::shared_ptr<void>(const std::vector<std::any>&)>;

    // Registers `Type` under its qualified name, built from arguments of the types `Args`.
    template <class Type, class... Args>
    static void registerClass(const std::string& qualifiedName) {
        static_assert(sizeof...(Args) <= MAX_ARGUMENTS, "at most 10 constructor arguments");
        factories()[qualifiedName] = [](const std::vector<std::any>& args) -> std::shared_ptr<void> {
            if (args.size() != sizeof...(Args)) throw platform::Error("ClassUtils: wrong argument count");
            return build<Type, Args...>(args, std::index_sequence_for<Args...>{});
        };
    }

    // Builds a registered kind; no arguments when `args` is null or empty.
    template <class Type>
    static std::shared_ptr<Type> buildByName(const std::string& qualifiedName, const std::vector<std::any>* args) {
        static const std::vector<std::any> none;
        const std::vector<std::any>& list = args ? *args : none;
        if (list.size() > MAX_ARGUMENTS) throw platform::Error(TOO_MANY_ARGUMENTS);
        auto it = factories().find(qualifiedName);
        if (it == factories().end()) throw platform::Error("ClassUtils: unknown class " + qualifiedName);
        return std::static_pointer_cast<Type>(it->second(list));
    }

    // "a::b::C" gives "C"; a name without package is returned whole.
    static std::string getClassName(const std::string& qualifiedName);
    // "a::b::C" gives "a::b"; "" when there is no package.
    static std::string getPackageName(const std::string& qualifiedName);

private:
    template <class Type, class... Args, std::size_t... I>
    static std::shared_ptr<void> build(const std::vector<std::any>& args, std::index_sequence<I...>) {
        return std::make_shared<Type>(std::any_cast<Args>(args[I])...);
    }
    static std::map<std::string, Factory>& factories();
};

}  // namespace morvo::utils
