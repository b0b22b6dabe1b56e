# Every resource the executable carries, by catalogue and member name (see cmake/Assets.cmake).
# A screen that needs new art adds its sheet here.

# Text catalogue: the XML data files.
dorvel_text(words words.xml)
dorvel_text(morvo morvo.xml)
dorvel_text(shop shop.xml)
dorvel_text(helpText helpText.xml)
dorvel_text(credits credits.xml)
# The level table, authored with the level records.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DORVEL_ASSET_SOURCE})
if(EXISTS ${DORVEL_ASSET_SOURCE}/data/levels.xml)
  dorvel_embed(text levels ${DORVEL_ASSET_SOURCE}/data/levels.xml)
endif()

# Sounds: the shared effects, the screens' own sounds and the music.
dorvel_sounds(
  asset.morvosounds.alarme asset.morvosounds.locked asset.morvosounds.click asset.morvosounds.clickPlay
  asset.morvosounds.scoreInc asset.morvosounds.pageSwap asset.morvosounds.multiTimeDown
  asset.morvosounds.transition asset.morvosounds.transactionOk asset.morvosounds.transactionError
  asset.sounds.loop asset.sounds.init_coffre asset.sounds.win asset.sounds.lose asset.sounds.turn_code
  asset.sounds.police asset.sounds.chrono asset.sounds.flying_point asset.sounds.diamant
  asset.sounds.swap_case asset.sounds.deselec_case asset.sounds.selec_case asset.sounds.chalumeau)
# The sound catalogue's one member, a copy of the music that nothing plays.
dorvel_embed(binary homeloop ${DORVEL_ASSET_OUT}/sounds/asset.sounds.loop.wav)

# Fonts that run-time text and vector symbols are drawn with, from Debian's font packages.
dorvel_embed(asset font.OpenSans-Regular /usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf)
dorvel_embed(asset font.OpenSans-Bold /usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf)
dorvel_embed(asset font.KomikaMorvo /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf)

# The shared sheets, the same names at every density (art in assets/art/<sheet>/).
dorvel_sheet(morvo SHARED)
dorvel_sheet(intro SHARED)
dorvel_sheet(mobile SHARED)
dorvel_sheet(multiplicator SHARED)
dorvel_sheet(transition SHARED)

# The intro's two slides and the home screen, per density.
dorvel_sheet(introPage1 DENSITY)
dorvel_sheet(introPage2 DENSITY)
dorvel_sheet(opaqueBackground DENSITY)
dorvel_sheet(homeBackground DENSITY)

# The safe level's sheets (art in assets/art/<sheet>/, drawn by tools/artgen/safe_art.py).
dorvel_sheet(gameItem DENSITY)
dorvel_sheet(opaqueDisk DENSITY)
dorvel_sheet(chrono DENSITY)
dorvel_sheet(money DENSITY)
# The backdrop of the extra cities' safes (drawn by tools/art/draw_submarine.py).
dorvel_sheet(opaqueSubmarineBackground DENSITY)

# The help pages' pictures.
dorvel_sheet(help DENSITY)

# The game screen's sheets of the police banner, the lose popup and the tutorial.
dorvel_sheet(warning DENSITY)
dorvel_sheet(countdown DENSITY)
dorvel_sheet(loseItem DENSITY)
dorvel_sheet(tuto DENSITY)

# The seven bitmap fonts: glyph heights of the mdpi and xhdpi tiers, and the letter spacing the game
# registers each with (its space is baked that much wider).
set(open_sans /usr/share/fonts/truetype/open-sans)
set(dejavu /usr/share/fonts/truetype/dejavu)
dorvel_font(MorvoSmall FILE ${open_sans}/OpenSans-Bold.ttf STYLE plain SET small HEIGHTS 26 38 SPACING -4)
dorvel_font(MorvoMedium FILE ${open_sans}/OpenSans-ExtraBold.ttf STYLE plain SET capitals HEIGHTS 41 63 SPACING -6)
dorvel_font(MorvoScore FILE ${dejavu}/DejaVuSans-Bold.ttf STYLE plain SET capitals HEIGHTS 42 63 SPACING -6)
dorvel_font(MorvoTitle FILE ${open_sans}/OpenSans-ExtraBold.ttf STYLE gradient:FFD0E2 SET capitals HEIGHTS 46 104 SPACING -9)
dorvel_font(MorvoLarge FILE ${open_sans}/OpenSans-ExtraBold.ttf STYLE plain SET capitals HEIGHTS 55 84 SPACING -6)
dorvel_font(MorvoGradient FILE ${open_sans}/OpenSans-ExtraBold.ttf STYLE gradient:FFB3CF SET capitals HEIGHTS 69 110 SPACING -9)
dorvel_font(MorvoScoreGradient FILE ${dejavu}/DejaVuSans-Bold.ttf STYLE gradient:F9D101 SET capitals HEIGHTS 111 177 SPACING -9)

# The splash picture the entry shows for its first two seconds.
dorvel_picture(SplashScreen art/splash/SplashScreen.svg)

