# The asset pipeline: what goes into the executable's catalogues and how it is made. The manifest
# (assets/manifest.cmake) names every resource; this file turns it into build rules. Everything is
# made at build time from the sources in assets/ and from Debian packages; nothing is fetched.
#
# Each bake is its own build step with its inputs as dependencies, so an unchanged asset is not
# baked again; the tools write an output only when its bytes change, so an unchanged result does
# not make the embedder run again either.

set(DORVEL_ASSET_SOURCE ${CMAKE_SOURCE_DIR}/assets)
set(DORVEL_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${DORVEL_ASSET_OUT})
# The tools run during the build; under the sanitizer build the font and SVG libraries' own
# process-lifetime allocations would count as leaks and fail the bake.
set(DORVEL_TOOL_ENV ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)

# Adds one file to a catalogue under a member name.
function(dorvel_embed catalogue member path)
  set_property(GLOBAL APPEND PROPERTY DORVEL_EMBED_LINES "${catalogue}\t${member}\t${path}")
  set_property(GLOBAL APPEND PROPERTY DORVEL_EMBED_FILES "${path}")
endfunction()

# A text file of assets/text/ in the text catalogue.
function(dorvel_text member file)
  dorvel_embed(text ${member} ${DORVEL_ASSET_SOURCE}/text/${file})
endfunction()

# Every synthesised sound, under its resource name in the embedded library ("asset.<rest>").
function(dorvel_sounds)
  set(outputs "")
  foreach(name IN LISTS ARGN)
    list(APPEND outputs ${DORVEL_ASSET_OUT}/sounds/${name}.wav)
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${DORVEL_TOOL_ENV} $<TARGET_FILE:make_sounds> ${DORVEL_ASSET_OUT}/sounds
    DEPENDS make_sounds
    COMMENT "Synthesising the sounds"
    VERBATIM)
  foreach(name IN LISTS ARGN)
    string(REGEX REPLACE "^asset\\." "" member ${name})
    dorvel_embed(asset ${member} ${DORVEL_ASSET_OUT}/sounds/${name}.wav)
  endforeach()
endfunction()

# The symbol files that the given SVGs draw in (<image href="other.svg">, see tools/bake/bake_sheet.cpp),
# so that a bake runs again when one of them changes.
function(dorvel_svg_includes result)
  set(found "")
  foreach(svg IN LISTS ARGN)
    file(STRINGS ${svg} lines REGEX "<image [^>]*href=\"[^\":]+\\.svg\"")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "href=\"([^\":]+\\.svg)\"" match "${line}")
      get_filename_component(dir ${svg} DIRECTORY)
      get_filename_component(target ${dir}/${CMAKE_MATCH_1} ABSOLUTE)
      dorvel_svg_includes(nested ${target})
      list(APPEND found ${target} ${nested})
      # What it includes is read here, at configure time: read it again when the file changes.
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${svg})
    endforeach()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# A vector symbol embedded as "asset.<name>" for the game to rasterise at run time. A symbol that
# draws other symbol files in is embedded with them drawn in.
function(dorvel_symbol name)
  set(svg ${DORVEL_ASSET_SOURCE}/art/symbols/${name}.svg)
  dorvel_svg_includes(included ${svg})
  if(NOT included)
    dorvel_embed(asset ${name} ${svg})
    return()
  endif()
  set(inlined ${DORVEL_ASSET_OUT}/symbols/${name}.svg)
  file(MAKE_DIRECTORY ${DORVEL_ASSET_OUT}/symbols)
  add_custom_command(
    OUTPUT ${inlined}
    COMMAND ${DORVEL_TOOL_ENV} $<TARGET_FILE:bake_sheet> --inline ${svg} ${inlined}
    DEPENDS bake_sheet ${svg} ${included}
    COMMENT "Drawing the symbols into ${name}"
    VERBATIM)
  dorvel_embed(asset ${name} ${inlined})
endfunction()

