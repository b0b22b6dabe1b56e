/*
 * Builds the whole picture of the safe on a given stage from one code, and keeps the handles a
 * test needs to drive it. build() adds the views in order from backdrop to clock, and binds each
 * ring's cells and border into one layer of the rotator. The static helpers hold the ring
 * geometry, so a test can work out where a cell stands. build() appends to the lists and is meant
 * for one run per scene; clear() then releases the border textures by the names build() recorded.
 */
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/entities/center_button_entity.hpp"
#include "game/entities/chrono_entity.hpp"
#include "game/entities/flying_point.hpp"
#include "game/entities/number_entity_browser.hpp"
#include "game/entities/ring_border_creator.hpp"
#include "game/entities/rotator.hpp"
#include "game/entities/score_field_entity.hpp"
#include "game/entities/sprite_disk.hpp"
#include "game/entities/sup_number_entity.hpp"
#include "game/model/code_data.hpp"
#include "game/model/ring_data.hpp"
#include "game/tools/code_view_provider.hpp"
#include "morvo/components/multiplicator.hpp"
#include "morvo/core/entities/sprite2d_cloud_entity.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/ressources/embedded_symbols.hpp"
#include "vexo/materials/texture/texture_option.hpp"
#include "vexo/morvo/materials/opaque_material.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"

namespace game::entities::testing {

// The safe's views placed as the level places them, on a generated code: the backdrop, the
// disk, the cells of every ring in their ring nodes, the ring borders, the centre button, the
// spare block, the score, the multiplier and the clock. No level logic: tests drive the views.
struct SafeScene {
    std::shared_ptr<model::CodeData> code;
    std::shared_ptr<NumberEntityBrowser> browser = std::make_shared<NumberEntityBrowser>();
    Rotator rotator;
    std::shared_ptr<morvo::core::Sprite2DEntity> background;
    std::shared_ptr<SpriteDisk> disk;
    std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>> borders;
    std::vector<std::string> borderNames;
    std::shared_ptr<CenterButtonEntity> centre;
    std::shared_ptr<SupNumberEntity> spare;
    std::shared_ptr<model::NumberData> spareData;
    std::shared_ptr<ScoreFieldEntity> score;
    std::shared_ptr<morvo::components::Multiplicator> multiplier;
    std::shared_ptr<ChronoEntity> chrono;
    std::shared_ptr<morvo::core::Sprite2dCloudEntity> money;
    std::vector<std::shared_ptr<FlyingPoint>> coins;

    // Cell view radius of a ring: the number radius plus 25 for the last ring, 21 for the others.
    static double viewRadius(unsigned ring, const model::CodeData& c) {
        // With three rings, ring 2 meets 2 + 1 == 3 and gets 25, while rings 0 and 1 get 21.
        return tools::CodeViewProvider::getNumberRadius(ring, c) + (ring + 1 == c.ringCount() ? 25 : 21);
    }
    // Where the centre of cell i of ring r stands on the screen.
    static vexo::geom::Point cellCentre(unsigned ring, unsigned cell, const model::CodeData& c) {
        const double n = c.getRingAt(ring).length();
        // Cell 0 starts at angle 0, and the half step moves from a cell's edge to its middle. With
        // 8 cells, cell 0 stands at 22.5 degrees and cell 2 at 112.5, which is below the centre
        // because y grows downwards.
        const double a = (cell + 0.5) * 2 * std::numbers::pi / n;
        const double r = viewRadius(ring, c);
        // The centre (650, 384) repeats the position build() gives the disk and rotator
        // containers, so a move must be made in all of them. No turn is taken into account: the
        // point holds for a ring in its starting position.
        return {650 + r * std::cos(a), 384 + r * std::sin(a)};
    }