# Vector symbols that the game packs into atlases at run time (art in assets/art/symbols/).
dorvel_embed(asset BackgroundMorvozInfo ${DORVEL_ASSET_SOURCE}/art/symbols/BackgroundMorvozInfo.svg)
dorvel_embed(asset BackgroundCallToShop ${DORVEL_ASSET_SOURCE}/art/symbols/BackgroundCallToShop.svg)
dorvel_embed(asset PictoCallToShop ${DORVEL_ASSET_SOURCE}/art/symbols/PictoCallToShop.svg)
dorvel_embed(asset BackgroundGame ${DORVEL_ASSET_SOURCE}/art/symbols/BackgroundGame.svg)
# The more-time offer, the bonus rack and the blowtorch.
dorvel_embed(asset UpgradeButtonOut ${DORVEL_ASSET_SOURCE}/art/symbols/UpgradeButtonOut.svg)
dorvel_embed(asset UpgradeButtonOver ${DORVEL_ASSET_SOURCE}/art/symbols/UpgradeButtonOver.svg)
dorvel_embed(asset Morvoz ${DORVEL_ASSET_SOURCE}/art/symbols/Morvoz.svg)
dorvel_embed(asset ItemHelpButton ${DORVEL_ASSET_SOURCE}/art/symbols/ItemHelpButton.svg)
dorvel_embed(asset pictChance0 ${DORVEL_ASSET_SOURCE}/art/symbols/pictChance0.svg)
dorvel_embed(asset pictChance1 ${DORVEL_ASSET_SOURCE}/art/symbols/pictChance1.svg)
dorvel_embed(asset pictChance2 ${DORVEL_ASSET_SOURCE}/art/symbols/pictChance2.svg)
dorvel_embed(asset BackgroundCountDownSac ${DORVEL_ASSET_SOURCE}/art/symbols/BackgroundCountDownSac.svg)
dorvel_embed(asset BackgroundItemCount ${DORVEL_ASSET_SOURCE}/art/symbols/BackgroundItemCount.svg)
dorvel_embed(asset ButtonBonusItemDisabled ${DORVEL_ASSET_SOURCE}/art/symbols/ButtonBonusItemDisabled.svg)
dorvel_embed(asset ButtonBonusItemActivated ${DORVEL_ASSET_SOURCE}/art/symbols/ButtonBonusItemActivated.svg)
dorvel_embed(asset OverBonusButton ${DORVEL_ASSET_SOURCE}/art/symbols/OverBonusButton.svg)
dorvel_embed(asset pictMoreTime ${DORVEL_ASSET_SOURCE}/art/symbols/pictMoreTime.svg)
dorvel_embed(asset pictBrouilleur ${DORVEL_ASSET_SOURCE}/art/symbols/pictBrouilleur.svg)
dorvel_embed(asset pictSac ${DORVEL_ASSET_SOURCE}/art/symbols/pictSac.svg)
dorvel_embed(asset pictChalumeau ${DORVEL_ASSET_SOURCE}/art/symbols/pictChalumeau.svg)
dorvel_embed(asset ButtonBonusItem ${DORVEL_ASSET_SOURCE}/art/symbols/ButtonBonusItem.svg)
dorvel_embed(asset IngameShopDesc ${DORVEL_ASSET_SOURCE}/art/symbols/IngameShopDesc.svg)
dorvel_embed(asset BlackSquare ${DORVEL_ASSET_SOURCE}/art/symbols/BlackSquare.svg)
dorvel_embed(asset Explosed ${DORVEL_ASSET_SOURCE}/art/symbols/Explosed.svg)
dorvel_embed(asset BlueArc ${DORVEL_ASSET_SOURCE}/art/symbols/BlueArc.svg)
dorvel_embed(asset FireParticle ${DORVEL_ASSET_SOURCE}/art/symbols/FireParticle.svg)
# The shop screen's list, rows, detail panes and tab bar, and the result screen's promo bubble.
foreach(symbol BorderLeft DetailBackground HeaderBackground FooterBackground BackgroundItem BackgroundItemSelected
        ItemSelectedArrow Buyed Upgrade0 Upgrade1 Upgrade2 Upgrade3 ScrollBar ScrollBarOver ButtonBonusOut
        ButtonBonusOver pictPackBrouilleur pictPackChalumeau pictPackSac pictDefaultChance BubblePromo)
  dorvel_symbol(${symbol})
endforeach()
# The result screen's backdrop.
dorvel_sheet(opaqueBackgroundMobile DENSITY)

# The level lists and the story map: relax cards, story pages, the map of Europe, the city pictures.
dorvel_sheet(levelSelect DENSITY)
dorvel_sheet(city DENSITY)
dorvel_sheet(opaqueEuropa DENSITY)
dorvel_sheet(opaqueCities DENSITY)
# The travel and extra-city popups, packed at run time into "flyShop" and "submarineShop".
dorvel_embed(asset FlyPopup ${DORVEL_ASSET_SOURCE}/art/symbols/FlyPopup.svg)
dorvel_embed(asset SubmarinePopup ${DORVEL_ASSET_SOURCE}/art/symbols/SubmarinePopup.svg)
