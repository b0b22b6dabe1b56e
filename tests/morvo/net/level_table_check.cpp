/*
 * Validates a level table and returns each fault as a line of text; an empty result means none was
 * found. checkRows reads the parameter rows, checkStories walks the nested levels of each story
 * and collects indexes and links, and checkReachability then plays the table through a real
 * LevelManager. The order matters: levels look up the rows gathered before them, and the
 * play-through runs only when nothing has been reported. The steps share the fields of one
 * Checker, which serves a single run.
 */
#include "morvo/net/level_table_check.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "game/tools/game_parameters.hpp"
#include "morvo/net/level_manager/level_setup.hpp"
#include "vexo/utils/number_util.hpp"

namespace morvo::test {

namespace {

// Position counts: story n of the table must carry the name at n, and a name that begins with
// ExtraCity makes the story an extra city.
const std::vector<std::string> CITIES = {"Athenes", "Stockholm", "Rome",   "ExtraCity1", "Vienne", "Londres",
                                         "ExtraCity2", "Paris", "Berlin", "Anvers",     "Geneve", "Monaco"};
// The fault text in checkStories spells out 30, so the two change together.
constexpr int MAX_LEVELS_PER_PAGE = 30;
// The cells of a page that stay on screen at every aspect ratio, clear of header and page number.
constexpr int MAX_COL = 3;
// Both bounds are inclusive and start at 0, which gives 4 columns by 3 rows.
constexpr int MAX_ROW = 2;
constexpr std::uint32_t LAST_LEVEL = 191;
// Fixed seeds keep the verdict the same from run to run; each seed may take up to 400 passes.
constexpr int SCRAMBLE_SEEDS = 12;
constexpr int SCRAMBLE_PASS_BOUND = 400;

// Reads a number at the start of a text and ignores what follows, so 12abc gives 12, while an
// empty text or a lone sign gives nullopt. Digits stop once the value reaches 100000000:
// 2147483647 reads as 214748364, which fits a 32-bit long and is still far too large for a level
// index.
std::optional<long> leadingInt(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    bool negative = false;
    if (*text == '-' || *text == '+') negative = *text++ == '-';
    if (*text < '0' || *text > '9') return std::nullopt;
    long v = 0;
    for (; *text >= '0' && *text <= '9' && v < 100000000; ++text) v = v * 10 + (*text - '0');
    return negative ? -v : v;
}

std::optional<long> attrInt(const pugi::xml_node& node, const char* name) {
    const auto a = node.attribute(name);
    return a ? leadingInt(a.value()) : std::nullopt;
}

struct Row {
    long sub = 0;
    std::string type;
    long lo = 0, hi = 0;
    bool negate = false;
};

// A plain safe of one row: generated solved, then scrambled with the game's pass and loop, until no
// pair is right. True when that happens within the bound for every seed.
bool scramblable(const Row& row) {
    using vexo::utils::NumberUtil;
    // Ring 0 has sub cells and each further ring twice as many: with sub 3 the rings hold 3, 6
    // and, for type B, 12.
    const int rings = row.type == "A" ? 2 : 3;
    for (int seed = 1; seed <= SCRAMBLE_SEEDS; ++seed) {
        // NumberUtil draws from this seeded source while scope lives. The source is declared
        // first, so it outlives the scope that refers to it.
        vexo::utils::SeededRandomSource source(static_cast<std::uint64_t>(seed) * 7919);
        vexo::utils::ScopedRandomSource scope(source);
        std::vector<std::vector<int>> code(rings);
        // Fills the rings solved: each parent p is split into a and p - a, so 7 may become 3 and
        // 4, and the pair stands at 2k and 2k + 1 under parent k.
        auto generate = [&] {
            code[0].assign(static_cast<std::size_t>(row.sub), 0);
            for (auto& v : code[0]) v = NumberUtil::rndMinMaxInt(static_cast<int>(row.lo), static_cast<int>(row.hi));
            for (int r = 1; r < rings; ++r) {
                code[r].clear();
                for (int p : code[r - 1]) {
                    const int a = NumberUtil::rndMinMaxInt(row.negate ? -9 : 0, p);
                    code[r].push_back(a);
                    code[r].push_back(p - a);
                }
            }
        };
        // Counts cells, two for each pair whose sum equals its parent. Both rings are taken as
        // they stand now, so in type B a pair of ring 2 is compared with a ring 1 that has been
        // shuffled too.
        auto rightPairs = [&] {
            int right = 0;
            for (int r = 1; r < rings; ++r) {
                for (std::size_t k = 0; k < code[r - 1].size(); ++k) {
                    if (code[r][2 * k] + code[r][2 * k + 1] == code[r - 1][k]) right += 2;
                }
            }
            return right;
        };
        // Ring 0 stays put; in the others the value at each position in turn is carried 2 to 7
        // cells one way by swaps with its neighbours.
        auto pass = [&] {
            for (int r = 1; r < rings; ++r) {
                auto& ring = code[r];
                const int n = static_cast<int>(ring.size());
                for (int i = 0; i < n; ++i) {
                    const int step = NumberUtil::rnd0_1() < 0.5 ? -1 : 1;
                    const int moves = NumberUtil::rndMinMaxInt(2, 7);
                    int at = i;
                    for (int m = 0; m < moves; ++m) {
                        // Adding n before the second modulo wraps a step to the left: from 0 in a
                        // ring of 6, -1 % 6 is -1, and -1 + 6 gives 5.
                        const int to = ((at + step) % n + n) % n;
                        std::swap(ring[at], ring[to]);
                        at = to;
                    }
                }
            }
        };
        generate();
        // The first code gets 3 passes and each later one 10 before a new code is drawn. Without
        // new codes some draws could never succeed: one of zeros only keeps every pair right
        // however it is shuffled.
        int tries = 3;
        bool done = false;
        for (int passes = 0; passes < SCRAMBLE_PASS_BOUND && !done; ++passes) {
            pass();
            --tries;
            if (rightPairs() == 0) {
                done = true;
            } else if (tries == 0) {
                generate();
                tries = 10;
            }
        }
        if (!done) return false;
    }
    return true;
}

class Checker {
public:
    explicit Checker(const pugi::xml_document& table) : table_(table) {}

