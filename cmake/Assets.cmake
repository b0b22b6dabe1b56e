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
    COMMAND make_sounds ${DORVEL_ASSET_OUT}/sounds
    DEPENDS make_sounds
    COMMENT "Synthesising the sounds"
    VERBATIM)
  foreach(name IN LISTS ARGN)
    string(REGEX REPLACE "^asset\\." "" member ${name})
    dorvel_embed(asset ${member} ${DORVEL_ASSET_OUT}/sounds/${name}.wav)
  endforeach()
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
    COMMAND embed_resources ${list_file} ${generated}
    DEPENDS embed_resources ${list_file} ${files}
    COMMENT "Embedding the resources"
    VERBATIM)
  target_sources(${target} PRIVATE ${generated})
endfunction()
