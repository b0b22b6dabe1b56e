#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"

namespace screens::shop {

// The shop's row of tab buttons, on the run-time atlas "shopTabBar". The atlas is packed by the
// first tab bar and kept, so later visits reuse it.
class MobileTab : public morvo::core::Node2DEntity {
public:
    static constexpr const char* ATLAS = "shopTabBar";
    static constexpr double SPACING = 215;  // 177 wide and a gap of 38

    MobileTab();

    // A tab showing "Button" + name + "Out" whose tap sends the message.
    void addButton(const std::string& name, const std::string& clickMessage);
    // One line, centred on the bar's origin.
    void arrangeButtons();
    // The named tab shows its "Over" frame, every other one its "Out" frame.
    void selectButton(const std::string& name);
    std::shared_ptr<morvo::core::Sprite2DEntity> getButton(const std::string& name) const;

private:
    std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>> btns_;
    std::map<std::string, std::shared_ptr<morvo::core::Sprite2DEntity>> buttonsName_;
};

}  // namespace screens::shop
