/*
 * Builds a CodeData from an XML row or from a built-in table. The XML path reads each child as
 * text, clamps the whole-number fields before narrowing them, and hands the filled code to
 * whyNotPlayable, throwing if that returns a reason. The built-in path sets the fields directly
 * and returns the code without that test. A caller that takes codes from both can therefore rely
 * on the test only for those read from XML.
 */
#include "game/tools/game_parameters.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/model/bonus_type.hpp"
#include "game/model/code_type.hpp"
#include "platform/base/error.hpp"
#include "vexo/utils/number_util.hpp"

namespace game::tools {

using model::BonusType;
using model::CodeData;
using model::CodeType;

namespace {

// Decimal text after leading blanks, an optional sign, up to the first non-digit. Saturates far
// outside every field's range instead of overflowing.
std::optional<std::int64_t> parseInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // The sign is read before i moves past it, so plus and minus are both skipped and only minus
    // negates.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // At least one digit has to follow: "-" and "abc" give no value, while "12abc" gives 12.
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    // The cap is applied after each digit, so v * 10 plus a digit stays near 1.1e13, well inside
    // 64 bits however long the number is.
    std::int64_t v = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        v = std::min<std::int64_t>(v * 10 + (text[i] - '0'), std::int64_t{1} << 40);
    return negative ? -v : v;
}

// Clamped into int so that the model's arithmetic stays defined for absurd data.
int toInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 30), 1 << 30)); }
// A negative number becomes 0 and not a huge unsigned value: a startMultiplicatorValue of -5 is
// stored as 0.
unsigned toUnsigned(std::int64_t v) { return static_cast<unsigned>(std::clamp<std::int64_t>(v, 0, 1 << 30)); }

// The optional keeps a missing number apart from a real 0, so a row can set a field to 0 on
// purpose.
std::optional<std::int64_t> readInteger(const pugi::xml_node& row, const char* name) {
    const pugi::xml_node child = row.child(name);
    if (!child) return std::nullopt;
    return parseInteger(child.child_value());
}

// A row without an id still gives a message, since pugixml returns empty text for a missing
// attribute.
std::string refusal(const pugi::xml_node& row, const char* why) {
    return std::string("levelParam row \"") + row.attribute("id").value() + "\" cannot be scrambled: " + why;
}

}  // namespace

std::shared_ptr<CodeData> GameParameters::generateCodeFromXML(const pugi::xml_node& row) {
    auto code = std::make_shared<CodeData>();
    // Ring 0's size is checked before it is narrowed, so a negative count is refused, not wrapped.
    std::optional<std::int64_t> subdivision = readInteger(row, "firstSubdivision");
    // Only the lower bound is tested here. A count that is too large passes, is clamped to 2^30 at
    // most and is refused by whyNotPlayable below.
    if (subdivision && *subdivision < 2) throw platform::Error(refusal(row, "fewer than two cells in ring 0"));
    if (subdivision) code->firstSubdivision = toUnsigned(*subdivision);
    if (auto t = row.child("codeType")) code->setCodeType(t.child_value());
    if (auto v = readInteger(row, "minValue")) code->minValue = toInt(*v);
    if (auto v = readInteger(row, "maxValue")) code->maxValue = toInt(*v);
    // Only the exact text "1" turns this on. A child with other text, "true" included, sets false,
    // while a missing child leaves the default.
    if (auto t = row.child("allowNegate")) code->allowNegate = std::string_view(t.child_value()) == "1";
    if (auto v = readInteger(row, "startMultiplicatorValue")) code->startMultiplicatorValue = toUnsigned(*v);
    if (auto v = readInteger(row, "multiplicatorDuration")) code->multiplicatorDuration = static_cast<double>(*v);
    // Stored as frames at 60 a second, the unit getCode uses too: a row value of 90 becomes 5400.
    if (auto v = readInteger(row, "warningDelay")) code->warningDelay = static_cast<double>(*v) * 60;
    if (auto v = readInteger(row, "money")) code->money = static_cast<double>(*v);
    if (auto v = readInteger(row, "gameDuration")) code->gameDuration = toUnsigned(*v);
    if (auto t = row.child("skinColor")) code->skinColor = t.child_value();
    if (auto t = row.child("bonus")) {
        const std::string_view list = t.child_value();
        std::size_t start = 0;
        // The last entry has no comma after it, so end becomes the list's size and start then
        // moves past it, which ends the loop. "a,,b" adds a and b and skips the empty entry;
        // blanks around a name stay part of it.
        while (start <= list.size()) {
            std::size_t end = list.find(',', start);
            if (end == std::string_view::npos) end = list.size();
            if (end > start) code->addBonus(list.substr(start, end - start));
            start = end + 1;
        }
    }
    // Tested once all children are read, because the rules compare fields with one another, and a
    // default may clash with a value from the row.
    if (const char* why = whyNotPlayable(*code)) throw platform::Error(refusal(row, why));
    return code;
}