# A sprite sheet baked from the SVG symbols of assets/art/<name>/ at both densities.
#   dorvel_sheet(name SHARED)           in mdpiCommun and xhdpiCommun
#   dorvel_sheet(name DENSITY [TIERS mdpi xhdpi])  in the tier catalogues (both unless TIERS says)
function(dorvel_sheet name)
  cmake_parse_arguments(S "SHARED;DENSITY" "" "TIERS" ${ARGN})
  file(GLOB svgs CONFIGURE_DEPENDS ${DORVEL_ASSET_SOURCE}/art/${name}/*.svg)
  list(SORT svgs)
  if(NOT svgs)
    message(FATAL_ERROR "sheet ${name}: no SVG symbols in assets/art/${name}")
  endif()
  dorvel_svg_includes(included ${svgs})
  set(out ${DORVEL_ASSET_OUT}/sheets)
  add_custom_command(
    OUTPUT ${out}/${name}_xhdpi.png ${out}/${name}_xhdpi.plist ${out}/${name}_mdpi.png ${out}/${name}_mdpi.plist
    COMMAND ${DORVEL_TOOL_ENV} $<TARGET_FILE:bake_sheet> ${name} ${out} ${svgs}
    DEPENDS bake_sheet ${svgs} ${included}
    COMMENT "Baking sheet ${name}"
    VERBATIM)
  if(NOT S_TIERS)
    set(S_TIERS mdpi xhdpi)
  endif()
  foreach(tier IN LISTS S_TIERS)
    set(catalogue ${tier})
    if(S_SHARED)
      set(catalogue ${tier}Commun)
    endif()
    dorvel_embed(${catalogue} ${name}_Bitmap ${out}/${name}_${tier}.png)
    dorvel_embed(${catalogue} ${name}_XML ${out}/${name}_${tier}.plist)
  endforeach()
endfunction()

# A bitmap font baked from a font file of a Debian font package, in the shared catalogues.
#   dorvel_font(name FILE path STYLE plain|gradient:RRGGBB SET capitals|small HEIGHTS mdpi xhdpi SPACING ls)
# SPACING is the letter spacing the game registers the font with (design units).
function(dorvel_font name)
  cmake_parse_arguments(F "" "FILE;STYLE;SET;SPACING" "HEIGHTS" ${ARGN})
  list(GET F_HEIGHTS 0 mdpi_height)
  list(GET F_HEIGHTS 1 xhdpi_height)
  set(out ${DORVEL_ASSET_OUT}/fonts)
  add_custom_command(
    OUTPUT ${out}/${name}_xhdpi.png ${out}/${name}_xhdpi.xml ${out}/${name}_mdpi.png ${out}/${name}_mdpi.xml
    COMMAND ${DORVEL_TOOL_ENV} $<TARGET_FILE:bake_font> ${name} ${F_FILE} ${F_STYLE} ${F_SET} ${mdpi_height} ${xhdpi_height} ${F_SPACING} ${out}
    DEPENDS bake_font ${F_FILE}
    COMMENT "Baking font ${name}"
    VERBATIM)
  foreach(tier mdpi xhdpi)
    dorvel_embed(${tier}Commun ${name}_Bitmap ${out}/${name}_${tier}.png)
    dorvel_embed(${tier}Commun ${name}_XML ${out}/${name}_${tier}.xml)
  endforeach()
endfunction()

# An opaque picture of the embedded library ("asset.<member>"), baked from one SVG at design size.
function(dorvel_picture member svg)
  set(png ${DORVEL_ASSET_OUT}/pictures/${member}.png)
  file(MAKE_DIRECTORY ${DORVEL_ASSET_OUT}/pictures)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${DORVEL_TOOL_ENV} $<TARGET_FILE:bake_sheet> --picture ${DORVEL_ASSET_SOURCE}/${svg} ${png}
    DEPENDS bake_sheet ${DORVEL_ASSET_SOURCE}/${svg}
    COMMENT "Baking picture ${member}"
    VERBATIM)
  dorvel_embed(asset ${member} ${png})
endfunction()

# Writes the list of resources and the rule that embeds them, and adds the generated source to
# TARGET. Call once, after the manifest.
function(dorvel_embed_all target)
  get_property(lines GLOBAL PROPERTY DORVEL_EMBED_LINES)
  get_property(files GLOBAL PROPERTY DORVEL_EMBED_FILES)
  list(JOIN lines "\n" content)
  set(list_file ${DORVEL_ASSET_OUT}/resources.list)
  file(GENERATE OUTPUT ${list_file} CONTENT "${content}\n")
  set(generated ${DORVEL_ASSET_OUT}/embedded_resources.cpp)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${DORVEL_TOOL_ENV} $<TARGET_FILE:embed_resources> ${list_file} ${generated} ${DORVEL_ASSET_OUT}
    DEPENDS embed_resources ${list_file} ${files}
    COMMENT "Embedding the resources"
    VERBATIM)
  target_sources(${target} PRIVATE ${generated})
endfunction()