    std::vector<std::string> run() {
        const pugi::xml_node root = table_.document_element();
        if (std::string(root.name()) != "stories") {
            fault() << "the root element is <" << root.name() << ">, not <stories>";
            return faults_;
        }
        checkRows(root);
        checkStories(root);
        // The play-through uses records without a null check, and build throws for an index
        // without a record, so it must not see a table with known faults.
        if (faults_.empty()) checkReachability();
        return faults_;
    }

private:
    // One fault line, recorded when the statement that writes it ends.
    class Line {
    public:
        explicit Line(std::vector<std::string>& out) : out_(out) {}
        ~Line() { out_.push_back(text_.str()); }
        template <class T>
        Line& operator<<(const T& value) {
            text_ << value;
            return *this;
        }

    private:
        std::vector<std::string>& out_;
        std::ostringstream text_;
    };
    Line fault() { return Line(faults_); }

    void checkRows(const pugi::xml_node& root) {
        for (pugi::xml_node row : root.children("levelParam")) {
            const std::string id = row.attribute("id").value();
            if (!rows_.insert(id).second) fault() << "levelParam " << id << " is defined twice";
            // A missing child reads as an empty text and is reported here; the range checks below
            // test the optional first, so such a field yields no second fault.
            auto number = [&](const char* field) -> std::optional<long> {
                const auto v = leadingInt(row.child(field).child_value());
                if (!v) fault() << "levelParam " << id << ": " << field << " is not a number";
                return v;
            };
            Row r;
            r.type = row.child("codeType").child_value();
            const auto sub = number("firstSubdivision"), lo = number("minValue"), hi = number("maxValue");
            const auto mult = number("startMultiplicatorValue"), mdur = number("multiplicatorDuration");
            const auto warn = number("warningDelay"), money = number("money"), dur = number("gameDuration");
            const std::string negate = row.child("allowNegate").child_value();
            if (r.type != "A" && r.type != "B") fault() << "levelParam " << id << ": codeType '" << r.type << "' is not A or B";
            // Holds for 0 and below; 1 gives 2 and falls through to the 3 to 6 check, so a row
            // gets one of the two messages at most.
            if (sub && *sub * 2 < 2)
                fault() << "levelParam " << id << ": firstSubdivision " << *sub << " leaves fewer than 2 inner cells";
            else if (sub && (*sub < 3 || *sub > 6))
                fault() << "levelParam " << id << ": firstSubdivision " << *sub << " is not 3 to 6";
            if (lo && hi && (*lo < -9 || *hi > 50 || *lo > *hi))
                fault() << "levelParam " << id << ": min " << *lo << " and max " << *hi << " must hold -9 <= min <= max <= 50";
            if (negate != "0" && negate != "1") fault() << "levelParam " << id << ": allowNegate '" << negate << "' is not 0 or 1";
            if (mult && (*mult < 1 || *mult > 99)) fault() << "levelParam " << id << ": multiplier " << *mult << " is not 1 to 99";
            if (mdur && *mdur < 1) fault() << "levelParam " << id << ": multiplicatorDuration below 1";
            if (warn && *warn < 0) fault() << "levelParam " << id << ": negative warningDelay";
            if (money && *money < 0) fault() << "levelParam " << id << ": negative money";
            if (dur && (*dur < 1 || *dur >= 6000)) fault() << "levelParam " << id << ": gameDuration " << *dur << " is not 1 to 5999";
            const std::string skin = row.child("skinColor").child_value();
            if (skin != "Standard" && skin != "Gold") fault() << "levelParam " << id << ": unknown skinColor '" << skin << "'";
            std::string bonus = row.child("bonus").child_value();
            std::istringstream items(bonus);
            // Items are compared exactly, spaces included. Empty items pass, so an empty bonus or
            // a doubled comma is no fault.
            for (std::string item; std::getline(items, item, ',');) {
                if (!item.empty() && item != "supNumber" && item != "mystNumber" && item != "x2Number")
                    fault() << "levelParam " << id << ": unknown bonus '" << item << "'";
            }
            // Only a row the game would take is scrambled here: one of more cells than a safe can show
            // is refused above, and a ring of such a row could take gigabytes.
            if (sub && lo && hi && (r.type == "A" || r.type == "B") && *sub >= 2 &&
                *sub <= static_cast<long>(game::tools::GameParameters::MAX_FIRST_SUBDIVISION) && *lo <= *hi) {
                r.sub = *sub;
                r.lo = *lo;
                r.hi = *hi;
                r.negate = negate == "1";
                if (!scramblable(r)) fault() << "levelParam " << id << " cannot be scrambled to a safe with no right pair";
            }
        }
    }