    void build(morvo::core::GameStage& stage, std::shared_ptr<model::CodeData> safe, bool withSpare) {
        // The scene keeps its share of the code for as long as it lives, because the cell views
        // get raw pointers into its rings. The code must not be null and needs at least one ring
        // if a spare is wanted.
        code = std::move(safe);
        auto& cache = morvo::core::TextureCollector::getInstance();
        const auto clip = stage.getContainerSprite();

        morvo::ressources::registerEmbeddedSymbols();
        auto packer = vexo::morvo::MovieClipPacker::buildByDefinition({"asset.BackgroundGame"}, 0);
        packer->generate(0, 0, false);
        // The name given here is the prefix of the entity name on the next line, so the sheet has
        // to be in the collector before that entity is created.
        packer->sendToTextureCollector("dynamicBackground");
        background = stage.createEntity<morvo::core::Sprite2DEntity>("dynamicBackground.background");
        background->sprite2D()->setMaterial(std::make_unique<vexo::morvo::materials::OpaqueMaterial>());
        clip->addChild(background->sprite2D());
        background->sprite2D()->spriteSheet()->update(0);
        // Half the width is taken off 650, so a picture 1300 wide would start at x = 0. The width
        // is read after frame 0 has been selected.
        background->sprite2D()->setX(650 - background->sprite2D()->width() / 2);

        // The spare block joins this cloud much later, but the cloud takes its place among the
        // container's children here, ahead of the disk and the rings.
        auto supCloud = stage.createEntity<morvo::core::Sprite2dCloudEntity>("gameItem");
        clip->addChild(supCloud->cloud());

        auto diskContainer = stage.createEntity<morvo::core::Node2DEntity>();
        diskContainer->node2D()->setPosition(650, 384);
        clip->addChild(diskContainer->node2D());
        auto shadow = stage.createEntity<morvo::core::Sprite2DEntity>("gameItem.shadow");
        shadow->sprite2D()->setScaleX(6.5);
        shadow->sprite2D()->setScaleY(6.5);
        diskContainer->node2D()->addChild(shadow->sprite2D());
        cache.createTexture("opaqueDisk", vexo::materials::texture::TextureOption::QUALITY_MEDIUM);
        const unsigned sectors = code->firstSubdivision;
        // The code's first subdivision decides the sectors, and the columns follow from it. For 4
        // sectors that is 9 columns by 3 rows of two triangles each, 216 triangles in all.
        disk = std::make_shared<SpriteDisk>(cache.getTexture("opaqueDisk"), sectors, SpriteDisk::columnsFor(sectors), 3);
        // The disk plays its animation on a clone, so the sheet held by the collector is not the
        // one being moved to another frame.
        disk->setSpriteSheet(cache.getAtlas("opaqueDisk")->clone());
        disk->setMaterial(std::make_unique<vexo::morvo::materials::OpaqueMaterial>());
        disk->playAnimation("Disk" + code->skinColor + code->codeType());
        disk->setScaleX(2);
        disk->setScaleY(2);
        diskContainer->node2D()->addChild(disk);

        // A second cloud on the same sheet, added after the disk, carries the rings and the centre
        // button.
        auto gameCloud = stage.createEntity<morvo::core::Sprite2dCloudEntity>("gameItem");
        clip->addChild(gameCloud->cloud());
        rotator.container = stage.createEntity<morvo::core::Node2DEntity>();
        rotator.container->node2D()->setPosition(650, 384);
        gameCloud->cloud()->addChild(rotator.container->node2D());

        for (unsigned r = 0; r < code->ringCount(); ++r) {
            const auto& ring = code->getRingAt(r);
            const unsigned n = ring.length();
            const double R = viewRadius(r, *code);
            auto ringNode = stage.createEntity<morvo::core::Node2DEntity>();
            ringNode->node2D()->mouseChildren = false;
            rotator.container->node2D()->addChild(ringNode->node2D());
            for (unsigned i = 0; i < n; ++i) {
                auto view = stage.createEntity<NumberEntity>(code->codeType(), r, n);
                ringNode->node2D()->addChild(view->node2D());
                view->build();
                // The angle stays in degrees for setRotation() and is turned into radians for the
                // position alone. An unturned view has its top at -90 degrees, so a + 90 points
                // the top away from the centre: with 8 cells, cell 0 sits at 22.5 and is turned by
                // 112.5.
                const double a = (i + 0.5) * 360.0 / n;
                const double rad = a * std::numbers::pi / 180;
                view->node2D()->setPosition(R * std::cos(rad), R * std::sin(rad));
                view->node2D()->setRotation(a + 90);
                // This is the address of the number inside the code's own ring, not a copy; the
                // code member keeps it valid.
                view->setNumberData(&ring.getNumberAt(i));
                browser->addNumberEntity(r, i, view);
            }
            const auto band = tools::CodeViewProvider::getBorderRadius(r, *code);
            const std::string name = RingBorderCreator::create(band.inner, band.outer, n, 0, r > 0);
            auto border = stage.createEntity<morvo::core::Sprite2DEntity>(name);
            border->sprite2D()->setPosition(650, 384);
            clip->addChild(border->sprite2D());
            borders.push_back(border);
            // clear() disposes exactly the names listed here, so a border left out would leave its
            // texture in the collector.
            borderNames.push_back(name);
            // Overwritten on each pass: after the loop it is the border of the last ring.
            rotator.border = border;
            rotator.createLayer("layer" + std::to_string(r));
            rotator.addItem(border->sprite2D(), "layer" + std::to_string(r));
            // Cells and border have different parents, the rotator's container and the stage's
            // container, so the shared layer is what ties the two parts of a ring together.
            rotator.addItem(ringNode->node2D(), "layer" + std::to_string(r));
        }
        centre = stage.createEntity<CenterButtonEntity>();
        rotator.container->node2D()->addChild(centre->node2D());
        centre->build();

        if (withSpare) {
            // The subtraction needs one ring or more, as zero would wrap to a huge index. The
            // spare takes the measures of a last ring cell.
            const unsigned last = code->ringCount() - 1;
            spare = stage.createEntity<SupNumberEntity>(code->codeType(), last, code->getRingAt(last).length());
            spare->node2D()->setPosition(1000, 184);
            supCloud->cloud()->addChild(spare->node2D());
            spare->build();
            spare->numberEntityBrowser = browser;
            spareData = std::make_shared<model::NumberData>(4, 0);
            // The view is handed a raw pointer, so spareData stays in the scene to own the number.
            spare->setNumberData(spareData.get());
            spare->setStatus(NumberEntity::STATUS_SUP);
        }

        score = stage.createEntity<ScoreFieldEntity>();
        score->node2D()->setPosition(1147, 17);
        clip->addChild(score->node2D());
        multiplier = stage.createEntity<morvo::components::Multiplicator>("multiplicator", 5);
        multiplier->setBodyTint(0x9A687E);
        multiplier->cloud()->setPosition(1080, 91);
        clip->addChild(multiplier->cloud());
        money = stage.createEntity<morvo::core::Sprite2dCloudEntity>("money");
        clip->addChild(money->cloud());
        for (int i = 0; i < 8; ++i) {
            auto coin = stage.createEntity<FlyingPoint>();
            coin->build();
            money->cloud()->addChild(coin->sprite2D());
            coins.push_back(coin);
        }
        chrono = stage.createEntity<ChronoEntity>(0, code->money, code->gameDuration);
        chrono->node2D()->setPosition(140, 50);
        chrono->node2D()->setRotation(-4);
        clip->addChild(chrono->node2D());
        chrono->build();
    }

    void clear() {
        rotator.clear();
        auto& cache = morvo::core::TextureCollector::getInstance();
        // The list holds entity names, while the collector disposes by library name, hence the
        // conversion. If nothing was built the list is empty and no texture is touched.
        for (const auto& name : borderNames) cache.disposeTexture(morvo::core::TextureCollector::getLibraryName(name));
    }
};

}  // namespace game::entities::testing
