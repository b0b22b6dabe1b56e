#pragma once

// Reading the game's own sources at test time, for the tests that check that every name the code
// asks for (a text key, an asset) exists: the files, comments taken out so that prose is not taken
// for code, call arguments, line numbers, and the string literals of a pattern.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace e2e::scan {

namespace fs = std::filesystem;

inline const fs::path& sourceRoot() {
    static const fs::path root = DORVEL_SOURCE_DIR;
    return root;
}

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whitespace runs as one blank, none at the ends.
inline std::string squeeze(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The text between the parenthesis at `open` and its match, skipping string literals.
inline std::string argumentAt(const std::string& text, std::size_t open) {
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\') ++i;
            else if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') quoted = true;
        else if (c == '(') ++depth;
        else if (c == ')' && --depth == 0) return text.substr(open + 1, i - open - 1);
    }
    return {};
}

inline int lineOf(const std::string& text, std::size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Removes // comments so that prose about names is not taken for a call.
inline std::string withoutComments(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        bool quoted = false;
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
            if (!quoted && line[i] == '/' && line[i + 1] == '/') {
                line.erase(i);
                break;
            }
        }
        out += line + '\n';
    }
    return out;
}

// Every C++ source and header under src/, with its path relative to the source root.
inline void forEachSource(const std::function<void(const fs::path& path, const std::string& relative)>& visit) {
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / "src")) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".hpp"))
            visit(entry.path(), fs::relative(entry.path(), sourceRoot()).generic_string());
    }
}

// The string literals (of word characters) inside what a pattern's first group captures in one
// source: the code's own list of names, read where it is written.
inline std::vector<std::string> literalsIn(const std::string& path, const std::string& pattern) {
    const std::string text = readFile(sourceRoot() / path);
    const std::regex re(pattern);
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) {
        const std::string group = (*it)[1];
        static const std::regex literal(R"xx("(\w+)")xx");
        for (std::sregex_iterator l(group.begin(), group.end(), literal), lend; l != lend; ++l) found.push_back((*l)[1]);
    }
    return found;
}

}  // namespace e2e::scan