    // Visits the levels in document order; col and row are the cell of the parent, while cells and
    // count are shared by the whole story so that clashes across branches are seen.
    void walk(const pugi::xml_node& parent, int col, int row, std::size_t story, std::set<std::pair<int, int>>& cells,
              int& count) {
        for (pugi::xml_node level : parent.children("level")) {
            ++count;
            const auto index = attrInt(level, "index");
            const std::string name = index ? std::to_string(*index) : std::string("without index");
            if (!index || *index < 100 || *index > 999) {
                fault() << "level " << name << ": index out of range 100 to 999";
            } else if (!levels_.emplace(static_cast<std::uint32_t>(*index), story).second) {
                fault() << "level index " << *index << " is used twice";
            } else {
                // Reached only by an index in range and not seen before, so order_ holds no
                // duplicates and each entry has a record.
                order_.push_back(static_cast<std::uint32_t>(*index));
            }
            const std::string param = level.attribute("levelParam").value();
            if (!rows_.count(param)) fault() << "level " << name << ": unknown levelParam '" << param << "'";
            // Steps from the parent's cell, with rows growing downwards: from (0, 0), right leads
            // to (1, 0) and under from there to (1, 1). With none the cell stays the parent's, so
            // on a nested level it is reported as shared.
            static const std::map<std::string, std::pair<int, int>> moves = {
                {"none", {0, 0}}, {"up", {0, -1}}, {"right", {1, 0}}, {"under", {0, 1}}, {"left", {-1, 0}}};
            const auto move = moves.find(level.attribute("fromPrev").value());
            int c = col, r = row;
            if (move == moves.end()) {
                fault() << "level " << name << ": fromPrev '" << level.attribute("fromPrev").value() << "' is not a direction";
            } else {
                c += move->second.first;
                r += move->second.second;
            }
            if (c < 0 || c > MAX_COL || r < 0 || r > MAX_ROW)
                fault() << "level " << name << ": cell (" << c << ", " << r << ") is off screen";
            if (!cells.insert({c, r}).second) fault() << "level " << name << ": cell (" << c << ", " << r << ") shared with another level";
            const bool leaf = !level.child("level");
            if (level.attribute("openTo") && !leaf) fault() << "level " << name << ": openTo on a level with child levels";
            for (const char* link : {"openTo", "openExtraCity"}) {
                // Links are only collected here, since a target may belong to a story not walked
                // yet. An unreadable target becomes -1, which checkStories reports as naming no
                // level.
                if (level.attribute(link)) links_.push_back({name, link, attrInt(level, link).value_or(-1)});
            }
            walk(level, c, r, story, cells, count);
        }
    }

