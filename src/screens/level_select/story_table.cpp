/*
 * Answers which stories the level table holds and which are open or hidden, and remembers the
 * story page shown last. Table queries work on a document the caller has loaded; the nodes they
 * return are handles into it, so it must outlive them. Open states and scores come from the level
 * manager instead.
 */
#include "screens/level_select/story_table.hpp"

#include "morvo/net/morvo_net.hpp"
#include "morvo/ressources/text.hpp"
#include "platform/storage/store.hpp"
#include "platform/storage/store_registry.hpp"

namespace screens::level_select {

using morvo::net::MorvoNet;

namespace {
// Created on first use, so it exists whenever setSource or load is called. While it is empty, load
// takes the embedded table.
StoryTable::Source& source() {
    static StoryTable::Source s;
    return s;
}
}  // namespace

std::shared_ptr<pugi::xml_document> StoryTable::load() {
    if (source()) return source()();
    return std::shared_ptr<pugi::xml_document>(morvo::ressources::text::getXML("levels"));
}

void StoryTable::setSource(Source s) { source() = std::move(s); }

std::vector<pugi::xml_node> StoryTable::stories(const pugi::xml_document& table) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node story : table.document_element().children("story")) out.push_back(story);
    return out;
}

pugi::xml_node StoryTable::storyOf(const pugi::xml_document& table, const std::string& city) {
    for (pugi::xml_node story : table.document_element().children("story"))
        if (city == story.attribute("city").value()) return story;
    return {};
}

std::optional<std::uint32_t> StoryTable::firstLevel(const pugi::xml_node& story) {
    const pugi::xml_node first = story.child("level");
    // A missing index must not pass for level 0, which as_uint would return for it.
    if (!first || !first.attribute("index")) return std::nullopt;
    return first.attribute("index").as_uint();
}

bool StoryTable::isOpen(std::uint32_t level) {
    const auto record = MorvoNet::levelManager.getLevelAt(level);
    return record && !record->locked();
}

// An unknown city gives an empty node, that gives no first level, and the city counts as closed.
bool StoryTable::isCityOpen(const pugi::xml_document& table, const std::string& city) {
    const auto first = firstLevel(storyOf(table, city));
    return first && isOpen(*first);
}

bool StoryTable::isHidden(const pugi::xml_node& story) {
    // Only the presence of the attribute counts; its value is not read.
    if (!story.attribute("isExtraCity")) return false;
    const auto first = firstLevel(story);
    return !first || !isOpen(*first);
}

pugi::xml_node StoryTable::levelParam(const pugi::xml_document& table, const std::string& id) {
    for (pugi::xml_node row : table.document_element().children("levelParam"))
        if (id == row.attribute("id").value()) return row;
    return {};
}

std::uint32_t StoryTable::storyBooty() {
    std::uint32_t sum = 0;
    const std::uint32_t count = MorvoNet::levelManager.length();
    // With 100 records or fewer the loop does not run and the sum is 0.
    for (std::uint32_t i = 100; i < count; ++i) sum += MorvoNet::levelManager.getLevelAt(i)->score();
    return sum;
}

std::uint32_t LastPage::read(std::size_t storyCount) {
    auto& store = platform::storage::stores().open(STORE);
    const auto value = store.get(KEY);
    if (value.is_null()) return 0;
    // The type is checked before the conversion to unsigned, where -1 would become a huge number.
    // A nonnegative signed integer passes, a fraction or text does not. With 5 stories, 4 is
    // returned, while 5 is reported and gives 0; a missing value gives 0 without a report.
    const bool isPage = value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
    if (!isPage || value.get<std::uint64_t>() >= storyCount) {
        store.reportBadValue(KEY, value, "is not the number of a story page; the first page is shown", std::nullopt);
        return 0;
    }
    return static_cast<std::uint32_t>(value.get<std::uint64_t>());
}

void LastPage::write(std::uint32_t story) {
    auto& store = platform::storage::stores().open(STORE);
    store.set(KEY, story);
    store.flush();
}

}  // namespace screens::level_select