// Gives the first broken rule in the order below. The texts are literals, so the pointer stays
// valid and nobody has to free it.
const char* GameParameters::whyNotPlayable(const CodeData& code) {
    if (code.ringCount() < 2) return "no rings";
    if (code.firstSubdivision < 2) return "fewer than two cells in ring 0";
    if (code.firstSubdivision > MAX_FIRST_SUBDIVISION) return "more cells in ring 0 than a safe can show";
    if (code.minValue > code.maxValue) return "minValue above maxValue";
    // A single value without negatives fixes every pair: all zeros are always right, and with ones
    // an odd ring must mix a 0 and a 1 under some parent of 1.
    if (!code.allowNegate && code.minValue == code.maxValue &&
        (code.maxValue == 0 || (code.maxValue == 1 && code.firstSubdivision % 2 == 1)))
        return "every arrangement has a right pair";
    const auto& bonuses = code.getBonusList();
    // Other bonus kinds may repeat; getCode itself can add MYST_NUMBER twice.
    if (std::count(bonuses.begin(), bonuses.end(), BonusType::SUP_NUMBER) > 1) return "two spare blocks";
    return nullptr;
}

std::shared_ptr<CodeData> GameParameters::getCode(unsigned index) {
    // The rows below are filled by position, so changing the order of these members changes which
    // number lands in which field.
    struct Row {
        unsigned firstSubdivision;
        std::string_view codeType;
        int minValue, maxValue;
        bool allowNegate;
        unsigned startMultiplicator;
        double multiplicatorDuration;
        unsigned gameDuration;
    };
    static constexpr Row rows[RELAX_COUNT] = {
        {4, CodeType::TYPE_A, 7, 15, false, 20, 8, 60},
        {3, CodeType::TYPE_B, 7, 25, false, 20, 8, 120},
        {5, CodeType::TYPE_B, 0, 25, true, 20, 8, 150},
        {6, CodeType::TYPE_B, 0, 30, true, 10, 25, 360},
    };
    auto code = std::make_shared<CodeData>();
    if (index >= RELAX_COUNT) return code;
    const Row& row = rows[index];
    code->firstSubdivision = row.firstSubdivision;
    code->setCodeType(row.codeType);
    code->minValue = row.minValue;
    code->maxValue = row.maxValue;
    code->allowNegate = row.allowNegate;
    code->startMultiplicatorValue = row.startMultiplicator;
    code->multiplicatorDuration = row.multiplicatorDuration;
    code->gameDuration = row.gameDuration;
    code->money = 350;
    code->skinColor = "Standard";
    // A thousand hours at 60 frames a second: relax play never calls the police.
    code->warningDelay = 60.0 * 60 * 60 * 1000;
    // Only the last difficulty carries bonuses: one MYST_NUMBER for certain, then a draw between
    // X2_NUMBER and a second MYST_NUMBER.
    if (index == 3) {
        code->addBonus(BonusType::MYST_NUMBER);
        code->addBonus(vexo::utils::NumberUtil::rnd0_1() < 0.5 ? BonusType::X2_NUMBER : BonusType::MYST_NUMBER);
    }
    return code;
}

}  // namespace game::tools