    void checkStories(const pugi::xml_node& root) {
        std::size_t n = 0;
        for (pugi::xml_node story : root.children("story")) {
            const std::string city = story.attribute("city").value();
            if (n >= CITIES.size()) {
                // Past the end of CITIES there is no name to compare with, so the story is counted
                // and reported but not walked.
                fault() << "story " << n + 1 << " (" << city << ") is one too many";
                ++n;
                continue;
            }
            if (city != CITIES[n]) fault() << "story " << n + 1 << " is '" << city << "', not '" << CITIES[n] << "'";
            const bool extra = std::string(story.attribute("isExtraCity").value()) == "true";
            const bool shouldBe = CITIES[n].rfind("ExtraCity", 0) == 0;
            // An attribute that is present with another value, such as false, is a fault even on
            // an ordinary city.
            if (extra != shouldBe || (story.attribute("isExtraCity") && !extra))
                fault() << "story " << city << ": isExtraCity must be \"true\" exactly on the extra cities";
            const pugi::xml_node first = story.child("level");
            if (!first) {
                fault() << "story " << city << " has no level";
            } else if (const auto index = attrInt(first, "index")) {
                firstOf_.push_back(static_cast<std::uint32_t>(*index));
                if (extra) extraFirsts_.insert(static_cast<std::uint32_t>(*index));
            }
            const auto col = attrInt(story, "startCol"), row = attrInt(story, "startRow");
            if (!col || !row) fault() << "story " << city << ": startCol and startRow must be numbers";
            std::set<std::pair<int, int>> cells;
            int count = 0;
            // order_ runs on across stories; this marks where the levels of this one begin, so the
            // smallest index is sought among them alone.
            const std::size_t before = order_.size();
            walk(story, static_cast<int>(col.value_or(0)), static_cast<int>(row.value_or(0)), n, cells, count);
            if (count > MAX_LEVELS_PER_PAGE) fault() << "story " << city << " has " << count << " levels, more than 30 a page";
            if (first && before < order_.size()) {
                const auto smallest = *std::min_element(order_.begin() + static_cast<std::ptrdiff_t>(before), order_.end());
                if (smallest != order_[before]) fault() << "story " << city << ": its first level is not its smallest index";
            }
            ++n;
        }
        if (n < CITIES.size()) fault() << "only " << n << " stories, the story map needs 12";
        if (!firstOf_.empty() && firstOf_[0] != 100) fault() << "the first level of the first story is " << firstOf_[0] << ", not 100";
        int endLinks = 0;
        for (const auto& link : links_) {
            // The end of the story is opened, never played from a page: its opening plays the final panel.
            if (link.target == LAST_LEVEL && std::string(link.kind) == "openTo") {
                ++endLinks;
                continue;
            }
            if (link.target < 0 || !levels_.count(static_cast<std::uint32_t>(link.target)))
                fault() << "level " << link.from << ": " << link.kind << " " << link.target << " names no level";
            else if (std::string(link.kind) == "openExtraCity" && !extraFirsts_.count(static_cast<std::uint32_t>(link.target)))
                fault() << "level " << link.from << ": openExtraCity " << link.target << " is not an extra city's first level";
        }
        if (levels_.count(LAST_LEVEL)) fault() << "level 191, the end of the story, stands on a page";
        if (endLinks != 1) fault() << "level 191, the end of the story, is opened by " << endLinks << " levels, not one";
        if (!levels_.count(net::LevelSetup::HELP_LEVEL)) fault() << "level 160, which has a help page, is missing";
    }

    // Wins every open level until nothing more opens, as the game screen opens levels one at a time.
    void checkReachability() {
        net::LevelManager manager;
        net::LevelSetup::build(manager, table_, "w");
        std::set<std::uint32_t> firsts(firstOf_.begin(), firstOf_.end());
        // Each round wins one open level with score 0 and starts again from the front of order_,
        // since a win may open a level listed earlier. A round that finds none leaves progress
        // false and ends the loop; as each win sets a score, that must happen.
        for (bool progress = true; progress;) {
            progress = false;
            for (std::uint32_t index : order_) {
                const auto record = manager.getLevelAt(index);
                if (record->locked() || record->score() > 0) continue;
                record->setScore(1);
                progress = true;
                int cities = 0;
                bool end = false;
                // The list is asked for again after each unlock, which takes the opened level off
                // it, until it is empty.
                for (auto list = manager.getUnlockableLevelList(index); !list.empty();
                     list = manager.getUnlockableLevelList(index)) {
                    manager.getLevelAt(list.front())->unlock();
                    cities += firsts.count(list.front()) ? 1 : 0;
                    end = end || list.front() == LAST_LEVEL;
                }
                if (cities > 1) fault() << "level " << index << " opens " << cities << " cities at once";
                if (end && cities > 0) fault() << "level " << index << " opens level 191 together with a city";
                break;
            }
        }
        for (std::uint32_t index : order_) {
            if (manager.getLevelAt(index)->locked()) fault() << "level " << index << " is never opened by winning";
        }
        for (std::uint32_t first : firstOf_) {
            // Counts the links of both kinds that point at this city. Level 100 is exempt, as it
            // is open from the start.
            const auto opened = std::count_if(links_.begin(), links_.end(), [&](const Link& l) { return l.target == first; });
            if (first != 100 && opened != 1) fault() << "city level " << first << " is opened by " << opened << " wins, not one";
        }
    }

    // A link as found during the walk. kind points at a string literal, so it stays valid; being a
    // pointer, it is turned into a std::string before it is compared.
    struct Link {
        std::string from;
        const char* kind;
        long target;
    };

    const pugi::xml_document& table_;
    std::vector<std::string> faults_;
    std::set<std::string> rows_;
    std::map<std::uint32_t, std::size_t> levels_;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> firstOf_;
    std::set<std::uint32_t> extraFirsts_;
    std::vector<Link> links_;
};

}  // namespace

std::vector<std::string> checkLevelTable(const pugi::xml_document& table) { return Checker(table).run(); }

// The document is loaded on the first call and shared from then on, so a change made through the
// reference is seen by later callers. If the file cannot be loaded the document stays empty, and
// checkLevelTable reports its missing root.
pugi::xml_document& authoredLevelTable() {
    static pugi::xml_document doc;
    static const bool loaded = doc.load_file(DORVEL_SOURCE_DIR "/assets/data/levels.xml");
    (void)loaded;
    return doc;
}

}  // namespace morvo::test
